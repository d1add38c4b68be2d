// The site editors in the main window's editor pane: users, company and
// the other frames opened on a real catalog, edited through their controls,
// saved and cancelled.
#include "EditorPaneHelpers.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "common/WellKnownIds.h"
#include "generation/Transformer.h"
#include "storage/ObjectCollection.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/options/frmAddNewUser.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fills the "Add New User" window once it shows, and accepts it.
void AnswerAddUser(const QString& name, const QString& password, const QString& check)
{
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "frmAddNewUser") {
            QTimer::singleShot(5, *fill);
            return;
        }
        dialog->findChild<QLineEdit*>("edtUserName")->setText(name);
        dialog->findChild<QLineEdit*>("edtDescription")->setText("Shop clerk");
        dialog->findChild<QLineEdit*>("edtPassword")->setText(password);
        dialog->findChild<QLineEdit*>("edtPasswordCheck")->setText(check);
        dialog->accept();
        *fill = nullptr;  // ends the cycle of owners (this call runs on the timer's copy)
    };
    QTimer::singleShot(0, *fill);
}

int CountUsers(TMainWindowFixture& f)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM Items WHERE CatalogCode = :Code AND ItemType = 602");
    query->SetParam("Code", std::string("shop"));
    TAbstractRecordset& r = query->Open(true);
    return std::stoi(FieldText(r, "N"));
}

QTreeWidget* OpenUsersTab(TMainWindowFixture& f)
{
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=1001", false);
    QCoreApplication::processEvents();
    if (!f.Editor().Container()->ActivateTabByName("OptionsEditor-users"))
        return nullptr;
    return Find<QTreeWidget>(f, "lvUsers");
}

// The item's object of the class as the catalog holds it (what a save committed).
std::unique_ptr<TTolvexObject> Committed(TMainWindowFixture& f, int itemId, int classId)
{
    return f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, classId, f.Main(), "shop");
}

std::string GenerateHome(TMainWindowFixture& f) { return GeneratePage(f, kHomePageItemId); }

// Whether a tree outside the editor pane shows a node with the text.
bool TreeShows(TMainWindowFixture& f, const QString& text)
{
    for (QTreeView* tree : f.Window().findChildren<QTreeView*>()) {
        if (f.EditorPane()->isAncestorOf(tree) || !tree->model())
            continue;
        QAbstractItemModel* model = tree->model();
        if (!model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive | Qt::MatchExactly).isEmpty())
            return true;
    }
    return false;
}

}  // namespace

// The captions of the editor pane's tabs, as the user reads them.
QStringList TabCaptions(TMainWindowFixture& f)
{
    QStringList captions;
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i).remove('&');
    return captions;
}

int FirstItemOfType(TMainWindowFixture& f, int itemType)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MIN(ItemId) AS Id FROM Items WHERE CatalogCode = :Code AND ItemType = " +
                  std::to_string(itemType));
    query->SetParam("Code", std::string("shop"));
    return FieldInteger(query->Open(true), "Id");
}

// One source editor class serves the templates and the style sheets:
// each tab is captioned as the catalog definition names that source.
TEST(SiteEditorsPane, EachSourceTabIsCaptionedByWhatItEdits)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const struct {
        int itemType;
        const char* caption;
    } sources[] = {{501, "XSL Source"}, {502, "XSL Source"}, {504, "CSS Source"}, {505, "CSS Source"}};
    for (const auto& source : sources) {
        const int itemId = FirstItemOfType(f, source.itemType);
        ASSERT_NE(itemId, 0) << source.itemType;
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(itemId), false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(TabCaptions(f).contains(source.caption)) << TabCaptions(f).join(", ").toStdString();
        EXPECT_FALSE(TabCaptions(f).contains("Source")) << TabCaptions(f).join(", ").toStdString();
    }
}

