/*
 * Wraps one catalog for an import. It creates items with ids from the catalog's item sequence,
 * finds or creates named folders, writes names, alternate file names and other language strings
 * through the object layer, and checks and stores pictures. Pictures from outside are first sized
 * from their header, then decoded on a worker thread. That thread is kept in a program-wide
 * registry, so a caller can stop waiting without leaving an unjoined thread at exit. The
 * constructor sets the catalog's code and loads its languages before any other method runs.
 */
#include "publishing/ImportedItems.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/CommonImages.h"
#include "common/WellKnownIds.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "common/PictureFile.h"
#include "common/PictureHeaderSize.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <charconv>
#include <future>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

// The class under which both item names and alternate file names are read and written.
constexpr const char* kNamesClassTag = "CommonNames";

// "about-us" passes; "" and "a.b" fail. "2024" fails too, because ItemForBaseName reads an
// all-digit base name as an item id, so such an alternate name could never be found by name.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

// Pictures from outside are decoded on threads of their own; a caller that
// stops waiting leaves its thread to finish alone. The threads are kept here
// and joined at the program's end, so that none still decodes while the
// program's statics are destroyed.
class TDecodingThreads {
public:
    // Joins every thread still held, also one still decoding, so the static's destruction waits
    // until all work has returned.
    ~TDecodingThreads()
    {
        std::lock_guard lock(mutex_);
        for (TRunning& running : threads_)
            running.Thread.join();
    }
    // Under the lock, finished threads are reaped first, so the list grows only by threads still
    // running.
    void Start(std::function<void()> work)
    {
        std::lock_guard lock(mutex_);
        // The ones that have ended are joined now.
        std::erase_if(threads_, [](TRunning& running) {
            // A thread whose flag is not set yet stays listed; it is joined by a later Start or by
            // the destructor.
            if (!*running.Ended)
                return false;
            running.Thread.join();
            return true;
        });
        // The flag is shared by the thread's lambda and the list entry, so it outlives whichever
        // of them ends first.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([work = std::move(work), ended] {
                                work();
                                *ended = true;
                            }),
                            ended});
    }

private:
    struct TRunning {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Ended;
    };
    std::mutex mutex_;
    std::vector<TRunning> threads_;
};

// A function-local static, made on first use and destroyed at the program's end, which runs the
// joining destructor.
TDecodingThreads& DecodingThreads()
{
    static TDecodingThreads threads;
    return threads;
}

}  // namespace

TImportedItems::TImportedItems(TTolvex& root, TAbstractDBConnection& connection, const std::string& catalogCode,
                               TCommonGui& gui)
    : root_(root),
      connection_(connection),
      code_(catalogCode),
      catalog_(root.Catalog()),
      queries_(catalog_, root.ObjectContext()),
      folders_({catalog_, root.Catalog(), queries_, root.ObjectContext(), gui, root.Settings()})
{
    catalog_.SetCatalogCode(code_);
    catalog_.LoadLanguages(connection_);
}

// ---- items ------------------------------------------------------------------------------------

int TImportedItems::NewItemId()
{
    // The sequence value is turned into this catalog's local id before use.
    return LocalIdFromSequence(connection_.NextSequenceId(code_, kItemsSequence));
}

int TImportedItems::ItemType(int itemId)
{
    return queries_.GetItemType(itemId, code_, connection_);
}

int TImportedItems::ParentOf(int itemId)
{
    return root_.Catalog().GetParentItemId(itemId, code_, connection_);
}

// A nonzero itemId is used as given; only zero draws a new id from the sequence.
int TImportedItems::Create(int itemType, int parentId, int itemId)
{
    // The id is always drawn here, from this catalog's own sequence.
    return root_.Catalog().CreateItem(itemType, parentId, 0, code_, connection_, itemId != 0 ? itemId : NewItemId());
}

int TImportedItems::CreateInRange(int itemType, int parentId, int minId, int maxId)
{
    return root_.Catalog().CreateItemInRange(minId, maxId, itemType, parentId, 0, code_, connection_);
}

