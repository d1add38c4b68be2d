// The publishing, export and update commands of the main window, each run
// with real parts: the dialogs are answered as a user would, the operations
// run in their runner windows against a folder, an FTP server or an update
// server on 127.0.0.1, and what they remember and write is checked.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/CRC32.h"
#include "common/IniSettings.h"
#include "publishing/FroogleSettings.h"
#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmContinueProcess.h"
#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmFtpAuthorization.h"
#include "publishing/ui/frmFtpPublishParameters.h"
#include "publishing/ui/frmPublishParameters.h"
#include "publishing/ui/frmPublishTolvex.h"
#include "publishing/ui/frmPublishTolvexAdvanced.h"
#include "editors/Registration.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexItemEditor.h"
#include "shell/CatalogWindowUI.h"
#include "editors/media/templates/reports/FrameReportCustomization.h"
#include "publishing/FopRunner.h"
#include "publishing/ImportedItems.h"
#include "publishing/PublishReport.h"
#include "shell/MainWindow.h"
#include "shell/PublishingCommands.h"
#include "support/HostStandIn.h"
#include "support/RecordingOpener.h"
#include "gui/MainWindowMessages.h"
#include "gui/MessageBox.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/QueryGuard.h"
#include "support/FtpTestServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWebEngineView>
#include <QWebEnginePage>
#include <QDialogButtonBox>
#include <QStringList>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs Act once Condition holds, checking from the event loop (also from
// the one a run turns while it waits).
void Once(std::function<bool()> condition, std::function<void()> act, int intervalMs = 10)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [condition, act, poll, intervalMs] {
        if (!*poll)
            return;
        if (!condition()) {
            QTimer::singleShot(intervalMs, *poll);
            return;
        }
        *poll = nullptr;  // breaks the cycle
        act();
    };
    QTimer::singleShot(0, *poll);
}

TfrmDetailProcess* OnlyRunner()
{
    QCoreApplication::processEvents();
    const std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
    return windows.size() == 1 ? windows.front() : nullptr;
}

std::string Property(TShellFixture& f, int id)
{
    TCatalogData* data = f.Root().GetCatalogData();
    return data->GetCatalogProperty(id, data->GetConnectionFactory().GetConnection());
}

void FreeRunners(TShellFixture& f)
{
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); });
}

// How a test leaves a report form: OK, Cancel, or the form's own sending
// (Enter), after which the window must stay open; the fields typed after the
// sending (AfterSending) are then taken by OK.
enum class TFormAnswer { Ok, Cancel, SendTheFormThenOk };

// Answers the next report form window other than Previous once its page is
// there: Check looks at the form, Fields (element id, value) are typed into
// it, then the form is left as Ok says.
void WhenReportFormShown(std::vector<std::pair<QString, QString>> fields, TFormAnswer ok, const char* screenshot = nullptr,
                         QPointer<QWidget> previous = {},
                         std::function<void(TFrameReportCustomization&)> check = {},
                         std::vector<std::pair<QString, QString>> afterSending = {}, bool* stayedOpen = nullptr)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        auto* frame = window && window->isVisible() && window != previous
                          ? dynamic_cast<TFrameReportCustomization*>(
                                window->findChild<QWidget*>("TFrameReportCustomization"))
                          : nullptr;
        if (!frame || !frame->IsLoaded()) {
            QTimer::singleShot(10, *poll);
            return;
        }
        if (check)
            check(*frame);
        const auto type = [frame](const std::vector<std::pair<QString, QString>>& values) {
            for (const auto& [id, value] : values) {
                bool done = false;
                frame->View()->page()->runJavaScript(
                    QString("document.getElementById('%1').value = '%2'; true").arg(id, value),
                    [&](const QVariant&) { done = true; });
                WaitFor([&] { return done; });
            }
        };
        type(fields);
        if (screenshot) {
            // The engine paints a moment after it answered.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
            WaitFor([&] { return std::chrono::steady_clock::now() > until; });
            Screenshot(*window, screenshot);
        }
        if (ok == TFormAnswer::SendTheFormThenOk) {
            frame->View()->page()->runJavaScript("document.forms[0].requestSubmit()");
            const bool sent = WaitFor([frame] { return frame->HasSubmitted(); });
            // The engine is given the time to act on the sending before the
            // window is looked at again.
            QCoreApplication::processEvents();
            if (stayedOpen)
                *stayedOpen = sent && window->isVisible();
            type(afterSending);
            window->btnContainerOk->click();
        } else {
            (ok == TFormAnswer::Ok ? window->btnContainerOk : window->btnContainerCancel)->click();
        }
        *poll = nullptr;  // breaks the cycle
    };
    QTimer::singleShot(0, *poll);
}

// The value of a field of the form page.
std::string FieldValue(TFrameReportCustomization& frame, const QString& id)
{
    std::string value;
    bool done = false;
    frame.View()->page()->runJavaScript(QString("document.getElementById('%1').value").arg(id),
                                        [&](const QVariant& v) {
                                            value = v.toString().toStdString();
                                            done = true;
                                        });
    WaitFor([&] { return done; });
    return value;
}

}  // namespace

TEST(PublishEntryPoints, PublishLocallyTakesLanguageAndIndexNameFromTheParametersDialog)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder site;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return site.Path(); });
    const std::string language = f.Root().GetCatalogData()->GetLanguages().front();
    WhenShown<TfrmPublishParameters>([&](TfrmPublishParameters& dialog) {
        Screenshot(dialog, "publish-parameters");
        EXPECT_EQ(dialog.IndexEdit()->text(), "index.html");
        EXPECT_EQ(dialog.LanguageBox()->currentIndex(), 0);  // "[All possible]"
        EXPECT_EQ(dialog.PageField()->NameField()->text(), "(All Pages)");
        dialog.LanguageBox()->setCurrentIndex(1);
        dialog.IndexEdit()->setText("   ");
        dialog.StartButton()->click();
    });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    // Blanks only: the default name; the one chosen language only.
    EXPECT_EQ(runner->GetParams()[1], "LangCode=" + language);
    EXPECT_EQ(Property(f, 711), "index.html");
    EXPECT_TRUE(fs::exists(fs::path(site.Path()) / "index.html"));
    EXPECT_TRUE(fs::is_directory(fs::path(site.Path()) / language));
    FreeRunners(f);

    // Cancel in the dialog starts nothing.
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.reject(); });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

