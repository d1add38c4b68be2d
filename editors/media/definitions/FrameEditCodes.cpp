/*
 * Edits one eBay or Zarivuro category code that lives entirely in the item's parameter list.
 * InitControls reads the values through TEditCodesForm and shows them on the first tab; Save
 * writes the edits back into the list and then checks them. A refusal shows an error and sets
 * "reedit" to yes in the list, so the caller learns the edit was refused. Other code types get
 * tabs with no controls and cannot be saved.
 */
#include "editors/media/definitions/FrameEditCodes.h"

#include "common/CommonGui.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/media/definitions/EditCodesForm.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameEditCodes::TFrameEditCodes(TFrameSite& site)
{
    setObjectName("TFrameEditCodes");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameEditCodes::InitControls()
{
    pcCodes_ = new QTabWidget(this);
    pcCodes_->setObjectName("pcCodes");
    auto* categories = new QWidget(this);
    categories->setObjectName("tabEbay");
    auto* form = new QFormLayout(categories);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto edit = [&](const char* name, const QString& caption) {
        auto* line = new QLineEdit(categories);
        line->setObjectName(name);
        auto* label = new QLabel(caption, categories);
        label->setBuddy(line);
        form->addRow(label, line);
        return line;
    };
    edtCategoryId_ = edit("edtCategoryId", tr("Category &ID:"));
    edtCategoryLevel_ = edit("edtCategoryLevel", tr("Category &Level:"));
    edtCategoryParentId_ = edit("edtCategoryParentId", tr("Category &Parent ID:"));
    edtName_ = edit("edtName", tr("&Name:"));
    chkLeafCategory_ = new QCheckBox(tr("Lea&f Category"), categories);
    chkLeafCategory_->setObjectName("chkLeafCategory");
    form->addRow(QString(), chkLeafCategory_);
    pcCodes_->addTab(categories, tr("eBay && Zarivuro"));
    // The UNSPSC and Harmonized tabs are pages with no controls.
    for (const auto& [name, caption] : {std::pair{"tabUnspsc", tr("UNSPSC")}, {"tabHarmonized", tr("Harmonized")}}) {
        auto* page = new QWidget(this);
        page->setObjectName(name);
        pcCodes_->addTab(page, caption);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcCodes_);

    TItemEditingContext& context = *GetContext();
    std::vector<std::string>* params = context.GetParams();
    const TEditCodesForm values = TEditCodesForm::FromParams(params ? *params : std::vector<std::string>{});
    // For category codes only the first tab is left visible; for any other type all three tabs
    // stay and the edits start empty.
    if (values.EditsCategories()) {
        pcCodes_->setCurrentIndex(0);
        pcCodes_->setTabVisible(1, false);
        pcCodes_->setTabVisible(2, false);
        context.SetCaption(context.Translate(values.Caption()));
        edtCategoryId_->setText(Q(values.Id));
        edtCategoryLevel_->setText(Q(values.Level));
        edtCategoryParentId_->setText(Q(values.ParentId));
        edtName_->setText(Q(values.Name));
        chkLeafCategory_->setChecked(values.Leaf);
    }
    // The dialog's OK is enabled from the start.
    SetModified();
}

bool TFrameEditCodes::Save()
{
    TItemEditingContext& context = *GetContext();
    std::vector<std::string>* params = context.GetParams();
    if (!params)
        return false;
    TEditCodesForm values = TEditCodesForm::FromParams(*params);
    // Save fails without a message when there is no parameter list or the type is not a category
    // type.
    if (!values.EditsCategories())
        return false;
    values.Id = S(edtCategoryId_->text());
    values.Level = S(edtCategoryLevel_->text());
    values.ParentId = S(edtCategoryParentId_->text());
    values.Name = S(edtName_->text());
    values.Leaf = chkLeafCategory_->isChecked();
    // The values go into the list before the check, so a refused edit is still there when the
    // dialog is opened again for the re-edit.
    values.ToParams(*params);
    const std::string refusal = values.Check([&context](const std::string& text) { return context.Translate(text); });
    if (!refusal.empty()) {
        context.Services().Gui.ShowError(refusal, false);
        // The "reedit" flag tells the caller to show the edit again rather than drop it.
        editor_params::SetValue(*params, "reedit", "yes");
        return false;
    }
    return TTolvexFrameEditor::Save();
}
