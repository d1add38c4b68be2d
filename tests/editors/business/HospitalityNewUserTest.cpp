// Hotels and restaurants tried as a new user tries them: a new restaurant
// keeps the name typed on its Info page; quick clicks on "New Room", each
// left unsaved, leave at most one room and no editor of an item the tree
// does not show; a room deleted from the rooms list leaves the web tree with
// the save; a refused save leaves the tree's caption as it was.
#include "BusinessPaneHelpers.h"

#include "catalog/ui/CatalogTreeView.h"
#include "common/WellKnownIds.h"
#include "storage/TolvexObjectContext.h"
#include "editors/Registration.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/frmFrameContainer.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace business_test;

namespace hospitality_new_user {

constexpr int kRoomType = 6003;
constexpr int kNewRestaurantType = 6010;

// The catalog-actions toolbar's button with that caption.
QAction* ToolbarButton(TMainWindowFixture& f, const QString& caption)
{
    for (QAction* action : f.Window().findChildren<QAction*>())
        if (action->objectName().startsWith("tbiMainCustom") && action->isVisible() &&
            action->text().remove('&') == caption)
            return action;
    return nullptr;
}

// Clicks the catalog-actions tool bar's button as the user does: where the
// bar is too narrow for it, the bar's overflow arrow first, which unfolds
// the bar with the buttons it hid (the arrow opens a menu only when the
// unfolded bar would not fit the window, which this window's bar does).
void ClickToolbarButton(TMainWindowFixture& f, QAction* button)
{
    ASSERT_NE(button, nullptr);
    QToolBar* bar = f.Window().Toolbar(TMainToolbar::CatalogActions);
    ASSERT_TRUE(bar->isVisible()) << "the catalog's tool bar shows";
    QWidget* shown = bar->widgetForAction(button);
    if (!shown || !shown->isVisible()) {
        auto* overflow = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        ASSERT_TRUE(overflow && overflow->isVisible())
            << button->text().toStdString() << " is neither on the tool bar nor behind its overflow arrow";
        ASSERT_EQ(overflow->menu(), nullptr) << "the overflow arrow opens a menu in this window";
        QTest::mouseClick(overflow, Qt::LeftButton);
        shown = bar->widgetForAction(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown && shown->isVisible(); }, 60000))
            << "the unfolded tool bar shows " << button->text().toStdString();
    }
    QTest::mouseClick(shown, Qt::LeftButton);
}

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// The captions of the web tree's loaded nodes of the item (its placements).
std::vector<std::string> TreeCaptions(TMainWindowFixture& f, int itemId)
{
    std::vector<std::string> captions;
    for (TTreeNode* node : f.Shell().CatalogUI()->WebTree()->AllNodes())
        if (node->IsItem() && (node->Data->ItemId == itemId || node->Data->LinkedItemId == itemId))
            captions.push_back(node->Caption);
    return captions;
}

TEST(RestaurantCatalog, ANewRestaurantKeepsTheNameTypedOnItsInfoPage)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("food", 7), "");
    f.Shell().CatalogUI()->WebTree()->SelectItem(kHomePageItemId);
    Settle();
    QAction* newRestaurant = ToolbarButton(f, "New Restaurant");
    ASSERT_NE(newRestaurant, nullptr);
    newRestaurant->trigger();
    Settle();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    auto* name = Find<QLineEdit>(f, "edtRestaurantName");
    ASSERT_NE(name, nullptr) << "the new restaurant is open";
    TypeOver(name, "La Pergola");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const int restaurant = f.Editor().GetItemId();
    ASSERT_GT(restaurant, 0);
    EXPECT_EQ(NameOf(f, restaurant), "La Pergola");
    EXPECT_EQ(TreeCaptions(f, restaurant), std::vector<std::string>{"La Pergola"});
    ShowTab(f, "PagePropertiesEditor-properties");
    auto* properties = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->text(), "La Pergola");

    // Renamed on the Properties page alone, the page's name is the one kept.
    TypeOver(properties, "Pergola Page");
    PressSave(f);
    EXPECT_EQ(NameOf(f, restaurant), "Pergola Page");
    OpenItem(f, kHomePageItemId);
    OpenItem(f, restaurant, "Restaurant-basic");
    EXPECT_EQ(Find<QLineEdit>(f, "edtRestaurantName")->text(), "La Pergola");
    EXPECT_EQ(ChildrenOfType(f, kHomePageItemId, kNewRestaurantType).size(), 1u);
}

