/*
 * Builds the frame column that sits beside each screen: a grey 118-pixel column holding the skin
 * badge, a vertical caption strip and six sponsor slot pictures. The strip paints a gradient
 * toward the skin's colour and holds the close button, any extra caption buttons and the rotated
 * caption. The ColunaMoldura constructor only lays the widgets out. ativa() later loads the
 * border, the skin badge and the slot pictures, and reads each slot's ini file to switch it on or
 * off and route its click to im1Click, which opens the sponsorship screen. setCaption names both
 * the strip and the enclosing window. Free helpers build the pictures, panels, centred drawing
 * area and right column that the screens use.
 */
#include "ui/shell/Moldura.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Acessibilidade.h"

#include "core/install/Caminhos.h"
#include "core/install/Ini.h"
#include "ui/shell/Abertura.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Mensagens.h"
#include "ui/shell/pPatrocinio.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

// Registers the Moldura resource bundle once, before any ":/moldura/" path is read. Both
// figuraMoldura and the ColunaMoldura constructor call it, so either one may run first.
static void iniciaRecursosMoldura()
{
    static bool feito = false;
    if (!feito) {
        Q_INIT_RESOURCE(Moldura);
        feito = true;
    }
}

namespace {

const QColor kPagina = Estilo::pagina;
const QColor kCinza = Estilo::cinzaMoldura;
// The strip's gradient runs from this light grey at the top to the skin's colour at the bottom, in
// kPassosFaixa bands.
const QColor kInicioFaixa(216, 216, 216);
constexpr int kPassosFaixa = 236;

} // namespace

// A sponsor slot picture: carries its slot number, calls its click handler on
// a left click and shows its hint only while the hint display is on.
class FiguraSlot : public QLabel {
public:
    FiguraSlot(int numero, QWidget* pai)
        : QLabel(pai)
        , numero(numero)
    {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setProperty(Acessibilidade::kSlot, numero);
        Acessibilidade::instala();
        // A slot starts switched off, with no focus and described as "Desligado", until ativa
        // switches it on.
        liga(false);
    }

    const int numero;
    bool dicaLigada = false;
    std::function<void(int)> clique;

