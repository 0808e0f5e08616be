// Every match's odds, the matches that matter and the points needed, on small
// seasons built in memory: against exact sums, against a recount with the
// match held to each outcome, against a hand-made table, and the same on one
// and two threads.
#include "core/chances/Chances.h"

#include <QtTest>

#include <cmath>

namespace {

using Chances::Importancia;
using Chances::Probabilidades;
using Regras::Palpite;
using Regras::Situacao;

// A season of named clubs; matches are added concluded or open.
struct Montagem {
    Chances::Temporada t;
    explicit Montagem(int clubes)
    {
        for (int i = 0; i < clubes; ++i)
            t.clubes.append({100 + i, QStringLiteral("Clube %1").arg(i), i});
    }
    void jogo(int casa, int fora, int g1, int g2)
    {
        t.jogos.append({casa, fora, Situacao::Concluido, g1, g2, Palpite::Nenhum, int(t.jogos.size()) + 1, 1});
    }
    int aberto(int casa, int fora)
    {
        t.jogos.append({casa, fora, Situacao::NaoJogado, 0, 0, Palpite::Nenhum, int(t.jogos.size()) + 1, 2});
        return int(t.jogos.size()) - 1;
    }
};

// Nine clubs whose places depend only on X's last matches against Z (see
// below): A 51, B 45, C 39, D 13, E 11 with wide wins (E is ahead of X on
// equal points and wins), X 8 + `jaTem` from wins by 1-0 and goalless
// draws, Z 0, F 0 and G, who loses or draws with everyone, 3.
enum { A, B, C, D, E, X, Z, F, G, kNove };
Montagem nove(int jogosDeX)
{
    Montagem m(kNove);
    auto vence = [&](int a, int vezes, int g1 = 1) {
        for (int k = 0; k < vezes; ++k)
            m.jogo(a, G, g1, 0);
    };
    auto empata = [&](int a, int vezes) {
        for (int k = 0; k < vezes; ++k)
            m.jogo(a, G, 0, 0);
    };
    vence(A, 17);
    vence(B, 15);
    vence(C, 13);
    vence(D, 4);
    empata(D, 1);
    vence(E, 3, 10);
    empata(E, 2);
    vence(X, 2);
    empata(X, 2);
    m.jogo(F, Z, 0, 0); // F and Z at 1 point
    if (jogosDeX == 1) {
        vence(X, 1); // 11 points, 3 wins as E
        m.aberto(X, Z);
    } else {
        m.aberto(X, Z);
        m.aberto(Z, X);
    }
    return m;
}

Chances::Opcoes opcoes(int simulacoes, bool incerteza, int threads = 2, quint64 semente = 31)
{
    Chances::Opcoes o;
    o.simulacoes = simulacoes;
    o.incerteza = incerteza;
    o.threads = threads;
    o.semente = semente;
    return o;
}

// Home win, draw and away win of two Poisson scores, summed directly.
Probabilidades poisson(double l1, double l2)
{
    auto pmf = [](double l, int k) { return std::exp(-l + k * std::log(l) - std::lgamma(k + 1.0)); };
    Probabilidades p;
    for (int a = 0; a < 40; ++a)
        for (int b = 0; b < 40; ++b) {
            const double x = pmf(l1, a) * pmf(l2, b);
            (a > b ? p.casa : a == b ? p.empate : p.fora) += x;
        }
    return p;
}

// A mid-season of `n` clubs: a round robin with half the matches played,
// results from a fixed rule, strengths from a short history.
Montagem meioDeTemporada(int n)
{
    Montagem m(n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 6; ++k)
            m.t.historico.append({i, (i + 1 + k) % n, (i * 7 + k) % 4, (i + 2 * k) % 3, 1995.0 + k});
    int contador = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (++contador % 2)
                m.jogo((i + j) % 2 ? i : j, (i + j) % 2 ? j : i, (i * 3 + j) % 4, (j * 5 + i) % 3);
            else
                m.aberto((i + j) % 2 ? i : j, (i + j) % 2 ? j : i);
        }
    return m;
}

bool soma1(const Probabilidades& p) { return std::abs(p.casa + p.empate + p.fora - 1) < 1e-9; }

// Within z standard errors of a rate estimated on `n` seasons.
bool dentro(double medido, double esperado, double n, double z = 4.5)
{
    const double ep = std::sqrt(std::max(esperado * (1 - esperado), 1e-4) / n);
    return std::abs(medido - esperado) <= z * ep;
}

} // namespace

