#pragma once
// The help window: the program's help pages in a browser with Back,
// Forward and Contents. One window, reused by every help request. It keeps
// no program alive: closing the main window ends the program with it.
// Asked for from a modal dialog, or open when one shows, it stands in front
// of that dialog, usable while the dialog waits; when the dialog goes it
// stays open, in front of the modal dialog still waiting, if any.
#include <QMainWindow>

class QTextBrowser;

class THelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows a page file (with an optional "#anchor"); Home is the contents page.
    void ShowPage(const QString& file, const QString& anchor, const QString& home);
    QTextBrowser* Browser() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window a window of Owner (none: a window of its own), kept as shown.
    void StandFor(QWidget* owner);

    QTextBrowser* browser_;
    QString home_;
};
