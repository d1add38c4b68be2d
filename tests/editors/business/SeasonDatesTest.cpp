// A season's day as it is typed: read as the date it names, or refused with
// its reason; never another date.
#include "editors/business/hotels/SeasonDates.h"

#include <gtest/gtest.h>

namespace {

// A Day of 0 marks a refused reading. Month and Year are then not checked.
struct TCase {
    const char* Typed;
    int Day, Month, Year;  // 0: refused
    const char* Why;
};

TEST(SeasonDates, ATypedDateIsTheDateItNamesOrRefused)
{
    // Month names are given as "number=name" entries. English names such as "September" and "Mar"
    // still read, as the cases show.
    const TSeasonDates dates({"1=Januar", "3=März", "9=September", "11=November", "12=Dezember"});
    const TCase cases[] = {
        {"15 September 2027", 15, 9, 2027, "the dialog's own form"},
        {"  15 september 2027 ", 15, 9, 2027, "blanks and case do not matter"},
        {"01Nov2026", 1, 11, 2026, "written together"},
        {"31Mar2027", 31, 3, 2027, "an English short name"},
        {"31 März 2027", 31, 3, 2027, "the content language's name"},
        {"15-Sep-2027", 15, 9, 2027, "with hyphens"},
        {"September 15, 2027", 15, 9, 2027, "month first"},
        {"2027-09-15", 15, 9, 2027, "year, month, day in numbers"},
        {"29 February 2028", 29, 2, 2028, "a leap day"},
        {"29 February 2027", 0, 0, 0, "no leap year"},
        {"31 November 2026", 0, 0, 0, "November has 30 days"},
        {"01/11/2026", 0, 0, 0, "reads two ways"},
        {"15 Ju 2027", 0, 0, 0, "June or July"},
        {"15 Smarch 2027", 0, 0, 0, "no month"},
        {"15 September 27", 0, 0, 0, "a year of two digits"},
        {"15 September", 0, 0, 0, "no year"},
        {"15 September 2027 12", 0, 0, 0, "more than a date"},
        {"", 0, 0, 0, "nothing typed"},
        {"2027 15 September", 0, 0, 0, "the year first with a named month"},
        {"2027-13-01", 0, 0, 0, "no month 13"},
    };
    // The trace names the typed text and its reason, so a failing case can be identified.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + ": " + c.Why);
        const TSeasonDates::TReading reading = dates.Read(c.Typed);
        // Read and an empty Refusal must agree. A case is either a date or a refusal with text,
        // never both.
        EXPECT_EQ(reading.Read, c.Day != 0);
        EXPECT_EQ(reading.Refusal.empty(), c.Day != 0);
        if (c.Day != 0) {
            EXPECT_EQ(reading.Date.Day, c.Day);
            EXPECT_EQ(reading.Date.Month, c.Month);
            EXPECT_EQ(reading.Date.Year, c.Year);
        }
    }
}

TEST(SeasonDates, TheShownTextReadsBackAsTheSameDate)
{
    const TSeasonDates dates({"3=März"});
    // Text pads the day to two digits and uses the list's name where one is given ("März"),
    // otherwise the English one.
    EXPECT_EQ(dates.Text({1, 3, 2027}), "01 März 2027");
    EXPECT_EQ(dates.Text({30, 9, 2027}), "30 September 2027");
    // An impossible date gives empty text.
    EXPECT_EQ(dates.Text({31, 2, 2027}), "") << "no date";
    for (const TSeasonDates::TDate date : {TSeasonDates::TDate{1, 3, 2027}, {31, 12, 2026}, {29, 2, 2028}}) {
        // Reading back what Text wrote must give the same day, month and year, including a leap
        // day.
        const TSeasonDates::TReading back = dates.Read(dates.Text(date));
        ASSERT_TRUE(back.Read) << dates.Text(date);
        EXPECT_EQ(std::tie(back.Date.Day, back.Date.Month, back.Date.Year), std::tie(date.Day, date.Month, date.Year));
    }
    // The refusal quotes the typed text.
    EXPECT_NE(dates.Read("31 November 2026").Refusal.find("31 November 2026"), std::string::npos)
        << "the reason names what was typed";
}

}  // namespace
