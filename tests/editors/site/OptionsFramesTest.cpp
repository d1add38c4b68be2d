// The catalog options' Basic, Locale, Advanced and product feed tabs in the
// main window's editor pane on a real catalog: loaded from the catalog,
// edited through their controls, written only by Save (also after a preview
// wrote and undid them), left as they were by Cancel, with the rules of
// sizes, carts, passwords, languages and effect times; and the product feed
// exported from the File menu once its tab has the user name.
#include "EditorPaneHelpers.h"
#include "../../shell/MainWindowClicks.h"

#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "common/IniSettings.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "publishing/FroogleSettings.h"
#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmDetailProcess.h"
#include "gui/MainWindowMessages.h"
#include "support/TempFolder.h"
#include "storage/TolvexObjectContext.h"
#include "storage/ObjectFactory.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Catalog code used for every property, object and item read in this file.
constexpr const char* kOptionsCode = "shop";


// The program in the advanced mode, as its settings file says before it starts.
void RegisterAdvanced(TInternalPluginsManager& registry)
{
    // Written into tolvex.ini in the application directory before the classes register. The
    // fixture's program then starts in advanced mode.
    TIniSettings(CommonProcedures->App().GetAppDir() + "/tolvex.ini").WriteValue("Key", "advanced", "1");
    RegisterFrameworkClasses(registry);
}

std::string Committed(TMainWindowFixture& f, int property)
{
    // Reads a catalog property as stored, bypassing the editor, so the tests see only what a save
    // wrote.
    return TCatalog::GetCatalogProperty(property, f.Main(), kOptionsCode);
}

std::unique_ptr<TTolvexObject> CommittedObject(TMainWindowFixture& f, int itemId, int classId)
{
    return f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, classId, f.Main(), kOptionsCode);
}

// Opens the catalog options on the tab; false when the tab is not there.
bool OpenTab(TMainWindowFixture& f, const char* tabName)
{
    // Opens the catalog options editor through its action. Events are then processed so the tabs
    // exist before one is activated by name.
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=1001", false);
    QCoreApplication::processEvents();
    return f.Editor().Container()->ActivateTabByName(tabName);
}


// A preview as the editor runs one: the unsaved values written and undone.
void Preview(TMainWindowFixture& f)
{
    // An empty callback is enough: WithUnsavedValues itself writes the pending values and undoes
    // them afterwards.
    f.Editor().Context()->WithUnsavedValues([](TAbstractDBConnection&) {});
}

