/*
 * Turns the design view's edited node tree back into a template's XSL, and prepares the HTML that
 * the design view edits. EditableHtml runs the forward conversion and rewrites self-closed
 * non-void elements so the HTML parser keeps their extent. EditableMasterParts splits a master's
 * HTML into its body start tag, its body content and the CSS of the style elements before the
 * body. Convert finds the edited span of the original XSL, learns the template's name spellings
 * and escaped entities from it, and splices in the text that TWriter writes for the design tree,
 * collecting any names it cannot write. SameStyleSheet parses two style sheets and walks them side
 * by side to describe the first difference.
 */
#include "generation/ConverterHtml2Xsl.h"

#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CommonFunctions.h"
#include "common/RegexPattern.h"
#include "common/WellKnownIds.h"
#include "common/XmlPtr.h"
#include "generation/ConverterXsl2Html.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

using namespace ascii_text;

namespace {

// The namespace URI that IsXslText checks, so an XSLT text element counts whatever prefix it uses.
constexpr const char* kXslNamespace = "http://www.w3.org/1999/XSL/Transform";

// A name XML allows for an element or an attribute (with a prefix or not):
// a letter, "_" or ":" first, then letters, digits, "-", "_", "." and ":";
// bytes of non-ASCII characters count as letters.
bool IsXmlName(const std::string& name)
{
    // An empty name is no name, and returning here also keeps name[0] in range.
    if (name.empty())
        return false;
    const auto letter = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    };
    if (!letter(static_cast<unsigned char>(name[0])))
        return false;
    // The loop checks the first byte again, which the letter test has already passed. For example,
    // "data-id" passes, "1a" fails at its first byte and "a b" fails at the blank.
    for (unsigned char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.')
            return false;
    return true;
}

// The content of the first body element in [From, To) of Text: from the end
// of its start tag (found from TagStart) to the start of the last "</body>"
// before To.
bool FindBodyElement(const std::string& text, std::size_t from, std::size_t to, std::size_t& tagStart,
                     std::size_t& start, std::size_t& end)
{
    // Matches "<body" followed by a blank and attributes, or directly by ">", so "<bodyx>" is not
    // taken. Quoted values may hold ">". The match is caseless, as HTML tag names are.
    static const TRegexPattern opening("<body(?:\\s(?:[^>\"']|\"[^\"]*\"|'[^']*')*)?>", roCaseless);
    TRegexMatch match(opening);
    // A start tag that ends past To lies outside the span and counts as not found.
    if (opening.Match(text, from, match) <= 0 || match.End() > to)
        return false;
    tagStart = match.Start();
    start = match.End();
    // The search runs in a lower-case copy of [Start, To) so that "</BODY>" matches too. Offsets
    // in Lower are added to Start.
    const std::string lower = LowerCase(text.substr(start, to - start));
    // Walks the "</body" occurrences from the last back to the first. When a match is at 0 the
    // loop stops instead of searching from npos.
    for (std::size_t at = lower.rfind("</body"); at != std::string::npos;
         at = at == 0 ? std::string::npos : lower.rfind("</body", at - 1)) {
        std::size_t after = at + 6;
        while (after < lower.size() && std::isspace(static_cast<unsigned char>(lower[after])))
            ++after;
        // Only "</body" followed by blanks and ">" is an end tag, and "</bodyx>" is passed over.
        // For example, in "<p/></body >" the match at 4 has a blank at 10 and ">" at 11, so End is
        // Start + 4.
        if (after < lower.size() && lower[after] == '>') {
            end = start + at;
            return true;
        }
    }
    return false;
}

// Where the edited part of a template's text starts and ends: the content of
// the template the forward conversion cuts out (the last start tag of that
// template, up to the first end tag of a template after it); of a master
// template, the content of the body element in it. What lies around a
// master's body (the doctype, the html element's attributes, the head) is
// no part of the edited page: the HTML parser would move it.
bool FindContent(const std::string& xsl, int templateItemType, std::size_t& start, std::size_t& end)
{
    // With DotAll, the greedy "^.*" makes each pattern run up to the last such start tag in the
    // text. Match.End() is then the first byte after that tag.
    static const TRegexPattern body("^.*<xsl:template\\s*name=\"body\"\\s*>", roCaseless | roDotAll);
    static const TRegexPattern master("^.*<xsl:template\\s*match=\"/\"\\s*>", roCaseless | roDotAll);
    const TRegexPattern* opening = nullptr;
    if (templateItemType == kBodyTemplateType)
        opening = &body;
    else if (templateItemType == kMasterTemplateType)
        opening = &master;
    else
        return false;
    TRegexMatch match(*opening);
    if (opening->Match(xsl, 0, match) <= 0)
        return false;
    start = match.End();
    static const TRegexPattern closing("</xsl:template>", roCaseless);
    TRegexMatch closed(closing);
    // The content ends at the first "</xsl:template>" after its start. Without one the template
    // cannot be edited.
    if (closing.Match(xsl, start, closed) <= 0)
        return false;
    end = closed.Start();
    if (templateItemType == kBodyTemplateType)
        return true;
    // A master narrows Start and End in place to its body's content. If the template has no body
    // element with an end tag, the whole call fails.
    std::size_t tag = 0;
    return FindBodyElement(xsl, start, end, tag, start, end);
}

// The name as written, with its prefix, e.g. "xsl:value-of". Without a prefix the bare name is
// returned.
std::string QualifiedName(const xmlNs* ns, const xmlChar* name)
{
    std::string result;
    if (ns && ns->prefix)
        result = std::string(reinterpret_cast<const char*>(ns->prefix)) + ":";
    return result + reinterpret_cast<const char*>(name);
}

// The spelling the template gives each name, found by its lower-case form.
// A name the template spells in two ways has no spelling of its own: the
// parser's form stays (and the round trip tells whether that is right).
class TSpellings {
public:
    // A template that is not well-formed XML leaves no spellings, so Of then returns every name
    // unchanged.
    void Collect(const std::string& xsl)
    {
        TXmlDocPtr doc(xmlReadMemory(xsl.data(), static_cast<int>(xsl.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
        if (doc)
            Walk(xmlDocGetRootElement(doc.get()));
    }
    // Returns the name as given when it is unknown or ambiguous. For example, after "viewBox" was
    // collected, Of("viewbox") returns "viewBox".
    std::string Of(const std::string& name) const
    {
        const auto found = spellings_.find(LowerCase(name));
        return found == spellings_.end() || ambiguous_.count(found->first) ? name : found->second;
    }

private:
    void Add(const std::string& name)
    {
        // The first spelling of each lower-case key is kept. A second, different one (say "Id"
        // after "id") marks the key ambiguous for good.
        const auto [at, added] = spellings_.emplace(LowerCase(name), name);
        if (!added && at->second != name)
            ambiguous_.insert(at->first);
    }
    void Walk(xmlNode* node)
    {
        // Walks siblings in a loop and children by recursion. Only elements carry names, so texts,
        // comments and other nodes are skipped.
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            Add(QualifiedName(node->ns, node->name));
            for (xmlAttr* a = node->properties; a; a = a->next)
                Add(QualifiedName(a->ns, a->name));
            // Namespace declarations are attributes on the HTML side, so their names are recorded
            // too: "xmlns" for a declaration without a prefix.
            for (xmlNs* ns = node->nsDef; ns; ns = ns->next)
                Add(ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char*>(ns->prefix)) : "xmlns");
            Walk(node->children);
        }
    }

    // Lower-case name to the first spelling seen.
    std::map<std::string, std::string> spellings_;
    // Lower-case names met in more than one spelling.
    std::set<std::string> ambiguous_;
};

// Named entities of HTML (up to six letters, as the forward conversion
// unwraps them) and their characters.
const std::map<std::string, std::uint32_t>& HtmlEntities()
{
    // The values are Unicode code points, which WrappedEntities writes as UTF-8 to match the
    // characters in the design's text. Names are case-sensitive, so "dagger" and "Dagger" are
    // separate keys.
    static const std::map<std::string, std::uint32_t> entities = {
        {"nbsp", 160},   {"iexcl", 161},  {"cent", 162},   {"pound", 163},  {"curren", 164}, {"yen", 165},
        {"brvbar", 166}, {"sect", 167},   {"uml", 168},    {"copy", 169},   {"ordf", 170},   {"laquo", 171},
        {"not", 172},    {"shy", 173},    {"reg", 174},    {"macr", 175},   {"deg", 176},    {"plusmn", 177},
        {"sup2", 178},   {"sup3", 179},   {"acute", 180},  {"micro", 181},  {"para", 182},   {"middot", 183},
        {"cedil", 184},  {"sup1", 185},   {"ordm", 186},   {"raquo", 187},  {"frac14", 188}, {"frac12", 189},
        {"frac34", 190}, {"iquest", 191}, {"times", 215},  {"divide", 247}, {"ensp", 8194},  {"emsp", 8195},
        {"thinsp", 8201}, {"zwnj", 8204}, {"zwj", 8205},   {"lrm", 8206},   {"rlm", 8207},   {"ndash", 8211},
        {"mdash", 8212}, {"lsquo", 8216}, {"rsquo", 8217}, {"sbquo", 8218}, {"ldquo", 8220}, {"rdquo", 8221},
        {"bdquo", 8222}, {"dagger", 8224}, {"Dagger", 8225}, {"bull", 8226}, {"hellip", 8230}, {"permil", 8240},
        {"prime", 8242}, {"Prime", 8243}, {"lsaquo", 8249}, {"rsaquo", 8250}, {"euro", 8364}, {"trade", 8482},
        {"larr", 8592},  {"uarr", 8593},  {"rarr", 8594},  {"darr", 8595},  {"harr", 8596},  {"minus", 8722},
    };
    return entities;
}

// The attributes XSLT 1.0 gives its elements (all of them in one list):
// another attribute without a prefix on an XSL element, such as a style
// the design view put on it, makes no style sheet.
bool IsXsltAttribute(const std::string& name)
{
    static const std::set<std::string> names = {
        "name", "select", "test", "match", "mode", "priority", "use-attribute-sets", "namespace", "terminate",
        "disable-output-escaping", "value", "level", "count", "from", "format", "lang", "letter-value",
        "grouping-separator", "grouping-size", "data-type", "order", "case-order", "href", "version", "id",
        "exclude-result-prefixes", "extension-element-prefixes", "elements", "method", "encoding",
        "omit-xml-declaration", "standalone", "doctype-public", "doctype-system", "cdata-section-elements", "indent",
        "media-type", "use", "stylesheet-prefix", "result-prefix", "decimal-separator", "infinity", "minus-sign",
        "NaN", "percent", "per-mille", "zero-digit", "digit", "pattern-separator"};
    // Any name with a colon, such as xml:space, passes as well.
    return names.count(name) > 0 || name.find(':') != std::string::npos;
}

// The characters of the named entities the template's content writes as
// escaped xsl:text (UTF-8 form to entity name): they go back into that form.
std::map<std::string, std::string> WrappedEntities(const std::string& content)
{
    std::map<std::string, std::string> result;
    // Matches a run of one or more "&amp;name;" references, each name up to six letters, as the
    // only content of such an xsl:text. Group 1 is the whole run.
    static const TRegexPattern wrapped(
        "<xsl:text disable-output-escaping=\"yes\">((&amp;[A-Za-z]{1,6};)+)</xsl:text>", roCaseless);
    wrapped.ForEachMatch(content, [&](const TRegexMatch& match) {
        const std::string references = match.Group(content, 1);
        // The pattern ensures that each reference ends in ';', so the search after the five bytes
        // of "&amp;" always finds it within the run.
        for (std::size_t at = references.find("&amp;"); at != std::string::npos;
             at = references.find("&amp;", at + 1)) {
            const std::size_t semicolon = references.find(';', at + 5);
            const std::string name = references.substr(at + 5, semicolon - at - 5);
            // A name not in HtmlEntities gets no entry. When two names give the same character,
            // emplace keeps the first one.
            const auto entity = HtmlEntities().find(name);
            if (entity != HtmlEntities().end()) {
                std::string character;
                AppendUtf8(character, entity->second);
                result.emplace(character, name);
            }
        }
    });
    return result;
}

// Line breaks and tabs in values are written as they are: the template's
// own text had them so (XML reads them as blanks, as it read the template).
void AppendEscaped(std::string& out, const std::string& text, bool attribute)
{
    // '>' is escaped too. '\'' is never escaped, since attribute values are written in double
    // quotes.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // A quote needs escaping only inside an attribute value, which TWriter delimits with '"'.
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

// The length of the UTF-8 character at Pos (1 for a stray byte).
std::size_t CharLength(const std::string& text, std::size_t pos)
{
    // The length comes from the lead byte, e.g. 0xE2 gives 3. A continuation byte, or a sequence
    // that the text cuts short, gives 1, so callers always advance and never read past the end.
    const auto c = static_cast<unsigned char>(text[pos]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return pos + length <= text.size() ? length : 1;
}

// Writes a design node tree as XML text for the template. Names get the template's spellings back,
// bdo elements with an xsl attribute become XSL elements, and characters the template wrote as
// escaped entities get that form back. Whatever cannot be written is dropped and named once in
// Rejected, a list the caller owns.
class TWriter {
public:
    TWriter(const TSpellings& spellings, std::map<std::string, std::string> entities,
            std::vector<std::string>& rejected)
        : spellings_(spellings), entities_(std::move(entities)), rejected_(rejected)
    {
    }

    // InXslText is true for the direct children of an xsl:text element. It stops Text from
    // wrapping entities in a nested xsl:text, which XSLT does not allow inside xsl:text.
    void Node(const TDesignNode& node, std::string& out, bool inXslText)
    {
        switch (node.Kind) {
        case TDesignNode::TKind::Text:
            Text(node.Value, out, inXslText);
            return;
        case TDesignNode::TKind::Comment:
            // XML does not allow "--" inside a comment, nor one that ends in "-".
            if (node.Value.find("--") != std::string::npos || (!node.Value.empty() && node.Value.back() == '-')) {
                // A rejected comment is left out of the output and reported in full.
                Reject("<!--" + node.Value + "-->");
                return;
            }
            out += "<!--" + node.Value + "-->";
            return;
        case TDesignNode::TKind::Element:
            Element(node, out);
            return;
        }
    }

    // Convert calls this on the design root, so the root itself is not written, only its content.
    void Children(const TDesignNode& node, std::string& out, bool inXslText)
    {
        for (const TDesignNode& child : node.Children)
            Node(child, out, inXslText);
    }

private:
    // Each rejected name is reported once, in the order first met.
    void Reject(const std::string& name)
    {
        for (const std::string& known : rejected_)
            if (known == name)
                return;
        rejected_.push_back(name);
    }

    void Element(const TDesignNode& node, std::string& out)
    {
        std::string name;
        const std::string* xslName = nullptr;
        // A bdo element (in any case) whose xsl attribute is a simple name stands for an XSL
        // element. For example, <bdo xsl="value-of" select="x"> is written as <xsl:value-of
        // select="x"/>. With several such attributes, the last one wins.
        if (LowerCase(node.Name) == "bdo")
            for (const auto& [attribute, value] : node.Attributes)
                if (LowerCase(attribute) == "xsl" && TCommonFunctions::IsSimpleName(value))
                    xslName = &value;
        if (xslName)
            name = "xsl:" + *xslName;
        else
            name = spellings_.Of(node.Name);
        // An element whose name is not an XML name is dropped with all its children, and its name
        // is reported as the design gave it.
        if (!IsXmlName(name)) {
            Reject(node.Name);
            return;
        }
        out += "<" + name;
        for (const auto& [attribute, value] : node.Attributes) {
            // The xsl attribute only chose the element's name and is not written, in any spelling.
            if (xslName && LowerCase(attribute) == "xsl")
                continue;
            const std::string spelled = spellings_.Of(attribute);
            if (!IsXmlName(spelled)) {
                Reject(attribute);
                continue;
            }
            // An XSL element takes only XSLT's attributes. For example, a style added in the
            // design view is reported as "style (on xsl:if)" and left out.
            if (xslName && !IsXsltAttribute(spelled)) {
                Reject(spelled + " (on " + name + ")");
                continue;
            }
            out += " " + spelled + "=\"";
            AppendEscaped(out, value, true);
            out += "\"";
        }
        // An element without children gives a self-closed tag, e.g. <xsl:apply-templates/>. An
        // element whose only child is an empty text still gets an end tag.
        if (node.Children.empty()) {
            out += "/>";
            return;
        }
        out += ">";
        Children(node, out, name == "xsl:text");
        out += "</" + name + ">";
    }

    // Text, where the characters of the template's escaped entities get their form back.
    void Text(const std::string& text, std::string& out, bool inXslText)
    {
        std::string plain;
        std::string references;
        // Writes the pending run of entity references as one xsl:text that outputs them unescaped,
        // as the template had them.
        const auto flush = [&] {
            if (!references.empty())
                out += "<xsl:text disable-output-escaping=\"yes\">" + references + "</xsl:text>";
            references.clear();
        };
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = CharLength(text, at);
            // Single bytes are never looked up, and inside xsl:text no character is, so such
            // characters stay plain text.
            const auto entity = inXslText || length == 1 ? entities_.end() : entities_.find(text.substr(at, length));
            // With nbsp and copy wrapped in the template, the text "a", those two characters, then
            // "b" is written as "a", one xsl:text holding "&amp;nbsp;&amp;copy;", then "b". Plain
            // text before an entity is written first to keep the order.
            if (entity != entities_.end()) {
                AppendEscaped(out, plain, false);
                plain.clear();
                references += "&amp;" + entity->second + ";";
            } else {
                flush();
                plain.append(text, at, length);
            }
            at += length;
        }
        // At most one of References and Plain is non-empty at this point, since each branch
        // empties the other. The order of these two writes therefore does not matter.
        flush();
        AppendEscaped(out, plain, false);
    }

    // Held by reference, so the spellings must outlive the writer.
    const TSpellings& spellings_;
    std::map<std::string, std::string> entities_;
    std::vector<std::string>& rejected_;
};

// ---- comparing two style sheets --------------------------------------------------------------

const char* Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// One child of an element as the comparison sees it. Node is null for text items, which may join
// several nodes.
struct TItem {
    xmlElementType Type;
    xmlNode* Node;
    std::string Text;  // a text's (adjacent texts and CDATA sections joined), a comment's
};

// A short description of an item for the difference message. Texts longer than 40 bytes are cut to
// 40 and end in "...".
std::string Describe(const TItem& item)
{
    switch (item.Type) {
    case XML_ELEMENT_NODE:
        return "the element " + QualifiedName(item.Node->ns, item.Node->name);
    case XML_TEXT_NODE: {
        std::string shown = item.Text.substr(0, 40);
        return "the text \"" + shown + (item.Text.size() > 40 ? "..." : "") + "\"";
    }
    case XML_COMMENT_NODE:
        return "a comment";
    default:
        return "a processing instruction";
    }
}

// True for the XSLT namespace's text element, whatever prefix it uses.
bool IsXslText(const xmlNode* node)
{
    return node->ns && std::strcmp(Chars(node->ns->href), kXslNamespace) == 0 &&
           std::strcmp(Chars(node->name), "text") == 0;
}

// Lists an element's children for comparison. Adjacent texts and CDATA sections are joined, so a
// different split does not count as a difference. Entity references and other node kinds are
// skipped.
std::vector<TItem> Items(xmlNode* parent, bool preserve)
{
    std::vector<TItem> items;
    for (xmlNode* child = parent->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            // A null Node marks a text item, so any text right after another text item extends it.
            if (!items.empty() && items.back().Type == XML_TEXT_NODE && items.back().Node == nullptr)
                items.back().Text += Chars(child->content);
            else
                items.push_back({XML_TEXT_NODE, nullptr, Chars(child->content)});
            break;
        case XML_ELEMENT_NODE:
            items.push_back({XML_ELEMENT_NODE, child, {}});
            break;
        case XML_COMMENT_NODE:
            items.push_back({XML_COMMENT_NODE, child, Chars(child->content)});
            break;
        case XML_PI_NODE:
            items.push_back({XML_PI_NODE, child, std::string(Chars(child->name)) + " " + Chars(child->content)});
            break;
        default:
            break;
        }
    }
    // Blank texts are ignored unless xml:space keeps them or they sit inside xsl:text, where XSLT
    // keeps whitespace as output.
    if (!preserve && !IsXslText(parent))
        std::erase_if(items, [](const TItem& item) { return item.Type == XML_TEXT_NODE && IsBlankText(item.Text); });
    return items;
}

// xml:space="preserve" turns keeping blanks on, and any other value turns it off. Without the
// attribute, the parent's setting holds.
bool Preserves(const xmlNode* node, bool inherited)
{
    TXmlStringPtr space(xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE));
    if (!space)
        return inherited;
    return std::strcmp(Chars(space.get()), "preserve") == 0;
}

// Builds a comparable text of the namespace declarations (prefix and URI) and attributes
// (namespace URI, local name and value) in document order. A reordering of attributes therefore
// counts as a difference.
std::string Attributes(const xmlNode* node)
{
    std::string text;
    for (const xmlNs* ns = node->nsDef; ns; ns = ns->next)
        text += std::string(" xmlns:") + Chars(ns->prefix) + "=" + Chars(ns->href);
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        TXmlStringPtr value(xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a)));
        text += " {" + std::string(a->ns ? Chars(a->ns->href) : "") + "}" + Chars(a->name) + "=\"" +
                Chars(value.get()) + "\"";
    }
    return text;
}

