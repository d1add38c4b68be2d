// The page-source editor of an HTML page item in the main window's editor
// pane, offscreen: text typed into the design view and into the source
// view reaches "SourceCode" of the item's "HtmlData" after Save, each in
// its own language, also when Save follows the typing at once; switching
// between the views without edits changes nothing; a preview generated
// before Save shows the unsaved edit.
#include "../site/EditorPaneHelpers.h"

#include "common/WellKnownIds.h"
#include "support/TempFolder.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/FrameHtmlDataEditor.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/site/html/dialogs/FrameSiteDialog.h"
#include "editors/site/html/dialogs/HyperlinkFrame.h"
#include "editors/site/html/dialogs/InsertTableFrame.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "editors/framework/html/SourcesEditorWidget.h"

#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

namespace {

// Selects an item in the page picker of a dialog window.
void PickPage(TfrmFrameContainer& window, int itemId)
{
    auto* picker = window.findChild<TSelectPageFrame*>();
    ASSERT_NE(picker, nullptr);
    for (TTreeNode* node : picker->Manager().AllNodes())
        if (node->ItemId() == itemId)
            picker->Tree()->setCurrentIndex(picker->Tree()->Model().IndexOf(node));
}

class HtmlPageEditorTest : public ::testing::Test {
protected:
    HtmlPageEditorTest() : f(RegisterFrameworkClasses)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
        AddDataLanguage(f, "DE");
        page = f.Root().Catalog().CreateItem(kHtmlPageType, 1, 0, f.Data().GetCatalogCode(), f.Main(), 0);
        EXPECT_GT(page, 0);
    }

    void Open()
    {
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, kHtmlPageType, "", ""));
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    }

    // The stored source of the page in a language, read through the main connection.
    std::string StoredSource(const std::string& langCode)
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT s.StringValue FROM CStrings s WHERE s.ItemId = :ItemId AND s.LangCode = :Lang "
                      "UNION ALL SELECT t.TextValue FROM CText t WHERE t.ItemId = :ItemId AND t.LangCode = :Lang");
        query->SetParam("ItemId", page);
        query->SetParam("Lang", langCode);
        std::string all;
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            all += FieldText(r, "StringValue") + "\n";
        query->Close();
        return all;
    }

    QString Evaluate(TDesignView* view, const QString& script)
    {
        return EvaluateInPage(*view->page(), script).toString();
    }

    // Types at the end of the design view's body.
    void TypeIntoDesign(const QString& text)
    {
        auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
        ASSERT_NE(frame, nullptr);
        THtmlEditorWidget* editor = frame->Editor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->IsReady(); }, 60000));
        TDesignView* view = editor->TopView();
        Evaluate(view, "var range = document.createRange(); range.selectNodeContents(document.body);"
                       "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
        view->setFocus();
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QTest::keyClicks(target, text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Evaluate(view, "document.body.innerHTML").contains(text); }, 60000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
    }

    TMainWindowFixture f;
    int page = 0;
};

TEST_F(HtmlPageEditorTest, TypedDesignAndSourceTextIsStoredInItsOwnLanguage)
{
    Open();
    f.Window().resize(1100, 720);
    TypeIntoDesign("Spring sale");
    Shoot(f, "html-page-design");

    // The other language, in the source view: the English edit is stored
    // into the language being left; the German source, without a value of
    // its own, shows the default language's until it is replaced.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    ASSERT_TRUE(TypeIntoPageSource(f, "<p>Fruehlingsangebot</p>"));
    Shoot(f, "html-page-source");

    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    const std::string english = StoredSource("EN");
    const std::string german = StoredSource("DE");
    EXPECT_NE(english.find("Spring sale"), std::string::npos) << english;
    EXPECT_NE(english.find("<head>"), std::string::npos) << "the whole document is stored: " << english;
    EXPECT_EQ(english.find("Fruehlingsangebot"), std::string::npos) << english;
    EXPECT_NE(german.find("<p>Fruehlingsangebot</p>"), std::string::npos) << german;
    EXPECT_EQ(german.find("Spring sale"), std::string::npos) << german;
}

