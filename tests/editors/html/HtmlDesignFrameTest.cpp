// The design tab of a web page in the main window's editor pane, offscreen:
// the parts show with the page's own style sheets and background, served
// through the preview scheme; "Show Borders" and "Show all possible
// attributes" are kept in the settings for the next editor.
#include "../site/EditorPaneHelpers.h"

#include "common/GlobalSettings.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/FrameHtmlEditor.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/framework/html/frmProperties.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "support/TempFolder.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/frmFrameContainer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

namespace {

class HtmlDesignFrameTest : public ::testing::Test {
protected:
    // The fixture is built with RegisterFrameworkClasses, and each test starts with CreateAndOpen
    // returning an empty string; any other string fails the expectation and is shown as its
    // message.
    HtmlDesignFrameTest() : f(RegisterFrameworkClasses) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    // Another page of the home page's type.
    int OtherPage()
    {
        // Looks for an item of the same ItemType as the home page other than the home page itself;
        // LIMIT 1 returns at most one, and 0 is returned when the recordset is at Eof, which the
        // callers reject with ASSERT_GT.
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT ItemId FROM Items WHERE ItemType = (SELECT ItemType FROM Items WHERE ItemId = :Home) "
                      "AND ItemId <> :Home LIMIT 1");
        query->SetParam("Home", kHomePageItemId);
        TAbstractRecordset& r = query->Open(true);
        const int id = r.Eof() ? 0 : FieldInteger(r, "ItemId");
        query->Close();
        return id;
    }

    THtmlEditorWidget* OpenDesign(int itemId = kHomePageItemId)
    {
        // Opens the item in the main editor and lets pending events run so the tab exists before
        // it is activated by name; then it returns the first editor whose "HTMLEditor-html" frame
        // is a TFrameHtmlEditor, once that frame's widget reports ready.
        EXPECT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(itemId, 0, "", ""));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
        for (const auto& editor : f.Editor().Container()->Editors())
            if (auto* frame = dynamic_cast<TFrameHtmlEditor*>(editor->FrameOfTab("HTMLEditor-html"))) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Editor()->IsReady(); }, 60000));
                return frame->Editor();
            }
        // Reached only when no open editor has an HTML design frame; the test records a failure
        // and gets null.
        ADD_FAILURE() << "no design frame";
        return nullptr;
    }

    QVariant Evaluate(TDesignView* view, const QString& script)
    {
        // Runs the script in the view's own page and hands back its result as a QVariant.
        return EvaluateInPage(*view->page(), script);
    }

    void PutCaretInParagraph(TDesignView* view)
    {
        // Replaces the body with one left-aligned paragraph and collapses a range at offset 2 of
        // its text, so the caret sits as "So|me text" inside the P that the properties command
        // looks for; the trailing 1 gives the script a plain result.
        Evaluate(view, "document.body.innerHTML = '<p align=\"left\">Some text</p>';"
                       "var r = document.createRange(); r.setStart(document.querySelector('p').firstChild, 2);"
                       "r.collapse(true); var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    }

    TIniSettings& Settings() { return f.Root().Settings().IniSettings(); }

    TMainWindowFixture f;
};

// The top part is served from the preview scheme as dhtmlTop.html with a query string, carries the
// template's style element and at least one CSS rule, and the top and bottom bodies carry their
// part classes.
TEST_F(HtmlDesignFrameTest, PartsShowWithThePagesStyleSheetsThroughThePreviewScheme)
{
    // Sizes the window for the picture Shoot takes at the end; no check depends on it.
    f.Window().resize(1100, 720);
    THtmlEditorWidget* editor = OpenDesign();
    ASSERT_NE(editor, nullptr);
    TDesignView* top = editor->TopView();
    // The object literal is wrapped in parentheses so the script is an expression whose value
    // converts to a map.
    const QVariantMap shown = Evaluate(top, R"(({
        url: document.URL,
        css: document.querySelector("style") ? document.querySelector("style").textContent : "",
        rules: Array.from(document.styleSheets).reduce(function (n, s) { return n + s.cssRules.length; }, 0),
        bodyClass: document.body.className
    }))").toMap();
    EXPECT_TRUE(shown["url"].toString().startsWith("tolvex://preview/EN/dhtmlTop.html?")) << shown["url"].toString().toStdString();
    EXPECT_FALSE(shown["css"].toString().isEmpty()) << "the master template's style sheets";
    EXPECT_GT(shown["rules"].toInt(), 0);
    EXPECT_TRUE(shown["bodyClass"].toString().contains("topofpage"));
    EXPECT_TRUE(Evaluate(editor->BottomView(), "document.body.className").toString().contains("bottomofpage"));
    // The style sheet's classes are offered.
    EXPECT_FALSE(editor->StyleMenu()->isEmpty());
    EXPECT_TRUE(editor->Actions().SelectCssStyle->isEnabled());
    Shoot(f, "html-design-home");
}

