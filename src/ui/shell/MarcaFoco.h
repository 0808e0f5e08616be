#pragma once
// The keyboard focus mark of the standard controls (check boxes, radio
// buttons, spin and combo boxes, line edits, push and tool buttons): a ring
// two pixels wide just outside the control, in the style module's focus
// colour that stands out most from the background the control sits on. The
// program's own controls that draw their mark themselves are left alone.
#include <QColor>

class QWidget;

namespace MarcaFoco {

// Follows the focus across the program from now on. Safe to call again.
void instala();

// Marks a control that draws its own focus mark: the ring leaves it alone.
void marcaPropria(QWidget* controle);

// The colour a control's background shows behind it: its own, or that of the
// first parent that paints one.
QColor fundo(const QWidget* w);

// The focus colour for a background: the dark one on light backgrounds,
// the yellow one on dark backgrounds.
QColor corSobre(const QColor& fundo);

} // namespace MarcaFoco
