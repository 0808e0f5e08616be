// The model behind the chances.
//
// Goals. In a match of home club i against away club j, the two clubs' goals
// are independent Poisson counts with means
//     home: exp(base + casa + ataque[i] - defesa[j])
//     away: exp(base + ataque[j] - defesa[i])
// (a higher `defesa` concedes fewer goals).
//
// Strengths. The parameters are fitted twice by penalised maximum likelihood,
// each fit a handful of Newton steps on the 2n + 2 parameters (the Poisson
// log-likelihood is concave, so the steps converge from any start):
//  1. the prior, from the all-time matches between the season's clubs
//     (`Confrontos`), with a ridge toward average strength worth about 35
//     matches, so that a club with a season or two of history stays near
//     average instead of being judged on a handful of results. Each match
//     can weigh by its age, 2^(-age / kMeiaVida), so that recent seasons
//     count more; the half-life is chosen by how well the prior fitted on
//     the years before Y predicts the matches of Y (mean ranked probability
//     score of the home/draw/away odds, every Y from 1981 to 2000, printed
//     by tst_historia). On the shipped history the score falls steadily as
//     the half-life grows: 0.2184 at 1 year, 0.2157 at 4, 0.2149 at 8,
//     0.2145 at 16, 0.2144 at 24, 0.2144 without decay, against 0.2236 for
//     the home-win rate of the years before. So kMeiaVida is 0: no decay.
//     That history (1971-2000) is a seeded simulation around the real
//     champions and participants in which each club keeps one strength for
//     all thirty years, so it cannot reward a decay; the check is there to
//     choose again on a history whose strengths move;
//  2. this season, from the concluded first-phase matches, with a Gaussian
//     penalty toward the prior worth about kJogosPrior matches per club.
// Before any result is typed the prior alone decides (the clubs with the
// better history are favourites); after a few rounds the season's own
// results weigh as much as the prior, and they dominate by the end.
//
// Uncertainty. The fitted strengths are estimates: taking them as the truth
// made the chances surer than the data allow (on synthetic seasons every
// high bin of the title and relegation came out too high, every low bin too
// low). So the simulated seasons draw their strengths from the normal
// approximation around the season fit, the inverse of the fit's Hessian as
// covariance (Modelo::precisao holds its Cholesky factor L; the draw is
// fit + L^-T z, z standard normal), and play their matches with them. A set
// of strengths serves a few consecutive seasons (one each in a short run,
// five each in the page's 100,000: 20,000 sets), its goal tables looked up
// once for all of them: drawing a set for every season cost half again as
// much time, while sharing a set among twenty seasons made the title and
// semi-final chances wander about three times the sampling error from seed
// to seed, and five about 1.3 times. Each set has its own stream, so the
// numbers still do not depend on the threads; settled outcomes come from the
// points alone and stay exact. tst_calibracao checks the chances against
// what synthetic seasons then did.
//
// Odds of a match (`probabilidades`): the same model without simulation, the
// two log-rates' joint normal integrated by a Gauss-Hermite rule.
//
// Record. Each season keeps its outcome of every match still to play (2 bits)
// and each club's first-phase place and the champion, about 12 MB for 100,000
// seasons of a whole season to play: `importantes` counts from it how a
// club's chances move with each match's outcome, with no new simulation. The
// points needed for a place are counted by final points as the seasons end.
//
// Seasons. Concluded matches keep their results. A projected match held to
// its pick draws its score from the model at the fit restricted to the
// picked outcome (its points are the pick's anyway); every other match
// draws both scores with the season's strengths. The first
// phase is ranked with the standings keys (Ordens::antes); the semi-finals
// (1st v 4th, 2nd v 3rd) and the final are two legs each, decided by the
// tie rule of the quiz championship (Regras::vencedor: points over both legs,
// then goals over both legs) with the better-placed club of the first phase
// winning a full tie. Typed knock-out results count once the whole first
// phase is concluded, when the placeholders stand for known clubs.
#include "core/chances/Chances.h"

#include "core/data/Banco.h"
#include "core/data/Dataset.h"
#include "core/data/Estatisticas.h"
#include "core/data/Ordens.h"
#include "core/errors/Erros.h"
#include "core/data/Regras.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDate>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace Chances {

