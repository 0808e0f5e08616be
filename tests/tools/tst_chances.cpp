// golazzo-chances on a fresh install tree: the CSV it prints, its help and
// its answers to bad input.
#include "ArvoreTeste.h"
#include "core/chances/Evolucao.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/Ordens.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

struct Saida {
    int codigo = -1;
    QByteArray out, err;
};

Saida roda(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(GOLAZZO_CHANCES), args);
    Saida s;
    if (!p.waitForFinished(120000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = p.readAllStandardOutput();
    s.err = p.readAllStandardError();
    return s;
}

QList<QByteArray> colunas(const QByteArray& linha) { return linha.split(','); }

// The rows of the CSV without the header.
QList<QByteArray> linhas(const Saida& s)
{
    QList<QByteArray> l = s.out.trimmed().split('\n');
    if (!l.isEmpty())
        l.removeFirst();
    return l;
}

// Changes the tree's matches as another program would: the statement alone,
// without the rebuild of the clubs' figures.
void escreveDeFora(ArvoreTeste& arvore, const QString& sql)
{
    QSqlQuery q(arvore.banco());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

// Every first-phase match of rounds 1 to `ate` concluded with a score that depends on the match alone.
void conclui(ArvoreTeste& arvore, int ate)
{
    escreveDeFora(arvore, QStringLiteral("UPDATE Jogos SET Situacao = 'C', Proj_Time1 = NULL, Proj_Time2 = NULL, "
                                         "Gols_Time1 = (Cod_Jogo * 7 + Time1) % 4, Gols_Time2 = (Cod_Jogo * 3 + Time2 * 5) % 3 "
                                         "WHERE Apostador = 'W' AND Rodada BETWEEN 1 AND %1").arg(ate));
}

// The clubs' codes in the standings order of the stored figures.
QList<QByteArray> ordemGuardada(ArvoreTeste& arvore)
{
    Dataset d;
    d.setConexao(arvore.banco().connectionName());
    d.setSql(QString::fromUtf8(Ordens::kClassificacao));
    d.open();
    QList<QByteArray> r;
    for (d.first(); !d.eof(); d.next())
        r << QByteArray::number(d.asInt(QStringLiteral("Cod_Time")));
    return r;
}

// The entries of a folder with a digest of each file's content.
QMap<QString, QByteArray> conteudo(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile a(f.filePath());
        r.insert(f.fileName(), f.isFile() && a.open(QIODevice::ReadOnly)
                                   ? QCryptographicHash::hash(a.readAll(), QCryptographicHash::Sha256).toHex()
                                   : QByteArray("<pasta>"));
    }
    return r;
}

} // namespace

class TstChancesCli : public QObject {
    Q_OBJECT

private slots:
    void imprimeATabela_data()
    {
        QTest::addColumn<QStringList>("opcoes");
        QTest::newRow("padrão") << QStringList{};
        QTest::newRow("semente e sem projeções") << QStringList{"--simulacoes", "3000", "--semente", "9", "--sem-projecoes"};
    }
    void imprimeATabela()
    {
        QFETCH(QStringList, opcoes);
        ArvoreTeste arvore;
        const Saida s = roda(opcoes << arvore.caminhos().banco());
        QVERIFY2(s.codigo == 0, s.err.constData());
        const QList<QByteArray> linhas = s.out.trimmed().split('\n');
        QCOMPARE(linhas.value(0), QByteArray("Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,Pontos_semifinal_50,Pontos_semifinal_90,"
                                             "Pontos_semifinal_99,Pontos_permanencia_50,Pontos_permanencia_90,"
                                             "Pontos_permanencia_99"));
        QCOMPARE(linhas.size(), 29);
        double soma[4] = {0, 0, 0, 0};
        for (int i = 1; i < linhas.size(); ++i) {
            const QList<QByteArray> c = linhas[i].split(',');
            QCOMPARE(c.size(), 13);
            for (int k = 0; k < 4; ++k) {
                QVERIFY2(c[3 + k].size() == 6 && c[3 + k][1] == '.', c[3 + k].constData()); // four decimals
                soma[k] += c[3 + k].toDouble();
            }
            QVERIFY(!QString::fromUtf8(c[1]).isEmpty());
            // The points needed: whole numbers or empty, more points for a surer place.
            for (int inicio : {7, 10}) {
                int antes = -1;
                for (int k = inicio; k < inicio + 3; ++k) {
                    if (c[k].isEmpty()) {
                        antes = 1000;
                        continue;
                    }
                    bool ok = false;
                    const int p = c[k].toInt(&ok);
                    QVERIFY2(ok && p >= 0 && p <= 81 && antes <= p, linhas[i].constData());
                    antes = p;
                }
            }
        }
        // Four decimals each: the sums hold within the rounding of 28 values.
        QVERIFY(std::abs(soma[0] - 1) < 0.0015);
        QVERIFY(std::abs(soma[1] - 4) < 0.0015);
        QVERIFY(std::abs(soma[2] - 1) < 0.0015);
        QVERIFY(std::abs(soma[3] - 4) < 0.0015);
    }