// Cancel pressed while a local publish writes its pages: the new site was
// being written beside the folder's own, so the log says the folder is as it
// was (here: empty, nothing written into it), never that it was published;
// the run asks once and shows no error box.
TEST(PublishEntryPoints, ACancelledLocalPublishSaysTheFolderIsAsItWas)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder site;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return site.Path(); });
    const fs::path pages = fs::path(site.Path()) / f.Root().GetCatalogData()->GetLanguages().front();
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.StartButton()->click(); });
    f.Boxes().QueueAnswer(mrYes);  // "Do you want to cancel publish process?"
    QString captionAfterCancel;
    // Cancel is pressed as the run logs its second page, the first one handed
    // to the writers: looked at in every turn the run gives the window, so
    // that a fast run cannot get to its end between two looks.
    Once(
        [&] {
            const std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
            return !windows.empty() && windows.front()->LogLines().filter(QRegularExpression("^Publishing [^ /]+/.* page$")).size() >= 2;
        },
        [&] {
            TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
            QTest::mouseClick(runner->CancelButton(), Qt::LeftButton);
            captionAfterCancel = runner->CancelButton()->text();
        },
        0);
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    Screenshot(*runner, "publish-cancelled");
    const QStringList lines = runner->LogView()->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(captionAfterCancel, QStringLiteral("Close"));
    EXPECT_FALSE(lines.contains("Successfully published."));
    EXPECT_EQ(lines.filter("Process cancelled by user").size(), 1);
    const QString written = lines[lines.size() - 2];
    EXPECT_EQ(written, "Cancelled before any file was written into \"" + QString::fromStdString(site.Path()) + "\".")
        << written.toStdString();
    EXPECT_FALSE(fs::exists(pages)) << "no page of the cancelled run reaches the folder";
    EXPECT_EQ(lines.back(), "Operation was canceled by user.");
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{"Do you want to cancel publish process?"});
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    FreeRunners(f);
}

// Another run asked for while a run goes on (from the menu, or an action)
// starts no dialog over the first one, whose run would stop until the
// dialog closed: it is refused, and a note over the running window says
// why and waits for nothing. The first run ends with the note still open;
// afterwards the same command starts.
TEST(PublishEntryPoints, AnotherRunAskedForDuringARunIsRefusedWithAReasonAndTheFirstGoesOn)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder site;
    TTempFolder pictures;
    std::vector<std::string> chooserHelps;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string& help) {
        chooserHelps.push_back(help);
        return help == "PublishLocally" ? site.Path() : pictures.Path();
    });
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.StartButton()->click(); });
    bool asked = false;
    Once([] { return TfrmDetailProcess::RunningWindow() != nullptr; },
         [&] {
             asked = true;
             f.Window().Actions().ExportImages->trigger();
             f.Shell().ExecuteAction("Action=Export&Type=Froogle", false);
         });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr) << TfrmDetailProcess::ProcessWindows().size() << " runner windows";
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    ASSERT_TRUE(asked) << "the run ended before the other commands were given";
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_EQ(chooserHelps, std::vector<std::string>{"PublishLocally"}) << "no folder was asked for the export";
    for (const TShownBox& box : f.Boxes().Shown())
        EXPECT_EQ(box.message.find("Froogle"), std::string::npos) << "the feed export asked: " << box.message;
    EXPECT_EQ(TfrmDetailProcess::ProcessWindows().size(), 1u);
    const QList<TfrmMessageBox*> notes = runner->findChildren<TfrmMessageBox*>("frmAnotherRunRuns");
    ASSERT_EQ(notes.size(), 2);
    for (TfrmMessageBox* note : notes) {
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->MessageLabel()->text(), QStringLiteral("Another operation is running in its window. Start "
                                                               "this one again once that one has ended."));
    }
    Screenshot(*notes.front(), "another-run-refused");
    QPointer<TfrmMessageBox> first = notes.front();
    QTest::mouseClick(first->AnswerButtons().front(), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return first.isNull(); }));
    FreeRunners(f);

    // With no run going on, the export starts.
    f.Window().Actions().ExportImages->trigger();
    TfrmDetailProcess* exporting = OnlyRunner();
    ASSERT_NE(exporting, nullptr);
    ASSERT_TRUE(WaitFor([&] { return exporting->IsFinished(); }));
    EXPECT_EQ(chooserHelps.back(), "ExportImages");
    FreeRunners(f);
}

// The runs that editors start go through the same check: during Publish
// Locally, the design editor's "Import HTML From Web" and a network
// member's "Refresh catalog information from host database" open no second
// runner window (which would hold the publish until it closed); each is
// refused with the note, and the publish goes on to its end.
TEST(PublishEntryPoints, RunsThatEditorsStartDuringARunAreRefusedWithTheReason)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    THostStandIn host;
    host.PointSettingsHere(f.Root().Settings().IniSettings());
    TTempFolder site;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return site.Path(); });
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.StartButton()->click(); });
    std::optional<bool> imported;
    std::optional<TEditorShell::TFetchEnd> fetched;
    std::size_t windowsMeanwhile = 0;
    Once([] { return TfrmDetailProcess::RunningWindow() != nullptr; },
         [&] {
             TCatalogWindowUI* ui = TCatalogWindowUI::Of(f.Root());
             ASSERT_NE(ui, nullptr);
             std::vector<std::string> params{"URL=" + host.BaseUrl() + "/page.html"};
             imported = ui->RunHtmlPageImport(params, f.Main());
             fetched = ui->FetchFromHost("member", 604, 604, {});
             windowsMeanwhile = TfrmDetailProcess::ProcessWindows().size();
         });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr) << TfrmDetailProcess::ProcessWindows().size() << " runner windows";
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    ASSERT_TRUE(imported.has_value()) << "the run ended before the editors asked";
    EXPECT_FALSE(*imported);
    EXPECT_EQ(fetched, TEditorShell::TFetchEnd::Refused);
    EXPECT_EQ(windowsMeanwhile, 1u) << "no second runner window";
    EXPECT_TRUE(host.Requests().empty()) << "nothing was asked of the host";
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    const QList<TfrmMessageBox*> notes = runner->findChildren<TfrmMessageBox*>("frmAnotherRunRuns");
    EXPECT_EQ(notes.size(), 2);
    for (TfrmMessageBox* note : notes)
        QTest::mouseClick(note->AnswerButtons().front(), Qt::LeftButton);
    FreeRunners(f);
}

