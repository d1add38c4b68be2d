// The initial settings window a new catalog opens with, and the general
// item properties tab, on real catalogs: loaded, edited through their
// controls, saved, and (for the properties) cancelled.
#include "EditorPaneHelpers.h"
#include "../../shell/NewCatalogFromWebSite.h"

#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/NameValueLines.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include "catalog/ui/CatalogTreeView.h"
#include "support/LocalWebServer.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kCode = "shop";

// Reads the object of class classId on the item straight from the catalog's object factory over
// the main connection. The tests use it to check what a save stored, not what the controls show.
std::unique_ptr<TTolvexObject> Committed(TMainWindowFixture& f, int itemId, int classId)
{
    return f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, classId, f.Main(), kCode);
}

// Collects every LangCode value of item 601's class-601 object, in the order they are stored. The
// tests compare this against the exact list of languages they expect the catalog to have.
std::vector<std::string> LanguageCodes(TMainWindowFixture& f)
{
    std::vector<std::string> codes;
    Committed(f, 601, 601)->GetValues("LangCode", nullptr, codes);
    return codes;
}

// Saves a PNG of the widget only when TOLVEX_SCREENSHOT_DIR is set, so the tests behave the same
// without it. For example, with the variable set to /tmp and name "initial-settings", the file is
// /tmp/initial-settings.png.
void Picture(QWidget& widget, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        widget.grab().save(QString("%1/%2.png").arg(dir, name));
}

TEST(InitialSettingsWindow, ANewCatalogAsksForItsSettingsAndOkSavesWhatIsShown)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    // Set inside the callback so the test can prove the window appeared. Otherwise the EXPECTs in
    // the callback would pass without ever running.
    bool asked = false;
    // CreateAndOpen runs the callback on the settings window while it is shown and returns an
    // empty string on success. The callback must close the window itself, here with OK.
    ASSERT_EQ(f.CreateAndOpen([&](TfrmFrameContainer& window) {
                  asked = true;
                  EXPECT_FALSE(window.btnContainerCancel->isVisible()) << "OK is the only way out";
                  const QTabBar* tabs = window.findChild<QTabBar*>();
                  EXPECT_TRUE(!tabs || !tabs->isVisible()) << "one frame, no tabs";
                  // The window opens at a fixed 360 by 340 size.
                  EXPECT_EQ(window.size(), QSize(360, 340));
                  auto* name = window.findChild<QLineEdit*>("edtInitCompanyName");
                  ASSERT_NE(name, nullptr);
                  EXPECT_EQ(name->text(), "Acme Ltd");
                  Picture(window, "initial-settings");
                  // Clicking OK closes the modal window. That lets CreateAndOpen return, and the
                  // stored values are then checked below.
                  window.btnContainerOk->click();
              }),
              "");
    EXPECT_TRUE(asked);
    // OK is visible in storage as catalog property 707 reading "yes", and the prefilled name
    // stored under the catalog's default language.
    EXPECT_EQ(TCatalog::GetCatalogProperty(707, f.Main(), kCode), "yes");
    EXPECT_EQ(Committed(f, kCompanyItemId, 3)->GetLangString("CompanyName", f.Data().GetDefaultLangCode(), 0),
              "Acme Ltd");
}

