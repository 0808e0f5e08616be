/*
 * Builds the standings screen: five pages in one stack, chosen by five buttons, with a side column
 * holding the legend and the season's rules. Pages 0 to 2 are table views over three queries
 * (standings, projection and aproveitamento), each shown through a ModeloDataset. Pages 3 and 4
 * are the chances and evolution pages, which read their own data. mostra is the single switch
 * between pages: it opens the query of the page shown, closes the other two, shows the matching
 * legend, marks the button and asks the chances or evolution page to refresh. ativacao rereads the
 * page on show, and the report button prints whichever page is current.
 */
#include "ui/screens/pClassificacao.h"
#include "ui/Telas.h"
#include "ui/shell/Estilo.h"

#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "core/data/Ordens.h"
#include "ui/shell/Grades.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Menu.h"
#include "ui/screens/PaginaChances.h"
#include "ui/screens/PaginaEvolucao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The destructor resets this only when it still points to that instance.
TfClassificacao* fClassificacao = nullptr;

// The three SQL texts are the ones Ordens defines, made available as class constants.
const char* const TfClassificacao::kSqlClassificacao = Ordens::kClassificacao;
const char* const TfClassificacao::kSqlProjecao = Ordens::kProjecao;
const char* const TfClassificacao::kSqlAproveitamento = Ordens::kAproveitamento;

namespace {

// The page colour, used as the background of the rules text so that the box blends into the page.
const QColor kFundo = Estilo::pagina;

QFont fonte(int px, bool negrito)
{
    return Estilo::arial(px, negrito);
}

} // namespace