// The source editor shows the caret's place in the status bar's position
// panel while the user types, beside the item's own status text, and takes
// it away when the user leaves it.
TEST_F(HtmlPageEditorTest, TheSourceEditorShowsTheCaretPositionBesideTheItemsStatus)
{
    Open();
    f.Window().activateWindow();
    const QString itemStatus = f.Window().StatusPanel(0)->text();
    ASSERT_FALSE(itemStatus.isEmpty());
    ASSERT_TRUE(TypeIntoPageSource(f, "<p>Hi</p>"));
    EXPECT_EQ(f.Window().StatusPanel(2)->text(), "Row: 1 Col: 10");
    EXPECT_EQ(f.Window().StatusPanel(0)->text(), itemStatus);

    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Window().StatusPanel(2)->text().isEmpty(); }, 60000))
        << f.Window().StatusPanel(2)->text().toStdString();
    EXPECT_EQ(f.Window().StatusPanel(0)->text(), itemStatus);

    // The editor closed while the caret is in it: the position goes with it.
    ASSERT_TRUE(TypeIntoPageSource(f, "<p>Bye</p>"));
    ASSERT_EQ(f.Window().StatusPanel(2)->text(), "Row: 1 Col: 11");
    f.Editor().ClearEditors();
    EXPECT_EQ(f.Window().StatusPanel(2)->text(), "");
}

// Edited in the second language, the design view and the source view pass
// the text to each other in that language and store it there; the first
// language's text stays as it was typed. The first language is saved before
// the switch: the next language's page then loads with no element focused,
// and the keys typed into it must still land.
TEST_F(HtmlPageEditorTest, TheSecondLanguageRoundTripsBetweenDesignAndSource)
{
    Open();
    TypeIntoDesign("Spring sale");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);

    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    THtmlEditorWidget* editor = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html")->Editor();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return editor->IsReady() && editor->TopView()->url().path().startsWith("/DE/");
    }, 60000)) << editor->TopView()->url().toString().toStdString();
    TypeIntoDesign("Herbst");
    // The source view shows what was typed in the design view.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    auto* source = FrameOfTab<TFrameSourcesPageEditor>(f, "SourcesEditor-basic");
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->Editor()->TopText().find("Herbst"), std::string::npos) << source->Editor()->TopText();
    // And the design view what was typed in the source view.
    ASSERT_TRUE(TypeIntoPageSource(f, "<p>Herbstangebot</p>"));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    TDesignView* view = editor->TopView();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Evaluate(view, "document.body ? document.body.innerHTML : ''").contains("Herbstangebot");
    }, 60000)) << Evaluate(view, "document.body.innerHTML").toStdString();
    TypeIntoDesign(" jetzt");

    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    const std::string german = StoredSource("DE");
    EXPECT_NE(german.find("Herbstangebot"), std::string::npos) << german;
    EXPECT_NE(german.find("jetzt"), std::string::npos) << german;
    EXPECT_EQ(german.find("Spring sale"), std::string::npos) << german;
    const std::string english = StoredSource("EN");
    EXPECT_NE(english.find("Spring sale"), std::string::npos) << english;
    EXPECT_EQ(english.find("Herbst"), std::string::npos) << "the first language is untouched: " << english;
}

TEST_F(HtmlPageEditorTest, ALanguageShownButNotEditedGetsNoCopyOfAnothersText)
{
    Open();
    TypeIntoDesign("Spring sale");
    // German shows the English text as its fallback; nothing is typed there.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(StoredSource("EN").find("Spring sale"), std::string::npos);
    EXPECT_EQ(StoredSource("DE").find("Spring sale"), std::string::npos) << StoredSource("DE");
}

TEST_F(HtmlPageEditorTest, SwitchingViewsWithoutEditsChangesNothing)
{
    Open();
    const std::string before = StoredSource("EN");
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(StoredSource("EN"), before);
}

