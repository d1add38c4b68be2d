// New seasons, services, packages and rooms made as a user makes them, from
// the menus, the toolbar and the editors' own buttons, in each catalog type
// that offers them; and the captions and the status bar that name what is
// edited: after Cancel, after a rename in the tree, for the hotel, and once
// the catalog is closed.
#include "BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "common/WellKnownIds.h"
#include "storage/TolvexObjectContext.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/Registration.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "catalog/ui/CatalogTreeView.h"
#include "shell/MainWindow.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QRadioButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace business_test;

namespace {

constexpr int kRoomItemType = 6003;
constexpr int kServiceItemType = 3301;

// The catalog-actions toolbar's button with that caption.
QAction* ToolbarButton(TMainWindowFixture& f, const QString& caption)
{
    for (QAction* action : f.Window().findChildren<QAction*>())
        if (action->objectName().startsWith("tbiMainCustom") && action->isVisible() &&
            action->text().remove('&') == caption)
            return action;
    return nullptr;
}

// The caption above the editor pane.
QString EditorCaption(TMainWindowFixture& f)
{
    auto* caption = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    return caption ? caption->text() : QString();
}

// The web tree's nodes at the top level, by caption.
QStringList TopNodes(TMainWindowFixture& f)
{
    QStringList captions;
    QAbstractItemModel* model = f.Shell().CatalogUI()->WebTreeView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        captions << model->index(row, 0).data().toString();
    return captions;
}

// A season through the "New..." button of the open seasons grid and its dialog.
void AddSeason(TMainWindowFixture& f, const QString& name)
{
    bool shown = false;
    WhenShown([&](TfrmFrameContainer& dialog) {
        shown = true;
        auto* edit = dialog.findChild<QLineEdit*>("edtSeasonName");
        ASSERT_NE(edit, nullptr) << "the season dialog shows, not " << dialog.windowTitle().toStdString();
        QTest::keyClicks(edit, name);
        TypeOver(dialog.findChild<QLineEdit*>("dtFrom"), "1 June 2027");
        TypeOver(dialog.findChild<QLineEdit*>("dtTo"), "31 August 2027");
        ASSERT_TRUE(dialog.btnContainerOk->isEnabled());
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

struct TOffer {
    int CatalogType;
    const char* SeasonsTab;  // the hotel's tab with the seasons grid; null: no seasons
    bool Services;
};

class CatalogOffers : public ::testing::TestWithParam<TOffer> {};

TEST_P(CatalogOffers, ASeasonAServiceAndAPackageAreMadeThroughTheWindows)
{
    const TOffer offer = GetParam();
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("offers", offer.CatalogType), "");
    if (offer.SeasonsTab) {
        Trigger(ToolbarButton(f, "Hotel"));
        ASSERT_EQ(f.Editor().GetItemId(), kCompanyItemId);
        ShowTab(f, offer.SeasonsTab);
        AddSeason(f, "High season");
        auto* grid = Find<QTableWidget>(f, "sgSeasons");
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 0)->text(), "High season");
        PressSave(f);
        EXPECT_EQ(ChildrenOfType(f, TSeasonsModel::kSeasonsRoot, TSeasonsModel::kSeasonType).size(), 1u);
    }
    if (offer.Services) {
        // The home page cannot hold a service: the entry is offered once a page that can is selected.
        QAction* newService = MenuEntry(f.Window(), {"Catalog", "New", "Service"});
        ASSERT_NE(newService, nullptr);
        EXPECT_FALSE(newService->isEnabled()) << "the home page is selected after opening";
        ASSERT_TRUE(ClickWebTreeNode(f, "About Us"));
        Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Service"}));
        auto* name = Find<QLineEdit>(f, "edtName");
        ASSERT_NE(name, nullptr) << "a new service is open";
        TypeOver(name, "Hosting");
        PressSave(f);
        const int service = f.Editor().GetItemId();
        ASSERT_GT(service, 0);

        ASSERT_TRUE(ClickWebTreeNode(f, "About Us"));
        Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Service"}));
        TypeOver(Find<QLineEdit>(f, "edtName"), "Bundle");
        ShowTab(f, "ServicePackages-basic");
        Find<QCheckBox>(f, "chkIsPackage")->click();
        WhenShown([&](TfrmFrameContainer& dialog) {
            auto* services = dialog.findChild<QComboBox*>("cbService");
            ASSERT_NE(services, nullptr);
            ASSERT_GE(services->findText("Hosting"), 0) << services->count();
            services->setCurrentIndex(services->findText("Hosting"));
            dialog.btnContainerOk->click();
        });
        QTest::mouseClick(Find<QPushButton>(f, "btnAddService"), Qt::LeftButton);
        ASSERT_EQ(Find<QTreeWidget>(f, "lvServices")->topLevelItemCount(), 1);
        PressSave(f);
        const int package = f.Editor().GetItemId();
        EXPECT_NE(package, service);
        EXPECT_EQ(NameOf(f, package), "Bundle");
        std::vector<std::string> services;
        f.Data().GetQueries().GetItemIdsOfType(kServiceItemType, services, true, f.Main(), f.Data().GetCatalogCode());
        EXPECT_EQ(services.size(), 2u);
    }
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// Adds an entry for the service of that name through the package tab's "Add..." and its dialog.
void AddToPackage(TMainWindowFixture& f, const QString& service)
{
    WhenShown([&](TfrmFrameContainer& dialog) {
        auto* services = dialog.findChild<QComboBox*>("cbService");
        ASSERT_NE(services, nullptr);
        ASSERT_GE(services->findText(service), 0) << service.toStdString();
        services->setCurrentIndex(services->findText(service));
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnAddService"), Qt::LeftButton);
}

// The published page whose text holds Needle; empty when none does.
std::string PublishedPageWith(const std::string& folder, const std::string& needle)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".html") {
            std::string text = ReadFile(entry.path());
            if (text.find(needle) != std::string::npos)
                return text;
        }
    return {};
}

// A business that sells services finds where they go (the greyed entries
// say so), makes a group, two services and a package of them from the
// menus, and publishes them: each page shows its price and a form that pays
// exactly that price.
TEST(ServiceBusiness, AGroupTwoServicesAndAPackageMadeFromTheMenusArePublishedWithPricesToPay)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen("spa", 1), "");
    f.Data().SetCatalogProperty(731, "paypal", f.Main());
    f.Data().SetCatalogProperty(734, "pay@spa.example", f.Main());

