/*
 * Builds a view of the open catalog that a worker thread can generate preview pages through, from
 * copies taken on the window's thread. Take gathers those copies into a TSnapshot. The constructor
 * or Refresh hands them to TakeCopies, which spreads them over the nested TNames, TOpenCatalog and
 * TCopies that the TWorkerCatalog reads. Generate opens a fresh connection, writes the recorded
 * rows into it, builds the page with its transformation deferred, drops the connection, and only
 * then transforms. Any request TCopies cannot answer sets needsWindowThread_ before raising; the
 * flag is cleared again by each TakeCopies and each Generate.
 */
#include "editors/framework/PreviewWorkerCatalog.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinitionLookup.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/WorkFolder.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "generation/WorkerCatalog.h"
#include "generation/WorkerCatalogSource.h"
#include "generation/XmlBuilderPageSource.h"
#include "storage/ChangeRecorder.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectCollection.h"
#include "storage/SQLiteConnectionFactory.h"
#include "storage/SQLiteDBConnection.h"
#include "storage/TolvexObjectContext.h"


#include <charconv>
#include <filesystem>
#include <system_error>

namespace {

// std::from_chars skips no whitespace and accepts no '+', and it leaves Number untouched on
// failure or overflow. So "12abc" gives 12, while " 12", "+12" and "" give 0.
int NumberOf(const std::string& text)
{
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// "Name=Value" lines as a map from the lower-cased name to the value of its first line.
std::map<std::string, int> FirstValueByName(const std::vector<std::string>& lines)
{
    // Lines without '=' are skipped. Names are lower-cased but not trimmed: "Home=3" becomes
    // {"home", 3}. Emplace keeps the first value, so a later "HOME=5" is ignored.
    std::map<std::string, int> values;
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values.emplace(ascii_text::LowerCase(line.substr(0, equals)), NumberOf(line.substr(equals + 1)));
    }
    return values;
}

// The work folder of a new view, made below the preview folder.
std::unique_ptr<TWorkFolder> NewWorkFolder(const std::string& previewDir)
{
    // A failure to create the folder is not reported here; the TWorkFolder below is made either
    // way.
    std::error_code ignored;
    std::filesystem::create_directories(previewDir, ignored);
    return std::make_unique<TWorkFolder>(previewDir, TGlobalSettings::kPreviewWorkerPrefix);
}

}  // namespace

// The global names of items and item types and the home page, as the
// catalog definition's lookup answered them when the view was made.
class TPreviewWorkerCatalog::TNames : public TCatalogDefinitionLookup {
public:
    // Replaces every earlier answer, so a refreshed view answers only from the latest snapshot.
    void Take(std::map<std::string, int> itemIds, std::map<std::string, int> itemTypes, int homePageId)
    {
        itemIds_ = std::move(itemIds);
        itemTypes_ = std::move(itemTypes);
        homePageId_ = homePageId;
    }
    int GetItemIdByName(const std::string& name) override { return Find(itemIds_, name); }
    int GetItemTypeByName(const std::string& name) override { return Find(itemTypes_, name); }
    int GetHomePageId() override { return homePageId_; }

private:
    static int Find(const std::map<std::string, int>& values, const std::string& name)
    {
        // Keys were lower-cased by FirstValueByName, so lookups ignore ASCII case; an unknown name
        // answers 0.
        const auto found = values.find(ascii_text::LowerCase(name));
        return found == values.end() ? 0 : found->second;
    }
    std::map<std::string, int> itemIds_;
    std::map<std::string, int> itemTypes_;
    int homePageId_ = 0;
};

// The open catalog as the worker's objects see it: its code, type and
// languages, and the current language of when the copies were taken. Bound
// to no database: it draws no numbers (the worker writes no new objects).
class TPreviewWorkerCatalog::TOpenCatalog : public TTolvexCatalog {
public:
    explicit TOpenCatalog(TCatalog& catalog) : TTolvexCatalog(catalog) {}
    // The rows list each language under kLanguageMember and then the default under
    // kDefaultLanguageMember. Languages {"en","de"} with default "en" give (1,"en"), (1,"de"),
    // (2,"en").
    void Take(const TSnapshot& snapshot)
    {
        SetCatalogCode(snapshot.CatalogCode);
        SetCatalogType(snapshot.CatalogType);
        std::vector<std::pair<int, std::string>> rows;
        for (const std::string& lang : snapshot.Languages)
            rows.emplace_back(kLanguageMember, lang);
        rows.emplace_back(kDefaultLanguageMember, snapshot.OpenDefaultLangCode);
        SetLanguagesFromRows(rows);
        currentLangCode_ = snapshot.CurrentLangCode;
    }
    // Answers the language current when the snapshot was taken, not the live catalog's.
    std::string GetCurrentLangCode() const override { return currentLangCode_; }

private:
    static constexpr int kLanguageMember = 1;
    static constexpr int kDefaultLanguageMember = 2;
    std::string currentLangCode_;
};

