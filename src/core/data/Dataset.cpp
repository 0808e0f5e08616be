/*
 * Gives one table, or one SQL statement, a record cursor over SQLite rows read through Qt SQL. It
 * covers navigation, field access, master–detail following, lookup and calculated fields, and
 * editing, inserting and deleting rows by rowid. busca builds the statement with montaConsulta and
 * reads the rows, or reuses a cached reading. The cache is shared by all datasets and keyed by
 * connection, statement and bound values, and a reading counts only at the same file version.
 * busca then appends calculated and lookup columns and puts the cursor back. Edits collect in
 * m_buffer through edit/append and setValue; post writes them in a transaction, rereads either the
 * written row (releLinha) or everything, and restores the earlier memory state if anything throws.
 */
#include "core/data/Dataset.h"

#include "core/data/Banco.h"
#include "core/data/Esquema.h"
#include "core/errors/Erros.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace {

// Alias given to rowid in every select; busca and releLinha find the key column by this name and
// keep it out of the visible fields.
const QString kRowid = QStringLiteral("__rowid");

// Wraps a name in double quotes for use as an SQL identifier, e.g. Nome becomes "Nome"; the name
// is inserted as given.
QString aspas(const QString& campo)
{
    return QLatin1Char('"') + campo + QLatin1Char('"');
}

// "mm/dd/yy" → "yyyy-mm-dd"; other texts unchanged.
QString literalData(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{2})$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return s;
    // Two-digit years pivot at 50: yy 49 gives 2049, yy 50 gives 1950; the captured month and day
    // keep their order after the year.
    const int yy = m.captured(3).toInt();
    const int ano = yy < 50 ? 2000 + yy : 1900 + yy;
    return QStringLiteral("%1-%2-%3").arg(ano).arg(m.captured(1), m.captured(2));
}

// The database's refusal in the program's own words, with SQLite's text for the rest.
QString motivo(const QSqlError& erro)
{
    return Banco::motivo(erro.text());
}

// Key values compare as stored: null only with null, else by value or text.
bool mesmoValor(const QVariant& v, const QVariant& alvo)
{
    // Example: integer 5 and text "5" match through toString; a null never matches an empty text,
    // because nullness must agree first.
    return v.isNull() == alvo.isNull() && (v.isNull() || v == alvo || v.toString() == alvo.toString());
}

