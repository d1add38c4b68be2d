/*
 * Keeps the in-memory list of catalog codes of one item's "IncludedToCatalog" object in step with
 * that object. Load fills the list from the object in the editing language. Add and Delete change
 * both the list and the object at once and set the modified flag, while PendingCodeRefusal only
 * reads the list. For the intermediate list, Add first calls MakeListItem, which creates the list
 * item through the item writes, together with an undo that deletes it again. Reads and writes of
 * the object depend on the object lookup, and Load and Delete also on a query for the list item's
 * row.
 */
#include "editors/business/network/IncludedToCatalogsModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "publishing/CatalogNetwork.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The object class and member under which the list's codes are kept, one indexed value per code.
constexpr const char* kClass = "IncludedToCatalog";
constexpr const char* kMember = "CatalogCode";

}  // namespace

TIncludedToCatalogsModel::TIncludedToCatalogsModel(const TModelContext& context, TItemWrites writes,
                                                   bool intermediate)
    : context_(context), writes_(std::move(writes)), intermediate_(intermediate)
{
    // The intermediate list always lives on its fixed item; the plain one lives on the opened tree
    // item, or on the company item when the context's tree item is -1.
    if (intermediate_)
        listItemId_ = catalog_network::kIntermediateItemId;
    else
        listItemId_ = context_.TreeItemId == -1 ? kCompanyItemId : context_.TreeItemId;
}

bool TIncludedToCatalogsModel::ListItemExists() const
{
    // True only when the Items table has a row for the list item in this catalog; Load,
    // MakeListItem and Delete check it before touching the list item's object.
    return catalog_sql::HasRow(context_.Connection,
                               "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
                               context_.CatalogCode, {{"ItemId", listItemId_}});
}

void TIncludedToCatalogsModel::Load()
{
    // Cleared first, so a missing list item or object leaves an empty, unmodified list.
    codes_.clear();
    modified_ = false;
    if (!ListItemExists())
        return;
    if (TAbstractCObject* list = context_.Objects.GetObject(listItemId_, kClass))
        list->GetLangValues(kMember, context_.LangCode, nullptr, codes_);
}

void TIncludedToCatalogsModel::MakeListItem()
{
    // Only the intermediate list's item is made here, and only once: a later call finds the row
    // and returns.
    if (!intermediate_ || ListItemExists())
        return;
    // The commit and its undo capture the catalog pointer, the code and the id by value, not the
    // model.
    TCatalog* catalog = &context_.Catalog;
    const std::string code = context_.CatalogCode;
    const int id = listItemId_;
    // The undo deletes the item while refusing to delete children (TDeleteChildren::Refuse).
    writes_.CommitNow(
        [catalog, code, id](TAbstractDBConnection& connection) {
            catalog->CreateItem(catalog_network::kIntermediateItemId, 0, 0, code, connection, id);
        },
        [catalog, code, id](TAbstractDBConnection& connection) {
            catalog->DeleteItem(id, code, connection, false, false, TDeleteChildren::Refuse);
        });
}

std::string TIncludedToCatalogsModel::Add(const std::string& text, std::string& added)
{
    added.clear();
    const std::string code = catalog_network::CodeCharacters(text, true);
    // Text with no code characters adds nothing and shows no error.
    if (code.empty())
        return {};
    // A duplicate is refused with a message and leaves both the list and the object unchanged.
    if (std::find(codes_.begin(), codes_.end(), code) != codes_.end())
        return TTranslation::OrEnglish(Translation).Format("\"$1\" catalog code already included to the list", {code});
    MakeListItem();
    if (TAbstractCObject* list = context_.Objects.GetObject(listItemId_, kClass)) {
        std::vector<std::string> indexes;
        std::vector<std::string> values;
        list->GetLangValues(kMember, context_.LangCode, &indexes, values);
        // The new value goes one past the highest index present, not at the count: with indexes 0,
        // 1 and 4 the next is 5, so no existing value is overwritten.
        int next = 0;
        for (const std::string& index : indexes)
            next = std::max(next, std::atoi(index.c_str()) + 1);
        list->SetLangString(kMember, context_.LangCode, code, next);
    }
    // The code joins Codes() even when the object lookup fails.
    codes_.push_back(code);
    added = code;
    modified_ = true;
    return {};
}

std::string TIncludedToCatalogsModel::PendingCodeRefusal(const std::string& typed, const std::string& caption) const
{
    const std::string code = catalog_network::CodeCharacters(typed, true);
    // Nothing is refused when the field reduces to nothing or to a code already listed.
    if (code.empty() || std::find(codes_.begin(), codes_.end(), code) != codes_.end())
        return {};
    return TTranslation::OrEnglish(Translation)
        .Format("\"$1\" holds \"$2\", which is not in the list: press \"Add\" to add it, or empty the field.",
                {caption, code});
}

bool TIncludedToCatalogsModel::Delete(const std::string& code)
{
    // Matched exactly, so Code must be in the reduced form that Codes() gives.
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    if (found == codes_.end())
        return false;
    // Without a list item, the code leaves only the in-memory list.
    if (ListItemExists())
        if (TAbstractCObject* list = context_.Objects.GetObject(listItemId_, kClass)) {
            // The values of the editing language, and any kept for every language.
            list->DeleteStringValue(kMember, context_.LangCode, code, 0);
            list->DeleteStringValue(kMember, "XXX", code, 0);
        }
    codes_.erase(found);
    modified_ = true;
    return true;
}
