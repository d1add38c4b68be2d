/*
 * Reads generation rules, texts of "key=value" fields joined by "&". TextOfElement writes such a
 * text from a rule element's child nodes, the constructor splits one into fields_, and Value,
 * Values and LastValue search those fields by the text before each field's first "=".
 * ReadCondition turns condition texts into a TCondition.
 */
#include "generation/GenerationRule.h"

#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/ParamList.h"

#include <libxml/tree.h>

#include <algorithm>
#include <string_view>

namespace {

std::string Text(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// The DOM's name of a node: the qualified name of an element, "#text",
// "#comment" and "#cdata-section" for those, the target of a processing
// instruction.
std::string NodeName(const xmlNode* node)
{
    switch (node->type) {
    case XML_TEXT_NODE: return "#text";
    case XML_COMMENT_NODE: return "#comment";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_ELEMENT_NODE:
        if (node->ns && node->ns->prefix)
            return Text(node->ns->prefix) + ":" + Text(node->name);
        return Text(node->name);
    default: return Text(node->name);
    }
}

std::string NodeText(const xmlNode* node)
{
    // xmlNodeGetContent allocates the text (of an element, the texts of all its descendants
    // joined); it is freed once copied.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = Text(content);
    xmlFree(content);
    return text;
}

bool HasChildElement(const xmlNode* element)
{
    for (const xmlNode* child = element->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return true;
    return false;
}

}  // namespace

TGenerationRule::TGenerationRule(const std::string& ruleText) : fields_(TParamList::SplitFields(ruleText, '&', false))
{
}

std::string TGenerationRule::TextOfElement(const xmlNode* ruleElement)
{
    // An element with no child element gives the empty text, even if it holds text.
    if (!ruleElement || !HasChildElement(ruleElement))
        return {};
    std::string text;
    for (const xmlNode* child = ruleElement->children; child; child = child->next) {
        const std::string value = NodeText(child);
        // Blank layout text gives no field; other texts and comments give one under "#text" or
        // "#comment". For example, <Rule><Kind>list</Kind></Rule> gives "Kind=list&".
        if (child->type == XML_TEXT_NODE && IsBlankText(value))
            continue;
        text += NodeName(child) + "=" + value + "&";
    }
    return text;
}

TCondition TGenerationRule::ReadCondition(const std::string& condition, const std::string& xmlCondition)
{
    TCondition result;
    if (!xmlCondition.empty()) {
        result.Active = true;
        result.Kind = TCondition::ckXPath;
        result.Value = xmlCondition;
    }
    const std::size_t at = condition.find_first_of("<=>");
    // A member condition overrides an XPath one given with it. The operator is the first "<", "="
    // or ">", so "Price>10" gives "Price", ">" and "10", and "a<=b" gives "<" and "=b".
    if (!condition.empty() && at != std::string::npos) {
        result.Active = true;
        result.Kind = TCondition::ckMember;
        result.Operator = condition[at];
        result.Member = condition.substr(0, at);
        result.Value = condition.substr(at + 1);
    }
    return result;
}

namespace {

// The key of a field, the text before its first "=" (Equals at), compared
// in place: the page builder asks a rule for its values hundreds of times a page.
bool SameRuleKey(const std::string& field, std::size_t equals, const std::string& key, bool ignoringCase)
{
    const std::string_view name(field.data(), equals);
    if (!ignoringCase)
        return name == key;
    return std::equal(name.begin(), name.end(), key.begin(), key.end(),
                      [](char x, char y) { return ascii_text::LowerAscii(x) == ascii_text::LowerAscii(y); });
}

}  // namespace

std::string TGenerationRule::Value(const std::string& key) const
{
    for (const std::string& field : fields_) {
        const std::size_t equals = field.find('=');
        // The first field whose key matches ignoring case wins; a missing key and an empty value
        // both give the empty text.
        if (equals != std::string::npos && SameRuleKey(field, equals, key, true))
            return field.substr(equals + 1);
    }
    return {};
}

std::vector<std::string> TGenerationRule::Values(const std::string& key) const
{
    std::vector<std::string> values;
    for (const std::string& field : fields_) {
        const std::size_t equals = field.find('=');
        // Keys match with their case here, so LastValue sees only exact spellings; repeated keys
        // are kept in field order.
        if (equals != std::string::npos && SameRuleKey(field, equals, key, false))
            values.push_back(field.substr(equals + 1));
    }
    return values;
}

std::string TGenerationRule::LastValue(const std::string& key) const
{
    const std::vector<std::string> values = Values(key);
    return values.empty() ? std::string() : values.back();
}
