/*
 * Builds the head-to-head screen: a grid of the matches between two clubs, a band of totals for
 * both sides and a list for choosing another opponent. The constructor opens the club table and
 * fills the list model from it. Each activation calls VerConfrontos, which reruns the statement
 * for CodTime and CodAdver, sets the list to the opponent and fills the three value boxes from
 * Balanco::conta. Closing the list's drop-down emits fechou, which queues cbOutrosTimesCloseUp; it
 * takes the chosen club as the opponent unless it is the club itself, then rebuilds. m_aberta and
 * the saved focus widget decide where the keyboard lands after each rebuild.
 */
#include "ui/screens/pConfrontos.h"

#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"
#include "core/data/Balanco.h"
#include "core/data/Clubes.h"
#include "core/data/Dataset.h"
#include "core/data/ModeloDataset.h"
#include "ui/screens/GradeHistorico.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/Menu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QMessageBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Cleared by the destructor only when it still points at that screen.
TfConfrontos* fConfrontos = nullptr;

// Both parameters are tried in both code columns, so a match is found whichever club played first;
// rows come earliest first.
const char* const TfConfrontos::kSql = "select * from confrontos where (Cod_Time1=:Time or Cod_Time1=:Adver) and\n"
                                       "(Cod_time2=:Time or Cod_Time2=:Adver)\n"
                                       "order by data";

namespace {

using Estilo::arial;

// The autofill is what makes the Window colour paint; without it the band would show its parent's
// background.
QWidget* faixaVerde(const char* nome, QWidget* pai)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QLatin1String(nome));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, corFaixaVerde());
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
    return w;
}

// The shield image is scaled into a fixed 60×60 square whatever its own size.
QLabel* escudo(const char* nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFixedSize(60, 60);
    l->setScaledContents(true);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------

ListaTimes::ListaTimes(QWidget* parent)
    : QComboBox(parent)
{
    MarcaFoco::marcaPropria(this);
}

void ListaTimes::hidePopup()
{
    // Read before the base hides the drop-down, so fechou comes only when one was really open, not
    // on a hide call with nothing shown.
    const bool aberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (aberta)
        emit fechou();
}

void ListaTimes::keyPressEvent(QKeyEvent* e)
{
    // The keys that would change the club without the drop-down open it instead.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showPopup();
        e->accept();
        return;
    default:
        // Printable keys are swallowed so that typing a letter never jumps to a club by
        // QComboBox's keyboard search.
        if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            e->accept();
            return;
        }
        // Other keys, such as F4, Alt+Down and Tab, keep the base behaviour.
        QComboBox::keyPressEvent(e);
    }
}

void ListaTimes::wheelEvent(QWheelEvent* e)
{
    // Ignored, so the wheel scrolls the parent instead of changing the club under the pointer.
    e->ignore();
}

void ListaTimes::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    if (!hasFocus())
        return;
    // The focus frame on the list's edge, around the opponent's name laid over it.
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(Estilo::focoEscuro);
    QRegion anel(rect());
    // The full rectangle minus one inset by 2 pixels leaves a 2-pixel ring; for a 230×22 list the
    // hole is 226×18, and iterating the region paints its rectangles.
    anel -= QRegion(rect().adjusted(2, 2, -2, -2));
    for (const QRect& faixa : anel)
        p.drawRect(faixa);
}

// ---------------------------------------------------------------------------

