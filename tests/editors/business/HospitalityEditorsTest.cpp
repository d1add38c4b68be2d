// The hotel editors in the main window on a real hotel catalog: a new
// user's path through the windows (the hotel's name and payment forms, two
// seasons through the season dialog, a room priced for both through the
// price dialog) reaching the generated room page; seasons created and
// cancelled disappear; a season sharing days or a name is asked for;
// values a visitor reads are checked where they are typed (a room's prices
// and validity days, a restaurant's e-mail, a service's cost) and reach the
// pages in one form (dates as the season dialog writes them, a service's
// units after its price, no mail link for a text that is no address); a refused price reopens its dialog with what was typed;
// a restaurant's payment forms survive a language
// switch and a save.
#include "BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "common/WellKnownIds.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/business/services/VisitorNotes.h"
#include "editors/framework/PlaceholderFrame.h"
#include "editors/Registration.h"
#include "support/TempFolder.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/frmFrameContainer.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>

#include <regex>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

// With TOLVEX_SCREENSHOT_DIR set, a picture of the dialog as site-<name>.png there.
void ShootDialog(QWidget& dialog, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        dialog.grab().save(QString("%1/site-%2.png").arg(dir, name));
}

// Adds a season through the grid's "New..." and its dialog.
void AddSeason(TMainWindowFixture& f, const QString& name, QDate from, QDate to)
{
    WhenShown([=](TfrmFrameContainer& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("edtSeasonName");
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, name);
        TypeOver(dialog.findChild<QLineEdit*>("dtFrom"), from.toString("d MMMM yyyy"));
        TypeOver(dialog.findChild<QLineEdit*>("dtTo"), to.toString("d MMMM yyyy"));
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled());
        ShootDialog(dialog, "hotel-season-dialog");
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
}

// Adds a price through the room's "New..." and the price dialog.
void AddPrice(TMainWindowFixture& f, const QString& season, const char* single, const char* twice)
{
    WhenShown([=](TfrmFrameContainer& dialog) {
        auto* seasons = dialog.findChild<QComboBox*>("cbSeason");
        ASSERT_NE(seasons, nullptr);
        seasons->setCurrentIndex(seasons->findText(season));
        auto* currency = dialog.findChild<QComboBox*>("cbCurrency");
        if (currency->currentIndex() < 0)
            currency->setCurrentIndex(currency->findData("EUR"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtSingle"), single);
        EXPECT_FALSE(dialog.btnContainerOk->isEnabled()) << "no double price yet";
        ShootDialog(dialog, "hotel-price-dialog");
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtDouble"), twice);
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled()) << dialog.findChild<QLabel*>("lblProblem")->text().toStdString();
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
}

class HotelEditors : public ::testing::Test {
protected:
    HotelEditors() : f(RegisterFrameworkClasses, false) {}
    TMainWindowFixture f;
};

TEST_F(HotelEditors, ANewUserPricesARoomForTwoSeasonsAndThePageShowsBothRates)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-info");
    auto* name = Find<QLineEdit>(f, "edtHotelName");
    ASSERT_NE(name, nullptr);
    TypeOver(name, "Seaside Inn");
    ShowTab(f, "Hotel-payments");
    auto* payments = Find<QListWidget>(f, "lvPayments");
    ASSERT_NE(payments, nullptr);
    ASSERT_GT(payments->count(), 0) << "the payment forms are the member's allowed values";
    payments->item(0)->setCheckState(Qt::Checked);
    AddSeason(f, "High season", QDate(2027, 6, 1), QDate(2027, 8, 31));
    AddSeason(f, "Low season", QDate(2027, 9, 1), QDate(2027, 12, 15));
    auto* seasons = Find<QTableWidget>(f, "sgSeasons");
    ASSERT_EQ(seasons->rowCount(), 2);
    EXPECT_EQ(seasons->item(0, 0)->text(), "High season");
    Shoot(f, "hotel-payments");
    EXPECT_EQ(f.Boxes().Messages("warning"), std::vector<std::string>{}) << "seasons that meet share no day";
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(ChildrenOfType(f, TSeasonsModel::kSeasonsRoot, TSeasonsModel::kSeasonType).size(), 2u);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 2001 "
                           "AND ClassId = 3"),
              "Seaside Inn");

    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    auto* roomName = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(roomName, nullptr);
    TypeOver(roomName, "Sea view double");
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Room: Sea view double")
        << "the status bar follows the name as it is typed";
    AddPrice(f, "High season", "120", "150");
    AddPrice(f, "Low season", "80.5", "100");
    auto* prices = Find<QTableWidget>(f, "sgPrices");
    ASSERT_EQ(prices->rowCount(), 2);
    EXPECT_EQ(prices->item(1, 2)->text(), "80.50");
    Shoot(f, "hotel-room-prices");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const int room = f.Editor().GetItemId();
    const std::string page = GeneratePage(f, room);
    EXPECT_NE(page.find("High season"), std::string::npos);
    EXPECT_NE(page.find("Low season"), std::string::npos);
    EXPECT_NE(page.find("120"), std::string::npos);
    EXPECT_NE(page.find("80.5"), std::string::npos);

    // The published room page shows both rates too.
    TTempFolder site;
    PublishLocally(f, site.Path());
    std::string published;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path()))
        if (entry.path().extension() == ".html") {
            const std::string text = ReadFile(entry.path());
            if (text.find("Sea view double") != std::string::npos && text.find("Low season") != std::string::npos)
                published = text;
        }
    ASSERT_FALSE(published.empty()) << "no published page shows the room's season prices";
    EXPECT_NE(published.find("High season"), std::string::npos);
    EXPECT_NE(published.find("150.00"), std::string::npos);
    EXPECT_NE(published.find("80.50"), std::string::npos);
    // The season's row gives its dates in the season dialog's form.
    EXPECT_NE(published.find("High season<br><small>01 June 2027 \xE2\x80\x93 31 August 2027</small>"),
              std::string::npos);
}

