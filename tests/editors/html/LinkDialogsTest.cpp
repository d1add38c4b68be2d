// The table, hyperlink and page dialogs offscreen: what their fields start
// with, what typing does, and the answers they write on OK; the page picker
// on a real catalog tree.
#include "catalog/TreeManagerFixture.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "editors/QtTestApplication.h"
#include "editors/framework/html/HtmlInsertions.h"
#include "editors/site/html/dialogs/HyperlinkFrame.h"
#include "editors/site/html/dialogs/InsertTableFrame.h"
#include "editors/site/html/dialogs/SelectPageFrame.h"
#include "editors/site/html/dialogs/SiteDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LinkDialogs, TableDialogWritesTheFilledFields)
{
    EnsureQtApplication();
    // The frame is made with new and handed to the dialog by pointer; this test never deletes it.
    auto* frame = new TInsertTableFrame;
    TSiteDialog dialog({frame}, QSize(290, 385));
    dialog.Init(TDialogParams());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Insert Table");
    EXPECT_EQ(dialog.OkButton()->text(), "Insert");
    // The streamed text is the failure message, so this expects OK to be enabled while the fields
    // still hold their defaults.
    EXPECT_TRUE(dialog.OkButton()->isEnabled()) << "the defaults make a table";

    // Backspace removes the column field's default before "3" is typed. The expected
    // NumberColumns=3 holds only if that default was one character with the caret after it.
    QTest::keyClick(frame->ColumnsEdit(), Qt::Key_Backspace);
    QTest::keyClicks(frame->ColumnsEdit(), "3");
    QTest::keyClicks(frame->WidthEdit(), "50");
    // Index 1 of the unit combo is the one that puts the "%" after the width, as the expected
    // Width=50% shows.
    frame->WidthUnit()->setCurrentIndex(1);
    frame->FixedWidthColumns()->setChecked(true);
    SaveWidgetPicture(dialog, "dialog-insert-table");
    TDialogParams answers;
    // SaveAnswers writes name=value lines in a fixed order. Lines() is compared whole, so an
    // extra, missing or reordered answer fails. NumberRows=1 is the untouched default.
    dialog.SaveAnswers(answers);
    EXPECT_EQ(answers.Lines(), (std::vector<std::string>{"NumberRows=1", "NumberColumns=3", "Width=50%",
                                                         "FixedWidthColumns=yes"}));
}

