// The option library, a product's options and its prices in the main
// window, driven as a user drives them: options and values made in the
// library, given to a product through the option dialog, stock codes typed
// into the combinations' grid, prices added through the price dialog (one
// for every combination, one for a combination picked in its own dialog).
// Saved, they come back and reach the product's page; cancelled, nothing
// of them is left; a change of the option set asks before stock codes go.
#include "BusinessPaneHelpers.h"

#include "editors/business/options/FrameProductOptions.h"
#include "editors/business/options/FrameProductPrices.h"
#include "editors/business/options/OptionLibraryModel.h"
#include "editors/business/options/ProductOptionsModel.h"
#include "editors/business/options/ProductPricesModel.h"
#include "editors/Registration.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableView>

#include <map>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

// Runs Act on the next modal editor window other than Outer (a dialog opened from a dialog).
void WhenShownOver(QWidget* outer, const std::function<void(TfrmFrameContainer&)>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    QObject::connect(poll, &QTimer::timeout, [poll, act, deadline, outer] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        if (window == outer)
            window = nullptr;
        if (!window && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!window) {
            ADD_FAILURE() << "no editor window showed";
            return;
        }
        act(*window);
    });
    poll->start();
}

// With TOLVEX_SCREENSHOT_DIR set, a picture of a dialog window as site-<name>.png there.
void ShootWindow(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
        QTest::qWait(200);  // paces the picture only: the window paints its last frame
        window.grab().save(QString("%1/site-%2.png").arg(dir, name));
    }
}

void SelectNode(QTreeWidget* tree, const QString& caption)
{
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
    tree->setCurrentItem(found.front());
}

// The library's dialog answered with the option named Caption.
void PickOption(const QString& caption)
{
    WhenShownOver(nullptr, [caption](TfrmFrameContainer& window) {
        SelectNode(window.findChild<QTreeWidget*>("tvOptions"), caption);
        ShootWindow(window, "options-chooser");
        window.btnContainerOk->click();
    });
}

