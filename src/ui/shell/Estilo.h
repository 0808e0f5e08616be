#pragma once
// The look shared by the screens: the colours of core/Cores.h and the fonts
// the grids, buttons and captions use.
#include "core/Cores.h"

#include <QFont>
#include <QSize>
#include <QString>

namespace Estilo {

using namespace Cores;

// The size every full-screen window is drawn for: the menu and the framed
// screens. The whole program is scaled so that it fills the screen.
inline constexpr QSize desenho(1028, 753);

// A font of the given family and pixel height.
inline QFont fonte(const QString& familia, int px, bool negrito = false)
{
    QFont f(familia);
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
}

// Arial: grids (11 and 12 pixels), blue buttons (11, bold), titles.
inline QFont arial(int px, bool negrito = false)
{
    return fonte(QStringLiteral("Arial"), px, negrito);
}

// Tahoma: the frame's caption and the skins list.
inline QFont tahoma(int px, bool negrito = false)
{
    return fonte(QStringLiteral("Tahoma"), px, negrito);
}

// The keyboard focus mark: the selected button's yellow, drawn around the
// control that has the focus (image buttons, sponsor slots, icon buttons).
inline const QColor foco = legendaSelecionada;
inline QString focoBotaoIcone()
{
    return QStringLiteral("QToolButton:focus { border: 2px solid %1; }").arg(foco.name());
}

// The current cell of a match grid while the grid has the keyboard focus: a
// frame in the buttons' blue, which shows on the scores' pale yellow (the
// focus yellow would not) and on the page colour.
inline const QColor celulaAtual = botao;
inline constexpr int espessuraCelulaAtual = 2;

// The current cell of the other data grids while they have the focus: dark
// navy, plain on the page colour, on white and on the selected row's colour.
inline const QColor celulaFocada = focoEscuro;

// The title row of the data grids: white bold Arial 12 on the button blue,
// over the page colour.
inline QString titulosDeGrade()
{
    return QStringLiteral("QHeaderView { background-color: %1; }"
                          " QHeaderView::section { background-color: %2; color: white; font-weight: bold;"
                          " font-family: Arial; font-size: 12px; border: 0px; border-right: 1px solid %1;"
                          " padding: 1px; }")
        .arg(pagina.name(), botao.name());
}

} // namespace Estilo
