#include "ui/shell/Grades.h"

#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "ui/shell/Estilo.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>

void aplicaLarguras(const ModeloDataset& modelo, QTableView* visao)
{
    // Narrow columns (a one-pixel hidden one) need the header's minimum lowered.
    visao->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < modelo.columnCount(); ++c)
        visao->setColumnWidth(c, modelo.coluna(c).largura);
}

int estilizaGrade(QTableView* grade)
{
    grade->setFont(Estilo::arial(12, false));
    const int altura = static_cast<int>(std::ceil(grade->fontMetrics().height() * 1.1));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setShowGrid(true);
    grade->setWordWrap(false);
    grade->setIconSize(QSize(15, 15));
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setMinimumSectionSize(altura);
    grade->verticalHeader()->setDefaultSectionSize(altura);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->horizontalHeader()->setStyleSheet(Estilo::titulosDeGrade());
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, Estilo::pagina);
    p.setColor(QPalette::Window, Estilo::pagina);
    p.setColor(QPalette::Text, Qt::black);
    grade->setPalette(p);
    return altura;
}