// Compares A from the template with B from the converted text, depth-first, and stops at the first
// difference. That difference goes into Difference with a path such as
// "/xsl:stylesheet/xsl:template". Names match by local name and namespace URI, so a different
// prefix for the same namespace still matches.
bool SameElement(xmlNode* a, xmlNode* b, bool preserve, const std::string& path, std::string& difference)
{
    const std::string here = path + "/" + QualifiedName(a->ns, a->name);
    if (std::strcmp(Chars(a->name), Chars(b->name)) != 0 ||
        std::strcmp(a->ns ? Chars(a->ns->href) : "", b->ns ? Chars(b->ns->href) : "") != 0) {
        difference = "in " + path + " the template has the element " + QualifiedName(a->ns, a->name) +
                     " where the browser put " + QualifiedName(b->ns, b->name);
        return false;
    }
    if (Attributes(a) != Attributes(b)) {
        difference = "the attributes of " + here + " changed";
        return false;
    }
    // The attributes matched above, so B's own xml:space resolves the same way as A's.
    preserve = Preserves(a, preserve);
    const std::vector<TItem> left = Items(a, preserve);
    const std::vector<TItem> right = Items(b, Preserves(b, preserve));
    // Walks both item lists together. A surplus on the template's side is reported as moved or
    // dropped, one on the other side as added.
    for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
        if (i >= right.size()) {
            difference = "in " + here + " the browser moved or dropped " + Describe(left[i]);
            return false;
        }
        if (i >= left.size()) {
            difference = "in " + here + " the browser added " + Describe(right[i]);
            return false;
        }
        // Items must match in kind. Texts, comments and processing instructions must also match in
        // content, while elements are compared by recursion.
        if (left[i].Type != right[i].Type ||
            (left[i].Type != XML_ELEMENT_NODE && left[i].Text != right[i].Text)) {
            difference = "in " + here + " the template has " + Describe(left[i]) + " where the browser put " +
                         Describe(right[i]);
            return false;
        }
        if (left[i].Type == XML_ELEMENT_NODE &&
            !SameElement(left[i].Node, right[i].Node, preserve, here, difference))
            return false;
    }
    return true;
}

