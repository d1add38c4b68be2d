#pragma once
// The one way an editor's model writes the database outside the item's
// object collection: catalog properties, rows of the Items table, items of
// the catalog itself (a price schedule, a custom field definition, a
// picture a dialog stores), without holding the catalog's write lock while
// the user works.
//
// A connection that has written holds the database's one write lock until
// it commits or rolls back, and a model's Store runs not only in the save
// but also before a preview and on a language switch. So, through the
// editing context (Through):
//  - AtSave defers a write into the next save's unit, and Cancel drops it.
//    A model whose Store runs again before the save writes under a key: the
//    write replaces the one deferred before under that key, so the save
//    applies what was stored last, once;
//  - a catalog property set is read back at once and written with the save;
//  - what must exist at once (a new item the editor opens, lists and trees
//    show) is committed now with a write that undoes it (CommitNow), which
//    Cancel applies, last first. CommitItems does so for a write that
//    changes existing items and creates new ones: the undo deletes the new
//    ones and puts the changed rows back as they were.
// A context on a borrowed connection (a dialog opened with RunDialog, a
// nested editor) hands its committed writes and their undo to the context
// that owns the connection, whose Save keeps them and whose Cancel undoes
// them (TItemEditingContext::CommitNow). On a connection no context owns
// (the main connection) a write stands at once with nothing to undo.
//
// Without an editing context (Direct: a model used alone, in tests) every
// write goes straight to the model's connection, whose unit the caller
// commits or rolls back, and no undo is ever needed.
//
//   TItemWrites::Through(*GetContext()).CommitItems({existingImageId},
//       [&](TAbstractDBConnection& connection) {
//           ... change the existing image, create its copies ...
//           return createdItemIds;               // the undo deletes them
//       });
#include <functional>
#include <string>
#include <vector>

class TAbstractDBConnection;
class TItemEditingContext;
struct TModelContext;

class TItemWrites {
public:
    using TWrite = std::function<void(TAbstractDBConnection&)>;
    // A write that answers the ids of the items it created.
    using TItemWrite = std::function<std::vector<int>(TAbstractDBConnection&)>;

    // Straight on the model's editing connection.
    static TItemWrites Direct(const TModelContext& context);
    // Through the editing context: committed now with an undo, or deferred until the save.
    static TItemWrites Through(TItemEditingContext& context);

    std::string GetCatalogOption(int propertyId) const { return getOption_(propertyId); }
    void SetCatalogOption(int propertyId, const std::string& value) const { setOption_(propertyId, value); }

    // Runs Write inside the next save's unit.
    void AtSave(TWrite write) const { atSave_(std::string(), std::move(write)); }
    // The same, in place of the write deferred before under Key.
    void AtSave(const std::string& key, TWrite write) const { atSave_(key, std::move(write)); }

    // Runs Write now; Cancel of the opening runs Undo.
    void CommitNow(const TWrite& write, TWrite undo) const { commitNow_(write, std::move(undo)); }
    // Runs Write now, which may change the rows of ChangedItems (items that
    // exist now) and answers the items it created; Cancel of the opening
    // deletes the created items and puts every row of ChangedItems back as
    // it was. Answers the created items.
    std::vector<int> CommitItems(const std::vector<int>& changedItems, const TItemWrite& write) const
    {
        return commitItems_(changedItems, write);
    }

    // Creates an item of ItemType under ParentId named Name in each of
    // Languages ("CommonNames"), now; the undo deletes it with its children.
    // The new item's id (0 when nothing was created).
    // Also, when given, writes what the new item starts with in the same unit.
    int CreateNamedItem(const TModelContext& context, int itemType, int parentId,
                        const std::vector<std::string>& languages, const std::string& name,
                        const std::function<void(TAbstractDBConnection&, int itemId)>& alsoWrite = {}) const;
    // Deletes the item in the next save's unit (in place of a deletion
    // deferred before under Key); the save fails with Refused when the item
    // is still in use or has children by then. Once the save has succeeded
    // the trees show the item no more.
    void DeleteAtSave(const TModelContext& context, const std::string& key, int itemId,
                      const std::string& refused) const;
    // The trees read the item's nodes again once the next save has
    // succeeded: a write deferred to the save changed or deleted it.
    void RefreshAfterSave(int itemId) const
    {
        if (refreshAfterSave_)
            refreshAfterSave_(itemId);
    }

private:
    std::function<std::string(int)> getOption_;
    std::function<void(int, const std::string&)> setOption_;
    std::function<void(const std::string&, TWrite)> atSave_;
    std::function<void(const TWrite&, TWrite)> commitNow_;
    std::function<std::vector<int>(const std::vector<int>&, const TItemWrite&)> commitItems_;
    std::function<void(int)> refreshAfterSave_;
};