// Types an SKU into a row of the combinations' grid, as a user does.
void TypeSku(QTableView* grid, int row, const QString& text)
{
    const QModelIndex cell = grid->model()->index(row, grid->model()->columnCount() - 1);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // Editors of cells left behind are deleted later: the open one is the visible one.
    QCoreApplication::processEvents();
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Clicks a check box on its indicator, as a user does.
void ClickBox(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCoreApplication::processEvents();
}

QString Cell(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

class OptionEditors : public ::testing::Test {
protected:
    OptionEditors() : f(RegisterFrameworkClasses, true)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
        retail = SeededRetail(f);
        trade = AddNamedItem(f, 2002, kSchedulesRoot, "Trade");
    }

    // Size (S, M, L) and Colour (Red, Blue) made in the library's tab and saved.
    void MakeLibrary()
    {
        OpenList(f, TOptionLibraryModel::kRoot);
        ClickWithInput(f, "btnAddOption", "Size");
        for (const char* value : {"S", "M", "L"})
            ClickWithInput(f, "btnAddValue", value);
        ClickWithInput(f, "btnAddOption", "Colour");
        for (const char* value : {"Red", "Blue"})
            ClickWithInput(f, "btnAddValue", value);
        Shoot(f, "options-library");
        PressSave(f);
        ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        const std::vector<int> options = ChildrenOfType(f, TOptionLibraryModel::kRoot, TOptionLibraryModel::kItemType);
        ASSERT_EQ(options.size(), 2u);
        EXPECT_EQ(ChildrenOfType(f, options[0], TOptionLibraryModel::kItemType).size(), 3u);
        EXPECT_EQ(ChildrenOfType(f, options[1], TOptionLibraryModel::kItemType).size(), 2u);
    }

    // The product's Options tab with Size and Colour, picked in the library's dialog.
    QTableView* GiveOptions(const TProduct& product)
    {
        OpenItem(f, product.Placement, "ProductBasicEditor-options");
        auto* has = Find<QCheckBox>(f, "chkHasOptions");
        EXPECT_NE(has, nullptr);
        if (!has)
            return nullptr;
        // Without options the box stays at the top of the page, not amid it.
        EXPECT_LT(has->y(), 3 * has->height());
        Shoot(f, "product-options-none");
        ClickBox(has);
        EXPECT_TRUE(has->isChecked());
        EXPECT_TRUE(FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options")->Model().HasOptions());
        // No option yet: a hint says what the empty page is for, under its caption.
        auto* hint = Find<QLabel>(f, "lblNoOptions");
        EXPECT_TRUE(hint && hint->isVisible());
        EXPECT_FALSE(Find<QTableView>(f, "sgCombinations")->isVisible());
        Shoot(f, "product-options-empty");
        for (const char* option : {"Size", "Colour"}) {
            PickOption(option);
            QTest::mouseClick(Find<QPushButton>(f, "btnNewOption"), Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(hint && !hint->isVisible()) << "the grid shows in its place";
        return Find<QTableView>(f, "sgCombinations");
    }

    std::string CountOf(const TProduct& product, int classId)
    {
        return Committed(f, "SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(product.Data) + " AND ClassId = " + std::to_string(classId));
    }

    TMainWindowFixture f;
    int retail = 0;
    int trade = 0;
};

TEST_F(OptionEditors, ANewUserGivesAProductOptionsStockCodesAndPricesThatReachItsPage)
{
    MakeLibrary();
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    QTableView* grid = GiveOptions(product);
    ASSERT_NE(grid, nullptr);
    auto* frame = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    ASSERT_EQ(frame->Model().OptionIds().size(), 2u);
    ASSERT_EQ(frame->Model().Combinations().Count(), 6u);
    ASSERT_EQ(grid->model()->rowCount(), 6);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Size");
    const char* rows[][2] = {{"S", "Red"}, {"S", "Blue"}, {"M", "Red"}, {"M", "Blue"}, {"L", "Red"}, {"L", "Blue"}};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Cell(grid, row, 0), rows[row][0]);
        EXPECT_EQ(Cell(grid, row, 1), rows[row][1]);
    }
    TypeSku(grid, 0, "TS1-S-RED");
    TypeSku(grid, 4, "TS1-L-RED");
    EXPECT_EQ(Cell(grid, 0, 2), "TS1-S-RED");
    EXPECT_EQ(frame->Model().Sku(0), "TS1-S-RED");

    Shoot(f, "options-product");

    // Prices: one for every combination, one for L/Red picked in the combination dialog.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-prices"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QCheckBox>(f, "chkDifferentPrices")->toolTip(), "") << "open, the box needs no reason";
    ClickBox(Find<QCheckBox>(f, "chkDifferentPrices"));
    auto* prices = Find<QTableView>(f, "sgPrices");
    ASSERT_EQ(prices->model()->columnCount(), 6) << "the option columns show";
    WhenShown([&](TfrmFrameContainer& window) {
        auto* schedule = window.findChild<QComboBox*>("cbSchedule");
        schedule->setCurrentIndex(schedule->findData(retail));
        // What is typed stays as typed (no sign or letter swallowed): the price rule says why it is refused.
        auto* price = window.findChild<QLineEdit*>("edtPrice");
        for (const QString& typed : {QString("-3"), QString("ten")}) {
            price->clear();
            QTest::keyClicks(price, typed);
            EXPECT_EQ(price->text(), typed);
        }
        TypeOver(price, "12499.99");
        ShootWindow(window, "options-price-dialog");
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    WhenShown([&](TfrmFrameContainer& window) {
        auto* schedule = window.findChild<QComboBox*>("cbSchedule");
        schedule->setCurrentIndex(schedule->findData(trade));
        TypeOver(window.findChild<QLineEdit*>("edtPrice"), "80,50");
        WhenShownOver(&window, [](TfrmFrameContainer& inner) {
            auto* combinations = inner.findChild<QTableView*>("sgOptions");
            combinations->setCurrentIndex(combinations->model()->index(4, 0));
            ShootWindow(inner, "options-select-combination");
            inner.btnContainerOk->click();
        });
        QTest::mouseClick(window.findChild<QPushButton*>("btnOption"), Qt::LeftButton);
        EXPECT_EQ(window.findChild<QLineEdit*>("edtOption")->text(), "L; Red");
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(prices->model()->rowCount(), 2);
    EXPECT_EQ(Cell(prices, 0, 1), "n/a") << "a price for every combination names no size";
    EXPECT_EQ(Cell(prices, 1, 1), "L");
    EXPECT_EQ(Cell(prices, 1, 2), "Red");
    Shoot(f, "options-prices");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(CountOf(product, 4010), "2");
    EXPECT_EQ(CountOf(product, 1004), "2");

    // Reopened, everything is as it was left.
    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    grid = Find<QTableView>(f, "sgCombinations");
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(Cell(grid, 0, 2), "TS1-S-RED");
    EXPECT_EQ(Cell(grid, 4, 2), "TS1-L-RED");
    EXPECT_EQ(Cell(grid, 5, 2), "");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-prices"));
    QCoreApplication::processEvents();
    prices = Find<QTableView>(f, "sgPrices");
    ASSERT_EQ(prices->model()->rowCount(), 2);
    EXPECT_TRUE(Cell(prices, 0, 5).startsWith("12,499.99")) << Cell(prices, 0, 5).toStdString();
    EXPECT_EQ(prices->model()->index(0, 5).data(Qt::EditRole).toString(), "12499.99");
    EXPECT_TRUE(Cell(prices, 1, 5).startsWith("80.50")) << Cell(prices, 1, 5).toStdString();

    const std::string page = GeneratePage(f, product.Placement);
    // The options with their values, and each combination's price.
    for (const char* text : {"<dt>Size</dt><dd><ul class=\"tags\"><li>S</li><li>M</li><li>L</li>",
                             "<dt>Colour</dt><dd><ul class=\"tags\"><li>Red</li><li>Blue</li>",
                             "<td data-label=\"Options\"></td><td data-label=\"Stock code\"></td>"
                             "<td class=\"number\" data-label=\"Price\">12,499.99</td>",
                             "<td data-label=\"Options\">L, Red</td><td data-label=\"Stock code\">TS1-L-RED</td>"
                             "<td class=\"number\" data-label=\"Price\">80.50</td>"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

TEST_F(OptionEditors, CancelLeavesNothingOfOptionsStockCodesPricesOrDeletions)
{
    MakeLibrary();
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    QTableView* grid = GiveOptions(product);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 1, "KEEP");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-prices"));
    QCoreApplication::processEvents();
    FrameOfTab<TFrameProductPrices>(f, "ProductBasicEditor-prices")
        ->Model()
        .Apply({"PriceSchedule=" + std::to_string(retail), "PriceValue=9"});
    PressSave(f);
    const std::string saved = AllRows(f);

    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    auto* frame = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    ASSERT_NE(frame, nullptr);
    const int colour = frame->Model().OptionIds().at(1);
    f.Boxes().QueueAnswer(mrYes);
    ASSERT_TRUE(frame->DeleteOption(colour));
    EXPECT_EQ(frame->Grid()->model()->rowCount(), 3);
    TypeSku(frame->Grid(), 0, "NEW");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("ProductBasicEditor-prices"));
    QCoreApplication::processEvents();
    WhenShown([&](TfrmFrameContainer& window) {
        auto* schedule = window.findChild<QComboBox*>("cbSchedule");
        schedule->setCurrentIndex(schedule->findData(trade));
        TypeOver(window.findChild<QLineEdit*>("edtPrice"), "4");
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(Find<QTableView>(f, "sgPrices")->model()->rowCount(), 2);
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(RowsChanged(saved, AllRows(f)), "");

    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    grid = Find<QTableView>(f, "sgCombinations");
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(Cell(grid, 1, 2), "KEEP");
}

// New... for a schedule the product has a price in already: the refusal
// is said and the dialog shows again with what was typed; cancelled there,
// the prices are as they were.
// The chooser keeps "Add Option Value" and "Edit" open; they act on its
// selection, which an empty library cannot give: they say so.
TEST_F(OptionEditors, TheChooserSaysWhatItsValueAndEditButtonsActOn)
{
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    ClickBox(Find<QCheckBox>(f, "chkHasOptions"));
    QString addValueHint;
    QString editHint;
    bool enabled = false;
    WhenShownOver(nullptr, [&](TfrmFrameContainer& window) {
        auto* addValue = window.findChild<QPushButton*>("btnAddValue");
        enabled = addValue->isEnabled();
        addValueHint = addValue->toolTip();
        editHint = window.findChild<QPushButton*>("btnEdit")->toolTip();
        window.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewOption"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(addValueHint.toStdString(), "Select an option or a value in the list first.");
    EXPECT_EQ(editHint, addValueHint);
}

// The chooser is one window with one title, from its showing to a click on
// an option and a change of its language (which makes its caption again).
TEST_F(OptionEditors, TheChooserKeepsTheTitleSelectOptionName)
{
    MakeLibrary();
    AddDataLanguage(f, "DE");
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    ClickBox(Find<QCheckBox>(f, "chkHasOptions"));
    QStringList titles;
    WhenShownOver(nullptr, [&](TfrmFrameContainer& window) {
        titles << window.windowTitle();
        auto* tree = window.findChild<QTreeWidget*>("tvOptions");
        const QList<QTreeWidgetItem*> found = tree->findItems("Size", Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
            QCoreApplication::processEvents();
        }
        titles << window.windowTitle();
        EXPECT_FALSE(ClickLanguagePanel(window, "German").isEmpty()) << "the language panel offered no language";
        titles << window.windowTitle();
        window.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewOption"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(titles.join(" | ").toStdString(), "Select Option Name | Select Option Name | Select Option Name");
}

TEST_F(OptionEditors, ANewPriceForAPricedScheduleIsRefusedAndItsDialogShowsAgainWithWhatWasTyped)
{
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    OpenItem(f, product.Placement, "ProductBasicEditor-prices");
    auto* frame = FrameOfTab<TFrameProductPrices>(f, "ProductBasicEditor-prices");
    ASSERT_NE(frame, nullptr);
    // Without options the per-option box is greyed and names the tab that gives them.
    auto* perOption = Find<QCheckBox>(f, "chkDifferentPrices");
    EXPECT_FALSE(perOption->isEnabled());
    EXPECT_NE(perOption->toolTip().toStdString().find("\"Options\" tab"), std::string::npos)
        << perOption->toolTip().toStdString();
    ASSERT_EQ(frame->Model().Apply({"PriceSchedule=" + std::to_string(retail), "PriceValue=9"}), "");
    QString shownAgain;
    QString title;
    WhenShown([&](TfrmFrameContainer& window) {
        title = window.windowTitle();
        auto* schedule = window.findChild<QComboBox*>("cbSchedule");
        schedule->setCurrentIndex(schedule->findData(retail));
        TypeOver(window.findChild<QLineEdit*>("edtPrice"), "15");
        WhenShown([&](TfrmFrameContainer& again) {
            shownAgain = again.findChild<QLineEdit*>("edtPrice")->text();
            again.PressCancel();
        });
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The price for \"Retail\" price schedule already exists"});
    EXPECT_EQ(shownAgain.toStdString(), "15");
    EXPECT_EQ(title.toStdString(), "Edit Price") << "the dialog is named, not the program";
    ASSERT_EQ(frame->Model().Rows().size(), 1u);
    EXPECT_EQ(frame->Model().Rows()[0].PriceValue, 9);
}

// Another product opened over one whose tabs were all shown: the pane
// shows the new product's frames alone at once, the frames left go as the
// window's loop turns (or at once when the pane is emptied), and the new
// grid shows and stores its stock codes as any.
TEST_F(OptionEditors, AnotherProductReplacesTheFramesLeftAndItsGridStoresItsStockCodes)
{
    MakeLibrary();
    const TProduct shirt = AddProduct(f, "TS1", "Shirt");
    const TProduct cap = AddProduct(f, "CP1", "Cap");
    ASSERT_NE(GiveOptions(shirt), nullptr);
    PressSave(f);
    ASSERT_NE(GiveOptions(cap), nullptr);
    PressSave(f);

    OpenItem(f, shirt.Placement, "ProductBasicEditor-options");
    ShowTab(f, "ProductBasicEditor-prices");
    QPointer<TFrameProductOptions> left = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    QPointer<QWidget> leftPrices = Find<QWidget>(f, "TFrameProductPrices");
    ASSERT_TRUE(left && leftPrices);

    // No turn of the loop between the opening and the looks.
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(cap.Placement) +
                                "&TabName=ProductBasicEditor-options",
                            false);
    // The frame classes have no meta-object of their own: found by their object names.
    const QList<QWidget*> shown = f.EditorPane()->findChildren<QWidget*>("TFrameProductOptions");
    auto* frame = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(), frame);
    EXPECT_NE(frame, left.data());
    EXPECT_EQ(f.EditorPane()->findChild<QWidget*>("TFrameProductPrices"), nullptr) << "not shown yet";
    for (QWidget* widget : {static_cast<QWidget*>(left.data()), leftPrices.data()})
        EXPECT_TRUE(!widget || !widget->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.isNull() && leftPrices.isNull(); }, 60000));

    QTableView* grid = frame->Grid();
    ASSERT_EQ(grid->model()->rowCount(), 6);
    TypeSku(grid, 2, "CP1-M-RED");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    // Emptied before the loop turns: the frames left go with the pane's emptying.
    OpenItem(f, shirt.Placement, "ProductBasicEditor-options");
    left = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    ASSERT_TRUE(left);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(cap.Placement) +
                                "&TabName=ProductBasicEditor-options",
                            false);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-1", false);
    EXPECT_TRUE(left.isNull());

    OpenItem(f, cap.Placement, "ProductBasicEditor-options");
    grid = Find<QTableView>(f, "sgCombinations");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(Cell(grid, 2, 2), "CP1-M-RED");
    EXPECT_EQ(Cell(grid, 0, 2), "");
}

TEST_F(OptionEditors, ChangingTheOptionSetAsksBeforeStockCodesGo)
{
    MakeLibrary();
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    QTableView* grid = GiveOptions(product);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 0, "A");
    TypeSku(grid, 1, "B");
    auto* frame = FrameOfTab<TFrameProductOptions>(f, "ProductBasicEditor-options");
    const int size = frame->Model().OptionIds().at(0);

    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    EXPECT_FALSE(frame->DeleteOption(size));
    ASSERT_EQ(f.Boxes().Shown().size(), 1u);
    EXPECT_NE(f.Boxes().Shown()[0].message.find("2 combinations"), std::string::npos)
        << f.Boxes().Shown()[0].message;
    EXPECT_EQ(Cell(grid, 0, 2), "A") << "declined, nothing changes";

    // Unchecking "has options", declined, leaves the box checked.
    f.Boxes().QueueAnswer(mrNo);
    ClickBox(Find<QCheckBox>(f, "chkHasOptions"));
    EXPECT_TRUE(Find<QCheckBox>(f, "chkHasOptions")->isChecked());
    f.Boxes().QueueAnswer(mrYes);
    ClickBox(Find<QCheckBox>(f, "chkHasOptions"));
    EXPECT_FALSE(Find<QCheckBox>(f, "chkHasOptions")->isChecked());
    PressSave(f);
    EXPECT_EQ(CountOf(product, 4010), "0");
}

// One stock code names one variant: given to two combinations of a
// product, the save is refused with the code; made unique, it saves.
TEST_F(OptionEditors, AStockCodeGivenToTwoCombinationsIsRefusedAtTheSave)
{
    MakeLibrary();
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    QTableView* grid = GiveOptions(product);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 0, "TS1-RED");
    TypeSku(grid, 2, "TS1-RED");
    f.Boxes().Clear();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The stock code \"TS1-RED\" is given to more than one combination."});
    EXPECT_EQ(CountOf(product, 4010), "0") << "nothing saved";
    TypeSku(grid, 2, "TS1-M-RED");
    f.Boxes().Clear();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(CountOf(product, 4010), "2");
}

// The same holds across products: a stock code another product's
// combination holds is refused at the save, naming that product, as a taken
// product code is; both carts would send one article number otherwise.
TEST_F(OptionEditors, AStockCodeAnotherProductHoldsIsRefusedNamingThatProduct)
{
    MakeLibrary();
    const TProduct sencha = AddProduct(f, "GT-SEN", "Sencha");
    QTableView* grid = GiveOptions(sencha);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 0, "GT-SEN-050");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    ASSERT_EQ(CountOf(sencha, 4010), "1");

    const TProduct gyokuro = AddProduct(f, "GT-GYO", "Gyokuro");
    grid = GiveOptions(gyokuro);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 1, "gt-sen-050");
    f.Boxes().Clear();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The stock code \"gt-sen-050\" is already given to a combination of the "
                                       "product \"Sencha (GT-SEN)\"."});
    EXPECT_EQ(CountOf(gyokuro, 4010), "0") << "nothing saved";
    TypeSku(grid, 1, "GT-GYO-050");
    f.Boxes().Clear();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(CountOf(gyokuro, 4010), "1");
}

TEST_F(OptionEditors, TheLibraryRefusesTakenNamesTypedInPlaceAndSaysWhyADeleteIsRefused)
{
    MakeLibrary();
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    QTableView* grid = GiveOptions(product);
    ASSERT_NE(grid, nullptr);
    TypeSku(grid, 0, "S-RED");
    PressSave(f);

    OpenList(f, TOptionLibraryModel::kRoot);
    auto* tree = Find<QTreeWidget>(f, "tvOptions");
    SelectNode(tree, "M");
    f.Boxes().Clear();
    tree->currentItem()->setText(0, "s");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"There already is option value with the name"});
    EXPECT_EQ(tree->currentItem()->text(0), "M") << "the name stays";

    // S names a stock code of the product: its deletion is refused, and the user is told why.
    SelectNode(tree, "S");
    ASSERT_TRUE(Find<QPushButton>(f, "btnDelete")->isEnabled());
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDelete"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Cannot delete the option because some product use it"});
    SelectNode(tree, "Size");
    EXPECT_FALSE(Find<QPushButton>(f, "btnDelete")->isEnabled()) << "an option with values";
    EXPECT_EQ(Find<QPushButton>(f, "btnDelete")->toolTip(), "Delete the option's values first.");
    EXPECT_FALSE(Find<QPushButton>(f, "btnUp")->isEnabled());
    EXPECT_EQ(Find<QPushButton>(f, "btnUp")->toolTip(), "Select a value: only values move, within their option.");

    // An option and a value added, then cancelled: neither is left.
    ClickWithInput(f, "btnAddOption", "Material");
    ClickWithInput(f, "btnAddValue", "Cotton");
    EXPECT_EQ(ChildrenOfType(f, TOptionLibraryModel::kRoot, TOptionLibraryModel::kItemType).size(), 3u) << "made at once, for products to pick";
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildrenOfType(f, TOptionLibraryModel::kRoot, TOptionLibraryModel::kItemType).size(), 2u);
}

