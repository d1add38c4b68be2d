#pragma once
// A numbered help context: a window or control that carries one (the
// property kHelpContextProperty, a number above 0) answers F1 with the help
// topic "Context_" and the number. The help system looks for it from the
// control that has the keyboard up through its parents.
#include <QObject>
#include <QWidget>

inline constexpr const char* kHelpContextProperty = "tolvexHelpContext";

// The program's numbered help contexts. The alias file names the topic of each
// ("Context_100=index.html").
inline constexpr int kHelpContextMainWindow = 100;
inline constexpr int kHelpContextLogin = 101;
// The login's pages, each with its own section of the login topic.
inline constexpr int kHelpContextLoginWelcome = 106;
inline constexpr int kHelpContextLoginNew = 107;
inline constexpr int kHelpContextLoginOpen = 108;
inline constexpr int kHelpContextLoginFromHost = 109;
inline constexpr int kHelpContextLoginHostAuth = 110;
inline constexpr int kHelpContextSettings = 102;
inline constexpr int kHelpContextChangeCatalogCode = 103;
inline constexpr int kHelpContextSelectDirectory = 104;
inline constexpr int kHelpContextPublishing = 105;
inline constexpr int kHelpContextAbout = 299;
// An item's editor (in the editor pane or in a window of its own): this and the item type.
inline constexpr int kHelpContextItemEditor = 10000;
inline int ItemEditorHelpContext(int itemType)
{
    return itemType > 0 ? kHelpContextItemEditor + itemType : 0;
}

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