namespace {

using Regras::Palpite;
using Regras::Situacao;

constexpr double kJogosPrior = 8.0;  // weight of the prior per club, in matches
constexpr double kCristaHistoria = 40.0; // ridge of the all-time fit toward average (about 35 matches)
constexpr int kPassosNewton = 8;
constexpr int kMaxGols = 20;        // scores drawn from 0 to 20; the rest of the tail counts as 20
constexpr int kBloco = 1000;        // seasons per block of work
constexpr int kConjuntos = 20000;   // strength sets drawn at least, in a long run
constexpr int kZona = 4;            // semi-final places and relegation places
constexpr qint64 kMaxRegistro = qint64(256) << 20; // bytes of the record of the seasons' results
// Goal tables on a grid of log-rates, steps of 1/128 from e^-4 to e^3 goals:
// a log-rate between two steps takes either at random, in proportion to how
// near it is, so that the goals' distribution is off by the square of the
// step only (a plain nearest step biased a close place race by 0.8 points).
constexpr double kEtaMin = -4.0;
constexpr double kEtaMax = 3.0;
constexpr double kPassosEta = 128.0;
constexpr int kGrade = static_cast<int>((kEtaMax - kEtaMin) * kPassosEta) + 1;

// ---------------------------------------------------------------- fitting

struct Penalidade {
    QVector<double> alvo, peso;
};

// Cholesky factor of the symmetric positive definite h, in place (lower triangle).
bool cholesky(QVector<double>& h, int m)
{
    for (int j = 0; j < m; ++j) {
        double s = h[j * m + j];
        for (int k = 0; k < j; ++k)
            s -= h[j * m + k] * h[j * m + k];
        if (!(s > 0))
            return false;
        const double r = std::sqrt(s);
        h[j * m + j] = r;
        for (int i = j + 1; i < m; ++i) {
            double t = h[i * m + j];
            for (int k = 0; k < j; ++k)
                t -= h[i * m + k] * h[j * m + k];
            h[i * m + j] = t / r;
        }
    }
    for (int i = 0; i < m; ++i)
        for (int j = i + 1; j < m; ++j)
            h[i * m + j] = 0;
    return true;
}

// Cholesky solve of the symmetric positive definite system h x = g (h is overwritten).
bool resolve(QVector<double>& h, QVector<double>& g, int m)
{
    if (!cholesky(h, m))
        return false;
    for (int i = 0; i < m; ++i) {
        double t = g[i];
        for (int k = 0; k < i; ++k)
            t -= h[i * m + k] * g[k];
        g[i] = t / h[i * m + i];
    }
    for (int i = m - 1; i >= 0; --i) {
        double t = g[i];
        for (int k = i + 1; k < m; ++k)
            t -= h[k * m + i] * g[k];
        g[i] = t / h[i * m + i];
    }
    return true;
}

struct Observacao {
    int casa, fora, gols1, gols2;
    double peso = 1.0;
};

// Gradient g and Hessian h of the penalised negative log-likelihood at p.
// Parameters: [base, casa, ataque 0..n-1, defesa 0..n-1].
void derivadas(int n, const QVector<Observacao>& dados, const Penalidade& pen, const QVector<double>& p,
               QVector<double>& h, QVector<double>& g)
{
    const int m = 2 * n + 2;
    h.fill(0.0, m * m);
    g.fill(0.0, m);
    auto soma = [&](const int idx[4], const double sinal[4], double eta, int gols, double peso) {
        const double lambda = peso * std::exp(std::min(eta, 5.0));
        for (int a = 0; a < 4; ++a) {
            if (idx[a] < 0)
                continue;
            g[idx[a]] += sinal[a] * (lambda - peso * gols);
            for (int b = 0; b < 4; ++b)
                if (idx[b] >= 0)
                    h[idx[a] * m + idx[b]] += sinal[a] * sinal[b] * lambda;
        }
    };
    for (const Observacao& o : dados) {
        const int i1[4] = {0, 1, 2 + o.casa, 2 + n + o.fora};
        const double s1[4] = {1, 1, 1, -1};
        soma(i1, s1, p[0] + p[1] + p[2 + o.casa] - p[2 + n + o.fora], o.gols1, o.peso);
        const int i2[4] = {0, -1, 2 + o.fora, 2 + n + o.casa};
        const double s2[4] = {1, 0, 1, -1};
        soma(i2, s2, p[0] + p[2 + o.fora] - p[2 + n + o.casa], o.gols2, o.peso);
    }
    for (int k = 0; k < m; ++k) {
        h[k * m + k] += pen.peso[k];
        g[k] += pen.peso[k] * (p[k] - pen.alvo[k]);
    }
}

QVector<double> newton(int n, const QVector<Observacao>& dados, const Penalidade& pen, QVector<double> p)
{
    const int m = 2 * n + 2;
    QVector<double> h, g;
    for (int passo = 0; passo < kPassosNewton; ++passo) {
        derivadas(n, dados, pen, p, h, g);
        if (!resolve(h, g, m))
            break;
        double maior = 0;
        for (int k = 0; k < m; ++k)
            maior = std::max(maior, std::abs(g[k]));
        const double escala = maior > 1.0 ? 1.0 / maior : 1.0; // damped far from the optimum
        for (int k = 0; k < m; ++k)
            p[k] -= escala * g[k];
        if (maior < 1e-9)
            break;
    }
    return p;
}

// ---------------------------------------------------------------- drawing

// SplitMix64: one stream per season, so the numbers do not depend on the threads.
struct Gerador {
    quint64 s;
    Gerador(quint64 semente, quint64 temporada)
        : s(semente * 0x9E3779B97F4A7C15ULL ^ (temporada + 1) * 0xD1B54A32D192ED03ULL)
    {
        proximo();
    }
    quint64 proximo()
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

// Standard normal quantiles at (k + 0.5) / 4096, computed once: a normal draw
// is the quantile of 32 random bits, interpolated between two of them (the
// tails beyond about 3.7 sd are cut, which the strengths' draw can spare; it is
// several times cheaper than a logarithm per pair).
constexpr int kQuantis = 4096;
const double* quantis()
{
    static const std::vector<double> q = [] {
        std::vector<double> v(kQuantis + 1);
        for (int k = 0; k < kQuantis; ++k) {
            const double p = (k + 0.5) / kQuantis;
            double lo = -10, hi = 10;
            for (int i = 0; i < 60; ++i) {
                const double mid = (lo + hi) / 2;
                (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
            }
            v[k] = (lo + hi) / 2;
        }
        v[kQuantis] = v[kQuantis - 1];
        return v;
    }();
    return q.data();
}

inline double normal(const double* q, quint32 u)
{
    const quint32 k = u >> 20;
    const double f = (u & 0xFFFFFu) * (1.0 / 1048576.0);
    return q[k] + f * (q[k + 1] - q[k]);
}

QVector<double> poisson(double lambda)
{
    QVector<double> p(kMaxGols + 1);
    double t = std::exp(-lambda), soma = 0;
    for (int k = 0; k < kMaxGols; ++k) {
        p[k] = t;
        soma += t;
        t *= lambda / (k + 1);
    }
    p[kMaxGols] = std::max(0.0, 1.0 - soma);
    return p;
}

// Cumulative thresholds on the 32-bit scale: a draw u gives the first k with u < limite[k].
// A guide per 64th of the range starts the search near its end (most draws
// stop at the first comparison).
constexpr int kBitsGuia = 6;
struct Tabela {
    quint32 limite[kMaxGols + 1];
    quint8 guia[1 << kBitsGuia];
    int sorteia(quint32 u) const
    {
        int k = guia[u >> (32 - kBitsGuia)];
        while (k < kMaxGols && u >= limite[k])
            ++k;
        return k;
    }
};

Tabela tabela(const QVector<double>& p)
{
    Tabela t;
    double f = 0;
    for (int k = 0; k <= kMaxGols; ++k) {
        f += p[k];
        t.limite[k] = static_cast<quint32>(std::min(4294967295.0, std::floor(f * 4294967296.0)));
    }
    t.limite[kMaxGols] = 0xFFFFFFFFu;
    for (int g = 0; g < (1 << kBitsGuia); ++g) {
        const quint32 inicio = static_cast<quint32>(g) << (32 - kBitsGuia);
        int k = 0;
        while (k < kMaxGols && inicio >= t.limite[k])
            ++k;
        t.guia[g] = static_cast<quint8>(k);
    }
    return t;
}

// A first-phase match still to be decided.
struct Variavel {
    int jogo; // index into Temporada::jogos
    int casa, fora;
    bool presa; // held to a pick: the score comes from `placares`
    QVector<quint32> limites; // cumulative, 32-bit scale, over `placares`
    QVector<std::pair<quint8, quint8>> placares;
};

int pontosDe(int a, int b) { return a > b ? 3 : (a == b ? 1 : 0); }

bool combina(Palpite p, int g1, int g2)
{
    switch (p) {
    case Palpite::Vitoria:
        return g1 > g2;
    case Palpite::Empate:
        return g1 == g2;
    case Palpite::Derrota:
        return g1 < g2;
    case Palpite::Nenhum:
        break;
    }
    return true;
}

// The winner of a two-legged tie between clubs (indexes), `pos` their places
// in the first phase (from 0). The tie rule gives a full tie to the side
// named first in the second leg: the better-placed club is named first.
int vencedorDoConfronto(const Regras::Partida& ida, Regras::Partida volta, const int* pos)
{
    if (pos[volta.time2] < pos[volta.time1]) {
        std::swap(volta.time1, volta.time2);
        std::swap(volta.gols1, volta.gols2);
    }
    return Regras::vencedor(ida, volta);
}

// A knock-out leg as it is to be played: fixed, held to a pick or free.
struct PernaPlano {
    int vaga1, vaga2;
    enum class Tipo { Livre, Fixa, Presa } tipo = Tipo::Livre;
    int gols1 = 0, gols2 = 0;
    Palpite palpite = Palpite::Nenhum;
};

// The points needed: from seasons counted by a club's final points
// (conta[3 * p + 0] seasons with p points, conta[3 * p + coluna] of them with
// the place), the fewest points from which the rate of the place is at least
// each level. The rates by points are made non-decreasing first (pooling
// adjacent values weighed by their seasons), since a few seasons at one total
// can be off by chance while more points never hurt.
void pontosNecessarios(const qint64* conta, int maxPontos, int coluna, int* saida)
{
    struct Grupo {
        int de;
        double sim, total;
    };
    std::vector<Grupo> grupos;
    for (int p = 0; p <= maxPontos; ++p) {
        const qint64 t = conta[3 * p];
        if (t == 0)
            continue;
        grupos.push_back({p, double(conta[3 * p + coluna]), double(t)});
        while (grupos.size() > 1) {
            Grupo& a = grupos[grupos.size() - 2];
            const Grupo& b = grupos.back();
            if (a.sim / a.total <= b.sim / b.total)
                break;
            a.sim += b.sim;
            a.total += b.total;
            grupos.pop_back();
        }
    }
    for (int nivel = 0; nivel < 3; ++nivel) {
        saida[nivel] = -1;
        for (const Grupo& g : grupos)
            if (g.sim >= kNiveisPontos[nivel] * g.total) {
                saida[nivel] = g.de;
                break;
            }
    }
}

} // namespace

// ---------------------------------------------------------------- model

double Modelo::mediaCasa(int i, int j) const { return std::exp(base + casa + ataque[i] - defesa[j]); }
double Modelo::mediaFora(int i, int j) const { return std::exp(base + ataque[j] - defesa[i]); }

namespace {

// Parameters: [base, casa, ataque 0..n-1, defesa 0..n-1].
Modelo modeloDe(int n, const QVector<double>& p)
{
    Modelo r;
    r.base = p[0];
    r.casa = p[1];
    r.ataque.resize(n);
    r.defesa.resize(n);
    for (int i = 0; i < n; ++i) {
        r.ataque[i] = p[2 + i];
        r.defesa[i] = p[2 + n + i];
    }
    return r;
}

QVector<double> parametrosPriori(int n, const QVector<Historico>& historico, double ano, double meiaVida)
{
    const int m = 2 * n + 2;
    QVector<Observacao> historia;
    historia.reserve(historico.size());
    for (const Historico& h : historico) {
        const double idade = std::max(0.0, ano - h.ano);
        const double peso = meiaVida > 0 ? std::exp2(-idade / meiaVida) : 1.0;
        historia.append({h.time1, h.time2, h.gols1, h.gols2, peso});
    }
    Penalidade pen;
    pen.alvo.fill(0.0, m);
    pen.peso.fill(kCristaHistoria, m);
    pen.alvo[0] = std::log(1.1);
    pen.alvo[1] = 0.3;
    pen.peso[0] = pen.peso[1] = 1.0;
    return newton(n, historia, pen, pen.alvo);
}

// The prior of a season's clubs. It is fitted with the clubs in the order of
// their codes and then put in the season's order, so that the same clubs and
// history give the same prior whatever order the season lists them in; the
// last one is kept, since every season of the chances by round and every run
// of the page share it.
QVector<double> prioriDaTemporada(const Temporada& t)
{
    const int n = static_cast<int>(t.clubes.size());
    QVector<int> porCodigo(n); // canonical place -> index into t.clubes
    std::iota(porCodigo.begin(), porCodigo.end(), 0);
    std::stable_sort(porCodigo.begin(), porCodigo.end(),
                     [&](int a, int b) { return t.clubes[a].codigo < t.clubes[b].codigo; });
    QVector<int> lugar(n);
    QVector<int> codigos(n);
    for (int k = 0; k < n; ++k) {
        lugar[porCodigo[k]] = k;
        codigos[k] = t.clubes[porCodigo[k]].codigo;
    }
    QVector<Historico> historico = t.historico;
    for (Historico& h : historico) {
        h.time1 = h.time1 >= 0 && h.time1 < n ? lugar[h.time1] : h.time1;
        h.time2 = h.time2 >= 0 && h.time2 < n ? lugar[h.time2] : h.time2;
    }
    static std::mutex trava;
    static QVector<int> codigosGuardados;
    static QVector<Historico> historicoGuardado;
    static QVector<double> guardada;
    auto igual = [](const Historico& a, const Historico& b) {
        return a.time1 == b.time1 && a.time2 == b.time2 && a.gols1 == b.gols1 && a.gols2 == b.gols2 && a.ano == b.ano;
    };
    QVector<double> canonica;
    {
        std::lock_guard<std::mutex> g(trava);
        if (codigos == codigosGuardados && historico.size() == historicoGuardado.size()
            && std::equal(historico.cbegin(), historico.cend(), historicoGuardado.cbegin(), igual))
            canonica = guardada;
    }
    if (canonica.isEmpty()) {
        canonica = parametrosPriori(n, historico, kAnoTemporada, kMeiaVida);
        std::lock_guard<std::mutex> g(trava);
        codigosGuardados = codigos;
        historicoGuardado = historico;
        guardada = canonica;
    }
    QVector<double> p(2 * n + 2);
    p[0] = canonica[0];
    p[1] = canonica[1];
    for (int i = 0; i < n; ++i) {
        p[2 + i] = canonica[2 + lugar[i]];
        p[2 + n + i] = canonica[2 + n + lugar[i]];
    }
    return p;
}

} // namespace

Modelo priori(int clubes, const QVector<Historico>& historico, double ano, double meiaVida)
{
    const int n = std::max(0, clubes);
    return modeloDe(n, parametrosPriori(n, historico, ano, meiaVida));
}

Modelo ajusta(const Temporada& t)
{
    const int n = static_cast<int>(t.clubes.size());
    const int m = 2 * n + 2;
    if (n == 0)
        return modeloDe(0, {std::log(1.1), 0.3});

    // 1. The all-time prior, recent seasons weighing more.
    QVector<double> p = prioriDaTemporada(t);
    Penalidade pen;

    // 2. The season, shrunk toward the prior.
    QVector<Observacao> temporada;
    for (const Jogo& j : t.jogos)
        if (j.situacao == Situacao::Concluido)
            temporada.append({j.casa, j.fora, j.gols1, j.gols2});
    pen.alvo = p;
    const double informacao = kJogosPrior * std::exp(p[0] + p[1] / 2);
    pen.peso.fill(informacao, m);
    pen.peso[0] = pen.peso[1] = 200.0;
    p = newton(n, temporada, pen, p);

    // The curvature at the fit: the precision of the normal approximation.
    Modelo r = modeloDe(n, p);
    QVector<double> h, g;
    derivadas(n, temporada, pen, p, h, g);
    if (cholesky(h, m))
        r.precisao = h;
    return r;
}

// ---------------------------------------------------------------- match odds

namespace {

// Gauss-Hermite rule for the standard normal, 9 nodes: exact for polynomials
// up to degree 17, far more than the smooth odds of a match need.
constexpr double kNos[9][2] = {
    {-4.512745863399783, 2.234584400774657e-05}, {-3.205429002856470, 2.789141321231764e-03},
    {-2.076847978677830, 4.991640676521785e-02}, {-1.023255663789132, 2.440975028949394e-01},
    {0.0, 4.063492063492063e-01},                {1.023255663789132, 2.440975028949394e-01},
    {2.076847978677830, 4.991640676521785e-02},  {3.205429002856470, 2.789141321231764e-03},
    {4.512745863399783, 2.234584400774657e-05}};

// Home win, draw and away win of two Poisson scores with log-rates eta1, eta2
// (each cut at kMaxGols, the tail counting as kMaxGols, as the draws do).
void poissonEm(double lambda, double* p)
{
    double t = std::exp(-lambda), soma = 0;
    for (int k = 0; k < kMaxGols; ++k) {
        p[k] = t;
        soma += t;
        t *= lambda / (k + 1);
    }
    p[kMaxGols] = std::max(0.0, 1.0 - soma);
}

Probabilidades resultadoPoisson(double eta1, double eta2)
{
    double p1[kMaxGols + 1], p2[kMaxGols + 1];
    poissonEm(std::exp(std::clamp(eta1, kEtaMin, kEtaMax)), p1);
    poissonEm(std::exp(std::clamp(eta2, kEtaMin, kEtaMax)), p2);
    Probabilidades r;
    double acumulada = 0; // P(home goals < b)
    for (int b = 0; b <= kMaxGols; ++b) {
        r.fora += p2[b] * acumulada;
        r.empate += p2[b] * p1[b];
        acumulada += p1[b];
    }
    r.casa = std::max(0.0, 1.0 - r.fora - r.empate);
    return r;
}

// The variance of a·x and the covariance of a·x and b·x where x ~ N(fit, (L L^T)^-1):
// with L y = a, L w = b they are y·y and y·w.
void covariancias(const QVector<double>& l, int m, QVector<double> a, QVector<double> b, double& va, double& vb, double& cab)
{
    for (QVector<double>* v : {&a, &b})
        for (int i = 0; i < m; ++i) {
            double t = (*v)[i];
            for (int k = 0; k < i; ++k)
                t -= l[i * m + k] * (*v)[k];
            (*v)[i] = t / l[i * m + i];
        }
    va = vb = cab = 0;
    for (int i = 0; i < m; ++i) {
        va += a[i] * a[i];
        vb += b[i] * b[i];
        cab += a[i] * b[i];
    }
}

} // namespace

Probabilidades probabilidades(const Modelo& m, int casa, int fora)
{
    const int n = static_cast<int>(m.ataque.size());
    if (casa < 0 || fora < 0 || casa >= n || fora >= n || m.defesa.size() != n)
        return {};
    const double eta1 = m.base + m.casa + m.ataque[casa] - m.defesa[fora];
    const double eta2 = m.base + m.ataque[fora] - m.defesa[casa];
    const int k = 2 * n + 2;
    if (m.precisao.size() != k * k)
        return resultadoPoisson(eta1, eta2);
    // The two log-rates are linear in the parameters, so under the normal
    // approximation they are jointly normal: integrate the odds over them.
    QVector<double> a(k, 0.0), b(k, 0.0);
    a[0] = a[1] = 1;
    a[2 + casa] += 1;
    a[2 + n + fora] -= 1;
    b[0] = 1;
    b[2 + fora] += 1;
    b[2 + n + casa] -= 1;
    double v1, v2, c12;
    covariancias(m.precisao, k, a, b, v1, v2, c12);
    // eta1 = mean + s11 z1, eta2 = mean + s21 z1 + s22 z2 with z1, z2 independent.
    const double s11 = std::sqrt(std::max(0.0, v1));
    const double s21 = s11 > 0 ? c12 / s11 : 0.0;
    const double s22 = std::sqrt(std::max(0.0, v2 - s21 * s21));
    Probabilidades r;
    for (const auto& [z1, w1] : kNos)
        for (const auto& [z2, w2] : kNos) {
            const Probabilidades x = resultadoPoisson(eta1 + s11 * z1, eta2 + s21 * z1 + s22 * z2);
            r.casa += w1 * w2 * x.casa;
            r.empate += w1 * w2 * x.empate;
            r.fora += w1 * w2 * x.fora;
        }
    const double soma = r.casa + r.empate + r.fora;
    r.casa /= soma;
    r.empate /= soma;
    r.fora /= soma;
    return r;
}

namespace {

// What the odds depend on, read cheaply for the screens' every refresh: the
// season's matches as stored and a summary of the history, in this file.
QByteArray chaveDosJogos(QSqlDatabase db)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(db.databaseName().toUtf8());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Cod_Jogo, Time1, Time2, Situacao, Gols_Time1, Gols_Time2, Proj_Time1, Rodada, Dia "
                               "FROM Jogos WHERE Apostador = 'W' ORDER BY Dia, Hora, Cod_Jogo")))
        return {}; // read again in full, which reports the failure
    while (q.next())
        for (int k = 0; k < 9; ++k) {
            h.addData(q.value(k).toString().toUtf8());
            h.addData(QByteArrayView("|", 1));
        }
    if (!q.exec(QStringLiteral("SELECT count(*), total(Gols_Time1), total(Gols_Time2), total(Cod_Time1 * Cod_Time2) "
                               "FROM Confrontos")) || !q.next())
        return {};
    for (int k = 0; k < 4; ++k)
        h.addData(q.value(k).toString().toUtf8() + '|');
    return h.result();
}

} // namespace

