#pragma once
// Clears at the program's start what its own runs left when they were
// killed half-way: the unfinished copies of backups and restores (in the
// database folder and the backup folder), the compaction's work file (in
// the temp folder) and the work databases of catalogs being created (in the
// database folder). The settings file's own leftovers go when the settings
// are opened (TGlobalSettings).
//
// Another instance of the program working in the same program folder may be
// in the middle of any of these: every instance holds a shared lock on the
// program folder while it runs, and the clean-up runs only when it can take
// that lock alone, that is when no other instance is running.
#include "common/UniqueFd.h"

class TGlobalSettings;

class TStartupCleanup {
public:
    // Takes this instance's share of the program folder, clearing first when
    // it is the only instance. Holds the share until destroyed.
    explicit TStartupCleanup(const TGlobalSettings& settings);

    // Whether the clean-up ran, and how many files it removed.
    bool Ran() const { return ran_; }
    int Removed() const { return removed_; }

private:
    static int Clear(const TGlobalSettings& settings);

    TUniqueFd instance_;
    bool ran_ = false;
    int removed_ = 0;
};
