// The matches screen driven as a user drives it: view buttons, typing scores
// into the grid, the popup's picks, against a fresh default install tree.
#include "../shell/Auxiliar.h"

#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "telas/Teclado.h"
#include "TrocaArial.h"
#include "core/chances/Chances.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Idioma.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QHelpEvent>
#include <QToolTip>
#include <QElapsedTimer>
#include <QtTest>

using G = GradeJogos;

class TstJogos : public QObject {
    Q_OBJECT

    // A fresh tree, the menu (skin and icons) and the matches screen, shown and activated.
    struct Cena : CenaJogos<TfJogos> {
        Cena()
            : CenaJogos(fJogos, &TfJogos::Table1, G::kGols1, G::kNome1)
        {
            abre();
        }
        void rodada(int n) { QTest::mouseClick(tela->botaoVisao(n), Qt::LeftButton); }
        void escolhe(QAction* acao)
        {
            QVERIFY(tela->PopupMenu1->isVisible());
            QVERIFY(acao->isEnabled());
            acao->trigger();
            tela->PopupMenu1->hide();
        }
    };

private slots:
    void initTestCase() { Idioma::instala(); }

    void botoesDeVisao()
    {
        Cena c;
        QCOMPARE(c.tela->caption(), QStringLiteral(" JOGOS"));
        QCOMPARE(c.tela->btnInicio->text(), QStringLiteral("Todos os Jogos"));
        QCOMPARE(c.tela->btnInicio->toolTip(), QStringLiteral("Tabela Completa"));
        QCOMPARE(c.tela->botaoVisao(1)->text(), QStringLiteral("01"));
        QCOMPARE(c.tela->botaoVisao(7)->toolTip(), QStringLiteral("Jogos da Sétima Rodada"));
        QCOMPARE(c.tela->botaoVisao(21)->toolTip(), QStringLiteral("Jogos da Vigésima Primeira Rodada"));
        QCOMPARE(c.tela->botaoVisao(27)->text(), QStringLiteral("27"));
        QCOMPARE(c.tela->botaoVisao(28)->text(), QStringLiteral("Semi Finais"));
        QCOMPARE(c.tela->botaoVisao(28)->toolTip(), QStringLiteral("Jogos das Semi Finais"));
        QCOMPARE(c.tela->botaoVisao(29)->text(), QStringLiteral("Finais"));
        QCOMPARE(c.tela->botaoVisao(29)->toolTip(), QStringLiteral("Jogos das Finais"));
        QCOMPARE(c.tela->rbData->text(), QStringLiteral("Jogos do dia"));
        QCOMPARE(c.tela->cbData->date(), QDate::currentDate());
        QVERIFY(!c.tela->cbData->isEnabled());
        QCOMPARE(c.tela->btClassificacao->toolTip(), QStringLiteral("Classificação"));

        // The activation pressed the full view: its caption is yellow.
        QVERIFY(c.tela->btnInicio->selecionado());
        c.rodada(5);
        QVERIFY(c.tela->botaoVisao(5)->selecionado());
        QVERIFY(!c.tela->btnInicio->selecionado());
        QCOMPARE(c.tela->botaoVisao(5)->corTexto(), QColor(Qt::yellow));
    }

    // Every "W" match, the earliest day first, ties in key order; the cursor on the first score.
    void visaoCompleta()
    {
        Cena c;
        const int total = c.arvore.valor(QStringLiteral("select count(*) from Jogos where Apostador = 'W'")).toInt();
        QCOMPARE(c.modelo()->rowCount(), total);
        QVERIFY(c.tela->dbJogos->isVisible());
        const QString primeiro = c.arvore.valor(QStringLiteral("select min(Dia) from Jogos")).toString();
        QCOMPARE(c.celula(0, G::kDia), QDate::fromString(primeiro, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
        for (int i = 1; i < total; ++i) {
            const QDate a = c.tela->Table1->valueAt(i - 1, QStringLiteral("Dia")).toDate();
            const QDate b = c.tela->Table1->valueAt(i, QStringLiteral("Dia")).toDate();
            QVERIFY(a <= b);
            if (a == b)
                QVERIFY(c.time(i - 1, 1) <= c.time(i, 1));
        }
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols1));
        QVERIFY(c.editor()); // the editor is shown on the first score
        QCOMPARE(c.celula(0, G::kX), QStringLiteral("X"));
        const QString nome1 = c.clube(c.time(0, 1), QStringLiteral("Time")).toString();
        QCOMPARE(c.celula(0, G::kNome1), nome1);
    }

    void visaoPorRodada_data()
    {
        QTest::addColumn<int>("rodada");
        QTest::addColumn<int>("linhas");
        QTest::newRow("primeira") << 1 << 14;
        QTest::newRow("décima quarta") << 14 << 14;
        QTest::newRow("semifinais") << 28 << 4;
        QTest::newRow("finais") << 29 << 2;
    }

