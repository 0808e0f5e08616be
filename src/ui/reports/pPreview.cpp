/*
 * Shows a report's pages as images in a scroll area, with a tool bar to zoom, step through pages,
 * print, and save as PDF, CSV or spreadsheet. mostraPaginas takes a PaginasRelatorio, resets to
 * page 1 at zoom 1.0 and sets which buttons are enabled. Every change of page or zoom ends in
 * desenhaPagina, which renders the page at m_zoom into the label inside the scroll area. The
 * printer source and the three file choosers are function members filled in by the constructor and
 * called by the click handlers. fPreview points at the window built last and is cleared only by
 * that same window's destructor.
 */
#include "ui/reports/pPreview.h"

#include "core/errors/Erros.h"
#include "core/reports/Planilha.h"
#include "ui/shell/MarcaFoco.h"
#include "ui/shell/Estilo.h"
#include "ui/shell/VigiaAtivacao.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor; the destructor resets it only while it still points at the window being
// destroyed.
TfPreview* fPreview = nullptr;

namespace {

// Background of the thin strip above the tool bar and of the filler panel that holds the page
// counter.
const QColor kPagina(156, 174, 197);

// The tool bar's pictures, 20 x 20, drawn here; the greyed copy shows while a button is disabled.
enum class Figura { PaginaInteira, Largura, Cem, Imprimir, Pdf, Csv, Planilha, Primeira, Anterior, Proxima, Ultima };

void folha(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (double y = r.top() + 3; y < r.bottom() - 2; y += 2.5)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

// The coloured band with the file type across a save icon's lower half.
void faixa(QPainter& p, const QColor& cor, const QString& tipo)
{
    p.setBrush(cor);
    p.setPen(Qt::NoPen);
    // The band spans x 1 to 19 and y 10 to 18, so it covers the sheet's lower lines; the label is
    // 7-pixel bold white, centred.
    p.drawRect(QRectF(1, 10, 18, 8));
    QFont fonte = p.font();
    fonte.setPixelSize(7);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 10, 18, 8), Qt::AlignCenter, tipo);
}

// A filled triangle 12 px high, from y 4 to 16 with its tip at y 10. With direita the tip is at x
// + largura, so Proxima (x 5, largura 9) runs from 5 to a tip at 14; otherwise the tip is at x.
void seta(QPainter& p, bool direita, double x, double largura)
{
    QPainterPath t;
    if (direita) {
        t.moveTo(x, 4);
        t.lineTo(x + largura, 10);
        t.lineTo(x, 16);
    } else {
        t.moveTo(x + largura, 4);
        t.lineTo(x, 10);
        t.lineTo(x + largura, 16);
    }
    t.closeSubpath();
    p.setPen(QPen(QColor(10, 40, 90), 1));
    p.setBrush(QColor(52, 105, 165));
    p.drawPath(t);
}

// Every figure starts from a transparent 20 x 20 pixmap with antialiasing, so only the drawn
// strokes show over the button.
QPixmap desenha(Figura f)
{
    QPixmap px(20, 20);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    switch (f) {
    case Figura::PaginaInteira:
        folha(p, QRectF(4.5, 1.5, 11, 16));
        break;
    case Figura::Largura:
        // Page width: a wider, shorter sheet with a blue bar spanning the whole icon across the
        // top.
        folha(p, QRectF(2.5, 3.5, 15, 15));
        p.setPen(QPen(QColor(52, 105, 165), 2));
        p.drawLine(QPointF(1, 2), QPointF(19, 2));
        break;
    case Figura::Cem: {
        folha(p, QRectF(3.5, 1.5, 13, 17));
        QFont fonte = p.font();
        fonte.setPixelSize(8);
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(QColor(52, 105, 165));
        p.drawText(QRectF(0, 6, 20, 9), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    // A printer: the sheet going in, the grey body, the sheet coming out, and a green point as its
    // light.
    case Figura::Imprimir:
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 1.5, 9, 7));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        p.setPen(QColor(60, 160, 60));
        p.drawPoint(QPointF(16, 9.5));
        break;
    case Figura::Pdf: {
        folha(p, QRectF(3.5, 1.5, 13, 17));
        faixa(p, QColor(190, 30, 30), QStringLiteral("PDF"));
        break;
    }
    case Figura::Csv:
    case Figura::Planilha: {
        // A sheet with its cells, and a green band (a darker one for the spreadsheet file).
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 13, 17));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (double y = 4.5; y < 10; y += 2.5)
            p.drawLine(QPointF(4, y), QPointF(16, y));
        p.drawLine(QPointF(8.5, 2), QPointF(8.5, 10));
        p.drawLine(QPointF(12.5, 2), QPointF(12.5, 10));
        if (f == Figura::Csv)
            faixa(p, QColor(30, 130, 60), QStringLiteral("CSV"));
        else
            faixa(p, QColor(15, 85, 40), QStringLiteral("XLS"));
        break;
    }
    // First page: a 2-px bar at x 4 to 6, then a left triangle from 7 to 16; Ultima mirrors it
    // with the bar at 14 to 16.
    case Figura::Primeira:
        p.fillRect(QRectF(4, 4, 2, 12), QColor(10, 40, 90));
        seta(p, false, 7, 9);
        break;
    case Figura::Anterior:
        seta(p, false, 6, 9);
        break;
    case Figura::Proxima:
        seta(p, true, 5, 9);
        break;
    case Figura::Ultima:
        seta(p, true, 4, 9);
        p.fillRect(QRectF(14, 4, 2, 12), QColor(10, 40, 90));
        break;
    }
    return px;
}

