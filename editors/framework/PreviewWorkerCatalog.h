#pragma once
// What a preview page generated on a worker thread asks of the catalog
// (the worker's TWorkerCatalog, whose source this view is), answered without
// touching anything the window's thread changes while the worker runs.
// Made from copies taken on the window's thread (TSnapshot),
// then made, used and freed by one worker alone, which may keep it from
// one page to the next and give it fresh copies for each (Refresh):
//
// - its own connection to the catalog's file, opened on the worker, into
//   whose unit the rows the editor wrote for the preview are written again
//   (TChangeRecorder) and rolled back after the page;
// - its own object context, collection, object factory, catalog queries
//   and templates service (the latter writing the transformation's XSL
//   files into a work folder of its own below the preview folder, and
//   keeping the style sheets it compiled while the view is kept);
// - copies of the catalog's code, type, languages, web character sets and
//   folders, of the catalog definition's template folders of every item
//   type, of the global item names and item types, of the home page and of
//   the program's translation, taken for each page;
// - the class definitions and the catalog object's queries of the root
//   object, which stay as they are while a catalog is open and which the
//   worker borrows under a pass of the root's gate (RootBorrowGate).
//
// What only the window's thread may do (the style catalog, the category
// database, writes through the catalog's main connection, an item type or
// language not copied) is refused: the call raises and NeedsWindowThread
// tells, so that the page is made on the window's thread instead.
#include "common/Translation.h"
#include "generation/TransformerCatalog.h"
#include "generation/TransformerWorkFiles.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TAbstractDBConnection;
class TCatalog;
class TCatalogData;
class TTolvex;
class TTolvexObjectContext;
class TTransformer;
class TWorkerCatalog;
class TWorkFolder;

class TPreviewWorkerCatalog {
public:
    // The copies a view works from, taken on the window's thread; a view
    // made on a worker gets them there, and a view kept from one page to
    // the next gets them again for every page (Refresh).
    struct TSnapshot {
        TCatalog* Catalog = nullptr;
        TTolvexObjectContext* Classes = nullptr;
        std::string CatalogCode;
        int CatalogType = 0;
        std::vector<std::string> Languages;
        std::string OpenDefaultLangCode;
        std::string CurrentLangCode;
        // The page generation's code and default language.
        std::string PageCatalogCode;
        std::string DefaultLangCode;
        std::string PreviewDir;
        std::string ReportDir;
        TTranslation Translation;
        TDesktopLook DesktopLook{};
        std::string CatalogTypeBodyTemplate;
        std::string StyleCatalogCode;
        std::map<std::string, std::string> WebCharsets;
        std::map<std::pair<int, int>, int> TemplateIds;
        std::map<std::string, int> ItemIds;
        std::map<std::string, int> ItemTypes;
        int HomePageId = 0;
        std::function<std::unique_ptr<TAbstractDBConnection>()> OpenConnection;
    };
    // On the window's thread: Data the open catalog, Root the program's
    // root. Raises when the catalog's database cannot be opened by a worker
    // (no SQLite file).
    static TSnapshot Take(TCatalogData& data, TTolvex& root, const std::string& lang);

    // Data: the open catalog, Root: the program's root; read here only.
    // Raises when the catalog's database cannot be opened by a worker
    // (no SQLite file).
    // Stop (may be null) set on any thread makes the worker's statements
    // fail at once: its page is no longer wanted.
    TPreviewWorkerCatalog(TCatalogData& data, TTolvex& root, const std::string& lang,
                          std::shared_ptr<std::atomic<bool>> stop);
    // Made from a snapshot, on the thread that uses it.
    TPreviewWorkerCatalog(TSnapshot snapshot, std::shared_ptr<std::atomic<bool>> stop);
    // True when this view may make a page of Snapshot after Refresh: the
    // same root and preview folder.
    bool Fits(const TSnapshot& snapshot) const;
    // Takes the copies of Snapshot and Stop for the next page; what the
    // view keeps from page to page is its templates service, whose
    // compiled style sheets are found again by the texts they were made of.
    void Refresh(TSnapshot snapshot, std::shared_ptr<std::atomic<bool>> stop);
    ~TPreviewWorkerCatalog();
    TPreviewWorkerCatalog(const TPreviewWorkerCatalog&) = delete;
    TPreviewWorkerCatalog& operator=(const TPreviewWorkerCatalog&) = delete;

    // What one page is made of.
    struct TPage {
        int ItemId = 0;
        int ItemType = 0;
        int PageNo = 0;
        std::string Lang;
        std::string Role;
        // Rows the editor wrote for the preview (TChangeRecorder::Take).
        std::string Changes;
        // Sets what else the transformer needs; called on the worker.
        std::function<void(TTransformer&)> Prepare;
    };
    // On the worker: opens its connection, writes Changes, generates and
    // transforms the page, rolls back, removes its work folder. True with
    // the HTML in Text; false with the reason (empty when none was given).
    // Kept gets the transformation's work files (out.xml, out.html). Raises
    // what the connection raises; NeedsWindowThread tells afterwards
    // whether the outcome counts.
    bool Generate(const TPage& page, std::string& text, TTransformerWorkFiles& kept);
    bool NeedsWindowThread() const { return needsWindowThread_; }

private:
    class TNames;
    class TOpenCatalog;
    class TCopies;
    // Takes the copies of Snapshot but the worker catalog's own, and Stop.
    void TakeCopies(TSnapshot& snapshot, std::shared_ptr<std::atomic<bool>> stop);

    TCatalog& catalog_;
    TTolvexObjectContext& classes_;
    std::string previewDir_;
    // The worker's own, "worker-" and six letters or digits below the
    // preview folder, locked while the view lives (what a killed program
    // left is removed at the next start): the XSL files of its
    // transformation are written there, and emptied after each page.
    std::unique_ptr<TWorkFolder> workFolder_;
    std::string workDir_;
    std::string reportDir_;
    TTranslation translation_;
    TDesktopLook desktopLook_;
    std::string catalogTypeBodyTemplate_;
    std::string styleCatalogCode_;
    std::map<std::pair<int, int>, int> templateIds_;
    std::function<std::unique_ptr<TAbstractDBConnection>()> openConnection_;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool needsWindowThread_ = false;

    // The worker catalog uses the names, the open catalog and the copies: it goes first.
    std::unique_ptr<TNames> names_;
    std::unique_ptr<TOpenCatalog> open_;
    std::unique_ptr<TCopies> copies_;
    std::unique_ptr<TWorkerCatalog> worker_;
};
