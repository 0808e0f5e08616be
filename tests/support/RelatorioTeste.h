#pragma once
// Reading back what the report engine laid out or wrote: one band's
// operations on a page, and the pages of a PDF file.
#include "core/reports/Relatorio.h"

#include <QList>
#include <QString>

// The operations of one band on a page, in drawing order.
QList<OperacaoRelatorio> daBanda(const PaginasRelatorio& p, int pagina, const QString& banda);

// The pages of a PDF file (-1 when it cannot be read).
int paginasDoPdf(const QString& arquivo);
