#include "publishing/ImportWebSite.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "publishing/HtmlLoader.h"
#include "publishing/HttpClient.h"
#include "common/GlobalSettings.h"
#include "publishing/RunJournal.h"
#include "publishing/ImportedItems.h"
#include "publishing/PublisherRunner.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/SqlIdentifier.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>

namespace {

int IntParam(const std::string& text)
{
    int value = 0;
    const std::string trimmed = ascii_text::Trim(text);
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

bool IsPageType(const std::string& mediaType)
{
    return mediaType == "text/html" || mediaType == "application/xhtml+xml";
}

bool IsScriptType(const std::string& mediaType)
{
    static const std::set<std::string> kTypes{"application/javascript", "text/javascript", "application/x-javascript",
                                              "application/ecmascript", "text/ecmascript", "text/plain"};
    return kTypes.count(mediaType) != 0;
}

// The extension of an address's last segment, lower case; empty when it has none.
std::string ExtensionOf(const std::string& url)
{
    const std::string path = url.substr(0, url.find('?'));
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return ascii_text::LowerCase(path.substr(dot + 1));
}

// An address that may well be a web page: no extension, or one a page has.
bool LooksLikePage(const std::string& url)
{
    static const std::set<std::string> kPageExtensions{"",    "html", "htm", "xhtml", "shtml", "php", "php3",
                                                       "asp", "aspx", "jsp", "cfm",   "cgi",   "pl"};
    return kPageExtensions.count(ExtensionOf(url)) != 0;
}

// The host and port of an address in normal form, without a "www." in
// front: the old site is this, whatever the scheme ("http" or "https").
std::string SiteOf(const std::string& normalized)
{
    const std::size_t start = normalized.find("://");
    if (start == std::string::npos)
        return {};
    std::string authority = normalized.substr(start + 3, normalized.find('/', start + 3) - start - 3);
    if (authority.rfind("www.", 0) == 0)
        authority.erase(0, 4);
    return authority;
}

std::string CollapseSpaces(const std::string& text)
{
    std::string result;
    bool space = false;
    for (char c : ascii_text::Trim(text)) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank && space)
            continue;
        result += blank ? ' ' : c;
        space = blank;
    }
    return result;
}

// The addresses under which a server may answer the same page as Url: a
// folder's address and its index page ("dir/" and "dir/index.html").
std::vector<std::string> IndexTwins(const std::string& url)
{
    static const char* const kIndexNames[] = {"index.html", "index.htm", "index.shtml", "index.php",
                                              "default.htm", "default.html"};
    std::vector<std::string> twins;
    if (url.find('?') != std::string::npos)
        return twins;
    const std::size_t slash = url.rfind('/');
    const std::string last = ascii_text::LowerCase(url.substr(slash + 1));
    if (last.empty()) {
        for (const char* name : kIndexNames)
            twins.push_back(url + name);
    } else {
        for (const char* name : kIndexNames)
            if (last == name)
                twins.push_back(url.substr(0, slash + 1));
    }
    return twins;
}

// A page with no text to read and nothing to show: no element but the
// frame of a page (html, head, body) and what only the head holds.
bool HoldsNothing(xmlNode* node)
{
    static const std::set<std::string> kFrame{"html", "head", "body", "title", "meta", "link", "base", "script",
                                              "style", "noscript"};
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            const xmlChar* text = child->content;
            for (; text && *text; ++text)
                if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n')
                    return false;
        } else if (child->type == XML_ELEMENT_NODE) {
            const std::string name = ascii_text::LowerCase(reinterpret_cast<const char*>(child->name));
            if (name == "title" || name == "script" || name == "style" || name == "noscript")
                continue;  // not what a visitor reads on the page
            if (!kFrame.count(name) || !HoldsNothing(child))
                return false;
        }
    }
    return true;
}

}  // namespace

