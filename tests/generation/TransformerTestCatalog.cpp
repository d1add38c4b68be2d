/*
 * Builds an in-memory catalog for transformer tests and answers the transformer's catalog lookups
 * from it. The constructor creates the preview and report folders, declares object classes on the
 * fixture, and opens an object collection over the fixture's connection. The lookup overrides
 * either query the Items and CStrings tables or read maps such as folders_, charsets_ and images_.
 * Imports are recorded as strings rather than performed. The set-up helpers insert Items rows and
 * value rows, and AddSmallSite uses them to build a small site of templates and pages.
 * TStandInPageXmlSource reads the generation rules found in templates and appends elements under
 * the page document's root, using either a canned rule output or the collection objects of one
 * item or of its children.
 */
#include "TransformerTestCatalog.h"

#include "catalog/CatalogDefinitionLookup.h"
#include "catalog/SymbolicIds.h"
#include "common/CommonFunctions.h"
#include "common/ParamList.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/QueryGuard.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>

namespace {

// Flag set passed to every language-dependent member declared in DeclareClasses.
constexpr std::uint8_t kLang = mfIsMultiLang | mfUseDefLangForNull;

// An element without a namespace (xmlNewChild would take the parent's).
xmlNode* AddElement(xmlNode* parent, const std::string& name)
{
    // Returns the new element so callers can nest further elements or objects under it.
    return xmlAddChild(parent, xmlNewDocNode(parent->doc, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()), nullptr));
}

int IntegerOf(const TVariant& value)
{
    // Non-integer values, null included, read as 0, so callers cannot tell them apart from a
    // missing row.
    return value.Kind() == TVariantKind::Integer ? static_cast<int>(value.AsInteger()) : 0;
}

}  // namespace

TTransformerTestCatalog::TTransformerTestCatalog()
    : factory_(fixture_.Context()), previewDir_(fixture_.Folder().File("preview")),
      reportDir_(fixture_.Folder().File("reports"))
{
    // create_directories also succeeds when the folder already exists.
    std::filesystem::create_directories(previewDir_);
    std::filesystem::create_directories(reportDir_);
    // Classes are declared before the templates object is built and before ResetCollection opens
    // the collection.
    DeclareClasses();
    templates_ = std::make_unique<TTemplates>(*this);
    ResetCollection();
}

TTransformerTestCatalog::~TTransformerTestCatalog() = default;

// Each class gets its member ids, member names and type codes, plus kLang for members that hold
// one value per language.
void TTransformerTestCatalog::DeclareClasses()
{
    fixture_.DeclareClass(kNamesClassId, "CommonNames").Member(1, "ItemName", 1, kLang).Member(2, "AltFileName", 1, kLang);
    fixture_.DeclareClass(kWebPageClass, "CommonWebPage")
        .Member(1, "MasterTemplate", 102)
        .Member(2, "BodyTemplate", 102)
        .Member(3, "LinkedJSP", 102)
        .Member(4, "NotVisible", 104)
        .Member(5, "Title", 1, kLang);
    fixture_.DeclareClass(kCompanyClassId, "CommonCompanyInfo").Member(1, "CompanyName", 1, kLang);
    fixture_.DeclareClass(kDesignClass, "CommonDesign")
        .Member(1, "TopHTMLValue", 52, kLang)
        .Member(2, "BottomHTMLValue", 52, kLang);
    // The five source-code classes share a single SourceCode member layout, so they are declared
    // in one loop.
    const std::pair<int, const char*> sources[] = {{kHtmlDataClass, "HtmlData"}, {kAspDataClass, "ASPData"},
                                                   {kJspDataClass, "JSPData"},   {kPhpDataClass, "PHPData"},
                                                   {kShtmlDataClass, "ShtmlData"}};
    for (const auto& [id, tag] : sources)
        fixture_.DeclareClass(id, tag).Member(1, "SourceCode", 53, kLang);
    fixture_.DeclareClass(kLinkGroupClass, "LinkGroup").Member(1, "LinkGroup", 1).Member(2, "LinkStyles", 101, kLang);
    fixture_.DeclareClass(kMasterTemplateClass, "MasterTemplate")
        .Member(1, "ColorScheme", 102)
        .Member(2, "FontScheme", 102)
        .Member(3, "BackgroundImageCode", 102);
    fixture_.DeclareClass(kBodyTemplateClass, "BodyTemplate")
        .Member(1, "ItemOnPage", 101)
        .Member(2, "HasItemOnPage", 104)
        .Member(3, "NeedCustomTemplate", 104);
    fixture_.DeclareClass(kXslSourceClass, "XmlData").Member(1, "SourceCode", 53);
    fixture_.DeclareClass(kVersionClass, "Version").Member(1, "Version", 1);
    fixture_.DeclareClass(kTemplateFolderClass, "TemplateFolder").Member(1, "TemplateItemId", 102);
    fixture_.DeclareClass(kCatalogInfoClassId, "CatalogInfo").Member(1, "CatalogType", 101);
    fixture_.DeclareClass(kReportClass, "Report").Member(1, "ReportTemplate", 102).Member(2, "ReportBodyTemplateId", 102);
    fixture_.DeclareClass(kWholesaleClass, "WholesaleBuyerLogin").Member(1, "Id", 101).Member(2, "Login", 1);
}

