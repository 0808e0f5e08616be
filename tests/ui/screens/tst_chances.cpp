// The "Chances" page of the standings screen on a fresh install tree: the
// button and page, the table in the standings order, the heat map's hints,
// the tick box, the kept numbers, closing while it computes, and the report.
#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "core/data/Estatisticas.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/pClassificacao.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QMenu>
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <cmath>


namespace {

// How far apart two colours are (straight distance in RGB).
double distancia(const QColor& a, const QColor& b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

Chances::Chance chance(double v, bool decidido = false) { return {v, decidido}; }

// Rows of a heat map of n places, row i with the chances given for it (the rest 0, settled).
QVector<Chances::Linha> linhas(const QVector<QVector<Chances::Chance>>& valores)
{
    const int n = static_cast<int>(valores.size());
    QVector<Chances::Linha> r;
    for (int i = 0; i < n; ++i) {
        Chances::Linha l;
        l.codigo = i + 1;
        l.time = QStringLiteral("Time %1").arg(i + 1);
        l.colocacoes = valores[i];
        l.colocacoes.resize(n, chance(0, true));
        r << l;
    }
    return r;
}

} // namespace

class TstChancesTela : public QObject {
    Q_OBJECT

    struct Cena : CenaTela<TfClassificacao> {
        Cena()
            : CenaTela(fClassificacao, {.mensagens = true})
        {
            PaginaChances::simulacoes = 20000;
            PaginaChances::esqueceCache();
        }
        ~Cena()
        {
            delete tela;
            tela = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TfPreview*>(w))
                    delete w;
        }
        QAbstractItemView* gradeDaTela() const override { return grade(); }
        QTableView* grade() const { return tela->pgChances->grade; }
        int linhaDe(const QString& time) const
        {
            for (int i = 0; i < grade()->model()->rowCount(); ++i)
                if (celula(i, 2) == time)
                    return i;
            return -1;
        }
        QWidget* foco() const { return QApplication::focusWidget(); }
        // Tab until the widget has the focus (at most a round of the window's controls).
        bool tabAte(QWidget* alvo)
        {
            for (int i = 0; i < 80 && foco() != alvo; ++i)
                teclaReal(Qt::Key_Tab);
            return foco() == alvo;
        }
        // Presses "Chances" and waits for the whole computation.
        void chances()
        {
            QTest::mouseClick(tela->btChances, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!tela->pgChances->calculando(), 60000);
        }
    };

private slots:
    void paginaETabela()
    {
        Cena c;
        c.abre();
        QCOMPARE(c.tela->btChances->text(), QStringLiteral("Chances"));
        QStringList classificacao;
        for (int i = 0; i < c.tela->wwDBGrid1->model()->rowCount(); ++i)
            classificacao << c.tela->wwDBGrid1->model()->index(i, 2).data().toString();
        QCOMPARE(classificacao.size(), 28);
        c.chances();
        QCOMPARE(c.tela->nbClassificacao->currentWidget()->objectName(), QStringLiteral("Chances"));
        BotaoAzul* b[4] = {c.tela->btClassificacao, c.tela->btProjecao, c.tela->btAproveitamento, c.tela->btChances};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(b[i]->corTexto(), i == 3 ? QColor(Qt::yellow) : QColor(Qt::white));
        QStringList titulos;
        for (int col = 0; col < c.grade()->model()->columnCount(); ++col)
            titulos << c.grade()->model()->headerData(col, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"#", " ", "Time", "P esp.", "1º", "Semi", "Título", "Rebaix."}));
        QCOMPARE(c.grade()->model()->rowCount(), 28);
        // The rows in the standings order, the icon of each club, percentages with a comma.
        const QRegularExpression pct(QStringLiteral("^(<0,1%|>99,9%|\\d{1,3},\\d%)$"));
        for (int i = 0; i < 28; ++i) {
            QCOMPARE(c.celula(i, 0), QString::number(i + 1));
            QVERIFY(!c.grade()->model()->index(i, 1).data(Qt::DecorationRole).value<QPixmap>().isNull());
            QCOMPARE(c.celula(i, 2), classificacao[i]);
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+,\\d$")).match(c.celula(i, 3)).hasMatch(), qPrintable(c.celula(i, 3)));
            for (int col = 4; col < 8; ++col)
                QVERIFY2(pct.match(c.celula(i, col)).hasMatch(), qPrintable(c.celula(i, col)));
        }
        QVERIFY(!c.tela->pgChances->barra->isVisible());
        QVERIFY(c.tela->pgChances->cbProjecoes->isChecked());
        QVERIFY(c.tela->pgChances->nota->text().contains(QStringLiteral("20.000 temporadas simuladas")));
        QVERIFY(c.tela->pgChances->mapa->isVisible());
        QVERIFY(c.erros.lista.isEmpty());
    }

    void dicaDoMapa()
    {
        Cena c;
        c.abre();
        c.chances();
        MapaChances* mapa = c.tela->pgChances->mapa;
        const QRect r = mapa->celula(2, 5);
        QHelpEvent dica(QEvent::ToolTip, r.center(), mapa->mapToGlobal(r.center()));
        QApplication::sendEvent(mapa, &dica);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(c.celula(2, 2) + QStringLiteral(": ")), qPrintable(QToolTip::text()));
        QVERIFY(QToolTip::text().contains(QStringLiteral("em 6º lugar")));
        QVERIFY(QRegularExpression(QStringLiteral("(<0,1%|>99,9%|\\d+,\\d%)")).match(QToolTip::text()).hasMatch());
        QToolTip::hideText();
    }

    void caixaProjecoes()
    {
        // Every match of one club projected as its win.
        Cena c;
        const int x = 7;
        c.exec(QStringLiteral("UPDATE Jogos SET Situacao = 'J', Proj_Time1 = CASE WHEN Time1 = %1 THEN 'V' ELSE 'D' END, "
                              "Proj_Time2 = CASE WHEN Time1 = %1 THEN 'D' ELSE 'V' END "
                              "WHERE Apostador = 'W' AND Rodada <= 27 AND (Time1 = %1 OR Time2 = %1)").arg(x));
        Estatisticas::reparaTodos(c.arvore.banco());
        const QString time = c.arvore.valor(QStringLiteral("SELECT Time FROM Times1 WHERE Cod_Time = %1").arg(x)).toString();
        c.abre();
        c.chances();
        int i = c.linhaDe(time);
        QVERIFY(i >= 0);
        QCOMPARE(c.celula(i, 3), QStringLiteral("81,0"));
        QCOMPARE(c.celula(i, 4), QStringLiteral("100,0%"));
        QVERIFY(c.tela->pgChances->nota->text().contains(QStringLiteral("seguem o palpite")));

        QTest::mouseClick(c.tela->pgChances->cbProjecoes, Qt::LeftButton, {}, QPoint(6, c.tela->pgChances->cbProjecoes->height() / 2));
        QVERIFY(!c.tela->pgChances->cbProjecoes->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!c.tela->pgChances->calculando(), 60000);
        i = c.linhaDe(time);
        QVERIFY(c.celula(i, 3) != QStringLiteral("81,0"));
        QVERIFY(c.celula(i, 4) != QStringLiteral("100,0%"));
        QVERIFY(c.tela->pgChances->nota->text().contains(QStringLiteral("sorteados como os não jogados")));
    }

    void guardadasAteMudarUmJogo()
    {
        Cena c;
        c.abre();
        c.chances();
        const QString antes = c.celula(0, 6);
        // Back on the standings and again on the chances: the same numbers at once.
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QTest::mouseClick(c.tela->btChances, Qt::LeftButton);
        QVERIFY(!c.tela->pgChances->calculando());
        QVERIFY(!c.tela->pgChances->barra->isVisible());
        QCOMPARE(c.celula(0, 6), antes);
        // A saved result changes the season: computed again, with the progress bar.
        c.exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = 5, Gols_Time2 = 0 WHERE Apostador = 'W' AND Rodada = 1"));
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QTest::mouseClick(c.tela->btChances, Qt::LeftButton);
        QVERIFY(c.tela->pgChances->calculando());
        QVERIFY(c.tela->pgChances->barra->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!c.tela->pgChances->calculando(), 60000);
        QVERIFY(!c.tela->pgChances->barra->isVisible());
    }

    void fecharDuranteOCalculo()
    {
        Cena c;
        c.abre();
        PaginaChances::simulacoes = 50000000;
        QTest::mouseClick(c.tela->btChances, Qt::LeftButton);
        QVERIFY(c.tela->pgChances->calculando());
        // The screen stays usable meanwhile.
        QTest::mouseClick(c.tela->btProjecao, Qt::LeftButton);
        QCOMPARE(c.tela->nbClassificacao->currentIndex(), 1);
        c.tela->close();
        delete c.tela;
        c.tela = nullptr;
        QVERIFY(c.erros.lista.isEmpty());
    }

    // The heat map's colours as the user sees them: a settled 0 keeps the page
    // colour, every other chance is plainly tinted (one still possible but
    // never drawn, shown "<0,1%", as the least step), and 1 %, 5 %, 20 % and
    // 50 % are far apart. The key shows the same colours, with their ranges.
    void coresDoMapa()
    {
        Cena c;
        c.abre();
        QTest::mouseClick(c.tela->btChances, Qt::LeftButton);
        c.tela->pgChances->cancela();
        MapaChances* mapa = c.tela->pgChances->mapa;
        // The key's steps: blank, then <1, 1-3, 3-6, 6-12, 12-25, 25-50, >=50 %.
        const QVector<Chances::Chance> passos{chance(0, true), chance(0.005), chance(0.02), chance(0.04),
                                              chance(0.08),    chance(0.2),   chance(0.4),  chance(0.7)};
        const QVector<Chances::Chance> marcos{chance(0), chance(0.0004), chance(0.01), chance(0.05),
                                              chance(0.2), chance(0.5), chance(1, true)};
        mapa->defineLinhas(linhas({passos, marcos, {}, {}, {}, {}, {}, {}}));
        const QImage im = mapa->grab().toImage();
        auto cor = [&](int linha, int lugar) { return im.pixelColor(mapa->celula(linha, lugar).center()); };

        QCOMPARE(cor(0, 0), Estilo::pagina);
        QCOMPARE(cor(2, 3), Estilo::pagina); // a row of settled zeros: blank
        for (int k = 1; k < 8; ++k)
            QVERIFY2(distancia(cor(0, k), Estilo::pagina) > 50, qPrintable(QString::number(k)));
        for (int k = 0; k < 7; ++k)
            QVERIFY2(distancia(cor(1, k), Estilo::pagina) > 50, qPrintable(QString::number(k)));
        QCOMPARE(cor(1, 0), cor(0, 1)); // possible, never drawn: the least step
        QCOMPARE(cor(1, 1), cor(0, 1));
        QCOMPARE(cor(1, 6), cor(0, 7)); // a settled 100 %: the last step
        // 1 %, 5 %, 20 % and 50 %: each plainly apart from the others.
        for (int a = 2; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                QVERIFY2(distancia(cor(1, a), cor(1, b)) > 60, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        // Neighbouring steps differ too.
        for (int k = 1; k < 7; ++k)
            QVERIFY2(distancia(cor(0, k), cor(0, k + 1)) > 40, qPrintable(QString::number(k)));

        // The key over the map: the same colours in the same order, each with its range.
        EscalaChances* escala = c.tela->pgChances->escala;
        QVERIFY(escala->isVisible());
        QVERIFY(escala->geometry().bottom() < mapa->geometry().top());
        const QImage chave = escala->grab().toImage();
        QStringList textos;
        for (int i = 0; i < 8; ++i) {
            auto* amostra = escala->findChild<QWidget*>(QStringLiteral("amostra%1").arg(i));
            QVERIFY(amostra);
            QCOMPARE(chave.pixelColor(amostra->geometry().center()), cor(0, i));
        }
        QList<QLabel*> rotulos = escala->findChildren<QLabel*>();
        std::sort(rotulos.begin(), rotulos.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        for (QLabel* l : rotulos)
            if (l->isVisible())
                textos << l->text();
        QCOMPARE(textos, (QStringList{"0", "<1", "1–3", "3–6", "6–12", "12–25", "25–50", "≥50"}));
        auto* unidade = c.tela->pgChances->findChild<QLabel*>(QStringLiteral("lbUnidadeChances"));
        QVERIFY(unidade && unidade->isVisible());
        QCOMPARE(unidade->text(), QStringLiteral("Chance (%)"));
    }

    // The place numbers over the map are about as high as the grid's text:
    // digits at least 6 pixels high, the last one whole inside the map.
    void numerosDoMapa()
    {
        Cena c;
        c.abre();
        c.chances();
        MapaChances* mapa = c.tela->pgChances->mapa;
        const QImage im = mapa->grab().toImage();
        const int titulo = mapa->celula(0, 0).top();
        auto branco = [&](int x, int y) {
            const QColor p = im.pixelColor(x, y);
            return p.red() > 190 && p.green() > 190 && p.blue() > 190;
        };
        QMap<int, int> larguras;
        for (int lugar : {1, 5, 10, 25, 28}) {
            const QRect cel = mapa->celula(0, lugar - 1);
            int topo = titulo, base = -1, esquerda = im.width(), direita = -1;
            for (int y = 0; y < titulo - 3; ++y)
                for (int x = std::max(0, cel.center().x() - 9); x <= std::min(im.width() - 1, cel.center().x() + 9); ++x)
                    if (branco(x, y)) {
                        topo = std::min(topo, y);
                        base = std::max(base, y);
                        esquerda = std::min(esquerda, x);
                        direita = std::max(direita, x);
                    }
            QVERIFY2(base - topo + 1 >= 6, qPrintable(QStringLiteral("%1: %2 px").arg(lugar).arg(base - topo + 1)));
            larguras[lugar] = direita - esquerda + 1;
        }
        // "28" at the map's edge is as wide as "25": not cut.
        QVERIFY2(larguras[28] >= larguras[25] - 1, qPrintable(QStringLiteral("%1 %2").arg(larguras[28]).arg(larguras[25])));
    }

    // The legend explains the page's own columns while the page is on show.
    void legendaDasColunas()
    {
        Cena c;
        c.abre();
        auto visiveis = [&] {
            QMap<QString, QString> pares; // title: the text beside it
            QList<QLabel*> todos;
            for (QLabel* l : c.tela->findChildren<QLabel*>())
                if (l->isVisible() && (c.tela->lgFiguras->isAncestorOf(l) || c.tela->lgChances->isAncestorOf(l)))
                    todos << l;
            for (QLabel* t : todos)
                for (QLabel* ao : todos) {
                    const QPoint a = t->mapTo(c.tela, QPoint(0, 0)), b = ao->mapTo(c.tela, QPoint(0, 0));
                    if (b.x() > a.x() + t->width() - 1 && qAbs(a.y() - b.y()) <= 2)
                        pares[t->text()] = ao->text();
                }
            return pares;
        };
        QVERIFY(visiveis().contains(QStringLiteral("GP")));
        c.chances();
        const QMap<QString, QString> pares = visiveis();
        const QMap<QString, QString> esperado{{"P esp.", "Pontos esperados"}, {"1º", "1º lugar"},
                                              {"Semi", "semifinais"},         {"Título", "campeão"},
                                              {"Rebaix.", "rebaixado"}};
        QCOMPARE(pares.keys(), esperado.keys());
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QVERIFY2(pares[it.key()].contains(it.value()), qPrintable(it.key() + QStringLiteral(": ") + pares[it.key()]));
        // Each of them is a column of the table.
        QStringList titulos;
        for (int col = 0; col < c.grade()->model()->columnCount(); ++col)
            titulos << c.grade()->model()->headerData(col, Qt::Horizontal).toString();
        for (const QString& t : pares.keys())
            QVERIFY2(titulos.contains(t), qPrintable(t));
        QTest::mouseClick(c.tela->btAproveitamento, Qt::LeftButton);
        QCOMPARE(visiveis().value(QStringLiteral("AP")), QStringLiteral("- Aproveitamento"));
        QVERIFY(!visiveis().contains(QStringLiteral("P esp.")));
    }

    // The note under the table and map stays where it is when the work ends
    // (its text is shorter then), and stands clear of both.
    void notaParada()
    {
        Cena c;
        c.abre();
        PaginaChances::simulacoes = 100000;
        QLabel* nota = c.tela->pgChances->nota;
        QTest::mouseClick(c.tela->btChances, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(nota->text().contains(QStringLiteral("calculando")), 60000);
        QVERIFY(c.tela->pgChances->calculando());
        const QRect antes(nota->mapTo(c.tela, QPoint(0, 0)), nota->size());
        QTRY_VERIFY_WITH_TIMEOUT(!c.tela->pgChances->calculando(), 120000);
        QVERIFY(!nota->text().contains(QStringLiteral("calculando")));
        const QRect depois(nota->mapTo(c.tela, QPoint(0, 0)), nota->size());
        QCOMPARE(depois.topLeft(), antes.topLeft());
        for (QWidget* w : {static_cast<QWidget*>(c.grade()), static_cast<QWidget*>(c.tela->pgChances->mapa)})
            QVERIFY(w->mapTo(c.tela, QPoint(0, w->height())).y() <= depois.top());
        QVERIFY(depois.bottom() < c.tela->pgChances->mapTo(c.tela, QPoint(0, c.tela->pgChances->height())).y());
    }

    void relatorio()
    {
        Cena c;
        c.abre();
        c.chances();
        const QString primeiro = c.celula(0, 2), pct = c.celula(0, 5);
        QTest::mouseClick(c.tela->btRelatorio, Qt::LeftButton);
        TfPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfPreview*>(w); p && p->isVisible())
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->totalPaginas(), 1);
        QCOMPARE(preview->paginas().titulo, QStringLiteral("Chances"));
        const QStringList textos = preview->paginas().textos(0);
        for (const QString& t : {QStringLiteral("CHANCES"), QStringLiteral("P esp."), QStringLiteral("Rebaix."), primeiro, pct})
            QVERIFY2(textos.contains(t), qPrintable(t));
        QVERIFY(textos.join(QLatin1Char(' ')).contains(QStringLiteral("20.000 temporadas simuladas")));
        QVERIFY(c.erros.lista.isEmpty());
    }

    // Choosing a club (a click on its row, or the keyboard in the table)
    // shows, in the map's place, its points needed and the matches still to
    // play that move its chances most, each with a row per outcome giving the
    // club's chances then; "Mapa" brings the map back. Each row's
    // hint gives the club's points needed.
    void jogosDecisivosDoClube()
    {
        Cena c;
        c.abre();
        c.chances();
        PaginaChances* pg = c.tela->pgChances;
        QVERIFY(pg->mapa->isVisible());
        QVERIFY(!pg->painelClube->isVisible());
        const int linha = 9;
        const QString time = c.celula(linha, 2);
        const QRegularExpression pontos(QStringLiteral("^(\\d+|–) · (\\d+|–) · (\\d+|–)$"));
        const QString dica = c.grade()->model()->index(linha, 4).data(Qt::ToolTipRole).toString();
        const QRegularExpression linhaDica(QStringLiteral("Pontos para a semifinal \\(50, 90 e 99%\\): ([^\\n]+)\\n"
                                                          "Pontos para não cair \\(50, 90 e 99%\\): ([^\\n]+)"));
        const auto m = linhaDica.match(dica);
        QVERIFY2(m.hasMatch(), qPrintable(dica));
        QVERIFY2(pontos.match(m.captured(1)).hasMatch() && pontos.match(m.captured(2)).hasMatch(), qPrintable(dica));

        QTest::mouseClick(c.grade()->viewport(), Qt::LeftButton, {},
                          c.grade()->visualRect(c.grade()->model()->index(linha, 2)).center());
        QVERIFY(pg->painelClube->isVisible());
        QVERIFY(!pg->mapa->isVisible());
        QVERIFY(!pg->escala->isVisible());
        QCOMPARE(pg->tituloClube->text(), time);
        QVERIFY2(pg->lbPontos->text().contains(QStringLiteral("Pontos para a semifinal (50, 90 e 99%): <b>%1</b>").arg(m.captured(1))),
                 qPrintable(pg->lbPontos->text()));
        QVERIFY2(pg->lbPontos->text().contains(QStringLiteral("Pontos para não cair (50, 90 e 99%): <b>%1</b>").arg(m.captured(2))),
                 qPrintable(pg->lbPontos->text()));

        QTreeWidget* lista = pg->listaJogos;
        QCOMPARE(lista->topLevelItemCount(), PaginaChances::kJogosDecisivos);
        const QRegularExpression titulo(QStringLiteral("^(\\d+)ª rodada: (.+) x (.+)$"));
        const QRegularExpression pct(QStringLiteral("^(<0,1%|>99,9%|\\d{1,3},\\d%)$"));
        auto valor = [](const QString& t) {
            return t.startsWith(u'<') ? 0.0 : t.startsWith(u'>') ? 100.0 : QString(t).remove(u'%').replace(u',', u'.').toDouble();
        };
        QSet<int> vistos;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QTreeWidgetItem* jogo = lista->topLevelItem(i);
            const auto t = titulo.match(jogo->text(0));
            QVERIFY2(t.hasMatch(), qPrintable(jogo->text(0)));
            const QString casa = t.captured(2), fora = t.captured(3);
            QVERIFY2(casa == time || fora == time, qPrintable(jogo->text(0)));
            const int cod = jogo->data(0, Qt::UserRole).toInt();
            QVERIFY(!vistos.contains(cod));
            vistos << cod;
            // A match still to play, of the round and clubs the row names.
            QCOMPARE(c.arvore.valor(QStringLiteral("select Situacao from Jogos where Cod_Jogo = %1").arg(cod)).toString(), QStringLiteral("P"));
            QCOMPARE(c.arvore.valor(QStringLiteral("select Rodada from Jogos where Cod_Jogo = %1").arg(cod)).toString(), t.captured(1));
            QCOMPARE(c.arvore.valor(QStringLiteral("select t.Time from Jogos j join Times1 t on t.Cod_Time = j.Time1 "
                                                   "where j.Cod_Jogo = %1").arg(cod)).toString(), casa);
            QCOMPARE(jogo->childCount(), 3);
            QCOMPARE(jogo->child(0)->text(0), casa + QStringLiteral(" vence"));
            QCOMPARE(jogo->child(1)->text(0), QStringLiteral("Empate"));
            QCOMPARE(jogo->child(2)->text(0), fora + QStringLiteral(" vence"));
            for (int k = 0; k < 3; ++k)
                for (int col = 1; col < 4; ++col)
                    QVERIFY2(pct.match(jogo->child(k)->text(col)).hasMatch(), qPrintable(jogo->child(k)->text(col)));
            // The chances are the chosen club's: a win of its own helps it, a defeat hurts it.
            const int vitoria = casa == time ? 0 : 2, derrota = 2 - vitoria;
            QVERIFY2(valor(jogo->child(vitoria)->text(2)) > valor(jogo->child(derrota)->text(2)), qPrintable(jogo->text(0)));
            QVERIFY2(valor(jogo->child(vitoria)->text(3)) <= valor(jogo->child(derrota)->text(3)), qPrintable(jogo->text(0)));
        }

        // The keyboard in the table: the next club, then back from the map with Enter.
        c.grade()->setFocus();
        QTRY_VERIFY(c.grade()->hasFocus());
        QTest::keyClick(c.grade(), Qt::Key_Down);
        QCOMPARE(pg->tituloClube->text(), c.celula(linha + 1, 2));
        QCOMPARE(lista->topLevelItemCount(), PaginaChances::kJogosDecisivos);
        QVERIFY(lista->topLevelItem(0)->text(0).contains(c.celula(linha + 1, 2)));
        QTest::mouseClick(pg->btMapa, Qt::LeftButton);
        QVERIFY(pg->mapa->isVisible());
        QVERIFY(pg->escala->isVisible());
        QVERIFY(!pg->painelClube->isVisible());
        // Enter on the current club shows its panel again.
        c.grade()->setFocus();
        QTRY_VERIFY(c.grade()->hasFocus());
        QTest::keyClick(c.grade(), Qt::Key_Return);
        QVERIFY(pg->painelClube->isVisible());
        QCOMPARE(pg->tituloClube->text(), c.celula(linha + 1, 2));
        QVERIFY(c.erros.lista.isEmpty());
    }

    // A pick chosen in the list's menu (a right click on a match, or the Menu
    // key) is saved with the match rules and the page follows it: new chances,
    // and the match, now held to its pick, leaves the list.
    void palpiteDaListaAtualizaAPagina()
    {
        Cena c;
        c.abre();
        c.chances();
        PaginaChances* pg = c.tela->pgChances;
        const int linha = 0;
        const QString time = c.celula(linha, 2);
        QTest::mouseClick(c.grade()->viewport(), Qt::LeftButton, {},
                          c.grade()->visualRect(c.grade()->model()->index(linha, 2)).center());
        QTreeWidget* lista = pg->listaJogos;
        QVERIFY(lista->topLevelItemCount() > 1);
        QTreeWidgetItem* jogo = lista->topLevelItem(0);
        const int cod = jogo->data(0, Qt::UserRole).toInt();
        const int casa = c.arvore.valor(QStringLiteral("select Time1 from Jogos where Cod_Jogo = %1").arg(cod)).toInt();
        const QString nomeCasa = c.arvore.valor(QStringLiteral("select Time from Times1 where Cod_Time = %1").arg(casa)).toString();
        const int projecao = c.arvore.valor(QStringLiteral("select Projecao from Times1 where Cod_Time = %1").arg(casa)).toInt();
        QStringList antes;
        for (int i = 0; i < 28; ++i)
            antes << c.celula(i, 2) + c.celula(i, 3) + c.celula(i, 5);

        // The Menu key on an outcome's row opens the match's picks, as a right click does.
        lista->setFocus();
        lista->setCurrentItem(jogo->child(1));
        QTest::keyClick(lista, Qt::Key_Menu);
        QTRY_VERIFY(pg->menuPalpites->isVisible());
        pg->menuPalpites->hide();
        const QPoint p = lista->visualItemRect(jogo).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, lista->viewport()->mapToGlobal(p));
        QApplication::sendEvent(lista->viewport(), &e);
        QTRY_VERIFY(pg->menuPalpites->isVisible());
        QCOMPARE(pg->imTime1->text(), nomeCasa);
        QVERIFY(pg->imTime1->isEnabled() && pg->imEmpate->isEnabled() && pg->imTime2->isEnabled());
        QVERIFY(!pg->imAnula->isEnabled());
        pg->imTime1->trigger();
        pg->menuPalpites->hide();

        QCOMPARE(c.arvore.valor(QStringLiteral("select Proj_Time1 || Proj_Time2 || Situacao from Jogos where Cod_Jogo = %1").arg(cod)).toString(),
                 QStringLiteral("VDJ"));
        QCOMPARE(c.arvore.valor(QStringLiteral("select Projecao from Times1 where Cod_Time = %1").arg(casa)).toInt(), projecao + 3);
        QTRY_VERIFY_WITH_TIMEOUT(!pg->calculando(), 60000);
        QStringList depois;
        for (int i = 0; i < 28; ++i)
            depois << c.celula(i, 2) + c.celula(i, 3) + c.celula(i, 5);
        QVERIFY(depois != antes);
        QCOMPARE(pg->tituloClube->text(), time);
        QVERIFY(lista->topLevelItemCount() > 0);
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            QVERIFY(lista->topLevelItem(i)->data(0, Qt::UserRole).toInt() != cod);
        QVERIFY(c.erros.lista.isEmpty());
    }

    // The page from the keyboard alone, from the screen as opened: "Chances"
    // by Tab and Space, the table by Tab, a club's row by the arrows, Enter
    // opens its panel with the keyboard in its list, the Menu key gives a
    // match's picks and one is saved; "Mapa" brings the map back with the
    // keyboard on the club's row, and Tab goes on to the map.
    void paginaSoComTeclado()
    {
        Cena c;
        c.abre();
        PaginaChances* pg = c.tela->pgChances;
        QVERIFY(c.tabAte(c.tela->btChances));
        c.teclaReal(Qt::Key_Space);
        QCOMPARE(c.tela->nbClassificacao->currentWidget(), pg);
        QTRY_VERIFY_WITH_TIMEOUT(!pg->calculando(), 60000);
        QVERIFY(c.tabAte(c.grade()));
        // Over the map the arrows move the row without replacing the map.
        c.teclaReal(Qt::Key_Down);
        c.teclaReal(Qt::Key_Down);
        QVERIFY(pg->mapa->isVisible());
        const int linha = c.grade()->currentIndex().row();
        QVERIFY(linha > 0);
        const QString time = c.celula(linha, 2);
        c.teclaReal(Qt::Key_Return);
        QVERIFY(pg->painelClube->isVisible());
        QCOMPARE(pg->tituloClube->text(), time);
        QTreeWidget* lista = pg->listaJogos;
        QCOMPARE(c.foco(), lista);
        QCOMPARE(lista->currentItem(), lista->topLevelItem(0));
        const int cod = lista->currentItem()->data(0, Qt::UserRole).toInt();

        c.teclaReal(Qt::Key_Menu);
        QTRY_VERIFY(pg->menuPalpites->isVisible());
        // Opened by the key, on its first item: the club's win.
        QCOMPARE(pg->menuPalpites->activeAction(), pg->imTime1);
        c.teclaReal(Qt::Key_Return);
        QTRY_VERIFY(!pg->menuPalpites->isVisible());
        QCOMPARE(c.arvore.valor(QStringLiteral("select Proj_Time1 || Proj_Time2 || Situacao from Jogos where Cod_Jogo = %1").arg(cod)).toString(),
                 QStringLiteral("VDJ"));
        QTRY_VERIFY_WITH_TIMEOUT(!pg->calculando(), 60000);

        QCOMPARE(c.foco(), lista);
        // The row the keyboard is on is highlighted while the list has the focus, and only then.
        c.teclaReal(Qt::Key_Down);
        QVERIFY(lista->currentItem());
        const QPoint meio = lista->visualItemRect(lista->currentItem()).center();
        const QColor realce = lista->viewport()->grab().toImage().pixelColor(meio);
        QVERIFY(realce != Estilo::pagina);
        c.teclaReal(Qt::Key_Tab);
        QCOMPARE(c.foco(), pg->btMapa);
        QCOMPARE(lista->viewport()->grab().toImage().pixelColor(meio), Estilo::pagina);
        c.teclaReal(Qt::Key_Space);
        QVERIFY(pg->mapa->isVisible());
        QCOMPARE(c.foco(), c.grade());
        QCOMPARE(c.celula(c.grade()->currentIndex().row(), 2), time);
        c.teclaReal(Qt::Key_Tab);
        QCOMPARE(c.foco(), pg->mapa);
        QVERIFY(c.erros.lista.isEmpty());
    }

    // Tab and Shift+Tab leave the table and the map for the next or the
    // previous control, whatever the cell.
    void tabSaiDaTabela_data()
    {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<bool>("paraTras");
        QTest::addColumn<QString>("destino");
        QTest::newRow("Tab: da tabela ao mapa") << "wwDBGrid4" << false << "mapaChances";
        QTest::newRow("Shift+Tab: da tabela à caixa") << "wwDBGrid4" << true << "cbProjecoes";
        QTest::newRow("Shift+Tab: do mapa à tabela") << "mapaChances" << true << "wwDBGrid4";
    }
    void tabSaiDaTabela()
    {
        QFETCH(QString, origem);
        QFETCH(bool, paraTras);
        QFETCH(QString, destino);
        Cena c;
        c.abre();
        c.chances();
        auto* w = c.tela->pgChances->findChild<QWidget*>(origem);
        QVERIFY(w);
        w->setFocus();
        QTRY_COMPARE(c.foco(), w);
        c.teclaReal(Qt::Key_Down);
        c.teclaReal(Qt::Key_Right);
        c.teclaReal(Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(c.foco());
        QCOMPARE(c.foco()->objectName(), destino);
    }

    // The heat map from the keyboard: the arrows and Home/End move a current
    // cell inside the map, framed while the map has the focus (black inside
    // white, on any colour of the scale) and shown with its hint; screen
    // readers get the map as a table whose cells say club, place and chance.
    void mapaPeloTeclado_data()
    {
        QTest::addColumn<QList<int>>("teclas");
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("lugar");
        QTest::newRow("setas") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down} << 2 << 3;
        QTest::newRow("para trás do começo") << QList<int>{Qt::Key_Left, Qt::Key_Up} << 0 << 0;
        QTest::newRow("End") << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Right} << 1 << 27;
        QTest::newRow("Ctrl+End, Home") << QList<int>{int(Qt::CTRL | Qt::Key_End), Qt::Key_Home, Qt::Key_Down} << 27 << 0;
        QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown, Qt::Key_Right} << 7 << 1;
    }
    void mapaPeloTeclado()
    {
        QFETCH(QList<int>, teclas);
        QFETCH(int, linha);
        QFETCH(int, lugar);
        Cena c;
        c.abre();
        c.chances();
        PaginaChances* pg = c.tela->pgChances;
        MapaChances* mapa = pg->mapa;
        const QImage semFoco = mapa->grab().toImage();
        QVERIFY(c.tabAte(c.grade()));
        c.teclaReal(Qt::Key_Tab);
        QCOMPARE(c.foco(), mapa);
        for (int k : teclas) {
            const QKeyCombination t = QKeyCombination::fromCombined(k);
            c.teclaReal(t.key(), t.keyboardModifiers());
        }
        QCOMPARE(mapa->linhaAtual(), linha);
        QCOMPARE(mapa->lugarAtual(), lugar);

        // The cell as read, against the hint the pointer shows over it.
        const QRect r = mapa->celula(linha, lugar);
        QHelpEvent dica(QEvent::ToolTip, r.center(), mapa->mapToGlobal(r.center()));
        QApplication::sendEvent(mapa, &dica);
        QTRY_VERIFY(QToolTip::isVisible());
        const auto m = QRegularExpression(QStringLiteral("^(.+): (\\S+) de terminar a primeira fase em (\\d+)º lugar$")).match(QToolTip::text());
        QVERIFY2(m.hasMatch(), qPrintable(QToolTip::text()));
        const QString esperado = QStringLiteral("%1, %2º lugar: %3").arg(m.captured(1), m.captured(3), m.captured(2));
        QCOMPARE(m.captured(1), c.celula(linha, 2));
        QToolTip::hideText();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(mapa);
        QCOMPARE(a->role(), QAccessible::Table);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface* tabela = a->tableInterface();
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 28);
        QCOMPARE(tabela->columnCount(), 28);
        QCOMPARE(tabela->cellAt(linha, lugar)->text(QAccessible::Name), esperado);
        QCOMPARE(tabela->cellAt(linha, lugar)->role(), QAccessible::Cell);
        QVERIFY(a->focusChild());
        QCOMPARE(a->focusChild()->text(QAccessible::Name), esperado);
        QVERIFY(a->focusChild()->state().focused);
        QCOMPARE(a->child(linha * 28 + lugar)->text(QAccessible::Name), esperado);
        QCOMPARE(a->indexOfChild(a->child(linha * 28 + lugar)), linha * 28 + lugar);

        // The frame, while the map has the focus only.
        QImage im = mapa->grab().toImage();
        QCOMPARE(im.pixelColor(r.topLeft()), QColor(Qt::black));
        QCOMPARE(im.pixelColor(r.bottomRight()), QColor(Qt::black));
        if (linha > 0 && lugar > 0)
            QCOMPARE(im.pixelColor(r.topLeft() - QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(im.pixelColor(r.center()), semFoco.pixelColor(r.center()));
        QVERIFY(im != semFoco);
        // Nothing of it stays once the focus has gone.
        c.teclaReal(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(!mapa->hasFocus());
        QVERIFY(mapa->grab().toImage() == semFoco);

        // Enter on the map opens the row's club.
        c.teclaReal(Qt::Key_Tab);
        QCOMPARE(c.foco(), mapa);
        c.teclaReal(Qt::Key_Return);
        QVERIFY(pg->painelClube->isVisible());
        QCOMPARE(pg->tituloClube->text(), c.celula(linha, 2));
        QCOMPARE(c.foco(), pg->listaJogos);
    }

    // The tick box with the focus shows a dark frame, at least 3 : 1 against
    // the page colour; none once the focus has gone.
    void marcaDeFocoDaCaixa()
    {
        Cena c;
        c.abre();
        c.chances();
        QCheckBox* caixa = c.tela->pgChances->cbProjecoes;
        auto borda = [&] {
            const QImage im = caixa->grab().toImage();
            return im.pixelColor(0, im.height() / 2);
        };
        const QColor antes = borda();
        QVERIFY(c.tabAte(caixa));
        const QColor focado = borda();
        auto lum = [](const QColor& k) {
            auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * canal(k.redF()) + 0.7152 * canal(k.greenF()) + 0.0722 * canal(k.blueF());
        };
        const double contraste = (lum(Estilo::pagina) + 0.05) / (lum(focado) + 0.05);
        QVERIFY2(contraste >= 3.0, qPrintable(focado.name()));
        c.teclaReal(Qt::Key_Tab);
        QVERIFY(!caixa->hasFocus());
        QCOMPARE(borda(), antes);
    }

    // What a screen reader reads on the page: every control the keyboard
    // reaches is named, the table too; the badge cells say their club; the
    // progress bar says what it measures.
    void nomesParaLeitorDeTela()
    {
        Cena c;
        c.abre();
        c.chances();
        PaginaChances* pg = c.tela->pgChances;
        auto nome = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        auto semNome = [&] {
            QStringList r;
            for (QWidget* w : pg->findChildren<QWidget*>())
                if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && nome(w).trimmed().isEmpty())
                    r << w->objectName();
            return r;
        };
        QCOMPARE(semNome(), QStringList());
        QCOMPARE(nome(c.grade()), QStringLiteral("Chances dos times"));
        QCOMPARE(nome(pg->barra), QStringLiteral("Calculando chances"));
        QAccessibleTableInterface* tabela = QAccessible::queryAccessibleInterface(c.grade())->tableInterface();
        QVERIFY(tabela);
        for (int i : {0, 13, 27})
            QCOMPARE(tabela->cellAt(i, 1)->text(QAccessible::Name), c.celula(i, 2));
        c.grade()->setFocus();
        QTRY_VERIFY(c.grade()->hasFocus());
        c.teclaReal(Qt::Key_Return);
        QVERIFY(pg->painelClube->isVisible());
        QCOMPARE(semNome(), QStringList());
    }
};

QTEST_MAIN(TstChancesTela)
#include "tst_chances.moc"
