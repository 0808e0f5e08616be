// The season's flow from the keyboard alone, with real key events: the menu
// (Tab and the arrows, Enter), the matches screen (a result typed, the match
// menu by the Menu key, a pick), the standings (Alt+L) and back to the menu
// with Escape. The two match grids (the matches screen's and the team
// screen's list): the focus leaving the grid saves the typed row, and the
// current cell is marked while the grid has the focus.
#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "telas/Ouvinte.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "shell/Auxiliar.h"
#include "ui/screens/GradeJogos.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/screens/pTimes.h"
#include "ui/shell/Estilo.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

void tecla(QWidget* janela, int k, Qt::KeyboardModifiers mod = {})
{
    QTest::keyClick(janela->windowHandle(), Qt::Key(k), mod);
    QTest::qWait(20);
}

void digita(QWidget* janela, const QString& texto)
{
    for (const QChar c : texto)
        tecla(janela, c.unicode());
}

QLineEdit* editor(TfJogos* t)
{
    auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return ed && t->dbJogos->isAncestorOf(ed) ? ed : nullptr;
}

// A match grid on its screen: the matches screen (the first day's matches)
// or the team screen (América-MG's matches), shown and active, over a fresh tree.
struct TelaComGrade : CenaMenu {
    QWidget* tela = nullptr;
    GradeJogos* grade = nullptr;
    Dataset* jogos = nullptr;
    // A control of the screen that takes the focus on a click and does not
    // save the row itself: the date field of the day's matches, a sponsor slot
    // of the team screen (its page is closed again).
    QWidget* outroControle = nullptr;

    explicit TelaComGrade(const QString& qual)
    {
        aux::slot(1, QStringLiteral("S"), QStringLiteral("Dica"), QStringLiteral("Patrocinador"));
        if (qual == QLatin1String("jogos")) {
            auto* t = new TfJogos;
            fJogos = t;
            tela = t;
            grade = t->dbJogos;
            jogos = t->Table1;
            outroControle = t->cbData;
        } else {
            auto* t = new TfTimes;
            fTimes = t;
            tela = t;
            grade = t->dbJogos;
            jogos = t->Query1;
            outroControle = aux::figura(t, 1);
        }
        tela->show();
        (void)QTest::qWaitForWindowActive(tela);
        QApplication::processEvents();
        if (auto* t = qobject_cast<TfJogos*>(tela)) {
            // The first day's matches: the date field is then a control to click.
            clica(t->rbData);
            t->cbData->setDate(QDate(2001, 8, 1));
        }
    }
    ~TelaComGrade()
    {
        delete tela;
        delete fPatrocinio;
        fPatrocinio = nullptr;
    }
    // A click as the window system delivers it: press, a pause, release.
    void clica(QWidget* w, QPoint pos = QPoint(-1, -1)) { entrada::cliqueReal(tela, w, pos); }
    void clicaNaCelula(int linha, int coluna) { entrada::cliqueRealNaCelula(tela, grade, linha, coluna); }
    QVariant jogo(int linha, const char* campo)
    {
        return arvore.valor(QStringLiteral("select %1 from Jogos where Cod_Jogo = %2")
                                .arg(QLatin1String(campo))
                                .arg(jogos->valueAt(linha, QStringLiteral("Cod_Jogo")).toInt()));
    }
    // The colour the user sees at a point of a cell, the score editor over it included.
    QColor corNaCelula(const QModelIndex& i, QPoint deslocamento)
    {
        const QImage img = grade->viewport()->grab().toImage();
        return img.pixelColor(grade->visualRect(i).topLeft() + deslocamento);
    }
};

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT

