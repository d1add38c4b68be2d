// The item types of a catalog definition: loading them with their editors,
// templates, child types and UI elements in three statements, and the
// questions the rest of the program asks about them.
#include "catalog/CatalogDefinition.h"

#include "catalog/CatalogDefinitionRows.h"
#include "storage/QueryGuard.h"

#include <algorithm>
#include <functional>

using namespace catalog_definition;

namespace {

// Passed with kItemTypesFolderId to the visible-items helpers, which pick the definition items
// every loader reads; it has the same value as kDefinitionClass but plays a different part.
constexpr int kItemTypeDefinitionType = 810;
constexpr int kItemTypesFolderId = 31;

// Classes of an item-type definition item.
constexpr int kEditorClass = 802;
constexpr int kSortGroupClass = 803;
constexpr int kChildTypeClass = 805;
constexpr int kItemTypeClass = 807;
constexpr int kTemplateClass = 808;
constexpr int kUIElementClass = 809;
// Member 1 of this class holds the item type number, read only by LoadItemTypeList; the string and
// number passes ignore class 810 rows.
constexpr int kDefinitionClass = 810;

// GetItemManagerName returns this name for a type with no detail or with an empty ItemManagerName.
constexpr const char* kDefaultItemManager = "CommonItemManager";

// The values of one table of every visible item-type definition, except
// class 1 (the items' names), ordered by item, class and instance. GroupBy
// says which rows make one value; a member with several values gives its
// largest.
std::string ItemTypeValuesQuery(const std::string& table, const std::string& valueField, const std::string& groupBy)
{
    // The GROUP BY columns decide what counts as duplicates. For strings, rows that differ only in
    // LangCode or IndexId fold into one row with the largest value. For numbers, the CASE adds
    // LangCode and IndexId only for class 805, so child types at index 0 and index 1 stay two
    // rows. For other classes the CASE yields NULL, which groups together. Ordering by item lets
    // ForEachValueRow keep one detail for a run of rows.
    return "SELECT v.ItemId, v.ClassId, v.InstanceId, v.MemberId, MAX(v." + valueField + ") AS Value FROM " + table +
           " v JOIN Items i ON i.CatalogCode = v.CatalogCode AND i.ItemId = v.ItemId WHERE " +
           VisibleItemsCondition(kItemTypeDefinitionType, kItemTypesFolderId) + " AND v.ClassId <> 1 GROUP BY " +
           groupBy + " ORDER BY v.ItemId, v.ClassId, v.InstanceId, v.MemberId";
}

// One value row of an item-type definition.
struct TValueRow {
    int itemId;
    int classId;
    int instanceId;
    int memberId;
    // Left as a variant: the string pass turns it into text with TextOf, and the number pass into
    // an int with IntOf.
    TVariant value;
};

TValueRow ReadValueRow(const TAbstractRecordset& rows)
{
    // The field names match the aliases of ItemTypeValuesQuery; Value is the MAX alias.
    return {IntOf(rows.Field("ItemId")), IntOf(rows.Field("ClassId")), IntOf(rows.Field("InstanceId")),
            IntOf(rows.Field("MemberId")), rows.Field("Value")};
}

// Which field of an object a definition member fills.
template <class T, class V>
struct TMemberField {
    int MemberId;
    // A pointer to member, so one table entry can set the field on any object of type T.
    V T::*Field;
};

// Puts Value into the field of Target that MemberId stands for; a member
// without a field is not kept.
template <class T, class V, std::size_t N>
void SetMember(T& target, const TMemberField<T, V> (&fields)[N], int memberId, const V& value)
{
    // The tables hold at most six entries, so a linear scan is enough; the first entry with a
    // matching id is set and the scan stops.
    for (const TMemberField<T, V>& field : fields)
        if (field.MemberId == memberId) {
            target.*field.Field = value;
            return;
        }
}

using TDetail = TTolvexItemTypeDetail;
using TUI = TCatalogUIDetail;

// Class 807 strings; members 6 and 8 of that class are numbers (kItemTypeNumbers), and member 1
// appears in neither table, so its value is dropped.
constexpr TMemberField<TDetail, std::string> kItemTypeStrings[] = {
    {2, &TDetail::ItemManagerName}, {3, &TDetail::DefaultTab}, {4, &TDetail::FirstTab},
    {5, &TDetail::EditTab},         {7, &TDetail::ImageName},  {9, &TDetail::ItemManagerParams}};
constexpr TMemberField<TDetail, int> kItemTypeNumbers[] = {{6, &TDetail::LinkedItemParentId}, {8, &TDetail::Flags}};
// UI-element (class 809) strings of one instance; member 2 is in neither UI table.
constexpr TMemberField<TUI, std::string> kUIStrings[] = {{4, &TUI::Caption},   {5, &TUI::Hint},
                                                         {6, &TUI::Params},    {7, &TUI::ImageName},
                                                         {8, &TUI::Condition}, {9, &TUI::Extra}};
constexpr TMemberField<TUI, int> kUINumbers[] = {{1, &TUI::Kind}, {3, &TUI::ActionId}, {10, &TUI::OrderNum}};
constexpr TMemberField<TCatalogEditor, std::string> kEditorStrings[] = {
    {2, &TCatalogEditor::Name}, {4, &TCatalogEditor::Params}, {5, &TCatalogEditor::Condition}};
// Member 1 of an editor instance is in neither editor table.
constexpr TMemberField<TCatalogEditor, int> kEditorNumbers[] = {{3, &TCatalogEditor::Kind},
                                                                {6, &TCatalogEditor::Order}};
// Templates have no string members: the string pass ignores class 808 rows.
constexpr TMemberField<TCatalogTemplate, int> kTemplateNumbers[] = {{2, &TCatalogTemplate::Kind},
                                                                    {3, &TCatalogTemplate::TemplateItemId}};

// Handles every number row except UI elements. Only member 5 of class 803 and member 2 of class
// 805 are used; other members of those classes are dropped. Each class 805 row adds one allowed
// child type, which is why the numbers query keeps those rows apart.
void SetDetailNumber(TTolvexItemTypeDetail& detail, const TValueRow& row, int number)
{
    const int member = row.memberId;
    // Strings and numbers of one editor instance both reach it through FindOrCreateEditor with the
    // row's instance id.
    if (row.classId == kEditorClass)
        SetMember(detail.FindOrCreateEditor(row.instanceId), kEditorNumbers, member, number);
    else if (row.classId == kSortGroupClass && member == 5)
        detail.SetSortGroup(number);
    else if (row.classId == kChildTypeClass && member == 2)
        detail.AddAllowedChildType(number);
    else if (row.classId == kItemTypeClass)
        SetMember(detail, kItemTypeNumbers, member, number);
    else if (row.classId == kTemplateClass)
        SetMember(detail.FindOrCreateTemplate(row.instanceId), kTemplateNumbers, member, number);
}

// Runs the values query and hands each row to Use with the detail of its
// item (DetailOf, asked once for each run of one item's rows); rows of
// items without a detail are passed over.
void ForEachValueRow(TAbstractDBConnection& connection, const std::string& catalogCode, const std::string& sql,
                     const std::function<TTolvexItemTypeDetail*(int itemId)>& detailOf,
                     const std::function<void(TTolvexItemTypeDetail&, const TValueRow&)>& use)
{
    // The guard holds the query for the whole loop and releases it when the function returns.
    TQueryGuard query(connection);
    query->SetSQL(sql);
    query->SetParam("CatalogCode", catalogCode);
    TTolvexItemTypeDetail* detail = nullptr;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const TValueRow row = ReadValueRow(rows);
        // The cached detail is reused while rows carry its DefinitionItemId. A row of another
        // item, or any row after a null answer, asks detailOf again.
        if (!detail || detail->DefinitionItemId != row.itemId)
            detail = detailOf(row.itemId);
        if (detail)
            use(*detail, row);
    }
}