// A new booking site has no season: the room's price dialog says where
// seasons are made instead of only asking for one. Made there, the season
// prices the room made from the menus, and the published room shows the
// price. The dialog keeps its size while its message comes and goes.
TEST_F(HotelEditors, WithoutASeasonThePriceDialogSaysWhereSeasonsAreMade)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    ASSERT_TRUE(ClickWebTreeNode(f, "Rooms & Rates"));
    QAction* newRoom = MenuEntry(f.Window(), {"Catalog", "New", "Room"});
    ASSERT_NE(newRoom, nullptr);
    ASSERT_TRUE(newRoom->isEnabled());
    newRoom->trigger();
    QCoreApplication::processEvents();
    auto* roomName = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(roomName, nullptr);
    TypeOver(roomName, "Lake Double");
    QString problem;
    bool okEnabled = true;
    WhenShown([&](TfrmFrameContainer& dialog) {
        problem = dialog.findChild<QLabel*>("lblProblem")->text();
        okEnabled = dialog.btnContainerOk->isEnabled();
        ShootDialog(dialog, "hotel-price-dialog-no-season");
        dialog.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    EXPECT_NE(problem.indexOf("\"Payments\" tab"), -1) << problem.toStdString();
    EXPECT_FALSE(okEnabled);
    PressSave(f);
    const int room = f.Editor().GetItemId();
    ASSERT_GT(room, 0);

    OpenItem(f, kCompanyItemId, "Hotel-payments");
    AddSeason(f, "High season", QDate(2027, 6, 1), QDate(2027, 8, 31));
    PressSave(f);
    OpenItem(f, room);
    std::vector<QSize> sizes;
    WhenShown([&](TfrmFrameContainer& dialog) {
        QCoreApplication::processEvents();
        sizes.push_back(dialog.size());  // "Choose the season."
        auto* seasons = dialog.findChild<QComboBox*>("cbSeason");
        seasons->setCurrentIndex(seasons->findText("High season"));
        auto* currency = dialog.findChild<QComboBox*>("cbCurrency");
        if (currency->currentIndex() < 0)
            currency->setCurrentIndex(currency->findData("EUR"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtSingle"), "120");
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtDouble"), "150");
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.findChild<QLabel*>("lblProblem")->text().isEmpty())
            << dialog.findChild<QLabel*>("lblProblem")->text().toStdString();
        sizes.push_back(dialog.size());  // no message
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtExtra"), "twelve and a half per night");
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.btnContainerOk->isEnabled());
        sizes.push_back(dialog.size());  // a long message
        for (int i = 0; i < 27; ++i)
            QTest::keyClick(dialog.findChild<QLineEdit*>("edtExtra"), Qt::Key_Backspace);
        ASSERT_TRUE(dialog.btnContainerOk->isEnabled());
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[1], sizes[0]);
    EXPECT_EQ(sizes[2], sizes[0]);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    TTempFolder site;
    PublishLocally(f, site.Path());
    std::string published;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path()))
        if (entry.path().extension() == ".html") {
            const std::string text = ReadFile(entry.path());
            if (text.find("Lake Double") != std::string::npos && text.find("High season") != std::string::npos)
                published = text;
        }
    ASSERT_FALSE(published.empty()) << "no published page shows the room's price";
    EXPECT_NE(published.find("150.00"), std::string::npos);
}

