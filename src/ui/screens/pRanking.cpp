/*
 * Shows the ranking as a read-only tree list, built from the rows of the ranking query, and lets
 * the user group it by some columns. A header drag (CabecalhoRanking) or a chip drag (ChipGrupo)
 * only reports the column and the global drop point through soltou. TfRanking::soltou then decides
 * whether to group, ungroup or reorder. The grouped columns are kept in m_grupos, in nesting
 * order. Every change to m_grupos runs atualizaPainel to redraw the chips and then monta, which
 * clears the model and rebuilds it from Query1's records.
 */
#include "ui/screens/pRanking.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/Telas.h"

#include "ui/shell/Estilo.h"
#include "ui/shell/Grades.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "core/data/Ordens.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

TfRanking* fRanking = nullptr;

namespace {

// Item role for the club code, set only on column 0 of club rows; group title rows never get it,
// so codigoDa reads 0 for them.
constexpr int kPapelCodigo = Qt::UserRole + 1;

// One list column: its header text, the Query1 field that fills it, and its starting width in
// pixels.
struct DefColuna {
    const char* titulo;
    const char* campo;
    int largura;
};

// Indexed by logical column: the column constants used below (kIcone, kTime, kUF and the rest)
// pick entries from this table, so its order must match them.
const DefColuna kDefs[TfRanking::kColunas] = {
    {"#", "Colocacao", 28},       {"", "Cod_Time", 21},        {"Time", "Time", 102},
    {"UF", "Estado", 35},         {"P", "CBF_Pontos", 50},     {"J", "CBF_Jogos", 50},
    {"V", "CBF_Vitorias", 50},    {"E", "CBF_Empates", 50},    {"D", "CBF_Derrotas", 50},
    {"GP", "CBF_GolsPro", 50},    {"GC", "CBF_GolsContra", 50}, {"SG", "CBF_Saldo", 50},
    {"PA", "CBF_Participacoes", 50}};

using Estilo::arial;

// Draws the club icon centred in its cell.
class DelegadoIcone : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the style paint the cell's background and selection with the decoration removed, then
    // draws the club picture centred by hand. For example, a 21-pixel-wide cell and a 15-pixel
    // picture give a left offset of (21 - 15) / 2 = 3.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        // The picture is read before the icon is cleared; otherwise the style would also draw it
        // at the cell's left edge.
        const QPixmap px = indice.data(Qt::DecorationRole).value<QPixmap>();
        o.icon = QIcon();
        o.features &= ~QStyleOptionViewItem::HasDecoration;
        // Falls back to the application style when the option carries no widget.
        const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        if (!px.isNull()) {
            const QRect r = opcao.rect;
            p->drawPixmap(r.left() + (r.width() - px.width()) / 2, r.top() + (r.height() - px.height()) / 2, px);
        }
    }
};

// A small picture beside the title: a podium.
QPixmap podio()
{
    // Fills three blocks (silver left, gold centre and tallest, bronze right), then outlines each
    // one pixel smaller, because the 1-pixel pen draws one pixel past the rectangle's width and
    // height.
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setPen(Qt::black);
    p.fillRect(QRect(1, 14, 10, 17), QColor(192, 192, 192));
    p.fillRect(QRect(11, 6, 10, 25), QColor(255, 215, 0));
    p.fillRect(QRect(21, 19, 10, 12), QColor(205, 127, 50));
    p.drawRect(QRect(1, 14, 9, 16));
    p.drawRect(QRect(11, 6, 9, 24));
    p.drawRect(QRect(21, 19, 9, 11));
    return px;
}

// Builds the floating label that follows the mouse during a header drag. It is parented to the
// window so it can move over other widgets. The caller owns it; CabecalhoRanking deletes it on
// release.
QLabel* indicadorArrasto(QWidget* janela, const QString& titulo)
{
    auto* l = new QLabel(titulo, janela);
    l->setObjectName(QStringLiteral("indicadorArrasto"));
    l->setFont(arial(12, true));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: rgb(52,105,165); color: white; border: 1px solid black; }"));
    // Mouse events pass through it, so the header keeps receiving the drag's moves even while the
    // label sits under the pointer.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text width plus 12 pixels of margin, but never narrower than 40.
    l->resize(qMax(40, l->sizeHint().width() + 12), 20);
    l->show();
    l->raise();
    return l;
}

} // namespace

