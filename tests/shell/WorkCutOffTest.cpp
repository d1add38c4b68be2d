// What the program says at its next start about runs a kill cut off: an FTP
// publish, a local publish and the creation of a catalog from a web site are
// told once, and so is a restore of a database a kill cut off; a cut import into the open catalog is asked about when the
// catalog opens, and each answer does what it says.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "catalog/StartupCleanup.h"
#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "storage/IdRanges.h"
#include "publishing/RunJournal.h"
#include "gui/MessageBox.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmPublishParameters.h"
#include "shell/PublishingCommands.h"
#include "shell/QtCommonGui.h"
#include "support/KilledChild.h"
#include "support/TempFolder.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/wait.h>

namespace {

bool Has(const std::vector<std::string>& texts, const std::string& part)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// The records of runs in a child process that is killed while they run.
void KillWhileRunning(const std::string& programFolder, int storedPage, int storedPicture)
{
    const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
        TRunJournal ftp(programFolder, TRunJournal::kFtpPublish, "shop", "ftp://127.0.0.1/site", {});
        ftp.Update(5, "images/1000032.jpeg");
        TRunJournal local(programFolder, TRunJournal::kLocalPublish, "shop", "/home/user/site", {});
        local.Update(3, "EN/Story 2");
        TRunJournal creation(programFolder, TRunJournal::kWebSiteImport, "newshop", "http://127.0.0.1:9/a.html",
                             {"URL=http://127.0.0.1:9/a.html", "Creating=yes"});
        creation.Update(2, "http://127.0.0.1:9/b.html");
        TRunJournal import(programFolder, TRunJournal::kWebSiteImport, "shop", "http://127.0.0.1:9/q0.html",
                           {"URL=http://127.0.0.1:9/q0.html", "CatalogCode=shop"}, storedPage);
        import.Update(1, "http://127.0.0.1:9/q0.html", {storedPicture});
        std::raise(SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
}

}  // namespace

TEST(WorkCutOff, TheStartTellsCutPublishesAndCreationsAndACutImportIsKeptOrRemoved)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    const std::string programFolder = f.Root().Settings().AppDir();
    TCatalog& catalog = f.Root().Catalog();
    const int page = catalog.CreateItem(kInfoPageType, f.Root().GetHomePageId(), 0, "shop", f.Main(), 0);
    const int picture = catalog.CreateItem(kImageItemType, kImagesRootId, 0, "shop", f.Main(), 0);
    ASSERT_GT(page, 0);
    ASSERT_GT(picture, 0);
    KillWhileRunning(programFolder, page, picture);
    ASSERT_EQ(TRunJournal::FindCut(programFolder).size(), 4u);
    // What a restore of the catalog's database cut off leaves; the start's clearing removes it.
    const std::string database = SQLiteDatabaseFileName(f.Root().Settings().GetDatabasePath(), "shop");
    std::ofstream(database + ".restore.tmp") << "part of a backup's copy";
    TStartupCleanup::Run(f.Root().Settings());
    EXPECT_FALSE(std::filesystem::exists(database + ".restore.tmp"));

    // The start tells what was cut, once.
    f.Boxes().Clear();
    f.Shell().Publishing().TellCutRuns();
    const std::vector<std::string> told = f.Boxes().Messages("information");
    ASSERT_EQ(told.size(), 4u);
    EXPECT_TRUE(Has(told, "The restore of the database \"" + database +
                              "\" from a backup was cut off before the backup's copy was whole: the database is as "
                              "it was before the restore."));
    EXPECT_TRUE(Has(told, "Publishing the catalog \"shop\" by FTP to ftp://127.0.0.1/site")) << told[0];
    EXPECT_TRUE(Has(told, "was cut off after 5 files were sent (the last one: images/1000032.jpeg)"));
    EXPECT_TRUE(Has(told, "Publishing the catalog \"shop\" into the folder /home/user/site"));
    EXPECT_TRUE(Has(told, "was cut off after 3 pages were written (the last one: EN/Story 2)"));
    EXPECT_TRUE(Has(told, "The creation of the catalog \"newshop\" from the web site http://127.0.0.1:9/a.html"));
    EXPECT_TRUE(Has(told, "was cut off after 2 pages were imported: the catalog was not created"));
    f.Boxes().Clear();
    f.Shell().Publishing().TellCutRuns();
    EXPECT_TRUE(f.Boxes().Messages("information").empty()) << "told once";

