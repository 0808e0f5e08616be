#include "ui/shell/Menu.h"

#include "core/install/Caminhos.h"
#include "ui/shell/Acessibilidade.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Mensagens.h"
#include "core/install/Ini.h"

#include "core/pictures/Escudos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>

TfmMenu* fmMenu = nullptr;

namespace {

constexpr QSize kDesenho = Estilo::desenho;

// An image button of the menu: its own up and down pictures, the caption in
// white bold 13-pixel Arial centred at the bottom.
class BotaoImagem : public QAbstractButton {
public:
    static constexpr QSize kTamanho{130, 48};

    explicit BotaoImagem(QWidget* pai)
        : QAbstractButton(pai)
    {
        setFixedSize(kTamanho);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        MarcaFoco::marcaPropria(this);
    }

    // The arrows move between the entries (the menu's grid of two columns of four).
    std::function<void(BotaoImagem*, int tecla)> seta;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Drawn in the design's coordinates, scaled with the menu.
        p.scale(width() / double(kTamanho.width()), height() / double(kTamanho.height()));
        const QRect desenho(QPoint(0, 0), kTamanho);
        const bool baixo = isDown();
        const QRectF r = QRectF(desenho).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (baixo) {
            g.setColorAt(0, QColor(24, 60, 120));
            g.setColorAt(1, QColor(52, 105, 165));
        } else {
            g.setColorAt(0, underMouse() ? QColor(90, 140, 205) : QColor(72, 122, 185));
            g.setColorAt(1, QColor(24, 70, 140));
        }
        QPainterPath forma;
        forma.addRoundedRect(r, 9, 9);
        p.fillPath(forma, g);
        p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
        p.drawPath(forma);
        // A ball-like emblem at the top gives the button its picture.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, baixo ? 90 : 140));
        p.drawEllipse(QPointF(kTamanho.width() / 2.0, 14 + (baixo ? 1 : 0)), 7, 7);
        p.setFont(Estilo::arial(13, true));
        p.setPen(Qt::white);
        p.drawText(desenho.adjusted(0, 0, 0, -5 + (baixo ? 1 : 0)), Qt::AlignHCenter | Qt::AlignBottom, text());
        if (!isEnabled()) {
            // Greyed out: the entry's screen is not part of this build.
            p.setPen(Qt::NoPen);
            p.fillPath(forma, QColor(128, 128, 128, 170));
        }
        if (hasFocus()) {
            // The keyboard focus: the selected button's yellow around the entry.
            p.setPen(QPen(Estilo::foco, 3));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(desenho).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
        }
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
                e->accept();
                click();
                return;
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (seta) {
                e->accept();
                seta(this, e->key());
                return;
            }
            break;
        default:
            break;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void enterEvent(QEnterEvent* e) override
    {
        update();
        QAbstractButton::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override
    {
        update();
        QAbstractButton::leaveEvent(e);
    }
};

// The menu's picture, scaled smoothly to its place as a label with scaled
// contents is. The start scales it ahead on a thread (preCarregaImagem()
// with the place's size); that copy is drawn while the place keeps that
// size, instead of scaling again at the first paint.
class FiguraMenu : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        const QPixmap figura = pixmap();
        if (!figura.isNull() && hasScaledContents() && isEnabled()) {
            const QRect cr = contentsRect();
            const qreal dpr = devicePixelRatio();
            const QSize tamanho = cr.size() * dpr;
            if (figura.cacheKey() != m_fonte) {
                m_fonte = figura.cacheKey();
                m_escalada = QPixmap::fromImage(imagemEscalada(figura, tamanho));
            }
            if (!m_escalada.isNull() && m_escalada.size() == tamanho) {
                QPainter p(this);
                drawFrame(&p);
                m_escalada.setDevicePixelRatio(dpr);
                style()->drawItemPixmap(&p, cr, alignment(), m_escalada);
                return;
            }
            // Another size: the label scales from now on.
            m_escalada = QPixmap();
        }
        QLabel::paintEvent(e);
    }

private:
    qint64 m_fonte = 0;
    QPixmap m_escalada;
};

// Where a rectangle of the design falls in a window of the given size: the
// whole design scales by one factor, as large as the window allows, and is
// centred, so proportions stay exact on any screen.
QRect noDesenho(const QSize& janela, const QRect& desenho)
{
    const double fator = qMin(janela.width() / double(kDesenho.width()), janela.height() / double(kDesenho.height()));
    const QPointF origem((janela.width() - kDesenho.width() * fator) / 2.0,
                         (janela.height() - kDesenho.height() * fator) / 2.0);
    const int x = qRound(origem.x() + desenho.x() * fator);
    const int y = qRound(origem.y() + desenho.y() * fator);
    return QRect(x, y, qMax(1, qRound(desenho.width() * fator)), qMax(1, qRound(desenho.height() * fator)));
}

