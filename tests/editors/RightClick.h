#pragma once
// A right click on a widget as the mouse gives it: sent through the widget's
// window, which makes the context-menu request of the click (a mouse event
// sent to the widget itself makes none). A menu shown with exec() runs its
// loop inside the click: act on it from a timer started before.
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

inline void RightClickAt(QWidget* widget, QPoint at)
{
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, at));
}

// The pop-up menu on screen, or null.
inline QMenu* ShownPopUpMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}