class TstImportantes : public QObject {
    Q_OBJECT

private slots:
    void probabilidades_data()
    {
        QTest::addColumn<bool>("incerteza");
        QTest::newRow("forças fixas") << false;
        QTest::newRow("forças sorteadas") << true;
    }
    void probabilidades()
    {
        // Every match's odds sum to 1; with the strengths fixed they are the
        // Poisson sums of the fit; with their uncertainty, how often each
        // outcome happened in the simulated seasons.
        QFETCH(bool, incerteza);
        const Montagem m = meioDeTemporada(10);
        const int temporadas = 40000;
        Chances::Simulacao s(m.t, opcoes(temporadas, incerteza));
        s.inicia();
        s.aguarda();
        Chances::Modelo modelo = s.modelo();
        QVERIFY(!modelo.precisao.isEmpty());
        if (!incerteza)
            modelo.precisao.clear();
        const QVector<Importancia> lista = s.importantes(0, 0);
        QCOMPARE(lista.size(), 22); // every open match (45 in all, 23 played)
        for (const Importancia& x : lista) {
            const Chances::Jogo& j = m.t.jogos[x.jogo];
            const Probabilidades p = Chances::probabilidades(modelo, j.casa, j.fora);
            QVERIFY(soma1(p) && soma1(x.vezes));
            if (!incerteza) {
                const Probabilidades e = poisson(modelo.mediaCasa(j.casa, j.fora), modelo.mediaFora(j.casa, j.fora));
                QVERIFY(std::abs(p.casa - e.casa) < 1e-6 && std::abs(p.empate - e.empate) < 1e-6);
            }
            const QByteArray onde = QByteArray::number(x.jogo) + ": " + QByteArray::number(x.vezes.casa) + " "
                + QByteArray::number(p.casa) + " / " + QByteArray::number(x.vezes.fora) + " " + QByteArray::number(p.fora);
            QVERIFY2(dentro(x.vezes.casa, p.casa, temporadas), onde.constData());
            QVERIFY2(dentro(x.vezes.empate, p.empate, temporadas), onde.constData());
            QVERIFY2(dentro(x.vezes.fora, p.fora, temporadas), onde.constData());
        }
    }

    void incertezaAproximaAsChances()
    {
        // The strengths' uncertainty pulls a lopsided match's odds toward
        // the middle: its favourite wins less often than at the fit.
        const Montagem m = nove(2);
        const Chances::Modelo modelo = Chances::ajusta(m.t);
        Chances::Modelo fixo = modelo;
        fixo.precisao.clear();
        const Probabilidades com = Chances::probabilidades(modelo, A, G), sem = Chances::probabilidades(fixo, A, G);
        QVERIFY(soma1(com) && soma1(sem));
        QVERIFY2(com.casa < sem.casa, qPrintable(QStringLiteral("%1 %2").arg(com.casa).arg(sem.casa)));
        // Indexes outside the season give nothing rather than reading past the clubs.
        const Probabilidades nada = Chances::probabilidades(modelo, -1, kNove);
        QCOMPARE(nada.casa + nada.empate + nada.fora, 0.0);
    }

    void importantesExatos_data()
    {
        // One match left, X at home to Z: a win puts X 4th (14 points), a
        // draw 5th (12), a loss 6th behind E (11, more goals).
        QTest::addColumn<int>("clube");
        QTest::addColumn<QVector<double>>("semifinal");
        QTest::addColumn<QVector<double>>("rebaixamento");
        QTest::newRow("X") << int(X) << QVector<double>{1, 0, 0} << QVector<double>{0, 0, 1};
        QTest::newRow("D") << int(D) << QVector<double>{0, 1, 1} << QVector<double>{0, 0, 0};
        QTest::newRow("E") << int(E) << QVector<double>{0, 0, 0} << QVector<double>{1, 1, 0};
        QTest::newRow("A") << int(A) << QVector<double>{1, 1, 1} << QVector<double>{0, 0, 0};
        QTest::newRow("G") << int(G) << QVector<double>{0, 0, 0} << QVector<double>{1, 1, 1};
    }
    void importantesExatos()
    {
        QFETCH(int, clube);
        QFETCH(QVector<double>, semifinal);
        QFETCH(QVector<double>, rebaixamento);
        const Montagem m = nove(1);
        const int temporadas = 20000;
        Chances::Simulacao s(m.t, opcoes(temporadas, false));
        s.inicia();
        s.aguarda();
        const QVector<Importancia> lista = s.importantes(clube);
        QCOMPARE(lista.size(), 1);
        const Importancia& x = lista[0];
        QCOMPARE(x.jogo, m.t.jogos.size() - 1);
        for (int o = 0; o < 3; ++o) {
            QCOMPARE(x.semifinal[o], semifinal[o]);
            QCOMPARE(x.rebaixamento[o], rebaixamento[o]);
        }
        // How often each outcome came: the exact odds at the fit.
        Chances::Modelo fixo = s.modelo();
        fixo.precisao.clear();
        const Probabilidades e = poisson(fixo.mediaCasa(X, Z), fixo.mediaFora(X, Z));
        QVERIFY(dentro(x.vezes.casa, e.casa, temporadas) && dentro(x.vezes.empate, e.empate, temporadas)
                && dentro(x.vezes.fora, e.fora, temporadas));
        // A match that moves nothing weighs nothing (G's fate is settled);
        // any other weighs (A's title depends on whom it meets in the semi-final).
        QCOMPARE(x.peso > 0, clube != G);
    }