TEST_F(HtmlPageEditorTest, TextTypedAndSavedAtOnceIsStoredWithoutTheViewsOutlines)
{
    Open();
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    TDesignView* view = frame->Editor()->TopView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Editor()->IsReady(); }, 60000));
    Evaluate(view, "var range = document.createRange(); range.selectNodeContents(document.body);"
                   "range.collapse(false); var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
    view->setFocus();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;

    // Typed and saved with no wait between: neither for the page's change
    // notice nor for the engine to show the text. First with the button,
    // then with the keyboard shortcut.
    QTest::keyClicks(target, "Quick words");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_NE(StoredSource("EN").find("Quick words"), std::string::npos) << StoredSource("EN");
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // The outlines the view draws around tables are the view's own.
    EXPECT_EQ(StoredSource("EN").find("tolvex-borders"), std::string::npos) << StoredSource("EN");

    QTest::keyClicks(target, " and more");
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.Editor().Context()->IsModified()) << "Ctrl+S saved nothing";
    EXPECT_NE(StoredSource("EN").find("Quick words and more"), std::string::npos) << StoredSource("EN");
}

TEST_F(HtmlPageEditorTest, TheSourceDialogWritesOnlyTheCatalogsLanguagesItChanged)
{
    Open();
    TypeIntoDesign("Spring sale");
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    ASSERT_FALSE(f.Editor().Context()->IsModified());
    auto storedLanguages = [this] {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT COUNT(DISTINCT LangCode) FROM (SELECT LangCode FROM CStrings WHERE ItemId = :ItemId "
                      "UNION ALL SELECT LangCode FROM CText WHERE ItemId = :ItemId)");
        query->SetParam("ItemId", page);
        const int count = VariantToInteger(query->Open(true).Field(0));
        query->Close();
        return count;
    };
    const int before = storedLanguages();

    // The dialog shows the source of the content language; German is not touched.
    WhenShown([](TfrmFrameContainer& window) {
        auto* source = window.findChild<TSourcesEditorWidget*>();
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source->TopEditor()->text().indexOf("Spring sale"), -1);
        source->TopEditor()->setFocus();
        source->TopEditor()->selectAll();
        QTest::keyClicks(source->TopEditor(), "<p>Summer sale</p>");
        window.btnContainerOk->click();
    });
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    // A page's design tab does not offer the source dialog (its HTML tab edits the source); the
    // dialog itself is the one a data member's HTML editor offers.
    EXPECT_FALSE(frame->Editor()->Actions().EditSource->isVisible());
    EXPECT_FALSE(frame->Editor()->ContextMenu()->actions().contains(frame->Editor()->MenuActions().EditSource));
    frame->SourceEditEnabled = true;
    frame->Editor()->Actions().EditSource->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return frame->Editor()->IsReady() &&
               Evaluate(frame->Editor()->TopView(), "document.body.innerHTML").contains("Summer sale");
    }, 60000));
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(StoredSource("EN").find("Summer sale"), std::string::npos) << StoredSource("EN");
    EXPECT_EQ(StoredSource("DE"), "") << "German keeps falling back to the default language";
    EXPECT_EQ(storedLanguages(), before) << "no language outside the catalog gets a copy";
}

TEST_F(HtmlPageEditorTest, AViewThatDoesNotAnswerFailsTheSaveAndKeepsTheEdit)
{
    Open();
    TypeIntoDesign("Busy text");
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    const std::string before = StoredSource("EN");
    // The view's page is busy for a while: it answers no read until then.
    frame->SetReadTimeout(300);
    frame->Editor()->TopView()->page()->runJavaScript(
        "var until = Date.now() + 3000; while (Date.now() < until) {} 1", QWebEngineScript::ApplicationWorld);
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    ASSERT_EQ(f.Boxes().Messages("error").size(), 1u);
    EXPECT_NE(f.Boxes().Messages("error")[0].find("did not answer"), std::string::npos);
    EXPECT_TRUE(f.Editor().Context()->IsModified()) << "the editor stays modified";
    EXPECT_EQ(f.Editor().Container()->GetActiveTabName(), "HTMLEditor-html");
    EXPECT_EQ(StoredSource("EN"), before) << "nothing saved without the view's text";

    // Once the view answers again, the save stores the text.
    frame->SetReadTimeout(20000);
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(StoredSource("EN").find("Busy text"), std::string::npos) << StoredSource("EN");
}

