// The template editors in the main window's editor pane: a master
// template's style changed and previewed before saving, a background from
// the style catalog copied once, "Make Default" committed at once and
// undone by Cancel, the property tab of the other template items, and a
// template's settings form whose values reach the generated pages.
#include "editors/site/EditorPaneHelpers.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/TreeManager.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "shell/CatalogWindowUI.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/framework/html/FormView.h"
#include "editors/media/templates/preview/FramePreviewTemplate.h"
#include "editors/media/templates/settings/FrameTemplateSettings.h"
#include "generation/Templates.h"
#include "gui/ControlOperations.h"
#include "storage/ObjectFactory.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QWebEngineView>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr const char* kTemplatePreviewTab = "PreviewTemplateViewer-preview";

class TemplateEditorsPaneTest : public ::testing::Test {
protected:
    TemplateEditorsPaneTest() : f(RegisterFrameworkClasses) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    std::string Code() { return f.Data().GetCatalogCode(); }
    // The template of that name among the items of the type.
    int Template(int itemType, const std::string& name)
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT i.ItemId FROM Items AS i JOIN CStrings AS s ON s.CatalogCode = i.CatalogCode AND "
                      "s.ItemId = i.ItemId AND s.ClassId = 1 AND s.MemberId = 1 WHERE i.CatalogCode = :CatalogCode "
                      "AND i.ItemType = " + std::to_string(itemType) + " AND s.StringValue = :Name");
        query->SetParam("CatalogCode", Code());
        query->SetParam("Name", name);
        TAbstractRecordset& rows = query->Open(true);
        return rows.Eof() ? 0 : FieldInteger(rows, "ItemId");
    }
    void Open(int itemId)
    {
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(itemId), false);
        QCoreApplication::processEvents();
    }
    // Chooses the entry of that caption as a user does.
    bool Choose(const char* comboName, const QString& caption)
    {
        auto* combo = Find<QComboBox>(f, comboName);
        const int index = combo ? combo->findText(caption) : -1;
        if (index < 0)
            return false;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }
    QString Value(const char* comboName) { return ControlOperations::GetComboBoxValue(Find<QComboBox>(f, comboName)); }
    std::unique_ptr<TTolvexObject> Committed(int itemId, int classId)
    {
        std::unique_ptr<TTolvexObject> object =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, classId, f.Main(), Code());
        if (object)
            object->Load();
        return object;
    }
    void WriteSource(int itemId, const std::string& xsl)
    {
        std::unique_ptr<TTolvexObject> source =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, kXslSourceClass, f.Main(), Code());
        if (!source)
            source = f.Root().Catalog().GetObjectFactory().CreateObjectTyped(itemId, kXslSourceClass, 0, f.Main(),
                                                                               Code());
        else
            source->Load();
        source->SetLangString("SourceCode", "XXX", xsl, 0);
        source->Save();
    }
    std::string Source(int itemId) { return Committed(itemId, kXslSourceClass)->GetLangString("SourceCode", "XXX", 0); }

    // Shows the preview tab; its page's HTML once loaded.
    // Shows the preview tab and answers the page it shows once Shown holds
    // for it (the tab may still show the page before while it loads the new
    // one), or the last page read after a minute.
    QString PreviewHtml(const std::function<bool(const QString&)>& shown = [](const QString&) { return true; })
    {
        if (!f.Editor().Container()->ActivateTabByName(kTemplatePreviewTab))
            return "no preview tab";
        auto* frame = FrameOfTab<TFramePreviewTemplate>(f, kTemplatePreviewTab);
        if (!frame || !frame->View())
            return "no preview frame";
        QWebEngineView* view = frame->View();
        QString html = "not loaded";
        (void)QTest::qWaitFor(
            [&] {
                if (view->url().scheme() != "tolvex" || view->page()->isLoading())
                    return false;
                html = RunScript(*view->page(), "document.documentElement.outerHTML");
                return shown(html);
            },
            60000);
        return html;
    }

    TMainWindowFixture f;
};

