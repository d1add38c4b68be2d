#pragma once
// TNumberRule: the one rule for a number the user types that is no money (a
// weight, a picture size in pixels, a year), in every editor that takes one.
// A whole number is digits with an optional sign ("1.500" and "12,5" are
// refused: no guess whether the separator groups or marks decimals); a
// decimal number reads as an amount does (TAmount: "," or "." as the
// separator; a text that reads two ways is refused with both readings named).
// The field's limits are checked and a blank field is taken only where the
// field may be empty.
//
// The refusals are translated and name the field and what was typed, so the
// user knows which box to mend and why.
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "common/BlankText.h"

#include <charconv>
#include <optional>
#include <string>

class TNumberRule {
public:
    enum class TKind { Whole, Decimal };
    struct TField {
        std::string Caption;  // the field as the user sees it ("Weight", "Main Image Size")
        TKind Kind = TKind::Whole;
        std::optional<double> Min;  // the smallest value taken
        std::optional<double> Max;  // the largest value taken
        bool BlankAllowed = true;   // an empty field means "no value"
    };
    struct TReading {
        std::optional<double> Value;  // set when the text is a number the field takes
        std::string Refusal;          // empty when the text is accepted (a blank one too)
    };

    static TReading Read(const std::string& text, const TField& field);
    // The refusal alone; empty when the text is accepted.
    static std::string Refusal(const std::string& text, const TField& field) { return Read(text, field).Refusal; }
};

inline TNumberRule::TReading TNumberRule::Read(const std::string& text, const TField& field)
{
    using translated_text::Text;
    // "Weight:" is named "Weight".
    std::string name = field.Caption;
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    if (IsBlankText(text)) {
        if (field.BlankAllowed)
            return {};
        return {std::nullopt, Text("Enter a value for \"$1\".", {name})};
    }
    std::string typed = text;
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.erase(0, 1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
        typed.pop_back();
    std::optional<double> value;
    if (field.Kind == TKind::Whole) {
        const char* begin = typed.data() + (typed.starts_with('+') ? 1 : 0);
        const char* end = typed.data() + typed.size();
        long long whole = 0;
        const auto [stop, error] = std::from_chars(begin, end, whole);
        if (error != std::errc() || stop != end || begin == end)
            return {std::nullopt, Text("\"$1\" takes a whole number: \"$2\" is not one.", {name, text})};
        value = static_cast<double>(whole);
    } else {
        if (const std::optional<TAmount::TReadings> two = TAmount::Ambiguity(typed)) {
            const std::string grouped = TAmount::ToText(two->Grouped);
            const std::string decimal = TAmount::ToText(two->Decimal);
            return {std::nullopt, Text("\"$1\" (\"$2\") can be read as $3 or as $4: type $3 or $4.",
                                       {name, text, grouped, decimal})};
        }
        value = TAmount::Read(typed);
        if (!value)
            return {std::nullopt, Text("\"$1\" takes a number: \"$2\" is not one.", {name, text})};
    }
    if (field.Min && *value < *field.Min)
        return {std::nullopt, Text("\"$1\" cannot be below $2.", {name, TAmount::ToText(*field.Min)})};
    if (field.Max && *value > *field.Max)
        return {std::nullopt, Text("\"$1\" cannot be above $2.", {name, TAmount::ToText(*field.Max)})};
    return {value, {}};
}
