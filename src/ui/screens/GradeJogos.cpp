#include "ui/screens/GradeJogos.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "core/install/Caminhos.h"
#include "core/errors/Erros.h"

#include <QAction>
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/Minis.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor kPlacarFundo(0xFF, 0xFF, 0x96);
const QColor kPlacarTexto(0, 128, 0);

// The frame of the current cell, drawn inside the cell's rectangle.
void desenhaMarca(QPainter* p, const QRect& r)
{
    const int e = Estilo::espessuraCelulaAtual;
    const QColor& cor = Estilo::celulaAtual;
    p->fillRect(QRect(r.left(), r.top(), r.width(), e), cor);
    p->fillRect(QRect(r.left(), r.bottom() + 1 - e, r.width(), e), cor);
    p->fillRect(QRect(r.left(), r.top(), e, r.height()), cor);
    p->fillRect(QRect(r.right() + 1 - e, r.top(), e, r.height()), cor);
}

// The score editor: a line editor that carries the current cell's frame
// while its grid has the focus (it covers the cell the delegate draws). Its
// selection (the score it opened with, replaced by typing) is highlighted
// only while it has the focus: a highlighted score in a grid without the
// focus would look like a current cell. Every cursor move opens a new one: it
// is set up (name, score, selection) without a word to screen readers, so
// that the first thing they hear of it is its focus, with its name.
class EditorPlacar : public QLineEdit {
public:
    EditorPlacar(const GradeJogos* grade, QWidget* pai)
        : QLineEdit(pai)
        , m_grade(grade)
        , m_realce(palette().color(QPalette::Highlight))
        , m_textoRealce(palette().color(QPalette::HighlightedText))
    {
        m_silencio.comeca();
    }

    // Its set-up is over: what happens to it from now on is told.
    void falaJa() { m_silencio.termina(); }

    // The cell's colours; the selection shows in them while the editor has no focus.
    void defineCores(const QColor& fundo, const QColor& texto)
    {
        QPalette p = palette();
        p.setColor(QPalette::Base, fundo);
        p.setColor(QPalette::Text, texto);
        setPalette(p);
        realca(hasFocus());
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        realca(true);
        // Tab selects the score as it comes in: told after the focus (Qt tells
        // it once this returns), or a screen reader reads the selection alone.
        Acessibilidade::Silencio silencio;
        silencio.comeca();
        QLineEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        realca(false);
    }
    bool event(QEvent* e) override
    {
        // Shown: the view gives it the focus next.
        if (e->type() == QEvent::Show)
            falaJa();
        // The editor covers its cell: it gives the row's hint as the cell would.
        if (e->type() == QEvent::ToolTip && m_grade) {
            const QString dica = m_grade->dicaDaLinha(m_grade->currentIndex().row());
            if (dica.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), dica, this, rect());
            return true;
        }
        return QLineEdit::event(e);
    }
    void paintEvent(QPaintEvent* e) override
    {
        QLineEdit::paintEvent(e);
        if (m_grade && m_grade->marcaCelulaAtual()) {
            QPainter p(this);
            desenhaMarca(&p, rect());
        }
    }

private:
    void realca(bool sim)
    {
        QPalette p = palette();
        p.setColor(QPalette::Highlight, sim ? m_realce : p.color(QPalette::Base));
        p.setColor(QPalette::HighlightedText, sim ? m_textoRealce : p.color(QPalette::Text));
        setPalette(p);
    }

    QPointer<const GradeJogos> m_grade;
    QColor m_realce;
    QColor m_textoRealce;
    Acessibilidade::Silencio m_silencio;
};