TImportWebSite::TEarlierImport TImportWebSite::FindEarlierImport(TAbstractDBConnection& connection,
                                                                 const std::string& catalogCode,
                                                                 const std::string& startUrl)
{
    TEarlierImport earlier;
    const TSiteScope scope(startUrl, false);
    if (scope.Start().empty())
        return earlier;
    // The host as the names hold it, without its port and "www.".
    std::string host = scope.HostName();
    if (host.front() != '[')
        host = host.substr(0, host.find(':'));
    if (host.rfind("www.", 0) == 0)
        host.erase(0, 4);
    earlier.Host = scope.HostName();
    const std::string site = SiteOf(scope.Start());
    // An import names its pictures, style sheets, scripts and the pages
    // without a title by their addresses on the site, and puts the pictures,
    // style sheets and scripts into folders "Imported from <host>".
    struct TRow {
        int ItemId, ItemType, ParentType;
        std::string Name;
    };
    std::vector<TRow> rows;
    {
        TQueryGuard query(connection);
        query->SetSQL(std::string("SELECT i.ItemId, i.ItemType, p.ItemType AS ParentType, n.StringValue FROM Items AS i "
                                  "JOIN CStrings AS n ON n.CatalogCode = i.CatalogCode AND n.ItemId = i.ItemId AND "
                                  "n.ClassId = 1 AND n.MemberId = 1 LEFT JOIN Items AS p ON p.CatalogCode = "
                                  "i.CatalogCode AND p.ItemId = i.ParentItemId WHERE i.CatalogCode = :CatalogCode AND "
                                  "(n.StringValue LIKE :Address") +
                      kLikeEscapeClause + " OR n.StringValue LIKE :Folder" + kLikeEscapeClause + ")");
        query->SetParam("CatalogCode", catalogCode);
        query->SetParam("Address", "%://%" + LikeLiteral(host) + "%");
        query->SetParam("Folder", "Imported from %" + LikeLiteral(host) + "%");
        for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next())
            rows.push_back({FieldInteger(records, "ItemId"), FieldInteger(records, "ItemType"),
                            FieldInteger(records, "ParentType"), FieldText(records, "StringValue")});
    }
    std::set<int> folders;
    std::set<std::pair<int, int>> found;  // item type, item id
    for (const TRow& row : rows) {
        const std::string prefix = "Imported from ";
        if (row.ItemType == kFolderItemType && row.Name.rfind(prefix, 0) == 0) {
            if (SiteOf(TSiteScope::Normalize("http://" + row.Name.substr(prefix.size()) + "/")) == site)
                folders.insert(row.ItemId);
        } else if (row.ParentType != kImageItemType && SiteOf(TSiteScope::Normalize(row.Name)) == site) {
            found.emplace(row.ItemType, row.ItemId);  // not a picture's thumbnail or large copy
        }
    }
    for (const int folder : folders) {
        TQueryGuard query(connection);
        query->SetSQL("SELECT ItemId, ItemType FROM Items WHERE CatalogCode = :CatalogCode AND ParentItemId = " +
                      std::to_string(folder));
        query->SetParam("CatalogCode", catalogCode);
        for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next())
            found.emplace(FieldInteger(records, "ItemType"), FieldInteger(records, "ItemId"));
    }
    for (const auto& [type, id] : found) {
        if (type == kHtmlPageType)
            ++earlier.Pages;
        else if (type == kImageItemType)
            ++earlier.Pictures;
        else if (type == kColorStyleSheetType || type == kFontStyleSheetType || type == kScriptItemType)
            ++earlier.Files;
    }
    return earlier;
}

std::string TImportWebSite::TEarlierImport::Question(const TTranslation& translation) const
{
    std::string what;
    const auto add = [&](int count, const char* one, const char* many) {
        if (count > 0)
            what += (what.empty() ? "" : ", ") + translation.Format(count == 1 ? one : many, {std::to_string(count)});
    };
    add(Pages, "1 page", "$1 pages");
    add(Pictures, "1 picture", "$1 pictures");
    add(Files, "1 style sheet or script", "$1 style sheets and scripts");
    return translation.Format("The site $1 was imported into this catalog before, and what it brought is still here "
                              "($2). Import it again? Its pages and pictures are then in the catalog twice.",
                              {Host, what});
}

std::string TImportWebSite::GetText(int kind) const
{
    if (kind == 5 && storedPages_ == 0)
        return "Nothing was imported and $1 error(s) occur";
    return TTolvexImport::GetText(kind);
}

TImportWebSite::TImportWebSite(std::vector<std::string>& params, TAbstractDBConnection& connection,
                               const TPublisherEnvironment& environment)
    : TTolvexImport(params, connection, environment)
{
    CreateHttpClient();
}

TImportWebSite::~TImportWebSite() = default;

void TImportWebSite::Execute()
{
    if (!Root())
        throw EPublisherTolvexException("The web-site import needs the program");
    TWaitCursor wait(Gui());
    try {
        Crawl();
    } catch (const ETolvexException& error) {
        SetParam("DownloadedPages", std::to_string(storedPages_));
        if (!cancelled_)
            WriteLog(Format("Error: $1", {error.what()}), 3);
        throw;
    }
    SetParam("DownloadedPages", std::to_string(storedPages_));
}

