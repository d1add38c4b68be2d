#pragma once
// Which pictures (image items, type 301) or binary objects (type 304) of a
// catalog are in use, and the deletion of those that are not.
//
// A picture is in use when a member value refers to its id (an image-item
// or item-id member of any item), when any short or long text of the
// catalog (a page's HTML, a link group's URL, a template's setting) names
// its file in "images/" by its id or by its alternative file name in any
// language (TMediaReferences: "../images/3001.jpeg", "/images/logo.gif"),
// when a short text other than an item's name is such a file name alone
// ("logo.gif"), or when a predefined style of a style catalog lists its id.
// A binary object is in use when a text names its file in "bin/".
//
// An item goes together with the items below it (a main picture's thumbnail
// and large copies), and only when nothing outside that subtree uses any of
// them: the main picture's own "ThumbnailItemId" does not keep its copy, a
// product that shows the copy keeps the main picture too. An item marked not
// to delete ("DontDelete") keeps its subtree and the items above it.
//
// The references are collected and the items deleted inside one unit of
// work on the given connection, so that no reference saved in between is
// missed; the caller's transaction (an editor's) decides in the end.
//
//   TMediaUsage usage(connection, "shop", TMediaKind::Images);
//   if (usage.IsInUse(itemId)) ...                 // refuse the deletion
//   const TMediaUsage::TResult result = usage.DeleteUnreferenced({});
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TAbstractDBConnection;

enum class TMediaKind { Images, BinaryObjects };

class TMediaUsage {
public:
    // Told before each candidate is looked at: the rows done, their count
    // and the candidate's name; answers false to stop the run there.
    using TProgress = std::function<bool(int done, int count, const std::string& name)>;

    struct TResult {
        int Candidates = 0;  // items of the kind in the catalog
        int Deleted = 0;     // items really deleted, copies included
        bool Cancelled = false;
    };

    TMediaUsage(TAbstractDBConnection& connection, std::string catalogCode, TMediaKind kind);

    static int ItemTypeOf(TMediaKind kind) { return kind == TMediaKind::Images ? 301 : 304; }

    // Only the items below RootItemId (a library's tree) are candidates from
    // now on; those elsewhere are neither counted nor deleted. 0: all.
    void SetScope(int rootItemId) { scope_ = rootItemId; }

    // Whether the item or anything below it is used from outside its
    // subtree; reads the catalog afresh.
    bool IsInUse(int itemId);
    // The items outside the item's subtree that use it or anything below it:
    // those whose values refer to it and those whose texts name its files.
    std::vector<int> Users(int itemId);
    // Those users named as the user finds them (the nearest item with a name
    // at or above each, in LangCode where it has one), quoted, the first ten;
    // empty when nothing uses it. Reads the catalog afresh.
    std::string UsersText(int itemId, const std::string& langCode);
    // Deletes the item with its subtree when nothing outside uses it, inside
    // one unit of work with the check; the count of items deleted (0: in
    // use, marked not to delete, or gone already).
    int DeleteIfUnused(int itemId);
    // The items that DeleteUnreferenced would delete now, each the top of a
    // subtree that goes whole, in the order the run deletes them (an item
    // freed by another's deletion after it); reads the catalog afresh and
    // writes nothing. Count (may be null) is told how many items the
    // subtrees hold, Items (may be null) which they are: every item the run
    // would delete.
    std::vector<int> Unreferenced(int* count = nullptr, std::vector<int>* items = nullptr);
    // For many single deletions in one unit of work (a save that writes
    // the deletions the user made): ReadReferences once inside the unit,
    // then DeleteIfUnusedAsRead for each item (the count it will delete; 0:
    // kept), then WritePending, which writes them all.
    void ReadReferences() { Read(); }
    int DeleteIfUnusedAsRead(int itemId) { return Deletable(itemId) ? Forget(itemId) : 0; }
    // Whether DeleteIfUnusedAsRead would delete the item now.
    bool IsDeletableAsRead(int itemId) const { return Deletable(itemId); }
    void WritePending();
    // Deletes every item of the kind that nothing uses, each with its
    // subtree, and then what those deletions freed; Progress (may be empty)
    // is told of each item looked at and can stop the run, leaving what was
    // deleted before deleted. LangCode names the items told to Progress.
    TResult DeleteUnreferenced(const TProgress& progress, const std::string& langCode = "XXX");

private:
    struct TCandidate {
        int ParentItemId = 0;
        bool DontDelete = false;
        std::vector<std::string> AltNames;  // lower case, every language
    };

    // One item looked at by the plan, and the subtree its deletion takes
    // (empty: kept).
    struct TStep {
        int ItemId = 0;
        std::vector<int> Deleted;
    };

    // Reads the candidates and every reference to them.
    void Read();
    // After Read: every candidate in top-down order, then again those that
    // the deletions before freed, until nothing more goes. Takes what goes
    // out of the candidates and writes nothing.
    std::vector<TStep> Plan();
    // The item and the candidates below it.
    std::vector<int> Subtree(int itemId) const;
    bool NamedOrListed(int itemId) const;
    bool UsedFromOutside(const std::vector<int>& subtree) const;
    bool Deletable(int itemId) const;
    // Every candidate, parents before their children.
    std::vector<int> TopDownOrder() const;
    // Takes the item's subtree out of the candidates and into the pending deletions.
    int Forget(int itemId);
    int DeleteSubtree(int itemId);

    TAbstractDBConnection& connection_;
    std::string code_;
    TMediaKind kind_;
    int scope_ = 0;

    std::unordered_map<int, TCandidate> candidates_;
    std::unordered_map<int, std::vector<int>> children_;      // candidates by parent
    std::unordered_set<int> parentsOfOthers_;                  // items with a child of another type
    std::unordered_map<int, std::vector<int>> memberUsers_;    // referred id -> the items whose members refer to it
    std::unordered_map<int, std::vector<int>> usedBy_;         // user id -> the ids its members refer to
    std::unordered_set<std::string> names_;                    // lower-case names the page texts and styles use
    std::unordered_set<int> gone_;                             // deleted in this run
    std::vector<int> pending_;                                 // to be written by WritePending
};
