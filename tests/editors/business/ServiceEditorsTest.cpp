// The service editors in the main window on a real catalog: a new service
// gets its generated identifier; Cancel restores the price terms; a package
// holding another service saves; a custom template that is not well-formed
// XML is refused with the line of the fault; looking through the template
// types stores nothing.
#include "BusinessPaneHelpers.h"

#include "editors/Registration.h"
#include "editors/RightClick.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "gui/FindReplace.h"
#include "gui/UiText.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/TolvexObjectContext.h"
#include <QMenu>
#include <QTimer>

#include <QCheckBox>
#include <QRadioButton>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace business_test;
using UiText::Q;
using UiText::S;

namespace {

// A new service through the windows, saved; its item id.
int NewService(TMainWindowFixture& f, const QString& name)
{
    // Opens the editor for a new item through the action string. Processing events lets its frames
    // build before the name field is looked up.
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=3301&ParentItemId=100001", false);
    QCoreApplication::processEvents();
    // Without a name field, the item is saved under whatever name the editor gave it.
    if (auto* edit = Find<QLineEdit>(f, "edtName"))
        TypeOver(edit, name);
    PressSave(f);
    // After the save, the editor holds the committed item's id; callers assert it is above 0.
    return f.Editor().GetItemId();
}

// The service's currency as committed: its member of the service class.
std::string StoredCurrency(TMainWindowFixture& f, int service)
{
    TTolvexObjectContext& classes = f.Root().ObjectContext();
    // Class and member ids are looked up by name from the object context, not fixed.
    const int classId = classes.GetClassId("Service");
    TAbstractCClassDefinition* definition = classes.GetClassDefinition(classId);
    // Returns readable text when the class is undefined, so the comparison fails with a message.
    if (!definition)
        return "no class \"Service\"";
    return Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                            std::to_string(service) + " AND ClassId = " + std::to_string(classId) +
                            " AND MemberId = " + std::to_string(definition->GetMemberId("CurrencyCode")));
}

}  // namespace

