// Results and picks brought in from a file: the round trip through the match
// table the preview saves (CSV and .xlsx), football-data style files, every
// kind of unusable line, and a save the disk refuses.
#include "Apelidos.h"
#include "ArvoreTeste.h"
#include "VfsFalhas.h"
#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/Importacao.h"
#include "core/data/Ordens.h"
#include "core/reports/Csv.h"
#include "core/reports/DadosRelatorios.h"
#include "core/reports/Planilha.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A result or a pick saved as the matches screen saves it.
void digita(int codJogo, const QVariant& g1, const QVariant& g2, const QString& palpite = QString())
{
    Dataset jogos;
    jogos.setTableName(QStringLiteral("Jogos.DB"));
    jogos.setIndexName(QStringLiteral("JogoIdx"));
    Estatisticas::ligaRegras(jogos);
    jogos.open();
    QVERIFY(jogos.findKey({codJogo}));
    jogos.edit();
    if (g1.isValid() || g2.isValid()) {
        jogos.setValue(QStringLiteral("Gols_Time1"), g1);
        jogos.setValue(QStringLiteral("Gols_Time2"), g2);
    } else {
        const Regras::Palpite p = Regras::palpite(palpite);
        jogos.setValue(QStringLiteral("Proj_Time1"), Regras::letra(p));
        jogos.setValue(QStringLiteral("Proj_Time2"), Regras::letra(Regras::espelho(p)));
        jogos.setValue(QStringLiteral("Situacao"), p == Regras::Palpite::Nenhum ? QStringLiteral("P") : QStringLiteral("J"));
    }
    jogos.post();
}

// The match table as the report saves it: every match of the season with its clubs' names.
DadosCsv tabelaExportada()
{
    Dataset times;
    times.setTableName(QStringLiteral("Times1"));
    times.open();
    Dataset jogos;
    jogos.setSql(QStringLiteral("Select * from Jogos where Apostador = 'W' order by Dia, Cod_Jogo"));
    jogos.addLookupField(QStringLiteral("NomeTime1"), QStringLiteral("Time1"), &times, QStringLiteral("Cod_Time"), QStringLiteral("Time"));
    jogos.addLookupField(QStringLiteral("NomeTime2"), QStringLiteral("Time2"), &times, QStringLiteral("Cod_Time"), QStringLiteral("Time"));
    jogos.open();
    return DadosRelatorios::tabela(jogos);
}

// Everything an import may change, as stored: every match, every club's
// figures, and the standings order.
QString estado(ArvoreTeste& arvore)
{
    QString r;
    QSqlQuery q(arvore.banco());
    for (const char* sql : {"select * from Jogos order by Cod_Jogo", "select * from Times1 order by Cod_Time"}) {
        if (!q.exec(QLatin1String(sql)))
            return QStringLiteral("<erro>");
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                r += q.value(i).toString() + QLatin1Char('|');
            r += QLatin1Char('\n');
        }
    }
    if (!q.exec(QString::fromLatin1(Ordens::kClassificacao)))
        return QStringLiteral("<erro>");
    r += QStringLiteral("classificação:");
    while (q.next())
        r += QLatin1Char(' ') + q.value(QStringLiteral("Cod_Time")).toString();
    return r;
}

Importacao::Plano planeja(const QString& arquivo)
{
    return Importacao::planeja(Importacao::le(arquivo), Banco::principal(), Apelidos::tabela());
}

void escreve(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Columns of the exported table.
enum { cData, cRodada, cTime1, cGols1, cGols2, cTime2, cSituacao, cPalpite1, cPalpite2 };

// The same first results and picks in every tree: five results and two picks.
void estadoInicial()
{
    for (int i = 1; i <= 5; ++i)
        digita(i, i % 3, 1);
    digita(6, {}, {}, QStringLiteral("V"));
    digita(7, {}, {}, QStringLiteral("E"));
}

} // namespace

class TstImportacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { VfsFalhas::instala(); }
    void cleanup()
    {
        VfsFalhas::desarma();
        Banco::fechaPrincipal();
    }

    // The match table saved as CSV or as a spreadsheet, twenty scores and five
    // picks changed in it, brought back: the database is the one typing the
    // same changes gives, matches, figures and standings.
    void idaEVolta_data()
    {
        QTest::addColumn<bool>("planilha");
        QTest::newRow("csv") << false;
        QTest::newRow("xlsx") << true;
    }
    void idaEVolta()
    {
        QFETCH(bool, planilha);
        struct Troca {
            int codJogo;
            QVariant g1, g2;
            QString palpite;
        };
        QVector<Troca> trocas;
        QString importado;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(planilha ? QStringLiteral("tabela.xlsx") : QStringLiteral("tabela.csv"));
        {
            ArvoreTeste arvore;
            estadoInicial();
            DadosCsv dados = tabelaExportada();
            QVERIFY(dados.size() == 1 && dados[0].linhas.size() > 40);
            QVector<QVariantList>& linhas = dados[0].linhas;
            QSqlQuery q(arvore.banco());
            auto codigo = [&](const QVariantList& l) {
                q.prepare(QStringLiteral("select Cod_Jogo from Jogos j join Times1 a on a.Cod_Time = j.Time1 "
                                         "join Times1 b on b.Cod_Time = j.Time2 where a.Time = ? and b.Time = ? and j.Rodada = ?"));
                q.addBindValue(l[cTime1]);
                q.addBindValue(l[cTime2]);
                q.addBindValue(l[cRodada]);
                const int cod = q.exec() && q.next() ? q.value(0).toInt() : -1;
                q.finish(); // a statement left open would keep this connection on the file as it was
                return cod;
            };
            // Twenty scores: the five stored results changed, fifteen new ones.
            int n = 0;
            for (int volta = 0; volta < 2; ++volta)
                for (int i = 0; i < linhas.size() && n < (volta == 0 ? 5 : 20); ++i) {
                    QVariantList& l = linhas[i];
                    const bool concluido = !l[cGols1].isNull();
                    if (concluido != (volta == 0) || !l[cPalpite1].toString().isEmpty() || l[cSituacao] == QVariant(QStringLiteral("mudado")))
                        continue;
                    l[cGols1] = 5 + (i * 7) % 5; // never a score the first results have
                    l[cGols2] = (i * 3) % 4;
                    l[cSituacao] = QStringLiteral("mudado");
                    trocas << Troca{codigo(l), l[cGols1], l[cGols2], {}};
                    ++n;
                }
            QCOMPARE(n, 20);
            // Five picks: the projected win made a draw, four new ones from the
            // end of the season (the last given only from the second club).
            int p = 0;
            for (int i = 0; i < linhas.size() && p < 1; ++i)
                if (linhas[i][cPalpite1] == QVariant(QStringLiteral("V"))) {
                    linhas[i][cPalpite1] = QStringLiteral("E");
                    linhas[i][cPalpite2] = QStringLiteral("E");
                    trocas << Troca{codigo(linhas[i]), {}, {}, QStringLiteral("E")};
                    ++p;
                }
            const QStringList novos = {QStringLiteral("V"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("V")};
            for (int i = int(linhas.size()) - 1; i >= 0 && p < 5; --i) {
                QVariantList& l = linhas[i];
                if (!l[cGols1].isNull() || !l[cPalpite1].toString().isEmpty())
                    continue;
                const QString novo = novos[p - 1];
                l[cPalpite1] = p == 4 ? QString() : novo;
                l[cPalpite2] = Regras::letra(Regras::espelho(Regras::palpite(novo)));
                trocas << Troca{codigo(l), {}, {}, novo};
                ++p;
            }
            QCOMPARE(p, 5);
            for (const Troca& t : trocas)
                QVERIFY(t.codJogo > 0);

            QString erro;
            QVERIFY2(planilha ? Planilha::salva(dados, QStringLiteral("Tabela de Jogos"), arquivo, &erro)
                              : Csv::salva(dados, arquivo, &erro), qPrintable(erro));
            const Importacao::Plano plano = planeja(arquivo);
            QVERIFY2(plano.ruins.isEmpty(), qPrintable(Importacao::resumo(plano)));
            QCOMPARE(plano.resultados[int(Importacao::Tipo::Novo)], 15);
            QCOMPARE(plano.resultados[int(Importacao::Tipo::Alterado)], 5);
            QCOMPARE(plano.palpites[int(Importacao::Tipo::Novo)], 4);
            QCOMPARE(plano.palpites[int(Importacao::Tipo::Alterado)], 1);
            QCOMPARE(plano.palpites[int(Importacao::Tipo::Igual)], 1);
            QCOMPARE(Importacao::aplica(plano), 25);
            importado = estado(arvore);

            // Brought in again, the same file changes nothing.
            const Importacao::Plano deNovo = planeja(arquivo);
            QCOMPARE(deNovo.aGravar(), 0);
            QCOMPARE(deNovo.resultados[int(Importacao::Tipo::Igual)], 20);
            Banco::fechaPrincipal();
        }
        ArvoreTeste digitada;
        estadoInicial();
        for (const Troca& t : trocas)
            digita(t.codJogo, t.g1, t.g2, t.palpite);
        QCOMPARE(importado, estado(digitada));
    }

    // Each kind of unusable line is named with its number and reason; the
    // file is then not imported at all, its good lines included.
    void linhaRuim_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("motivo");
        // Line 2 of every file is good: América-MG 2 x 1 Vitória, round 1.
        QTest::newRow("time desconhecido") << "01/08/2001;1;Flamingo;1;0;Vitória;;;" << "time desconhecido: \"Flamingo\"";
        QTest::newRow("dois desconhecidos") << "01/08/2001;1;Flamingo;1;0;Vasko;;;" << "times desconhecidos: \"Flamingo\" e \"Vasko\"";
        QTest::newRow("jogo em outra rodada") << "01/08/2001;5;Atlético-MG;1;0;Vasco;;;" << "não há jogo entre Atlético-MG e Vasco na rodada 5";
        QTest::newRow("sem jogo") << "01/08/2001;;1º Colocado;1;0;Vasco;;;" << "não há jogo entre 1º Colocado e Vasco";
        QTest::newRow("placar em palavras") << "01/08/2001;1;Atlético-MG;dois;0;Vasco;;;" << "placar que não é um número: \"dois\"";
        QTest::newRow("placar negativo") << "01/08/2001;1;Atlético-MG;1;-1;Vasco;;;" << "placar que não é um número: \"-1\"";
        QTest::newRow("placar com decimal") << "01/08/2001;1;Atlético-MG;1,5;0;Vasco;;;" << "placar que não é um número: \"1,5\"";
        QTest::newRow("placar incompleto") << "01/08/2001;1;Atlético-MG;1;;Vasco;;;" << "placar incompleto";
        QTest::newRow("data antes da temporada") << "01/08/2000;1;Atlético-MG;1;0;Vasco;;;" << "data fora da temporada: 01/08/2000";
        QTest::newRow("data depois da temporada") << "02/01/2002;1;Atlético-MG;1;0;Vasco;;;" << "data fora da temporada: 02/01/2002";
        QTest::newRow("data inválida") << "31/02/2001;1;Atlético-MG;1;0;Vasco;;;" << "data inválida: \"31/02/2001\"";
        QTest::newRow("rodada inválida") << "01/08/2001;40;Atlético-MG;1;0;Vasco;;;" << "rodada inválida: \"40\"";
        QTest::newRow("palpite inválido") << "01/08/2001;1;Atlético-MG;;;Vasco;;X;" << "palpite inválido: \"X\"";
        QTest::newRow("palpites que não combinam") << "01/08/2001;1;Atlético-MG;;;Vasco;;V;V" << "os palpites dos dois times não combinam";
        QTest::newRow("jogo repetido") << "01/08/2001;1;America MG;3;0;Vitoria;;;" << "o jogo entre América-MG e Vitória já está na linha 2";
    }
    void linhaRuim()
    {
        QFETCH(QString, linha);
        QFETCH(QString, motivo);
        ArvoreTeste arvore;
        const QString antes = estado(arvore);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("r.csv"));
        escreve(arquivo, (QStringLiteral("Data;Rodada;Time 1;Gols Time 1;Gols Time 2;Time 2;Situação;Palpite Time 1;Palpite Time 2\r\n"
                                         "01/08/2001;1;América-MG;2;1;Vitória;;;\r\n")
                          + linha + QStringLiteral("\r\n")).toUtf8());
        const Importacao::Plano plano = planeja(arquivo);
        QCOMPARE(plano.ruins.size(), 1);
        QCOMPARE(plano.ruins[0].linha, 3);
        QVERIFY2(plano.ruins[0].motivo.startsWith(motivo), qPrintable(plano.ruins[0].motivo));
        QVERIFY(Importacao::resumo(plano).contains(QStringLiteral("linha 3: ") + motivo));
        QVERIFY(!plano.podeGravar());
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, Importacao::aplica(plano));
        QCOMPARE(estado(arvore), antes);
    }

    // A pick for a match that has a result is refused; a line without one
    // leaves the result as it is (an import never removes a result).
    void palpiteEmJogoConcluido()
    {
        ArvoreTeste arvore;
        digita(1, 2, 1);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("p.csv"));
        const QString cabecalho = QStringLiteral("Data;Rodada;Time 1;Gols Time 1;Gols Time 2;Time 2;Situação;Palpite Time 1;Palpite Time 2\r\n");
        escreve(arquivo, (cabecalho + QStringLiteral("01/08/2001;1;América-MG;;;Vitória;;E;E\r\n")).toUtf8());
        Importacao::Plano plano = planeja(arquivo);
        QCOMPARE(plano.ruins.size(), 1);
        QVERIFY(plano.ruins[0].motivo.contains(QStringLiteral("já tem resultado")));
        escreve(arquivo, (cabecalho + QStringLiteral("01/08/2001;1;América-MG;;;Vitória;;;\r\n")).toUtf8());
        plano = planeja(arquivo);
        QVERIFY(plano.ruins.isEmpty());
        QCOMPARE(plano.aGravar(), 0);
    }

    // An empty pick in the program's table annuls the stored one, as "Anula Projeção" does.
    void palpiteAnulado()
    {
        QString importado;
        const QString linha = QStringLiteral("Data;Rodada;Time 1;Gols Time 1;Gols Time 2;Time 2;Situação;Palpite Time 1;Palpite Time 2\r\n"
                                             "01/08/2001;1;América-MG;;;Vitória;Projetado;;\r\n");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("a.csv"));
        escreve(arquivo, linha.toUtf8());
        {
            ArvoreTeste arvore;
            digita(1, {}, {}, QStringLiteral("V"));
            const Importacao::Plano plano = planeja(arquivo);
            QVERIFY(plano.ruins.isEmpty());
            QCOMPARE(plano.palpites[int(Importacao::Tipo::Alterado)], 1);
            QCOMPARE(Importacao::aplica(plano), 1);
            QCOMPARE(arvore.valor(QStringLiteral("select Situacao || ifnull(Proj_Time1, '-') from Jogos where Cod_Jogo = 1")).toString(),
                     QStringLiteral("P-"));
            importado = estado(arvore);
            Banco::fechaPrincipal();
        }
        ArvoreTeste digitada;
        digita(1, {}, {}, QStringLiteral("V"));
        digita(1, {}, {}, QString());
        QCOMPARE(importado, estado(digitada));
    }

    // A football-data style file: "," or ";", with or without a byte-order
    // mark, names with and without accents and other names of the clubs;
    // the results are stored and the clubs' figures rebuilt as typing does.
    void footballData_data()
    {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("sep");
        QTest::newRow("vírgula com BOM") << QByteArray("\xEF\xBB\xBF") << ",";
        QTest::newRow("vírgula sem BOM") << QByteArray() << ",";
        QTest::newRow("ponto e vírgula com BOM") << QByteArray("\xEF\xBB\xBF") << ";";
        QTest::newRow("ponto e vírgula sem BOM") << QByteArray() << ";";
    }
    void footballData()
    {
        QFETCH(QByteArray, bom);
        QFETCH(QString, sep);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("E0.csv"));
        // Round 1: América-MG x Vitória, Atlético-MG x Vasco, Atlético-PR x Santos; Botafogo x Portuguesa.
        QStringList linhas = {QStringLiteral("Div,Date,HomeTeam,AwayTeam,FTHG,FTAG,FTR"),
                              QStringLiteral("B1,01/08/01,America Mineiro,VITORIA,2,1,H"),
                              QStringLiteral("B1,01/08/2001,Atletico Mineiro,Vasco da Gama,0,0,D"),
                              QStringLiteral("B1,01/08/2001,Atlético-PR,santos,1,3,A"),
                              QStringLiteral("B1,01/08/2001,Botafogo RJ,Portuguesa,,,")};
        for (QString& l : linhas)
            l.replace(QLatin1Char(','), sep);
        QString estadoImportado;
        {
            ArvoreTeste arvore;
            escreve(arquivo, bom + linhas.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
            const Importacao::Plano plano = planeja(arquivo);
            QVERIFY2(plano.ruins.isEmpty(), qPrintable(Importacao::resumo(plano)));
            QCOMPARE(plano.resultados[int(Importacao::Tipo::Novo)], 3);
            QCOMPARE(Importacao::aplica(plano), 3);
            QCOMPARE(arvore.valor(QStringLiteral("select Gols_Time1 || 'x' || Gols_Time2 || Situacao from Jogos j join Times1 t "
                                                 "on t.Cod_Time = j.Time2 where t.Time = 'Santos' and j.Rodada = 1")).toString(),
                     QStringLiteral("1x3C"));
            estadoImportado = estado(arvore);
            Banco::fechaPrincipal();
        }
        ArvoreTeste digitada;
        QSqlQuery q(digitada.banco());
        QVERIFY(q.exec(QStringLiteral("select Cod_Jogo, Time1 from Jogos where Rodada = 1 and Time1 in (1, 2, 3)")));
        while (q.next()) {
            const int t1 = q.value(1).toInt();
            digita(q.value(0).toInt(), t1 == 1 ? 2 : t1 == 2 ? 0 : 1, t1 == 1 ? 1 : t1 == 2 ? 0 : 3);
        }
        QCOMPARE(estadoImportado, estado(digitada));
    }

    // A file that names the clubs the other way round is the same match with the scores turned.
    void timesInvertidos()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("i.csv"));
        escreve(arquivo, "Date;HomeTeam;AwayTeam;FTHG;FTAG\nx01/08/2001;Vitoria;America-MG;0;4\n");
        QCOMPARE(planeja(arquivo).ruins.size(), 1); // the date
        escreve(arquivo, "Date;HomeTeam;AwayTeam;FTHG;FTAG\n01/08/2001;Vitoria;America-MG;0;4\n");
        const Importacao::Plano plano = planeja(arquivo);
        QCOMPARE(Importacao::aplica(plano), 1);
        QCOMPARE(arvore.valor(QStringLiteral("select Gols_Time1 || 'x' || Gols_Time2 from Jogos where Time1 = 1 and Rodada = 1")).toString(),
                 QStringLiteral("4x0"));
    }

    // A file of neither form, and one that is not a table at all.
    void arquivoQueNaoServe()
    {
        ArvoreTeste arvore;
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("x.csv"));
        escreve(arquivo, "Nome;Idade\nAna;30\n");
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, planeja(arquivo));
        escreve(arquivo, QByteArray("PK\x03\x04 não é zip", 16));
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, planeja(arquivo));
        QVERIFY_THROWS_EXCEPTION(ErroPrograma, planeja(pasta.filePath(QStringLiteral("nao-existe.csv"))));
    }

    // The disk refuses a write at any point of the import (an I/O error, a
    // full disk): the message says nothing was written, and nothing was.
    void gravacaoRecusada_data()
    {
        QTest::addColumn<int>("erro");
        QTest::newRow("erro de E/S") << int(VfsFalhas::Erro::ES);
        QTest::newRow("disco cheio") << int(VfsFalhas::Erro::DiscoCheio);
    }
    void gravacaoRecusada()
    {
        QFETCH(int, erro);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("f.csv"));
        escreve(arquivo, "Date,HomeTeam,AwayTeam,FTHG,FTAG\n01/08/2001,America MG,Vitoria,2,1\n"
                         "01/08/2001,Atletico Mineiro,Vasco,0,0\n01/08/2001,Atletico-PR,Santos,1,3\n");
        ArvoreTeste arvore;
        QVERIFY(VfsFalhas::emUso(Banco::principal()));
        const QString antes = estado(arvore);
        int recusadas = 0;
        for (int n = 1;; ++n) {
            const Importacao::Plano plano = planeja(arquivo);
            QCOMPARE(plano.aGravar(), 3);
            VfsFalhas::Plano falha;
            falha.tipos = VfsFalhas::Escrita | VfsFalhas::Sincronia;
            falha.n = n;
            falha.erro = VfsFalhas::Erro(erro);
            VfsFalhas::arma(falha);
            QString mensagem;
            try {
                Importacao::aplica(plano);
            } catch (const ErroPrograma& e) {
                mensagem = e.mensagem();
            }
            if (!VfsFalhas::desarma()) {
                // Past the last write: the import went through.
                QVERIFY2(mensagem.isEmpty(), qPrintable(mensagem));
                break;
            }
            QVERIFY2(!mensagem.isEmpty(), qPrintable(QStringLiteral("chamada %1: a falha passou sem aviso").arg(n)));
            QVERIFY2(mensagem.contains(QStringLiteral("Nada foi gravado")), qPrintable(mensagem));
            QCOMPARE(estado(arvore), antes);
            ++recusadas;
        }
        qInfo("gravações recusadas: %d", recusadas);
        QVERIFY(recusadas > 0);
        QCOMPARE(arvore.valor(QStringLiteral("select count(*) from Jogos where Situacao = 'C'")).toInt(), 3);
    }
};

QTEST_MAIN(TstImportacao)
#include "tst_importacao.moc"
