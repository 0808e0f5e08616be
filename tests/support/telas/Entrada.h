#pragma once
// Input as a user gives it, for the screen tests: clicks, keys and typing on
// widgets and grid cells, and the same through the window, the way the
// window system delivers it.
#include <QPoint>
#include <QString>
#include <Qt>

class QAbstractItemView;
class QLineEdit;
class QMenu;
class QWidget;
class QWindow;

namespace entrada {

// Shows a window and waits until it is the active one.
void mostra(QWidget* janela);

// The text a grid shows in a cell.
QString celula(const QAbstractItemView* grade, int linha, int coluna);
// The line editor open on the grid's current cell, if any.
QLineEdit* editor(const QAbstractItemView* grade);
// A click on a cell, scrolled into view first.
void clica(QAbstractItemView* grade, int linha, int coluna, Qt::MouseButton botao = Qt::LeftButton);
// Types into the cell editor open on the grid, replacing what it shows.
void digita(QAbstractItemView* grade, const QString& texto);
// A key to the open cell editor, or to the grid when none is open.
void tecla(QAbstractItemView* grade, Qt::Key k);
// Clicks a cell of a row, then asks for the grid's context menu over another
// cell of it, as a right click does, and waits for the menu to show (left open).
QMenu* menuDaLinha(QAbstractItemView* grade, QMenu* menu, int linha, int colunaClicada, int colunaDoMenu);
// A click near the left edge of a widget, half way down.
void clicaNaBorda(QWidget* w);

// Through the window: a click is a press, a short pause in which the event
// loop runs, and a release; the window hands it to the widget under the
// pointer, and keys to the focus widget. An x below 0 means the centre.
void cliqueReal(QWidget* janela, QWidget* w, QPoint pos = QPoint(-1, -1));
void cliqueRealNaCelula(QWidget* janela, QAbstractItemView* grade, int linha, int coluna);
void teclaReal(QWidget* janela, Qt::Key k, Qt::KeyboardModifiers mod = {});
void digitaReal(QWidget* janela, const QString& texto);
// The pointer moved over a widget of the window, as the window system reports it.
void passaSobre(QWidget* janela, QWidget* w, QPoint pos = QPoint(-1, -1));

} // namespace entrada
