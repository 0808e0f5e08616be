// The quiz screen driven by clicks and keys on a fresh default tree: the
// configuration, one round played for real, the standings following the
// goals, the option colours, the buttons' captions and the champion's page.
#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "core/data/Dataset.h"
#include "core/quiz/CampeonatoQuiz.h"
#include "ui/quiz/pQuizGame.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QSoundEffect>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <random>

class TstQuizGame : public QObject {
    Q_OBJECT

    struct Cena : CenaTela<TfQuizGame> {
        QStringList avisos;
        QStringList sons;
        std::mt19937 mt{42};
        Cena()
            : CenaTela(fQuizGame, {.mensagens = true})
        {
            TfQuizGame::capturaAvisos([this](const QString& t) { avisos << t; });
            abre([this](TfQuizGame& t) {
                t.campeonato()->defineSorteio([this](int a, int b) { return std::uniform_int_distribution<int>(a, b)(mt); });
                QObject::connect(&t, &TfQuizGame::somTocado, [this](const QString& s) { sons << s; });
                t.resize(1028, 753);
            });
        }
        ~Cena()
        {
            // The screen goes while its notices are still captured.
            delete tela;
            tela = nullptr;
            TfQuizGame::capturaAvisos({});
        }
        QString pagina() const { return tela->nbQuiz->currentWidget()->objectName(); }
        // Picks a team with the keyboard, as a user does.
        void escolheTime(const QString& nome)
        {
            tela->cbJogador->setFocus();
            const int alvo = CampeonatoQuiz::listaTimes().indexOf(nome);
            for (int i = tela->cbJogador->currentIndex(); i < alvo; ++i)
                QTest::keyClick(tela->cbJogador, Qt::Key_Down);
            QCOMPARE(tela->cbJogador->currentText(), nome);
        }
        void escolhePerguntas(int n)
        {
            tela->cbPerguntas->setFocus();
            while (tela->cbPerguntas->currentIndex() > n - 1)
                QTest::keyClick(tela->cbPerguntas, Qt::Key_Up);
            while (tela->cbPerguntas->currentIndex() < n - 1)
                QTest::keyClick(tela->cbPerguntas, Qt::Key_Down);
        }
        void clica(QWidget* w) { entrada::clicaNaBorda(w); }
        int certa() const
        {
            return QStringLiteral("ABCD").indexOf(tela->campeonato()->Table1->asString(QStringLiteral("Resposta"))) + 1;
        }
        // A key to the window, as the window system delivers it to the focused control.
        void tecla(Qt::Key k, Qt::KeyboardModifiers mod = {}) { teclaReal(k, mod); }
        QWidget* foco() const { return QApplication::focusWidget(); }
        QString nomeDoFoco() const { return foco() ? foco()->objectName() : QStringLiteral("(nenhum)"); }
        // From the screen as opened, with keys only: the team (arrows in the
        // team box), Tab to the questions box, its count, Tab to "Confirma", Enter.
        void confirmaComTeclado(const QString& time, int perguntas)
        {
            QCOMPARE(nomeDoFoco(), QStringLiteral("cbJogador"));
            const int alvo = CampeonatoQuiz::listaTimes().indexOf(time);
            while (tela->cbJogador->currentIndex() < alvo)
                tecla(Qt::Key_Down);
            QCOMPARE(tela->cbJogador->currentText(), time);
            tecla(Qt::Key_Tab);
            QCOMPARE(nomeDoFoco(), QStringLiteral("cbPerguntas"));
            while (tela->cbPerguntas->currentIndex() > perguntas - 1)
                tecla(Qt::Key_Up);
            while (tela->cbPerguntas->currentIndex() < perguntas - 1)
                tecla(Qt::Key_Down);
            tecla(Qt::Key_Tab);
            QCOMPARE(nomeDoFoco(), QStringLiteral("btnOK"));
            tecla(Qt::Key_Return);
        }
        // The goals stored for the player's team in its match of a round.
        QString golsGravados(int rodada)
        {
            return arvore
                .valor(QStringLiteral("select Situacao || ':' || case when Time1 = %1 then Gols_Time1 else Gols_Time2 end "
                                      "from QuizJogos where Rodada = %2 and (Time1 = %1 or Time2 = %1)")
                           .arg(tela->campeonato()->TimeJogador)
                           .arg(rodada))
                .toString();
        }
        QString celulaClassificacao(const QString& time, int coluna) const
        {
            QAbstractItemModel* m = tela->dbgClassificacao->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 1).data().toString() == time)
                    return m->index(r, coluna).data().toString();
            return QStringLiteral("?");
        }
    };

    // The contrast of two colours, as the accessibility guidelines measure it.
    static double contraste(const QColor& a, const QColor& b)
    {
        auto lum = [](const QColor& c) {
            auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
        };
        const double la = lum(a), lb = lum(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static bool verde(QLabel* o) { return o->palette().color(QPalette::WindowText) == QColor(0, 128, 0) && o->font().pointSize() == 12; }
    static bool vermelho(QLabel* o) { return o->palette().color(QPalette::WindowText) == QColor(255, 0, 0) && o->font().pointSize() == 12; }
    static bool normal(QLabel* o) { return o->palette().color(QPalette::WindowText) == QColor(Qt::black) && o->font().pointSize() == 11; }

private slots:
    void abertura();
    void confirmaSemTime();
    void umaRodadaComCliques();
    void campeaoEFimDeJogo();
    void novoCampeonatoVoltaAConfiguracao();
    void aberturaLimpaCampeonatoAnterior();
    void partidaSoComTeclado();
    void focoDepoisDaAcao_data();
    void focoDepoisDaAcao();
    void opcoesPorLetraESetas_data();
    void opcoesPorLetraESetas();
    void nomesParaLeitorDeTela();
    void marcaDeFoco_data();
    void marcaDeFoco();
    void gradesLidasPeloTeclado_data();
    void gradesLidasPeloTeclado();
};

void TstQuizGame::abertura()
{
    Cena c;
    TfQuizGame* t = c.tela;
    QCOMPARE(t->caption(), QStringLiteral(" QUIZ GAME"));
    QVERIFY(t->pnConfiguracao->isVisible());
    QVERIFY(!t->pnRodada->isVisible());
    QVERIFY(!t->pnClassificacao->isVisible());
    QCOMPARE(c.pagina(), QStringLiteral("Vazio"));
    QCOMPARE(t->cbJogador->currentText(), QString());
    QCOMPARE(t->cbJogador->count(), 16);
    QVERIFY(!t->cbJogador->isEditable() && !t->cbPerguntas->isEditable());
    QCOMPARE(t->cbPerguntas->currentText(), QStringLiteral("2 Perguntas"));
    for (BotaoQuiz* b : {t->btnResponder, t->btnProximo, t->btnRodada}) {
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->corLegenda(), QColor(138, 162, 215));
    }
    QVERIFY(t->btnNovo->isEnabled());
    QCOMPARE(t->btnNovo->corLegenda(), QColor(Qt::white));
    // The disabled caption is drawn in its light blue.
    t->nbQuiz->setCurrentIndex(0);
    const QImage im = t->btnRodada->grab().toImage();
    bool achou = false;
    for (int y = 0; y < im.height() && !achou; ++y)
        for (int x = 0; x < im.width() && !achou; ++x)
            achou = im.pixelColor(x, y) == QColor(138, 162, 215);
    QVERIFY(achou);
    // The four sounds are opened with the screen.
    QCOMPARE(t->mpCerto->source().fileName(), QStringLiteral("Certo1.WAV"));
    QCOMPARE(t->mpErrado->source().fileName(), QStringLiteral("Erro1.WAV"));
    QCOMPARE(t->mpPassou->source().fileName(), QStringLiteral("Win.WAV"));
    QCOMPARE(t->mpOver->source().fileName(), QStringLiteral("GameOver.WAV"));
    QVERIFY(QFile::exists(t->mpOver->source().toLocalFile()));
}

