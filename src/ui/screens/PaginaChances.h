#pragma once
// The "Chances" page of the standings screen: every club's chances of the
// season (table and heat map), computed off the interface thread from the
// database as it is, and kept for the database's state until a save changes
// a match.
#include "core/chances/Chances.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QStandardItemModel;
class QTableView;
class QTimer;

// The places 1 to n of every club as coloured cells, one row per club in the
// table's order; the hint of a cell gives its percentage.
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

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QVector<Chances::Linha> m_linhas;
    int m_titulo = 18, m_linha = 16;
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

private:
    void acompanha();
    void mostra(const Chances::Resultado& r);

    std::unique_ptr<Chances::Simulacao> m_simulacao;
    QByteArray m_chave;
    QTimer* m_relogio = nullptr;
    int m_vez = 0; // ticks since the computation started
    QStandardItemModel* m_modelo = nullptr;
    std::optional<Chances::Resultado> m_mostrado;
};