namespace {

class ServiceEditors : public ::testing::Test {
protected:
    // Builds the main window with false; the advanced fixture passes true. CreateAndOpen returns
    // "" on success.
    ServiceEditors() : f(RegisterFrameworkClasses, false) { EXPECT_EQ(f.CreateAndOpen(), ""); }
    TMainWindowFixture f;
};

TEST_F(ServiceEditors, ANewServiceStoresItsGeneratedIdentifierAndCancelRestoresTheTerms)
{
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=-2&ItemType=3301&ParentItemId=100001", false);
    QCoreApplication::processEvents();
    auto* guid = Find<QLineEdit>(f, "edtGuid");
    ASSERT_NE(guid, nullptr);
    const QString generated = guid->text();
    // The generated identifier is 32 uppercase hexadecimal digits.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(generated).hasMatch()) << generated.toStdString();
    Shoot(f, "service-properties");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const int service = f.Editor().GetItemId();
    // Matches any committed string of the item equal to the generated identifier.
    const std::string committed = "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                  std::to_string(service) + " AND StringValue = '" + generated.toStdString() + "'";
    EXPECT_EQ(Committed(f, committed), generated.toStdString());

    ShowTab(f, "Service-price");
    auto* oneTime = Find<QRadioButton>(f, "rbOneTime");
    ASSERT_NE(oneTime, nullptr);
    EXPECT_TRUE(Find<QRadioButton>(f, "rbRecurring")->isChecked());
    // Switching to one-time disables the period combo.
    oneTime->click();
    EXPECT_FALSE(Find<QComboBox>(f, "cbPeriod")->isEnabled()) << "a one-time service has no period";
    TypeOver(Find<QLineEdit>(f, "edtCost"), "12499.99");
    Shoot(f, "service-price");
    // Cancel discards the one-time choice and the cost.
    PressCancel(f);
    QCoreApplication::processEvents();
    OpenItem(f, service, "Service-price");
    // On reopening, the cost is empty and recurring is still chosen.
    EXPECT_TRUE(Find<QLineEdit>(f, "edtCost")->text().isEmpty());
    EXPECT_FALSE(Find<QRadioButton>(f, "rbOneTime")->isChecked());
}

// A service without a currency shows the catalog's and stores it with the
// terms; a subscription whose end is unticked keeps no period limits.
TEST_F(ServiceEditors, TheCatalogCurrencyIsStoredAndASubscriptionWithoutEndKeepsNoLimits)
{
    // Not the currency a new catalog starts with: what shows is the catalog's.
    const std::string currency = "CHF";
    // Sets the catalog's default currency before the service exists.
    f.Root().Catalog().SetCatalogProperty(kPropertyDefaultCurrency, currency, f.Main(), f.Data().GetCatalogCode());
    const int service = NewService(f, "Hosting");
    ASSERT_GT(service, 0);
    OpenItem(f, service, "Service-price");
    // The combo's item data holds the currency code, which is compared rather than the shown text.
    EXPECT_EQ(S(Find<QComboBox>(f, "cbCurrency")->currentData().toString()), currency);
    auto* ends = Find<QCheckBox>(f, "chkEnds");
    ASSERT_NE(ends, nullptr);
    EXPECT_FALSE(ends->isChecked());
    // The maximum is disabled while the end box is unticked.
    EXPECT_FALSE(Find<QLineEdit>(f, "edtMaxPeriods")->isEnabled());
    ends->click();
    TypeOver(Find<QLineEdit>(f, "edtMinPeriods"), "2");
    TypeOver(Find<QLineEdit>(f, "edtMaxPeriods"), "5");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(StoredCurrency(f, service), currency) << "stored with the terms";

    OpenItem(f, service, "Service-price");
    ASSERT_TRUE(Find<QCheckBox>(f, "chkEnds")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(f, "edtMinPeriods")->text(), "2");
    EXPECT_EQ(Find<QLineEdit>(f, "edtMaxPeriods")->text(), "5");
    Find<QCheckBox>(f, "chkEnds")->click();
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    OpenItem(f, service, "Service-price");
    EXPECT_FALSE(Find<QCheckBox>(f, "chkEnds")->isChecked());
    // After unticking, both limits reload as "0".
    EXPECT_EQ(Find<QLineEdit>(f, "edtMinPeriods")->text(), "0");
    EXPECT_EQ(Find<QLineEdit>(f, "edtMaxPeriods")->text(), "0");
}

// Ticking "Subscription will end after certain number of periods" without a
// maximum above 0 would be stored as a subscription that does not end: the
// save refuses it, naming the maximum; with one, the box is kept.
TEST_F(ServiceEditors, ASubscriptionTickedToEndIsRefusedUntilItsMaximumIsAboveZero)
{
    const int service = NewService(f, "Hosting");
    ASSERT_GT(service, 0);
    OpenItem(f, service, "Service-price");
    auto* ends = Find<QCheckBox>(f, "chkEnds");
    ASSERT_NE(ends, nullptr);
    ends->setFocus();
    // Ticks the box through the keyboard, with focus and Space.
    QTest::keyClick(ends, Qt::Key_Space);
    ASSERT_TRUE(ends->isChecked());
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{
                  "\"Maximum periods\" must be above 0 for a subscription that ends after a number of periods."});
    // The refused save leaves the edit pending.
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "the ticked box stays as the user left it";
    TypeOver(Find<QLineEdit>(f, "edtMaxPeriods"), "12");
    PressSave(f);
    // With a maximum of 12 the save goes through and nothing is left pending.
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    OpenItem(f, service, "Service-price");
    EXPECT_TRUE(Find<QCheckBox>(f, "chkEnds")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(f, "edtMaxPeriods")->text(), "12");
}

}  // namespace

