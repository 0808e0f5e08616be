// The report preview driven with its tool bar: page buttons for one and for
// several pages, the page rule, the zooms, printing (no printer, and into a
// PDF-backed printer) and saving as PDF.
#include "ArvoreTeste.h"
#include "RelatorioTeste.h"
#include "telas/Cena.h"
#include "core/data/Dataset.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/pClassificacao.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Drives the report preview window the way a reader would, through its tool bar buttons, its page
// buttons and the keyboard, and checks the page shown, the page counter, the zoom and the files
// printed or saved. Each test builds a Cena, which opens a dataset and passes it to TfReport to
// get a TfPreview. The visible image is then compared pixel for pixel with the preview's own
// stored pages, so the two must agree. Printing and saving go through the preview's replaceable
// obtemImpressora and escolheArquivoPdf callbacks, so no dialog opens, and any failure shows up in
// the scene's collected message list.
class TstPreview : public QObject {
    Q_OBJECT

    // The standings report (one page) or the full match table (several pages) in a preview.
    struct Cena : CenaMenu {
        // The preview is built from this dataset. The destructor body deletes the preview before
        // the dataset member itself is destroyed.
        Dataset dados;
        // Null when no preview was built. Each test checks it with QVERIFY before using it, and
        // the constructor skips the exposure wait in that case.
        TfPreview* preview = nullptr;
        explicit Cena(bool varias)
            : CenaMenu({.mensagens = true})
        {
            // varias chooses the several-page report, which is the whole Jogos table read through
            // the DiaIdx index; otherwise the standings query is used, and it fits on one page.
            if (varias) {
                dados.setTableName(QStringLiteral("Jogos.DB"));
                dados.setIndexName(QStringLiteral("DiaIdx"));
            } else {
                // The standings SQL has no position column, so Colocacao is added as a calculated
                // field holding the record number. For example, the third row gets 3.
                dados.setSql(QString::fromUtf8(TfClassificacao::kSqlClassificacao));
                dados.addCalcField(QStringLiteral("Colocacao"));
                dados.onCalcFields = [](Dataset& d) { d.setCalcValue(QStringLiteral("Colocacao"), d.recNo()); };
            }
            // Opened only after the calculated field and its handler are set, so every fetched row
            // gets its Colocacao value.
            dados.open();
            // With a null parent the preview is a top-level window owned by this scene and freed
            // in the destructor.
            preview = varias ? TfReport::previewTabela(nullptr, dados) : TfReport::previewClassificacao(nullptr, dados);
            // Waits until the window is exposed so that sizes, focus and rendered images are
            // settled. A timeout only logs a warning and the test goes on.
            if (preview && !QTest::qWaitForWindowExposed(preview))
                qWarning("o preview não apareceu");
        }
        ~Cena() { delete preview; }
        // Both the on-screen image and the stored page are converted to RGB32, so QCOMPARE
        // compares pixels rather than image formats.
        QImage visivel() const { return preview->imagemVisivel().toImage().convertToFormat(QImage::Format_RGB32); }
        // Pages are counted from 1 here, as paginaAtual() counts them, while paginas().imagem
        // counts from 0. So pagina(1) is imagem(0).
        QImage pagina(int n) const { return preview->paginas().imagem(n - 1).convertToFormat(QImage::Format_RGB32); }
        // A real mouse click, so the button's clicked handling runs just as it does for a user.
        void clica(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    };

private slots:
    // Checks the fixed tool bar layout and the state the preview opens in, using the one-page
    // standings report.
    void ferramentas()
    {
        Cena c(false);
        QVERIFY(c.preview);
        QCOMPARE(c.preview->caption(), QStringLiteral(" RELATÓRIO"));
        QVERIFY(!c.preview->isModal());
        // Left to right, with their hints; "Salvar PDF" and "Salvar CSV" right after "Imprimir".
        const QList<QToolButton*> botoes = {c.preview->ToolButton1, c.preview->ToolButton3, c.preview->ToolButton2,
                                            c.preview->ToolButton4, c.preview->btSalvaPdf, c.preview->btSalvaCsv,
                                            c.preview->tobPri,
                                            c.preview->tobAnt, c.preview->tobPro, c.preview->tobUlt};
        // Paired with botoes by index. The lists follow the order on screen, not the widget names:
        // ToolButton3, the page width zoom, sits between ToolButton1 and ToolButton2.
        const QStringList dicas = {QStringLiteral("Página Inteira"), QStringLiteral("Largura da Página"),
                                   QStringLiteral("100 %"), QStringLiteral("Imprimir"), QStringLiteral("Salvar PDF"),
                                   QStringLiteral("Salvar CSV"),
                                   QStringLiteral("Primeira"), QStringLiteral("Anterior"), QStringLiteral("Próxima"),
                                   QStringLiteral("Última")};
        for (int i = 0; i < botoes.size(); ++i) {
            QCOMPARE(botoes[i]->toolTip(), dicas[i]);
            QVERIFY(!botoes[i]->icon().isNull());
            // Every button has the same 27 by 26 size.
            QCOMPARE(botoes[i]->size(), QSize(27, 26));
            // Each button after the first must lie to the right of the one before, which proves
            // that the list order is the order on screen.
            if (i > 0)
                QVERIFY(botoes[i]->x() > botoes[i - 1]->x());
        }
        // The greyed picture differs from the normal one.
        const QIcon i = c.preview->tobPri->icon();
        // On the one-page report tobPri is disabled, so the greyed pixmap is the one the reader
        // actually sees.
        QVERIFY(i.pixmap(20, 20, QIcon::Disabled).toImage() != i.pixmap(20, 20, QIcon::Normal).toImage());
        // Page 1 at 100 %.
        QCOMPARE(c.preview->paginaAtual(), 1);
        // The preview opens at zoom 1.0, so the visible image must equal page 1 exactly.
        QCOMPARE(c.preview->zoom(), 1.0);
        QCOMPARE(c.visivel(), c.pagina(1));
    }

