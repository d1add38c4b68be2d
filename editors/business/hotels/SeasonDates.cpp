/*
 * Reads and writes season dates as day, month name and year, using month names from "N=name"
 * lines, with English names as the defaults. Read splits the typed text into tokens, decides which
 * token is the day, the month and the year, and checks the result with IsValid. Each refusal is a
 * translated sentence that quotes an example date written by Text.
 */
#include "editors/business/hotels/SeasonDates.h"

#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/Translation.h"

#include <array>
#include <cstdlib>

namespace {

// These names are the defaults, and they are also accepted when reading even after other names are
// given.
const std::array<const char*, 12> kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};

std::string Say(const std::string& text, const std::vector<std::string>& args = {})
{
    const std::vector<TFormatArg> values(args.begin(), args.end());
    return TTranslation::OrEnglish(Translation).FormatMessage(text, values, true);
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '.' || c == '/' || c == '-';
}

bool IsDigits(const std::string& token)
{
    // Tokens are runs of one kind, so the first byte tells digits from a word.
    return !token.empty() && ascii_text::IsAsciiDigit(token[0]);
}

// Runs of digits and runs of letters (any other byte of a name counts as a letter).
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    // A change between digits and other bytes also ends a token: "15sep2027" gives 15, sep and
    // 2027.
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (IsSeparator(c)) {
            ++at;
            continue;
        }
        const bool digits = ascii_text::IsAsciiDigit(c);
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end]) && ascii_text::IsAsciiDigit(text[end]) == digits)
            ++end;
        tokens.push_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

int DaysIn(int month, int year)
{
    static const std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, because it indexes the table.
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

}  // namespace

TSeasonDates::TSeasonDates(std::vector<std::string> monthLines)
{
    names_.assign(kEnglishMonths.begin(), kEnglishMonths.end());
    for (const std::string& line : monthLines) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Lines read N=name for month N. A line with no '=', a month outside 1 to 12 or an empty
        // name leaves the English name in place.
        const int month = std::atoi(line.substr(0, equals).c_str());
        const std::string name = line.substr(equals + 1);
        if (month >= 1 && month <= 12 && !name.empty())
            names_[static_cast<std::size_t>(month - 1)] = name;
    }
}

bool TSeasonDates::IsValid(const TDate& date)
{
    // The month is checked before DaysIn, which indexes its table by it.
    return date.Year >= 1 && date.Year <= 9999 && date.Month >= 1 && date.Month <= 12 && date.Day >= 1 &&
           date.Day <= DaysIn(date.Month, date.Year);
}

std::string TSeasonDates::Text(const TDate& date) const
{
    if (!IsValid(date))
        return {};
    // The day is padded to two digits: day 5 gives "05".
    const std::string day = (date.Day < 10 ? "0" : "") + std::to_string(date.Day);
    return day + " " + names_[static_cast<std::size_t>(date.Month - 1)] + " " + std::to_string(date.Year);
}

int TSeasonDates::MonthOfWord(const std::string& word) const
{
    const std::string typed = ascii_text::LowerCase(word);
    int found = 0;
    // A second pass with no list compares against the English names, so English words are read
    // whatever the month lines say.
    for (const auto* names : {&names_, static_cast<const std::vector<std::string>*>(nullptr)}) {
        for (int month = 1; month <= 12; ++month) {
            const std::string name = ascii_text::LowerCase(
                names ? (*names)[static_cast<std::size_t>(month - 1)] : kEnglishMonths[static_cast<std::size_t>(month - 1)]);
            if (typed == name)
                return month;
            // A beginning of three letters or more names the month when it names no other.
            if (typed.size() >= 3 && name.starts_with(typed)) {
                // "Ma" is too short to name anything and "Mar" names only March. A beginning that
                // matches two months, in either pass, names none.
                if (found != 0 && found != month)
                    return 0;
                found = month;
            }
        }
    }
    return found;
}

TSeasonDates::TReading TSeasonDates::Read(const std::string& text) const
{
    TReading reading;
    // The example in every refusal is this date written with the month names in use.
    const std::string example = Text({15, 9, 2027});
    const auto refuse = [&](std::string reason) {
        reading.Refusal = std::move(reason);
        return reading;
    };
    const std::string typed = ascii_text::Trim(text);
    if (typed.empty())
        return refuse(Say("Enter a date, such as $1.", {example}));
    const std::vector<std::string> tokens = Tokens(typed);
    const auto notADate = [&] { return Say("\"$1\" is not a date. Type a date such as $2.", {typed, example}); };
    // Exactly three tokens are needed: a day, a month and a year, in one of the orders below.
    if (tokens.size() != 3)
        return refuse(notADate());
    TDate date;
    std::string dayToken;
    std::string yearToken;
    if (IsDigits(tokens[0]) && IsDigits(tokens[1]) && IsDigits(tokens[2])) {
        // In numbers alone only year-month-day reads one way.
        if (tokens[0].size() != 4)
            return refuse(Say("\"$1\" can be read as more than one date. Name the month, as in $2.", {typed, example}));
        yearToken = tokens[0];
        if (tokens[1].size() > 2)
            return refuse(notADate());
        date.Month = std::atoi(tokens[1].c_str());
        dayToken = tokens[2];
        if (date.Month < 1 || date.Month > 12)
            return refuse(notADate());
    } else {
        // Exactly one word may name the month. It may come first or second but not last, and the
        // last token is always the year.
        int word = -1;
        for (int i = 0; i < 3; ++i)
            if (!IsDigits(tokens[static_cast<std::size_t>(i)])) {
                if (word >= 0)
                    return refuse(notADate());
                word = i;
            }
        if (word == 2)
            return refuse(notADate());
        date.Month = MonthOfWord(tokens[static_cast<std::size_t>(word)]);
        if (date.Month == 0)
            return refuse(Say("\"$1\" names no month. Type a date such as $2.", {tokens[static_cast<std::size_t>(word)], example}));
        // "Sep 15 2027" takes the day from the second token, "15 Sep 2027" from the first.
        dayToken = word == 0 ? tokens[1] : tokens[0];
        yearToken = tokens[2];
    }
    // A year not written with four digits, such as "27", is refused rather than guessed.
    if (yearToken.size() != 4)
        return refuse(Say("Type the year of \"$1\" with four digits, as in $2.", {typed, example}));
    if (dayToken.size() > 2)
        return refuse(notADate());
    date.Day = std::atoi(dayToken.c_str());
    date.Year = std::atoi(yearToken.c_str());
    // Ranges are checked last, so "2027-02-30" is refused with the month's name, the year and day
    // 30.
    if (!IsValid(date))
        return refuse(Say("\"$1\" is not a date: $2 $3 has no day $4.",
                           {typed, names_[static_cast<std::size_t>(date.Month - 1)], yearToken, dayToken}));
    reading.Read = true;
    reading.Date = date;
    return reading;
}