// Qt's own == on two empty key lists hands memcmp a null pointer.
bool mesmasChaves(const QVector<qint64>& a, const QVector<qint64>& b)
{
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

// Makes an SQL string literal by doubling each single quote: O'Neil becomes 'O''Neil'.
QString citaTexto(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

// Splits a ";"-separated field list, dropping empty parts and trimming each: "Cod; Nome;" gives
// [Cod, Nome].
QStringList separaCampos(const QString& lista)
{
    QStringList r;
    for (const QString& p : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        r << p.trimmed();
    return r;
}

// The rows of one statement as read from the file, before calculated fields.
struct Leitura {
    // Visible column names, in the schema's spelling when the column matches a schema field.
    QStringList campos;
    // Schema field for each entry of campos, or null where the column has none.
    QVector<const Esquema::Campo*> campoEsquema;
    // Rows already passed through converte, one value per entry of campos.
    QVector<QVector<QVariant>> linhas;
    // rowid of each row, parallel to linhas; -1 when the statement returned no rowid column.
    QVector<qint64> rowids;
};

// The last readings, by connection, statement and values, each with the
// version of the file it was read at. Small results only: a screen opened
// again, or two views of one table, read the file once.
constexpr int kLeiturasGuardadas = 32;
// Readings longer than this are not kept, so the cache holds at most 32 entries of at most 4000
// rows each.
constexpr int kLinhasGuardadas = 4000;

// One cached reading; uso is a tick from usoLeituras, larger meaning used more recently, and
// guardaLeitura evicts the smallest.
struct Guardada {
    Banco::Versao versao;
    std::shared_ptr<const Leitura> leitura;
    quint64 uso = 0;
};

// Guards both the cache map and usoLeituras; every access to either happens under it.
QMutex travaLeituras;
QHash<QString, Guardada>& leituras()
{
    static QHash<QString, Guardada> h;
    return h;
}
quint64 usoLeituras = 0;

// The 0x1f separator sits between parts, and each value adds its type id plus "n" for null or "="
// and its text. A null, an empty text and a number with equal text therefore give different keys.
QString chaveDeLeitura(const QString& conexao, const QString& sql, const QVariantList& valores)
{
    QString chave = conexao + QChar(0x1f) + sql;
    for (const QVariant& v : valores)
        chave += QChar(0x1f) + QString::number(v.typeId()) + (v.isNull() ? QStringLiteral("n") : QStringLiteral("=") + v.toString());
    return chave;
}

// A version with negative escritas is never looked up, and guardaLeitura never stores one either.
// An entry found at another version is stale, so it is erased on sight.
std::shared_ptr<const Leitura> leituraGuardada(const QString& chave, const Banco::Versao& versao)
{
    if (versao.escritas < 0)
        return {};
    QMutexLocker trava(&travaLeituras);
    auto it = leituras().find(chave);
    if (it == leituras().end())
        return {};
    if (!(it->versao == versao)) {
        leituras().erase(it);
        return {};
    }
    it->uso = ++usoLeituras;
    return it->leitura;
}

void guardaLeitura(const QString& chave, const Banco::Versao& versao, const std::shared_ptr<const Leitura>& leitura)
{
    // Readings at an unusable version or with too many rows are simply not cached; busca still
    // uses them.
    if (versao.escritas < 0 || leitura->linhas.size() > kLinhasGuardadas)
        return;
    QMutexLocker trava(&travaLeituras);
    auto& h = leituras();
    // Only a new key may evict when the map is full: the entry with the smallest uso goes.
    // Replacing an existing key just overwrites it.
    if (h.size() >= kLeiturasGuardadas && !h.contains(chave)) {
        auto velha = h.begin();
        for (auto it = h.begin(); it != h.end(); ++it)
            if (it->uso < velha->uso)
                velha = it;
        h.erase(velha);
    }
    h.insert(chave, {versao, leitura, ++usoLeituras});
}

} // namespace

Dataset::Dataset(QObject* parent)
    : QObject(parent)
{
}

Dataset::~Dataset() = default;

void Dataset::setConexao(const QString& conexao) { m_conexao = conexao; }

QSqlDatabase Dataset::banco() const
{
    // An empty connection name means Banco::principal(); any other name must already be registered
    // with QSqlDatabase.
    if (m_conexao.isEmpty())
        return Banco::principal();
    return QSqlDatabase::database(m_conexao);
}

void Dataset::setTableName(const QString& nome)
{
    // The schema gives the table's spelling. A trailing ".DB" is dropped, so "CLIENTES.DB" becomes
    // "CLIENTES". Clearing m_sql makes montaConsulta take the table branch.
    m_esquema = Esquema::tabela(nome);
    m_tabela = m_esquema ? m_esquema->nome : nome;
    if (m_tabela.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        m_tabela.chop(3);
    m_sql.clear();
}

void Dataset::setIndexName(const QString& nome)
{
    // The index name and the field list are exclusive; m_porCampos tells camposDoIndice and
    // camposOrdem which one is in force.
    m_indice = nome;
    m_porCampos = false;
    m_camposIndice.clear();
}

void Dataset::setIndexFieldNames(const QString& campos)
{
    m_camposIndice = separaCampos(campos);
    m_porCampos = true;
    m_indice.clear();
}

void Dataset::setMasterSource(Dataset* mestre, const QString& camposMestre)
{
    // Drops every connection from the old master before following the new one. The lambda
    // refetches this dataset when the master's cursor moves or its rows are reset, except while
    // this one is closed or holds a pending edit.
    if (m_mestre)
        disconnect(m_mestre, nullptr, this, nullptr);
    m_mestre = mestre;
    m_camposMestre = separaCampos(camposMestre);
    if (m_mestre) {
        auto segue = [this] {
            if (isOpen() && !editing())
                refresh();
        };
        connect(m_mestre, &Dataset::currentChanged, this, segue);
        connect(m_mestre, &Dataset::dataReset, this, segue);
    }
}

void Dataset::setSql(const QString& sql)
{
    // Clearing m_tabela sends montaConsulta to the statement branch.
    m_sql = sql;
    m_tabela.clear();
    m_esquema = nullptr;
    // The single table of "select * from T", whose rows can be edited in place.
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+\"?(\\w+)\"?(\\s|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    static const QRegularExpression juncao(QStringLiteral("\\bjoin\\b|,\\s*\\w+\\s+where"),
                                           QRegularExpression::CaseInsensitiveOption);
    // m_esquema is set only for a single-table "select * from T" with no join and no ", X where"
    // form. "select * from A, B where" therefore stays read-only, without rowid, edit or append.
    if (m.hasMatch() && !sql.contains(juncao))
        m_esquema = Esquema::tabela(m.captured(1));
    // Called only to collect the parameter names; the translated text is rebuilt at each fetch.
    traduz(sql, &m_nomesParam);
}

QStringList Dataset::paramNames() const
{
    // Repeated names count once, case-insensitively, keeping the first spelling: ":a … :b … :A"
    // gives [a, b]. setParam(int) indexes this list.
    QStringList unicos;
    for (const QString& n : m_nomesParam)
        if (!unicos.contains(n, Qt::CaseInsensitive))
            unicos << n;
    return unicos;
}

void Dataset::setParam(int posicao, const QVariant& valor)
{
    const QStringList nomes = paramNames();
    if (posicao < 0 || posicao >= nomes.size())
        throw ErroPrograma(QStringLiteral("Parâmetro %1 inexistente na consulta.").arg(posicao));
    // Values are kept by lower-case name, so :Cod and :cod share one value, and montaConsulta
    // binds it at every occurrence.
    m_params[nomes[posicao].toLower()] = valor;
}

void Dataset::setParam(const QString& nome, const QVariant& valor)
{
    m_params[nome.toLower()] = valor;
}

// Rewrites the statement for Qt's positional binding: each :name becomes ? and its name is
// appended, repeats included, so each ? gets one value. A colon counts only before a letter or
// underscore and not after a letter, digit or underscore, so "12:30" and "a:b" stay. Example: "d =
// :ini and c = 'x:y'" becomes "d = ? and c = 'x:y'" with names [ini].
QString Dataset::traduz(const QString& sql, QStringList* nomes)
{
    QString out;
    if (nomes)
        nomes->clear();
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal in either quote; dates written "mm/dd/yy" become ISO dates.
            QString conteudo;
            qsizetype j = i + 1;
            while (j < n) {
                // A doubled quote inside the literal is one character of content: 'it''s' holds
                // it's and is written back as 'it''s'.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        conteudo += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                conteudo += sql[j++];
            }
            // Whatever quote opened it, the content goes out single-quoted, after date conversion:
            // '01/02/03' becomes '2003-01-02'. An unclosed literal takes the rest of the text.
            out += citaTexto(literalData(conteudo));
            // i points at the closing quote, so the loop's ++i moves past it.
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))
            && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_')))) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (nomes)
                nomes->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            // The loop's ++i then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

QStringList Dataset::camposDoIndice() const
{
    // Returns the given field list, or the named index's fields; empty when no schema or no such
    // index. The master filter and findKey pair values with these.
    if (m_porCampos)
        return m_camposIndice;
    if (const Esquema::Indice* ind = m_esquema ? m_esquema->indice(m_indice) : nullptr)
        return ind->campos;
    return {};
}

// Builds the ORDER BY terms: the index fields (all DESC for a descending index), then the primary
// key fields, then rowid. Text and memo fields are collated with PTBR. Example: descending index
// on Nome, primary Cod gives "Nome" COLLATE PTBR DESC, "Cod", rowid. Without a schema the list is
// empty and no ORDER BY is added.
QStringList Dataset::camposOrdem() const
{
    QStringList partes;
    if (!m_esquema)
        return partes;
    auto adiciona = [&](const QString& f, bool desc) {
        const Esquema::Campo* c = m_esquema->campo(f);
        QString p = aspas(c ? c->nome : f);
        if (c && (c->tipo == Esquema::Tipo::Texto || c->tipo == Esquema::Tipo::Memo))
            p += QStringLiteral(" COLLATE PTBR");
        if (desc)
            p += QStringLiteral(" DESC");
        partes << p;
    };
    if (m_porCampos) {
        for (const QString& f : m_camposIndice)
            adiciona(f, false);
    } else {
        const Esquema::Indice* ind = m_esquema->indice(m_indice);
        if (!ind)
            throw ErroPrograma(QStringLiteral("Índice %1 inexistente na tabela %2.").arg(m_indice, m_tabela));
        for (const QString& f : ind->campos)
            adiciona(f, ind->descendente);
    }
    // Ties fall back to the primary order, then to the row's own key.
    for (const QString& f : m_esquema->primario.campos)
        adiciona(f, false);
    partes << QStringLiteral("rowid");
    return partes;
}

void Dataset::open()
{
    if (isOpen())
        return;
    // A rowid of -1 and position 0 put a fresh open on the first row.
    busca(-1, 0);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    m_estado = Estado::Fechado;
    m_versaoLida = {};
    m_linhas.clear();
    m_rowids.clear();
    m_buffer.clear();
    m_atual = 0;
    m_eof = m_bof = true;
    // stateChanged goes out before dataReset, so listeners already see the closed state when they
    // reset.
    emit stateChanged();
    emiteReset();
}

void Dataset::refresh()
{
    if (!isOpen()) {
        open();
        return;
    }
    // Keeps the current row by its rowid; busca falls back to the same position when that row is
    // gone.
    const qint64 rid = (m_atual < m_rowids.size()) ? m_rowids[m_atual] : -1;
    busca(rid, m_atual);
}

void Dataset::montaConsulta(bool soRowids, QString& sql, QVariantList& valores) const
{
    valores.clear();
    // The whole rows, or only their keys in the same order (the single table's).
    const QString colunas = soRowids ? QStringLiteral("rowid AS %1").arg(kRowid) : QStringLiteral("rowid AS %1, *").arg(kRowid);

    if (!m_tabela.isEmpty() && m_sql.isEmpty()) {
        QString where;
        if (m_mestre) {
            // The leading fields of the current order equal the master's fields.
            const QStringList ordem = camposDoIndice();
            QStringList conds;
            // A closed or empty master yields WHERE 0 with no values: no detail rows.
            const bool mestreVazio = !m_mestre->isOpen() || m_mestre->isEmpty();
            // The k-th master field pairs with the k-th order field, up to the shorter list.
            // Example: master field Cod with order [CodCli, Data] gives WHERE "CodCli" = ? bound
            // to the master's Cod. Dates are bound as ISO text, the form paraBanco stores.
            for (int k = 0; k < m_camposMestre.size() && k < ordem.size(); ++k) {
                conds << aspas(ordem[k]) + QStringLiteral(" = ?");
                if (!mestreVazio) {
                    const QVariant v = m_mestre->value(m_camposMestre[k]);
                    valores << (v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v);
                }
            }
            if (mestreVazio)
                where = QStringLiteral(" WHERE 0");
            else if (!conds.isEmpty())
                where = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        }
        const QStringList ordem = camposOrdem();
        sql = QStringLiteral("SELECT %1 FROM %2%3%4")
                                .arg(colunas, aspas(m_tabela), where,
                                     ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem.join(QStringLiteral(", ")));
    } else {
        QStringList nomes;
        sql = traduz(m_sql, &nomes);
        if (m_esquema) {
            static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*"), QRegularExpression::CaseInsensitiveOption);
            // Only the leading "select *" is widened, so rowid comes from the statement's one
            // table and the rest of the text stays.
            sql.replace(re, QStringLiteral("SELECT ") + colunas);
        } else if (soRowids) {
            throw ErroPrograma(QStringLiteral("Esta consulta não tem chaves de linha."));
        }
        for (const QString& n : nomes) {
            // An unset parameter binds a null QVariant.
            QVariant v = m_params.value(n.toLower());
            if (v.typeId() == QMetaType::QDate)
                v = v.toDate().toString(Qt::ISODate);
            valores << v;
        }
    }
}

void Dataset::executa(QSqlDatabase db, QSqlQuery& q, const QString& sql, const QVariantList& valores) const
{
    // On a failed prepare, Banco::confereEsquema runs before the error is raised. The message
    // names the table or the statement, depending on which branch built it.
    if (!q.prepare(sql)) {
        const QString erro = q.lastError().text();
        Banco::confereEsquema(db);
        if (!m_tabela.isEmpty() && m_sql.isEmpty())
            throw ErroPrograma(QStringLiteral("Não foi possível ler a tabela %1:\n%2").arg(m_tabela, erro));
        throw ErroPrograma(QStringLiteral("Consulta inválida:\n%1\n%2").arg(m_sql, erro));
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        falhaDeLeitura(db, q);
}

void Dataset::falhaDeLeitura(QSqlDatabase db, const QSqlQuery& q) const
{
    // A statement that fails on a file changed behind the program says so first.
    const QSqlError erro = q.lastError();
    Banco::confereEsquema(db);
    throw ErroPrograma(QStringLiteral("Não foi possível ler o banco de dados: %1").arg(motivo(erro)));
}

void Dataset::busca(qint64 manterRowid, int manterPosicao)
{
    QSqlDatabase db = banco();
    QString sql;
    QVariantList valores;
    montaConsulta(false, sql, valores);

    // The same statement read at the same version of the file gives the same
    // rows: they are taken from the last reading instead of the file.
    const Banco::Versao versao = Banco::versao(db);
    const QString chave = chaveDeLeitura(db.connectionName(), sql, valores);
    std::shared_ptr<const Leitura> lida = leituraGuardada(chave, versao);
    if (!lida) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        executa(db, q, sql, valores);
        auto nova = std::make_shared<Leitura>();
        const QSqlRecord rec = q.record();
        // The rowid alias is kept out of the fields. A schema-known column takes the schema's
        // spelling, so later lookups find it under that name.
        int colRowid = -1;
        for (int i = 0; i < rec.count(); ++i) {
            if (rec.fieldName(i) == kRowid) {
                colRowid = i;
                continue;
            }
            QString nome = rec.fieldName(i);
            const Esquema::Campo* c = m_esquema ? m_esquema->campo(nome) : nullptr;
            if (c)
                nome = c->nome;
            nova->campos << nome;
            nova->campoEsquema << c;
        }
        // converte() reads the columns' schema fields.
        m_campoEsquema = nova->campoEsquema;
        const int n = static_cast<int>(nova->campos.size());
        // m_camposBanco must also be set first: converte returns values untouched for columns at
        // or past it.
        m_camposBanco = n;
        while (q.next()) {
            QVector<QVariant> linha(n);
            int k = 0;
            for (int i = 0; i < rec.count(); ++i) {
                if (i == colRowid)
                    continue;
                linha[k] = converte(k, q.value(i));
                ++k;
            }
            nova->linhas.append(linha);
            nova->rowids.append(colRowid >= 0 ? q.value(colRowid).toLongLong() : -1);
        }
        // A step that ended on an error throws instead of keeping partial rows, and nothing is
        // cached.
        if (q.lastError().isValid())
            falhaDeLeitura(db, q);
        guardaLeitura(chave, versao, nova);
        lida = std::move(nova);
    }

    // The cached reading is const and shared. Calculated and lookup columns are added only to this
    // dataset's own lists.
    QStringList campos = lida->campos;
    m_campoEsquema = lida->campoEsquema;
    m_camposBanco = static_cast<int>(campos.size());
    // Column order is stored columns, then calculated, then lookups. Indices at or past
    // m_camposBanco are never written by post.
    for (const QString& c : m_calculados)
        campos << c;
    for (const Lookup& l : m_lookups)
        campos << l.nome;
    m_campos = campos;
    // Each field by its lower-case name and, for quick lookups, as spelled.
    m_posCampo.clear();
    // "CodCli" is stored under both "codcli" and "CodCli", so indiceCampo finds the exact spelling
    // without lowering it first.
    for (int i = 0; i < m_campos.size(); ++i) {
        m_posCampo.insert(m_campos[i].toLower(), i);
        m_posCampo.insert(m_campos[i], i);
    }
    m_linhas = lida->linhas;
    if (m_campos.size() > m_camposBanco)
        for (auto& linha : m_linhas)
            linha.resize(m_campos.size());
    m_rowids = lida->rowids;

    // stateChanged fires only when coming from closed; a refresh while browsing only resets.
    const bool abrindo = m_estado == Estado::Fechado;
    m_estado = Estado::Navegando;
    m_buffer.clear();
    m_atual = 0;
    if (manterRowid >= 0) {
        const qsizetype p = m_rowids.indexOf(manterRowid);
        // The cursor goes to the kept rowid if found, else to the given position. It is then
        // clamped: with 10 rows, position 12 becomes 9; with none, 0.
        m_atual = p >= 0 ? static_cast<int>(p) : manterPosicao;
    } else {
        m_atual = manterPosicao;
    }
    m_atual = std::clamp(m_atual, 0, std::max(0, recordCount() - 1));
    m_bof = true;
    m_eof = m_linhas.isEmpty();
    // post compares the table's version with this one to know whether the held rows are still the
    // table's; without a schema it stays empty.
    m_versaoLida = m_esquema ? Banco::versao(db, m_esquema->nome) : Banco::Versao{};
    calcula();
    if (abrindo)
        emit stateChanged();
    emiteReset();
    moveuCursor();
}

bool Dataset::releLinha(qint64 rowid, bool inserida)
{
    // Called right after this dataset wrote one row of its table and nothing
    // else was written to it since the rows were read: the rows are read
    // again only if the keys in order are no longer the ones held (plus the
    // new row). Otherwise only the written row is read.
    if (!m_esquema || rowid < 0)
        return false;
    QSqlDatabase db = banco();
    QVector<qint64> ordem;
    try {
        QString sql;
        QVariantList valores;
        montaConsulta(true, sql, valores);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        executa(db, q, sql, valores);
        while (q.next())
            ordem.append(q.value(0).toLongLong());
        if (q.lastError().isValid())
            return false;
    } catch (const ErroPrograma&) {
        return false; // the whole fetch that follows reports it
    }
    // A row the filter no longer returns, such as a detail row moved to another master, makes the
    // caller refetch everything.
    int posicao = static_cast<int>(ordem.indexOf(rowid));
    if (posicao < 0)
        return false;
    // Example: held keys [4, 7, 9], row 8 inserted, new order [4, 7, 8, 9]. Removing index 2
    // leaves [4, 7, 9], a match, so the row goes in at index 2. An update must leave the order
    // identical; if the row moved, everything is refetched.
    if (inserida) {
        QVector<qint64> antes = ordem;
        antes.remove(posicao);
        if (!mesmasChaves(antes, m_rowids))
            return false;
    } else if (!mesmasChaves(ordem, m_rowids)) {
        return false;
    }

    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT rowid AS %1, * FROM %2 WHERE rowid = ?").arg(kRowid, aspas(m_esquema->nome))))
        return false;
    q.addBindValue(rowid);
    if (!q.exec() || !q.next())
        return false;
    // The same columns as the fetch, in the same order.
    const QSqlRecord rec = q.record();
    // Count and names must match the fetch so values land in the same slots. A column added to the
    // file since then makes it decline.
    if (rec.count() != m_camposBanco + 1 || rec.fieldName(0) != kRowid)
        return false;
    // Sized for all fields; calcula fills the extra columns below.
    QVector<QVariant> linha(m_campos.size());
    for (int k = 0; k < m_camposBanco; ++k) {
        const Esquema::Campo* c = m_campoEsquema.value(k);
        if (rec.fieldName(k + 1).compare(c ? c->nome : m_campos[k], Qt::CaseInsensitive) != 0)
            return false;
        linha[k] = converte(k, q.value(k + 1));
    }
    if (inserida) {
        m_linhas.insert(posicao, linha);
        m_rowids = ordem;
    } else {
        m_linhas[posicao] = linha;
    }

    // No stateChanged here: post sends it once the whole save is done.
    m_estado = Estado::Navegando;
    m_buffer.clear();
    m_atual = posicao;
    m_bof = true;
    m_eof = false;
    m_versaoLida = Banco::versao(db, m_esquema->nome);
    calcula();
    emiteReset();
    moveuCursor();
    return true;
}

void Dataset::calcula()
{
    // Each lookup opens its source if closed. It maps the source's key text to its result value,
    // using the source's edit buffer for its current row. It then fills the lookup column of every
    // row: a null or unknown key gives null, and with duplicate source keys the last one wins.
    if (m_lookups.isEmpty() && !onCalcFields)
        return;
    for (const Lookup& l : m_lookups) {
        if (!l.fonte->isOpen())
            l.fonte->open();
        QHash<QString, QVariant> mapa;
        const int colFonte = l.fonte->indiceCampo(l.chaveFonte);
        const int colResultado = l.fonte->indiceCampo(l.resultado);
        for (int i = 0; i < l.fonte->recordCount(); ++i) {
            const QVector<QVariant>& f = l.fonte->editing() && i == l.fonte->m_atual ? l.fonte->m_buffer : l.fonte->m_linhas[i];
            mapa.insert(f.value(colFonte).toString(), f.value(colResultado));
        }
        const int colChave = indiceCampo(l.chave);
        const int colNome = indiceCampo(l.nome);
        for (auto& linha : m_linhas)
            linha[colNome] = linha[colChave].isNull() ? QVariant() : mapa.value(linha[colChave].toString());
    }
    // onCalcFields runs once per row with m_atual moved there, so value and setCalcValue inside it
    // address that row. The cursor is restored afterwards.
    if (onCalcFields) {
        const int guarda = m_atual;
        for (int i = 0; i < m_linhas.size(); ++i) {
            m_atual = i;
            onCalcFields(*this);
        }
        m_atual = guarda;
    }
}

void Dataset::emiteReset()
{
    // Held back while any disableControls is outstanding; enableControls sends both signals once
    // at the end.
    if (m_desligado == 0)
        emit dataReset();
}

void Dataset::moveuCursor()
{
    if (m_desligado == 0)
        emit currentChanged(m_linhas.isEmpty() ? -1 : m_atual);
}

void Dataset::first()
{
    // Every move posts a pending edit first; if the post throws, the cursor does not move.
    if (editing())
        post();
    m_atual = 0;
    m_bof = true;
    m_eof = m_linhas.isEmpty();
    moveuCursor();
}

void Dataset::next()
{
    if (editing())
        post();
    if (m_atual + 1 < recordCount()) {
        ++m_atual;
        m_bof = false;
        moveuCursor();
    } else {
        // At the last row next only sets eof: no move, no signal. prior behaves the same at the
        // first row with bof.
        m_eof = true;
    }
}

void Dataset::prior()
{
    if (editing())
        post();
    if (m_atual > 0) {
        --m_atual;
        m_eof = false;
        moveuCursor();
    } else {
        m_bof = true;
    }
}

void Dataset::last()
{
    if (editing())
        post();
    // With no rows this leaves position 0 with both bof and eof true.
    m_atual = std::max(0, recordCount() - 1);
    m_eof = m_linhas.isEmpty();
    m_bof = m_linhas.isEmpty();
    moveuCursor();
}

void Dataset::setRecNo(int n)
{
    // The number is 1-based: 0 or less clamps to the first row, beyond the end to the last. With
    // no rows, or the same row, nothing happens, not even a post.
    if (m_linhas.isEmpty() || n - 1 == m_atual)
        return;
    if (editing())
        post();
    m_atual = std::clamp(n - 1, 0, recordCount() - 1);
    m_bof = m_eof = false;
    moveuCursor();
}

bool Dataset::findKey(const QVariantList& valores)
{
    // Scans rows in order and stops at the first whose leading index fields match. Fewer values
    // than index fields is a partial key. Each value goes through converte, so "12" finds integer
    // 12 in a Curto field.
    const QStringList ordem = camposDoIndice();
    if (valores.size() > ordem.size())
        throw ErroPrograma(QStringLiteral("Chave com campos demais para o índice de %1.").arg(m_tabela));
    QList<int> cols;
    for (int k = 0; k < valores.size(); ++k)
        cols << indiceCampo(ordem[k]);
    for (int i = 0; i < recordCount(); ++i) {
        bool ok = true;
        for (int k = 0; k < cols.size() && ok; ++k) {
            const QVariant& v = m_linhas[i][cols[k]];
            const QVariant alvo = converte(cols[k], valores[k]);
            ok = mesmoValor(v, alvo);
        }
        if (ok) {
            setRecNo(i + 1);
            // Set again because setRecNo returns early, leaving eof as it was, when the match is
            // already the current row.
            m_eof = false;
            return true;
        }
    }
    return false;
}

// Same as findKey for a single field.
bool Dataset::locate(const QString& campo, const QVariant& valor)
{
    const int col = indiceCampo(campo);
    const QVariant alvo = converte(col, valor);
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant& v = m_linhas[i][col];
        if (mesmoValor(v, alvo)) {
            setRecNo(i + 1);
            m_eof = false;
            return true;
        }
    }
    return false;
}