// A hotel association member's payments tab holds no seasons: the price
// dialog names the hotel's "Seasons" tab, where a season is made that the
// room then prices, and the published room page shows it.
TEST_F(HotelEditors, AnAssociationMembersRoomIsPricedForASeasonMadeOnTheHotelsSeasonsTab)
{
    ASSERT_EQ(f.CreateAndOpen("house", 8), "");
    ASSERT_TRUE(ClickWebTreeNode(f, "Rooms & Rates"));
    Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Room"}));
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Attic twin");
    ShowTab(f, "Room-price");
    QString problem;
    WhenShown([&](TfrmFrameContainer& dialog) {
        problem = dialog.findChild<QLabel*>("lblProblem")->text();
        EXPECT_FALSE(dialog.btnContainerOk->isEnabled());
        dialog.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    EXPECT_NE(problem.indexOf("hotel's \"Seasons\" tab"), -1) << problem.toStdString();
    PressSave(f);
    const int room = f.Editor().GetItemId();
    ASSERT_GT(room, 0);

    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    EXPECT_TRUE(Find<QLabel>(f, "lblSeasonsHint")->text().contains("New... there, choose the season"));
    AddSeason(f, "Summer", QDate(2027, 6, 1), QDate(2027, 8, 31));
    PressSave(f);
    OpenItem(f, room, "Room-price");
    WhenShown([&](TfrmFrameContainer& dialog) {
        auto* seasons = dialog.findChild<QComboBox*>("cbSeason");
        seasons->setCurrentIndex(seasons->findText("Summer"));
        auto* currency = dialog.findChild<QComboBox*>("cbCurrency");
        if (currency->currentIndex() < 0)
            currency->setCurrentIndex(currency->findData("EUR"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtDouble"), "90");
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled()) << dialog.findChild<QLabel*>("lblProblem")->text().toStdString();
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string page = GeneratePage(f, room);
    EXPECT_NE(page.find("Summer"), std::string::npos) << page;
    EXPECT_NE(page.find("90.00"), std::string::npos) << page;
}

TEST_F(HotelEditors, ASeasonCreatedAndCancelledDisappears)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-payments");
    AddSeason(f, "Winter", QDate(2027, 1, 1), QDate(2027, 2, 28));
    ASSERT_EQ(Find<QTableWidget>(f, "sgSeasons")->rowCount(), 1);
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildrenOfType(f, TSeasonsModel::kSeasonsRoot, TSeasonsModel::kSeasonType).size(), 0u);
}

// Types a season into the open season dialog and presses OK.
void FillSeason(TfrmFrameContainer& dialog, const QString& name, QDate from, QDate to)
{
    TypeOver(dialog.findChild<QLineEdit*>("edtSeasonName"), name);
    TypeOver(dialog.findChild<QLineEdit*>("dtFrom"), from.toString("d MMMM yyyy"));
    TypeOver(dialog.findChild<QLineEdit*>("dtTo"), to.toString("d MMMM yyyy"));
    dialog.btnContainerOk->click();
}

void EditSeason(TMainWindowFixture& f, const QString& name, std::function<void(TfrmFrameContainer&)> act)
{
    auto* grid = Find<QTableWidget>(f, "sgSeasons");
    const QList<QTableWidgetItem*> found = grid->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    grid->setCurrentCell(found.front()->row(), 0);
    WhenShown(std::move(act));
    QTest::mouseClick(Find<QPushButton>(f, "btnEditSeason"), Qt::LeftButton);
}

std::vector<std::string> SeasonNames(TMainWindowFixture& f)
{
    std::vector<std::string> names;
    auto* grid = Find<QTableWidget>(f, "sgSeasons");
    for (int row = 0; row < grid->rowCount(); ++row)
        names.push_back(grid->item(row, 0)->text().toStdString());
    return names;
}

// A season that shares days or its name with another is taken only when the
// user says so. The question names the others; Cancel keeps nothing (no
// season item is made, a changed one keeps its dates), No opens the dialog
// again on what was typed, Yes takes it. Seasons that only meet share no day.
TEST_F(HotelEditors, ASeasonSharingDaysOrANameIsAskedForAndCancelKeepsNothing)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-payments");
    AddSeason(f, "Summer", QDate(2027, 6, 1), QDate(2027, 8, 31));
    AddSeason(f, "Winter", QDate(2027, 12, 1), QDate(2028, 2, 28));
    AddSeason(f, "Autumn", QDate(2027, 9, 1), QDate(2027, 11, 30));
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{}) << "seasons that meet share no day";
    ASSERT_EQ(SeasonNames(f), (std::vector<std::string>{"Summer", "Winter", "Autumn"}));

    // Cancel: nothing is kept, neither in the grid nor in the catalog.
    f.Boxes().QueueAnswer(mrCancel);
    AddSeason(f, "Festival", QDate(2027, 8, 31), QDate(2027, 12, 1));
    ASSERT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_EQ(f.Boxes().Shown().back().caption, "Warning");
    EXPECT_EQ(f.Boxes().Messages("question")[0],
              "The season \"Festival\" shares days with \"Summer\" (June 1, 2027 - August 31, 2027), \"Winter\" "
              "(December 1, 2027 - February 28, 2028), \"Autumn\" (September 1, 2027 - November 30, 2027). A night "
              "in two seasons has two prices.\n\nYes keeps the season as it is, No returns to it, Cancel keeps "
              "nothing.");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(SeasonNames(f), (std::vector<std::string>{"Summer", "Winter", "Autumn"}));
    EXPECT_EQ(ChildrenOfType(f, TSeasonsModel::kSeasonsRoot, TSeasonsModel::kSeasonType).size(), 3u);

    // A name another season has (in another case) is asked for as well; No
    // returns to the dialog with what was typed, where it is changed.
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrNo);
    QString typedAgain;
    WhenShown([&](TfrmFrameContainer& dialog) {
        WhenShown([&](TfrmFrameContainer& again) {
            typedAgain = again.findChild<QLineEdit*>("edtSeasonName")->text() + " / " +
                         again.findChild<QLineEdit*>("dtFrom")->text();
            FillSeason(again, "Christmas", QDate(2028, 12, 20), QDate(2028, 12, 27));
        });
        FillSeason(dialog, "summer", QDate(2028, 12, 20), QDate(2028, 12, 27));
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("question").at(0).find("Another season is named \"Summer\""), std::string::npos);
    EXPECT_EQ(typedAgain.toStdString(), "summer / 20 December 2028");
    EXPECT_EQ(SeasonNames(f), (std::vector<std::string>{"Summer", "Winter", "Autumn", "Christmas"}));

    // A changed season cancelled keeps its dates; taken with Yes, it has the new ones.
    f.Boxes().Clear();
    f.Boxes().QueueAnswer(mrCancel);
    EditSeason(f, "Autumn", [](TfrmFrameContainer& dialog) {
        FillSeason(dialog, "Autumn", QDate(2027, 8, 15), QDate(2027, 11, 30));
    });
    ASSERT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_EQ(Find<QTableWidget>(f, "sgSeasons")->item(2, 1)->text(), "September 1, 2027");
    f.Boxes().QueueAnswer(mrYes);
    EditSeason(f, "Autumn", [](TfrmFrameContainer& dialog) {
        FillSeason(dialog, "Autumn", QDate(2027, 8, 15), QDate(2027, 11, 30));
    });
    EXPECT_EQ(f.Boxes().Messages("question").size(), 2u);
    EXPECT_EQ(Find<QTableWidget>(f, "sgSeasons")->item(2, 1)->text(), "August 15, 2027");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(ChildrenOfType(f, TSeasonsModel::kSeasonsRoot, TSeasonsModel::kSeasonType).size(), 4u);
}

// A room saved without a name is kept, and the status bar warns of it
// until it has one again.
TEST_F(HotelEditors, ARoomSavedWithoutANameIsKeptWithAWarning)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    QLabel* notice = f.Window().StatusPanel(1);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    auto* roomName = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(roomName, nullptr);
    TypeOver(roomName, "");
    PressSave(f);
    EXPECT_EQ(notice->accessibleName(), "Warning");
    EXPECT_EQ(notice->toolTip(), "No room name for \"EN\" language.");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << "saved all the same";
    TypeOver(roomName, "Double");
    PressSave(f);
    EXPECT_TRUE(notice->accessibleName().isEmpty()) << notice->toolTip().toStdString();
}

// A price the room's model refuses (a second one for a season) is shown,
// and the dialog opens again with what was typed; cancelled there, the
// grid is unchanged.
TEST_F(HotelEditors, ARefusedPriceReopensItsDialogWithWhatWasTyped)
{
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-payments");
    AddSeason(f, "Winter", QDate(2027, 1, 1), QDate(2027, 2, 28));
    PressSave(f);

    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Attic");
    AddPrice(f, "Winter", "60", "90");
    QString shownSingle;
    WhenShown([&](TfrmFrameContainer& dialog) {
        auto* seasons = dialog.findChild<QComboBox*>("cbSeason");
        seasons->setCurrentIndex(seasons->findText("Winter"));
        auto* currency = dialog.findChild<QComboBox*>("cbCurrency");
        currency->setCurrentIndex(currency->findData("EUR"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtSingle"), "65");
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtDouble"), "95");
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled());
        WhenShown([&](TfrmFrameContainer& again) {
            shownSingle = again.findChild<QLineEdit*>("edtSingle")->text();
            again.PressCancel();
        });
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The room has a price for the season \"Winter\" already."});
    EXPECT_EQ(shownSingle.toStdString(), "65");
    auto* prices = Find<QTableWidget>(f, "sgPrices");
    ASSERT_EQ(prices->rowCount(), 1);
    EXPECT_EQ(prices->item(0, 2)->text(), "60.00");
}

}  // namespace