void TImportWebSite::Crawl()
{
    std::string code = Param("CatalogCode");
    if (code.empty() && OpenCatalog())
        code = OpenCatalog()->GetCatalogCode();
    if (code.empty())
        throw EPublisherTolvexException("No catalog to import into");
    scope_ = std::make_unique<TSiteScope>(Param("URL"), ascii_text::LowerCase(Param("OnlyUnderlying")) == "yes");
    if (scope_->Start().empty())
        throw EPublisherTolvexException(Format("Invalid address \"$1\"", {Param("URL")}));
    items_ = std::make_unique<TImportedItems>(*Root(), connection_, code, Gui());
    langCode_ = items_->DefaultLangCode();
    downloadDepth_ = IntParam(Param("DownloadDepth"));
    // "MaxPages" counts the pages found through links: the start page comes besides them.
    const int asked = IntParam(Param("MaxPages"));
    maxPages_ = asked <= 0 || asked >= limits_.MaxPages ? limits_.MaxPages : asked + 1;
    httpClient_->SetLimits(limits_.MaxResponseBytes, limits_.TimeoutSeconds);

    TPageEntry start;
    start.Url = scope_->Start();
    start.ParentItemId = IntParam(Param("ParentItemId"));
    start.ItemType = IntParam(Param("ItemType"));
    start.ItemId = IntParam(Param("StartItemId"));
    // An id the catalog already has is not taken over.
    if (start.ItemId <= 0 || items_->ItemType(start.ItemId) != 0)
        start.ItemId = items_->NewItemId();
    pages_[start.Url] = start.ItemId;
    queuedUrl_[start.ItemId] = start.Url;
    // A record of the run, so that a start after a cut run can say so.
    journal_ = std::make_unique<TRunJournal>(Root()->Settings().AppDir(), TRunJournal::kWebSiteImport, code,
                                             start.Url, params_, start.ItemId);
    queue_.push_back(start);
    pageCount_ = 1;

    bool first = true;
    while (!queue_.empty() && !cancelled_) {
        const TPageEntry entry = queue_.front();
        queue_.pop_front();
        std::string replacement;
        const int errorsBefore = errorCount_;
        absorbed_ = 0;
        const bool stored = ProcessPage(entry, replacement);
        if (cancelled_) {
            DropStoppedPage(entry, stored);
            break;
        }
        if (absorbed_ != 0) {
            // The queued page this one turned out to be is linked as this one, or on the web.
            unstored_[absorbed_] = stored ? std::to_string(entry.ItemId) + ".html" : TargetOnTheWeb(absorbed_, "");
            if (stored)
                resolved_.push_back(absorbed_);
        }
        if (stored) {
            ++storedPages_;
            lastStoredUrl_ = entry.Url;
            storedIds_.insert(entry.ItemId);
            resolved_.push_back(entry.ItemId);
        } else {
            // An empty replacement: the page could not be fetched or read (said above).
            if (replacement.empty())
                ++pagesNotImported_;
            unstored_[entry.ItemId] = replacement.empty() ? entry.Url : replacement;
            if (unstored_[entry.ItemId] != entry.Url)
                resolved_.push_back(entry.ItemId);
        }
        // The pages kept so far that link to this one are pointed at it in
        // the same commit that keeps it: whenever the run ends, a kill
        // included, no stored page links to the web for a page stored.
        FixLinksToResolvedPages();
        CommitPage();
        if (first && !stored) {
            WriteLog(Format("Error: $1", {Format("The start page $1 could not be imported", {entry.Url})}), 3);
            if (errorCount_ == errorsBefore)
                ++errorCount_;
            return;
        }
        first = false;
    }
    // Pages queued but never fetched stay linked where they are on the web.
    for (const TPageEntry& entry : queue_)
        unstored_.emplace(entry.ItemId, entry.Url);
    queue_.clear();
    FixLinksToResolvedPages();
    CommitPage();
    if (cancelled_)
        return;
    LogLinksToTheOldSite();
    LogSummary();
    if (OpenCatalog() && OpenCatalog()->GetCatalogCode() == code)
        Root()->QueueAction("Action=Refresh&Name=WebTree&ItemId=" + std::to_string(start.ParentItemId), false);
    success_ = storedPages_ > 0;
}

// A page whose import was stopped may lack some of its pictures and style
// sheets: it goes, with everything stored for it, and the pages kept link
// to its address on the web instead.
void TImportWebSite::DropStoppedPage(const TPageEntry& entry, bool stored)
{
    if (connection_.InTransaction()) {
        connection_.RollbackTrans();
        connection_.BeginTrans();
        // The folders may have been made for this page and are gone with it.
        pictureFolder_ = 0;
        assetFolder_ = 0;
        unstored_[entry.ItemId] = entry.Url;
        stored = false;
    } else if (stored) {
        ++storedPages_;
        storedIds_.insert(entry.ItemId);
    }
    const std::string kept = storedPages_ == 0   ? Tr("no page was imported before the stop")
                             : storedPages_ == 1 ? Tr("the page imported before the stop is kept")
                                                 : Format("the $1 pages imported before the stop are kept",
                                                          {std::to_string(storedPages_)});
    WriteLog(Format("The import was stopped: $1; $2", {kept, stored ? Format("$1 is kept as far as it was imported",
                                                                             {entry.Url})
                                                                      : Format("$1 was not imported", {entry.Url})}),
             3);
}

