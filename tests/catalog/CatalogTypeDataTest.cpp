/*
 * Builds catalog-type definition databases from XML with BuildCatalogTypeDatabase and checks them
 * in two ways. Each shipped definition is built once per suite into a shared temporary folder and
 * read back through a small read-only SQLite wrapper; its headers, actions, item types, tree
 * images, templates, styles, backgrounds and initialisation lists must agree with each other.
 * Small hand-written XML fixtures pin down the columns written, texts taken from files, the
 * replacement of an existing database, error messages naming file and line, and the style preview
 * catalog. The page tests write the work files of one page into a temporary folder and run them
 * through libxslt. While a TXsltMessages object lives, libxml2 and libxslt messages are collected
 * into one shared string.
 */
#include "catalog/CatalogTypeData.h"
#include "common/IdList.h"
#include "support/TestPaths.h"
#include "common/CRC32.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "storage/IdRanges.h"
#include "storage/ShippedData.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Built during static initialisation, before any test runs, from the shipped data source folder.
const std::string kDefinitionsDir = ShippedDataSourceDir() + "/catalogtypes";

// The catalog types shipped as data/catalogtypes/catalog_<N>.xml.
std::vector<int> ShippedTypes()
{
    // The instantiation at the end of the file also calls this, so the list of shipped types
    // decides which parameterised tests exist.
    return TShippedData(ShippedDataSourceDir()).CatalogTypes();
}