    // The catalog's opening asks about the cut import. Cancel keeps it and asks again next time.
    f.Boxes().QueueAnswer(mrCancel);
    f.Shell().CatalogOpened("shop");
    QCoreApplication::processEvents();
    std::vector<std::string> asked = f.Boxes().Messages("question");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(f.Boxes().Shown().back().flags, TRunJournal::kQuestionButtons);
    EXPECT_TRUE(Has(asked, "The import of the web site http://127.0.0.1:9/q0.html into the catalog \"shop\""));
    EXPECT_TRUE(Has(asked, "was cut off after 1 page (the last one stored: http://127.0.0.1:9/q0.html)"));
    EXPECT_TRUE(catalog.ItemExists(page, "shop", f.Main()));
    EXPECT_TRUE(catalog.ItemExists(picture, "shop", f.Main()));
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 1u);

    // No removes what it stored, and the record.
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    f.Shell().CatalogOpened("shop");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_FALSE(catalog.ItemExists(page, "shop", f.Main()));
    EXPECT_FALSE(catalog.ItemExists(picture, "shop", f.Main()));
    EXPECT_TRUE(catalog.ItemExists(f.Root().GetHomePageId(), "shop", f.Main()));
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u);
    f.Boxes().Clear();
    f.Shell().CatalogOpened("shop");
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.Boxes().Messages("question").empty()) << "nothing left to ask";
}

// The question about a cut import, as the program shows it: its three
// answers, and Return keeps the import (the other two change the catalog).
TEST(WorkCutOff, TheCutImportQuestionKeepsTheImportOnReturn)
{
    TRunJournal::TRecord record;
    record.Kind = TRunJournal::kWebSiteImport;
    record.CatalogCode = "shop";
    record.Url = "http://www.example.test/index.html";
    record.Started = "2026-12-15 03:10";
    record.Count = 7;
    record.Last = "http://www.example.test/products/garden-chairs.html";
    TQtCommonGui gui;
    std::vector<std::string> buttons;
    OnNextModal([&](QWidget* w) {
        auto* box = static_cast<TfrmMessageBox*>(w);
        Screenshot(*box, "cut-import-question");
        for (QPushButton* button : box->AnswerButtons())
            buttons.push_back(button->text().toStdString());
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(gui.AskQuestion(TRunJournal::Question(record, 2, nullptr), "Import cut off", false, "", TRunJournal::kQuestionButtons),
              mrCancel);
    EXPECT_EQ(buttons.size(), 3u);
}

namespace {

// Runs Act once a runner window runs, from the event loop (also from the
// one the run turns while it waits).
void WhenARunRuns(std::function<void()> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (!*poll)
            return;
        if (!TfrmDetailProcess::RunningWindow()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        *poll = nullptr;  // breaks the cycle
        act();
    };
    QTimer::singleShot(0, *poll);
}

}  // namespace

// "Yes" (finish it) given while another run runs is refused with the note
// over the running window, before anything is removed: the cut import stays
// as it was, its record with it, and the next opening asks again.
TEST(WorkCutOff, FinishingACutImportWhileARunRunsKeepsItAndAsksAgain)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    const std::string programFolder = f.Root().Settings().AppDir();
    TCatalog& catalog = f.Root().Catalog();
    const int page = catalog.CreateItem(kInfoPageType, f.Root().GetHomePageId(), 0, "shop", f.Main(), 0);
    const int picture = catalog.CreateItem(kImageItemType, kImagesRootId, 0, "shop", f.Main(), 0);
    KillWhileRunning(programFolder, page, picture);
    f.Shell().Publishing().TellCutRuns();  // the other cut runs, told
    ASSERT_EQ(TRunJournal::FindCut(programFolder).size(), 1u);

    TTempFolder site;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return site.Path(); });
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.StartButton()->click(); });
    bool asked = false;
    WhenARunRuns([&] {
        asked = true;
        f.Boxes().Clear();
        f.Boxes().QueueAnswer(mrYes);
        f.Shell().CatalogOpened("shop");
    });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    QCoreApplication::processEvents();
    const std::vector<TfrmDetailProcess*> runners = TfrmDetailProcess::ProcessWindows();
    ASSERT_EQ(runners.size(), 1u);
    TfrmDetailProcess* runner = runners.front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    ASSERT_TRUE(asked) << "the run ended before the import was asked about";
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_EQ(runner->findChildren<TfrmMessageBox*>("frmAnotherRunRuns").size(), 1);
    EXPECT_TRUE(catalog.ItemExists(page, "shop", f.Main())) << "nothing of the import was removed";
    EXPECT_TRUE(catalog.ItemExists(picture, "shop", f.Main()));
    EXPECT_EQ(TRunJournal::FindCut(programFolder, TRunJournal::kWebSiteImport).size(), 1u) << "asked again next time";
}