namespace {

constexpr int kRestaurantType = 6010;

// What the pane's placeholder pages stand for ("Name (TClass)").
std::set<std::string> Placeholders(TMainWindowFixture& f)
{
    const std::string marker = "@@";
    const std::string pattern = TPlaceholderFrame::MessageFor(marker);
    const std::string before = pattern.substr(0, pattern.find(marker));
    const std::string after = pattern.substr(pattern.find(marker) + marker.size());
    std::set<std::string> found;
    for (QLabel* label : f.EditorPane()->findChildren<QLabel*>()) {
        const std::string text = label->text().toStdString();
        if (text.starts_with(before) && text.ends_with(after) && text.size() > before.size() + after.size())
            found.insert(text.substr(before.size(), text.size() - before.size() - after.size()));
    }
    return found;
}

// Visits every tab of the open editor; the placeholders they showed.
std::set<std::string> VisitTabs(TMainWindowFixture& f, const std::string& shotPrefix)
{
    auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
    if (tabs)
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            Shoot(f, (shotPrefix + "-" + std::to_string(i)).c_str());
        }
    return Placeholders(f);
}

// Only the pictures' editors, which come with the pictures, may still stand in.
const std::set<std::string> kPictureEditors = {"CommonImageEditor (TCommonImageEditor)",
                                               "Additional Photos (TFrameRoomAdditionalPhotos)"};

struct THotelCase {
    int CatalogType;
    const char* Name;
};

class HotelOfEveryType : public ::testing::TestWithParam<THotelCase> {};

TEST_P(HotelOfEveryType, OpensEveryTabWithRealEditors)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam().CatalogType), "");
    OpenItem(f, kCompanyItemId);
    for (const std::string& shown : VisitTabs(f, std::string("hotel-type") + GetParam().Name))
        EXPECT_TRUE(kPictureEditors.count(shown)) << shown;
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(HotelCatalogTypes, HotelOfEveryType,
                         testing::Values(THotelCase{3, "3"}, THotelCase{5, "5"}, THotelCase{8, "8"}),
                         [](const auto& info) { return std::string("Type") + info.param.Name; });

TEST(HotelCatalogOfType3, PeriodRatesOfARoomReachItsPage)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden room");
    ShowTab(f, "Room-price");
    auto* high = Find<QLineEdit>(f, "edtPrice1");
    ASSERT_NE(high, nullptr);
    TypeOver(high, "1234.5");
    TypeOver(Find<QLineEdit>(f, "edtPriceAdd2"), "12.5");
    Shoot(f, "hotel-room-period-prices");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const int room = f.Editor().GetItemId();
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(room) + " AND ClassId = 6003 AND NumberValue = 1234.5"),
              "1234.5");
    OpenItem(f, 100002);
    OpenItem(f, room, "Room-price");
    EXPECT_EQ(Find<QLineEdit>(f, "edtPriceAdd2")->text(), "12.5");
    const std::string page = GeneratePage(f, room);
    EXPECT_NE(page.find("1,234.50"), std::string::npos);
}

TEST(HotelCatalogOfType8, TheTwinPriceIsStoredAsTheExtraPriceAndShownInItsColumn)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 8), "");
    OpenItem(f, kCompanyItemId, "Hotel-payments");
    EXPECT_FALSE(Find<QWidget>(f, "pnlSeasons")->isVisibleTo(f.EditorPane()))
        << "the association's payments tab shows the payment forms alone";
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=21", false);
    PressCancel(f);
    // The seasons come from the hotel booking site's grid; here one is made directly.
    {
        TObjectCollection objects(f.Root().ObjectContext());
        objects.Open("hotel", f.Main());
        const int season = f.Root().Catalog().CreateItem(TSeasonsModel::kSeasonType, TSeasonsModel::kSeasonsRoot, 0, "hotel", f.Main(), 0);
        objects.GetObject(season, "CommonNames")->SetLangString("ItemName", "EN", "Summer", 0);
        ASSERT_TRUE(objects.SaveAll());
    }
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    ShowTab(f, "Room-price");
    auto* grid = Find<QTableWidget>(f, "sgPrices");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Twin");
    WhenShown([](TfrmFrameContainer& dialog) {
        auto* seasons = dialog.findChild<QComboBox*>("cbSeason");
        seasons->setCurrentIndex(seasons->findText("Summer"));
        auto* currency = dialog.findChild<QComboBox*>("cbCurrency");
        currency->setCurrentIndex(currency->findData("EUR"));
        EXPECT_TRUE(dialog.findChild<QLineEdit*>("edtTriple")->isVisibleTo(&dialog));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtExtra"), "95");
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled()) << "any prices will do here";
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewPrice"), Qt::LeftButton);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 3)->text(), "95.00");
    EXPECT_EQ(grid->item(0, 2)->text(), "") << "a price of 0 shows an empty cell";
    Shoot(f, "hotel-type8-room-prices");
    PressSave(f);
    const int room = f.Editor().GetItemId();
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(room) + " AND ClassId = 6004 AND NumberValue = 95"),
              "95");
    EXPECT_NE(GeneratePage(f, room).find("95"), std::string::npos);
}

TEST(RestaurantCatalog, PaymentFormsSurviveALanguageSwitchAndASave)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("food", 7), "");
    AddDataLanguage(f, "DE");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6010&ParentItemId=100001", false);
    QCoreApplication::processEvents();
    auto* payments = Find<QListWidget>(f, "lvPayments");
    ASSERT_NE(payments, nullptr);
    ASSERT_GT(payments->count(), 1);
    payments->item(1)->setCheckState(Qt::Checked);
    auto* name = Find<QLineEdit>(f, "edtRestaurantName");
    ASSERT_NE(name, nullptr);
    TypeOver(name, "Trattoria");
    for (const std::string& shown : VisitTabs(f, "restaurant"))
        EXPECT_TRUE(kPictureEditors.count(shown)) << shown;
    PressSave(f);
    const int restaurant = f.Editor().GetItemId();

    // Ticked again in the other language, saved there: the first language keeps them.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    OpenItem(f, restaurant, "Restaurant-basic");
    payments = Find<QListWidget>(f, "lvPayments");
    ASSERT_NE(payments, nullptr);
    ASSERT_GT(payments->count(), 1) << "the list's texts of the default language";
    EXPECT_EQ(payments->item(1)->checkState(), Qt::Checked) << "shown from the default language";
    payments->item(0)->setCheckState(Qt::Checked);
    PressSave(f);
    f.Shell().ActionHost().SetCurrentLangCode("EN");
    QCoreApplication::processEvents();
    OpenItem(f, restaurant, "Restaurant-basic");
    payments = Find<QListWidget>(f, "lvPayments");
    ASSERT_NE(payments, nullptr);
    EXPECT_EQ(payments->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(payments->item(1)->checkState(), Qt::Checked);
    Shoot(f, "restaurant-info");
}

}  // namespace

