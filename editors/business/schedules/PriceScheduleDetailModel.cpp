/*
 * Reads one schedule's fields from the item's "CommonPriceSchedule" object into values_, and keeps
 * a copy in loaded_ so that IsModified and NameChanged can compare against it. The expected order
 * is Load, SetValues from the widgets, Validate, then Store. Store resets loaded_, so the values
 * count as unchanged afterwards.
 */
#include "editors/business/schedules/PriceScheduleDetailModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/Amount.h"
#include "common/BlankText.h"
#include "common/Translation.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/ItemNames.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

TPriceScheduleDetailModel::TPriceScheduleDetailModel(const TModelContext& context) : context_(context) {}

void TPriceScheduleDetailModel::Load()
{
    // The values are reset first, so an item without a schedule object keeps the defaults plus its
    // name.
    values_ = {};
    values_.Name = TItemNames::NameOf(context_.Objects, context_.ItemId, context_.LangCode);
    if (TAbstractCObject* schedule = context_.Objects.GetObject(context_.ItemId, "CommonPriceSchedule")) {
        values_.CurrencyCode = schedule->GetLangString("CurrencyCode", context_.LangCode, 0);
        const int visibility = schedule->GetLangInteger("PriceVisibility", context_.LangCode, 0);
        // A stored visibility outside 1..3 falls back to pvPublic; for example, 7 reads as
        // pvPublic.
        values_.Visibility = visibility >= pvApprovedBuyers && visibility <= pvHidden
                                 ? static_cast<TVisibility>(visibility)
                                 : pvPublic;
        values_.Calculated = schedule->GetLangBoolean("Calculated", context_.LangCode, 0);
        // The calculation fields are read only for a calculated schedule; otherwise the type stays
        // 0 and the value stays empty.
        if (values_.Calculated) {
            values_.CalculatedType = schedule->GetLangInteger("CalculatedType", context_.LangCode, 0);
            values_.CalculatedValue = TAmount::ToText(schedule->GetLangNumber("CalculatedValue", context_.LangCode, 0));
        }
    }
    // loaded_ is copied after the default currency is filled in, so the default does not count as
    // a change, yet Store still writes it.
    if (values_.CurrencyCode.empty())
        values_.CurrencyCode = context_.Data.GetCatalogProperty(business_ids::kPropertyDefaultCurrency, context_.Connection);
    loaded_ = values_;
}

std::string TPriceScheduleDetailModel::Validate() const
{
    // Only a name other than the saved one is tested (the list's New tested
    // the name a new schedule came with). The saved name is read from the
    // database: a preview stores the typed one into the objects before.
    const std::string saved = context_.Data.GetItemName(context_.ItemId, context_.Connection, context_.LangCode);
    // The item's own id is passed to IsTaken, so the schedule is not compared with itself.
    if (values_.Name != saved &&
        TItemNames::IsTaken(context_, business_ids::kScheduleType, values_.Name, context_.ItemId))
        return TTranslation::OrEnglish(Translation).Format("There already is price schedule with the name", {});
    // The operand is an amount (never guessed when it reads two ways); empty is 0.
    const std::string& value = values_.CalculatedValue;
    // A blank value passes. A value that fails to read gets the two-readings message when TAmount
    // finds both readings, and the not-a-number message otherwise.
    if (values_.Calculated && !IsBlankText(value) && !TAmount::Read(value)) {
        if (const std::optional<TAmount::TReadings> two = TAmount::Ambiguity(value))
            return TTranslation::OrEnglish(Translation)
                .Format("The value \"$1\" can be read as $2 or as $3: type $2 or $3.",
                        {value, TAmount::ToText(two->Grouped), TAmount::ToText(two->Decimal)});
        return TTranslation::OrEnglish(Translation).Format("The value \"$1\" is not a number.", {value});
    }
    return {};
}

void TPriceScheduleDetailModel::Store()
{
    TAbstractCObject* schedule = context_.Objects.GetObject(context_.ItemId, "CommonPriceSchedule");
    // With no schedule object, nothing is written and loaded_ is not reset, so IsModified stays
    // true.
    if (!schedule)
        return;
    if (NameChanged())
        TItemNames::SetName(context_.Objects, context_.ItemId, context_.LangCode, values_.Name);
    schedule->SetLangString("CurrencyCode", context_.LangCode, values_.CurrencyCode, 0);
    schedule->SetLangNumber("PriceVisibility", context_.LangCode, values_.Visibility, 0);
    if (values_.Calculated) {
        // A blank value is stored as 0.
        schedule->SetLangNumber("CalculatedValue", context_.LangCode, TAmount::ReadOrZero(values_.CalculatedValue), 0);
        schedule->SetLangNumber("CalculatedType", context_.LangCode, values_.CalculatedType, 0);
    }
    loaded_ = values_;
}