// A number typed into the table dialog stays as typed: a text that is no
// number the table can take is named in a note under the fields (no key is
// dropped, so "1.500" never becomes 1500 columns), and the note goes once
// the field is mended.
TEST(LinkDialogs, TableDialogKeepsANumberAsTypedAndSaysWhyItCannotBeRead)
{
    EnsureQtApplication();
    auto* frame = new TInsertTableFrame;
    TSiteDialog dialog({frame}, QSize(290, 385));
    dialog.Init(TDialogParams());
    dialog.show();
    QLabel* note = frame->NumbersNote();
    // isVisible is only meaningful after dialog.show(). A hidden note here means the default
    // numbers pass the same check the cases below exercise.
    EXPECT_FALSE(note->isVisible()) << "the defaults can be read";

    struct TCase {
        QLineEdit* edit;
        const char* typed;
        const char* note;  // a part of the note; empty: no note
        int columns;       // the columns of the table inserted; 0: none
    };
    // The cases run in order on one dialog, so each inherits the fields the earlier ones left. In
    // the last case the columns still read "+3" from the case before, which is why a bad border
    // gives a note but the table keeps 3 columns and no "no table is inserted" text.
    const TCase cases[] = {
        {frame->ColumnsEdit(), "1.500", "\"Number Columns\" takes a whole number: \"1.500\" is not one.", 0},
        {frame->ColumnsEdit(), "-3", "\"Number Columns\" cannot be below 1.", 0},
        {frame->ColumnsEdit(), "", "Enter a value for \"Number Columns\".", 0},
        {frame->ColumnsEdit(), "+3", "", 3},
        {frame->BorderEdit(), "abc", "\"Border Thickness\" takes a whole number: \"abc\" is not one.", 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Select-all then Delete empties the field by a key press, as a user would, before the
        // case's text is typed.
        c.edit->selectAll();
        QTest::keyClick(c.edit, Qt::Key_Delete);
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.typed)) << "every key typed is kept";
        // The note must be shown exactly when the case's note text is not empty.
        EXPECT_EQ(note->isVisible(), *c.note != 0) << note->text().toStdString();
        // contains("") is always true, so for a case with no expected note this check passes by
        // construction; the visibility check above carries that case.
        EXPECT_TRUE(note->text().contains(QString::fromUtf8(c.note))) << note->text().toStdString();
        // The "no table is inserted" wording must appear exactly for the cases whose expected
        // columns are 0.
        EXPECT_EQ(note->text().contains("no table is inserted"), c.columns == 0) << note->text().toStdString();
        TDialogParams answers;
        dialog.SaveAnswers(answers);
        // The answers are read back through the same parser the insertion uses. Columns 0 means no
        // table would be inserted.
        EXPECT_EQ(THtmlInsertions::TableFromAnswers(answers).Columns, c.columns);
        // The border is mended by the next case's start.
        frame->BorderEdit()->clear();
    }
    // The column field holds "+3" here. The border left empty by the loop's clear already gave no
    // note in the "+3" case, so mending the columns alone must hide the note.
    frame->ColumnsEdit()->selectAll();
    QTest::keyClicks(frame->ColumnsEdit(), "2");
    EXPECT_FALSE(note->isVisible()) << note->text().toStdString();
}

TEST(LinkDialogs, HyperlinkDialogSplitsTheProtocolAndFollowsTheAddress)
{
    EnsureQtApplication();
    auto* frame = new THyperlinkFrame;
    TSiteDialog dialog({frame}, QSize(340, 240));
    // The stored URL is split into the protocol combo and the address field. The title is passed
    // separately and reappears as ATitle.
    dialog.Init(TDialogParams({"InitURL=mailto:shop@example.com", "InitTitle=Write to us"}));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Insert Hyperlink");
    EXPECT_EQ(frame->ProtocolCombo()->currentText(), "mailto:");
    EXPECT_EQ(frame->AddressEdit()->text(), "shop@example.com");
    EXPECT_EQ(frame->CaptionEdit()->text(), "shop@example.com") << "no caption was given: it follows the address";
    // ASSERT rather than EXPECT, because the unchanged answers below are only meaningful if OK is
    // enabled.
    ASSERT_TRUE(dialog.OkButton()->isEnabled()) << "a link opened for editing is given back as it stands";
    {
        TDialogParams unchanged;
        dialog.SaveAnswers(unchanged);
        // With nothing edited, the protocol and address are joined back into one URL. The caption
        // copies the address, and NewWindow defaults to no.
        EXPECT_EQ(unchanged.Lines(), (std::vector<std::string>{"URL=mailto:shop@example.com", "Caption=shop@example.com",
                                                               "ATitle=Write to us", "NewWindow=no"}));
    }

    frame->AddressEdit()->clear();
    QTest::keyClicks(frame->AddressEdit(), "sales@example.com");
    EXPECT_EQ(frame->CaptionEdit()->text(), "sales@example.com");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Once the user types a caption, it stops following the address; typing "x" into the address
    // next must leave it alone.
    frame->CaptionEdit()->clear();
    QTest::keyClicks(frame->CaptionEdit(), "Sales ");
    QTest::keyClicks(frame->AddressEdit(), "x");
    EXPECT_EQ(frame->CaptionEdit()->text(), "Sales ") << "a typed caption stays";
    SaveWidgetPicture(dialog, "dialog-hyperlink");

    TDialogParams answers;
    dialog.SaveAnswers(answers);
    // The caption's trailing space is cut from Caption=Sales and kept as AddSpaceAtTheEnd=yes. The
    // "x" was typed at the end of the address and lands in the URL.
    EXPECT_EQ(answers.Lines(), (std::vector<std::string>{"URL=mailto:sales@example.comx", "AddSpaceAtTheEnd=yes",
                                                         "Caption=Sales", "ATitle=Write to us", "NewWindow=no"}));
}

