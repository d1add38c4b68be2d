/*
 * Loads the rooms under the catalog's first rooms list and records deletions that are carried out
 * at the next save. Delete checks references immediately, drops the room from the list and
 * registers an AtSave write that checks again and then deletes the item. deleted_ keeps Load from
 * showing such a room until ForgetDeletions clears it, and CheckDeletions lets the frame recheck
 * the pending rooms before the save starts.
 */
#include "editors/business/hotels/AllRoomsModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "storage/AbstractCatalog.h"

#include <cstdint>
#include <cstdlib>

namespace {

// What refers to the room, page links apart.
std::uint8_t RoomHeldBy(TCatalog& catalog, int roomId, const std::string& code, TAbstractDBConnection& connection,
                        bool* pageLinks = nullptr)
{
    // The result is a bit set of reference kinds. The page-text bit is reported separately and
    // masked out, so a room linked only from page texts gives 0.
    const std::uint8_t references = catalog.GetItemReferences(roomId, 0, code, connection);
    if (pageLinks)
        *pageLinks = (references & TCatalog::kRefPageText) != 0;
    return references & static_cast<std::uint8_t>(~TCatalog::kRefPageText);
}

}  // namespace

TAllRoomsModel::TAllRoomsModel(const TModelContext& context)
    : context_(context), writes_(TItemWrites::Direct(context))
{
}

std::string TAllRoomsModel::Refusal()
{
    return TTranslation::OrEnglish(Translation).Translate("Cannot delete the room.");
}

void TAllRoomsModel::Load()
{
    rooms_.clear();
    root_ = context_.Catalog.FindFirstItemOfType(kRoomsListType, context_.CatalogCode, context_.Connection);
    // When there is no rooms list, root_ stays 0 and the list stays empty.
    if (root_ == 0)
        return;
    std::vector<std::string> ids;
    context_.Data.GetQueries().GetChildIdsOfType(root_, kRoomType, context_.Connection, ids);
    for (const std::string& id : ids) {
        const int itemId = std::atoi(id.c_str());
        // Rooms deleted but not yet saved stay hidden across reloads.
        if (deleted_.count(itemId) == 0)
            rooms_.push_back({itemId, context_.Data.GetItemName(itemId, context_.Connection, context_.LangCode)});
    }
}

TAllRoomsModel::TDeleteCheck TAllRoomsModel::CheckDelete(int roomId) const
{
    bool pageLinks = false;
    if (RoomHeldBy(context_.Catalog, roomId, context_.CatalogCode, context_.Connection, &pageLinks) != 0)
        return TDeleteCheck::Refused;
    return pageLinks ? TDeleteCheck::PageLinks : TDeleteCheck::Free;
}

std::string TAllRoomsModel::Delete(int roomId, bool linksAccepted)
{
    // Id 0 and a room that is already pending return empty without a new check, so a second Delete
    // registers no second write.
    if (roomId == 0 || deleted_.count(roomId) != 0)
        return {};
    const TDeleteCheck check = CheckDelete(roomId);
    // A room held only by page links is refused unless the user accepted those links.
    if (check == TDeleteCheck::Refused || (check == TDeleteCheck::PageLinks && !linksAccepted))
        return Refusal();
    deleted_.insert(roomId);
    std::erase_if(rooms_, [roomId](const TRoom& room) { return room.ItemId == roomId; });
    // The save-time write captures the catalog pointer and copies of the code and refusal text, so
    // when it runs it reads none of the model's members.
    TCatalog* catalog = &context_.Catalog;
    const std::string code = context_.CatalogCode;
    const std::string refused = Refusal();
    // The save deletes the room with its link copies and records the
    // deletion for the hosting service; the links in page texts were accepted.
    writes_.AtSave("DeleteRoom:" + std::to_string(roomId),
                   [catalog, code, roomId, refused](TAbstractDBConnection& connection) {
                       // At save the references are checked again on the save's connection. A new
                       // reference, or a false result from DeleteItem, throws ETolvexException
                       // carrying the refusal text.
                       if (RoomHeldBy(*catalog, roomId, code, connection) != 0 ||
                           !catalog->DeleteItem(roomId, code, connection, false, true, TDeleteChildren::Refuse))
                           throw ETolvexException(refused);
                   });
    writes_.RefreshAfterSave(roomId);
    return {};
}

std::string TAllRoomsModel::CheckDeletions() const
{
    // Page links are not checked again here, since the user accepted them in Delete.
    for (int roomId : deleted_)
        if (RoomHeldBy(context_.Catalog, roomId, context_.CatalogCode, context_.Connection) != 0)
            return Refusal();
    return {};
}
