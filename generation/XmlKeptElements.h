#pragma once
// The elements a publishing run writes the same into many page documents
// (the entries of a menu), kept in a document of their own under a key.
// Put() places them into a page document: a page document that returned
// what it borrows (see TPageDocument) is lent the kept elements themselves,
// linked into its tree until it is freed, so that no page allocates, copies
// and frees the same elements again; any other document gets copies. A key
// whose elements are all in use is kept once more, so every page borrows.
//
// Only elements a transform cannot change are lent: elements without
// namespaces and without blank text (which a style sheet may strip from
// the document it transforms). Elements with namespaces are not kept at all
// (a copy could declare them again).
//
// Names: the dictionary of the kept elements' names, which the run's page
// documents share, so that names are taken over as they are.
//
// Size: a large site has an entry for every page, so what is kept is held
// to a number of nodes; past it, the keys used least lately whose elements
// no document borrows are forgotten (a page that asks for one again writes
// and remembers it anew).
//
// Thread safety: one object serves one thread's pages; a kept page
// document may be freed on another thread, so lending and returning are locked.
#include <cstddef>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;
typedef struct _xmlDict xmlDict;

class TXmlKeptElements {
public:
    // The most nodes kept by default: some ten megabytes, while the menus a
    // run uses over and over stay (a whole section's entries are a few thousand).
    static constexpr std::size_t kMostNodes = 100000;

    explicit TXmlKeptElements(std::size_t mostNodes = kMostNodes);
    ~TXmlKeptElements();
    TXmlKeptElements(const TXmlKeptElements&) = delete;
    TXmlKeptElements& operator=(const TXmlKeptElements&) = delete;

    xmlDict* Names() const;

    // Remembers copies of First and the siblings that follow it under Key.
    void Remember(const std::string& key, const xmlNode* first);
    // Appends the elements kept under Key to Target of Document, lent or
    // copied; false when nothing is kept under it.
    bool Put(const std::string& key, xmlDoc* document, xmlNode* target);

    // Document may borrow kept elements from now on: it calls Return()
    // before it is freed.
    void AcceptBorrower(xmlDoc* document);
    // Takes back what Document borrows.
    void Return(xmlDoc* document);

    // The nodes kept now, every copy counted.
    std::size_t Nodes() const;

private:
    struct TSet {
        std::vector<xmlNode*> nodes;
        xmlDoc* lentTo = nullptr;
        // Returned by a document about to be freed: the nodes still name it
        // as theirs until Own() or the next lending makes them right.
        bool stale = false;
    };
    struct TEntry {
        std::list<TSet> sets;
        bool lendable = false;
        // The nodes of one set, and the entry's place in uses_.
        std::size_t nodes = 0;
        std::list<const std::string*>::iterator use;
    };
    TSet& FreeSet(TEntry& entry);
    // Forgets the keys used least lately, but the latest and those lent,
    // until no more than mostNodes_ nodes are kept.
    void Trim();
    // Makes Set's nodes name the kept document as theirs again.
    void Own(TSet& set);

    mutable std::mutex mutex_;
    xmlDoc* doc_;
    std::unordered_map<std::string, TEntry> elements_;
    std::unordered_map<xmlDoc*, std::vector<TSet*>> loans_;
    // The keys of elements_, used latest first.
    std::list<const std::string*> uses_;
    std::size_t nodes_ = 0;
    const std::size_t mostNodes_;
};
