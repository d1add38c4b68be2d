// The supplier profile of a partner portal catalog in the running program:
// the profile with its picture saves, deleting the picture stores 0, and a
// certificate with a year outside 1000-9999 is refused and shown again with
// what was typed.
#include "../BusinessPaneHelpers.h"
#include "../../media/ImageDialogFixture.h"

#include "catalog/TreeNode.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "support/TempFolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace business_test;

namespace {

class SupplierEditors : public ::testing::Test {
protected:
    SupplierEditors() : f(RegisterFrameworkClasses, false) { EXPECT_EQ(f.CreateAndOpen("shop", kPartnerCatalogType), ""); }

    // Opens the home page item first, then the company item on the tab named by `tab`, such as
    // "SupplierInfo-basic".
    void OpenProfile(const char* tab)
    {
        OpenItem(f, kHomePageItemId);
        OpenItem(f, kCompanyItemId, tab);
    }
    // Looks up one value of item 2001 in CNumbers, then CStrings, then CText, and takes the first
    // one that has a row. If none of the three has a row, it returns "(none)". This lets a test
    // tell an absent row apart from a stored "0" or an empty text. For example, after the picture
    // is deleted, Stored(8101, 6) gives "(none)".
    std::string Stored(int classId, int memberId)
    {
        return Committed(f, "SELECT COALESCE((SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode "
                            "AND ItemId = 2001 AND ClassId = " + std::to_string(classId) + " AND MemberId = " +
                                std::to_string(memberId) +
                                "), (SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = "
                                "2001 AND ClassId = " + std::to_string(classId) + " AND MemberId = " +
                                std::to_string(memberId) + "), (SELECT TextValue FROM CText WHERE CatalogCode = "
                                ":CatalogCode AND ItemId = 2001 AND ClassId = " + std::to_string(classId) +
                                " AND MemberId = " + std::to_string(memberId) + "), '(none)')");
    }

    TMainWindowFixture f;
    // Holds the picture files that the image dialog is given to load.
    TTempFolder folder;
};

}  // namespace