TEST_F(TemplateEditorsPaneTest, AColourSchemeChangeShowsInThePreviewBeforeSavingAndCancelRestoresIt)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    const int harborColours = Template(504, "Harbor colours");
    ASSERT_NE(harbor, 0);
    Open(harbor);
    auto* name = Find<QLineEdit>(f, "edtTemplateName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Harbor");
    EXPECT_EQ(Find<QLabel>(f, "lblItemId")->text(), QString::number(harbor));
    EXPECT_FALSE(Find<QLineEdit>(f, "edtVersion")->isVisibleTo(name->parentWidget())) << "read-only outside the styles";
    EXPECT_EQ(Value("cbColorScheme"), QString::number(harborColours));
    EXPECT_EQ(Find<QComboBox>(f, "cbColorScheme")->itemText(0), "(none)");
    EXPECT_NE(Find<QLabel>(f, "imgBackground")->pixmap().isNull(), true) << "the background picture shows";
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    Shoot(f, "master-template-properties");
    // The visual editor is a tab of the advanced version: the properties say so.
    auto* advanced = Find<QLabel>(f, "lblAdvancedTabs");
    ASSERT_NE(advanced, nullptr);
    EXPECT_TRUE(advanced->isVisibleTo(&f.Window()));
    EXPECT_TRUE(advanced->text().contains("\"WYSIWYG Editor\"") && advanced->text().contains("Advanced Version"))
        << advanced->text().toStdString();
    EXPECT_FALSE(f.Editor().Container()->ActivateTabByName("TemplateHTMLEditor-html"));

    const QString harborCss = QString::number(harborColours) + ".css";
    const auto withHarbor = [&](const QString& page) { return page.contains(harborCss); };
    QString html = PreviewHtml(withHarbor);
    EXPECT_TRUE(html.contains(harborCss)) << html.left(3000).toStdString();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("MasterTemplate-basic"));
    ASSERT_TRUE(Choose("cbColorScheme", "(none)"));
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    html = PreviewHtml([&](const QString& page) { return !withHarbor(page); });
    EXPECT_FALSE(html.contains(harborCss)) << "the unsaved choice shows";
    EXPECT_EQ(Committed(harbor, kMasterTemplateClass)->GetInteger("ColorScheme", 0), harborColours)
        << "the preview stored nothing";
    Shoot(f, "master-template-preview");
    // A link to another page of the catalog stays where it is, with a word why.
    {
        QWebEngineView* view = FrameOfTab<TFramePreviewTemplate>(f, kTemplatePreviewTab)->View();
        const QUrl shown = view->url();
        RunScript(*view->page(), "Array.from(document.links).find(a => a.textContent.trim() == 'About Us').click(); 1");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !f.Boxes().Messages("error").empty(); }, 60000));
        EXPECT_EQ(f.Boxes().Messages("error"),
                  std::vector<std::string>{"Cannot follow the link in template preview mode"});
        EXPECT_EQ(view->url(), shown);
    }

    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("MasterTemplate-basic"));
    PressCancel(f);
    EXPECT_EQ(Value("cbColorScheme"), QString::number(harborColours));
    html = PreviewHtml(withHarbor);
    EXPECT_TRUE(html.contains(harborCss)) << "Cancel brought the saved colours back";
}

TEST_F(TemplateEditorsPaneTest, ABackgroundFromTheStyleCatalogIsCopiedOnceThenTheCatalogsOwnIsChosen)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    // Only the style catalog has it.
    ASSERT_EQ(Template(kImageItemType, "Meadow background"), 0);
    Open(harbor);
    auto* backgrounds = Find<QComboBox>(f, "cbBackgroundImage");
    ASSERT_NE(backgrounds, nullptr);
    int harborEntries = 0;
    for (int i = 0; i < backgrounds->count(); ++i)
        harborEntries += backgrounds->itemText(i) == "Harbor background";
    EXPECT_EQ(harborEntries, 1) << "the catalog's picture is not offered again from the style catalogs";
    // Chosen, previewed, then given up before saving: nothing is copied.
    ASSERT_TRUE(Choose("cbBackgroundImage", "Meadow background"));
    PreviewHtml();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("MasterTemplate-basic"));
    ASSERT_TRUE(Choose("cbBackgroundImage", "(none)"));
    PressSave(f);
    EXPECT_EQ(Template(kImageItemType, "Meadow background"), 0);
    EXPECT_EQ(Committed(harbor, kMasterTemplateClass)->GetInteger("BackgroundImageCode", 0), 0);

    ASSERT_TRUE(Choose("cbBackgroundImage", "Meadow background"));
    ASSERT_TRUE(Value("cbBackgroundImage").startsWith("s"));
    const int meadowPicture = Value("cbBackgroundImage").mid(1).toInt();
    ASSERT_NE(Find<QLabel>(f, "imgBackground")->pixmap().isNull(), true) << "read from the style catalog";
    EXPECT_EQ(Value("cbBackgroundImage"), "s" + QString::number(meadowPicture));
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Committed(harbor, kMasterTemplateClass)->GetInteger("BackgroundImageCode", 0), meadowPicture);
    EXPECT_EQ(Committed(meadowPicture, kNamesClassId)->GetLangString("ItemName", "EN", 0), "Meadow background")
        << "the style catalog's picture was copied into the catalog";
    EXPECT_EQ(Value("cbBackgroundImage"), QString::number(meadowPicture)) << "the catalog's own copy is chosen";

    // Saved again: the picture is not copied a second time.
    {
        std::unique_ptr<TTolvexObject> names = Committed(meadowPicture, kNamesClassId);
        names->SetLangString("ItemName", "EN", "Renamed after the copy", 0);
        names->Save();
    }
    ASSERT_TRUE(Choose("cbFontScheme", "(none)"));
    PressSave(f);
    EXPECT_EQ(Committed(meadowPicture, kNamesClassId)->GetLangString("ItemName", "EN", 0), "Renamed after the copy");
    EXPECT_EQ(Committed(harbor, kMasterTemplateClass)->GetInteger("BackgroundImageCode", 0), meadowPicture);
}