TEST_F(OptionEditors, IncludeAllAsksBeforeAThousandPricesAndTheGridRefusesWhatIsNoPrice)
{
    // Two options of 33 values: 1,089 combinations.
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    std::vector<int> options;
    for (const char* name : {"Length", "Width"}) {
        const int option = AddNamedItem(f, TOptionLibraryModel::kItemType, TOptionLibraryModel::kRoot, name);
        for (int value = 0; value < 33; ++value)
            AddNamedItem(f, TOptionLibraryModel::kItemType, option, std::string(name) + " " + std::to_string(value));
        options.push_back(option);
    }
    Write(f, product.Data, 4009, [&](TTolvexObject& object) {
        object.SetLangBoolean("HasOptions", "XXX", true, 0);
        for (int option : options)
            object.SetLangNumber("Options", "XXX", option, -1);
    });
    OpenItem(f, product.Placement, "ProductBasicEditor-prices");
    ClickBox(Find<QCheckBox>(f, "chkDifferentPrices"));
    auto* prices = Find<QTableView>(f, "sgPrices");
    ASSERT_NE(prices, nullptr);
    EXPECT_FALSE(Find<QPushButton>(f, "btnEditPrice")->isEnabled()) << "no price yet";
    EXPECT_FALSE(Find<QPushButton>(f, "btnDeletePrice")->isEnabled());
    auto addAll = [&](int answer) {
        WhenShown([&](TfrmFrameContainer& window) {
            TypeOver(window.findChild<QLineEdit*>("edtPrice"), "5");
            window.findChild<QCheckBox*>("chkIncludeAll")->setChecked(true);
            window.btnContainerOk->click();
        });
        f.Boxes().Clear();
        f.Boxes().QueueAnswer(answer);
        QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    addAll(mrNo);
    ASSERT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("question")[0].find("1089"), std::string::npos) << f.Boxes().Messages("question")[0];
    EXPECT_EQ(prices->model()->rowCount(), 0) << "declined, nothing is made";
    addAll(mrYes);
    ASSERT_EQ(prices->model()->rowCount(), 1089);

    // Typed into the grid: 0 and text are refused and the cell keeps its price.
    const QModelIndex price = prices->model()->index(0, prices->model()->columnCount() - 1);
    for (const char* typed : {"0", "abc"}) {
        f.Boxes().Clear();
        prices->setFocus();
        prices->setCurrentIndex(price);
        prices->edit(price);
        QCoreApplication::processEvents();
        QLineEdit* editor = nullptr;
        for (QLineEdit* candidate : prices->viewport()->findChildren<QLineEdit*>())
            if (candidate->isVisible())
                editor = candidate;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->setFocus();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Boxes().Messages("error").empty(); }, 60000)) << typed;

        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Enter correct price value"}) << typed;
        EXPECT_EQ(price.data(Qt::EditRole).toString(), "5") << typed;
    }
}

