/*
 * Checks TAmount's four text forms. ToText writes an exact form without an exponent that Read
 * turns back into the same number. Read accepts amounts as users type them, with group and decimal
 * marks, and rejects text whose meaning is unclear. Ambiguity gives both readings of such text.
 * ToDisplayText rounds to two decimals and groups thousands with commas. Each case carries its
 * reason, which is printed when a check fails, and one test shows that none of these forms depends
 * on the process locale.
 */
#include "common/Amount.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

TEST(Amount, KeepsEveryDigitAndNoExponent)
{
    // The why text is sent to the failure message, so a broken case says which rule it breaks.
    struct Case { double amount; const char* text; const char* why; };
    const Case cases[] = {
        {12499.99, "12499.99", "the cents stay (a \"%g\" form keeps 12500)"},
        {1234567.0, "1234567", "a million is no exponent (\"%g\": 1.23457e+06)"},
        {1e20, "100000000000000000000", "large amounts in full"},
        {0.125, "0.125", "more decimals than two stay"},
        {0.1 + 0.2, "0.30000000000000004", "the text reads back as the very number"},
        {-5.5, "-5.5", "a sign"},
        {0.0, "0", "zero"},
        {-0.0, "0", "minus zero is zero"},
        {12.499, "12.4990", "three decimals after a short whole part would read two ways"},
        {-100.125, "-100.1250", "likewise with a sign"},
        {1234.567, "1234.567", "a longer whole part cannot be a group"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TAmount::ToText(c.amount), c.text) << c.why;
        // This is the round trip. For 0.0 and -0.0 the expected value is plain 0.0, since both are
        // written as "0".
        EXPECT_EQ(TAmount::Read(TAmount::ToText(c.amount)), c.amount == 0 ? 0.0 : c.amount) << c.why;
    }
    // NaN and infinity have no text form and come out as an empty string.
    EXPECT_EQ(TAmount::ToText(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(TAmount::ToText(std::numeric_limits<double>::infinity()), "");
}

TEST(Amount, ReadsWhatUsersType)
{
    struct Case { const char* text; std::optional<double> amount; const char* why; };
    // A case that expects std::nullopt is text Read must refuse, either because it is not an
    // amount or because it could mean two amounts.
    const Case cases[] = {
        {"12499.99", 12499.99, "a point"},
        {"12499,99", 12499.99, "a comma"},
        {"12,499.99", 12499.99, "comma groups, point decimals"},
        {"12.499,99", 12499.99, "point groups, comma decimals"},
        {"12 499,99", 12499.99, "a blank groups"},
        {"12\xC2\xA0" "499,99", 12499.99, "a no-break space groups"},
        {"1'234.5", 1234.5, "an apostrophe groups"},
        {"1.234.567", 1234567.0, "one separator several times groups"},
        {"1,234,567", 1234567.0, "likewise with commas"},
        {"12,5", 12.5, "one separator once marks the decimals"},
        {"12,4990", 12.499, "four digits after it"},
        {"0,500", 0.5, "a lone 0 groups no thousands"},
        {"1500.000", 1500.0, "four digits before it are no group"},
        {"1.500,00", 1500.0, "both marks say which is which"},
        {"1390,-", 1390.0, "a dash for no decimals"},
        {"1.390,-", 1390.0, "a dash after grouped thousands"},
        {"1.500", std::nullopt, "1500 or 1.5"},
        {"1,500", std::nullopt, "likewise with a comma"},
        {"-12,499", std::nullopt, "a sign does not decide it"},
        {"1390,--", std::nullopt, "one dash"},
        {"  7 ", 7.0, "blanks around"},
        {".5", 0.5, "no whole part"},
        {"5.", 5.0, "no decimals after the mark"},
        {"-3,25", -3.25, "a sign"},
        {"+3", 3.0, "a plus sign"},
        {"", std::nullopt, "empty is no amount"},
        {"   ", std::nullopt, "blanks are no amount"},
        {".", std::nullopt, "a mark alone"},
        {"-", std::nullopt, "a sign alone"},
        {"1e5", std::nullopt, "no exponent"},
        {"12a", std::nullopt, "no letters"},
        {"EUR 5", std::nullopt, "no currency"},
        {"1.23.4", std::nullopt, "groups of three digits"},
        {"1,234.5,6", std::nullopt, "the last mark must be the only one of its kind"},
        {"1 234.567,89", std::nullopt, "one mark groups"},
        {"1..2", std::nullopt, "two marks in a row"},
        {",,", std::nullopt, "marks without digits"},
        {"1234,567.8", std::nullopt, "a first group of more than three digits"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAmount::Read(c.text), c.amount) << c.text << ": " << c.why;
    // ReadOrZero replaces any text Read refuses with 0.
    EXPECT_EQ(TAmount::ReadOrZero("nonsense"), 0.0);
}

TEST(Amount, NamesBothReadingsOfWhatReadsTwoWays)
{
    // Blanks around the text are ignored. The single mark followed by three digits gives 1500 read
    // as a group and 1.5 read as decimals.
    const auto readings = TAmount::Ambiguity(" 1.500 ");
    ASSERT_TRUE(readings);
    EXPECT_EQ(readings->Grouped, 1500.0);
    EXPECT_EQ(readings->Decimal, 1.5);
    // The sign carries over to both readings: -12499 and -12.499.
    const auto negative = TAmount::Ambiguity("-12,499");
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->Grouped, -12499.0);
    EXPECT_EQ(negative->Decimal, -12.499);
    // None of these reads two ways. "1.5" has one digit after the mark, and "0.500" has a lone 0
    // in front of it. "1234.567" has a whole part too long to be a group. "1.500.000" repeats its
    // mark, and "1.500,5" uses both marks. "a.bcd" and "" are no amounts at all.
    for (const char* one : {"1.5", "1500", "0.500", "1234.567", "1.500.000", "1.500,5", "a.bcd", ""})
        EXPECT_FALSE(TAmount::Ambiguity(one)) << one;
}

TEST(Amount, ReadsAndWritesAlikeInEveryLocale)
{
    // A process locale with a decimal comma changes neither form.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale may return null, and its result can be overwritten by the next call, so the name
    // is copied into a std::string before the locale changes.
    const std::string saved = previous ? previous : "C";
    // If the German locale is not installed, this tries a French numeric locale. If neither
    // exists, the checks run in the unchanged locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(TAmount::ToText(12499.99), "12499.99");
    EXPECT_EQ(TAmount::Read("12499.99"), 12499.99);
    EXPECT_EQ(TAmount::ToDisplayText(12499.99), "12,499.99");
    // The previous locale is restored so that later tests in the process do not run under a
    // decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Amount, ShowsTwoDecimalsGrouped)
{
    struct Case { double amount; const char* shown; };
    // Rounding can carry into a new group: 999.999 shows as "1,000.00". -0.001 rounds to zero and
    // shows without a sign.
    const Case cases[] = {
        {12499.99, "12,499.99"}, {1234567.0, "1,234,567.00"}, {0.5, "0.50"},  {999.999, "1,000.00"},
        {-1234.5, "-1,234.50"},  {-0.001, "0.00"},            {100.0, "100.00"}, {0.0, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAmount::ToDisplayText(c.amount), c.shown) << c.amount;
}
