// The keyboard on the program's controls: Enter presses every kind of button
// as Space does (in a dialog the default button is not pressed as well), and
// every kind of control shows a focus mark that stands out at least 3 : 1
// from what it is drawn on, on each of the frame's backgrounds.
#include "telas/Teclado.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Estilo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using Fabrica = std::function<QWidget*(QWidget* pai)>;

// A window (a dialog with a default button when asked) holding a field that
// starts with the focus and the control under test.
struct Janela {
    // Owns the top-level window; the field, panel, control and default button are Qt children of
    // it, so all of them are deleted when the Janela goes out of scope at the end of a test.
    std::unique_ptr<QWidget> w;
    QLineEdit* campo = nullptr;
    QWidget* controle = nullptr;
    QPushButton* padrao = nullptr;
    // The coloured panel the control sits on; the contrast test grabs from this panel, so its
    // background colour is part of both images.
    QWidget* fundo = nullptr;

    // The colour only changes the panel behind the control; enterComoEspaco and
    // enterNoCampoAindaAceitaODialogo keep the default Estilo::pagina.
    Janela(const Fabrica& fabrica, bool dialogo, const QColor& cor = Estilo::pagina)
    {
        // A QDialog is needed so that Enter has its default-button meaning, which the dialog rows
        // check is not also triggered.
        w.reset(dialogo ? new QDialog : new QWidget);
        auto* l = new QVBoxLayout(w.get());
        // The field is created before the control, so it comes first in the tab order: tests put
        // the focus here and one Tab then reaches the control.
        campo = new QLineEdit(w.get());
        campo->setAccessibleName(QStringLiteral("Campo"));
        l->addWidget(campo);
        fundo = new QWidget(w.get());
        // Without auto-fill the palette's Window colour would not be painted, and the grabs would
        // show the parent's background instead of the chosen one.
        fundo->setAutoFillBackground(true);
        QPalette p = fundo->palette();
        p.setColor(QPalette::Window, cor);
        fundo->setPalette(p);
        auto* lf = new QHBoxLayout(fundo);
        // The 12-pixel margins leave room for the 5-pixel margin the contrast test grabs around
        // the control, so that area stays inside the panel.
        lf->setContentsMargins(12, 12, 12, 12);
        // Parented to the panel, so the control's geometry() is in the panel's coordinates, which
        // the grab in marcaDeFocoContrasta relies on.
        controle = fabrica(fundo);
        lf->addWidget(controle);
        l->addWidget(fundo);
        if (dialogo) {
            padrao = new QPushButton(QStringLiteral("OK"), w.get());
            padrao->setDefault(true);
            // Clicking the default button accepts the dialog, which hides it and sets its result
            // to Accepted; the tests check for both.
            QObject::connect(padrao, &QPushButton::clicked, static_cast<QDialog*>(w.get()), &QDialog::accept);
            l->addWidget(padrao);
        }
        w->resize(300, 160);
        w->show();
    }
};

// Maps a data-row type name to a function that builds that control under the given parent; the
// name is captured by value because the function is called after fabricaDe returns. A name not
// listed gives nullptr.
Fabrica fabricaDe(const QString& tipo)
{
    return [tipo](QWidget* pai) -> QWidget* {
        if (tipo == QLatin1String("BotaoAzul"))
            return new BotaoAzul(QStringLiteral("Salvar"), pai);
        if (tipo == QLatin1String("QPushButton"))
            return new QPushButton(QStringLiteral("Salvar"), pai);
        if (tipo == QLatin1String("QToolButton")) {
            auto* b = new QToolButton(pai);
            b->setText(QStringLiteral("Salvar"));
            // Set explicitly so that Tab from the field lands on this button.
            b->setFocusPolicy(Qt::StrongFocus);
            return b;
        }
        if (tipo == QLatin1String("QToolButton da faixa")) {
            auto* b = new QToolButton(pai);
            b->setText(QStringLiteral("R"));
            b->setAutoRaise(true);
            b->setFocusPolicy(Qt::StrongFocus);
            // The strip's button takes its focus mark from Estilo::focoBotaoIcone's style sheet
            // rather than from the plain style.
            b->setStyleSheet(Estilo::focoBotaoIcone());
            return b;
        }
        if (tipo == QLatin1String("QCheckBox"))
            return new QCheckBox(QStringLiteral("Mostrar"), pai);
        if (tipo == QLatin1String("QSpinBox"))
            return new QSpinBox(pai);
        if (tipo == QLatin1String("QComboBox")) {
            auto* c = new QComboBox(pai);
            c->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});
            return c;
        }
        if (tipo == QLatin1String("QLineEdit"))
            return new QLineEdit(pai);
        return nullptr;
    };
}

} // namespace

