#pragma once
// Results and picks brought in from a file: the program's own match table
// (CSV or .xlsx, as the preview saves it) or a football-data style file
// (Date, HomeTeam, AwayTeam, FTHG, FTAG). The file is read, its clubs and
// matches found, and what would change is shown before anything is written;
// applying it saves every match through the same rules as typing it, all in
// one transaction.
#include "core/data/Regras.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Importacao {

// A table as read from a file: its header and its rows, each with the line
// (CSV) or row (spreadsheet) where it stands, counted from 1.
struct Linha {
    int numero = 0;
    QVariantList celulas; // texts from a CSV; texts and numbers from a spreadsheet
};
struct Tabela {
    QStringList cabecalho;
    QVector<Linha> linhas;
};

// A CSV: fields separated by ";" or "," (whichever the header uses), quoted
// per RFC 4180, UTF-8 with or without a byte-order mark. The table ends at the
// first empty line after its rows (a report's other tables follow it).
Tabela leCsv(const QByteArray& bytes);
// The first sheet of an .xlsx file. Throws ErroPrograma when it is not one.
Tabela leXlsx(const QString& arquivo);
// Either, by the file's content (an .xlsx is a zip). Throws ErroPrograma with
// a message in Portuguese when the file cannot be read.
Tabela le(const QString& arquivo);

// The key a club's name is matched by: lower case, without accents, spaces
// or punctuation ("Atlético-MG", "atletico mg" and "ATLETICO-MG" are one).
QString chave(const QString& nome);

// Other names of the clubs (name → club code), besides their names in `Times1`.
using Apelidos = QHash<QString, int>;

enum class Tipo { Novo, Alterado, Igual };

// One match the file speaks of.
struct Mudanca {
    int linha = 0;
    int codJogo = 0;
    int time1 = 0, time2 = 0;
    QString nome1, nome2;      // as stored
    bool resultado = false;    // the file gives both scores
    int gols1 = 0, gols2 = 0;  // in the stored order of the clubs
    bool palpite = false;      // the file gives the pick (possibly none)
    Regras::Palpite palpite1 = Regras::Palpite::Nenhum; // seen from the stored first club
    Tipo tipo = Tipo::Igual;
};

struct LinhaRuim {
    int linha = 0;
    QString motivo;
};

struct Plano {
    QString formato;            // "tabela do Golazzo 2001" or "arquivo football-data"
    QVector<Mudanca> mudancas;  // in the file's order; Igual ones included
    QVector<LinhaRuim> ruins;
    int resultados[3] = {0, 0, 0}; // new, changed, equal (by Tipo)
    int palpites[3] = {0, 0, 0};
    int aGravar() const;        // matches that change
    bool podeGravar() const { return ruins.isEmpty() && aGravar() > 0; }
};

// What the file would change in the season of `db`. Every line that cannot
// be used is listed with its number and reason; a file without the columns
// of either form throws ErroPrograma.
Plano planeja(const Tabela& t, QSqlDatabase db, const Apelidos& apelidos);

// Saves every changed match of the plan on the program's connection, in one
// transaction, each through the status rule and both clubs' rebuild, as
// typing it does. Throws ErroPrograma, with nothing written, when the plan has
// unusable lines or the database refuses a write. Returns how many matches
// were saved.
int aplica(const Plano& p);

// The plan as text: the counts, then every unusable line.
QString resumo(const Plano& p);

} // namespace Importacao