// Draws the club columns with their badges and gives the score cells an
// editor that takes only a whole number from 0 to 99.
class DelegadoJogos : public QStyledItemDelegate {
public:
    DelegadoJogos(ModeloDataset* modelo, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_modelo(modelo)
        , m_nome1(modelo->colunaDoCampo(QStringLiteral("NomeTime1")))
        , m_nome2(modelo->colunaDoCampo(QStringLiteral("NomeTime2")))
    {
    }

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        auto* grade = qobject_cast<const GradeJogos*>(opcao.widget);
        auto* ed = new EditorPlacar(grade, pai);
        // The view gives a new editor the focus; one opened while another control
        // holds it is born disabled (a disabled widget ignores setFocus) and
        // enabled again by the grid once it is open.
        if (grade && grade->abrindoSemFoco())
            ed->setEnabled(false);
        ed->setObjectName(QStringLiteral("edPlacar"));
        // A screen reader says whose goals the score is and reads the row with it.
        if (grade) {
            ed->setAccessibleName(grade->nomeDoPlacar(indice));
            ed->setAccessibleDescription(grade->textoDaLinha(indice.row()));
            // The row read with the score as it is being typed.
            const QPointer<const GradeJogos> g(grade);
            const int linha = indice.row(), coluna = indice.column();
            QObject::connect(ed, &QLineEdit::textChanged, ed, [ed, g, linha, coluna](const QString& texto) {
                if (g)
                    ed->setAccessibleDescription(g->textoDaLinha(linha, coluna, texto));
            });
        }
        // A right click or the keyboard's menu request on the score goes on to
        // the grid, which opens the match menu (not the line editor's own).
        ed->setContextMenuPolicy(Qt::NoContextMenu);
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), ed));
        ed->setMaxLength(2);
        ed->setAlignment(Qt::AlignCenter);
        ed->setFrame(false);
        ed->setTextMargins(0, 0, 0, 0);
        ed->setContentsMargins(0, 0, 0, 0);
        QFont f = indice.data(Qt::FontRole).value<QFont>();
        ed->setFont(f);
        ed->defineCores(kPlacarFundo, kPlacarTexto);
        return ed;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        pintaCelula(p, opcao, indice);
        // The current cell of a grid with the focus, when no editor covers it.
        auto* grade = qobject_cast<const GradeJogos*>(opcao.widget);
        if (grade && indice == grade->currentIndex() && grade->marcaCelulaAtual())
            desenhaMarca(p, opcao.rect);
    }

private:
    void pintaCelula(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
    {
        const int col = indice.column();
        if (col < 0 || (col != m_nome1 && col != m_nome2)) {
            QStyledItemDelegate::paint(p, opcao, indice);
            return;
        }
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const QString nome = o.text;
        o.text.clear();
        o.features &= ~QStyleOptionViewItem::HasDisplay;
        const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, o.widget); // background only
        const bool primeiro = col == m_nome1;
        const QVariant codigo =
            m_modelo->dataset()->valueAt(indice.row(), primeiro ? QStringLiteral("Time1") : QStringLiteral("Time2"));
        const QPixmap mini = m_minis.figura(Caminhos::atual().mini(ModeloDataset::texto(codigo)));
        const QRect r = opcao.rect;
        if (!mini.isNull())
            p->drawPixmap(primeiro ? r.left() : r.right() + 1 - 15, r.top() + 1, mini);
        p->save();
        p->setFont(o.font);
        p->setPen(o.palette.color(QPalette::Text));
        const QRect texto = primeiro ? r.adjusted(15 + 2, 0, 0, 0) : r.adjusted(0, 0, -15 - 2, 0);
        p->drawText(texto, (primeiro ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, nome);
        p->restore();
    }

    ModeloDataset* m_modelo;
    int m_nome1;
    int m_nome2;
    mutable Minis m_minis;
};

} // namespace

// ---------------------------------------------------------------------------

GradeJogos::GradeJogos(QWidget* parent)
    : QTableView(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setMinimumSectionSize(17);
    // The grid follows the focus of the whole application: a focus moving away
    // from it leaves the typed row, and its current cell's frame comes and goes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { focoMudou(agora); });
}

GradeJogos::~GradeJogos()
{
    // Freeing the editor moves the focus; that is no leaving of the grid.
    disconnect(qApp, nullptr, this, nullptr);
}

