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
//     average instead of being judged on a handful of results;
//  2. this season, from the concluded first-phase matches, with a Gaussian
//     penalty toward the prior worth about kJogosPrior matches per club.
// Before any result is typed the prior alone decides (the clubs with the
// better history are favourites); after a few rounds the season's own
// results weigh as much as the prior, and they dominate by the end.
//
// Seasons. Concluded matches keep their results. A projected match held to
// its pick draws its score from the model restricted to the picked outcome;
// every other first-phase match draws both scores from the model. The first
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

namespace Chances {

namespace {

using Regras::Palpite;
using Regras::Situacao;

constexpr double kJogosPrior = 8.0;  // weight of the prior per club, in matches
constexpr double kCristaHistoria = 40.0; // ridge of the all-time fit toward average (about 35 matches)
constexpr int kPassosNewton = 8;
constexpr int kMaxGols = 20;        // scores drawn from 0 to 20; the rest of the tail counts as 20
constexpr int kBloco = 1000;        // seasons per block of work
constexpr int kZona = 4;            // semi-final places and relegation places

// ---------------------------------------------------------------- fitting

struct Penalidade {
    QVector<double> alvo, peso;
};

// Cholesky solve of the symmetric positive definite system h x = g (h is overwritten).
bool resolve(QVector<double>& h, QVector<double>& g, int m)
{
    for (int j = 0; j < m; ++j) {
        double s = h[j * m + j];
        for (int k = 0; k < j; ++k)
            s -= h[j * m + k] * h[j * m + k];
        if (s <= 0)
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
};

// Parameters: [base, casa, ataque 0..n-1, defesa 0..n-1].
QVector<double> newton(int n, const QVector<Observacao>& dados, const Penalidade& pen, QVector<double> p)
{
    const int m = 2 * n + 2;
    for (int passo = 0; passo < kPassosNewton; ++passo) {
        QVector<double> h(m * m, 0.0), g(m, 0.0);
        auto soma = [&](const int idx[4], const double sinal[4], double eta, int gols) {
            const double lambda = std::exp(std::min(eta, 5.0));
            for (int a = 0; a < 4; ++a) {
                if (idx[a] < 0)
                    continue;
                g[idx[a]] += sinal[a] * (lambda - gols);
                for (int b = 0; b < 4; ++b)
                    if (idx[b] >= 0)
                        h[idx[a] * m + idx[b]] += sinal[a] * sinal[b] * lambda;
            }
        };
        for (const Observacao& o : dados) {
            const int i1[4] = {0, 1, 2 + o.casa, 2 + n + o.fora};
            const double s1[4] = {1, 1, 1, -1};
            soma(i1, s1, p[0] + p[1] + p[2 + o.casa] - p[2 + n + o.fora], o.gols1);
            const int i2[4] = {0, -1, 2 + o.fora, 2 + n + o.casa};
            const double s2[4] = {1, 0, 1, -1};
            soma(i2, s2, p[0] + p[2 + o.fora] - p[2 + n + o.casa], o.gols2);
        }
        for (int k = 0; k < m; ++k) {
            h[k * m + k] += pen.peso[k];
            g[k] += pen.peso[k] * (p[k] - pen.alvo[k]);
        }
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
// A guide per sixteenth of the range starts the search near its end.
struct Tabela {
    quint32 limite[kMaxGols + 1];
    quint8 guia[16];
    int sorteia(quint32 u) const
    {
        int k = guia[u >> 28];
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
    for (int g = 0; g < 16; ++g) {
        const quint32 inicio = static_cast<quint32>(g) << 28;
        int k = 0;
        while (k < kMaxGols && inicio >= t.limite[k])
            ++k;
        t.guia[g] = static_cast<quint8>(k);
    }
    return t;
}

// A first-phase match still to be decided.
struct Variavel {
    int casa, fora;
    bool presa; // held to a pick: the score comes from `placares`
    Tabela gols1, gols2;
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

} // namespace

// ---------------------------------------------------------------- model

double Modelo::mediaCasa(int i, int j) const { return std::exp(base + casa + ataque[i] - defesa[j]); }
double Modelo::mediaFora(int i, int j) const { return std::exp(base + ataque[j] - defesa[i]); }

Modelo ajusta(const Temporada& t)
{
    const int n = static_cast<int>(t.clubes.size());
    const int m = 2 * n + 2;
    Modelo r;
    r.ataque.fill(0.0, n);
    r.defesa.fill(0.0, n);
    r.base = std::log(1.1);
    r.casa = 0.3;
    if (n == 0)
        return r;

    // 1. The all-time prior.
    QVector<Observacao> historia;
    historia.reserve(t.historico.size());
    for (const Historico& h : t.historico)
        historia.append({h.time1, h.time2, h.gols1, h.gols2});
    Penalidade pen;
    pen.alvo.fill(0.0, m);
    pen.peso.fill(kCristaHistoria, m);
    pen.alvo[0] = r.base;
    pen.alvo[1] = r.casa;
    pen.peso[0] = pen.peso[1] = 1.0;
    QVector<double> p = newton(n, historia, pen, pen.alvo);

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

    r.base = p[0];
    r.casa = p[1];
    for (int i = 0; i < n; ++i) {
        r.ataque[i] = p[2 + i];
        r.defesa[i] = p[2 + n + i];
    }
    return r;
}

// ---------------------------------------------------------------- reading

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
        int time1, time2, rodada;
        std::optional<Situacao> situacao;
        int gols1, gols2;
        Palpite palpite;
    };
    QVector<Registro> linhas;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT Time1, Time2, Situacao, Gols_Time1, Gols_Time2, Proj_Time1, Rodada FROM Jogos "
                                   "WHERE Apostador = 'W' ORDER BY Dia, Hora, Cod_Jogo")))
            throw falha(q.lastError().text());
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(6).toInt(),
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
                t.jogos.append({indice[t1], indice[t2], l.situacao, l.gols1, l.gols2, l.palpite});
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
        if (!q.exec(QStringLiteral("SELECT Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2 FROM Confrontos "
                                   "WHERE Gols_Time1 IS NOT NULL AND Gols_Time2 IS NOT NULL")))
            throw falha(q.lastError().text());
        while (q.next()) {
            const auto a = indice.constFind(q.value(0).toInt()), b = indice.constFind(q.value(1).toInt());
            if (a != indice.constEnd() && b != indice.constEnd() && *a != *b)
                t.historico.append({*a, *b, std::max(0, q.value(2).toInt()), std::max(0, q.value(3).toInt())});
        }
    }
    return t;
}