// A server-side page's source is edited as text only: a design view would
// write the document back as the browser understands it and break the
// server's code.
TEST_F(HtmlPageEditorTest, ServerSidePagesAreEditedAsSourceOnlyAndKeepTheirCode)
{
    const std::vector<std::pair<int, std::string>> pages = {
        {402, "<html><body><% Response.Write(\"Hi\") %><p>ASP</p></body></html>"},
        {403, "<%@ page contentType=\"text/html\" %><html><body><% out.println(\"Hi\"); %></body></html>"},
        {404, "<html><body><?php if ($a < 3) { echo \"<b>Hi</b>\"; } ?><p>PHP</p></body></html>"},
        {405, "<html><body><!--#include virtual=\"/footer.html\" --><p>SHTML</p></body></html>"},
    };
    for (const auto& [type, source] : pages) {
        SCOPED_TRACE(type);
        page = f.Root().Catalog().CreateItem(type, 1, 0, f.Data().GetCatalogCode(), f.Main(), 0);
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, type, "", ""));
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html")) << "no design view";
        EXPECT_EQ(FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html"), nullptr);
        ASSERT_TRUE(TypeIntoPageSource(f, QString::fromStdString(source)));
        QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
        EXPECT_FALSE(f.Editor().Context()->IsModified());
        EXPECT_EQ(StoredSource("EN"), source + "\n");
        // Opened again, the source shows as it was stored.
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, 0, "", ""));
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, type, "", ""));
        QCoreApplication::processEvents();
        auto* frame = FrameOfTab<TFrameSourcesPageEditor>(f, "SourcesEditor-basic");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Editor()->TopText(), source);
        if (type == 402)
            Shoot(f, "server-side-page");
    }
}

// Edit / Undo of the main window, with the focus in the design view and then
// in the source view: it undoes in each view's own history, and is greyed
// while there is nothing to undo. The Edit menu has no Redo.
TEST_F(HtmlPageEditorTest, EditUndoReachesTheDesignAndTheSourceView)
{
    Open();
    auto* undo = f.Window().findChild<QAction*>("actMainEditUndo");
    ASSERT_TRUE(undo);
    EXPECT_EQ(f.Window().findChild<QAction*>("actMainEditRedo"), nullptr);
    TypeIntoDesign("Spring sale");
    TDesignView* view = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html")->Editor()->TopView();
    const auto body = [&] { return Evaluate(view, "document.body.innerHTML"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }, 60000)) << "the typing can be undone";
    undo->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !body().contains("Spring sale"); }, 60000)) << body().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !undo->isEnabled(); }, 60000));
    // The context menu's Undo follows the same answer.
    THtmlEditorWidget* editor = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html")->Editor();
    bool shown = false;
    editor->ShowContextMenu(QPoint(), [&] { shown = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 60000));
    EXPECT_FALSE(editor->MenuActions().Undo->isEnabled()) << "nothing left to undo";

    // The source view starts with nothing to undo: the loaded text stays.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    TSourceTextEdit* edit = FrameOfTab<TFrameSourcesPageEditor>(f, "SourcesEditor-basic")->Editor()->TopEditor();
    edit->setFocus();
    QCoreApplication::processEvents();
    const QString loaded = edit->text();
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_FALSE(undo->isEnabled());
    edit->setCursorPosition(0, 0);
    QTest::keyClicks(edit, "<!-- spring -->");
    EXPECT_TRUE(undo->isEnabled());
    // The shortcut first, then the menu's action, until nothing is left to undo.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    for (int steps = 0; undo->isEnabled() && steps < 20; ++steps)
        undo->trigger();
    EXPECT_EQ(edit->text(), loaded);
}

// Each insertion of the toolbar, through the catalog's named dialogs in
// editor windows, puts its markup into the design view.
struct TPageInsertionCase {
    const char* name;
    QAction* THtmlEditorWidget::TToolbarActions::*action;
    std::function<void(TfrmFrameContainer&)> answer;  // empty: no dialog
    std::vector<std::string> expected;
};

