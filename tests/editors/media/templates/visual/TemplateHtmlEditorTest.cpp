// The WYSIWYG template editor in the program: every master and body template
// of the open catalog opens editable in its tab; saved after an edit that
// was undone again, the site publishes byte for byte as before; a bold edit
// and a picture from the image dialog reach the published pages; edits in
// the design and in the source tab both reach the template; a read-only
// template and a design XSL cannot hold are never stored.
#include "../../ImageDialogFixture.h"
#include "../../PublishIntoFolder.h"

#include "common/FileContent.h"
#include "editors/media/templates/visual/FrameTemplateHtmlEditor.h"
#include "editors/media/templates/visual/TemplatePropertyGrid.h"
#include "editors/framework/html/FrameSourcesEditor.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "editors/framework/html/SourcesEditorWidget.h"
#include "generation/Templates.h"
#include "editors/framework/html/DesignView.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <map>

namespace {

constexpr const char* kTab = "TemplateHTMLEditor-html";

class TemplateHtmlEditorTest : public TImageDialogFixture {
protected:
    TemplateHtmlEditorTest() : TImageDialogFixture({}, true) {}

    // The master and body templates of the open catalog: item id and type.
    std::vector<std::pair<int, int>> Templates()
    {
        std::vector<std::pair<int, int>> found;
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT ItemId, ItemType FROM Items WHERE CatalogCode = :Code AND ItemType IN (501, 502) "
                      "ORDER BY ItemId");
        query->SetParam("Code", Code());
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            found.emplace_back(FieldInteger(r, "ItemId"), FieldInteger(r, "ItemType"));
        return found;
    }
    std::string StoredXsl(int itemId)
    {
        return f.Data().GetPageGeneration().GetTemplates().GetTemplateXsl(itemId, Code(), f.Main());
    }
    // The body template of the information pages, which the home page's sub-pages use.
    int InfoBody()
    {
        for (const auto& [itemId, itemType] : Templates())
            if (itemType == 502 && StoredXsl(itemId).find("Body template of information pages") != std::string::npos)
                return itemId;
        return 0;
    }

    // Opens the template in the main editor on the visual tab; its frame once checked.
    TFrameTemplateHtmlEditor* Open(int itemId, int itemType)
    {
        EXPECT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(itemId, itemType, "", ""));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName(kTab)) << itemId;
        auto* frame = FrameOfTab<TFrameTemplateHtmlEditor>(f, kTab);
        EXPECT_NE(frame, nullptr) << itemId;
        if (frame) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->IsChecked(); }, 60000)) << itemId;
        }
        return frame;
    }
    QVariant Script(TFrameTemplateHtmlEditor& frame, const QString& script)
    {
        return EvaluateInPage(*frame.View()->page(), script);
    }
    // Selects the contents of the first element the selector finds.
    void Select(TFrameTemplateHtmlEditor& frame, const QString& selector)
    {
        Script(frame, "var r = document.createRange(); r.selectNodeContents(document.querySelector('" + selector +
                          "')); var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    }
    void Command(TFrameTemplateHtmlEditor& frame, const char* action)
    {
        frame.View()->setFocus();
        frame.findChild<QAction*>(action)->trigger();
    }

    // A new paragraph at the end of the design, made bold with the toolbar.
    void AppendBold(TFrameTemplateHtmlEditor& frame, const QString& text)
    {
        Script(frame, "var p = document.createElement('p'); p.textContent = '" + text +
                          "'; document.body.appendChild(p); var r = document.createRange(); r.selectNodeContents(p);"
                          "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
        Command(frame, "actBold");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Script(frame, "document.body.lastElementChild.innerHTML").toString().contains("<b>"); }, 60000));
    }
    // The source tab, with the first Find in its text replaced by typing Typed.
    TFrameSourcesEditor* TypeIntoSource(const QString& find, const QString& typed)
    {
        if (!f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"))
            return nullptr;
        auto* source = FrameOfTab<TFrameSourcesEditor>(f, "SourcesEditor-basic");
        if (!source)
            return nullptr;
        TSourceTextEdit* edit = source->Editor()->TopEditor();
        edit->setFocus();
        if (!edit->findFirst(find, false, true, false, false))
            return nullptr;
        QTest::keyClicks(edit, typed);
        return source;
    }

    // Publishes the site locally into Folder; the log when it fails.
    std::string Publish(const std::string& folder) { return PublishIntoFolder(f, folder); }
    // The published pages: file name to content.
    static std::map<std::string, std::string> Pages(const std::string& folder)
    {
        std::map<std::string, std::string> pages;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".html")
                pages[std::filesystem::relative(entry.path(), folder).string()] =
                    ReadFileContent(entry.path().string()).value_or("");
        return pages;
    }
};

}  // namespace

