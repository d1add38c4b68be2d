#pragma once
// The hotel, room and restaurant editors: item managers that caption their
// items, the HTML member tabs of the hotel's descriptions and the room's
// further photos (registered in editors/business/BusinessEditorsRegistration.cpp).
#include "editors/framework/TolvexItemManager.h"
#include "editors/media/images/FrameMultipleImageDataEditor.h"
#include "editors/framework/html/FrameHtmlDataEditor.h"

// "Room: $1", "Hotel: $1", "Restaurant: $1", "$1" (rooms and rates, "&"
// doubled): the item's name in the template, or the plain caption without
// a name object.
class THospitalityItemManager : public TTolvexItemManager {
public:
    // NoName: the warning's template for an item without a name, "$1" the
    // language; empty: no check.
    THospitalityItemManager(std::string name, std::string params, std::string withName, std::string plain,
                            std::string newItem, bool doubleAmpersands = false, std::string noName = {});
    std::string GetCaption(TItemEditingContext& context) override;
    std::string GetNewItemCaption(TItemEditingContext& context) override;
    std::string StatusName(TItemEditingContext& context) override;
    // Without a name the item is saved all the same, with the NoName warning
    // in the status bar.
    int ValidateItem(TItemEditingContext& context, std::string& messages) override;

    // Template with "$1" the name ("&" doubled when asked), or Plain without a name.
    static std::string Caption(const std::string& withName, const std::string& plain, bool hasName,
                               const std::string& name, bool doubleAmpersands);

protected:
    // The name in the caption and the status bar: the item's "ItemName".
    virtual std::string Name(TItemEditingContext& context);

private:
    std::string withName_;
    std::string plain_;
    std::string newItem_;
    bool doubleAmpersands_;
    std::string noName_;
};

// "Hotel: $1" with the hotel's own name (as its info tab shows and stores
// it), not the name of the company item that holds the hotel.
class THotelItemManager : public THospitalityItemManager {
public:
    THotelItemManager(std::string name, std::string params);

protected:
    std::string Name(TItemEditingContext& context) override;
};

// One HTML member of the hotel's "HotelInfo" on a tab of its own.
class THotelHtmlFrame : public TFrameHtmlDataEditor {
public:
    THotelHtmlFrame(TFrameSite& site, const char* objectName, const char* member);
};

// A room's further photos: the list-of-images frame on "RoomInfo.AdditionalPhotos".
class TFrameRoomAdditionalPhotos : public TFrameMultipleImageDataEditor {
public:
    explicit TFrameRoomAdditionalPhotos(TFrameSite& site);
};