// A field of the item type's detail; the field's empty value for a type without one.
template <class V>
V FieldOf(const TTolvexItemTypeDetail* detail, V TTolvexItemTypeDetail::*field)
{
    // V() is an empty string for the tab and image getters and 0 for the flag and parent-id
    // getters.
    return detail ? detail->*field : V();
}

}  // namespace

// ---- loading -------------------------------------------------------------------------

void TCatalogDefinition::LoadItemTypes(int catalogType)
{
    // Both lists are rebuilt from scratch, so details of a previously loaded catalog type never
    // mix with the new ones.
    uiDetails_.clear();
    details_.clear();
    TAbstractDBConnection& connection = DefinitionConnection(catalogType);
    const std::string catalogCode = DefinitionCatalogCode(catalogType);
    LoadItemTypeList(connection, catalogCode);
    // With no item types, the value queries are skipped and uiDetails_ stays empty.
    if (details_.empty())
        return;
    // Shared by both passes so that the strings and numbers of one (item, instance) pair land in
    // one UI element; it is dropped after loading.
    TUIDetailIndex index;
    LoadItemTypeStrings(connection, catalogCode, index);
    LoadItemTypeNumbers(connection, catalogCode, index);
    // Sorting must come after the number pass, because Kind and OrderNum arrive only as number
    // rows.
    SortLoadedItemTypes();
}

