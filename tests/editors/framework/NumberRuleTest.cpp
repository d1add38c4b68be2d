// The one rule for a typed number that is no money: what each kind of field
// takes, and the refusal that names the field, what was typed and why.
#include "editors/framework/NumberRule.h"

#include <gtest/gtest.h>

namespace {

using TKind = TNumberRule::TKind;

TEST(NumberRule, TakesNumbersOfTheFieldsKindAndRefusesTheRestWithTheReason)
{
    // Each case reads a text against one of two fields and checks both the value taken and the
    // refusal text. An accepted text gives an empty refusal.
    const TNumberRule::TField weight{"Weight:", TKind::Decimal, 0.0, std::nullopt, true};
    // This field takes whole numbers from 1 to 10000 and may not be blank: an empty text is
    // refused with "Enter a value".
    const TNumberRule::TField size{"Main image", TKind::Whole, 1.0, 10000.0, false};
    struct TCase {
        const char* why;
        // This is held by reference, so weight and size must outlive the cases array.
        const TNumberRule::TField& field;
        const char* text;
        std::optional<double> value;
        const char* refusal;
    };
    // The same "1.500" is refused in two ways. For a decimal, both readings are named. For a whole
    // number, it is simply not one. A twenty-digit text is refused as not a whole number, not as
    // above 10000.
    const TCase cases[] = {
        {"a decimal with a point", weight, "2.5", 2.5, ""},
        {"a decimal with a comma", weight, " 2,5 ", 2.5, ""},
        {"a blank field that may be empty", weight, "  ", std::nullopt, ""},
        {"letters", weight, "abc", std::nullopt, "\"Weight\" takes a number: \"abc\" is not one."},
        {"a separator read two ways", weight, "1.500", std::nullopt,
         "\"Weight\" (\"1.500\") can be read as 1500 or as 1.5: type 1500 or 1.5."},
        {"below the least", weight, "-1", std::nullopt, "\"Weight\" cannot be below 0."},
        {"a whole number", size, "240", 240.0, ""},
        {"a blank field that must hold a value", size, "", std::nullopt, "Enter a value for \"Main image\"."},
        {"letters in a whole number", size, "abc", std::nullopt,
         "\"Main image\" takes a whole number: \"abc\" is not one."},
        {"a separator in a whole number", size, "1.500", std::nullopt,
         "\"Main image\" takes a whole number: \"1.500\" is not one."},
        {"below the least whole number", size, "-3", std::nullopt, "\"Main image\" cannot be below 1."},
        {"above the largest", size, "10001", std::nullopt, "\"Main image\" cannot be above 10000."},
        {"far beyond any int", size, "99999999999999999999", std::nullopt,
         "\"Main image\" takes a whole number: \"99999999999999999999\" is not one."},
    };
    for (const TCase& c : cases) {
        const TNumberRule::TReading reading = TNumberRule::Read(c.text, c.field);
        EXPECT_EQ(reading.Value, c.value) << c.why;
        EXPECT_EQ(reading.Refusal, c.refusal) << c.why;
    }
}

}  // namespace
