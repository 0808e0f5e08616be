// The CSV writer read back with an independent reader: cells of every kind,
// quoting, the byte-order mark and line ends, several tables in one file,
// and a file that cannot be written.
#include "LeitorCsv.h"
#include "core/reports/Csv.h"
#include "core/reports/DadosRelatorios.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstCsv : public QObject {
    Q_OBJECT

private slots:
    // Each value is written as the middle of three cells; lido is the text an independent reader
    // gets back.
    void celulas_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("lido");
        QTest::newRow("texto") << QVariant(QStringLiteral("América-MG")) << QStringLiteral("América-MG");
        // The field separator is a semicolon, so a cell holding one must come back whole.
        QTest::newRow("separador") << QVariant(QStringLiteral("Rio; RJ")) << QStringLiteral("Rio; RJ");
        QTest::newRow("aspas") << QVariant(QStringLiteral("Estádio \"Rei\"")) << QStringLiteral("Estádio \"Rei\"");
        QTest::newRow("quebra de linha") << QVariant(QStringLiteral("linha 1\r\nlinha 2"))
                                         << QStringLiteral("linha 1\r\nlinha 2");
        QTest::newRow("espaço nas pontas") << QVariant(QStringLiteral(" 1º Colocado ")) << QStringLiteral(" 1º Colocado ");
        QTest::newRow("nulo") << QVariant() << QString();
        QTest::newRow("inteiro") << QVariant(27) << QStringLiteral("27");
        QTest::newRow("negativo") << QVariant(-3) << QStringLiteral("-3");
        // Numbers use a decimal comma, and a double with no fraction is written without one: 67.0
        // gives 67.
        QTest::newRow("decimal") << QVariant(66.7) << QStringLiteral("66,7");
        QTest::newRow("decimal inteiro") << QVariant(67.0) << QStringLiteral("67");
        QTest::newRow("decimal grande") << QVariant(1234567.25) << QStringLiteral("1234567,25");
        // Dates are written day/month/year with two digits for day and month, as in 01/08/2001.
        QTest::newRow("data") << QVariant(QDate(2001, 8, 1)) << QStringLiteral("01/08/2001");
        // Texts a spreadsheet would run as formulas are kept as texts.
        QTest::newRow("fórmula =") << QVariant(QStringLiteral("=1+1")) << QStringLiteral("'=1+1");
        QTest::newRow("fórmula +") << QVariant(QStringLiteral("+55 11")) << QStringLiteral("'+55 11");
        // Only texts get the prefix: the integer -3 above stays a number, while the text -2+3 gets
        // an apostrophe.
        QTest::newRow("fórmula -") << QVariant(QStringLiteral("-2+3")) << QStringLiteral("'-2+3");
        QTest::newRow("fórmula @") << QVariant(QStringLiteral("@SOMA(A1)")) << QStringLiteral("'@SOMA(A1)");
    }
    void celulas()
    {
        QFETCH(QVariant, valor);
        QFETCH(QString, lido);
        TabelaCsv t;
        t.cabecalho = {QStringLiteral("Antes"), QStringLiteral("Valor"), QStringLiteral("Depois")};
        t.linhas << QVariantList{QStringLiteral("a"), valor, QStringLiteral("z")};
        // Record 0 is the header and record 1 is the row.
        const LeituraCsv l = leCsv(Csv::texto({t}));
        QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
        QCOMPARE(l.registros.size(), 2);
        // The cells on either side check that quoting the middle cell does not spill into its
        // neighbours.
        QCOMPARE(l.registros[1], (QStringList{QStringLiteral("a"), lido, QStringLiteral("z")}));
    }

    void arquivo()
    {
        // Two tables: header and rows each, an empty line between them.
        TabelaCsv a, b;
        a.cabecalho = {QStringLiteral("Data"), QStringLiteral("Situação")};
        a.linhas << QVariantList{QDate(2001, 8, 1), QStringLiteral("Concluído")}
                 << QVariantList{QDate(2001, 8, 4), QStringLiteral("A jogar")};
        b.cabecalho = {QStringLiteral("Classificação"), QStringLiteral("Posição"), QStringLiteral("AP")};
        b.linhas << QVariantList{QStringLiteral("Gama"), 3, 55.5};
        const QByteArray bytes = Csv::texto({a, b});
        // The file starts with the UTF-8 byte-order mark, then the first header in UTF-8 with a
        // semicolon between cells, ending in CR LF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" "Data;Situa\xC3\xA7\xC3\xA3o\r\n"));
        const LeituraCsv l = leCsv(bytes);
        QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
        QVERIFY(l.bom);
        // soCrLf: every line end in the file is CR LF.
        QVERIFY(l.soCrLf);
        // The empty line between the tables reads back as a record of one empty cell.
        const QList<QStringList> esperado = {
            {QStringLiteral("Data"), QStringLiteral("Situação")},
            {QStringLiteral("01/08/2001"), QStringLiteral("Concluído")},
            {QStringLiteral("04/08/2001"), QStringLiteral("A jogar")},
            {QString()},
            {QStringLiteral("Classificação"), QStringLiteral("Posição"), QStringLiteral("AP")},
            {QStringLiteral("Gama"), QStringLiteral("3"), QStringLiteral("55,5")}};
        QCOMPARE(l.registros, esperado);
    }

    // The chances report's data: the standings order, percentages with a
    // decimal comma and two decimals in every cell of a column (0,00 and
    // 100,00 only when settled), then one column per place.
    void chances()
    {
        Chances::Resultado r;
        // Each figure is a value and a settled flag. Here the semifinal is always settled at 1.0
        // and relegation at 0.0. The title is half the chance of first place and never settled,
        // and there are two places, first and second.
        auto linha = [](int codigo, const char* time, double pontos, double primeiro, bool decidido) {
            Chances::Linha l;
            l.codigo = codigo;
            l.time = QString::fromUtf8(time);
            l.pontosEsperados = pontos;
            l.primeiro = {primeiro, decidido};
            l.semifinal = {1.0, true};
            l.titulo = {primeiro / 2, false};
            l.rebaixamento = {0.0, true};
            l.colocacoes = {{primeiro, decidido}, {1.0 - primeiro, decidido}};
            return l;
        };
        // Grêmio traced: 51.25 expected points show with one decimal as 51,3; first place 0.625
        // gives 62,50; the title, 0.3125, gives 31,25; second place, 0.375, gives 37,50.
        r.linhas << linha(7, "Grêmio", 51.25, 0.625, false) << linha(3, "Atlético-PR", 49.0, 0.375, false);
        // Points needed: whole numbers; none where no total reaches the level.
        r.linhas[0].pontosSemifinal[0] = 48;
        r.linhas[0].pontosSemifinal[1] = 52;
        r.linhas[0].pontosSemifinal[2] = 57;
        r.linhas[0].pontosPermanencia[0] = 20;
        r.linhas[0].pontosPermanencia[1] = 24;
        r.linhas[0].pontosPermanencia[2] = 28;
        // Atlético-PR has only the first level; its five other cells stay empty.
        r.linhas[1].pontosSemifinal[0] = 50;
        // Never drawn and always drawn, but still possible.
        r.linhas << linha(5, "Bahia", 30.04, 0.0, false) << linha(9, "Goiás", 60.0, 0.99996, false);
        const LeituraCsv l = leCsv(Csv::texto(DadosRelatorios::chances(r)));
        QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
        // A header plus four rows, in the order of r.linhas: Goiás, with the most expected points,
        // is still fourth.
        QCOMPARE(l.registros.size(), 5);
        QCOMPARE(l.registros[0],
                 (QStringList{QStringLiteral("Posição"), QStringLiteral("Time"), QStringLiteral("P esp."),
                              QStringLiteral("1º (%)"), QStringLiteral("Semi (%)"), QStringLiteral("Título (%)"),
                              QStringLiteral("Rebaix. (%)"), QStringLiteral("1º lugar (%)"),
                              QStringLiteral("2º lugar (%)"), QStringLiteral("Pontos semifinal 50%"),
                              QStringLiteral("Pontos semifinal 90%"), QStringLiteral("Pontos semifinal 99%"),
                              QStringLiteral("Pontos permanência 50%"), QStringLiteral("Pontos permanência 90%"),
                              QStringLiteral("Pontos permanência 99%")}));
        // Six empty cells for the points needed, in the rows where none was set.
        const QStringList vazios(6, QString());
        QCOMPARE(l.registros[1],
                 (QStringList{QStringLiteral("1"), QStringLiteral("Grêmio"), QStringLiteral("51,3"),
                              QStringLiteral("62,50"), QStringLiteral("100,00"), QStringLiteral("31,25"),
                              QStringLiteral("0,00"), QStringLiteral("62,50"), QStringLiteral("37,50"),
                              QStringLiteral("48"), QStringLiteral("52"), QStringLiteral("57"), QStringLiteral("20"),
                              QStringLiteral("24"), QStringLiteral("28")}));
        QCOMPARE(l.registros[2],
                 (QStringList{QStringLiteral("2"), QStringLiteral("Atlético-PR"), QStringLiteral("49,0"),
                              QStringLiteral("37,50"), QStringLiteral("100,00"), QStringLiteral("18,75"),
                              QStringLiteral("0,00"), QStringLiteral("37,50"), QStringLiteral("62,50"),
                              QStringLiteral("50"), QString(), QString(), QString(), QString(), QString()}));
        QCOMPARE(l.registros[3],
                 (QStringList{QStringLiteral("3"), QStringLiteral("Bahia"), QStringLiteral("30,0"),
                              QStringLiteral("0,01"), QStringLiteral("100,00"), QStringLiteral("0,01"),
                              QStringLiteral("0,00"), QStringLiteral("0,01"), QStringLiteral("99,99")} + vazios));
        QCOMPARE(l.registros[4],
                 (QStringList{QStringLiteral("4"), QStringLiteral("Goiás"), QStringLiteral("60,0"),
                              QStringLiteral("99,99"), QStringLiteral("100,00"), QStringLiteral("50,00"),
                              QStringLiteral("0,00"), QStringLiteral("99,99"), QStringLiteral("0,01")} + vazios));
    }

    void salvaESubstitui()
    {
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("tabela.csv"));
        TabelaCsv t;
        t.cabecalho = {QStringLiteral("N")};
        // Fifty rows first, then two, saved to the same path.
        for (int i = 0; i < 50; ++i)
            t.linhas << QVariantList{i};
        QString erro;
        QVERIFY2(Csv::salva({t}, arquivo, &erro), qPrintable(erro));
        t.linhas.resize(2);
        QVERIFY2(Csv::salva({t}, arquivo, &erro), qPrintable(erro));
        // The shorter file replaces the longer one whole.
        const LeituraCsv l = leArquivoCsv(arquivo);
        // Only the header and rows 0 and 1 remain; nothing is left of the longer file.
        QCOMPARE(l.registros, (QList<QStringList>{{QStringLiteral("N")}, {QStringLiteral("0")}, {QStringLiteral("1")}}));
    }

    void salvaOndeNaoDa_data()
    {
        QTest::addColumn<QString>("relativo");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("pasta que não existe") << QStringLiteral("nao-existe/t.csv") << QStringLiteral("A pasta não existe.");
        QTest::newRow("uma pasta no lugar do arquivo") << QStringLiteral("pasta")
                                                   << QStringLiteral("Já existe uma pasta com esse nome.");
    }
    void salvaOndeNaoDa()
    {
        QFETCH(QString, relativo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        // The folder is made in every case, so the second row's path names a folder.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
        const QString arquivo = dir.filePath(relativo);
        QString erro;
        // A table with a header and no rows.
        QVERIFY(!Csv::salva({TabelaCsv{{QStringLiteral("N")}, {}}}, arquivo, &erro));
        // The message starts with a fixed line, then the path, and ends with the reason.
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo CSV:\n") + arquivo));
        QVERIFY(erro.endsWith(motivo));
        // No file is left at the path.
        QVERIFY(!QFileInfo(arquivo).isFile());
    }
};

QTEST_GUILESS_MAIN(TstCsv)
#include "tst_csv.moc"