void TstQuizGame::confirmaSemTime()
{
    Cena c;
    c.clica(c.tela->btnOK);
    QCOMPARE(c.avisos, QStringList{QStringLiteral("É necessário selecionar um Time para iniciar o Quiz Game.")});
    QVERIFY(c.tela->pnConfiguracao->isVisible());
    QCOMPARE(c.pagina(), QStringLiteral("Vazio"));
    QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from QuizJogos where Gols_Time1 is not null")).toInt(), 0);
}

void TstQuizGame::umaRodadaComCliques()
{
    Cena c;
    TfQuizGame* t = c.tela;
    c.escolheTime(QStringLiteral("Santos"));
    c.escolhePerguntas(2);
    c.clica(t->btnOK);
    QVERIFY(c.avisos.isEmpty());
    QCOMPARE(c.pagina(), QStringLiteral("Perguntas"));
    QVERIFY(!t->pnConfiguracao->isVisible());
    QVERIFY(t->pnRodada->isVisible() && t->pnClassificacao->isVisible());
    QCOMPARE(t->lbRodada->text(), QStringLiteral("Rodada 1"));
    QCOMPARE(t->lbIdaVolta->text(), QString());
    QCOMPARE(t->dbgJogos->model()->rowCount(), 8);
    QCOMPARE(t->dbgClassificacao->model()->rowCount(), 16);
    const bool primeiro = t->lbNomeTime1->text() == QLatin1String("Santos");
    QVERIFY(primeiro || t->lbNomeTime2->text() == QLatin1String("Santos"));
    QCOMPARE(t->lbGolsTime1->text(), QStringLiteral("0"));
    QCOMPARE(t->lbX->text(), QStringLiteral("X"));
    QCOMPARE(t->lbGolsTime2->text(), QStringLiteral("0"));
    QVERIFY(!t->mePergunta->toPlainText().isEmpty());
    for (int k = 1; k <= 4; ++k) {
        QVERIFY(!t->opcao(k)->text().isEmpty());
        QVERIFY(normal(t->opcao(k)));
    }
    QVERIFY(!t->btnResponder->isEnabled() && !t->btnProximo->isEnabled() && !t->btnRodada->isEnabled());
    // A click on a disabled button does nothing.
    c.clica(t->btnResponder);
    QCOMPARE(t->lbGolsTime1->text(), QStringLiteral("0"));

    // First question answered wrongly: the chosen option green, then the right one red beside it.
    const int certa = c.certa();
    const int errada = certa % 4 + 1;
    c.clica(t->opcao(errada));
    QVERIFY(verde(t->opcao(errada)));
    QVERIFY(t->btnResponder->isEnabled());
    c.clica(t->btnResponder);
    QVERIFY(verde(t->opcao(errada)));
    QVERIFY(vermelho(t->opcao(certa)));
    QCOMPARE(c.sons, QStringList{QStringLiteral("Erro1.WAV")});
    QCOMPARE(primeiro ? t->lbGolsTime2->text() : t->lbGolsTime1->text(), QStringLiteral("1"));
    QVERIFY(!t->btnResponder->isEnabled());
    QVERIFY(t->btnProximo->isEnabled());
    // The standings follow the goal: Santos losing 0-1 counts a loss.
    QCOMPARE(c.celulaClassificacao(QStringLiteral("Santos"), 5), QStringLiteral("1"));
    // The options are locked after the answer.
    c.clica(t->opcao(certa % 4 + 2 > 4 ? 1 : certa % 4 + 2));
    QVERIFY(vermelho(t->opcao(certa)));
    QVERIFY(!t->btnResponder->isEnabled());

    // Second question right: 1-1, the match is over, the round's other matches have results.
    c.clica(t->btnProximo);
    for (int k = 1; k <= 4; ++k)
        QVERIFY(normal(t->opcao(k)));
    const int certa2 = c.certa();
    c.clica(t->opcao(certa2));
    c.clica(t->btnResponder);
    QVERIFY(vermelho(t->opcao(certa2)));
    QCOMPARE(c.sons.last(), QStringLiteral("Certo1.WAV"));
    QCOMPARE(t->lbGolsTime1->text(), QStringLiteral("1"));
    QCOMPARE(t->lbGolsTime2->text(), QStringLiteral("1"));
    QCOMPARE(c.celulaClassificacao(QStringLiteral("Santos"), 2), QStringLiteral("1"));
    QCOMPARE(c.celulaClassificacao(QStringLiteral("Santos"), 4), QStringLiteral("1"));
    QVERIFY(!t->btnProximo->isEnabled() && !t->btnResponder->isEnabled());
    QVERIFY(t->btnRodada->isEnabled());
    for (int r = 0; r < 8; ++r) {
        const int g1 = t->dbgJogos->model()->index(r, 1).data().toInt();
        const int g2 = t->dbgJogos->model()->index(r, 3).data().toInt();
        QCOMPARE(g1 + g2, 2);
        QCOMPARE(t->dbgJogos->model()->index(r, 2).data().toString(), QStringLiteral("X"));
    }
    QCOMPARE(t->dbgClassificacao->model()->index(0, 0).data().toString(), QStringLiteral("1"));

    c.clica(t->btnRodada);
    QCOMPARE(t->lbRodada->text(), QStringLiteral("Rodada 2"));
    QVERIFY(!t->btnRodada->isEnabled());
    QCOMPARE(t->lbGolsTime1->text(), QStringLiteral("0"));
    QVERIFY(!t->mePergunta->toPlainText().isEmpty());
    QVERIFY(c.erros.lista.isEmpty());
}

