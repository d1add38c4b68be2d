/*
 * Shows the product feed account's FTP site, user name and password, and passes edits to a
 * TFrameFroogleModel. The model is made once, on the first load, and writes through the frame's
 * editing context. Later loads reuse it, so values stored but not yet saved come back. Save
 * refuses a blank FTP site. Cancel and AfterSave both make the model forget its stored values, so
 * the next load reads the catalog again.
 */
#include "editors/site/options/FrameFroogle.h"
#include "gui/FieldInput.h"

#include "catalog/TranslatedText.h"
#include "common/BlankText.h"
#include "common/MemberTypes.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/site/options/FrameFroogleModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

}  // namespace

TFrameFroogle::TFrameFroogle(TFrameSite& site)
{
    setObjectName("TFrameFroogle");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameFroogle::~TFrameFroogle() = default;

void TFrameFroogle::InitControls()
{
    // Every field gets the same length limit and reports user edits to ControlsChanged.
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        TFieldInput::Limit(*line, kMaxShortTextLength);
        connect(line, &QLineEdit::textEdited, this, [this] { ControlsChanged(); });
        return line;
    };
    edtFtpSite_ = edit("edtFtpSite");
    edtUserName_ = edit("edtUserName");
    edtPassword_ = edit("edtPassword");
    // The password is masked only on screen; the model receives the text as typed.
    edtPassword_->setEchoMode(QLineEdit::Password);

    auto* account = new QGroupBox(tr("Froogle Account"), this);
    auto* form = new QFormLayout(account);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const std::pair<QString, QLineEdit*> rows[] = {
        {tr("&FTP Site:"), edtFtpSite_}, {tr("&User Name:"), edtUserName_}, {tr("&Password:"), edtPassword_}};
    for (const auto& [caption, line] : rows) {
        auto* label = new QLabel(caption, account);
        label->setBuddy(line);
        form->addRow(label, line);
    }
    auto* note = new QLabel(tr("File / Export / Product Feed writes the feed; it needs the user name, "
                               "which also names the feed's file."),
                            this);
    note->setObjectName("lblFroogleNote");
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(account);
    layout->addWidget(note);
    layout->addStretch();
}

void TFrameFroogle::LoadFromObjects(bool languageSwitch)
{
    // The settings are the same in every language: a switch keeps what shows.
    if (languageSwitch && model_)
        return;
    TrackChanges = false;
    // The model and its writer are made once, so its stored values survive reloads until Forget.
    if (!model_) {
        model_ = std::make_unique<TFrameFroogleModel>(ModelContextOf(*this));
        model_->UseWrites(TItemWrites::Through(*GetContext()));
    }
    model_->Load();
    const TFrameFroogleModel::TValues& values = model_->Values();
    edtFtpSite_->setText(Q(values.FTPSite));
    edtUserName_->setText(Q(values.UserName));
    edtPassword_->setText(Q(values.Password));
    TrackChanges = true;
}

void TFrameFroogle::ControlsChanged()
{
    if (!TrackChanges || !model_)
        return;
    // The values are given in the order TValues declares them: FTP site, user name, password.
    model_->SetValues({S(edtFtpSite_->text()), S(edtUserName_->text()), S(edtPassword_->text())});
    SetModified();
}

void TFrameFroogle::StoreToObjects(bool /*languageSwitch*/)
{
    if (model_ && model_->IsModified())
        model_->Store();
}

bool TFrameFroogle::Save()
{
    // An emptied FTP site would come back as the service's default address at
    // the next load: it is refused rather than replaced without a word.
    if (model_ && model_->IsModified() && IsBlankText(model_->Values().FTPSite)) {
        ShowFrameError(translated_text::Text("Enter a value for \"$1\".", {translated_text::Text("FTP Site")}));
        GetUIEditor()->SetInvalidControl(edtFtpSite_);
        return false;
    }
    return TTolvexFrameEditor::Save();
}

void TFrameFroogle::Cancel()
{
    // Forget runs before the base cancel, so values whose write the cancel drops are not shown
    // again.
    if (model_)
        model_->Forget();
    TTolvexFrameEditor::Cancel();
}

void TFrameFroogle::AfterSave()
{
    // After a save the catalog holds the values, so the next load reads them from there.
    if (model_)
        model_->Forget();
}
