#pragma once
// A numbered help context: a window or control that carries one (the
// property kHelpContextProperty, a number above 0) answers F1 with the help
// topic "Context_" and the number. The help system looks for it from the
// control that has the keyboard up through its parents.
#include <QObject>
#include <QWidget>

inline constexpr const char* kHelpContextProperty = "tolvexHelpContext";

// The help context of the widget or of the nearest parent that has one; 0 for none.
inline int HelpContextOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const int context = w->property(kHelpContextProperty).toInt();
        if (context > 0)
            return context;
    }
    return 0;
}
