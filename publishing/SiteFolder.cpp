#include "publishing/SiteFolder.h"

#include "common/AsciiText.h"
#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/UniqueFd.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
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

// A file that a run going on now is writing stays: its writer holds it.
int TSiteFolder::RemoveLeftovers() const
{
    namespace fs = std::filesystem;
    int removed = 0;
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
        if (it->is_directory(ignored))
            sweep(it->path());
    }
    return removed;
}

void TSiteFolder::EnsureFolder(const std::string& folder) const
{
    const std::string full = FullName(folder);
    if (mkdir(full.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat info {};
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
    const bool changed = WriteUnlessHeld(full, content);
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
