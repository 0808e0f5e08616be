// "Salvar CSV" in the report preview, for the three reports started from
// their screens: each file read back with a CSV reader and compared with the
// database, plus a cancelled save and a file that cannot be written.
#include "ArvoreTeste.h"
#include "LeitorCsv.h"
#include "TimeRelatorioUi.h"
#include "telas/Cena.h"
#include "core/chances/Chances.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "ui/reports/pPreview.h"
#include "ui/reports/pRelatorios.h"
#include "ui/screens/pClassificacao.h"
#include "ui/screens/pJogos.h"
#include "ui/shell/Botoes.h"
#include "ui/shell/Menu.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The match lines as the database has them, written the way a reader expects them.
const char* const kSqlJogos =
    "select strftime('%d/%m/%Y', j.Dia), j.Rodada, t1.Time, j.Gols_Time1, j.Gols_Time2, t2.Time, "
    "case j.Situacao when 'C' then 'Concluído' when 'J' then 'Projetado' else 'A jogar' end, "
    "j.Proj_Time1, j.Proj_Time2 from Jogos j left join Times1 t1 on t1.Cod_Time = j.Time1 "
    "left join Times1 t2 on t2.Cod_Time = j.Time2 where j.Apostador = 'W' %1 order by j.Dia, j.Time1, j.Time2";

const QStringList kCabecalhoJogos = {
    QStringLiteral("Data"), QStringLiteral("Rodada"), QStringLiteral("Time 1"), QStringLiteral("Gols Time 1"),
    QStringLiteral("Gols Time 2"), QStringLiteral("Time 2"), QStringLiteral("Situação"),
    QStringLiteral("Palpite Time 1"), QStringLiteral("Palpite Time 2")};

// The match table's last three columns: the odds of a match not concluded.
const QStringList kCabecalhoChances = {QStringLiteral("Chance Time 1 (%)"), QStringLiteral("Chance Empate (%)"),
                                       QStringLiteral("Chance Time 2 (%)")};

// Match lines without their odds columns (checked on their own).
QList<QStringList> semChances(QList<QStringList> linhas)
{
    for (QStringList& l : linhas)
        l = l.mid(0, l.size() - 3);
    return linhas;
}

} // namespace

class TstCsvRelatorios : public QObject {
    Q_OBJECT

    struct Cena : CenaMenu {
        QTemporaryDir pasta;
        Cena()
            : CenaMenu({.mensagens = true, .relatorios = true})
        {
            // Two results and two picks, so that every status and both kinds of pick show.
            grava(1, 3, 0);
            grava(2, 1, 1);
            grava(3, {}, {}, QStringLiteral("V"));
            grava(4, {}, {}, QStringLiteral("E"));
        }
        ~Cena()
        {
            delete fJogos;
            delete fClassificacao;
            qDeleteAll(previews());
        }
        // Rows of a statement as texts: null empty, decimals with a comma.
        QList<QStringList> linhas(const QString& sql)
        {
            QList<QStringList> r;
            QSqlQuery q(arvore.banco());
            if (!q.exec(sql))
                return {{QStringLiteral("<erro>"), sql}};
            while (q.next()) {
                QStringList l;
                for (int i = 0; i < q.record().count(); ++i) {
                    const QVariant v = q.value(i);
                    l << (v.isNull() ? QString()
                          : v.typeId() == QMetaType::Double ? QString::number(v.toDouble()).replace(u'.', u',')
                                                             : v.toString());
                }
                r << l;
            }
            return r;
        }
        // Saves the preview's report through "Salvar CSV" and reads the file back.
        LeituraCsv salva(TfPreview* preview, const QString& nome)
        {
            const QString arquivo = pasta.filePath(nome);
            preview->escolheArquivoCsv = [&](const QString& sugestao) {
                sugerido = sugestao;
                return arquivo;
            };
            QTest::mouseClick(preview->btSalvaCsv, Qt::LeftButton);
            return leArquivoCsv(arquivo + (nome.contains(u'.') ? QString() : QStringLiteral(".csv")));
        }
        QString sugerido;
    };

    static void confere(const LeituraCsv& l)
    {
        QVERIFY2(l.erro.isEmpty(), qPrintable(l.erro));
        QVERIFY(l.bom);
        QVERIFY(l.soCrLf);
    }