void GradeJogos::defineModelo(ModeloDataset* modelo)
{
    m_modelo = modelo;
    setModel(modelo);
    setItemDelegate(new DelegadoJogos(modelo, this));
    // Narrow columns need the header's minimum lowered.
    horizontalHeader()->setMinimumSectionSize(1);
    // The grid shows no title row; screen readers still get each column's name.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("Dia"), QStringLiteral("Data")},
        {QStringLiteral("Hora"), QStringLiteral("Hora")},
        {QStringLiteral("Proj_Time1"), QStringLiteral("Palpite do time 1")},
        {QStringLiteral("NomeTime1"), QStringLiteral("Time 1")},
        {QStringLiteral("Gols_Time1"), QStringLiteral("Gols do time 1")},
        {QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("Gols_Time2"), QStringLiteral("Gols do time 2")},
        {QStringLiteral("NomeTime2"), QStringLiteral("Time 2")},
        {QStringLiteral("Proj_Time2"), QStringLiteral("Palpite do time 2")},
        {QStringLiteral("Local"), QStringLiteral("Local")},
        {QStringLiteral("Estadio"), QStringLiteral("Estádio")}};
    for (int c = 0; c < modelo->columnCount(); ++c) {
        setColumnWidth(c, modelo->coluna(c).largura);
        if (modelo->coluna(c).titulo.trimmed().isEmpty())
            modelo->defineTituloAcessivel(c, nomes.value(modelo->coluna(c).campo, modelo->coluna(c).campo));
    }
    ajustaColunaData();
    m_odds.reset();
    if (Dataset* d = modelo->dataset()) {
        connect(d, &Dataset::dataReset, this, [this] { m_odds.reset(); });
        connect(d, &Dataset::stateChanged, this, [this] { m_odds.reset(); });
    }
    modelo->defineMarcacao(int(QItemSelectionModel::NoUpdate));
    modelo->acompanha(selectionModel());
}

ModeloDataset* GradeJogos::modelo() const
{
    return m_modelo;
}

int GradeJogos::larguraDaData() const
{
    const int dia = m_modelo ? m_modelo->colunaDoCampo(QStringLiteral("Dia")) : -1;
    const QFontMetrics fm(dia >= 0 ? m_modelo->coluna(dia).fonte.value_or(font()) : font());
    // Eight times the widest digit (digits are not of one width in every font),
    // the two slashes, and the cell's text margins on both sides.
    int digito = 0;
    for (char d = '0'; d <= '9'; ++d)
        digito = std::max(digito, fm.horizontalAdvance(QLatin1Char(d)));
    const int margem = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 8 * digito + 2 * fm.horizontalAdvance(QLatin1Char('/')) + 2 * margem + 2;
}

void GradeJogos::ajustaColunaData()
{
    // The date column is as wide as its design asks, or as the whole date needs
    // in the font in use (a wider sans serif stands in for Arial on many systems).
    const int dia = m_modelo ? m_modelo->colunaDoCampo(QStringLiteral("Dia")) : -1;
    if (dia >= 0)
        setColumnWidth(dia, std::max(m_modelo->coluna(dia).largura, larguraDaData()));
}

void GradeJogos::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        ajustaColunaData();
}

QString GradeJogos::dicaDaLinha(int linha) const
{
    if (!m_modelo || linha < 0 || linha >= m_modelo->rowCount())
        return QString();
    const Dataset* d = m_modelo->dataset();
    if (!d)
        return QString();
    const auto campo = [&](const char* nome) { return ModeloDataset::texto(d->valueAt(linha, QString::fromLatin1(nome))); };
    if (Regras::situacao(campo("Situacao")) == Regras::Situacao::Concluido)
        return QString();
    const QVariant codigo = d->valueAt(linha, QStringLiteral("Cod_Jogo"));
    if (codigo.isNull())
        return QString();
    QString dica;
    // The odds are fitted once per state of the matches and kept by the model;
    // the grid keeps them for its rows too, so that a hint costs no reading.
    try {
        if (!m_odds)
            m_odds = Chances::probabilidadesDosJogos(Banco::principal());
        const auto p = m_odds->constFind(codigo.toInt());
        if (p != m_odds->constEnd())
            dica = Palpites::dica(campo("NomeTime1"), campo("NomeTime2"), p->casa, p->empate, p->fora);
    } catch (const ErroPrograma& e) {
        dica = QStringLiteral("Chances deste jogo indisponíveis: %1").arg(e.mensagem());
    } catch (...) {
        dica = QStringLiteral("Chances deste jogo indisponíveis.");
    }
    return dica;
}

bool GradeJogos::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QModelIndex i = indexAt(h->pos());
        const QString dica = i.isValid() ? dicaDaLinha(i.row()) : QString();
        if (dica.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QRect faixa = visualRect(i);
            faixa.setLeft(0);
            faixa.setRight(viewport()->width());
            QToolTip::showText(h->globalPos(), dica, viewport(), faixa);
        }
        return true;
    }
    return QTableView::viewportEvent(e);
}

bool GradeJogos::marcaCelulaAtual() const
{
    return isVisible() && temFoco();
}