// Lightens every pixel to grey and fades it: the grey is 128 + gray / 2, so black becomes 128 and
// white 255; alpha keeps half plus a quarter in integer steps, so 255 becomes 127 + 63 = 190 and a
// transparent pixel stays transparent.
QPixmap acinzenta(const QPixmap& px)
{
    QImage img = px.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int cinza = 128 + qGray(linha[x]) / 2;
            linha[x] = qRgba(cinza, cinza, cinza, qAlpha(linha[x]) / 2 + qAlpha(linha[x]) / 4);
        }
    }
    return QPixmap::fromImage(img);
}

// The same picture for Normal and Active and the greyed copy for Disabled, so QIcon draws the
// greyed copy whenever a button is disabled.
QIcon icone(Figura f)
{
    const QPixmap px = desenha(f);
    QIcon i;
    i.addPixmap(px, QIcon::Normal);
    i.addPixmap(px, QIcon::Active);
    i.addPixmap(acinzenta(px), QIcon::Disabled);
    return i;
}

// Returns null when the system has no default printer or when the high-resolution QPrinter built
// on it is not valid; ToolButton4Click reports both cases the same way.
std::unique_ptr<QPrinter> impressoraPadrao()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!p->isValid())
        return nullptr;
    return p;
}

} // namespace