void TstQuizGame::campeaoEFimDeJogo()
{
    Cena c;
    TfQuizGame* t = c.tela;
    c.escolheTime(QStringLiteral("Vasco"));
    c.escolhePerguntas(1);
    c.clica(t->btnOK);
    // Every question answered right through the buttons until the title.
    for (int guarda = 0; guarda < 30 && t->campeonato()->fase() != Quiz::Fase::Encerrado; ++guarda) {
        c.clica(t->opcao(c.certa()));
        c.clica(t->btnResponder);
        if (t->campeonato()->RodadaAtual == 17)
            QCOMPARE(t->lbIdaVolta->text(), QStringLiteral("Jogos de Ida"));
        if (t->btnRodada->isEnabled())
            c.clica(t->btnRodada);
    }
    QCOMPARE(c.pagina(), QStringLiteral("Campeao"));
    QCOMPARE(t->lbECampeao->text(), QStringLiteral("É CAMPEÃO"));
    QTRY_COMPARE(t->lbCampeao->text(), QStringLiteral("Vasco"));
    QCOMPARE(t->lbCampeao->font().bold(), true);
    QCOMPARE(t->lbRodada->text(), QStringLiteral("FINAL"));
    QCOMPARE(t->lbIdaVolta->text(), QStringLiteral("Jogos de Volta"));
    QCOMPARE(c.avisos.size(), 3);
    QCOMPARE(c.sons.last(), QStringLiteral("Win.WAV"));
    QVERIFY(!t->btnResponder->isEnabled() && !t->btnProximo->isEnabled() && !t->btnRodada->isEnabled());
    QVERIFY(t->btnNovo->isEnabled());
}