TEST(LinkDialogs, HyperlinkDialogWithoutCaption)
{
    EnsureQtApplication();
    // The frame is used alone, through InitControls and Save, with no dialog around it.
    THyperlinkFrame frame;
    frame.InitControls(TDialogParams({"DontShowCaption=yes", "InitURL=https://example.com/a"}));
    frame.show();
    EXPECT_FALSE(frame.CaptionEdit()->isVisible());
    EXPECT_EQ(frame.ProtocolCombo()->currentIndex(), THyperlinkForm::kNoProtocol);
    TDialogParams answers;
    frame.Save(answers);
    EXPECT_EQ(answers.Value("URL"), "https://example.com/a");
    // With the caption hidden, the saved caption is the URL itself.
    EXPECT_EQ(answers.Value("Caption"), "https://example.com/a");
}

class SelectPageFrameTest : public tree_test::TreeManagerTest {
protected:
    // Three pages are set up: 1001 and 1002 have the same parent, 1001 and 1003 share no parent,
    // and 1003 sits under 1001. All three carry 100, which reappears as PageType and in the URL.
    SelectPageFrameTest()
    {
        EnsureQtApplication();
        Item(1001, 100, 1, "Shoes");
        Item(1002, 100, 1, "Socks");
        Item(1003, 100, 1001, "Boots");
    }
    // The lambda makes a page's URL from its id and type. For example, 1002 and 100 give
    // "1002-100.html", the URL expected below. Only the search test passes a catalogType other
    // than 0.
    TSelectPageFrame* MakeFrame(int catalogType = 0)
    {
        return new TSelectPageFrame({host, env.Connection(), "shop", catalogType, env.Gui(),
                                     [](int id, int type) { return std::to_string(id) + "-" + std::to_string(type) + ".html"; },
                                     {}});
    }
    // Scans every node the frame's tree manager holds for the item id, then maps that node to the
    // tree view's model index. It returns an invalid index when no node matches.
    QModelIndex IndexOf(TSelectPageFrame& frame, int itemId)
    {
        for (TTreeNode* node : frame.Manager().AllNodes())
            if (node->ItemId() == itemId)
                return frame.Tree()->Model().IndexOf(node);
        return {};
    }
};

TEST_F(SelectPageFrameTest, PicksAPageWithItsCaption)
{
    TSelectPageFrame* frame = MakeFrame();
    TSiteDialog dialog({frame}, QSize(360, 420));
    dialog.Init(TDialogParams({"ShowCaptionPanel=yes", "TreeCaption=Web pages"}));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select Page");
    EXPECT_EQ(frame->TreeCaption()->text(), "Web pages");
    EXPECT_TRUE(frame->CaptionPanel()->isVisible());
    // Compared rather than asserted false, so this holds whichever page, if any, the frame selects
    // on opening.
    EXPECT_EQ(dialog.OkButton()->isEnabled(), frame->Manager().GetSelectedNode() != nullptr)
        << "OK is available exactly while a page is selected";

    const QModelIndex socks = IndexOf(*frame, 1002);
    ASSERT_TRUE(socks.isValid());
    // Making a page current in the view selects it. This enables OK and fills the caption with the
    // page's name.
    frame->Tree()->setCurrentIndex(socks);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_EQ(frame->CaptionEdit()->text(), "Socks");
    QTest::keyClicks(frame->TitleEdit(), "Warm socks");
    frame->NewWindow()->setChecked(true);
    SaveWidgetPicture(dialog, "dialog-select-page");

    TDialogParams answers;
    dialog.SaveAnswers(answers);
    // A page answer carries PageLink=yes plus the id, type and name. The URL is built by the
    // MakeFrame lambda, here "1002-100.html".
    EXPECT_EQ(answers.Lines(),
              (std::vector<std::string>{"PageLink=yes", "URL=1002-100.html", "PageId=1002", "PageType=100",
                                        "PageName=Socks", "NewWindow=yes", "Caption=Socks", "ATitle=Warm socks"}));
}

