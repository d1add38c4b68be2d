/*
 * Edits an editor entry (plugin, editor type, parameters, condition, order number) held in the
 * item's parameter list, through TEditorEntryForm. The plugin combo offers the registered
 * item-editor plugins but also takes any typed name. Save refuses an empty plugin name and marks
 * the combo as the invalid control; otherwise it writes the values back to the list before the
 * base save. The edits start from the list's values, and the frame counts as modified from the
 * start.
 */
#include "editors/media/definitions/FrameEditItemType.h"

#include "catalog/InternalPluginsManager.h"
#include "common/CommonGui.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/media/definitions/EditorEntryForm.h"
#include "gui/UiText.h"
#include "storage/AbstractPluginClass.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameEditItemType::TFrameEditItemType(TFrameSite& site)
{
    setObjectName("TFrameEditItemType");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameEditItemType::InitControls()
{
    cbPluginName_ = new QComboBox(this);
    cbPluginName_->setObjectName("cbPluginName");
    // Editable, so a stored name that is not registered still shows and can be kept.
    cbPluginName_->setEditable(true);
    QStringList names;
    for (const std::string& name : InternalPluginsManager().GetPluginNames(pkItemEditor))
        names << Q(name);
    // A plugin name may come back more than once; the list shows each name once, sorted without
    // regard to case.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    cbPluginName_->addItems(names);
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        return line;
    };
    edtEditorsType_ = edit("edtEditorsType");
    edtParams_ = edit("edtParams");
    edtCondition_ = edit("edtCondition");
    edtOrderNum_ = edit("edtOrderNum");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const std::pair<QString, QWidget*> rows[] = {{tr("&Plugin Name:"), cbPluginName_},
                                                 {tr("Editor &Type:"), edtEditorsType_},
                                                 {tr("P&arameters:"), edtParams_},
                                                 {tr("&Condition:"), edtCondition_},
                                                 {tr("&Order Number:"), edtOrderNum_}};
    // Each caption's label takes its field as buddy, for its shortcut.
    for (const auto& [caption, field] : rows)
        form->addRow(caption, field);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();

    std::vector<std::string>* params = GetContext()->GetParams();
    const TEditorEntryForm values = TEditorEntryForm::FromParams(params ? *params : std::vector<std::string>{});
    // On an editable combo setCurrentText shows the text even when it is not in the list.
    cbPluginName_->setCurrentText(Q(values.PluginName));
    edtEditorsType_->setText(Q(values.EditorsType));
    edtParams_->setText(Q(values.Params));
    edtCondition_->setText(Q(values.Condition));
    edtOrderNum_->setText(Q(values.OrderNum));
    // The dialog's OK is enabled from the start.
    SetModified();
}

bool TFrameEditItemType::Save()
{
    // Aggregate order: the five texts fill the form's members in their declared order, plugin name
    // first.
    const TEditorEntryForm values{S(cbPluginName_->currentText()), S(edtEditorsType_->text()), S(edtParams_->text()),
                                  S(edtCondition_->text()), S(edtOrderNum_->text())};
    const std::string refusal = values.Check();
    if (!refusal.empty()) {
        GetContext()->Services().Gui.ShowError(refusal);
        // Without a UI editor the error is shown but no control is marked.
        if (TTolvexUIEditor* editor = GetUIEditor())
            editor->SetInvalidControl(cbPluginName_);
        return false;
    }
    // Without a parameter list the values are dropped, yet the save still goes on.
    if (std::vector<std::string>* params = GetContext()->GetParams())
        values.ToParams(*params);
    return TTolvexFrameEditor::Save();
}
