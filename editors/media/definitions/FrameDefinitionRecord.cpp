/*
 * Builds each simple definition record's form from its field list and keeps the edits in step with
 * a TDefinitionRecordModel. LoadFromObjects makes a new model and fills the edits; each user edit
 * is passed to the model by field index; StoreToObjects writes the changed members and reports a
 * new item name through the item's parameters. TrackChanges is switched off whenever the code
 * itself sets a text, so only the user's edits reach the model and mark the frame modified. Save
 * refuses number edits that hold no whole number before the base save runs. The four record frames
 * only supply their fields, required classes, hint and item id row.
 */
#include "editors/media/definitions/FrameDefinitionRecord.h"
#include "gui/FieldInput.h"

#include "common/MemberTypes.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/NumberRule.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameDefinitionRecord::TFrameDefinitionRecord(TFrameSite& site, const char* objectName)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameDefinitionRecord::InitControls()
{
    // Fields() is virtual, so it is read here rather than in the constructor; the copy fixes the
    // field order that every index below relies on.
    fields_ = Fields();
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // lines_ and texts_ each get one entry per field, the other kind left null, so field i sits at
    // index i in both.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        QWidget* control = nullptr;
        if (fields_[i].MultiLine) {
            auto* text = new QPlainTextEdit(this);
            text->setTabChangesFocus(true);
            connect(text, &QPlainTextEdit::textChanged, this, [this, i] { Edited(i); });
            control = text;
            texts_.push_back(text);
            lines_.push_back(nullptr);
        } else {
            auto* line = new QLineEdit(this);
            // Only text members get the length limit; number members are checked in Save instead.
            if (!fields_[i].Member.Number)
                TFieldInput::Limit(*line, kMaxShortTextLength);
            connect(line, &QLineEdit::textEdited, this, [this, i] { Edited(i); });
            control = line;
            lines_.push_back(line);
            texts_.push_back(nullptr);
        }
        control->setObjectName(fields_[i].ControlName);
        auto* label = new QLabel(fields_[i].Caption, this);
        label->setBuddy(control);
        form->addRow(label, control);
        // The item id row goes right after the first field, so in the action editor it follows the
        // description.
        if (i == 0 && ShowsItemId()) {
            edtItemId_ = new QLineEdit(this);
            edtItemId_->setObjectName("edtItemId");
            edtItemId_->setReadOnly(true);
            form->addRow(tr("Item ID:"), edtItemId_);
        }
    }
    // The first field is the name or key the item is known by.
    NameEdit = lines_.empty() ? nullptr : lines_.front();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    if (!Hint().isEmpty()) {
        auto* hint = new QLabel(Hint(), this);
        hint->setObjectName("lblHint");
        hint->setWordWrap(true);
        layout->addWidget(hint);
    }
    // A multi-line edit takes the spare height; only without one does a stretch keep the rows at
    // the top.
    const bool growing = std::any_of(fields_.begin(), fields_.end(), [](const TRecordField& f) { return f.MultiLine; });
    if (!growing)
        layout->addStretch();
}

QString TFrameDefinitionRecord::Text(std::size_t field) const
{
    // Exactly one of the two pointers is set for each field, chosen in InitControls.
    return lines_[field] ? lines_[field]->text() : texts_[field]->toPlainText();
}

void TFrameDefinitionRecord::SetText(std::size_t field, const QString& text)
{
    if (lines_[field])
        lines_[field]->setText(text);
    else if (texts_[field]->toPlainText() != text)
        texts_[field]->setPlainText(text);
}

void TFrameDefinitionRecord::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    std::vector<TDefinitionRecordModel::TField> members;
    for (const TRecordField& field : fields_)
        members.push_back(field.Member);
    // A new model on each load, so the loaded values and the modified state start again from the
    // stored objects; Values() holds one text per field in the order of fields_.
    model_ = std::make_unique<TDefinitionRecordModel>(ModelContextOf(*this), members, RequiredClasses());
    model_->Load();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        SetText(i, Q(model_->Values()[i]));
    if (edtItemId_)
        edtItemId_->setText(QString::number(GetContext()->GetTreeItemId()));
    // Without the required objects the whole form is disabled.
    setEnabled(model_->HasObjects());
    TrackChanges = true;
}

void TFrameDefinitionRecord::Edited(std::size_t field)
{
    // Ignores texts set by the code itself and any signal that comes before the first load.
    if (!TrackChanges || !model_)
        return;
    model_->SetValue(field, S(Text(field)));
    SetModified();
}

