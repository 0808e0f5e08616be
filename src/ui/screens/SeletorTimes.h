#pragma once
// The team screen's club picker: a rounded panel with the badges of the
// season's 28 clubs, four a row. Each button carries its club code (the
// property "Tag") and the club's name as its hint; a click hands the button
// to the screen.
#include "ui/shell/PainelArredondado.h"

#include <QList>
#include <functional>

class QAbstractButton;
class QToolButton;

class SeletorTimes : public PainelArredondado {
public:
    SeletorTimes(QWidget* pai, const QColor& cor, std::function<void(QAbstractButton*)> escolhe);

    // The buttons, in the panel's grid order.
    const QList<QToolButton*>& botoes() const { return m_botoes; }
    // The button of a club code (nullptr when the code is not in the picker).
    QToolButton* botao(int codigo) const;

private:
    QList<QToolButton*> m_botoes;
};