// The folder chosen is remembered as soon as it is chosen, whatever becomes
// of the run, and offered next time; a system folder is refused before
// anything is stored.
TEST(PublishEntryPoints, TheSiteFolderIsRememberedAsSoonAsItIsChosen)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder site;
    std::string chosen;
    std::vector<std::string> offered;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string& initial, const std::string&) {
        offered.push_back(initial);
        return chosen;
    });
    auto publish = [&](const std::string& folder, const QString& indexName) {
        chosen = folder;
        WhenShown<TfrmPublishParameters>([indexName](TfrmPublishParameters& dialog) {
            dialog.IndexEdit()->setText(indexName);
            dialog.StartButton()->click();
        });
        f.Shell().ExecuteAction("Action=PublishLocally", false);
        if (TfrmDetailProcess* runner = OnlyRunner())
            WaitFor([&] { return runner->IsFinished(); });
        FreeRunners(f);
    };

    chosen = "/proc";
    // Should the parameters dialog open for it after all, it is cancelled.
    bool refused = false;
    WhenShown<TfrmPublishParameters>([&refused](TfrmPublishParameters& dialog) {
        if (!refused)
            dialog.reject();
    });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    refused = true;
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_NE(f.Boxes().Messages("error").back().find("\"/proc\" is a folder of the system"), std::string::npos);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
    EXPECT_EQ(Property(f, 710), "");

    publish(site.Path(), "..");  // the run fails: no such index file name
    EXPECT_EQ(Property(f, 710), site.Path());
    publish(site.Path(), "index.html");
    EXPECT_TRUE(fs::exists(fs::path(site.Path()) / "index.html"));
    EXPECT_EQ(Property(f, 710), site.Path());
    TTempFolder other;
    // Chosen, then the parameters dialog cancelled: the folder is remembered all the same.
    chosen = other.Path();
    WhenShown<TfrmPublishParameters>([](TfrmPublishParameters& dialog) { dialog.reject(); });
    f.Shell().ExecuteAction("Action=PublishLocally", false);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
    EXPECT_EQ(Property(f, 710), other.Path());
    EXPECT_EQ(offered, (std::vector<std::string>{"", "", site.Path(), site.Path()}));
}

TEST(PublishEntryPoints, PublishByFtpUploadsTheStagedSiteAfterTheLogin)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder serverRoot;
    TFtpTestServer server(serverRoot.Path(), "webmaster", "s3cret");
    // A file an earlier run left in the staging folder is not sent.
    const fs::path staging = fs::path(f.Root().Settings().AppDir()) / "FtpPublish";
    fs::create_directories(staging);
    std::ofstream(staging / "stale.html") << "old";

    WhenShown<TfrmFtpPublishParameters>([&](TfrmFtpPublishParameters& dialog) {
        EXPECT_EQ(dialog.IndexEdit()->text(), "index.html");
        EXPECT_EQ(dialog.MethodBox()->currentText(), "Update changed files");
        // Without a host name Start refuses and the dialog stays.
        dialog.StartButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        // The server typed as an address, its port in it.
        dialog.HostEdit()->setText(QString::fromStdString("ftp://" + server.HostName()));
        Screenshot(dialog, "ftp-parameters-address");
        emit dialog.HostEdit()->editingFinished();
        EXPECT_EQ(dialog.HostEdit()->text(), "127.0.0.1");
        EXPECT_EQ(dialog.PortBox()->value(), server.Port());
        dialog.DirectoryEdit()->setText("shop");
        dialog.UrlEdit()->setText("http://shop.example.com");
        dialog.MethodBox()->setCurrentIndex(0);
        Screenshot(dialog, "ftp-parameters");
        dialog.StartButton()->click();
    });
    // The login: first a wrong password, then the right one.
    int logins = 0;
    std::function<void(TfrmFtpAuthorization&)> login = [&](TfrmFtpAuthorization& dialog) {
        ++logins;
        EXPECT_EQ(dialog.AddressLabel()->text().toStdString(), "ftp://" + server.HostName() + "/shop");
        if (TfrmDetailProcess* runner = OnlyRunner())
            Screenshot(*runner, "ftp-runner");
        dialog.LoginEdit()->setText("webmaster");
        dialog.PasswordEdit()->setText(logins == 1 ? "wrong" : "s3cret");
        dialog.SavePasswordBox()->setChecked(true);
        Screenshot(dialog, "ftp-login");
        if (logins == 1)
            WhenShown<TfrmFtpAuthorization>(login);
        dialog.OkButton()->click();
    };
    WhenShown<TfrmFtpAuthorization>(login);
    f.Boxes().QueueAnswer(mrYes);  // "Create directory?"

    f.Shell().ExecuteAction("Action=PublishByFtp", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    Screenshot(*runner, "ftp-runner-finished");
    const std::string log = runner->LogView()->toPlainText().toStdString();
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << log;
    EXPECT_EQ(logins, 2);
    EXPECT_FALSE(runner->TransferPanel()->isHidden());

    const std::vector<std::string> stored = server.PlacedPaths();
    auto sent = [&](const std::string& path) { return std::find(stored.begin(), stored.end(), path) != stored.end(); };
    EXPECT_TRUE(sent("shop/index.html")) << log;
    EXPECT_TRUE(sent("shop/siteinfo.zip")) << log;
    EXPECT_FALSE(sent("shop/stale.html"));
    EXPECT_FALSE(fs::exists(staging / "stale.html"));
    // The run staged the site in a folder of its own, which goes with the run.
    const std::string path = runner->GetParams().front().substr(5);
    EXPECT_EQ(fs::path(path).parent_path(), staging);
    EXPECT_TRUE(fs::exists(fs::path(path) / "index.html"));

    // The answers are remembered for the next run.
    EXPECT_EQ(Property(f, 714), server.HostName());
    EXPECT_EQ(Property(f, 715), "shop");
    EXPECT_EQ(Property(f, 713), "all");
    EXPECT_EQ(Property(f, 716), "index.html");
    EXPECT_EQ(Property(f, 718), "http://shop.example.com");
    FreeRunners(f);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Property(f, 720), "webmaster");
    EXPECT_FALSE(Property(f, 719).empty());

    // The next run: host and port apart; the login is asked again, filled
    // in with the one the server took.
    WhenShown<TfrmFtpPublishParameters>([&](TfrmFtpPublishParameters& dialog) {
        EXPECT_EQ(dialog.HostEdit()->text().toStdString(), "127.0.0.1");
        EXPECT_EQ(dialog.PortBox()->value(), server.Port());
        EXPECT_EQ(dialog.MethodBox()->currentText(), "Update all files");
        Screenshot(dialog, "ftp-parameters-saved");
        dialog.StartButton()->click();
    });
    std::string filledIn;
    const std::function<void()> stopLoginWait = WhenShown<TfrmFtpAuthorization>([&](TfrmFtpAuthorization& dialog) {
        filledIn = (dialog.LoginEdit()->text() + " " + dialog.PasswordEdit()->text() + " " +
                    (dialog.SavePasswordBox()->isChecked() ? "saved" : "not saved"))
                       .toStdString();
        dialog.OkButton()->click();
    });
    f.Shell().ExecuteAction("Action=PublishByFtp", false);
    TfrmDetailProcess* second = OnlyRunner();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(WaitFor([&] { return second->IsFinished(); }));
    stopLoginWait();
    EXPECT_TRUE(second->GetPublisher()->Succeeded()) << second->LogView()->toPlainText().toStdString();
    EXPECT_EQ(filledIn, "webmaster s3cret saved");
    FreeRunners(f);

    WhenShown<TfrmFtpPublishParameters>([](TfrmFtpPublishParameters& dialog) { dialog.reject(); });
    f.Shell().ExecuteAction("Action=PublishByFtp", false);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

