#pragma once
// A pop-up panel with rounded corners in one colour and a dark blue edge,
// hidden until shown. Moving over it changes nothing: the move stays here.
#include <QColor>
#include <QString>
#include <QWidget>

class PainelArredondado : public QWidget {
public:
    PainelArredondado(QWidget* pai, const char* nome, const QColor& cor);

    // What the panel shows, as text, one piece a line: its captions and
    // values, its texts, and each cell of its tables after its column's title
    // ("71: 3"). Empty pieces are left out. For a screen reader.
    QString texto() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_cor;
};
