/*
 * Holds the library's decisions over the tree data model: what a deletion may do, which usage
 * check applies, and which typed alternative file names wait for the save. The user's deletions
 * are only pushed onto the tree's undo stack; during the save they come back through WriteDelete,
 * between BeginStore and FinishStore. Within one save the references are read once and shared
 * through storeUsage_ and keptByUnsaved_. Facts about an object or picture are read directly from
 * CStrings and CBinary for the node's data item.
 */
#include "editors/media/images/library/MediaLibraryModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Singletons.h"
#include "catalog/media/MediaReferences.h"
#include "common/StallRecorder.h"
#include "common/Translation.h"
#include "editors/media/images/ImageInsertModel.h"
#include "gui/BackgroundJob.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/IdRanges.h"

#include <algorithm>

// context_ is a copy kept for the model's lifetime; every query takes its connection, catalog code
// and language from it.
TMediaLibraryModel::TMediaLibraryModel(const TModelContext& context, TMediaKind kind, TSettings settings)
    : TFrameTreeDataEditorModel(context, std::move(settings)), context_(context), kind_(kind)
{
}

TFrameTreeDataEditorModel::TSettings TMediaLibraryModel::SettingsOf(TMediaKind kind)
{
    TSettings settings;
    // Each kind has its own tree root, and new items get the kind's media item type, which is also
    // what IsMediaItem and WriteDelete compare against.
    settings.TreeRoot = kind == TMediaKind::Images ? kImagesRootId : kBinaryObjectsRootId;
    settings.NewItemType = TMediaUsage::ItemTypeOf(kind);
    settings.WatchedKind = kind == TMediaKind::Images ? 3 : 0;  // an image was imported
    settings.KeepSaveBar = true;
    settings.DropsOnFoldersOnly = true;
    return settings;
}

std::string TMediaLibraryModel::Tr(const std::string& text, const std::string& arg) const
{
    // The single argument fills the text's $1, as in DeletedText and "Used by: $1".
    return TTranslation::OrEnglish(Translation).Format(text, {arg});
}

bool TMediaLibraryModel::IsMediaItem(int itemId) const
{
    const TNode* node = Find(itemId);
    // Unknown ids and folders give false, and so does a node of another item type inside the tree.
    return node && !node->IsFolder && node->ItemType == ItemType();
}

bool TMediaLibraryModel::IsFolder(int itemId) const
{
    const TNode* node = Find(itemId);
    return node && node->IsFolder;
}

int TMediaLibraryModel::DataItemId(int itemId) const
{
    const TNode* node = Find(itemId);
    // A node that links to another item shows that item's data. For example, node 12 with
    // LinkedItemId 40 gives 40, while a node with no positive link, or an unknown id, gives
    // itself.
    return node && node->LinkedItemId > 0 ? node->LinkedItemId : itemId;
}

std::string TMediaLibraryModel::DeleteQuestionText() const
{
    return Tr(kind_ == TMediaKind::Images ? "Do you really want to delete the image?"
                                          : "Do you really want to delete the binary object?");
}

std::string TMediaLibraryModel::InUseText() const
{
    return Tr(kind_ == TMediaKind::Images ? "Cannot delete the image because there is a link to it in catalog"
                                          : "Cannot delete the object because there is a link to it in catalog");
}

std::string TMediaLibraryModel::NothingToDeleteText() const
{
    return Tr(kind_ == TMediaKind::Images ? "There is no unreferenced images in the catalog."
                                          : "There is no unreferenced objects in the catalog.");
}

std::string TMediaLibraryModel::DeletedText(int count) const
{
    return Tr(kind_ == TMediaKind::Images ? "Were deleted $1 unreferenced image(s) from the catalog."
                                          : "Were deleted $1 unreferenced object(s) from the catalog.",
              std::to_string(count));
}

// Checks run cheapest first. An unknown id is dropped silently, and a folder with children is
// refused without asking. An empty folder is pushed with no question. An item is asked about
// first, and only then checked for use.
std::string TMediaLibraryModel::DeleteNode(int itemId, const TAsk& ask)
{
    const TNode* node = Find(itemId);
    if (!node)
        return std::string();
    if (node->IsFolder) {
        if (!ChildIds(itemId).empty())
            return Tr("Cannot delete non-empty folder");
        PushDelete({itemId});
        return std::string();
    }
    if (!ask(DeleteQuestionText()))
        return std::string();
    // Ids of 0 or below skip the usage check and are pushed at once.
    if (itemId > 0) {
        bool inUse = true;  // when the unsaved values cannot be read, nothing is known to be unused
        std::string users;
        // The return value is ignored on purpose: if the read cannot run, inUse stays true and the
        // deletion is refused.
        ReadUsage([&](TAbstractDBConnection& connection) {
            TMediaUsage usage(connection, context_.CatalogCode, kind_);
            inUse = usage.IsInUse(DataItemId(itemId));
            if (inUse)
                users = usage.UsersText(DataItemId(itemId), context_.LangCode);
        });
        // The refusal names what uses it, so that the user knows where to remove it first.
        if (inUse)
            return users.empty() ? InUseText() : InUseText() + "\n\n" + Tr("Used by: $1", users);
    }
    // Only the undo stack changes here; the catalog row is removed later by WriteDelete during the
    // save, which checks usage again.
    PushDelete({itemId});
    return std::string();
}

