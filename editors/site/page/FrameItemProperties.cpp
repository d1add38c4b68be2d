/*
 * Edits an item's name, alternative file name, version and image code, and shows its id and type
 * read-only. LoadFromObjects rebuilds a TFrameItemPropertiesModel and fills the fields. Typing
 * passes each field to the model through Changed. StoreToObjects has the model store and reports a
 * changed name through the editor's params. TrackChanges is off while code sets field texts, so
 * Changed ignores those.
 */
#include "editors/site/page/FrameItemProperties.h"
#include "gui/FieldInput.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/MemberTypes.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/page/FrameItemPropertiesModel.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "gui/TranslateControl.h"
#include "gui/UiText.h"
#include "storage/GlobalDefinition.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

}  // namespace

TFrameItemProperties::TFrameItemProperties(TFrameSite& site)
{
    setObjectName("TFrameItemProperties");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameItemProperties::~TFrameItemProperties() = default;

void TFrameItemProperties::InitControls()
{
    // Each edit reports only typing (textEdited) to Changed, not texts set by code.
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        connect(line, &QLineEdit::textEdited, this, [this] { Changed(); });
        return line;
    };
    edtItemPropertiesName_ = edit("edtItemPropertiesName");
    TFieldInput::Limit(*edtItemPropertiesName_, kMaxShortTextLength);
    NameEdit = edtItemPropertiesName_;
    edtItemPropertiesId_ = edit("edtItemPropertiesId");
    edtItemPropertiesId_->setReadOnly(true);
    edtItemPropertiesAltFileName_ = edit("edtItemPropertiesAltFileName");
    edtItemPropertiesVersion_ = edit("edtItemPropertiesVersion");
    lblItemPropertiesType_ = new QLabel(this);
    lblItemPropertiesType_->setObjectName("lblItemPropertiesType");
    lblItemPropertiesType_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edtItemPropertiesImageCode_ = edit("edtItemPropertiesImageCode");

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each caption's "&" letter moves focus to its field through the buddy.
    auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addRow(label, field);
        return label;
    };
    lblName_ = row(tr("&Name:"), edtItemPropertiesName_);
    row(tr("Item &ID:"), edtItemPropertiesId_);
    lblAltFileName_ = row(tr("&Alternative File Name:"), edtItemPropertiesAltFileName_);
    row(tr("&Version:"), edtItemPropertiesVersion_);
    // The type row gets a plain caption with no shortcut, since its field is a label.
    form->addRow(tr("Item Type:"), lblItemPropertiesType_);
    row(tr("Image &Code:"), edtItemPropertiesImageCode_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    setTabOrder(edtItemPropertiesName_, edtItemPropertiesId_);
    setTabOrder(edtItemPropertiesId_, edtItemPropertiesAltFileName_);
    setTabOrder(edtItemPropertiesAltFileName_, edtItemPropertiesVersion_);
    setTabOrder(edtItemPropertiesVersion_, edtItemPropertiesImageCode_);
}

void TFrameItemProperties::LoadFromObjects(bool languageSwitch)
{
    TrackChanges = false;
    // The tree row is written with the save: a language switch keeps the code typed.
    const bool keepImageCode = languageSwitch && model_;
    const QString imageCode = edtItemPropertiesImageCode_->text();
    model_ = std::make_unique<TFrameItemPropertiesModel>(ModelContextOf(*this));
    // Item writes go through the editing context, so they happen with its save.
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    model_->Load();
    edtItemPropertiesImageCode_->setText(keepImageCode ? imageCode : Q(model_->ImageCode()));
    lblItemPropertiesType_->setText(Q(RootObject->GlobalDefinition().GetItemTypeDescription(model_->ItemType())));
    edtItemPropertiesId_->setText(QString::number(model_->ItemId()));
    // Only an item with a names and a version object has these three.
    for (QLineEdit* line : {edtItemPropertiesName_, edtItemPropertiesAltFileName_, edtItemPropertiesVersion_})
        line->setEnabled(model_->HasNames());
    if (TAbstractCObject* names = model_->Names()) {
        // The values in the content language, with the captions and hints of the members.
        SetupMemberControls(*names, "ItemName", model_->LangCode(), edtItemPropertiesName_, lblName_);
        SetupMemberControls(*names, "AltFileName", model_->LangCode(), edtItemPropertiesAltFileName_, lblAltFileName_);
    } else {
        edtItemPropertiesName_->clear();
        edtItemPropertiesAltFileName_->clear();
    }
    edtItemPropertiesVersion_->setText(Q(model_->Version()));
    // A greyed field says why (the name's and the file name's hints are their members' otherwise).
    const QString noVersion = tr("This kind of item has no file name or version of its own.");
    // Without names the three fields are greyed, and their tooltips say why. The version's tooltip
    // is cleared again when the item has names.
    if (!model_->HasNames()) {
        edtItemPropertiesName_->setToolTip(tr("Rename it in the tree: select it and press F2."));
        edtItemPropertiesAltFileName_->setToolTip(noVersion);
    }
    edtItemPropertiesVersion_->setToolTip(model_->HasNames() ? QString() : noVersion);
    TrackChanges = true;
}

void TFrameItemProperties::Changed()
{
    if (!TrackChanges || !model_)
        return;
    // sender() tells which edit was typed in; each field goes to its own model setter.
    QObject* source = sender();
    if (source == edtItemPropertiesName_)
        model_->SetName(S(edtItemPropertiesName_->text()));
    else if (source == edtItemPropertiesAltFileName_)
        model_->SetAltFileName(S(edtItemPropertiesAltFileName_->text()));
    else if (source == edtItemPropertiesVersion_)
        model_->SetVersion(S(edtItemPropertiesVersion_->text()));
    else if (source == edtItemPropertiesImageCode_)
        model_->SetImageCode(S(edtItemPropertiesImageCode_->text()));
    SetModified();
}

void TFrameItemProperties::StoreToObjects(bool /*languageSwitch*/)
{
    // When nothing was typed since the load, nothing is stored and no name change is reported.
    if (!model_ || !model_->IsModified())
        return;
    std::string newName;
    model_->Store(&newName);
    // The stored file name holds only the characters a file name may have.
    if (edtItemPropertiesAltFileName_->text() != Q(model_->AltFileName())) {
        const bool tracking = TrackChanges;
        TrackChanges = false;
        edtItemPropertiesAltFileName_->setText(Q(model_->AltFileName()));
        TrackChanges = tracking;
    }
    if (newName.empty())
        return;
    // The params receive the new name and the item's id; without params the change goes
    // unreported.
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "NameChanged", newName);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetItemId()));
    }
}

// Sets the name from outside the frame and tells the model about it for the current item.
// TrackChanges is kept as it was.
void TFrameItemProperties::SetNameEditText(const std::string& name)
{
    const bool tracking = TrackChanges;
    TrackChanges = false;
    edtItemPropertiesName_->setText(Q(name));
    if (model_)
        model_->NameChanged(GetContext()->GetItemId(), name);
    TrackChanges = tracking;
}
