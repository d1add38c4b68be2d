// TCommonFunctions: creation, identity, character sets, versions, other text
// and the number reading shared by the value conversions.
#include "common/CommonFunctions.h"

#include "common/AsciiText.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>

using namespace ascii_text;

namespace {

// Up to Count characters from the 1-based position Pos; empty past the end.
std::string CopyText(const std::string& text, std::size_t pos, std::size_t count)
{
    // Pos is 1-based, so Pos 0 wraps pos - 1 to the largest size_t and gives an empty text, as
    // does any Pos past the end; Count may run past the end and is cut there.
    return pos - 1 < text.size() ? text.substr(pos - 1, count) : std::string();
}

std::string StripSpaces(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // Only the space character is stripped, not tabs; for "  12 " first is 2 and the last
    // non-space is 3, giving substr(2, 2) = "12".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TCommonFunctions::TCommonFunctions() : random_(std::random_device{}())
{
    // tzset fills the POSIX timezone variable (seconds west of UTC, standard time), so a zone at
    // UTC+1 has timezone -3600 and Bias -60.
    tzset();
    bias_ = static_cast<int>(timezone / 60);
}

int TCommonFunctions::RandomInt(int low, int high)
{
    // Low must not exceed High; both ends can be drawn.
    return std::uniform_int_distribution<int>(low, high)(random_);
}

std::string TCommonFunctions::GetTickCountString()
{
    // The steady clock's starting point is unspecified, so only differences between two such texts
    // mean anything.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// ---- number reading ------------------------------------------------------

bool TCommonFunctions::TryReadNumber(const std::string& text, double& value)
{
    std::string s = StripSpaces(text);
    // std::from_chars accepts a leading "-" but not "+", so the plus is removed first.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    // The first-character test keeps out "inf" and "nan", which from_chars would otherwise accept.
    if (s.empty() || !(IsAsciiDigit(s[0]) || s[0] == '-' || s[0] == '.'))
        return false;  // no "inf" or "nan"
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be consumed, and a value out of double range such as "1e999" fails
    // through ec.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool TCommonFunctions::TryReadInteger(const std::string& text, std::int64_t& value)
{
    std::string s = StripSpaces(text);
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // A value outside the 64-bit range fails here with result_out_of_range, and "1e3" fails
    // because parsing stops at "e"; ReadTruncatedInteger then retries both as a double.
    return !s.empty() && ec == std::errc() && ptr == end;
}

std::int64_t TCommonFunctions::ReadTruncatedInteger(const std::string& text)
{
    std::int64_t exact = 0;
    // The integer reading comes first so integers above 2^53 keep every digit, which the double
    // path would round.
    if (TryReadInteger(text, exact))
        return exact;
    double number = 0;
    if (!TryReadNumber(text, number))
        return 0;
    // Truncation is toward zero: "-3.7" gives -3, "1e3" gives 1000.
    number = std::trunc(number);
    // Outside the 64-bit range the number cannot be stored: taken as no number.
    if (number < -9.2e18 || number > 9.2e18)
        return 0;
    return static_cast<std::int64_t>(number);
}

// ---- character sets ------------------------------------------------------

int TCommonFunctions::GetCharsetByName(const std::string& name)
{
    static const std::map<std::string, int> charsets = {
        {"ENGLISH", 0},       {"ANSI", 0},     {"SYMBOL", 2},     {"MACINTOSH", 77},
        {"JAPANESE", 128},    {"WANSUNG", 129}, {"JOHAB", 130},    {"GB2312", 134},
        {"CHINESEBIG5", 136}, {"GREEK", 161},  {"TURKISH", 162},  {"VIETNAMESE", 163},
        {"HEBREW", 177},      {"ARABIC", 178}, {"BALTIC", 186},   {"RUSSIAN", 204},
        {"THAI", 222},        {"EASTEUROPE", 238}, {"OEM", 255},
    };
    const auto found = charsets.find(UpperCase(Trim(name)));
    return found == charsets.end() ? 1 : found->second;
}

// ---- versions --------------------------------------------------------------

double TCommonFunctions::VersionValue(const std::string& version)
{
    double value = 0;
    double weight = 1000000;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = version.find('.', start);
        std::int64_t part = 0;
        // A failed read can still have written a partial number (for "5a" part is 5), so the part
        // is reset to 0.
        if (!TryReadInteger(version.substr(start, dot - start), part))
            part = 0;
        // Example: "2.5.13" gives 2 * 1000000 + 5 * 1000 + 13 = 2005013; a missing or non-numeric
        // part counts 0, and a part of 1000 or more spills into the place above, so "1.1000" and
        // "2.0" compare equal.
        value += static_cast<double>(part) * weight;
        if (dot == std::string::npos)
            return value;
        weight /= 1000;
        start = dot + 1;
    }
}

int TCommonFunctions::CompareVersions(const std::string& a, const std::string& b)
{
    const double valueA = VersionValue(a);
    const double valueB = VersionValue(b);
    if (valueA == valueB)
        return 0;
    return valueA > valueB ? 1 : -1;
}

// ---- other text --------------------------------------------------------------

std::string TCommonFunctions::FilterChars(const std::string& text, const std::string& charSet)
{
    std::string out;
    // Works byte by byte, so a multi-byte UTF-8 character is kept only in part when just some of
    // its bytes are in CharSet.
    for (const char c : text)
        if (charSet.find(c) != std::string::npos)
            out += c;
    return out;
}

std::string TCommonFunctions::TrimRightBlanks(const std::string& text)
{
    const std::size_t last = text.find_last_not_of("\t\n\r ");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

bool TCommonFunctions::IsValidEmail(const std::string& text)
{
    if (text.size() <= 2 || text[0] == '@' || !IsAsciiLetter(text.back()))
        return false;
    int atSigns = 0;
    for (const char c : text) {
        if (c == '@')
            ++atSigns;
        else if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && c != '.' && c != '_')
            return false;
    }
    // Exactly one "@" is required; dots may stand anywhere.
    return atSigns == 1;
}

std::string TCommonFunctions::ColorToHex(std::int32_t color)
{
    char digits[16];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(color), 16);
    std::string hex = UpperCase(std::string(digits, end));
    if (hex.size() < 6)
        hex.insert(0, 6 - hex.size(), '0');
    // Example: color 0x0080FF is written "80FF", padded to "0080FF", and reordered to "FF" + "80"
    // + "00" = "FF8000".
    return hex.substr(4, 2) + hex.substr(2, 2) + hex.substr(0, 2);
}

std::int32_t TCommonFunctions::HexToColor(const std::string& text)
{
    // The reverse of ColorToHex: "FF8000" gives "00" + "80" + "FF" = "0080FF", read as 0x80FF; an
    // empty text yields no digits and returns 0.
    const std::string hex = CopyText(text, 5, 2) + CopyText(text, 3, 2) + CopyText(text, 1, 2);
    std::uint32_t value = 0;
    const char* end = hex.data() + hex.size();
    const auto [ptr, ec] = std::from_chars(hex.data(), end, value, 16);
    if (hex.empty() || ec != std::errc() || ptr != end)
        return 0;
    return static_cast<std::int32_t>(value);
}
