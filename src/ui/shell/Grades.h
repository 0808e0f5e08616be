#pragma once
// Grid set-up shared by the screens' table views.
class ModeloDataset;
class QAbstractItemView;
class QTableView;

// Gives each column of the view the width its model column asks for.
void aplicaLarguras(const ModeloDataset& modelo, QTableView* visao);

// The look of the standings grids (font, titles, colours, rows 10 % higher
// than the font needs): read-only, one row selected at a time, no scroll
// bars, and the keyboard behaviour of Grades::acessivel. Returns the row height.
int estilizaGrade(QTableView* grade);

namespace Grades {

// The keyboard behaviour every data grid shares: Tab and Shift+Tab leave the
// grid for the next or previous control (the arrows move inside it); while
// the grid has the focus its current cell shows a frame (Estilo::celulaFocada);
// a grid without the focus shows no highlighted row or cell. Safe to call again.
void acessivel(QAbstractItemView* grade);

} // namespace Grades