void TstQuizGame::novoCampeonatoVoltaAConfiguracao()
{
    Cena c;
    TfQuizGame* t = c.tela;
    c.escolheTime(QStringLiteral("Bahia"));
    c.escolhePerguntas(4);
    c.clica(t->btnOK);
    c.clica(t->opcao(1));
    c.clica(t->btnResponder);
    c.clica(t->btnNovo);
    QVERIFY(t->pnConfiguracao->isVisible());
    QVERIFY(!t->pnRodada->isVisible() && !t->pnClassificacao->isVisible());
    QCOMPARE(c.pagina(), QStringLiteral("Vazio"));
    QCOMPARE(t->cbJogador->currentText(), QStringLiteral("Bahia"));
    QCOMPARE(t->cbPerguntas->currentText(), QStringLiteral("2 Perguntas"));
    QVERIFY(!t->btnResponder->isEnabled() && !t->btnProximo->isEnabled() && !t->btnRodada->isEnabled());
    QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from QuizJogos where Gols_Time1 is not null")).toInt(), 0);
    QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from Quiz where Situacao is not null")).toInt(), 0);
    // The kept team starts at once.
    c.clica(t->btnOK);
    QCOMPARE(c.pagina(), QStringLiteral("Perguntas"));
    QVERIFY(c.avisos.isEmpty());
}

void TstQuizGame::aberturaLimpaCampeonatoAnterior()
{
    ArvoreTeste arvore;
    TfmMenu menu;
    fmMenu = &menu;
    {
        TfQuizGame t;
        t.cbJogador->setCurrentIndex(3);
        t.cbJogadorChange(3);
        t.btnOKClick();
        t.OpcAClick(1);
        t.btnResponderClick();
    }
    QCOMPARE(arvore.valor(QStringLiteral("select count(*) from QuizJogos where Situacao = 'C'")).toInt(), 1);
    {
        TfQuizGame t;
        QCOMPARE(arvore.valor(QStringLiteral("select count(*) from QuizJogos where Situacao is not null or Gols_Time1 is not null")).toInt(), 0);
        QCOMPARE(arvore.valor(QStringLiteral("select count(*) from Quiz where Situacao is not null")).toInt(), 0);
    }
    fmMenu = nullptr;
}

