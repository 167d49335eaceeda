#pragma once
// A key as a player presses it in a window: to the control with the focus.

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tipsu::test {

inline void PressInWindow(QWidget* window, int key, int modifiers = 0)
{
    // The offscreen platform gives the window back its activation only
    // later once a box has closed; a desktop does it at once.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget();
    QTest::keyClick(target != nullptr ? target : window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
}

}  // namespace tipsu::test