    // A slot that is on takes the keyboard focus and says whose it is: its
    // hint, or its number when it has none; one that is off is left out.
    void liga(bool ligado)
    {
        setFocusPolicy(ligado ? Qt::StrongFocus : Qt::NoFocus);
        const QString dica = toolTip();
        // The accessible name is taken from the tooltip at the moment of the call, so the tooltip
        // must be set before liga; ativa keeps that order.
        setAccessibleName(dica.isEmpty() ? QStringLiteral("Patrocinador %1").arg(numero) : dica);
        setAccessibleDescription(ligado ? dica : QStringLiteral("Desligado"));
    }

protected:
    // With the keyboard focus, Return, Enter, Space and Select act like a left click. Only a slot
    // that is switched on can take the focus.
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            e->accept();
            if (clique) {
                // The handler is copied before the call, as in mouseReleaseEvent, because it may
                // replace clique while it runs.
                auto acao = clique;
                acao(numero);
            }
            return;
        default:
            QLabel::keyPressEvent(e);
        }
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLabel::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLabel::focusOutEvent(e);
        update();
    }
    void paintEvent(QPaintEvent* e) override
    {
        // The focus ring is drawn over the picture and inset by one pixel, so the 2-pixel pen
        // stays inside the label.
        QLabel::paintEvent(e);
        if (hasFocus()) {
            QPainter p(this);
            p.setPen(QPen(Estilo::foco, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }
    bool event(QEvent* e) override
    {
        // While the hint display is off, the tooltip event is consumed and any shown text is
        // hidden. The toolTip text stays set, because liga uses it for the accessible name.
        if (e->type() == QEvent::ToolTip && !dicaLigada) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        return QLabel::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A press only arms the click; the release decides whether it fires.
        m_pressionado = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The click fires only for a left press followed by a left release inside the label, so
        // dragging off the slot before letting go does nothing.
        const bool valeu = m_pressionado && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        m_pressionado = false;
        e->accept();
        if (valeu && clique) {
            auto acao = clique; // the handler may replace itself
            acao(numero);
        }
    }

private:
    bool m_pressionado = false;
};

// The caption, rotated by 90 degrees and read from the bottom up: white bold
// Tahoma with a black shadow of depth 2.
class RotuloGirado : public QWidget {
public:
    explicit RotuloGirado(QWidget* pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("LMDLabelFill1"));
        QFont f(QStringLiteral("Tahoma"));
        f.setPixelSize(16);
        f.setBold(true);
        setFont(f);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QString texto;

    int alturaDesejada() const
    {
        // This is the text width plus 12 pixels, 6 before the text (x = 6) and 6 after it. The
        // strip uses it as a height because the text runs vertically.
        return QFontMetrics(font()).horizontalAdvance(texto) + 12;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        const QFontMetrics fm(font());
        // Moving to the bottom edge and rotating by -90 degrees makes x run up the widget and y
        // run across it, so the text reads from the bottom up.
        p.translate(0, height());
        p.rotate(-90);
        // Centres the glyph box across the widget's width, then moves it up one pixel. For width
        // 22, ascent 16 and descent 4: (22 + 16 - 4) / 2 - 1 = 16, so the glyphs span rows 0 to
        // 20.
        const int base = (width() + fm.ascent() - fm.descent()) / 2 - 1;
        const int x = 6;
        p.setPen(Qt::black);
        // The shadow is drawn first, 2 pixels down and right, so the white text drawn next covers
        // it.
        p.drawText(x + 2, base + 2, texto);
        p.setPen(Qt::white);
        p.drawText(x, base, texto);
    }
};

// The caption strip: a gradient of 236 steps from RGB(216,216,216) at the top
// to the skin's end colour at the bottom, holding the close button, the extra
// caption buttons and the rotated caption at its bottom.
class FaixaCaption : public QWidget {
public:
    explicit FaixaCaption(QWidget* pai)
        : QWidget(pai)
    {
        setObjectName(QStringLiteral("pnCaption"));
        setFixedWidth(22);
    }

    QColor fim = QColor(0, 0, 255);
    RotuloGirado* rotulo = nullptr;
    QList<QToolButton*> botoes; // the close button first

    static QColor cor(int passo, const QColor& fim)
    {
        // Interpolates linearly in integers. Step 0 gives the start grey and step 235 gives the
        // end colour exactly. For red from 216 to 0 at step 118: 216 + (-216 * 118) / 235 = 216 -
        // 108 = 108.
        const auto mistura = [&](int a, int b) { return a + (b - a) * passo / (kPassosFaixa - 1); };
        return QColor(mistura(kInicioFaixa.red(), fim.red()), mistura(kInicioFaixa.green(), fim.green()),
                      mistura(kInicioFaixa.blue(), fim.blue()));
    }

    void arruma()
    {
        // Buttons are placed every 21 pixels but are 22 high, so neighbours overlap by one pixel.
        // The close button, being first, sits at the top.
        for (int i = 0; i < botoes.size(); ++i)
            botoes[i]->setGeometry(0, 21 * i, 23, 22);
        if (rotulo) {
            // The caption gets the height left below the last button plus one pixel, capped at its
            // wanted height and never negative.
            const int topoLivre = botoes.isEmpty() ? 0 : 21 * int(botoes.size()) + 1;
            // For example, with height 300, two buttons and a wanted height of 90: topoLivre is
            // 43, h is min(90, 257) = 90, and the caption is placed at y 210.
            const int h = qMin(rotulo->alturaDesejada(), qMax(0, height() - topoLivre));
            rotulo->setGeometry(0, height() - h, width(), h);
            rotulo->update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int h = height();
        for (int i = 0; i < kPassosFaixa; ++i) {
            // Band i covers rows h*i/236 up to h*(i+1)/236. On a strip shorter than 236 pixels
            // some bands are empty and skipped: at h 118, band 0 gets no rows and band 1 takes row
            // 0.
            const int y0 = h * i / kPassosFaixa;
            const int y1 = h * (i + 1) / kPassosFaixa;
            if (y1 > y0)
                p.fillRect(0, y0, width(), y1 - y0, cor(i, fim));
        }
    }
    // The buttons and the caption are placed by hand rather than by a layout, so they must be
    // placed again on every resize.
    void resizeEvent(QResizeEvent*) override { arruma(); }
};

// ---------------------------------------------------------------------------

QLabel* figuraMoldura(const QString& recurso, QWidget* pai, const char* nome)
{
    iniciaRecursosMoldura();
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    // The picture stretches to whatever size the layout gives it, and the 1 x 1 minimum lets the
    // layout shrink it freely.
    l->setScaledContents(true);
    l->setPixmap(QPixmap(recurso));
    l->setMinimumSize(1, 1);
    return l;
}

QWidget* painelMoldura(QWidget* pai, const char* nome, const QColor& cor)
{
    auto* w = new QWidget(pai);
    w->setObjectName(QLatin1String(nome));
    // Without automatic background filling, the palette's Window colour would not be painted.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    return w;
}

QWidget* areaDoDesenho(QWidget* janela)
{
    janela->setAutoFillBackground(true);
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, kPagina);
    janela->setPalette(p);
    // The window's own page-coloured background fills the margins, and the area keeps the fixed
    // Estilo::desenho size, centred in the grid cell.
    auto* fora = new QGridLayout(janela);
    fora->setContentsMargins(0, 0, 0, 0);
    auto* area = new QWidget(janela);
    area->setObjectName(QStringLiteral("desenho"));
    area->setFixedSize(Estilo::desenho);
    fora->addWidget(area, 0, 0, Qt::AlignCenter);
    return area;
}

QWidget* colunaDireitaMoldura(QWidget* pai)
{
    // The right column is 30 pixels wide: fixed 30 x 30 pictures at the top and bottom, and a
    // middle picture stretched, with factor 1, over the height between them.
    QWidget* Panel7 = painelMoldura(pai, "Panel7", kPagina);
    Panel7->setFixedWidth(30);
    auto* l7 = new QVBoxLayout(Panel7);
    l7->setContentsMargins(0, 0, 0, 0);
    l7->setSpacing(0);
    QLabel* Image2 = figuraMoldura(QStringLiteral(":/moldura/Image2.png"), Panel7, "Image2");
    Image2->setFixedSize(30, 30);
    l7->addWidget(Image2);
    l7->addWidget(figuraMoldura(QStringLiteral(":/moldura/Image4.png"), Panel7, "Image4"), 1);
    QLabel* Image6 = figuraMoldura(QStringLiteral(":/moldura/Image6.png"), Panel7, "Image6");
    Image6->setFixedSize(30, 30);
    l7->addWidget(Image6);
    return Panel7;
}

// ---------------------------------------------------------------------------

ColunaMoldura::ColunaMoldura(QWidget* pai)
    : QWidget(pai)
{
    iniciaRecursosMoldura();
    setObjectName(QStringLiteral("Panel1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kCinza);
    setPalette(pal);
    setFixedWidth(118);

    auto* l1 = new QVBoxLayout(this);
    l1->setContentsMargins(0, 0, 0, 0);
    l1->setSpacing(0);
    QWidget* Panel4 = painelMoldura(this, "Panel4", kCinza);
    l1->addWidget(Panel4);
    auto* l4 = new QVBoxLayout(Panel4);
    l4->setContentsMargins(0, 0, 0, 0);
    l4->setSpacing(0);

    // Image5 stays blank until ativa(true) loads border A into it.
    m_image5 = new QLabel(Panel4);
    m_image5->setObjectName(QStringLiteral("Image5"));
    m_image5->setScaledContents(true);
    m_image5->setFixedSize(118, 96);
    l4->addWidget(m_image5);
    // The skin badge is a child of Image5, placed at (7, 9) with size 81 x 81 and not scaled.
    m_imSkin = new QLabel(m_image5);
    m_imSkin->setObjectName(QStringLiteral("imSkin"));
    m_imSkin->setGeometry(7, 9, 81, 81);
    m_imSkin->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QWidget* Panel5 = painelMoldura(Panel4, "Panel5", kCinza);
    l4->addWidget(Panel5, 1);
    auto* l5 = new QHBoxLayout(Panel5);
    l5->setContentsMargins(0, 0, 0, 0);
    l5->setSpacing(0);
    QLabel* Image7 = figuraMoldura(QStringLiteral(":/moldura/Image7.png"), Panel5, "Image7");
    Image7->setFixedWidth(5);
    l5->addWidget(Image7);

    m_faixa = new FaixaCaption(Panel5);
    l5->addWidget(m_faixa);
    m_fechar = new QToolButton(m_faixa);
    m_fechar->setObjectName(QStringLiteral("epEfButton1"));
    m_fechar->setIcon(QIcon(QStringLiteral(":/moldura/fechar.png")));
    m_fechar->setIconSize(QSize(23, 22));
    m_fechar->setToolTip(QStringLiteral("Fechar"));
    m_fechar->setAutoRaise(true);
    m_fechar->setAccessibleName(QStringLiteral("Fechar"));
    m_fechar->setFocusPolicy(Qt::StrongFocus);
    // adicionaBotaoCaption copies this style sheet, so the extra buttons look the same.
    m_fechar->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"
                                           "QToolButton:hover { background: rgba(255,255,255,90); }")
                            + Estilo::focoBotaoIcone());
    MarcaFoco::marcaPropria(m_fechar);
    // Closes the top-level window that holds the column, not the column itself.
    connect(m_fechar, &QToolButton::clicked, this, [this] { window()->close(); });
    // The close button is appended first, so arruma keeps it at the top of the strip.
    m_faixa->botoes.append(m_fechar);
    m_rotulo = new RotuloGirado(m_faixa);
    m_faixa->rotulo = m_rotulo;

    QWidget* Panel8 = painelMoldura(Panel5, "Panel8", kCinza);
    Panel8->setFixedWidth(63);
    l5->addWidget(Panel8);
    const char* nomes[5] = {"im1", "im2", "im3", "im4", "im5"};
    // Slots 1 to 5 are stacked 44 pixels apart, each 60 x 40, in the 63-wide panel. Slot 6 is the
    // tall Image10 placed below them.
    for (int i = 0; i < 5; ++i) {
        auto* f = new FiguraSlot(i + 1, Panel8);
        f->setObjectName(QLatin1String(nomes[i]));
        f->setGeometry(3, 44 * i, 60, 40);
        m_slots[i] = f;
    }
    QLabel* Image1 = figuraMoldura(QStringLiteral(":/moldura/Image1.png"), Panel5, "Image1");
    Image1->setFixedWidth(28);
    l5->addWidget(Image1);

    auto* Image10 = new FiguraSlot(6, Panel4);
    Image10->setObjectName(QStringLiteral("Image10"));
    Image10->setScaledContents(true);
    Image10->setFixedSize(118, 123);
    l4->addWidget(Image10);
    m_slots[5] = Image10;
    // Until the first activation a slot ignores clicks.
}

QString nomeDaTela(const QString& caption)
{
    // The screens' captions in capitals, by the name a reader says.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("JOGOS"), QStringLiteral("Jogos")},
        {QStringLiteral("TIMES"), QStringLiteral("Times")},
        {QStringLiteral("CLASSIFICAÇÃO"), QStringLiteral("Classificação")},
        {QStringLiteral("RANKING"), QStringLiteral("Ranking")},
        {QStringLiteral("QUIZ GAME"), QStringLiteral("Quiz Game")},
        {QStringLiteral("REGRAS"), QStringLiteral("Regras")},
        {QStringLiteral("SKINS"), QStringLiteral("Skins")},
        {QStringLiteral("ATUALIZAÇÃO"), QStringLiteral("Atualização")},
        {QStringLiteral("RELATÓRIO"), QStringLiteral("Relatório")},
        {QStringLiteral("CONFRONTOS"), QStringLiteral("Confrontos")},
        {QStringLiteral("ALTERA DATA"), QStringLiteral("Alteração de data")},
        {QStringLiteral("TODOS OS JOGOS"), QStringLiteral("Todos os jogos")},
    };
    // simplified() trims the caption and collapses inner runs of spaces, so "  QUIZ   GAME " still
    // matches. Any other all-capitals caption such as "SORTEIO" becomes "Sorteio".
    const QString t = caption.simplified();
    const auto it = nomes.constFind(t);
    if (it != nomes.constEnd())
        return *it;
    // Any other caption in capitals: only its first letter stays a capital.
    if (t == t.toUpper() && t != t.toLower())
        return t.left(1) + t.mid(1).toLower();
    // A caption with lower-case letters, or with no letters at all, comes back as it is after
    // simplifying; an empty caption stays empty.
    return t;
}

QString tituloDaJanela(const QString& caption)
{
    const QString nome = nomeDaTela(caption);
    // An empty or blank caption leaves just the program's name as the title.
    return nome.isEmpty() ? QStringLiteral("Golazzo 2001") : QStringLiteral("Golazzo 2001 — ") + nome;
}

void ColunaMoldura::setCaption(const QString& texto)
{
    m_rotulo->texto = texto;
    m_rotulo->setAccessibleName(texto);
    // The window is named after its screen, on the task bar and for a screen reader.
    if (QWidget* janela = window(); janela != this) {
        // Runs only when the column sits inside another window; a column that is itself a
        // top-level window leaves the titles alone.
        janela->setWindowTitle(tituloDaJanela(texto));
        janela->setAccessibleName(janela->windowTitle());
    }
    // The caption's height depends on its text, so the strip is laid out again.
    m_faixa->arruma();
    m_rotulo->update();
}

QString ColunaMoldura::caption() const
{
    return m_rotulo->texto;
}

QToolButton* ColunaMoldura::adicionaBotaoCaption(const QIcon& icone, const QString& hint)
{
    // Each extra button is stacked below the close button and the earlier extra buttons, in the
    // order they are added.
    auto* b = new QToolButton(m_faixa);
    b->setIcon(icone);
    b->setIconSize(QSize(20, 20));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // The strip's buttons have no caption for a mnemonic: Alt and a free letter of the hint.
    if (hint == QStringLiteral("Relatório"))
        b->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    else if (hint == QStringLiteral("Classificação"))
        b->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setStyleSheet(m_fechar->styleSheet());
    MarcaFoco::marcaPropria(b);
    // Appending the button and calling arruma places it and pushes the caption down.
    m_faixa->botoes.append(b);
    m_faixa->arruma();
    // A child created after its parent is already visible stays hidden until it is shown
    // explicitly.
    b->show();
    return b;
}

QColor ColunaMoldura::corDoSkin(const QString& skin)
{
    // Black, green and red cover the listed clubs. An empty or unlisted name gives blue, which is
    // also the strip's starting colour and the default look used by mostraSkin.
    static const QStringList pretos = {
        QStringLiteral("Atlético-MG"), QStringLiteral("Botafogo"), QStringLiteral("Corinthians"),
        QStringLiteral("Ponte Preta"), QStringLiteral("Santos"), QStringLiteral("Vasco")};
    static const QStringList verdes = {
        QStringLiteral("América-MG"), QStringLiteral("Coritiba"), QStringLiteral("Gama"), QStringLiteral("Goiás"),
        QStringLiteral("Guarani"), QStringLiteral("Palmeiras"), QStringLiteral("Portuguesa"), QStringLiteral("Juventude")};
    static const QStringList vermelhos = {
        QStringLiteral("Atlético-PR"), QStringLiteral("Botafogo-SP"), QStringLiteral("Flamengo"),
        QStringLiteral("Fluminense"), QStringLiteral("Internacional"), QStringLiteral("Paraná"),
        QStringLiteral("Santa Cruz"), QStringLiteral("Sport"), QStringLiteral("Vitória"), QStringLiteral("São Paulo")};
    // QStringList::contains compares exactly, with regard to case and accents.
    if (pretos.contains(skin))
        return QColor(0, 0, 0);
    if (verdes.contains(skin))
        return QColor(0, 128, 0);
    if (vermelhos.contains(skin))
        return QColor(255, 0, 0);
    return QColor(0, 0, 255);
}

QColor ColunaMoldura::corCaption() const
{
    // Returns the strip's bottom colour, as last set by mostraSkin.
    return m_faixa->fim;
}

QString ColunaMoldura::skinAtual()
{
    // Takes the menu's edit field once the menu exists. Before that it reads Skin/Atual from
    // config.ini, defaulting to "Golazzo 2001".
    if (fmMenu && fmMenu->edSkin)
        return fmMenu->edSkin->text();
    return Ini::le(Caminhos::atual().configIni(), QStringLiteral("Skin"), QStringLiteral("Atual"),
                   QStringLiteral("Golazzo 2001"));
}

void ColunaMoldura::mostraSkin(const QString& skin)
{
    // An empty name skips this branch and takes the normal path below; only a non-empty name that
    // Caminhos::nomeDeSkin rejects is reported.
    if (!Caminhos::nomeDeSkin(skin) && !skin.isEmpty()) {
        // Not a skin name (a settings file written by hand): the default look,
        // as for a missing skin, said once per session after the activation.
        m_imSkin->clear();
        m_faixa->fim = corDoSkin(QString());
        m_faixa->update();
        // The name is shortened, and control characters become '?', so a line break or other
        // control character in the file cannot reshape the message.
        QString visto = Erros::encurta(skin);
        for (QChar& c : visto)
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        const QString mensagem = QStringLiteral("O skin indicado em config.ini não é um nome de skin válido:\n%1\n"
                                                "As telas usam a aparência padrão.")
                                     .arg(visto);
        // The zero-delay timer posts the report to run after the current activation has finished.
        QTimer::singleShot(0, qApp, [mensagem] { Erros::reportaUmaVez(mensagem); });
        return;
    }
    const QPixmap badge = carregaImagem(Caminhos::atual().skin(skin));
    m_imSkin->setPixmap(badge);
    // The strip's colour follows the name through corDoSkin, whether or not the badge file could
    // be loaded.
    m_faixa->fim = corDoSkin(skin);
    m_faixa->update();
}

void ColunaMoldura::ativa(bool comBordaA)
{
    const Caminhos& c = Caminhos::atual();
    if (comBordaA)
        m_image5->setPixmap(carregaImagem(c.bordaA()));
    m_slots[5]->setPixmap(carregaImagem(c.bordaC()));
    mostraSkin(skinAtual());

    const QString secao = QStringLiteral("Patrocinio");
    for (int n = 1; n <= 6; ++n) {
        FiguraSlot* f = m_slots[n - 1];
        const QString ini = c.slotConfig(n);
        // A slot is on only when its ini file has Patrocinio/Ligado set to exactly "S". A missing
        // file or key reads as "N". The picture is then chosen by that state.
        const bool ligado = Ini::le(ini, secao, QStringLiteral("Ligado"), QStringLiteral("N")) == QLatin1String("S");
        f->setPixmap(carregaImagem(c.slotImagem(n, ligado)));
        // The order matters: the handler, the hint flag and the tooltip are all set before liga,
        // which reads the tooltip.
        if (ligado)
            f->clique = [this](int s) { im1Click(s); };
        else
            f->clique = {}; // a slot switched off ignores clicks
        f->dicaLigada = ligado;
        f->setToolTip(Ini::le(ini, secao, QStringLiteral("Hint"), QString()));
        f->liga(ligado);
    }
}

QString ColunaMoldura::hintSlot(int slot) const
{
    // Slots are numbered 1 to 6; any number outside that range gives an empty hint.
    return slot >= 1 && slot <= 6 ? m_slots[slot - 1]->toolTip() : QString();
}

bool ColunaMoldura::slotLigado(int slot) const
{
    // dicaLigada also serves as the on/off flag set by ativa; an out-of-range slot reads as off.
    return slot >= 1 && slot <= 6 && m_slots[slot - 1]->dicaLigada;
}

void ColunaMoldura::defineCliqueSlot(int slot, std::function<void(int)> clique)
{
    // Replaces the handler that ativa installed, until the next ativa installs its own again.
    // Out-of-range slots are ignored.
    if (slot >= 1 && slot <= 6)
        m_slots[slot - 1]->clique = std::move(clique);
}

void ColunaMoldura::im1Click(int slot)
{
    // A single sponsorship window is created on first use and kept in fPatrocinio for every later
    // click.
    if (!fPatrocinio)
        fPatrocinio = new TfPatrocinio();
    fPatrocinio->imClick(slot); // its caption and page, set before it is shown
    // A page already on screen is only refreshed; it is never shown modally twice.
    if (!fPatrocinio->isVisible())
        mostraModal(fPatrocinio, this);
}