TPreviewWorkerCatalog::TSnapshot TPreviewWorkerCatalog::Take(TCatalogData& data, TTolvex& root,
                                                            const std::string& lang)
{
    TSnapshot snapshot;
    // Only an SQLite factory can give a detached opener. Any other factory, or an empty opener,
    // raises before anything else is read.
    auto* factory = dynamic_cast<TSQLiteConnectionFactory*>(&data.GetConnectionFactory());
    if (factory)
        snapshot.OpenConnection = factory->DetachedConnectionOpener();
    if (!snapshot.OpenConnection)
        throw ECriticalTolvexException("The catalog's database cannot be opened by a worker");
    snapshot.Catalog = &root.Catalog();
    // The classes are read once for the program, here if not yet: the
    // worker only looks them up.
    snapshot.Classes = &root.ObjectContext();
    snapshot.Classes->GetClassId("");
    snapshot.CatalogCode = data.GetCatalogCode();
    snapshot.CatalogType = data.GetCatalogType();
    snapshot.Languages = data.GetLanguages();
    snapshot.OpenDefaultLangCode = data.GetDefaultLangCode();
    snapshot.CurrentLangCode = data.GetCurrentLangCode();

    TCatalogPageGeneration& pages = data.GetPageGeneration();
    snapshot.PageCatalogCode = pages.GetCatalogCode();
    snapshot.DefaultLangCode = pages.GetDefaultLangCode();
    snapshot.PreviewDir = pages.GetPreviewDir();
    snapshot.ReportDir = pages.GetReportDir();
    snapshot.Translation = pages.GetTranslation();
    snapshot.DesktopLook = pages.GetDesktopLook();
    snapshot.CatalogTypeBodyTemplate = pages.GetCatalogTypeBodyTemplate();
    snapshot.StyleCatalogCode = pages.GetStyleCatalogCode();
    // Character sets are fetched for the catalog's languages plus the requested and page default
    // languages. The count check fetches each code once even when these repeat. Any other language
    // is refused later by TCopies::GetWebCharset.
    std::vector<std::string> langs = data.GetLanguages();
    langs.push_back(lang);
    langs.push_back(snapshot.DefaultLangCode);
    for (const std::string& code : langs)
        if (!snapshot.WebCharsets.count(code))
            snapshot.WebCharsets[code] = pages.GetWebCharset(code);
    TGlobalDefinition& global = root.GlobalDefinition();
    snapshot.ItemIds = FirstValueByName(global.GetItemIds());
    snapshot.ItemTypes = FirstValueByName(global.GetItemTypes());
    snapshot.HomePageId = root.GetHomePageId();
    // Both template kinds are read for every known item type, so TCopies::GetItemTypeTemplateId
    // can answer these pairs without the catalog; any other pair is refused.
    for (const auto& [name, itemType] : snapshot.ItemTypes)
        for (const int kind : {kMasterTemplateKind, kBodyTemplateKind})
            snapshot.TemplateIds[{itemType, kind}] = pages.GetItemTypeTemplateId(itemType, kind);
    return snapshot;
}

// Delegates to Take on the calling thread, so this form must run where Data and Root may be read.
TPreviewWorkerCatalog::TPreviewWorkerCatalog(TCatalogData& data, TTolvex& root, const std::string& lang,
                                             std::shared_ptr<std::atomic<bool>> stop)
    : TPreviewWorkerCatalog(Take(data, root, lang), std::move(stop))
{
}

// The copies as the worker catalog's source: what they do not hold, and
// what only the window's thread may do, is refused.
class TPreviewWorkerCatalog::TCopies : public TWorkerCatalogSource {
public:
    explicit TCopies(TPreviewWorkerCatalog& view) : view_(view) {}

