// The templates service as the transformer and the editors use it: the
// templates list, default templates, sources, the files of a
// transformation, the rules read back from them, language resources, the
// comparison with the style catalog and the link previews.
#include "TransformerTestCatalog.h"

#include "common/CommonFunctions.h"
#include "generation/GenerationRule.h"
#include "generation/Templates.h"
#include "support/TempFolder.h"
#include "catalog/CatalogDataFixture.h"
#include "catalog/CatalogPageGeneration.h"
#include "storage/ObjectCollection.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// A template with rules: Rules are the elements inside xsl:stylesheet.
std::string WithRules(const std::string& rules, const std::string& ns = "urn:tolvex:xml-generation")
{
    // The tolvex prefix is bound to ns; passing another URI keeps the prefix but moves the rules
    // out of the generation namespace.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xsl:stylesheet version=\"1.0\" "
           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:tolvex=\"" + ns + "\">\n" + rules +
           "\n</xsl:stylesheet>\n";
}

class TransformerTemplatesTest : public ::testing::Test {
protected:
    // Each test starts from the small site's templates and folders.
    TransformerTemplatesTest() { catalog.AddSmallSite(); }

    TTemplates& Templates() { return catalog.GetTemplates(); }
    TAbstractDBConnection& Connection() { return catalog.Fixture().Connection(); }

    std::vector<std::string> List(int folder)
    {
        // Seeded with a stale entry, so the expected lists also show that GetTemplateList replaces
        // what the vector held.
        std::vector<std::string> list{"stale"};
        Templates().GetTemplateList(list, folder, Connection());
        return list;
    }

    // The predicate is an XPath filter on the rule elements, such as "[@isLink = 1]"; an empty one
    // reads all rules.
    std::vector<std::string> Rules(const std::string& predicate = "")
    {
        std::vector<std::string> rules;
        Templates().ReadRules(rules, predicate);
        return rules;
    }

    // Written as given, without the CRLF line ends that saved templates get.
    void WriteWorkFile(const std::string& name, const std::string& text)
    {
        std::ofstream(catalog.GetPreviewDir() + "/" + name) << text;
    }

    TTransformerTestCatalog catalog;
};

// ---- the templates list ------------------------------------------------------------------------

TEST_F(TransformerTemplatesTest, TheListHoldsTheTemplatesOfAFolderButNoFolders)
{
    catalog.AddItem(600030, 2, 600010);  // a sub-folder of the master templates
    catalog.Name(600030, "XXX", "Dark");
    catalog.AddTemplate(600103, 501, 600030, "Night", "<x/>");
    // Day's name is empty in XXX and set in EN and DE; the list shows Day.
    catalog.AddTemplate(600104, 501, 600010, "", "<x/>");
    catalog.Name(600104, "EN", "Day");
    catalog.Name(600104, "DE", "Tag");

    // Entries are name=id. The sub-folder 600030 is not listed itself, and its Night appears only
    // in its own list.
    EXPECT_EQ(List(600010), (std::vector<std::string>{"Plain=600101", "Day=600104"}));
    EXPECT_EQ(List(600030), (std::vector<std::string>{"Night=600103"})) << "nested under its own parent";
    // Item 5 holds the common templates and the English resource.
    EXPECT_EQ(List(5), (std::vector<std::string>{"Common templates=600301", "English=600401"}));

    catalog.AddTemplate(600105, 501, 600010, "Late", "<x/>");
    // Late is in the database, but the tree was already read; ResetTemplateList drops what was
    // read, so the next call sees three.
    EXPECT_EQ(List(600010).size(), 2u) << "the tree is read once";
    Templates().ResetTemplateList();
    EXPECT_EQ(List(600010).size(), 3u);
}

TEST_F(TransformerTemplatesTest, AParentLinkRunningInACircleEndsTheList)
{
    // The root itself hangs below one of its descendants.
    catalog.AddItem(5, 2, 600010);
    // The walk up the parents stops at the circle instead of looping, and the folder's template is
    // still listed.
    EXPECT_EQ(List(600010), (std::vector<std::string>{"Plain=600101"}));
}

// ---- default and page templates --------------------------------------------------------------------