void GradeJogos::focoMudou(QWidget* agora)
{
    const bool comFoco = agora && (agora == this || isAncestorOf(agora));
    const bool tinha = m_comFoco;
    m_comFoco = comFoco;
    if (comFoco == tinha)
        return;
    // The current cell's frame follows the focus.
    viewport()->update();
    if (QWidget* ed = indexWidget(currentIndex()))
        ed->update();
    // Another control of the same window took the focus: the typed row is left,
    // and saved, once the event that moved the focus (a click, Tab) is done,
    // unless the focus is back in the grid by then (a view button puts it back
    // on the first score after saving the row itself). A message box, a popup
    // or another window taking the focus leaves the row as it is.
    if (tinha && agora && agora->window() == window())
        QTimer::singleShot(0, this, [this] {
            if (!temFoco())
                emit saiuDaGrade();
        });
}

int GradeJogos::colunaGols1() const
{
    return m_modelo ? m_modelo->colunaDoCampo(QStringLiteral("Gols_Time1")) : -1;
}

int GradeJogos::colunaGols2() const
{
    return m_modelo ? m_modelo->colunaDoCampo(QStringLiteral("Gols_Time2")) : -1;
}

void GradeJogos::confirmaEditor()
{
    if (QWidget* ed = indexWidget(currentIndex()))
        commitData(ed);
}

void GradeJogos::descartaEditor()
{
    if (QWidget* ed = indexWidget(currentIndex()))
        closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
}

void GradeJogos::mostraEditor()
{
    const QModelIndex atual = currentIndex();
    if (isVisible() && atual.isValid() && (atual.flags() & Qt::ItemIsEditable) && !indexWidget(atual))
        edit(atual);
}

bool GradeJogos::pedeMenu(const QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Menu && mods == Qt::NoModifier)
        || (e->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

bool GradeJogos::temFoco() const
{
    QWidget* foco = QApplication::focusWidget();
    return foco && (foco == this || isAncestorOf(foco));
}

bool GradeJogos::edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento)
{
    // Every editor the grid opens (a cursor move by the program, the editor shown
    // again after closing) leaves the keyboard focus where it is unless the grid
    // holds it: a push button that loses the focus between press and release
    // drops its click, and keys meant for the date field would land in the score.
    const bool semFoco = !temFoco();
    m_semFoco = semFoco;
    const bool r = QTableView::edit(indice, gatilho, evento);
    m_semFoco = false;
    if (auto* ed = dynamic_cast<EditorPlacar*>(indexWidget(indice)))
        ed->falaJa();
    if (semFoco)
        if (QWidget* ed = indexWidget(indice))
            ed->setEnabled(true);
    return r;
}

void GradeJogos::vaiParaPrimeiroPlacar(int linha)
{
    if (!m_modelo || linha < 0 || linha >= m_modelo->rowCount())
        return;
    setCurrentIndex(m_modelo->index(linha, colunaGols1()));
    mostraEditor();
    // Focus to the open score editor (taking it away would close the editor).
    if (QWidget* ed = indexWidget(currentIndex()))
        ed->setFocus();
    else
        setFocus();
}

void GradeJogos::voltaAoPlacar()
{
    if (!m_modelo || m_modelo->rowCount() == 0)
        return;
    if (!currentIndex().isValid()) {
        vaiParaPrimeiroPlacar(0);
        return;
    }
    mostraEditor();
    if (QWidget* ed = indexWidget(currentIndex()))
        ed->setFocus();
    else
        setFocus();
}

int GradeJogos::linhaDoJogo(int codJogo) const
{
    const Dataset* d = m_modelo ? m_modelo->dataset() : nullptr;
    if (!d || !d->isOpen() || codJogo < 0)
        return -1;
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariant v = d->valueAt(i, QStringLiteral("Cod_Jogo"));
        if (!v.isNull() && v.toInt() == codJogo)
            return i;
    }
    return -1;
}

int GradeJogos::jogoAtual() const
{
    const Dataset* d = m_modelo ? m_modelo->dataset() : nullptr;
    const int linha = currentIndex().row();
    if (!d || !d->isOpen() || linha < 0 || linha >= m_modelo->rowCount())
        return -1;
    const QVariant v = d->valueAt(linha, QStringLiteral("Cod_Jogo"));
    return v.isNull() ? -1 : v.toInt();
}