TEST(InitialSettingsWindow, AnotherLanguageReplacesTheOnlyOneAndTheCatalogReadsItAgain)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen([](TfrmFrameContainer& window) {
                  auto* language = window.findChild<QComboBox*>("cbInitCatalogLanguage");
                  auto* currency = window.findChild<QComboBox*>("cbInitDefaultCurrency");
                  auto* country = window.findChild<QComboBox*>("cbInitCountry");
                  auto* name = window.findChild<QLineEdit*>("edtInitCompanyName");
                  // A failing ASSERT here only returns from the lambda, not from the test. The
                  // checks after CreateAndOpen still run and report their own failures.
                  ASSERT_TRUE(language && currency && country && name);
                  // Items are picked by their data code, not by display text. If "DE" were
                  // missing, findData would return -1 and leave the combo with no selection.
                  language->setCurrentIndex(language->findData("DE"));
                  currency->setCurrentIndex(currency->findData("EUR"));
                  country->setCurrentIndex(country->findData("DE"));
                  // Selecting all first makes the typed text replace the prefilled "Acme Ltd"
                  // rather than append to it.
                  name->selectAll();
                  QTest::keyClicks(name, "Acme GmbH");
                  window.btnContainerOk->click();
              }),
              "");
    // Exactly one code is stored: the chosen language replaced the initial one instead of being
    // added next to it.
    EXPECT_EQ(LanguageCodes(f), std::vector<std::string>{"DE"});
    EXPECT_EQ(Committed(f, 601, 601)->GetString("DefaultLangCode", 0), "DE");
    // f.Data() answers from the open catalog's own state. Reading "DE" there, and not only in
    // storage, shows the catalog reloaded its language list after OK.
    EXPECT_EQ(f.Data().GetDefaultLangCode(), "DE") << "the catalog read its languages again";
    // The chosen currency is read back from catalog property 706.
    EXPECT_EQ(TCatalog::GetCatalogProperty(706, f.Main(), kCode), "EUR");
    auto company = Committed(f, kCompanyItemId, 3);
    // In the catalog's language, which is now German.
    EXPECT_EQ(company->GetLangString("CompanyName", "DE", 0), "Acme GmbH");
    // The country is stored as its code, also under the German language, because German is the
    // catalog's only language.
    EXPECT_EQ(company->GetLangString("CompanyCountry", "DE", 0), "DE");
}


