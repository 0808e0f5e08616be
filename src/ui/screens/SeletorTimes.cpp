/*
 * Builds the club picker's grid of 28 badge buttons from a fixed table and drives it from the
 * keyboard. The constructor lays the buttons out four to a row and routes each click to the
 * callback it was given, and abre shows the panel with the focus on one button. While the panel is
 * shown, an application-wide event filter takes the panel's keys first, to move the focus over the
 * grid, choose a club or close. showEvent installs the filter, and hideEvent or the destructor
 * removes it, with m_filtrando recording which is the case. The panel also hides itself when the
 * focus leaves its buttons for another widget.
 */
#include "ui/screens/SeletorTimes.h"

#include "core/pictures/Escudos.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QToolButton>

namespace {

// The buttons: club code (the tag) and hint, in the panel's grid order.
struct BotaoPicker {
    int codigo;
    const char* hint;
};
// The table's order is the grid's order: entry i sits in row i / kColunas and column i % kColunas,
// and the keyboard moves in eventFilter depend on that. The codes are not consecutive, so botao
// finds a button by its Tag rather than by its position.
const BotaoPicker kPicker[28] = {
    {1, "América-MG"},  {2, "Atlético-MG"}, {3, "Atlético-PR"},   {4, "Bahia"},
    {5, "Botafogo"},    {71, "Botafogo-SP"}, {6, "Corinthians"},  {7, "Coritiba"},
    {8, "Cruzeiro"},    {9, "Flamengo"},    {10, "Fluminense"},   {11, "Gama"},
    {12, "Goiás"},      {13, "Grêmio"},     {14, "Guarani"},      {15, "Internacional"},
    {16, "Juventude"},  {17, "Palmeiras"},  {122, "Paraná "},     {18, "Ponte Preta"},
    {19, "Portuguesa"}, {20, "Santa Cruz"}, {21, "Santos"},       {126, "São Caetano"},
    {22, "São Paulo"},  {23, "Sport"},      {24, "Vasco"},        {25, "Vitória"},
};
constexpr int kColunas = 4;

} // namespace

SeletorTimes::SeletorTimes(QWidget* pai, const QColor& cor, std::function<void(QAbstractButton*)> escolhe)
    : PainelArredondado(pai, "pnMenuTimes", cor)
    , m_escolhe(std::move(escolhe))
{
    setAccessibleName(QStringLiteral("Escolha do time"));
    // The count matches kPicker and sets the size of m_botoes, which focaVizinho and the Home and
    // End keys rely on.
    for (int i = 0; i < 28; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("lbtnTime%1").arg(kPicker[i].codigo));
        b->setProperty("Tag", kPicker[i].codigo);
        const QString nome = QString::fromUtf8(kPicker[i].hint);
        b->setToolTip(nome);
        // The hint keeps the table's text as it stands, while the accessible name drops any
        // surrounding spaces.
        b->setAccessibleName(nome.trimmed());
        b->setIcon(QIcon(QPixmap::fromImage(Escudos::desenha(kPicker[i].codigo, 38))));
        b->setIconSize(QSize(38, 38));
        b->setAutoRaise(true);
        // Reached from the keyboard only (a click keeps the focus where it was).
        b->setFocusPolicy(Qt::TabFocus);
        b->setStyleSheet(Estilo::focoBotaoIcone());
        MarcaFoco::marcaPropria(b);
        // Cells step 38 pixels from an 8-pixel margin, so button 5 is in column 1, row 1, at (46,
        // 46). Each button is 40 wide, so neighbours overlap by 2 pixels.
        b->setGeometry(8 + 38 * (i % kColunas), 8 + 38 * (i / kColunas), 40, 38);
        // The callback gets the button itself and can read the club code from its Tag.
        connect(b, &QToolButton::clicked, this, [this, b] { m_escolhe(b); });
        m_botoes << b;
    }
    // The focus gone elsewhere (a click on the page, for instance): the panel closes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Only a move from one of the panel's buttons to a widget outside them closes the panel. A
        // null new focus, as when the window loses activation, leaves it open.
        if (isVisible() && agora && m_botoes.contains(antes) && !m_botoes.contains(agora))
            hide();
    });
}

SeletorTimes::~SeletorTimes()
{
    // Removes the application filter when the panel goes away while the filter is still installed.
    if (m_filtrando)
        qApp->removeEventFilter(this);
}

QToolButton* SeletorTimes::botao(int codigo) const
{
    for (QToolButton* b : m_botoes)
        if (b->property("Tag").toInt() == codigo)
            return b;
    return nullptr;
}

