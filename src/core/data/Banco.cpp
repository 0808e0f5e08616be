#include "core/data/Banco.h"

#include "core/data/Esquema.h"
#include "core/errors/Erros.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace Banco {

QString chaveTexto(const QString& s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        r.append(c.toLower());
    }
    return r;
}

int comparaTexto(const QString& a, const QString& b)
{
    const int c = chaveTexto(a).compare(chaveTexto(b));
    if (c != 0)
        return c < 0 ? -1 : 1;
    const int e = a.compare(b);
    return e < 0 ? -1 : (e > 0 ? 1 : 0);
}

namespace {

int colacao(void*, int n1, const void* s1, int n2, const void* s2)
{
    // Plain ASCII on both sides (codes, "W", most names): the key is the
    // lower-case text and the tie-break the bytes, as comparaTexto does,
    // without building strings for every comparison of a sort.
    const auto* x = static_cast<const unsigned char*>(s1);
    const auto* y = static_cast<const unsigned char*>(s2);
    bool ascii = true;
    for (int i = 0; i < n1 && ascii; ++i)
        ascii = x[i] < 0x80;
    for (int i = 0; i < n2 && ascii; ++i)
        ascii = y[i] < 0x80;
    if (ascii) {
        const int n = std::min(n1, n2);
        auto baixa = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
        for (int i = 0; i < n; ++i) {
            const int a = baixa(x[i]), b = baixa(y[i]);
            if (a != b)
                return a < b ? -1 : 1;
        }
        if (n1 != n2)
            return n1 < n2 ? -1 : 1;
        const int e = std::memcmp(x, y, static_cast<size_t>(n));
        return e < 0 ? -1 : (e > 0 ? 1 : 0);
    }
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    return comparaTexto(a, b);
}

QString novaConexao()
{
    static QAtomicInt n;
    return QStringLiteral("golazzo-%1").arg(n.fetchAndAddRelaxed(1));
}

// SQLite's check reports a page it could not read with the error's code.
const QRegularExpression& reCodigoDeErro()
{
    static const QRegularExpression re(QStringLiteral("error code=(\\d+)"));
    return re;
}

} // namespace

QString motivo(const QString& t)
{
    if (t.contains(QLatin1String("locked"), Qt::CaseInsensitive) || t.contains(QLatin1String("busy"), Qt::CaseInsensitive))
        return QStringLiteral("o banco de dados está bloqueado por outro programa. Feche-o e tente de novo.");
    if (t.contains(QLatin1String("readonly"), Qt::CaseInsensitive) || t.contains(QLatin1String("read-only"), Qt::CaseInsensitive))
        return QStringLiteral("o banco de dados está protegido contra gravação.");
    if (t.contains(QLatin1String("malformed"), Qt::CaseInsensitive) || t.contains(QLatin1String("not a database"), Qt::CaseInsensitive))
        return QStringLiteral("o banco de dados está danificado.");
    if ((t.contains(QLatin1String("disk"), Qt::CaseInsensitive) && t.contains(QLatin1String("full"), Qt::CaseInsensitive))
        || t.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive))
        return QStringLiteral("o disco está cheio.");
    // A read as well as a write: the disk failed, whichever it was. SQLite's
    // check names it by its code (the I/O family's low byte is 10).
    const QRegularExpressionMatch codigo = reCodigoDeErro().match(t);
    if (t.contains(QLatin1String("disk I/O"), Qt::CaseInsensitive) || (codigo.hasMatch() && (codigo.captured(1).toInt() & 0xff) == 10))
        return QStringLiteral("o disco não conseguiu ler ou gravar o arquivo.");
    if (t.contains(QLatin1String("unable to open"), Qt::CaseInsensitive))
        return QStringLiteral("o arquivo do banco de dados não pôde ser aberto.");
    return t;
}

bool falhaDeDisco(const QString& t)
{
    const QString m = motivo(t);
    return m.contains(QLatin1String("o disco")) || m.contains(QStringLiteral("não pôde ser aberto"));
}

