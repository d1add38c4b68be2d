/*
 * Implements the price grid model behind the Prices tab. Load reads each schedule's currency from
 * the database, and reads the option list and flags from the session's ProductOptions and Prices
 * objects, then turns every Price sub-object into a row of rows_. The grid methods place their
 * columns by OptionColumns, and SetCell writes a checked copy of a row into its object before
 * replacing the row. The dialog path runs DialogParams, then ReadAnswer on the answer, then
 * Refusal, then Apply, which writes either the edited row or one new row per key from KeysToWrite.
 * Delete and Apply change the objects and rows_ together, so row indexes keep matching the Price
 * list.
 */
#include "editors/business/options/ProductPricesModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/PriceRule.h"
#include "editors/business/options/SubObjectList.h"
#include "editors/framework/EditorParams.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

// The member of the price schedule class whose string value Load reads as that schedule's
// currency.
constexpr int kCurrencyMember = 1;

using translated_text::Text;


// A whole number of at least 0 as typed; nothing for any other text. Empty reads as 0.
std::optional<int> Quantity(const std::string& typed)
{
    // Blanks around the number are dropped first, so " 12 " reads as 12, and an empty or all-blank
    // text reads as 0.
    const std::string text = ascii_text::Trim(typed);
    if (text.empty())
        return 0;
    // At most nine digits, so atoi cannot overflow an int: "999999999" is taken, while a ten-digit
    // text gives nothing. Signs, dots and inner blanks fail the digit test, so "-1" and "1.5" give
    // nothing.
    if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::atoi(text.c_str());
}

