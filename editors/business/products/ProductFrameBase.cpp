/*
 * Builds the product frame's code, name and description edits, plus a hidden history edit, over a
 * TProductPropertiesModel, and lets subclasses add their own rows through the AddRows, AddBelow,
 * LoadRows, StoreRows and ValidateRows hooks. LoadFromObjects makes a fresh model and fills the
 * edits while tracking is off. After that, edits mark the frame modified, and a name or code edit
 * pushes the edits into the model so the tree name and the editor's caption follow at once. Save
 * refuses on the model's or the subclass's first error. StoreToObjects writes through the model
 * and, on a rename, records the new tree name in the editor's params.
 */
#include "editors/business/products/ProductFrameBase.h"
#include "gui/FieldInput.h"

#include "catalog/CatalogData.h"
#include "common/MemberTypes.h"
#include "common/WellKnownIds.h"
#include "editors/business/products/ProductPropertiesModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TProductFrameBase::TProductFrameBase(TFrameSite& site, const char* objectName, bool required) : required_(required)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TProductFrameBase::~TProductFrameBase() = default;

TModelContext TProductFrameBase::ModelContext()
{
    return ModelContextOf(*this);
}

int TProductFrameBase::CatalogType() const
{
    return GetContext()->Data()->GetCatalogType();
}

void TProductFrameBase::InitControls()
{
    edtCode_ = new QLineEdit(this);
    edtCode_->setObjectName("edtCode");
    // The code edit gets its length limit, and its character rule outside kPartnerCatalogType,
    // before any text is loaded into it.
    TakeCodeCharacters(*edtCode_, CatalogType());
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtName");
    TFieldInput::Limit(*edtName_, kMaxShortTextLength);
    NameEdit = edtName_;
    edtDescription_ = new QPlainTextEdit(this);
    edtDescription_->setObjectName("edtDescription");
    edtDescription_->setTabChangesFocus(true);
    // The description edit is five text lines high plus 12 pixels. For example, a line spacing of
    // 16 gives 5 * 16 + 12 = 92 pixels.
    edtDescription_->setFixedHeight(edtDescription_->fontMetrics().lineSpacing() * 5 + 12);
    edtHistory_ = new QPlainTextEdit(this);
    edtHistory_->setObjectName("edtHistory");
    edtHistory_->setTabChangesFocus(true);
    // The history edit is built and connected like the others, but ReadControls reads it back only
    // when KeepsHistory is set.
    edtHistory_->hide();

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto row = [&](const QString& caption, QWidget* widget) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(widget);
        form->addRow(label, widget);
    };
    // required_ changes only the captions; the checks in Save run either way.
    row(required_ ? tr("Product &Code (required):") : tr("Product &Code:"), edtCode_);
    row(required_ ? tr("Product &Name (required):") : tr("Product &Name:"), edtName_);
    row(tr("&Description:"), edtDescription_);
    // Subclass rows go into the same form after the description, so their captions line up with
    // the ones above.
    AddRows(*form);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Widgets from AddBelow sit between the form and the trailing stretch, which keeps everything
    // at the top of the frame.
    AddBelow(*this);
    layout->addStretch();

    // textEdited fires only for user edits, not for setText. The plain text edits use textChanged,
    // which also fires on setPlainText, so Changed relies on TrackChanges to ignore loading.
    connect(edtCode_, &QLineEdit::textEdited, this, [this] { CodeEdited(); });
    connect(edtName_, &QLineEdit::textEdited, this, [this] { NameOrCodeEdited(); });
    connect(edtDescription_, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    connect(edtHistory_, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
}

void TProductFrameBase::ShowTypedCode(QLineEdit& edit, int catalogType)
{
    // Outside catalog type 12 letters show in upper case as they are typed.
    const QString text = edit.text();
    const QString shown = Q(TProductPropertiesModel::ShownCode(S(text), catalogType));
    if (shown != text) {
        // setText would put the cursor at the end, so it is saved and restored. For example,
        // typing "x" at position 1 of "AB" gives "AxB", which is shown as "AXB" with the cursor
        // still at 2.
        const int cursor = edit.cursorPosition();
        edit.setText(shown);
        edit.setCursorPosition(cursor);
    }
}

void TProductFrameBase::TakeCodeCharacters(QLineEdit& edit, int catalogType)
{
    TFieldInput::Limit(edit, kMaxShortTextLength);
    if (catalogType == kPartnerCatalogType)
        return;
    // A small letter is taken (it shows in upper case as it is typed).
    TFieldInput::Characters(edit, QRegularExpression("[-0-9_a-zA-Z]*"),
                            tr("the letters A to Z, digits, \"-\" and \"_\""))
        .Named(tr("Product Code"));
}

void TProductFrameBase::CodeEdited()
{
    ShowTypedCode(*edtCode_, CatalogType());
    NameOrCodeEdited();
}

void TProductFrameBase::NameOrCodeEdited()
{
    Changed();
    // model_ is null until LoadFromObjects has run, and TrackChanges is off while the edits are
    // being filled.
    if (!model_ || !TrackChanges)
        return;
    // The editor's caption follows the name as it is typed.
    ReadControls();
    // ApplyTreeName writes "name (code)" into the names object before any save, which is what
    // RefreshEditorCaption then shows.
    model_->ApplyTreeName();
    RefreshEditorCaption();
}

void TProductFrameBase::LoadFromObjects(bool /*languageSwitch*/)
{
    // Tracking is off here because setPlainText fires textChanged, which would otherwise mark a
    // freshly loaded frame as modified.
    TrackChanges = false;
    // A new model per load drops the earlier model's loaded values and its remembered tree name.
    model_ = std::make_unique<TProductPropertiesModel>(ModelContext());
    model_->Load();
    const TProductPropertiesModel::TValues& values = model_->Values();
    edtCode_->setText(Q(values.Code));
    edtName_->setText(Q(values.Name));
    edtDescription_->setPlainText(Q(values.Description));
    edtHistory_->setPlainText(Q(values.History));
    LoadRows();
    TrackChanges = true;
}

void TProductFrameBase::ReadControls()
{
    // Starting from the model's own values keeps History as loaded when KeepsHistory is false.
    TProductPropertiesModel::TValues values = model_->Values();
    values.Code = S(edtCode_->text());
    values.Name = S(edtName_->text());
    values.Description = S(edtDescription_->toPlainText());
    if (KeepsHistory)
        values.History = S(edtHistory_->toPlainText());
    model_->SetValues(values);
}

void TProductFrameBase::StoreToObjects(bool /*languageSwitch*/)
{
    if (!model_ || !IsModified())
        return;
    ReadControls();
    // Both are taken before Store. Store makes the loaded values equal the current ones, after
    // which NameOrCodeChanged would report false.
    const bool renamed = model_->NameOrCodeChanged();
    const std::string treeName = model_->TreeName();
    model_->Store();
    StoreRows();
    if (!renamed)
        return;
    // Without params the rename is stored but not reported to the item editor.
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", treeName);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetItemId()));
    }
}