namespace {

// A room deleted from the rooms list comes back with the page's Cancel and
// is gone after its Save.
TEST(HotelCatalogOfType3, TheRoomsListOpensAndDeletesRoomsAndANewRoomIsNamedAsSuch)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, 100002, "AllRooms-list");
    auto* rooms = Find<QTreeWidget>(f, "tvRooms");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->topLevelItemCount(), 0);
    EXPECT_FALSE(Find<QPushButton>(f, "btnEditRoom")->isEnabled());
    QTest::mouseClick(Find<QPushButton>(f, "btnNewRoom"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>(f, "edtRoomName") != nullptr; }));
    EXPECT_EQ(Find<QLineEdit>(f, "edtRoomName")->text(), "New Room");
    // The status bar follows the name as it is typed.
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Room: New Room");
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden Room");
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Room: Garden Room");
    // A stored currency the references do not know is shown as itself and kept.
    ShowTab(f, "Room-price");
    const int room = f.Editor().GetItemId();
    f.Editor().Context()->GetObjectCollection().GetObject(room, "RoomInfo")->SetLangString("Currency", "EN", "XTS", 0);
    f.Editor().ReloadEditors();
    auto* currency = Find<QComboBox>(f, "cbCurrency");
    EXPECT_EQ(currency->currentData().toString(), "XTS");
    TypeOver(Find<QLineEdit>(f, "edtRates"), "two adults");
    PressSave(f);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(room) + " AND StringValue = 'XTS'"),
              "XTS");

    OpenItem(f, 100002, "AllRooms-list");
    rooms = Find<QTreeWidget>(f, "tvRooms");
    ASSERT_EQ(rooms->topLevelItemCount(), 1);
    rooms->setCurrentItem(rooms->topLevelItem(0));
    Shoot(f, "hotel-all-rooms");
    // The list needs no Save bar; the page's other tabs do.
    EXPECT_FALSE(f.SaveButton()->isVisibleTo(&f.Window()));
    auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.SaveButton()->isVisibleTo(&f.Window()));
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // A deleted room leaves the list at once; the page's Cancel brings it back.
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteRoom"), Qt::LeftButton);
    EXPECT_EQ(rooms->topLevelItemCount(), 0);
    EXPECT_EQ(ChildrenOfType(f, 100002, 6003).size(), 1u) << "the deletion waits for the save";
    EXPECT_TRUE(f.SaveButton()->isVisibleTo(&f.Window())) << "the deletion can be saved or cancelled";
    Shoot(f, "hotel-all-rooms-deletion-pending");
    PressCancel(f);
    QCoreApplication::processEvents();
    rooms = Find<QTreeWidget>(f, "tvRooms");
    ASSERT_NE(rooms, nullptr);
    ASSERT_EQ(rooms->topLevelItemCount(), 1) << "Cancel brings the room back";
    EXPECT_EQ(ChildrenOfType(f, 100002, 6003), (std::vector<int>{room}));
    EXPECT_EQ(NameOf(f, room), "Garden Room");

    // Save deletes it.
    rooms->setCurrentItem(rooms->topLevelItem(0));
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteRoom"), Qt::LeftButton);
    EXPECT_EQ(rooms->topLevelItemCount(), 0);
    PressSave(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(ChildrenOfType(f, 100002, 6003).size(), 0u);
    rooms = Find<QTreeWidget>(f, "tvRooms");
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms->topLevelItemCount(), 0);
    EXPECT_FALSE(f.SaveButton()->isVisibleTo(&f.Window())) << "nothing waits for a save any more";
}

// A new room left unsaved: choosing its "All Rooms" tab asks once whether to
// keep the room. Dropping it used to open another node from inside the tab
// switch, freeing the editor whose tab was being switched.
TEST(HotelCatalogOfType3, TheAllRoomsTabOfAnUnsavedNewRoomLeavesItSafely)
{
    for (const int answer : {mrNo, mrYes, mrCancel}) {
        SCOPED_TRACE(answer);
        TMainWindowFixture f(RegisterFrameworkClasses, false);
        ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
        OpenItem(f, 100002, "AllRooms-list");
        QAction* newRoom = nullptr;
        for (QAction* action : f.Window().findChildren<QAction*>())
            if (action->objectName().startsWith("tbtnTreeCustom") && action->isVisible() &&
                action->text().contains("New Room"))
                newRoom = action;
        ASSERT_NE(newRoom, nullptr);
        newRoom->trigger();
        ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>(f, "edtRoomName") != nullptr; }));
        TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden Room");
        auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        int allRooms = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith("All Rooms"))
                allRooms = i;
        ASSERT_GE(allRooms, 0);
        f.Boxes().QueueAnswer(answer);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(allRooms).center());
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // Kept when saved, gone when dropped, still edited when the question is cancelled.
        EXPECT_EQ(ChildrenOfType(f, 100002, 6003).size(), answer == mrNo ? 0u : 1u);
        EXPECT_EQ(f.Boxes().Messages("question").size(), 1u) << "asked once";
        if (answer == mrCancel) {
            EXPECT_EQ(Find<QLineEdit>(f, "edtRoomName")->text(), "Garden Room");
            EXPECT_NE(tabs->currentIndex(), allRooms) << "the room's previous tab shows again";
        }
        else
            EXPECT_TRUE(WaitFor([&] { return Find<QTreeWidget>(f, "tvRooms") != nullptr; }))
                << "the rooms list opens, showing " << f.Editor().GetItemId();
    }
}

}  // namespace

