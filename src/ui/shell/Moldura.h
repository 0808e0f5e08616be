#pragma once
// The frame's left column, shared by every framed screen and by the team
// screen, which carries the same column in its own window, and the pieces of
// the frame's look. The column holds the top border with the skin badge, the
// caption strip (close button, extra icon buttons, rotated caption) with
// sponsor slots 1 to 5 beside it, and sponsor slot 6 at its foot. Its
// activation loads the borders, the badge of the current skin, the strip's
// colour and the six slots; the window that owns it decides when an
// activation counts (AtivacaoMoldura).
#include <QColor>
#include <QEvent>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QEvent;
class QLabel;
class QToolButton;
class FaixaCaption;
class FiguraSlot;
class RotuloGirado;

// The left column (Panel1), 118 pixels wide.
class ColunaMoldura : public QWidget {
public:
    explicit ColunaMoldura(QWidget* pai = nullptr);

    // The rotated caption (LMDLabelFill1); every caption begins with one space.
    // It names the column's window too (tituloDaJanela).
    void setCaption(const QString& texto);
    QString caption() const;

    // An icon button added to the caption strip below the close button and the earlier ones.
    QToolButton* adicionaBotaoCaption(const QIcon& icone, const QString& hint);
    QToolButton* botaoFechar() const { return m_fechar; }

    // Image5: the top border, behind the skin badge.
    QLabel* bordaSuperior() const { return m_image5; }

    // The end colour of the strip's gradient for a skin name (exact comparison).
    static QColor corDoSkin(const QString& skin);
    QColor corCaption() const;
    // The current skin name: the menu's edSkin, or "config.ini" when there is no menu.
    static QString skinAtual();
    // The badge and strip colour of a skin. Throws ErroArquivo when its picture is missing.
    void mostraSkin(const QString& skin);

    // The activation steps in order: BordaA into the top border (only when
    // comBordaA), BordaC into slot 6, the skin badge and strip colour, then
    // slots 1 to 6. Throws at the first picture that cannot be read; the
    // steps after it do not run.
    void ativa(bool comBordaA);

    // What the last activation set for slot 1..6, and another click handler for a slot.
    QString hintSlot(int slot) const;
    bool slotLigado(int slot) const;
    void defineCliqueSlot(int slot, std::function<void(int)> clique);

    // Opens the sponsorship page for a slot, modal above this column's window.
    void im1Click(int slot);

private:
    QLabel* m_image5 = nullptr;
    QLabel* m_imSkin = nullptr;
    FaixaCaption* m_faixa = nullptr;
    RotuloGirado* m_rotulo = nullptr;
    QToolButton* m_fechar = nullptr;
    std::array<FiguraSlot*, 6> m_slots{};
};

// The name of a screen from its frame caption (" CLASSIFICAÇÃO" gives
// "Classificação"), and its window's title: "Golazzo 2001 — Classificação".
QString nomeDaTela(const QString& caption);
QString tituloDaJanela(const QString& caption);

// Pieces of the frame's look, for windows that build the rest of it themselves.
// A picture from the frame's built-in resources, stretched over the label.
QLabel* figuraMoldura(const QString& recurso, QWidget* pai, const char* nome);
// A plain panel of one background colour.
QWidget* painelMoldura(QWidget* pai, const char* nome, const QColor& cor);
// The design area of a full-screen window: a widget of the design size,
// centred in the window, whose margin shows the page colour. The window
// builds its contents on it, so they never reflow with the screen.
QWidget* areaDoDesenho(QWidget* janela);
// The right column (Panel7), 30 wide: Image2 at the top, Image4 stretched, Image6 at the bottom.
QWidget* colunaDireitaMoldura(QWidget* pai);
