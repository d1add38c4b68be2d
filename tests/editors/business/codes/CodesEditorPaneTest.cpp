// The classification codes tabs of a product in the main window's editor
// pane, on the shipped code tables: a search selects its first hit in tree
// order and "Next" steps on; a code given to the product joins the company's
// list; drops add only what may be chosen, and Cancel takes them back; a
// stored code the shipped tables lack is shown and kept through a save.
#include "../BusinessPaneHelpers.h"
#include "../../DragAndDrop.h"

#include "catalog/codes/CodeDatabase.h"
#include "common/WellKnownIds.h"
#include "editors/business/codes/CodesTreeModel.h"
#include "editors/Registration.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

using namespace business_test;

namespace {

constexpr int kUnspscClassId = 8002;

class CodesPane : public ::testing::Test {
protected:
    CodesPane() : f(RegisterFrameworkClasses, true) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    void OpenCodes(int item)
    {
        OpenItem(f, item, "Codes-main");
        ASSERT_NE(Tree(), nullptr) << "the UNSPSC tab is the first inner tab";
    }
    QTreeView* Tree() { return Find<QTreeView>(f, "tvCodesAllCodes"); }
    QTreeWidget* List(const char* name) { return Find<QTreeWidget>(f, name); }
    std::string Selected()
    {
        return Tree()->currentIndex().data(Qt::UserRole).toString().toStdString();
    }
    static std::vector<std::string> Captions(QTreeWidget* list)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            captions.push_back(list->topLevelItem(i)->text(0).toStdString());
        return captions;
    }
    // The codes stored for the item, sorted.
    std::vector<std::string> Stored(int itemId)
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT StringValue FROM CStrings WHERE ItemId = :ItemId AND ClassId = :ClassId "
                      "ORDER BY StringValue");
        query->SetParam("ItemId", itemId);
        query->SetParam("ClassId", kUnspscClassId);
        std::vector<std::string> values;
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            values.push_back(FieldText(rows, "StringValue"));
        return values;
    }
    // The codes of the whole tree in the order a user reads it, every branch opened.
    std::vector<std::pair<std::string, std::string>> ReadingOrder()
    {
        std::vector<std::pair<std::string, std::string>> nodes;
        QAbstractItemModel* model = Tree()->model();
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            if (model->canFetchMore(parent))
                model->fetchMore(parent);
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                nodes.emplace_back(index.data(Qt::UserRole).toString().toStdString(),
                                   index.data().toString().toLower().toStdString());
                walk(index);
            }
        };
        walk({});
        return nodes;
    }
    // Drags a code from the shipped tables onto the product's codes; true when they took it.
    bool Drop(const std::string& code)
    {
        QMimeData mime;
        mime.setData(TCodesTreeModel::kCodeMimeType, QByteArray::fromStdString(code));
        return DragOnto(List("lvCodesData")->viewport(), QPoint(5, 5), mime);
    }

    TMainWindowFixture f;
};

TEST_F(CodesPane, ASearchSelectsItsFirstHitAndTheChosenCodeJoinsTheCompanysList)
{
    const TProduct product = AddProduct(f, "P-1", "Copier paper");
    OpenCodes(product.Placement);
    auto* search = Find<QLineEdit>(f, "edtCodesSearch");
    auto* go = Find<QPushButton>(f, "btnCodesSearch");
    EXPECT_FALSE(go->isEnabled()) << "nothing to search for yet";
    TypeOver(search, "paper  PRODUCTS");
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_FALSE(go->isEnabled()) << "the search runs on its own thread";
    ASSERT_TRUE(WaitFor([go] { return go->text() == "Next"; }));
    EXPECT_TRUE(go->isEnabled());

    std::vector<std::string> hits;
    for (const auto& [code, caption] : ReadingOrder())
        if (caption.find("paper") != std::string::npos && caption.find("products") != std::string::npos)
            hits.push_back(code);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(Selected(), hits[0]);
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(Selected(), hits[1]);
    TypeOver(search, "printer paper");
    EXPECT_EQ(go->text(), "Go!") << "new keywords start a new search";
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([go] { return go->text() == "Next"; }));
    EXPECT_EQ(Selected(), "14111507");

    auto* add = Find<QPushButton>(f, "btnCodesAdd");
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(Captions(List("lvCodesData")), std::vector<std::string>{"Printer or copier paper (14111507)"});
    EXPECT_EQ(Captions(List("lvCodesCompanyCodes")), std::vector<std::string>{"Printer or copier paper (14111507)"});
    EXPECT_FALSE(add->isEnabled()) << "already chosen";
    Shoot(f, "codes");
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(kCompanyItemId), std::vector<std::string>{"14111507"});
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

