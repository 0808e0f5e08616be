#pragma once
// Other names of the season's clubs, as results files and spreadsheets write
// them: without accents, with the state, the full name or the usual short
// one. Matched without regard to case, accents, spaces and punctuation, so
// "Atletico-MG" and "atlético mg" need no line of their own.
#include "core/data/Importacao.h"

namespace Apelidos {

// Name → club code, with the clubs' full names from their data pages.
const Importacao::Apelidos& tabela();

} // namespace Apelidos