bool GradeJogos::vaiParaJogo(int codJogo, int coluna, bool foco)
{
    const int linha = linhaDoJogo(codJogo);
    if (linha < 0)
        return false;
    const QModelIndex alvo = m_modelo->index(linha, coluna == colunaGols2() ? colunaGols2() : colunaGols1());
    if (currentIndex() != alvo)
        setCurrentIndex(alvo);
    scrollTo(alvo);
    mostraEditor();
    if (foco) {
        // Focus to the open score editor (taking it away would close the editor).
        if (QWidget* ed = indexWidget(currentIndex()))
            ed->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString GradeJogos::nomeDoPlacar(const QModelIndex& indice) const
{
    const Dataset* d = m_modelo ? m_modelo->dataset() : nullptr;
    if (!d || !d->isOpen() || !indice.isValid() || indice.row() >= m_modelo->rowCount())
        return QString();
    const int linha = indice.row();
    const auto campo = [&](const char* nome) { return ModeloDataset::texto(d->valueAt(linha, QString::fromLatin1(nome))); };
    const bool primeiro = indice.column() != colunaGols2();
    return QStringLiteral("Gols de %1 contra %2, %3")
        .arg(campo(primeiro ? "NomeTime1" : "NomeTime2"), campo(primeiro ? "NomeTime2" : "NomeTime1"), campo("Dia"));
}

QString GradeJogos::textoDaLinha(int linha, int coluna, const QString& digitado) const
{
    const Dataset* d = m_modelo ? m_modelo->dataset() : nullptr;
    if (!d || !d->isOpen() || linha < 0 || linha >= m_modelo->rowCount())
        return QString();
    const auto campo = [&](const char* nome) { return ModeloDataset::texto(d->valueAt(linha, QString::fromLatin1(nome))); };
    // What the cells show, the score being typed included.
    const auto gols = [&](int c) { return c == coluna ? digitado : m_modelo->index(linha, c).data().toString(); };
    const QString g1 = gols(colunaGols1()).trimmed();
    const QString g2 = gols(colunaGols2()).trimmed();
    if (g1.isEmpty() && g2.isEmpty())
        return QStringLiteral("%1, %2 x %3, sem placar").arg(campo("Dia"), campo("NomeTime1"), campo("NomeTime2"));
    QStringList partes{campo("NomeTime1"), g1, QStringLiteral("x"), g2, campo("NomeTime2")};
    partes.removeAll(QString());
    return QStringLiteral("%1, %2").arg(campo("Dia"), partes.join(QLatin1Char(' ')));
}

void GradeJogos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica)
{
    if (dica == QAbstractItemDelegate::EditNextItem || dica == QAbstractItemDelegate::EditPreviousItem) {
        // Tab goes from the first score to the second and on out of the grid;
        // Shift+Tab back from the second to the first and out before the grid.
        // The typed score is already handed to the row; the row is not left.
        const bool avante = dica == QAbstractItemDelegate::EditNextItem;
        const QModelIndex atual = currentIndex();
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        const int g1 = colunaGols1(), g2 = colunaGols2();
        if (atual.isValid() && avante && atual.column() == g1) {
            setCurrentIndex(model()->index(atual.row(), g2));
        } else if (atual.isValid() && !avante && atual.column() == g2) {
            setCurrentIndex(model()->index(atual.row(), g1));
        } else {
            QWidget* w = this;
            do {
                w = avante ? w->nextInFocusChain() : w->previousInFocusChain();
            } while (w != this && (isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
                                   || !(w->focusPolicy() & Qt::TabFocus) || w->window() != window()));
            if (w != this)
                w->setFocus(avante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        QTimer::singleShot(0, this, &GradeJogos::mostraEditor);
        return;
    }
    QTableView::closeEditor(editor, dica);
    // Enter and Escape close the editor, and so does the focus leaving it; the
    // score cell shows it again once the closing is done (a move to another cell
    // has opened its own by then). It takes the focus only if the grid has it.
    QTimer::singleShot(0, this, &GradeJogos::mostraEditor);
}

void GradeJogos::keyPressEvent(QKeyEvent* e)
{
    // The Menu key and Shift+F10 (also typed in the score editor, which passes
    // them on) open the match menu over the current cell.
    if (pedeMenu(e)) {
        e->accept();
        const QModelIndex atual = currentIndex();
        if (atual.isValid())
            emit customContextMenuRequested(visualRect(atual).center());
        return;
    }
    const QModelIndex antes = currentIndex();
    QTableView::keyPressEvent(e);
    const int k = e->key();
    const bool vertical = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    if (vertical && antes.isValid() && currentIndex().row() == antes.row()) {
        // At the top or bottom edge the cursor stays in its row; leaving it
        // still saves the typed row, as a move to another row would.
        e->accept();
        emit saiuPelaBorda();
    }
}

void GradeJogos::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // The focus coming back to the grid (after a message box, or by Tab) goes
    // on to the score editor shown on the current cell.
    if (QWidget* ed = indexWidget(currentIndex()); ed && ed->isEnabled()) {
        ed->setFocus(e->reason());
        // Qt tells screen readers of the grid's focus once this returns, after
        // the editor's: they would take the table for the focus. That late word
        // is held back until the event that moved the focus is done.
        m_silencioFoco.comeca();
        QTimer::singleShot(0, this, [this] { m_silencioFoco.termina(); });
    }
}

void GradeJogos::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    // A click on the current score cell brings its editor back (after a popup, for instance).
    mostraEditor();
}

void GradeJogos::currentChanged(const QModelIndex& atual, const QModelIndex& anterior)
{
    QTableView::currentChanged(atual, anterior);
    if (!atual.isValid())
        return;
    // The cursor rests only on the score cells: the columns up to X go to the
    // first score, the columns after the second score go back to it.
    const int g1 = colunaGols1(), g2 = colunaGols2();
    const int x = m_modelo ? m_modelo->colunaDoCampo(QStringLiteral("X")) : -1;
    int alvo = atual.column();
    if (alvo < g1 || alvo == x)
        alvo = g1;
    else if (alvo > g2)
        alvo = g2;
    if (alvo != atual.column()) {
        selectionModel()->setCurrentIndex(model()->index(atual.row(), alvo), QItemSelectionModel::NoUpdate);
        return;
    }
    emit colunaEntrou();
}

// ---------------------------------------------------------------------------

MenuJogos::MenuJogos(GradeJogos* grade, QWidget* dono)
    : QObject(dono)
    , m_grade(grade)
{
    PopupMenu1 = new QMenu(dono);
    imConfrontos = PopupMenu1->addAction(QStringLiteral("&Confrontos"));
    imAlterarData = PopupMenu1->addAction(QStringLiteral("&Alterar Data"));
    PopupMenu1->addSeparator();
    imTime1 = PopupMenu1->addAction(QStringLiteral("Time1"), this, &MenuJogos::imTime1Click);
    imEmpate = PopupMenu1->addAction(QStringLiteral("Empate"), this, &MenuJogos::imEmpateClick);
    imTime2 = PopupMenu1->addAction(QStringLiteral("Time2"), this, &MenuJogos::imTime2Click);
    PopupMenu1->addSeparator();
    imAnula = PopupMenu1->addAction(QStringLiteral("Anula &Projeção"), this, &MenuJogos::imAnulaClick);

    // Up on the first row or Down on the last leaves the row: it is saved; so
    // does the focus leaving the grid.
    connect(grade, &GradeJogos::saiuPelaBorda, this, &MenuJogos::grava);
    connect(grade, &GradeJogos::saiuDaGrade, this, &MenuJogos::grava);
    // The items always match the row the menu opens on.
    connect(grade, &GradeJogos::colunaEntrou, this, &MenuJogos::prepara);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &MenuJogos::prepara);
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, m_grade, [this] {
            m_grade->mostraEditor();
            // The menu was opened from the grid: the keyboard goes back to the
            // score the user was on once the menu is gone (a pick fetches the
            // rows again, and the focus would stay on the hidden menu), unless a
            // window opened by an item holds it or the user clicked elsewhere.
            QWidget* foco = QApplication::focusWidget();
            const bool perdido = !foco || !foco->isVisible() || foco == m_grade->window() || foco == m_grade
                || m_grade->isAncestorOf(foco);
            QWidget* modal = QApplication::activeModalWidget();
            if (m_voltaFoco && perdido && m_grade->isVisible() && m_grade->window()->isActiveWindow()
                && !QApplication::activePopupWidget() && (!modal || modal == m_grade->window()))
                m_grade->voltaAoPlacar();
            m_voltaFoco = false;
        });
    });
    connect(grade, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        Dataset* d = jogos();
        // One request opens one menu: the window system may send a Menu key both
        // as a menu request and as a key press.
        if (!d || !d->isOpen() || d->isEmpty() || PopupMenu1->isVisible())
            return;
        // The clicked cell becomes the current one first.
        const QModelIndex alvo = m_grade->indexAt(pos);
        if (alvo.isValid())
            m_grade->setCurrentIndex(alvo);
        m_voltaFoco = m_grade->temFoco();
        Acessibilidade::abreMenu(PopupMenu1, m_grade->viewport()->mapToGlobal(pos));
    });
}

