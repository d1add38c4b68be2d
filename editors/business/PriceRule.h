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
