#pragma once
// Keyboard and screen-reader access shared by the windows: names for the
// controls that show only a picture, Escape as the close button, and the
// accessibility interfaces of the custom-drawn controls (sponsor slots).
#include <QString>

class QAbstractButton;
class QMenu;
class QPoint;
class QWidget;

namespace Acessibilidade {

// Registers the interfaces of the program's custom-drawn controls with Qt's
// accessibility (screen readers reach them through AT-SPI), and makes Enter
// press a focused button anywhere in the program, as Space does (a dialog's
// default button is not pressed as well). Safe to call again.
void instala();
// The property that marks a label as a sponsor slot (a button while it is on).
inline constexpr const char* kSlot = "gz_slot";

// Every focusable control of the window without an accessible name and
// without a caption of its own is named after its hint (a picture button
// says what its hint says); the hint is its description too. A name taken
// from a hint follows the hint when this runs again.
void completaNomes(QWidget* janela);

// Escape anywhere in the window (an open score editor included, but not in a
// pop-up of its own) presses the close button, so the screen closes exactly
// as with a click: a typed row is saved first.
void escFecha(QWidget* janela, QAbstractButton* fechar);

// Opens a pop-up menu at a point of the screen. When the user's last press
// was a key (the Menu key, Shift+F10) its first item that can be picked is
// highlighted, as the desktop does; a right click opens it with none.
void abreMenu(QMenu* menu, const QPoint& global);

// Holds back the accessibility events of the whole program from comeca() to
// termina() (or its end), nested ones included. A control that is built and
// filled just before it takes the focus sends text, caret and name events
// first; a screen reader then takes it up silently on the caret event, reads
// only its text, and drops the focus event that would have said its name.
class Silencio {
public:
    Silencio() = default;
    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;
    ~Silencio() { termina(); }
    void comeca();
    void termina();

private:
    bool m_ativo = false;
};

} // namespace Acessibilidade