// "Include All Options" for a schedule that prices one weight already is
// refused whole: no row is added for the other weight either.
TEST_F(OptionEditors, IncludeAllForAScheduleWithAPriceIsRefusedWhole)
{
    const TProduct product = AddProduct(f, "GT-SEN", "Sencha");
    const int weight = AddNamedItem(f, TOptionLibraryModel::kItemType, TOptionLibraryModel::kRoot, "Weight");
    const int fifty = AddNamedItem(f, TOptionLibraryModel::kItemType, weight, "50 g");
    AddNamedItem(f, TOptionLibraryModel::kItemType, weight, "250 g");
    Write(f, product.Data, 4009, [&](TTolvexObject& object) {
        object.SetLangBoolean("HasOptions", "XXX", true, 0);
        object.SetLangNumber("Options", "XXX", weight, -1);
    });
    OpenItem(f, product.Placement, "ProductBasicEditor-prices");
    ClickBox(Find<QCheckBox>(f, "chkDifferentPrices"));
    auto* frame = FrameOfTab<TFrameProductPrices>(f, "ProductBasicEditor-prices");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().Apply({"PriceSchedule=" + std::to_string(retail), "PriceValue=4",
                                    "OptionItems=" + std::to_string(fifty)}),
              "");
    bool shownAgain = false;
    WhenShown([&](TfrmFrameContainer& window) {
        auto* schedule = window.findChild<QComboBox*>("cbSchedule");
        schedule->setCurrentIndex(schedule->findData(retail));
        TypeOver(window.findChild<QLineEdit*>("edtPrice"), "7");
        window.findChild<QCheckBox*>("chkIncludeAll")->setChecked(true);
        WhenShown([&](TfrmFrameContainer& again) {
            shownAgain = true;
            again.PressCancel();
        });
        window.btnContainerOk->click();
    });
    f.Boxes().Clear();
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The price for \"Retail\" price schedule already exists"});
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(Find<QTableView>(f, "sgPrices")->model()->rowCount(), 1) << "no row for \"250 g\"";
    EXPECT_EQ(frame->Model().Rows().size(), 1u);
}

