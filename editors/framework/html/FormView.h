#pragma once
// A web view that shows a generated form page as the whole of a frame. Its
// page (on the default profile) opens no window and loads every sub-frame,
// but loads a main-frame address only when the frame's rule allows it: the
// form is a page to fill in, not a site to browse. With the form script on
// (ReportForm), a script in the program's own script world reports each
// edit, change, click and submit of the page with the first form's fields,
// serialised as a query string (a submit is reported instead of sent).
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <optional>
#include <string>

class QUrl;

// One report of the form script.
struct TFormReport {
    // "load", "input", "change", "click" or "submit".
    std::string Kind;
    // The first form's fields as a query string; empty without a form.
    std::string FormData;
    // The element's tag name and its "type" attribute, when it has one.
    std::string Tag;
    std::optional<std::string> Type;
};

class TFormView : public QWebEngineView {
    Q_OBJECT
public:
    // Whether the page may load Url in its main frame; Type tells why it
    // loads (a link, a form's sending, the frame's own load).
    using TNavigationRule = std::function<bool(const QUrl& url, QWebEnginePage::NavigationType type)>;

    // Fills Frame (which has no layout yet and owns the view), named ObjectName.
    TFormView(QWidget& frame, const QString& objectName, TNavigationRule allow);

    // Runs the form script on every page loaded from now on, under the
    // channel name ChannelName; its reports come as Reported.
    void ReportForm(const QString& channelName);

signals:
    void Reported(const TFormReport& report);
    // An address the page was asked to load in its main frame and refused
    // (a link, a redirect, a form's sending the rule does not let through).
    void Refused(const QUrl& url);

private:
    class TPage;
};