void TTransformerTestCatalog::ResetCollection()
{
    // Replaces any earlier collection, dropping objects it had loaded, so a test can reread the
    // tables after changing them.
    collection_ = std::make_unique<TObjectCollection>(fixture_.Context());
    collection_->Open(fixture_.GetCatalogCode(), fixture_.Connection());
}

// ---- TTransformerCatalog -------------------------------------------------------------------

int TTransformerTestCatalog::GetLinkedItemId(int itemId, const std::string& catalogCode,
                                             TAbstractDBConnection& connection)
{
    TQueryGuard query(connection);
    // The item id is formatted into the SQL text while the catalog code is bound as a parameter;
    // an empty code falls back to this catalog's own.
    query->SetSQL("SELECT LinkedItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                  std::to_string(itemId));
    query->SetParam("CatalogCode", catalogCode.empty() ? GetCatalogCode() : catalogCode);
    TAbstractRecordset& rows = query->Open(true);
    // No row, or a non-integer LinkedItemId, yields 0.
    const int linked = rows.Eof() ? 0 : IntegerOf(rows.Field(0));
    query->Close();
    return linked;
}

std::string TTransformerTestCatalog::GetAltFileName(int itemId, TAbstractDBConnection& connection,
                                                    const std::string& catalogCode)
{
    // Item 0 returns an empty name without querying.
    if (itemId == 0)
        return "";
    TQueryGuard query(connection);
    // Matches the item itself or any item linked to it, then reads member 2 of class 1 stored on
    // the linked item; MAX collapses several matching languages or rows into one value.
    query->SetSQL("SELECT MAX(b.StringValue) FROM Items AS a JOIN CStrings AS b ON b.CatalogCode = a.CatalogCode "
                  "AND b.ItemId = a.LinkedItemId AND b.ClassId = 1 AND b.MemberId = 2 "
                  "WHERE a.CatalogCode = :CatalogCode AND (a.ItemId = " + std::to_string(itemId) +
                  " OR a.LinkedItemId = " + std::to_string(itemId) + ")");
    query->SetParam("CatalogCode", catalogCode.empty() ? GetCatalogCode() : catalogCode);
    TAbstractRecordset& rows = query->Open(true);
    const std::string name = rows.Eof() ? "" : TCommonFunctions::VariantToString(rows.Field(0));
    query->Close();
    return name;
}

int TTransformerTestCatalog::GetItemType(int itemId, const std::string& catalogCode, TAbstractDBConnection& connection)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT ItemType FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(itemId));
    query->SetParam("CatalogCode", catalogCode.empty() ? GetCatalogCode() : catalogCode);
    TAbstractRecordset& rows = query->Open(true);
    // Returns 0 for an unknown item, the same as for a non-integer ItemType.
    const int type = rows.Eof() ? 0 : IntegerOf(rows.Field(0));
    query->Close();
    return type;
}

int TTransformerTestCatalog::GetItemTypeTemplateId(int itemType, int kind)
{
    // Keyed by (item type, kind). After AddSmallSite, (3001, 1) is expected to give folder 600020;
    // unknown pairs give 0.
    const auto found = folders_.find({itemType, kind});
    return found == folders_.end() ? 0 : found->second;
}

void TTransformerTestCatalog::SetCurrentTemplateIds(int masterTemplateId, int bodyTemplateId)
{
    // ResolveItemId reads this pair as the current master and body template ids.
    currentTemplates_ = {masterTemplateId, bodyTemplateId};
}