// File / New from an existing web site, then German in the initial
// settings that follow: the site imported at the creation is the catalog's,
// in German, as File / Import puts it into a German catalog. Its pages have
// their names in the web tree and their HTML in German; nothing of it stays
// behind in English, a language the catalog no longer has.
TEST(InitialSettingsWindow, ASiteImportedAtTheCreationIsInTheLanguageChosenThen)
{
    // Two pages served locally, where a.html links to b.html. Importing from a.html must therefore
    // bring in both pages.
    TLocalWebServer web;
    web.Serve("/a.html", "<html><head><title>Anleger</title></head><body><p>Boote am Anleger</p>"
                         "<a href=\"b.html\">b</a></body></html>");
    web.Serve("/b.html", "<html><head><title>Preise</title></head><body><p>Eine Stunde 20 Euro</p></body></html>");
    TMainWindowFixture f(RegisterFrameworkClasses);
    bool answered = false;
    // CreateFromWebSite shows the settings window modally while it runs, so nothing after the call
    // could reach the window. A 5 ms timer polls for the modal window and answers it from inside
    // the event loop.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        // Ticks that come before the window is up do nothing and wait for the next interval.
        if (!window)
            return;
        // Stopped before any control is touched. Clicking OK spins the event loop, and a further
        // tick must not handle the window a second time.
        answer.stop();
        answered = true;
        auto* language = window->findChild<QComboBox*>("cbInitCatalogLanguage");
        auto* currency = window->findChild<QComboBox*>("cbInitDefaultCurrency");
        auto* country = window->findChild<QComboBox*>("cbInitCountry");
        ASSERT_TRUE(language && currency && country);
        language->setCurrentIndex(language->findData("DE"));
        currency->setCurrentIndex(currency->findData("EUR"));
        country->setCurrentIndex(country->findData("DE"));
        window->btnContainerOk->click();
    });
    answer.start();
    ASSERT_TRUE(CreateFromWebSite(f, web.Url("/a.html"), "1"));
    ASSERT_TRUE(WaitFor([&] { return answered && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(f.Data().GetDefaultLangCode(), "DE");
    ASSERT_EQ(f.Data().GetLanguages(), std::vector<std::string>{"DE"});
    // This catalog's objects are read under the code "pier", not under kCode, because the catalog
    // made from the site uses that code.
    const auto stored = [&f](int itemId, int classId) {
        return f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, classId, f.Main(), "pier");
    };

    std::vector<int> pages;
    {
        TQueryGuard query(f.Main());
        // Only items of type 401 are counted. Ordering by id lets the checks below expect the
        // linked-from page first and the linked page second.
        query->SetSQL("SELECT ItemId FROM Items WHERE ItemType = 401 ORDER BY ItemId");
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            pages.push_back(static_cast<int>(rows.Field("ItemId").AsInteger()));
    }
    // Exactly two pages: the start page and the one page it links to, with no duplicates from the
    // link back-and-forth.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(f.Data().GetItemName(pages[0], f.Main(), "DE"), "Anleger");
    EXPECT_EQ(f.Data().GetItemName(pages[1], f.Main(), "DE"), "Preise");
    for (const int page : pages)
        EXPECT_NE(stored(page, 17)->GetLangString("SourceCode", "DE", 0).find("<body>"), std::string::npos);
    EXPECT_NE(stored(pages[1], 17)->GetLangString("SourceCode", "DE", 0).find("Eine Stunde 20 Euro"),
              std::string::npos);
    TQueryGuard query(f.Main());
    // Sums the English rows of both pages across the CStrings and CText tables into one count N. A
    // single leftover English string or text makes it non-zero.
    query->SetSQL("SELECT (SELECT COUNT(*) FROM CStrings WHERE LangCode = 'EN' AND ItemId IN (" +
                  std::to_string(pages[0]) + ", " + std::to_string(pages[1]) + ")) + (SELECT COUNT(*) FROM CText "
                  "WHERE LangCode = 'EN' AND ItemId IN (" + std::to_string(pages[0]) + ", " +
                  std::to_string(pages[1]) + ")) AS N");
    EXPECT_EQ(query->Open(true).Field("N").AsInteger(), 0) << "nothing of the site left in English";
    query.Release();
    // The web tree names the pages in German, the site's by their own names.
    TCatalogTreeView* view = f.Shell().CatalogUI()->WebTreeView();
    QAbstractItemModel* tree = view->model();
    // Searches the whole tree model recursively for an exact display-text match and stops at the
    // first hit. That caps each result at one index.
    const auto shown = [tree](const char* name) {
        return tree->match(tree->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive | Qt::MatchExactly);
    };
    // The home page must not appear under its English name, only under its German one.
    EXPECT_TRUE(shown("Home").isEmpty()) << "the home page by its English name";
    const QModelIndexList home = shown("Startseite");
    ASSERT_EQ(home.size(), 1);
    // The pages show under the home node once it is expanded. They may be filled in later, which
    // is why the next check waits instead of reading the tree at once.
    view->expand(home.front());
    EXPECT_TRUE(WaitFor([&] { return shown("Anleger").size() == 1; }));
}

TEST(InitialSettingsWindow, AnEmptyCompanyNameIsNotedWhereItIsTypedAndSavedEmpty)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen([](TfrmFrameContainer& window) {
                  auto* name = window.findChild<QLineEdit*>("edtInitCompanyName");
                  auto* note = window.findChild<QLabel*>("lblInitCompanyNameNote");
                  ASSERT_TRUE(name && note);
                  // The note stays hidden while the prefilled name is present.
                  EXPECT_TRUE(note->isHidden()) << "a name is given";
                  // Focus and select all, so that a single Backspace erases the whole name.
                  name->setFocus();
                  name->selectAll();
                  QTest::keyClick(name, Qt::Key_Backspace);
                  EXPECT_FALSE(note->isHidden());
                  EXPECT_TRUE(note->text().contains("show no name")) << note->text().toStdString();
                  // A positive height hint means the shown note actually takes room in the
                  // window's layout.
                  EXPECT_GT(note->sizeHint().height(), 0);
                  // A single letter is enough to hide the note again.
                  QTest::keyClicks(name, "B");
                  EXPECT_TRUE(note->isHidden());
                  // The name is emptied again before OK, so the test saves an empty name.
                  QTest::keyClick(name, Qt::Key_Backspace);
                  window.btnContainerOk->click();
              }),
              "");
    EXPECT_EQ(TCatalog::GetCatalogProperty(707, f.Main(), kCode), "yes") << "OK saved";
    std::vector<std::string> names;
    Committed(f, kCompanyItemId, 3)->GetLangValues("CompanyName", f.Data().GetDefaultLangCode(), nullptr, names);
    // Both storage shapes count as empty here: no value at all, or one empty string.
    EXPECT_TRUE(names.empty() || names == std::vector<std::string>{""}) << names.front();
}