bool Dataset::hasField(const QString& campo) const
{
    return m_posCampo.contains(campo) || m_posCampo.contains(campo.toLower());
}

int Dataset::indiceCampo(const QString& campo) const
{
    // The exact spelling is tried before the lower-case name.
    auto it = m_posCampo.constFind(campo);
    if (it == m_posCampo.constEnd())
        it = m_posCampo.constFind(campo.toLower());
    if (it == m_posCampo.constEnd()) {
        // A field goes missing when the file was changed behind the program.
        if (isOpen())
            Banco::confereEsquema(banco());
        throw ErroPrograma(QStringLiteral("Campo %1 inexistente em %2.").arg(campo, m_tabela.isEmpty() ? m_sql : m_tabela));
    }
    return *it;
}

const QVector<QVariant>& Dataset::linhaLeitura() const
{
    // Shared empty row returned when there are no rows, so value gives null.
    static const QVector<QVariant> vazia;
    if (editing())
        return m_buffer;
    if (m_linhas.isEmpty())
        return vazia;
    return m_linhas[m_atual];
}

// Unlike linhaLeitura there is no empty guard: outside editing there must be a current row.
QVector<QVariant>& Dataset::linhaAtiva()
{
    if (editing())
        return m_buffer;
    return m_linhas[m_atual];
}

