/*
 * Reads a results file, either an XLSX workbook or CSV text, into a Tabela of a header and
 * numbered rows. planeja then matches each row against the season's matches in the database,
 * collecting a Mudanca for each usable row and a LinhaRuim for each rejected one. resumo turns
 * that Plano into text for the user, and aplica writes its changes in one transaction. aplica
 * refuses any plan that has a rejected line. After the header, both readers stop the table at an
 * empty line once data rows have been kept, so only the first table of a report is used.
 */
#include "core/data/Importacao.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/errors/Erros.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

#include <QtGui/private/qzipreader_p.h>

#include <cmath>
#include <optional>

namespace Importacao {

// ---- Reading ---------------------------------------------------------------

Tabela leCsv(const QByteArray& bytes)
{
    // A leading byte-order mark decodes to U+FEFF and is dropped so it does not stick to the first
    // header name.
    QString texto = QString::fromUtf8(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    // The separator is the one the header uses most, outside quotes.
    QChar sep = u';';
    {
        // Only the first record is scanned, and quoted text is ignored, so a header like
        // `Date,HomeTeam,"A;B"` gives v=2 and pv=0, choosing a comma. A tie keeps the semicolon.
        int pv = 0, v = 0;
        bool aspas = false;
        for (const QChar c : texto) {
            if (c == u'"')
                aspas = !aspas;
            else if (!aspas && (c == u'\n' || c == u'\r'))
                break;
            else if (!aspas && c == u';')
                ++pv;
            else if (!aspas && c == u',')
                ++v;
        }
        if (v > pv)
            sep = u',';
    }

    Tabela t;
    bool cabecalho = true;
    // Counts physical lines, including line breaks inside quoted fields, so each Linha's numero is
    // the line where its record starts.
    int linhaFisica = 1;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        const int inicio = linhaFisica;
        QStringList campos;
        QString campo;
        bool aspas = false, fimDoRegistro = false;
        // Parses one record. The quoted state spans line breaks, and the loop ends at an unquoted
        // line break or at the end of the text.
        while (i < n && !fimDoRegistro) {
            const QChar c = texto[i];
            if (aspas) {
                if (c == u'"') {
                    // A doubled quote inside quotes is a literal quote: `"a""b"` yields a"b.
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        campo += u'"';
                        ++i;
                    } else {
                        aspas = false;
                    }
                } else {
                    if (c == u'\n')
                        ++linhaFisica;
                    campo += c;
                }
            } else if (c == u'"') {
                // A quote outside quotes opens quoting even in mid-field. The quote characters
                // themselves are never kept.
                aspas = true;
            } else if (c == sep) {
                campos << campo;
                campo.clear();
            } else if (c == u'\r' || c == u'\n') {
                // CRLF counts as one line break. A lone CR or LF also ends the record.
                if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                    ++i;
                ++linhaFisica;
                fimDoRegistro = true;
            } else {
                campo += c;
            }
            ++i;
        }
        // The last field is always appended, so "a;b;" yields three fields and an empty line
        // yields one empty field.
        campos << campo;
        // Only a single blank field counts as empty, so a line of separators such as ";;" is a
        // data row.
        const bool vazia = campos.size() == 1 && campos.first().trimmed().isEmpty();
        if (cabecalho) {
            if (vazia)
                continue;
            // Only header names are trimmed here. Data cells are trimmed later, when textoDe reads
            // them.
            for (QString& c : campos)
                c = c.trimmed();
            t.cabecalho = campos;
            cabecalho = false;
            continue;
        }
        if (vazia) {
            // Another table of the same report follows an empty line.
            if (!t.linhas.isEmpty())
                break;
            // Empty lines between the header and the first data row are skipped. After that, an
            // empty line ends the table.
            continue;
        }
        Linha l;
        l.numero = inicio;
        for (const QString& c : campos)
            l.celulas << c;
        t.linhas << l;
    }
    return t;
}