// ---------------------------------------------------------------------------

CabecalhoRanking::CabecalhoRanking(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // Qt's own section moving and clicking are switched off; dragging is done by hand in the mouse
    // handlers below.
    setObjectName(QStringLiteral("cabecalhoRanking"));
    setSectionsMovable(false);
    setSectionsClickable(false);
    setHighlightSections(false);
}

// Tracks a press only when it uses the left button on a column that movivel accepts; any other
// press clears m_coluna. The event is accepted in both cases, so the base class never sees a
// press.
void CabecalhoRanking::mousePressEvent(QMouseEvent* e)
{
    const int c = logicalIndexAt(e->position().toPoint());
    // movivel is a function pointer set by the owner; while it is unset, no column can be dragged.
    if (e->button() == Qt::LeftButton && c >= 0 && movivel && movivel(c)) {
        m_coluna = c;
        m_inicio = e->position().toPoint();
        m_arrastando = false;
        e->accept();
        return;
    }
    // The other columns stay where they are: nothing to drag.
    m_coluna = -1;
    e->accept();
}

// Presses on fixed columns leave m_coluna at -1, so their moves go to QHeaderView unchanged.
void CabecalhoRanking::mouseMoveEvent(QMouseEvent* e)
{
    if (m_coluna < 0) {
        QHeaderView::mouseMoveEvent(e);
        return;
    }
    const QPoint pos = e->position().toPoint();
    // The drag starts only once the pointer has moved the platform's drag distance (Manhattan
    // length) from the press. The indicator is created once and shows the column's header text.
    if (!m_arrastando && (pos - m_inicio).manhattanLength() >= QApplication::startDragDistance()) {
        m_arrastando = true;
        m_indicador = indicadorArrasto(window(), model()->headerData(m_coluna, Qt::Horizontal).toString());
    }
    // Maps the point from the viewport to global coordinates and then into the window. This
    // centres the indicator horizontally over the pointer, 10 pixels above it.
    if (m_indicador)
        m_indicador->move(window()->mapFromGlobal(viewport()->mapToGlobal(pos)) - QPoint(m_indicador->width() / 2, 10));
    e->accept();
}

void CabecalhoRanking::mouseReleaseEvent(QMouseEvent* e)
{
    // The state is captured and reset before emitting, so a handler that rebuilds the view finds
    // no drag in progress. A press and release with no real drag emits nothing.
    const int c = m_coluna;
    const bool arrastou = m_arrastando;
    m_coluna = -1;
    m_arrastando = false;
    delete m_indicador;
    m_indicador = nullptr;
    e->accept();
    if (c >= 0 && arrastou)
        emit soltou(c, viewport()->mapToGlobal(e->position().toPoint()));
}

// ---------------------------------------------------------------------------

ChipGrupo::ChipGrupo(int coluna, const QString& titulo, QWidget* parent)
    : QLabel(titulo, parent)
    , coluna(coluna)
{
    // The object name carries the title, for example "grupo_UF". The look matches the drag
    // indicator, so a grouped column reads as the same chip.
    setObjectName(QStringLiteral("grupo_%1").arg(titulo));
    setFont(arial(12, true));
    setAlignment(Qt::AlignCenter);
    setMinimumWidth(40);
    setFixedHeight(20);
    setStyleSheet(QStringLiteral("QLabel { background: rgb(52,105,165); color: white; border: 1px solid black;"
                                 " padding: 0 8px; }"));
    setCursor(Qt::OpenHandCursor);
}

// Only a left press arms the drag; a press with any other button sets m_pressionado false, so its
// release emits nothing.
void ChipGrupo::mousePressEvent(QMouseEvent* e)
{
    m_pressionado = e->button() == Qt::LeftButton;
    m_arrastando = false;
    m_inicio = e->position().toPoint();
    e->accept();
}

void ChipGrupo::mouseMoveEvent(QMouseEvent* e)
{
    // The same drag-distance threshold as the header uses.
    if (m_pressionado && (e->position().toPoint() - m_inicio).manhattanLength() >= QApplication::startDragDistance())
        m_arrastando = true;
    e->accept();
}

