// The season over time: the series against each round computed on its own
// and against the standings statement on the matches up to the round, what
// is kept and when it is thrown away, cancelling, and the CSV.
#include "ArvoreTeste.h"
#include "core/chances/Evolucao.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/Ordens.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

namespace {

void executa(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QStringLiteral(" em ") + sql));
}

// Rounds 1 to `ate` concluded with scores that depend on the match alone
// (`mistura` varies them from row to row of a table).
void conclui(QSqlDatabase db, int ate, int mistura = 0)
{
    executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'C', Proj_Time1 = NULL, Proj_Time2 = NULL, "
                               "Gols_Time1 = (Cod_Jogo * 7 + Time1 + %2) % 4, Gols_Time2 = (Cod_Jogo * 3 + Time2 * 5 + %2) % 3 "
                               "WHERE Apostador = 'W' AND Rodada BETWEEN 1 AND %1")
                    .arg(ate)
                    .arg(mistura));
}

// The matches of the rounds after `rodada` as not played.
void reabreApos(QSqlDatabase db, int rodada)
{
    executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'P', Gols_Time1 = NULL, Gols_Time2 = NULL, "
                               "Proj_Time1 = NULL, Proj_Time2 = NULL WHERE Apostador = 'W' AND Rodada BETWEEN %1 AND 27")
                    .arg(rodada + 1));
}

Chances::Opcoes opcoes(int n, quint64 semente = 7, int threads = 0)
{
    Chances::Opcoes o;
    o.simulacoes = n;
    o.semente = semente;
    o.threads = threads;
    return o;
}

const Chances::Linha* linha(const Chances::Resultado& r, int codigo)
{
    for (const Chances::Linha& l : r.linhas)
        if (l.codigo == codigo)
            return &l;
    return nullptr;
}

bool igual(const Chances::Chance& a, const Chances::Chance& b) { return a.valor == b.valor && a.decidido == b.decidido; }

bool mesmasChances(const Evolucao::Ponto& a, const Evolucao::Ponto& b)
{
    return a.calculado == b.calculado && igual(a.titulo, b.titulo) && igual(a.semifinal, b.semifinal)
           && igual(a.rebaixamento, b.rebaixamento);
}

// The standings as the screen lists them: codes and points, after the rebuild.
QList<QPair<int, int>> classificacao(QSqlDatabase db)
{
    Estatisticas::reparaTodos(db);
    Dataset d;
    d.setConexao(db.connectionName());
    d.setSql(QString::fromUtf8(Ordens::kClassificacao));
    d.open();
    QList<QPair<int, int>> r;
    for (d.first(); !d.eof(); d.next())
        r.append({d.asInt(QStringLiteral("Cod_Time")), d.asInt(QStringLiteral("Pontos"))});
    return r;
}

} // namespace

class TstEvolucao : public QObject {
    Q_OBJECT

private slots:
    void init() { Evolucao::esquece(); }

