/*
 * Rewrites a help page for the catalog type that is open, and lists what is wrong with the page's
 * type marks. Both entry points parse the text with libxml2's HTML parser and walk the element
 * tree recursively. Filter removes marked elements or puts a heading on them, and strips the
 * attribute; Check gathers messages. MarkOf reads the attribute into numbers for both walks.
 * ForCatalogType writes the changed tree back to text, and returns the input unchanged when it
 * holds no mark text or cannot be parsed.
 */
#include "shell/HelpPageTypes.h"

#include "common/XmlPtr.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <cstring>
#include <sstream>

namespace HelpPageTypes {

namespace {

// The page text is also searched for this name, so a page that never contains it is not parsed.
constexpr const char* kMark = "data-types";

std::string Name(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

bool MayCarryMark(const std::string& name)
{
    // Check only reports a mark on any other element; Filter acts on a mark wherever it stands.
    return name == "div" || name == "p" || name == "li" || name == "h2" || name == "h3";
}

// The numbers of the element's mark; Valid false when a word is no number.
struct TMark {
    // True whenever the attribute exists, even when it is empty.
    bool Present = false;
    bool Valid = true;
    std::vector<int> Types;
};

TMark MarkOf(xmlNode* node)
{
    TMark mark;
    TXmlStringPtr text(xmlGetProp(node, reinterpret_cast<const xmlChar*>(kMark)));
    if (!text)
        return mark;
    mark.Present = true;
    std::istringstream words(reinterpret_cast<const char*>(text.get()));
    for (std::string word; words >> word;) {
        // Six digits at most keeps std::stoi within int. "3 x 5" gives Types {3, 5} with Valid
        // false, and "-3" is invalid because '-' is no digit.
        if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 6) {
            mark.Valid = false;
            continue;
        }
        mark.Types.push_back(std::stoi(word));
    }
    return mark;
}

TXmlDocPtr Parse(const std::string& html)
{
    // NOERROR and NOWARNING silence the parser's reports, and NONET keeps it off the network.
    return TXmlDocPtr(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                     HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

std::vector<xmlNode*> Elements(xmlNode* parent)
{
    // The children are gathered first, so that Filter can unlink and free one of them without
    // breaking the walk over its siblings.
    std::vector<xmlNode*> elements;
    for (xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            elements.push_back(child);
    return elements;
}

// Puts the heading in front of the element's content: a paragraph of its
// own in a division, words in italics at the start of a paragraph, an item
// or a heading.
void AddHeading(xmlNode* element, const std::string& text)
{
    const bool block = Name(element) == "div";
    xmlNode* words = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("i"));
    xmlNodeAddContent(words, reinterpret_cast<const xmlChar*>(text.c_str()));
    xmlNode* heading = words;
    if (block) {
        heading = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("p"));
        xmlAddChild(heading, words);
    }
    xmlSetProp(heading, reinterpret_cast<const xmlChar*>("class"), reinterpret_cast<const xmlChar*>("types"));
    // An element with content gets the heading before its first child, and a word-level heading
    // gets a following space. An empty element gets the heading as its only child, with no space.
    if (element->children) {
        xmlAddPrevSibling(element->children, heading);
        if (!block)
            xmlAddNextSibling(heading, xmlNewText(reinterpret_cast<const xmlChar*>(" ")));
    } else {
        xmlAddChild(element, heading);
    }
}

void Filter(xmlNode* parent, int catalogType, const THeading& heading)
{
    for (xmlNode* element : Elements(parent)) {
        const TMark mark = MarkOf(element);
        if (mark.Present) {
            // The attribute goes in every case, so the page that is shown carries no marks.
            xmlUnsetProp(element, reinterpret_cast<const xmlChar*>(kMark));
            // With data-types="3 5 8", catalog type 5 keeps the element and type 4 drops it with
            // its whole subtree. An empty mark names no type, so any open catalog drops its
            // element.
            if (catalogType != 0) {
                bool ours = false;
                for (int type : mark.Types)
                    ours = ours || type == catalogType;
                if (!ours) {
                    xmlUnlinkNode(element);
                    xmlFreeNode(element);
                    // A freed element is not descended into.
                    continue;
                }
            } else if (heading) {
                AddHeading(element, heading(mark.Types));
            }
        }
        // Elements that were kept are searched too, so marks at any depth are handled.
        Filter(element, catalogType, heading);
    }
}

void Check(xmlNode* parent, bool insideMark, const std::set<int>& knownTypes, std::vector<std::string>& problems)
{
    for (xmlNode* element : Elements(parent)) {
        const TMark mark = MarkOf(element);
        if (mark.Present) {
            const std::string where = "<" + Name(element) + "> on line " + std::to_string(xmlGetLineNo(element));
            if (!MayCarryMark(Name(element)))
                problems.push_back(where + " cannot carry a mark of types");
            // A bad word and an empty list both give this one message.
            if (!mark.Valid || mark.Types.empty())
                problems.push_back(where + ": the mark names no types");
            // Each unknown number gets its own message.
            for (int type : mark.Types)
                if (!knownTypes.count(type))
                    problems.push_back(where + ": " + std::to_string(type) + " is no catalog type");
            if (insideMark)
                problems.push_back(where + " is marked inside a marked element");
        }
        // The flag stays true for everything below a marked element, so a nested mark is reported
        // at any depth, not only on a direct child.
        Check(element, insideMark || mark.Present, knownTypes, problems);
    }
}

}  // namespace

std::string ForCatalogType(const std::string& html, int catalogType, const THeading& heading)
{
    // This is a plain text search: a page that has "data-types" only in its prose is still parsed
    // and written out again.
    if (html.find(kMark) == std::string::npos)
        return html;
    TXmlDocPtr doc = Parse(html);
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return html;
    Filter(xmlDocGetRootElement(doc.get()), catalogType, heading);
    xmlChar* out = nullptr;
    int size = 0;
    // Format 0 writes the tree without adding line breaks or indentation.
    htmlDocDumpMemoryFormat(doc.get(), &out, &size, 0);
    TXmlStringPtr owner(out);
    // Exactly size bytes are copied. No output gives the original page.
    return out ? std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size)) : html;
}

std::vector<std::string> MarkProblems(const std::string& html, const std::set<int>& knownTypes)
{
    std::vector<std::string> problems;
    TXmlDocPtr doc = Parse(html);
    // Unlike ForCatalogType, every page is parsed here, marks or not; an unreadable page becomes
    // the single problem.
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return {"the page cannot be read as HTML"};
    Check(xmlDocGetRootElement(doc.get()), false, knownTypes, problems);
    return problems;
}

}  // namespace HelpPageTypes