namespace {

class AdvancedServiceEditors : public ::testing::Test {
protected:
    AdvancedServiceEditors() : f(RegisterFrameworkClasses, true) { EXPECT_EQ(f.CreateAndOpen(), ""); }
    TMainWindowFixture f;
};

TEST_F(AdvancedServiceEditors, APackageHoldingAnotherServiceSaves)
{
    const int hosting = NewService(f, "Hosting");
    // Read before the next NewService replaces the editor's fields.
    const std::string hostingGuid = S(Find<QLineEdit>(f, "edtGuid")->text());
    const int bundle = NewService(f, "Bundle");
    ShowTab(f, "ServicePackages-basic");
    auto* isPackage = Find<QCheckBox>(f, "chkIsPackage");
    ASSERT_NE(isPackage, nullptr);
    // Adding services is disabled until the box is ticked.
    EXPECT_FALSE(Find<QPushButton>(f, "btnAddService")->isEnabled()) << "not a package yet";
    isPackage->click();
    // The handler is registered before the click that opens the dialog and drives it from inside.
    WhenShown([&](TfrmFrameContainer& dialog) {
        auto* service = dialog.findChild<QComboBox*>("cbService");
        ASSERT_NE(service, nullptr);
        // The combo's item data holds service identifiers, so Hosting is found and chosen by its
        // identifier.
        EXPECT_GE(service->findData(Q(hostingGuid)), 0);
        service->setCurrentIndex(service->findData(Q(hostingGuid)));
        QTest::keyClicks(dialog.findChild<QLineEdit*>("edtRestrictions"), "one per order");
        dialog.btnContainerOk->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnAddService"), Qt::LeftButton);
    auto* list = Find<QTreeWidget>(f, "lvServices");
    // The chosen service shows in the list with its name in column 1.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Hosting");
    Shoot(f, "service-packages");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // The committed value of class 1015, member 1 on the bundle is Hosting's identifier.
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(bundle) + " AND ClassId = 1015 AND MemberId = 1"),
              hostingGuid);
    (void)hosting;

    // A package is not offered as a service another package holds.
    const int other = NewService(f, "Other");
    ShowTab(f, "ServicePackages-basic");
    Find<QCheckBox>(f, "chkIsPackage")->click();
    WhenShown([&](TfrmFrameContainer& dialog) {
        auto* service = dialog.findChild<QComboBox*>("cbService");
        EXPECT_GE(service->findText("Hosting"), 0);
        // Bundle, now a package, is missing from the choices while Hosting remains.
        EXPECT_LT(service->findText("Bundle"), 0);
        dialog.btnContainerCancel->click();
    });
    QTest::mouseClick(Find<QPushButton>(f, "btnAddService"), Qt::LeftButton);
    (void)other;
}

TEST_F(AdvancedServiceEditors, ACustomTemplateThatIsNoXmlIsRefusedWithItsLine)
{
    const int service = NewService(f, "Hosting");
    // AllRows snapshots the committed data so that RowsChanged can report any difference after the
    // save.
    const std::string before = AllRows(f);
    ShowTab(f, "CustomTemplateEditor-basic");
    auto* types = Find<QListWidget>(f, "lvTypes");
    ASSERT_NE(types, nullptr);
    ASSERT_GE(types->count(), 2);
    // Looking through the types stores nothing.
    types->setCurrentRow(1);
    types->setCurrentRow(0);
    PressSave(f);
    // An empty difference means the save wrote nothing.
    EXPECT_EQ(RowsChanged(before, AllRows(f)), "");

    auto* source = Find<TSourceTextEdit>(f, "edtTemplate");
    source->SetText("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">\n"
                    "<xsl:template match=\"/\">\n<b><i>x</b></i>\n</xsl:template>\n</xsl:stylesheet>\n");
    // Ticks the first type, so its template is what the save checks.
    types->item(0)->setCheckState(Qt::Checked);
    Shoot(f, "service-custom-template");
    PressSave(f);
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().rfind("Line 3:", 0), 0u) << errors.front();
    // No instance of class 1014 was committed for the refused template.
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(service) + " AND ClassId = 1014"),
              "0");

    // Mended, it saves; the other type keeps its default text.
    source->SetText("<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\"/>");
    PressSave(f);
    // One instance is committed, for the ticked type only.
    EXPECT_EQ(Committed(f, "SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(service) + " AND ClassId = 1014"),
              "1");
}

// The template's source editor offers the program's find and replace
// besides its own entries and the check; Find opens the shared find dialog
// on the template's text.
TEST_F(AdvancedServiceEditors, TheTemplatesMenuOffersFindReplaceAndTheCheck)
{
    NewService(f, "Hosting");
    ShowTab(f, "CustomTemplateEditor-basic");
    auto* source = Find<TSourceTextEdit>(f, "edtTemplate");
    ASSERT_NE(source, nullptr);
    // The program's shared find and replace, which the menu's Find must open.
    TFindReplace* find = TFindReplace::Current();
    ASSERT_NE(find, nullptr) << "the main window's find and replace";
    QStringList entries;
    bool findEnabled = false;
    // Runs once the right-click menu is up. It records the entries and then triggers Find with
    // Return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no popup, it returns and leaves entries empty, so the checks below fail rather than
        // wait.
        if (!menu)
            return;
        QAction* findAction = nullptr;
        for (QAction* entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            // Drops the accelerator mark and the shortcut after the tab. For example,
            // "&Find\tCtrl+F" becomes "Find".
            const QString text = entry->text().remove('&').section('\t', 0, 0);
            entries << text;
            if (text == "Find") {
                findAction = entry;
                findEnabled = entry->isEnabled();
            }
        }
        if (!findAction) {
            // Without Find, it closes the menu so that RightClickAt returns.
            menu->close();
            return;
        }
        menu->setActiveAction(findAction);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    RightClickAt(source->viewport(), source->viewport()->rect().center());
    QCoreApplication::processEvents();
    for (const char* entry : {"Find", "Find Next", "Replace", "Validate XML"})
        EXPECT_TRUE(entries.contains(entry)) << entry << " in " << S(entries.join(", "));
    EXPECT_TRUE(findEnabled);
    ASSERT_NE(find->FindDialog(), nullptr);
    EXPECT_TRUE(find->FindDialog()->isVisible());
    // Closes the shared dialog.
    find->FindDialog()->close();
}

}  // namespace

