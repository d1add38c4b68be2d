/*
 * Each lookup or creation goes through the base collection and then through Noted, which appends
 * any non-null result, with its item id, to the current watch if one is set.
 */
#include "editors/framework/EditingObjectCollection.h"

#include <utility>

TTolvexObject* TEditingObjectCollection::Noted(int itemId, TTolvexObject* object)
{
    if (object && watch_)
        watch_->push_back({itemId, object});
    return object;
}

TTolvexObject* TEditingObjectCollection::GetObject(int itemId, const std::string& classXmlTag)
{
    return Noted(itemId, TObjectCollection::GetObject(itemId, classXmlTag));
}

TTolvexObject* TEditingObjectCollection::GetObjectByInstance(int itemId, int instanceId)
{
    return Noted(itemId, TObjectCollection::GetObjectByInstance(itemId, instanceId));
}

TTolvexObject* TEditingObjectCollection::CreateObject(int itemId, int classId, int parentInstanceId)
{
    return Noted(itemId, TObjectCollection::CreateObject(itemId, classId, parentInstanceId));
}

TEditingObjectCollection::TWatch* TEditingObjectCollection::SwapWatch(TWatch* watch)
{
    // std::exchange installs the new watch and answers the old one, so the caller can restore it
    // when it is done.
    return std::exchange(watch_, watch);
}