// A built definition database, read with SQLite's own API.
class TDefinitionDb {
public:
    // Opened read-only, so no check can change a built database; a failure to open throws with the
    // path.
    explicit TDefinitionDb(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~TDefinitionDb() { sqlite3_close(db_); }
    // Copying is deleted so that only one object closes the handle. Returning a prvalue, as Db()
    // does, still compiles through guaranteed copy elision.
    TDefinitionDb(const TDefinitionDb&) = delete;
    TDefinitionDb& operator=(const TDefinitionDb&) = delete;

    // Every row of a SELECT, each column as text ("" for Null; blobs as bytes).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        // A statement that does not prepare throws with SQLite's message and the SQL, so a typing
        // error in a query shows up clearly.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // sqlite3_column_blob returns the bytes of any value. SQLite turns numbers into
                // their text, so 16.5 reads "16.5", and NULL gives a null pointer, which becomes
                // "".
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                // The byte count is read after the blob pointer, the order SQLite requires, so
                // embedded zero bytes in blobs are kept.
                row.emplace_back(data ? std::string(data, sqlite3_column_bytes(stmt, i)) : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    // The first column of every row.
    std::vector<std::string> Column(const std::string& sql) const
    {
        std::vector<std::string> values;
        for (auto& row : Rows(sql))
            values.push_back(row.at(0));
        return values;
    }

    // An aggregate such as MAX over no rows returns one NULL row, which also reads "", the same as
    // no rows at all.
    std::string Value(const std::string& sql) const
    {
        auto values = Column(sql);
        return values.empty() ? "" : values.front();
    }

private:
    sqlite3* db_ = nullptr;
};

std::string Str(int number)
{
    return std::to_string(number);
}

// The text of member M of class C of item I in language "XXX".
std::string StringMember(const TDefinitionDb& db, int item, int classId, int member, const std::string& table = "CStrings",
                         const std::string& column = "StringValue")
{
    // MAX picks a single value when several indexes exist. Only language "XXX" is read, and the
    // table and column arguments let the same lookup read CText.
    return db.Value("SELECT MAX(" + column + ") FROM " + table + " WHERE ItemId = " + Str(item) + " AND ClassId = " +
                    Str(classId) + " AND MemberId = " + Str(member) + " AND LangCode = 'XXX'");
}

std::string NumberMember(const TDefinitionDb& db, int item, int classId, int member)
{
    return db.Value("SELECT CAST(MAX(NumberValue) AS INTEGER) FROM CNumbers WHERE ItemId = " + Str(item) +
                    " AND ClassId = " + Str(classId) + " AND MemberId = " + Str(member));
}

// Visible items of a type under a parent, as the definition loader selects them.
std::vector<std::string> VisibleItems(const TDefinitionDb& db, int parent, int type)
{
    // NotVisible = 0 leaves hidden items out, and ORDER BY ItemId keeps the order the same on
    // every run.
    return db.Column("SELECT ItemId FROM Items WHERE ParentItemId = " + Str(parent) + " AND ItemType = " + Str(type) +
                     " AND NotVisible = 0 ORDER BY ItemId");
}

// Every shipped definition, each built once (when a test first needs it)
// into a temporary folder shared by the suite.
class ShippedDefinition : public ::testing::TestWithParam<int> {
protected:
    // Runs once for the instantiated suite, so every catalog type shares one folder; the files are
    // named by type and do not collide.
    static void SetUpTestSuite() { folder_ = new TTempFolder; }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    int Type() const { return GetParam(); }
    // The database is built only when its file is missing. The first test of a type pays for the
    // build, and the later tests reuse the file.
    TDefinitionDb Db() const
    {
        const std::string file = folder_->File("catalog_" + Str(Type()) + ".sqlite");
        if (!fs::exists(file))
            BuildCatalogTypeDatabase(kDefinitionsDir + "/catalog_" + Str(Type()) + ".xml", file);
        return TDefinitionDb(file);
    }

    // Action id -> action string, as the loader builds its action list.
    static std::map<std::string, std::string> Actions(const TDefinitionDb& db)
    {
        std::map<std::string, std::string> actions;
        for (const std::string& item : VisibleItems(db, 29, 801))
            actions[NumberMember(db, std::stoi(item), 801, 1)] = StringMember(db, std::stoi(item), 801, 2);
        return actions;
    }

    static TTempFolder* folder_;
};

TTempFolder* ShippedDefinition::folder_ = nullptr;

TEST(CatalogTypeData, ShipsTheTypesOfThePartsAndTypeZero)
{
    const std::vector<int> types = ShippedTypes();
    for (int required : {0, 1, 2, 3, 4, 5, 7, 8, 12})
        EXPECT_NE(std::find(types.begin(), types.end(), required), types.end()) << "catalog type " << required;
}

TEST_P(ShippedDefinition, HeaderNamesTheTypeAndItsStartAction)
{
    const TDefinitionDb db = Db();
    // The count is concatenated with the code of one row, so type 3 must read "1t#3": exactly one
    // code across all items, and that code is "t#" plus the type.
    EXPECT_EQ(db.Value("SELECT COUNT(DISTINCT CatalogCode) || CatalogCode FROM Items"), "1t#" + Str(Type()));
    EXPECT_FALSE(StringMember(db, 806, 806, 2).empty()) << "name";
    // std::stoi throws when the version is missing or not numeric, which fails this test with an
    // exception.
    EXPECT_GE(std::stoi(StringMember(db, 806, 806, 8)), 1) << "definition version";
    EXPECT_EQ(NumberMember(db, 806, 806, 9), Type() == 0 ? "" : Str(Type())) << "type number";
    EXPECT_FALSE(StringMember(db, 806, 806, 6, "CText", "TextValue").empty()) << "default body template";

    const std::map<std::string, std::string> actions = Actions(db);
    // The start action (member 5) is optional, but when it is set it must name a listed action.
    const std::string start = NumberMember(db, 806, 806, 5);
    if (!start.empty()) {
        EXPECT_TRUE(actions.count(start)) << "start action " << start;
    }
    // Only catalog types offered for new catalogs start with the initial settings.
    EXPECT_EQ(!start.empty(), NumberMember(db, 806, 806, 4) == "1");
}

TEST_P(ShippedDefinition, ActionsUnderItem29IncludeAction10)
{
    const TDefinitionDb db = Db();
    const std::map<std::string, std::string> actions = Actions(db);
    EXPECT_EQ(actions.size(), VisibleItems(db, 29, 801).size()) << "action ids are unique";
    ASSERT_TRUE(actions.count("10"));
    // rfind with position 0 can only match at the start, so this tests that the text begins with
    // "Action=".
    for (const auto& [id, text] : actions)
        EXPECT_EQ(text.rfind("Action=", 0), 0u) << "action " << id << ": " << text;
}

TEST_P(ShippedDefinition, ItemTypesUnderItem31HaveEditorsAndValidReferences)
{
    const TDefinitionDb db = Db();
    const std::vector<std::string> definitions = VisibleItems(db, 31, 810);
    ASSERT_FALSE(definitions.empty());
    std::set<std::string> itemTypes;
    for (const std::string& item : definitions)
        EXPECT_TRUE(itemTypes.insert(NumberMember(db, std::stoi(item), 810, 1)).second) << "item type defined twice";
    // A stored type 0 is no row (a 0 is never written), so NumberMember reads "" for it.
    EXPECT_TRUE(itemTypes.count("")) << "item type 0 carries the catalog's own menus";

    const std::map<std::string, std::string> actions = Actions(db);
    // Keeps the lookups that follow to the item-type definitions under item 31.
    const std::string inDefinitions = " AND ItemId IN (SELECT ItemId FROM Items WHERE ParentItemId = 31 AND ItemType = 810)";
    for (const std::string& item : definitions)
        EXPECT_NE(db.Value("SELECT COUNT(*) FROM CStrings WHERE ClassId = 802 AND MemberId = 2 AND ItemId = " + item), "0")
            << "item type " << NumberMember(db, std::stoi(item), 810, 1) << " lists no editor";
    // The same INTEGER cast as in NumberMember is used, so that the texts equal the keys of
    // Actions, for example "10" and not "10.0".
    for (const std::string& action : db.Column("SELECT DISTINCT CAST(NumberValue AS INTEGER) FROM CNumbers "
                                               "WHERE ClassId = 809 AND MemberId = 3" + inDefinitions))
        EXPECT_TRUE(actions.count(action)) << "a UI element runs the missing action " << action;
    for (const std::string& child : db.Column("SELECT DISTINCT CAST(NumberValue AS INTEGER) FROM CNumbers "
                                              "WHERE ClassId = 805 AND MemberId = 2" + inDefinitions))
        EXPECT_TRUE(itemTypes.count(child)) << "allowed child type " << child << " is not defined";
    // Each template folder named in class 808, member 3, must exist as an item.
    for (const std::string& folder : db.Column("SELECT DISTINCT CAST(NumberValue AS INTEGER) FROM CNumbers "
                                               "WHERE ClassId = 808 AND MemberId = 3" + inDefinitions))
        EXPECT_NE(db.Value("SELECT COUNT(*) FROM Items WHERE ItemId = " + folder), "0") << "template folder " << folder;
}

TEST_P(ShippedDefinition, TreeImagesUnder640000AreCheckedBitmaps)
{
    const TDefinitionDb db = Db();
    const std::vector<std::string> images = VisibleItems(db, 640000, 301);
    ASSERT_FALSE(images.empty());
    std::set<std::string> names;
    for (const std::string& item : images) {
        // Collects the names that image codes must match in the check at the end of this test.
        names.insert(StringMember(db, std::stoi(item), 1, 1));
        auto rows = db.Rows("SELECT DataBlob, DataCrc, DataBytes, DataMimeType FROM CBinary WHERE ClassId = 5 AND ItemId = " +
                            item);
        ASSERT_EQ(rows.size(), 1u) << "image item " << item;
        const std::string& blob = rows[0][0];
        EXPECT_EQ(rows[0][3], "image/bmp");
        EXPECT_EQ(rows[0][2], Str(static_cast<int>(blob.size())));
        // DataCrc holds the CRC as a signed 32-bit number, so a CRC above 2^31 must be cast to
        // read as the same negative value.
        EXPECT_EQ(rows[0][1], Str(static_cast<std::int32_t>(TCRC32::CalcStringCRC(blob))));
        // 26 bytes reach to the end of the height field, which starts at offset 22.
        ASSERT_GE(blob.size(), 26u);
        EXPECT_EQ(blob.substr(0, 2), "BM");
        // A BMP stores width and height little-endian at offsets 18 and 22; only their lowest byte
        // is compared with 16.
        EXPECT_EQ(blob[18], 16) << "width";
        EXPECT_EQ(blob[22], 16) << "height";
    }
    // Every image code that an item type, a UI element or an item names is a tree image.
    for (const std::string& code : db.Column("SELECT StringValue FROM CStrings WHERE ClassId IN (807, 809) AND MemberId = 7 "
                                             "UNION SELECT ExpandedImageCode FROM Items WHERE ExpandedImageCode <> '' "
                                             "UNION SELECT CollapsedImageCode FROM Items WHERE CollapsedImageCode <> ''"))
        EXPECT_TRUE(names.count(code)) << "missing tree image " << code;
}

TEST_P(ShippedDefinition, InitialisationListsNameItemsThatCreationCanCopy)
{
    const TDefinitionDb db = Db();
    // Each member of item 521, class 521, is one list of item ids in language "XXX"; member 1 is
    // read in index order.
    const std::string lists = "SELECT StringValue FROM CStrings WHERE ItemId = 521 AND ClassId = 521 AND LangCode = 'XXX' "
                              "AND MemberId = ";
    const std::vector<std::string> include = db.Column(lists + "1 ORDER BY IndexId");
    ASSERT_FALSE(include.empty());
    // Every id in lists 1 to 4 must be an existing item.
    for (const char* member : {"1", "2", "3", "4"})
        for (const std::string& id : db.Column(lists + member))
            EXPECT_NE(db.Value("SELECT COUNT(*) FROM Items WHERE ItemId = " + id), "0") << "list " << member << ": " << id;

    // The records that creating a catalog fills are copied with the object
    // creation writes into (instance 1), but without the values creation
    // writes, which would collide.
    for (const auto& [item, classId] : std::vector<std::pair<std::string, std::string>>{
             {"602", "602"}, {"2001", "3"}, {"604", "604"}, {"613", "613"}}) {
        // Each of these records is in the include list and carries instance 1 of the class given
        // beside it.
        EXPECT_NE(std::find(include.begin(), include.end(), item), include.end()) << item;
        EXPECT_EQ(db.Value("SELECT ClassId FROM CObjectInstances WHERE ItemId = " + item + " AND InstanceId = 1"), classId)
            << item;
    }
    // None of the values that creation writes may be shipped for these records, and no dates at
    // all.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM CStrings WHERE (ItemId = 602 AND ClassId = 602) OR "
                       "(ItemId = 2001 AND ClassId = 3 AND MemberId IN (1, 13))"), "0");
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM CDates"), "0");
}

// ---- templates and styles where template access and style loading look ----------------

const std::string kEnglishResource = "lang=\"EN\"";

