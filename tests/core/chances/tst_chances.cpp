// The chances of the season: the simulation against an exact enumeration,
// the sums, settled outcomes, held picks and repeatable numbers, on the
// shipped season with results typed into its database.
#include "ArvoreTeste.h"
#include "core/chances/Chances.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/Ordens.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

using Chances::Chance;

void executa(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QStringLiteral(" em ") + sql));
}

// Every first-phase match concluded with a score that depends on the match alone.
void concluiTudo(QSqlDatabase db)
{
    executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'C', Proj_Time1 = NULL, Proj_Time2 = NULL, "
                               "Gols_Time1 = (Cod_Jogo * 7 + Time1) % 4, Gols_Time2 = (Cod_Jogo * 3 + Time2 * 5) % 3 "
                               "WHERE Apostador = 'W' AND Rodada BETWEEN 1 AND 27"));
}

void reabre(QSqlDatabase db, const QString& onde)
{
    executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'P', Gols_Time1 = NULL, Gols_Time2 = NULL, "
                               "Proj_Time1 = NULL, Proj_Time2 = NULL WHERE Apostador = 'W' AND (%1)").arg(onde));
}

// The clubs' codes in the standings order, as the standings screen lists them.
QList<int> classificacao(QSqlDatabase db)
{
    Estatisticas::reparaTodos(db);
    Dataset d;
    d.setConexao(db.connectionName());
    d.setSql(QString::fromUtf8(Ordens::kClassificacao));
    d.open();
    QList<int> r;
    for (d.first(); !d.eof(); d.next())
        r << d.asInt(QStringLiteral("Cod_Time"));
    return r;
}

Chances::Opcoes opcoes(int n, quint64 semente = 7, bool projecoes = true, int threads = 0, bool incerteza = true)
{
    Chances::Opcoes o;
    o.simulacoes = n;
    o.semente = semente;
    o.projecoes = projecoes;
    o.threads = threads;
    o.incerteza = incerteza;
    return o;
}

const Chances::Linha* linha(const Chances::Resultado& r, int codigo)
{
    for (const Chances::Linha& l : r.linhas)
        if (l.codigo == codigo)
            return &l;
    return nullptr;
}

// ------------------------------------------------ exact enumeration

constexpr int kG = 20; // the simulation's score range (the tail counts as 20)

QVector<double> pmf(double lambda, int maximo)
{
    QVector<double> p(maximo + 1);
    double t = std::exp(-lambda), s = 0;
    for (int k = 0; k < maximo; ++k) {
        p[k] = t;
        s += t;
        t *= lambda / (k + 1);
    }
    p[maximo] = std::max(0.0, 1.0 - s);
    return p;
}

struct Exato {
    QVector<QVector<double>> colocacao; // club, place
    QVector<double> titulo, pontos, pontos2;
};

