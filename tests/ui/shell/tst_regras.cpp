// The rules and update pages, the HTML view they use, and the menu buttons
// that open the shell screens.
#include "Auxiliar.h"

#include "ArvoreTeste.h"
#include "telas/Navegador.h"
#include "ui/shell/Abertura.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"
#include "ui/shell/VisorHtml.h"
#include "ui/shell/pAtualizacao.h"
#include "ui/shell/pPatrocinio.h"
#include "ui/shell/pRegras.h"
#include "ui/shell/pSkin.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

namespace {

using aux::mostra;

// Every rules page of the tree says which page it is.
void paginasDeRegras()
{
    // Writes pages 0 through 20, which is 21 files, one for each of the 21 buttons counted in
    // aberturaMostraInicio. Each body names its own number, so a test can tell from the visible
    // text which file was loaded. Calling it again rewrites every file, which is how
    // paginaAusenteMoveDestaque brings a removed page back.
    for (int n = 0; n <= 20; ++n)
        aux::escreve(Caminhos::atual().regras(n),
                     QStringLiteral("<html><body><p>Esta é a página %1.</p></body></html>").arg(n).toUtf8());
}

// Yellow caption pixels: what marks the highlighted button on screen.
bool captionAmarelo(QWidget* b)
{
    // Works from the widget as it is drawn, not from its state. It stops at the first pixel with
    // red and green above 200 and blue below 100. A button with no such pixel anywhere counts as
    // not highlighted.
    const QImage img = b->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 100)
                return true;
        }
    return false;
}

// Exact match on the button's caption, searched in list order. A caption that no button carries
// gives null.
BotaoAzul* botao(TfRegras& tela, const QString& caption)
{
    for (BotaoAzul* b : tela.botoes)
        if (b->text() == caption)
            return b;
    return nullptr;
}

} // namespace

class TstRegras : public QObject {
    Q_OBJECT
private slots:
    void aberturaMostraInicio();
    void botoesMovemDestaque_data();
    void botoesMovemDestaque();
    void paginaAusenteMoveDestaque();
    void visorSegueLinks();
    void atualizacaoRecarregaAoVoltar();
    void atualizacaoNaoRecarregaNaTrocaDeAplicativo();
    void menuAbreTelas_data();
    void menuAbreTelas();
};

// With every page present, the screen opens on page 0 and only the "Início" button shows yellow.
// Every other button is checked for the absence of yellow.
void TstRegras::aberturaMostraInicio()
{
    ArvoreTeste arvore;
    paginasDeRegras();
    TfRegras tela;
    mostra(&tela);
    // The expected caption includes its leading space, and the comparison is exact.
    QCOMPARE(tela.caption(), QStringLiteral(" REGRAS"));
    QCOMPARE(tela.botoes.size(), 21);
    QVERIFY(tela.wbRegras->toPlainText().contains(QStringLiteral("Esta é a página 0.")));
    for (BotaoAzul* b : tela.botoes)
        QCOMPARE(captionAmarelo(b), b->text() == QStringLiteral("Início"));
    QCOMPARE(botao(tela, "Início")->toolTip(), QStringLiteral("Regras do Futebol"));
    QCOMPARE(botao(tela, "4º Árbitro")->toolTip(), QStringLiteral("O Quarto Árbitro"));
}

// Each row gives the clicks in order and the page whose text must end up on screen. Only the last
// click decides both the page and the highlighted button. For example, "Regra 14" then "4º
// Árbitro" ends on page 20 with only "4º Árbitro" yellow. Clicking "A. Técnica" twice must still
// leave it highlighted on page 19.
void TstRegras::botoesMovemDestaque_data()
{
    QTest::addColumn<QStringList>("cliques");
    QTest::addColumn<int>("pagina");
    QTest::newRow("Regra 14") << QStringList{"Regra 14"} << 14;
    QTest::newRow("Regra 14, depois 4º Árbitro") << QStringList{"Regra 14", "4º Árbitro"} << 20;
    QTest::newRow("Penalti") << QStringList{"Penalti"} << 18;
    QTest::newRow("Regra 15") << QStringList{"Regra 15"} << 15;
    QTest::newRow("de volta ao Início") << QStringList{"Regra 2", "Início"} << 0;
    QTest::newRow("mesmo botão duas vezes") << QStringList{"A. Técnica", "A. Técnica"} << 19;
}

void TstRegras::botoesMovemDestaque()
{
    QFETCH(QStringList, cliques);
    QFETCH(int, pagina);
    ArvoreTeste arvore;
    paginasDeRegras();
    TfRegras tela;
    mostra(&tela);
    for (const QString& c : cliques) {
        QVERIFY(botao(tela, c));
        QTest::mouseClick(botao(tela, c), Qt::LeftButton);
    }
    // The message on failure is the viewer's whole text, which shows which page was loaded
    // instead.
    QVERIFY2(tela.wbRegras->toPlainText().contains(QStringLiteral("Esta é a página %1.").arg(pagina)),
             qPrintable(tela.wbRegras->toPlainText()));
    // A button is expected to show yellow exactly when its caption equals the last click, so a
    // highlight left on an earlier button also fails.
    for (BotaoAzul* b : tela.botoes)
        QCOMPARE(captionAmarelo(b), b->text() == cliques.last());
}

