#pragma once
// TSeasonDates: a season's day as the season dialog shows it ("15 September
// 2027") and as the user types it, without widgets. A typed day is read as
// exactly the date it names, or refused with the reason: never guessed.
//
// Read takes a day, a month named by its name or by the first three or more
// letters of it (in the month names of the content language or in English)
// and a year of four digits, in the order "15 September 2027", "15 Sep 2027",
// "15-Sep-2027", "01Nov2026" or "September 15, 2027"; or the form
// "2027-09-15". A date in numbers alone in another order (01/11/2026) reads
// two ways and is refused, as is a day the month does not have.
#include <string>
#include <vector>

class TSeasonDates {
public:
    struct TDate {
        int Day = 0;
        int Month = 0;
        int Year = 0;
    };
    struct TReading {
        bool Read = false;
        TDate Date;
        std::string Refusal;  // translated; empty when read
    };

    // MonthLines: "1=January" ... of the content language (reference list 12).
    explicit TSeasonDates(std::vector<std::string> monthLines);

    TReading Read(const std::string& text) const;
    // "15 September 2027" (the day with two digits); empty for no date.
    std::string Text(const TDate& date) const;

    static bool IsValid(const TDate& date);

private:
    // 1..12, or 0 when the word names no month or more than one.
    int MonthOfWord(const std::string& word) const;

    std::vector<std::string> names_;  // index 0: January, in the content language
};
