/*
 * Shared base of the template property frames. InitSharedControls builds the name, version, item
 * id and Make Default controls, and it must run before LoadShared and PrepareStore, because both
 * use those widgets. LoadShared makes a new TTemplatePropertiesModel on each call and fills the
 * widgets from it. PrepareStore copies the widgets back into the model and records a typed name in
 * the editor's parameters. Name edits also go into the model as they are typed, so the editor
 * caption follows them.
 */
#include "editors/media/templates/properties/TemplateFrameBase.h"
#include "gui/FieldInput.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Tolvex.h"
#include "common/MemberTypes.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/properties/MakeDefaultTemplate.h"
#include "editors/media/templates/properties/TemplatePropertiesModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TTemplateFrameBase::TTemplateFrameBase(TFrameSite& site, const char* objectName, bool master) : master_(master)
{
    setObjectName(objectName);
    TQtFrameSite::PlaceInto(site, this);
}

TTemplateFrameBase::~TTemplateFrameBase() = default;

// The version is editable only when the editor's parameters equal "Styles". Without a UI editor
// the version is read-only.
bool TTemplateFrameBase::VersionEditable() const { return GetUIEditor() && GetUIEditor()->GetParams() == "Styles"; }

// Edits made while TrackChanges is false do not mark the frame modified.
void TTemplateFrameBase::Changed()
{
    if (TrackChanges)
        SetModified();
}

void TTemplateFrameBase::InitSharedControls()
{
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtTemplateName");
    TFieldInput::Limit(*edtName_, kMaxShortTextLength);
    NameEdit = edtName_;
    edtVersion_ = new QLineEdit(this);
    edtVersion_->setObjectName("edtVersion");
    lblVersion_ = new QLabel(tr("0.1"), this);
    lblVersion_->setObjectName("lblVersion");
    lblVersion_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblItemId_ = new QLabel(this);
    lblItemId_->setObjectName("lblItemId");
    lblItemId_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnMakeDefault_ = new QPushButton(tr("Make Default"), this);
    btnMakeDefault_->setObjectName("btnMakeDefault");
    btnMakeDefault_->setToolTip(tr("Use this template for every page that has no template of its own"));

    // Exactly one of the two is shown: the edit box for a "Styles" editor, otherwise the read-only
    // label.
    const bool editable = VersionEditable();
    edtVersion_->setVisible(editable);
    lblVersion_->setVisible(!editable);

    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form_->addRow(tr("&Name:"), edtName_);
    auto* version = new QHBoxLayout;
    version->addWidget(edtVersion_);
    version->addWidget(lblVersion_, 1);
    form_->addRow(tr("Version:"), version);
    form_->addRow(tr("Item Id:"), lblItemId_);
    // The visual editor the catalog keeps for the advanced version, said where the user looks for it.
    TItemEditingContext& context = *GetContext();
    TTolvex& root = context.Services().Root;
    std::vector<std::string> editors;
    root.Catalog().GetDefinition().GetItemTypeEditors(context.GetItemType(), editors, 0);
    QLabel* advanced = nullptr;
    // The hint appears only in the simple version, and only when the definition's editors list
    // holds the WYSIWYG entry reserved for the advanced version.
    if (!root.IsAdvancedMode() && TTemplatePropertiesModel::DesignEditorIsAdvanced(editors)) {
        advanced = new QLabel(tr("The template can also be edited as a page, on the \"WYSIWYG Editor\" tab of the "
                                 "advanced version. To show it, tick \"Advanced Version\" in Edit \u203a Program "
                                 "Settings and start the program again."),
                              this);
        advanced->setObjectName("lblAdvancedTabs");
        advanced->setWordWrap(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnMakeDefault_);
    buttons->addStretch();
    layout->addLayout(buttons);
    if (advanced)
        layout->addWidget(advanced);
    layout->addStretch();

    // textEdited fires only for typing, not for setText, so LoadShared's filling never counts as
    // an edit. nameEdited_ is set even with tracking off, but the model and caption are touched
    // only with tracking on.
    connect(edtName_, &QLineEdit::textEdited, this, [this] {
        nameEdited_ = true;
        Changed();
        if (model_ && TrackChanges) {
            model_->Name = S(edtName_->text());
            model_->ApplyName();
            RefreshEditorCaption();
        }
    });
    connect(edtVersion_, &QLineEdit::textEdited, this, [this] { Changed(); });
    // Make Default acts on the context at once. The frame is then marked modified without checking
    // TrackChanges.
    connect(btnMakeDefault_, &QPushButton::clicked, this, [this] {
        MakeDefaultTemplate(*GetContext());
        SetModified();
    });
}

bool TTemplateFrameBase::LoadShared()
{
    // Each load gets a new model. Clearing nameEdited_ means only names typed after this load are
    // reported by PrepareStore.
    model_ = std::make_unique<TTemplatePropertiesModel>(ModelContextOf(*this), master_);
    nameEdited_ = false;
    // After a failed load the widgets keep their earlier text and the model stays unloaded, so
    // PrepareStore then refuses.
    if (!model_->Load())
        return false;
    edtName_->setText(Q(model_->Name));
    edtVersion_->setText(Q(model_->Version));
    // The label shows "Unknown" for an empty version, while the edit box shows it empty.
    lblVersion_->setText(model_->Version.empty() ? tr("Unknown") : Q(model_->Version));
    lblItemId_->setText(QString::number(GetContext()->GetTreeItemId()));
    return true;
}

bool TTemplateFrameBase::PrepareStore()
{
    // Answers false and takes nothing when there is no model, the model did not load, nothing
    // changed, or there is no content language.
    if (!model_ || !model_->Loaded() || !IsModified() || ContentLangCode().empty())
        return false;
    model_->Name = S(edtName_->text());
    // The typed version is taken only when it was editable; otherwise the model keeps the loaded
    // one.
    if (VersionEditable())
        model_->Version = S(edtVersion_->text());
    if (nameEdited_) {
        // Without editor parameters the changed name is not reported, though the model still holds
        // it.
        if (std::vector<std::string>* params = GetContext()->GetParams()) {
            editor_params::SetValue(*params, "NameChanged", model_->Name);
            editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetTreeItemId()));
        }
    }
    return true;
}

void TTemplateFrameBase::SetNameEditText(const std::string& name) { edtName_->setText(Q(name)); }
