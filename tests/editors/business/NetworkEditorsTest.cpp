// The catalog network's editors in the main window on a catalog of
// catalogs, with the stand-in host: a member added and refreshed from the
// host, its code as typed and as pasted, the lists of catalogs, the
// approved wholesale buyers, and the republishing request.
#include "BusinessPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "common/WellKnownIds.h"
#include "editors/business/network/FrameVendorInfo.h"
#include "editors/framework/lists/TreeDataView.h"
#include "editors/Registration.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/ui/frmContinueProcess.h"
#include "publishing/ui/frmDetailProcess.h"
#include "common/IniSettings.h"
#include "shell/PublishingCommands.h"
#include "shell/QtShell.h"
#include "storage/GlobalDefinition.h"
#include "support/HostStandIn.h"
#include "support/MemberCatalogOnHost.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <utility>

using namespace business_test;

namespace {

// A catalog network "net" whose host settings point at the stand-in.
class TNetwork {
public:
    TNetwork() : f(RegisterFrameworkClasses)
    {
        ok = f.CreateAndOpen("net", 2) == "";
        host.PointSettingsHere(f.Root().Settings().IniSettings());
    }
    THostStandIn host;
    TMainWindowFixture f;
    bool ok = false;
};

int Count(TMainWindowFixture& f, const std::string& sql)
{
    return std::stoi(Committed(f, "SELECT COUNT(*) FROM " + sql));
}

// Adds a member below the home page (a member list) as "New Member Catalog" does; the new item's id.
int AddMember(TMainWindowFixture& f)
{
    f.Shell().CatalogUI()->WebTree()->LocateItem(100001, nullptr);
    QCoreApplication::processEvents();
    f.Shell().ExecuteAction("Action=AddNewPossibleLinkedItem&ItemType=5002&ParentItemId=20", false);
    QCoreApplication::processEvents();
    return f.Editor().Context() ? f.Editor().Context()->GetItemId() : 0;
}

QLineEdit* MemberCodeEdit(TMainWindowFixture& f)
{
    return Find<QLineEdit>(f, "edtCatalogCode");
}

TEST(NetworkEditors, AMemberRefreshedFromTheHostShowsItsTypeAndCompany)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    PutMemberCatalogOnHost(n.host, "acme", "Acme Member Works", 1, 3500);
    const int member = AddMember(f);
    ASSERT_GT(member, 0);
    QLineEdit* code = MemberCodeEdit(f);
    ASSERT_NE(code, nullptr) << "the member's information tab";
    TypeOver(code, "acme");
    EXPECT_EQ(Find<QLabel>(f, "lblCatalogType")->text(), "(unknown)");
    EXPECT_TRUE(Find<QLabel>(f, "lblWebSite")->isVisibleTo(f.EditorPane()));

    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(n.host.Actions(), (std::vector<std::string>{"tabledata", "tabledata", "tabledata"}))
        << "company, catalog type, logo";
    EXPECT_EQ(Find<QLabel>(f, "lblCatalogType")->text().toStdString(),
              f.Root().GlobalDefinition().GetCatalogTypeName(1));
    // The fetched rows are committed on their own, under the member's code only.
    EXPECT_EQ(Count(f, "CObjectInstances WHERE CatalogCode = 'c#acme' AND ItemId = 3500 AND ClassId = 5"), 1);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = 'c#acme' AND ItemId = 2001 AND "
                           "ClassId = 3 AND MemberId = 1"),
              "Acme Member Works");
    EXPECT_NE(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 2001 AND "
                           "ClassId = 3 AND MemberId = 1"),
              "Acme Member Works");
    Shoot(f, "network-member-info");
    // The code typed before the refresh is still there, not saved yet.
    EXPECT_EQ(MemberCodeEdit(f)->text(), "acme");
    EXPECT_EQ(Count(f, "CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606"), 0);

    // The company tabs show the member's own record.
    ASSERT_TRUE(f.Editor().Container() != nullptr);
    bool shown = false;
    for (QLineEdit* edit : f.EditorPane()->findChildren<QLineEdit*>())
        shown = shown || edit->text() == "Acme Member Works";
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count() && !shown; ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            for (QLineEdit* edit : f.EditorPane()->findChildren<QLineEdit*>())
                shown = shown || edit->text() == "Acme Member Works";
        }
    EXPECT_TRUE(shown) << "the member's company name on its Basic tab";
    // Shown as a record read from elsewhere: no edit box to type into, and said where it comes from.
    for (QLineEdit* edit : f.EditorPane()->findChildren<QLineEdit*>())
        if (edit->text() == "Acme Member Works") {
            EXPECT_TRUE(edit->isReadOnly());
            EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus) << "no stop for Tab";
            EXPECT_NE(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        }
    QLabel* note = Find<QLabel>(f, "lblReadOnlyNote");
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->text().indexOf("hosting service"), -1);
    // The member's record names its logo (fetched under its code; the stand-in holds no picture bytes for it),
    // so the Basic tab puts a picture preview in the logo's place; a new catalog's own record names none.
    EXPECT_NE(Find<QWidget>(f, "prvLogo"), nullptr) << "the member's logo, read from its own record";
    EXPECT_FALSE(Find<QPushButton>(f, "btnSelectIcon")->isEnabled()) << "the member's record is only shown";

    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                           "MemberId = 1 AND ItemId = " + std::to_string(member)),
              "acme");
    EXPECT_EQ(Committed(f, "SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                           "MemberId = 2 AND ItemId = " + std::to_string(member)),
              "1");
    EXPECT_EQ(NameOf(f, member), "acme") << "a new member is named by its code";
    // The member list (the home page) shows the member's company from its own record.
    EXPECT_NE(GeneratePage(f, 100001).find("Acme Member Works"), std::string::npos);
}