    // What a page writes through the catalog's main connection (a folder's
    // default template) stays written: only the window's thread may do that.
    TAbstractDBConnection& GetMainConnection() override { Refuse("the catalog's main connection"); }
    TAbstractDBConnection* GetCategoryConnection() override { Refuse("the category database"); }
    std::string GetReportDir() const override { return view_.reportDir_; }
    const TTranslation& GetTranslation() const override { return view_.translation_; }
    TDesktopLook GetDesktopLook() const override { return view_.desktopLook_; }
    // Answers only from the copied table: a lookup never falls back to the catalog definition.
    int GetItemTypeTemplateId(int itemType, int kind) override
    {
        const auto known = view_.templateIds_.find({itemType, kind});
        if (known == view_.templateIds_.end())
            Refuse("the templates of an item type it does not know");
        return known->second;
    }
    std::string GetCatalogTypeBodyTemplate() override { return view_.catalogTypeBodyTemplate_; }
    std::string GetStyleCatalogCode() override { return view_.styleCatalogCode_; }
    TAbstractDBConnection* GetStyleConnection() override { Refuse("the style catalog"); }
    void ImportStyleItem(int, const std::string&, TAbstractDBConnection&, TAbstractDBConnection&) override
    {
        Refuse("the style catalog");
    }
    std::string GetWebCharset(const std::string&) override
    {
        Refuse("the character set of a language it does not know");
    }
    // A builder with no cache of a run: each preview page is made by itself.
    std::unique_ptr<TPageXmlSource> CreatePageXmlSource(TGenerationCatalog& catalog, TTolvexObjectContext& context,
                                                        xmlDoc* document, TLog* log, TXmlBuilderRunCache*) override
    {
        // No run cache is passed, so nothing is shared with a publishing run or between pages.
        return std::make_unique<TXmlBuilderPageSource>(document, log, catalog, context, &view_.translation_, nullptr);
    }

private:
    // The flag is set before the throw, so NeedsWindowThread still tells even when the caller
    // turns the exception into error text.
    [[noreturn]] void Refuse(const char* what) const
    {
        view_.needsWindowThread_ = true;
        throw ECriticalTolvexException(std::string("A preview worker cannot reach ") + what);
    }

    TPreviewWorkerCatalog& view_;
};

// Members start in declaration order: workFolder_ needs previewDir_, and workDir_ reads
// workFolder_. Worker_ is made last, in the body, after TakeCopies has filled what its parts read.
TPreviewWorkerCatalog::TPreviewWorkerCatalog(TSnapshot snapshot, std::shared_ptr<std::atomic<bool>> stop)
    : catalog_(*snapshot.Catalog), classes_(*snapshot.Classes), previewDir_(snapshot.PreviewDir),
      workFolder_(NewWorkFolder(previewDir_)), workDir_(workFolder_->Path()), reportDir_(snapshot.ReportDir), names_(std::make_unique<TNames>()),
      open_(std::make_unique<TOpenCatalog>(catalog_)), copies_(std::make_unique<TCopies>(*this))
{
    TakeCopies(snapshot, std::move(stop));
    worker_ = std::make_unique<TWorkerCatalog>(TWorkerCatalog::TParts{
        *copies_, catalog_, classes_, open_.get(), nullptr, *names_, workDir_, std::move(snapshot.PageCatalogCode),
        std::move(snapshot.DefaultLangCode), std::move(snapshot.WebCharsets)});
}

// Compares only the borrowed root objects and the two folders. Everything else a snapshot holds is
// replaced by Refresh anyway.
bool TPreviewWorkerCatalog::Fits(const TSnapshot& snapshot) const
{
    return snapshot.Catalog == &catalog_ && snapshot.Classes == &classes_ && snapshot.PreviewDir == previewDir_ &&
           snapshot.ReportDir == reportDir_;
}

void TPreviewWorkerCatalog::Refresh(TSnapshot snapshot, std::shared_ptr<std::atomic<bool>> stop)
{
    // The worker catalog gets only its codes and character sets again; its templates service and
    // compiled sheets stay.
    TakeCopies(snapshot, std::move(stop));
    worker_->Refresh(std::move(snapshot.PageCatalogCode), std::move(snapshot.DefaultLangCode),
                     std::move(snapshot.WebCharsets));
}

