#include "publishing/SiteFolder.h"

#include "common/AsciiText.h"
#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/UniqueFd.h"
#include "common/WorkFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool TSiteFolder::IsPlainName(const std::string& name)
{
    if (name.empty() || name.front() == '.' || name.size() > 255)
        return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) && c < 128) && c != '-' && c != '_' && c != '.' && c != '+')
            return false;
    return true;
}

bool TSiteFolder::IsSafeName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255 || IsTemporaryName(name))
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

bool TSiteFolder::IsTemporaryName(const std::string& name)
{
    // mkstemp's six characters replace the X's.
    const std::string middle = std::string(".") + kTempTag + "-";
    constexpr std::size_t kRandom = 6;
    if (name.size() < 2 + middle.size() + kRandom || name.front() != '.')
        return false;
    const std::size_t at = name.size() - kRandom - middle.size();
    if (name.compare(at, middle.size(), middle) != 0)
        return false;
    for (std::size_t i = name.size() - kRandom; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A file that a run going on now is writing stays: its writer holds it;
// so does the hidden folder of a run going on now.
int TSiteFolder::RemoveLeftovers() const
{
    namespace fs = std::filesystem;
    int removed = TWorkFolder::RemoveAbandoned(path_, kStagingPrefix);
    std::error_code error;
    const auto sweep = [&removed](const fs::path& folder) {
        std::error_code ignored;
        for (fs::directory_iterator it(folder, ignored), end; !ignored && it != end; it.increment(ignored)) {
            if (IsTemporaryName(it->path().filename().string()) && RemoveAbandonedTempFile(it->path().string()))
                ++removed;
        }
    };
    sweep(path_);
    for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_directory(ignored) && !IsTemporaryName(it->path().filename().string()))
            sweep(it->path());
    }
    return removed;
}