void SeletorTimes::abre(QWidget* abridor, QAbstractButton* atual)
{
    // A guarded pointer: it becomes null if the opener is destroyed, and fechaEVolta then gives
    // the focus to no widget.
    m_abridor = abridor;
    // The panel is shown before the focus is set, because a hidden widget cannot take the focus.
    // Showing it also installs the key filter through showEvent.
    show();
    raise();
    auto* b = qobject_cast<QToolButton*>(atual);
    // If atual is null or not one of the panel's buttons (qobject_cast gives null for anything
    // that is not a QToolButton), the focus goes to the first club.
    if (!m_botoes.contains(b))
        b = m_botoes.first();
    b->setFocus(Qt::TabFocusReason);
}

void SeletorTimes::showEvent(QShowEvent* e)
{
    PainelArredondado::showEvent(e);
    // Keys reach the panel before the window's own (Escape would close the screen).
    if (!m_filtrando) {
        // The filter sits on the whole application, so eventFilter sees every object's events and
        // has to pick out its own buttons.
        qApp->installEventFilter(this);
        m_filtrando = true;
    }
}

void SeletorTimes::hideEvent(QHideEvent* e)
{
    PainelArredondado::hideEvent(e);
    // Pairs with showEvent, so the panel stops taking keys once it is hidden, whatever hid it.
    if (m_filtrando) {
        qApp->removeEventFilter(this);
        m_filtrando = false;
    }
}

void SeletorTimes::fechaEVolta()
{
    hide();
    if (m_abridor && m_abridor->isVisible())
        m_abridor->setFocus(Qt::OtherFocusReason);
}

void SeletorTimes::focaVizinho(int atual, int deslocamento)
{
    // Targets outside 0..n-1 are ignored, so Up on the top row and Down on the last row do
    // nothing. From button 25, Down would give 29, which is past the last index, 27.
    const int n = static_cast<int>(m_botoes.size());
    const int alvo = atual + deslocamento;
    if (alvo >= 0 && alvo < n)
        m_botoes[alvo]->setFocus(Qt::TabFocusReason);
}

bool SeletorTimes::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return PainelArredondado::eventFilter(alvo, e);
    auto* b = qobject_cast<QToolButton*>(alvo);
    const int i = b ? static_cast<int>(m_botoes.indexOf(b)) : -1;
    // Keys aimed at anything other than one of the panel's buttons pass on untouched.
    if (i < 0)
        return PainelArredondado::eventFilter(alvo, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The keypad flag is masked off so the keypad's Enter counts. Any other modifier lets the key
    // pass, except Shift with Backtab, which is how Shift+Tab arrives.
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    const int tecla = k->key();
    const bool nossa = tecla == Qt::Key_Escape || tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab
                       || tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space
                       || tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up
                       || tecla == Qt::Key_Down || tecla == Qt::Key_Home || tecla == Qt::Key_End;
    if (!nossa || (mod != Qt::NoModifier && !(tecla == Qt::Key_Backtab && mod == Qt::ShiftModifier)))
        return PainelArredondado::eventFilter(alvo, e);
    // Qt asks with ShortcutOverride before the key press. Accepting it stops the key from being
    // taken as a shortcut, so the KeyPress that follows reaches this filter.
    if (e->type() == QEvent::ShortcutOverride) {
        // The keys are the panel's, not a shortcut's.
        e->accept();
        return true;
    }
    switch (tecla) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        fechaEVolta();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // An auto-repeated key is consumed without choosing again.
        if (!k->isAutoRepeat()) {
            // The opener is read before the choice runs, so the focus goes back to the control
            // that opened the panel whatever the callback does.
            const QPointer<QWidget> abridor = m_abridor;
            m_escolhe(b);
            hide();
            if (abridor && abridor->isVisible())
                abridor->setFocus(Qt::OtherFocusReason);
        }
        break;
    case Qt::Key_Left:
        // Left and Right stay within the row: at column 0, Left does nothing instead of wrapping
        // to the row above.
        if (i % kColunas > 0)
            focaVizinho(i, -1);
        break;
    case Qt::Key_Right:
        if (i % kColunas < kColunas - 1)
            focaVizinho(i, 1);
        break;
    case Qt::Key_Up:
        focaVizinho(i, -kColunas);
        break;
    case Qt::Key_Down:
        focaVizinho(i, kColunas);
        break;
    case Qt::Key_Home:
        // Home moves to index 0, and End moves to the last button.
        focaVizinho(i, -i);
        break;
    case Qt::Key_End:
        focaVizinho(i, static_cast<int>(m_botoes.size()) - 1 - i);
        break;
    }
    // Every key listed in nossa is consumed here, even when the move was out of range, so it never
    // reaches the window.
    return true;
}
