// golazzo-importa on a fresh install tree: the preview it prints with
// --simular, the import, unusable lines, the program's lock, help and bad
// command lines.
#include "ArvoreTeste.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Saida {
    // Stays -1 when the run times out or crashes, so it never matches an expected 0, 1 or 2.
    int codigo = -1;
    QString out, err;
};

Saida roda(const QStringList& args)
{
    QProcess p;
    // Runs the tool synchronously and waits at most two minutes.
    p.start(QStringLiteral(GOLAZZO_IMPORTA), args);
    Saida s;
    if (!p.waitForFinished(120000))
        return s;
    // After a crash exitCode() carries no meaning, so the crash is recorded as -1.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A SHA-256 of the whole file: comparing a database's hash before and after a run shows
    // whether anything at all was written. An unreadable file gives an empty array.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Semicolon-separated, with a header the tool recognises, and two usable matches: a 2-1 home win
// and a 0-0 draw.
const QByteArray kResultados = "Date;HomeTeam;AwayTeam;FTHG;FTAG\n"
                               "01/08/2001;America Mineiro;Vitoria;2;1\n"
                               "01/08/2001;Atlético Mineiro;Vasco da Gama;0;0\n";

} // namespace

class TstImporta : public QObject {
    Q_OBJECT

    QString escreve(QTemporaryDir& pasta, const QByteArray& bytes)
    {
        // The name is fixed, so a second call in the same folder overwrites the first file. The
        // path is returned even if the file could not be opened.
        const QString arquivo = pasta.filePath(QStringLiteral("resultados.csv"));
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return arquivo;
    }

private slots:
    // --simular prints the counts and writes nothing; without it the results
    // are stored with both clubs' figures.
    void simulaEGrava()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString arquivo = escreve(pasta, kResultados);
        const QString banco = arvore.caminhos().banco();
        const QByteArray antes = resumo(banco);
        Saida s = roda({QStringLiteral("--simular"), arquivo, banco});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.contains(QStringLiteral("Resultados: 2 novos, 0 alterados, 0 iguais")), qPrintable(s.out));
        QVERIFY(s.out.contains(QStringLiteral("Todas as linhas podem ser usadas.")));
        // --simular must leave the database byte for byte as it was.
        QCOMPARE(resumo(banco), antes);
        s = roda({arquivo, banco});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.endsWith(QStringLiteral("2 jogos gravados.\n")), qPrintable(s.out + s.err));
        // Team code 1 is the 2-1 winner: 3 points, 1 match, 2 goals for.
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos || '/' || Jogos || '/' || GolsPro from Times1 where Cod_Time = 1")).toString(),
                 QStringLiteral("3/1/2"));
        // Team code 24 has one point from its single draw, the 0-0.
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos || '/' || Empates from Times1 where Cod_Time = 24")).toString(),
                 QStringLiteral("1/1"));
        // Again: all equal, nothing to write.
        s = roda({arquivo, banco});
        QCOMPARE(s.codigo, 0);
        // The same file a second time: both matches are counted as equal, so nothing is stored.
        QVERIFY(s.out.contains(QStringLiteral("Resultados: 0 novos, 0 alterados, 2 iguais")));
    }

    // An unusable line is printed with its number and reason; nothing is written.
    void linhaRuimNaoGrava()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString arquivo = escreve(pasta, kResultados + "01/08/2001;Atletico-PR;Santos;três;1\n");
        const QString banco = arvore.caminhos().banco();
        const QByteArray antes = resumo(banco);
        const Saida s = roda({arquivo, banco});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.out.contains(QStringLiteral("  linha 4: placar que não é um número: \"três\"")), qPrintable(s.out));
        QVERIFY2(s.err.contains(QStringLiteral("nada foi gravado")), qPrintable(s.err));
        // The hash is unchanged, so the two good lines were not stored either.
        QCOMPARE(resumo(banco), antes);
    }

    // While the program holds the install folder's lock, the tool neither reads nor writes.
    void recusaComOProgramaAberto()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString arquivo = escreve(pasta, kResultados);
        const QString banco = arvore.caminhos().banco();
        const QByteArray antes = resumo(banco);
        // The lock file at the tree's root is what the tool checks; tryLock(0) takes it without
        // waiting.
        QLockFile trava(arvore.raiz() + QStringLiteral("/Golazzo.lock"));
        QVERIFY(trava.tryLock(0));
        Saida s = roda({arquivo, banco});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("o Golazzo 2001 está aberto com o banco")), qPrintable(s.err));
        // The refusal comes before anything is printed on standard output.
        QVERIFY(s.out.isEmpty());
        QCOMPARE(resumo(banco), antes);
        // Once unlocked, the same command succeeds and changes the database, so the earlier
        // refusal came from the lock alone.
        trava.unlock();
        s = roda({arquivo, banco});
        QCOMPARE(s.codigo, 0);
        QVERIFY(resumo(banco) != antes);
    }

    void ajuda()
    {
        const Saida s = roda({QStringLiteral("--help")});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.startsWith(QStringLiteral("uso: golazzo-importa [--simular] ARQUIVO BANCO\n")));
        QVERIFY(s.out.contains(QStringLiteral("--simular")));
        QVERIFY(s.err.isEmpty());
    }

    void linhaDeComandoErrada_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("erro");
        // None of these files exist, yet each case expects exit 2 for the command line rather than
        // 1 for a missing file.
        QTest::newRow("nada") << QStringList() << "faltam o arquivo de resultados e o banco de dados.";
        QTest::newRow("sem banco") << QStringList{"a.csv"} << "falta o banco de dados.";
        QTest::newRow("três arquivos") << QStringList{"a.csv", "b.db", "c.db"} << "informe um único arquivo";
        QTest::newRow("opção desconhecida") << QStringList{"--gravar", "a.csv", "b.db"} << "opção desconhecida: --gravar";
    }
    void linhaDeComandoErrada()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, erro);
        const Saida s = roda(args);
        QCOMPARE(s.codigo, 2);
        QVERIFY2(s.err.contains(erro), qPrintable(s.err));
    }

    // Files that cannot be used: named, with what is wrong, exit 1.
    void arquivosQueNaoServem()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString banco = arvore.caminhos().banco();
        // A missing results file, a missing database and a CSV without result columns each give
        // exit 1 with their own message.
        Saida s = roda({pasta.filePath(QStringLiteral("nao-existe.csv")), banco});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("O arquivo não existe")), qPrintable(s.err));
        s = roda({escreve(pasta, kResultados), pasta.filePath(QStringLiteral("nao-existe.db"))});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("o arquivo não existe.")), qPrintable(s.err));
        // This call overwrites resultados.csv with a file whose header has none of the result
        // columns.
        s = roda({escreve(pasta, "Nome;Idade\nAna;30\n"), banco});
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("não tem as colunas de um arquivo de resultados")), qPrintable(s.err));
    }
};

QTEST_MAIN(TstImporta)
#include "tst_importa.moc"