namespace {

sqlite3* handle(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(h.data());
    return nullptr;
}

// "COLLATE PTBR" in any quoting.
const QRegularExpression& reColacao()
{
    static const QRegularExpression re(QStringLiteral("COLLATE\\s*(\"PTBR\"|'PTBR'|`PTBR`|\\[PTBR\\]|PTBR\\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString semColacao(QString sql)
{
    // Stored indexes compare text without regard to case; the Portuguese
    // order is asked for by the program's own statements.
    return sql.replace(reColacao(), QStringLiteral("COLLATE NOCASE"));
}

void executa(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw ErroPrograma(q.lastError().text());
}

struct Objeto { QString tipo, nome, tabela, sql; };

// Rewrites every schema object that names the program's collation, in one
// transaction: indexes, triggers and views are dropped and created again,
// a table is copied into a new one of the same columns.
void migraColacao(QSqlDatabase& db)
{
    QList<Objeto> objetos;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql LIKE '%PTBR%'"));
        while (q.next()) {
            const Objeto o{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
            if (semColacao(o.sql) != o.sql)
                objetos << o;
        }
    }
    if (objetos.isEmpty())
        return;
    auto aspas = [](const QString& n) { return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    try {
        Transacao t(db);
        for (const Objeto& o : objetos) {
            if (o.tipo != QLatin1String("table"))
                continue;
            // The table's other objects go with it and come back after the copy.
            QList<Objeto> dependentes;
            {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                         "WHERE tbl_name = ? AND type IN ('index', 'trigger') AND sql IS NOT NULL"));
                q.addBindValue(o.nome);
                q.exec();
                while (q.next())
                    dependentes << Objeto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
            }
            QVariant sequencia;
            {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
                q.addBindValue(o.nome);
                if (q.exec() && q.next())
                    sequencia = q.value(0);
            }
            const QString antiga = o.nome + QStringLiteral("__migracao");
            executa(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(aspas(o.nome), aspas(antiga)));
            executa(db, semColacao(o.sql));
            executa(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(aspas(o.nome), aspas(antiga)));
            executa(db, QStringLiteral("DROP TABLE %1").arg(aspas(antiga)));
            for (const Objeto& d : dependentes)
                executa(db, semColacao(d.sql));
            if (sequencia.isValid()) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"));
                q.addBindValue(sequencia);
                q.addBindValue(o.nome);
                q.exec();
            }
        }
        for (const Objeto& o : objetos) {
            if (o.tipo == QLatin1String("table"))
                continue;
            bool existe = false;
            {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"));
                q.addBindValue(o.tipo);
                q.addBindValue(o.nome);
                existe = q.exec() && q.next() && q.value(0).toString() == o.sql;
            }
            if (!existe)
                continue; // already made again with its table
            const QString tipo = o.tipo.toUpper();
            executa(db, QStringLiteral("DROP %1 %2").arg(tipo, aspas(o.nome)));
            executa(db, semColacao(o.sql));
        }
        t.confirma();
    } catch (const ErroPrograma& e) {
        throw ErroPrograma(QStringLiteral("Não foi possível atualizar o formato do banco de dados: %1").arg(motivo(e.mensagem())));
    }
}

} // namespace

QStringList objetosComColacao(QSqlDatabase db)
{
    QStringList r;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"));
    while (q.next())
        if (q.value(1).toString().contains(reColacao()))
            r << q.value(0).toString();
    return r;
}

Transacao::Transacao(QSqlDatabase db) : m_db(db)
{
    sqlite3* s = handle(m_db);
    if (s && !sqlite3_get_autocommit(s))
        return; // an outer transaction is open
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throw ErroPrograma(QStringLiteral("Não foi possível gravar: %1\nNada foi gravado.").arg(motivo(q.lastError().text())));
    m_propria = true;
}

Transacao::~Transacao()
{
    desfaz();
}

void Transacao::confirma()
{
    if (!m_propria)
        return;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString erro = q.lastError().text();
        desfaz();
        throw ErroPrograma(QStringLiteral("Não foi possível gravar: %1\nNada foi gravado.").arg(motivo(erro)));
    }
    m_propria = false;
}

void Transacao::desfaz()
{
    if (!m_propria)
        return;
    m_propria = false;
    sqlite3* s = handle(m_db);
    if (s && sqlite3_get_autocommit(s))
        return; // SQLite has rolled back already (a full disk, for instance)
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));
}

