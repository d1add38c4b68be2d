// What the main window says: "Preview Local Site" says where the locally
// published site is (a browser that fails to start tells the program
// nothing), and with nothing published says so.
#include "MainWindowClicks.h"
#include "ShellFixture.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"

#include <QDesktopServices>
#include <QUrl>

#include <gtest/gtest.h>

// Takes the addresses the program asks the desktop to open, in place of a browser.
class TPreviewUrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList Opened;
public slots:
    void Open(const QUrl& url) { Opened << url.toLocalFile(); }
};

namespace {

TEST(PreviewLocalSite, SaysWhereTheSiteIsOrThatNothingWasPublished)
{
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TPreviewUrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    struct TUnset {
        ~TUnset() { QDesktopServices::unsetUrlHandler("file"); }
    } unset;

    QAction* preview = MenuEntry(f.Window(), {"Web", "Preview Local Site"});
    ASSERT_NE(preview, nullptr);
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(catcher.Opened.isEmpty());
    EXPECT_EQ(f.Boxes().Messages("information"),
              std::vector<std::string>{"The site has not been published to a folder yet: publish it locally first."});

    TCatalogData& data = *f.Root().GetCatalogData();
    data.SetCatalogProperty(kPropertyLocalFolder, "/srv/my site", data.GetConnectionFactory().GetConnection());
    data.SetCatalogProperty(kPropertyIndexFileName, "index.html", data.GetConnectionFactory().GetConnection());
    f.Boxes().Clear();
    preview->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(catcher.Opened, QStringList{"/srv/my site/index.html"});
    ASSERT_EQ(f.Boxes().Messages("information").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("information").front().find("/srv/my site/index.html"), std::string::npos)
        << f.Boxes().Messages("information").front();
}

}  // namespace

#include "WordingTest.moc"