TfClassificacao::TfClassificacao(QWidget* parent)
    : TfmPadrao(parent)
{
    setObjectName(QStringLiteral("fClassificacao"));
    setCaption(QStringLiteral(" CLASSIFICAÇÃO"));

    // The second argument is true only for the projection query.
    auto consulta = [this](const char* sql, bool projecao) { return Ordens::consultaComPosicao(this, sql, projecao); };
    Query1 = consulta(kSqlClassificacao, false);
    Query2 = consulta(kSqlProjecao, true);
    Query3 = consulta(kSqlAproveitamento, false);

    using C = QPair<QString, QString>;
    // Each pair is a column title and the field it shows, in display order. criaGrade turns the
    // pairs into model columns.
    wwDBGrid1 = criaGrade(Query1,
                          {C("#", "Colocacao"), C(" ", "Cod_Time"), C("Time", "Time"), C("P", "Pontos"), C("J", "Jogos"),
                           C("V", "Vitorias"), C("E", "Empates"), C("D", "Derrotas"), C("GP", "GolsPro"),
                           C("GC", "GolsContra"), C("SG", "SaldoGols"), C("AP", "Aproveitamento")},
                          QStringLiteral("wwDBGrid1"));
    // gruposProjecao relies on this column order: columns 3 to 7 are the projected figures, and
    // columns 8 to 11 are the actual ones.
    wwDBGrid2 = criaGrade(Query2,
                          {C("#", "Colocacao"), C(" ", "Cod_Time"), C("Time", "Time"), C("P", "Projecao"), C("J", "Proj_J"),
                           C("V", "Proj_V"), C("E", "Proj_E"), C("D", "Proj_D"), C("AP", "Aproveitamento"),
                           C("P", "Pontos"), C("J", "Jogos"), C("V", "Vitorias")},
                          QStringLiteral("wwDBGrid2"));
    wwDBGrid3 = criaGrade(Query3,
                          {C("#", "Colocacao"), C(" ", "Cod_Time"), C("Time", "Time"), C("AP", "Aproveitamento"),
                           C("P", "Pontos"), C("J", "Jogos"), C("V", "Vitorias"), C("E", "Empates"), C("D", "Derrotas"),
                           C("GP", "GolsPro"), C("GC", "GolsContra"), C("SG", "SaldoGols")},
                          QStringLiteral("wwDBGrid3"));

    nbClassificacao = new QStackedWidget;
    nbClassificacao->setObjectName(QStringLiteral("nbClassificacao"));
    // The stack indices matter to mostra: 0 to 2 are the grids, in the same order as its consultas
    // and botoes arrays, then 3 is chances and 4 is evolution.
    const char* const paginas[3] = {"Classificacao", "Projecao", "Aproveitamento"};
    QTableView* grades[3] = {wwDBGrid1, wwDBGrid2, wwDBGrid3};
    for (int i = 0; i < 3; ++i) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QLatin1String(paginas[i]));
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        // Only the projection page gets the band of group titles. Its grid already exists at this
        // point, so the band can read the grid's header positions.
        if (grades[i] == wwDBGrid2)
            l->addWidget(gruposProjecao());
        l->addWidget(grades[i]);
        nbClassificacao->addWidget(pagina);
    }
    pgChances = new PaginaChances;
    nbClassificacao->addWidget(pgChances);
    pgEvolucao = new PaginaEvolucao;
    nbClassificacao->addWidget(pgEvolucao);

    // Each button runs the given member function on click, and all the buttons share one size.
    auto botao = [this](const QString& texto, const char* nome, void (TfClassificacao::*acao)()) {
        auto* b = new BotaoAzul(texto);
        b->setObjectName(QLatin1String(nome));
        b->setFixedSize(120, 24);
        connect(b, &QPushButton::clicked, this, acao);
        return b;
    };
    btClassificacao = botao(QStringLiteral("Classificação"), "btClassificacao", &TfClassificacao::btClassificacaoClick);
    btProjecao = botao(QStringLiteral("Projeção"), "btProjecao", &TfClassificacao::btProjecaoClick);
    btAproveitamento = botao(QStringLiteral("Aproveitamento"), "btAproveitamento", &TfClassificacao::btAproveitamentoClick);
    btChances = botao(QStringLiteral("Chances"), "btChances", &TfClassificacao::btChancesClick);
    btEvolucao = botao(QStringLiteral("Evolução"), "btEvolucao", &TfClassificacao::btEvolucaoClick);

    // Legend and the season's format beside the grids.
    auto* lado = new QWidget;
    lado->setFixedWidth(180);
    auto* colunaLado = new QVBoxLayout(lado);
    colunaLado->setContentsMargins(0, 0, 0, 0);
    auto titulo = [](const QString& texto) {
        auto* l = new QLabel(texto);
        l->setFont(fonte(13, true));
        return l;
    };
    colunaLado->addWidget(titulo(QStringLiteral("LEGENDA")));
    // Each page's legend explains its own columns: the standings' figures, or the chances'.
    auto legenda = [](const QList<QPair<QString, QString>>& pares, const char* nome) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        auto* g = new QGridLayout(w);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(1);
        for (int i = 0; i < pares.size(); ++i) {
            auto* sigla = new QLabel(pares[i].first);
            sigla->setFont(fonte(11, true));
            auto* palavra = new QLabel(pares[i].second);
            palavra->setFont(fonte(11, false));
            palavra->setWordWrap(true);
            g->addWidget(sigla, i, 0, Qt::AlignLeft | Qt::AlignTop);
            g->addWidget(palavra, i, 1);
        }
        g->setColumnStretch(1, 1);
        return w;
    };
    QList<QPair<QString, QString>> figuras;
    const char* const pares[9][2] = {{"P", "- Pontos"},   {"J", "- Jogos"},    {"V", "- Vitórias"},
                                     {"E", "- Empates"},  {"D", "- Derrotas"}, {"GP", "- Gols Pró"},
                                     {"GC", "- Gols Contra"}, {"SG", "- Saldo de Gols"}, {"AP", "- Aproveitamento"}};
    for (const auto& p : pares)
        figuras << qMakePair(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
    QList<QPair<QString, QString>> chances;
    for (const PaginaChances::Coluna& c : PaginaChances::legenda())
        chances << qMakePair(c.titulo, c.significado);
    lgFiguras = legenda(figuras, "lgFiguras");
    lgChances = legenda(chances, "lgChances");
    // At start, only the standings legend is shown; mostra switches the legends by page.
    lgChances->hide();
    QList<QPair<QString, QString>> evolucao;
    for (const PaginaEvolucao::Item& i : PaginaEvolucao::legenda())
        evolucao << qMakePair(i.sigla, i.significado);
    lgEvolucao = legenda(evolucao, "lgEvolucao");
    lgEvolucao->hide();
    colunaLado->addWidget(lgFiguras);
    colunaLado->addWidget(lgChances);
    colunaLado->addWidget(lgEvolucao);
    colunaLado->addSpacing(14);
    colunaLado->addWidget(titulo(QStringLiteral("REGULAMENTO")));
    meRegulamento = new QTextEdit;
    meRegulamento->setObjectName(QStringLiteral("meRegulamento"));
    meRegulamento->setAccessibleName(QStringLiteral("Regulamento"));
    meRegulamento->setReadOnly(true);
    meRegulamento->setFont(fonte(11, false));
    meRegulamento->setPlainText(QStringLiteral(
        "Participam do Campeonato Golazzo de 2001 vinte e oito clubes.\n\n"
        "Na primeira fase, todos os clubes jogam entre si uma vez, em turno único.\n\n"
        "Os quatro primeiros colocados classificam-se para as semifinais e os quatro últimos "
        "são rebaixados para a segunda divisão.\n\n"
        "As semifinais são disputadas em sistema eliminatório, em dois jogos, de ida e volta.\n\n"
        "Os vencedores das semifinais disputam a final, também em duas partidas."));
    QPalette pr = meRegulamento->palette();
    pr.setColor(QPalette::Base, kFundo);
    meRegulamento->setPalette(pr);
    meRegulamento->setFrameShape(QFrame::NoFrame);
    colunaLado->addWidget(meRegulamento, 1);

    auto* pagina = new QVBoxLayout(centro());
    pagina->setContentsMargins(8, 6, 8, 6);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(4);
    botoes->addWidget(btClassificacao);
    botoes->addWidget(btProjecao);
    botoes->addWidget(btAproveitamento);
    botoes->addWidget(btChances);
    botoes->addWidget(btEvolucao);
    botoes->addStretch(1);
    pagina->addLayout(botoes);
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(10);
    corpo->addWidget(nbClassificacao, 1);
    corpo->addWidget(lado);
    pagina->addLayout(corpo, 1);

    btRelatorio = adicionaBotaoCaption(Telas::iconeRelatorio(), QStringLiteral("Relatório"));
    btRelatorio->setObjectName(QStringLiteral("btRelatorio"));
    connect(btRelatorio, &QToolButton::clicked, this, &TfClassificacao::btRelatorioClick);

    // The three queries open when the screen is built. If they fail, Erros::protege handles the
    // failure and the screen is still built.
    Erros::protege([this] {
        Query1->open();
        Query2->open();
        Query3->open();
    });
}