// The caption-less close button: 23 x 22 with a cross.
class BotaoFechar : public QAbstractButton {
public:
    static constexpr QSize kTamanho{23, 22};
    explicit BotaoFechar(QWidget* pai)
        : QAbstractButton(pai)
    {
        setFixedSize(kTamanho);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        MarcaFoco::marcaPropria(this);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(width() / double(kTamanho.width()), height() / double(kTamanho.height()));
        p.setBrush(isDown() ? QColor(150, 20, 20) : QColor(200, 40, 40));
        p.setPen(QPen(hasFocus() ? Estilo::foco : QColor(Qt::white), hasFocus() ? 2.5 : 1));
        p.drawRoundedRect(QRectF(QRect(QPoint(0, 0), kTamanho)).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 6.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 6.5), QPointF(7.5, 15.5));
    }
};

struct Entrada {
    QPoint pos;
    const char* legenda;
    const char* dica;
};

const Entrada kEntradas[8] = {
    {{40, 200}, "JOGOS", "Tabela de Jogos"},
    {{40, 250}, "TIMES", "Histórico dos Times"},
    {{40, 300}, "CLASSIFICAÇÃO", "Classificação"},
    {{40, 350}, "RANKING", "Ranking CBF"},
    {{630, 200}, "QUIZ GAME", "Teste os seus conhecimentos"},
    {{630, 250}, "REGRAS", "As Regras do Jogo"},
    {{630, 300}, "SKINS", "Personalize seu programa"},
    {{630, 350}, "ATUALIZAÇÃO", "Resultados via Internet"},
};

} // namespace

TfmMenu::TfmMenu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Golazzo 2001 — Menu"));
    setObjectName(QStringLiteral("fmMenu"));
    Acessibilidade::instala();
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The margin around the design, on screens of other proportions, has the page colour.
    pal.setColor(QPalette::Window, QColor(156, 174, 197));
    setPalette(pal);
    // The captions' font is the menu's own: the hidden skin field, laid out
    // when it is made, then needs no other font before the first paint.
    setFont(Estilo::arial(13, true));

    imMenu = new FiguraMenu(this);
    imMenu->setObjectName(QStringLiteral("imMenu"));
    imMenu->setScaledContents(true);
    imMenu->setGeometry(QRect(QPoint(0, 0), kDesenho));

    epEfButton1 = new BotaoFechar(this);
    epEfButton1->setObjectName(QStringLiteral("epEfButton1"));
    epEfButton1->setToolTip(QStringLiteral("Fechar"));
    connect(epEfButton1, &QAbstractButton::clicked, this, &TfmMenu::epEfButton1Click);

    using Slot = void (TfmMenu::*)();
    const Slot acoes[8] = {&TfmMenu::fcImageBtn1Click, &TfmMenu::fcImageBtn2Click, &TfmMenu::fcImageBtn3Click,
                           &TfmMenu::fcImageBtn4Click, &TfmMenu::fcImageBtn5Click, &TfmMenu::fcImageBtn6Click,
                           &TfmMenu::fcImageBtn7Click, &TfmMenu::fcImageBtn8Click};
    for (int i = 0; i < 8; ++i) {
        auto* b = new BotaoImagem(this);
        b->setObjectName(QStringLiteral("fcImageBtn%1").arg(i + 1));
        b->setToolTip(QString::fromUtf8(kEntradas[i].dica));
        connect(b, &QAbstractButton::clicked, this, acoes[i]);
        b->seta = [this](BotaoImagem* de, int tecla) { moveFoco(botoes.indexOf(de), tecla); };
        botoes.append(b);
    }

    resize(kDesenho);
    posiciona();

    // Captions, the close button's name and the entries' state come late:
    // the program's first accessibility event connects it to the desktop's
    // accessibility bus and may wait for that, and nothing above needs it.
    // The skin field comes after them: it is the first to need the fonts,
    // which the start reads meanwhile.
    epEfButton1->setAccessibleName(QStringLiteral("Fechar"));
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->setText(QString::fromUtf8(kEntradas[i].legenda));
        // An entry stays disabled, still showing its hint, until its screen is wired in.
        botoes[i]->setEnabled(false);
    }
    edSkin = new QLineEdit(this);
    edSkin->setObjectName(QStringLiteral("edSkin"));
    edSkin->setVisible(false);
    FormCreate();
}

