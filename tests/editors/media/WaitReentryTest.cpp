// Waits of the window's thread that keep the windows painting while their
// caller is on the stack: the library's reload (a background job's wait),
// a page's picture dialog (a modal editor dialog), "Delete All
// Unreferenced" (a progress window over a job) and a run in the runner
// window (Publish Locally, whose steps let the windows paint). Each kind of message of the
// program (an item opened, a queued action, the catalog reopened, the
// catalog menu's timer) arrives inside each of them: nothing of it runs
// until the wait is over, the program lives, and the message runs after.
#include "ImageDialogFixture.h"

#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/lists/FrameTreeDataEditor.h"
#include "editors/media/images/library/DeleteUnreferencedWindow.h"
#include "editors/media/images/library/FrameMediaLibrary.h"
#include "gui/BackgroundJob.h"
#include "gui/MainWindowMessages.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmPublishParameters.h"
#include "catalog/ui/CatalogTreeView.h"
#include "shell/ShellDialogs.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

enum class TMessage { ItemOpened, QueuedAction, CatalogReopened, MenuTimer };
enum class TWaitKind { LibraryReload, PictureDialog, DeleteUnreferenced, RunnerStep };

std::string Name(TMessage message)
{
    switch (message) {
    case TMessage::ItemOpened: return "ItemOpened";
    case TMessage::QueuedAction: return "QueuedAction";
    case TMessage::CatalogReopened: return "CatalogReopened";
    case TMessage::MenuTimer: return "MenuTimer";
    }
    return "";
}

std::string Name(TWaitKind wait)
{
    switch (wait) {
    case TWaitKind::LibraryReload: return "LibraryReload";
    case TWaitKind::PictureDialog: return "PictureDialog";
    case TWaitKind::DeleteUnreferenced: return "DeleteUnreferenced";
    case TWaitKind::RunnerStep: return "RunnerStep";
    }
    return "";
}

using TCase = std::tuple<TWaitKind, TMessage>;

class WaitReentryTest : public TImageDialogFixture, public ::testing::WithParamInterface<TCase> {
protected:
    TFrameMediaLibrary& OpenManager()
    {
        f.Shell().ExecuteAction("Action=MainPageEditor&EditorName=ImagesManager", false);
        QCoreApplication::processEvents();
        auto* frame = f.Window().findChild<TFrameMediaLibrary*>("TFrameImageDB");
        EXPECT_NE(frame, nullptr);
        return *frame;
    }