namespace {
QMutex travaDispensa;
QString& dispensado()
{
    static QString a;
    return a;
}

// True once for the file the start-up has just checked.
bool consomeDispensa(const QString& arquivo)
{
    QMutexLocker trava(&travaDispensa);
    if (dispensado().isEmpty() || dispensado() != arquivo)
        return false;
    dispensado().clear();
    return true;
}
} // namespace

void dispensaConferencia(const QString& arquivo)
{
    QMutexLocker trava(&travaDispensa);
    dispensado() = arquivo;
}

namespace {

// The message of a file the program cannot use: its name, what is wrong with
// it, and how to get the default tree back.
QString mensagemDanificado(const QString& arquivo, const QString& causa)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    return QStringLiteral("O banco de dados está danificado:\n%1\n%2\n"
                          "O programa não alterou nem apagou nada. Para voltar à árvore padrão, "
                          "feche o programa e renomeie (para guardar uma cópia) ou apague a pasta\n%3\n"
                          "Na próxima vez que o programa for aberto, ele instala a árvore padrão de novo.")
        .arg(arquivo, causa.isEmpty() ? QString() : causa + QLatin1Char('\n'), pasta);
}

ErroDanificado danificado(const QString& arquivo, const QString& causa)
{
    return ErroDanificado(mensagemDanificado(arquivo, causa), causa);
}

// What SQLite's failed check says about the file, in words for the user.
QString causaDoDano(const QString& erro)
{
    if (erro.contains(QLatin1String("not a database"), Qt::CaseInsensitive))
        return QStringLiteral("O arquivo não é um banco de dados SQLite.");
    return QStringLiteral("O arquivo está danificado (a verificação do SQLite achou defeitos na sua estrutura).");
}

// SQLite's type affinity of a declared column type.
enum class Afinidade { Inteiro, Texto, Nenhuma, Real, Numerica };

Afinidade afinidade(const QString& declarado)
{
    const QString t = declarado.toUpper();
    if (t.contains(QLatin1String("INT")))
        return Afinidade::Inteiro;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Afinidade::Texto;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return Afinidade::Nenhuma;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Afinidade::Real;
    return Afinidade::Numerica;
}

// Whether a column declared so keeps the values of a field of this type as the program reads them.
bool compativel(Esquema::Tipo tipo, Afinidade a)
{
    using T = Esquema::Tipo;
    using A = Afinidade;
    switch (tipo) {
    case T::Texto:
    case T::Memo:
        return a == A::Texto || a == A::Nenhuma;
    case T::Curto:
        return a == A::Inteiro || a == A::Numerica || a == A::Nenhuma;
    case T::AutoInc:
        return a == A::Inteiro;
    case T::Real:
        return a != A::Texto;
    case T::Data:
        return a == A::Numerica || a == A::Texto || a == A::Nenhuma;
    }
    return false;
}

// The first table or column the program reads or writes that the file lacks
// or declares with a type it cannot use; empty when every one is there. It
// reads only the stored schema, never a table's rows; a schema it cannot
// read gives empty too.
QString faltaNoEsquema(QSqlDatabase& db)
{
    QSet<QString> tabelas;
    {
        QSqlQuery q(db);
        // A schema that cannot be read now (a lock) says nothing about the file.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            return QString();
        while (q.next())
            tabelas.insert(q.value(0).toString().toLower());
    }
    for (const Esquema::Tabela* t : Esquema::todas()) {
        if (!tabelas.contains(t->nome.toLower()))
            return QStringLiteral("Falta a tabela %1.").arg(t->nome);
        QHash<QString, QString> colunas; // name in lower case -> declared type
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_xinfo(\"%1\")").arg(t->nome)))
            return QString();
        while (q.next()) {
            // Generated columns (hidden 2 and 3) cannot be written.
            if (q.value(6).toInt() >= 2)
                continue;
            colunas.insert(q.value(1).toString().toLower(), q.value(2).toString());
        }
        for (const Esquema::Campo& c : t->campos) {
            const auto it = colunas.constFind(c.nome.toLower());
            if (it == colunas.constEnd())
                return QStringLiteral("Falta a coluna %1 da tabela %2.").arg(c.nome, t->nome);
            if (!compativel(c.tipo, afinidade(*it)))
                return QStringLiteral("A coluna %1 da tabela %2 tem o tipo \"%3\", que o programa não usa.")
                    .arg(c.nome, t->nome, *it);
        }
    }
    return QString();
}

