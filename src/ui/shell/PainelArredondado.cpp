#include "ui/shell/PainelArredondado.h"

#include <QPainter>

PainelArredondado::PainelArredondado(QWidget* pai, const char* nome, const QColor& cor)
    : QWidget(pai)
    , m_cor(cor)
{
    setObjectName(QLatin1String(nome));
    setAttribute(Qt::WA_NoMousePropagation);
    hide();
}

void PainelArredondado::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 40, 100), 1));
    p.setBrush(m_cor);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
