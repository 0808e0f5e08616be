#pragma once
// The "Chances" page of the standings screen: every club's chances of the
// season (table and heat map), computed off the interface thread from the
// database as it is, and kept for the database's state until a save changes
// a match. Beside the table, in place of the heat map, the points each club
// needs and, for the club chosen in the table, the matches still to play that
// move its chances most, with the projection picks in their menu.
#include "core/chances/Chances.h"

#include <QWidget>
#include <memory>
#include <optional>

class BotaoAzul;
class Dataset;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QTimer;
class QTreeWidget;

// The places 1 to n of every club as coloured cells, one row per club in the
// table's order; the hint of a cell gives its percentage. With the keyboard
// focus, the arrows move a current cell (framed, its hint shown) and Enter
// chooses its club; screen readers see a table of clubs by places.
class MapaChances : public QWidget {
    Q_OBJECT
public:
    explicit MapaChances(QWidget* parent = nullptr);
    void defineLinhas(const QVector<Chances::Linha>& linhas);
    void defineMedidas(int alturaTitulo, int alturaLinha);
    QSize sizeHint() const override;
    // The cell of a row and place (both from 0), in widget coordinates.
    QRect celula(int linha, int lugar) const;
    static constexpr int kLargura = 9;

    const QVector<Chances::Linha>& linhas() const { return m_linhas; }
    // A cell as it is read: "Flamengo, 3º lugar: 12,5%"; empty outside the map.
    QString textoCelula(int linha, int lugar) const;
    // The current cell (row and place), kept inside the map.
    int linhaAtual() const { return m_atual.y(); }
    int lugarAtual() const { return m_atual.x(); }
    void defineAtual(int linha, int lugar);

signals:
    // Enter on a row: its club is chosen.
    void escolhido(int linha);

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void mostraDica();
    QVector<Chances::Linha> m_linhas;
    int m_titulo = 18, m_linha = 16;
    QPoint m_atual; // x: place, y: row
};

// The heat map's colour key: a swatch per step of the scale, blank first,
// each with its range in percent beneath it.
class EscalaChances : public QWidget {
    Q_OBJECT
public:
    explicit EscalaChances(QWidget* parent = nullptr);
};

class PaginaChances : public QWidget {
    Q_OBJECT
public:
    explicit PaginaChances(QWidget* parent = nullptr);
    ~PaginaChances() override;

    QTableView* grade = nullptr;     // wwDBGrid4
    MapaChances* mapa = nullptr;     // mapaChances
    QCheckBox* cbProjecoes = nullptr; // "Considerar projeções"
    QProgressBar* barra = nullptr;   // pbChances
    QLabel* nota = nullptr;          // lbNotaChances
    EscalaChances* escala = nullptr; // escalaChances, above the heat map

    // Beside the table, one at a time: the heat map, or the panel of the club
    // chosen in the table (a click on its row, or the keyboard): the points it
    // needs and the matches still to play that move its chances most, with the
    // projection picks in their menu. "Mapa" brings the map back.
    enum Vista { VistaMapa = 0, VistaClube = 1 };
    QWidget* painelClube = nullptr;    // in the map's place: lbPontos over listaJogos
    BotaoAzul* btMapa = nullptr;       // "Mapa"
    QLabel* tituloClube = nullptr;     // the chosen club
    QLabel* lbPontos = nullptr;        // its points needed
    QTreeWidget* listaJogos = nullptr; // per match a row, then a row per outcome
    QMenu* menuPalpites = nullptr;     // the picks of the list's match
    QAction* imTime1 = nullptr;
    QAction* imEmpate = nullptr;
    QAction* imTime2 = nullptr;
    QAction* imAnula = nullptr;
    Vista vista() const { return static_cast<Vista>(m_vista); }
    void mostraVista(Vista v);
    // Chooses the club of a row of the table and shows its panel.
    void escolheClube(int linha);
    // The same, the keyboard then in the club's list (Enter on a row).
    void abreClube(int linha);
    // "Mapa": the map again, the keyboard on the chosen club's row of the table.
    void voltaAoMapa();
    // How many matches the list shows.
    static constexpr int kJogosDecisivos = 7;
    // The points needed as the page writes them ("45 · 49 · 52"; "–" where no total gives the chance).
    static QString textoPontosNecessarios(const int (&pontos)[3]);

    // The table's own columns and what each one means, for the screen's legend.
    struct Coluna {
        QString titulo, significado;
    };
    static QVector<Coluna> legenda();

    // Shows the chances of the database as it is now: at once when they are
    // kept for its state, otherwise computed off the interface thread.
    void atualiza();
    // Stops a computation under way (closing the screen).
    void cancela();
    bool calculando() const { return static_cast<bool>(m_simulacao); }
    // Waits for the computation under way; the chances shown, complete or not yet any.
    std::optional<Chances::Resultado> resultadoCompleto();

    // Seasons per computation (tests use fewer).
    static int simulacoes;
    // Forgets the kept chances (a different database).
    static void esqueceCache();

signals:
    void calculado();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void acompanha();
    void mostra(const Chances::Resultado& r);
    void preencheClube();
    void menuDaLista(const QPoint& pos);
    void palpite(int palpite);

    std::unique_ptr<Chances::Simulacao> m_simulacao;
    // The finished simulation of the chances shown (its seasons give the matches that matter).
    std::shared_ptr<const Chances::Simulacao> m_feita;
    int m_vista = VistaMapa;
    int m_clube = 0; // Cod_Time of the chosen club, 0: none
    QLabel* m_unidade = nullptr;
    QWidget* m_cabecalhoClube = nullptr; // in the key's place: tituloClube and btMapa
    std::unique_ptr<Dataset> m_jogo; // the match the pick menu is open on
    QByteArray m_chave;
    QTimer* m_relogio = nullptr;
    int m_vez = 0; // ticks since the computation started
    QStandardItemModel* m_modelo = nullptr;
    std::optional<Chances::Resultado> m_mostrado;
};