TEST_F(CodesPane, DropsAddOnlyCodesThatMayBeChosen)
{
    const TProduct product = AddProduct(f, "P-2", "Fax paper");
    OpenCodes(product.Placement);
    ASSERT_TRUE(Tree()->model());
    // Locating loads the branches, as a drag from an opened branch finds them.
    static_cast<TCodesTreeModel*>(Tree()->model())->Locate("14111508");
    EXPECT_FALSE(Drop("14111500")) << "a class cannot be chosen";
    EXPECT_TRUE(Captions(List("lvCodesData")).empty());
    EXPECT_TRUE(Drop("14111508"));
    EXPECT_EQ(Captions(List("lvCodesData")), std::vector<std::string>{"Facsimile paper (14111508)"});
    EXPECT_FALSE(Drop("14111508")) << "already chosen";
    EXPECT_EQ(Captions(List("lvCodesData")).size(), 1u);

    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Captions(List("lvCodesData")).empty()) << "Cancel takes the code back";
    EXPECT_TRUE(Captions(List("lvCodesCompanyCodes")).empty());
    EXPECT_TRUE(Stored(kCompanyItemId).empty());
}

TEST_F(CodesPane, AStoredCodeTheShippedTablesLackIsShownAndSurvivesASave)
{
    const TProduct product = AddProduct(f, "P-3", "Tablet");
    OpenCodes(product.Placement);
    const int item = f.Editor().Context()->GetItemId();
    OpenItem(f, kHomePageItemId);
    Write(f, item, kUnspscClassId,
          [](TTolvexObject& codes) { codes.SetLangString("UNSPSCCode", "XXX", "43211502", -1); });
    OpenCodes(product.Placement);
    EXPECT_EQ(Captions(List("lvCodesData")), std::vector<std::string>{"43211502 (not in the code list)"});

    TypeOver(Find<QLineEdit>(f, "edtCodesSearch"), "printer paper");
    QTest::mouseClick(Find<QPushButton>(f, "btnCodesSearch"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([this] { return Find<QPushButton>(f, "btnCodesAdd")->isEnabled(); }));
    QTest::mouseClick(Find<QPushButton>(f, "btnCodesAdd"), Qt::LeftButton);
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(item), (std::vector<std::string>{"14111507", "43211502"}));
}