TEST_F(TransformerTemplatesTest, TheFirstTemplateOfAFolderBecomesItsStoredDefault)
{
    catalog.AddTemplate(600102, 501, 600010, "Second", "<x/>");
    // For type 3001 masters (second argument 0) no default is stored yet, so the first template,
    // 600101, is taken and written back as number 513 on folder 600010.
    EXPECT_EQ(Templates().GetDefaultTemplateId(3001, 0, Connection()), 600101);
    EXPECT_EQ(catalog.Fixture().Scalar("SELECT NumberValue FROM CNumbers WHERE ItemId = 600010 AND ClassId = 513"),
              TVariant(600101.0));
    // With the template item deleted, the stored number still answers.
    catalog.Fixture().Exec("DELETE FROM Items WHERE ItemId = 600101");
    EXPECT_EQ(Templates().GetDefaultTemplateId(3001, 0, Connection()), 600101) << "the stored default answers";

    catalog.PutNumber(600020, kTemplateFolderClass, 1, "XXX", 600299);
    // Second argument 1 turns to the body folder 600020, whose stored default here is 600299.
    EXPECT_EQ(Templates().GetDefaultTemplateId(3001, 1, Connection()), 600299);

    // Type 3002 is mapped to folder 600050, which holds no template.
    catalog.SetTemplateFolder(3002, 0, 600050);
    catalog.AddItem(600050, 2, 5);
    EXPECT_EQ(Templates().GetDefaultTemplateId(3002, 0, Connection()), 0) << "an empty folder";
    EXPECT_EQ(Templates().GetDefaultTemplateId(4444, 0, Connection()), 0) << "a type without a folder";
}

TEST_F(TransformerTemplatesTest, APageTakesItsOwnTemplatesOrItsTypesDefaults)
{
    TObjectCollection& collection = catalog.Collection();
    int master = -1;
    int body = -1;
    // Page 100001 stores no templates of its own, so both come from type 3001's defaults.
    Templates().GetPageTemplates(*collection.GetObject(100001, "CommonWebPage"), 3001, master, body, Connection());
    EXPECT_EQ(std::make_pair(master, body), std::make_pair(600101, 600201));

    // Web page field 2 names 600777 as page 100002's body, while the master still comes from the
    // type.
    catalog.PutNumber(100002, kWebPageClass, 2, "XXX", 600777);
    Templates().GetPageTemplates(*collection.GetObject(100002, "CommonWebPage"), 3001, master, body, Connection());
    EXPECT_EQ(std::make_pair(master, body), std::make_pair(600101, 600777));
}

// ---- sources -------------------------------------------------------------------------------------------

TEST_F(TransformerTemplatesTest, SourcesAreReadFromTheirClassesInTheGivenCatalog)
{
    // Item 600701 of type 504 carries its text in class 504, the CSS source.
    catalog.AddItem(600701, 504, 5);
    catalog.PutText(600701, 504, 1, "XXX", "body { color: red }");
    catalog.AddTemplate(600101, 501, 600010, "Plain", "<styles/>", "t#1");

    EXPECT_EQ(Templates().GetTemplateCss(600701, "", Connection()), "body { color: red }");
    EXPECT_EQ(Templates().GetTemplateXsl(600701, "", Connection()), "") << "no XSL source";
    EXPECT_EQ(Templates().GetItemText(600701, "", Connection()), "body { color: red }");
    // The same id read from catalog t#1 gives that catalog's copy.
    EXPECT_EQ(Templates().GetTemplateXsl(600101, "t#1", Connection()), "<styles/>");
    // Looked up by type: 512 finds the common template, while the small site has no template of
    // type 518.
    EXPECT_EQ(Templates().GetTemplateXslOfType(512, "", Connection()), TTransformerTestCatalog::SmallCommon);
    EXPECT_EQ(Templates().GetTemplateXslOfType(518, "", Connection()), "");
}