void ChipGrupo::mouseReleaseEvent(QMouseEvent* e)
{
    // A click without movement does not emit, so only a real drag can ungroup.
    const bool arrastou = m_pressionado && m_arrastando;
    m_pressionado = m_arrastando = false;
    e->accept();
    if (arrastou)
        emit soltou(coluna, mapToGlobal(e->position().toPoint()));
}

// ---------------------------------------------------------------------------

TfRanking::TfRanking(QWidget* parent)
    : TfmPadrao(parent)
{
    setObjectName(QStringLiteral("fRanking"));
    setCaption(QStringLiteral(" RANKING"));

    Query1 = new Dataset(this);
    Query1->setSql(QString::fromUtf8(Ordens::kRanking));
    // Colocacao is not part of the SQL. It is added as a calculated field so that monta can read
    // it by name, like the fields named in kDefs.
    Query1->addCalcField(QStringLiteral("Colocacao"));
    // The position is the row's number in the ranking order, whatever the grouping.
    Query1->onCalcFields = [](Dataset& d) { d.setCalcValue(QStringLiteral("Colocacao"), d.recNo()); };

    // The model starts empty, with one column per kDefs entry and headers taken from its titles.
    modelo = new QStandardItemModel(0, kColunas, this);
    for (int c = 0; c < kColunas; ++c)
        modelo->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kDefs[c].titulo));

    montaGrade();

    // The group-by panel above the headers.
    pnAgrupar = new QWidget;
    pnAgrupar->setObjectName(QStringLiteral("pnAgrupar"));
    pnAgrupar->setFixedHeight(30);
    pnAgrupar->setAutoFillBackground(true);
    QPalette pg = pnAgrupar->palette();
    pg.setColor(QPalette::Window, QColor(128, 148, 176));
    pg.setColor(QPalette::WindowText, Qt::white);
    pnAgrupar->setPalette(pg);
    auto* lg = new QHBoxLayout(pnAgrupar);
    lg->setContentsMargins(6, 4, 6, 4);
    lg->setSpacing(6);

    // Title, explanation and legend above the list.
    QBoxLayout* topo = montaTopo();

    // The top block sits above the panel and the list. Those two are stacked with no spacing, so
    // the panel reads as part of the list's header, and the list takes all the extra height.
    auto* pagina = new QVBoxLayout(centro());
    pagina->setContentsMargins(8, 6, 8, 6);
    pagina->setSpacing(6);
    pagina->addLayout(topo);
    auto* lista = new QVBoxLayout;
    lista->setSpacing(0);
    lista->addWidget(pnAgrupar);
    lista->addWidget(dxDBGrid1, 1);
    pagina->addLayout(lista, 1);

    // The panel's layout must exist before this call, and Query1 must be open before monta,
    // because monta reads records only from an open query and otherwise leaves the list empty.
    atualizaPainel();
    Erros::protege([this] { Query1->open(); });
    monta();
}