// The dialog's flags travel as "yes"/"no" texts, and ReadAnswer tests each of them against "yes".
std::string Yes(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace

TProductPricesModel::TProductPricesModel(const TModelContext& context) : context_(context) {}

TAbstractCObject* TProductPricesModel::Prices() const
{
    return context_.Objects.GetObject(context_.ItemId, "Prices");
}

// The name cache is emptied too, so schedule names are fetched again after each Load.
void TProductPricesModel::Load()
{
    currencies_.clear();
    names_.clear();
    {
        // The braces end the guard's scope before the session objects are read.
        TQueryGuard query(context_.Connection);
        // The schedules by their item type first: the value table holds every item's texts.
        query->SetSQL("SELECT ItemId, StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId IN "
                      "(SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " +
                      std::to_string(business_ids::kScheduleType) + ") AND ClassId = " +
                      std::to_string(kPriceScheduleClassId) + " AND MemberId = " + std::to_string(kCurrencyMember));
        // CatalogCode is the only bound parameter; the item type, class and member ids are joined
        // into the SQL as numbers.
        query->SetParam("CatalogCode", context_.CatalogCode);
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            currencies_.emplace(FieldInteger(rows, "ItemId"), FieldText(rows, "StringValue"));
    }

    // A product counts as having options only when its HasOptions flag is set and at least one
    // option id is stored.
    hasOptions_ = false;
    std::vector<int> optionIds;
    if (TAbstractCObject* options = context_.Objects.GetObject(context_.ItemId, "ProductOptions")) {
        std::vector<std::string> ids;
        options->GetLangValues("Options", context_.LangCode, nullptr, ids);
        for (const std::string& id : ids)
            optionIds.push_back(std::atoi(id.c_str()));
        hasOptions_ = options->GetLangBoolean("HasOptions", context_.LangCode, 0) && !optionIds.empty();
    }
    TAbstractCObject* prices = Prices();
    // The stored per-option flag is ignored without options, and combinations_ stays empty then,
    // so OptionColumns gives 0 and the grid has four columns.
    perOption_ = hasOptions_ && prices && prices->GetLangBoolean("HasPricesForEachOption", context_.LangCode, 0);
    combinations_.Set(perOption_ ? TOptionCombinations::Read(context_, optionIds)
                                 : std::vector<TOptionCombinations::TOption>{});

    // Rows follow the list's order, and an instance without an object is skipped.
    rows_.clear();
    TSubObjectList list(context_.Objects, context_.ItemId, prices, "Price", context_.LangCode);
    for (int instance : list.Ids())
        if (TAbstractCObject* object = list.Object(instance))
            rows_.push_back(Read(instance, *object));
}

TPriceObject TProductPricesModel::Read(int instanceId, TAbstractCObject& object) const
{
    const std::string& lang = context_.LangCode;
    TPriceObject record;
    record.PriceInstanceId = instanceId;
    record.PriceSchedule = object.GetLangInteger("PriceSchedule", lang, 0);
    record.PriceValue = object.GetLangNumber("PriceValue", lang, 0);
    record.QuantityAtStock = object.GetLangInteger("QuantityAtStock", lang, 0);
    record.MinimumQuantity = object.GetLangInteger("MinimumQuantity", lang, 0);
    // A minimum stored while IsMinimumQuantity is off reads as 0; Write derives that flag from
    // MinimumQuantity > 0, so the two stay in step.
    if (!object.GetLangBoolean("IsMinimumQuantity", lang, 0))
        record.MinimumQuantity = 0;
    record.IsRequestForQuote = object.GetLangBoolean("IsRequestForQuote", lang, 0);
    std::vector<std::string> values;
    object.GetLangValues("OptionItemId", lang, nullptr, values);
    std::vector<int> ids;
    for (const std::string& value : values)
        ids.push_back(std::atoi(value.c_str()));
    // The row's option ids become one key string, which IsDuplicate, PriceFor and
    // CombinationsWithoutPrice compare as text.
    record.OptionItems = TOptionCombinations::KeyOf(ids);
    return record;
}

// Writes the row's values but never OptionItemId; Apply sets the option ids itself. A request for
// quote is stored with price 0.
void TProductPricesModel::Write(TAbstractCObject& object, const TPriceObject& record) const
{
    const std::string& lang = context_.LangCode;
    object.SetLangNumber("PriceSchedule", lang, record.PriceSchedule, 0);
    object.SetLangNumber("PriceValue", lang, record.IsRequestForQuote ? 0 : record.PriceValue, 0);
    object.SetLangNumber("QuantityAtStock", lang, record.QuantityAtStock, 0);
    object.SetLangNumber("MinimumQuantity", lang, record.MinimumQuantity, 0);
    object.SetLangBoolean("IsMinimumQuantity", lang, record.MinimumQuantity > 0, 0);
    object.SetLangBoolean("IsRequestForQuote", lang, record.IsRequestForQuote, 0);
}

// Switching on is refused for a product without options, while switching off is always stored.
// Load then rereads the combinations and the rows, so the option columns appear or vanish.
void TProductPricesModel::SetPerOptionPrices(bool on)
{
    TAbstractCObject* prices = Prices();
    if (!prices || (on && !hasOptions_))
        return;
    prices->SetLangBoolean("HasPricesForEachOption", context_.LangCode, on, 0);
    Load();
}

// Returns -1 when no row has the instance, and Refusal and Apply then treat the answer as a new
// row.
int TProductPricesModel::RowOfInstance(int instanceId) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].PriceInstanceId == instanceId)
            return static_cast<int>(i);
    return -1;
}

TAbstractCObject* TProductPricesModel::RowObject(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return nullptr;
    return context_.Objects.GetObjectByInstance(context_.ItemId, rows_[row].PriceInstanceId);
}

// Each id is fetched once and cached in the mutable names_, including an id whose lookup returns
// an empty name.
std::string TProductPricesModel::ScheduleName(int scheduleId) const
{
    auto found = names_.find(scheduleId);
    if (found == names_.end())
        found = names_.emplace(scheduleId, context_.Data.GetItemName(scheduleId, context_.Connection, context_.LangCode))
                    .first;
    return found->second;
}

