// The main menu: buttons, captions, hints, the skin from "config.ini", closing.
#include "ArvoreTeste.h"
#include "Auxiliar.h"
#include "ui/Telas.h"
#include "ui/shell/Padrao.h"
#include "core/install/Caminhos.h"
#include "ui/shell/Dicas.h"
#include "ui/shell/Menu.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

// Each test builds an ArvoreTeste before any TfmMenu, and writes or removes files through its
// raiz() and caminhos(). The menu reads config.ini and its pictures while it is being built, so
// those files must be set up before the menu is constructed.
class TstMenu : public QObject {
    Q_OBJECT

    static void escreveConfig(const QString& raiz, const QByteArray& bytes)
    {
        QFile f(Caminhos(raiz).configIni());
        // Truncate drops any earlier content, so the menu sees exactly these bytes. An empty array
        // still leaves an empty config.ini in place, which differs from having no file at all.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    // Index 0..7 picks button fcImageBtn1..8. The first four sit in a left column at x=40 and the
    // last four in a right column at x=630. Within each column the buttons start at y=200 and are
    // 50 px apart, and each is 130x48.
    void botoes_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QPoint>("posicao");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("dica");
        QTest::newRow("1") << 0 << QPoint(40, 200) << "JOGOS" << "Tabela de Jogos";
        QTest::newRow("2") << 1 << QPoint(40, 250) << "TIMES" << "Histórico dos Times";
        QTest::newRow("3") << 2 << QPoint(40, 300) << "CLASSIFICAÇÃO" << "Classificação";
        QTest::newRow("4") << 3 << QPoint(40, 350) << "RANKING" << "Ranking CBF";
        QTest::newRow("5") << 4 << QPoint(630, 200) << "QUIZ GAME" << "Teste os seus conhecimentos";
        QTest::newRow("6") << 5 << QPoint(630, 250) << "REGRAS" << "As Regras do Jogo";
        QTest::newRow("7") << 6 << QPoint(630, 300) << "SKINS" << "Personalize seu programa";
        QTest::newRow("8") << 7 << QPoint(630, 350) << "ATUALIZAÇÃO" << "Resultados via Internet";
    }
    void botoes()
    {
        QFETCH(int, indice);
        QFETCH(QPoint, posicao);
        QFETCH(QString, legenda);
        QFETCH(QString, dica);
        ArvoreTeste arvore;
        TfmMenu menu;
        // 1028x753 is the design size, so the geometries below are compared against design
        // coordinates. For example, row "5" expects QRect(630, 200, 130, 48).
        menu.resize(1028, 753);
        QCOMPARE(menu.botoes.size(), 8);
        // Object names start at 1. For example, indice 4 looks up "fcImageBtn5", the QUIZ GAME
        // button.
        QAbstractButton* b = menu.findChild<QAbstractButton*>(QStringLiteral("fcImageBtn%1").arg(indice + 1));
        QVERIFY(b);
        QCOMPARE(b->text(), legenda);
        QCOMPARE(b->toolTip(), dica);
        QCOMPARE(b->geometry(), QRect(posicao, QSize(130, 48)));
    }