void TPreviewWorkerCatalog::TakeCopies(TSnapshot& snapshot, std::shared_ptr<std::atomic<bool>> stop)
{
    // A null Stop becomes a fresh flag that is false, so stop_.get() is never null when Generate
    // hands it to the connection.
    stop_ = stop ? std::move(stop) : std::make_shared<std::atomic<bool>>(false);
    needsWindowThread_ = false;
    open_->Take(snapshot);
    translation_ = std::move(snapshot.Translation);
    desktopLook_ = snapshot.DesktopLook;
    catalogTypeBodyTemplate_ = std::move(snapshot.CatalogTypeBodyTemplate);
    styleCatalogCode_ = std::move(snapshot.StyleCatalogCode);
    templateIds_ = std::move(snapshot.TemplateIds);
    names_->Take(std::move(snapshot.ItemIds), std::move(snapshot.ItemTypes), snapshot.HomePageId);
    // The opener is replaced too, so each page opens its connection with the latest snapshot's
    // opener.
    openConnection_ = std::move(snapshot.OpenConnection);
}

TPreviewWorkerCatalog::~TPreviewWorkerCatalog() = default;

bool TPreviewWorkerCatalog::Generate(const TPage& page, std::string& text, TTransformerWorkFiles& kept)
{
    // Clears the result and the flag, so neither carries over from an earlier page.
    text.clear();
    needsWindowThread_ = false;
    // The folder stays (its lock tells a live view's from a killed one's);
    // what the page wrote in it goes.
    struct TEmptyWorkDir {
        const std::string& dir;
        // Runs on every exit from Generate, exceptions included. It removes each entry but keeps
        // the folder, ignores removal errors, and stops iterating at the first iteration error.
        ~TEmptyWorkDir()
        {
            std::error_code error;
            for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
                std::error_code ignored;
                std::filesystem::remove_all(it->path(), ignored);
            }
        }
    } emptyWorkDir{workDir_};

    bool generated = false;
    std::function<TTransformer::TLaterOutcome()> later;
    TTransformer::TLaterPage laterPage;
    {
        // A new connection per page; only an SQLite connection watches the stop flag.
        std::unique_ptr<TAbstractDBConnection> connection = openConnection_();
        if (auto* sqlite = dynamic_cast<TSQLiteDBConnection*>(connection.get()))
            sqlite->StopWhen(stop_.get());
        // The editor's values are written into this connection's unit, never
        // committed: the connection's end rolls them back.
        WriteRecordedChanges(*connection, page.Changes);
        // The collection is opened on the same connection, so it sees the rows just written.
        TObjectCollection collection(worker_->ObjectContext());
        collection.Open(worker_->GetCatalogCode(), *connection);
        TTransformer transformer(*worker_, worker_->GetCatalogCode(), nullptr);
        transformer.SetReplaceParams();
        transformer.SetPageNumber(page.PageNo);
        transformer.KeepWorkFiles(kept, 0);
        // Transformed after the connection has let the write lock go.
        transformer.LeaveTransformForLater();
        // Transformed on this thread, with the sheets this view keeps.
        transformer.SetLaterStyleSheets(&worker_->Templates().StyleSheets());
        if (page.Prepare)
            page.Prepare(transformer);
        generated = transformer.GeneratePage(page.ItemId, page.ItemId, page.ItemType, page.Lang, collection,
                                             *connection, page.Role);
        // Text is set on both outcomes; when no deferred transformation follows, this is the final
        // answer.
        text = generated ? transformer.GetResultHtml() : transformer.GetErrorText();
        if (generated)
            later = transformer.TakeLaterTransform();
        // Taken on both outcomes; it is used only when a deferred transformation was taken.
        laterPage = transformer.LaterPage();
    }
    // Reached when generation failed or the transformer left nothing deferred; Text already holds
    // the page or the reason.
    if (!later)
        return generated;
    // Runs after the block has destroyed the connection, so the transformation holds no database
    // lock. Stopping no longer applies here, since only the connection's statements watch the
    // flag.
    TTransformer::TLaterOutcome outcome = later();
    std::string html;
    std::string errorText;
    // Html and the error text are filled by FinishLater; its result decides which of them becomes
    // Text.
    generated = TTransformer::FinishLater(outcome, laterPage, translation_, html, errorText);
    // Both work files are kept even when finishing failed; out.html is then whatever FinishLater
    // left in Html.
    kept.KeepText("out.xml", std::move(outcome.DocumentText), 0);
    kept.KeepText("out.html", html, 0);
    text = generated ? html : errorText;
    return generated;
}