    // A page beside the home page, for the message that opens an item.
    int OtherPage()
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT ItemId FROM Items AS I WHERE CatalogCode = :Code AND ItemId <> :Home AND EXISTS (SELECT 1 "
                      "FROM Items AS H WHERE H.CatalogCode = I.CatalogCode AND H.ItemId = :Home AND H.ParentItemId = "
                      "I.ParentItemId AND H.ItemType = I.ItemType) ORDER BY ItemId LIMIT 1");
        query->SetParam("Code", Code());
        query->SetParam("Home", kHomePageItemId);
        return FieldInteger(query->Open(true), "ItemId");
    }

    // What the pane shows while the wait goes on; the message replaces it.
    void Prepare(TMessage message)
    {
        message_ = message;
        // The catalog's close names the window after the program alone.
        ASSERT_NE(f.Window().windowTitle(), "Tolvex");
        QObject::connect(&f.Window(), &QWidget::windowTitleChanged, &watch_, [this](const QString& title) {
            if (title == "Tolvex")
                closed_ = true;
        });
        // Whatever of the message runs while the wait goes on is seen when it runs.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            if (Waiting() && Happened())
                ranInWait_ = true;
        });
        watch_.start(0);
        for (QWidget* widget : f.EditorPane()->findChildren<QWidget*>())
            if (widget->objectName().startsWith("TFrame")) {
                waiting_ = widget;
                break;
            }
        ASSERT_TRUE(waiting_);
        switch (message) {
        case TMessage::ItemOpened:
        case TMessage::QueuedAction:
            target_ = OtherPage();
            ASSERT_GT(target_, 0);
            break;
        case TMessage::MenuTimer: {
            QMenu* open = f.Window().Menu(TMainMenu::OpenCatalog);
            emit open->aboutToShow();
            for (QAction* entry : open->actions())
                if (entry->text() == "shop")
                    shop_ = entry;
            ASSERT_NE(shop_, nullptr);
            // The open catalog may close; the login the entry opens then is
            // answered with Cancel once it shows.
            Gui().SetAnswerer([](const TShownBox& box) {
                return box.message.find("Do you want to close") != std::string::npos ? mrYes : mrNo;
            });
            QObject::connect(&loginWatch_, &QTimer::timeout, [this] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* login = qobject_cast<TfrmLogin*>(top); login && login->isVisible()) {
                        loginShown_ = true;
                        login->reject();
                    }
            });
            loginWatch_.start(5);
            break;
        }
        default:
            break;
        }
    }

    // Sends the message from inside the wait, and sees that nothing of it
    // has run by the time the event loop came to what was posted after it.
    void PostInsideTheWait(TMessage message)
    {
        inWait_ = true;
        posted_ = true;
        switch (message) {
        case TMessage::ItemOpened:
            f.Window().PostMessage(WM_EDIT_ITEM, target_, target_);
            break;
        case TMessage::QueuedAction:
            f.Shell().QueueAction("Action=PostEditItem&ItemId=" + std::to_string(target_), false);
            break;
        case TMessage::CatalogReopened:
            f.Shell().PostReopenCatalog();
            break;
        case TMessage::MenuTimer:
            shop_->trigger();
            break;
        }
        bool after = false;
        QTimer::singleShot(0, [&after] { after = true; });
        for (int i = 0; i < 1000 && !after; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(after);
        EXPECT_FALSE(Happened()) << "nothing of the message ran inside the wait";
        EXPECT_TRUE(waiting_) << "what waits is still there";
        EXPECT_NE(f.Root().GetCatalogData(), nullptr) << "the catalog is still open";
    }

    // Called as the wait returns, before the event loop turns again.
    void WaitIsOver()
    {
        if (!runner_) {
            EXPECT_FALSE(Happened()) << "nothing of the message ran before the wait ended";
        }
        inWait_ = false;
        EXPECT_FALSE(ranInWait_) << "nothing of the message ran while the wait went on";
    }
    // A run in the runner window waits as long as it runs.
    bool Waiting() const { return runner_ ? runner_->IsRunning() : inWait_; }
    std::vector<std::string> CloseQuestions()
    {
        std::vector<std::string> asked;
        for (const std::string& question : Gui().Messages("question"))
            if (question.find("Do you want to close") != std::string::npos)
                asked.push_back(question);
        return asked;
    }

    // Whether anything of the message has run by now.
    bool Happened()
    {
        switch (message_) {
        case TMessage::ItemOpened:
        case TMessage::QueuedAction: {  // it opens the item too
            TTolvexItemEditor* editor = f.Shell().CatalogUI()->MainEditor();
            return !editor || editor->GetTreeItemId() == target_;
        }
        case TMessage::CatalogReopened:
            return closed_;
        case TMessage::MenuTimer:
            // The entry's opening asks first whether the open catalog may close.
            return !CloseQuestions().empty() || loginShown_;
        }
        return false;
    }

    // The message ran, whole, once the wait was over.
    bool Ran()
    {
        switch (message_) {
        case TMessage::ItemOpened:
        case TMessage::QueuedAction:
            return WaitFor([&] { return Happened() && f.Shell().CatalogUI()->MainEditor(); });
        case TMessage::CatalogReopened:
            // The frame that waited went with the close; the catalog is open again.
            return WaitFor([&] { return closed_ && !waiting_ && f.Root().GetCatalogData() != nullptr; });
        case TMessage::MenuTimer:
            // The question was answered Yes and the login shown for the entry's catalog.
            return WaitFor([&] { return CloseQuestions().size() == 1 && loginShown_; });
        }
        return false;
    }

    bool posted_ = false;
    QPointer<TfrmDetailProcess> runner_;

private:
    TMessage message_ = TMessage::ItemOpened;
    QPointer<QWidget> waiting_;
    int target_ = 0;
    QAction* shop_ = nullptr;
    QTimer loginWatch_;
    QTimer watch_;
    bool inWait_ = false;
    bool closed_ = false;
    bool loginShown_ = false;
    bool ranInWait_ = false;
};

