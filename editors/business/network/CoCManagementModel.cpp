/*
 * Lists the template sources the republishing dialog offers and stores the one chosen. Choices
 * reads the member catalogs from the Items table and names each in the catalog's default language.
 * It sorts them by name and puts the catalog's own templates first. Store writes the chosen value
 * into the dialog's parameter list.
 */
#include "editors/business/network/CoCManagementModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/framework/EditorParams.h"
#include "publishing/CatalogNetwork.h"

#include <algorithm>

TCoCManagementModel::TCoCManagementModel(const TModelContext& context) : context_(context) {}

std::vector<TCoCManagementModel::TChoice> TCoCManagementModel::Choices() const
{
    std::vector<TChoice> members;
    const std::string lang = context_.Data.GetDefaultLangCode();
    // Only items whose LinkedItemId is null, zero or their own id are read, so a link copy of a
    // member is not listed next to it.
    for (const TVariant& id : catalog_sql::Column(context_.Connection,
                                                  "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND "
                                                  "ItemType = :ItemType AND (LinkedItemId = ItemId OR LinkedItemId IS "
                                                  "NULL OR LinkedItemId = 0) ORDER BY ItemId",
                                                  context_.CatalogCode, "ItemId",
                                                  {{"ItemType", kMemberCatalogItemType}})) {
        const int itemId = catalog_sql::IntOf(id);
        members.push_back({context_.Data.GetItemName(itemId, context_.Connection, lang), std::to_string(itemId)});
    }
    // A stable sort on the caption: members of one name keep their ascending id order from the
    // query.
    std::stable_sort(members.begin(), members.end(),
                     [](const TChoice& a, const TChoice& b) { return a.Caption < b.Caption; });
    // The own templates, value "0", take index 0 ahead of every member.
    std::vector<TChoice> choices{{TTranslation::OrEnglish(Translation).Translate("(Original tolvex templates)"), "0"}};
    choices.insert(choices.end(), members.begin(), members.end());
    return choices;
}

void TCoCManagementModel::Store(std::vector<std::string>& params, const std::string& value)
{
    editor_params::SetValue(params, "memberid", value);
}
