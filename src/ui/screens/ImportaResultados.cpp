/*
 * Shows what an import file would change before anything is written, and writes it only when the
 * user confirms. executa runs the whole step: escolheArquivo gives a path, then Importacao::le and
 * Importacao::planeja turn it into a Plano checked against the main database and the alias table,
 * under Erros::protege. The constructor builds the counts table, the warning and the list of
 * unusable lines from that plan, and keeps a copy in m_plano. btImportarClick applies m_plano,
 * stores the number written in m_gravados and accepts; executa reads that number back.
 */
#include "ui/screens/ImportaResultados.h"

#include "Apelidos.h"
#include "core/data/Banco.h"
#include "core/errors/Erros.h"
#include "ui/shell/Estilo.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

// The default chooser opens in the Documents folder and falls back to the home folder when Qt
// reports none or the path is not a directory. A cancelled dialog returns an empty string, which
// executa treats as "nothing to do".
std::function<QString(QWidget*)> ImportaResultados::escolheArquivo = [](QWidget* tela) {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        pasta = QDir::homePath();
    return QFileDialog::getOpenFileName(tela, QStringLiteral("Importar resultados"), pasta,
                                        QStringLiteral("Tabelas de resultados (*.csv *.xlsx);;Todos os arquivos (*)"));
};

