#pragma once
// The standings screen: the first-division clubs in three orders (standings,
// projected standings, efficiency), each read from `Times1` by a statement
// whose order list is the tie-break.
#include "ui/shell/Padrao.h"

class BotaoAzul;
class Dataset;
class ModeloDataset;
class PaginaChances;
class PaginaEvolucao;
class QLabel;
class QToolButton;
class QStackedWidget;
class QTableView;
class QTextEdit;

class TfClassificacao : public TfmPadrao {
    Q_OBJECT
public:
    explicit TfClassificacao(QWidget* parent = nullptr);
    ~TfClassificacao() override;

    BotaoAzul* btClassificacao = nullptr;
    BotaoAzul* btProjecao = nullptr;
    BotaoAzul* btAproveitamento = nullptr;
    BotaoAzul* btChances = nullptr;
    BotaoAzul* btEvolucao = nullptr;
    QStackedWidget* nbClassificacao = nullptr; // pages "Classificacao", "Projecao", "Aproveitamento", "Chances", "Evolucao"
    QTableView* wwDBGrid1 = nullptr; // standings (Query1)
    QTableView* wwDBGrid2 = nullptr; // projected standings (Query2)
    QTableView* wwDBGrid3 = nullptr; // efficiency (Query3)
    PaginaChances* pgChances = nullptr; // the chances' table (wwDBGrid4) and heat map
    PaginaEvolucao* pgEvolucao = nullptr; // every club's chances, position and points round by round
    QTextEdit* meRegulamento = nullptr;
    QWidget* lgFiguras = nullptr; // the legend of the standings' figures (P, J, V ...)
    QWidget* lgChances = nullptr; // the legend of the chances' columns, on that page
    QWidget* lgEvolucao = nullptr; // the legend of the chart's lines and zones, on that page
    QToolButton* btRelatorio = nullptr;

    Dataset* Query1 = nullptr; // standings
    Dataset* Query2 = nullptr; // projected standings
    Dataset* Query3 = nullptr; // efficiency

    void btClassificacaoClick();
    void btProjecaoClick();
    void btAproveitamentoClick();
    void btChancesClick();
    void btEvolucaoClick();
    void btRelatorioClick();

    // The statements, exactly as they run (the orders of core/data/Ordens.h).
    static const char* const kSqlClassificacao;
    static const char* const kSqlProjecao;
    static const char* const kSqlAproveitamento;

protected:
    void ativacao() override;

private:
    void mostra(int pagina);
    QWidget* gruposProjecao();
    QTableView* criaGrade(Dataset* consulta, const QList<QPair<QString, QString>>& colunas, const QString& nome);
};

extern TfClassificacao* fClassificacao;
