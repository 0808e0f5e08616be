#pragma once
// "Importar resultados": what a file of results and picks would change in the
// season, shown before anything is written (new, changed and equal results
// and picks, and every line that cannot be used with its number and reason);
// "Importar" writes it all in one save, or nothing.
#include "core/data/Importacao.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

class ImportaResultados : public QDialog {
    Q_OBJECT
public:
    ImportaResultados(const QString& arquivo, const Importacao::Plano& plano, QWidget* parent = nullptr);

    QLabel* lbArquivo = nullptr;
    QTableWidget* tbContagem = nullptr; // rows "Resultados", "Palpites"; columns new, changed, equal
    QLabel* lbAviso = nullptr;
    QListWidget* lsRuins = nullptr;     // "Linha N: motivo"
    QPushButton* btImportar = nullptr;
    QPushButton* btCancelar = nullptr;

    // Writes the plan; a refused save is reported and the dialog stays open, nothing written.
    void btImportarClick();
    int gravados() const { return m_gravados; }

    // The whole step for the matches screen: the file chosen, read and
    // previewed, then written on confirmation. True when something was written.
    static bool executa(QWidget* tela);
    // The file to read (empty: cancelled). Default: an open dialog for CSV
    // and spreadsheet files. Tests put their own here.
    static std::function<QString(QWidget* tela)> escolheArquivo;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Importacao::Plano m_plano;
    int m_gravados = 0;
};
