#include "common/XmlChars.h"
#include "generation/XsltLentDocuments.h"

#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/keys.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

namespace {

// The key definitions of the context's sheet and its imports as one text:
// indexes built under equal definitions are equal.
std::string KeyDefinitions(xsltTransformContext* context)
{
    std::string text;
    const auto add = [&text](const xmlChar* value) {
        if (value)
            text += reinterpret_cast<const char*>(value);
        text += '\0';
    };
    for (xsltStylesheetPtr sheet = context->style; sheet; sheet = xsltNextImport(sheet))
        for (auto* key = static_cast<xsltKeyDefPtr>(sheet->keys); key; key = key->next) {
            add(key->name);
            add(key->nameURI);
            add(key->match);
            add(key->use);
            for (int i = 0; i < key->nsNr && key->nsList; ++i) {
                add(key->nsList[i]->prefix);
                add(key->nsList[i]->href);
            }
            text += '\1';
        }
    return text;
}

}  // namespace

TXsltLentDocuments::~TXsltLentDocuments()
{
    for (auto& [url, entry] : documents_) {
        FreeKeys(entry);
        xmlFreeDoc(entry.document);
    }
}

void TXsltLentDocuments::FreeKeys(TEntry& entry)
{
    if (entry.keys) {
        xsltDocument holder{};
        holder.keys = entry.keys;
        xsltFreeDocumentKeys(&holder);
    }
    entry.keys = nullptr;
    entry.keysComputed = 0;
    entry.keyDefinitions.clear();
}

void TXsltLentDocuments::Lend(xsltTransformContext* context, const std::string& sheetUrl,
                              const std::string& reference, const std::string& text)
{
    // A context that was freed without TakeBack freed what it held.
    std::erase_if(lent_, [context](const TLent& lent) { return lent.context != context; });
    if (!context || xsltNeedElemSpaceHandling(context))
        return;
    // The address document() asks for: the reference resolved against the sheet.
    xmlChar* resolved = xmlBuildURI(X(reference), X(sheetUrl));
    if (!resolved)
        return;
    const std::string url(reinterpret_cast<const char*>(resolved));
    xmlFree(resolved);

    TEntry& entry = documents_[url];
    if (!entry.document || entry.text != text) {
        FreeKeys(entry);
        xmlFreeDoc(entry.document);
        // As libxslt's loader reads it for a transformation, without the
        // network; silent, as a text that does not parse is not lent and
        // the transformation's own read reports it.
        entry.document = xmlReadMemory(text.data(), static_cast<int>(text.size()), url.c_str(), nullptr,
                                       XSLT_PARSE_OPTIONS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        entry.text = text;
        if (!entry.document)
            return;
        xmlXPathOrderDocElems(entry.document);
    }
    xsltDocumentPtr lent = xsltNewDocument(context, entry.document);
    if (!lent)
        return;
    lent->main = 1;  // the context frees its documents, but not this one
    std::string definitions = KeyDefinitions(context);
    if (entry.keys && entry.keyDefinitions == definitions) {
        lent->keys = entry.keys;
        lent->nbKeysComputed = entry.keysComputed;
        entry.keys = nullptr;
    }
    lent_.push_back({context, lent, &entry, std::move(definitions)});
}

void TXsltLentDocuments::TakeBack(xsltTransformContext* context)
{
    std::erase_if(lent_, [this, context](TLent& lent) {
        if (lent.context != context)
            return false;
        // Only from a transformation that did not stop (a key's indexing
        // may have stopped half way), and from a document of the context's
        // own list still holding the entry's document.
        if (context->state != XSLT_STATE_OK)
            return true;
        bool held = false;
        for (xsltDocumentPtr document = context->docList; document; document = document->next)
            held = held || document == lent.document;
        if (held && lent.document->doc == lent.entry->document) {
            FreeKeys(*lent.entry);
            lent.entry->keys = lent.document->keys;
            lent.entry->keysComputed = lent.document->nbKeysComputed;
            lent.entry->keyDefinitions = std::move(lent.keyDefinitions);
            lent.document->keys = nullptr;
            lent.document->nbKeysComputed = 0;
        }
        return true;
    });
}
