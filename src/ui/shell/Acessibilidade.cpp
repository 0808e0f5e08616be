#include "ui/shell/Acessibilidade.h"
#include "ui/shell/MarcaFoco.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QLabel>
#include <QPointer>

namespace Acessibilidade {

namespace {

const char* const kNomeDaDica = "gz_nomeDaDica";

// A sponsor slot: a picture that acts as a button while its slot is on.
class SlotAcessivel : public QAccessibleWidget {
public:
    explicit SlotAcessivel(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("destroyed()"));
    }
    QStringList actionNames() const override
    {
        return widget()->focusPolicy() != Qt::NoFocus ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction() && widget()->focusPolicy() != Qt::NoFocus) {
            // The slot's own keys open its page, as a click does.
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &tecla);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool ligado = widget()->focusPolicy() != Qt::NoFocus;
        s.disabled = !ligado;
        s.focusable = ligado;
        return s;
    }
};

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    // Sponsor slots are labels marked by the frame (Acessibilidade::kSlot).
    if (classe == QLatin1String("QLabel") && objeto && objeto->property(kSlot).isValid())
        return new SlotAcessivel(static_cast<QWidget*>(objeto));
    return nullptr;
}

// Escape for one window, seen before the focused control (an item editor would take it).
class FiltroEsc : public QObject {
public:
    FiltroEsc(QWidget* janela, QAbstractButton* fechar)
        : QObject(janela)
        , m_janela(janela)
        , m_fechar(fechar)
    {
        qApp->installEventFilter(this);
    }
    ~FiltroEsc() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !alvo->isWidgetType())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier)
            return false;
        auto* w = static_cast<QWidget*>(alvo);
        if (!m_janela || !m_fechar || w->window() != m_janela || QApplication::activePopupWidget()
            || !m_janela->isActiveWindow() || !m_fechar->isEnabled())
            return false;
        m_fechar->click();
        return true;
    }

private:
    QPointer<QWidget> m_janela;
    QPointer<QAbstractButton> m_fechar;
};

// Enter on a focused button presses it, as Space does, whatever the button's
// class and window: the key goes no further, so a dialog's default button is
// not pressed as well. Check boxes and radio buttons keep Enter for their
// dialog (Space toggles them).
class FiltroEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* b = qobject_cast<QAbstractButton*>(alvo);
        if (!b || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
            return false;
        if (!b->hasFocus() || !b->isEnabled() || !b->isVisible())
            return false;
        k->accept();
        // A held key presses once.
        if (!k->isAutoRepeat())
            b->click();
        return true;
    }
};

// Whether the user's last press was a key or a mouse button (a context menu
// asked for by the keyboard opens with its first item highlighted).
bool g_peloTeclado = false;

class FiltroEntrada : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            g_peloTeclado = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            g_peloTeclado = false;
            break;
        case QEvent::ContextMenu:
            g_peloTeclado = static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void instala()
{
    MarcaFoco::instala();
    static QPointer<FiltroEnter> enter;
    if (!enter && qApp) {
        enter = new FiltroEnter(qApp);
        qApp->installEventFilter(enter);
    }
    static QPointer<FiltroEntrada> entrada;
    if (!entrada && qApp) {
        entrada = new FiltroEntrada(qApp);
        qApp->installEventFilter(entrada);
    }
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    QAccessible::installFactory(fabrica);
}

void completaNomes(QWidget* janela)
{
    if (!janela)
        return;
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        if (w->focusPolicy() == Qt::NoFocus && !w->property(kNomeDaDica).toBool())
            continue;
        const bool daDica = w->property(kNomeDaDica).toBool();
        if (!daDica && !w->accessibleName().isEmpty())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty())
            continue;
        const QString dica = w->toolTip();
        if (dica.isEmpty())
            continue;
        w->setAccessibleName(dica);
        w->setProperty(kNomeDaDica, true);
    }
}

void escFecha(QWidget* janela, QAbstractButton* fechar)
{
    new FiltroEsc(janela, fechar);
}

void abreMenu(QMenu* menu, const QPoint& global)
{
    if (!menu)
        return;
    menu->popup(global);
    if (!g_peloTeclado)
        return;
    // Asked for by a key: the first item is highlighted (a screen reader says
    // it), so Enter picks it and the arrows go on from there.
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible() && a->isEnabled()) {
            menu->setActiveAction(a);
            break;
        }
}

namespace {
int g_silencios = 0;
QAccessible::UpdateHandler g_anterior = nullptr;
void ignora(QAccessibleEvent*) {}
} // namespace

void Silencio::comeca()
{
    if (m_ativo)
        return;
    m_ativo = true;
    // Qt hands each event to the installed handler instead of the platform's
    // bridge; the one that was there (none, usually) comes back at the end.
    if (g_silencios++ == 0)
        g_anterior = QAccessible::installUpdateHandler(ignora);
}

void Silencio::termina()
{
    if (!m_ativo)
        return;
    m_ativo = false;
    if (--g_silencios == 0)
        QAccessible::installUpdateHandler(g_anterior);
}

} // namespace Acessibilidade
