// Every window's Help button, and F1 in it, open the page about that window,
// never the contents page; the page a user reads there says what a catalog
// of the open catalog's type shows.
#include "DialogWaits.h"
#include "MainWindowClicks.h"
#include "ShellFixture.h"
#include "editors/framework/HelpShown.h"

#include "editors/Registration.h"
#include "editors/framework/html/frmProperties.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "generation/ui/frmSelectStyle.h"
#include "publishing/ui/frmFtpAuthorization.h"
#include "publishing/ui/frmFtpPublishParameters.h"
#include "publishing/ui/frmImportWebSite.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "shell/SelectDirectory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window's button captioned "Help" that shows; null when it has none, or more than one.
QAbstractButton* HelpButton(QWidget& window)
{
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && button->text().remove('&') == "Help") {
            if (found)
                return nullptr;
            found = button;
        }
    return found;
}

// What the help window shows: "page#anchor" and the section's text; "none" when it did not open.
struct TShownHelp {
    std::string Where = "none";
    QString Text;
};

TShownHelp ShownHelp(THelpSystem& help)
{
    TShownHelp shown;
    if (!help.Window() || !help.Window()->isVisible())
        return shown;
    const help_shown::TShown page = help_shown::Shown(*help.Window());
    shown.Where = (page.Page + "#" + page.Anchor).toStdString();
    shown.Text = page.Title + " " + page.Section;
    help.Window()->close();
    return shown;
}

// The help window closed, the Help button of the window clicked, then F1
// pressed in it: what each showed.
std::pair<TShownHelp, TShownHelp> HelpOfWindow(THelpSystem& help, QWidget& window)
{
    if (help.Window())
        help.Window()->close();
    std::pair<TShownHelp, TShownHelp> shown;
    if (QAbstractButton* button = HelpButton(window)) {
        QTest::mouseClick(button, Qt::LeftButton);
        shown.first = ShownHelp(help);
    }
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key_F1);
    shown.second = ShownHelp(help);
    return shown;
}

class HelpButtons : public ::testing::Test {
protected:
    HelpButtons() : f(true, RegisterFrameworkClasses, true) {}

    THelpSystem& Help() { return *f.Shell().Help(); }

    // Opens the window from the menu entry, reads what its Help button and
    // F1 show, and closes it; false when the window did not open.
    template <class T>
    bool Read(const std::vector<QString>& menu, std::pair<TShownHelp, TShownHelp>& shown)
    {
        bool seen = false;
        WhenShown<T>([&](T& window) {
            seen = true;
            shown = HelpOfWindow(Help(), window);
            static_cast<QDialog&>(window).reject();
        });
        Trigger(MenuEntry(f.Window(), menu));
        return seen;
    }

    TShellFixture f;
};

// The windows a user opens from the menus, each with its Help button and F1:
// the page about the window and the section the window is, named there.
TEST_F(HelpButtons, EachWindowsHelpButtonAndF1OpenThePageAboutIt)
{
    std::pair<TShownHelp, TShownHelp> initial;
    ASSERT_EQ(f.CreateAndOpen("shop", 1, [&](TfrmFrameContainer& window) {
        initial = HelpOfWindow(Help(), window);
        window.btnContainerOk->click();
    }), "");
    f.Window().show();
    f.Shell().Dialogs().SetPageChooser([](int&, std::string&) { return false; });

    struct TCase {
        const char* window;
        std::string where;
        const char* words;  // what the section names
        std::pair<TShownHelp, TShownHelp> shown;
    };
    std::vector<TCase> cases{
        {"Initial Settings", "login.html#initial", "Catalog Language", initial},
        {"Select Directory (publish folder)", "publishing.html#locally", "Publish Locally", {}},
        {"Select Directory (exported pictures)", "images.html#export", "Export / Images", {}},
        {"Create/Update Catalog for (FTP)", "publishing.html#ftp", "Default Directory on Host", {}},
        {"Import Web Site", "login.html#website", "Link depth", {}},
        {"Modify Web Page Template and Style", "styles.html#dialog", "Color Scheme", {}},
    };
    EXPECT_TRUE(Read<TfrmSelectDirectory>({"Web", "Publish Locally..."}, cases[1].shown));
    EXPECT_TRUE(Read<TfrmSelectDirectory>({"File", "Export", "Images"}, cases[2].shown));
    EXPECT_TRUE(Read<TfrmFtpPublishParameters>({"Web", "Publish by FTP..."}, cases[3].shown));
    EXPECT_TRUE(Read<TfrmImportWebSite>({"File", "Import", "Web Site..."}, cases[4].shown));
    EXPECT_TRUE(Read<TfrmSelectStyle>({"Catalog", "Apply New Style..."}, cases[5].shown));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.window);
        for (const TShownHelp* shown : {&c.shown.first, &c.shown.second}) {
            SCOPED_TRACE(shown == &c.shown.first ? "the Help button" : "F1");
            EXPECT_EQ(shown->Where, c.where);
            EXPECT_TRUE(shown->Text.contains(c.words)) << shown->Text.toStdString();
        }
    }
}

