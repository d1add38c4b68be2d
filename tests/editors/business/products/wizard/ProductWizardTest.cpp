// The product wizard as a new user runs it: Catalog / New / Product
// Wizard..., three pages (code, name and description; the main picture;
// price and stock), Finish. Finish gives one whole product that the preview
// and the published site show with its picture and price; Cancel on any
// page leaves no product and no picture; refused values keep the wizard
// open on the page to mend.
#include "../../BusinessPaneHelpers.h"
#include "../../../media/ImageDialogFixture.h"

#include "common/CommonImages.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

void Shot(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
        QTest::qWait(150);  // paces the picture only: the window paints its last frame
        window.grab().save(QString("%1/%2.png").arg(dir, name));
    }
}

template <class T>
T* In(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Which of the three pages the wizard shows: 0, 1, 2; -1 for none.
int ShownPage(QWidget& wizard)
{
    const QWidget* pages[] = {wizard.findChild<QWidget*>("TFrameWizardProductAttributes"),
                              wizard.findChild<QWidget*>("TFrameWizardProductImage"),
                              wizard.findChild<QWidget*>("TFrameWizardProductPrice")};
    for (int page = 0; page < 3; ++page)
        if (pages[page] && pages[page]->isVisible())
            return page;
    return -1;
}

class ProductWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(f.CreateAndOpen(), "");
        retail_ = SeededRetail(f);
        std::unique_ptr<TTolvexObject> schedule =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(retail_, 6, f.Main(), "shop");
        ASSERT_NE(schedule, nullptr);
        schedule->SetLangString("CurrencyCode", "XXX", "EUR", 0);
        schedule->Save();
    }

    // Catalog / New / Product Wizard..., the wizard answered by Drive.
    void RunWizard(const std::function<void(TfrmFrameContainer&)>& drive)
    {
        QAction* entry = nullptr;
        for (QAction* menu : f.Window().menuBar()->actions())
            if (menu->text().remove('&') == "Catalog" && menu->menu())
                for (QAction* sub : menu->menu()->actions())
                    if (sub->text().remove('&') == "New" && sub->menu())
                        for (QAction* item : sub->menu()->actions())
                            if (item->text().remove('&') == "Product Wizard...")
                                entry = item;
        ASSERT_NE(entry, nullptr) << "no Catalog / New / Product Wizard... entry";
        WhenShown(drive);
        entry->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The first page typed in.
    static void TypeAttributes(TfrmFrameContainer& wizard, const QString& code, const QString& name)
    {
        auto* edit = In<QLineEdit>(wizard, "edtCode");
        edit->setFocus();
        QTest::keyClicks(edit, code);
        QTest::keyClicks(In<QLineEdit>(wizard, "edtName"), name);
    }
    // The image dialog that "Select..." of the picture page opens, answered with the file.
    void ChoosePicture(TfrmFrameContainer& wizard, const std::string& file)
    {
        f.Boxes().QueueInput(file);
        WhenShown([](TfrmFrameContainer& dialog) {
            In<QPushButton>(dialog, "btnSearch")->click();
            QCoreApplication::processEvents();
            dialog.btnContainerOk->click();
        });
        In<QPushButton>(wizard, "btnSelectMainImage")->click();
        QCoreApplication::processEvents();
    }
    static void Next(TfrmFrameContainer& wizard)
    {
        wizard.btnContainerCancel->click();
        QCoreApplication::processEvents();
    }

    int Count(const std::string& where)
    {
        return std::stoi(Committed(f, "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND " + where));
    }
    int Products() { return Count("ItemType = 4002"); }
    int Images() { return Count("ItemType = 301"); }
    // A number member of the item, as committed; -1 when there is none.
    int Number(int itemId, int classId, int memberId)
    {
        const std::string value =
            Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                             std::to_string(itemId) + " AND ClassId = " + std::to_string(classId) +
                             " AND MemberId = " + std::to_string(memberId));
        return value == "(none)" ? -1 : std::stoi(value);
    }

    TMainWindowFixture f{RegisterFrameworkClasses};
    TTempFolder folder_;
    int retail_ = 0;
};

}  // namespace

