#pragma once
// The record a run that changes what the user keeps elsewhere (a web-site
// import into a catalog, an FTP publish to a server, a publish into a
// folder) holds while it runs,
// so that the next start can say the run was cut off (the program killed,
// the machine stopped), how far it came, and, for an import, offer to
// finish it or to remove what it stored.
//
// One file a run in the program folder's "runs" folder ("<kind>-XXXXXX.run"),
// which the run holds locked from its start to its end and removes at any
// end of its own (done, failed or stopped): a file that no process holds is
// what a cut run left. It names the catalog, the run's address (the site
// imported, the server published to), its parameters, when it began, how
// far it came (pages stored, files sent) and the last of them; an import's
// record also names every item it stored: its pages (all below the start
// page) and the pictures, style sheets and scripts and their folders. An
// import writes it before each page's commit, so that it names every item
// the catalog may hold of the run. A cut import of a catalog being created
// left no catalog: its record is only told.
//
// The record's creation, every write of an import's or an FTP run's record
// and its removal reach the disk before the run goes on, so that a machine
// stopped at any moment leaves the record as the run last wrote it (a
// removed one stays removed); a local publish's count reaches it every
// tenth of a second, as its pages do.
#include "common/CommonGui.h"
#include "common/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class TCatalog;
class TAbstractDBConnection;
class TTranslation;

class TRunJournal {
public:
    static constexpr const char* kWebSiteImport = "webimport";
    static constexpr const char* kFtpPublish = "ftppublish";
    static constexpr const char* kLocalPublish = "localpublish";

    struct TRecord {
        std::string File;
        std::string Kind;
        std::string CatalogCode;
        std::string Url;
        std::string Started;
        // Pages stored (an import), files sent (FTP), or pages written (a local publish).
        int Count = 0;
        std::string Last;
        int StartItemId = 0;
        // The run's parameters as it was started (name=value).
        std::vector<std::string> Params;
        // The items made outside the start page, and the folders made for them.
        std::vector<int> Items;
        std::vector<int> Folders;
        // The pages an import stored below its start page.
        std::vector<int> Pages;
        // The import of a catalog being created ("Creating=yes"): a cut one
        // left no catalog (its work file goes at the next start).
        bool Creating = false;
        // An FTP run that sent files under their own names (a server that
        // cannot rename): the file being sent may be there in part.
        bool OwnNames = false;
    };

    // Starts the record of a run of the kind into the catalog (ProgramFolder:
    // the program folder). A record that cannot be written leaves the run
    // without one (the run does not depend on it).
    TRunJournal(const std::string& programFolder, const char* kind, const std::string& catalogCode,
                const std::string& url, const std::vector<std::string>& params, int startItemId = 0);
    // Removes the record: the run ended by itself.
    ~TRunJournal();
    TRunJournal(const TRunJournal&) = delete;
    TRunJournal& operator=(const TRunJournal&) = delete;

    // How far the run came; an import: what the catalog holds of it once
    // the next commit is through (Pages: the pages stored, the start page
    // among them or not).
    void Update(int count, const std::string& last, const std::vector<int>& items = {},
                const std::vector<int>& folders = {}, const std::vector<int>& pages = {});
    void SetOwnNames();

    // The records of cut runs of the kind into the catalog (every kind, every catalog when empty).
    static std::vector<TRecord> FindCut(const std::string& programFolder, const std::string& kind = "",
                                        const std::string& catalogCode = "");
    // What the next start says about a cut run, translated: the question
    // about a cut import (Yes finishes, No removes, Cancel keeps), which
    // names the items the user added since below its pages (AddedSince:
    // how many; they stay), or the information about a cut publish (FTP,
    // local) or a cut creation of a catalog.
    static std::string Question(const TRecord& record, std::size_t addedSince, const TTranslation* translation);
    // The question's buttons: Yes, No and Cancel, with Cancel (keep it, ask
    // again) the answer of the Return key, since the others change the catalog.
    static constexpr int kQuestionButtons = mbYesNoCancel | mbDefaultButton3;
    static std::string Information(const TRecord& record, const TTranslation* translation);
    // The items below a cut import's pages that it did not store: what the
    // user made there since.
    static std::vector<int> AddedSince(const TRecord& record, TCatalog& catalog, TAbstractDBConnection& connection);
    // Deletes what a cut import stored from the catalog and forgets the
    // record. What the user added since below its pages stays, and with it
    // the imported pages that hold it.
    static void RemoveStored(const TRecord& record, TCatalog& catalog, TAbstractDBConnection& connection);
    // Forgets the record (its run is finished another way, told, or kept as it is).
    static void Forget(const TRecord& record);

private:
    void Write();

    TRecord record_;
    TUniqueFd fd_;
    // When the record last reached the disk.
    bool synced_ = false;
    std::chrono::steady_clock::time_point lastSync_;
};
