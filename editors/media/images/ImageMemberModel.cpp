/*
 * Keeps image-id members of one object in the editor's object collection: TImageMemberModel edits
 * a member that holds one image id, and TMultipleImageMemberModel edits a member that holds a list
 * of them. Both find the object the same way, by the configured item id or else the context's
 * item, together with the configured class tag. Both work in the language captured at Load or at
 * the first write. The single model writes a selection into the object at once and writes 0 at
 * Store only after a Delete. The list model keeps its rows in memory and rewrites the whole member
 * at Store. TImageMemberConfig also turns its settings into the image dialog's name=value
 * parameters.
 */
#include "editors/media/images/ImageMemberModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

#include <cstdlib>
#include <map>

// Each setting is added only when it is set. The default config with MainImageSize 300 gives
// {"FolderName=Imported", "MainImageSize=300"}, and a cleared FolderName with both flags false and
// size 0 gives an empty list.
std::vector<std::string> TImageMemberConfig::DialogParams() const
{
    std::vector<std::string> params;
    if (!FolderName.empty())
        params.push_back("FolderName=" + FolderName);
    if (MainImageSize > 0)
        params.push_back("MainImageSize=" + std::to_string(MainImageSize));
    if (NeedLargeCopy)
        params.push_back("NeedLargeCopy=yes");
    if (NeedThumbnailCopy)
        params.push_back("NeedThumbnailCopy=yes");
    return params;
}

// ---- one image -----------------------------------------------------------------------------------------

TImageMemberModel::TImageMemberModel(TItemEditingContext& context, TImageMemberConfig config)
    : context_(context), config_(std::move(config))
{
}

TAbstractCObject* TImageMemberModel::Object()
{
    // An ItemId of 0 falls back to the item being edited, so the same model can also edit a member
    // of another item's object.
    const int itemId = config_.ItemId ? config_.ItemId : context_.GetItemId();
    return context_.GetObjectCollection().GetObject(itemId, config_.ClassTag);
}

int TImageMemberModel::Load()
{
    // Both fields are reset first, so a missing object leaves Loaded() false and ImageId() at 0.
    lang_.clear();
    imageId_ = 0;
    TAbstractCObject* object = Object();
    if (!object)
        return 0;
    // The language is captured only when the object exists, and later writes use it even if the
    // editor changes language afterwards.
    lang_ = context_.GetCurrentLangCode();
    imageId_ = object->GetLangInteger(config_.Member, lang_, 0);
    return imageId_;
}

void TImageMemberModel::Select(int imageId)
{
    if (imageId == 0)
        return;
    if (TAbstractCObject* object = Object()) {
        // Select may come before any Load. In that case the current language is taken, so this
        // write and a later Store use the same language.
        if (lang_.empty())
            lang_ = context_.GetCurrentLangCode();
        object->SetLangNumber(config_.Member, lang_, imageId, 0);
    }
    imageId_ = imageId;
}

void TImageMemberModel::Store()
{
    // Only a Delete after a load or select writes anything here: a nonzero id was already written
    // by Select, and an empty language means there is no language to clear the member in.
    if (imageId_ != 0 || lang_.empty())
        return;
    if (TAbstractCObject* object = Object())
        object->SetLangNumber(config_.Member, lang_, 0, 0);
}

// ---- several images ------------------------------------------------------------------------------------------

TMultipleImageMemberModel::TMultipleImageMemberModel(TItemEditingContext& context, TImageMemberConfig config)
    : context_(context), config_(std::move(config))
{
}

TAbstractCObject* TMultipleImageMemberModel::Object()
{
    const int itemId = config_.ItemId ? config_.ItemId : context_.GetItemId();
    return context_.GetObjectCollection().GetObject(itemId, config_.ClassTag);
}

bool TMultipleImageMemberModel::Load()
{
    // Unlike the single model, the language is set before the object check, so it is kept even
    // when Load returns false.
    lang_ = context_.GetCurrentLangCode();
    TAbstractCObject* object = Object();
    if (!object)
        return false;
    // Rows are cleared only once the object is found, so a failed Load keeps the earlier rows.
    rows_.clear();
    std::vector<std::string> values;
    object->GetLangValues(config_.Member, lang_, nullptr, values);
    std::vector<int> ids;
    for (const std::string& value : values)
        ids.push_back(std::atoi(value.c_str()));
    std::map<int, std::string> names;
    // Without catalog data the name map stays empty, and every row then gets the translated
    // placeholder caption.
    if (TCatalogData* data = context_.Data())
        names = data->GetQueries().GetItemNamesById(ids, context_.GetConnection(), lang_);
    for (const int id : ids) {
        const auto found = names.find(id);
        std::string caption = found != names.end() ? found->second : std::string();
        if (caption.empty())
            caption = context_.Translate("(No name for the language)");
        rows_.push_back({caption, id});
    }
    return true;
}

void TMultipleImageMemberModel::Add(const std::string& caption, int imageId)
{
    // An id of 0 is ignored, as in the single model's Select. Duplicate ids are accepted.
    if (imageId != 0)
        rows_.push_back({caption, imageId});
}

void TMultipleImageMemberModel::Remove(std::size_t row)
{
    // A row index past the end is ignored.
    if (row < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

void TMultipleImageMemberModel::Store()
{
    TAbstractCObject* object = Object();
    if (!object || lang_.empty())
        return;
    // The member is cleared first so that removed rows do not linger at higher indexes. Row i is
    // written at index i, so rows {12, 40} become 12 at index 0 and 40 at index 1.
    object->ClearMember(config_.Member, lang_);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        object->SetLangNumber(config_.Member, lang_, rows_[i].ImageId, static_cast<int>(i));
}
