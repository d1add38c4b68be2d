#pragma once
// The folder a site is published into. Every file is written whole (a new
// one unnamed, then named; one already there through a temporary name,
// then renamed into place) but not synced one by one: a site folder is
// rebuilt from the catalog, so the folder's file system is synced as a
// whole, every so often while the pages are written (so that the disk
// works beside the processor) and once more when the run ends. Names that
// become path components (alternative file names, language codes, the
// redirect page's name) must be plain names: they can never lead out of
// the site folder.
//
// A run that publishes into a folder a web server may be serving writes the
// new site beside the old one (StageBeside): its files go into a hidden
// folder of the site folder, and only once every one is written and on the
// disk are they moved into their places (PutInPlace), so that a run stopped
// before (a cancel, a failure, a kill) leaves the folder as it was.
#include "common/UniqueFd.h"
#include "common/WorkFolder.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class TSiteFolder {
public:
    // The tag of the temporary names of files being written.
    static constexpr const char* kTempTag = "tolvex-tmp";

    explicit TSiteFolder(std::string path) : path_(std::move(path)) {}
    // Waits for a sync that StartSync began.
    ~TSiteFolder();
    TSiteFolder(const TSiteFolder&) = delete;
    TSiteFolder& operator=(const TSiteFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Path, "/" and the relative name.
    std::string FullName(const std::string& relative) const { return path_ + "/" + relative; }

    // True for a name that is one path component of letters, digits and
    // "-", "_", ".", "+" only ("svg+xml"), not starting with a full stop (so
    // not "." or "..").
    static bool IsPlainName(const std::string& name);
    // True for a name a file of the site may have: any name a file system
    // and a browser accept ("Über uns.html", "#1 100%.html", ".htaccess"),
    // but not one that leads elsewhere or cannot be a file's name: empty,
    // "." or "..", a slash or backslash, a control character (NUL included),
    // more than 255 bytes, or a temporary name of this program's.
    static bool IsSafeName(const std::string& name);

    // Whether Name is the temporary name of a file this program was writing
    // (".<name>.tolvex-tmp-" and six letters or digits).
    static bool IsTemporaryName(const std::string& name);
    // Removes the temporary files a killed run left in the folder and its
    // sub-folders (the site's files are at most one level down), and the
    // hidden folders of new sites that killed runs were writing; nothing
    // else is touched. Returns how many were removed.
    int RemoveLeftovers() const;

    // ---- the new site beside the old one ----------------------------------------------
    // The start of the name of the hidden folder a run writes its new site
    // into (six letters or digits follow).
    static constexpr const char* kStagingPrefix = ".site.tolvex-tmp-";
    // From now on the files are written into a hidden folder of the site
    // folder, held by this run while it lives, and the folder keeps the
    // site as it was until PutInPlace; a file whose place already holds its
    // bytes is not written again. Raises EPublisherTolvexException when the
    // hidden folder cannot be made.
    void StageBeside();
    bool IsStaging() const { return staging_ != nullptr; }
    // The file a file of the site is written as now: in the hidden folder
    // while the run stages (for a file written another way, a report's PDF).
    std::string WriteName(const std::string& relative) const;
    // Moves every file written into the hidden folder to its place, each
    // renamed whole over the file there (which keeps its permissions), in
    // the order the site's pages need them: pictures, files, style sheets
    // and scripts first, the pages next, the page at the top last; then
    // removes the hidden folder. OnFile is called after each file with the
    // number placed so far. Raises EPublisherTolvexException with the
    // file's name and the reason when a file cannot be put in place.
    void PutInPlace(const std::function<void(std::size_t placed)>& onFile = {});
    // How many files PutInPlace moves.
    std::size_t StagedCount() const { return ChangedCount(); }
    // Removes the hidden folder with the new site's files (a run that ends
    // before putting them in place): the folder is left as it was.
    void DiscardStaged();

    // Creates Path/Folder when missing (Path itself must exist); while the
    // run stages, in the hidden folder (the site folder's own is made when
    // the files are put in place). Raises EPublisherTolvexException when it
    // cannot.
    void EnsureFolder(const std::string& folder) const;
    // Writes Path/Relative whole and notes the name as written; a file that
    // already holds exactly Content keeps its inode and is not written (one
    // that cannot be read is written). While the run stages, the file goes
    // into the hidden folder. Raises EPublisherTolvexException with the
    // file's name and the reason when it cannot.
    void WriteFile(const std::string& relative, const std::string& content) const;
    // Notes a file that was written into WriteName another way (a report's PDF file).
    void NoteWritten(const std::string& relative) const;
    // The relative names of the files written since the folder was made
    // (also those left as they were because they held the bytes already).
    std::set<std::string> Written() const;
    // How many of them changed: made, or written with other bytes.
    std::size_t ChangedCount() const;

    // The list of the files our runs wrote into the folder, kept in it so
    // that a later run can remove those it no longer makes: the catalog's
    // code on the first line, then one relative name ("EN/12.html") a line.
    static constexpr const char* kFileListName = "publish.files";
    // Reads the list; false when there is none or it is another catalog's.
    bool ReadFileList(const std::string& catalogCode, std::set<std::string>& names) const;
    void WriteFileList(const std::string& catalogCode, const std::set<std::string>& names) const;
    // Whether a name from the list is a relative path of safe names (no
    // "..", no leading "/"), so that removing it stays inside the folder.
    static bool IsSafeRelativeName(const std::string& relative);
    // Writes the text as a text file (lines ended by CR LF).
    void WriteTextFile(const std::string& relative, const std::string& text) const;
    // Pushes what is written to the disk every kPushInterval on a thread of
    // its own until StartSync (while the pages' files are written), so that
    // the sync at the run's end finds little left to push. The folder's
    // file system is opened for it here: a failure to write any file since
    // then makes Sync fail.
    void StartPushing();
    static constexpr std::chrono::milliseconds kPushInterval{100};
    // Starts pushing what was written so far to the disk on a thread of its
    // own (the pages' files, once the last is written), so that the wait
    // overlaps the run's last work; Sync waits for it.
    void StartSync();
    // Pushes everything written to the disk (one sync of the folder's file
    // system, after the one StartSync began). Raises
    // EPublisherTolvexException when any failed.
    void Sync();

private:
    // Opens the folder for syncfs once: the file system's write errors
    // since then are reported by the next sync through it.
    void OpenForSync();
    bool SyncFileSystem() const;
    void StopPushing();

    std::string path_;
    // The hidden folder of the new site while the run stages.
    std::unique_ptr<TWorkFolder> staging_;
    // Written by the writer threads too.
    mutable std::mutex writtenLock_;
    mutable std::set<std::string> written_;
    mutable std::set<std::string> changed_;
    TUniqueFd folder_;
    std::thread pusher_;
    std::mutex pushLock_;
    std::condition_variable pushWake_;
    bool stopPushing_ = false;
    // Written by the pusher, read once it has been joined.
    bool pushFailed_ = false;
    std::thread started_;
    bool startedSynced_ = false;
};
