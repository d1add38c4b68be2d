/*
 * Keeps a record file for each long run (web site import, FTP publish, local publish) under the
 * program folder's "runs" folder, so that a run cut off by a crash can be found and acted on
 * later. The constructor creates the record with a unique name and holds an exclusive flock on it,
 * Update and SetOwnNames rewrite it through Write, and the destructor removes it, so only a run
 * that did not end leaves a record behind. FindCut lists the records whose lock can be taken,
 * reading each through Read, which trusts only records ending in "End". Question and Information
 * turn a record into text for the user, and AddedSince, RemoveStored and Forget act on what a cut
 * import stored.
 */
#include "publishing/RunJournal.h"

#include "catalog/Catalog.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "common/UniqueFd.h"

#include <algorithm>
#include <unordered_set>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The same suffix is given to mkstemps and checked by FindCut, so only files made by this class
// are read.
constexpr const char* kExtension = ".run";

std::string RunsFolder(const std::string& programFolder)
{
    return programFolder + "/runs";
}

// Makes the entries of a folder (a record made or removed) durable.
void SyncFolder(const std::string& folder)
{
    // Syncing a directory's descriptor makes its entries durable; when the folder cannot be
    // opened, nothing is synced and the caller goes on.
    const TUniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        static_cast<void>(fsync(fd.Get()));
}

// Removes a record for good.
void RemoveRecord(const std::string& file)
{
    // The folder is synced only when the file was actually removed.
    if (unlink(file.c_str()) == 0)
        SyncFolder(fs::path(file).parent_path().string());
}

int ToInt(const std::string& text)
{
    int value = 0;
    // A value that is not a number gives 0 and a leading number is kept, so "" gives 0 and "12x"
    // gives 12; an item id of 0 is later skipped by the checks for item > 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Fields are zero-padded, largest first, so comparing two of these texts orders them by time;
    // FindCut sorts records this way, and two runs started in the same minute compare equal.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A value on one line: line breaks would start a key of their own.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Unknown keys and lines without '=' are skipped; single-valued keys take their last value, and
// list keys gather every line in order. The split is at the first '=', so "Param=Creating=yes"
// gives the key Param with the value "Creating=yes", which also sets Creating.
TRunJournal::TRecord Read(const std::string& file, const std::string& kind)
{
    TRunJournal::TRecord record;
    record.File = file;
    record.Kind = kind;
    std::ifstream in(file);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "End") {
            ended = true;
            break;  // what follows is the tail of a longer earlier write
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "CatalogCode")
            record.CatalogCode = value;
        else if (key == "URL")
            record.Url = value;
        else if (key == "Started")
            record.Started = value;
        else if (key == "Count")
            record.Count = ToInt(value);
        else if (key == "Last")
            record.Last = value;
        else if (key == "OwnNames")
            record.OwnNames = value == "1";
        else if (key == "StartItemId")
            record.StartItemId = ToInt(value);
        else if (key == "Param") {
            record.Params.push_back(value);
            if (value == "Creating=yes")
                record.Creating = true;
        }
        else if (key == "Item")
            record.Items.push_back(ToInt(value));
        else if (key == "Folder")
            record.Folders.push_back(ToInt(value));
        else if (key == "Page")
            record.Pages.push_back(ToInt(value));
    }
    if (!ended)
        record.CatalogCode.clear();  // not a whole record: nothing to act on
    return record;
}

}  // namespace

TRunJournal::TRunJournal(const std::string& programFolder, const char* kind, const std::string& catalogCode,
                         const std::string& url, const std::vector<std::string>& params, int startItemId)
{
    record_.Kind = kind;
    record_.CatalogCode = catalogCode;
    record_.Url = url;
    record_.Started = Now();
    record_.StartItemId = startItemId;
    for (const std::string& param : params)
        if (param.rfind("DownloadedPages=", 0) != 0)
            record_.Params.push_back(param);
    std::error_code error;
    const std::string folder = RunsFolder(programFolder);
    // Errors are only collected; if the folder could not be made, mkstemps fails below and the run
    // goes on without a record.
    fs::create_directories(folder, error);
    std::string name = folder + "/" + kind + "-XXXXXX" + kExtension;
    // mkstemps replaces the six X characters and must be told the suffix length, four for ".run",
    // so that the suffix stays in place.
    const int fd = mkstemps(name.data(), static_cast<int>(std::char_traits<char>::length(kExtension)));
    if (fd < 0)
        return;
    fd_ = TUniqueFd(fd);
    record_.File = name;
    // The lock marks the run as alive; FindCut takes the same lock with LOCK_NB and skips any
    // record it cannot lock. If the lock cannot be taken, the file is removed and the run goes on
    // unjournaled.
    if (flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
        unlink(name.c_str());
        fd_ = TUniqueFd();
        return;
    }
    Write();
    // The first write precedes the folder sync, so the new entry never becomes durable without
    // content.
    SyncFolder(folder);
}