TEST(OptionsFrames, BasicTabStoresValidSizesAndTheCartOnlyWithTheSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Captured before the tab opens, so later checks can prove which values a save left untouched.
    const std::string mainSize = Committed(f, 702);
    const std::string logoSize = Committed(f, 704);
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-options"));
    auto* main = Find<QLineEdit>(f, "edtMainImageSize");
    auto* logo = Find<QLineEdit>(f, "edtLogoImageSize");
    auto* defaultSize = Find<QCheckBox>(f, "chkDefaultSize");
    auto* originalSize = Find<QCheckBox>(f, "chkOriginalSize");
    auto* fullSize = Find<QLineEdit>(f, "edtFullImageSize");
    ASSERT_TRUE(main && logo && defaultSize && originalSize && fullSize);
    EXPECT_EQ(main->text().toStdString(), mainSize);
    EXPECT_NE(Find<QLineEdit>(f, "edtDefaultPage")->text(), "") << "the home page's name shows";
    // Outside the advanced mode only "no cart" and PayPal are offered.
    EXPECT_NE(Find<QRadioButton>(f, "rbPayPal"), nullptr);
    // Outside advanced mode the request-for-quote and other-cart buttons are not created at all,
    // not just hidden.
    EXPECT_EQ(Find<QRadioButton>(f, "rbRequestForQuote"), nullptr);
    EXPECT_EQ(Find<QRadioButton>(f, "rbOtherCart"), nullptr);
    auto* payPal = Find<QLineEdit>(f, "edtPayPalAccount");

    // Cancel first: nothing reaches the catalog and the controls come back.
    TypeOver(logo, "321");
    PressCancel(f);
    EXPECT_EQ(logo->text().toStdString(), logoSize);
    EXPECT_EQ(Committed(f, 704), logoSize);

    // Letters typed as a size. The save keeps the old main size for property 702 rather than
    // storing them.
    TypeOver(main, "abc");
    TypeOver(logo, "150");
    defaultSize->setChecked(true);
    EXPECT_TRUE(fullSize->isEnabled());
    TypeOver(fullSize, "900");
    // Checking the original size unchecks the default size and disables the full-size field.
    originalSize->setChecked(true);
    EXPECT_FALSE(defaultSize->isChecked()) << "the two full-size choices exclude each other";
    EXPECT_FALSE(fullSize->isEnabled());
    // The PayPal account field is enabled only while the PayPal button is checked.
    EXPECT_FALSE(payPal->isEnabled());
    Find<QRadioButton>(f, "rbPayPal")->setChecked(true);
    EXPECT_TRUE(payPal->isEnabled());
    TypeOver(payPal, "pay@acme.test");
    Shoot(f, "options-basic");
    // A preview writes the values and undoes them; the save still has them.
    Preview(f);
    // After the preview, the catalog still holds the old logo size.
    EXPECT_EQ(Committed(f, 704), logoSize);
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Committed(f, 702), mainSize) << "letters are not a size";
    EXPECT_EQ(Committed(f, 704), "150");
    // With the original size chosen, property 703 is stored as "0" even though 900 was typed while
    // the default size was checked.
    EXPECT_EQ(Committed(f, 703), "0") << "the original size decides: no default size";
    EXPECT_EQ(Committed(f, 732), "yes");
    EXPECT_EQ(Committed(f, 731), "paypal");
    EXPECT_EQ(Committed(f, 734), "pay@acme.test");
}

// A new catalog keeps its full-size pictures as uploaded: Catalog > Catalog
// Options shows that choice alone, the stored properties say the same, and
// the image dialog proposes no size to scale a full-size copy to.
TEST(OptionsFrames, ANewCatalogsFullSizeChoiceAgreesWithWhatItStoresAndTheImageDialog)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Opened through the menu, as a user would. The options editor appears after the action, hence
    // the wait below.
    QAction* options = MenuEntry(f.Window(), {"Catalog", "Catalog Options..."});
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->isEnabled());
    options->trigger();
    ASSERT_TRUE(WaitFor([&] { return Find<QCheckBox>(f, "chkOriginalSize") != nullptr; }));
    auto* originalSize = Find<QCheckBox>(f, "chkOriginalSize");
    auto* defaultSize = Find<QCheckBox>(f, "chkDefaultSize");
    auto* fullSize = Find<QLineEdit>(f, "edtFullImageSize");
    ASSERT_TRUE(defaultSize && fullSize);
    EXPECT_TRUE(originalSize->isChecked());
    EXPECT_FALSE(defaultSize->isChecked());
    EXPECT_FALSE(fullSize->isEnabled());
    // The disabled full-size field shows 0.
    EXPECT_EQ(fullSize->text().toStdString(), "0");
    Shoot(f, "options-basic-new-catalog");
    EXPECT_EQ(Committed(f, 732), "yes");
    EXPECT_EQ(Committed(f, 703), "0") << "no default size for full-size pictures";

    std::vector<std::string> params;
    int proposedLarge = -1;
    // WhenShown answers the next dialog that opens. It records the large size the dialog proposes,
    // then cancels.
    WhenShown([&](TfrmFrameContainer& window) {
        if (auto* large = window.findChild<QSpinBox*>("edtLargeSize"))
            proposedLarge = large->value();
        window.btnContainerCancel->click();
    });
    // A cancelled dialog makes RunDialog return false. The params still carry the size it was
    // opened with, LargeImageSize=0.
    EXPECT_FALSE(f.Editor().Context()->RunDialog("image", params));
    EXPECT_EQ(proposedLarge, 0);
    EXPECT_NE(std::find(params.begin(), params.end(), "LargeImageSize=0"), params.end());
    // Opening and cancelling the dialog leaves the editor unmodified.
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << "looking changed nothing";
}

