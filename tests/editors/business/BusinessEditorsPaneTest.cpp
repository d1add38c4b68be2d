// The business editors in the main window's editor pane on a real catalog:
// edits live in the editor until Save (Cancel restores everything, new
// schedules and fields included; opening and saving unchanged writes
// nothing; the Prices tab sees the other tabs through the objects, not the
// database), and the refusals that keep the catalog sound: a schedule name
// taken, a schedule in use, a code taken once filtered.
#include "BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "catalog/CatalogBookkeeping.h"
#include "common/WellKnownIds.h"
#include "editors/business/fields/FrameAdditionalFields.h"
#include "editors/business/fields/FrameAdditionalFieldsEdit.h"
#include "editors/business/products/FrameProductBasicEditor.h"
#include "editors/business/products/FrameProductInfo.h"
#include "editors/business/products/FrameSimpleProductProperties.h"
#include "editors/business/schedules/FramePriceScheduleDetail.h"
#include "editors/business/schedules/FramePriceSchedulesEditor.h"
#include "editors/Registration.h"
#include "editors/framework/TolvexItemManager.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolTip>

#include <filesystem>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

void AddPrice(TMainWindowFixture& f, int product, int schedule, double price)
{
    // The collection is opened on the main connection and written with SaveAll, so the price
    // reaches the catalog directly and no editor takes part. Tests call this before opening an
    // editor. A failed save ends only this helper, not the calling test, because a gtest fatal
    // assertion returns from the function it is in.
    TObjectCollection objects(f.Root().ObjectContext());
    objects.Open("shop", f.Main());
    // The new Price row goes under the product's Prices object. Its schedule and value are set on
    // the row before the save.
    TAbstractCObject* row = objects.GetObject(product, "Prices")->AddSubObject("Price", "Price", "XXX");
    row->SetLangNumber("PriceSchedule", "XXX", schedule, 0);
    row->SetLangNumber("PriceValue", "XXX", price, 0);
    ASSERT_TRUE(objects.SaveAll());
}

// Increases whenever a connection other than the main one commits a change.
std::string DataVersion(TMainWindowFixture& f)
{
    TQueryGuard query(f.Main());
    // The value is only compared with an earlier reading of the same text. Its number means
    // nothing by itself, only whether it moved.
    query->SetSQL("PRAGMA data_version");
    return FieldText(query->Open(true), "data_version");
}

QTreeWidgetItem* ScheduleNode(TMainWindowFixture& f, const QString& name)
{
    // The match is exact and searches every level of the tree, so child schedules are found too.
    // When two nodes share a name, the first one found is returned. The caller gets nullptr when
    // nothing matches, which lets tests assert that a schedule has gone.
    auto* tree = Find<QTreeWidget>(f, "tvSchedules");
    const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

void SelectSchedule(TMainWindowFixture& f, const QString& name)
{
    QTreeWidgetItem* node = ScheduleNode(f, name);
    ASSERT_NE(node, nullptr) << name.toStdString();
    // Making the node current fires the tree's selection handling. processEvents lets the queued
    // work run, so the detail fields show this schedule before the test types into them.
    Find<QTreeWidget>(f, "tvSchedules")->setCurrentItem(node);
    QCoreApplication::processEvents();
}

// The published pages (file names) whose text holds Text.
std::vector<std::string> PublishedPagesNaming(const std::string& folder, const std::string& text)
{
    std::vector<std::string> pages;
    // The walk goes through every subfolder and reads each .html file whole. Only the file name is
    // kept, so two pages with the same name in different folders both appear in the list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".html" && ReadFile(entry.path()).find(text) != std::string::npos)
            pages.push_back(entry.path().filename().string());
    return pages;
}

class BusinessEditors : public ::testing::Test {
protected:
    // The fixture and its new catalog are built afresh for every test. The flag goes straight to
    // the fixture: with it set, Product Info is the TFrameProductBasicEditor frame; without it,
    // TFrameSimpleProductProperties, as the tests below check. EXPECT is used because a fatal
    // assertion cannot end a test from a constructor, so a failed open is recorded and the test
    // still runs.
    explicit BusinessEditors(bool advanced = false) : f(RegisterFrameworkClasses, advanced)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
    }
    TMainWindowFixture f;
};

class AdvancedBusinessEditors : public BusinessEditors {
protected:
    // Tests on this fixture see the frames and tabs that the advanced flag selects, such as the
    // specs, search and shipping tabs.
    AdvancedBusinessEditors() : BusinessEditors(true) {}
};

TEST_F(BusinessEditors, CancelRestoresSchedulesAddedRenamedAndDeleted)
{
    const int retail = SeededRetail(f);
    // A second schedule is added so that Old can be deleted at all. The last remaining schedule is
    // refused, as AGreyedScheduleDeleteSaysWhy shows.
    AddNamedItem(f, 2002, kSchedulesRoot, "Old");
    // The snapshot is taken before the list opens, so the comparison after Cancel covers the new
    // schedule too. The expectation below shows that the new schedule is written before Save.
    const std::string before = AllRows(f);
    OpenList(f, kSchedulesRoot);
    // The prompt for the new schedule's name is answered with "Trade", and the currency combo that
    // follows applies to that new schedule.
    ClickWithInput(f, "btnNewSchedule", "Trade");
    ChooseData(Find<QComboBox>(f, "cbCurrencyCode"), "USD");
    SelectSchedule(f, "Retail");
    TypeOver(Find<QLineEdit>(f, "edtScheduleName"), "Public");
    SelectSchedule(f, "Old");
    // The answer is queued before the click because the confirmation is asked during the click
    // itself.
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteSchedule"), Qt::LeftButton);
    EXPECT_EQ(ScheduleNode(f, "Old"), nullptr);
    EXPECT_NE(ScheduleNode(f, "Public"), nullptr) << "the tree follows the detail's name";
    EXPECT_EQ(NameOf(f, retail), "Retail") << "nothing but the new schedule reaches the database before Save";

    PressCancel(f);
    // An empty result means every row matches the snapshot. That covers the new schedule gone,
    // Retail still named Retail and Old back in place.
    EXPECT_EQ(RowsChanged(before, AllRows(f)), "");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// A schedule renamed in its tree (F2, a name, Enter) keeps the new name
// through the Save: the name field beside the tree follows the rename and
// is not written back over it. A name emptied there is taken as the name
// field beside takes it, not put back without a word.
TEST_F(BusinessEditors, AScheduleRenamedInTheTreeKeepsItsNewNameThroughTheSave)
{
    SeededRetail(f);
    const int old = AddNamedItem(f, 2002, kSchedulesRoot, "Old");
    OpenList(f, kSchedulesRoot);
    QString shown = "Old";
    // The first pass renames Old to Wholesale. The second pass empties that name, so `shown`
    // carries the current name forward for the next selection. The empty pass expects no error and
    // an empty stored name.
    for (const QString& name : {QString("Wholesale"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        SelectSchedule(f, shown);
        auto* tree = Find<QTreeWidget>(f, "tvSchedules");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_F2);
        // F2 makes the tree open an in-place editor, and the code finds it as a QLineEdit child of
        // the viewport.
        auto* inPlace = tree->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(inPlace, nullptr) << "F2 opens the name in place";
        // The old text is selected and deleted first so that the typed name replaces it instead of
        // being added to it. For the empty pass nothing is typed at all.
        inPlace->selectAll();
        QTest::keyClick(inPlace, Qt::Key_Delete);
        QTest::keyClicks(inPlace, name);
        QTest::keyClick(inPlace, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_NE(ScheduleNode(f, name), nullptr) << "the tree shows the name typed";
        EXPECT_EQ(Find<QLineEdit>(f, "edtScheduleName")->text(), name);
        PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        EXPECT_EQ(NameOf(f, old), name.toStdString());
        shown = name;
    }
}

TEST_F(BusinessEditors, ScheduleChangesReachTheCatalogWithTheSave)
{
    SeededRetail(f);
    const int old = AddNamedItem(f, 2002, kSchedulesRoot, "Old");
    OpenList(f, kSchedulesRoot);
    SelectSchedule(f, "Old");
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteSchedule"), Qt::LeftButton);
    // Right after the delete, two schedules are still in the catalog: Retail and Old. The deletion
    // is kept in the editor until Save.
    EXPECT_EQ(ChildrenOfType(f, kSchedulesRoot, 2002).size(), 2u) << "deleted with the save";
    PressSave(f);
    EXPECT_EQ(ChildrenOfType(f, kSchedulesRoot, 2002).size(), 1u);
    // No string row is left under the deleted item's id, so its name went with it, not only its
    // place in the tree.
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(old)),
              "0");
}

TEST_F(BusinessEditors, ATakenScheduleNameRefusesTheSaveAndKeepsWhatWasTyped)
{
    SeededRetail(f);
    // Trade exists before the list opens. The rename in place below then tries its name with a
    // different case.
    const int trade = AddNamedItem(f, 2002, kSchedulesRoot, "Trade");
    OpenList(f, kSchedulesRoot);

    // Renamed in place to a taken name, a schedule keeps its old name.
    QTreeWidgetItem* retail = ScheduleNode(f, "Retail");
    ASSERT_NE(retail, nullptr);
    // Setting the text on the item plays the end of an in-place rename. "trade" is refused against
    // "Trade", so names are compared without regard to case.
    retail->setText(0, "trade");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"There already is price schedule with the name"});
    EXPECT_EQ(retail->text(0), "Retail");
    // The refused rename leaves nothing for Save to do. The item shows Retail again and the
    // context is unmodified.
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    // Clear drops the first refusal, so the next expectation sees only the message from the Save.
    f.Boxes().Clear();
    SelectSchedule(f, "Trade");
    TypeOver(Find<QLineEdit>(f, "edtScheduleName"), "retail");
    // In the name field the taken name is only refused at Save. The editor stays modified and
    // keeps "retail" as typed, and the catalog still holds Trade.
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"There already is price schedule with the name"});
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Find<QLineEdit>(f, "edtScheduleName")->text(), "retail");
    EXPECT_EQ(NameOf(f, trade), "Trade");

    // Switching to another schedule is refused as well: the typed name stays.
    SelectSchedule(f, "Retail");
    EXPECT_EQ(Find<QLineEdit>(f, "edtScheduleName")->text(), "retail");
}