// A login the server refused is not kept: the next run does not offer a
// login name or a password that never worked.
TEST(PublishEntryPoints, AnFtpLoginTheServerRefusedIsNotStored)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TTempFolder serverRoot;
    TFtpTestServer server(serverRoot.Path(), "webmaster", "s3cret");
    WhenShown<TfrmFtpPublishParameters>([&](TfrmFtpPublishParameters& dialog) {
        // The login name typed into the address.
        dialog.HostEdit()->setText(QString::fromStdString("ftp://someone@" + server.HostName()));
        emit dialog.HostEdit()->editingFinished();
        dialog.StartButton()->click();
    });
    int asked = 0;
    std::function<void(TfrmFtpAuthorization&)> login = [&](TfrmFtpAuthorization& dialog) {
        if (++asked > 1)
            return dialog.reject();
        EXPECT_EQ(dialog.LoginEdit()->text(), "someone");
        dialog.PasswordEdit()->setText("wrong");
        dialog.SavePasswordBox()->setChecked(true);
        WhenShown<TfrmFtpAuthorization>(login);
        dialog.OkButton()->click();
    };
    const std::function<void()> stopLoginWait = WhenShown<TfrmFtpAuthorization>(login);
    f.Shell().ExecuteAction("Action=PublishByFtp", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    stopLoginWait();
    const std::string log = runner->LogView()->toPlainText().toStdString();
    EXPECT_EQ(asked, 2) << log;
    EXPECT_NE(log.find("Authorization process was canceled by user"), std::string::npos) << log;
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    FreeRunners(f);
    EXPECT_EQ(Property(f, 714), server.HostName()) << "the server is kept for the next run";
    EXPECT_EQ(Property(f, 720), "");
    EXPECT_EQ(Property(f, 719), "");
}

TEST(PublishEntryPoints, ExportsRunFromTheFileMenuIntoTheChosenFolder)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    struct TCase {
        QAction* TMainWindowActions::*command;
        const char* help;
        int property;
    };
    for (const TCase& c : {TCase{&TMainWindowActions::ExportImages, "ExportImages", 721},
                           TCase{&TMainWindowActions::ExportTemplates, "ExportTemplates", 729}}) {
        SCOPED_TRACE(c.help);
        TTempFolder folder;
        f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string& help) {
            EXPECT_EQ(help, c.help);
            return folder.Path();
        });
        (f.Window().Actions().*c.command)->trigger();
        TfrmDetailProcess* runner = OnlyRunner();
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
        EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
        EXPECT_EQ(Property(f, c.property), folder.Path());
        FreeRunners(f);
    }
    // The template export writes the catalog's templates.
    TTempFolder templates;
    f.Shell().Dialogs().SetFolderChooser([&](const std::string&, const std::string&) { return templates.Path(); });
    f.Window().Actions().ExportTemplates->trigger();
    ASSERT_TRUE(WaitFor([] { return OnlyRunner() && OnlyRunner()->IsFinished(); }));
    EXPECT_FALSE(fs::is_empty(templates.Path()));
    FreeRunners(f);
}

TEST(PublishEntryPoints, ProductFeedExportAsksForTheUserNameFirst)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Shell().ExecuteAction("Action=Export&Type=Froogle", false);
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_NE(f.Boxes().Messages("error").back().find("Froogle user name"), std::string::npos);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());

    // With a user name the feed goes into the chosen file, ".txt" added.
    TCatalogData* data = f.Root().GetCatalogData();
    TFroogleSettings settings;
    settings.UserName = "acme";
    settings.Store(f.Root(), data->GetConnectionFactory().GetConnection(), data->GetCurrentLangCode());
    TTempFolder folder;
    f.Boxes().QueueInput(folder.Path() + "/feed");
    f.Shell().ExecuteAction("Action=Export&Type=Froogle", false);
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_EQ(runner->GetParams().front(), "FileName=" + folder.Path() + "/feed.txt");
    FreeRunners(f);
}

// ---- the hosting service ----------------------------------------------------------------------

// A catalog "shop" of type 1, open, registered with a stand-in host that the settings point at.
struct THostedShop {
    TShellFixture f;
    THostStandIn host;
    THostedShop()
    {
        EXPECT_EQ(f.CreateAndOpen("shop", 1), "");
        host.PointSettingsHere(f.Root().Settings().IniSettings());
        host.RegisterCatalog("shop");
    }
    TfrmDetailProcess* RunAction(const char* action)
    {
        f.Shell().ExecuteAction(action, false);
        TfrmDetailProcess* runner = OnlyRunner();
        if (runner) {
            EXPECT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
        }
        return runner;
    }
};

TEST(PublishEntryPoints, PublishingOnTheHostWithoutAdvancedOptionsMergesBothSidesAtOnce)
{
    THostedShop s;
    WhenShown<TfrmPublishTolvex>([](TfrmPublishTolvex& d) {
        EXPECT_TRUE(d.AdvancedButton()->isVisible());
        // Left to right: "Continue", "Cancel", "Advanced Options", "Help".
        std::vector<std::pair<int, QString>> buttons;
        for (QPushButton* button : d.findChildren<QPushButton*>())
            buttons.emplace_back(button->mapTo(&d, QPoint(0, 0)).x(), button->text());
        std::sort(buttons.begin(), buttons.end());
        QStringList order;
        for (const auto& button : buttons)
            order << button.second;
        EXPECT_EQ(order.join("|").toStdString(), "Continue|Cancel|Advanced Options|Help");
        Screenshot(d, "host-connect");
        d.ContinueButton()->click();
    });
    TfrmDetailProcess* runner = s.RunAction("Action=PublishOnTolvex");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetParams(), (std::vector<std::string>{"SendPacketSize=100", "Synchronization=Merge",
                                                             "ChangesHost=Immediately", "ChangesLocal=Immediately"}));
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_TRUE(runner->TransferPanel()->isVisible());
    EXPECT_GT(s.host.Count("Items", "CatalogCode = 'shop'"), 10);
    FreeRunners(s.f);

    // Cancel in "Connect" starts nothing. The catalog opens again from a timer after the run:
    // the action is asked for once it is open, so that it reaches the "Connect" window.
    ASSERT_TRUE(WaitFor([&] { return s.f.Root().Catalog().IsOpen(); }));
    bool connectShown = false;
    WhenShown<TfrmPublishTolvex>([&connectShown](TfrmPublishTolvex& d) {
        connectShown = true;
        d.reject();
    });
    s.f.Shell().ExecuteAction("Action=PublishOnTolvex", false);
    EXPECT_TRUE(connectShown);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