// The refresh fetches the company, the catalog type and the logo, each in a
// runner window of its own: one Cancel ends the refresh, not one fetch.
TEST(NetworkEditors, OneCancelEndsAMemberRefresh)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    PutMemberCatalogOnHost(n.host, "acme", "Acme Member Works", 1, 3500);
    AddMember(f);
    ASSERT_NE(MemberCodeEdit(f), nullptr);
    TypeOver(MemberCodeEdit(f), "acme");
    // The host holds the first fetch until the Cancel was pressed in its window.
    auto held = std::make_shared<std::atomic<bool>>(false);
    auto hold = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = hold->get_future().share();
    const auto letGo = [hold, done = std::make_shared<bool>(false)] {
        if (!std::exchange(*done, true))
            hold->set_value();
    };
    const std::unique_ptr<void, std::function<void(void*)>> atEnd(hold.get(), [letGo](void*) { letGo(); });
    n.host.OnRequest([held, released](const THostStandIn::TRequest& request) {
        if (request.Action == "tabledata" && !held->exchange(true))
            released.wait_for(std::chrono::minutes(2));  // a ceiling, should the Cancel never come
    });

    f.Boxes().QueueAnswer(mrYes);  // "Please, connect to internet ..."
    f.Boxes().QueueAnswer(mrYes);  // "Do you want to cancel ...?"
    // Cancel pressed once in the first runner window; a window whose run has
    // ended is closed, as the user closes it after reading its log.
    int pressed = 0;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&pressed, held, letGo] {
        for (TfrmDetailProcess* window : TfrmDetailProcess::ProcessWindows()) {
            if (window->IsFinished() && window->isVisible()) {
                window->CancelButton()->click();
            } else if (window->IsRunning() && !window->IsCancelPressed() && pressed == 0 && *held) {
                ++pressed;
                window->CancelButton()->click();
                letGo();
            }
        }
    });
    cancel.start(20);
    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    cancel.stop();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(n.host.Actions(), std::vector<std::string>{"tabledata"}) << "no fetch after the cancelled one";
    EXPECT_EQ(MemberCodeEdit(f)->text(), "acme");
}

TEST(NetworkEditors, AnUnknownMemberAndAnEmptyCodeAreRefused)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    AddMember(f);
    ASSERT_NE(MemberCodeEdit(f), nullptr);

    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Enter \"Catalog Code\" value"});
    EXPECT_TRUE(n.host.Requests().empty());

    TypeOver(MemberCodeEdit(f), "nobody");
    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("error").back(), "Catalog \"nobody\" not exists or empty");
    EXPECT_EQ(MemberCodeEdit(f)->text(), "nobody") << "the code stored before the refresh stays";
}

// Answers each question of a failed fetch (Retry, Ignore, Cancel) with the
// button chosen, while it lives; a fetch's window whose run has ended is
// closed, as the user closes it after reading its log.
class TAnswerFailedFetches {
public:
    explicit TAnswerFailedFetches(QPushButton* (TfrmContinueProcess::*button)() const)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            if (auto* dialog = qobject_cast<TfrmContinueProcess*>(QApplication::activeModalWidget())) {
                ++answered;
                (dialog->*button)()->click();
                return;
            }
            for (TfrmDetailProcess* window : TfrmDetailProcess::ProcessWindows())
                if (window->IsFinished() && window->isVisible())
                    window->CancelButton()->click();
        });
        timer_.start(20);
    }
    int answered = 0;

private:
    QTimer timer_;
};

