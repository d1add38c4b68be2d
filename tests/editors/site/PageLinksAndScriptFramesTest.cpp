// The page links, meta tags, script properties and web page tabs in the main
// window's editor pane on a real catalog: edited through their controls,
// saved, cancelled, and what the generated page shows afterwards.
#include "EditorPaneHelpers.h"

#include "catalog/CatalogPageGeneration.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/site/page/FramePageLinks.h"
#include "editors/site/html/dialogs/HyperlinkFrame.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "generation/Transformer.h"
#include "publishing/ImportedItems.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/ObjectCollection.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Item type passed with kHomePageItemId whenever the home page is opened for its links editor or
// checked in the advanced tab test; OpenWithEditor forwards it unchanged to OpenItemWithEditor.
constexpr int kHomeType = 4001;
// Item id of the page used as parent of every new child page, as the page picked in the link
// dialog, and as the target whose link address shows as "100003.html", which is this id followed
// by ".html".
constexpr int kAboutUs = 100003;

// A control of the open editor (the editors of an item left before are gone first).
// Opens an item in the editor pane with one editor of its item type, its place
// read from the catalog as the tree does, and shows the editor's tab.
bool OpenWithEditor(TMainWindowFixture& f, int itemId, int itemType, const char* editor, const char* tab)
{
    // Called with zero ids and empty strings before every open, so each open in a test starts from
    // the same pane state whatever was shown before.
    f.Editor().PrepareOpen(0, 0, "", "");
    // The same id goes into both item arguments and no widget is passed, so the editor is chosen
    // purely by the type and editor names given.
    const bool opened = f.Editor().OpenItemWithEditor(itemId, itemId, itemType, editor, "", nullptr);
    // Runs pending events so work queued by the open is done before the tab is looked up by name.
    QCoreApplication::processEvents();
    // False when either the open or the tab switch fails; the tab is only tried after a successful
    // open, so callers' EXPECT or ASSERT covers both.
    return opened && f.Editor().Container()->ActivateTabByName(tab);
}

void OpenMetaTags(TMainWindowFixture& f, int itemId)
{
    // Every caller's page is opened as kInfoPageType here, the home page included (the expiry test
    // opens kHomePageItemId through this), unlike the links tests which open the home page as
    // kHomeType.
    EXPECT_TRUE(OpenWithEditor(f, itemId, kInfoPageType, "CommonWebPageMetaTags", "WebPageMetaTagsEditor-properties"));
}

// Answers the next dialog window with Act once it shows.
void WhenShown(const std::function<void(TfrmFrameContainer&)>& act)
{
    // A zero-delay timer runs the check from the event loop, so it fires while the caller is
    // blocked inside the dialog's modal loop; it must therefore be set up before the click that
    // opens the dialog.
    QTimer::singleShot(0, [act] {
        TfrmFrameContainer* window = nullptr;
        // Polls for up to 60000 ms until the active modal widget is a frame container; the
        // assignment inside the predicate keeps the window found.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget())); }, 60000));
        // An ASSERT inside the lambda only leaves the lambda, so when no dialog shows the test
        // fails and the action is never run.
        ASSERT_NE(window, nullptr);
        act(*window);
    });
}

// The link dialog answered on its hyperlink tab.
void AnswerAddress(const QString& address, const QString& caption, const char* screenshot = nullptr)
{
    // Address, caption and screenshot name are captured by value because the lambda runs later,
    // after this function has returned.
    WhenShown([=](TfrmFrameContainer& window) {
        // The hyperlink tab's frame is made when the tab first shows.
        if (auto* tabs = window.findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).contains("Hyperlink"))
                    tabs->setCurrentIndex(i);
        // Lets the tab switch finish so the hyperlink frame exists before it is searched for.
        QCoreApplication::processEvents();
        auto* link = window.findChild<THyperlinkFrame*>();
        // Without the frame the dialog is cancelled, so its modal loop still ends and the test
        // goes on instead of waiting forever.
        if (!link) {
            ADD_FAILURE() << "no hyperlink tab";
            window.btnContainerCancel->click();
            return;
        }
        link->AddressEdit()->setText(address);
        link->CaptionEdit()->setText(caption);
        // A picture is saved only when the environment variable names a directory and the caller
        // gave a name, e.g. "page-links-dialog" gives "site-page-links-dialog.png" in that
        // directory.
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"); dir && screenshot)
            window.grab().save(QString("%1/site-%2.png").arg(dir, screenshot));
        // Ok closes the dialog with the typed address and caption, returning control to the click
        // that opened it.
        window.btnContainerOk->click();
    });
}

// The link dialog looked at and closed untouched (Ok when it is offered,
// else Cancel): its tab captions (joined by "|"), the tab it opened on and
// the address it shows.
void AnswerAsShown(std::string& tabs, int& openedOn, std::string& address)
{
    // The three outputs are captured by reference, so they must outlive the dialog; each caller
    // declares them before the click, and the click only returns once the dialog has closed.
    WhenShown([&](TfrmFrameContainer& window) {
        if (auto* tabWidget = window.findChild<QTabWidget*>()) {
            QStringList captions;
            for (int i = 0; i < tabWidget->count(); ++i)
                captions << tabWidget->tabText(i).remove('&');
            tabs = captions.join('|').toStdString();
            // Zero-based index of the tab the dialog opened on; left as the caller's value when
            // the dialog has no tab widget.
            openedOn = tabWidget->currentIndex();
        }
        // The address stays as the caller set it when no hyperlink frame exists in the dialog.
        if (auto* link = window.findChild<THyperlinkFrame*>())
            address = link->AddressEdit()->text().toStdString();
        // Ok can be disabled, e.g. while no page is highlighted, so Cancel is the fallback that
        // still closes the dialog untouched.
        if (window.btnContainerOk->isEnabled())
            window.btnContainerOk->click();
        else
            window.btnContainerCancel->click();
    });
}