std::string TProductPricesModel::CurrencyOf(int scheduleId) const
{
    const auto found = currencies_.find(scheduleId);
    return found == currencies_.end() ? std::string() : found->second;
}

std::vector<std::string> TProductPricesModel::ScheduleList() const
{
    std::vector<std::string> list;
    context_.Data.GetQueries().ListSubtree(business_ids::kSchedulesRoot, list, 0, context_.Connection);
    return list;
}

// A value that combinations_ cannot name, for instance when per-option prices are off, falls back
// to its item name from the catalog.
std::string TProductPricesModel::NamesOf(const std::string& key, const std::string& separator) const
{
    std::string names;
    for (int id : TOptionCombinations::IdsOf(key)) {
        std::string name = combinations_.ValueNameOf(id);
        if (name.empty())
            name = context_.Data.GetItemName(id, context_.Connection, context_.LangCode);
        if (!names.empty())
            names += separator;
        names += name;
    }
    return names;
}

// With two options the columns are 0 for the schedule, 1 and 2 for the options, 3 for stock, 4 for
// the minimum and 5 for the price, so ColumnCount is 6.
std::string TProductPricesModel::Header(int column) const
{
    if (column == 0)
        return Text("Price Schedule");
    if (column <= OptionColumns())
        return combinations_.Options()[static_cast<std::size_t>(column - 1)].Name;
    if (column == StockColumn())
        return Text("Qty in Stock");
    if (column == MinimumColumn())
        return Text("Minimum order");
    if (column == PriceColumn())
        return Text("Price");
    return {};
}

std::string TProductPricesModel::Cell(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    const TPriceObject& record = rows_[static_cast<std::size_t>(row)];
    if (column == 0)
        return ScheduleName(record.PriceSchedule);
    if (column <= OptionColumns()) {
        // A row for every combination names no value of any option.
        for (int id : TOptionCombinations::IdsOf(record.OptionItems))
            if (combinations_.OptionOfValue(id) == column - 1)
                return combinations_.ValueNameOf(id);
        // Also shown when the row's key names no value of this column's option.
        return Text("n/a");
    }
    if (column == StockColumn())
        return record.QuantityAtStock < 1 ? std::string() : std::to_string(record.QuantityAtStock);
    if (column == MinimumColumn())
        return record.MinimumQuantity > 0 ? std::to_string(record.MinimumQuantity) : Text("(no minimum)");
    if (column == PriceColumn()) {
        if (record.IsRequestForQuote)
            return Text("Request For Quote");
        const std::string currency = CurrencyOf(record.PriceSchedule);
        // The currency is appended after a space only when the schedule has one.
        return TAmount::ToDisplayText(record.PriceValue) + (currency.empty() ? "" : " " + currency);
    }
    return {};
}

// Request-for-quote rows edit their price as 0. The schedule and option columns fall back to the
// displayed text of Cell.
std::string TProductPricesModel::EditText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    const TPriceObject& record = rows_[static_cast<std::size_t>(row)];
    if (column == StockColumn())
        return std::to_string(record.QuantityAtStock);
    if (column == MinimumColumn())
        return std::to_string(record.MinimumQuantity);
    if (column == PriceColumn())
        return TAmount::ToText(record.IsRequestForQuote ? 0 : record.PriceValue);
    return Cell(row, column);
}

// ExceptRow skips the row being edited, and -1 skips none. Only an empty Key matches every row; a
// row for every combination does not match a given key. For example, schedule 3 with minimum 0 and
// key "5,9" beside a row of schedule 3, minimum 0 and key "" gives false.
bool TProductPricesModel::IsDuplicate(int scheduleId, int minimum, const std::string& key, int exceptRow) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (static_cast<int>(i) == exceptRow)
            continue;
        const TPriceObject& record = rows_[i];
        // A row for every combination (empty key) meets every row of its schedule and minimum.
        if (record.PriceSchedule == scheduleId && record.MinimumQuantity == minimum &&
            (key.empty() || record.OptionItems == key))
            return true;
    }
    return false;
}

