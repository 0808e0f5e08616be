#pragma once
// Keyboard and screen-reader checks for the screen tests: reaching a control
// with Tab alone, what a screen reader reads of a control, and the contrast
// of a focus mark against its ground.
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QMenu>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace teclado {

// Presses Tab (or Shift+Tab with Shift in mod) on the focused control of the window
// until alvo has the focus; false when it never comes (limite presses).
inline bool focaComTab(QWidget* janela, QWidget* alvo, Qt::KeyboardModifiers mod = {}, int limite = 80)
{
    for (int i = 0; i < limite; ++i) {
        if (alvo->hasFocus())
            return true;
        QWidget* w = QApplication::focusWidget();
        if (!w || w->window() != janela)
            return false;
        // Shift+Tab comes as Backtab, as the window system sends it.
        QTest::keyClick(w, (mod & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab, mod);
    }
    return alvo->hasFocus();
}

// The accessible name and description a screen reader reads.
inline QString nome(QObject* o)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<sem interface>");
}
inline QString descricao(QObject* o)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Description) : QStringLiteral("<sem interface>");
}

// Down on an open menu until item is highlighted; false when it never is.
inline bool vaiAoItem(QMenu* menu, QAction* item, int limite = 12)
{
    for (int i = 0; i < limite && menu->activeAction() != item; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    return menu->activeAction() == item;
}

// The contrast ratio of two colours, 1 to 21.
inline double contraste(const QColor& a, const QColor& b)
{
    auto lum = [](const QColor& c) {
        auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace teclado
