/*
 * Builds the clubs screen, a frameless window whose design area holds a left frame column, a page
 * panel and a right column. The constructor calls the builders in a fixed order: montaMoldura
 * creates pnPagina, which every later part is parented to, and ligaEsconderijo and guardaLugares
 * run only after every widget they list or measure exists. Three lists are filled along the way
 * and shared. m_esconde is the hiding set, m_figuras holds the named figures that figura searches,
 * and m_lugares records design places that arrumaPagina later spreads down the page. Query1 holds
 * the club's matches for the editable list, and after each post the page refreshes through
 * atualizaAposGravar.
 */
#include "ui/screens/pTimes.h"

#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/ModeloDataset.h"
#include "core/data/Ordens.h"
#include "ui/screens/GradeJogos.h"
#include "ui/screens/SeletorTimes.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/AtivacaoMoldura.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/LinkWeb.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Moldura.h"
#include "ui/shell/PainelArredondado.h"
#include "ui/shell/RotuloSombra.h"
#include "ui/shell/Triangulo.h"
#include "ui/Telas.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

// Cleared by the destructor only while it still points at the instance being destroyed.
TfTimes* fTimes = nullptr;

namespace {

const QColor kPagina = Estilo::pagina;
// The header and pop-up panel colour; kAmareloClaro colours the history grid text and the stadium
// values, and kVerde colours positions and goals.
const QColor kPainel(24, 94, 192);
const QColor kAmareloClaro(255, 255, 160);
const QColor kVerde(0, 128, 0);

using Estilo::arial;

// Places a label at a fixed geometry, setting its text colour through the WindowText palette role.
// A null nome leaves the object name empty; the figure labels are created this way and named
// afterwards by their caller.
QLabel* rotulo(QWidget* pai, const QString& texto, const char* nome, const QRect& lugar, const QFont& fonte,
               const QColor& cor = Qt::black, Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(texto, pai);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    l->setGeometry(lugar);
    l->setFont(fonte);
    l->setAlignment(al);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

// The titles: read-only, borderless; the keyboard focus goes on to the match list.
class MemoTitulos : public QPlainTextEdit {
public:
    // Read-only and frameless, with no horizontal scroll bar; its base colour is the page colour,
    // so it blends into the page.
    explicit MemoTitulos(QWidget* pai)
        : QPlainTextEdit(pai)
    {
        setObjectName(QStringLiteral("meTitulos"));
        setAccessibleName(QStringLiteral("Títulos"));
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setFont(arial(11));
        QPalette p = palette();
        p.setColor(QPalette::Base, kPagina);
        setPalette(p);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Called just after the memo gets the focus; while it is empty, the focus stays in the memo.
    std::function<void()> passaFoco;

protected:
    // The hand-off is queued with a zero timer so the current focus change finishes first.
    // passaFoco is checked again when the timer fires, and the timer is tied to the memo, so it is
    // dropped if the memo is destroyed.
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        if (passaFoco)
            QTimer::singleShot(0, this, [this] {
                if (passaFoco)
                    passaFoco();
            });
    }
};

// The two figure lines: each title word with the field shown under it.
const char* const kTituloClassificacao = "Posição Pontos Jogos Vitórias Empates Derrotas   GP    GC    Saldo";
// linhaFiguras pairs each space-separated word with a field by index, so this line's six words
// match six projection fields and the standings line's nine words match nine fields; the wider
// gaps before GP, GC and Saldo only move those words, and the figures with them.
const char* const kTituloProjecao = "Posição Pontos Jogos Vitórias Empates Derrotas";

// The top-left corner's own artwork, behind the skin badge: the header colour
// with a ball at the right and a band of the page colour at the foot.
QPixmap arteDoCanto()
{
    // A 118 by 96 pixmap: a diagonal gradient from a lighter to a darker header colour, a 5-pixel
    // page-colour band on rows 91 to 95, and a white ball of radius 10 at (103, 78) with a black
    // centre of radius 3.5.
    QPixmap px(118, 96);
    QPainter p(&px);
    QLinearGradient g(0, 0, 118, 96);
    g.setColorAt(0, kPainel.lighter(130));
    g.setColorAt(1, kPainel.darker(140));
    p.fillRect(px.rect(), g);
    p.fillRect(QRect(0, 91, 118, 5), kPagina);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(103, 78), 10, 10);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(103, 78), 3.5, 3.5);
    return px;
}

} // namespace

// ---------------------------------------------------------------------------

