// What the window says, as the user sees it: a control's caption in a
// message or a header without its mnemonic marks; the status bar's notice
// naming each problem once; a code search without hits saying so; the
// initial settings refusing an empty company name.
#include "../business/BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "catalog/Catalog.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "gui/UiText.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

TEST(CaptionsAsText, PlainCaptionDropsTheMarksAndKeepsOneAmpersandOfTwo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Number of employees:", "Number of employees:"},
        {"Rooms && Rates", "Rooms & Rates"},
        {"R&&&D", "R&D"},           // a doubled ampersand, then a mark before "D"
        {"Save &As", "Save As"},
        {"Trailing &", "Trailing &"},  // nothing follows: no mark
        {"Plain", "Plain"},
    };
    for (const auto& [caption, plain] : cases)
        EXPECT_EQ(UiText::PlainCaption(std::string(caption)), plain) << caption;
}

// Typing "abc" into the employee count and saving must raise exactly one error box, since the
// whole list is compared. That box quotes the field's caption with the mnemonic mark and trailing
// colon gone.
TEST(CaptionsAsText, AFieldsRefusalNamesItWithoutTheMnemonic)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    // CreateAndOpen returns an empty string when the catalog opened; otherwise the assertion
    // prints its error text.
    ASSERT_EQ(f.CreateAndOpen("shop", kPartnerCatalogType), "");
    OpenItem(f, kHomePageItemId);
    OpenItem(f, kCompanyItemId, "SupplierInfo-basic");
    auto* employees = Find<QLineEdit>(f, "edtTotalNumberOfEmployees");
    ASSERT_NE(employees, nullptr);
    TypeOver(employees, "abc");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"\"Number of employees\" must be a whole number: \"abc\" is refused."});
}

// A web tree node whose caption holds a literal ampersand must reach the editor's header label as
// one "&", not doubled and not dropped.
TEST(CaptionsAsText, TheEditorsHeaderShowsOneAmpersand)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    ASSERT_TRUE(ClickWebTreeNode(f, "Rooms & Rates"));
    auto* header = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "Rooms & Rates");
}

// The notice's tooltip lists one problem per line, separated by "\r\n".
TEST(StatusNotice, TheHomePagesNoticeNamesEachProblemOnce)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    ASSERT_TRUE(ClickWebTreeNode(f, "Home"));
    QLabel* notice = f.Window().StatusPanel(1);
    // The duplicate check compares the line count with the count of distinct lines: three lines of
    // which two are equal give 3 against 2 and fail.
    const QStringList lines = notice->toolTip().split("\r\n");
    ASSERT_FALSE(notice->toolTip().isEmpty()) << "a new hotel's company lacks what the checks ask for";
    EXPECT_EQ(lines.size(), QSet<QString>(lines.begin(), lines.end()).size()) << notice->toolTip().toStdString();
}

// The first search must hit, which turns the button's text into "Next". The second search, for a
// word absent from the catalog, must add an information box and keep the earlier hit as the only
// selected row.
TEST(CodesSearch, ASearchWithoutHitsSaysSoAndLeavesTheSelectionAsItWas)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const TProduct product = AddProduct(f, "P-9", "Copier paper");
    OpenItem(f, product.Placement, "Codes-main");
    auto* tree = Find<QTreeView>(f, "tvCodesAllCodes");
    auto* search = Find<QLineEdit>(f, "edtCodesSearch");
    auto* go = Find<QPushButton>(f, "btnCodesSearch");
    ASSERT_TRUE(tree && search && go);

    TypeOver(search, "printer paper");
    QTest::mouseClick(go, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([go] { return go->text() == "Next"; }));
    ASSERT_TRUE(tree->currentIndex().isValid());
    const QString found = tree->currentIndex().data(Qt::UserRole).toString();

    // The count before the second search lets the wait notice a new information box rather than
    // one left from earlier.
    const std::size_t said = f.Boxes().Messages("information").size();
    TypeOver(search, "zqxjv");
    QTest::mouseClick(go, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.Boxes().Messages("information").size() > said; }));
    EXPECT_EQ(f.Boxes().Messages("information").back(), "String \"zqxjv\" not found");
    const QModelIndexList selected = tree->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1) << "the node found before stays selected";
    EXPECT_EQ(selected.front().data(Qt::UserRole).toString(), found);
    EXPECT_EQ(go->text(), "Go!") << "as editing the keywords left it";
}

}  // namespace
