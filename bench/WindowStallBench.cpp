// The stalls of the window's thread: the program's main window over a large
// catalog (100,000 items, 10,000 of them products, a product with 100,000
// option combinations, 20,000 pictures, 150,000 classification codes unless
// told), driven as a user drives it, each action measured by the stall
// recorder the program itself uses (a 10 ms precise beat of the event loop;
// a stall is a beat that came back late). For each action it prints the
// longest stall against the target of 100 ms and what the thread noted
// doing then. Run offscreen:
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu" \
//     bench_WindowStallBench [--only TEXT]... [items [products [pictures]]]
// --only runs only the actions whose names hold one of the texts (and the
// preparations they need), for profiling one action alone.
// The grown catalog is kept beside the program (window-stall-<items>-<products>-<pictures>).
#include "BenchCodes.h"
#include "BenchProducts.h"
#include "BenchProgram.h"

#include "catalog/CatalogData.h"
#include "common/CommonGui.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "common/StallRecorder.h"
#include "common/WellKnownIds.h"
#include "editors/business/options/FrameProductOptions.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "editors/media/templates/reports/FrameReportCustomization.h"
#include "editors/site/preview/WebPreviewWidget.h"
#include "gui/MainWindowMessages.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmImportWebSite.h"
#include "shell/MainWindowSearch.h"
#include "shell/PublishingCommands.h"
#include "shell/StallMonitor.h"
#include "storage/RecordValues.h"
#include "support/HostStandIn.h"
#include "support/LocalWebServer.h"
#include "support/RecordingOpener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The longest stall, in milliseconds, an action may show and still count as met; Measure compares
// with <=, so a stall of exactly 100 ms is met.
constexpr double kTarget = 100;  // ms
// Id of the folder item that AddPictures creates. Its copies get the ids kPictureFolder + 1 up to
// kPictureFolder + count, and AddPictures' updates pick them out by ItemId > kPictureFolder, so
// any item with a larger id is treated as one of the copies.
constexpr int kPictureFolder = 7000000;
// The tab name passed to ActivateTabByName to bring up the web preview of the page editor.
constexpr const char* kPreviewTab = "WebPreviewViewer-preview";

// Processes events until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 60000)
{
    // Checks the condition first, so a condition that already holds returns true at once without
    // processing events; otherwise QTest::qWait(5) runs the event loop for about 5 ms per round,
    // letting timers, signals and thread results arrive, and false comes back once more than
    // timeoutMs has passed, e.g. after roughly 60 s with the default.
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Runs Act on the next modal window of class T once it shows.
template <typename T>
void WhenModal(std::function<void(T&)> act)
{
    // The poll function lives on the heap and captures its own shared_ptr, so each timer callback
    // can schedule it again. WhenModal must be called before the code that opens the dialog,
    // because that code blocks in the dialog's own event loop, where these timers still fire.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && window->isVisible()) {
            *poll = nullptr;
            act(*window);
        } else {
            // No visible modal widget of type T yet: look again in 10 ms.
            QTimer::singleShot(10, *poll);
        }
    };
    // The first look happens on the next pass of the event loop, by which time the caller has
    // usually started the dialog.
    QTimer::singleShot(0, *poll);
}

// The measured actions, each with its longest stall.
class TStallTable {
public:
    // The recorder is shared with the stall monitor in main, which must outlive the table; only
    // holds the texts given with --only.
    TStallTable(TStallRecorder& recorder, std::vector<std::string> only) : recorder_(recorder), only_(std::move(only))
    {
    }

    // Whether the action of that name is run.
    bool Wanted(const std::string& name) const
    {
        // With no --only texts every action runs; otherwise any substring match is enough, e.g.
        // --only tab runs both "product tab ..." and "hotel tab ..." actions.
        return only_.empty() || std::any_of(only_.begin(), only_.end(), [&](const std::string& text) {
                   return name.find(text) != std::string::npos;
               });
    }

    // Act does the action and waits for its end; it answers why it could
    // not be done, empty when it was. An action not wanted is not run.
    void Measure(const std::string& name, const std::function<std::string()>& act)
    {
        if (!Wanted(name))
            return;
        QTest::qWait(60);  // the beats run again: what came before is not counted
        // Stalls already recorded are skipped: only those appended from this index on belong to
        // this action.
        const std::size_t first = recorder_.Stalls().size();
        QElapsedTimer timer;
        timer.start();
        const std::string problem = act();
        const double wall = static_cast<double>(timer.elapsed());
        // This wait gives the beats time to come back after act, so a stall that ends together
        // with the action is recorded before the stalls are read.
        QTest::qWait(60);
        // Scans only this action's stalls for the one with the most milliseconds; on equal values
        // the earlier one is kept.
        const TStallRecorder::TStall* longest = nullptr;
        for (std::size_t i = first; i < recorder_.Stalls().size(); ++i)
            if (!longest || recorder_.Stalls()[i].Milliseconds > longest->Milliseconds)
                longest = &recorder_.Stalls()[i];
        // No stall recorded means 0 ms, which meets the target.
        const double ms = longest ? longest->Milliseconds : 0;
        // An action that answered a problem prints "-" and counts as not measured, whatever stalls
        // it had; it never counts as missed.
        if (!problem.empty()) {
            std::printf("%-46s %8s     not measured: %s\n", name.c_str(), "-", problem.c_str());
            ++notMeasured_;
            std::fflush(stdout);
            return;
        }
        const bool met = ms <= kTarget;
        if (!met)
            ++missed_;
        // The line holds the name padded to 46 columns, the longest stall, met or MISSED, the wall
        // time of act alone (the two 60 ms waits are outside it), then what the thread noted doing
        // during that stall.
        std::printf("%-46s %8.0f ms  %-6s (wall %6.0f ms)%s%s\n", name.c_str(), ms, met ? "met" : "MISSED", wall,
                    longest ? "  " : "", longest ? longest->Doing.c_str() : "");
        std::fflush(stdout);
    }