int Int(const std::string& text)
{
    // An empty text reads 0, so a missing member counts as "no item"; a non-numeric text still
    // makes std::stoi throw.
    return text.empty() ? 0 : std::stoi(text);
}

std::string ItemType(const TDefinitionDb& db, int item)
{
    return db.Value("SELECT ItemType FROM Items WHERE ItemId = " + Str(item));
}

int Parent(const TDefinitionDb& db, int item)
{
    // Reads 0 when the item has no row, which ends every walk up the tree.
    return Int(db.Value("SELECT ParentItemId FROM Items WHERE ItemId = " + Str(item)));
}

// The XSL (or XML) source of a template item, as template access reads it.
std::string TemplateText(const TDefinitionDb& db, int item)
{
    return StringMember(db, item, 503, 1, "CText", "TextValue");
}

// Item type -> kind -> template folder, from the item-type definitions (class 808).
std::map<int, std::map<int, int>> TemplateFolders(const TDefinitionDb& db)
{
    std::map<int, std::map<int, int>> folders;
    // For each template folder (class 808, member 3) of an item-type definition, this reads the
    // definition's item type and the kind from the same instance, both 0 when absent. The result
    // is folders[type][kind] = folder, and a later row for the same pair overwrites an earlier
    // one.
    for (const auto& row : db.Rows(
             "SELECT CAST(COALESCE((SELECT NumberValue FROM CNumbers AS t WHERE t.ItemId = f.ItemId AND t.ClassId = 810 "
             "AND t.MemberId = 1), 0) AS INTEGER), CAST(COALESCE((SELECT NumberValue FROM CNumbers AS k WHERE "
             "k.ItemId = f.ItemId AND k.ClassId = 808 AND k.MemberId = 2 AND k.InstanceId = f.InstanceId), 0) AS "
             "INTEGER), CAST(f.NumberValue AS INTEGER) FROM CNumbers AS f WHERE f.ClassId = 808 AND f.MemberId = 3 AND "
             "f.ItemId IN (SELECT ItemId FROM Items WHERE ParentItemId = 31 AND ItemType = 810)"))
        folders[Int(row[0])][Int(row[1])] = Int(row[2]);
    return folders;
}

// The default template of a folder as template access finds it: the
// folder's TemplateItemId, else its first child that is no folder.
int DefaultTemplate(const TDefinitionDb& db, int folder)
{
    // Template access's own choice, class 513, member 1, of the folder, is used first.
    const int stored = Int(NumberMember(db, folder, 513, 1));
    if (stored != 0)
        return stored;
    // The fallback is the lowest-id child that is not a folder (type 2); with no such child, MIN
    // gives NULL and the result is 0.
    return Int(db.Value("SELECT MIN(ItemId) FROM Items WHERE ParentItemId = " + Str(folder) + " AND ItemType <> 2"));
}

// The values of a multi-valued string member in language "XXX", by index.
std::vector<int> IdList(const TDefinitionDb& db, int item, int classId, int member)
{
    std::vector<int> ids;
    // Each value goes through Int, so an empty string becomes 0 and a non-numeric one throws.
    for (const std::string& id : db.Column("SELECT StringValue FROM CStrings WHERE ItemId = " + Str(item) +
                                           " AND ClassId = " + Str(classId) + " AND MemberId = " + Str(member) +
                                           " AND LangCode = 'XXX' ORDER BY IndexId"))
        ids.push_back(Int(id));
    return ids;
}

// True when the item lies below the templates root (the walk is bounded).
bool InTemplatesTree(const TDefinitionDb& db, int item)
{
    // At most 20 steps, so parents that form a circle cannot loop for ever. The item itself counts
    // when it is the templates root.
    for (int depth = 0; depth < 20 && item != 0; ++depth, item = Parent(db, item))
        if (item == kTemplatesRootId)
            return true;
    return false;
}

// The language resource of a language, found as template access finds it.
std::string ResourceItem(const TDefinitionDb& db, const std::string& lang)
{
    // LIKE with % finds the text anywhere in the resource; of several matches the lowest item id
    // wins.
    return db.Value("SELECT MIN(ItemId) FROM CText WHERE ClassId = 503 AND MemberId = 1 AND LangCode = 'XXX' AND "
                    "TextValue LIKE '%lang=\"" + lang + "\"%' AND ItemId IN (SELECT ItemId FROM Items WHERE ItemType = 503)");
}

// Messages of libxml2 and libxslt while an object of this class lives.
class TXsltMessages {
public:
    // The collected text and the handlers are process-wide, so only one object may live at a time.
    // Creating one clears the previous messages.
    TXsltMessages()
    {
        Text().clear();
        xmlSetGenericErrorFunc(nullptr, Collect);
        xsltSetGenericErrorFunc(nullptr, Collect);
    }
    ~TXsltMessages()
    {
        // Setting null puts back the libraries' default handlers.
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    TXsltMessages(const TXsltMessages&) = delete;
    TXsltMessages& operator=(const TXsltMessages&) = delete;

    static std::string& Text()
    {
        // A function-local static: it is created on first use and shared by every object and by
        // the static handler.
        static std::string text;
        return text;
    }

private:
    static void Collect(void*, const char* format, ...)
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        // Messages longer than 1023 characters are cut off. They are appended in the order the
        // libraries report them.
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        Text() += buffer;
    }
};

// The default custom templates that opening a catalog writes as custom.xsl.
const char* const kDefaultCustomXsl =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"\r\n"
    "       xmlns:alt=\"urn:tolvex:web-services\"\r\n"
    "       xmlns:tolvex=\"urn:tolvex:xml-generation\">\r\n"
    "<xsl:template name=\"custom\"/>\r\n<xsl:template name=\"custom1\"/>\r\n<xsl:template name=\"custom2\"/>\r\n"
    "<xsl:template name=\"custom3\"/>\r\n<xsl:template name=\"custom4\"/>\r\n<xsl:template name=\"custom5\"/>\r\n"
    "\r\n</xsl:stylesheet>\r\n";

// The work files of one page as the transformer writes them, taken from a
// definition database, and the page transformed with them.
struct TPageTemplates {
    // Template item ids; 0 means not chosen yet.
    int master = 0;
    int body = 0;
};

class TPageWork {
public:
    // Every work file goes into the same temporary folder, because out.xsl includes the others by
    // relative name.
    TPageWork(const TDefinitionDb& db, const TPageTemplates& templates)
    {
        work_.Write("master.xsl", TemplateText(db, templates.master));
        work_.Write("body.xsl", TemplateText(db, templates.body));
        // The common templates are the text of the one item of type 512.
        work_.Write("common.xsl", db.Value("SELECT TextValue FROM CText WHERE ClassId = 503 AND ItemId IN "
                                           "(SELECT ItemId FROM Items WHERE ItemType = 512)"));
        work_.Write("custom.xsl", kDefaultCustomXsl);
        const std::string resource = ResourceItem(db, "EN");
        // EN.xml is written even without a resource, as an empty file; the variable in out.xsl
        // then avoids document().
        work_.Write("EN.xml", resource.empty() ? "" : TemplateText(db, Int(resource)));
        // The css and css2 parameters are the master's class 501 members 1 and 2, passed through
        // Int and Str so that a missing one becomes "0".
        outXsl_ = work_.Write("out.xsl", OutXsl(Str(Int(NumberMember(db, templates.master, 501, 1))),
                                                Str(Int(NumberMember(db, templates.master, 501, 2))),
                                                !resource.empty()));
    }