// A whole match played from the keyboard alone, from the screen as opened:
// the team and count chosen, the answers given by letter and by arrows,
// confirmed with Enter, the next question and the next round with the keys.
void TstQuizGame::partidaSoComTeclado()
{
    Cena c;
    TfQuizGame* t = c.tela;
    c.confirmaComTeclado(QStringLiteral("Santos"), 2);
    QCOMPARE(c.pagina(), QStringLiteral("Perguntas"));
    QCOMPARE(t->lbRodada->text(), QStringLiteral("Rodada 1"));
    const bool primeiro = t->lbNomeTime1->text() == QLatin1String("Santos");
    QLabel* meus = primeiro ? t->lbGolsTime1 : t->lbGolsTime2;

    // First question: the right letter, then Enter.
    QCOMPARE(c.foco(), t->opcao(1));
    c.tecla(static_cast<Qt::Key>(Qt::Key_A + c.certa() - 1));
    QCOMPARE(c.foco(), t->opcao(c.certa()));
    c.tecla(Qt::Key_Return);
    QCOMPARE(meus->text(), QStringLiteral("1"));
    QVERIFY(vermelho(t->opcao(c.certa())));
    QCOMPARE(c.nomeDoFoco(), QStringLiteral("btnProximo"));
    c.tecla(Qt::Key_Space);

    // Second question: down the options with the arrow to the right one, Enter.
    QCOMPARE(c.foco(), t->opcao(1));
    for (int k = 1; k < c.certa(); ++k)
        c.tecla(Qt::Key_Down);
    QVERIFY(verde(t->opcao(c.certa())));
    c.tecla(Qt::Key_Enter);
    QCOMPARE(meus->text(), QStringLiteral("2"));
    QCOMPARE(c.golsGravados(1), QStringLiteral("C:2"));
    QCOMPARE(c.celulaClassificacao(QStringLiteral("Santos"), 2), QStringLiteral("3"));

    // The match is over: on to the next round.
    QCOMPARE(c.nomeDoFoco(), QStringLiteral("btnRodada"));
    c.tecla(Qt::Key_Return);
    QCOMPARE(t->lbRodada->text(), QStringLiteral("Rodada 2"));
    QCOMPARE(c.foco(), t->opcao(1));
    QVERIFY(t->isVisible());
    QVERIFY(c.erros.lista.isEmpty());
}

// After each action the focus goes where the game goes on, never to the
// frame's buttons: a Space there then does the next step and does not close
// the quiz.
void TstQuizGame::focoDepoisDaAcao_data()
{
    QTest::addColumn<int>("passos");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Confirma") << 1 << "OpcA";
    QTest::newRow("Responder") << 2 << "btnProximo";
    QTest::newRow("Próxima Pergunta") << 3 << "OpcA";
    QTest::newRow("Responder, fim da partida") << 4 << "btnRodada";
    QTest::newRow("Próxima Rodada") << 5 << "OpcA";
}

void TstQuizGame::focoDepoisDaAcao()
{
    QFETCH(int, passos);
    QFETCH(QString, foco);
    Cena c;
    TfQuizGame* t = c.tela;
    // Each step is a Space on its button; the option answered is clicked.
    QList<QWidget*> botoes{t->btnOK, t->btnResponder, t->btnProximo, t->btnResponder, t->btnRodada};
    c.escolheTime(QStringLiteral("Vasco"));
    c.escolhePerguntas(2);
    for (int i = 0; i < passos; ++i) {
        if (botoes[i] == t->btnResponder)
            c.clica(t->opcao(c.certa()));
        botoes[i]->setFocus();
        c.tecla(Qt::Key_Space);
    }
    QCOMPARE(c.nomeDoFoco(), foco);
    const QString rodada = t->lbRodada->text();
    const QString placar = t->lbGolsTime1->text() + t->lbGolsTime2->text();
    c.tecla(Qt::Key_Space);
    QVERIFY(t->isVisible());
    QCOMPARE(c.pagina(), QStringLiteral("Perguntas"));
    if (foco == QLatin1String("OpcA")) {
        // Space on an option chooses it, and nothing else.
        QVERIFY(verde(t->opcao(1)));
        QCOMPARE(t->lbGolsTime1->text() + t->lbGolsTime2->text(), placar);
        QCOMPARE(t->lbRodada->text(), rodada);
    }
    QVERIFY(c.erros.lista.isEmpty());
}

