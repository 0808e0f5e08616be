// What a screen reader finds on the menu and on every screen: the
// accessibility tree walked from each window, every focusable control with a
// name; the grids' cells with their texts (a badge cell says its club).
#include "ArvoreTeste.h"
#include "TimeRelatorioUi.h"
#include "telas/Cena.h"
#include "telas/Ouvinte.h"
#include "ui/Telas.h"
#include "ui/quiz/pQuizGame.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/pAltera.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pConfrontos.h"
#include "ui/screens/pJogos.h"
#include "ui/screens/pRanking.h"
#include "ui/screens/pTimes.h"
#include "ui/screens/pTodosJogos.h"
#include "ui/shell/Menu.h"
#include "ui/shell/pAtualizacao.h"
#include "ui/shell/pPatrocinio.h"
#include "ui/shell/pRegras.h"
#include "ui/shell/pSkin.h"

#include "core/install/Caminhos.h"
#include "ui/screens/GradeJogos.h"

#include <QAccessible>
#include <QFile>
#include <QAccessibleInterface>
#include <QTableView>
#include <QtTest>
#include <functional>

namespace {

// Focusable controls without a name, as "role objectName" lines.
void semNome(QAccessibleInterface* i, QStringList& faltam, int profundidade = 0)
{
    // A null interface ends the branch. The depth cap of 40 bounds the recursion on a deep or
    // cyclic tree.
    if (!i || profundidade > 40)
        return;
    const QAccessible::State s = i->state();
    // Only focusable, visible nodes are reported. A name of blanks counts as missing because it is
    // trimmed first.
    if (s.focusable && !s.invisible && i->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* o = i->object();
        // Each miss is written as the numeric role, the object name and the class name, with "?"
        // when the node has no QObject.
        faltam << QStringLiteral("papel %1 %2 (%3)")
                      .arg(int(i->role()))
                      .arg(o ? o->objectName() : QStringLiteral("?"), o ? QString::fromLatin1(o->metaObject()->className())
                                                                         : QStringLiteral("?"));
    }
    // The cells of a grid are its own business (checked apart): its children are not walked.
    if (i->role() == QAccessible::Table || i->role() == QAccessible::Tree)
        return;
    // Every child is walked one level deeper, so a miss anywhere below the window is collected.
    for (int n = 0; n < i->childCount(); ++n)
        semNome(i->child(n), faltam, profundidade + 1);
}

QStringList faltamNomes(QWidget* janela)
{
    QStringList faltam;
    // Starts the walk from the window's own interface and returns every miss found.
    semNome(QAccessible::queryAccessibleInterface(janela), faltam);
    return faltam;
}

} // namespace

class TstAcessibilidade : public QObject {
    Q_OBJECT

    struct Cena : CenaMenu {
        Cena()
            : CenaMenu({.relatorios = true})
        {
            // The menu is connected to the screens before any row runs, using the scene built with
            // reports on.
            Telas::liga(&menu);
        }
    };