TEST(OptionsFrames, TheDefaultPageIsChosenInThePagePicker)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Id of the page the picker must select; the field then names it "About Us".
    constexpr int kAboutUs = 100003;
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-options"));
    auto* page = Find<QLineEdit>(f, "edtDefaultPage");
    // With no default page stored, the field names the first page.
    EXPECT_EQ(page->text(), "Home") << "the first page when none is set";

    // Cancelling the picker changes nothing.
    WhenShown([](TfrmFrameContainer& window) { window.btnContainerCancel->click(); });
    Find<QToolButton>(f, "btnSelectPage")->click();
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    WhenShown([](TfrmFrameContainer& window) {
        auto* picker = window.findChild<TSelectPageFrame*>();
        ASSERT_NE(picker, nullptr);
        // Walks every node of the picker's tree and selects the one with the wanted id. If none
        // matches, nothing is selected and the name check below fails.
        for (TTreeNode* node : picker->Manager().AllNodes())
            if (node->ItemId() == kAboutUs)
                picker->Tree()->setCurrentIndex(picker->Tree()->Model().IndexOf(node));
        window.btnContainerOk->click();
    });
    Find<QToolButton>(f, "btnSelectPage")->click();
    EXPECT_EQ(page->text(), "About Us");
    PressSave(f);
    EXPECT_EQ(Committed(f, 708), std::to_string(kAboutUs));
    // GetHomePageId already returns the new page after the save, so the save dropped the cached
    // home page.
    EXPECT_EQ(f.Root().GetHomePageId(), kAboutUs) << "the cached home page was forgotten";
}

TEST(OptionsFrames, AdvancedModeShowsAnOtherCartByItsNameAndSavesItBack)
{
    TMainWindowFixture f(RegisterAdvanced);
    ASSERT_EQ(f.CreateAndOpen(), "");
    ASSERT_TRUE(f.Root().IsAdvancedMode());
    // A cart name that is neither the PayPal nor the request-for-quote value is stored before
    // opening. The tab then shows it under the other-cart choice.
    f.Root().Catalog().SetCatalogProperty(731, "mycart", f.Main(), kOptionsCode);
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-options"));
    auto* other = Find<QRadioButton>(f, "rbOtherCart");
    auto* name = Find<QLineEdit>(f, "edtOtherCart");
    ASSERT_TRUE(other && name);
    EXPECT_TRUE(other->isChecked());
    EXPECT_EQ(name->text(), "mycart");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(f, "edtPayPalAccount")->isEnabled());
    Shoot(f, "options-basic-advanced");
    // A separate field is edited and saved. The save must write the unknown cart name back
    // unchanged next to it.
    TypeOver(Find<QLineEdit>(f, "edtThumbnailImageSize"), "90");
    PressSave(f);
    EXPECT_EQ(Committed(f, 731), "mycart");
    EXPECT_EQ(Committed(f, 705), "90");

    Find<QRadioButton>(f, "rbRequestForQuote")->setChecked(true);
    EXPECT_FALSE(name->isEnabled());
    PressSave(f);
    // Choosing request for quote stores "rfq" and disables the other-cart name field.
    EXPECT_EQ(Committed(f, 731), "rfq");
}

TEST(OptionsFrames, AChangedPasswordLogsInOnlyAfterTheSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-options"));
    auto* button = Find<QPushButton>(f, "btnChangePassword");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "Change password for user \"admin\"");

    // QueueInput answers the next input box. "abc" is under five characters, so the button shows
    // one error and changes nothing.
    f.Boxes().QueueInput("abc");
    button->click();
    ASSERT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Password must be at least 5 chars"});
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    f.Boxes().QueueInput("better1");
    button->click();
    // An accepted password shows one information box and marks the editor modified. Nothing is
    // stored until Save.
    ASSERT_EQ(f.Boxes().Messages("information").size(), 1u);
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    PressCancel(f);
    // Cancel brings back the catalog's original password, "secret".
    EXPECT_EQ(f.Root().GetPassword(), "secret") << "a cancelled change is forgotten";

    f.Boxes().QueueInput("better1");
    button->click();
    PressSave(f);
    EXPECT_EQ(f.Root().GetPassword(), "better1");
    // Closing and reopening with the new password and an empty error shows the saved password is
    // the one that logs in.
    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", kOptionsCode, "admin", "better1", 0, error);
    EXPECT_EQ(error, "");
}

