#pragma once
// The help window: the program's help pages in a browser with Back,
// Forward and Contents. One window, reused by every help request. It keeps
// no program alive: closing the main window ends the program with it.
// Asked for from a modal dialog, or open when one shows, it stands in front
// of that dialog, usable while the dialog waits; when the dialog goes it
// stays open, in front of the modal dialog still waiting, if any. A page is
// shown as the filter set for it makes it (the parts of the open catalog's
// type, HelpPageTypes.h).
#include <QMainWindow>

#include <functional>
#include <string>

class QTextBrowser;
class THelpBrowser;

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows a page file (with an optional "#anchor"); Home is the contents page.
    void ShowPage(const QString& file, const QString& anchor, const QString& home);
    QTextBrowser* Browser() const;
    // What a page's text becomes before it shows; none: as it is.
    void SetPageFilter(std::function<std::string(const std::string&)> filter);
    // The text of the page shown, as the filter made it.
    QString ShownHtml() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window a window of Owner (none: a window of its own), kept as shown.
    void StandFor(QWidget* owner);

    THelpBrowser* browser_;
    QString home_;
};