int TTransformerTestCatalog::ResolveItemId(const std::string& text, int currentId, int currentTreeId)
{
    // No item of the test catalog has a symbolic name; "Home" is its home item.
    class THomeOnly : public TCatalogDefinitionLookup {
    public:
        explicit THomeOnly(int homeItemId) : homeItemId_(homeItemId) {}
        // Every symbolic name resolves to 0, so only the built-in keywords and the home page give
        // real ids.
        int GetItemIdByName(const std::string&) override { return 0; }
        int GetItemTypeByName(const std::string&) override { return 0; }
        int GetHomePageId() override { return homeItemId_; }

    private:
        int homeItemId_;
    } lookup(homeItemId_);
    // The context passes the current item, tree item and the template pair set by
    // SetCurrentTemplateIds.
    return ResolveSymbolicItemId(text, {currentId, currentTreeId, currentTemplates_.first, currentTemplates_.second},
                                 lookup);
}

void TTransformerTestCatalog::ImportStyleItem(int itemId, const std::string& sourceCatalogCode,
                                              TAbstractDBConnection&, TAbstractDBConnection&)
{
    // Nothing is copied and both connections are ignored; tests compare entries of the form "id
    // from code".
    imports_.push_back(std::to_string(itemId) + " from " + sourceCatalogCode);
}

std::string TTransformerTestCatalog::GetWebCharset(const std::string& langCode)
{
    const auto found = charsets_.find(langCode);
    // Languages without an entry fall back to utf-8.
    return found == charsets_.end() ? "utf-8" : found->second;
}

std::string TTransformerTestCatalog::GetImageFileName(int imageItemId, TAbstractDBConnection&,
                                                      const std::string& catalogCode)
{
    // The catalog code is used exactly as given, so unlike the query methods an empty code does
    // not fall back to this catalog's code.
    const auto found = images_.find({catalogCode, imageItemId});
    return found == images_.end() ? "" : found->second;
}

std::unique_ptr<TPageXmlSource> TTransformerTestCatalog::CreatePageXmlSource(xmlDoc* document, TLog*)
{
    // The log is ignored; the source keeps a reference to this catalog so that rules are recorded
    // and resolved here.
    return std::make_unique<TStandInPageXmlSource>(document, *this);
}

// ---- set-up ---------------------------------------------------------------------------------

void TTransformerTestCatalog::AddItem(int itemId, int itemType, int parentItemId, int linkedItemId,
                                      const std::string& code)
{
    // OrderNum copies ItemId, so siblings sort by id. A linkedItemId of 0 makes the item link to
    // itself; for example, AddItem(100002, 3001, 100001) stores LinkedItemId 100002.
    fixture_.Exec("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, "
                  "OrderNum, DontDelete, DontSort, IsSynchronized) VALUES (:CatalogCode, :ItemId, :ItemType, "
                  ":ParentItemId, :LinkedItemId, 0, :ItemId, 0, 0, 1)",
                  {{"CatalogCode", code.empty() ? GetCatalogCode() : code},
                   {"ItemId", itemId},
                   {"ItemType", itemType},
                   {"ParentItemId", parentItemId},
                   {"LinkedItemId", linkedItemId == 0 ? itemId : linkedItemId}});
}

void TTransformerTestCatalog::PutValue(const std::string& table, const std::string& column, int itemId, int classId,
                                       int memberId, const std::string& lang, const TVariant& value,
                                       const std::string& code)
{
    const std::string catalogCode = code.empty() ? GetCatalogCode() : code;
    // OR IGNORE creates the instance row only once per item and class, with InstanceId equal to
    // ClassId, which is the InstanceId the value row below uses.
    fixture_.Exec("INSERT OR IGNORE INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
                  "VALUES (:CatalogCode, :ItemId, :ClassId, 0, :ClassId)",
                  {{"CatalogCode", catalogCode}, {"ItemId", itemId}, {"ClassId", classId}});
    // Table and column are spliced into the SQL, so only the fixed names passed by PutString,
    // PutText and PutNumber belong here. OR REPLACE lets a later put replace an earlier one with
    // the same key.
    fixture_.Exec("INSERT OR REPLACE INTO " + table + " (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                  "IndexId, MemberType, " + column + ") VALUES (:CatalogCode, :ItemId, :ClassId, :ClassId, :MemberId, "
                  ":LangCode, 0, 1, :Value)",
                  {{"CatalogCode", catalogCode},
                   {"ItemId", itemId},
                   {"ClassId", classId},
                   {"MemberId", memberId},
                   {"LangCode", lang},
                   {"Value", value}});
}

