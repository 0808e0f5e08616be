#pragma once
// The scene of a screen test: a fresh default install tree made by the
// project's own builder, the menu the screens take their skin from, and the
// screen under test, opened as the program opens it and closed with the scene.
#include "ArvoreTeste.h"
#include "Entrada.h"
#include "ui/shell/Menu.h"

#include <QAbstractItemView>
#include <QtTest>
#include <QVariant>
#include <functional>
#include <memory>

class Dataset;
class QMenu;
class TfPreview;
class TfReport;

// Saves a result, or a pick (V, E or D for the home club) when palpite is
// given, with the match rules, as the screens do.
void grava(int codJogo, const QVariant& g1, const QVariant& g2, const QString& palpite = QString());

// The report previews on screen.
QList<TfPreview*> previews();

// Makes a screen as the program does (its global pointer set), shows it and
// waits until it is active (a warning when it does not become so). The
// caller owns it.
template <class Tela>
Tela* abreTela(Tela*& global)
{
    auto* t = new Tela;
    global = t;
    t->show();
    if (!QTest::qWaitForWindowActive(t))
        qWarning("a tela não ficou ativa");
    return t;
}

// The tree, and the central error handler's messages when asked for.
class CenaArvore {
public:
    explicit CenaArvore(bool capturaMensagens = false);

    ArvoreTeste arvore;
    MensagensCapturadas erros; // stays empty when the messages are not captured

    // A statement on the tree's database that must succeed.
    void exec(const QString& sql);
    // One field of a match (Jogos) or of a club (Times1), as stored.
    QVariant jogo(int cod, const QString& campo);
    QVariant clube(int codigo, const QString& campo);
    // One historic match (Confrontos) of the year given, on 1 August:
    // Cod_Time1, Cod_Time2, Gols_Time1, Gols_Time2 (below 0 for none).
    void insereConfronto(const QList<int>& partida, int ano);
    // Only these historic matches, one a year from 1980.
    void historico(const QList<QList<int>>& partidas);
};

// The tree and the menu, set as the program's menu while the scene lives.
class CenaMenu : public CenaArvore {
public:
    struct Opcoes {
        bool mensagens = false;  // capture the error handler's messages in erros
        bool relatorios = false; // the report holder the report buttons print through
    };
    explicit CenaMenu(Opcoes opcoes);
    CenaMenu() : CenaMenu(Opcoes{}) {}
    ~CenaMenu();

    TfmMenu menu;

private:
    std::unique_ptr<TfReport> m_relatorios;
};

// The tree, the menu and one screen of type Tela, known to the program
// through its global pointer (fJogos, fTimes ...). The screen is made by
// abre(); the scene deletes it before the menu goes.
template <class Tela>
class CenaTela : public CenaMenu {
public:
    explicit CenaTela(Tela*& global, Opcoes opcoes = {})
        : CenaMenu(opcoes)
        , m_global(global)
    {
    }
    virtual ~CenaTela() { delete tela; }
    CenaTela(const CenaTela&) = delete;
    CenaTela& operator=(const CenaTela&) = delete;

    Tela* tela = nullptr;

    // Makes the screen, hands it to prepara (fields the caller sets before it
    // shows), shows it and waits until it is the active window.
    void abre(const std::function<void(Tela&)>& prepara = {})
    {
        tela = new Tela;
        m_global = tela;
        if (prepara)
            prepara(*tela);
        entrada::mostra(tela);
    }

    // The screen's grid, for the cell helpers below.
    virtual QAbstractItemView* gradeDaTela() const { return nullptr; }

    QAbstractItemModel* modelo() const { return gradeDaTela()->model(); }
    QString celula(int linha, int coluna) const { return entrada::celula(gradeDaTela(), linha, coluna); }
    QLineEdit* editor() const { return entrada::editor(gradeDaTela()); }
    void clica(int linha, int coluna, Qt::MouseButton botao = Qt::LeftButton)
    {
        entrada::clica(gradeDaTela(), linha, coluna, botao);
    }
    void digita(const QString& texto) { entrada::digita(gradeDaTela(), texto); }
    void tecla(Qt::Key k) { entrada::tecla(gradeDaTela(), k); }

    // Input through the screen's window (see Entrada.h).
    QWindow* janela() const { return tela->windowHandle(); }
    void cliqueReal(QWidget* w, QPoint pos = QPoint(-1, -1)) { entrada::cliqueReal(tela, w, pos); }
    void cliqueRealNaCelula(int linha, int coluna) { entrada::cliqueRealNaCelula(tela, gradeDaTela(), linha, coluna); }
    void teclaReal(Qt::Key k, Qt::KeyboardModifiers mod = {}) { entrada::teclaReal(tela, k, mod); }
    void digitaReal(const QString& texto) { entrada::digitaReal(tela, texto); }
    void passaSobre(QWidget* w, QPoint p = QPoint(-1, -1)) { entrada::passaSobre(tela, w, p); }

private:
    Tela*& m_global;
};

// A screen that lists matches: its grid dbJogos over a dataset of Jogos rows,
// and its pick menu PopupMenu1 over the rows.
template <class Tela>
class CenaJogos : public CenaTela<Tela> {
public:
    // jogos: the screen's dataset of the listed matches; gols1, nome1: the
    // grid's columns of the home score and the home club.
    CenaJogos(Tela*& global, Dataset* Tela::*jogos, int gols1, int nome1, CenaMenu::Opcoes opcoes = {})
        : CenaTela<Tela>(global, opcoes)
        , m_jogos(jogos)
        , m_gols1(gols1)
        , m_nome1(nome1)
    {
    }

    QAbstractItemView* gradeDaTela() const override { return this->tela->dbJogos; }

    // The match of a row, and its home (lado 1) or away club.
    int cod(int linha) const { return valor(linha, QStringLiteral("Cod_Jogo")); }
    int time(int linha, int lado) const
    {
        return valor(linha, lado == 1 ? QStringLiteral("Time1") : QStringLiteral("Time2"));
    }
    // Opens the pick menu over a row as the user does (right click) and leaves it open.
    QMenu* popup(int linha)
    {
        return entrada::menuDaLinha(this->tela->dbJogos, this->tela->PopupMenu1, linha, m_gols1, m_nome1);
    }

private:
    int valor(int linha, const QString& campo) const { return (this->tela->*m_jogos)->valueAt(linha, campo).toInt(); }

    Dataset* Tela::*m_jogos;
    int m_gols1;
    int m_nome1;
};
