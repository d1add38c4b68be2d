/*
 * The form's controls are made in InitControls, in the order of the field table, and controls_
 * stays parallel to fields_ by index. InitControls must therefore run before any load, because
 * FillChoices and ShowValues index controls_[i] directly. Each LoadFromObjects builds a fresh
 * model, fills the choice lists, then the values, then calls AfterLoad, all with TrackChanges off.
 * A user change runs the lambda made in MakeControl: the control is read into the model, the tab
 * is marked modified, and FieldChanged is called. Save asks the model for a refusal before the
 * base save, and StoreToObjects writes the model and records a renamed item in the context's
 * params.
 */
#include "editors/business/FrameMemberForm.h"

#include "catalog/CatalogData.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using UiText::Q;
using UiText::S;

TNestedPanels::~TNestedPanels() = default;

TFrameMemberForm::TFrameMemberForm(TFrameSite& site, const char* objectName, std::vector<TMemberField> fields)
    : fields_(std::move(fields))
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameMemberForm::~TFrameMemberForm() = default;

// Gives 0 when there is no context or the context has no catalog data.
int TFrameMemberForm::CatalogType() const
{
    TCatalogData* data = GetContext() ? GetContext()->Data() : nullptr;
    return data ? data->GetCatalogType() : 0;
}

QWidget* TFrameMemberForm::MakeControl(const TMemberField& field)
{
    const QString caption = tr(field.Caption.c_str());
    QWidget* control = nullptr;
    // The lambda captures the control's name, not the field, and looks the field up in the current
    // model. It therefore keeps working after a load has replaced model_.
    auto changed = [this, name = field.Control] {
        // setPlainText, setCheckState and the load's other fills also emit textChanged and
        // itemChanged. This guard keeps them from counting as user changes.
        if (!TrackChanges)
            return;
        if (const TMemberField* f = model_ ? model_->Field(name) : nullptr)
            ReadControl(*f);
        SetModified();
        if (name == NameField && model_) {
            // The caption and status bar follow the item's name as it is typed.
            model_->StoreOne(name);
            RefreshEditorCaption();
        }
        FieldChanged(name);
    };
    switch (field.Kind) {
    case TMemberField::Text:
    case TMemberField::Integer:
    case TMemberField::Amount: {
        // What is typed stays as typed: a count that is none is refused with its reason at the save.
        auto* edit = new QLineEdit(this);
        if (field.Kind != TMemberField::Text)
            edit->setMaximumWidth(160);
        connect(edit, &QLineEdit::textEdited, this, changed);
        control = edit;
        break;
    }
    case TMemberField::Memo: {
        auto* memo = new QPlainTextEdit(this);
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
        // A few lines; the lists of choices take the room that is left.
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 6 + 12);
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
        control = memo;
        break;
    }
    case TMemberField::Boolean:
    case TMemberField::InvertedBoolean: {
        // The check box carries its own caption, so InitControls gives Boolean rows no label.
        auto* box = new QCheckBox(caption, this);
        connect(box, &QCheckBox::clicked, this, changed);
        control = box;
        break;
    }
    case TMemberField::Choice:
    case TMemberField::NumberChoice: {
        auto* combo = new QComboBox(this);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(160);
        // activated is emitted only on a user's choice, not on setCurrentIndex, so ShowValues
        // selecting the stored code does not count as a change.
        connect(combo, &QComboBox::activated, this, changed);
        control = combo;
        break;
    }
    case TMemberField::MultiChoice: {
        auto* list = new QListWidget(this);
        list->setMinimumHeight(list->fontMetrics().lineSpacing() * 5);
        connect(list, &QListWidget::itemChanged, this, changed);
        control = list;
        break;
    }
    }
    control->setObjectName(Q(field.Control));
    return control;
}

void TFrameMemberForm::InitControls()
{
    // The form sits inside a vertical layout so that a stretch, or a page from PageBelowFields,
    // can go below it.
    Layout = new QVBoxLayout(this);
    Form = new QFormLayout;
    Form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    Layout->addLayout(Form);
    for (const TMemberField& field : fields_) {
        QWidget* control = MakeControl(field);
        controls_.push_back(control);
        if (field.Kind == TMemberField::Boolean || field.Kind == TMemberField::InvertedBoolean) {
            Form->addRow(QString(), control);
            continue;
        }
        auto* label = new QLabel(tr(field.Caption.c_str()), this);
        label->setBuddy(control);
        Form->addRow(label, control);
    }
    // This is taken after the loop, because Control searches controls_, which is only complete
    // here.
    if (!NameField.empty())
        NameEdit = Control(NameField);
    // A multi-choice list is left to take the spare height. Otherwise a trailing stretch keeps the
    // fields at the top.
    const bool grows = std::any_of(fields_.begin(), fields_.end(), [](const TMemberField& field) {
        return field.Kind == TMemberField::MultiChoice;
    });
    if (!grows)
        Layout->addStretch();
}