void TfClassificacao::btRelatorioClick()
{
    // The report follows the page on show.
    if (nbClassificacao->currentWidget() == pgChances) {
        // The chances' report, once the computation under way has ended.
        if (const auto r = pgChances->resultadoCompleto())
            Telas::relatorioChances(this, *r);
        return;
    }
    if (nbClassificacao->currentWidget() == pgEvolucao) {
        pgEvolucao->relatorio(); // the chart as shown
        return;
    }
    // The report prints the standings selection; it is run again when another page closed it.
    if (!Query1->isOpen() && !Erros::protege([this] { Query1->open(); }))
        return;
    Telas::relatorioClassificacao(this, *Query1);
}

TfClassificacao::~TfClassificacao()
{
    if (fClassificacao == this)
        fClassificacao = nullptr;
}

QTableView* TfClassificacao::criaGrade(Dataset* consulta, const QList<QPair<QString, QString>>& colunas,
                                       const QString& nome)
{
    auto* grade = new QTableView;
    grade->setObjectName(nome);
    // The spoken name is chosen from the object name. Any name other than the first two gets
    // "Aproveitamento".
    grade->setAccessibleName(nome == QLatin1String("wwDBGrid1")   ? QStringLiteral("Classificação")
                             : nome == QLatin1String("wwDBGrid2") ? QStringLiteral("Projeção")
                                                                  : QStringLiteral("Aproveitamento"));
    // estilizaGrade returns the row height, which limits the badge size below.
    const int altura = estilizaGrade(grade);
    auto* modelo = new ModeloDataset(consulta, grade);
    for (const auto& [titulo, campo] : colunas) {
        ModeloDataset::Coluna c;
        c.campo = campo;
        c.titulo = titulo;
        c.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
        // By default a column is centred and 28 wide. The cases below change the width, the
        // alignment or the accessible text.
        c.largura = 28;
        if (campo == QLatin1String("Time")) {
            c.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
            c.largura = 112;
        } else if (campo == QLatin1String("Aproveitamento")) {
            c.largura = 34;
        } else if (campo == QLatin1String("Colocacao")) {
            c.tituloAcessivel = QStringLiteral("Posição");
        } else if (campo == QLatin1String("Cod_Time")) {
            c.largura = 22;
            // The badge column shows only a picture. For accessibility it is read as the Time
            // field, under the title Escudo.
            c.soDecoracao = true;
            c.campoAcessivel = QStringLiteral("Time");
            c.tituloAcessivel = QStringLiteral("Escudo");
            // The club's icon from the menu's list, shrunk to fit the row once, not on every repaint.
            const int lado = std::min(15, altura - 1);
            // The hash is captured by value in a mutable lambda, so it lives with the column and
            // fills up as codes are first seen.
            c.decoracao = [lado, icones = QHash<int, QPixmap>()](const QVariant& codigo) mutable -> QVariant {
                // With no menu or a null code, the column shows no picture. Nothing is cached
                // then, so a later call can still find the icon.
                if (!fmMenu || codigo.isNull())
                    return QVariant();
                const int cod = codigo.toInt();
                auto it = icones.constFind(cod);
                if (it == icones.constEnd()) {
                    const QImage im = fmMenu->imTime(cod);
                    // A missing image is cached as a null pixmap, so that code is not looked up
                    // again and keeps returning an empty value.
                    it = icones.insert(cod, im.isNull() ? QPixmap()
                                                        : QPixmap::fromImage(im.scaled(lado, lado, Qt::KeepAspectRatio,
                                                                                       Qt::SmoothTransformation)));
                }
                return it->isNull() ? QVariant() : QVariant(*it);
            };
        }
        modelo->adicionaColuna(c);
    }
    grade->setModel(modelo);
    // The widths are applied after the model has all its columns.
    aplicaLarguras(*modelo, grade);
    modelo->acompanha(grade->selectionModel());
    return grade;
}

