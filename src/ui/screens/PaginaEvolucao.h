#pragma once
// The "Evolução" page of the standings screen: the chosen clubs' chances,
// positions or points after each concluded round, as a line chart. Positions
// and points show at once; the chances of each round are computed off the
// interface thread and the lines grow as rounds come.
#include "core/chances/Evolucao.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class BotaoAzul;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QTimer;

// The chart, drawn by the program's own painter on screen and, at paper
// size, for the report. Hovering a point (or moving the keyboard's mark over
// it) shows the round, the value and the club's match of that round.
class GraficoEvolucao : public QWidget {
    Q_OBJECT
public:
    enum Vista { VistaChances = 0, VistaPosicao = 1, VistaPontos = 2 };
    enum Chance { ChanceTitulo = 0, ChanceSemifinal = 1, ChanceRebaixamento = 2 };

    explicit GraficoEvolucao(QWidget* parent = nullptr);

    void defineSerie(const Evolucao::Serie& s);
    // Indexes into the series' clubs, in the order they were chosen.
    void defineEscolhidos(const QVector<int>& clubes);
    void defineVista(Vista v, Chance c);
    const Evolucao::Serie& serie() const { return m_serie; }
    QVector<int> escolhidos() const { return m_escolhidos; }
    Vista vista() const { return m_vista; }
    Chance chance() const { return m_chance; }

    // A chosen club's line colour (by index into the series' clubs).
    QColor cor(int clube) const;
    // The value a point stands for: a chance as a fraction, a position or points.
    // Nothing when the point is not drawn (a chance not yet computed).
    std::optional<double> valor(int rodada, int clube) const;
    // Where a point is drawn, in widget coordinates (rodada: index into the series' rounds).
    QPointF posicao(int rodada, int clube) const;
    // The hint of a point: round, value and the club's match of that round.
    QString dica(int rodada, int clube) const;
    // The chart's title as the page and the report show it ("Chance de título por rodada").
    QString titulo() const;

    // Draws the chart in a rectangle of a painter (the report's picture uses white paper).
    void desenha(QPainter& p, const QRectF& area, bool papel) const;
    // The chart as a picture of the given size in logical pixels, at a scale for print.
    QImage imagem(const QSize& tamanho, double escala) const;

    QSize sizeHint() const override { return QSize(560, 460); }
    QSize minimumSizeHint() const override { return QSize(300, 240); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    struct Geometria;
    Geometria geometria(const QRectF& area, bool papel = false) const;
    QPointF posicao(const Geometria& g, int rodada, int clube) const;
    void mostraDica(int rodada, int clube, const QPoint& global);
    void atualizaDescricao();

    Evolucao::Serie m_serie;
    QVector<int> m_escolhidos;
    Vista m_vista = VistaChances;
    Chance m_chance = ChanceTitulo;
    QHash<int, QColor> m_cores; // by club index
    int m_marcaRodada = -1, m_marcaClube = -1; // the keyboard's mark
};

class PaginaEvolucao : public QWidget {
    Q_OBJECT
public:
    explicit PaginaEvolucao(QWidget* parent = nullptr);
    ~PaginaEvolucao() override;

    QComboBox* cbVista = nullptr;    // "Gráfico": chances, position, points
    QComboBox* cbChance = nullptr;   // "Chance de": title, semi-final, relegation
    QListWidget* lsClubes = nullptr; // the clubs, badge and name; Space or a click chooses
    GraficoEvolucao* grafico = nullptr;
    QProgressBar* barra = nullptr;   // pbEvolucao
    BotaoAzul* btSalvaCsv = nullptr; // "Salvar CSV"
    QLabel* nota = nullptr;          // lbNotaEvolucao

    // The lines and zones of the chart, for the screen's legend.
    struct Item {
        QString sigla, significado;
    };
    static QVector<Item> legenda();

    // Shows the series of the database as it is: at once when kept, otherwise
    // positions and points at once and the chances as they are computed.
    void atualiza();
    void cancela();
    bool calculando() const { return static_cast<bool>(m_calculo); }

    // Chooses or leaves a club (by Cod_Time), as a click on its row does.
    void alternaClube(int codigo);
    QVector<int> clubesEscolhidos() const; // Cod_Time, in the list's order

    // The report of the chart as shown, in a preview above the screen.
    void relatorio();
    // Writes the series as CSV to a file the user chooses.
    void salvaCsv();
    // Asks for the CSV file (a save dialog; tests answer it themselves).
    std::function<QString(const QString& sugestao)> escolheArquivoCsv;

    // Seasons per round (tests use fewer).
    static int simulacoes;

signals:
    void calculado();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void acompanha();
    void mostra(const Evolucao::Serie& s);
    void preencheClubes(const Evolucao::Serie& s);
    void aplicaEscolha();
    void atualizaNota();

    std::unique_ptr<Evolucao::Calculo> m_calculo;
    QByteArray m_chave; // the state of the matches shown or under way
    QTimer* m_relogio = nullptr;
    int m_feitas = -1;
    QVector<int> m_escolha; // Cod_Time of the chosen clubs, in the order chosen
    bool m_primeira = true;
};