// The host cannot be reached and the user goes on without it: nothing was
// asked of the host, so nothing is said of the member's catalog.
TEST(NetworkEditors, IgnoringAnUnreachableHostSaysNothingOfTheMembersCatalog)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    AddMember(f);
    ASSERT_NE(MemberCodeEdit(f), nullptr);
    TypeOver(MemberCodeEdit(f), "acme");
    // Nothing listens there.
    f.Root().Settings().IniSettings().SetString(siPublishOnTolvexHost, "http://127.0.0.1:1");
    f.Boxes().QueueAnswer(mrYes);
    TAnswerFailedFetches ignore(&TfrmContinueProcess::IgnoreButton);
    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    EXPECT_GE(ignore.answered, 1) << "the failed fetch was asked about";
    for (const std::string& error : f.Boxes().Messages("error"))
        EXPECT_EQ(error.find("not exists or empty"), std::string::npos) << error;
    EXPECT_EQ(Find<QLabel>(f, "lblCatalogType")->text(), "(unknown)");
    EXPECT_EQ(MemberCodeEdit(f)->text(), "acme");
}

// A refresh cancelled in the question after a failed fetch takes nothing
// into the member: a saved member stays unchanged.
TEST(NetworkEditors, ACancelledRefreshLeavesASavedMemberUnchanged)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    AddMember(f);
    ASSERT_NE(MemberCodeEdit(f), nullptr);
    TypeOver(MemberCodeEdit(f), "acme");
    PressSave(f);
    ASSERT_FALSE(f.SaveButton()->isEnabled()) << "saved";

    f.Root().Settings().IniSettings().SetString(siPublishOnTolvexHost, "http://127.0.0.1:1");
    f.Boxes().QueueAnswer(mrYes);  // "Please, connect to internet ..."
    f.Boxes().QueueAnswer(mrYes);  // "Do you want to cancel ...?", should the run ask
    TAnswerFailedFetches cancel(&TfrmContinueProcess::CancelButton);
    QTest::mouseClick(Find<QPushButton>(f, "btnRefreshFromHost"), Qt::LeftButton);
    EXPECT_EQ(cancel.answered, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.SaveButton()->isEnabled()) << "the member is not marked changed";
    EXPECT_EQ(MemberCodeEdit(f)->text(), "acme");
}

// The link tab's refresh button is always greyed; it says where the refresh is.
TEST(NetworkEditors, TheLinkTabsGreyedRefreshNamesTheTabThatRefreshes)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    AddMember(f);
    // The member's nested tabs: a click on "Link To Catalog", as the user does.
    bool clicked = false;
    for (QTabBar* bar : f.EditorPane()->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count() && !clicked; ++i)
            if (bar->tabText(i).remove('&') == "Link To Catalog" && bar->isVisible()) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCoreApplication::processEvents();
                clicked = true;
            }
    ASSERT_TRUE(clicked) << "the \"Link To Catalog\" tab";
    QPushButton* refresh = Find<QPushButton>(f, "btnLinkRefresh");
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->isVisibleTo(f.EditorPane()));
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_NE(refresh->toolTip().indexOf("\"CoC Member Info\" tab"), -1) << refresh->toolTip().toStdString();
}

// A code takes only code characters: a capital is shown small, and a key or
// a paste with any other character is refused with a note naming the field
// (never dropped without a word); a code is taken by one member only.
TEST(NetworkEditors, ACodeIsFilteredAsTypedAndAsPastedAndTakenOnlyOnce)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const int first = AddMember(f);
    QLineEdit* code = MemberCodeEdit(f);
    ASSERT_NE(code, nullptr);
    code->setFocus();
    QTest::keyClicks(code, "Shop A/2");
    EXPECT_EQ(code->text().toStdString(), "shopa2");
    EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text().startsWith("\"Catalog Code\" takes"))
        << QToolTip::text().toStdString();
    code->selectAll();
    QApplication::clipboard()->setText("Ac me/1");
    QTest::keySequence(code, QKeySequence::Paste);
    EXPECT_EQ(code->text().toStdString(), "shopa2") << "the paste is refused whole";
    EXPECT_TRUE(QToolTip::text().endsWith("\" /\" was not taken.")) << QToolTip::text().toStdString();
    TypeOver(code, "Acme1");
    EXPECT_EQ(code->text().toStdString(), "acme1");
    PressSave(f);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                           "MemberId = 1 AND ItemId = " + std::to_string(first)),
              "acme1");

    // A second member may not take the code.
    AddMember(f);
    TypeOver(MemberCodeEdit(f), "acme1");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").back(), "CoC member with catalog code \"acme1\" already exists in the catalog");
    TypeOver(MemberCodeEdit(f), "");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").back(), "Enter CoC member catalog code");
    const std::vector<int> members = ChildrenOfType(f, catalog_network::kMembersRoot, kMemberCatalogItemType);
    EXPECT_EQ(members.size(), 2u);

    // Another code is taken, and the member is named by it, not by the refused one.
    const size_t errors = f.Boxes().Messages("error").size();
    TypeOver(MemberCodeEdit(f), "acme2");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").size(), errors);
    const int second = members.at(0) == first ? members.at(1) : members.at(0);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 1 AND "
                           "MemberId = 1 AND ItemId = " + std::to_string(second)),
              "acme2");
}

