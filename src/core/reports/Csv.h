#pragma once
// Report data for spreadsheets: CSV in UTF-8 with a byte-order mark, fields
// separated by ";" and decimals written with a comma, the form spreadsheets
// set up for Portuguese open without asking how to import it. Fields are
// quoted per RFC 4180 and lines end in CR LF.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One table: a header row and its rows, each cell a value as stored (numbers
// stay numbers, dates dates, an empty field null).
struct TabelaCsv {
    QStringList cabecalho;
    QVector<QVariantList> linhas;
};

// A number shown with a fixed text: the CSV writes the text as it is ("37,40"),
// a spreadsheet file stores the number with its number format ("0.00%": the
// value is then the fraction 0.374).
struct NumeroFormatado {
    double valor = 0;
    QString texto;
    QString formato;
    bool operator==(const NumeroFormatado&) const = default;
};
Q_DECLARE_METATYPE(NumeroFormatado)

// The tables of one file, written one after the other with an empty line
// between them. Most reports have one table.
using DadosCsv = QVector<TabelaCsv>;

namespace Csv {

inline constexpr QChar kSeparador = u';';

// A value as a cell: null empty, dates dd/mm/yyyy, decimals with a comma and
// without thousands separators. A text that a spreadsheet would take as a
// formula (starting with =, +, -, @, a tab or a carriage return) gets a
// leading apostrophe, so a name edited into the database cannot run there.
QString celula(const QVariant& valor);

// A cell as a field of the file: quoted when it holds the separator, a quote,
// a line break, or starts or ends with a space; quotes inside are doubled.
QString campo(const QString& celula);

// The whole file: the byte-order mark, then every table's header and rows.
QByteArray texto(const DadosCsv& dados);

// Why a file cannot be written at `arquivo` before trying (a folder of that
// name, a missing folder), for the messages of every save; empty when none.
QString destinoRuim(const QString& arquivo);

// Writes `bytes` as the file in one piece (a failure leaves an existing file
// as it was; where the folder allows no new file, the file is written in
// place). Empty when done, otherwise the reason. Every save of the program's
// files goes through it.
QString gravaArquivo(const QString& arquivo, const QByteArray& bytes);

// Writes the file in one piece (a failure leaves an existing file as it was).
// False with a message in Portuguese when it cannot.
bool salva(const DadosCsv& dados, const QString& arquivo, QString* erro = nullptr);

} // namespace Csv
