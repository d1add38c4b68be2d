#pragma once
// A folder a run works in: a publishing worker's folder for its work files
// or a page transformation's of its own, in the system's temporary folder
// ("tolvex-publish-XXXXXX"), or an FTP run's staging folder; removed with
// everything in it when the object dies.
// While it lives the process holds a lock on it, so that a later run can
// tell the folders of a killed run (no process holds them) from those of a
// run still going on, in this program or another one, and remove only the
// former (RemoveAbandoned), however soon after the kill it comes.
#include "common/UniqueFd.h"

#include <string>

class TWorkFolder {
public:
    static constexpr const char* kPrefix = "tolvex-publish-";

    // Makes the folder Prefix + six letters or digits in Parent (the
    // system's temporary folder when empty). Raises EPublisherTolvexException
    // when it cannot.
    explicit TWorkFolder(const std::string& parent = {}, const std::string& prefix = kPrefix);
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    const std::string& Path() const { return path_; }

    // Removes every folder of Prefix in Parent (the system's temporary
    // folder when empty) that no process holds. Returns how many were removed.
    static int RemoveAbandoned(const std::string& parent = {}, const std::string& prefix = kPrefix);

private:
    std::string path_;
    TUniqueFd lock_;
};