TfPreview::TfPreview(QWidget* parent)
    : TfmPadrao(parent)
{
    setObjectName(QStringLiteral("fPreview"));
    setCaption(QStringLiteral(" RELATÓRIO"));
    // The global points at the window built last.
    fPreview = this;
    // A window of its own, also when it has the screen that opened it as its parent.
    setWindowFlag(Qt::Window, true);
    setModal(false);

    // Top to bottom: the 5-px strip, the 28-px tool bar, a sunken line, and the page view, which
    // alone stretches.
    auto* coluna = new QVBoxLayout(centro());
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    Panel9 = new QWidget(centro());
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(5);
    Panel9->setAutoFillBackground(true);
    QPalette pal = Panel9->palette();
    pal.setColor(QPalette::Window, kPagina);
    Panel9->setPalette(pal);
    coluna->addWidget(Panel9);

    auto* barra = new QFrame(centro());
    ToolBar1 = barra;
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setFixedHeight(28);
    barra->setFrameShape(QFrame::NoFrame);
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(0, 0, 0, 2);
    linha->setSpacing(0);
    // Every tool button is 27 x 26 with a 20 x 20 icon, raised only under the mouse, and takes the
    // focus from Tab and clicks; its hint is both the tooltip and the accessible name. Buttons
    // join the row in the order they are made.
    auto botao = [&](const char* nome, Figura f, const QString& dica) {
        auto* b = new QToolButton(barra);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(icone(f));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(27, 26);
        b->setAutoRaise(true);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setStyleSheet(Estilo::focoBotaoIcone());
        MarcaFoco::marcaPropria(b);
        linha->addWidget(b);
        return b;
    };
    ToolButton1 = botao("ToolButton1", Figura::PaginaInteira, QStringLiteral("Página Inteira"));
    ToolButton3 = botao("ToolButton3", Figura::Largura, QStringLiteral("Largura da Página"));
    ToolButton2 = botao("ToolButton2", Figura::Cem, QStringLiteral("100 %"));
    // Not a button: an 8-px gap between the zoom group and the print and save group.
    ToolButton5 = new QWidget(barra);
    ToolButton5->setObjectName(QStringLiteral("ToolButton5"));
    ToolButton5->setFixedWidth(8);
    linha->addWidget(ToolButton5);
    ToolButton4 = botao("ToolButton4", Figura::Imprimir, QStringLiteral("Imprimir"));
    btSalvaPdf = botao("btSalvaPdf", Figura::Pdf, QStringLiteral("Salvar PDF"));
    btSalvaCsv = botao("btSalvaCsv", Figura::Csv, QStringLiteral("Salvar CSV"));
    btSalvaPlanilha = botao("btSalvaPlanilha", Figura::Planilha, QStringLiteral("Salvar planilha"));
    // 428 - 2 * 27 leaves a 374-px filler, the width taken up by the two 27-px buttons.
    Panel10 = new QWidget(barra);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    // The page buttons stay where they were before the CSV and spreadsheet buttons came.
    Panel10->setFixedWidth(428 - 2 * 27);
    Panel10->setAutoFillBackground(true);
    Panel10->setPalette(pal);
    // The page counter, in the filler between the file buttons and the page buttons.
    lbPagina = new QLabel(Panel10);
    lbPagina->setObjectName(QStringLiteral("lbPagina"));
    lbPagina->setFont(Estilo::arial(12, true));
    lbPagina->setAlignment(Qt::AlignCenter);
    auto* filler = new QHBoxLayout(Panel10);
    filler->setContentsMargins(0, 0, 0, 0);
    filler->addWidget(lbPagina);
    linha->addWidget(Panel10);
    tobPri = botao("tobPri", Figura::Primeira, QStringLiteral("Primeira"));
    tobAnt = botao("tobAnt", Figura::Anterior, QStringLiteral("Anterior"));
    tobPro = botao("tobPro", Figura::Proxima, QStringLiteral("Próxima"));
    tobUlt = botao("tobUlt", Figura::Ultima, QStringLiteral("Última"));
    // The stretch keeps the buttons at the left when the window is wider than the row.
    linha->addStretch(1);
    coluna->addWidget(barra);

    // The lowered edge under the tool bar.
    auto* borda = new QFrame(centro());
    borda->setFrameShape(QFrame::HLine);
    borda->setFrameShadow(QFrame::Sunken);
    borda->setFixedHeight(2);
    coluna->addWidget(borda);

    QRPreview = new QScrollArea(centro());
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QRPreview->setAccessibleName(QStringLiteral("Página do relatório"));
    QRPreview->setFrameShape(QFrame::NoFrame);
    QRPreview->setAlignment(Qt::AlignCenter);
    QRPreview->setBackgroundRole(QPalette::Dark);
    QRPreview->horizontalScrollBar()->setTracking(true);
    QRPreview->verticalScrollBar()->setTracking(true);
    // The label holds the page image; the scroll area takes it over through setWidget.
    m_folha = new QLabel;
    m_folha->setObjectName(QStringLiteral("folha"));
    m_folha->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QRPreview->setWidget(m_folha);
    // Not resizable, so the label keeps the image's size and scroll bars appear once a zoomed page
    // is larger than the view.
    QRPreview->setWidgetResizable(false);
    coluna->addWidget(QRPreview, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &TfPreview::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfPreview::ToolButton3Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfPreview::ToolButton2Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfPreview::ToolButton4Click);
    connect(btSalvaPdf, &QToolButton::clicked, this, &TfPreview::btSalvaPdfClick);
    connect(btSalvaCsv, &QToolButton::clicked, this, &TfPreview::btSalvaCsvClick);
    connect(btSalvaPlanilha, &QToolButton::clicked, this, &TfPreview::btSalvaPlanilhaClick);
    connect(tobPri, &QToolButton::clicked, this, &TfPreview::tobPriClick);
    connect(tobAnt, &QToolButton::clicked, this, &TfPreview::tobAntClick);
    connect(tobPro, &QToolButton::clicked, this, &TfPreview::tobProClick);
    connect(tobUlt, &QToolButton::clicked, this, &TfPreview::tobUltClick);

    // The default printer and the save dialogs are held as function members, so another function
    // can be put in their place; the handlers check each before calling it.
    obtemImpressora = impressoraPadrao;
    // The dialog returns an empty string when cancelled, which the save handlers take as "do
    // nothing".
    escolheArquivoPdf = [this](const QString& sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), sugestao,
                                            QStringLiteral("Documentos PDF (*.pdf)"));
    };
    escolheArquivoCsv = [this](const QString& sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar CSV"), sugestao,
                                            QStringLiteral("Planilhas CSV (*.csv)"));
    };
    escolheArquivoPlanilha = [this](const QString& sugestao) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar planilha"), sugestao,
                                            QStringLiteral("Planilhas (*.xlsx)"));
    };
}