TEST_F(TemplateHtmlEditorTest, EveryTemplateOpensAndAnUndoneEditSavesTheSamePages)
{
    TTempFolder before;
    ASSERT_EQ(Publish(before.Path()), "");
    const auto templates = Templates();
    ASSERT_FALSE(templates.empty());
    int masters = 0;
    for (const auto& [itemId, itemType] : templates) {
        SCOPED_TRACE(itemId);
        const std::string xsl = StoredXsl(itemId);
        TFrameTemplateHtmlEditor* frame = Open(itemId, itemType);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
        EXPECT_FALSE(frame->findChild<QLabel*>("lblTemplateState")->isVisible());
        EXPECT_TRUE(frame->findChild<QToolBar*>("tbTemplateHtml")->isEnabled());
        // An edit, undone: the item is modified and its design is stored as XSL.
        Script(*frame, "document.body.focus(); 1");
        Select(*frame, "body *");
        Command(*frame, "actBold");
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
        bool undone = false;
        frame->View()->ExecCommand("undo", {}, [&](bool) { undone = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return undone; }, 60000));
        PressSave(f);
        ASSERT_FALSE(f.Editor().Context()->IsModified()) << Gui().Messages("error").size();
        const std::string saved = StoredXsl(itemId);
        std::string difference;
        EXPECT_TRUE(TConverterHtml2Xsl::SameStyleSheet(xsl, saved, difference)) << difference;
        masters += itemType == 501;
    }
    EXPECT_GT(masters, 0);
    TTempFolder after;
    ASSERT_EQ(Publish(after.Path()), "");
    const auto expected = Pages(before.Path());
    const auto actual = Pages(after.Path());
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [file, content] : expected)
        EXPECT_TRUE(actual.count(file) && actual.at(file) == content) << file;
}

TEST_F(TemplateHtmlEditorTest, ABoldEditAndAPictureReachThePublishedPage)
{
    const int body = InfoBody();
    ASSERT_GT(body, 0);
    TFrameTemplateHtmlEditor* frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    // A paragraph of text at the end of the body (the engine would put text
    // typed after the template's last call into that call's parameter), made
    // bold with the toolbar; then a picture from disk through the image dialog.
    AppendBold(*frame, "Open all year");
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    Script(*frame, "var r = document.createRange(); r.selectNodeContents(document.body); r.collapse(false);"
                   "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    const std::string photo = Folder().Write("sign.png", Png(300, 200));
    Gui().QueueInput(photo);
    WhenShown([&](TfrmFrameContainer& window) {
        Click(window, "btnSearch");
        window.btnContainerOk->click();
    });
    Command(*frame, "actInsertPicture");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Script(*frame, "document.querySelectorAll('img').length").toInt() > 0; }, 60000));
    const QString source = Script(*frame, "document.querySelector('img').getAttribute('src')").toString();
    EXPECT_TRUE(source.startsWith("../images/") && source.endsWith(".png")) << source.toStdString();
    Shoot(f, "template-wysiwyg");
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(StoredXsl(body).find("<img src=\"" + source.toStdString() + "\"/>"), std::string::npos);

    TTempFolder site;
    ASSERT_EQ(Publish(site.Path()), "");
    int shown = 0;
    for (const auto& [file, page] : Pages(site.Path()))
        if (page.find("<img src=\"" + source.toStdString() + "\"") != std::string::npos) {
            ++shown;
            EXPECT_NE(page.find("<b>Open all year</b>"), std::string::npos) << file;
        }
    EXPECT_GT(shown, 0) << "a published page shows the picture";
    EXPECT_TRUE(std::filesystem::exists(site.Path() + "/images/" + source.toStdString().substr(10)));
}

TEST_F(TemplateHtmlEditorTest, TheBarsSaveStoresTheDesignIntoTheTemplate)
{
    const int body = InfoBody();
    ASSERT_GT(body, 0);
    TFrameTemplateHtmlEditor* frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    // The greyed font and style buttons say where fonts and colours are chosen.
    for (const auto& [name, scheme] : {std::pair{"actSelectFont", "font scheme"}, std::pair{"actStyle", "colour scheme"}}) {
        QAction* greyed = frame->findChild<QAction*>(name);
        ASSERT_NE(greyed, nullptr) << name;
        EXPECT_FALSE(greyed->isEnabled()) << name;
        EXPECT_TRUE(greyed->toolTip().contains(scheme)) << greyed->toolTip().toStdString();
    }
    AppendBold(*frame, "Saved from the bar");
    ASSERT_TRUE(f.Editor().Context()->IsModified());
    QAction* save = frame->findChild<QAction*>("actSaveDesign");
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    // Clicked on the bar, as the user does.
    QWidget* button = frame->findChild<QToolBar*>("tbTemplateHtml")->widgetForAction(save);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), "Save");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Editor().Context()->IsModified(); }, 60000))
        << Gui().Messages("error").size();
    EXPECT_NE(StoredXsl(body).find("<b>Saved from the bar</b>"), std::string::npos);
}