// The new values are checked on a copy, so any refusal leaves both the object and rows_ as they
// were.
std::string TProductPricesModel::SetCell(int row, int column, const std::string& text)
{
    TAbstractCObject* object = RowObject(row);
    if (!object || !IsEditable(column))
        return {};
    TPriceObject record = rows_[static_cast<std::size_t>(row)];
    if (column == PriceColumn()) {
        // "0" leaves a request for quote as it is; anywhere else a price must be above 0.
        if (record.IsRequestForQuote && TAmount::Read(text) == 0.0)
            return {};
        const TPriceRule::TReading price = TPriceRule::Read(text, TPriceRule::TZero::Refused);
        if (!price.Price)
            return price.Refusal;
        record.PriceValue = *price.Price;
        record.IsRequestForQuote = false;
    } else {
        const std::optional<int> quantity = Quantity(text);
        if (!quantity)
            return Text("Enter correct quantity value");
        if (column == StockColumn()) {
            record.QuantityAtStock = *quantity;
        } else {
            // Only the minimum is checked against other rows of the same schedule and key, with
            // this row left out; the stock has no such check.
            if (IsDuplicate(record.PriceSchedule, *quantity, record.OptionItems, row))
                return Text("The price for \"$1\" price schedule and minimum quantity \"$2\" already exists",
                            {ScheduleName(record.PriceSchedule), std::to_string(*quantity)});
            record.MinimumQuantity = *quantity;
        }
    }
    Write(*object, record);
    rows_[static_cast<std::size_t>(row)] = record;
    return {};
}

// An out-of-range row such as -1 yields only the product and the per-option flag, which the dialog
// treats as a new row.
std::vector<std::string> TProductPricesModel::DialogParams(int row) const
{
    using editor_params::SetValue;
    std::vector<std::string> params;
    SetValue(params, "ProductItemId", std::to_string(context_.ItemId));
    if (perOption_)
        SetValue(params, "HasDifferentPrices", "yes");
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return params;
    const TPriceObject& record = rows_[static_cast<std::size_t>(row)];
    SetValue(params, "PriceInstanceId", std::to_string(record.PriceInstanceId));
    SetValue(params, "PriceSchedule", std::to_string(record.PriceSchedule));
    SetValue(params, "PriceValue", TAmount::ToText(record.PriceValue));
    SetValue(params, "QuantityInStock", std::to_string(record.QuantityAtStock));
    SetValue(params, "OptionItems", record.OptionItems);
    SetValue(params, "IsRequestForQuote", Yes(record.IsRequestForQuote));
    // The minimum is passed only when above 0, and ReadAnswer reads it back only when
    // IsMinimumQuantity is "yes".
    if (record.MinimumQuantity > 0) {
        SetValue(params, "IsMinimumQuantity", "yes");
        SetValue(params, "MinimumQuantity", std::to_string(record.MinimumQuantity));
    }
    return params;
}

namespace {

// IncludeAll is true only with per-option prices, and KeysToWrite acts on it only for a new row.
struct TAnswer {
    TPriceObject Record;
    bool IncludeAll = false;
};

// A missing or unreadable value reads as 0. Without per-option prices the key is always empty, so
// a new row prices every combination.
TAnswer ReadAnswer(const std::vector<std::string>& params, bool perOption)
{
    TAnswer answer;
    TPriceObject& record = answer.Record;
    answer.IncludeAll = perOption && ValueOfName(params, "IncludeAllOptions") == "yes";
    record.PriceInstanceId = std::atoi(ValueOfName(params, "PriceInstanceId").c_str());
    record.PriceSchedule = std::atoi(ValueOfName(params, "PriceSchedule").c_str());
    record.PriceValue = TAmount::ReadOrZero(ValueOfName(params, "PriceValue"));
    record.QuantityAtStock = Quantity(ValueOfName(params, "QuantityInStock")).value_or(0);
    record.MinimumQuantity = ValueOfName(params, "IsMinimumQuantity") == "yes"
                                 ? Quantity(ValueOfName(params, "MinimumQuantity")).value_or(0)
                                 : 0;
    record.IsRequestForQuote = ValueOfName(params, "IsRequestForQuote") == "yes";
    if (record.IsRequestForQuote)
        record.PriceValue = 0;
    record.OptionItems = perOption ? TOptionCombinations::Normalised(ValueOfName(params, "OptionItems")) : "";
    return answer;
}

}  // namespace

