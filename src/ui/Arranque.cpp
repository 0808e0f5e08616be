#include "ui/Arranque.h"

#include "core/data/Banco.h"
#include "core/errors/Erros.h"
#include "core/install/Caminhos.h"
#include "core/install/Inicio.h"
#include "ui/Telas.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/Dicas.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Menu.h"

#ifdef GOLAZZO_BARRAMENTO
#include <QDBusConnection>
#endif
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <future>

namespace {

// The first text drawn loads the system's font catalogue, which takes a good
// part of the start. The catalogue is shared by every thread, so it is loaded
// on a thread of its own while the tree and the database are checked and the
// menu is built. Fonts themselves are cached per thread: loading one here
// would only cost time.
std::future<void> preparaFontes()
{
    return std::async(std::launch::async, [] { QFontDatabase::families(); });
}

// On desktops whose accessibility goes through the session bus, the first
// accessibility event (a name or caption given in the menu's construction)
// waits for the connection to that bus; where no bus address is known, a
// helper program has to find one first. The connection is shared by the whole process, so it is made here,
// on a thread of its own, while the start does its other work.
std::future<void> preparaBarramento()
{
#ifdef GOLAZZO_BARRAMENTO
    const QString plataforma = QGuiApplication::platformName();
    if (plataforma == QLatin1String("xcb") || plataforma.startsWith(QLatin1String("wayland")))
        return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
#endif
    return {};
}

// Runs a step shortly after the window's first paint, once.
class DepoisDaPintura : public QObject {
public:
    DepoisDaPintura(QWidget* janela, std::function<void()> passo)
        : QObject(janela)
        , m_passo(std::move(passo))
    {
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && obj == parent()) {
            obj->removeEventFilter(this);
            QTimer::singleShot(50, parent(), m_passo);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_passo;
};

} // namespace

struct Arranque::Privado {
    QString raiz;
    Instalador instala;
    std::unique_ptr<Instancia> instancia;
    QPointer<TfmMenu> menu;
    // SQLite's check of the whole file, run once the menu is on screen: the
    // message for the user, and whether the file is damaged.
    std::unique_ptr<Banco::ConferenciaCompleta> conferente;
    std::future<std::pair<QString, bool>> conferencia;

    void confereTudo(QWidget* menu);
    void encerra();
};

// Before the menu the opening checks every table but the history, whose
// size grows with the seasons; the whole file is checked here, off the
// interface's thread. The history is only read, never written, and a
// damaged file ends the program with the same message as before the menu;
// a disk that failed the check's reads is reported and the program goes on.
void Arranque::Privado::confereTudo(QWidget* menu)
{
    conferente = std::make_unique<Banco::ConferenciaCompleta>(Caminhos::atual().banco());
    conferencia = std::async(std::launch::async, [c = conferente.get()] {
        bool danificado = false;
        QString mensagem = c->executa(&danificado);
        return std::make_pair(mensagem, danificado);
    });
    auto* espera = new QTimer(menu);
    espera->setInterval(100);
    QObject::connect(espera, &QTimer::timeout, menu, [this, espera] {
        if (conferencia.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        espera->stop();
        espera->deleteLater();
        const auto [mensagem, danificado] = conferencia.get();
        if (mensagem.isEmpty())
            return;
        if (!danificado) {
            Erros::reporta(mensagem);
            return;
        }
        Erros::reporta(mensagem + QStringLiteral("\n\nO programa será fechado agora."));
        QCoreApplication::exit(1);
    });
    espera->start();
}

Arranque::Arranque(QString raiz, Instalador instala)
    : d(std::make_unique<Privado>())
{
    d->raiz = std::move(raiz);
    d->instala = std::move(instala);
}

// The end of the run, in this order: the menu, with the screens still open
// and the windows made with it, frees its datasets; the whole-file check is
// stopped; the program's connection, closed last, lets SQLite fold the
// write-ahead log into the file and remove the log's files; only then is the
// root free for another copy. Running it again does nothing.
void Arranque::Privado::encerra()
{
    delete menu.data(); // clears fmMenu
    if (conferente)
        conferente->interrompe();
    if (conferencia.valid())
        conferencia.wait();
    Banco::fechaPrincipal();
    instancia.reset();
}

Arranque::~Arranque()
{
    d->encerra();
}

int Arranque::executa()
{
    int rc = 0;
    switch (inicia()) {
    case Estado::MenuAberto:
        rc = QCoreApplication::exec();
        break;
    case Estado::OutraCopia:
        rc = 0;
        break;
    case Estado::BancoDanificado:
        rc = 1;
        break;
    }
    d->encerra();
    return rc;
}

Arranque::Estado Arranque::inicia()
{
    std::future<void> barramento = preparaBarramento();
    std::future<void> fontes = preparaFontes();

    QString erro;
    if (d->instala && !d->instala(d->raiz, &erro))
        Erros::reporta(erro);
    // One running copy per install root; a second start ends without touching the data.
    d->instancia = std::make_unique<Instancia>(d->raiz);
    if (d->instancia->estado() == Instancia::Estado::OutraAberta) {
        Erros::reporta(Instancia::mensagemOutraAberta());
        return Estado::OutraCopia;
    }
    Caminhos::defineAtual(d->raiz);
    Banco::definePrincipal(Caminhos::atual().banco());

    // Before the menu shows: the database checked, migrated and the club
    // figures repaired, on a thread of its own while the menu is built.
    Inicio::PreparoDoBanco banco(d->raiz);
    // The menu's picture is read and scaled to the screen on a thread while the menu is built.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        TfmMenu::adiantaFigura(tela->geometry().size(), tela->devicePixelRatio());
    else
        preCarregaImagem(Caminhos::atual().menu());
    Dicas::instala();
    Acessibilidade::instala();
    auto* menu = new TfmMenu;
    fmMenu = menu;
    d->menu = menu;
    Telas::liga(menu);

    const QStringList mensagens = banco.mensagens();
    if (!banco.utilizavel()) {
        // Nothing works on a damaged file: one message, and the program ends.
        Erros::reporta(mensagens.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nO programa será fechado agora."));
        fmMenu = nullptr;
        delete menu;
        return Estado::BancoDanificado;
    }
    for (const QString& m : mensagens)
        Erros::reporta(m);

    // Full screen also where no window manager honours the request.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        menu->setGeometry(tela->geometry());
    menu->showFullScreen();
    // The windows that live hidden until the end are made once the menu is
    // on screen: nothing the user sees waits for them.
    Privado* p = d.get();
    menu->installEventFilter(new DepoisDaPintura(menu, [menu, p] {
        Telas::criaPermanentes(menu);
        p->confereTudo(menu);
    }));
    fontes.wait();
    return Estado::MenuAberto;
}
