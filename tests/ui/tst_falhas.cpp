// Every save meets a failing disk at each of its steps. The file layer makes
// the first of its calls fail, then, on the file put back, the second, and so
// on until the save goes through untouched: with an I/O error at that one
// call, with a full disk from that write on, and with the disk gone from
// that call on. Each save is made as the user makes it, on the screens: a
// result typed in the matches screen (the match and both clubs' figures), a
// pick from its menu, a date confirmed on the date change screen, an answer
// in the quiz (the match and both teams' figures) and the last answer of a
// match (with the round's other results). After each fault the file holds
// the save whole or nothing of it and passes SQLite's check; the user got
// one message when nothing was stored and none saying so when it was; the
// screen shows what is stored; and the save made again, then another one,
// go through with the disk sound.
//
// Then the program's reading meets the same faults: the start's checks, the
// whole file's check after the menu, the chances reading the season and a
// report reading its rows. At most one message, never calling the file
// damaged, nothing written, and the same action done again with the disk
// sound. The number of fault points is printed.
#include "ArvoreTeste.h"
#include "VfsFalhas.h"
#include "telas/Cena.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/quiz/CampeonatoQuiz.h"
#include "ui/screens/GradeJogos.h"
#include "ui/Arranque.h"
#include "ui/reports/pPreview.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/pAltera.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/quiz/pQuizGame.h"
#include "ui/shell/Aplicacao.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <random>

using G = GradeJogos;
using VfsFalhas::Erro;

namespace {

struct Modo {
    const char* nome;
    unsigned tipos;
    Erro erro;
    bool persistente;
};

const Modo kModos[] = {
    {"erro de E/S", VfsFalhas::Todos, Erro::ES, false},
    {"disco cheio", VfsFalhas::Escrita, Erro::DiscoCheio, true},
    {"disco fora do ar", VfsFalhas::Todos, Erro::ES, true},
};

// A fresh tree whose database is put back as it was before each try.
struct Cena : CenaArvore {
    std::unique_ptr<TfmMenu> menu;
    MensagensCapturadas& msgs = erros;
    QByteArray modelo;
    bool dispensa = false;

    // comMenu: the menu the screens read their skin from; without it the test
    // starts the program itself, whose start checks the file.
    explicit Cena(bool comMenu = true)
        : CenaArvore(true)
        , dispensa(comMenu)
    {
        if (comMenu) {
            menu = std::make_unique<TfmMenu>();
            fmMenu = menu.get();
        }
        // Opened once by the program, so that the copy is the file as the program keeps it.
        Banco::principal();
        Banco::fechaPrincipal();
        modelo = VfsFalhas::bytes(banco());
    }
    ~Cena()
    {
        if (menu)
            fmMenu = nullptr;
    }