// Page 5's file is removed before the screen opens. Clicking its button shows the viewer's
// missing-page title, still moves the highlight from "Início" to "Regra 5", and raises no captured
// message.
void TstRegras::paginaAusenteMoveDestaque()
{
    ArvoreTeste arvore;
    MensagensCapturadas msgs;
    paginasDeRegras();
    QFile::remove(Caminhos::atual().regras(5));
    TfRegras tela;
    mostra(&tela);
    QTest::mouseClick(botao(tela, "Regra 5"), Qt::LeftButton);
    QVERIFY(tela.wbRegras->toPlainText().contains(VisorHtml::tituloPaginaAusente()));
    QVERIFY(captionAmarelo(botao(tela, "Regra 5")));
    QVERIFY(!captionAmarelo(botao(tela, "Início")));
    QCOMPARE(msgs.lista, QStringList());
    // The page comes back when the file is there again.
    paginasDeRegras();
    // Clicking the button that is already highlighted reads the file again, so the restored page 5
    // appears.
    QTest::mouseClick(botao(tela, "Regra 5"), Qt::LeftButton);
    QVERIFY(tela.wbRegras->toPlainText().contains(QStringLiteral("Esta é a página 5.")));
}

// Builds a small tree. a.htm has four links: a relative one into sub/, a web address, a missing
// file and a file URL with a host. b.htm links back with "../". c.htm holds raw
// single-byte-encoded text that the viewer must turn into the accented word checked at the end.
void TstRegras::visorSegueLinks()
{
    ArvoreTeste arvore;
    MensagensCapturadas msgs;
    Navegador navegador;
    const QString pasta = arvore.raiz() + QStringLiteral("/paginas");
    aux::escreve(pasta + "/a.htm", "<html><body><p>Primeira</p><a href=\"sub/b.htm\">adiante</a> "
                                   "<a href=\"http://exemplo.invalid/x.htm\">fora</a> "
                                   "<a href=\"falta.htm\">quebrado</a> "
                                   "<a href=\"file://servidor/compartilhado/d.htm\">rede</a></body></html>");
    aux::escreve(pasta + "/sub/b.htm", "<html><body><p>Segunda</p><a href=\"../a.htm\">volta</a></body></html>");
    // A page in Windows-1252, as older editors save them.
    aux::escreve(pasta + "/c.htm", QByteArray("<html><body><p>Cora\xe7\xe3o</p></body></html>"));

    VisorHtml visor;
    visor.resize(400, 300);
    mostra(&visor);
    visor.setFocus();
    visor.carrega(pasta + "/a.htm");
    QVERIFY(visor.toPlainText().contains("Primeira"));

    // Tab moves to the next link, Enter follows it (as a user does with the keyboard).
    auto segue = [&](int tabs) {
        visor.carrega(visor.pagina());
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(&visor, Qt::Key_Tab);
        QTest::keyClick(&visor, Qt::Key_Return);
    };
    segue(1);
    QVERIFY2(visor.toPlainText().contains("Segunda"), qPrintable(visor.toPlainText()));
    segue(1);
    QVERIFY(visor.toPlainText().contains("Primeira"));

    segue(2); // a web link goes to the user's browser; the page stays
    // The web address is recorded by the handler exactly once.
    QCOMPARE(navegador.abertos, QList<QUrl>{QUrl("http://exemplo.invalid/x.htm")});
    QVERIFY(visor.toPlainText().contains("Primeira"));

    segue(3); // a link to a missing page shows the program's own page
    QVERIFY(visor.toPlainText().contains(VisorHtml::tituloPaginaAusente()));
    QVERIFY(visor.paginaAusente());

    // The missing-page view replaced a.htm, so a.htm is loaded again before reaching its fourth
    // link.
    visor.carrega(pasta + "/a.htm");
    segue(4); // a file on another machine is neither read nor handed on
    QVERIFY(visor.toPlainText().contains("Primeira"));
    // The count stays at 1 from the web link, and a.htm is still shown. So the link to another
    // machine neither changed the page nor reached the handler.
    QCOMPARE(navegador.abertos.size(), 1);

    visor.carrega(pasta + "/c.htm");
    QVERIFY(visor.toPlainText().contains(QStringLiteral("Coração")));
    QCOMPARE(msgs.lista, QStringList());
}

