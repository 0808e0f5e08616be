#include "ui/shell/RotuloSombra.h"
#include "ui/shell/Estilo.h"

#include <QPainter>

RotuloSombra::RotuloSombra(const QString& texto, QWidget* pai, int px)
    : QLabel(texto, pai)
{
    setFont(Estilo::arial(px, true));
}

void RotuloSombra::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const QRect r = rect().adjusted(0, 0, -2, -2);
    p.setPen(Qt::black);
    p.drawText(r.translated(2, 2), int(alignment()), text());
    p.setPen(Qt::white);
    p.drawText(r, int(alignment()), text());
}