TEST_F(BusinessEditors, AScheduleThatPricesUseCannotBeDeleted)
{
    const int retail = SeededRetail(f);
    // Trade is added so that Retail is not the last schedule. The refusal below then comes from
    // the price that uses Retail, not from the last-schedule rule.
    AddNamedItem(f, 2002, kSchedulesRoot, "Trade");
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    // This price row refers to Retail by its id, and that reference is what makes Retail "in use".
    AddPrice(f, product.Data, retail, 10);
    OpenList(f, kSchedulesRoot);
    SelectSchedule(f, "Retail");
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteSchedule"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Cannot delete the price schedule."});
    EXPECT_NE(ScheduleNode(f, "Retail"), nullptr);
    // The refused delete changes nothing: the node stays and the editor is unmodified.
    EXPECT_FALSE(f.Editor().Context()->IsModified());
}

// A greyed Delete says why: the last schedule, or one that others are calculated from.
TEST_F(BusinessEditors, AGreyedScheduleDeleteSaysWhy)
{
    const int retail = SeededRetail(f);
    OpenList(f, kSchedulesRoot);
    // The button is looked up again at each call rather than kept as a pointer, since the list is
    // opened again between the checks.
    const auto remove = [&] { return Find<QPushButton>(f, "btnDeleteSchedule"); };
    ASSERT_NE(remove(), nullptr);
    EXPECT_FALSE(remove()->isEnabled());
    EXPECT_EQ(remove()->toolTip(), "The last price schedule cannot be deleted: every price belongs to one.");

    // The schedules list is left before Dealers is added to the catalog directly. Opening it again
    // then shows Dealers as a child of Retail.
    OpenList(f, kFieldsRoot);
    AddNamedItem(f, 2002, retail, "Dealers");
    OpenList(f, kSchedulesRoot);
    SelectSchedule(f, "Retail");
    EXPECT_FALSE(remove()->isEnabled());
    // Retail now has a schedule calculated from it and is refused for that reason. Dealers has no
    // children, so its Delete is enabled with no tooltip.
    EXPECT_EQ(remove()->toolTip(), "Delete the schedules calculated from this one first.");
    SelectSchedule(f, "Dealers");
    EXPECT_TRUE(remove()->isEnabled());
    EXPECT_EQ(remove()->toolTip(), "");
}

// Each catalog-wide list opened from the View menu is captioned by what it holds.
TEST_F(BusinessEditors, TheViewMenusListsAreCaptionedByTheirEntry)
{
    // Each entry is triggered through the real menu. WaitFor allows for a caption that changes
    // only after queued events have run.
    for (const QString entry : {"Product Options", "Price Schedules", "Custom Fields"}) {
        QAction* action = MenuEntry(f.Window(), {"View", entry});
        ASSERT_NE(action, nullptr) << entry.toStdString();
        Trigger(action);
        auto* caption = f.Window().findChild<QLabel*>("pnlMainClientCaption");
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(WaitFor([&] { return caption->text() == entry; })) << caption->text().toStdString();
    }
}

TEST_F(BusinessEditors, CancelRestoresFieldDefinitionsAddedRenamedAndDeleted)
{
    // Both fields exist before the snapshot. The rename of Size and the delete of Unused are
    // therefore changes to stored rows, not only to rows the editor added.
    AddNamedItem(f, 306, kFieldsRoot, "Size");
    AddNamedItem(f, 306, kFieldsRoot, "Unused");
    const std::string before = AllRows(f);
    OpenList(f, kFieldsRoot);
    auto* list = Find<QTreeWidget>(f, "lvFields");
    ASSERT_NE(list, nullptr);
    ClickWithInput(f, "btnAddField", "Colour");
    // "colour" is refused as a duplicate of "Colour", so field names are compared without regard
    // to case. The refusal adds no second field.
    ClickWithInput(f, "btnAddField", "colour");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Custom field name already exists"});
    list->setCurrentItem(list->findItems("Size", Qt::MatchExactly).front());
    ClickWithInput(f, "btnEditField", "Dimensions");
    list->setCurrentItem(list->findItems("Unused", Qt::MatchExactly).front());
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteField"), Qt::LeftButton);
    std::vector<std::string> shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown.push_back(list->topLevelItem(i)->text(0).toStdString());
    // The renamed field keeps its place and the new field comes after it. Unused is gone from the
    // list although nothing is saved yet.
    EXPECT_EQ(shown, (std::vector<std::string>{"Dimensions", "Colour"}));
    Shoot(f, "business-fields");

    PressCancel(f);
    // Cancel brings back Size, Unused and the rows as they were, and drops Colour.
    EXPECT_EQ(RowsChanged(before, AllRows(f)), "");
}