// An edited row gives 0 and a plain new row gives 1, with no duplicate check. "Include All
// Options" gives the combination count, or 0 when its schedule already has a row of that minimum,
// and callers compare this with kAskAbove.
std::size_t TProductPricesModel::RowsToCreate(const std::vector<std::string>& params) const
{
    const TAnswer answer = ReadAnswer(params, perOption_);
    if (!answer.IncludeAll || answer.Record.PriceInstanceId != 0)
        return answer.Record.PriceInstanceId != 0 ? 0 : 1;
    return KeysToWrite(answer.Record, true, -1).size();
}

std::vector<std::string> TProductPricesModel::KeysToWrite(const TPriceObject& record, bool includeAll,
                                                          int editedRow) const
{
    std::vector<std::string> keys;
    // An edit that also carries IncludeAll takes the single-key branch.
    if (includeAll && editedRow < 0) {
        // A price for every combination at once: refused whole when the
        // schedule has any row of that minimum already.
        if (IsDuplicate(record.PriceSchedule, record.MinimumQuantity, std::string(), -1))
            return keys;
        for (std::size_t row = 0; row < combinations_.Count(); ++row)
            keys.push_back(combinations_.Key(row));
    } else if (!IsDuplicate(record.PriceSchedule, record.MinimumQuantity, record.OptionItems, editedRow)) {
        keys.push_back(record.OptionItems);
    }
    return keys;
}

std::string TProductPricesModel::Refusal(const std::vector<std::string>& params) const
{
    const TAnswer answer = ReadAnswer(params, perOption_);
    const TPriceObject& record = answer.Record;
    if (!record.IsRequestForQuote && record.PriceValue <= 0)
        return Text("Enter correct price value");
    // An instance id that is no longer among the rows gives -1, so the answer is checked and
    // written as a new row.
    const int editedRow = record.PriceInstanceId ? RowOfInstance(record.PriceInstanceId) : -1;
    if (KeysToWrite(record, answer.IncludeAll, editedRow).empty())
        return Text("The price for \"$1\" price schedule already exists", {ScheduleName(record.PriceSchedule)});
    return {};
}

std::string TProductPricesModel::Apply(const std::vector<std::string>& params, int* selectRow)
{
    // Refusal reruns the whole check, so the keys computed below are never empty when the code
    // goes on.
    if (std::string refusal = Refusal(params); !refusal.empty())
        return refusal;
    TAnswer answer = ReadAnswer(params, perOption_);
    TPriceObject& record = answer.Record;
    const int editedRow = record.PriceInstanceId ? RowOfInstance(record.PriceInstanceId) : -1;
    const std::vector<std::string> keys = KeysToWrite(record, answer.IncludeAll, editedRow);

    if (editedRow >= 0) {
        TAbstractCObject* object = RowObject(editedRow);
        if (!object)
            return {};
        Write(*object, record);
        if (perOption_) {
            // The row's option ids are replaced wholly: cleared first, then each id of the key is
            // appended.
            object->ClearMember("OptionItemId", std::string());
            for (int id : TOptionCombinations::IdsOf(record.OptionItems))
                object->SetLangNumber("OptionItemId", context_.LangCode, id, -1);
        } else {
            // Without per-option prices the row keeps the combination it names.
            record.OptionItems = rows_[static_cast<std::size_t>(editedRow)].OptionItems;
        }
        rows_[static_cast<std::size_t>(editedRow)] = record;
        if (selectRow)
            *selectRow = editedRow;
        return {};
    }
    TSubObjectList list(context_.Objects, context_.ItemId, Prices(), "Price", context_.LangCode);
    for (const std::string& key : keys) {
        // When Add fails, the rows added before it stay, both in the objects and in rows_.
        TAbstractCObject* object = list.Add("Price");
        if (!object)
            break;
        TPriceObject added = record;
        added.PriceInstanceId = object->GetInstanceId();
        added.OptionItems = key;
        Write(*object, added);
        for (int id : TOptionCombinations::IdsOf(key))
            object->SetLangNumber("OptionItemId", context_.LangCode, id, -1);
        rows_.push_back(added);
    }
    if (selectRow)
        *selectRow = static_cast<int>(rows_.size()) - 1;
    return {};
}