// This is a linear search by control name. Both sizes bound it, so a call before InitControls
// returns null.
QWidget* TFrameMemberForm::Control(const std::string& control) const
{
    for (std::size_t i = 0; i < fields_.size() && i < controls_.size(); ++i)
        if (fields_[i].Control == control)
            return controls_[i];
    return nullptr;
}

void TFrameMemberForm::NestEditors(QWidget& page, int editorKind)
{
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each call adds one panel, and all of them are kept in Panels for the life of the tab.
    Panels.push_back(std::make_unique<TQtEditorPanel>(page));
    TItemEditingContext& context = *GetContext();
    const int item = context.GetTreeItemId();
    CreateNestedEditor(*Panels.back()).OpenItem(item, item, context.GetItemType(), context.GetParams(), editorKind);
}

void TFrameMemberForm::NestEditor(QWidget& page, const std::string& editorName, const std::string& editorParams)
{
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    Panels.push_back(std::make_unique<TQtEditorPanel>(page));
    TItemEditingContext& context = *GetContext();
    const int item = context.GetTreeItemId();
    CreateNestedEditor(*Panels.back())
        .OpenItemWithEditor(item, item, context.GetItemType(), editorName, "", context.GetParams(), editorParams);
}

QWidget& TFrameMemberForm::PageBelowFields(const char* objectName)
{
    auto* page = new QWidget(this);
    page->setObjectName(objectName);
    // This removes the trailing stretch that InitControls added when no multi-choice list exists.
    // For example, a form with only text fields ends in a spacer; after the call, the page with
    // stretch 1 is last and takes the height. On an empty layout, itemAt(-1) gives null and
    // nothing is removed.
    if (QLayoutItem* last = Layout->itemAt(Layout->count() - 1); last && last->spacerItem())
        delete Layout->takeAt(Layout->count() - 1);
    Layout->addWidget(page, 1);
    return *page;
}

void TFrameMemberForm::HideField(const std::string& control)
{
    if (QWidget* widget = Control(control))
        Form->setRowVisible(widget, false);
}

QLabel* TFrameMemberForm::AddNoteBelow(const std::string& control, const char* objectName)
{
    QWidget* field = Control(control);
    auto* note = new QLabel(field ? field->parentWidget() : this);
    note->setObjectName(objectName);
    note->setWordWrap(true);
    // The whole width of the fields, not the narrow width a wrapped text asks for.
    note->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // If the field has no control, row stays -1 and the note is appended as the last row.
    // Otherwise, a field in row 2 puts its note in row 3.
    int row = -1;
    QFormLayout::ItemRole role{};
    if (field)
        Form->getWidgetPosition(field, &row, &role);
    Form->insertRow(row < 0 ? Form->rowCount() : row + 1, QString(), note);
    // The note starts hidden, and ShowNote shows it only once it has a text.
    note->hide();
    return note;
}

void TFrameMemberForm::ShowNote(QLabel* note, const std::string& text)
{
    // A null note is ignored, so callers can pass the result of AddNoteBelow without checking it.
    if (!note)
        return;
    note->setText(UiText::Q(text));
    note->setVisible(!text.empty());
}

void TFrameMemberForm::SetFieldEnabled(const std::string& control, bool enabled)
{
    if (QWidget* widget = Control(control)) {
        widget->setEnabled(enabled);
        // Boolean rows have no label, so for them only the check box is changed.
        if (QWidget* label = Form->labelForField(widget))
            label->setEnabled(enabled);
    }
}

// This needs the model, so it runs only from LoadFromObjects. Each choice's code is kept in
// Qt::UserRole and its caption is shown. The lists are cleared first, so a reload does not
// duplicate rows.
void TFrameMemberForm::FillChoices()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const TMemberField& field = fields_[i];
        if (auto* combo = qobject_cast<QComboBox*>(controls_[i])) {
            combo->clear();
            for (const TMemberField::TChoice& choice : model_->Choices(field))
                combo->addItem(Q(choice.Caption), Q(choice.Code));
        } else if (auto* list = qobject_cast<QListWidget*>(controls_[i])) {
            list->clear();
            for (const TMemberField::TChoice& choice : model_->Choices(field)) {
                auto* row = new QListWidgetItem(Q(choice.Caption), list);
                row->setData(Qt::UserRole, Q(choice.Code));
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                // Every row starts unticked; ShowValues then ticks the stored codes.
                row->setCheckState(Qt::Unchecked);
            }
        }
    }
}

