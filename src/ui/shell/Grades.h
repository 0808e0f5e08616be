#pragma once
// Grid set-up shared by the screens' table views.
class ModeloDataset;
class QTableView;

// Gives each column of the view the width its model column asks for.
void aplicaLarguras(const ModeloDataset& modelo, QTableView* visao);

// The look of the standings grids (font, titles, colours, rows 10 % higher
// than the font needs): read-only, one row selected at a time, no scroll
// bars. Returns the row height.
int estilizaGrade(QTableView* grade);