bool TProductFrameBase::Save()
{
    // A new product is checked even untouched: it has no code yet.
    if (model_ && (IsModified() || GetContext()->IsNewItem())) {
        ReadControls();
        TProductPropertiesModel::TInvalid invalid = TProductPropertiesModel::ivNone;
        std::string error = model_->Validate(&invalid);
        // The name edit is the default target, also for ivNone. ValidateRows gets the pointer by
        // reference and may point it at one of its own controls.
        QWidget* control = invalid == TProductPropertiesModel::ivCode ? static_cast<QWidget*>(edtCode_) : edtName_;
        if (error.empty())
            error = ValidateRows(control);
        if (!error.empty()) {
            ShowFrameError(error);
            GetUIEditor()->SetInvalidControl(control);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

void TProductFrameBase::AfterSave()
{
    // The code shows as it was stored.
    if (!model_)
        return;
    // The earlier tracking state is restored rather than set to true, so a save made while
    // tracking was off leaves it off.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    // The model's code is in its stored form after Store, so a typed "ab-1" comes back as "AB-1"
    // outside kPartnerCatalogType.
    edtCode_->setText(Q(model_->Values().Code));
    TrackChanges = tracking;
}

void TProductFrameBase::Changed()
{
    // Only edits made while tracking count toward IsModified.
    if (TrackChanges)
        SetModified();
}

void TProductFrameBase::SetNameEditText(const std::string& name)
{
    edtName_->setText(Q(name));
}