    // The home page is selected: the greyed entries say where their items go.
    for (const QString entry : {"Service", "Service Group"}) {
        QAction* add = MenuEntry(f.Window(), {"Catalog", "New", entry});
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->isEnabled());
        const std::string tip = add->statusTip().toStdString();
        EXPECT_NE(tip.find("\"About Us\""), std::string::npos) << tip;
        EXPECT_NE(tip.find("\"Contact Us\""), std::string::npos) << tip;
        EXPECT_EQ(add->toolTip(), add->statusTip());
    }

    ASSERT_TRUE(ClickWebTreeNode(f, "About Us"));
    QAction* group = MenuEntry(f.Window(), {"Catalog", "New", "Service Group"});
    EXPECT_TRUE(group->statusTip().isEmpty()) << "an entry that can add says nothing more";
    Trigger(group);
    TypeOver(Find<QLineEdit>(f, "edtName"), "Spa");
    PressSave(f);
    const int groupId = f.Editor().GetItemId();
    ASSERT_GT(groupId, 0);

    const auto addService = [&](const QString& name, const QString& cost) {
        EXPECT_TRUE(ClickWebTreeNode(f, "Spa"));
        Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Service"}));
        TypeOver(Find<QLineEdit>(f, "edtName"), name);
        ShowTab(f, "Service-price");
        Find<QRadioButton>(f, "rbOneTime")->click();
        TypeOver(Find<QLineEdit>(f, "edtCost"), cost);
    };
    addService("Massage", "60");
    PressSave(f);
    const int massage = f.Editor().GetItemId();
    addService("Sauna", "25.5");
    ShowTab(f, "Service-basic");
    Find<QCheckBox>(f, "chkOnlyInPackages")->click();  // sold in the package alone
    PressSave(f);
    addService("Spa day", "79");
    ShowTab(f, "ServicePackages-basic");
    Find<QCheckBox>(f, "chkIsPackage")->click();
    AddToPackage(f, "Massage");
    AddToPackage(f, "Sauna");
    ASSERT_EQ(Find<QTreeWidget>(f, "lvServices")->topLevelItemCount(), 2);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Committed(f, "SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(massage)),
              std::to_string(groupId));
    std::vector<std::string> services;
    f.Data().GetQueries().GetItemIdsOfType(kServiceItemType, services, true, f.Main(), f.Data().GetCatalogCode());
    EXPECT_EQ(services.size(), 3u);

    TTempFolder site;
    PublishLocally(f, site.Path());
    struct TPaid {
        const char* Name;
        const char* Amount;
    };
    for (const TPaid paid : {TPaid{"Massage", "60.00"}, TPaid{"Spa day", "79.00"}}) {
        SCOPED_TRACE(paid.Name);
        const std::string page = PublishedPageWith(site.Path(), std::string("name=\"item_name\" value=\"") +
                                                                     paid.Name + "\"");
        ASSERT_FALSE(page.empty()) << "no published page offers to pay for it";
        EXPECT_NE(page.find("https://www.paypal.com/cgi-bin/webscr"), std::string::npos);
        EXPECT_NE(page.find("name=\"business\" value=\"pay@spa.example\""), std::string::npos);
        EXPECT_NE(page.find(std::string("name=\"amount\" value=\"") + paid.Amount + "\""), std::string::npos);
        EXPECT_NE(page.find(paid.Amount), std::string::npos) << "the price shows";
    }
    EXPECT_TRUE(PublishedPageWith(site.Path(), "name=\"item_name\" value=\"Sauna\"").empty())
        << "a service sold only in packages has no form of its own";
    // The group's page leads to the services sold alone; the package's page
    // names what it holds, each linked to its page.
    const std::string groupPage = PublishedPageWith(site.Path(), ">Massage</a></h3>");
    ASSERT_FALSE(groupPage.empty()) << "a card leads to the massage";
    EXPECT_EQ(groupPage.find(">Sauna<"), std::string::npos) << "no card of its own";
    const std::string package = PublishedPageWith(site.Path(), "value=\"Spa day\"");
    const std::size_t list = package.find("<ul class=\"package-services\">");
    ASSERT_NE(list, std::string::npos) << package;
    const std::string held = package.substr(list, package.find("</ul>", list) - list);
    for (const char* name : {">Massage</a>", ">Sauna</a>"})
        EXPECT_NE(held.find(name), std::string::npos) << name << " in " << held;
}

