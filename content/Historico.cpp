#include "Historico.h"

#include "DadosClubes.h"
#include "RoundRobin.h"
#include "core/data/Clubes.h"
#include "core/data/Ordens.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Historico {

namespace {

// A small generator of our own, so every platform draws the same numbers.
class Sorteio {
public:
    explicit Sorteio(uint64_t semente) : m_s(semente) {}
    uint64_t proximo()
    {
        uint64_t z = (m_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniforme() { return double(proximo() >> 11) * (1.0 / 9007199254740992.0); }
    int inteiro(int n) { return int(proximo() % uint64_t(n)); }
    int poisson(double lambda)
    {
        const double limite = std::exp(-lambda);
        int k = 0;
        double p = uniforme();
        while (p > limite && k < 9) {
            p *= uniforme();
            ++k;
        }
        return k;
    }

private:
    uint64_t m_s;
};

const QSet<int>& grandes()
{
    static const QSet<int> g = {2, 5, 6, 8, 9, 10, 13, 15, 17, 21, 22, 24};
    return g;
}

int forca(int codigo)
{
    if (const DadosClubes::Ficha* f = DadosClubes::ficha(codigo))
        return f->forca;
    return 62 + (codigo * 37) % 26; // historic clubs: 62..87
}

int desde(int codigo)
{
    if (const DadosClubes::Ficha* f = DadosClubes::ficha(codigo))
        return f->desde;
    return kPrimeiroAno;
}

// The real runners-up, 1971 to 2000 (the champions are the titles of the
// club data).
const QHash<int, int>& vices()
{
    static const QHash<int, int> v = {
        {1971, 22}, {1972, 5},  {1973, 22}, {1974, 8},  {1975, 8},  {1976, 6},  {1977, 2},  {1978, 17},
        {1979, 24}, {1980, 2},  {1981, 22}, {1982, 13}, {1983, 21}, {1984, 24}, {1985, 53}, {1986, 14},
        {1987, 14}, {1988, 15}, {1989, 22}, {1990, 22}, {1991, 59}, {1992, 5},  {1993, 25}, {1994, 6},
        {1995, 21}, {1996, 19}, {1997, 17}, {1998, 8},  {1999, 2},  {2000, 126},
    };
    return v;
}

// The first division of the seasons whose clubs are known for certain,
// restricted to the clubs of this edition (a few real participants, such as
// São José in 1990 or União São João from 1993 to 1997, are not among them).
// 2000 is the top module of that year's championship plus São Caetano, the
// runner-up, who came from the second module. From 1973 to 1987 the
// championship had far more clubs than a season here holds, so those
// seasons are drawn.
const QHash<int, QList<int>>& listasReais()
{
    static const QHash<int, QList<int>> l = [] {
        QHash<int, QList<int>> h;
        h[1971] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 13, 15, 17, 19, 20, 21, 22, 23, 24, 27, 54};
        // 1972: Sport left; ABC, CRB, Nacional, Náutico, Remo, Sergipe and Vitória came in.
        h[1972] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 13, 15, 17, 19, 20, 21, 22, 24, 25, 26, 27, 30, 32, 33, 40, 54, 72};
        h[1988] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 24, 25, 48, 53, 54};
        h[1989] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 19, 21, 22, 23, 24, 25, 26, 61};
        h[1990] = {2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 17, 19, 21, 22, 24, 25, 26, 59, 61};
        h[1991] = {2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 15, 17, 19, 21, 22, 23, 24, 25, 26, 59};
        h[1992] = {2, 3, 4, 5, 6, 8, 9, 10, 12, 14, 15, 17, 19, 21, 22, 23, 24, 26, 29, 59};
        // 1993: the twenty of 1992 and the twelve best of the second division.
        h[1993] = h[1992] + QList<int>{1, 7, 13, 20, 25, 27, 28, 30, 46, 48, 122};
        h[1994] = {2, 4, 5, 6, 8, 9, 10, 13, 14, 15, 17, 19, 21, 22, 23, 24, 25, 26, 29, 30, 48, 59, 122};
        h[1995] = {2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 29, 48, 59, 122};
        h[1996] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 48, 59, 122};
        h[1997] = h[1996] + QList<int>{34};
        h[1998] = {1, 2, 3, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 34, 59, 122};
        h[1999] = {2, 3, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 71, 122};
        h[2000] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 126};
        return h;
    }();
    return l;
}

// Clubs that certainly missed a season whose full list is not kept: in
// 1979 Corinthians, Portuguesa, Santos and São Paulo stayed out.
const QHash<int, QList<int>>& ausencias()
{
    static const QHash<int, QList<int>> a = {{1979, {6, 19, 21, 22}}};
    return a;
}

// What the quiz states about single seasons, besides the champions: the
// finals it names (the champion beat that club) and the unbeaten title.
struct Decisao {
    int ano;
    int campeao;
    int vencido;
};

