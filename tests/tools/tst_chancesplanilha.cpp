// golazzo-chances --xlsx FILE: the chances report's table as a spreadsheet,
// read back by openpyxl and compared with the CSV the tool prints; a file
// that cannot be written.
#include "ArvoreTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Compares the sheet with the tool's CSV (Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento).
const char* const kConfere = R"py(
import csv, sys, openpyxl
livro = openpyxl.load_workbook(sys.argv[1])
ws = livro.worksheets[0]
assert livro.sheetnames == ["Chances"], livro.sheetnames
assert ws.freeze_panes == "A2", ws.freeze_panes
assert [c.value for c in ws[1]][:7] == ["Posição", "Time", "P esp.", "1º (%)", "Semi (%)", "Título (%)", "Rebaix. (%)"]
linhas = list(csv.reader(open(sys.argv[2], encoding="utf-8")))[1:]
assert ws.max_row == len(linhas) + 1, (ws.max_row, len(linhas))
for i, l in enumerate(linhas):
    r = i + 2
    assert ws.cell(r, 1).value == i + 1
    assert ws.cell(r, 2).value == l[1], (ws.cell(r, 2).value, l[1])
    # One decimal in the sheet, two in the CSV: the same points to within the rounding.
    assert abs(ws.cell(r, 3).value - float(l[2])) <= 0.05 + 1e-9, (ws.cell(r, 3).value, l[2])
    assert ws.cell(r, 3).number_format == "0.0", ws.cell(r, 3).number_format
    for c in range(4):
        celula = ws.cell(r, 4 + c)
        assert isinstance(celula.value, (int, float)) and abs(celula.value - float(l[3 + c])) < 1e-9, (celula.coordinate, celula.value, l[3 + c])
        assert celula.number_format == "0.00%", celula.number_format
print(ws.cell(2, 2).value, ws.cell(2, 4).value, ws.cell(2, 4).number_format)
)py";

} // namespace

class TstChancesPlanilha : public QObject {
    Q_OBJECT

private slots:
    void planilhaIgualAoCsv()
    {
        ArvoreTeste arvore;
        // QTemporaryDir deletes the folder and both files when the test returns, so the xlsx and
        // the saved CSV need no cleanup.
        QTemporaryDir pasta;
        const QString xlsx = pasta.filePath(QStringLiteral("chances.xlsx"));
        QProcess p;
        // The sheet and the CSV come from this one run of 3000 simulations, so their figures must
        // agree: points to within the sheet's one-decimal rounding, chances to within 1e-9, with
        // the percent shown only by the cell format.
        p.start(QStringLiteral(GOLAZZO_CHANCES), {QStringLiteral("--simulacoes"), QStringLiteral("3000"),
                                                  QStringLiteral("--xlsx"), xlsx, arvore.caminhos().banco()});
        // A two-minute limit, so a hung tool fails the test instead of blocking it.
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        // The CSV goes to standard output and the sheet to the --xlsx file; the CSV is saved so
        // the script can open it by path.
        const QByteArray csv = p.readAllStandardOutput();
        QVERIFY(csv.startsWith("Cod_Time,Time,"));
        QFile f(pasta.filePath(QStringLiteral("chances.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();

        QProcess python;
        // With -c the script gets the xlsx path as sys.argv[1] and the CSV path as sys.argv[2];
        // any failed assert ends it with a nonzero exit and a traceback on standard error.
        python.start(QStringLiteral(GOLAZZO_PYTHON), {QStringLiteral("-c"), QString::fromUtf8(kConfere), xlsx, f.fileName()});
        QVERIFY(python.waitForFinished(120000));
        // Both streams are joined so that a failure shows the assert's values, and a pass logs the
        // first team, its chance and its format.
        const QString saida = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
        qInfo("%s", qPrintable(saida.trimmed()));
        QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0, qPrintable(saida));
    }

    void arquivoQueNaoPodeSerGravado()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        QProcess p;
        // The subfolder nao-existe is never created, so the sheet cannot be written; 10
        // simulations are enough because only the error path is checked.
        p.start(QStringLiteral(GOLAZZO_CHANCES), {QStringLiteral("--simulacoes"), QStringLiteral("10"), QStringLiteral("--xlsx"),
                                                  pasta.filePath(QStringLiteral("nao-existe/c.xlsx")), arvore.caminhos().banco()});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 1);
        // Exit 1 with empty standard output: when the sheet fails, the CSV is not printed either.
        QVERIFY(p.readAllStandardOutput().isEmpty());
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(erro.contains(QStringLiteral("Não foi possível gravar a planilha")) && erro.contains(QStringLiteral("A pasta não existe.")),
                 qPrintable(erro));
        // The same QProcess is reused after it finished; --xlsx with no file and no database is a
        // bad command line, exit 2, not the 1 of a failed write.
        p.start(QStringLiteral(GOLAZZO_CHANCES), {QStringLiteral("--xlsx")});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 2);
    }
};

QTEST_MAIN(TstChancesPlanilha)
#include "tst_chancesplanilha.moc"
