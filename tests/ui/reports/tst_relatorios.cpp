// The three reports as a reader sees them, started from the screens' report
// buttons (matches, standings) or over the team screen's datasets (team
// report), on a fresh default install tree.
#include "ArvoreTeste.h"
#include "RelatorioTeste.h"
#include "TimeRelatorioUi.h"
#include "telas/Cena.h"
#include "core/chances/Chances.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <cmath>

namespace {

// Builds the three reports on a newly created install tree and checks what lands on paper: the
// texts each band prints, where it prints them, and pixel colours sampled from the rendered pages.
// The match and standings reports are started from the screens' report buttons, and the team and
// chances reports from TfReport directly. A rendered report is a PaginasRelatorio, a list of pages
// of OperacaoRelatorio operations, each carrying a band name, an area, the band's top, a type, a
// text, a font and a background. The helpers naFolha and em locate points and texts by report
// coordinates. Expected values come from the same database through SQL, so the checks follow its
// content rather than fixed lists.
const QColor kAmarelo(255, 255, 190);

// A point of the printable area (report pixels) on the page picture at 100 %.
QPoint naFolha(double x, double y)
{
    // The page picture has a margin around the printable area, so a report point is shifted by
    // margem() on both axes. Report point (0, 0) lands at (margem, margem), and toPoint rounds to
    // the nearest pixel.
    const double m = PaginasRelatorio::margem();
    return QPointF(x + m, y + m).toPoint();
}

// The first text printed at x, y (its field's corner within the band) in a run of operations.
QString em(const QList<OperacaoRelatorio>& ops, int x, int y = -1)
{
    // Matches on the left edge and, when y is given, on the top relative to the band, so rows of
    // the same column can be told apart. Only text operations count, so boxes and lines at the
    // same spot are skipped. Without y, the first match in print order wins.
    for (const auto& op : ops)
        if (op.area.left() == x && (y < 0 || op.area.top() - op.topoBanda == y) && op.tipo == ElementoRelatorio::Tipo::Texto)
            return op.texto;
    // No printed text equals this value, so a missing field fails the comparison with a readable
    // value.
    return QStringLiteral("<nada>");
}

} // namespace

// Each test builds its own Cena. The screens it opens are stored in the globals fJogos and
// fClassificacao.
class TstRelatorios : public QObject {
    Q_OBJECT

    struct Cena : CenaMenu {
        // Turns on message capture and report support for the whole test.
        Cena()
            : CenaMenu({.mensagens = true, .relatorios = true})
        {
        }
        ~Cena()
        {
            // Screens, and the previews they opened, go with the tree, also after a failure.
            delete fJogos;
            delete fClassificacao;
            qDeleteAll(previews());
        }
        // Runs a query on the tree's database and returns its first column as strings, in row
        // order. A failed query gives the single item "<erro>", which fails any comparison, and a
        // query with no rows gives an empty list.
        QStringList coluna(const QString& sql)
        {
            QStringList r;
            QSqlQuery q(arvore.banco());
            if (!q.exec(sql))
                return {QStringLiteral("<erro>")};
            while (q.next())
                r << q.value(0).toString();
            return r;
        }
    };

    // Opens a screen through abreTela and returns the pointer stored in the given global. For
    // example, abre(fJogos) returns the match screen.
    template <class Tela>
    static Tela* abre(Tela*& referencia) { return abreTela(referencia); }

private slots:

