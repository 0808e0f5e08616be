#pragma once
// Report data as a spreadsheet file (.xlsx): one sheet named after the
// report, every cell with its type (numbers as numbers, percentages with a
// percent format, dates as dates, texts as texts), the header row bold and
// frozen, each column as wide as its contents. Unlike a CSV it reads the
// same in a spreadsheet set up for any language.
#include "core/reports/Csv.h"

#include <QString>

namespace Planilha {

// A sheet name a spreadsheet accepts: at most 31 characters, none of
// []:*?/\ and not empty.
QString nomeDaFolha(const QString& titulo);

// The width of a column (in characters) for the widest of its cells.
double largura(const QVector<QString>& textos);

// Writes the tables one under the other, an empty row between them, each
// header in bold; the first row stays in view while scrolling. The file is
// written in one piece (a failure leaves an existing file as it was). False
// with a message in Portuguese when it cannot.
bool salva(const DadosCsv& dados, const QString& titulo, const QString& arquivo, QString* erro = nullptr);

} // namespace Planilha