    QString banco() const { return arvore.caminhos().banco(); }
    // The file as it was, with no log beside it; the program's connection opens again on its next use.
    void restaura()
    {
        Banco::fechaPrincipal();
        VfsFalhas::devolve(banco(), modelo);
        // A sound copy: the screens' next opening need not check it. A start
        // checks it, as a new process would (the last start's leave to skip
        // the check is withdrawn).
        Banco::dispensaConferencia(dispensa ? banco() : QString());
    }
    // Every table; at each fault point, every table but the history, which no
    // save writes (SQLite's check still reads it whole at each point) and
    // which is compared whole at the end of each loop.
    QString conteudo() const { return VfsFalhas::conteudo(banco()); }
    QString conteudoSemHistorico() const { return VfsFalhas::conteudo(banco(), {QStringLiteral("Confrontos")}); }
    QString valor(const QString& sql) const { return VfsFalhas::consulta(banco(), sql); }
};

// One kind of save, as the user makes it.
struct Gravacao {
    std::function<void()> prepara; // the screen as it is before the save, the file just put back
    std::function<void()> grava;   // the user's action that saves (again, after a failure)
    std::function<void()> seguinte; // another save after it
    // The screen against what is stored, once the fault is over; feita: the save was stored.
    std::function<void(bool feita)> confere;
};

void processa()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Goes through every fault point of the save in one mode; pontos: how many there were.
void percorre(Cena& c, const Gravacao& g, const Modo& m, int& pontos)
{
    // Without a fault: the file before, after the save, after the next one.
    c.restaura();
    g.prepara();
    const QString antes = c.conteudoSemHistorico();
    g.grava();
    processa();
    const QString depois = c.conteudoSemHistorico();
    g.seguinte();
    processa();
    const QString fim = c.conteudoSemHistorico();
    const QString fimInteiro = c.conteudo();
    QVERIFY2(c.msgs.lista.isEmpty(), qPrintable(c.msgs.lista.join('\n')));
    QVERIFY(!antes.isEmpty());
    QVERIFY(antes != depois);
    QVERIFY(depois != fim);

    for (int n = 1;; ++n) {
        c.restaura();
        g.prepara();
        c.msgs.lista.clear();
        VfsFalhas::Plano plano;
        plano.tipos = m.tipos;
        plano.n = n;
        plano.erro = m.erro;
        plano.persistente = m.persistente;
        VfsFalhas::arma(plano);
        g.grava();
        const bool atingiu = VfsFalhas::desarma();
        processa();
        const QString agora = c.conteudoSemHistorico();
        const QString onde = QStringLiteral("%1 na chamada %2 (%3)").arg(QLatin1String(m.nome)).arg(n).arg(VfsFalhas::falhaOcorrida());
        if (!atingiu) {
            // The save made fewer calls: it went through untouched.
            QVERIFY2(agora == depois, qPrintable(onde));
            QVERIFY2(c.msgs.lista.isEmpty(), qPrintable(onde + QLatin1Char('\n') + c.msgs.lista.join('\n')));
            g.seguinte();
            processa();
            QCOMPARE(c.conteudo(), fimInteiro);
            pontos = n - 1;
            return;
        }
        QVERIFY2(agora == antes || agora == depois,
                 qPrintable(QStringLiteral("%1: o arquivo não está nem antes nem depois da gravação\nantes:\n%2\nagora:\n%3")
                                .arg(onde, antes, agora)));
        QCOMPARE(VfsFalhas::integridade(c.banco()), QStringLiteral("ok"));
        const bool feita = agora == depois;
        // Stored: nothing may say otherwise (a display that could not be read
        // again may be reported, saying the save was made). Not stored: one message saying so.
        auto negaGravacao = [](const QString& m) {
            return m.contains(QStringLiteral("Nada foi gravado")) || m.contains(QStringLiteral("não foi gravado"));
        };
        const QString todas = c.msgs.lista.join(QStringLiteral("\n--\n"));
        if (feita) {
            QVERIFY2(c.msgs.lista.size() <= 1 && !negaGravacao(todas)
                         && (c.msgs.lista.isEmpty() || todas.contains(QStringLiteral("foi gravad"))),
                     qPrintable(onde + QStringLiteral(": gravado, mas avisado:\n") + todas));
        } else {
            QVERIFY2(c.msgs.lista.size() == 1 && negaGravacao(todas),
                     qPrintable(onde + QStringLiteral(": não gravado, %1 mensagens:\n").arg(c.msgs.lista.size()) + todas));
        }
        g.confere(feita);
        if (QTest::currentTestFailed()) {
            qWarning("%s", qPrintable(onde));
            return;
        }
        // The disk sound again: the save made again if it was not stored, then another one.
        c.msgs.lista.clear();
        if (!feita)
            g.grava();
        g.seguinte();
        processa();
        QVERIFY2(c.msgs.lista.isEmpty(), qPrintable(onde + QStringLiteral(", depois:\n") + c.msgs.lista.join('\n')));
        QVERIFY2(c.conteudoSemHistorico() == fim, qPrintable(onde + QStringLiteral(": as gravações seguintes não ficaram como sem a falha")));
    }
}

// Every mode for one kind of save, with the counts printed.
void percorreTodos(Cena& c, const Gravacao& g, const char* nome)
{
    QStringList contagens;
    for (const Modo& m : kModos) {
        int pontos = -1;
        percorre(c, g, m, pontos);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(pontos > 0);
        contagens << QStringLiteral("%1: %2").arg(QLatin1String(m.nome)).arg(pontos);
    }
    qInfo("%s, pontos de falha: %s", nome, qPrintable(contagens.join(QStringLiteral("; "))));
}

// An action that only reads the file.
struct Leitura {
    std::function<void()> prepara; // the file just put back
    // The action; arma() starts the fault at the moment it is due.
    std::function<void(const std::function<void()>& arma)> faz;
    std::function<bool()> feita; // whether the action did its work
    std::function<void()> encerra; // after each try and the one after it
    int salto = 9; // past the first points, one in salto is tried
    bool repete = true; // the action made again after each fault (else only after the last point)
};

// Goes through the fault points of a reading action: at most one message,
// none when it did its work, none calling the file damaged, nothing written;
// then the same action again, the disk sound, does its work without a
// message. Every point of the first kTodosAte, then one in Leitura::salto
// (a read of the history's pages is much like the next one). pontos: how
// many there are; percorridos: how many were tried.
constexpr int kTodosAte = 16;

void percorreLeitura(Cena& c, const Leitura& l, const Modo& m, VfsFalhas::Threads threads, int& pontos, int& percorridos)
{
    c.restaura();
    const QString antes = c.conteudoSemHistorico();
    const QString antesInteiro = c.conteudo();
    percorridos = 0;
    for (int n = 1;; n += n < kTodosAte ? 1 : l.salto) {
        c.restaura();
        l.prepara();
        c.msgs.lista.clear();
        VfsFalhas::Plano plano;
        plano.tipos = m.tipos;
        plano.n = n;
        plano.erro = m.erro;
        plano.persistente = m.persistente;
        plano.threads = threads;
        l.faz([plano] { VfsFalhas::arma(plano); });
        const int chamadas = VfsFalhas::chamadasArmadas();
        const bool atingiu = VfsFalhas::desarma();
        processa();
        const bool feita = l.feita();
        const QString onde = QStringLiteral("%1 na chamada %2 (%3)").arg(QLatin1String(m.nome)).arg(n).arg(VfsFalhas::falhaOcorrida());
        const QString todas = c.msgs.lista.join(QStringLiteral("\n--\n"));
        if (!atingiu) {
            QVERIFY2(feita && c.msgs.lista.isEmpty(), qPrintable(onde + QLatin1Char('\n') + todas));
            l.encerra();
            QCOMPARE(c.conteudo(), antesInteiro);
            pontos = chamadas;
            return;
        }
        ++percorridos;
        QVERIFY2(c.msgs.lista.size() == (feita ? 0 : 1), qPrintable(onde + QStringLiteral(": %1 mensagens\n").arg(c.msgs.lista.size()) + todas));
        QVERIFY2(!todas.contains(QStringLiteral("danificado")), qPrintable(onde + QLatin1Char('\n') + todas));
        QVERIFY2(c.conteudoSemHistorico() == antes, qPrintable(onde + QStringLiteral(": o arquivo mudou")));
        if (!l.repete) {
            l.encerra();
            continue;
        }
        c.msgs.lista.clear();
        l.faz([] {});
        processa();
        QVERIFY2(l.feita() && c.msgs.lista.isEmpty(),
                 qPrintable(onde + QStringLiteral(", de novo com o disco bom:\n") + c.msgs.lista.join('\n')));
        l.encerra();
        if (QTest::currentTestFailed())
            return;
    }
}

void percorreLeituras(Cena& c, const Leitura& l, VfsFalhas::Threads threads, const char* nome)
{
    QStringList contagens;
    for (const Modo& m : kModos) {
        if (m.erro == Erro::DiscoCheio)
            continue; // nothing is written
        int pontos = -1, percorridos = 0;
        percorreLeitura(c, l, m, threads, pontos, percorridos);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(percorridos > 0);
        contagens << QStringLiteral("%1: %2 (%3 percorridos)").arg(QLatin1String(m.nome)).arg(pontos).arg(percorridos);
    }
    qInfo("%s, pontos de falha: %s", nome, qPrintable(contagens.join(QStringLiteral("; "))));
}

// The matches screen on a round, as the user opens it.
struct TelaJogos {
    TfJogos tela;
    int rodada;
    explicit TelaJogos(int r) : rodada(r)
    {
        fJogos = &tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
    }
    ~TelaJogos() { fJogos = nullptr; }
    void mostraRodada() { QTest::mouseClick(tela.botaoVisao(rodada), Qt::LeftButton); }
    void clica(int linha, int coluna) { entrada::clica(tela.dbJogos, linha, coluna); }
    void digita(const QString& s) { entrada::digita(tela.dbJogos, s); }
    // Types both scores of a row and leaves it for the row below.
    void placar(int linha, const QString& g1, const QString& g2)
    {
        clica(linha, G::kGols1);
        digita(g1);
        clica(linha, G::kGols2);
        digita(g2);
        clica(linha + 1, G::kGols1);
    }
    QString celula(int linha, int coluna) const { return entrada::celula(tela.dbJogos, linha, coluna); }
    int codigo(int linha) const { return tela.Table1->valueAt(linha, QStringLiteral("Cod_Jogo")).toInt(); }
};

// The quiz screen with the player's team chosen and a fixed draw.
struct TelaQuiz {
    TfQuizGame* tela = nullptr;
    std::mt19937 sorteio;
    explicit TelaQuiz(int perguntas) : m_perguntas(perguntas)
    {
        TfQuizGame::capturaAvisos([](const QString&) {});
        tela = new TfQuizGame;
        fQuizGame = tela;
        tela->campeonato()->defineSorteio([this](int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorteio); });
        tela->show();
        QVERIFY(QTest::qWaitForWindowActive(tela));
        tela->cbJogador->setFocus();
        while (tela->cbJogador->currentText() != QLatin1String("Santos") && tela->cbJogador->currentIndex() < 15)
            QTest::keyClick(tela->cbJogador, Qt::Key_Down);
        QCOMPARE(tela->cbJogador->currentText(), QStringLiteral("Santos"));
    }
    ~TelaQuiz()
    {
        delete tela;
        fQuizGame = nullptr;
        TfQuizGame::capturaAvisos({});
    }
    static void clica(QWidget* w) { entrada::clicaNaBorda(w); }
    // A new championship on the file put back, the first round started and an option chosen.
    void comeca()
    {
        sorteio.seed(2001);
        clica(tela->btnNovo);
        tela->cbPerguntas->setCurrentIndex(m_perguntas - 1);
        clica(tela->btnOK);
        QVERIFY(tela->campeonato()->jogoJogador() > 0);
        clica(tela->opcao(1));
        QVERIFY(tela->btnResponder->isEnabled());
    }
    // The scoreboard and the standings show what is stored, or nothing where
    // they could not be read again (the disk still gone).
    void confere(const Cena& c)
    {
        const QString placar = c.valor(QStringLiteral("select Gols_Time1, Gols_Time2 from QuizJogos where Cod_Jogo = %1")
                                           .arg(tela->campeonato()->jogoJogador()));
        const QString mostrado = tela->lbGolsTime1->text() + QLatin1Char('|') + tela->lbGolsTime2->text();
        if (mostrado != QLatin1String("|"))
            QCOMPARE(mostrado, placar);
        const QAbstractItemModel* m = tela->dbgClassificacao->model();
        if (m->rowCount() == 0)
            return;
        QStringList vista;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList l;
            for (int k = 1; k <= 5; ++k)
                l << m->index(r, k).data().toString();
            vista << l.join(QLatin1Char('/'));
        }
        vista.sort();
        const QString guardada = c.valor(QStringLiteral(
            "select group_concat(Nome || '/' || Pontos || '/' || Vitorias || '/' || Empates || '/' || Derrotas, ';') "
            "from (select * from QuizTimes order by Nome)"));
        QCOMPARE(vista.join(QLatin1Char(';')), guardada);
    }
