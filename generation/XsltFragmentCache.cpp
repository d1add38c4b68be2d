#include "generation/XsltFragmentCache.h"

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

namespace {

// Fragments taken back from contexts about to be freed, for the next
// context of the same thread; freed when the thread ends.
struct TSpareFragments {
    xmlDocPtr first = nullptr;
    int count = 0;
    ~TSpareFragments()
    {
        while (first) {
            xmlDocPtr next = reinterpret_cast<xmlDocPtr>(first->next);
            first->next = nullptr;
            xmlFreeDoc(first);
            first = next;
        }
    }
};

thread_local TSpareFragments spare;

xmlDocPtr NewFragment()
{
    if (spare.first) {
        xmlDocPtr fragment = spare.first;
        spare.first = reinterpret_cast<xmlDocPtr>(fragment->next);
        --spare.count;
        return fragment;
    }
    xmlDocPtr fragment = xmlNewDoc(nullptr);
    if (!fragment)
        return nullptr;
    // What libxslt marks its own fragments with, but no dictionary.
    fragment->dict = nullptr;
    XSLT_MARK_RES_TREE_FRAG(fragment);
    fragment->doc = fragment;
    fragment->parent = nullptr;
    return fragment;
}

}  // namespace

void TXsltFragmentCache::Fill(xsltTransformContext* context)
{
    if (!context || !context->cache)
        return;
    xsltTransformCachePtr cache = context->cache;
    while (cache->nbRVT < kFragments) {
        xmlDocPtr fragment = NewFragment();
        if (!fragment)
            return;
        fragment->next = reinterpret_cast<xmlNodePtr>(cache->RVT);
        cache->RVT = fragment;
        ++cache->nbRVT;
    }
}

void TXsltFragmentCache::TakeBack(xsltTransformContext* context)
{
    if (!context || !context->cache)
        return;
    xsltTransformCachePtr cache = context->cache;
    // libxslt keeps a released fragment here emptied (no nodes, no key
    // indexes, no ids); those it made itself name the context's
    // dictionary and stay with the context.
    xmlDocPtr* link = &cache->RVT;
    while (xmlDocPtr fragment = *link) {
        if (fragment->dict || fragment->children || fragment->_private || fragment->ids ||
            spare.count >= kFragments) {
            link = reinterpret_cast<xmlDocPtr*>(&fragment->next);
            continue;
        }
        *link = reinterpret_cast<xmlDocPtr>(fragment->next);
        --cache->nbRVT;
        fragment->next = reinterpret_cast<xmlNodePtr>(spare.first);
        fragment->prev = nullptr;
        fragment->psvi = nullptr;
        spare.first = fragment;
        ++spare.count;
    }
}
