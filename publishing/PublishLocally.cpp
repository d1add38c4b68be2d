#include "publishing/PublishLocally.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogHost.h"
#include "common/GlobalSettings.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/WellKnownIds.h"
#include "common/CommonBinary.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/ProcessorCores.h"
#include "generation/Templates.h"
#include "publishing/CartLogoAddress.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/PageWorkerProcesses.h"
#include "publishing/PublishWorkers.h"
#include "publishing/PublisherRunner.h"
#include "publishing/SiteFolder.h"
#include "publishing/WorkFolder.h"
#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kBinaryObjectClassId = 304;
// Threads writing the site's files during a parallel run.
constexpr std::size_t kWriterThreads = 2;

}  // namespace

TPublishLocally::TPublishLocally(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                 const TPublisherEnvironment& environment)
    : TLongOperation(params, connection, environment)
{
}

TPublishLocally::~TPublishLocally() = default;

TCatalog& TPublishLocally::Catalog()
{
    return Root()->Catalog();
}

TCatalogData& TPublishLocally::Data()
{
    TCatalogData* data = OpenCatalog();
    if (!data)
        throw EPublisherTolvexException("No catalog is open");
    return *data;
}

void TPublishLocally::Cancel()
{
    if (report_)
        report_->Cancel();
    TLongOperation::Cancel();
}

int TPublishLocally::Preview()
{
    // Where no program can show the site, the window stays and its log says
    // why and where the site is, so that the user can open it.
    const std::string index = path_ + "/" + Param("IndexFileName");
    if (TCommonFunctions::ShellOpen(index))
        return 1;
    WriteLogAfterRun(Format("No web browser to show the site was found: open \"$1\" from its folder", {index}), 3);
    return 0;
}

// ---- the run ---------------------------------------------------------------------------------

void TPublishLocally::Execute()
{
    pagesDone_ = 0;
    lastPage_.clear();
    tasks_.clear();
    // The record ends with the run, however it ends (a kill leaves it).
    struct TEndRecord {
        std::unique_ptr<TRunJournal>& journal;
        ~TEndRecord() { journal.reset(); }
    } endRecord{localJournal_};
    try {
        PublishSite();
    } catch (...) {
        // A run that failed before its new site was put in place leaves the folder as it was.
        if (site_)
            site_->DiscardStaged();
        throw;
    }
    if (site_)
        site_->DiscardStaged();
    // The pages were all written when the cancel came (it reached only the
    // run's last steps): the site is whole. FTP publishing has its upload
    // still to do, which the cancel stops.
    if (cancelled_ && success_ && publishKind_ == "locally")
        CancelCameTooLate();
    // FTP publishing stages the site in a folder of its own: what its
    // server holds is said there.
    if (cancelled_ && !success_ && site_ && publishKind_ == "locally")
        LogIncompleteSite();
}

void TPublishLocally::LogIncompleteSite()
{
    // The new site was written beside the old one and never took its place:
    // the folder is as it was.
    std::set<std::string> earlier;
    if (site_->ReadFileList(catalogCode_, earlier))
        WriteLog(Format("Cancelled before any file changed: \"$1\" holds the site as an earlier run left it.",
                        {path_}));
    else
        WriteLog(Format("Cancelled before any file was written into \"$1\".", {path_}));
}

void TPublishLocally::PublishSite()
{
    ReadParameters();
    nameOfItem_ = 0;
    RemoveLeftovers();
    // The new site is written beside the old one, which a web server may be
    // serving meanwhile, and put in place once it is whole (PutSiteInPlace).
    if (stageBeside_)
        site_->StageBeside();
    if (const std::string reason =
            CartLogoLeftOutReason(Root()->Catalog().GetObjectFactory(), Root()->ObjectContext().GetClassId("PaypalSettings"),
                                  connection_, catalogCode_);
        !reason.empty())
        WriteLog(Tr(reason));
    WriteRedirectPage();
    if (cancelled_)
        return;
    // Worker processes left unused (a cancel, an error) end with the run.
    struct TEndProcesses {
        std::unique_ptr<TPageWorkerProcesses>& processes;
        ~TEndProcesses() { processes.reset(); }
    } endProcesses{earlyProcesses_};
    // The worker processes open the catalog while the pages are listed.
    StartWorkerProcesses(MostTasks());
    // The pages of the run, every item of the web tree in every language.
    tasks_.clear();
    std::unordered_set<int> pages;
    WalkTree(kWebTreeRootId, true, false, &TPublishLocally::CollectPage, pages);
    if (publishPage_ == 0)
        CollectListOnlyMembers(pages);
    if (tasks_.size() < 2 || tasks_.size() < leastTasksForProcesses_) {
        // Fewer pages than the catalog's items promised: threads serve them better.
        earlyProcesses_.reset();
        processesFailure_.clear();
    }
    site_->EnsureFolder("css");
    site_->EnsureFolder("js");
    std::unordered_set<int> seen;
    WalkTree(kTemplatesRootId, false, true, &TPublishLocally::WriteTemplate, seen);
    if (cancelled_)
        return;
    site_->EnsureFolder("images");
    PublishBinaryRows(kImageClassId, "images", "Publishing image $1", false);
    if (cancelled_)
        return;
    PublishMemberLogos();
    if (cancelled_)
        return;
    site_->EnsureFolder("bin");
    PublishBinaryRows(kBinaryObjectClassId, "bin", "Publishing binary object $1", true);
    if (cancelled_)
        return;
    PublishPages();
    if (cancelled_)
        return;
    LogLinksToPagesNotPublished();
    PutSiteInPlace();
    RemoveFilesOfEarlierRuns();
    SaveLogFile();
    site_->Sync();
    success_ = true;
}

