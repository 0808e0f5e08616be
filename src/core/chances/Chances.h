#pragma once
// The chances of every club of the season: the rest of the season simulated
// many times from the results and picks typed so far. The model and the
// simulation are in Chances.cpp; this header holds the plain data they work
// on and give back (read by the page, the report and the CSV tool).
#include "core/Cores.h"
#include "core/data/Regras.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

namespace Chances {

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
    int codigo = 0; // Cod_Jogo
    int rodada = 0;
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
    double ano = 0; // when it was played, a year with its fraction (1990.5: mid-1990)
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
    // How sure the fit is: the lower Cholesky factor (row-major, m = 2n + 2
    // parameters in the order base, casa, ataque, defesa) of the penalised
    // log-likelihood's Hessian at the fit. Its inverse is the covariance of
    // the normal approximation around the fit. Empty: no uncertainty.
    QVector<double> precisao;
    // Expected goals of the home side and of the away side.
    double mediaCasa(int mandante, int visitante) const;
    double mediaFora(int mandante, int visitante) const;
};

// Home win, draw and away win chances of a match, as fractions summing to 1.
struct Probabilidades {
    double casa = 0, empate = 0, fora = 0;
};

// The odds of a match between clubs `casa` and `fora` (indexes into
// Temporada::clubes) from the model, the strengths' uncertainty integrated
// (no season simulated): cheap, for the grids.
Probabilidades probabilidades(const Modelo& m, int casa, int fora);

// The odds of every first-phase match of the season not yet concluded, by
// Cod_Jogo, from the model fitted on what is typed; fitted once per change of
// the matches (cached by `impressao`; safe to call from the interface thread).
// Throws ErroPrograma like `le`.
QHash<int, Probabilidades> probabilidadesDosJogos(QSqlDatabase db);

// The half-life, in years, of an all-time match's weight in the prior; 0:
// every match weighs the same (Chances.cpp says how it was chosen).
inline constexpr double kMeiaVida = 0.0;
// The season the chances are for: the history's ages count from its start.
inline constexpr double kAnoTemporada = 2001.0;

// Strengths from the all-time history alone, each match weighing
// 2^(-age / meiaVida) with its age in years at `ano` (meiaVida <= 0: every
// match the same). No uncertainty (`precisao` empty).
Modelo priori(int clubes, const QVector<Historico>& historico, double ano, double meiaVida = kMeiaVida);

// Strengths from the all-time history, then from this season's concluded
// matches shrunk toward them.
Modelo ajusta(const Temporada& t);

struct Opcoes {
    int simulacoes = 100000;
    quint64 semente = 2001;
    bool projecoes = true; // a projected match is held to its pick
    int threads = 0;       // 0: every core
    bool incerteza = true; // each season draws the strengths from the fit's uncertainty; false: fixed at the fit
    // Each season's results are recorded for Simulacao::importantes; false
    // saves the memory and the time when nothing asks (the numbers are the same).
    bool registro = true;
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
    // The points needed: the final first-phase points that give at least 50,
    // 90 and 99 % of a semi-final place and of staying up, from the simulated
    // seasons; -1: no number of points does.
    int pontosSemifinal[3] = {-1, -1, -1};
    int pontosPermanencia[3] = {-1, -1, -1};
};

// The levels of the points needed, in the order of Linha's arrays.
inline constexpr double kNiveisPontos[3] = {0.50, 0.90, 0.99};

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

// How a match still to play moves a club's chances, from the seasons already
// simulated (each season records its result of every match).
struct Importancia {
    int jogo = 0;         // index into Temporada::jogos
    Probabilidades vezes; // how often each outcome happened in the seasons
    // The club's chances if [0] the home side wins, [1] they draw, [2] the
    // away side wins (0 for an outcome that never happened).
    double titulo[3] = {}, semifinal[3] = {}, rebaixamento[3] = {};
    double peso = 0; // how much the match moves them (the list's order, largest first)
};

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
    const Temporada& temporada() const;
    // The matches still to play (not held to a pick) that move the chances
    // of club `clube` (index into Temporada::clubes) most, from the seasons
    // done so far, at most `maximo` of them (0: all), largest `peso` first.
    QVector<Importancia> importantes(int clube, int maximo = 10) const;
    // Bytes taken by the record of every season's results.
    qint64 memoriaDoRegistro() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The whole run on the calling thread's behalf (threads as the options say).
Resultado calcula(const Temporada& t, const Opcoes& o);

// CSV of the table: header `Cod_Time,Time,Pontos_esperados,Primeiro,Semifinal,Titulo,Rebaixamento,
// Pontos_semifinal_50,Pontos_semifinal_90,Pontos_semifinal_99,Pontos_permanencia_50,Pontos_permanencia_90,
// Pontos_permanencia_99`, expected points with two decimals, chances as fractions with four
// (arredonda), the points needed as integers (empty where no number of points does), UTF-8.
QByteArray csv(const Resultado& r);

} // namespace Chances