    // Missed() decides the exit code of main; NotMeasured() is only printed.
    int Missed() const { return missed_; }
    int NotMeasured() const { return notMeasured_; }

private:
    TStallRecorder& recorder_;
    std::vector<std::string> only_;
    int missed_ = 0;
    int notMeasured_ = 0;
};

// Answers the integer column named Id of the first row, or 0 when there is no row; for that reason
// every query passed here names its result "AS Id", counts included.
int FirstOf(TAbstractDBConnection& main, const std::string& sql)
{
    TQueryGuard query(main);
    query->SetSQL(sql);
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? 0 : FieldInteger(rows, "Id");
}

// Runs a statement that returns no rows through a guarded query.
void Exec(TAbstractDBConnection& main, const std::string& sql)
{
    TQueryGuard query(main);
    query->SetSQL(sql);
    query->ExecSQL();
}

// The names of a table's columns, with ItemId replaced by Id.
std::string ColumnsWith(TAbstractDBConnection& main, const std::string& table, const std::string& id)
{
    TQueryGuard query(main);
    query->SetSQL("SELECT name FROM pragma_table_info('" + table + "')");
    std::string columns;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const std::string name = FieldText(rows, "name");
        // A comma goes only before the second and later names.
        columns += (columns.empty() ? "" : ", ") + (name == "ItemId" ? id : name);
    }
    return columns;
}

// Count copies of a stored picture in a folder under the image library's root.
void AddPictures(TAbstractDBConnection& main, const std::string& code, int count)
{
    // Every copy is cloned from the lowest id among the image items that have a CBinary row; with
    // no such item, or a count of zero or less, nothing is added.
    const int source = FirstOf(main, "SELECT MIN(i.ItemId) AS Id FROM Items i JOIN CBinary b ON b.ItemId = i.ItemId "
                                     "WHERE i.ItemType = " + std::to_string(kImageItemType));
    if (source == 0 || count <= 0)
        return;
    // The folder, the copies and their renaming are all written in one unit of work on Items and
    // committed together at the end.
    TUnitOfWorkScope unit(main);
    unit.Enter("Items");
    // The folder item, linked to itself and ordered by its own id; its name row follows in
    // CStrings.
    bench_products::Exec(main,
                         "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, "
                         "OrderNum, DontDelete, DontSort, IsSynchronized, UserPriority) VALUES (:C, :Id, 2, 3, :Id, 0, "
                         ":Id, 0, 0, 0, 0)",
                         {{"C", code}, {"Id", kPictureFolder}});
    bench_products::Exec(main,
                         "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                         "MemberType, StringValue) VALUES (:C, :Id, 1, 1, 1, 'XXX', 0, 1, 'Generated pictures')",
                         {{"C", code}, {"Id", kPictureFolder}});
    // A recursive CTE yielding n.i = 1 to count; e.g. count 3 gives 1, 2 and 3, so the copies
    // become items 7000001 to 7000003.
    const std::string numbers =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) + ") ";
    const std::string newId = std::to_string(kPictureFolder) + " + n.i";
    // Clones the source's Items row once per n, with its ItemId replaced by kPictureFolder + n.i.
    Exec(main, numbers + "INSERT INTO Items SELECT " + ColumnsWith(main, "Items", newId) +
                   " FROM Items, n WHERE Items.ItemId = " + std::to_string(source));
    // The clones still carry the source's parent, link and order; this puts every item above the
    // folder's id under the folder and makes each one's link and order its own id.
    Exec(main, "UPDATE Items SET ParentItemId = " + std::to_string(kPictureFolder) + ", LinkedItemId = ItemId, "
               "OrderNum = ItemId WHERE ItemId > " + std::to_string(kPictureFolder));
    // The source's rows in these four tables are cloned for each new id, so every copy carries the
    // same stored picture.
    for (const char* table : {"CObjectInstances", "CStrings", "CNumbers", "CBinary"})
        Exec(main, numbers + "INSERT INTO " + table + " SELECT " + ColumnsWith(main, table, newId) + " FROM " + table +
                       ", n WHERE " + table + ".ItemId = " + std::to_string(source));
    // The name row (the ClassId 1, MemberId 1 pair the folder's own name uses) becomes "Photo N"
    // with N the copy's number; e.g. item 7000042 is named "Photo 42".
    Exec(main, "UPDATE CStrings SET StringValue = 'Photo ' || (ItemId - " + std::to_string(kPictureFolder) +
                   ") WHERE ItemId > " + std::to_string(kPictureFolder) + " AND ClassId = 1 AND MemberId = 1");
    unit.Commit();
}