// The ranking's list: the tree view, its movable header and its pop-up menu.
void TfRanking::montaGrade()
{
    dxDBGrid1 = new QTreeView;
    dxDBGrid1->setObjectName(QStringLiteral("dxDBGrid1"));
    dxDBGrid1->setAccessibleName(QStringLiteral("Ranking"));
    // The custom header is installed before the model is set. It gets the static column test, so
    // only the groupable columns can be dragged.
    cabecalho = new CabecalhoRanking(dxDBGrid1);
    cabecalho->movivel = &TfRanking::movivel;
    dxDBGrid1->setHeader(cabecalho);
    dxDBGrid1->setModel(modelo);
    dxDBGrid1->setItemDelegateForColumn(kIcone, new DelegadoIcone(dxDBGrid1));
    dxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    dxDBGrid1->setUniformRowHeights(true);
    dxDBGrid1->setAllColumnsShowFocus(true);
    dxDBGrid1->setRootIsDecorated(false);
    // The 12-pixel indentation is also used by monta to widen the position column when rows are
    // grouped.
    dxDBGrid1->setItemsExpandable(true);
    dxDBGrid1->setIndentation(12);
    dxDBGrid1->setIconSize(QSize(15, 15));
    dxDBGrid1->setFont(arial(12, false));
    dxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    cabecalho->setFont(arial(12, true));
    cabecalho->setStretchLastSection(false);
    // Fixed section sizes: the widths come from kDefs and are changed only in code.
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setMinimumSectionSize(1);
    cabecalho->setDefaultAlignment(Qt::AlignCenter);
    for (int c = 0; c < kColunas; ++c)
        cabecalho->resizeSection(c, kDefs[c].largura);
    QPalette p = dxDBGrid1->palette();
    p.setColor(QPalette::Base, Estilo::pagina);
    p.setColor(QPalette::AlternateBase, Estilo::pagina);
    p.setColor(QPalette::Window, Estilo::pagina);
    p.setColor(QPalette::Text, Qt::black);
    dxDBGrid1->setPalette(p);
    // Header drops arrive here with doPainel false, which tells soltou that the drag started on
    // the header rather than on a chip.
    connect(cabecalho, &CabecalhoRanking::soltou, this, [this](int c, QPoint g) { soltou(c, g, false); });

    PopupMenu1 = new QMenu(this);
    TodososJogos1 = PopupMenu1->addAction(QStringLiteral("&Todos os Jogos"), this, &TfRanking::TodososJogos1Click);
    montaMenuAgrupar();
    PopupMenu1->addSeparator();
    PopupMenu1->addMenu(menuAgrupar);
    // A right click on empty space opens nothing; a right click on a row passes through abreMenu.
    connect(dxDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex i = dxDBGrid1->indexAt(pos);
        if (!i.isValid())
            return;
        abreMenu(i, dxDBGrid1->viewport()->mapToGlobal(pos));
    });
    // The headers' menu: the grouping, with the mouse.
    cabecalho->setContextMenuPolicy(Qt::CustomContextMenu);
    // The header's right-click menu holds only the grouping submenu, with no row context.
    connect(cabecalho, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Acessibilidade::abreMenu(menuAgrupar, cabecalho->mapToGlobal(pos)); });
    // The Menu key and Shift+F10 open the list's menu at the current row.
    dxDBGrid1->installEventFilter(this);
    Grades::acessivel(dxDBGrid1);
}

// Builds one checkable action per groupable column (the same six that movivel accepts), each
// holding its column number as data, plus an action that clears every group.
void TfRanking::montaMenuAgrupar()
{
    menuAgrupar = new QMenu(QStringLiteral("&Agrupar por"), this);
    menuAgrupar->setObjectName(QStringLiteral("menuAgrupar"));
    const QList<QPair<int, QString>> colunas = {
        {kUF, QStringLiteral("&UF")},       {kJ, QStringLiteral("&Jogos")},    {kV, QStringLiteral("&Vitórias")},
        {kE, QStringLiteral("&Empates")},   {kD, QStringLiteral("&Derrotas")}, {kPA, QStringLiteral("&Participações")}};
    QList<QAction*> acoes;
    for (const auto& [coluna, texto] : colunas) {
        QAction* a = menuAgrupar->addAction(texto);
        a->setCheckable(true);
        a->setData(coluna);
        // The club's code is read before agrupa or desagrupa, because monta empties the model and
        // loses the current index; voltaParaALista finds the club again afterwards.
        connect(a, &QAction::triggered, this, [this, coluna = coluna](bool marcado) {
            const int codigo = codigoDa(dxDBGrid1->currentIndex());
            if (marcado)
                agrupa(coluna);
            else
                desagrupa(coluna);
            voltaParaALista(codigo);
        });
        acoes << a;
    }
    menuAgrupar->addSeparator();
    QAction* nenhum = menuAgrupar->addAction(QStringLiteral("&Sem agrupamento"));
    nenhum->setObjectName(QStringLiteral("semAgrupamento"));
    connect(nenhum, &QAction::triggered, this, [this] {
        const int codigo = codigoDa(dxDBGrid1->currentIndex());
        // Iterates over a copy because desagrupa removes items from m_grupos. Each removal
        // rebuilds the model, so there is one rebuild per group.
        for (int c : QList<int>(m_grupos))
            desagrupa(c);
        voltaParaALista(codigo);
    });
    // The marks follow the grouping each time the menu opens.
    connect(menuAgrupar, &QMenu::aboutToShow, this, [this, acoes, nenhum] {
        for (QAction* a : acoes)
            a->setChecked(m_grupos.contains(a->data().toInt()));
        // Clearing is offered only while at least one group exists.
        nenhum->setEnabled(!m_grupos.isEmpty());
    });
}

