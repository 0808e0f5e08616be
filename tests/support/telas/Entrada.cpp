/*
 * Drives screen-test input on grids and windows. The cell helpers find an index in the grid's
 * model, scroll it into view and aim at the centre of its visual rectangle. The "Real" helpers
 * send mouse and key input to the window handle, with short waits so the event loop runs between
 * steps. The typing and key helpers reach the line editor the grid holds on its current cell.
 */
#include "Entrada.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace entrada {

void mostra(QWidget* janela)
{
    janela->show();
    // QVERIFY returns early on a timeout, so events are processed only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
}

QString celula(const QAbstractItemView* grade, int linha, int coluna)
{
    return grade->model()->index(linha, coluna).data().toString();
}

QLineEdit* editor(const QAbstractItemView* grade)
{
    return qobject_cast<QLineEdit*>(grade->indexWidget(grade->currentIndex()));
}

void clica(QAbstractItemView* grade, int linha, int coluna, Qt::MouseButton botao)
{
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    QTest::mouseClick(grade->viewport(), botao, {}, grade->visualRect(i).center());
}

void digita(QAbstractItemView* grade, const QString& texto)
{
    QLineEdit* ed = editor(grade);
    QVERIFY(ed);
    // Selecting all and erasing it first makes the typed text replace the editor's content instead
    // of adding to it.
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Backspace);
    QTest::keyClicks(ed, texto);
}

void tecla(QAbstractItemView* grade, Qt::Key k)
{
    QLineEdit* ed = editor(grade);
    // With no editor open, the key goes to the grid itself.
    QTest::keyClick(ed ? static_cast<QWidget*>(ed) : grade, k);
}

QMenu* menuDaLinha(QAbstractItemView* grade, QMenu* menu, int linha, int colunaClicada, int colunaDoMenu)
{
    clica(grade, linha, colunaClicada);
    const QPoint p = grade->visualRect(grade->model()->index(linha, colunaDoMenu)).center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, grade->viewport()->mapToGlobal(p));
    QApplication::sendEvent(grade->viewport(), &e);
    (void)QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000);
    return menu;
}

void clicaNaBorda(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

void cliqueReal(QWidget* janela, QWidget* w, QPoint pos)
{
    // Only x is tested, so the default QPoint(-1, -1) means the widget's centre.
    if (pos.x() < 0)
        pos = w->rect().center();
    const QPoint p = w->mapTo(janela, pos);
    QWindow* j = janela->windowHandle();
    QTest::mouseMove(j, p);
    QTest::mousePress(j, Qt::LeftButton, {}, p);
    // The 60 ms pause between press and release lets the event loop run, as during a held click.
    QTest::qWait(60);
    QTest::mouseRelease(j, Qt::LeftButton, {}, p);
    QTest::qWait(20);
}

void cliqueRealNaCelula(QWidget* janela, QAbstractItemView* grade, int linha, int coluna)
{
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    cliqueReal(janela, grade->viewport(), grade->visualRect(i).center());
}

void teclaReal(QWidget* janela, Qt::Key k, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(janela->windowHandle(), k, mod);
    QTest::qWait(20);
}

void digitaReal(QWidget* janela, const QString& texto)
{
    for (const QChar ch : texto) {
        // Each character is its own key click to the window, followed by a 20 ms pause.
        QTest::keyClick(janela->windowHandle(), ch.toLatin1());
        QTest::qWait(20);
    }
}

void passaSobre(QWidget* janela, QWidget* w, QPoint pos)
{
    if (pos.x() < 0)
        pos = w->rect().center();
    QTest::mouseMove(janela->windowHandle(), w->mapTo(janela, pos));
    QApplication::processEvents();
}

} // namespace entrada
