// The team history screen: the club's all-time balance and ratios over small
// fixtures, the names with their states, the ranking position, the way to
// the head-to-head and back, and on the shipped tree a count made with SQL.
#include "../shell/Auxiliar.h"

#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "telas/Teclado.h"
#include "core/data/Dataset.h"
#include "ui/screens/GradeHistorico.h"
#include "ui/screens/pConfrontos.h"
#include "ui/screens/pTodosJogos.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using Partida = QList<int>; // Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2
// Registers the list of matches as a metatype so `QTest::addColumn` and `QFETCH` can carry it as a
// data column.
Q_DECLARE_METATYPE(QList<Partida>)

class TstTodosJogos : public QObject {
    Q_OBJECT

    struct Cena : CenaTela<TfTodosJogos> {
        // The scene is built over the global `fTodosJogos`, which `arvoreInstalada` also sets by
        // hand when it makes its own screens.
        Cena()
            : CenaTela(fTodosJogos)
        {
        }
        // Tells the base scene which view is this screen's grid, so its cell helpers such as
        // `celula` read from `dbgTodosJogos`.
        QAbstractItemView* gradeDaTela() const override { return tela->dbgTodosJogos; }
        // Adds one match for the given year to the tree. `confrontosEVolta` uses it to change the
        // data while the head-to-head is open.
        void insere(const Partida& p, int ano) { insereConfronto(p, ano); }
        void abre(int codigo)
        {
            // The club is chosen through `defineTime` inside the callback that the base scene's
            // `abre` takes.
            CenaTela::abre([&](TfTodosJogos& t) { t.defineTime(codigo); });
        }
        QAbstractItemModel* grade() const { return modelo(); }
    };

private slots:
    // Numbers on the screen use the default locale. Brazilian Portuguese gives the comma decimal
    // separator that values such as "66,67" and "1,33" expect.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Palmeiras (17): games, wins, draws, losses, goals for and against,
    // difference, win share, goals for and against per game.
    void balanco_data()
    {
        QTest::addColumn<QList<Partida>>("partidas");
        QTest::addColumn<QStringList>("valores");
        // Club 17 beats 6 by 2-0 at home, wins 0-1 away at 5 and draws 1-1 with 9. That gives 4
        // goals for, 1 against, a difference of 3, 2/3 = 66,67 %, 4/3 = 1,33 and 1/3 = 0,33.
        QTest::newRow("3 jogos, 2 vitórias")
            << QList<Partida>{{17, 6, 2, 0}, {5, 17, 0, 1}, {17, 9, 1, 1}}
            << QStringList{"3", "2", "1", "0", "4", "1", "3", "66,67", "1,33", "0,33"};
        // One 1-0 win and seven goalless draws, at home or away. The win share is 1/8 = 12,50, and
        // goals per game is 0,125, expected as "0,13". This row therefore checks the rounding of a
        // half.
        QTest::newRow("8 jogos, 1 gol")
            << QList<Partida>{{17, 6, 1, 0}, {17, 6, 0, 0}, {6, 17, 0, 0}, {17, 6, 0, 0},
                              {6, 17, 0, 0}, {17, 6, 0, 0}, {6, 17, 0, 0}, {17, 6, 0, 0}}
            << QStringList{"8", "1", "7", "0", "1", "0", "1", "12,50", "0,13", "0,00"};
        // When 17 is Cod_Time2, Gols_Time2 (2) counts as its goals for and Gols_Time1 (1) as
        // against.
        QTest::newRow("Cod_Time2 vence 2-1") << QList<Partida>{{6, 17, 1, 2}}
                                             << QStringList{"1", "1", "0", "0", "2", "1", "1", "100,00", "2,00", "1,00"};
        // The second match does not involve 17 and must be ignored. The 3-0 loss alone gives a
        // difference of -3 and 3,00 conceded per game.
        QTest::newRow("derrota fora") << QList<Partida>{{6, 17, 3, 0}, {5, 6, 9, 0}}
                                      << QStringList{"1", "0", "0", "1", "0", "3", "-3", "0,00", "0,00", "3,00"};
        // With no match of the club, every line is a bare "0", ratios included, not "0,00".
        QTest::newRow("sem jogos") << QList<Partida>{{5, 6, 1, 0}}
                                   << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    }