TEST_F(TransformerTemplatesTest, VersionsStylesAndCountsHaveTheirDefaults)
{
    const struct {
        const char* stored;
        double version;
    } versions[] = {{"1.25", 1.25}, {" 2 ", 2}, {"1,5", 0}, {"new", 0}};
    // Stored versions are read as numbers: surrounding spaces are allowed, but a decimal comma or
    // a word gives 0.
    for (const auto& v : versions) {
        catalog.PutString(600101, kVersionClass, 1, "XXX", v.stored);
        EXPECT_EQ(Templates().GetTemplateVersion(600101, "", Connection()), v.version) << v.stored;
    }
    EXPECT_EQ(Templates().GetTemplateVersion(600201, "", Connection()), 0) << "no version";

    int color = -1, font = -1, background = -1;
    Templates().GetStyleSchemes(600101, color, font, background, Connection());
    // All three schemes are 0 when the master stores none.
    EXPECT_EQ(color + font + background, 0);
    catalog.PutNumber(600101, kMasterTemplateClass, 1, "XXX", 504001);
    catalog.PutNumber(600101, kMasterTemplateClass, 2, "XXX", 505001);
    catalog.PutNumber(600101, kMasterTemplateClass, 3, "XXX", 610001);
    Templates().GetStyleSchemes(600101, color, font, background, Connection());
    EXPECT_EQ(std::vector<int>({color, font, background}), std::vector<int>({504001, 505001, 610001}));

    // With no stored count, and also with 0 stored, the count is 9.
    EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 9);
    catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 0);
    EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 9);
    catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 24);
    EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 24);
}

TEST_F(TransformerTemplatesTest, ARunReadsTemplateValuesOnceAndTheNextRunSeesEdits)
{
    catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 12);
    catalog.PutNumber(600101, kMasterTemplateClass, 1, "XXX", 504001);
    int color = 0, font = 0, background = 0;
    {
        // Inside a run, template values are read once; the edits to the count, the colour scheme
        // and the master's text below stay unseen until the run ends.
        TTemplates::TRun run(Templates());
        EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 12);
        Templates().GetStyleSchemes(600101, color, font, background, Connection());
        ASSERT_TRUE(Templates().WriteTemplateFiles(3001, 600101, Connection(), "", 600201));
        Rules();  // reads the work files back, as a page does
        catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 30);
        catalog.PutNumber(600101, kMasterTemplateClass, 1, "XXX", 504002);
        catalog.PutText(600101, 503, 1, "XXX", "<edited-master/>");
        EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 12) << "read once in a run";
        { TTemplates::TRun inner(Templates()); }
        EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 12) << "an inner run ends nothing";
        Templates().GetStyleSchemes(600101, color, font, background, Connection());
        EXPECT_EQ(color, 504001);
        ASSERT_TRUE(Templates().WriteTemplateFiles(3001, 600101, Connection(), "", 600201));
        // master.xsl is written from the text read earlier in the run, not from the edited one.
        EXPECT_NE(catalog.WorkFile("master.xsl"), "<edited-master/>\r\n");
    }
    // The run has ended, so the edits now show.
    EXPECT_EQ(Templates().GetCountOnPage(600201, Connection()), 30) << "the next run sees the edit";
    Templates().GetStyleSchemes(600101, color, font, background, Connection());
    EXPECT_EQ(color, 504002);
    ASSERT_TRUE(Templates().WriteTemplateFiles(3001, 600101, Connection(), "", 600201));
    // Saved templates end with CRLF.
    EXPECT_EQ(catalog.WorkFile("master.xsl"), "<edited-master/>\r\n");
}

TEST_F(TransformerTemplatesTest, ATemplateIsSavedToAFileWithCrLfLineEnds)
{
    TTempFolder folder;
    // The resource template 600401 is saved with an XML declaration and CRLF line ends.
    EXPECT_TRUE(Templates().SaveTemplateToFile(600401, folder.File("en.xml"), Connection()));
    EXPECT_EQ(TTempFolder::Read(folder.File("en.xml")),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<resources lang=\"EN\"><text id=\"made\">Made with care</text></resources>\r\n");
    // Page 100001 has no template text, so nothing is saved and no file is made.
    EXPECT_FALSE(Templates().SaveTemplateToFile(100001, folder.File("none.xml"), Connection()));
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.xml")));
}