TEST(SiteEditorsPane, CompanyEditorSavesWhatTheGeneratedPagesShow)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=2001&ItemType=2001", false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("CompanyEditor-basic"));
    auto* name = Find<QLineEdit>(f, "edtCompanyName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Acme Ltd");
    name->selectAll();
    QTest::keyClicks(name, "Zephyr Widgets");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("CompanyEditor-contact"));
    auto* phone = Find<QLineEdit>(f, "edtCompanyPhone");
    ASSERT_NE(phone, nullptr);
    QTest::keyClicks(phone, "+1 555 0100");
    Shoot(f, "company-contact");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("CompanyEditor-address"));
    Shoot(f, "company-address");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("CompanyEditor-basic"));
    Shoot(f, "company-basic");

    // Cancel first: the name comes back.
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), "Acme Ltd");
    EXPECT_EQ(GenerateHome(f).find("Zephyr Widgets"), std::string::npos);

    name->selectAll();
    QTest::keyClicks(name, "Zephyr Widgets");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(GenerateHome(f).find("Zephyr Widgets"), std::string::npos);
}

// The contact page's "Company Info" tab edits the site's company record,
// says so, and what is saved there is what the pages show.
TEST(SiteEditorsPane, ContactPageCompanyInfoEditsTheSitesCompanyRecord)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    int contact = 0;
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = 'shop' AND ItemType = 3003 LIMIT 1");
        TAbstractRecordset& r = query->Open(true);
        contact = r.Eof() ? 0 : FieldInteger(r, "ItemId");
    }
    ASSERT_GT(contact, 0);
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(contact, 0, "", ""));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("AllCompanyInfo-basic"));
    auto* name = Find<QLineEdit>(f, "edtCompanyName");
    auto* email = Find<QLineEdit>(f, "edtCompanyEmail");
    auto* note = Find<QLabel>(f, "lblRecordNote");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(email, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(name->text(), "Acme Ltd") << "the record the catalog was made with, not the catalog code";
    EXPECT_EQ(email->text(), "info@acme.test");
    EXPECT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 60000));
    EXPECT_TRUE(note->text().contains("Catalog > Company Information")) << note->text().toStdString();
    Shoot(f, "contact-company-info");

    name->selectAll();
    QTest::keyClicks(name, "Zephyr Widgets");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Committed(f, kCompanyItemId, 3)->GetValueText("CompanyName", "EN", 0, false), "Zephyr Widgets");
    EXPECT_NE(GenerateHome(f).find("Zephyr Widgets"), std::string::npos);
}

// A picture taken for the record must not change what the test meets next:
// the window gets its own size back, so the controls keep their places.
TEST(SiteEditorsPane, APictureLeavesTheWindowAsItWas)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    TTempFolder folder;
    const QByteArray before = qgetenv("TOLVEX_SCREENSHOT_DIR");
    qputenv("TOLVEX_SCREENSHOT_DIR", QByteArray::fromStdString(folder.Path()));
    const QSize size = f.Window().size();
    Shoot(f, "size-check");
    before.isNull() ? qunsetenv("TOLVEX_SCREENSHOT_DIR") : qputenv("TOLVEX_SCREENSHOT_DIR", before);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder.Path() + "/site-size-check.png")));
    EXPECT_EQ(f.Window().size(), size);
}

TEST(SiteEditorsPane, PagePropertiesRenameRenamesTheTreeNode)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QCoreApplication::processEvents();
    f.Shell().CatalogUI()->SelectWebTreeItem(kHomePageItemId);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"));
    auto* name = Find<QLineEdit>(f, "edtName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Home");

    // An empty name is refused and nothing is stored.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_TRUE(f.Editor().Context()->IsModified());

    QTest::keyClicks(name, "Welcome Renamed");
    Shoot(f, "page-properties");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    QCoreApplication::processEvents();
    EXPECT_TRUE(TreeShows(f, "Welcome Renamed"));
    EXPECT_FALSE(TreeShows(f, "Home"));
}