namespace {

// "AB12" → column 27 (from 0), row 12.
bool referencia(QStringView r, int* coluna, int* linha)
{
    // The letters are read as a base-26 number with digits 1 to 26: "AB" gives 1*26+2 = 28, stored
    // as column 27.
    int c = 0;
    qsizetype i = 0;
    while (i < r.size() && r[i].isLetter()) {
        c = c * 26 + (r[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    // A reference with no letters, or with a column above 16384, is refused.
    if (i == 0 || c > 16384)
        return false;
    bool ok = false;
    // The rest must parse whole as an integer, so text after the digits makes the reference fail.
    const int l = r.mid(i).toInt(&ok);
    if (!ok)
        return false;
    *coluna = c - 1;
    *linha = l;
    return true;
}

// The single exit for an unreadable archive, a missing sheet, a bad cell reference or malformed
// sheet XML.
[[noreturn]] void naoEPlanilha(const QString& arquivo)
{
    throw ErroPrograma(QStringLiteral("O arquivo não é uma planilha que o programa saiba ler:\n%1").arg(arquivo));
}

} // namespace

Tabela leXlsx(const QString& arquivo)
{
    // The workbook is opened as a zip archive. A path that is not a readable archive is rejected
    // at once.
    QZipReader zip(arquivo);
    if (!zip.isReadable() || zip.status() != QZipReader::NoError)
        naoEPlanilha(arquivo);

    // Shared strings are indexed by position. Each si is one entry, joined from all its t runs, so
    // rich text becomes plain text. A missing part leaves the list empty.
    QStringList compartilhados;
    {
        const QByteArray xml = zip.fileData(QStringLiteral("xl/sharedStrings.xml"));
        QXmlStreamReader r(xml);
        QString atual;
        bool dentro = false;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("si")) {
                dentro = true;
                atual.clear();
            } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
                dentro = false;
                compartilhados << atual;
            } else if (dentro && r.isStartElement() && r.name() == QLatin1String("t")) {
                atual += r.readElementText();
            } else if (dentro && r.isStartElement() && r.name() == QLatin1String("rPh")) {
                // Skipping the phonetic run keeps its own t elements out of the joined text.
                r.skipCurrentElement(); // phonetic hints are not the text
            }
        }
    }

    // The first sheet of the book.
    QString folha = QStringLiteral("xl/worksheets/sheet1.xml");
    {
        // The first sheet element's attribute with local name "id" (the relationship id, not
        // sheetId) is looked up in the relationships part to find its target. If either lookup
        // fails, sheet1.xml is kept.
        QString rid;
        QXmlStreamReader w(zip.fileData(QStringLiteral("xl/workbook.xml")));
        while (!w.atEnd() && rid.isEmpty()) {
            w.readNext();
            if (w.isStartElement() && w.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute& a : w.attributes())
                    if (a.name() == QLatin1String("id"))
                        rid = a.value().toString();
        }
        QXmlStreamReader rels(zip.fileData(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!rid.isEmpty() && !rels.atEnd()) {
            rels.readNext();
            if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")
                && rels.attributes().value(QLatin1String("Id")) == rid) {
                QString alvo = rels.attributes().value(QLatin1String("Target")).toString();
                // Targets are relative to xl/ unless they start at the package root:
                // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", and
                // "/xl/worksheets/sheet2.xml" loses its slash.
                folha = alvo.startsWith(u'/') ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
                break;
            }
        }
    }
    const QByteArray xml = zip.fileData(folha);
    if (xml.isEmpty())
        naoEPlanilha(arquivo);