    void jogos_data()
    {
        QTest::addColumn<int>("rodadas"); // rounds concluded before the tool runs
        QTest::newRow("temporada por jogar") << 0;
        QTest::newRow("dez rodadas jogadas") << 10;
    }
    void jogos()
    {
        // --jogos: one row per first-phase match not concluded, in date
        // order, with its code, round, date, clubs and three chances.
        QFETCH(int, rodadas);
        ArvoreTeste arvore;
        conclui(arvore, rodadas);
        QHash<QByteArray, QByteArray> esperados; // Cod_Jogo -> "round,date"
        {
            QSqlQuery q(arvore.banco());
            QVERIFY(q.exec(QStringLiteral("SELECT Cod_Jogo, Rodada, substr(Dia, 1, 10) FROM Jogos WHERE Apostador = 'W' "
                                          "AND Rodada BETWEEN 1 AND 27 AND Situacao <> 'C'")));
            while (q.next())
                esperados.insert(q.value(0).toByteArray(), q.value(1).toByteArray() + ',' + q.value(2).toByteArray());
        }
        QCOMPARE(esperados.size(), 14 * (27 - rodadas));
        const Saida s = roda({QStringLiteral("--jogos"), arvore.caminhos().banco()});
        QVERIFY2(s.codigo == 0, s.err.constData());
        QCOMPARE(s.out.left(s.out.indexOf('\n')), QByteArray("Cod_Jogo,Rodada,Data,Time1,Time2,Casa,Empate,Fora"));
        const QList<QByteArray> l = linhas(s);
        QCOMPARE(l.size(), esperados.size());
        QByteArray dataAntes;
        double casa = 0, fora = 0;
        for (const QByteArray& linha : l) {
            const QList<QByteArray> c = colunas(linha);
            QCOMPARE(c.size(), 8);
            QVERIFY2(esperados.value(c[0]) == c[1] + ',' + c[2], linha.constData());
            QVERIFY2(c[2] >= dataAntes, linha.constData());
            dataAntes = c[2];
            QVERIFY(!c[3].isEmpty() && !c[4].isEmpty() && c[3] != c[4]);
            double soma = 0;
            for (int k = 5; k < 8; ++k) {
                QVERIFY2(c[k].size() == 6 && c[k][1] == '.' && c[k] != "0.0000" && c[k] != "1.0000", linha.constData());
                soma += c[k].toDouble();
            }
            QVERIFY2(std::abs(soma - 1) <= 0.00015 + 1e-9, linha.constData());
            casa += c[5].toDouble();
            fora += c[7].toDouble();
        }
        // The home side's advantage shows over the season.
        QVERIFY(casa > fora);
    }