TEST_F(SelectPageFrameTest, SearchesByNameAndSaysWhenNothingIsLeft)
{
    TSelectPageFrame* frame = MakeFrame(12);
    TSiteDialog dialog({frame}, QSize());
    dialog.Init(TDialogParams());
    dialog.show();
    // Go stays disabled until the keyword field has text.
    EXPECT_FALSE(frame->GoButton()->isEnabled());
    QTest::keyClicks(frame->KeywordEdit(), "boo");
    ASSERT_TRUE(frame->GoButton()->isEnabled());
    QTest::mouseClick(frame->GoButton(), Qt::LeftButton);
    ASSERT_NE(frame->Manager().GetSelectedNode(), nullptr);
    // Boots (1003) lies under Shoes and is found and selected even though Shoes is collapsed.
    EXPECT_EQ(frame->Manager().GetSelectedNode()->ItemId(), 1003) << "found below a collapsed page";
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // setText plus Search() runs the search directly rather than through the Go button.
    frame->KeywordEdit()->setText("nowhere");
    frame->Search();
    // Exactly one error has been reported so far: the failed search names the keyword.
    EXPECT_EQ(env.Gui().Messages("error"),
              std::vector<std::string>{
                  "The system has finished its search and no item with the name \"nowhere\" was found."});
    EXPECT_EQ(frame->Manager().GetSelectedNode()->ItemId(), 1003) << "the selection stays";
    frame->KeywordEdit()->setText("  ");
    frame->Search();
    // A keyword of spaces counts as empty. back() is used because the earlier error message is
    // still in the list.
    EXPECT_EQ(env.Gui().Messages("error").back(), "Enter keyword for search");
}

TEST_F(SelectPageFrameTest, PageOrHyperlinkAnswersFromTheTabShown)
{
    auto* hyperlink = new THyperlinkFrame;
    TSelectPageFrame* page = MakeFrame();
    TSiteDialog dialog({hyperlink, page}, QSize(400, 440));
    // The opening URL goes to every frame; the hyperlink tab is shown first.
    dialog.Init(TDialogParams({"InitURL=http://example.com"}));
    dialog.show();
    ASSERT_NE(dialog.Tabs(), nullptr);
    EXPECT_EQ(dialog.Tabs()->tabText(0), "Enter Hyperlink");
    EXPECT_EQ(dialog.Tabs()->tabText(1), "Select Page");

    TDialogParams link;
    dialog.SaveAnswers(link);
    // With tab 0 shown, only the hyperlink frame answers, so no PageLink is written.
    EXPECT_EQ(link.Value("URL"), "http://example.com");
    EXPECT_FALSE(link.Has("PageLink"));

    // After switching to the page tab, the answers come from the page frame: PageLink=yes and the
    // URL made from 1001 and type 100.
    dialog.Tabs()->setCurrentIndex(1);
    page->Tree()->setCurrentIndex(IndexOf(*page, 1001));
    SaveWidgetPicture(dialog, "dialog-page-or-hyperlink");
    TDialogParams pageAnswers;
    dialog.SaveAnswers(pageAnswers);
    EXPECT_EQ(pageAnswers.Value("PageLink"), "yes");
    EXPECT_EQ(pageAnswers.Value("URL"), "1001-100.html");
}

}  // namespace