TEST_F(HtmlPageEditorTest, EachInsertionPutsItsMarkupIntoTheDesignView)
{
    Open();
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    THtmlEditorWidget* editor = frame->Editor();
    TypeIntoDesign("Offers");
    // While a dialog opened from the design view is up, the pages keep
    // running: the view still answers a script.
    const auto viewAnswers = [this, editor] {
        EXPECT_EQ(Evaluate(editor->TopView(), "'alive'"), "alive") << "the page froze while the dialog was open";
    };
    const std::vector<TPageInsertionCase> cases = {
        {"table", &THtmlEditorWidget::TToolbarActions::InsertTable,
         [viewAnswers](TfrmFrameContainer& window) {
             auto* table = window.findChild<TInsertTableFrame*>();
             ASSERT_NE(table, nullptr);
             viewAnswers();
             table->RowsEdit()->setText("2");
             table->ColumnsEdit()->setText("3");
             table->CaptionEdit()->setText("Prices");
             window.btnContainerOk->click();
         },
         {"<table", "Prices", "<td"}},
        {"hyperlink", &THtmlEditorWidget::TToolbarActions::InsertHyperlink,
         [viewAnswers](TfrmFrameContainer& window) {
             auto* link = window.findChild<THyperlinkFrame*>();
             ASSERT_NE(link, nullptr);
             viewAnswers();
             link->AddressEdit()->setText("example.com/shop");
             link->CaptionEdit()->setText("Our shop");
             window.btnContainerOk->click();
         },
         {"example.com/shop", "Our shop</a>"}},
        {"page link", &THtmlEditorWidget::TToolbarActions::InsertLinkToPage,
         [viewAnswers](TfrmFrameContainer& window) {
             viewAnswers();
             PickPage(window, kHomePageItemId);
             window.btnContainerOk->click();
         },
         {"href=\"index.html\""}},
        {"line", &THtmlEditorWidget::TToolbarActions::HorizontalLine, {}, {"<hr>"}},
        {"line break", &THtmlEditorWidget::TToolbarActions::InsertLineBreak, {}, {"<br>"}},
    };
    for (const TPageInsertionCase& insertion : cases) {
        SCOPED_TRACE(insertion.name);
        if (insertion.answer)
            WhenShown(insertion.answer);
        QAction* action = editor->Actions().*insertion.action;
        ASSERT_NE(action, nullptr);
        action->trigger();
        for (const std::string& markup : insertion.expected)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return Evaluate(editor->TopView(), "document.body.innerHTML").contains(QString::fromStdString(markup));
            }, 60000)) << markup << " in " << Evaluate(editor->TopView(), "document.body.innerHTML").toStdString();
    }
}

// A picture clicked in the design view is linked whole; the hyperlink
// dialog then shows no "Link Caption" row and leaves no room for it: the
// space between its last box and the buttons is as with the caption shown.
TEST_F(HtmlPageEditorTest, APictureClickedAndLinkedGetsALowerDialogWithoutCaption)
{
    Open();
    THtmlEditorWidget* editor = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html")->Editor();
    TypeIntoDesign("Rooms");
    TDesignView* view = editor->TopView();
    // The gap below the dialog's last box, measured with the caption shown (a text link) and hidden.
    const auto gapBelow = [](TfrmFrameContainer& window, THyperlinkFrame& link) {
        return window.btnContainerOk->mapTo(&window, QPoint(0, 0)).y() -
               link.NewWindow()->mapTo(&window, QPoint(0, link.NewWindow()->height())).y();
    };
    int textGap = -1;
    WhenShown([&](TfrmFrameContainer& window) {
        auto* link = window.findChild<THyperlinkFrame*>();
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->CaptionEdit()->isVisible());
        textGap = gapBelow(window, *link);
        window.btnContainerCancel->click();
    });
    editor->Actions().InsertHyperlink->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return textGap >= 0; }, 60000));

    Evaluate(view, "document.body.insertAdjacentHTML('beforeend',"
                   " '<p><img id=\"room\" src=\"../images/1.gif\" width=\"80\" height=\"50\"></p>'); 1");
    const QVariantList box = EvaluateInPage(*view->page(), "var b = document.getElementById('room').getBoundingClientRect();"
                                                           "[b.left + b.width / 2, b.top + b.height / 2]")
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Evaluate(view, "var s = window.getSelection(); var n = s.rangeCount ? "
                              "tolvexDesign.pickedNode(s.getRangeAt(0)) : null; n ? n.id : ''") == "room";
    }, 60000)) << "the click did not select the picture";
    int pictureGap = -1;
    WhenShown([&](TfrmFrameContainer& window) {
        auto* link = window.findChild<THyperlinkFrame*>();
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->CaptionEdit()->isVisible());
        pictureGap = gapBelow(window, *link);
        QTest::keyClicks(link->AddressEdit(), "example.com/rooms");
        window.btnContainerOk->click();
    });
    editor->Actions().InsertHyperlink->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Evaluate(view, "document.body.innerHTML").contains(QRegularExpression("<a [^>]*example.com/rooms[^>]*><img id=\"room\""));
    }, 60000)) << Evaluate(view, "document.body.innerHTML").toStdString();
    EXPECT_LE(pictureGap, textGap + 2) << "the caption's room is left empty: " << pictureGap << " px against " << textGap;
}