// Clicks the visible tab of that caption in the editor pane (the member's nested tabs too).
bool ClickTab(TMainWindowFixture& f, const QString& caption)
{
    for (QTabBar* bar : f.EditorPane()->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove('&') == caption && bar->isVisible()) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                QCoreApplication::processEvents();
                return true;
            }
    return false;
}

// The member's code is typed on two of its tabs: the code typed last is
// the one saved, whichever tab it was typed on, and both tabs show it, so
// that no tab shows a code the save threw away.
TEST(NetworkEditors, AMemberCodeTypedOnTwoTabsKeepsTheOneTypedLast)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const auto stored = [&f](int member) {
        return Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                            "MemberId = 1 AND LangCode = 'XXX' AND ItemId = " + std::to_string(member));
    };
    struct TOrder {
        const char* first;   // the tab typed on first
        const char* second;  // and last
    };
    const TOrder orders[] = {{"Link To Catalog", "CoC Member Info"}, {"CoC Member Info", "Link To Catalog"}};
    int round = 0;
    for (const TOrder& order : orders) {
        const int member = AddMember(f);
        const QString early = QString("early%1").arg(round);
        const QString late = QString("late%1").arg(round);
        ++round;
        for (const auto& [tab, code] : {std::pair{order.first, early}, std::pair{order.second, late}}) {
            ASSERT_TRUE(ClickTab(f, tab)) << tab;
            QLineEdit* edit = Find<QLineEdit>(f, QString(tab) == "Link To Catalog" ? "edtLinkCatalogCode"
                                                                                     : "edtCatalogCode");
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            TypeOver(edit, code);
        }
        PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << order.second;
        EXPECT_EQ(stored(member), late.toStdString()) << "typed last on " << order.second;
        for (const char* tab : {order.first, order.second}) {
            ASSERT_TRUE(ClickTab(f, tab));
            QLineEdit* edit = Find<QLineEdit>(f, QString(tab) == "Link To Catalog" ? "edtLinkCatalogCode"
                                                                                     : "edtCatalogCode");
            EXPECT_EQ(edit->text(), late) << tab << " shows the code kept";
        }
    }
}

// A member renamed in place in the web tree (F2, a name, Enter) takes the
// new name, reduced to code characters, as its catalog code: the link tab
// hears of the rename whether or not it was shown before.
TEST(NetworkEditors, AMemberRenamedInTheTreeTakesTheNameAsItsCode)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const auto stored = [&f](int member) {
        return Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                            "MemberId = 1 AND LangCode = 'XXX' AND ItemId = " + std::to_string(member));
    };
    for (const bool linkTabShown : {false, true}) {
        SCOPED_TRACE(linkTabShown ? "the link tab shown first" : "the link tab never shown");
        const int member = AddMember(f);
        ASSERT_GT(member, 0);
        ASSERT_TRUE(ClickTab(f, "CoC Member Info"));
        MemberCodeEdit(f)->setFocus();
        TypeOver(MemberCodeEdit(f), linkTabShown ? "acme2" : "acme1");
        PressSave(f);
        ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        // The member's node, named by its code since the save.
        ASSERT_TRUE(ClickWebTreeNode(f, linkTabShown ? "acme2" : "acme1"));
        ASSERT_EQ(f.Editor().Context()->GetItemId(), member);
        if (linkTabShown) {
            ASSERT_TRUE(ClickTab(f, "Link To Catalog"));
        }
        TCatalogTreeView& web = *f.Shell().CatalogUI()->WebTreeView();
        web.setFocus();
        QTest::keyClick(&web, Qt::Key_F2);
        auto* line = web.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr) << "F2 opens the member's name in place";
        line->selectAll();
        QTest::keyClicks(line, linkTabShown ? "South Hub" : "North Hub");
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        PressSave(f);
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
        EXPECT_EQ(stored(member), linkTabShown ? "southhub" : "northhub");
    }
}

