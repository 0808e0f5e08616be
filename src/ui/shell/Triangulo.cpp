#include "ui/shell/Triangulo.h"

#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

Triangulo::Triangulo(QWidget* pai)
    : QAbstractButton(pai)
{
    setFixedSize(15 + 2 * kMargem, 10 + 2 * kMargem);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    MarcaFoco::marcaPropria(this);
    setAttribute(Qt::WA_NoMousePropagation);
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
        // Two rings, dark outside and the focus yellow inside: whatever the
        // ground (the page, a club's banner), one of them stands out from it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        const QColor cores[2] = {Estilo::focoEscuro, Estilo::foco};
        for (int i = 0; i < 2; ++i) {
            const QRect fora = rect().adjusted(i, i, -i, -i);
            QRegion anel(fora);
            anel -= QRegion(fora.adjusted(1, 1, -1, -1));
            p.setBrush(cores[i]);
            for (const QRect& faixa : anel)
                p.drawRect(faixa);
        }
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