// A movie or an applet chosen in the object dialog with "Insert as an
// object" ticked goes into the page as the object that embeds it; a file of
// another kind is not offered as an object and goes in as a link.
TEST_F(HtmlPageEditorTest, AMovieOrAnAppletIsInsertedAsItsObject)
{
    Open();
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    THtmlEditorWidget* editor = frame->Editor();
    TypeIntoDesign("Films");
    // The caret at the end of a paragraph, as in a page of the shipped catalogs.
    Evaluate(editor->TopView(), "document.body.innerHTML = '<p>Our films</p>'; var range = document.createRange();"
                                "range.selectNodeContents(document.body.firstChild); range.collapse(false);"
                                "var s = window.getSelection(); s.removeAllRanges(); s.addRange(range); 1");
    TTempFolder disk;
    const struct {
        const char* file;
        std::vector<std::string> expected;
    } cases[] = {
        {"Intro.SWF", {"<object", "classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"", "<embed src=\"../bin/",
                       "type=\"application/x-shockwave-flash\" width=\"320\" height=\"200\""}},
        {"Clock.jar", {"<applet codebase=\".\" code=\"../bin/", "width=\"320\" height=\"200\"",
                       "ignoring the &lt;APPLET&gt; tag!</applet>"}},
        {"setup.exe", {"<a href=\"../bin/", "File: setup.exe (2 Kb)</a>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = disk.Write(c.file, std::string(3000, 'x'));
        const bool embeddable = std::string(c.file) != "setup.exe";
        WhenShown([&path, embeddable](TfrmFrameContainer& window) {
            auto* fileName = window.findChild<QLineEdit*>("edtObjectFileName");
            ASSERT_NE(fileName, nullptr);
            QTest::keyClicks(fileName, QString::fromStdString(path));
            QTest::keyClick(fileName, Qt::Key_Tab);
            auto* asObject = window.findChild<QCheckBox*>("cbInsertAsObject");
            ASSERT_NE(asObject, nullptr);
            EXPECT_EQ(asObject->isVisible(), embeddable);
            if (!embeddable) {
                window.btnContainerOk->click();
                return;
            }
            QTest::mouseClick(asObject, Qt::LeftButton, {}, QPoint(4, asObject->height() / 2));
            for (const char* size : {"sbObjectWidth", "sbObjectHeight"}) {
                auto* box = window.findChild<QSpinBox*>(size);
                ASSERT_NE(box, nullptr);
                box->selectAll();
                QTest::keyClicks(box, size == std::string("sbObjectWidth") ? "320" : "200");
            }
            window.btnContainerOk->click();
        });
        editor->Actions().InsertObject->trigger();
        for (const std::string& markup : c.expected)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return Evaluate(editor->TopView(), "document.body.innerHTML").contains(QString::fromStdString(markup));
            }, 60000)) << markup << " in " << Evaluate(editor->TopView(), "document.body.innerHTML").toStdString();
    }
}