TEST(InitialSettingsWindow, OpensWithTheCaretInTheCompanyNameSoKeysTypedAtOnceAreSaved)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen([](TfrmFrameContainer& window) {
                  auto* name = window.findChild<QLineEdit*>("edtInitCompanyName");
                  ASSERT_NE(name, nullptr);
                  // Keys go to the window's focused control: the name, not OK.
                  ASSERT_EQ(window.focusWidget(), name)
                      << "focus on " << (window.focusWidget() ? window.focusWidget()->objectName().toStdString()
                                                              : std::string("nothing"));
                  // End puts the caret after the prefilled text, so " Kites" appends to it, giving
                  // "Acme Ltd Kites".
                  QTest::keyClick(window.focusWidget(), Qt::Key_End);
                  QTest::keyClicks(window.focusWidget(), " Kites");
                  // Enter moves on to the next field; OK saves what was typed.
                  QTest::keyClick(window.focusWidget(), Qt::Key_Return);
                  // Return must move focus off the name field and not close the window. OK is then
                  // clicked separately.
                  EXPECT_NE(window.focusWidget(), name);
                  window.btnContainerOk->click();
              }),
              "");
    EXPECT_EQ(Committed(f, kCompanyItemId, 3)->GetLangString("CompanyName", f.Data().GetDefaultLangCode(), 0),
              "Acme Ltd Kites");
}

// A folder of the templates tree with a name and, when asked, a version.
int AddFolder(TMainWindowFixture& f, const std::string& name, bool withVersion)
{
    TCatalog& catalog = f.Root().Catalog();
    const int id = catalog.CreateItem(2, 5, 0, kCode, f.Main(), 0);
    auto names = catalog.GetObjectFactory().CreateObjectTyped(id, kNamesClassId, 0, f.Main(), kCode);
    names->SetLangString("ItemName", f.Data().GetDefaultLangCode(), name, 0);
    names->Save();
    if (withVersion) {
        auto version = catalog.GetObjectFactory().CreateObjectTyped(id, kVersionClass, 0, f.Main(), kCode);
        version->SetLangString("Version", f.Data().GetDefaultLangCode(), "1.0", 0);
        version->Save();
    }
    return id;
}

bool OpenProperties(TMainWindowFixture& f, int item)
{
    // Opens the item with the "ItemProperties" editor and reports failure if that does not happen.
    if (!f.Editor().OpenItemWithEditor(item, item, 2, "ItemProperties", "", nullptr))
        return false;
    // Events are processed so the editor container builds its tabs before one is activated by
    // name. ActivateTabByName returns false when no such tab exists.
    QCoreApplication::processEvents();
    return f.Editor().Container()->ActivateTabByName("ItemPropertiesEditor-properties");
}


