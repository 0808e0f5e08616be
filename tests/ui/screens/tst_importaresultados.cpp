// "Importar resultados" on the matches screen: the button, the preview of
// what a file changes, the import written and shown in the grid, a file with
// unusable lines that cannot be imported, and a save the disk refuses.
#include "ArvoreTeste.h"
#include "VfsFalhas.h"
#include "core/data/Banco.h"
#include "ui/screens/ImportaResultados.h"
#include "ui/screens/pJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

const QByteArray kResultados = "\xEF\xBB\xBF" "Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n"
                               "01/08/2001,America Mineiro,Vitória,2,1\r\n"
                               "01/08/2001,ATLETICO-MG,Vasco da Gama,0,0\r\n";

// Runs `passo` on the import dialog once it is open (it blocks the click that opens it).
void noDialogo(const std::function<void(ImportaResultados*)>& passo)
{
    QTimer::singleShot(0, [passo] {
        auto* d = qobject_cast<ImportaResultados*>(QApplication::activeModalWidget());
        if (!d) {
            // Not open yet: look again shortly.
            noDialogo(passo);
            return;
        }
        passo(d);
    });
}

// A key as the window system delivers it, to the window's focus widget.
void tecla(QWidget* janela, Qt::Key k, Qt::KeyboardModifiers mod = {})
{
    QTest::keyClick(janela->windowHandle(), k, mod);
    QTest::qWait(20);
}

QString nomeAcessivel(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

} // namespace

class TstImportaResultados : public QObject {
    Q_OBJECT

    struct Tela {
        ArvoreTeste arvore;
        TfmMenu menu;
        TfJogos* tela = nullptr;
        MensagensCapturadas erros;
        QTemporaryDir pasta;
        QString arquivo;
        Tela(const QByteArray& conteudo)
        {
            arquivo = pasta.filePath(QStringLiteral("resultados.csv"));
            QFile f(arquivo);
            if (f.open(QIODevice::WriteOnly))
                f.write(conteudo);
            ImportaResultados::escolheArquivo = [this](QWidget*) { return arquivo; };
            fmMenu = &menu;
            tela = new TfJogos;
            fJogos = tela;
            tela->show();
            QTest::qWaitForWindowActive(tela);
        }
        ~Tela()
        {
            delete tela;
            fmMenu = nullptr;
            Banco::fechaPrincipal();
        }
        BotaoAzul* botao() const { return tela->findChild<BotaoAzul*>(QStringLiteral("btImportar")); }
        QString celula(int linha, int coluna) const { return tela->dbJogos->model()->index(linha, coluna).data().toString(); }
        QString placar(int codJogo)
        {
            return arvore.valor(QStringLiteral("select ifnull(Gols_Time1, '') || 'x' || ifnull(Gols_Time2, '') || Situacao "
                                               "from Jogos where Cod_Jogo = %1").arg(codJogo)).toString();
        }
    };

private slots:
    void initTestCase() { VfsFalhas::instala(); }
    void cleanup() { VfsFalhas::desarma(); }

    // The counts, then "Importar": stored with the clubs' figures, and the grid shows the scores.
    void importaEMostra()
    {
        Tela t(kResultados);
        QVERIFY(t.botao());
        QCOMPARE(t.botao()->text(), QStringLiteral("Importar resultados"));
        QVERIFY(t.botao()->isVisible());
        QString contagem, aviso;
        bool habilitado = false;
        noDialogo([&](ImportaResultados* d) {
            contagem = d->tbContagem->item(0, 0)->text() + d->tbContagem->item(0, 1)->text() + d->tbContagem->item(0, 2)->text();
            aviso = d->lbAviso->text();
            habilitado = d->btImportar->isEnabled();
            QVERIFY(!d->lsRuins->isVisible());
            QTest::mouseClick(d->btImportar, Qt::LeftButton);
        });
        QTest::mouseClick(t.botao(), Qt::LeftButton);
        QCOMPARE(contagem, QStringLiteral("200"));
        QVERIFY(habilitado);
        QCOMPARE(aviso, QStringLiteral("2 jogos serão gravados, todos de uma vez."));
        QCOMPARE(t.erros.lista, QStringList());
        QCOMPARE(t.placar(1), QStringLiteral("2x1C"));
        QCOMPARE(t.placar(2), QStringLiteral("0x0C"));
        QCOMPARE(t.arvore.valor(QStringLiteral("select Pontos from Times1 where Cod_Time = 1")).toInt(), 3);
        // The full view again, with the scores in the first rows.
        QCOMPARE(t.celula(0, 4), QStringLiteral("2"));
        QCOMPARE(t.celula(0, 6), QStringLiteral("1"));
    }

