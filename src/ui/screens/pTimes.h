#pragma once
// The team screen: the club page. One club at a time: its banner, facts,
// titles, sponsors and its line in the standings and the projected
// standings; pop-up panels with its season history, stadium and anthem; the
// team picker; and the club's own match list, typed into with the rules of
// the matches screen, after which the page shows the new figures at once.
#include "core/data/Banco.h"

#include "ui/shell/DialogoMoldura.h"

#include <QDialog>
#include <QList>
#include <QString>

class AtivacaoMoldura;
class ColunaMoldura;
class Dataset;
class GradeJogos;
class MenuJogos;
class ModeloDataset;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QWidget;

class TfTimes : public DialogoMoldura {
    Q_OBJECT
public:
    explicit TfTimes(QWidget* parent = nullptr);
    ~TfTimes() override;

    // The frame's left column, shared with the framed screens.
    ColunaMoldura* coluna = nullptr;
    QToolButton* btRelatorio = nullptr;
    QToolButton* btClassificacao = nullptr;

    // Header: banner, its continuation, caption and the picker's triangle.
    QWidget* pnPagina = nullptr; // the page area right of the left column
    QWidget* pnCabecalho = nullptr;
    QLabel* Image16 = nullptr; // banner, unscaled
    QLabel* Image14 = nullptr; // continuation, stretched
    QLabel* lbCaption = nullptr;
    QAbstractButton* btMenuTimes = nullptr;
    QLabel* Image13 = nullptr; // strip under the header

    // Left half.
    QLabel* Table2Fundacao = nullptr; // the club record's founding date
    QLabel* Table2Endereco1 = nullptr;
    QLabel* Table2Endereco2 = nullptr;
    QLabel* Table2Telefone = nullptr; // the club record's phone
    QLabel* Table2Endereco = nullptr; // the web link
    QLabel* Table2Estadio = nullptr; // the club record's stadium
    QPlainTextEdit* meTitulos = nullptr;
    QLabel* lbMatEsportivo = nullptr; // caption "Material Esportivo"
    QLabel* lbCamisa = nullptr;       // caption "Camisa"
    QLabel* Table2MatEsportivo = nullptr; // the club record's kit maker
    QLabel* Table2Patrocinio = nullptr; // the club record's shirt sponsor
    QLabel* Query5Colocacao = nullptr; // the club's place in the standings
    QLabel* Query4Colocacao = nullptr; // the club's place in the projected standings
    QLabel* Query4Proj_J = nullptr; // its matches counted in the projection
    QLabel* lbHistorico = nullptr;
    QLabel* lbEstadio = nullptr;
    QLabel* lbHino = nullptr;
    QAbstractButton* btHistorico = nullptr;
    QAbstractButton* btEstadio = nullptr;
    QAbstractButton* btHino = nullptr;
    // The figure of a field of the club statistics view (Pontos ... Proj_D).
    QLabel* figura(const QString& campo) const;

    // Pop-up panels.
    QWidget* pnHistorico = nullptr;
    QTableWidget* grHistorico = nullptr;
    QWidget* pnEstadios = nullptr;
    QLabel* Image17 = nullptr; // stadium photo
    QWidget* pnHino = nullptr;
    QWidget* pnMatEsportivo = nullptr;
    QLabel* Image18 = nullptr; // kit maker's logo
    QWidget* pnPatrocinio = nullptr;
    QLabel* Image19 = nullptr; // shirt sponsor's logo
    QWidget* pnMenuTimes = nullptr;
    QList<QToolButton*> botoesTimes; // the picker, in its grid's order
    // The picker button of a club code (nullptr when the code is not in the picker).
    QToolButton* botaoTime(int codigo) const;

    // The club's match list and its popup.
    GradeJogos* dbJogos = nullptr;
    ModeloDataset* modelo = nullptr;
    QMenu* PopupMenu1 = nullptr; // the match list's pop-up menu
    QAction* imConfrontos = nullptr;
    QAction* imAlterarData = nullptr;
    QAction* imTodosJogos = nullptr;
    QAction* imTime1 = nullptr;
    QAction* imEmpate = nullptr;
    QAction* imTime2 = nullptr;
    QAction* imAnula = nullptr;

    Dataset* Table2 = nullptr; // club record view
    Dataset* Table3 = nullptr; // club statistics view
    Dataset* Query5 = nullptr; // standings
    Dataset* Query4 = nullptr; // projected standings
    Dataset* Query1 = nullptr; // the club's matches

    int codTime() const { return m_codTime; }
    QAbstractButton* ultimoBotao() const { return m_ultimoBotao; }

    // Shows the club of the shown club code.
    void SelecionaTime();
    // A picker button chosen: remember it, take its club code, hide the picker, show the club.
    void lbtnAmericaClick(QAbstractButton* botao);

    // The address handed to the desktop for the web link: "Http://" in front
    // unless it already starts with a web scheme.
    static QString enderecoWeb(const QString& armazenado);
    void abreEndereco();

    void btClassificacaoClick();
    void btRelatorioClick();
    void imAlterarDataClick();
    void imConfrontosClick();
    void imTodosJogosClick();

    // Hides every pop-up panel.
    void escondePaineis();

    void done(int resultado) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // The page's parts, built in this order by the constructor. montaMoldura
    // returns the frame's right column.
    QWidget* montaMoldura(QWidget* desenho);
    void montaCabecalho();
    void montaInformacoes();
    void montaFiguras();
    void montaPaineis();
    void montaSeletor(QWidget* desenho);
    void montaVistas();
    void montaListaJogos();
    // The hiding set and the mouse tracking of the page's controls.
    void ligaEsconderijo(QWidget* direita);
    // Remembers the left half's 800 x 600 places by section (m_lugares).
    void guardaLugares();
    // A section caption of the left half: white on the buttons' blue, in the hiding set.
    QLabel* faixaSecao(const QString& texto, const char* nome, int y);

    void FormActivate();
    void posicionaPaineis();
    void mostraClube();
    void posicionaVistas();
    void atualizaAposGravar();
    void arrumaPagina();
    // How far down a section of the left half goes on a page taller than the
    // 800 x 600 design: 0 for the first, every gap below it growing alike.
    int descida(int secao) const;
    void preparaMenu();
    // The keyboard's way over the page: its order, and the panels a triangle
    // opened closing when the focus leaves it.
    void ligaTeclado();
    // A panel triangle's description: what its panel shows while it is open.
    void descrevePainel(QAbstractButton* triangulo, QWidget* painel);
    void aplicaPalpite(const QString& p1, const QString& p2, const QString& situacao);
    bool gravaEdicao();

    AtivacaoMoldura* m_ativacao = nullptr;
    MenuJogos* m_menu = nullptr;
    int m_codTime = 1;
    // The database's version when the club tables and the positions were last read.
    Banco::Versao m_versaoTabelas, m_versaoPosicoes;
    QAbstractButton* m_ultimoBotao = nullptr;
    QList<QWidget*> m_esconde; // the hiding set
    QList<QLabel*> m_figuras;  // figures of the club statistics view
    // The left half's controls with their 800 x 600 places and sections.
    struct Lugar {
        QWidget* controle;
        QRect desenho;
        int secao;
    };
    QList<Lugar> m_lugares;
};

extern TfTimes* fTimes;
