#pragma once
// Clears at the program's start what its own runs left when they were
// killed half-way: the unfinished copies of backups and restores (in the
// database folder and the backup folder), the compaction's work file (in
// the temp folder), the work databases of catalogs being created (in the
// database folder), the downloads of catalogs from the hosting service (in
// the download folder, host_download), the staging copies of the site of
// FTP runs and the work folders of preview workers. The settings file's own leftovers go when the settings
// are opened (TGlobalSettings).
//
// Another instance of the program working in the same program folder may be
// in the middle of any of these: every process holds a shared lock on the
// program folder from its start to its end, and the clean-up runs only when
// it can take that lock alone, that is when no other instance is running.
//
// A restore's unfinished copy means the restore was cut off before the
// backup's copy was whole: the database it was to replace is as it was.
// The clearing remembers those databases for the start to tell.
#include <string>
#include <vector>

class TGlobalSettings;

class TStartupCleanup {
public:
    // Takes this process's share of the program folder (held until the
    // process ends), clearing first when no other process holds one.
    // Returns how many files it removed; -1 when it did not clear.
    // CutDownloads, when given, receives the codes of the catalogs whose
    // downloads from the hosting service were cut off (their files removed).
    static int Run(const TGlobalSettings& settings, std::vector<std::string>* cutDownloads = nullptr);
    // The database files whose restore a kill cut off, as the clearings
    // since the last call found them; the call forgets them.
    static std::vector<std::string> TakeCutRestores();
    // Whether another process of the program holds a share of the program
    // folder now, that is works there besides this one (true when that
    // cannot be told). A lock, a record or a file of this program folder
    // that no process of it holds any more was left by a run that was cut.
    static bool OtherProgramsRun(const std::string& programFolder);
};