TfTimes::TfTimes(QWidget* parent)
    : DialogoMoldura(parent)
{
    setObjectName(QStringLiteral("fTimes"));
    // A top-level window without system decorations; ColunaMoldura and the right column draw the
    // frame instead.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Golazzo 2001"));
    resize(Estilo::desenho);

    // The design stays at its size, centred over the page colour.
    QWidget* desenho = areaDoDesenho(this);
    // Must come first: it creates pnPagina, the parent of every later part, and returns the right
    // column that ligaEsconderijo searches.
    QWidget* direita = montaMoldura(desenho);
    montaCabecalho();
    montaInformacoes();
    montaFiguras();
    montaPaineis();
    // Runs after montaCabecalho, whose triangle lambdas read pnMenuTimes only when they run, by
    // which time this has set it.
    montaSeletor(desenho);
    montaVistas();
    montaListaJogos();
    // Needs widgets from every earlier builder, because it puts them into the hiding set.
    ligaEsconderijo(direita);
    ligaTeclado();
    // Records the design places before arrumaPagina moves anything; in the other order, the
    // shifted places would be recorded and then shifted a second time.
    guardaLugares();
    arrumaPagina();
    // Placed again at every activation; also here, for an activation stopped by a missing picture.
    posicionaPaineis();

    // Creation: the views open, club 1 with its picker button, the club shown.
    m_ultimoBotao = botaoTime(1);
    // Club 1 is the starting club, matching m_ultimoBotao above.
    m_codTime = 1;
    // Opening the two club views runs inside Erros::protege; m_versaoTabelas keeps the main
    // database's version as read at that moment.
    Erros::protege([this] {
        Table2->open();
        Table3->open();
        m_versaoTabelas = Banco::versao(Banco::principal());
    });
    // Shows club 1 once its views are open.
    SelecionaTime();
}

TfTimes::~TfTimes()
{
    // Unsaved typing goes with the screen; the datasets must not save while being freed.
    if (Query1 && Query1->editing())
        Query1->cancel();
    // m_ativacao is created with new in montaMoldura and deleted only here.
    delete m_ativacao;
    // Another instance may have replaced the global pointer; it is only cleared when it still
    // points here.
    if (fTimes == this)
        fTimes = nullptr;
}

// ---------------------------------------------------------------------------
// The page's parts, built in this order.

QWidget* TfTimes::montaMoldura(QWidget* desenho)
{
    // Three columns with no margins or spacing: the frame column, the page, and the right column.
    auto* raiz = new QHBoxLayout(desenho);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Left column: the frame's, with this screen's own artwork at the top.
    coluna = new ColunaMoldura(this);
    coluna->setCaption(QStringLiteral(" TIMES "));
    coluna->bordaSuperior()->setPixmap(arteDoCanto());
    // Both caption buttons sit on the frame column and call this screen's click handlers.
    btRelatorio = coluna->adicionaBotaoCaption(Telas::iconeRelatorio(), QStringLiteral("Relatório"));
    btRelatorio->setObjectName(QStringLiteral("btRelatorio"));
    connect(btRelatorio, &QToolButton::clicked, this, &TfTimes::btRelatorioClick);
    btClassificacao = coluna->adicionaBotaoCaption(iconeClassificacao(), QStringLiteral("Classificação"));
    btClassificacao->setObjectName(QStringLiteral("btClassificacao"));
    connect(btClassificacao, &QToolButton::clicked, this, &TfTimes::btClassificacaoClick);
    // Escape acts through the frame column's close button.
    Acessibilidade::escFecha(this, coluna->botaoFechar());
    raiz->addWidget(coluna);
    m_ativacao = new AtivacaoMoldura(coluna, false);

    // Mouse tracking lets the page's event filter see moves without a pressed button.
    pnPagina = painelMoldura(this, "Panel2", kPagina);
    pnPagina->setMouseTracking(true);
    // Stretch factor 1 gives the page all spare width; arrumaPagina then lays its children out for
    // that size.
    raiz->addWidget(pnPagina, 1);
    QWidget* direita = colunaDireitaMoldura(this);
    raiz->addWidget(direita);
    return direita;
}

// Banner, its continuation, caption, the picker's triangle and the strips under the header.
void TfTimes::montaCabecalho()
{
    pnCabecalho = painelMoldura(pnPagina, "pnCabecalho", kPainel);
    Image16 = new QLabel(pnCabecalho);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The banner keeps a fixed 335 by 89 place at the left; Image14 stretches from x 335 to the
    // right edge in arrumaPagina.
    Image16->setGeometry(0, 0, 335, 89);
    Image14 = new QLabel(pnCabecalho);
    Image14->setObjectName(QStringLiteral("Image14"));
    Image14->setScaledContents(true);
    lbCaption = new RotuloSombra(QStringLiteral(" TIMES "), pnCabecalho, 20);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    lbCaption->setAlignment(Qt::AlignCenter);
    auto* triangulo = new Triangulo(pnCabecalho);
    triangulo->setObjectName(QStringLiteral("btMenuTimes"));
    triangulo->setAccessibleName(QStringLiteral("Escolher o time"));
    // Hovering over the triangle shows the picker above the other widgets.
    triangulo->entrou = [this] {
        pnMenuTimes->show();
        pnMenuTimes->raise();
    };
    // A mouse click only shows the picker; with the keyboard focus on the triangle, the picker
    // opens with its focus on m_ultimoBotao.
    connect(triangulo, &QAbstractButton::clicked, this, [this, triangulo] {
        // From the keyboard the focus goes into the picker, on the club on show.
        if (triangulo->hasFocus()) {
            // The cast relies on pnMenuTimes being the SeletorTimes that montaSeletor creates.
            static_cast<SeletorTimes*>(pnMenuTimes)->abre(triangulo, m_ultimoBotao);
            return;
        }
        pnMenuTimes->show();
        pnMenuTimes->raise();
    });
    btMenuTimes = triangulo;
    // The bottom strip of the frame.
    QLabel* Image8 = figuraMoldura(QStringLiteral(":/moldura/Image8.png"), pnPagina, "Image8");
    Q_UNUSED(Image8);
    Image13 = new QLabel(pnPagina);
    Image13->setObjectName(QStringLiteral("Image13"));
    {
        // An 8 by 5 gradient from a darker header colour to the page colour; setScaledContents
        // stretches it to the width arrumaPagina gives it, forming a shadow under the header.
        QPixmap faixa(8, 5);
        QPainter p(&faixa);
        QLinearGradient g(0, 0, 0, 5);
        g.setColorAt(0, kPainel.darker(150));
        g.setColorAt(1, kPagina);
        p.fillRect(faixa.rect(), g);
        p.end();
        Image13->setPixmap(faixa);
        Image13->setScaledContents(true);
    }
}