QHash<int, Probabilidades> probabilidadesDosJogos(QSqlDatabase db)
{
    const QByteArray chave = chaveDosJogos(db);
    static std::mutex trava;
    static QByteArray ultima;
    static QHash<int, Probabilidades> guardadas;
    {
        std::lock_guard<std::mutex> g(trava);
        if (!ultima.isEmpty() && ultima == chave)
            return guardadas;
    }
    const Temporada t = le(db);
    const Modelo m = ajusta(t);
    QHash<int, Probabilidades> r;
    for (const Jogo& j : t.jogos)
        if (j.situacao != Situacao::Concluido)
            r.insert(j.codigo, probabilidades(m, j.casa, j.fora));
    std::lock_guard<std::mutex> g(trava);
    ultima = chave;
    guardadas = r;
    return r;
}

// ---------------------------------------------------------------- reading

namespace {

// The date at the start of a text "yyyy-MM-dd…", as QDate::fromString reads
// its first ten characters in ISO form; the plain form is read digit by
// digit (the history has thousands of them), anything else by QDate.
QDate dataIso(const QString& texto)
{
    const QStringView t = QStringView(texto).left(10);
    auto digito = [&](int i) { return t[i] >= u'0' && t[i] <= u'9'; };
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-' && digito(0) && digito(1) && digito(2) && digito(3) && digito(5)
        && digito(6) && digito(8) && digito(9)) {
        auto numero = [&](int de, int ate) {
            int v = 0;
            for (int i = de; i < ate; ++i)
                v = v * 10 + (t[i].unicode() - u'0');
            return v;
        };
        return QDate(numero(0, 4), numero(5, 7), numero(8, 10));
    }
    return QDate::fromString(t.toString(), Qt::ISODate);
}

} // namespace

