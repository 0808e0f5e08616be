/*
 * Shows each club's simulated season chances as a table, a heat map of finishing places with its
 * colour key, and a panel of the chosen club's decisive matches. atualiza reads the season and
 * builds a key from its fingerprint, the projections tick box, the simulation count and the
 * database name. It then shows a cached result or starts a Chances::Simulacao. A 40 ms timer runs
 * acompanha, which shows partial numbers and, when the run ends, moves it into the shared cache
 * and m_feita. mostra fills the model, the map, the note and the open club panel; the panel's
 * matches need m_feita. A pick saved from the panel's menu calls atualiza again.
 */
#include "ui/screens/PaginaChances.h"
#include "ui/shell/Acessibilidade.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/errors/Erros.h"
#include "ui/screens/GradeJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Grades.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

// The number of seasons each run is asked for. It is part of the cache key, and acompanha divides
// by it (raised to at least 1) for the progress bar.
int PaginaChances::simulacoes = 100000;

namespace {

// The chances kept per state of the database (and tick box), with the finished
// simulation whose seasons give the matches that matter.
struct Guardado {
    // The final numbers, shown again as they are when the same key comes back.
    Chances::Resultado resultado;
    // Shared so the cache entry and m_feita can both hold the same finished run.
    std::shared_ptr<const Chances::Simulacao> simulacao;
};
// A function-local static, so every page shares one cache, built on first use; esqueceCache
// empties it.
QHash<QByteArray, Guardado>& cache()
{
    static QHash<QByteArray, Guardado> c;
    return c;
}
// Each kept simulation holds its record of the seasons' results: few are kept.
const int kGuardados = 4;

// The number of places marked at each end of the map as the semifinal and relegation zones.
// paintEvent lowers it to n when there are fewer clubs.
const int kZona = 4;

// ------------------------------------------- the heat map for screen readers

// A cell of the map: its text says the club, the place and the chance.
class CelulaMapa : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The map is held through a QPointer. Once the widget is destroyed, isValid turns false and
    // the cell returns empty text and rectangles instead of reading it.
    CelulaMapa(MapaChances* mapa, int linha, int lugar)
        : m_mapa(mapa)
        , m_linha(linha)
        , m_lugar(lugar)
    {
    }
    bool isValid() const override
    {
        return m_mapa && m_linha < m_mapa->linhas().size() && m_lugar < m_mapa->linhas().size();
    }
    QObject* object() const override { return nullptr; }
    // The cell belongs to the native window of the map's top-level widget.
    QWindow* window() const override { return m_mapa ? m_mapa->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_mapa); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return m_mapa->textoCelula(m_linha, m_lugar);
        if (t == QAccessible::Value)
            return Chances::texto(m_mapa->linhas()[m_linha].colocacoes.value(m_lugar));
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_mapa->celula(m_linha, m_lugar);
        // Accessibility expects screen coordinates, so the widget-local cell rectangle is moved to
        // global ones.
        return QRect(m_mapa->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        // A cell reports focus only while the map has the keyboard and this cell is the map's
        // current one (linhaAtual, lugarAtual).
        s.focused = m_mapa && m_mapa->hasFocus() && m_mapa->linhaAtual() == m_linha && m_mapa->lugarAtual() == m_lugar;
        s.invisible = !m_mapa || !m_mapa->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The only extra interface offered is the table cell one, through which
        // MapaAcessivel::indexOfChild reads the row and column.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_lugar; }
    int rowIndex() const override { return m_linha; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<MapaChances> m_mapa;
    int m_linha, m_lugar;
};

// The map as a table: a row per club, a column per place.
class MapaAcessivel : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // Wraps a MapaChances with the Table role. fabricaMapa creates it for each map widget.
    explicit MapaAcessivel(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Table)
    {
    }
    // Every cell handed out was registered with QAccessible. The ids kept in m_celulas are
    // released here, together with the table.
    ~MapaAcessivel() override
    {
        for (QAccessible::Id id : std::as_const(m_celulas))
            QAccessible::deleteAccessibleInterface(id);
    }
    MapaChances* mapa() const { return static_cast<MapaChances*>(widget()); }
    // The table is square: one row per club and one column per place, both equal to the number of
    // rows the map holds.
    int n() const { return static_cast<int>(mapa()->linhas().size()); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // Children are numbered row by row as linha * n + lugar. For example, with n = 28, child 30 is
    // row 1, place 2, which matches the child index defineAtual sends in its focus event.
    int childCount() const override { return n() * n(); }
    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < childCount() ? cellAt(i / n(), i % n()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        if (!filho || filho->role() != QAccessible::Cell || filho->parent() != this)
            return -1;
        auto* c = const_cast<QAccessibleInterface*>(filho)->tableCellInterface();
        // The inverse of child(): row 1, column 2 with n = 28 gives 30.
        return c ? c->rowIndex() * n() + c->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Screen readers ask with screen coordinates. Every cell is tested in turn against the
        // point mapped into the map.
        const QPoint p = mapa()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < n(); ++i)
            for (int k = 0; k < n(); ++k)
                if (mapa()->celula(i, k).contains(p))
                    return cellAt(i, k);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return mapa()->hasFocus() ? cellAt(mapa()->linhaAtual(), mapa()->lugarAtual()) : nullptr;
    }
    // Table.
    QAccessibleInterface* cellAt(int linha, int lugar) const override
    {
        if (linha < 0 || lugar < 0 || linha >= n() || lugar >= n())
            return nullptr;
        // A cell's key packs the row and place as linha * 1000 + lugar, and modelChange unpacks it
        // with / and %. For example, row 3, place 12 gives 3012.
        const int chave = linha * 1000 + lugar;
        // A cell already asked for is returned again, so a screen reader keeps meeting the same
        // object and id.
        if (const auto it = m_celulas.constFind(chave); it != m_celulas.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto* c = new CelulaMapa(mapa(), linha, lugar);
        // The new cell is registered with QAccessible, and its id is kept so modelChange and the
        // destructor can release it.
        m_celulas.insert(chave, QAccessible::registerAccessibleInterface(c));
        return c;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int lugar) const override { return QStringLiteral("%1º lugar").arg(lugar + 1); }
    QString rowDescription(int linha) const override { return mapa()->linhas().value(linha).time; }
    int columnCount() const override { return n(); }
    int rowCount() const override { return n(); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Called by Qt for the table model change event that defineLinhas sends after each new set of
    // rows.
    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // Cells read the map as it is; those past a shorter map go.
        for (auto it = m_celulas.begin(); it != m_celulas.end();) {
            // For example, key 3012 is row 3, place 12. It is released once the map holds 12 clubs
            // or fewer.
            if (it.key() / 1000 >= n() || it.key() % 1000 >= n()) {
                QAccessible::deleteAccessibleInterface(*it);
                it = m_celulas.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // Mutable because cellAt is const yet creates and records cells.
    mutable QHash<int, QAccessible::Id> m_celulas;
};

// Qt asks every installed factory for every object. This one answers only for a widget whose class
// name is MapaChances and returns null otherwise, so Qt's own interfaces serve the rest.
QAccessibleInterface* fabricaMapa(const QString& classe, QObject* objeto)
{
    if (classe == QLatin1String("MapaChances") && objeto && objeto->isWidgetType())
        return new MapaAcessivel(static_cast<QWidget*>(objeto));
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- heat map

MapaChances::MapaChances(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mapaChances"));
    setAccessibleName(QStringLiteral("Mapa das colocações"));
    setAccessibleDescription(QStringLiteral("A chance de cada time terminar a primeira fase em cada lugar"));
    setMouseTracking(true);
    // A strong focus policy lets both Tab and a click give the map the keyboard, which it walks
    // cell by cell in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

// Returns an empty string for a cell outside the data. mostraDica and focusOutEvent rely on that.
QString MapaChances::textoCelula(int linha, int lugar) const
{
    if (linha < 0 || lugar < 0 || linha >= m_linhas.size() || lugar >= m_linhas[linha].colocacoes.size())
        return QString();
    return QStringLiteral("%1, %2º lugar: %3")
        .arg(m_linhas[linha].time)
        .arg(lugar + 1)
        .arg(Chances::texto(m_linhas[linha].colocacoes[lugar]));
}

// m_atual keeps the place in x and the row in y, both clamped to 0..n-1, or to 0 when there are no
// rows. For example, place 30 with 28 clubs becomes 27. An unchanged cell returns early, so
// nothing is repainted or announced.
void MapaChances::defineAtual(int linha, int lugar)
{
    const int n = static_cast<int>(m_linhas.size());
    const QPoint novo(std::clamp(lugar, 0, std::max(0, n - 1)), std::clamp(linha, 0, std::max(0, n - 1)));
    if (novo == m_atual)
        return;
    m_atual = novo;
    update();
    if (hasFocus()) {
        mostraDica();
        if (QAccessible::isActive() && n > 0) {
            QAccessibleEvent ev(this, QAccessible::Focus);
            // The same row-major child index that MapaAcessivel::child decodes.
            ev.setChild(m_atual.y() * n + m_atual.x());
            QAccessible::updateAccessibility(&ev);
        }
    }
}

void MapaChances::mostraDica()
{
    // The hint a pointer would show, for the keyboard's current cell.
    const QString t = textoCelula(m_atual.y(), m_atual.x());
    if (t.isEmpty())
        return;
    const QRect r = celula(m_atual.y(), m_atual.x());
    // The tip is tied to the cell's rectangle and sits just past its lower right corner.
    QToolTip::showText(mapToGlobal(r.bottomRight() + QPoint(2, 2)), t, this, r);
}

// Arrows move one cell and PageUp or PageDown move 7 rows. Home and End go to the first or last
// place, and to the first or last row with Ctrl. Values past the edges are left to defineAtual to
// clamp: row 25 plus 7 with 28 clubs becomes 27.
void MapaChances::keyPressEvent(QKeyEvent* e)
{
    const int n = static_cast<int>(m_linhas.size());
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    int linha = m_atual.y(), lugar = m_atual.x();
    switch (e->key()) {
    case Qt::Key_Left: --lugar; break;
    case Qt::Key_Right: ++lugar; break;
    case Qt::Key_Up: --linha; break;
    case Qt::Key_Down: ++linha; break;
    case Qt::Key_PageUp: linha -= 7; break;
    case Qt::Key_PageDown: linha += 7; break;
    case Qt::Key_Home:
        lugar = 0;
        if (ctrl)
            linha = 0;
        break;
    case Qt::Key_End:
        lugar = n - 1;
        if (ctrl)
            linha = n - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter reports the current row; the page connects this to abreClube.
        if (n > 0)
            emit escolhido(m_atual.y());
        return;
    default:
        // Other keys go to the base class, so Tab still moves the focus on.
        QWidget::keyPressEvent(e);
        return;
    }
    defineAtual(linha, lugar);
}

void MapaChances::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // Clicks on the title strip are ignored. The m_linha > 0 test avoids dividing by zero before
    // defineMedidas has set a row height.
    if (p.y() >= m_titulo && m_linha > 0)
        defineAtual((p.y() - m_titulo) / m_linha, p.x() / kLargura);
    QWidget::mousePressEvent(e);
}

void MapaChances::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
    // After a click the pointer's own tooltip serves, so the keyboard hint is shown only for other
    // focus reasons.
    if (e->reason() != Qt::MouseFocusReason)
        mostraDica();
}

void MapaChances::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
    // Hides the tip only when it is this map's current-cell hint, leaving any other tooltip alone.
    if (QToolTip::isVisible() && QToolTip::text() == textoCelula(m_atual.y(), m_atual.x()))
        QToolTip::hideText();
}

// Geometry and the current cell are redone only when the number of clubs changes; a different set
// of numbers needs only a repaint. The reset event lets screen readers re-read the table and
// MapaAcessivel release cells past the new size.
void MapaChances::defineLinhas(const QVector<Chances::Linha>& linhas)
{
    const bool muda = linhas.size() != m_linhas.size();
    m_linhas = linhas;
    if (muda) {
        updateGeometry();
        defineAtual(m_atual.y(), m_atual.x());
    }
    update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent ev(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&ev);
    }
}

// The title height and row height come from the table beside the map, so the map's rows line up
// with the clubs' rows.
void MapaChances::defineMedidas(int alturaTitulo, int alturaLinha)
{
    m_titulo = alturaTitulo;
    m_linha = alturaLinha;
    updateGeometry();
    update();
}

QSize MapaChances::sizeHint() const
{
    // With no data yet it sizes itself for 28 clubs. The extra pixel on each side leaves room for
    // the last grid line.
    const int n = m_linhas.isEmpty() ? 28 : static_cast<int>(m_linhas.size());
    return QSize(n * kLargura + 1, m_titulo + n * m_linha + 1);
}

// A pure geometric rectangle with no bounds check. Callers check the row and place themselves.
QRect MapaChances::celula(int linha, int lugar) const
{
    return QRect(lugar * kLargura, m_titulo + linha * m_linha, kLargura, m_linha);
}

void MapaChances::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Estilo::pagina);
    const int n = static_cast<int>(m_linhas.size());
    // With no clubs only the page background is drawn.
    if (n == 0)
        return;
    // Title row: the places, the zones marked under them.
    p.fillRect(QRect(0, 0, n * kLargura, m_titulo), Estilo::botao);
    // The numbers are as high as the grid's titles allow, so wider than a
    // cell: each is centred on its cell, kept inside the map at its ends.
    p.setFont(Estilo::arial(10, true));
    p.setPen(Qt::white);
    const QFontMetrics fm(p.font());
    for (int k = 0; k < n; ++k)
        if (Chances::numerado(k, n)) {
            const QString t = QString::number(k + 1);
            const int w = fm.horizontalAdvance(t) + 2;
            // Each number is centred on its cell, then kept within 0..n*kLargura - w. For example,
            // place 1's box would start at a negative x when it is wider than the cell, so it is
            // moved to 0.
            const int x = std::clamp(k * kLargura + kLargura / 2 - w / 2, 0, n * kLargura - w);
            p.drawText(QRect(x, 0, w, m_titulo - 3), Qt::AlignCenter, t);
        }
    // The top zone covers the first z places and the bottom zone the last z. The lines drawn
    // further down mark the same boundaries across the rows.
    const int z = std::min(kZona, n);
    p.fillRect(QRect(0, m_titulo - 3, z * kLargura, 3), Estilo::zonaSemifinal);
    p.fillRect(QRect((n - z) * kLargura, m_titulo - 3, z * kLargura, 3), Estilo::zonaRebaixamento);

    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n && k < m_linhas[i].colocacoes.size(); ++k)
            p.fillRect(celula(i, k), Chances::cor(m_linhas[i].colocacoes[k], Estilo::pagina));
    // Light cell lines, and the zones' borders across the rows.
    p.setPen(QColor(255, 255, 255, 70));
    for (int k = 1; k < n; ++k)
        p.drawLine(k * kLargura, m_titulo, k * kLargura, m_titulo + n * m_linha);
    for (int i = 1; i < n; ++i)
        p.drawLine(0, m_titulo + i * m_linha, n * kLargura, m_titulo + i * m_linha);
    p.setPen(QPen(Estilo::zonaSemifinal, 2));
    p.drawLine(z * kLargura, m_titulo, z * kLargura, m_titulo + n * m_linha);
    p.setPen(QPen(Estilo::zonaRebaixamento, 2));
    p.drawLine((n - z) * kLargura, m_titulo, (n - z) * kLargura, m_titulo + n * m_linha);
    if (hasFocus()) {
        // The current cell: a black frame inside a white one, seen on every
        // step of the scale, from the page colour to the darkest brown.
        const QRect c = celula(m_atual.y(), m_atual.x());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 0));
        // A one-pixel white frame just outside the cell and two black ones inside it.
        p.drawRect(c.adjusted(-1, -1, 0, 0));
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(c.adjusted(0, 0, -1, -1));
        p.drawRect(c.adjusted(1, 1, -2, -2));
    }
}