// A section bar, 306 by 17 at x 4, with white bold text on Estilo::botao. Its y is a design
// position that guardaLugares records, and every bar joins the hiding set.
QLabel* TfTimes::faixaSecao(const QString& texto, const char* nome, int y)
{
    QLabel* l = rotulo(pnPagina, texto, nome, QRect(4, y, 306, 17), arial(12, true), Qt::white);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Estilo::botao);
    l->setPalette(p);
    m_esconde << l;
    return l;
}

// The left half down to the sponsors: founding date, information, titles, sponsors.
void TfTimes::montaInformacoes()
{
    QWidget* pg = pnPagina;
    const QFont normal = arial(11);
    const QFont negrito = arial(11, true);
    QLabel* lbFundado = rotulo(pg, QStringLiteral("Fundado em"), "lbFundado", QRect(8, 110, 70, 16), normal);
    Q_UNUSED(lbFundado);
    // The value labels are created empty, in bold, beside their captions.
    Table2Fundacao = rotulo(pg, QString(), "Table2Fundacao", QRect(80, 110, 230, 16), negrito);
    faixaSecao(QStringLiteral(" Informações"), "lbInformacoes", 130);
    rotulo(pg, QStringLiteral("Endereço:"), "lbEndereco", QRect(8, 150, 64, 15), normal);
    Table2Endereco1 = rotulo(pg, QString(), "Table2Endereco1", QRect(74, 150, 236, 15), negrito);
    Table2Endereco2 = rotulo(pg, QString(), "Table2Endereco2", QRect(74, 165, 236, 15), negrito);
    rotulo(pg, QStringLiteral("Telefone:"), "lbTelefone", QRect(8, 182, 64, 15), normal);
    Table2Telefone = rotulo(pg, QString(), "Table2Telefone", QRect(74, 182, 236, 15), negrito);
    rotulo(pg, QStringLiteral("Internet:"), "lbInternet", QRect(8, 199, 64, 15), normal);
    // A click calls abreEndereco; the fixed accessible name is what the comment above refers to.
    auto* link = new LinkWeb(pg);
    link->setObjectName(QStringLiteral("Table2Endereco"));
    // Read as its address; a club without one has its caption read.
    link->setAccessibleName(QStringLiteral("Internet"));
    link->setGeometry(74, 199, 236, 15);
    link->clique = [this] { abreEndereco(); };
    Table2Endereco = link;
    rotulo(pg, QStringLiteral("Estádio:"), "lbEstadioInfo", QRect(8, 216, 64, 15), normal);
    Table2Estadio = rotulo(pg, QString(), "Table2Estadio", QRect(74, 216, 236, 15), negrito);
    faixaSecao(QStringLiteral(" Títulos"), "lbTitulos", 238);
    auto* memo = new MemoTitulos(pg);
    memo->setGeometry(4, 256, 306, 70);
    // When the match list is visible the focus moves on to it through voltaAoPlacar; otherwise the
    // memo keeps the focus.
    memo->passaFoco = [this] {
        if (dbJogos->isVisible())
            dbJogos->voltaAoPlacar();
    };
    meTitulos = memo;
    faixaSecao(QStringLiteral(" Patrocinadores"), "lbPatrocinadores", 330);
    // These two captions are filtered separately in ligaEsconderijo and are not in the hiding set.
    lbMatEsportivo = rotulo(pg, QStringLiteral("Material Esportivo"), "lbMatEsportivo", QRect(2, 350, 150, 15), negrito,
                            Qt::black, Qt::AlignCenter);
    lbCamisa = rotulo(pg, QStringLiteral("Camisa"), "lbCamisa", QRect(158, 350, 150, 15), negrito, Qt::black,
                      Qt::AlignCenter);
    Table2MatEsportivo = rotulo(pg, QString(), "Table2MatEsportivo", QRect(2, 366, 150, 15), normal, Qt::black,
                                Qt::AlignCenter);
    Table2Patrocinio = rotulo(pg, QString(), "Table2Patrocinio", QRect(158, 366, 150, 15), normal, Qt::black,
                              Qt::AlignCenter);
}