// A picture whose "background" mark is taken away stays the background of the
// template that has it: the template's list still shows it, and a save of the
// template that changes only its name keeps it.
TEST_F(TemplateEditorsPaneTest, ABackgroundUnmarkedOnItsPictureStaysTheTemplatesAtItsNextSave)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    ASSERT_NE(harbor, 0);
    const int picture = static_cast<int>(Committed(harbor, kMasterTemplateClass)->GetInteger("BackgroundImageCode", 0));
    ASSERT_NE(picture, 0);

    Open(picture);
    auto* mark = Find<QCheckBox>(f, "chkBackground");
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isChecked());
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(6, mark->height() / 2));
    ASSERT_FALSE(mark->isChecked());
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Committed(picture, kImageClassId)->GetInteger("IsBackgroundImage", 0), 0);

    Open(harbor);
    EXPECT_EQ(Value("cbBackgroundImage"), QString::number(picture)) << "the list shows the template's background";
    TypeOver(Find<QLineEdit>(f, "edtTemplateName"), "Harbor at dusk");
    PressSave(f);
    ASSERT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Committed(harbor, kNamesClassId)->GetLangString("ItemName", "XXX", 0), "Harbor at dusk");
    EXPECT_EQ(Committed(harbor, kMasterTemplateClass)->GetInteger("BackgroundImageCode", 0), picture);
}

TEST_F(TemplateEditorsPaneTest, MakeDefaultIsCommittedAtOnceAndCancelPutsThePreviousDefaultBack)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    const int folder = f.Data().GetParentItemId(harbor, Code(), f.Main());
    const int meadow = f.Root().Catalog().CreateItem(kMasterTemplateType, folder, 0, Code(), f.Main(), 0);
    ASSERT_EQ(f.Data().GetDefaultTemplateId(folder, f.Main()), harbor);
    Open(meadow);
    auto* makeDefault = Find<QPushButton>(f, "btnMakeDefault");
    ASSERT_NE(makeDefault, nullptr);
    QTest::mouseClick(makeDefault, Qt::LeftButton);
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(f.Data().GetDefaultTemplateId(folder, f.Main()), meadow) << "committed: every reader sees it";
    PressCancel(f);
    EXPECT_EQ(f.Data().GetDefaultTemplateId(folder, f.Main()), harbor);

    QTest::mouseClick(Find<QPushButton>(f, "btnMakeDefault"), Qt::LeftButton);
    PressSave(f);
    EXPECT_EQ(f.Data().GetDefaultTemplateId(folder, f.Main()), meadow);
}

