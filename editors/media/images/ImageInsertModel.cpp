/*
 * Turns the dialog's parameter list into option flags and sizes, runs the rules that decide which
 * panels and boxes (TControls) a loaded picture calls for, and stores the picture on OK.
 * ReadParams must run first, because PictureLoaded and the Set methods read flags_ and the sizes
 * and recompute controls_ through a chain of rules (main scaling, then the large copy; thumbnail
 * separately). Store reads controls_, the sizes, names_ and Html into a TImageSave request. It
 * encodes the pictures, possibly off the window's thread, then writes everything in one commit,
 * and finally writes the answers back into the parameter list.
 */
#include "editors/media/images/ImageInsertModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/ImageSave.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/media/MediaReferences.h"
#include "common/CommonFunctions.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Only the exact lower-case "yes" counts; "Yes" or a missing name gives false.
bool IsYes(const std::vector<std::string>& params, const char* name)
{
    return ValueOfName(params, name) == "yes";
}

// A missing or non-numeric value gives 0; "200px" gives 200.
int NumberOf(const std::vector<std::string>& params, const char* name)
{
    return std::atoi(ValueOfName(params, name).c_str());
}

}  // namespace

// Bytes outside the ASCII range are dropped too, so "my photo.jpg" becomes "myphotojpg".
std::string TImageInsertModel::FilterAltFileName(const std::string& text)
{
    std::string kept;
    for (const char c : text)
        if (c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            kept += c;
    return kept;
}

// "C:\pics\cat.big.png" gives "cat"; a path ending in a slash, or a name starting with ".", gives
// an empty name.
std::string TImageInsertModel::NameOfPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// ---- set-up ---------------------------------------------------------------------------------------

void TImageInsertModel::ReadParams(const std::vector<std::string>& params, TItemEditingContext* context)
{
    // flags_ and controls_ are reset below, so a second call carries nothing over from the first.
    const std::pair<const char*, TFlag> keys[] = {
        {"NeedThumbnailCopy", NeedThumbnail}, {"CanThumbnailCopy", CanThumbnail},
        {"MustThumbnailCopy", MustThumbnail}, {"NeedLargeCopy", NeedLarge},
        {"CanLargeCopy", CanLarge},           {"CanBackground", CanBackground},
        {"DontDefaultMainScale", DontDefaultMainScale}};
    flags_ = 0;
    for (const auto& [key, flag] : keys)
        if (IsYes(params, key))
            flags_ |= flag;
    MainSize = NumberOf(params, "MainImageSize");
    LargeSize = NumberOf(params, "LargeImageSize");
    ThumbnailSize = NumberOf(params, "ThumbnailImageSize");
    controls_ = {};
    controls_.HtmlPanel = IsYes(params, "ShowHtmlAttributes");
    controls_.BackgroundVisible = Has(CanBackground);
    // Context may be null; then the catalog's defaults are not read and Html keeps its own.
    if (controls_.HtmlPanel && context)
        Html.ReadDefaults(*context);
}

// ---- the rules ----------------------------------------------------------------------------------------

void TImageInsertModel::PictureLoaded(int width, int height)
{
    width_ = width;
    height_ = height;
    loaded_ = true;
    controls_.PreviewVisible = true;
    controls_.NamePanel = true;
    // A MainSize of 0 or 1 hides the main panel, and with it the large copy, which needs
    // MainScale.
    controls_.MainPanel = MainSize > 1;
    // A ThumbnailSize of 0 leaves the thumbnail panel hidden and its rule unrun.
    if (ThumbnailSize > 0) {
        controls_.ThumbnailPanel = Has(MustThumbnail) || Has(NeedThumbnail) || Has(CanThumbnail);
        if (Has(MustThumbnail) || Has(NeedThumbnail)) {
            controls_.SaveThumbnail = true;
            controls_.ScaleThumbnail = Exceeds(ThumbnailSize);
            // A must-have thumbnail is ticked and cannot be unticked.
            controls_.SaveThumbnailEnabled = !Has(MustThumbnail);
        }
        ThumbnailRule();
    }
    // Only one side counts for Vertical and Horizontal: 1200×600 with MainSize 800 gives false for
    // Vertical, true for Horizontal and Maximal.
    if (!Has(DontDefaultMainScale) && controls_.MainPanel) {
        switch (MainType) {
        case TImageScaleType::Vertical: controls_.MainScale = height > MainSize; break;
        case TImageScaleType::Horizontal: controls_.MainScale = width > MainSize; break;
        case TImageScaleType::Maximal: controls_.MainScale = Exceeds(MainSize); break;
        }
    }
    // The rule runs even when DontDefaultMainScale keeps MainScale unchanged, so the large panel
    // follows it.
    MainScalingRule();
}

void TImageInsertModel::SetMainScale(bool on)
{
    controls_.MainScale = on;
    MainScalingRule();
}

void TImageInsertModel::SetSaveThumbnail(bool on)
{
    // A thumbnail the dialog must store cannot be unticked.
    controls_.SaveThumbnail = on || (Has(MustThumbnail) && controls_.ThumbnailPanel);
    ThumbnailRule();
}

void TImageInsertModel::SetSaveLarge(bool on)
{
    controls_.SaveLarge = on;
    LargeCopyRule();
}

// Before a picture is loaded the type box follows the save box alone; afterwards, a 100×80 picture
// with ThumbnailSize 120 hides it.
void TImageInsertModel::ThumbnailRule()
{
    controls_.ThumbnailScaleVisible = controls_.SaveThumbnail;
    controls_.ThumbnailTypeVisible = controls_.SaveThumbnail && (!loaded_ || Exceeds(ThumbnailSize));
}

// Each run resets SaveLarge to the NeedLarge default, so a user's tick is lost when the main scale
// box is toggled.
void TImageInsertModel::MainScalingRule()
{
    const bool largeOffered = Has(NeedLarge) || Has(CanLarge);
    controls_.LargePanel = controls_.MainScale && largeOffered;
    controls_.SaveLarge = controls_.LargePanel && Has(NeedLarge);
    LargeCopyRule();
    // When a large copy is offered and sized, any loaded picture bigger than MainSize ticks it:
    // 2000×1500 with MainSize 800 and LargeSize 1600 does.
    if (largeOffered && LargeSize > 0 && loaded_ && Exceeds(MainSize)) {
        controls_.SaveLarge = true;
        LargeCopyRule();
    }
}

void TImageInsertModel::LargeCopyRule()
{
    // ScaleLarge is recomputed only after loading, so before that the user's tick stays.
    controls_.LargeScaleVisible = controls_.SaveLarge && (Has(NeedLarge) || Has(CanLarge));
    controls_.PopupLargeVisible = controls_.SaveLarge;
    // A large size of 0 keeps the copy at the picture's own size: there
    // is no size to scale it to, so the box is not ticked.
    if (loaded_)
        controls_.ScaleLarge = controls_.SaveLarge && LargeSize > 0 && Exceeds(LargeSize);
}

// ---- names ----------------------------------------------------------------------------------------------

void TImageInsertModel::SetName(const std::string& lang, const std::string& name)
{
    // A name without a language is dropped; a later name in the same language replaces the earlier
    // one.
    if (!lang.empty())
        names_[lang] = name;
}

std::string TImageInsertModel::NameIn(const std::string& lang) const
{
    const auto found = names_.find(lang);
    return found == names_.end() ? std::string() : found->second;
}

// ---- addresses -------------------------------------------------------------------------------------------

std::string TImageInsertModel::ImageAddress(const std::string& typed, std::string& error)
{
    const std::size_t first = typed.find_first_not_of(" \t\r\n");
    const std::size_t last = typed.find_last_not_of(" \t\r\n");
    const std::string address = first == std::string::npos ? std::string() : typed.substr(first, last - first + 1);
    error.clear();
    if (address.empty()) {
        error = "Please, enter URL of an image first";
        return {};
    }
    const std::string lower = ascii_text::LowerCase(address);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0)
        return address;
    if (address.find("://") != std::string::npos) {
        error = "Unsupported protocol";
        return {};
    }
    return "http://" + address;
}