    template <class Tela>
    static Tela* abre(Tela*& referencia) { return abreTela(referencia); }

private slots:
    void tabelaDeJogos()
    {
        Cena c;
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        const LeituraCsv l = c.salva(previews().first(), QStringLiteral("tabela")); // ".csv" is added
        confere(l);
        QVERIFY(c.sugerido.endsWith(QStringLiteral("/Tabela de Jogos.csv")));
        QCOMPARE(l.registros.value(0), kCabecalhoJogos + kCabecalhoChances);
        const QList<QStringList> banco = c.linhas(QString::fromUtf8(kSqlJogos).arg(QString()));
        QCOMPARE(banco.size(), 28 * 27 / 2 + 6);
        QCOMPARE(semChances(l.registros.mid(1)), banco);
        // The first four matches carry what was saved.
        QCOMPARE(l.registros[1].mid(3, 4), (QStringList{"3", "0", banco[0][5], "Concluído"}));
        QCOMPARE(c.erros.lista, QStringList());
    }

    void tabelaDeUmaRodada()
    {
        // The rows the screen lists, as the printed report has them.
        Cena c;
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->botaoVisao(28), Qt::LeftButton);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        const LeituraCsv l = c.salva(previews().first(), QStringLiteral("semi.csv"));
        confere(l);
        QCOMPARE(semChances(l.registros.mid(1)), c.linhas(QString::fromUtf8(kSqlJogos).arg(QStringLiteral("and j.Rodada = 28"))));
        QCOMPARE(l.registros.size(), 1 + 4);
    }

    void classificacao()
    {
        Cena c;
        TfClassificacao* tela = abre(fClassificacao);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        const LeituraCsv l = c.salva(previews().first(), QStringLiteral("classificacao.csv"));
        confere(l);
        QCOMPARE(l.registros.value(0),
                 (QStringList{"Posição", "Time", "P", "J", "V", "E", "D", "GP", "GC", "SG", "AP"}));
        const QList<QStringList> banco = c.linhas(QString::fromUtf8(TfClassificacao::kSqlClassificacao).replace(
            QStringLiteral("Select *"), QStringLiteral("Select Time, Pontos, Jogos, Vitorias, Empates, Derrotas, GolsPro, "
                                                       "GolsContra, SaldoGols, Aproveitamento")));
        QCOMPARE(banco.size(), 28);
        QCOMPARE(l.registros.size(), 29);
        for (int i = 0; i < banco.size(); ++i)
            QCOMPARE(l.registros[i + 1], QStringList{QString::number(i + 1)} + banco[i]);
        // The winner of 3 x 0 leads with 100 % and a goal difference of 3; the loser's is -3.
        QCOMPARE(l.registros[1].mid(9), (QStringList{"3", "100"}));
        QCOMPARE(l.registros[28][9], QStringLiteral("-3"));
    }

    void relatorioDoTime()
    {
        Cena c;
        const QString clube = c.linhas(QStringLiteral("select Time from Times1 where Cod_Time = 1")).value(0).value(0);
        TimeRelatorio time(1);
        QWidget dono;
        TfPreview* preview = TfReport::previewTime(&dono, dadosDoTime(time));
        QVERIFY(preview);
        const LeituraCsv l = c.salva(preview, QStringLiteral("time.csv"));
        confere(l);
        QVERIFY(c.sugerido.endsWith(QStringLiteral("/Relatório do Time.csv")));

        // The club's matches, an empty line, its standings line, an empty line, its projected line.
        const QList<QStringList> jogos =
            c.linhas(QString::fromUtf8(kSqlJogos).arg(QStringLiteral("and (j.Time1 = 1 or j.Time2 = 1)")));
        QCOMPARE(jogos.size(), 27);
        QCOMPARE(l.registros.size(), 1 + 27 + 1 + 2 + 1 + 2);
        QCOMPARE(l.registros[0], kCabecalhoJogos);
        QCOMPARE(l.registros.mid(1, 27), jogos);
        QCOMPARE(l.registros[28], QStringList{QString()});
        QCOMPARE(l.registros[31], QStringList{QString()});

        auto posicao = [&](const char* sql) {
            const QList<QStringList> ordem = c.linhas(QString::fromLatin1(sql).replace(QStringLiteral("Select *"),
                                                                                        QStringLiteral("Select Cod_Time")));
            for (int i = 0; i < ordem.size(); ++i)
                if (ordem[i].value(0) == QLatin1String("1"))
                    return QString::number(i + 1);
            return QStringLiteral("<fora>");
        };
        QCOMPARE(l.registros[29], (QStringList{"Classificação", "Posição", "P", "J", "V", "E", "D", "GP", "GC", "SG", "AP"}));
        QCOMPARE(l.registros[30],
                 QStringList({clube, posicao(TimeRelatorio::kSqlClassificacao)})
                     + c.linhas(QStringLiteral("select Pontos, Jogos, Vitorias, Empates, Derrotas, GolsPro, GolsContra, "
                                               "SaldoGols, Aproveitamento from Times1 where Cod_Time = 1")).value(0));
        QCOMPARE(l.registros[32], (QStringList{"Projeção", "Posição", "P", "J", "V", "E", "D"}));
        QCOMPARE(l.registros[33],
                 QStringList({clube, posicao(TimeRelatorio::kSqlProjecao)})
                     + c.linhas(QStringLiteral("select Projecao, Proj_V + Proj_E + Proj_D, Proj_V, Proj_E, Proj_D "
                                               "from Times1 where Cod_Time = 1")).value(0));
        // Reading the data moved no cursor: the report left the matches on their last row.
        QCOMPARE(time.Query1.recNo(), time.Query1.recordCount());
        QCOMPARE(time.Query5.asInt(QStringLiteral("Cod_Time")), 1);
        delete preview;
    }

    void canceladoENaoGravavel()
    {
        Cena c;
        TfClassificacao* tela = abre(fClassificacao);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        TfPreview* preview = previews().first();
        preview->escolheArquivoCsv = [](const QString&) { return QString(); };
        QTest::mouseClick(preview->btSalvaCsv, Qt::LeftButton);
        QCOMPARE(c.erros.lista, QStringList());
        QVERIFY(QDir(c.pasta.path()).isEmpty());

        const QString arquivo = c.pasta.filePath(QStringLiteral("nao-existe/classificacao.csv"));
        preview->escolheArquivoCsv = [&](const QString&) { return arquivo; };
        QTest::mouseClick(preview->btSalvaCsv, Qt::LeftButton);
        QCOMPARE(c.erros.lista.size(), 1);
        QVERIFY(c.erros.lista.first().startsWith(QStringLiteral("Não foi possível gravar o arquivo CSV:\n") + arquivo));
        QVERIFY(!QFile::exists(arquivo));
    }

    // The match table's CSV ends with the odds of every first-phase match not
    // concluded, as percentages with two decimals (the model's numbers for
    // that match, summing to 100); a concluded match and a knock-out leg leave
    // them empty.
    void tabelaComChances()
    {
        Cena c;
        TfJogos* tela = abre(fJogos);
        QTest::mouseClick(tela->btRelatorio, Qt::LeftButton);
        QCOMPARE(previews().size(), 1);
        const LeituraCsv l = c.salva(previews().first(), QStringLiteral("chances.csv"));
        confere(l);
        QCOMPARE(l.registros.value(0).mid(9), kCabecalhoChances);
        const QHash<int, Chances::Probabilidades> odds = Chances::probabilidadesDosJogos(c.arvore.banco());
        const QList<QStringList> codigos = c.linhas(QStringLiteral(
            "select Cod_Jogo, Situacao, Rodada from Jogos where Apostador = 'W' order by Dia, Time1, Time2"));
        QCOMPARE(l.registros.size(), 1 + codigos.size());
        auto pct = [](double v) { return QString::number(100 * v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); };
        int comChances = 0;
        for (int i = 0; i < codigos.size(); ++i) {
            const QStringList linha = l.registros[i + 1];
            QCOMPARE(linha.size(), 12);
            const int cod = codigos[i][0].toInt();
            if (codigos[i][1] == QLatin1String("C") || codigos[i][2].toInt() > 27) {
                QCOMPARE(linha.mid(9), (QStringList{QString(), QString(), QString()}));
                continue;
            }
            ++comChances;
            QVERIFY(odds.contains(cod));
            const Chances::Probabilidades p = odds.value(cod);
            QCOMPARE(linha.mid(9), (QStringList{pct(p.casa), pct(p.empate), pct(p.fora)}));
            double soma = 0;
            for (const QString& t : linha.mid(9))
                soma += QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            QVERIFY2(std::abs(soma - 100) < 0.02, qPrintable(linha.join(QLatin1Char(';'))));
        }
        // Two matches are concluded, the projected ones keep their odds.
        QCOMPARE(comChances, 28 * 27 / 2 - 2);
        QCOMPARE(c.erros.lista, QStringList());
    }
};

QTEST_MAIN(TstCsvRelatorios)
#include "tst_csv.moc"