// The link dialog answered with a page of the page picker.
void AnswerPage(int itemId)
{
    WhenShown([=](TfrmFrameContainer& window) {
        // The page tab's frame is made when the tab first shows.
        if (auto* tabs = window.findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).contains("Page"))
                    tabs->setCurrentIndex(i);
        // Lets the tab switch build the page picker frame before it is searched for.
        QCoreApplication::processEvents();
        auto* picker = window.findChild<TSelectPageFrame*>();
        ASSERT_NE(picker, nullptr);
        // Every node of the picker's tree is checked; each one carrying the item id becomes
        // current, so the last match wins, and with no match the picker keeps the page it started
        // on.
        for (TTreeNode* node : picker->Manager().AllNodes())
            if (node->ItemId() == itemId)
                picker->Tree()->setCurrentIndex(picker->Tree()->Model().IndexOf(node));
        // Ok confirms the picked page, which the links frame then adds or applies.
        window.btnContainerOk->click();
    });
}

// The captions of the custom links under the first group, in order, joined by "|".
std::string CustomLinks(QTreeWidget& tree)
{
    QStringList captions;
    // Only the first top-level group is read; an empty tree gives a null group and the loop yields
    // an empty string.
    QTreeWidgetItem* group = tree.topLevelItem(0);
    // Entries drawn with the palette's disabled text brush are the grey default or parent entries
    // and are skipped, so a group holding only those gives "".
    for (int i = 0; group && i < group->childCount(); ++i)
        if (group->child(i)->foreground(0) != QBrush(tree.palette().brush(QPalette::Disabled, QPalette::Text)))
            captions << group->child(i)->text(0);
    return captions.join('|').toStdString();
}

