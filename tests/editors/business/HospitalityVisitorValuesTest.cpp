// Values a visitor will read, checked where they are typed in the hotel,
// restaurant and service editors: a room's prices show in the general
// decimal form (0 too) when the room is opened again; a validity day typed
// as a date takes the season dialog's form, any other text is noted as
// shown as typed; the hotel type's room and seasons tabs say how a season
// gets a price; a restaurant's e-mail that is no address, and a service
// without a cost, get a note; outside the advanced version a service says
// where its other tabs are.
#include "BusinessPaneHelpers.h"

#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/business/services/VisitorNotes.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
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

TEST(HotelSeasons, TheHotelTypesSeasonsTabSaysWhereASeasonGetsAPrice)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", 3), "");
    OpenItem(f, kCompanyItemId, "Hotel-seasons");
    auto* hint = Find<QLabel>(f, "lblSeasonsHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->text().contains("\"Room Price\" tab")) << hint->text().toStdString();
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
    TypeOver(email, "not-an-email");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << "allowed, with the note";
    const int restaurant = f.Editor().GetItemId();
    OpenItem(f, kHomePageItemId);
    OpenItem(f, restaurant, "Restaurant-basic");
    EXPECT_TRUE(NoteShows(f, "lblEmailNote", "not-an-email"));
}

// The note's decisions, for the cases a window cannot easily reach (no currency at all).
TEST(VisitorNotes, AServicesPriceIsNotedWhenItsPageWouldShowNoneOrNoCurrency)
{
    struct TCase {
        const char* Cost;
        const char* Currency;
        const char* Note;  // the beginning of the note; "" for none
    };
    for (const TCase& c : {TCase{"", "EUR", "No cost"}, TCase{"0", "EUR", "No cost"}, TCase{"0.00", "", "No cost"},
                           TCase{"230", "", "No currency"}, TCase{"230", " ", "No currency"},
                           TCase{"230", "EUR", ""}, TCase{"1.500", "EUR", ""} /* the price rule refuses it on Save */}) {
        SCOPED_TRACE(std::string(c.Cost) + "/" + c.Currency);
        EXPECT_EQ(visitor_notes::ServicePrice(c.Cost, c.Currency).substr(0, std::string(c.Note).size()), c.Note);
        EXPECT_EQ(visitor_notes::ServicePrice(c.Cost, c.Currency).empty(), std::string(c.Note).empty());
    }
}

TEST(ServiceEditors, ANewServiceNotesItsMissingCostAndSaysWhereItsOtherTabsAre)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=3301&ParentItemId=100003", false);
    Settle();
    auto* advanced = Find<QLabel>(f, "lblAdvancedTabs");
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->text().contains("\"Package Services\"")) << advanced->text().toStdString();
    EXPECT_TRUE(advanced->text().contains("Advanced Version")) << "says how to turn it on";
    ShowTab(f, "Service-price");
    EXPECT_TRUE(NoteShows(f, "lblPriceNote", "No cost"));
    TypeOver(Find<QLineEdit>(f, "edtCost"), "230");
    EXPECT_FALSE(NoteShows(f, "lblPriceNote", "")) << "a new catalog has a default currency";
}

}  // namespace