private:
    int m_perguntas;
};

} // namespace

class TstFalhas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { VfsFalhas::instala(); }
    void cleanup()
    {
        VfsFalhas::desarma();
        Banco::fechaPrincipal();
    }

    // A result typed in the matches screen: the match and both clubs' figures.
    void resultadoDigitado()
    {
        Cena c;
        TelaJogos t(3);
        QVERIFY(VfsFalhas::emUso(Banco::principal()));
        Gravacao g;
        g.prepara = [&] { t.mostraRodada(); };
        g.grava = [&] { t.placar(0, QStringLiteral("2"), QStringLiteral("1")); };
        g.seguinte = [&] { t.placar(2, QStringLiteral("0"), QStringLiteral("0")); };
        g.confere = [&](bool) {
            const QString guardado = c.valor(QStringLiteral("select Gols_Time1, Gols_Time2 from Jogos where Cod_Jogo = %1").arg(t.codigo(0)));
            QCOMPARE(t.celula(0, G::kGols1) + QLatin1Char('|') + t.celula(0, G::kGols2), guardado);
        };
        percorreTodos(c, g, "resultado digitado");
    }

    // A pick chosen from the matches screen's menu.
    void palpite()
    {
        Cena c;
        TelaJogos t(4);
        Gravacao g;
        g.prepara = [&] { t.mostraRodada(); };
        g.grava = [&] {
            t.clica(0, G::kGols1);
            QVERIFY(t.tela.imEmpate->isEnabled());
            t.tela.imEmpate->trigger();
        };
        g.seguinte = [&] {
            t.clica(1, G::kGols1);
            QVERIFY(t.tela.imTime1->isEnabled());
            t.tela.imTime1->trigger();
        };
        g.confere = [&](bool) {
            const QString guardado = c.valor(QStringLiteral("select Proj_Time1, Proj_Time2 from Jogos where Cod_Jogo = %1").arg(t.codigo(0)));
            QCOMPARE(t.celula(0, G::kProj1) + QLatin1Char('|') + t.celula(0, G::kProj2), guardado);
        };
        percorreTodos(c, g, "palpite");
    }

    // A match moved to another day on the date change screen.
    void mudancaDeData()
    {
        Cena c;
        const int cod1 = c.valor(QStringLiteral("select min(Cod_Jogo) from Jogos where Rodada = 5")).toInt();
        const int cod2 = c.valor(QStringLiteral("select max(Cod_Jogo) from Jogos where Rodada = 6")).toInt();
        QPointer<TfAltera> tela;
        auto abre = [&](int cod) {
            tela = new TfAltera;
            fAltera = tela;
            tela->defineCodJogo(cod);
            tela->show();
            QVERIFY(QTest::qWaitForWindowActive(tela));
        };
        auto confirma = [&](const QDate& dia) {
            tela->cbData->setDate(dia);
            QTest::mouseClick(tela->btConfirma, Qt::LeftButton);
            // Confirmed, the screen closes and is freed as its opener frees it.
            if (tela && !tela->isVisible())
                delete tela;
        };
        Gravacao g;
        g.prepara = [&] {
            delete tela;
            abre(cod1);
        };
        // Confirmed again on the screen left open by a refusal.
        g.grava = [&] { confirma(QDate(2001, 12, 24)); };
        g.seguinte = [&] {
            abre(cod2);
            confirma(QDate(2001, 12, 26));
        };
        g.confere = [&](bool feita) {
            // Refused, the screen stays open with the date chosen; stored, it has closed.
            QCOMPARE(bool(tela), !feita);
            if (tela)
                QCOMPARE(tela->cbData->date(), QDate(2001, 12, 24));
        };
        percorreTodos(c, g, "mudança de data");
        delete tela;
    }

    // An answer in the quiz: the player's match and both teams' figures.
    void respostaNoQuiz()
    {
        Cena c;
        TelaQuiz t(2);
        Gravacao g;
        g.prepara = [&] { t.comeca(); };
        g.grava = [&] { t.clica(t.tela->btnResponder); };
        g.seguinte = [&] {
            t.clica(t.tela->btnProximo);
            t.clica(t.tela->opcao(2));
            t.clica(t.tela->btnResponder);
        };
        g.confere = [&](bool feita) {
            t.confere(c);
            // Not stored, the answer can be given again; stored, the next question is offered.
            QCOMPARE(t.tela->btnResponder->isEnabled(), !feita);
            QCOMPARE(t.tela->btnProximo->isEnabled(), feita);
        };
        percorreTodos(c, g, "resposta no quiz");
    }

    // The last answer of the player's match: the answer, the round's other
    // results and every team's figures, one save.
    void fimDaPartidaNoQuiz()
    {
        Cena c;
        TelaQuiz t(1);
        Gravacao g;
        g.prepara = [&] { t.comeca(); };
        // The other results are drawn again at each try: the same draws each time.
        g.grava = [&] {
            t.sorteio.seed(71);
            t.clica(t.tela->btnResponder);
        };
        g.seguinte = [&] {
            t.sorteio.seed(72);
            t.clica(t.tela->btnRodada);
            t.clica(t.tela->opcao(2));
            t.clica(t.tela->btnResponder);
        };
        g.confere = [&](bool feita) {
            t.confere(c);
            QCOMPARE(t.tela->btnResponder->isEnabled(), !feita);
            QCOMPARE(t.tela->btnRodada->isEnabled(), feita);
        };
        percorreTodos(c, g, "fim da partida no quiz");
    }

    // The program's start: the tree and the database checked, the club
    // figures repaired, before the menu shows (on a thread of its own).
    void inicioDoPrograma()
    {
        Cena c(false);
        std::unique_ptr<Arranque> partida;
        Arranque::Estado estado = Arranque::Estado::BancoDanificado;
        // The program ended, its menu and windows with it.
        auto termina = [&] {
            delete fmMenu;
            fmMenu = nullptr;
            partida.reset();
            Banco::fechaPrincipal();
        };
        Leitura l;
        l.prepara = [] {};
        l.faz = [&](const std::function<void()>& arma) {
            termina();
            arma();
            partida = std::make_unique<Arranque>(c.arvore.raiz(), nullptr);
            estado = partida->inicia();
        };
        // Its work done: the menu on screen without a word. Otherwise one
        // message, the menu shown or the program ended.
        l.feita = [&] { return estado == Arranque::Estado::MenuAberto && fmMenu && fmMenu->isVisible() && c.msgs.lista.isEmpty(); };
        l.encerra = termina;
        percorreLeituras(c, l, VfsFalhas::Threads::Todas, "verificação do início");
    }

    // The whole file's check on a thread of its own once the menu shows.
    void conferenciaDepoisDoMenu()
    {
        Cena c(false);
        std::unique_ptr<Arranque> partida;
        auto termina = [&] {
            delete fmMenu;
            fmMenu = nullptr;
            partida.reset();
            Banco::fechaPrincipal();
        };
        // The check starts after the menu's first paint and polls for its end every 100 ms.
        auto relogio = [] {
            for (QTimer* t : fmMenu->findChildren<QTimer*>())
                if (t->interval() == 100 && t->isActive())
                    return t;
            return static_cast<QTimer*>(nullptr);
        };
        Leitura l;
        l.prepara = [] {};
        l.faz = [&](const std::function<void()>& arma) {
            termina();
            partida = std::make_unique<Arranque>(c.arvore.raiz(), nullptr);
            QCOMPARE(partida->inicia(), Arranque::Estado::MenuAberto);
            // Armed for the check's thread before the check starts.
            arma();
            QVERIFY(QTest::qWaitFor([&] { return relogio() != nullptr; }, 10000));
            QVERIFY(QTest::qWaitFor([&] { return relogio() == nullptr; }, 20000));
        };
        l.feita = [&] { return c.msgs.lista.isEmpty(); };
        l.encerra = termina;
        // Each try waits for the menu's paint and the check's end: fewer points of the
        // history's pages, and the program started again, the disk sound, after the last.
        l.salto = 20;
        l.repete = false;
        percorreLeituras(c, l, VfsFalhas::Threads::Outras, "verificação do histórico");
    }

    // The chances' page reading the season (the simulation itself reads
    // nothing), on the program's connection opened anew.
    void chancesLeemATemporada()
    {
        Cena c;
        PaginaChances::simulacoes = 200;
        PaginaChances::esqueceCache();
        TfClassificacao tela;
        fClassificacao = &tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        QAbstractItemModel* grade = tela.pgChances->grade->model();
        Leitura l;
        l.prepara = [&] {
            QTest::mouseClick(tela.btClassificacao, Qt::LeftButton);
            c.restaura();
        };
        l.faz = [&](const std::function<void()>& arma) {
            grade->removeRows(0, grade->rowCount());
            arma();
            QTest::mouseClick(tela.btChances, Qt::LeftButton);
            tela.pgChances->resultadoCompleto();
        };
        l.feita = [&] { return grade->rowCount() == 28; };
        l.encerra = [] {};
        percorreLeituras(c, l, VfsFalhas::Threads::Armadora, "chances");
        fClassificacao = nullptr;
    }

    // The standings report reading its rows again (the projection's page
    // closed them), on the program's connection opened anew.
    void relatorioLeSuasLinhas()
    {
        Cena c;
        TfClassificacao tela;
        fClassificacao = &tela;
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));
        auto previa = [&] { return tela.findChild<TfPreview*>(); };
        Leitura l;
        l.prepara = [&] {
            QTest::mouseClick(tela.btProjecao, Qt::LeftButton);
            c.restaura();
        };
        l.faz = [&](const std::function<void()>& arma) {
            while (TfPreview* p = previa())
                delete p;
            arma();
            QTest::mouseClick(tela.btRelatorio, Qt::LeftButton);
        };
        l.feita = [&] { return previa() != nullptr; };
        l.encerra = [&] {
            while (TfPreview* p = previa())
                delete p;
        };
        percorreLeituras(c, l, VfsFalhas::Threads::Armadora, "relatório");
        fClassificacao = nullptr;
    }
};

int main(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstFalhas teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_falhas.moc"
