// Whether the chances mean what they say: synthetic seasons played with
// strengths drawn at random, their first rounds typed, the chances computed
// and compared with what those seasons then did. The history says nothing
// about the drawn strengths (there is none), so the model's own prior is the
// truth: strengths of sd about 0.31 around average (the season fit's penalty
// of kJogosPrior matches), the base and home advantage of an empty history.
#include "core/chances/Chances.h"
#include "core/data/Ordens.h"
#include "core/quiz/CampeonatoQuiz.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

namespace {

constexpr int kClubes = 28;
constexpr int kRodadas = 27;
constexpr double kBase = 0.0953101798043249; // log 1.1
constexpr double kCasa = 0.3;
constexpr double kDesvio = 0.313; // 1 / sqrt(8 e^(base + casa / 2))

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kTemporadas = 60; // per number of rounds typed
constexpr int kSimulacoes = 300;
#else
constexpr int kTemporadas = 200;
constexpr int kSimulacoes = 500;
#endif

enum Evento { Titulo, Semifinal, Rebaixamento, kEventos };
const char* const kNomes[kEventos] = {"título", "semifinal", "rebaixamento"};

struct Partida {
    int casa, fora, rodada, gols1, gols2;
};

// A single round robin by the circle method, home and away alternating.
QVector<Partida> tabela()
{
    QVector<Partida> jogos;
    std::array<int, kClubes> roda{};
    std::iota(roda.begin(), roda.end(), 0);
    for (int r = 0; r < kRodadas; ++r) {
        for (int k = 0; k < kClubes / 2; ++k) {
            int a = roda[k], b = roda[kClubes - 1 - k];
            if ((r + k) % 2)
                std::swap(a, b);
            jogos.append({a, b, r + 1, 0, 0});
        }
        std::rotate(roda.begin() + 1, roda.end() - 1, roda.end());
    }
    return jogos;
}

struct Sintetica {
    QVector<double> ataque, defesa;
    QVector<Partida> jogos;
    std::array<QVector<int>, kEventos> ocorreu; // per club, 0 or 1
};

// The standings order of the matches up to round `ate`, clubs from 0.
QVector<int> ordem(const QVector<Partida>& jogos, int ate)
{
    QVector<Ordens::ChaveClassificacao> c(kClubes);
    for (int i = 0; i < kClubes; ++i)
        c[i].posicaoNome = i;
    for (const Partida& p : jogos) {
        if (p.rodada > ate)
            continue;
        auto soma = [&](int i, int pro, int contra) {
            c[i].pontos += pro > contra ? 3 : (pro == contra ? 1 : 0);
            c[i].vitorias += pro > contra;
            c[i].saldoGols += pro - contra;
            c[i].golsPro += pro;
        };
        soma(p.casa, p.gols1, p.gols2);
        soma(p.fora, p.gols2, p.gols1);
    }
    QVector<int> o(kClubes);
    std::iota(o.begin(), o.end(), 0);
    std::sort(o.begin(), o.end(), [&](int a, int b) { return Ordens::antes(c[a], c[b]); });
    return o;
}

Sintetica joga(std::mt19937_64& g)
{
    Sintetica s;
    std::normal_distribution<double> forca(0.0, kDesvio);
    for (int i = 0; i < kClubes; ++i) {
        s.ataque.append(forca(g));
        s.defesa.append(forca(g));
    }
    auto gols = [&](int casa, int fora, bool emCasa) {
        return std::poisson_distribution<int>(std::exp(kBase + (emCasa ? kCasa : 0) + s.ataque[casa] - s.defesa[fora]))(g);
    };
    s.jogos = tabela();
    for (Partida& p : s.jogos) {
        p.gols1 = gols(p.casa, p.fora, true);
        p.gols2 = gols(p.fora, p.casa, false);
    }
    const QVector<int> o = ordem(s.jogos, kRodadas);
    QVector<int> pos(kClubes);
    for (int k = 0; k < kClubes; ++k)
        pos[o[k]] = k;
    // Two legs, the better-placed club at home second and named first in the second leg.
    auto confronto = [&](int a, int b) {
        const int melhor = pos[a] < pos[b] ? a : b, pior = melhor == a ? b : a;
        const Quiz::Partida ida{pior, melhor, gols(pior, melhor, true), gols(melhor, pior, false)};
        const Quiz::Partida volta{melhor, pior, gols(melhor, pior, true), gols(pior, melhor, false)};
        return Quiz::vencedor(ida, volta);
    };
    const int campeao = confronto(confronto(o[0], o[3]), confronto(o[1], o[2]));
    for (auto& v : s.ocorreu)
        v.fill(0, kClubes);
    s.ocorreu[Titulo][campeao] = 1;
    for (int k = 0; k < 4; ++k) {
        s.ocorreu[Semifinal][o[k]] = 1;
        s.ocorreu[Rebaixamento][o[kClubes - 1 - k]] = 1;
    }
    return s;
}

Chances::Temporada digitada(const Sintetica& s, int rodadas)
{
    Chances::Temporada t;
    for (int i = 0; i < kClubes; ++i)
        t.clubes.append({i + 1, QStringLiteral("Time %1").arg(i + 1), i});
    for (const Partida& p : s.jogos) {
        Chances::Jogo j;
        j.casa = p.casa;
        j.fora = p.fora;
        if (p.rodada <= rodadas) {
            j.situacao = Regras::Situacao::Concluido;
            j.gols1 = p.gols1;
            j.gols2 = p.gols2;
        } else {
            j.situacao = Regras::Situacao::NaoJogado;
        }
        t.jogos.append(j);
    }
    return t;
}

struct Previsao {
    double p;
    int ocorreu;
    double base; // the points-only baseline
};

// Predictions binned by value: the mean prediction against the observed
// frequency, the gap in standard errors of the bin (sqrt(sum p(1 - p)) / k).
struct Bin {
    double de, ate;
    int k = 0;
    double soma = 0, variancia = 0;
    int ocorridos = 0;
};

QVector<Bin> bins(const QVector<Previsao>& v)
{
    const double limites[] = {0, 0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.98, 1.0000001};
    QVector<Bin> b;
    for (size_t i = 0; i + 1 < std::size(limites); ++i)
        b.append({limites[i], limites[i + 1]});
    for (const Previsao& x : v)
        for (Bin& y : b)
            if (x.p >= y.de && x.p < y.ate) {
                ++y.k;
                y.soma += x.p;
                y.variancia += x.p * (1 - x.p);
                y.ocorridos += x.ocorreu;
                break;
            }
    return b;
}

double brier(const QVector<Previsao>& v, bool base)
{
    double s = 0;
    for (const Previsao& x : v) {
        const double p = base ? x.base : x.p;
        s += (p - x.ocorreu) * (p - x.ocorreu);
    }
    return s / std::max<qsizetype>(1, v.size());
}

// Overconfidence pooled over every bin: predictions above the base rate
// counted with +1, below with -1, the observed minus predicted sum in
// standard errors. Too sure of itself: strongly negative.
double confianca(const QVector<Previsao>& v)
{
    double media = 0;
    for (const Previsao& x : v)
        media += x.p;
    media /= std::max<qsizetype>(1, v.size());
    double d = 0, var = 0;
    for (const Previsao& x : v) {
        const double sinal = x.p > media ? 1 : -1;
        d += sinal * (x.ocorreu - x.p);
        var += x.p * (1 - x.p);
    }
    return var > 0 ? d / std::sqrt(var) : 0;
}

} // namespace