Temporada le(QSqlDatabase db)
{
    Temporada t;
    auto falha = [](const QString& detalhe) {
        return ErroPrograma(QStringLiteral("Não foi possível ler a temporada para calcular as chances: %1")
                                .arg(Banco::motivo(detalhe)));
    };
    QHash<int, int> indice;
    QStringList nomes;
    {
        Dataset q;
        q.setConexao(db.connectionName());
        q.setSql(QString::fromUtf8(Ordens::kClassificacao));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const int cod = q.asInt(QStringLiteral("Cod_Time"));
            if (indice.contains(cod))
                continue;
            indice.insert(cod, static_cast<int>(t.clubes.size()));
            t.clubes.append({cod, q.asString(QStringLiteral("Time")), 0});
            nomes << q.asString(QStringLiteral("Nome"));
        }
    }
    QVector<int> porNome(t.clubes.size());
    std::iota(porNome.begin(), porNome.end(), 0);
    std::stable_sort(porNome.begin(), porNome.end(),
                     [&](int a, int b) { return Banco::comparaTexto(nomes[a], nomes[b]) < 0; });
    for (int k = 0; k < porNome.size(); ++k)
        t.clubes[porNome[k]].posicaoNome = k;

    struct Registro {
        int time1, time2, rodada, codigo;
        std::optional<Situacao> situacao;
        int gols1, gols2;
        Palpite palpite;
    };
    QVector<Registro> linhas;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT Time1, Time2, Situacao, Gols_Time1, Gols_Time2, Proj_Time1, Rodada, Cod_Jogo FROM Jogos "
                                   "WHERE Apostador = 'W' ORDER BY Dia, Hora, Cod_Jogo")))
            throw falha(q.lastError().text());
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(6).toInt(), q.value(7).toInt(),
                           Regras::situacao(q.value(2).toString()), q.value(3).toInt(), q.value(4).toInt(),
                           Regras::palpite(q.value(5).toString())});
    }

    // The standings as the matches give them: the figures the rebuild would
    // store (the stored ones may be stale when another program changed the
    // file), ranked with the standings keys.
    {
        QVector<QList<Estatisticas::Partida>> partidas(t.clubes.size());
        for (const Registro& l : linhas) {
            if (l.situacao != Situacao::Concluido && l.situacao != Situacao::Projetado)
                continue;
            const Estatisticas::Partida p{l.time1, l.time2, l.situacao, l.gols1, l.gols2, l.palpite};
            auto conta = [&](int cod) {
                if (const auto i = indice.constFind(cod); i != indice.constEnd())
                    partidas[*i].append(p);
            };
            conta(l.time1);
            if (l.time2 != l.time1)
                conta(l.time2);
        }
        QVector<Ordens::ChaveClassificacao> chaves(t.clubes.size());
        for (int i = 0; i < t.clubes.size(); ++i) {
            const Estatisticas::Figuras f = Estatisticas::soma(t.clubes[i].codigo, partidas[i]);
            chaves[i] = {f.pontos, f.vitorias, f.saldoGols, f.golsPro, t.clubes[i].posicaoNome};
        }
        QVector<int> ordem(t.clubes.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return Ordens::antes(chaves[a], chaves[b]); });
        QVector<Clube> clubes;
        for (int k = 0; k < ordem.size(); ++k) {
            clubes.append(t.clubes[ordem[k]]);
            indice[clubes.last().codigo] = k;
        }
        t.clubes = clubes;
    }

    for (const Registro& l : linhas) {
        const int t1 = l.time1, t2 = l.time2;
        if (l.rodada >= 1 && l.rodada <= 27) {
            if (indice.contains(t1) && indice.contains(t2) && t1 != t2)
                t.jogos.append({indice[t1], indice[t2], l.situacao, l.gols1, l.gols2, l.palpite, l.codigo, l.rodada});
            continue;
        }
        const Perna perna{t1, t2, l.situacao, l.gols1, l.gols2, l.palpite};
        auto par = [&](int a, int b) { return (t1 == a && t2 == b) || (t1 == b && t2 == a); };
        if (l.rodada == 28 && par(kVagaPrimeiro, kVagaPrimeiro + 3))
            t.semifinais[0].append(perna);
        else if (l.rodada == 28 && par(kVagaPrimeiro + 1, kVagaPrimeiro + 2))
            t.semifinais[1].append(perna);
        else if (l.rodada == 29 && par(kVencedorS1, kVencedorS2))
            t.finais.append(perna);
    }
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Only the matches between clubs of the season (the clubs of the
        // standings statement) are of use: the others are not even fetched.
        if (!q.exec(QStringLiteral("SELECT Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2, Data FROM Confrontos "
                                   "WHERE Gols_Time1 IS NOT NULL AND Gols_Time2 IS NOT NULL "
                                   "AND Cod_Time1 IN (SELECT Cod_Time FROM Times1 WHERE divisao = '1') "
                                   "AND Cod_Time2 IN (SELECT Cod_Time FROM Times1 WHERE divisao = '1')")))
            throw falha(q.lastError().text());
        double maisAntigo = kAnoTemporada - 1;
        QVector<int> semData;
        while (q.next()) {
            const auto a = indice.constFind(q.value(0).toInt()), b = indice.constFind(q.value(1).toInt());
            if (a == indice.constEnd() || b == indice.constEnd() || *a == *b)
                continue;
            const QDate d = dataIso(q.value(4).toString());
            double ano = 0;
            if (d.isValid()) {
                ano = std::min(kAnoTemporada, d.year() + (d.dayOfYear() - 0.5) / d.daysInYear());
                maisAntigo = std::min(maisAntigo, ano);
            } else {
                semData.append(static_cast<int>(t.historico.size()));
            }
            t.historico.append({*a, *b, std::max(0, q.value(2).toInt()), std::max(0, q.value(3).toInt()), ano});
        }
        // A match without a readable date weighs as the oldest one.
        for (int k : semData)
            t.historico[k].ano = maisAntigo;
    }
    return t;
}

QByteArray impressao(const Temporada& t)
{
    // The fields as raw numbers one after the other (names with their
    // length), hashed twice with different seeds into 128 bits: taken for
    // every round of the chances by round, so kept cheap. Compared only
    // within one run of the program.
    std::vector<qint32> v;
    v.reserve(8 + 3 * t.clubes.size() + 7 * t.jogos.size() + 6 * 8);
    auto sit = [](const std::optional<Situacao>& x) { return x ? static_cast<qint32>(*x) : -1; };
    v.push_back(static_cast<qint32>(t.clubes.size()));
    for (const Clube& c : t.clubes) {
        v.insert(v.end(), {c.codigo, c.posicaoNome, static_cast<qint32>(c.time.size())});
        for (QChar ch : c.time)
            v.push_back(ch.unicode());
    }
    v.push_back(static_cast<qint32>(t.jogos.size()));
    for (const Jogo& j : t.jogos)
        v.insert(v.end(), {j.casa, j.fora, sit(j.situacao), j.gols1, j.gols2, static_cast<qint32>(j.palpite), j.codigo});
    for (const auto* lista : {&t.semifinais[0], &t.semifinais[1], &t.finais}) {
        v.push_back(static_cast<qint32>(lista->size()));
        for (const Perna& p : *lista)
            v.insert(v.end(), {p.vaga1, p.vaga2, sit(p.situacao), p.gols1, p.gols2, static_cast<qint32>(p.palpite)});
    }
    v.push_back(static_cast<qint32>(t.historico.size()));
    const size_t bytes = v.size() * sizeof(qint32);
    const quint64 h[2] = {quint64(qHashBits(v.data(), bytes, 0x2001)), quint64(qHashBits(v.data(), bytes, 0x9E3779B9))};
    return QByteArray(reinterpret_cast<const char*>(h), sizeof(h));
}

// ---------------------------------------------------------------- texts