// Both properties tabs of a page name and explain the name, file name (and
// keywords) rows by the members of their classes, in the language being
// edited, and store what is typed in it.
TEST(SiteEditorsPane, PagePropertiesNameTheirRowsByTheMembersAndStoreInTheContentLanguage)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    AddDataLanguage(f, "DE");
    SetMemberMessage(f, kNamesClassId, 1, "DE", 1, "Seitenname");
    SetMemberMessage(f, kNamesClassId, 2, "DE", 1, "Dateiname");
    SetMemberMessage(f, kNamesClassId, 2, "DE", 2, "Nur Buchstaben, Ziffern, - und _");
    SetMemberMessage(f, 8, 1, "DE", 1, "Suchbegriffe");
    constexpr int kAboutUs = 100003;
    f.Shell().CatalogUI()->SelectWebTreeItem(kAboutUs);
    QCoreApplication::processEvents();
    const int itemType = f.Editor().GetItemType();
    const std::string english = Committed(f, kAboutUs, kNamesClassId)->GetLangString("ItemName", "EN", 0);
    ASSERT_FALSE(english.empty());
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();

    struct {
        const char* editor;
        const char* name;
        const char* file;
        const char* picture;
    } const cases[] = {{"CommonPageProperties", "Ueber uns", "ueber-uns", "page-properties-german"},
                       {"SimplePageProperties", "Wir", "wir", "simple-page-properties-german"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        ASSERT_TRUE(f.Editor().OpenItemWithEditor(kAboutUs, kAboutUs, itemType, c.editor, "", nullptr));
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"));
        auto* name = Find<QLineEdit>(f, "edtName");
        auto* file = Find<QLineEdit>(f, "edtAltFileName");
        ASSERT_TRUE(name && file);
        EXPECT_EQ(CaptionOf(name), "&Seitenname");
        EXPECT_EQ(CaptionOf(file), "&Dateiname");
        EXPECT_EQ(file->toolTip(), "Nur Buchstaben, Ziffern, - und _");
        if (auto* keywords = Find<QPlainTextEdit>(f, "memKeywords")) {
            EXPECT_EQ(CaptionOf(keywords), "&Suchbegriffe");
        }
        Shoot(f, c.picture);
        TypeOver(name, c.name);
        TypeOver(file, c.file);
        PressSave(f);
        EXPECT_FALSE(f.Editor().Context()->IsModified());
        auto names = Committed(f, kAboutUs, kNamesClassId);
        EXPECT_EQ(names->GetLangString("ItemName", "DE", 0), c.name);
        EXPECT_EQ(names->GetLangString("AltFileName", "DE", 0), c.file);
        EXPECT_EQ(names->GetLangString("ItemName", "EN", 0), english);
    }
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
}

TEST(SiteEditorsPane, MetaTagsTabStoresTheTitleAndCancelDropsIt)
{
    // The title is in the advanced meta tags frame.
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QCoreApplication::processEvents();
    constexpr int kAboutUs = 100003;
    auto openTitle = [&] {
        // The meta tags show in the advanced mode's editor list: open that editor by name.
        EXPECT_TRUE(f.Editor().OpenItemWithEditor(kAboutUs, kAboutUs, 3001, "CommonWebPageMetaTags", "", nullptr));
        QCoreApplication::processEvents();
        f.Editor().Container()->ActivateTabByName("WebPageMetaTagsEditor-properties");
        return Find<QLineEdit>(f, "edtTitle");
    };
    QLineEdit* title = openTitle();
    ASSERT_NE(title, nullptr);
    QTest::keyClicks(title, "About the shop");
    Shoot(f, "meta-tags");
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(title->text(), "");
    QTest::keyClicks(title, "About the shop");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT COUNT(*) AS N FROM CStrings WHERE StringValue = 'About the shop'");
        EXPECT_EQ(FieldText(query->Open(true), "N"), "1");
        query->Close();
    }
    // Another item, then the page again: the stored title comes back.
    EXPECT_TRUE(f.Editor().OpenItemWithEditor(100001, 100001, 3001, "CommonWebPageMetaTags", "", nullptr));
    title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "About the shop");
}