    // Unusable lines: listed with their numbers, "Importar" greyed, nothing written.
    void linhasRuinsNaoImportam()
    {
        Tela t(kResultados + "01/08/2001,Flamingo,Santos,1,0\r\n01/08/1999,Botafogo,Portuguesa,1,1\r\n");
        QStringList linhas;
        bool habilitado = true;
        noDialogo([&](ImportaResultados* d) {
            for (int i = 0; i < d->lsRuins->count(); ++i)
                linhas << d->lsRuins->item(i)->text();
            habilitado = d->btImportar->isEnabled();
            QTest::mouseClick(d->btImportar, Qt::LeftButton); // greyed: nothing happens
            QVERIFY(d->isVisible());
            QTest::mouseClick(d->btCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(t.botao(), Qt::LeftButton);
        QVERIFY(!habilitado);
        QCOMPARE(linhas, (QStringList{QStringLiteral("Linha 4: time desconhecido: \"Flamingo\""),
                                      QStringLiteral("Linha 5: data fora da temporada: 01/08/1999 (a temporada vai de 01/08/2001 a 18/11/2001)")}));
        QCOMPARE(t.placar(1), QStringLiteral("xP"));
        QCOMPARE(t.erros.lista, QStringList());
    }

    // The disk refuses the save: one message, nothing stored, the dialog still open to try again.
    void gravacaoRecusada()
    {
        Tela t(kResultados);
        QVERIFY(VfsFalhas::emUso(Banco::principal()));
        bool aberto = false;
        noDialogo([&](ImportaResultados* d) {
            VfsFalhas::Plano falha;
            falha.tipos = VfsFalhas::Escrita;
            falha.erro = VfsFalhas::Erro::DiscoCheio;
            falha.persistente = true;
            VfsFalhas::arma(falha);
            QTest::mouseClick(d->btImportar, Qt::LeftButton);
            VfsFalhas::desarma();
            aberto = d->isVisible();
            QTest::mouseClick(d->btImportar, Qt::LeftButton); // the disk is back
        });
        QTest::mouseClick(t.botao(), Qt::LeftButton);
        QVERIFY(aberto);
        QCOMPARE(t.erros.lista.size(), 1);
        QVERIFY2(t.erros.lista[0].contains(QStringLiteral("Nada foi gravado")), qPrintable(t.erros.lista[0]));
        QCOMPARE(t.placar(1), QStringLiteral("2x1C"));
    }

    // The whole import from the keyboard, from the matches screen as it opens:
    // Shift+Tab to "Importar resultados", Space; in the dialog Tab reaches every
    // control (the counts' table included, and leaves it), each with a name;
    // Enter takes the default answer, Escape cancels. The focus is back on the
    // button afterwards.
    void soComTeclado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("placar");
        QTest::newRow("Enter importa") << kResultados << int(Qt::Key_Return) << "2x1C";
        QTest::newRow("Escape cancela") << kResultados << int(Qt::Key_Escape) << "xP";
        QTest::newRow("linha ruim: Enter cancela") << kResultados + "01/08/2001,Flamingo,Santos,1,0\r\n"
                                                   << int(Qt::Key_Return) << "xP";
    }

    void soComTeclado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, tecla);
        QFETCH(QString, placar);
        Tela t(conteudo);
        QTRY_VERIFY(t.tela->dbJogos->temFoco());
        for (int i = 0; i < 60 && QApplication::focusWidget() != t.botao(); ++i)
            ::tecla(t.tela, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), t.botao());

        QStringList percurso, semNome;
        bool passouPelaTabela = false;
        QString contagem, titulo;
        noDialogo([&](ImportaResultados* d) {
            QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 3000);
            titulo = d->windowTitle();
            QWidget* inicio = QApplication::focusWidget();
            // Tab round the dialog, back to where it started.
            for (int i = 0; i < 12; ++i) {
                QWidget* f = QApplication::focusWidget();
                if (!f)
                    break;
                percurso << f->objectName();
                if (nomeAcessivel(f).isEmpty())
                    semNome << f->objectName();
                passouPelaTabela |= f == d->tbContagem;
                ::tecla(d, Qt::Key_Tab);
                if (QApplication::focusWidget() == inicio)
                    break;
            }
            QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(d->tbContagem);
            if (tabela && tabela->tableInterface() && tabela->tableInterface()->cellAt(0, 0))
                contagem = tabela->tableInterface()->cellAt(0, 0)->text(QAccessible::Name);
            ::tecla(d, Qt::Key(tecla));
            if (!QTest::qWaitFor([d] { return !d->isVisible(); }, 2000))
                d->reject(); // the key did not close it: fail below rather than hang
        });
        ::tecla(t.tela, Qt::Key_Space);
        QVERIFY2(passouPelaTabela, qPrintable(percurso.join(QLatin1Char(','))));
        // Every control that can act, "Importar" only when there is something to write.
        QVERIFY2(percurso.contains(QStringLiteral("btCancelar")), qPrintable(percurso.join(QLatin1Char(','))));
        QCOMPARE(percurso.contains(QStringLiteral("btImportar")), placar == QLatin1String("2x1C") || tecla == Qt::Key_Escape);
        QCOMPARE(semNome, QStringList());
        QCOMPARE(contagem, QStringLiteral("Resultados novos: 2"));
        QCOMPARE(titulo, QStringLiteral("Golazzo 2001 — Importar resultados"));
        QCOMPARE(t.placar(1), placar);
        QCOMPARE(t.erros.lista, QStringList());
        QTRY_COMPARE(QApplication::focusWidget(), t.botao());
        if (placar == QLatin1String("2x1C"))
            QCOMPARE(t.celula(0, 4), QStringLiteral("2"));
    }

    // A file that is not one of results: named in a message, no dialog.
    void arquivoQueNaoServe()
    {
        Tela t("Nome;Idade\nAna;30\n");
        QTest::mouseClick(t.botao(), Qt::LeftButton);
        QCOMPARE(t.erros.lista.size(), 1);
        QVERIFY(t.erros.lista[0].contains(QStringLiteral("não tem as colunas de um arquivo de resultados")));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TstImportaResultados)
#include "tst_importaresultados.moc"