TRunJournal::~TRunJournal()
{
    // A record whose creation failed is never removed here, because no file is owned.
    if (fd_.Valid())
        RemoveRecord(record_.File);
}

void TRunJournal::Update(int count, const std::string& last, const std::vector<int>& items,
                         const std::vector<int>& folders, const std::vector<int>& pages)
{
    record_.Count = count;
    record_.Last = last;
    record_.Items = items;
    record_.Folders = folders;
    record_.Pages = pages;
    // Pages are stored sorted, whatever order the caller used.
    std::sort(record_.Pages.begin(), record_.Pages.end());
    Write();
}

void TRunJournal::SetOwnNames()
{
    // Repeated calls write nothing after the first.
    if (record_.OwnNames)
        return;
    record_.OwnNames = true;
    Write();
}

void TRunJournal::Write()
{
    if (!fd_.Valid())
        return;
    std::ostringstream text;
    text << "CatalogCode=" << OneLine(record_.CatalogCode) << "\nURL=" << OneLine(record_.Url)
         << "\nStarted=" << record_.Started << "\nCount=" << record_.Count << "\nLast=" << OneLine(record_.Last)
         << "\nStartItemId=" << record_.StartItemId << "\nOwnNames=" << (record_.OwnNames ? 1 : 0) << "\n";
    for (const std::string& param : record_.Params)
        text << "Param=" << OneLine(param) << "\n";
    for (const int item : record_.Items)
        text << "Item=" << item << "\n";
    for (const int folder : record_.Folders)
        text << "Folder=" << folder << "\n";
    for (const int page : record_.Pages)
        text << "Page=" << page << "\n";
    text << "End\n";
    // One write from the start: a reader stops at "End", so a longer
    // earlier record's tail left by a kill before the truncation is never
    // read. On the disk before the run goes on: a page is committed only
    // once the record names it.
    const std::string bytes = text.str();
    // Any failed write or truncation returns before the sync, leaving the file as the last whole
    // write left it.
    if (pwrite(fd_.Get(), bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
        ftruncate(fd_.Get(), static_cast<off_t>(bytes.size())) != 0)
        return;
    // A local publish writes its pages faster than a disk takes a sync for
    // each: its count reaches the disk at the pace its pages are pushed
    // there (TSiteFolder), every tenth of a second.
    const auto now = std::chrono::steady_clock::now();
    // The first write is always synced because synced_ starts false; a local publish then syncs at
    // most once every 100 ms, while the other kinds sync on every write.
    if (record_.Kind == kLocalPublish && synced_ && now - lastSync_ < std::chrono::milliseconds(100))
        return;
    static_cast<void>(fdatasync(fd_.Get()));
    synced_ = true;
    lastSync_ = now;
}

std::vector<TRunJournal::TRecord> TRunJournal::FindCut(const std::string& programFolder, const std::string& kind,
                                                       const std::string& catalogCode)
{
    std::vector<TRecord> cut;
    std::error_code error;
    for (fs::directory_iterator it(RunsFolder(programFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The kind is the text before the last dash, so "ftp-Ab12Cd.run" gives "ftp" only if that
        // matches one of the three kind names; other files in the folder are ignored.
        const std::size_t dash = name.rfind('-');
        if (dash == std::string::npos || !name.ends_with(kExtension))
            continue;
        const std::string runKind = name.substr(0, dash);
        if (runKind != kWebSiteImport && runKind != kFtpPublish && runKind != kLocalPublish)
            continue;
        if (!kind.empty() && runKind != kind)
            continue;
        // A run still going on (in this program or another) holds its record.
        const TUniqueFd fd(open(it->path().c_str(), O_RDONLY | O_CLOEXEC));
        // A record that cannot be locked belongs to a live run and is skipped; the descriptor is
        // closed at the end of each loop turn.
        if (!fd.Valid() || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        TRecord record = Read(it->path().string(), runKind);
        flock(fd.Get(), LOCK_UN);
        if (record.CatalogCode.empty()) {
            RemoveRecord(it->path().string());  // a record cut while it was first written
            continue;
        }
        // Codes are compared after ASCII lowercasing; an empty catalogCode accepts every record of
        // the kind.
        if (catalogCode.empty() || ascii_text::LowerCase(record.CatalogCode) == ascii_text::LowerCase(catalogCode))
            cut.push_back(std::move(record));
    }
    // Oldest first by the Started text; records started in the same minute may come in any order.
    std::sort(cut.begin(), cut.end(), [](const TRecord& a, const TRecord& b) { return a.Started < b.Started; });
    return cut;
}

namespace {

std::string Tr(const TTranslation* translation, const std::string& text, const std::vector<std::string>& args = {})
{
    const std::vector<TFormatArg> formatArgs(args.begin(), args.end());
    // Fills $1, $2 and so on with the arguments, in the given translation or in English.
    return TTranslation::OrEnglish(translation).FormatMessage(text, formatArgs, true);
}

// The file a cut run handled last, when its record names one: " (<what>: <last>)".
std::string LastOne(const TRunJournal::TRecord& record, const char* what, const TTranslation* translation)
{
    // A record with no last file adds nothing, so the sentence ends right after the count.
    return record.Last.empty() ? std::string() : " " + Tr(translation, what, {record.Last});
}

}  // namespace

std::string TRunJournal::Question(const TRecord& record, std::size_t addedSince, const TTranslation* translation)
{
    const std::vector<std::string> args{record.Url, record.CatalogCode, record.Started, std::to_string(record.Count)};
    // The texts use $1 to $4 as the URL, catalog code, start time and count, in that order; a
    // count of 1 picks the singular wording.
    std::string text = Tr(translation,
                          record.Count == 1 ? "The import of the web site $1 into the catalog \"$2\", begun $3, was "
                                              "cut off after $4 page"
                                            : "The import of the web site $1 into the catalog \"$2\", begun $3, was "
                                              "cut off after $4 pages",
                          args) +
                       LastOne(record, "(the last one stored: $1)", translation) + ".";
    text += "\n\n" + Tr(translation, "Yes: finish it (what the cut import stored goes, and the site is imported "
                                      "again).") +
            "\n" + Tr(translation, "No: remove what it stored.") + "\n" +
            Tr(translation, "Cancel: keep it as it is, and ask again when the catalog is opened next.");
    // With no item added since the import, no third paragraph is added.
    if (addedSince == 1)
        text += "\n\n" + Tr(translation, "An item was added below its pages since: with Yes and No it stays, and "
                                          "so do the imported pages above it.");
    else if (addedSince > 1)
        text += "\n\n" + Tr(translation, "$1 items were added below its pages since: with Yes and No they stay, "
                                          "and so do the imported pages above them.",
                             {std::to_string(addedSince)});
    return text;
}

std::string TRunJournal::Information(const TRecord& record, const TTranslation* translation)
{
    const std::vector<std::string> args{record.CatalogCode, record.Url, record.Started, std::to_string(record.Count)};
    const bool one = record.Count == 1;
    // Kinds other than FTP and local publish get the wording of a catalog created from a web site.
    if (record.Kind == kFtpPublish) {
        std::string text =
            Tr(translation,
               one ? "Publishing the catalog \"$1\" by FTP to $2, begun $3, was cut off after $4 file was sent"
                   : "Publishing the catalog \"$1\" by FTP to $2, begun $3, was cut off after $4 files were sent",
               args) +
            LastOne(record, "(the last one: $1)", translation) + ". ";
        // OwnNames chooses between a warning that the last file may be partial and an assurance
        // that every file on the server is whole.
        text += record.OwnNames
                    ? Tr(translation, "The server takes files only under their own names: the file being sent when "
                                      "the run was cut may be there only in part.")
                    : Tr(translation, "Every file on the server is whole, of this run or of an earlier one.");
        return text + " " + Tr(translation, "Publish again with \"Update changed files\" to send the rest.");
    }
    if (record.Kind == kLocalPublish) {
        const std::string text =
            Tr(translation,
               one ? "Publishing the catalog \"$1\" into the folder $2, begun $3, was cut off after $4 page was "
                     "written"
                   : "Publishing the catalog \"$1\" into the folder $2, begun $3, was cut off after $4 pages were "
                     "written",
               args) +
            LastOne(record, "(the last one: $1)", translation) + ". ";
        return text + Tr(translation, "Every file in the folder is whole, of this run or of an earlier one, but the "
                                      "site is incomplete: its pages may link to pages that were not written. "
                                      "Publish again to make it whole.");
    }
    return Tr(translation,
              one ? "The creation of the catalog \"$1\" from the web site $2, begun $3, was cut off after $4 page "
                    "was imported: the catalog was not created, and a catalog of that code made before is as it was."
                  : "The creation of the catalog \"$1\" from the web site $2, begun $3, was cut off after $4 pages "
                    "were imported: the catalog was not created, and a catalog of that code made before is as it "
                    "was.",
              args);
}

namespace {

// What a cut import stored: its start page, its pages and the items made outside them.
std::unordered_set<int> StoredBy(const TRunJournal::TRecord& record)
{
    // The start item is included, so it never counts as added by the user.
    std::unordered_set<int> stored(record.Pages.begin(), record.Pages.end());
    stored.insert(record.Items.begin(), record.Items.end());
    stored.insert(record.StartItemId);
    return stored;
}

// The start page and everything below it, each before the items above it.
std::vector<int> BelowTheStartPageDeepestFirst(const TRunJournal::TRecord& record, TCatalog& catalog,
                                                TAbstractDBConnection& connection)
{
    // A missing or non-positive start item gives an empty list, so AddedSince finds nothing and
    // RemoveStored deletes only the recorded items and folders.
    if (record.StartItemId <= 0 || !catalog.ItemExists(record.StartItemId, record.CatalogCode, connection))
        return {};
    std::vector<int> items =
        catalog.ItemsToDelete(record.StartItemId, record.CatalogCode, connection, TDeleteChildren::Cascade);
    // Reversing puts children before their parents: for start 10 with child 11 and grandchild 12,
    // the list [10, 11, 12] becomes [12, 11, 10].
    std::reverse(items.begin(), items.end());  // breadth first, turned round
    return items;
}

}  // namespace

std::vector<int> TRunJournal::AddedSince(const TRecord& record, TCatalog& catalog, TAbstractDBConnection& connection)
{
    // A creating import stored nothing in an existing catalog, so nothing can have been added
    // below it.
    if (record.Creating)
        return {};
    const std::unordered_set<int> stored = StoredBy(record);
    std::vector<int> added;
    for (const int item : BelowTheStartPageDeepestFirst(record, catalog, connection))
        if (!stored.count(item))
            added.push_back(item);
    // The added items are returned in ascending id order, not in the deepest-first order.
    std::sort(added.begin(), added.end());
    return added;
}

void TRunJournal::RemoveStored(const TRecord& record, TCatalog& catalog, TAbstractDBConnection& connection)
{
    // Nothing is deleted for a creating import; only the record goes.
    if (record.Creating) {
        Forget(record);  // its items were in the catalog that was never made
        return;
    }
    // The pages one by one from the deepest up, each only when nothing is
    // left below it: an imported page that holds what the user added since
    // stays with it. Then the pictures, style sheets and scripts, and the
    // folders made for them last, each only when nothing else went into it since.
    const std::unordered_set<int> stored = StoredBy(record);
    std::vector<int> items;
    for (const int item : BelowTheStartPageDeepestFirst(record, catalog, connection))
        if (stored.count(item))
            items.push_back(item);
    // Items stored outside the pages come after the pages, and folders come after both, so each
    // folder can go once the things in it are gone.
    items.insert(items.end(), record.Items.begin(), record.Items.end());
    for (const int item : items)
        if (item > 0)
            catalog.DeleteItem(item, record.CatalogCode, connection, false, false, TDeleteChildren::Refuse);
    for (const int folder : record.Folders)
        if (folder > 0)
            catalog.DeleteItem(folder, record.CatalogCode, connection, false, false, TDeleteChildren::Refuse);
    // The record is removed even when some deletes were refused, so the run is not offered again.
    Forget(record);
}

void TRunJournal::Forget(const TRecord& record)
{
    // The folder entry is made durable only if the file was really removed.
    RemoveRecord(record.File);
}