    // Rows by their number; cells by column.
    QMap<int, QVariantList> linhas;
    // The map keeps rows sorted by row number whatever their order in the XML, which the gap check
    // below relies on.
    QXmlStreamReader r(xml);
    int linhaAtual = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("row")) {
            linhaAtual = r.attributes().value(QLatin1String("r")).toInt();
            // A row without a positive number takes the one after the highest number stored so
            // far: with rows 3 and 5 stored, it becomes 6.
            if (linhaAtual <= 0)
                linhaAtual = linhas.isEmpty() ? 1 : linhas.lastKey() + 1;
        } else if (r.isStartElement() && r.name() == QLatin1String("c")) {
            const QXmlStreamAttributes a = r.attributes();
            const QString tipo = a.value(QLatin1String("t")).toString();
            // A cell with a reference uses its own row and column, even if it disagrees with the
            // enclosing row. A cell without one goes to the next free column of the current row.
            int col = -1, lin = linhaAtual;
            if (!a.value(QLatin1String("r")).isEmpty() && !referencia(a.value(QLatin1String("r")), &col, &lin))
                naoEPlanilha(arquivo);
            // operator[] creates the row entry, so a cell makes its row exist even when it holds
            // no value.
            QVariantList& cel = linhas[lin];
            if (col < 0)
                col = int(cel.size());
            QVariant valor;
            // Reads the cell's children up to its end tag. Shared-string indices out of range give
            // an empty string, booleans give 0 or 1, and untyped values become doubles when they
            // parse, else stay text.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement() && r.name() == QLatin1String("c"))
                    break;
                if (r.isStartElement() && r.name() == QLatin1String("v")) {
                    const QString v = r.readElementText();
                    if (tipo == QLatin1String("s")) {
                        const int k = v.toInt();
                        valor = k >= 0 && k < compartilhados.size() ? compartilhados[k] : QString();
                    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) {
                        valor = v;
                    } else if (tipo == QLatin1String("b")) {
                        valor = v.toInt();
                    } else {
                        bool ok = false;
                        const double d = v.toDouble(&ok);
                        valor = ok ? QVariant(d) : QVariant(v);
                    }
                } else if (r.isStartElement() && r.name() == QLatin1String("t")) {
                    valor = valor.toString() + r.readElementText(); // inline text
                }
            }
            // Pads with null variants so the list index equals the column. Skipped columns read as
            // empty cells.
            while (cel.size() <= col)
                cel << QVariant();
            cel[col] = valor;
        }
    }
    // Malformed XML anywhere in the sheet rejects the whole file rather than returning a partial
    // table.
    if (r.hasError())
        naoEPlanilha(arquivo);

    Tabela t;
    bool cabecalho = true;
    // Null variants convert to empty text, so padding alone never makes a row non-empty.
    auto vazia = [](const QVariantList& l) {
        for (const QVariant& v : l)
            if (!v.toString().trimmed().isEmpty())
                return false;
        return true;
    };
    int anterior = 0;
    // As in the CSV reader, empty rows before the header are skipped and the first non-empty row
    // is the header.
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        if (cabecalho) {
            if (vazia(it.value()))
                continue;
            for (const QVariant& v : it.value())
                t.cabecalho << v.toString().trimmed();
            cabecalho = false;
            anterior = it.key();
            continue;
        }
        // A missing or empty row ends the table, as an empty line does in a CSV.
        if (vazia(it.value()) || (it.key() > anterior + 1 && !t.linhas.isEmpty()))
            break;
        anterior = it.key();
        // The row number from the sheet becomes the line number shown in error messages.
        t.linhas << Linha{it.key(), it.value()};
    }
    return t;
}

Tabela le(const QString& arquivo)
{
    // Each check throws ErroPrograma with a message naming the path, before any content is read.
    const QFileInfo info(arquivo);
    if (!info.exists())
        throw ErroPrograma(QStringLiteral("O arquivo não existe:\n%1").arg(arquivo));
    if (info.isDir())
        throw ErroPrograma(QStringLiteral("É uma pasta, não um arquivo:\n%1").arg(arquivo));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroPrograma(QStringLiteral("Não foi possível ler o arquivo:\n%1\n%2").arg(arquivo, f.errorString()));
    // A file of results is small; anything over 20 MB is not one.
    if (f.size() > 20 * 1024 * 1024)
        throw ErroPrograma(QStringLiteral("O arquivo é grande demais para um arquivo de resultados:\n%1").arg(arquivo));
    // peek does not consume bytes. A zip signature hands the path to leXlsx, which reopens the
    // file; other zip files fail there as not a spreadsheet.
    const QByteArray inicio = f.peek(4);
    if (inicio.startsWith("PK\x03\x04"))
        return leXlsx(arquivo);
    const QByteArray bytes = f.readAll();
    // A NUL byte marks binary data. UTF-16 text also has NUL bytes for ASCII characters, so it is
    // rejected here too.
    if (bytes.contains('\0'))
        throw ErroPrograma(QStringLiteral("O arquivo não é uma planilha nem um CSV:\n%1").arg(arquivo));
    return leCsv(bytes);
}

// ---- Matching --------------------------------------------------------------

