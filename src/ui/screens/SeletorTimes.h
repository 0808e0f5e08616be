#pragma once
// The team screen's club picker: a rounded panel with the badges of the
// season's 28 clubs, four a row. Each button carries its club code (the
// property "Tag"), the club's name as its hint and accessible name; a click
// hands the button to the screen.
//
// From the keyboard: opened with abre, the focus on the club on show; the
// arrows move over the badges, Enter or Space choose, Escape or Tab close it
// without a choice. The focus then goes back to the control that opened it.
#include "ui/shell/PainelArredondado.h"

#include <QList>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QToolButton;

class SeletorTimes : public PainelArredondado {
public:
    SeletorTimes(QWidget* pai, const QColor& cor, std::function<void(QAbstractButton*)> escolhe);
    ~SeletorTimes() override;

    // The buttons, in the panel's grid order.
    const QList<QToolButton*>& botoes() const { return m_botoes; }
    // The button of a club code (nullptr when the code is not in the picker).
    QToolButton* botao(int codigo) const;

    // Shows the panel with the focus on atual (the first club when none),
    // to give it back to abridor when the panel closes.
    void abre(QWidget* abridor, QAbstractButton* atual);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Closes the panel and gives the focus back to its opener.
    void fechaEVolta();
    void focaVizinho(int atual, int deslocamento);

    QList<QToolButton*> m_botoes;
    std::function<void(QAbstractButton*)> m_escolhe;
    QPointer<QWidget> m_abridor;
    bool m_filtrando = false;
};