// Opened for a page that may hold products, the wizard places the new
// product there; opened for a product placed on such a page, beside it on
// that page; a parent with no such page above it puts it below the home page.
TEST_F(ProductWizardTest, TheNewProductGoesBelowTheParentTheActionNames)
{
    const int products = 100002;
    const auto placeWith = [this](int asked) {
        WhenShown([asked](TfrmFrameContainer& wizard) {
            TypeAttributes(wizard, "P-" + QString::number(asked), "Stool");
            Next(wizard);
            Next(wizard);
            QTest::keyClicks(In<QLineEdit>(wizard, "edtPrice"), "5");
            wizard.btnContainerFinish->click();
        });
        f.Shell().ExecuteAction("Action=WizardWindowEditor&ItemType=4002&EditorType=WizardProductAddEditor&"
                                "ParentItemId=" + std::to_string(asked),
                                false);
        QCoreApplication::processEvents();
        return Committed(f, "SELECT ItemId || ' ' || ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND "
                            "ItemType = 4002 AND ItemId <> LinkedItemId ORDER BY ItemId DESC LIMIT 1");
    };
    const std::string first = placeWith(products);
    EXPECT_EQ(first.substr(first.find(' ') + 1), std::to_string(products));
    const int placed = std::stoi(first.substr(0, first.find(' ')));
    for (const auto& [asked, expected] : {std::pair{placed, products}, std::pair{retail_, kHomePageItemId}}) {
        const std::string next = placeWith(asked);
        EXPECT_EQ(next.substr(next.find(' ') + 1), std::to_string(expected)) << asked;
    }
}

// From the menu, whose action names no parent, the product goes below the
// page selected in the web tree when that page may hold products.
TEST_F(ProductWizardTest, FromTheMenuTheNewProductGoesBelowTheSelectedPage)
{
    const int products = 100002;
    f.Shell().CatalogUI()->WebTree()->LocateItem(products, nullptr);
    QCoreApplication::processEvents();
    ASSERT_NE(f.Shell().CatalogUI()->WebTree()->GetSelectedNode(), nullptr);
    ASSERT_EQ(f.Shell().CatalogUI()->WebTree()->GetSelectedNode()->ItemId(), products);
    RunWizard([](TfrmFrameContainer& wizard) {
        TypeAttributes(wizard, "P-1", "Stool");
        Next(wizard);
        Next(wizard);
        QTest::keyClicks(In<QLineEdit>(wizard, "edtPrice"), "5");
        wizard.btnContainerFinish->click();
    });
    EXPECT_EQ(Committed(f, "SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = 4002 AND "
                           "ItemId <> LinkedItemId ORDER BY ItemId DESC LIMIT 1"),
              std::to_string(products));
}

