#pragma once
// TEditingObjectCollection: the object collection of an editing context
// (TObjectCollection), which can tell which objects it handed out while a
// watch was on: the objects a tab read while it loaded (TShownFallbacks).
#include "storage/ObjectCollection.h"

#include <utility>
#include <vector>

class TEditingObjectCollection : public TObjectCollection {
public:
    // The objects handed out, each with the item id it was asked for by.
    using TWatch = std::vector<std::pair<int, TTolvexObject*>>;

    using TObjectCollection::TObjectCollection;

    TTolvexObject* GetObject(int itemId, const std::string& classXmlTag) override;
    TTolvexObject* GetObjectByInstance(int itemId, int instanceId) override;
    TTolvexObject* CreateObject(int itemId, int classId, int parentInstanceId) override;

    // Every object handed out from now on is appended to Watch (null: none);
    // the watch before is returned, to be put back when this one ends.
    TWatch* SwapWatch(TWatch* watch);

private:
    TTolvexObject* Noted(int itemId, TTolvexObject* object);

    TWatch* watch_ = nullptr;
};