std::string TMediaLibraryModel::ImportFolderName(int selectedId) const
{
    // ImportFolderName and ImportFolderId follow the same path. A media item whose parent is not a
    // folder gives an empty name and 0.
    const TNode* node = Find(selectedId);
    if (!node)
        return std::string();
    if (node->IsFolder)
        return node->Name;
    const TNode* parent = Find(node->ParentItemId);
    return parent && parent->IsFolder ? parent->Name : std::string();
}

int TMediaLibraryModel::ImportFolderId(int selectedId) const
{
    const TNode* node = Find(selectedId);
    if (!node)
        return 0;
    if (node->IsFolder)
        return node->ItemId;
    const TNode* parent = Find(node->ParentItemId);
    return parent && parent->IsFolder ? parent->ItemId : 0;
}

std::string TMediaLibraryModel::AltFileName(int itemId) const
{
    // A typed name wins even when it is empty, so clearing the field shows empty until the save.
    const auto typed = altNames_.find(itemId);
    if (typed != altNames_.end())
        return typed->second;
    if (itemId <= 0)
        return std::string();
    // Rows in the session language sort first, then the 'XXX' row. Empty strings are skipped, so
    // an empty stored name falls back to another language.
    return catalog_sql::TextOf(catalog_sql::FirstField(
        context_.Connection,
        "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = 1 "
        "AND MemberId = 2 AND StringValue <> '' ORDER BY LangCode = :LangCode DESC, LangCode = 'XXX' DESC LIMIT 1",
        context_.CatalogCode, "StringValue", {{"ItemId", DataItemId(itemId)}, {"LangCode", context_.LangCode}}));
}

bool TMediaLibraryModel::SetAltFileName(int itemId, const std::string& name)
{
    // The filtered text is compared with what is shown now, so retyping the current name records
    // nothing and returns false.
    const std::string filtered = TImageInsertModel::FilterAltFileName(name);
    if (itemId <= 0 || filtered == AltFileName(itemId))
        return false;
    altNames_[itemId] = filtered;
    return true;
}

bool TMediaLibraryModel::ReadUsage(const TRead& check) const
{
    // Without ReadWithUnsavedValues the check runs on the editing connection and always counts as
    // run.
    if (!readUnsaved_) {
        check(context_.Connection);
        return true;
    }
    bool ran = false;
    const bool written = readUnsaved_([&](TAbstractDBConnection& connection) {
        check(connection);
        ran = true;
    });
    // Both conditions are needed: the unsaved values must be written and the callback must
    // actually have been called.
    return written && ran;
}

void TMediaLibraryModel::BeginStore()
{
    // State from the previous save is cleared first, so one save's findings never carry into the
    // next.
    storeUsage_.reset();
    keptByUnsaved_.clear();
    unsavedUnread_ = false;
    if (!readUnsaved_)
        return;
    const std::vector<int> deleted = DeletedItemIds();
    // Only positive ids reach the catalog's references, so with none of them the read is skipped.
    if (std::none_of(deleted.begin(), deleted.end(), [](int id) { return id > 0; }))
        return;
    // If the read fails, unsavedUnread_ makes WriteDelete keep every media item of this save.
    unsavedUnread_ = !ReadUsage([&](TAbstractDBConnection& connection) {
        TMediaUsage usage(connection, context_.CatalogCode, kind_);
        usage.ReadReferences();
        for (const int id : deleted)
            if (id > 0 && !usage.IsDeletableAsRead(id))
                keptByUnsaved_.insert(id);
    });
}