TEST_F(TemplateEditorsPaneTest, TheTemplatePropertiesTabShowsPagingOnlyForBodyTemplates)
{
    const int product = Template(kBodyTemplateType, "Product");
    ASSERT_NE(product, 0);
    Open(product);
    auto* paging = Find<QCheckBox>(f, "chkHasPaging");
    ASSERT_NE(paging, nullptr);
    EXPECT_TRUE(Find<QGroupBox>(f, "pnlItemsOnPage")->isVisibleTo(paging->window()));
    EXPECT_EQ(Find<QSpinBox>(f, "edtItemsOnPage")->isEnabled(), paging->isChecked());
    QTest::mouseClick(paging, Qt::LeftButton, {}, QPoint(5, paging->height() / 2));
    EXPECT_EQ(Find<QSpinBox>(f, "edtItemsOnPage")->isEnabled(), paging->isChecked());
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    Find<QSpinBox>(f, "edtItemsOnPage")->setValue(7);
    TypeOver(Find<QLineEdit>(f, "edtTemplateName"), "Product page");
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Template: Product page") << "the status bar follows the name as it is typed";
    Shoot(f, "body-template-properties");
    PressSave(f);
    EXPECT_EQ(Committed(product, kBodyTemplateClass)->GetInteger("ItemOnPage", 0), 7);
    EXPECT_EQ(Committed(product, kNamesClassId)->GetLangString("ItemName", "XXX", 0), "Product page");
    EXPECT_TRUE(Committed(product, 505)->GetBoolean("WasModifiedByUser", 0)) << "the user's change is marked";

    // No product to show the template on: the preview shows why.
    const QString html = PreviewHtml([](const QString& page) { return page.contains("No page uses this template yet"); });
    EXPECT_TRUE(FrameOfTab<TFramePreviewTemplate>(f, kTemplatePreviewTab)->View()->url().toString().endsWith("/13.html"));
    EXPECT_TRUE(html.contains("No page uses this template yet")) << html.toStdString();
    Shoot(f, "body-template-preview");

    // A colour style sheet: no paging, no "Make Default".
    Open(Template(504, "Harbor colours"));
    ASSERT_NE(Find<QPushButton>(f, "btnMakeDefault"), nullptr);
    EXPECT_FALSE(Find<QPushButton>(f, "btnMakeDefault")->isVisibleTo(Find<QPushButton>(f, "btnMakeDefault")->window()));
    EXPECT_FALSE(Find<QGroupBox>(f, "pnlItemsOnPage")->isVisibleTo(Find<QGroupBox>(f, "pnlItemsOnPage")->window()));
    EXPECT_EQ(Find<QLineEdit>(f, "edtTemplateName")->text(), "Harbor colours");
}

// The caption of the templates tree's node of the item (empty when it has none).
std::string NodeCaption(TMainWindowFixture& f, int itemId)
{
    for (TTreeNode* node : f.Shell().CatalogUI()->TemplatesTree()->AllNodes())
        if (node->IsItem() && node->ItemId() == itemId)
            return node->Caption;
    return {};
}

// A copied body template holds its copy's name in the catalog's language
// too: renamed in Template Properties, every language takes the new name,
// and the tree shows it.
TEST_F(TemplateEditorsPaneTest, ACopiedBodyTemplateRenamedInItsPropertiesKeepsTheNewName)
{
    const int product = Template(kBodyTemplateType, "Product");
    ASSERT_NE(product, 0);
    TTreeManager& templates = *f.Shell().CatalogUI()->TemplatesTree();
    templates.LocateItem(product, nullptr);
    const int copy = templates.CopyItemNode(nullptr, 0);
    ASSERT_NE(copy, 0);
    Open(copy);
    auto* name = Find<QLineEdit>(f, "edtTemplateName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Product (" + std::to_string(copy) + ")");
    TypeOver(name, "Walk page");
    PressSave(f);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    const std::unique_ptr<TTolvexObject> names = Committed(copy, kNamesClassId);
    EXPECT_EQ(names->GetLangString("ItemName", "XXX", 0), "Walk page");
    EXPECT_EQ(names->GetLangString("ItemName", f.Data().GetDefaultLangCode(), 0), "Walk page");
    EXPECT_EQ(NodeCaption(f, copy), "Walk page");
    Open(product);
    Open(copy);
    EXPECT_EQ(Find<QLineEdit>(f, "edtTemplateName")->text().toStdString(), "Walk page");
}

// A master template renamed in an editor window of its own: the templates
// tree of the main window shows the new name once the window is closed.
TEST_F(TemplateEditorsPaneTest, AMasterRenamedInItsOwnWindowIsRenamedInTheTemplatesTree)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    ASSERT_NE(harbor, 0);
    f.Shell().CatalogUI()->TemplatesTree()->LocateItem(harbor, nullptr);
    ASSERT_EQ(NodeCaption(f, harbor), "Harbor");
    bool shown = false;
    WhenShown([&](TfrmFrameContainer& window) {
        shown = true;
        auto* name = window.findChild<QLineEdit*>("edtTemplateName");
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, "Harbor at dusk");
        window.btnContainerOk->click();
    });
    f.Shell().CatalogUI()->OpenInEditorWindow(harbor, 0, "", false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(Committed(harbor, kNamesClassId)->GetLangString("ItemName", "XXX", 0), "Harbor at dusk");
    EXPECT_EQ(NodeCaption(f, harbor), "Harbor at dusk");
}