TEST(OptionsFrames, APowerUserSavesWithoutUsersTabOrPasswordButton)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // A power user, made as the users tab makes one, then logged in.
    const int user = f.Root().Catalog().CreateItem(602, 7, 0, kOptionsCode, f.Main(), 0);
    auto object = f.Root().Catalog().GetObjectFactory().GetObjectTyped(user, 602, f.Main(), kOptionsCode);
    object->SetString("UserName", "paula", 0);
    object->SetString("Role", "Power", 0);
    object->SetString("Passwd", "paula99", 0);
    ASSERT_TRUE(object->Save());
    ASSERT_TRUE(f.Root().CloseCatalog());
    std::string error;
    f.Root().OpenCatalog("", SQLiteModuleName, "", kOptionsCode, "paula", "paula99", 0, error);
    ASSERT_EQ(error, "");

    ASSERT_TRUE(OpenTab(f, "OptionsEditor-options"));
    // A power user has no users tab: activating it by name fails.
    EXPECT_FALSE(f.Editor().Container()->ActivateTabByName("OptionsEditor-users"));
    EXPECT_FALSE(Find<QPushButton>(f, "btnChangePassword")->isEnabled());
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("OptionsEditor-options"));
    TypeOver(Find<QLineEdit>(f, "edtLogoImageSize"), "140");
    // Even without the users tab and the password button, Save still writes the options.
    PressSave(f);
    EXPECT_EQ(Committed(f, 704), "140");
}

// The rows of the languages list: code and whether it carries the mark.
std::vector<std::pair<std::string, bool>> Rows(QTreeWidget* list)
{
    std::vector<std::pair<std::string, bool>> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.emplace_back(list->topLevelItem(i)->data(0, Qt::UserRole).toString().toStdString(),
                          !list->topLevelItem(i)->text(1).isEmpty());
    return rows;
}

// Makes the row with the code current. If no row has it, the current row stays as it was.
void SelectCode(QTreeWidget* list, const char* code)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == code)
            list->setCurrentItem(list->topLevelItem(i));
}

