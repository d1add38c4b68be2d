/*
 * Item managers for hotel-related items build window captions and status names from the item's
 * name, and can refuse an unnamed item at validation. THospitalityItemManager keeps the caption
 * templates, the new-item caption and the missing-name message. THotelItemManager changes only
 * where the name is read from. The frame classes set up the generic HTML and multi-image editors
 * for hotel and room data.
 */
#include "editors/business/hotels/HospitalityEditors.h"

#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

// ---- item managers ----------------------------------------------------------------------------

THospitalityItemManager::THospitalityItemManager(std::string name, std::string params, std::string withName,
                                                 std::string plain, std::string newItem, bool doubleAmpersands,
                                                 std::string noName)
    : TTolvexItemManager(std::move(name), std::move(params)), withName_(std::move(withName)),
      plain_(std::move(plain)), newItem_(std::move(newItem)), doubleAmpersands_(doubleAmpersands),
      noName_(std::move(noName))
{
}

// Builds the caption by replacing the first $1 in the template. With the template "Hotel: $1", the
// name "A&B" and doubling on, the name becomes "A&&B" and the caption "Hotel: A&&B". Without a
// name the plain text is returned.
std::string THospitalityItemManager::Caption(const std::string& withName, const std::string& plain, bool hasName,
                                             const std::string& name, bool doubleAmpersands)
{
    if (!hasName)
        return plain;
    std::string shown = name;
    // Each & is doubled. The next search starts two past the insertion point, which skips both the
    // inserted and the original ampersand.
    if (doubleAmpersands)
        for (std::size_t at = shown.find('&'); at != std::string::npos; at = shown.find('&', at + 2))
            shown.insert(at, "&");
    std::string caption = withName;
    const std::size_t at = caption.find("$1");
    if (at != std::string::npos)
        caption.replace(at, 2, shown);
    return caption;
}

std::string THospitalityItemManager::Name(TItemEditingContext& context)
{
    return ItemName(context);
}

std::string THospitalityItemManager::StatusName(TItemEditingContext& context)
{
    const std::string name = Name(context);
    // An empty name falls back to the base class's status name.
    return name.empty() ? TTolvexItemManager::StatusName(context) : name;
}

std::string THospitalityItemManager::GetCaption(TItemEditingContext& context)
{
    const std::string name = Name(context);
    // The template is translated before the name goes in: a name is never translated.
    return Caption(context.Translate(withName_), context.Translate(plain_), !name.empty(), name, doubleAmpersands_);
}

int THospitalityItemManager::ValidateItem(TItemEditingContext& context, std::string& messages)
{
    messages.clear();
    // Returns 0 with no message when no missing-name text is set, when the item is not being
    // validated, or when it already has a name.
    if (noName_.empty() || !IsValidated(context) || !Name(context).empty())
        return 0;
    // The message is formatted with the current language code, so it tells which language lacks
    // the name.
    messages = context.TranslateFmt(noName_, {context.GetCurrentLangCode()});
    return 2;
}

std::string THospitalityItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    return context.Translate(newItem_);
}

THotelItemManager::THotelItemManager(std::string name, std::string params)
    : THospitalityItemManager(std::move(name), std::move(params), "Hotel: $1", "Hotel", "New Hotel")
{
}

std::string THotelItemManager::Name(TItemEditingContext& context)
{
    const std::string lang = context.GetCurrentLangCode();
    // The hotel's own name comes before the company name, and both are read in the current
    // language. The stored item name is used only when neither object gives a non-empty name.
    for (const auto& [classTag, member] : {std::pair{"HotelInfo", "HotelName"}, {"CommonCompanyInfo", "CompanyName"}})
        if (TAbstractCObject* object = context.GetObjectCollection().GetObject(context.GetItemId(), classTag)) {
            std::string name = object->GetLangString(member, lang, 0);
            if (!name.empty())
                return name;
        }
    return ItemName(context);
}

THotelHtmlFrame::THotelHtmlFrame(TFrameSite& site, const char* objectName, const char* member)
    : TFrameHtmlDataEditor(site)
{
    setObjectName(objectName);
    // The frame edits the given member of the item's "HotelInfo" object; only the member differs
    // between instances.
    DataClassTag = "HotelInfo";
    DataMemberTag = member;
}

TFrameRoomAdditionalPhotos::TFrameRoomAdditionalPhotos(TFrameSite& site) : TFrameMultipleImageDataEditor(site)
{
    setObjectName("TFrameRoomAdditionalPhotos");
    Config.ClassTag = "RoomInfo";
    Config.Member = "AdditionalPhotos";
    Config.FolderName = "Room Photos";
    // Room photos go to the "Room Photos" folder, with a large copy requested for each image.
    Config.NeedLargeCopy = true;
}