void TfClassificacao::ativacao()
{
    // The page on show stays (the one the user chose, also back from the
    // report preview), read again from the current figures.
    const int pagina = nbClassificacao->currentIndex();
    Dataset* consultas[3] = {Query1, Query2, Query3};
    // Only a grid page's query is closed here, so that mostra reads it again. Pages 3 and 4
    // refresh through their own atualiza.
    if (pagina < 3 && consultas[pagina]->isOpen())
        consultas[pagina]->close();
    mostra(pagina);
}

QWidget* TfClassificacao::gruposProjecao()
{
    // Over the projected standings' titles: which "P J V" count the picks and
    // which only the results, aligned on the grid's columns.
    auto* faixa = new QWidget;
    faixa->setObjectName(QStringLiteral("gruposProjecao"));
    faixa->setFixedHeight(16);
    const QHeaderView* h = wwDBGrid2->horizontalHeader();
    // Section positions are measured inside the frame, so the frame width is added to place the
    // labels.
    const int x0 = wwDBGrid2->frameWidth();
    auto grupo = [&](const QString& texto, const char* nome, int de, int ate) {
        auto* l = new QLabel(texto, faixa);
        l->setObjectName(QLatin1String(nome));
        l->setFont(fonte(11, true));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Estilo::botao);
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        const int x = x0 + h->sectionPosition(de);
        // The width runs from the start of section de to the end of section ate, less one pixel
        // for a gap: sections starting at 162 and ending at 302 give a label 139 wide. Positions
        // are read only once, so later changes to the column widths do not move the labels.
        l->setGeometry(x, 0, x0 + h->sectionPosition(ate) + h->sectionSize(ate) - x - 1, 16);
    };
    grupo(QStringLiteral("Projeção"), "lbGrupoProjecao", 3, 7);
    grupo(QStringLiteral("Classificação"), "lbGrupoClassificacao", 8, 11);
    return faixa;
}

void TfClassificacao::mostra(int pagina)
{
    // Pages 3 and 4 (chances, evolution) read the matches themselves: the three selections close.
    Dataset* consultas[3] = {Query1, Query2, Query3};
    BotaoAzul* botoes[5] = {btClassificacao, btProjecao, btAproveitamento, btChances, btEvolucao};
    // The page's query opens before the stack switches, so its grid has rows when it appears. A
    // failure is handled by Erros::protege.
    if (pagina < 3)
        Erros::protege([&] { consultas[pagina]->open(); });
    nbClassificacao->setCurrentIndex(pagina);
    lgFiguras->setVisible(pagina < 3);
    lgChances->setVisible(pagina == 3);
    lgEvolucao->setVisible(pagina == 4);
    // Only the button of the page shown is marked.
    for (int i = 0; i < 5; ++i)
        botoes[i]->setSelecionado(i == pagina);
    // The other grids' queries close; for pages 3 and 4, all three close.
    for (int i = 0; i < 3; ++i)
        if (i != pagina)
            consultas[i]->close();
    // Pages 3 and 4 refresh after the switch, each time they are shown.
    if (pagina == 3)
        pgChances->atualiza();
    if (pagina == 4)
        pgEvolucao->atualiza();
}

void TfClassificacao::btClassificacaoClick() { mostra(0); }
void TfClassificacao::btProjecaoClick() { mostra(1); }
void TfClassificacao::btAproveitamentoClick() { mostra(2); }
void TfClassificacao::btChancesClick() { mostra(3); }
void TfClassificacao::btEvolucaoClick() { mostra(4); }
