// The head-to-head screen over small fixtures of historic matches written
// into a fresh default tree: both sides' balance, the summary, the opponent
// list, and its opening from the matches screen.
#include "../shell/Auxiliar.h"

#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "telas/Teclado.h"
#include "TrocaArial.h"
#include "core/data/Dataset.h"
#include "ui/screens/GradeHistorico.h"
#include "ui/screens/pConfrontos.h"
#include "ui/screens/pJogos.h"
#include "ui/screens/pTimes.h"
#include "ui/screens/pTodosJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QAccessible>
#include <QtTest>

namespace {

// One historic match: Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2 (-1 for null).
using Partida = QList<int>;

} // namespace

Q_DECLARE_METATYPE(QList<Partida>)

class TstConfrontos : public QObject {
    Q_OBJECT

    struct Cena : CenaTela<TfConfrontos> {
        Cena()
            : CenaTela(fConfrontos)
        {
        }
        QAbstractItemView* gradeDaTela() const override { return tela->dbgConfrontos; }
        void abre(int codTime, int codAdver, const QString& nomeTime, const QString& nomeAdver)
        {
            CenaTela::abre([&](TfConfrontos& t) {
                t.CodTime = codTime;
                t.CodAdver = codAdver;
                t.NomeTime = nomeTime;
                t.NomeAdver = nomeAdver;
            });
        }
        QAbstractItemModel* grade() const { return modelo(); }
        // Picks a club in the opponent list's drop-down, as the user does.
        void escolhe(int codigo)
        {
            ListaTimes* cb = tela->cbOutrosTimes;
            cb->showPopup();
            QTRY_VERIFY(cb->view()->isVisible());
            auto* m = static_cast<QStandardItemModel*>(cb->model());
            int linha = -1;
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->item(i, 1)->data(Qt::UserRole).toInt() == codigo)
                    linha = i;
            QVERIFY(linha >= 0);
            QAbstractItemView* v = cb->view();
            v->scrollTo(m->index(linha, 1));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(linha, 1)).center());
            QTRY_VERIFY(!v->isVisible());
        }
        // The opponent list's row of a club.
        int linhaDaLista(int codigo) const
        {
            auto* m = static_cast<QStandardItemModel*>(tela->cbOutrosTimes->model());
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->item(i, 1)->data(Qt::UserRole).toInt() == codigo)
                    return i;
            return -1;
        }
        // From the focused opponent list, with keys only: opens the drop-down
        // with abre, goes to the club with the arrows and takes it with escolhe.
        void escolhePeloTeclado(int codigo, Qt::Key abre, Qt::Key escolhe)
        {
            ListaTimes* cb = tela->cbOutrosTimes;
            QVERIFY(cb->hasFocus());
            QTest::keyClick(cb, abre, abre == Qt::Key_Down ? Qt::AltModifier : Qt::NoModifier);
            QTRY_VERIFY(cb->view()->isVisible());
            QWidget* v = QApplication::focusWidget();
            QVERIFY(v);
            const int de = cb->view()->currentIndex().row(), ate = linhaDaLista(codigo);
            QVERIFY(de >= 0 && ate >= 0);
            for (int i = de; i != ate; i += ate > de ? 1 : -1)
                QTest::keyClick(v, ate > de ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(v, escolhe, escolhe == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QTRY_VERIFY(!cb->view()->isVisible());
        }
    };

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The club is Palmeiras (17), the opponent Corinthians (6); another club (5) never counts.
    void balanco_data()
    {
        QTest::addColumn<QList<Partida>>("partidas");
        QTest::addColumn<QStringList>("clube");
        QTest::addColumn<QStringList>("adversario");
        QTest::addColumn<QStringList>("resumo");

        // Listed with the opponent first: the club's goals are Gols_Time2.
        QTest::newRow("Cod_Time1 é o adversário")
            << QList<Partida>{{6, 17, 0, 3}, {17, 5, 4, 0}} << QStringList{"1", "0", "3", "0", "3"}
            << QStringList{"0", "1", "0", "3", "-3"} << QStringList{"1", "0", "3", "3"};
        QTest::newRow("três jogos, sete gols")
            << QList<Partida>{{17, 6, 2, 1}, {6, 17, 1, 1}, {6, 17, 2, 0}}
            << QStringList{"1", "1", "3", "4", "-1"} << QStringList{"1", "1", "4", "3", "1"}
            << QStringList{"3", "1", "7", "2,33333333333333"};
        QTest::newRow("média 2,5") << QList<Partida>{{17, 6, 3, 2}, {6, 17, 0, 0}}
                                   << QStringList{"1", "0", "3", "2", "1"} << QStringList{"0", "1", "2", "3", "-1"}
                                   << QStringList{"2", "1", "5", "2,5"};
        QTest::newRow("empate 0-0") << QList<Partida>{{17, 6, 0, 0}} << QStringList{"0", "0", "0", "0", "0"}
                                    << QStringList{"0", "0", "0", "0", "0"} << QStringList{"1", "1", "0", "0"};
        QTest::newRow("placar nulo conta 0") << QList<Partida>{{6, 17, -1, 2}} << QStringList{"1", "0", "2", "0", "2"}
                                             << QStringList{"0", "1", "0", "2", "-2"} << QStringList{"1", "0", "2", "2"};
        QTest::newRow("nunca se enfrentaram") << QList<Partida>{{17, 5, 1, 0}} << QStringList{"0", "0", "0", "0", "0"}
                                              << QStringList{"0", "0", "0", "0", "0"} << QStringList{"0", "0", "0", "0"};
    }

    void balanco()
    {
        QFETCH(QList<Partida>, partidas);
        QFETCH(QStringList, clube);
        QFETCH(QStringList, adversario);
        QFETCH(QStringList, resumo);
        Cena c;
        c.historico(partidas);
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QCOMPARE(c.tela->reTime->linhas(), clube);
        QCOMPARE(c.tela->reAdver->linhas(), adversario);
        QCOMPARE(c.tela->reResumo->linhas(), resumo);
        QCOMPARE(c.grade()->rowCount(), resumo[0].toInt());
        QVERIFY(c.tela->dbgConfrontos->isVisible());
    }

    void telaEGrade()
    {
        Cena c;
        c.historico({{6, 17, 2, 1}, {17, 6, 0, 0}, {17, 5, 3, 3}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QCOMPARE(c.tela->caption(), QStringLiteral(" CONFRONTOS"));
        QCOMPARE(c.tela->lbConfrontos->text(),
                 QStringLiteral("Para ver os confrontos do Palmeiras contra outros times, selecione o time na lista ao lado:"));
        QCOMPARE(c.tela->edAdversario->text(), QStringLiteral("Corinthians"));
        QVERIFY(c.tela->edAdversario->isReadOnly());
        QStringList rotulos;
        for (CaixaLeitura* r : c.tela->rotulos)
            rotulos << r->linhas();
        QCOMPARE(rotulos, (QStringList{"Vitórias", "Derrotas", "Gols Pró", "Gols Contra", "Saldo ", "Jogos", "Empates",
                                       "Gols ", "Média ", "Vitórias", "Derrotas", "Gols Pró", "Gols Contra", "Saldo "}));
        // Earliest first; names looked up by code; the letter X between the scores.
        using G = GradeHistorico;
        QCOMPARE(c.grade()->rowCount(), 2);
        QCOMPARE(c.celula(0, G::kData), QStringLiteral("01/08/1980"));
        QCOMPARE(c.celula(0, G::kNome1), QStringLiteral("Corinthians"));
        QCOMPARE(c.celula(0, G::kGols1), QStringLiteral("2"));
        QCOMPARE(c.celula(0, G::kX), QStringLiteral("X"));
        QCOMPARE(c.celula(0, G::kGols2), QStringLiteral("1"));
        QCOMPARE(c.celula(0, G::kNome2), QStringLiteral("Palmeiras"));
        QCOMPARE(c.celula(1, G::kNome1), QStringLiteral("Palmeiras"));
        QCOMPARE(c.tela->dbgConfrontos->currentIndex().row(), 0);
        // The scores bold on the system's tooltip colour.
        const QColor dica = QApplication::style()->standardPalette().color(QPalette::ToolTipBase);
        for (int col : {int(G::kGols1), int(G::kGols2)}) {
            const QModelIndex i = c.grade()->index(1, col);
            QCOMPARE(i.data(Qt::BackgroundRole).value<QBrush>().color(), dica);
            QVERIFY(i.data(Qt::FontRole).value<QFont>().bold());
        }
        // The small badges beside both names: the first at the left edge, the second at the right.
        const QImage vista = c.tela->dbgConfrontos->viewport()->grab().toImage();
        const QRect n1 = c.tela->dbgConfrontos->visualRect(c.grade()->index(1, G::kNome1));
        const QRect n2 = c.tela->dbgConfrontos->visualRect(c.grade()->index(1, G::kNome2));
        const QColor fundo(156, 174, 197);
        QVERIFY(vista.pixelColor(n1.left() + 7, n1.top() + 8) != fundo);
        QVERIFY(vista.pixelColor(n2.right() - 7, n2.top() + 8) != fundo);
        // The badges, stretched to 60 x 60.
        QVERIFY(c.tela->imTime->pixmap().toImage() != QImage());
        QCOMPARE(c.tela->imTime->size(), QSize(60, 60));
        QCOMPARE(c.tela->imAdver->size(), QSize(60, 60));
        // Nothing can be typed into the grid.
        QCOMPARE(c.tela->dbgConfrontos->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The columns fill the grid's width; the club names share what the others leave.
        QTableView* g = c.tela->dbgConfrontos;
        int soma = 0;
        for (int col = 0; col < c.grade()->columnCount(); ++col)
            soma += g->columnWidth(col);
        QCOMPARE(soma, g->viewport()->width());
        QVERIFY(g->columnWidth(G::kNome1) > 150);
        QVERIFY(qAbs(g->columnWidth(G::kNome1) - g->columnWidth(G::kNome2)) <= 1);
    }

    // Every club by name and state, with its icon; the knock-out placeholders are not clubs.
    void listaDeAdversarios()
    {
        Cena c;
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        auto* m = static_cast<QStandardItemModel*>(c.tela->cbOutrosTimes->model());
        QCOMPARE(m->columnCount(), 3);
        const int clubes = c.arvore.valor(QStringLiteral("select count(*) from Times1 where Divisao is not 'V'")).toInt();
        QCOMPARE(m->rowCount(), clubes);
        QStringList nomes;
        for (int i = 0; i < m->rowCount(); ++i) {
            nomes << m->item(i, 1)->text();
            QVERIFY(!m->item(i, 0)->icon().isNull());
        }
        for (const char* vaga : {"1º Colocado", "4º Colocado", "Vencedor S1", "Vencedor S2"})
            QVERIFY2(!nomes.contains(QString::fromUtf8(vaga)), vaga);
        QSqlQuery q(c.arvore.banco());
        QVERIFY(q.exec(QStringLiteral("select Time from Times1 where Divisao is not 'V' order by Time collate PTBR, Estado")));
        QStringList esperado;
        while (q.next())
            esperado << q.value(0).toString();
        QCOMPARE(nomes, esperado);
        const int sp = nomes.indexOf(QStringLiteral("São Paulo"));
        QCOMPARE(m->item(sp, 2)->text(), QStringLiteral("SP"));
    }

    void outroAdversario()
    {
        Cena c;
        c.historico({{17, 6, 1, 0}, {5, 17, 2, 2}, {17, 5, 0, 1}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QCOMPARE(c.tela->reResumo->linhas()[0], QStringLiteral("1"));
        c.escolhe(5);
        QTRY_COMPARE(c.tela->edAdversario->text(), QStringLiteral("Botafogo"));
        QCOMPARE(c.tela->CodAdver, 5);
        QCOMPARE(c.tela->reTime->linhas(), (QStringList{"0", "1", "2", "3", "-1"}));
        QCOMPARE(c.tela->reResumo->linhas(), (QStringList{"2", "1", "5", "2,5"}));
        QCOMPARE(c.grade()->rowCount(), 2);
        // The sentence still names the club.
        QVERIFY(c.tela->lbConfrontos->text().contains(QStringLiteral("do Palmeiras contra")));
    }

    // From the screen as opened (the focus on the grid), the keyboard alone
    // reaches the opponent list, opens it, goes to another club and takes it:
    // the screen shows their matches and balance, the focus stays on the list.
    void adversarioPeloTeclado_data()
    {
        QTest::addColumn<int>("abre");
        QTest::addColumn<int>("escolhe");
        QTest::newRow("Enter, Enter") << int(Qt::Key_Return) << int(Qt::Key_Return);
        QTest::newRow("Espaço, Enter do teclado numérico") << int(Qt::Key_Space) << int(Qt::Key_Enter);
        QTest::newRow("seta acima, Enter") << int(Qt::Key_Up) << int(Qt::Key_Return);
        QTest::newRow("F4, Enter") << int(Qt::Key_F4) << int(Qt::Key_Return);
        QTest::newRow("Alt+seta abaixo, Enter") << int(Qt::Key_Down) << int(Qt::Key_Return);
    }

    void adversarioPeloTeclado()
    {
        QFETCH(int, abre);
        QFETCH(int, escolhe);
        Cena c;
        c.historico({{17, 6, 1, 0}, {5, 17, 2, 2}, {17, 5, 0, 1}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgConfrontos));
        QVERIFY(teclado::focaComTab(c.tela, c.tela->cbOutrosTimes));
        // A screen reader reads the list as the opponent, labelled by the sentence beside it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.tela->cbOutrosTimes);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("Corinthians"));
        const auto rotulos = a->relations(QAccessible::Label);
        QCOMPARE(rotulos.size(), 1);
        QCOMPARE(rotulos[0].first->object(), static_cast<QObject*>(c.tela->lbConfrontos));
        c.escolhePeloTeclado(5, Qt::Key(abre), Qt::Key(escolhe));
        QTRY_COMPARE(c.tela->CodAdver, 5);
        QCOMPARE(c.tela->edAdversario->text(), QStringLiteral("Botafogo"));
        QCOMPARE(c.tela->reResumo->linhas(), (QStringList{"2", "1", "5", "2,5"}));
        QCOMPARE(c.grade()->rowCount(), 2);
        QCOMPARE(c.celula(0, GradeHistorico::kNome1), QStringLiteral("Botafogo"));
        // The window's focus (the drop-down's window may still count as the active one here).
        QTRY_COMPARE(c.tela->focusWidget(), static_cast<QWidget*>(c.tela->cbOutrosTimes));
    }

    // The club itself chosen from the keyboard: the message closes with Enter
    // and the focus is back on the list, the opponent unchanged.
    void proprioTimePeloTeclado()
    {
        Cena c;
        c.historico({{17, 6, 3, 1}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QString mensagem;
        aux::quandoAparecer(aux::modal<QMessageBox>(), [&](QWidget* w) {
            mensagem = static_cast<QMessageBox*>(w)->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QVERIFY(teclado::focaComTab(c.tela, c.tela->cbOutrosTimes));
        c.escolhePeloTeclado(17, Qt::Key_Return, Qt::Key_Return);
        QTRY_COMPARE(mensagem, QStringLiteral("Selecione outro Time."));
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == c.tela);
        QCOMPARE(c.tela->CodAdver, 6);
        QCOMPARE(c.grade()->rowCount(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->cbOutrosTimes));
    }

    // Tab and Shift+Tab leave the grid for the list and the frame; while the
    // grid has the focus its current cell is framed, and the list shows a
    // frame of its own with the focus.
    void tabSaiDaGrade()
    {
        Cena c;
        c.historico({{17, 6, 1, 0}, {6, 17, 2, 2}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        GradeHistorico* g = c.tela->dbgConfrontos;
        QCOMPARE(teclado::nome(g), QStringLiteral("Confrontos"));
        QVERIFY(g->hasFocus());
        const QRect celula = g->visualRect(g->currentIndex());
        auto borda = [&] { return g->viewport()->grab().toImage().pixelColor(celula.left(), celula.center().y()); };
        QTRY_COMPARE(borda(), Estilo::celulaFocada);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), 1);
        QTest::keyClick(g, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->cbOutrosTimes));
        QVERIFY(borda() != Estilo::celulaFocada);
        const QImage lista = c.tela->cbOutrosTimes->grab().toImage();
        QCOMPARE(lista.pixelColor(0, lista.height() / 2), Estilo::focoEscuro);
        QTest::keyClick(c.tela->cbOutrosTimes, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* f = QApplication::focusWidget();
        QVERIFY(f && f != g && !g->isAncestorOf(f) && f->window() == c.tela);
    }

    // Two clubs that never met: the empty grid, which has no cell to frame,
    // shows the focus around its whole area while it has it.
    void gradeVaziaMostraOFoco()
    {
        Cena c;
        c.historico({{17, 5, 1, 0}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        GradeHistorico* g = c.tela->dbgConfrontos;
        QCOMPARE(c.grade()->rowCount(), 0);
        QVERIFY(g->hasFocus());
        auto borda = [&] { return g->viewport()->grab().toImage().pixelColor(0, g->viewport()->height() / 2); };
        QTRY_COMPARE(borda(), Estilo::celulaFocada);
        QTest::keyClick(g, Qt::Key_Tab);
        QVERIFY(!g->hasFocus());
        QTRY_VERIFY(borda() != Estilo::celulaFocada);
    }

    // The club itself as its own opponent: the message, and the screen stays as it was.
    void proprioTime()
    {
        Cena c;
        c.historico({{17, 6, 3, 1}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QString mensagem;
        aux::quandoAparecer(aux::modal<QMessageBox>(), [&](QWidget* w) {
            auto* caixa = static_cast<QMessageBox*>(w);
            mensagem = caixa->text();
            caixa->button(QMessageBox::Ok)->click();
        });
        c.escolhe(17);
        QTRY_COMPARE(mensagem, QStringLiteral("Selecione outro Time."));
        QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == c.tela);
        QCOMPARE(c.tela->CodAdver, 6);
        QCOMPARE(c.tela->NomeAdver, QStringLiteral("Corinthians"));
        QCOMPARE(c.tela->edAdversario->text(), QStringLiteral("Corinthians"));
        QCOMPARE(c.tela->reTime->linhas(), (QStringList{"1", "0", "3", "1", "2"}));
        QCOMPARE(c.grade()->rowCount(), 1);
    }

    // Every label and value of the balance shows whole on one line, the average
    // with all its digits, also in a sans serif wider than Arial; the values
    // stay right-aligned.
    void balancoNumaLinha_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QList<Partida>>("partidas");
        QTest::addColumn<QString>("media");
        for (const char* fonte : {"", "DejaVu Sans"}) {
            const char* nome = *fonte ? fonte : "fonte do sistema";
            QTest::addRow("%s, sete gols em três jogos", nome)
                << QString::fromLatin1(fonte) << QList<Partida>{{17, 6, 2, 1}, {6, 17, 1, 1}, {6, 17, 2, 0}}
                << QStringLiteral("2,33333333333333");
            QTest::addRow("%s, um gol em três jogos", nome)
                << QString::fromLatin1(fonte) << QList<Partida>{{17, 6, 1, 0}, {6, 17, 0, 0}, {6, 17, 0, 0}}
                << QStringLiteral("0,333333333333333");
        }
    }

    void balancoNumaLinha()
    {
        QFETCH(QString, fonte);
        QFETCH(QList<Partida>, partidas);
        QFETCH(QString, media);
        if (!fonte.isEmpty() && !QFontDatabase::families().contains(fonte))
            QSKIP("font not installed");
        TrocaArial troca(fonte);
        Cena c;
        c.historico(partidas);
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        if (!fonte.isEmpty() && QFontInfo(c.tela->reResumo->font()).family() != fonte)
            QSKIP("Arial itself is installed");
        QCOMPARE(c.tela->reResumo->linhas().value(3), media);
        QList<CaixaLeitura*> caixas = c.tela->rotulos;
        const QList<CaixaLeitura*> valores{c.tela->reTime, c.tela->reResumo, c.tela->reAdver};
        caixas << valores;
        for (CaixaLeitura* cx : caixas) {
            QTextDocument* doc = cx->document();
            (void)doc->size(); // laid out whole
            const qreal livre = cx->viewport()->width() - 2 * doc->documentMargin();
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                const QString onde = cx->objectName() + QStringLiteral(": ") + b.text();
                QVERIFY2(b.layout()->lineCount() == 1, qPrintable(onde));
                // Where the line is drawn, alignment included: inside the box.
                const QTextLine linha = b.layout()->lineAt(0);
                const qreal inicio = linha.cursorToX(0), fim = linha.cursorToX(int(b.text().size()));
                QVERIFY2(inicio >= 0 && fim <= livre + 0.5, qPrintable(onde));
                if (valores.contains(cx))
                    QVERIFY2(qAbs(fim - livre) <= 1, qPrintable(onde));
            }
        }
    }

    // Clicking or tabbing into a label or value box leaves the focus on the grid.
    void caixasPassamOFoco()
    {
        Cena c;
        c.historico({{17, 6, 3, 1}});
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QList<CaixaLeitura*> caixas = c.tela->rotulos;
        caixas << c.tela->reTime << c.tela->reResumo << c.tela->reAdver;
        for (CaixaLeitura* cx : caixas) {
            c.tela->cbOutrosTimes->setFocus();
            QTest::mouseClick(cx->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgConfrontos));
            QVERIFY(cx->isReadOnly());
        }
        c.tela->reResumo->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.tela->dbgConfrontos));
    }

    // A missing large badge is left out and reported once: the message box that
    // reports it does not start the rebuild, and so no other report, again.
    void escudoAusente()
    {
        Cena c;
        c.historico({{17, 6, 3, 1}});
        QVERIFY(QFile::remove(c.arvore.caminhos().normal(6)));
        Erros::defineCaptura({}); // the program's own message box
        int caixas = 0;
        QTimer fecha;
        fecha.setInterval(20);
        connect(&fecha, &QTimer::timeout, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++caixas;
                b->done(QMessageBox::Ok);
            }
        });
        fecha.start();
        c.abre(17, 6, QStringLiteral("Palmeiras"), QStringLiteral("Corinthians"));
        QTRY_COMPARE(caixas, 1);
        QTest::qWait(400);
        QCOMPARE(caixas, 1);
        fecha.stop();
        Erros::defineSaida({});
        QVERIFY(c.tela->imAdver->pixmap().isNull());
        QVERIFY(!c.tela->imTime->pixmap().isNull());
        QCOMPARE(c.tela->reTime->linhas(), (QStringList{"1", "0", "3", "1", "2"}));
        QVERIFY(c.tela->dbgConfrontos->isVisible());
    }

    // "&Confrontos" on the matches screen: Time1 and NomeTime1 against Time2 and NomeTime2 of the row.
    void abertoDosJogos()
    {
        Cena c;
        auto* jogos = new TfJogos;
        fJogos = jogos;
        aux::mostra(jogos);
        jogos->botaoVisao(3)->click();
        const int linha = 2;
        const QModelIndex i = jogos->dbJogos->model()->index(linha, GradeJogos::kGols1);
        QTest::mouseClick(jogos->dbJogos->viewport(), Qt::LeftButton, {}, jogos->dbJogos->visualRect(i).center());
        const int t1 = jogos->Table1->asInt(QStringLiteral("Time1"));
        const int t2 = jogos->Table1->asInt(QStringLiteral("Time2"));
        const QString n1 = jogos->Table1->asString(QStringLiteral("NomeTime1"));
        const QString n2 = jogos->Table1->asString(QStringLiteral("NomeTime2"));
        QVERIFY(t1 != t2 && !n1.isEmpty() && !n2.isEmpty());
        int time = 0, adver = 0;
        QString frase, adversario;
        aux::quandoAparecer(aux::modal<TfConfrontos>(), [&](QWidget* w) {
            auto* t = static_cast<TfConfrontos*>(w);
            time = t->CodTime;
            adver = t->CodAdver;
            frase = t->lbConfrontos->text();
            adversario = t->edAdversario->text();
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        jogos->imConfrontos->trigger();
        QCOMPARE(time, t1);
        QCOMPARE(adver, t2);
        QVERIFY(frase.contains(QStringLiteral("do %1 contra").arg(n1)));
        QCOMPARE(adversario, n2);
        QVERIFY(!fConfrontos);
        delete jogos;
    }

    // The club's match list: the shown club against the other club of the row,
    // whichever side it stands on; "&Todos os Jogos" opens the shown club's history.
    void abertoDaListaDoTime_data()
    {
        QTest::addColumn<int>("linha");
        QTest::newRow("em casa") << 0;
        QTest::newRow("fora") << 1;
    }
    void abertoDaListaDoTime()
    {
        QFETCH(int, linha);
        Cena c;
        auto* times = new TfTimes;
        fTimes = times;
        aux::mostra(times);
        const QModelIndex i = times->dbJogos->model()->index(linha, 0);
        QTest::mouseClick(times->dbJogos->viewport(), Qt::LeftButton, {}, times->dbJogos->visualRect(i).center());
        const int cod = times->codTime();
        const bool primeiro = times->Query1->asInt(QStringLiteral("Time1")) == cod;
        const int outro = times->Query1->asInt(primeiro ? QStringLiteral("Time2") : QStringLiteral("Time1"));
        const QString nomeOutro = times->Query1->asString(primeiro ? QStringLiteral("NomeTime2") : QStringLiteral("NomeTime1"));
        QCOMPARE(primeiro, linha == 0);
        int time = 0, adver = 0;
        QString nomeTime, nomeAdver;
        aux::quandoAparecer(aux::modal<TfConfrontos>(), [&](QWidget* w) {
            auto* t = static_cast<TfConfrontos*>(w);
            time = t->CodTime;
            adver = t->CodAdver;
            nomeTime = t->NomeTime;
            nomeAdver = t->NomeAdver;
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        times->imConfrontos->trigger();
        QCOMPARE(time, cod);
        QCOMPARE(adver, outro);
        QCOMPARE(nomeTime, times->Table2->asString(QStringLiteral("Time")));
        QCOMPARE(nomeAdver, nomeOutro);

        int historico = 0;
        aux::quandoAparecer(aux::modal<TfTodosJogos>(), [&](QWidget* w) {
            historico = static_cast<TfTodosJogos*>(w)->codTime();
            QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        times->imTodosJogos->trigger();
        QCOMPARE(historico, cod);
        delete times;
    }
};

QTEST_MAIN(TstConfrontos)
#include "tst_confrontos.moc"