namespace {

TEST(HotelCatalogOfType5, TheAllotmentGoesWithInstantConfirmation)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-info");
    auto* instant = Find<QCheckBox>(f, "chkInstantConfirmation");
    auto* allotment = Find<QLineEdit>(f, "edtAllotment");
    ASSERT_TRUE(instant && allotment);
    EXPECT_FALSE(allotment->isEnabled());
    instant->click();
    ASSERT_TRUE(allotment->isEnabled());
    TypeOver(allotment, "4");
    PressSave(f);
    const std::string stored = "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = 2001 "
                               "AND ClassId = 6001 AND NumberValue = 4";
    EXPECT_EQ(Committed(f, stored), "4") << "a change of the allotment alone is saved";
    instant->click();
    EXPECT_EQ(allotment->text(), "") << "unticked, the allotment is emptied";
    EXPECT_FALSE(allotment->isEnabled());
    PressSave(f);
    EXPECT_EQ(Committed(f, stored), "(none)");
}

TEST(HotelCatalogOfType8, TheFacilitiesOfARoomEditTheHouse)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("hotel", 8), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    QCoreApplication::processEvents();
    PressSave(f);
    ShowTab(f, "Hotel-facilites");
    auto* facilities = Find<QListWidget>(f, "lvFacilities");
    ASSERT_NE(facilities, nullptr);
    ASSERT_GT(facilities->count(), 0);
    facilities->item(0)->setCheckState(Qt::Checked);
    PressSave(f);
    EXPECT_NE(Committed(f, "SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 2001 AND "
                           "ClassId = 6001"),
              "0");
}

// A room of an association member with "abc" typed into its number of rooms, its "All Rooms"
// tab chosen: a save asked for is refused with the field named, and the room stays with what
// was typed; the changes dropped, the rooms list opens and the room's tabs go, while the user
// goes on clicking the list's tabs.
TEST(HotelCatalogOfType8, TheAllRoomsTabOfARoomWithANumberTypedWrongKeepsItOrDropsIt)
{
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        TMainWindowFixture f(RegisterFrameworkClasses, true);
        ASSERT_EQ(f.CreateAndOpen("hotel", 8), "");
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
        QCoreApplication::processEvents();
        PressSave(f);
        auto* rooms = Find<QLineEdit>(f, "edtNumRooms");
        ASSERT_NE(rooms, nullptr);
        TypeOver(rooms, "abc");
        QPointer<QTabWidget> tabs = f.EditorPane()->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        int allRooms = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith("All Rooms"))
                allRooms = i;
        ASSERT_GE(allRooms, 0);
        f.Boxes().QueueAnswer(answer);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(allRooms).center());
        QCoreApplication::processEvents();
        if (answer == mrYes) {
            const auto errors = f.Boxes().Messages("error");
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors.front().find("Number of rooms"), std::string::npos) << errors.front();
            ASSERT_TRUE(tabs);
            EXPECT_NE(tabs->currentIndex(), allRooms) << "the room's previous tab shows again";
            ASSERT_NE(Find<QLineEdit>(f, "edtNumRooms"), nullptr);
            EXPECT_EQ(Find<QLineEdit>(f, "edtNumRooms")->text(), "abc");
            continue;
        }
        ASSERT_TRUE(WaitFor([&] { return Find<QTreeWidget>(f, "tvRooms") != nullptr; }));
        // The list's own tabs clicked in turn while the room's tabs are freed.
        std::vector<QPointer<QTabWidget>> listTabs;
        for (QTabWidget* shown : f.EditorPane()->findChildren<QTabWidget*>())
            listTabs.emplace_back(shown);
        for (const QPointer<QTabWidget>& list : listTabs)
            for (int i = 0; list && list->tabBar()->isVisible() && i < list->count(); ++i) {
                QTest::mouseClick(list->tabBar(), Qt::LeftButton, {}, list->tabBar()->tabRect(i).center());
                QCoreApplication::processEvents();
            }
        EXPECT_TRUE(WaitFor([&] { return tabs.isNull(); })) << "the room's tabs are freed";
    }
}

// ---- values a visitor will read, checked where they are typed ----------------------------------


void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// A day a page writes in numbers ("2027-06-01"), which no page should.
bool HasNumericDate(const std::string& html)
{
    static const std::regex numeric("\\b[12][0-9]{3}-[01][0-9]-[0-3][0-9]\\b");
    return std::regex_search(html, numeric);
}

