/*
 * Builds the candidate lists and combo choices for a predefined style item, and writes back only
 * what the user changed. Load reads the item's "PreDefinedStyle" object and the catalog, fills
 * lists_, choices_ and selected_, then copies lists_ and selected_ into loadedLists_ and
 * loadedSelected_. Later checks, default toggles and selections edit only the live copies.
 * IsModified and Store compare the live copies with those snapshots row by row, which works
 * because row vectors keep their length between loads. Store rewrites each changed member and
 * takes a new snapshot, so a second Store without edits writes nothing.
 */
#include "editors/media/styles/PreDefinedStyleModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kStyleClass = "PreDefinedStyle";
// The image class's background flag (any value but 0 marks a background).
constexpr int kBackgroundFlagMember = 7;

// Member names of the four combos, in TCombo order: Index(TCombo::Font) is 2, so the font sheet is
// read from and written to "FontCssItemId".
constexpr const char* kComboMembers[] = {"MasterTemplateItemId", "ColorCssItemId", "FontCssItemId",
                                         "BackgroundImage"};

// The style's members hold ids as text, and the match is on the decimal text: id 42 matches "42"
// but not "042".
bool Contains(const std::vector<std::string>& values, int id)
{
    const std::string text = std::to_string(id);
    return std::find(values.begin(), values.end(), text) != values.end();
}

// Case-insensitive order through ASCII lower case, so "apple" sorts before "Banana".
bool LessText(const std::string& a, const std::string& b)
{
    return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
}

// Predicates for StoreList: an id belongs in a member when its row is checked, and in
// "DefaultStyles" only when it is both checked and marked default.
bool IsChecked(const TPreDefinedStyleModel::TRow& row) { return row.Checked; }
bool IsCheckedDefault(const TPreDefinedStyleModel::TRow& row) { return row.Checked && row.IsDefault; }

}  // namespace

TPreDefinedStyleModel::TPreDefinedStyleModel(const TModelContext& context) : context_(context) {}

// The item's style object, or null when it has none.
TAbstractCObject* TPreDefinedStyleModel::StyleObject() const
{
    return context_.Objects.GetObject(context_.ItemId, kStyleClass);
}

// The member's values in the context's language; empty when there is no style object.
std::vector<std::string> TPreDefinedStyleModel::Values(const char* member) const
{
    std::vector<std::string> values;
    if (TAbstractCObject* style = StyleObject())
        style->GetLangValues(member, context_.LangCode, nullptr, values);
    return values;
}

// Each call starts from empty lists and choices and zero selections, so a second Load replaces the
// first rather than adding to it.
void TPreDefinedStyleModel::Load()
{
    for (auto& list : lists_)
        list.clear();
    for (auto& choices : choices_)
        choices.clear();
    std::fill(std::begin(selected_), std::end(selected_), 0);

    TAbstractCObject* style = StyleObject();
    hasStyle_ = style != nullptr;
    const std::vector<std::string> included = Values("IncludeStyles");
    const std::vector<std::string> defaults = Values("DefaultStyles");
    // A combo's stored id in the context language; 0 without a style object, otherwise
    // GetLangInteger with 0 as its fallback.
    const auto stored = [&](TCombo combo) {
        return style ? style->GetLangInteger(kComboMembers[Index(combo)], context_.LangCode, 0) : 0;
    };

    // Images and items are both marked from "IncludeStyles". The master template combo gets no
    // "(none)" entry, so a stored 0 leaves that combo with no entry selected.
    lists_[Index(TList::Images)] = RowsOf(ItemIdsOfType(kImageItemType), included);
    FillCombo(TCombo::Master, ItemIdsOfType(kMasterTemplateType), false, stored(TCombo::Master));
    lists_[Index(TList::Items)] = ItemRows(included, defaults);
    // Without a style object the colour, font and background lists and their combos stay empty and
    // their selections stay 0.
    if (hasStyle_) {
        const std::vector<int> colors = ItemIdsOfType(kColorStyleSheetType);
        const std::vector<int> fonts = ItemIdsOfType(kFontStyleSheetType);
        const std::vector<int> backgrounds = BackgroundIds();
        lists_[Index(TList::Colors)] = RowsOf(colors, Values("ColorStyles"));
        lists_[Index(TList::Fonts)] = RowsOf(fonts, Values("FontStyles"));
        lists_[Index(TList::Backgrounds)] = RowsOf(backgrounds, Values("Backgrounds"));
        FillCombo(TCombo::Color, colors, true, stored(TCombo::Color));
        FillCombo(TCombo::Font, fonts, true, stored(TCombo::Font));
        FillCombo(TCombo::Background, backgrounds, true, stored(TCombo::Background));
    }
    // The snapshot IsModified and Store compare against.
    std::copy(std::begin(lists_), std::end(lists_), std::begin(loadedLists_));
    std::copy(std::begin(selected_), std::end(selected_), std::begin(loadedSelected_));
}