QAction* MenuJogos::adicionaItem(const QString& texto)
{
    auto* a = new QAction(texto, PopupMenu1);
    const QList<QAction*> itens = PopupMenu1->actions();
    const qsizetype i = itens.indexOf(imAlterarData);
    PopupMenu1->insertAction(i + 1 < itens.size() ? itens[i + 1] : nullptr, a);
    return a;
}

Dataset* MenuJogos::jogos() const
{
    return m_grade->modelo() ? m_grade->modelo()->dataset() : nullptr;
}

void MenuJogos::prepara()
{
    Dataset* d = jogos();
    const bool temLinha = d && d->isOpen() && !d->isEmpty();
    imTime1->setText(temLinha ? d->asString(QStringLiteral("NomeTime1")) : QString());
    imTime2->setText(temLinha ? d->asString(QStringLiteral("NomeTime2")) : QString());
    const Palpites::Oferta o = temLinha ? Palpites::oferta(d->asString(QStringLiteral("Situacao"))) : Palpites::Oferta();
    imTime1->setEnabled(o.palpites);
    imEmpate->setEnabled(o.palpites);
    imTime2->setEnabled(o.palpites);
    imAnula->setEnabled(o.anula);
    imConfrontos->setEnabled(true);
    imAlterarData->setEnabled(true);
}