void TImportWebSite::LogError(const std::string& line)
{
    WriteLog(line, 3);
    ++errorCount_;
}

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// What the import brought and what it did not, so that the end line is not
// all the user reads after lines that say something was missed.
void TImportWebSite::LogSummary()
{
    const auto list = [](int pages, const TTally& tally) {
        return Counted(pages, "page", "pages") + ", " +
               Counted(tally[static_cast<int>(TKind::Picture)], "picture", "pictures") + ", " +
               Counted(tally[static_cast<int>(TKind::StyleSheet)], "style sheet", "style sheets") + ", " +
               Counted(tally[static_cast<int>(TKind::Script)], "script", "scripts");
    };
    WriteLog(Format("Imported: $1", {list(storedPages_, imported_)}));
    const TTally& missed = notImported_;
    if (pagesNotImported_ + otherFilesNotImported_ + std::accumulate(missed.begin(), missed.end(), 0) > 0) {
        std::string what = list(pagesNotImported_, missed);
        if (otherFilesNotImported_ > 0)
            what += ", " + Counted(otherFilesNotImported_, "other file", "other files");
        WriteLog(Format("Not imported: $1 (the lines above say why)", {what}));
    }
}

namespace {

// The addresses an element of a stored page leads to or loads: links,
// frames, pictures, scripts, style sheets, a form's script, a film and a
// background picture.
void CollectAddresses(xmlNode* node, std::vector<std::string>& addresses)
{
    static const char* const kAttributes[] = {"href", "src", "action", "background"};
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        for (const char* attribute : kAttributes)
            if (xmlHasProp(child, BAD_CAST attribute))
                addresses.push_back(THtmlLoader::Attribute(child, attribute));
        if (THtmlLoader::IsElement(child, "param") &&
            ascii_text::LowerCase(THtmlLoader::Attribute(child, "name")) == "movie")
            addresses.push_back(THtmlLoader::Attribute(child, "value"));
        CollectAddresses(child, addresses);
    }
}

}  // namespace

// The pages kept that still lead to the old site (a page not imported at
// the depth or the number of pages asked for, or that could not be
// fetched; a picture not stored; a form's script, which no item holds)
// work only while the old site is there: each is named with those
// addresses, so that the user can mend them.
void TImportWebSite::LogLinksToTheOldSite()
{
    int links = 0;
    for (const auto& [itemId, name] : storedNames_) {
        if (!storedIds_.count(itemId))
            continue;
        THtmlLoader loader;
        if (!loader.LoadFromMemory(items_->GetText(itemId, "HtmlData", langCode_), ""))
            continue;
        std::vector<std::string> addresses;
        CollectAddresses(loader.Root(), addresses);
        std::vector<std::string> old;
        for (const std::string& address : addresses) {
            const std::string url = TSiteScope::Normalize(address);
            if (!url.empty() && SiteOf(url) == SiteOf(scope_->Start()) &&
                std::find(old.begin(), old.end(), address) == old.end())
                old.push_back(address);
        }
        if (old.empty())
            continue;
        std::string list;
        for (const std::string& address : old)
            list += (list.empty() ? "" : ", ") + address;
        WriteLog(Format("The page \"$1\" ($2) still leads to the old site: $3",
                        {name, std::to_string(itemId) + ".html", list}),
                 2);
        links += static_cast<int>(old.size());
    }
    if (links > 0)
        WriteLog(Format("$1 address(es) of the imported pages still lead to $2 (the lines above name them): they work "
                        "only while the old site is there. Point them at pages of this catalog in the pages' "
                        "editors.",
                        {std::to_string(links), scope_->HostName()}),
                 2);
}

void TImportWebSite::CommitPage()
{
    // The record names what the commit keeps before it is made.
    if (journal_)
        journal_->Update(storedPages_, lastStoredUrl_, madeItems_, madeFolders_,
                         std::vector<int>(storedIds_.begin(), storedIds_.end()));
    // A runner's own connection is rolled back when it is freed: each page is kept as it is stored.
    if (connection_.InTransaction()) {
        connection_.CommitTrans();
        connection_.BeginTrans();
    }
}

bool TImportWebSite::LimitReached()
{
    if (totalBytes_ < limits_.MaxTotalBytes)
        return false;
    if (!limitLogged_)
        LogError(Format("The import reached its limit of $1 bytes", {std::to_string(limits_.MaxTotalBytes)}));
    limitLogged_ = true;
    return true;
}

