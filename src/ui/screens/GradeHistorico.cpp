/*
 * Fills the head-to-head and team history screens with a match grid, read-only text boxes and a
 * large club badge. GradeHistorico wraps a Dataset in a ModeloDataset with eight fixed columns.
 * Its delegate reads each row's club codes from the same dataset to draw small badges beside the
 * names. CaixaLeitura shows lines that cannot be edited and passes any focus it gets to the widget
 * given by defineDestino. mostraEscudoGrande loads a badge file and reports a failure later, once
 * per file, using a set owned by the caller.
 */
#include "ui/screens/GradeHistorico.h"

#include <algorithm>

#include "ui/shell/Estilo.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "core/install/Caminhos.h"
#include "ui/shell/Grades.h"
#include "ui/shell/Mensagens.h"

#include "ui/shell/Minis.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {


using Estilo::arial;


// Badges are looked up by the view's row number in the dataset, so the model's rows must be in the
// dataset's row order.
class DelegadoHistorico : public QStyledItemDelegate {
public:
    DelegadoHistorico(Dataset* jogos, QObject* pai)
        : QStyledItemDelegate(pai)
        , m_jogos(jogos)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const int col = indice.column();
        if (col == GradeHistorico::kNome1 || col == GradeHistorico::kNome2)
            pintaNome(p, opcao, indice, col == GradeHistorico::kNome1);
        else
            QStyledItemDelegate::paint(p, opcao, indice);
        // Row lines only.
        p->save();
        // Each cell draws its own grey bottom line, which makes the lines span whole rows.
        // save/restore keeps this pen out of the next cell's painting.
        p->setPen(QColor(128, 128, 128));
        p->drawLine(opcao.rect.bottomLeft(), opcao.rect.bottomRight());
        p->restore();
    }

private:
    // Draws the style's background without text, then a 15 px badge at the cell's outer edge, then
    // the name 2 px beyond it. For a cell at x=100 and 150 wide, the second club's badge starts at
    // 249+1-15=235 and its text ends at 249-17=232.
    void pintaNome(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice, bool primeiro) const
    {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const QString nome = o.text;
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasDisplay;
        const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget); // background only
        const QVariant codigo =
            m_jogos->valueAt(indice.row(), primeiro ? QStringLiteral("Cod_Time1") : QStringLiteral("Cod_Time2"));
        const QPixmap mini = m_minis.figura(Caminhos::atual().mini(ModeloDataset::texto(codigo)));
        const QRect r = opcao.rect;
        if (!mini.isNull())
            p->drawPixmap(primeiro ? r.left() : r.right() + 1 - 15, r.top() + 1, mini);
        p->save();
        p->setFont(o.font);
        const bool selecionada = o.state & QStyle::State_Selected;
        p->setPen(o.palette.color(selecionada ? QPalette::HighlightedText : QPalette::Text));
        const QRect texto = primeiro ? r.adjusted(15 + 2, 0, 0, 0) : r.adjusted(0, 0, -15 - 2, 0);
        p->drawText(texto, (primeiro ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, nome);
        p->restore();
    }

    Dataset* m_jogos;
    // Mutable so that the const paint methods can use it.
    mutable Minis m_minis;
};

} // namespace

QColor corFaixaVerde()
{
    return QColor(135, 207, 133);
}

GradeHistorico::GradeHistorico(Dataset* jogos, const QString& nome, QWidget* parent)
    : QTableView(parent)
    , m_modelo(new ModeloDataset(jogos, this))
{
    setObjectName(nome);
    const QFont negrito = arial(12, true);
    // The system's tooltip colour (the program's own hints are drawn flat in another one).
    const QColor amarelo = QApplication::style()->standardPalette().color(QPalette::ToolTipBase);
    // Every column is vertically centred; only the score and X columns get the bold font.
    auto coluna = [&](const char* campo, int largura, Qt::Alignment al, bool bold = false) {
        ModeloDataset::Coluna c;
        c.campo = QLatin1String(campo);
        c.largura = largura;
        c.alinhamento = al | Qt::AlignVCenter;
        if (bold)
            c.fonte = negrito;
        return c;
    };
    // The order in which columns are added must follow kMargem1..kMargem2 (0 to 7), because the
    // delegate, resizeEvent and primeiraLinha find columns by those indices.
    m_modelo->adicionaColuna(coluna("", 12, Qt::AlignLeft));
    m_modelo->adicionaColuna(coluna("Data", 80, Qt::AlignHCenter));
    m_modelo->adicionaColuna(coluna("Nome_time1", 150, Qt::AlignLeft));
    ModeloDataset::Coluna gols = coluna("Gols_Time1", 28, Qt::AlignHCenter, true);
    gols.corFundo = amarelo;
    m_modelo->adicionaColuna(gols);
    m_modelo->adicionaColuna(coluna("X", 16, Qt::AlignHCenter, true));
    // The second score column keeps the first one's width, bold font and tooltip-yellow ground.
    // Only its field changes.
    gols.campo = QStringLiteral("Gols_Time2");
    m_modelo->adicionaColuna(gols);
    m_modelo->adicionaColuna(coluna("Nome_time2", 150, Qt::AlignRight));
    m_modelo->adicionaColuna(coluna("", 12, Qt::AlignLeft));

    setModel(m_modelo);
    setItemDelegate(new DelegadoHistorico(jogos, this));
    // The two name widths set here are only a start: resizeEvent shares out the free width again
    // on every resize.
    aplicaLarguras(*m_modelo, this);
    m_modelo->acompanha(selectionModel());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setFont(arial(12, false));
    verticalHeader()->setMinimumSectionSize(18);
    verticalHeader()->setDefaultSectionSize(18);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette p = palette();
    p.setColor(QPalette::Base, Estilo::pagina);
    p.setColor(QPalette::Window, Estilo::pagina);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    Grades::acessivel(this);
}