// "123" is taken as an id and returned only when positive and of the asked type, otherwise 0.
// "123abc" does not parse to its end, so it is looked up as an alternate file name. An empty name
// gives 0 without a lookup.
int TImportedItems::ItemForBaseName(const std::string& baseName, int itemType)
{
    int number = 0;
    const auto [end, error] = std::from_chars(baseName.data(), baseName.data() + baseName.size(), number);
    if (error == std::errc() && end == baseName.data() + baseName.size())
        return number > 0 && ItemType(number) == itemType ? number : 0;
    return baseName.empty() ? 0 : root_.Catalog().FindItemByAltFileName(baseName, connection_, code_, itemType);
}

int TImportedItems::Folder(int parentId, const std::string& name, bool* created)
{
    if (created)
        *created = false;
    // The create flag is false, so this call only finds; creation happens below, where the folder
    // is named as wanted.
    if (const int found = folders_.FindOrCreateFolder(parentId, name, false, connection_, kNoLanguageCode))
        return found;
    if (created)
        *created = true;
    const int folderId = Create(kFolderItemType, parentId);
    std::unique_ptr<TTolvexObject> names = TTolvexObjectFactory(root_.ObjectContext())
                                               .GetObjectTyped(folderId, kNamesClassId, connection_, code_);
    // The name is written both with no language and in the default data language.
    names->SetStringById(kItemNameMemberId, kNoLanguageCode, name, 0);
    names->SetStringById(kItemNameMemberId, DefaultLangCode(), name, 0);
    names->Save();
    return folderId;
}

std::string TImportedItems::UniqueName(const std::string& name)
{
    return folders_.MakeUniqueItemName(name, connection_);
}

// ---- values -------------------------------------------------------------------------------------

void TImportedItems::SetName(int itemId, const std::string& name, const std::string& langCode)
{
    // An empty language code falls back to the default data language.
    SetText(itemId, kNamesClassTag, langCode.empty() ? DefaultLangCode() : langCode, name, "ItemName");
}

bool TImportedItems::SetAltFileName(int itemId, const std::string& name)
{
    // Returns false without writing when the name is not plain or the catalog reports it as
    // already taken.
    if (!IsPlainFileName(name) || root_.Catalog().AltFileNameExists(name, itemId, connection_, code_))
        return false;
    SetText(itemId, kNamesClassTag, kNoLanguageCode, name, "AltFileName");
    return true;
}

void TImportedItems::SetText(int itemId, const std::string& classTag, const std::string& langCode,
                             const std::string& text, const std::string& member)
{
    const int classId = root_.ObjectContext().GetClassId(classTag);
    TTolvexObjectFactory factory(root_.ObjectContext());
    std::unique_ptr<TTolvexObject> object = factory.GetObjectTyped(itemId, classId, connection_, code_);
    // An instance id of 0 means the item has no object of this class yet; one is created before it
    // is loaded.
    if (object->GetInstanceId() == 0)
        object = factory.CreateObjectTyped(itemId, classId, 0, connection_, code_);
    object->Load();
    object->SetLangString(member, langCode, text, 0);
    object->Save();
}

std::string TImportedItems::GetText(int itemId, const std::string& classTag, const std::string& langCode,
                                    const std::string& member)
{
    return ReadText(root_, connection_, code_, itemId, classTag, langCode, member);
}

// Static, so it can be used without an instance. It gives an empty string when the item has no
// object of the class.
std::string TImportedItems::ReadText(TTolvex& root, TAbstractDBConnection& connection, const std::string& catalogCode,
                                     int itemId, const std::string& classTag, const std::string& langCode,
                                     const std::string& member)
{
    const int classId = root.ObjectContext().GetClassId(classTag);
    std::unique_ptr<TTolvexObject> object =
        TTolvexObjectFactory(root.ObjectContext()).GetObjectTyped(itemId, classId, connection, catalogCode);
    if (!object || object->GetInstanceId() == 0)
        return {};
    object->Load();
    return object->GetLangString(member, langCode, 0);
}

// ---- pictures --------------------------------------------------------------------------------------

