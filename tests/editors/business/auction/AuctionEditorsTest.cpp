// The auction listing in the running program (advanced mode): the catalog's
// "eBay Options" refuse a bad account and store good ones as catalog
// properties; a product's listing refuses a minimum bid of 0, stores its
// own site with that site's currency and warns while the catalog's defaults
// are incomplete; the gallery picture is kept by Save and taken back by Cancel.
#include "../BusinessPaneHelpers.h"
#include "../../media/ImageDialogFixture.h"
#include "../../../shell/MainWindowClicks.h"

#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace business_test;

namespace {

class AuctionEditors : public ::testing::Test {
protected:
    // Each test gets a fresh main window with the framework classes registered, and it expects
    // `CreateAndOpen` to report an empty string before any step runs.
    AuctionEditors() : f(RegisterFrameworkClasses, true) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    // Where the listing's warning sends the user: Catalog › Catalog Options, its "eBay Options" tab.
    void OpenOptions()
    {
        // Opening the home page first means the Catalog menu is reached the same way every time,
        // including after another editor has been saved or cancelled.
        OpenItem(f, kHomePageItemId);
        Trigger(MenuEntry(f.Window(), {"Catalog", "Catalog Options..."}));
        // An ASSERT inside a void helper returns only from this helper, so a missing tab records a
        // failure while the calling test goes on.
        ASSERT_TRUE(ShowNestedTab(f, "eBay Options"));
    }
    // Reads a catalog property by its numeric id through the main connection, for the catalog the
    // fixture opened.
    std::string Property(int id) { return TCatalog::GetCatalogProperty(id, f.Main(), f.Data().GetCatalogCode()); }
    std::string StoredListing(int item, int classId, int memberId)
    {
        // COALESCE takes the number row first, then the string row, and falls back to '(none)'
        // when neither exists. This lets tests tell a removed setting apart from a stored empty
        // string; for example, a bid typed as "2,5" reads back as "2.5".
        return Committed(f, "SELECT COALESCE((SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode "
                            "AND ItemId = " + std::to_string(item) + " AND ClassId = " + std::to_string(classId) +
                                " AND MemberId = " + std::to_string(memberId) +
                                "), (SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(item) + " AND ClassId = " + std::to_string(classId) +
                                " AND MemberId = " + std::to_string(memberId) + "), '(none)')");
    }
    // The handler must be registered before the button is clicked, because the click is what shows
    // the container window. The queued file name is what the dialog's search step reads.
    void AddImage(const char* button, const std::string& file)
    {
        f.Boxes().QueueInput(file);
        // The search button is clicked only if the window has one. `processEvents` lets its result
        // settle before OK closes the window.
        WhenShown([&](TfrmFrameContainer& window) {
            if (auto* search = window.findChild<QPushButton*>("btnSearch"))
                search->click();
            QCoreApplication::processEvents();
            window.btnContainerOk->click();
        });
        QTest::mouseClick(Find<QPushButton>(f, button), Qt::LeftButton);
    }
    int Images()
    {
        // Counts the committed items of this item type. The gallery test compares the count before
        // and after Cancel.
        return std::stoi(Committed(f, "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = 301"));
    }

    TMainWindowFixture f;
    // Holds the picture files the gallery test writes before it selects them.
    TTempFolder folder;
};

}  // namespace