// Each test gets a new main window fixture with a freshly created and opened catalog.
class PageLinksFrame : public ::testing::Test {
protected:
    // CreateAndOpen returns an empty string on success, else the error text, which the expectation
    // then prints.
    PageLinksFrame() : f(RegisterFrameworkClasses) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    // Opens the home page's links editor on its basic tab and hands back the tree, or null when
    // the frame is not found, which callers assert against.
    QTreeWidget* Open()
    {
        EXPECT_TRUE(OpenWithEditor(f, kHomePageItemId, kHomeType, "CommonPageLinks", "PageLinks-basic"));
        auto* frame = Find<TFramePageLinks>(f, "TFramePageLinks");
        return frame ? frame->Tree() : nullptr;
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(f, name); }
    // Used for clicks that may open a modal dialog: the mouse click blocks in the dialog's loop,
    // where a WhenShown handler set up earlier answers it.
    void Click(const char* name)
    {
        QPushButton* button = Button(name);
        ASSERT_NE(button, nullptr);
        // A disabled button fails the test by name instead of the click silently doing nothing.
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void Select(QTreeWidget& tree, const QString& caption)
    {
        // Exact, recursive match on the caption; the first item found is selected, so duplicate
        // captions always select the earlier one.
        const QList<QTreeWidgetItem*> found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        tree.setCurrentItem(found.front());
    }
    // Unlike Click, no events are processed afterwards; callers read the saved state straight
    // away.
    void Save() { QTest::mouseClick(f.SaveButton(), Qt::LeftButton); }

    TMainWindowFixture f;
};

TEST_F(PageLinksFrame, GroupNodeOffersTheStyleAndOnlyAdd)
{
    QTreeWidget* tree = Open();
    ASSERT_NE(tree, nullptr);
    // Without at least one group the rest of the test would index past the tree.
    ASSERT_GT(tree->topLevelItemCount(), 0) << "the shipped templates name link groups";
    QTreeWidgetItem* group = tree->topLevelItem(0);
    // The group caption joins the group name with the chosen link style in brackets.
    EXPECT_EQ(group->text(0), "MainMenu (Default links)");
    EXPECT_EQ(tree->currentItem(), group) << "the first group is selected";
    EXPECT_GT(group->childCount(), 0) << "the template's default links";
    EXPECT_TRUE(CustomLinks(*tree).empty()) << "default entries are grey";
    auto* style = Find<QComboBox>(f, "cbStyle");
    EXPECT_TRUE(style->isEnabled());
    EXPECT_EQ(style->currentText(), "Use default links");
    // The address box is hidden while a group, not a link, is selected.
    EXPECT_FALSE(Find<QLineEdit>(f, "edtUrl")->isVisibleTo(tree->parentWidget()));
    EXPECT_TRUE(Button("btnAdd")->isEnabled());
    // On a group only Add makes sense, so delete, edit and moving stay disabled.
    for (const char* name : {"btnDelete", "btnEdit", "btnUp", "btnDown"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;

    // A default entry: no style, its address shown, still only Add.
    tree->setCurrentItem(group->child(0));
    // The style list belongs to groups, so selecting an entry disables it.
    EXPECT_FALSE(style->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(f, "edtUrl")->isVisibleTo(tree->parentWidget()));
    EXPECT_TRUE(Button("btnAdd")->isEnabled());
    EXPECT_FALSE(Button("btnDelete")->isEnabled());

    // Only the page's own links: the defaults go.
    tree->setCurrentItem(group);
    // Key_End on the focused combo picks its last entry, which the next line shows to be "Only
    // custom links".
    style->setFocus();
    QTest::keyClick(style, Qt::Key_End);
    EXPECT_EQ(group->text(0), "MainMenu (Only custom links)");
    // Switching away from default links removes the grey default entries from the group.
    EXPECT_EQ(group->childCount(), 0);
    // The style change marks the editor modified, so the Cancel that follows has something to
    // undo.
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    // Cancel reloads the stored style, putting the default-links caption back.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "MainMenu (Default links)");
}

// Links › Add... › "Select Page": the page the picker holds selected is the one highlighted, and OK
// is offered exactly while a page is highlighted (a click on empty space leaves none).
TEST_F(PageLinksFrame, ThePagePickerShowsItsSelectedPageAndOffersOkOnlyWithOne)
{
    QTreeWidget* tree = Open();
    ASSERT_NE(tree, nullptr);
    bool checked = false;
    // The handler is set up before Click("btnAdd") below, since that click blocks in the dialog
    // the handler inspects.
    WhenShown([&](TfrmFrameContainer& window) {
        if (auto* tabs = window.findChild<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove('&') == "Select Page")
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto* picker = window.findChild<TSelectPageFrame*>();
        ASSERT_NE(picker, nullptr);
        // The picker's manager keeps its own selected node; the view's highlight is then checked
        // against it.
        const TTreeNode* selected = picker->Manager().GetSelectedNode();
        ASSERT_NE(selected, nullptr) << "the picker starts on a page";
        const QModelIndexList shown = picker->Tree()->selectionModel()->selectedIndexes();
        ASSERT_EQ(shown.size(), 1) << "the selected page is highlighted";
        // The one highlighted row must map back to the very node the manager reports.
        EXPECT_EQ(TTreeModel::NodeOf(shown.front()), selected);
        EXPECT_TRUE(window.btnContainerOk->isEnabled());
        // Clearing the view's selection stands in for a click on empty space; the Ok button must
        // follow it.
        picker->Tree()->clearSelection();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.btnContainerOk->isEnabled()) << "no page highlighted, no OK";
        // Set only after every check in the handler has run, so the wait below tells whether the
        // handler reached its end.
        checked = true;
        window.btnContainerCancel->click();
    });
    Click("btnAdd");
    // Fails the test when the dialog never showed or the handler stopped early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked; }, 60000));
}

TEST_F(PageLinksFrame, ParentsLinksAreFollowedByThePagesOwn)
{
    // A new information page under kAboutUs, so it has an ordinary page as parent.
    const int child = f.Root().Catalog().CreateItem(kInfoPageType, kAboutUs, 0, "shop", f.Main(), 0);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(OpenWithEditor(f, child, kInfoPageType, "CommonPageLinks", "PageLinks-basic"));
    QTreeWidget* tree = Find<TFramePageLinks>(f, "TFramePageLinks")->Tree();
    auto* style = Find<QComboBox>(f, "cbStyle");
    style->setFocus();
    // One Key_Down from the combo's current entry lands on "Use parent's links", which the next
    // line asserts.
    QTest::keyClick(style, Qt::Key_Down);
    ASSERT_EQ(style->currentText(), "Use parent's links");
    QTreeWidgetItem* group = tree->topLevelItem(0);
    // The group caption now names the parent's links as its style.
    EXPECT_EQ(group->text(0), "MainMenu (Parent's links)");
    ASSERT_GT(group->childCount(), 0) << "the parent page's menu";
    EXPECT_TRUE(CustomLinks(*tree).empty()) << "the parent's entries are grey";

    // The answer is set up before the Add click that opens the link dialog.
    AnswerAddress("https://partner.example/", "Our Partner");
    Click("btnAdd");
    group = tree->topLevelItem(0);
    // The new link is appended after the parent's grey entries, as the group's last child.
    EXPECT_EQ(group->child(group->childCount() - 1)->text(0), "Our Partner");
    Save();
    // The child's generated page carries the added address after saving.
    EXPECT_NE(GeneratePage(f, child).find("https://partner.example/"), std::string::npos);
}

TEST_F(PageLinksFrame, LinksAreAddedMovedAndDeletedUndoableUntilSave)
{
    QTreeWidget* tree = Open();
    ASSERT_NE(tree, nullptr);
    // Also saves a picture of the link dialog when the screenshot directory is set.
    AnswerAddress("https://partner.example/", "Our Partner", "page-links-dialog");
    Click("btnAdd");
    ASSERT_EQ(CustomLinks(*tree), "Our Partner");
    EXPECT_EQ(tree->currentItem()->text(0), "Our Partner") << "the new link is selected";
    EXPECT_EQ(Find<QLineEdit>(f, "edtUrl")->text(), "https://partner.example/");
    EXPECT_TRUE(Button("btnDelete")->isEnabled());
    EXPECT_TRUE(Button("btnEdit")->isEnabled());
    // Up stays disabled because moving above a grey default entry is not offered.
    EXPECT_FALSE(Button("btnUp")->isEnabled()) << "the previous sibling is a default entry";

    // Editing an address link opens on the address; closed untouched, the link stays as it was.
    std::string tabs, address;
    // Starts at -1 so an unchanged value shows the dialog had no tab widget.
    int openedOn = -1;
    AnswerAsShown(tabs, openedOn, address);
    // Edit on the selected address link opens the dialog on its hyperlink tab; closing it
    // untouched must leave the link alone.
    Click("btnEdit");
    EXPECT_EQ(tabs, "Enter Hyperlink|Select Page");
    EXPECT_EQ(openedOn, 0);
    EXPECT_EQ(address, "https://partner.example/") << "a scheme not listed shows whole, with \"(none)\"";
    ASSERT_EQ(CustomLinks(*tree), "Our Partner");
    EXPECT_EQ(Find<QLineEdit>(f, "edtUrl")->text(), "https://partner.example/");

    AnswerPage(kAboutUs);
    // Adds a second link pointing at the About Us page through the page picker.
    Click("btnAdd");
    ASSERT_EQ(CustomLinks(*tree), "Our Partner|About Us");
    // A page link's address is the page's id followed by ".html", here 100003.html for kAboutUs.
    EXPECT_EQ(Find<QLineEdit>(f, "edtUrl")->text(), "100003.html");
    // Down is disabled because About Us is now the last link.
    EXPECT_FALSE(Button("btnDown")->isEnabled());
    // Up swaps the two custom links, giving "About Us|Our Partner".
    Click("btnUp");
    EXPECT_EQ(CustomLinks(*tree), "About Us|Our Partner");
    EXPECT_EQ(tree->currentItem()->text(0), "About Us") << "the moved link stays selected";
    // Picture of the links editor after the move, taken only when screenshots are enabled.
    Shoot(f, "page-links");

    // Cancel drops every change.
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    // Cancel drops both added links and the move, leaving only grey entries.
    EXPECT_TRUE(CustomLinks(*tree).empty());
    // Nothing was saved, so the generated home page still lacks the partner address.
    EXPECT_EQ(GeneratePage(f, kHomePageItemId).find("partner.example"), std::string::npos);

    // Added, edited and saved: the generated page links to it.
    AnswerAddress("https://partner.example/", "Our Partner");
    // After Add the new link is selected, so the Edit below replaces it.
    Click("btnAdd");
    AnswerAddress("https://friends.example/", "Friends");
    // Editing replaces both address and caption, so "Our Partner" becomes "Friends".
    Click("btnEdit");
    ASSERT_EQ(CustomLinks(*tree), "Friends");
    Save();
    // Save clears the modified flag of the editing context.
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    std::string html = GeneratePage(f, kHomePageItemId);
    EXPECT_NE(html.find("https://friends.example/"), std::string::npos);
    EXPECT_NE(html.find("Friends"), std::string::npos);
    // The replaced partner address must not survive in the generated page.
    EXPECT_EQ(html.find("partner.example"), std::string::npos);

    // Deleting asks first; No keeps the link.
    Select(*tree, "Friends");
    // The answer is queued before the click, so the confirmation box raised by Delete takes No.
    f.Boxes().QueueAnswer(mrNo);
    Click("btnDelete");
    // No keeps the link; a second attempt with Yes then removes it.
    EXPECT_EQ(CustomLinks(*tree), "Friends");
    f.Boxes().QueueAnswer(mrYes);
    Click("btnDelete");
    EXPECT_TRUE(CustomLinks(*tree).empty());
    // Deleting a custom link leaves the group's default entries in place.
    EXPECT_GT(tree->topLevelItem(0)->childCount(), 0) << "the default entries stay";
    ASSERT_FALSE(f.Boxes().Messages("question").empty());
    // The question names the link's caption in quotes.
    EXPECT_EQ(f.Boxes().Messages("question").back(), "Do you really want to delete \"Friends\" link?");
    Save();
    // After saving the deletion the generated page no longer links to the deleted address.
    EXPECT_EQ(GeneratePage(f, kHomePageItemId).find("friends.example"), std::string::npos);

    // The stored links come back when the page is opened again.
    AnswerPage(kAboutUs);
    Click("btnAdd");
    // Saved before leaving so the added link is stored, not dropped with the pane's editors.
    Save();
    // Opening another page first forces the home page's links to be loaded again from storage.
    EXPECT_TRUE(OpenWithEditor(f, kAboutUs, kInfoPageType, "CommonPageLinks", "PageLinks-basic"));
    tree = Open();
    ASSERT_NE(tree, nullptr);
    // The reloaded list holds only the About Us link added last.
    EXPECT_EQ(CustomLinks(*tree), "About Us");
}

}  // namespace

namespace {

// The item's stored name as the first row the query returns, or an empty string when no row
// exists; no order is requested, so with several language rows any one may come back.
std::string StoredItemName(TMainWindowFixture& f, int itemId)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT StringValue FROM CStrings WHERE ItemId = :Id AND ClassId = 1 AND MemberId = 1");
    query->SetParam("Id", itemId);
    TAbstractRecordset& r = query->Open(true);
    return r.Eof() ? std::string() : FieldText(r, "StringValue");
}

TEST(ScriptPropertiesFrame, NameAndFileNameAreSavedForEveryLanguageAndCancelRestoresThem)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // A new script item created under the templates root.
    const int script = f.Root().Catalog().CreateItem(kScriptItemType, kTemplatesRootId, 0, "shop", f.Main(), 0);
    ASSERT_GT(script, 0);
    ASSERT_TRUE(
        OpenWithEditor(f, script, kScriptItemType, "CommonJavaScriptPropertiesEditor", "JavaScriptProperties-basic"));
    auto* name = Find<QLineEdit>(f, "edtScriptName");
    auto* fileName = Find<QLineEdit>(f, "edtScriptFileName");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(fileName, nullptr);
    // The id label shows the new item's id, and the version label reads "Unknown".
    EXPECT_EQ(Find<QLabel>(f, "lblScriptId")->text(), QString::number(script));
    EXPECT_EQ(Find<QLabel>(f, "lblVersion")->text(), "Unknown");
    // The name as loaded, kept to check that Cancel restores it.
    const QString original = name->text();