const QList<Decisao>& decisoes()
{
    static const QList<Decisao> d = {{1974, 24, 8},  {1981, 13, 22}, {1984, 10, 24}, {1985, 7, 53},
                                     {1988, 4, 15},  {1990, 6, 22},  {1995, 5, 21}};
    return d;
}

struct Invicto {
    int ano;
    int codigo;
};

constexpr Invicto kInvicto{1979, 15};

// True when a drawn result keeps the season's real facts: no defeat for
// the unbeaten champion, a win for the champion against the finalist the
// quiz names.
bool admissivel(int ano, int c1, int c2, int g1, int g2)
{
    if (ano == kInvicto.ano && ((c1 == kInvicto.codigo && g1 < g2) || (c2 == kInvicto.codigo && g2 < g1)))
        return false;
    for (const Decisao& d : decisoes()) {
        if (d.ano != ano)
            continue;
        if (c1 == d.campeao && c2 == d.vencido && g1 <= g2)
            return false;
        if (c2 == d.campeao && c1 == d.vencido && g2 <= g1)
            return false;
    }
    return true;
}

struct Linha {
    int codigo;
    int pontos = 0, vitorias = 0, saldo = 0, gols = 0;
};

// The clubs of a season: all of its known clubs, or else 24 (1975 to 1986)
// or 20 drawn among the clubs that may have played it.
QList<int> participantes(int ano, const QList<int>& anterior, Sorteio& rng)
{
    const QList<int> lista = participantesReais(ano);
    const int n = !lista.isEmpty() ? int(lista.size()) : (ano >= 1975 && ano <= 1986) ? 24 : 20;
    QList<int> escolhidos;
    const int campeao = DadosClubes::campeao(ano);
    const int segundo = vice(ano);
    QList<int> candidatos;
    for (const Clubes::Clube& c : Clubes::todos()) {
        if (c.tipo == Clubes::Tipo::Vaga || desde(c.codigo) > ano)
            continue;
        if ((!lista.isEmpty() && !lista.contains(c.codigo)) || ausencias().value(ano).contains(c.codigo))
            continue;
        if (grandes().contains(c.codigo) || c.codigo == campeao || c.codigo == segundo)
            escolhidos << c.codigo;
        else
            candidatos << c.codigo;
    }
    // The rest drawn by weight: stronger clubs and last season's clubs more often.
    while (escolhidos.size() < n && !candidatos.isEmpty()) {
        QList<int> pesos;
        int total = 0;
        for (int c : candidatos) {
            const int f = forca(c) - 50;
            int p = f * f / 8;
            if (anterior.contains(c))
                p += 60;
            pesos << p;
            total += p;
        }
        int x = rng.inteiro(total);
        int i = 0;
        while (x >= pesos[i]) {
            x -= pesos[i];
            ++i;
        }
        escolhidos << candidatos.takeAt(i);
    }
    std::sort(escolhidos.begin(), escolhidos.end());
    // Shuffle into fixture order.
    for (int i = escolhidos.size() - 1; i > 0; --i)
        std::swap(escolhidos[i], escolhidos[rng.inteiro(i + 1)]);
    return escolhidos;
}

// One season's matches; returns the final table in order.
QList<Linha> temporada(int ano, const QList<int>& clubes, Sorteio& rng, QList<Partida>& partidas)
{
    const int campeao = DadosClubes::campeao(ano);
    const int segundo = vice(ano);
    const int pv = pontosVitoria(ano);
    // An odd number of clubs plays around an empty place: the club drawn
    // against it rests that round.
    const int lugares = int(clubes.size()) + int(clubes.size()) % 2;
    const auto rodadas = RoundRobin::rodadas(lugares);
    QDate inicio(ano, 8, 1);
    while (inicio.dayOfWeek() != Qt::Sunday)
        inicio = inicio.addDays(1);
    for (int tentativa = 0;; ++tentativa) {
        // The edge of the champion and the runner-up grows until the
        // simulation agrees with the record.
        const double extra = 1.15 + 0.05 * (tentativa / 10);
        const double extraVice = 1.0 + 0.9 * (extra - 1.0);
        QHash<int, Linha> tabela;
        for (int c : clubes)
            tabela.insert(c, Linha{c});
        QList<Partida> jogos;
        for (int r = 0; r < rodadas.size(); ++r) {
            const QDate dia = inicio.addDays(7 * (r / 2) + (r % 2 ? 3 : 0));
            for (const auto& [a, b] : rodadas[r]) {
                if (a >= clubes.size() || b >= clubes.size())
                    continue;
                const int c1 = clubes[a], c2 = clubes[b];
                double f1 = forca(c1), f2 = forca(c2);
                if (c1 == campeao)
                    f1 *= extra;
                else if (c1 == segundo)
                    f1 *= extraVice;
                if (c2 == campeao)
                    f2 *= extra;
                else if (c2 == segundo)
                    f2 *= extraVice;
                int g1 = rng.poisson(1.30 * std::pow(f1 / f2, 1.1));
                int g2 = rng.poisson(0.95 * std::pow(f2 / f1, 1.1));
                // A match the record rules out is drawn again.
                for (int vez = 0; !admissivel(ano, c1, c2, g1, g2); ++vez) {
                    g1 = rng.poisson(1.30 * std::pow(f1 / f2, 1.1));
                    g2 = rng.poisson(0.95 * std::pow(f2 / f1, 1.1));
                    if (vez >= 200) { // keeps the rule whatever the draw
                        if (!admissivel(ano, c1, c2, g1, g2))
                            std::swap(g1, g2);
                        if (!admissivel(ano, c1, c2, g1, g2))
                            (c1 == campeao ? g1 : g2) += 1;
                        break;
                    }
                }
                jogos.append({dia, c1, c2, g1, g2});
                Linha& l1 = tabela[c1];
                Linha& l2 = tabela[c2];
                l1.gols += g1;
                l2.gols += g2;
                l1.saldo += g1 - g2;
                l2.saldo += g2 - g1;
                if (g1 > g2) {
                    l1.pontos += pv;
                    ++l1.vitorias;
                } else if (g2 > g1) {
                    l2.pontos += pv;
                    ++l2.vitorias;
                } else {
                    ++l1.pontos;
                    ++l2.pontos;
                }
            }
        }
        QList<Linha> ordem = tabela.values();
        // The standings' own tie-breaks, the club code standing in for the name.
        std::sort(ordem.begin(), ordem.end(), [](const Linha& x, const Linha& y) {
            return Ordens::antes({x.pontos, x.vitorias, x.saldo, x.gols, x.codigo},
                                 {y.pontos, y.vitorias, y.saldo, y.gols, y.codigo});
        });
        const bool real = (campeao == 0 || ordem.first().codigo == campeao)
                          && (segundo == 0 || ordem.value(1).codigo == segundo);
        if (real || tentativa >= 5000) {
            partidas += jogos;
            return ordem;
        }
    }
}

