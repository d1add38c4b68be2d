/*
 * Loads an HTML file with THtmlLoader and copies its element tree under a libxml2 node as XML.
 * ConvertNode walks the tree recursively, and its copy flag decides whether elements, text and
 * comments are copied or only passed through. With bodyOnly, copying starts inside the body
 * element, so what lies outside it is skipped. A name XML cannot take is logged: its element is
 * dropped but its content lands in the element above it. CopyAttributes copies the attributes and
 * adds each style-sheet, picture and script address once to the StyleSheets, Images and Scripts
 * lists when they are set.
 */
#include "publishing/ConvertHtml2Xml.h"

#include "common/AsciiText.h"
#include "publishing/HtmlLoader.h"

#include <libxml/valid.h>

#include <algorithm>

namespace {

std::string Trimmed(const xmlChar* text)
{
    return ascii_text::Trim(text ? reinterpret_cast<const char*>(text) : "");
}

// A name XML takes without a namespace: a valid name without a prefix, or
// with the "xml" prefix every document has.
bool IsPlainXmlName(const std::string& name)
{
    if (name.empty() || xmlValidateName(BAD_CAST name.c_str(), 0) != 0)
        return false;
    const std::size_t colon = name.find(':');
    // "xml:lang" passes and "svg:rect" fails, because the copy makes elements and attributes
    // without any namespace.
    return colon == std::string::npos || name.compare(0, colon, "xml") == 0;
}

// A comment's text as XML takes it: no "--" inside and no "-" at its end
// (HTML lets both pass; an XSL template holding them is no XML at all).
std::string MendedComment(const xmlChar* content)
{
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    // The search goes on from the first hyphen, so a run of hyphens is split one pair at a time:
    // "---" becomes "- - -", and the check below makes it "- - - ".
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at))
        text.insert(at + 1, " ");
    if (!text.empty() && text.back() == '-')
        text += ' ';
    return text;
}

}  // namespace

bool TConvertHtml2Xml::ConvertFile(const std::string& fileName, xmlNode* parent, bool bodyOnly)
{
    THtmlLoader loader;
    if (!loader.LoadFromFile(fileName))
        return false;
    // With bodyOnly the copy flag starts out false; it turns true only below body, so the body
    // element itself is not copied either, only its children.
    ConvertNode(loader.Root(), parent, !bodyOnly);
    return true;
}

void TConvertHtml2Xml::Collect(std::vector<std::string>* list, const std::string& address)
{
    if (list && !address.empty() && std::find(list->begin(), list->end(), address) == list->end())
        list->push_back(address);
}

void TConvertHtml2Xml::ConvertNode(const xmlNode* node, xmlNode* parent, bool copy)
{
    const std::string name = Trimmed(node->name);
    // The whole subtree is dropped here, content included, unlike a name XML cannot take, whose
    // content is kept.
    if (name.empty() || name.find('/') != std::string::npos) {
        if (Log)
            Log("Wrong tag name \"" + name + "\"");
        return;
    }
    xmlNode* current = parent;
    if (copy) {
        if (IsPlainXmlName(name)) {
            current = xmlNewDocNode(parent->doc, nullptr, node->name, nullptr);
            xmlAddChild(parent, current);
            // A nonblank script body goes into a CDATA block, so characters such as < and & stay
            // as written.
            if (THtmlLoader::IsElement(node, "script")) {
                const std::string text = THtmlLoader::Text(node);
                if (!ascii_text::Trim(text).empty())
                    xmlAddChild(current, xmlNewCDataBlock(parent->doc, BAD_CAST text.c_str(), static_cast<int>(text.size())));
            }
            CopyAttributes(node, current);
        } else if (Log) {
            // Its content is kept, in the element above it.
            Log("Wrong tag name \"" + name + "\"");
        }
    }
    if (THtmlLoader::IsElement(node, "body"))
        copy = true;
    // The script's children are walked only when its element was not created; then its text is
    // copied as plain text into the parent.
    if (THtmlLoader::IsElement(node, "script") && current != parent)
        return;  // its text is the CDATA section above
    for (const xmlNode* child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_ELEMENT_NODE:
            ConvertNode(child, current, copy);
            break;
        case XML_TEXT_NODE:
            if (copy)
                xmlAddChild(current, xmlNewDocText(parent->doc, child->content));
            break;
        // An HTML CDATA section becomes a plain text node in the XML.
        case XML_CDATA_SECTION_NODE:
            if (copy)
                xmlAddChild(current, xmlNewDocText(parent->doc, child->content));
            break;
        case XML_COMMENT_NODE:
            if (copy)
                xmlAddChild(current, xmlNewDocComment(parent->doc, BAD_CAST MendedComment(child->content).c_str()));
            break;
        default:
            if (Log)
                Log("Unknown html node type " + std::to_string(static_cast<int>(child->type)));
        }
    }
}

void TConvertHtml2Xml::CopyAttributes(const xmlNode* node, xmlNode* element)
{
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const std::string name = reinterpret_cast<const char*>(attribute->name);
        const std::string lower = ascii_text::LowerCase(name);
        // Namespace declarations are dropped because every copied element is made without a
        // namespace.
        if (lower == "xmlns" || lower.rfind("xmlns:", 0) == 0)
            continue;
        if (!IsPlainXmlName(name)) {
            if (Log)
                Log("Wrong attribute name \"" + name + "\"");
            continue;
        }
        // The value is built with entities substituted; TXmlStringPtr owns the returned string.
        const TXmlStringPtr value(xmlNodeListGetString(node->doc, attribute->children, 1));
        const std::string text = value ? reinterpret_cast<const char*>(value.get()) : "";
        xmlSetProp(element, attribute->name, BAD_CAST text.c_str());
        if (lower == "href" && THtmlLoader::IsElement(node, "link"))
            Collect(StyleSheets, text);
        else if (lower == "src" && (THtmlLoader::IsElement(node, "img") || THtmlLoader::IsElement(node, "input")))
            Collect(Images, text);
        else if (lower == "background")
            Collect(Images, text);
        else if (lower == "src" && THtmlLoader::IsElement(node, "script"))
            Collect(Scripts, text);
    }
}