TEST_F(ProductWizardTest, FinishMakesOneWholeProductThatThePreviewAndTheSiteShowWithItsPictureAndPrice)
{
    const int productsBefore = Products();
    const std::string file = folder_.Write("desk-lamp.png", TImageDialogFixture::Png(640, 480));
    RunWizard([&](TfrmFrameContainer& wizard) {
        EXPECT_EQ(ShownPage(wizard), 0);
        EXPECT_FALSE(wizard.btnContainerOk->isEnabled()) << "no page before the first";
        EXPECT_EQ(In<QLabel>(wizard, "sbarContainerPanel0")->text(), "Product: New Product")
            << "named as the tree names a new product";
        TypeAttributes(wizard, "lamp-7", "Desk lamp");
        EXPECT_EQ(In<QLineEdit>(wizard, "edtCode")->text(), "lamp-7") << "the code shows as typed";
        QTest::keyClicks(In<QPlainTextEdit>(wizard, "edtDescription"), "Brass, with a linen shade.");
        Shot(wizard, "wizard-1-info");
        Next(wizard);
        EXPECT_EQ(ShownPage(wizard), 1);
        ChoosePicture(wizard, file);
        EXPECT_NE(wizard.findChild<QWidget*>("prvMainImage"), nullptr) << "the chosen picture is previewed";
        Shot(wizard, "wizard-2-image");
        Next(wizard);
        EXPECT_EQ(ShownPage(wizard), 2);
        EXPECT_FALSE(wizard.btnContainerCancel->isEnabled()) << "no page after the last";
        EXPECT_EQ(In<QComboBox>(wizard, "cbPriceSchedule")->currentText(), "Retail");
        auto* currency = In<QComboBox>(wizard, "cbCurrency");
        EXPECT_EQ(currency->count(), 0) << "the currency list stays empty";
        EXPECT_FALSE(currency->isEnabled());
        EXPECT_EQ(currency->toolTip().toStdString(),
                  "The price is in Euro (EUR), the currency of the price schedule \"Retail\" (set under View, Price "
                  "Schedules).")
            << "the greyed list names the schedule's currency, from the currency list";
        EXPECT_EQ(currency->placeholderText(), "Euro (EUR)") << "the greyed list shows the schedule's currency";
        QTest::keyClicks(In<QLineEdit>(wizard, "edtPrice"), "1.249,50");
        QTest::keyClicks(In<QLineEdit>(wizard, "edtQuantity"), "3");
        Shot(wizard, "wizard-3-price");
        wizard.btnContainerFinish->click();
    });
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    ASSERT_EQ(Products(), productsBefore + 2) << "the product and its placement";

    // The product with its code as stored, its names, its placement below the home page.
    const int product = std::stoi(Committed(f, "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND "
                                               "ClassId = 4004 AND MemberId = 1 AND StringValue = 'lamp-7'"));
    EXPECT_EQ(NameOf(f, product), "Desk lamp (lamp-7)");
    const int placement = std::stoi(Committed(
        f, "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND LinkedItemId = " + std::to_string(product) +
               " AND ItemId <> LinkedItemId"));
    EXPECT_EQ(f.Data().GetItemDescription(placement, f.Data().GetCatalogCode(), f.Main()).ParentItemId, kHomePageItemId);
    // One price row for the schedule, its cents and stock kept.
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product) + " AND ClassId = 1004"),
              "1");
    EXPECT_EQ(Committed(f, "SELECT NumberValue = 1249.5 FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product) + " AND ClassId = 1004 AND MemberId = 1"),
              "1");
    EXPECT_EQ(Number(product, 1004, 2), retail_);
    EXPECT_EQ(Number(product, 1004, 3), 3);
    // The picture, with the thumbnail copy the dialog made for it.
    const int main = Number(product, 4007, 1);
    const int thumbnail = Number(product, 4007, 2);
    ASSERT_GT(main, 0);
    ASSERT_GT(thumbnail, 0);
    EXPECT_EQ(f.Data().GetItemDescription(thumbnail, f.Data().GetCatalogCode(), f.Main()).ParentItemId, main);
    EXPECT_EQ(Number(main, 5, 3), thumbnail);

    // The main window opened the new product.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemId() == product; }, 60000));
    TTreeNode* node = f.Shell().CatalogUI()->WebTree()->GetSelectedNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Caption, "Desk lamp (lamp-7)");

    const std::string picture = "../images/" + std::to_string(main) + ".png";
    const std::string preview = GeneratePage(f, placement);
    EXPECT_NE(preview.find("1,249.50"), std::string::npos);
    EXPECT_NE(preview.find(picture), std::string::npos);
    TTempFolder site;
    PublishLocally(f, site.Path());
    bool shown = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path()))
        if (entry.path().extension() == ".html") {
            const std::string text = ReadFile(entry.path());
            shown = shown || (text.find("lamp-7") != std::string::npos && text.find("1,249.50") != std::string::npos &&
                              text.find(picture) != std::string::npos);
        }
    EXPECT_TRUE(shown) << "no published page shows the product with its picture and price";
    for (const int image : {main, thumbnail})
        EXPECT_TRUE(std::filesystem::exists(site.Path() + "/images/" + std::to_string(image) + ".png")) << image;
}

// The wizard's own language menu (a click on the status bar's language), answered with the language Entry.
void ChooseLanguage(TfrmFrameContainer& wizard, const QString& entry)
{
    QTimer::singleShot(50, [entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no language menu";
        for (QAction* action : menu->actions())
            if (action->text() == entry)
                action->trigger();
        menu->close();
    });
    QTest::mousePress(In<QLabel>(wizard, "sbarContainerPanel3"), Qt::LeftButton);
    QCoreApplication::processEvents();
}

