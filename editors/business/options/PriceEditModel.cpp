/*
 * Moves the price dialog's state between a name-value parameter list and plain fields. Init reads
 * the params and the schedule lines, and the dialog edits the public fields. Save writes them back
 * and returns the message to show when the price or the minimum quantity is refused.
 */
#include "editors/business/options/PriceEditModel.h"

#include "catalog/Singletons.h"
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/Translation.h"
#include "editors/business/PriceRule.h"
#include "editors/framework/EditorParams.h"

#include <cstdlib>
#include <optional>

namespace {

using translated_text::Text;


}  // namespace

void TPriceEditModel::Init(const std::vector<std::string>& params, const std::vector<std::string>& schedules)
{
    auto value = [&params](const char* name) { return ValueOfName(params, name); };
    schedules_.clear();
    // A missing or non-numeric value reads as 0. When no schedule has the wanted id, the first
    // schedule stays selected; when several do, the last one wins.
    const int wanted = std::atoi(value("PriceSchedule").c_str());
    scheduleIndex_ = 0;
    for (const std::string& line : schedules) {
        TSchedule schedule;
        schedule.ItemId = std::atoi(CaptionValue::ValueOf(line).c_str());
        schedule.Caption = CaptionValue::CaptionOf(line);
        if (schedule.ItemId == wanted)
            scheduleIndex_ = static_cast<int>(schedules_.size());
        schedules_.push_back(schedule);
    }
    productItemId_ = std::atoi(value("ProductItemId").c_str());
    perOption_ = value("HasDifferentPrices") == "yes";
    // A PriceInstanceId of 0, or none at all, marks a row that is not stored yet.
    newRow_ = std::atoi(value("PriceInstanceId").c_str()) == 0;
    PriceText = value("PriceValue");
    StockText = value("QuantityInStock");
    MinimumText = value("MinimumQuantity");
    // The minimum applies only when IsMinimumQuantity is exactly "yes".
    AnyQuantity = value("IsMinimumQuantity") != "yes";
    RequestForQuote = value("IsRequestForQuote") == "yes";
    OptionItems = value("OptionItems");
    IncludeAll = false;
}

int TPriceEditModel::ScheduleId() const
{
    // Gives 0 when there are no schedules or the index was set out of range.
    return scheduleIndex_ >= 0 && scheduleIndex_ < static_cast<int>(schedules_.size())
               ? schedules_[static_cast<std::size_t>(scheduleIndex_)].ItemId
               : 0;
}

std::string TPriceEditModel::PriceLabel(const std::string& currency)
{
    return Text("Price (currency $1)", {currency.empty() ? Text("unknown") : currency});
}

std::string TPriceEditModel::Save(std::vector<std::string>& params) const
{
    using editor_params::SetValue;
    // A request for quote skips reading the price, so a price field that is empty or wrong is not
    // refused then, and 0 is written.
    const TPriceRule::TReading reading = RequestForQuote ? TPriceRule::TReading{0.0, {}}
                                                        : TPriceRule::Read(PriceText, TPriceRule::TZero::Refused);
    const std::optional<double> price = reading.Price;
    SetValue(params, "PriceSchedule", std::to_string(ScheduleId()));
    // A refused price is still written, as 0, and reedit reports the refusal.
    SetValue(params, "PriceValue", TAmount::ToText(price.value_or(0)));
    SetValue(params, "QuantityInStock", ascii_text::Trim(StockText));
    const int minimum = std::atoi(ascii_text::Trim(MinimumText).c_str());
    // Example: AnyQuantity is false and MinimumText is " 0 ", so minimum is 0, "no" is written
    // here, and MinimumMissing makes the dialog show again.
    SetValue(params, "IsMinimumQuantity", !AnyQuantity && !RequestForQuote && minimum > 0 ? "yes" : "no");
    SetValue(params, "IsRequestForQuote", RequestForQuote ? "yes" : "no");
    if (perOption_) {
        // Include All is honoured only for a new row. When it applies, OptionItems is left as it
        // is in the params.
        const bool all = IncludeAll && newRow_;
        SetValue(params, "IncludeAllOptions", all ? "yes" : "no");
        if (!all)
            SetValue(params, "OptionItems", OptionItems);
    }
    SetValue(params, "MinimumQuantity", std::to_string(RequestForQuote ? 0 : minimum));
    // A price refusal comes before a minimum refusal, so only one message is shown at a time.
    const std::string refusal =
        !reading.Refusal.empty() ? reading.Refusal
        : MinimumMissing() ? MinimumRefusal()
                           : std::string();
    SetValue(params, "reedit", refusal.empty() ? "" : "yes");
    return refusal;
}

std::string TPriceEditModel::MinimumRefusal()
{
    return Text("Enter the \"Minimum quantity\", or tick \"The price for any quantity\".");
}

bool TPriceEditModel::MinimumMissing() const
{
    // Text that is not a number reads as 0 and counts as missing.
    return MinimumEnabled() && std::atoi(ascii_text::Trim(MinimumText).c_str()) <= 0;
}