void TFrameDefinitionRecord::StoreToObjects(bool /*languageSwitch*/)
{
    if (!model_ || !model_->IsModified())
        return;
    std::string newName;
    model_->Store(&newName);
    // Numbers show as they were stored.
    TrackChanges = false;
    // Only number fields are set again; text fields already show what was stored.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Member.Number)
            SetText(i, Q(model_->Values()[i]));
    TrackChanges = true;
    // No changed name: nothing to tell the item editor.
    if (newName.empty())
        return;
    // The new name and the item's id go into the item's parameters as NameChanged and
    // NameChangedItemId; without a parameter list they are dropped.
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", newName);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetItemId()));
    }
}

bool TFrameDefinitionRecord::Save()
{
    // Nothing is checked when nothing changed since the load.
    if (model_ && model_->IsModified())
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            // Text fields and multi-line fields are skipped.
            if (!fields_[i].Member.Number || !lines_[i])
                continue;
            // A whole number; an emptied field is refused too (it would be stored as 0).
            TNumberRule::TField number;
            // The field's caption, made plain, names the field in the refusal.
            number.Caption = UiText::PlainCaption(S(fields_[i].Caption));
            number.BlankAllowed = false;
            const std::string refusal = TNumberRule::Refusal(S(lines_[i]->text()), number);
            if (!refusal.empty()) {
                // The first refused field stops the save and becomes the invalid control; later
                // fields are not checked.
                ShowFrameError(refusal);
                GetUIEditor()->SetInvalidControl(lines_[i]);
                return false;
            }
        }
    return TTolvexFrameEditor::Save();
}

// Sets the name edit without passing the text to the model or marking the frame modified; the
// earlier tracking state is restored, so this works during a load as well as after one.
void TFrameDefinitionRecord::SetNameEditText(const std::string& name)
{
    if (lines_.empty() || !lines_.front())
        return;
    const bool tracking = TrackChanges;
    TrackChanges = false;
    lines_.front()->setText(Q(name));
    TrackChanges = tracking;
}

// ---- the records -------------------------------------------------------------------------

TFrameKeyValue::TFrameKeyValue(TFrameSite& site) : TFrameDefinitionRecord(site, "TFrameKeyValue") {}

std::vector<TFrameDefinitionRecord::TRecordField> TFrameKeyValue::Fields() const
{
    // The first field, the item name, becomes the name edit; all four members are stored as text.
    return {{"edtName", tr("&Name:"), {"CommonNames", "ItemName"}},
            {"edtFilter", tr("&Filter:"), {"CatalogKeyParams", "Filter"}},
            {"edtKey", tr("&Key:"), {"CatalogKeyParams", "Key"}},
            {"edtValue", tr("&Value:"), {"CatalogKeyParams", "Value"}}};
}

TFrameActionEditor::TFrameActionEditor(TFrameSite& site) : TFrameDefinitionRecord(site, "TFrameActionEditor") {}

std::vector<TFrameDefinitionRecord::TRecordField> TFrameActionEditor::Fields() const
{
    // ActionId is the only number member here; the description is the item's name.
    return {{"edtDescription", tr("&Description:"), {"CommonNames", "ItemName"}},
            {"edtActionId", tr("I&D:"), {"CatalogActions", "ActionId", true}},
            {"edtCommand", tr("&Command:"), {"CatalogActions", "Action"}}};
}

TFrameErrorMessage::TFrameErrorMessage(TFrameSite& site) : TFrameDefinitionRecord(site, "TFrameErrorMessage") {}

std::vector<TFrameDefinitionRecord::TRecordField> TFrameErrorMessage::Fields() const
{
    // The key is stored as PhraseKey and also as the item's name; the message is the only
    // multi-line field of all the records.
    return {{"edtKey", tr("&Key:"), {"ErrorMessage", "PhraseKey", false, "CommonNames", "ItemName"}},
            {"memMessage", tr("&Message:"), {"ErrorMessage", "TranslatedPhrase"}, true}};
}

QString TFrameErrorMessage::Hint() const
{
    return tr("Use {n} for substitution arguments. n - is argument order number");
}

TFrameCatalogType::TFrameCatalogType(TFrameSite& site) : TFrameDefinitionRecord(site, "TFrameCatalogType") {}

std::vector<TFrameDefinitionRecord::TRecordField> TFrameCatalogType::Fields() const
{
    // The catalog name is also written as the item's name; the last three members are numbers and
    // are checked in Save.
    return {{"edtCatalogName", tr("&Name:"), {"CatalogDescription", "CatalogName", false, "CommonNames", "ItemName"}},
            {"edtCatalogDescription", tr("&Description:"), {"CatalogDescription", "CatalogDescription"}},
            {"edtOrderNum", tr("&Order Number:"), {"CatalogDescription", "OrderNum", true}},
            {"edtInitAction", tr("&Init Action:"), {"CatalogDescription", "InitAction", true}},
            {"edtCatalogType", tr("Catalog &Type:"), {"CatalogDescription", "CatalogType", true}}};
}
