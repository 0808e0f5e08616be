#pragma once
#include <QEvent>
#include <QtGlobal>

class QWidget;

// Decides whether a window's activation counts: the first one after it is
// shown, and every one where the focus comes back from another window of the
// program (a screen or page opened from it). A return from another
// application does not count, nor one from a message box or a pop-up.
class VigiaAtivacao {
public:
    VigiaAtivacao();
    // Sent by a window of the program that closes to the window it came from
    // (avisaRetorno): the return counts at once, and the window system's own
    // activation that follows (with the user's next click, where no window
    // manager gives the focus back) no longer counts.
    static QEvent::Type eventoRetorno();
    // Gives janela the focus back and sends it the return event.
    static void avisaRetorno(QWidget* janela);
    // Feed it every event of the window; true for a WindowActivate that counts.
    bool conta(const QEvent* e);
private:
    bool m_ativada = false;
    quint64 m_marca = 0;
};