// The standings and projection sections, each a line of title words with the figures under them.
void TfTimes::montaFiguras()
{
    // Each figure centred under its title word.
    QWidget* pg = pnPagina;
    // Builds a title label and one 32-pixel figure label per title word. campos and destinos are
    // indexed by word, so each needs at least as many entries as the title has words.
    auto linhaFiguras = [&](const char* titulo, const char* nomeTitulo, int y, const QStringList& campos,
                            const QList<QLabel**>& destinos) {
        const QString texto = QString::fromUtf8(titulo);
        const QFont fonteLinha = arial(9, true);
        QLabel* t = rotulo(pg, texto, nomeTitulo, QRect(4, y, 306, 15), fonteLinha);
        m_esconde << t;
        const QFontMetrics fm(fonteLinha);
        int pos = 0;
        int k = 0;
        const QStringList palavras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& palavra : palavras) {
            // The search starts at pos, so a word that occurs twice is found at its next
            // occurrence rather than at its first.
            pos = static_cast<int>(texto.indexOf(palavra, pos));
            // The word's left edge is 4 plus the pixel width of the title text before it.
            const int x0 = 4 + fm.horizontalAdvance(texto.left(pos));
            const int w = fm.horizontalAdvance(palavra);
            const QString& campo = campos[k];
            const bool posicao = campo == QLatin1String("Colocacao");
            // The figure is centred under its word: a word at x0 = 4 and 40 pixels wide gives a
            // figure at 4 + 20 - 16 = 8, 32 pixels wide, 16 pixels below the title.
            QLabel* f = rotulo(pg, QString(), nullptr, QRect(x0 + w / 2 - 16, y + 16, 32, 15), arial(10, true),
                               posicao ? kVerde : QColor(Qt::black), Qt::AlignCenter);
            // A null slot leaves that figure unstored, though it is still created.
            if (destinos[k])
                *destinos[k] = f;
            // Moves the search past this word, so the next indexOf cannot match inside it.
            pos += static_cast<int>(palavra.size());
            ++k;
        }
    };
    // Nine null slots; dest holds their addresses so linhaFiguras can write each new label into
    // the array.
    QLabel* fig[9] = {};
    QList<QLabel**> dest;
    for (QLabel*& f : fig)
        dest << &f;
    faixaSecao(QStringLiteral(" Classificação"), "lbClassificacao", 386);
    const QStringList camposClas{QStringLiteral("Colocacao"), QStringLiteral("Pontos"),  QStringLiteral("Jogos"),
                                 QStringLiteral("Vitorias"),  QStringLiteral("Empates"), QStringLiteral("Derrotas"),
                                 QStringLiteral("GolsPro"),   QStringLiteral("GolsContra"), QStringLiteral("SaldoGols")};
    linhaFiguras(kTituloClassificacao, "lbTituloClassificacao", 404, camposClas, dest);
    // Index 0 is the position figure. It is named for Query5, the standings query, and stays out
    // of m_figuras.
    Query5Colocacao = fig[0];
    Query5Colocacao->setObjectName(QStringLiteral("Query5Colocacao"));
    // Indices 1 to 8 are named Table3 plus their field and listed in m_figuras, which is what
    // figura searches.
    for (int i = 1; i < 9; ++i) {
        fig[i]->setObjectName(QStringLiteral("Table3") + camposClas[i]);
        m_figuras << fig[i];
    }
    // Runs after m_figuras is filled, since figura searches it; Vitórias is the only standings
    // figure to join the hiding set.
    m_esconde << figura(QStringLiteral("Vitorias"));

    faixaSecao(QStringLiteral(" Projeção"), "lbProjecao", 442);
    QLabel* proj[6] = {};
    QList<QLabel**> destProj;
    for (QLabel*& f : proj)
        destProj << &f;
    // Index 0 is named for Query4 and index 2 is Query4Proj_J; neither goes into m_figuras, so
    // figura returns null for Proj_J.
    const QStringList camposProj{QStringLiteral("Colocacao"), QStringLiteral("Projecao"), QStringLiteral("Proj_J"),
                                 QStringLiteral("Proj_V"), QStringLiteral("Proj_E"), QStringLiteral("Proj_D")};
    linhaFiguras(kTituloProjecao, "lbTituloProjecao", 460, camposProj, destProj);
    Query4Colocacao = proj[0];
    Query4Colocacao->setObjectName(QStringLiteral("Query4Colocacao"));
    Query4Proj_J = proj[2];
    Query4Proj_J->setObjectName(QStringLiteral("Query4Proj_J"));
    for (int i : {1, 3, 4, 5}) {
        proj[i]->setObjectName(QStringLiteral("Table3") + camposProj[i]);
        m_figuras << proj[i];
    }
    // Proj_V is the only projection figure to join the hiding set.
    m_esconde << figura(QStringLiteral("Proj_V"));
}

