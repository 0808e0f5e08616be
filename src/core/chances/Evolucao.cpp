// The season over time. Each concluded round is a season of its own, the one
// known after it (`ateRodada`): its clubs in the standings order of the
// matches up to the round, the later matches unplayed. Its chances are the
// chances of that season, kept process-wide by its fingerprint and the
// options that change the numbers; a change to a match of round k changes
// the seasons of rounds k on, and only those.
#include "core/chances/Evolucao.h"

#include "core/data/Estatisticas.h"
#include "core/data/Ordens.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

namespace Evolucao {

namespace {

using Regras::Situacao;

constexpr int kUltimaRodada = 27; // the first phase

bool conta(const Chances::Jogo& j, int rodada)
{
    return j.rodada <= rodada && j.situacao == Situacao::Concluido;
}

// The clubs (indexes into t.clubes) in the standings order of the concluded
// matches up to `rodada`, with their figures: the rebuild's sum ranked by the
// standings keys, as the standings statement does on those matches.
struct Classificacao {
    QVector<int> ordem;
    QVector<Estatisticas::Figuras> figuras; // by index into t.clubes
};

Classificacao classifica(const Chances::Temporada& t, int rodada)
{
    const int n = static_cast<int>(t.clubes.size());
    QVector<QList<Estatisticas::Partida>> partidas(n);
    for (const Chances::Jogo& j : t.jogos) {
        if (!conta(j, rodada) || j.casa < 0 || j.fora < 0 || j.casa >= n || j.fora >= n)
            continue;
        const Estatisticas::Partida p{t.clubes[j.casa].codigo, t.clubes[j.fora].codigo, j.situacao, j.gols1, j.gols2,
                                      j.palpite};
        partidas[j.casa].append(p);
        if (j.fora != j.casa)
            partidas[j.fora].append(p);
    }
    Classificacao c;
    c.figuras.resize(n);
    QVector<Ordens::ChaveClassificacao> chaves(n);
    for (int i = 0; i < n; ++i) {
        const Estatisticas::Figuras f = Estatisticas::soma(t.clubes[i].codigo, partidas[i]);
        c.figuras[i] = f;
        chaves[i] = {f.pontos, f.vitorias, f.saldoGols, f.golsPro, t.clubes[i].posicaoNome};
    }
    c.ordem.resize(n);
    std::iota(c.ordem.begin(), c.ordem.end(), 0);
    std::stable_sort(c.ordem.begin(), c.ordem.end(), [&](int a, int b) { return Ordens::antes(chaves[a], chaves[b]); });
    return c;
}

// The rounds of the first phase whose every match is concluded, ascending.
QVector<int> concluidas(const Chances::Temporada& t)
{
    QVector<int> jogos(kUltimaRodada + 1, 0), feitos(kUltimaRodada + 1, 0);
    for (const Chances::Jogo& j : t.jogos) {
        if (j.rodada < 1 || j.rodada > kUltimaRodada)
            continue;
        ++jogos[j.rodada];
        feitos[j.rodada] += j.situacao == Situacao::Concluido;
    }
    QVector<int> r;
    for (int k = 1; k <= kUltimaRodada; ++k)
        if (jogos[k] > 0 && feitos[k] == jogos[k])
            r.append(k);
    return r;
}

// The season known after `rodada`, its clubs in the standings order `c`
// gives. Without the history (`comHistorico` false) it serves as the key of
// what is kept, which covers the history apart (`comum`).
Chances::Temporada temporadaApos(const Chances::Temporada& t, int rodada, const Classificacao& c, bool comHistorico = true)
{
    Chances::Temporada r;
    const int n = static_cast<int>(t.clubes.size());
    QVector<int> lugar(n);
    for (int k = 0; k < n; ++k) {
        lugar[c.ordem[k]] = k;
        r.clubes.append(t.clubes[c.ordem[k]]);
    }
    // Every index into the clubs follows them to their new places.
    if (comHistorico) {
        r.historico = t.historico;
        for (Chances::Historico& h : r.historico) {
            h.time1 = lugar.value(h.time1, h.time1);
            h.time2 = lugar.value(h.time2, h.time2);
        }
    }
    r.jogos.reserve(t.jogos.size());
    for (const Chances::Jogo& j : t.jogos) {
        Chances::Jogo x = j;
        x.casa = lugar.value(j.casa, j.casa);
        x.fora = lugar.value(j.fora, j.fora);
        if (!conta(j, rodada)) {
            x.situacao = Situacao::NaoJogado;
            x.gols1 = x.gols2 = 0;
            x.palpite = Regras::Palpite::Nenhum;
        }
        r.jogos.append(x);
    }
    auto naoJogadas = [](const QVector<Chances::Perna>& pernas) {
        QVector<Chances::Perna> r;
        for (Chances::Perna p : pernas) {
            p.situacao = Situacao::NaoJogado;
            p.gols1 = p.gols2 = 0;
            p.palpite = Regras::Palpite::Nenhum;
            r.append(p);
        }
        return r;
    };
    r.semifinais[0] = naoJogadas(t.semifinais[0]);
    r.semifinais[1] = naoJogadas(t.semifinais[1]);
    r.finais = naoJogadas(t.finais);
    return r;
}

// Every club's match of each round as the page shows it ("América-MG 2 x 1
// Vitória"), by round and club (the first one when a club has two).
QVector<QVector<QString>> jogosDasRodadas(const Chances::Temporada& t)
{
    const int n = static_cast<int>(t.clubes.size());
    QVector<QVector<QString>> r(kUltimaRodada + 1);
    for (const Chances::Jogo& j : t.jogos) {
        if (j.rodada < 1 || j.rodada > kUltimaRodada || j.casa < 0 || j.fora < 0 || j.casa >= n || j.fora >= n)
            continue;
        QVector<QString>& rodada = r[j.rodada];
        if (rodada.isEmpty())
            rodada.resize(n);
        if (!rodada[j.casa].isEmpty() && !rodada[j.fora].isEmpty())
            continue;
        const QString texto = t.clubes[j.casa].time + QLatin1Char(' ') + QString::number(j.gols1) + QLatin1String(" x ")
            + QString::number(j.gols2) + QLatin1Char(' ') + t.clubes[j.fora].time;
        for (int clube : {j.casa, j.fora})
            if (rodada[clube].isEmpty())
                rodada[clube] = texto;
    }
    return r;
}

// ------------------------------------------------ what is kept

struct Trio {
    Chances::Chance titulo, semifinal, rebaixamento;
};
using Guardada = QHash<int, Trio>; // by Cod_Time

std::mutex travaGuardadas;
QHash<QByteArray, Guardada>& guardadas()
{
    static QHash<QByteArray, Guardada> g;
    return g;
}
constexpr int kMaxGuardadas = 4096; // rounds kept before everything is forgotten at once

// What every round of a season shares: the all-time history (by club code,
// so that it does not depend on the order of the clubs) and the options that
// change the numbers.
QByteArray comum(const Chances::Temporada& t, const Chances::Opcoes& o)
{
    const int n = static_cast<int>(t.clubes.size());
    auto codigo = [&](int i) { return i >= 0 && i < n ? t.clubes[i].codigo : -1; };
    std::vector<qint64> v;
    v.reserve(5 * t.historico.size() + 4);
    for (const Chances::Historico& x : t.historico) {
        qint64 ano = 0;
        static_assert(sizeof(ano) == sizeof(x.ano));
        std::memcpy(&ano, &x.ano, sizeof(ano));
        v.insert(v.end(), {codigo(x.time1), codigo(x.time2), x.gols1, x.gols2, ano});
    }
    v.insert(v.end(), {o.simulacoes, static_cast<qint64>(o.semente), o.incerteza});
    const size_t bytes = v.size() * sizeof(qint64);
    const quint64 h[2] = {quint64(qHashBits(v.data(), bytes, 0x2001)), quint64(qHashBits(v.data(), bytes, 0x9E3779B9))};
    return QByteArray(reinterpret_cast<const char*>(h), sizeof(h));
}

QByteArray chave(const Chances::Temporada& daRodada, const QByteArray& comum)
{
    return Chances::impressao(daRodada) + comum;
}

bool procura(const QByteArray& k, Guardada& saida)
{
    std::lock_guard<std::mutex> g(travaGuardadas);
    const auto i = guardadas().constFind(k);
    if (i == guardadas().constEnd())
        return false;
    saida = *i;
    return true;
}

void guarda(const QByteArray& k, const Guardada& x)
{
    std::lock_guard<std::mutex> g(travaGuardadas);
    if (guardadas().size() >= kMaxGuardadas)
        guardadas().clear();
    guardadas().insert(k, x);
}

Guardada deResultado(const Chances::Resultado& r)
{
    Guardada g;
    for (const Chances::Linha& l : r.linhas)
        g.insert(l.codigo, {l.titulo, l.semifinal, l.rebaixamento});
    return g;
}

void preenche(Serie& s, int k, const Guardada& g)
{
    for (int c = 0; c < s.clubes.size(); ++c) {
        Ponto& p = s.pontos[k][c];
        const auto i = g.constFind(s.clubes[c].codigo);
        if (i == g.constEnd())
            continue;
        p.titulo = i->titulo;
        p.semifinal = i->semifinal;
        p.rebaixamento = i->rebaixamento;
        p.calculado = true;
    }
}

// The options of every round's simulation: no pick to hold.
Chances::Opcoes daRodada(Chances::Opcoes o)
{
    o.projecoes = false;
    o.registro = false;
    o.simulacoes = std::max(0, o.simulacoes);
    return o;
}

} // namespace

bool Serie::completa() const
{
    for (const QVector<Ponto>& rodada : pontos)
        for (const Ponto& p : rodada)
            if (!p.calculado)
                return false;
    return true;
}

Chances::Temporada ateRodada(const Chances::Temporada& t, int rodada)
{
    return temporadaApos(t, rodada, classifica(t, rodada));
}

namespace {

// The positions and points of every concluded round, and the key of what is
// kept for each (`chaves` empty: not asked for).
Serie serieSemChances(const Chances::Temporada& t, const QByteArray* comum, QVector<QByteArray>* chaves)
{
    Serie s;
    s.clubes = t.clubes;
    s.rodadas = concluidas(t);
    const int n = static_cast<int>(t.clubes.size());
    const QVector<QVector<QString>> jogos = jogosDasRodadas(t);
    for (int rodada : std::as_const(s.rodadas)) {
        const Classificacao c = classifica(t, rodada);
        QVector<Ponto> linha(n);
        for (int k = 0; k < n; ++k) {
            Ponto& p = linha[c.ordem[k]];
            p.posicao = k + 1;
            p.pontos = c.figuras[c.ordem[k]].pontos;
        }
        if (!jogos[rodada].isEmpty())
            for (int i = 0; i < n; ++i)
                linha[i].jogo = jogos[rodada][i];
        s.pontos.append(linha);
        if (chaves)
            chaves->append(chave(temporadaApos(t, rodada, c, false), *comum));
    }
    return s;
}

} // namespace

Serie posicoes(const Chances::Temporada& t)
{
    return serieSemChances(t, nullptr, nullptr);
}

std::unique_ptr<Serie> guardada(const Chances::Temporada& t, const Chances::Opcoes& o)
{
    const Chances::Opcoes oo = daRodada(o);
    const QByteArray c = comum(t, oo);
    QVector<QByteArray> chaves;
    auto s = std::make_unique<Serie>(serieSemChances(t, &c, &chaves));
    s->simulacoes = oo.simulacoes;
    for (int k = 0; k < s->rodadas.size(); ++k) {
        Guardada g;
        if (!procura(chaves[k], g))
            return nullptr;
        preenche(*s, k, g);
    }
    return s;
}

void esquece()
{
    std::lock_guard<std::mutex> g(travaGuardadas);
    guardadas().clear();
}

// ------------------------------------------------ the computation

struct Calculo::Dados {
    Chances::Temporada temporada;
    Chances::Opcoes opcoes;
    mutable std::mutex trava;
    Serie serie;                  // under trava
    QVector<QByteArray> chaves;   // of what is kept, by round
    QVector<int> rodadas;
    int feitas = 0;               // under trava
    int calculadas = 0;           // under trava
    Chances::Simulacao* atual = nullptr; // under trava
    std::atomic<bool> cancelado{false};
    std::thread linha;