void TCatalogDefinition::LoadItemTypeList(TAbstractDBConnection& connection, const std::string& catalogCode)
{
    TQueryGuard query(connection);
    // One detail is made for each visible definition item, in the order the query returns; its
    // ItemType comes from class 810 member 1.
    query->SetSQL(VisibleItemsQuery("i.ItemId, " + MemberColumn("CNumbers", "NumberValue", kDefinitionClass, 1, "ItemType"),
                                    kItemTypeDefinitionType, kItemTypesFolderId));
    query->SetParam("CatalogCode", catalogCode);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        details_.push_back(std::make_unique<TTolvexItemTypeDetail>(IntOf(rows.Field("ItemId")),
                                                                   IntOf(rows.Field("ItemType"))));
}

// Strings: every value of the items listed, one per member of an instance.
void TCatalogDefinition::LoadItemTypeStrings(TAbstractDBConnection& connection, const std::string& catalogCode,
                                             TUIDetailIndex& index)
{
    // Only classes 807, 809 and 802 are used here; string rows of other classes are passed over.
    ForEachValueRow(
        connection, catalogCode,
        ItemTypeValuesQuery("CStrings", "StringValue", "v.ItemId, v.ClassId, v.InstanceId, v.MemberId"),
        [this](int itemId) { return DetailOfItem(itemId); },
        [&](TTolvexItemTypeDetail& detail, const TValueRow& row) {
            const std::string text = TextOf(row.value);
            if (row.classId == kItemTypeClass)
                SetMember(detail, kItemTypeStrings, row.memberId, text);
            else if (row.classId == kUIElementClass)
                SetMember(UIDetailOf(detail, row.instanceId, index), kUIStrings, row.memberId, text);
            else if (row.classId == kEditorClass)
                SetMember(detail.FindOrCreateEditor(row.instanceId), kEditorStrings, row.memberId, text);
        });
}

// Numbers: as the strings, except that every allowed child type (class 805)
// counts, also several of one member.
void TCatalogDefinition::LoadItemTypeNumbers(TAbstractDBConnection& connection, const std::string& catalogCode,
                                             TUIDetailIndex& index)
{
    ForEachValueRow(
        connection, catalogCode,
        ItemTypeValuesQuery("CNumbers", "NumberValue",
                            "v.ItemId, v.ClassId, v.InstanceId, v.MemberId, CASE WHEN v.ClassId = " +
                                std::to_string(kChildTypeClass) + " THEN v.LangCode || '/' || v.IndexId END"),
        [this](int itemId) { return DetailOfItem(itemId); },
        [&](TTolvexItemTypeDetail& detail, const TValueRow& row) {
            const int number = IntOf(row.value);
            if (row.classId == kUIElementClass)
                SetMember(UIDetailOf(detail, row.instanceId, index), kUINumbers, row.memberId, number);
            else
                SetDetailNumber(detail, row, number);
        });
}

void TCatalogDefinition::SortLoadedItemTypes()
{
    // Orders by Kind, then OrderNum; for example (2,1), (1,9), (1,3) become (1,3), (1,9), (2,1).
    // The stable sort keeps equal pairs in the order UIDetailOf created them: elements first met
    // in the string pass come before those first met in the number pass.
    std::stable_sort(uiDetails_.begin(), uiDetails_.end(), [](const auto& a, const auto& b) {
        return a->Kind != b->Kind ? a->Kind < b->Kind : a->OrderNum < b->OrderNum;
    });
    for (const auto& detail : details_)
        detail->SortEditors();
}

TTolvexItemTypeDetail* TCatalogDefinition::DetailOfItem(int definitionItemId) const
{
    for (const auto& detail : details_)
        if (detail->DefinitionItemId == definitionItemId)
            return detail.get();
    return nullptr;
}

TCatalogUIDetail& TCatalogDefinition::UIDetailOf(TTolvexItemTypeDetail& detail, int instanceId,
                                                 TUIDetailIndex& index)
{
    // A reference into the map slot: a new key gets a null pointer, and assigning element below
    // stores the created object for later rows. uiDetails_ owns the object.
    TCatalogUIDetail*& element = index[{detail.DefinitionItemId, instanceId}];
    if (!element) {
        // The element copies the type's ItemType when it is created.
        uiDetails_.push_back(std::make_unique<TCatalogUIDetail>(detail.DefinitionItemId, instanceId, detail.ItemType));
        element = uiDetails_.back().get();
    }
    return *element;
}