// Entities are not substituted: the comparison needs none of them, and an
// external entity could name a local file.
TXmlDocPtr Parse(const std::string& text)
{
    // Returns null for text that is not well-formed XML. Parser errors and warnings are not
    // printed.
    return TXmlDocPtr(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The HTML void elements, which never take an end tag. Callers pass a lower-case name.
bool IsVoidElement(const std::string& lowerName)
{
    static const std::set<std::string> voids = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                                "link", "meta", "param", "source", "track", "wbr"};
    return voids.count(lowerName) > 0;
}

// Bytes that continue a tag name. Non-ASCII bytes count, as in IsXmlName.
bool IsNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == ':' || u >= 0x80;
}

// Every "<name .../>" of an element that is not void becomes "<name ...></name>".
std::string ExpandEmptyElements(const std::string& html)
{
    std::string out;
    // Reserves one eighth more than the input, as room for added end tags.
    out.reserve(html.size() + html.size() / 8);
    std::size_t done = 0;
    // Copies the text in pieces: Done is the first byte not yet copied. Only self-closed non-void
    // tags cause a copy and a rewrite.
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        // Comments are skipped whole, so tags inside them are left alone. An unclosed comment ends
        // the scan, and the rest is copied as is.
        if (html.compare(at, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string::npos)
                break;
            // At now points at the ">" of "-->", and the loop's next search starts after it.
            at = end + 2;
            continue;
        }
        std::size_t pos = at + 1;
        while (pos < html.size() && IsNameByte(html[pos]))
            ++pos;
        // Only a start tag whose name begins with a letter is examined, so "</p>", "<!DOCTYPE" and
        // "<?" are passed over.
        if (pos == at + 1 || !std::isalpha(static_cast<unsigned char>(html[at + 1])))
            continue;
        const std::string name = html.substr(at + 1, pos - at - 1);
        // The end of the tag, with ">" inside quoted values skipped.
        char quote = 0;
        for (; pos < html.size(); ++pos) {
            const char c = html[pos];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        // A tag without a closing ">" ends the scan, and the rest is copied unchanged.
        if (pos >= html.size())
            break;
        // For example, <div class="a" /> becomes <div class="a"></div>, with the blanks before the
        // slash dropped, while <br/> stays. The HTML parser ignores the slash on a non-void
        // element, which would then enclose whatever follows it.
        if (html[pos - 1] == '/' && !IsVoidElement(LowerCase(name))) {
            std::size_t slash = pos - 1;
            while (slash > at && (html[slash - 1] == ' ' || html[slash - 1] == '\t' || html[slash - 1] == '\n' ||
                                  html[slash - 1] == '\r'))
                --slash;
            out.append(html, done, slash - done);
            out += "></" + name + ">";
            done = pos + 1;
        }
        // The scan resumes after the tag's ">", so a "<" inside a quoted value is never taken as a
        // tag.
        at = pos;
    }
    out.append(html, done, std::string::npos);
    return out;
}

}  // namespace

