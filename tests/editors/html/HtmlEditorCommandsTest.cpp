// The visual HTML editor's table and element commands as a user meets them:
// the context menu on a cell offers the table commands and runs them, the
// properties dialog writes a changed attribute of the enclosing cell, "Show
// Borders" outlines tables without touching the stored HTML, and "Save
// Photo" offers a catalog picture's file name.
#include "../PageScript.h"
#include "editors/QtTestApplication.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/framework/html/frmProperties.h"
#include "gui/FindReplace.h"
#include "support/ScriptedGui.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

namespace {

// Builds a widget answered by a scripted GUI, with no insertion commands, over a top part holding
// a paragraph, a 2x2 table and two pictures (one relative with a query and escaped spaces, one on
// the web).
class HtmlEditorCommandsTest : public ::testing::Test {
protected:
    HtmlEditorCommandsTest()
    {
        EnsureQtApplication();
        editor = std::make_unique<THtmlEditorWidget>(gui, nullptr);
        editor->resize(760, 460);
        editor->show();
        QSignalSpy ready(editor.get(), &THtmlEditorWidget::Ready);
        editor->LoadParts("<p id=\"intro\">Our prices</p><table border=\"0\" width=\"80%\"><tr><td id=\"a1\">Rooms</td>"
                          "<td id=\"a2\">Price</td></tr><tr><td id=\"b1\">Single</td><td id=\"b2\">45 EUR</td></tr>"
                          "</table><p><img id=\"pic\" src=\"../images/my+hotel%20front.jpg?v=3\" width=\"40\" height=\"30\">"
                          "<img id=\"web\" src=\"http://example.com/x.jpg\" width=\"40\" height=\"30\"></p>",
                          "<p>Opening hours</p>", "body { font-family: sans-serif; }", "", "EN");
        // IsReady is checked first because QSignalSpy::wait only waits for a new emission, so a
        // Ready signal already sent during LoadParts would otherwise run into the timeout.
        EXPECT_TRUE(editor->IsReady() || ready.wait(60000));
    }
    ~HtmlEditorCommandsTest() override
    {
        // The widget goes first; the deferred deletions then run so objects it left for deletion
        // are gone before the next test.
        editor.reset();
        FinishDeferredDeletions();
    }
    QVariant Evaluate(const QString& script)
    {
        return EvaluateInPage(*editor->TopView()->page(), script);
    }
    void CaretIn(const char* id)
    {
        // Collapses the caret at offset 1 of the element's first child, which must be a text node;
        // for "a2" that gives "P|rice".
        Evaluate(QStringLiteral("var r = document.createRange(); r.setStart(document.getElementById('%1').firstChild, 1);"
                                "r.collapse(true); var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1")
                     .arg(QString::fromUtf8(id)));
    }
    void SelectElement(const char* id)
    {
        // Selects the whole element as a node, as a click on a picture would.
        Evaluate(QStringLiteral("var r = document.createRange(); r.selectNode(document.getElementById('%1'));"
                                "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1")
                     .arg(QString::fromUtf8(id)));
    }
    std::string Top()
    {
        std::string top;
        bool done = false;
        // ReadParts answers through the callback later, so the top part's HTML is returned only
        // after the wait; on a timeout it is empty.
        editor->ReadParts([&](const std::string& t, const std::string&) {
            top = t;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return top;
    }
    void UpdateMenu()
    {
        bool shown = false;
        // Waiting for the callback ensures the menu entries have been enabled and shown for the
        // current caret or selection before they are checked.
        editor->ShowContextMenu(QPoint(), [&] { shown = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 60000));
    }
    // A click on the middle of the element in the top part, as the mouse gives it.
    void ClickOn(const char* id, Qt::MouseButton button)
    {
        TDesignView* view = editor->TopView();
        // The centre of the element's bounding box in page coordinates; toInt truncates, e.g. a
        // box from 10 to 85 wide gives x 47.
        const QVariantList box =
            Evaluate(QStringLiteral("var b = document.getElementById('%1').getBoundingClientRect();"
                                    "[b.left + b.width / 2, b.top + b.height / 2]")
                         .arg(QString::fromUtf8(id)))
                .toList();
        ASSERT_EQ(box.size(), 2) << id;
        // The web view takes mouse input through its focus proxy when it has one, so the click
        // goes there.
        QWidget* target = view->focusProxy() ? view->focusProxy() : view;
        QTest::mouseClick(target, button, {}, QPoint(box[0].toInt(), box[1].toInt()));
    }
    // The caret put into the element by a click, then the context menu popped up there by a right click.
    void RightClickOn(const char* id)
    {
        ClickOn(id, Qt::LeftButton);
        ClickOn(id, Qt::RightButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->ContextMenu()->isVisible(); }, 60000))
            << "the right click pops up the menu";
        editor->ContextMenu()->hide();
    }
    using TEntry = QAction* THtmlEditorWidget::TMenuActions::*;
    bool Enabled(TEntry entry) { return (editor->MenuActions().*entry)->isEnabled(); }
    bool Visible(TEntry entry) { return (editor->MenuActions().*entry)->isVisible(); }

