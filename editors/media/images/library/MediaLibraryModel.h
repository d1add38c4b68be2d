#pragma once
// TMediaLibraryModel: what the picture library and the binary-object
// library decide, without widgets. The library is the tree under item 3
// (pictures) or item 4 (binary objects) with its folders; new folders,
// renames, moves and deletions are commands on the tree data model's undo
// stack, shown at once and written by the save (undoable until then,
// dropped by Cancel).
//
// A picture or object is deleted only when nothing uses it (TMediaUsage):
// the check runs when the user deletes it, and again inside the save's unit
// of work, so that a reference saved in between keeps it. A folder goes
// only when it is empty. ("Delete All Unreferenced" is a run of its own in
// a progress window: TMediaUsage::DeleteUnreferenced, committed at once and
// undone by the editor's Cancel.)
//
// In the picture dialog, the check reads the catalog with the unsaved
// values of the editing context written (ReadWithUnsavedValues): a picture
// that the text of the page being edited names is in use before that text
// is saved.
//
// Alternative file names typed for an item are kept until the save too.
#include "catalog/media/MediaUsage.h"
#include "editors/framework/lists/FrameTreeDataEditorModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

class TMediaLibraryModel : public TFrameTreeDataEditorModel {
public:
    // Settings: SettingsOf(Kind), as a frame may adjust them.
    TMediaLibraryModel(const TModelContext& context, TMediaKind kind, TSettings settings);
    TMediaLibraryModel(const TModelContext& context, TMediaKind kind)
        : TMediaLibraryModel(context, kind, SettingsOf(kind))
    {
    }

    static TSettings SettingsOf(TMediaKind kind);
    TMediaKind Kind() const { return kind_; }
    int ItemType() const { return TMediaUsage::ItemTypeOf(kind_); }

    bool IsMediaItem(int itemId) const;
    bool IsFolder(int itemId) const;
    // "Delete" for one node: a folder with children, and an item in use,
    // are refused with the error given back; an item is deleted after Ask
    // says yes to the question. Empty when nothing is to be said.
    std::string DeleteNode(int itemId, const TAsk& ask);
    // The folder an import goes to: the selected folder's caption, or that
    // of the selected node's parent when it is a folder; empty otherwise.
    std::string ImportFolderName(int selectedId) const;
    // That folder's item id; 0 when the import goes to the default folder.
    int ImportFolderId(int selectedId) const;

    // The alternative file name shown for the item: the one typed and not
    // yet saved, else the stored one (of the item whose data the node shows).
    std::string AltFileName(int itemId) const;
    // Keeps a typed alternative file name (filtered) for the save; false when unchanged.
    bool SetAltFileName(int itemId, const std::string& name);
    bool HasPendingNames() const { return !altNames_.empty(); }

    // Before Store: the deletions that follow read the references once,
    // inside the save's unit of work (and, with ReadWithUnsavedValues, the
    // items the unsaved values use are found first: no write of the save
    // may precede it). After it: the deletions Store decided are written
    // together, and the typed names.
    void BeginStore();
    void FinishStore();
    // Drops what was typed (a cancel).
    void DropNames() { altNames_.clear(); }

    // What a binary object holds: its original file name, MIME type and size.
    struct TObjectFacts {
        std::string FileName;
        std::string MimeType;
        std::int64_t Bytes = 0;
    };
    TObjectFacts ObjectFacts(int itemId) const;
    // The picture's MIME type as stored; empty when it has none.
    std::string ImageMimeType(int itemId) const;
    int DataItemIdOf(int itemId) const { return DataItemId(itemId); }

    // From now on the library is read off the window's thread, each time on
    // a connection Open gives (a library holds tens of thousands of
    // pictures); the read is waited for, the windows painting meanwhile and
    // taking no input. Without it the library is read on the editing
    // connection.
    using TOpenConnection = std::function<std::shared_ptr<TAbstractDBConnection>()>;
    void ReadOffThread(TOpenConnection open) { openConnection_ = std::move(open); }
    // From now on the checks whether an item is in use read the catalog
    // through Read, which runs its argument with the editing context's
    // unsaved values written (and answers false when they could not be).
    using TRead = std::function<void(TAbstractDBConnection&)>;
    using TReadUnsaved = std::function<bool(const TRead&)>;
    void ReadWithUnsavedValues(TReadUnsaved read) { readUnsaved_ = std::move(read); }

    // The messages of the libraries.
    std::string DeleteQuestionText() const;
    std::string InUseText() const;
    std::string NothingToDeleteText() const;
    std::string DeletedText(int count) const;

protected:
    bool WriteDelete(int itemId) override;
    std::vector<TNode> ReadNodes() override;

private:
    std::string Tr(const std::string& text, const std::string& arg = std::string()) const;
    int DataItemId(int itemId) const;

    const TModelContext context_;
    TMediaKind kind_;
    // Runs Check on the connection that shows what is in use; false when it could not run.
    bool ReadUsage(const TRead& check) const;

    std::unique_ptr<TMediaUsage> storeUsage_;
    // Items the save must keep: used by unsaved values (or the values could not be read).
    std::unordered_set<int> keptByUnsaved_;
    bool unsavedUnread_ = false;
    TReadUnsaved readUnsaved_;
    std::map<int, std::string> altNames_;
    TOpenConnection openConnection_;
};