// The options' keys: a letter or the arrows choose (and take the focus
// along, wrapping round), both before the answer only; afterwards they only
// move the focus, so the options can be read.
void TstQuizGame::opcoesPorLetraESetas_data()
{
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<int>("escolhida");
    QTest::addColumn<int>("comFoco");
    QTest::newRow("letra C") << QList<int>{Qt::Key_C} << 3 << 3;
    QTest::newRow("letra D depois B") << QList<int>{Qt::Key_D, Qt::Key_B} << 2 << 2;
    QTest::newRow("seta abaixo") << QList<int>{Qt::Key_Down} << 2 << 2;
    QTest::newRow("seta acima dá a volta") << QList<int>{Qt::Key_Up} << 4 << 4;
    QTest::newRow("seta à direita dá a volta") << QList<int>{Qt::Key_D, Qt::Key_Right} << 1 << 1;
    QTest::newRow("espaço") << QList<int>{Qt::Key_Space} << 1 << 1;
    QTest::newRow("outra letra nada") << QList<int>{Qt::Key_E} << 0 << 1;
}

void TstQuizGame::opcoesPorLetraESetas()
{
    QFETCH(QList<int>, teclas);
    QFETCH(int, escolhida);
    QFETCH(int, comFoco);
    Cena c;
    TfQuizGame* t = c.tela;
    c.confirmaComTeclado(QStringLiteral("Bahia"), 2);
    for (int k : teclas)
        c.tecla(static_cast<Qt::Key>(k));
    QCOMPARE(t->campeonato()->opcaoEscolhida(), escolhida);
    QCOMPARE(c.foco(), t->opcao(comFoco));
    QCOMPARE(t->btnResponder->isEnabled(), escolhida != 0);
    if (escolhida != 0)
        QVERIFY(verde(t->opcao(escolhida)));
    // Answered: keys move the focus back to the options but choose no more.
    c.tecla(Qt::Key_Return);
    const int respondida = escolhida != 0 ? escolhida : 1;
    QCOMPARE(t->campeonato()->opcaoEscolhida(), respondida);
    QVERIFY(!t->btnResponder->isEnabled());
    t->opcao(1)->setFocus();
    c.tecla(Qt::Key_Down);
    c.tecla(Qt::Key_D);
    QCOMPARE(c.foco(), t->opcao(4));
    QCOMPARE(t->campeonato()->opcaoEscolhida(), respondida);
    QVERIFY(!t->btnResponder->isEnabled());
}

// What a screen reader reads: every control the keyboard reaches has a name,
// the boxes are named by their labels, the options are radio buttons named
// by letter and text in a group named after the question, checked when
// chosen, the right one said so after the answer.
void TstQuizGame::nomesParaLeitorDeTela()
{
    Cena c;
    TfQuizGame* t = c.tela;
    auto nome = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    auto semNome = [&] {
        QStringList r;
        for (QWidget* w : t->centro()->findChildren<QWidget*>())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && nome(w).trimmed().isEmpty())
                r << w->objectName();
        return r;
    };
    QCOMPARE(semNome(), QStringList());
    QCOMPARE(nome(t->cbJogador), QStringLiteral("Selecione um Time"));
    QCOMPARE(nome(t->cbPerguntas), QStringLiteral("Perguntas por Partida"));
    c.confirmaComTeclado(QStringLiteral("Grêmio"), 2);
    QCOMPARE(semNome(), QStringList());

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t->opcao(1));
    QCOMPARE(a->role(), QAccessible::RadioButton);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("A) ") + t->opcao(1)->text());
    QVERIFY(a->state().focusable && a->state().focused);
    QVERIFY(!a->state().checked);
    // The question, read with the options' group the focus enters.
    QVERIFY(!t->mePergunta->toPlainText().isEmpty());
    QCOMPARE(a->parent()->role(), QAccessible::Grouping);
    QCOMPARE(a->parent()->text(QAccessible::Name), t->mePergunta->toPlainText());
    QCOMPARE(nome(t->mePergunta), QStringLiteral("Pergunta"));

    const int certa = c.certa(), errada = certa % 4 + 1;
    c.tecla(static_cast<Qt::Key>(Qt::Key_A + errada - 1));
    QVERIFY(QAccessible::queryAccessibleInterface(t->opcao(errada))->state().checked);
    QVERIFY(!QAccessible::queryAccessibleInterface(t->opcao(certa))->state().checked);
    c.tecla(Qt::Key_Return);
    QCOMPARE(QAccessible::queryAccessibleInterface(t->opcao(certa))->text(QAccessible::Description),
             QStringLiteral("Resposta certa"));
    QCOMPARE(QAccessible::queryAccessibleInterface(t->opcao(errada))->text(QAccessible::Description),
             QStringLiteral("Resposta errada"));
    // The button the focus goes to tells what the answer did.
    QCOMPARE(c.foco(), t->btnProximo);
    const QString desfecho = QAccessible::queryAccessibleInterface(t->btnProximo)->text(QAccessible::Description);
    QVERIFY2(desfecho.startsWith(QStringLiteral("Resposta certa: %1) ").arg(QChar(u'A' + certa - 1))), qPrintable(desfecho));
    QVERIFY2(desfecho.endsWith(QStringLiteral("Placar: %1 %2 X %3 %4")
                                   .arg(t->lbNomeTime1->text(), t->lbGolsTime1->text(), t->lbGolsTime2->text(),
                                        t->lbNomeTime2->text())),
             qPrintable(desfecho));
}