    // One row for the one-page report and one for the several-page report.
    void botoesDePagina_data()
    {
        QTest::addColumn<bool>("varias");
        QTest::newRow("uma página") << false;
        QTest::newRow("várias páginas") << true;
    }
    void botoesDePagina()
    {
        QFETCH(bool, varias);
        Cena c(varias);
        QVERIFY(c.preview);
        // The row is meaningful only if the several-page report spans more than one page and the
        // other spans exactly one.
        QCOMPARE(c.preview->totalPaginas() > 1, varias);
        // All four page buttons are enabled exactly when there is more than one page.
        for (QToolButton* b : {c.preview->tobPri, c.preview->tobAnt, c.preview->tobPro, c.preview->tobUlt})
            QCOMPARE(b->isEnabled(), varias);
    }

    void ultimaEPrimeira()
    {
        Cena c(true);
        const int n = c.preview->totalPaginas();
        // At least three pages, so that n - 1 differs from both 1 and n and every step below can
        // be told apart.
        QVERIFY(n > 2);
        // "Anterior" on page 1 does nothing.
        c.clica(c.preview->tobAnt);
        QCOMPARE(c.preview->paginaAtual(), 1);
        c.clica(c.preview->tobUlt);
        QCOMPARE(c.preview->paginaAtual(), n);
        QCOMPARE(c.visivel(), c.pagina(n));
        // "Próxima" on the last page does nothing.
        c.clica(c.preview->tobPro);
        QCOMPARE(c.preview->paginaAtual(), n);
        c.clica(c.preview->tobAnt);
        QCOMPARE(c.preview->paginaAtual(), n - 1);
        QCOMPARE(c.visivel(), c.pagina(n - 1));
        c.clica(c.preview->tobPri);
        QCOMPARE(c.preview->paginaAtual(), 1);
        QCOMPARE(c.visivel(), c.pagina(1));
        c.clica(c.preview->tobPro);
        QCOMPARE(c.preview->paginaAtual(), 2);
        // Requests out of range are ignored.
        c.preview->vaiPara(0);
        c.preview->vaiPara(n + 1);
        QCOMPARE(c.preview->paginaAtual(), 2);
    }