TEST_F(SupplierEditors, TheProfileWithItsPictureSaves)
{
    OpenProfile("SupplierInfo-basic");
    auto* status = Find<QComboBox>(f, "cbLegalStatus");
    ASSERT_NE(status, nullptr);
    // Setting the choice from code does not emit `activated`, so the signal is emitted by hand, as
    // a user's pick would do.
    ChooseData(status, "limited");
    emit status->activated(status->currentIndex());
    TypeOver(Find<QLineEdit>(f, "edtYearOfFoundation"), "1998");
    TypeOver(Find<QLineEdit>(f, "edtTotalNumberOfEmployees"), "40");
    QTest::keyClicks(Find<QPlainTextEdit>(f, "memOtherInfo"), "Family business");
    // The path of a 160×120 PNG written into the temp folder is queued as the answer to the next
    // file box, which the image dialog's search asks for.
    f.Boxes().QueueInput(folder.Write("works.png", TImageDialogFixture::Png(160, 120)));
    EXPECT_EQ(Find<QPushButton>(f, "btnSelect")->text().toStdString(), "Select Image");
    // Armed before the click below, because the dialog is modal. Events are processed after the
    // search so the picked file is loaded before OK is pressed.
    WhenShown([&](TfrmFrameContainer& window) {
        window.findChild<QPushButton*>("btnSearch")->click();
        QCoreApplication::processEvents();
        window.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnSelect"), Qt::LeftButton);
    Shoot(f, "supplier-profile");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Stored(8101, 2), "limited");
    EXPECT_EQ(Stored(8101, 3), "1998");
    EXPECT_EQ(Stored(8101, 4), "40");
    EXPECT_EQ(Stored(8101, 5), "Family business");
    // The picture member must have a row with something other than 0.
    const std::string image = Stored(8101, 6);
    ASSERT_NE(image, "(none)");
    EXPECT_NE(image, "0");

    OpenProfile("SupplierInfo-basic");
    // Deleting the picture and saving must remove member 6's row, while the other members stay as
    // saved.
    QTest::mouseClick(Find<QPushButton>(f, "btnDelete"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(Stored(8101, 6), "(none)") << "0, which is no value";
    EXPECT_EQ(Stored(8101, 3), "1998") << "the rest stays";
}

TEST_F(SupplierEditors, ACertificateOfABadYearIsShownAgainWithWhatWasTyped)
{
    OpenProfile("SupplierInfo-basic");
    ASSERT_TRUE(ShowNestedTab(f, "Certificates and Awards"));
    auto* add = Find<QPushButton>(f, "btnListDataAdd");
    ASSERT_NE(add, nullptr);
    int shown = 0;
    // `answer` is declared as a std::function before its lambda so the lambda can re-arm itself.
    // Each refused OK shows the dialog again, and that next showing needs the same handler.
    std::function<void(TfrmFrameContainer&)> answer = [&](TfrmFrameContainer& dialog) {
        ++shown;
        auto* name = dialog.findChild<QLineEdit*>("edtName");
        auto* year = dialog.findChild<QLineEdit*>("edtYear");
        ASSERT_TRUE(name && year);
        // `shown` counts the showings. The first types "9a99", and the field drops the letter,
        // leaving "999". The second finds the typed values again and types the five digits
        // "10000". The third types "2001", which is accepted.
        if (shown == 1) {
            QTest::keyClicks(name, "ISO 9001");
            QTest::keyClicks(year, "9a99");
            EXPECT_EQ(year->text(), "999") << "only digits can be typed";
            if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
                dialog.grab().save(QString("%1/supplier-certificate.png").arg(dir));
            WhenShown(answer);
        } else if (shown == 2) {
            EXPECT_EQ(name->text(), "ISO 9001") << "shown again with what was typed";
            EXPECT_EQ(year->text(), "999");
            TypeOver(year, "10000");
            EXPECT_EQ(year->text(), "10000") << "a fifth digit is kept, to be refused, not cut off";
            WhenShown(answer);
        } else if (shown == 3) {
            EXPECT_EQ(year->text(), "10000");
            TypeOver(year, "2001");
        }
        dialog.btnContainerOk->click();
    };
    WhenShown(answer);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return shown == 3; }));
    const std::string badYear = "Please enter a valid value for the year field. A valid year contains 4 digits";
    // Two refusals mean two messages: one for "999" and one for "10000".
    EXPECT_EQ(f.Boxes().Messages("error"), (std::vector<std::string>{badYear, badYear}));
    auto* list = Find<QTreeWidget>(f, "lvListData");
    ASSERT_TRUE(list && list->topLevelItemCount() == 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "Certificate") << "the type's name, as after reopening";
    PressSave(f);
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = 2001 AND "
                           "ClassId = 8102 AND MemberId = 2"),
              "2001");
}

namespace {

// Picks the item in the page picker once a window holding one shows (not
// the dialog that opened it, which is modal too).
void PickPage(int itemId, bool* picked)
{
    // Polls every 20 ms, because the picker opens inside a modal loop that the caller's click does
    // not return from. The timer is made on the heap and deleted later, from inside its own
    // timeout.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, itemId, picked] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        TSelectPageFrame* picker = window ? window->findChild<TSelectPageFrame*>() : nullptr;
        // Windows without a TSelectPageFrame, such as the row dialog itself, are passed over, and
        // polling goes on.
        if (!picker)
            return;
        // Stopped first, so no second tick runs while OK closes the picker.
        poll->stop();
        poll->deleteLater();
        // Every node whose ItemId matches becomes current in turn. If none matches, nothing is
        // selected, yet `*picked` is still set and OK is clicked.
        for (TTreeNode* node : picker->Manager().AllNodes())
            if (node->ItemId() == itemId)
                picker->Tree()->setCurrentIndex(picker->Tree()->Model().IndexOf(node));
        *picked = true;
        window->btnContainerOk->click();
    });
    poll->start();
}

}  // namespace

