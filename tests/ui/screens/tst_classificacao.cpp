// The standings screen over small fixtures set directly in `Times1`: each
// page's tie-breaks, positions never shared, first-division clubs only.
#include "ArvoreTeste.h"
#include "core/data/Estatisticas.h"
#include "ui/reports/pPreview.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/pClassificacao.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using Figuras = QMap<QString, int>;
// Registers the map type with Qt's meta-type system so `QTest::addColumn<Figuras>` and
// `QFETCH(Figuras, ...)` can carry it as test data.
Q_DECLARE_METATYPE(Figuras)

class TstClassificacao : public QObject {
    Q_OBJECT

    struct Cena {
        // Declared first, so it is built before `menu` and the screen and destroyed after them;
        // `exec` and `nome` run their SQL against the database it gives.
        ArvoreTeste arvore;
        TfmMenu menu;
        // Its `lista` is checked empty at the end of the activation and preview tests.
        MensagensCapturadas erros;
        // Owned by the scene and null until `abre`; the destructor deletes it.
        TfClassificacao* tela = nullptr;
        // The update has no `where`, so every club of `Times1` starts with zero figures; a test
        // then sets figures only on the clubs it compares, and those lead every page.
        Cena()
        {
            // The global menu pointer is set before any screen is created, since the screen takes
            // its club icons from the menu.
            fmMenu = &menu;
            // Every club without figures; sort names after the clubs the tests set.
            exec(QStringLiteral("update Times1 set Pontos = 0, Jogos = 0, Vitorias = 0, Empates = 0, Derrotas = 0, "
                                "GolsPro = 0, GolsContra = 0, SaldoGols = 0, Aproveitamento = 0, Projecao = 0, "
                                "Proj_V = 0, Proj_E = 0, Proj_D = 0, Nome = 'zz' || Time"));
        }
        // The body runs before the members are destroyed, so the screen goes while `menu` and
        // `arvore` still exist, and the global pointer does not outlive `menu`.
        ~Cena()
        {
            delete tela;
            fmMenu = nullptr;
        }
        // `QVERIFY2` in a void helper returns only from the helper; the test records the failure
        // with the SQL text as its message.
        void exec(const QString& sql)
        {
            QSqlQuery q(arvore.banco());
            QVERIFY2(q.exec(sql), qPrintable(sql));
        }
        // Builds one `update` from the map, in QMap key order: `{{"Pontos", 10}, {"Vitorias", 3}}`
        // for club 3 gives `update Times1 set Pontos = 10, Vitorias = 3 where Cod_Time = 3`. With
        // an empty map the statement has no assignments and `exec` fails its check.
        void define(int codigo, const Figuras& f)
        {
            QStringList sets;
            for (auto it = f.begin(); it != f.end(); ++it)
                sets << QStringLiteral("%1 = %2").arg(it.key()).arg(it.value());
            exec(QStringLiteral("update Times1 set %1 where Cod_Time = %2").arg(sets.join(QStringLiteral(", "))).arg(codigo));
        }
        // Reads `Time`, the name the grids show in column 2, not `Nome`, which only decides the
        // order.
        QString nome(int codigo) { return arvore.valor(QStringLiteral("select Time from Times1 where Cod_Time = %1").arg(codigo)).toString(); }
        // Points the global `fClassificacao` at the new screen, then waits until it is the active
        // window; a failed wait ends only this helper.
        void abre()
        {
            tela = new TfClassificacao;
            fClassificacao = tela;
            tela->show();
            QVERIFY(QTest::qWaitForWindowActive(tela));
        }
        // Pages 0, 1 and 2 map to the three grids; any other value falls to the third.
        QTableView* grade(int pagina) const
        {
            return pagina == 0 ? tela->wwDBGrid1 : pagina == 1 ? tela->wwDBGrid2 : tela->wwDBGrid3;
        }
        QString celula(int pagina, int linha, int coluna) const
        {
            return grade(pagina)->model()->index(linha, coluna).data().toString();
        }
        // Reads column 2 of every row, giving the club names in the order the page shows them.
        QStringList nomes(int pagina) const
        {
            QStringList r;
            for (int i = 0; i < grade(pagina)->model()->rowCount(); ++i)
                r << celula(pagina, i, 2);
            return r;
        }
        // `pagina` must be 0 to 2, the three buttons listed here.
        void mostra(int pagina)
        {
            BotaoAzul* b[3] = {tela->btClassificacao, tela->btProjecao, tela->btAproveitamento};
            QTest::mouseClick(b[pagina], Qt::LeftButton);
        }
    };

private slots:
    void telaECabecalhos()
    {
        Cena c;
        c.abre();
        QCOMPARE(c.tela->caption(), QStringLiteral(" CLASSIFICAÇÃO"));
        QCOMPARE(c.tela->btClassificacao->text(), QStringLiteral("Classificação"));
        QCOMPARE(c.tela->btProjecao->text(), QStringLiteral("Projeção"));
        QCOMPARE(c.tela->btAproveitamento->text(), QStringLiteral("Aproveitamento"));
        // Page 1 repeats "P", "J" and "V": columns 3 to 7 hold the projected figures and columns 8
        // to 11 the plain ones. Page 2 starts with "AP".
        const QStringList titulos[3] = {
            {"#", " ", "Time", "P", "J", "V", "E", "D", "GP", "GC", "SG", "AP"},
            {"#", " ", "Time", "P", "J", "V", "E", "D", "AP", "P", "J", "V"},
            {"#", " ", "Time", "AP", "P", "J", "V", "E", "D", "GP", "GC", "SG"}};
        for (int p = 0; p < 3; ++p) {
            QStringList t;
            for (int col = 0; col < c.grade(p)->model()->columnCount(); ++col)
                t << c.grade(p)->model()->headerData(col, Qt::Horizontal).toString();
            QCOMPARE(t, titulos[p]);
        }
        QStringList textos;
        for (QLabel* l : c.tela->findChildren<QLabel*>())
            textos << l->text();
        for (const char* t : {"LEGENDA", "REGULAMENTO", "P", "- Pontos", "- Vitórias", "- Gols Pró", "- Gols Contra",
                              "- Saldo de Gols", "- Aproveitamento"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
        QVERIFY(c.tela->meRegulamento->isReadOnly());
        // "vinte e oito" matches the 28 rows each page lists.
        QVERIFY(c.tela->meRegulamento->toPlainText().contains(QStringLiteral("vinte e oito")));
        // The club icon column shows the menu's icon of the row's club.
        QVERIFY(!c.grade(0)->model()->index(0, 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
        // The icon column carries only a decoration, so its display text is empty.
        QVERIFY(c.celula(0, 0, 1).isEmpty());
    }

    // On the projected standings a heading over each group of titles says
    // which "P J V" count the picks and which only the results; it stands
    // right above its columns and only on that page.
    void gruposDaProjecao()
    {
        Cena c;
        c.abre();
        // Collects the visible labels inside the page stack, keyed by text; two labels with the
        // same text would keep only the last.
        auto grupos = [&] {
            QMap<QString, QLabel*> r;
            for (QLabel* l : c.tela->nbClassificacao->findChildren<QLabel*>())
                if (l->isVisible())
                    r[l->text()] = l;
            return r;
        };
        // Page 0 is on show after opening, so no group heading may be visible yet.
        QVERIFY(grupos().isEmpty());
        c.mostra(1);
        const auto g = grupos();
        // QMap keys come out sorted, which puts "Classificação" before "Projeção".
        QCOMPARE(g.keys(), (QStringList{"Classificação", "Projeção"}));
        const QHeaderView* h = c.tela->wwDBGrid2->horizontalHeader();
        // Left edge of a header section, mapped into the screen's coordinates so it compares with
        // the labels' rectangles.
        auto x = [&](int coluna) { return h->mapTo(c.tela, QPoint(h->sectionViewportPosition(coluna), 0)).x(); };
        // "Projeção" spans columns 3 to 7 (P J V E D) and "Classificação" spans columns 8 to 11
        // (AP P J V), matching the page 1 titles.
        const struct { const char* texto; int de, ate; } esperado[] = {{"Projeção", 3, 7}, {"Classificação", 8, 11}};
        for (const auto& e : esperado) {
            QLabel* l = g.value(QString::fromUtf8(e.texto));
            const QRect r(l->mapTo(c.tela, QPoint(0, 0)), l->size());
            QCOMPARE(r.left(), x(e.de));
            // `QRect::right()` is left + width − 1, hence the +1; the right edge may differ from
            // the last section's end by one pixel.
            QVERIFY(qAbs(r.right() + 1 - (x(e.ate) + h->sectionSize(e.ate))) <= 1);
            const int titulos = h->mapTo(c.tela, QPoint(0, 0)).y();
            // The heading's bottom must sit within three pixels above the header's top.
            QVERIFY(r.bottom() < titulos && r.bottom() >= titulos - 3);
        }
        // The titles themselves are as they were.
        QCOMPARE(c.grade(1)->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("P"));
        QCOMPARE(c.grade(1)->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("P"));
        c.mostra(2);
        QVERIFY(grupos().isEmpty());
    }

    // Each button shows its page with a yellow caption, the others white.
    void botoesEPaginas()
    {
        Cena c;
        c.abre();
        BotaoAzul* b[3] = {c.tela->btClassificacao, c.tela->btProjecao, c.tela->btAproveitamento};
        // The order 1, 2, 0, 2 covers moving forward, moving back to the first page and clicking a
        // page that was shown before.
        for (int p : {1, 2, 0, 2}) {
            c.mostra(p);
            QCOMPARE(c.tela->nbClassificacao->currentIndex(), p);
            QCOMPARE(c.tela->nbClassificacao->currentWidget()->objectName(),
                     QStringList({"Classificacao", "Projecao", "Aproveitamento"})[p]);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(b[i]->corTexto(), i == p ? QColor(Qt::yellow) : QColor(Qt::white));
            QCOMPARE(c.grade(p)->model()->rowCount(), 28);
        }
    }

    // Clubs 3 and 9 take `a` and `b`; `aPrimeiro` says whether club 3 must stand above club 9 on
    // page 0.
    void desempate_data()
    {
        QTest::addColumn<Figuras>("a");
        QTest::addColumn<Figuras>("b");
        QTest::addColumn<bool>("aPrimeiro");
        const Figuras base{{"Pontos", 10}, {"Vitorias", 3}, {"SaldoGols", 2}, {"GolsPro", 5}};
        // Copies the base figures and changes one key.
        auto com = [&](const QString& k, int v) { Figuras f = base; f[k] = v; return f; };
        // Club 3 has 11 points against 10 and leads, even though club 9 has 4 wins against 3.
        QTest::newRow("mais pontos") << com("Pontos", 11) << com("Vitorias", 4) << true;
        // Points are level at 10; club 3 has 3 wins against 2 and leads, despite club 9's better
        // goal difference and goals.
        QTest::newRow("pontos iguais: vitórias") << base << Figuras{{"Pontos", 10}, {"Vitorias", 2}, {"SaldoGols", 9}, {"GolsPro", 9}} << true;
        // Points and wins are level; club 9's difference of 4 beats 2, so club 9 leads.
        QTest::newRow("vitórias iguais: saldo") << base << com("SaldoGols", 4) << false;
        // Club 3 scored 4 goals against 5, so club 9 leads.
        QTest::newRow("saldo igual: gols pró") << com("GolsPro", 4) << base << false;
        // All figures are level, so `Nome` decides: club 9 is "Alfa" and comes before club 3,
        // "Bravo".
        QTest::newRow("tudo igual: nome") << base << base << false;
    }

    // Level points fall to wins, then goal difference, then goals, then `Nome`;
    // positions are consecutive, never shared.
    void desempate()
    {
        QFETCH(Figuras, a);
        QFETCH(Figuras, b);
        QFETCH(bool, aPrimeiro);
        Cena c;
        c.define(3, a);
        c.define(9, b);
        // Both names sort before the `'zz' || Time` every other club got, and "Alfa" before
        // "Bravo" decides the last tie-break.
        c.exec(QStringLiteral("update Times1 set Nome = 'Bravo' where Cod_Time = 3"));
        c.exec(QStringLiteral("update Times1 set Nome = 'Alfa' where Cod_Time = 9"));
        c.abre();
        const QStringList esperado = aPrimeiro ? QStringList{c.nome(3), c.nome(9)} : QStringList{c.nome(9), c.nome(3)};
        QCOMPARE(c.nomes(0).mid(0, 2), esperado);
        QCOMPARE(c.celula(0, 0, 0), QStringLiteral("1"));
        QCOMPARE(c.celula(0, 1, 0), QStringLiteral("2"));
        // The 26 clubs left at zero still get numbers 3 to 28, none shared.
        QCOMPARE(c.celula(0, 27, 0), QStringLiteral("28"));
    }

    // More projected points stand higher despite fewer points; equal projections fall to `Proj_V`.
    void ordemProjetada()
    {
        Cena c;
        // Page 0 orders by `Pontos`: club 9 (9), club 3 (6), club 12 (3). Page 1 orders by
        // `Projecao`: club 12 (10) leads, and clubs 3 and 9 tie at 9, where club 3's `Proj_V` of 3
        // beats 2.
        c.define(3, {{"Pontos", 6}, {"Vitorias", 2}, {"Projecao", 9}, {"Proj_V", 3}, {"Proj_E", 0}, {"Proj_D", 1}});
        c.define(9, {{"Pontos", 9}, {"Vitorias", 3}, {"Projecao", 9}, {"Proj_V", 2}, {"Proj_E", 3}, {"Proj_D", 0}});
        c.define(12, {{"Pontos", 3}, {"Vitorias", 1}, {"Projecao", 10}, {"Proj_V", 3}, {"Proj_E", 1}, {"Proj_D", 0}});
        c.abre();
        QCOMPARE(c.nomes(0).mid(0, 3), (QStringList{c.nome(9), c.nome(3), c.nome(12)}));
        c.mostra(1);
        QCOMPARE(c.nomes(1).mid(0, 3), (QStringList{c.nome(12), c.nome(3), c.nome(9)}));
        // "P" is `Projecao`, "J" is `Proj_J` = V + E + D.
        QCOMPARE(c.celula(1, 0, 3), QStringLiteral("10"));
        // "J" for club 12 is 3 + 1 + 0 = 4, and for club 3 it is 3 + 0 + 1 = 4; club 9 in row 2
        // has 2 + 3 + 0 = 5.
        QCOMPARE(c.celula(1, 0, 4), QStringLiteral("4"));
        QCOMPARE(c.celula(1, 1, 4), QStringLiteral("4"));
        QCOMPARE(c.celula(1, 2, 4), QStringLiteral("5"));
        // Column 9 is the "P" under the "Classificação" group, club 9's plain 9 points.
        QCOMPARE(c.celula(1, 2, 9), QStringLiteral("9")); // plain points beside the projection
        QCOMPARE(c.celula(1, 0, 0), QStringLiteral("1"));
    }

    // A club without a concluded match stores efficiency 0 and is placed by the further keys.
    void aproveitamentoSemJogos()
    {
        Cena c;
        c.define(3, {{"Pontos", 3}, {"Jogos", 2}, {"Vitorias", 1}, {"Aproveitamento", 50}});
        c.define(9, {{"Pontos", 6}, {"Jogos", 3}, {"Vitorias", 2}, {"Aproveitamento", 67}});
        c.define(12, {{"Pontos", 99}, {"Jogos", 0}, {"Aproveitamento", 80}});
        Estatisticas::recalculaTime(12); // no counted match: everything back to 0
        c.define(12, {{"Pontos", 0}});
        c.abre();
        c.mostra(2);
        // Page 2 orders by `Aproveitamento`: club 9 with 67, then club 3 with 50.
        QCOMPARE(c.nomes(2).mid(0, 2), (QStringList{c.nome(9), c.nome(3)}));
        const int pos = c.nomes(2).indexOf(c.nome(12));
        QVERIFY(pos >= 2);
        // Column 3 on page 2 is "AP"; club 12's stored 80 is gone after the recalculation.
        QCOMPARE(c.celula(2, pos, 3), QStringLiteral("0"));
        QCOMPARE(c.celula(2, 0, 3), QStringLiteral("67"));
    }

    // Clubs whose `Divisao` is not "1" are listed on no page.
    void soPrimeiraDivisao()
    {
        Cena c;
        c.exec(QStringLiteral("update Times1 set Divisao = '2' where Cod_Time = 5"));
        // Every club outside the first division, rows with a null `Divisao` included, gets 90
        // points, so it would top every page if it were listed.
        c.exec(QStringLiteral("update Times1 set Pontos = 90 where Divisao <> '1' or Divisao is null"));
        const QStringList fora = [&] {
            QSqlQuery q(c.arvore.banco());
            q.exec(QStringLiteral("select Time from Times1 where Divisao <> '1' or Divisao is null"));
            QStringList r;
            while (q.next())
                r << q.value(0).toString();
            return r;
        }();
        QVERIFY(fora.contains(c.nome(5)));
        c.abre();
        for (int p = 0; p < 3; ++p) {
            c.mostra(p);
            // 27 is the 28 rows of the other tests, less club 5.
            QCOMPARE(c.grade(p)->model()->rowCount(), 27);
            for (const QString& n : fora)
                QVERIFY2(!c.nomes(p).contains(n), qPrintable(n));
        }
    }

    // Coming back to the screen keeps the page on show, read again.
    void ativacaoMantemAPagina()
    {
        Cena c;
        c.abre();
        c.mostra(1);
        // Another window takes the activation away, so reactivating the screen is a real change of
        // active window.
        QWidget outra;
        outra.show();
        outra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outra));
        // Club 7 gets the highest projection while the screen is inactive; it can only lead page 1
        // if the screen reads the table again on activation.
        c.define(7, {{"Projecao", 30}});
        c.tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c.tela));
        // `QTRY_COMPARE` polls, since the reread follows the activation event.
        QTRY_COMPARE(c.celula(1, 0, 2), c.nome(7));
        QCOMPARE(c.tela->nbClassificacao->currentIndex(), 1);
        QVERIFY(c.tela->btProjecao->selecionado());
        QVERIFY(!c.tela->btClassificacao->selecionado());
        QVERIFY(c.erros.lista.isEmpty());
    }

