#pragma once
// Publishes the site to an FTP server: local publishing into the staging
// folder ("Path"), a login through the authorization dialog, the upload of
// every file of the staging folder (folders created on the server as
// needed), and the change list "siteinfo.zip" in the folder where the upload
// starts. With "UpdateMethod" = "changed" the previous change list is read
// first and files whose CRC-32 it already holds are not sent again. The
// files earlier runs sent (the change list names them) that this run no
// longer makes are deleted on the server.
//
// Each file (the change list too) is stored under its upload name beside it
// (".<name>.tolvex-tmp-upload") and then renamed into place, so that a
// transfer cut short never stands under the file's own name for visitors to
// get; a server that cannot rename onto a file gets each file under its own
// name. A cancelled run says what the server holds: the whole site (the
// cancel came too late when nothing was left to do), or how far it came.
//
// Parameters besides those of local publishing: "HostName" ("name",
// "name:port" or an address "ftp://user@name:port/folder", TFtpAddress),
// "DefaultDirectory" (may be empty; the address's folder otherwise),
// "UpdateMethod" ("all" or "changed"). Catalog properties: 720 the login
// name, 719 the password in the program's scrambled form. A login name with
// a password (SetLogin, or saved) is tried before the authorization dialog
// is shown; the dialog comes when the server refuses it.
//
// Pictures, files, style sheets and scripts are sent before the pages that
// show them, and the page at the top of the site last. While it sends, the
// run keeps a record in the program folder (TRunJournal), so that the start
// after a kill says how far it came, and a record of each file it put in
// place and each upload copy it began (TFtpPlacedFiles), so that the next
// run to the same place sends only what is missing or changed and removes
// the upload copy a cut transfer left there.
//
// The change list names only files whose copy on the server holds the
// bytes it names: before the first file is sent, the list on the server
// stops naming the files the run sends with other bytes (files sent again
// with the same bytes keep their entries, also with "all"), and before the
// first file goes under its own name (a server that cannot rename) it stops
// naming every file still to be sent, so that a run killed while it stores
// a file never leaves a list that vouches for the half of it on the server. A file the server refused before taking
// any of its bytes gets its previous entry back; one that failed on the
// way, was skipped or was cancelled has none, so the next run sends it again. The list is stored on the server every
// kChangeListEvery uploads and at the end of every run that sent a file,
// also a failed or cancelled one, so a run that stops half-way can simply be
// run again and sends only what is still missing.
#include "publishing/FtpAuthorization.h"
#include "publishing/FtpChangeList.h"
#include "publishing/PublishLocally.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TFtpClient;
class TFtpPlacedFiles;
class TRunJournal;
class TWorkFolder;

class TPublishFtp : public TPublishLocally {
public:
    static constexpr const char* kChangeListName = "siteinfo.zip";
    static constexpr int kChangeListEvery = 100;

    // Authorization: the dialog asking for the login; null is a dialog that
    // is always cancelled.
    TPublishFtp(std::vector<std::string>& params, TAbstractDBConnection& connection,
                const TPublisherEnvironment& environment, TFtpAuthorizationDialog* authorization);
    ~TPublishFtp() override;

    void Execute() override;
    // The login the user gave for this run (the FTP dialog's fields); without
    // it the saved login name and password are used.
    void SetLogin(const TFtpLogin& login)
    {
        givenLogin_ = login;
        hasGivenLogin_ = true;
    }
    // Keeps the run's staging folder (its "Path") while the run lives.
    void KeepStagingFolder(std::shared_ptr<TWorkFolder> folder) { staging_ = std::move(folder); }