TEST(PublishEntryPoints, TheAdvancedOptionsKeepTheDeleteBoxesToTheirDirection)
{
    THostedShop s;
    // The run itself stops at the registration check: the parameters are what counts here.
    s.host.Fail("checkcatalog", THostStandIn::TFailure{}, 0);
    WhenShown<TfrmPublishTolvex>([](TfrmPublishTolvex& d) {
        d.AdvancedButton()->click();
        WhenShown<TfrmPublishTolvexAdvanced>([](TfrmPublishTolvexAdvanced& a) {
            EXPECT_TRUE(a.MergeRadio()->isChecked());
            EXPECT_FALSE(a.DeleteHostBox()->isEnabled());
            // A greyed box says what makes it usable.
            EXPECT_EQ(a.DeleteHostBox()->toolTip().toStdString(),
                      "Only with \"Copy changes in local database to server database\"");
            a.LocalToHostRadio()->setChecked(true);
            EXPECT_TRUE(a.DeleteHostBox()->isEnabled());
            EXPECT_TRUE(a.DeleteHostBox()->toolTip().isEmpty());
            EXPECT_EQ(a.DeleteLocalBox()->toolTip().toStdString(),
                      "Only with \"Copy changes in server database to local database\"");
            a.DeleteHostBox()->setChecked(true);
            a.HostToLocalRadio()->setChecked(true);
            EXPECT_FALSE(a.DeleteHostBox()->isChecked()) << "cleared with its direction";
            EXPECT_FALSE(a.DeleteHostBox()->isEnabled());
            a.DeleteLocalBox()->setChecked(true);
            a.SendInPacketsBox()->setChecked(false);
            EXPECT_FALSE(a.PacketSizeEdit()->isEnabled());
            EXPECT_EQ(a.PacketSizeEdit()->toolTip().toStdString(), "Only with \"Send data in packets\"");
            Screenshot(a, "host-advanced-options");
            a.findChild<QPushButton*>("btnContinue")->click();
        });
    });
    TfrmDetailProcess* runner = s.RunAction("Action=PublishOnTolvex");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetParams(),
              (std::vector<std::string>{"Synchronization=HostToLocal", "Delete=Local", "ChangesHost=Immediately",
                                        "ChangesLocal=Immediately"}))
        << "no packets: no packet size";
    EXPECT_FALSE(s.f.Root().Settings().IniSettings().GetBool(siPublishOnTolvexBulkSend, true));
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    FreeRunners(s.f);
}

// A fetch of a member's data cancelled in the question after a failed
// request ends as cancelled, so that the editor asks for nothing more.
TEST(PublishEntryPoints, AFetchFromTheHostCancelledAfterAFailedRequestEndsAsCancelled)
{
    THostedShop s;
    THostStandIn::TFailure refused;
    refused.Kind = THostStandIn::TFailure::HttpStatus;
    refused.Status = 503;
    s.host.Fail("tabledata", refused, 0);
    const auto stopWatching =
        WhenShown<TfrmContinueProcess>([](TfrmContinueProcess& dialog) { dialog.CancelButton()->click(); });
    // The finished window is closed as the user closes it.
    Once(
        [] {
            const std::vector<TfrmDetailProcess*> windows = TfrmDetailProcess::ProcessWindows();
            return !windows.empty() && windows.front()->IsFinished();
        },
        [] { TfrmDetailProcess::ProcessWindows().front()->CancelButton()->click(); });
    const TEditorShell::TFetchEnd end = s.f.Shell().Publishing().FetchFromHostAndWait("remote", 2001, 3, {});
    stopWatching();
    EXPECT_EQ(end, TEditorShell::TFetchEnd::Cancelled);
    EXPECT_EQ(s.host.Actions(), std::vector<std::string>{"tabledata"}) << "asked once, then cancelled";
}

TEST(PublishEntryPoints, StylesAndTablesGoThroughTheHostAccount)
{
    THostedShop s;
    s.host.Fail("xmldata", THostStandIn::TFailure{}, 0);  // nothing needs to arrive
    TPublishingCommands& commands = s.f.Shell().Publishing();
    int accountQuestions = 0;
    commands.SetHostDialogs({{},
                             [](THostSyncChoices& choices) {
                                 // Prefilled from the style upload's list.
                                 EXPECT_TRUE(choices.FromList);
                                 EXPECT_FALSE(choices.StartPageGenerationEnabled);
                                 EXPECT_FALSE(choices.ApplyHostImmediately);
                                 return true;
                             },
                             [&](std::string& user, std::string& password) {
                                 ++accountQuestions;
                                 user = "owner";
                                 password = "pw";
                                 return true;
                             }});
    TfrmDetailProcess* upload = s.RunAction("Action=UploadStyle");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->GetParams(),
              (std::vector<std::string>{"SendPacketSize=100", "Synchronization=Merge", "Delete=Host",
                                        "DisableGeneratePages=yes", "DontGeneratePages=yes", "ChangesHost=Posponded",
                                        "ChangesLocal=Posponded"}));
    EXPECT_EQ(s.host.Requests().front().Field("username"), "owner");
    FreeRunners(s.f);

    // The catalog's own login stays: the catalog reopens after the upload.
    EXPECT_EQ(s.f.Root().GetUserName(), "admin");
    // It opens again from a timer: wait for the opening, not for one pass of the events.
    ASSERT_TRUE(WaitFor([&] { return s.f.Root().Catalog().IsOpen(); }));
    TfrmDetailProcess* tables = s.RunAction("Action=DownloadZarivuro");
    ASSERT_NE(tables, nullptr);
    const std::vector<std::string>& params = tables->GetParams();
    EXPECT_NE(std::find(params.begin(), params.end(), "requestfieldvalue=shop"), params.end());
    EXPECT_NE(std::find(params.begin(), params.end(), "UserName=owner"), params.end());
    EXPECT_EQ(accountQuestions, 2);
    FreeRunners(s.f);

    // A refused account starts nothing.
    commands.SetHostDialogs({{}, {}, [](std::string&, std::string&) { return false; }});
    s.f.Shell().ExecuteAction("Action=DownloadStyle", false);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
    commands.SetHostDialogs({});
}