// A picture file of the size in the cache folder, made once.
std::string PictureFile(const fs::path& folder, TPictureKind kind, int width, int height)
{
    // The name comes from the size and the kind, e.g. picture-6000x4000.jpg; a file already in the
    // cache folder is reused, so each one is encoded only once across runs.
    const fs::path file = folder / ("picture-" + std::to_string(width) + "x" + std::to_string(height) +
                                    (kind == TPictureKind::Png ? ".png" : ".jpg"));
    if (fs::exists(file))
        return file.string();
    // The pixels differ from their neighbours: red rises with x, green with y, and blue is the low
    // byte of (x ^ y) * 7; e.g. at x = 3000 of 6000, red is 127.
    TPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                                    static_cast<std::uint8_t>(((x ^ y) * 7) & 0xff), 255});
    // The file is written under .partial and then renamed, so an interrupted run never leaves a
    // truncated file under the final name for fs::exists to accept next time.
    std::ofstream(file.string() + ".partial", std::ios::binary) << TPictureCodec::ForKind(kind).Encode(picture);
    fs::rename(file.string() + ".partial", file);
    return file.string();
}

// A site of Pages pages on the local server, each linking the next ten.
void ServeSite(TLocalWebServer& web, int pages)
{
    // Page i links pages 10i+1 to 10i+10 when they exist, so links form a tree from p0: p1 to p10,
    // then p11 to p110, then p111 to p299 for 300 pages.
    for (int i = 0; i < pages; ++i) {
        std::string body = "<html><head><title>Page " + std::to_string(i) + "</title></head><body><h1>Page " +
                           std::to_string(i) + "</h1><p>Text of the page, long enough to be a page.</p>";
        // The loop ends at the first link past the last page; e.g. page 29 of 300 links only p291
        // to p299.
        for (int k = 1; k <= 10 && i * 10 + k < pages; ++k)
            body += "<a href=\"p" + std::to_string(i * 10 + k) + ".html\">next</a> ";
        web.Serve("/p" + std::to_string(i) + ".html", body + "</body></html>");
    }
}

// The catalog's items on the hosting stand-in, and a story that the catalog
// lacks, under the local story's section, with Lines lines of text: the list
// of the host's items is one large reply, the new story's download another
// that inflates to megabytes of rows.
void ServeLargeItem(THostStandIn& host, TAbstractDBConnection& main, const std::string& catalogFile,
                    const std::string& code, int story, int newId, int lines)
{
    // The new item's id as text, used both as the replacement id in the select lists and in the
    // host's statements.
    const std::string id = std::to_string(newId);
    // The catalog was synchronised before: its items have their global ids
    // (new ones would be renumbered first), and the host holds every one of
    // them as it is (a download mirrors the host and takes away what it lacks).
    {
        // Every local item is marked synchronised in one unit of work before the host receives its
        // copy.
        TUnitOfWorkScope unit(main);
        unit.Enter("Items");
        Exec(main, "UPDATE Items SET IsSynchronized = 1");
        unit.Commit();
    }
    host.Exec("ATTACH DATABASE '" + catalogFile + "' AS local");
    // Every local item row is copied to the host as it is.
    host.Exec("INSERT INTO Items SELECT * FROM local.Items");
    // The story's rows are copied again under the new id. The column lists are read from the local
    // tables and applied positionally, so the host's tables must have the same column order.
    for (const char* table : {"Items", "CObjectInstances", "CStrings"})
        host.Exec(std::string("INSERT INTO ") + table + " SELECT " + ColumnsWith(main, table, id) + " FROM local." +
                  table + " WHERE ItemId = " + std::to_string(story));
    host.Exec("DETACH DATABASE local");
    // The new item is linked to itself and given a modification stamp derived from the current
    // time.
    host.Exec("UPDATE Items SET LinkedItemId = ItemId, DateModified = julianday('now') - 2415018.5 WHERE ItemId = " + id);
    // Adds lines strings to the new item with IndexId 1 to lines, each reading "Line N of ...";
    // with 60000 this gives the 60,000 rows the sync action checks for.
    host.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(lines) +
              ") INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
              "MemberType, StringValue) SELECT '" + code + "', " + id + ", 1, 1, 2, 'EN', n.i, 1, "
              "printf('Line %d of the long story that the host sends down in one reply.', n.i) FROM n");
}