// In the program's dialog window the table dialog's note on numbers it
// cannot read shows whole: the window grows for its lines rather than
// cutting them.
TEST_F(HtmlPageEditorTest, TheTableDialogsNoteShowsWholeInItsWindow)
{
    Open();
    auto* frame = FrameOfTab<TFrameHtmlPageEditor>(f, "HTMLEditor-html");
    ASSERT_NE(frame, nullptr);
    THtmlEditorWidget* editor = frame->Editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->IsReady(); }, 60000));
    bool checked = false;
    WhenShown([&checked](TfrmFrameContainer& window) {
        auto* table = window.findChild<TInsertTableFrame*>();
        ASSERT_NE(table, nullptr);
        table->ColumnsEdit()->selectAll();
        QTest::keyClicks(table->ColumnsEdit(), "1.500");
        QTest::keyClicks(table->BorderEdit(), "-3");
        QLabel* note = table->NumbersNote();
        EXPECT_TRUE(QTest::qWaitFor(
            [note] { return note->isVisible() && note->height() >= note->heightForWidth(note->width()); }, 60000))
            << "the note shows " << note->height() << " px of the " << note->heightForWidth(note->width())
            << " its lines need: " << note->text().toStdString();
        checked = true;
        window.btnContainerCancel->click();
    });
    editor->Actions().InsertTable->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return checked; }, 60000));
}

// The publishing dialogs' page picker runs the catalog's "SelectPage" dialog.
TEST_F(HtmlPageEditorTest, PublishingPagePickerAnswersWithTheChosenPage)
{
    WhenShown([](TfrmFrameContainer& window) {
        PickPage(window, kHomePageItemId);
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
            window.grab().save(QString("%1/select-page-dialog.png").arg(dir));
        window.btnContainerOk->click();
    });
    int pageId = 0;
    std::string pageName;
    ASSERT_TRUE(f.Shell().Dialogs().ChoosePage(pageId, pageName));
    EXPECT_EQ(pageId, kHomePageItemId);
    EXPECT_EQ(pageName, "Home");

    WhenShown([](TfrmFrameContainer& window) { window.btnContainerCancel->click(); });
    pageId = 0;
    EXPECT_FALSE(f.Shell().Dialogs().ChoosePage(pageId, pageName));
    EXPECT_EQ(pageId, 0);
}

// The page picker shows the pages with the web tree's images, and its OK
// follows the selection as the user changes it: a
// Ctrl+click on the highlighted page or a click under the pages leaves none
// and greys OK; a click on a page then makes OK take it again.
TEST_F(HtmlPageEditorTest, PagePickerOkFollowsTheSelectionBackAndForth)
{
    bool checked = false;
    WhenShown([&checked](TfrmFrameContainer& window) {
        auto* picker = window.findChild<TSelectPageFrame*>();
        ASSERT_NE(picker, nullptr);
        TCatalogTreeView* tree = picker->Tree();
        QModelIndex home;
        for (TTreeNode* node : picker->Manager().AllNodes())
            if (node->ItemId() == kHomePageItemId)
                home = tree->Model().IndexOf(node);
        ASSERT_TRUE(home.isValid());
        for (TTreeNode* node : picker->Manager().AllNodes())
            EXPECT_FALSE(tree->Model().data(tree->Model().IndexOf(node), Qt::DecorationRole).value<QIcon>().isNull())
                << node->Caption << " shows with its image, as in the web tree";
        QWidget* viewport = tree->viewport();
        const QPoint onHome = tree->visualRect(home).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onHome);
        EXPECT_TRUE(window.btnContainerOk->isEnabled()) << "a page is picked";
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, onHome);
        EXPECT_FALSE(window.btnContainerOk->isEnabled()) << "Ctrl+click took the page back";
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onHome);
        EXPECT_TRUE(window.btnContainerOk->isEnabled()) << "the page picked again";
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(4, viewport->height() - 4));
        EXPECT_FALSE(window.btnContainerOk->isEnabled()) << "a click under the pages leaves none";
        QTest::mouseClick(viewport, Qt::LeftButton, {}, onHome);
        ASSERT_TRUE(window.btnContainerOk->isEnabled()) << "and once more";
        checked = true;
        window.btnContainerOk->click();
    });
    int pageId = 0;
    std::string pageName;
    ASSERT_TRUE(f.Shell().Dialogs().ChoosePage(pageId, pageName));
    EXPECT_TRUE(checked);
    EXPECT_EQ(pageId, kHomePageItemId);
}

}  // namespace