    TScriptedGui gui;
    std::unique_ptr<THtmlEditorWidget> editor;
};

// The toolbar buttons a user sees, by their captions (the tool tips), in
// order; "-" for a separator, "|" between toolbars.
std::string ToolbarCaptions(const QWidget& editor)
{
    QStringList captions;
    for (const QToolBar* bar : editor.findChildren<QToolBar*>()) {
        // A "|" goes before every toolbar once any caption has been collected, so a later toolbar
        // with no visible actions still adds one.
        if (!captions.isEmpty())
            captions << QStringLiteral("|");
        for (QAction* action : bar->actions())
            if (action->isVisible())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
    }
    return captions.join(", ").toStdString();
}

TEST_F(HtmlEditorCommandsTest, TheToolbarsOfferTheirCommandsInOrderAndTheSourceOnlyWhenOffered)
{
    const QStringList text{"Change Font", "Bold", "Italic", "Underline", "Select CSS Style", "-", "Align Left",
                           "Center", "Justify", "Align Right", "-", "Unordered List", "Ordered List"};
    const QStringList insertions{"Insert Picture", "Insert Table", "Insert Object", "Open HTML File",
                                 "Import HTML From Web", "-", "Horizontal Line", "Insert Line Break",
                                 "Insert Hyperlink", "Insert Anchor", "Insert Link to Page"};
    const QStringList bordersAndImage{"Show Borders", "-", "Shadow"};
    const QStringList withoutSource = text + QStringList{"|"} + insertions + QStringList{"|"} + bordersAndImage;
    // Offering the source editor adds a separator and "Edit Html Source Code" at the end of the
    // insertion toolbar; turning it off removes both again.
    editor->OfferSourceEdit(false);
    EXPECT_EQ(ToolbarCaptions(*editor), withoutSource.join(", ").toStdString());
    editor->OfferSourceEdit(true);
    const QStringList withSource =
        text + QStringList{"|"} + insertions + QStringList{"-", "Edit Html Source Code", "|"} + bordersAndImage;
    EXPECT_EQ(ToolbarCaptions(*editor), withSource.join(", ").toStdString());
}

TEST_F(HtmlEditorCommandsTest, TheContextMenuOnACellRunsTheTableCommands)
{
    QStringList captions;
    for (QAction* action : editor->ContextMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Undo", "Cut", "Copy", "Paste", "Select All", "-", "Search", "-", "Table", "-",
                                     "Remove Hyperlink", "Insert Pop-Up Image", "Save Photo", "-", "Properties",
                                     "Edit Html Source Code"}));

    // With the caret in a plain paragraph, the table entries are disabled and "Save Photo" is
    // hidden, as no picture is selected.
    RightClickOn("intro");
    EXPECT_FALSE(Enabled(&THtmlEditorWidget::TMenuActions::InsertRow));
    EXPECT_FALSE(Enabled(&THtmlEditorWidget::TMenuActions::CellProperties));
    EXPECT_FALSE(Visible(&THtmlEditorWidget::TMenuActions::SavePhoto));

    RightClickOn("b2");
    using M = THtmlEditorWidget::TMenuActions;
    for (TEntry entry : {&M::SplitCell, &M::InsertRow, &M::InsertColumn, &M::DeleteRow, &M::DeleteColumn,
                         &M::CellProperties, &M::RowProperties})
        EXPECT_TRUE(Enabled(entry)) << (editor->MenuActions().*entry)->text().toStdString();
    // Merging needs more than one cell selected; the caret stands in one cell only.
    EXPECT_FALSE(Enabled(&THtmlEditorWidget::TMenuActions::MergeCells)) << "one cell only";
    editor->MenuActions().InsertColumn->trigger();
    // The new column goes to the left of the caret's cell, so an empty cell with a non-breaking
    // space now comes just before "b2".
    EXPECT_TRUE(QTest::qWaitFor([&] { return Top().find("<td>&nbsp;</td><td id=\"b2\">") != std::string::npos; }, 60000))
        << Top();

    // Borders are switched on and the menus popped up at fixed places only for the saved pictures;
    // nothing below is checked.
    editor->Actions().ShowBorders->setChecked(true);
    QTest::qWait(100);  // paces the picture only: the window paints its last frame; no check depends on it
    SaveWidgetPicture(*editor, "html-editor-table");
    editor->ContextMenu()->popup(editor->mapToGlobal(QPoint(200, 120)));
    QMenu* table = editor->MenuActions().Table->menu();
    table->popup(editor->mapToGlobal(QPoint(360, 120)));
    QTest::qWait(50);  // paces the picture only: the window paints its last frame; no check depends on it
    SaveWidgetPicture(*editor->ContextMenu(), "html-editor-context-menu");
    SaveWidgetPicture(*table, "html-editor-table-menu");
    table->hide();
    editor->ContextMenu()->hide();
}