QString chave(const QString& nome)
{
    // After Banco::chaveTexto, only letters and digits are kept, so spaces and punctuation never
    // affect a match. colunas compares these keys with forms such as golstime1.
    const QString k = Banco::chaveTexto(nome);
    QString r;
    for (const QChar c : k)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

namespace {

// Column indexes into a row's cells. -1 means the file has no such column.
struct Colunas {
    int data = -1, rodada = -1, time1 = -1, time2 = -1, gols1 = -1, gols2 = -1, palpite1 = -1, palpite2 = -1;
};

std::optional<Colunas> colunas(const QStringList& cabecalho, QString* formato)
{
    // The first occurrence of a key wins, so a duplicated header name uses its leftmost column.
    QHash<QString, int> pos;
    for (int i = 0; i < cabecalho.size(); ++i)
        if (!pos.contains(chave(cabecalho[i])))
            pos.insert(chave(cabecalho[i]), i);
    Colunas c;
    // The two layouts are tried in order, and each needs its four team and score columns. Optional
    // columns default to -1. The second layout never sets round or pick columns. formato is shown
    // later by resumo.
    if (pos.contains(QStringLiteral("time1")) && pos.contains(QStringLiteral("time2"))
        && pos.contains(QStringLiteral("golstime1")) && pos.contains(QStringLiteral("golstime2"))) {
        *formato = QStringLiteral("tabela de jogos do Golazzo 2001");
        c.data = pos.value(QStringLiteral("data"), -1);
        c.rodada = pos.value(QStringLiteral("rodada"), -1);
        c.time1 = pos.value(QStringLiteral("time1"));
        c.time2 = pos.value(QStringLiteral("time2"));
        c.gols1 = pos.value(QStringLiteral("golstime1"));
        c.gols2 = pos.value(QStringLiteral("golstime2"));
        c.palpite1 = pos.value(QStringLiteral("palpitetime1"), -1);
        c.palpite2 = pos.value(QStringLiteral("palpitetime2"), -1);
        return c;
    }
    if (pos.contains(QStringLiteral("hometeam")) && pos.contains(QStringLiteral("awayteam"))
        && pos.contains(QStringLiteral("fthg")) && pos.contains(QStringLiteral("ftag"))) {
        *formato = QStringLiteral("arquivo de resultados (football-data)");
        c.data = pos.value(QStringLiteral("date"), -1);
        c.time1 = pos.value(QStringLiteral("hometeam"));
        c.time2 = pos.value(QStringLiteral("awayteam"));
        c.gols1 = pos.value(QStringLiteral("fthg"));
        c.gols2 = pos.value(QStringLiteral("ftag"));
        return c;
    }
    return std::nullopt;
}

// An index outside the row gives empty text, so short rows read as blanks.
QString textoDe(const QVariantList& celulas, int i)
{
    if (i < 0 || i >= celulas.size())
        return QString();
    const QVariant& v = celulas[i];
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles below 1e9 in magnitude print without decimals: a numeric cell 2.0 gives
        // "2", which the score check accepts. 2.5 gives "2.5" and is rejected.
        if (d == std::floor(d) && std::fabs(d) < 1e9)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString().trimmed();
}

// One row of the Jogos table. The scores stay QVariant so a null score, meaning none stored, can
// be told apart from zero.
struct Jogo {
    int cod, time1, time2, rodada;
    QDate dia;
    QString situacao;
    QVariant gols1, gols2;
    QString palpite1;
};

// Listed in the invalid-pick message as the accepted letters.
const QString kLetras = QStringLiteral("V, E ou D");

} // namespace

int Plano::aGravar() const
{
    // Counts every change that is not Igual. aplica returns without opening the database when this
    // is zero.
    int n = 0;
    for (const Mudanca& m : mudancas)
        n += m.tipo != Tipo::Igual;
    return n;
}

Plano planeja(const Tabela& t, QSqlDatabase db, const Apelidos& apelidos)
{
    // Reads the database but writes nothing. It throws only for an unknown header or a failed
    // query; every other problem becomes a LinhaRuim.
    Plano p;
    const std::optional<Colunas> col = colunas(t.cabecalho, &p.formato);
    if (!col)
        throw ErroPrograma(QStringLiteral(
            "O arquivo não tem as colunas de um arquivo de resultados.\n"
            "Use a tabela de jogos salva pelo programa (Data, Rodada, Time 1, Gols Time 1, Gols Time 2, Time 2, "
            "Palpite Time 1, Palpite Time 2) ou um arquivo com as colunas Date, HomeTeam, AwayTeam, FTHG e FTAG."));

    // The clubs by their names and other names; the season's matches.
    QHash<QString, int> clubes;
    QHash<int, QString> nomes;
    QVector<Jogo> jogos;
    QDate primeiro, ultimo;
    {
        QSqlQuery q(db);
        // Forward-only, since each result set is read once in order.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT Cod_Time, Time FROM Times1")))
            throw ErroPrograma(QStringLiteral("Não foi possível ler os times: %1").arg(Banco::motivo(q.lastError().text())));
        while (q.next()) {
            const int cod = q.value(0).toInt();
            const QString nome = q.value(1).toString();
            nomes.insert(cod, nome);
            // Names whose key is empty are not indexed. When two names share a key, the one read
            // later replaces the earlier.
            if (!chave(nome).isEmpty())
                clubes.insert(chave(nome), cod);
        }
        // Only matches whose Apostador is 'W' are read, ordered by day and then by code.
        if (!q.exec(QStringLiteral("SELECT Cod_Jogo, Time1, Time2, Rodada, Dia, Situacao, Gols_Time1, Gols_Time2, "
                                   "Proj_Time1 FROM Jogos WHERE Apostador = 'W' ORDER BY Dia, Cod_Jogo")))
            throw ErroPrograma(QStringLiteral("Não foi possível ler os jogos: %1").arg(Banco::motivo(q.lastError().text())));
        while (q.next()) {
            Jogo j{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                   q.value(4).toDate(), q.value(5).toString(), q.value(6), q.value(7), q.value(8).toString()};
            // A Dia that does not convert to a date is parsed from the first ten characters of its
            // text as an ISO date. Valid days widen the season span used by the date check.
            if (!j.dia.isValid())
                j.dia = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
            if (j.dia.isValid()) {
                if (!primeiro.isValid() || j.dia < primeiro)
                    primeiro = j.dia;
                if (!ultimo.isValid() || j.dia > ultimo)
                    ultimo = j.dia;
            }
            jogos << j;
        }
    }
    // Each alias maps another name to a club code. It is added only if that code exists and its
    // key is not already a club's own name, so real names win.
    for (auto it = apelidos.cbegin(); it != apelidos.cend(); ++it)
        if (nomes.contains(it.value()) && !clubes.contains(chave(it.key())))
            clubes.insert(chave(it.key()), it.value());

    // Lets a second line for the same match be rejected with the number of the first.
    QHash<int, int> vistos; // match → line
    for (const Linha& l : t.linhas) {
        // Each check below records its reason and moves to the next line, so a line gets at most
        // one reason.
        auto ruim = [&](const QString& motivo) { p.ruins << LinhaRuim{l.numero, motivo}; };
        const QString n1 = textoDe(l.celulas, col->time1), n2 = textoDe(l.celulas, col->time2);
        if (n1.isEmpty() && n2.isEmpty()) {
            ruim(QStringLiteral("faltam os times"));
            continue;
        }
        // One empty name reaches here with an empty key, which is never indexed, so it is reported
        // as an unknown club "".
        const int c1 = clubes.value(chave(n1), -1), c2 = clubes.value(chave(n2), -1);
        if (c1 < 0 || c2 < 0) {
            QStringList desconhecidos;
            // Only the names that failed are listed: one gives the singular message, two are
            // joined with " e ".
            for (const QString& n : {n1, n2})
                if (clubes.value(chave(n), -1) < 0)
                    desconhecidos << QStringLiteral("\"%1\"").arg(n);
            ruim(desconhecidos.size() == 1 ? QStringLiteral("time desconhecido: %1").arg(desconhecidos.first())
                                           : QStringLiteral("times desconhecidos: %1").arg(desconhecidos.join(QStringLiteral(" e "))));
            continue;
        }

        // Scores: both or none, whole numbers from 0 to 99.
        std::optional<int> g[2];
        bool placarRuim = false;
        // Stops at the first bad score. The digits-only pattern also refuses what toInt accepts,
        // such as "+3", and values above 99 fail the range check; "07" passes as 7.
        for (int k = 0; k < 2 && !placarRuim; ++k) {
            const int idx = k == 0 ? col->gols1 : col->gols2;
            const QString s = textoDe(l.celulas, idx);
            if (s.isEmpty())
                continue;
            bool ok = false;
            const int v = s.toInt(&ok);
            static const QRegularExpression soDigitos(QStringLiteral("^\\d+$"));
            if (!ok || v < 0 || v > 99 || !soDigitos.match(s).hasMatch()) {
                ruim(QStringLiteral("placar que não é um número: \"%1\"").arg(s));
                placarRuim = true;
            } else {
                g[k] = v;
            }
        }
        if (placarRuim)
            continue;
        // Both scores empty means no result, and the line may still carry a pick. Exactly one
        // empty score is rejected.
        if (g[0].has_value() != g[1].has_value()) {
            ruim(QStringLiteral("placar incompleto: falta o gol de um dos times"));
            continue;
        }

        // Date and round, when the file has them.
        QDate dia;
        if (col->data >= 0) {
            // The raw cell is needed as well as its text: a numeric spreadsheet date is a serial
            // day count from the base in the code. floor drops the time of day, so 2.75 becomes 2
            // days after the base.
            const QVariant v = col->data < l.celulas.size() ? l.celulas[col->data] : QVariant();
            const QString s = textoDe(l.celulas, col->data);
            if (v.typeId() == QMetaType::Double) {
                dia = QDate(1899, 12, 30).addDays(qint64(std::floor(v.toDouble())));
            } else if (!s.isEmpty()) {
                // The date alone, without a time after it.
                const QString soData = s.section(u' ', 0, 0).section(u'T', 0, 0);
                // Formats are tried in order and the first valid one wins. Day comes before month,
                // so "03/04/…" is the 3rd day of the 4th month.
                for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy", "d/M/yy", "dd.MM.yyyy"}) {
                    const QString formato = QLatin1String(f);
                    dia = QDate::fromString(soData, formato);
                    // Two-digit years are of this century (Qt reads them as 19xx).
                    if (dia.isValid() && !formato.contains(QLatin1String("yyyy")))
                        dia = dia.addYears(100);
                    if (dia.isValid())
                        break;
                }
                if (!dia.isValid()) {
                    ruim(QStringLiteral("data inválida: \"%1\"").arg(s));
                    continue;
                }
            }
            // Checked only when the season has at least one valid day.
            if (dia.isValid() && primeiro.isValid() && (dia < primeiro || dia > ultimo)) {
                ruim(QStringLiteral("data fora da temporada: %1 (a temporada vai de %2 a %3)")
                         .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), primeiro.toString(QStringLiteral("dd/MM/yyyy")),
                              ultimo.toString(QStringLiteral("dd/MM/yyyy"))));
                continue;
            }
        }
        int rodada = 0;
        // An empty round leaves 0, meaning no round filter. Otherwise the round must be 1 to 29.
        if (col->rodada >= 0) {
            const QString s = textoDe(l.celulas, col->rodada);
            if (!s.isEmpty()) {
                bool ok = false;
                rodada = s.toInt(&ok);
                if (!ok || rodada < 1 || rodada > 29) {
                    ruim(QStringLiteral("rodada inválida: \"%1\"").arg(s));
                    continue;
                }
            }
        }

        // The pick, when the file has the columns: the first club's letter,
        // or the mirror of the second's.
        bool temPalpite = col->palpite1 >= 0 || col->palpite2 >= 0;
        Regras::Palpite palpite = Regras::Palpite::Nenhum;
        if (temPalpite) {
            // Picks are uppercased so lowercase letters are accepted. A non-empty pick that
            // Regras::palpite maps to Nenhum is rejected, and the message names the first such
            // pick.
            const QString s1 = textoDe(l.celulas, col->palpite1).toUpper(), s2 = textoDe(l.celulas, col->palpite2).toUpper();
            const Regras::Palpite p1 = Regras::palpite(s1), p2 = Regras::palpite(s2);
            if ((!s1.isEmpty() && p1 == Regras::Palpite::Nenhum) || (!s2.isEmpty() && p2 == Regras::Palpite::Nenhum)) {
                ruim(QStringLiteral("palpite inválido: \"%1\" (use %2)").arg(p1 == Regras::Palpite::Nenhum && !s1.isEmpty() ? s1 : s2, kLetras));
                continue;
            }
            // When both sides are given, the second must mirror the first. Otherwise the pick
            // comes from the first side, or is derived by mirroring the second.
            if (!s1.isEmpty() && !s2.isEmpty() && p2 != Regras::espelho(p1)) {
                ruim(QStringLiteral("os palpites dos dois times não combinam: \"%1\" e \"%2\"").arg(s1, s2));
                continue;
            }
            palpite = !s1.isEmpty() ? p1 : Regras::espelho(p2);
        }

        // The match: by its two clubs in the file's order, else the other way
        // round; the round and then the date choose between legs.
        bool invertido = false;
        QVector<const Jogo*> candidatos;
        // The reversed order is tried only when the file's order finds no match. invertido then
        // swaps the scores and mirrors the pick before they are stored.
        for (int volta = 0; volta < 2 && candidatos.isEmpty(); ++volta) {
            invertido = volta == 1;
            for (const Jogo& j : jogos)
                if ((!invertido && j.time1 == c1 && j.time2 == c2) || (invertido && j.time1 == c2 && j.time2 == c1))
                    candidatos << &j;
        }
        const QString nomesJogo = QStringLiteral("%1 e %2").arg(nomes.value(c1), nomes.value(c2));
        if (candidatos.isEmpty()) {
            ruim(QStringLiteral("não há jogo entre %1 na temporada").arg(nomesJogo));
            continue;
        }
        // The round narrows the candidates first, and the date only when more than one still
        // remains. For two legs between the same clubs, a row with round 20 keeps just the leg of
        // round 20.
        if (rodada > 0) {
            QVector<const Jogo*> r;
            for (const Jogo* j : candidatos)
                if (j->rodada == rodada)
                    r << j;
            if (r.isEmpty()) {
                ruim(QStringLiteral("não há jogo entre %1 na rodada %2").arg(nomesJogo).arg(rodada));
                continue;
            }
            candidatos = r;
        }
        if (candidatos.size() > 1 && dia.isValid()) {
            QVector<const Jogo*> r;
            for (const Jogo* j : candidatos)
                if (j->dia == dia)
                    r << j;
            if (r.isEmpty()) {
                ruim(QStringLiteral("não há jogo entre %1 em %2").arg(nomesJogo, dia.toString(QStringLiteral("dd/MM/yyyy"))));
                continue;
            }
            candidatos = r;
        }
        if (candidatos.size() > 1) {
            ruim(QStringLiteral("há mais de um jogo entre %1: informe a rodada ou a data").arg(nomesJogo));
            continue;
        }
        const Jogo& j = *candidatos.first();
        // The match is checked against vistos only after it is chosen, so two lines naming
        // different legs are both kept.
        if (vistos.contains(j.cod)) {
            ruim(QStringLiteral("o jogo entre %1 já está na linha %2").arg(nomesJogo).arg(vistos.value(j.cod)));
            continue;
        }

        Mudanca m;
        m.linha = l.numero;
        m.codJogo = j.cod;
        m.time1 = j.time1;
        m.time2 = j.time2;
        m.nome1 = nomes.value(j.time1);
        m.nome2 = nomes.value(j.time2);
        const auto situacao = Regras::situacao(j.situacao);
        const bool concluido = situacao == Regras::Situacao::Concluido;
        // Without a stored result the change is Novo. If a stored score is missing or differs it
        // is Alterado, else Igual. The count is indexed by Tipo, which resumo labels 0, 1 and 2 as
        // new, changed and same.
        if (g[0]) {
            m.resultado = true;
            m.gols1 = invertido ? *g[1] : *g[0];
            m.gols2 = invertido ? *g[0] : *g[1];
            if (!concluido)
                m.tipo = Tipo::Novo;
            else if (j.gols1.isNull() || j.gols2.isNull() || j.gols1.toInt() != m.gols1 || j.gols2.toInt() != m.gols2)
                m.tipo = Tipo::Alterado;
            else
                m.tipo = Tipo::Igual;
            p.resultados[int(m.tipo)] += 1;
        } else if (temPalpite) {
            const Regras::Palpite desejado = invertido ? Regras::espelho(palpite) : palpite;
            if (concluido) {
                // A concluded match takes no pick; a line without one leaves its result as it is.
                if (desejado != Regras::Palpite::Nenhum) {
                    ruim(QStringLiteral("o jogo entre %1 já tem resultado; um palpite não vale para ele").arg(nomesJogo));
                    continue;
                }
            } else {
                // The stored pick counts only while the match is projected; otherwise the current
                // pick is none.
                const Regras::Palpite atual = situacao == Regras::Situacao::Projetado ? Regras::palpite(j.palpite1)
                                                                                       : Regras::Palpite::Nenhum;
                m.palpite = true;
                m.palpite1 = desejado;
                if (desejado == atual)
                    m.tipo = Tipo::Igual;
                else
                    m.tipo = atual == Regras::Palpite::Nenhum ? Tipo::Novo : Tipo::Alterado;
                // An unchanged empty pick is not counted, so blank lines for unplayed matches do
                // not inflate the "same" count.
                if (m.tipo != Tipo::Igual || desejado != Regras::Palpite::Nenhum)
                    p.palpites[int(m.tipo)] += 1;
            }
        }
        // Only lines that reach here claim their match and add a change.
        vistos.insert(j.cod, l.numero);
        p.mudancas << m;
    }
    return p;
}