void TProductPricesModel::Delete(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    // The object is removed first, then the row at the same index, so rows_ keeps matching the
    // Price list.
    TSubObjectList(context_.Objects, context_.ItemId, Prices(), "Price", context_.LangCode)
        .Remove({rows_[static_cast<std::size_t>(row)].PriceInstanceId});
    rows_.erase(rows_.begin() + row);
}

std::vector<std::string> TProductPricesModel::CombinationsWithoutPrice() const
{
    std::vector<std::string> names;
    if (!perOption_ || rows_.empty())
        return names;
    std::set<std::string> priced;
    for (const TPriceObject& record : rows_) {
        // A row for every combination sells each of them.
        if (record.OptionItems.empty())
            return names;
        priced.insert(TOptionCombinations::Normalised(record.OptionItems));
    }
    for (std::size_t row = 0; row < combinations_.Count(); ++row)
        if (!priced.count(combinations_.Key(row)))
            names.push_back(NamesOf(combinations_.Key(row), ", "));
    return names;
}

std::string TProductPricesModel::QuestionForUnpriced() const
{
    const std::vector<std::string> names = CombinationsWithoutPrice();
    if (names.empty())
        return {};
    // At most five names are quoted and the rest are counted, so seven names give five quoted
    // names and " and 2 more".
    constexpr std::size_t kNamed = 5;
    std::string listed;
    for (std::size_t i = 0; i < names.size() && i < kNamed; ++i)
        listed += (i ? "; \"" : "\"") + names[i] + "\"";
    if (names.size() > kNamed)
        listed += Text(" and $1 more", {std::to_string(names.size() - kNamed)});
    return Text("No price row sells $1: the published page still offers it among the options, but a visitor "
                "cannot buy it. Save anyway?",
                {listed});
}

// For example, schedule 1 may hold a row for every combination at minimum 0, this key's own row at
// minimum 0, and a row for every combination at minimum 10. A quantity of 12 picks the minimum-10
// row, because the highest minimum wins. A quantity of 5 picks the own row, which wins a tie on
// minimum.
const TPriceObject* TProductPricesModel::PriceFor(int scheduleId, const std::string& key, int quantity) const
{
    const std::string wanted = TOptionCombinations::Normalised(key);
    const TPriceObject* best = nullptr;
    for (const TPriceObject& record : rows_) {
        if (record.PriceSchedule != scheduleId || record.MinimumQuantity > quantity)
            continue;
        // An empty wanted key is never its own row, so only rows for every combination can price
        // it; rows of other combinations are skipped.
        const bool own = !record.OptionItems.empty() && record.OptionItems == wanted;
        if (!own && !record.OptionItems.empty())
            continue;
        if (!best || record.MinimumQuantity > best->MinimumQuantity ||
            (record.MinimumQuantity == best->MinimumQuantity && own))
            best = &record;
    }
    return best;
}
