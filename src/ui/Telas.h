#pragma once
// Where the program's windows are wired together: the menu entries, the
// windows made at start, and every way from one screen to another. The
// program, the tests and golazzo-shots call the first two; the screens call
// the rest, so that no screen knows how another one is built.
#include <QIcon>
#include <QString>
#include <QVector>

class Dataset;
class QImage;
struct TabelaCsv;
class QWidget;
class TfmMenu;
struct DadosRelatorioTime;
namespace Chances {
struct Resultado;
}

namespace Telas {

// Gives every menu entry the opening of its screen.
void liga(TfmMenu* menu);

// The windows that live from start to exit: the skins screen (never shown),
// the report definitions and the sponsorship page. Made once; a second call
// does nothing. Nothing needs them before the menu is on screen.
void criaPermanentes(TfmMenu* menu);

// From one screen to another. Each opens its screen modally above the
// opener and returns when it is closed, the keyboard focus back on the
// control that had it (or on its grid, when that control is gone).
void abreClassificacao(QWidget* abridor);
// The date change of a match (its Cod_Jogo).
void abreAlteraData(int codJogo, QWidget* abridor);
// A club against an opponent, with the names as the opener shows them.
void abreConfrontos(int codTime, int codAdver, const QString& nomeTime, const QString& nomeAdver, QWidget* abridor);
// Every historic match of a club.
void abreTodosJogos(int codTime, QWidget* abridor);
// Results and picks brought in from a file: chosen, previewed, written on
// confirmation. True when something was written.
bool importaResultados(QWidget* abridor);

// The screens' report buttons: their picture, and the reports, each in a new
// preview window above the screen, not modal (nothing opens when the
// preparation failed, already reported).
QIcon iconeRelatorio();
void relatorioTime(QWidget* tela, const DadosRelatorioTime& dados);
void relatorioClassificacao(QWidget* tela, Dataset& query1);
void relatorioTabela(QWidget* tela, Dataset& table1);
void relatorioChances(QWidget* tela, const Chances::Resultado& chances);

// The one-page "Evolução" report: the chart as the page shows it, its title
// and the clubs drawn.
// `dados`: the chosen clubs' series, for the preview's CSV and spreadsheet.
void relatorioEvolucao(QWidget* tela, const QImage& grafico, const QString& titulo, const QString& times,
                       const QVector<TabelaCsv>& dados);

} // namespace Telas