// ---- Writing ---------------------------------------------------------------

int aplica(const Plano& p)
{
    // A single rejected line blocks all writing, so the file is applied whole or not at all.
    if (!p.ruins.isEmpty())
        throw ErroPrograma(QStringLiteral("O arquivo tem linhas que não podem ser usadas; nada foi gravado."));
    if (p.aGravar() == 0)
        return 0;
    QSqlDatabase db = Banco::principal();
    // One transaction for the whole file: each save below runs inside it.
    Banco::Transacao transacao(db);
    // The Jogos table is opened through JogoIdx so that findKey looks matches up by code.
    // Estatisticas::ligaRegras is attached before open.
    Dataset jogos;
    jogos.setTableName(QStringLiteral("Jogos.DB"));
    jogos.setIndexName(QStringLiteral("JogoIdx"));
    Estatisticas::ligaRegras(jogos);
    jogos.open();
    int gravados = 0;
    for (const Mudanca& m : p.mudancas) {
        if (m.tipo == Tipo::Igual)
            continue;
        // A match removed since planning aborts the import. Throwing here means confirma below is
        // never reached.
        if (!jogos.findKey({m.codJogo}))
            throw ErroPrograma(QStringLiteral("O jogo entre %1 e %2 não está mais no banco; nada foi gravado.").arg(m.nome1, m.nome2));
        jogos.edit();
        if (m.resultado) {
            jogos.setValue(QStringLiteral("Gols_Time1"), m.gols1);
            jogos.setValue(QStringLiteral("Gols_Time2"), m.gols2);
        } else {
            // As the matches screen sets a pick: the match becomes projected, or not played without one.
            jogos.setValue(QStringLiteral("Proj_Time1"), Regras::letra(m.palpite1));
            jogos.setValue(QStringLiteral("Proj_Time2"), Regras::letra(Regras::espelho(m.palpite1)));
            jogos.setValue(QStringLiteral("Situacao"),
                           Regras::letra(m.palpite1 == Regras::Palpite::Nenhum ? Regras::Situacao::NaoJogado
                                                                               : Regras::Situacao::Projetado));
        }
        // A failed post cancels the pending edit and rethrows with the line number and the clubs,
        // so the user can find the row.
        try {
            jogos.post();
        } catch (const ErroPrograma& e) {
            jogos.cancel();
            throw ErroPrograma(QStringLiteral("A importação não foi gravada (linha %1, %2 x %3):\n%4\nNada foi gravado.")
                                   .arg(m.linha).arg(m.nome1, m.nome2, e.mensagem()));
        }
        ++gravados;
    }
    // Confirmed only after every change has posted. The count returned equals aGravar for the
    // plan.
    transacao.confirma();
    return gravados;
}

QString resumo(const Plano& p)
{
    QString t;
    t += QStringLiteral("Arquivo: %1\n").arg(p.formato);
    // The three counts per kind are printed in index order: new, changed, same.
    t += QStringLiteral("Resultados: %1 novos, %2 alterados, %3 iguais\n")
             .arg(p.resultados[0]).arg(p.resultados[1]).arg(p.resultados[2]);
    t += QStringLiteral("Palpites: %1 novos, %2 alterados, %3 iguais\n").arg(p.palpites[0]).arg(p.palpites[1]).arg(p.palpites[2]);
    if (p.ruins.isEmpty()) {
        t += QStringLiteral("Todas as linhas podem ser usadas.\n");
    } else {
        t += QStringLiteral("Linhas que não podem ser usadas: %1\n").arg(p.ruins.size());
        // Rejected lines are listed in file order, each with its line number and reason.
        for (const LinhaRuim& r : p.ruins)
            t += QStringLiteral("  linha %1: %2\n").arg(r.linha).arg(r.motivo);
    }
    return t;
}

} // namespace Importacao