INSTANTIATE_TEST_SUITE_P(CatalogTypes, CatalogOffers,
                         testing::Values(TOffer{1, nullptr, true}, TOffer{3, "Hotel-seasons", false},
                                         TOffer{5, "Hotel-payments", false}, TOffer{8, "Hotel-seasons", false}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.CatalogType); });

}  // namespace

namespace {

class HotelPaths : public ::testing::TestWithParam<int> {};

// "New Room" from the toolbar while the hotel, which is no node of the web
// tree, is open: the room opens under the rooms page, nothing is refused,
// and no stray node is left at the top of the tree.
TEST_P(HotelPaths, NewRoomFromTheToolbarWhileTheHotelIsOpen)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam()), "");
    const QStringList before = TopNodes(f);
    Trigger(ToolbarButton(f, "Hotel"));
    ASSERT_EQ(f.Editor().GetItemId(), kCompanyItemId);
    Trigger(ToolbarButton(f, "New Room"));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    auto* name = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(name, nullptr) << "the new room is open";
    // What is typed first replaces the proposed name.
    QTest::keyClicks(name, "Lake Double");
    EXPECT_EQ(name->text(), "Lake Double");
    PressSave(f);
    EXPECT_EQ(ChildrenOfType(f, kMainListPageItemId, kRoomItemType).size(), 1u);
    EXPECT_EQ(TopNodes(f), before);
}

// F1 in the season window (the hotel's seasons tab, "New...") opens the help
// at a page about that window, named as its title names it.
TEST_P(HotelPaths, F1InTheSeasonWindowOpensAPageAboutIt)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    THelpSystem& help = HelpWithPages(f);
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam()), "");
    Trigger(ToolbarButton(f, "Hotel"));
    ShowTab(f, GetParam() == 5 ? "Hotel-payments" : "Hotel-seasons");
    QString title;
    std::string failure = "no season window showed";
    WhenShown([&](TfrmFrameContainer& dialog) {
        title = dialog.windowTitle();
        failure = F1ShowsAPageNaming(help, dialog.findChild<QLineEdit*>("edtSeasonName"), title);
        dialog.PressCancel();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnNewSeason"), Qt::LeftButton);
    QCoreApplication::processEvents();
    if (help.Window())
        help.Window()->close();
    EXPECT_EQ(failure, "") << "F1 in \"" << title.toStdString() << "\"";
}

// The hotel's caption and status bar name the hotel, not its company item.
TEST_P(HotelPaths, TheHotelIsCaptionedByItsName)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam()), "");
    Trigger(ToolbarButton(f, "Hotel"));
    auto* name = Find<QLineEdit>(f, "edtHotelName");
    ASSERT_NE(name, nullptr);
    TypeOver(name, "Seaside Inn");
    PressSave(f);
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Hotel: Seaside Inn");
    EXPECT_EQ(EditorCaption(f).toStdString(), "Hotel: Seaside Inn");
}

