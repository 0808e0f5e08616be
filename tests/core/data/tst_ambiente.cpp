// A save in a hostile environment: a database held by another program, a
// file that refuses writes, a disk that takes nothing more. Each gives a
// clear message, keeps the typed values in edit, stores nothing of the save,
// and the same save goes through once the cause is gone.
#include "ArvoreTeste.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/errors/Erros.h"
#include "core/install/Inicio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <grp.h>
#include <unistd.h>

namespace {

// The three faults gravacaoComFalha puts in place, one for each data row of gravacaoComFalha_data.
enum class Falha { Bloqueado, SomenteLeitura, DiscoCheio };

// Puts the fault in place while it lives.
class Ambiente {
public:
    // The fault is in force from construction until libera. For Bloqueado, BEGIN IMMEDIATE takes
    // SQLite's write lock on the file through arvore.banco(), so a write from the program's
    // connection finds the file locked. The handle is kept in m_outra so libera can end that
    // transaction.
    Ambiente(Falha f, ArvoreTeste& arvore) : m_falha(f)
    {
        switch (f) {
        case Falha::Bloqueado: {
            QSqlQuery q(arvore.banco());
            QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
            m_outra = arvore.banco();
            break;
        }
        case Falha::SomenteLeitura:
            // query_only makes SQLite refuse every write through the program's main connection
            // while reads still work.
            QVERIFY(QSqlQuery(Banco::principal()).exec(QStringLiteral("PRAGMA query_only = 1")));
            break;
        case Falha::DiscoCheio:
            // No file of this process may grow any more.
            std::signal(SIGXFSZ, SIG_IGN);
            // The old limits are saved for libera. Because SIGXFSZ is ignored just above, a write
            // past the limit fails with an error instead of ending the process.
            getrlimit(RLIMIT_FSIZE, &m_antes);
            rlimit r = m_antes;
            // Only the soft limit drops to zero and the hard limit stays as it was, so libera can
            // raise it back without privilege.
            r.rlim_cur = 0;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &r) == 0);
            break;
        }
    }
    // A failed QVERIFY returns from the test function, and the destructor still lifts the fault so
    // it does not leak into the next data row.
    ~Ambiente() { libera(); }
    // m_livre makes this run once. The test calls it by hand before its checks, and the later
    // destructor call then does nothing.
    void libera()
    {
        if (m_livre)
            return;
        m_livre = true;
        switch (m_falha) {
        case Falha::Bloqueado:
            // The transaction wrote nothing, so ROLLBACK only releases the lock taken by BEGIN
            // IMMEDIATE.
            QSqlQuery(m_outra).exec(QStringLiteral("ROLLBACK"));
            break;
        case Falha::SomenteLeitura:
            QSqlQuery(Banco::principal()).exec(QStringLiteral("PRAGMA query_only = 0"));
            break;
        case Falha::DiscoCheio:
            setrlimit(RLIMIT_FSIZE, &m_antes);
            break;
        }
    }
private:
    Falha m_falha;
    // Set only for Bloqueado; the other faults act on Banco::principal() or on the process.
    QSqlDatabase m_outra;
    // Zero-initialised and filled by getrlimit only for DiscoCheio, the only case that restores
    // it.
    rlimit m_antes{};
    bool m_livre = false;
};

// Sums up a match as status and both goals, with '-' for a null score; for example, status C with
// 3 x 1 gives "C 3 1". If no row matches, next() fails and the result is an empty string.
QString linha(QSqlDatabase db, int cod)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select Situacao || ' ' || coalesce(Gols_Time1,'-') || ' ' || coalesce(Gols_Time2,'-') "
                          "from Jogos where Cod_Jogo = %1").arg(cod));
    q.next();
    return q.value(0).toString();
}

// Gives a club's points, games and goals for as "P/J/G". After the 3 x 1 win is saved, the test
// expects "3/1/3" for the first club.
QString figuras(QSqlDatabase db, int time)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select Pontos || '/' || Jogos || '/' || GolsPro from Times1 where Cod_Time = %1").arg(time));
    q.next();
    return q.value(0).toString();
}

} // namespace

// Lets QTest::addColumn<Falha> and QFETCH carry the enum through the data table.
Q_DECLARE_METATYPE(Falha)