void TfRanking::abreMenu(const QModelIndex& linha, const QPoint& global)
{
    dxDBGrid1->setCurrentIndex(linha);
    TodososJogos1->setEnabled(codigoDa(linha) != 0);
    Acessibilidade::abreMenu(PopupMenu1, global);
}

// Searches the model depth first for the first row with the given code. Group title rows carry 0
// and are never matched. A code of 0 finds nothing and leaves the current row that monta chose.
// Focus goes back to the list in every case.
void TfRanking::voltaParaALista(int codigo)
{
    // The club the user was on, found again in the new grouping.
    std::function<QModelIndex(const QModelIndex&)> acha = [&](const QModelIndex& pai) -> QModelIndex {
        for (int r = 0; r < modelo->rowCount(pai); ++r) {
            const QModelIndex i = modelo->index(r, 0, pai);
            if (codigo != 0 && codigoDa(i) == codigo)
                return i;
            if (const QModelIndex f = acha(i); f.isValid())
                return f;
        }
        return QModelIndex();
    };
    if (const QModelIndex i = acha(QModelIndex()); i.isValid()) {
        dxDBGrid1->setCurrentIndex(i);
        dxDBGrid1->scrollTo(i);
    }
    dxDBGrid1->setFocus(Qt::OtherFocusReason);
}

bool TfRanking::eventFilter(QObject* alvo, QEvent* e)
{
    // Accepts only the Menu key with no modifiers, or Shift+F10. With no current row it uses the
    // first top-level row.
    if (alvo == dxDBGrid1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool menu = (k->key() == Qt::Key_Menu && k->modifiers() == Qt::NoModifier)
                          || (k->key() == Qt::Key_F10 && k->modifiers() == Qt::ShiftModifier);
        if (menu) {
            QModelIndex i = dxDBGrid1->currentIndex();
            if (!i.isValid() && modelo->rowCount() > 0)
                i = modelo->index(0, 0);
            if (i.isValid()) {
                const QRect r = dxDBGrid1->visualRect(i);
                // The menu opens at the row's bottom-left corner, moved right by one row height.
                abreMenu(i, dxDBGrid1->viewport()->mapToGlobal(r.bottomLeft() + QPoint(r.height(), 0)));
            }
            // The key is consumed even when the list is empty and no menu opens.
            return true;
        }
    }
    return TfmPadrao::eventFilter(alvo, e);
}