    // Each round of the series is the chances of the season known after it,
    // computed on its own with the same seed, whatever the threads.
    void cadaRodadaComoSozinha_data()
    {
        QTest::addColumn<int>("rodadas");
        QTest::addColumn<quint64>("semente");
        QTest::addColumn<int>("threads");
        QTest::newRow("3 rodadas") << 3 << quint64(7) << 0;
        QTest::newRow("8 rodadas, uma thread") << 8 << quint64(11) << 1;
        QTest::newRow("temporada inteira") << 27 << quint64(2001) << 2;
    }
    void cadaRodadaComoSozinha()
    {
        QFETCH(int, rodadas);
        QFETCH(quint64, semente);
        QFETCH(int, threads);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, rodadas);
        const Chances::Temporada t = Chances::le(db);
        const Chances::Opcoes o = opcoes(1500, semente, threads);
        const Evolucao::Serie s = Evolucao::calcula(t, o);
        QCOMPARE(s.rodadas.size(), rodadas);
        QCOMPARE(s.simulacoes, 1500);
        QVERIFY(s.completa());
        QCOMPARE(s.clubes.size(), t.clubes.size());
        for (int k = 0; k < rodadas; ++k) {
            QCOMPARE(s.rodadas[k], k + 1);
            const Chances::Resultado r = Chances::calcula(Evolucao::ateRodada(t, k + 1), opcoes(1500, semente, 1));
            QCOMPARE(r.simulacoes, 1500);
            for (int c = 0; c < s.clubes.size(); ++c) {
                const Chances::Linha* l = linha(r, s.clubes[c].codigo);
                QVERIFY(l);
                const Evolucao::Ponto& p = s.pontos[k][c];
                const QString onde = QStringLiteral("rodada %1, %2").arg(k + 1).arg(l->time);
                QVERIFY2(igual(p.titulo, l->titulo), qPrintable(onde));
                QVERIFY2(igual(p.semifinal, l->semifinal), qPrintable(onde));
                QVERIFY2(igual(p.rebaixamento, l->rebaixamento), qPrintable(onde));
            }
        }
    }

    // The season after a round is the one stored when only the matches up
    // to it are typed: the same clubs in the same order, the same matches.
    // Picks and results of later rounds count for nothing.
    void ateRodadaComoOBancoDaRodada_data()
    {
        QTest::addColumn<int>("rodadas");
        QTest::addColumn<int>("rodada");
        QTest::newRow("1 de 5") << 5 << 1;
        QTest::newRow("4 de 5") << 5 << 4;
        QTest::newRow("13 de 27") << 27 << 13;
        QTest::newRow("26 de 27") << 27 << 26;
    }
    void ateRodadaComoOBancoDaRodada()
    {
        QFETCH(int, rodadas);
        QFETCH(int, rodada);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, rodadas);
        // A pick in the round after the typed ones: the season after any
        // round does not hold it.
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'J', Proj_Time1 = 'V', Proj_Time2 = 'D' "
                                   "WHERE Apostador = 'W' AND Rodada = %1").arg(std::min(rodadas + 1, 27)));
        const Chances::Temporada t = Chances::le(db);
        const Chances::Temporada depois = Evolucao::ateRodada(t, rodada);
        reabreApos(db, rodada);
        const Chances::Temporada naquela = Chances::le(db);
        QCOMPARE(depois.clubes.size(), naquela.clubes.size());
        for (int i = 0; i < depois.clubes.size(); ++i)
            QCOMPARE(depois.clubes[i].codigo, naquela.clubes[i].codigo);
        QCOMPARE(Chances::impressao(depois), Chances::impressao(naquela));
        QCOMPARE(depois.historico.size(), naquela.historico.size());
        QVERIFY(!depois.historico.isEmpty());
        for (int k = 0; k < depois.historico.size(); ++k) {
            const Chances::Historico& a = depois.historico[k];
            const Chances::Historico& b = naquela.historico[k];
            QVERIFY2(a.time1 == b.time1 && a.time2 == b.time2 && a.gols1 == b.gols1 && a.gols2 == b.gols2 && a.ano == b.ano,
                     qPrintable(QStringLiteral("confronto %1").arg(k)));
        }
    }

    // Positions and points after each round are the standings statement's on
    // a database holding only the matches up to that round.
    void posicoesComoAClassificacao_data()
    {
        QTest::addColumn<int>("rodadas");
        QTest::addColumn<int>("mistura");
        QTest::newRow("1 rodada") << 1 << 0;
        QTest::newRow("4 rodadas") << 4 << 1;
        QTest::newRow("temporada inteira") << 27 << 2;
    }
    void posicoesComoAClassificacao()
    {
        QFETCH(int, rodadas);
        QFETCH(int, mistura);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, rodadas, mistura);
        const Chances::Temporada t = Chances::le(db);
        const Evolucao::Serie s = Evolucao::posicoes(t);
        QCOMPARE(s.rodadas.size(), rodadas);
        QCOMPARE(s.simulacoes, 0);
        QVERIFY(!s.completa());
        for (int k = rodadas - 1; k >= 0; --k) {
            reabreApos(db, s.rodadas[k]);
            const QList<QPair<int, int>> esperada = classificacao(db);
            QCOMPARE(esperada.size(), s.clubes.size());
            for (int c = 0; c < s.clubes.size(); ++c) {
                const Evolucao::Ponto& p = s.pontos[k][c];
                const QString onde = QStringLiteral("rodada %1, %2").arg(s.rodadas[k]).arg(s.clubes[c].time);
                QVERIFY2(p.posicao >= 1 && p.posicao <= esperada.size(), qPrintable(onde));
                QCOMPARE(esperada[p.posicao - 1].first, s.clubes[c].codigo);
                QCOMPARE(p.pontos, esperada[p.posicao - 1].second);
                QVERIFY2(!p.jogo.isEmpty(), qPrintable(onde));
            }
        }
    }

    // The club's match of the round as the page shows it.
    void jogoDaRodada()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, 2);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT t1.Time, j.Gols_Time1, j.Gols_Time2, t2.Time, j.Time1 FROM Jogos j "
                                      "JOIN Times1 t1 ON t1.Cod_Time = j.Time1 JOIN Times1 t2 ON t2.Cod_Time = j.Time2 "
                                      "WHERE j.Apostador = 'W' AND j.Rodada = 2 ORDER BY j.Cod_Jogo LIMIT 1")));
        QVERIFY(q.next());
        const QString esperado = QStringLiteral("%1 %2 x %3 %4")
                                     .arg(q.value(0).toString())
                                     .arg(q.value(1).toInt())
                                     .arg(q.value(2).toInt())
                                     .arg(q.value(3).toString());
        const Evolucao::Serie s = Evolucao::posicoes(Chances::le(db));
        int achados = 0;
        for (int c = 0; c < s.clubes.size(); ++c)
            if (s.pontos[1][c].jogo == esperado)
                ++achados;
        QCOMPARE(achados, 2); // both clubs of the match
    }

    // A round is concluded when every one of its matches is concluded: one
    // not played or only projected leaves it out (the later ones stay in).
    void rodadaPelaMetadeNaoConta_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QList<int>>("esperadas");
        QTest::newRow("um jogo não jogado") << QStringLiteral("P") << QList<int>{1, 2, 4, 5};
        QTest::newRow("um jogo projetado") << QStringLiteral("J") << QList<int>{1, 2, 4, 5};
        QTest::newRow("todos concluídos") << QStringLiteral("C") << QList<int>{1, 2, 3, 4, 5};
    }
    void rodadaPelaMetadeNaoConta()
    {
        QFETCH(QString, situacao);
        QFETCH(QList<int>, esperadas);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, 5);
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = '%1', Proj_Time1 = CASE WHEN '%1' = 'J' THEN 'E' END, "
                                   "Proj_Time2 = CASE WHEN '%1' = 'J' THEN 'E' END, "
                                   "Gols_Time1 = CASE WHEN '%1' = 'C' THEN Gols_Time1 END, "
                                   "Gols_Time2 = CASE WHEN '%1' = 'C' THEN Gols_Time2 END "
                                   "WHERE Cod_Jogo = (SELECT min(Cod_Jogo) FROM Jogos WHERE Apostador = 'W' AND Rodada = 3)")
                        .arg(situacao));
        const Chances::Temporada t = Chances::le(db);
        const Evolucao::Serie s = Evolucao::posicoes(t);
        QCOMPARE(QList<int>(s.rodadas.cbegin(), s.rodadas.cend()), esperadas);
        QCOMPARE(s.pontos.size(), esperadas.size());
        Evolucao::Calculo c(t, opcoes(500));
        c.inicia();
        c.aguarda();
        QCOMPARE(c.feitas(), esperadas.size());
        QVERIFY(c.terminou());
        QVERIFY(c.serie().completa());
    }

    // Kept until a match changes: a change in round k computes rounds k on
    // again and keeps the earlier ones; other seeds or sizes are not kept.
    void guardadaAteUmJogoMudar_data()
    {
        QTest::addColumn<int>("mudada");
        QTest::newRow("rodada 1") << 1;
        QTest::newRow("rodada 3") << 3;
        QTest::newRow("última rodada") << 5;
    }
    void guardadaAteUmJogoMudar()
    {
        QFETCH(int, mudada);
        const int rodadas = 5;
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, rodadas);
        const Chances::Opcoes o = opcoes(800, 5);
        const Chances::Temporada t = Chances::le(db);
        QVERIFY(!Evolucao::guardada(t, o));
        Evolucao::Serie antes;
        {
            Evolucao::Calculo c(t, o);
            c.inicia();
            c.aguarda();
            QCOMPARE(c.calculadas(), rodadas);
            antes = c.serie();
        }
        const std::unique_ptr<Evolucao::Serie> g = Evolucao::guardada(t, o);
        QVERIFY(g);
        QVERIFY(g->completa());
        QCOMPARE(g->simulacoes, 800);
        for (int k = 0; k < rodadas; ++k)
            for (int c = 0; c < t.clubes.size(); ++c)
                QVERIFY(mesmasChances(g->pontos[k][c], antes.pontos[k][c]));
        {
            Evolucao::Calculo c(t, o);
            c.inicia();
            c.aguarda();
            QCOMPARE(c.calculadas(), 0);
            QCOMPARE(c.feitas(), rodadas);
        }
        // Another seed, another number of seasons: not what is kept.
        QVERIFY(!Evolucao::guardada(t, opcoes(800, 6)));
        QVERIFY(!Evolucao::guardada(t, opcoes(801, 5)));
        // A pick in a round not yet played changes nothing kept.
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'J', Proj_Time1 = 'V', Proj_Time2 = 'D' "
                                   "WHERE Apostador = 'W' AND Rodada = %1").arg(rodadas + 2));
        QVERIFY(Evolucao::guardada(Chances::le(db), o));

        executa(db, QStringLiteral("UPDATE Jogos SET Gols_Time1 = Gols_Time1 + 3 WHERE Cod_Jogo = "
                                   "(SELECT min(Cod_Jogo) FROM Jogos WHERE Apostador = 'W' AND Rodada = %1)").arg(mudada));
        const Chances::Temporada t2 = Chances::le(db);
        QVERIFY(!Evolucao::guardada(t2, o));
        Evolucao::Serie depois;
        {
            Evolucao::Calculo c(t2, o);
            c.inicia();
            c.aguarda();
            QCOMPARE(c.calculadas(), rodadas - mudada + 1);
            depois = c.serie();
        }
        QVERIFY(Evolucao::guardada(t2, o));
        // What was kept is what a fresh computation gives, club by club.
        Evolucao::esquece();
        const Evolucao::Serie nova = Evolucao::calcula(t2, o);
        bool mudou = false;
        for (int k = 0; k < rodadas; ++k)
            for (int c = 0; c < t2.clubes.size(); ++c) {
                int ci = -1; // the club in the first series
                for (int x = 0; x < antes.clubes.size(); ++x)
                    if (antes.clubes[x].codigo == depois.clubes[c].codigo)
                        ci = x;
                QVERIFY(ci >= 0);
                QVERIFY(mesmasChances(depois.pontos[k][c], nova.pontos[k][c]));
                if (k + 1 < mudada)
                    QVERIFY(mesmasChances(depois.pontos[k][c], antes.pontos[k][ci]));
                else
                    mudou = mudou || !mesmasChances(depois.pontos[k][c], antes.pontos[k][ci]);
            }
        QVERIFY(mudou);
    }

    // The chances also depend on the all-time history: a database with the
    // same matches but another history does not find them kept.
    void outraHistoriaNaoUsaAGuardada()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, 2);
        const Chances::Opcoes o = opcoes(300);
        Evolucao::calcula(Chances::le(db), o);
        QVERIFY(Evolucao::guardada(Chances::le(db), o));
        executa(db, QStringLiteral("UPDATE Confrontos SET Gols_Time1 = Gols_Time1 + 5 WHERE rowid = "
                                   "(SELECT min(rowid) FROM Confrontos WHERE Gols_Time1 IS NOT NULL)"));
        QVERIFY(!Evolucao::guardada(Chances::le(db), o));
    }

    // Cancelling stops within a moment, by cancela() or by the destructor,
    // keeps no half-computed round, and the series read meanwhile from
    // another thread grows round by round.
    void cancelaLogo_data()
    {
        QTest::addColumn<bool>("destrutor");
        QTest::newRow("cancela") << false;
        QTest::newRow("destrutor") << true;
    }
    void cancelaLogo()
    {
        QFETCH(bool, destrutor);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, 27);
        const Chances::Temporada t = Chances::le(db);
        // Far too many seasons to finish: only cancelling ends it.
        auto c = std::make_unique<Evolucao::Calculo>(t, opcoes(50000000));
        c->inicia();
        QElapsedTimer espera;
        espera.start();
        while (espera.elapsed() < 300) {
            const Evolucao::Serie s = c->serie();
            QCOMPARE(s.rodadas.size(), 27);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        QVERIFY(!c->terminou());
        QElapsedTimer relogio;
        relogio.start();
        if (destrutor) {
            c.reset();
        } else {
            c->cancela();
            c->aguarda();
        }
        const qint64 ms = relogio.elapsed();
        QVERIFY2(ms < 250, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        if (c) {
            QCOMPARE(c->feitas(), 0);
            QVERIFY(!c->serie().completa());
        }
        QVERIFY(!Evolucao::guardada(t, opcoes(50000000)));
    }

    // The rounds come in earliest first, each whole, and the series is
    // readable at every moment.
    void rodadasChegamEmOrdem()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        conclui(db, 10);
        const Chances::Temporada t = Chances::le(db);
        Evolucao::Calculo c(t, opcoes(3000, 9, 1));
        c.inicia();
        int vistas = 0;
        while (!c.terminou()) {
            const Evolucao::Serie s = c.serie();
            int feitas = 0;
            for (int k = 0; k < s.rodadas.size(); ++k) {
                int calculados = 0;
                for (const Evolucao::Ponto& p : s.pontos[k])
                    calculados += p.calculado;
                QVERIFY(calculados == 0 || calculados == s.clubes.size());
                if (calculados)
                    QCOMPARE(feitas++, k); // no gap before a round that is in
            }
            vistas = std::max(vistas, feitas);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        c.aguarda();
        QCOMPARE(c.feitas(), 10);
        QVERIFY(c.serie().completa());
    }

    // One line per round and club; chances as fractions with four decimals,
    // empty while not computed; names with a comma quoted.
    void csv_data()
    {
        QTest::addColumn<bool>("calculado");
        QTest::addColumn<double>("titulo");
        QTest::addColumn<bool>("decidido");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QByteArray>("esperada");
        QTest::newRow("calculada") << true << 0.37404 << false << QStringLiteral("Vitória")
                                   << QByteArray("3,12,Vitória,2,7,0.3740,0.5000,0.0000\n");
        QTest::newRow("quase certa") << true << 0.99999 << false << QStringLiteral("Vitória")
                                     << QByteArray("3,12,Vitória,2,7,0.9999,0.5000,0.0000\n");
        QTest::newRow("decidida") << true << 1.0 << true << QStringLiteral("Vitória")
                                  << QByteArray("3,12,Vitória,2,7,1.0000,0.5000,0.0000\n");
        QTest::newRow("por calcular") << false << 0.5 << false << QStringLiteral("Vitória")
                                      << QByteArray("3,12,Vitória,2,7,,,\n");
        QTest::newRow("vírgula no nome") << true << 0.5 << false << QStringLiteral("Time, \"A\"")
                                         << QByteArray("3,12,\"Time, \"\"A\"\"\",2,7,0.5000,0.5000,0.0000\n");
    }
    void csv()
    {
        QFETCH(bool, calculado);
        QFETCH(double, titulo);
        QFETCH(bool, decidido);
        QFETCH(QString, time);
        QFETCH(QByteArray, esperada);
        Evolucao::Serie s;
        s.clubes = {{12, time, 0}};
        s.rodadas = {3};
        Evolucao::Ponto p;
        p.posicao = 2;
        p.pontos = 7;
        p.calculado = calculado;
        p.titulo = {titulo, decidido};
        p.semifinal = {0.5, false};
        p.rebaixamento = {0.0, true};
        s.pontos = {{p}};
        QCOMPARE(Evolucao::csv(s), "Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento\n" + esperada);
    }

    // Rounds ascending, clubs in the series' order within each, and nothing
    // but the header for a season with no round concluded.
    void csvDaSerie()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        QCOMPARE(Evolucao::csv(Evolucao::posicoes(Chances::le(db))),
                 QByteArray("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento\n"));
        conclui(db, 2);
        const Evolucao::Serie s = Evolucao::calcula(Chances::le(db), opcoes(500));
        const QList<QByteArray> linhas = Evolucao::csv(s).trimmed().split('\n');
        QCOMPARE(linhas.size(), 1 + 2 * s.clubes.size());
        for (int k = 0; k < 2; ++k)
            for (int c = 0; c < s.clubes.size(); ++c) {
                const QList<QByteArray> campos = linhas[1 + k * s.clubes.size() + c].split(',');
                QCOMPARE(campos.size(), 8);
                QCOMPARE(campos[0].toInt(), k + 1);
                QCOMPARE(campos[1].toInt(), s.clubes[c].codigo);
                QCOMPARE(campos[3].toInt(), s.pontos[k][c].posicao);
                QCOMPARE(campos[4].toInt(), s.pontos[k][c].pontos);
                for (int x = 5; x < 8; ++x)
                    QVERIFY(campos[x].size() == 6 && campos[x][1] == '.');
            }
    }
};

QTEST_MAIN(TstEvolucao)
#include "tst_evolucao.moc"