// A file that this user cannot change: the file itself is protected, or its
// folder is and the write-ahead log's shared-memory file, which SQLite must
// create beside it, is not there to be written.
bool somenteLeitura(const QString& arquivo)
{
    const QFileInfo f(arquivo);
    if (!f.exists())
        return false;
    if (!f.isWritable())
        return true;
    return !QFileInfo(f.absolutePath()).isWritable() && !QFileInfo(arquivo + QStringLiteral("-shm")).isWritable();
}

} // namespace

void confereEsquema(QSqlDatabase db)
{
    const QString falta = faltaNoEsquema(db);
    if (!falta.isEmpty())
    {
        QString arquivo = db.databaseName();
        if (arquivo.startsWith(QLatin1String("file:")))
            arquivo = QUrl(arquivo.section(QLatin1Char('?'), 0, 0)).toLocalFile();
        throw danificado(arquivo, falta);
    }
}

namespace {

// SQLite's check of the file's structure; empty when sound, else SQLite's
// first finding or error. Without "tudo", the history table (the one that
// grows with the seasons, never written by the program) is left out, so the
// cost stays that of the season's tables.
QString confere(QSqlDatabase& db, bool tudo)
{
    QSqlQuery q(db);
    // Damage lies in the file's structure. Every row passed its CHECK
    // constraints when it was written; evaluating them again for every
    // row would take most of the check's time. The writes of this
    // connection are checked again right after.
    q.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    QStringList alvos;
    if (tudo) {
        alvos << QStringLiteral("1");
    } else if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        while (q.next())
            if (q.value(0).toString().compare(Esquema::confrontos().nome, Qt::CaseInsensitive) != 0)
                alvos << QLatin1Char('"') + q.value(0).toString().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    } else {
        return q.lastError().text();
    }
    QString erro;
    for (const QString& alvo : alvos) {
        const bool lido = q.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(alvo)) && q.next();
        erro = lido ? q.value(0).toString() : q.lastError().text();
        if (erro != QLatin1String("ok"))
            break;
        erro.clear();
    }
    q.exec(QStringLiteral("PRAGMA ignore_check_constraints = OFF"));
    return erro;
}

} // namespace

namespace {
void registra(sqlite3* s);
void esquece(sqlite3* s);
} // namespace