Arredondada arredonda(const Chance& c, int casas, double escala)
{
    const double unidade = std::pow(10.0, casas);
    if (c.decidido)
        return {c.valor >= 0.5 ? escala : 0.0, false};
    // Counted in steps of the last decimal: the top is escala * 10^casas steps.
    const double topo = std::round(escala * unidade);
    const double v = std::isfinite(c.valor) ? std::clamp(c.valor, 0.0, 1.0) : 0.0;
    double passos = std::round(v * topo);
    Arredondada a;
    if (passos < 1) {
        passos = 1;
        a.noLimite = true;
    } else if (passos > topo - 1) {
        passos = topo - 1;
        a.noLimite = true;
    }
    a.valor = passos / unidade;
    return a;
}

namespace {
QString comCasas(double v, int casas, QChar separador)
{
    return QString::number(v, 'f', casas).replace(QLatin1Char('.'), separador);
}
} // namespace

QString numero(const Chance& c, int casas, double escala, QChar separador)
{
    return comCasas(arredonda(c, casas, escala).valor, casas, separador);
}

QString texto(const Chance& c)
{
    const Arredondada a = arredonda(c, 1, 100.0);
    if (a.noLimite)
        return a.valor < 50 ? QStringLiteral("<0,1%") : QStringLiteral(">99,9%");
    return comCasas(a.valor, 1, QLatin1Char(',')) + QLatin1Char('%');
}

QString nota(const Resultado& r)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString t = QStringLiteral("Chances estimadas em %1 temporadas simuladas%2. Os resultados digitados ficam fixos; "
                               "os demais jogos são sorteados pela força dos times, medida pelos confrontos de todos "
                               "os tempos e corrigida pelos resultados desta temporada.")
                    .arg(br.toString(r.simulacoes), r.completo() ? QString() : QStringLiteral(" (calculando…)"));
    t += r.projecoes ? QStringLiteral(" Os jogos projetados seguem o palpite.")
                     : QStringLiteral(" Os jogos projetados são sorteados como os não jogados.");
    if (r.primeiraFaseAberta)
        t += QStringLiteral(" Resultados e palpites das semifinais e da final só contam quando a primeira fase termina.");
    t += QStringLiteral(" No mapa, a chance de cada time terminar a primeira fase em cada colocação "
                        "(1º a 4º: semifinais; 25º a 28º: rebaixamento).");
    return t;
}