    name->selectAll();
    // With the text selected, typing replaces it rather than appending.
    QTest::keyClicks(name, "Slideshow");
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    // Cancel drops the typed name and reloads the stored one.
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(name->text(), original);

    name->selectAll();
    QTest::keyClicks(name, "Slideshow");
    // The main window's first status panel shows the name while it is typed, before any save.
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Template: Slideshow") << "the status bar follows the name as it is typed";
    QTest::keyClicks(fileName, "slideshow");
    Shoot(f, "script-properties");
    // One save stores both the name and the file name.
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // The stored name matches what was typed.
    EXPECT_EQ(StoredItemName(f, script), "Slideshow");
    {
        TQueryGuard query(f.Main());
        // The file name row is found by its value rather than by class and member, so only the
        // first matching row's language is checked.
        query->SetSQL("SELECT LangCode FROM CStrings WHERE ItemId = :Id AND StringValue = 'slideshow'");
        query->SetParam("Id", script);
        TAbstractRecordset& r = query->Open(true);
        ASSERT_FALSE(r.Eof()) << "the file name is stored";
        EXPECT_EQ(FieldText(r, "LangCode"), "XXX") << "the same in every language";
    }
}

// The item's stored names, language by language ("EN=name" lines in order).
std::string StoredNames(TMainWindowFixture& f, int itemId)
{
    // Rows are ordered by language code so the text is deterministic, e.g.
    // "EN=Gallery\nXXX=Gallery\n".
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT LangCode, StringValue FROM CStrings WHERE ItemId = :Id AND ClassId = 1 AND MemberId = 1 "
                  "ORDER BY LangCode");
    query->SetParam("Id", itemId);
    std::string lines;
    // One "code=value" line per stored row; an empty string when the item has no stored name.
    for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
        lines += FieldText(r, "LangCode") + "=" + FieldText(r, "StringValue") + "\n";
    return lines;
}

// A script as importing a template from an HTML page makes it: its name in
// the default language, its file name and its source for every language.
int ImportedScript(TMainWindowFixture& f, const std::string& baseName)
{
    TImportedItems items(f.Root(), f.Main(), "shop", f.Boxes());
    TQueryGuard query(f.Main());
    // The master template is the lowest item id of that type, found before any item is created.
    query->SetSQL("SELECT MIN(ItemId) AS Id FROM Items WHERE ItemType = " + std::to_string(kMasterTemplateType));
    const int master = static_cast<int>(query->Open(true).Field("Id").AsInteger());
    // The query guard is released here, before Create writes new items, rather than held to the
    // end of the function.
    query.Release();
    // The script is created under that master template.
    const int script = items.Create(kScriptItemType, master);
    items.SetName(script, baseName);
    // SetAltFileName reports success; a failure only fails the expectation and the script is still
    // returned.
    EXPECT_TRUE(items.SetAltFileName(script, baseName));
    // The source is stored once under kNoLanguageCode rather than per language.
    items.SetText(script, "JavaScript", kNoLanguageCode, "function go() {}");
    // Asks the shell to refresh the templates tree at the master's node so the new script can show
    // under it.
    f.Shell().ExecuteAction("Action=Refresh&Name=TermplatesTree&ItemId=" + std::to_string(master), false);
    return script;
}

