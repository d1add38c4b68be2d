// The grid of rows with New, Edit and Delete that the hotel frames share:
// the buttons act on the chosen row's entry and only while a row is chosen,
// a double click edits, and filling again keeps the chosen entry chosen.
#include "editors/QtTestApplication.h"

#include "editors/business/RowsGrid.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a TRowsGrid inside a plain QWidget and records each callback as a string in calls. This
// lets a test compare the exact sequence of actions.
class RowsGrid : public ::testing::Test {
protected:
    // Creates the Qt application once for the whole suite, before any widget exists.
    static void SetUpTestSuite() { EnsureQtApplication(); }

    RowsGrid()
    {
        // The first list gives the object names the grid's table and three buttons carry, which
        // Button looks up. The second gives the column captions.
        grid = new TRowsGrid(window, {"sgRows", "btnNew", "btnEdit", "btnDelete"}, {"Name", "Price"});
        grid->OnNew = [this] { calls.push_back("new"); };
        grid->OnEdit = [this](int id) { calls.push_back("edit " + std::to_string(id)); };
        grid->OnDelete = [this](int id) { calls.push_back("delete " + std::to_string(id)); };
        // Columns from index 1 on are right-aligned as numbers, while column 0 stays unaligned, as
        // the second test checks.
        grid->AlignNumbersFrom(1);
        // Rows keep the given order: id 7 in row 0 and id 9 in row 1.
        grid->Fill({{7, {"Winter", "80.50"}}, {9, {"Summer", "120.00"}}});
        window.show();
    }
    QPushButton* Button(const char* name) { return grid->findChild<QPushButton*>(name); }
    QTableWidget& Table() { return grid->Table(); }

    QWidget window;
    TRowsGrid* grid = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RowsGrid, EditAndDeleteActOnTheChosenRowOnly)
{
    EXPECT_FALSE(Button("btnEdit")->isEnabled());
    EXPECT_FALSE(Button("btnDelete")->isEnabled());
    EXPECT_TRUE(Button("btnNew")->isEnabled());
    Button("btnNew")->click();
    Button("btnEdit")->click();
    Button("btnDelete")->click();
    EXPECT_EQ(calls, std::vector<std::string>{"new"}) << "no row chosen: nothing to edit or delete";

    // Row 1 holds id 9, so selecting it enables Edit and Delete for 9.
    Table().selectRow(1);
    EXPECT_EQ(grid->Selected(), 9);
    EXPECT_TRUE(Button("btnEdit")->isEnabled());
    EXPECT_TRUE(Button("btnDelete")->isEnabled());
    Button("btnEdit")->click();
    Button("btnDelete")->click();
    const QRect cell = Table().visualItemRect(Table().item(0, 0));
    // The single click selects row 0 (id 7); the double click then edits it.
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "edit 9", "delete 9", "edit 7"}));
}

TEST_F(RowsGrid, FillingAgainKeepsTheChosenEntryAndAlignsTheNumbers)
{
    grid->Select(9);
    // The refill moves id 9 to row 1 of a new order, yet it stays chosen, because selection
    // follows the id rather than the row.
    grid->Fill({{3, {"Spring", "95.00"}}, {9, {"Summer", "125.00"}}, {7, {"Winter", "80.50"}}});
    EXPECT_EQ(grid->Selected(), 9);
    EXPECT_EQ(Table().item(1, 1)->text(), "125.00");
    EXPECT_EQ(Table().item(1, 0)->textAlignment() & Qt::AlignRight, 0);
    EXPECT_NE(Table().item(1, 1)->textAlignment() & Qt::AlignRight, 0);

    // Id 9 is no longer present, so Selected returns 0 and Edit and Delete are disabled again.
    grid->Fill({{3, {"Spring", "95.00"}}});
    EXPECT_EQ(grid->Selected(), 0) << "the chosen entry is gone";
    EXPECT_FALSE(Button("btnEdit")->isEnabled());
    EXPECT_FALSE(Button("btnDelete")->isEnabled());
}

}  // namespace
