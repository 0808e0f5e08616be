#pragma once
#include "ui/shell/VigiaAtivacao.h"

#include <exception>
#include <functional>

class ColunaMoldura;

// The activation of a window that carries the column: it counts the window's
// activations, runs the column's activation and then the window's own steps,
// and reports an error once the activation event is over. The window feeds
// it its events from event(): conta() before handling the event, then
// depoisDoEvento() with the result.
class AtivacaoMoldura {
public:
    AtivacaoMoldura(ColunaMoldura* coluna, bool comBordaA);

    bool conta(const QEvent* e) { return m_vigia.conta(e); }
    // When the event counted: the column's activation, then the window's own
    // steps if it went through every step. Errors of either are reported after the event.
    void depoisDoEvento(bool contou, const std::function<void()>& passos);
    // The column's activation alone; false when it stopped on a picture (reported after the event).
    bool ativa();

    // The central handler reports an error after the current event, so that its
    // message box does not open in the middle of the change of the active window.
    static void reportaDepois(std::exception_ptr erro);

private:
    ColunaMoldura* m_coluna;
    bool m_comBordaA;
    VigiaAtivacao m_vigia;
};