// An editor configured with "OnlyTop" shows the top part alone in its design tab, as in its HTML tab.
TEST_F(HtmlDesignFrameTest, OnlyTopShowsTheTopPartAlone)
{
    // Opens the home page through OpenItemWithEditor with the "OnlyTop" configuration instead of
    // OpenInMainEditor, after looking up its item type, so the design frame is built for the top
    // part only.
    f.Editor().PrepareOpen(0, 0, "", "");
    const int type = f.Data().GetQueries().GetItemType(kHomePageItemId, f.Data().GetCatalogCode(), f.Main());
    ASSERT_TRUE(
        f.Editor().OpenItemWithEditor(kHomePageItemId, kHomePageItemId, type, "HtmlEditor", "", nullptr, "OnlyTop"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("HTMLEditor-html"));
    QCoreApplication::processEvents();
    // Unlike OpenDesign, this loop keeps the last matching frame rather than the first.
    TFrameHtmlEditor* frame = nullptr;
    for (const auto& editor : f.Editor().Container()->Editors())
        if (auto* found = dynamic_cast<TFrameHtmlEditor*>(editor->FrameOfTab("HTMLEditor-html")))
            frame = found;
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Editor()->TopView()->isVisible());
    EXPECT_FALSE(frame->Editor()->BottomView()->isVisible());
}

// Saving reads the design view and waits for its answer, while the window's
// messages are delivered: an action queued before the save that opens
// another item runs only after it, instead of freeing the editor being saved.
TEST_F(HtmlDesignFrameTest, AQueuedOpeningWaitsUntilTheSaveThatReadsTheViewIsOver)
{
    // An opening of another page is queued before the save; right after Save returns the editor
    // must still hold the home page, and only later may it switch to the other item.
    ASSERT_NE(OpenDesign(), nullptr);
    const int other = OtherPage();
    ASSERT_GT(other, 0);
    f.Shell().QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(other), false);
    EXPECT_TRUE(f.Editor().Save());
    EXPECT_EQ(f.Editor().GetItemId(), kHomePageItemId) << "the queued opening ran inside the save";
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Editor().GetItemId() == other; }, 60000))
        << "the queued opening was lost";
}

TEST_F(HtmlDesignFrameTest, BorderAndAttributeChoicesAreKeptForTheNextEditor)
{
    // A precondition: the stored "Show Borders" choice starts out true, so toggling it once must
    // turn it off.
    ASSERT_TRUE(Settings().GetBool(siHtmlEditorShowBorders, true));
    THtmlEditorWidget* editor = OpenDesign();
    ASSERT_NE(editor, nullptr);
    QAction* borders = editor->Actions().ShowBorders;
    EXPECT_TRUE(borders->isChecked()) << "borders show by default";
    EXPECT_TRUE(editor->TopView()->ShowBorders());
    // Triggering the action unchecks it and writes the setting straight away, before any editor
    // closes.
    borders->trigger();
    EXPECT_FALSE(Settings().GetBool(siHtmlEditorShowBorders, true)) << "written at once";

    // "Show all possible attributes" changed in the properties dialog.
    // The editor opens with the caret in the top part, which the commands act on.
    EXPECT_TRUE(editor->TopView()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(editor->ActiveView(), editor->TopView());
    PutCaretInParagraph(editor->TopView());
    bool asked = false;
    // The hook stands in for the dialog: it checks "show all" was off, clicks the box and returns
    // false, yet the setting is still expected to be stored.
    editor->Dialogs().Properties = [&](TfrmProperties& dialog) {
        asked = true;
        EXPECT_FALSE(dialog.ShowAll());
        dialog.ShowAllBox()->click();
        return false;
    };
    editor->ShowElementProperties("P");
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 60000))
        << (f.Boxes().Shown().empty() ? std::string("no box") : f.Boxes().Shown().back().message)
        << Evaluate(editor->TopView(), "document.body.innerHTML").toString().toStdString();
    EXPECT_TRUE(Settings().GetBool(siHtmlEditorShowAllAttributes, false));

    // The next editor starts with both choices.
    const int other = OtherPage();
    ASSERT_GT(other, 0);
    // A second page is opened in a fresh editor, which must pick up both stored choices: borders
    // off and "show all" on.
    THtmlEditorWidget* next = OpenDesign(other);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->Actions().ShowBorders->isChecked());
    EXPECT_FALSE(next->TopView()->ShowBorders());
    bool askedAgain = false;
    next->Dialogs().Properties = [&](TfrmProperties& dialog) {
        askedAgain = true;
        EXPECT_TRUE(dialog.ShowAll());
        return false;
    };
    PutCaretInParagraph(next->TopView());
    next->ShowElementProperties("P");
    EXPECT_TRUE(QTest::qWaitFor([&] { return askedAgain; }, 60000));
}

