/*
 * The republishing dialog's frame shows a caption and a combo box filled from
 * TCoCManagementModel::Choices. Each entry carries its choice's value as item data. Save writes
 * the current entry's value as "memberid" into the editing context's parameter list before the
 * base save runs.
 */
#include "editors/business/network/FrameCoCManagement.h"

#include "editors/business/network/CoCManagementModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameCoCManagement::TFrameCoCManagement(TFrameSite& site)
{
    setObjectName("TFrameCoCManagement");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameCoCManagement::InitControls()
{
    cbTemplates_ = new QComboBox(this);
    cbTemplates_->setObjectName("cbTemplates");
    // The box sizes to its minimum contents length, not its longest member name.
    cbTemplates_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* caption = new QLabel(tr("Republish All Members, using &templates:"), this);
    caption->setBuddy(cbTemplates_);
    caption->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(cbTemplates_);
    layout->addStretch();
    // A model is built here only to fill the list: the caption is shown, and the value is kept as
    // the entry's data.
    for (const TCoCManagementModel::TChoice& choice : TCoCManagementModel(ModelContextOf(*this)).Choices())
        cbTemplates_->addItem(Q(choice.Caption), Q(choice.Value));
    // Index 0 is the catalog's own templates.
    cbTemplates_->setCurrentIndex(0);
}

void TFrameCoCManagement::LoadFromObjects(bool /*languageSwitch*/)
{
    // The choice shown is an answer already: Ok may be pressed at once.
    SetModified();
}

bool TFrameCoCManagement::Save()
{
    // Without a parameter list nothing is stored, but the base save still runs.
    if (std::vector<std::string>* params = GetContext()->GetParams())
        TCoCManagementModel::Store(*params, S(cbTemplates_->currentData().toString()));
    return TTolvexFrameViewer::Save();
}
