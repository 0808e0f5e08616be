#include "ui/shell/Triangulo.h"

#include "ui/shell/Estilo.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Relative luminance, and the contrast ratio of two colours (1 to 21).
double luminancia(const QColor& c)
{
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour the triangle stands on: the first parent that paints its ground.
QColor fundoDe(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return Estilo::pagina;
}

} // namespace

Triangulo::Triangulo(QWidget* pai)
    : QAbstractButton(pai)
{
    setFixedSize(15 + 2 * kMargem, 10 + 2 * kMargem);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_NoMousePropagation);
}

QColor Triangulo::corDoFoco(const QColor& fundo)
{
    return contraste(Estilo::foco, fundo) >= 3.0 ? Estilo::foco : Estilo::focoEscuro;
}

void Triangulo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(kMargem, kMargem, -kMargem, -kMargem);
    QPainterPath t;
    t.moveTo(r.left() + 1, r.top() + 1);
    t.lineTo(r.right() - 1, r.top() + 1);
    t.lineTo(r.center().x(), r.bottom() - 1);
    t.closeSubpath();
    p.fillPath(t, QColor(255, 220, 0));
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(t);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(corDoFoco(fundoDe(this)));
        QRegion anel(rect());
        anel -= QRegion(rect().adjusted(2, 2, -2, -2));
        for (const QRect& faixa : anel)
            p.drawRect(faixa);
    }
}

void Triangulo::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    if (entrou)
        entrou();
}

void Triangulo::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}