// The chances computed exactly: the two open matches over every pair of
// scores, the knock-out ties over every score of their legs.
Exato enumera(const Chances::Temporada& t, const Chances::Modelo& m)
{
    const int n = static_cast<int>(t.clubes.size());
    QVector<int> pts(n, 0), vit(n, 0), gp(n, 0), gc(n, 0);
    QVector<const Chances::Jogo*> abertos;
    for (const Chances::Jogo& j : t.jogos) {
        if (j.situacao != Regras::Situacao::Concluido) {
            abertos << &j;
            continue;
        }
        pts[j.casa] += j.gols1 > j.gols2 ? 3 : (j.gols1 == j.gols2);
        pts[j.fora] += j.gols2 > j.gols1 ? 3 : (j.gols1 == j.gols2);
        vit[j.casa] += j.gols1 > j.gols2;
        vit[j.fora] += j.gols2 > j.gols1;
        gp[j.casa] += j.gols1;
        gc[j.casa] += j.gols2;
        gp[j.fora] += j.gols2;
        gc[j.fora] += j.gols1;
    }
    Q_ASSERT(abertos.size() == 2);

    // Probability that the club at home in the second leg wins a tie; a full
    // tie goes to the better-placed club.
    std::map<std::tuple<int, int, bool>, double> cache;
    auto confronto = [&](int casaIda, int casaVolta, bool voltaMelhor) {
        const auto chave = std::make_tuple(casaIda, casaVolta, voltaMelhor);
        auto it = cache.find(chave);
        if (it != cache.end())
            return it->second;
        constexpr int g = 12;
        const QVector<double> a1 = pmf(m.mediaCasa(casaIda, casaVolta), g), b1 = pmf(m.mediaFora(casaIda, casaVolta), g);
        const QVector<double> a2 = pmf(m.mediaCasa(casaVolta, casaIda), g), b2 = pmf(m.mediaFora(casaVolta, casaIda), g);
        double p = 0;
        for (int x1 = 0; x1 <= g; ++x1)
            for (int y1 = 0; y1 <= g; ++y1)
                for (int x2 = 0; x2 <= g; ++x2)
                    for (int y2 = 0; y2 <= g; ++y2) {
                        // V: the club at home in the second leg.
                        const int pv = (y1 > x1 ? 3 : y1 == x1) + (x2 > y2 ? 3 : x2 == y2);
                        const int pi = (x1 > y1 ? 3 : y1 == x1) + (y2 > x2 ? 3 : x2 == y2);
                        const int saldo = (y1 + x2) - (x1 + y2);
                        const bool vence = pv != pi ? pv > pi : (saldo != 0 ? saldo > 0 : voltaMelhor);
                        if (vence)
                            p += a1[x1] * b1[y1] * a2[x2] * b2[y2];
                    }
        cache[chave] = p;
        return p;
    };

    Exato e;
    e.colocacao.fill(QVector<double>(n, 0.0), n);
    e.titulo.fill(0.0, n);
    e.pontos.fill(0.0, n);
    e.pontos2.fill(0.0, n);
    const Chances::Jogo& j1 = *abertos[0];
    const Chances::Jogo& j2 = *abertos[1];
    const QVector<double> p1a = pmf(m.mediaCasa(j1.casa, j1.fora), kG), p1b = pmf(m.mediaFora(j1.casa, j1.fora), kG);
    const QVector<double> p2a = pmf(m.mediaCasa(j2.casa, j2.fora), kG), p2b = pmf(m.mediaFora(j2.casa, j2.fora), kG);
    QVector<int> ordem(n), pos(n);
    std::map<QVector<int>, double> ordens; // each first-phase order with its probability
    for (int a = 0; a <= kG; ++a)
        for (int b = 0; b <= kG; ++b)
            for (int c = 0; c <= kG; ++c)
                for (int d = 0; d <= kG; ++d) {
                    const double p = p1a[a] * p1b[b] * p2a[c] * p2b[d];
                    if (p == 0)
                        continue;
                    QVector<int> P = pts, V = vit, GP = gp, GC = gc;
                    auto soma = [&](const Chances::Jogo& j, int x, int y) {
                        P[j.casa] += x > y ? 3 : x == y;
                        P[j.fora] += y > x ? 3 : x == y;
                        V[j.casa] += x > y;
                        V[j.fora] += y > x;
                        GP[j.casa] += x;
                        GC[j.casa] += y;
                        GP[j.fora] += y;
                        GC[j.fora] += x;
                    };
                    soma(j1, a, b);
                    soma(j2, c, d);
                    std::iota(ordem.begin(), ordem.end(), 0);
                    std::sort(ordem.begin(), ordem.end(), [&](int x, int y) {
                        if (P[x] != P[y])
                            return P[x] > P[y];
                        if (V[x] != V[y])
                            return V[x] > V[y];
                        if (GP[x] - GC[x] != GP[y] - GC[y])
                            return GP[x] - GC[x] > GP[y] - GC[y];
                        if (GP[x] != GP[y])
                            return GP[x] > GP[y];
                        return t.clubes[x].posicaoNome < t.clubes[y].posicaoNome;
                    });
                    ordens[ordem] += p;
                    for (int i = 0; i < n; ++i) {
                        e.pontos[i] += p * P[i];
                        e.pontos2[i] += p * P[i] * P[i];
                    }
                }
    for (const auto& [o, p] : ordens) {
        for (int k = 0; k < n; ++k) {
            e.colocacao[o[k]][k] += p;
            pos[o[k]] = k;
        }
        // Semi-finals: 4th at home first, then 1st; 3rd at home first, then 2nd.
        const double s1 = confronto(o[3], o[0], true), s2 = confronto(o[2], o[1], true);
        for (int w1 : {o[0], o[3]})
            for (int w2 : {o[1], o[2]}) {
                const double pw = (w1 == o[0] ? s1 : 1 - s1) * (w2 == o[1] ? s2 : 1 - s2);
                // Final: the winner of 2nd v 3rd at home first, the winner of 1st v 4th second.
                const double f = confronto(w2, w1, pos[w1] < pos[w2]);
                e.titulo[w1] += p * pw * f;
                e.titulo[w2] += p * pw * (1 - f);
            }
    }
    return e;
}