// The query returns the ids as text; they are converted one by one and kept in the order returned.
std::vector<int> TPreDefinedStyleModel::ItemIdsOfType(int itemType) const
{
    std::vector<std::string> texts;
    context_.Data.GetQueries().GetItemIdsOfType(itemType, texts, false, context_.Connection, context_.CatalogCode);
    std::vector<int> ids;
    for (const std::string& text : texts)
        ids.push_back(TMemberValueText::ReadInteger(text));
    return ids;
}

// Image items whose background flag is non-zero: distinct ids in ascending order, read from the
// image class's numbers in this catalog.
std::vector<int> TPreDefinedStyleModel::BackgroundIds() const
{
    TQueryGuard query(context_.Connection);
    query->SetSQL("SELECT DISTINCT ItemId FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = " +
                  std::to_string(kImageClassId) + " AND MemberId = " + std::to_string(kBackgroundFlagMember) +
                  " AND NumberValue <> 0 ORDER BY ItemId");
    query->SetParam("CatalogCode", context_.CatalogCode);
    std::vector<int> ids;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        ids.push_back(FieldInteger(rows, "ItemId"));
    return ids;
}

std::string TPreDefinedStyleModel::NameOf(int itemId) const
{
    return context_.Data.GetItemName(itemId, context_.Connection, context_.LangCode);
}

// One name lookup for all ids, then one row per id in the given order. An id without a name gets
// an empty Name, which the frame shows as the id; a repeated id gives a repeated row.
std::vector<TPreDefinedStyleModel::TRow> TPreDefinedStyleModel::RowsOf(const std::vector<int>& ids,
                                                                       const std::vector<std::string>& checked)
{
    std::map<int, std::string> byId =
        context_.Data.GetQueries().GetItemNamesById(ids, context_.Connection, context_.LangCode);
    std::vector<TRow> rows;
    for (int id : ids) {
        TRow row;
        row.ItemId = id;
        row.Name = byId.count(id) ? byId[id] : std::string();
        row.Checked = Contains(checked, id);
        rows.push_back(row);
    }
    return rows;
}

// Every item of the catalog with an id above 100 that is neither an image nor a template image,
// with its type's description and its default mark, sorted by description and then by name, both
// ignoring case.
std::vector<TPreDefinedStyleModel::TRow> TPreDefinedStyleModel::ItemRows(const std::vector<std::string>& included,
                                                                         const std::vector<std::string>& defaults)
{
    TQueryGuard query(context_.Connection);
    query->SetSQL("SELECT ItemId, ItemType FROM Items WHERE CatalogCode = :CatalogCode AND ItemType <> " +
                  std::to_string(kImageItemType) + " AND ItemType <> " + std::to_string(kTemplateImageType) +
                  " AND ItemId > 100 ORDER BY ItemType, ItemId");
    query->SetParam("CatalogCode", context_.CatalogCode);
    std::vector<int> ids;
    std::vector<int> types;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        ids.push_back(FieldInteger(rows, "ItemId"));
        types.push_back(FieldInteger(rows, "ItemType"));
    }
    // The recordset is let go before RowsOf runs its name lookup.
    query.Release();

    std::vector<TRow> rows = RowsOf(ids, included);
    std::map<int, std::string> descriptions;
    // Each type's description is looked up once and reused, so 40 items of 3 types cost 3 lookups.
    TGlobalDefinition& global = RootObject->GlobalDefinition();
    // types[i] belongs to rows[i] only until the sort below, so the captions are set first.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto [entry, added] = descriptions.try_emplace(types[i]);
        if (added)
            entry->second = global.GetItemTypeDescription(types[i]);
        rows[i].TypeCaption = entry->second;
        rows[i].IsDefault = Contains(defaults, rows[i].ItemId);
    }
    // Stable, so rows equal in caption and name keep the query's order (type, then id). Captions
    // that differ only in case form one group and are ordered by name.
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        if (!ascii_text::SameText(a.TypeCaption, b.TypeCaption))
            return LessText(a.TypeCaption, b.TypeCaption);
        return LessText(a.Name, b.Name);
    });
    return rows;
}

// Appends to the choices Load has cleared: first "(none)" with value 0 when asked, then one choice
// per id in order, named or else shown by id. A stored id found among none of them is appended
// last, so a master set to an item that is no longer a master template still shows. The stored id
// becomes the selection either way.
void TPreDefinedStyleModel::FillCombo(TCombo combo, const std::vector<int>& ids, bool withNone, int stored)
{
    std::vector<TChoice>& choices = choices_[Index(combo)];
    if (withNone)
        choices.push_back({"(none)", 0});
    for (const TRow& row : RowsOf(ids, {}))
        choices.push_back({row.Name.empty() ? std::to_string(row.ItemId) : row.Name, row.ItemId});
    if (stored != 0 && std::none_of(choices.begin(), choices.end(),
                                    [stored](const TChoice& choice) { return choice.Value == stored; })) {
        const std::string name = NameOf(stored);
        choices.push_back({name.empty() ? std::to_string(stored) : name, stored});
    }
    selected_[Index(combo)] = stored;
}

