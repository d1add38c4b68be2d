// What the main window says: "Preview Local Site" opens the locally
// published site without a word, says where it is when no browser could be
// started for it, and with nothing published says so.
#include "MainWindowClicks.h"
#include "ShellFixture.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// Takes the addresses the program asks the desktop to open, in place of a browser.
class TPreviewUrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    void Open(const QUrl& url) { Opened << url.toLocalFile(); }
};

namespace {

TEST(PreviewLocalSite, OpensTheSiteAndSpeaksOnlyWhenNothingWasPublishedOrNoBrowserStarted)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    auto catcher = std::make_unique<TPreviewUrlCatcher>();
    QDesktopServices::setUrlHandler("file", catcher.get(), "Open");
    struct TUnset {
        ~TUnset() { QDesktopServices::unsetUrlHandler("file"); }
    } unset;

    QAction* preview = MenuEntry(f.Window(), {"Web", "Preview Local Site"});
    ASSERT_NE(preview, nullptr);
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(catcher->Opened.isEmpty());
    EXPECT_EQ(f.Boxes().Messages("information"),
              std::vector<std::string>{"The site has not been published to a folder yet: publish it locally first."});

    TCatalogData& data = *f.Root().GetCatalogData();
    data.SetCatalogProperty(kPropertyLocalFolder, "/srv/my site", data.GetConnectionFactory().GetConnection());
    data.SetCatalogProperty(kPropertyIndexFileName, "index.html", data.GetConnectionFactory().GetConnection());
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(catcher->Opened, QStringList{"/srv/my site/index.html"});
    EXPECT_TRUE(f.Boxes().Shown().empty()) << "the browser shows the page: nothing to say";

    // The desktop of the tests (offscreen) starts no browser for a file.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{
                  "No web browser could be started. Open this page in a browser: /srv/my site/index.html"});
}

}  // namespace

#include "WordingTest.moc"
