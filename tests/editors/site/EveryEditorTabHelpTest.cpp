// F1 on every tab of every item editor of every shipped catalog type (the
// item types of both trees and of the Catalog and View menus, in the simple
// and in the advanced mode): the key pressed on the tab's control opens the
// help window at a page about that tab, one that names the tab's caption in
// its title or in the section it opens at, never the contents page.
#include "../framework/HelpShown.h"
#include "../framework/PlaceholderPages.h"
#include "../framework/ShippedItemTypes.h"

#include "editors/Registration.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "storage/ShippedData.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace shipped_item_types;

// The control F1 is pressed on in a tab's page: the one with the keyboard when it is there,
// else the first that takes it, else the page.
QWidget* KeyTarget(QWidget* page)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        return focus;
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->isVisibleTo(page) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus))
            return child;
    return page;
}

class EveryEditorTabHelp : public testing::TestWithParam<TCase> {};

TEST_P(EveryEditorTabHelp, F1OnEachTabOpensAPageAboutIt)
{
    const TCase& c = GetParam();
    TMainWindowFixture f(RegisterFrameworkClasses, c.advanced);
    // The program's help pages, as an installed program has them.
    EnsureShippedFolders(f.Home().Path(), TShippedData::BuildTreeDataDir());
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    help->Initialize();
    ASSERT_EQ(f.CreateAndOpen("shop", c.catalogType), "");
    try {
        OpenItemOfType(f, c);
        if (testing::Test::HasFatalFailure())
            return;
    } catch (const std::exception& e) {
        FAIL() << "opening the item raised: " << e.what();
    }
    f.Window().show();
    f.Window().activateWindow();

    // Presses F1 on the control and says what the help window shows.
    const auto pressF1 = [&](QWidget* target, const QString& caption) {
        if (help->Window())
            help->Window()->close();
        const std::vector<std::string> aliases = help->F1Aliases(target);
        QTest::keyClick(target, Qt::Key_F1);
        SCOPED_TRACE("tab \"" + caption.toStdString() + "\", F1 on " + target->objectName().toStdString() +
                     ", aliases " + testing::PrintToString(aliases));
        ASSERT_NE(help->Window(), nullptr) << "F1 opened no help";
        ASSERT_TRUE(help->Window()->isVisible()) << "F1 opened no help";
        const help_shown::TShown shown = help_shown::Shown(*help->Window());
        EXPECT_FALSE(shown.Page == "index.html" && shown.Anchor.isEmpty()) << "the contents page";
        if (!caption.isEmpty()) {
            EXPECT_TRUE(shown.Title.contains(caption, Qt::CaseInsensitive) ||
                        shown.Section.contains(caption, Qt::CaseInsensitive))
                << shown.Page.toStdString() << "#" << shown.Anchor.toStdString() << " does not name \""
                << caption.toStdString() << "\"";
        }
    };

    QWidget& pane = *f.EditorPane();
    const std::size_t clicked = VisitEveryTab(pane, [&](QTabWidget& tabs, int i) {
        pressF1(KeyTarget(tabs.widget(i)), tabs.tabText(i).remove('&'));
    });
    if (clicked == 0)
        pressF1(KeyTarget(&pane), QString());
    if (help->Window())
        help->Window()->close();
}

INSTANTIATE_TEST_SUITE_P(ShippedCatalogTypes, EveryEditorTabHelp, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