TEST_F(AuctionEditors, TheCatalogOptionsRefuseABadAccountAndStoreGoodOnes)
{
    OpenOptions();
    auto* site = Find<QComboBox>(f, "cbSite");
    ASSERT_NE(site, nullptr);
    // The site combo stores codes as item data, so the test looks up the code rather than the
    // visible text.
    EXPECT_GE(site->findData("3"), 0) << "the sites are the listing's allowed values";
    EXPECT_EQ(Find<QCheckBox>(f, "chkCashOnDelivery")->text(), "Cash On Delivery");
    EXPECT_FALSE(Find<QLineEdit>(f, "edtAccount")->isEnabled()) << "no account without the payment service";
    QTest::mouseClick(Find<QCheckBox>(f, "chkPayPal"), Qt::LeftButton);
    ASSERT_TRUE(Find<QLineEdit>(f, "edtAccount")->isEnabled());
    // The account ends in a digit, and this save expects the refusal checked below.
    TypeOver(Find<QLineEdit>(f, "edtAccount"), "seller@shop.example1");
    ChooseData(site, "3");
    Shoot(f, "auction-options");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Invalid PayPal account email address"});
    EXPECT_EQ(Property(741), "") << "a refused save writes nothing";
    EXPECT_EQ(Property(737), "");

    TypeOver(Find<QLineEdit>(f, "edtAccount"), "seller@shop.example");
    PressSave(f);
    // Only one error box remains after this save, so the corrected account produces no new
    // message.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Invalid PayPal account email address"})
        << "nothing more";
    EXPECT_EQ(Property(741), "yes");
    EXPECT_EQ(Property(740), "seller@shop.example");
    EXPECT_EQ(Property(737), "3");
    // This property is not written by a save that ticks only the payment service.
    EXPECT_EQ(Property(742), "");

    OpenOptions();
    // The stored options already have the payment service ticked, so this click unticks it and
    // leaves no payment method. The save is refused, and the earlier value stays.
    QTest::mouseClick(Find<QCheckBox>(f, "chkPayPal"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").back(), "At least one payment method should be choosen");
    EXPECT_EQ(Property(741), "yes");
}

// The stored account is shown (greyed) without the payment service ticked,
// and ticking it offers that account again; the account is checked and
// stored as typed, a leading blank included.
TEST_F(AuctionEditors, TheCatalogOptionsShowTheStoredAccountAndTakeItAsTyped)
{
    f.Data().SetCatalogProperty(740, "seller@shop.example", f.Main());
    OpenOptions();
    auto* account = Find<QLineEdit>(f, "edtAccount");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->text(), "seller@shop.example");
    EXPECT_FALSE(account->isEnabled());
    Shoot(f, "auction-stored-account");
    QTest::mouseClick(Find<QCheckBox>(f, "chkPayPal"), Qt::LeftButton);
    EXPECT_TRUE(account->isEnabled());
    EXPECT_EQ(account->text(), "seller@shop.example");

    TypeOver(account, " seller@shop.example");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Invalid PayPal account email address"});
    EXPECT_EQ(Property(741), "") << "a refused save writes nothing";

    TypeOver(account, "seller@shop.example");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_EQ(Property(741), "yes");
    EXPECT_EQ(Property(740), "seller@shop.example");
}

TEST_F(AuctionEditors, AProductListingRefusesANullBidAndStoresItsOwnSite)
{
    // Defaults with a site and the payment service, but no counter or duration.
    OpenOptions();
    QTest::mouseClick(Find<QCheckBox>(f, "chkPayPal"), Qt::LeftButton);
    TypeOver(Find<QLineEdit>(f, "edtAccount"), "seller@shop.example");
    ChooseData(Find<QComboBox>(f, "cbSite"), "3");
    PressSave(f);
    ASSERT_EQ(Property(737), "3");

    const TProduct product = AddProduct(f, "C-1", "Chair");
    OpenItem(f, product.Placement, "eBay-main");
    auto* bid = Find<QLineEdit>(f, "edtMinimalBid");
    ASSERT_NE(bid, nullptr);
    // A new listing starts with a minimum bid of 1.
    EXPECT_EQ(bid->text(), "1");
    auto* useDefaults = Find<QCheckBox>(f, "chkUseDefaults");
    EXPECT_TRUE(useDefaults->isChecked());
    auto* site = Find<QComboBox>(f, "cbSite");
    EXPECT_EQ(site->currentData().toString(), "3") << "the catalog's default shows";
    EXPECT_FALSE(site->isEnabled());
    // The currency follows the site: the site chosen in the options (code "3") shows GBP.
    EXPECT_EQ(Find<QComboBox>(f, "cbCurrency")->currentData().toString(), "GBP");
    EXPECT_FALSE(Find<QLineEdit>(f, "edtReserved")->isEnabled());
    // The product's own settings: its captions and its fixed counters and durations.
    EXPECT_EQ(Find<QCheckBox>(f, "chkCashOnDelivery")->text(), "Cash on delivery");
    // Collects every entry's data for the given role, joined by '|'. A missing combo yields an
    // empty string instead of a crash.
    const auto entries = [this](const char* name, int role) {
        auto* combo = Find<QComboBox>(f, name);
        QStringList texts;
        for (int i = 0; combo && i < combo->count(); ++i)
            texts << combo->itemData(i, role).toString();
        return texts.join('|').toStdString();
    };
    EXPECT_EQ(entries("cbCounter", Qt::DisplayRole), "None|Andale Style|Green LED|Hidden");
    EXPECT_EQ(entries("cbCounter", Qt::UserRole), "0|1|2|3");
    EXPECT_EQ(entries("cbDuration", Qt::UserRole), "1|3|5|7|10");

    // A bid of 0 is refused, and the defaults warning still appears after the refusal, so the save
    // shows two boxes.
    TypeOver(bid, "0");
    PressSave(f);
    std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 2u) << "the refusal, then the warning of the incomplete defaults";
    EXPECT_EQ(errors[0], "Minimum Bid must be above zero");
    EXPECT_EQ(errors[1], "Country must be specified in Company Info\neBay Default Counter must be specified\n"
                         "eBay Default Duration must be specified\nYou can change eBay default settings at "
                         "\"Catalog\" -> \"Catalog Options\" -> \"eBay Options\"");
    // The refused save stores no bid row at all.
    EXPECT_EQ(StoredListing(product.Data, 4014, 1), "(none)");

    TypeOver(bid, "2,5");
    // Unticking the defaults enables the site combo so the listing can hold its own site.
    QTest::mouseClick(useDefaults, Qt::LeftButton);
    ASSERT_TRUE(site->isEnabled());
    site->setCurrentIndex(site->findData("77"));
    // `setCurrentIndex` does not emit `activated`, which Qt sends only for user choices. The
    // signal is raised by hand so the currency follows the new site.
    emit site->activated(site->currentIndex());
    EXPECT_EQ(Find<QComboBox>(f, "cbCurrency")->currentData().toString(), "EUR");
    Shoot(f, "auction-prices");
    PressSave(f);
    errors = f.Boxes().Messages("error");
    // The third box is the same defaults warning again; nothing is refused, so the bid and the
    // listing's own settings are written.
    ASSERT_EQ(errors.size(), 3u) << "each save warns while the defaults stay incomplete";
    EXPECT_EQ(errors[2], errors[1]);
    EXPECT_EQ(StoredListing(product.Data, 4014, 1), "2.5");
    EXPECT_EQ(StoredListing(product.Data, 4014, 5), "1") << "own settings";
    EXPECT_EQ(StoredListing(product.Data, 4014, 9), "77");
    EXPECT_EQ(StoredListing(product.Data, 4014, 10), "EUR");

    // A listing on the defaults keeps no settings of its own.
    OpenItem(f, product.Placement, "eBay-main");
    // Ticking the defaults again clears the site, currency and the other own settings from storage
    // on the next save. The bid stays.
    QTest::mouseClick(Find<QCheckBox>(f, "chkUseDefaults"), Qt::LeftButton);
    EXPECT_EQ(Find<QComboBox>(f, "cbSite")->currentData().toString(), "3") << "the defaults show again";
    PressSave(f);
    EXPECT_EQ(StoredListing(product.Data, 4014, 1), "2.5");
    EXPECT_EQ(StoredListing(product.Data, 4014, 5), "(none)");
    EXPECT_EQ(StoredListing(product.Data, 4014, 9), "(none)");
    // These members may have no row or an empty string after returning to the defaults, and either
    // is accepted.
    for (const int member : {6, 10, 11}) {
        const std::string value = StoredListing(product.Data, 4014, member);
        EXPECT_TRUE(value == "(none)" || value.empty()) << member << ": " << value;
    }
}