std::optional<TImportWebSite::TDownload> TImportWebSite::Download(const std::string& url, TReach reach)
{
    if (LimitReached() || cancelled_)
        return std::nullopt;
    WriteLog(Format("Loading data: $1", {url}));
    std::ostringstream body;
    TDownload data;
    httpClient_->FollowRedirects(kMaxRedirects, [this, reach](const std::string&, const std::string& to) {
        const std::string target = TSiteScope::Normalize(to);
        const bool allowed = reach == TReach::StartPage ? scope_->SameHost(target)
                             : reach == TReach::Page    ? scope_->Contains(target)
                                                        : scope_->SameSite(target);
        return allowed ? std::string() : Format("Redirected to $1, outside the imported site", {to});
    });
    try {
        const THttpResponse answer = httpClient_->Get(url, body);
        if (answer.StatusCode < 200 || answer.StatusCode > 299) {
            LogError(Format("Error: $1", {url + ": HTTP " + std::to_string(answer.StatusCode)}));
            return std::nullopt;
        }
        data.ContentType = answer.ContentType;
        data.Url = TSiteScope::Normalize(answer.Url);
        if (data.Url.empty())
            data.Url = url;
    } catch (const EPublisherTolvexException& error) {
        if (!cancelled_)
            LogError(Format("Error: $1", {url + ": " + error.what()}));
        return std::nullopt;
    }
    data.Bytes = body.str();
    data.MediaType = THtmlLoader::MediaType(data.ContentType);
    totalBytes_ += static_cast<std::int64_t>(data.Bytes.size());
    WriteLog(Tr("Loaded"));
    return data;
}

// ---- pages -------------------------------------------------------------------------------------------

bool TImportWebSite::ProcessPage(const TPageEntry& entry, std::string& replacement)
{
    const bool start = entry.Depth == 1;  // the start page alone has depth 1
    const std::optional<TDownload> page = Download(entry.Url, start ? TReach::StartPage : TReach::Page);
    if (!page)
        return false;
    if (page->Url != entry.Url) {
        if (start)  // the site is where its start page is
            scope_ = std::make_unique<TSiteScope>(page->Url, scope_->OnlyUnderlying());
        // A page reached under two addresses is stored once.
        const auto known = pages_.find(page->Url);
        const int other = known != pages_.end() ? known->second : 0;
        if (other != 0 && other != entry.ItemId && !storedIds_.count(other) && !unstored_.count(other)) {
            // It leads to a page queued but not fetched yet: that page is
            // this one, stored now, and is not fetched again.
            std::erase_if(queue_, [other](const TPageEntry& queued) { return queued.ItemId == other; });
            absorbed_ = other;
        } else if (other != 0 && other != entry.ItemId) {
            WriteLog(Format("$1 leads to $2, imported already", {entry.Url, page->Url}));
            const auto unstored = unstored_.find(other);
            replacement = unstored != unstored_.end() ? unstored->second : std::to_string(other) + ".html";
            return false;
        }
        pages_[page->Url] = entry.ItemId;
    }
    if (IsPageType(page->MediaType)) {
        const std::size_t digest = std::hash<std::string>{}(page->Bytes);
        for (const std::string& twin : IndexTwins(page->Url)) {
            const auto stored = storedByUrl_.find(twin);
            if (stored != storedByUrl_.end() && stored->second.Digest == digest &&
                stored->second.Size == page->Bytes.size()) {
                WriteLog(Format("$1 is the same page as $2, imported already", {entry.Url, twin}));
                replacement = std::to_string(stored->second.ItemId) + ".html";
                return false;
            }
        }
        TPageEntry landed = entry;
        landed.Url = page->Url;
        if (!StorePage(landed, *page))
            return false;
        storedByUrl_[page->Url] = {entry.ItemId, digest, page->Bytes.size()};
        return true;
    }
    // A link to a picture leads to the stored picture; to anything else, to where it was.
    if (TCommonImages::IsImageMimeType(page->MediaType)) {
        const std::string path = StorePicture(entry.Url, *page);
        if (!cancelled_)
            ++(path.empty() ? notImported_ : imported_)[static_cast<int>(TKind::Picture)];
        resources_[entry.Url] = path;
        replacement = path.empty() ? entry.Url : path;
    } else {
        WriteLog(Format("Not imported: $1 ($2)", {entry.Url, page->MediaType + ", no web page"}));
        ++otherFilesNotImported_;
        replacement = entry.Url;
    }
    return false;
}

bool TImportWebSite::StorePage(const TPageEntry& entry, const TDownload& page)
{
    THtmlLoader loader;
    loader.SetLimits(limits_.MaxResponseBytes, limits_.TimeoutSeconds);
    loader.Stopped = [this] { return cancelled_; };
    if (!loader.LoadFromMemory(page.Bytes, entry.Url, page.ContentType)) {
        if (!cancelled_) {
            LogError(Format("Error: $1", {entry.Url + ": " + Tr("Cannot download page data") + ": " + loader.Error()}));
        }
        return false;
    }
    // A page read as nothing is not imported as an empty page.
    if (HoldsNothing(loader.Root())) {
        LogError(Format("Error: $1", {entry.Url + ": " + Tr("The page holds nothing that could be read")}));
        return false;
    }
    const int itemId =
        items_->Create(entry.ItemType != 0 ? entry.ItemType : kHtmlPageType, entry.ParentItemId, entry.ItemId);
    std::string title;
    TPageEntry based = entry;
    based.Url = TakeBase(loader.Root(), entry.Url);
    RewriteLinks(loader.Root(), based, title);
    // Stored in UTF-8, the page says so wherever it is shown or published.
    loader.DeclareUtf8();
    items_->SetText(itemId, "HtmlData", langCode_, loader.Html());
    items_->SetName(itemId, title.empty() ? entry.Url : title);
    storedNames_.emplace_back(itemId, title.empty() ? entry.Url : title);
    return true;
}