TEST_F(HtmlDesignFrameTest, AnOpenedHtmlFileReplacesThePartAndIsStored)
{
    THtmlEditorWidget* editor = OpenDesign();
    ASSERT_NE(editor, nullptr);
    // The temporary folder provides a real file whose path is queued as the answer to the next
    // input request, which the "Open HTML File" action reads.
    TTempFolder disk;
    const std::string file = disk.Write(
        "offer.html", "<html><head><title>Offer</title></head><body><h2>Autumn offer</h2><p>Pears</p></body></html>");
    f.Boxes().QueueInput(file);
    editor->Actions().OpenHtmlFile->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return editor->IsReady() && Evaluate(editor->TopView(), "document.body.innerHTML").toString().contains("Autumn offer");
    }, 60000));
    // Only the body of the opened file is taken: its title must not appear, and the part keeps its
    // own topofpage body class.
    EXPECT_FALSE(Evaluate(editor->TopView(), "document.body.innerHTML").toString().contains("<title>"));
    EXPECT_TRUE(Evaluate(editor->TopView(), "document.body.className").toString().contains("topofpage"))
        << "shown in the part's own document";
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    TQueryGuard query(f.Main());
    // Reads both string and text values of the home page in English, since the part's HTML may be
    // stored in either table.
    query->SetSQL("SELECT StringValue AS V FROM CStrings WHERE ItemId = :Id AND LangCode = 'EN' "
                  "UNION ALL SELECT TextValue AS V FROM CText WHERE ItemId = :Id AND LangCode = 'EN'");
    query->SetParam("Id", kHomePageItemId);
    std::string stored;
    for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
        stored += FieldText(r, "V") + "\n";
    query->Close();
    EXPECT_NE(stored.find("<h2>Autumn offer</h2>"), std::string::npos) << stored;
    // The home page's former welcome text must be gone, proving the part was replaced rather than
    // added to.
    EXPECT_EQ(stored.find("Welcome to our web site"), std::string::npos) << "the part was replaced: " << stored;
}

// A part that does not start in time shows the start-up error read only,
// and saving keeps the text stored before instead of the error page.
TEST_F(HtmlDesignFrameTest, APartThatDoesNotStartShowsTheErrorAndKeepsTheStoredText)
{
    const auto stored = [this] {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT StringValue AS V FROM CStrings WHERE ItemId = :Id AND LangCode = 'EN' "
                      "UNION ALL SELECT TextValue AS V FROM CText WHERE ItemId = :Id AND LangCode = 'EN' ORDER BY V");
        query->SetParam("Id", kHomePageItemId);
        std::string values;
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            values += FieldText(r, "V") + "\n";
        query->Close();
        return values;
    };
    const std::string before = stored();
    THtmlEditorWidget* editor = OpenDesign();
    ASSERT_NE(editor, nullptr);
    TFrameHtmlEditor* frame = dynamic_cast<TFrameHtmlEditor*>(editor->parentWidget());
    ASSERT_NE(frame, nullptr);
    // With a zero start-up timeout, reloading the frame's objects cannot start in time and shows
    // the start-up error instead of the part.
    editor->SetInitTimeout(0);
    frame->LoadFromObjects(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->IsReady(); }, 60000));
    // Neither part may be edited once start-up has failed, and the page's design mode stays off.
    EXPECT_FALSE(editor->IsPartEditable(true));
    EXPECT_FALSE(editor->IsPartEditable(false));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Evaluate(editor->TopView(), "document.body.innerText").toString().contains(
            "Cannot correctly initialize DHTML editor control");
    }, 60000));
    EXPECT_EQ(Evaluate(editor->TopView(), "document.designMode").toString(), "off");
    EXPECT_TRUE(Evaluate(editor->TopView(), "document.body.className").toString().contains("topofpage"))
        << "below the part's own body tag";
    Shoot(f, "html-design-start-error");

    // Marks the editor modified without any edit so that the save really runs; the stored text
    // must then equal what was read before opening.
    emit editor->Modified();
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(stored(), before);
}

}  // namespace