    void importantesRecontados_data()
    {
        QTest::addColumn<int>("clube");
        QTest::addColumn<int>("resultado"); // 0 home win, 1 draw, 2 away win
        QTest::newRow("X, vitória em casa") << int(X) << 0;
        QTest::newRow("X, empate") << int(X) << 1;
        QTest::newRow("D, derrota em casa") << int(D) << 2;
        QTest::newRow("A, vitória em casa") << int(A) << 0;
    }
    void importantesRecontados()
    {
        // The chances given an outcome equal those of the seasons played
        // with the match held to that outcome (the strengths fixed, so that
        // the outcome says nothing about them): title, semi-final and
        // relegation, with two matches left.
        QFETCH(int, clube);
        QFETCH(int, resultado);
        const Montagem m = nove(2);
        const int temporadas = 30000;
        Chances::Simulacao s(m.t, opcoes(temporadas, false));
        s.inicia();
        s.aguarda();
        const int jogo = m.t.jogos.size() - 2; // X at home to Z
        const QVector<Importancia> lista = s.importantes(clube, 0);
        QCOMPARE(lista.size(), 2);
        const Importancia* x = lista[0].jogo == jogo ? &lista[0] : &lista[1];
        QCOMPARE(x->jogo, jogo);

        Chances::Temporada presa = m.t;
        presa.jogos[jogo].situacao = Situacao::Projetado;
        presa.jogos[jogo].palpite = resultado == 0 ? Palpite::Vitoria : resultado == 1 ? Palpite::Empate : Palpite::Derrota;
        const Chances::Resultado r = Chances::calcula(presa, opcoes(temporadas, false, 2, 77));
        const Chances::Linha& l = r.linhas[clube];
        const double n = temporadas * (resultado == 0 ? x->vezes.casa : resultado == 1 ? x->vezes.empate : x->vezes.fora);
        QVERIFY(n > 1000);
        auto confere = [&](double medido, const Chances::Chance& c, const char* nome) {
            const QString m = QStringLiteral("%1: %2 contra %3").arg(QLatin1String(nome)).arg(medido).arg(c.valor);
            if (c.decidido)
                QVERIFY2(medido == c.valor, qPrintable(m));
            else
                QVERIFY2(dentro(medido, c.valor, 1 / (1 / n + 1.0 / temporadas)), qPrintable(m));
        };
        confere(x->titulo[resultado], l.titulo, "título");
        confere(x->semifinal[resultado], l.semifinal, "semifinal");
        confere(x->rebaixamento[resultado], l.rebaixamento, "rebaixamento");
    }

    void importantesNaOrdemDoPeso()
    {
        // The list is the largest `peso` first, cut at `maximo`, and holds
        // the matches still open only (a held pick is no longer to play).
        Montagem m = meioDeTemporada(10);
        int preso = -1;
        for (int k = 0; k < m.t.jogos.size() && preso < 0; ++k)
            if (m.t.jogos[k].situacao != Situacao::Concluido) {
                preso = k;
                m.t.jogos[k].situacao = Situacao::Projetado;
                m.t.jogos[k].palpite = Palpite::Empate;
            }
        Chances::Simulacao s(m.t, opcoes(5000, true));
        s.inicia();
        s.aguarda();
        const QVector<Importancia> todos = s.importantes(3, 0);
        QCOMPARE(todos.size(), 21);
        for (int k = 1; k < todos.size(); ++k)
            QVERIFY(todos[k - 1].peso >= todos[k].peso);
        for (const Importancia& x : todos)
            QVERIFY(x.jogo != preso);
        const QVector<Importancia> dez = s.importantes(3);
        QCOMPARE(dez.size(), 10);
        QCOMPARE(dez.last().jogo, todos[9].jogo);
        QVERIFY(s.importantes(-1).isEmpty());
        QVERIFY(s.importantes(10).isEmpty());
    }

