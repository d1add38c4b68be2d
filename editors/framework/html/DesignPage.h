#pragma once
// The page of a design view: it goes nowhere but where the view loads it. A
// refresh or redirect the edited markup asks for, a link or a form is
// refused, so the document being edited (and its edits) stays. An editor
// that wants to hear of a refused address (or to let an in-page anchor
// through) sets FollowLink.
#include <QWebEnginePage>

#include <functional>

class TDesignPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit TDesignPage(QObject* parent = nullptr) : QWebEnginePage(parent) {}

    // Asked for each address the document itself goes to (a link, a refresh,
    // a form): true lets it through. Unset, every one is refused.
    std::function<bool(const QUrl&)> FollowLink;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