// The title with its podium, the explanation and the legend, side by side.
QBoxLayout* TfRanking::montaTopo()
{
    auto* topo = new QHBoxLayout;
    topo->setSpacing(16);
    auto* colunaTitulo = new QVBoxLayout;
    auto* linhaTitulo = new QHBoxLayout;
    auto* figura = new QLabel;
    figura->setObjectName(QStringLiteral("imRanking"));
    figura->setPixmap(podio());
    lbTitulo = new QLabel(QStringLiteral("RANKING"));
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setFont(arial(32, true));
    linhaTitulo->addWidget(figura);
    linhaTitulo->addWidget(lbTitulo);
    linhaTitulo->addStretch(1);
    colunaTitulo->addLayout(linhaTitulo);
    colunaTitulo->addStretch(1);
    topo->addLayout(colunaTitulo);
    // Read-only, unfocusable, without scroll bars and at a fixed 360×200 size, so its text must
    // fit that box.
    meExplicacao = new QPlainTextEdit;
    meExplicacao->setObjectName(QStringLiteral("meExplicacao"));
    meExplicacao->setReadOnly(true);
    meExplicacao->setFont(arial(12, false));
    meExplicacao->setFrameShape(QFrame::NoFrame);
    meExplicacao->setFocusPolicy(Qt::NoFocus);
    meExplicacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meExplicacao->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meExplicacao->setPlainText(QStringLiteral("O Ranking divulgado anulamente pela CBF acumula os\n"
                                              "pontos conquistados por cada time de acordo com o\n"
                                              "regulamento aplicado em cada ano da competição.\n"
                                              "\n"
                                              "Os Critérios de desempate são:\n"
                                              "- Pontos Ganhos\n"
                                              "- Jogos\n"
                                              "- Vitórias\n"
                                              "- Saldo de Gols\n"
                                              "- Gols Pró\n"
                                              "- Aproveitamento"));
    QPalette pe = meExplicacao->palette();
    pe.setColor(QPalette::Base, Estilo::pagina);
    meExplicacao->setPalette(pe);
    meExplicacao->setFixedSize(360, 200);
    topo->addWidget(meExplicacao);
    auto* colunaLegenda = new QVBoxLayout;
    auto* tituloLegenda = new QLabel(QStringLiteral("LEGENDA"));
    tituloLegenda->setFont(arial(13, true));
    colunaLegenda->addWidget(tituloLegenda);
    auto* legenda = new QGridLayout;
    legenda->setHorizontalSpacing(6);
    legenda->setVerticalSpacing(1);
    const char* const pares[12][2] = {{"#", "- Colocação"},    {"UF", "- Estado"},         {"P", "- Pontos"},
                                      {"J", "- Jogos"},        {"V", "- Vitórias"},        {"E", "- Empates"},
                                      {"D", "- Derrotas"},     {"GP", "- Gols Pró"},       {"GC", "- Gols Contra"},
                                      {"SG", "- Saldo de Gols"}, {"AP", "- Aproveitamento"}, {"PA", "- Participações"}};
    for (int i = 0; i < 12; ++i) {
        auto* sigla = new QLabel(QString::fromUtf8(pares[i][0]));
        sigla->setFont(arial(11, true));
        auto* palavra = new QLabel(QString::fromUtf8(pares[i][1]));
        palavra->setFont(arial(11, false));
        // The twelve pairs fill two blocks of six rows. For example, i = 7 ("GP") goes to row 7 %
        // 6 = 1, with its abbreviation in column (7 / 6) * 2 = 2 and its word in column 3.
        legenda->addWidget(sigla, i % 6, (i / 6) * 2);
        legenda->addWidget(palavra, i % 6, (i / 6) * 2 + 1);
    }
    colunaLegenda->addLayout(legenda);
    colunaLegenda->addStretch(1);
    topo->addLayout(colunaLegenda);
    topo->addStretch(1);
    return topo;
}

TfRanking::~TfRanking()
{
    // The global pointer is cleared only when it still refers to this window.
    if (fRanking == this)
        fRanking = nullptr;
}

// These six columns are the only ones that can be dragged, grouped or reordered; every other
// column keeps its place.
bool TfRanking::movivel(int coluna)
{
    return coluna == kUF || coluna == kJ || coluna == kV || coluna == kE || coluna == kD || coluna == kPA;
}

// Reads the code role from column 0 of the same row, so any cell of a row works. An invalid index
// gives 0, and so does a group title row.
int TfRanking::codigoDa(const QModelIndex& indice)
{
    if (!indice.isValid())
        return 0;
    return indice.siblingAtColumn(0).data(kPapelCodigo).toInt();
}

void TfRanking::ativacao()
{
    // The ranking figures are content: the list stays as it was, grouping included.
}