bool TemplatesTreeShows(TMainWindowFixture& f, const QString& caption)
{
    QAbstractItemModel* model = f.Shell().CatalogUI()->TemplatesTreeView()->model();
    // Searches recursively from the model's first index for one exact caption match on the display
    // role.
    return !model->match(model->index(0, 0), Qt::DisplayRole, caption, 1, Qt::MatchRecursive | Qt::MatchExactly)
                .isEmpty();
}

// The imported script opened with both its tabs, as a click in the templates
// tree opens it: a new name typed on the properties tab is the script's name
// everywhere once saved, in every language, however the source tab was used.
TEST(ScriptPropertiesFrame, AnImportedScriptIsRenamedEverywhereBySave)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // The import names the script "slider" and gives it the same file name.
    const int script = ImportedScript(f, "slider");
    // The user opens the master template's node in the templates tree.
    TCatalogTreeView* tree = f.Shell().CatalogUI()->TemplatesTreeView();
    // The master template's node is found by its exact caption, "Harbor", anywhere in the tree.
    const QModelIndexList masters = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Harbor", 1,
                                                         Qt::MatchRecursive | Qt::MatchExactly);
    ASSERT_EQ(masters.size(), 1);
    // Expanding the node lets its children load; the wait below polls until the script's caption
    // appears.
    tree->expand(masters.front());
    ASSERT_TRUE(WaitFor([&] { return TemplatesTreeShows(f, "slider"); }));
    // OpenItem opens every editor of the script's type, so both the properties and source tabs
    // exist, unlike OpenWithEditor, which opens one.
    ASSERT_TRUE(f.Editor().OpenItem(script, script, kScriptItemType, nullptr, 0));
    QCoreApplication::processEvents();
    // The pane's caption label, checked to follow the typed name.
    auto* caption = f.Window().findChild<QLabel*>("pnlMainClientCaption");
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("JavaScriptProperties-basic"));
    auto* name = Find<QLineEdit>(f, "edtScriptName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "slider") << "the name the import gave";
    EXPECT_EQ(Find<QLineEdit>(f, "edtScriptFileName")->text(), "slider");

    TypeOver(name, "Gallery");
    // The caption follows the new name before any save.
    EXPECT_TRUE(caption->text().contains("Gallery")) << caption->text().toStdString();
    // The user looks at the source before saving, and comes back.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("JavaScriptProperties-basic"));
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // Both language rows hold the new name, so neither keeps "slider".
    EXPECT_EQ(StoredNames(f, script), "EN=Gallery\nXXX=Gallery\n") << "no language keeps the old name";
    EXPECT_EQ(name->text(), "Gallery");
    EXPECT_TRUE(caption->text().contains("Gallery")) << caption->text().toStdString();
    // The templates tree picks up the new caption after the save, and the old caption is gone.
    EXPECT_TRUE(WaitFor([&] { return TemplatesTreeShows(f, "Gallery"); }));
    EXPECT_FALSE(TemplatesTreeShows(f, "slider"));
    // The data layer reads the new name for the default language too.
    EXPECT_EQ(f.Data().GetItemName(script, f.Main(), "EN"), "Gallery");
}

}  // namespace

namespace {

// A page under an ordinary page, whose meta values may come from its parent.
int AddChildPage(TMainWindowFixture& f)
{
    // The new page sits under kAboutUs, so it has a parent whose meta values can apply.
    return f.Root().Catalog().CreateItem(kInfoPageType, kAboutUs, 0, "shop", f.Main(), 0);
}

// The "other language" and "other dialect" texts of a page's meta tags are
// kept for each data language: typed in the first language, the data
// language switched in the tool bar's list, typed again in the second, and
// one Save keeps both.
TEST(MetaTagsFrame, OtherLanguageTextsTypedAroundALanguageSwitchAreKeptInEach)
{
    // The second argument is true in each test that expects the advanced meta tags frame; the
    // simple-frame test leaves it out.
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // The language current before RU is added, used later to check the first language's stored
    // texts.
    const std::string first = f.Data().GetCurrentLangCode();
    AddDataLanguage(f, "RU");
    ASSERT_TRUE(OpenWithEditor(f, kHomePageItemId, kHomeType, "CommonWebPageMetaTags",
                               "WebPageMetaTagsEditor-properties"));
    // Every tab widget in the editor pane gets a mouse click on its "Languages" tab, so the field
    // is shown before typing into it.
    const auto typeInto = [&f](const char* name, const QString& text) {
        for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i).remove('&') == "Languages")
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        auto* edit = Find<QLineEdit>(f, name);
        ASSERT_NE(edit, nullptr) << name;
        // A hidden or disabled edit would take no keys, so the test stops here with the field's
        // name.
        ASSERT_TRUE(edit->isVisible() && edit->isEnabled()) << name;
        edit->setFocus();
        TypeOver(edit, text);
    };
    typeInto("edtLanguageOther", "Language EN");
    typeInto("edtDialectOther", "Dialect EN");
    // Refills the tool bar's list so the newly added RU language is offered.
    f.Gui().FillLanguageCombo();
    QComboBox* combo = f.Window().LanguageCombo();
    const int russian = combo->findData("RU");
    ASSERT_GE(russian, 0);
    combo->setFocus();
    // The combo moves one key press at a time, as a user would, so its own change handling runs
    // for each step.
    while (combo->currentIndex() != russian) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, before < russian ? Qt::Key_Down : Qt::Key_Up);
        // Stops the loop when a key press fails to move the index, which would otherwise spin
        // forever.
        ASSERT_NE(combo->currentIndex(), before);
    }
    // The data language follows the combo asynchronously, so the test waits for it before typing
    // again.
    ASSERT_TRUE(WaitFor([&] { return f.Data().GetCurrentLangCode() == "RU"; }));
    QCoreApplication::processEvents();
    typeInto("edtLanguageOther", "Language RU");
    typeInto("edtDialectOther", "Dialect RU");
    PressSave(f);
    // The save must raise no error messages at all.
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    // Reads one stored string of the home page by member and language; "(none)" marks an absent
    // row so it differs from an empty value.
    const auto stored = [&f](int member, const std::string& lang) {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT StringValue FROM CStrings WHERE CatalogCode = :Code AND ItemId = :Id AND ClassId = 13 "
                      "AND MemberId = :Member AND LangCode = :Lang");
        query->SetParam("Code", f.Data().GetCatalogCode());
        query->SetParam("Id", kHomePageItemId);
        query->SetParam("Member", member);
        query->SetParam("Lang", lang);
        TAbstractRecordset& r = query->Open(true);
        return r.Eof() ? std::string("(none)") : FieldText(r, "StringValue");
    };
    // Members 2 and 6 hold the two texts, each kept under the language it was typed in.
    EXPECT_EQ(stored(2, "RU"), "Language RU");
    EXPECT_EQ(stored(6, "RU"), "Dialect RU");
    EXPECT_EQ(stored(2, first), "Language EN");
    EXPECT_EQ(stored(6, first), "Dialect EN");
}