TEST(OptionsFrames, LocaleTabKeepsOneDefaultInTheListAndTheCatalogReloadsItsLanguages)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-localize"));
    auto* list = Find<QTreeWidget>(f, "lvLanguages");
    auto* language = Find<QComboBox>(f, "cbLanguage");
    auto* add = Find<QPushButton>(f, "btnAdd");
    auto* remove = Find<QPushButton>(f, "btnRemove");
    auto* setDefault = Find<QPushButton>(f, "btnSetDefault");
    ASSERT_TRUE(list && language && add && remove && setDefault);
    const std::string first = f.Data().GetDefaultLangCode();
    // A new catalog lists exactly one language, which carries the default mark.
    ASSERT_EQ(Rows(list), (std::vector<std::pair<std::string, bool>>{{first, true}}));
    // The add combo starts on "XXX", so the add button is disabled until a real language is
    // picked.
    EXPECT_EQ(language->currentData().toString(), "XXX");
    EXPECT_FALSE(add->isEnabled()) << "nothing chosen to add";

    language->setCurrentIndex(language->findData("DE"));
    add->click();
    SelectCode(list, "DE");
    // The row keeps the language's native name in UserRole + 1.
    EXPECT_EQ(list->currentItem()->data(0, Qt::UserRole + 1).toString(), "Deutsch") << "the native name, decoded";
    language->setCurrentIndex(language->findData(QString::fromStdString(first)));
    add->click();
    // Adding a language already in the list shows this error, and the row count stays at two.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"The language already available"});
    ASSERT_EQ(list->topLevelItemCount(), 2);

    // Cancel: the list comes back as stored.
    PressCancel(f);
    // Cancel brings the list back to the single stored language.
    EXPECT_EQ(list->topLevelItemCount(), 1);

    language->setCurrentIndex(language->findData("DE"));
    add->click();
    language->setCurrentIndex(language->findData("FR"));
    add->click();
    SelectCode(list, "FR");
    EXPECT_TRUE(setDefault->isEnabled());
    setDefault->click();
    SelectCode(list, "FR");
    // The default row cannot be made default again, but it can still be removed.
    EXPECT_FALSE(setDefault->isEnabled()) << "already the default";
    EXPECT_TRUE(remove->isEnabled());
    // Removing the default row moves the mark to the first remaining row, as the checks below
    // show.
    remove->click();
    // The removed default's mark went to the first row.
    const auto rows = Rows(list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].second);
    EXPECT_FALSE(rows[1].second);
    auto* currency = Find<QComboBox>(f, "cbCurrency");
    currency->setCurrentIndex(currency->findData("EUR"));
    Shoot(f, "options-locale");
    PressSave(f);

    auto languages = CommittedObject(f, 601, 601);
    std::vector<std::string> codes;
    languages->GetValues("LangCode", nullptr, codes);
    std::vector<std::string> shown;
    for (const auto& [code, isDefault] : rows)
        shown.push_back(code);
    // The stored LangCode values keep the list's row order.
    EXPECT_EQ(codes, shown) << "stored in the order shown";
    EXPECT_EQ(languages->GetString("DefaultLangCode", 0), rows[0].first);
    EXPECT_EQ(Committed(f, 706), "EUR");
    // The open catalog's in-memory default matches the first row, which shows it reloaded its
    // languages after the save.
    EXPECT_EQ(f.Data().GetDefaultLangCode(), rows[0].first) << "the catalog read its languages again";
}

TEST(OptionsFrames, AdvancedTabStoresChatAndEffectTimes)
{
    TMainWindowFixture f(RegisterAdvanced);
    ASSERT_EQ(f.CreateAndOpen(), "");
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-advanced"));
    auto* chat = Find<QComboBox>(f, "cbChat");
    auto* chatId = Find<QLineEdit>(f, "edtChatId");
    auto* enter = Find<QComboBox>(f, "cbEnterEffect");
    auto* enterTime = Find<QComboBox>(f, "cbEnterTime");
    auto* exitTime = Find<QComboBox>(f, "cbExitTime");
    ASSERT_TRUE(chat && chatId && enter && enterTime && exitTime);
    // Index 0 means no chat, so the chat id field is disabled.
    EXPECT_EQ(chat->currentIndex(), 0);
    EXPECT_FALSE(chatId->isEnabled());

    chat->setCurrentIndex(1);
    EXPECT_TRUE(chatId->isEnabled());
    QTest::keyClicks(chatId, "12345");
    // The enter effect is picked by its data value 3, not by its position in the list.
    enter->setCurrentIndex(enter->findData(3));
    enterTime->setCurrentText("3.5");
    exitTime->setCurrentText("Long");
    Shoot(f, "options-advanced");
    PressSave(f);
    // 3.5 is stored exactly as typed, without rounding.
    EXPECT_EQ(CommittedObject(f, kCompanyItemId, 14)->GetNumber("EnterTime", 0), 3.5) << "stored as typed";
    // Chat index 1 is stored under the name "boldchat".
    EXPECT_EQ(CommittedObject(f, kCompanyItemId, 15)->GetString("ChatName", 0), "boldchat");
    // Another item, then the options again: the whole seconds only, and the
    // words for the known times.
    f.Shell().CatalogUI()->SelectWebTreeItem(100001);
    QCoreApplication::processEvents();
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-advanced"));
    chat = Find<QComboBox>(f, "cbChat");
    EXPECT_EQ(chat->currentIndex(), 1);
    EXPECT_EQ(Find<QLineEdit>(f, "edtChatId")->text(), "12345");
    EXPECT_EQ(Find<QComboBox>(f, "cbEnterEffect")->currentData().toInt(), 3);
    // The stored 3.5 shows only its whole seconds, "3". The word "Long" comes back as a word.
    EXPECT_EQ(Find<QComboBox>(f, "cbEnterTime")->currentText(), "3");
    EXPECT_EQ(Find<QComboBox>(f, "cbExitTime")->currentText(), "Long");

    // None clears the chat id.
    chat->setCurrentIndex(0);
    // Choosing no chat empties the id field at once, and the save then stores both chat values
    // empty.
    EXPECT_EQ(Find<QLineEdit>(f, "edtChatId")->text(), "");
    PressSave(f);
    EXPECT_EQ(CommittedObject(f, kCompanyItemId, 15)->GetString("ChatName", 0), "");
    EXPECT_EQ(CommittedObject(f, kCompanyItemId, 15)->GetString("ChatId", 0), "");
}