    // Compiles out.xsl with the includes and transforms Page with it; the
    // HTML, or empty text when either step failed. Messages() tells why.
    std::string Transform(const std::string& page)
    {
        // Created before parsing, so that messages from compiling the style sheet and from reading
        // the page are both collected.
        TXsltMessages messages;
        std::string html;
        xsltStylesheetPtr sheet = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(outXsl_.c_str()));
        // XML_PARSE_NONET keeps the parser off the network; "out.xml" is only the document's name.
        xmlDocPtr doc = xmlReadMemory(page.data(), static_cast<int>(page.size()), "out.xml", nullptr, XML_PARSE_NONET);
        if (sheet && doc) {
            xmlDocPtr result = xsltApplyStylesheet(sheet, doc, nullptr);
            xmlChar* bytes = nullptr;
            int size = 0;
            // The result is serialised with the style sheet's own output settings (HTML, UTF-8).
            // Anything that fails leaves html empty.
            if (result && xsltSaveResultToString(&bytes, &size, result, sheet) == 0 && bytes)
                html.assign(reinterpret_cast<const char*>(bytes), size);
            xmlFree(bytes);
            xmlFreeDoc(result);
        }
        xmlFreeDoc(doc);
        if (sheet)
            xsltFreeStylesheet(sheet);
        // Copied before the messages object is destroyed at the end of this method, which keeps
        // the text from the next Transform.
        messages_ = TXsltMessages::Text();
        return html;
    }

    const std::string& Messages() const { return messages_; }

private:
    // The generated style sheet: output, the four includes, the parameters,
    // the resource and the page's own top and bottom texts.
    static std::string OutXsl(const std::string& css, const std::string& css2, bool resource)
    {
        std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                        "<xsl:output method=\"html\" encoding=\"utf-8\" indent=\"no\"/>"
                        "<xsl:include href=\"master.xsl\"/><xsl:include href=\"body.xsl\"/>"
                        "<xsl:include href=\"common.xsl\"/><xsl:include href=\"custom.xsl\"/>";
        // Every parameter is passed as element text and not as a select expression, so the values
        // arrive as strings.
        const std::vector<std::pair<std::string, std::string>> params = {
            {"lang", "EN"}, {"out", "html"}, {"linkext", "html"}, {"dynamicext", "jsp"}, {"staticext", "html"},
            {"css", css}, {"css2", css2}, {"bgimage", "600121.png"}, {"pagenum", "1"}, {"countonpage", "9"},
            {"host", "0"}, {"publish", "preview"}, {"dynamic", "0"}, {"charset", ""}, {"year", "2026"},
            {"day", "10"}, {"month", "12"}, {"monthname", "December"}};
        for (const auto& [name, value] : params)
            x += "<xsl:param name=\"" + name + "\">" + value + "</xsl:param>";
        // With a resource, the variable loads EN.xml through document(), which is resolved
        // relative to out.xsl.
        x += resource ? "<xsl:variable name=\"resource\" select=\"document( 'EN.xml' )\"/>"
                      : "<xsl:variable name=\"resource\" select=\"empty\"/>";
        // Disable-output-escaping writes the raw "<p>Top words</p>", which
        // ANewCatalogCopiesAWorkingSite looks for in the HTML.
        x += "<xsl:template name=\"top\"><xsl:text disable-output-escaping=\"yes\">&lt;p&gt;Top words&lt;/p&gt;"
             "</xsl:text></xsl:template><xsl:template name=\"bottom\"/>";
        return x + "</xsl:stylesheet>\n";
    }

    TTempFolder work_;
    std::string outXsl_;
    std::string messages_;
};