// The page's values in a language, "class/member=value" lines in order.
std::string PageValuesIn(TMainWindowFixture& f, int itemId, const std::string& lang)
{
    TQueryGuard query(f.Main());
    // Strings, texts and numbers are merged with UNION ALL; the column names come from the first
    // select, hence the alias Value, and ORDER BY 1, 2 sorts by class then member.
    query->SetSQL("SELECT ClassId, MemberId, StringValue AS Value FROM CStrings WHERE ItemId = :Id AND LangCode = :Lang "
                  "UNION ALL SELECT ClassId, MemberId, TextValue FROM CText WHERE ItemId = :Id AND LangCode = :Lang "
                  "UNION ALL SELECT ClassId, MemberId, NumberValue FROM CNumbers WHERE ItemId = :Id AND LangCode = :Lang "
                  "ORDER BY 1, 2");
    query->SetParam("Id", itemId);
    query->SetParam("Lang", lang);
    std::string lines;
    // One "class/member=value" line per stored value; an empty string when the page has nothing in
    // that language.
    for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
        lines += FieldText(r, "ClassId") + "/" + FieldText(r, "MemberId") + "=" + FieldText(r, "Value") + "\n";
    return lines;
}

// A description and keywords typed in the default language show in the
// second language as a fallback; a title typed there alone leaves them
// unstored in it, so that an edit in the default language later reaches
// the second language's page too.
TEST(MetaTagsFrame, ValuesShownFromTheDefaultLanguageAreNotStoredIntoAnother)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // The test names EN as the default language later, so it stops here if the catalog's default
    // differs.
    ASSERT_EQ(f.Data().GetDefaultLangCode(), "EN");
    AddDataLanguage(f, "RU");
    ASSERT_TRUE(OpenWithEditor(f, kHomePageItemId, kHomeType, "CommonWebPageMetaTags",
                               "WebPageMetaTagsEditor-properties"));
    // Same key-by-key language switch as the previous test, waiting until the data language
    // follows.
    const auto switchTo = [&f](const char* lang) {
        f.Gui().FillLanguageCombo();
        QComboBox* combo = f.Window().LanguageCombo();
        const int wanted = combo->findData(lang);
        ASSERT_GE(wanted, 0);
        combo->setFocus();
        while (combo->currentIndex() != wanted) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, before < wanted ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(combo->currentIndex(), before);
        }
        ASSERT_TRUE(WaitFor([&] { return f.Data().GetCurrentLangCode() == lang; }));
        QCoreApplication::processEvents();
    };
    // Select all, Delete, then typing works alike for line and plain-text edits, replacing any
    // earlier text.
    const auto typeOver = [&f](const char* name, const QString& text) {
        QWidget* control = Find<QWidget>(f, name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_TRUE(control->isVisible() && control->isEnabled()) << name;
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Delete);
        QTest::keyClicks(control, text);
    };
    // Reads a plain-text edit's current contents as displayed.
    const auto shown = [&f](const char* name) { return Find<QPlainTextEdit>(f, name)->toPlainText(); };
    typeOver("memMetaDescription", "Kites for every wind");
    typeOver("memMetaKeywords", "kites, wind");
    switchTo("RU");
    // With nothing stored in RU, the description typed in EN shows there.
    EXPECT_EQ(shown("memMetaDescription"), "Kites for every wind") << "the default language shows through";
    // Only the title is typed in RU; description and keywords are left as shown.
    typeOver("edtTitle", "Vozdushnye zmei");
    // Switching back to EN before saving; one save keeps both languages' edits.
    switchTo("EN");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::string russian = PageValuesIn(f, kHomePageItemId, "RU");
    EXPECT_NE(russian.find("=Vozdushnye zmei\n"), std::string::npos) << russian;
    // The RU rows must hold none of the EN description or keywords, in either capitalisation.
    EXPECT_EQ(russian.find("Kites"), std::string::npos) << russian;
    EXPECT_EQ(russian.find("kites"), std::string::npos) << russian;

    // A later edit in the default language reaches the second language.
    typeOver("memMetaDescription", "Kites for calm days");
    // The changed EN description is saved while EN is current.
    PressSave(f);
    switchTo("RU");
    // RU shows the new EN description because none was stored for RU.
    EXPECT_EQ(shown("memMetaDescription"), "Kites for calm days");
    EXPECT_EQ(shown("memMetaKeywords"), "kites, wind");
    // Switching language after the save leaves nothing modified.
    EXPECT_FALSE(f.Editor().Context()->IsModified());
}

