#include "generation/XsltLazyKeys.h"

#include "common/XmlChars.h"

#include <libxml/tree.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/functions.h>
#include <libxslt/imports.h>
#include <libxslt/xsltInternals.h>

namespace {

// The document key() indexes for the context node, as libxslt finds it: a
// result tree fragment's own, else the source's or one read by document().
// Null when it has none (yet).
xsltDocumentPtr KeyedDocument(xsltTransformContextPtr transform, xmlNodePtr node)
{
    if (node && node->type == XML_NAMESPACE_DECL) {
        // libxml2 keeps a namespace node's element in its "next".
        auto* owner = reinterpret_cast<xmlNodePtr>(reinterpret_cast<xmlNsPtr>(node)->next);
        node = owner && owner->type == XML_ELEMENT_NODE ? owner : nullptr;
    }
    if (!node || !node->doc)
        return nullptr;
    if (node->doc->name && node->doc->name[0] == ' ')
        return static_cast<xsltDocumentPtr>(node->doc->_private);
    return xsltFindDocument(transform, node->doc);
}

bool HasTable(xsltDocumentPtr document, const xmlChar* name, const xmlChar* uri)
{
    for (auto* table = static_cast<xsltKeyTablePtr>(document->keys); table; table = table->next)
        if ((uri != nullptr) == (table->nameURI != nullptr) && xmlStrEqual(table->name, name) &&
            xmlStrEqual(table->nameURI, uri))
            return true;
    return false;
}

bool SheetDefines(xsltStylesheetPtr sheet, const xmlChar* name, const xmlChar* uri)
{
    for (; sheet; sheet = xsltNextImport(sheet))
        for (auto* key = static_cast<xsltKeyDefPtr>(sheet->keys); key; key = key->next)
            if ((uri != nullptr) == (key->nameURI != nullptr) && xmlStrEqual(key->name, name) &&
                xmlStrEqual(key->nameURI, uri))
                return true;
    return false;
}

// A key that matched no node of the document: an empty index in libxslt's
// own form (freed with the document's other indexes), so that the next
// key() on it does not walk the document again.
void AddEmptyTable(xsltDocumentPtr document, const xmlChar* name, const xmlChar* uri)
{
    auto* table = static_cast<xsltKeyTablePtr>(xmlMalloc(sizeof(xsltKeyTable)));
    if (!table)
        return;
    table->name = xmlStrdup(name);
    table->nameURI = uri ? xmlStrdup(uri) : nullptr;
    table->keys = xmlHashCreate(0);
    table->next = static_cast<xsltKeyTablePtr>(document->keys);
    document->keys = table;
}

void LazyKeyFunction(xmlXPathParserContextPtr parser, int argumentCount)
{
    xsltTransformContextPtr transform = xsltXPathGetTransformContext(parser);
    if (!transform || argumentCount != 2 || parser->valueNr < 2) {
        xsltKeyFunction(parser, argumentCount);
        return;
    }
    // The key's name, the first argument, as key() reads it.
    xmlXPathObjectPtr nameArgument = parser->valueTab[parser->valueNr - 2];
    xmlChar* nameText = nameArgument->type == XPATH_STRING ? xmlStrdup(nameArgument->stringval)
                                                           : xmlXPathCastToString(nameArgument);
    xmlChar* prefix = nullptr;
    xmlChar* name = xmlSplitQName2(nameText, &prefix);
    const xmlChar* uri = nullptr;
    if (name)
        uri = prefix ? xmlXPathNsLookup(parser->context, prefix) : nullptr;
    else
        name = xmlStrdup(nameText);
    // A key the sheet does not define (or whose prefix is not bound) is
    // left to libxslt's own way, which finds nothing and goes on.
    const bool defined = name && (!prefix || uri) && SheetDefines(transform->style, name, uri);
    xmlNodePtr node = parser->context->node;

    // Below the first level libxslt indexes the key asked for alone.
    const int level = transform->keyInitLevel;
    if (defined && level == 0)
        transform->keyInitLevel = 1;
    xsltKeyFunction(parser, argumentCount);
    transform->keyInitLevel = level;

    if (defined && transform->state == XSLT_STATE_OK)
        if (xsltDocumentPtr document = KeyedDocument(transform, node))
            if (!HasTable(document, name, uri))
                AddEmptyTable(document, name, uri);
    xmlFree(name);
    xmlFree(prefix);
    xmlFree(nameText);
}

}  // namespace

void TXsltLazyKeys::Install(xsltTransformContext* context)
{
    if (!context || !context->xpathCtxt)
        return;
    // Registering a name twice fails: libxslt's key() goes first.
    xmlXPathRegisterFuncNS(context->xpathCtxt, X("key"), nullptr, nullptr);
    xmlXPathRegisterFuncNS(context->xpathCtxt, X("key"), nullptr, LazyKeyFunction);
}