// The pop-up labels at the foot of the left half and the pop-up panels.
void TfTimes::montaPaineis()
{
    // The three pop-up labels, each with its triangle above it.
    QWidget* pg = pnPagina;
    // painel is a pointer to the member pointer, because the panels are created further down; the
    // lambdas read it only when they run, by which time the panel exists.
    auto rotuloPainel = [&](const QString& texto, const char* nome, const char* nomeTriangulo, int x,
                            const QString& nomeAcessivel, QAbstractButton** triangulo, QWidget** painel) {
        auto* l = new RotuloSombra(texto, pg, 12);
        l->setObjectName(QLatin1String(nome));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(x, 574, 90, 18);
        auto* t = new Triangulo(pg);
        t->setObjectName(QLatin1String(nomeTriangulo));
        t->setAccessibleName(nomeAcessivel);
        // Half the label's 90-pixel width puts the triangle over the label's centre.
        t->poeEm(QPoint(x + 45 - 7, 561));
        t->entrou = [painel] {
            (*painel)->show();
            (*painel)->raise();
        };
        // From the keyboard Enter or Space open and close the panel; a click opens it.
        connect(t, &QAbstractButton::clicked, this, [this, t, painel] {
            QWidget* p = *painel;
            if (t->hasFocus() && p->isVisible()) {
                p->hide();
            } else {
                p->show();
                p->raise();
            }
            // Keeps the triangle's accessible description in step with the panel's new visibility.
            descrevePainel(t, p);
        });
        *triangulo = t;
        m_esconde << l;
        return l;
    };
    // The three labels sit 100 pixels apart at x 10, 110 and 210.
    lbHistorico = rotuloPainel(QStringLiteral("HISTÓRICO"), "lbHistorico", "btHistorico", 10,
                               QStringLiteral("Histórico"), &btHistorico, &pnHistorico);
    lbEstadio = rotuloPainel(QStringLiteral("ESTÁDIO"), "lbEstadio", "btEstadio", 110, QStringLiteral("Estádio"),
                             &btEstadio, &pnEstadios);
    lbHino = rotuloPainel(QStringLiteral("HINO"), "lbHino", "btHino", 210, QStringLiteral("Hino"), &btHino, &pnHino);


    pnHistorico = new PainelArredondado(pg, "pnHistorico", kPainel);
    pnHistorico->setAccessibleName(QStringLiteral("Histórico"));
    // One row of 30 seasons, 20 pixels each, which gives exactly the 600-pixel width set below.
    grHistorico = new QTableWidget(1, 30, pnHistorico);
    grHistorico->setObjectName(QStringLiteral("grHistorico"));
    grHistorico->setAccessibleName(QStringLiteral("Histórico por temporada"));
    grHistorico->verticalHeader()->hide();
    grHistorico->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grHistorico->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grHistorico->setSelectionMode(QAbstractItemView::NoSelection);
    grHistorico->setFocusPolicy(Qt::NoFocus);
    grHistorico->setFrameShape(QFrame::NoFrame);
    grHistorico->horizontalHeader()->setMinimumSectionSize(1);
    grHistorico->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grHistorico->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(0,128,192); color: navy; font-weight: bold;"
                       " font-family: Arial; font-size: 11px; border: 0px; border-right: 1px solid rgb(24,94,192);"
                       " padding: 0px; }"));
    {
        QPalette p = grHistorico->palette();
        p.setColor(QPalette::Base, kPainel);
        p.setColor(QPalette::Text, kAmareloClaro);
        grHistorico->setPalette(p);
    }
    grHistorico->setFont(arial(11, true));
    grHistorico->verticalHeader()->setDefaultSectionSize(18);
    QStringList titulos;
    for (int i = 0; i < 30; ++i) {
        // The header labels run from 71 to 99 and then 00: for i = 29, ano is 100, and 100 % 100
        // is 0, padded to two digits.
        const int ano = 71 + i;
        titulos << QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
        grHistorico->setColumnWidth(i, 20);
    }
    grHistorico->setHorizontalHeaderLabels(titulos);
    grHistorico->setGeometry(10, 8, 600, 40);

    pnEstadios = new PainelArredondado(pg, "pnEstadios", kPainel);
    pnEstadios->setAccessibleName(QStringLiteral("Estádio"));
    auto* estNome = rotulo(pnEstadios, QString(), "pnEstadiosEstadio", QRect(16, 8, 220, 20), arial(14, true), Qt::white);
    auto* estCap = rotulo(pnEstadios, QString(), "pnEstadiosCapacidade", QRect(236, 8, 110, 20), arial(14, true),
                          Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    Image17 = new QLabel(pnEstadios);
    Image17->setObjectName(QStringLiteral("Image17"));
    Image17->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image17->setGeometry(16, 32, 330, 200);
    // Each caption-value pair is 33 pixels below the last; i = 3 puts its caption at y 339 and its
    // value at 354.
    const char* const legendas[4] = {"Nome Oficial", "Propriedade", "Inauguração ", "Recorde de Público"};
    const char* const valores[4] = {"pnEstadiosEstadio_Oficial", "pnEstadiosPropriedade", "pnEstadiosInauguracao",
                                    "pnEstadiosRecorde"};
    for (int i = 0; i < 4; ++i) {
        rotulo(pnEstadios, QString::fromUtf8(legendas[i]), nullptr, QRect(16, 240 + 33 * i, 330, 15), arial(11), Qt::white);
        auto* v = rotulo(pnEstadios, QString(), valores[i], QRect(16, 255 + 33 * i, 330, 16), arial(11, true),
                         kAmareloClaro);
        Q_UNUSED(v);
    }
    Q_UNUSED(estNome);
    Q_UNUSED(estCap);

    pnHino = new PainelArredondado(pg, "pnHino", kPainel);
    pnHino->setAccessibleName(QStringLiteral("Hino"));
    auto* hinoNome = rotulo(pnHino, QString(), "pnHinoNomeCompleto", QRect(10, 10, 280, 40), arial(14, true), Qt::white,
                            Qt::AlignCenter);
    hinoNome->setWordWrap(true);
    auto* regua = new QFrame(pnHino);
    regua->setFrameShape(QFrame::HLine);
    regua->setStyleSheet(QStringLiteral("color: white;"));
    regua->setGeometry(20, 54, 260, 2);
    // Read-only, never takes the focus, and transparent, so the panel's rounded background shows
    // through.
    auto* hinoTexto = new QTextEdit(pnHino);
    hinoTexto->setObjectName(QStringLiteral("meHino"));
    hinoTexto->setAccessibleName(QStringLiteral("Hino"));
    hinoTexto->setReadOnly(true);
    hinoTexto->setFrameShape(QFrame::NoFrame);
    hinoTexto->setFont(arial(11));
    hinoTexto->setFocusPolicy(Qt::NoFocus);
    hinoTexto->viewport()->setAutoFillBackground(false);
    hinoTexto->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: white; }"));
    hinoTexto->setGeometry(10, 62, 280, 428);

    // Two panels of 150 by 80, each with a centred picture; posicionaPaineis places them over the
    // sponsor section.
    pnMatEsportivo = new PainelArredondado(pg, "pnMatEsportivo", kPainel);
    Image18 = new QLabel(pnMatEsportivo);
    Image18->setObjectName(QStringLiteral("Image18"));
    Image18->setAlignment(Qt::AlignCenter);
    Image18->setGeometry(10, 10, 130, 60);
    pnPatrocinio = new PainelArredondado(pg, "pnPatrocinio", kPainel);
    Image19 = new QLabel(pnPatrocinio);
    Image19->setObjectName(QStringLiteral("Image19"));
    Image19->setAlignment(Qt::AlignCenter);
    Image19->setGeometry(10, 10, 130, 60);
}

