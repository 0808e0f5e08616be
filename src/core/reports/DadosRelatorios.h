#pragma once
// What each report reads from the screen that starts it, and each report's
// data as tables for a CSV file: one function per report, reading the same
// datasets, rows and current records the printed report reads, without
// moving their cursors.
#include "core/chances/Chances.h"
#include "core/reports/Csv.h"

class Dataset;

// What the team report reads from the team screen.
struct DadosRelatorioTime {
    Dataset& Query1;  // the club's season matches: one line per match, in the list's order
    Dataset& Table2;  // `Times1` positioned on the club: texts and `Cod_Time`
    Dataset& Query5;  // standings, positioned on the club (with `Colocacao`)
    Dataset& Query4;  // projected standings, positioned on the club (with `Colocacao`, `Proj_J`)
    QString titulos;  // the titles memo's text
};

namespace DadosRelatorios {

// The match table: one row per match, with date, round, both clubs, both
// scores, status and both picks (`Jogos` rows with the lookups `NomeTime1`
// and `NomeTime2`).
DadosCsv tabela(const Dataset& jogos);

// The standings: the position and every column of the standings grid.
DadosCsv classificacao(const Dataset& query1);

// The team report: the club's matches as in the match table, then its line in
// the standings and its line in the projected standings.
DadosCsv time(const DadosRelatorioTime& dados);

// The chances report: per club its position in the standings order, name,
// expected points and the four chances, then its chance of each place of the
// first phase; expected points with one decimal, chances as percentages with
// two (Chances::numero: exactly 0 or 100 only when settled).
DadosCsv chances(const Chances::Resultado& r);

// The words the match table writes for a match status ("C", "J", "P").
QString situacao(const QString& codigo);

} // namespace DadosRelatorios