// A transition time typed as a text that is neither a time word nor a number
// of seconds would be stored as 0 and shown as "Medium": the save refuses it,
// naming the field, and the stored time stays.
TEST(OptionsFrames, ATransitionTimeThatIsNoTimeIsRefusedNamingTheField)
{
    TMainWindowFixture f(RegisterAdvanced);
    ASSERT_EQ(f.CreateAndOpen(), "");
    ASSERT_TRUE(OpenTab(f, "OptionsEditor-advanced"));
    auto* exitTime = Find<QComboBox>(f, "cbExitTime");
    ASSERT_TRUE(exitTime && exitTime->lineEdit());
    // Focus is given to the combo's line edit so the typed text goes through the editable combo.
    exitTime->lineEdit()->setFocus();
    TypeOver(exitTime->lineEdit(), "Long");
    PressSave(f);
    // The word "Long" is stored as 6 seconds.
    ASSERT_EQ(CommittedObject(f, kCompanyItemId, 14)->GetNumber("ExitTime", 0), 6);

    TypeOver(exitTime->lineEdit(), "Green tea");
    PressSave(f);
    // The error quotes the field's label and the rejected text, and lists the accepted words.
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{
                  "\"Exit time\" takes \"Short\", \"Medium\", \"Long\" or a number of seconds, not \"Green tea\"."});
    // The refused save leaves the editor modified and the stored 6 unchanged.
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "what was typed stays";
    EXPECT_EQ(CommittedObject(f, kCompanyItemId, 14)->GetNumber("ExitTime", 0), 6);
}

TFroogleSettings CommittedFeed(TMainWindowFixture& f, const std::string& lang)
{
    // Loads the feed settings the catalog holds for that language, bypassing the editor.
    return TFroogleSettings::Load(f.Root(), f.Main(), lang);
}

int CountSettingsItems(TMainWindowFixture& f)
{
    TQueryGuard query(f.Main());
    // Counts rows for item 1511 in this catalog. A new catalog has none until the feed tab is
    // saved.
    query->SetSQL("SELECT COUNT(*) AS Found FROM Items WHERE CatalogCode = :Code AND ItemId = 1511");
    query->SetParam("Code", std::string(kOptionsCode));
    TAbstractRecordset& rows = query->Open(true);
    const int count = FieldInteger(rows, "Found");
    // The query is closed before the guard goes away, and the count is kept in a local first.
    query->Close();
    return count;
}