TEST_F(ProductWizardTest, TheStatusBarNamesTheProductAsItsNameIsTypedInEachLanguage)
{
    AddDataLanguage(f, "DE");
    RunWizard([&](TfrmFrameContainer& wizard) {
        auto* status = In<QLabel>(wizard, "sbarContainerPanel0");
        auto* name = In<QLineEdit>(wizard, "edtName");
        name->setFocus();
        QTest::keyClicks(name, "Desk lamp");
        EXPECT_EQ(status->text().toStdString(), "Product: Desk lamp");
        Shot(wizard, "wizard-1-status");
        TypeOver(name, "");
        EXPECT_EQ(status->text().toStdString(), "Product: New Product") << "an emptied name falls back";
        QTest::keyClicks(name, "Stool");

        ChooseLanguage(wizard, "German");
        EXPECT_EQ(name->text().toStdString(), "") << "no name in the other language yet";
        EXPECT_EQ(status->text().toStdString(), "Product: New Product");
        QTest::keyClicks(name, "Hocker");
        EXPECT_EQ(status->text().toStdString(), "Product: Hocker");
        ChooseLanguage(wizard, "English");
        EXPECT_EQ(name->text().toStdString(), "Stool");
        EXPECT_EQ(status->text().toStdString(), "Product: Stool") << "the name of the language shown";

        Next(wizard);
        EXPECT_EQ(status->text().toStdString(), "Product: Stool") << "kept on the next page";
        wizard.btnContainerDoCancel->click();
    });
}