    void pontosNecessarios_data()
    {
        // Two matches left, X against Z home and away: X finishes with 8 to
        // 14 points (never 13), 4th only with 14, out of the last four from 12.
        QTest::addColumn<int>("clube");
        QTest::addColumn<QVector<int>>("semifinal");
        QTest::addColumn<QVector<int>>("permanencia");
        QTest::newRow("X") << int(X) << QVector<int>{14, 14, 14} << QVector<int>{12, 12, 12};
        QTest::newRow("A, garantido") << int(A) << QVector<int>{51, 51, 51} << QVector<int>{51, 51, 51};
        QTest::newRow("G, sem chance") << int(G) << QVector<int>{-1, -1, -1} << QVector<int>{-1, -1, -1};
    }
    void pontosNecessarios()
    {
        QFETCH(int, clube);
        QFETCH(QVector<int>, semifinal);
        QFETCH(QVector<int>, permanencia);
        const Chances::Resultado r = Chances::calcula(nove(2).t, opcoes(20000, true));
        const Chances::Linha& l = r.linhas[clube];
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(l.pontosSemifinal[k], semifinal[k]);
            QCOMPARE(l.pontosPermanencia[k], permanencia[k]);
        }
    }

    void pontosNecessariosCrescem()
    {
        // On a season in the middle: more points for a surer place (50 <= 90
        // <= 99 %, a level not reached leaves the higher ones unreached too),
        // and the points needed for a place are reachable ones.
        const Montagem m = meioDeTemporada(12);
        const Chances::Resultado r = Chances::calcula(m.t, opcoes(20000, true));
        int comSemifinal = 0;
        for (const Chances::Linha& l : r.linhas) {
            for (const int* p : {l.pontosSemifinal, l.pontosPermanencia}) {
                for (int k = 1; k < 3; ++k)
                    QVERIFY2(p[k - 1] >= 0 ? (p[k] < 0 || p[k] >= p[k - 1]) : p[k] < 0,
                             qPrintable(QStringLiteral("%1: %2 %3 %4").arg(l.time).arg(p[0]).arg(p[1]).arg(p[2])));
                QVERIFY(p[2] <= 3 * 11);
            }
            comSemifinal += l.pontosSemifinal[0] >= 0;
            // A club more likely than not to reach the semi-finals has a number for 50 %.
            if (l.semifinal.valor > 0.5)
                QVERIFY(l.pontosSemifinal[0] >= 0);
        }
        QVERIFY(comSemifinal >= 4);
    }

    void mesmosNumerosEmUmaEDuasThreads()
    {
        // The record and the counts by points come from each season's own
        // stream: one thread or two give the same numbers.
        const Montagem m = meioDeTemporada(10);
        Chances::Simulacao um(m.t, opcoes(6000, true, 1)), dois(m.t, opcoes(6000, true, 2));
        um.inicia();
        dois.inicia();
        um.aguarda();
        dois.aguarda();
        const Chances::Resultado a = um.resultado(), b = dois.resultado();
        for (int i = 0; i < a.linhas.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(a.linhas[i].pontosSemifinal[k], b.linhas[i].pontosSemifinal[k]);
                QCOMPARE(a.linhas[i].pontosPermanencia[k], b.linhas[i].pontosPermanencia[k]);
            }
        for (int c = 0; c < 10; ++c) {
            const QVector<Importancia> x = um.importantes(c, 0), y = dois.importantes(c, 0);
            QCOMPARE(x.size(), y.size());
            for (int k = 0; k < x.size(); ++k) {
                QCOMPARE(x[k].jogo, y[k].jogo);
                QCOMPARE(x[k].peso, y[k].peso);
                QCOMPARE(x[k].vezes.casa, y[k].vezes.casa);
                for (int o = 0; o < 3; ++o) {
                    QCOMPARE(x[k].titulo[o], y[k].titulo[o]);
                    QCOMPARE(x[k].semifinal[o], y[k].semifinal[o]);
                    QCOMPARE(x[k].rebaixamento[o], y[k].rebaixamento[o]);
                }
            }
        }
    }

    void memoriaDoRegistro()
    {
        // A whole season still to play, 28 clubs and 378 matches, 100,000
        // seasons: the record stays under 100 MB (2 bits a match a season).
        Montagem m(28);
        for (int i = 0; i < 28; ++i)
            for (int j = i + 1; j < 28; ++j)
                m.aberto(i, j);
        Chances::Simulacao s(m.t, opcoes(100000, true));
        QVERIFY(s.memoriaDoRegistro() > 0);
        QVERIFY2(s.memoriaDoRegistro() < 100LL * 1000 * 1000, QByteArray::number(s.memoriaDoRegistro()).constData());
        // The matches that matter are there from the first seasons on.
        Chances::Simulacao poucas(m.t, opcoes(2000, true));
        poucas.inicia();
        poucas.aguarda();
        QCOMPARE(poucas.importantes(0, 0).size(), 378);
        QCOMPARE(poucas.temporada().jogos.size(), 378);
    }
};

QTEST_MAIN(TstImportantes)
#include "tst_importantes.moc"