TEST_F(HtmlEditorCommandsTest, CellPropertiesWriteTheChangedAttributes)
{
    // The caret in "a2" and an updated menu make "Cell Properties" act on that cell.
    CaretIn("a2");
    UpdateMenu();
    bool asked = false;
    editor->Dialogs().Properties = [&](TfrmProperties& dialog) {
        asked = true;
        dialog.resize(380, 360);
        dialog.show();
        EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), "TD");
        QTreeWidget* list = dialog.List();
        // Before "show all" is ticked, only the attributes the cell actually has are listed, here
        // just its id.
        EXPECT_EQ(list->topLevelItemCount(), 1) << "only the specified attribute";
        dialog.ShowAllBox()->setChecked(true);
        QTreeWidgetItem* width = list->findItems(QStringLiteral("width"), Qt::MatchExactly).value(0);
        EXPECT_NE(width, nullptr);
        if (!width)
            return false;
        list->setCurrentItem(width);
        QTest::keyClicks(dialog.ValueEdit(), "120");
        EXPECT_EQ(width->text(1), "120");
        SaveWidgetPicture(dialog, "html-editor-properties");
        // Returning true accepts the dialog, so the typed width is written into the cell's HTML.
        return true;
    };
    QSignalSpy showAll(editor.get(), &THtmlEditorWidget::ShowAllAttributesChanged);
    QSignalSpy modified(editor.get(), &THtmlEditorWidget::Modified);
    editor->MenuActions().CellProperties->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Top().find("<td id=\"a2\" width=\"120\">Price</td>") != std::string::npos; }, 60000))
        << Top();
    EXPECT_TRUE(asked);
    // Ticking "show all" in the dialog emits ShowAllAttributesChanged exactly once.
    EXPECT_EQ(showAll.count(), 1);
    EXPECT_GE(modified.count(), 1);

    // Outside a cell: the error names the tag, no dialog.
    asked = false;
    CaretIn("intro");
    // Asking for TD properties with the caret in a paragraph finds no enclosing cell and shows an
    // error naming the tag instead of the dialog.
    editor->ShowElementProperties("TD");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gui.Shown().empty(); }, 60000));
    EXPECT_EQ(gui.Shown().back().message, "Cannot show properties for \"TD\" html element");
    EXPECT_FALSE(asked);

    // Two pictures selected together: "Properties" asks for one, no dialog.
    Evaluate("var r = document.createRange(); r.setStartBefore(document.getElementById('pic'));"
             "r.setEndAfter(document.getElementById('web'));"
             "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    // The count taken before triggering lets the wait see a new message rather than the earlier
    // one.
    const std::size_t before = gui.Shown().size();
    editor->MenuActions().Properties->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gui.Shown().size() > before; }, 60000));
    EXPECT_EQ(gui.Shown().back().message, "Select only one control at time");
    EXPECT_FALSE(asked);
}

