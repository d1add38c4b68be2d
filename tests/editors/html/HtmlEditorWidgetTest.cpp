// The visual HTML editor widget offscreen: both parts show, the toolbar's
// insertions land in the part entered last, and a link edited inside an
// existing link replaces it instead of nesting a second one.
#include "../PageScript.h"
#include "HtmlEditorWidgetFixture.h"
#include "editors/framework/html/DesignView.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

namespace {

// Builds the editor with a top part holding a heading and paragraph "a" with the link "old" inside
// it, a bottom part holding paragraph "b", and a style sheet whose class selectors topofpage and
// bottomofpage are what the style menu is expected to list, in that order.
class HtmlEditorWidgetTest : public THtmlEditorWidgetFixture {
protected:
    HtmlEditorWidgetTest()
        : THtmlEditorWidgetFixture(
              "<h1>Spring sale</h1><p id=\"a\">Visit our <a id=\"old\" href=\"old.html\" title=\"Old\">old page</a> now</p>",
              "<p id=\"b\">Opening hours</p>",
              "body { font-family: sans-serif; } .topofpage h1 { color: #8f2a2a; }"
              ".bottomofpage { background: #eef3f8; font-size: small; }")
    {
    }
    void Evaluate(TDesignView* view, const QString& script)
    {
        // Every script below ends with a plain value such as 1, so the evaluation has something
        // simple to return instead of a DOM object.
        EvaluateInPage(*view->page(), script);
    }
    // Selects the text of an element's first text node from one offset to another.
    void Select(TDesignView* view, const char* id, int from, int to)
    {
        // The loop descends through first children and moves on to next siblings until it reaches
        // a text node (nodeType 3), so for "old" the offsets count inside "old page" and for "a"
        // inside "Visit our ". The selection replaces any earlier range, so each call starts from
        // one known selection.
        Evaluate(view, QStringLiteral("var t = document.getElementById('%1'); var n = t.firstChild;"
                                      "while (n && n.nodeType !== 3) n = n.firstChild || n.nextSibling;"
                                      "var r = document.createRange(); r.setStart(n, %2); r.setEnd(n, %3);"
                                      "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1")
                           .arg(QString::fromUtf8(id))
                           .arg(from)
                           .arg(to));
    }
};

// Selecting offsets 0 to 7 of "Opening hours" covers exactly "Opening", so that word is the
// caption the link dialog starts from and the text the new link wraps.
TEST_F(HtmlEditorWidgetTest, InsertionsLandInThePartEnteredLast)
{
    // Marks the bottom part as the one entered last. The toolbar action below must then insert
    // into it, even though the selection is set by script.
    editor->SetBottomActive(true);
    Select(editor->BottomView(), "b", 0, 7);
    // Each answer is a name=value line for the dialog to hand back. NewWindow=yes is what puts
    // target="_blank" ahead of href in the markup checked below.
    answers = {"URL=http://example.com/hours", "Caption=Opening", "NewWindow=yes"};
    editor->Actions().InsertHyperlink->trigger();
    // The page edits asynchronously, so qWaitFor keeps processing events until the markup shows
    // the new link. Sixty seconds is only the upper limit of the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().second.find("Opening</a>") != std::string::npos; }, 60000))
        << Parts().second;
    EXPECT_EQ(opened, "EnterHyperlink");
    EXPECT_EQ(sent.Value("InitCaption"), "Opening");
    EXPECT_NE(Parts().second.find("target=\"_blank\" href=\"http://example.com/hours\""), std::string::npos)
        << Parts().second;
    // The top part must not receive the link, which shows the insertion went only to the part
    // entered last.
    EXPECT_EQ(Parts().first.find("example.com"), std::string::npos) << "the top part is untouched";

    editor->SetBottomActive(false);
    // Offsets 0 to 0 give a collapsed caret at the start of paragraph "a", so the horizontal line
    // goes in at a point and replaces no text.
    Select(editor->TopView(), "a", 0, 0);
    editor->Actions().HorizontalLine->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().first.find("<hr>") != std::string::npos; }, 60000))
        << Parts().first;
    // Keeps a picture of the editor in this state under the name "html-editor".
    SaveWidgetPicture(*editor, "html-editor");
}