void TfTimes::montaSeletor(QWidget* desenho)
{
    // Above the page, placed relative to the design area.
    auto* seletor = new SeletorTimes(desenho, kPainel, [this](QAbstractButton* b) { lbtnAmericaClick(b); });
    pnMenuTimes = seletor;
    botoesTimes = seletor->botoes();
}

void TfTimes::montaVistas()
{
    // The club's record and statistics views, and the two standings.
    Table2 = new Dataset(this);
    Table2->setTableName(QStringLiteral("Times1.DB"));
    Table2->setIndexName(QStringLiteral("TimeIdx"));
    Table3 = new Dataset(this);
    Table3->setTableName(QStringLiteral("Times1.DB"));
    Table3->setIndexName(QStringLiteral("TimeIdx"));
    auto posicoes = [this](const char* sql, bool projecao) { return Ordens::consultaComPosicao(this, sql, projecao); };
    Query5 = posicoes(Ordens::kClassificacao, false);
    Query4 = posicoes(Ordens::kProjecao, true);

    // The club's matches, home or away, in the key order of Jogos (day, then home club).
    Query1 = new Dataset(this);
    // The :Time parameter appears twice, so a match counts whether the club plays at home or away.
    Query1->setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' and (Time1 = :Time or Time2 = :Time) "
                                  "order by Dia, Time1, Time2"));
    // X is calculated and always holds the text X, shown as the column between the two scores.
    Query1->addCalcField(QStringLiteral("X"));
    // NomeTime1 and NomeTime2 are looked up by matching Time1 or Time2 against Cod_Time in Table2
    // and taking its Time field.
    Query1->addLookupField(QStringLiteral("NomeTime1"), QStringLiteral("Time1"), Table2, QStringLiteral("Cod_Time"),
                           QStringLiteral("Time"));
    Query1->addLookupField(QStringLiteral("NomeTime2"), QStringLiteral("Time2"), Table2, QStringLiteral("Cod_Time"),
                           QStringLiteral("Time"));
    Query1->onCalcFields = [](Dataset& d) { d.setCalcValue(QStringLiteral("X"), QStringLiteral("X")); };
    // The status rule and both rebuilds, writing while the statistics view is frozen;
    // then the page shows the new figures and positions.
    Estatisticas::ligaRegras(*Query1, Table3);
    // Must come after ligaRegras, whose afterPost it wraps. atualizaAposGravar runs whether or not
    // the rebuild throws, and any exception is rethrown afterwards.
    auto recalcula = Query1->afterPost;
    Query1->afterPost = [this, recalcula](Dataset& d) {
        try {
            recalcula(d);
        } catch (...) {
            atualizaAposGravar();
            throw;
        }
        atualizaAposGravar();
    };
}