// Five quick clicks on "New Room", each question about the unsaved room
// answered No: one new room is open, an item of the tree, and nothing else
// was made. Some clicks come before the last one's posted work has run.
TEST(HotelCatalogOfType3, QuickNewRoomClicksLeaveOneRoomAndNoStrayEditor)
{
    for (const int settleEvery : {0, 1, 2}) {
        SCOPED_TRACE(settleEvery);
        TMainWindowFixture f(RegisterFrameworkClasses, false);
        ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
        QAction* newRoom = ToolbarButton(f, "New Room");
        ASSERT_NE(newRoom, nullptr);
        for (int click = 0; click < 5; ++click) {
            f.Boxes().QueueAnswer(mrNo);
            ClickToolbarButton(f, newRoom);
            for (int i = 0; i < settleEvery; ++i)
                QCoreApplication::processEvents();
        }
        Settle();
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        EXPECT_LE(ChildrenOfType(f, kMainListPageItemId, kRoomType).size(), 1u);
        const int open = f.Editor().GetItemId();
        ASSERT_GT(open, 0) << "a new room is open";
        EXPECT_EQ(f.Editor().Context()->GetItemType(), kRoomType) << "the open item " << open;
        EXPECT_FALSE(TreeCaptions(f, open).empty()) << "the open item " << open << " is a node of the tree";
        auto* name = Find<QLineEdit>(f, "edtRoomName");
        ASSERT_NE(name, nullptr) << "the open editor is a room's";
        TypeOver(name, "Garden Room");
        PressSave(f);
        EXPECT_EQ(NameOf(f, open), "Garden Room");
        EXPECT_EQ(ChildrenOfType(f, kMainListPageItemId, kRoomType), std::vector<int>{open});
    }
}

// Quick clicks on "New Room" answered No, then Cancel on the last new room:
// no room is left, and the editor goes where Cancel on a single new room
// goes (an item of the tree), not to one of the rooms dropped on the way.
TEST(HotelCatalogOfType3, CancelAfterQuickNewRoomClicksGoesWhereASingleNewRoomsCancelGoes)
{
    int afterOne = 0;
    for (const auto& [clicks, settleEvery] : {std::pair{1, 10}, std::pair{3, 0}, std::pair{3, 10}}) {
        SCOPED_TRACE(std::to_string(clicks) + " clicks, settled " + std::to_string(settleEvery));
        TMainWindowFixture f(RegisterFrameworkClasses, false);
        ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
        OpenItem(f, kHomePageItemId);
        QAction* newRoom = ToolbarButton(f, "New Room");
        ASSERT_NE(newRoom, nullptr);
        for (int click = 0; click < clicks; ++click) {
            f.Boxes().QueueAnswer(mrNo);
            ClickToolbarButton(f, newRoom);
            for (int i = 0; i < settleEvery; ++i)
                QCoreApplication::processEvents();
        }
        Settle();
        ASSERT_EQ(f.Editor().Context()->GetItemType(), kRoomType) << "a new room is open";
        f.Boxes().QueueAnswer(mrYes);
        QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        EXPECT_EQ(ChildrenOfType(f, kMainListPageItemId, kRoomType), std::vector<int>{});
        const int open = f.Editor().GetItemId();
        ASSERT_GT(open, 0) << "an item is open after the Cancel";
        ASSERT_NE(f.Editor().Context(), nullptr);
        EXPECT_NE(f.Editor().Context()->GetItemType(), kRoomType);
        EXPECT_FALSE(TreeCaptions(f, open).empty()) << "the open item " << open << " is a node of the tree";
        if (clicks == 1)
            afterOne = open;
        EXPECT_EQ(open, afterOne) << "where Cancel on a single new room goes";
    }
}

// A room deleted from the rooms list and saved leaves the web tree too.
TEST(HotelCatalogOfType3, ARoomDeletedFromTheRoomsListLeavesTheWebTree)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    QAction* newRoom = ToolbarButton(f, "New Room");
    ASSERT_NE(newRoom, nullptr);
    newRoom->trigger();
    Settle();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden Room");
    PressSave(f);
    const int room = f.Editor().GetItemId();
    ASSERT_GT(room, 0);
    ASSERT_EQ(TreeCaptions(f, room).size(), 1u);
    OpenItem(f, kMainListPageItemId, "AllRooms-list");
    auto* rooms = Find<QTreeWidget>(f, "tvRooms");
    ASSERT_NE(rooms, nullptr);
    ASSERT_EQ(rooms->topLevelItemCount(), 1);
    rooms->setCurrentItem(rooms->topLevelItem(0));
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteRoom"), Qt::LeftButton);
    EXPECT_EQ(TreeCaptions(f, room).size(), 1u) << "the deletion waits for the save";
    PressSave(f);
    Settle();
    EXPECT_EQ(ChildrenOfType(f, kMainListPageItemId, kRoomType).size(), 0u);
    EXPECT_EQ(TreeCaptions(f, room), std::vector<std::string>{}) << "the room's node is gone";
}