TEST_F(HtmlEditorWidgetTest, StyleClassesOfThePageApplyToTheSelection)
{
    QStringList classes;
    for (QAction* action : editor->StyleMenu()->actions())
        classes << action->text();
    // The order follows the style sheet: topofpage comes before bottomofpage, so at(1) below is
    // bottomofpage.
    EXPECT_EQ(classes, (QStringList{"topofpage", "bottomofpage"}));
    EXPECT_TRUE(editor->Actions().SelectCssStyle->isEnabled());

    // Offsets 0 to 5 of "Visit our " select "Visit". The class must then wrap just that word in a
    // span.
    Select(editor->TopView(), "a", 0, 5);
    editor->StyleMenu()->actions().at(1)->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Parts().first.find("<span class=\"bottomofpage\">Visit</span>") != std::string::npos; }, 60000))
        << Parts().first;
}

TEST_F(HtmlEditorWidgetTest, ATableNeverReplacesASelectedPicture)
{
    // Appends a picture to paragraph "a" and selects it as a whole node with selectNode. Inserting
    // the table must then add markup without deleting the selected picture.
    Evaluate(editor->TopView(), "document.getElementById('a').insertAdjacentHTML('beforeend', '<img id=\"pic\" src=\"../images/1.gif\">');"
                                "var r = document.createRange(); r.selectNode(document.getElementById('pic'));"
                                "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    answers = {"NumberRows=1", "NumberColumns=2"};
    editor->Actions().InsertTable->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().first.find("<table") != std::string::npos; }, 60000))
        << Parts().first;
    EXPECT_EQ(opened, "InsertTable");
    // The picture's id is still present after the table went in, so the table did not replace the
    // selection.
    EXPECT_NE(Parts().first.find("id=\"pic\""), std::string::npos) << Parts().first;
}

// A click on a picture selects it (the engine alone would put the caret
// beside it): Insert Hyperlink then asks for no caption and wraps the picture.
TEST_F(HtmlEditorWidgetTest, AClickedPictureIsSelectedAndALinkWrapsIt)
{
    TDesignView* view = editor->TopView();
    Evaluate(view, "document.getElementById('a').insertAdjacentHTML('beforeend',"
                   " ' <img id=\"pic\" src=\"../images/1.gif\" width=\"60\" height=\"40\"> after'); 1");
    // The centre of the picture in the page's viewport. For a 60 by 40 picture whose box starts at
    // left 100 and top 20, this gives (130, 40), which is used as the click point.
    const QVariantList box =
        EvaluateInPage(*view->page(), "var b = document.getElementById('pic').getBoundingClientRect();"
                                      "[b.left + b.width / 2, b.top + b.height / 2]")
            .toList();
    ASSERT_EQ(box.size(), 2);
    // Mouse input goes to the view's focus proxy when it has one, so the click is sent there and
    // otherwise to the view itself.
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    // Returns the id of the node that tolvexDesign.pickedNode reports for the first selection
    // range, or an empty string when there is no range or no node.
    const QString picked = QStringLiteral(
        "var s = window.getSelection(); var n = s.rangeCount ? tolvexDesign.pickedNode(s.getRangeAt(0)) : null;"
        "n ? n.id : ''");
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    // This is an ASSERT because the link steps below depend on the picture being selected, and not
    // on a caret placed beside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return EvaluateInPage(*view->page(), picked).toString() == "pic"; }, 60000))
        << "the picture is not selected after the click";

    answers = {"URL=http://example.com/big.html"};
    editor->Actions().InsertHyperlink->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened == "EnterHyperlink"; }, 60000)) << opened;
    // With a picture selected, the dialog is told to hide its caption field and gets no initial
    // caption.
    EXPECT_EQ(sent.Value("DontShowCaption"), "yes");
    EXPECT_EQ(sent.Value("InitCaption"), "");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return Parts().first.find("<a href=\"http://example.com/big.html\"><img id=\"pic\"") != std::string::npos;
    }, 60000)) << Parts().first;
    // " after" must follow the closing tag, so the link ends right after the picture and the
    // following text stays unlinked.
    EXPECT_NE(Parts().first.find("</a> after"), std::string::npos) << "only the picture is linked: " << Parts().first;
}