// ---- files of a transformation ------------------------------------------------------------------------

TEST_F(TransformerTemplatesTest, TheTemplateFilesAreWrittenOnlyWhenMasterAndCommonTemplatesExist)
{
    // A body template for the whole type, used when no body id is given.
    catalog.SetTypeBodyTemplate("<type-body/>");
    // Body id 0 falls back to the type's body template.
    ASSERT_TRUE(Templates().WriteTemplateFiles(3001, 600101, Connection(), "", 0));
    EXPECT_EQ(catalog.WorkFile("body.xsl"), "<type-body/>\r\n") << "the catalog type's body template";
    EXPECT_EQ(catalog.WorkFile("common.xsl").find("name=\"footer\"") != std::string::npos, true);

    for (const char* file : {"master.xsl", "body.xsl", "common.xsl"})
        std::filesystem::remove(catalog.GetPreviewDir() + "/" + file);
    // With the unknown master 600999 the call returns false, and the removed files are not written
    // again.
    EXPECT_FALSE(Templates().WriteTemplateFiles(3001, 600999, Connection(), "", 600201)) << "no master";
    // Type 7001 needs the report common template, type 518, which does not exist yet.
    EXPECT_FALSE(Templates().WriteTemplateFiles(7001, 600101, Connection(), "", 600201)) << "no report common";
    EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/master.xsl"));

    catalog.AddTemplate(600302, 518, 5, "Report common", "<report-common/>");
    // Once a 518 template exists, common.xsl for type 7001 is that one rather than the general
    // common template.
    ASSERT_TRUE(Templates().WriteTemplateFiles(7001, 600101, Connection(), "", 600201));
    EXPECT_EQ(catalog.WorkFile("common.xsl"), "<report-common/>\r\n");
}

TEST_F(TransformerTemplatesTest, RulesAreReadFromTheMasterThenTheBodyInDocumentOrder)
{
    // Master rules come first, including one nested in an xsl:template, then body rules; each is
    // written as key=value& in child order.
    WriteWorkFile("master.xsl", WithRules(
        "<tolvex:xml-generation-rule><TagName>B</TagName><Action>Object</Action></tolvex:xml-generation-rule>\n"
        "<xsl:template match=\"/\"><tolvex:xml-generation-rule isLink=\"1\"><TagName>Menu</TagName>"
        "</tolvex:xml-generation-rule></xsl:template>"));
    // A comment child becomes a #comment key. Blank text between elements is dropped, but text
    // inside a value keeps its spaces, and a rule holding only text, or nothing, yields no entry.
    WriteWorkFile("body.xsl", WithRules(
        "<tolvex:xml-generation-rule>\n  <!-- the pages below -->\n  <TagName> A </TagName>\n"
        "  <ItemId>currenttree</ItemId>\n</tolvex:xml-generation-rule>\n"
        "<tolvex:xml-generation-rule>text only</tolvex:xml-generation-rule>\n"
        "<tolvex:xml-generation-rule/>"));
    EXPECT_EQ(Rules(), (std::vector<std::string>{"TagName=B&Action=Object&", "TagName=Menu&",
                                                 "#comment= the pages below &TagName= A &ItemId=currenttree&"}))
        << "values as they stand, blank text between the keys left out";
    // Only rules whose isLink is 1.
    EXPECT_EQ(Rules("[@isLink = 1]"), (std::vector<std::string>{"TagName=Menu&"}));
}

