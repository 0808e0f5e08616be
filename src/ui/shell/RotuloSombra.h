#pragma once
// A caption in white bold Arial with a black shadow two pixels down and right.
#include <QLabel>

class RotuloSombra : public QLabel {
public:
    // px: the font's pixel size.
    RotuloSombra(const QString& texto, QWidget* pai, int px);

protected:
    void paintEvent(QPaintEvent*) override;
};