// Answers every report form with OK once its page is there, until Done.
void AnswerReportForms(const std::shared_ptr<bool>& done)
{
    // Once the caller sets done, the chain of scheduled calls stops here.
    if (*done)
        return;
    // Looks for a visible modal container that holds a report customization frame; a container
    // without that frame is left alone, and OK is pressed only once the frame reports it is
    // loaded.
    auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
    auto* frame = window && window->isVisible()
                      ? dynamic_cast<TFrameReportCustomization*>(window->findChild<QWidget*>("TFrameReportCustomization"))
                      : nullptr;
    if (frame && frame->IsLoaded())
        window->btnContainerOk->click();
    // The next look is scheduled even after a click, since the run may show further forms before
    // done is set.
    QTimer::singleShot(20, [done] { AnswerReportForms(done); });
}

}  // namespace

int main(int argc, char** argv)
{
    // --only takes the argument after it; any other argument is a size, by position: items,
    // products, pictures. A last --only with no text after it is taken as a size.
    std::vector<std::string> only;
    std::vector<std::string> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--only" && i + 1 < argc)
            only.push_back(argv[++i]);
        else
            sizes.push_back(argv[i]);
    }
    // A given size is raised to at least least, and a missing one becomes otherwise; e.g. "500"
    // for items gives 2000, and a non-number (atoi gives 0) also gives the least.
    const auto size = [&](std::size_t i, int least, int otherwise) {
        return i < sizes.size() ? std::max(least, std::atoi(sizes[i].c_str())) : otherwise;
    };
    const int items = size(0, 2000, 100000);
    const int products = size(1, 100, 10000);
    const int pictures = size(2, 100, 20000);
    // What remains of the items beyond products and pictures, at least 1000; e.g. the defaults
    // give 100000 - 10000 - 20000 = 70000, while items 2000 with the default products and pictures
    // would be negative and so gives 1000.
    const int baseItems = std::max(1000, items - products - pictures);
    // The cache folder sits beside the executable, found through Linux's /proc/self/exe, and is
    // named by the three sizes, so each set of sizes keeps its own grown catalog and pictures.
    const fs::path cache = fs::read_symlink("/proc/self/exe").parent_path() /
                           ("window-stall-" + std::to_string(items) + "-" + std::to_string(products) + "-" +
                            std::to_string(pictures));
    // A kept shop.sqlite means the catalog is opened from the cache and not grown again; otherwise
    // the run starts from the kept base catalog of baseItems items.
    const bool cached = fs::exists(cache / "shop.sqlite");
    const fs::path catalog = cached ? cache : bench_program::KeptCatalog(baseItems);
    fs::create_directories(cache);
    // Both pictures are made once into the cache; 6000 x 4000 is the 24 megapixels that the
    // action's name gives.
    const std::string photo = PictureFile(cache, TPictureKind::Jpeg, 6000, 4000);
    const std::string huge = PictureFile(cache, TPictureKind::Png, 9000, 9000);

    TTempFolder home;
    bench_program::PrepareProgramFolder(home.Path(), catalog);
    // The program folder is temporary, so this ini file and every change made during the run are
    // gone afterwards.
    std::ofstream((fs::path(home.Path()) / "tolvex.ini").string()) << "[Key]\nadvanced=1\n";
    bench_program::TProgram program(argc, argv, home.Path());
    TTolvex& root = program.Root();
    if (const std::string error = program.Open(); !error.empty()) {
        std::fprintf(stderr, "cannot open the catalog: %s\n", error.c_str());
        return 1;
    }
    // Each use asks for the current connection, because the catalog is closed and opened again
    // during the run (after growing it, at the login action and at the end of the sync).
    const auto main = [&]() -> TAbstractDBConnection& {
        return root.GetCatalogData()->GetConnectionFactory().GetConnection();
    };
    const std::string code = bench_program::kCode;
    // Growing: a schedule, the products, the product named Wide with its options, then the picture
    // copies.
    if (!cached) {
        const auto start = std::chrono::steady_clock::now();
        bench_products::TNamedItems named(root, code, main());
        const int schedule = named.Add(2002, 12, "Retail");
        bench_products::AddProducts(main(), code, products, schedule);
        named.AddProduct("Wide", named.AddOptions(5, 10, "W"), 0, schedule);
        // The number of copies added is pictures minus baseItems / 100; e.g. with the defaults
        // 20000 - 700 = 19300.
        AddPictures(main(), code, pictures - baseItems / 100);
        // The file name is taken while the catalog is open; the catalog is then closed before the
        // copy, and the copy is made under .partial and renamed, so a cut-off copy never passes
        // the exists check that decides caching.
        const std::string file = SQLiteDatabaseFileName(root.Settings().GetDatabasePath(), code);
        root.CloseCatalog();
        fs::copy_file(file, cache / "shop.sqlite.partial", fs::copy_options::overwrite_existing);
        fs::rename(cache / "shop.sqlite.partial", cache / "shop.sqlite");
        std::printf("catalog grown in %.0f s and kept in %s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), cache.c_str());
        // Opened again, so the rest of the run works on the grown catalog.
        if (const std::string error = program.Open(); !error.empty()) {
            std::fprintf(stderr, "cannot open the grown catalog: %s\n", error.c_str());
            return 1;
        }
    }
    {
        // The UNSPSC table is emptied and filled again through a second connection on every run,
        // cached or not, and the transaction is committed.
        TAbstractDBConnectionFactory& codes = root.GlobalDefinition().GetUnspscDatabase();
        auto writer = codes.OpenSecondConnection();
        Exec(*writer, "DELETE FROM unspsc");
        bench_codes::FillUnspsc(*writer);
        writer->CommitTrans();
    }
    // The items the actions use: the story with the highest id, the product in the middle of the
    // numbering, and the highest-id product named Wide; FirstOf gives 0 when none is found.
    const int story = FirstOf(main(), "SELECT MAX(ItemId) AS Id FROM Items WHERE ItemType = " +
                                          std::to_string(kStoryItemType));
    const int product = bench_products::ProductId(products / 2);
    const int wide = FirstOf(main(), "SELECT MAX(i.ItemId) AS Id FROM Items i JOIN CStrings s ON s.ItemId = i.ItemId "
                                     "AND s.ClassId = 1 AND s.MemberId = 1 WHERE i.ItemType = 4002 AND "
                                     "s.StringValue = 'Wide'");
    const int company = 2001;  // the company item, whose editor has the hotel's tabs
    std::printf("catalog: %d items, %d products, %d pictures; UNSPSC codes: 150,095\n",
                FirstOf(main(), "SELECT COUNT(*) AS Id FROM Items"),
                FirstOf(main(), "SELECT COUNT(*) AS Id FROM Items WHERE ItemType = 4002"),
                FirstOf(main(), "SELECT COUNT(*) AS Id FROM Items WHERE ItemType = " + std::to_string(kImageItemType)));

    // The stall log lives in the cache folder and is removed first, so it holds only this run's
    // stalls, which the monitor writes when they exceed 20 ms.
    const std::string log = (cache / "stalls.log").string();
    fs::remove(log);
    TStallMonitor monitor(log, std::chrono::milliseconds(20));
    TStallTable table(monitor.Recorder(), only);
    std::printf("%-46s %8s     (target: no stall over %.0f ms; each stall named by what the thread noted)\n",
                "action", "longest", kTarget);

    TQtShell& shell = program.Shell();
    QWidget* pane = shell.Window().EditorPane();
    // Opens the main editor on the item, optionally on a named tab, and answers an empty string
    // when the editor shows that item; callers treat a non-empty answer (size() != 0) as a
    // failure.
    const auto open = [&](int itemId, const std::string& tab = "") {
        shell.ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(itemId) +
                                (tab.empty() ? "" : "&TabName=" + tab),
                            false);
        QCoreApplication::processEvents();
        return program.EditorShows(itemId) ? std::string() : "the editor did not open";
    };
    // Cancels the main editor if it has a container, so the next section starts without the
    // previous item's editor.
    const auto cancelEditor = [&] {
        if (auto* editor = shell.CatalogUI()->MainEditor(); editor && editor->Container())
            editor->Cancel(false);
        QCoreApplication::processEvents();
    };
    // Every tab of the editor pane and of the tab widgets inside it, each measured.
    const auto everyTab = [&](const std::string& prefix) {
        // The first tab widget found under the pane is the outer one; without one, nothing is
        // measured.
        auto* outer = pane->findChild<QTabWidget*>();
        if (!outer)
            return;
        for (int i = 0; i < outer->count(); ++i) {
            // The '&' mnemonic markers are removed, so the action names read plainly.
            const std::string caption = outer->tabText(i).remove('&').toStdString();
            table.Measure(prefix + " tab " + caption, [&] {
                outer->setCurrentIndex(i);
                QCoreApplication::processEvents();
                return std::string();
            });
            // Inner tabs start at index 1; the tab at index 0 is never switched to on its own.
            for (QTabWidget* inner : outer->widget(i)->findChildren<QTabWidget*>())
                for (int k = 1; k < inner->count(); ++k)
                    table.Measure(prefix + " tab " + caption + " / " + inner->tabText(k).remove('&').toStdString(),
                                  [&] {
                                      inner->setCurrentIndex(k);
                                      QCoreApplication::processEvents();
                                      return std::string();
                                  });
        }
    };

    // The login: the catalog is closed and opened, and Open's error text, empty on success, is the
    // action's answer.
    table.Measure("catalog opened again (login)", [&] {
        root.CloseCatalog();
        QCoreApplication::processEvents();
        return program.Open();
    });
    table.Measure("page editor opened", [&] { return open(story); });
    // The preview's page is made (its transformation on a pool thread) and loaded.
    const auto previewShown = [&] {
        return WaitUntil([&] {
            auto* preview = pane->findChild<TWebPreviewWidget*>();
            return preview && !preview->IsGenerating() && preview->View()->url().scheme() == "tolvex" &&
                   !preview->View()->page()->isLoading();
        });
    };
    table.Measure("preview tab (page generated, engine loads)", [&] {
        TItemEditorContainer* container = shell.CatalogUI()->MainEditor()->Container();
        if (!container || !container->ActivateTabByName(kPreviewTab))
            return std::string("no preview tab");
        if (!previewShown())
            return std::string("the preview did not show");
        // The 1.5 s wait falls inside the measured action, so stalls of the window's thread just
        // after the load still count toward it.
        QTest::qWait(1500);
        return std::string();
    });
    // Both switches are made, and the preview must then show again for the action to count.
    table.Measure("language switched to German and back", [&] {
        shell.ExecuteAction("Action=ChangeLang&LangCode=DE", false);
        QCoreApplication::processEvents();
        shell.ExecuteAction("Action=ChangeLang&LangCode=EN", false);
        QCoreApplication::processEvents();
        return previewShown() ? std::string() : std::string("the preview did not show");
    });
    table.Measure("product editor opened", [&] { return open(product); });
    everyTab("product");
    // The keyword search of a classification codes tab (the UNSPSC table).
    for (const char* keywords : {"paper", "e"})
        table.Measure(std::string("codes searched for \"") + keywords + "\"", [&] {
            auto* edit = pane->findChild<QLineEdit*>("edtCodesSearch");
            auto* go = pane->findChild<QPushButton*>("btnCodesSearch");
            if (!edit || !go)
                return std::string("no codes tab");
            edit->setText(keywords);
            go->click();
            // The search runs on a thread of its own; the button is back once it ended.
            return WaitUntil([go] { return go->isEnabled(); }) ? std::string() : std::string("the search did not end");
        });
    // Opens the product's basic tab, changes the name and saves; a context still modified after
    // the click is reported as a refused save.
    table.Measure("product saved after a change", [&] {
        if (open(product, "ProductBasicEditor-basic").size())
            return std::string("the product's tab did not open");
        auto* name = pane->findChild<QLineEdit*>("edtName");
        if (!name)
            return std::string("no name field");
        name->setText("Renamed product");
        program.Shell().Window().findChild<QPushButton*>("btnMainEditorSave")->click();
        QCoreApplication::processEvents();
        return shell.CatalogUI()->MainEditor()->Context()->IsModified() ? std::string("the save was refused")
                                                                         : std::string();
    });
    // Works on the editor that the previous action left open; mrYes is queued as the answer to the
    // next question put through program.Gui().
    table.Measure("product change cancelled", [&] {
        auto* name = pane->findChild<QLineEdit*>("edtName");
        if (!name)
            return std::string("no name field");
        name->setText("Renamed again");
        program.Gui().QueueAnswer(mrYes);
        program.Shell().Window().findChild<QPushButton*>("btnMainEditorCancel")->click();
        QCoreApplication::processEvents();
        return std::string();
    });
    // The repaint makes the grid draw its visible rows inside the measured action; the check asks
    // for exactly 100,000 rows in the model.
    table.Measure("option grid of 100,000 combinations opened", [&] {
        if (open(wide, "ProductBasicEditor-options").size())
            return std::string("the options tab did not open");
        auto* frame = pane->findChild<TFrameProductOptions*>("TFrameProductOptions");
        if (!frame)
            return std::string("no option grid");
        frame->Grid()->repaint();
        return frame->Grid()->model()->rowCount() == 100000 ? std::string() : std::string("not 100,000 rows");
    });
    cancelEditor();
    table.Measure("hotel editor opened", [&] { return open(company, "Hotel-info"); });
    everyTab("hotel");
    cancelEditor();
    table.Measure("media library opened", [&] {
        shell.ExecuteAction("Action=MainPageEditor&EditorName=ImagesManager", false);
        QCoreApplication::processEvents();
        return pane->findChild<TFrameMediaLibrary*>("TFrameImageDB") ? std::string() : std::string("no library");
    });
    // Earlier messages are cleared and mrYes is queued before the click; the first information
    // message shown afterwards is printed as the action's outcome, and no message counts as a
    // problem.
    table.Measure("unreferenced pictures found and deleted", [&] {
        auto* frame = pane->findChild<TFrameMediaLibrary*>("TFrameImageDB");
        auto* button = frame ? frame->findChild<QPushButton*>("btnDeleteUnreferenced") : nullptr;
        if (!button)
            return std::string("no button");
        if (!button->isEnabled())
            return std::string("the button is off");
        program.Gui().Clear();
        program.Gui().QueueAnswer(mrYes);
        button->click();
        QCoreApplication::processEvents();
        const std::vector<std::string> said = program.Gui().Messages("information");
        if (said.empty())
            return std::string("nothing was said");
        std::printf("  (%s)\n", said.front().c_str());
        return std::string();
    });
    // The deletion was committed at once; the library's Cancel puts every
    // deleted picture back.
    const auto pictureCount = [&] {
        return FirstOf(main(), "SELECT COUNT(*) AS Id FROM Items WHERE ItemType = " + std::to_string(kImageItemType));
    };
    // The cancel must bring the deleted pictures back, so the count after it must be higher than
    // before.
    table.Measure("library cancelled (the deleted pictures back)", [&] {
        const int left = pictureCount();
        cancelEditor();
        return pictureCount() > left ? std::string() : std::string("the pictures did not come back");
    });
    // WaitUntil's answer is not used here; whether SearchResult is set decides the outcome.
    table.Measure("search of the catalog's items", [&] {
        shell.Window().SearchBox()->setEditText("Story 4711");
        shell.Search().RunSearch();
        // The query runs off the window's thread; the results show once it ended.
        WaitUntil([&] { return !shell.Search().IsSearching(); });
        return shell.Search().SearchResult() ? std::string() : std::string("no results shown");
    });
    // Each picture is skipped unless its insert action or its matching cancel action is wanted;
    // the cancel's name takes the insert's text up to its first space, e.g. "page cancelled after
    // the 24-megapixel picture".
    for (const auto& [what, file] : {std::pair{"24-megapixel JPEG inserted into a page", photo},
                                     std::pair{"9000 x 9000 PNG inserted into a page", huge}}) {
        if (!table.Wanted(what) && !table.Wanted(std::string("page cancelled after the ") +
                                                 std::string(what).substr(0, std::string(what).find(' '))))
            continue;
        // If the story's editor cannot be opened, the loop ends for both pictures.
        if (open(story).size())
            break;
        table.Measure(what, [&, file = file] {
            // The file path is queued as the input for the dialog's file prompt, and the answering
            // code is armed with WhenModal before RunDialog, since RunDialog blocks while the
            // dialog is open.
            program.Gui().QueueInput(file);
            bool stored = false;
            WhenModal<TfrmFrameContainer>([&](TfrmFrameContainer& window) {
                if (auto* search = window.findChild<QPushButton*>("btnSearch"))
                    search->click();
                // OK is pressed only once it is enabled; the wait ends after 60 s.
                WaitUntil([&] { return window.btnContainerOk->isEnabled(); });
                window.btnContainerOk->click();
            });
            std::vector<std::string> params = {"MainImageSize=400", "LargeImageSize=1000", "CanLargeCopy=yes",
                                               "ThumbnailImageSize=200", "CanThumbnailCopy=yes"};
            stored = shell.CatalogUI()->MainEditor()->Context()->RunDialog("htmlimage", params);
            return stored ? std::string() : std::string("the picture was not stored");
        });
        // The page's change is cancelled (the picture went into its text, as
        // the page's own dialogs do): the stored picture and its copies are
        // taken out again through the catalog's deletion.
        table.Measure("page cancelled after the " + std::string(what).substr(0, std::string(what).find(' ')) +
                          " picture",
                      [&] {
                          // The page is marked modified, so the cancel goes through its question
                          // (answered with mrYes) and discards the change; a context still
                          // modified afterwards means the change was kept.
                          shell.CatalogUI()->MainEditor()->Context()->SetModified(true);
                          program.Gui().QueueAnswer(mrYes);
                          program.Shell().Window().findChild<QPushButton*>("btnMainEditorCancel")->click();
                          QCoreApplication::processEvents();
                          auto* editor = shell.CatalogUI()->MainEditor();
                          return editor && editor->Context() && editor->Context()->IsModified()
                                     ? std::string("the change was kept")
                                     : std::string();
                      });
    }

    // The bench's own preparations between the actions are named too: a
    // stall they cause is theirs, not the program's.
    stall_activity::Note("bench", "web site served");
    // The local server serves the 300 linked pages; the note made before it names any stall caused
    // by serving as the bench's own.
    TLocalWebServer web;
    ServeSite(web, 300);
    table.Measure("web site of 300 pages imported (runner window)", [&] {
        // The import dialog is filled (address p0, depth 3, the box cleared) and started by the
        // callback armed before the trigger, since the trigger opens the dialog modally.
        WhenModal<TfrmImportWebSite>([&](TfrmImportWebSite& dialog) {
            dialog.AddressEdit()->setText(QString::fromStdString(web.Url("/p0.html")));
            dialog.DepthBox()->setValue(3);
            dialog.UnderlyingBox()->setChecked(false);
            dialog.ImportButton()->click();
        });
        shell.Window().Actions().ImportWebSite->trigger();
        // Exactly one runner window must appear within 10 s and finish within 10 minutes; the
        // windows are then freed, and the wait for none to be left lets the next runner action
        // find exactly one again.
        if (!WaitUntil([] { return TfrmDetailProcess::ProcessWindows().size() == 1; }, 10000))
            return std::string("no runner window");
        TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
        if (!WaitUntil([runner] { return runner->IsFinished(); }, 600000))
            return std::string("the import did not end");
        shell.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
        WaitUntil([] { return TfrmDetailProcess::ProcessWindows().empty(); });
        return std::string();
    });

    // A sync from the host whose one download reply inflates to megabytes.
    stall_activity::Note("bench", "the host's catalog made");
    const std::string syncAction = "sync with a reply of 60,000 rows (runner window)";
    THostStandIn host;
    host.PointSettingsHere(root.Settings().IniSettings());
    host.RegisterCatalog(code);
    // The catalog's own items keep their ids: the host gives no global ids
    // (the renumbering of 100,000 items is not what is measured here).
    THostStandIn::TFailure noIds;
    noIds.Kind = THostStandIn::TFailure::Reply;
    noIds.Text = "StartId=0&EndId=0";
    host.Fail("requestglobalids", noIds, 1);
    // Id of the story that only the host has; ServeLargeItem runs only when the sync action is
    // wanted, since it marks every local item as synchronised and fills the host.
    constexpr int kLargeItem = 8500000;
    if (table.Wanted(syncAction))
        ServeLargeItem(host, main(), SQLiteDatabaseFileName(root.Settings().GetDatabasePath(), code), code, story,
                       kLargeItem, 60000);
    TPublishingCommands& publishing = shell.Publishing();
    // The host dialogs are replaced: the first answers yes with advanced set, the second chooses
    // the direction from the host to the local catalog, and the third is left empty.
    publishing.SetHostDialogs({[](const std::string&, bool, bool& advanced) {
                                   advanced = true;
                                   return true;
                               },
                               [](THostSyncChoices& choices) {
                                   choices.Direction = THostSyncChoices::HostToLocal;
                                   return true;
                               },
                               {}});
    // The success flag and the log are read before the runner windows are freed, because freeing
    // them takes the runner away; on failure the last 300 characters of the log are kept, e.g.
    // characters 700 to 1000 of a 1000-character log.
    const auto runToEnd = [&](const std::function<void()>& start) {
        start();
        if (!WaitUntil([] { return TfrmDetailProcess::ProcessWindows().size() == 1; }, 10000))
            return std::string("no runner window");
        TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
        if (!WaitUntil([runner] { return runner->IsFinished(); }, 600000))
            return std::string("the run did not end");
        const bool succeeded = runner->GetPublisher() && runner->GetPublisher()->Succeeded();
        const std::string log = runner->LogView()->toPlainText().toStdString();
        shell.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
        WaitUntil([] { return TfrmDetailProcess::ProcessWindows().empty(); });
        return succeeded ? std::string() : "the run failed: " + log.substr(log.size() > 300 ? log.size() - 300 : 0);
    };
    // Besides the 60,000 new lines, the item carries the story's copied strings, so a count above
    // 60000 needs every line and at least one copied string to have arrived.
    table.Measure(syncAction, [&] {
        const std::string problem = runToEnd([&] { shell.ExecuteAction("Action=PublishOnTolvex", false); });
        if (!problem.empty())
            return problem;
        // The run's end closes the catalog and opens it again from the event queue.
        if (!WaitUntil([&] { return root.GetCatalogData() != nullptr && program.EditorShows(root.GetHomePageId()); }, 10000))
            return std::string("the catalog was not opened again");
        return FirstOf(main(), "SELECT COUNT(*) AS Id FROM CStrings WHERE ItemId = " + std::to_string(kLargeItem)) >
                       60000
                   ? std::string()
                   : std::string("the item did not arrive");
    });
    // The default host dialogs are restored once the sync has been measured.
    publishing.SetHostDialogs({});

    // The HTML product list of the catalog's products, its forms answered with OK.
    stall_activity::Note("bench", "report prepared");
    TRecordingOpener opener;
    TTempFolder reports;
    // The report's file dialog answers with products.html in a temporary folder, which the action
    // checks for afterwards.
    publishing.SetReportFileDialog([&](const std::string&) { return reports.Path() + "/products.html"; });
    table.Measure("report of the products (runner window)", [&] {
        // The flag is shared with the answering loop; the shared_ptr keeps it alive for a callback
        // still scheduled after this lambda returns, and setting it to true stops the loop.
        auto done = std::make_shared<bool>(false);
        AnswerReportForms(done);
        const std::string problem = runToEnd([&] { shell.ExecuteAction("Action=PublishReport&ItemId=600403", false); });
        *done = true;
        if (!problem.empty())
            return problem;
        return fs::exists(reports.Path() + "/products.html") ? std::string() : std::string("no report written");
    });
    publishing.SetReportFileDialog({});

    std::printf("%d of the actions over %.0f ms, %d not measured; every stall over 20 ms is in %s\n",
                table.Missed(), kTarget, table.NotMeasured(), log.c_str());
    // Only missed actions make the exit code 2; actions that could not be measured do not change
    // it.
    return table.Missed() == 0 ? 0 : 2;
}