TfPreview::~TfPreview()
{
    if (fPreview == this)
        fPreview = nullptr;
}

// The CSV and spreadsheet buttons depend only on the table data, not on the page count. After the
// loop the view goes to page 1, or to 0 when there are no pages, at zoom 1.0.
void TfPreview::mostraPaginas(const PaginasRelatorio& paginas)
{
    m_paginas = paginas;
    btSalvaCsv->setEnabled(!m_paginas.dados.isEmpty());
    btSalvaPlanilha->setEnabled(!m_paginas.dados.isEmpty());
    m_pagina = 0;
    m_zoom = 1.0;
    for (int i = 1; i <= m_paginas.count(); ++i)
        QRPreviewPageAvailable(i);
    m_pagina = m_paginas.count() > 0 ? 1 : 0;
    desenhaPagina();
}

// Fills the available area of the opener's screen (or the primary screen) before asking for
// maximised, so the window covers the screen even if the request is ignored.
void TfPreview::mostra()
{
    // Maximised also where no window manager honours the request.
    QWidget* abridor = parentWidget() ? parentWidget()->window() : nullptr;
    if (QScreen* s = abridor ? abridor->screen() : QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
}

void TfPreview::closeEvent(QCloseEvent* e)
{
    // The base class decides whether the window closes; when it ignores the event nothing else
    // happens.
    TfmPadrao::closeEvent(e);
    if (!e->isAccepted())
        return;
    // The opener gets the focus back and runs its activation now (the standings
    // come back on their page). Left to the window system, the focus comes back
    // with the user's next click there, and the activation, run around that
    // click, would undo it.
    VigiaAtivacao::avisaRetorno(parentWidget() ? parentWidget()->window() : nullptr);
}

QPixmap TfPreview::imagemVisivel() const
{
    // The pixmap now on show, at the current zoom; empty when there are no pages.
    return m_folha->pixmap();
}

// The Documents folder, or the home folder when there is none; the report's title, or "Relatório"
// when it is empty. A title "Tabela" with extensao "csv" gives <Documents>/Tabela.csv.
QString TfPreview::nomeSugerido(const QString& extensao) const
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    const QString nome = m_paginas.titulo.isEmpty() ? QStringLiteral("Relatório") : m_paginas.titulo;
    return QDir(pasta).filePath(nome + QLatin1Char('.') + extensao);
}

// The page number passed in is ignored: the four page buttons depend only on the count, and with
// exactly one page all four are disabled.
void TfPreview::QRPreviewPageAvailable(int /*pagina*/)
{
    const bool varias = m_paginas.count() != 1;
    for (QToolButton* b : {tobPri, tobAnt, tobPro, tobUlt})
        b->setEnabled(varias);
}

void TfPreview::vaiPara(int pagina)
{
    // Ignores pages out of range and the page already shown; on page 1 of 3, tobAnt asks for 0 and
    // nothing happens. A new page opens scrolled to its top.
    if (pagina < 1 || pagina > m_paginas.count() || pagina == m_pagina)
        return;
    m_pagina = pagina;
    desenhaPagina();
    QRPreview->verticalScrollBar()->setValue(0);
}

void TfPreview::tobPriClick() { vaiPara(1); }
void TfPreview::tobAntClick() { vaiPara(m_pagina - 1); }
void TfPreview::tobProClick() { vaiPara(m_pagina + 1); }
void TfPreview::tobUltClick() { vaiPara(m_paginas.count()); }