class TstAmbiente : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a fault with the part of the message that must name its cause; the disk row
    // only asks for "disco".
    void gravacaoComFalha_data()
    {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("banco bloqueado por outro programa") << Falha::Bloqueado << "bloqueado por outro programa";
        QTest::newRow("banco protegido contra gravação") << Falha::SomenteLeitura << "protegido contra gravação";
        QTest::newRow("disco cheio") << Falha::DiscoCheio << "disco";
    }
    void gravacaoComFalha()
    {
        QFETCH(Falha, falha);
        QFETCH(QString, motivo);
        ArvoreTeste arvore;
        Dataset jogos;
        jogos.setTableName(QStringLiteral("Jogos.DB"));
        jogos.setIndexName(QStringLiteral("JogoIdx"));
        // The rules are bound before open, so the save of a result also changes the club's figures
        // in Times1, which figuras reads.
        Estatisticas::ligaRegras(jogos);
        jogos.open();
        // Takes the first match in JogoIdx order; its code and first club pick the two rows
        // watched before and after.
        jogos.first();
        const int cod = jogos.asInt(QStringLiteral("Cod_Jogo"));
        const int time1 = jogos.asInt(QStringLiteral("Time1"));
        // Snapshots are taken before the fault exists, so they show the file as stored.
        const QString linhaAntes = linha(Banco::principal(), cod);
        const QString figurasAntes = figuras(Banco::principal(), time1);

        // The fault comes after the dataset is open and read, so only the save meets it.
        Ambiente ambiente(falha, arvore);
        jogos.edit();
        jogos.setValue(QStringLiteral("Gols_Time1"), 3);
        jogos.setValue(QStringLiteral("Gols_Time2"), 1);
        try {
            // Must throw ErroPrograma; reaching the next line fails the row.
            jogos.post();
            QFAIL("a gravação devia falhar");
        } catch (const ErroPrograma& e) {
            // The message has to name the cause and say that nothing was saved; qPrintable shows
            // the whole message when it does not.
            QVERIFY2(e.mensagem().contains(motivo), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("Nada foi gravado")), qPrintable(e.mensagem()));
        }
        // The typed values wait in edit; nothing of the save is stored.
        QVERIFY(jogos.editing());
        // The typed score survives the failed save in the edit buffer.
        QCOMPARE(jogos.asInt(QStringLiteral("Gols_Time1")), 3);
        QCOMPARE(jogos.asInt(QStringLiteral("Gols_Time2")), 1);
        // Lifted before the checks so they, and the retried save, run in a normal environment.
        ambiente.libera();
        // Neither the match nor the statistics changed, so no part of the failed save reached the
        // file.
        QCOMPARE(linha(Banco::principal(), cod), linhaAntes);
        QCOMPARE(figuras(Banco::principal(), time1), figurasAntes);

        // Once the cause is gone the same save goes through whole.
        jogos.post();
        // The same buffer, posted again, leaves edit mode.
        QVERIFY(!jogos.editing());
        // Closing the main connection makes the checks below read, through arvore.banco(), what
        // the file really holds.
        Banco::fechaPrincipal();
        QCOMPARE(linha(arvore.banco(), cod), QStringLiteral("C 3 1"));
        QCOMPARE(figuras(arvore.banco(), time1), QStringLiteral("3/1/3"));
        // Expects reparaTodos to return 0 on the file left by the failed and then retried save.
        QCOMPARE(Estatisticas::reparaTodos(arvore.banco()), 0);
        QSqlQuery q(arvore.banco());
        // integrity_check yields a single row "ok" when SQLite finds no damage.
        QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    }

    // A protected install root: the start warns once, the data can be read
    // (the file is not taken for damaged), a save is refused with its
    // message and nothing of the file changes.
    void raizSomenteLeitura_data()
    {
        // When true, the database file loses its write bit as well as the install folder.
        QTest::addColumn<bool>("arquivoProtegido");
        QTest::newRow("pasta protegida") << false;
        QTest::newRow("pasta e banco protegidos") << true;
    }
    void raizSomenteLeitura()
    {
        QFETCH(bool, arquivoProtegido);
        // The administrator ignores permission bits, so the case can only prove something when run
        // without those rights.
        if (geteuid() == 0) {
            // The administrator writes in any folder: the case runs again in
            // a copy of this test as an ordinary user.
            QProcess p;
            // Runs in the child between fork and exec. Groups and gid are dropped before uid,
            // because once uid changes the process may no longer change its groups. Exit code 77
            // marks a failed drop.
            p.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(77);
            });
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // HOME, TMPDIR and the working directory point at the temp folder so the child does
            // not use the parent's home; the parent's runtime directory is left out.
            env.insert(QStringLiteral("HOME"), QDir::tempPath());
            env.insert(QStringLiteral("TMPDIR"), QDir::tempPath());
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(QDir::tempPath());
            // Merged channels let one readAll collect both output and errors for the failure
            // message.
            p.setProcessChannelMode(QProcess::MergedChannels);
            // The argument "function:tag" makes QtTest run only this function with this data row
            // in the child.
            const QString caso = QStringLiteral("raizSomenteLeitura:") + QString::fromUtf8(QTest::currentDataTag());
            p.start(QCoreApplication::applicationFilePath(), {caso});
            p.waitForFinished(120000);
            const QString saida = QString::fromLocal8Bit(p.readAll());
            // Where this test's own file is out of an ordinary user's reach, the case cannot run.
            if (p.error() == QProcess::FailedToStart || p.exitCode() == 77)
                QSKIP("não foi possível rodar o caso como usuário comum");
            // A normal exit with code 0 is required; otherwise the child's output is shown.
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, qPrintable(saida));
            // A skipped case also exits with 0, so the PASS line proves the row really ran.
            QVERIFY2(saida.contains(QStringLiteral("PASS   : TstAmbiente::raizSomenteLeitura(")), qPrintable(saida));
            return;
        }
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Bytes of the file before anything else; the last check compares them whole.
        const QByteArray antes = f.readAll();
        f.close();
        // Sets the owner bits only, so restoring gives the owner read, write and execute and
        // clears any group or other bits. The file follows the folder only in the row where it is
        // protected too.
        const auto protege = [&](bool sim) {
            const QFile::Permissions leitura = QFile::ReadOwner | QFile::ExeOwner;
            QFile::setPermissions(arvore.raiz(), sim ? leitura : leitura | QFile::WriteOwner);
            if (arquivoProtegido)
                QFile::setPermissions(arquivo, sim ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
        };
        protege(true);
        // Collects messages raised while it lives. The end of the test requires the list to be
        // empty, so the warning must come only through preparaBanco's returned list.
        MensagensCapturadas msgs;
        // Exactly one warning is expected, and it must say the folder is protected against
        // writing.
        const QStringList m = Inicio::preparaBanco(arvore.raiz());
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().contains(QStringLiteral("protegida contra gravação")), qPrintable(m.join('\n')));

        Dataset jogos;
        jogos.setTableName(QStringLiteral("Jogos.DB"));
        jogos.setIndexName(QStringLiteral("JogoIdx"));
        Estatisticas::ligaRegras(jogos);
        // Opening must go through: a read-only file is not taken for a damaged one.
        QVERIFY(Erros::protege([&] { jogos.open(); }));
        // The count must match a direct read, and the next line keeps it from passing as 0 against
        // 0.
        QCOMPARE(jogos.recordCount(), arvore.valor(QStringLiteral("select count(*) from Jogos")).toInt());
        QVERIFY(jogos.recordCount() > 0);
        jogos.first();
        jogos.edit();
        jogos.setValue(QStringLiteral("Gols_Time1"), 3);
        jogos.setValue(QStringLiteral("Gols_Time2"), 1);
        try {
            jogos.post();
            QFAIL("a gravação devia ser recusada");
        } catch (const ErroPrograma& e) {
            // The refusal names the protection and says that nothing was saved.
            QVERIFY2(e.mensagem().contains(QStringLiteral("protegido contra gravação")), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("Nada foi gravado")), qPrintable(e.mensagem()));
        }
        // The pending edit is dropped and every connection closed before the permissions come
        // back.
        jogos.cancel();
        jogos.close();
        Banco::fechaPrincipal();
        QVERIFY2(msgs.lista.isEmpty(), qPrintable(msgs.lista.join('\n')));
        // Write permission comes back before the end, so the test leaves the tree writable.
        protege(false);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Not one byte of the file changed.
        QVERIFY(f.readAll() == antes);
    }
};

QTEST_MAIN(TstAmbiente)
#include "tst_ambiente.moc"