// The rules as the builder receives them: a line break inside a value ends
// the value, and what follows is a field of its own.
TEST_F(TransformerTemplatesTest, ALineBreakInsideARuleValueEndsTheValue)
{
    WriteWorkFile("master.xsl", WithRules(""));
    // Line breaks sit inside the TagName, Action and ClassXmlTag values.
    WriteWorkFile("body.xsl", WithRules(
        "<tolvex:xml-generation-rule><TagName>Top\nItemId=5</TagName><Action>\n  Object\n</Action>"
        "<ClassXmlTag>CommonNames\r\n</ClassXmlTag></tolvex:xml-generation-rule>"));
    const std::vector<std::string> rules = Rules();
    ASSERT_EQ(rules.size(), 1u);
    // The rule splits its text into fields at & and at line breaks. The TagName text gives the
    // fields TagName=Top and ItemId=5, and Action's value gives Action=, "  Object" and an empty
    // field. A CR LF pair counts as one break.
    const TGenerationRule rule(rules[0]);
    EXPECT_EQ(rule.Value("TagName"), "Top");
    EXPECT_EQ(rule.Value("ItemId"), "5") << "the text after the break, a field with a key";
    EXPECT_EQ(rule.Value("Action"), "") << "the value ends at its first break";
    EXPECT_EQ(rule.Values("ClassXmlTag"), std::vector<std::string>{"CommonNames"});
    EXPECT_EQ(rule.Fields(), (std::vector<std::string>{"TagName=Top", "ItemId=5", "Action=", "  Object", "",
                                                       "ClassXmlTag=CommonNames", ""}));
}

TEST_F(TransformerTemplatesTest, RulesNeedTheirNamespaceAndTemplatesThatLoad)
{
    const std::string rule = "<tolvex:xml-generation-rule><TagName>A</TagName></tolvex:xml-generation-rule>";
    // The master's rule is in another namespace and is skipped; the body's rule counts.
    WriteWorkFile("master.xsl", WithRules(rule, "urn:someone:else"));
    WriteWorkFile("body.xsl", WithRules(rule));
    EXPECT_EQ(Rules(), (std::vector<std::string>{"TagName=A&"}));

    // A master that does not parse ends the reading, so not even the body's rules come back.
    WriteWorkFile("master.xsl", "<xsl:stylesheet");
    EXPECT_EQ(Rules(), std::vector<std::string>{}) << "a master that does not load";
    WriteWorkFile("master.xsl", WithRules(rule));
    std::filesystem::remove(catalog.GetPreviewDir() + "/body.xsl");
    EXPECT_EQ(Rules(), std::vector<std::string>{}) << "no body";
}

TEST_F(TransformerTemplatesTest, TheResourceOfALanguageIsWrittenWhenThereIsOne)
{
    // EN has a resource template, so EN.xml is written; DE has none, and no file is made.
    EXPECT_TRUE(Templates().WriteResourceFile("EN", Connection()));
    EXPECT_NE(catalog.WorkFile("EN.xml").find("Made with care"), std::string::npos);
    EXPECT_FALSE(Templates().WriteResourceFile("DE", Connection()));
    EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/DE.xml"));
    // E_ and % are LIKE wildcards that would match EN; each must find nothing.
    for (const char* lookAlike : {"E_", "%", "E%"})
        EXPECT_FALSE(Templates().WriteResourceFile(lookAlike, Connection())) << lookAlike << " is no language EN";
}

TEST_F(TransformerTemplatesTest, TheDefaultCustomTemplatesAreSixEmptyNamedTemplates)
{
    const std::string xsl = TTemplates::GetDefaultCustomXsl();
    // The last 23 characters are two CRLFs (4), the closing tag (17) and a final CRLF (2).
    EXPECT_EQ(xsl.substr(xsl.size() - 23), "\r\n\r\n</xsl:stylesheet>\r\n");
    xmlDocPtr doc = xmlReadMemory(xsl.data(), static_cast<int>(xsl.size()), nullptr, nullptr, 0);
    ASSERT_NE(doc, nullptr);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    std::vector<std::string> names;
    // Element children of the root in document order; text and comment nodes are skipped.
    for (xmlNodePtr child = root->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE) {
            xmlChar* name = xmlGetProp(child, reinterpret_cast<const xmlChar*>("name"));
            names.emplace_back(reinterpret_cast<const char*>(name));
            xmlFree(name);
        }
    EXPECT_EQ(names, (std::vector<std::string>{"custom", "custom1", "custom2", "custom3", "custom4", "custom5"}));
    // The generation namespace is declared in scope at the root.
    EXPECT_NE(xmlSearchNsByHref(doc, root, reinterpret_cast<const xmlChar*>("urn:tolvex:xml-generation")), nullptr);
    xmlFreeDoc(doc);
}

// ---- the style catalog -----------------------------------------------------------------------------------