// Position of the first choice with the selected value; -1 when no choice has it, as with a master
// selection of 0, which has no "(none)" entry.
int TPreDefinedStyleModel::SelectedIndex(TCombo combo) const
{
    const std::vector<TChoice>& choices = Choices(combo);
    const int value = Selected(combo);
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].Value == value)
            return static_cast<int>(i);
    return -1;
}

void TPreDefinedStyleModel::Select(TCombo combo, int value)
{
    selected_[Index(combo)] = value;
}

// Positions outside the list are ignored, as they are in ToggleDefault.
void TPreDefinedStyleModel::SetChecked(TList list, int row, bool checked)
{
    std::vector<TRow>& rows = lists_[Index(list)];
    if (row >= 0 && row < static_cast<int>(rows.size()))
        rows[row].Checked = checked;
}

void TPreDefinedStyleModel::ToggleDefault(int row)
{
    std::vector<TRow>& rows = lists_[Index(TList::Items)];
    if (row >= 0 && row < static_cast<int>(rows.size()))
        rows[row].IsDefault = !rows[row].IsDefault;
}

// True when any row's check or default mark, or any combo's value, differs from the last Load or
// Store.
bool TPreDefinedStyleModel::IsModified() const
{
    for (std::size_t i = 0; i < std::size(lists_); ++i)
        for (std::size_t row = 0; row < lists_[i].size(); ++row)
            if (lists_[i][row].Checked != loadedLists_[i][row].Checked ||
                lists_[i][row].IsDefault != loadedLists_[i][row].IsDefault)
                return true;
    return !std::equal(std::begin(selected_), std::end(selected_), std::begin(loadedSelected_));
}

// Gathers, over all the given lists, the ids whose wanted result changed since the snapshot, and
// leaves the member alone when there are none. Otherwise the member is cleared and rewritten in
// order. With stored "5","9","5", row 9 turned off and row 12 turned on, the member becomes
// "5","12".
void TPreDefinedStyleModel::StoreList(TAbstractCObject& style, const char* member, const std::vector<TList>& lists,
                                      bool (*wanted)(const TRow&))
{
    std::vector<std::string> added;
    std::vector<std::string> removed;
    for (TList list : lists) {
        const std::vector<TRow>& rows = lists_[Index(list)];
        const std::vector<TRow>& loaded = loadedLists_[Index(list)];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (wanted(rows[i]) == wanted(loaded[i]))
                continue;
            (wanted(rows[i]) ? added : removed).push_back(std::to_string(rows[i].ItemId));
        }
    }
    if (added.empty() && removed.empty())
        return;
    // The stored order stays; rows turned on follow in list order, each id once.
    std::vector<std::string> values;
    for (const std::string& value : Values(member))
        if (std::find(removed.begin(), removed.end(), value) == removed.end() &&
            std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    for (const std::string& value : added)
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(value);
    style.ClearMember(member, "");
    for (std::size_t i = 0; i < values.size(); ++i)
        style.SetLangString(member, context_.LangCode, values[i], static_cast<int>(i));
}

// Writes nothing when there was no style object at Load, none now, or no change. "IncludeStyles"
// takes the changed rows of both Load Items and Load Images, and "DefaultStyles" only those of
// Load Items. A combo is written only when its value differs from the snapshot, so a stored id
// nobody touched is kept as it is.
void TPreDefinedStyleModel::Store()
{
    TAbstractCObject* style = hasStyle_ ? StyleObject() : nullptr;
    if (!style || !IsModified())
        return;
    StoreList(*style, "ColorStyles", {TList::Colors}, IsChecked);
    StoreList(*style, "FontStyles", {TList::Fonts}, IsChecked);
    StoreList(*style, "Backgrounds", {TList::Backgrounds}, IsChecked);
    StoreList(*style, "IncludeStyles", {TList::Items, TList::Images}, IsChecked);
    StoreList(*style, "DefaultStyles", {TList::Items}, IsCheckedDefault);
    for (TCombo combo : {TCombo::Master, TCombo::Color, TCombo::Font, TCombo::Background})
        if (selected_[Index(combo)] != loadedSelected_[Index(combo)])
            style->SetLangNumber(kComboMembers[Index(combo)], context_.LangCode, selected_[Index(combo)], 0);
    // Taking the snapshot again makes the written state count as loaded.
    std::copy(std::begin(lists_), std::end(lists_), std::begin(loadedLists_));
    std::copy(std::begin(selected_), std::end(selected_), std::begin(loadedSelected_));
}