TfConfrontos::TfConfrontos(QWidget* parent)
    : TfmPadrao(parent)
{
    setObjectName(QStringLiteral("fConfrontos"));
    setCaption(QStringLiteral(" CONFRONTOS"));

    // The club table supplies the names for both lookups and the list's rows, in NomeIdx order.
    Table2 = new Dataset(this);
    Table2->setTableName(QStringLiteral("Times1.DB"));
    Table2->setIndexName(QStringLiteral("NomeIdx"));
    Query1 = new Dataset(this);
    Query1->setSql(QString::fromUtf8(kSql));
    Query1->addCalcField(QStringLiteral("X"));
    Query1->addLookupField(QStringLiteral("Nome_time1"), QStringLiteral("Cod_Time1"), Table2,
                           QStringLiteral("Cod_Time"), QStringLiteral("Time"));
    Query1->addLookupField(QStringLiteral("Nome_time2"), QStringLiteral("Cod_Time2"), Table2,
                           QStringLiteral("Cod_Time"), QStringLiteral("Time"));
    // Every row gets the same "X", shown between the two scores.
    Query1->onCalcFields = [](Dataset& d) { d.setCalcValue(QStringLiteral("X"), QStringLiteral("X")); };

    dbgConfrontos = new GradeHistorico(Query1, QStringLiteral("dbgConfrontos"), centro());
    dbgConfrontos->setAccessibleName(QStringLiteral("Confrontos"));

    // The balance band: club, summary, opponent (its values mirrored before its labels).
    QWidget* balanco = faixaVerde("pnBalanco", centro());
    balanco->setFixedHeight(112);
    auto* lb = new QHBoxLayout(balanco);
    lb->setContentsMargins(10, 6, 10, 6);
    lb->setSpacing(6);
    // Only boxes given lines at creation are label boxes and go into rotulos; value boxes get
    // their lines in VerConfrontos.
    auto caixa = [this, balanco](const char* nome, Qt::Alignment al, int largura, const QStringList& linhas = {}) {
        auto* c = new CaixaLeitura(QLatin1String(nome), al, balanco);
        // One line per value or label: a line wider than its box is never broken.
        c->setWordWrapMode(QTextOption::NoWrap);
        c->setFixedWidth(largura);
        c->defineDestino(dbgConfrontos);
        if (!linhas.isEmpty()) {
            c->defineLinhas(linhas);
            rotulos << c;
        }
        return c;
    };
    const QStringList cincoRotulos = {QStringLiteral("Vitórias"), QStringLiteral("Derrotas"), QStringLiteral("Gols Pró"),
                                      QStringLiteral("Gols Contra"), QStringLiteral("Saldo ")};
    imTime = escudo("imTime", balanco);
    imAdver = escudo("imAdver", balanco);
    reTime = caixa("reTime", Qt::AlignRight, 50);
    reResumo = caixa("reResumo", Qt::AlignRight, 140);
    {
        // The average has up to fifteen significant digits, after a "0," when
        // below one (0,333333333333333): the box is as wide as that in its
        // font, margins included, so the whole value shows on one line.
        const QFontMetrics fm(reResumo->font());
        int digito = 0;
        for (char d = '0'; d <= '9'; ++d)
            digito = std::max(digito, fm.horizontalAdvance(QLatin1Char(d)));
        // "0," plus fifteen digits is sixteen digit widths and one decimal point: with a widest
        // digit of 7 pixels and a 3-pixel comma that is 16×7+3 = 115.
        const int media = 16 * digito + fm.horizontalAdvance(QLocale().decimalPoint());
        // The document margin and the frame count on both sides of the text.
        const int margens = 2 * int(std::ceil(reResumo->document()->documentMargin())) + 2 * reResumo->frameWidth();
        // The 140 floor wins unless the font is wide; the extra 2 pixels are slack against
        // rounding.
        reResumo->setFixedWidth(std::max(140, media + margens + 2));
    }
    reAdver = caixa("reAdver", Qt::AlignRight, 50);
    lb->addWidget(imTime, 0, Qt::AlignVCenter);
    lb->addSpacing(6);
    lb->addWidget(caixa("rotulosTime", Qt::AlignLeft, 100, cincoRotulos));
    lb->addWidget(reTime);
    lb->addStretch(1);
    lb->addWidget(caixa("rotulosResumo", Qt::AlignLeft, 75,
                        {QStringLiteral("Jogos"), QStringLiteral("Empates"), QStringLiteral("Gols "),
                         QStringLiteral("Média ")}));
    lb->addWidget(reResumo);
    lb->addStretch(1);
    lb->addWidget(reAdver);
    lb->addWidget(caixa("rotulosAdver", Qt::AlignLeft, 100, cincoRotulos));
    lb->addSpacing(6);
    lb->addWidget(imAdver, 0, Qt::AlignVCenter);

    // The opponent band: the sentence and the list of clubs.
    QWidget* adversario = faixaVerde("pnAdversario", centro());
    adversario->setFixedHeight(44);
    auto* la = new QHBoxLayout(adversario);
    la->setContentsMargins(10, 4, 10, 4);
    la->setSpacing(10);
    lbConfrontos = new QLabel(adversario);
    lbConfrontos->setObjectName(QStringLiteral("lbConfrontos"));
    lbConfrontos->setFont(arial(12, true));
    lbConfrontos->setWordWrap(true);
    la->addWidget(lbConfrontos, 1);
    cbOutrosTimes = new ListaTimes(adversario);
    cbOutrosTimes->setObjectName(QStringLiteral("cbOutrosTimes"));
    cbOutrosTimes->setFixedSize(230, 22);
    cbOutrosTimes->setFont(arial(12, false));
    cbOutrosTimes->setMaxVisibleItems(20);
    // A scrolling drop-down of twenty rows rather than one as tall as the screen.
    cbOutrosTimes->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Three columns, icon, name and state; column 1 is the one the closed list shows.
    m_lista = new QStandardItemModel(0, 3, this);
    cbOutrosTimes->setModel(m_lista);
    cbOutrosTimes->setModelColumn(1);
    auto* vista = new QTableView;
    vista->setObjectName(QStringLiteral("listaOutrosTimes"));
    vista->horizontalHeader()->hide();
    vista->verticalHeader()->hide();
    vista->setShowGrid(false);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setIconSize(QSize(15, 15));
    vista->verticalHeader()->setDefaultSectionSize(18);
    vista->setMinimumWidth(230);
    // setView hands the combo's model to the view, so the column widths are set after it, when the
    // three columns exist.
    cbOutrosTimes->setView(vista);
    vista->setColumnWidth(0, 22);
    vista->setColumnWidth(1, 150);
    vista->setColumnWidth(2, 36);
    la->addWidget(cbOutrosTimes);
    // The sentence labels the list for a screen reader, which reads the opponent as its value.
    lbConfrontos->setBuddy(cbOutrosTimes);
    // The opponent's name, laid over the list's text area.
    edAdversario = new QLineEdit(cbOutrosTimes);
    edAdversario->setObjectName(QStringLiteral("edAdversario"));
    edAdversario->setReadOnly(true);
    edAdversario->setFrame(false);
    edAdversario->setFocusPolicy(Qt::NoFocus);
    edAdversario->setAttribute(Qt::WA_TransparentForMouseEvents);
    edAdversario->setFont(arial(12, true));
    // 26 pixels short of the list's width, leaving the arrow uncovered.
    edAdversario->setGeometry(3, 3, 230 - 26, 16);
    connect(cbOutrosTimes, &ListaTimes::fechou, this, [this] {
        // After the drop-down is gone: a message box may follow.
        QTimer::singleShot(0, this, &TfConfrontos::cbOutrosTimesCloseUp);
    });

    auto* pagina = new QVBoxLayout(centro());
    pagina->setContentsMargins(6, 6, 6, 6);
    pagina->setSpacing(6);
    pagina->addWidget(balanco);
    pagina->addWidget(dbgConfrontos, 1);
    pagina->addWidget(adversario);

    Erros::protege([this] {
        // If opening fails, the list stays empty and the screen still builds.
        Table2->open();
        preencheLista();
    });
}

