#include "ui/shell/LinkWeb.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The link as a screen reader sees it: a link named by its text (by its
// accessible name while it has none), pressed as a click.
class LinkAcessivel : public QAccessibleWidget {
public:
    explicit LinkAcessivel(LinkWeb* w)
        : QAccessibleWidget(w, QAccessible::Link)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString texto = static_cast<const QLabel*>(widget())->text().trimmed();
            if (!texto.isEmpty())
                return texto;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction()) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(), &tecla);
        }
    }
};

QAccessibleInterface* fabrica(const QString&, QObject* objeto)
{
    if (auto* link = dynamic_cast<LinkWeb*>(objeto))
        return new LinkAcessivel(link);
    return nullptr;
}

} // namespace

LinkWeb::LinkWeb(QWidget* pai)
    : QLabel(pai)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
    setFont(Estilo::arial(11, true));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(128, 0, 128));
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    MarcaFoco::marcaPropria(this);
}

void LinkWeb::sublinha()
{
    QFont f = font();
    f.setUnderline(m_sobre || hasFocus());
    setFont(f);
}

void LinkWeb::enterEvent(QEnterEvent* e)
{
    m_sobre = true;
    sublinha();
    QLabel::enterEvent(e);
}

void LinkWeb::leaveEvent(QEvent* e)
{
    m_sobre = false;
    sublinha();
    QLabel::leaveEvent(e);
}

void LinkWeb::focusInEvent(QFocusEvent* e)
{
    QLabel::focusInEvent(e);
    sublinha();
    update();
}

void LinkWeb::focusOutEvent(QFocusEvent* e)
{
    QLabel::focusOutEvent(e);
    sublinha();
    update();
}

void LinkWeb::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clique)
        clique();
}

void LinkWeb::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        e->accept();
        if (!e->isAutoRepeat() && clique)
            clique();
        return;
    }
    QLabel::keyPressEvent(e);
}

void LinkWeb::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    // The focus frame around the text, dark on the page colour. Its sides are
    // filled, not stroked: under the program's scale a 1-pixel pen on the
    // widget's first row and column may not reach the screen.
    QPainter p(this);
    const int largura = std::max(std::min(width(), fontMetrics().horizontalAdvance(text()) + 4), 5);
    const QColor& cor = Estilo::focoEscuro;
    p.fillRect(QRect(0, 0, largura, 1), cor);
    p.fillRect(QRect(0, height() - 1, largura, 1), cor);
    p.fillRect(QRect(0, 0, 1, height()), cor);
    p.fillRect(QRect(largura - 1, 0, 1, height()), cor);
}