    void balanco()
    {
        QFETCH(QList<Partida>, partidas);
        QFETCH(QStringList, valores);
        Cena c;
        c.historico(partidas);
        c.abre(17);
        // The ten balance lines must match in order: games, results, goals, difference and the
        // three ratios.
        QCOMPARE(c.tela->reTime->linhas(), valores);
        // The grid lists exactly the club's matches, so its row count equals the games figure.
        QCOMPARE(c.grade()->rowCount(), valores[0].toInt());
    }

    void tela()
    {
        Cena c;
        // Five matches of club 17, with 17 once on each side. The opponents are 30, 71, 122, 1 and
        // 26, some of which take a state suffix in the `nomeUF` table.
        c.historico({{17, 30, 2, 0}, {71, 17, 1, 1}, {17, 122, 0, 3}, {1, 17, 2, 2}, {26, 17, 0, 1}});
        c.abre(17);
        // The caption is expected with its leading space.
        QCOMPARE(c.tela->caption(), QStringLiteral(" TODOS OS JOGOS"));
        QCOMPARE(c.tela->rotulos->linhas(),
                 (QStringList{"Jogos", "Vitórias", "Empates", "Derrotas", "Gols Pró", "Gols Contra", "Saldo ",
                              "Aproveit.", "M Gols Pró", "M Gols Contra"}));
        // The ranking position of the club.
        QCOMPARE(c.tela->pnCBF->text(),
                 c.arvore.valor(QStringLiteral("select RankingCBF from Times1 where Cod_Time = 17")).toString());
        // Guards against a vacuous comparison with an empty ranking value.
        QVERIFY(!c.tela->pnCBF->text().isEmpty());
        // The club's badge is loaded and shown at 60×60.
        QVERIFY(!c.tela->imTime->pixmap().isNull());
        QCOMPARE(c.tela->imTime->size(), QSize(60, 60));
        // The clubs of the season by name alone, every other one with its state.
        using G = GradeHistorico;
        QCOMPARE(c.celula(0, G::kNome1), QStringLiteral("Palmeiras"));
        QCOMPARE(c.celula(0, G::kNome2), QStringLiteral("Remo-PA"));
        QCOMPARE(c.celula(1, G::kNome1), QStringLiteral("Botafogo-SP"));
        QCOMPARE(c.celula(2, G::kNome2), QStringLiteral("Paraná"));
        QCOMPARE(c.celula(3, G::kNome1), QStringLiteral("América-MG"));
        QCOMPARE(c.celula(4, G::kNome1), QStringLiteral("Náutico-PE"));
        // Row 0 is the first match given to `historico`, and its date is expected in
        // day/month/year form.
        QCOMPARE(c.celula(0, G::kData), QStringLiteral("01/08/1980"));
        // The `kX` column holds a literal "X" between the two sides.
        QCOMPARE(c.celula(0, G::kX), QStringLiteral("X"));
        // After opening, the grid's current row is the first one.
        QCOMPARE(c.tela->dbgTodosJogos->currentIndex().row(), 0);
        // The boxes hand the focus to the grid.
        for (CaixaLeitura* cx : {c.tela->rotulos, c.tela->reTime}) {
            // A click inside each read-only box must end with the focus on the grid.
            // `QTRY_COMPARE` retries, so a handoff that happens after the click still passes.
            QTest::mouseClick(cx->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgTodosJogos));
        }
    }

    void nomeUF_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("30") << 30 << "Time-UF";
        QTest::newRow("71") << 71 << "Time";
        QTest::newRow("122") << 122 << "Time";
        QTest::newRow("126") << 126 << "Time";
        QTest::newRow("1") << 1 << "Time";
        QTest::newRow("25") << 25 << "Time";
        QTest::newRow("26") << 26 << "Time-UF";
        QTest::newRow("72") << 72 << "Time-UF";
    }

    void nomeUF()
    {
        QFETCH(int, codigo);
        QFETCH(QString, nome);
        QCOMPARE(TfTodosJogos::nomeUF(codigo, QStringLiteral("Time"), QStringLiteral("UF")), nome);
    }

    // "&Confrontos" opens the head-to-head with the row's opponent and the names as
    // the row shows them; coming back recomputes and puts the grid on its first row.
    void confrontosEVolta()
    {
        Cena c;
        // Four matches of 17, two against 30 (2-0 and 0-1) and two against 6. The first balance
        // line is therefore "4".
        c.historico({{17, 30, 2, 0}, {6, 17, 1, 1}, {30, 17, 0, 1}, {17, 6, 3, 2}});
        c.abre(17);
        QCOMPARE(c.tela->reTime->linhas()[0], QStringLiteral("4"));
        // Right click on the third row: Remo (30) as Cod_Time1.
        const QRect r = c.tela->dbgTodosJogos->visualRect(c.grade()->index(2, GradeHistorico::kData));
        // A mouse context-menu event is sent straight to the grid's viewport at the centre of row
        // 2. Its global position is mapped from the viewport.
        QContextMenuEvent e(QContextMenuEvent::Mouse, r.center(), c.tela->dbgTodosJogos->viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(c.tela->dbgTodosJogos->viewport(), &e);
        // The popup may show after the event returns, so visibility is polled.
        QTRY_VERIFY(c.tela->PopupMenu1->isVisible());
        QCOMPARE(c.tela->TodososJogos1->text(), QStringLiteral("&Confrontos"));
        // The right click also moved the current row to 2; the menu action works on that row.
        QCOMPARE(c.tela->dbgTodosJogos->currentIndex().row(), 2);
        int time = 0, adver = 0;
        QString nomeTime, nomeAdver;
        QStringList resumo;
        // The handler is registered before the action is triggered because the head-to-head is
        // read and closed while it is up. All values are copied out inside the callback.
        aux::quandoAparecer(aux::modal<TfConfrontos>(), [&](QWidget* w) {
            auto* t = static_cast<TfConfrontos*>(w);
            time = t->CodTime;
            adver = t->CodAdver;
            nomeTime = t->NomeTime;
            nomeAdver = t->NomeAdver;
            resumo = t->reResumo->linhas();
            // A match added meanwhile shows on return.
            c.insere({17, 9, 1, 0}, 1999);
            // `epEfButton1` is the head-to-head's button that closes it.
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        c.tela->TodososJogos1->trigger();
        // The popup is hidden by hand after the action has run.
        c.tela->PopupMenu1->hide();
        QCOMPARE(time, 17);
        QCOMPARE(adver, 30);
        QCOMPARE(nomeTime, QStringLiteral("Palmeiras"));
        QCOMPARE(nomeAdver, QStringLiteral("Remo-PA"));
        // The two meetings with 30, 2-0 and 0-1, give 3 goals for 17 and 1,5 per game.
        QCOMPARE(resumo, (QStringList{"2", "0", "3", "1,5"}));
        // The recount happens on return, possibly after control comes back here, so it is polled.
        // It goes from 4 to 5 with the inserted match.
        QTRY_COMPARE(c.tela->reTime->linhas()[0], QStringLiteral("5"));
        QCOMPARE(c.grade()->rowCount(), 5);
        QCOMPARE(c.tela->dbgTodosJogos->currentIndex().row(), 0);
    }

    // From the screen as opened, keys only: the arrows to a row, the menu from
    // the Menu key or Shift+F10, "Confrontos" with Enter; the head-to-head of
    // that row's opponent; closed with Escape, the focus is back on the grid.
    void confrontosPeloTeclado_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        // The Menu key and Shift+F10 must both open the grid's context menu.
        QTest::newRow("tecla Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void confrontosPeloTeclado()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        Cena c;
        c.historico({{17, 30, 2, 0}, {6, 17, 1, 1}, {30, 17, 0, 1}, {17, 6, 3, 2}});
        c.abre(17);
        // Opening the screen leaves the focus on the grid, so the keys below go to it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgTodosJogos));
        // Two Down presses move from row 0 to row 2, whose opponent is 30.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(c.tela->dbgTodosJogos->currentIndex().row(), 2);
        int adver = 0;
        aux::quandoAparecer(aux::modal<TfConfrontos>(), [&](QWidget* w) {
            adver = static_cast<TfConfrontos*>(w)->CodAdver;
            // Escape closes the head-to-head from inside, so control returns here.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // The key and modifiers come as ints from the data columns and are cast back to Qt's
        // types.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QTRY_VERIFY(c.tela->PopupMenu1->isVisible());
        // Down then Return choose the menu's entry from the keyboard alone.
        QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Down);
        QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Return);
        QTRY_COMPARE(adver, 30);
        // After closing, the global `fConfrontos` must be cleared. The test then checks that the
        // history window is active again with the focus on the grid.
        QTRY_VERIFY(!fConfrontos);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(c.tela));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgTodosJogos));
        QVERIFY(c.tela->isVisible());
    }

    // Tab and Shift+Tab leave the grid; its current cell is framed while it
    // has the focus, and nothing stays highlighted once it has gone.
    void tabSaiDaGrade_data()
    {
        QTest::addColumn<bool>("atras");
        QTest::newRow("Tab") << false;
        QTest::newRow("Shift+Tab") << true;
    }

    void tabSaiDaGrade()
    {
        QFETCH(bool, atras);
        Cena c;
        c.historico({{17, 30, 2, 0}, {6, 17, 1, 1}});
        c.abre(17);
        GradeHistorico* g = c.tela->dbgTodosJogos;
        QCOMPARE(teclado::nome(g), QStringLiteral("Todos os jogos"));
        QVERIFY(g->hasFocus());
        // The current cell's rectangle is taken while the grid has the focus, so the same spot can
        // be sampled again after Tab.
        const QRect celula = g->visualRect(g->currentIndex());
        // Samples the viewport pixel at the cell's left edge, halfway down, where the focus frame
        // is drawn.
        auto borda = [&] { return g->viewport()->grab().toImage().pixelColor(celula.left(), celula.center().y()); };
        // Polled because the frame only appears once the viewport repaints.
        QTRY_COMPARE(borda(), Estilo::celulaFocada);
        // A Shift+Tab press is sent as `Key_Backtab` with the Shift modifier.
        if (atras)
            QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(g, Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        // The focus must land on a different widget in the same window, not on one of the grid's
        // own children.
        QVERIFY(f && f != g && !g->isAncestorOf(f) && f->window() == c.tela);
        // Leaving the grid keeps its current row at 0.
        QCOMPARE(g->currentIndex().row(), 0);
        QVERIFY(borda() != Estilo::celulaFocada);
    }

    // On the shipped tree, every club of the season shows what a count made
    // directly on `Confrontos` gives.
    void arvoreInstalada()
    {
        Cena c;
        QSqlQuery q(c.arvore.banco());
        // The first-division clubs of the shipped tree, taken in code order; exactly 28 are
        // expected.
        QVERIFY(q.exec(QStringLiteral("select Cod_Time from Times1 where Divisao = '1' order by Cod_Time")));
        QList<int> clubes;
        while (q.next())
            clubes << q.value(0).toInt();
        QCOMPARE(clubes.size(), 28);
        for (int clube : clubes) {
            QSqlQuery s(c.arvore.banco());
            // For each club, one query counts its matches and its wins and losses from either
            // side. Goals for and against are picked by which side the club played. Draws need no
            // side check because the WHERE clause already keeps only the club's matches.
            QVERIFY(s.exec(QStringLiteral(
                "select count(*), "
                "sum(case when (Cod_Time1 = %1 and Gols_Time1 > Gols_Time2) or (Cod_Time2 = %1 and Gols_Time2 > Gols_Time1) then 1 else 0 end), "
                "sum(case when Gols_Time1 = Gols_Time2 then 1 else 0 end), "
                "sum(case when (Cod_Time1 = %1 and Gols_Time1 < Gols_Time2) or (Cod_Time2 = %1 and Gols_Time2 < Gols_Time1) then 1 else 0 end), "
                "sum(case when Cod_Time1 = %1 then Gols_Time1 else Gols_Time2 end), "
                "sum(case when Cod_Time1 = %1 then Gols_Time2 else Gols_Time1 end) "
                "from Confrontos where Cod_Time1 = %1 or Cod_Time2 = %1").arg(clube)));
            QVERIFY(s.next());
            const int jogos = s.value(0).toInt(), gp = s.value(4).toInt(), gc = s.value(5).toInt();
            // Each club must have played, so no empty balance is compared.
            QVERIFY(jogos > 0);
            // Only the first seven lines are compared: games, wins, draws, losses, goals for,
            // goals against and difference. The ratios are left out.
            const QStringList esperado = {QString::number(jogos), s.value(1).toString(), s.value(2).toString(),
                                          s.value(3).toString(), QString::number(gp), QString::number(gc),
                                          QString::number(gp - gc)};
            // A fresh screen is made and set as `fTodosJogos` for each club, then deleted at the
            // end of the loop pass.
            auto* t = new TfTodosJogos;
            fTodosJogos = t;
            t->defineTime(clube);
            aux::mostra(t);
            QCOMPARE(t->reTime->linhas().mid(0, 7), esperado);
            // The grid's row count must equal the SQL count of matches.
            QCOMPARE(t->dbgTodosJogos->model()->rowCount(), jogos);
            delete t;
        }
    }
};

QTEST_MAIN(TstTodosJogos)
#include "tst_todosjogos.moc"