// A new room named and saved (Ctrl+S) is a stored room: a change made then
// and Cancel give up the change, and the room stays open with its stored name.
TEST_P(HotelPaths, CancelAfterTheNewRoomWasSavedStaysOnTheRoom)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam()), "");
    f.Window().show();
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    Trigger(ToolbarButton(f, "New Room"));
    auto* name = Find<QLineEdit>(f, "edtRoomName");
    ASSERT_NE(name, nullptr) << "the new room is open";
    QTest::keyClicks(name, "Lake Double");
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    const int room = f.Editor().GetTreeItemId();
    ASSERT_GT(room, 0) << "Ctrl+S stored the room";
    ASSERT_FALSE(f.Editor().Context()->IsModified());

    QTest::keyClicks(name, " View");
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    PressCancel(f);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(f.Editor().GetTreeItemId(), room) << "the editor moved on to another node";
    ASSERT_NE(Find<QLineEdit>(f, "edtRoomName"), nullptr);
    EXPECT_EQ(Find<QLineEdit>(f, "edtRoomName")->text(), "Lake Double");
    EXPECT_EQ(ChildrenOfType(f, kMainListPageItemId, kRoomItemType).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(HotelTypes, HotelPaths, testing::Values(3, 5),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

class HotelName : public ::testing::TestWithParam<int> {};

// The company's name given in Initial Settings is the hotel's name the Hotel
// window shows. A save that changes another field of the hotel writes no
// name (the company's stays, as the caption, the status bar and the pages
// show it); a name typed there is the hotel's and the company's.
TEST_P(HotelName, TheCompanyNameGivenAtCreationShowsAndOutlivesASaveOfAnotherField)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    const QString given = QString::fromUtf8("Haus D\xC3\xBCne");
    ASSERT_EQ(f.CreateAndOpen("hotel", GetParam(),
                              [&](TfrmFrameContainer& window) {
                                  auto* company = window.findChild<QLineEdit*>("edtInitCompanyName");
                                  ASSERT_NE(company, nullptr);
                                  TypeOver(company, given);
                                  window.btnContainerOk->click();
                              }),
              "");
    Trigger(ToolbarButton(f, "Hotel"));
    EXPECT_EQ(EditorCaption(f), "Hotel: " + given);
    auto* name = Find<QLineEdit>(f, "edtHotelName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), given);
    Shoot(f, ("hotel-name-type" + std::to_string(GetParam())).c_str());

    const std::string before = AllRows(f);
    if (GetParam() == 8)
        QTest::mouseClick(Find<QCheckBox>(f, "chkOwnerProcessBooking"), Qt::LeftButton, {}, QPoint(4, 4));
    else
        TypeOver(Find<QLineEdit>(f, "edtNumberRooms"), "12");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string changed = RowsChanged(before, AllRows(f));
    EXPECT_NE(changed.find("+ CNumbers"), std::string::npos) << changed;
    EXPECT_EQ(changed.find("CStrings"), std::string::npos) << "no name written:\n" << changed;
    EXPECT_EQ(EditorCaption(f), "Hotel: " + given);
    EXPECT_FALSE(f.Window().StatusPanel(1)->toolTip().contains("No company name"))
        << f.Window().StatusPanel(1)->toolTip().toStdString();
    EXPECT_EQ(name->text(), given);

    const QString typed = QString::fromUtf8("Haus D\xC3\xBCne am Meer");
    TypeOver(name, typed);
    PressSave(f);
    const std::string code = f.Data().GetCatalogCode();
    for (const auto& [classTag, member] : {std::pair{"HotelInfo", "HotelName"}, {"CommonCompanyInfo", "CompanyName"}}) {
        auto object = f.Root().Catalog().GetObjectFactory().GetObjectTyped(
            kCompanyItemId, f.Root().ObjectContext().GetClassId(classTag), f.Main(), code);
        ASSERT_TRUE(object) << classTag;
        EXPECT_EQ(object->GetLangString(member, "EN", 0), typed.toStdString()) << member;
    }
    EXPECT_EQ(EditorCaption(f), "Hotel: " + typed);
}

INSTANTIATE_TEST_SUITE_P(HotelTypes, HotelName, testing::Values(3, 5, 8),
                         [](const auto& info) { return "Type" + std::to_string(info.param); });

// A room renamed in the tree is captioned by its new name at once.
TEST(HotelCaptions, ARoomRenamedInTheTreeIsCaptionedByItsNewName)
{
    for (const int catalogType : {3, 5}) {
        SCOPED_TRACE(catalogType);
        TMainWindowFixture f(RegisterFrameworkClasses, false);
        ASSERT_EQ(f.CreateAndOpen("hotel", catalogType), "");
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=6003&ParentItemId=100002", false);
        QCoreApplication::processEvents();
        PressSave(f);
        const int room = f.Editor().GetItemId();
        ASSERT_GT(room, 0);
        EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Room: New Room");
        f.Editor().NameChanged(room, "Lake Double");
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Room: Lake Double");
        EXPECT_EQ(Find<QLineEdit>(f, "edtRoomName")->text(), "Lake Double");
    }
}

// Cancel shows the stored name again in the caption and the status bar;
// closing the catalog leaves no word of it in the status bar.
// F2 on a product's node edits its name alone: the code the node shows
// after it stays out of the edit, of the name and of the tree's caption.
TEST(ProductCaptions, TheInPlaceEditOfAProductEditsItsNameAlone)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const TProduct product = AddProduct(f, "WALK-01", "Alpine Sunrise Walk");
    OpenItem(f, product.Placement);
    QTreeView* view = f.Shell().CatalogUI()->WebTreeView();
    QAbstractItemModel* model = view->model();
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, "Alpine Sunrise Walk (WALK-01)", 1, Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    const QModelIndex node = found.front();
    ASSERT_TRUE(model->flags(node) & Qt::ItemIsEditable);
    view->edit(node);
    auto* line = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), "Alpine Sunrise Walk");
    line->selectAll();
    QTest::keyClicks(line, "Alpen Sunrise Walk");
    view->itemDelegate()->setModelData(line, model, node);
    QCoreApplication::processEvents();
    EXPECT_EQ(node.data().toString().toStdString(), "Alpen Sunrise Walk (WALK-01)");
    EXPECT_EQ(Find<QLineEdit>(f, "edtName")->text().toStdString(), "Alpen Sunrise Walk");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(product.Data) + " AND ClassId = 4004 AND MemberId = 2"),
              "Alpen Sunrise Walk");
    EXPECT_EQ(NameOf(f, product.Data), "Alpen Sunrise Walk (WALK-01)");
    const QModelIndexList renamed =
        model->match(model->index(0, 0), Qt::DisplayRole, "Alpen Sunrise Walk (WALK-01)", -1, Qt::MatchRecursive);
    EXPECT_EQ(renamed.size(), 1);
}