// A save refused by a room's price leaves the new room's node named as
// before; the save that succeeds names it by what was saved.
TEST(HotelCatalogOfType3, ARefusedSaveLeavesTheTreeCaptionAsItWas)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    QAction* newRoom = ToolbarButton(f, "New Room");
    ASSERT_NE(newRoom, nullptr);
    newRoom->trigger();
    Settle();
    const int room = f.Editor().GetItemId();
    ASSERT_EQ(TreeCaptions(f, room), std::vector<std::string>{"New Room"});
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden Room");
    ShowTab(f, "Room-price");
    for (const char* refused : {"1.500", "-5"}) {
        SCOPED_TRACE(refused);
        f.Boxes().Clear();
        TypeOver(Find<QLineEdit>(f, "edtPrice1"), refused);
        PressSave(f);
        Settle();
        EXPECT_FALSE(f.Boxes().Messages("error").empty() && f.Boxes().Messages("warning").empty())
            << "the price is refused";
        EXPECT_EQ(TreeCaptions(f, room), std::vector<std::string>{"New Room"});
    }
    TypeOver(Find<QLineEdit>(f, "edtPrice1"), "150");
    PressSave(f);
    Settle();
    EXPECT_EQ(NameOf(f, room), "Garden Room");
    EXPECT_EQ(TreeCaptions(f, room), std::vector<std::string>{"Garden Room"});
}

// The season dialog stores the date typed, or keeps OK off with the reason.
TEST(HotelCatalogOfType3, TheSeasonDialogStoresTheDateTypedOrRefusesIt)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    bool shown = false;
    WhenShown([&](TfrmFrameContainer& dialog) {
        shown = true;
        auto* name = dialog.findChild<QLineEdit*>("edtSeasonName");
        auto* from = dialog.findChild<QLineEdit*>("dtFrom");
        auto* to = dialog.findChild<QLineEdit*>("dtTo");
        ASSERT_TRUE(name && from && to);
        QTest::keyClicks(name, "Autumn");
        // Typed over what the field shows, as a user does after Ctrl+A.
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(from, "15 September 2027");
        QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(to, "31Nov2027");
        EXPECT_FALSE(dialog.btnContainerOk->isEnabled()) << "November has no day 31";
        auto* problem = dialog.findChild<QLabel*>("lblProblem");
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->text().contains("31Nov2027")) << problem->text().toStdString();
        QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(to, "01Nov2027");
        EXPECT_TRUE(dialog.btnContainerOk->isEnabled()) << problem->text().toStdString();
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
    ASSERT_TRUE(shown);
    auto* grid = Find<QTableWidget>(f, "sgSeasons");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), "September 15, 2027");
    EXPECT_EQ(grid->item(0, 2)->text(), "November 1, 2027");
}

