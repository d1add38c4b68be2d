/*
 * Properties frame of report templates: a name edit, a selectable item id label and a version
 * label, backed by a TReportTemplateModel. InitControls must create the widgets before
 * LoadFromObjects fills them. Each load replaces the model. StoreToObjects writes the edited name
 * back and reports it in the editor's parameters. Typed names go into the model at once, so the
 * editor caption follows them.
 */
#include "editors/media/templates/reports/FrameReportTemplate.h"
#include "gui/FieldInput.h"

#include "common/MemberTypes.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/reports/ReportTemplateModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameReportTemplate::TFrameReportTemplate(TFrameSite& site)
{
    setObjectName("TFrameReportTemplate");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameReportTemplate::~TFrameReportTemplate() = default;

void TFrameReportTemplate::InitControls()
{
    edtReportTemplateName_ = new QLineEdit(this);
    edtReportTemplateName_->setObjectName("edtReportTemplateName");
    TFieldInput::Limit(*edtReportTemplateName_, kMaxShortTextLength);
    NameEdit = edtReportTemplateName_;
    lblItemId_ = new QLabel(this);
    lblItemId_->setObjectName("lblReportItemId");
    lblItemId_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblVersion_ = new QLabel(tr("(Unknown)"), this);
    lblVersion_->setObjectName("lblReportTemplateVersion");
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Report &Name:"), edtReportTemplateName_);
    form->addRow(tr("Report Item Id:"), lblItemId_);
    form->addRow(tr("Report Template Version:"), lblVersion_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    // Typing counts only while TrackChanges is true. It then marks the frame modified and, once a
    // model exists, updates the name and caption.
    connect(edtReportTemplateName_, &QLineEdit::textEdited, this, [this] {
        if (!TrackChanges)
            return;
        SetModified();
        if (model_) {
            model_->SetName(S(edtReportTemplateName_->text()));
            model_->ApplyName();
            RefreshEditorCaption();
        }
    });
}

void TFrameReportTemplate::LoadFromObjects(bool /*languageSwitch*/)
{
    // Tracking is off while the widgets are filled and on again afterwards. The language switch
    // flag is not used here.
    TrackChanges = false;
    model_ = std::make_unique<TReportTemplateModel>(ModelContextOf(*this));
    model_->Load();
    // The widgets show whatever the model answers after Load, since Load's result is not checked
    // here.
    edtReportTemplateName_->setText(Q(model_->Name()));
    lblItemId_->setText(QString::number(model_->ItemId()));
    lblVersion_->setText(Q(model_->Version()));
    TrackChanges = true;
}

void TFrameReportTemplate::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is written without a model or without changes.
    if (!model_ || !IsModified())
        return;
    model_->SetName(S(edtReportTemplateName_->text()));
    // A failed store leaves the parameters untouched. A successful one reports the name every
    // time, with the item id rather than the tree item id that the template frames use.
    if (!model_->Store())
        return;
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", model_->Name());
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetItemId()));
    }
}

void TFrameReportTemplate::SetNameEditText(const std::string& name)
{
    edtReportTemplateName_->setText(Q(name));
}
