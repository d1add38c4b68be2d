#include "editors/site/page/FrameWebForm.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FrameWebFormModel.h"
#include "editors/framework/html/FormView.h"
#include "editors/framework/FrameContext.h"

#include <QUrl>

namespace {

const TFrameClassOf<TFrameWebForm> kWebFormFrame("", "TFrameWebForm");

}  // namespace

void TWebForm::CreatePages()
{
    AddTab(TFrameWebFormModel::TabCaption(GetContext()->Services().Root.Catalog().GetDefinition(), GetName()),
           GetName(), &kWebFormFrame);
}

TFrameWebForm::TFrameWebForm(TFrameSite& site)
    : changes_([this] {
          if (model_)
              model_->NoteChange();
          if (TrackChanges)
              SetModified();
      })
{
    setObjectName("TFrameWebForm");
    // The browser goes only to the form page itself and to "about:blank"; a
    // link of the form page leaves the page where it is.
    wbWebForm_ = new TFormView(*this, QStringLiteral("wbWebForm"),
                               [this](const QUrl& url, QWebEnginePage::NavigationType) {
                                   return model_ && model_->IsAllowedNavigation(url.toString().toStdString());
                               });
    wbWebForm_->ReportForm(QStringLiteral("tolvexWebForm"));
    connect(wbWebForm_, &TFormView::Reported, this, &TFrameWebForm::PageReported);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameWebForm::~TFrameWebForm()
{
    // No report reaches the frame while the page goes.
    delete wbWebForm_;
}

void TFrameWebForm::InitControls() {}

void TFrameWebForm::LoadFromObjects(bool languageSwitch)
{
    // The form stays in the language it was made in.
    if (languageSwitch)
        return;
    model_ = std::make_unique<TFrameWebFormModel>(ModelContextOf(*this), GetUIEditor()->GetName());
    changes_.ClearFired();
    formData_.clear();
    const TFrameWebFormModel::TFormPage form = model_->Generate();
    wbWebForm_->load(QUrl(form.Url.empty() ? QStringLiteral("about:blank") : QString::fromStdString(form.Url)));
}

void TFrameWebForm::StoreToObjects(bool languageSwitch)
{
    // An unchanged form is not taken: its stored data stays as it was.
    if (languageSwitch || !model_ || !model_->ShouldSubmit())
        return;
    Submit();
}

void TFrameWebForm::Submit()
{
    std::string renamed;
    model_->ApplySubmittedData(formData_, "", &renamed);
    changes_.ClearFired();
    if (renamed.empty())
        return;
    SetModified();
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", renamed);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetTreeItemId()));
    }
}

void TFrameWebForm::PageReported(const TFormReport& report)
{
    formData_ = report.FormData;
    if (report.Kind == "submit") {
        Submit();
    } else if (report.Kind == "input") {
        // Typing changes the form before the field's change event, which
        // comes only when the field is left.
        changes_.HandleEvent("change", report.Tag, report.Type);
    } else if (report.Kind != "load") {
        changes_.HandleEvent(report.Kind, report.Tag, report.Type);
    }
}
