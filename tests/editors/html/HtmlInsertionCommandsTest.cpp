// The insertion commands: the dialog each opens with its pairs, and what a
// cancelled or incomplete answer inserts (nothing).
#include "editors/framework/html/HtmlInsertionCommands.h"
#include "support/ScriptedGui.h"

#include <gtest/gtest.h>

namespace {

// Builds the command object on scripted services, so each test sets answers and ok and then reads
// back which dialog opened and what it was sent.
class HtmlInsertionCommandsTest : public ::testing::Test {
protected:
    THtmlInsertionCommands Commands()
    {
        THtmlInsertionCommands::TServices services;
        // Records the dialog's name and the lines it was given, then applies each answer split at
        // its first '='. Returning ok reports whether the dialog was accepted.
        services.RunDialog = [this](const std::string& name, TDialogParams& pairs) {
            opened = name;
            sent = pairs.Lines();
            for (const std::string& line : answers)
                pairs.Set(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
            return ok;
        };
        // Option 702 gives "400" and any other gives "800". This is why the picture dialog
        // receives MainImageSize=400 and LargeImageSize=800.
        services.CatalogOption = [](int option) { return option == 702 ? "400" : "800"; };
        // Builds "id-type.html", so PageId 1005 with PageType 100 becomes "1005-100.html" in the
        // page link below.
        services.PageFileName = [](int id, int type) { return std::to_string(id) + "-" + std::to_string(type) + ".html"; };
        services.Gui = &gui;
        return THtmlInsertionCommands(std::move(services));
    }

    TScriptedGui gui;
    // Setting this to false makes every dialog count as cancelled.
    bool ok = true;
    std::vector<std::string> answers;
    std::string opened;
    // The lines as the command sent them, taken before the answers were applied.
    std::vector<std::string> sent;
};

TEST_F(HtmlInsertionCommandsTest, PictureAndPopupSendTheirSizesAndFolders)
{
    answers = {"ImageItemId=3001", "ImageMimeType=image/png", "Alt=Logo"};
    EXPECT_EQ(Commands().InsertPicture(), "<IMG SRC=\"../images/3001.png\" ALT=\"Logo\" BORDER=\"0\" STYLE=\"\" />");
    EXPECT_EQ(opened, "HtmlImage");
    EXPECT_EQ(sent, (std::vector<std::string>{"MainImageSize=400", "LargeImageSize=800", "CanLargeCopy=yes",
                                              "FolderName=Design images"}))
        << "no thumbnail copy is offered: the inserted markup never shows one";

    answers = {"ImageItemId=3002", "ImageMimeType=image/jpeg", "Caption=Map"};
    std::string caption;
    // Returns the picture's address and passes the dialog's Caption back through the argument.
    EXPECT_EQ(Commands().PopupImageAddress(caption), "../images/3002.jpeg");
    EXPECT_EQ(opened, "Image");
    EXPECT_EQ(sent, (std::vector<std::string>{"MainImageSize=400", "FolderName=Pop-up images"}));
    EXPECT_EQ(caption, "Map");

    // With the dialog cancelled, both the picture and the table give empty markup.
    ok = false;
    EXPECT_EQ(Commands().InsertPicture(), "") << "cancelled";
    EXPECT_EQ(Commands().InsertTable(), "");
}

TEST_F(HtmlInsertionCommandsTest, LinksOfEachKind)
{
    // A text selection that is not a picture, with its text, the current address and the current
    // title. These become InitCaption, InitURL and InitTitle below.
    THtmlInsertionCommands::TSelection text{false, "our shop", "http://old.example", "Old"};
    std::string address;
    answers = {"URL=http://shop.example", "Caption=our shop"};
    EXPECT_EQ(Commands().InsertLink(1, text, address), "<A href=\"http://shop.example\">our shop</A>");
    EXPECT_EQ(opened, "EnterHyperlink");
    EXPECT_EQ(sent, (std::vector<std::string>{"InitCaption=our shop", "InitTitle=Old", "InitURL=http://old.example"}));

    answers = {"PageId=1005", "PageType=100", "Caption=Shoes"};
    // Kind 0 opens the page chooser. The address comes from PageFileName and the caption from the
    // answer.
    EXPECT_EQ(Commands().InsertLink(0, text, address), "<A href=\"1005-100.html\">Shoes</A>");
    EXPECT_EQ(opened, "SelectPage");
    EXPECT_EQ(sent.back(), "ShowCaptionPanel=yes");
    answers = {"PageId=0"};
    // PageId=0 counts as no page chosen.
    EXPECT_EQ(Commands().InsertLink(0, text, address), "") << "no page chosen";

    THtmlInsertionCommands::TSelection picture{true, "", "", ""};
    answers = {"URL=http://shop.example"};
    // For a selected picture the command returns no markup and hands back only the address through
    // the argument.
    EXPECT_EQ(Commands().InsertLink(1, picture, address), "");
    EXPECT_EQ(address, "http://shop.example") << "the editor links the picture itself";
    EXPECT_EQ(sent.front(), "DontShowCaption=yes");

    // Kind 2 asks for the anchor name in an input box, answered here with "top".
    gui.QueueInput("top");
    EXPECT_EQ(Commands().InsertLink(2, text, address), "<A name=\"top\">our shop</A>");
    // An accepted empty name still gives an anchor, with name="".
    gui.QueueInput("", true);
    EXPECT_EQ(Commands().InsertLink(2, text, address), "<A name=\"\">our shop</A>") << "an empty anchor name";

    // A selection the editor cannot link: a warning, no dialog, nothing inserted, for every kind.
    THtmlInsertionCommands::TSelection locked{false, "our shop", "", "", false};
    // Kinds 0, 1 and 2 each give one warning, so three identical warnings are expected afterwards.
    for (int kind : {0, 1, 2}) {
        opened.clear();
        EXPECT_EQ(Commands().InsertLink(kind, locked, address), "") << kind;
        EXPECT_EQ(opened, "") << kind;
        EXPECT_EQ(address, "") << kind;
    }
    EXPECT_EQ(gui.Messages("warning"),
              std::vector<std::string>(3, "Cannot create hyperlink for the selection"));
}

TEST_F(HtmlInsertionCommandsTest, SourceOfEveryLanguageGoesOutAndOnlyTheChangedComesBack)
{
    // Both languages go to the dialog, but only FR is answered with a new value. The map is left
    // with FR alone, and EN, which was unchanged, is dropped.
    std::map<std::string, std::string> html{{"EN", "<p>Hi</p>\r\n<p>two</p>"}, {"FR", "<p>Salut</p>"}};
    answers = {"SourceHtml_FR=<p>Bonjour</p>"};
    ASSERT_TRUE(Commands().EditHtmlSource(html));
    EXPECT_EQ(opened, "EditHtmlSource");
    EXPECT_EQ(sent, (std::vector<std::string>{"SourceHtml_EN=<p>Hi</p>\r\n<p>two</p>", "SourceHtml_FR=<p>Salut</p>"}));
    EXPECT_EQ(html, (std::map<std::string, std::string>{{"FR", "<p>Bonjour</p>"}}))
        << "a value for another language lands in that language; the unchanged one is not written back";
    // A cancelled source dialog reports false.
    ok = false;
    EXPECT_FALSE(Commands().EditHtmlSource(html));
}

}  // namespace
