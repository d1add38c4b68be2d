/*
 * Holds the product's main image, thumbnail and use-main flag, and copies every change at once
 * into the product's "ProductImages" object through Write. Load must succeed first; until then
 * Write does nothing. When the flag is set, a chosen main image takes its thumbnail from the
 * derive function given at construction. DeriveThumbnailThrough is one such function. The dialog
 * parameter builders are static, so they can be used without a model.
 */
#include "editors/business/products/images/ProductImagesModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/ImageSave.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemWrites.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <memory>

namespace {

constexpr const char* kClass = "ProductImages";
constexpr const char* kFolder = "FolderName=Product Photos";

}  // namespace

TProductImagesModel::TProductImagesModel(const TModelContext& context, TDeriveThumbnail derive)
    : context_(context), derive_(std::move(derive))
{
}

int TProductImagesModel::DeriveThumbnailThrough(TItemEditingContext& context, int mainImageId)
{
    TCatalogData* data = context.Data();
    // Without catalog data or a positive id, no copy can be found or made.
    if (!data || mainImageId <= 0)
        return 0;
    const TImageSave::TServices services{context.Services().Root.Catalog(), *data, context.GetObjectFactory(),
                                         &data->GetFolders(), ::Translation};
    TImageSave reader(services, context.GetConnection());
    if (!reader.IsImageItem(mainImageId))
        return 0;
    // The checks run on the editor's connection, so an image that already has a copy needs no
    // write.
    if (const int existing = reader.UsableCopyId(mainImageId, true))
        return existing;
    int made = 0;
    const std::string code = data->GetCatalogCode();
    // Only the main image is named to the commit. The writes inside run on the commit's connection
    // and return the items they created.
    TItemWrites::Through(context).CommitItems({mainImageId}, [&](TAbstractDBConnection& connection) {
        TImageSave save(services, connection);
        if (save.CreateThumbnailFromImage(mainImageId)) {
            made = save.LastItemId;
            // The main image keeps its copy: the next product that uses it finds it.
            std::unique_ptr<TTolvexObject> image =
                services.Objects.GetObjectTyped(mainImageId, kImageClassId, connection, code);
            if (image) {
                image->SetLangNumber("ThumbnailItemId", kNoLanguageCode, made, 0);
                image->Save();
            }
        }
        return save.CreatedItems();
    });
    return made;
}

std::vector<std::string> TProductImagesModel::MainDialogParams(bool useMainForThumbnail)
{
    std::vector<std::string> params;
    // For example, true gives MustThumbnailCopy=yes followed by the three fixed entries; false
    // gives only the three.
    if (useMainForThumbnail)
        params.push_back("MustThumbnailCopy=yes");
    params.insert(params.end(), {"CanLargeCopy=yes", kFolder, "AllowDBScale=yes"});
    return params;
}

std::vector<std::string> TProductImagesModel::ThumbnailDialogParams(int mainImageId)
{
    return {kFolder, "ParentItemId=" + std::to_string(mainImageId), "SaveAsThumbnail=yes"};
}

bool TProductImagesModel::Load()
{
    // The model is reset first, so a product without the object leaves it unloaded, with no images
    // and the box checked.
    loaded_ = false;
    main_ = thumbnail_ = 0;
    useMain_ = true;
    TAbstractCObject* images = context_.Objects.GetObject(context_.ItemId, kClass);
    if (!images)
        return false;
    main_ = images->GetLangInteger("MainImage", context_.LangCode, 0);
    thumbnail_ = images->GetLangInteger("ThumbnailImage", context_.LangCode, 0);
    useMain_ = !images->GetLangBoolean("NotUseMainImageThumbnail", context_.LangCode, 0);
    loaded_ = true;
    return true;
}

void TProductImagesModel::Write(const char* member, int value)
{
    if (!loaded_)
        return;
    if (TAbstractCObject* images = context_.Objects.GetObject(context_.ItemId, kClass)) {
        // The stored flag is a boolean and the inverse of useMain_; every other member is stored
        // as a number.
        if (std::string(member) == "NotUseMainImageThumbnail")
            images->SetLangBoolean(member, context_.LangCode, value != 0, 0);
        else
            images->SetLangNumber(member, context_.LangCode, value, 0);
    }
}

void TProductImagesModel::DeriveFromMain()
{
    // With no main image, no derive function, or no copy found, the thumbnail becomes 0. That 0 is
    // still written, so the old thumbnail is cleared.
    thumbnail_ = main_ != 0 && derive_ ? derive_(main_) : 0;
    Write("ThumbnailImage", thumbnail_);
}

void TProductImagesModel::MainChosen(int imageId, int largeImageId)
{
    if (imageId == 0)
        return;
    main_ = imageId;
    Write("MainImage", main_);
    if (useMain_)
        DeriveFromMain();
    // A large copy id of 0 leaves the stored LargeImage unchanged.
    if (largeImageId != 0)
        Write("LargeImage", largeImageId);
}

void TProductImagesModel::ThumbnailChosen(int imageId)
{
    // While the box is checked, the thumbnail follows the main image, so this choice is dropped.
    if (imageId == 0 || useMain_)
        return;
    thumbnail_ = imageId;
    Write("ThumbnailImage", thumbnail_);
}

void TProductImagesModel::SetUseMainForThumbnail(bool on)
{
    if (on == useMain_)
        return;
    useMain_ = on;
    Write("NotUseMainImageThumbnail", on ? 0 : 1);
    if (on)
        DeriveFromMain();
}

void TProductImagesModel::DeleteMain()
{
    // Example: with main 5, thumbnail 9 and the box checked, both become 0 and the box ends
    // unchecked.
    if (useMain_)
        DeleteThumbnail();
    main_ = 0;
    Write("MainImage", 0);
}

void TProductImagesModel::DeleteThumbnail()
{
    thumbnail_ = 0;
    Write("ThumbnailImage", 0);
    // If the box was already unchecked, this writes nothing more.
    SetUseMainForThumbnail(false);
}
