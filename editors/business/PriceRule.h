#pragma once
// TPriceRule: the one rule for a price, a cost or a rate the user types, in
// every editor that takes one. The text must be an amount (TAmount); one
// that reads two ways ("1.500": 1500 or 1.5) is refused with both readings
// named, never guessed, and no price is below zero. A product's price must
// be above zero (a request for quote stands for a price not given); a cost
// or a rate may be 0, and left empty it is 0.
//
// The refusals are translated and say why: the text is no number, reads
// two ways, or is below zero.
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/BlankText.h"

#include <optional>
#include <string>

class TPriceRule {
public:
    enum class TZero {
        Refused,  // a product's price: blank and 0 are refused
        Allowed,  // a cost or a rate: blank stands for 0
    };
    struct TReading {
        std::optional<double> Price;  // set when the text is accepted
        std::string Refusal;          // empty when the text is accepted
    };

    // Caption names the field in the refusals ("Single", "Shipping Cost");
    // empty for a product's price, whose refusal is "Enter correct price value".
    static TReading Read(const std::string& text, TZero zero, const std::string& caption = {});
    // The refusal alone; empty when the text is accepted.
    static std::string Refusal(const std::string& text, TZero zero, const std::string& caption = {})
    {
        return Read(text, zero, caption).Refusal;
    }
};

inline TPriceRule::TReading TPriceRule::Read(const std::string& text, TZero zero, const std::string& caption)
{
    using translated_text::Text;
    // "Shipping Cost:" is named "Shipping Cost".
    std::string name = caption;
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    const auto refused = [&name](const char* withoutName, const char* withName,
                                 std::initializer_list<TFormatArg> args) -> TReading {
        return {std::nullopt, name.empty() ? Text(withoutName, args) : Text(withName, args)};
    };
    if (IsBlankText(text)) {
        if (zero == TZero::Allowed)
            return {0.0, {}};
        return refused("Enter correct price value", "Enter the price \"$1\".", {name});
    }
    if (const std::optional<TAmount::TReadings> two = TAmount::Ambiguity(text)) {
        const std::string grouped = TAmount::ToText(two->Grouped);
        const std::string decimal = TAmount::ToText(two->Decimal);
        if (name.empty())
            return refused("The price \"$1\" can be read as $2 or as $3: type $2 or $3.", "",
                           {text, grouped, decimal});
        return refused("", "The price \"$1\" (\"$2\") can be read as $3 or as $4: type $3 or $4.",
                       {name, text, grouped, decimal});
    }
    const std::optional<double> price = TAmount::Read(text);
    if (!price)
        return refused("Enter correct price value", "The price \"$1\" is not a number.", {name});
    if (*price < 0)
        return refused("A price cannot be below zero.", "The price \"$1\" cannot be below zero.", {name});
    if (*price == 0 && zero == TZero::Refused)
        return refused("Enter correct price value", "Enter the price \"$1\".", {name});
    return {price, {}};
}