TEST_P(WaitReentryTest, AMessageInsideTheWaitRunsAfterIt)
{
    const auto [wait, message] = GetParam();
    switch (wait) {
    case TWaitKind::LibraryReload: {
        // The library reads its tree on a pool thread and waits for it: a
        // reload after a notice, a Cancel, a language switch or a Save.
        TFrameMediaLibrary& frame = OpenManager();
        frame.LoadFromObjects(false);
        Prepare(message);
        // The jobs' threads are all busy, so that the read waits its turn;
        // the message goes in at the first turn of the reload's wait, which
        // then lets the read go.
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        bool let = false;
        const auto letGo = [&] {
            if (!std::exchange(let, true))
                release.set_value();
        };
        std::vector<std::unique_ptr<TBackgroundJob>> busy;
        for (int i = 0; i < 64; ++i) {
            busy.push_back(std::make_unique<TBackgroundJob>());
            busy.back()->Start([released] { released.wait(); });
        }
        QTimer::singleShot(0, [&] {
            EXPECT_GT(QThread::currentThread()->loopLevel(), 0) << "inside the reload's wait";
            PostInsideTheWait(message);
            letGo();
        });
        frame.LoadFromObjects(false);
        WaitIsOver();
        letGo();
        ASSERT_TRUE(posted_);
        break;
    }
    case TWaitKind::PictureDialog: {
        // The page's own dialog, on the page editor's context.
        Prepare(message);
        std::vector<std::string> params = HtmlPictureParams();
        WhenShown([&](TfrmFrameContainer& window) {
            PostInsideTheWait(message);
            window.btnContainerCancel->click();
        });
        EXPECT_FALSE(RunDialog("htmlimage", params));
        WaitIsOver();
        ASSERT_TRUE(posted_);
        break;
    }
    case TWaitKind::DeleteUnreferenced: {
        for (int i = 0; i < 3; ++i)
            StoreImage("Unused " + std::to_string(i), Jpeg(40, 30));
        TFrameMediaLibrary& frame = OpenManager();
        Prepare(message);
        // Inside the run, when the window shows the first picture.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* run = qobject_cast<TDeleteUnreferencedWindow*>(top))
                    run->OnStep = [this, message](int) {
                        if (!posted_)
                            PostInsideTheWait(message);
                    };
        });
        Gui().QueueAnswer(mrYes);
        // The library's changes are not saved when the message leaves it (the
        // catalog menu's entry has its answers of its own).
        if (message != TMessage::MenuTimer)
            Gui().QueueAnswer(mrNo);
        auto* button = frame.findChild<QPushButton*>("btnDeleteUnreferenced");
        ASSERT_NE(button, nullptr);
        button->click();
        WaitIsOver();
        ASSERT_TRUE(posted_);
        break;
    }
    case TWaitKind::RunnerStep: {
        // Publish Locally runs on the window's thread in a runner window; each
        // of its log lines lets the windows paint. The message goes in at the
        // first step of the run.
        TTempFolder site;
        f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return site.Path(); });
        Prepare(message);
        QTimer start;
        QObject::connect(&start, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<TfrmPublishParameters*>(QApplication::activeModalWidget());
                dialog && dialog->isVisible())
                dialog->StartButton()->click();
        });
        start.start(5);
        QTimer step;
        QObject::connect(&step, &QTimer::timeout, [&] {
            for (TfrmDetailProcess* window : TfrmDetailProcess::ProcessWindows())
                if (window->IsRunning() && !posted_) {
                    runner_ = window;
                    PostInsideTheWait(message);
                }
        });
        step.start(0);
        f.Shell().ExecuteAction("Action=PublishLocally", false);
        ASSERT_TRUE(WaitFor([&] { return posted_ && runner_ && runner_->IsFinished(); }));
        step.stop();
        start.stop();
        WaitIsOver();
        EXPECT_TRUE(runner_->GetPublisher()->Succeeded()) << runner_->LogView()->toPlainText().toStdString();
        break;
    }
    }
    EXPECT_TRUE(Ran()) << "the message ran after the wait";
}

INSTANTIATE_TEST_SUITE_P(EachWaitEachMessage, WaitReentryTest,
                         ::testing::Combine(::testing::Values(TWaitKind::LibraryReload, TWaitKind::PictureDialog,
                                                              TWaitKind::DeleteUnreferenced, TWaitKind::RunnerStep),
                                            ::testing::Values(TMessage::ItemOpened, TMessage::QueuedAction,
                                                              TMessage::CatalogReopened, TMessage::MenuTimer)),
                         [](const ::testing::TestParamInfo<TCase>& info) {
                             return Name(std::get<0>(info.param)) + "_" + Name(std::get<1>(info.param));
                         });

}  // namespace
