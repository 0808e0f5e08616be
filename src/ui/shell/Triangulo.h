#pragma once
// A small yellow downward triangle (15 x 10) that opens something: it calls
// entrou when the pointer enters it, and is clicked like any button. It
// takes no focus, and moving over it does not reach its parent.
#include <QAbstractButton>
#include <functional>

class Triangulo : public QAbstractButton {
public:
    explicit Triangulo(QWidget* pai);
    std::function<void()> entrou;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
};