TEST_F(HtmlEditorWidgetTest, EditingALinkReplacesIt)
{
    // Offsets 2 to 4 of "old page" select "d ", which lies strictly inside the existing link
    // rather than covering it.
    Select(editor->TopView(), "old", 2, 4);  // inside "old page"
    answers = {"PageId=1005", "PageType=100", "Caption=new page"};
    editor->Actions().InsertLinkToPage->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().first.find("1005.html") != std::string::npos; }, 60000))
        << Parts().first;
    // The dialog opens with the existing link's address, title and whole text, even though only
    // part of the text was selected.
    EXPECT_EQ(sent.Value("InitURL"), "old.html");
    EXPECT_EQ(sent.Value("InitTitle"), "Old");
    EXPECT_EQ(sent.Value("InitCaption"), "old page");
    const std::string top = Parts().first;
    EXPECT_EQ(top.find("old.html"), std::string::npos) << top;
    EXPECT_NE(top.find("<a href=\"1005.html\">new page</a>"), std::string::npos) << top;
    // The first and last positions of "<a " coincide, so together with the check above there is
    // exactly one link and not one nested in another.
    EXPECT_EQ(top.find("<a "), top.rfind("<a ")) << "one link, not one inside the other: " << top;
}

// Right-click on a link, "Properties": the link dialog opens on that link;
// the Link button pressed next (the link now selected whole) edits it too.
TEST_F(HtmlEditorWidgetTest, PropertiesOfALinkOpenTheLinkDialogOnIt)
{
    TDesignView* view = editor->TopView();
    Select(view, "old", 2, 2);  // the caret in "old page", where the user clicked
    const QVariantList box =
        EvaluateInPage(*view->page(), "var b = document.getElementById('old').getBoundingClientRect();"
                                      "[b.left + b.width / 2, b.top + b.height / 2]")
            .toList();
    ASSERT_EQ(box.size(), 2);
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    // The right-click only has to open the context menu. The menu is hidden again so the
    // Properties action can be triggered directly without the open menu holding on to input.
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->ContextMenu()->isVisible(); }, 60000));
    editor->ContextMenu()->hide();
    editor->MenuActions().Properties->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened == "EnterHyperlink"; }, 60000)) << opened;
    EXPECT_EQ(sent.Value("InitURL"), "old.html");
    EXPECT_EQ(sent.Value("InitTitle"), "Old");
    EXPECT_EQ(sent.Value("InitCaption"), "old page");

    // Clears what the first dialog recorded, so the checks below see only the values the Link
    // button's dialog receives.
    opened.clear();
    sent = TDialogParams();
    editor->Actions().InsertHyperlink->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened == "EnterHyperlink"; }, 60000)) << opened;
    EXPECT_EQ(sent.Value("InitURL"), "old.html");
    EXPECT_EQ(sent.Value("InitCaption"), "old page");
}