void TSiteFolder::EnsureFolder(const std::string& folder) const
{
    const std::string full = FullName(folder);
    struct stat info {};
    if (staging_) {
        // The site folder's own is made when the files are put in place; a
        // file in its way is said now, before anything is written.
        if (stat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            throw EPublisherTolvexException("Cannot create folder " + full + ": " + std::strerror(ENOTDIR));
        if (stat(full.c_str(), &info) == 0 && access(full.c_str(), W_OK) != 0)
            throw EPublisherTolvexException("Cannot write into folder " + full + ": " + std::strerror(errno));
        const std::string staged = WriteName(folder);
        if (mkdir(staged.c_str(), 0777) == 0 || errno == EEXIST)
            return;
        throw EPublisherTolvexException("Cannot create folder " + staged + ": " + std::strerror(errno));
    }
    if (mkdir(full.c_str(), 0777) == 0 || errno == EEXIST) {
        if (stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return;
    }
    throw EPublisherTolvexException("Cannot create folder " + full + ": " + std::strerror(errno));
}

namespace {

// Whether FileName is a plain file (no link) that holds exactly Content.
// Anything that cannot be read or compared counts as different, so that the
// file is written. Opened without blocking: a named pipe in the file's place
// would otherwise wait for a writer for ever.
bool HoldsAlready(const std::string& fileName, const std::string& content)
{
    const TUniqueFd fd(open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) != content.size())
        return false;
    // One byte more than expected shows a file that grew meanwhile.
    const std::size_t wanted = content.size() + 1;
    const std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(wanted);
    std::size_t size = 0;
    while (size < wanted) {
        const ssize_t n = read(fd.Get(), bytes.get() + size, wanted - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    return size == content.size() && std::memcmp(bytes.get(), content.data(), size) == 0;
}

// Writes FileName whole unless it holds Content already; raises with the
// reason when it cannot. True when the file was written.
bool WriteUnlessHeld(const std::string& fileName, const std::string& content)
{
    if (HoldsAlready(fileName, content))
        return false;
    if (!WriteFileAtomically(fileName, content, 0666, nullptr, TDurability::Scratch, TSiteFolder::kTempTag))
        throw EPublisherTolvexException("Cannot write file " + fileName + ": " + std::strerror(errno));
    return true;
}

}  // namespace

void TSiteFolder::WriteFile(const std::string& relative, const std::string& content) const
{
    const std::string full = FullName(relative);
    // A file that already holds these bytes (the site published again) is
    // left as it is: no new inode, no write for the disk.
    bool changed = false;
    if (!staging_) {
        changed = WriteUnlessHeld(full, content);
    } else if (!HoldsAlready(full, content)) {
        // A folder in the file's place could not be replaced by it: said
        // now, before any file of the folder changed.
        struct stat info {};
        if (lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            throw EPublisherTolvexException("Cannot write file " + full + ": " + std::strerror(EISDIR));
        const std::string staged = WriteName(relative);
        if (!WriteFileAtomically(staged, content, 0666, nullptr, TDurability::Scratch, kTempTag))
            throw EPublisherTolvexException("Cannot write file " + staged + ": " + std::strerror(errno));
        changed = true;
    }
    const std::lock_guard<std::mutex> guard(writtenLock_);
    written_.insert(relative);
    if (changed)
        changed_.insert(relative);
}

void TSiteFolder::NoteWritten(const std::string& relative) const
{
    const std::lock_guard<std::mutex> guard(writtenLock_);
    written_.insert(relative);
    changed_.insert(relative);
}

void TSiteFolder::StageBeside()
{
    if (!staging_)
        staging_ = std::make_unique<TWorkFolder>(path_, kStagingPrefix);
}

std::string TSiteFolder::WriteName(const std::string& relative) const
{
    return staging_ ? staging_->Path() + "/" + relative : FullName(relative);
}

namespace {

// The place of a file of the site among those put in place: at the top of
// the site the pictures and files come first (style sheets name pictures
// too), then the style sheets and scripts, then the pages' folders, the
// files at the top (the page that leads to the pages) last.
int PlaceRank(const std::string& relative)
{
    const std::size_t slash = relative.find('/');
    if (slash == std::string::npos)
        return 6;
    static const char* const kUsedByPages[] = {"images", "bin", "css", "js"};
    const std::string folder = relative.substr(0, slash);
    for (int rank = 0; rank < 4; ++rank)
        if (folder == kUsedByPages[rank])
            return rank + 1;
    return 5;
}

// Puts the whole file From in the place of To, which keeps its permissions.
// A place on another file system (a folder of the site that leads there)
// gets the file's bytes written whole instead.
void MoveIntoPlace(const std::string& from, const std::string& to)
{
    struct stat target {};
    const bool replaces = lstat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    if (replaces)
        static_cast<void>(chmod(from.c_str(), target.st_mode & 07777));
    if (rename(from.c_str(), to.c_str()) == 0)
        return;
    if (errno != EXDEV)
        throw EPublisherTolvexException("Cannot write file " + to + ": " + std::strerror(errno));
    std::string bytes;
    try {
        bytes = TCommonFunctions::LoadStringFromFile(from);
    } catch (const ETolvexException& error) {
        throw EPublisherTolvexException("Cannot write file " + to + ": " + error.what());
    }
    if (!WriteFileAtomically(to, bytes, 0666, nullptr, TDurability::Durable, TSiteFolder::kTempTag))
        throw EPublisherTolvexException("Cannot write file " + to + ": " + std::strerror(errno));
}

}  // namespace

void TSiteFolder::PutInPlace(const std::function<void(std::size_t placed)>& onFile)
{
    if (!staging_)
        return;
    std::vector<std::string> files;
    {
        const std::lock_guard<std::mutex> guard(writtenLock_);
        files.assign(changed_.begin(), changed_.end());
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const std::string& a, const std::string& b) { return PlaceRank(a) < PlaceRank(b); });
    std::set<std::string> folders;
    std::size_t placed = 0;
    for (const std::string& relative : files) {
        const std::size_t slash = relative.rfind('/');
        if (slash != std::string::npos && folders.insert(relative.substr(0, slash)).second) {
            const std::string folder = FullName(relative.substr(0, slash));
            struct stat info {};
            if ((mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) || stat(folder.c_str(), &info) != 0 ||
                !S_ISDIR(info.st_mode))
                throw EPublisherTolvexException("Cannot create folder " + folder + ": " +
                                                std::strerror(errno == EEXIST ? ENOTDIR : errno));
        }
        MoveIntoPlace(WriteName(relative), FullName(relative));
        if (onFile)
            onFile(++placed);
    }
    // Only the emptied folders are left of it.
    staging_.reset();
}

void TSiteFolder::DiscardStaged()
{
    staging_.reset();
}

std::size_t TSiteFolder::ChangedCount() const
{
    const std::lock_guard<std::mutex> guard(writtenLock_);
    return changed_.size();
}

std::set<std::string> TSiteFolder::Written() const
{
    const std::lock_guard<std::mutex> guard(writtenLock_);
    return written_;
}

bool TSiteFolder::IsSafeRelativeName(const std::string& relative)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relative.find('/', start);
        if (!IsSafeName(relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

bool TSiteFolder::ReadFileList(const std::string& catalogCode, std::set<std::string>& names) const
{
    names.clear();
    std::string text;
    try {
        text = TCommonFunctions::LoadStringFromFile(FullName(kFileListName));
    } catch (const ETolvexException&) {
        return false;
    }
    bool first = true;
    for (std::string& line : ascii_text::Lines(text)) {
        if (first) {
            if (line != catalogCode)
                return false;
            first = false;
        } else if (!line.empty()) {
            names.insert(std::move(line));
        }
    }
    return !first;
}

void TSiteFolder::WriteFileList(const std::string& catalogCode, const std::set<std::string>& names) const
{
    std::string text = catalogCode + "\n";
    for (const std::string& name : names)
        if (name != kFileListName)
            text += name + "\n";
    WriteUnlessHeld(FullName(kFileListName), text);
}

void TSiteFolder::WriteTextFile(const std::string& relative, const std::string& text) const
{
    WriteFile(relative, TCommonFunctions::WithCrLfLines(text));
}

TSiteFolder::~TSiteFolder()
{
    StopPushing();
    // A new site never put in place goes with its hidden folder.
    staging_.reset();
    if (started_.joinable())
        started_.join();
    if (pusher_.joinable())
        pusher_.join();
}

void TSiteFolder::OpenForSync()
{
    if (!folder_.Valid())
        folder_.Reset(open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool TSiteFolder::SyncFileSystem() const
{
    return folder_.Valid() && syncfs(folder_.Get()) == 0;
}

void TSiteFolder::StartPushing()
{
    if (pusher_.joinable() || started_.joinable())
        return;
    OpenForSync();
    if (!folder_.Valid())
        return;
    try {
        pusher_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(pushLock_);
            while (!pushWake_.wait_for(lock, kPushInterval, [this] { return stopPushing_; })) {
                lock.unlock();
                const bool pushed = SyncFileSystem();
                lock.lock();
                pushFailed_ = pushFailed_ || !pushed;
            }
        });
    } catch (...) {
        // No thread: everything is pushed at the end.
    }
}

void TSiteFolder::StopPushing()
{
    {
        const std::lock_guard<std::mutex> lock(pushLock_);
        stopPushing_ = true;
    }
    pushWake_.notify_all();
}

void TSiteFolder::StartSync()
{
    if (started_.joinable())
        return;
    StopPushing();
    OpenForSync();
    try {
        started_ = std::thread([this] {
            if (pusher_.joinable())
                pusher_.join();
            startedSynced_ = SyncFileSystem() && !pushFailed_;
        });
    } catch (...) {
        // No thread: Sync pushes everything at the end.
        startedSynced_ = true;
    }
}

void TSiteFolder::Sync()
{
    StopPushing();
    bool synced = true;
    if (started_.joinable()) {
        started_.join();
        synced = startedSynced_;
    }
    if (pusher_.joinable()) {
        pusher_.join();
        synced = synced && !pushFailed_;
    }
    OpenForSync();
    // What was written since (the log, the work files) is little to push.
    if (!SyncFileSystem() || !synced)
        throw EPublisherTolvexException("Cannot write the site folder " + path_ + " to the disk");
}
