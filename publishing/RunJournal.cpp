#include "publishing/RunJournal.h"

#include "catalog/Catalog.h"
#include "common/AsciiText.h"

#include <algorithm>
#include <charconv>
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

constexpr const char* kExtension = ".run";

std::string RunsFolder(const std::string& programFolder)
{
    return programFolder + "/runs";
}

int ToInt(const std::string& text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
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
    fs::create_directories(folder, error);
    std::string name = folder + "/" + kind + "-XXXXXX" + kExtension;
    const int fd = mkstemps(name.data(), static_cast<int>(std::char_traits<char>::length(kExtension)));
    if (fd < 0)
        return;
    fd_ = TUniqueFd(fd);
    record_.File = name;
    if (flock(fd_.Get(), LOCK_EX | LOCK_NB) != 0) {
        unlink(name.c_str());
        fd_ = TUniqueFd();
        return;
    }
    Write();
}

TRunJournal::~TRunJournal()
{
    if (fd_.Valid())
        unlink(record_.File.c_str());
}

void TRunJournal::Update(int count, const std::string& last, const std::vector<int>& items,
                         const std::vector<int>& folders)
{
    record_.Count = count;
    record_.Last = last;
    record_.Items = items;
    record_.Folders = folders;
    Write();
}

void TRunJournal::SetOwnNames()
{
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
    text << "End\n";
    // One write from the start: a reader stops at "End", so a longer
    // earlier record's tail left by a kill before the truncation is never read.
    const std::string bytes = text.str();
    if (pwrite(fd_.Get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()))
        static_cast<void>(ftruncate(fd_.Get(), static_cast<off_t>(bytes.size())));
}

std::vector<TRunJournal::TRecord> TRunJournal::FindCut(const std::string& programFolder, const std::string& kind,
                                                       const std::string& catalogCode)
{
    std::vector<TRecord> cut;
    std::error_code error;
    for (fs::directory_iterator it(RunsFolder(programFolder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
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
        if (!fd.Valid() || flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        TRecord record = Read(it->path().string(), runKind);
        flock(fd.Get(), LOCK_UN);
        if (record.CatalogCode.empty()) {
            fs::remove(it->path(), error);  // a record cut while it was first written
            error.clear();
            continue;
        }
        if (catalogCode.empty() || ascii_text::LowerCase(record.CatalogCode) == ascii_text::LowerCase(catalogCode))
            cut.push_back(std::move(record));
    }
    std::sort(cut.begin(), cut.end(), [](const TRecord& a, const TRecord& b) { return a.Started < b.Started; });
    return cut;
}

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How far a cut run came: ", begun <when>, was cut off after <count> <one or many>".
std::string CutOffAfter(const TRunJournal::TRecord& record, const char* one, const char* many)
{
    return ", begun " + record.Started + ", was cut off after " + Counted(record.Count, one, many);
}

// The file a cut run handled last, when its record names one.
std::string LastOne(const TRunJournal::TRecord& record, const char* what)
{
    return record.Last.empty() ? std::string() : " (" + std::string(what) + ": " + record.Last + ")";
}

}  // namespace

std::string TRunJournal::Question(const TRecord& record)
{
    std::string text = "The import of the web site " + record.Url + " into the catalog \"" + record.CatalogCode +
                       "\"" + CutOffAfter(record, "page", "pages") + LastOne(record, "the last one stored");
    text += ".\n\nYes: finish it (what the cut import stored goes, and the site is imported again).\nNo: remove "
            "what it stored.\nCancel: keep it as it is, and ask again when the catalog is opened next.";
    return text;
}

std::string TRunJournal::Information(const TRecord& record)
{
    if (record.Kind == kFtpPublish) {
        std::string text = "Publishing the catalog \"" + record.CatalogCode + "\" by FTP to " + record.Url +
                           CutOffAfter(record, "file was", "files were") + " sent" + LastOne(record, "the last one");
        text += record.OwnNames
                    ? ". The server takes files only under their own names: the file being sent when the run was "
                      "cut may be there only in part."
                    : ". Every file on the server is whole, of this run or of an earlier one.";
        return text + " Publish again with \"Update changed files\" to send the rest.";
    }
    if (record.Kind == kLocalPublish) {
        const std::string text = "Publishing the catalog \"" + record.CatalogCode + "\" into the folder " +
                                 record.Url + CutOffAfter(record, "page was", "pages were") + " written" +
                                 LastOne(record, "the last one");
        return text + ". Every file in the folder is whole, of this run or of an earlier one, but the site is "
                      "incomplete: its pages may link to pages that were not written. Publish again to make it whole.";
    }
    return "The creation of the catalog \"" + record.CatalogCode + "\" from the web site " + record.Url +
           CutOffAfter(record, "page was", "pages were") +
           " imported: the catalog was not created, and a catalog of that code made before is as it was.";
}

void TRunJournal::RemoveStored(const TRecord& record, TCatalog& catalog, TAbstractDBConnection& connection)
{
    if (record.Creating) {
        Forget(record);  // its items were in the catalog that was never made
        return;
    }
    // The pages are below the start page; the pictures, style sheets and
    // scripts one by one; the folders made for them last, each only when
    // nothing else went into it since.
    std::vector<int> items{record.StartItemId};
    items.insert(items.end(), record.Items.begin(), record.Items.end());
    for (const int item : items)
        if (item > 0)
            catalog.DeleteItem(item, record.CatalogCode, connection, false, false, TDeleteChildren::Cascade);
    for (const int folder : record.Folders)
        if (folder > 0)
            catalog.DeleteItem(folder, record.CatalogCode, connection, false, false, TDeleteChildren::Refuse);
    Forget(record);
}

void TRunJournal::Forget(const TRecord& record)
{
    std::error_code error;
    fs::remove(record.File, error);
}
