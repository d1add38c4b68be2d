#pragma once
// TEditImagesModel: what the "Image Editor" tab decides and stores about the
// image item it edits, without widgets. It holds the picture being edited
// (TImageEditModel), reads the item's caption, alternative file name and
// background flag from the item's objects and writes them back there, so
// that the item's Save writes them and its Cancel drops them. A picture
// saved after a crop, turn or change of size leaves the item's thumbnail
// and large copies showing the old one: RemakeCopiesAtSave makes them again
// from the new picture inside the save's unit, each keeping its item and
// the longer side it had.
//
//   TEditImagesModel model(context);
//   model.UseWrites(TItemWrites::Through(*GetContext()));
//   model.SetImageItemId(TEditImagesModel::ImageItemIdOf(itemType, itemId, params));
//   const TEditImagesModel::TTexts texts = model.Load(lang);
//   ... model.Picture().ApplyCrop(...) ...
//   model.Store(texts);
//   if (model.TakeOutdatedCopies() && userAgrees)
//       model.RemakeCopiesAtSave();
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ModelContext.h"
#include "editors/media/images/edit/ImageEditModel.h"

#include <string>
#include <vector>

class TAbstractCObject;

class TEditImagesModel {
public:
    // What the tab shows beside the picture.
    struct TTexts {
        std::string Caption;      // "ItemName" of the names language
        std::string AltFileName;  // "AltFileName"
        bool Background = false;  // "IsBackgroundImage"
    };

    explicit TEditImagesModel(const TModelContext& context);
    void UseWrites(const TItemWrites& writes) { writes_ = writes; }

    // The image the tab edits: the opened item when it is an image item,
    // else the editor parameter "CurrentImageItemId" (0 for none).
    static int ImageItemIdOf(int itemType, int itemId, const std::vector<std::string>* params);
    int ImageItemId() const { return imageItemId_; }
    void SetImageItemId(int itemId) { imageItemId_ = itemId; }

    TImageEditModel& Picture() { return picture_; }
    const TImageEditModel& Picture() const { return picture_; }

    // The texts in Lang (the caption falls back to the language-neutral
    // one, the alternative file name from the neutral one to Lang's) and
    // the picture of the item's Image object; the picture is empty when
    // the item has none.
    TTexts Load(const std::string& lang);
    // The picture and background flag only.
    bool LoadPicture();
    // Another tab of the item put another picture into its Image object
    // since LoadPicture read it.
    bool ObjectPictureReplaced() const;

    // Writes the texts into the item's objects in the language of the last
    // Load, and the picture when it changed (else the background flag
    // alone). A new format or alternative file name publishes the picture
    // under another name: the save takes the catalog's links along.
    void Store(const TTexts& texts);

    // After a stored picture was cropped, turned or resized: true when the
    // item has a thumbnail or large copy, which then no longer shows it.
    // Forgets that the shape changed.
    bool TakeOutdatedCopies();
    // The copies made again from the picture inside the next save's unit,
    // named after the caption last stored.
    void RemakeCopiesAtSave();
    // The item's Cancel: nothing stored waits to be copied.
    void Cancelled() { shapeStored_ = false; }

private:
    TAbstractCObject* Object(const char* classXmlTag) const;
    std::string ObjectBytes() const;

    TModelContext context_;
    TItemWrites writes_;
    TImageEditModel picture_;
    int imageItemId_ = 0;
    // The bytes LoadPicture read: the object's picture the model started from.
    std::string loadedBytes_;
    std::string namesLang_;
    // A picture of a new shape was stored since the last save.
    bool shapeStored_ = false;
    // The texts last stored, for the copies' names.
    TTexts stored_;
    // The copies found by TakeOutdatedCopies.
    int thumbnail_ = 0;
    int large_ = 0;
};
