// The spreadsheet writer on its own: sheet names a spreadsheet accepts,
// typed cells read back (numbers, dates, texts that look like formulas stay
// texts), tables one under the other, and files that cannot be written.
#include "core/data/Importacao.h"
#include "core/errors/Erros.h"
#include "core/reports/Planilha.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstPlanilha : public QObject {
    Q_OBJECT

private slots:
    void nomeDaFolha_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("folha");
        QTest::newRow("comum") << "Classificação" << "Classificação";
        QTest::newRow("proibidos") << "Jogos [1/2]: a*b?c\\d" << "Jogos -1-2-- a-b-c-d";
        QTest::newRow("longo") << "Relatório do Time com um nome bem comprido" << "Relatório do Time com um nome b";
        QTest::newRow("apóstrofos") << "'Chances'" << "Chances";
        QTest::newRow("vazio") << "  " << "Relatório";
    }
    void nomeDaFolha()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, folha);
        QCOMPARE(Planilha::nomeDaFolha(titulo), folha);
        QVERIFY(Planilha::nomeDaFolha(titulo).size() <= 31);
    }

    void celulasComTipo()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("t.xlsx"));
        DadosCsv dados(2);
        dados[0].cabecalho = {QStringLiteral("Data"), QStringLiteral("N"), QStringLiteral("Texto"), QStringLiteral("%")};
        dados[0].linhas << QVariantList{QDate(2001, 8, 1), 3, QStringLiteral("=1+1"), QVariant::fromValue(NumeroFormatado{0.374, QStringLiteral("37,40"), QStringLiteral("0.00%")})};
        dados[0].linhas << QVariantList{QVariant(), 2.5, QStringLiteral("São Paulo"), QVariant()};
        dados[1].cabecalho = {QStringLiteral("Outra")};
        dados[1].linhas << QVariantList{7};
        QString erro;
        QVERIFY2(Planilha::salva(dados, QStringLiteral("Teste"), arquivo, &erro), qPrintable(erro));
        const Importacao::Tabela t = Importacao::leXlsx(arquivo);
        QCOMPARE(t.cabecalho, dados[0].cabecalho);
        QCOMPARE(t.linhas.size(), 2); // the second table starts after an empty row
        const QVariantList& l = t.linhas[0].celulas;
        QCOMPARE(l[0].typeId(), int(QMetaType::Double));
        QCOMPARE(QDate(1899, 12, 30).addDays(qint64(l[0].toDouble())), QDate(2001, 8, 1));
        QCOMPARE(l[1], QVariant(3.0));
        QCOMPARE(l[2], QVariant(QStringLiteral("=1+1"))); // a text, not a formula
        QCOMPARE(l[3], QVariant(0.374));
        QCOMPARE(t.linhas[1].numero, 3);
        QCOMPARE(t.linhas[1].celulas.value(2), QVariant(QStringLiteral("São Paulo")));
        QVERIFY(!t.linhas[1].celulas.value(0).isValid());
        // The formula text is stored as a shared string, never as a formula.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("<f>"));
    }

    void naoGravavel()
    {
        QTemporaryDir pasta;
        QString erro;
        QVERIFY(!Planilha::salva({}, QStringLiteral("x"), pasta.filePath(QStringLiteral("falta/x.xlsx")), &erro));
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar a planilha:")));
        QVERIFY(!Planilha::salva({}, QStringLiteral("x"), pasta.path(), &erro));
        QVERIFY(erro.contains(QStringLiteral("Já existe uma pasta com esse nome.")));
    }
};

QTEST_GUILESS_MAIN(TstPlanilha)
#include "tst_planilha.moc"