TEST(SimpleMetaTagsFrame, ChildPageKeepsItsOwnValuesOnlyOnceTheParentBoxIsUnticked)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    const int child = AddChildPage(f);
    ASSERT_GT(child, 0);
    // Opens the meta tags editor on a page and returns its use-parent box, or null when the box is
    // not found.
    auto open = [&](int itemId) {
        OpenMetaTags(f, itemId);
        return Find<QCheckBox>(f, "chkUseParent");
    };
    QCheckBox* useParent = open(child);
    ASSERT_NE(useParent, nullptr) << "the simple frame shows outside the advanced mode";
    // Without the advanced fixture argument the advanced frame is absent.
    EXPECT_EQ(Find<QWidget>(f, "TFramePageMetaTags"), nullptr);
    auto* description = Find<QPlainTextEdit>(f, "memDescription");
    auto* keywords = Find<QPlainTextEdit>(f, "memKeywords");
    auto* refresh = Find<QLineEdit>(f, "edtRefresh");
    EXPECT_TRUE(useParent->isVisibleTo(description->window()));
    EXPECT_TRUE(useParent->isChecked()) << "a new page says nothing of its own";
    // While the parent's values are used, the page's own fields are disabled.
    EXPECT_FALSE(description->isEnabled());

    // Unticking the box enables the fields for the page's own values.
    useParent->click();
    EXPECT_TRUE(description->isEnabled());
    description->setFocus();
    QTest::keyClicks(description, "Boots for every season");
    // QTest sends keys straight to each widget, so no focus change is needed for keywords and
    // refresh.
    QTest::keyClicks(keywords, "boots, shoes");
    QTest::keyClicks(refresh, "30");
    Shoot(f, "simple-meta-tags");
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    // Cancel restores the ticked box and the empty description.
    EXPECT_TRUE(useParent->isChecked());
    EXPECT_EQ(description->toPlainText(), "");

    useParent->click();
    QTest::keyClicks(description, "Boots for every season");
    QTest::keyClicks(refresh, "30");
    // Saves the page's own description and refresh time.
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // The child's generated page now carries its own description.
    EXPECT_NE(GeneratePage(f, child).find("Boots for every season"), std::string::npos);

    // Another page, then this one again: the stored values come back.
    useParent = open(kAboutUs);
    ASSERT_NE(useParent, nullptr);
    // kAboutUs has no parent box shown, and its description is editable without one.
    EXPECT_FALSE(useParent->isVisibleTo(useParent->window())) << "a page under the web tree's root has no parent box";
    EXPECT_TRUE(Find<QPlainTextEdit>(f, "memDescription")->isEnabled());
    // Reopening the child after another page loads its stored values again.
    useParent = open(child);
    EXPECT_FALSE(useParent->isChecked());
    EXPECT_EQ(Find<QPlainTextEdit>(f, "memDescription")->toPlainText(), "Boots for every season");
    EXPECT_EQ(Find<QLineEdit>(f, "edtRefresh")->text(), "30");

    // Back to the parent's values: the page's own are cleared.
    useParent->click();
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    // After saving, the child's own description is gone from its generated page.
    EXPECT_EQ(GeneratePage(f, child).find("Boots for every season"), std::string::npos);
    // Opening another page first makes the next open reload the child from storage.
    open(kAboutUs);
    useParent = open(child);
    EXPECT_TRUE(useParent->isChecked());
    // The stored refresh time was cleared along with the description.
    EXPECT_EQ(Find<QLineEdit>(f, "edtRefresh")->text(), "");
}

TEST(WebPageContainerFrame, HoldsASecondEditorOfThePage)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // The web page editor holds another editor of the same page inside its client panel.
    ASSERT_TRUE(OpenWithEditor(f, kAboutUs, kInfoPageType, "CommonWebPage", "WebPageEditor-properties"));
    EXPECT_NE(Find<QWidget>(f, "TFrameWebPageContainer"), nullptr);
    EXPECT_NE(Find<QWidget>(f, "pnlWebPageClient"), nullptr);
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    // Saving through the container must raise no errors.
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
    // Leaving the page frees the nested editor before its panel.
    EXPECT_TRUE(OpenWithEditor(f, kHomePageItemId, kHomeType, "CommonPageLinks", "PageLinks-basic"));
}

}  // namespace

namespace {

// The stored "Expires" and "ExpiresValue" (members 6 and 7 of "WebDocumentOther") of a page, joined by "|".
std::string StoredExpiry(TMainWindowFixture& f, int itemId)
{
    // Slot 0 holds member 6 and slot 1 member 7; a row not stored leaves its slot empty.
    std::string values[2];
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT MemberId, StringValue FROM CStrings WHERE ItemId = :Id AND ClassId = 11 AND MemberId IN (6, 7)");
    query->SetParam("Id", itemId);
    for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
        values[FieldText(r, "MemberId") == "7"] = FieldText(r, "StringValue");
    // E.g. "1|Sat, 01 Jan 2000 10:30:00 GMT"; "|" when neither member is stored.
    return values[0] + "|" + values[1];
}

TEST(MetaTagsFrame, ExpiryIsStoredAsAnAbsoluteDateOrAsRfc850Text)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Opens the meta tags editor on a page and returns its expiry box.
    auto open = [&](int itemId) {
        OpenMetaTags(f, itemId);
        return Find<QCheckBox>(f, "chkExpires");
    };
    // Every save here must leave the editor unmodified.
    auto save = [&] {
        QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
        EXPECT_FALSE(f.Editor().Context()->IsModified());
    };
    QCheckBox* expires = open(kAboutUs);
    ASSERT_NE(expires, nullptr);
    auto* absolute = Find<QRadioButton>(f, "rbExpiresAbsolute");
    auto* rfc850 = Find<QRadioButton>(f, "rbExpiresRfc850");
    auto* picker = Find<QDateTimeEdit>(f, "dtExpires");
    auto* text = Find<QLineEdit>(f, "edtExpiresRfc850");
    // A page with no stored expiry starts unticked, with the date picker and choices disabled.
    EXPECT_FALSE(expires->isChecked());
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_FALSE(absolute->isEnabled());