// A row dialog shows one tab without a strip: its title names what it edits.
TEST_F(SupplierEditors, EachRowDialogIsTitledByWhatItEdits)
{
    OpenProfile("SupplierInfo-basic");
    const std::vector<std::pair<QString, QString>> cases = {{"Export", "Supplier Export"},
                                                             {"Certificates and Awards", "Certificate"},
                                                             {"References", "Supplier References"}};
    for (const auto& [tab, title] : cases) {
        ASSERT_TRUE(ShowNestedTab(f, tab)) << tab.toStdString();
        QPushButton* add = nullptr;
        // Each nested tab has its own button named "btnListDataAdd", so the visible one is taken.
        // If several are visible, the last one found wins.
        for (QPushButton* button : f.EditorPane()->findChildren<QPushButton*>("btnListDataAdd"))
            if (button->isVisible())
                add = button;
        ASSERT_NE(add, nullptr) << tab.toStdString();
        QString shown;
        // Records the title and cancels, so no row is added and the next tab starts from the same
        // list state.
        WhenShown([&shown](TfrmFrameContainer& dialog) {
            shown = dialog.windowTitle();
            dialog.btnContainerCancel->click();
        });
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return !shown.isEmpty(); })) << tab.toStdString();
        EXPECT_EQ(shown.toStdString(), title.toStdString()) << tab.toStdString();
    }
}

TEST_F(SupplierEditors, AnExportRecordNamesThePickedProductAndNeedsAVolume)
{
    const TProduct chair = AddProduct(f, "C-1", "Chair");
    OpenProfile("SupplierInfo-basic");
    EXPECT_TRUE(ShowNestedTab(f, "Export"));
    auto* add = Find<QPushButton>(f, "btnListDataAdd");
    ASSERT_NE(add, nullptr);
    int shown = 0;
    bool picked = false;
    std::function<void(TfrmFrameContainer&)> answer = [&](TfrmFrameContainer& dialog) {
        ++shown;
        auto* product = dialog.findChild<QLineEdit*>("edtProductCode");
        auto* volume = dialog.findChild<QLineEdit*>("edtVolume");
        auto* country = dialog.findChild<QComboBox*>("edtCountryCode");
        ASSERT_TRUE(product && volume && country);
        if (shown == 1) {
            EXPECT_TRUE(product->isReadOnly()) << "the product is picked, never typed";
            EXPECT_EQ(country->currentIndex(), 0) << "the first country by default";
            // Armed before the click on `btnSelectProduct`, because that click returns only once
            // the picker has closed. That is why the product text can be checked right after it.
            PickPage(chair.Placement, &picked);
            dialog.findChild<QPushButton*>("btnSelectProduct")->click();
            EXPECT_EQ(product->text(), "Chair (C-1)");
            QTest::keyClicks(dialog.findChild<QLineEdit*>("edtYear"), "2020");
            QTest::keyClicks(dialog.findChild<QLineEdit*>("edtUnit"), "pcs");
            // Blanks only: the volume counts as empty and is refused with the volume message, and
            // the dialog is shown again.
            QTest::keyClicks(volume, "   ");
            if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
                dialog.grab().save(QString("%1/supplier-export.png").arg(dir));
            WhenShown(answer);
        } else if (shown == 2) {
            EXPECT_EQ(product->text(), "Chair (C-1)") << "shown again with what was there";
            EXPECT_EQ(dialog.findChild<QLineEdit*>("edtUnit")->text(), "pcs");
            TypeOver(volume, "100");
        }
        dialog.btnContainerOk->click();
    };
    WhenShown(answer);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return shown == 2; }));
    EXPECT_TRUE(picked);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Please enter a value for the volume field"});
    PressSave(f);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 2001 AND "
                           "ClassId = 8104 AND MemberId = 1"),
              "Chair (C-1)");
}