// With prices per option, a save that leaves a combination without a price
// row asks first: the page would still list "250 g" among the weights and
// in the stock codes, but offer no form to buy it. No keeps the editor on
// the change; Yes saves it.
TEST_F(OptionEditors, ASaveThatLeavesAnOptionValueWithoutAPriceAsksFirst)
{
    const TProduct product = AddProduct(f, "GT-SEN", "Sencha");
    const int weight = AddNamedItem(f, TOptionLibraryModel::kItemType, TOptionLibraryModel::kRoot, "Weight");
    for (const char* value : {"50 g", "250 g"})
        AddNamedItem(f, TOptionLibraryModel::kItemType, weight, value);
    Write(f, product.Data, 4009, [&](TTolvexObject& object) {
        object.SetLangBoolean("HasOptions", "XXX", true, 0);
        object.SetLangNumber("Options", "XXX", weight, -1);
    });
    OpenItem(f, product.Placement, "ProductBasicEditor-prices");
    ClickBox(Find<QCheckBox>(f, "chkDifferentPrices"));
    WhenShown([&](TfrmFrameContainer& window) {
        TypeOver(window.findChild<QLineEdit*>("edtPrice"), "7");
        window.findChild<QCheckBox*>("chkIncludeAll")->setChecked(true);
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* prices = Find<QTableView>(f, "sgPrices");
    ASSERT_EQ(prices->model()->rowCount(), 2);
    f.Boxes().Clear();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{}) << "every weight has its price";
    ASSERT_EQ(CountOf(product, 1004), "2");

    OpenItem(f, product.Placement, "ProductBasicEditor-prices");
    prices = Find<QTableView>(f, "sgPrices");
    ASSERT_EQ(Cell(prices, 1, 1), "250 g");
    prices->setFocus();
    prices->setCurrentIndex(prices->model()->index(1, prices->model()->columnCount() - 1));
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeletePrice"), Qt::LeftButton);
    ASSERT_EQ(prices->model()->rowCount(), 1);

    const std::string question = "No price row sells \"250 g\": the published page still offers it among the "
                                 "options, but a visitor cannot buy it. Save anyway?";
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{question});
    EXPECT_EQ(CountOf(product, 1004), "2") << "declined, nothing is saved";
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrYes);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{question});
    EXPECT_EQ(CountOf(product, 1004), "1");
    EXPECT_FALSE(f.Editor().Context()->IsModified());
}

