#include "catalog/StartupCleanup.h"

#include "catalog/CatalogDefinition.h"
#include "catalog/HostDownload.h"
#include "common/GlobalSettings.h"
#include "common/UniqueFd.h"
#include "common/WorkFolder.h"
#include "storage/SQLiteLeftovers.h"
#include "storage/SQLiteModule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <mutex>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A catalog being created: "<code>~new.sqlite".
bool IsCreationWorkFile(const std::string& name)
{
    const std::string extension = std::string(".") + SQLiteFileExt;
    return name.size() > extension.size() &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
           IsCreationWorkName(name.substr(0, name.size() - extension.size()));
}

std::string BackupFolder(const TGlobalSettings& settings)
{
    const std::string configured = settings.IniSettings().GetString(siBackupDirectory);
    return configured.empty() ? settings.AppDir() + "/backup" : configured;
}

bool Lock(int fd, int operation)
{
    int result = 0;
    while ((result = flock(fd, operation)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// The process's open program folders, each holding its share.
std::map<std::string, TUniqueFd>& Shares()
{
    static auto* shares = new std::map<std::string, TUniqueFd>;
    return *shares;
}

// The databases whose restore was cut off (guarded by CleanupMutex).
std::vector<std::string>& CutRestores()
{
    static auto* cut = new std::vector<std::string>;
    return *cut;
}

int Clear(const TGlobalSettings& settings, std::vector<std::string>* cutDownloads)
{
    using namespace sqlite_leftovers;
    const std::string databases = settings.GetDatabasePath();
    int removed = RemoveFiles(databases, [&databases](const std::string& name) {
        if (const std::string restored = CutRestoreOf(name); !restored.empty()) {
            const std::string file = databases + "/" + restored;
            if (std::find(CutRestores().begin(), CutRestores().end(), file) == CutRestores().end())
                CutRestores().push_back(file);
        }
        return IsUnfinishedCopy(name) || IsCreationWorkFile(name);
    });
    // A download from the hosting service that a killed program left: the
    // catalog it was to replace was never touched.
    const std::vector<std::string> downloads = host_download::RemoveLeftDownloads(databases);
    removed += static_cast<int>(downloads.size());
    // A catalog being built to replace one of its code: the old one was never touched.
    removed += RemoveCreationLeftovers(databases);
    if (cutDownloads)
        *cutDownloads = downloads;
    const std::string backups = BackupFolder(settings);
    if (backups != databases)
        removed += RemoveUnfinishedCopies(backups);
    removed += RemoveCompactionFile(settings.GetTempDir());
    // Staging copies of the site that killed FTP runs left (a live run of
    // this process holds its folder's lock and keeps it).
    removed += TWorkFolder::RemoveAbandoned(settings.GetFtpStagingDir(), TGlobalSettings::kFtpStagingRunPrefix);
    // Work folders of preview workers of a killed program.
    removed += TWorkFolder::RemoveAbandoned(settings.GetPreviewDir(), TGlobalSettings::kPreviewWorkerPrefix);
    return removed;
}

std::mutex& CleanupMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

int TStartupCleanup::Run(const TGlobalSettings& settings, std::vector<std::string>* cutDownloads)
{
    const std::lock_guard lock(CleanupMutex());
    // The shares of program folders that have been removed since go.
    std::erase_if(Shares(), [](const auto& entry) {
        struct stat info {};
        return fstat(entry.second.Get(), &info) != 0 || info.st_nlink == 0;
    });
    TUniqueFd& share = Shares()[settings.AppDir()];
    if (!share.Valid())
        share.Reset(open(settings.AppDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!share.Valid())
        return -1;
    // Taken alone only when no other process holds a share (this process's
    // own, from an earlier start, is the same lock and turns into this one).
    const int removed = Lock(share.Get(), LOCK_EX | LOCK_NB) ? Clear(settings, cutDownloads) : -1;
    Lock(share.Get(), LOCK_SH);
    return removed;
}

std::vector<std::string> TStartupCleanup::TakeCutRestores()
{
    const std::lock_guard lock(CleanupMutex());
    return std::exchange(CutRestores(), {});
}

bool TStartupCleanup::OtherProgramsRun(const std::string& programFolder)
{
    struct stat folder {};
    std::ifstream locks("/proc/locks");
    if (stat(programFolder.c_str(), &folder) != 0 || !locks)
        return true;
    // The kernel's list of the locks held: "<n>: FLOCK ADVISORY READ <pid>
    // <major>:<minor>:<inode> 0 EOF", a lock waited for with "->" before
    // its kind. The shares are the FLOCK locks of the folder's inode.
    const pid_t self = getpid();
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, where;
        long pid = 0;
        fields >> number >> kind;
        if (kind == "->")
            fields >> kind;
        fields >> advisory >> mode >> pid >> where;
        unsigned int deviceMajor = 0, deviceMinor = 0;
        unsigned long long inode = 0;
        if (kind != "FLOCK" || std::sscanf(where.c_str(), "%x:%x:%llu", &deviceMajor, &deviceMinor, &inode) != 3)
            continue;
        if (inode == folder.st_ino && deviceMajor == major(folder.st_dev) && deviceMinor == minor(folder.st_dev) &&
            pid != self)
            return true;
    }
    return false;
}