std::string TConverterHtml2Xsl::EditableHtml(const std::string& xsl, int templateItemType)
{
    std::string html;
    // Runs the forward conversion for the given template type into the HTML the design view edits.
    TConverterXsl2Html().Convert(xsl, templateItemType, html);
    return ExpandEmptyElements(html);
}

// Fails when the HTML has no body element with an end tag. BodyTag is the whole start tag with its
// attributes. Css joins the content of each style element before the body, one per line, with bdo
// tags removed but their text kept.
bool TConverterHtml2Xsl::EditableMasterParts(const std::string& xsl, std::string& css, std::string& bodyTag,
                                             std::string& content)
{
    css.clear();
    bodyTag.clear();
    content.clear();
    const std::string html = EditableHtml(xsl, kMasterTemplateType);
    std::size_t tag = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    if (!FindBodyElement(html, 0, html.size(), tag, start, end))
        return false;
    bodyTag = html.substr(tag, start - tag);
    content = html.substr(start, end - start);
    // Non-greedy, so each style element is matched separately.
    static const TRegexPattern style("<style(?:\\s[^>]*)?>(.*?)</style\\s*>", roCaseless | roDotAll);
    static const TRegexPattern xslTag("</?bdo(?:\\s(?:[^>\"']|\"[^\"]*\"|'[^']*')*)?>", roCaseless);
    const std::string head = html.substr(0, tag);
    style.ForEachMatch(head, [&](const TRegexMatch& match) {
        css += xslTag.ReplaceAll(match.Group(head, 1), "") + "\n";
    });
    return true;
}