void TMediaLibraryModel::FinishStore()
{
    // Deletions are written before the names, so the loop below skips names of items that are no
    // longer in the tree.
    if (storeUsage_)
        storeUsage_->WritePending();
    storeUsage_.reset();
    // Pictures are published under one file name for every language.
    const std::string lang = kind_ == TMediaKind::Images ? "XXX" : context_.LangCode;
    for (const auto& [itemId, name] : altNames_) {
        if (!Find(itemId))
            continue;
        const int dataId = DataItemId(itemId);
        TAbstractCObject* names = context_.Objects.GetObject(dataId, "CommonNames");
        if (!names)
            continue;
        if (kind_ == TMediaKind::Images) {
            // The links that name the picture's file by its old name follow it.
            const TMediaReferences::TImageNames before =
                TMediaReferences::PublishedNames(context_.Catalog, context_.Connection, context_.CatalogCode, dataId);
            // The extension is taken from the name published by id. For example, "123.png" renamed
            // to "logo" is followed as "logo.png", and an empty name gives an empty target.
            const std::string extension = before.ById.substr(before.ById.rfind('.') + 1);
            TMediaReferences::FollowRename(context_.Connection, context_.CatalogCode, before,
                                           {before.ById, name.empty() ? std::string() : name + "." + extension});
        }
        names->SetLangString("AltFileName", lang, name, 0);
    }
    altNames_.clear();
}

bool TMediaLibraryModel::WriteDelete(int itemId)
{
    // The type is read from the stored Items row. Anything that is not of the media type, such as
    // a folder, takes the base deletion.
    if (catalog_sql::IntOf(catalog_sql::FirstField(
            context_.Connection, "SELECT ItemType FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
            context_.CatalogCode, "ItemType", {{"ItemId", itemId}})) != ItemType())
        return TFrameTreeDataEditorModel::WriteDelete(itemId);
    // Returning false keeps the item, and also covers the case where the unsaved values could not
    // be read.
    if (unsavedUnread_ || keptByUnsaved_.count(itemId))
        return false;
    // The references are read once per save, inside its unit of work.
    if (!storeUsage_) {
        storeUsage_ = std::make_unique<TMediaUsage>(context_.Connection, context_.CatalogCode, kind_);
        storeUsage_->ReadReferences();
    }
    // The check repeats inside the save, so a reference written since the user's delete keeps the
    // item.
    return storeUsage_->DeleteIfUnusedAsRead(itemId) > 0;
}

std::vector<TMediaLibraryModel::TNode> TMediaLibraryModel::ReadNodes()
{
    if (!openConnection_)
        return TFrameTreeDataEditorModel::ReadNodes();
    // Each read opens its own connection; both the lambda and this thread hold it and the result
    // through shared pointers.
    std::shared_ptr<TAbstractDBConnection> connection = openConnection_();
    auto read = std::make_shared<std::vector<TNode>>();
    stall_activity::Note("library", "read off the window's thread");
    TBackgroundJob job;
    // Waited for to its end whatever happens: the job may read the model.
    job.Start([this, connection, read] { *read = ReadNodesOn(*connection); });
    // The window keeps painting but takes no input, so nothing can change the model during the
    // read.
    job.Wait(QEventLoop::ExcludeUserInputEvents);
    // A failure in the job is raised here, on the window's thread, before the empty result could
    // be used.
    job.RethrowFailure();
    return std::move(*read);
}

TMediaLibraryModel::TObjectFacts TMediaLibraryModel::ObjectFacts(int itemId) const
{
    TObjectFacts facts;
    // Ids of 0 or below have nothing stored, so empty facts are returned.
    if (itemId <= 0)
        return facts;
    const int dataId = DataItemId(itemId);
    facts.FileName = catalog_sql::TextOf(catalog_sql::FirstField(
        context_.Connection,
        "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = 304 "
        "AND MemberId = 1 ORDER BY LangCode = :LangCode DESC LIMIT 1",
        context_.CatalogCode, "StringValue", {{"ItemId", dataId}, {"LangCode", context_.LangCode}}));
    const std::vector<TVariant> row = catalog_sql::FirstRow(
        context_.Connection,
        "SELECT DataMimeType, LENGTH(DataBlob) AS Bytes FROM CBinary WHERE CatalogCode = :CatalogCode AND "
        "ItemId = :ItemId AND ClassId = 304 AND MemberId = 2 ORDER BY LangCode = :LangCode DESC LIMIT 1",
        context_.CatalogCode, {"DataMimeType", "Bytes"}, {{"ItemId", dataId}, {"LangCode", context_.LangCode}});
    // With no CBinary row the MIME type stays empty and Bytes stays 0, even when a file name was
    // found.
    if (row.size() == 2) {
        facts.MimeType = catalog_sql::TextOf(row[0]);
        facts.Bytes = catalog_sql::IntOf(row[1]);
    }
    return facts;
}

std::string TMediaLibraryModel::ImageMimeType(int itemId) const
{
    if (itemId <= 0)
        return std::string();
    // Only rows that hold data count; a picture without a blob gives an empty type.
    return catalog_sql::TextOf(catalog_sql::FirstField(
        context_.Connection,
        "SELECT DataMimeType FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = 5 "
        "AND DataBlob IS NOT NULL LIMIT 1",
        context_.CatalogCode, "DataMimeType", {{"ItemId", DataItemId(itemId)}}));
}