    void classificacaoUmaPaginaCoresAlternadas()
    {
        Cena c;
        // A few results, so that the order is not the shipped one.
        grava(1, 3, 0);
        grava(2, 1, 1);
        TfClassificacao* tela = abre(fClassificacao);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        TfPreview* p = previews().first();
        QCOMPARE(p->totalPaginas(), 1);
        const PaginasRelatorio& pag = p->paginas();
        // Reuses the screen's own standings SQL with only the Time column selected, so the
        // expected order is whatever that query produces.
        const QStringList nomes = c.coluna(QString::fromUtf8(TfClassificacao::kSqlClassificacao).replace(
            QStringLiteral("Select *"), QStringLiteral("Select Time")));
        // The query yields 28 clubs.
        QCOMPARE(nomes.size(), 28);
        // QRBand5 is the per-club row band.
        const auto linhas = daBanda(pag, 0, QStringLiteral("QRBand5"));
        QStringList impressos, posicoes;
        // Splits the band's texts by column: x 166 holds the club names and x 93 the positions.
        for (const auto& op : linhas) {
            if (op.area.left() == 166)
                impressos << op.texto;
            if (op.area.left() == 93)
                posicoes << op.texto;
        }
        QCOMPARE(impressos, nomes);
        QCOMPARE(posicoes.first(), QStringLiteral("1"));
        QCOMPARE(posicoes.last(), QStringLiteral("28"));
        // Odd positions on white, even ones on light yellow, behind the whole row.
        const QImage folha = pag.imagem(0);
        // Row i starts at report y 135 + 20 * i. For example, row 0 is sampled at (627, 145) and
        // at (86, 137). Its position is 1, which is odd, so both samples must be white.
        for (int i = 0; i < 28; ++i) {
            const QColor esperado = (i + 1) % 2 ? QColor(Qt::white) : kAmarelo;
            QCOMPARE(folha.pixelColor(naFolha(627, 135 + 20 * i + 10)), esperado);
            QCOMPARE(folha.pixelColor(naFolha(86, 135 + 20 * i + 2)), esperado);
        }
        // The footer's texts and line, on the one page.
        const QStringList textos = pag.textos(0);
        QVERIFY(textos.contains(QStringLiteral(" REGULAMENTO")));
        QVERIFY(textos.contains(QStringLiteral(" LEGENDA")));
        QVERIFY(textos.contains(QStringLiteral("Golazzo 2001")));
        // "- Sorteio" may sit inside a text with several lines, so the texts are joined before
        // searching.
        QVERIFY(textos.join(QLatin1Char('\n')).contains(QStringLiteral("- Sorteio")));
        QCOMPARE(c.erros.lista, QStringList());
    }

    void classificacaoAbertaEmOutraPagina()
    {
        // The projection page closes the standings selection; the report runs it again.
        Cena c;
        TfClassificacao* tela = abre(fClassificacao);
        QTest::mouseClick(tela->btProjecao, Qt::LeftButton);
        QVERIFY(!tela->Query1->isOpen());
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        // With 13 operations per club row, the band must come to 28 rows, which shows that the
        // reopened query returned every club.
        QCOMPARE(daBanda(previews().first()->paginas(), 0, QStringLiteral("QRBand5")).size() / 13, 28);
    }

