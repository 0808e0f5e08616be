// First start: the default tree is installed when the root does not exist, never over an existing one.
#include "PrimeiraInstalacao.h"
#include "core/install/Caminhos.h"
#include "core/install/Ini.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <chrono>
#include <future>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Each test runs PrimeiraInstalacao::garante against a root inside its own temporary folder, which
// is removed with its contents when the test ends.
class TstInicio : public QObject {
    Q_OBJECT

private slots:
    void instalaQuandoNaoExiste()
    {
        QTemporaryDir dados;
        // The root does not exist yet; only the temporary folder around it does.
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        QString erro;
        QVERIFY(PrimeiraInstalacao::garante(raiz, &erro));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        const Caminhos c(raiz);
        QVERIFY(QFile::exists(c.banco()));
        QVERIFY(QFile::exists(c.configIni()));
        QVERIFY(QFile::exists(c.menu()));
        QCOMPARE(Ini::le(c.configIni(), QStringLiteral("Skin"), QStringLiteral("Atual")), QStringLiteral("Golazzo 2001"));
        // A successful install leaves nothing at the ".instalando" path beside the root.
        QVERIFY(!QFileInfo::exists(raiz + QStringLiteral(".instalando")));
    }

    void naoTocaNumaRaizExistente()
    {
        QTemporaryDir dados;
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        QVERIFY(QDir().mkpath(raiz));
        QFile f(Caminhos(raiz).configIni());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Skin]\nAtual=Vasco\n");
        f.close();
        QVERIFY(PrimeiraInstalacao::garante(raiz));
        // The existing root still holds only its own config.ini, so garante added nothing to it.
        QCOMPARE(QDir(raiz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config.ini"});
        QCOMPARE(Ini::le(Caminhos(raiz).configIni(), QStringLiteral("Skin"), QStringLiteral("Atual")), QStringLiteral("Vasco"));
    }

    // Two starts at once: the second waits for the first's install and then
    // finds the tree, never writing one of its own over it.
    void segundaPartidaEsperaAInstalacao()
    {
        QTemporaryDir dados;
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        // Taking the lock at this path makes garante wait as if another start were installing;
        // tryLock(0) fails at once if the lock is already held.
        QLockFile primeira(raiz + QStringLiteral(".instalando.lock"));
        QVERIFY(primeira.tryLock(0));
        QString erro;
        // The second start runs on another thread with a 10000 ms limit; erro is captured by
        // reference and read only after get() returns.
        auto segunda = std::async(std::launch::async, [&] { return PrimeiraInstalacao::garante(raiz, &erro, 10000); });
        // After 300 ms it is still waiting on the lock.
        QCOMPARE(segunda.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        QVERIFY(!QFileInfo::exists(raiz));
        QVERIFY(!QFileInfo::exists(raiz + QStringLiteral(".instalando")));
        // The first finishes its tree.
        QVERIFY(QDir().mkpath(raiz));
        QFile marca(Caminhos(raiz).configIni());
        QVERIFY(marca.open(QIODevice::WriteOnly));
        marca.write("[Skin]\nAtual=Vasco\n");
        marca.close();
        // Releasing the lock lets the second start go on; it must find the root and leave it as it
        // is.
        primeira.unlock();
        // get() waits for the thread to end, so erro is read only after garante has returned.
        QVERIFY(segunda.get());
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QCOMPARE(QDir(raiz).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config.ini"});
    }

    void instalacaoQueNaoTerminaDaMensagem()
    {
        QTemporaryDir dados;
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        QLockFile primeira(raiz + QStringLiteral(".instalando.lock"));
        QVERIFY(primeira.tryLock(0));
        QString erro;
        // The 200 ms limit runs out while the lock is held, so garante returns false with a
        // message.
        QVERIFY(!PrimeiraInstalacao::garante(raiz, &erro, 200));
        QVERIFY2(erro.contains(QStringLiteral("instalando")), qPrintable(erro));
        QVERIFY(!QFileInfo::exists(raiz));
    }

    void pastaSemPermissaoFalhaComMensagem()
    {
        QTemporaryDir dados;
        // Owner may read and enter but not write, so nothing can be created inside.
        QFile::setPermissions(dados.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(dados.path()).isWritable())
            QSKIP("running with permissions that ignore read-only folders");
        QString erro;
        QVERIFY(!PrimeiraInstalacao::garante(dados.filePath(QStringLiteral("Golazzo 2001")), &erro));
        QVERIFY(!erro.isEmpty());
        // Write permission is given back so QTemporaryDir can delete the folder at the end of the
        // test.
        QFile::setPermissions(dados.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The real program, started with an empty data folder, installs its tree there.
    void programaInstalaNaPastaDeDados()
    {
#ifdef Q_OS_WIN
        QSKIP("the Windows root is fixed");
#endif
        const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/golazzo");
        if (!QFile::exists(exe))
            QSKIP("program not built");
        QTemporaryDir dados;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program is expected to put its root under XDG_DATA_HOME, here the temporary folder.
        env.insert(QStringLiteral("XDG_DATA_HOME"), dados.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(exe, {});
        QVERIFY(p.waitForStarted());
        const Caminhos c(dados.filePath(QStringLiteral("Golazzo 2001")));
        // The install may take a while; the check is polled for up to 60 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(c.banco()) && QFile::exists(c.configIni()), 60000);
        QTest::qWait(500);
        QCOMPARE(p.state(), QProcess::Running); // the menu is up
        p.kill();
        p.waitForFinished();
        // A named connection keeps this query apart from the default connection; it is removed at
        // the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inicio"));
        db.setDatabaseName(c.banco());
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select count(*) from Times1 where Divisao = '1'")));
            QVERIFY(q.next());
            // The installed database has 28 teams with Divisao '1' in Times1.
            QCOMPARE(q.value(0).toInt(), 28);
        }
        db.close();
        // The handle is emptied before removeDatabase, since Qt warns when a connection that is
        // still in use is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("inicio"));
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