TEST(ProductCaptions, CancelAndCloseLeaveNoStaleName)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const TProduct product = AddProduct(f, "TS-100", "Tea set");
    OpenItem(f, product.Placement);
    const QString caption = EditorCaption(f);
    const QString status = f.Window().StatusPanel(0)->text();
    ASSERT_TRUE(caption.contains("Tea set")) << caption.toStdString();
    auto* name = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(name, nullptr);
    TypeOver(name, "CHANGED NAME");
    ASSERT_TRUE(f.Window().StatusPanel(0)->text().contains("CHANGED NAME"));
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(EditorCaption(f), caption);
    EXPECT_EQ(f.Window().StatusPanel(0)->text(), status);

    ASSERT_TRUE(f.Root().CloseCatalog());
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Window().StatusPanel(0)->text().contains("shop")) << f.Window().StatusPanel(0)->text().toStdString();
}

// Catalog > New > Product Line under "Products": the new node shows the name
// the Name field proposes, in caption editing; the name typed there (where
// the keyboard is) and Ctrl+S save that name, and the node and the Name field
// show it.
TEST(ProductCaptions, ANewProductLineNamedInItsNodeIsSavedWithThatName)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen(), "");
    f.Window().show();
    f.Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Window()));
    ASSERT_TRUE(ClickWebTreeNode(f, "Products"));
    Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Product Line"}));
    auto* name = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(name, nullptr) << "the new product line is open";
    TCatalogTreeView* view = f.Shell().CatalogUI()->WebTreeView();
    EXPECT_EQ(name->text().toStdString(), "New Product Line");
    EXPECT_EQ(view->currentIndex().data().toString().toStdString(), "New Product Line") << "the node before the save";

    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(view->isAncestorOf(keyboard)) << "the node's caption is in editing";
    QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keyboard, "Green Teas");
    QTest::keyClick(keyboard, Qt::Key_S, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const int line = f.Editor().GetTreeItemId();
    ASSERT_GT(line, 0) << "Ctrl+S stored the product line";
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(NameOf(f, line), "Green Teas") << "the name saved";
    EXPECT_EQ(view->currentIndex().data().toString().toStdString(), "Green Teas") << "the node after the save";
    EXPECT_EQ(Find<QLineEdit>(f, "edtName")->text().toStdString(), "Green Teas");
}

}  // namespace