TEST_F(TransformerTemplatesTest, ATemplateIsComparedWithItsCopyInTheStyleCatalog)
{
    // A copy of the small master in the style catalog t#1.
    catalog.AddTemplate(600101, 501, 600010, "Plain", std::string(TTransformerTestCatalog::SmallMaster), "t#1");
    std::string message;
    // CompareWithStyles reports through message, which the lambda returns after each call.
    const auto compare = [&] {
        Templates().CompareWithStyles(600101, "", message, Connection());
        return message;
    };
    std::string withCrLf;
    // The local text with LF turned into CRLF, plus trailing blanks, still counts as equal, so
    // line ends and trailing whitespace are ignored.
    for (const char c : std::string(TTransformerTestCatalog::SmallMaster))
        withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    catalog.PutText(600101, kXslSourceClass, 1, "XXX", withCrLf + " \t\r\n\r\n");
    EXPECT_EQ(compare(), "Templates not differ");

    catalog.PutText(600101, kXslSourceClass, 1, "XXX", "<changed/>");
    EXPECT_EQ(compare(), "Templates differ");
    // Local version 1.1 against 1.0 in t#1 gives the newer message; 1.2 in t#1 gives the older
    // one.
    catalog.PutString(600101, kVersionClass, 1, "XXX", "1.1");
    catalog.PutString(600101, kVersionClass, 1, "XXX", "1.0", "t#1");
    EXPECT_EQ(compare(), "Templates differ. Catalog version of template is newer");
    catalog.PutString(600101, kVersionClass, 1, "XXX", "1.2", "t#1");
    EXPECT_EQ(compare(), "Templates differ. Catalog version of template is older");
}

TEST_F(TransformerTemplatesTest, ATemplateIsImportedFromTheStyleCatalog)
{
    Templates().ImportTemplateItem(600101, "t#1", Connection());
    EXPECT_EQ(catalog.Imports(), std::vector<std::string>{"600101 from t#1"});
}

// ---- link previews ------------------------------------------------------------------------------------------

// A catalog made as the program makes one, its page XML written by the real
// builder from the shipped templates' link rules, and custom links added to
// a page's link group as the page-links editor adds them.
class LinkPreviews : public ::testing::Test {
protected:
    static constexpr const char* kCode = "shop";

    LinkPreviews()
    {
        // A real catalog is created and opened; a failed step throws from the constructor, which
        // fails the test before its body runs.
        if (!root.CreateCatalog(kCode, 1) || !root.Open(kCode, "admin", "secret").empty() || !root.Data())
            throw std::runtime_error("the catalog cannot be made");
        // An object collection on the catalog's object context, opened for kCode; pages, names and
        // links are edited and saved through it.
        objects = std::make_unique<TObjectCollection>(root.Root().ObjectContext());
        objects->Open(kCode, Connection());
        lang = root.Data()->GetDefaultLangCode();
        home = root.Root().GetHomePageId();
        // The home page's type, used for new pages and for the link previews.
        pageType = root.Data()->GetQueries().GetItemType(home, kCode, Connection());
        TTemplates& templates = Templates();
        int master = 0;
        int body = 0;
        // The home page's templates are written to the work files, and the link rules are read
        // back from them, as the page builder reads them.
        templates.GetPageTemplates(*objects->GetObject(home, "CommonWebPage"), pageType, master, body, Connection());
        if (!templates.WriteTemplateFiles(pageType, master, Connection(), kCode, body))
            throw std::runtime_error("the templates cannot be written");
        templates.ReadRules(rules, "[@isLink = 1]");
        // group is the LinkGroup of the first link rule that names one; it stays empty if none
        // does.
        for (const std::string& rule : rules)
            if (group.empty())
                group = TGenerationRule(rule).Value("LinkGroup");
    }

    TAbstractDBConnection& Connection() { return root.Data()->GetConnectionFactory().GetConnection(); }
    TTemplates& Templates() { return root.Data()->GetPageGeneration().GetTemplates(); }

