/*
 * Keeps one page item per leaf category in step with whether any catalog item is assigned to that
 * category. UpdatePages reads every leaf category from the category connection first. Then, inside
 * one unit of work named "Items" on the catalog connection, it runs UpdatePage for each category
 * and collects the ids of the pages it touched. UpdatePage derives the page id, counts the
 * assigned items with CountAssignedItems, and then either creates the page through CreatePage or
 * switches its visibility through the catalog bookkeeping. A page that already has the right
 * visibility is left unwritten.
 */
#include "catalog/PartnerCategoryPages.h"

#include "storage/AbstractCatalog.h"
#include "catalog/Catalog.h"
#include "catalog/CatalogBookkeeping.h"
#include "catalog/CatalogItemsSql.h"
#include "common/WellKnownIds.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/UnitOfWorkScope.h"

#include <vector>

using namespace catalog_sql;
using std::to_string;

namespace {

constexpr int kPageIdBase = 110000;
constexpr int kPageIdSpan = 10000;
constexpr int kPageItemType = 8006;
constexpr int kCategoriesClassId = 8001;
constexpr int kCategoryMemberId = 2;

}  // namespace

std::vector<int> TPartnerCategoryPages::UpdatePages(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    std::vector<TCategory> leaves;
    {
        // The whole list of leaves is read into memory in this block, so the category query is
        // finished before the unit of work opens and any catalog write starts.
        TQueryGuard query(categories_);
        query->SetSQL("SELECT * FROM ZUDICategories WHERE LeafCategory = 1");
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            leaves.push_back({IntOf(rows.Field("CategoryId")), TextOf(rows.Field("CategoryName"))});
    }
    std::vector<int> changed;
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    for (const TCategory& category : leaves)
        if (UpdatePage(category, catalogCode, connection))
            changed.push_back(category.id % kPageIdSpan + kPageIdBase);
    unit.Commit();
    return changed;
}

bool TPartnerCategoryPages::UpdatePage(const TCategory& category, const std::string& catalogCode,
                                       TAbstractDBConnection& connection)
{
    // Category 123456 maps to 123456 % 10000 + 110000 = 113456, so categories whose ids end in the
    // same four digits share one page; UpdatePages repeats this formula for its result.
    const int pageId = category.id % kPageIdSpan + kPageIdBase;
    const bool assigned = CountAssignedItems(category.id, catalogCode, connection) > 0;
    // A missing page is created only when items are assigned; with none assigned, nothing is
    // created and the result is false.
    if (!catalog_.ItemExists(pageId, catalogCode, connection)) {
        if (assigned)
            CreatePage(pageId, category.name, catalogCode, connection);
        return assigned;
    }
    TCatalogBookkeeping bookkeeping(openCatalog_, catalog_.GetGui());
    // Only a change of visibility is written: a page that stays as it is is
    // not marked for publishing again.
    if (bookkeeping.IsItemVisible(pageId, connection) == assigned)
        return false;
    bookkeeping.SetItemVisible(pageId, assigned, connection);
    return true;
}

int TPartnerCategoryPages::CountAssignedItems(int categoryId, const std::string& catalogCode,
                                              TAbstractDBConnection& connection)
{
    // Only the catalog code is bound as a parameter; the ids are numbers inlined into the SQL
    // text, and the company item is left out of the count.
    return IntOf(FirstField(connection,
                            "SELECT COUNT(*) AS NumProducts FROM CNumbers WHERE CatalogCode = :CatalogCode AND "
                            "ItemId <> " + to_string(kCompanyItemId) + " AND NumberValue = " + to_string(categoryId) +
                                " AND ClassId = " + to_string(kCategoriesClassId) +
                                " AND MemberId = " + to_string(kCategoryMemberId),
                            catalogCode, "NumProducts"));
}

void TPartnerCategoryPages::CreatePage(int pageId, const std::string& name, const std::string& catalogCode,
                                       TAbstractDBConnection& connection)
{
    catalog_.CreateItem(kPageItemType, kMainListPageItemId, 0, catalogCode, connection, pageId);
    std::unique_ptr<TTolvexObject> names =
        catalog_.GetObjectFactory().CreateObjectTyped(pageId, kNamesClassId, 0, connection, catalogCode);
    names->SetLangString("ItemName", openCatalog_.GetDefaultLangCode(), name, 0);
    names->Save();
}
