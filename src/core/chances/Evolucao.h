#pragma once
// The season over time: every club's position, points and chances after each
// concluded round of the first phase. Positions and points come from the
// matches up to the round; the chances from the same model and simulation as
// the Chances page, fitted only on what was known after the round. The
// chances of a round are kept (by the fingerprint of the matches they depend
// on) until one of those matches changes.
#include "core/chances/Chances.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

namespace Evolucao {

// One club after one round.
struct Ponto {
    int posicao = 0; // 1: first, in the standings order of the matches up to the round
    int pontos = 0;
    // The club's match of the round as the page shows it ("América-MG 2 x 1 Vitória");
    // empty when it has none.
    QString jogo;
    bool calculado = false; // the chances below are in
    Chances::Chance titulo, semifinal, rebaixamento;
};

// The whole series. `pontos[r][c]`: round `rodadas[r]`, club `clubes[c]`.
struct Serie {
    QVector<Chances::Clube> clubes; // as in Temporada::clubes (the standings order now)
    QVector<int> rodadas;           // the concluded rounds, ascending
    QVector<QVector<Ponto>> pontos;
    int simulacoes = 0; // seasons per round
    bool completa() const; // every round's chances are in
};

// The season as it was known after round `rodada`: the matches of later
// rounds not yet played, no pick held, the knock-out rounds not yet played.
Chances::Temporada ateRodada(const Chances::Temporada& t, int rodada);

// Positions, points and matches of every concluded round, no chances (cheap).
Serie posicoes(const Chances::Temporada& t);

// The series with every chance already kept for the season as it is, or
// nothing when one is missing: opening the page again shows it at once.
std::unique_ptr<Serie> guardada(const Chances::Temporada& t, const Chances::Opcoes& o);

// Forgets every kept chance (a different database).
void esquece();

// The per-round seasons used by the page and the tool.
inline constexpr int kSimulacoesPorRodada = 20000;

// One computation of the whole series on threads of its own, round after
// round (earliest first), each round taken from what is kept when it can be.
class Calculo {
public:
    // `o.simulacoes` seasons per round; `o.projecoes` is ignored (no pick holds).
    Calculo(const Chances::Temporada& t, const Chances::Opcoes& o);
    ~Calculo(); // cancels and waits
    Calculo(const Calculo&) = delete;
    Calculo& operator=(const Calculo&) = delete;

    void inicia();
    void cancela();
    void aguarda();
    bool terminou() const;
    int feitas() const; // rounds whose chances are in
    // Rounds of those simulated by this computation (the others were kept).
    int calculadas() const;
    // The series so far: every position and point, the chances of the rounds done.
    Serie serie() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// The whole series on the calling thread's behalf.
Serie calcula(const Chances::Temporada& t, const Chances::Opcoes& o);

// CSV of the series: header `Rodada,Cod_Time,Time,Posicao,Pontos,Titulo,Semifinal,Rebaixamento`,
// a line per round and club (rounds ascending, clubes' order), chances as fractions with four
// decimals (Chances::arredonda), empty where not yet computed; UTF-8.
QByteArray csv(const Serie& s);

} // namespace Evolucao