// Cancel after the member's code was typed on its two tabs shows the
// stored code again on both, whichever tab was typed on last; so does a
// second Cancel in the same opening, after a tab showed only the code typed
// on the other; and so does the member opened again.
TEST(NetworkEditors, CancelShowsTheStoredMemberCodeOnBothTabs)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const int member = AddMember(f);
    ASSERT_TRUE(ClickTab(f, "CoC Member Info"));
    MemberCodeEdit(f)->setFocus();
    TypeOver(MemberCodeEdit(f), "acme");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const auto edit = [&f](const char* tab) {
        return Find<QLineEdit>(f, QString(tab) == "Link To Catalog" ? "edtLinkCatalogCode" : "edtCatalogCode");
    };
    const auto typeOn = [&](const char* tab, const QString& code) {
        ASSERT_TRUE(ClickTab(f, tab)) << tab;
        edit(tab)->setFocus();
        TypeOver(edit(tab), code);
    };
    const auto expectStored = [&](const char* const(&tabs)[2], const std::string& when) {
        for (const char* tab : tabs) {
            ASSERT_TRUE(ClickTab(f, tab)) << tab;
            EXPECT_EQ(edit(tab)->text().toStdString(), "acme") << tab << ", " << when;
        }
    };
    const char* orders[][2] = {{"Link To Catalog", "CoC Member Info"}, {"CoC Member Info", "Link To Catalog"}};
    for (const auto& order : orders) {
        OpenItem(f, -1);
        OpenItem(f, member);
        typeOn(order[0], "typedfirst");
        typeOn(order[1], "typedlast");
        PressCancel(f);
        expectStored(order, std::string("after Cancel, typed last on ") + order[1]);
        // Typed on one tab only, and shown on the other, which takes it.
        typeOn(order[1], "typedagain");
        ASSERT_TRUE(ClickTab(f, order[0]));
        ASSERT_EQ(edit(order[0])->text().toStdString(), "typedagain") << order[0];
        PressCancel(f);
        expectStored(order, std::string("after a second Cancel, typed on ") + order[1]);
        OpenItem(f, -1);
        OpenItem(f, member);
        expectStored(order, "opened again");
    }
}

// A name typed on the page's properties after the member's code was typed
// (on both of its tabs) is the name saved: the code names the member only
// while the user gave it no name of its own since.
TEST(NetworkEditors, ANameTypedAfterTheCodeIsTheNameSaved)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const int member = AddMember(f);
    ASSERT_TRUE(ClickTab(f, "CoC Member Info"));
    MemberCodeEdit(f)->setFocus();
    TypeOver(MemberCodeEdit(f), "Green tea");
    ASSERT_TRUE(ClickTab(f, "Link To Catalog"));
    QLineEdit* link = Find<QLineEdit>(f, "edtLinkCatalogCode");
    ASSERT_NE(link, nullptr);
    link->setFocus();
    TypeOver(link, "Green tea");
    ShowTab(f, "PagePropertiesEditor-properties");
    QLineEdit* edit = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    TypeOver(edit, "Green Tea House");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 1 AND "
                           "MemberId = 1 AND LangCode = 'EN' AND ItemId = " + std::to_string(member)),
              "Green Tea House");
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 606 AND "
                           "MemberId = 1 AND LangCode = 'XXX' AND ItemId = " + std::to_string(member)),
              "greentea");
}

// A code refused as another member's leaves the member's name as the user
// left it: the refused code does not slip into the name field, where typing
// would be appended to it, and the name typed afterwards is the one saved.
TEST(NetworkEditors, ARefusedMemberCodeLeavesTheNameAsTheUserLeftIt)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    AddMember(f);
    TypeOver(MemberCodeEdit(f), "kretaoil");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});

    const int second = AddMember(f);
    TypeOver(MemberCodeEdit(f), "kretaoil");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"CoC member with catalog code \"kretaoil\" already exists in the catalog"});

    ShowTab(f, "PagePropertiesEditor-properties");
    QLineEdit* name = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->text().contains("kretaoil")) << "the refused code is not the member's name";
    TypeOver(name, "Samos Muscat");
    ShowTab(f, "CoCMember-container");
    TypeOver(MemberCodeEdit(f), "samos");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 1 AND "
                           "MemberId = 1 AND LangCode = 'EN' AND ItemId = " + std::to_string(second)),
              "Samos Muscat");
}

// Where a control stands in the main window.
QPoint InWindow(QWidget* control) { return control->mapTo(control->window(), QPoint(0, 0)); }