// Types over the field and leaves it with Return, as a user does.
void TypeAndLeave(QLineEdit* edit, const QString& text)
{
    ASSERT_NE(edit, nullptr);
    TypeOver(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Whether the note label shows (to the user, within its tab) a text holding Part.
bool NoteShows(TMainWindowFixture& f, const char* label, const QString& part)
{
    auto* note = Find<QLabel>(f, label);
    return note && !note->isHidden() && note->text().contains(part);
}

TEST(HotelRoomPrices, PricesShowInTheirDecimalFormAndValidityDaysInTheDialogsForm)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    Settle();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden room");
    ShowTab(f, "Room-price");
    auto* hint = Find<QLabel>(f, "lblPeriodsHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains("Description")) << "says how a period is tied to a season";
    TypeOver(Find<QLineEdit>(f, "edtPrice1"), "0");
    TypeOver(Find<QLineEdit>(f, "edtPriceAdd1"), "12.5");
    TypeOver(Find<QLineEdit>(f, "edtPrice2"), "80");
    TypeAndLeave(Find<QLineEdit>(f, "edtPriceValidStart1"), "1 July 2027");
    TypeAndLeave(Find<QLineEdit>(f, "edtPriceValidEnd1"), "2027-09-15");
    EXPECT_EQ(Find<QLineEdit>(f, "edtPriceValidStart1")->text(), "01 July 2027");
    EXPECT_EQ(Find<QLineEdit>(f, "edtPriceValidEnd1")->text(), "15 September 2027");
    EXPECT_FALSE(NoteShows(f, "lblDateNote", ""));
    TypeAndLeave(Find<QLineEdit>(f, "edtPriceValidStart2"), "after Easter");
    EXPECT_EQ(Find<QLineEdit>(f, "edtPriceValidStart2")->text(), "after Easter") << "kept as typed";
    EXPECT_TRUE(NoteShows(f, "lblDateNote", "\"after Easter\" is not a date"));
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const int room = f.Editor().GetItemId();
    ASSERT_GT(room, 0);

    OpenItem(f, kCompanyItemId);
    OpenItem(f, room, "Room-price");
    struct TShown {
        const char* Control;
        const char* Text;
    };
    for (const TShown& shown : {TShown{"edtPrice1", "0"}, TShown{"edtPriceAdd1", "12.5"}, TShown{"edtPrice2", "80"},
                                TShown{"edtPriceExt1", "0"}, TShown{"edtPriceValidStart1", "01 July 2027"},
                                TShown{"edtPriceValidEnd1", "15 September 2027"},
                                TShown{"edtPriceValidStart2", "after Easter"}}) {
        SCOPED_TRACE(shown.Control);
        EXPECT_EQ(Find<QLineEdit>(f, shown.Control)->text().toStdString(), shown.Text);
    }
    EXPECT_TRUE(NoteShows(f, "lblDateNote", "after Easter")) << "said again when the room is opened";
}

// The hotel type's room page: the period named after a season shows the
// season's dates, the other period the days typed for it, both in the
// dialog's form; a season that no period names has no price and is not shown.
TEST(HotelRoomPrices, TheRoomPageWritesEveryDateInTheDialogsFormAndNoSeasonWithoutAPrice)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    AddSeason(f, "Summer", QDate(2027, 6, 1), QDate(2027, 8, 31));
    AddSeason(f, "Christmas week", QDate(2027, 12, 20), QDate(2027, 12, 27));
    PressSave(f);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    Settle();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden room");
    ShowTab(f, "Room-price");
    TypeOver(Find<QLineEdit>(f, "edtPrice1"), "120");
    TypeOver(Find<QLineEdit>(f, "edtPriceText1"), "Summer");
    TypeOver(Find<QLineEdit>(f, "edtPrice2"), "80");
    TypeAndLeave(Find<QLineEdit>(f, "edtPriceValidStart2"), "1 September 2027");
    TypeAndLeave(Find<QLineEdit>(f, "edtPriceValidEnd2"), "2027-10-15");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string page = GeneratePage(f, f.Editor().GetItemId());
    const std::string dash = " \xE2\x80\x93 ";
    EXPECT_NE(page.find("Summer<br><small>01 June 2027" + dash + "31 August 2027</small>"), std::string::npos) << page;
    EXPECT_NE(page.find("<small>01 September 2027" + dash + "15 October 2027</small>"), std::string::npos) << page;
    EXPECT_FALSE(HasNumericDate(page));
    EXPECT_EQ(page.find("Christmas week"), std::string::npos) << "a season without a price";
}

TEST(HotelSeasons, TheHotelTypesSeasonsTabSaysWhereASeasonGetsAPrice)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    ASSERT_TRUE(WaitFor([&] { return Find<QTableWidget>(f, "sgSeasons") != nullptr; })) << "the seasons tab is shown";
    auto* hint = Find<QLabel>(f, "lblSeasonsHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains("\"Room Price\" tab")) << hint->text().toStdString();
}

// A room saved without a name is noted where the name is typed, and its
// page and the rooms' list call it "Untitled" (no empty heading or link);
// its price table, wider than a phone, scrolls in a box the keyboard reaches.
TEST(HotelRoomNames, ARoomWithoutANameIsNotedAndItsPagesCallItUntitled)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-payments");
    AddSeason(f, "Summer", QDate(2027, 6, 1), QDate(2027, 8, 31));
    PressSave(f);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    Settle();
    auto* name = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(NoteShows(f, "lblNameNote", "\"Untitled\"")) << "a new room opens without a name";
    TypeOver(name, "Family suite");
    EXPECT_FALSE(NoteShows(f, "lblNameNote", ""));
    TypeOver(name, "");
    EXPECT_TRUE(NoteShows(f, "lblNameNote", "\"Untitled\""));
    AddPrice(f, "Summer", "120", "150");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << "saved all the same";
    const int room = f.Editor().GetItemId();
    ASSERT_GT(room, 0);
    const std::string page = GeneratePage(f, room);
    EXPECT_NE(page.find("<h1 class=\"page-title\">Untitled</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("<div class=\"table-scroll\" tabindex=\"0\" role=\"group\" aria-labelledby=\"prices-title\">"),
              std::string::npos);
    EXPECT_NE(page.find("id=\"prices-title\""), std::string::npos);
    const std::string list = GeneratePage(f, 100002);
    EXPECT_NE(list.find(">Untitled</a>"), std::string::npos) << list;
    EXPECT_EQ(list.find("\"></a>"), std::string::npos) << "no link without a text";
    // Opened again, the note is there; a name takes it away.
    OpenItem(f, kCompanyItemId);
    OpenItem(f, room);
    EXPECT_TRUE(NoteShows(f, "lblNameNote", "Untitled"));
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Lake Double");
    EXPECT_FALSE(NoteShows(f, "lblNameNote", ""));
}

// The hotel's e-mail and the PayPal account are typed in tabs of the site:
// a text that is no address is noted there, and the pages neither link to
// it nor offer a form paying to it.
TEST(HotelEmail, AnEmailOrAccountThatIsNoAddressIsNotedAndNotLinked)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 5), "");
    OpenItem(f, kCompanyItemId, "Hotel-contact");
    auto* email = Find<QLineEdit>(f, "edtCompanyEmail");
    ASSERT_NE(email, nullptr);
    TypeOver(email, "info(at)pension-moewe.de");
    EXPECT_TRUE(NoteShows(f, "lblEmailNote", "\"info(at)pension-moewe.de\" is not an e-mail address"));
    PressSave(f);
    std::string page = GeneratePage(f, kHomePageItemId);
    EXPECT_NE(page.find("info(at)pension-moewe.de"), std::string::npos);
    EXPECT_EQ(page.find("mailto:info(at)"), std::string::npos);
    OpenItem(f, kCompanyItemId, "Hotel-contact");
    EXPECT_TRUE(NoteShows(f, "lblEmailNote", "pension-moewe")) << "said again when the tab is opened";
    TypeOver(Find<QLineEdit>(f, "edtCompanyEmail"), "info@pension-moewe.de");
    EXPECT_FALSE(NoteShows(f, "lblEmailNote", ""));
    PressSave(f);
    page = GeneratePage(f, kHomePageItemId);
    EXPECT_NE(page.find("href=\"mailto:info@pension-moewe.de\""), std::string::npos);

    Trigger(MenuEntry(f.Window(), {"Catalog", "Catalog Options..."}));
    auto* account = Find<QLineEdit>(f, "edtPayPalAccount");
    ASSERT_NE(account, nullptr);
    Find<QRadioButton>(f, "rbPayPal")->click();
    ASSERT_TRUE(account->isEnabled()) << "the PayPal cart's account";
    TypeOver(account, "studio at lichtwerk");
    EXPECT_TRUE(NoteShows(f, "lblPayPalNote", "no PayPal form"));
    TypeOver(account, "pay@lichtwerk.example");
    EXPECT_FALSE(NoteShows(f, "lblPayPalNote", ""));
}