void GradeHistorico::keyPressEvent(QKeyEvent* e)
{
    // Keypad keys count the same as the main keyboard's keys.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Menu && mods == Qt::NoModifier) || (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        e->accept();
        const QModelIndex atual = currentIndex();
        if (atual.isValid())
            emit customContextMenuRequested(visualRect(atual).center());
        return;
    }
    QTableView::keyPressEvent(e);
}

void GradeHistorico::paintEvent(QPaintEvent* e)
{
    QTableView::paintEvent(e);
    // A grid with rows leaves its current cell to the base class. Only an empty, focused grid gets
    // the frame around its viewport.
    if (!hasFocus() || m_modelo->rowCount() > 0)
        return;
    const int espessura = Estilo::espessuraCelulaAtual;
    QPainter p(viewport());
    p.setPen(Qt::NoPen);
    p.setBrush(Estilo::celulaFocada);
    const QRect r = viewport()->rect();
    QRegion anel(r);
    // The viewport minus its inner rectangle leaves four bands, each espessura thick, painted as
    // one ring.
    anel -= QRegion(r.adjusted(espessura, espessura, -espessura, -espessura));
    for (const QRect& faixa : anel)
        p.drawRect(faixa);
}

void GradeHistorico::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // Repaints so the empty grid's frame appears or goes away with the focus.
    viewport()->update();
}

void GradeHistorico::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    viewport()->update();
}

void GradeHistorico::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    int outras = 0;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (c != kNome1 && c != kNome2)
            outras += columnWidth(c);
    // Both names use column kNome1's design width as their minimum. For a 500 px viewport, the
    // others take 176 and each name gets 162. At 400 px both stay at 150 and the row is wider than
    // the view. An odd remainder goes to the second name.
    const int minimo = m_modelo->coluna(kNome1).largura;
    const int livre = viewport()->width() - outras;
    const int nome1 = std::max(minimo, livre / 2);
    setColumnWidth(kNome1, nome1);
    setColumnWidth(kNome2, std::max(minimo, livre - nome1));
}

void GradeHistorico::primeiraLinha()
{
    if (m_modelo->rowCount() == 0)
        return;
    // The current cell is placed on the date, not on the margin column.
    const QModelIndex i = m_modelo->index(0, kData);
    setCurrentIndex(i);
    selectRow(0);
    scrollToTop();
}

// ---------------------------------------------------------------------------

CaixaLeitura::CaixaLeitura(const QString& nome, Qt::Alignment alinhamento, QWidget* parent)
    : QTextEdit(parent)
    , m_alinhamento(alinhamento)
{
    setObjectName(nome);
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click hands the focus on to the grid; Tab passes the box by (stopping
    // here would hand it back to the grid, and Tab could never leave it).
    setFocusPolicy(Qt::ClickFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFont(arial(13, true));
    viewport()->setAutoFillBackground(false);
    // The transparent ground lets the band colour of the widget behind show through.
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
}

void CaixaLeitura::defineLinhas(const QStringList& linhas)
{
    setPlainText(linhas.join(QLatin1Char('\n')));
    // A screen reader reads the box as its lines, one after the other.
    QStringList cheias = linhas;
    // Dropping blank lines keeps the screen reader from saying empty items between commas.
    cheias.removeAll(QString());
    setAccessibleName(cheias.join(QStringLiteral(", ")));
    // Alignment is merged into every block once the text is set; each new text needs it again.
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(m_alinhamento);
    c.mergeBlockFormat(f);
}

QStringList CaixaLeitura::linhas() const
{
    // An empty box gives a list holding one empty string.
    return toPlainText().split(QLatin1Char('\n'));
}

void CaixaLeitura::focusInEvent(QFocusEvent* e)
{
    QTextEdit::focusInEvent(e);
    // With no visible, enabled target, the focus is dropped, so the box never keeps it.
    if (m_destino && m_destino->isVisible() && m_destino->isEnabled())
        m_destino->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

// ---------------------------------------------------------------------------

void mostraEscudoGrande(QLabel* figura, int codigo, QSet<QString>& avisados)
{
    // The file path is the key in avisados, so each unreadable file is reported once for each set.
    const QString arquivo = Caminhos::atual().normal(codigo);
    try {
        figura->setPixmap(carregaImagem(arquivo));
    } catch (const ErroArquivo& e) {
        // Clearing the label stops the previous club's badge from staying on screen.
        figura->clear();
        if (avisados.contains(arquivo))
            return;
        avisados.insert(arquivo);
        const QString mensagem = e.mensagem();
        // The message is copied because e ends with the catch block. With figura as context, the
        // report is dropped if the label is deleted before the event loop runs it.
        QTimer::singleShot(0, figura, [mensagem] { Erros::reportaUmaVez(mensagem); });
    }
}
