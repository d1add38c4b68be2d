#include "catalog/StartupCleanup.h"

#include "catalog/CatalogDefinition.h"
#include "common/GlobalSettings.h"
#include "storage/SQLiteLeftovers.h"
#include "storage/SQLiteModule.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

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

}  // namespace

TStartupCleanup::TStartupCleanup(const TGlobalSettings& settings)
    : instance_(open(settings.AppDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!instance_.Valid())
        return;
    if (Lock(instance_.Get(), LOCK_EX | LOCK_NB)) {
        ran_ = true;
        removed_ = Clear(settings);
    }
    // Held shared from now on, so that an instance started later leaves
    // this one's files alone.
    Lock(instance_.Get(), LOCK_SH);
}

int TStartupCleanup::Clear(const TGlobalSettings& settings)
{
    using namespace sqlite_leftovers;
    const std::string databases = settings.GetDatabasePath();
    int removed = RemoveFiles(databases, [](const std::string& name) {
        return IsUnfinishedCopy(name) || IsCreationWorkFile(name);
    });
    const std::string backups = BackupFolder(settings);
    if (backups != databases)
        removed += RemoveUnfinishedCopies(backups);
    removed += RemoveCompactionFile(settings.GetTempDir());
    return removed;
}
