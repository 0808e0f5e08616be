/*
 * Draws one focus ring around whichever standard control has the keyboard focus. A `Seguidor`
 * listens to the application's focus changes and asks `controleMarcado` which control, if any,
 * should carry the mark. It then places a single `Anel`, a focus frame filled in one colour,
 * around that control. The colour comes from `fundo` and `corSobre`: whichever focus colour
 * contrasts more with the background behind the control.
 */
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Estilo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <cmath>

namespace MarcaFoco {

namespace {

const char* const kPropria = "gz_marcaFocoPropria";

double luminancia(const QColor& c)
{
    // Each channel is linearised from sRGB before weighting, so green counts most and blue least.
    const auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double contraste(const QColor& a, const QColor& b)
{
    const double la = luminancia(a);
    const double lb = luminancia(b);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    // The 0.05 also keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring: the frame Qt keeps around the focused control, painted in one colour.
class Anel : public QFocusFrame {
public:
    explicit Anel(QWidget* pai)
        : QFocusFrame(pai)
    {
        setObjectName(QStringLiteral("gz_marcaFoco"));
    }
    QColor cor = Estilo::focoEscuro;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Only the band between the frame's edge and these style margins is filled, so the control
        // inside is never covered.
        const int h = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        const int v = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
        QRegion anel(rect());
        anel -= QRegion(rect().adjusted(h, v, -h, -v));
        QPainter p(this);
        for (const QRect& r : anel)
            p.fillRect(r, cor);
    }
};

// The control that shows the focus for the widget that has it: a spin or
// combo box for its own line edit. None for grids, their editors and the
// controls with a mark of their own.
QWidget* controleMarcado(QWidget* w)
{
    if (!w || w->isWindow())
        return nullptr;
    // A line edit inside a spin or combo box is marked through its box, so the ring surrounds the
    // whole box.
    if (auto* pai = w->parentWidget(); pai && qobject_cast<QLineEdit*>(w)
                                       && (qobject_cast<QAbstractSpinBox*>(pai) || qobject_cast<QComboBox*>(pai)))
        w = pai;
    if (w->isWindow() || w->property(kPropria).toBool())
        return nullptr;
    // Cell editors inside any item view get no ring.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return nullptr;
    const bool tipo = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                      || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w);
    return tipo ? w : nullptr;
}

class Seguidor : public QObject {
public:
    explicit Seguidor(QObject* pai)
        : QObject(pai)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { segue(agora); });
    }

private:
    void segue(QWidget* agora)
    {
        QWidget* alvo = controleMarcado(agora);
        if (!alvo) {
            // The ring is detached rather than deleted and is reused for the next marked control.
            if (m_anel)
                m_anel->setWidget(nullptr);
            return;
        }
        if (!m_anel)
            m_anel = new Anel(alvo->parentWidget());
        // The ring sits just outside the control, so the colour is chosen against the parent's
        // background, not the control's own.
        m_anel->cor = corSobre(fundo(alvo->parentWidget()));
        m_anel->setWidget(alvo);
        m_anel->update();
    }

    QPointer<Anel> m_anel;
};

} // namespace

void instala()
{
    // Only one follower lives at a time; calls made before the application object exists do
    // nothing.
    static QPointer<Seguidor> seguidor;
    if (!seguidor && qApp)
        seguidor = new Seguidor(qApp);
}

void marcaPropria(QWidget* controle)
{
    controle->setProperty(kPropria, true);
}

QColor fundo(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return Estilo::pagina;
}

QColor corSobre(const QColor& fundo)
{
    // On a tie the dark colour wins.
    return contraste(Estilo::focoEscuro, fundo) >= contraste(Estilo::foco, fundo) ? Estilo::focoEscuro : Estilo::foco;
}

} // namespace MarcaFoco
