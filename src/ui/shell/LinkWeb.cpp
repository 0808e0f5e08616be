#include "ui/shell/LinkWeb.h"
#include "ui/shell/Estilo.h"

#include <QMouseEvent>

LinkWeb::LinkWeb(QWidget* pai)
    : QLabel(pai)
{
    setFont(Estilo::arial(11, true));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 128));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void LinkWeb::enterEvent(QEnterEvent* e)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::enterEvent(e);
}

void LinkWeb::leaveEvent(QEvent* e)
{
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    QLabel::leaveEvent(e);
}

void LinkWeb::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clique)
        clique();
}