class TstBotoes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the program does at start.
        Acessibilidade::instala();
    }

    void enterComoEspaco_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("dialogo");
        QTest::addColumn<int>("modificador");
        // Three rows for each button type, nine in all: in a plain window, in a dialog with a
        // default button, and with the keypad's Enter.
        for (const char* tipo : {"BotaoAzul", "QPushButton", "QToolButton"}) {
            QTest::addRow("%s numa janela", tipo) << QString::fromLatin1(tipo) << false << int(Qt::NoModifier);
            QTest::addRow("%s num diálogo", tipo) << QString::fromLatin1(tipo) << true << int(Qt::NoModifier);
            QTest::addRow("%s, Enter do teclado numérico", tipo)
                << QString::fromLatin1(tipo) << false << int(Qt::KeypadModifier);
        }
    }
    void enterComoEspaco()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, dialogo);
        QFETCH(int, modificador);
        Janela j(fabricaDe(tipo), dialogo);
        // Keys are sent to the focus widget, so the window must be active before the focus and the
        // key clicks mean anything.
        QVERIFY(QTest::qWaitForWindowActive(j.w.get()));
        j.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        // All three types in the data are QAbstractButton subclasses, so the cast finds the
        // button.
        auto* botao = qobject_cast<QAbstractButton*>(j.controle);
        int cliques = 0;
        connect(botao, &QAbstractButton::clicked, this, [&cliques] { ++cliques; });
        int padrao = 0;
        if (j.padrao)
            connect(j.padrao, &QAbstractButton::clicked, this, [&padrao] { ++padrao; });

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), j.controle);
        // The keypad's Enter arrives as Key_Enter with KeypadModifier, the main one as Key_Return;
        // for example, the row "QToolButton, Enter do teclado numérico" sends Key_Enter with
        // KeypadModifier.
        const Qt::Key enter = modificador == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        QTest::keyClick(QApplication::focusWidget(), enter, Qt::KeyboardModifiers(modificador));
        QCOMPARE(cliques, 1);
        QCOMPARE(padrao, 0);
        // accept() would have hidden the dialog, so a visible window also shows that Enter did not
        // reach the default button.
        QVERIFY(j.w->isVisible());
        // Space does the same, once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(cliques, 2);
        QCOMPARE(padrao, 0);
        QCOMPARE(QApplication::focusWidget(), j.controle);
    }

    void enterNoCampoAindaAceitaODialogo()
    {
        // Enter outside a button keeps its meaning: the dialog's default button.
        Janela j(fabricaDe(QStringLiteral("QToolButton")), true);
        QVERIFY(QTest::qWaitForWindowActive(j.w.get()));
        j.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        int cliques = 0;
        connect(qobject_cast<QAbstractButton*>(j.controle), &QAbstractButton::clicked, this, [&cliques] { ++cliques; });
        // The key goes straight to the field, which still has the focus, so the tool button must
        // see no click.
        QTest::keyClick(j.campo, Qt::Key_Return);
        QCOMPARE(cliques, 0);
        QCOMPARE(static_cast<QDialog*>(j.w.get())->result(), int(QDialog::Accepted));
    }

    void marcaDeFocoContrasta_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QColor>("fundo");
        const QList<QPair<const char*, QColor>> fundos = {
            {"página", Estilo::pagina}, {"moldura", Estilo::cinzaMoldura}, {"branco", QColor(Qt::white)}};
        // Eight control types on three backgrounds give 24 rows.
        for (const char* tipo : {"BotaoAzul", "QPushButton", "QToolButton", "QToolButton da faixa", "QCheckBox",
                                 "QSpinBox", "QComboBox", "QLineEdit"})
            for (const auto& [nome, cor] : fundos)
                QTest::addRow("%s sobre %s", tipo, nome) << QString::fromLatin1(tipo) << cor;
    }
    void marcaDeFocoContrasta()
    {
        QFETCH(QString, tipo);
        QFETCH(QColor, fundo);
        Janela j(fabricaDe(tipo), false, fundo);
        QVERIFY(QTest::qWaitForWindowActive(j.w.get()));
        j.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        QApplication::processEvents();
        // The control and a margin around it, before and after Tab brings the focus.
        const QRect r = j.controle->geometry();
        // The 5-pixel margin takes in a mark drawn just outside the control's own rectangle.
        const QRect area = r.adjusted(-5, -5, 5, 5);
        const QImage antes = j.fundo->grab(area).toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Having the control as an ancestor of the focus widget also counts, in case a control
        // passes the focus to a child widget.
        QVERIFY(j.controle->hasFocus() || j.controle->isAncestorOf(QApplication::focusWidget()));
        QApplication::processEvents();
        // Gives pending repaints time to happen before the second grab.
        QTest::qWait(50);
        const QImage depois = j.fundo->grab(area).toImage();
        // Both images are compared pixel by pixel at the same positions, so they must have the
        // same size.
        QCOMPARE(antes.size(), depois.size());
        // The mark: pixels the focus changed to a colour at least 3 : 1 from
        // the one they had. It runs along all four sides of the control.
        const QRect dentro = r.translated(-area.topLeft());
        bool cima = false, baixo = false, esquerda = false, direita = false;
        // Grabs are in device pixels; dividing by the ratio gives logical points, so at ratio 2
        // the pixel (20, 11) becomes (10, 6).
        const qreal dpr = depois.devicePixelRatio();
        for (int y = 0; y < depois.height(); ++y)
            for (int x = 0; x < depois.width(); ++x) {
                if (teclado::contraste(depois.pixelColor(x, y), antes.pixelColor(x, y)) < 3.0)
                    continue;
                const QPoint p(qRound(x / dpr), qRound(y / dpr));
                // Pixels within 3 of a corner count for neither neighbouring side; with dentro at
                // (5, 5), 80 x 30, meioH means 8 < x < 81, a top pixel has y <= 8 and a bottom one
                // y >= 31, including pixels in the margin outside.
                const bool meioH = p.x() > dentro.left() + 3 && p.x() < dentro.right() - 3;
                const bool meioV = p.y() > dentro.top() + 3 && p.y() < dentro.bottom() - 3;
                cima |= meioH && p.y() <= dentro.top() + 3;
                baixo |= meioH && p.y() >= dentro.bottom() - 3;
                esquerda |= meioV && p.x() <= dentro.left() + 3;
                direita |= meioV && p.x() >= dentro.right() - 3;
            }
        // The message says which sides had no mark.
        QVERIFY2(cima && baixo && esquerda && direita,
                 qPrintable(QStringLiteral("marca: cima %1 baixo %2 esquerda %3 direita %4")
                                .arg(cima).arg(baixo).arg(esquerda).arg(direita)));
    }
};

QTEST_MAIN(TstBotoes)
#include "tst_botoes.moc"
