#pragma once
// A web link: purple bold Arial, underlined with a hand cursor while the
// pointer is over it; a left click released over it calls clique.
#include <QLabel>
#include <functional>

class LinkWeb : public QLabel {
public:
    explicit LinkWeb(QWidget* pai);
    std::function<void()> clique;

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