// The club's match list, its columns and its pop-up menu.
void TfTimes::montaListaJogos()
{
    modelo = new ModeloDataset(Query1, this);
    auto col = [&](const char* campo, int largura, Qt::Alignment al, bool bold) {
        ModeloDataset::Coluna c;
        c.campo = QLatin1String(campo);
        c.largura = largura;
        c.alinhamento = al | Qt::AlignVCenter;
        if (bold)
            c.fonte = arial(11, true);
        return c;
    };
    // Column order: date, projection, home club, home goals, X, away goals, away club, away
    // projection.
    modelo->adicionaColuna(col("Dia", 62, Qt::AlignLeft, false));
    modelo->adicionaColuna(col("Proj_Time1", 15, Qt::AlignHCenter, true));
    modelo->adicionaColuna(col("NomeTime1", 90, Qt::AlignLeft, false));
    // An editable integer from 0 to 99 in green on yellow; the same settings serve Gols_Time2 with
    // only the field changed.
    ModeloDataset::Coluna gols = col("Gols_Time1", 15, Qt::AlignHCenter, true);
    gols.corTexto = kVerde;
    gols.corFundo = QColor(255, 255, 150);
    gols.editavel = true;
    gols.inteiro = true;
    gols.minimo = 0;
    gols.maximo = 99;
    modelo->adicionaColuna(gols);
    modelo->adicionaColuna(col("X", 17, Qt::AlignHCenter, true));
    gols.campo = QStringLiteral("Gols_Time2");
    modelo->adicionaColuna(gols);
    modelo->adicionaColuna(col("NomeTime2", 90, Qt::AlignRight, false));
    modelo->adicionaColuna(col("Proj_Time2", 15, Qt::AlignHCenter, true));

    dbJogos = new GradeJogos(pnPagina);
    dbJogos->setObjectName(QStringLiteral("dbJogos"));
    dbJogos->setAccessibleName(QStringLiteral("Jogos do time"));
    {
        QPalette p = dbJogos->palette();
        p.setColor(QPalette::Base, kPagina);
        p.setColor(QPalette::Window, kPagina);
        dbJogos->setPalette(p);
    }
    dbJogos->setAutoFillBackground(true);
    dbJogos->setFrameShape(QFrame::NoFrame);
    dbJogos->setFont(arial(11));
    dbJogos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is covered by a strip of the page colour.
    dbJogos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list shows modelo's columns over Query1.
    dbJogos->defineModelo(modelo);
    dbJogos->viewport()->setMouseTracking(true);

    auto* menu = new MenuJogos(dbJogos, this);
    PopupMenu1 = menu->PopupMenu1;
    imConfrontos = menu->imConfrontos;
    imAlterarData = menu->imAlterarData;
    imTodosJogos = menu->adicionaItem(QStringLiteral("&Todos os Jogos"));
    imTime1 = menu->imTime1;
    imEmpate = menu->imEmpate;
    imTime2 = menu->imTime2;
    imAnula = menu->imAnula;
    connect(imConfrontos, &QAction::triggered, this, &TfTimes::imConfrontosClick);
    connect(imAlterarData, &QAction::triggered, this, &TfTimes::imAlterarDataClick);
    connect(imTodosJogos, &QAction::triggered, this, &TfTimes::imTodosJogosClick);
    // Both are always offered, whatever the row.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        imConfrontos->setEnabled(true);
        imTodosJogos->setEnabled(true);
    });
    m_menu = menu;
}

void TfTimes::ligaEsconderijo(QWidget* direita)
{
    // The hiding set: moving over any of these hides every pop-up panel.
    m_esconde << pnCabecalho << Image16 << Image14 << lbCaption << Image13 << Table2Fundacao << Table2Endereco1
              << Table2Endereco2 << Table2Telefone << Table2Estadio << Table2MatEsportivo << Table2Patrocinio
              << Table2Endereco << meTitulos << meTitulos->viewport() << dbJogos << dbJogos->viewport()
              << direita->findChild<QWidget*>(QStringLiteral("Image2"))
              << direita->findChild<QWidget*>(QStringLiteral("Image4"))
              << coluna->findChild<QWidget*>(QStringLiteral("Image10"));
    // Every widget in the hiding set reports its mouse moves to this screen's event filter.
    for (QWidget* w : std::as_const(m_esconde)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    pnPagina->installEventFilter(this);
    // Other captions and figures change nothing: their moves do not reach the page.
    for (QWidget* w : pnPagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!m_esconde.contains(w))
            w->setAttribute(Qt::WA_NoMousePropagation);
    // Moves over a hiding-set widget are handled by its own filter and are not seen a second time
    // at the page.
    for (QWidget* w : m_esconde)
        w->setAttribute(Qt::WA_NoMousePropagation);
    // Filtered like the hiding set but kept out of it.
    lbMatEsportivo->setMouseTracking(true);
    lbMatEsportivo->installEventFilter(this);
    lbCamisa->setMouseTracking(true);
    lbCamisa->installEventFilter(this);
}

void TfTimes::ligaTeclado()
{
    // The picker's triangle, the web link, the three panel triangles, then the match list.
    QWidget* ordem[] = {btMenuTimes, Table2Endereco, btHistorico, btEstadio, btHino, dbJogos};
    // Chains each pair, so Tab runs in the array's order.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i], ordem[i + 1]);
    // The titles memo hands the focus on as soon as it gets it: Tab does not stop there.
    meTitulos->setFocusPolicy(Qt::ClickFocus);
    // When the focus leaves a panel's triangle while its panel is open, the panel hides and the
    // triangle's description is cleared.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        const std::pair<QAbstractButton*, QWidget*> paineis[] = {
            {btHistorico, pnHistorico}, {btEstadio, pnEstadios}, {btHino, pnHino}};
        for (const auto& [triangulo, painel] : paineis)
            if (antes == triangulo && agora != triangulo && painel->isVisible()) {
                painel->hide();
                descrevePainel(triangulo, painel);
            }
    });
}