TEST_F(BusinessEditors, OpeningAndSavingAProductWithoutAChangeWritesNothing)
{
    const int retail = SeededRetail(f);
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    AddPrice(f, product.Data, retail, 10);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    ASSERT_NE(FrameOfTab<TFrameSimpleProductProperties>(f, "ProductBasicEditor-basic"), nullptr);
    // Opening the product is done before both readings, so anything the open itself writes is
    // outside this check. Only the Save is measured.
    const std::string rows = AllRows(f);
    const std::string version = DataVersion(f);
    ASSERT_TRUE(f.Editor().Save());
    EXPECT_EQ(RowsChanged(rows, AllRows(f)), "");
    // AllRows compares content only, so a row written again with the same values would pass it.
    // data_version moves on any commit from another connection, which is why it is checked as
    // well.
    EXPECT_EQ(DataVersion(f), version) << "not even a row rewritten with its own values";
}

TEST_F(BusinessEditors, CancelRestoresAnEditedProduct)
{
    const int retail = SeededRetail(f);
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    AddPrice(f, product.Data, retail, 10);
    const std::string before = AllRows(f);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    TypeOver(Find<QLineEdit>(f, "edtCode"), "XY9");
    TypeOver(Find<QLineEdit>(f, "edtName"), "Teapot");
    // The price is typed with a decimal comma, the form the price note below accepts.
    TypeOver(Find<QLineEdit>(f, "edtRetailPrice"), "12,5");
    TypeOver(Find<QLineEdit>(f, "edtWidth"), "30");
    (void)GeneratePage(f, product.Placement);
    PressCancel(f);
    EXPECT_EQ(RowsChanged(before, AllRows(f)), "");
}

// A product priced per option (twelve rows of the schedule for option
// combinations and none for all of them, as old catalogs are converted)
// has no single price for Product Info to show: what is typed there adds no
// price beside the twelve and changes none, and the tab says where the
// prices are.
// A code typed away from the stored one and back again leaves the item's name
// as it was: in the caption while typing and in the tree after the save.
TEST_F(BusinessEditors, ACodeTypedBackToTheStoredOneLeavesTheNameAsItWas)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    const std::string before = NameOf(f, product.Placement);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    // The caption shows the code in parentheses after the name, as in "Kettle (AB12)". That is why
    // "AB1)" marks the code with its last character removed.
    auto* caption = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    ASSERT_NE(caption, nullptr);
    const QString shownBefore = caption->text();
    QLineEdit* code = Find<QLineEdit>(f, "edtCode");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_TRUE(caption->text().contains("AB1)")) << caption->text().toStdString();
    // With the 2 typed back, the caption must equal the text from before any key, not only contain
    // the code.
    QTest::keyClicks(code, "2");
    EXPECT_EQ(caption->text().toStdString(), shownBefore.toStdString());
    // The price is typed so that the editor has a change for the Save to write. The name must
    // still come through that Save unchanged.
    QTest::keyClicks(Find<QLineEdit>(f, "edtRetailPrice"), "15");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(NameOf(f, product.Placement), before);
}

TEST_F(BusinessEditors, AProductPricedPerOptionGetsNoPriceBesideItsOptionPrices)
{
    const int retail = SeededRetail(f);
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    {
        TObjectCollection objects(f.Root().ObjectContext());
        objects.Open("shop", f.Main());
        // Twelve rows for Retail are added, each tied to its own option id. No row without an
        // option id is added, so the product has no single price.
        for (int i = 0; i < 12; ++i) {
            TAbstractCObject* row = objects.GetObject(product.Data, "Prices")->AddSubObject("Price", "Price", "XXX");
            row->SetLangNumber("PriceSchedule", "XXX", retail, 0);
            row->SetLangNumber("PriceValue", "XXX", 20 + i, 0);
            row->SetLangNumber("QuantityAtStock", "XXX", i, 0);
            row->SetLangNumber("OptionItemId", "XXX", 900000 + i, -1);
        }
        ASSERT_TRUE(objects.SaveAll());
    }
    // Every number of the product's price rows.
    const std::string prices = "SELECT GROUP_CONCAT(NumberValue) FROM (SELECT NumberValue FROM CNumbers WHERE "
                               "CatalogCode = :CatalogCode AND ClassId = 1004 AND ItemId = " +
                               std::to_string(product.Data) + " ORDER BY InstanceId, MemberId, IndexId)";
    const std::string before = Committed(f, prices);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    // The keys go to the price and stock fields, which the checks below show are disabled. Neither
    // may add a thirteenth row or change the twelve.
    QTest::keyClicks(Find<QLineEdit>(f, "edtRetailPrice"), "15");
    QTest::keyClicks(Find<QLineEdit>(f, "edtQuantityInStock"), "3");
    TypeOver(Find<QLineEdit>(f, "edtName"), "Kettle Pro");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The saved name shows that the Save ran for the rest of the tab, so the unchanged price rows
    // are not down to a failed save.
    EXPECT_EQ(NameOf(f, product.Placement), "Kettle Pro (AB12)") << "the rest of the tab is saved";
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 1004"),
              "12")
        << "no price for all options beside the twelve";
    EXPECT_EQ(Committed(f, prices), before) << "the twelve as they were";

    EXPECT_FALSE(Find<QLineEdit>(f, "edtRetailPrice")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(f, "edtQuantityInStock")->isEnabled());
    auto* note = Find<QLabel>(f, "lblPricesPerOption");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(f.EditorPane()));
    EXPECT_NE(note->text().indexOf("12 prices"), -1) << note->text().toStdString();
    EXPECT_NE(note->text().indexOf("\"Prices\" tab"), -1) << note->text().toStdString();
    Shoot(f, "business-product-prices-per-option");
}

TEST_F(BusinessEditors, ACodeThatDiffersOnlyByFilteredCharactersIsRefused)
{
    // A catalog without schedules (the one it started with deleted).
    ASSERT_TRUE(f.Root().Catalog().DeleteItem(SeededRetail(f), "shop", f.Main(), false, false,
                                              TDeleteChildren::Cascade));
    AddProduct(f, "AB12", "Kettle");
    const TProduct second = AddProduct(f, "CD34", "Teapot");
    OpenItem(f, second.Placement, "ProductBasicEditor-basic");
    auto* code = Find<QLineEdit>(f, "edtCode");
    code->setFocus();
    // "a b*12" keeps a, b, 1 and 2 with the letters in upper case, and refuses the blank and the
    // star. The result is AB12, which the first product already holds.
    TypeOver(code, "a b*12");
    EXPECT_FALSE(Find<QLineEdit>(f, "edtRetailPrice")->isEnabled()) << "no schedule: no price";
    Shoot(f, "business-product-no-schedule");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Product with code \"AB12\" already exists in the catalog"});
    // After the refused Save the editor stays modified and the committed code of the second
    // product is still CD34.
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(code->text(), "AB12") << "what was typed and taken stays; the blank and the star were refused";
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(second.Data) + " AND ClassId = 4004 AND MemberId = 1"),
              "CD34");

    f.Boxes().Clear();
    // "ab-12" becomes AB-12. The "-" is kept, so this code differs from AB12 and the Save goes
    // through.
    TypeOver(code, "ab-12");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(code->text(), "AB-12");
}

