// The whole program on the screen it runs on: one factor, on top of the
// desktop's own scale, makes the design fill the screen in the dimension that
// binds; the menu and the framed screens keep the design's proportions,
// centred over the page colour. CTest runs this on simulated screens of
// several sizes (and the default one); every expectation follows from the
// screen the test finds.
#include "Auxiliar.h"

#include "ArvoreTeste.h"
#include "ui/screens/pTimes.h"
#include "ui/shell/Escala.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Padrao.h"

#include <QAbstractButton>
#include <QScreen>
#include <QtTest>

namespace {

const QSize kDesenho(1028, 753);
const QColor kPagina(156, 174, 197);

// A rectangle in the screen's own pixels.
QRectF nativo(const QRect& r, double dpr)
{
    return QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr);
}

QRect naJanela(QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool perto(double a, double b, double tolerancia = 2.0)
{
    return qAbs(a - b) <= tolerancia;
}

} // namespace

class TstProporcao : public QObject {
    Q_OBJECT

    double m_dprDesktop = 1;
    QSize m_nativo; // the free area in the screen's pixels
    double m_fator = 1;

    // The design area of a maximised window: of the design size, centred,
    // and, in the screen's pixels, as large as the screen lets it be.
    void confereArea(QWidget* janela, QWidget* area)
    {
        QVERIFY(area);
        QCOMPARE(area->size(), kDesenho);
        const QRect r = naJanela(area);
        QVERIFY2(qAbs(r.left() - (janela->width() - r.right() - 1)) <= 1, qPrintable(QStringLiteral("margens %1 e %2").arg(r.left()).arg(janela->width() - r.right() - 1)));
        QVERIFY(qAbs(r.top() - (janela->height() - r.bottom() - 1)) <= 1);
        const QRectF n = nativo(r, janela->devicePixelRatioF());
        const double escala = qMin(m_nativo.width() / 1028.0, m_nativo.height() / 753.0);
        QVERIFY2(perto(n.width(), 1028 * escala) && perto(n.height(), 753 * escala),
                 qPrintable(QStringLiteral("%1 x %2 na tela").arg(n.width()).arg(n.height())));
        // The margin, where there is one, shows the page colour.
        const QImage quadro = janela->grab().toImage();
        const double d = quadro.devicePixelRatio();
        if (r.left() >= 3)
            QCOMPARE(quadro.pixelColor(int(1 * d), int(janela->height() / 2 * d)), kPagina);
        if (r.top() >= 3)
            QCOMPARE(quadro.pixelColor(int(janela->width() / 2 * d), int(1 * d)), kPagina);
    }

    void maximiza(QWidget* janela)
    {
        janela->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        janela->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        QCOMPARE(janela->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    }

private slots:
    void initTestCase()
    {
        // Before any window, as at program start.
        QScreen* tela = QGuiApplication::primaryScreen();
        QVERIFY(tela);
        m_dprDesktop = tela->devicePixelRatio();
        const QSize livre = tela->availableGeometry().size();
        m_nativo = QSize(qRound(livre.width() * m_dprDesktop), qRound(livre.height() * m_dprDesktop));
        m_fator = Escala::aplica();
        QCOMPARE(m_fator, Escala::fator(livre) > 0.995 && Escala::fator(livre) < 1.005 ? 1.0 : Escala::fator(livre));
    }

    void fator_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("esperado");
        QTest::newRow("o desenho") << QSizeF(1028, 753) << 1.0;
        QTest::newRow("1280 x 800: a altura manda") << QSizeF(1280, 800) << 800.0 / 753;
        QTest::newRow("1920 x 1080") << QSizeF(1920, 1080) << 1080.0 / 753;
        QTest::newRow("4K") << QSizeF(3840, 2160) << 2160.0 / 753;
        QTest::newRow("retrato: a largura manda") << QSizeF(800, 1280) << 800.0 / 1028;
        QTest::newRow("menor que o desenho") << QSizeF(1024, 600) << 600.0 / 753;
        QTest::newRow("vazia") << QSizeF(0, 0) << 1.0;
    }
    void fator()
    {
        QFETCH(QSizeF, area);
        QFETCH(double, esperado);
        QVERIFY(qFuzzyCompare(Escala::fator(area), esperado));
    }