void TTransformerTestCatalog::PutString(int itemId, int classId, int memberId, const std::string& lang,
                                        const std::string& value, const std::string& code)
{
    // Each Put helper differs only in the value table and column it writes.
    PutValue("CStrings", "StringValue", itemId, classId, memberId, lang, value, code);
}

void TTransformerTestCatalog::PutText(int itemId, int classId, int memberId, const std::string& lang,
                                      const std::string& value, const std::string& code)
{
    PutValue("CText", "TextValue", itemId, classId, memberId, lang, value, code);
}

void TTransformerTestCatalog::PutNumber(int itemId, int classId, int memberId, const std::string& lang, double value,
                                        const std::string& code)
{
    PutValue("CNumbers", "NumberValue", itemId, classId, memberId, lang, value, code);
}

void TTransformerTestCatalog::AddTemplate(int itemId, int itemType, int parentItemId, const std::string& name,
                                          const std::string& xsl, const std::string& code)
{
    AddItem(itemId, itemType, parentItemId, 0, code);
    // The display name is stored under the language code "XXX", and the XSL text is stored only
    // when one is given.
    PutString(itemId, kNamesClassId, 1, "XXX", name, code);
    if (!xsl.empty())
        PutText(itemId, kXslSourceClass, 1, "XXX", xsl, code);
}

std::string TTransformerTestCatalog::WorkFile(const std::string& name) const
{
    // Reads a generated file by name from the preview folder.
    return TTempFolder::Read(previewDir_ + "/" + name);
}

// ---- TStandInPageXmlSource ----------------------------------------------------------------------

void TStandInPageXmlSource::ProcessRule(int itemId, int treeItemId, int, const std::string& ruleText,
                                        TAbstractDBConnection& connection, TAbstractObjectCollection& collection,
                                        const std::string& catalogCode, bool)
{
    // The rule is recorded before it is parsed, so even rules that produce no output appear in the
    // catalog's record.
    catalog_.RecordRule(ruleText);
    std::vector<std::string> classTags;
    std::string action, tagName, itemTagName, itemText;
    // Repeated ClassXmlTag fields add up in order. For the other keys the last occurrence wins,
    // and unknown keys are ignored.
    for (const std::string& field : TParamList::SplitFields(ruleText, '&', false)) {
        const std::string key = TParamList::NameOf(field);
        const std::string value = TParamList::ValueOf(field);
        if (key == "ClassXmlTag")
            classTags.push_back(value);
        else if (key == "Action")
            action = value;
        else if (key == "TagName")
            tagName = value;
        else if (key == "ItemTagName")
            itemTagName = value;
        else if (key == "ItemId")
            itemText = value;
    }
    // Output goes under the root element, or under a new TagName element that each call adds
    // again.
    xmlNode* target = xmlDocGetRootElement(doc_);
    if (!tagName.empty())
        target = AddElement(target, tagName);
    // The item id is resolved even when a canned output is used, so keywords such as current or
    // currenttree are always evaluated.
    const int id = catalog_.ResolveItemId(itemText, itemId, treeItemId);
    // A non-empty canned output takes precedence over the Action. If it fails to parse, nothing is
    // added, but any TagName element added above remains.
    if (!catalog_.RuleOutput().empty()) {
        xmlNodePtr nodes = nullptr;
        const std::string& xml = catalog_.RuleOutput();
        if (xmlParseInNodeContext(target, xml.c_str(), static_cast<int>(xml.size()), 0, &nodes) == XML_ERR_OK)
            xmlAddChildList(target, nodes);
    } else if (action == "Object") {
        WriteObjects(target, id, classTags, collection);
    } else if (action == "Childs") {
        TQueryGuard query(connection);
        // Children are listed in ItemId order, and all ids are collected and the query closed
        // before any objects are written.
        query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ParentItemId = " +
                      std::to_string(id) + " ORDER BY ItemId");
        query->SetParam("CatalogCode", catalogCode);
        std::vector<int> children;
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            children.push_back(IntegerOf(rows.Field(0)));
        query->Close();
        for (int child : children) {
            // With ItemTagName, each child gets its own wrapper; for SmallBody on page 100001 this
            // gives two Entry elements, First then Second. Without it, all children's objects land
            // directly in the target.
            xmlNode* wrapper = itemTagName.empty() ? target : AddElement(target, itemTagName);
            WriteObjects(wrapper, child, classTags, collection);
        }
    }
}