namespace {

// A number of periods or of ordered units emptied by the user is refused
// with the field's name and the stored number stays; it is never stored as 0.
TEST_F(AdvancedServiceEditors, AnEmptiedCountIsRefusedNamingTheFieldAndTheStoredOneStays)
{
    const int service = NewService(f, "Hosting");
    ASSERT_GT(service, 0);
    // Each entry names the tab, the field and the caption the refusal must quote.
    const struct {
        const char* tab;
        const char* control;
        std::string caption;
    } counts[] = {{"Service-price", "edtFreeTrialNumPeriods", "Free trial: number of periods"},
                  {"Service-price", "edtTrialNumPeriods", "Trial: number of periods"},
                  {"ServiceInit-basic", "edtExpirationTerm", "Expiration After"},
                  {"ServiceInit-basic", "edtQuantity", "Quantity"}};
    for (const auto& count : counts) {
        SCOPED_TRACE(count.control);
        OpenItem(f, service, count.tab);
        auto* edit = Find<QLineEdit>(f, count.control);
        ASSERT_NE(edit, nullptr);
        TypeOver(edit, "7");
        PressSave(f);
        // The typed 7 is committed first, so there is a stored value to keep.
        EXPECT_FALSE(f.Editor().Context()->IsModified());
        // Counts the boxes shown so far, so only the new one is compared.
        const std::size_t boxes = f.Boxes().Messages("error").size();
        // The emptied field must be refused, not stored as 0.
        TypeOver(edit, "");
        PressSave(f);
        const std::vector<std::string> errors = f.Boxes().Messages("error");
        ASSERT_EQ(errors.size(), boxes + 1);
        EXPECT_EQ(errors.back(), "Enter a value for \"" + count.caption + "\".");
        EXPECT_TRUE(f.Editor().Context()->IsModified()) << "the emptied field stays as the user left it";
        // Cancel discards the empty field; on reopening, the field shows 7 again.
        PressCancel(f);
        QCoreApplication::processEvents();
        OpenItem(f, service, count.tab);
        EXPECT_EQ(Find<QLineEdit>(f, count.control)->text(), "7");
    }
}

TEST_F(AdvancedServiceEditors, ADuplicateIdentifierIsRefusedAndAProviderIdentifierAloneIsSaved)
{
    NewService(f, "Hosting");
    const QString taken = Find<QLineEdit>(f, "edtGuid")->text();
    const int mail = NewService(f, "Mail");
    // Types the first service's identifier into the second.
    TypeOver(Find<QLineEdit>(f, "edtGuid"), taken);
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Another service has the GUID \"" + S(taken) + "\"."});
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "what was typed stays";
    // A distinct 32-digit identifier is accepted.
    TypeOver(Find<QLineEdit>(f, "edtGuid"), "0123456789ABCDEF0123456789ABCDEF");
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());

    ShowTab(f, "ServiceInit-basic");
    auto* provider = Find<QLineEdit>(f, "edtServiceProviderGuid");
    ASSERT_NE(provider, nullptr);
    TypeOver(provider, "PROVIDER-1");
    Shoot(f, "service-init");
    PressSave(f);
    // The provider identifier, typed on its own, is committed for the Mail service.
    EXPECT_EQ(Committed(f, "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(mail) + " AND StringValue = 'PROVIDER-1'"),
              "PROVIDER-1");
}

}  // namespace

namespace {

TEST_F(AdvancedServiceEditors, AFieldWithoutANameIsAskedForAgainWithWhatWasTyped)
{
    NewService(f, "Hosting");
    // Picks the first tab widget in the pane and selects the tab captioned "Fields".
    auto* tabs = f.EditorPane()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == "Fields")
            tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    auto* add = Find<QPushButton>(f, "btnListDataAdd");
    ASSERT_NE(add, nullptr);
    int shown = 0;
    // The handler is a std::function so that it can re-register itself. On the first showing it
    // types only the tag, queues itself for the next showing and presses OK. On the second showing
    // it checks the kept tag and adds the name.
    std::function<void(TfrmFrameContainer&)> answer = [&](TfrmFrameContainer& dialog) {
        ++shown;
        auto* name = dialog.findChild<QLineEdit*>("edtFieldName");
        auto* tag = dialog.findChild<QLineEdit*>("edtFieldTag");
        ASSERT_TRUE(name && tag);
        if (shown == 1) {
            QTest::keyClicks(tag, "domain");
            WhenShown(answer);
        } else {
            EXPECT_EQ(tag->text(), "domain") << "shown again with what was typed";
            QTest::keyClicks(name, "Domain name");
        }
        dialog.btnContainerOk->click();
    };
    WhenShown(answer);
    QTest::mouseClick(add, Qt::LeftButton);
    // Waits until the dialog has been shown a second time.
    ASSERT_TRUE(WaitFor([&] { return shown == 2; }));
    // The one refusal between the two showings asks for the field name.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Enter field name"});
    auto* list = Find<QTreeWidget>(f, "lvListData");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Only the second, named entry is listed.
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Domain name");
}

}  // namespace