// The plan is copied into m_plano so btImportarClick can apply it after the constructor has
// returned.
ImportaResultados::ImportaResultados(const QString& arquivo, const Importacao::Plano& plano, QWidget* parent)
    : QDialog(parent)
    , m_plano(plano)
{
    setObjectName(QStringLiteral("fImportaResultados"));
    // Named after the program and the step, as every window is.
    setWindowTitle(QStringLiteral("Golazzo 2001 — Importar resultados"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Estilo::pagina);
    setPalette(pal);

    auto* coluna = new QVBoxLayout(this);
    // The file name and format are HTML-escaped because the label renders the <b> markup as rich
    // text, so any markup characters in them show as text.
    lbArquivo = new QLabel(QStringLiteral("<b>%1</b><br>%2")
                               .arg(QFileInfo(arquivo).fileName().toHtmlEscaped(), plano.formato.toHtmlEscaped()));
    lbArquivo->setObjectName(QStringLiteral("lbArquivo"));
    lbArquivo->setFont(Estilo::arial(12));
    coluna->addWidget(lbArquivo);

    // Two rows by three columns. Row 0 reads plano.resultados and row 1 reads plano.palpites, and
    // column c indexes both arrays as new, changed and equal.
    tbContagem = new QTableWidget(2, 3);
    tbContagem->setObjectName(QStringLiteral("tbContagem"));
    tbContagem->setAccessibleName(QStringLiteral("O que muda"));
    tbContagem->setHorizontalHeaderLabels({QStringLiteral("Novos"), QStringLiteral("Alterados"), QStringLiteral("Iguais")});
    tbContagem->setVerticalHeaderLabels({QStringLiteral("Resultados"), QStringLiteral("Palpites")});
    tbContagem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The counts are read from the keyboard too: the table takes the focus, the
    // arrows walk it and Tab leaves it.
    tbContagem->setSelectionMode(QAbstractItemView::SingleSelection);
    tbContagem->setFocusPolicy(Qt::StrongFocus);
    tbContagem->setTabKeyNavigation(false);
    tbContagem->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tbContagem->horizontalHeader()->setStyleSheet(Estilo::titulosDeGrade());
    tbContagem->verticalHeader()->setStyleSheet(Estilo::titulosDeGrade());
    const QString linhas[2] = {QStringLiteral("Resultados"), QStringLiteral("Palpites")};
    const QString colunas[3] = {QStringLiteral("novos"), QStringLiteral("alterados"), QStringLiteral("iguais")};
    for (int c = 0; c < 3; ++c) {
        for (int l = 0; l < 2; ++l) {
            // For example, l = 1 and c = 2 puts plano.palpites[2] (the equal picks) in the second
            // row, third column.
            const QString numero = QString::number(l == 0 ? plano.resultados[c] : plano.palpites[c]);
            auto* item = new QTableWidgetItem(numero);
            // A screen reader says what the number counts.
            item->setData(Qt::AccessibleTextRole, QStringLiteral("%1 %2: %3").arg(linhas[l], colunas[c], numero));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFont(Estilo::arial(13, true));
            tbContagem->setItem(l, c, item);
        }
    }
    // The height fits the header plus exactly two rows of 26 pixels and 4 for the frame. It must
    // agree with the 26 set as the row height on the next line, or a row is clipped or space is
    // left empty.
    tbContagem->setFixedHeight(tbContagem->horizontalHeader()->sizeHint().height() + 2 * 26 + 4);
    tbContagem->verticalHeader()->setDefaultSectionSize(26);
    coluna->addWidget(tbContagem);

    lbAviso = new QLabel;
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setWordWrap(true);
    lbAviso->setFont(Estilo::arial(12, true));
    coluna->addWidget(lbAviso);

    lsRuins = new QListWidget;
    lsRuins->setObjectName(QStringLiteral("lsRuins"));
    lsRuins->setAccessibleName(QStringLiteral("Linhas que não podem ser usadas"));
    for (const Importacao::LinhaRuim& r : plano.ruins)
        lsRuins->addItem(QStringLiteral("Linha %1: %2").arg(r.linha).arg(r.motivo));
    // A long reason wraps rather than running off the list.
    lsRuins->setWordWrap(true);
    lsRuins->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no bad lines the list is hidden and a stretch takes its place, so the warning stays
    // under the table and the buttons stay at the bottom.
    lsRuins->setVisible(!plano.ruins.isEmpty());
    coluna->addWidget(lsRuins, 1);
    if (plano.ruins.isEmpty())
        coluna->addStretch(1);

    if (!plano.ruins.isEmpty())
        lbAviso->setText(plano.ruins.size() == 1
                             ? QStringLiteral("1 linha não pode ser usada. Corrija o arquivo e importe de novo; nada será gravado enquanto houver uma linha assim.")
                             : QStringLiteral("%1 linhas não podem ser usadas. Corrija o arquivo e importe de novo; nada será gravado enquanto houver linhas assim.")
                                   .arg(plano.ruins.size()));
    else if (plano.aGravar() == 0)
        lbAviso->setText(QStringLiteral("O arquivo não muda nada: todos os resultados e palpites já estão gravados."));
    else
        lbAviso->setText(plano.aGravar() == 1 ? QStringLiteral("1 jogo será gravado.")
                                              : QStringLiteral("%1 jogos serão gravados, todos de uma vez.").arg(plano.aGravar()));

    auto* botoes = new QDialogButtonBox;
    btImportar = botoes->addButton(QStringLiteral("Importar"), QDialogButtonBox::AcceptRole);
    btImportar->setObjectName(QStringLiteral("btImportar"));
    // Importar stays disabled unless the plan can be written, for example when there are bad
    // lines.
    btImportar->setEnabled(plano.podeGravar());
    btCancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    (plano.podeGravar() ? btImportar : btCancelar)->setDefault(true);
    btImportar->setAccessibleDescription(lbAviso->text());
    // The window says which file and what its import does; the keyboard starts
    // on the button that answers it.
    setAccessibleName(QStringLiteral("Importar resultados"));
    setAccessibleDescription(QStringLiteral("%1, %2. %3").arg(QFileInfo(arquivo).fileName(), plano.formato, lbAviso->text()));
    coluna->addWidget(botoes);
    connect(btImportar, &QPushButton::clicked, this, &ImportaResultados::btImportarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog is taller only when the list of bad lines is shown.
    resize(600, plano.ruins.isEmpty() ? 260 : 420);
}

void ImportaResultados::showEvent(QShowEvent* e)
{
    // The base class runs first, and the focus is set once the dialog is being shown.
    QDialog::showEvent(e);
    // The keyboard starts on the button that answers the dialog (its default).
    (m_plano.podeGravar() ? btImportar : btCancelar)->setFocus(Qt::ActiveWindowFocusReason);
}

void ImportaResultados::btImportarClick()
{
    // Repeats the check that disabled the button, in case btImportarClick is called directly.
    if (!m_plano.podeGravar())
        return;
    int n = 0;
    // A refused save is reported by the central handler; nothing was written and the dialog stays.
    if (Erros::protege([&] { n = Importacao::aplica(m_plano); })) {
        m_gravados = n;
        accept();
    }
}

bool ImportaResultados::executa(QWidget* tela)
{
    // An empty escolheArquivo counts the same as a cancelled choice.
    const QString arquivo = escolheArquivo ? escolheArquivo(tela) : QString();
    if (arquivo.isEmpty())
        return false;
    Importacao::Plano plano;
    // Reading and planning share one protected block. A failure in either returns false before any
    // dialog opens.
    const bool lido = Erros::protege([&] {
        plano = Importacao::planeja(Importacao::le(arquivo), Banco::principal(), Apelidos::tabela());
    });
    if (!lido)
        return false;
    ImportaResultados dialogo(arquivo, plano, tela);
    // True only when the dialog was accepted and aplica reported at least one written game. An
    // accepted import that wrote 0 games returns false.
    const bool gravou = dialogo.exec() == QDialog::Accepted && dialogo.gravados() > 0;
    // The screen that opened it gets the keyboard back, on the control the user left.
    if (tela && tela->window()->isVisible())
        tela->window()->activateWindow();
    return gravou;
}