// A product code keeps A-Z, a-z, 0-9, "-" and "_" only: a key or a paste
// of anything else is refused at the field with a note naming it, instead
// of being dropped from the code at the save; small letters show in upper
// case as they are typed. Each frame that edits the code does so.
void TypeIntoTheProductCode(TMainWindowFixture& f, int product, const char* frame)
{
    // The trace names the frame, so a failure shows which of the frames that edit the code did not
    // refuse.
    SCOPED_TRACE(frame);
    auto* code = Find<QLineEdit>(f, "edtCode");
    ASSERT_NE(code, nullptr);
    code->setFocus();
    // The keys arrive one at a time: the blank is refused, then the star. The note names the star
    // because it was the last key refused.
    TypeOver(code, "ab 1*2");
    EXPECT_EQ(code->text().toStdString(), "AB12");
    EXPECT_TRUE(QToolTip::isVisible()) << "a note at the field";
    EXPECT_EQ(QToolTip::text().toStdString(),
              "\"Product Code\" takes the letters A to Z, digits, \"-\" and \"_\": \"*\" was not taken.");
    code->selectAll();
    // The paste replaces the selected AB12 as a whole or not at all. "tea pot" holds a blank, so
    // the field keeps AB12.
    QApplication::clipboard()->setText("tea pot");
    QTest::keySequence(code, QKeySequence::Paste);
    EXPECT_EQ(code->text().toStdString(), "AB12") << "the paste is refused whole";
    EXPECT_TRUE(QToolTip::text().endsWith(": \" \" was not taken.")) << QToolTip::text().toStdString();
    code->selectAll();
    // Every character here is allowed, so the paste is taken and shown in upper case as TEA_POT-2.
    QApplication::clipboard()->setText("tea_pot-2");
    QTest::keySequence(code, QKeySequence::Paste);
    EXPECT_EQ(code->text().toStdString(), "TEA_POT-2");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The committed code row of the product is read back. It must hold the upper-case text the
    // field showed.
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product) + " AND ClassId = 4004 AND MemberId = 1"),
              "TEA_POT-2");
}

TEST_F(AdvancedBusinessEditors, AProductCodeRefusesAKeyOrPasteItCannotKeepWithANote)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    ASSERT_NE(FrameOfTab<TFrameProductBasicEditor>(f, "ProductBasicEditor-basic"), nullptr);
    // The advanced fixture puts TFrameProductBasicEditor on the basic tab, and the code rules are
    // checked there.
    TypeIntoTheProductCode(f, product.Data, "advanced Product Info");
}

TEST_F(BusinessEditors, AProductCodeRefusesAKeyOrPasteItCannotKeepWithANote)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    ASSERT_NE(FrameOfTab<TFrameSimpleProductProperties>(f, "ProductBasicEditor-basic"), nullptr);
    TypeIntoTheProductCode(f, product.Data, "simple Product Info");

    // The same product is opened again with the ProductSimplifiedEditor editor, a third frame with
    // a code field. The helper types over the TEA_POT-2 saved by the first run.
    f.Editor().PrepareOpen(kHomePageItemId, product.Data, "", "");
    ASSERT_TRUE(f.Editor().OpenItemWithEditor(product.Placement, product.Placement, 4002, "ProductSimplifiedEditor", "",
                                              nullptr));
    QCoreApplication::processEvents();
    ASSERT_NE(Find<QWidget>(f, "TFrameSimplifiedProductProperties"), nullptr);
    TypeIntoTheProductCode(f, product.Data, "essentials");
}

TEST_F(BusinessEditors, AProductIsValidatedForItsCodeAndItsName)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement);
    TItemEditingContext& context = *f.Editor().Context();
    TAbstractCObject* data = context.GetObjectCollection().GetObject(product.Data, "Product");
    std::string messages;
    // A valid product returns 0 from ValidateItem, and the text it builds is printed if the check
    // fails.
    EXPECT_EQ(TTolvexItemManager::ForItemType(context.Services(), 4002).ValidateItem(context, messages), 0)
        << messages;
    data->SetLangString("Code", "XXX", "", 0);
    data->SetLangString("Name", "EN", "", 0);
    // With the code and the name emptied in the objects, and no field touched, bit 4 of the result
    // must be set.
    const int flags = TTolvexItemManager::ForItemType(context.Services(), 4002).ValidateItem(context, messages);
    EXPECT_EQ(flags & 4, 4);
    // The inner find gives the end of the first line, and +2 skips its "\r\n". The outer find then
    // gives the end of the second line, so the substring is exactly the first two messages.
    EXPECT_EQ(messages.substr(0, messages.find("\r\n", messages.find("\r\n") + 2)),
              "No native product name for \"EN\" language.\r\nNo product code.");

    // In a second language the name is asked for, as a warning after the page's messages.
    data->SetLangString("Code", "XXX", "AB12", 0);
    data->SetLangString("Name", "EN", "Kettle", 0);
    AddDataLanguage(f, "DE");
    messages.clear();
    // The code and the English name are back, and DE has been added. Bit 4 is now clear and only
    // bit 1 is expected, the warning for the missing DE name.
    const int warned = TTolvexItemManager::ForItemType(context.Services(), 4002).ValidateItem(context, messages);
    EXPECT_EQ(warned & 4, 0) << messages;
    EXPECT_EQ(warned & 1, 1);
    EXPECT_TRUE(messages.ends_with("No product name for \"DE\" language.")) << messages;
}

// The note a refused key or paste shows at the field.
std::string NoteAtField()
{
    // An empty string comes back when no tooltip shows, so a test that expects a note fails when
    // none appeared.
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// A key or a paste that a number field cannot take leaves the field as it
// was and says so at the field, naming it: "-" in a price, "abc" in the
// stock. Nothing typed is dropped without a word.
TEST_F(BusinessEditors, ANumberFieldRefusesWhatItCannotTakeWithANoteNamingIt)
{
    const int retail = SeededRetail(f);
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    AddPrice(f, product.Data, retail, 10);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    QLineEdit* price = Find<QLineEdit>(f, "edtRetailPrice");
    ASSERT_NE(price, nullptr);
    price->setFocus();
    // "-" is refused in the empty price field and leaves it empty. The next key, 3, is taken, so
    // only the refused key is dropped.
    TypeOver(price, "-");
    EXPECT_EQ(price->text(), "");
    EXPECT_EQ(NoteAtField(), "\"Retail\" takes a price of digits with a decimal comma or point (a price cannot be "
                             "below zero): \"-\" was not taken.");
    QTest::keyClicks(price, "3");
    EXPECT_EQ(price->text(), "3");

    QLineEdit* stock = Find<QLineEdit>(f, "edtQuantityInStock");
    ASSERT_NE(stock, nullptr);
    stock->setFocus();
    TypeOver(stock, "12");
    QApplication::clipboard()->setText("abc");
    // The stock holds 12, and "abc" is pasted at the cursor. Since none of it can be taken, none
    // of it is inserted.
    QTest::keySequence(stock, QKeySequence::Paste);
    EXPECT_EQ(stock->text(), "12") << "the paste is refused whole";
    EXPECT_EQ(NoteAtField(),
              "\"Quantity in Stock\" takes a whole number of up to 9 digits: \"abc\" was not taken.");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// A name longer than the field takes is refused at the field with the
// limit, typed or pasted; nothing is cut: a paste too long leaves the name
// as it was, and the name saved is the one the field shows.
TEST_F(BusinessEditors, ANameLongerThanItsFieldTakesIsRefusedWithTheLimitNotCut)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    QLineEdit* name = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Forty copies of "Kettle " make 280 characters, and left(255) keeps exactly the limit.
    const QString full = QString("Kettle ").repeated(40).left(255);
    // The field fills to 255 characters, and x, y and z are each refused. Each would have made
    // 256, which is the count the note gives.
    TypeOver(name, full + "xyz");
    EXPECT_EQ(name->text(), full);
    EXPECT_EQ(NoteAtField(), "\"Product Name (required)\" takes at most 255 characters; the text would have 256.");

    // Forty-four copies of "Teapot " make 308 characters, and left keeps 303. That paste replaces
    // the whole selection, so 303 is the count the note reports.
    const QString pasted = QString("Teapot ").repeated(44).left(303);
    QApplication::clipboard()->setText(pasted);
    name->selectAll();
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), full) << "a paste too long is refused whole, not cut";
    EXPECT_EQ(NoteAtField(), "\"Product Name (required)\" takes at most 255 characters; the text would have 303.");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(NameOf(f, product.Placement), full.toStdString() + " (AB12)");

    // The limit counts the characters the field shows: a letter outside the
    // basic plane (two UTF-16 units) and a letter with a combining accent
    // are one each, here 255 of them in 510 units.
    const QString fraktur = QString::fromUtf8("\xF0\x9D\x94\x84");  // U+1D504
    const QString accented = QString::fromUtf8("e\xCC\x81");        // e, U+0301
    // 127 pairs make 254 shown characters in 508 units, and the last one brings them to 255 in
    // 510. A limit counted in units would refuse this paste.
    const QString shown255 = (fraktur + accented).repeated(127) + fraktur;
    QApplication::clipboard()->setText(shown255);
    name->setFocus();
    name->selectAll();
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), shown255);
    // One more character would make 256 shown, so it is refused even though the units are already
    // well past 255.
    QApplication::clipboard()->setText(fraktur);
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), shown255);
    EXPECT_EQ(NoteAtField(), "\"Product Name (required)\" takes at most 255 characters; the text would have 256.");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(NameOf(f, product.Placement), shown255.toStdString() + " (AB12)") << "stored whole";
}