QString textoPontos(double p)
{
    return QString::number(p, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

QByteArray csv(const Resultado& r)
{
    QByteArray out("Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,Pontos_semifinal_50,"
                   "Pontos_semifinal_90,Pontos_semifinal_99,Pontos_permanencia_50,Pontos_permanencia_90,"
                   "Pontos_permanencia_99\n");
    auto pontos = [](const int* p) {
        QByteArray t;
        for (int k = 0; k < 3; ++k)
            t += ',' + (p[k] < 0 ? QByteArray() : QByteArray::number(p[k]));
        return t;
    };
    auto fr = [](const Chance& c) { return numero(c, 4, 1.0, QLatin1Char('.')).toLatin1(); };
    for (const Linha& l : r.linhas) {
        QString nome = l.time;
        if (nome.contains(QLatin1Char(',')) || nome.contains(QLatin1Char('"')) || nome.contains(QLatin1Char('\n')))
            nome = QLatin1Char('"') + nome.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        out += QByteArray::number(l.codigo) + ',' + nome.toUtf8() + ',' + QByteArray::number(l.pontosEsperados, 'f', 2)
            + ',' + fr(l.primeiro) + ',' + fr(l.semifinal) + ',' + fr(l.titulo) + ',' + fr(l.rebaixamento)
            + pontos(l.pontosSemifinal) + pontos(l.pontosPermanencia) + '\n';
    }
    return out;
}

// ---------------------------------------------------------------- simulation

struct Simulacao::Dados {
    Temporada temporada;
    Opcoes opcoes;
    Modelo modelo;
    int n = 0;

    // The first phase.
    QVector<int> pontos, vitorias, golsPro, golsContra; // fixed results and held picks' outcomes
    QVector<Variavel> variaveis;
    bool faseCompleta = false; // every first-phase match concluded
    bool mataFixo = false;     // and every knock-out leg too
    QVector<bool> foraDaFinal; // lost a semi-final whose two legs are concluded
    QVector<int> melhorPos, piorPos; // place bounds from points alone, from 0

    // The knock-out rounds.
    QVector<PernaPlano> semis[2], finais;

    // The strengths: the fit, the Cholesky factor of its precision (empty: no
    // uncertainty) with its diagonal's inverses, and the goal tables on the
    // grid of log-rates.
    QVector<double> ajuste, fator, inverso;
    std::vector<Tabela> grade;
    // Goals drawn for log-rate eta from 32 random bits: the top 24 draw the
    // goals, the low 8 pick between the two nearest steps of the grid.
    int gols(double eta, quint32 u) const
    {
        const double x = std::clamp((eta - kEtaMin) * kPassosEta, 0.0, double(kGrade - 1));
        const int k = static_cast<int>(x);
        const bool acima = (u & 0xFFu) < static_cast<quint32>((x - k) * 256.0);
        return grade[std::min(k + acima, kGrade - 1)].sorteia(u & 0xFFFFFF00u);
    }
    void sorteiaForcas(Gerador& r, double* z, double* q) const;
    // Strength sets: seasons porConjunto * j to porConjunto * (j + 1) - 1
    // play with set j, drawn from a stream of its own, and their matches
    // draw from goal tables built once per set (two per match, one per side,
    // in `variaveis` order): the exact tables at the fit when the strengths
    // are fixed (`fixas`), otherwise a step of the grid copied for each.
    int porConjunto = 1;
    std::vector<Tabela> fixas;
    void conjunto(int j, double* z, double* q, const Tabela** tabelas) const;

    // Counts.
    mutable std::mutex trava;
    QVector<qint64> contaColocacao; // n * n: club * place
    QVector<qint64> contaTitulo, somaPontos;
    // Seasons by a club's final points: club * (maxPontos + 1) + points, each
    // entry {seasons, with a semi-final place, staying up}.
    int maxPontos = 0;
    QVector<qint64> contaPontos;
    int feitas = 0;

    // The record of every season: its outcome of each match in `variaveis`
    // (2 bits: 0 home win, 1 draw, 2 away win), `palavras` words a season,
    // and each club's first-phase place with the champion last (n + 1 bytes). A
    // block's seasons are read only once the block is marked done.
    int palavras = 0;
    int registradas = 0; // seasons 0 .. registradas - 1 are recorded
    // Not zeroed: each season writes all of its part, and the pages are
    // touched by the threads that fill them, not by the one that asks.
    std::unique_ptr<quint64[]> resultados;
    std::unique_ptr<quint8[]> ordens;
    std::vector<char> blocoFeito;

    std::atomic<int> proximoBloco{0};
    std::atomic<bool> cancelado{false};
    std::atomic<int> ativos{0};
    std::vector<std::thread> threads;

    void prepara();
    void trabalha();
    void temporadaSimulada(Gerador& r, QVector<int>& pts, QVector<int>& v, QVector<int>& gp, QVector<int>& gc,
                           QVector<Ordens::ChaveClassificacao>& chaves, QVector<int>& ordem, QVector<int>& pos,
                           const double* q, const Tabela* const* tabelas, qint64* colocacao, qint64* titulo,
                           qint64* somaPts, qint64* contaPts, quint64* registro, quint8* ordemRegistro);
};

void Simulacao::Dados::prepara()
{
    n = static_cast<int>(temporada.clubes.size());
    modelo = ajusta(temporada);
    pontos.fill(0, n);
    vitorias.fill(0, n);
    golsPro.fill(0, n);
    golsContra.fill(0, n);
    QVector<int> restantes(n, 0);
    faseCompleta = true;
    for (const Jogo& j : temporada.jogos) {
        if (j.situacao == Situacao::Concluido) {
            pontos[j.casa] += pontosDe(j.gols1, j.gols2);
            pontos[j.fora] += pontosDe(j.gols2, j.gols1);
            vitorias[j.casa] += j.gols1 > j.gols2;
            vitorias[j.fora] += j.gols2 > j.gols1;
            golsPro[j.casa] += j.gols1;
            golsContra[j.casa] += j.gols2;
            golsPro[j.fora] += j.gols2;
            golsContra[j.fora] += j.gols1;
            continue;
        }
        faseCompleta = false;
        Variavel v;
        v.jogo = static_cast<int>(&j - temporada.jogos.constData());
        v.casa = j.casa;
        v.fora = j.fora;
        const QVector<double> p1 = poisson(modelo.mediaCasa(j.casa, j.fora));
        const QVector<double> p2 = poisson(modelo.mediaFora(j.casa, j.fora));
        v.presa = opcoes.projecoes && j.situacao == Situacao::Projetado && j.palpite != Palpite::Nenhum;
        if (v.presa) {
            // The outcome is the pick's: its points and wins are fixed, the score is drawn under it.
            const int pc = j.palpite == Palpite::Vitoria ? 3 : (j.palpite == Palpite::Empate ? 1 : 0);
            const int pf = j.palpite == Palpite::Derrota ? 3 : (j.palpite == Palpite::Empate ? 1 : 0);
            pontos[j.casa] += pc;
            pontos[j.fora] += pf;
            vitorias[j.casa] += pc == 3;
            vitorias[j.fora] += pf == 3;
            QVector<std::pair<double, std::pair<quint8, quint8>>> lista;
            double total = 0;
            for (int a = 0; a <= kMaxGols; ++a)
                for (int b = 0; b <= kMaxGols; ++b)
                    if (combina(j.palpite, a, b) && p1[a] * p2[b] > 0) {
                        lista.append({p1[a] * p2[b], {quint8(a), quint8(b)}});
                        total += p1[a] * p2[b];
                    }
            std::sort(lista.begin(), lista.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
            double f = 0;
            for (const auto& [prob, placar] : lista) {
                f += prob / total;
                v.placares.append(placar);
                v.limites.append(static_cast<quint32>(std::min(4294967295.0, std::floor(f * 4294967296.0))));
            }
            v.limites.last() = 0xFFFFFFFFu;
        } else {
            ++restantes[j.casa];
            ++restantes[j.fora];
        }
        variaveis.append(v);
    }

    // Places that points alone settle: club i can never be passed by a club
    // that cannot reach i's lowest total, and is always behind a club whose
    // lowest total exceeds i's highest.
    melhorPos.fill(0, n);
    piorPos.fill(n - 1, n);
    for (int i = 0; i < n; ++i) {
        const int minI = pontos[i], maxI = pontos[i] + 3 * restantes[i];
        int acima = 0, talvez = 0;
        for (int k = 0; k < n; ++k) {
            if (k == i)
                continue;
            const int minK = pontos[k], maxK = pontos[k] + 3 * restantes[k];
            acima += minK > maxI;
            talvez += maxK >= minI;
        }
        melhorPos[i] = acima;
        piorPos[i] = talvez;
    }

    // The knock-out legs: the stored ones where a tie has its two legs,
    // otherwise the shipped pairing (the better-placed club at home second).
    auto plano = [this](const QVector<Perna>& guardadas, int melhor, int pior) {
        QVector<PernaPlano> pernas;
        if (guardadas.size() == 2) {
            for (const Perna& p : guardadas) {
                PernaPlano x{p.vaga1, p.vaga2};
                if (faseCompleta && p.situacao == Situacao::Concluido) {
                    x.tipo = PernaPlano::Tipo::Fixa;
                    x.gols1 = p.gols1;
                    x.gols2 = p.gols2;
                } else if (faseCompleta && opcoes.projecoes && p.situacao == Situacao::Projetado
                           && p.palpite != Palpite::Nenhum) {
                    x.tipo = PernaPlano::Tipo::Presa;
                    x.palpite = p.palpite;
                }
                pernas.append(x);
            }
        } else {
            pernas.append({pior, melhor});
            pernas.append({melhor, pior});
        }
        return pernas;
    };
    semis[0] = plano(temporada.semifinais[0], kVagaPrimeiro, kVagaPrimeiro + 3);
    semis[1] = plano(temporada.semifinais[1], kVagaPrimeiro + 1, kVagaPrimeiro + 2);
    finais = plano(temporada.finais, kVencedorS1, kVencedorS2);
    mataFixo = faseCompleta;
    for (const auto* l : {&semis[0], &semis[1], &finais})
        for (const PernaPlano& p : *l)
            mataFixo = mataFixo && p.tipo == PernaPlano::Tipo::Fixa;

    // A semi-final with both legs concluded after the first phase has the
    // same loser in every season: that club's title is settled at 0.
    foraDaFinal.fill(false, n);
    if (faseCompleta && n >= kZona) {
        QVector<Ordens::ChaveClassificacao> chaves(n);
        for (int i = 0; i < n; ++i)
            chaves[i] = {pontos[i], vitorias[i], golsPro[i] - golsContra[i], golsPro[i], temporada.clubes.at(i).posicaoNome};
        QVector<int> ordem(n), pos(n);
        std::iota(ordem.begin(), ordem.end(), 0);
        std::sort(ordem.begin(), ordem.end(), [&](int a, int b) { return Ordens::antes(chaves[a], chaves[b]); });
        for (int k = 0; k < n; ++k)
            pos[ordem[k]] = k;
        for (const auto& pernas : semis) {
            if (pernas[0].tipo != PernaPlano::Tipo::Fixa || pernas[1].tipo != PernaPlano::Tipo::Fixa)
                continue;
            auto partida = [&](const PernaPlano& p) {
                return Regras::Partida{ordem[p.vaga1 - kVagaPrimeiro], ordem[p.vaga2 - kVagaPrimeiro], p.gols1, p.gols2};
            };
            const Regras::Partida ida = partida(pernas[0]);
            const int vencedor = vencedorDoConfronto(ida, partida(pernas[1]), pos.constData());
            foraDaFinal[vencedor == ida.time1 ? ida.time2 : ida.time1] = true;
        }
    }

    const int m = 2 * n + 2;
    ajuste.resize(m);
    ajuste[0] = modelo.base;
    ajuste[1] = modelo.casa;
    for (int i = 0; i < n; ++i) {
        ajuste[2 + i] = modelo.ataque[i];
        ajuste[2 + n + i] = modelo.defesa[i];
    }
    if (opcoes.incerteza && modelo.precisao.size() == m * m) {
        fator = modelo.precisao;
        inverso.resize(m);
        for (int i = 0; i < m; ++i)
            inverso[i] = 1.0 / fator[i * m + i];
    }
    quantis();
    if (fator.isEmpty()) {
        fixas.assign(2 * variaveis.size(), Tabela{});
        for (int vi = 0; vi < variaveis.size(); ++vi) {
            const Variavel& x = variaveis[vi];
            if (x.presa)
                continue;
            fixas[2 * vi] = tabela(poisson(modelo.mediaCasa(x.casa, x.fora)));
            fixas[2 * vi + 1] = tabela(poisson(modelo.mediaFora(x.casa, x.fora)));
        }
    }
    grade.resize(kGrade);
    for (int k = 0; k < kGrade; ++k)
        grade[k] = tabela(poisson(std::exp(kEtaMin + k / kPassosEta)));
    // A set for every season in short runs; in long ones a set for a few
    // seasons (a divisor of the block), at least kConjuntos sets in all.
    porConjunto = 1;
    for (int d : {2, 4, 5, 8, 10, 20})
        if (qint64(d) * kConjuntos <= opcoes.simulacoes)
            porConjunto = d;

    contaColocacao.fill(0, n * n);
    contaTitulo.fill(0, n);
    somaPontos.fill(0, n);
    maxPontos = 0;
    for (int i = 0; i < n; ++i)
        maxPontos = std::max(maxPontos, pontos[i] + 3 * restantes[i]);
    contaPontos.fill(0, 3 * n * (maxPontos + 1));

    // The record keeps the first seasons that fit in kMaxRegistro bytes
    // (all of the 100,000 of the page: about 12 MB for the whole season).
    palavras = static_cast<int>((variaveis.size() + 31) / 32);
    const qint64 porTemporada = 8 * qint64(palavras) + n + 1;
    registradas = opcoes.registro && n > 0 && n < 255 ? static_cast<int>(std::min<qint64>(opcoes.simulacoes, kMaxRegistro / porTemporada)) : 0;
    if (registradas > 0) {
        resultados.reset(new quint64[static_cast<size_t>(qint64(registradas) * palavras)]);
        ordens.reset(new quint8[static_cast<size_t>(qint64(registradas) * (n + 1))]);
    }
    blocoFeito.assign(static_cast<size_t>((opcoes.simulacoes + kBloco - 1) / kBloco), 0);
}

void Simulacao::Dados::temporadaSimulada(Gerador& r, QVector<int>& ptsV, QVector<int>& vV, QVector<int>& gpV,
                                         QVector<int>& gcV, QVector<Ordens::ChaveClassificacao>& chavesV,
                                         QVector<int>& ordemV, QVector<int>& posV, const double* q,
                                         const Tabela* const* tabelas, qint64* colocacao, qint64* titulo, qint64* somaPts,
                                         qint64* contaPts, quint64* registro, quint8* ordemRegistro)
{
    // The season's strengths are its set's (q), its matches draw from the set's tables.
    const double baseCasa = q[0] + q[1], base = q[0];
    const double* ataque = q + 2;
    const double* defesa = q + 2 + n;

    // Plain pointers in the loop: no copy-on-write checks per access.
    int* pts = ptsV.data();
    int* v = vV.data();
    int* gp = gpV.data();
    int* gc = gcV.data();
    int* ordem = ordemV.data();
    int* pos = posV.data();
    Ordens::ChaveClassificacao* chaves = chavesV.data();
    std::copy(pontos.cbegin(), pontos.cend(), pts);
    std::copy(vitorias.cbegin(), vitorias.cend(), v);
    std::copy(golsPro.cbegin(), golsPro.cend(), gp);
    std::copy(golsContra.cbegin(), golsContra.cend(), gc);
    quint64 palavra = 0; // the record's word being filled
    const int nVariaveis = static_cast<int>(variaveis.size());
    const Variavel* variavel = variaveis.constData();
    for (int vi = 0; vi < nVariaveis; ++vi) {
        const Variavel& x = variavel[vi];
        const quint64 u = r.proximo();
        int a, b;
        if (x.presa) {
            const quint32 u1 = static_cast<quint32>(u >> 32);
            int k = 0;
            const int ultimo = static_cast<int>(x.limites.size()) - 1;
            const quint32* lim = x.limites.constData();
            while (k < ultimo && u1 >= lim[k])
                ++k;
            a = x.placares.at(k).first;
            b = x.placares.at(k).second;
        } else {
            a = tabelas[2 * vi]->sorteia(static_cast<quint32>(u >> 32));
            b = tabelas[2 * vi + 1]->sorteia(static_cast<quint32>(u));
            pts[x.casa] += pontosDe(a, b);
            pts[x.fora] += pontosDe(b, a);
            v[x.casa] += a > b;
            v[x.fora] += b > a;
        }
        gp[x.casa] += a;
        gc[x.casa] += b;
        gp[x.fora] += b;
        gc[x.fora] += a;
        palavra |= quint64((a <= b) + (a < b)) << (2 * (vi & 31)); // 0 home win, 1 draw, 2 away win
        if ((vi & 31) == 31) {
            if (registro)
                registro[vi >> 5] = palavra;
            palavra = 0;
        }
    }
    if (registro && (nVariaveis & 31))
        registro[nVariaveis >> 5] = palavra;
    bool cabe = true;
    for (int i = 0; i < n; ++i) {
        chaves[i] = {pts[i], v[i], gp[i] - gc[i], gp[i], temporada.clubes.at(i).posicaoNome};
        cabe = cabe && Ordens::cabeNumero(chaves[i]);
        somaPts[i] += pts[i];
    }
    if (cabe && n <= 256) {
        // The standings keys as numbers, the club in the lowest byte.
        unsigned long long numeros[256];
        for (int i = 0; i < n; ++i)
            numeros[i] = (Ordens::numero(chaves[i]) << 8) | static_cast<unsigned long long>(i);
        std::sort(numeros, numeros + n, std::greater<unsigned long long>());
        for (int k = 0; k < n; ++k)
            ordem[k] = static_cast<int>(numeros[k] & 0xFF);
    } else {
        std::iota(ordem, ordem + n, 0);
        std::sort(ordem, ordem + n, [&](int a, int b) { return Ordens::antes(chaves[a], chaves[b]); });
    }
    for (int k = 0; k < n; ++k) {
        pos[ordem[k]] = k;
        colocacao[ordem[k] * n + k] += 1;
    }
    const int semi = std::min(n, kZona), fica = std::max(0, n - kZona);
    for (int i = 0; i < n; ++i) {
        qint64* c = contaPts + 3 * (i * (maxPontos + 1) + std::clamp(pts[i], 0, maxPontos));
        c[0] += 1;
        c[1] += pos[i] < semi;
        c[2] += pos[i] < fica;
    }
    if (ordemRegistro) {
        for (int i = 0; i < n; ++i)
            ordemRegistro[i] = static_cast<quint8>(pos[i]);
        ordemRegistro[n] = 0xFF;
    }
    if (n < kZona)
        return;

    // The knock-out rounds.
    int vencedores[2] = {-1, -1};
    auto clube = [&](int vaga) {
        if (vaga >= kVagaPrimeiro && vaga < kVagaPrimeiro + kZona)
            return ordem[vaga - kVagaPrimeiro];
        return vencedores[vaga == kVencedorS1 ? 0 : 1];
    };
    auto joga = [&](const PernaPlano& p) {
        Regras::Partida x{clube(p.vaga1), clube(p.vaga2), p.gols1, p.gols2};
        if (p.tipo == PernaPlano::Tipo::Fixa)
            return x;
        const double eta1 = baseCasa + ataque[x.time1] - defesa[x.time2];
        const double eta2 = base + ataque[x.time2] - defesa[x.time1];
        for (int tentativa = 0;; ++tentativa) {
            const quint64 u = r.proximo();
            x.gols1 = gols(eta1, static_cast<quint32>(u >> 32));
            x.gols2 = gols(eta2, static_cast<quint32>(u));
            if (p.tipo == PernaPlano::Tipo::Livre || combina(p.palpite, x.gols1, x.gols2))
                return x;
            if (tentativa == 1000) { // a pick the model finds all but impossible: its plainest score
                x.gols1 = p.palpite == Palpite::Vitoria;
                x.gols2 = p.palpite == Palpite::Derrota;
                return x;
            }
        }
    };
    auto decide = [&](const QVector<PernaPlano>& pernas) {
        const Regras::Partida ida = joga(pernas[0]);
        return vencedorDoConfronto(ida, joga(pernas[1]), pos);
    };
    vencedores[0] = decide(semis[0]);
    vencedores[1] = decide(semis[1]);
    const int campeao = decide(finais);
    titulo[campeao] += 1;
    if (ordemRegistro)
        ordemRegistro[n] = static_cast<quint8>(campeao);
}

// The strengths of one season drawn from the fit's normal approximation:
// q = fit + L^-T z with z standard normal, whose covariance is (L L^T)^-1,
// the inverse of the Hessian.
void Simulacao::Dados::sorteiaForcas(Gerador& r, double* z, double* q) const
{
    const int m = static_cast<int>(ajuste.size());
    if (fator.isEmpty()) {
        std::copy(ajuste.cbegin(), ajuste.cend(), q);
        return;
    }
    const double* tabela = quantis();
    for (int k = 0; k < m; k += 2) {
        const quint64 u = r.proximo();
        z[k] = normal(tabela, static_cast<quint32>(u >> 32));
        if (k + 1 < m)
            z[k + 1] = normal(tabela, static_cast<quint32>(u));
    }
    // L^T x = z by columns of L^T (rows of L): no chain of dependent sums.
    const double* l = fator.constData();
    for (int i = m - 1; i >= 0; --i) {
        const double* linha = l + i * m;
        const double x = z[i] * inverso[i];
        z[i] = x;
        for (int k = 0; k < i; ++k)
            z[k] -= linha[k] * x;
    }
    for (int k = 0; k < m; ++k)
        q[k] = ajuste[k] + z[k];
}

void Simulacao::Dados::conjunto(int j, double* z, double* q, const Tabela** tabelas) const
{
    // Its own stream, apart from the seasons' (the seed's complement).
    Gerador r(~opcoes.semente, static_cast<quint64>(j));
    sorteiaForcas(r, z, q);
    const int nv = static_cast<int>(variaveis.size());
    if (fator.isEmpty()) {
        for (size_t k = 0; k < fixas.size(); ++k)
            tabelas[k] = &fixas[k];
        return;
    }
    const double baseCasa = q[0] + q[1], base = q[0];
    const double* ataque = q + 2;
    const double* defesa = q + 2 + n;
    // A log-rate between two steps of the grid takes either, in proportion
    // to how near it is: over the sets, the goals' distribution is off by
    // the square of the step only.
    auto passo = [&](double eta, quint32 u) -> const Tabela* {
        const double x = std::clamp((eta - kEtaMin) * kPassosEta, 0.0, double(kGrade - 1));
        const int k = static_cast<int>(x);
        const bool acima = u < static_cast<quint32>((x - k) * 4294967295.0);
        return &grade[std::min(k + acima, kGrade - 1)];
    };
    for (int vi = 0; vi < nv; ++vi) {
        const Variavel& x = variaveis[vi];
        if (x.presa)
            continue;
        const quint64 u = r.proximo();
        tabelas[2 * vi] = passo(baseCasa + ataque[x.casa] - defesa[x.fora], static_cast<quint32>(u >> 32));
        tabelas[2 * vi + 1] = passo(base + ataque[x.fora] - defesa[x.casa], static_cast<quint32>(u));
    }
}

void Simulacao::Dados::trabalha()
{
    QVector<int> pts(n), v(n), gp(n), gc(n), ordem(n), pos(n);
    QVector<double> z(2 * n + 2), q(2 * n + 2);
    std::vector<const Tabela*> tabelas(2 * variaveis.size());
    int conjuntoFeito = -1;
    QVector<Ordens::ChaveClassificacao> chaves(n);
    QVector<qint64> colocacao(n * n), titulo(n), soma(n), contaPts(contaPontos.size());
    const int total = opcoes.simulacoes;
    const int blocos = (total + kBloco - 1) / kBloco;
    for (;;) {
        if (cancelado.load(std::memory_order_relaxed))
            break;
        const int b = proximoBloco.fetch_add(1);
        if (b >= blocos)
            break;
        colocacao.fill(0);
        titulo.fill(0);
        soma.fill(0);
        contaPts.fill(0);
        const int fim = std::min(total, (b + 1) * kBloco);
        bool cortado = false; // cancelled inside the block: its seasons do not count
        for (int k = b * kBloco; k < fim; ++k) {
            if ((k & 63) == 0 && cancelado.load(std::memory_order_relaxed)) {
                cortado = true;
                break;
            }
            if (k / porConjunto != conjuntoFeito) {
                conjuntoFeito = k / porConjunto;
                conjunto(conjuntoFeito, z.data(), q.data(), tabelas.data());
            }
            Gerador r(opcoes.semente, static_cast<quint64>(k));
            temporadaSimulada(r, pts, v, gp, gc, chaves, ordem, pos, q.data(), tabelas.data(), colocacao.data(),
                              titulo.data(), soma.data(), contaPts.data(),
                              k < registradas && palavras > 0 ? resultados.get() + qint64(k) * palavras : nullptr,
                              k < registradas ? ordens.get() + qint64(k) * (n + 1) : nullptr);
        }
        if (cortado)
            break;
        std::lock_guard<std::mutex> g(trava);
        for (int i = 0; i < n * n; ++i)
            contaColocacao[i] += colocacao[i];
        for (int i = 0; i < n; ++i) {
            contaTitulo[i] += titulo[i];
            somaPontos[i] += soma[i];
        }
        for (int i = 0; i < contaPts.size(); ++i)
            contaPontos[i] += contaPts[i];
        blocoFeito[b] = 1;
        feitas += fim - b * kBloco;
    }
}

Simulacao::Simulacao(const Temporada& t, const Opcoes& o)
    : d(std::make_unique<Dados>())
{
    d->temporada = t;
    d->opcoes = o;
    d->opcoes.simulacoes = std::max(0, o.simulacoes);
    d->prepara();
}

Simulacao::~Simulacao()
{
    cancela();
    aguarda();
}

void Simulacao::inicia()
{
    if (!d->threads.empty())
        return;
    int k = d->opcoes.threads > 0 ? d->opcoes.threads : static_cast<int>(std::thread::hardware_concurrency());
    k = std::clamp(k, 1, 64);
    for (int i = 0; i < k; ++i)
        d->threads.emplace_back([this] { d->trabalha(); });
}

void Simulacao::cancela() { d->cancelado = true; }

void Simulacao::aguarda()
{
    for (std::thread& t : d->threads)
        if (t.joinable())
            t.join();
}

bool Simulacao::terminou() const { return feitas() >= d->opcoes.simulacoes; }

int Simulacao::feitas() const
{
    std::lock_guard<std::mutex> g(d->trava);
    return d->feitas;
}

const Modelo& Simulacao::modelo() const { return d->modelo; }

Resultado Simulacao::resultado() const
{
    const int n = d->n;
    Resultado r;
    r.pedidas = d->opcoes.simulacoes;
    r.projecoes = d->opcoes.projecoes;
    r.primeiraFaseAberta = !d->faseCompleta;
    std::lock_guard<std::mutex> g(d->trava);
    r.simulacoes = d->feitas;
    const double total = r.simulacoes > 0 ? r.simulacoes : 1;
    const bool lugaresFixos = !d->variaveis.size(); // nothing left to chance in the first phase
    for (int i = 0; i < n; ++i) {
        Linha l;
        l.codigo = d->temporada.clubes[i].codigo;
        l.time = d->temporada.clubes[i].time;
        l.pontosEsperados = d->somaPontos[i] / total;
        const int melhor = d->melhorPos[i], pior = d->piorPos[i];
        auto faixa = [&](int de, int ate) { // places de..ate, from 0
            Chance c;
            qint64 s = 0;
            for (int k = de; k <= ate; ++k)
                s += d->contaColocacao[i * n + k];
            c.valor = s / total;
            if (pior < de || melhor > ate) {
                c.decidido = true;
                c.valor = 0;
            } else if (melhor >= de && pior <= ate) {
                c.decidido = true;
                c.valor = 1;
            } else if (lugaresFixos && r.simulacoes > 0) {
                c.decidido = true;
            }
            return c;
        };
        for (int k = 0; k < n; ++k)
            l.colocacoes.append(faixa(k, k));
        l.primeiro = faixa(0, 0);
        l.semifinal = faixa(0, std::min(n, kZona) - 1);
        l.rebaixamento = faixa(std::max(0, n - kZona), n - 1);
        l.titulo.valor = d->contaTitulo[i] / total;
        if ((l.semifinal.decidido && l.semifinal.valor == 0) || d->foraDaFinal[i]) {
            l.titulo = {0, true};
        } else if (d->mataFixo && r.simulacoes > 0) {
            l.titulo.decidido = true;
        }
        pontosNecessarios(d->contaPontos.constData() + 3 * i * (d->maxPontos + 1), d->maxPontos, 1, l.pontosSemifinal);
        pontosNecessarios(d->contaPontos.constData() + 3 * i * (d->maxPontos + 1), d->maxPontos, 2, l.pontosPermanencia);
        r.linhas.append(l);
    }
    return r;
}

const Temporada& Simulacao::temporada() const { return d->temporada; }

qint64 Simulacao::memoriaDoRegistro() const
{
    return qint64(d->registradas) * (qint64(d->palavras) * qint64(sizeof(quint64)) + d->n + 1)
        + qint64(d->blocoFeito.size());
}

QVector<Importancia> Simulacao::importantes(int clube, int maximo) const
{
    const int n = d->n;
    QVector<Importancia> r;
    if (clube < 0 || clube >= n || d->registradas == 0)
        return r;
    // The recorded seasons of the blocks done (written before the block was
    // marked, under the lock).
    QVector<int> blocos;
    {
        std::lock_guard<std::mutex> g(d->trava);
        for (int b = 0; b < static_cast<int>(d->blocoFeito.size()); ++b)
            if (d->blocoFeito[b] && b * kBloco < d->registradas)
                blocos.append(b);
    }
    const int nv = static_cast<int>(d->variaveis.size());
    const int semi = std::min(n, kZona), rebaixa = std::max(0, n - kZona);
    // Seasons by match, outcome and what the club did in them (bit 0 title,
    // 1 semi-final place, 2 relegation): one count per match per season.
    std::vector<qint64> conta(size_t(8) * nv * 3, 0);
    for (int b : std::as_const(blocos)) {
        const int fim = std::min(d->registradas, (b + 1) * kBloco);
        for (int k = b * kBloco; k < fim; ++k) {
            const quint8* lugares = d->ordens.get() + qint64(k) * (n + 1);
            const int lugar = lugares[clube];
            const int estado = (lugares[n] == clube) | (lugar < semi) << 1 | (lugar >= rebaixa) << 2;
            qint64* c = conta.data() + size_t(estado) * nv * 3;
            const quint64* palavra = d->resultados.get() + qint64(k) * d->palavras;
            for (int v = 0; v < nv; ++v)
                ++c[3 * v + ((palavra[v >> 5] >> (2 * (v & 31))) & 3)];
        }
    }
    for (int v = 0; v < nv; ++v) {
        if (d->variaveis[v].presa)
            continue;
        Importancia x;
        x.jogo = d->variaveis[v].jogo;
        qint64 vezes[3] = {}, titulo[3] = {}, semifinal[3] = {}, rebaixamento[3] = {};
        for (int estado = 0; estado < 8; ++estado)
            for (int o = 0; o < 3; ++o) {
                const qint64 c = conta[size_t(estado) * nv * 3 + 3 * v + o];
                vezes[o] += c;
                titulo[o] += (estado & 1) ? c : 0;
                semifinal[o] += (estado & 2) ? c : 0;
                rebaixamento[o] += (estado & 4) ? c : 0;
            }
        const qint64 total = vezes[0] + vezes[1] + vezes[2];
        if (total == 0)
            continue;
        const double chances[3] = {double(titulo[0] + titulo[1] + titulo[2]) / total,
                                   double(semifinal[0] + semifinal[1] + semifinal[2]) / total,
                                   double(rebaixamento[0] + rebaixamento[1] + rebaixamento[2]) / total};
        double* porResultado[3] = {x.titulo, x.semifinal, x.rebaixamento};
        const qint64* contas[3] = {titulo, semifinal, rebaixamento};
        for (int o = 0; o < 3; ++o) {
            const double f = double(vezes[o]) / total;
            (o == 0 ? x.vezes.casa : o == 1 ? x.vezes.empate : x.vezes.fora) = f;
            for (int e = 0; e < 3; ++e) {
                porResultado[e][o] = vezes[o] > 0 ? double(contas[e][o]) / vezes[o] : 0.0;
                // How far the outcome moves the chance, weighed by how often it happens.
                x.peso += f * std::abs(porResultado[e][o] - chances[e]);
            }
        }
        r.append(x);
    }
    std::stable_sort(r.begin(), r.end(), [](const Importancia& a, const Importancia& b) { return a.peso > b.peso; });
    if (maximo > 0 && r.size() > maximo)
        r.resize(maximo);
    return r;
}

Resultado calcula(const Temporada& t, const Opcoes& o)
{
    Simulacao s(t, o);
    s.inicia();
    s.aguarda();
    return s.resultado();
}

} // namespace Chances
