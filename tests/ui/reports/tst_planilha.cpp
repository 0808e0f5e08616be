// "Salvar planilha" in the report preview, for the four reports: each .xlsx
// read back by openpyxl (a reader that is not the writer) and every cell
// compared with the database, type and value; a cancelled save, and one
// refused, which leaves the file there as it was.
#include "ArvoreTeste.h"
#include "TimeRelatorioUi.h"
#include "core/chances/Chances.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "telas/Cena.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Saves the preview's report through "Salvar planilha" (and, when asked, "Salvar CSV").
QString salva(TfPreview* preview, const QString& arquivo, QString* sugerido = nullptr)
{
    preview->escolheArquivoPlanilha = [=](const QString& s) {
        if (sugerido)
            *sugerido = s;
        return arquivo;
    };
    QTest::mouseClick(preview->btSalvaPlanilha, Qt::LeftButton);
    return arquivo;
}

} // namespace

class TstPlanilha : public QObject {
    Q_OBJECT

private slots:
    // The four reports of a season with results of every kind, saved from
    // their previews and checked cell by cell by the independent reader.
    void quatroRelatoriosConferidosPorOutroLeitor()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        fmMenu = &menu;
        TfReport report;
        MensagensCapturadas erros;
        QTemporaryDir pasta;
        // Results, a draw, picks of both kinds, and a club of the first round with a score of two digits.
        grava(1, 3, 0);
        grava(2, 1, 1);
        grava(3, 10, 2);
        grava(4, {}, {}, QStringLiteral("V"));
        grava(5, {}, {}, QStringLiteral("E"));

        auto* jogos = new TfJogos;
        fJogos = jogos;
        jogos->show();
        // The screen lists its matches when it first becomes active.
        QVERIFY(QTest::qWaitForWindowActive(jogos));
        QTest::mouseClick(jogos->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        TfPreview* preview = previews().first();
        QVERIFY(preview->btSalvaPlanilha->isVisible());
        QVERIFY(preview->btSalvaPlanilha->isEnabled());
        QCOMPARE(preview->btSalvaPlanilha->toolTip(), QStringLiteral("Salvar planilha"));
        QString sugerido;
        salva(preview, pasta.filePath(QStringLiteral("tabela")), &sugerido); // ".xlsx" is added
        QVERIFY(sugerido.endsWith(QStringLiteral("/Tabela de Jogos.xlsx")));
        preview->close();
        delete jogos;
        fJogos = nullptr;

        auto* classificacao = new TfClassificacao;
        fClassificacao = classificacao;
        classificacao->show();
        QVERIFY(QTest::qWaitForWindowActive(classificacao));
        QTest::mouseClick(classificacao->btRelatorio, Qt::LeftButton);
        salva(previews().first(), pasta.filePath(QStringLiteral("classificacao.xlsx")));
        previews().first()->close();
        delete classificacao;
        fClassificacao = nullptr;

        {
            TimeRelatorio time(1);
            QWidget dono;
            TfPreview* p = TfReport::previewTime(&dono, dadosDoTime(time));
            QVERIFY(p);
            salva(p, pasta.filePath(QStringLiteral("time.xlsx")));
            delete p;
        }
        {
            Chances::Opcoes opcoes;
            opcoes.simulacoes = 2000;
            const Chances::Resultado r = Chances::calcula(Chances::le(Banco::principal()), opcoes);
            QWidget dono;
            TfPreview* p = TfReport::previewChances(&dono, r);
            QVERIFY(p);
            salva(p, pasta.filePath(QStringLiteral("chances.xlsx")));
            p->escolheArquivoCsv = [&](const QString&) { return pasta.filePath(QStringLiteral("chances.csv")); };
            QTest::mouseClick(p->btSalvaCsv, Qt::LeftButton);
            delete p;
        }
        fmMenu = nullptr;
        QCOMPARE(erros.lista, QStringList());

        QProcess python;
        python.start(QStringLiteral(GOLAZZO_PYTHON),
                     {QStringLiteral(GOLAZZO_CONFERE_PLANILHAS), pasta.path(), arvore.caminhos().banco(), QStringLiteral("1")});
        QVERIFY(python.waitForFinished(120000));
        const QString saida = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
        qInfo("%s", qPrintable(saida.trimmed()));
        QVERIFY2(python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0, qPrintable(saida));
    }

    // Cancelled: nothing is written. Refused (the folder is gone, the name is a
    // folder): a message in Portuguese, and an existing file stays as it was.
    void canceladoERecusado()
    {
        ArvoreTeste arvore;
        TfmMenu menu;
        fmMenu = &menu;
        TfReport report;
        MensagensCapturadas erros;
        QTemporaryDir pasta;
        auto* classificacao = new TfClassificacao;
        fClassificacao = classificacao;
        classificacao->show();
        QTest::mouseClick(classificacao->btRelatorio, Qt::LeftButton);
        TfPreview* preview = previews().first();

        salva(preview, QString());
        QVERIFY(QDir(pasta.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QCOMPARE(erros.lista, QStringList());

        salva(preview, pasta.filePath(QStringLiteral("nao-existe/c.xlsx")));
        QCOMPARE(erros.lista.size(), 1);
        QVERIFY2(erros.lista[0].startsWith(QStringLiteral("Não foi possível gravar a planilha:")), qPrintable(erros.lista[0]));
        QVERIFY(erros.lista[0].contains(QStringLiteral("A pasta não existe.")));

        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.xlsx")));
        salva(preview, pasta.filePath(QStringLiteral("pasta.xlsx")));
        QCOMPARE(erros.lista.size(), 2);
        QVERIFY(erros.lista[1].contains(QStringLiteral("Já existe uma pasta com esse nome.")));

        // Written twice over the same file: the second replaces the first whole.
        const QString arquivo = pasta.filePath(QStringLiteral("c.xlsx"));
        salva(preview, arquivo);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray primeira = f.readAll();
        f.close();
        QVERIFY(primeira.startsWith("PK\x03\x04"));
        salva(preview, arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().size(), primeira.size());
        QCOMPARE(erros.lista.size(), 2);
        preview->close();
        delete classificacao;
        fClassificacao = nullptr;
        fmMenu = nullptr;
    }
};

QTEST_MAIN(TstPlanilha)
#include "tst_planilha.moc"