TEST_F(TemplateEditorsPaneTest, TheSettingsFormIsSavedIntoTheTemplateAndReachesItsPages)
{
    const int harbor = Template(kMasterTemplateType, "Harbor");
    // The master template writes its settings into its pages.
    std::string master = Source(harbor);
    const std::string anchor = "<xsl:template match=\"/\">";
    ASSERT_NE(master.find(anchor), std::string::npos);
    master.insert(master.find(anchor), "<tolvex:xml-generation-rule><TagName>Settings</TagName><Action>AllObjects"
                                       "</Action><ItemId>mastertemplate</ItemId><ClassXmlTag>TemplateSettings"
                                       "</ClassXmlTag></tolvex:xml-generation-rule>\n");
    master.insert(master.find(anchor) + anchor.size(),
                  "<xsl:comment>settings:<xsl:for-each select=\"//TemplateSettings\"><xsl:value-of "
                  "select=\"SettingsName\"/>=<xsl:value-of select=\"SettingsValue\"/>;</xsl:for-each></xsl:comment>");
    WriteSource(harbor, master);
    const int settings = f.Root().Catalog().CreateItem(517, harbor, 0, Code(), f.Main(), 0);
    WriteSource(settings,
                "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                "<xsl:template match=\"/\"><html><body><h3>Shop settings</h3>"
                "<form method=\"get\" action=\"savesettings\"><label>Greeting <input type=\"text\" id=\"greeting\" "
                "name=\"Greeting\"/></label> <input type=\"submit\" name=\"submit\" value=\"Save\"/></form>"
                "<p><a id=\"away\" href=\"tolvex://preview/EN/index.html\">Home page</a></p>"
                "</body></html></xsl:template></xsl:stylesheet>");

    Open(harbor);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("MasterTemplate-settings"));
    auto* frame = FrameOfTab<TFrameTemplateSettings>(f, "MasterTemplate-settings");
    ASSERT_NE(frame, nullptr);
    QWebEngineView* view = frame->View();
    // The form script reports the document it is ready in, then each change with the form's fields.
    int loads = 0;
    int submits = 0;
    std::string formData;
    auto* form = qobject_cast<TFormView*>(view);
    ASSERT_NE(form, nullptr);
    QObject listening;  // ends the connection with this test's counts
    QObject::connect(form, &TFormView::Reported, &listening, [&](const TFormReport& report) {
        loads += report.Kind == "load" ? 1 : 0;
        submits += report.Kind == "submit" ? 1 : 0;
        formData = report.FormData;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->url().scheme() == "tolvex" && loads > 0; }, 60000));
    const QUrl formUrl = view->url();

    // A link or the form's own button goes nowhere: the link is refused,
    // the sending is reported instead of sent, and then the view still
    // shows the form.
    // The page's own move to another address comes after them and is
    // refused: once it is, they would have been followed already.
    QSignalSpy refused(form, &TFormView::Refused);
    RunScript(*view->page(), "document.getElementById('away').click(); 1");
    RunScript(*view->page(), "document.querySelector('[type=submit]').click(); 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return submits > 0; }, 60000)) << "the sending was not reported";
    RunScript(*view->page(), "location.href = 'http://127.0.0.1:9/sentinel.html'; 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty() && refused.last().at(0).toUrl().path() == "/sentinel.html"; },
                                60000));
    EXPECT_EQ(view->url(), formUrl);

    RunScript(*view->page(), "document.getElementById('greeting').focus(); 1");
    view->setFocus();
    QTest::keyClicks(view->focusProxy() ? view->focusProxy() : view, "Gott");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
    // Letters beyond ASCII, as an input method puts them in.
    RunScript(*view->page(), QString::fromUtf8("var g = document.getElementById('greeting'); g.value = 'Gr\xc3\xbc\xc3\x9f ' + "
                                               "g.value; g.dispatchEvent(new Event('input', {bubbles: true})); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return formData == "Greeting=Gr%C3%BC%C3%9F+Gott"; }, 60000)) << formData;
    Shoot(f, "master-template-settings");
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(view->url(), formUrl);
    EXPECT_EQ(Committed(harbor, 518)->GetLangString("SettingsValue", "XXX", 0), "Gr\xc3\xbc\xc3\x9f Gott");

    // Regenerated pages read the stored setting.
    const std::string page = GeneratePage(f, f.Root().GetHomePageId());
    EXPECT_NE(page.find("settings:Greeting=Gr\xc3\xbc\xc3\x9f Gott;"), std::string::npos) << page.substr(0, 400);
}

}  // namespace