bool TConverterHtml2Xsl::Convert(const std::string& originalXsl, int templateItemType, const TDesignNode& design,
                                 TResult& result)
{
    // Result is reset first, so a failed call leaves neither Xsl nor rejected names from an
    // earlier call.
    result = {};
    std::size_t start = 0;
    std::size_t end = 0;
    // False when the type is neither a body nor a master template, or when its template or body
    // element is not found.
    if (!FindContent(originalXsl, templateItemType, start, end))
        return false;
    TSpellings spellings;
    spellings.Collect(originalXsl);
    // Spellings come from the whole template, but wrapped entities come only from its edited part.
    TWriter writer(spellings, WrappedEntities(originalXsl.substr(start, end - start)), result.RejectedNames);
    std::string content;
    writer.Children(design, content, false);
    // Everything outside [Start, End) is kept byte for byte; only the edited part is replaced.
    result.Xsl = originalXsl.substr(0, start) + content + originalXsl.substr(end);
    return true;
}

// Returns false, with Difference set, when either text is not well-formed, lacks a root element,
// or the two trees differ.
bool TConverterHtml2Xsl::SameStyleSheet(const std::string& expected, const std::string& actual,
                                        std::string& difference)
{
    difference.clear();
    TXmlDocPtr left = Parse(expected);
    TXmlDocPtr right = Parse(actual);
    if (!left || !right) {
        difference = !left ? "the template is no well-formed XML" : "the converted template is no well-formed XML";
        return false;
    }
    xmlNode* a = xmlDocGetRootElement(left.get());
    xmlNode* b = xmlDocGetRootElement(right.get());
    if (!a || !b) {
        difference = "the template has no root element";
        return false;
    }
    // The roots are compared with blank texts ignored and an empty path.
    return SameElement(a, b, false, "", difference);
}
