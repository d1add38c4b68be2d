#pragma once
// Imports an existing web site into a catalog: the pages are crawled breadth
// first from the start address ("URL") within a depth ("DownloadDepth"; the
// start page has depth 1) and a number of pages ("MaxPages" pages besides
// the start page, 0 = no limit but the import's own), each page stored as an HTML source page (item type
// 401) below the page that first linked to it, with its pictures, style
// sheets and scripts as items of their own. Every reference to something
// stored is rewritten to where publishing writes it ("<id>.html",
// "../images/<id>.<ext>", "../css/<id>.css", "../js/<id>.js"); a reference
// to anything that was not stored is made absolute, so that it still leads
// to the original site; a file of the site that no item holds (a PDF, an
// archive, a film, also one a <param name="movie"> plays) gets a "Not
// imported" line that says so.
//
// The crawl keeps to the site: only http and https, the start address's
// scheme, host and port, and with "OnlyUnderlying" = "yes" only pages below
// the start address (TSiteScope); nothing else is ever requested. A few
// redirects are followed, each hop checked against the same bounds; the
// start page alone may move to another scheme or to its host with or
// without "www." (a site that sends http to https), and where it lands is
// the site. Links are resolved against the page's <base href>, which is
// then left out of the stored page. Each
// response and the whole import are bounded in bytes and pages. A page or
// resource that cannot be fetched (a 404, a time-out) is logged and
// skipped, and so is a page that holds nothing that could be read (it is
// never stored empty); only a start page that cannot be stored ends the
// import unsuccessfully. A folder's address and its index page
// ("dir/" and "dir/index.html") that answer the same bytes are one page.
// Pages are decoded as browsers decode them (THtmlLoader) and stored in
// UTF-8 with a meta element that says so. Names and pages go into the catalog's default data
// language. Pages are committed one by one and no page's bytes are kept
// after it is stored, so memory stays flat however large the site. A stop
// keeps the pages finished before it; the page it interrupted goes with
// everything stored for it, and links to it and to pages never fetched lead
// to their addresses on the web. That holds after a crash or a failed write
// too: a page is stored with its links to pages not stored yet leading to
// their addresses on the web, and those links are pointed at a page in the
// same commit that stores it, so that no committed page ever links to a page
// that does not exist, nor to the web for a page that was stored.
//
// While it runs the import keeps a record in the program folder
// (TRunJournal) that names what the catalog holds of it; the next start
// finds the record of a cut run and offers to finish the import or to
// remove what it stored.
//
// Parameters: "URL", "DownloadDepth", "MaxPages", "OnlyUnderlying",
// "CatalogCode" (the open catalog's when empty), "StartItemId" (0 or an
// existing id: a new one), "ParentItemId", "ItemType" (0 = 401); written
// back: "DownloadedPages".
#include "publishing/SiteScope.h"
#include "publishing/TolvexImport.h"

#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TRunJournal;
class TTranslation;
class TImportedItems;

class TImportWebSite : public TTolvexImport {
public:
    struct TLimits {
        std::int64_t MaxResponseBytes = 16LL * 1024 * 1024;
        std::int64_t MaxTotalBytes = 1024LL * 1024 * 1024;
        int MaxPages = 10000;
        long TimeoutSeconds = 60;
    };

    TImportWebSite(std::vector<std::string>& params, TAbstractDBConnection& connection,
                   const TPublisherEnvironment& environment);
    ~TImportWebSite() override;

    // What an earlier import of a site left in the catalog: its pages named
    // by their addresses, its pictures, style sheets and scripts (named by
    // their addresses, or in its folders "Imported from <host>").
    struct TEarlierImport {
        std::string Host;
        int Pages = 0;
        int Pictures = 0;
        int Files = 0;  // style sheets and scripts
        bool Found() const { return Pages + Pictures + Files > 0; }
        // The question asked before the site is imported again.
        std::string Question(const TTranslation& translation) const;
    };
    static TEarlierImport FindEarlierImport(TAbstractDBConnection& connection, const std::string& catalogCode,
                                            const std::string& startUrl);

    void SetLimits(const TLimits& limits) { limits_ = limits; }
    void Execute() override;
    // The last log line with errors says whether anything was imported.
    std::string GetText(int kind) const override;