    // The change list as the last run left it, and the files it sent.
    const TFtpChangeList& GetSiteInfo() const { return siteInfo_; }
    int GetUploadedFiles() const { return uploadedFiles_; }

private:
    bool Login();
    // One login attempt with what the dialog gave; true when logged in.
    bool TryLogin(const TFtpLogin& login);
    void EnterDefaultDirectory();
    // Reads the change list on the server, with the files runs of this
    // computer put in place since it was stored (TFtpPlacedFiles).
    void ReadPreviousChangeList(const std::string& loginName);
    // Removes from the server the upload copies that cut runs of this computer left there.
    void RemoveUploadsOfCutRuns();
    // Removes an upload copy that was not renamed into place; a cancel does not stop it.
    void RemoveUploadCopy(const std::string& upload);
    // The CRC-32 of every file of the staging folder, and the stored list
    // no longer naming the files this run will overwrite. False when the
    // run was cancelled.
    bool PrepareChangeList();
    // RemoteFolder: the folder below the starting folder ("" for that folder).
    bool UploadFolder(const std::string& localFolder, const std::string& remoteFolder);
    bool UploadFile(const std::string& localFile, const std::string& remoteFile);
    // The place of an entry in its folder's upload: at the top of the site
    // the pictures, files, style sheets and scripts come before the pages.
    static int UploadRank(const std::string& remoteFolder, const std::filesystem::directory_entry& entry);
    // The name a file is stored under before it is renamed into place.
    static std::string UploadName(const std::string& remotePath);
    // Stores through Store (called with the path to store under) under the
    // upload name and renames it into place, or under Remote itself where
    // the server cannot rename. Touched: the file under its own name may have
    // changed. Answers the reply of the last step.
    long StoreInPlace(const std::string& remote, const std::function<long(const std::string&)>& store,
                      bool& touched);
    // The path on the server (below the starting folder) of a change list's entry.
    std::string RelativePathOf(const std::string& name) const;
    // Whether the entry names a file an earlier run sent that this run deletes.
    bool IsLeftover(const std::string& name);
    // Before the first file of the site goes under its own name: the list
    // stops naming the files still to be sent and is stored.
    void PrepareOwnNameStores();
    // Stores the change list once; raises when the server refuses it.
    void StoreChangeListOnce();
    // A cancelled run's last word on what the server holds.
    void TellWhatTheServerHolds();
    // Stores the change list; Final: the run is ending (a cancelled run still stores it).
    bool UploadChangeList(bool final);
    // Deletes from the server the files that earlier runs sent (the change
    // list names them) and this run no longer makes.
    bool DeleteLeftoverFiles();
    // The path of a name below the starting folder, relative to the login folder.
    std::string RemotePath(const std::string& relative) const;
    // Whether the file is the run's log (publish.info), which the staging
    // folder holds but the site does not.
    bool IsLogFile(const std::filesystem::path& file) const;

    std::string hostName_;
    std::string addressLoginName_;
    TFtpLogin givenLogin_;
    bool hasGivenLogin_ = false;
    std::string defaultDirectory_;
    bool updateOnlyChanged_ = false;
    TFtpAuthorizationDialog* authorization_;
    std::unique_ptr<TFtpClient> ftp_;
    std::shared_ptr<TWorkFolder> staging_;
    TFtpChangeList siteInfo_;
    // Entry name -> CRC-32 of the staging folder's files (PrepareChangeList).
    std::map<std::string, std::uint32_t> crcs_;
    // The entries the previous list had for the files this run sends.
    std::map<std::string, std::string> previousEntries_;
    // The folder where the upload starts, relative to the login folder.
    std::string startFolder_;
    int uploadedFiles_ = 0;
    int deletedFiles_ = 0;
    // Entries recorded since the change list was last stored.
    int unsavedEntries_ = 0;
    // While set, a cancel does not abort the transfer (the final change list).
    bool finishing_ = false;
    // Whether files go under their upload names first (until the server
    // shows it cannot rename onto a file, or refuses those names).
    bool renameIntoPlace_ = true;
    // Whether the files still to be sent were taken out of the list before
    // the first file went under its own name.
    bool ownNamesPrepared_ = false;
    bool storingChangeList_ = false;
    // Whether a transfer under a file's own name began and did not end well
    // (the file being sent).
    bool ownNameCut_ = false;
    // The entries of the files this run sent, and of those whose copy on the
    // server a stopped transfer cut.
    std::set<std::string> sent_;
    std::set<std::string> cut_;
    // Whether this run stored the change list.
    bool listStoredThisRun_ = false;
    // The record of the run while it sends (TRunJournal).
    std::unique_ptr<TRunJournal> journal_;
    // What the runs of this computer put on the server since its change list was stored.
    std::unique_ptr<TFtpPlacedFiles> placed_;
    // The upload copies cut runs left, relative to the login folder.
    std::vector<std::string> uploadsOfCutRuns_;
};