// The focused control shows a mark of at least 3 : 1 against the page
// colour around it, on its left edge half way down; none without the focus.
void TstQuizGame::marcaDeFoco_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<bool>("confirmado");
    QTest::newRow("time") << "cbJogador" << false;
    QTest::newRow("perguntas") << "cbPerguntas" << false;
    QTest::newRow("opção A") << "OpcA" << true;
}

void TstQuizGame::marcaDeFoco()
{
    QFETCH(QString, controle);
    QFETCH(bool, confirmado);
    Cena c;
    TfQuizGame* t = c.tela;
    if (confirmado)
        c.confirmaComTeclado(QStringLiteral("Coritiba"), 2);
    auto* w = t->findChild<QWidget*>(controle);
    QVERIFY(w);
    auto borda = [&] {
        const QImage im = w->grab().toImage();
        return im.pixelColor(1, im.height() / 2);
    };
    if (c.foco() != w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(c.foco(), w);
    }
    const QColor focado = borda();
    QVERIFY2(contraste(focado, Estilo::pagina) >= 3.0, qPrintable(focado.name()));
    c.tecla(Qt::Key_Tab);
    QVERIFY(c.foco() != w);
    QVERIFY2(borda() != focado, qPrintable(borda().name()));
}

// The round's matches and the standings are read from the keyboard: each
// takes the focus, is named, its cells are read, and Tab or Shift+Tab leaves it.
void TstQuizGame::gradesLidasPeloTeclado_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("paraTras");
    QTest::newRow("jogos, Tab") << "dbgJogos" << "Jogos da rodada" << false;
    QTest::newRow("jogos, Shift+Tab") << "dbgJogos" << "Jogos da rodada" << true;
    QTest::newRow("classificação, Tab") << "dbgClassificacao" << "Classificação" << false;
    QTest::newRow("classificação, Shift+Tab") << "dbgClassificacao" << "Classificação" << true;
}

void TstQuizGame::gradesLidasPeloTeclado()
{
    QFETCH(QString, grade);
    QFETCH(QString, nome);
    QFETCH(bool, paraTras);
    Cena c;
    TfQuizGame* t = c.tela;
    c.confirmaComTeclado(QStringLiteral("Sport"), 2);
    auto* g = t->findChild<QTableView*>(grade);
    QVERIFY(g);
    // Reached with Tab from the options.
    for (int i = 0; i < 30 && c.foco() != g; ++i)
        c.tecla(Qt::Key_Tab);
    QCOMPARE(c.foco(), g);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g);
    QCOMPARE(a->text(QAccessible::Name), nome);
    c.tecla(Qt::Key_Down);
    c.tecla(Qt::Key_Right);
    const QModelIndex atual = g->currentIndex();
    QVERIFY(atual.isValid());
    QCOMPARE(a->tableInterface()->cellAt(atual.row(), atual.column())->text(QAccessible::Name), atual.data().toString());
    c.tecla(Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(c.foco() != g);
    QVERIFY(t->isVisible());
}

QTEST_MAIN(TstQuizGame)
#include "tst_quizgame.moc"
