/*
 * Edits the option library in a frame: a TOptionLibraryModel that writes through the item's
 * editing context is shown in a TOptionLibraryTree. InitControls must run first, because it
 * creates the model and tree that LoadFromObjects reloads. Every change in the tree marks the
 * frame modified and asks for a save notice of kind kOptionsChanged. After a save, and on cancel,
 * the model's Forget is called.
 */
#include "editors/business/options/FrameItemOptions.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"

#include "editors/business/options/OptionLibraryModel.h"
#include "editors/business/options/OptionLibraryTree.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"

#include <QLabel>
#include <QVBoxLayout>

TFrameItemOptions::TFrameItemOptions(TFrameSite& site)
{
    setObjectName("TFrameItemOptions");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameItemOptions::~TFrameItemOptions() = default;

void TFrameItemOptions::InitControls()
{
    // A save of this frame announces kOptionsChanged, and TFrameProductOptions watches that kind
    // so that it reloads.
    SaveNoticeKind = kOptionsChanged;
    model_ = std::make_unique<TOptionLibraryModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    tree_ = new TOptionLibraryTree(this, *model_, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    // The options are given to a product, with their prices, on tabs of the
    // product that only the advanced version shows: said where the user
    // makes the options.
    if (!RootObject || !RootObject->IsAdvancedMode()) {
        auto* advanced = new QLabel(
            tr("A product is given these options on its Options tab, and a price for each on its Prices tab. Both "
               "tabs are part of the advanced version. To show them, tick \"Advanced Version\" in Edit \u203a "
               "Program Settings and start the program again."),
            this);
        advanced->setObjectName("lblAdvancedTabs");
        advanced->setWordWrap(true);
        layout->addWidget(advanced);
    }
    tree_->Changed = [this] {
        SetModified();
        RequestSaveNotice();
    };
}

void TFrameItemOptions::LoadFromObjects(bool /*languageSwitch*/)
{
    // The selection is read before Load so that Fill can restore it on the reloaded contents.
    const int selected = tree_->SelectedId();
    model_->SetLangCode(ModelContextOf(*this).LangCode);
    model_->Load();
    tree_->Fill(selected);
}

void TFrameItemOptions::AfterSave()
{
    model_->Forget();
}

void TFrameItemOptions::Cancel()
{
    model_->Forget();
    // Forget runs before the base Cancel.
    TTolvexFrameEditor::Cancel();
}