    // Back from the report preview: the screen is on the user's page as soon
    // as the preview closes, and the user's next click on a page button is never
    // undone, whether the window system activates the screen on that click's
    // press or after its release (as it does without a window manager).
    // The report preview, opened with the report button or Alt+R and closed
    // with Escape or its close button, gives the screen back on the user's
    // page, and the report button previews that page's report again.
    void paginaFicaDepoisDoPreview_data()
    {
        // Four pages, two ways to open the preview and two ways to close it give 16 rows. The
        // chances page previews a report titled "Chances"; the other three preview
        // "Classificação".
        QTest::addColumn<int>("pagina");
        QTest::addColumn<bool>("altR");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("relatorio");
        const char* const nomes[4] = {"Classificação", "Projeção", "Aproveitamento", "Chances"};
        for (int p = 0; p < 4; ++p)
            for (bool altR : {false, true})
                for (bool escape : {false, true})
                    QTest::addRow("%s, %s, %s", nomes[p], altR ? "Alt+R" : "botão", escape ? "Esc" : "fechar")
                        << p << altR << escape
                        << (p == 3 ? QStringLiteral("Chances") : QStringLiteral("Classificação"));
    }

    void paginaFicaDepoisDoPreview()
    {
        QFETCH(int, pagina);
        QFETCH(bool, altR);
        QFETCH(bool, escape);
        QFETCH(QString, relatorio);
        // The static count is set before the screen opens; the wait that follows allows up to 60 s
        // for the chances page to finish calculating.
        PaginaChances::simulacoes = 2000;
        Cena c;
        c.abre();
        BotaoAzul* botoes[4] = {c.tela->btClassificacao, c.tela->btProjecao, c.tela->btAproveitamento,
                                c.tela->btChances};
        // Mouse clicks through the window, as the window system gives them.
        auto clique = [](QWidget* w) {
            // Sends the click to the window handle at the button's centre in window coordinates,
            // so it goes through the window-system event path rather than straight to the widget.
            QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
        };
        clique(botoes[pagina]);
        QTRY_VERIFY_WITH_TIMEOUT(!c.tela->pgChances->calculando(), 60000);
        // The second round checks that the report button previews the same page's report again
        // after the first preview has closed.
        for (int vez = 1; vez <= 2; ++vez) {
            if (altR)
                QTest::keyClick(c.tela->windowHandle(), Qt::Key_R, Qt::AltModifier);
            else
                clique(c.tela->btRelatorio);
            // A shortcut presses its button a moment later.
            QTRY_VERIFY(fPreview);
            // The `QPointer` becomes null when the preview is destroyed, which is what the wait
            // for `!preview` relies on.
            QPointer<TfPreview> preview = fPreview;
            QTRY_VERIFY(preview->isActiveWindow());
            QCOMPARE(preview->paginas().titulo, relatorio);
            if (escape)
                QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
            else
                clique(preview->findChild<QToolButton*>(QStringLiteral("epEfButton1")));
            QTRY_VERIFY(!preview);
            QTRY_VERIFY(c.tela->isActiveWindow());
            // A short wait lets any late event that could switch the page arrive before the
            // checks.
            QTest::qWait(30);
            QCOMPARE(c.tela->nbClassificacao->currentIndex(), pagina);
            QVERIFY(c.tela->nbClassificacao->currentWidget()->isVisible());
            for (int i = 0; i < 4; ++i)
                QCOMPARE(botoes[i]->corTexto(), i == pagina ? QColor(Qt::yellow) : QColor(Qt::white));
        }
        QVERIFY(c.erros.lista.isEmpty());
    }