TfmMenu::~TfmMenu()
{
    if (fmMenu == this)
        fmMenu = nullptr;
}

void TfmMenu::FormCreate()
{
    // The background and the skin name are separate steps: a missing picture
    // is reported and the menu opens without it, still with the saved skin.
    Erros::protege([this] { imMenu->setPixmap(carregaImagem(Caminhos::atual().menu())); });
    const QString skin = Ini::le(Caminhos::atual().configIni(), QStringLiteral("Skin"), QStringLiteral("Atual"),
                                 QStringLiteral("Golazzo 2001"));
    edSkin->setText(skin);
}

QString TfmMenu::skinAtual() const
{
    return edSkin->text();
}

void TfmMenu::defineSkin(const QString& nome)
{
    edSkin->setText(nome);
}

const QList<QImage>& TfmMenu::imTimes() const
{
    // Drawn on first use, not at start: the menu itself shows none of them.
    if (m_imTimes.isEmpty()) {
        m_imTimes.reserve(127);
        for (int c = 0; c <= 126; ++c) {
            m_imTimes.append(Escudos::desenha(c, 15));
        }
    }
    return m_imTimes;
}

QImage TfmMenu::imTime(int codigo) const
{
    imTimes();
    if (codigo < 0 || codigo >= m_imTimes.size())
        return QImage();
    return m_imTimes[codigo];
}

void TfmMenu::moveFoco(int de, int tecla)
{
    // Entries 0-3 are the left column, 4-7 the right one; an arrow skips
    // disabled entries and stops at the edge.
    if (de < 0)
        return;
    const int passo = tecla == Qt::Key_Up ? -1 : tecla == Qt::Key_Down ? 1 : tecla == Qt::Key_Left ? -4 : 4;
    const bool vertical = tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    for (int i = de + passo; i >= 0 && i < botoes.size(); i += passo) {
        if (vertical && i / 4 != de / 4)
            return;
        if (botoes[i]->isEnabled()) {
            botoes[i]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfmMenu::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The keyboard starts on the first entry that opens a screen.
    if (!focusWidget())
        for (QAbstractButton* b : botoes)
            if (b->isEnabled()) {
                b->setFocus(Qt::OtherFocusReason);
                break;
            }
}

void TfmMenu::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    posiciona();
}

void TfmMenu::adiantaFigura(const QSize& janela, qreal dpr)
{
    preCarregaImagem(Caminhos::atual().menu(), noDesenho(janela, QRect(QPoint(0, 0), kDesenho)).size() * dpr);
}

void TfmMenu::posiciona()
{
    imMenu->setGeometry(noDesenho(size(), QRect(QPoint(0, 0), kDesenho)));
    auto coloca = [&](QWidget* w, const QRect& desenho) {
        const QRect r = noDesenho(size(), desenho);
        w->setFixedSize(r.size());
        w->move(r.topLeft());
    };
    coloca(epEfButton1, QRect(QPoint(10, 10), BotaoFechar::kTamanho));
    for (int i = 0; i < botoes.size(); ++i)
        coloca(botoes[i], QRect(kEntradas[i].pos, BotaoImagem::kTamanho));
}

void TfmMenu::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Closing the main window ends the program; every change is already stored.
    QCoreApplication::quit();
}

void TfmMenu::epEfButton1Click()
{
    close();
}

void TfmMenu::defineAcao(Entrada entrada, Acao acao)
{
    m_acoes[entrada] = std::move(acao);
    botoes[entrada]->setEnabled(bool(m_acoes[entrada]));
}

void TfmMenu::aciona(Entrada entrada)
{
    if (m_acoes[entrada])
        m_acoes[entrada](this);
}

void TfmMenu::fcImageBtn1Click() { aciona(Jogos); }
void TfmMenu::fcImageBtn2Click() { aciona(Times); }
void TfmMenu::fcImageBtn3Click() { aciona(Classificacao); }
void TfmMenu::fcImageBtn4Click() { aciona(Ranking); }
void TfmMenu::fcImageBtn5Click() { aciona(Quiz); }
void TfmMenu::fcImageBtn6Click() { aciona(Regras); }
void TfmMenu::fcImageBtn7Click() { aciona(Skins); }
void TfmMenu::fcImageBtn8Click() { aciona(Atualizacao); }
