/*
 * Edits one service field (name, tag, type and description) kept in the context's parameter list,
 * through TServiceFieldModel. InitControls loads the model from the parameters and fills the
 * widgets; Save copies the widgets back and lets the model write them. Without a parameter list,
 * the fields stay empty and Save succeeds without writing.
 */
#include "editors/business/services/FrameServiceFieldEditor.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using UiText::Q;
using UiText::S;

TFrameServiceFieldEditor::TFrameServiceFieldEditor(TFrameSite& site)
{
    setObjectName("TFrameServiceFieldEditor");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameServiceFieldEditor::InitControls()
{
    edtFieldName_ = new QLineEdit(this);
    edtFieldName_->setObjectName("edtFieldName");
    edtFieldTag_ = new QLineEdit(this);
    edtFieldTag_->setObjectName("edtFieldTag");
    cbFieldType_ = new QComboBox(this);
    cbFieldType_->setObjectName("cbFieldType");
    edtDescription_ = new QPlainTextEdit(this);
    edtDescription_->setObjectName("edtDescription");
    edtDescription_->setTabChangesFocus(true);
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Field &Name:"), edtFieldName_);
    form->addRow(tr("Field &Tag:"), edtFieldTag_);
    form->addRow(tr("Field T&ype:"), cbFieldType_);
    form->addRow(tr("&Description:"), edtDescription_);
    std::vector<std::string>* params = GetContext()->GetParams();
    if (params)
        model_.Load(*params);
    // The type choices are added even without parameters, from what the model offers.
    for (const TServiceFieldModel::TType& type : model_.Types())
        cbFieldType_->addItem(Q(type.Caption), Q(type.Value));
    if (params) {
        edtFieldName_->setText(Q(model_.Name));
        edtFieldTag_->setText(Q(model_.Tag));
        edtDescription_->setPlainText(Q(model_.Description));
        // The combo box was filled from Types() in order, so the model's type index is also the
        // combo index.
        cbFieldType_->setCurrentIndex(model_.TypeIndex());
    }
    // The frame counts as modified from the start.
    SetModified();
}

bool TFrameServiceFieldEditor::Save()
{
    std::vector<std::string>* params = GetContext()->GetParams();
    if (!params)
        return true;
    model_.Name = S(edtFieldName_->text());
    model_.Tag = S(edtFieldTag_->text());
    // The stored type is the item's value, not its caption.
    model_.Type = S(cbFieldType_->currentData().toString());
    model_.Description = S(edtDescription_->toPlainText());
    const std::string refusal = model_.Save(*params);
    ShowFrameError(refusal);
    // The save goes ahead only when the model returns no refusal text.
    return refusal.empty();
}