    // Pages stored by the last run.
    int StoredPages() const { return storedPages_; }

private:
    enum class TKind { Page, Picture, Script, StyleSheet };
    struct TPageEntry {
        std::string Url;
        int ItemId = 0;
        int ParentItemId = 0;
        int ItemType = 0;
        int Depth = 1;
    };
    struct TDownload {
        std::string Bytes;
        std::string ContentType;
        std::string MediaType;
        // Where the answer came from, after redirects.
        std::string Url;
    };
    // What a download may be redirected to.
    enum class TReach { StartPage, Page, Resource };
    static constexpr int kMaxRedirects = 5;

    void Crawl();
    // False when the page was not stored; Replacement then says what links to it become.
    bool ProcessPage(const TPageEntry& entry, std::string& replacement);
    std::optional<TDownload> Download(const std::string& url, TReach reach);
    bool StorePage(const TPageEntry& entry, const TDownload& page);
    // The address the page's links are resolved against: its <base href>
    // when it has one on the web; the base elements are then removed.
    static std::string TakeBase(xmlNode* root, const std::string& pageUrl);
    void RewriteLinks(xmlNode* node, const TPageEntry& entry, std::string& title);
    void RewriteReference(xmlNode* element, const char* attribute, TKind kind, const TPageEntry& entry);
    void RewritePageLink(xmlNode* element, const char* attribute, const TPageEntry& entry);
    // Says once that a file of the site (a film, an archive) is not imported.
    void NoteFileNotImported(const std::string& url);
    std::string RewriteCssUrls(const std::string& css, const std::string& base);
    // The published path of a resource, fetched and stored on first use; empty when it was not stored.
    std::string Resource(TKind kind, const std::string& url);
    std::string StoreResource(TKind kind, const std::string& url, const TDownload& data);
    std::string StorePicture(const std::string& url, const TDownload& data);
    int AssetFolder();
    // The address on the web a queued page's links are written with until it is stored.
    std::string TargetOnTheWeb(int pageId, const std::string& url) const;
    void FixLinksToResolvedPages();
    void CommitPage();
    // A red line of the log that says something was not imported; counted as an error.
    void LogError(const std::string& line);
    void LogSummary();
    // Names the pages kept whose links or references still lead to the old site, with those addresses.
    void LogLinksToTheOldSite();
    // After a stop in the middle of Entry: rolls back what was stored for it and says what is kept.
    void DropStoppedPage(const TPageEntry& entry, bool stored);
    bool LimitReached();

    TLimits limits_;
    std::unique_ptr<TImportedItems> items_;
    // The record of the run while it lives (TRunJournal), the last page
    // stored, and the items and folders made outside the start page.
    std::unique_ptr<TRunJournal> journal_;
    std::string lastStoredUrl_;
    std::vector<int> madeItems_;
    std::vector<int> madeFolders_;
    std::unique_ptr<TSiteScope> scope_;
    std::string langCode_;
    int downloadDepth_ = 0;
    // The pages in all, the start page included.
    int maxPages_ = 0;
    int pageCount_ = 0;
    int storedPages_ = 0;
    int pagesNotImported_ = 0;
    // Resources by kind (TKind's order): stored, and met on the site but not stored.
    using TTally = std::array<int, 4>;
    TTally imported_{};
    TTally notImported_{};
    std::int64_t totalBytes_ = 0;
    bool limitLogged_ = false;
    int assetFolder_ = 0;
    std::deque<TPageEntry> queue_;
    // Every page address queued, with the id it was given.
    std::unordered_map<std::string, int> pages_;
    // The address each queued page was queued under.
    std::unordered_map<int, std::string> queuedUrl_;
    // The pages stored; the pages that link to a page id not stored when
    // they were (through its address on the web); what links to a page
    // that was not stored become; the pages whose linkers are still to be
    // pointed at what was stored.
    std::unordered_set<int> storedIds_;
    std::unordered_map<int, std::vector<int>> linkers_;
    std::unordered_map<int, std::string> unstored_;
    std::vector<int> resolved_;
    // A page queued under the address the page being processed was redirected to.
    int absorbed_ = 0;
    // Every resource address met, with its published path (empty: not stored).
    std::unordered_map<std::string, std::string> resources_;
    // The files of the site met in links that are no page, picture, style sheet or script.
    std::unordered_set<std::string> otherFiles_;
    int otherFilesNotImported_ = 0;
    // The stored pages by address: their ids and a digest of their bytes,
    // so that "dir/" and "dir/index.html" with the same bytes are one page.
    struct TStoredPage {
        int ItemId = 0;
        std::size_t Digest = 0;
        std::size_t Size = 0;
    };
    std::unordered_map<std::string, TStoredPage> storedByUrl_;
    // The pages stored, in the order they were, with the names they got.
    std::vector<std::pair<int, std::string>> storedNames_;
};