    int AddPage(int parent, const std::string& name)
    {
        // Created under parent with the home page's type and named in the default language; stored
        // by the test's SaveAll.
        const int id = root.Root().Catalog().CreateItem(pageType, parent, 0, kCode, Connection(), 0);
        TAbstractCObject* names = objects->GetObject(id, "CommonNames");
        names->SetLangString("ItemName", lang, name, 0);
        return id;
    }
    // The page's object of the link group, made on first use.
    TAbstractCObject& Group(int page)
    {
        // A reference into the map, so the object made here is stored for the page and made only
        // once.
        TAbstractCObject*& object = groups[page];
        if (!object) {
            object = objects->GetObject(page, "Links")->AddSubObject("LinkGroup", "LinkGroup", lang);
            // The new group carries the templates' group name, so its links answer to the link
            // rules.
            object->SetString("LinkGroup", group, 0);
        }
        return *object;
    }
    TAbstractCObject& AddLink(int page) { return *Group(page).AddSubObject("Link", "LinkObject", lang); }
    std::vector<std::string> ParentLinks(int page, const std::string& langCode)
    {
        std::vector<std::string> list;
        // The page is passed as both the item and the tree item, in the given language.
        Templates().GetParentLinks(page, page, kCode, *objects, Connection(), rules, list, group, langCode, pageType);
        return list;
    }

    TRootFixture root;
    std::unique_ptr<TObjectCollection> objects;
    std::string lang;
    int home = 0;
    int pageType = 0;
    std::vector<std::string> rules;
    std::string group;
    std::map<int, TAbstractCObject*> groups;
};

// The entries of After that Before lacks, each without its level.
std::vector<std::string> Added(const std::vector<std::string>& before, std::vector<std::string> after)
{
    // Each entry of before removes one equal entry of after, so duplicates cancel one for one.
    for (const std::string& entry : before)
        if (auto found = std::find(after.begin(), after.end(), entry); found != after.end())
            after.erase(found);
    for (std::string& entry : after)
        entry.erase(0, entry.find('=') + 1);
    return after;
}

// "Use parent's links" on a page below Home: each of Home's custom links is
// shown once, although the builder writes it in the page's language and again
// in the default language's copy.
TEST_F(LinkPreviews, APagesParentLinksShowEachCustomLinkOnce)
{
    ASSERT_FALSE(group.empty()) << "the shipped templates name a link group";
    // Two pages below Home; Team is then set to use its parent's links.
    const int about = AddPage(home, "About Us");
    const int team = AddPage(home, "Team");
    Group(team).SetLangNumber("LinkStyles", lang, 2, 0);  // "Use parent's links"
    ASSERT_TRUE(objects->SaveAll());
    // Home's links before any custom link, the baseline that Added subtracts.
    const std::vector<std::string> before = ParentLinks(team, lang);
    EXPECT_FALSE(before.empty()) << "Home's own pages";

    // An outside link with a URL and a caption, and a page link to About Us, both in Home's group.
    TAbstractCObject& shop = AddLink(home);
    shop.SetLangString("URL", lang, "http://shop.example.test/", 0);
    shop.SetLangString("Caption", lang, "Our Shop", 0);
    shop.SetLangBoolean("IsPageLink", lang, false, 0);
    TAbstractCObject& page = AddLink(home);
    page.SetLangNumber("PageItemId", lang, about, 0);
    page.SetLangBoolean("IsPageLink", lang, true, 0);
    ASSERT_TRUE(objects->SaveAll());

    // The new entries with their level removed: 0# marks the URL link and 1# the page link, each
    // listed once.
    EXPECT_EQ(Added(before, ParentLinks(team, lang)), (std::vector<std::string>{"0#Our Shop", "1#About Us"}));

    std::vector<std::string> defaults;
    // The group's default links hold only pages: the same count as before, and no entry with '#'.
    Templates().GetDefaultLinks(team, team, kCode, *objects, Connection(), rules, defaults, group, lang, pageType);
    EXPECT_EQ(defaults.size(), before.size()) << "default links are the pages only";
    for (const std::string& entry : defaults)
        EXPECT_EQ(entry.find('#'), std::string::npos) << entry;
    // For a group that no rule names, the list comes back empty and the earlier entries are
    // dropped.
    Templates().GetDefaultLinks(team, team, kCode, *objects, Connection(), rules, defaults, "No such group", lang,
                                pageType);
    EXPECT_EQ(defaults, std::vector<std::string>{}) << "no rule of the group";
}