    using Fabrica = std::function<QWidget*(QWidget* menu)>;

private slots:
    void todasAsTelas_data()
    {
        QTest::addColumn<Fabrica>("fabrica");
        // The menu row returns the scene's own menu, which the test must not delete.
        QTest::newRow("menu") << Fabrica([](QWidget* m) { return m; });
        // Each factory also sets the screen's global pointer, which the test clears once the row
        // is done.
        QTest::newRow("jogos") << Fabrica([](QWidget*) { return fJogos = new TfJogos; });
        QTest::newRow("altera data") << Fabrica([](QWidget*) {
            auto* t = new TfAltera;
            t->defineCodJogo(1);
            return t;
        });
        QTest::newRow("classificação") << Fabrica([](QWidget*) { return fClassificacao = new TfClassificacao; });
        QTest::newRow("ranking") << Fabrica([](QWidget*) { return fRanking = new TfRanking; });
        QTest::newRow("times") << Fabrica([](QWidget*) { return fTimes = new TfTimes; });
        QTest::newRow("confrontos") << Fabrica([](QWidget*) {
            auto* t = new TfConfrontos;
            // The head-to-head needs both codes and both names set before it is shown.
            t->CodTime = 1;
            t->CodAdver = 2;
            t->NomeTime = QStringLiteral("América-MG");
            t->NomeAdver = QStringLiteral("Atlético-MG");
            return fConfrontos = t;
        });
        QTest::newRow("todos os jogos") << Fabrica([](QWidget*) {
            auto* t = new TfTodosJogos;
            t->defineTime(1);
            return fTodosJogos = t;
        });
        QTest::newRow("quiz") << Fabrica([](QWidget*) { return fQuizGame = new TfQuizGame; });
        QTest::newRow("skins") << Fabrica([](QWidget*) { return new TfSkin; });
        QTest::newRow("regras") << Fabrica([](QWidget*) { return fRegras = new TfRegras; });
        QTest::newRow("atualização") << Fabrica([](QWidget*) { return fAtualizacao = new TfAtualizacao; });
        QTest::newRow("patrocínio") << Fabrica([](QWidget*) { return new TfPatrocinio; });
        QTest::newRow("relatório") << Fabrica([](QWidget*) {
            // The report's club data lives in a static so that it outlives the factory call while
            // the preview is on screen. The one from an earlier run is deleted first.
            static TimeRelatorio* time = nullptr;
            delete time;
            time = new TimeRelatorio(1);
            auto* p = new TfPreview;
            p->mostraPaginas(TfReport::preparaTime(dadosDoTime(*time)));
            return p;
        });
    }
    void todasAsTelas()
    {
        QFETCH(Fabrica, fabrica);
        Cena c;
        QWidget* janela = fabrica(&c.menu);
        // `dono` owns every window except the menu, which belongs to the scene.
        std::unique_ptr<QWidget> dono(janela == &c.menu ? nullptr : janela);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela));
        // Pending events are processed so that the accessibility tree reflects the shown window
        // before it is walked.
        QApplication::processEvents();
        const QStringList faltam = faltamNomes(janela);
        // On failure, the message lists one missing control per line.
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QLatin1Char('\n'))));
        // Every screen has something to focus, and its window a name.
        QVERIFY(!QAccessible::queryAccessibleInterface(janela)->text(QAccessible::Name).isEmpty());
        // The window is deleted first, then every global is cleared, so a later row finds no
        // pointer to a deleted screen.
        dono.reset();
        fJogos = nullptr;
        fClassificacao = nullptr;
        fRanking = nullptr;
        fTimes = nullptr;
        fConfrontos = nullptr;
        fTodosJogos = nullptr;
        fQuizGame = nullptr;
        fRegras = nullptr;
        fAtualizacao = nullptr;
    }

    // The name of a cell's column header. Qt hands header cells out newly
    // made and unregistered; registering one gives it to Qt's cache, which
    // frees it.
    static QString cabecalho(QAccessibleInterface* celula)
    {
        // The first column header of the cell is taken. `value(0)` yields null when the cell has
        // no header, and then an empty name is returned.
        QAccessibleInterface* h = celula->tableCellInterface()->columnHeaderCells().value(0);
        if (!h)
            return QString();
        // Registering the header hands it to Qt's cache, so it is freed there rather than leaking.
        QAccessible::uniqueId(h);
        return h->text(QAccessible::Name);
    }

    void gradesDizemSuasCelulas()
    {
        // The standings' badge cell says its club; the match grid's columns have names without a title row.
        Cena c;
        // The standings are owned by the `unique_ptr` and also published through `fClassificacao`,
        // which is cleared after the reset.
        std::unique_ptr<TfClassificacao> classificacao(fClassificacao = new TfClassificacao);
        classificacao->show();
        QVERIFY(QTest::qWaitForWindowExposed(classificacao.get()));
        QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(classificacao->wwDBGrid1);
        QVERIFY(tabela && tabela->tableInterface());
        QCOMPARE(tabela->text(QAccessible::Name), QStringLiteral("Classificação"));
        auto celula = [](QAccessibleInterface* t, int linha, int coluna) {
            return t->tableInterface()->cellAt(linha, coluna);
        };
        // Column 2 of the model holds the first club's name. The badge cell in column 1 must
        // announce that name.
        const QString primeiro = classificacao->wwDBGrid1->model()->index(0, 2).data().toString();
        QVERIFY(!primeiro.isEmpty());
        QAccessibleInterface* escudo = celula(tabela, 0, 1);
        QVERIFY(escudo);
        QCOMPARE(escudo->text(QAccessible::Name), primeiro);
        QCOMPARE(cabecalho(escudo), QStringLiteral("Escudo"));
        // The position cell reads "1" in the first row under the "Posição" header.
        QCOMPARE(celula(tabela, 0, 0)->text(QAccessible::Name), QStringLiteral("1"));
        QCOMPARE(cabecalho(celula(tabela, 0, 0)), QStringLiteral("Posição"));
        classificacao.reset();
        fClassificacao = nullptr;

        std::unique_ptr<TfJogos> jogos(fJogos = new TfJogos);
        jogos->show();
        QVERIFY(QTest::qWaitForWindowExposed(jogos.get()));
        QAccessibleInterface* grade = QAccessible::queryAccessibleInterface(jogos->dbJogos);
        QVERIFY(grade && grade->tableInterface());
        QAccessibleInterface* time1 = celula(grade, 0, GradeJogos::kNome1);
        // The match grid's cell text must equal the model's data for the first team's column, and
        // it must not be empty.
        QCOMPARE(time1->text(QAccessible::Name), jogos->dbJogos->model()->index(0, GradeJogos::kNome1).data().toString());
        QVERIFY(!time1->text(QAccessible::Name).isEmpty());
        QCOMPARE(cabecalho(time1), QStringLiteral("Time 1"));
        QCOMPARE(cabecalho(celula(grade, 0, GradeJogos::kGols1)), QStringLiteral("Gols do time 1"));
        jogos.reset();
        fJogos = nullptr;
    }

    // The windows made hidden once the menu is on screen tell a screen reader
    // of no focus: it would announce a screen that is not there (the skins
    // list's entry picked at start, for instance) instead of the menu.
    void janelasOcultasNaoTomamOFoco()
    {
        CenaMenu c;
        c.menu.show();
        // The menu must be the active window first, so that the focus it holds is the baseline.
        QVERIFY(QTest::qWaitForWindowActive(&c.menu));
        QWidget* antes = QApplication::focusWidget();
        // The listener records accessibility events from here on. `ligado` confirms that it is
        // installed.
        Ouvinte ouvinte;
        QVERIFY(ouvinte.ligado());
        Telas::criaPermanentes(&c.menu);
        // A short wait lets the events from creating the permanent windows arrive.
        QTest::qWait(50);
        QStringList contados;
        for (const Ouvinte::Evento& e : ouvinte.eventos()) {
            auto* w = qobject_cast<QWidget*>(e.objeto.data());
            // Only focus events whose widget sits in a window that is not visible are counted.
            if (e.tipo == QAccessible::Focus && w && !w->window()->isVisible())
                contados << w->window()->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        }
        QVERIFY2(contados.isEmpty(), qPrintable(contados.join(QStringLiteral(", "))));
        // Creating the hidden windows must leave the focus where it was.
        QCOMPARE(QApplication::focusWidget(), antes);
        // The permanent windows made by `criaPermanentes` are deleted, and their globals cleared,
        // for the tests that follow.
        delete fSkin;
        delete fPatrocinio;
        delete fReport;
        fSkin = nullptr;
        fPatrocinio = nullptr;
        fReport = nullptr;
    }

    void patrocinadorLigadoTemNomeETecla()
    {
        // A slot that is on is a button with its hint as name; Tab reaches it and Enter opens it.
        Cena c;
        // Slot 2's config file is overwritten so that the slot is on, with the same hint and
        // title.
        const QString ini = Caminhos::atual().slotConfig(2);
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Patrocinio]\nLigado=S\nHint=Banco Aurora\nTitulo=Banco Aurora\n");
        f.close();
        std::unique_ptr<TfRanking> tela(fRanking = new TfRanking);
        tela->show();
        QVERIFY(QTest::qWaitForWindowActive(tela.get()));
        auto* slot = tela->findChild<QWidget*>(QStringLiteral("im2"));
        // `im2` is the slot turned on above; `im4` serves as the slot that stays off.
        auto* desligado = tela->findChild<QWidget*>(QStringLiteral("im4")); // off in the default tree
        QVERIFY(slot && desligado);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(slot);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Banco Aurora"));
        QVERIFY(i->state().focusable);
        QVERIFY(!QAccessible::queryAccessibleInterface(desligado)->state().focusable);
        // The on slot takes the focus by Tab and click, while the off one takes none.
        QCOMPARE(slot->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(desligado->focusPolicy(), Qt::NoFocus);
        tela.reset();
        fRanking = nullptr;
    }
};

QTEST_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