bool MapaChances::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QPoint pt = h->pos();
        const int n = static_cast<int>(m_linhas.size());
        // The cell under the pointer. The test below rejects the title strip and anything past the
        // last row, place or club's colocacoes.
        const int lugar = pt.x() / kLargura, linha = (pt.y() - m_titulo) / m_linha;
        if (pt.y() >= m_titulo && lugar >= 0 && lugar < n && linha >= 0 && linha < n
            && lugar < m_linhas[linha].colocacoes.size()) {
            QToolTip::showText(h->globalPos(),
                               QStringLiteral("%1: %2 de terminar a primeira fase em %3º lugar")
                                   .arg(m_linhas[linha].time, Chances::texto(m_linhas[linha].colocacoes[lugar]))
                                   .arg(lugar + 1),
                               this, celula(linha, lugar));
        } else {
            // Off the cells the tip is hidden and the event is marked ignored, but it is still
            // reported as handled.
            QToolTip::hideText();
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------- colour key

EscalaChances::EscalaChances(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("escalaChances"));
    setAccessibleName(QStringLiteral("Escala de cores do mapa"));
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(1);
    l->setVerticalSpacing(1);
    // Blank first (a settled 0), then the steps of the scale.
    QStringList textos{QStringLiteral("0")};
    for (const Chances::Tom& t : Chances::kTons)
        textos << QString::fromUtf8(t.texto);
    for (int i = 0; i < textos.size(); ++i) {
        auto* amostra = new QFrame;
        amostra->setObjectName(QStringLiteral("amostra%1").arg(i));
        amostra->setFixedHeight(9);
        amostra->setFrameStyle(QFrame::Box | QFrame::Plain);
        amostra->setAutoFillBackground(true);
        QPalette pa = amostra->palette();
        pa.setColor(QPalette::Window, i == 0 ? Estilo::pagina : Cores::escalaChances[i - 1]);
        pa.setColor(QPalette::WindowText, QColor(0x5A, 0x6B, 0x80));
        amostra->setPalette(pa);
        auto* texto = new QLabel(textos[i]);
        texto->setFont(Estilo::arial(10));
        texto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->addWidget(amostra, 0, i);
        l->addWidget(texto, 1, i);
        l->setColumnStretch(i, 1);
    }
}

