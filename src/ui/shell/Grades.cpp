#include "ui/shell/Grades.h"

#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "ui/shell/Estilo.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>
#include <QTableView>
#include <cmath>

void aplicaLarguras(const ModeloDataset& modelo, QTableView* visao)
{
    // Narrow columns (a one-pixel hidden one) need the header's minimum lowered.
    visao->horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < modelo.columnCount(); ++c)
        visao->setColumnWidth(c, modelo.coluna(c).largura);
}

int estilizaGrade(QTableView* grade)
{
    grade->setFont(Estilo::arial(12, false));
    const int altura = static_cast<int>(std::ceil(grade->fontMetrics().height() * 1.1));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade->setShowGrid(true);
    grade->setWordWrap(false);
    grade->setIconSize(QSize(15, 15));
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setMinimumSectionSize(altura);
    grade->verticalHeader()->setDefaultSectionSize(altura);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->horizontalHeader()->setStyleSheet(Estilo::titulosDeGrade());
    QPalette p = grade->palette();
    p.setColor(QPalette::Base, Estilo::pagina);
    p.setColor(QPalette::Window, Estilo::pagina);
    p.setColor(QPalette::Text, Qt::black);
    grade->setPalette(p);
    Grades::acessivel(grade);
    return altura;
}

namespace {

const char* const kMarcaGrade = "gz_gradeAcessivel";

// Drawn over the grid's viewport: the frame of the current cell while the
// grid has the focus. It lets the mouse through and never takes the focus.
class MolduraCelula : public QWidget {
public:
    explicit MolduraCelula(QAbstractItemView* grade)
        : QWidget(grade->viewport())
        , m_grade(grade)
    {
        setObjectName(QStringLiteral("gz_molduraCelula"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(grade->viewport()->rect());
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_grade->hasFocus())
            return;
        const QModelIndex atual = m_grade->currentIndex();
        if (!atual.isValid())
            return;
        const QRect r = m_grade->visualRect(atual);
        if (r.isEmpty())
            return;
        // Inside the cell, so the cell's own repaint redraws it.
        const int e = Estilo::espessuraCelulaAtual;
        QPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(Estilo::celulaFocada);
        QRegion anel(r);
        anel -= QRegion(r.adjusted(e, e, -e, -e));
        for (const QRect& faixa : anel)
            p.drawRect(faixa);
    }

private:
    QAbstractItemView* m_grade;
};

// Follows the grid's focus: hides the selection colours while the focus is
// elsewhere (a pop-up menu over the grid keeps them), and keeps the frame of
// the current cell the size of the viewport and up to date.
class VigiaGrade : public QObject {
public:
    VigiaGrade(QAbstractItemView* grade, MolduraCelula* moldura)
        : QObject(grade)
        , m_grade(grade)
        , m_moldura(moldura)
    {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        if (!grade->hasFocus())
            escondeSelecao(true);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo == m_grade) {
            if (e->type() == QEvent::FocusIn) {
                escondeSelecao(false);
                ligaAtual();
                m_moldura->update();
            } else if (e->type() == QEvent::FocusOut) {
                if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                    escondeSelecao(true);
                m_moldura->update();
            }
        } else if (alvo == m_grade->viewport()) {
            if (e->type() == QEvent::Resize)
                m_moldura->setGeometry(m_grade->viewport()->rect());
            else if (e->type() == QEvent::Paint)
                m_moldura->raise();
        }
        return false;
    }

private:
    // The grid's palette while it has no focus: selected cells in the
    // colours of the others. The selection colours come back with the focus.
    void escondeSelecao(bool esconde)
    {
        if (esconde == m_escondida)
            return;
        m_escondida = esconde;
        QPalette p = m_grade->palette();
        constexpr QPalette::ColorGroup grupos[2] = {QPalette::Active, QPalette::Inactive};
        for (int g = 0; g < 2; ++g) {
            if (esconde) {
                m_realce[g] = p.color(grupos[g], QPalette::Highlight);
                m_textoRealce[g] = p.color(grupos[g], QPalette::HighlightedText);
                p.setColor(grupos[g], QPalette::Highlight, p.color(grupos[g], QPalette::Base));
                p.setColor(grupos[g], QPalette::HighlightedText, p.color(grupos[g], QPalette::Text));
            } else {
                p.setColor(grupos[g], QPalette::Highlight, m_realce[g]);
                p.setColor(grupos[g], QPalette::HighlightedText, m_textoRealce[g]);
            }
        }
        m_grade->setPalette(p);
    }

    // The current cell follows the selection model the grid has now (a
    // model set after the grid was prepared brings a new one).
    void ligaAtual()
    {
        QItemSelectionModel* s = m_grade->selectionModel();
        if (!s || s == m_selecao)
            return;
        m_selecao = s;
        connect(s, &QItemSelectionModel::currentChanged, m_moldura, [m = m_moldura] { m->update(); });
    }

    QAbstractItemView* m_grade;
    MolduraCelula* m_moldura;
    QPointer<QItemSelectionModel> m_selecao;
    QColor m_realce[2];
    QColor m_textoRealce[2];
    bool m_escondida = false;
};

} // namespace

namespace Grades {

void acessivel(QAbstractItemView* grade)
{
    if (!grade || grade->property(kMarcaGrade).toBool())
        return;
    grade->setProperty(kMarcaGrade, true);
    grade->setTabKeyNavigation(false);
    grade->setFocusPolicy(Qt::StrongFocus);
    new VigiaGrade(grade, new MolduraCelula(grade));
}

} // namespace Grades