// Enter in an edit of the wizard moves to the next control: it neither goes back a page nor
// finishes with a half-typed product.
TEST_F(ProductWizardTest, EnterInAnEditMovesToTheNextControl)
{
    const int products = Products();
    bool stayed = false;
    bool moved = false;
    RunWizard([&](TfrmFrameContainer& wizard) {
        auto* code = In<QLineEdit>(wizard, "edtCode");
        code->setFocus();
        QTest::keyClicks(code, "EN-1");
        QTest::keyClick(code, Qt::Key_Return);
        QCoreApplication::processEvents();
        stayed = wizard.isVisible() && ShownPage(wizard) == 0;
        moved = !code->hasFocus();
        EXPECT_TRUE(wizard.btnContainerCancel->isDefault()) << "Next > is the wizard's default button";
        wizard.btnContainerDoCancel->click();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(moved);
    EXPECT_EQ(Products(), products);
}

// What is typed as soon as the wizard shows goes into the code, not to the
// focused button (a blank would press "Next >").
TEST_F(ProductWizardTest, TheWizardOpensWithTheCursorInTheCodeUnderATitleThatNamesTheProduct)
{
    QWidget* focused = nullptr;
    QLineEdit* code = nullptr;
    QString title;
    QString named;
    RunWizard([&](TfrmFrameContainer& wizard) {
        code = In<QLineEdit>(wizard, "edtCode");
        focused = wizard.focusWidget();
        title = wizard.windowTitle();
        QTest::keyClicks(In<QLineEdit>(wizard, "edtName"), "Cup");
        named = wizard.windowTitle();
        wizard.btnContainerDoCancel->click();
    });
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(focused, code) << (focused ? focused->objectName().toStdString() : "nothing");
    // The title names the product as the status bar does, never "Product:" alone.
    EXPECT_EQ(title, "Product: New Product");
    EXPECT_EQ(named, "Product: Cup");
}

TEST_F(ProductWizardTest, CancelOnAnyPageLeavesNoProductAndNoPicture)
{
    const std::string file = folder_.Write("chair.png", TImageDialogFixture::Png(300, 300));
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const int products = Products();
        const int images = Images();
        RunWizard([&](TfrmFrameContainer& wizard) {
            TypeAttributes(wizard, "CH-" + QString::number(page), "Chair");
            Next(wizard);
            ChoosePicture(wizard, file);
            EXPECT_GT(Images(), images) << "the dialog stored the picture";
            Next(wizard);
            QTest::keyClicks(In<QLineEdit>(wizard, "edtPrice"), "49");
            // Back to the page, then Cancel there.
            while (ShownPage(wizard) > page) {
                wizard.btnContainerOk->click();
                QCoreApplication::processEvents();
            }
            wizard.btnContainerDoCancel->click();
        });
        EXPECT_EQ(Products(), products);
        EXPECT_EQ(Images(), images);
    }
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

TEST_F(ProductWizardTest, RefusedValuesKeepTheWizardOpenOnThePageToMend)
{
    AddProduct(f, "AB-12", "Kettle");
    const int products = Products();
    RunWizard([&](TfrmFrameContainer& wizard) {
        // Another product holds this very code.
        TypeAttributes(wizard, "AB-12", "Teapot");
        wizard.btnContainerFinish->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(ShownPage(wizard), 0);
        // The code is taken as typed: small letters stay small, a blank or a "*" is kept.
        TypeOver(In<QLineEdit>(wizard, "edtCode"), "tp-1");
        QTest::keyClicks(In<QLineEdit>(wizard, "edtCode"), " *");
        EXPECT_EQ(In<QLineEdit>(wizard, "edtCode")->text(), "tp-1 *");
        // The price page was never shown: Finish shows it, refusing the missing price.
        wizard.btnContainerFinish->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(ShownPage(wizard), 2);
        const struct {
            const char* price;
            const char* quantity;
        } refused[] = {{"12x", "1"}, {"-3", "1"}, {"12.50", "two"}, {"12.50", "-1"}};
        for (const auto& values : refused) {
            SCOPED_TRACE(std::string(values.price) + " / " + values.quantity);
            TypeOver(In<QLineEdit>(wizard, "edtPrice"), values.price);
            TypeOver(In<QLineEdit>(wizard, "edtQuantity"), values.quantity);
            wizard.btnContainerFinish->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(wizard.isVisible());
        }
        TypeOver(In<QLineEdit>(wizard, "edtPrice"), "12.50");
        TypeOver(In<QLineEdit>(wizard, "edtQuantity"), "");
        wizard.btnContainerFinish->click();
    });
    EXPECT_EQ(f.Boxes().Messages("error"),
              (std::vector<std::string>{"Product with code \"AB-12\" already exists in the catalog",
                                        "Enter correct price value", "Enter correct price value",
                                        "A price cannot be below zero.", "Enter correct quantity value",
                                        "Enter correct quantity value"}));
    EXPECT_EQ(Products(), products + 2);
    const std::string product = Committed(f, "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND "
                                             "ClassId = 4004 AND MemberId = 1 AND StringValue = 'tp-1 *'");
    ASSERT_NE(product, "(none)");
    EXPECT_EQ(Committed(f, "SELECT NumberValue = 12.5 FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               product + " AND ClassId = 1004 AND MemberId = 1"),
              "1");
    EXPECT_LE(Number(std::stoi(product), 1004, 3), 0) << "an empty stock is none";
}

// A Finish refused for a value of an earlier page shows that page with the
// buttons of that page: from the last page, a missing name brings back the
// first, where "< Prev" is off and "Next >" leads on.
TEST_F(ProductWizardTest, APageShownByARefusedFinishHasItsOwnPrevAndNext)
{
    RunWizard([&](TfrmFrameContainer& wizard) {
        QTest::keyClicks(In<QLineEdit>(wizard, "edtCode"), "lamp-9");
        Next(wizard);
        Next(wizard);
        ASSERT_EQ(ShownPage(wizard), 2);
        wizard.btnContainerFinish->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(wizard.isVisible());
        EXPECT_EQ(ShownPage(wizard), 0);
        EXPECT_FALSE(wizard.btnContainerOk->isEnabled()) << "\"< Prev\" on the first page";
        EXPECT_TRUE(wizard.btnContainerCancel->isEnabled()) << "\"Next >\" greyed on the first page";
        Next(wizard);
        EXPECT_EQ(ShownPage(wizard), 1);
        EXPECT_TRUE(wizard.btnContainerOk->isEnabled());
        EXPECT_TRUE(wizard.btnContainerCancel->isEnabled());
        wizard.btnContainerDoCancel->click();
    });
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Enter product name"});
}
