#pragma once
// The program's start, from the install root to the menu on screen: the
// default tree installed where there is none, one running copy per root, the
// database checked (every table but the history) and its club figures
// repaired before the menu shows; the whole file is checked once the menu
// is on screen.
#include <QString>
#include <functional>
#include <memory>

class TfmMenu;

class Arranque {
public:
    // Installs the default tree into a root that does not exist yet; false,
    // with the reason, when it could not.
    using Instalador = std::function<bool(const QString& raiz, QString* erro)>;

    Arranque(QString raiz, Instalador instala);
    // Ends the run as executa() does, where it has not ended yet.
    ~Arranque();
    Arranque(const Arranque&) = delete;
    Arranque& operator=(const Arranque&) = delete;

    enum class Estado {
        MenuAberto, // the menu (fmMenu) is on screen, full screen
        OutraCopia, // another copy runs on the same root: this one ends
        BancoDanificado, // nothing can work on the file: the program ends
    };

    // Runs the start. Every problem has been reported when it returns. The
    // root stays locked for this copy until the run ends.
    Estado inicia();

    // The whole program: the start, the event loop while the menu is on
    // screen, and the end, which frees the menu with every window still
    // open, stops the whole-file check and closes every connection to the
    // database before the root's lock is released, so that the install
    // root is left holding only its own files. Returns the exit code.
    int executa();

private:
    struct Privado;
    std::unique_ptr<Privado> d;
};
