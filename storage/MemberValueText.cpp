/*
 * Converts member values between doubles and text. A date-time is a count of days from 1899-12-30,
 * and its fraction is the time of day. DecodeDateTime splits such a count into parts, and every
 * date and time formatter builds on it. The readers trim the text and return 0 on any text they
 * cannot take whole. ReadDateTime picks ISO parsing or time-of-day parsing by whether the text has
 * a '-'.
 */
#include "storage/MemberValueText.h"

#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/FormatArg.h"
#include "storage/SQLiteFieldTypes.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string ToChars(double value, std::chars_format format, int precision)
{
    // A buffer of 400 holds the fixed notation of the largest finite double, which is 309 digits
    // plus sign, point and two decimals. A failed conversion gives "0".
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, format, precision);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// "hh:nn" or "hh:nn:ss" as a fraction of a day; negative when the text is no time.
double ReadTimeOfDay(const std::string& text)
{
    int part[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = p + text.size();
    int count = 0;
    // Reads up to three numbers separated by ':'. For "12:30" this gives parts {12, 30, 0} and
    // count 2, so the result is (43200 + 1800) / 86400 = 0.520833.
    while (count < 3) {
        const auto [next, ec] = std::from_chars(p, end, part[count]);
        if (ec != std::errc())
            return -1;
        ++count;
        p = next;
        if (p == end || *p != ':')
            break;
        ++p;
    }
    // Rejects trailing text, a lone number such as "7", and fields out of range. A trailing ':' as
    // in "12:30:" already fails in from_chars on the empty rest.
    if (p != end || count < 2 || part[0] > 23 || part[1] > 59 || part[2] > 59 || part[0] < 0 ||
        part[1] < 0 || part[2] < 0)
        return -1;
    return (part[0] * 3600.0 + part[1] * 60.0 + part[2]) / kSecondsPerDay;
}

}  // namespace

std::string TMemberValueText::FormatGeneral(double value)
{
    return TFormatArg::FormatFloat(value);
}

std::string TMemberValueText::FormatShort(double value)
{
    // Infinity and NaN take FormatGeneral's text instead of to_chars's.
    if (!std::isfinite(value))
        return FormatGeneral(value);
    // Six significant digits: 1234567.0 gives "1.23457e+06" and 0.1 gives "0.1".
    return ToChars(value, std::chars_format::general, 6);
}

std::string TMemberValueText::FormatTwoDecimals(double value)
{
    if (!std::isfinite(value))
        return FormatGeneral(value);
    // Always two decimals: 3.14159 gives "3.14" and 5 gives "5.00".
    return ToChars(value, std::chars_format::fixed, 2);
}

int TMemberValueText::TruncateToInt(double value)
{
    // NaN gives 0, and values beyond int saturate. For example, -2.7 gives -2 and 3e9 gives
    // INT_MAX.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(whole);
}

TDateTimeParts TMemberValueText::DecodeDateTime(double days)
{
    using namespace std::chrono;
    days = TCommonFunctions::ClampDateTime(days);
    // The whole part counts days, the fraction's size the time of day, also
    // for dates before 1899-12-30.
    long long whole = static_cast<long long>(std::trunc(days));
    // The fraction's magnitude is taken, so -1.25 gives whole -1 and 21600 seconds, which is 06:00
    // on 1899-12-29. Rounding can reach 86400, as with 0.9999999; the carry then moves one day
    // away from zero and the time becomes 00:00:00.
    long long seconds = std::llround(std::fabs(days - std::trunc(days)) * kSecondsPerDay);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += days < 0 ? -1 : 1;
    }
    // Day 0 is 1899-12-30, day 2 is 1900-01-01.
    const year_month_day date{sys_days{1899y / December / 30} + std::chrono::days{whole}};
    TDateTimeParts parts;
    parts.Year = static_cast<int>(date.year());
    parts.Month = static_cast<int>(static_cast<unsigned>(date.month()));
    parts.Day = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.Hour = static_cast<int>(seconds / 3600);
    parts.Minute = static_cast<int>(seconds / 60 % 60);
    parts.Second = static_cast<int>(seconds % 60);
    return parts;
}

std::string TMemberValueText::FormatShortDate(double days)
{
    const TDateTimeParts parts = DecodeDateTime(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.Year, parts.Month, parts.Day);
    return text;
}

std::string TMemberValueText::FormatLongTime(double days)
{
    const TDateTimeParts parts = DecodeDateTime(days);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.Hour, parts.Minute, parts.Second);
    return text;
}

std::string TMemberValueText::FormatDateTime(double days)
{
    const TDateTimeParts parts = DecodeDateTime(days);
    // A time of exactly midnight is left out: 2.0 gives "1900-01-01", while 2.5 gives "1900-01-01
    // 12:00:00".
    if (parts.Hour == 0 && parts.Minute == 0 && parts.Second == 0)
        return FormatShortDate(days);
    return FormatShortDate(days) + " " + FormatLongTime(days);
}

double TMemberValueText::Now()
{
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    // Local time of day in whole seconds; the clock's sub-second part is dropped by to_time_t.
    localtime_r(&now, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // Days between the local date and the 1899-12-30 epoch, so the result matches what
    // DecodeDateTime reads back.
    const double dayNumber = (sys_days{date} - sys_days{1899y / December / 30}).count();
    return dayNumber + (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / kSecondsPerDay;
}

int TMemberValueText::ReadInteger(const std::string& text)
{
    // Drops one leading '+' and requires the whole text to parse. "+42" gives 42, while "42x", an
    // empty text or a value beyond int gives 0.
    std::string s = ascii_text::Trim(text);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    int value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return !s.empty() && ec == std::errc() && ptr == end ? value : 0;
}

double TMemberValueText::ReadFloat(const std::string& text)
{
    std::string s = ascii_text::Trim(text);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty() || !(ascii_text::IsAsciiDigit(s[0]) || s[0] == '-' || s[0] == '.'))
        return 0;  // no "inf" or "nan"
    double value = 0;
    // ".5" gives 0.5 and "1e3" gives 1000.
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // "-inf" passes the first-character check, so the finiteness test is what turns it into 0.
    return ec == std::errc() && ptr == end && std::isfinite(value) ? value : 0;
}

double TMemberValueText::ReadDateTime(const std::string& text)
{
    const std::string s = ascii_text::Trim(text);
    // Any '-' sends the text to ISO date parsing, and a parsed value outside the allowed range
    // gives 0. Otherwise only "hh:nn" or "hh:nn:ss" is accepted, so "25:00" gives 0.
    if (s.find('-') != std::string::npos) {
        const auto parsed = ParseIsoDateTime(s);
        return parsed && TCommonFunctions::IsDateTimeInRange(parsed->days) ? parsed->days : 0;
    }
    const double time = ReadTimeOfDay(s);
    return time < 0 ? 0 : time;
}
