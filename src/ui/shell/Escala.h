#pragma once
// The program's scale: the menu and the framed screens are drawn for one
// design size (Estilo::desenho). The whole program is scaled by one factor so
// that the design fills the screen's free area in the dimension that binds;
// the other dimension gets a margin in the page colour.
#include <QSizeF>

namespace Escala {

// The factor that makes the design fill an area of the given size (in the
// desktop's device-independent pixels): the smaller of the two ratios.
// 1 for an empty area.
double fator(const QSizeF& area);

// Applies the factor of the primary screen's free area on top of the
// desktop's own scale, so that the design's pixels become the program's
// device-independent pixels. Must run after the application object is made
// and before the first window. A scale the user set with QT_SCALE_FACTOR is
// left as it is. Returns the factor applied (1 when none).
double aplica();

} // namespace Escala