TfConfrontos::~TfConfrontos()
{
    if (fConfrontos == this)
        fConfrontos = nullptr;
}

void TfConfrontos::preencheLista()
{
    // Emptied first, so filling again never duplicates clubs.
    m_lista->removeRows(0, m_lista->rowCount());
    for (int i = 0; i < Table2->recordCount(); ++i) {
        // Placeholders of the knock-out rounds are not clubs.
        if (Clubes::ehVaga(Table2->valueAt(i, QStringLiteral("Divisao"))))
            continue;
        const int cod = Table2->valueAt(i, QStringLiteral("Cod_Time")).toInt();
        auto* icone = new QStandardItem;
        // Without the menu screen the rows have no icons.
        if (fmMenu) {
            const QImage im = fmMenu->imTime(cod);
            if (!im.isNull())
                icone->setIcon(QIcon(QPixmap::fromImage(im)));
        }
        auto* nome = new QStandardItem(Table2->valueAt(i, QStringLiteral("Time")).toString());
        // The club's code rides on the name item; VerConfrontos and cbOutrosTimesCloseUp find rows
        // through it.
        nome->setData(cod, Qt::UserRole);
        auto* estado = new QStandardItem(Table2->valueAt(i, QStringLiteral("Estado")).toString());
        for (QStandardItem* it : {icone, nome, estado})
            it->setEditable(false);
        m_lista->appendRow({icone, nome, estado});
    }
}