TEST_F(BusinessEditors, TheHomePageIsCaptionedAsSuchWhateverItsName)
{
    // The home page opens through its well-known id, and the item type is asserted before the
    // manager for 4001 is asked for a caption.
    OpenItem(f, kHomePageItemId);
    ASSERT_EQ(f.Editor().Context()->GetItemType(), 4001);
    TItemEditingContext& context = *f.Editor().Context();
    EXPECT_EQ(TTolvexItemManager::ForItemType(context.Services(), 4001).GetCaption(context), "Home Page");
    OpenItem(f, 100002);
    // The same manager, asked about another item, builds the caption from that item. "Home Page"
    // is kept for the home page alone.
    EXPECT_EQ(TTolvexItemManager::ForItemType(f.Editor().Context()->Services(), 4001).GetCaption(*f.Editor().Context()),
              "Product Line: Products");
}

// Save or Cancel clicked with the mouse takes the focus and is disabled by
// what it does: the focus goes back to the editor, not on to Help (a space
// typed next would open the help over the editor). Save hands the focus on
// to Cancel, which is disabled next: each button needs its own care.
TEST_F(BusinessEditors, AfterSaveOrCancelTheFocusIsBackInTheEditorNotOnHelp)
{
    const TProduct kettle = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, kettle.Placement);
    f.Window().activateWindow();
    // Focus is reported only for the active window, so each focus check below waits on that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window(), 60000)) << "the window takes the focus";
    for (QPushButton* button : {f.SaveButton(), f.CancelButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The name is changed on each pass so that the button under test is enabled before it is
        // clicked. A Save or Cancel leaves both buttons disabled.
        TypeOver(Find<QLineEdit>(f, "edtName"), "Kettle Pro");
        ASSERT_TRUE(button->isEnabled());
        // MouseFocusReason gives the button focus the way a click would, and the wait makes sure
        // the focus has arrived before the click.
        button->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, 60000));
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(button->isEnabled());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus->objectName().toStdString(), "btnMainEditorHelp");
        // The focus must land inside the editor pane, not only somewhere other than Help.
        EXPECT_TRUE(f.EditorPane()->isAncestorOf(focus)) << focus->objectName().toStdString();
    }
}

TEST_F(BusinessEditors, TheProductListShowsTheSelectedProductBesideIt)
{
    const TProduct kettle = AddProduct(f, "AB12", "Kettle");
    OpenList(f, kProductsRoot);
    auto* tree = Find<QTreeView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    // The match looks for the tree's display text, name then code in parentheses. It searches
    // every level and stops at the first hit.
    const QModelIndexList found =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Kettle (AB12)", 1, Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentIndex(found.front());
    QCoreApplication::processEvents();
    // Selecting the product puts TFrameProductInfo beside the list, showing the selected product's
    // code and name.
    ASSERT_NE(Find<TFrameProductInfo>(f, "TFrameProductInfo"), nullptr);
    EXPECT_EQ(Find<QLineEdit>(f, "edtProductCode")->text(), "AB12");
    EXPECT_EQ(Find<QLineEdit>(f, "edtProductName")->text(), "Kettle");
    Shoot(f, "business-product-list");
    (void)kettle;
}