bool dentro(const Chance& c, double exato, int n, QString* erro)
{
    // Sums of the enumeration carry rounding: within 1e-9 of 0 or 1 is certain.
    if (std::abs(exato) < 1e-9)
        exato = 0;
    else if (std::abs(exato - 1) < 1e-9)
        exato = 1;
    if (c.decidido || exato == 0 || exato == 1) {
        if (c.valor == exato)
            return true;
        *erro = QStringLiteral("%1 em vez de exatamente %2").arg(c.valor).arg(exato);
        return false;
    }
    const double ep = std::sqrt(exato * (1 - exato) / n);
    if (std::abs(c.valor - exato) <= 3 * ep)
        return true;
    *erro = QStringLiteral("%1 contra %2 (3 erros-padrão: %3)").arg(c.valor).arg(exato).arg(3 * ep);
    return false;
}

} // namespace

class TstChances : public QObject {
    Q_OBJECT

private slots:
    void contraEnumeracaoExata()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        const QList<int> ordem = classificacao(db);
        // The two open matches: the 4th against a club below that can still
        // pass it once their match is open, and the same at the 24th place.
        auto pontos = [&](int cod) {
            return arvore.valor(QStringLiteral("SELECT Pontos FROM Times1 WHERE Cod_Time = %1").arg(cod)).toInt();
        };
        auto doJogo = [&](int cod, int outro) { // cod's points from their match
            const int g = arvore.valor(QStringLiteral("SELECT CASE WHEN Time1 = %1 THEN Gols_Time1 - Gols_Time2 "
                                                      "ELSE Gols_Time2 - Gols_Time1 END FROM Jogos WHERE Rodada <= 27 AND "
                                                      "((Time1 = %1 AND Time2 = %2) OR (Time1 = %2 AND Time2 = %1))")
                                           .arg(cod).arg(outro)).toInt();
            return g > 0 ? 3 : (g == 0 ? 1 : 0);
        };
        auto rival = [&](int k, int de, int ate) {
            for (int j = de; j <= ate; ++j)
                if (pontos(ordem[j]) - doJogo(ordem[j], ordem[k]) + 3 >= pontos(ordem[k]) - doJogo(ordem[k], ordem[j]))
                    return ordem[j];
            return 0;
        };
        const int r1 = rival(3, 4, 12), r2 = rival(23, 24, 27);
        QVERIFY(r1 && r2);
        reabre(db, QStringLiteral("(Time1 = %1 AND Time2 = %2) OR (Time1 = %2 AND Time2 = %1) OR "
                                  "(Time1 = %3 AND Time2 = %4) OR (Time1 = %4 AND Time2 = %3)")
                       .arg(ordem[3]).arg(r1).arg(ordem[23]).arg(r2));
        Estatisticas::reparaTodos(db);
        const Chances::Temporada t = Chances::le(db);
        int abertos = 0;
        for (const Chances::Jogo& j : t.jogos)
            abertos += j.situacao != Regras::Situacao::Concluido;
        QCOMPARE(abertos, 2);