bool MenuJogos::grava()
{
    ModeloDataset* m = m_grade->modelo();
    if (!m)
        return true;
    m_grade->confirmaEditor();
    return m->gravaOuDescarta();
}

void MenuJogos::aplicaPalpite(Regras::Palpite palpite)
{
    Dataset* d = jogos();
    if (!d || !d->isOpen() || d->isEmpty())
        return;
    m_grade->confirmaEditor();
    const int cod = m_grade->jogoAtual();
    const int coluna = m_grade->currentIndex().column();
    Palpites::aplica(*d, palpite);
    prepara();
    // The save fetches the rows again: the cursor goes back to the picked match.
    if (!m_grade->vaiParaJogo(cod, coluna, false))
        m_grade->mostraEditor();
}

void MenuJogos::imTime1Click() { aplicaPalpite(Regras::Palpite::Vitoria); }
void MenuJogos::imEmpateClick() { aplicaPalpite(Regras::Palpite::Empate); }
void MenuJogos::imTime2Click() { aplicaPalpite(Regras::Palpite::Derrota); }
void MenuJogos::imAnulaClick() { aplicaPalpite(Regras::Palpite::Nenhum); }

// ---------------------------------------------------------------------------

namespace Palpites {

Oferta oferta(const QString& situacao)
{
    const auto sit = Regras::situacao(situacao);
    Oferta o;
    o.palpites = sit != Regras::Situacao::Concluido;
    o.anula = o.palpites && sit == Regras::Situacao::Projetado;
    return o;
}

bool aplica(Dataset& d, Regras::Palpite palpite)
{
    // A pick makes the match projected; annulling it makes it not played.
    const QString p1 = Regras::letra(palpite);
    const QString p2 = Regras::letra(Regras::espelho(palpite));
    const QString situacao = Regras::letra(palpite == Regras::Palpite::Nenhum ? Regras::Situacao::NaoJogado
                                                                              : Regras::Situacao::Projetado);
    if (!d.isOpen() || d.isEmpty())
        return false;
    const bool ok = Erros::protege([&] {
        d.edit();
        d.setValue(QStringLiteral("Proj_Time1"), p1);
        d.setValue(QStringLiteral("Proj_Time2"), p2);
        d.setValue(QStringLiteral("Situacao"), situacao);
        d.post();
    });
    if (!ok && d.editing())
        d.cancel();
    return ok;
}

QString dica(const QString& time1, const QString& time2, double casa, double empate, double fora)
{
    const auto pct = [](double p) { return Chances::texto(Chances::Chance{p, false}); };
    return QStringLiteral("Chances deste jogo:\n%1 vence: %2\nEmpate: %3\n%4 vence: %5")
        .arg(time1, pct(casa), pct(empate), time2, pct(fora));
}

} // namespace Palpites