void TfRanking::monta()
{
    // Rebuilds everything: the old rows go first, then every Query1 record is copied into a plain
    // list in the query's order.
    modelo->removeRows(0, modelo->rowCount());
    struct Linha {
        int codigo;
        QVariantList valores;
    };
    QList<Linha> linhas;
    if (Query1->isOpen())
        for (int i = 0; i < Query1->recordCount(); ++i) {
            Linha l;
            // The code is kept apart from the values for the club picture and the code role.
            l.codigo = Query1->valueAt(i, QStringLiteral("Cod_Time")).toInt();
            for (int c = 0; c < kColunas; ++c)
                l.valores << Query1->valueAt(i, QString::fromLatin1(kDefs[c].campo));
            linhas << l;
        }

    auto folha = [](const Linha& l) {
        QList<QStandardItem*> r;
        for (int c = 0; c < kColunas; ++c) {
            auto* it = new QStandardItem;
            it->setEditable(false);
            // The icon column shows the club's image, when fmMenu exists and has one, and never
            // shows text.
            if (c == kIcone) {
                if (fmMenu) {
                    const QImage im = fmMenu->imTime(l.codigo);
                    if (!im.isNull())
                        it->setData(QPixmap::fromImage(im), Qt::DecorationRole);
                }
            } else {
                it->setText(ModeloDataset::texto(l.valores[c]));
            }
            it->setTextAlignment(c == kTime ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            r << it;
        }
        // Only column 0 gets the code, which is the column codigoDa reads.
        r[0]->setData(l.codigo, kPapelCodigo);
        return r;
    };

    // Groups by the first column of the list, then within each by the next one.
    std::function<void(QStandardItem*, const QList<Linha>&, int)> poe = [&](QStandardItem* pai, const QList<Linha>& ls,
                                                                             int nivel) {
        // Past the last grouping level, rows are added in query order, so the ranking order holds
        // inside each group.
        if (nivel >= m_grupos.size()) {
            for (const Linha& l : ls)
                pai->appendRow(folha(l));
            return;
        }
        const int c = m_grupos[nivel];
        // Collects the distinct keys, then sorts them: nulls first, UF as text through
        // Banco::comparaTexto, and the other columns by number. For example, J values 38, 19, 38
        // give the keys 38 and 19, sorted to 19 and 38.
        QList<QVariant> chaves;
        for (const Linha& l : ls)
            if (!chaves.contains(l.valores[c]))
                chaves << l.valores[c];
        std::sort(chaves.begin(), chaves.end(), [c](const QVariant& a, const QVariant& b) {
            if (a.isNull() != b.isNull())
                return a.isNull();
            if (c == kUF)
                return Banco::comparaTexto(a.toString(), b.toString()) < 0;
            return a.toDouble() < b.toDouble();
        });
        for (const QVariant& k : chaves) {
            QList<Linha> dentro;
            for (const Linha& l : ls)
                if (l.valores[c] == k)
                    dentro << l;
            QList<QStandardItem*> g;
            // The title reads like "UF : SP (3)": the column title, the key and the number of
            // clubs. Blank items fill the rest of the row.
            auto* titulo = new QStandardItem(QStringLiteral("%1 : %2 (%3)")
                                                 .arg(QString::fromUtf8(kDefs[c].titulo), ModeloDataset::texto(k))
                                                 .arg(dentro.size()));
            titulo->setEditable(false);
            titulo->setFont(arial(12, true));
            g << titulo;
            for (int i = 1; i < kColunas; ++i) {
                auto* v = new QStandardItem;
                v->setEditable(false);
                g << v;
            }
            pai->appendRow(g);
            poe(titulo, dentro, nivel + 1);
        }
    };
    poe(modelo->invisibleRootItem(), linhas, 0);

    // Every row with children (the group titles) spans all columns, so its title text is not
    // clipped to the narrow first column.
    std::function<void(const QModelIndex&)> estende = [&](const QModelIndex& pai) {
        for (int r = 0; r < modelo->rowCount(pai); ++r) {
            const QModelIndex i = modelo->index(r, 0, pai);
            if (modelo->hasChildren(i)) {
                dxDBGrid1->setFirstColumnSpanned(r, pai, true);
                estende(i);
            }
        }
    };
    estende(QModelIndex());
    // Expand arrows appear only while grouped. For the width below: with two groups and the
    // 12-pixel indentation from montaGrade, the position column grows by (2 + 1) × 12 = 36 pixels.
    dxDBGrid1->setRootIsDecorated(!m_grupos.isEmpty());
    // Grouped rows are indented: the position column widens so that it still shows.
    cabecalho->resizeSection(kColocacao, kDefs[kColocacao].largura
                                             + (m_grupos.isEmpty() ? 0 : int(m_grupos.size() + 1) * dxDBGrid1->indentation()));
    dxDBGrid1->expandAll();
    // A grouped column is hidden because its value is already shown in the group titles.
    for (int c = 0; c < kColunas; ++c)
        cabecalho->setSectionHidden(c, m_grupos.contains(c));
    // When grouped, the first row is a group title, so nothing with a club code is current until
    // the user moves.
    if (modelo->rowCount() > 0)
        dxDBGrid1->setCurrentIndex(modelo->index(0, 0));
}

void TfRanking::atualizaPainel()
{
    // Deletes every widget and layout item in the panel before rebuilding it: the hint when
    // nothing is grouped, otherwise one chip per group in nesting order, then a trailing stretch.
    auto* l = static_cast<QHBoxLayout*>(pnAgrupar->layout());
    while (QLayoutItem* it = l->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    if (m_grupos.isEmpty()) {
        auto* dica = new QLabel(QStringLiteral("Arraste para cá o título de uma coluna para agrupar por ela"));
        dica->setObjectName(QStringLiteral("lbAgrupar"));
        dica->setFont(arial(11, false));
        l->addWidget(dica);
    }
    for (int c : std::as_const(m_grupos)) {
        auto* chip = new ChipGrupo(c, QString::fromUtf8(kDefs[c].titulo), pnAgrupar);
        // Chip drops arrive with doPainel true.
        connect(chip, &ChipGrupo::soltou, this, [this](int col, QPoint g) { soltou(col, g, true); });
        l->addWidget(chip);
    }
    l->addStretch(1);
}

void TfRanking::soltou(int coluna, QPoint global, bool doPainel)
{
    // Queued: the widget that ends the drag may be replaced.
    QMetaObject::invokeMethod(this, [this, coluna, global, doPainel] {
        // A chip is ungrouped only when it is dropped on the header, and the column is then placed
        // near the drop point. A header drop groups the column when it lands on the panel and
        // moves it when it lands on the header. Drops anywhere else do nothing.
        const QPoint noPainel = pnAgrupar->mapFromGlobal(global);
        const QPoint noCabecalho = cabecalho->viewport()->mapFromGlobal(global);
        const bool sobreCabecalho = cabecalho->viewport()->rect().contains(noCabecalho);
        if (doPainel) {
            if (sobreCabecalho)
                desagrupa(coluna, noCabecalho.x());
        } else if (pnAgrupar->rect().contains(noPainel)) {
            agrupa(coluna);
        } else if (sobreCabecalho) {
            moveColuna(coluna, noCabecalho.x());
        }
    }, Qt::QueuedConnection);
}

void TfRanking::agrupa(int coluna)
{
    // Ignores fixed columns and repeats. A new group is appended, so it becomes the innermost
    // level.
    if (!movivel(coluna) || m_grupos.contains(coluna))
        return;
    m_grupos << coluna;
    atualizaPainel();
    monta();
}

void TfRanking::desagrupa(int coluna, int x)
{
    // Does nothing when the column was not grouped. Without an x, the column is only shown again;
    // with one, it is moved after monta has unhidden it.
    if (!m_grupos.removeOne(coluna))
        return;
    atualizaPainel();
    monta();
    if (x >= 0)
        moveColuna(coluna, x);
}

void TfRanking::moveColuna(int coluna, int x)
{
    // Movable columns swap only among the visual slots that movable columns already hold, so fixed
    // columns keep their places.
    if (!movivel(coluna))
        return;
    // The places of the movable columns, and the columns in them, in view order.
    QList<int> lugares;
    for (int v = 0; v < kColunas; ++v)
        if (movivel(cabecalho->logicalIndex(v)))
            lugares << v;
    QList<int> ordem;
    for (int v : lugares)
        ordem << cabecalho->logicalIndex(v);
    // A drop beyond the sections aims at the first slot when x is negative, otherwise at the last.
    int alvo = cabecalho->visualIndexAt(x);
    if (alvo < 0)
        alvo = x < 0 ? 0 : kColunas - 1;
    // Picks the movable slot nearest the target; a tie keeps the earlier slot. For example, with
    // movable slots 3, 5 and 6 and a target of 4, slot 3 wins.
    int melhor = 0;
    for (int k = 1; k < lugares.size(); ++k)
        if (std::abs(lugares[k] - alvo) < std::abs(lugares[melhor] - alvo))
            melhor = k;
    // The column moves to the chosen position among the movable columns, and the others shift
    // over. The full desired order is then applied slot by slot from the left, so the slots
    // already placed never move again.
    ordem.move(ordem.indexOf(coluna), melhor);
    QList<int> desejada;
    for (int v = 0; v < kColunas; ++v) {
        const int k = lugares.indexOf(v);
        desejada << (k >= 0 ? ordem[k] : cabecalho->logicalIndex(v));
    }
    for (int v = 0; v < kColunas; ++v) {
        const int de = cabecalho->visualIndex(desejada[v]);
        if (de != v)
            cabecalho->moveSection(de, v);
    }
}

void TfRanking::TodososJogos1Click()
{
    // Group title rows carry no code, so the command does nothing on them.
    const int cod = codigoDa(dxDBGrid1->currentIndex());
    if (cod == 0)
        return;
    Telas::abreTodosJogos(cod, this);
}