    void tabelaCompleta()
    {
        Cena c;
        grava(1, 2, 1);
        TfJogos* tela = abre(fJogos);
        QCOMPARE(tela->ultimaVisao(), 30);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        const PaginasRelatorio& pag = previews().first()->paginas();
        // The full table needs more than one page.
        QVERIFY(pag.count() > 1);

        QStringList faixas;
        QString faixa;
        int linhas = 0;
        for (int i = 0; i < pag.count(); ++i) {
            // Header banner and footer on every page.
            const QImage folha = pag.imagem(i);
            // A pixel that is not white at report point (359, 44) means the header banner was
            // drawn on this page.
            QVERIFY(folha.pixelColor(naFolha(359, 44)) != QColor(Qt::white));
            const auto rodape = daBanda(pag, i, QStringLiteral("QRBand9"));
            QCOMPARE(em(rodape, 0), QStringLiteral("Golazzo 2001"));
            // The footer text at x 418 must start with a date and a time in dd/MM/yyyy hh:mm form.
            QVERIFY(em(rodape, 418).contains(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"))));
            // A black pixel at y 1046 - 32 + 2 is the footer's line.
            QCOMPARE(folha.pixelColor(naFolha(300, 1046 - 32 + 2)), QColor(Qt::black));
            // The operations are walked in print order, so the last QRGroup1 text seen is the date
            // strip that the following match rows sit under.
            for (const auto& op : pag.paginas[i]) {
                if (op.banda == QLatin1String("QRGroup1")) {
                    faixa = op.texto;
                    faixas << faixa;
                    // A bold date on a silver strip.
                    QVERIFY(op.fonte.bold());
                    QCOMPARE(op.fundo, QColor(192, 192, 192));
                } else if (op.banda == QLatin1String("QRBand8") && op.area.left() == 145) {
                    ++linhas;
                    QCOMPARE(op.texto, faixa); // a match under the strip of its own date
                }
            }
        }
        // The expected strips are the distinct days of the W matches in order, reformatted from
        // the ISO form to dd/MM/yyyy.
        const QStringList dias = c.coluna(QStringLiteral("select distinct Dia from Jogos where Apostador = 'W' order by Dia"));
        QStringList esperadas;
        for (const QString& d : dias)
            esperadas << QDate::fromString(d, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(faixas, esperadas);
        // The number of rows printed equals both the W matches in the database and the screen's
        // record count.
        QCOMPARE(linhas, c.coluna(QStringLiteral("select count(*) from Jogos where Apostador = 'W'")).first().toInt());
        QCOMPARE(linhas, tela->Table1->recordCount());

        // The typed result is printed; the grid stands on its last row.
        const auto primeira = daBanda(pag, 0, QStringLiteral("QRBand8"));
        QCOMPARE(em(primeira, 326), QStringLiteral("2"));
        QCOMPARE(em(primeira, 368), QStringLiteral("1"));
        QCOMPARE(tela->dbJogos->currentIndex().row(), tela->dbJogos->model()->rowCount() - 1);
        // recNo counts from 1, so the last record is the one where recNo equals recordCount.
        QCOMPARE(tela->Table1->recNo(), tela->Table1->recordCount());
    }

    void jogoPendente()
    {
        Cena c;
        // The first match of round 1, pending with a pick for the home side.
        const int cod = c.coluna(QStringLiteral("select Cod_Jogo from Jogos where Apostador = 'W' and Rodada = 1 "
                                                "order by Dia, Time1, Time2 limit 1")).first().toInt();
        // That match gets no goals and the pick V.
        grava(cod, {}, {}, QStringLiteral("V"));
        TfJogos* tela = abre(fJogos);
        // View 1 lists round 1 only, whose 14 matches fit on one page.
        QTest::mouseClick(tela->botaoVisao(1), Qt::LeftButton);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        const PaginasRelatorio& pag = previews().first()->paginas();
        QCOMPARE(pag.count(), 1);
        const auto linhas = daBanda(pag, 0, QStringLiteral("QRBand8"));
        QCOMPARE(linhas.size() / 13, 14); // ten columns, badges included, and the three odds per match
        // The first line is the picked match.
        const int topo = linhas.first().topoBanda;
        // x 215 prints the pick and x 484 prints D. The goal fields at x 326 and 368 are empty,
        // and x 348 prints X between them.
        QCOMPARE(em(linhas, 215), QStringLiteral("V"));
        QCOMPARE(em(linhas, 484), QStringLiteral("D"));
        QCOMPARE(em(linhas, 326), QString());
        QCOMPARE(em(linhas, 368), QString());
        QCOMPARE(em(linhas, 348), QStringLiteral("X"));
        // The lines under the empty goal fields are printed; between them none.
        const QImage folha = pag.imagem(0);
        // topo + 14.5 is where the underline below each goal field lies, at x 336 and 378. Higher
        // up, at topo + 7, the paper is white, and so it is at x 356 between the two fields.
        QCOMPARE(folha.pixelColor(naFolha(336, topo + 14.5)), QColor(Qt::black));
        QCOMPARE(folha.pixelColor(naFolha(378, topo + 14.5)), QColor(Qt::black));
        QCOMPARE(folha.pixelColor(naFolha(336, topo + 7)), QColor(Qt::white));
        QCOMPARE(folha.pixelColor(naFolha(356, topo + 14.5)), QColor(Qt::white));
        // The badges of both clubs are drawn.
        QVERIFY(folha.pixelColor(naFolha(236, topo + 7)) != QColor(Qt::white));
        QVERIFY(folha.pixelColor(naFolha(477, topo + 7)) != QColor(Qt::white));
    }

    void relatorioDoTime()
    {
        Cena c;
        // América-MG (1) wins its first match 3 x 0: the footer shows it at once.
        const int cod = c.coluna(QStringLiteral("select Cod_Jogo from Jogos where Apostador = 'W' and (Time1 = 1 or Time2 = 1) "
                                                "order by Dia limit 1")).first().toInt();
        // Finds which side club 1 plays on, so that the 3 goals go to it: 3 x 0 at home, 0 x 3
        // away.
        const bool emCasa = c.coluna(QStringLiteral("select Time1 from Jogos where Cod_Jogo = %1").arg(cod)).first() == QLatin1String("1");
        grava(cod, emCasa ? 3 : 0, emCasa ? 0 : 3);
        TimeRelatorio time(1);
        // The club's match list is positioned on its first record before the report runs.
        time.Query1.first();
        const PaginasRelatorio pag = TfReport::preparaTime(dadosDoTime(time));
        QCOMPARE(pag.count(), 1);
        // Preparing the report leaves Query1 on its last record.
        QCOMPARE(time.Query1.recNo(), time.Query1.recordCount());

        // Labels and values share x positions on different rows of the header band, so em is given
        // each one's top within the band.
        const auto cab = daBanda(pag, 0, QStringLiteral("QRBand1"));
        QCOMPARE(em(cab, 0, 88), QStringLiteral("Fundado em"));
        // The values come straight from Times1 for club 1.
        QCOMPARE(em(cab, 82, 88), c.coluna(QStringLiteral("select Fundacao from Times1 where Cod_Time = 1")).first());
        QCOMPARE(em(cab, 0, 107), QStringLiteral("INFORMAÇÕES"));
        QCOMPARE(em(cab, 345, 107), QStringLiteral("TÍTULOS"));
        QCOMPARE(em(cab, 0, 257), QStringLiteral("TABELA DE JOGOS"));
        QCOMPARE(em(cab, 0, 182), QStringLiteral("Estádio:"));
        QCOMPARE(em(cab, 88, 182), c.coluna(QStringLiteral("select Estadio from Times1 where Cod_Time = 1")).first());
        QCOMPARE(em(cab, 0, 224), QStringLiteral("Patrocinio:"));
        QCOMPARE(em(cab, 88, 224), c.coluna(QStringLiteral("select Patrocinio from Times1 where Cod_Time = 1")).first());
        // Both banners drawn.
        const QImage folha = pag.imagem(0);
        QVERIFY(folha.pixelColor(naFolha(40, 40)) != QColor(Qt::white));
        QVERIFY(folha.pixelColor(naFolha(700, 60)) != QColor(Qt::white));

        // One line per match of the club, in the list's order.
        const auto linhas = daBanda(pag, 0, QStringLiteral("QRBand2"));
        // QRBand2 prints 10 operations per match, so dividing gives the number of matches printed.
        QCOMPARE(linhas.size() / 10, time.Query1.recordCount());

        const auto rod = daBanda(pag, 0, QStringLiteral("QRBand3"));
        // The club's place is its index in TimeRelatorio's standings order plus one. For example,
        // index 4 prints 5.
        const QStringList ordem = c.coluna(QString::fromLatin1(TimeRelatorio::kSqlClassificacao).replace(
            QStringLiteral("Select *"), QStringLiteral("Select Cod_Time")));
        QCOMPARE(em(rod, 65, 42), QString::number(ordem.indexOf(QStringLiteral("1")) + 1));
        QCOMPARE(em(rod, 116, 42), QStringLiteral("3")); // points
        QCOMPARE(em(rod, 146, 42), QStringLiteral("1")); // matches
        QCOMPARE(em(rod, 176, 42), QStringLiteral("1")); // wins
        QCOMPARE(em(rod, 270, 42), QStringLiteral("3")); // goals for
        QCOMPARE(em(rod, 330, 42), QStringLiteral("3")); // difference
        QCOMPARE(em(rod, 362, 42), QStringLiteral("100"));
        QCOMPARE(em(rod, 542, 42), QStringLiteral("3"));  // projected points
        QCOMPARE(em(rod, 572, 42), QStringLiteral("1"));  // projected matches
        QCOMPARE(em(rod, 0, 76), QStringLiteral("Golazzo 2001"));
        QCOMPARE(em(rod, 0, 5), QStringLiteral("CLASSIFICAÇÃO"));
        QCOMPARE(em(rod, 444, 5), QStringLiteral("PROJEÇÃO"));
        QCOMPARE(c.erros.lista, QStringList());
    }

    void tituloDoTimeNoMemo()
    {
        Cena c;
        QSqlQuery q(c.arvore.banco());
        // The titles are joined by char(10), SQLite's newline, so the memo must keep the line
        // break.
        QVERIFY(q.exec(QStringLiteral("update Times1 set Titulos = 'Campeão 1971' || char(10) || 'Campeão 1987' where Cod_Time = 5")));
        TimeRelatorio time(5);
        const PaginasRelatorio pag = TfReport::preparaTime(dadosDoTime(time));
        bool achou = false;
        // The memo is found by its component name within the header band.
        for (const auto& op : daBanda(pag, 0, QStringLiteral("QRBand1")))
            if (op.nome == QLatin1String("QRMemo1")) {
                QCOMPARE(op.texto, QStringLiteral("Campeão 1971\nCampeão 1987"));
                achou = true;
            }
        QVERIFY(achou);
    }

    void figuraQueFaltaReportadaUmaVez()
    {
        Cena c;
        // Deletes club 1's small badge file before the report runs.
        const QString escudo = c.arvore.caminhos().miniR(1);
        QVERIFY(QFile::remove(escudo));
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        // Club 1 plays 27 matches: one message, naming the file; the report is complete.
        QCOMPARE(c.erros.lista.size(), 1);
        QVERIFY2(c.erros.lista.first().contains(escudo), qPrintable(c.erros.lista.first()));
        QCOMPARE(previews().size(), 1);
        int linhas = 0;
        const PaginasRelatorio& pag = previews().first()->paginas();
        for (int i = 0; i < pag.count(); ++i)
            linhas += daBanda(pag, i, QStringLiteral("QRBand8")).size() / 13; // ten columns and the three odds
        // Apart from the missing picture, every match is still printed.
        QCOMPARE(linhas, tela->Table1->recordCount());
    }

    void variasFigurasQueFaltam()
    {
        Cena c;
        // Two pictures are missing: the report's own picture and club 2's badge.
        QVERIFY(QFile::remove(c.arvore.caminhos().relatorio()));
        QVERIFY(QFile::remove(c.arvore.caminhos().miniR(2)));
        TfClassificacao* tela = abre(fClassificacao);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        // Both paths arrive in a single message, not in one message each.
        QCOMPARE(c.erros.lista.size(), 1);
        QVERIFY(c.erros.lista.first().contains(c.arvore.caminhos().relatorio()));
        QVERIFY(c.erros.lista.first().contains(c.arvore.caminhos().miniR(2)));
        QCOMPARE(previews().size(), 1);
        QCOMPARE(previews().first()->totalPaginas(), 1);
    }

    // The chances report's heat map on paper: a settled 0 is the paper's
    // white, any other chance is tinted with the screen's own colour for it,
    // 1 %, 5 %, 20 % and 50 % plainly apart; the key under the map shows the
    // colours with their ranges; the place numbers are as large as the table's text.
    void chancesMapaNoPapel()
    {
        Cena c;
        // Builds a chance from a value between 0 and 1 and whether it is settled.
        auto ch = [](double v, bool decidido = false) { return Chances::Chance{v, decidido}; };
        // Two rows of eight places. Row 0 holds a settled 0, an open 0, 1 %, 5 %, 20 %, 50 %, a
        // settled 1 and 0.04 %. Row 1 rises from 0.5 % and ends on a settled 0.
        const QVector<QVector<Chances::Chance>> valores{
            {ch(0, true), ch(0), ch(0.01), ch(0.05), ch(0.2), ch(0.5), ch(1, true), ch(0.0004)},
            {ch(0.005), ch(0.02), ch(0.04), ch(0.08), ch(0.2), ch(0.4), ch(0.7), ch(0, true)}};
        Chances::Resultado r;
        r.simulacoes = r.pedidas = 1000;
        // Real club codes of division 1, in name order, so each line refers to an existing club.
        const QStringList codigos = c.coluna(QStringLiteral("select Cod_Time from Times1 where Divisao = '1' order by Nome"));
        for (int i = 0; i < 8; ++i) {
            Chances::Linha l;
            l.codigo = codigos.value(i).toInt();
            l.time = QStringLiteral("Time %1").arg(i + 1);
            // Rows beyond the two given are all settled zeros.
            l.colocacoes = valores.value(i, QVector<Chances::Chance>(8, ch(0, true)));
            r.linhas << l;
        }
        const PaginasRelatorio pag = TfReport::preparaChances(r);
        QCOMPARE(pag.count(), 1);
        const QImage folha = pag.imagem(0);
        // Indexes the named operations: map cells "mapa i k", key cells "escala k" and place
        // numbers "lugar k". A later operation with the same name replaces an earlier one.
        QHash<QString, OperacaoRelatorio> ops;
        for (const auto& op : pag.paginas[0])
            if (!op.nome.isEmpty())
                ops.insert(op.nome, op);
        // Samples the page at the centre of the named operation's area. An unknown name gives an
        // invalid QColor, which fails any comparison.
        auto cor = [&](const QString& nome) {
            if (!ops.contains(nome))
                return QColor();
            const QPointF m = ops[nome].area.toRectF().center();
            return folha.pixelColor(naFolha(m.x(), m.y()));
        };
        auto mapa = [&](int i, int k) { return cor(QStringLiteral("mapa %1 %2").arg(i).arg(k)); };
        // Euclidean distance in RGB. For example, white to black is about 441.7.
        auto distancia = [](const QColor& a, const QColor& b) {
            return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
        };

        // The settled zeros at row 0 place 0, row 1 place 7 and row 3 place 3 stay white.
        QCOMPARE(mapa(0, 0), QColor(Qt::white));
        QCOMPARE(mapa(1, 7), QColor(Qt::white));
        QCOMPARE(mapa(3, 3), QColor(Qt::white));
        // Every other cell of row 0, including the open 0 and the tiny 0.04 %, is clearly tinted.
        for (int k = 1; k < 8; ++k)
            QVERIFY2(distancia(mapa(0, k), Qt::white) > 50, qPrintable(QString::number(k)));
        // Cells 2 to 5 of row 0, from 1 % to 50 %, differ from each other pairwise by more than
        // 60.
        for (int a = 2; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                QVERIFY2(distancia(mapa(0, a), mapa(0, b)) > 60, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));

        // The same colours as the screen's map for the same chances (blank aside).
        MapaChances tela;
        // The screen widget gets the same lines, is shown at its preferred size and is grabbed for
        // comparison.
        tela.defineLinhas(r.linhas);
        tela.resize(tela.sizeHint());
        const QImage im = tela.grab().toImage();
        // Only settled zeros are skipped, since the paper leaves them white.
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 8; ++k)
                if (r.linhas[i].colocacoes[k].valor > 0 || !r.linhas[i].colocacoes[k].decidido)
                    QCOMPARE(mapa(i, k), im.pixelColor(tela.celula(i, k).center()));

        // The key: white, then row 1's steps, each with its range beneath.
        QCOMPARE(cor(QStringLiteral("escala 0")), QColor(Qt::white));
        // Key cell k + 1 shows row 1's colour at place k, so the key runs through row 1's steps.
        for (int k = 0; k < 7; ++k)
            QCOMPARE(cor(QStringLiteral("escala %1").arg(k + 1)), mapa(1, k));
        const QStringList textos = pag.textos(0);
        // The key's caption and range labels, printed in this order.
        const QStringList chave{"Chance (%)", "0", "<1", "1–3", "3–6", "6–12", "12–25", "25–50", "≥50"};
        const int i = static_cast<int>(textos.indexOf(chave.first()));
        QVERIFY(i >= 0);
        QCOMPARE(textos.mid(i, chave.size()), chave);
        // The key starts below the last map row, row 7.
        QVERIFY(ops[QStringLiteral("escala 0")].area.top() > ops[QStringLiteral("mapa 7 0")].area.bottom());

        // The place numbers: 1, 4, 5 and 8, in the table's size or larger.
        int tamanhoTabela = 0;
        // The table's text size is read from the "Time 1" name.
        for (const auto& op : pag.paginas[0])
            if (op.texto == QLatin1String("Time 1"))
                tamanhoTabela = op.fonte.pixelSize();
        QVERIFY(tamanhoTabela >= 11);
        // Places 0, 3, 4 and 7 print the numbers 1, 4, 5 and 8.
        for (int k : {0, 3, 4, 7}) {
            const OperacaoRelatorio& n = ops[QStringLiteral("lugar %1").arg(k)];
            QCOMPARE(n.texto, QString::number(k + 1));
            QVERIFY(n.fonte.pixelSize() >= tamanhoTabela);
        }
        QCOMPARE(c.erros.lista, QStringList());
    }

    void duasVezesDoisPreviews()
    {
        Cena c;
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        TfPreview* primeiro = previews().first();
        // The preview is not modal, so the screen beneath it still takes clicks.
        QVERIFY(!primeiro->isModal());
        QCOMPARE(primeiro->caption(), QStringLiteral(" RELATÓRIO"));
        const int paginasCompleta = primeiro->totalPaginas();

        // The screen beneath stays usable: another view, another report.
        QTest::mouseClick(tela->botaoVisao(1), Qt::LeftButton);
        // View 1 holds the 14 matches of its round.
        QCOMPARE(tela->Table1->recordCount(), 14);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 2);
        // The order of previews() is not relied on: the new preview is whichever one is not the
        // first.
        TfPreview* segundo = previews().first() == primeiro ? previews().last() : previews().first();
        QCOMPARE(segundo->totalPaginas(), 1);
        // The first preview keeps its own pages after the second report is built.
        QCOMPARE(primeiro->totalPaginas(), paginasCompleta);

        // Closing one leaves the other.
        QPointer<TfPreview> guarda(primeiro);
        primeiro->close();
        QTRY_VERIFY(!guarda);
        QCOMPARE(previews().size(), 1);
        QCOMPARE(previews().first(), segundo);
        delete tela;
        QCOMPARE(previews().size(), 0); // freed with the screen that opened them
    }

    // The match table prints the odds of each match not concluded in three
    // columns titled under the banner; a concluded match leaves them empty.
    void tabelaComChances()
    {
        Cena c;
        const QStringList codigos = c.coluna(QStringLiteral("select Cod_Jogo from Jogos where Apostador = 'W' and Rodada = 1 "
                                                            "order by Dia, Time1, Time2"));
        QCOMPARE(codigos.size(), 14);
        // Match 0 is concluded 2 x 0. Match 1 gets the pick E and no goals.
        grava(codigos[0].toInt(), 2, 0);
        grava(codigos[1].toInt(), {}, {}, QStringLiteral("E"));
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->botaoVisao(1), Qt::LeftButton);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        const PaginasRelatorio& pag = previews().first()->paginas();
        // QRBand7 holds the column titles below the banner.
        const auto cab = daBanda(pag, 0, QStringLiteral("QRBand7"));
        QCOMPARE(em(cab, 530), QStringLiteral("Mandante"));
        QCOMPARE(em(cab, 592), QStringLiteral("Empate"));
        QCOMPARE(em(cab, 654), QStringLiteral("Visitante"));
        // The odds for each match code, computed straight from the database.
        const QHash<int, Chances::Probabilidades> odds = Chances::probabilidadesDosJogos(c.arvore.banco());
        // Formats a probability as a percentage with one decimal and a comma. For example, 0.4567
        // gives "45,7%".
        auto pct = [](double v) { return QString::number(100 * v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%'); };
        const auto linhas = daBanda(pag, 0, QStringLiteral("QRBand8"));
        // The distinct band tops, in print order, separate the 14 match rows.
        QList<int> topos;
        for (const auto& op : linhas)
            if (!topos.contains(op.topoBanda))
                topos << op.topoBanda;
        QCOMPARE(topos.size(), 14);
        for (int i = 0; i < 14; ++i) {
            QList<OperacaoRelatorio> linha;
            for (const auto& op : linhas)
                if (op.topoBanda == topos[i])
                    linha << op;
            const Chances::Probabilidades p = odds.value(codigos[i].toInt());
            // Row 0, which is concluded, prints three empty odds. Every other row prints the home,
            // draw and away odds.
            const QStringList esperado = i == 0 ? QStringList{QString(), QString(), QString()}
                                                : QStringList{pct(p.casa), pct(p.empate), pct(p.fora)};
            QCOMPARE((QStringList{em(linha, 530), em(linha, 592), em(linha, 654)}), esperado);
        }
        // The concluded match has no odds at all, while a match that only has a pick still has
        // them.
        QVERIFY(!odds.contains(codigos[0].toInt()));
        QVERIFY(odds.contains(codigos[1].toInt()));
        QCOMPARE(c.erros.lista, QStringList());
    }

    // The chances report gives each club's points needed for 50, 90 and 99 %
    // of a semi-final place and of staying up ("–" where no total does), with
    // their meaning under the key; its CSV ends with the same six numbers
    // (empty where no total does).
    void chancesPontosNecessarios()
    {
        Cena c;
        Chances::Resultado r;
        r.simulacoes = r.pedidas = 1000;
        const QStringList codigos = c.coluna(QStringLiteral("select Cod_Time from Times1 where Divisao = '1' order by Nome"));
        // -1 means that no total reaches that chance. The three columns are 50, 90 and 99 %.
        const int semi[3][3] = {{38, 42, 45}, {40, -1, -1}, {-1, -1, -1}};
        const int perm[3][3] = {{20, 24, 27}, {21, 25, 29}, {22, -1, -1}};
        for (int i = 0; i < 3; ++i) {
            Chances::Linha l;
            l.codigo = codigos.value(i).toInt();
            l.time = QStringLiteral("Time %1").arg(i + 1);
            // Three open places, each with a chance of one third.
            l.colocacoes = QVector<Chances::Chance>(3, Chances::Chance{1.0 / 3, false});
            std::copy(std::begin(semi[i]), std::end(semi[i]), l.pontosSemifinal);
            std::copy(std::begin(perm[i]), std::end(perm[i]), l.pontosPermanencia);
            r.linhas << l;
        }
        const PaginasRelatorio pag = TfReport::preparaChances(r);
        QCOMPARE(pag.count(), 1);
        const auto ops = daBanda(pag, 0, QStringLiteral("QRBandChances"));
        QCOMPARE(em(ops, 372, 119), QStringLiteral("Pts semi"));
        QCOMPARE(em(ops, 436, 119), QStringLiteral("Pts perm."));
        // The three values are joined by a middle dot, with "–" for -1. For example, {40, -1, -1}
        // gives "40·–·–".
        const QStringList semiTextos{"38·42·45", "40·–·–", "–·–·–"}, permTextos{"20·24·27", "21·25·29", "22·–·–"};
        for (int i = 0; i < 3; ++i) {
            // In the band, rows start at 138 and are 19 apart.
            QCOMPARE(em(ops, 46, 138 + 19 * i), QStringLiteral("Time %1").arg(i + 1));
            QCOMPARE(em(ops, 372, 138 + 19 * i), semiTextos[i]);
            QCOMPARE(em(ops, 436, 138 + 19 * i), permTextos[i]);
        }
        QVERIFY(pag.textos(0).join(QLatin1Char(' ')).contains(
            QStringLiteral("Pts semi e Pts perm.: os pontos ao fim da primeira fase que dão ao menos 50, 90 e 99%")));
        // The CSV: the six numbers after the places.
        QCOMPARE(pag.dados.size(), 1);
        const TabelaCsv& t = pag.dados.first();
        QCOMPARE(t.cabecalho.mid(t.cabecalho.size() - 6),
                 (QStringList{"Pontos semifinal 50%", "Pontos semifinal 90%", "Pontos semifinal 99%",
                              "Pontos permanência 50%", "Pontos permanência 90%", "Pontos permanência 99%"}));
        QCOMPARE(t.linhas.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each row is exactly as wide as the header.
            QCOMPARE(t.linhas[i].size(), t.cabecalho.size());
            QStringList fim;
            // Csv::celula turns each value into its cell text, and a -1 must come out empty.
            for (const QVariant& v : t.linhas[i].mid(t.linhas[i].size() - 6))
                fim << Csv::celula(v);
            QStringList esperado;
            for (int k = 0; k < 3; ++k)
                esperado << (semi[i][k] < 0 ? QString() : QString::number(semi[i][k]));
            for (int k = 0; k < 3; ++k)
                esperado << (perm[i][k] < 0 ? QString() : QString::number(perm[i][k]));
            QCOMPARE(fim, esperado);
        }
        QCOMPARE(c.erros.lista, QStringList());
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn.
QTEST_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
