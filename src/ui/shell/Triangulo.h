#pragma once
// A small yellow downward triangle (15 x 10) that opens something: it calls
// entrou when the pointer enters it, and is clicked like any button. Tab
// reaches it (a click does not take the focus); Enter or Space click it.
// With the focus it shows a frame around the triangle: a dark ring and a
// yellow one, so that it stands out on any ground. Moving over it does not reach its parent.
#include <QAbstractButton>
#include <functional>

class Triangulo : public QAbstractButton {
public:
    explicit Triangulo(QWidget* pai);
    std::function<void()> entrou;

    // Room around the triangle for the focus frame, on each side.
    static constexpr int kMargem = 3;
    // Puts the triangle itself (not its frame) at p of the parent.
    void poeEm(QPoint p) { move(p - QPoint(kMargem, kMargem)); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