        // The strengths fixed at the fit, so that the enumeration is exact
        // (drawing them from their uncertainty is checked by tst_calibracao).
        const int n = 40000;
        Chances::Simulacao s(t, opcoes(n, 7, true, 0, false));
        s.inicia();
        s.aguarda();
        const Chances::Resultado r = s.resultado();
        QCOMPARE(r.simulacoes, n);
        const Exato e = enumera(t, s.modelo());
        QString erro;
        int incertos = 0;
        for (int i = 0; i < t.clubes.size(); ++i) {
            const Chances::Linha& l = r.linhas[i];
            const QString quem = l.time;
            for (int k = 0; k < t.clubes.size(); ++k)
                QVERIFY2(dentro(l.colocacoes[k], e.colocacao[i][k], n, &erro),
                         qPrintable(QStringLiteral("%1, %2º lugar: %3").arg(quem).arg(k + 1).arg(erro)));
            auto faixa = [&](int de, int ate) {
                double p = 0;
                for (int k = de; k <= ate; ++k)
                    p += e.colocacao[i][k];
                return std::clamp(p, 0.0, 1.0);
            };
            QVERIFY2(dentro(l.primeiro, faixa(0, 0), n, &erro), qPrintable(quem + ", 1º: " + erro));
            QVERIFY2(dentro(l.semifinal, faixa(0, 3), n, &erro), qPrintable(quem + ", semi: " + erro));
            QVERIFY2(dentro(l.rebaixamento, faixa(24, 27), n, &erro), qPrintable(quem + ", rebaixamento: " + erro));
            QVERIFY2(dentro(l.titulo, e.titulo[i], n, &erro), qPrintable(quem + ", título: " + erro));
            const double dp = std::sqrt(std::max(0.0, e.pontos2[i] - e.pontos[i] * e.pontos[i]) / n);
            QVERIFY2(std::abs(l.pontosEsperados - e.pontos[i]) <= 3 * dp + 1e-9,
                     qPrintable(QStringLiteral("%1, pontos: %2 contra %3").arg(quem).arg(l.pontosEsperados).arg(e.pontos[i])));
            incertos += !l.semifinal.decidido;
        }
        // The case is not trivial: the fourth place is open.
        QVERIFY(incertos >= 2);
    }

    void somas_data()
    {
        QTest::addColumn<int>("rodadasDigitadas");
        QTest::addColumn<bool>("projecoes");
        QTest::newRow("nada digitado") << 0 << true;
        QTest::newRow("cinco rodadas e palpites") << 5 << true;
        QTest::newRow("cinco rodadas sem projeções") << 5 << false;
    }
    void somas()
    {
        QFETCH(int, rodadasDigitadas);
        QFETCH(bool, projecoes);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        if (rodadasDigitadas) {
            concluiTudo(db);
            reabre(db, QStringLiteral("Rodada > %1").arg(rodadasDigitadas));
            // Picks in the next round: the first-named club wins.
            executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'J', Proj_Time1 = 'V', Proj_Time2 = 'D' "
                                       "WHERE Apostador = 'W' AND Rodada = %1").arg(rodadasDigitadas + 1));
        }
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(20000, 3, projecoes));
        QCOMPARE(r.linhas.size(), 28);
        double primeiro = 0, semi = 0, titulo = 0, rebaixamento = 0;
        for (const Chances::Linha& l : r.linhas) {
            primeiro += l.primeiro.valor;
            semi += l.semifinal.valor;
            titulo += l.titulo.valor;
            rebaixamento += l.rebaixamento.valor;
            double lugares = 0;
            for (const Chance& c : l.colocacoes)
                lugares += c.valor;
            QVERIFY2(std::abs(lugares - 1) < 1e-9, qPrintable(l.time));
        }
        QVERIFY(std::abs(primeiro - 1) < 1e-9);
        QVERIFY(std::abs(semi - 4) < 1e-9);
        QVERIFY(std::abs(titulo - 1) < 1e-9);
        QVERIFY(std::abs(rebaixamento - 4) < 1e-9);
    }

    void antesDeQualquerResultadoOsGrandesSaoFavoritos()
    {
        // With nothing typed the all-time history decides: the club with the
        // best all-time record is a bigger favourite than the one with the worst.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        const int melhor = arvore.valor(QStringLiteral("SELECT Cod_Time FROM Times1 WHERE Divisao = '1' "
                                                       "ORDER BY CBF_Aproveitamento DESC, CBF_Pontos DESC LIMIT 1")).toInt();
        const int pior = arvore.valor(QStringLiteral("SELECT Cod_Time FROM Times1 WHERE Divisao = '1' "
                                                     "ORDER BY CBF_Aproveitamento, CBF_Pontos LIMIT 1")).toInt();
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(10000));
        QVERIFY(linha(r, melhor) && linha(r, pior));
        QVERIFY2(linha(r, melhor)->semifinal.valor > linha(r, pior)->semifinal.valor,
                 qPrintable(QStringLiteral("%1 contra %2").arg(linha(r, melhor)->semifinal.valor).arg(linha(r, pior)->semifinal.valor)));
        QVERIFY(linha(r, melhor)->pontosEsperados > linha(r, pior)->pontosEsperados);
    }

    void poucaHistoriaNaoFazFavorito()
    {
        // A club with one season of history (São Caetano: 25 matches, the
        // best record of all) is not judged on them alone: with nothing typed
        // the title favourite is a club with a long history.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(10000));
        QVector<const Chances::Linha*> ordem;
        for (const Chances::Linha& l : r.linhas)
            ordem << &l;
        std::sort(ordem.begin(), ordem.end(),
                  [](const Chances::Linha* a, const Chances::Linha* b) { return a->titulo.valor > b->titulo.valor; });
        const Chances::Linha* favorito = ordem.first();
        const int jogos = arvore.valor(QStringLiteral("SELECT CBF_Jogos FROM Times1 WHERE Cod_Time = %1")
                                           .arg(favorito->codigo)).toInt();
        QVERIFY2(jogos >= 200, qPrintable(QStringLiteral("%1: %2 jogos, título %3")
                                              .arg(favorito->time).arg(jogos).arg(favorito->titulo.valor)));
    }

    void decididosPelosPontos()
    {
        // One round left. A has won every match and is out of reach; B has
        // lost every match and cannot leave the last place; the rest drew.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        const QList<int> clubes = classificacao(db);
        const int a = clubes[0], b = clubes[27];
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = 1, Gols_Time2 = 1 "
                                   "WHERE Apostador = 'W' AND Rodada BETWEEN 1 AND 26"));
        executa(db, QStringLiteral("UPDATE Jogos SET Gols_Time1 = CASE WHEN Time1 = %1 OR Time2 = %2 THEN 2 ELSE 0 END, "
                                   "Gols_Time2 = CASE WHEN Time1 = %1 OR Time2 = %2 THEN 0 ELSE 2 END "
                                   "WHERE Apostador = 'W' AND Rodada BETWEEN 1 AND 26 AND "
                                   "(Time1 IN (%1, %2) OR Time2 IN (%1, %2))").arg(a).arg(b));
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(5000));
        const Chances::Linha* la = linha(r, a);
        const Chances::Linha* lb = linha(r, b);
        QVERIFY(la && lb);
        QVERIFY(la->primeiro.decidido && la->primeiro.valor == 1.0);
        QVERIFY(la->semifinal.decidido && la->semifinal.valor == 1.0);
        QCOMPARE(Chances::texto(la->primeiro), QStringLiteral("100,0%"));
        QVERIFY(la->rebaixamento.decidido && la->rebaixamento.valor == 0.0);
        QVERIFY(lb->rebaixamento.decidido && lb->rebaixamento.valor == 1.0);
        QVERIFY(lb->colocacoes[27].decidido && lb->colocacoes[27].valor == 1.0);
        QVERIFY(lb->titulo.decidido && lb->titulo.valor == 0.0);
        QCOMPARE(Chances::texto(lb->semifinal), QStringLiteral("0,0%"));
        for (const Chances::Linha& l : r.linhas) {
            if (l.codigo == a)
                continue;
            QVERIFY(l.primeiro.decidido && l.primeiro.valor == 0.0);
            // The drawn clubs are level: nothing about their semi-final place is settled,
            // and no text claims it is.
            if (l.codigo != b) {
                QVERIFY2(!l.semifinal.decidido, qPrintable(l.time));
                for (const Chance& c : {l.semifinal, l.rebaixamento, l.titulo}) {
                    QVERIFY(Chances::texto(c) != QLatin1String("0,0%"));
                    QVERIFY(Chances::texto(c) != QLatin1String("100,0%"));
                }
            }
        }
    }

    void temporadaConcluidaDaOsLugaresDaClassificacao()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        const QList<int> ordem = classificacao(db);
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(2000));
        QCOMPARE(r.linhas.size(), ordem.size());
        for (int k = 0; k < ordem.size(); ++k) {
            const Chances::Linha& l = r.linhas[k];
            QCOMPARE(l.codigo, ordem[k]);
            for (int j = 0; j < ordem.size(); ++j) {
                QVERIFY(l.colocacoes[j].decidido);
                QCOMPARE(l.colocacoes[j].valor, j == k ? 1.0 : 0.0);
            }
            QVERIFY(l.semifinal.decidido);
            QCOMPARE(l.semifinal.valor, k < 4 ? 1.0 : 0.0);
            QCOMPARE(l.rebaixamento.valor, k >= 24 ? 1.0 : 0.0);
            // The knock-out rounds are still to be played.
            QCOMPARE(l.titulo.decidido, k >= 4);
        }
    }

    void mataMataDigitado_data()
    {
        // Legs as (home goals, away goals) in date order: semi 1 (4th v 1st, then 1st v 4th),
        // semi 2 (3rd v 2nd, then 2nd v 3rd), final (winner S2 v winner S1, then S1 v S2).
        QTest::addColumn<QList<int>>("gols");
        QTest::addColumn<int>("campeao"); // place in the first phase, from 1
        // 4th wins 1-0 away... then loses 1-0: level on points and goals, the 1st goes through;
        // 3rd wins its tie on goals; the final goes to the 3rd on goals.
        QTest::newRow("saldo decide") << QList<int>{1, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 0} << 3;
        // Level final on points and goals: the better-placed club of the first phase.
        QTest::newRow("empate total: o melhor colocado") << QList<int>{1, 0, 1, 0, 2, 0, 1, 0, 2, 1, 1, 0} << 1;
        // The 4th beats the 1st on points.
        QTest::newRow("pontos decidem") << QList<int>{2, 0, 1, 1, 0, 1, 0, 1, 0, 0, 3, 0} << 4;
    }
    void mataMataDigitado()
    {
        QFETCH(QList<int>, gols);
        QFETCH(int, campeao);
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        const QList<int> ordem = classificacao(db);
        QList<int> cods;
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT Cod_Jogo, Time1, Time2 FROM Jogos WHERE Apostador = 'W' AND Rodada >= 28 "
                                          "ORDER BY CASE WHEN Rodada = 29 THEN 1 ELSE 0 END, "
                                          "CASE WHEN Time1 IN (110, 113) THEN 0 ELSE 1 END, Dia, Hora")));
            while (q.next())
                cods << q.value(0).toInt();
        }
        QCOMPARE(cods.size(), 6);
        for (int k = 0; k < 6; ++k)
            executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'C', Gols_Time1 = %1, Gols_Time2 = %2 WHERE Cod_Jogo = %3")
                            .arg(gols[2 * k]).arg(gols[2 * k + 1]).arg(cods[k]));
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(500));
        for (int k = 0; k < 28; ++k) {
            const Chances::Linha& l = r.linhas[k];
            QCOMPARE(l.codigo, ordem[k]);
            QVERIFY(l.titulo.decidido);
            QCOMPARE(l.titulo.valor, k + 1 == campeao ? 1.0 : 0.0);
        }
    }

    void ordemDosJogosNaoDosNumerosGuardados()
    {
        // Results written by another program, without the rebuild: the clubs
        // come in the order their matches give, as the standings show once
        // the figures are rebuilt.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        const QList<int> antes = classificacao(db);
        concluiTudo(db);
        reabre(db, QStringLiteral("Rodada > 26"));
        const Chances::Temporada t = Chances::le(db);
        QList<int> lidos;
        for (const Chances::Clube& c : t.clubes)
            lidos << c.codigo;
        const QList<int> certa = classificacao(db);
        QVERIFY(certa != antes);
        QCOMPARE(lidos, certa);
        // The matches keep their clubs under the new order.
        for (const Chances::Jogo& j : t.jogos) {
            const int cod1 = t.clubes[j.casa].codigo, cod2 = t.clubes[j.fora].codigo;
            QVERIFY(arvore.valor(QStringLiteral("SELECT COUNT(*) FROM Jogos WHERE Time1 = %1 AND Time2 = %2 AND Rodada <= 27")
                                     .arg(cod1).arg(cod2)).toInt() == 1);
        }
    }

    void semifinalPerdidaZeraOTitulo()
    {
        // The first phase and both semi-finals concluded, the final open: the
        // 1st and the 3rd are out (exactly 0, "0,0%"), the 4th and the 2nd
        // share the title.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        const QList<int> ordem = classificacao(db);
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'C', "
                                   "Gols_Time1 = CASE WHEN Time1 IN (111, 113) THEN 2 ELSE 0 END, "
                                   "Gols_Time2 = CASE WHEN Time2 IN (111, 113) THEN 2 ELSE 0 END "
                                   "WHERE Apostador = 'W' AND Rodada = 28"));
        const Chances::Resultado r = Chances::calcula(Chances::le(db), opcoes(2000));
        QCOMPARE(r.linhas.size(), 28);
        double finalistas = 0;
        for (int k = 0; k < 28; ++k) {
            const Chances::Linha& l = r.linhas[k];
            QCOMPARE(l.codigo, ordem[k]);
            if (k == 1 || k == 3) {
                QVERIFY2(!l.titulo.decidido, qPrintable(l.time));
                finalistas += l.titulo.valor;
            } else {
                QVERIFY2(l.titulo.decidido && l.titulo.valor == 0.0, qPrintable(l.time));
                QCOMPARE(Chances::texto(l.titulo), QStringLiteral("0,0%"));
            }
        }
        QVERIFY(std::abs(finalistas - 1) < 1e-9);
    }

    void notaDoMataMata()
    {
        // While the first phase is open the note says that the knock-out
        // rounds' typed results and picks do not count yet.
        const QString frase = QStringLiteral("Resultados e palpites das semifinais e da final só contam quando a "
                                             "primeira fase termina.");
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        reabre(db, QStringLiteral("Rodada = 27"));
        const Chances::Resultado aberta = Chances::calcula(Chances::le(db), opcoes(100));
        QVERIFY(aberta.primeiraFaseAberta);
        QVERIFY2(Chances::nota(aberta).contains(frase), qPrintable(Chances::nota(aberta)));
        concluiTudo(db);
        const Chances::Resultado fechada = Chances::calcula(Chances::le(db), opcoes(100));
        QVERIFY(!fechada.primeiraFaseAberta);
        QVERIFY(!Chances::nota(fechada).contains(frase));
    }

    void palpitesMantidos()
    {
        // After five rounds, every remaining match of one club is projected as its win.
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        reabre(db, QStringLiteral("Rodada > 5"));
        const int x = classificacao(db)[20];
        executa(db, QStringLiteral("UPDATE Jogos SET Situacao = 'J', "
                                   "Proj_Time1 = CASE WHEN Time1 = %1 THEN 'V' ELSE 'D' END, "
                                   "Proj_Time2 = CASE WHEN Time1 = %1 THEN 'D' ELSE 'V' END "
                                   "WHERE Apostador = 'W' AND Rodada > 5 AND Rodada <= 27 AND (Time1 = %1 OR Time2 = %1)").arg(x));
        const int pontos = arvore.valor(QStringLiteral("SELECT Pontos FROM Times1 WHERE Cod_Time = %1").arg(x)).toInt()
                           + 3 * 22;
        const Chances::Temporada t = Chances::le(db);
        const Chances::Resultado com = Chances::calcula(t, opcoes(5000, 11, true));
        // The same points in every season: their mean is exact.
        QCOMPARE(linha(com, x)->pontosEsperados, double(pontos));
        const Chances::Resultado sem = Chances::calcula(t, opcoes(5000, 11, false));
        QVERIFY(linha(sem, x)->pontosEsperados < pontos - 10);
    }

    void mesmaSementeMesmosNumeros()
    {
        ArvoreTeste arvore;
        QSqlDatabase db = arvore.banco();
        concluiTudo(db);
        reabre(db, QStringLiteral("Rodada > 9"));
        const Chances::Temporada t = Chances::le(db);
        const QByteArray um = Chances::csv(Chances::calcula(t, opcoes(7000, 42, true, 1)));
        QCOMPARE(Chances::csv(Chances::calcula(t, opcoes(7000, 42, true, 1))), um);
        QCOMPARE(Chances::csv(Chances::calcula(t, opcoes(7000, 42, true, 2))), um);
        QCOMPARE(Chances::csv(Chances::calcula(t, opcoes(7000, 42, true, 5))), um);
        QVERIFY(Chances::csv(Chances::calcula(t, opcoes(7000, 43, true, 2))) != um);
    }

    void cancelada()
    {
        ArvoreTeste arvore;
        Chances::Simulacao s(Chances::le(arvore.banco()), opcoes(2000000));
        s.inicia();
        QTest::qWait(30);
        s.cancela();
        s.aguarda();
        const Chances::Resultado r = s.resultado();
        QVERIFY(!r.completo());
        QVERIFY(r.simulacoes < 2000000);
        if (r.simulacoes > 0) {
            double primeiro = 0;
            for (const Chances::Linha& l : r.linhas)
                primeiro += l.primeiro.valor;
            QVERIFY(std::abs(primeiro - 1) < 1e-9);
        }
    }

    void textos_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("decidido");
        QTest::addColumn<QString>("texto");
        QTest::newRow("comum") << 0.374 << false << "37,4%";
        QTest::newRow("quase nada") << 0.0004 << false << "<0,1%";
        QTest::newRow("possível mas nunca sorteado") << 0.0 << false << "<0,1%";
        QTest::newRow("quase certo") << 0.9996 << false << ">99,9%";
        QTest::newRow("quase certo, na borda") << 0.99951 << false << ">99,9%";
        QTest::newRow("pouco, mas mostrável") << 0.0006 << false << "0,1%";
        QTest::newRow("sempre sorteado, não garantido") << 1.0 << false << ">99,9%";
        QTest::newRow("impossível") << 0.0 << true << "0,0%";
        QTest::newRow("garantido") << 1.0 << true << "100,0%";
    }
    void textos()
    {
        QFETCH(double, valor);
        QFETCH(bool, decidido);
        QFETCH(QString, texto);
        QCOMPARE(Chances::texto(Chance{valor, decidido}), texto);
    }

    void arredonda_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("decidido");
        QTest::addColumn<int>("casas");
        QTest::addColumn<double>("escala");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("noLimite");
        QTest::newRow("fração comum") << 0.37404 << false << 4 << 1.0 << "0.3740" << false;
        QTest::newRow("quase certo") << 0.99996 << false << 4 << 1.0 << "0.9999" << true;
        QTest::newRow("logo abaixo do quase certo") << 0.99994 << false << 4 << 1.0 << "0.9999" << false;
        QTest::newRow("quase impossível") << 0.00001 << false << 4 << 1.0 << "0.0001" << true;
        QTest::newRow("nunca sorteado") << 0.0 << false << 4 << 1.0 << "0.0001" << true;
        QTest::newRow("sempre sorteado") << 1.0 << false << 4 << 1.0 << "0.9999" << true;
        QTest::newRow("garantido") << 1.0 << true << 4 << 1.0 << "1.0000" << false;
        QTest::newRow("impossível") << 0.0 << true << 4 << 1.0 << "0.0000" << false;
        QTest::newRow("porcentagem comum") << 0.3125 << false << 2 << 100.0 << "31.25" << false;
        QTest::newRow("porcentagem quase certa") << 0.99996 << false << 2 << 100.0 << "99.99" << true;
        QTest::newRow("porcentagem mínima") << 0.00004 << false << 2 << 100.0 << "0.01" << true;
        QTest::newRow("porcentagem garantida") << 1.0 << true << 2 << 100.0 << "100.00" << false;
        QTest::newRow("porcentagem impossível") << 0.0 << true << 2 << 100.0 << "0.00" << false;
    }
    void arredonda()
    {
        // Only a settled outcome is exactly 0 or the whole; at any precision a
        // possible one stays a step inside.
        QFETCH(double, valor);
        QFETCH(bool, decidido);
        QFETCH(int, casas);
        QFETCH(double, escala);
        QFETCH(QString, texto);
        QFETCH(bool, noLimite);
        const Chance c{valor, decidido};
        QCOMPARE(Chances::numero(c, casas, escala, QLatin1Char('.')), texto);
        QCOMPARE(Chances::numero(c, casas, escala, QLatin1Char(',')), QString(texto).replace(u'.', u','));
        const Chances::Arredondada a = Chances::arredonda(c, casas, escala);
        QCOMPARE(a.noLimite, noLimite);
        QCOMPARE(a.valor, texto.toDouble());
    }

    void csvComOsMesmosLimites()
    {
        // The tool's CSV writes chances with the same rule: four decimals in
        // every cell, 0.0000 and 1.0000 only for settled outcomes.
        Chances::Resultado r;
        Chances::Linha l;
        l.codigo = 7;
        l.time = QStringLiteral("Grêmio, RS");
        l.pontosEsperados = 51.5;
        l.primeiro = {1.0, false};
        l.semifinal = {0.99996, false};
        l.titulo = {0.00001, false};
        l.rebaixamento = {0.0, true};
        r.linhas << l;
        l.codigo = 3;
        l.time = QStringLiteral("Atlético-PR");
        l.pontosEsperados = 49;
        l.primeiro = {0.0, false};
        l.semifinal = {1.0, true};
        l.titulo = {0.5, false};
        l.rebaixamento = {0.25, false};
        // The points needed: whole numbers, empty where no number of points does.
        l.pontosSemifinal[0] = 40;
        l.pontosSemifinal[1] = 44;
        l.pontosPermanencia[0] = 21;
        l.pontosPermanencia[1] = 26;
        l.pontosPermanencia[2] = 30;
        r.linhas << l;
        QCOMPARE(Chances::csv(r),
                 QByteArray("Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,Pontos_semifinal_50,"
                            "Pontos_semifinal_90,Pontos_semifinal_99,Pontos_permanencia_50,Pontos_permanencia_90,"
                            "Pontos_permanencia_99\n"
                            "7,\"Gr\xC3\xAAmio, RS\",51.50,0.9999,0.9999,0.0001,0.0000,,,,,,\n"
                            "3,Atl\xC3\xA9tico-PR,49.00,0.0001,1.0000,0.5000,0.2500,40,44,,21,26,30\n"));
    }
};

QTEST_MAIN(TstChances)
#include "tst_chances.moc"