TEST(SiteEditorsPane, UsersTabAddsAUserWhoCanLogInAfterSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QTreeWidget* users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->topLevelItemCount(), 1);
    EXPECT_EQ(users->topLevelItem(0)->text(0), "admin");
    // The last administrator cannot go.
    EXPECT_FALSE(Find<QPushButton>(f, "btnRemove")->isEnabled());
    const int before = CountUsers(f);

    // A mismatched check is refused and the window comes back; then the right one is taken.
    AnswerAddUser("bob", "pass123", "pass124");
    QTimer::singleShot(50, [] { AnswerAddUser("bob", "pass123", "pass123"); });
    Find<QPushButton>(f, "btnAddUser")->click();
    ASSERT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("error")[0].find("match"), std::string::npos);
    ASSERT_EQ(users->topLevelItemCount(), 2);
    EXPECT_TRUE(f.SaveButton()->isEnabled());
    Shoot(f, "users");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(CountUsers(f), before + 1);

    // Set Password shows the current password: OK with it unchanged changes nothing.
    const QList<QTreeWidgetItem*> bob = users->findItems("bob", Qt::MatchExactly);
    ASSERT_EQ(bob.size(), 1);
    users->setCurrentItem(bob.front());
    f.Boxes().QueueInput("pass123");
    QTest::mouseClick(Find<QPushButton>(f, "btnSetPassword"), Qt::LeftButton);
    EXPECT_EQ(f.Boxes().Messages("password").size(), 1u);
    EXPECT_FALSE(f.SaveButton()->isEnabled()) << "the password shown was the current one";

    // The password is never kept in clear text, and the new user logs in.
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT COUNT(*) AS N FROM CStrings WHERE StringValue = 'pass123'");
        EXPECT_EQ(FieldText(query->Open(true), "N"), "0");
        query->Close();
    }
    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", "shop", "bob", "pass123", 0, error);
    EXPECT_EQ(error, "");
}

TEST(SiteEditorsPane, UsersTabCancelDropsTheAddedUser)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QTreeWidget* users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    const int before = CountUsers(f);
    AnswerAddUser("carol", "secret9", "secret9");
    Find<QPushButton>(f, "btnAddUser")->click();
    ASSERT_EQ(users->topLevelItemCount(), 2);
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(CountUsers(f), before);
    EXPECT_EQ(users->topLevelItemCount(), 1);
}

// A name the login could not tell from the Administrator's is refused with
// the reason, and the window comes back; the last administrator's role stays
// and the Role box shows it again after the refusal.
TEST(SiteEditorsPane, UsersTabRefusesANameDifferingOnlyInCaseAndShowsTheRoleKept)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QTreeWidget* users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    AnswerAddUser("ADMIN", "pass123", "pass123");
    // Once refused, the window comes back with what was typed; it is closed then.
    QTimer closeAgain;
    closeAgain.setInterval(5);
    QObject::connect(&closeAgain, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "frmAddNewUser" || f.Boxes().Messages("error").empty())
            return;
        closeAgain.stop();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edtUserName")->text(), "ADMIN");
        dialog->reject();
    });
    closeAgain.start();
    Find<QPushButton>(f, "btnAddUser")->click();
    ASSERT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_EQ(f.Boxes().Messages("error")[0],
              "There is already a user \"admin\". The login does not tell user names apart by case, so choose "
              "another name.");
    EXPECT_EQ(users->topLevelItemCount(), 1);
    EXPECT_FALSE(f.SaveButton()->isEnabled());

    users->setCurrentItem(users->topLevelItem(0));
    auto* role = Find<QComboBox>(f, "cbRole");
    ASSERT_EQ(role->currentData().toString(), "Admin");
    role->setFocus();
    QTest::keyClick(role, Qt::Key_Down);
    ASSERT_EQ(role->currentData().toString(), "Power");
    QTest::mouseClick(Find<QPushButton>(f, "btnUpdate"), Qt::LeftButton);
    ASSERT_EQ(f.Boxes().Messages("error").size(), 2u);
    EXPECT_EQ(f.Boxes().Messages("error")[1], "Cannot change role for the administrator user");
    EXPECT_EQ(role->currentData().toString(), "Admin") << "the box shows the role kept";
    EXPECT_EQ(users->topLevelItem(0)->text(2), "Administrator");
}