// F1 in each window a product's option and price buttons open (the option
// chooser and the price window) opens the help at a page
// about that window, named as its title names it.
TEST_F(OptionEditors, F1InEachOptionAndPriceWindowOpensAPageAboutIt)
{
    MakeLibrary();
    THelpSystem& help = HelpWithPages(f);
    const TProduct product = AddProduct(f, "TS1", "Shirt");
    OpenItem(f, product.Placement, "ProductBasicEditor-options");
    ClickBox(Find<QCheckBox>(f, "chkHasOptions"));
    std::map<QString, std::string> said;
    WhenShownOver(nullptr, [&](TfrmFrameContainer& window) {
        said[window.windowTitle()] = F1ShowsAPageNaming(help, window.findChild<QTreeWidget*>("tvOptions"), window.windowTitle());
        window.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewOption"), Qt::LeftButton);
    QCoreApplication::processEvents();

    ShowTab(f, "ProductBasicEditor-prices");
    WhenShownOver(nullptr, [&](TfrmFrameContainer& window) {
        said[window.windowTitle()] = F1ShowsAPageNaming(help, window.findChild<QLineEdit*>("edtPrice"), window.windowTitle());
        window.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    QCoreApplication::processEvents();
    if (help.Window())
        help.Window()->close();

    ASSERT_EQ(said.size(), 2u) << "the two windows showed";
    for (const auto& [title, failure] : said)
        EXPECT_EQ(failure, "") << "F1 in \"" << title.toStdString() << "\"";
}

}  // namespace