std::string TImportWebSite::TakeBase(xmlNode* root, const std::string& pageUrl)
{
    std::vector<xmlNode*> bases;
    THtmlLoader::CollectElements(root, "base", bases);
    std::string base = pageUrl;
    bool found = false;
    for (xmlNode* element : bases) {
        const std::string href = THtmlLoader::Attribute(element, "href");
        if (href.empty())
            continue;
        // The first base with an address counts, as in a browser.
        if (!found) {
            found = true;
            if (const std::string resolved = TSiteScope::Resolve(pageUrl, href); !resolved.empty())
                base = resolved;
        }
        // Published, the page lies elsewhere: a base left in would lead each of its links back to the origin.
        xmlUnlinkNode(element);
        xmlFreeNode(element);
    }
    return base;
}

void TImportWebSite::RewriteLinks(xmlNode* node, const TPageEntry& entry, std::string& title)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const std::string name = ascii_text::LowerCase(reinterpret_cast<const char*>(child->name));
        if (name == "title" && title.empty()) {
            title = CollapseSpaces(THtmlLoader::Text(child));
        } else if (name == "img" ||
                   (name == "input" && ascii_text::LowerCase(THtmlLoader::Attribute(child, "type")) == "image")) {
            RewriteReference(child, "src", TKind::Picture, entry);
        } else if (name == "script") {
            RewriteReference(child, "src", TKind::Script, entry);
        } else if (name == "link") {
            const std::string rel = " " + ascii_text::LowerCase(THtmlLoader::Attribute(child, "rel")) + " ";
            if (rel.find(" stylesheet ") != std::string::npos)
                RewriteReference(child, "href", TKind::StyleSheet, entry);
            else if (rel.find(" icon ") != std::string::npos)
                RewriteReference(child, "href", TKind::Picture, entry);
        } else if (name == "param" && ascii_text::LowerCase(THtmlLoader::Attribute(child, "name")) == "movie") {
            // A film is no item of the catalog: it is played from where it is on the web.
            const std::string url = TSiteScope::Resolve(entry.Url, THtmlLoader::Attribute(child, "value"));
            if (!url.empty()) {
                if (scope_->SameSite(url))
                    NoteFileNotImported(url);
                xmlSetProp(child, BAD_CAST "value", BAD_CAST url.c_str());
            }
        } else if (name == "a" || name == "area") {
            RewritePageLink(child, "href", entry);
        } else if (name == "frame" || name == "iframe") {
            RewritePageLink(child, "src", entry);
        } else if (name == "form") {
            // A form posts to a script of the site, which no item holds: it
            // keeps posting where it did (the log names it at the end).
            const std::string action = THtmlLoader::Attribute(child, "action");
            if (const std::string url = TSiteScope::Resolve(entry.Url, action); !action.empty() && !url.empty())
                xmlSetProp(child, BAD_CAST "action", BAD_CAST url.c_str());
        } else if (name == "style") {
            const std::string css = THtmlLoader::Text(child);
            const std::string rewritten = RewriteCssUrls(css, entry.Url);
            if (rewritten != css)
                xmlNodeSetContentLen(child, BAD_CAST rewritten.c_str(), static_cast<int>(rewritten.size()));
        }
        if (xmlHasProp(child, BAD_CAST "background"))
            RewriteReference(child, "background", TKind::Picture, entry);
        if (xmlHasProp(child, BAD_CAST "style")) {
            const std::string css = THtmlLoader::Attribute(child, "style");
            const std::string rewritten = RewriteCssUrls(css, entry.Url);
            if (rewritten != css)
                xmlSetProp(child, BAD_CAST "style", BAD_CAST rewritten.c_str());
        }
        RewriteLinks(child, entry, title);
    }
}

void TImportWebSite::RewriteReference(xmlNode* element, const char* attribute, TKind kind, const TPageEntry& entry)
{
    const std::string value = THtmlLoader::Attribute(element, attribute);
    const std::string url = TSiteScope::Resolve(entry.Url, value);
    if (url.empty())
        return;
    const std::string path = Resource(kind, url);
    xmlSetProp(element, BAD_CAST attribute, BAD_CAST(path.empty() ? url : path).c_str());
}