TEST(ItemPropertiesTab, StoresNameFileNameVersionAndImageCodeWithTheSaveOnly)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const int item = AddFolder(f, "Layouts", true);
    ASSERT_TRUE(OpenProperties(f, item));
    auto* name = Find<QLineEdit>(f, "edtItemPropertiesName");
    auto* id = Find<QLineEdit>(f, "edtItemPropertiesId");
    auto* file = Find<QLineEdit>(f, "edtItemPropertiesAltFileName");
    auto* version = Find<QLineEdit>(f, "edtItemPropertiesVersion");
    auto* code = Find<QLineEdit>(f, "edtItemPropertiesImageCode");
    ASSERT_TRUE(name && id && file && version && code);
    EXPECT_EQ(name->text(), "Layouts");
    // The field shows the item's numeric id and cannot be edited.
    EXPECT_EQ(id->text(), QString::number(item));
    EXPECT_TRUE(id->isReadOnly());
    EXPECT_EQ(version->text(), "1.0");
    // The type label names the kind of item that AddFolder created.
    EXPECT_EQ(Find<QLabel>(f, "lblItemPropertiesType")->text(), "Folder");
    EXPECT_FALSE(file->toolTip().isEmpty()) << "the member's hint";

    // Cancel leaves everything as it was.
    TypeOver(name, "Gone");
    TypeOver(code, "9");
    PressCancel(f);
    EXPECT_EQ(name->text(), "Layouts");
    EXPECT_EQ(code->text(), "");

    TypeOver(name, "Page Layouts");
    TypeOver(file, "page layouts.v2");
    TypeOver(version, "2.1");
    // The spaces around the 7 are typed on purpose. The stored image code below is "7" without
    // them.
    TypeOver(code, " 7 ");
    Shoot(f, "item-properties");
    // Not before the save: the editor holds no write while the user works.
    f.Editor().Context()->WithUnsavedValues([](TAbstractDBConnection&) {});
    EXPECT_EQ(f.Root().Catalog().GetExpandedImageCode(item, kCode, f.Main()), "");
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // The typed "page layouts.v2" loses its space and its dot, which leaves "pagelayoutsv2" in the
    // field after the save.
    EXPECT_EQ(file->text(), "pagelayoutsv2") << "only letters, digits, - and _ remain";
    auto names = Committed(f, item, kNamesClassId);
    // The saved name reads the same under "XXX" as under the default language.
    EXPECT_EQ(names->GetLangString("ItemName", "XXX", 0), "Page Layouts");
    EXPECT_EQ(names->GetLangString("ItemName", f.Data().GetDefaultLangCode(), 0), "Page Layouts");
    EXPECT_EQ(names->GetLangString("AltFileName", f.Data().GetDefaultLangCode(), 0), "pagelayoutsv2");
    EXPECT_EQ(Committed(f, item, kVersionClass)->GetLangString("Version", f.Data().GetDefaultLangCode(), 0), "2.1");
    EXPECT_EQ(f.Root().Catalog().GetExpandedImageCode(item, kCode, f.Main()), "7");
}

