/*
 * Adds a viewport meta element to a stored HTML page by text search, not by parsing. A case-folded
 * copy is searched for tags, and its positions cut the original page, which relies on both having
 * the same length.
 */
#include "generation/PageViewport.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kViewport = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";

// The position after the start tag "<Name" ... ">" (Name in lower case); npos without one.
std::size_t AfterStartTag(const std::string& lower, const std::string& name)
{
    const std::string open = "<" + name;
    for (std::size_t at = lower.find(open); at != std::string::npos; at = lower.find(open, at + 1)) {
        // At the text's end next is '\0', which is no blank, so that match is skipped. A start tag
        // with no closing ">" ends the search with npos.
        const char next = at + open.size() < lower.size() ? lower[at + open.size()] : '\0';
        if (next != '>' && !std::isspace(static_cast<unsigned char>(next)))
            continue;  // "<header", "<html5" ...
        const std::size_t end = lower.find('>', at);
        return end == std::string::npos ? std::string::npos : end + 1;
    }
    return std::string::npos;
}

}  // namespace

std::string AddViewport(const std::string& html)
{
    const std::string lower = ascii_text::LowerCase(html);
    // A meta element naming the viewport: the page's own stays.
    for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 1)) {
        const std::size_t end = lower.find('>', at);
        // The word is looked for in the whole tag up to its ">", or up to the text's end without
        // one, so a viewport in the content attribute counts too.
        if (lower.substr(at, end == std::string::npos ? std::string::npos : end - at).find("viewport") !=
            std::string::npos)
            return html;
    }
    std::string copy;
    const std::size_t head = AfterStartTag(lower, "head");
    if (head != std::string::npos)
        return copy.append(html, 0, head).append(kViewport).append(html, head, std::string::npos);
    // Without a head, a new one goes right after the html start tag: "<html><body>" becomes
    // "<html><head>", the meta element, "</head><body>".
    const std::size_t root = AfterStartTag(lower, "html");
    if (root != std::string::npos)
        return copy.append(html, 0, root)
            .append("<head>")
            .append(kViewport)
            .append("</head>")
            .append(html, root, std::string::npos);
    return html;
}