QByteArray impressao(const Temporada& t)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    auto sit = [](const std::optional<Situacao>& x) { return x ? static_cast<int>(*x) : -1; };
    for (const Clube& c : t.clubes)
        s << c.codigo << c.time << c.posicaoNome;
    for (const Jogo& j : t.jogos)
        s << j.casa << j.fora << sit(j.situacao) << j.gols1 << j.gols2 << static_cast<int>(j.palpite);
    for (const auto* lista : {&t.semifinais[0], &t.semifinais[1], &t.finais})
        for (const Perna& p : *lista)
            s << p.vaga1 << p.vaga2 << sit(p.situacao) << p.gols1 << p.gols2 << static_cast<int>(p.palpite);
    s << static_cast<int>(t.historico.size());
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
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
    QByteArray out("Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento\n");
    auto fr = [](const Chance& c) { return numero(c, 4, 1.0, QLatin1Char('.')).toLatin1(); };
    for (const Linha& l : r.linhas) {
        QString nome = l.time;
        if (nome.contains(QLatin1Char(',')) || nome.contains(QLatin1Char('"')) || nome.contains(QLatin1Char('\n')))
            nome = QLatin1Char('"') + nome.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        out += QByteArray::number(l.codigo) + ',' + nome.toUtf8() + ',' + QByteArray::number(l.pontosEsperados, 'f', 2)
            + ',' + fr(l.primeiro) + ',' + fr(l.semifinal) + ',' + fr(l.titulo) + ',' + fr(l.rebaixamento) + '\n';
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

    // The knock-out rounds, and the goal tables of every home and away pair for them.
    QVector<PernaPlano> semis[2], finais;
    std::vector<Tabela> golsCasa, golsFora; // index casa * n + fora

    // Counts.
    mutable std::mutex trava;
    QVector<qint64> contaColocacao; // n * n: club * place
    QVector<qint64> contaTitulo, somaPontos;
    int feitas = 0;

    std::atomic<int> proximoBloco{0};
    std::atomic<bool> cancelado{false};
    std::atomic<int> ativos{0};
    std::vector<std::thread> threads;

    void prepara();
    void trabalha();
    void temporadaSimulada(Gerador& r, QVector<int>& pts, QVector<int>& v, QVector<int>& gp, QVector<int>& gc,
                           QVector<Ordens::ChaveClassificacao>& chaves, QVector<int>& ordem, QVector<int>& pos,
                           qint64* colocacao, qint64* titulo, qint64* somaPts);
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
            v.gols1 = tabela(p1);
            v.gols2 = tabela(p2);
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

    golsCasa.assign(static_cast<size_t>(n) * n, Tabela{});
    golsFora.assign(static_cast<size_t>(n) * n, Tabela{});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (i != j) {
                golsCasa[i * n + j] = tabela(poisson(modelo.mediaCasa(i, j)));
                golsFora[i * n + j] = tabela(poisson(modelo.mediaFora(i, j)));
            }

    contaColocacao.fill(0, n * n);
    contaTitulo.fill(0, n);
    somaPontos.fill(0, n);
}

