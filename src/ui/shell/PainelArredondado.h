#pragma once
// A pop-up panel with rounded corners in one colour and a dark blue edge,
// hidden until shown. Moving over it changes nothing: the move stays here.
#include <QColor>
#include <QWidget>

class PainelArredondado : public QWidget {
public:
    PainelArredondado(QWidget* pai, const char* nome, const QColor& cor);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_cor;
};
