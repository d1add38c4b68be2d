// Local publishing of a catalog of a shipped type in the runner window: once
// the run has ended, Preview opens the site's index page with the desktop's
// opener (a stand-in "xdg-open" on PATH records what it was asked to open)
// and closes the window.
#include "QtTestApplication.h"

#include "generation/StyleFixture.h"

#include "publishing/PublishLocally.h"
#include "publishing/ui/frmDetailProcess.h"
#include "support/RecordingOpener.h"
#include "support/TempFolder.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(RunnerWindowPreview, PreviewAfterLocalPublishingOpensTheSite)
{
    EnsureQtApplication();
    TStyleProgram program{1};
    TTempFolder site;
    TRecordingOpener opener;
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &program.fixture.Gui();
    QPointer<TfrmDetailProcess> window = new TfrmDetailProcess(environment);
    window->CreatePublisher(
        {"Path=" + site.Path(), "LangCode=", "IndexFileName=index.html"},
        [&](std::vector<std::string>& params, TAbstractDBConnection* connection, TPublisherRunner& runner) {
            return std::make_unique<TPublishLocally>(
                params, *connection, TPublisherEnvironment{program.fixture.Gui(), nullptr, &runner, &program.Root()});
        },
        &program.Connection());
    window->StartProcess();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->IsFinished(); }, 60000));
    ASSERT_TRUE(window->GetPublisher()->Succeeded()) << window->LogView()->toPlainText().toStdString();
    ASSERT_TRUE(window->PreviewButton()->isVisible());

    window->PreviewButton()->click();
    const std::string opened = opener.Opened();
    EXPECT_EQ(opened, site.Path() + "/index.html");
    EXPECT_TRUE(fs::exists(opened));
    // The index page leads to the home page of the default language, which was written.
    std::ifstream index(opened);
    const std::string redirect(std::istreambuf_iterator<char>(index), {});
    const std::string lang = program.Data().GetDefaultLangCode();
    EXPECT_NE(redirect.find(lang + "/index.html"), std::string::npos) << redirect;
    EXPECT_TRUE(fs::exists(fs::path(site.Path()) / lang / "index.html"));
    // Preview closes the window (a finished window may be freed at once), in
    // the event loop's own time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 60000));
    delete window.data();
}

// Where no program can show the site, Preview says so and where the site
// is, and the window stays for the user to read it.
TEST(RunnerWindowPreview, PreviewWithoutABrowserSaysWhereTheSiteIs)
{
    EnsureQtApplication();
    TStyleProgram program{1};
    TTempFolder site;
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &program.fixture.Gui();
    QPointer<TfrmDetailProcess> window = new TfrmDetailProcess(environment);
    window->CreatePublisher(
        {"Path=" + site.Path(), "LangCode=", "IndexFileName=index.html"},
        [&](std::vector<std::string>& params, TAbstractDBConnection* connection, TPublisherRunner& runner) {
            return std::make_unique<TPublishLocally>(
                params, *connection, TPublisherEnvironment{program.fixture.Gui(), nullptr, &runner, &program.Root()});
        },
        &program.Connection());
    window->StartProcess();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->IsFinished(); }, 60000));
    ASSERT_TRUE(window->GetPublisher()->Succeeded());

    // No opener on the path.
    TTempFolder empty;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", empty.Path().c_str(), 1);
    QTest::mouseClick(window->PreviewButton(), Qt::LeftButton);
    ::setenv("PATH", path.c_str(), 1);
    const QString said = "No web browser to show the site was found: open \"" +
                         QString::fromStdString(site.Path()) + "/index.html\" from its folder";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window && window->LogView()->toPlainText().contains(said); }, 60000))
        << (window ? window->LogView()->toPlainText().toStdString() : std::string("the window went"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()) << "the window stays";
    delete window.data();
}

}  // namespace