// An anchor made where a link is starts from that link's name, a hyperlink
// from its address: a link's address is no anchor name, an anchor's name no address.
TEST_F(HtmlEditorWidgetTest, AnAnchorStartsFromTheLinksNameAndAHyperlinkFromItsAddress)
{
    TDesignView* view = editor->TopView();
    // Adds a named anchor "mark" with the name "sale" and no address, next to the link "old",
    // which has an address and no name.
    Evaluate(view, "document.body.insertAdjacentHTML('beforeend',"
                   "'<p><a id=\"mark\" name=\"sale\">Sale</a> starts</p>'); 1");
    struct TCase {
        const char* link;
        // A pointer to a member of the toolbar actions, so one loop can trigger either
        // InsertAnchor or InsertHyperlink through .* below.
        QAction* THtmlEditorWidget::TToolbarActions::*action;
        const char* initial;
    };
    // Each case pairs an element with an action and the initial value expected. An anchor on "old"
    // starts empty and an anchor on "mark" starts from "sale". A hyperlink on "mark" starts with
    // no address, and a hyperlink on "old" starts from "old.html".
    const TCase cases[] = {
        {"old", &THtmlEditorWidget::TToolbarActions::InsertAnchor, ""},
        {"mark", &THtmlEditorWidget::TToolbarActions::InsertAnchor, "sale"},
        {"mark", &THtmlEditorWidget::TToolbarActions::InsertHyperlink, ""},
        {"old", &THtmlEditorWidget::TToolbarActions::InsertHyperlink, "old.html"},
    };
    for (const TCase& c : cases) {
        // Labels a failure with the element and the action, for example "mark anchor".
        SCOPED_TRACE(std::string(c.link) + (c.action == &THtmlEditorWidget::TToolbarActions::InsertAnchor ? " anchor"
                                                                                                       : " link"));
        // A collapsed caret at offset 1 inside the element's text, so the action works on the
        // element the caret is in.
        Select(view, c.link, 1, 1);
        // Counts the boxes shown so far, so the wait below can tell when the anchor's name box has
        // opened.
        const std::size_t boxes = gui.Shown().size();
        opened.clear();
        const bool anchor = c.action == &THtmlEditorWidget::TToolbarActions::InsertAnchor;
        if (anchor)
            gui.QueueInput("", false);  // the anchor's box is cancelled; the link dialog gives no address
        (editor->Actions().*c.action)->trigger();
        if (anchor) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return gui.Shown().size() > boxes; }, 60000));
            EXPECT_EQ(gui.Shown().back().caption, "Insert Anchor");
            EXPECT_EQ(gui.Shown().back().initialValue, c.initial);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return opened == "EnterHyperlink"; }, 60000)) << opened;
            EXPECT_EQ(sent.Value("InitURL"), c.initial);
        }
    }
}

TEST_F(HtmlEditorWidgetTest, ALinkToAPageKeepsTheOrdinarySpacesAroundIt)
{
    struct TCase {
        const char* text;
        int from, to;  // the selection in the text
        const char* addSpace;
        const char* expected;
    };
    // In "Visit our shop now", offsets 10 to 14 select "shop". In "Visit our now", offset 10 is
    // just after the space, before "now". In "Visit our", offset 9 is the end of the text.
    const TCase cases[] = {
        {"Visit our shop now", 10, 14, "no", "<p id=\"a\">Visit our <a href=\"1005.html\">shop</a> now</p>"},
        // The added space before a word is an ordinary one too.
        {"Visit our now", 10, 10, "yes", "<p id=\"a\">Visit our <a href=\"1005.html\">shop</a> now</p>"},
        // At the end of the paragraph an ordinary space would not show: it stays non-breaking.
        {"Visit our", 9, 9, "yes", "<p id=\"a\">Visit our<a href=\"1005.html\">shop</a>&nbsp;</p>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Resetting the paragraph's innerHTML removes the link left by the previous case, so each
        // case starts from its own text.
        Evaluate(editor->TopView(), QStringLiteral("document.getElementById('a').innerHTML = '%1'; 1").arg(c.text));
        Select(editor->TopView(), "a", c.from, c.to);
        // The same page answers every case, and only AddSpaceAtTheEnd changes from case to case.
        answers = {"PageId=1005", "PageType=100", "Caption=shop", std::string("AddSpaceAtTheEnd=") + c.addSpace};
        editor->Actions().InsertLinkToPage->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Parts().first.find("1005.html") != std::string::npos; }, 60000));
        EXPECT_NE(Parts().first.find(c.expected), std::string::npos) << Parts().first;
    }
    // The engine's undo still takes the link away again.
    Evaluate(editor->TopView(), "document.execCommand('undo'); 1");
    EXPECT_EQ(Parts().first.find("1005.html"), std::string::npos) << Parts().first;
}

}  // namespace