void TImportWebSite::RewritePageLink(xmlNode* element, const char* attribute, const TPageEntry& entry)
{
    const std::string value = THtmlLoader::Attribute(element, attribute);
    const std::string url = TSiteScope::Resolve(entry.Url, value);
    if (url.empty())
        return;  // mailto:, javascript:, a fragment of this page
    const std::string fragment = TSiteScope::FragmentOf(value);
    std::string target = url + fragment;
    const auto known = pages_.find(url);
    int pageId = known == pages_.end() ? 0 : known->second;
    if (pageId == 0 && scope_->SameSite(url) && TCommonImages::IsImageExtension(ExtensionOf(url))) {
        const std::string path = Resource(TKind::Picture, url);
        if (!path.empty())
            target = path;
    } else if (pageId == 0 && scope_->SameSite(url) && !LooksLikePage(url)) {
        NoteFileNotImported(url);
    } else if (pageId == 0 && scope_->Contains(url) && LooksLikePage(url) && entry.Depth < downloadDepth_ &&
               pageCount_ < maxPages_) {
        TPageEntry page;
        page.Url = url;
        page.ItemId = items_->NewItemId();
        page.ParentItemId = entry.ItemId;
        page.Depth = entry.Depth + 1;
        queue_.push_back(page);
        pages_[url] = page.ItemId;
        queuedUrl_[page.ItemId] = url;
        ++pageCount_;
        pageId = page.ItemId;
    }
    if (pageId != 0) {
        const auto unstored = unstored_.find(pageId);
        if (unstored != unstored_.end()) {
            target = unstored->second + (unstored->second == url ? fragment : "");
        } else if (pageId == entry.ItemId || storedIds_.count(pageId)) {
            target = std::to_string(pageId) + ".html" + fragment;
        } else {
            // A page not stored yet is linked where it is on the web, so that
            // the link is right whatever happens before it is stored (a stop,
            // a failed write, the program killed); it is made local once the
            // page is stored.
            target = TargetOnTheWeb(pageId, url) + fragment;
            linkers_[pageId].push_back(entry.ItemId);
        }
    }
    xmlSetProp(element, BAD_CAST attribute, BAD_CAST target.c_str());
}

// A file of the site that is no page, picture, style sheet or script has no
// item to become: it is said once, and never fetched.
void TImportWebSite::NoteFileNotImported(const std::string& url)
{
    if (!otherFiles_.insert(url).second)
        return;
    WriteLog(Format("Not imported: $1 ($2)", {url, "a file that is no web page, picture, style sheet or "
                                                   "script; links to it lead to its address on the web"}));
    ++otherFilesNotImported_;
}

std::string TImportWebSite::RewriteCssUrls(const std::string& css, const std::string& base)
{
    std::string result;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = ascii_text::LowerCase(css.substr(at)).find("url(");
        if (open == std::string::npos)
            break;
        const std::size_t start = at + open + 4;
        const std::size_t close = css.find(')', start);
        if (close == std::string::npos)
            break;
        std::string reference = ascii_text::Trim(css.substr(start, close - start));
        if (reference.size() >= 2 && (reference.front() == '"' || reference.front() == '\'') &&
            reference.back() == reference.front())
            reference = reference.substr(1, reference.size() - 2);
        const std::string url = reference.rfind("data:", 0) == 0 ? "" : TSiteScope::Resolve(base, reference);
        std::string path;
        if (!url.empty() && TCommonImages::IsImageExtension(ExtensionOf(url)))
            path = Resource(TKind::Picture, url);
        result += css.substr(at, start - at);
        result += path.empty() ? css.substr(start, close - start) : "\"" + path + "\"";
        at = close;
    }
    return result + css.substr(at);
}

// ---- resources ---------------------------------------------------------------------------------------

std::string TImportWebSite::Resource(TKind kind, const std::string& url)
{
    const auto known = resources_.find(url);
    if (known != resources_.end())
        return known->second;
    std::string path;
    // Resources come from the site alone; anything elsewhere is left where it is.
    if (scope_->SameSite(url)) {
        if (const std::optional<TDownload> data = Download(url, TReach::Resource))
            path = StoreResource(kind, url, *data);
        if (!cancelled_)
            ++(path.empty() ? notImported_ : imported_)[static_cast<int>(kind)];
    }
    resources_[url] = path;
    return path;
}

