/*
 * Turns a search kind's action string into a request, builds and runs its SQL, and captions the
 * found items with their names. ParseRequest fills a TRequest through the two lookups.
 * BuildSearchQuery turns the request into a statement with four named parameters, which FindItems
 * binds before copying each row out. Named then reads each item's names object from the
 * collection. Search runs FindItems to the end before Named because the collection reads on the
 * same connection, and OpenTargetId and OpenAction choose the item to open and the action string
 * that opens it.
 */
#include "shell/SearchResults.h"

#include "common/AsciiText.h"
#include "common/ParamList.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/AbstractCObject.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

namespace {

// Bound to :AllLangCode, so texts stored under this code match whatever the editing language is.
constexpr const char* kAllLanguages = "XXX";
constexpr const char* kNamesClassTag = "CommonNames";
constexpr const char* kNameMember = "ItemName";

}  // namespace

// Every field is walked, so each repeated ByItemType or ByClassId key adds one entry, and key
// names are compared without regard to case. For example, an action with one ByItemType key and
// two ByClassId keys gives Runs true, one item type and two class ids, each taken from its lookup
// and 0 when the name is unknown.
TSearchResults::TRequest TSearchResults::ParseRequest(const std::string& action, const TLookup& itemTypeByName,
                                                      const TLookup& classIdByTag)
{
    TRequest request;
    const TParamList params(action);
    const std::string itemType = params.Value("ByItemType");
    // An empty or absent ByItemType leaves Runs false, and FindItems then returns no rows without
    // touching the connection.
    if (itemType.empty())
        return request;
    request.Runs = true;
    for (const std::string& field : params.Fields()) {
        const std::string name = TParamList::NameOf(field);
        if (ascii_text::SameText(name, "ByItemType"))
            request.ItemTypes.push_back(itemTypeByName(TParamList::ValueOf(field)));
        else if (ascii_text::SameText(name, "ByClassId"))
            request.ClassIds.push_back(classIdByTag(TParamList::ValueOf(field)));
    }
    return request;
}

std::string TSearchResults::BuildSearchQuery(const TRequest& request)
{
    // The catalog's strings of the classes asked for.
    std::string classes;
    // Class ids become one OR group inside the CStrings subquery; with none, texts of every class
    // match. For example, ids 5 and 7 give " AND (ClassId = 5 OR ClassId = 7)".
    if (!request.ClassIds.empty()) {
        classes = " AND (";
        for (size_t i = 0; i < request.ClassIds.size(); ++i)
            classes += (i ? " OR ClassId = " : "ClassId = ") + std::to_string(request.ClassIds[i]);
        classes += ")";
    }
    // Item ids come from this catalog's CStrings rows whose value matches the keyword pattern in
    // either language code; :CatalogCode appears twice and is bound once by name.
    std::string sql = "SELECT * FROM Items WHERE CatalogCode = :CatalogCode AND ItemId IN (SELECT ItemId FROM "
                      "CStrings WHERE CatalogCode = :CatalogCode AND StringValue LIKE :StrValue AND "
                      "(LangCode = :AllLangCode OR LangCode = :LangCode)" +
                      classes + ")";
    // Types the definition does not know (0) are left out; when none is known, any type matches.
    std::string types;
    // For example, types {0, 3, 9} give " AND ItemType IN (3, 9)", while {0} alone adds no type
    // filter at all.
    for (int itemType : request.ItemTypes)
        if (itemType != 0)
            types += (types.empty() ? "" : ", ") + std::to_string(itemType);
    if (!types.empty())
        sql += " AND ItemType IN (" + types + ")";
    return sql;
}

std::vector<TSearchResults::TFound> TSearchResults::Search(const TRequest& request, const std::string& keyword,
                                                           TAbstractDBConnection& connection,
                                                           const std::string& catalogCode,
                                                           const std::string& langCode,
                                                           TAbstractObjectCollection& objects)
{
    // The names are read after the query is given back: the collection reads on the same connection.
    return Named(FindItems(request, keyword, connection, catalogCode, langCode), langCode, objects);
}

std::vector<TItemDescription> TSearchResults::FindItems(const TRequest& request, const std::string& keyword,
                                                        TAbstractDBConnection& connection,
                                                        const std::string& catalogCode, const std::string& langCode)
{
    std::vector<TItemDescription> rows;
    if (!request.Runs)
        return rows;
    TQueryGuard query(connection);
    query->SetSQL(BuildSearchQuery(request));
    query->SetParam("CatalogCode", catalogCode);
    // The keyword is wrapped in % so LIKE finds it anywhere in the text.
    query->SetParam("StrValue", "%" + keyword + "%");
    query->SetParam("AllLangCode", std::string(kAllLanguages));
    query->SetParam("LangCode", langCode);
    // Fields are read by column name from the SELECT * row, and each row becomes one
    // TItemDescription.
    for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next()) {
        TItemDescription item;
        item.ItemId = FieldInteger(records, "ItemId");
        item.ItemType = FieldInteger(records, "ItemType");
        item.ParentItemId = FieldInteger(records, "ParentItemId");
        item.LinkedItemId = FieldInteger(records, "LinkedItemId");
        item.OrderNum = FieldInteger(records, "OrderNum");
        // A NotVisible of 1 hides the item, and any other value counts as visible. The flags
        // differ in sense: DontDelete and IsSynchronized set their flag only at 1, while
        // ifManualOrder is set when DontSort is 0.
        item.Visible = FieldInteger(records, "NotVisible") != 1;
        if (FieldInteger(records, "DontDelete") == 1)
            item.Flags |= ifNotDeletable;
        if (FieldInteger(records, "DontSort") == 0)
            item.Flags |= ifManualOrder;
        if (FieldInteger(records, "IsSynchronized") == 1)
            item.Flags |= ifPublished;
        item.UserPriority = FieldInteger(records, "UserPriority");
        rows.push_back(item);
    }
    return rows;
}

std::vector<TSearchResults::TFound> TSearchResults::Named(const std::vector<TItemDescription>& items,
                                                          const std::string& langCode,
                                                          TAbstractObjectCollection& objects)
{
    std::vector<TFound> found;
    for (const TItemDescription& item : items) {
        // An item without a names object is dropped, so found can be shorter than items; the rest
        // keep their order.
        TAbstractCObject* names = objects.GetObject(item.ItemId, kNamesClassTag);
        if (!names)
            continue;
        // The caption is the ItemName text in the given language; the 0 and false arguments are
        // passed as they stand.
        found.push_back({names->GetValueText(kNameMember, langCode, 0, false), item});
    }
    return found;
}

int TSearchResults::OpenTargetId(const TItemDescription& item, const std::function<int(int)>& findVisibleCopy)
{
    // An entry that is itself a linked placement (LinkedItemId set and different from its own id)
    // opens as itself. Otherwise the callback may name a visible copy. For example, ItemId 12 with
    // LinkedItemId 0 and a callback giving 40 opens 40; an empty callback, or one giving 0, opens
    // 12.
    if (item.LinkedItemId != 0 && item.ItemId != item.LinkedItemId)
        return item.ItemId;
    const int copy = findVisibleCopy ? findVisibleCopy(item.ItemId) : 0;
    return copy != 0 ? copy : item.ItemId;
}

std::string TSearchResults::OpenAction(const std::string& tabName, int itemId)
{
    // The tab name is URL-encoded so that characters such as & or = in it cannot split the
    // action's fields.
    return "Action=MainPageEditor&TabName=" + TParamList::UrlEncode(tabName) + "&ItemId=" + std::to_string(itemId);
}
