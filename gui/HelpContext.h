#pragma once
// A numbered help context: a window or control that carries one (the
// property kHelpContextProperty, a number above 0) answers F1 with the help
// topic "Context_" and the number. The help system looks for it from the
// control that has the keyboard up through its parents. A window may name
// its help by aliases instead (kHelpAliasesProperty, below).
#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QStringList>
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

// A window that names its help by aliases (the aliases its Help button
// passes, the most specific first) carries them, so that F1 in it shows the
// same page: the property kHelpAliasesProperty, a list of texts.
inline constexpr const char* kHelpAliasesProperty = "tolvexHelpAliases";

inline void SetHelpAliases(QWidget* window, const QStringList& aliases)
{
    window->setProperty(kHelpAliasesProperty, aliases);
}

// The help F1 shows on the widget: the aliases or the numbered context of the
// widget or of the nearest parent that names either (aliases first, then the
// context's "Context_" topic); empty for none.
inline QStringList HelpOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QStringList aliases = w->property(kHelpAliasesProperty).toStringList();
        const int context = w->property(kHelpContextProperty).toInt();
        if (context > 0)
            aliases << QStringLiteral("Context_%1").arg(context);
        if (!aliases.isEmpty())
            return aliases;
    }
    return {};
}

// What a window's Help button does where the window names its help (by
// aliases or a numbered context): the help that F1 there shows.
inline void ShowHelpOf(QWidget* window)
{
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &f1);
}