Resultado simula()
{
    Resultado r;
    Sorteio rng(20010801);
    QList<int> anterior;
    for (int ano = kPrimeiroAno; ano <= kUltimoAno; ++ano) {
        const QList<int> clubes = participantes(ano, anterior, rng);
        const QList<Linha> final = temporada(ano, clubes, rng, r.partidas);
        for (int i = 0; i < final.size(); ++i)
            r.colocacao[final[i].codigo].insert(ano, i + 1);
        anterior = clubes;
    }
    std::stable_sort(r.partidas.begin(), r.partidas.end(),
                     [](const Partida& a, const Partida& b) { return a.data < b.data; });
    for (const Partida& p : r.partidas) {
        const int pv = pontosVitoria(p.data.year());
        for (int lado = 0; lado < 2; ++lado) {
            const int c = lado == 0 ? p.time1 : p.time2;
            const int pro = lado == 0 ? p.gols1 : p.gols2;
            const int contra = lado == 0 ? p.gols2 : p.gols1;
            Totais& t = r.totais[c];
            ++t.jogos;
            t.golsPro += pro;
            t.golsContra += contra;
            t.pontosPossiveis += pv;
            if (pro > contra) {
                ++t.vitorias;
                t.pontos += pv;
            } else if (pro < contra) {
                ++t.derrotas;
            } else {
                ++t.empates;
                ++t.pontos;
            }
        }
    }
    for (auto it = r.colocacao.cbegin(); it != r.colocacao.cend(); ++it)
        r.totais[it.key()].participacoes = it.value().size();
    // Every club is ranked, the knock-out placeholders are not; clubs without
    // figures come last, by code.
    for (const Clubes::Clube& c : Clubes::todos())
        if (c.tipo != Clubes::Tipo::Vaga)
            r.ranking << c.codigo;
    std::stable_sort(r.ranking.begin(), r.ranking.end(), [&](int a, int b) {
        return antesNoRanking(r.totais.value(a), r.totais.value(b));
    });
    return r;
}

} // namespace

int vice(int ano)
{
    return vices().value(ano, 0);
}

QList<int> participantesReais(int ano)
{
    return listasReais().value(ano);
}

double Totais::aproveitamento() const
{
    if (pontosPossiveis == 0)
        return 0.0;
    return std::round(1000.0 * pontos / pontosPossiveis) / 10.0;
}

int pontosVitoria(int ano)
{
    return ano <= 1994 ? 2 : 3;
}

bool antesNoRanking(const Totais& a, const Totais& b)
{
    if (a.pontos != b.pontos)
        return a.pontos > b.pontos;
    if (a.vitorias != b.vitorias)
        return a.vitorias > b.vitorias;
    if (a.jogos != b.jogos)
        return a.jogos > b.jogos;
    if (a.saldo() != b.saldo())
        return a.saldo() > b.saldo();
    if (a.golsPro != b.golsPro)
        return a.golsPro > b.golsPro;
    return a.aproveitamento() > b.aproveitamento();
}

const Resultado& resultado()
{
    static const Resultado r = simula();
    return r;
}

} // namespace Historico