std::string TImportWebSite::StoreResource(TKind kind, const std::string& url, const TDownload& data)
{
    switch (kind) {
    case TKind::Picture:
        if (TCommonImages::IsImageMimeType(data.MediaType))
            return StorePicture(url, data);
        break;
    case TKind::StyleSheet:
        if (data.MediaType == "text/css") {
            const std::string css = RewriteCssUrls(data.Bytes, url);
            const int id = items_->Create(kColorStyleSheetType, AssetFolder());
            madeItems_.push_back(id);
            items_->SetName(id, url);
            items_->SetText(id, "CSSData", kNoLanguageCode, css);
            return "../css/" + std::to_string(id) + ".css";
        }
        break;
    case TKind::Script:
        if (IsScriptType(data.MediaType)) {
            const int id = items_->Create(kScriptItemType, AssetFolder());
            madeItems_.push_back(id);
            items_->SetName(id, url);
            items_->SetText(id, "JavaScript", kNoLanguageCode, data.Bytes);
            return "../js/" + std::to_string(id) + ".js";
        }
        break;
    case TKind::Page:
        break;
    }
    WriteLog(Format("Not imported: $1 ($2)", {url, data.MediaType}));
    return {};
}

std::string TImportWebSite::StorePicture(const std::string& url, const TDownload& data)
{
    try {
        const std::optional<TImportedItems::TEncodedPicture> picture =
            TImportedItems::PrepareOutsidePicture(data.Bytes, data.MediaType, [this] {
                if (Runner())
                    Runner()->ProcessMessages();
                return !cancelled_;
            });
        if (cancelled_)
            return {};
        if (!picture) {
            WriteLog(Format("Not imported: $1 ($2)", {url, data.MediaType}));
            return {};
        }
        const int id = items_->Create(kImageItemType, PictureFolder());
        madeItems_.push_back(id);
        items_->SetName(id, url);
        items_->StorePicture(id, *picture);
        return "../images/" + std::to_string(id) + "." + TCommonFunctions::GetExtensionByMimeType(picture->MimeType, "");
    } catch (const ECriticalTolvexException& error) {
        LogError(Format("Cannot save image ($1): $2", {url, error.what()}));
        return {};
    }
}

int TImportWebSite::PictureFolder()
{
    if (pictureFolder_ == 0) {
        bool created = false;
        pictureFolder_ = items_->Folder(kImagesRootId, "Imported from " + scope_->HostName(), &created);
        if (created)
            madeFolders_.push_back(pictureFolder_);
    }
    return pictureFolder_;
}

int TImportWebSite::AssetFolder()
{
    // Below the templates root, where publishing finds style sheets and scripts.
    if (assetFolder_ == 0) {
        bool created = false;
        assetFolder_ = items_->Folder(kTemplatesRootId, "Imported from " + scope_->HostName(), &created);
        if (created)
            madeFolders_.push_back(assetFolder_);
    }
    return assetFolder_;
}

std::string TImportWebSite::TargetOnTheWeb(int pageId, const std::string& url) const
{
    const auto queued = queuedUrl_.find(pageId);
    return queued != queuedUrl_.end() ? queued->second : url;
}

// The pages kept that link to a page now stored, or to one that will not be
// stored but is replaced by another page or a picture, have those links
// (written as the page's address on the web) pointed at what is stored.
void TImportWebSite::FixLinksToResolvedPages()
{
    std::unordered_map<int, std::vector<int>> byLinker;
    for (const int pageId : resolved_) {
        const auto linkers = linkers_.find(pageId);
        if (linkers == linkers_.end())
            continue;
        for (const int linker : linkers->second)
            if (storedIds_.count(linker))
                byLinker[linker].push_back(pageId);
        linkers_.erase(linkers);
    }
    resolved_.clear();
    for (auto& [linker, targets] : byLinker) {
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        THtmlLoader loader;
        if (!loader.LoadFromMemory(items_->GetText(linker, "HtmlData", langCode_), ""))
            continue;
        std::vector<xmlNode*> elements;
        for (const char* name : {"a", "area", "frame", "iframe"})
            THtmlLoader::CollectElements(loader.Root(), name, elements);
        // The page was stored with each address as the serializer writes it.
        std::vector<std::pair<int, std::string>> written;
        for (const int target : targets)
            if (const std::string web = TargetOnTheWeb(target, ""); !web.empty())
                written.emplace_back(target, THtmlLoader::AddressAsWritten(web));
        bool changed = false;
        for (xmlNode* element : elements) {
            const char* attribute = THtmlLoader::IsElement(element, "a") || THtmlLoader::IsElement(element, "area")
                                        ? "href"
                                        : "src";
            const std::string value = THtmlLoader::Attribute(element, attribute);
            for (const auto& [target, web] : written) {
                if (value != web && value.rfind(web + "#", 0) != 0)
                    continue;
                const auto unstored = unstored_.find(target);
                const std::string replacement =
                    unstored != unstored_.end() ? unstored->second : std::to_string(target) + ".html";
                const bool picture = replacement.rfind("../images/", 0) == 0;
                xmlSetProp(element, BAD_CAST attribute,
                           BAD_CAST(replacement + (picture ? "" : value.substr(web.size()))).c_str());
                changed = true;
                break;
            }
        }
        if (changed)
            items_->SetText(linker, "HtmlData", langCode_, loader.Html());
    }
}
