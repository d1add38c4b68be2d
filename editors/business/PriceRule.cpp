/*
 * Reads a price, cost or rate the user typed and returns either the amount or one translated
 * refusal, never both. The checks run in a fixed order: blank, ambiguous, not a number, below
 * zero, then zero. The first check that fails decides the message. The caption, with its trailing
 * colons and spaces removed, names the field in the refusal. An empty caption picks the shorter
 * messages used for a product's price.
 */
#include "editors/business/PriceRule.h"

#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/BlankText.h"

using translated_text::Text;

namespace {

// "Shipping Cost:" is named "Shipping Cost".
std::string Named(std::string caption)
{
    // Strips only from the end, so "Shipping Cost: " becomes "Shipping Cost" while a colon inside
    // the caption stays.
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' '))
        caption.pop_back();
    return caption;
}

}  // namespace

TPriceRule::TReading TPriceRule::Read(const std::string& text, TZero zero, const std::string& caption)
{
    const std::string name = Named(caption);
    // Blank is tested before any parsing. Under TZero::Allowed an empty field is accepted as 0,
    // and under Refused it gets the same refusal as a typed 0.
    if (IsBlankText(text)) {
        if (zero == TZero::Allowed)
            return {0.0, {}};
        return {std::nullopt, name.empty() ? Text("Enter correct price value")
                                           : Text("Enter the price \"$1\".", {name})};
    }
    // Ambiguity comes before TAmount::Read, so a text such as "1.500" is refused with both
    // readings and never gets one reading picked for it.
    if (const std::optional<TAmount::TReadings> two = TAmount::Ambiguity(text)) {
        const std::string grouped = TAmount::ToText(two->Grouped);
        const std::string decimal = TAmount::ToText(two->Decimal);
        return {std::nullopt,
                name.empty() ? Text("The price \"$1\" can be read as $2 or as $3: type $2 or $3.", {text, grouped, decimal})
                             : Text("The price \"$1\" (\"$2\") can be read as $3 or as $4: type $3 or $4.",
                                    {name, text, grouped, decimal})};
    }
    const std::optional<double> price = TAmount::Read(text);
    if (!price)
        return {std::nullopt, name.empty() ? Text("Enter correct price value")
                                           : Text("The price \"$1\" is not a number.", {name})};
    if (*price < 0)
        return {std::nullopt, name.empty() ? Text("A price cannot be below zero.")
                                           : Text("The price \"$1\" cannot be below zero.", {name})};
    // Zero is tested after the sign, so "-0" style values that compare equal to 0 fall here, and
    // only the Refused case turns them away.
    if (*price == 0 && zero == TZero::Refused)
        return {std::nullopt, name.empty() ? Text("Enter correct price value")
                                           : Text("Enter the price \"$1\".", {name})};
    return {price, {}};
}