// Group names, wrapper tags and language codes are texts of the catalog and
// the templates: any of them, quotes included, selects its own links.
TEST_F(TransformerTemplatesTest, LinkPreviewsTakeAnyGroupNameTagAndLanguage)
{
    const struct {
        std::string tag;
        std::string group;
        std::string lang;
    } cases[] = {
        {"Menu", "Tom's \"best\"", "EN"},
        {"Menu", "it's", "E'N"},
        {"x-y.z", "say \"hi\"", "E\"N"},
        {"Menu", "'] | //*[' ", "EN"},
    };
    for (const auto& c : cases) {
        // The language goes into the attribute values encoded, as the builder would write it.
        const std::string lang = TCommonFunctions::EncodeXmlText(c.lang);
        // Home is named in c.lang and in XX. The group has a link in c.lang and a copy of it in
        // DEF, and a second group holds a link of its own.
        catalog.SetRuleOutput("<CommonNames><ItemName LanguageCode=\"" + lang + "\">Home</ItemName>"
                              "<ItemName LanguageCode=\"XX\">Other</ItemName></CommonNames>"
                              "<LinkGroup><LinkGroup>" + TCommonFunctions::EncodeXmlText(c.group) + "</LinkGroup>"
                              "<Link LanguageCode=\"" + lang + "\"><LinkObject><IsPageLink>0</IsPageLink>"
                              "<Caption LanguageCode=\"" + lang + "\">Blog</Caption></LinkObject></Link>"
                              "<Link LanguageCode=\"DEF\"><LinkObject><IsPageLink>0</IsPageLink>"
                              "<Caption LanguageCode=\"" + lang + "\">Blog</Caption></LinkObject></Link></LinkGroup>"
                              "<LinkGroup><LinkGroup>Other</LinkGroup>"
                              "<Link><LinkObject><IsPageLink>0</IsPageLink><Caption LanguageCode=\"" + lang +
                              "\">Wrong</Caption></LinkObject></Link></LinkGroup>");
        // One rule with the case's tag and group, the group name inserted as it stands.
        const std::vector<std::string> rules = {"TagName=" + c.tag + "&LinkGroup=" + c.group + "&Action=Childs&"};
        std::vector<std::string> list;
        Templates().GetParentLinks(100001, 100001, "shop", catalog.Collection(), Connection(), rules, list,
                                   c.group, c.lang, 3001);
        // Only the c.lang name, one Blog despite its DEF copy, and nothing of XX or of the other
        // group: quotes and XPath-like text select nothing else.
        EXPECT_EQ(list, (std::vector<std::string>{"0=1#Home", "0=0#Blog"})) << c.tag << " " << c.group << " " << c.lang;
    }
}

// Rules are read as the page builder reads them, without URL decoding: a "%"
// in one rule neither breaks the preview nor changes a group's name.
TEST_F(TransformerTemplatesTest, LinkPreviewsTakeRulesWithAPerCentSignAsTheyAre)
{
    catalog.SetRuleOutput("<CommonNames><ItemName LanguageCode=\"EN\">Home</ItemName></CommonNames>");
    // The first rule has a bare % in a condition; the second names a group containing %25 and +.
    const std::vector<std::string> rules = {"TagName=Footer&LinkGroup=FooterLinks&Condition=Discount>5%&",
                                            "TagName=Menu&LinkGroup=Sale%25+Offers&Action=Childs&"};
    std::vector<std::string> list;
    Templates().GetDefaultLinks(100001, 100001, "shop", catalog.Collection(), Connection(), rules, list,
                                "Sale%25+Offers", "EN", 3001);
    // The group is matched as literal text, so its rule runs and lists Home.
    EXPECT_EQ(list, std::vector<std::string>{"0=Home"});
    // Only the group's rule was processed, and it was passed on unchanged.
    EXPECT_EQ(catalog.ProcessedRules(), std::vector<std::string>{rules[1]});
}

}  // namespace
