#include "publishing/PublishFtp.h"

#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "publishing/FtpAddress.h"
#include "publishing/FtpAuthorization.h"
#include "publishing/FtpClient.h"
#include "publishing/FtpPlacedFiles.h"
#include "publishing/PublisherRunner.h"
#include "publishing/RunJournal.h"
#include "publishing/SiteFolder.h"
#include "publishing/WorkFolder.h"
#include "storage/AbstractDBConnection.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The previous change list is read at most this large.
constexpr std::int64_t kMaxChangeListBytes = 64LL * 1024 * 1024;

bool IsSuccess(long code)
{
    return code >= 200 && code <= 299;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

// The default directory as a path: slashes only, no trailing slash.
std::string FolderPath(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The reply of a server that refused the login name or password.
constexpr long kLoginRefused = 530;
// The reply to a file that is not there (RETR, DELE).
constexpr long kNoSuchFile = 550;

// A folder of the server as the log and the records show it: one "/" in
// front, however the folder was typed ("site", "/site" or "//site").
std::string ShownFolder(const std::string& folder)
{
    const std::size_t start = folder.find_first_not_of('/');
    return "/" + (start == std::string::npos ? std::string() : folder.substr(start));
}

bool HasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

}  // namespace

TPublishFtp::TPublishFtp(std::vector<std::string>& params, TAbstractDBConnection& connection,
                         const TPublisherEnvironment& environment, TFtpAuthorizationDialog* authorization)
    : TPublishLocally(params, connection, environment), authorization_(authorization)
{
    publishKind_ = "ftp";
    keepFileList_ = false;
    stageBeside_ = false;
    // The host as typed: "ftp://", a port, a login name and a folder may be in it.
    const TFtpAddress address = TFtpAddress::Parse(Param("HostName"));
    hostName_ = address.Problem.empty() ? address.HostAndPort() : Param("HostName");
    addressLoginName_ = address.LoginName;
    defaultDirectory_ = FolderPath(Param("DefaultDirectory"));
    if (defaultDirectory_.empty())
        defaultDirectory_ = FolderPath(address.Folder);
    updateOnlyChanged_ = Param("UpdateMethod") == "changed";
    fileLogging_ = true;
    cancelled_ = false;
    ftp_ = std::make_unique<TFtpClient>(hostName_);
    ftp_->OnWork = [this](std::int64_t sent, std::int64_t received) {
        bytesSent_ += sent;
        bytesReceived_ += received;
        if (sent != 0 || received != 0)
            ShowTransferCounts(bytesSent_, bytesReceived_);
        // The runner's window works while a transfer runs, so that its
        // Cancel reaches the run and aborts the transfer.
        if (Runner())
            Runner()->ProcessMessages();
        return cancelled_ && !finishing_;
    };
}

TPublishFtp::~TPublishFtp() = default;

void TPublishFtp::Execute()
{
    TPublishLocally::Execute();
    if (cancelled_) {
        // Only the staging folder was made: nothing of the site is published.
        success_ = false;
        WriteLog(Tr("Cancelled before anything was sent: the site on the server is as it was."));
        return;
    }
    listStoredThisRun_ = false;
    cut_.clear();
    sent_.clear();
    ownNamesPrepared_ = false;
    if (!Login()) {
        // Nothing reached the server: the run is no success (a cancelled login ends as cancelled).
        success_ = false;
        return;
    }
    uploadedFiles_ = 0;
    deletedFiles_ = 0;
    unsavedEntries_ = 0;
    // A record of the run while it sends, so that a start after a kill can say so.
    journal_ = std::make_unique<TRunJournal>(Root()->Settings().AppDir(), TRunJournal::kFtpPublish, catalogCode_,
                                             "ftp://" + hostName_ + ShownFolder(startFolder_), std::vector<std::string>{});
    struct TEndRecord {
        std::unique_ptr<TRunJournal>& journal;
        ~TEndRecord() { journal.reset(); }
    } endRecord{journal_};
    RemoveUploadsOfCutRuns();
    success_ = PrepareChangeList() && UploadFolder(path_, "");
    if (success_ && !cancelled_)
        success_ = DeleteLeftoverFiles();
    // The change list is stored whenever this run recorded a file, also
    // when it failed or was cancelled: it names only what reached the server.
    if (unsavedEntries_ > 0 || (success_ && !cancelled_)) {
        if (!UploadChangeList(true))
            success_ = false;
    }
    ftp_->Disconnect();
    if (cancelled_)
        TellWhatTheServerHolds();
}

void TPublishFtp::TellWhatTheServerHolds()
{
    // What the server holds of each file of this run's site: this run's
    // bytes (sent by it, or named with the same CRC-32 by the list), an
    // earlier run's whole copy (the list named other bytes and no transfer
    // under its own name began), a copy cut short, or nothing known.
    std::size_t missing = 0;
    std::size_t older = 0;
    for (const auto& [name, crc] : crcs_) {
        if (!siteInfo_.IsChanged(name, crc) || cut_.count(name))
            continue;
        const auto previous = previousEntries_.find(name);
        if (previous == previousEntries_.end())
            ++missing;
        else if (previous->second != TFtpChangeList::CrcText(crc))
            ++older;
        // else: left out of the list before files went under their own
        // names, and not sent since: the server still holds these bytes.
    }
    success_ = false;
    if (!cut_.empty()) {
        // A transfer under the file's own name (a server that cannot
        // rename) was stopped: the server holds part of the file.
        std::string names;
        for (const std::string& name : cut_)
            names += (names.empty() ? "" : ", ") + RelativePathOf(name);
        WriteLog(Format("Cancelled after $1 file(s) were uploaded: the site on the server is incomplete, and the "
                        "server holds only part of $2, whose transfer was stopped. The next run sends it again.",
                        {std::to_string(uploadedFiles_), names}),
                 3);
        return;
    }
    if (uploadedFiles_ == 0 && deletedFiles_ == 0 && (missing > 0 || older > 0 || crcs_.empty())) {
        WriteLog(listStoredThisRun_
                     ? Tr("Cancelled before any file of the site was sent: the site on the server is as it was (only "
                          "its change list was stored).")
                     : Tr("Cancelled before anything was sent: the site on the server is as it was."));
        return;
    }
    if (missing > 0 || crcs_.empty()) {
        WriteLog(Format("Cancelled after $1 file(s) were uploaded: the site on the server is incomplete.",
                        {std::to_string(uploadedFiles_)}),
                 3);
        return;
    }
    if (older > 0) {
        WriteLog(Format("Cancelled after $1 file(s) were uploaded: every file of the site is whole on the server, "
                        "$2 of them still as an earlier run sent them. The next run sends them.",
                        {std::to_string(uploadedFiles_), std::to_string(older)}),
                 3);
        return;
    }
    std::size_t leftovers = 0;
    for (const auto& [name, crc] : siteInfo_.Entries())
        if (IsLeftover(name))
            ++leftovers;
    const bool listStored = unsavedEntries_ == 0;
    if (leftovers == 0 && listStored) {
        // Every file is there, nothing is left to delete and the change list
        // says so: the run had done its work.
        success_ = true;
        CancelCameTooLate();
        return;
    }
    WriteLog(Format("Cancelled after every file of the site reached the server ($1 uploaded by this run): the site on "
                    "the server is whole.",
                    {std::to_string(uploadedFiles_)}));
    if (leftovers > 0)
        WriteLog(Format("$1 file(s) that earlier runs sent are still on the server: the next run deletes them.",
                        {std::to_string(leftovers)}));
    if (!listStored)
        WriteLog(Tr("The change list on the server is not up to date: the next run sends again the files it does "
                    "not name."));
}

std::string TPublishFtp::UploadName(const std::string& remotePath)
{
    const std::size_t slash = remotePath.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // A temporary name as the site folder's, so that a staging folder or a
    // local copy of the site never takes it for a file of the site.
    return remotePath.substr(0, start) + "." + remotePath.substr(start) + "." + TSiteFolder::kTempTag + "-upload";
}

long TPublishFtp::StoreInPlace(const std::string& remote, const std::function<long(const std::string&)>& store,
                               bool& touched)
{
    if (renameIntoPlace_) {
        const std::string upload = UploadName(remote);
        // Noted before the first byte goes, so that whatever cuts the
        // transfer, the copy is known to be there.
        if (placed_)
            placed_->UploadBegins(upload);
        long stored = 0;
        try {
            stored = store(upload);
        } catch (...) {
            // A cancel, or a line lost: the part sent goes (or, when the
            // server cannot be reached, the next run removes it).
            RemoveUploadCopy(upload);
            throw;
        }
        if (IsSuccess(stored)) {
            // From here the file may hold the new bytes (whole).
            touched = true;
            const long renamed = ftp_->Rename(upload, remote);
            if (IsSuccess(renamed)) {
                if (placed_)
                    placed_->UploadGone(upload);
                return renamed;
            }
            // The server cannot rename onto a file: the upload copy goes, and
            // from now on files go under their own names.
            RemoveUploadCopy(upload);
            renameIntoPlace_ = false;
        } else {
            RemoveUploadCopy(upload);
        }
    }
    // Before a file of the site first goes under its own name, the change
    // list stops vouching for the files still to be sent.
    if (!storingChangeList_)
        PrepareOwnNameStores();
    long code = 0;
    try {
        code = store(remote);
    } catch (...) {
        ownNameCut_ = ownNameCut_ || (!storingChangeList_ && ftp_->LastTransferStarted());
        touched = touched || ftp_->LastTransferStarted();
        throw;
    }
    ownNameCut_ = ownNameCut_ || (!storingChangeList_ && !IsSuccess(code) && ftp_->LastTransferStarted());
    touched = touched || ftp_->LastTransferStarted();
    // The server refuses upload names but takes the files themselves.
    if (IsSuccess(code))
        renameIntoPlace_ = false;
    return code;
}

// ---- login ------------------------------------------------------------------------------------

bool TPublishFtp::Login()
{
    TCatalog& catalog = Root()->Catalog();
    TFtpLogin login = givenLogin_;
    if (!hasGivenLogin_) {
        login.LoginName = TCatalog::GetCatalogProperty(kPropertyFtpLoginName, connection_, catalogCode_);
        login.Password = TCommonFunctions::UnscramblePassword(
            TCatalog::GetCatalogProperty(kPropertyFtpPassword, connection_, catalogCode_));
        login.SavePassword = !login.Password.empty();
        if (login.LoginName.empty())
            login.LoginName = addressLoginName_;
    }
    // The address the dialog shows: one slash between the host and the folder, also for a folder
    // typed as "/shop".
    const std::size_t folderStart = defaultDirectory_.find_first_not_of('/');
    login.Address = "ftp://" + hostName_ +
                    (folderStart == std::string::npos ? "" : "/" + defaultDirectory_.substr(folderStart));
    // A login name with its password (given for this run, or saved) is
    // tried without asking; the dialog comes when it is refused.
    bool ask = login.LoginName.empty() || login.Password.empty();
    while (true) {
        if (ask && (!authorization_ || !authorization_->Execute(login))) {
            WriteLog(Tr("Authorization process was canceled by user"));
            cancelled_ = true;
            GetLog().SetCancelled(true);
            return false;
        }
        ask = true;
        WriteLog(Format("Authorizating on $1 using login name $2", {hostName_, login.LoginName}));
        bool loggedIn = false;
        // The dialog comes again for a refused login or an error of the steps after it, not for a
        // server that could not be reached (a time-out): no password was wrong there.
        bool askAgain = true;
        try {
            loggedIn = TryLogin(login);
            askAgain = loggedIn || ftp_->LastReplyCode() == kLoginRefused;
        } catch (const ETolvexException& error) {
            WriteLog(error.what(), 3);
            ftp_->Disconnect();
        }
        if (!loggedIn && cancelled_)
            return false;
        if (!loggedIn && !askAgain)
            return false;
        if (!loggedIn)
            continue;
        catalog.SetCatalogProperty(kPropertyFtpLoginName, login.LoginName, connection_, catalogCode_);
        catalog.SetCatalogProperty(kPropertyFtpPassword,
                                   login.SavePassword ? TCommonFunctions().ScramblePassword(login.Password) : "",
                                   connection_, catalogCode_);
        // The login is kept for the next run: a runner's own connection is
        // rolled back when it is freed, so its unit is committed here.
        if (connection_.InTransaction()) {
            connection_.CommitTrans();
            connection_.BeginTrans();
        }
        return true;
    }
}

bool TPublishFtp::TryLogin(const TFtpLogin& login)
{
    if (hostName_.empty() || HasControlCharacter(hostName_) || hostName_.find('/') != std::string::npos)
        throw EPublisherTolvexException(Format("Invalid host name \"$1\"", {hostName_}));
    ftp_->SetLogin(login.LoginName, login.Password);
    if (!ftp_->Connect()) {
        WriteLog(Format("Cannot connect: $1", {ftp_->LastReplyText()}), 3);
        ftp_->Disconnect();
        return false;
    }
    EnterDefaultDirectory();
    ReadPreviousChangeList(login.LoginName);
    return true;
}

void TPublishFtp::EnterDefaultDirectory()
{
    startFolder_.clear();
    if (defaultDirectory_.empty())
        return;
    // The folder goes into FTP commands as it is: a line break would start
    // a command of its own.
    if (HasControlCharacter(defaultDirectory_))
        throw EPublisherTolvexException(Format("Invalid directory \"$1\"", {defaultDirectory_}));
    long code = 0;
    try {
        code = ftp_->ChangeDir(defaultDirectory_);
    } catch (const EPublisherTolvexException&) {
        code = ftp_->LastReplyCode();
    }
    if (code == 200 || code == 250) {
        startFolder_ = defaultDirectory_;
        return;
    }
    WriteLog(Format("Cannot change to directory: $1 ($2)", {defaultDirectory_, ftp_->LastReplyText()}), 3);
    if (Gui().AskQuestion(Tr("Create directory?"), "", false) != mrYes)
        return;  // the site goes into the login folder
    // Every missing level of the path, one MKD each.
    for (std::size_t slash = defaultDirectory_.find('/', 1); ; slash = defaultDirectory_.find('/', slash + 1)) {
        const std::string level = defaultDirectory_.substr(0, slash);
        if (!IsSuccess(ftp_->ChangeDir(level)))
            ftp_->MakeDir(level);
        if (slash == std::string::npos)
            break;
    }
    const long entered = ftp_->ChangeDir(defaultDirectory_);
    if (!IsSuccess(entered))
        throw EPublisherTolvexException(Format("Cannot create directory \"$1\". Exit with message \"$2\"",
                                               {defaultDirectory_, ftp_->LastReplyText()}));
    startFolder_ = defaultDirectory_;
}

void TPublishFtp::ReadPreviousChangeList(const std::string& loginName)
{
    siteInfo_ = TFtpChangeList();
    // Read for "all" too: it names the files earlier runs sent, which this
    // run deletes when it no longer makes them. A list that is missing or
    // cannot be read counts as empty; another catalog's list is not ours to act on.
    std::string bytes;
    // The list on the server as the record of placed files names it; empty when it could not be read.
    std::string list;
    try {
        const long code = ftp_->Retrieve(RemotePath(kChangeListName), bytes, kMaxChangeListBytes);
        if (IsSuccess(code)) {
            siteInfo_.Load(bytes);
            list = TFtpPlacedFiles::ListOf(bytes);
        } else if (code == kNoSuchFile) {
            list = TFtpPlacedFiles::kNoList;
        }
    } catch (const EPublisherTolvexException&) {
    }
    if (siteInfo_.HasRoot() && siteInfo_.CatalogCode() != catalogCode_)
        siteInfo_ = TFtpChangeList();
    siteInfo_.EnsureRoot(catalogCode_);
    // The files a cut run of this computer put in place after that list was
    // stored are on the server whole: the list names them as the run would have.
    placed_ = std::make_unique<TFtpPlacedFiles>(
        Root()->Settings().AppDir(), catalogCode_ + " ftp://" + loginName + "@" + hostName_ + ShownFolder(startFolder_));
    std::vector<TFtpPlacedFiles::TFile> files;
    placed_->Read(list, files, uploadsOfCutRuns_);
    for (const TFtpPlacedFiles::TFile& file : files) {
        siteInfo_.Restore(file.Name, file.Crc);
        if (!file.Path.empty())
            siteInfo_.SetPath(file.Name, file.Path);
    }
}

void TPublishFtp::RemoveUploadsOfCutRuns()
{
    int removed = 0;
    for (const std::string& upload : uploadsOfCutRuns_) {
        if (cancelled_)
            return;
        long code = 0;
        try {
            code = ftp_->Delete(upload);
        } catch (const EPublisherTolvexException&) {
            continue;  // the next run tries again
        }
        if (IsSuccess(code))
            ++removed;
        if (IsSuccess(code) || code == kNoSuchFile)
            placed_->UploadGone(upload);
    }
    uploadsOfCutRuns_.clear();
    if (removed > 0)
        WriteLog(Format("Removed $1 unfinished file(s) of an earlier run", {std::to_string(removed)}));
}

void TPublishFtp::RemoveUploadCopy(const std::string& upload)
{
    const bool finishing = std::exchange(finishing_, true);
    try {
        const long code = ftp_->Delete(upload);
        if (placed_ && (IsSuccess(code) || code == kNoSuchFile))
            placed_->UploadGone(upload);
    } catch (const EPublisherTolvexException&) {
        // Not reached: the record keeps it for the next run.
    }
    finishing_ = finishing;
}

// ---- upload -----------------------------------------------------------------------------------

bool TPublishFtp::PrepareChangeList()
{
    crcs_.clear();
    previousEntries_.clear();
    std::error_code error;
    for (fs::recursive_directory_iterator it(path_, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && !TSiteFolder::IsTemporaryName(it->path().filename().string()) &&
            !IsLogFile(it->path())) {
            const std::string name = TFtpChangeList::EntryName(path_, it->path().string());
            crcs_[name] = TCommonFunctions::GetFileCRC32(it->path().string());
            siteInfo_.SetPath(name, it->path().lexically_relative(path_).generic_string());
        }
    if (error)
        throw EPublisherTolvexException(Format("Cannot read folder \"$1\": $2", {path_, error.message()}));
    // The list stops naming the files this run sends with other bytes
    // before the first of them goes out, so that it never vouches for a copy
    // a run left behind half-way. Files sent again with the same bytes (every
    // file with "all") keep their entries: they go under their upload names
    // and are renamed into place, so the server holds these bytes whole
    // whenever the run ends (PrepareOwnNameStores sees to a server that
    // cannot rename).
    std::set<std::string> overwritten;
    for (const auto& [name, crc] : crcs_)
        if (siteInfo_.IsChanged(name, crc))
            overwritten.insert(name);
    previousEntries_ = siteInfo_.Forget(overwritten);
    return previousEntries_.empty() || UploadChangeList(false);
}

void TPublishFtp::PrepareOwnNameStores()
{
    if (ownNamesPrepared_)
        return;
    // The files still to be sent that the list names go out under their
    // own names from now: a stopped transfer would leave part of one. The
    // list stops naming them first (they are recorded again once sent).
    std::set<std::string> toSend;
    if (!updateOnlyChanged_)
        for (const auto& [name, crc] : crcs_)
            if (!sent_.count(name) && !siteInfo_.IsChanged(name, crc))
                toSend.insert(name);
    if (journal_)
        journal_->SetOwnNames();
    const std::map<std::string, std::string> forgotten = siteInfo_.Forget(toSend);
    if (!forgotten.empty()) {
        previousEntries_.insert(forgotten.begin(), forgotten.end());
        StoreChangeListOnce();
    }
    ownNamesPrepared_ = true;
}

void TPublishFtp::StoreChangeListOnce()
{
    const std::string bytes = siteInfo_.Compressed();
    storingChangeList_ = true;
    bool touched = false;
    long code = 0;
    try {
        code = StoreInPlace(
            RemotePath(kChangeListName), [&](const std::string& path) { return ftp_->StoreBytes(path, bytes); },
            touched);
    } catch (...) {
        storingChangeList_ = false;
        throw;
    }
    storingChangeList_ = false;
    if (!IsSuccess(code))
        throw EPublisherTolvexException(Format("Cannot upload file \"$1\", exit with message \"$2\"",
                                               {kChangeListName, ftp_->LastReplyText()}));
    unsavedEntries_ = 0;
    listStoredThisRun_ = true;
    if (placed_)
        placed_->ListStored(TFtpPlacedFiles::ListOf(bytes));
}

bool TPublishFtp::IsLogFile(const fs::path& file) const
{
    // The log names the user's own folders: it stays on this computer.
    return !logFileName_.empty() && fs::path(logFileName_).lexically_normal() == file.lexically_normal();
}

std::string TPublishFtp::RemotePath(const std::string& relative) const
{
    return Join(startFolder_, relative);
}

int TPublishFtp::UploadRank(const std::string& remoteFolder, const fs::directory_entry& entry)
{
    if (!remoteFolder.empty())
        return 0;
    std::error_code error;
    if (!entry.is_directory(error))
        return 6;  // the redirect page at the top leads to the pages
    // Pictures and files first (style sheets name pictures too), then the
    // style sheets and scripts, then the language folders with the pages.
    static const char* const kUsedByPages[] = {"images", "bin", "css", "js"};
    const std::string name = entry.path().filename().string();
    for (int rank = 0; rank < 4; ++rank)
        if (name == kUsedByPages[rank])
            return rank + 1;
    return 5;
}

bool TPublishFtp::UploadFolder(const std::string& localFolder, const std::string& remoteFolder)
{
    if (cancelled_)
        return false;
    // The folder as it is on the server, not the staging folder's inner path.
    WriteLog(Format("Process directory $1", {ShownFolder(remoteFolder.empty() ? startFolder_ : RemotePath(remoteFolder))}));
    bool success = true;
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(localFolder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    if (error)
        throw EPublisherTolvexException(Format("Cannot read folder \"$1\": $2", {localFolder, error.message()}));
    // What the pages use goes first (UploadRank), so that a run stopped
    // half-way never leaves a new page on the server that shows a picture,
    // a style sheet or a script not there yet.
    std::sort(entries.begin(), entries.end(), [&](const fs::directory_entry& a, const fs::directory_entry& b) {
        const int rankA = UploadRank(remoteFolder, a);
        const int rankB = UploadRank(remoteFolder, b);
        return rankA != rankB ? rankA < rankB : a.path() < b.path();
    });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const bool isFolder = entry.is_directory(error) && !entry.is_symlink(error);
        if (TSiteFolder::IsTemporaryName(name) || IsLogFile(entry.path()))
            continue;  // a file that was never finished, or the run's log, is not the site's
        if (!TFtpClient::IsSafeName(name)) {
            // Such a name could leave the site's folder on the server.
            WriteLog(Format("Invalid file name \"$1\"", {name}), 3);
            ++errorCount_;
            continue;
        }
        const std::string remote = Join(remoteFolder, name);
        if (isFolder) {
            bool created = true;
            const bool done = RunRetryableStep(
                [&] {
                    long code = 0;
                    try {
                        code = ftp_->ChangeDir(RemotePath(remote));
                    } catch (const EPublisherTolvexException&) {
                        code = ftp_->LastReplyCode();
                    }
                    if (IsSuccess(code))
                        return true;
                    if (!IsSuccess(ftp_->MakeDir(RemotePath(remote)))) {
                        WriteLog(Format("Cannot create directory \"$1\". Exit with message \"$2\"",
                                        {name, ftp_->LastReplyText()}),
                                 3);
                        ++errorCount_;
                        created = false;
                    }
                    return true;
                },
                Format("Cannot create directory \"$1\"", {name}));
            if (!done)
                return false;
            if (!created)
                return success;  // the rest of this folder is left out
            if (success)
                success = UploadFolder(entry.path().string(), remote);
        } else if (entry.is_regular_file(error)) {
            if (success)
                success = UploadFile(entry.path().string(), remote);
        }
    }
    return success;
}

bool TPublishFtp::UploadFile(const std::string& localFile, const std::string& remoteFile)
{
    if (cancelled_)
        return false;
    const std::string entryName = TFtpChangeList::EntryName(path_, localFile);
    const auto known = crcs_.find(entryName);
    const std::uint32_t crc = known != crcs_.end() ? known->second : TCommonFunctions::GetFileCRC32(localFile);
    if (updateOnlyChanged_ && !siteInfo_.IsChanged(entryName, crc))
        return true;
    const std::string name = fs::path(localFile).filename().string();
    WriteLog(Format("Upload file $1", {name}));
    bool stored = false;
    // Whether any attempt reached the file on the server.
    bool touched = false;
    ownNameCut_ = false;
    const bool done = RunRetryableStep(
        [&] {
            const long code = StoreInPlace(
                RemotePath(remoteFile), [&](const std::string& path) { return ftp_->Store(path, localFile); },
                touched);
            if (!IsSuccess(code))
                throw EPublisherTolvexException(Format("Cannot upload file \"$1\", exit with message \"$2\"",
                                                       {name, ftp_->LastReplyText()}));
            stored = true;
            return true;
        },
        Format("Cannot upload file \"$1\"", {name}));
    if (stored) {
        siteInfo_.Record(entryName, crc);
        if (placed_)
            placed_->FilePlaced({entryName, TFtpChangeList::CrcText(crc), siteInfo_.PathOf(entryName)});
        sent_.insert(entryName);
        cut_.erase(entryName);
        ++uploadedFiles_;
        if (journal_)
            journal_->Update(uploadedFiles_, RemotePath(remoteFile));
        if (++unsavedEntries_ >= kChangeListEvery && !UploadChangeList(false))
            return false;
    } else if (const auto previous = previousEntries_.find(entryName);
               previous != previousEntries_.end() && !touched) {
        // Refused before any byte was taken: the server still has what the previous list said.
        siteInfo_.Restore(entryName, previous->second);
        ++unsavedEntries_;
    } else if (ownNameCut_) {
        cut_.insert(entryName);
    }
    return done;
}

std::string TPublishFtp::RelativePathOf(const std::string& name) const
{
    std::string path = siteInfo_.PathOf(name);
    if (path.empty()) {
        // A list of an earlier version knows the name in lower case only.
        path = name.substr(name.empty() || name.front() != '\\' ? 0 : 1);
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    return path;
}

bool TPublishFtp::IsLeftover(const std::string& name)
{
    if (crcs_.count(name))
        return false;
    const std::string path = RelativePathOf(name);
    return JudgesFile(path) && TSiteFolder::IsSafeRelativeName(path);
}

bool TPublishFtp::DeleteLeftoverFiles()
{
    std::set<std::string> gone;
    for (const auto& [name, crc] : siteInfo_.Entries()) {
        if (!IsLeftover(name))
            continue;
        if (cancelled_)
            break;
        const std::string path = RelativePathOf(name);
        long code = 0;
        const bool done = RunRetryableStep(
            [&] {
                code = ftp_->Delete(RemotePath(path));
                return true;
            },
            Format("Cannot delete file \"$1\"", {path}));
        if (!done)
            break;
        if (IsSuccess(code)) {
            gone.insert(name);
            ++deletedFiles_;
            WriteLog(Format("Delete file $1", {path}));
        } else if (code == kNoSuchFile) {
            gone.insert(name);  // no longer there
        } else {
            WriteLog(Format("Cannot delete file \"$1\", exit with message \"$2\"", {path, ftp_->LastReplyText()}), 3);
            ++errorCount_;
        }
    }
    // What was deleted leaves the list, also when a cancel stopped the deleting.
    if (!gone.empty()) {
        siteInfo_.Forget(gone);
        ++unsavedEntries_;
    }
    return !cancelled_;
}

bool TPublishFtp::UploadChangeList(bool final)
{
    const auto store = [&] {
        StoreChangeListOnce();
        return true;
    };
    if (!cancelled_) {
        const bool stored = RunRetryableStep(store, Format("Cannot upload file \"$1\"", {kChangeListName}));
        // A cancel that stopped the last change list's transfer gets the attempt below.
        if (stored || !cancelled_ || unsavedEntries_ == 0)
            return stored;
    }
    if (!final)
        return false;
    // A cancelled run still records what it sent: one attempt, which the
    // cancel does not abort.
    finishing_ = true;
    try {
        store();
    } catch (const ETolvexException& error) {
        WriteLog(error.what(), 3);
    }
    finishing_ = false;
    return false;
}
