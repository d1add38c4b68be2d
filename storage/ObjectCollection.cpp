/*
 * Gives access to the items and objects of one catalog code through a data factory that Open
 * creates. Every other call goes through Data(), which throws until Open has run. Objects are
 * found on their cached item or created there, and class ids are cached by tag. Saving, writing
 * and discarding are passed to the factory for all cached items at once.
 */
#include "storage/ObjectCollection.h"

#include "common/Exceptions.h"
#include "storage/DataFactory.h"
#include "storage/ItemFactory.h"
#include "storage/TolvexItem.h"
#include "storage/TolvexObjectContext.h"

TObjectCollection::TObjectCollection(TTolvexObjectContext& context) : context_(context) {}

TObjectCollection::~TObjectCollection() = default;

void TObjectCollection::Open(const std::string& catalogCode, TAbstractDBConnection& connection)
{
    catalogCode_ = catalogCode;
    connection_ = &connection;
    // Calling Open again replaces the factory, and the old one is destroyed with its cached items.
    dataFactory_ = std::make_unique<TTolvexDataFactory>(context_, connection);
}

TTolvexDataFactory& TObjectCollection::Data() const
{
    if (!dataFactory_)
        throw EDeveloperTolvexException("Object collection is not open");
    return *dataFactory_;
}

TTolvexItem* TObjectCollection::GetItem(int itemId)
{
    // Item id 0 returns null without calling Data(), so it does not throw even before Open.
    return itemId == 0 ? nullptr : Data().GetItemFactory(catalogCode_).GetItem(itemId);
}

void TObjectCollection::LoadItems(const std::vector<int>& itemIds)
{
    Data().GetItemFactory(catalogCode_).LoadItems(itemIds);
}

TTolvexObject* TObjectCollection::GetObject(int itemId, const std::string& classXmlTag)
{
    TTolvexItem* item = GetItem(itemId);
    if (!item)
        return nullptr;
    const int classId = ClassIdOf(classXmlTag);
    if (TTolvexObject* object = item->FindObject(classId))
        return object;
    // A class without an object on the item gets a new one with parent instance 0. An unknown tag
    // passes class id 0 along as it is.
    return item->CreateObject(classId, 0);
}

int TObjectCollection::ClassIdOf(const std::string& classXmlTag)
{
    if (const auto found = classIds_.find(classXmlTag); found != classIds_.end())
        return found->second;
    const int classId = context_.GetClassId(classXmlTag);
    if (classId != 0)
        classIds_.emplace(classXmlTag, classId);
    return classId;
}

TTolvexObject* TObjectCollection::GetObjectByInstance(int itemId, int instanceId)
{
    TTolvexItem* item = GetItem(itemId);
    return item ? item->FindObjectByInstance(instanceId) : nullptr;
}

TTolvexObject* TObjectCollection::CreateObject(int itemId, int classId, int parentInstanceId)
{
    TTolvexItem* item = GetItem(itemId);
    return item ? item->CreateObject(classId, parentInstanceId) : nullptr;
}

void TObjectCollection::DeleteObject(int itemId, int instanceId)
{
    if (TTolvexItem* item = GetItem(itemId))
        item->DeleteObject(instanceId);
}

void TObjectCollection::GetInstanceIds(int itemId, int classId, std::vector<std::string>& list)
{
    if (TTolvexItem* item = GetItem(itemId))
        item->GetInstanceIds(classId, list);
}

bool TObjectCollection::SaveAll()
{
    return Data().SaveAll("");
}

bool TObjectCollection::WriteAll()
{
    return Data().WriteAll();
}

void TObjectCollection::ConfirmWritten()
{
    // Confirms the removals done by WriteAll, so a later write does not repeat them.
    Data().ForgetWrittenRemovals();
}

void TObjectCollection::DiscardChanges()
{
    Data().DiscardChanges("");
}

void TObjectCollection::Clear()
{
    Data().Clear();
}