    void visaoPorRodada()
    {
        QFETCH(int, rodada);
        QFETCH(int, linhas);
        Cena c;
        c.rodada(rodada);
        QCOMPARE(c.modelo()->rowCount(), linhas);
        for (int i = 0; i < linhas; ++i)
            QCOMPARE(c.tela->Table1->valueAt(i, QStringLiteral("Rodada")).toInt(), rodada);
        QVERIFY(c.tela->dbJogos->isVisible());
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols1));
    }

    void visaoDoDia()
    {
        Cena c;
        c.rodada(3);
        QTest::mouseClick(c.tela->rbData, Qt::LeftButton);
        QVERIFY(c.tela->rbData->isChecked());
        QVERIFY(c.tela->cbData->isEnabled());
        QVERIFY(!c.tela->botaoVisao(3)->selecionado());
        // A day without matches: an empty list, the grid stays visible.
        c.tela->cbData->setDate(QDate(2001, 7, 2));
        QCOMPARE(c.modelo()->rowCount(), 0);
        QVERIFY(c.tela->dbJogos->isVisible());
        // A match day lists that day's matches.
        const QDate dia = QDate::fromString(c.arvore.valor(QStringLiteral("select min(Dia) from Jogos")).toString(), Qt::ISODate);
        c.tela->cbData->setDate(dia);
        const int n = c.arvore.valor(QStringLiteral("select count(*) from Jogos where Dia = '%1'").arg(dia.toString(Qt::ISODate))).toInt();
        QVERIFY(n > 0);
        QCOMPARE(c.modelo()->rowCount(), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(c.celula(i, G::kDia), dia.toString(QStringLiteral("dd/MM/yyyy")));
        // A view button unchecks the date view again.
        c.rodada(30);
        QVERIFY(!c.tela->rbData->isChecked());
        QVERIFY(!c.tela->cbData->isEnabled());
    }

    // A view without rows hides the grid; the date view does not show it again, a round view with rows does.
    void visaoSemJogosEscondeAGrade()
    {
        Cena c;
        QSqlQuery q(c.arvore.banco());
        QVERIFY(q.exec(QStringLiteral("update Jogos set Apostador = 'Z' where Rodada = 29")));
        c.rodada(29);
        QCOMPARE(c.modelo()->rowCount(), 0);
        QVERIFY(!c.tela->dbJogos->isVisible());
        QTest::mouseClick(c.tela->rbData, Qt::LeftButton);
        c.tela->cbData->setDate(QDate(2001, 8, 1));
        QVERIFY(!c.tela->dbJogos->isVisible());
        c.rodada(2);
        QVERIFY(c.tela->dbJogos->isVisible());
        QCOMPARE(c.modelo()->rowCount(), 14);
    }

    // Two scores typed and the row left: "C", both clubs rebuilt.
    void resultadoDigitado()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0), a = c.time(0, 1), b = c.time(0, 2);
        c.digita(QStringLiteral("2"));
        c.clica(0, G::kGols2);
        QCOMPARE(c.tela->dbJogos->currentIndex().column(), G::kGols2);
        c.digita(QStringLiteral("1"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull()); // saved only when the row is left
        c.tecla(Qt::Key_Down);
        QCOMPARE(c.tela->dbJogos->currentIndex().row(), 1);

        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).toInt(), 2);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time2")).toInt(), 1);
        QCOMPARE(c.celula(0, G::kGols1), QStringLiteral("2"));
        QCOMPARE(c.celula(0, G::kGols2), QStringLiteral("1"));
        const QStringList campos{QStringLiteral("Pontos"), QStringLiteral("Jogos"), QStringLiteral("Vitorias"),
                                 QStringLiteral("Derrotas"), QStringLiteral("GolsPro"), QStringLiteral("GolsContra"),
                                 QStringLiteral("Aproveitamento")};
        const QList<int> deA{3, 1, 1, 0, 2, 1, 100};
        const QList<int> deB{0, 1, 0, 1, 1, 2, 0};
        for (int i = 0; i < campos.size(); ++i) {
            QCOMPARE(c.clube(a, campos[i]).toInt(), deA[i]);
            QCOMPARE(c.clube(b, campos[i]).toInt(), deB[i]);
        }
    }

    void placarUnico_data()
    {
        QTest::addColumn<bool>("projetado");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<bool>("placarFica");
        QTest::newRow("jogo P: placar limpo") << false << "P" << false;
        QTest::newRow("jogo J: placar fica") << true << "J" << true;
    }

    void placarUnico()
    {
        QFETCH(bool, projetado);
        QFETCH(QString, situacao);
        QFETCH(bool, placarFica);
        Cena c;
        c.rodada(2);
        const int cod = c.cod(1), a = c.time(1, 1);
        if (projetado) {
            c.popup(1);
            c.escolhe(c.tela->imEmpate);
        }
        c.clica(1, G::kGols1);
        c.digita(QStringLiteral("3"));
        c.tecla(Qt::Key_Up);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), situacao);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull(), !placarFica);
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time2")).isNull());
        QCOMPARE(c.celula(1, G::kGols1), placarFica ? QStringLiteral("3") : QString());
        // The lone score counts for nothing; a pick still counts.
        QCOMPARE(c.clube(a, QStringLiteral("Jogos")).toInt(), 0);
        QCOMPARE(c.clube(a, QStringLiteral("Projecao")).toInt(), projetado ? 1 : 0);
    }

    // Removing a score of a concluded match: back to "P", out of both clubs' figures.
    void removePlacar()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(2), a = c.time(2, 1), b = c.time(2, 2);
        c.clica(2, G::kGols1);
        c.digita(QStringLiteral("0"));
        c.clica(2, G::kGols2);
        c.digita(QStringLiteral("0"));
        c.tecla(Qt::Key_Down);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.clube(a, QStringLiteral("Empates")).toInt(), 1);
        QCOMPARE(c.clube(b, QStringLiteral("Pontos")).toInt(), 1);

        c.clica(2, G::kGols2);
        c.digita(QString());
        c.tecla(Qt::Key_Down);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time2")).isNull());
        QCOMPARE(c.celula(2, G::kGols1), QString());
        for (int t : {a, b}) {
            QCOMPARE(c.clube(t, QStringLiteral("Pontos")).toInt(), 0);
            QCOMPARE(c.clube(t, QStringLiteral("Jogos")).toInt(), 0);
            QCOMPARE(c.clube(t, QStringLiteral("Empates")).toInt(), 0);
        }
    }

    void palpites_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("letra1");
        QTest::addColumn<QString>("letra2");
        QTest::addColumn<QList<int>>("projA"); // Projecao, Proj_V, Proj_E, Proj_D
        QTest::addColumn<QList<int>>("projB");
        QTest::newRow("primeiro vence") << "imTime1" << "V" << "D" << QList<int>{3, 1, 0, 0} << QList<int>{0, 0, 0, 1};
        QTest::newRow("empate") << "imEmpate" << "E" << "E" << QList<int>{1, 0, 1, 0} << QList<int>{1, 0, 1, 0};
        QTest::newRow("segundo vence") << "imTime2" << "D" << "V" << QList<int>{0, 0, 0, 1} << QList<int>{3, 1, 0, 0};
    }

    // Each pick sets "J", shows its letters and counts in both clubs' projections;
    // the annulment returns the match to "P".
    void palpites()
    {
        QFETCH(QString, item);
        QFETCH(QString, letra1);
        QFETCH(QString, letra2);
        QFETCH(QList<int>, projA);
        QFETCH(QList<int>, projB);
        Cena c;
        c.rodada(4);
        const int cod = c.cod(3), a = c.time(3, 1), b = c.time(3, 2);
        QAction* acoes[3] = {c.tela->imTime1, c.tela->imEmpate, c.tela->imTime2};
        const QStringList nomes{QStringLiteral("imTime1"), QStringLiteral("imEmpate"), QStringLiteral("imTime2")};
        QMenu* menu = c.popup(3);
        QCOMPARE(c.tela->imTime1->text(), c.celula(3, G::kNome1));
        QCOMPARE(c.tela->imTime2->text(), c.celula(3, G::kNome2));
        QCOMPARE(c.tela->imEmpate->text(), QStringLiteral("Empate"));
        QCOMPARE(c.tela->imAnula->text(), QStringLiteral("Anula &Projeção"));
        QCOMPARE(menu->actions().size(), 8); // two separators
        c.escolhe(acoes[nomes.indexOf(item)]);

        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("J"));
        QCOMPARE(c.celula(3, G::kProj1), letra1);
        QCOMPARE(c.celula(3, G::kProj2), letra2);
        const QStringList campos{QStringLiteral("Projecao"), QStringLiteral("Proj_V"), QStringLiteral("Proj_E"),
                                 QStringLiteral("Proj_D")};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(c.clube(a, campos[i]).toInt(), projA[i]);
            QCOMPARE(c.clube(b, campos[i]).toInt(), projB[i]);
        }
        QCOMPARE(c.clube(a, QStringLiteral("Pontos")).toInt(), 0);
        QCOMPARE(c.clube(a, QStringLiteral("Jogos")).toInt(), 0);

        c.popup(3);
        c.escolhe(c.tela->imAnula);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QCOMPARE(c.celula(3, G::kProj1), QString());
        QCOMPARE(c.celula(3, G::kProj2), QString());
        QCOMPARE(c.clube(a, QStringLiteral("Projecao")).toInt(), 0);
        QCOMPARE(c.clube(b, QStringLiteral("Projecao")).toInt(), 0);
    }

    // "P" offers the three picks, "J" the picks and the annulment, "C" none;
    // the menu always matches the row it is opened on.
    void habilitacaoDoMenu()
    {
        Cena c;
        c.rodada(6);
        auto estado = [&] {
            return QList<bool>{c.tela->imTime1->isEnabled(), c.tela->imEmpate->isEnabled(), c.tela->imTime2->isEnabled(),
                               c.tela->imAnula->isEnabled(), c.tela->imConfrontos->isEnabled(),
                               c.tela->imAlterarData->isEnabled()};
        };
        c.popup(0);
        QCOMPARE(estado(), (QList<bool>{true, true, true, false, true, true}));
        c.escolhe(c.tela->imTime2);
        c.popup(0);
        QCOMPARE(estado(), (QList<bool>{true, true, true, true, true, true}));
        c.tela->PopupMenu1->hide();

        c.clica(1, G::kGols1);
        c.digita(QStringLiteral("1"));
        c.clica(1, G::kGols2);
        c.digita(QStringLiteral("1"));
        c.tecla(Qt::Key_Up);
        c.popup(1);
        QCOMPARE(estado(), (QList<bool>{false, false, false, false, true, true}));
        c.tela->PopupMenu1->hide();
        // Back on the projected row: the menu follows the row, not the last column entered.
        c.popup(0);
        QCOMPARE(estado(), (QList<bool>{true, true, true, true, true, true}));
        QCOMPARE(c.tela->imTime1->text(), c.celula(0, G::kNome1));
        c.tela->PopupMenu1->hide();
    }

    // The match menu opens where the user is: a right click on the score being
    // edited, the Menu key and Shift+F10 (typed in that score) open it, never the
    // line editor's own menu, on the same cell; a keyboard-only user then picks.
    void menuNaCelulaEditada_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("gesto"); // 0 right click, 1 Menu key, 2 Shift+F10
        for (int col : {G::kGols1, G::kGols2}) {
            QTest::addRow("clique direito, coluna %d", col) << col << 0;
            QTest::addRow("tecla Menu, coluna %d", col) << col << 1;
            QTest::addRow("Shift+F10, coluna %d", col) << col << 2;
        }
    }

    void menuNaCelulaEditada()
    {
        QFETCH(int, coluna);
        QFETCH(int, gesto);
        Cena c;
        c.rodada(4);
        c.cliqueRealNaCelula(2, coluna);
        const QModelIndex celula = c.modelo()->index(2, coluna);
        QCOMPARE(c.tela->dbJogos->currentIndex(), celula);
        QLineEdit* ed = c.editor();
        QVERIFY(ed);
        QTRY_VERIFY(ed->hasFocus());
        if (gesto == 0) {
            const QPoint p = ed->mapTo(c.tela, ed->rect().center());
            QTest::mousePress(c.janela(), Qt::RightButton, {}, p);
            QTest::mouseRelease(c.janela(), Qt::RightButton, {}, p);
        } else if (gesto == 1) {
            c.teclaReal(Qt::Key_Menu);
        } else {
            c.teclaReal(Qt::Key_F10, Qt::ShiftModifier);
        }
        QTRY_VERIFY(c.tela->PopupMenu1->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), c.tela->PopupMenu1);
        QCOMPARE(c.tela->dbJogos->currentIndex(), celula);
        QCOMPARE(c.tela->imTime1->text(), c.celula(2, G::kNome1));
        // Asked for by a key, the menu opens on its first item; a right click, on none.
        QCOMPARE(c.tela->PopupMenu1->activeAction(), gesto == 0 ? nullptr : c.tela->imConfrontos);

        // Down to the first club's pick (past "Confrontos" and "Alterar Data"), Enter.
        QVERIFY(teclado::vaiAoItem(c.tela->PopupMenu1, c.tela->imTime1));
        QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Return);
        QTRY_VERIFY(!c.tela->PopupMenu1->isVisible());
        QCOMPARE(c.jogo(c.cod(2), QStringLiteral("Proj_Time1")).toString(), QStringLiteral("V"));
        QCOMPARE(c.jogo(c.cod(2), QStringLiteral("Situacao")).toString(), QStringLiteral("J"));
    }

    // A pick from the match menu, opened and chosen by keyboard, gives the focus
    // back to the score editor of the picked match's row: typing goes there and
    // Down leaves the row as usual.
    void focoVoltaAposEscolhaNoMenu_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("descidas"); // Down presses in the menu (it opens on "Confrontos"); -1: Escape
        QTest::addColumn<QString>("palpite");
        QTest::newRow("time 1, primeiro placar") << int(G::kGols1) << 2 << "V";
        QTest::newRow("empate, segundo placar") << int(G::kGols2) << 3 << "E";
        QTest::newRow("time 2, segundo placar") << int(G::kGols2) << 4 << "D";
        QTest::newRow("Escape") << int(G::kGols1) << -1 << "";
    }

    void focoVoltaAposEscolhaNoMenu()
    {
        QFETCH(int, coluna);
        QFETCH(int, descidas);
        QFETCH(QString, palpite);
        Cena c;
        c.rodada(4);
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        // Down to the fourth match by keys; Tab to the second score when asked.
        for (int i = 0; i < 3; ++i)
            c.teclaReal(Qt::Key_Down);
        if (coluna == G::kGols2)
            c.teclaReal(Qt::Key_Tab);
        QTRY_COMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(3, coluna));
        const int cod = c.cod(3);
        c.teclaReal(Qt::Key_Menu);
        QTRY_VERIFY(c.tela->PopupMenu1->isVisible());
        if (descidas < 0) {
            QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Escape);
        } else {
            for (int i = 0; i < descidas; ++i)
                QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Down);
            QTest::keyClick(c.tela->PopupMenu1, Qt::Key_Return);
        }
        QTRY_VERIFY(!c.tela->PopupMenu1->isVisible());
        QCOMPARE(c.jogo(cod, QStringLiteral("Proj_Time1")).toString(), palpite);
        // The caret is back on the picked match's score, in the focused editor.
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        QCOMPARE(c.cod(c.tela->dbJogos->currentIndex().row()), cod);
        QCOMPARE(c.tela->dbJogos->currentIndex().column(), coluna);
        // Keys work there: the result typed (Tab or Shift+Tab to the other
        // score) and the row left by Down is stored.
        c.digitaReal(QStringLiteral("3"));
        QCOMPARE(c.editor()->text(), QStringLiteral("3"));
        if (coluna == G::kGols1)
            c.teclaReal(Qt::Key_Tab);
        else
            c.teclaReal(Qt::Key_Backtab, Qt::ShiftModifier);
        c.digitaReal(QStringLiteral("1"));
        c.teclaReal(Qt::Key_Down);
        QTRY_COMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.jogo(cod, coluna == G::kGols1 ? QStringLiteral("Gols_Time1") : QStringLiteral("Gols_Time2")).toInt(), 3);
        QCOMPARE(c.jogo(cod, coluna == G::kGols1 ? QStringLiteral("Gols_Time2") : QStringLiteral("Gols_Time1")).toInt(), 1);
    }

    // A screen reader hears which score the editor holds, and the row with it:
    // the editor's name says whose goals against whom on which day, its
    // description the row as shown; the grid's cells give the date, the clubs
    // and the score.
    void placarAcessivel_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("nome");
        QTest::newRow("primeiro placar") << int(G::kGols1) << "Gols de América-MG contra Vitória, 01/08/2001";
        QTest::newRow("segundo placar") << int(G::kGols2) << "Gols de Vitória contra América-MG, 01/08/2001";
    }

    void placarAcessivel()
    {
        QFETCH(int, coluna);
        QFETCH(QString, nome);
        Cena c;
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        QCOMPARE(c.celula(0, G::kNome1), QStringLiteral("América-MG"));
        QCOMPARE(c.celula(0, G::kNome2), QStringLiteral("Vitória"));
        c.digitaReal(QStringLiteral("2"));
        c.teclaReal(Qt::Key_Tab);
        c.digitaReal(QStringLiteral("1"));
        if (coluna == G::kGols1)
            c.teclaReal(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, coluna));
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        QAccessibleInterface* ed = QAccessible::queryAccessibleInterface(c.editor());
        QVERIFY(ed);
        QCOMPARE(ed->text(QAccessible::Name), nome);
        QCOMPARE(ed->text(QAccessible::Description), QStringLiteral("01/08/2001, América-MG 2 x 1 Vitória"));
        QCOMPARE(ed->text(QAccessible::Value), coluna == G::kGols1 ? QStringLiteral("2") : QStringLiteral("1"));
        // The second row, not typed: its editor says there is no score yet.
        c.teclaReal(Qt::Key_Down);
        QTRY_COMPARE(c.tela->dbJogos->currentIndex().row(), 1);
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        QVERIFY(QAccessible::queryAccessibleInterface(c.editor())->text(QAccessible::Description).endsWith(QStringLiteral(", sem placar")));

        // The cells of the first row, as the grid exposes them.
        QAccessibleInterface* grade = QAccessible::queryAccessibleInterface(c.tela->dbJogos);
        QVERIFY(grade && grade->tableInterface());
        auto celula = [&](int col) {
            QAccessibleInterface* i = grade->tableInterface()->cellAt(0, col);
            return i ? i->text(QAccessible::Name) : QStringLiteral("<nenhuma>");
        };
        QCOMPARE(celula(G::kDia), QStringLiteral("01/08/2001"));
        QCOMPARE(celula(G::kNome1), QStringLiteral("América-MG"));
        QCOMPARE(celula(G::kGols1), QStringLiteral("2"));
        QCOMPARE(celula(G::kGols2), QStringLiteral("1"));
        QCOMPARE(celula(G::kNome2), QStringLiteral("Vitória"));
        QCOMPARE(grade->text(QAccessible::Name), QStringLiteral("Jogos"));
    }

    // A right click on another row's score saves the row being typed and opens
    // the menu on the clicked row.
    void menuEmOutraLinhaGravaALinha()
    {
        Cena c;
        c.rodada(4);
        const int cod = c.cod(1);
        c.cliqueRealNaCelula(1, G::kGols1);
        c.digitaReal(QStringLiteral("2"));
        c.cliqueRealNaCelula(1, G::kGols2);
        c.digitaReal(QStringLiteral("1"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull()); // not saved yet
        const QRect r = c.tela->dbJogos->visualRect(c.modelo()->index(3, G::kGols2));
        const QPoint p = c.tela->dbJogos->viewport()->mapTo(c.tela, r.center());
        QTest::mousePress(c.janela(), Qt::RightButton, {}, p);
        QTest::mouseRelease(c.janela(), Qt::RightButton, {}, p);
        QTRY_VERIFY(c.tela->PopupMenu1->isVisible());
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(3, G::kGols2));
        QCOMPARE(c.tela->imTime1->text(), c.celula(3, G::kNome1));
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).toInt(), 2);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time2")).toInt(), 1);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        c.tela->PopupMenu1->hide();
    }

    // Tab from the first score comes back to it; clicks on the other columns
    // land on the nearer score; the second score is reached by clicking it.
    void redirecionamentoDoCursor_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("destino");
        for (int col : {G::kDia, G::kProj1, G::kNome1, G::kX, G::kGols1})
            QTest::addRow("coluna %d", col) << col << int(G::kGols1);
        for (int col : {G::kGols2, G::kNome2, G::kProj2, G::kLocal, G::kEstadio})
            QTest::addRow("coluna %d", col) << col << int(G::kGols2);
    }

    void redirecionamentoDoCursor()
    {
        QFETCH(int, coluna);
        QFETCH(int, destino);
        Cena c;
        c.rodada(1);
        c.tela->dbJogos->scrollTo(c.modelo()->index(2, coluna));
        c.clica(2, coluna);
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(2, destino));
        QVERIFY(c.editor());
    }

    // Tab goes from the first score to the second, then on out of the grid; Shift+Tab comes back.
    void tabPassaPelosPlacares()
    {
        Cena c;
        c.rodada(1);
        QCOMPARE(c.tela->dbJogos->currentIndex().column(), G::kGols1);
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        c.teclaReal(Qt::Key_Tab);
        QTRY_COMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols2));
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        c.teclaReal(Qt::Key_Tab);
        QTRY_VERIFY(!c.tela->dbJogos->temFoco());
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == c.tela);
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols2));
        c.teclaReal(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        c.teclaReal(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols1));
    }

    // Enter hands the typed score to the row; the score cell keeps its editor,
    // and nothing is stored until the row is left.
    void editorContinuaAberto_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "2";
    }

    // Escape in the score editor closes the screen as its close button does: the typed row is saved first.
    void escapeGravaEFecha()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0);
        c.cliqueRealNaCelula(0, G::kGols1);
        c.digitaReal(QStringLiteral("2"));
        c.teclaReal(Qt::Key_Tab);
        c.digitaReal(QStringLiteral("1"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull()); // not saved yet
        QPointer<TfJogos> tela = c.tela;
        c.teclaReal(Qt::Key_Escape);
        QTRY_VERIFY(!tela->isVisible());
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).toInt(), 2);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time2")).toInt(), 1);
    }

    void editorContinuaAberto()
    {
        QFETCH(int, tecla);
        QFETCH(QString, mostrado);
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0);
        c.digita(QStringLiteral("2"));
        QPointer<QLineEdit> antes = c.editor();
        c.tecla(Qt::Key(tecla));
        QTRY_VERIFY(!antes);
        QTRY_VERIFY(c.editor());
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols1));
        QCOMPARE(c.editor()->text(), mostrado);
        QCOMPARE(c.celula(0, G::kGols1), mostrado);
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
    }

    // The editor takes only digits, at most two; the model refuses any other value with a message.
    void entradaInvalida_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("letras") << "ab" << "";
        QTest::newRow("sinal") << "-3" << "3";
        QTest::newRow("três dígitos") << "123" << "12";
        QTest::newRow("vírgula") << "1,5" << "15";
        QTest::newRow("espaço") << " 4" << "4";
    }

    void entradaInvalida()
    {
        QFETCH(QString, teclas);
        QFETCH(QString, mostrado);
        Cena c;
        MensagensCapturadas msgs;
        c.rodada(1);
        const int cod = c.cod(0);
        c.digita(teclas);
        QVERIFY(c.editor());
        QCOMPARE(c.editor()->text(), mostrado);
        c.tecla(Qt::Key_Down);
        QVERIFY(msgs.lista.isEmpty());
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
    }

    void valorForaDoIntervaloRecusadoPeloModelo()
    {
        Cena c;
        MensagensCapturadas msgs;
        c.rodada(1);
        const int cod = c.cod(0);
        QVERIFY(!c.modelo()->setData(c.modelo()->index(0, G::kGols1), QStringLiteral("x1")));
        QCOMPARE(msgs.lista.size(), 1);
        QVERIFY(msgs.lista[0].contains(QStringLiteral("de 0 a 99")));
        QVERIFY(!c.tela->Table1->editing());
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
    }

    // A locked database refuses the save, whether the row is left with the
    // keyboard or through a view button: one message that says the typing is
    // dropped, nothing stored, the typed row dropped; once the lock is gone
    // the same typing is saved.
    void bancoBloqueado_data()
    {
        QTest::addColumn<bool>("pelaVisao");
        QTest::newRow("seta para baixo") << false;
        QTest::newRow("botão da mesma rodada") << true;
    }
    void bancoBloqueado()
    {
        QFETCH(bool, pelaVisao);
        Cena c;
        MensagensCapturadas msgs;
        c.rodada(1);
        const int cod = c.cod(0), a = c.time(0, 1);
        QSqlQuery trava(c.arvore.banco());
        QVERIFY(trava.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        c.digita(QStringLiteral("4"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("4"));
        if (pelaVisao)
            c.rodada(1);
        else
            c.tecla(Qt::Key_Down);
        QVERIFY(trava.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(msgs.lista.size(), 1);
        QVERIFY2(msgs.lista[0].contains(QStringLiteral("Não foi possível gravar")), qPrintable(msgs.lista[0]));
        QVERIFY2(msgs.lista[0].contains(QStringLiteral("bloqueado por outro programa")), qPrintable(msgs.lista[0]));
        QVERIFY2(msgs.lista[0].contains(QStringLiteral("valores digitados nesta linha foram descartados")),
                 qPrintable(msgs.lista[0]));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QCOMPARE(c.clube(a, QStringLiteral("Jogos")).toInt(), 0);
        QCOMPARE(c.celula(0, G::kGols1), QString());
        QCOMPARE(c.tela->dbJogos->currentIndex().row(), pelaVisao ? 0 : 1);

        c.clica(0, G::kGols1);
        c.digita(QStringLiteral("4"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("4"));
        c.tecla(Qt::Key_Down);
        QCOMPARE(msgs.lista.size(), 1);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.clube(a, QStringLiteral("Empates")).toInt(), 1);
    }

    // The date column shows the whole date, drawn as the grid draws a cell's
    // text (within its margins, elided when too long), also in a sans serif
    // wider than Arial.
    void dataInteira_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::newRow("fonte do sistema") << QString();
        QTest::newRow("DejaVu Sans no lugar de Arial") << QStringLiteral("DejaVu Sans");
    }

    void dataInteira()
    {
        QFETCH(QString, fonte);
        if (!fonte.isEmpty() && !QFontDatabase::families().contains(fonte))
            QSKIP("font not installed");
        TrocaArial troca(fonte);
        Cena c;
        c.rodada(1);
        QTableView* g = c.tela->dbJogos;
        if (!fonte.isEmpty() && QFontInfo(g->font()).family() != fonte)
            QSKIP("Arial itself is installed");
        const QString dia = c.celula(0, G::kDia);
        QCOMPARE(dia, QStringLiteral("01/08/2001"));
        const QFontMetrics fm(g->font());
        const int margem = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        const int largura = g->columnWidth(G::kDia);
        QVERIFY2(largura >= fm.horizontalAdvance(dia) + 2 * margem, qPrintable(QString::number(largura)));
        QCOMPARE(fm.elidedText(dia, Qt::ElideRight, largura - 2 * margem), dia);
        // The column begins at the grid's left edge, in view.
        QCOMPARE(g->visualRect(c.modelo()->index(0, G::kDia)).left(), 0);
    }

    // The focus leaving the grid while another program locks the database: the
    // usual message (the typing is dropped), nothing stored, the focus where
    // the user put it; once the lock is gone the same typing is saved.
    void saidaDaGradeComBancoBloqueado()
    {
        Cena c;
        MensagensCapturadas msgs;
        c.rodada(1);
        const int cod = c.cod(0), a = c.time(0, 1);
        QSqlQuery trava(c.arvore.banco());
        QVERIFY(trava.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        c.cliqueRealNaCelula(0, G::kGols1);
        c.digitaReal(QStringLiteral("4"));
        c.teclaReal(Qt::Key_Tab);
        c.digitaReal(QStringLiteral("4"));
        c.teclaReal(Qt::Key_Tab);
        QTRY_COMPARE(msgs.lista.size(), 1);
        QVERIFY(trava.exec(QStringLiteral("ROLLBACK")));
        QVERIFY2(msgs.lista[0].contains(QStringLiteral("Não foi possível gravar")), qPrintable(msgs.lista[0]));
        QVERIFY2(msgs.lista[0].contains(QStringLiteral("valores digitados nesta linha foram descartados")),
                 qPrintable(msgs.lista[0]));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QCOMPARE(c.clube(a, QStringLiteral("Jogos")).toInt(), 0);
        QTRY_COMPARE(c.celula(0, G::kGols1), QString());
        QVERIFY(!c.tela->Table1->editing());
        QVERIFY(!c.tela->dbJogos->temFoco());

        c.cliqueRealNaCelula(0, G::kGols1);
        c.digitaReal(QStringLiteral("4"));
        c.teclaReal(Qt::Key_Tab);
        c.digitaReal(QStringLiteral("4"));
        c.teclaReal(Qt::Key_Tab);
        QTRY_COMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(msgs.lista.size(), 1);
        QCOMPARE(c.clube(a, QStringLiteral("Empates")).toInt(), 1);
    }

    // Moving down past the last row adds nothing.
    void semInclusaoNoFim()
    {
        Cena c;
        c.rodada(28);
        const int total = c.arvore.valor(QStringLiteral("select count(*) from Jogos")).toInt();
        c.clica(3, G::kGols1);
        c.tecla(Qt::Key_Down);
        c.tecla(Qt::Key_Down);
        QCOMPARE(c.modelo()->rowCount(), 4);
        QCOMPARE(c.tela->dbJogos->currentIndex().row(), 3);
        QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from Jogos")).toInt(), total);
    }

    // Every way of leaving a typed row saves it (status rule and rebuild) before
    // the view changes or the screen closes.
    void linhaDigitadaGravadaAoSair_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::newRow("botão de visão") << "visao";
        QTest::newRow("Jogos do dia") << "dia";
        QTest::newRow("data do dia mudada") << "data";
        QTest::newRow("fechando a tela") << "fechar";
    }

    void linhaDigitadaGravadaAoSair()
    {
        QFETCH(QString, saida);
        Cena c;
        const QDate primeiroDia(2001, 8, 1);
        if (saida == QLatin1String("data")) {
            c.cliqueReal(c.tela->rbData);
            c.tela->cbData->setDate(primeiroDia);
        } else {
            c.rodada(1);
        }
        QCOMPARE(c.tela->Table1->valueAt(0, QStringLiteral("Dia")).toDate(), primeiroDia);
        const int cod = c.cod(0), a = c.time(0, 1), b = c.time(0, 2);
        c.cliqueRealNaCelula(0, G::kGols1);
        c.digitaReal(QStringLiteral("2"));
        c.cliqueRealNaCelula(0, G::kGols2);
        c.digitaReal(QStringLiteral("0"));
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull()); // not saved yet

        if (saida == QLatin1String("visao")) {
            c.cliqueReal(c.tela->botaoVisao(5));
            QCOMPARE(c.tela->ultimaVisao(), 5);
        } else if (saida == QLatin1String("dia")) {
            c.cliqueReal(c.tela->rbData);
            QVERIFY(c.tela->rbData->isChecked());
        } else if (saida == QLatin1String("data")) {
            // The next day, from the keyboard in the date field.
            c.cliqueReal(c.tela->cbData, QPoint(6, c.tela->cbData->height() / 2));
            QVERIFY(c.tela->cbData->hasFocus());
            c.teclaReal(Qt::Key_Up);
            QCOMPARE(c.tela->cbData->date(), primeiroDia.addDays(1));
        } else {
            QPointer<TfJogos> tela = c.tela;
            c.cliqueReal(c.tela->findChild<QToolButton*>(QStringLiteral("epEfButton1")));
            QTRY_VERIFY(!tela->isVisible());
        }
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).toInt(), 2);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time2")).toInt(), 0);
        QCOMPARE(c.clube(a, QStringLiteral("Pontos")).toInt(), 3);
        QCOMPARE(c.clube(b, QStringLiteral("Derrotas")).toInt(), 1);
    }

    // Down on the last row or Up on the first saves the typed row like any other
    // row move, and adds no row. (Round 2 ends with Paraná x Gama.)
    void bordaDaGradeGravaALinha_data()
    {
        QTest::addColumn<bool>("ultima");
        QTest::newRow("última linha, seta para baixo") << true;
        QTest::newRow("primeira linha, seta para cima") << false;
    }

    void bordaDaGradeGravaALinha()
    {
        QFETCH(bool, ultima);
        Cena c;
        const int total = c.arvore.valor(QStringLiteral("select count(*) from Jogos")).toInt();
        c.rodada(2);
        const int n = c.modelo()->rowCount();
        QCOMPARE(n, 14);
        const int linha = ultima ? n - 1 : 0;
        if (ultima) {
            QCOMPARE(c.celula(linha, G::kNome1), QStringLiteral("Paraná"));
            QCOMPARE(c.celula(linha, G::kNome2), QStringLiteral("Gama"));
        }
        const int cod = c.cod(linha), a = c.time(linha, 1);
        c.cliqueRealNaCelula(linha, G::kGols1);
        c.digitaReal(QStringLiteral("6"));
        c.cliqueRealNaCelula(linha, G::kGols2);
        c.digitaReal(QStringLiteral("4"));
        c.teclaReal(ultima ? Qt::Key_Down : Qt::Key_Up);

        QCOMPARE(c.tela->dbJogos->currentIndex().row(), linha);
        QCOMPARE(c.modelo()->rowCount(), n);
        QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from Jogos")).toInt(), total);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time1")).toInt(), 6);
        QCOMPARE(c.jogo(cod, QStringLiteral("Gols_Time2")).toInt(), 4);
        QCOMPARE(c.clube(a, QStringLiteral("Pontos")).toInt(), 3);
        // The editor stays on the row, ready for more typing.
        QTRY_VERIFY(c.editor());
        QCOMPARE(c.editor()->text(), QStringLiteral("4"));

        // Another round and back: the result is there.
        c.cliqueReal(c.tela->botaoVisao(3));
        c.cliqueReal(c.tela->botaoVisao(2));
        QCOMPARE(c.tela->ultimaVisao(), 2);
        QCOMPARE(c.celula(linha, G::kGols1), QStringLiteral("6"));
        QCOMPARE(c.celula(linha, G::kGols2), QStringLiteral("4"));
    }

    // Every view button and "Jogos do dia" take every click, pressed and released
    // as a person does: the score editor shown again after it lost the focus to
    // the pressed button must not take the focus back and cancel the click.
    void cadaCliqueNosBotoesDeVisao()
    {
        Cena c;
        const int total = c.arvore.valor(QStringLiteral("select count(*) from Jogos where Apostador = 'W'")).toInt();
        QList<int> ordem{4, 6, 5};
        for (int n = 1; n <= 30; ++n)
            ordem << n;
        for (int n : ordem) {
            QVERIFY(c.editor());
            c.cliqueReal(c.tela->botaoVisao(n));
            QVERIFY2(c.tela->ultimaVisao() == n, qPrintable(QStringLiteral("botão %1").arg(n)));
            QVERIFY(c.tela->botaoVisao(n)->selecionado());
            if (n == 30) {
                QCOMPARE(c.modelo()->rowCount(), total);
            } else {
                QCOMPARE(c.modelo()->rowCount(), n == 28 ? 4 : n == 29 ? 2 : 14);
                for (int i = 0; i < c.modelo()->rowCount(); ++i)
                    QCOMPARE(c.tela->Table1->valueAt(i, QStringLiteral("Rodada")).toInt(), n);
            }
            // The view puts the focus in the first score, ready for typing.
            QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        }
        c.cliqueReal(c.tela->rbData);
        QVERIFY(c.tela->rbData->isChecked());
        QVERIFY(c.tela->cbData->isEnabled());
        QVERIFY(!c.tela->botaoVisao(30)->selecionado());
        // And back to a round from the date view.
        c.cliqueReal(c.tela->botaoVisao(7));
        QCOMPARE(c.tela->ultimaVisao(), 7);
        QVERIFY(!c.tela->rbData->isChecked());
    }

    // The date field is fully usable from the keyboard while a day's matches are
    // listed: digits and arrows change the date, none lands in a score cell.
    void tecladoNoCampoDeData()
    {
        Cena c;
        c.cliqueReal(c.tela->rbData);
        // The semi-finals' first legs: the grid lists them with the editor shown.
        c.tela->cbData->setDate(QDate(2001, 11, 7));
        QCOMPARE(c.modelo()->rowCount(), 2);
        QTRY_VERIFY(c.editor());
        QDateEdit* data = c.tela->cbData;
        c.cliqueReal(data, QPoint(6, data->height() / 2));
        QVERIFY(data->hasFocus());
        QCOMPARE(data->currentSection(), QDateTimeEdit::DaySection);
        // The day typed over: "11" is the return legs' day.
        data->setSelectedSection(QDateTimeEdit::DaySection);
        c.digitaReal(QStringLiteral("11"));
        QVERIFY(data->hasFocus());
        QCOMPARE(data->date(), QDate(2001, 11, 11));
        QCOMPARE(c.modelo()->rowCount(), 2);
        QCOMPARE(c.celula(0, G::kDia), QStringLiteral("11/11/2001"));
        // The full day moved the cursor on to the month; the arrows step it, again and again.
        QCOMPARE(data->currentSection(), QDateTimeEdit::MonthSection);
        c.teclaReal(Qt::Key_Up);
        QCOMPARE(data->date(), QDate(2001, 12, 11));
        QCOMPARE(c.modelo()->rowCount(), 0);
        c.teclaReal(Qt::Key_Down);
        QCOMPARE(data->date(), QDate(2001, 11, 11));
        QCOMPARE(c.modelo()->rowCount(), 2);
        // Back to the day with a click, and down to the first legs.
        c.cliqueReal(data, QPoint(6, data->height() / 2));
        QCOMPARE(data->currentSection(), QDateTimeEdit::DaySection);
        c.teclaReal(Qt::Key_Down);
        c.teclaReal(Qt::Key_Down);
        c.teclaReal(Qt::Key_Down);
        QCOMPARE(data->date(), QDate(2001, 11, 8));
        c.teclaReal(Qt::Key_Down);
        QCOMPARE(data->date(), QDate(2001, 11, 7));
        QCOMPARE(c.modelo()->rowCount(), 2);
        QVERIFY(data->hasFocus());
        // No score was typed anywhere.
        QVERIFY(!c.tela->Table1->editing());
        QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from Jogos where Gols_Time1 is not null "
                                               "or Gols_Time2 is not null")).toInt(), 0);
        for (int i = 0; i < c.modelo()->rowCount(); ++i)
            QCOMPARE(c.celula(i, G::kGols1), QString());
        // A click on a score still takes typing there.
        c.cliqueRealNaCelula(0, G::kGols1);
        QVERIFY(c.editor() && c.editor()->hasFocus());
        c.digitaReal(QStringLiteral("3"));
        QCOMPARE(c.editor()->text(), QStringLiteral("3"));
    }

    // "Jogos do dia" from the keyboard alone: Shift+Tab from the grid to the
    // radio button, Space, Tab to the date, the date typed: that day's matches.
    void dataDigitada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QDate>("dia");
        QTest::newRow("com barras") << "01/08/2001" << QDate(2001, 8, 1);
        QTest::newRow("só dígitos") << "01082001" << QDate(2001, 8, 1);
        QTest::newRow("semifinal") << "07/11/2001" << QDate(2001, 11, 7);
        QTest::newRow("dia e mês de um dígito") << "1/8/2001" << QDate(2001, 8, 1);
        QTest::newRow("pontos") << "11.11.2001" << QDate(2001, 11, 11);
    }

    void dataDigitada()
    {
        QFETCH(QString, texto);
        QFETCH(QDate, dia);
        Cena c;
        QTRY_VERIFY(c.editor() && c.editor()->hasFocus());
        for (int i = 0; i < 60 && QApplication::focusWidget() != c.tela->rbData; ++i)
            c.teclaReal(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), c.tela->rbData);
        c.teclaReal(Qt::Key_Space);
        QVERIFY(c.tela->rbData->isChecked());
        c.teclaReal(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c.tela->cbData);
        c.digitaReal(texto);
        QCOMPARE(c.tela->cbData->date(), dia);
        const int n = c.arvore.valor(QStringLiteral("select count(*) from Jogos where Apostador = 'W' and Dia = '%1'")
                                         .arg(dia.toString(Qt::ISODate))).toInt();
        QVERIFY(n > 0);
        QCOMPARE(c.modelo()->rowCount(), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(c.celula(i, G::kDia), dia.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // Text that is no date is refused key by key: the day shown, its list and
    // the stored matches stay as they were.
    void dataInvalidaRecusada_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("letras") << "ab/cd/efgh";
        QTest::newRow("dia 32") << "32";
        QTest::newRow("mês 13") << "0113";
    }

    void dataInvalidaRecusada()
    {
        QFETCH(QString, texto);
        Cena c;
        c.cliqueReal(c.tela->rbData);
        c.tela->cbData->setDate(QDate(2001, 8, 1));
        const int linhas = c.modelo()->rowCount();
        QVERIFY(linhas > 0);
        c.tela->cbData->setFocus();
        c.tela->cbData->setSelectedSection(QDateTimeEdit::DaySection);
        c.digitaReal(texto);
        // Leaving the field (Tab walks its day, month and year first) settles what it shows.
        for (int i = 0; i < 3 && c.tela->cbData->hasFocus(); ++i)
            c.teclaReal(Qt::Key_Tab);
        QTRY_VERIFY(!c.tela->cbData->hasFocus());
        const QDate dia = c.tela->cbData->date();
        QVERIFY(dia.isValid());
        QCOMPARE(c.tela->cbData->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(dia.month() <= 12 && dia.day() <= 31);
        if (texto.startsWith(QLatin1Char('a')))
            QCOMPARE(dia, QDate(2001, 8, 1));
        QCOMPARE(c.modelo()->rowCount(),
                 c.arvore.valor(QStringLiteral("select count(*) from Jogos where Apostador = 'W' and Dia = '%1'")
                                    .arg(dia.toString(Qt::ISODate))).toInt());
        QCOMPARE(c.arvore.valor(QStringLiteral("select count(*) from Jogos where Gols_Time1 is not null")).toInt(), 0);
    }

    // A save that fails when the row is left shows one message box, with the
    // program's title; the typing is dropped and the cursor moves on.
    void falhaAoGravarUmaMensagem()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0);
        c.cliqueRealNaCelula(0, G::kGols1);
        c.digitaReal(QStringLiteral("6"));
        c.cliqueRealNaCelula(0, G::kGols2);
        c.digitaReal(QStringLiteral("4"));
        QSqlQuery trava(c.arvore.banco());
        QVERIFY(trava.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // Real message boxes (no capture): each one is counted and closed with its OK button.
        Erros::usaCaixaDeMensagem();
        QStringList titulos;
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); m && m->isVisible()) {
                titulos << m->windowTitle();
                QTest::mouseClick(m->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        vigia.start();
        c.teclaReal(Qt::Key_Down);
        QTest::qWait(600);
        vigia.stop();
        QVERIFY(trava.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(titulos, QStringList{QStringLiteral("Golazzo 2001")});
        QVERIFY(c.jogo(cod, QStringLiteral("Gols_Time1")).isNull());
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("P"));
        QCOMPARE(c.tela->dbJogos->currentIndex().row(), 1);
        QCOMPARE(c.celula(0, G::kGols1), QString());
    }

    // The date picker's calendar speaks Portuguese.
    void calendarioEmPortugues()
    {
        Cena c;
        c.cliqueReal(c.tela->rbData);
        c.tela->cbData->setDate(QDate(2001, 8, 1));
        QCalendarWidget* cal = c.tela->cbData->calendarWidget();
        QVERIFY(cal);
        QCOMPARE(cal->locale().name(), QStringLiteral("pt_BR"));
        auto* mes = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(mes);
        QCOMPARE(mes->text().toLower(), QStringLiteral("agosto"));
    }

    // Coming back to the screen re-runs the last pressed view on current data.
    void ativacaoRepeteAUltimaVisao()
    {
        Cena c;
        c.rodada(9);
        QTest::mouseClick(c.tela->rbData, Qt::LeftButton);
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        QSqlQuery q(c.arvore.banco());
        const int cod = c.arvore.valor(QStringLiteral("select min(Cod_Jogo) from Jogos where Rodada = 9")).toInt();
        QVERIFY(q.exec(QStringLiteral("update Jogos set Proj_Time1 = 'V', Proj_Time2 = 'D', Situacao = 'J' where Cod_Jogo = %1").arg(cod)));
        c.tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c.tela));
        QTRY_VERIFY(c.tela->botaoVisao(9)->selecionado());
        QVERIFY(!c.tela->rbData->isChecked());
        QCOMPARE(c.modelo()->rowCount(), 14);
        int linha = -1;
        for (int i = 0; i < 14; ++i)
            if (c.cod(i) == cod)
                linha = i;
        QVERIFY(linha >= 0);
        QCOMPARE(c.celula(linha, G::kProj1), QStringLiteral("V"));
        QCOMPARE(c.tela->dbJogos->currentIndex(), c.modelo()->index(0, G::kGols1));
    }

    // The standings button opens the standings modally, with the results just saved.
    void botaoDaClassificacao()
    {
        Cena c;
        c.rodada(1);
        const int a = c.time(0, 1);
        const QString nome = c.celula(0, G::kNome1);
        c.digita(QStringLiteral("5"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("0"));
        c.tecla(Qt::Key_Down);
        QString lider;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(fClassificacao && fClassificacao->isVisible());
            modal = fClassificacao->isModal();
            lider = fClassificacao->wwDBGrid1->model()->index(0, 2).data().toString();
            fClassificacao->close();
        });
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QVERIFY(modal);
        QCOMPARE(lider, nome);
        QVERIFY(!fClassificacao);
        QCOMPARE(c.clube(a, QStringLiteral("Pontos")).toInt(), 3);
    }

    // A result still being typed is saved before the standings open, not dropped.
    void classificacaoGravaALinhaEmEdicao()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0), a = c.time(0, 1);
        c.digita(QStringLiteral("3"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("0"));
        int pontosVistos = -1;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(fClassificacao && fClassificacao->isVisible());
            pontosVistos = fClassificacao->wwDBGrid1->model()->index(0, 3).data().toInt();
            fClassificacao->close();
        });
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QCOMPARE(pontosVistos, 3);
        QCOMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.clube(a, QStringLiteral("Pontos")).toInt(), 3);
        // Back on the matches screen the result is still there.
        QCOMPARE(c.celula(0, G::kGols1), QStringLiteral("3"));
    }

    // A sponsor's page opened while a result is being typed does not lose it.
    void voltaDoPatrocinadorGravaALinha()
    {
        Cena c;
        c.rodada(1);
        const int cod = c.cod(0), a = c.time(0, 1);
        aux::slot(1, QStringLiteral("S"), QStringLiteral("Dica"), QStringLiteral("Patrocinador"));
        // The slot settings are read at activation: leave and come back through the standings.
        QTimer::singleShot(0, [] { QTRY_VERIFY(fClassificacao); fClassificacao->close(); });
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        c.rodada(1);
        c.digita(QStringLiteral("2"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("2"));
        bool abriu = false;
        aux::quandoAparecer(aux::modal<TfPatrocinio>(), [&](QWidget* w) {
            abriu = true;
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        QTest::mouseClick(aux::figura(c.tela, 1), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(abriu);
        QTRY_COMPARE(c.jogo(cod, QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        QCOMPARE(c.clube(a, QStringLiteral("Empates")).toInt(), 1);
        QCOMPARE(c.celula(0, G::kGols1), QStringLiteral("2"));
        delete fPatrocinio;
        fPatrocinio = nullptr;
    }

    // A missing or unreadable badge file leaves the badge out and paints the
    // rest; each file is reported once per session, however often it is drawn.
    void escudoAusente_data()
    {
        QTest::addColumn<bool>("ilegivel");
        QTest::newRow("ausente") << false;
        QTest::newRow("ilegível") << true;
    }
    void escudoAusente()
    {
        QFETCH(bool, ilegivel);
        Cena c;
        c.rodada(1);
        const int a = c.time(0, 1);
        const QString arquivo = c.arvore.caminhos().mini(a);
        QVERIFY(QFile::remove(arquivo));
        if (ilegivel)
            aux::escreve(arquivo, "não é uma figura");
        MensagensCapturadas msgs;
        for (int vez = 0; vez < 3; ++vez) {
            c.tela->dbJogos->viewport()->repaint();
            QTest::qWait(20);
        }
        const QImage im = c.tela->dbJogos->viewport()->grab().toImage();
        QVERIFY(!im.isNull());
        QCOMPARE(c.celula(0, G::kNome1), c.clube(a, QStringLiteral("Time")).toString());
        QTRY_COMPARE(msgs.lista.size(), 1);
        QVERIFY2(msgs.lista.first().contains(arquivo), qPrintable(msgs.lista.first()));
        // Another view draws the badge again: no new message.
        c.rodada(2);
        c.rodada(1);
        QTest::qWait(50);
        QCOMPARE(msgs.lista.size(), 1);
    }

    // Every first-phase match not concluded shows its odds in its row's hint
    // (anywhere on the row, the score editor included), the model's numbers
    // for that very match; a concluded match and a knock-out leg show none.
    void chancesNaDicaDoJogo()
    {
        Cena c;
        c.rodada(1);
        c.clica(0, G::kGols1);
        c.digita(QStringLiteral("2"));
        c.clica(0, G::kGols2);
        c.digita(QStringLiteral("1"));
        c.tecla(Qt::Key_Down);
        QCOMPARE(c.jogo(c.cod(0), QStringLiteral("Situacao")).toString(), QStringLiteral("C"));
        const QHash<int, Chances::Probabilidades> odds = Chances::probabilidadesDosJogos(c.arvore.banco());
        QVERIFY(!odds.contains(c.cod(0)));
        auto dica = [](QWidget* w, const QPoint& p) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000))
                return QStringLiteral("<a dica anterior não sumiu>");
            QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
            QApplication::sendEvent(w, &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        auto centro = [&](int linha, int coluna) { return c.tela->dbJogos->visualRect(c.modelo()->index(linha, coluna)).center(); };
        auto pct = [](double v) { return QString::number(100 * v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%'); };
        QWidget* vp = c.tela->dbJogos->viewport();
        QVERIFY(odds.contains(c.cod(1)));
        const Chances::Probabilidades p = odds.value(c.cod(1));
        QVERIFY(std::abs(p.casa + p.empate + p.fora - 1) < 1e-6);
        QVERIFY(p.casa > 0.05 && p.empate > 0.05 && p.fora > 0.05);
        const QString esperada = QStringLiteral("Chances deste jogo:\n%1 vence: %2\nEmpate: %3\n%4 vence: %5")
                                     .arg(c.celula(1, G::kNome1), pct(p.casa), pct(p.empate), c.celula(1, G::kNome2), pct(p.fora));
        QCOMPARE(dica(vp, centro(1, G::kNome1)), esperada);
        QCOMPARE(dica(vp, centro(1, G::kEstadio)), esperada);
        QCOMPARE(dica(vp, centro(0, G::kNome1)), QString());
        c.clica(1, G::kGols1);
        QVERIFY(c.editor());
        QCOMPARE(dica(c.editor(), c.editor()->rect().center()), esperada);
        c.rodada(28);
        QVERIFY(c.modelo()->rowCount() > 0);
        QCOMPARE(dica(vp, centro(0, G::kNome1)), QString());
    }

    // The odds are fitted once per state of the matches: a hint after the
    // first costs well under a frame.
    void dicaDentroDeUmQuadro()
    {
        Cena c;
        QWidget* vp = c.tela->dbJogos->viewport();
        auto pede = [&](int linha) {
            const QPoint p = c.tela->dbJogos->visualRect(c.modelo()->index(linha, G::kNome1)).center();
            QHelpEvent e(QEvent::ToolTip, p, vp->mapToGlobal(p));
            QApplication::sendEvent(vp, &e);
        };
        pede(0);
        QVERIFY(QToolTip::isVisible());
        QElapsedTimer relogio;
        relogio.start();
        const int vezes = 20;
        for (int i = 0; i < vezes; ++i)
            pede(i % 10);
        const double ms = double(relogio.elapsed()) / vezes;
        qInfo("dica: %.1f ms", ms);
        QVERIFY2(ms < 16, qPrintable(QString::number(ms)));
    }
};

QTEST_MAIN(TstJogos)
#include "tst_jogos.moc"
