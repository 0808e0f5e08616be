// The data grids' shared keyboard behaviour: Tab leaves a grid, the arrows
// move inside it, the current cell shows a frame only while the grid has the
// focus, and a grid without the focus shows no highlighted row.
#include "ui/shell/Estilo.h"
#include "ui/shell/Grades.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// A window with a field, the grid (3 x 3, the middle column empty) and a button.
struct Janela {
    QWidget w;
    QLineEdit* antes = new QLineEdit(&w);
    QTableView* grade = new QTableView(&w);
    QPushButton* depois = new QPushButton(QStringLiteral("OK"), &w);
    QStandardItemModel modelo{3, 3};

    explicit Janela(bool estilo)
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(antes);
        l->addWidget(grade);
        l->addWidget(depois);
        for (int r = 0; r < 3; ++r) {
            modelo.setItem(r, 0, new QStandardItem(QStringLiteral("L%1").arg(r)));
            modelo.setItem(r, 1, new QStandardItem(QString()));
            modelo.setItem(r, 2, new QStandardItem(QStringLiteral("%1").arg(r * 7)));
        }
        grade->setModel(&modelo);
        if (estilo) {
            estilizaGrade(grade);
        } else {
            grade->setSelectionBehavior(QAbstractItemView::SelectRows);
            Grades::acessivel(grade);
        }
        // A grid keeps its look only after the model is set.
        w.resize(400, 300);
        w.show();
    }
};

QColor pixel(QWidget* w, QPoint p)
{
    return w->grab().toImage().pixelColor(p * w->devicePixelRatio());
}

} // namespace

class TstGrades : public QObject {
    Q_OBJECT

private slots:
    void tabSaiDaGrade_data()
    {
        QTest::addColumn<bool>("estilo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<QString>("destino");
        QTest::newRow("helper, Tab") << false << int(Qt::Key_Tab) << 0 << QStringLiteral("depois");
        QTest::newRow("helper, Shift+Tab") << false << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                                           << QStringLiteral("antes");
        QTest::newRow("standings look, Tab") << true << int(Qt::Key_Tab) << 0 << QStringLiteral("depois");
        QTest::newRow("standings look, Shift+Tab")
            << true << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QStringLiteral("antes");
    }
    void tabSaiDaGrade()
    {
        QFETCH(bool, estilo);
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(QString, destino);
        Janela j(estilo);
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.grade->setFocus();
        j.grade->setCurrentIndex(j.modelo.index(0, 0));
        QTRY_VERIFY(j.grade->hasFocus());
        // The arrows stay inside.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), j.grade);
        QCOMPARE(j.grade->currentIndex().row(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QWidget* esperado = destino == QLatin1String("antes") ? static_cast<QWidget*>(j.antes) : j.depois;
        QCOMPARE(QApplication::focusWidget(), esperado);
        QCOMPARE(j.grade->currentIndex().row(), 1);
    }

    void celulaAtualSoComFoco_data()
    {
        QTest::addColumn<bool>("estilo");
        QTest::newRow("helper") << false;
        QTest::newRow("standings look") << true;
    }
    void celulaAtualSoComFoco()
    {
        QFETCH(bool, estilo);
        Janela j(estilo);
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.grade->setFocus();
        j.grade->setCurrentIndex(j.modelo.index(1, 0));
        QTRY_VERIFY(j.grade->hasFocus());
        QTest::keyClick(j.grade, Qt::Key_Right); // to the empty cell of row 1
        QCOMPARE(j.grade->currentIndex(), j.modelo.index(1, 1));
        QApplication::processEvents();
        QWidget* vp = j.grade->viewport();
        const QRect cel = j.grade->visualRect(j.modelo.index(1, 1));
        const QRect outra = j.grade->visualRect(j.modelo.index(1, 2));
        // The frame on the current cell's edge; the cell beside it has none.
        QCOMPARE(pixel(vp, QPoint(cel.left(), cel.center().y())), Estilo::celulaFocada);
        QCOMPARE(pixel(vp, QPoint(cel.center().x(), cel.top())), Estilo::celulaFocada);
        QVERIFY(pixel(vp, QPoint(outra.left() + 1, outra.center().y())) != Estilo::celulaFocada);
        // The selected row shows while the grid has the focus.
        const QColor base = j.grade->palette().color(QPalette::Base);
        QVERIFY(pixel(vp, cel.center()) != base);

        QTest::keyClick(j.grade, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), j.depois);
        QApplication::processEvents();
        // No frame and no highlight once the focus is elsewhere.
        QVERIFY(pixel(vp, QPoint(cel.left(), cel.center().y())) != Estilo::celulaFocada);
        QCOMPARE(pixel(vp, cel.center()), base);
        QCOMPARE(pixel(vp, j.grade->visualRect(j.modelo.index(0, 1)).center()), base);

        // Back in the grid: the same cell, framed and highlighted again.
        QTest::keyClick(j.depois, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), j.grade);
        QApplication::processEvents();
        QCOMPARE(j.grade->currentIndex(), j.modelo.index(1, 1));
        QCOMPARE(pixel(vp, QPoint(cel.left(), cel.center().y())), Estilo::celulaFocada);
        QVERIFY(pixel(vp, cel.center()) != base);
    }
};

QTEST_MAIN(TstGrades)
#include "tst_grades.moc"