// In the hotel type the seasons typed under Hotel / Seasons reach the room's
// page with their dates, and a period's rate names the season it is for.
TEST(HotelCatalogOfType3, TheRoomPageShowsWhichSeasonARateIsFor)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    WhenShown([](TfrmFrameContainer& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtSeasonName"), "Summer");
        TypeOver(dialog.findChild<QLineEdit*>("dtFrom"), "1 June 2027");
        TypeOver(dialog.findChild<QLineEdit*>("dtTo"), "31 August 2027");
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
    PressSave(f);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    Settle();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Garden Room");
    ShowTab(f, "Room-price");
    TypeOver(Find<QLineEdit>(f, "edtPrice1"), "120");
    TypeOver(Find<QLineEdit>(f, "edtPriceText1"), "Summer");
    TypeOver(Find<QLineEdit>(f, "edtPriceValidStart1"), "June");
    TypeOver(Find<QLineEdit>(f, "edtPrice2"), "80");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string page = GeneratePage(f, f.Editor().GetItemId());
    const std::size_t summer = page.find("Summer<br");
    ASSERT_NE(summer, std::string::npos) << page;
    const std::size_t dates = page.find("01 June 2027", summer);
    ASSERT_NE(dates, std::string::npos) << "the rate's season with its dates";
    EXPECT_LT(dates, page.find("120", summer)) << "in the rate's row";
    EXPECT_NE(page.find("Low season"), std::string::npos) << "the other period by its season";
    EXPECT_EQ(page.find("Seasons</h2>"), std::string::npos) << "a season shows in its rate's row, not in a list without prices";
}

// A season is added in the season window, as "New..." opens it.
void AddSeason(TMainWindowFixture& f, const char* name, const char* from, const char* to)
{
    WhenShown([=](TfrmFrameContainer& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtSeasonName"), QString::fromUtf8(name));
        TypeOver(dialog.findChild<QLineEdit*>("dtFrom"), from);
        TypeOver(dialog.findChild<QLineEdit*>("dtTo"), to);
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
}

// A saved room whose high and low seasons have those descriptions.
int AddRoom(TMainWindowFixture& f, const std::string& name, const std::string& high, const std::string& low)
{
    const std::string code = f.Data().GetCatalogCode();
    const int room = f.Root().Catalog().CreateItem(kRoomType, kMainListPageItemId, 0, code, f.Main(), 0);
    TTolvexObjectFactory& objects = f.Root().Catalog().GetObjectFactory();
    auto names = objects.CreateObjectTyped(room, 1, 0, f.Main(), code);
    names->SetLangString("ItemName", "EN", name, 0);
    names->Save();
    auto info = objects.CreateObjectTyped(room, f.Root().ObjectContext().GetClassId("RoomInfo"), 0, f.Main(), code);
    info->SetLangNumber("Price1", "EN", 119, 0);
    info->SetLangString("Price1Text", "EN", high, 0);
    info->SetLangNumber("Price2", "EN", 89, 0);
    info->SetLangString("Price2Text", "EN", low, 0);
    info->Save();
    return room;
}

// The seasons grid's row showing the season, clicked as the user selects it.
bool ClickSeason(TMainWindowFixture& f, const QString& name)
{
    auto* grid = Find<QTableWidget>(f, "sgSeasons");
    for (int row = 0; grid && row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == name) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
            return true;
        }
    return false;
}

// A season that rooms' high or low seasons name by their descriptions is
// kept, as one a room's season price uses is: Delete refuses it, naming the
// rooms, and the season stays through the save. One no room names goes.
TEST(HotelCatalogOfType3, ASeasonThatRoomsNameIsKeptAndTheRefusalNamesTheRooms)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    AddRoom(f, "Doppelzimmer", "Hochsaison", "Nebensaison");
    AddRoom(f, "Einzelzimmer", "Ostern", " Hochsaison ");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    AddSeason(f, "Hochsaison", "1 July 2027", "31 August 2027");
    AddSeason(f, "Vorsaison", "1 May 2027", "30 June 2027");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    ASSERT_TRUE(ClickSeason(f, "Hochsaison"));
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteSeason"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Cannot delete the season. Remove the season from price first.\n"
                                       "The prices of these rooms use it: \"Doppelzimmer\", \"Einzelzimmer\"."});
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << "the refusal changes nothing";
    ASSERT_TRUE(ClickSeason(f, "Vorsaison"));
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteSeason"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
    PressSave(f);
    OpenItem(f, kHomePageItemId);
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    EXPECT_TRUE(ClickSeason(f, "Hochsaison"));
    EXPECT_FALSE(ClickSeason(f, "Vorsaison"));
}

// A room's period named after a season of Hotel / Seasons shows on the pages
// with that season's dates: the Room Price tab says the dates typed for it
// are not used. A period that ends before it starts is refused at the save,
// as the season window refuses a season, and kept until it is mended.
TEST(HotelCatalogOfType3, ARoomPeriodSaysWhichDatesThePagesShowAndEndsNotBeforeItStarts)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    AddSeason(f, "Hochsaison", "1 July 2026", "31 August 2026");
    PressSave(f);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
    Settle();
    TypeOver(Find<QLineEdit>(f, "edtRoomName"), "Doppelzimmer");
    ShowTab(f, "Room-price");
    TypeOver(Find<QLineEdit>(f, "edtPrice1"), "119");
    TypeOver(Find<QLineEdit>(f, "edtPriceText1"), "Hochsaison");
    TypeOver(Find<QLineEdit>(f, "edtPriceValidStart1"), "1 July 2026");
    auto* note = Find<QLabel>(f, "lblDateNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains("the pages show the dates of the season \"Hochsaison\"")) << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("not the dates typed here")) << note->text().toStdString();
    Shoot(f, "room-price-season-dates");

    TypeOver(Find<QLineEdit>(f, "edtPrice2"), "89");
    TypeOver(Find<QLineEdit>(f, "edtPriceText2"), "Sommer");
    TypeOver(Find<QLineEdit>(f, "edtPriceValidStart2"), "1 July 2026");
    QLineEdit* end = Find<QLineEdit>(f, "edtPriceValidEnd2");
    TypeOver(end, "31 August 2025");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"The low season ends before it starts: 31 August 2025 is before 01 July 2026."});
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "nothing is saved";
    EXPECT_EQ(end->text(), "31 August 2025") << "kept as typed, to be mended";
    EXPECT_TRUE(note->text().contains("ends before it starts")) << note->text().toStdString();

    TypeOver(end, "31 August 2026");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_FALSE(note->text().contains("ends before it starts")) << note->text().toStdString();
}

}  // namespace hospitality_new_user