TEST(PublishEntryPoints, TheReportMenuOfANewCatalogMakesReportsAndListsThem)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    QMenu* menu = f.Window().Menu(TMainMenu::Report);
    ASSERT_TRUE(menu->menuAction()->isVisible());
    QAction* htmlType = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Product list (HTML)")
            htmlType = entry;
    ASSERT_NE(htmlType, nullptr);
    ASSERT_TRUE(htmlType->menu());
    ASSERT_EQ(htmlType->menu()->actions().size(), 1);  // "New Report" alone
    QAction* newReport = htmlType->menu()->actions().front();
    EXPECT_EQ(newReport->text(), "New Report");

    TTempFolder out;
    std::string proposed;
    f.Shell().Publishing().SetReportFileDialog([&](const std::string& name) {
        proposed = name;
        return out.Path() + "/stock";  // no extension: ".html" is added
    });
    // The creation form proposes the file's name; the name typed there names the report.
    std::string proposedName;
    WhenReportFormShown({{"ItemName", "Stock list"}}, TFormAnswer::Ok, "report-creation-form", {},
                        [&](TFrameReportCustomization& frame) { proposedName = FieldValue(frame, "ItemName"); });
    newReport->trigger();
    EXPECT_EQ(proposed, "Product list (HTML).html");
    TfrmDetailProcess* runner = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (runner = OnlyRunner()) != nullptr && runner->IsFinished(); }));
    EXPECT_EQ(proposedName, "stock");
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_TRUE(runner->isVisible()) << "shown once the forms were passed";
    EXPECT_NE(TTempFolder::Read(out.Path() + "/stock.html").find("<h1>Stock list</h1>"), std::string::npos);
    FreeRunners(f);
    // The new report is listed under its type, with a Delete entry.
    ASSERT_TRUE(WaitFor([&] {
        for (QAction* entry : menu->actions())
            if (entry->text() == "Product list (HTML)" && entry->menu() && entry->menu()->actions().size() == 4)
                return entry->menu()->actions().front()->text() == "Stock list";
        return false;
    }));

    // Cancel on the creation form makes no report (the menu was built anew).
    newReport = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Product list (HTML)" && entry->menu())
            for (QAction* command : entry->menu()->actions())
                if (command->text() == "New Report")
                    newReport = command;
    ASSERT_NE(newReport, nullptr);
    WhenReportFormShown({}, TFormAnswer::Cancel);
    newReport->trigger();
    ASSERT_TRUE(WaitFor([&] { return (runner = OnlyRunner()) != nullptr && runner->IsFinished(); }));
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    FreeRunners(f);

    // The form's page is made after its window shows: OK pressed at once
    // waits for it and takes what the form proposes (the file's name).
    bool pressedBeforeThePage = false;
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&pressedBeforeThePage, poll] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        auto* frame = window && window->isVisible() ? dynamic_cast<TFrameReportCustomization*>(
                                                          window->findChild<QWidget*>("TFrameReportCustomization"))
                                                    : nullptr;
        if (!frame) {
            QTimer::singleShot(0, *poll);
            return;
        }
        pressedBeforeThePage = !frame->IsLoaded();
        window->btnContainerOk->click();
        *poll = nullptr;
    };
    newReport = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Product list (HTML)" && entry->menu())
            for (QAction* command : entry->menu()->actions())
                if (command->text() == "New Report")
                    newReport = command;
    ASSERT_NE(newReport, nullptr);
    f.Shell().Publishing().SetReportFileDialog([&](const std::string&) { return out.Path() + "/quick"; });
    QTimer::singleShot(0, *poll);
    newReport->trigger();
    ASSERT_TRUE(WaitFor([&] { return (runner = OnlyRunner()) != nullptr && runner->IsFinished(); }));
    EXPECT_TRUE(pressedBeforeThePage);
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_NE(TTempFolder::Read(out.Path() + "/quick.html").find("<h1>quick</h1>"), std::string::npos);
    FreeRunners(f);
    f.Shell().Publishing().SetReportFileDialog({});
}

TEST(PublishEntryPoints, APdfReportShowsItsFormsAndTakesWhatWasSubmitted)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    // A PDF the run cannot show fails it: the desktop's opener stands in.
    TRecordingOpener opener;
    TTempFolder out;
    f.Shell().Publishing().SetReportFileDialog([&](const std::string&) { return out.Path() + "/stock.pdf"; });
    // The creation form, then the customization form: a title typed there
    // and sent with the form's own Enter leaves the window open; the title
    // changed after it is what OK gives the PDF.
    QPointer<QWidget> creation;
    bool stayedOpen = false;
    WhenReportFormShown({}, TFormAnswer::Ok, nullptr, {}, [&](TFrameReportCustomization& frame) {
        creation = frame.window();
        WhenReportFormShown({{"Title", "Spring stock"}}, TFormAnswer::SendTheFormThenOk, "report-customization-form",
                            creation, {}, {{"Title", "Summer stock"}}, &stayedOpen);
    });
    f.Shell().ExecuteAction("Action=PublishReport&ItemId=600402", false);
    ASSERT_TRUE(WaitFor([] { return !TfrmDetailProcess::ProcessWindows().empty(); }));
    TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    auto* report = dynamic_cast<TPublishReport*>(runner->GetPublisher());
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(stayedOpen) << "the form's own sending does not press OK";
    EXPECT_EQ(report->Submitted(), "Title=Summer+stock&Customized=yes");
    EXPECT_TRUE(IsPdfFile(out.Path() + "/stock.pdf"));
    EXPECT_NE(opener.Opened().find("stock.pdf"), std::string::npos) << "the PDF is shown";
    const int reportId = report->ReportItemId();
    FreeRunners(f);

    // Cancel on the customization form ends the run without a report.
    WhenReportFormShown({}, TFormAnswer::Cancel);
    fs::remove(out.Path() + "/stock.pdf");
    f.Shell().ExecuteAction("Action=PublishReport&ItemId=" + std::to_string(reportId), false);
    ASSERT_TRUE(WaitFor([] { return !TfrmDetailProcess::ProcessWindows().empty(); }));
    runner = TfrmDetailProcess::ProcessWindows().front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    EXPECT_FALSE(fs::exists(out.Path() + "/stock.pdf"));
    FreeRunners(f);

    // A form that does not generate shows why, and its OK submits nothing: no report.
    TCatalogData* data = f.Root().GetCatalogData();
    TImportedItems(f.Root(), data->GetConnectionFactory().GetConnection(), data->GetCatalogCode(), f.Boxes())
        .SetText(600404, "XmlData", "XXX", "<xsl:stylesheet version=\"1.0\" "
                                           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template>");
    std::string page;
    WhenReportFormShown({}, TFormAnswer::Ok, "report-form-error", {}, [&](TFrameReportCustomization& frame) {
        bool done = false;
        frame.View()->page()->toPlainText([&](const QString& text) {
            page = text.toStdString();
            done = true;
        });
        WaitFor([&] { return done; });
    });
    f.Shell().ExecuteAction("Action=PublishReport&ItemId=" + std::to_string(reportId), false);
    ASSERT_TRUE(WaitFor([] { return !TfrmDetailProcess::ProcessWindows().empty(); }));
    runner = TfrmDetailProcess::ProcessWindows().front();
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_FALSE(runner->GetPublisher()->Succeeded());
    EXPECT_FALSE(fs::exists(out.Path() + "/stock.pdf"));
    EXPECT_FALSE(page.empty()) << "the error is shown";
    FreeRunners(f);
    f.Shell().Publishing().SetReportFileDialog({});
}