private slots:
    void menuPeloTeclado()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        fmMenu = &menu;
        Telas::liga(&menu);
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // The keyboard starts on the first entry; the arrows walk the two columns, Tab the entries.
        QCOMPARE(QApplication::focusWidget(), menu.botoes[0]);
        tecla(&menu, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), menu.botoes[1]);
        tecla(&menu, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), menu.botoes[5]);
        tecla(&menu, Qt::Key_Left);
        tecla(&menu, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), menu.botoes[0]);
        tecla(&menu, Qt::Key_Up); // stops at the edge
        QCOMPARE(QApplication::focusWidget(), menu.botoes[0]);
        tecla(&menu, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), menu.botoes[1]);
        tecla(&menu, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), menu.botoes[0]);
        // The focus is seen: the entry with the focus is drawn with its mark.
        const QImage comFoco = menu.botoes[0]->grab().toImage();
        const QImage semFoco = menu.botoes[1]->grab().toImage();
        QCOMPARE(comFoco.pixelColor(2, comFoco.height() / 2), QColor(Qt::yellow));
        QVERIFY(semFoco.pixelColor(2, semFoco.height() / 2) != QColor(Qt::yellow));
        // Space opens an entry as Enter does (the skins screen here), Escape closes it.
        bool abriu = false;
        aux::quandoAparecer([] { return QApplication::activeModalWidget(); }, [&](QWidget* w) {
            abriu = true;
            tecla(w, Qt::Key_Escape);
        });
        menu.botoes[TfmMenu::Skins]->setFocus();
        tecla(&menu, Qt::Key_Space);
        QVERIFY(abriu);
        QTRY_COMPARE(QApplication::activeWindow(), &menu);
        fmMenu = nullptr;
    }

    void temporadaSoComTeclado()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        fmMenu = &menu;
        Telas::liga(&menu);
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QSqlQuery q(arvore.banco());
        QVERIFY(q.exec(QStringLiteral("select Cod_Jogo, Time1 from Jogos where Apostador = 'W' order by Dia, Time1, Time2 limit 2")));
        QVERIFY(q.next());
        const int primeiro = q.value(0).toInt();
        const int vencedor = q.value(1).toInt();
        QVERIFY(q.next());
        const int segundo = q.value(0).toInt();
        q.finish(); // no read left open on the checking connection

        QStringList passos;
        aux::quandoAparecer([] { return static_cast<QWidget*>(fJogos); }, [&](QWidget* w) {
            auto* t = static_cast<TfJogos*>(w);
            // The first match's first score has the cursor and its editor.
            if (!QTest::qWaitFor([&] { return editor(t) != nullptr; }, 3000)) {
                t->close();
                return;
            }
            passos << QStringLiteral("jogos");
            digita(w, QStringLiteral("2"));
            tecla(w, Qt::Key_Tab); // to the second score
            digita(w, QStringLiteral("1"));
            tecla(w, Qt::Key_Down); // leaving the row saves it
            (void)QTest::qWaitFor([&] { return editor(t) && t->dbJogos->currentIndex().row() == 1; }, 3000);
            // The match menu by the Menu key, "Empate" picked with the arrows.
            tecla(w, Qt::Key_Menu);
            if (QTest::qWaitFor([&] { return t->PopupMenu1->isVisible(); }, 3000)) {
                passos << QStringLiteral("menu");
                // It opens on "Confrontos": three Downs to "Empate".
                for (int i = 0; i < 3; ++i)
                    QTest::keyClick(t->PopupMenu1, Qt::Key_Down);
                QTest::keyClick(t->PopupMenu1, Qt::Key_Return);
                (void)QTest::qWaitFor([&] { return !t->PopupMenu1->isVisible(); }, 3000);
            }
            // The standings by their shortcut; Escape closes them, then the matches screen.
            aux::quandoAparecer([] { return static_cast<QWidget*>(fClassificacao); }, [&](QWidget* c) {
                auto* cl = static_cast<TfClassificacao*>(c);
                const QAbstractItemModel* m = cl->wwDBGrid1->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->index(r, 2).data().toString()
                            == arvore.valor(QStringLiteral("select Time from Times1 where Cod_Time = %1").arg(vencedor)).toString()
                        && m->index(r, 3).data().toString() == QLatin1String("3"))
                        passos << QStringLiteral("classificação");
                tecla(c, Qt::Key_Escape);
            });
            // A shortcut presses its button a moment later (the button is seen pressed first).
            tecla(w, Qt::Key_L, Qt::AltModifier);
            (void)QTest::qWaitFor([&] { return fClassificacao != nullptr; }, 3000);
            (void)QTest::qWaitFor([&] { return fClassificacao == nullptr; }, 5000);
            tecla(w, Qt::Key_Escape);
        });
        QCOMPARE(QApplication::focusWidget(), menu.botoes[0]);
        tecla(&menu, Qt::Key_Return);
        QCOMPARE(passos, (QStringList{"jogos", "menu", "classificação"}));
        QTRY_VERIFY(!fJogos);
        QTRY_COMPARE(QApplication::activeWindow(), &menu);

        auto jogo = [&](int cod, const char* campo) {
            return arvore.valor(QStringLiteral("select %1 from Jogos where Cod_Jogo = %2").arg(QLatin1String(campo)).arg(cod));
        };
        QCOMPARE(jogo(primeiro, "Gols_Time1").toInt(), 2);
        QCOMPARE(jogo(primeiro, "Gols_Time2").toInt(), 1);
        QCOMPARE(jogo(primeiro, "Situacao").toString(), QStringLiteral("C"));
        QCOMPARE(jogo(segundo, "Proj_Time1").toString(), QStringLiteral("E"));
        QCOMPARE(jogo(segundo, "Situacao").toString(), QStringLiteral("J"));
        fmMenu = nullptr;
    }

    // The focus leaving the grid saves the typed row as leaving the row does:
    // Tab after the second score, Shift+Tab before the first, a click on
    // another control. The focus is where the user put it.
    void saidaDaGradeGravaALinha_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("saida");
        for (const char* qual : {"jogos", "times"})
            for (const char* saida : {"Tab", "Shift+Tab", "clique"})
                // On the team screen Shift+Tab before the first score reaches the
                // titles, which hand the focus back to the list: the row is not left.
                if (qstrcmp(qual, "times") != 0 || qstrcmp(saida, "Shift+Tab") != 0)
                    QTest::addRow("%s, %s", qual, saida) << QString::fromLatin1(qual) << QString::fromLatin1(saida);
    }

    void saidaDaGradeGravaALinha()
    {
        QFETCH(QString, qual);
        QFETCH(QString, saida);
        TelaComGrade t(qual);
        const int g1 = t.grade->colunaGols1(), g2 = t.grade->colunaGols2();
        t.clicaNaCelula(1, g1);
        QTRY_VERIFY(t.grade->temFoco());
        digita(t.tela, QStringLiteral("3"));
        tecla(t.tela, Qt::Key_Tab);
        QTRY_COMPARE(t.grade->currentIndex(), t.grade->model()->index(1, g2));
        digita(t.tela, QStringLiteral("1"));
        QVERIFY(t.jogo(1, "Gols_Time1").isNull()); // not saved yet

        if (saida == QLatin1String("Tab")) {
            tecla(t.tela, Qt::Key_Tab);
        } else if (saida == QLatin1String("Shift+Tab")) {
            tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(t.grade->currentIndex(), t.grade->model()->index(1, g1));
            QVERIFY(t.grade->temFoco());
            QVERIFY(t.jogo(1, "Gols_Time1").isNull()); // still in the row
            tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            if (qobject_cast<TfTimes*>(t.tela))
                aux::quandoAparecer(aux::modal<TfPatrocinio>(), [](QWidget* w) { w->close(); });
            t.clica(t.outroControle, QPoint(6, t.outroControle->height() / 2));
            QTRY_COMPARE(QApplication::focusWidget(), t.outroControle);
        }
        QTRY_VERIFY(!t.grade->temFoco());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == t.tela);
        QTRY_COMPARE(t.jogo(1, "Situacao").toString(), QStringLiteral("C"));
        QCOMPARE(t.jogo(1, "Gols_Time1").toInt(), 3);
        QCOMPARE(t.jogo(1, "Gols_Time2").toInt(), 1);
        QVERIFY(!t.jogos->editing());
        // The grid keeps its row, as stored.
        QCOMPARE(t.grade->currentIndex().row(), 1);
        QCOMPARE(t.grade->model()->index(1, g1).data().toString(), QStringLiteral("3"));
    }

    // Only one score typed, then the focus leaves: the save runs the status
    // rule as a row move does (the match stays not played, both scores empty).
    void saidaDaGradeComPlacarIncompleto()
    {
        TelaComGrade t(QStringLiteral("jogos"));
        const int g1 = t.grade->colunaGols1(), g2 = t.grade->colunaGols2();
        t.clicaNaCelula(0, g2);
        digita(t.tela, QStringLiteral("2"));
        tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(!t.grade->temFoco());
        QTRY_VERIFY(!t.jogos->editing());
        QCOMPARE(t.jogo(0, "Situacao").toString(), QStringLiteral("P"));
        QVERIFY(t.jogo(0, "Gols_Time2").isNull());
        QTRY_COMPARE(t.grade->model()->index(0, g2).data().toString(), QString());
        QCOMPARE(t.grade->model()->index(0, g1).data().toString(), QString());
    }

    // Tab and Shift+Tab leave the grid whatever it lists: a day with matches
    // (from its first score: Tab to the second, then out) and a day without any
    // (the grid itself has the focus). The keys never stay in the grid.
    void tabSaiDaGrade_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("tabsDentro"); // Tabs that stay in the grid before it is left
        QTest::newRow("dia com jogos") << QDate(2001, 8, 1) << 1;
        QTest::newRow("dia sem jogos") << QDate(2001, 8, 2) << 0;
    }

    void tabSaiDaGrade()
    {
        QFETCH(QDate, dia);
        QFETCH(int, tabsDentro);
        TelaComGrade t(QStringLiteral("jogos"));
        auto* tela = static_cast<TfJogos*>(t.tela);
        tela->cbData->setDate(dia);
        QTRY_COMPARE(tela->cbData->date(), dia);
        QWidget* data = tela->cbData;
        data->setFocus();
        // Into the grid from the control before it (Shift+Tab back out later).
        for (int i = 0; i < 8 && !t.grade->temFoco(); ++i)
            tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(t.grade->temFoco());
        for (int i = 0; i < tabsDentro; ++i) {
            tecla(t.tela, Qt::Key_Tab);
            QTRY_VERIFY(t.grade->temFoco());
        }
        tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(!t.grade->temFoco());
        QWidget* depois = QApplication::focusWidget();
        QVERIFY(depois && depois->window() == t.tela);
        // Back in, and out before it with Shift+Tab.
        tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(t.grade->temFoco());
        for (int i = 0; i < tabsDentro; ++i) {
            tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_VERIFY(t.grade->temFoco());
        }
        tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(!t.grade->temFoco());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == t.tela);
    }

    // On both match grids, "Empate" picked from the match menu opened by the
    // Menu key: the keyboard is back in the score editor of the same match,
    // and a result typed there is stored when the row is left.
    void focoAposPalpite_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("tela de jogos") << QStringLiteral("jogos");
        QTest::newRow("jogos do time") << QStringLiteral("times");
    }

    void focoAposPalpite()
    {
        QFETCH(QString, qual);
        TelaComGrade t(qual);
        const int g1 = t.grade->colunaGols1();
        QMenu* menu = qual == QLatin1String("jogos") ? static_cast<TfJogos*>(t.tela)->PopupMenu1
                                                     : static_cast<TfTimes*>(t.tela)->PopupMenu1;
        t.clicaNaCelula(1, g1);
        QTRY_VERIFY(t.grade->temFoco());
        const int cod = t.jogos->valueAt(1, QStringLiteral("Cod_Jogo")).toInt();
        tecla(t.tela, Qt::Key_Menu);
        QTRY_VERIFY(menu->isVisible());
        // Down to "Empate" (the team screen's menu has an item more).
        for (int i = 0; i < 8 && !(menu->activeAction() && menu->activeAction()->text() == QLatin1String("Empate")); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(t.jogo(t.grade->currentIndex().row(), "Proj_Time1").toString(), QStringLiteral("E"));
        QTRY_VERIFY(t.grade->temFoco() && qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(t.jogos->valueAt(t.grade->currentIndex().row(), QStringLiteral("Cod_Jogo")).toInt(), cod);
        QCOMPARE(t.grade->currentIndex().column(), g1);
        digita(t.tela, QStringLiteral("2"));
        tecla(t.tela, Qt::Key_Tab);
        digita(t.tela, QStringLiteral("2"));
        tecla(t.tela, Qt::Key_Up);
        QTRY_COMPARE(t.arvore.valor(QStringLiteral("select Situacao from Jogos where Cod_Jogo = %1").arg(cod)).toString(),
                     QStringLiteral("C"));
        QCOMPARE(t.arvore.valor(QStringLiteral("select Gols_Time1 || 'x' || Gols_Time2 from Jogos where Cod_Jogo = %1").arg(cod)).toString(),
                 QStringLiteral("2x2"));
    }

    // After Down saves the row, the new current cell carries the frame the
    // user sees, without typing; it goes when the focus leaves the grid.
    void marcaDaCelulaAtual_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("tela de jogos") << QStringLiteral("jogos");
        QTest::newRow("jogos do time") << QStringLiteral("times");
    }

    void marcaDaCelulaAtual()
    {
        QFETCH(QString, qual);
        TelaComGrade t(qual);
        const int g1 = t.grade->colunaGols1(), g2 = t.grade->colunaGols2();
        QAbstractItemModel* m = t.grade->model();
        t.clicaNaCelula(0, g1);
        digita(t.tela, QStringLiteral("2"));
        tecla(t.tela, Qt::Key_Tab);
        digita(t.tela, QStringLiteral("1"));
        tecla(t.tela, Qt::Key_Down);
        QTRY_COMPARE(t.jogo(0, "Situacao").toString(), QStringLiteral("C"));
        QTRY_COMPARE(t.grade->currentIndex(), m->index(1, g2));
        QTRY_VERIFY(t.grade->temFoco());
        QApplication::processEvents();

        // The edge of the current cell against the same point of a cell without the mark.
        const QPoint borda(0, t.grade->visualRect(m->index(1, g2)).height() / 2);
        const QColor marcada = t.corNaCelula(m->index(1, g2), borda);
        const QColor comum = t.corNaCelula(m->index(2, g2), borda);
        QCOMPARE(marcada, Estilo::celulaAtual);
        QVERIFY(comum != Estilo::celulaAtual);
        // Neither the cell left behind nor the other score carry it.
        QCOMPARE(t.corNaCelula(m->index(0, g2), borda), comum);
        QCOMPARE(t.corNaCelula(m->index(1, g1), borda), comum);

        // The focus leaves the grid: no cell keeps the mark.
        tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(!t.grade->temFoco());
        QTRY_COMPARE(t.corNaCelula(m->index(1, g2), borda), comum);
        // And it comes back with the focus (Shift+Tab into the grid).
        tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(t.grade->temFoco());
        QTRY_COMPARE(t.corNaCelula(t.grade->currentIndex(), borda), Estilo::celulaAtual);

        // Up to the saved row and out of the grid: its score, shown again in the
        // editor (selected, ready to be typed over), carries neither the frame
        // nor the selection's highlight.
        tecla(t.tela, Qt::Key_Up);
        QTRY_COMPARE(t.grade->currentIndex(), m->index(0, g2));
        tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(!t.grade->temFoco());
        QTRY_VERIFY(t.grade->indexWidget(m->index(0, g2)));
        QApplication::processEvents();
        const QColor realce = t.grade->palette().color(QPalette::Highlight);
        const QImage vista = t.grade->viewport()->grab().toImage();
        const QRect r = t.grade->visualRect(m->index(0, g2));
        int pontosDoTexto = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor cor = vista.pixelColor(x, y);
                QVERIFY2(cor != realce && cor != Estilo::celulaAtual, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                pontosDoTexto += cor != comum ? 1 : 0;
            }
        QVERIFY(pontosDoTexto > 0); // the "1" is there
    }

    // Tab from the control before the grid: the grid hands the focus to the
    // current score's editor, and the last focus a screen reader is told of is
    // that editor's, with its name (not the table's, told after it by Qt).
    void leitorOuveOPlacarAoEntrarPorTab_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::newRow("tela de jogos") << QStringLiteral("jogos");
        QTest::newRow("jogos do time") << QStringLiteral("times");
    }

    void leitorOuveOPlacarAoEntrarPorTab()
    {
        QFETCH(QString, qual);
        TelaComGrade t(qual);
        t.clicaNaCelula(1, t.grade->colunaGols1());
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QWidget* antes = t.grade;
        do
            antes = antes->previousInFocusChain();
        while (antes != t.grade
               && (!antes->isVisible() || !antes->isEnabled() || !(antes->focusPolicy() & Qt::TabFocus)
                   || antes->window() != t.tela || t.grade->isAncestorOf(antes)));
        QVERIFY(antes != t.grade);
        antes->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(antes->hasFocus());
        QTRY_VERIFY(t.grade->indexWidget(t.grade->currentIndex()));

        Ouvinte ouvinte;
        QVERIFY(ouvinte.ligado());
        tecla(t.tela, Qt::Key_Tab);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* ed = QApplication::focusWidget();
        QVERIFY(t.grade->isAncestorOf(ed));
        QTest::qWait(50);
        const Ouvinte::Evento* ultimo = nullptr;
        for (const Ouvinte::Evento& e : ouvinte.eventos())
            if (e.tipo == QAccessible::Focus)
                ultimo = &e;
        QVERIFY(ultimo);
        QCOMPARE(ultimo->objeto.data(), static_cast<QObject*>(ed));
        QCOMPARE(ultimo->nome, t.grade->nomeDoPlacar(t.grade->currentIndex()));
        // What is told afterwards is told again: typing there.
        ouvinte.esquece();
        digita(t.tela, QStringLiteral("4"));
        QVERIFY(!ouvinte.de(ed).isEmpty());
    }

    // Each cursor move opens a new score editor. A screen reader must hear of
    // it first by its focus, with the match and the row in its name and
    // description: a text or caret event coming before makes it take the
    // editor up silently, read only the empty score ("blank") and drop the
    // focus as a repeat. What is typed afterwards is told as usual.
    void leitorOuveOPlacar_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<int>("qualTecla");
        QTest::addColumn<int>("linha"); // where the cursor ends
        QTest::addColumn<bool>("segundo"); // on the second score
        QTest::newRow("jogos: Down") << QStringLiteral("jogos") << int(Qt::Key_Down) << 2 << false;
        QTest::newRow("jogos: Up") << QStringLiteral("jogos") << int(Qt::Key_Up) << 0 << false;
        QTest::newRow("jogos: Tab ao segundo placar") << QStringLiteral("jogos") << int(Qt::Key_Tab) << 1 << true;
        QTest::newRow("time: Down") << QStringLiteral("times") << int(Qt::Key_Down) << 2 << false;
    }

    void leitorOuveOPlacar()
    {
        QFETCH(QString, qual);
        QFETCH(int, qualTecla);
        QFETCH(int, linha);
        QFETCH(bool, segundo);
        TelaComGrade t(qual);
        QAbstractItemModel* m = t.grade->model();
        const int g1 = t.grade->colunaGols1(), g2 = t.grade->colunaGols2();
        // Row 1 holds a result: the new editor opens with a score, selected.
        t.clicaNaCelula(1, g1);
        digita(t.tela, QStringLiteral("3"));
        tecla(t.tela, Qt::Key_Tab);
        digita(t.tela, QStringLiteral("1"));
        tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(t.grade->currentIndex(), m->index(1, g1));
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        if (linha != 1) {
            tecla(t.tela, Qt::Key_Down);
            tecla(t.tela, Qt::Key_Up);
            QTRY_COMPARE(t.jogo(1, "Situacao").toString(), QStringLiteral("C"));
            QTRY_COMPARE(t.grade->currentIndex(), m->index(1, g1));
        }

        Ouvinte ouvinte;
        QVERIFY(ouvinte.ligado());
        QWidget* antes = QApplication::focusWidget();
        tecla(t.tela, qualTecla);
        const QModelIndex alvo = m->index(linha, segundo ? g2 : g1);
        QTRY_COMPARE(t.grade->currentIndex(), alvo);
        QTRY_VERIFY(QApplication::focusWidget() != antes && qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(t.grade->isAncestorOf(ed));
        QTest::qWait(50);

        // What the user sees on the row: the day, the clubs, the score.
        const auto celula = [&](const char* campo) {
            return m->index(linha, t.grade->modelo()->colunaDoCampo(QString::fromLatin1(campo))).data().toString();
        };
        const QString dia = t.jogos->valueAt(linha, QStringLiteral("Dia")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString nome1 = celula("NomeTime1"), nome2 = celula("NomeTime2");
        const QString esperado = QStringLiteral("Gols de %1 contra %2, %3").arg(segundo ? nome2 : nome1, segundo ? nome1 : nome2, dia);
        const QString gols1 = celula("Gols_Time1"), gols2 = celula("Gols_Time2");
        const QString linhaVista = gols1.isEmpty() && gols2.isEmpty()
            ? QStringLiteral("%1, %2 x %3, sem placar").arg(dia, nome1, nome2)
            : QStringLiteral("%1, %2 %3 x %4 %5").arg(dia, nome1, gols1, gols2, nome2);

        const Ouvinte::AteOFoco dito = ouvinte.ateOFoco(ed, Ouvinte::Quando::Sempre);
        QVERIFY2(dito.dito, "the new score editor's focus is never told");
        QVERIFY2(dito.antes.isEmpty(), qPrintable(QStringLiteral("told before the focus: ") + dito.antes.join(QLatin1Char(' '))));
        QCOMPARE(dito.nome, esperado);
        QCOMPARE(dito.descricao, linhaVista);
        QCOMPARE(ed->text(), segundo ? gols2 : gols1);

        // Typing over the score is told, the row read with the new score.
        ouvinte.esquece();
        digita(t.tela, QStringLiteral("5"));
        QCOMPARE(ed->text(), QStringLiteral("5"));
        bool texto = false, descricao = false;
        for (const Ouvinte::Evento& e : ouvinte.de(ed)) {
            texto = texto || e.tipo == QAccessible::TextInserted || e.tipo == QAccessible::TextUpdated;
            descricao = descricao || e.tipo == QAccessible::DescriptionChanged;
        }
        QVERIFY(texto);
        QVERIFY(descricao);
        QVERIFY(ed->accessibleDescription().contains(QStringLiteral(" 5 ")) || ed->accessibleDescription().contains(QStringLiteral("5 x")));
    }
};

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
