#pragma once
// The match grid shared by the matches screen and the team screen's match
// list: the cursor rests only on the two score cells, whose editor is always
// shown and takes the keyboard focus only while the grid holds it (shown
// while another control has the focus, it leaves the focus there); the club-name cells carry the clubs' mini badges; the popup offers
// the head-to-head, the date change and the projection picks of the current
// row, opened by a right click, the Menu key or Shift+F10 anywhere on a row,
// the edited score included. Every way of leaving a typed row saves it, the
// focus leaving the grid for another control of its window included. While
// the grid has the focus its current cell carries a frame. Each screen
// chooses its columns; the grid finds the score, "X" and name columns by
// their fields. The hint of a row of a match not concluded gives its odds
// (home win, draw, away win) from the chances' model.
#include "core/chances/Chances.h"
#include "core/data/Regras.h"
#include "ui/shell/Acessibilidade.h"

#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

class Dataset;
class ModeloDataset;
class QAction;
class QMenu;

class GradeJogos : public QTableView {
    Q_OBJECT
public:
    // The matches screen's columns.
    static constexpr int kDia = 0, kHora = 1, kProj1 = 2, kNome1 = 3, kGols1 = 4, kX = 5, kGols2 = 6,
                         kNome2 = 7, kProj2 = 8, kLocal = 9, kEstadio = 10;

    explicit GradeJogos(QWidget* parent = nullptr);
    ~GradeJogos() override;

    // The model of the grid's columns, with the grid's delegate (badges, score editor).
    void defineModelo(ModeloDataset* modelo);
    ModeloDataset* modelo() const;

    // Columns of the fields Gols_Time1, Gols_Time2 and X in the grid's model.
    int colunaGols1() const;
    int colunaGols2() const;

    // Hands the open editor's text to the row (the row is not saved yet).
    void confirmaEditor();
    // Closes the open editor without handing its text to the row.
    void descartaEditor();
    // Opens the editor on the current score cell when it is not shown.
    void mostraEditor();
    // True while an editor is being opened that must not take the focus (the delegate reads it).
    bool abrindoSemFoco() const { return m_semFoco; }
    // The keys that ask for the match menu: Menu, and Shift+F10.
    static bool pedeMenu(const QKeyEvent* e);
    // The grid, its viewport or its editor holds the keyboard focus.
    bool temFoco() const;
    // The current cell shows its frame: the grid is on screen and has the focus.
    bool marcaCelulaAtual() const;

    using QTableView::edit;
    // The hint of a row: the match's odds when it is a first-phase match not
    // concluded, empty otherwise (or the reason the odds cannot be read).
    QString dicaDaLinha(int linha) const;

    // Puts the cursor on a row's first score with its editor open and focused.
    void vaiParaPrimeiroPlacar(int linha);
    // Gives the keyboard focus back to the current score's editor, on the cell
    // the cursor was on (the first row's first score when there is none).
    void voltaAoPlacar();
    // The row listing a match (-1 when it is not listed).
    int linhaDoJogo(int codJogo) const;
    // Puts the cursor on a match's score in the given score column (the first
    // score for any other), its editor shown; the keyboard focus goes to that
    // editor when `foco`. False when the match is not listed.
    bool vaiParaJogo(int codJogo, int coluna, bool foco);
    // The match of the current row (-1 when there is none).
    int jogoAtual() const;

    // What a screen reader says for a score cell: whose goals against whom, on which day
    // ("Gols de América-MG contra Vitória, 01/08/2001").
    QString nomeDoPlacar(const QModelIndex& indice) const;
    // A row as a sighted user reads it: the day, the clubs and the score
    // ("01/08/2001, América-MG 2 x 1 Vitória"; "sem placar" before a result);
    // `digitado`, when given, stands for what the cell of column `coluna` shows.
    QString textoDaLinha(int linha, int coluna = -1, const QString& digitado = QString()) const;

signals:
    // The cursor entered a column (after the redirection to a score cell).
    void colunaEntrou();
    // Up on the first row or Down on the last: the cursor cannot move, but the
    // row is left as on any other row move (and no row is added).
    void saiuPelaBorda();
    // The keyboard focus went from the grid to another control of its window
    // (Tab, Shift+Tab, a click): the row is left as on a row move.
    void saiuDaGrade();

protected:
    bool edit(const QModelIndex& indice, EditTrigger gatilho, QEvent* evento) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void focoMudou(QWidget* agora);
    // The width that shows a whole date (dd/mm/yyyy) in the grid's font, margins included.
    int larguraDaData() const;
    void ajustaColunaData();

    QPointer<ModeloDataset> m_modelo;
    // The odds of the matches, read once for the rows on show: forgotten when
    // the rows are fetched again or one is edited or saved.
    mutable std::optional<QHash<int, Chances::Probabilidades>> m_odds;
    bool m_semFoco = false;
    bool m_comFoco = false;
    Acessibilidade::Silencio m_silencioFoco;
};

// The projection picks of a match: one rule for every list that offers them.
namespace Palpites {
// What a match offers by its status: the three picks unless it is concluded,
// the annulment only when it is projected.
struct Oferta {
    bool palpites = false;
    bool anula = false;
};
Oferta oferta(const QString& situacao);
// Sets the pick (Nenhum: annuls it) and the status on the current row of
// `jogos` and saves it, which runs the status rule and both rebuilds; a failed
// save is reported and its editing cancelled.
bool aplica(Dataset& jogos, Regras::Palpite palpite);
// The odds of a match as its hint: "Chances deste jogo:" then a line per outcome.
QString dica(const QString& time1, const QString& time2, double casa, double empate, double fora);
} // namespace Palpites

// The popup of a match grid and what its items do to the current row. The
// screen connects "&Confrontos" and "&Alterar Data" (and any item it adds)
// itself; the picks are handled here: each edits the row, sets the picks and
// the status, and saves it, which runs the status rule and both rebuilds.
class MenuJogos : public QObject {
    Q_OBJECT
public:
    MenuJogos(GradeJogos* grade, QWidget* dono);

    QMenu* PopupMenu1 = nullptr;
    QAction* imConfrontos = nullptr;
    QAction* imAlterarData = nullptr;
    QAction* imTime1 = nullptr;
    QAction* imEmpate = nullptr;
    QAction* imTime2 = nullptr;
    QAction* imAnula = nullptr;

    // An item placed after "&Alterar Data".
    QAction* adicionaItem(const QString& texto);

    // Captions of the picks after the current row's clubs; "P" offers the
    // three picks, "J" the picks and the annulment, "C" none.
    void prepara();

    // Saves the row being typed; when the save fails (reported) its typing is dropped.
    bool grava();

    void imTime1Click();
    void imEmpateClick();
    void imTime2Click();
    void imAnulaClick();

private:
    Dataset* jogos() const;
    void aplicaPalpite(Regras::Palpite palpite);
    GradeJogos* m_grade;
    // The grid had the keyboard focus when the menu opened: it gets it back when the menu closes.
    bool m_voltaFoco = false;
};