    // "Página N de M" in the tool bar's filler follows every page button.
    void contadorDePaginas_data()
    {
        QTest::addColumn<bool>("varias");
        QTest::newRow("uma página") << false;
        QTest::newRow("várias páginas") << true;
    }
    void contadorDePaginas()
    {
        QFETCH(bool, varias);
        Cena c(varias);
        QLabel* contador = c.preview->lbPagina;
        QVERIFY(contador);
        QVERIFY(contador->isVisible());
        // The counter lives in Panel10, the tool bar's filler, and not in the page view.
        QCOMPARE(contador->parentWidget(), c.preview->Panel10);
        const int n = c.preview->totalPaginas();
        // Builds the expected text. For example, texto(3, 7) gives "Página 3 de 7".
        const auto texto = [](int pagina, int total) { return QStringLiteral("Página %1 de %2").arg(pagina).arg(total); };
        QCOMPARE(contador->text(), texto(1, n));
        // With a single page no page button is enabled, so only the initial text is checked.
        if (!varias)
            return;
        // Each step pairs a button with the page it must lead to. Two Próxima presses from page 1
        // reach 3, then Última, Anterior and Primeira follow.
        const QList<QPair<QToolButton*, int>> passos = {{c.preview->tobPro, 2}, {c.preview->tobPro, 3},
                                                        {c.preview->tobUlt, n}, {c.preview->tobAnt, n - 1},
                                                        {c.preview->tobPri, 1}};
        for (const auto& [botao, pagina] : passos) {
            c.clica(botao);
            QCOMPARE(c.preview->paginaAtual(), pagina);
            QCOMPARE(contador->text(), texto(pagina, n));
        }
        // A zoom keeps the page and its number.
        c.clica(c.preview->ToolButton1);
        QCOMPARE(contador->text(), texto(1, n));
    }

