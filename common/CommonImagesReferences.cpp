// TCommonImages: image references in HTML text.
#include "common/CommonImages.h"

#include "common/AsciiText.h"
#include "common/RegexPattern.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <vector>

using namespace ascii_text;

namespace {

// Case-insensitive, "." crossing lines, "^" and "$" at the start and end of
// the whole text.
TRegexPattern ImagePattern(const char* pattern)
{
    return TRegexPattern(pattern, roCaseless | roDotAll | roDollarEndOnly);
}

// A piece of a text: where it starts and how many bytes it has.
struct TSpan {
    std::size_t start = 0;
    std::size_t size = 0;
};

// Calls Found with the span of every match, left to right; stops at the
// first failure of the matcher (such as its backtracking limit).
void ForEachMatch(const TRegexPattern& pattern, const std::string& text, const std::function<void(TSpan)>& found)
{
    pattern.ForEachMatch(text, [&](const TRegexMatch& match) { found({match.Start(), match.End() - match.Start()}); });
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// The value of the last Name attribute ("src=", "background=") of the tag
// at Tag: between quotes when it starts with one, else up to the first
// blank or ">". Its size is 0 when there is none.
TSpan AttributeValue(const std::string& text, TSpan tag, const std::string& name)
{
    const std::string lower = LowerCase(text.substr(tag.start, tag.size));
    const std::size_t at = lower.rfind(name);
    if (at == std::string::npos)
        return {};
    std::size_t begin = at + name.size();
    std::size_t end = lower.size();
    if (end > begin && lower[end - 1] == '>')
        --end;
    if (begin < end && IsQuote(lower[begin])) {
        const std::size_t close = lower.find(lower[begin], begin + 1);
        ++begin;
        end = close == std::string::npos ? end : close;
    } else {
        std::size_t stop = begin;
        while (stop < end && !IsBlank(lower[stop]))
            ++stop;
        end = stop;
    }
    return {tag.start + begin, end > begin ? end - begin : 0};
}

// The address inside "url(...)": blanks and quotes around it removed.
TSpan UrlValue(TSpan match, const std::string& text)
{
    std::size_t first = match.start + 4;  // after "url("
    std::size_t last = match.start + match.size - 1;  // at ")"
    while (first < last && IsBlank(text[first]))
        ++first;
    if (first < last && IsQuote(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    if (last > first && IsQuote(text[last - 1]))
        --last;
    return {first, last - first};
}

// The places of every image reference of an HTML text, in this order: the
// src values of img and input tags, the background attribute values, then
// the url(...) values of style text; empty values left out.
std::vector<TSpan> ImageReferences(const std::string& html)
{
    static const TRegexPattern sources = ImagePattern(R"(<(img|input)\s+[^>]*src=[^>]*>)");
    static const TRegexPattern backgrounds = ImagePattern(R"(<[^>]*background=[^>]*>)");
    static const TRegexPattern urls = ImagePattern(R"(url\([^)]*\))");
    std::vector<TSpan> spans;
    const auto add = [&spans](TSpan span) {
        if (span.size > 0)
            spans.push_back(span);
    };
    ForEachMatch(sources, html, [&](TSpan tag) { add(AttributeValue(html, tag, "src=")); });
    ForEachMatch(backgrounds, html, [&](TSpan tag) { add(AttributeValue(html, tag, "background=")); });
    ForEachMatch(urls, html, [&](TSpan match) { add(UrlValue(match, html)); });
    return spans;
}

// The number an entry's id stands for; 0 when it is none.
int EntryId(const std::string& text)
{
    const std::string trimmed = Trim(text);
    int id = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), id);
    return error == std::errc() && end == trimmed.data() + trimmed.size() ? id : 0;
}

}  // namespace

void TCommonImages::ExtractImageUrls(const std::string& html, std::vector<std::string>& list)
{
    for (const TSpan& span : ImageReferences(html))
        list.push_back(html.substr(span.start, span.size));
}

std::string TCommonImages::ReplaceImageUrls(const std::string& html, const std::vector<std::string>& entries,
                                            TAbstractDBConnection& connection, const std::string& catalogCode)
{
    std::map<std::string, std::string> replacements;  // old reference -> catalog address; the first entry wins
    for (const std::string& entry : entries) {
        const std::size_t equals = entry.find('=');
        const std::string from = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        if (from.empty() || replacements.contains(from))
            continue;
        const std::string fileName = GetImageFileName(EntryId(entry.substr(0, equals)), connection, catalogCode);
        if (!fileName.empty())
            replacements.emplace(from, "../images/" + fileName);
    }
    if (replacements.empty())
        return html;

    // Only a reference's whole value is replaced: "a.gif" is not a part of
    // "banana.gif", nor of a link or of the visible text.
    std::vector<TSpan> spans = ImageReferences(html);
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.start < b.start; });
    std::string result;
    result.reserve(html.size());
    std::size_t copied = 0;
    for (const TSpan& span : spans) {
        if (span.start < copied)
            continue;  // found twice (a tag with src and background)
        const auto found = replacements.find(html.substr(span.start, span.size));
        if (found == replacements.end())
            continue;
        result.append(html, copied, span.start - copied);
        result += found->second;
        copied = span.start + span.size;
    }
    result.append(html, copied, std::string::npos);
    return result;
}