std::string EscapeXml(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

// The page document of a page of a new catalog: its names, the company, and
// nothing else yet.
std::string NewCatalogPage(int item, const std::string& itemType, const std::string& pageName)
{
    const std::string name = EscapeXml(pageName);
    const std::string ids = "ItemId=\"" + Str(item) + "\" TreeItemId=\"" + Str(item) + "\"";
    // The same names block goes into Current and into Breadcrumbs, once under EN and once under
    // DEF.
    const std::string names = "<CommonNames " + ids + "><ItemName LanguageCode=\"EN\">" + name +
                              "</ItemName><ItemName LanguageCode=\"DEF\">" + name + "</ItemName></CommonNames>";
    return "<Page CatalogCode=\"fresh\" CatalogType=\"1\" ItemType=\"" + itemType + "\" " + ids + ">"
           "<Current>" + names + "</Current><Breadcrumbs>" + names + "</Breadcrumbs>"
           "<Company><CommonCompanyInfo ItemId=\"2001\" TreeItemId=\"2001\"><CompanyName LanguageCode=\"EN\">"
           "Acme Ltd</CompanyName></CommonCompanyInfo></Company></Page>";
}

// Every item type with page templates finds a master and a body template in
// folders of the templates tree, as template access looks them up.
TEST_P(ShippedDefinition, PageTypesFindTheirTemplatesInTemplateFolders)
{
    const TDefinitionDb db = Db();
    const std::map<int, std::map<int, int>> folders = TemplateFolders(db);
    // The include list of item 521; every template folder must be in it.
    const std::vector<int> include = IdList(db, 521, 521, 1);
    int pageTypes = 0;
    for (const auto& [itemType, kinds] : folders) {
        SCOPED_TRACE("item type " + Str(itemType));
        for (const auto& [kind, folder] : kinds) {
            // Folders are folder items, which the template list leaves out;
            // their class-513 object holds the default the style load sets.
            EXPECT_EQ(ItemType(db, folder), "2") << "template folder " << folder;
            EXPECT_TRUE(InTemplatesTree(db, folder)) << folder;
            // Exactly one class-513 object, where DefaultTemplate reads the stored default.
            EXPECT_EQ(db.Value("SELECT COUNT(*) FROM CObjectInstances WHERE ClassId = 513 AND ItemId = " + Str(folder)),
                      "1") << folder;
            EXPECT_TRUE(ContainsId(include, folder)) << "a new catalog lacks template folder " << folder;
        }
        if (!kinds.count(1) || itemType == 502)
            continue;
        ++pageTypes;
        // ASSERT ends the test here, because kinds.at(0) below would throw without a master
        // folder.
        ASSERT_TRUE(kinds.count(0)) << "a page type with a body template folder has a master template folder";
        const int master = DefaultTemplate(db, kinds.at(0));
        const int body = DefaultTemplate(db, kinds.at(1));
        EXPECT_EQ(ItemType(db, master), "501");
        EXPECT_EQ(ItemType(db, body), "502");
        // A stored default could lie anywhere, so this checks that the body template really sits
        // in its own folder.
        EXPECT_EQ(Parent(db, body), kinds.at(1)) << "the default is a template of its folder";
        EXPECT_NE(TemplateText(db, master).find("<xsl:template match=\"/\">"), std::string::npos) << master;
        EXPECT_NE(TemplateText(db, body).find("<xsl:template name=\"body\">"), std::string::npos) << body;
    }
    EXPECT_GT(pageTypes, 0);
    // at() throws when type 501 or type 0 has no master folder, which fails the test with an
    // exception.
    EXPECT_EQ(folders.at(501).at(0), folders.at(0).at(0)) << "the current master is the pages' master";

    // The common templates, the language resources and the type's default body template.
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM Items WHERE ItemType = 512"), "1");
    EXPECT_NE(TemplateText(db, Int(db.Value("SELECT ItemId FROM Items WHERE ItemType = 512"))).find("xsl:stylesheet"),
              std::string::npos);
    for (const char* lang : {"EN", "DE", "FR", "ES"})
        EXPECT_NE(ResourceItem(db, lang), "") << lang;
    // The header's default body template (class 806, member 6) must equal the default of item type
    // 0's body folder.
    EXPECT_EQ(StringMember(db, 806, 806, 6, "CText", "TextValue"), TemplateText(db, DefaultTemplate(db, folders.at(0).at(1))))
        << "the type's default body template is the body template of pages without one";
}

// The styles are children of item 510: each names its master, its colour
// and font sheets and its background, offers them, and lists what loading it
// copies and makes default.
TEST_P(ShippedDefinition, StylesNameTheirTemplatesSheetsAndBackground)
{
    const TDefinitionDb db = Db();
    // ItemId = LinkedItemId keeps the styles themselves and leaves out placements of them.
    const std::vector<std::string> styles =
        db.Column("SELECT ItemId FROM Items WHERE ParentItemId = " + Str(kStylesRootItemId) + " AND ItemId = LinkedItemId");
    ASSERT_EQ(styles.size(), 3u);
    const std::map<int, std::map<int, int>> folders = TemplateFolders(db);
    const int masterFolder = folders.at(501).at(0);
    for (const std::string& style : styles) {
        const int id = Int(style);
        SCOPED_TRACE("style " + StringMember(db, id, 1, 1));
        EXPECT_EQ(ItemType(db, id), "510");
        EXPECT_FALSE(StringMember(db, id, 16, 1, "CText", "TextValue").empty()) << "description";
        // members[0] is the master, and members[1] to [3] are the style's class 510 members 4, 5
        // and 6: two sheets and the background.
        const int master = Int(NumberMember(db, id, 510, 3));
        const std::vector<int> members = {master, Int(NumberMember(db, id, 510, 4)), Int(NumberMember(db, id, 510, 5)),
                                          Int(NumberMember(db, id, 510, 6))};
        EXPECT_EQ(ItemType(db, master), "501");
        EXPECT_EQ(Parent(db, master), masterFolder);
        EXPECT_EQ(ItemType(db, members[1]), "504");
        EXPECT_EQ(ItemType(db, members[2]), "505");
        EXPECT_EQ(ItemType(db, members[3]), "301");
        // The master's own choice is the style's: loading it writes the same.
        for (int member = 1; member <= 3; ++member)
            EXPECT_EQ(Int(NumberMember(db, master, 501, member)), members[static_cast<std::size_t>(member)]) << member;
        // The master template editor lists the sheets of the folders of kinds 2 and 3.
        EXPECT_EQ(Parent(db, members[1]), folders.at(501).at(2));
        EXPECT_EQ(Parent(db, members[2]), folders.at(501).at(3));
        // The sheets must contain "--", as custom properties do.
        for (int sheet : {members[1], members[2]})
            EXPECT_NE(StringMember(db, sheet, 504, 1, "CText", "TextValue").find("--"), std::string::npos)
                << "custom properties of sheet " << sheet;
        // Members 7 to 9 list the offered choices; member m must offer members[m - 6].
        for (int member = 7; member <= 9; ++member)
            EXPECT_TRUE(ContainsId(IdList(db, id, 510, member), members[static_cast<std::size_t>(member - 6)]))
                << "the default is offered, member " << member;

        // Member 1 lists what loading the style copies; all of it must lie in the templates tree.
        const std::vector<int> include = IdList(db, id, 510, 1);
        for (int item : members)
            EXPECT_TRUE(ContainsId(include, item)) << item;
        EXPECT_TRUE(ContainsId(include, Int(db.Value("SELECT ItemId FROM Items WHERE ItemType = 512"))));
        EXPECT_TRUE(ContainsId(include, Int(ResourceItem(db, "EN"))));
        for (int item : include)
            EXPECT_TRUE(InTemplatesTree(db, item)) << item;
        // Member 2 lists what loading makes default. Each such item must also be copied, and its
        // folder needs a class-513 object to store the default.
        const std::vector<int> defaults = IdList(db, id, 510, 2);
        EXPECT_TRUE(ContainsId(defaults, master));
        for (int item : defaults) {
            EXPECT_TRUE(ContainsId(include, item)) << "a default that the style does not load: " << item;
            EXPECT_EQ(db.Value("SELECT COUNT(*) FROM CObjectInstances WHERE ClassId = 513 AND ItemId = " +
                               Str(Parent(db, item))), "1")
                << "making " << item << " default needs its folder's class-513 object";
        }
        // Every page type's body template folder gets a default from the style.
        for (const auto& [itemType, kinds] : folders)
            if (kinds.count(1) && itemType != 502) {
                EXPECT_TRUE(std::any_of(defaults.begin(), defaults.end(),
                                        [&](int item) { return Parent(db, item) == kinds.at(1); }))
                    << "item type " << itemType;
            }
    }
}

// Every preview page of the style dialog has a page to show in a new catalog
// of the type: the sample page of the type's style preview catalog (the page
// named, or another page of the type named than the home page), so that each
// tab shows a page before the catalog has pages of its own.
TEST_P(ShippedDefinition, EveryPreviewPageHasASamplePage)
{
    // The preview definition lies beside the definitions folder, under styles/preview, named by
    // type.
    const std::string preview = kDefinitionsDir + "/../styles/preview/catalog_" + Str(Type()) + ".xml";
    const std::vector<std::string> pages = Db().Column("SELECT ItemId FROM Items WHERE ItemType = 516");
    // Types 0 and 4 have neither preview pages nor a preview file.
    if (Type() == 0 || Type() == 4) {
        EXPECT_TRUE(pages.empty());
        EXPECT_FALSE(fs::exists(preview));
        return;
    }
    ASSERT_GE(pages.size(), 3u) << "the home page, an information page and a page of the type's own kind";
    // Built separately on every run, because the shared database of this type was built without
    // the preview.
    const std::string file = folder_->File("with-preview-" + Str(Type()) + ".sqlite");
    BuildCatalogTypeDatabase(kDefinitionsDir + "/catalog_" + Str(Type()) + ".xml", file, preview);
    const TDefinitionDb db(file);
    const std::string previewCode = "'p#" + Str(Type()) + "'";
    for (const std::string& page : pages) {
        const int id = Int(page);
        SCOPED_TRACE("preview page " + StringMember(db, id, 1, 1));
        EXPECT_FALSE(StringMember(db, id, 1, 1).empty()) << "no caption for its tab";
        // Member 1 names a sample page. Without it, member 2 gives a type, and any page of that
        // type except item 100001 will do.
        const std::string shown = NumberMember(db, id, 516, 1);
        const std::string type = NumberMember(db, id, 516, 2);
        const std::string found =
            !shown.empty() ? db.Value("SELECT COUNT(*) FROM Items WHERE CatalogCode = " + previewCode + " AND ItemId = " + shown)
                           : db.Value("SELECT COUNT(*) FROM Items WHERE CatalogCode = " + previewCode +
                                      " AND ItemId <> 100001 AND ItemType = " + type);
        EXPECT_NE(found, "0") << "no sample page " << shown << " of type " << type;
    }
}

// Background pictures are image items of the templates' id range, marked as
// backgrounds, with the PNG bytes and their size.
TEST_P(ShippedDefinition, BackgroundsArePngPicturesMarkedAsBackgrounds)
{
    const TDefinitionDb db = Db();
    // The backgrounds are the items whose class 5, member 7, holds 1; ORDER BY keeps the trace
    // order stable.
    const std::vector<std::string> backgrounds = db.Column(
        "SELECT ItemId FROM CNumbers WHERE ClassId = 5 AND MemberId = 7 AND NumberValue = 1 ORDER BY ItemId");
    ASSERT_EQ(backgrounds.size(), 3u);
    for (const std::string& item : backgrounds) {
        SCOPED_TRACE("background " + item);
        EXPECT_TRUE(IsTemplateImageId(Int(item)));
        EXPECT_EQ(ItemType(db, Int(item)), "301");
        EXPECT_TRUE(InTemplatesTree(db, Int(item)));
        const auto rows = db.Rows("SELECT DataBlob, DataMimeType, DataBytes FROM CBinary WHERE ClassId = 5 AND "
                                  "MemberId = 6 AND ItemId = " + item);
        ASSERT_EQ(rows.size(), 1u);
        const std::string& png = rows[0][0];
        EXPECT_EQ(rows[0][1], "image/png");
        EXPECT_EQ(rows[0][2], Str(static_cast<int>(png.size())));
        ASSERT_GT(png.size(), 24u);
        // The literal holds no zero byte, so the comparison covers all eight signature bytes.
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        // The width and height are big-endian 32-bit fields at offsets 16 and 20, right after the
        // 8-byte signature and the first chunk's length and type.
        auto bigEndian = [&](std::size_t at) {
            return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        // Class 5 members 1 and 2 must hold the size read from the PNG itself.
        EXPECT_EQ(NumberMember(db, Int(item), 5, 1), Str(bigEndian(16))) << "width";
        EXPECT_EQ(NumberMember(db, Int(item), 5, 2), Str(bigEndian(20))) << "height";
    }
}

// Creating a catalog copies the initialisation lists: those items hold a
// whole tree, and every first page finds its templates, its style and the
// texts among them, and is transformed into a page.
TEST_P(ShippedDefinition, ANewCatalogCopiesAWorkingSite)
{
    const TDefinitionDb db = Db();
    std::vector<int> copied = IdList(db, 521, 521, 1);
    const std::vector<int> pages = IdList(db, 521, 521, 2);
    // copied is the include list plus the first pages (list 2), since creating a catalog copies
    // both.
    copied.insert(copied.end(), pages.begin(), pages.end());
    // The copy must be closed under parents: each item's parent is 0 or also copied.
    for (int item : copied)
        EXPECT_TRUE(Parent(db, item) == 0 || ContainsId(copied, Parent(db, item))) << "item " << item << " lacks its parent";
    EXPECT_TRUE(ContainsId(copied, Int(db.Value("SELECT ItemId FROM Items WHERE ItemType = 512"))));
    EXPECT_TRUE(ContainsId(copied, Int(ResourceItem(db, "EN"))));
    EXPECT_EQ(Type() == 0 || Type() == 4, pages.empty());

    const std::map<int, std::map<int, int>> folders = TemplateFolders(db);
    for (int page : pages) {
        const std::string type = ItemType(db, page);
        SCOPED_TRACE("page " + Str(page) + " of type " + type);
        ASSERT_TRUE(folders.count(Int(type)));
        // A page's own templates, else the defaults of its type's folders.
        TPageTemplates templates{Int(NumberMember(db, page, 2, 1)), Int(NumberMember(db, page, 2, 2))};
        if (templates.master == 0)
            templates.master = DefaultTemplate(db, folders.at(Int(type)).at(0));
        if (templates.body == 0)
            templates.body = DefaultTemplate(db, folders.at(Int(type)).at(1));
        // The master's two sheets and its background must be copied as well, or the page would
        // lack them.
        for (int item : {templates.master, templates.body, Int(NumberMember(db, templates.master, 501, 1)),
                         Int(NumberMember(db, templates.master, 501, 2)), Int(NumberMember(db, templates.master, 501, 3))})
            EXPECT_TRUE(ContainsId(copied, item)) << "a new catalog lacks item " << item;

        TPageWork work(db, templates);
        const std::string name = StringMember(db, page, 1, 1);
        const std::string html = work.Transform(NewCatalogPage(page, type, name));
        EXPECT_EQ(work.Messages(), "");
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html.substr(0, 200);
        // The stylesheet link uses the master's first sheet id, the same value passed as the css
        // parameter.
        const std::string css = "../css/" + NumberMember(db, templates.master, 501, 1) + ".css";
        for (const std::string& text : {std::string("<h1"), std::string("Acme Ltd"), std::string("<p>Top words</p>"), css})
            EXPECT_NE(html.find(text), std::string::npos) << text;
    }
}

// Every master template of a type compiles with every body template, the
// common templates and the default custom templates, as the transformer
// includes them.
TEST_P(ShippedDefinition, EveryMasterCompilesWithEveryBodyTemplate)
{
    const TDefinitionDb db = Db();
    const std::vector<std::string> masters = db.Column("SELECT ItemId FROM Items WHERE ItemType = 501 ORDER BY ItemId");
    const std::vector<std::string> bodies = db.Column("SELECT ItemId FROM Items WHERE ItemType = 502 ORDER BY ItemId");
    // Every master is paired with every body, each pair in its own work folder. The page is a
    // fixed one: item 100001, type 3001, named "Home".
    ASSERT_EQ(masters.size(), 3u);
    ASSERT_FALSE(bodies.empty());
    for (const std::string& master : masters)
        for (const std::string& body : bodies) {
            TPageWork work(db, {Int(master), Int(body)});
            const std::string html = work.Transform(NewCatalogPage(100001, "3001", "Home"));
            EXPECT_EQ(work.Messages(), "") << "master " << master << ", body " << body;
            EXPECT_FALSE(html.empty()) << "master " << master << ", body " << body;
        }
}

// The name generator turns each parameter into test names such as "Type3".
INSTANTIATE_TEST_SUITE_P(CatalogTypes, ShippedDefinition, ::testing::ValuesIn(ShippedTypes()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Type" + Str(info.param); });

// ---- the format, on small fixtures ----------------------------------------------------

const char* const kSmallDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<CatalogDefinition catalogType="7" code="t#7">
  <!-- a comment is allowed anywhere -->
  <Item id="5" type="2" parent="0" order="3" flags="3" expandedImage="open" collapsedImage="shut">
    <Object class="1" instance="1">
      <String member="1">Templates</String>
      <String member="1" lang="EN" index="2">Vorlagen &amp; mehr</String>
    </Object>
  </Item>
  <Item id="700" type="301" parent="5" visible="0">
    <Object class="5" instance="1">
      <Number member="1">16.5</Number>
      <Binary member="6" type="252" mime="image/bmp" file="pics/a.bin"/>
    </Object>
    <Object class="613" instance="2" parentInstance="1">
      <Date member="613001">2026-12-01 12:00:00</Date>
      <Text member="1" type="53"><![CDATA[<a>&x</a>]]></Text>
    </Object>
  </Item>
  <Item id="701" type="301" parent="1" linked="700"/>
</CatalogDefinition>
)";

TEST(CatalogTypeData, WritesEveryColumnTheFileGives)
{
    TTempFolder folder;
    // The binary file path in the fixture is relative to this XML file's folder.
    const std::string xml = folder.Write("catalog_7.xml", kSmallDefinition);
    folder.Write("pics/a.bin", std::string("A\0B", 3));
    const std::string target = folder.File("out/catalog_7.sqlite");
    fs::create_directories(folder.File("out"));
    BuildCatalogTypeDatabase(xml, target);

    const TDefinitionDb db(target);
    using Rows = std::vector<std::vector<std::string>>;
    // The expected rows show the defaults. An item without linked links to itself, flags 3 sets
    // DontDelete and DontSort, visible="0" becomes NotVisible 1, and a missing order is 0.
    // DateModified only has to be set.
    EXPECT_EQ(db.Rows("SELECT CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, ExpandedImageCode, "
                      "CollapsedImageCode, OrderNum, DontDelete, DontSort, IsSynchronized, UserPriority, "
                      "DateModified > 40000 FROM Items ORDER BY ItemId"),
              (Rows{{"t#7", "5", "2", "0", "5", "0", "open", "shut", "3", "1", "1", "0", "0", "1"},
                    {"t#7", "700", "301", "5", "700", "1", "", "", "0", "0", "0", "0", "0", "1"},
                    {"t#7", "701", "301", "1", "700", "0", "", "", "0", "0", "0", "0", "0", "1"}}));
    // ParentInstanceId defaults to 0, and parentInstance="1" is stored as given.
    EXPECT_EQ(db.Rows("SELECT ItemId, ClassId, ParentInstanceId, InstanceId FROM CObjectInstances ORDER BY ItemId, InstanceId"),
              (Rows{{"5", "1", "0", "1"}, {"700", "5", "0", "1"}, {"700", "613", "1", "2"}}));
    // A string without lang goes under "XXX" with index 0 and MemberType 1, and &amp; arrives
    // decoded.
    EXPECT_EQ(db.Rows("SELECT MemberId, LangCode, IndexId, MemberType, StringValue FROM CStrings ORDER BY LangCode"),
              (Rows{{"1", "EN", "2", "1", "Vorlagen & mehr"}, {"1", "XXX", "0", "1", "Templates"}}));
    // CDATA content is stored as written, with the type 53 given in the file.
    EXPECT_EQ(db.Rows("SELECT MemberType, TextValue FROM CText"), (Rows{{"53", "<a>&x</a>"}}));
    // A number without a type gets MemberType 101.
    EXPECT_EQ(db.Rows("SELECT MemberType, NumberValue FROM CNumbers"), (Rows{{"101", "16.5"}}));
    // 2026-12-01 12:00 is day 46357 since 30 December 1899, and a half.
    EXPECT_EQ(db.Rows("SELECT MemberType, DateValue FROM CDates"), (Rows{{"203", "46357.5"}}));
    // The file's bytes, including the zero byte, are stored with their size and their CRC as a
    // signed 32-bit number.
    EXPECT_EQ(db.Rows("SELECT MemberType, DataBlob, DataBytes, DataCrc, DataMimeType FROM CBinary"),
              (Rows{{"252", std::string("A\0B", 3), "3",
                     Str(static_cast<std::int32_t>(TCRC32::CalcStringCRC(std::string("A\0B", 3)))), "image/bmp"}}));
    // The definition catalog opens as a catalog, which requires its structure version.
    EXPECT_EQ(db.Rows("SELECT CatalogCode, DataKey, DataValue FROM LocalSettings"),
              (Rows{{"t#7", "TolvexVersion", "3.0.0"}}));
    // The build writes to a ".building" file next to the target, and after success that file must
    // be gone.
    EXPECT_FALSE(fs::exists(folder.File("out/catalog_7.building.sqlite")));
}

// A text may name a file instead of holding its text: the shipped
// definitions take their templates from data/templates and data/styles.
TEST(CatalogTypeData, TextValuesTakeTheTextOfTheFileTheyName)
{
    TTempFolder folder;
    // CRLF, UTF-8 letters, an entity and "]]>" must all survive, because the file's bytes are
    // copied unchanged.
    const std::string xsl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<x>Gr\xC3\xBC\xC3\x9F &amp; ]]></x>\n";
    folder.Write("templates/a.xsl", xsl);
    // The file path is relative to the definition's own folder, hence "../templates".
    const std::string xml = folder.Write("definitions/catalog_7.xml", R"(<CatalogDefinition catalogType="7">
  <Item id="600101" type="501" parent="5"><Object class="503" instance="1">
    <Text member="1" type="53" file="../templates/a.xsl"/>
    <Text member="1" lang="EN">inline</Text>
  </Object></Item>
</CatalogDefinition>)");
    BuildCatalogTypeDatabase(xml, folder.File("catalog_7.sqlite"));
    using Rows = std::vector<std::vector<std::string>>;
    // The file's text keeps its given type 53; the inline text without a type gets 51.
    EXPECT_EQ(TDefinitionDb(folder.File("catalog_7.sqlite"))
                  .Rows("SELECT LangCode, MemberType, TextValue FROM CText ORDER BY LangCode"),
              (Rows{{"EN", "51", "inline"}, {"XXX", "53", xsl}}));
}

TEST(CatalogTypeData, RebuildingReplacesTheDatabaseAndAFailedBuildKeepsIt)
{
    TTempFolder folder;
    const std::string target = folder.File("catalog_7.sqlite");
    folder.Write("pics/a.bin", "x");
    BuildCatalogTypeDatabase(folder.Write("catalog_7.xml", kSmallDefinition), target);
    const std::string oneItem = R"(<CatalogDefinition catalogType="7"><Item id="9" type="2" parent="0"/></CatalogDefinition>)";
    // The second build replaces the database entirely: only item 9 remains.
    BuildCatalogTypeDatabase(folder.Write("one.xml", oneItem), target);
    EXPECT_EQ(TDefinitionDb(target).Column("SELECT ItemId FROM Items"), std::vector<std::string>{"9"});

    // The XML is cut off, and the failed build must leave the last good database untouched.
    EXPECT_THROW(BuildCatalogTypeDatabase(folder.Write("bad.xml", "<CatalogDefinition catalogType=\"7\"><Item/>"), target),
                 ECriticalTolvexException);
    EXPECT_EQ(TDefinitionDb(target).Column("SELECT ItemId FROM Items"), std::vector<std::string>{"9"});
    // A target without the .sqlite extension is refused.
    EXPECT_THROW(BuildCatalogTypeDatabase(folder.Write("one2.xml", oneItem), folder.File("catalog_7.db")),
                 ECriticalTolvexException);
    // Neither failure may leave a ".building" file behind.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().string().find(".building"), std::string::npos) << entry.path();
}

struct TMalformedCase {
    const char* why;
    const char* body;      // the lines after the root's start tag
    int line;              // the line the message names
    const char* message;   // part of the message
};

TEST(CatalogTypeData, AMalformedFileFailsNamingFileAndLine)
{
    const TMalformedCase cases[] = {
        {"not well-formed", "<Item id=\"1\" type=\"2\" parent=\"0\">\n</Itm>", 3, ""},
        {"item without a type", "<Item id=\"1\" parent=\"0\"/>", 2, "needs the attribute type"},
        {"id that is no number", "<Item id=\"x1\" type=\"2\" parent=\"0\"/>", 2, "is no integer"},
        {"unknown attribute", "<Item id=\"1\" type=\"2\" parent=\"0\" hidden=\"1\"/>", 2, "unknown attribute hidden"},
        {"unknown element", "<Entry/>", 2, "expected an element Item"},
        {"item twice", "<Item id=\"1\" type=\"2\" parent=\"0\"/>\n<Item id=\"1\" type=\"2\" parent=\"0\"/>", 3,
         "defined twice"},
        {"instance twice", "<Item id=\"1\" type=\"2\" parent=\"0\">\n<Object class=\"1\" instance=\"1\"/>\n"
                           "<Object class=\"3\" instance=\"1\"/></Item>", 4, "instance 1 is used twice"},
        {"number that is none", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                                "<Number member=\"2\">1,5</Number></Object></Item>", 3, "not a number"},
        {"number 0", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                     "<Number member=\"2\">0</Number></Object></Item>", 3, "value of 0 is not stored"},
        {"empty text", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                       "<String member=\"1\"></String></Object></Item>", 3, "empty text"},
        {"type of another kind", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                                 "<String member=\"1\" type=\"52\">x</String></Object></Item>", 3, "does not belong"},
        {"value twice", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                        "<String member=\"1\">a</String>\n<String member=\"1\">b</String></Object></Item>", 4, "twice"},
        {"bad date", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"613\" instance=\"1\">\n"
                     "<Date member=\"613001\">1.12.2026</Date></Object></Item>", 3, "not a date"},
        {"missing binary file", "<Item id=\"1\" type=\"301\" parent=\"0\"><Object class=\"5\" instance=\"1\">\n"
                                "<Binary member=\"6\" mime=\"image/bmp\" file=\"none.bmp\"/></Object></Item>", 3,
         "cannot read the file"},
        {"objects on a further placement", "<Item id=\"2\" type=\"2\" parent=\"0\" linked=\"1\">\n"
                                           "<Object class=\"1\" instance=\"1\"/></Item>", 3, "further placement"},
        {"missing text file", "<Item id=\"1\" type=\"501\" parent=\"0\"><Object class=\"503\" instance=\"1\">\n"
                              "<Text member=\"1\" file=\"none.xsl\"/></Object></Item>", 3, "cannot read the file"},
        {"empty text file", "<Item id=\"1\" type=\"501\" parent=\"0\"><Object class=\"503\" instance=\"1\">\n"
                            "<Text member=\"1\" file=\"empty.xsl\"/></Object></Item>", 3, "is empty"},
        {"text file that is no UTF-8", "<Item id=\"1\" type=\"501\" parent=\"0\"><Object class=\"503\" "
                                       "instance=\"1\">\n<Text member=\"1\" file=\"latin1.xsl\"/></Object></Item>", 3,
         "no UTF-8 text"},
        {"text with a file and a text", "<Item id=\"1\" type=\"501\" parent=\"0\"><Object class=\"503\" "
                                        "instance=\"1\">\n<Text member=\"1\" file=\"a.xsl\">x</Text></Object></Item>", 3,
         "not from its text"},
        {"file on a number", "<Item id=\"1\" type=\"2\" parent=\"0\"><Object class=\"1\" instance=\"1\">\n"
                             "<Number member=\"2\" file=\"a.xsl\">1</Number></Object></Item>", 3, "unknown attribute file"},
    };
    TTempFolder folder;
    folder.Write("a.xsl", "<a/>");
    folder.Write("empty.xsl", "");
    folder.Write("latin1.xsl", "Gr\xFC\xDF");
    // Every case rewrites the same catalog_3.xml, so the file name in the messages stays the same.
    for (const TMalformedCase& c : cases) {
        const std::string file = folder.Write("catalog_3.xml", std::string("<CatalogDefinition catalogType=\"3\">\n") +
                                                                   c.body + "\n</CatalogDefinition>\n");
        try {
            // ReadFile only parses and checks; it builds no database.
            TCatalogTypeData::ReadFile(file);
            // ADD_FAILURE records the failure but lets the loop go on to the next case.
            ADD_FAILURE() << c.why << ": no exception";
        } catch (const ECriticalTolvexException& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(file + ", line " + Str(c.line) + ": ", 0), 0u) << c.why << ": " << message;
            // The first case's message is "", which find always matches, so that case checks only
            // the file and line prefix.
            EXPECT_NE(message.find(c.message), std::string::npos) << c.why << ": " << message;
        }
    }
}