// The feed tab of a new catalog, in the simple mode a new user starts in.
TEST(OptionsFrames, FeedTabWritesItsItemOnlyWithTheSave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // A second data language lets the test switch language while the feed tab is open.
    AddDataLanguage(f, "DE");
    ASSERT_EQ(CountSettingsItems(f), 0);
    ASSERT_TRUE(OpenTab(f, "FroogleOptions-basic"));
    auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Froogle Options");
    auto* ftp = Find<QLineEdit>(f, "edtFtpSite");
    auto* user = Find<QLineEdit>(f, "edtUserName");
    auto* password = Find<QLineEdit>(f, "edtPassword");
    ASSERT_TRUE(ftp && user && password);
    EXPECT_EQ(ftp->text().toStdString(), TFroogleSettings::kDefaultFtpSite);
    EXPECT_EQ(user->text(), "");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    // Cancel first: the edits come back empty and nothing is written.
    TypeOver(user, "typo");
    // Typing alone marks the editor modified.
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    PressCancel(f);
    EXPECT_EQ(user->text(), "");
    EXPECT_EQ(CountSettingsItems(f), 0);

    TypeOver(user, "acme");
    TypeOver(password, "s3cret");
    Shoot(f, "options-feed");
    // The settings are the same in every language: a switch keeps what was typed.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    EXPECT_EQ(user->text(), "acme");
    EXPECT_EQ(password->text(), "s3cret");
    // A preview writes the settings item and undoes it; the save still has it.
    Preview(f);
    // The preview writes the settings item and undoes it, so the count is still zero.
    EXPECT_EQ(CountSettingsItems(f), 0);
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(CountSettingsItems(f), 1);
    EXPECT_EQ(CommittedFeed(f, "EN").UserName, "acme");
    EXPECT_EQ(CommittedFeed(f, "EN").Password, "s3cret");
    EXPECT_EQ(CommittedFeed(f, "EN").FTPSite, TFroogleSettings::kDefaultFtpSite);
    // The stored settings read the same under German as under English.
    EXPECT_EQ(CommittedFeed(f, "DE").UserName, "acme");
}

QAction* MenuAction(QMenu* menu, const QString& text)
{
    // Returns the first action whose text matches exactly, or nullptr. Text with an & accelerator
    // would not match.
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A product page under the web tree's root with a price of a public schedule in US dollars.
void AddDollarProduct(TMainWindowFixture& f, const std::string& name, double price)
{
    TCatalog& catalog = f.Root().Catalog();
    TTolvexObjectFactory& factory = catalog.GetObjectFactory();
    auto classId = [&](const char* tag) { return f.Root().ObjectContext().GetClassId(tag); };
    // The price schedule item comes first, because the price row refers to it by id.
    const int schedule = catalog.CreateItem(2002, 12, 0, kOptionsCode, f.Main(), 0);
    auto prices = factory.CreateObjectTyped(schedule, classId("CommonPriceSchedule"), 0, f.Main(), kOptionsCode);
    prices->SetString("CurrencyCode", "USD", 0);
    // A visibility of 0 is what the price schedule is given here.
    prices->SetNumber("PriceVisibility", 0, 0);
    prices->Save();
    const int product = catalog.CreateItem(4002, 1, 0, kOptionsCode, f.Main(), 0);
    auto object = factory.CreateObjectTyped(product, classId("Product"), 0, f.Main(), kOptionsCode);
    object->SetLangString("Name", "EN", name, 0);
    object->Save();
    // The Prices object is saved before the Price row, because the row uses the container's
    // instance id as its parent.
    auto rows = factory.CreateObjectTyped(product, classId("Prices"), 0, f.Main(), kOptionsCode);
    rows->Save();
    auto row = factory.CreateObjectTyped(product, classId("Price"), rows->GetInstanceId(), f.Main(), kOptionsCode);
    row->SetNumber("PriceSchedule", schedule, 0);
    row->SetNumber("PriceValue", price, 0);
    row->Save();
    // The feed names the product pages on the shop's site.
    catalog.SetCatalogProperty(718, "https://acme.example.net/", f.Main(), kOptionsCode);
}

TEST(OptionsFrames, ProductFeedOfANewCatalogIsExportedOnceItsTabHasTheUserName)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    AddDollarProduct(f, "Garden Chair", 12.5);
    QAction* feed = MenuAction(f.Window().Menu(TMainMenu::Export), "Product Feed...");
    ASSERT_NE(feed, nullptr) << "File / Export / Product Feed...";

    // Without a user name: the error, then the options open on the feed tab.
    feed->trigger();
    ASSERT_FALSE(f.Boxes().Messages("error").empty());
    EXPECT_NE(f.Boxes().Messages("error").back().find("Froogle user name"), std::string::npos);
    // The feed tab opens after the error, so the test waits for its user name field.
    ASSERT_TRUE(WaitFor([&] { return Find<QLineEdit>(f, "edtUserName") != nullptr; }));
    auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Froogle Options");
    TypeOver(Find<QLineEdit>(f, "edtUserName"), "acme");
    PressSave(f);

    // With it: the feed goes into the file chosen, named after the user.
    TTempFolder folder;
    // The queued answer gives the folder path plus "acme". The proposed name the dialog showed is
    // then checked as "acme.txt".
    f.Boxes().QueueInput(folder.Path() + "/acme");
    feed->trigger();
    EXPECT_EQ(f.Boxes().Shown().back().message, "acme.txt") << "the file name proposed";
    std::vector<TfrmDetailProcess*> runners;
    // The export runs in a process window. The test waits until exactly one exists and has
    // finished.
    ASSERT_TRUE(WaitFor([&] {
        runners = TfrmDetailProcess::ProcessWindows();
        return runners.size() == 1 && runners.front()->IsFinished();
    }));
    EXPECT_TRUE(runners.front()->GetPublisher()->Succeeded()) << runners.front()->LogView()->toPlainText().toStdString();
    std::ifstream in(folder.Path() + "/acme.txt", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    // The header is the first line, cut at the first CRLF, with tab-separated column names.
    EXPECT_EQ(written.str().substr(0, written.str().find("\r\n")),
              "product_url\tname\tdescription\timage_url\tcategory\tprice");
    EXPECT_NE(written.str().find("\tGarden Chair\t"), std::string::npos) << written.str();
    // The first data line starts right after the header. Its position must equal the first CRLF,
    // with the site address plus "EN/".
    EXPECT_EQ(written.str().find("\r\nhttps://acme.example.net/EN/"), written.str().find("\r\n")) << written.str();
    // The price 12.5 is written with two decimals at the end of its line.
    EXPECT_NE(written.str().find("\t12.50\r\n"), std::string::npos) << written.str();
    // The process windows are freed, and the test waits until none remain.
    f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
    EXPECT_TRUE(WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); }));
}