TEST_F(AuctionEditors, TheGalleryPictureIsKeptBySaveAndTakenBackByCancel)
{
    const TProduct product = AddProduct(f, "C-2", "Table");
    OpenItem(f, product.Placement, "eBay-main");
    EXPECT_TRUE(ShowNestedTab(f, "Gallery"));
    EXPECT_EQ(Find<QPushButton>(f, "btnSelect")->text(), "Select Gallery Image");
    EXPECT_EQ(Find<QPushButton>(f, "btnDelete")->text(), "Delete Gallery Image");
    // Writes a 200×150 PNG into the temporary folder and picks it through the Select button's
    // dialog.
    AddImage("btnSelect", folder.Write("gallery.png", TImageDialogFixture::Png(200, 150)));
    QTest::mouseClick(Find<QCheckBox>(f, "chkFeatured"), Qt::LeftButton);
    Shoot(f, "auction-gallery");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // Kept so the Cancel step below can prove the stored gallery value did not change.
    const std::string gallery = StoredListing(product.Data, 4015, 1);
    ASSERT_NE(gallery, "(none)");
    EXPECT_EQ(StoredListing(product.Data, 4015, 2), "1");

    OpenItem(f, product.Placement, "eBay-main");
    EXPECT_TRUE(ShowNestedTab(f, "Gallery"));
    AddImage("btnSelect", folder.Write("other.png", TImageDialogFixture::Png(90, 90)));
    // Counted after the second picture is added but before Cancel, so Cancel is expected to remove
    // exactly that one picture.
    const int images = Images();
    PressCancel(f);
    EXPECT_EQ(StoredListing(product.Data, 4015, 1), gallery);
    EXPECT_EQ(Images(), images - 1);

    OpenItem(f, product.Placement, "eBay-main");
    EXPECT_TRUE(ShowNestedTab(f, "Gallery"));
    // Deleting the gallery image and saving removes the stored reference.
    QTest::mouseClick(Find<QPushButton>(f, "btnDelete"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(StoredListing(product.Data, 4015, 1), "(none)") << "0, which is no value";
}
