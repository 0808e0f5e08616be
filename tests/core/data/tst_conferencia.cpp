// SQLite's check of the whole file, which the program runs on a thread of its
// own once the menu is on screen: it finds a damaged history, leaves the
// install root and the file as it found them, and stops at once, reporting
// nothing, when the program closes.
#include "ArvoreTeste.h"
#include "core/data/Banco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <future>

namespace {

QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList conteudo(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Overwrites the history's first page, as a failing disk would; the tables
// the opening checks stay sound.
void danificaHistorico(const QString& arquivo)
{
    int pagina = 0, tamanho = 0;
    const QString conexao = QStringLiteral("danifica");
    {
        QSqlDatabase db = Banco::abre(arquivo, conexao);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select rootpage from sqlite_master where name = 'Confrontos'")) && q.next());
        pagina = q.value(0).toInt();
        QVERIFY(q.exec(QStringLiteral("PRAGMA page_size")) && q.next());
        tamanho = q.value(0).toInt();
    }
    Banco::fecha(conexao);
    Banco::fechaPrincipal();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(qint64(pagina - 1) * tamanho);
    f.write(QByteArray(tamanho, '\xAB'));
}

// Connections other than the program's own.
int conexoesDeConferencia()
{
    QStringList c = QSqlDatabase::connectionNames();
    c.removeAll(QStringLiteral("golazzo-principal"));
    return int(c.size());
}

} // namespace

class TstConferencia : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Banco::fechaPrincipal(); }

    // Alone on the file or beside the program's connection (closed after it),
    // the check leaves no file of SQLite's log behind and changes no byte.
    void deixaARaizComoEstava_data()
    {
        QTest::addColumn<bool>("comPrincipal");
        QTest::newRow("sozinha") << false;
        QTest::newRow("ao lado da conexão do programa") << true;
    }
    void deixaARaizComoEstava()
    {
        QFETCH(bool, comPrincipal);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        Banco::fechaPrincipal();
        const QStringList antes = conteudo(arvore.raiz());
        const QByteArray resumoAntes = resumo(arquivo);
        if (comPrincipal)
            Banco::principal();
        Banco::ConferenciaCompleta conferencia(arquivo);
        QCOMPARE(conferencia.executa(), QString());
        Banco::fechaPrincipal();
        QCOMPARE(conteudo(arvore.raiz()), antes);
        QCOMPARE(resumo(arquivo), resumoAntes);
        QCOMPARE(conexoesDeConferencia(), 0);
    }

    void historicoDanificadoEApontado()
    {
        ArvoreTeste arvore;
        danificaHistorico(arvore.caminhos().banco());
        const QString arquivo = arvore.caminhos().banco();
        const QByteArray antes = resumo(arquivo);
        Banco::ConferenciaCompleta conferencia(arquivo);
        const QString m = conferencia.executa();
        QVERIFY2(m.contains(QStringLiteral("danificado")), qPrintable(m));
        QVERIFY2(m.contains(arquivo), qPrintable(m));
        QCOMPARE(resumo(arquivo), antes);
    }

    // Stopped before it began (the program closed first), the check does not
    // run: a damaged history is not reported by a program that is closing.
    void interrompidaAntesNaoComeca()
    {
        ArvoreTeste arvore;
        danificaHistorico(arvore.caminhos().banco());
        const QStringList antes = conteudo(arvore.raiz());
        Banco::ConferenciaCompleta conferencia(arvore.caminhos().banco());
        conferencia.interrompe();
        QCOMPARE(conferencia.executa(), QString());
        QCOMPARE(conteudo(arvore.raiz()), antes);
    }

    // Stopped while it runs on a large history, the check ends at once,
    // reports no damage, and closes its connection.
    void interrompidaNoMeioParaLogo()
    {
        ArvoreTeste arvore;
        arvore.aumentaHistorico(300000);
        const QString arquivo = arvore.caminhos().banco();
        const QStringList antes = conteudo(arvore.raiz());

        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(Banco::ConferenciaCompleta(arquivo).executa(), QString());
        const qint64 inteira = relogio.elapsed();

        // On a loaded machine the check's thread may run it whole before
        // this one looks again: such a try proves nothing and is made again.
        QString m;
        qint64 depois = 0;
        bool interrompida = false;
        for (int tentativa = 0; tentativa < 20 && !interrompida; ++tentativa) {
            Banco::ConferenciaCompleta conferencia(arquivo);
            auto resultado = std::async(std::launch::async, [&conferencia] { return conferencia.executa(); });
            QTRY_VERIFY_WITH_TIMEOUT(conexoesDeConferencia() == 1 || resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 5000);
            QTest::qWait(20);
            interrompida = resultado.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
            relogio.restart();
            conferencia.interrompe();
            m = resultado.get();
            depois = relogio.elapsed();
        }
        QVERIFY2(interrompida, "a conferência acabou antes de ser interrompida, 20 vezes");
        QCOMPARE(m, QString());
        QVERIFY2(depois < inteira / 2, qPrintable(QStringLiteral("%1 ms depois de interrompida; a inteira levou %2 ms")
                                                      .arg(depois).arg(inteira)));
        QCOMPARE(conexoesDeConferencia(), 0);
        QCOMPARE(conteudo(arvore.raiz()), antes);
    }
};

QTEST_MAIN(TstConferencia)
#include "tst_conferencia.moc"