void TPublishLocally::PutSiteInPlace()
{
    if (!site_->IsStaging())
        return;
    // Every file of the new site is on the disk before the first takes its place.
    site_->Sync();
    // From here the folder holds the new site in part until the last file is
    // in place: a record tells the next start when the run is cut off now.
    if (publishKind_ == "locally")
        localJournal_ = std::make_unique<TRunJournal>(Root()->Settings().AppDir(), TRunJournal::kLocalPublish,
                                                      catalogCode_, path_, std::vector<std::string>{});
    if (localJournal_)
        localJournal_->Update(static_cast<int>(pagesDone_), lastPage_);
    // A cancel comes too late now: moving the files takes a moment.
    site_->PutInPlace([this](std::size_t placed) {
        if (placed % kPlacedBetweenMessages == 0 && Runner())
            Runner()->ProcessMessages();
    });
}

void TPublishLocally::ReadParameters()
{
    SelectLanguages(Param("LangCode"));
    catalogCode_ = Data().GetCatalogCode();
    path_ = Param("Path");
    while (path_.size() > 1 && (path_.back() == '/' || path_.back() == '\\'))
        path_.pop_back();
    std::replace(path_.begin(), path_.end(), '\\', '/');
    // No folder at all would put the site into the file system's root.
    if (path_.empty())
        throw EPublisherTolvexException(Tr("No folder to publish into"));
    makeServerSideScripts_ = Param("MakeServerSideScripts") == "yes";
    publishPage_ = VariantToInteger(TVariant(Param("PublishPage")));
    logFileName_ = path_ + "/publish.info";
    site_ = std::make_unique<TSiteFolder>(path_);
    failedPages_ = 0;
    // Language codes become folder names: a code that is no plain name is
    // refused instead of writing outside the site folder.
    std::vector<std::string> usable;
    for (const std::string& lang : languages_) {
        if (TSiteFolder::IsPlainName(lang)) {
            usable.push_back(lang);
        } else {
            WriteLog(Format("Invalid language code \"$1\"", {lang}), 3);
            ++errorCount_;
        }
    }
    languages_ = usable;
}