void TfPreview::defineZoom(double zoom)
{
    // Zoom is kept between 10 % and 400 %; an unchanged value skips the redraw.
    zoom = std::clamp(zoom, 0.1, 4.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    desenhaPagina();
}

void TfPreview::ToolButton1Click()
{
    // Whole page: the smaller of the width and height ratios, after a 16-px margin. A 784 x 584
    // area and a page of 800 x 1000 give min(0.98, 0.584) = 0.584.
    const QSizeF pagina = PaginasRelatorio::tamanhoPagina();
    const QSize area = QRPreview->maximumViewportSize() - QSize(16, 16);
    defineZoom(std::min(area.width() / pagina.width(), area.height() / pagina.height()));
}

void TfPreview::ToolButton3Click()
{
    const QSizeF pagina = PaginasRelatorio::tamanhoPagina();
    // Room for the vertical scroll bar the taller page will need.
    const int largura = QRPreview->maximumViewportSize().width() - QRPreview->verticalScrollBar()->sizeHint().width() - 16;
    defineZoom(largura / pagina.width());
}

void TfPreview::ToolButton2Click()
{
    defineZoom(1.0);
}

void TfPreview::desenhaPagina()
{
    // Every change of the page on show passes here.
    const QString pagina = m_pagina < 1 ? QString() : QStringLiteral("Página %1 de %2").arg(m_pagina).arg(m_paginas.count());
    lbPagina->setText(pagina);
    // The page view is named after the page it shows, for a screen reader.
    const QString nome = pagina.isEmpty() ? QStringLiteral("Página do relatório") : pagina;
    QRPreview->setAccessibleName(nome);
    m_folha->setAccessibleName(nome);
    QRPreview->setAccessibleDescription(m_paginas.titulo);
    // With no pages the label is emptied and shrunk to nothing, so the scroll area shows only its
    // background.
    if (m_pagina < 1) {
        m_folha->setPixmap(QPixmap());
        m_folha->resize(0, 0);
        return;
    }
    // m_pagina counts from 1 and imagem takes a zero-based index; the label takes the image's size
    // so the scroll area can scroll across it.
    const QImage img = m_paginas.imagem(m_pagina - 1, m_zoom);
    m_folha->setPixmap(QPixmap::fromImage(img));
    m_folha->resize(img.size());
}

void TfPreview::ToolButton4Click()
{
    // No printer source, no default printer or an invalid one all end in the same message, and
    // nothing is printed.
    std::unique_ptr<QPrinter> impressora = obtemImpressora ? obtemImpressora() : nullptr;
    if (!impressora || !impressora->isValid()) {
        Erros::reporta(QStringLiteral("Não há nenhuma impressora configurada neste computador.\n"
                                      "O relatório não foi impresso."));
        return;
    }
    // Each print is one copy, single-sided, of every page, under the report's title.
    impressora->setDocName(m_paginas.titulo);
    impressora->setCopyCount(1);
    impressora->setDuplex(QPrinter::DuplexNone);
    impressora->setPrintRange(QPrinter::AllPages);
    QString erro;
    if (!m_paginas.imprimeEm(*impressora, &erro)) {
        const QString nome = impressora->printerName();
        // The printer's name goes into the message only when it has one, followed by the text
        // imprimeEm left in erro.
        Erros::reporta(QStringLiteral("Não foi possível imprimir o relatório%1.\n%2")
                           .arg(nome.isEmpty() ? QString() : QStringLiteral(" na impressora \"%1\"").arg(nome), erro));
    }
}

void TfPreview::btSalvaPdfClick()
{
    // A cancelled dialog returns an empty name and ends the save.
    QString arquivo = escolheArquivoPdf ? escolheArquivoPdf(nomeSugerido()) : QString();
    if (arquivo.isEmpty())
        return;
    // An extension is added only when the name has none: "rel" becomes "rel.pdf", while "rel.txt"
    // is kept as typed.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    QString erro;
    if (!m_paginas.salvaPdf(arquivo, &erro))
        Erros::reporta(erro);
}

void TfPreview::btSalvaCsvClick()
{
    // Also checked here, not only through the disabled button, since the handler can be called
    // directly.
    if (m_paginas.dados.isEmpty())
        return;
    QString arquivo = escolheArquivoCsv ? escolheArquivoCsv(nomeSugerido(QStringLiteral("csv"))) : QString();
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".csv");
    QString erro;
    // The CSV holds the report's table data, not the page images; any failure is reported with the
    // text Csv::salva wrote into erro.
    if (!Csv::salva(m_paginas.dados, arquivo, &erro))
        Erros::reporta(erro);
}

void TfPreview::btSalvaPlanilhaClick()
{
    if (m_paginas.dados.isEmpty())
        return;
    QString arquivo = escolheArquivoPlanilha ? escolheArquivoPlanilha(nomeSugerido(QStringLiteral("xlsx"))) : QString();
    if (arquivo.isEmpty())
        return;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".xlsx");
    QString erro;
    // The sheet takes the report's title, or "Relatório" when it has none, as nomeSugerido does
    // for the file name.
    const QString folha = m_paginas.titulo.isEmpty() ? QStringLiteral("Relatório") : m_paginas.titulo;
    if (!Planilha::salva(m_paginas.dados, folha, arquivo, &erro))
        Erros::reporta(erro);
}