void TStandInPageXmlSource::WriteObjects(xmlNode* target, int itemId, const std::vector<std::string>& classTags,
                                         TAbstractObjectCollection& collection)
{
    // An item id of 0 writes nothing, tags with no object are skipped, and output follows the
    // order of classTags.
    for (const std::string& tag : classTags)
        if (TAbstractCObject* object = itemId == 0 ? nullptr : collection.GetObject(itemId, tag))
            object->WriteXml(doc_, target, "", "", 0);
}

// ---- the small site -----------------------------------------------------------------------------

const char* const TTransformerTestCatalog::SmallMaster = R"(<?xml version="1.0" encoding="utf-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation" exclude-result-prefixes="tolvex">
  <tolvex:xml-generation-rule>
    <TagName>Current</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>CommonNames</ClassXmlTag>
  </tolvex:xml-generation-rule>
  <xsl:template match="/">
    <html><head><title><xsl:value-of select="/Page/Current/CommonNames/ItemName[@LanguageCode = $lang]"/></title></head>
    <body><xsl:call-template name="top"/><xsl:call-template name="body"/><xsl:call-template name="footer"/><xsl:call-template name="bottom"/></body></html>
  </xsl:template>
</xsl:stylesheet>
)";

// Holds two rules: the current item's names under Current, and the names of the current tree
// item's children under SubPages, one Entry per child.
const char* const TTransformerTestCatalog::SmallBody = R"(<?xml version="1.0" encoding="utf-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation" exclude-result-prefixes="tolvex">
  <tolvex:xml-generation-rule><TagName>Current</TagName><Action>Object</Action><ItemId>current</ItemId><ClassXmlTag>CommonNames</ClassXmlTag></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule isLink="1"><TagName>SubPages</TagName><Action>Childs</Action><ItemId>currenttree</ItemId><ClassXmlTag>CommonNames</ClassXmlTag><ItemTagName>Entry</ItemTagName></tolvex:xml-generation-rule>
  <xsl:template name="body">
    <h1><xsl:value-of select="/Page/Current/CommonNames/ItemName[@LanguageCode = $lang]"/></h1>
    <ul><xsl:for-each select="/Page/SubPages/Entry"><li><xsl:value-of select="CommonNames/ItemName[@LanguageCode = $lang]"/></li></xsl:for-each></ul>
  </xsl:template>
</xsl:stylesheet>
)";

// Contains no generation rules; the footer only reads stylesheet parameters and the made text from
// $resource.
const char* const TTransformerTestCatalog::SmallCommon = R"(<?xml version="1.0" encoding="utf-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template name="footer">
    <p class="footer"><xsl:value-of select="$resource/resources/text[@id = 'made']"/><xsl:text> | </xsl:text>
      <xsl:value-of select="$pagenum"/>/<xsl:value-of select="$countonpage"/>/<xsl:value-of select="$css"/>/<xsl:value-of select="$publish"/></p>
  </xsl:template>
</xsl:stylesheet>
)";

void TTransformerTestCatalog::AddSmallSite()
{
    // Two folder items under item 5 hold the master and body templates added next.
    AddItem(600010, 2, 5);
    AddItem(600020, 2, 5);
    AddTemplate(600101, 501, 600010, "Plain", SmallMaster);
    AddTemplate(600201, 502, 600020, "Information", SmallBody);
    AddTemplate(600301, 512, 5, "Common templates", SmallCommon);
    AddTemplate(600401, 503, 5, "English",
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                "<resources lang=\"EN\"><text id=\"made\">Made with care</text></resources>\n");
    // Registers the folders for item type 3001 under kinds 0 and 1.
    SetTemplateFolder(3001, 0, 600010);
    SetTemplateFolder(3001, 1, 600020);

    AddItem(100001, 3001, 1);
    // Only the home page has a DE name, and its EN name contains an ampersand; the child pages
    // have EN names only.
    Name(100001, "EN", "Welcome & more");
    Name(100001, "DE", "Willkommen");
    // Top and bottom design HTML exist in EN only, for item 100001.
    PutText(100001, kDesignClass, 1, "EN", "<div class=\"top\">Our <b>news</b></div>");
    PutText(100001, kDesignClass, 2, "EN", "<div class=\"bottom\">&copy; us</div>");
    // Two children of the home page, so a Childs rule on 100001 lists 100002 and then 100003.
    AddItem(100002, 3001, 100001);
    Name(100002, "EN", "First");
    AddItem(100003, 3001, 100001);
    Name(100003, "EN", "Second");
}