std::string TImageInsertModel::MimeTypeOfDownload(const std::string& address, const std::string& contentType)
{
    // The path's last part, without the query and the fragment.
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    const std::size_t slash = path.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    path = slash == std::string::npos ? std::string() : path.substr(slash);
    const std::string byName = TCommonFunctions::GetMimeTypeByFileName(path);
    // A type taken from the name wins over the server's header when it is an image type or the
    // icon type.
    if (TCommonImages::IsImageMimeType(byName) || byName == "application/x-ico")
        return byName;
    // An image header is lower-cased ("Image/PNG" gives "image/png"); otherwise the name's type is
    // returned even when it is not an image.
    return TCommonImages::IsImageMimeType(contentType) ? ascii_text::LowerCase(contentType) : byName;
}

// ---- storing ------------------------------------------------------------------------------------------------

int TImageInsertModel::ImageOfSameName(TItemEditingContext& context)
{
    TCatalogData& data = *context.Data();
    // The name is looked up in the catalog's default language, so with no name there nothing is
    // asked.
    const std::string name = NameIn(data.GetDefaultLangCode());
    if (name.empty())
        return 0;
    int found = 0;
    {
        // The block ends the query guard before the question is asked.
        TQueryGuard query(context.GetConnection());
        // Only member 1 strings of the names class, on items of the image type in this catalog,
        // match; with several matches the first row read wins.
        query->SetSQL("SELECT a.ItemId FROM CStrings AS a WHERE a.CatalogCode = :CatalogCode AND a.ClassId = " +
                      std::to_string(kNamesClassId) +
                      " AND a.MemberId = 1 AND a.StringValue = :StringValue AND a.ItemId IN (SELECT b.ItemId FROM "
                      "Items AS b WHERE b.CatalogCode = a.CatalogCode AND b.ItemType = " +
                      std::to_string(kImageItemType) + ")");
        query->SetParam("CatalogCode", context.GetCatalogCode());
        query->SetParam("StringValue", name);
        TAbstractRecordset& rows = query->Open(true);
        if (!rows.Eof())
            found = FieldInteger(rows, "ItemId");
    }
    if (found == 0)
        return 0;
    const std::string question =
        context.TranslateFmt("You already have an image with caption \"$1\". Replace with this image?", {name});
    // Yes replaces the found image, No stores a new one, and any other answer, such as Cancel,
    // gives -1.
    switch (context.Services().Gui.AskYesNoCancel(question, "", false, "")) {
    case mrYes:
        return found;
    case mrNo:
        return 0;
    default:
        return -1;
    }
}