TEST(RestaurantEmail, AnEmailThatIsNoAddressIsNotedWhereItIsTyped)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("food", 7), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6010&ParentItemId=" +
                                std::to_string(kHomePageItemId),
                            false);
    Settle();
    auto* email = Find<QLineEdit>(f, "edtEmail");
    ASSERT_NE(email, nullptr);
    TypeOver(Find<QLineEdit>(f, "edtRestaurantName"), "La Pergola");
    TypeOver(email, "not-an-email");
    EXPECT_TRUE(NoteShows(f, "lblEmailNote", "\"not-an-email\" is not an e-mail address"));
    TypeOver(email, "table@pergola.example");
    EXPECT_FALSE(NoteShows(f, "lblEmailNote", ""));
    PressSave(f);
    const int restaurant = f.Editor().GetItemId();
    ASSERT_GT(restaurant, 0);
    EXPECT_NE(GeneratePage(f, restaurant).find("href=\"mailto:table@pergola.example\""), std::string::npos);
    // Saved all the same; the page shows it as typed, without a link to write to.
    TypeOver(Find<QLineEdit>(f, "edtEmail"), "not-an-email");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << "allowed, with the note";
    const std::string page = GeneratePage(f, restaurant);
    EXPECT_NE(page.find("not-an-email"), std::string::npos);
    EXPECT_EQ(page.find("mailto:not-an-email"), std::string::npos);
    OpenItem(f, kHomePageItemId);
    OpenItem(f, restaurant, "Restaurant-basic");
    EXPECT_TRUE(NoteShows(f, "lblEmailNote", "not-an-email"));
}

// The note's decisions, for the cases a window cannot easily reach (no currency at all).
TEST(VisitorNotes, AServicesPriceIsNotedWhenItsPageWouldShowNoneNoCurrencyOrNoCartForm)
{
    struct TCase {
        const char* Cost;
        const char* Currency;
        const char* Cart;  // the catalog's shopping cart option
        const char* Note;  // the beginning of the note; "" for none
    };
    for (const TCase& c : {TCase{"", "EUR", "paypal", "No cost"}, TCase{"0", "EUR", "", "No cost"},
                           TCase{"0.00", "", "paypal", "No cost"}, TCase{"230", "", "paypal", "No currency"},
                           TCase{"230", " ", "paypal", "No currency"}, TCase{"230", "EUR", "paypal", ""},
                           TCase{"230", "EUR", "rfq", ""}, TCase{"230", "EUR", "no", "No shopping cart"},
                           TCase{"230", "EUR", "", "No shopping cart"},
                           TCase{"1.500", "EUR", "paypal", ""} /* the price rule refuses it on Save */}) {
        SCOPED_TRACE(std::string(c.Cost) + "/" + c.Currency + "/" + c.Cart);
        const std::string note = visitor_notes::ServicePrice(c.Cost, c.Currency, c.Cart);
        EXPECT_EQ(note.substr(0, std::string(c.Note).size()), c.Note);
        EXPECT_EQ(note.empty(), std::string(c.Note).empty());
    }
}

TEST(ServicePriceTerms, ANewServiceNotesItsMissingCostAndSaysWhereItsOtherTabsAre)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=3301&ParentItemId=100003", false);
    Settle();
    auto* advanced = Find<QLabel>(f, "lblAdvancedTabs");
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->text().contains("custom templates")) << advanced->text().toStdString();
    EXPECT_TRUE(advanced->text().contains("Advanced Version")) << "says how to turn it on";
    // The packages are on a tab of their own in this mode too: not said to be elsewhere.
    EXPECT_FALSE(advanced->text().contains("Package")) << advanced->text().toStdString();
    ShowTab(f, "ServicePackages-basic");
    ShowTab(f, "Service-price");
    EXPECT_TRUE(NoteShows(f, "lblPriceNote", "No cost"));
    TypeOver(Find<QLineEdit>(f, "edtCost"), "230");
    auto* currency = Find<QComboBox>(f, "cbCurrency");
    ASSERT_NE(currency, nullptr);
    if (currency->currentData().toString().isEmpty()) {
        EXPECT_TRUE(NoteShows(f, "lblPriceNote", "No currency")) << "the catalog has no default currency";
    }
    // Chosen from the keyboard, as a user picks a line of the list.
    currency->setFocus();
    QTest::keyClicks(currency, "Euro");
    ASSERT_EQ(currency->currentData().toString(), "EUR");
    // A new catalog has no cart: the price is published without a form to pay it.
    EXPECT_TRUE(NoteShows(f, "lblPriceNote", "Catalog Options")) << Find<QLabel>(f, "lblPriceNote")->text().toStdString();
    f.Data().SetCatalogProperty(731, "paypal", f.Main());
    TypeOver(Find<QLineEdit>(f, "edtCost"), "230");  // the note follows what is typed
    EXPECT_FALSE(NoteShows(f, "lblPriceNote", "")) << Find<QLabel>(f, "lblPriceNote")->text().toStdString();
    // The page says what the price is for.
    TypeOver(Find<QLineEdit>(f, "edtUnits"), "per person");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string page = GeneratePage(f, f.Editor().GetItemId());
    const std::size_t price = page.find("230.00");
    ASSERT_NE(price, std::string::npos) << page;
    const std::size_t units = page.find("<span class=\"price-unit\">per person</span>", price);
    ASSERT_NE(units, std::string::npos) << page;
    EXPECT_EQ(page.substr(price, units - price).find("</p>"), std::string::npos) << "in the price's line";
}

}  // namespace