std::optional<TImportedItems::TEncodedPicture> TImportedItems::PreparePicture(const std::string& bytes,
                                                                       const std::string& mimeType)
{
    // Empty bytes are no picture; nullopt tells the caller the picture was not prepared.
    if (bytes.empty())
        return std::nullopt;
    // The bytes say what they are; the type they came with is only asked
    // when they do not (a sender may call a PNG "image/jpeg").
    std::optional<TPictureKind> kind = TPictureFile::KindOfBytes(bytes);
    if (!kind && TCommonImages::IsImageMimeType(mimeType))
        kind = TCommonImages::KindOfMimeType(mimeType);
    if (!kind)
        return std::nullopt;
    // Decoded only to check the bytes and to read the size: what is stored
    // is the bytes as they were read, never a second encoding of them.
    const TPicture decoded = TPictureCodec::ForKind(*kind).Decode(bytes);
    // A decode that gives no positive width and height means the bytes are not a usable picture.
    if (decoded.Width() <= 0 || decoded.Height() <= 0)
        return std::nullopt;
    return TEncodedPicture{bytes, PictureKindMimeType(*kind), decoded.Width(), decoded.Height()};
}

// Empty when the picture may be decoded, otherwise a sentence saying why not.
std::string TImportedItems::OversizeReason(const std::string& bytes)
{
    const std::optional<TPictureHeaderSize> size = PictureHeaderSize(bytes);
    if (!size) {
        // An icon declares at most 256 x 256 pixels; anything else whose size
        // cannot be read might be of any size, and its pixels are not risked.
        if (bytes.size() >= 4 && bytes.compare(0, 4, std::string("\0\0\1\0", 4)) == 0)
            return {};
        return "The picture's width and height cannot be read from its header";
    }
    // The limit is shown in whole millions, so integer division drops any remainder in the
    // message.
    if (size->Pixels() <= kMaxOutsidePixels)
        return {};
    return "The picture is " + std::to_string(size->Width) + " x " + std::to_string(size->Height) +
           " pixels, more than the " + std::to_string(kMaxOutsidePixels / 1'000'000) +
           " million pixels a picture from outside may have";
}

std::optional<TImportedItems::TEncodedPicture> TImportedItems::PrepareOutsidePicture(
    const std::string& bytes, const std::string& mimeType, const std::function<bool()>& waiting)
{
    // Bytes that are no picture are not one too large either (PreparePicture
    // passes them over the same way).
    if (bytes.empty() || !TCommonImages::IsImageMimeType(mimeType))
        return std::nullopt;
    // A picture too large throws with the reason rather than returning nullopt, so the caller can
    // tell "too large" from "not a picture".
    if (const std::string reason = OversizeReason(bytes); !reason.empty())
        throw ECriticalTolvexException(reason);
    // The task owns its copy of the bytes: when the caller stops waiting, the
    // thread finishes alone and drops what it made.
    using TResult = std::optional<TEncodedPicture>;
    // The task is shared between this frame and the worker's lambda, so the worker still holds it
    // after this function has returned.
    auto task = std::make_shared<std::packaged_task<TResult()>>(
        [bytes, mimeType] { return PreparePicture(bytes, mimeType); });
    std::future<TResult> result = task->get_future();
    DecodingThreads().Start([task] { (*task)(); });
    // Polls every 50 ms. When waiting returns false the result is abandoned and nullopt is
    // returned; with no waiting callback it waits until the decode ends.
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (waiting && !waiting())
            return std::nullopt;
    // get also rethrows any exception PreparePicture threw on the worker thread.
    return result.get();
}

void TImportedItems::StorePicture(int itemId, const TEncodedPicture& picture, bool dropCopies)
{
    std::unique_ptr<TTolvexObject> image =
        TTolvexObjectFactory(root_.ObjectContext()).GetObjectTyped(itemId, kImageClassId, connection_, code_);
    image->Load();
    // Width and height come from the decode; the bytes are stored as read, with the MIME type of
    // the kind found.
    image->SetLangNumber("ImageWidth", kNoLanguageCode, picture.Width, 0);
    image->SetLangNumber("ImageHeight", kNoLanguageCode, picture.Height, 0);
    std::istringstream bytes(picture.Bytes);
    image->SetBinaryDataById(kImageDataMemberId, kNoLanguageCode, picture.MimeType, bytes, 0, nullptr);
    // With dropCopies the thumbnail and large item references are zeroed and the background flag
    // cleared, so no copy recorded for the item's image before stays linked to it.
    if (dropCopies) {
        image->SetLangNumber("ThumbnailItemId", kNoLanguageCode, 0, 0);
        image->SetLangNumber("LargeItemId", kNoLanguageCode, 0, 0);
        image->SetLangBoolean("IsBackgroundImage", kNoLanguageCode, false, 0);
    }
    image->Save();
}
