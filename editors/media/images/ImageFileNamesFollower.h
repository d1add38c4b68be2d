#pragma once
// Keeps the hand-made links to an image item's published files working
// when an editor changes the picture's format or its alternative file name:
// the names the site publishes it under now are read when the change is
// made, and the editor's save, after writing the item, rewrites every
// reference to them into the new names in the same unit of work
// (TMediaReferences::FollowRename). A second change of the same item before
// the save keeps the names read first, which are still those stored.
class TItemWrites;
class TItemEditingContext;
struct TModelContext;

class TImageFileNamesFollower {
public:
    static void Defer(TItemEditingContext& context, int itemId);
    // The same for a model: the names read on its connection, the rewrite
    // deferred through its write channel.
    static void Defer(const TModelContext& context, const TItemWrites& writes, int itemId);
};