class TstCalibracao : public QObject {
    Q_OBJECT

private slots:
    void calibracao_data()
    {
        QTest::addColumn<int>("rodadas");
        QTest::newRow("5 rodadas") << 5;
        QTest::newRow("14 rodadas") << 14;
        QTest::newRow("22 rodadas") << 22;
    }

    void calibracao()
    {
        QFETCH(int, rodadas);
        std::mt19937_64 g(20010000 + rodadas);
        std::array<QVector<Previsao>, kEventos> previsoes;
        QVector<QVector<int>> porPosicao; // per season: club at each place after the typed rounds
        QVector<Sintetica> temporadas;
        for (int k = 0; k < kTemporadas; ++k) {
            const Sintetica s = joga(g);
            Chances::Opcoes o;
            o.simulacoes = kSimulacoes;
            o.semente = static_cast<quint64>(k);
            const Chances::Resultado r = Chances::calcula(digitada(s, rodadas), o);
            QCOMPARE(r.linhas.size(), kClubes);
            for (int i = 0; i < kClubes; ++i) {
                const Chances::Linha& l = r.linhas[i];
                const int clube = l.codigo - 1;
                previsoes[Titulo].append({l.titulo.valor, s.ocorreu[Titulo][clube], 0});
                previsoes[Semifinal].append({l.semifinal.valor, s.ocorreu[Semifinal][clube], 0});
                previsoes[Rebaixamento].append({l.rebaixamento.valor, s.ocorreu[Rebaixamento][clube], 0});
            }
            porPosicao.append(ordem(s.jogos, rodadas));
            temporadas.append(s);
        }
        // The points-only baseline: how often the club in each place after the
        // typed rounds went on to each outcome, over these very seasons.
        for (int e = 0; e < kEventos; ++e) {
            QVector<double> freq(kClubes, 0);
            for (int k = 0; k < kTemporadas; ++k)
                for (int pos = 0; pos < kClubes; ++pos)
                    freq[pos] += temporadas[k].ocorreu[e][porPosicao[k][pos]];
            for (int k = 0; k < kTemporadas; ++k)
                for (int pos = 0; pos < kClubes; ++pos) {
                    const int clube = porPosicao[k][pos];
                    // The Resultado lines come in clube order (codes 1..28).
                    previsoes[e][k * kClubes + clube].base = freq[pos] / kTemporadas;
                }
        }

        QString falhas;
        for (int e = 0; e < kEventos; ++e) {
            qInfo().noquote() << QStringLiteral("%1 rodadas, %2 (%3 temporadas, %4 simulações cada):")
                                     .arg(rodadas).arg(QString::fromUtf8(kNomes[e])).arg(kTemporadas).arg(kSimulacoes);
            qInfo().noquote() << "  faixa        n   prevista  observada  erros-padrão";
            for (const Bin& b : bins(previsoes[e])) {
                if (b.k == 0)
                    continue;
                const double prev = b.soma / b.k, obs = double(b.ocorridos) / b.k;
                const double ep = std::sqrt(b.variancia) / b.k;
                const double z = ep > 0 ? (obs - prev) / ep : 0;
                qInfo().noquote() << QStringLiteral("  %1-%2 %3   %4     %5     %6")
                                         .arg(b.de, 4, 'f', 2).arg(std::min(b.ate, 1.0), 4, 'f', 2).arg(b.k, 5)
                                         .arg(prev, 0, 'f', 3).arg(obs, 0, 'f', 3).arg(z, 5, 'f', 1);
                // A bin with enough expected events and non-events is within 3 standard errors.
                if (b.variancia >= 5 && std::abs(z) > 3)
                    falhas += QStringLiteral("%1, faixa %2-%3: prevista %4, observada %5 (%6 erros-padrão)\n")
                                  .arg(QString::fromUtf8(kNomes[e])).arg(b.de).arg(b.ate).arg(prev).arg(obs).arg(z);
            }
            const double bm = brier(previsoes[e], false), bb = brier(previsoes[e], true);
            const double c = confianca(previsoes[e]);
            qInfo().noquote() << QStringLiteral("  Brier %1 contra %2 só dos pontos; excesso de confiança %3 erros-padrão")
                                     .arg(bm, 0, 'f', 4).arg(bb, 0, 'f', 4).arg(c, 0, 'f', 1);
            if (!(bm < bb))
                falhas += QStringLiteral("%1: Brier %2 não é melhor que o dos pontos, %3\n")
                              .arg(QString::fromUtf8(kNomes[e])).arg(bm).arg(bb);
            if (std::abs(c) > 3)
                falhas += QStringLiteral("%1: confiança fora do observado em %2 erros-padrão\n")
                              .arg(QString::fromUtf8(kNomes[e])).arg(c);
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas));
    }
};

QTEST_GUILESS_MAIN(TstCalibracao)
#include "tst_calibracao.moc"
