#pragma once
// The program's recurring colours, shared by the screens and the printed
// reports. Hexadecimal RGB as the screens describe them.
#include <QColor>

namespace Cores {

inline const QColor pagina(0x9C, 0xAE, 0xC5);      // page colour of every screen, RGB(156,174,197)
inline const QColor botao(0x34, 0x69, 0xA5);       // face of the blue buttons and grid titles
inline const QColor legendaBotao(Qt::white);       // caption of a button
inline const QColor legendaSelecionada(Qt::yellow); // caption of the selected button
inline const QColor cinzaMoldura(222, 222, 222);   // the frame's sponsor column
inline const QColor focoEscuro(0x0A, 0x1F, 0x44);   // the focus mark on light backgrounds: a dark navy
inline const QColor zonaSemifinal(0x2E, 0x8B, 0x57);    // the chances' marks of places 1 to 4
inline const QColor zonaRebaixamento(0xB2, 0x22, 0x22); // and of places 25 to 28
// The chances' heat map, least to likeliest: a sequential scale from pale
// yellow to dark brown, each step plainly apart from the next and from both
// backgrounds it is drawn on (the page colour and white paper).
inline const QColor escalaChances[7] = {QColor(0xFF, 0xF7, 0xBC), QColor(0xFE, 0xE3, 0x91), QColor(0xFE, 0xC4, 0x4F),
                                        QColor(0xFE, 0x99, 0x29), QColor(0xEC, 0x70, 0x14), QColor(0xCC, 0x4C, 0x02),
                                        QColor(0x8C, 0x2D, 0x04)};

} // namespace Cores