// The update page is shown, then its link to outra.htm is followed with the keyboard. Opening the
// sponsorship window from slot 2's picture and closing it must bring the start page back once the
// screen is active again. fPatrocinio is a global created here and deleted and cleared at the end,
// so no dangling pointer outlives the test.
void TstRegras::atualizacaoRecarregaAoVoltar()
{
    ArvoreTeste arvore;
    MensagensCapturadas msgs;
    const Caminhos& c = Caminhos::atual();
    aux::escreve(c.atualizacao(), "<html><body><p>Página de atualização</p><a href=\"outra.htm\">outra</a></body></html>");
    aux::escreve(QFileInfo(c.atualizacao()).absolutePath() + "/outra.htm", "<html><body><p>Outra página</p></body></html>");
    aux::slot(2, "S", "dois", "Segundo");
    fPatrocinio = new TfPatrocinio;

    TfAtualizacao tela;
    mostra(&tela);
    QCOMPARE(tela.caption(), QStringLiteral(" ATUALIZAÇÃO"));
    QVERIFY(tela.wbAtualizacao->toPlainText().contains("Página de atualização"));
    tela.wbAtualizacao->setFocus();
    QTest::keyClick(tela.wbAtualizacao, Qt::Key_Tab);
    QTest::keyClick(tela.wbAtualizacao, Qt::Key_Return);
    QVERIFY(tela.wbAtualizacao->toPlainText().contains("Outra página"));

    // Open the sponsorship page from slot 2 and close it.
    aux::quandoAparecer(aux::modal<TfPatrocinio>(), [](QWidget* w) {
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
    });
    // Clicks inside the label at (10, 10), not at its centre.
    QTest::mouseClick(tela.findChild<QLabel*>(QStringLiteral("im2")), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(QApplication::activeWindow() == &tela);
    QTRY_VERIFY(tela.wbAtualizacao->toPlainText().contains("Página de atualização"));
    QCOMPARE(msgs.lista, QStringList());
    delete fPatrocinio;
    fPatrocinio = nullptr;
}

// Counterpart of the previous test. The active window is cleared and then set back to the screen,
// with events delivered after each step, and no other window of the program opens in between.
// Under those conditions the followed page must stay.
void TstRegras::atualizacaoNaoRecarregaNaTrocaDeAplicativo()
{
    ArvoreTeste arvore;
    const Caminhos& c = Caminhos::atual();
    aux::escreve(c.atualizacao(), "<html><body><a href=\"outra.htm\">outra</a></body></html>");
    aux::escreve(QFileInfo(c.atualizacao()).absolutePath() + "/outra.htm", "<html><body><p>Outra página</p></body></html>");
    TfAtualizacao tela;
    mostra(&tela);
    tela.wbAtualizacao->setFocus();
    QTest::keyClick(tela.wbAtualizacao, Qt::Key_Tab);
    QTest::keyClick(tela.wbAtualizacao, Qt::Key_Return);
    QVERIFY(tela.wbAtualizacao->toPlainText().contains("Outra página"));
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QApplication::setActiveWindow(&tela);
    QApplication::processEvents();
    QVERIFY(tela.wbAtualizacao->toPlainText().contains("Outra página"));
}

// Each row gives a menu button's object name, the class the opened screen must have, and its
// caption with a leading space.
void TstRegras::menuAbreTelas_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("caption");
    QTest::newRow("REGRAS") << "fcImageBtn6" << "TfRegras" << " REGRAS";
    QTest::newRow("SKINS") << "fcImageBtn7" << "TfSkin" << " SKINS";
    QTest::newRow("ATUALIZAÇÃO") << "fcImageBtn8" << "TfAtualizacao" << " ATUALIZAÇÃO";
}

void TstRegras::menuAbreTelas()
{
    QFETCH(QString, botao);
    QFETCH(QString, classe);
    QFETCH(QString, caption);
    ArvoreTeste arvore;
    MensagensCapturadas msgs;
    TfmMenu menu;
    Telas::liga(&menu);
    // Set to the local menu here and cleared at the end, before the menu is destroyed.
    fmMenu = &menu;
    mostra(&menu);

    QString classeVista, captionVista;
    bool menuBloqueado = false;
    QPointer<QWidget> tela;
    // The handler records the class, caption and blocking state before closing, because after
    // closing the screen is freed. The QPointer shows that: it turns null at the check further
    // down. The menu counts as blocked if it is disabled or if the new screen is the active modal
    // widget.
    aux::quandoAparecer(aux::modal<TfmPadrao>(), [&](QWidget* w) {
        tela = w;
        classeVista = QString::fromLatin1(w->metaObject()->className());
        captionVista = static_cast<TfmPadrao*>(w)->caption();
        menuBloqueado = !menu.isEnabled() || QApplication::activeModalWidget() == w;
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
    });
    QTest::mouseClick(menu.findChild<QAbstractButton*>(botao), Qt::LeftButton);
    QCOMPARE(classeVista, classe);
    QCOMPARE(captionVista, caption);
    QVERIFY(menuBloqueado);
    QVERIFY(tela.isNull()); // freed on closing
    // No global reference to the rules or update screen is left after it closes.
    QVERIFY(!fRegras && !fAtualizacao);
    QTRY_VERIFY(QApplication::activeWindow() == &menu);
    QCOMPARE(msgs.lista, QStringList());
    fmMenu = nullptr;
}

QTEST_MAIN(TstRegras)
#include "tst_regras.moc"