QVariant Dataset::value(const QString& campo) const
{
    const int col = indiceCampo(campo);
    const auto& l = linhaLeitura();
    // A column past the row's end, as in the empty row, gives null.
    return col < l.size() ? l[col] : QVariant();
}

QVariant Dataset::valueAt(int linha, const QString& campo) const
{
    const int col = indiceCampo(campo);
    // The row under edit or insert answers from the buffer; any other out-of-range row gives null.
    if (editing() && linha == m_atual)
        return m_buffer.value(col);
    if (linha < 0 || linha >= recordCount())
        return QVariant();
    return m_linhas[linha][col];
}

bool Dataset::isNull(const QString& campo) const { return value(campo).isNull(); }
int Dataset::asInt(const QString& campo) const { return value(campo).toInt(); }
double Dataset::asFloat(const QString& campo) const { return value(campo).toDouble(); }
QString Dataset::asString(const QString& campo) const
{
    const QVariant v = value(campo);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
QDate Dataset::asDate(const QString& campo) const { return value(campo).toDate(); }

// Brings a read or typed value to the schema type of a stored column: Data keeps the first ten
// characters of ISO text, Curto/AutoInc become int (empty text null), Real double, Texto/Memo
// string. Nulls, schema-less columns and calculated or lookup columns pass unchanged. Unreadable
// date text gives an invalid QDate, not an error.
QVariant Dataset::converte(int coluna, const QVariant& v) const
{
    if (v.isNull() || !m_esquema || coluna >= m_camposBanco || coluna >= m_campoEsquema.size())
        return v;
    const Esquema::Campo* c = m_campoEsquema[coluna];
    if (!c)
        return v;
    switch (c->tipo) {
    case Esquema::Tipo::Data:
        if (v.typeId() == QMetaType::QDate)
            return v;
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    case Esquema::Tipo::Curto:
    case Esquema::Tipo::AutoInc:
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            return QVariant();
        return v.toInt();
    case Esquema::Tipo::Real:
        return v.toDouble();
    case Esquema::Tipo::Texto:
    case Esquema::Tipo::Memo:
        return v.toString();
    }
    return v;
}

// Validates and converts toward storage: dates become ISO text and an invalid one throws. Curto
// must lie in -32768..32767, while AutoInc accepts any 64-bit integer. Number text is trimmed, so
// " 42 " gives 42 and "4x" throws. Texto obeys tamanho when it is positive; Memo has no limit.
QVariant Dataset::paraBanco(int coluna, const QVariant& v) const
{
    if (v.isNull())
        return QVariant();
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant(); // an empty text stores null
    const Esquema::Campo* c = (m_esquema && coluna < m_campoEsquema.size()) ? m_campoEsquema[coluna] : nullptr;
    if (!c)
        return v;
    switch (c->tipo) {
    case Esquema::Tipo::Data: {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
        if (!d.isValid())
            throw ErroPrograma(QStringLiteral("Data inválida no campo %1.").arg(c->nome));
        return d.toString(Qt::ISODate);
    }
    case Esquema::Tipo::Curto:
    case Esquema::Tipo::AutoInc: {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroPrograma(QStringLiteral("\"%1\" não é um número válido para o campo %2.").arg(v.toString(), c->nome));
        if (c->tipo == Esquema::Tipo::Curto && (n < -32768 || n > 32767))
            throw ErroPrograma(QStringLiteral("O valor %1 está fora do intervalo do campo %2.").arg(n).arg(c->nome));
        return n;
    }
    case Esquema::Tipo::Real: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw ErroPrograma(QStringLiteral("\"%1\" não é um número válido para o campo %2.").arg(v.toString(), c->nome));
        return d;
    }
    case Esquema::Tipo::Texto:
        if (c->tamanho > 0 && v.toString().size() > c->tamanho)
            throw ErroPrograma(QStringLiteral("O texto do campo %1 passa de %2 caracteres.").arg(c->nome).arg(c->tamanho));
        return v.toString();
    case Esquema::Tipo::Memo:
        return v.toString();
    }
    return v;
}

