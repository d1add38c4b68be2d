/*
 * Shows every combination of a product's options as a read-only grid where one row can be
 * selected, and on save writes the chosen row back into the editor's parameters. InitControls
 * takes the product from the ProductItemId parameter, and its option ids from the ProductOptions
 * parameter when that is present, otherwise from the Options values of the product's
 * ProductOptions object. It then reads the combinations and builds the grid over them. Save takes
 * the grid's current row and stores its key as OptionItems and its value names, joined by "; ", as
 * OptionNames.
 */
#include "editors/business/options/FrameSelectItemOption.h"

#include "editors/business/options/OptionTableModels.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>

TFrameSelectItemOption::TFrameSelectItemOption(TFrameSite& site)
{
    setObjectName("TFrameSelectItemOption");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameSelectItemOption::InitControls()
{
    const std::vector<std::string>* params = GetContext()->GetParams();
    TModelContext context = ModelContextOf(*this);
    // Without parameters, or when the text is no number, the item id is 0, and then no
    // ProductOptions object is looked up.
    context.ItemId = params ? std::atoi(ValueOfName(*params, "ProductItemId").c_str()) : 0;
    std::vector<int> optionIds;
    // A non-empty ProductOptions parameter wins over the stored object and is parsed as a
    // ";"-separated id list.
    if (params && !ValueOfName(*params, "ProductOptions").empty()) {
        optionIds = TOptionCombinations::IdsOf(ValueOfName(*params, "ProductOptions"));
    } else if (TAbstractCObject* options =
                   context.ItemId ? context.Objects.GetObject(context.ItemId, "ProductOptions") : nullptr) {
        std::vector<std::string> ids;
        options->GetLangValues("Options", context.LangCode, nullptr, ids);
        for (const std::string& id : ids)
            optionIds.push_back(std::atoi(id.c_str()));
    }
    // The combinations are filled before the table model below is given a pointer to them.
    combinations_.Set(TOptionCombinations::Read(context, optionIds));

    sgOptions_ = new QTableView(this);
    sgOptions_->setObjectName("sgOptions");
    table_ = new TCombinationTableModel(sgOptions_, &combinations_, nullptr);
    sgOptions_->setModel(table_);
    sgOptions_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgOptions_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgOptions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgOptions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgOptions_->setVerticalHeader(new TRowNumberHeader(sgOptions_));
    sgOptions_->verticalHeader()->setDefaultSectionSize(sgOptions_->fontMetrics().height() + 8);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgOptions_);
    // The first combination is preselected, so Save has a row even if the user picks none; with no
    // combinations nothing is selected and Save stores nothing.
    if (table_->rowCount() > 0)
        sgOptions_->setCurrentIndex(table_->index(0, 0));
    // Ok is offered at once.
    SetModified();
}

bool TFrameSelectItemOption::Save()
{
    const QModelIndex current = sgOptions_->currentIndex();
    std::vector<std::string>* params = GetContext()->GetParams();
    // No selection or no parameter list leaves the parameters untouched and still lets the save go
    // on.
    if (!current.isValid() || !params)
        return true;
    const auto row = static_cast<std::size_t>(current.row());
    std::string names;
    for (std::size_t option = 0; option < combinations_.Options().size(); ++option)
        names += (option ? "; " : "") + combinations_.ValueName(row, option);
    editor_params::SetValue(*params, "OptionItems", combinations_.Key(row));
    editor_params::SetValue(*params, "OptionNames", names);
    return true;
}