void Simulacao::Dados::temporadaSimulada(Gerador& r, QVector<int>& ptsV, QVector<int>& vV, QVector<int>& gpV,
                                         QVector<int>& gcV, QVector<Ordens::ChaveClassificacao>& chavesV,
                                         QVector<int>& ordemV, QVector<int>& posV, qint64* colocacao, qint64* titulo,
                                         qint64* somaPts)
{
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
    for (const Variavel& x : std::as_const(variaveis)) {
        const quint64 z = r.proximo();
        int a, b;
        if (x.presa) {
            const quint32 u = static_cast<quint32>(z >> 32);
            int k = 0;
            const int ultimo = static_cast<int>(x.limites.size()) - 1;
            const quint32* lim = x.limites.constData();
            while (k < ultimo && u >= lim[k])
                ++k;
            a = x.placares.at(k).first;
            b = x.placares.at(k).second;
        } else {
            a = x.gols1.sorteia(static_cast<quint32>(z >> 32));
            b = x.gols2.sorteia(static_cast<quint32>(z));
            pts[x.casa] += pontosDe(a, b);
            pts[x.fora] += pontosDe(b, a);
            v[x.casa] += a > b;
            v[x.fora] += b > a;
        }
        gp[x.casa] += a;
        gc[x.casa] += b;
        gp[x.fora] += b;
        gc[x.fora] += a;
    }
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
        const Tabela& t1 = golsCasa[x.time1 * n + x.time2];
        const Tabela& t2 = golsFora[x.time1 * n + x.time2];
        for (int tentativa = 0;; ++tentativa) {
            const quint64 z = r.proximo();
            x.gols1 = t1.sorteia(static_cast<quint32>(z >> 32));
            x.gols2 = t2.sorteia(static_cast<quint32>(z));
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
    titulo[decide(finais)] += 1;
}

void Simulacao::Dados::trabalha()
{
    QVector<int> pts(n), v(n), gp(n), gc(n), ordem(n), pos(n);
    QVector<Ordens::ChaveClassificacao> chaves(n);
    QVector<qint64> colocacao(n * n), titulo(n), soma(n);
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
        const int fim = std::min(total, (b + 1) * kBloco);
        for (int k = b * kBloco; k < fim; ++k) {
            Gerador r(opcoes.semente, static_cast<quint64>(k));
            temporadaSimulada(r, pts, v, gp, gc, chaves, ordem, pos, colocacao.data(), titulo.data(), soma.data());
        }
        std::lock_guard<std::mutex> g(trava);
        for (int i = 0; i < n * n; ++i)
            contaColocacao[i] += colocacao[i];
        for (int i = 0; i < n; ++i) {
            contaTitulo[i] += titulo[i];
            somaPontos[i] += soma[i];
        }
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
        r.linhas.append(l);
    }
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
