// Runner windows at the end of the program: a window the user left open
// goes while what its callbacks and its operation reach still exists,
// whether the message loop ended (the program's way) or the shell was
// freed by its owner after the root object.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmDetailProcess.h"
#include "shell/ActionProcessor.h"
#include "shell/MainWindow.h"
#include "shell/PublishingCommands.h"
#include "support/TempFolder.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Runs the image export into Folder and waits for its end; its window stays open.
QPointer<TfrmDetailProcess> FinishedExport(TShellFixture& f, const std::string& folder)
{
    f.Shell().Dialogs().SetFolderChooser([folder](const std::string&, const std::string&) { return folder; });
    f.Window().Actions().ExportImages->trigger();
    QCoreApplication::processEvents();
    const std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
    if (windows.size() != 1)
        return nullptr;
    QPointer<TfrmDetailProcess> runner = windows.front();
    WaitFor([&] { return !runner || runner->IsFinished(); });
    return runner;
}

}  // namespace

TEST(RunnerTeardown, AWindowLeftOpenGoesWhenTheMessageLoopEndsWhileItsCallbacksTargetsExist)
{
    TTempFolder out;
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    QPointer<TfrmDetailProcess> runner = FinishedExport(f, out.Path());
    ASSERT_TRUE(runner);
    ASSERT_TRUE(runner->isVisible()) << "left open, as the user may";
    // As a report's window does: its end queues an action on the processor.
    bool heard = false;
    TQtShell* shell = &f.Shell();
    const auto queue = [shell, &heard](std::vector<std::string>&) {
        shell->Processor().QueueAction("Action=UpdateReportMenu", true);
        heard = true;
    };
    runner->SetOnSuccess(queue);
    runner->SetOnFailure(queue);
    // The program's end: quitting closes the windows (the main window closes
    // the catalog) and ends the loop; then the root object and the shell go.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    qApp->exec();
    EXPECT_FALSE(f.Root().Catalog().IsOpen());
    EXPECT_TRUE(runner.isNull()) << "freed as the loop ended";
    EXPECT_TRUE(heard) << "its caller heard of the end while the processor was there";
}

TEST(RunnerTeardown, AShellFreedAfterTheRootObjectFreesItsWindowsWithoutReachingWhatIsGone)
{
    TTempFolder out;
    QPointer<TfrmDetailProcess> runner;
    bool called = false;
    {
        TShellFixture f;
        ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
        runner = FinishedExport(f, out.Path());
        ASSERT_TRUE(runner);
        // A report's window queues an action on the processor, which goes with the shell's parts.
        TQtShell* shell = &f.Shell();
        const auto call = [shell, &called](std::vector<std::string>&) {
            shell->Processor().QueueAction("Action=UpdateReportMenu", true);
            called = true;
        };
        runner->SetOnSuccess(call);
        runner->SetOnFailure(call);
    }  // the root object goes (closing its catalog), then the shell
    EXPECT_TRUE(runner.isNull());
    EXPECT_FALSE(called) << "the root object was going: the callback is dropped";
}
