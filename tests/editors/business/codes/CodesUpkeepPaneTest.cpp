// The partner category table kept from the codes tab in the maker's
// definitions catalog (type 4): "Add" refuses a taken id and shows the dialog
// again with what was typed, "Edit" changes the row it read, "Delete" refuses
// a category with subcategories, and the tree shows each change at once;
// the item's Cancel takes back every change, a refused one aside.
#include "../BusinessPaneHelpers.h"

#include "catalog/Tolvex.h"
#include "catalog/codes/CodeDatabase.h"
#include "editors/business/codes/CodesTreeModel.h"
#include "editors/business/codes/PartnerCategoriesModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/Registration.h"
#include "editors/framework/ui/frmFrameContainer.h"

#include <QLineEdit>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

class CodesUpkeep : public ::testing::Test {
protected:
    // The constructor runs before each test body. A failed open is only recorded here, so the
    // tests that drive the tree stop at their own null check of Tree().
    CodesUpkeep() : f(RegisterFrameworkClasses, true)
    {
        EXPECT_EQ(f.CreateAndOpen("defs", 4), "");
        // The company item of the definitions catalog carries the partner categories' tab.
        OpenItem(f, 2001);
        ShowTab(f, "CodesEditor-zarivuro");
    }
    // Tree and Model look the widget up anew on every call, so they follow the tree after it is
    // read again. Model casts without a check, so it only holds while the tree shows a
    // TCodesTreeModel.
    QTreeView* Tree() { return Find<QTreeView>(f, "tvCodesAllCodes"); }
    TCodesTreeModel* Model() { return static_cast<TCodesTreeModel*>(Tree()->model()); }
    void Select(const std::string& code)
    {
        // The row is found by its code through Locate. A code with no row fails the test at once,
        // with the code in the message. processEvents then lets queued reactions to the new
        // current row run before the caller clicks.
        const QModelIndex index = Model()->Locate(code);
        ASSERT_TRUE(index.isValid()) << code;
        Tree()->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // The code is kept under Qt::UserRole of the current row, while the display text reads like
    // "Honey (105)".
    std::string Selected() { return Tree()->currentIndex().data(Qt::UserRole).toString().toStdString(); }
    void Click(const char* button)
    {
        // Runs pending events after the press, so what the action did can be checked on the next
        // line.
        QTest::mouseClick(Find<QPushButton>(f, button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    TMainWindowFixture f;
};

// With 100 selected, the add dialog comes prefilled with parent 100. Id 101 is taken, so OK is
// refused and an error shown. The dialog comes back with "101 Honey", the inner handler changes
// the id to 105, and OK then passes.
TEST_F(CodesUpkeep, AddRefusesATakenIdAndShowsTheDialogAgainWithWhatWasTyped)
{
    ASSERT_NE(Tree(), nullptr);
    EXPECT_TRUE(Find<QWidget>(f, "pnlCodesUpkeep")->isVisibleTo(f.EditorPane()));
    EXPECT_FALSE(Find<QWidget>(f, "pnlCodesChosen")->isVisibleTo(f.EditorPane()));
    Select("100");
    // reopenedWith is only filled inside the second dialog, so an empty value at the check means
    // the dialog never came back.
    std::string reopenedWith;
    WhenShown([&](TfrmFrameContainer& window) {
        EXPECT_EQ(window.findChild<QLineEdit*>("edtCategoryParentId")->text(), "100") << "below the selected one";
        TypeOver(window.findChild<QLineEdit*>("edtCategoryId"), "101");
        TypeOver(window.findChild<QLineEdit*>("edtName"), "Honey");
        window.btnContainerOk->click();
        // The inner handler is registered inside the first one, before its OK is clicked, so it is
        // waiting when the refused dialog shows again.
        WhenShown([&](TfrmFrameContainer& again) {
            reopenedWith = again.findChild<QLineEdit*>("edtCategoryId")->text().toStdString() + " " +
                           again.findChild<QLineEdit*>("edtName")->text().toStdString();
            TypeOver(again.findChild<QLineEdit*>("edtCategoryId"), "105");
            again.btnContainerOk->click();
        });
    });
    Click("btnCodesAddNew");
    // Polled rather than checked once, because Click returns after a single pass of processEvents.
    ASSERT_TRUE(WaitFor([&] { return Selected() == "105"; }));
    EXPECT_EQ(reopenedWith, "101 Honey");
    Shoot(f, "codes-upkeep");
    // Exactly one error, the refusal: the accepted second OK adds none.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"A category with the id 101 exists already."});
    EXPECT_EQ(Tree()->currentIndex().data().toString().toStdString(), "Honey (105)") << "the tree was read again";
    EXPECT_EQ(Model()->Locate("101").data().toString().toStdString(), "Coffee & Tea (101)") << "left as it was";
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Model()->Locate("105").isValid()) << "saved, it stays";
    // Still one error after the save, so saving raised none of its own.
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
}

TEST_F(CodesUpkeep, EditChangesTheRowItReadAndDeleteRefusesACategoryWithSubcategories)
{
    ASSERT_NE(Tree(), nullptr);
    Select("101");
    WhenShown([&](TfrmFrameContainer& window) {
        EXPECT_EQ(window.findChild<QLineEdit*>("edtName")->text(), "Coffee & Tea");
        TypeOver(window.findChild<QLineEdit*>("edtName"), "Coffee, Tea & Cocoa");
        window.btnContainerOk->click();
    });
    Click("btnCodesEdit");
    ASSERT_TRUE(WaitFor([&] { return Tree()->currentIndex().data().toString() == "Coffee, Tea & Cocoa (101)"; }));

    Select("100");
    // Yes is queued for the confirmation before each delete. Row 100 staying therefore comes from
    // the refusal, not from a No.
    f.Boxes().QueueAnswer(mrYes);
    Click("btnCodesDelete");
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The category has subcategories: delete them first."});
    EXPECT_TRUE(Model()->Locate("100").isValid());

    Select("101");
    f.Boxes().QueueAnswer(mrYes);
    Click("btnCodesDelete");
    EXPECT_FALSE(Model()->Locate("101").isValid());
    // Deleting 101 leaves 102 in place: only the selected row goes.
    EXPECT_TRUE(Model()->Locate("102").isValid());
}

// Three kinds of change through the tab (rename 101, delete 102, add 105 below 100), then the
// item's Cancel restores all of them.
TEST_F(CodesUpkeep, CancelPutsTheTableBackAsItWas)
{
    ASSERT_NE(Tree(), nullptr);
    Select("101");
    WhenShown([&](TfrmFrameContainer& window) {
        TypeOver(window.findChild<QLineEdit*>("edtName"), "Coffee only");
        window.btnContainerOk->click();
    });
    Click("btnCodesEdit");
    ASSERT_TRUE(WaitFor([&] { return Tree()->currentIndex().data().toString() == "Coffee only (101)"; }));
    Select("102");
    f.Boxes().QueueAnswer(mrYes);
    Click("btnCodesDelete");
    ASSERT_FALSE(Model()->Locate("102").isValid());
    Select("100");
    WhenShown([&](TfrmFrameContainer& window) {
        TypeOver(window.findChild<QLineEdit*>("edtCategoryId"), "105");
        TypeOver(window.findChild<QLineEdit*>("edtName"), "Honey");
        window.btnContainerOk->click();
    });
    Click("btnCodesAddNew");
    ASSERT_TRUE(WaitFor([&] { return Selected() == "105"; }));

    // Cancel being enabled shows the writes reached the item; without that, PressCancel would
    // prove nothing.
    ASSERT_TRUE(f.CancelButton()->isEnabled());
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Model()->Locate("101").data().toString().toStdString(), "Coffee & Tea (101)");
    EXPECT_EQ(Model()->Locate("102").data().toString().toStdString(), "Fruit & Vegetables (102)");
    EXPECT_FALSE(Model()->Locate("105").isValid());
}

TEST_F(CodesUpkeep, TheCancelUndoesWhatTheModelWroteThroughTheItemAndNothingOfARefusal)
{
    // Drives TPartnerCategoriesModel directly, with its writes going through the editing context.
    // The undo seen after CancelChanges is then exactly what the model wrote through the item.
    TItemEditingContext& context = *f.Editor().Context();
    // table is the handle read back from after the steps, to see what the model wrote.
    TCodeDatabase table(TCodeSystem::Zarivuro, TCodeDatabase::ShippedConnection(
                                                   context.Services().Root.GlobalDefinition(), TCodeSystem::Zarivuro));
    TPartnerCategoriesModel model(table, context.GetConnection(), context.GetCatalogCode(),
                                  TItemWrites::Through(context));
    std::vector<std::string> answer = model.StartEdit("101", true);
    editor_params::SetValue(answer, "Name", "Coffee only");
    ASSERT_TRUE(model.Apply(answer).Written);
    // A refused new row of a taken id: its undo must not take the row it met.
    answer = model.StartEdit("100", false);
    editor_params::SetValue(answer, "Id", "101");
    editor_params::SetValue(answer, "Name", "Honey");
    ASSERT_EQ(model.Apply(answer).Refusal, "A category with the id 101 exists already.");
    // The same answer with only the id changed is accepted, so a refusal leaves the model ready
    // for another Apply.
    editor_params::SetValue(answer, "Id", "105");
    ASSERT_TRUE(model.Apply(answer).Written);
    ASSERT_TRUE(model.Delete(102).Written);
    ASSERT_EQ(model.Delete(100).Refusal, "The category has subcategories: delete them first.");
    // 102 is gone before the cancel, so its return below can only come from the undo.
    ASSERT_FALSE(table.ReadCategory(102));

    context.CancelChanges();
    // Row 101, which the refused add ran into, must come back with its name: the refusal recorded
    // nothing to undo.
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{
             {100, "Agriculture & Food"}, {101, "Coffee & Tea"}, {102, "Fruit & Vegetables"}}) {
        const std::optional<TPartnerCategory> row = table.ReadCategory(id);
        ASSERT_TRUE(row) << id;
        EXPECT_EQ(row->Name, name);
    }
    EXPECT_FALSE(table.ReadCategory(105));
}

}  // namespace
