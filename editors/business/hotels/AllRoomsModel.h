#pragma once
// TAllRoomsModel: the rooms of a hotel (the items of type 6003 under the
// first item of type 6002), as the "All Rooms" tab lists and deletes them,
// without widgets.
//
// A deletion is checked when it is asked for (a room that anything refers to
// is refused; one that only page texts link to is deleted when the user
// agrees) and then waits for the save of the opened item: the room leaves
// the list at once, the save deletes it (writing the deletion record the
// hosting service is told of, and refusing when something refers to it by
// then), and Cancel keeps it.
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ModelContext.h"

#include <set>
#include <string>
#include <vector>

class TAllRoomsModel {
public:
    static constexpr int kRoomsListType = 6002;
    static constexpr int kRoomType = 6003;

    struct TRoom {
        int ItemId = 0;
        std::string Name;
    };
    // What a deletion asked for meets.
    enum class TDeleteCheck {
        Free,       // nothing refers to the room
        PageLinks,  // only links in page texts: the user is asked first
        Refused,    // something else refers to it, or it has children
    };

    explicit TAllRoomsModel(const TModelContext& context);
    void UseWrites(const TItemWrites& writes) { writes_ = writes; }

    // The rooms under the first rooms list of the catalog, in the content
    // language, without the ones deleted since the last save.
    void Load();
    // The content language of the names Load reads next.
    void SetLangCode(const std::string& langCode) { context_.LangCode = langCode; }
    const std::vector<TRoom>& Rooms() const { return rooms_; }
    int Root() const { return root_; }

    TDeleteCheck CheckDelete(int roomId) const;
    // Deletes the room at the next save: "Cannot delete the room."
    // (translated) when it is refused, else empty. LinksAccepted: the user
    // agreed to delete a room that page texts link to.
    std::string Delete(int roomId, bool linksAccepted);
    bool HasDeletions() const { return !deleted_.empty(); }
    // Before the save: the refusal when a deleted room is referred to by now.
    std::string CheckDeletions() const;
    // After the save or the cancel: the deletions are done or dropped.
    void ForgetDeletions() { deleted_.clear(); }

    static std::string Refusal();

private:
    TModelContext context_;
    TItemWrites writes_;
    int root_ = 0;
    std::vector<TRoom> rooms_;
    std::set<int> deleted_;
};