TEST_F(TemplateHtmlEditorTest, TemplatesThatCannotSurviveAreNeverStoredDamaged)
{
    int master = 0;
    int body = 0;
    // The master and the last body template of the product pages' kind (the service pages' body,
    // made later, keeps its cart forms outside the part a design edits).
    for (const auto& [itemId, itemType] : Templates())
        if (itemType == 501 || StoredXsl(itemId).find("Body template of service pages") == std::string::npos)
            (itemType == 501 ? master : body) = itemId;
    // Rows the HTML parser takes out of their for-each: read-only, typing
    // changes nothing, Save stores nothing.
    const std::string rows =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xsl:stylesheet version=\"1.0\" "
        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n<xsl:template match=\"/\"><html><body><table>"
        "<xsl:for-each select=\"Row\"><tr><td><xsl:value-of select=\"Name\"/></td></tr></xsl:for-each></table>"
        "</body></html></xsl:template>\n</xsl:stylesheet>\n";
    {
        std::unique_ptr<TTolvexObject> source =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(master, kXslSourceClass, f.Main(), Code());
        ASSERT_NE(source, nullptr);
        source->Load();
        source->SetLangString("SourceCode", "XXX", rows, 0);
        source->Save();
    }
    TFrameTemplateHtmlEditor* frame = Open(master, 501);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::ReadOnly);
    EXPECT_NE(frame->Model().Reason().find("read-only"), std::string::npos) << frame->Model().Reason();
    EXPECT_EQ(Script(*frame, "document.designMode").toString(), "off");
    // The page counts the keys it was given: once all five arrived, what
    // they would have changed has been done.
    Script(*frame, "window.keysSeen = 0; document.addEventListener('keyup', () => ++window.keysSeen, true); 1");
    frame->View()->setFocus();
    QTest::keyClicks(frame->View()->focusProxy(), "typed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script(*frame, "window.keysSeen").toInt() >= 5; }, 60000));
    ASSERT_TRUE(FinishPostedEvents());
    PressSave(f);
    EXPECT_EQ(StoredXsl(master), rows);
    Shoot(f, "template-wysiwyg-readonly");

    // A design with a name XSL cannot hold: the save is refused and the template stays as it was.
    const std::string bodyXsl = StoredXsl(body);
    frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    Script(*frame, "document.body.focus(); 1");
    Select(*frame, "body *");
    frame->View()->setFocus();
    bool inserted = false;
    frame->View()->ExecCommand("insertHTML", "<span a\"b=\"1\">odd</span>", [&](bool) { inserted = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inserted && f.Editor().Context()->IsModified(); }, 60000));
    PressSave(f);
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    ASSERT_EQ(Gui().Messages("error").size(), 1u);
    EXPECT_NE(Gui().Messages("error")[0].find("a\"b"), std::string::npos) << Gui().Messages("error")[0];
    EXPECT_EQ(StoredXsl(body), bodyXsl);
    PressCancel(f);
}

