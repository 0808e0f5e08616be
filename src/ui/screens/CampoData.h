#pragma once
// A date field (dd/MM/yyyy) that takes a date typed the way it is written:
// "01/08/2001" lands as 1 August 2001, as "01082001" does. The field moves on
// to the next part by itself once a part is complete; a separator typed right
// after that is the user writing the date, not a request to skip a part.
// Anything else that is no date is refused key by key, so the date shown is
// always a valid one.
#include <QDateEdit>

class CampoData : public QDateEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);
    explicit CampoData(const QDate& data, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    // The last key, a digit, completed a part and moved the cursor to the next one.
    bool m_avancou = false;
};