bool TImageInsertModel::Store(TItemEditingContext& context, const TStoreRequest& request, const std::string& nameField,
                              const TOffThread& offThread)
{
    // Without a picture nothing is stored and no answers are written, yet the call counts as done.
    if (!request.Picture || request.Picture->IsEmpty())
        return true;
    std::vector<std::string> ownParams;
    // Without a parameter list in the context, the answers go to a local list and are lost.
    std::vector<std::string>& params = context.GetParams() ? *context.GetParams() : ownParams;
    // The name field is recorded first, so ImageOfSameName sees it when the current language is
    // the default one.
    SetName(context.GetCurrentLangCode(), nameField);
    // A thumbnail chosen apart from its main image is a picture of its own:
    // it takes the place of neither the main image's thumbnail copy (which
    // the main image keeps, and gives back when it is used for the
    // thumbnail again) nor another item's picture of the same name.
    const bool ownThumbnail = IsYes(params, "SaveAsThumbnail");
    const int sameName = ownThumbnail ? 0 : ImageOfSameName(context);
    if (sameName < 0)
        return true;  // the user cancelled: nothing stored, no answer

    TCatalogData& data = *context.Data();
    TCatalog& catalog = context.Services().Root.Catalog();
    const TImageSave::TServices services{catalog, data, context.GetObjectFactory(), &data.GetFolders(), ::Translation};
    TImageSave reader(services, context.GetConnection());

    TImageSave::TRequest store;
    // The folder is chosen only for a new image; an own thumbnail ignores ParentItemId and is
    // always new.
    const int parentItemId = ownThumbnail ? 0 : NumberOf(params, "ParentItemId");
    if (parentItemId == 0) {
        // A folder given by its item (one chosen in the library) is used as it is.
        if (const int folderId = NumberOf(params, "FolderItemId"); folderId > 0 && reader.IsFolderItem(folderId))
            store.FolderItemId = folderId;
        else
            store.FolderName = ValueOfName(params, "FolderName");
    }
    // An image of the same name that the user chose to replace comes before ParentItemId, which is
    // used only when it names an image item.
    store.TargetItemId = sameName;
    if (store.TargetItemId == 0 && parentItemId != 0 && reader.IsImageItem(parentItemId))
        store.TargetItemId = parentItemId;
    // Each non-empty name goes as "lang=name".
    for (const auto& [lang, name] : names_)
        if (!name.empty())
            store.Names.push_back(lang + "=" + name);
    store.DefaultName = nameField;
    store.AltFileName = FilterAltFileName(request.AltFileName);
    store.MimeType = request.MimeType;
    // Each flag combines a panel's visibility with its box, so a box ticked in a hidden panel
    // stores nothing.
    store.IsBackground = controls_.BackgroundVisible && controls_.Background;
    store.Main = {controls_.MainPanel && controls_.MainScale, MainSize, MainType};
    store.Thumbnail = {controls_.ThumbnailPanel && controls_.SaveThumbnail,
                       {controls_.ScaleThumbnail, ThumbnailSize, ThumbnailType}};
    store.Large = {controls_.LargePanel && controls_.SaveLarge,
                   {controls_.LargeScaleVisible && controls_.ScaleLarge, LargeSize, LargeType}};

    // The encoding reads only what it holds: a cancelled one may outlive this call.
    auto prepared = std::make_shared<TImageSave::TPrepared>();
    // The closure copies the request and shares the result holder, so an encoding abandoned
    // off-thread touches nothing that this call frees.
    const auto encode = [prepared, picture = request.Picture, store, translation = ::Translation] {
        *prepared = TImageSave::Prepare(*picture, store, translation);
    };
    // Only ECriticalTolvexException is turned into a message here; other exceptions propagate.
    try {
        if (!offThread)
            encode();
        else if (!offThread(encode))
            return false;
    } catch (const ECriticalTolvexException& error) {
        context.Services().Gui.ShowError(error.what(), false);
        return false;
    }
    // An image replaced in another format is published under another
    // extension: the links naming its old files follow in the same write,
    // and their items come back with it on Cancel.
    std::vector<int> changed = reader.ItemsChangedBy(store);
    std::vector<std::pair<int, TMediaReferences::TImageNames>> published;
    // Names are taken before the write so that FollowRename can compare them with the names after
    // it.
    for (const int itemId : reader.ItemsChangedBy(store)) {
        published.emplace_back(itemId, TMediaReferences::PublishedNames(catalog, context.GetConnection(),
                                                                        context.GetCatalogCode(), itemId));
        for (const int referring :
             TMediaReferences::ItemsReferring(context.GetConnection(), context.GetCatalogCode(), published.back().second))
            if (std::find(changed.begin(), changed.end(), referring) == changed.end())
                changed.push_back(referring);
    }
    TImageSave::TResult result;
    // The write runs on the connection the commit supplies; the returned created items are what
    // Cancel removes.
    TItemWrites::Through(context).CommitItems(changed, [&](TAbstractDBConnection& connection) {
        TImageSave save(services, connection);
        result = save.Write(store, *prepared);
        const std::string code = context.GetCatalogCode();
        for (const auto& [itemId, before] : published)
            TMediaReferences::FollowRename(connection, code, before,
                                           TMediaReferences::PublishedNames(catalog, connection, code, itemId));
        return save.CreatedItems();
    });

    using editor_params::SetValue;
    SetValue(params, "Caption", nameField);
    SetValue(params, "AltFileName", result.Main.AltFileName);
    SetValue(params, "ImageItemId", std::to_string(result.Main.ItemId));
    SetValue(params, "ImageMimeType", result.Main.MimeType);
    SetValue(params, "ImageWidth", std::to_string(result.Main.Width));
    SetValue(params, "ImageHeight", std::to_string(result.Main.Height));
    SetValue(params, "ImageBytes", std::to_string(result.Main.Bytes));
    SetValue(params, "IsBackground", store.IsBackground ? "yes" : "no");
    // A copy not stored this time is skipped, so its keys stay as they were in the list.
    for (const auto& [prefix, copy] : {std::pair{"Large", &result.Large}, std::pair{"Thumbnail", &result.Thumbnail}}) {
        if (!*copy)
            continue;
        const std::string key = prefix;
        SetValue(params, key + "ImageItemId", std::to_string((*copy)->ItemId));
        SetValue(params, key + "AltFileName", (*copy)->AltFileName);
        SetValue(params, key + "ImageMimeType", (*copy)->MimeType);
        SetValue(params, key + "ImageWidth", std::to_string((*copy)->Width));
        SetValue(params, key + "ImageHeight", std::to_string((*copy)->Height));
        SetValue(params, key + "ImageBytes", std::to_string((*copy)->Bytes));
    }
    // The HTML answers and PopupLarge are written only when the panel was shown; PopupLarge is
    // "no" while its box is hidden.
    if (controls_.HtmlPanel) {
        Html.Answer(context, params);
        SetValue(params, "PopupLarge", controls_.PopupLargeVisible && controls_.PopupLarge ? "yes" : "no");
    }
    return true;
}