    void cliqueDepoisDoPreview_data()
    {
        QTest::addColumn<bool>("ativaNoPressionar");
        QTest::newRow("ativação ao pressionar") << true;
        QTest::newRow("ativação depois do clique") << false;
    }

    // Ten rounds, because a lost click may show up in only some of them.
    void cliqueDepoisDoPreview()
    {
        QFETCH(bool, ativaNoPressionar);
        Cena c;
        c.abre();
        QWindow* janela = c.tela->windowHandle();
        for (int vez = 1; vez <= 10; ++vez) {
            // Page 2 is shown first, so the later click on "Projeção" must change the page.
            c.mostra(2);
            QTest::mouseClick(c.tela->btRelatorio, Qt::LeftButton);
            QPointer<TfPreview> preview = fPreview;
            QVERIFY(preview);
            QVERIFY(QTest::qWaitForWindowActive(preview));
            QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
            QTRY_VERIFY(!preview);
            QTRY_VERIFY(c.tela->isActiveWindow());
            QTest::qWait(20);
            QCOMPARE(c.tela->nbClassificacao->currentIndex(), 2);

            // One click on "Projeção", through the window.
            const QPoint p = c.tela->btProjecao->mapTo(c.tela, c.tela->btProjecao->rect().center());
            QTest::mouseMove(janela, p);
            // Press and release are sent apart, with the activation between them or after them, to
            // reproduce both orders in which the window system may activate the screen.
            QTest::mousePress(janela, Qt::LeftButton, {}, p);
            if (ativaNoPressionar)
                c.tela->activateWindow();
            QTest::qWait(30);
            QTest::mouseRelease(janela, Qt::LeftButton, {}, p);
            if (!ativaNoPressionar)
                c.tela->activateWindow();
            QTest::qWait(30);
            // The message names the round that failed.
            QVERIFY2(c.tela->nbClassificacao->currentIndex() == 1, qPrintable(QStringLiteral("vez %1").arg(vez)));
            QVERIFY(c.tela->btProjecao->selecionado());
        }
        QVERIFY(c.erros.lista.isEmpty());
    }
};

// Creates the application and runs each private slot as a test; the `.moc` include is needed
// because the `Q_OBJECT` class is declared in this `.cpp`.
QTEST_MAIN(TstClassificacao)
#include "tst_classificacao.moc"