// The source tab's text area of the template open in the main editor.
TSourceTextEdit* TemplateSource(TShellFixture& f)
{
    if (!f.Editor().Container() || !f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"))
        return nullptr;
    QCoreApplication::processEvents();
    for (TSourceTextEdit* edit : f.EditorPane()->findChildren<TSourceTextEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

TEST(PublishEntryPoints, ARestoredTemplateOpensAgainSoThatNoSaveWritesTheOldTextBack)
{
    TShellFixture f(true, RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MIN(ItemId) AS M FROM Items WHERE ItemType = 501");
    const int master = static_cast<int>(query->Open(true).Field("M").AsInteger());
    query.Release();
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(master, 0, "", ""));
    TSourceTextEdit* source = TemplateSource(f);
    ASSERT_NE(source, nullptr);
    const std::string shipped = source->Text();
    source->SetText(shipped + "<!-- AUDITX -->");
    f.Editor().SetModified();
    ASSERT_TRUE(f.Editor().Save());

    TfrmDetailProcess* runner = f.Shell().Publishing().ExchangeTemplateWithStyles(master, true);
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    ASSERT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    const QString log = runner->LogView()->toPlainText();
    EXPECT_TRUE(log.contains("The template was restored from the styles database.")) << log.toStdString();
    EXPECT_FALSE(log.contains("export")) << log.toStdString();

    // The editor shows the restored text, and a later save keeps it.
    EXPECT_EQ(f.Editor().GetItemId(), master);
    source = TemplateSource(f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Text().find("AUDITX"), std::string::npos);
    source->SetText(source->Text() + "<!-- Z2 -->");
    f.Editor().SetModified();
    ASSERT_TRUE(f.Editor().Save());
    const std::string stored =
        TImportedItems::ReadText(f.Root(), f.Main(), f.Data().GetCatalogCode(), master, "XmlData", "XXX");
    EXPECT_EQ(stored.find("AUDITX"), std::string::npos);
    EXPECT_NE(stored.find("Z2"), std::string::npos);
    FreeRunners(f);
}

// Unsaved edits of the template are what the restore replaces: the question
// comes before the restore (No leaves the edits and starts nothing), and
// after the restore no save question can write the old text back.
TEST(PublishEntryPoints, ARestoreOverUnsavedEditsAsksFirstAndDropsThemOnceChosen)
{
    TShellFixture f(true, RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MIN(ItemId) AS M FROM Items WHERE ItemType = 501");
    const int master = static_cast<int>(query->Open(true).Field("M").AsInteger());
    query.Release();
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(master, 0, "", ""));
    TSourceTextEdit* source = TemplateSource(f);
    ASSERT_NE(source, nullptr);
    source->setFocus();
    QTest::keyClick(source, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(source, "<!-- AUDITY -->");
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    const std::string question = "The template has changes that were not saved. The restore replaces them with "
                                 "the template of the styles database. Restore it anyway?";

    f.Boxes().QueueAnswer(mrNo);
    EXPECT_EQ(f.Shell().Publishing().ExchangeTemplateWithStyles(master, true), nullptr);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{question});
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty()) << "no restore started";
    EXPECT_NE(source->Text().find("AUDITY"), std::string::npos) << "the edits stay";

    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrYes);
    TfrmDetailProcess* runner = f.Shell().Publishing().ExchangeTemplateWithStyles(master, true);
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    ASSERT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{question})
        << "no save question after the restore";
    EXPECT_EQ(f.Editor().GetItemId(), master);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    source = TemplateSource(f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Text().find("AUDITY"), std::string::npos);
    const std::string stored =
        TImportedItems::ReadText(f.Root(), f.Main(), f.Data().GetCatalogCode(), master, "XmlData", "XXX");
    EXPECT_EQ(stored.find("AUDITY"), std::string::npos);
    FreeRunners(f);
}

TEST(PublishEntryPoints, ExportCatalogTemplateToStylesAsksForATemplateNotAFolder)
{
    TShellFixture f(true, RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MIN(ItemId) AS F, (SELECT MIN(ItemId) FROM Items WHERE ItemType = 501) AS M FROM Items "
                  "WHERE ItemType = 2 AND ParentItemId = 5");
    TAbstractRecordset& row = query->Open(true);
    const int master = static_cast<int>(row.Field("M").AsInteger());
    const int folder = static_cast<int>(row.Field("F").AsInteger());
    query.Release();
    f.AnswerPagesInTurn({folder, master});
    f.Window().Actions().ExportCatalogTemplateToStyles->trigger();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Please select template."}) << "a folder first";
    TfrmDetailProcess* runner = OnlyRunner();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    const std::vector<std::string>& params = runner->GetPublisher()->GetParams();
    EXPECT_NE(std::find(params.begin(), params.end(), "ItemId=" + std::to_string(master)), params.end());
    EXPECT_EQ(std::find(params.begin(), params.end(), "Import=yes"), params.end()) << "the export direction";
    FreeRunners(f);

    // A cancelled picker starts nothing.
    f.Window().Actions().ExportCatalogTemplateToStyles->trigger();
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());

    // The program's own picker, closed with Cancel.
    f.Shell().Dialogs().SetPageChooser({});
    bool shown = false;
    WhenShown<TfrmFrameContainer>([&](TfrmFrameContainer& picker) {
        shown = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        WaitFor([&] { return std::chrono::steady_clock::now() > until; });
        Screenshot(picker, "select-template");
        picker.btnContainerCancel->click();
    });
    f.Window().Actions().ExportCatalogTemplateToStyles->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

TEST(PublishEntryPoints, OperationsThatAreNotBuiltSaySo)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    for (const char* action : {"Action=CoCManagement"}) {
        SCOPED_TRACE(action);
        const std::size_t before = f.Boxes().Messages("information").size();
        f.Shell().ExecuteAction(action, false);
        ASSERT_EQ(f.Boxes().Messages("information").size(), before + 1);
        EXPECT_NE(f.Boxes().Messages("information").back().find("is not available yet"), std::string::npos);
    }
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