    // From the keyboard alone: Tab to a page button, Enter or Space turns the
    // page; the page view says which page it shows, and the window its screen.
    void paginasPeloTeclado_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("esperada"); // 0: the last page
        // Enter and Space both activate the focused button. Próxima from page 1 reaches page 2,
        // and Última reaches the last page.
        QTest::newRow("Próxima com Enter") << QStringLiteral("tobPro") << int(Qt::Key_Return) << 2;
        QTest::newRow("Última com Espaço") << QStringLiteral("tobUlt") << int(Qt::Key_Space) << 0;
        QTest::newRow("Última com Enter") << QStringLiteral("tobUlt") << int(Qt::Key_Return) << 0;
    }
    void paginasPeloTeclado()
    {
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        QFETCH(int, esperada);
        Cena c(true);
        // The window must be active, not merely exposed, before keyboard focus and Tab work.
        QVERIFY(QTest::qWaitForWindowActive(c.preview));
        const int n = c.preview->totalPaginas();
        QVERIFY(n > 2);
        // 0 in the data means the last page, whose number is known only once the report is built.
        if (esperada == 0)
            esperada = n;
        QCOMPARE(c.preview->windowTitle(), QStringLiteral("Golazzo 2001 — Relatório"));
        // Reads the accessible name of the page view QRPreview, which states the page being shown.
        const auto nome = [&c] {
            return QAccessible::queryAccessibleInterface(c.preview->QRPreview)->text(QAccessible::Name);
        };
        QCOMPARE(nome(), QStringLiteral("Página 1 de %1").arg(n));
        auto* alvo = c.preview->findChild<QToolButton*>(botao);
        QVERIFY(alvo);
        // Waits until some widget has focus, because the Tab presses are sent to the focus widget.
        QTRY_VERIFY(QApplication::focusWidget());
        // Presses Tab at most 30 times until the target has focus. The bound stops the loop if the
        // button is never reached, and the QCOMPARE after it then fails.
        for (int i = 0; i < 30 && QApplication::focusWidget() != alvo; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), alvo);
        QTest::keyClick(alvo, Qt::Key(tecla));
        QCOMPARE(c.preview->paginaAtual(), esperada);
        QCOMPARE(nome(), QStringLiteral("Página %1 de %2").arg(esperada).arg(n));
        QCOMPARE(c.preview->lbPagina->text(), QStringLiteral("Página %1 de %2").arg(esperada).arg(n));
        // Turning the page must leave focus on the button, so the reader can press it again.
        QCOMPARE(QApplication::focusWidget(), alvo);
    }

    void zoom()
    {
        Cena c(false);
        // A fixed window size makes the viewport known. processEvents lets the resize and the
        // layout settle before the viewport is read.
        c.preview->resize(1028, 753);
        QApplication::processEvents();
        // The viewport size as it would be with no scroll bars.
        const QSize area = c.preview->QRPreview->maximumViewportSize();
        // Whole page: the page fits inside the viewport in both directions, so the zoom drops
        // below 1.0.
        c.clica(c.preview->ToolButton1);
        QSize folha = c.preview->imagemVisivel().size();
        QVERIFY(folha.width() <= area.width() && folha.height() <= area.height());
        QVERIFY(c.preview->zoom() < 1.0);
        // Page width: the page fills the width to within 60 pixels, but it may be taller than the
        // viewport.
        c.clica(c.preview->ToolButton3);
        folha = c.preview->imagemVisivel().size();
        QVERIFY(folha.width() <= area.width());
        QVERIFY(folha.width() > area.width() - 60);
        // 100 %: the zoom returns to exactly 1.0, and the page is identical to the stored one.
        c.clica(c.preview->ToolButton2);
        QCOMPARE(c.preview->zoom(), 1.0);
        QCOMPARE(c.visivel(), c.pagina(1));
    }

    void imprimirSemImpressora()
    {
        Cena c(false);
        // An empty printer pointer must make the print button report an error instead of printing.
        c.preview->obtemImpressora = [] { return std::unique_ptr<QPrinter>(); };
        c.clica(c.preview->ToolButton4);
        // Exactly one message, which mentions the printer and says that nothing was printed.
        QCOMPARE(c.erros.lista.size(), 1);
        QVERIFY(c.erros.lista.first().contains(QStringLiteral("impressora")));
        QVERIFY(c.erros.lista.first().contains(QStringLiteral("não foi impresso")));
    }

    void imprimirDuasVezes()
    {
        // Each press prints every page once, without a dialog.
        Cena c(true);
        QTemporaryDir dir;
        int vez = 0;
        // Called once per press. Each call builds a new high-resolution printer writing a PDF into
        // the temporary directory, impresso1.pdf and then impresso2.pdf, so vez counts the calls.
        c.preview->obtemImpressora = [&] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(dir.filePath(QStringLiteral("impresso%1.pdf").arg(++vez)));
            return p;
        };
        c.clica(c.preview->ToolButton4);
        c.clica(c.preview->ToolButton4);
        // The callback ran once for each press.
        QCOMPARE(vez, 2);
        QCOMPARE(c.erros.lista, QStringList());
        // Each PDF has as many pages as the report, so each print holds every page exactly once.
        QCOMPARE(paginasDoPdf(dir.filePath(QStringLiteral("impresso1.pdf"))), c.preview->totalPaginas());
        QCOMPARE(paginasDoPdf(dir.filePath(QStringLiteral("impresso2.pdf"))), c.preview->totalPaginas());
    }

    void salvarPdf()
    {
        Cena c(true);
        QTemporaryDir dir;
        QString sugerido;
        // Records the suggested name and returns a path in the temporary directory.
        c.preview->escolheArquivoPdf = [&](const QString& s) {
            sugerido = s;
            return dir.filePath(QStringLiteral("tabela")); // no extension: ".pdf" is added
        };
        c.clica(c.preview->btSalvaPdf);
        // The suggestion is a full path ending in the match table's file name.
        QVERIFY(sugerido.endsWith(QStringLiteral("/Tabela de Jogos.pdf")));
        QCOMPARE(c.erros.lista, QStringList());
        // The file was written under the returned name with ".pdf" appended.
        QCOMPARE(paginasDoPdf(dir.filePath(QStringLiteral("tabela.pdf"))), c.preview->totalPaginas());
    }

    void salvarPdfCancelado()
    {
        Cena c(false);
        QTemporaryDir dir;
        // An empty name is what a cancelled save dialog returns. The save is dropped with no
        // message.
        c.preview->escolheArquivoPdf = [](const QString&) { return QString(); };
        c.clica(c.preview->btSalvaPdf);
        QCOMPARE(c.erros.lista, QStringList());
        // Nothing at all was written into the directory.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void salvarPdfOndeNaoDa()
    {
        Cena c(false);
        QTemporaryDir dir;
        // The file sits in a subfolder that does not exist, so the PDF cannot be written.
        const QString arquivo = dir.filePath(QStringLiteral("nao-existe/r.pdf"));
        c.preview->escolheArquivoPdf = [&](const QString&) { return arquivo; };
        c.clica(c.preview->btSalvaPdf);
        QCOMPARE(c.erros.lista.size(), 1);
        // One message, which starts with the write failure text and names the full path.
        QVERIFY(c.erros.lista.first().startsWith(QStringLiteral("Não foi possível gravar o arquivo PDF")));
        QVERIFY(c.erros.lista.first().contains(arquivo));
        // No file is left behind.
        QVERIFY(!QFile::exists(arquivo));
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding the _data rows to the
// slot of the same name.
QTEST_MAIN(TstPreview)
#include "tst_preview.moc"