    expires->click();
    // Ticking the box picks the absolute date by default and enables the picker only.
    EXPECT_TRUE(absolute->isChecked());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(text->isEnabled());
    picker->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(10, 30, 0)));
    // Tab 5 is shown only for the picture taken next.
    Find<QTabWidget>(f, "pcMetaTags")->setCurrentIndex(5);
    Shoot(f, "meta-tags-expiry");
    save();
    // The absolute choice is stored as "1" beside the picked time written as "Sat, 01 Jan 2000
    // 10:30:00 GMT".
    EXPECT_EQ(StoredExpiry(f, kAboutUs), "1|Sat, 01 Jan 2000 10:30:00 GMT");

    // Opening another page and then this one again reloads the stored expiry.
    open(kHomePageItemId);
    expires = open(kAboutUs);
    // Controls are looked up again after reopening rather than reusing the earlier pointers.
    picker = Find<QDateTimeEdit>(f, "dtExpires");
    EXPECT_TRUE(expires->isChecked());
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(2000, 1, 1), QTime(10, 30, 0)));

    rfc850 = Find<QRadioButton>(f, "rbExpiresRfc850");
    text = Find<QLineEdit>(f, "edtExpiresRfc850");
    // Choosing the text form disables the picker and enables the text box.
    rfc850->click();
    EXPECT_FALSE(picker->isEnabled());
    ASSERT_TRUE(text->isEnabled());
    QTest::keyClicks(text, "Saturday, 01-Jan-00 10:30:00 GMT");
    save();
    // The text choice is stored as "2" with the typed text kept as it was entered.
    EXPECT_EQ(StoredExpiry(f, kAboutUs), "2|Saturday, 01-Jan-00 10:30:00 GMT");

    // Unticking the box disables the text and, once saved, removes both stored values.
    expires->click();
    EXPECT_FALSE(text->isEnabled());
    save();
    EXPECT_EQ(StoredExpiry(f, kAboutUs), "|");
}

}  // namespace

namespace {

TEST(MetaTagsFrame, ListsStoreTheirCodesAndTheCharsetFollowsTheWindowTarget)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    auto open = [&](int itemId) { OpenMetaTags(f, itemId); };
    open(kAboutUs);
    auto* charset = Find<QComboBox>(f, "cmbCharset");
    auto* charsetOther = Find<QLineEdit>(f, "edtCharsetOther");
    auto* windowTarget = Find<QCheckBox>(f, "chkCharsetWindowTarget");
    auto* documentClass = Find<QComboBox>(f, "cmbClass");
    auto* enterTime = Find<QComboBox>(f, "cmbEnterTime");
    auto* exitTime = Find<QComboBox>(f, "cmbExitTime");
    // Stops the test when any of the six controls is not found.
    ASSERT_TRUE(charset && charsetOther && windowTarget && documentClass && enterTime && exitTime);
    // More than one entry shows the class list was filled from its reference list.
    ASSERT_GT(documentClass->count(), 1) << "filled from the reference list";
    // With nothing stored, no class is chosen, so the index is -1.
    EXPECT_EQ(documentClass->currentIndex(), -1) << "nothing stored, nothing chosen";

    // Typing another charset drops the choice; choosing one empties the text.
    charset->setCurrentIndex(0);
    // Typing another charset clears the list choice, leaving index -1.
    QTest::keyClicks(charsetOther, "koi8-r");
    EXPECT_EQ(charset->currentIndex(), -1);
    // Choosing from the list again empties the typed charset.
    charset->setCurrentIndex(0);
    EXPECT_EQ(charsetOther->text(), "");
    // The window target takes the charset away.
    windowTarget->click();
    // With the window target ticked both charset controls are disabled and the list choice is
    // cleared.
    EXPECT_EQ(charset->currentIndex(), -1);
    EXPECT_FALSE(charset->isEnabled());
    EXPECT_FALSE(charsetOther->isEnabled());

    // Index 1 is used because the list holds more than one entry; its text is kept for the reload
    // check.
    documentClass->setCurrentIndex(1);
    const QString chosenClass = documentClass->currentText();
    enterTime->setCurrentText("3");
    // Exit time is set by its label rather than a number.
    exitTime->setCurrentText("Long");
    // Tab 2 is shown only for the picture taken next.
    Find<QTabWidget>(f, "pcMetaTags")->setCurrentIndex(2);
    Shoot(f, "meta-tags-languages");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    {
        TQueryGuard query(f.Main());
        // Members 2 and 4 of class 14 are read as numbers in member order.
        query->SetSQL("SELECT NumberValue FROM CNumbers WHERE ItemId = :Id AND ClassId = 14 AND MemberId IN (2, 4) ORDER BY MemberId");
        query->SetParam("Id", kAboutUs);
        std::string seconds;
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            seconds += FieldText(r, "NumberValue") + " ";
        // The enter time "3" is stored as 3 and the exit time "Long" as 6.
        EXPECT_EQ(seconds, "3 6 ") << "the times in seconds";
    }

    // Opening another page then this one reloads the stored choices.
    open(kHomePageItemId);
    open(kAboutUs);
    EXPECT_EQ(Find<QComboBox>(f, "cmbClass")->currentText(), chosenClass);
    EXPECT_EQ(Find<QComboBox>(f, "cmbEnterTime")->currentText(), "3");
    EXPECT_EQ(Find<QComboBox>(f, "cmbExitTime")->currentText(), "Long");
    // The reloaded window target stays ticked, so the charset list is disabled again.
    EXPECT_TRUE(Find<QCheckBox>(f, "chkCharsetWindowTarget")->isChecked());
    EXPECT_FALSE(Find<QComboBox>(f, "cmbCharset")->isEnabled());
}

}  // namespace

namespace {

// In the advanced mode a page picked in the web tree shows the real meta
// tags and links tabs of its item type's editor list.
TEST(PageEditorTabs, AdvancedModeShowsTheMetaTagsAndLinksOfAPage)
{
    TMainWindowFixture f(RegisterFrameworkClasses, true);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Selecting the page in the web tree opens its item type's editor list without an explicit
    // open call.
    f.Shell().CatalogUI()->SelectWebTreeItem(kAboutUs);
    QCoreApplication::processEvents();
    // Activating by name fails if the meta tags tab is not in that list.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("WebPageMetaTagsEditor-properties"));
    EXPECT_NE(Find<QWidget>(f, "TFramePageMetaTags"), nullptr);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("PageLinks-basic"));
    auto* links = Find<TFramePageLinks>(f, "TFramePageLinks");
    ASSERT_NE(links, nullptr);
    // The links tab's tree shows at least one link group.
    EXPECT_GT(links->Tree()->topLevelItemCount(), 0);
}

}  // namespace
