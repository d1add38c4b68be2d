/*
 * Qt tab for a script template, built on TFrameJavaScriptPropertiesEditorModel. InitControls
 * creates the name and file-name edits and the read-only version and id labels. LoadFromObjects
 * makes a fresh model and shows its values, and typing goes into that model at once.
 * StoreToObjects writes the model and reports a renamed script through the context's params.
 * LoadFromObjects fills the widgets InitControls creates, so InitControls runs first.
 */
#include "editors/site/page/FrameJavaScriptPropertiesEditor.h"

#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FrameJavaScriptPropertiesEditorModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TFrameJavaScriptPropertiesEditor::TFrameJavaScriptPropertiesEditor(TFrameSite& site)
{
    setObjectName("TFrameJavaScriptPropertiesEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameJavaScriptPropertiesEditor::~TFrameJavaScriptPropertiesEditor() = default;

void TFrameJavaScriptPropertiesEditor::InitControls()
{
    edtScriptName_ = new QLineEdit(this);
    edtScriptName_->setObjectName("edtScriptName");
    NameEdit = edtScriptName_;
    edtFileName_ = new QLineEdit(this);
    edtFileName_->setObjectName("edtScriptFileName");
    lblVersion_ = new QLabel("0.1", this);
    lblVersion_->setObjectName("lblVersion");
    lblScriptId_ = new QLabel(this);
    lblScriptId_->setObjectName("lblScriptId");
    // Version and id are shown as labels; making them selectable lets their text be copied.
    for (QLabel* value : {lblVersion_, lblScriptId_})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each caption's label takes its field as buddy, for its shortcut.
    auto row = [&](const char* caption, QWidget* field) { form->addRow(Tr(caption) + ":", field); };
    row("Script Name", edtScriptName_);
    row("Script File Name", edtFileName_);
    row("Version", lblVersion_);
    row("Script ID", lblScriptId_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();

    // textEdited fires only for user typing, not for setText in LoadFromObjects, so loading marks
    // nothing modified. The caption is refreshed on each key because the model writes the name
    // into the item's objects at once.
    connect(edtScriptName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->SetScriptName(S(text));
        SetModified();
        RefreshEditorCaption();
    });
    connect(edtFileName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_->SetFileName(S(text));
        SetModified();
    });
}

void TFrameJavaScriptPropertiesEditor::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // A new model for each load drops the values and edit flags of the previous load.
    model_ = std::make_unique<TFrameJavaScriptPropertiesEditorModel>(ModelContextOf(*this));
    model_->Load();
    edtScriptName_->setText(Q(model_->ScriptName()));
    edtFileName_->setText(Q(model_->FileName()));
    lblVersion_->setText(Q(model_->Version()));
    lblScriptId_->setText(QString::number(model_->ScriptId()));
    TrackChanges = true;
}

void TFrameJavaScriptPropertiesEditor::StoreToObjects(bool /*languageSwitch*/)
{
    // Without a loaded model or a change there is nothing to write.
    if (!model_ || !IsModified())
        return;
    std::string newName;
    model_->Store(&newName);
    // Store clears newName and fills it only for an edited name, so an empty string means no
    // rename to report.
    if (newName.empty())
        return;
    // The new name and the tree item id go into the params as "NameChanged" and
    // "NameChangedItemId". A context without params receives neither.
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", newName);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetTreeItemId()));
    }
}

void TFrameJavaScriptPropertiesEditor::SetNameEditText(const std::string& name)
{
    // A rename made elsewhere updates the edit. Through NameChanged the model takes the name too,
    // but only when the id is its own item's.
    edtScriptName_->setText(Q(name));
    if (model_)
        model_->NameChanged(GetContext()->GetItemId(), name);
}