// ---------------------------------------------------------------- page

QVector<PaginaChances::Coluna> PaginaChances::legenda()
{
    // These five titles become model columns 3 to 7. mostra fills those columns in this order, so
    // the two must stay aligned.
    return {{QStringLiteral("P esp."), QStringLiteral("- Pontos esperados ao fim da primeira fase")},
            {QStringLiteral("1º"), QStringLiteral("- Chance de terminar a primeira fase em 1º lugar")},
            {QStringLiteral("Semi"), QStringLiteral("- Chance de ir às semifinais (1º a 4º lugar)")},
            {QStringLiteral("Título"), QStringLiteral("- Chance de ser o campeão")},
            {QStringLiteral("Rebaix."), QStringLiteral("- Chance de ser rebaixado (25º a 28º lugar)")}};
}

PaginaChances::PaginaChances(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Chances"));
    // A function-local static runs installFactory once per process however many pages are built.
    // The comma expression just gives it a bool to hold.
    static const bool fabricaInstalada = (QAccessible::installFactory(fabricaMapa), true);
    Q_UNUSED(fabricaInstalada);

    cbProjecoes = new QCheckBox(QStringLiteral("Considerar projeções"));
    cbProjecoes->setObjectName(QStringLiteral("cbProjecoes"));
    cbProjecoes->setChecked(true);
    cbProjecoes->setFont(Estilo::arial(11, true));
    // The focus mark: a dark frame (the style's own is too faint on the page colour).
    cbProjecoes->setStyleSheet(QStringLiteral("QCheckBox:focus { border: 2px solid %1; }").arg(Estilo::focoEscuro.name()));
    MarcaFoco::marcaPropria(cbProjecoes); // its own frame, no second ring
    // Toggling recomputes. The tick box is part of the cache key, so both states can be cached
    // side by side.
    connect(cbProjecoes, &QCheckBox::toggled, this, [this] { atualiza(); });

    barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("pbChances"));
    barra->setAccessibleName(QStringLiteral("Calculando chances"));
    // The range 0..1000 lets acompanha show progress in tenths of a percent.
    barra->setRange(0, 1000);
    barra->setTextVisible(false);
    barra->setFixedSize(160, 12);
    barra->hide();

    // Eight columns: the place, the badge, the club, then the five from legenda.
    m_modelo = new QStandardItemModel(0, 8, this);
    QStringList titulos{QStringLiteral("#"), QStringLiteral(" "), QStringLiteral("Time")};
    for (const Coluna& c : legenda())
        titulos << c.titulo;
    m_modelo->setHorizontalHeaderLabels(titulos);
    grade = new QTableView;
    grade->setObjectName(QStringLiteral("wwDBGrid4"));
    grade->setModel(m_modelo);
    grade->setAccessibleName(QStringLiteral("Chances dos times"));
    // estilizaGrade returns the row height. The map and the grid's fixed height are built from it.
    const int altura = estilizaGrade(grade);
    const int larguras[8] = {26, 22, 100, 44, 50, 50, 50, 54};
    // The total starts at 2 for the frame. The widths add up to 396, so the grid is fixed at 398
    // pixels and never scrolls sideways.
    int total = 2;
    for (int c = 0; c < 8; ++c) {
        grade->setColumnWidth(c, larguras[c]);
        total += larguras[c];
    }
    grade->setFixedWidth(total);
    const int titulo = grade->horizontalHeader()->sizeHint().height();
    grade->horizontalHeader()->setFixedHeight(titulo);
    // Room for the 28 clubs without scrolling, as the other grids.
    grade->setFixedHeight(titulo + 28 * altura + 2 * grade->frameWidth());

    mapa = new MapaChances;
    // The map's title strip matches the table's header plus its frame, and its rows match the
    // table's rows.
    mapa->defineMedidas(titulo + grade->frameWidth(), altura);

    nota = new QLabel;
    nota->setObjectName(QStringLiteral("lbNotaChances"));
    nota->setWordWrap(true);
    nota->setFont(Estilo::arial(11));
    nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    escala = new EscalaChances;
    // The key is as wide as the map it explains.
    escala->setFixedWidth(mapa->sizeHint().width());
    auto* unidade = new QLabel(QStringLiteral("Chance (%)"));
    unidade->setObjectName(QStringLiteral("lbUnidadeChances"));
    unidade->setFont(Estilo::arial(10, true));
    m_unidade = unidade;

    // The chosen club's panel, in the map's place and of its size: the points
    // it needs, then its matches that matter, each with a row per outcome.
    btMapa = new BotaoAzul(QStringLiteral("Mapa"));
    btMapa->setObjectName(QStringLiteral("btMapa"));
    btMapa->setToolTip(QStringLiteral("Volta ao mapa das colocações"));
    btMapa->setFixedSize(60, 20);
    connect(btMapa, &QPushButton::clicked, this, &PaginaChances::voltaAoMapa);
    tituloClube = new QLabel;
    tituloClube->setObjectName(QStringLiteral("lbClubeChances"));
    tituloClube->setFont(Estilo::arial(12, true));
    auto* cabecalhoClube = new QWidget;
    m_cabecalhoClube = cabecalhoClube;
    auto* lc = new QHBoxLayout(cabecalhoClube);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(tituloClube, 1);
    lc->addWidget(btMapa, 0, Qt::AlignRight | Qt::AlignVCenter);
    cabecalhoClube->setObjectName(QStringLiteral("cabecalhoClube"));
    cabecalhoClube->setFixedWidth(mapa->sizeHint().width());
    // The club title starts hidden; mostraVista swaps it with the key.
    cabecalhoClube->hide();

    lbPontos = new QLabel;
    lbPontos->setObjectName(QStringLiteral("lbPontosNecessarios"));
    lbPontos->setFont(Estilo::arial(11));
    lbPontos->setWordWrap(true);
    lbPontos->setToolTip(QStringLiteral("Pontos ao fim da primeira fase que dão ao menos 50, 90 e 99% de chance "
                                        "de ir às semifinais e de não ser rebaixado (–: nenhum total basta)"));
    listaJogos = new QTreeWidget;
    listaJogos->setObjectName(QStringLiteral("listaJogosDecisivos"));
    listaJogos->setAccessibleName(QStringLiteral("Jogos que mais mexem nas chances do time"));
    listaJogos->setColumnCount(4);
    listaJogos->setHeaderLabels({QStringLiteral("Se o jogo der"), QStringLiteral("Título"), QStringLiteral("Semi"),
                                 QStringLiteral("Rebaix.")});
    const char* dicasTitulos[4] = {"Os jogos a jogar que mais mexem nas chances do time, e cada resultado",
                                   "Chance de ser o campeão com esse resultado",
                                   "Chance de ir às semifinais com esse resultado",
                                   "Chance de ser rebaixado com esse resultado"};
    for (int c = 0; c < 4; ++c)
        listaJogos->headerItem()->setToolTip(c, QString::fromUtf8(dicasTitulos[c]));
    listaJogos->setRootIsDecorated(false);
    listaJogos->setIndentation(6);
    listaJogos->setItemsExpandable(false);
    listaJogos->setUniformRowHeights(true);
    listaJogos->setFont(Estilo::arial(11));
    listaJogos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listaJogos->header()->setStretchLastSection(false);
    listaJogos->header()->setSectionResizeMode(QHeaderView::Fixed);
    listaJogos->header()->setStyleSheet(Estilo::titulosDeGrade());
    {
        QPalette pa = listaJogos->palette();
        pa.setColor(QPalette::Base, Estilo::pagina);
        pa.setColor(QPalette::Window, Estilo::pagina);
        listaJogos->setPalette(pa);
    }
    // The grids' keyboard behaviour: Tab leaves, the current cell framed, no highlight without the focus.
    Grades::acessivel(listaJogos);
    listaJogos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listaJogos, &QWidget::customContextMenuRequested, this, &PaginaChances::menuDaLista);
    listaJogos->installEventFilter(this);
    menuPalpites = new QMenu(this);
    menuPalpites->setObjectName(QStringLiteral("menuPalpitesChances"));
    // Each action passes a Regras::Palpite as an int, and palpite casts it back.
    imTime1 = menuPalpites->addAction(QStringLiteral("Time1"), this, [this] { palpite(int(Regras::Palpite::Vitoria)); });
    imEmpate = menuPalpites->addAction(QStringLiteral("Empate"), this, [this] { palpite(int(Regras::Palpite::Empate)); });
    imTime2 = menuPalpites->addAction(QStringLiteral("Time2"), this, [this] { palpite(int(Regras::Palpite::Derrota)); });
    menuPalpites->addSeparator();
    imAnula = menuPalpites->addAction(QStringLiteral("Anula &Projeção"), this, [this] { palpite(int(Regras::Palpite::Nenhum)); });

    painelClube = new QWidget;
    painelClube->setObjectName(QStringLiteral("painelClube"));
    auto* lp = new QVBoxLayout(painelClube);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(3);
    lp->addWidget(lbPontos);
    lp->addWidget(listaJogos, 1);
    const int largura = mapa->sizeHint().width();
    // The first column takes the map's width less the three fixed columns and the list's frame on
    // both sides, so the list fits the map's width without a horizontal bar.
    const int colunas[4] = {largura - 46 - 46 - 50 - 2 * listaJogos->frameWidth(), 46, 46, 50};
    for (int c = 0; c < 4; ++c)
        listaJogos->setColumnWidth(c, colunas[c]);
    // The panel matches the map's width and the grid's height, and shares the map's grid cell.
    painelClube->setFixedSize(largura, grade->height());
    painelClube->hide();

    // A club is chosen by a click on its row, or with the keyboard in the table.
    grade->installEventFilter(this);
    // A click opens the chosen club's panel in place of the map.
    connect(grade, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            escolheClube(i.row());
    });
    // A row change made while the left button is down is left to the clicked handler.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // While a club's panel is on show, it follows the keyboard's row;
                // over the map, the arrows only move (Enter opens the panel).
                if (atual.isValid() && grade->hasFocus() && m_vista == VistaClube
                    && !(QApplication::mouseButtons() & Qt::LeftButton))
                    escolheClube(atual.row());
            });

    // Enter on the map opens the panel for the row it is on.
    connect(mapa, &MapaChances::escolhido, this, &PaginaChances::abreClube);

    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(cbProjecoes);
    topo->addSpacing(12);
    topo->addWidget(barra);
    topo->addStretch(1);
    topo->addWidget(unidade, 0, Qt::AlignTop);
    // The key stands over the heat map, the note under the table and map.
    // The note's top stays where it is whatever its length (it is longer
    // while the work goes on): the spare room is below it.
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(8);
    l->setVerticalSpacing(4);
    l->addLayout(topo, 0, 0);
    // The map and its key, or the chosen club's panel and its title, in the same cells.
    l->addWidget(escala, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(cabecalhoClube, 0, 1, Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(grade, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(mapa, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    l->addWidget(painelClube, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    // The note spans all three columns. Column 2 and row 3 take the spare room, so the grid, map
    // and note stay packed at the top left.
    l->addWidget(nota, 2, 0, 1, 3);
    l->setColumnStretch(2, 1);
    l->setRowStretch(3, 1);
    // Tab: the table, then the map or the club's list, then "Mapa".
    setTabOrder(cbProjecoes, grade);
    setTabOrder(grade, mapa);
    setTabOrder(mapa, listaJogos);
    setTabOrder(listaJogos, btMapa);

    m_relogio = new QTimer(this);
    // About 25 ticks a second; mostra runs on every fifth tick that has results.
    m_relogio->setInterval(40);
    connect(m_relogio, &QTimer::timeout, this, &PaginaChances::acompanha);
}

// The run is stopped and waited for before the page's members go.
PaginaChances::~PaginaChances() { cancela(); }

void PaginaChances::esqueceCache() { cache().clear(); }

void PaginaChances::cancela()
{
    m_relogio->stop();
    m_simulacao.reset(); // cancels and waits for the block under way
    // With the key cleared, a later atualiza cannot take a stopped run for one under way.
    m_chave.clear();
    barra->hide();
}

void PaginaChances::atualiza()
{
    Erros::protege([this] {
        QSqlDatabase db = Banco::principal();
        const Chances::Temporada t = Chances::le(db);
        Chances::Opcoes o;
        o.simulacoes = simulacoes;
        o.projecoes = cbProjecoes->isChecked();
        // The key joins the season's fingerprint, + or - for projections, the simulation count and
        // the database name. Any change to one of them is a new key. For example, unticking the
        // box after a cached run starts a new run.
        const QByteArray chave = Chances::impressao(t) + (o.projecoes ? "+" : "-") + QByteArray::number(o.simulacoes)
                                 + db.databaseName().toUtf8();
        const auto guardado = cache().constFind(chave);
        if (guardado != cache().constEnd()) {
            // A cached result replaces any run still going. Its finished simulation becomes
            // m_feita, so the club panel can list matches.
            cancela();
            m_feita = guardado->simulacao;
            mostra(guardado->resultado);
            return;
        }
        if (m_simulacao && m_chave == chave)
            return; // already under way for this state
        cancela();
        // m_feita is cleared so the club panel says it is calculating instead of listing matches
        // from an older state.
        m_feita.reset();
        m_simulacao = std::make_unique<Chances::Simulacao>(t, o);
        m_chave = chave;
        m_vez = 0;
        barra->setValue(0);
        barra->show();
        m_simulacao->inicia();
        m_relogio->start();
    });
}

void PaginaChances::acompanha()
{
    // The timer can tick after a run was handed over or cancelled; there is then nothing to
    // follow.
    if (!m_simulacao)
        return;
    const int feitas = m_simulacao->feitas();
    const int pedidas = std::max(1, simulacoes);
    // For example, 25,000 of 100,000 seasons sets the bar to 250 of 1000.
    barra->setValue(static_cast<int>(1000.0 * feitas / pedidas));
    if (!m_simulacao->terminou()) {
        // The first numbers as soon as there are some, then a few times a second.
        if (feitas > 0 && m_vez++ % 5 == 0)
            mostra(m_simulacao->resultado());
        return;
    }
    // The run is waited for before its final result is read.
    m_simulacao->aguarda();
    const Chances::Resultado r = m_simulacao->resultado();
    // At kGuardados entries the whole cache is emptied, not just one entry, before the new one
    // goes in.
    if (cache().size() >= kGuardados)
        cache().clear();
    // The unique pointer moves into a shared one, which leaves m_simulacao empty, so later ticks
    // and atualiza see no run under way.
    m_feita = std::shared_ptr<const Chances::Simulacao>(std::move(m_simulacao));
    cache().insert(m_chave, {r, m_feita});
    m_relogio->stop();
    m_chave.clear();
    barra->hide();
    mostra(r);
    // Emitted only when a run finishes here; a result taken from the cache in atualiza does not
    // emit it.
    emit calculado();
}

// Blocks until a run under way ends, then finishes it through acompanha. The shown result is
// returned only if it reports itself complete.
std::optional<Chances::Resultado> PaginaChances::resultadoCompleto()
{
    if (m_simulacao) {
        m_simulacao->aguarda();
        acompanha();
    }
    if (m_mostrado && m_mostrado->completo())
        return m_mostrado;
    return std::nullopt;
}

void PaginaChances::mostra(const Chances::Resultado& r)
{
    m_mostrado = r;
    const int n = static_cast<int>(r.linhas.size());
    m_modelo->setRowCount(n);
    // Items are created once per cell and reused. Text is set only when it differs.
    auto define = [this](int linha, int coluna, const QString& texto) {
        QStandardItem* item = m_modelo->item(linha, coluna);
        if (!item) {
            item = new QStandardItem;
            item->setEditable(false);
            item->setTextAlignment(coluna == 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
            m_modelo->setItem(linha, coluna, item);
        }
        if (item->text() != texto)
            item->setText(texto);
        return item;
    };
    // The badge side is one less than the row height, at most 15. For example, a row of 18 gives
    // 15 and a row of 14 gives 13.
    const int lado = std::min(15, grade->verticalHeader()->defaultSectionSize() - 1);
    for (int i = 0; i < n; ++i) {
        const Chances::Linha& l = r.linhas[i];
        define(i, 0, QString::number(i + 1));
        QStandardItem* icone = define(i, 1, QString());
        // Rows reorder as partial results arrive, so the badge is rebuilt only when the club at
        // this row changes or it has no image yet.
        if (icone->data(Qt::UserRole).toInt() != l.codigo || icone->data(Qt::DecorationRole).isNull()) {
            icone->setData(l.codigo, Qt::UserRole);
            // The badge says its club to a screen reader.
            icone->setData(l.time, Qt::AccessibleTextRole);
            // Without fmMenu or an image, DecorationRole stays null, so the next mostra tries
            // again.
            const QImage im = fmMenu ? fmMenu->imTime(l.codigo) : QImage();
            icone->setData(im.isNull() ? QVariant()
                                       : QVariant(QPixmap::fromImage(
                                             im.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                           Qt::DecorationRole);
        }
        define(i, 2, l.time);
        define(i, 3, Chances::textoPontos(l.pontosEsperados));
        define(i, 4, Chances::texto(l.primeiro));
        define(i, 5, Chances::texto(l.semifinal));
        define(i, 6, Chances::texto(l.titulo));
        define(i, 7, Chances::texto(l.rebaixamento));
    }
    mapa->defineLinhas(r.linhas);
    nota->setText(Chances::nota(r));
    // Each row's hint: the club's points needed, and what a click on it shows.
    for (int i = 0; i < n; ++i) {
        const Chances::Linha& l = r.linhas[i];
        const QString dica = QStringLiteral("%1\nPontos para a semifinal (50, 90 e 99%): %2\n"
                                            "Pontos para não cair (50, 90 e 99%): %3\n"
                                            "Clique para ver os jogos que mais mexem nas chances do time.")
                                 .arg(l.time, textoPontosNecessarios(l.pontosSemifinal),
                                      textoPontosNecessarios(l.pontosPermanencia));
        // Every column of the row gets the same hint, so the pointer finds it anywhere on the row.
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            if (QStandardItem* item = m_modelo->item(i, c); item && item->toolTip() != dica)
                item->setToolTip(dica);
    }
    // m_clube holds a club code, with 0 meaning none chosen. An open panel is refreshed with each
    // new result.
    if (m_clube != 0)
        preencheClube();
}

QString PaginaChances::textoPontosNecessarios(const int (&pontos)[3])
{
    QStringList t;
    // A negative total means no total suffices and is shown as a dash. For example, {12, 18, -1}
    // gives "12 · 18 · –".
    for (int p : pontos)
        t << (p < 0 ? QStringLiteral("–") : QString::number(p));
    return t.join(QStringLiteral(" · "));
}

void PaginaChances::mostraVista(Vista v)
{
    m_vista = v;
    const bool noMapa = v == VistaMapa;
    // The map, its key and its unit label trade places with the club title and panel in the same
    // grid cells.
    escala->setVisible(noMapa);
    mapa->setVisible(noMapa);
    m_unidade->setVisible(noMapa);
    m_cabecalhoClube->setVisible(!noMapa);
    painelClube->setVisible(!noMapa);
}

void PaginaChances::escolheClube(int linha)
{
    // A row outside the shown result is ignored, and the view does not change.
    if (!m_mostrado || linha < 0 || linha >= m_mostrado->linhas.size())
        return;
    // The club's code is kept, not its row, so the panel follows the club when later results
    // reorder the rows.
    m_clube = m_mostrado->linhas[linha].codigo;
    mostraVista(VistaClube);
    preencheClube();
}

void PaginaChances::abreClube(int linha)
{
    escolheClube(linha);
    // If the row was rejected, the view is still the map and the focus stays where it was.
    if (m_vista != VistaClube)
        return;
    // The keyboard goes on in the club's list, at its first match.
    if (!listaJogos->currentItem() && listaJogos->topLevelItemCount() > 0)
        listaJogos->setCurrentItem(listaJogos->topLevelItem(0));
    listaJogos->setFocus(Qt::OtherFocusReason);
}

void PaginaChances::voltaAoMapa()
{
    mostraVista(VistaMapa);
    // Back to the chosen club's row of the table.
    if (m_mostrado)
        for (int i = 0; i < m_mostrado->linhas.size(); ++i)
            if (m_mostrado->linhas[i].codigo == m_clube)
                grade->setCurrentIndex(m_modelo->index(i, 2));
    grade->setFocus(Qt::OtherFocusReason);
}

void PaginaChances::preencheClube()
{
    const Chances::Linha* linha = nullptr;
    if (m_mostrado)
        for (const Chances::Linha& l : m_mostrado->linhas)
            if (l.codigo == m_clube)
                linha = &l;
    // The list is rebuilt from nothing each time. A club absent from the shown result leaves the
    // panel empty.
    listaJogos->clear();
    if (!linha) {
        tituloClube->clear();
        lbPontos->clear();
        return;
    }
    tituloClube->setText(linha->time);
    lbPontos->setText(QStringLiteral("Pontos para a semifinal (50, 90 e 99%): <b>%1</b><br>"
                                     "Pontos para não cair (50, 90 e 99%): <b>%2</b>")
                          .arg(textoPontosNecessarios(linha->pontosSemifinal),
                               textoPontosNecessarios(linha->pontosPermanencia)));
    const auto aviso = [this](const QString& texto) {
        auto* item = new QTreeWidgetItem(listaJogos, QStringList{texto});
        item->setFirstColumnSpanned(true);
        item->setFlags(Qt::ItemIsEnabled);
    };
    // The matches come from the seasons of a finished computation.
    if (!m_feita) {
        aviso(QStringLiteral("Calculando…"));
        return;
    }
    const Chances::Temporada& t = m_feita->temporada();
    // The club's index in the simulated season, which need not match its row in the table; -1
    // leaves the list empty.
    int clube = -1;
    for (int i = 0; i < t.clubes.size(); ++i)
        if (t.clubes[i].codigo == m_clube)
            clube = i;
    QVector<Chances::Importancia> lista;
    if (clube >= 0)
        Erros::protege([&] { lista = m_feita->importantes(clube, kJogosDecisivos); });
    if (lista.isEmpty()) {
        aviso(QStringLiteral("Nenhum jogo a jogar muda as chances do time."));
        return;
    }
    const auto pct = [](double v, double vezes) {
        // When an outcome never happened in the simulated seasons, no chance under it can be read,
        // so a dash is shown.
        return vezes > 0 ? Chances::texto(Chances::Chance{v, false}) : QStringLiteral("–");
    };
    const QFont negrito = Estilo::arial(11, true);
    for (const Chances::Importancia& imp : lista) {
        // Match indices outside the season's list are skipped.
        if (imp.jogo < 0 || imp.jogo >= t.jogos.size())
            continue;
        const Chances::Jogo& j = t.jogos[imp.jogo];
        const QString casa = t.clubes.value(j.casa).time, fora = t.clubes.value(j.fora).time;
        auto* jogo = new QTreeWidgetItem(listaJogos,
                                         QStringList{QStringLiteral("%1ª rodada: %2 x %3").arg(j.rodada).arg(casa, fora)});
        jogo->setFirstColumnSpanned(true);
        jogo->setFont(0, negrito);
        // The match code sits on the match row and on each outcome row, so the context menu works
        // from any of them.
        jogo->setData(0, Qt::UserRole, j.codigo);
        jogo->setToolTip(0, QStringLiteral("Botão direito: palpites deste jogo"));
        const QString resultados[3] = {QStringLiteral("%1 vence").arg(casa), QStringLiteral("Empate"),
                                       QStringLiteral("%1 vence").arg(fora)};
        const double vezes[3] = {imp.vezes.casa, imp.vezes.empate, imp.vezes.fora};
        for (int k = 0; k < 3; ++k) {
            auto* r = new QTreeWidgetItem(jogo, QStringList{resultados[k], pct(imp.titulo[k], vezes[k]),
                                                            pct(imp.semifinal[k], vezes[k]),
                                                            pct(imp.rebaixamento[k], vezes[k])});
            r->setData(0, Qt::UserRole, j.codigo);
            for (int c = 1; c < 4; ++c)
                r->setTextAlignment(c, Qt::AlignCenter);
            const QString dica = QStringLiteral("%1: aconteceu em %2 das temporadas simuladas")
                                     .arg(resultados[k], Chances::texto(Chances::Chance{vezes[k], false}));
            for (int c = 0; c < 4; ++c)
                r->setToolTip(c, dica);
        }
        jogo->setExpanded(true);
    }
}

void PaginaChances::menuDaLista(const QPoint& pos)
{
    QTreeWidgetItem* item = listaJogos->itemAt(pos);
    // Notices carry no code, and without a finished run there are no names to offer, so no menu
    // opens.
    if (!item || !item->data(0, Qt::UserRole).isValid() || !m_feita)
        return;
    const int codigo = item->data(0, Qt::UserRole).toInt();
    listaJogos->setCurrentItem(item);
    bool achou = false;
    Erros::protege([&] {
        // A fresh Dataset on Jogos.DB is opened and positioned on the match. It stays in m_jogo
        // until palpite uses it or the next menu replaces it.
        m_jogo = std::make_unique<Dataset>();
        m_jogo->setTableName(QStringLiteral("Jogos.DB"));
        m_jogo->setIndexName(QStringLiteral("JogoIdx"));
        Estatisticas::ligaRegras(*m_jogo);
        m_jogo->open();
        achou = m_jogo->findKey({codigo});
    });
    if (!achou) {
        // A match that is not found drops the Dataset, and no menu opens.
        m_jogo.reset();
        return;
    }
    // The clubs' names as the list shows them; the items offered by the match's status.
    QString casa, fora;
    // The names come from the simulated season, so the menu matches what the list shows.
    for (const Chances::Jogo& j : m_feita->temporada().jogos)
        if (j.codigo == codigo) {
            casa = m_feita->temporada().clubes.value(j.casa).time;
            fora = m_feita->temporada().clubes.value(j.fora).time;
        }
    imTime1->setText(casa);
    imTime2->setText(fora);
    // The match's Situacao decides whether the three picks and the "Anula" item are enabled.
    const Palpites::Oferta o = Palpites::oferta(m_jogo->asString(QStringLiteral("Situacao")));
    imTime1->setEnabled(o.palpites);
    imEmpate->setEnabled(o.palpites);
    imTime2->setEnabled(o.palpites);
    imAnula->setEnabled(o.anula);
    Acessibilidade::abreMenu(menuPalpites, listaJogos->viewport()->mapToGlobal(pos));
}

void PaginaChances::palpite(int palpite)
{
    if (!m_jogo)
        return;
    const bool ok = Palpites::aplica(*m_jogo, static_cast<Regras::Palpite>(palpite));
    // The Dataset is used once. A second choice without a new menu finds no m_jogo and does
    // nothing.
    m_jogo.reset();
    // The chances follow the saved pick (a new state of the matches).
    if (ok)
        atualiza();
}

bool PaginaChances::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (alvo == grade || alvo == listaJogos)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The list's menu keys open the same menu at the centre of the current item.
        if (alvo == listaJogos && GradeJogos::pedeMenu(k) && listaJogos->currentItem()) {
            menuDaLista(listaJogos->visualItemRect(listaJogos->currentItem()).center());
            return true;
        }
        // Return, Enter and Space on a grid row open that club's panel and move the keyboard into
        // its list. The key is consumed so the grid does not act on it too.
        if (alvo == grade && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space)
            && grade->currentIndex().isValid()) {
            abreClube(grade->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}