    void escalaDoPrograma()
    {
        QScreen* tela = QGuiApplication::primaryScreen();
        const QSize livre = tela->availableGeometry().size();
        // The design fits and fills the binding dimension of the free area.
        QVERIFY2(livre.width() >= kDesenho.width() - 1 && livre.height() >= kDesenho.height() - 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(livre.width()).arg(livre.height())));
        QVERIFY(livre.width() <= kDesenho.width() + 1 || livre.height() <= kDesenho.height() + 1);
        // On top of the desktop's own scale, never instead of it.
        QVERIFY(qFuzzyCompare(tela->devicePixelRatio(), m_dprDesktop * m_fator));
    }

    void menu()
    {
        ArvoreTeste arvore;
        aux::MenuAberto aberto;
        TfmMenu& menu = aberto.menu;
        menu.setGeometry(QGuiApplication::primaryScreen()->geometry());
        menu.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const double d = menu.devicePixelRatioF();
        const QRectF figura = nativo(menu.imMenu->geometry(), d);
        const double escala = figura.width() / 1028.0;
        QVERIFY(perto(figura.height(), 753 * escala));
        const QPoint lugares[8] = {{40, 200}, {40, 250}, {40, 300}, {40, 350}, {630, 200}, {630, 250}, {630, 300}, {630, 350}};
        for (int i = 0; i < 8; ++i) {
            const QRectF b = nativo(menu.botoes[i]->geometry(), d);
            QVERIFY2(perto(b.width(), 130 * escala) && perto(b.height(), 48 * escala),
                     qPrintable(QStringLiteral("botão %1: %2 x %3").arg(i + 1).arg(b.width()).arg(b.height())));
            QVERIFY(perto(b.left() - figura.left(), lugares[i].x() * escala, 3));
            QVERIFY(perto(b.top() - figura.top(), lugares[i].y() * escala, 3));
        }
        // The picture is as large as the screen lets it be.
        const QSize todo = QGuiApplication::primaryScreen()->geometry().size() * d;
        QVERIFY(perto(escala, qMin(todo.width() / 1028.0, todo.height() / 753.0), 0.01));
    }

    void telaComMoldura()
    {
        ArvoreTeste arvore;
        aux::MenuAberto aberto;
        TfmPadrao tela;
        maximiza(&tela);
        QWidget* area = tela.findChild<QWidget*>(QStringLiteral("desenho"));
        confereArea(&tela, area);
        // The frame's pieces stand where the design puts them, scaled with it.
        auto* fechar = tela.findChild<QWidget*>(QStringLiteral("epEfButton1"));
        QVERIFY(fechar);
        QCOMPARE(area->findChild<QWidget*>(QStringLiteral("epEfButton1")), fechar);
        QCOMPARE(tela.centro()->window(), &tela);
        QVERIFY(area->isAncestorOf(tela.centro()));
        const QRect c = tela.centro()->geometry().translated(tela.centro()->parentWidget()->mapTo(area, QPoint(0, 0)));
        QVERIFY2(c.right() < kDesenho.width() && c.bottom() < kDesenho.height(), qPrintable(QStringLiteral("%1,%2").arg(c.right()).arg(c.bottom())));
    }

    void telaDosTimes()
    {
        ArvoreTeste arvore;
        aux::MenuAberto aberto;
        TfTimes tela;
        maximiza(&tela);
        QWidget* area = tela.findChild<QWidget*>(QStringLiteral("desenho"));
        confereArea(&tela, area);
        // The team picker opens over the page at its design place.
        QVERIFY(area->isAncestorOf(tela.pnMenuTimes));
        QTest::mouseClick(tela.btMenuTimes, Qt::LeftButton);
        QTRY_VERIFY(tela.pnMenuTimes->isVisible());
        QCOMPARE(naJanela(tela.pnMenuTimes).topLeft() - naJanela(area).topLeft(), QPoint(594, 52));
    }
};

QTEST_MAIN(TstProporcao)
#include "tst_proporcao.moc"
