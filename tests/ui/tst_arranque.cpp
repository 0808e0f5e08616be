// The program's start as main() runs it: the tree installed where there is
// none, one copy per root, the database checked and repaired before the menu
// shows, and a damaged database reported once, the program ending. The tests
// run under the program's own application object, whose event dispatch
// reports what no handler caught.
#include "ArvoreTeste.h"
#include "shell/Auxiliar.h"
#include "PrimeiraInstalacao.h"
#include "core/data/Banco.h"
#include "core/install/Inicio.h"
#include "ui/Arranque.h"
#include "ui/reports/pRelatorios.h"
#include "ui/shell/Aplicacao.h"
#include "ui/shell/Menu.h"
#include "ui/shell/pPatrocinio.h"
#include "ui/shell/pSkin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

namespace {

QByteArray resumo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool instala(const QString& raiz, QString* erro)
{
    return PrimeiraInstalacao::garante(raiz, erro);
}

// Damages the file the way a failing disk does: the pages after the first
// are overwritten, the header stays.
void danifica(const QString& arquivo)
{
    Banco::fechaPrincipal();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.size() > 64 * 1024);
    f.seek(16 * 1024);
    f.write(QByteArray(32 * 1024, '\xAB'));
}

// Changes the tables of a tree's database the way an edit by hand would, on
// a connection of its own that is closed afterwards.
void alteraEsquema(const QString& arquivo, const QStringList& comandos)
{
    const QString conexao = QStringLiteral("edicao-a-mao");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(arquivo);
        QVERIFY(db.open());
        for (const QString& c : comandos) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(c), qPrintable(c));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao);
}

// The program's whole run in a process of its own: this test program started
// again with kRoteiro set runs Arranque::executa() as main() does, on the root
// kRaiz, while a script plays the user. Messages go to the error output.
const char* const kRoteiro = "GOLAZZO_TST_PARTIDA_ROTEIRO";
const char* const kRaiz = "GOLAZZO_TST_PARTIDA_RAIZ";

// What the script saw, for the test to check that it did what it says.
void anota(const QString& linha)
{
    std::fprintf(stdout, "%s\n", qPrintable(linha));
    std::fflush(stdout);
}

// The connections open when the user closes the program.
void anotaConexoes()
{
    anota(QStringLiteral("conexões: ") + QSqlDatabase::connectionNames().join(QLatin1Char(' ')));
}

void joga(const QByteArray& roteiro)
{
    TfmMenu* menu = fmMenu;
    if (!QTest::qWaitForWindowExposed(menu))
        QCoreApplication::exit(90);
    auto janelasFeitas = [] { return QTest::qWaitFor([] { return fReport != nullptr; }, 10000); };
    if (roteiro == "depois da conferência") {
        // The check of the whole file starts with the windows made after the
        // menu shows; on the shipped tree it takes a few milliseconds.
        janelasFeitas();
        QTest::qWait(1500);
    } else if (roteiro == "conferência em curso") {
        janelasFeitas();
        // Its connection is the one besides the program's own.
        const bool vista = QTest::qWaitFor([] {
            const QStringList c = QSqlDatabase::connectionNames();
            return c.size() > (c.contains(QStringLiteral("golazzo-principal")) ? 1 : 0);
        }, 5000);
        if (!vista)
            anota(QStringLiteral("a conferência não foi vista"));
    } else if (roteiro == "depois de uma tela") {
        aux::quandoAparecer(aux::modal<QDialog>(), [](QWidget* tela) {
            anota(QStringLiteral("tela: ") + QString::fromLatin1(tela->metaObject()->className()));
            QTest::qWait(100);
            QTest::mouseClick(tela->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
        });
        QTest::mouseClick(menu->botoes[TfmMenu::Jogos], Qt::LeftButton); // returns when the screen has closed
        QTest::qWait(100);
    } else if (roteiro == "tela aberta no fim") {
        // The program ends while a screen is open, as a damaged history ends it.
        aux::quandoAparecer(aux::modal<QDialog>(), [](QWidget* tela) {
            anota(QStringLiteral("tela: ") + QString::fromLatin1(tela->metaObject()->className()));
            QTest::qWait(100);
            anotaConexoes();
            QCoreApplication::exit(3);
        });
        QTest::mouseClick(menu->botoes[TfmMenu::Jogos], Qt::LeftButton);
        return;
    }
    anotaConexoes();
    QTest::mouseClick(menu->epEfButton1, Qt::LeftButton);
}

int programa(int argc, char** argv)
{
    Aplicacao app(argc, argv);
    Erros::defineSaida([](const QString& m) { std::fprintf(stderr, "mensagem: %s\n", qPrintable(m)); });
    const QByteArray roteiro = qgetenv(kRoteiro);
    // The script starts once the menu is on screen.
    auto* espera = new QTimer(&app);
    QObject::connect(espera, &QTimer::timeout, &app, [espera, roteiro] {
        if (!fmMenu || !fmMenu->isVisible())
            return;
        espera->stop();
        joga(roteiro);
    });
    espera->start(10);
    Arranque partida(QString::fromLocal8Bit(qgetenv(kRaiz)), instala);
    return partida.executa();
}

} // namespace

