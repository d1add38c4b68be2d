#include "editors/media/templates/reports/FrameReportCustomization.h"

#include "common/StallRecorder.h"
#include "editors/framework/EditorHost.h"
#include "editors/framework/ItemEditingContext.h"
#include "gui/BackgroundJob.h"
#include "gui/WindowWait.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/reports/ReportCustomizationModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/html/FormView.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <exception>
#include <memory>

namespace {

// The first form's fields as a GET form sends them; empty without a form.
const char* const kFormData =
    "(function () { var f = document.forms[0]; if (!f) return '';"
    " return new URLSearchParams(new FormData(f)).toString(); })()";

}  // namespace

TFrameReportCustomization::TFrameReportCustomization(TFrameSite& site)
{
    setObjectName("TFrameReportCustomization");
    // The browser goes only to the form page and to "about:blank"; a link or
    // a sending of the form leaves the page where it is.
    wbReportCustomization_ = new TFormView(
        *this, QStringLiteral("wbReportCustomization"), [this](const QUrl& url, QWebEnginePage::NavigationType type) {
            // The form's own sending (Enter in a field, its submit button)
            // gives its data; the window stays until the user's OK.
            if (type == QWebEnginePage::NavigationTypeFormSubmitted) {
                if (model_)
                    model_->Submit("", url.toString().toStdString());
                return false;
            }
            return model_ && model_->IsAllowedNavigation(url.toString(QUrl::RemoveQuery).toStdString()) &&
                   !url.hasQuery();
        });
    connect(wbReportCustomization_, &QWebEngineView::loadFinished, this, [this] { loaded_ = true; });
    TQtFrameSite::PlaceInto(site, this);
}

TFrameReportCustomization::~TFrameReportCustomization()
{
    // No answer of the page reaches the frame while it goes.
    delete wbReportCustomization_;
}

void TFrameReportCustomization::InitControls()
{
    // OK always reaches Save, which takes the form.
    SetModified();
    model_ = std::make_unique<TReportCustomizationModel>(ModelContextOf(*this), GetContext()->GetParams());
    loaded_ = false;
    // The form's page is generated once the window has been shown: the
    // window's making and the page's are two short waits, not one long one.
    // OK pressed before then waits for the page (FormData).
    if (generating_)
        return;
    generating_ = true;
    // A timer, not a queued call: it comes after the events already waiting
    // (the window's showing and painting, overdue timers).
    auto* later = new QTimer(this);
    later->setSingleShot(true);
    connect(later, &QTimer::timeout, this, [this, later] {
        later->deleteLater();
        generating_ = false;
        if (model_)
            GeneratePage();
    });
    later->start(0);
}

void TFrameReportCustomization::GeneratePage()
{
    // The page document is made here, on the editor's connection; its
    // transformation (the style sheet compiled and applied, the longer
    // part) on a pool thread, and the page is loaded when it comes back.
    stall_activity::Note("report form", "page document made");
    const int generation = ++generation_;
    TReportCustomizationModel::TLaterTransform transform = model_->PrepareLater();
    if (!transform) {
        wbReportCustomization_->load(QUrl(QString::fromStdString(model_->FormUrl())));
        return;
    }
    // The job owns the page document; the frame may go before it ends.
    auto outcome = std::make_shared<TTransformer::TLaterOutcome>();
    auto* job = new TBackgroundJob(this);
    connect(job, &TBackgroundJob::Finished, this, [this, job, outcome, generation] {
        job->deleteLater();
        // A page asked for again since: that one is shown.
        if (!model_ || generation != generation_)
            return;
        try {
            job->RethrowFailure();
        } catch (const std::exception& error) {
            *outcome = {};
            outcome->Reason = error.what();
        }
        stall_activity::Note("report form", "page transformed");
        wbReportCustomization_->load(QUrl(QString::fromStdString(model_->FinishLater(*outcome))));
    });
    job->Start([outcome, transform = std::move(transform)] { *outcome = transform(); });
}

std::string TFrameReportCustomization::FormData()
{
    TWindowWait wait;
    // OK pressed before the page is there waits for it a little.
    if (!loaded_) {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        connect(wbReportCustomization_, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!loaded_)
            return {};
    }
    // The answer may come after the wait: it then finds the loop gone.
    struct TAnswer {
        bool done = false;
        std::string data;
        QPointer<QEventLoop> loop;
    };
    auto answer = std::make_shared<TAnswer>();
    QEventLoop loop;
    answer->loop = &loop;
    wbReportCustomization_->page()->runJavaScript(
        QString::fromLatin1(kFormData), QWebEngineScript::ApplicationWorld, [answer](const QVariant& data) {
            answer->data = data.toString().toStdString();
            answer->done = true;
            if (answer->loop)
                answer->loop->quit();
        });
    if (!answer->done) {
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer->done ? answer->data : std::string();
}

bool TFrameReportCustomization::HasSubmitted() const
{
    return model_ && model_->HasSubmitted();
}

bool TFrameReportCustomization::Save()
{
    // OK sends the form as it is now, over what an earlier sending gave.
    if (model_)
        model_->Submit(FormData(), "");
    return TTolvexFrameViewer::Save();
}
