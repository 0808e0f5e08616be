#pragma once
// The window of a framed screen: a dialog whose keys are the frame's. Enter
// presses no default button. Escape reaches the window only when the close
// button could not take it (Acessibilidade::escFecha presses it): the
// dialog's own rejection, which would skip the screen's closing, is not used.
#include <QDialog>

class QKeyEvent;

class DialogoMoldura : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
