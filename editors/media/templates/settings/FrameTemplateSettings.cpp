#include "editors/media/templates/settings/FrameTemplateSettings.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/settings/TemplateSettingsModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/html/FormView.h"

#include <QUrl>

TFrameTemplateSettings::TFrameTemplateSettings(TFrameSite& site)
    : changes_([this] {
          if (TrackChanges)
              SetModified();
      })
{
    setObjectName("TFrameTemplateSettings");
    // Main-frame loads other than the tab's own are refused.
    wbSettings_ = new TFormView(*this, QStringLiteral("wbSettings"),
                                [this](const QUrl& url, QWebEnginePage::NavigationType) {
                                    return model_ && model_->IsAllowedNavigation(url.toString().toStdString());
                                });
    wbSettings_->ReportForm(QStringLiteral("tolvexTemplateSettings"));
    connect(wbSettings_, &TFormView::Reported, this, &TFrameTemplateSettings::PageReported);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameTemplateSettings::~TFrameTemplateSettings()
{
    // No report reaches the frame while the page goes.
    delete wbSettings_;
}

void TFrameTemplateSettings::InitControls()
{
    settingsLoaded_ = false;
    model_ = std::make_unique<TTemplateSettingsModel>(ModelContextOf(*this));
    wbSettings_->setVisible(model_->SettingsItemId() != 0);
}

void TFrameTemplateSettings::LoadFromObjects(bool languageSwitch)
{
    if (settingsLoaded_ || languageSwitch || !model_ || model_->SettingsItemId() == 0)
        return;
    settingsLoaded_ = true;
    changes_.ClearFired();
    formData_.clear();
    const TTemplateSettingsModel::TFormPage page = model_->Generate();
    wbSettings_->load(QUrl(QString::fromStdString(page.Url)));
}

bool TFrameTemplateSettings::Save()
{
    const bool saved = TTolvexFrameViewer::Save();
    if (changes_.Fired() && wbSettings_->isVisibleTo(this) && model_) {
        changes_.ClearFired();
        model_->ApplySubmittedData(formData_);
    }
    return saved;
}

void TFrameTemplateSettings::Cancel()
{
    TTolvexFrameViewer::Cancel();
    changes_.ClearFired();
}

void TFrameTemplateSettings::PageReported(const TFormReport& report)
{
    formData_ = report.FormData;
    // Typing changes the form before the field's change event, which comes
    // only when the field is left. A submit is only reported (the script
    // holds it back); Save takes the fields.
    if (report.Kind == "input")
        changes_.HandleEvent("change", report.Tag, report.Type);
    else if (report.Kind == "change" || report.Kind == "click")
        changes_.HandleEvent(report.Kind, report.Tag, report.Type);
}
