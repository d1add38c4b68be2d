/*
 * Maps an editor's plug-in name and class tag to a mode, then uses that mode as an index into a
 * row table to fill in default class tags and the colouring. The other functions hold text rules.
 * JSP sources lose trailing whitespace, and a lone line break in a design part counts as empty.
 * Editable-region markers of templates are found with PCRE2 patterns that share one opening
 * prefix.
 */
#include "editors/framework/html/SourceEditorMode.h"

#include "common/AsciiText.h"

#include "common/RegexPattern.h"
#include "storage/NameValueLines.h"

#include <algorithm>
#include <set>

namespace {

struct TModeRow {
    int mode;
    const char* defaultClass;
    TSourceColouring colouring;
};

// Rows are indexed by the mode value, so their order must stay that of the TSourceMode
// enumerators, 0 to 7.
constexpr TModeRow kRows[] = {
    {smDesign, "", TSourceColouring::Html},
    {smXml, "XmlData", TSourceColouring::Xml},
    {smCss, "CSSData", TSourceColouring::Css},
    {smJavaScript, "JavaScript", TSourceColouring::JavaScript},
    {smHtmlParams, "XmlData", TSourceColouring::Html},
    {smPhp, "PHPData", TSourceColouring::Php},
    {smAsp, "ASPData", TSourceColouring::Html},
    {smJsp, "JSPData", TSourceColouring::Html},
};

int ModeOf(const std::string& name, const std::string& classTag)
{
    // Tried in this order; the first that matches wins.
    if (name.rfind("CommonXmlSourcesEditor", 0) == 0)
        return smXml;
    if (name == "CommonCSSSourcesEditor")
        return smCss;
    // From here on a class tag also decides: the name "CommonCSSSourcesEditor" with class
    // "PHPData" still gives smCss, but an unknown name with class "ASPData" gives smAsp.
    if (name == "CommonPHPSourcesEditor" || classTag == "PHPData")
        return smPhp;
    if (name == "CommonASPSourcesEditor" || classTag == "ASPData")
        return smAsp;
    if (name == "CommonJSPSourcesEditor" || classTag == "JSPData")
        return smJsp;
    if (name == "CommonJavaScriptSourcesEditor")
        return smJavaScript;
    if (name == "CommonHtmlSourcesEditor")
        return smHtmlParams;
    return smDesign;
}

// The opening shared by both marker patterns: a comment start, optional blanks, either keyword
// (matched caselessly), then optional blanks.
const char* const kMarker = R"(<!--\s*(#BeginEditable|TemplateBeginEditable)\s*)";

// Escapes the characters a PCRE2 pattern gives a meaning to.
std::string QuoteForPattern(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // For example "a.b" becomes "a\.b", so a section name matches only as literal text.
        if (std::string_view("\\^$.|?*+()[]{}/#-").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

TSourceEditorMode TSourceEditorMode::Choose(const std::string& pluginName, const std::string& classTag,
                                            const std::string& memberTag, bool onlyTop)
{
    TSourceEditorMode result;
    result.Mode = ModeOf(pluginName, classTag);
    const TModeRow& row = kRows[result.Mode];
    result.Colouring = row.colouring;
    // The design mode keeps empty class and member tags and is the only mode whose TopOnly comes
    // from onlyTop.
    if (result.Mode == smDesign) {
        result.TopOnly = onlyTop;
        return result;
    }
    result.ClassTag = classTag.empty() ? row.defaultClass : classTag;
    result.MemberTag = memberTag.empty() ? "SourceCode" : memberTag;
    result.TopOnly = true;
    result.XmlTools = result.Mode == smXml;
    return result;
}

std::string TSourceEditorMode::StoredText(const std::string& text) const
{
    if (Mode != smJsp)
        return text;
    // A text made only of blanks and line breaks is stored as empty.
    const auto last = text.find_last_not_of(" \t\r\n");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string TSourceEditorMode::StoredDesignPart(const std::string& text)
{
    return text == "\r\n" || text == "\n" ? std::string() : text;
}

std::vector<std::string> TSourceEditorMode::SectionNames(const std::string& text)
{
    static const TRegexPattern marker(std::string(kMarker) + "[^>]*>", roCaseless);
    std::set<std::string> names;
    marker.ForEachMatch(text, [&](const TRegexMatch& match) {
        std::string found = match.Group(text);
        // Every comment closing inside the matched text is removed before the name is cut out.
        for (std::size_t end; (end = found.find("-->")) != std::string::npos;)
            found.erase(end, 3);
        // The name follows the keyword; a "#BeginEditable" marker is read from
        // the same offset, which its shorter keyword and blank also reach.
        const std::size_t keyword = ascii_text::LowerCase(found).find("templatebegineditable");
        // 21 is the length of "templatebegineditable", so the name is read from just after that
        // keyword.
        const std::size_t from = keyword != std::string::npos ? keyword + 21 : 20;
        std::string name = from < found.size() ? ascii_text::Trim(found.substr(from)) : std::string();
        std::erase(name, '"');
        if (!name.empty())
            names.insert(name);
    });
    return {names.begin(), names.end()};
}

long long TSourceEditorMode::FindSection(const std::string& text, const std::string& name)
{
    // Unlike SectionNames, this needs the name in double quotes right after the prefix; the match
    // start is the offset of the "<!--" that opens the marker.
    const TRegexPattern pattern(std::string(kMarker) + "\"" + QuoteForPattern(name) + "\"[^>]*>", roCaseless);
    TRegexMatch match(pattern);
    return pattern.Match(text, 0, match) > 0 ? static_cast<long long>(match.Start()) : -1;
}

std::string TSourceEditorMode::ValueIn(const std::vector<std::string>& lines, const std::string& name)
{
    return ValueOfName(lines, name);
}