// A language the catalog gains is named in its own language where the user
// picks the editing language: the status bar's language panel after the
// choice in the tool bar's list, and the language menu; the list marks the
// catalog's default language in bold.
TEST(OptionsFrames, EditingLanguagesAreNamedInTheirOwnLanguageAndTheDefaultIsBold)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const std::string first = f.Data().GetDefaultLangCode();
    AddDataLanguage(f, "RU");
    // The combo is refilled after Russian is added, so it lists the new language.
    f.Gui().FillLanguageCombo();
    QComboBox* combo = f.Window().LanguageCombo();
    const int russian = combo->findData("RU");
    const int standard = combo->findData(QString::fromStdString(first));
    ASSERT_GE(russian, 0);
    ASSERT_GE(standard, 0);
    // The combo marks the catalog's default language in bold through the item font role.
    EXPECT_TRUE(combo->itemData(standard, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(combo->itemData(russian, Qt::FontRole).value<QFont>().bold());

    // The user picks Russian with the arrow keys.
    combo->setFocus();
    // Steps toward the Russian entry with arrow keys in whichever direction is needed. If a key
    // does not change the index, the ASSERT stops the loop instead of letting it run forever.
    while (combo->currentIndex() != russian) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, before < russian ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(combo->currentIndex(), before);
    }
    // The switch reaches the catalog after the key events, so the test waits for the current
    // language to become RU.
    EXPECT_TRUE(WaitFor([&] { return f.Data().GetCurrentLangCode() == "RU"; }));
    // Status panel 3 names the current language in its own language.
    const QString panel = QString::fromStdString(f.Gui().StatusText(3));
    EXPECT_TRUE(panel.contains(QString::fromUtf8("Русский"))) << panel.toStdString();

    QMenu menu;
    // The menu is filled into a local QMenu. Its entries show the code, two spaces, then the
    // native name.
    f.Gui().FillLanguageMenu(&menu);
    QStringList entries;
    for (QAction* entry : menu.actions())
        entries << entry->text();
    EXPECT_TRUE(entries.join("|").contains(QString::fromUtf8("RU  Русский"))) << entries.join("|").toStdString();
}

}  // namespace