void Dataset::edit()
{
    if (editing())
        return;
    if (!isOpen() || m_linhas.isEmpty())
        throw ErroPrograma(QStringLiteral("Não há registro para alterar."));
    // Only rows with a rowid in a known table can be edited, because post writes back by rowid.
    if (m_rowids.value(m_atual, -1) < 0 || !m_esquema)
        throw ErroPrograma(QStringLiteral("Esta consulta não pode ser alterada."));
    // From here readers see the buffer instead of the stored row.
    m_buffer = m_linhas[m_atual];
    m_estado = Estado::Editando;
    emit stateChanged();
}

void Dataset::setValue(const QString& campo, const QVariant& valor)
{
    if (!editing())
        throw ErroPrograma(QStringLiteral("O registro não está em edição."));
    // Calculated and lookup columns take the value as given. Stored ones go through paraBanco and
    // back through converte, so the buffer holds the same types as read rows: "7" in a Curto field
    // is kept as int 7.
    const int col = indiceCampo(campo);
    // Checked as it is set, with the same rules as the write: a value the
    // column cannot hold (text in a number, out of range, too long) never
    // reaches the buffer. An empty text becomes null.
    m_buffer[col] = (col < m_camposBanco) ? converte(col, paraBanco(col, valor)) : valor;
}

