/*
 * Builds a page document's elements, attributes and text with libxml2, turning every null result
 * from a libxml2 call into an exception so that callers never get a null node. AddElement and
 * AddText link each new node under its parent, and free it again when linking fails. RootElement
 * gives the element that content is built under.
 */
#include "generation/XmlBuilderNodes.h"

#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/XmlChars.h"

#include <libxml/tree.h>

namespace xml_builder_nodes {

namespace {

template <typename T>
T* Check(T* result)
{
    if (!result)
        throw ECriticalTolvexException("Cannot build the page document");
    return result;
}

}  // namespace

xmlNode* AddElement(xmlDoc* doc, xmlNode* parent, const std::string& name)
{
    if (!parent)
        throw EDeveloperTolvexException("No parent element in the page document");
    // NCName excludes colons, so a prefixed name such as "a:b" is rejected here.
    if (xmlValidateNCName(X(name), 0) != 0)
        throw ECriticalTolvexException("The generation rule names the element \"" + name +
                                       "\", which is not a valid XML name");
    xmlNode* element = Check(xmlNewDocNode(doc, nullptr, X(name), nullptr));
    // If linking fails the node belongs to no tree and must be freed here; Check on null then
    // throws.
    if (!xmlAddChild(parent, element)) {
        xmlFreeNode(element);
        Check<xmlNode>(nullptr);
    }
    return element;
}

void SetAttribute(xmlNode* element, const std::string& name, const std::string& value)
{
    Check(xmlSetProp(element, X(name), X(TCommonFunctions::AnsiToWide(value))));
}

void SetAttribute(xmlNode* element, const std::string& name, int value)
{
    // For example, -5 is written as "-5".
    SetAttribute(element, name, std::to_string(value));
}

void AddText(xmlDoc* doc, xmlNode* element, const std::string& text)
{
    // Empty text adds no node.
    if (text.empty())
        return;
    xmlNode* node = Check(xmlNewDocText(doc, X(TCommonFunctions::AnsiToWide(text))));
    if (!xmlAddChild(element, node)) {
        xmlFreeNode(node);
        Check<xmlNode>(nullptr);
    }
}

xmlNode* RootElement(xmlDoc* doc)
{
    xmlNode* root = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!root)
        throw EDeveloperTolvexException("The page document has no root element");
    return root;
}

}  // namespace xml_builder_nodes
