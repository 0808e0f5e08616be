// The install tree tool as a user runs it: a folder gets the tree; --help
// prints the usage; any other option, or no argument, is refused without
// writing anything (an option is never taken for a folder's name).
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TstArvore : public QObject {
    Q_OBJECT

private slots:
    void linhaDeComando_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("usoNaSaida"); // the usage on stdout (else on stderr)
        QTest::addColumn<QString>("escrita");  // the folder that must hold the tree ("" for none)
        QTest::newRow("pasta") << QStringList{QStringLiteral("arvore")} << 0 << false << QStringLiteral("arvore");
        QTest::newRow("pasta começando por traço") << QStringList{QStringLiteral("./-x")} << 0 << false << QStringLiteral("-x");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << true << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << true << QString();
        QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("--pasta")} << 2 << false << QString();
        QTest::newRow("sem argumento") << QStringList{} << 2 << false << QString();
        QTest::newRow("dois argumentos") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 2 << false << QString();
    }

    void linhaDeComando()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(bool, usoNaSaida);
        QFETCH(QString, escrita);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(GOLAZZO_ARVORE), args);
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), codigo);
        if (usoNaSaida)
            QVERIFY2(saida.startsWith(QStringLiteral("uso: ")), qPrintable(saida));
        if (codigo == 2)
            QVERIFY2(erros.contains(QStringLiteral("uso: ")), qPrintable(erros));
        // Only the asked folder is written, and it holds the tree.
        const QStringList criados = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(criados, escrita.isEmpty() ? QStringList() : QStringList{escrita});
        if (!escrita.isEmpty())
            QVERIFY(QFileInfo(dir.filePath(escrita + QStringLiteral("/Golazzo.db"))).isFile());
    }
};

QTEST_GUILESS_MAIN(TstArvore)
#include "tst_arvore.moc"
