#include "ui/shell/AtivacaoMoldura.h"

#include "core/errors/Erros.h"
#include "ui/shell/Moldura.h"

#include <QApplication>
#include <QTimer>

AtivacaoMoldura::AtivacaoMoldura(ColunaMoldura* coluna, bool comBordaA)
    : m_coluna(coluna)
    , m_comBordaA(comBordaA)
{
}

void AtivacaoMoldura::reportaDepois(std::exception_ptr erro)
{
    QTimer::singleShot(0, qApp, [erro] { Erros::protege([erro] { std::rethrow_exception(erro); }); });
}

bool AtivacaoMoldura::ativa()
{
    try {
        m_coluna->ativa(m_comBordaA);
    } catch (...) {
        // The activation stops here.
        reportaDepois(std::current_exception());
        return false;
    }
    return true;
}

void AtivacaoMoldura::depoisDoEvento(bool contou, const std::function<void()>& passos)
{
    if (!contou || !ativa() || !passos)
        return;
    // An error the window's own steps leave uncaught stops them the same way;
    // it must not leave the event handler.
    try {
        passos();
    } catch (...) {
        reportaDepois(std::current_exception());
    }
}
