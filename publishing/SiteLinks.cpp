/*
 * Collects, for each page of a publishing run, the set of site pages its links lead to, and
 * answers two questions from them. AddPage scans a page's HTML for "href=" attributes, cuts each
 * value out with AttributeValue and maps it through Target to a path below the site folder.
 * AddName records alternative names that lead to a page. Dead checks every page's targets against
 * the files actually written, and Unreached walks the links breadth-first from the start pages,
 * following alternative names. Both read only what AddPage and AddName have collected, so every
 * page must be added before either is asked.
 */
#include "publishing/SiteLinks.h"

#include "common/AsciiText.h"

#include <deque>

namespace {

// The value of the attribute that starts at Pos (after "href="), quoted or not.
std::string AttributeValue(const std::string& html, std::size_t pos)
{
    // A "href=" at the very end of the text has no value: empty.
    if (pos >= html.size())
        return {};
    const char quote = html[pos];
    // A quoted value runs to the matching quote; an unclosed quote gives empty rather than the
    // rest of the page.
    if (quote == '"' || quote == '\'') {
        const std::size_t end = html.find(quote, pos + 1);
        return end == std::string::npos ? std::string() : html.substr(pos + 1, end - pos - 1);
    }
    // An unquoted value ends at a blank or at ">", or at the end of the text.
    const std::size_t end = html.find_first_of(" \t\r\n>", pos);
    return html.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

// One path component: a colon is refused too, so "mailto:a.html" or "http:x.html" never counts as
// a file beside the page.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

}  // namespace

std::string TSiteLinks::Target(const std::string& page, const std::string& link)
{
    std::string path = ascii_text::Trim(link);
    // Query and fragment go: "12.html#top" and "12.html?x=1" both become "12.html".
    path = path.substr(0, path.find_first_of("#?"));
    // At least one character before a case-insensitive ".html": ".html" alone and "pic.png" give
    // nothing.
    if (path.size() < 6 || ascii_text::LowerCase(path.substr(path.size() - 5)) != ".html")
        return {};
    const std::size_t slash = page.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : page.substr(0, slash);
    // "name.html" beside the page, or "../<folder>/name.html" from a language folder.
    if (IsPlainFileName(path))
        return folder.empty() ? path : folder + "/" + path;
    // Only from a page exactly one folder deep: "../DE/12.html" from "EN/3.html" gives
    // "DE/12.html"; from "3.html" or "A/B/3.html" it gives nothing.
    if (path.rfind("../", 0) == 0 && !folder.empty() && folder.find('/') == std::string::npos) {
        const std::string rest = path.substr(3);
        const std::size_t inner = rest.find('/');
        if (inner != std::string::npos && IsPlainFileName(rest.substr(0, inner)) &&
            IsPlainFileName(rest.substr(inner + 1)))
            return rest;
    }
    return {};
}

void TSiteLinks::AddPage(const std::string& page, const std::string& html)
{
    // "href=" is searched for case-insensitively, but the value is read from the original text at
    // the same offset, so the link keeps its case.
    const std::string lower = ascii_text::LowerCase(html);
    // The entry is made even for a page without links, so every added page counts for Dead and
    // Unreached.
    std::set<std::string>& targets = links_[page];
    for (std::size_t at = lower.find("href="); at != std::string::npos; at = lower.find("href=", at + 5)) {
        // Only an attribute: "href=" after a blank, as in <a href="…">.
        if (at == 0 || (lower[at - 1] != ' ' && lower[at - 1] != '\t' && lower[at - 1] != '\n' &&
                        lower[at - 1] != '\r'))
            continue;
        const std::string target = Target(page, AttributeValue(html, at + 5));
        // A link of a page to itself is not a link to another page.
        if (!target.empty() && target != page)
            targets.insert(target);
    }
}

std::vector<std::pair<std::string, std::vector<std::string>>> TSiteLinks::Dead(
    const std::set<std::string>& written) const
{
    std::vector<std::pair<std::string, std::vector<std::string>>> dead;
    // links_ is an ordered map and each target set is ordered, so the result follows the pages'
    // names and then the targets' names.
    for (const auto& [page, targets] : links_) {
        std::vector<std::string> missing;
        for (const std::string& target : targets)
            if (!written.count(target))
                missing.push_back(target);
        if (!missing.empty())
            dead.emplace_back(page, std::move(missing));
    }
    return dead;
}

void TSiteLinks::AddName(const std::string& name, const std::string& page)
{
    // A later name for the same alternative replaces the earlier one.
    if (name != page)
        names_[name] = page;
}

std::vector<std::string> TSiteLinks::Unreached(const std::vector<std::string>& starts) const
{
    // One step only: an alternative name leads to its page, and that page is not looked up again.
    const auto pageOf = [this](const std::string& name) {
        const auto other = names_.find(name);
        return other == names_.end() ? name : other->second;
    };
    std::set<std::string> reached;
    std::deque<std::string> next;
    // A start that is not a page added is skipped; a start given twice (or under two names) is
    // queued once.
    for (const std::string& start : starts)
        if (links_.count(pageOf(start)) && reached.insert(pageOf(start)).second)
            next.push_back(pageOf(start));
    if (reached.empty())
        return {};  // no start page among the pages: nothing to judge from
    while (!next.empty()) {
        const auto page = links_.find(next.front());
        next.pop_front();
        if (page == links_.end())
            continue;
        for (const std::string& target : page->second)
            if (const std::string to = pageOf(target); links_.count(to) && reached.insert(to).second)
                next.push_back(to);
    }
    std::vector<std::string> unreached;
    // Whatever remains unreached is listed in the order of the pages' names.
    for (const auto& [page, targets] : links_)
        if (!reached.count(page))
            unreached.push_back(page);
    return unreached;
}
