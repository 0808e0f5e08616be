// The program's start as main() runs it: the tree installed where there is
// none, one copy per root, the database checked and repaired before the menu
// shows, and a damaged database reported once, the program ending.
#include "ArvoreTeste.h"
#include "PrimeiraInstalacao.h"
#include "core/data/Banco.h"
#include "core/install/Inicio.h"
#include "ui/Partida.h"
#include "ui/reports/pRelatorios.h"
#include "ui/shell/Menu.h"
#include "ui/shell/pPatrocinio.h"
#include "ui/shell/pSkin.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the SHA-256 of the file's whole content, so a test can show that a start left the
// database unchanged byte for byte.
QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The installer handed to Partida; it passes the root and the error text straight to
// PrimeiraInstalacao::garante.
bool instala(const QString& raiz, QString* erro)
{
    return PrimeiraInstalacao::garante(raiz, erro);
}

// Damages the file the way a failing disk does: the pages after the first
// are overwritten, the header stays.
void danifica(const QString& arquivo)
{
    // Closed first, so the program's connection is not left open on the file while it is
    // overwritten.
    Banco::fechaPrincipal();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // With more than 64 KiB, the range written (bytes 16384 to 49151) lies wholly inside the file,
    // and the first 16 KiB, holding the header, stay as they were.
    QVERIFY(f.size() > 64 * 1024);
    f.seek(16 * 1024);
    f.write(QByteArray(32 * 1024, '\xAB'));
}

} // namespace

class TstPartida : public QObject {
    Q_OBJECT

    void fechaMenu()
    {
        // When no menu was made, deleting the null pointer does nothing. The pointer is cleared
        // and the connection closed, so the next test starts with neither.
        delete fmMenu;
        fmMenu = nullptr;
        Banco::fechaPrincipal();
    }

private slots:
    // Every test ends with the menu and the connection gone, whether or not it opened them.
    void cleanup() { fechaMenu(); }

    void menuComNumerosReparados()
    {
        ArvoreTeste arvore;
        {
            QSqlQuery q(arvore.banco());
            // A club given points that the start's repair must bring back to 0 before the menu
            // shows.
            QVERIFY(q.exec(QStringLiteral("update Times1 set Pontos = 77 where Cod_Time = 5")));
        }
        MensagensCapturadas erros;
        Partida partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Partida::Estado::MenuAberto);
        QCOMPARE(erros.lista, QStringList());
        QVERIFY(fmMenu);
        QVERIFY(QTest::qWaitForWindowExposed(fmMenu));
        QVERIFY(!fmMenu->imMenu->pixmap().isNull());
        // Repaired before the menu showed.
        QCOMPARE(arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 5")).toInt(), 0);
        // The program's own connection works after the start's check.
        QSqlQuery q(Banco::principal());
        QVERIFY(q.exec(QStringLiteral("select count(*) from Jogos")) && q.next());
        QVERIFY(q.value(0).toInt() > 0);
        // The hidden windows follow once the menu is on screen.
        QTRY_VERIFY(fSkin && fPatrocinio && fReport);
    }

    void bancoDanificadoUmaMensagemEFim()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        danifica(arquivo);
        // The hash is taken after the damage, so the last comparison checks that reporting the
        // damage wrote nothing.
        const QByteArray antes = resumo(arquivo);
        MensagensCapturadas erros;
        Partida partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Partida::Estado::BancoDanificado);
        QCOMPARE(erros.lista.size(), 1);
        // The one message must name the damage and the file's path, and say that the program will
        // close.
        QVERIFY(erros.lista.first().contains(QStringLiteral("danificado")));
        QVERIFY(erros.lista.first().contains(arquivo));
        QVERIFY(erros.lista.first().contains(QStringLiteral("será fechado")));
        QVERIFY(!fmMenu);
        QCOMPARE(resumo(arquivo), antes);
    }

    void outraCopiaNaMesmaRaiz()
    {
        ArvoreTeste arvore;
        // A first instance holds the root, so the start that follows must see it and refuse with
        // exactly its message.
        Instancia primeira(arvore.raiz());
        QCOMPARE(primeira.estado(), Instancia::Estado::Unica);
        const QByteArray antes = resumo(arvore.caminhos().banco());
        MensagensCapturadas erros;
        Partida partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Partida::Estado::OutraCopia);
        QCOMPARE(erros.lista, QStringList{Instancia::mensagemOutraAberta()});
        QVERIFY(!fmMenu);
        QCOMPARE(resumo(arvore.caminhos().banco()), antes);
    }

    void primeiraPartidaInstala()
    {
        QTemporaryDir dados;
        // A root inside an empty temporary directory: no tree exists, so the start must install
        // one before opening the menu.
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        MensagensCapturadas erros;
        Partida partida(raiz, instala);
        QCOMPARE(partida.inicia(), Partida::Estado::MenuAberto);
        QCOMPARE(erros.lista, QStringList());
        QVERIFY(QFile::exists(Caminhos(raiz).banco()));
        QVERIFY(!fmMenu->imMenu->pixmap().isNull());
        // Closed here because the temporary directory is removed when this function returns,
        // before cleanup runs, and the connection must not be open on it.
        fechaMenu();
    }

    void figuraDoMenuFaltando()
    {
        ArvoreTeste arvore;
        // With the menu picture gone, the start still opens the menu, with one message naming the
        // missing file.
        QVERIFY(QFile::remove(arvore.caminhos().menu()));
        MensagensCapturadas erros;
        Partida partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Partida::Estado::MenuAberto);
        QCOMPARE(erros.lista.size(), 1);
        QVERIFY(erros.lista.first().contains(QStringLiteral("Menu.bmp")));
        QVERIFY(fmMenu && fmMenu->isVisible());
    }
};

QTEST_MAIN(TstPartida)
#include "tst_partida.moc"