bool TPublishLocally::JudgesFile(const std::string& relative)
{
    if (publishPage_ != 0 || failedPages_ > 0 || languages_.empty())
        return false;
    TCatalogData* open = OpenCatalog();
    if (open && languages_.size() >= open->GetLanguages().size())
        return true;
    // A run of one language made only that language's folder.
    const std::size_t slash = relative.find('/');
    if (slash == std::string::npos)
        return false;
    const std::string folder = relative.substr(0, slash);
    return std::any_of(languages_.begin(), languages_.end(), [&](const std::string& lang) {
        return lang.size() == folder.size() &&
               std::equal(lang.begin(), lang.end(), folder.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

void TPublishLocally::RemoveFilesOfEarlierRuns()
{
    if (!keepFileList_)
        return;
    std::set<std::string> earlier;
    site_->ReadFileList(catalogCode_, earlier);
    std::set<std::string> now = site_->Written();
    for (const std::string& name : earlier) {
        if (now.count(name))
            continue;
        if (!JudgesFile(name) || !TSiteFolder::IsSafeRelativeName(name)) {
            now.insert(name);  // still ours; a later whole run judges it
            continue;
        }
        std::error_code error;
        const fs::path file(site_->FullName(name));
        if (!fs::is_regular_file(fs::symlink_status(file, error)))
            continue;  // gone already, or not a file a run of ours writes
        if (fs::remove(file, error)) {
            WriteLog(Format("Removed file $1 of an earlier run", {name}));
        } else {
            WriteLog(Format("Cannot remove file $1: $2", {name, error.message()}), 3);
            ++errorCount_;
            now.insert(name);
        }
    }
    site_->WriteFileList(catalogCode_, now);
}

// A run that was killed leaves the files it was writing under their
// temporary names, which would be published with the site, and its
// workers' folders in the system's temporary folder.
void TPublishLocally::RemoveLeftovers()
{
    TWorkFolder::RemoveAbandoned();
    if (const int removed = site_->RemoveLeftovers(); removed > 0)
        WriteLog(Format("Removed $1 unfinished file(s) of an earlier run", {std::to_string(removed)}));
}

void TPublishLocally::WriteRedirectPage()
{
    const std::string indexFileName = Param("IndexFileName");
    if (!TSiteFolder::IsSafeName(indexFileName))
        throw EPublisherTolvexException(Format("Invalid index file name \"$1\"", {indexFileName}));
    const std::string lang = languages_.size() == 1 ? languages_.front() : Data().GetDefaultLangCode();
    // Percent-encoded, the target needs no escaping in the script or the attribute.
    const std::string target = TCommonFunctions::EncodeUrlPath(lang + "/index.html");
    site_->WriteFile(indexFileName,
                     "<HTML><BODY>\r\n"
                     "<SCRIPT LANGUAGE=JavaScript>window.location=\"" + target + "\";</SCRIPT>\r\n"
                     "Follow the link to reach main page <A HREF=\"" + target + "\">" + target + "</A>\r\n"
                     "</BODY></HTML>\r\n");
}

void TPublishLocally::PublishBinaryRows(int classId, const std::string& folder, const std::string& logTemplate,
                                        bool logFileLines)
{
    TQueryGuard query(connection_);
    query->SetSQL("SELECT ItemId, DataMimeType, DataBlob FROM CBinary WHERE CatalogCode = :CatalogCode AND "
                  "ClassId = " + std::to_string(classId) + " ORDER BY ItemId, InstanceId, MemberId, LangCode, IndexId");
    query->SetParam("CatalogCode", catalogCode_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof() && !cancelled_; rows.Next()) {
        const int itemId = FieldInteger(rows, "ItemId");
        const std::string extension = ExtensionOf(itemId, classId, FieldText(rows, "DataMimeType"));
        const std::string data = TCommonBinary::FieldBytes(rows.Field("DataBlob")).value_or(std::string());
        const std::string fileName = std::to_string(itemId) + "." + extension;
        if (!TSiteFolder::IsSafeName(fileName)) {
            WriteLog(Format("Invalid file name \"$1\"", {fileName}), 3);
            ++errorCount_;
            continue;
        }
        WriteLog(Format(logTemplate, {fileName}));
        if (cancelled_)
            break;
        site_->WriteFile(folder + "/" + fileName, data);
        if (logFileLines)
            AddLogFileLine(site_->FullName(folder + "/" + fileName));
        const std::string alt = AltFileName(itemId);
        if (!alt.empty())
            site_->WriteFile(folder + "/" + alt + "." + extension, data);
    }
}

void TPublishLocally::PublishMemberLogos()
{
    std::vector<std::string> codes;
    {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT DISTINCT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = "
                      ":ClassId AND MemberId = 1 ORDER BY StringValue");
        query->SetParam("CatalogCode", catalogCode_);
        query->SetParam("ClassId", catalog_network::kMemberClassId);
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            codes.push_back(FieldText(rows, "StringValue"));
    }
    for (const std::string& code : codes) {
        if (cancelled_)
            return;
        if (code.empty() || catalog_network::CodeCharacters(code, false) != code)
            continue;
        const int logo = catalog_network::ReadCachedMember(Catalog(), connection_, code).LogoImageId;
        std::ostringstream bytes;
        std::int64_t size = 0;
        std::string mimeType;
        if (logo == 0 || !TCommonImages::LoadImageToStream(catalog_network::CachedCode(code), logo, bytes, size,
                                                           mimeType, connection_) ||
            size == 0)
            continue;
        const std::string fileName =
            "member-" + code + "-" + std::to_string(logo) + "." + TCommonImages::PublishedExtension(mimeType);
        if (!TSiteFolder::IsSafeName(fileName))
            continue;
        WriteLog(Format("Publishing image $1", {fileName}));
        site_->WriteFile("images/" + fileName, bytes.str());
    }
}

std::string TPublishLocally::ExtensionOf(int itemId, int classId, const std::string& mimeType)
{
    // An image's file is named as pages and previews name it.
    if (classId == kImageClassId)
        return TCommonImages::PublishedExtension(mimeType);
    // A binary object's type often has no extension of its own
    // ("application/pdf"): its original file name gives it then, so that the
    // file is published under the name the pages link to.
    std::string originalFileName;
    if (classId == kBinaryObjectClassId && collection_) {
        if (TAbstractCObject* object = collection_->GetObject(itemId, "BinaryObject")) {
            originalFileName = object->GetLangString("BinaryDataFileName", Data().GetCurrentLangCode(), 0);
            if (originalFileName.empty())
                originalFileName = object->GetLangString("BinaryDataFileName", kNoLanguageCode, 0);
        }
    }
    std::string extension = TCommonFunctions::GetExtensionByMimeType(mimeType, originalFileName);
    if (!originalFileName.empty() && extension == originalFileName)
        extension.clear();  // a file name without extension
    return extension;
}

std::string TPublishLocally::AltFileName(int itemId)
{
    const std::string alt = Catalog().GetAltFileName(itemId, &connection_, catalogCode_);
    if (alt.empty() || TSiteFolder::IsSafeName(alt))
        return alt;
    WriteLog(Format("Invalid alternative file name \"$1\"", {alt}), 3);
    ++errorCount_;
    return {};
}

// ---- tree walk -------------------------------------------------------------------------------

int TPublishLocally::FlagsOf(int itemType)
{
    auto found = flagsOfType_.find(itemType);
    if (found == flagsOfType_.end())
        found = flagsOfType_.emplace(itemType, Catalog().GetDefinition().GetItemTypeFlags(itemType)).first;
    return found->second;
}

std::vector<TPublishLocally::TTreeRow> TPublishLocally::ReadTreeLevel(int parentId, bool withNames)
{
    // Only the columns the walk reads: every item of the site passes here.
    TQueryGuard query(connection_);
    query->SetSQL("SELECT a.ItemId, a.LinkedItemId, a.ItemType,");
    if (withNames)
        query->AddSQL(catalog_sql::NodeNameExpression("a.LinkedItemId") + " AS NodeName,");
    query->AddSQL("EXISTS (SELECT 1 FROM Items AS b WHERE b.CatalogCode = a.CatalogCode AND b.ParentItemId = "
                  "a.ItemId) AS HasChildren");
    if (publishPage_ != 0)
        query->AddSQL("FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemId = " +
                      std::to_string(publishPage_));
    else
        query->AddSQL("FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ParentItemId = " +
                      std::to_string(parentId) + " ORDER BY a.OrderNum");
    query->SetParam("CatalogCode", catalogCode_);
    if (withNames) {
        query->SetParam("AllLangCode", std::string(kNoLanguageCode));
        query->SetParam("LangCode", Data().GetCurrentLangCode());
    }
    std::vector<TTreeRow> rows;
    for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next()) {
        TTreeRow row;
        row.ItemId = FieldInteger(records, "ItemId");
        row.LinkedItemId = FieldInteger(records, "LinkedItemId");
        if (row.LinkedItemId == 0)
            row.LinkedItemId = row.ItemId;
        row.ItemType = FieldInteger(records, "ItemType");
        row.ParentItemId = parentId;
        if (withNames)
            row.NodeName = FieldText(records, "NodeName");
        row.HasChildren = FieldInteger(records, "HasChildren") != 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Depth first, pre-order, in OrderNum order. Every item is visited once at
// most, so a loop in a damaged catalog's tree ends the walk of that branch.
void TPublishLocally::WalkTree(int parentId, bool filter, bool withNames, TItemWriter writer,
                               std::unordered_set<int>& seen)
{
    for (const TTreeRow& row : ReadTreeLevel(parentId, withNames)) {
        if (cancelled_)
            return;
        if (!seen.insert(row.ItemId).second)
            continue;
        if (!filter || FlagsOf(row.ItemType) > 0)
            (this->*writer)(row);
        if (row.HasChildren && publishPage_ == 0)
            WalkTree(row.ItemId, filter, withNames, writer, seen);
    }
}

// ---- style sheets and scripts ----------------------------------------------------------------------

void TPublishLocally::WriteTemplate(const TTreeRow& row)
{
    int classId = 0;
    std::string folder, extension;
    if (row.ItemType == 504 || row.ItemType == 505) {
        classId = 504;
        folder = "css";
        extension = ".css";
    } else if (row.ItemType == 506) {
        classId = 506;
        folder = "js";
        extension = ".js";
    } else {
        return;
    }
    std::unique_ptr<TAbstractCObject> object =
        Catalog().GetObjectFactory().GetObject(row.LinkedItemId, classId, connection_, catalogCode_);
    if (!object || object->GetInstanceId() == 0)
        return;
    if (classId == 504)
        WriteLog(Format("Publishing $1 template", {row.NodeName}));
    // Style sheets and scripts are text files, written as the program
    // writes every text file (lines ended by CR LF).
    const std::string text = object->GetLangString("SourceCode", kNoLanguageCode, 0);
    site_->WriteTextFile(folder + "/" + std::to_string(row.LinkedItemId) + extension, text);
    const std::string alt = AltFileName(row.LinkedItemId);
    if (!alt.empty())
        site_->WriteTextFile(folder + "/" + alt + extension, text);
}

// ---- pages -------------------------------------------------------------------------------------------

int TPublishLocally::DefaultWorkers()
{
    // From eight cores on, one core in eight is left to this thread, which
    // replays the pages, and to the threads that write their files: at the
    // pace of seven workers or more they keep most of a core busy, and an
    // eighth worker beside them made the run slower, not faster.
    const int cores = UsableProcessorCores();
    return std::clamp(cores - cores / 8, 1, kMaxWorkers);
}

void TPublishLocally::SetWorkers(int count)
{
    workers_ = std::clamp(count, 1, kMaxWorkers);
}

void TPublishLocally::PublishPages()
{
    for (const std::string& lang : languages_)
        site_->EnsureFolder(lang);
    // The pages' files go to the disk while the next are generated.
    site_->StartPushing();
    // Templates and their settings stay the same for every page of the run.
    TTemplates& templates = Data().GetPageGeneration().GetTemplates();
    TTemplates::TRun run(templates);
    // A preview's work files still being written go first: the run's come last.
    templates.WorkFilesWriter().Wait();
    const TPublishPageGenerator::TOptions options = PageOptions();
    // The work files are left as the last page wrote them, also when the run stops early.
    const std::string workDir = Data().GetPageGeneration().GetPreviewDir();
    try {
        if (workers_ > 1 && tasks_.size() > 1)
            PublishInParallel(options);
        else
            PublishInOrder(options);
    } catch (...) {
        keptWorkFiles_.Write(workDir);
        throw;
    }
    keptWorkFiles_.Write(workDir);
}

void TPublishLocally::CollectPage(const TTreeRow& row)
{
    for (const std::string& lang : languages_)
        tasks_.push_back(
            TPublishPageTask{row.ItemId, row.LinkedItemId, row.ItemType, FlagsOf(row.ItemType), lang, row.ParentItemId});
}

void TPublishLocally::CollectListOnlyMembers(std::unordered_set<int>& seen)
{
    TQueryGuard query(connection_);
    query->SetSQL("SELECT a.ItemId, a.ItemType FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND "
                  "a.ParentItemId = :MembersRoot AND a.ItemType = :MemberType AND NOT EXISTS (SELECT 1 FROM Items "
                  "AS b WHERE b.CatalogCode = a.CatalogCode AND b.LinkedItemId = a.ItemId AND b.ItemId <> a.ItemId) "
                  "ORDER BY a.OrderNum, a.ItemId");
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("MembersRoot", catalog_network::kMembersRoot);
    query->SetParam("MemberType", kMemberCatalogItemType);
    std::vector<TTreeRow> rows;
    for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next()) {
        TTreeRow row;
        row.ItemId = row.LinkedItemId = FieldInteger(records, "ItemId");
        row.ItemType = FieldInteger(records, "ItemType");
        row.ParentItemId = catalog_network::kMembersRoot;
        rows.push_back(row);
    }
    query.Release();
    for (const TTreeRow& row : rows)
        if (FlagsOf(row.ItemType) > 0 && seen.insert(row.ItemId).second)
            CollectPage(row);
}

void TPublishLocally::PublishInOrder(const TPublishPageGenerator::TOptions& options)
{
    const std::atomic<bool> running{false};
    TPublishPageGenerator generator(Data().GetPageGeneration(), *collection_, connection_, keptWorkFiles_, options);
    // A page's files are written by another thread while the next page is generated.
    TSiteWriter writer(*site_, 1);
    writer_ = &writer;
    try {
        for (std::size_t i = 0; i < tasks_.size() && !cancelled_; ++i) {
            WriteLog(Format("Publishing $1/$2 page", {tasks_[i].Lang, NodeNameOf(tasks_[i].LinkedItemId, tasks_[i].Lang)}));
            if (cancelled_)
                break;
            TPublishPageResult result = generator.Generate(tasks_[i], static_cast<long>(i), running);
            Replay(tasks_[i], result);
            if (!cancelled_)
                NotePageDone(tasks_[i]);
        }
    } catch (...) {
        writer_ = nullptr;
        throw;
    }
    writer_ = nullptr;
    writer.Finish();
    site_->StartSync();
}

// The pages generated by worker threads, each with its own connection,
// object collection and page generation (its own work folder), taking the
// next page as they finish one; this thread replays the results in the
// order of the pages, keeps the runner answering while it waits, and
// stops the workers on cancel. The work folders are merged into the
// preview folder as a run in order would have left it.
void TPublishLocally::PublishInParallel(const TPublishPageGenerator::TOptions& options)
{
    // The workers find the names of the pages' files, and other threads
    // write them, so that this thread only replays.
    TPublishPageGenerator::TOptions workerOptions = WorkerOptions();
    workerOptions.PageNames = [this](const TPublishPageTask& task, int pageNumber, const std::string& extension,
                                     TAbstractDBConnection& connection, const std::string* altFileName) {
        return PageNames(task, pageNumber, extension, connection, altFileName);
    };
    std::unique_ptr<TPageWorkerPool> pool =
        MakeWorkers(workerOptions, std::min<std::size_t>(static_cast<std::size_t>(workers_), tasks_.size()));
    TPageWorkerPool& workers = *pool;
    TSiteWriter writer(*site_, kWriterThreads);
    writer_ = &writer;
    workers.Start(tasks_);
    const std::string workDir = Data().GetPageGeneration().GetPreviewDir();
    // The pages replayed so far; the workers may have gone further.
    std::size_t replayed = 0;
    try {
        for (; replayed < tasks_.size() && !cancelled_; ++replayed) {
            const TPublishPageTask& task = tasks_[replayed];
            TPublishPageResult result;
            bool ready = false;
            while (!cancelled_ && !(ready = workers.Take(replayed, result, std::chrono::milliseconds(100))))
                if (Runner())
                    Runner()->ProcessMessages();
            // The page's line, with the name its worker read; a page cancelled
            // while awaited has its line too, as in a run in order.
            WriteLog(Format("Publishing $1/$2 page", {task.Lang, ready && result.HasNodeName
                                                                     ? result.NodeName
                                                                     : NodeNameOf(task.LinkedItemId, task.Lang)}));
            if (cancelled_)
                break;
            Replay(task, result);
            if (!cancelled_)
                NotePageDone(task);
        }
        writer_ = nullptr;
        writer.Finish();
        // The workers are freed and the log written while the pages' files go to the disk.
        site_->StartSync();
    } catch (...) {
        writer_ = nullptr;
        workers.Finish(keptWorkFiles_, workDir, replayed);
        throw;
    }
    std::vector<std::size_t> again = workers.Finish(keptWorkFiles_, workDir, replayed);
    if (replayed < tasks_.size() && replayed > 0) {
        again.push_back(replayed - 1);
        GenerateAgain(options, again);
    }
}

// At most the number of pages of the run: every item of the catalog in every language.
std::size_t TPublishLocally::MostTasks()
{
    if (publishPage_ != 0)
        return languages_.size();
    TQueryGuard query(connection_);
    query->SetSQL("SELECT COUNT(*) AS Items FROM Items WHERE CatalogCode = :CatalogCode");
    query->SetParam("CatalogCode", catalogCode_);
    TAbstractRecordset& records = query->Open(true);
    const int items = records.Eof() ? 0 : FieldInteger(records, "Items");
    return static_cast<std::size_t>(std::max(items, 0)) * languages_.size();
}

// Worker processes when the run is large enough to repay starting them
// (each opens the catalog itself) and the worker program can be started;
// worker threads otherwise.
// Worker processes are started before the pages are listed and the style
// sheets, pictures and binary objects published, so that they open the
// catalog meanwhile; only for a parallel run that may have enough pages
// (Execute ends them when the list is shorter).
void TPublishLocally::StartWorkerProcesses(std::size_t mostTasks)
{
    earlyProcesses_.reset();
    processesFailure_.clear();
    if (!useProcesses_ || workers_ < leastWorkersForProcesses_ || mostTasks < 2 ||
        mostTasks < leastTasksForProcesses_)
        return;
    const TLoginParams login = Root()->GetLoginParams();
    // The workers find the pages' file names (WithPageNames) too, as worker threads do.
    TPageWorkerSetup setup{Root()->Settings().AppDir(), login.DbPath, login.DbType, login.DbParams,
                           login.CatalogCode, Data().GetCurrentLangCode(), languages_, WorkerOptions(), true};
    const std::string program = workerProgram_.empty() ? TPageWorkerProcesses::DefaultProgram() : workerProgram_;
    // Opening the catalog writes the default custom templates into the
    // preview folder when they are not there; the workers' opening leaves
    // the folder as it was (MakeWorkers).
    std::error_code error;
    hadCustomXsl_ = fs::exists(Root()->Settings().GetPreviewDir() + "/custom.xsl", error);
    try {
        earlyProcesses_ = std::make_unique<TPageWorkerProcesses>(
            program, setup, std::min<std::size_t>(static_cast<std::size_t>(workers_), mostTasks));
    } catch (const std::exception& failure) {
        processesFailure_ = failure.what();
    }
}

// The worker processes started early, once they have opened the catalog;
// worker threads when they could not be started or cannot open it.
std::unique_ptr<TPageWorkerPool> TPublishLocally::MakeWorkers(const TPublishPageGenerator::TOptions& options,
                                                              std::size_t count)
{
    processIds_.clear();
    std::unique_ptr<TPageWorkerProcesses> processes = std::move(earlyProcesses_);
    std::string failure = std::move(processesFailure_);
    processesFailure_.clear();
    if (processes) {
        try {
            processes->WaitUntilReady();
        } catch (const std::exception& error) {
            processes.reset();
            failure = error.what();
        }
        const std::string customXsl = Root()->Settings().GetPreviewDir() + "/custom.xsl";
        std::error_code error;
        if (!hadCustomXsl_)
            fs::remove(customXsl, error);
    }
    if (processes) {
        processIds_ = processes->ProcessIds();
        return processes;
    }
    if (!failure.empty())
        WriteLog(Format("The page worker processes could not be started ($1); the pages are generated on threads",
                        {failure}));
    return std::make_unique<TPublishWorkers>(Data(), *Root(), sharedLock_, languages_, options, count);
}

// A run that stopped early leaves the work files of the last page it
// finished, as a run on one thread does. The workers' work folders hold
// what they wrote last, which may be for pages past that one: the pages
// that last wrote each work file before the stop are generated once more
// on this thread, in order (writing nothing into the site), so that the
// preview folder holds what they left.
void TPublishLocally::GenerateAgain(const TPublishPageGenerator::TOptions& options, std::vector<std::size_t> tasks)
{
    std::sort(tasks.begin(), tasks.end());
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    const std::atomic<bool> running{false};
    TPublishPageGenerator generator(Data().GetPageGeneration(), *collection_, connection_, keptWorkFiles_, options);
    for (const std::size_t index : tasks)
        generator.Generate(tasks_[index], static_cast<long>(index), running);
}

// What a page's generation gave, done on the publisher's thread in the
// order of the pages: the log, the files, the counts.
void TPublishLocally::Replay(const TPublishPageTask& task, TPublishPageResult& result)
{
    using TKind = TPublishPageEvent::TKind;
    for (TPublishPageEvent& event : result.Events) {
        if (cancelled_)
            return;
        switch (event.Kind) {
        case TKind::FurtherPage:
            WriteLog(Format("  Page $1", {std::to_string(event.PageNumber)}));
            break;
        case TKind::Beyond:
            WriteLog(Format("Page $1 is beyond the last page that is published ($2)",
                            {std::to_string(event.PageNumber), std::to_string(kMaxPagesPerItem)}), 3);
            ++errorCount_;
            break;
        case TKind::Page:
            WritePageFiles(task, event, result.AltFileName ? &*result.AltFileName : nullptr);
            break;
        case TKind::Failed:
            PageFailed(PageFileName(task, event.PageNumber, event.Extension, true, false), event.Text);
            break;
        case TKind::Pdf:
            GeneratePdf(task);
            break;
        }
    }
    if (result.Error)
        std::rethrow_exception(result.Error);
}

TPublishPageGenerator::TOptions TPublishLocally::PageOptions() const
{
    TPublishPageGenerator::TOptions options;
    options.CatalogCode = catalogCode_;
    options.PublishKind = publishKind_;
    options.MakeServerSideScripts = makeServerSideScripts_;
    return options;
}

TPublishPageGenerator::TOptions TPublishLocally::WorkerOptions()
{
    // The names of the pages' tree nodes for the log too, which this thread
    // would read one query at a time while the workers want every core.
    TPublishPageGenerator::TOptions options = PageOptions();
    options.NodeNameLangCode = Data().GetDefaultLangCode();
    return options;
}

const std::string& TPublishLocally::NodeNameOf(int linkedItemId, const std::string& langCode)
{
    if (linkedItemId == nameOfItem_ && langCode == nameLangCode_)
        return itemName_;
    // The publisher's connection is shared with worker threads' services.
    TSharedServicesGuard guard(sharedLock_);
    itemName_ = TPublishPageGenerator::LogName(connection_, catalogCode_, linkedItemId, langCode,
                                               Data().GetDefaultLangCode());
    nameOfItem_ = linkedItemId;
    nameLangCode_ = langCode;
    return itemName_;
}

std::string TPublishLocally::PageFileName(const TPublishPageTask& task, int pageNumber, const std::string& extension,
                                          bool useIndexForHome, bool altName)
{
    TSharedServicesGuard guard(sharedLock_);
    return Root()->GetPageFileNameWithExt(task.ItemId, task.ItemType, pageNumber, extension, useIndexForHome,
                                          altName ? &connection_ : nullptr);
}

TPublishPageNames TPublishLocally::PageNames(const TPublishPageTask& task, int pageNumber,
                                             const std::string& extension, TAbstractDBConnection& connection,
                                             const std::string* altFileName)
{
    return TPublishPageNames::Of(*Root(), sharedLock_, catalogCode_, task, pageNumber, extension, connection,
                                 altFileName);
}

void TPublishLocally::NotePageDone(const TPublishPageTask& task)
{
    ++pagesDone_;
    lastPage_ = task.Lang + "/" + NodeNameOf(task.LinkedItemId, task.Lang);
}

void TPublishLocally::WritePageFiles(const TPublishPageTask& task, TPublishPageEvent& page,
                                     const std::string* altFileName)
{
    const TPublishPageNames names =
        page.HasNames ? page.Names : PageNames(task, page.PageNumber, page.Extension, connection_, altFileName);
    const std::string folder = task.Lang + "/";
    auto html = std::make_shared<const std::string>(std::move(page.Text));
    if (publishPage_ == 0 && page.Extension == "html") {
        siteLinks_.AddPage(folder + names.WithIndex, *html);
        pagesOfFiles_[folder + names.WithIndex] = {task.LinkedItemId, task.Lang};
        siteLinks_.AddName(folder + names.WithoutIndex, folder + names.WithIndex);
        siteLinks_.AddName(folder + names.WithAltName, folder + names.WithIndex);
    }
    const auto write = [&](const std::string& name) {
        if (writer_)
            writer_->Write(folder + name, html);
        else
            site_->WriteFile(folder + name, *html);
    };
    write(names.WithIndex);
    if (names.WithoutIndex != names.WithIndex)
        write(names.WithoutIndex);
    if (names.WithAltName != names.WithIndex) {
        if (TSiteFolder::IsSafeName(names.WithAltName)) {
            write(names.WithAltName);
        } else {
            WriteLog(Format("Invalid alternative file name \"$1\"", {names.WithAltName}), 3);
            ++errorCount_;
        }
    }
}

void TPublishLocally::LogLinksToPagesNotPublished()
{
    if (publishPage_ != 0)
        return;
    const std::set<std::string> written = site_->Written();
    const auto published = [&](const std::string& target) {
        const std::size_t slash = target.find('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash);
        return std::find(languages_.begin(), languages_.end(), folder) != languages_.end();
    };
    // A page of a language this run did not make is not judged.
    for (const auto& [page, targets] : siteLinks_.Dead(written)) {
        std::string list;
        for (const std::string& target : targets)
            if (published(target))
                list += (list.empty() ? "" : ", ") + target;
        if (!list.empty())
            WriteLog(Format("$1 links to $2, which this run did not publish", {page, list}), 3);
    }
    // A page no link leads to from the start pages (under a start page made
    // of other pages, an imported one) is there for nobody who follows links.
    std::vector<std::string> starts;
    for (const std::string& lang : languages_)
        starts.push_back(lang + "/index.html");
    for (const std::string& page : siteLinks_.Unreached(starts)) {
        const auto& [itemId, lang] = pagesOfFiles_[page];
        WriteLog(Format("$1/$2 is published as $3, but no link leads to it from the start page",
                        {lang, NodeNameOf(itemId, lang), page}),
                 3);
    }
    siteLinks_ = TSiteLinks();
    pagesOfFiles_.clear();
}

void TPublishLocally::PageFailed(const std::string& fileName, const std::string& reason)
{
    WriteLog(Format("Cannot create \"$1\" page", {fileName}), 3);
    if (!reason.empty())
        WriteLog(reason, 3);
    ++failedPages_;
    ++errorCount_;
}

void TPublishLocally::GeneratePdf(const TPublishPageTask& task)
{
    const std::string& lang = task.Lang;
    const std::string fileName = std::to_string(task.ItemId) + ".pdf";
    if (!reportFactory_) {
        PageFailed(fileName, Tr("Reports are not available in this version"));
        return;
    }
    std::vector<std::string> params{"ReportFileName=" + site_->WriteName(lang + "/" + fileName),
                                    "LangCode=" + lang,
                                    "ItemId=" + std::to_string(task.LinkedItemId),
                                    "ItemType=" + std::to_string(task.ItemType),
                                    "NotCustomize=yes",
                                    "NotOpenReport=yes",
                                    "NoMessageBoxes=yes"};
    // During a parallel run workers may write through the same connection
    // (taking the lock costs nothing in a run on one thread).
    std::unique_lock<TSharedServicesLock> guard(sharedLock_, std::defer_lock);
    if (writer_)
        guard.lock();
    std::unique_ptr<TLongOperation> report = reportFactory_(params, connection_);
    report_ = report.get();
    try {
        report->Run();
    } catch (...) {
        report_ = nullptr;
        throw;
    }
    report_ = nullptr;
    if (!report->Succeeded() && !cancelled_)
        PageFailed(fileName, "");
    else if (report->Succeeded())
        site_->NoteWritten(lang + "/" + fileName);
}