// A product deleted in the list leaves the editor beside it: the product
// selected next shows there, or nothing, not the deleted one. The save
// takes the product and its placement out of the catalog; the other
// product stays.
TEST_F(BusinessEditors, AProductDeletedInTheListLeavesTheEditorBesideIt)
{
    const TProduct kettle = AddProduct(f, "AB12", "Kettle");
    const TProduct teapot = AddProduct(f, "CD34", "Teapot");
    OpenList(f, kProductsRoot);
    auto* tree = Find<QTreeView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    const QModelIndexList found =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Kettle (AB12)", 1, Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentIndex(found.front());
    QCoreApplication::processEvents();
    ASSERT_EQ(Find<QLineEdit>(f, "edtProductCode")->text(), "AB12");
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnTreeDataDelete"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The question speaks of linked items, and the expectation's note ties that to the product's
    // placement on the site.
    EXPECT_EQ(f.Boxes().Messages("question"),
              std::vector<std::string>{"Do you really want to delete the item and all items which linked to it?"})
        << "the product is placed on the site: its placement goes with it";
    auto* code = Find<QLineEdit>(f, "edtProductCode");
    // Any of three states passes: no code field, a hidden one, or one showing another product.
    // Only the deleted product's code in a visible field fails.
    EXPECT_TRUE(!code || !code->isVisibleTo(f.EditorPane()) || code->text() != "AB12")
        << "the deleted product still shows beside the list";
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const auto rowsOf = [&](int itemId) {
        return Committed(f, "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(itemId));
    };
    // Both the product and its placement are gone after the Save, and the Teapot pair still has
    // its one row each.
    EXPECT_EQ(rowsOf(kettle.Data), "0") << "the product";
    EXPECT_EQ(rowsOf(kettle.Placement), "0") << "its placement below the home page";
    EXPECT_EQ(rowsOf(teapot.Data), "1");
    EXPECT_EQ(rowsOf(teapot.Placement), "1");

    // The published site has the other product and nothing of the deleted one.
    TTempFolder site;
    // The site is published to a temporary folder. Its pages are searched by text, so a leftover
    // Kettle anywhere in the HTML would show up.
    PublishLocally(f, site.Path());
    EXPECT_EQ(PublishedPagesNaming(site.Path(), "Kettle"), std::vector<std::string>{});
    EXPECT_FALSE(PublishedPagesNaming(site.Path(), "Teapot").empty());
}

// A deletion in the product list waits for the save and is undone until
// then: undone, the save keeps the product and its placement; redone, the
// save takes both out of the catalog.
TEST_F(BusinessEditors, AProductDeletionInTheListIsUndoneUntilTheSave)
{
    const TProduct kettle = AddProduct(f, "AB12", "Kettle");
    OpenList(f, kProductsRoot);
    auto* tree = Find<QTreeView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    // The matching nodes are counted fresh at each call, so the count follows the model as it
    // changes.
    const auto kettleNodes = [&] {
        return tree->model()
            ->match(tree->model()->index(0, 0), Qt::DisplayRole, "Kettle (AB12)", 1, Qt::MatchRecursive)
            .size();
    };
    const auto rowsOf = [&](int itemId) {
        return Committed(f, "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(itemId));
    };
    // The lambda returns void, so a failed ASSERT inside it ends only the lambda, not the test. It
    // also checks that the delete wrote nothing before the Save.
    const auto deleteKettle = [&] {
        const QModelIndexList found =
            tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Kettle (AB12)", 1, Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentIndex(found.front());
        QCoreApplication::processEvents();
        f.Boxes().QueueAnswer(mrYes);
        QTest::mouseClick(Find<QPushButton>(f, "btnTreeDataDelete"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(kettleNodes(), 0);
        EXPECT_EQ(rowsOf(kettle.Data), "1") << "nothing written before the save";
    };

    deleteKettle();
    tree->setFocus();
    // Ctrl+Z is sent to the focused tree, and it brings the product back into the list before any
    // Save.
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(kettleNodes(), 1) << "the undo puts the product back in the list";
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(rowsOf(kettle.Data), "1");
    EXPECT_EQ(rowsOf(kettle.Placement), "1");

    // A second delete after the kept Save is written with the next Save, which removes both the
    // product and its placement.
    deleteKettle();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(rowsOf(kettle.Data), "0");
    EXPECT_EQ(rowsOf(kettle.Placement), "0");
}

TEST_F(AdvancedBusinessEditors, ThePricesTabSeesTheOtherTabsThroughTheObjectsOnly)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    ASSERT_NE(FrameOfTab<TFrameProductBasicEditor>(f, "ProductBasicEditor-basic"), nullptr);
    // The code is changed on the basic tab, and both readings are taken before the switch to the
    // prices tab.
    TypeOver(Find<QLineEdit>(f, "edtCode"), "XY9");
    const std::string rows = AllRows(f);
    const std::string version = DataVersion(f);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-prices"));
    QCoreApplication::processEvents();
    TAbstractCObject* data = f.Editor().Context()->GetObjectCollection().GetObject(product.Data, "Product");
    // The prices tab finds XY9 in the product object. Rows and data_version are unchanged, so the
    // value came through the objects and was not saved to the database.
    EXPECT_EQ(data->GetLangString("Code", "XXX", 0), "XY9");
    EXPECT_EQ(RowsChanged(rows, AllRows(f)), "");
    EXPECT_EQ(DataVersion(f), version);
    // Nothing holds the catalog's write lock meanwhile: the main window can write.
    EXPECT_NO_THROW(f.Data().SetCatalogProperty(713, "written meanwhile", f.Main()));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(f.Data().GetCatalogProperty(713, f.Main()), "written meanwhile");
    PressCancel(f);
    // After Cancel the committed code is still AB12, so neither the tab switch nor the write above
    // saved the edit.
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 4004 AND MemberId = 1"),
              "AB12");
}

TEST_F(AdvancedBusinessEditors, AnUnknownIntroductionDateOpensTodaysMonthAndIsNotWrittenUntilPicked)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    auto* date = Find<QDateEdit>(f, "dtpDateIntroduced");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), "Unknown");
    // The drop-down arrow at the edit's right end.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_TRUE(WaitFor([&] { return calendar->isVisible(); }));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->yearShown(), today.year()) << "not the year 1900 that stands for unknown";
    EXPECT_EQ(calendar->monthShown(), today.month());
    // Escape closes the calendar without a pick, so the date stays Unknown.
    QTest::keyClick(calendar, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !calendar->isVisible(); }));
    EXPECT_EQ(date->text(), "Unknown");

    // Another edit saved: the unknown date is not written.
    TypeOver(Find<QLineEdit>(f, "edtStorageLocation"), "Shelf 4");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // Every check below uses this condition. Member 3 holds the storage location, and member 5 is
    // the date, as the expectation note says.
    const std::string where = " WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(product.Data) +
                              " AND ClassId = 4006 AND MemberId = ";
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings" + where + "3"), "Shelf 4");
    // The date's member must have no row in either the numbers or the dates table: an unknown date
    // is not written in either form.
    EXPECT_EQ(Committed(f, "SELECT (SELECT COUNT(*) FROM CNumbers" + where + "5) + (SELECT COUNT(*) FROM CDates" +
                               where + "5)"),
              "0");
}

// A date is typed as it is shown, separators too, over "Unknown" and over a
// date the user emptied first: the date typed is the date saved. A date
// emptied and left is unknown.
TEST_F(AdvancedBusinessEditors, AnIntroductionDateTypedWithItsSeparatorsIsTheDateSaved)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    // The second date has a one-digit day and month. With the "d" pattern it is typed without a
    // leading zero, so short days are covered too.
    for (const QDate wanted : {QDate(2027, 3, 14), QDate(2028, 1, 2)}) {
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        auto* date = Find<QDateEdit>(f, "dtpDateIntroduced");
        ASSERT_NE(date, nullptr);
        // The keys come from the edit's own locale, so the month name is typed as the field shows
        // it.
        const QString keys = date->locale().toString(wanted, "d/MMM/yyyy");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClicks(date, keys);
        const auto iso = [](const QDate& day) { return day.toString(Qt::ISODate).toStdString(); };
        EXPECT_EQ(iso(date->date()), iso(wanted)) << keys.toStdString() << " shown as " << date->text().toStdString();
        PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        // Opening -1 closes the editor. The product is then opened again, so its date is read from
        // the catalog, not from the editor.
        OpenItem(f, -1);
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        EXPECT_EQ(iso(Find<QDateEdit>(f, "dtpDateIntroduced")->date()), iso(wanted)) << "after the save";
    }
    // Emptied, the date is unknown again, not the one it showed.
    auto* date = Find<QDateEdit>(f, "dtpDateIntroduced");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Delete);
    // The focus leaves the emptied date for another field, and the date must then read Unknown
    // before the Save.
    Find<QLineEdit>(f, "edtStorageLocation")->setFocus();
    EXPECT_EQ(date->text(), "Unknown");
    PressSave(f);
    OpenItem(f, -1);
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    EXPECT_EQ(Find<QDateEdit>(f, "dtpDateIntroduced")->text(), "Unknown") << "after the save";
}

