// What the start-up checks before the menu: one running copy per install
// root, the database sound, the club figures in agreement with the matches.
#include "ArvoreTeste.h"
#include "core/data/Banco.h"
#include "core/install/Inicio.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// SHA-256 of the whole file's bytes; comparing the digest taken before a call with the one taken
// after shows whether that call wrote anything to the database file.
QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TstInicio : public QObject {
    Q_OBJECT
private slots:
    // preparaBanco recomputes the clubs' figures from the matches. Points edited by hand go back
    // to what the club's matches give. The home side of the first match wins 2-1 and then reads 3
    // points, 1 match, 1 win, 2 goals for and 100.0 per cent.
    void numerosAlteradosAMaoSaoCorrigidos()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        QSqlQuery q(db);
        // A played result so that the figures are not all zero.
        QVERIFY(q.exec(QStringLiteral("update Jogos set Gols_Time1 = 2, Gols_Time2 = 1, Situacao = 'C' "
                                      "where Cod_Jogo = (select min(Cod_Jogo) from Jogos)")));
        // Read after the update, so the club credited with the win is known whatever the fixture
        // list holds.
        QVERIFY(q.exec(QStringLiteral("select Time1 from Jogos where Cod_Jogo = (select min(Cod_Jogo) from Jogos)")) && q.next());
        const int time1 = q.value(0).toInt();
        QVERIFY(q.exec(QStringLiteral("update Times1 set Pontos = 77 where Cod_Time = 5")));
        // An empty list means the start has nothing to tell the user.
        QCOMPARE(Inicio::preparaBanco(arvore.raiz()), QStringList());
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 5")).toInt(), 0);
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos || '/' || Jogos || '/' || Vitorias || '/' || GolsPro || '/' || Aproveitamento "
                                             "from Times1 where Cod_Time = %1").arg(time1)).toString(),
                 QStringLiteral("3/1/1/2/100.0"));
    }

    // The start's check leaves the program's connection checking every write:
    // a value out of its column's range is still refused afterwards.
    void conferenciaMantemRestricoes()
    {
        ArvoreTeste arvore;
        // The program's connection is closed first, so the one used below is obtained after the
        // check has run.
        Banco::fechaPrincipal();
        QCOMPARE(Inicio::preparaBanco(arvore.raiz()), QStringList());
        QSqlQuery q(Banco::principal());
        // 40000 is refused with a CHECK error, and the stored value stays at the 0 the check
        // recomputed.
        QVERIFY(!q.exec(QStringLiteral("update Times1 set Pontos = 40000 where Cod_Time = 5")));
        QVERIFY2(q.lastError().text().contains(QStringLiteral("CHECK")), qPrintable(q.lastError().text()));
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 5")).toInt(), 0);
    }

    void bancoDanificadoNaoEAlterado()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The file must exceed 64 KiB so that the 32 KiB written from offset 16 KiB fall
            // wholly inside it; its first 16 KiB are left untouched.
            QVERIFY(f.size() > 64 * 1024);
            f.seek(16 * 1024);
            f.write(QByteArray(32 * 1024, '\xAB'));
        }
        // Taken after the damage, so an equal digest at the end proves that preparaBanco tried no
        // repair on the file.
        const QByteArray antes = resumo(arquivo);
        const QStringList m = Inicio::preparaBanco(arvore.raiz());
        // A single message that calls the file damaged, names its path and tells the user to
        // rename or delete it.
        QCOMPARE(m.size(), 1);
        QVERIFY(m.first().contains(QStringLiteral("danificado")));
        QVERIFY(m.first().contains(arquivo));
        QVERIFY(m.first().contains(QStringLiteral("renomeie")));
        QVERIFY(m.first().contains(QStringLiteral("apague")));
        QCOMPARE(resumo(arquivo), antes);
    }

    // The same step on a thread of its own, as the program's start runs it
    // while the menu is built.
    void preparoAoLado_data()
    {
        // For each case: whether the step leaves the database usable, and a word the single
        // message must hold, or an empty string when no message is expected.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("utilizavel");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("números alterados à mão") << "alterado" << true << QString();
        QTest::newRow("banco danificado") << "danificado" << false << "danificado";
        QTest::newRow("banco bloqueado por outro programa") << "bloqueado" << true << "bloqueado";
    }
    void preparoAoLado()
    {
        QFETCH(QString, caso);
        QFETCH(bool, utilizavel);
        QFETCH(QString, mensagem);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        QSqlDatabase outro;
        // Every case but the damaged one puts 77 points on club 5, for the repair to undo or to
        // leave alone.
        if (caso != QLatin1String("danificado")) {
            QSqlQuery q(arvore.banco());
            QVERIFY(q.exec(QStringLiteral("update Times1 set Pontos = 77 where Cod_Time = 5")));
        }
        if (caso == QLatin1String("danificado")) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(16 * 1024);
            f.write(QByteArray(32 * 1024, '\xAB'));
        } else if (caso == QLatin1String("bloqueado")) {
            // A second connection under its own name holds an exclusive transaction, so the step
            // finds the file but cannot write to it.
            outro = Banco::abre(arquivo, QStringLiteral("outro-programa"));
            QVERIFY(QSqlQuery(outro).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const QByteArray antes = resumo(arquivo);
        QStringList m;
        bool pode = false;
        {
            // The results are copied out inside the block, so the step's object is gone before the
            // lock is released and before anything is checked.
            Inicio::PreparoDoBanco preparo(arvore.raiz());
            m = preparo.mensagens();
            pode = preparo.utilizavel();
        }
        // The lock is released and the other connection removed before the reads below, which the
        // exclusive transaction would otherwise hold up.
        if (outro.isValid()) {
            QSqlQuery(outro).exec(QStringLiteral("ROLLBACK"));
            outro = QSqlDatabase();
            Banco::fecha(QStringLiteral("outro-programa"));
        }
        QCOMPARE(pode, utilizavel);
        // No message: the repair ran, and club 5 is back to 0 points.
        if (mensagem.isEmpty()) {
            QCOMPARE(m, QStringList());
            QCOMPARE(arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 5")).toInt(), 0);
            // The program's own connection opens on the file the step checked.
            QSqlQuery q(Banco::principal());
            QVERIFY(q.exec(QStringLiteral("select count(*) from Times1")) && q.next());
            QVERIFY(q.value(0).toInt() > 0);
        } else {
            QCOMPARE(m.size(), 1);
            QVERIFY2(m.first().contains(mensagem), qPrintable(m.first()));
            // In both failure cases the file's bytes are as they were before the step.
            QCOMPARE(resumo(arquivo), antes);
            if (caso == QLatin1String("danificado"))
                QVERIFY(m.first().contains(arquivo));
            else // nothing half-written: the repair waits for the next start
                QCOMPARE(arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 5")).toInt(), 77);
        }
        // Closed so that the next test opens its own connection on its own tree.
        Banco::fechaPrincipal();
    }

    // While one Instancia lives on a root, another made on that root reports OutraAberta. The
    // third one shows that destroying the second left the lock in place. Once the first is gone, a
    // new one is again Unica.
    void segundaCopiaEncontraATrava()
    {
        ArvoreTeste arvore;
        auto primeira = std::make_unique<Instancia>(arvore.raiz());
        QCOMPARE(primeira->estado(), Instancia::Estado::Unica);
        {
            Instancia segunda(arvore.raiz());
            QCOMPARE(segunda.estado(), Instancia::Estado::OutraAberta);
        }
        // The second one gave up without taking the first one's lock away.
        {
            Instancia terceira(arvore.raiz());
            QCOMPARE(terceira.estado(), Instancia::Estado::OutraAberta);
        }
        primeira.reset();
        Instancia depois(arvore.raiz());
        QCOMPARE(depois.estado(), Instancia::Estado::Unica);
    }

    void travaDeProgramaMortoEAssumida()
    {
        ArvoreTeste arvore;
        QProcess morto;
        // The process is waited for, so the pid written in the lock belongs to a program that has
        // ended.
        morto.start(QStringLiteral("true"), {});
        QVERIFY(morto.waitForFinished());
        // After the process ends, processId() can give 0; 999999 is written in that case.
        const qint64 pid = morto.processId() ? morto.processId() : 999999;
        QFile trava(arvore.raiz() + QStringLiteral("/Golazzo.lock"));
        QVERIFY(trava.open(QIODevice::WriteOnly));
        // The lock file holds the pid, the line golazzo and an empty line. A new Instancia that
        // finds a lock whose program is no longer running takes it over and reports Unica.
        trava.write(QByteArray::number(pid > 0 ? pid : 999999) + "\ngolazzo\n\n");
        trava.close();
        Instancia nova(arvore.raiz());
        QCOMPARE(nova.estado(), Instancia::Estado::Unica);
    }
};

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
