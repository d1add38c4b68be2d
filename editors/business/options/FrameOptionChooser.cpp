/*
 * Lets the user pick one option from the library in a dialog. InitControls loads the library model
 * once and builds the tree with true, where the library editor passes false. Save writes the pick
 * into the dialog's parameters as OptionItemId, which TFrameProductOptions::NewOption reads back.
 */
#include "editors/business/options/FrameOptionChooser.h"

#include "editors/business/options/OptionLibraryModel.h"
#include "editors/business/options/OptionLibraryTree.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"

#include <QVBoxLayout>

TFrameOptionChooser::TFrameOptionChooser(TFrameSite& site)
{
    setObjectName("TFrameOptionChooser");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameOptionChooser::~TFrameOptionChooser() = default;

void TFrameOptionChooser::InitControls()
{
    GetContext()->NameWindow(GetContext()->Translate("Select Option Name"));
    model_ = std::make_unique<TOptionLibraryModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    model_->Load();
    tree_ = new TOptionLibraryTree(this, *model_, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    tree_->Fill(0);
    tree_->Changed = [this] { SetModified(); };
    // Ok is offered at once.
    SetModified();
}

bool TFrameOptionChooser::Save()
{
    const int selected = tree_->SelectedId();
    // With nothing selected the save still succeeds, and OptionItemId stays unwritten.
    if (selected == 0)
        return true;
    // When a value is selected, its owning option is returned. When OptionOf gives 0, the selected
    // id itself is taken as the option.
    const int owner = model_->OptionOf(selected);
    if (std::vector<std::string>* params = GetContext()->GetParams())
        editor_params::SetValue(*params, "OptionItemId", std::to_string(owner ? owner : selected));
    return true;
}