// A date emptied and saved at once, by the Save button or by Ctrl+S with
// the cursor still in the date, or after another tab was shown, is saved
// unknown, not as the date it showed.
TEST_F(AdvancedBusinessEditors, AnIntroductionDateEmptiedAndSavedAtOnceIsUnknown)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    // The window is shown and active so that the Ctrl+S shortcut reaches the editor.
    f.Window().show();
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    enum TWay { SaveButton, CtrlS, OtherTab };
    for (const TWay way : {SaveButton, CtrlS, OtherTab}) {
        SCOPED_TRACE(way == SaveButton ? "the Save button" : way == CtrlS ? "Ctrl+S" : "another tab shown");
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        auto* date = Find<QDateEdit>(f, "dtpDateIntroduced");
        ASSERT_NE(date, nullptr);
        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClicks(date, date->locale().toString(QDate(2027, 3, 14), "d/MMM/yyyy"));
        // Each pass first stores 14 March 2027, so that the emptying below has a real date to
        // replace.
        PressSave(f);
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        date = Find<QDateEdit>(f, "dtpDateIntroduced");
        ASSERT_EQ(date->date(), QDate(2027, 3, 14)) << "the date to empty";

        date->setFocus();
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(date, Qt::Key_Delete);
        // For the tab way, the specs tab is shown after the date is emptied and before Save is
        // pressed.
        if (way == OtherTab)
            ShowTab(f, "ProductBasicEditor-specs");
        if (way == CtrlS)
            QTest::keyClick(date, Qt::Key_S, Qt::ControlModifier);
        else
            PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        // An unmodified context after each way shows the Save went through, and the reopened
        // product must show Unknown.
        EXPECT_FALSE(f.Editor().Context()->IsModified()) << "saved";
        OpenItem(f, -1);
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        EXPECT_EQ(Find<QDateEdit>(f, "dtpDateIntroduced")->text().toStdString(), "Unknown") << "after the save";
    }
}

// A key the date cannot take (a letter no month has there, a minus) is
// refused with a note at the field naming it, the date unchanged; the keys
// of a date typed as it is shown give no note.
TEST_F(AdvancedBusinessEditors, AKeyTheIntroductionDateCannotTakeIsRefusedWithANote)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    auto* date = Find<QDateEdit>(f, "dtpDateIntroduced");
    ASSERT_NE(date, nullptr);
    date->setFocus();
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Delete);
    const QString keys = date->locale().toString(QDate(2027, 3, 14), "d/MMM/yyyy");
    QTest::keyClicks(date, keys);
    // The keys of a date typed as shown must raise no note. The date check then confirms they were
    // taken.
    EXPECT_FALSE(QToolTip::isVisible()) << keys.toStdString() << ": " << QToolTip::text().toStdString();
    ASSERT_EQ(date->date(), QDate(2027, 3, 14));
    const QString shown = date->text();
    const struct {
        QDateTimeEdit::Section section;
        const char* key;
    } refused[] = {{QDateTimeEdit::DaySection, "x"}, {QDateTimeEdit::DaySection, "-"},
                   {QDateTimeEdit::MonthSection, "q"}, {QDateTimeEdit::YearSection, "a"}};
    for (const auto& r : refused) {
        // The tooltip is hidden before each key, so a note seen afterwards comes from that key and
        // not from the one before.
        QToolTip::hideText();
        date->setSelectedSection(r.section);
        QTest::keyClicks(date, r.key);
        EXPECT_EQ(date->text(), shown) << r.key;
        EXPECT_TRUE(QToolTip::isVisible()) << r.key;
        EXPECT_EQ(QToolTip::text().toStdString(),
                  "\"Date Introduced\" takes a date typed as dd/MMM/yyyy (digits, the month's letters and \"/\"): \"" +
                      std::string(r.key) + "\" was not taken.");
    }
    // Emptied, the date shows "Unknown" as it is saved, and a letter is refused there too.
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->text(), "Unknown");
    QToolTip::hideText();
    // On the Unknown text, "b" is refused with a note as well, and the text does not change.
    QTest::keyClicks(date, "b");
    EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().endsWith("\"b\" was not taken."))
        << QToolTip::text().toStdString();
    EXPECT_EQ(date->text(), "Unknown");
}

TEST_F(AdvancedBusinessEditors, ACustomFieldDefinedAndFilledShowsOnThePage)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-additional");
    auto* note = Find<QLabel>(f, "lblNoFields");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(f.EditorPane())) << "no custom fields yet: the note shows";
    Shoot(f, "business-no-custom-fields");
    // The note names the menu entry where the fields are defined, and that entry is there.
    EXPECT_NE(note->text().indexOf("\"View, Custom Fields\""), -1) << note->text().toStdString();
    EXPECT_NE(MenuEntry(f.Window(), {"View", "Custom Fields"}), nullptr);

    // The note leads to the custom fields' editor.
    emit note->linkActivated("fields");
    ASSERT_TRUE(WaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemType() == kFieldsRoot; }));
    ClickWithInput(f, "btnAddField", "Material finish");
    ClickWithInput(f, "btnAddField", "Warranty");
    PressSave(f);
    // Two field definitions are committed, in the order they were added.
    ASSERT_EQ(ChildrenOfType(f, kFieldsRoot, 306).size(), 2u);

    OpenItem(f, product.Placement, "ProductBasicEditor-additional");
    auto* grid = Find<QTableWidget>(f, "sgFields");
    ASSERT_NE(grid, nullptr);
    // One row per defined field, in the order the fields were added.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Material finish");
    // Typed into the cell, Save pressed while its editor is still open.
    grid->setFocus();
    // Column 1 holds the value. The cell editor is opened and typed into, and Save is pressed with
    // the editor still open, so the Save must take the text from it.
    grid->setCurrentCell(1, 1);
    grid->editItem(grid->item(1, 1));
    auto* cell = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, "Five years");
    Shoot(f, "business-custom-fields");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The value is committed under the member 2 row that the test reads back.
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 4008 AND MemberId = 2"),
              "Five years");
    // The page is generated after the Save, and it holds both the field's name and the value.
    const std::string page = GeneratePage(f, product.Placement);
    EXPECT_NE(page.find("Warranty"), std::string::npos);
    EXPECT_NE(page.find("Five years"), std::string::npos);

    // Cleared, the value's object goes; a field in use cannot be deleted.
    OpenList(f, kFieldsRoot);
    auto* list = Find<QTreeWidget>(f, "lvFields");
    list->setCurrentItem(list->findItems("Warranty", Qt::MatchExactly).front());
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteField"), Qt::LeftButton);
    // Warranty now has a value on a product, so its delete is refused even though the Yes answer
    // was queued.
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Cannot delete the field. Some product has reference to it."});
}

// A tab chosen with the mouse takes the keys: the custom fields' first value
// cell, painted current, gets what is typed at once, whether the keys were
// in the product's name field or in the web tree before the click.
TEST_F(AdvancedBusinessEditors, TheCustomFieldsTabClickedTakesWhatIsTypedAtOnce)
{
    OpenList(f, kFieldsRoot);
    ClickWithInput(f, "btnAddField", "Material finish");
    PressSave(f);
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window(), 60000)) << "the window takes the focus";
    // In one pass the keys start in the product's name field, in the other in the web tree. Each
    // pass has its own product with its own code, so the two do not clash.
    for (const std::string keysIn : {"edtName", "the web tree"}) {
        SCOPED_TRACE(keysIn);
        const TProduct product = AddProduct(f, keysIn == "edtName" ? "AB12" : "AB13", "Kettle");
        OpenItem(f, product.Placement, "ProductBasicEditor-basic");
        QWidget* before = keysIn == "edtName" ? static_cast<QWidget*>(Find<QLineEdit>(f, "edtName"))
                                              : f.Shell().CatalogUI()->WebTreeView();
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == before; }, 60000));
        auto* tabs = f.EditorPane()->findChild<QTabWidget*>("pcItemEditor");
        ASSERT_NE(tabs, nullptr);
        int tab = 0;
        // Tab texts may carry & as a mnemonic mark, so it is removed before comparing with "Custom
        // Fields".
        while (tab < tabs->count() && tabs->tabText(tab).remove('&') != "Custom Fields")
            ++tab;
        ASSERT_LT(tab, tabs->count());
        // The click lands in the middle of the tab's rectangle on the tab bar, as a user's click
        // would.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        QCoreApplication::processEvents();
        auto* grid = Find<QTableWidget>(f, "sgFields");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->currentColumn(), 1) << "the value cell is the current one";
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys == grid || grid->isAncestorOf(keys)) << keys->objectName().toStdString();
        // Each key goes where the keyboard is, as the user's do.
        for (const char key : std::string("Stainless 18/10"))
            QTest::keyClick(QApplication::focusWidget(), key);
        // Return ends the cell edit before the Save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                   std::to_string(product.Data) + " AND ClassId = 4008 AND MemberId = 2"),
                  "Stainless 18/10");
    }
}

}  // namespace