// The Vendor List's delete waits for Save, and says so; the buttons below the
// list stay where the mouse aims at them; a click on the selected row and
// typing meant for elsewhere rename nothing.
TEST(NetworkEditors, TheVendorListsDeleteWaitsForSaveWithoutMovingTheButtonsAndTypingRenamesNothing)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    TCatalog& catalog = f.Root().Catalog();
    for (const char* name : {"Elaia", "Olea"}) {
        const int member = catalog.CreateItem(kMemberCatalogItemType, catalog_network::kMembersRoot, 0, "net", f.Main(), 0);
        std::unique_ptr<TTolvexObject> names = catalog.GetObjectFactory().CreateObjectTyped(member, 1, 0, f.Main(), "net");
        names->SetLangString("ItemName", "EN", name, 0);
        names->Save();
    }
    OpenList(f, catalog_network::kMembersRoot);
    auto* tree = Find<TTreeDataView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->model()->rowCount(), 2);
    const int deleted = TTreeDataView::ItemIdOf(tree->model()->index(0, 0));
    const int kept = TTreeDataView::ItemIdOf(tree->model()->index(1, 0));
    const std::string keptName = NameOf(f, kept);
    QPushButton* remove = Find<QPushButton>(f, "btnTreeDataDelete");
    const std::vector<QPushButton*> buttons = {Find<QPushButton>(f, "btnTreeDataNew"),
                                               Find<QPushButton>(f, "btnTreeDataEdit"), remove};
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->model()->index(0, 0)).center());
    std::vector<QPoint> before;
    for (QPushButton* button : buttons)
        before.push_back(InWindow(button));
    QLabel* pending = Find<QLabel>(f, "lblTreeDataPending");
    ASSERT_NE(pending, nullptr) << "the list can say that its changes wait for Save";
    EXPECT_FALSE(pending->isVisible());

    f.Boxes().QueueAnswer(mrYes);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(tree->model()->rowCount(), 1);
    EXPECT_EQ(Count(f, "Items WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(deleted)), 1)
        << "nothing is deleted before Save";
    EXPECT_TRUE(f.SaveButton()->isVisible());
    EXPECT_TRUE(pending->isVisible()) << "the list says that Save writes the delete";
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(InWindow(buttons[i]), before[i]) << buttons[i]->objectName().toStdString() << " moved";

    // A click aimed at a button lands on the selected row; what is typed next renames nothing.
    const QModelIndex row = tree->model()->index(0, 0);
    tree->setCurrentIndex(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    // A view opens an editor for a click on a selected row once the time for
    // a double click is over; a timer started after the click with twice
    // that time fires after it.
    bool past = false;
    QTimer::singleShot(2 * QApplication::doubleClickInterval(), tree, [&past] { past = true; });
    ASSERT_TRUE(QTest::qWaitFor([&past] { return past; }, 60000));
    QWidget* typedInto = tree->findChild<QLineEdit*>() ? static_cast<QWidget*>(tree->findChild<QLineEdit*>()) : tree;
    QTest::keyClicks(typedInto, "/home/elaia/logo-olea.png");
    QTest::keyClick(typedInto, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << "no caption editor opened";
    PressSave(f);
    EXPECT_EQ(Count(f, "Items WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(deleted)), 0);
    EXPECT_EQ(NameOf(f, kept), keptName);
    EXPECT_FALSE(Find<QLabel>(f, "lblTreeDataPending")->isVisible()) << "saved: nothing waits";
}

// A member added to the members' list only is placed in the web tree by
// giving a new member place its code: the place then stands for that member
// (one member, listed and placed) instead of being refused as a duplicate.
TEST(NetworkEditors, AListedMemberIsPlacedByItsCodeAndStaysOneMember)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    TCatalog& catalog = f.Root().Catalog();
    const int listed = catalog.CreateItem(kMemberCatalogItemType, catalog_network::kMembersRoot, 0, "net", f.Main(), 0);
    std::unique_ptr<TTolvexObject> member =
        catalog.GetObjectFactory().CreateObjectTyped(listed, catalog_network::kMemberClassId, 0, f.Main(), "net");
    member->SetLangString("CatalogCode", "XXX", "acme1", 0);
    member->Save();

    const int own = AddMember(f);
    ASSERT_NE(own, listed);
    const int place = f.Editor().Context()->GetTreeItemId();
    ASSERT_NE(place, own) << "a member place of the web tree stands for a member item of the list";
    TypeOver(MemberCodeEdit(f), "acme1");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(Committed(f, "SELECT LinkedItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(place)),
              std::to_string(listed));
    EXPECT_EQ(ChildrenOfType(f, catalog_network::kMembersRoot, kMemberCatalogItemType), std::vector<int>{listed})
        << "the place's own new member is dropped";
    ASSERT_TRUE(WaitFor([&f, listed] { return f.Editor().Context() && f.Editor().Context()->GetItemId() == listed; }))
        << "the editor shows the placed member";
    EXPECT_EQ(MemberCodeEdit(f) ? MemberCodeEdit(f)->text() : QString(), "acme1");

    // A member that already stands on a page keeps its code to itself.
    AddMember(f);
    TypeOver(MemberCodeEdit(f), "acme1");
    PressSave(f);
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_EQ(f.Boxes().Messages("error").back(), "CoC member with catalog code \"acme1\" already exists in the catalog");
}

// Opens the intermediate catalogs as the View menu does.
void OpenIntermediate(TMainWindowFixture& f)
{
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=16000&ItemType=16000&Check=yes", false);
    QCoreApplication::processEvents();
}

void AddCode(TMainWindowFixture& f, const QString& text)
{
    TypeOver(Find<QLineEdit>(f, "edtNewCatalogCode"), text);
    QTest::mouseClick(Find<QPushButton>(f, "btnAddCatalog"), Qt::LeftButton);
}

QStringList ListedCodes(TMainWindowFixture& f)
{
    QStringList codes;
    auto* list = Find<QTreeWidget>(f, "lvCatalogCodes");
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        codes << list->topLevelItem(i)->text(0);
    return codes;
}

TEST(NetworkEditors, TheIntermediateListMakesItsItemOnceWhenItOpens)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const std::string item16000 = "Items WHERE CatalogCode = :CatalogCode AND ItemId = 16000";
    ASSERT_EQ(Count(f, item16000), 0);
    OpenIntermediate(f);
    ASSERT_NE(Find<QTreeWidget>(f, "lvCatalogCodes"), nullptr);
    EXPECT_EQ(Count(f, item16000), 1) << "the list's item is made as the list opens";
    EXPECT_EQ(Count(f, "Items WHERE CatalogCode = :CatalogCode AND ItemId = 16000 AND ItemType = 16000 AND "
                       "ParentItemId = 0"),
              1);
    AddCode(f, "North Hub");
    EXPECT_EQ(Count(f, item16000), 1);
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Count(f, item16000), 0) << "Cancel takes the new item back";

    OpenIntermediate(f);
    AddCode(f, "North Hub");
    EXPECT_EQ(Count(f, item16000), 1);
    AddCode(f, "b_hub");
    // Enter in the new code's box adds it, as the Add button does.
    QLineEdit* newCode = Find<QLineEdit>(f, "edtNewCatalogCode");
    newCode->setFocus();
    QTest::keyClicks(newCode, "West Hub");
    QTest::keyClick(newCode, Qt::Key_Return);
    EXPECT_TRUE(ListedCodes(f).contains("westhub")) << ListedCodes(f).join(",").toStdString();
    EXPECT_TRUE(newCode->text().isEmpty());
    AddCode(f, "NORTHHUB");
    EXPECT_EQ(f.Boxes().Messages("error").back(), "\"northhub\" catalog code already included to the list");
    EXPECT_EQ(ListedCodes(f), (QStringList{"b_hub", "northhub", "westhub"}));
    PressSave(f);
    EXPECT_EQ(Count(f, item16000), 1);
    OpenIntermediate(f);
    EXPECT_EQ(ListedCodes(f), (QStringList{"b_hub", "northhub", "westhub"}));
    Find<QTreeWidget>(f, "lvCatalogCodes")->setCurrentItem(Find<QTreeWidget>(f, "lvCatalogCodes")->topLevelItem(0));
    QTest::mouseClick(Find<QPushButton>(f, "btnDeleteCatalog"), Qt::LeftButton);
    PressSave(f);
    OpenIntermediate(f);
    EXPECT_EQ(ListedCodes(f), (QStringList{"northhub", "westhub"}));
    EXPECT_EQ(Count(f, item16000), 1);
    Shoot(f, "network-intermediate");
}

// A code typed into the intermediate list's new-code field is never dropped:
// a key that is no code character is refused with a note naming the field,
// and a save while the field holds a code not added is refused, naming the
// field; Add then takes it.
TEST(NetworkEditors, ACodeTypedAndNotAddedIsNeverDroppedWithoutAWord)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    OpenIntermediate(f);
    QLineEdit* newCode = Find<QLineEdit>(f, "edtNewCatalogCode");
    ASSERT_NE(newCode, nullptr);
    newCode->setFocus();
    QTest::keyClicks(newCode, "East Hub");
    EXPECT_EQ(newCode->text(), "easthub") << "a capital is shown small";
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string(),
              "\"New Code\" takes the letters a to z, digits, \"-\" and \"_\": \" \" was not taken.");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"\"New Code\" holds \"easthub\", which is not in the list: press \"Add\" to "
                                       "add it, or empty the field."});
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "nothing is saved";
    QTest::mouseClick(Find<QPushButton>(f, "btnAddCatalog"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error").size(), 1u);
    OpenIntermediate(f);
    EXPECT_EQ(ListedCodes(f), QStringList{"easthub"});
}

TEST(NetworkEditors, AWholesaleBuyerIsNamedAndCodedBySaveAndDroppedByCancel)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    OpenList(f, 22);
    auto* tree = Find<QTreeView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    QTest::mouseClick(Find<QPushButton>(f, "btnTreeDataNew"), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* caption = tree->findChild<QLineEdit*>();
    ASSERT_NE(caption, nullptr) << "the new buyer's caption is being edited";
    EXPECT_EQ(caption->text(), "New Wholesale Buyer");
    caption->selectAll();
    QTest::keyClicks(caption, "Bulk Buyer");
    QTest::keyClick(caption, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Count(f, "Items WHERE CatalogCode = :CatalogCode AND ItemType = 607"), 0) << "nothing before Save";
    Shoot(f, "network-buyers");
    PressSave(f);
    const std::vector<int> buyers = ChildrenOfType(f, 22, 607);
    ASSERT_EQ(buyers.size(), 1u);
    EXPECT_EQ(NameOf(f, buyers[0]), "Bulk Buyer");
    const std::string codeOf = "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 607 "
                               "AND MemberId = 1 AND ItemId = " + std::to_string(buyers[0]);
    EXPECT_EQ(Committed(f, codeOf), "Bulk Buyer");

    // The first buyer renamed in place with Edit; false when no caption editor showed.
    const auto rename = [&f](const QString& name) {
        OpenList(f, 22);
        auto* buyersTree = Find<QTreeView>(f, "tvTreeData");
        buyersTree->setCurrentIndex(buyersTree->model()->index(0, 0));
        QTest::mouseClick(Find<QPushButton>(f, "btnTreeDataEdit"), Qt::LeftButton);
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : buyersTree->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;  // an editor closed before waits hidden for its deletion
        if (!editor)
            return false;
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    };
    // A rename cancelled leaves name and code as they were.
    ASSERT_TRUE(rename("Other Buyer"));
    PressCancel(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(Committed(f, codeOf), "Bulk Buyer");
    EXPECT_EQ(NameOf(f, buyers[0]), "Bulk Buyer");

    // A rename saved changes both.
    ASSERT_TRUE(rename("Big Buyer"));
    PressSave(f);
    EXPECT_EQ(Committed(f, codeOf), "Big Buyer");
    EXPECT_EQ(NameOf(f, buyers[0]), "Big Buyer");
}

// The text of the editor pane's header, which names what the pane shows.
std::string HeaderText(TMainWindowFixture& f)
{
    auto* header = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    return header ? header->text().toStdString() : "(no header)";
}

// A new member's header names it as its tree node does until its code
// gives it a name with the save.
TEST(NetworkEditors, ANewMembersHeaderNamesItAsTheTreeDoesUntilItsCodeNamesIt)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    f.Shell().CatalogUI()->WebTree()->LocateItem(100001, nullptr);
    QCoreApplication::processEvents();
    Trigger(MenuEntry(f.Window(), {"Catalog", "New", "Member Catalog"}));
    ASSERT_NE(MemberCodeEdit(f), nullptr);
    EXPECT_EQ(HeaderText(f), "CoC Member Info: New CoC Member");
    TypeOver(MemberCodeEdit(f), "acme");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_TRUE(WaitFor([&] { return HeaderText(f) == "CoC Member Info: acme"; })) << HeaderText(f);
}

// The lists and the dialog of the network show one tab each and have no
// item manager of their own: each is named after its tab, not after the
// program, in the editor pane's header and in the dialog's title.
TEST(NetworkEditors, EachOneTabListAndDialogIsNamedAfterItsTab)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    for (const QString entry : {"Intermediate Catalogs", "Approved Wholesale Buyers"}) {
        Trigger(MenuEntry(f.Window(), {"View", entry}));
        EXPECT_TRUE(WaitFor([&] { return HeaderText(f) == entry.toStdString(); }))
            << entry.toStdString() << ": " << HeaderText(f);
    }
    QString title;
    WhenShown([&title](TfrmFrameContainer& window) {
        title = window.windowTitle();
        window.btnContainerCancel->click();
    });
    Trigger(MenuEntry(f.Window(), {"Web", "Republish All Members..."}));
    EXPECT_TRUE(WaitFor([&] { return !title.isEmpty(); }));
    EXPECT_EQ(title.toStdString(), "CoC Manegement");
    EXPECT_TRUE(n.host.Requests().empty()) << "Cancel asks the host for nothing";
}