QSqlDatabase abre(const QString& arquivo, QString conexao, bool criar)
{
    if (conexao.isEmpty())
        conexao = novaConexao();
    // A missing or empty file is no fresh start: the install tree is damaged.
    // An empty one is not opened, since SQLite would write it.
    if (!criar && !QFileInfo::exists(arquivo))
        throw danificado(arquivo, QStringLiteral("O arquivo não foi encontrado."));
    if (!criar && QFileInfo(arquivo).size() == 0 && QFileInfo(arquivo + QStringLiteral("-wal")).size() == 0)
        throw danificado(arquivo, QStringLiteral("O arquivo está vazio."));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    const bool protegido = somenteLeitura(arquivo);
    if (protegido) {
        // SQLite cannot open a write-ahead-log file where it may create no
        // companion file, unless it is told the file will not change. The
        // program then reads it; every save is refused with its message.
        db.setDatabaseName(QUrl::fromLocalFile(arquivo).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
    } else {
        db.setDatabaseName(arquivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    }
    auto solta = [&] {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(conexao);
    };
    auto desiste = [&](const QString& mensagem) {
        solta();
        throw ErroPrograma(mensagem);
    };
    auto desisteDanificado = [&](const QString& causa) {
        solta();
        throw danificado(arquivo, causa);
    };
    if (!db.open())
        desiste(QStringLiteral("Não foi possível abrir o banco de dados:\n%1\n%2").arg(arquivo, motivo(db.lastError().text())));
    if (sqlite3* s = handle(db))
        sqlite3_create_collation(s, "PTBR", SQLITE_UTF8, nullptr, &colacao);
    // A damaged file opens but fails its first read: say so now, not mid-save.
    if (!consomeDispensa(arquivo)) {
        const QString erro = confere(db, false);
        if (!erro.isEmpty()) {
            const QString m = motivo(erro);
            if (m.contains(QLatin1String("bloqueado")))
                desiste(QStringLiteral("O banco de dados está bloqueado por outro programa:\n%1\nFeche o outro programa e tente de novo.").arg(arquivo));
            // A disk that failed a read says nothing of the file: no damage is claimed.
            if (falhaDeDisco(erro))
                desiste(QStringLiteral("Não foi possível ler o banco de dados:\n%1\n%2").arg(arquivo, m));
            desisteDanificado(causaDoDano(erro));
        }
        // A sound file must also hold every table and column the program
        // uses, or the screens fail one by one later.
        if (!criar) {
            const QString falta = faltaNoEsquema(db);
            if (!falta.isEmpty())
                desisteDanificado(falta);
        }
    }
    if (protegido)
        return db; // nothing to set or migrate: the collation registered here serves an older file
    QSqlQuery q(db);
    // The write-ahead log keeps saves quick and the file whole; a full sync
    // at every commit makes a save durable once it has returned, also on
    // power loss (NORMAL may lose the last commits until a checkpoint).
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
    // A file written by an older build names the program's collation in its
    // stored indexes; standard tools cannot change such a file.
    try {
        migraColacao(db);
    } catch (const ErroPrograma& e) {
        q = QSqlQuery();
        desiste(e.mensagem());
    }
    Esquema::criaIndicesQueFaltam(db);
    if (sqlite3* s = handle(db))
        registra(s);
    return db;
}

ConferenciaCompleta::ConferenciaCompleta(QString arquivo)
    : m_arquivo(std::move(arquivo))
{
}

void ConferenciaCompleta::interrompe()
{
    QMutexLocker trava(&m_trava);
    m_interrompida = true;
    if (m_sqlite)
        sqlite3_interrupt(m_sqlite);
}

QString ConferenciaCompleta::achado()
{
    const QString conexao = novaConexao();
    QString achado;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        const QString uri = QUrl::fromLocalFile(m_arquivo).toString(QUrl::FullyEncoded);
        if (somenteLeitura(m_arquivo)) {
            db.setDatabaseName(uri + QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        } else {
            // Not opened read-only: a read-only connection creates the
            // log's files and cannot remove them when it closes. "mode=rw"
            // never creates the file.
            db.setDatabaseName(uri + QStringLiteral("?mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=2000"));
        }
        bool interrompida = false;
        {
            QMutexLocker trava(&m_trava);
            interrompida = m_interrompida;
        }
        if (!interrompida && db.open()) {
            sqlite3* s = handle(db);
            {
                QMutexLocker trava(&m_trava);
                m_sqlite = s;
                interrompida = m_interrompida;
            }
            if (s)
                sqlite3_create_collation(s, "PTBR", SQLITE_UTF8, nullptr, &colacao);
            QString erro;
            if (!interrompida) {
                QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = ON"));
                erro = confere(db, true);
            }
            {
                QMutexLocker trava(&m_trava);
                m_sqlite = nullptr;
                interrompida = m_interrompida;
            }
            // Stopped is no finding; held by another program for a moment is
            // not damage either: the next check tells.
            if (!interrompida && !erro.isEmpty() && !motivo(erro).contains(QLatin1String("bloqueado")))
                achado = erro;
        } else if (falhaDeDisco(db.lastError().text())) {
            achado = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    return achado;
}

QString ConferenciaCompleta::executa(bool* danificado)
{
    const QString erro = achado();
    QString mensagem;
    bool dano = false;
    if (erro.isEmpty()) {
    } else if (falhaDeDisco(erro)) {
        // A disk that failed a read says nothing of the file: it is said, and no damage is claimed.
        mensagem = QStringLiteral("Não foi possível conferir o banco de dados:\n%1\n%2").arg(m_arquivo, motivo(erro));
    } else {
        mensagem = mensagemDanificado(m_arquivo, causaDoDano(erro));
        dano = true;
    }
    if (danificado)
        *danificado = dano;
    return mensagem;
}

QString defeito(const QString& arquivo)
{
    const QFileInfo f(arquivo);
    if (!f.exists())
        return QStringLiteral("O arquivo não foi encontrado.");
    if (f.size() == 0 && QFileInfo(arquivo + QStringLiteral("-wal")).size() == 0)
        return QStringLiteral("O arquivo está vazio.");
    const QString erro = ConferenciaCompleta(arquivo).achado();
    return erro.isEmpty() ? QString() : causaDoDano(erro);
}

namespace {
const QString kPrincipal = QStringLiteral("golazzo-principal");

QString& arquivoPrincipal()
{
    static QString a;
    return a;
}
}

void definePrincipal(const QString& arquivo)
{
    arquivoPrincipal() = arquivo;
}

QSqlDatabase principal()
{
    const QString arquivo = arquivoPrincipal();
    if (arquivo.isEmpty())
        throw ErroPrograma(QStringLiteral("Nenhum banco de dados foi definido."));
    // The file behind the open connection: its name may be a URI (a
    // protected file), so it is kept apart.
    static QString aberto;
    {
        QSqlDatabase db = QSqlDatabase::database(kPrincipal, false);
        if (db.isValid() && db.isOpen() && aberto == arquivo)
            return db;
    }
    fechaPrincipal();
    aberto.clear();
    QSqlDatabase db = abre(arquivo, kPrincipal);
    aberto = arquivo;
    return db;
}

void fechaPrincipal()
{
    if (QSqlDatabase::contains(kPrincipal))
        fecha(kPrincipal);
}

namespace {

// Every row written through a connection opened by abre(), by table, counted
// by SQLite's own hooks, and every transaction it takes back.
struct Registro {
    qint64 conexao = 0;
    qint64 desfeitas = 0;
    qint64 vistas = 0; // rows the hook saw
    qint64 base = 0;   // rows written that it did not see (none, normally)
    std::unordered_map<std::string, qint64> porTabela;
};

QMutex travaRegistros;
std::unordered_map<sqlite3*, std::unique_ptr<Registro>>& registros()
{
    static std::unordered_map<sqlite3*, std::unique_ptr<Registro>> r;
    return r;
}

std::string minusculas(const char* t)
{
    std::string r = t ? t : "";
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return r;
}

void anotaEscrita(void* p, int, const char*, const char* tabela, sqlite3_int64)
{
    auto* r = static_cast<Registro*>(p);
    ++r->vistas;
    ++r->porTabela[minusculas(tabela)];
}

void anotaDesfeita(void* p)
{
    ++static_cast<Registro*>(p)->desfeitas;
}

void registra(sqlite3* s)
{
    static QAtomicInteger<qint64> aberturas;
    auto r = std::make_unique<Registro>();
    r->conexao = aberturas.fetchAndAddRelaxed(1);
    r->base = sqlite3_total_changes64(s);
    sqlite3_update_hook(s, &anotaEscrita, r.get());
    sqlite3_rollback_hook(s, &anotaDesfeita, r.get());
    QMutexLocker trava(&travaRegistros);
    registros()[s] = std::move(r);
}

void esquece(sqlite3* s)
{
    if (!s)
        return;
    sqlite3_update_hook(s, nullptr, nullptr);
    sqlite3_rollback_hook(s, nullptr, nullptr);
    QMutexLocker trava(&travaRegistros);
    registros().erase(s);
}

Versao versaoDe(QSqlDatabase db, const QString* tabela)
{
    Versao v;
    sqlite3* s = handle(db);
    if (!s)
        return v;
    Registro* r = nullptr;
    {
        QMutexLocker trava(&travaRegistros);
        auto it = registros().find(s);
        if (it != registros().end())
            r = it->second.get();
    }
    if (!r)
        return v;
    // Rows written that the hook did not see make every earlier version stale.
    const qint64 total = sqlite3_total_changes64(s);
    if (total != r->base + r->vistas) {
        ++r->desfeitas;
        r->base = total - r->vistas;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next())
        return v; // unknown: read again
    v.externas = q.value(0).toLongLong();
    v.conexao = r->conexao;
    v.desfeitas = r->desfeitas;
    if (tabela) {
        auto it = r->porTabela.find(minusculas(tabela->toUtf8().constData()));
        v.escritas = it == r->porTabela.end() ? 0 : it->second;
    } else {
        v.escritas = total;
    }
    return v;
}

} // namespace

Versao versao(QSqlDatabase db)
{
    return versaoDe(db, nullptr);
}

Versao versao(QSqlDatabase db, const QString& tabela)
{
    return versaoDe(db, &tabela);
}

void fecha(const QString& conexao)
{
    {
        QSqlDatabase db = QSqlDatabase::database(conexao, false);
        if (db.isValid()) {
            esquece(handle(db));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexao);
}

} // namespace Banco