    void trabalha();
};

void Calculo::Dados::trabalha()
{
    const int total = static_cast<int>(chaves.size());
    for (int k = 0; k < total; ++k) {
        if (cancelado.load())
            return;
        const QByteArray& c = chaves[k];
        Guardada g;
        bool simulada = false;
        if (!procura(c, g)) {
            Chances::Simulacao s(ateRodada(temporada, rodadas[k]), opcoes);
            {
                std::lock_guard<std::mutex> l(trava);
                if (cancelado.load())
                    return;
                atual = &s;
            }
            // The simulation is forgotten before it ends, whatever way it ends.
            struct Solta {
                Dados* d;
                ~Solta()
                {
                    std::lock_guard<std::mutex> l(d->trava);
                    d->atual = nullptr;
                }
            } solta{this};
            s.inicia();
            s.aguarda();
            const Chances::Resultado r = s.resultado();
            if (!r.completo())
                return; // cancelled
            g = deResultado(r);
            guarda(c, g);
            simulada = true;
        }
        std::lock_guard<std::mutex> l(trava);
        preenche(serie, k, g);
        ++feitas;
        calculadas += simulada;
    }
}

Calculo::Calculo(const Chances::Temporada& t, const Chances::Opcoes& o)
    : d(std::make_unique<Dados>())
{
    d->temporada = t;
    d->opcoes = daRodada(o);
    const QByteArray c = comum(t, d->opcoes);
    d->serie = serieSemChances(t, &c, &d->chaves);
    d->serie.simulacoes = d->opcoes.simulacoes;
    d->rodadas = d->serie.rodadas;
}

Calculo::~Calculo()
{
    cancela();
    aguarda();
}

void Calculo::inicia()
{
    if (d->linha.joinable() || d->cancelado.load())
        return;
    d->linha = std::thread([this] {
        // Nothing may escape the thread: a round that fails (out of memory)
        // leaves the series without its chances, as a cancelled one.
        try {
            d->trabalha();
        } catch (...) {
        }
    });
}

void Calculo::cancela()
{
    d->cancelado = true;
    std::lock_guard<std::mutex> l(d->trava);
    if (d->atual)
        d->atual->cancela();
}

void Calculo::aguarda()
{
    if (d->linha.joinable())
        d->linha.join();
}

bool Calculo::terminou() const
{
    std::lock_guard<std::mutex> l(d->trava);
    return d->feitas >= d->serie.rodadas.size();
}

int Calculo::feitas() const
{
    std::lock_guard<std::mutex> l(d->trava);
    return d->feitas;
}

int Calculo::calculadas() const
{
    std::lock_guard<std::mutex> l(d->trava);
    return d->calculadas;
}

Serie Calculo::serie() const
{
    std::lock_guard<std::mutex> l(d->trava);
    return d->serie;
}

Serie calcula(const Chances::Temporada& t, const Chances::Opcoes& o)
{
    Calculo c(t, o);
    c.inicia();
    c.aguarda();
    return c.serie();
}

QByteArray csv(const Serie& s)
{
    QByteArray out("Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento\n");
    auto fr = [](const Ponto& p, const Chances::Chance& c) {
        return p.calculado ? Chances::numero(c, 4, 1.0, QLatin1Char('.')).toLatin1() : QByteArray();
    };
    for (int k = 0; k < s.rodadas.size() && k < s.pontos.size(); ++k)
        for (int c = 0; c < s.clubes.size() && c < s.pontos[k].size(); ++c) {
            const Ponto& p = s.pontos[k][c];
            QString nome = s.clubes[c].time;
            if (nome.contains(QLatin1Char(',')) || nome.contains(QLatin1Char('"')) || nome.contains(QLatin1Char('\n')))
                nome = QLatin1Char('"') + nome.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out += QByteArray::number(s.rodadas[k]) + ',' + QByteArray::number(s.clubes[c].codigo) + ','
                + nome.toUtf8() + ',' + QByteArray::number(p.posicao) + ',' + QByteArray::number(p.pontos) + ','
                + fr(p, p.titulo) + ',' + fr(p, p.semifinal) + ',' + fr(p, p.rebaixamento) + '\n';
        }
    return out;
}

} // namespace Evolucao