    void ajuda_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("depois de outras opções") << QStringList{"--simulacoes", "10", "--help", "x.db"};
    }
    void ajuda()
    {
        QFETCH(QStringList, args);
        const Saida s = roda(args);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.err, QByteArray());
        const QString texto = QString::fromUtf8(s.out);
        QVERIFY2(texto.startsWith(QStringLiteral("uso: golazzo-chances [--simulacoes N] [--semente S] [--sem-projecoes] [--xlsx ARQUIVO] "
                                                 "[--jogos | --por-rodada] BANCO\n")),
                 qPrintable(texto));
        // Every option with what it does.
        for (const char* opcao : {"--simulacoes N ", "--semente S ", "--sem-projecoes ", "--jogos ", "--por-rodada ", "-h, --help "}) {
            const int i = static_cast<int>(texto.indexOf(QLatin1String(opcao)));
            QVERIFY2(i >= 0, opcao);
            const QString resto = texto.mid(i + static_cast<int>(qstrlen(opcao))).section(QLatin1Char('\n'), 0, 0).trimmed();
            QVERIFY2(resto.size() > 10, opcao);
        }
        QVERIFY(texto.contains(QStringLiteral("Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,")));
        QVERIFY(texto.contains(QStringLiteral("Pontos_permanencia_50,Pontos_permanencia_90,Pontos_permanencia_99.")));
        QVERIFY(texto.contains(QStringLiteral("Cod_Jogo,Rodada,Data,Time1,Time2,Casa,Empate,Fora")));
        QVERIFY(texto.contains(QStringLiteral("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento")));
    }

    void porRodada_data()
    {
        QTest::addColumn<int>("rodadas"); // rounds concluded before the tool runs
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<int>("simulacoes"); // per round, as the tool should run them
        QTest::addColumn<quint64>("semente");
        QTest::newRow("nenhuma rodada") << 0 << QStringList{} << Evolucao::kSimulacoesPorRodada << quint64(2001);
        QTest::newRow("padrão") << 2 << QStringList{} << Evolucao::kSimulacoesPorRodada << quint64(2001);
        QTest::newRow("simulações e semente") << 5 << QStringList{"--simulacoes", "300", "--semente", "4"} << 300 << quint64(4);
        QTest::newRow("projeções não contam") << 3 << QStringList{"--simulacoes", "300", "--sem-projecoes"} << 300 << quint64(2001);
    }
    void porRodada()
    {
        // --por-rodada: a line per concluded round and club, the same series
        // the program computes with the same seed, positions a ranking of
        // the 28 clubs in every round.
        QFETCH(int, rodadas);
        QFETCH(QStringList, opcoes);
        QFETCH(int, simulacoes);
        QFETCH(quint64, semente);
        ArvoreTeste arvore;
        conclui(arvore, rodadas);
        // A pick in the next round: the series holds no pick.
        escreveDeFora(arvore, QStringLiteral("UPDATE Jogos SET Situacao = 'J', Proj_Time1 = 'V', Proj_Time2 = 'D' "
                                             "WHERE Apostador = 'W' AND Rodada = %1").arg(rodadas + 1));
        const Saida s = roda(opcoes << QStringLiteral("--por-rodada") << arvore.caminhos().banco());
        QVERIFY2(s.codigo == 0, s.err.constData());
        QCOMPARE(s.err, QByteArray());
        QCOMPARE(s.out.left(s.out.indexOf('\n')), QByteArray("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento"));
        const QList<QByteArray> l = s.out.count('\n') > 1 ? linhas(s) : QList<QByteArray>{};
        QCOMPARE(l.size(), 28 * rodadas);
        for (int k = 0; k < rodadas; ++k) {
            QSet<int> posicoes;
            for (int c = 0; c < 28; ++c) {
                const QList<QByteArray> campos = colunas(l[k * 28 + c]);
                QCOMPARE(campos.size(), 8);
                QCOMPARE(campos[0].toInt(), k + 1);
                posicoes.insert(campos[3].toInt());
                for (int x = 5; x < 8; ++x)
                    QVERIFY2(campos[x].size() == 6 && campos[x][1] == '.', l[k * 28 + c].constData());
            }
            QCOMPARE(posicoes.size(), 28);
            QVERIFY(posicoes.contains(1) && posicoes.contains(28));
        }
        Chances::Opcoes o;
        o.simulacoes = simulacoes;
        o.semente = semente;
        QCOMPARE(s.out, Evolucao::csv(Evolucao::calcula(Chances::le(arvore.banco()), o)));
    }

    void porRodadaEmPlanilha()
    {
        // --xlsx with --por-rodada writes the series as a spreadsheet file
        // and still prints the CSV.
        ArvoreTeste arvore;
        conclui(arvore, 2);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("evolução.xlsx"));
        const Saida s = roda({"--simulacoes", "200", "--por-rodada", "--xlsx", arquivo, arvore.caminhos().banco()});
        QVERIFY2(s.codigo == 0, s.err.constData());
        QCOMPARE(s.out.count('\n'), 1 + 2 * 28);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("PK"));
    }

    void ordemDaClassificacaoPelosJogos()
    {
        // Rounds 1 to 26 concluded by another program: the stored figures
        // still say 0 points for everyone, the matches say otherwise.
        ArvoreTeste arvore;
        const QList<QByteArray> antes = ordemGuardada(arvore);
        conclui(arvore, 26);
        QCOMPARE(ordemGuardada(arvore), antes);
        const Saida s = roda({"--simulacoes", "200", arvore.caminhos().banco()});
        QVERIFY2(s.codigo == 0, s.err.constData());
        QList<QByteArray> impressa;
        for (const QByteArray& l : linhas(s))
            impressa << colunas(l).value(0);

        // The standings the program shows once it has rebuilt the figures.
        Estatisticas::reparaTodos(arvore.banco());
        const QList<QByteArray> certa = ordemGuardada(arvore);
        QVERIFY(certa != antes);
        QCOMPARE(impressa, certa);
    }

    void chancesPossiveisFicamDentro()
    {
        // Nothing typed: every outcome is still possible, and 30 seasons
        // leave many of them never drawn or always drawn.
        ArvoreTeste arvore;
        const Saida s = roda({"--simulacoes", "30", arvore.caminhos().banco()});
        QVERIFY2(s.codigo == 0, s.err.constData());
        int noLimite = 0;
        for (const QByteArray& l : linhas(s))
            for (int k = 3; k < 7; ++k) {
                const QByteArray v = colunas(l).value(k);
                QVERIFY2(v.size() == 6 && v >= "0.0001" && v <= "0.9999", l.constData());
                noLimite += v == "0.0001" || v == "0.9999";
            }
        QVERIFY(noLimite > 0);
    }

    void temporadaConcluidaDaValoresExatos()
    {
        // The whole first phase concluded: places are settled (exactly 0 or 1),
        // the title still open for the four semi-finalists and settled for the rest.
        ArvoreTeste arvore;
        conclui(arvore, 27);
        const Saida s = roda({"--simulacoes", "30", arvore.caminhos().banco()});
        QVERIFY2(s.codigo == 0, s.err.constData());
        const QList<QByteArray> l = linhas(s);
        QCOMPARE(l.size(), 28);
        for (int i = 0; i < l.size(); ++i) {
            const QList<QByteArray> c = colunas(l[i]);
            QCOMPARE(c.value(3), QByteArray(i == 0 ? "1.0000" : "0.0000"));
            QCOMPARE(c.value(4), QByteArray(i < 4 ? "1.0000" : "0.0000"));
            QCOMPARE(c.value(6), QByteArray(i >= 24 ? "1.0000" : "0.0000"));
            if (i < 4)
                QVERIFY2(c.value(5) >= "0.0001" && c.value(5) <= "0.9999", l[i].constData());
            else
                QCOMPARE(c.value(5), QByteArray("0.0000"));
        }
    }

    void arquivoQueNaoServe_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("texto") << "texto" << "o arquivo não é um banco de dados SQLite.";
        QTest::newRow("vazio") << "vazio" << "o arquivo está vazio.";
        QTest::newRow("cortado") << "cortado" << "o arquivo está danificado";
        QTest::newRow("histórico danificado") << "historico" << "o arquivo está danificado";
        QTest::newRow("pasta") << "pasta" << "é uma pasta, não um arquivo.";
        QTest::newRow("inexistente") << "inexistente" << "o arquivo não existe.";
    }
    void arquivoQueNaoServe()
    {
        // A file named on the command line is the user's: the one message names
        // it and says what is wrong, without the advice about the program's
        // install folder, and nothing in its folder changes.
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        ArvoreTeste arvore;
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("Meu banco.db"));
        QByteArray bytes;
        if (caso == QLatin1String("texto")) {
            bytes = "Cod_Time,Time\n1,América-MG\n";
        } else if (caso == QLatin1String("cortado") || caso == QLatin1String("historico")) {
            // The file as built, read before any connection opens it.
            QFile f(arvore.caminhos().banco());
            QVERIFY(f.open(QIODevice::ReadOnly));
            bytes = f.readAll();
            if (caso == QLatin1String("cortado")) {
                bytes.truncate(bytes.size() / 3);
            } else {
                // The first page of the history table, which the program's own
                // opening leaves out of its quick check, made unreadable.
                const int pagina = arvore.valor(QStringLiteral("PRAGMA page_size")).toInt();
                const int raiz = arvore.valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Confrontos'")).toInt();
                QVERIFY(pagina > 0 && raiz > 1);
                bytes.replace((raiz - 1) * pagina, 12, QByteArray("\x0d\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 12));
            }
        }
        if (caso == QLatin1String("pasta")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Meu banco.db")));
        } else if (caso != QLatin1String("inexistente")) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QMap<QString, QByteArray> antes = conteudo(dir.path());

        const Saida s = roda({"--simulacoes", "50", arquivo});
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.out, QByteArray());
        const QString erro = QString::fromUtf8(s.err);
        QCOMPARE(erro.count(QLatin1Char('\n')), 1);
        QVERIFY2(erro.startsWith(QStringLiteral("golazzo-chances: não foi possível ler o banco de dados \"%1\": %2").arg(arquivo, motivo)),
                 qPrintable(erro));
        for (const char* conselho : {"apague", "renomeie", "árvore padrão", "pasta\n"})
            QVERIFY2(!erro.contains(QString::fromUtf8(conselho)), qPrintable(erro));
        QCOMPARE(conteudo(dir.path()), antes);
    }

    void entradaRuim_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem banco") << QStringList{} << 2 << "uso:";
        QTest::newRow("arquivo inexistente") << QStringList{"/nao/existe/Golazzo.db"} << 1 << "não existe";
        QTest::newRow("simulações inválidas") << QStringList{"--simulacoes", "muitas", "x.db"} << 2 << "inválido";
        QTest::newRow("opção desconhecida") << QStringList{"--rapido", "x.db"} << 2 << "opção desconhecida";
        QTest::newRow("jogos e por rodada") << QStringList{"--jogos", "--por-rodada", "x.db"} << 2 << "não os dois";
        QTest::newRow("não é um banco") << QStringList{"LIXO"} << 1 << "golazzo-chances:";
    }
    void entradaRuim()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        QTemporaryDir dir;
        QFile lixo(dir.filePath(QStringLiteral("lixo.db")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
        lixo.close();
        args.replaceInStrings(QStringLiteral("LIXO"), lixo.fileName());
        const Saida s = roda(args);
        QCOMPARE(s.codigo, codigo);
        QVERIFY(s.out.isEmpty());
        QVERIFY2(QString::fromUtf8(s.err).contains(mensagem), s.err.constData());
        // Nothing is written into a file that is not a database.
        QVERIFY(lixo.open(QIODevice::ReadOnly));
        QCOMPARE(lixo.readAll(), QByteArray(4096, 'x'));
    }
};

QTEST_MAIN(TstChancesCli)
#include "tst_chances.moc"
