#include "CaptionOrder.h"

#include <string>

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

namespace caption_order {

namespace {

struct TLocales {
    locale_t CaseMapping = nullptr;  // lower case of every script
    locale_t Collation = nullptr;    // the user's order of letters
};

// Made once and never freed: newlocale changes nothing process-wide.
const TLocales& Locales()
{
    static const TLocales locales = [] {
        TLocales made;
        made.CaseMapping = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!made.CaseMapping)
            made.CaseMapping = ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
        made.Collation = ::newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(nullptr));
        if (!made.Collation)
            made.Collation = ::newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(nullptr));
        return made;
    }();
    return locales;
}

// The code point of a UTF-8 sequence at Text[At] (At moves past it); a byte
// that starts no valid sequence stands for itself in a range no text uses.
wchar_t NextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int length = 0;
    char32_t code = 0;
    if (first < 0x80) {
        ++at;
        return first;
    }
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    }
    bool valid = length > 0 && at + static_cast<std::size_t>(length) <= text.size();
    for (int i = 1; valid && i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters.
    valid = valid && !(length == 3 && code < 0x800) && !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) &&
            !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) {
        ++at;
        return static_cast<wchar_t>(0xDC00 + first);  // as a lone surrogate: never a decoded character
    }
    at += static_cast<std::size_t>(length);
    return static_cast<wchar_t>(code);
}

std::wstring Folded(std::string_view text)
{
    std::wstring folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const wchar_t code = NextCodePoint(text, at);
        if (code != 0)
            folded.push_back(static_cast<wchar_t>(::towlower_l(static_cast<wint_t>(code), Locales().CaseMapping)));
    }
    return folded;
}

}  // namespace

int Compare(std::string_view a, std::string_view b)
{
    const std::wstring left = Folded(a);
    const std::wstring right = Folded(b);
    if (left == right)
        return 0;
    const int collated = ::wcscoll_l(left.c_str(), right.c_str(), Locales().Collation);
    if (collated != 0)
        return collated;
    // Texts the locale ranks alike still have one order.
    return left < right ? -1 : 1;
}

}  // namespace caption_order
