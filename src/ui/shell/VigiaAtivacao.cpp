#include "ui/shell/VigiaAtivacao.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace {

// Activations of the program's own windows, counted application-wide. A
// window compares the count at its deactivation with the count when it is
// activated again: if another window of the program was activated meanwhile,
// the focus came back from it; if not, it came back from another application.

quint64 g_ativacoes = 0;

bool contaComoJanela(QWindow* w)
{
    if (!w || w->type() == Qt::Popup || w->type() == Qt::ToolTip)
        return false;
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (QWidget* j : janelas)
        if (j->windowHandle() == w)
            return !qobject_cast<QMessageBox*>(j);
    return true;
}

void ligaContador()
{
    static bool ligado = false;
    if (ligado || !qApp)
        return;
    ligado = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) {
        if (contaComoJanela(w))
            ++g_ativacoes;
    });
}

} // namespace

VigiaAtivacao::VigiaAtivacao()
{
    ligaContador();
}

QEvent::Type VigiaAtivacao::eventoRetorno()
{
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}

void VigiaAtivacao::avisaRetorno(QWidget* janela)
{
    if (!janela || !janela->isVisible())
        return;
    janela->activateWindow();
    QEvent e(eventoRetorno());
    QCoreApplication::sendEvent(janela, &e);
}

bool VigiaAtivacao::conta(const QEvent* e)
{
    if (e->type() == eventoRetorno()) {
        m_ativada = true;
        m_marca = g_ativacoes;
        return true;
    }
    switch (e->type()) {
    case QEvent::WindowDeactivate:
        m_marca = g_ativacoes;
        return false;
    case QEvent::WindowActivate:
        if (!m_ativada) {
            m_ativada = true;
            return true;
        }
        return g_ativacoes > m_marca;
    default:
        return false;
    }
}
