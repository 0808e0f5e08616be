// The "Evolução" page of the standings screen on a fresh install tree with a
// few rounds typed: the chart shows the series of the chosen clubs, clubs are
// chosen by click and keyboard, the hint of a point under the pointer, the
// CSV, the report, closing while it computes, and the kept series.
#include "ArvoreTeste.h"
#include "telas/Cena.h"
#include "telas/Teclado.h"
#include "core/chances/Evolucao.h"
#include "core/data/Banco.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/PaginaEvolucao.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pTimes.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Estilo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

namespace {

constexpr int kRodadas = 4; // rounds typed by the scene

// The hint on screen as the user reads it, line by line.
QString dicaVisivel()
{
    QTextDocument d;
    d.setHtml(QToolTip::text());
    return d.toPlainText();
}

} // namespace

class TstEvolucao : public QObject {
    Q_OBJECT

    struct Cena : CenaTela<TfClassificacao> {
        explicit Cena(bool rodadas = true)
            : CenaTela(fClassificacao, {.mensagens = true})
        {
            PaginaEvolucao::simulacoes = 300;
            Evolucao::esquece();
            if (!rodadas)
                return;
            // Rounds 1 to 4 typed, with varied scores; round 5 only half.
            exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = Cod_Jogo % 4, "
                                "Gols_Time2 = (Cod_Jogo * 7) % 3 WHERE Apostador = 'W' AND Rodada <= %1")
                     .arg(kRodadas));
            exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = 1, Gols_Time2 = 0 WHERE Apostador = 'W' "
                                "AND Rodada = %1 AND Cod_Jogo % 2 = 0")
                     .arg(kRodadas + 1));
        }
        ~Cena()
        {
            delete tela;
            tela = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TfPreview*>(w))
                    delete w;
        }
        PaginaEvolucao* pagina() const { return tela->pgEvolucao; }
        GraficoEvolucao* grafico() const { return tela->pgEvolucao->grafico; }
        // Presses "Evolução" and waits for every round's chances.
        void evolucao()
        {
            QTest::mouseClick(tela->btEvolucao, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!pagina()->calculando(), 60000);
        }
        // The series computed on its own, as the page asks for it.
        static Evolucao::Serie esperada()
        {
            Chances::Opcoes o;
            o.simulacoes = PaginaEvolucao::simulacoes;
            o.projecoes = false;
            return Evolucao::calcula(Chances::le(Banco::principal()), o);
        }
        int linhaDe(int codigo) const
        {
            for (int i = 0; i < pagina()->lsClubes->count(); ++i)
                if (pagina()->lsClubes->item(i)->data(Qt::UserRole).toInt() == codigo)
                    return i;
            return -1;
        }
        QPoint centroDaLinha(int linha) const
        {
            return pagina()->lsClubes->visualItemRect(pagina()->lsClubes->item(linha)).center();
        }
    };

