#include "ui/shell/Escala.h"
#include "ui/shell/Estilo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>
#include <cmath>
// Qt offers no public call to set the whole application's scale once it is
// running; QT_SCALE_FACTOR would have to be known before the screen is.
#include <private/qhighdpiscaling_p.h>

namespace Escala {

double fator(const QSizeF& area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return 1.0;
    return qMin(area.width() / Estilo::desenho.width(), area.height() / Estilo::desenho.height());
}

double aplica()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return 1.0;
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return 1.0;
    const double f = fator(tela->availableGeometry().size());
    // Below half a percent the design fits as it is; scaling would only blur it.
    if (!std::isfinite(f) || std::abs(f - 1.0) < 0.005)
        return 1.0;
    QHighDpiScaling::setGlobalFactor(f);
    return f;
}

} // namespace Escala