void TfConfrontos::ativacao()
{
    VerConfrontos();
}

void TfConfrontos::VerConfrontos()
{
    // The grid takes the focus when the screen opens; afterwards the focus
    // stays where the user left it (the opponent list after a choice).
    const QPointer<QWidget> foco = m_aberta ? focusWidget() : nullptr;
    m_aberta = true;
    // Hidden while rebuilding; if the statement fails it stays hidden.
    dbgConfrontos->hide();
    lbConfrontos->setText(QStringLiteral("Para ver os confrontos do ") + NomeTime
                          + QStringLiteral(" contra outros times, selecione o time na lista ao lado:"));
    edAdversario->setText(NomeAdver);
    {
        // The list stands on the opponent, so that closing it without a choice keeps it.
        const QSignalBlocker bloqueio(cbOutrosTimes);
        int linha = -1;
        for (int i = 0; i < m_lista->rowCount(); ++i)
            if (m_lista->item(i, 1)->data(Qt::UserRole).toInt() == CodAdver)
                linha = i;
        // If no row carries CodAdver, linha stays -1 and the list shows no club.
        cbOutrosTimes->setCurrentIndex(linha);
    }
    const bool ok = Erros::protege([this] {
        Query1->close();
        Query1->setParam(QStringLiteral("Time"), CodTime);
        Query1->setParam(QStringLiteral("Adver"), CodAdver);
        Query1->open();
    });
    // The shields are drawn even when the statement fails.
    mostraEscudoGrande(imTime, CodTime, m_avisados);
    mostraEscudoGrande(imAdver, CodAdver, m_avisados);
    if (!ok)
        return;
    // Totals are counted from CodTime's side; the cursor is then put back on the first match for
    // the grid.
    const Balanco::Totais t = Balanco::conta(*Query1, CodTime);
    Query1->first();
    const auto n = [](int v) { return QString::number(v); };
    reTime->defineLinhas({n(t.vitorias), n(t.derrotas), n(t.golsPro), n(t.golsContra), n(t.saldo())});
    // The opponent's figures are the club's swapped: a club with 5 wins, 2 defeats and 12 to 8
    // goals gives the opponent 2 wins, 5 defeats, 8 to 12 and a balance of -4.
    reAdver->defineLinhas({n(t.derrotas), n(t.vitorias), n(t.golsContra), n(t.golsPro), n(-t.saldo())});
    const int gols = t.golsPro + t.golsContra;
    // Total goals are both sides' together; the average divides them by the matches counted.
    reResumo->defineLinhas({n(t.jogos()), n(t.empates), n(gols), Balanco::media(gols, t.jogos())});
    dbgConfrontos->show();
    dbgConfrontos->primeiraLinha();
    // The saved widget is used only if the rebuild left it visible and enabled; otherwise the grid
    // gets the focus.
    if (foco && foco != dbgConfrontos && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    else
        dbgConfrontos->setFocus(Qt::OtherFocusReason);
}

void TfConfrontos::cbOutrosTimesCloseUp()
{
    // -1 when the drop-down closed with no row current; the opponent then stays and the screen is
    // only rebuilt.
    const int linha = cbOutrosTimes->currentIndex();
    if (linha >= 0 && linha < m_lista->rowCount()) {
        const int cod = m_lista->item(linha, 1)->data(Qt::UserRole).toInt();
        // The code is located in the club table to read the name stored there.
        if (Table2->isOpen() && Table2->locate(QStringLiteral("Cod_Time"), cod)) {
            // Choosing the club itself leaves the opponent unchanged after the message.
            if (Table2->asInt(QStringLiteral("Cod_Time")) == CodTime) {
                QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Golazzo 2001"),
                                  QStringLiteral("Selecione outro Time."), QMessageBox::Ok, this);
                caixa.exec();
                // Back to this screen, the focus on the list the user left.
                activateWindow();
            } else {
                CodAdver = cod;
                NomeAdver = Table2->asString(QStringLiteral("Time"));
            }
        }
    }
    // Always rebuilt, so a cancelled or refused choice sets the list back on the current opponent.
    VerConfrontos();
}