void TfTimes::descrevePainel(QAbstractButton* triangulo, QWidget* painel)
{
    // The cast holds for the three panels passed in, all of them PainelArredondado; a hidden panel
    // gets an empty description.
    auto* p = static_cast<PainelArredondado*>(painel);
    triangulo->setAccessibleDescription(p->isVisible() ? p->texto() : QString());
}

void TfTimes::guardaLugares()
{
    // The left half's places, by section: the club's date, information, titles,
    // sponsors, standings, projection, and the pop-up labels at the foot.
    for (QWidget* w : pnPagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Skips the header, its shadow, the match list, the bottom strip, the pop-up panels and
        // anything in the right half from x 316 on.
        if (w == pnCabecalho || w == Image13 || w == dbJogos || w->objectName() == QLatin1String("Image8")
            || dynamic_cast<PainelArredondado*>(w) || w->x() >= 316)
            continue;
        const int y = w->y();
        int secao = 0;
        // The section is the number of limits the y reaches: y 110 gives 0, y 240 gives 2, and the
        // pop-up labels at y 574 give 6.
        for (int limite : {130, 238, 330, 386, 442, 520})
            secao += y >= limite ? 1 : 0;
        m_lugares.append({w, w->geometry(), secao});
    }
}

// A linear search by object name; it returns null for any field not in m_figuras.
QLabel* TfTimes::figura(const QString& campo) const
{
    for (QLabel* l : m_figuras)
        if (l->objectName() == QStringLiteral("Table3") + campo)
            return l;
    return nullptr;
}

// Forwards to the picker, which must already exist.
QToolButton* TfTimes::botaoTime(int codigo) const
{
    return static_cast<SeletorTimes*>(pnMenuTimes)->botao(codigo);
}

int TfTimes::descida(int secao) const
{
    // The pop-up labels end at 592; below them 8 pixels above the bottom strip.
    const int sobra = std::max(0, pnPagina->height() - 23 - 600);
    // Each section moves its share of the spare height: with 100 spare pixels, section 3 moves 50
    // and section 6 moves 100.
    return sobra * secao / 6;
}

void TfTimes::arrumaPagina()
{
    const int w = pnPagina->width();
    const int h = pnPagina->height();
    pnCabecalho->setGeometry(0, 0, w, 101);
    // The banner continuation fills from the fixed banner's right edge; a page narrower than 335
    // gives it no width.
    Image14->setGeometry(335, 0, std::max(0, w - 335), 89);
    lbCaption->setGeometry(440, 8, 110, 28);
    static_cast<Triangulo*>(btMenuTimes)->poeEm(QPoint(488, 38));
    Image13->setGeometry(0, 101, w, 5);
    // The match list from under the header to the bottom strip and to the
    // page's right side; the club names take the width the design leaves.
    const int largura = std::max(335, w - 316 - 8);
    dbJogos->setGeometry(316, 108, largura, std::max(0, h - 23 - 108));
    if (modelo) {
        const int nome1 = modelo->colunaDoCampo(QStringLiteral("NomeTime1"));
        const int nome2 = modelo->colunaDoCampo(QStringLiteral("NomeTime2"));
        const int dia = modelo->colunaDoCampo(QStringLiteral("Dia"));
        // The whole date once there is room for it.
        const int larguraDia = dbJogos->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 14;
        dbJogos->setColumnWidth(dia, largura > 335 ? std::max(modelo->coluna(dia).largura, larguraDia)
                                                   : modelo->coluna(dia).largura);
        int outras = 0;
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (c != nome1 && c != nome2)
                outras += dbJogos->columnWidth(c);
        // 16 pixels at the right stay as the design's strip over the scroll bar.
        const int livre = largura - 16 - outras;
        const int minimo = modelo->coluna(nome1).largura;
        // livre is split in two, with the odd pixel going to the away club: a livre of 285 gives
        // 142 and 143. Neither name drops below its design width.
        dbJogos->setColumnWidth(nome1, std::max(minimo, livre / 2));
        dbJogos->setColumnWidth(nome2, std::max(minimo, livre - livre / 2));
    }
    // The left half's sections spread down to the bottom strip.
    for (const Lugar& l : std::as_const(m_lugares))
        l.controle->move(l.desenho.x(), l.desenho.y() + descida(l.secao));
    // The 23-pixel bottom strip spans the page's full width at its foot.
    if (auto* faixa = pnPagina->findChild<QLabel*>(QStringLiteral("Image8")))
        faixa->setGeometry(0, h - 23, w, 23);
    posicionaPaineis();
}

void TfTimes::posicionaPaineis()
{
    // The 800 x 600 places, moved down with the labels that open them.
    const int pe = descida(6);
    pnHistorico->setGeometry(0, 502 + pe, 620, 55);
    pnEstadios->setGeometry(128, 179 + pe, 363, 378);
    pnHino->setGeometry(234, 57 + pe, 300, 500);
    // The picker's parent is the design area, so it is not moved with the page's sections.
    pnMenuTimes->setGeometry(594, 52, 169, 283);
    // The sponsor panels move with section 3, the section that holds the sponsor captions at
    // design y 350.
    pnMatEsportivo->setGeometry(2, 396 + descida(3), 150, 80);
    pnPatrocinio->setGeometry(158, 396 + descida(3), 150, 80);
}