TEST_F(HtmlEditorCommandsTest, SearchFindsTextInThePart)
{
    // "Search" opens the main window's find dialog on the part.
    QWidget mainWindow;
    // The finder is given a plain widget as its main window and finds text in the design view that
    // has the focus.
    TFindReplace finder(gui, &mainWindow);
    editor->TopView()->setFocus();
    editor->MenuActions().Search->trigger();
    ASSERT_NE(finder.FindDialog(), nullptr);
    EXPECT_TRUE(finder.FindDialog()->isVisible());
    // Without match case, "45 eur" finds "45 EUR" and no message appears; with match case it is
    // not found and the finder reports it.
    finder.Find(QStringLiteral("45 eur"), true, false);
    EXPECT_TRUE(gui.Shown().empty());
    finder.Find(QStringLiteral("45 eur"), true, true);
    ASSERT_FALSE(gui.Shown().empty()) << "match case";
    EXPECT_EQ(gui.Shown().back().message, "Could not find \"45 eur\"");
}

TEST_F(HtmlEditorCommandsTest, ShowBordersBelongsToTheViewOnly)
{
    const std::string before = Top();
    QSignalSpy changed(editor.get(), &THtmlEditorWidget::ShowBordersChanged);
    editor->Actions().ShowBorders->trigger();
    // Triggering by the user emits ShowBordersChanged once with true, and the page gets the
    // borders style element while the stored HTML stays as it was.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Evaluate("!!document.getElementById('tolvex-borders')").toBool(); }, 60000));
    EXPECT_EQ(Top(), before);
    // Set from the stored choice: no signal, the check mark follows.
    editor->SetShowBorders(false);
    EXPECT_FALSE(editor->Actions().ShowBorders->isChecked());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Evaluate("!!document.getElementById('tolvex-borders')").toBool(); }, 60000));
}

TEST_F(HtmlEditorCommandsTest, SavePhotoOffersTheCatalogPicturesName)
{
    QString offered, filter;
    std::string saved, target;
    // The hook records the offered file name and filter and answers with a chosen path instead of
    // showing a file dialog.
    editor->Dialogs().SavePath = [&](const QString& name, const QString& f) {
        offered = name;
        filter = f;
        return QStringLiteral("/tmp/chosen.jpg");
    };
    editor->SetPhotoSaver([&](const std::string& name, const std::string& to) {
        saved = name;
        target = to;
        return true;
    });
    SelectElement("pic");
    UpdateMenu();
    EXPECT_TRUE(Visible(&THtmlEditorWidget::TMenuActions::SavePhoto));
    EXPECT_FALSE(Enabled(&THtmlEditorWidget::TMenuActions::InsertRow));
    editor->MenuActions().SavePhoto->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !saved.empty(); }, 60000));
    // From "../images/my+hotel%20front.jpg?v=3" the folder and query are dropped and both "+" and
    // "%20" become spaces; the filter follows the ".jpg" extension.
    EXPECT_EQ(offered, "my hotel front.jpg");
    EXPECT_EQ(filter, "jpg files (*.jpg)");
    EXPECT_EQ(target, "/tmp/chosen.jpg");

    // A picture served from the web has no catalog file to save, so saving it shows an error.
    SelectElement("web");
    editor->SavePhoto();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gui.Shown().empty(); }, 60000));
    EXPECT_EQ(gui.Shown().back().message, "Cannot save the image");

    // "Shadow" on the selected picture, and only on a picture.
    editor->Actions().Shadow->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Top().find("style=\"box-shadow") != std::string::npos; }, 60000)) << Top();
    // With the caret in text instead of a picture, "Shadow" asks for an image.
    CaretIn("intro");
    editor->Actions().Shadow->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gui.Shown().back().message == "Select an image."; }, 60000));
}

}  // namespace