TEST_F(TemplateHtmlEditorTest, EditsInTheDesignAndInTheSourceTabBothReachTheTemplate)
{
    const int body = InfoBody();
    ASSERT_GT(body, 0);
    // The design first: leaving its tab stores it, so the source shows the
    // bold paragraph, and the source's own change is saved with it.
    TFrameTemplateHtmlEditor* frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    AppendBold(*frame, "Open all year");
    TFrameSourcesEditor* source = TypeIntoSource("directly below this one", "right under this page");
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->Editor()->TopText().find("<b>Open all year</b>"), std::string::npos);
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified()) << Gui().Messages("error").size();
    std::string saved = StoredXsl(body);
    EXPECT_NE(saved.find("<b>Open all year</b>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("right under this page"), std::string::npos) << saved;

    // The source first: the design shows its change and keeps it with a bold edit.
    ASSERT_NE(TypeIntoSource("class=\"cards\"", "class=\"cards wide\""), nullptr);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kTab));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->IsChecked(); }, 60000));
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    EXPECT_EQ(Script(*frame, "document.querySelectorAll('ul.cards.wide').length").toInt(), 1);
    AppendBold(*frame, "Closed on Sundays");
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified()) << Gui().Messages("error").size();
    saved = StoredXsl(body);
    for (const char* kept : {"<b>Open all year</b>", "right under this page", "class=\"cards wide\"",
                             "<b>Closed on Sundays</b>"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
}

TEST_F(TemplateHtmlEditorTest, ThePropertiesPanelShowsTheSelectedElementAndWritesAnEditedValue)
{
    const int body = InfoBody();
    ASSERT_GT(body, 0);
    TFrameTemplateHtmlEditor* frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Model().State(), TTemplateDesignModel::TState::Editable) << frame->Model().Reason();
    auto* grid = frame->findChild<TTemplatePropertyGrid*>("grdProperties");
    auto* source = frame->findChild<QPlainTextEdit*>("edtElementSource");
    ASSERT_TRUE(grid && source);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Property Name");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Value");
    EXPECT_TRUE(source->isReadOnly());
    const auto selectElement = [&](const QString& selector) {
        Script(*frame, "var r = document.createRange(); r.selectNode(document.querySelector('" + selector +
                           "')); var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); 1");
    };
    const auto rowOf = [&](const QString& name) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == name)
                return row;
        return -1;
    };

    // The section heading: its attributes in the grid, its inner HTML in the source box.
    selectElement("h2.section-title");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Properties().Tag() == "H2"; }, 60000));
    ASSERT_EQ(grid->rowCount(), 2);
    const int classRow = rowOf("class");
    ASSERT_GE(classRow, 0);
    EXPECT_EQ(grid->item(classRow, 1)->text(), "section-title");
    EXPECT_EQ(grid->item(rowOf("id"), 1)->text(), "subpages-title");
    EXPECT_EQ(source->toPlainText(), Script(*frame, "document.querySelector('h2.section-title').innerHTML").toString());
    EXPECT_TRUE(source->toPlainText().contains("xsl=\"call-template\"")) << source->toPlainText().toStdString();
    Shoot(f, "template-wysiwyg-properties");
    EXPECT_EQ(grid->rowCount(), 2);

    // A template instruction shows its name, which cannot be edited.
    selectElement("h2.section-title bdo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Properties().Tag() == "BDO"; }, 60000));
    ASSERT_GE(rowOf("xsl"), 0);
    EXPECT_FALSE(grid->item(rowOf("xsl"), 1)->flags() & Qt::ItemIsEditable);
    // A caret selects no element: the panel empties.
    Script(*frame, "window.getSelection().collapse(document.querySelector('h2.section-title'), 0); 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->Properties().HasElement(); }, 60000));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(source->toPlainText(), "");

    // The heading's class typed into the grid: the page holds it, and Save
    // stores it into the template.
    selectElement("h2.section-title");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Properties().Tag() == "H2"; }, 60000));
    ASSERT_FALSE(f.Editor().Context()->IsModified());
    // On a desktop the design view may take the focus back while the window
    // comes up, which would close the grid's editor under the typing.
    f.Window().activateWindow();
    (void)QTest::qWaitFor([&] { return f.Window().isActiveWindow(); }, 2000);
    grid->setFocus();
    grid->setCurrentCell(rowOf("class"), 1);
    grid->editItem(grid->item(rowOf("class"), 1));
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, "section-title wide");
    QTest::keyClick(editor, Qt::Key_Return);
    const auto wide = [&] { return Script(*frame, "document.querySelectorAll('h2.section-title.wide').length").toInt(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return wide() == 1 && f.Editor().Context()->IsModified(); }, 60000));
    // The heading stays selected, so the panel goes on showing it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->rowCount() == 2 && grid->item(rowOf("class"), 1)->text() == "section-title wide"; }, 60000));
    EXPECT_EQ(Script(*frame, "document.querySelectorAll('h2').length").toInt(), 1);
    // In its place: first in its section, before the list of cards, unchanged inside.
    EXPECT_EQ(Script(*frame, "var h = document.querySelector('h2'); h.parentNode.tagName + ' ' + "
                             "h.nextElementSibling.tagName").toString(),
              "SECTION UL")
        << Script(*frame, "document.body.innerHTML").toString().toStdString();
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified()) << Gui().Messages("error").size();
    const std::string saved = StoredXsl(body);
    EXPECT_NE(saved.find("class=\"section-title wide\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("id=\"subpages-title\""), std::string::npos) << saved;
}

// A link out of the design is refused with its message and the design stays;
// the font and style buttons are there without an action.
TEST_F(TemplateHtmlEditorTest, ALinkOutOfTheDesignIsRefusedAndTheDesignStays)
{
    const int body = InfoBody();
    ASSERT_GT(body, 0);
    TFrameTemplateHtmlEditor* frame = Open(body, 502);
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"actSelectFont", "actStyle"}) {
        auto* action = frame->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->isEnabled()) << name;
    }
    const QUrl shown = frame->View()->page()->url();
    Script(*frame, "document.body.setAttribute('data-mark', 'kept'); location.href = 'http://example.com/other.html'; 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Gui().Messages("error").empty(); }, 60000));
    EXPECT_EQ(Gui().Messages("error").front(), "Cannot follow the link in template edit mode");
    EXPECT_EQ(frame->View()->page()->url(), shown);
    EXPECT_EQ(Script(*frame, "document.body.getAttribute('data-mark')").toString(), "kept");
}