    void fecharETituloEFundo()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        menu.resize(1028, 753);
        QCOMPARE(menu.windowTitle(), QStringLiteral("Golazzo 2001 — Menu"));
        QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(menu.epEfButton1->geometry(), QRect(10, 10, 23, 22));
        QCOMPARE(menu.epEfButton1->toolTip(), QStringLiteral("Fechar"));
        QVERIFY(!menu.imMenu->pixmap().isNull());
        // The background pixmap must have exactly the design size, even after the menu has been
        // resized to that size.
        QCOMPARE(menu.imMenu->pixmap().size(), QSize(1028, 753));
        QVERIFY(!menu.edSkin->isVisible());
    }

    // apagar=true removes config.ini, and every other row writes the given bytes. A section name
    // and key in lower case must still be found. The byte after "S" must be read as the accented
    // letter of "São Paulo". The damaged file falls back to the default "Golazzo 2001".
    void skinDoConfig_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("apagar");
        QTest::addColumn<QString>("skin");
        QTest::newRow("sem config.ini") << QByteArray() << true << "Golazzo 2001";
        QTest::newRow("secao sem chaves") << QByteArray("[Skin]\r\n") << false << "Golazzo 2001";
        QTest::newRow("Santos") << QByteArray("[Skin]\r\nAtual=Santos\r\n") << false << "Santos";
        QTest::newRow("acento em windows-1252") << QByteArray("[skin]\r\natual=S\xe3o Paulo\r\n") << false << "São Paulo";
        // The length 11 is given explicitly because the data contains a zero byte. Without it the
        // array would stop at that zero byte and "garbage" would be lost.
        QTest::newRow("arquivo danificado") << QByteArray("\xff\xfe\x00\x01garbage", 11) << false << "Golazzo 2001";
    }
    void skinDoConfig()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, apagar);
        QFETCH(QString, skin);
        ArvoreTeste arvore;
        if (apagar)
            QFile::remove(arvore.caminhos().configIni());
        else
            escreveConfig(arvore.raiz(), config);
        // Built only after the file is in place, because the skin is read at construction.
        TfmMenu menu;
        QCOMPARE(menu.edSkin->text(), skin);
        // The hidden edit and skinAtual() must agree, row by row.
        QCOMPARE(menu.skinAtual(), skin);
    }

    void semFundoAvisaEContinua()
    {
        ArvoreTeste arvore;
        // Uses plain \n line endings, unlike the \r\n rows of skinDoConfig.
        escreveConfig(arvore.raiz(), "[Skin]\nAtual=Vasco\n");
        QVERIFY(QFile::remove(arvore.caminhos().menu()));
        // Created before the menu, so the warning raised during construction is captured. Exactly
        // one message is expected, and it must name the missing file.
        MensagensCapturadas msgs;
        TfmMenu menu;
        QCOMPARE(msgs.lista.size(), 1);
        QVERIFY(msgs.lista.first().contains(arvore.caminhos().menu()));
        QVERIFY(menu.imMenu->pixmap().isNull());
        // The skin is still read: every later screen needs it.
        QCOMPARE(menu.skinAtual(), QStringLiteral("Vasco"));
    }

    // The start scales the menu's picture ahead for the screen's size; what
    // shows is what a plain label with scaled contents shows, at that size,
    // at another one, and after the window changes size.
    void figuraAdiantadaComoORotulo_data()
    {
        QTest::addColumn<QSize>("adiantada");
        QTest::addColumn<QSize>("janela");
        QTest::newRow("tela do desenho") << QSize(1028, 753) << QSize(1028, 753);
        QTest::newRow("1280 x 800") << QSize(1280, 800) << QSize(1280, 800);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(1920, 1080);
        QTest::newRow("janela de outro tamanho") << QSize(1280, 800) << QSize(1600, 900);
    }
    void figuraAdiantadaComoORotulo()
    {
        QFETCH(QSize, adiantada);
        QFETCH(QSize, janela);
        ArvoreTeste arvore;
        // Called before the menu exists, with the size to prepare and a factor of 1.0. In the last
        // row the prepared size (1280x800) differs from the window (1600x900), and the result must
        // still match.
        TfmMenu::adiantaFigura(adiantada, 1.0);
        TfmMenu menu;
        menu.resize(janela);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The reference is a plain QLabel with scaled contents, showing the same pixmap at the
        // same size. Both images are converted to RGB32 so that only pixels are compared, not
        // formats.
        auto comoORotulo = [&] {
            QLabel comum;
            comum.setScaledContents(true);
            comum.setPixmap(menu.imMenu->pixmap());
            comum.resize(menu.imMenu->size());
            return comum.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage vista = menu.imMenu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(vista.size(), menu.imMenu->size());
        QCOMPARE(vista, comoORotulo());
        // Grows the window by 100x60, for example 1280x800 to 1380x860. The second comparison
        // checks that the prepared picture gives way to normal scaling after a resize.
        menu.resize(janela + QSize(100, 60));
        QCOMPARE(menu.imMenu->grab().toImage().convertToFormat(QImage::Format_RGB32), comoORotulo());
    }

    void figuraAdiantadaAusente()
    {
        ArvoreTeste arvore;
        // The picture is removed before adiantaFigura runs, so both the early scaling and the
        // construction meet a missing file. Still only one message is expected.
        QVERIFY(QFile::remove(arvore.caminhos().menu()));
        TfmMenu::adiantaFigura(QSize(1280, 800), 1.0);
        MensagensCapturadas msgs;
        TfmMenu menu;
        QCOMPARE(msgs.lista.size(), 1);
        QVERIFY(msgs.lista.first().contains(arvore.caminhos().menu()));
        QVERIFY(menu.imMenu->pixmap().isNull());
        menu.resize(1280, 800);
        QVERIFY(!menu.grab().isNull());
    }

    void escudosEmbutidos()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        // There are 127 icons, for codes 0..126; 127 and -1 are outside and give null images.
        QCOMPARE(menu.imTimes().size(), 127);
        for (int c : {0, 1, 21, 71, 122, 126})
            QCOMPARE(menu.imTime(c).size(), QSize(15, 15));
        QVERIFY(menu.imTime(127).isNull());
        QVERIFY(menu.imTime(-1).isNull());
        // Every club of the season has a visible icon; clubs of the same
        // colours may look alike at this size, most do not.
        QSqlQuery q(arvore.banco());
        QVERIFY(q.exec(QStringLiteral("select Cod_Time from Times1 where Divisao = '1'")));
        QSet<QByteArray> vistos;
        while (q.next()) {
            // Converted to ARGB32 so that qAlpha reads real alpha. A pixel counts as visible when
            // its alpha is above 128.
            const QImage im = menu.imTime(q.value(0).toInt()).convertToFormat(QImage::Format_ARGB32);
            int opacos = 0;
            for (int y = 0; y < im.height(); ++y)
                for (int x = 0; x < im.width(); ++x)
                    opacos += qAlpha(im.pixel(x, y)) > 128;
            // The threshold is 15*15/3 = 75 of the 225 pixels.
            QVERIFY2(opacos > 15 * 15 / 3, qPrintable(QStringLiteral("clube %1: %2 pontos visíveis").arg(q.value(0).toInt()).arg(opacos)));
            // The raw pixel bytes serve as the set key, so icons that are identical pixel for
            // pixel count once.
            vistos.insert(QByteArray(reinterpret_cast<const char*>(im.constBits()), im.sizeInBytes()));
        }
        QVERIFY2(vistos.size() >= 20, qPrintable(QString::number(vistos.size())));
    }

    void dicaPlana()
    {
        ArvoreTeste arvore;
        // Installed before the menu is built. Button 4 is QUIZ GAME, so the expected hint is
        // "Teste os seus conhecimentos".
        Dicas::instala();
        TfmMenu menu;
        menu.resize(1028, 753);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QWidget* b = menu.botoes[4];
        QHelpEvent ev(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(b, &ev);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Teste os seus conhecimentos"));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(156, 174, 197));
        QWidget* janela = nullptr;
        // QTipLabel is the class of Qt's tooltip window; the visible one is where the font size is
        // read.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible())
                janela = w;
        QVERIFY(janela);
        QCOMPARE(janela->font().pixelSize(), 11);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        QToolTip::hideText();
    }

    // The program's wiring: a built screen opens from its entry; an entry
    // whose screen is not built is disabled, keeps its hint and opens nothing.
    void entradasLigadas_data()
    {
        // As listed, every row names a class, so each entry is expected to be enabled and to open
        // that screen.
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("classe"); // empty: not built yet
        QTest::newRow("JOGOS") << 0 << "TfJogos";
        QTest::newRow("TIMES") << 1 << "TfTimes";
        QTest::newRow("CLASSIFICAÇÃO") << 2 << "TfClassificacao";
        QTest::newRow("RANKING") << 3 << "TfRanking";
        QTest::newRow("QUIZ GAME") << 4 << "TfQuizGame";
        QTest::newRow("REGRAS") << 5 << "TfRegras";
        QTest::newRow("SKINS") << 6 << "TfSkin";
        QTest::newRow("ATUALIZAÇÃO") << 7 << "TfAtualizacao";
    }
    void entradasLigadas()
    {
        QFETCH(int, indice);
        QFETCH(QString, classe);
        ArvoreTeste arvore;
        MensagensCapturadas msgs;
        Dicas::instala();
        // m.menu is the menu under test in this test.
        aux::MenuAberto m;
        m.menu.resize(1028, 753);
        aux::mostra(&m.menu);
        QAbstractButton* b = m.menu.botoes[indice];
        QCOMPARE(b->isEnabled(), !classe.isEmpty());

        // The hint shows whether or not the entry is enabled.
        const QString dica = b->toolTip();
        QVERIFY(!dica.isEmpty());
        QHelpEvent ev(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(b, &ev);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), dica);
        QToolTip::hideText();

        QString vista;
        QPointer<QWidget> tela;
        // Every screen is a dialog (the team screen carries the frame without being one).
        aux::quandoAparecer(aux::modal<QDialog>(), [&](QWidget* w) {
            tela = w;
            vista = QString::fromLatin1(w->metaObject()->className());
            // Clicking the screen's close button must both close and free it, which the QPointer
            // check below confirms.
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        }, classe.isEmpty() ? 300 : 5000);
        QTest::mouseClick(b, Qt::LeftButton);
        if (classe.isEmpty())
            QTest::qWait(400); // give a wrongly opened screen the time to show
        QCOMPARE(vista, classe);
        QVERIFY(tela.isNull());
        QVERIFY(msgs.lista.isEmpty());
    }

    // A disabled entry looks different from an enabled one, and an action
    // given to it enables it.
    void entradaSemTelaApareceDesabilitada()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        menu.resize(1028, 753);
        aux::mostra(&menu);
        // A bare TfmMenu, unlike aux::MenuAberto above, is expected to have Ranking disabled until
        // an action is given to it.
        QAbstractButton* b = menu.botoes[TfmMenu::Ranking];
        QVERIFY(!b->isEnabled());
        const QImage desabilitado = b->grab().toImage();
        int vezes = 0;
        // The action receives the menu itself. The counter proves that a single click runs it
        // exactly once.
        menu.defineAcao(TfmMenu::Ranking, [&](QWidget* m) {
            QCOMPARE(m, &menu);
            ++vezes;
        });
        QVERIFY(b->isEnabled());
        QVERIFY(b->grab().toImage() != desabilitado);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(vezes, 1);
    }

    void fecharEncerraOPrograma()
    {
        ArvoreTeste arvore;
        auto* menu = new TfmMenu;
        // fmMenu is set so the test can check that deleting the menu resets it to nullptr.
        fmMenu = menu;
        menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The zero-delay timer queues the click to run only once exec() below has started the
        // event loop.
        QTimer::singleShot(0, menu, [menu] { QTest::mouseClick(menu->epEfButton1, Qt::LeftButton); });
        QTimer guarda;
        guarda.setSingleShot(true);
        bool estourou = false;
        // After 5 s the guard ends the loop with code 1, so a close that does not end the program
        // fails instead of hanging.
        connect(&guarda, &QTimer::timeout, [&] { estourou = true; QCoreApplication::exit(1); });
        guarda.start(5000);
        const int rc = QCoreApplication::exec();
        QVERIFY(!estourou);
        QCOMPARE(rc, 0);
        QVERIFY(!menu->isVisible());
        delete menu;
        QVERIFY(fmMenu == nullptr);
    }
};

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