// ---- questions -----------------------------------------------------------------------

TTolvexItemTypeDetail* TCatalogDefinition::GetItemTypeDetail(int index) const
{
    // An index out of range gives null rather than an error.
    if (index < 0 || index >= GetItemTypeCount())
        return nullptr;
    return details_[static_cast<std::size_t>(index)].get();
}

TTolvexItemTypeDetail* TCatalogDefinition::FindItemTypeDetail(int itemType) const
{
    for (const auto& detail : details_)
        if (detail->ItemType == itemType)
            return detail.get();
    return nullptr;
}

void TCatalogDefinition::GetItemTypeEditors(int itemType, std::vector<std::string>& list, int editorKind) const
{
    list.clear();
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(itemType);
    // An unknown type leaves the list empty. Each entry is Name=Condition, e.g. "Text=" for an
    // editor with no condition.
    for (int i = 0; detail && i < detail->GetEditorCount(); ++i) {
        const TCatalogEditor& editor = *detail->GetEditor(i);
        if (editor.Kind == editorKind)
            list.push_back(editor.Name + "=" + editor.Condition);
    }
}

void TCatalogDefinition::GetItemTypeEditorParams(int itemType, int editorKind, const std::string& editorName,
                                                 std::string& params) const
{
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(itemType);
    // An unknown type leaves params untouched; a known type with no matching editor leaves params
    // empty.
    if (!detail)
        return;
    params.clear();
    for (int i = 0; i < detail->GetEditorCount(); ++i) {
        const TCatalogEditor& editor = *detail->GetEditor(i);
        if (editor.Kind == editorKind && editor.Name == editorName) {
            params = editor.Params;
            return;
        }
    }
}

std::string TCatalogDefinition::GetItemManagerName(int itemType) const
{
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(itemType);
    return detail && !detail->ItemManagerName.empty() ? detail->ItemManagerName : kDefaultItemManager;
}

std::string TCatalogDefinition::GetItemManagerParams(const std::string& managerName) const
{
    // Returns the first match in load order; an empty managerName matches a type that has no
    // manager name.
    for (const auto& detail : details_)
        if (detail->ItemManagerName == managerName)
            return detail->ItemManagerParams;
    return {};
}

std::string TCatalogDefinition::GetItemTypeDefaultTab(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::DefaultTab);
}

std::string TCatalogDefinition::GetItemTypeFirstTab(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::FirstTab);
}

std::string TCatalogDefinition::GetItemTypeEditTab(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::EditTab);
}

std::string TCatalogDefinition::GetItemTypeImageName(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::ImageName);
}

int TCatalogDefinition::GetItemTypeFlags(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::Flags);
}

int TCatalogDefinition::GetItemTypeParentId(int itemType) const
{
    return FieldOf(FindItemTypeDetail(itemType), &TTolvexItemTypeDetail::LinkedItemParentId);
}

int TCatalogDefinition::GetItemTypeSortGroup(int parentItemType, int parentItemId, int itemType, int itemId) const
{
    // Only itemType is read; the parent arguments and itemId do not change the result.
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(itemType);
    return detail ? detail->GetSortGroup() : 0;
}

bool TCatalogDefinition::CanContainItemType(int parentItemType, int childItemType) const
{
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(parentItemType);
    // An unknown parent type can contain nothing.
    return detail && detail->MayContainType(childItemType);
}

int TCatalogDefinition::GetItemTypeTemplateId(int itemType, int templateKind) const
{
    const TTolvexItemTypeDetail* detail = FindItemTypeDetail(itemType);
    return detail ? detail->GetTemplateItemId(templateKind) : 0;
}

void TCatalogDefinition::GetItemTypesUsingTemplate(int templateId, int templateKind,
                                                   std::vector<std::string>& list) const
{
    list.clear();
    for (const auto& detail : details_)
        for (int i = 0; i < detail->GetTemplateCount(); ++i) {
            const TCatalogTemplate& assignment = *detail->GetTemplate(i);
            if (assignment.Kind == templateKind && assignment.TemplateItemId == templateId) {
                list.push_back(std::to_string(detail->ItemType));
                // The break lists each type at most once, as its number in text, in load order.
                break;
            }
        }
}

TCatalogUIDetail* TCatalogDefinition::GetUIDetail(int index) const
{
    // Indexes the UI elements in their sorted order; an index out of range gives null.
    if (index < 0 || index >= GetUIDetailCount())
        return nullptr;
    return uiDetails_[static_cast<std::size_t>(index)].get();
}