// The windows that open in the middle of a run or of an edit: the FTP login
// and an element's properties in the design view.
TEST_F(HelpButtons, TheFtpLoginAndTheElementPropertiesShowTheirPages)
{
    TFtpLogin login;
    login.Address = "ftp://127.0.0.1:2121";
    TfrmFtpAuthorization ftp(login, nullptr, &f.Window());
    TfrmProperties properties("P", {{"class", "intro"}}, false, &f.Window());
    const std::pair<QWidget*, std::string> windows[] = {{&ftp, "publishing.html#ftplogin"},
                                                        {&properties, "pages.html#elementproperties"}};
    for (const auto& [window, where] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        const auto [button, key] = HelpOfWindow(Help(), *window);
        EXPECT_EQ(button.Where, where);
        EXPECT_EQ(key.Where, where);
        window->hide();
    }
}

// The library of pictures in the editor pane has one Help, the editor's
// (the tree pane beside it has its own, about the tree).
TEST_F(HelpButtons, TheImagesLibraryHasOneHelpButton)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Window().show();
    Trigger(MenuEntry(f.Window(), {"View", "Images Library"}));
    QWidget& editorArea = *f.EditorPane()->parentWidget();
    QAbstractButton* help = HelpButton(editorArea);
    ASSERT_NE(help, nullptr) << "none, or more than one";
    EXPECT_EQ(help->objectName().toStdString(), "btnMainEditorHelp");
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(ShownHelp(Help()).Where, "images.html#management");
}

// Help read in a catalog says what a catalog of that type shows: the
// catalog options and the hotel's and a room's tabs of each hotel type, read
// where the user opens them.
TEST_F(HelpButtons, TheHelpOfACatalogSaysWhatItsTypeShows)
{
    struct TCase {
        int type;
        std::vector<QString> menu;  // opens the editor
        QString tab;                // the tab the help is asked on
        std::vector<QString> says, saysNot;
    };
    const TCase cases[] = {
        {1, {"Catalog", "Catalog Options..."}, "Basic", {"Locale", "Froogle Options"}, {"for the administrator, Users"}},
        {3, {"Catalog", "Catalog Options..."}, "Basic", {"Basic", "one language"}, {"Locale", "Catalog Languages"}},
        {3, {"Catalog", "Company Information..."}, "Hotel Info", {"Total number of rooms"}, {"Check-in", "Rating"}},
        {5, {"Catalog", "Company Information..."}, "Hotel Info", {"Rating", "Allotment"}, {"Check-in", "Proximity"}},
        {8, {"Catalog", "Company Information..."}, "Hotel Info", {"Check-in time"}, {"Rating", "Proximity"}},
        {3, {"Catalog", "Company Information..."}, "Seasons", {"Seasons", "Description"}, {"Prices per season"}},
        {5, {"Catalog", "Company Information..."}, "Payments", {"Payment forms", "Price notes", "Seasons"}, {}},
        {8, {"Catalog", "Company Information..."}, "Payments", {"Payment forms"}, {"Price notes"}},
    };
    int made = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE("catalog type " + std::to_string(c.type) + ", tab " + c.tab.toStdString());
        if (f.Root().Catalog().IsOpen()) {
            ASSERT_TRUE(f.Root().CloseCatalog());
        }
        ASSERT_EQ(f.CreateAndOpen("c" + std::to_string(c.type) + "n" + std::to_string(++made), c.type), "");
        f.Window().show();
        Trigger(MenuEntry(f.Window(), c.menu));
        QTabWidget* tabs = nullptr;
        int index = -1;
        for (QTabWidget* found : f.EditorPane()->findChildren<QTabWidget*>())
            for (int i = 0; i < found->count(); ++i)
                if (found->tabText(i).remove('&') == c.tab) {
                    tabs = found;
                    index = i;
                }
        ASSERT_NE(tabs, nullptr) << "no tab " << c.tab.toStdString();
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QCoreApplication::processEvents();
        QPushButton* help = f.Window().findChild<QPushButton*>("btnMainEditorHelp");
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton);
        const TShownHelp shown = ShownHelp(Help());
        ASSERT_NE(shown.Where, "none");
        EXPECT_NE(shown.Where, "index.html#") << "the contents page";
        const QString page = help_shown::PlainText(Help().Window()->ShownHtml());
        for (const QString& words : c.says)
            EXPECT_TRUE(page.contains(words)) << shown.Where << " does not say \"" << words.toStdString() << "\"";
        for (const QString& words : c.saysNot)
            EXPECT_FALSE(page.contains(words)) << shown.Where << " says \"" << words.toStdString() << "\"";
        ASSERT_TRUE(f.CancelButton());
        if (f.CancelButton()->isEnabled())
            f.CancelButton()->click();
    }
}

}  // namespace