// The name and file name rows are named and explained by the members of the
// names class, in the language being edited; what is typed is stored in it.
TEST(ItemPropertiesTab, NamesItsRowsByTheMembersAndStoresInTheContentLanguage)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Adding a German data language lets the editor switch its content language to DE.
    AddDataLanguage(f, "DE");
    // Message 1 of the names class's first member becomes the caption and message 2 becomes the
    // tooltip in German, as the checks below show.
    SetMemberMessage(f, kNamesClassId, 1, "DE", 1, "Bezeichnung");
    SetMemberMessage(f, kNamesClassId, 1, "DE", 2, "So erscheint es im Baum");
    const int item = AddFolder(f, "Layouts", true);
    // The language is switched before the tab opens, so the tab loads German captions and values
    // from the start.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    ASSERT_TRUE(OpenProperties(f, item));
    auto* name = Find<QLineEdit>(f, "edtItemPropertiesName");
    auto* file = Find<QLineEdit>(f, "edtItemPropertiesAltFileName");
    ASSERT_TRUE(name && file);
    // The caption gains an & accelerator prefix before the member's text.
    EXPECT_EQ(CaptionOf(name), "&Bezeichnung");
    EXPECT_EQ(name->toolTip(), "So erscheint es im Baum");
    // No German caption of its own: the English one.
    EXPECT_EQ(CaptionOf(file), "&Alternative File Name");

    TypeOver(name, "Vorlagen");
    TypeOver(file, "vorlagen");
    PressSave(f);
    auto names = Committed(f, item, kNamesClassId);
    EXPECT_EQ(names->GetLangString("ItemName", "DE", 0), "Vorlagen");
    EXPECT_EQ(names->GetLangString("AltFileName", "DE", 0), "vorlagen");
    // The English values stay as they were: the German save did not overwrite them.
    EXPECT_EQ(names->GetLangString("ItemName", "EN", 0), "Layouts");
    EXPECT_EQ(names->GetLangString("AltFileName", "EN", 0), "");

    // Back in English: the English caption and values.
    f.Shell().ActionHost().SetCurrentLangCode("EN");
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptionOf(name), "&Name");
    EXPECT_EQ(name->toolTip(), "Name of the item, shown in the trees and on the pages");
    EXPECT_EQ(name->text(), "Layouts");
    EXPECT_EQ(file->text(), "");
}

TEST(ItemPropertiesTab, EachRenameIsReportedToTheItemEditor)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const int item = AddFolder(f, "Layouts", true);
    ASSERT_TRUE(OpenProperties(f, item));
    auto* name = Find<QLineEdit>(f, "edtItemPropertiesName");
    std::vector<std::string> params;
    // The context writes the parameters it reports into this local vector until it is reset.
    f.Editor().Context()->SetParams(&params);
    // Two saves in a row check that each rename reports again, and that the second report replaces
    // the first name.
    for (const char* newName : {"First", "Second"}) {
        TypeOver(name, newName);
        PressSave(f);
        EXPECT_EQ(ValueOfName(params, "NameChanged"), newName);
        EXPECT_EQ(ValueOfName(params, "NameChangedItemId"), std::to_string(item));
    }
    // Reset before params goes out of scope, so the context no longer points at the local vector.
    f.Editor().Context()->SetParams(nullptr);
}

TEST(ItemPropertiesTab, AnItemWithoutAVersionOffersOnlyTheImageCode)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const int item = AddFolder(f, "Plain", false);
    ASSERT_TRUE(OpenProperties(f, item));
    // No name, file name or version shows: each is greyed, empty, and says why.
    for (const char* edit : {"edtItemPropertiesName", "edtItemPropertiesAltFileName", "edtItemPropertiesVersion"}) {
        EXPECT_FALSE(Find<QLineEdit>(f, edit)->isEnabled()) << edit;
        EXPECT_EQ(Find<QLineEdit>(f, edit)->text().toStdString(), "") << edit;
        EXPECT_EQ(Find<QLineEdit>(f, edit)->toolTip().toStdString(),
                  edit == std::string("edtItemPropertiesName")
                      ? "Rename it in the tree: select it and press F2."
                      : "This kind of item has no file name or version of its own.")
            << "a greyed field says why: " << edit;
    }
    auto* code = Find<QLineEdit>(f, "edtItemPropertiesImageCode");
    ASSERT_TRUE(code->isEnabled());
    TypeOver(code, "4");
    PressSave(f);
    // Saving only the image code still stores it for the item.
    EXPECT_EQ(f.Root().Catalog().GetExpandedImageCode(item, kCode, f.Main()), "4");
    TQueryGuard query(f.Main());
    // Counts class-505 objects on the item. Saving only the image code must not create one.
    query->SetSQL("SELECT COUNT(*) AS N FROM CObjectInstances WHERE ItemId = :ItemId AND ClassId = 505");
    query->SetParam("ItemId", item);
    EXPECT_EQ(FieldText(query->Open(true), "N"), "0") << "no version object is made";
}

}  // namespace