namespace {

std::string CommittedText(TMainWindowFixture& f, int itemId, int classId, int memberId)
{
    // The item, class and member ids are joined into the query as given, and the result is the
    // committed text.
    return Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                            std::to_string(itemId) + " AND ClassId = " + std::to_string(classId) +
                            " AND MemberId = " + std::to_string(memberId));
}

TEST_F(AdvancedBusinessEditors, TheAdvancedTabsStoreTheirValuesWithTheProduct)
{
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    OpenItem(f, product.Placement, "ProductBasicEditor-basic");
    ASSERT_NE(Find<QLineEdit>(f, "edtMonthlyCapacity"), nullptr) << "shipping shows on Product Info outside type 12";
    TypeOver(Find<QLineEdit>(f, "edtMonthlyCapacity"), "500");
    Shoot(f, "business-product-advanced");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-specs"));
    QCoreApplication::processEvents();
    TypeOver(Find<QLineEdit>(f, "edtWidth"), "30");
    TypeOver(Find<QLineEdit>(f, "edtMaterial"), "Copper");
    TypeOver(Find<QLineEdit>(f, "edtDominantColor"), "Pantone 876 C");
    // The unit combo starts on the catalog's default without being touched. The expectation below
    // shows that the first change to the tab stores it.
    EXPECT_EQ(Find<QComboBox>(f, "edtDimensionsUnit")->currentData().toString(), "cm") << "the catalog's default unit";
    Shoot(f, "business-product-specs");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductSearch-basic"));
    QCoreApplication::processEvents();
    TypeOver(Find<QLineEdit>(f, "edtThumbnailSize"), "120");
    Shoot(f, "business-product-search");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("MultiColorEditor"));
    QCoreApplication::processEvents();
    Shoot(f, "business-product-colors");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(CommittedText(f, product.Data, 4006, 1), "500");
    EXPECT_EQ(CommittedText(f, product.Data, 4005, 1), "30");
    EXPECT_EQ(CommittedText(f, product.Data, 4005, 5), "cm") << "the default unit is stored with the first change";
    EXPECT_EQ(CommittedText(f, product.Data, 4005, 8), "Copper");
    EXPECT_EQ(CommittedText(f, product.Data, 4005, 10), "Pantone 876 C");
    // The thumbnail size is read from the numbers table, not from the strings table that
    // CommittedText reads.
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 4013 AND MemberId = 1"),
              "120");
    // No date row exists for the product at all, since the introduction date was never picked.
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CDates WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data)),
              "0")
        << "an unknown introduction date is not written";
}

TEST(SupplierCatalogProducts, KeepTheirCodesAsTypedAndTheirShippingOnATabOfItsOwn)
{
    // This fixture is built in the test itself so that the catalog can be created as "supplier"
    // with 12, and not through CreateAndOpen's defaults.
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("supplier", 12), "");
    // The web tree is pointed at item 100001 before the action runs. The action then adds a new
    // item of type 4002 under parent 11.
    f.Shell().CatalogUI()->WebTree()->LocateItem(100001, nullptr);
    QCoreApplication::processEvents();
    f.Shell().ExecuteAction("Action=AddNewPossibleLinkedItem&ItemType=4002&ParentItemId=11", false);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Editor().Context()->GetItemType(), 4002);
    const int product = f.Editor().Context()->GetItemId();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-basic"));
    QCoreApplication::processEvents();
    // The monthly capacity field is missing from Product Info here. It is on the shipping tab
    // instead.
    EXPECT_EQ(Find<QLineEdit>(f, "edtMonthlyCapacity"), nullptr);
    auto* code = Find<QLineEdit>(f, "edtCode");
    code->setFocus();
    QTest::keyClicks(code, "ab 12.x");
    // In this catalog the code keeps the blank, the point and the small letters, unlike the
    // filtered codes in the tests above.
    EXPECT_EQ(code->text(), "ab 12.x");
    TypeOver(Find<QLineEdit>(f, "edtName"), "Valve");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-specs"));
    QCoreApplication::processEvents();
    auto* width = Find<QLineEdit>(f, "edtWidth");
    width->setFocus();
    // The x is refused, and the comma is taken as the one decimal separator, so the field shows
    // 12,5.
    QTest::keyClicks(width, "1x2,5");
    EXPECT_EQ(width->text(), "12,5") << "the measures take digits and one decimal separator";
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-shipping"));
    QCoreApplication::processEvents();
    TypeOver(Find<QLineEdit>(f, "edtMonthlyCapacity"), "40");
    Shoot(f, "business-product-shipping");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(CommittedText(f, product, 4004, 1), "ab 12.x");
    // The width typed with a comma is committed with a point as 12.5.
    EXPECT_EQ(CommittedText(f, product, 4005, 1), "12.5") << "a measure is stored with a point, however typed";
    EXPECT_EQ(CommittedText(f, product, 4006, 1), "40");
}

}  // namespace

namespace {

TEST_F(BusinessEditors, TheEssentialsFrameEditsCodeNameAndThePriceOfTheFirstSchedule)
{
    const int retail = SeededRetail(f);
    const TProduct product = AddProduct(f, "AB12", "Kettle");
    // The product is opened with the ProductSimplifiedEditor editor. The label names the schedule
    // whose price it edits.
    f.Editor().PrepareOpen(kHomePageItemId, product.Data, "", "");
    ASSERT_TRUE(f.Editor().OpenItemWithEditor(product.Placement, product.Placement, 4002, "ProductSimplifiedEditor", "",
                                              nullptr));
    QCoreApplication::processEvents();
    ASSERT_NE(Find<QWidget>(f, "TFrameSimplifiedProductProperties"), nullptr);
    EXPECT_EQ(Find<QLabel>(f, "lblRetailPrice")->text(), "Price (Retail):");
    EXPECT_EQ(Find<QLineEdit>(f, "edtQuantityInStock"), nullptr);
    // The price is typed with a blank and a decimal comma. The expectation below needs the stored
    // value to be 1234.5.
    TypeOver(Find<QLineEdit>(f, "edtRetailPrice"), "1 234,5");
    Shoot(f, "business-product-essentials");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The SQL comparison returns 1 when the value equals 1234.5. That avoids depending on how the
    // number would be written as text.
    EXPECT_EQ(Committed(f, "SELECT NumberValue = 1234.5 FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 1004 AND MemberId = 1"),
              "1");
    // The price row's member 2 must hold the seeded schedule's id, so the price belongs to the
    // first schedule.
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 1004 AND MemberId = 2"),
              std::to_string(retail));
}

}  // namespace