private slots:
    void paginaBotaoELegenda()
    {
        Cena c;
        c.abre();
        QCOMPARE(c.tela->btEvolucao->text(), QStringLiteral("Evolução"));
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QCOMPARE(c.tela->nbClassificacao->currentWidget()->objectName(), QStringLiteral("Evolucao"));
        BotaoAzul* b[5] = {c.tela->btClassificacao, c.tela->btProjecao, c.tela->btAproveitamento, c.tela->btChances,
                           c.tela->btEvolucao};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(b[i]->corTexto(), i == 4 ? QColor(Qt::yellow) : QColor(Qt::white));
        // This page's legend, not the standings' figures or the chances' columns.
        QVERIFY(c.tela->lgEvolucao->isVisible());
        QVERIFY(!c.tela->lgFiguras->isVisible());
        QVERIFY(!c.tela->lgChances->isVisible());
        // Positions and points are there at once, while the chances are computed.
        QCOMPARE(c.grafico()->serie().rodadas, (QVector<int>{1, 2, 3, 4}));
        QVERIFY(c.pagina()->calculando());
        QVERIFY(c.pagina()->barra->isVisible());
        QVERIFY(!c.pagina()->barra->accessibleName().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!c.pagina()->calculando(), 60000);
        QVERIFY(!c.pagina()->barra->isVisible());
        QVERIFY(c.grafico()->serie().completa());
        // Nothing open on the team screen: the leader is on the chart.
        QCOMPARE(c.pagina()->clubesEscolhidos(), QVector<int>{c.grafico()->serie().clubes.first().codigo});
        // Back on the standings, their legend again.
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QVERIFY(c.tela->lgFiguras->isVisible());
        QVERIFY(!c.tela->lgEvolucao->isVisible());
        QVERIFY(c.erros.lista.isEmpty());
    }

    // What each view draws for every chosen club equals the series computed on its own.
    void graficoIgualASerie_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<int>("chance");
        QTest::newRow("título") << int(GraficoEvolucao::VistaChances) << int(GraficoEvolucao::ChanceTitulo);
        QTest::newRow("semifinal") << int(GraficoEvolucao::VistaChances) << int(GraficoEvolucao::ChanceSemifinal);
        QTest::newRow("rebaixamento") << int(GraficoEvolucao::VistaChances) << int(GraficoEvolucao::ChanceRebaixamento);
        QTest::newRow("posição") << int(GraficoEvolucao::VistaPosicao) << 0;
        QTest::newRow("pontos") << int(GraficoEvolucao::VistaPontos) << 0;
    }
    void graficoIgualASerie()
    {
        QFETCH(int, vista);
        QFETCH(int, chance);
        Cena c;
        c.abre();
        c.evolucao();
        const Evolucao::Serie s = Cena::esperada();
        const Evolucao::Serie sp = Evolucao::posicoes(Chances::le(Banco::principal()));
        // Three clubs: the leader, one from the middle, the last.
        c.pagina()->alternaClube(s.clubes[13].codigo);
        c.pagina()->alternaClube(s.clubes.last().codigo);
        c.pagina()->cbVista->setCurrentIndex(vista);
        if (vista == GraficoEvolucao::VistaChances)
            c.pagina()->cbChance->setCurrentIndex(chance);
        QCOMPARE(c.pagina()->cbChance->isEnabled(), vista == GraficoEvolucao::VistaChances);
        QCOMPARE(c.grafico()->escolhidos(), (QVector<int>{0, 13, 27}));
        QCOMPARE(c.grafico()->serie().rodadas, s.rodadas);
        for (int k : c.grafico()->escolhidos()) {
            QCOMPARE(c.grafico()->serie().clubes[k].codigo, s.clubes[k].codigo);
            double anterior = -1;
            for (int r = 0; r < s.rodadas.size(); ++r) {
                const Evolucao::Ponto& p = s.pontos[r][k];
                double esperado = 0;
                if (vista == GraficoEvolucao::VistaPosicao) {
                    esperado = p.posicao;
                    QCOMPARE(p.posicao, sp.pontos[r][k].posicao);
                } else if (vista == GraficoEvolucao::VistaPontos) {
                    esperado = p.pontos;
                    QCOMPARE(p.pontos, sp.pontos[r][k].pontos);
                } else {
                    const Chances::Chance* ch = chance == GraficoEvolucao::ChanceTitulo ? &p.titulo
                                                : chance == GraficoEvolucao::ChanceSemifinal ? &p.semifinal
                                                                                              : &p.rebaixamento;
                    esperado = ch->valor;
                }
                const std::optional<double> v = c.grafico()->valor(r, k);
                QVERIFY(v);
                QCOMPARE(*v, esperado);
                // Drawn left to right, round after round, inside the chart.
                const QPointF pt = c.grafico()->posicao(r, k);
                QVERIFY(c.grafico()->rect().contains(pt.toPoint()));
                QVERIFY(pt.x() > anterior);
                anterior = pt.x();
            }
        }
        // Higher is better: 1st above 28th, more points or chance above fewer.
        const int ultima = static_cast<int>(s.rodadas.size()) - 1;
        const QPointF primeiro = c.grafico()->posicao(ultima, 0), ultimo = c.grafico()->posicao(ultima, 27);
        if (vista == GraficoEvolucao::VistaPosicao || vista == GraficoEvolucao::VistaPontos)
            QVERIFY(primeiro.y() < ultimo.y());
        QVERIFY(c.erros.lista.isEmpty());
    }

    // Clubs are put on the chart and taken off by a click anywhere on their row,
    // or by Space on the current row; Tab leaves the list for the chart.
    void escolheClubes_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("clique") << false;
        QTest::newRow("teclado") << true;
    }
    void escolheClubes()
    {
        QFETCH(bool, teclado);
        Cena c;
        c.abre();
        c.evolucao();
        QListWidget* lista = c.pagina()->lsClubes;
        const int lider = lista->item(0)->data(Qt::UserRole).toInt();
        const int terceiro = lista->item(2)->data(Qt::UserRole).toInt();
        const int quinto = lista->item(4)->data(Qt::UserRole).toInt();
        auto escolhe = [&](int linha) {
            if (teclado) {
                lista->setFocus();
                while (lista->currentRow() < linha)
                    c.teclaReal(Qt::Key_Down);
                while (lista->currentRow() > linha)
                    c.teclaReal(Qt::Key_Up);
                c.teclaReal(Qt::Key_Space);
            } else {
                c.cliqueReal(lista->viewport(), c.centroDaLinha(linha));
            }
        };
        escolhe(2);
        escolhe(4);
        QCOMPARE(c.pagina()->clubesEscolhidos(), (QVector<int>{lider, terceiro, quinto}));
        QCOMPARE(c.grafico()->escolhidos(), (QVector<int>{0, 2, 4}));
        QCOMPARE(lista->item(2)->checkState(), Qt::Checked);
        // Each chosen club its own colour.
        QVERIFY(c.grafico()->cor(0) != c.grafico()->cor(2));
        QVERIFY(c.grafico()->cor(2) != c.grafico()->cor(4));
        QVERIFY(c.grafico()->cor(0) != c.grafico()->cor(4));
        // Again: off the chart.
        escolhe(2);
        escolhe(0);
        QCOMPARE(c.pagina()->clubesEscolhidos(), QVector<int>{quinto});
        QCOMPARE(c.grafico()->escolhidos(), QVector<int>{4});
        if (teclado) {
            c.teclaReal(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.grafico()));
        }
    }

    // The hint of a point under the pointer: the round, the value and the club's match that round.
    void dicaDoPonto_data()
    {
        QTest::addColumn<int>("vista");
        QTest::addColumn<QString>("valor");
        QTest::newRow("posição") << int(GraficoEvolucao::VistaPosicao) << QStringLiteral("%1º lugar");
        QTest::newRow("pontos") << int(GraficoEvolucao::VistaPontos) << QStringLiteral("%2 pontos");
        QTest::newRow("chances") << int(GraficoEvolucao::VistaChances) << QStringLiteral("%3 de chance de título");
    }
    void dicaDoPonto()
    {
        QFETCH(int, vista);
        QFETCH(QString, valor);
        Cena c;
        c.abre();
        c.evolucao();
        c.pagina()->cbVista->setCurrentIndex(vista);
        const Evolucao::Serie& s = c.grafico()->serie();
        const int r = 2; // the third round
        const Evolucao::Ponto& p = s.pontos[r][0];
        QVERIFY(!p.jogo.isEmpty());
        const QPointF pt = c.grafico()->posicao(r, 0);
        c.passaSobre(c.grafico(), pt.toPoint() + QPoint(2, -1));
        QTRY_VERIFY(QToolTip::isVisible());
        const QString esperado = QStringLiteral("3ª rodada\n%1: %2\n%3")
                                     .arg(s.clubes[0].time,
                                          valor.contains(QLatin1String("%1")) ? valor.arg(p.posicao)
                                          : valor.contains(QLatin1String("%2")) ? QStringLiteral("%1 pontos").arg(p.pontos)
                                                                                : QStringLiteral("%1 de chance de título").arg(Chances::texto(p.titulo)),
                                          p.jogo);
        QCOMPARE(dicaVisivel(), esperado);
        // Away from every point: no hint.
        c.passaSobre(c.grafico(), QPoint(3, 3));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The arrows move a mark over the points of the chart; its hint and the
    // chart's description for a screen reader follow it.
    void setasNoGrafico()
    {
        Cena c;
        c.abre();
        c.evolucao();
        c.pagina()->cbVista->setCurrentIndex(GraficoEvolucao::VistaPosicao);
        c.grafico()->setFocus();
        QTRY_VERIFY(c.grafico()->hasFocus());
        c.teclaReal(Qt::Key_Home);
        const Evolucao::Serie& s = c.grafico()->serie();
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(dicaVisivel().startsWith(QStringLiteral("1ª rodada\n%1: %2º lugar").arg(s.clubes[0].time).arg(s.pontos[0][0].posicao)));
        c.teclaReal(Qt::Key_Right);
        QTRY_VERIFY(dicaVisivel().startsWith(QStringLiteral("2ª rodada")));
        QVERIFY(c.grafico()->accessibleDescription().contains(QStringLiteral("2ª rodada")));
    }

    // Every control of the page shows a focus frame of at least 3:1 on the page while it has the keyboard focus.
    void marcaDeFoco_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::newRow("gráfico escolhido") << QStringLiteral("cbVistaEvolucao");
        QTest::newRow("chance escolhida") << QStringLiteral("cbChanceEvolucao");
        QTest::newRow("lista de times") << QStringLiteral("lsClubesEvolucao");
        QTest::newRow("gráfico") << QStringLiteral("grEvolucao");
    }
    void marcaDeFoco()
    {
        QFETCH(QString, controle);
        Cena c;
        c.abre();
        c.evolucao();
        auto* w = c.pagina()->findChild<QWidget*>(controle);
        QVERIFY(w);
        QVERIFY(w->focusPolicy() & Qt::TabFocus);
        QVERIFY(!w->accessibleName().isEmpty());
        // The frame's left side, half way down: around the control, or inside the chart's edge.
        const bool grafico = w == c.grafico();
        const QPoint ponto = grafico ? QPoint(1, w->height() / 2) : QPoint(w->geometry().left() - 2, w->geometry().center().y());
        auto cor = [&] { return grafico ? w->grab().toImage().pixelColor(ponto) : c.pagina()->grab().toImage().pixelColor(ponto); };
        c.pagina()->btSalvaCsv->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!w->hasFocus());
        const QColor marca = MarcaFoco::corSobre(Estilo::pagina);
        QVERIFY(cor() != marca);
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
        QCOMPARE(cor(), marca);
        QVERIFY(teclado::contraste(marca, Estilo::pagina) >= 3.0);
    }

    // What a screen reader finds on the page: every control the keyboard reaches has a name.
    void nomesParaLeitorDeTela()
    {
        Cena c;
        c.abre();
        c.evolucao();
        int controles = 0;
        for (QWidget* w : c.pagina()->findChildren<QWidget*>()) {
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            ++controles;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(controles, 5); // two choosers, the CSV button, the list, the chart
        QVERIFY(!QAccessible::queryAccessibleInterface(c.pagina()->barra)->text(QAccessible::Name).isEmpty());
    }

    void csvGravadoELido_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("clique") << false;
        QTest::newRow("Enter") << true;
    }
    void csvGravadoELido()
    {
        QFETCH(bool, teclado);
        Cena c;
        c.abre();
        c.evolucao();
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("evolucao"));
        c.pagina()->escolheArquivoCsv = [&](const QString& sugestao) {
            [&] { QVERIFY(sugestao.endsWith(QStringLiteral("Evolução.csv"))); }();
            return base;
        };
        if (teclado) {
            c.pagina()->btSalvaCsv->setFocus(Qt::TabFocusReason);
            c.teclaReal(Qt::Key_Return);
        } else {
            QTest::mouseClick(c.pagina()->btSalvaCsv, Qt::LeftButton);
        }
        QFile f(base + QStringLiteral(".csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray lido = f.readAll();
        QCOMPARE(lido, Evolucao::csv(Cena::esperada()));
        const QList<QByteArray> linhas = lido.trimmed().split('\n');
        QCOMPARE(linhas.size(), 1 + kRodadas * 28);
        QVERIFY(linhas.first().startsWith("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento"));
        QVERIFY(c.erros.lista.isEmpty());
    }

    // A destination that cannot be written: a message naming it, nothing lost.
    void csvDestinoRuim_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("uma pasta") << QStringLiteral("pasta.csv") << QStringLiteral("Já existe uma pasta com esse nome.");
        QTest::newRow("pasta que não existe") << QStringLiteral("nada/evolucao.csv") << QStringLiteral("A pasta não existe.");
    }
    void csvDestinoRuim()
    {
        QFETCH(QString, nome);
        QFETCH(QString, motivo);
        Cena c;
        c.abre();
        c.evolucao();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta.csv")));
        const QString arquivo = dir.filePath(nome);
        c.pagina()->escolheArquivoCsv = [&](const QString&) { return arquivo; };
        QTest::mouseClick(c.pagina()->btSalvaCsv, Qt::LeftButton);
        QCOMPARE(c.erros.lista.size(), 1);
        QVERIFY(c.erros.lista.first().startsWith(QStringLiteral("Não foi possível gravar o arquivo CSV")));
        QVERIFY(c.erros.lista.first().contains(motivo));
        QVERIFY(!QFileInfo(arquivo).isFile());
    }

    void relatorioDeUmaPagina()
    {
        Cena c;
        c.abre();
        c.evolucao();
        c.pagina()->cbVista->setCurrentIndex(GraficoEvolucao::VistaPosicao);
        const QString lider = c.grafico()->serie().clubes.first().time;
        QTest::mouseClick(c.tela->btRelatorio, Qt::LeftButton);
        TfPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfPreview*>(w); p && p->isVisible())
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->totalPaginas(), 1);
        QCOMPARE(preview->paginas().titulo, QStringLiteral("Evolução"));
        const QStringList textos = preview->paginas().textos(0);
        for (const QString& t : {QStringLiteral("EVOLUÇÃO"), QStringLiteral("Posição por rodada"), lider})
            QVERIFY2(textos.contains(t), qPrintable(t));
        // Its data for the preview's CSV: the chosen clubs' rows, round by round.
        const DadosCsv& dados = preview->paginas().dados;
        QCOMPARE(dados.size(), 1);
        QCOMPARE(dados[0].cabecalho.first(), QStringLiteral("Rodada"));
        QCOMPARE(dados[0].linhas.size(), kRodadas);
        const Evolucao::Ponto& ultimo = c.grafico()->serie().pontos[kRodadas - 1][0];
        QCOMPARE(dados[0].linhas.last(), (QVariantList{kRodadas, lider, ultimo.posicao, ultimo.pontos,
                                                        Chances::numero(ultimo.titulo, 2, 100.0, QLatin1Char(',')),
                                                        Chances::numero(ultimo.semifinal, 2, 100.0, QLatin1Char(',')),
                                                        Chances::numero(ultimo.rebaixamento, 2, 100.0, QLatin1Char(','))}));
        // The chart's picture, sharper than the screen.
        bool figura = false;
        for (const OperacaoRelatorio& op : preview->paginas().paginas[0])
            if (op.nome == QLatin1String("QRImageGrafico"))
                figura = !op.imagem.isNull() && op.imagem.width() >= 2 * op.area.width();
        QVERIFY(figura);
        // As a file: one page.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("evolucao.pdf"));
        QVERIFY(preview->paginas().salvaPdf(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        QVERIFY(c.erros.lista.isEmpty());
    }

    void fecharDuranteOCalculo()
    {
        Cena c;
        c.abre();
        PaginaEvolucao::simulacoes = 5000000;
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QVERIFY(c.pagina()->calculando());
        // The page is usable meanwhile: positions at once, clubs chosen.
        c.pagina()->cbVista->setCurrentIndex(GraficoEvolucao::VistaPosicao);
        QVERIFY(c.grafico()->valor(0, 0));
        QTest::mouseClick(c.tela->btProjecao, Qt::LeftButton);
        QCOMPARE(c.tela->nbClassificacao->currentIndex(), 1);
        QElapsedTimer relogio;
        relogio.start();
        c.tela->close();
        delete c.tela;
        c.tela = nullptr;
        QVERIFY2(relogio.elapsed() < 5000, "closing waited for the whole computation");
        QVERIFY(c.erros.lista.isEmpty());
    }

    // The chances' lines grow as the rounds come, earliest first, while the progress bar goes on.
    void linhasCrescem()
    {
        Cena c;
        c.abre();
        PaginaEvolucao::simulacoes = 100000;
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QVERIFY(c.pagina()->calculando());
        QVERIFY(!c.grafico()->valor(0, 0)); // nothing drawn before the first round is in
        QTRY_VERIFY_WITH_TIMEOUT(c.grafico()->valor(0, 0).has_value(), 60000);
        if (c.pagina()->calculando()) {
            QVERIFY(!c.grafico()->valor(kRodadas - 1, 0));
            QVERIFY(c.pagina()->barra->isVisible());
            QVERIFY(c.pagina()->barra->value() >= 1);
            QVERIFY(c.pagina()->nota->text().contains(QStringLiteral("Calculando as chances")));
        }
        delete c.tela;
        c.tela = nullptr;
        QVERIFY(c.erros.lista.isEmpty());
    }

    // Opened again with nothing changed: the whole series at once. A typed match changes it.
    void reabreNaHora()
    {
        Cena c;
        c.abre();
        c.evolucao();
        const Evolucao::Serie antes = c.grafico()->serie();
        delete c.tela;
        c.tela = nullptr;
        c.abre();
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QVERIFY(!c.pagina()->calculando());
        QVERIFY(!c.pagina()->barra->isVisible());
        QVERIFY(c.grafico()->serie().completa());
        QCOMPARE(c.grafico()->valor(3, 0), std::optional<double>(antes.pontos[3][0].titulo.valor));
        // Round 5 typed in full: a round more, computed again.
        c.exec(QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = 0, Gols_Time2 = 2 WHERE Apostador = 'W' "
                              "AND Rodada = %1 AND Situacao <> 'C'")
                   .arg(kRodadas + 1));
        QTest::mouseClick(c.tela->btClassificacao, Qt::LeftButton);
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QVERIFY(c.pagina()->calculando());
        QCOMPARE(c.grafico()->serie().rodadas.size(), kRodadas + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!c.pagina()->calculando(), 60000);
        QVERIFY(c.grafico()->serie().completa());
    }

    // Before any round is concluded: an empty chart that says so, nothing computed, a CSV of the header alone.
    void semRodadaConcluida()
    {
        Cena c(false);
        c.abre();
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!c.pagina()->calculando(), 60000);
        QVERIFY(c.grafico()->serie().rodadas.isEmpty());
        QCOMPARE(c.pagina()->lsClubes->count(), 28);
        for (int vista = 0; vista < 3; ++vista) {
            c.pagina()->cbVista->setCurrentIndex(vista);
            c.grafico()->repaint();
        }
        c.passaSobre(c.grafico());
        QVERIFY(!QToolTip::isVisible());
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("vazio.csv"));
        c.pagina()->escolheArquivoCsv = [&](const QString&) { return arquivo; };
        QTest::mouseClick(c.pagina()->btSalvaCsv, Qt::LeftButton);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento"));
        QVERIFY(c.erros.lista.isEmpty());
    }

    // The club on the team screen, when it is open, is the one chosen first.
    void clubeDaTelaDeTimes()
    {
        Cena c;
        auto* times = new TfTimes;
        fTimes = times;
        const int codigo = times->codTime();
        c.abre();
        QTest::mouseClick(c.tela->btEvolucao, Qt::LeftButton);
        QVERIFY(c.grafico()->serie().clubes.first().codigo != codigo); // not the leader
        QCOMPARE(c.pagina()->clubesEscolhidos(), QVector<int>{codigo});
        delete c.tela;
        c.tela = nullptr;
        delete times;
        fTimes = nullptr;
    }
};

QTEST_MAIN(TstEvolucao)
#include "tst_evolucao.moc"