namespace {

// An update server on 127.0.0.1 with one list and the archives it names.
class TUpdateServer {
public:
    TUpdateServer()
    {
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.path.rfind("/files/", 0) == 0) {
                ++archiveRequests;
                // Held back until the test lets it go (a minute at most).
                for (int i = 0; i < 12000 && hold; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            const auto found = files_.find(request.path);
            if (found == files_.end())
                response.status = 404;
            else
                response.set_content(found->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~TUpdateServer()
    {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Serves a list with one required file of that name and content, then
    // starts. Damaged: the archive is no zlib stream (its size and CRC-32 listed as served).
    void Start(const std::string& name, const std::string& content, bool damaged = false)
    {
        uLongf size = compressBound(static_cast<uLong>(content.size()));
        std::string packed(size, '\0');
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                  static_cast<uLong>(content.size()), 9);
        packed.resize(size);
        if (damaged)
            packed = std::string(64, 'x');
        auto crc = [](const std::string& bytes) {
            return std::to_string(static_cast<std::int32_t>(TCRC32::CalcStringCRC(bytes)));
        };
        files_["/files/" + name + ".z"] = packed;
        files_["/list.xml"] = "<?xml version=\"1.0\"?><client><latest><download-url>" + Url("/files") +
                              "</download-url><file><name>" + name + "</name><archive>" + name +
                              ".z</archive><archivesize>" + std::to_string(packed.size()) +
                              "</archivesize><archivecrc32>" + crc(packed) + "</archivecrc32><path></path><size>" +
                              std::to_string(content.size()) + "</size><crc32>" + crc(content) +
                              "</crc32><version>2.0</version><required>yes</required></file></latest></client>";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }

    std::atomic<int> archiveRequests{0};
    // While set, archive requests wait.
    std::atomic<bool> hold{false};

private:
    httplib::Server server_;
    std::map<std::string, std::string> files_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST(PublishEntryPoints, SoftwareUpdateFromTheHelpMenuDownloadsAndAsksToRestart)
{
    TShellFixture f;
    TUpdateServer server;
    server.Start("notes.txt", "the new notes");
    f.Root().Settings().IniSettings().SetString(siSoftwareUpdateURL, server.Url("/list.xml"));
    f.Boxes().QueueAnswer(mrYes);  // "Need to download 1 file(s) ..."
    f.Boxes().QueueAnswer(mrYes);  // restart to register the update

    f.Window().Actions().SoftwareUpdate->trigger();
    TfrmDetailProcess* runner = f.Shell().Publishing().UpdateWindow();
    ASSERT_NE(runner, nullptr);
    ASSERT_TRUE(WaitFor([&] { return runner->IsFinished(); }));
    Screenshot(*runner, "software-update");
    const std::string log = runner->LogView()->toPlainText().toStdString();
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << log;
    EXPECT_FALSE(runner->TransferPanel()->isHidden());
    EXPECT_NE(runner->ReceivedText(), "0");
    const fs::path update = fs::path(f.Root().Settings().AppDir()) / "update";
    EXPECT_TRUE(fs::exists(update / "doupdate")) << log;

    // Agreeing to restart closes the program with the updater's arguments.
    EXPECT_TRUE(WaitFor([] { return UpdateArguments == "restart 1000"; }));
    UpdateArguments.clear();
    UpdateOnExit = false;
}

TEST(PublishEntryPoints, SoftwareUpdateOfGivenFilesRunsModallyAndAppliesAtOnce)
{
    TShellFixture f;
    TUpdateServer server;
    server.Start("notes.txt", "the new notes");
    f.Root().Settings().IniSettings().SetString(siSoftwareUpdateURL, server.Url("/list.xml"));
    f.Boxes().QueueAnswer(mrYes);  // "Need to download 1 file(s) ..."
    // The user closes the finished window.
    WhenShown<TfrmDetailProcess>([](TfrmDetailProcess& window) {
        WaitFor([&] { return window.IsFinished(); });
        window.CancelButton()->click();
    });
    const std::vector<std::string> files{"notes.txt"};
    EXPECT_TRUE(f.Root().RunSoftwareUpdate(&files, true));
    const fs::path placed = fs::path(f.Root().Settings().AppDir()) / "notes.txt";
    std::ifstream in(placed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the new notes");
    EXPECT_FALSE(fs::exists(fs::path(f.Root().Settings().AppDir()) / "update" / "doupdate"));
    EXPECT_TRUE(UpdateArguments.empty());
    UpdateOnExit = false;
}

// The main window is closed while an update downloads a damaged archive and
// no catalog is open: the update's question decides. No keeps the window
// and the run, whose error dialog then comes and ends it with Cancel; Yes
// cancels the download, and the window closes once the run has ended.
TEST(PublishEntryPoints, ClosingTheMainWindowDuringAFailingUpdateDownloadEndsTheRun)
{
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        TShellFixture f;
        TUpdateServer server;
        server.hold = true;
        server.Start("slow.jpg", "picture bytes", true);
        f.Root().Settings().IniSettings().SetString(siSoftwareUpdateURL, server.Url("/list.xml"));
        f.Boxes().QueueAnswer(mrYes);   // "Need to download 1 file(s) ..."
        f.Boxes().QueueAnswer(answer);  // "Do you want to cancel software update?"
        bool refusedForNow = false;
        Once([&] { return server.archiveRequests > 0; }, [&] {
            f.Window().close();
            refusedForNow = f.Window().isVisible();
            server.hold = false;
        });
        int errorDialogs = 0;
        const auto stopWatching = WhenShown<TfrmContinueProcess>([&](TfrmContinueProcess& dialog) {
            ++errorDialogs;
            dialog.CancelButton()->click();
        });

        f.Window().Actions().SoftwareUpdate->trigger();
        QPointer<TfrmDetailProcess> runner = f.Shell().Publishing().UpdateWindow();
        ASSERT_NE(runner, nullptr);
        ASSERT_TRUE(WaitFor([&] { return !runner || runner->IsFinished(); }));
        ASSERT_TRUE(runner);
        stopWatching();
        const std::string log = runner->LogView()->toPlainText().toStdString();
        EXPECT_TRUE(refusedForNow) << "the program does not end under a run";
        EXPECT_EQ(f.Boxes().Messages("question").back(), "Do you want to cancel software update?");
        EXPECT_EQ(errorDialogs, answer == mrNo ? 1 : 0);
        EXPECT_EQ(server.archiveRequests.load(), 1);
        EXPECT_TRUE(runner->GetPublisher() && !runner->GetPublisher()->Succeeded());
        EXPECT_NE(log.rfind("Operation was canceled by user."), std::string::npos) << log;
        if (answer == mrYes) {
            EXPECT_TRUE(WaitFor([&] { return !f.Window().isVisible(); })) << "closed once the run ended";
        } else {
            EXPECT_TRUE(f.Window().isVisible());
        }
        UpdateOnExit = false;
    }
}