// A role chosen for a user and saved without Update is that user's, as the
// description typed is; the last administrator's role is refused at the save
// with the reason, and the box shows the role kept.
TEST(SiteEditorsPane, UsersTabKeepsARoleChosenWithoutUpdateAndRefusesTheLastAdministratorsAtTheSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QTreeWidget* users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    AnswerAddUser("bob", "pass123", "pass123");
    Find<QPushButton>(f, "btnAddUser")->click();
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified());

    const auto chooseRole = [&](const QString& user, const QString& role) {
        const QList<QTreeWidgetItem*> rows = users->findItems(user, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, users->visualItemRect(rows.front()).center());
        auto* box = Find<QComboBox>(f, "cbRole");
        box->setFocus();
        while (box->currentData().toString() != role && box->currentIndex() + 1 < box->count())
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentData().toString(), role);
    };
    chooseRole("bob", "Clerk");
    EXPECT_TRUE(f.SaveButton()->isEnabled()) << "a role chosen is a change to save";
    PressSave(f);
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    const QList<QTreeWidgetItem*> bob = users->findItems("bob", Qt::MatchExactly);
    ASSERT_EQ(bob.size(), 1);
    EXPECT_EQ(bob.front()->text(2), "Clerk") << "the role chosen is the one stored";

    chooseRole("admin", "Power");
    PressSave(f);
    ASSERT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_EQ(f.Boxes().Messages("error")[0], "Cannot change role for the administrator user");
    EXPECT_EQ(Find<QComboBox>(f, "cbRole")->currentData().toString(), "Admin") << "the box shows the role kept";
    PressCancel(f);
    users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->findItems("admin", Qt::MatchExactly).front()->text(2), "Administrator");
}

TEST(SiteEditorsPane, UsersAddedAndRemovedSurviveAPreview)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    QTreeWidget* users = OpenUsersTab(f);
    ASSERT_NE(users, nullptr);
    const int before = CountUsers(f);
    // A preview writes the unsaved values and rolls them back; the save must still make the user.
    AnswerAddUser("dave", "secret9", "secret9");
    Find<QPushButton>(f, "btnAddUser")->click();
    ASSERT_EQ(users->topLevelItemCount(), 2);
    GeneratePage(f, kHomePageItemId);
    EXPECT_EQ(CountUsers(f), before) << "nothing is committed by a preview";
    f.Data().SetCatalogProperty(707, "free", f.Main());  // nothing holds the lock
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(CountUsers(f), before + 1);
    Shoot(f, "users-saved");

    // The same for a removal, and the removed user is gone once.
    const QList<QTreeWidgetItem*> dave = users->findItems("dave", Qt::MatchExactly);
    ASSERT_EQ(dave.size(), 1);
    users->setCurrentItem(dave.front());
    Find<QPushButton>(f, "btnRemove")->click();
    ASSERT_EQ(users->topLevelItemCount(), 1);
    GeneratePage(f, kHomePageItemId);
    GeneratePage(f, kHomePageItemId);
    PressSave(f);
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
    EXPECT_EQ(CountUsers(f), before);
    EXPECT_EQ(users->topLevelItemCount(), 1);
}

TEST(SiteEditorsPane, VisiblePageSurvivesAPreviewALanguageSwitchAndARefusedSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    AddDataLanguage(f, "DE");
    constexpr int kAboutUs = 100003;
    auto visibleOnMain = [&] { return f.Data().GetBookkeeping().IsItemVisible(kAboutUs, f.Main()); };
    ASSERT_TRUE(visibleOnMain());
    f.Shell().CatalogUI()->SelectWebTreeItem(kAboutUs);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"));
    auto* visible = Find<QCheckBox>(f, "chkVisible");
    auto* name = Find<QLineEdit>(f, "edtName");
    ASSERT_TRUE(visible && name);
    ASSERT_TRUE(visible->isChecked());

    QTest::mouseClick(visible, Qt::LeftButton);
    ASSERT_FALSE(visible->isChecked());
    GeneratePage(f, kAboutUs);
    EXPECT_TRUE(visibleOnMain()) << "nothing is committed by a preview";
    f.Data().SetCatalogProperty(707, "free", f.Main());  // nothing holds the lock

    // Another language shows the same page, still hidden.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    EXPECT_FALSE(visible->isChecked());
    // A refused save keeps it for the next one.
    TypeOver(name, "");
    PressSave(f);
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_TRUE(visibleOnMain());
    TypeOver(name, "Uber uns");
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_FALSE(visibleOnMain());
    EXPECT_FALSE(visible->isChecked());
    Shoot(f, "page-hidden-saved");
}
