// The chances' simulation as it stood before each season drew the strengths
// from their uncertainty (fixed strengths, a goal table per match), kept
// only so that golazzo-bench can time the two side by side in one run.
#pragma once
// The chances of every club of the season: the rest of the season simulated
// many times from the results and picks typed so far. The model and the
// simulation are in Chances.cpp; this header holds the plain data they work
// on and give back (read by the page, the report and the CSV tool).
#include "core/Cores.h"
#include "core/data/Regras.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

namespace ChancesAntes {

// A club of the season. `posicaoNome` is its place in `Nome` order (the
// standings' last key); the list of clubs is in the standings order.
struct Clube {
    int codigo = 0;
    QString time;
    int posicaoNome = 0;
};

// A first-phase match; clubs are indexes into Temporada::clubes, the first
// one plays at home.
struct Jogo {
    int casa = 0;
    int fora = 0;
    std::optional<Regras::Situacao> situacao;
    int gols1 = 0;
    int gols2 = 0;
    Regras::Palpite palpite = Regras::Palpite::Nenhum; // seen from `casa`
};

// A leg of the semi-finals or the final as stored: the placeholders of the
// knock-out rounds (Clubes::Tipo::Vaga codes) in place of clubs.
struct Perna {
    int vaga1 = 0; // at home
    int vaga2 = 0;
    std::optional<Regras::Situacao> situacao;
    int gols1 = 0;
    int gols2 = 0;
    Regras::Palpite palpite = Regras::Palpite::Nenhum;
};

// An all-time match between two clubs of the season (indexes), `time1` at home.
struct Historico {
    int time1 = 0;
    int time2 = 0;
    int gols1 = 0;
    int gols2 = 0;
};

// Everything the simulation reads from the database.
struct Temporada {
    QVector<Clube> clubes;        // standings order, from the matches
    QVector<Jogo> jogos;          // rounds 1 to 27
    QVector<Perna> semifinais[2]; // the tie of 1st v 4th, then 2nd v 3rd, legs in date order
    QVector<Perna> finais;        // legs in date order
    QVector<Historico> historico; // `Confrontos`
};

// The placeholders of the shipped rounds 28 and 29.
inline constexpr int kVagaPrimeiro = 110; // 110..113: 1st to 4th of the first phase
inline constexpr int kVencedorS1 = 114;   // winner of 1st v 4th
inline constexpr int kVencedorS2 = 115;   // winner of 2nd v 3rd

// Reads the season from a connection. The clubs come in the standings order
// of the figures their matches give (Estatisticas::soma ranked by
// Ordens::antes), not of the figures stored in `Times1`, which another
// program may have left stale. Throws ErroPrograma with a message for the
// user when it cannot be read.
Temporada le(QSqlDatabase db);

// A fingerprint of what the chances depend on that can change (the matches
// of the season): equal fingerprints, equal chances.
QByteArray impressao(const Temporada& t);

// The goal model (see Chances.cpp): log-rates per club.
struct Modelo {
    double base = 0;  // log of the mean goals of an away side between average clubs
    double casa = 0;  // home advantage, added to the home side's log-rate
    QVector<double> ataque, defesa;
    // Expected goals of the home side and of the away side.
    double mediaCasa(int mandante, int visitante) const;
    double mediaFora(int mandante, int visitante) const;
};

// Strengths from the all-time history, then from this season's concluded
// matches shrunk toward them.
Modelo ajusta(const Temporada& t);

struct Opcoes {
    int simulacoes = 100000;
    quint64 semente = 2001;
    bool projecoes = true; // a projected match is held to its pick
    int threads = 0;       // 0: every core
};

// A chance, as a fraction. `decidido`: the outcome is settled (exactly 0 or 1),
// by the points alone or because nothing is left to chance.
struct Chance {
    double valor = 0;
    bool decidido = false;
};

struct Linha {
    int codigo = 0;
    QString time;
    double pontosEsperados = 0; // first phase
    Chance primeiro, semifinal, titulo, rebaixamento;
    QVector<Chance> colocacoes; // places 1..n of the first phase
};

// The chances of the clubs, in the standings order.
struct Resultado {
    QVector<Linha> linhas;
    int simulacoes = 0; // seasons counted
    int pedidas = 0;    // seasons asked for
    bool projecoes = true;
    bool primeiraFaseAberta = false; // a first-phase match is not concluded (typed knock-out rows do not count yet)
    bool completo() const { return simulacoes == pedidas; }
};

// A chance rounded to `casas` decimals of the fraction times `escala` (1: a
// fraction, 100: a percentage). Only a settled outcome is exactly 0 or
// `escala`; one still possible that would round to either is held one step
// inside (with four decimals 0.00001 gives 0.0001 and 0.99996 gives 0.9999),
// and `noLimite` says it was. Every text and CSV of the chances goes through it.
struct Arredondada {
    double valor = 0;
    bool noLimite = false;
};
Arredondada arredonda(const Chance& c, int casas, double escala = 1.0);
// The same as text with exactly `casas` decimals ("0.9999", "37,40").
QString numero(const Chance& c, int casas, double escala, QChar separador);
// "37,4%"; a settled outcome shows "0,0%" or "100,0%", one still possible
// never does: "<0,1%" and ">99,9%" instead.
QString texto(const Chance& c);
// What the numbers are: how many seasons, what is fixed, how strength is measured.
QString nota(const Resultado& r);
// The heat map's colour scale, one for the page and the report. A settled 0
// is blank: the cell keeps its background (the page on screen, the paper in
// print). Any other chance, one still possible but not yet drawn included
// (shown "<0,1%"), takes the step of Cores::escalaChances whose range holds
// it; the steps grow about twofold, so that 1 %, 5 %, 20 % and 50 % fall in
// different ones. `texto` is the step's label in the colour key (percent).
struct Tom {
    double ate; // the step holds chances below this
    const char* texto;
};
inline constexpr Tom kTons[7] = {{0.01, "<1"},   {0.03, "1–3"},   {0.06, "3–6"}, {0.12, "6–12"},
                                 {0.25, "12–25"}, {0.50, "25–50"}, {2.0, "≥50"}};
// The step of a chance, from 0; -1 for a blank cell.
inline int tom(const Chance& c)
{
    if (!(c.valor > 0))
        return c.decidido ? -1 : 0;
    int t = 0;
    while (t < 6 && c.valor >= kTons[t].ate)
        ++t;
    return t;
}
// The colour of a heat-map cell over its background.
inline QColor cor(const Chance& c, const QColor& fundo)
{
    const int t = tom(c);
    return t < 0 ? fundo : Cores::escalaChances[t];
}
// Whether the heat map's title row numbers place k (from 0) of n: the places
// that bound the zones and every fifth, so that the numbers never crowd.
inline bool numerado(int k, int n) { return k == 0 || k == 3 || k == 4 || (k + 1) % 5 == 0 || k == n - 4 || k == n - 1; }
// Expected points with one decimal and a comma.
QString textoPontos(double p);

// One run of the simulation, on threads of its own. The seasons are split
// into blocks; season k always draws from its own stream of the seed, so
// the same seed gives the same numbers whatever the number of threads.
class Simulacao {
public:
    Simulacao(const Temporada& t, const Opcoes& o);
    ~Simulacao(); // cancels and waits
    Simulacao(const Simulacao&) = delete;
    Simulacao& operator=(const Simulacao&) = delete;

    void inicia();
    void cancela();
    void aguarda();
    bool terminou() const;
    int feitas() const; // seasons done so far
    // The chances from the seasons done so far (all of them once finished).
    Resultado resultado() const;
    const Modelo& modelo() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The whole run on the calling thread's behalf (threads as the options say).
Resultado calcula(const Temporada& t, const Opcoes& o);

// CSV of the table: header `Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento`,
// expected points with two decimals, chances as fractions with four (arredonda), UTF-8.
QByteArray csv(const Resultado& r);

} // namespace ChancesAntes