// A search whose keywords change before it ends shows nothing; one whose
// tab is left before it ends is dropped with the tab.
TEST_F(CodesPane, ASearchEndingAfterItsKeywordsOrItsTabChangedIsDropped)
{
    const TProduct product = AddProduct(f, "P-4", "Paper tray");
    OpenCodes(product.Placement);
    auto* search = Find<QLineEdit>(f, "edtCodesSearch");
    auto* go = Find<QPushButton>(f, "btnCodesSearch");
    TypeOver(search, "printer paper");
    QTest::mouseClick(go, Qt::LeftButton);
    TypeOver(search, "facsimile");
    ASSERT_TRUE(WaitFor([go] { return go->isEnabled(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(go->text(), "Go!");
    EXPECT_NE(Selected(), "14111507") << "the hit of the old keywords is not shown";
    EXPECT_EQ(f.Boxes().Messages("information"), std::vector<std::string>{});
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([go] { return go->text() == "Next"; }));
    EXPECT_EQ(Selected(), "14111508");

    TypeOver(search, "paper");
    QTest::mouseClick(go, Qt::LeftButton);
    const QPointer<QWidget> frame = f.Window().findChild<QWidget*>("TFrameCodesEditor");
    const QPointer<QPushButton> goButton = go;
    ASSERT_FALSE(frame.isNull());
    OpenItem(f, kHomePageItemId);
    // The search has ended once its frame is gone (which waits for it) or
    // its button is enabled again; the end it posted has then been handled.
    ASSERT_TRUE(WaitFor([&] { return frame.isNull() || (goButton && goButton->isEnabled()); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// Enter in the keywords searches as "Go!" does, also with the keywords
// focused in the active main window (whose form keys would move the focus
// on); a search without hits says so and leaves the selection and the
// button as they were.
TEST_F(CodesPane, EnterInTheFocusedKeywordsSearchesAsGoDoes)
{
    const TProduct product = AddProduct(f, "P-5", "Toner");
    OpenCodes(product.Placement);
    auto* search = Find<QLineEdit>(f, "edtCodesSearch");
    auto* go = Find<QPushButton>(f, "btnCodesSearch");
    f.Window().show();
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    TypeOver(search, "printer paper");
    search->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Window().focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([go] { return go->text() == "Next"; }));
    EXPECT_EQ(Selected(), "14111507");

    // A word that matches nothing says so, by Enter or Go!, and leaves the node selected.
    for (const char* how : {"Enter", "Go!"}) {
        SCOPED_TRACE(how);
        f.Boxes().Clear();
        TypeOver(search, "qqzzxxqq");
        search->setFocus();
        QCoreApplication::processEvents();
        if (std::string(how) == "Enter")
            QTest::keyClick(search, Qt::Key_Return);
        else
            QTest::mouseClick(go, Qt::LeftButton);
        EXPECT_FALSE(go->isEnabled()) << "the search runs";
        ASSERT_TRUE(WaitFor([go] { return go->isEnabled(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(go->text(), "Go!");
        const QModelIndexList highlighted = Tree()->selectionModel()->selectedRows();
        ASSERT_EQ(highlighted.size(), 1) << "the selection stays where it was";
        EXPECT_EQ(highlighted.front().data(Qt::UserRole).toString().toStdString(), "14111507");
        EXPECT_EQ(f.Boxes().Messages("information"), std::vector<std::string>{"String \"qqzzxxqq\" not found"});
    }
}

// The search thread reads through a connection of its own. Meanwhile the
// window's thread opens and closes connections to the same code table (as
// another tab's search does): the table's factory keeps a list of its live
// connections, so the search's connection must be closed on the window's
// thread too, after the thread has ended, never by the thread itself. A
// ThreadSanitizer run of this test reports the race when it is not.
TEST_F(CodesPane, ASearchConnectionIsClosedOnTheWindowsThread)
{
    const TProduct product = AddProduct(f, "P-5", "Paper");
    OpenCodes(product.Placement);
    TAbstractDBConnectionFactory& table =
        TCodeDatabase::ShippedDatabase(f.Root().GlobalDefinition(), TCodeSystem::Unspsc);
    auto* go = Find<QPushButton>(f, "btnCodesSearch");
    for (const char* keywords : {"paper", "printer paper"}) {
        TypeOver(Find<QLineEdit>(f, "edtCodesSearch"), keywords);
        QTest::mouseClick(go, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] {
            table.OpenSecondConnection().reset();
            return go->isEnabled();
        })) << keywords;
        EXPECT_EQ(go->text(), "Next") << keywords;
    }
    EXPECT_EQ(Selected(), "14111507");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// A partner supplier's product has its "Category" tab in the simple mode
// too, and the category chosen there gives the category page with the save,
// listed under "Product Categories" without opening the catalog again.
TEST(SupplierCategoryPane, ACategoryChosenForAProductMakesItsPageAtTheSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("shop", kPartnerCatalogType), "");
    const TProduct product = AddProduct(f, "P-1", "Espresso beans");
    OpenItem(f, product.Placement, "Codes-main");
    ASSERT_NE(Find<QTreeView>(f, "tvCodesAllCodes"), nullptr) << "the partner categories are the first inner tab";
    TypeOver(Find<QLineEdit>(f, "edtCodesSearch"), "coffee");
    QTest::mouseClick(Find<QPushButton>(f, "btnCodesSearch"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&f] { return Find<QPushButton>(f, "btnCodesAdd")->isEnabled(); }));
    const QModelIndex chosen = Find<QTreeView>(f, "tvCodesAllCodes")->currentIndex();
    ASSERT_GT(chosen.data(Qt::UserRole).toInt(), 0);
    const std::string categoryName = chosen.data(Qt::DisplayRole).toString().toStdString();
    constexpr int kCategoryPageType = 8006;
    const std::vector<int> before = ChildrenOfType(f, kMainListPageItemId, kCategoryPageType);
    QTest::mouseClick(Find<QPushButton>(f, "btnCodesAdd"), Qt::LeftButton);
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    // The one page the save made under "Product Categories", named after the category.
    std::vector<int> made;
    for (int id : ChildrenOfType(f, kMainListPageItemId, kCategoryPageType))
        if (std::find(before.begin(), before.end(), id) == before.end())
            made.push_back(id);
    ASSERT_EQ(made.size(), 1u) << "the category page is made at the save";
    const int page = made.front();
    // The list shows a category as "name (number)".
    const std::string name = NameOf(f, page);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(categoryName.rfind(name + " (", 0), 0u) << name << " is the name of " << categoryName;
    EXPECT_EQ(Committed(f, "SELECT NotVisible FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(page)),
              "0");
    TTreeManager& tree = *f.Shell().CatalogUI()->WebTree();
    tree.LocateItem(page, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(tree.GetSelectedNode(), nullptr);
    EXPECT_EQ(tree.GetSelectedNode()->ItemId(), page) << "the web tree lists the new page";
}

}  // namespace