void Dataset::setCalcValue(const QString& campo, const QVariant& valor)
{
    const int col = indiceCampo(campo);
    // Writes the stored row, not the buffer. calcula moves m_atual row by row before onCalcFields,
    // so there it fills each row in turn.
    if (!m_linhas.isEmpty())
        m_linhas[m_atual][col] = valor;
}

void Dataset::post()
{
    if (!editing())
        return;
    const Estado estadoAntes = m_estado;
    const QVector<QVariant> digitado = m_buffer;
    const int posicaoAntes = m_atual;
    const bool inserindo = m_estado == Estado::Inserindo;
    const qint64 rowidAntes = inserindo ? -1 : m_rowids.value(m_atual, -1);
    // The rows as stored now; held again when the save is taken back.
    const QVector<QVector<QVariant>> linhasAntes = m_linhas;
    const QVector<qint64> rowidsAntes = m_rowids;
    const Banco::Versao versaoAntes = m_versaoLida;
    const bool bofAntes = m_bof;
    const bool eofAntes = m_eof;
    QSqlDatabase db = banco();
    // The row and everything the after-save hook writes are one transaction:
    // stored together or not at all.
    Banco::Transacao transacao(db);
    try {
        if (beforePost)
            beforePost(*this);
        // edit and append refuse when there is no schema, so m_esquema is set here.
        const QString tabela = m_esquema->nome;
        QStringList colunas;
        QVariantList valores;
        // AutoInc and schema-less columns are skipped. An update writes only columns whose value
        // or nullness changed, while an insert writes every schema column. Example: only Nome
        // changed gives UPDATE "T" SET "Nome" = ? WHERE rowid = ?.
        for (int c = 0; c < m_camposBanco; ++c) {
            const Esquema::Campo* campo = c < m_campoEsquema.size() ? m_campoEsquema[c] : nullptr;
            if (!campo || campo->tipo == Esquema::Tipo::AutoInc)
                continue;
            if (!inserindo && m_buffer[c] == m_linhas[m_atual][c] && m_buffer[c].isNull() == m_linhas[m_atual][c].isNull())
                continue;
            colunas << campo->nome;
            valores << paraBanco(c, m_buffer[c]);
        }
        qint64 rowid = rowidAntes;
        // Whether the rows held are still the table's: then only the written row is read again.
        Banco::Versao esperada = Banco::versao(db, tabela);
        // The held rows count as current only if the table's version equals the one read.
        const bool lidasAtuais = esperada.escritas >= 0 && esperada == m_versaoLida;
        if (!colunas.isEmpty() || inserindo) {
            // One write is expected per statement: read at 5 escritas, the table must stand at 6
            // afterwards, or someone else wrote too.
            ++esperada.escritas;
            QSqlQuery q(db);
            QString sql;
            if (inserindo) {
                QStringList marcas;
                for (int i = 0; i < colunas.size(); ++i)
                    marcas << QStringLiteral("?");
                QStringList nomes;
                for (const QString& c : colunas)
                    nomes << aspas(c);
                sql = colunas.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(aspas(tabela))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(aspas(tabela), nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
            } else {
                QStringList sets;
                for (const QString& c : colunas)
                    sets << aspas(c) + QStringLiteral(" = ?");
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(aspas(tabela), sets.join(QStringLiteral(", ")));
            }
            q.prepare(sql);
            for (const QVariant& v : valores)
                q.addBindValue(v);
            if (!inserindo)
                q.addBindValue(rowid);
            if (!q.exec()) {
                const QString erro = q.lastError().text();
                // A UNIQUE failure is reported as a duplicate key without the schema check.
                if (erro.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
                    throw ErroPrograma(QStringLiteral("Já existe outro registro de %1 com a mesma chave; nada foi gravado.").arg(tabela));
                Banco::confereEsquema(db);
                throw ErroPrograma(QStringLiteral("Não foi possível gravar na tabela %1: %2\nNada foi gravado.")
                                       .arg(tabela, motivo(q.lastError())));
            }
            // The new row's rowid, used by releLinha and by busca to place the cursor on it.
            if (inserindo)
                rowid = q.lastInsertId().toLongLong();
        }
        // When no columns changed, no statement runs and the version stays as expected, so
        // releLinha just rereads the row. If the rows were stale, another write came in, or
        // releLinha declines, everything is refetched with the cursor kept on the written rowid.
        if (!(lidasAtuais && Banco::versao(db, tabela) == esperada && releLinha(rowid, inserindo))) {
            m_estado = Estado::Navegando;
            m_buffer.clear();
            busca(rowid, m_atual);
        }
        // afterPost runs inside the transaction, so a throw there takes back the row along with
        // the hook's own writes.
        if (afterPost)
            afterPost(*this);
        transacao.confirma();
    } catch (...) {
        transacao.desfaz();
        // Back to the rows as stored before the save, which is taken back
        // whole, with the typed row still in edit. They come from memory: the
        // file may fail a read for the same reason it failed the save, and
        // rows read inside the save would show it as made.
        m_linhas = linhasAntes;
        m_rowids = rowidsAntes;
        m_versaoLida = versaoAntes;
        m_atual = posicaoAntes;
        m_bof = bofAntes;
        m_eof = eofAntes;
        m_estado = estadoAntes;
        m_buffer = digitado;
        emit stateChanged();
        emiteReset();
        throw;
    }
    // afterCommit runs after the transaction is confirmed, so a throw from it leaves the save in
    // place.
    emit stateChanged();
    if (afterCommit)
        afterCommit(*this);
}

void Dataset::cancel()
{
    if (!editing())
        return;
    // An appended row was never added to m_linhas, so dropping the buffer is enough.
    m_buffer.clear();
    m_estado = Estado::Navegando;
    emit stateChanged();
    emiteReset();
}

bool Dataset::append()
{
    if (editing())
        post();
    // beforeInsert can veto by returning false; any pending edit has already been posted.
    if (beforeInsert && !beforeInsert(*this))
        return false;
    if (!m_esquema)
        throw ErroPrograma(QStringLiteral("Esta consulta não aceita inclusões."));
    // All nulls, sized for every field; the cursor stays where it was until post places the new
    // row.
    m_buffer = QVector<QVariant>(m_campos.size());
    m_estado = Estado::Inserindo;
    emit stateChanged();
    return true;
}

void Dataset::remove()
{
    // Unsaved edits, including an append, are dropped, not posted.
    if (editing())
        cancel();
    if (m_linhas.isEmpty() || m_rowids.value(m_atual, -1) < 0 || !m_esquema)
        return;
    QSqlQuery q(banco());
    // Runs outside any transaction. The refetch keeps the position, so the next row takes the
    // deleted one's place, or the last row when the deleted row was last.
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(aspas(m_esquema->nome)));
    q.addBindValue(m_rowids[m_atual]);
    if (!q.exec())
        throw ErroPrograma(QStringLiteral("Não foi possível excluir o registro:\n%1").arg(q.lastError().text()));
    busca(-1, m_atual);
}

void Dataset::addCalcField(const QString& nome)
{
    // The column appears only at the next fetch, when busca appends calculated names.
    m_calculados << nome;
}

void Dataset::addLookupField(const QString& nome, const QString& campoChave, Dataset* fonte,
                             const QString& chaveFonte, const QString& resultado)
{
    // fonte is held as a raw pointer, and calcula reads its rows and buffer directly, so it must
    // outlive this dataset's fetches.
    m_lookups.append({nome, campoChave, fonte, chaveFonte, resultado});
}

void Dataset::disableControls()
{
    // Calls nest; each one needs a matching enableControls.
    ++m_desligado;
}

void Dataset::enableControls()
{
    // Extra enables below zero are ignored. The last one sends a reset and the current row once,
    // covering whatever changed meanwhile.
    if (m_desligado > 0 && --m_desligado == 0) {
        emit dataReset();
        emit currentChanged(m_linhas.isEmpty() ? -1 : m_atual);
    }
}
