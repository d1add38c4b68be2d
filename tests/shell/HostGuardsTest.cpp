// The catalog stays open while a runner's operation works on it (closing,
// quitting and opening another catalog are refused with a message), a
// finished runner window still open goes with its catalog, and the host's
// table transfers are offered in the in-house mode alone.
#include "ShellFixture.h"
#include "editors/QtTestApplication.h"

#include "common/CommonGui.h"
#include "common/IniSettings.h"
#include "publishing/LongOperation.h"
#include "publishing/ui/frmDetailProcess.h"
#include "storage/SQLiteModule.h"

#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An operation that logs a line at a time until it is told to stop, and
// runs the test's checks while it is under way.
class TLingeringOperation : public TLongOperation {
public:
    using TLongOperation::TLongOperation;
    std::function<void()> WhileRunning;
    void Execute() override
    {
        for (int step = 0; step < 1000 && !cancelled_; ++step) {
            WriteLog("step " + std::to_string(step));
            if (step == 2 && WhileRunning)
                WhileRunning();
            // Paces the work: each step lets the window work a moment, as
            // a real run's transfers do; no check waits on it.
            QTest::qWait(2);
        }
        success_ = true;
    }
};

TEST(HostGuards, TheCatalogIsNotClosedOrReplacedWhileAnOperationRuns)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &f.Boxes();
    QPointer<TfrmDetailProcess> window = new TfrmDetailProcess(environment);
    TLingeringOperation* operation = nullptr;
    window->CreatePublisher(
        {},
        [&](std::vector<std::string>& params, TAbstractDBConnection* connection, TPublisherRunner& runner) {
            auto made = std::make_unique<TLingeringOperation>(
                params, *connection, TPublisherEnvironment{f.Boxes(), nullptr, &runner, &f.Root()});
            operation = made.get();
            return made;
        },
        &f.Main());
    bool checked = false;
    operation->WhileRunning = [&] {
        // Menu entries and tree commands, which only leave the item being
        // edited, still work while the operation runs.
        f.Shell().ExecuteAction("Action=Refresh&Name=WebTree", true);
        EXPECT_TRUE(f.Boxes().Messages("error").empty());
        EXPECT_FALSE(f.Root().CloseCatalog());
        f.Window().Actions().CloseCatalog->trigger();
        EXPECT_FALSE(f.Shell().CanClose()) << "quitting";
        // File / New Catalog: Yes to closing this one, and it still stays.
        f.Boxes().QueueAnswer(mrYes);
        f.Window().Actions().NewCatalog->trigger();
        EXPECT_TRUE(f.Root().Catalog().IsOpen());
        EXPECT_EQ(f.Root().GetCatalogData()->GetCatalogCode(), "shop");
        EXPECT_EQ(f.Boxes().Messages("error").size(), 4u);
        EXPECT_EQ(f.Boxes().Messages("error").front(),
                  "The catalog cannot be closed while a long operation is running. Wait until it has ended, or "
                  "cancel it, and try again.");
        operation->Cancel();
        checked = true;
    };
    window->StartProcess();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->IsFinished(); }, 60000));
    EXPECT_TRUE(checked);
    delete window.data();
    EXPECT_TRUE(f.Root().CloseCatalog()) << "once the operation has ended";
}

TEST(HostGuards, AFinishedRunnerWindowLeftOpenGoesWithItsCatalogAndItsCallerHearsFirst)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &f.Boxes();
    QPointer<TfrmDetailProcess> window = new TfrmDetailProcess(environment);
    window->CreatePublisher(
        {},
        [&](std::vector<std::string>& params, TAbstractDBConnection* connection, TPublisherRunner& runner) {
            auto made = std::make_unique<TLingeringOperation>(
                params, *connection, TPublisherEnvironment{f.Boxes(), nullptr, &runner, &f.Root()});
            made->WhileRunning = [operation = made.get()] { operation->Cancel(); };
            return made;
        },
        &f.Main());
    std::vector<std::string> heard;
    const auto hear = [&](std::vector<std::string>&) {
        TCatalogData* open = f.Root().GetCatalogData();
        heard.push_back(open ? open->GetCatalogCode() : "no catalog");
    };
    window->SetOnSuccess(hear);
    window->SetOnFailure(hear);
    window->StartProcess();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->IsFinished(); }, 60000));
    ASSERT_TRUE(FinishPostedEvents());
    ASSERT_TRUE(window) << "a finished window stays open with its log";

    f.Window().Actions().CloseCatalog->trigger();
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(heard, std::vector<std::string>{"shop"}) << "told once, while its catalog was open";
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
    EXPECT_TRUE(!window || !window->GetPublisher()) << "the operation went with the catalog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 60000)) << "and the window right after";
    EXPECT_EQ(heard.size(), 1u);
}

// Whether the Publish menu offers an entry with the caption, at any depth.
bool OffersEntry(QMenu* menu, const QString& caption)
{
    for (QAction* entry : menu->actions())
        if (entry->text() == caption || (entry->menu() && OffersEntry(entry->menu(), caption)))
            return true;
    return false;
}

TEST(HostGuards, HostTablesAreOfferedInTheInHouseModeAlone)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("defs", 4), "");
    QMenu* publish = f.Window().Menu(TMainMenu::Publish);
    EXPECT_FALSE(OffersEntry(publish, "Hosting Service Tables"));
    EXPECT_FALSE(OffersEntry(publish, "Upload Global Tables"));

    f.Root().Settings().IniSettings().WriteValue("Key", "Name", "zoziva");
    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", "defs", "admin", "secret", 0, error);
    QCoreApplication::processEvents();
    ASSERT_EQ(error, "");
    EXPECT_TRUE(OffersEntry(publish, "Hosting Service Tables"));
    EXPECT_TRUE(OffersEntry(publish, "Upload Global Tables"));
}

}  // namespace