class TstArranque : public QObject {
    Q_OBJECT

    void fechaMenu()
    {
        delete fmMenu;
        fmMenu = nullptr;
        Banco::fechaPrincipal();
    }

private slots:
    void cleanup() { fechaMenu(); }

    void menuComNumerosReparados()
    {
        ArvoreTeste arvore;
        {
            QSqlQuery q(arvore.banco());
            QVERIFY(q.exec(QStringLiteral("update Times1 set Pontos = 77 where Cod_Time = 5")));
        }
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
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
        const QByteArray antes = resumo(arquivo);
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::BancoDanificado);
        QCOMPARE(erros.lista.size(), 1);
        QVERIFY(erros.lista.first().contains(QStringLiteral("danificado")));
        QVERIFY(erros.lista.first().contains(arquivo));
        QVERIFY(erros.lista.first().contains(QStringLiteral("será fechado")));
        QVERIFY(!fmMenu);
        QCOMPARE(resumo(arquivo), antes);
    }

    // A file whose structure is sound but whose tables are not the
    // program's, and an empty or missing file in an existing tree: one
    // message naming the file and what is wrong, nothing written, the end.
    void esquemaDanificado_data()
    {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<QString>("causa");
        QTest::newRow("coluna renomeada")
            << QStringList{QStringLiteral("ALTER TABLE Jogos RENAME COLUMN Gols_Time1 TO Gols1")}
            << "Falta a coluna Gols_Time1 da tabela Jogos.";
        QTest::newRow("Times1 apagada") << QStringList{QStringLiteral("DROP TABLE Times1")} << "Falta a tabela Times1.";
        QTest::newRow("Times1.Time renomeada")
            << QStringList{QStringLiteral("ALTER TABLE Times1 RENAME COLUMN Time TO Clube")}
            << "Falta a coluna Time da tabela Times1.";
        QTest::newRow("Jogos apagada") << QStringList{QStringLiteral("DROP TABLE Jogos")} << "Falta a tabela Jogos.";
        QTest::newRow("Confrontos apagada")
            << QStringList{QStringLiteral("DROP TABLE Confrontos")} << "Falta a tabela Confrontos.";
        QTest::newRow("coluna de outro tipo")
            << QStringList{QStringLiteral("DROP TABLE Confrontos"),
                           QStringLiteral("CREATE TABLE Confrontos (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Data DATE, "
                                          "Cod_Time1 INTEGER, Cod_Time2 TEXT, Gols_Time1 INTEGER, Gols_Time2 INTEGER)")}
            << "A coluna Cod_Time2 da tabela Confrontos tem o tipo \"TEXT\"";
        QTest::newRow("arquivo vazio") << QStringList() << "O arquivo está vazio.";
        QTest::newRow("arquivo ausente") << QStringList() << "O arquivo não foi encontrado.";
    }
    void esquemaDanificado()
    {
        QFETCH(QStringList, comandos);
        QFETCH(QString, causa);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        Banco::fechaPrincipal();
        if (causa.contains(QStringLiteral("vazio"))) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (causa.contains(QStringLiteral("não foi encontrado"))) {
            QVERIFY(QFile::remove(arquivo));
        } else {
            alteraEsquema(arquivo, comandos);
        }
        const bool existia = QFile::exists(arquivo);
        const QByteArray antes = resumo(arquivo);
        const qint64 tamanho = QFileInfo(arquivo).size();

        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::BancoDanificado);
        QCOMPARE(erros.lista.size(), 1);
        const QString m = erros.lista.first();
        QVERIFY2(m.contains(QStringLiteral("danificado")), qPrintable(m));
        QVERIFY2(m.contains(arquivo), qPrintable(m));
        QVERIFY2(m.contains(causa), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("árvore padrão")), qPrintable(m));
        QVERIFY(m.contains(QStringLiteral("será fechado")));
        QVERIFY(!fmMenu);
        QCOMPARE(QFile::exists(arquivo), existia);
        QCOMPARE(QFileInfo(arquivo).size(), tamanho);
        QCOMPARE(resumo(arquivo), antes);
        QVERIFY(!QFile::exists(arquivo + QStringLiteral("-wal")));
    }

    // A column renamed while the program runs, after the start checked the
    // file: every menu entry opens and closes, nothing escapes a handler, and
    // the damage is reported once for the whole session.
    void colunaRenomeadaDepoisDaPartida()
    {
        ArvoreTeste arvore;
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
        QVERIFY(QTest::qWaitForWindowActive(fmMenu));
        QTRY_VERIFY(fSkin && fPatrocinio && fReport);
        QCOMPARE(erros.lista, QStringList());
        alteraEsquema(arvore.caminhos().banco(), {QStringLiteral("ALTER TABLE Jogos RENAME COLUMN Gols_Time1 TO Gols1")});

        for (QAbstractButton* b : std::as_const(fmMenu->botoes)) {
            if (!b->isEnabled())
                continue;
            QPointer<QWidget> tela;
            bool aberta = false;
            aux::quandoAparecer(aux::modal<QDialog>(), [&](QWidget* w) {
                tela = w;
                aberta = true;
                QTest::qWait(50);
                QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("epEfButton1")), Qt::LeftButton);
            });
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(aberta, qPrintable(b->toolTip()));
            QTRY_VERIFY(tela.isNull());
            QTest::qWait(50);
        }
        QCOMPARE(erros.lista.size(), 1);
        QVERIFY2(erros.lista.first().contains(QStringLiteral("Falta a coluna Gols_Time1 da tabela Jogos.")),
                 qPrintable(erros.lista.first()));
        QVERIFY(fmMenu && fmMenu->isVisible());
    }

    // The history is checked once the menu shows: a damaged history ends
    // the program with the same one message, nothing overwritten.
    void historicoDanificadoApontadoDepoisDoMenu()
    {
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        int pagina = 0, tamanho = 0;
        {
            QSqlDatabase db = arvore.banco();
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
            QVERIFY(q.exec(QStringLiteral("select rootpage from sqlite_master where name = 'Confrontos'")) && q.next());
            pagina = q.value(0).toInt();
            QVERIFY(q.exec(QStringLiteral("PRAGMA page_size")) && q.next());
            tamanho = q.value(0).toInt();
        }
        Banco::fechaPrincipal();
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(qint64(pagina - 1) * tamanho);
            f.write(QByteArray(tamanho, '\xAB'));
        }
        const QByteArray antes = resumo(arquivo);
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
        QCOMPARE(erros.lista, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(erros.lista.size(), 1, 10000);
        QVERIFY(erros.lista.first().contains(QStringLiteral("danificado")));
        QVERIFY(erros.lista.first().contains(arquivo));
        QVERIFY(erros.lista.first().contains(QStringLiteral("será fechado")));
        fechaMenu();
        QCOMPARE(resumo(arquivo), antes);
    }

    // Closing the program leaves the install root as it was: no file of
    // SQLite's log (-wal, -shm) or journal, no lock, the database whole and
    // unchanged. Every connection has to be closed, the check of the whole
    // file's included, whether it has finished, is under way or has not begun.
    void saidaDeixaARaizComoEstava_data()
    {
        QTest::addColumn<QByteArray>("roteiro");
        QTest::addColumn<int>("historicoExtra");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("visto"); // a line the script wrote on the way
        QTest::newRow("fechado logo") << QByteArray("fechado logo") << 0 << 0 << "conexões: ";
        QTest::newRow("depois da conferência") << QByteArray("depois da conferência") << 0 << 0 << "conexões: ";
        // The check's own connection is open when the menu closes.
        QTest::newRow("conferência em curso") << QByteArray("conferência em curso") << 300000 << 0 << "conexões: golazzo-";
        QTest::newRow("depois de uma tela") << QByteArray("depois de uma tela") << 0 << 0 << "tela: TfJogos";
        QTest::newRow("tela aberta no fim") << QByteArray("tela aberta no fim") << 0 << 3 << "tela: TfJogos";
    }
    void saidaDeixaARaizComoEstava()
    {
        QFETCH(QByteArray, roteiro);
        QFETCH(int, historicoExtra);
        QFETCH(int, codigo);
        QFETCH(QString, visto);
        ArvoreTeste arvore;
        const QString arquivo = arvore.caminhos().banco();
        if (historicoExtra > 0)
            arvore.aumentaHistorico(historicoExtra);
        Banco::fechaPrincipal();
        const auto conteudo = [&arvore] {
            return QDir(arvore.raiz()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList antes = conteudo();
        QVERIFY(!antes.contains(QStringLiteral("Golazzo.db-wal")));
        const QByteArray resumoAntes = resumo(arquivo);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRoteiro), QString::fromUtf8(roteiro));
        env.insert(QString::fromLatin1(kRaiz), arvore.raiz());
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForStarted());
        const bool terminou = p.waitForFinished(120000);
        const QByteArray erros = p.readAllStandardError();
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(terminou, erros.constData());
        QVERIFY2(saida.contains(visto), qPrintable(saida));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() == codigo, qPrintable(QStringLiteral("saída %1: %2").arg(p.exitCode()).arg(QString::fromLocal8Bit(erros))));
        QVERIFY2(!erros.contains("mensagem:"), erros.constData());
        QVERIFY2(!erros.contains("QSql"), erros.constData()); // no connection still in use at its removal

        QCOMPARE(conteudo(), antes);
        QCOMPARE(resumo(arquivo), resumoAntes);
        QCOMPARE(arvore.valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The end of a run closes every connection the run opened, the
    // program's own included, and then releases the root.
    void fimFechaAsConexoes()
    {
        ArvoreTeste arvore;
        Banco::fechaPrincipal();
        const auto conteudo = [&arvore] {
            return QDir(arvore.raiz()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList antes = conteudo();
        {
            MensagensCapturadas erros;
            Arranque partida(arvore.raiz(), instala);
            QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
            QTRY_VERIFY(fReport);
            QSqlQuery q(Banco::principal()); // as the screens' datasets do
            QVERIFY(q.exec(QStringLiteral("select count(*) from Jogos")) && q.next());
            QVERIFY(QFile::exists(arvore.caminhos().banco() + QStringLiteral("-wal")));
            QCOMPARE(erros.lista, QStringList());
        }
        QVERIFY(!fmMenu);
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
        QCOMPARE(conteudo(), antes);
    }

    void outraCopiaNaMesmaRaiz()
    {
        ArvoreTeste arvore;
        Instancia primeira(arvore.raiz());
        QCOMPARE(primeira.estado(), Instancia::Estado::Unica);
        const QByteArray antes = resumo(arvore.caminhos().banco());
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::OutraCopia);
        QCOMPARE(erros.lista, QStringList{Instancia::mensagemOutraAberta()});
        QVERIFY(!fmMenu);
        QCOMPARE(resumo(arvore.caminhos().banco()), antes);
    }

    void primeiraPartidaInstala()
    {
        QTemporaryDir dados;
        const QString raiz = dados.filePath(QStringLiteral("Golazzo 2001"));
        MensagensCapturadas erros;
        Arranque partida(raiz, instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
        QCOMPARE(erros.lista, QStringList());
        QVERIFY(QFile::exists(Caminhos(raiz).banco()));
        QVERIFY(!fmMenu->imMenu->pixmap().isNull());
        fechaMenu();
    }

    void figuraDoMenuFaltando()
    {
        ArvoreTeste arvore;
        QVERIFY(QFile::remove(arvore.caminhos().menu()));
        MensagensCapturadas erros;
        Arranque partida(arvore.raiz(), instala);
        QCOMPARE(partida.inicia(), Arranque::Estado::MenuAberto);
        QCOMPARE(erros.lista.size(), 1);
        QVERIFY(erros.lista.first().contains(QStringLiteral("Menu.bmp")));
        QVERIFY(fmMenu && fmMenu->isVisible());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kRoteiro))
        return programa(argc, argv);
    Aplicacao app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstArranque teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_arranque.moc"
