/*
 * Caches the generation rules read from template texts, keyed by the pair of template text and
 * XPath predicate, with the most recently used entry at the front and at most Capacity entries.
 * GetRules answers from the cache or falls back to ReadRules, which parses the text with libxml2
 * and collects the non-empty texts of the rule elements the predicate selects. A text that does
 * not parse is cached too, so it is not parsed again.
 */
#include "generation/TemplatesRuleCache.h"

#include "common/Exceptions.h"
#include "common/XmlChars.h"
#include "common/XmlPtr.h"
#include "generation/GenerationRule.h"
#include "generation/TolvexNamespace.h"
#include "generation/TransformerXsltScope.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

bool TTemplatesRuleCache::GetRules(const std::string& text, const std::string& predicate,
                                   std::vector<std::string>& rules)
{
    // Linear search. A hit is spliced to the front so that the least recently used entry stays at
    // the back; splice keeps it valid.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->predicate == predicate && it->text == text) {
            entries_.splice(entries_.begin(), entries_, it);
            rules = it->rules;
            return it->loaded;
        }
    TEntry entry;
    entry.predicate = predicate;
    entry.text = text;
    // A failed read is stored as well, with loaded false and no rules.
    entry.loaded = ReadRules(text, predicate, entry.rules);
    rules = entry.rules;
    entries_.push_front(std::move(entry));
    // The new entry is at the front, so eviction from the back drops the oldest one.
    if (entries_.size() > Capacity)
        entries_.pop_back();
    return entries_.front().loaded;
}

bool TTemplatesRuleCache::ReadRules(const std::string& text, const std::string& predicate,
                                    std::vector<std::string>& rules)
{
    // Cleared first so that every false return leaves no rules.
    rules.clear();
    TTransformerXsltScope scope;  // keeps parse errors of broken templates off the console
    const TXmlDocPtr doc(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET));
    if (!doc || !xmlDocGetRootElement(doc.get()))
        return false;
    const TXPathContextPtr context(xmlXPathNewContext(doc.get()));
    xmlXPathRegisterNs(context.get(), X(TolvexNamespacePrefix), X(TolvexNamespaceUri));
    context->node = xmlDocGetRootElement(doc.get());
    // An empty predicate selects every rule element anywhere in the document; a predicate such as
    // "[1]" is appended right after the element name.
    const std::string path = "//" + std::string(TolvexNamespacePrefix) + ":" + TolvexRuleElementName + predicate;
    const TXPathObjectPtr found(xmlXPathEvalExpression(X(path.c_str()), context.get()));
    // A null result means the expression could not be evaluated, such as a malformed predicate;
    // that raises instead of returning false.
    if (!found)
        throw ECriticalTolvexException("The rules of a template cannot be selected by \"" + path + "\"");
    // An empty node set may come back as null. Elements with empty text are skipped, and the rest
    // keep document order.
    if (found->nodesetval)
        for (int i = 0; i < found->nodesetval->nodeNr; ++i)
            if (std::string rule = TGenerationRule::TextOfElement(found->nodesetval->nodeTab[i]); !rule.empty())
                rules.push_back(std::move(rule));
    return true;
}
