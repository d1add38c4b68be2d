/*
 * Reads and writes one retail price row of a product: the "Price" sub-object for the first price
 * schedule that has no minimum quantity and no options. The row holds the price, the
 * request-for-quote flag and the stock. Load picks the schedule, its currency and the row, and
 * SetPriceText and SetStockText record edits. Validate refuses a bad price, and Store writes the
 * row, adding it under "Prices" when it is missing. The other calls rely on what Load sets.
 */
#include "editors/business/products/RetailPriceModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/Amount.h"
#include "common/BlankText.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/PriceRule.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/References.h"

#include <cstdlib>
#include <vector>

TRetailPriceModel::TRetailPriceModel(const TModelContext& context) : context_(context) {}

std::optional<std::string> TRetailPriceModel::CurrencyName(const std::string& code)
{
    // The list holds "code=name" lines; a later line of the same code wins.
    std::optional<std::string> name;
    if (RootObject)
        for (const std::string& line : RootObject->References().GetCurrencies())
            if (line.starts_with(code + "="))
                name = line.substr(code.size() + 1);
    return name;
}

void TRetailPriceModel::Load()
{
    // Everything is reset first, so a product without a schedule or without a row ends with empty
    // texts and a schedule id of 0.
    scheduleId_ = 0;
    scheduleName_.clear();
    currencyCode_.clear();
    rowInstanceId_ = 0;
    optionPrices_ = 0;
    requestForQuote_ = false;
    priceText_.clear();
    stockText_.clear();
    edited_ = false;

    std::vector<std::string> schedules;
    context_.Catalog.GetChildItemIds(business_ids::kSchedulesRoot, schedules, context_.CatalogCode, context_.Connection,
                                     true);
    if (schedules.empty())
        return;
    // The first child item id under the schedules root is taken as the schedule.
    scheduleId_ = std::atoi(schedules.front().c_str());
    scheduleName_ = context_.Data.GetItemName(scheduleId_, context_.Connection, context_.LangCode);
    if (TAbstractCObject* schedule = context_.Objects.GetObject(scheduleId_, "CommonPriceSchedule"))
        currencyCode_ = schedule->GetLangString("CurrencyCode", context_.LangCode, 0);
    // A schedule without its own currency falls back to the catalog's default currency property.
    if (currencyCode_.empty())
        currencyCode_ = context_.Data.GetCatalogProperty(business_ids::kPropertyDefaultCurrency, context_.Connection);

    rowInstanceId_ = FindRow();
    // With no matching row, the price and stock texts stay empty.
    if (TAbstractCObject* row = rowInstanceId_ ? context_.Objects.GetObjectByInstance(context_.ItemId, rowInstanceId_)
                                               : nullptr) {
        priceText_ = TAmount::ToText(row->GetLangNumber("PriceValue", context_.LangCode, 0));
        requestForQuote_ = row->GetLangBoolean("IsRequestForQuote", context_.LangCode, 0);
        stockText_ = std::to_string(row->GetLangInteger("QuantityAtStock", context_.LangCode, 0));
    }
}

int TRetailPriceModel::FindRow()
{
    TAbstractCObject* prices = context_.Objects.GetObject(context_.ItemId, "Prices");
    if (!prices)
        return 0;
    std::vector<std::string> ids;
    prices->GetLangValues("Price", context_.LangCode, nullptr, ids);
    for (const std::string& text : ids) {
        const int instanceId = std::atoi(text.c_str());
        TAbstractCObject* row = context_.Objects.GetObjectByInstance(context_.ItemId, instanceId);
        if (!row || row->GetLangInteger("PriceSchedule", context_.LangCode, 0) != scheduleId_)
            continue;
        if (row->GetLangInteger("MinimumQuantity", context_.LangCode, 0) != 0)
            continue;
        // The price for any quantity and every combination of options.
        std::vector<std::string> options;
        row->GetLangValues("OptionItemId", context_.LangCode, nullptr, options);
        if (options.empty())
            return instanceId;
        // A row restricted to options is only counted. optionPrices_ counts those met before the
        // first general row, or all of them when there is none.
        ++optionPrices_;
    }
    return 0;
}

void TRetailPriceModel::SetPriceText(const std::string& text)
{
    // When editing is not allowed, the text is dropped and edited_ stays false.
    if (!CanEdit())
        return;
    priceText_ = text;
    edited_ = true;
}

void TRetailPriceModel::SetStockText(const std::string& text)
{
    if (!CanEdit())
        return;
    stockText_ = text;
    edited_ = true;
}

std::string TRetailPriceModel::Validate() const
{
    // Nothing is refused before an edit or without a schedule. Past the request-for-quote case, a
    // price of zero is refused too, so "0" on an ordinary row fails.
    if (!edited_ || !HasSchedule())
        return {};
    // A request for quote keeps its price of 0 (or none) while its stock is edited.
    if (requestForQuote_ && (IsBlankText(priceText_) || TAmount::Read(priceText_) == 0.0))
        return {};
    // Named by its schedule, as its label is ("Retail", "Price (Retail)").
    return TPriceRule::Refusal(priceText_, TPriceRule::TZero::Refused, scheduleName_);
}

void TRetailPriceModel::Store()
{
    // A price that is no amount stays typed (and the save refuses it): a
    // preview never turns it into 0.
    if (!edited_ || !CanEdit() || !Validate().empty())
        return;
    TAbstractCObject* row = rowInstanceId_ ? context_.Objects.GetObjectByInstance(context_.ItemId, rowInstanceId_)
                                           : nullptr;
    // Without a row, one is added under "Prices" and bound to the schedule. Its instance id is
    // kept so that the next Store updates it instead of adding another.
    if (!row) {
        TAbstractCObject* prices = context_.Objects.GetObject(context_.ItemId, "Prices");
        row = prices ? prices->AddSubObject("Price", "Price", context_.LangCode) : nullptr;
        if (!row)
            return;
        rowInstanceId_ = row->GetInstanceId();
        row->SetLangNumber("PriceSchedule", context_.LangCode, scheduleId_, 0);
    }
    const double price = TAmount::ReadOrZero(priceText_);
    row->SetLangNumber("PriceValue", context_.LangCode, price, 0);
    // A blank price on a request for quote passes Validate and is written as 0 through ReadOrZero.
    row->SetLangNumber("QuantityAtStock", context_.LangCode, TMemberValueText::ReadInteger(stockText_), 0);
    // A price typed over a request for quote makes the row a price again.
    if (price != 0) {
        row->SetLangBoolean("IsRequestForQuote", context_.LangCode, false, 0);
        requestForQuote_ = false;
    }
    // The text takes the stored amount's own form and edited_ is cleared, so a second Store writes
    // nothing until the next edit.
    priceText_ = TAmount::ToText(price);
    edited_ = false;
}