// The definition database also holds the type's style preview catalog: the
// sample pages of the style dialog, under the code "p#" and the type; a
// preview file of another code is refused and leaves the database as it was.
TEST(CatalogTypeData, TheStylePreviewCatalogIsBuiltBesideTheDefinition)
{
    TTempFolder folder;
    const std::string target = folder.File("catalog_7.sqlite");
    const std::string definition =
        folder.Write("catalog_7.xml", R"(<CatalogDefinition catalogType="7" code="t#7"><Item id="600951" type="516" parent="0"/></CatalogDefinition>)");
    const std::string preview =
        folder.Write("preview.xml", R"(<CatalogDefinition catalogType="7" code="p#7"><Item id="100001" type="2004" parent="1"/></CatalogDefinition>)");
    // The definition and its preview share one Items table, told apart by catalog code.
    BuildCatalogTypeDatabase(definition, target, preview);
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(TDefinitionDb(target).Rows("SELECT CatalogCode, ItemId FROM Items ORDER BY CatalogCode"),
              (Rows{{"p#7", "100001"}, {"t#7", "600951"}}));

    for (const char* code : {"t#7", "p#3"}) {
        // code[2] is the type digit, so catalogType agrees with the code. The two files are
        // refused for the code alone: "t#7" is no preview code, and "p#3" is of another type.
        const std::string other = folder.Write("other.xml", std::string("<CatalogDefinition catalogType=\"") +
                                                                (code[2] == '7' ? "7" : "3") + "\" code=\"" + code +
                                                                "\"><Item id=\"5\" type=\"2\" parent=\"0\"/></CatalogDefinition>");
        EXPECT_THROW(BuildCatalogTypeDatabase(definition, target, other), ECriticalTolvexException) << code;
    }
    // A preview file cannot serve as the definition itself.
    EXPECT_THROW(BuildCatalogTypeDatabase(preview, target), ECriticalTolvexException) << "a preview as the definition";
    EXPECT_EQ(TDefinitionDb(target).Column("SELECT ItemId FROM Items ORDER BY CatalogCode"),
              (std::vector<std::string>{"100001", "600951"}));
}

TEST(CatalogTypeData, TheRootMustNameTheTypeAndItsCode)
{
    TTempFolder folder;
    // A wrong root name, a missing catalogType and a code that does not fit the type each make
    // ReadFile throw.
    for (const char* root : {"<Definition catalogType=\"3\"/>", "<CatalogDefinition/>",
                             "<CatalogDefinition catalogType=\"3\" code=\"t#4\"/>"}) {
        const std::string file = folder.Write("c.xml", root);
        EXPECT_THROW(TCatalogTypeData::ReadFile(file), ECriticalTolvexException) << root;
    }
    EXPECT_THROW(TCatalogTypeData::ReadFile(folder.File("missing.xml")), ECriticalTolvexException);
    // Without a code attribute, the code becomes "t#" plus the type.
    EXPECT_EQ(TCatalogTypeData::ReadFile(folder.Write("c.xml", "<CatalogDefinition catalogType=\"3\"/>")).CatalogCode(),
              "t#3");
}

}  // namespace
