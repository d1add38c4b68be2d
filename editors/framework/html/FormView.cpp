/*
 * Builds the form view and its page, and turns the form script's channel posts into TFormReport
 * values. TPage filters main-frame loads through the navigation rule and refuses new windows.
 * ReportForm connects a page channel to the Reported signal.
 */
#include "editors/framework/html/FormView.h"

#include "editors/framework/html/WebScript.h"
#include "editors/framework/html/PageChannel.h"

#include <QUrl>
#include <QVariant>
#include <QVBoxLayout>
#include <QWebEngineProfile>

class TFormView::TPage : public QWebEnginePage {
public:
    TPage(TNavigationRule allow, TFormView* view)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), view), allow_(std::move(allow)), view_(view)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Sub-frame loads pass without asking the rule; a refused main-frame load is announced
        // before it is dropped.
        if (!isMainFrame || allow_(url, type))
            return true;
        emit view_->Refused(url);
        return false;
    }
    // Returning null means a link or script asking for a new window opens nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    TNavigationRule allow_;
    TFormView* view_;
};

TFormView::TFormView(QWidget& frame, const QString& objectName, TNavigationRule allow) : QWebEngineView(&frame)
{
    setObjectName(objectName);
    setPage(new TPage(std::move(allow), this));
    // The layout is created on Frame itself, so the view fills it without margins.
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

void TFormView::ReportForm(const QString& channelName)
{
    auto* channel = new TPageChannel(*page(), channelName, WebScript("webForm.js"), this);
    channel->PutInWhereMissing();
    connect(channel, &TPageChannel::Posted, this,
            [this](const QString& kind, const QString& formData, const QVariant& element) {
                TFormReport report;
                report.Kind = kind.toStdString();
                report.FormData = formData.toStdString();
                // The element arrives as a list of tag then type. A missing entry yields an empty
                // variant, so Tag stays empty and Type unset.
                const QVariantList parts = element.toList();
                report.Tag = parts.value(0).toString().toStdString();
                const QVariant type = parts.value(1);
                if (type.isValid() && !type.isNull())
                    report.Type = type.toString().toStdString();
                emit Reported(report);
            });
}