void TFrameMemberForm::ShowValues()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const std::string& name = fields_[i].Control;
        const QString value = Q(model_->Value(name));
        QWidget* control = controls_[i];
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(value);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(value);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // Only "1" ticks the box, so any other stored text shows as unticked.
            box->setChecked(value == "1");
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // A stored code the list does not have is shown as itself and kept.
            if (!value.isEmpty() && combo->findData(value) < 0)
                combo->addItem(value, value);
            // An empty value with no empty-coded choice gives findData -1, so the combo has no
            // current item. For example, a stored "EUR" missing from the list is added as
            // "EUR"/"EUR" and selected, and ReadControl later reads back "EUR" unchanged.
            combo->setCurrentIndex(combo->findData(value));
        } else if (auto* list = qobject_cast<QListWidget*>(control)) {
            const std::vector<std::string>& codes = model_->Codes(name);
            for (int row = 0; row < list->count(); ++row) {
                const std::string code = S(list->item(row)->data(Qt::UserRole).toString());
                const bool ticked = std::find(codes.begin(), codes.end(), code) != codes.end();
                list->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            }
        }
        // A control is usable only where the model has an object for its member. AfterLoad runs
        // after this, so a tab's own enabling wins.
        control->setEnabled(model_->HasObject(name));
    }
}

void TFrameMemberForm::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // The model is rebuilt on every load, so nothing edited for an earlier item carries over.
    model_ = std::make_unique<TMemberFormModel>(ModelContextOf(*this), fields_);
    // An EditedItemId of 0 leaves the model on the context's item.
    if (const int item = EditedItemId())
        model_->SetItemId(item);
    model_->Load();
    FillChoices();
    ShowValues();
    AfterLoad();
    // Tracking resumes only after AfterLoad, so whatever a tab fills there is not marked as a
    // change either.
    TrackChanges = true;
}

void TFrameMemberForm::ReadControl(const TMemberField& field)
{
    QWidget* control = Control(field.Control);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        model_->SetValue(field.Control, S(edit->text()));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        model_->SetValue(field.Control, S(memo->toPlainText()));
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Booleans go to the model as "1" or "0", the same text ShowValues tests.
        model_->SetValue(field.Control, box->isChecked() ? "1" : "0");
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        model_->SetValue(field.Control, S(combo->currentData().toString()));
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        // The ticked codes are collected in the order of the list's rows.
        std::vector<std::string> codes;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->checkState() == Qt::Checked)
                codes.push_back(S(list->item(row)->data(Qt::UserRole).toString()));
        model_->SetCodes(field.Control, std::move(codes));
    }
}

void TFrameMemberForm::SetFieldText(const std::string& control, const std::string& value)
{
    QWidget* widget = Control(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(Q(value));
    // setText does not emit textEdited, so the change lambda does not run. The value is put into
    // the model here instead, and SetModified is not called.
    if (model_)
        model_->SetValue(control, value);
}

void TFrameMemberForm::SetNameEditText(const std::string& name)
{
    if (!NameField.empty())
        SetFieldText(NameField, name);
}

bool TFrameMemberForm::Save()
{
    // A refusal is looked for only when the tab was modified. An untouched tab goes straight to
    // the base save.
    if (model_ && IsModified()) {
        const auto [control, refusal] = model_->Refusal();
        if (!refusal.empty()) {
            ShowFrameError(refusal);
            // The failing control is passed to the editor, and false is returned before the base
            // save, so nothing is stored.
            GetUIEditor()->SetInvalidControl(Control(control));
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

void TFrameMemberForm::StoreToObjects(bool /*languageSwitch*/)
{
    // An unmodified tab stores nothing, and neither does one that has not loaded yet.
    if (!model_ || !IsModified())
        return;
    model_->Store();
    if (!NameField.empty() && model_->Changed(NameField))
        if (std::vector<std::string>* params = GetContext()->GetParams()) {
            editor_params::SetValue(*params, "NameChanged", model_->Value(NameField));
            editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetTreeItemId()));
        }
    AfterStore();
}
