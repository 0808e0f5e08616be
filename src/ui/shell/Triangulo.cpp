#include "ui/shell/Triangulo.h"

#include <QPainter>
#include <QPainterPath>

Triangulo::Triangulo(QWidget* pai)
    : QAbstractButton(pai)
{
    setFixedSize(15, 10);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
}

void Triangulo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    t.moveTo(1, 1);
    t.lineTo(width() - 1, 1);
    t.lineTo(width() / 2.0, height() - 1);
    t.closeSubpath();
    p.fillPath(t, QColor(255, 220, 0));
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(t);
}

void Triangulo::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    if (entrou)
        entrou();
}
