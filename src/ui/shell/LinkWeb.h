#pragma once
// A web link: purple bold Arial, underlined with a hand cursor while the
// pointer is over it; a left click released over it calls clique. Tab
// reaches it (a click does not take the focus): with the focus it is
// underlined and framed in the dark focus colour, and Enter or Space call
// clique. A screen reader sees a link named by its text, or by its
// accessible name while the text is empty.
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
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void sublinha();
    bool m_sobre = false;
};