TEST(NetworkEditors, TheRepublishingRequestCarriesTheChosenMember)
{
    TNetwork n;
    ASSERT_TRUE(n.ok);
    TMainWindowFixture& f = n.f;
    const int member = AddMember(f);
    TypeOver(MemberCodeEdit(f), "acme");
    PressSave(f);

    // The dialog lists the catalog's own templates and the member.
    WhenShown([member](TfrmFrameContainer& window) {
        auto* combo = window.findChild<QComboBox*>("cbTemplates");
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->itemData(0).toString(), "0");
        ChooseData(combo, QString::number(member));
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
            window.grab().save(QString("%1/site-network-republish.png").arg(dir));
        window.btnContainerOk->click();
    });
    f.Shell().ExecuteAction("Action=CoCManagement&Check=yes", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !n.host.Requests().empty(); }, 60000));
    const THostStandIn::TRequest request = n.host.Requests().back();
    EXPECT_EQ(request.Path, THostStandIn::kCoCManagementScript);
    EXPECT_EQ(request.Field("catalogcode"), "net");
    EXPECT_EQ(request.Field("actionvalue"), "acme");
    ASSERT_TRUE(QTest::qWaitFor([] {
        const auto windows = TfrmDetailProcess::ProcessWindows();
        return !windows.empty() && windows.back()->IsFinished();
    }, 60000));
    EXPECT_EQ(TfrmDetailProcess::ProcessWindows().back()->LogView()->toPlainText().contains("Successfully finished."),
              true);
    TfrmDetailProcess::ProcessWindows().back()->close();
}

}  // namespace
