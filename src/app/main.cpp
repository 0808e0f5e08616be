// Golazzo 2001: start-up.
#include "PrimeiraInstalacao.h"
#include "core/install/Caminhos.h"
#include "ui/Arranque.h"
#include "ui/shell/Escala.h"
#include "ui/shell/Idioma.h"
#include "ui/shell/Aplicacao.h"
#include "ui/shell/Mensagens.h"

#include <QApplication>

int main(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    // The design fills the screen by one factor, before any window exists.
    Escala::aplica();
    // The application's title, also its display name. No display name is set
    // apart: the platform would append it to every window title, and each
    // window's title already begins with it ("Golazzo 2001 — Jogos").
    QApplication::setApplicationName(Erros::kTitulo);
    // Portuguese throughout, Qt's own dialogs and calendar included.
    Idioma::instala();

    Erros::usaCaixaDeMensagem();

    Arranque arranque(Caminhos::raizPadrao(), [](const QString& raiz, QString* erro) {
        return PrimeiraInstalacao::garante(raiz, erro);
    });
    return arranque.executa();
}
