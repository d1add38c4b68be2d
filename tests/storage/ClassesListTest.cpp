/*
 * Checks how class definitions are loaded from the program's catalog description database and
 * answered. Before each test, test classes, members, value lists and messages are inserted into
 * the "catalogs" database. A TClassesList over the fixture's databases is then asked for class ids
 * by tag, members in order with their flags, value lists with language fallback, messages, list
 * choices, the results of member statements sent to the database their prefix names, and the class
 * XML. Further tests cover a failed load that is read again and first reads from several threads
 * at once. Standalone tests check TTolvexClassDefinition's value kinds and id lookup, and
 * TTolvexObjectList::FindSorted.
 */
#include "common/ClassMember.h"
#include "common/XmlPtr.h"
#include "support/TestPaths.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ClassesList.h"
#include "storage/TolvexObjectList.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Classes of the tests, added to the shipped catalog description:
//  9001 TestThing: members in OrderNum order 3 Colour (list), 5 Name, 7 "0",
//       8 Segment (list from the UNSPSC database), 9 Local (list from the
//       open catalog), 10 Other (type 300, IsList 2: no flag);
//  9003 Swatch: 1 Shade (list), 2 Note;
//  members of class 9099, which has no class row.
const char* const kTestClasses = R"sql(
INSERT INTO GlobalClasses VALUES (9001, 'TestThing'), (9002, 'aardvark'), (9003, 'Swatch');
INSERT INTO GlobalClassMembers (ClassId, MemberId, MemberType, Additional, MemberXmlTag, InitValue, SqlText,
  IsRequired, IsList, IsOnlyList, IsMultiple, IsUniqueInArray, IsMultiLang, UseDefLangForNull, OrderNum) VALUES
  (9001, 5, 1, 0, 'Name', 'none', NULL, 1, 0, 0, 0, 0, 1, 1, 2),
  (9001, 3, 101, 0, 'Colour', NULL, NULL, 0, 1, 1, 0, 0, 0, 0, 1),
  (9001, 7, 51, 0, '0', NULL, NULL, 0, 0, 0, 1, 1, 0, 0, 3),
  (9001, 8, 1, 0, 'Segment', NULL,
     'unspsc:SELECT Segment AS DataCode, DataValue FROM unspsc WHERE Segment = ''10'' AND Family = ''00''',
     0, 1, 0, 0, 0, 0, 0, 4),
  (9001, 9, 1, 0, 'Local', NULL, 'mine:SELECT Code AS DataCode, Label AS DataValue FROM LocalChoices',
     0, 1, 0, 0, 0, 0, 0, 5),
  (9001, 10, 300, 0, 'Other', NULL, NULL, 0, 2, 0, 0, 0, 0, 0, 6),
  (9003, 1, 1, 0, 'Shade', NULL, NULL, 0, 1, 0, 0, 0, 0, 0, 1),
  (9003, 2, 1, 0, 'Note', 'n/a', NULL, 0, 0, 0, 0, 0, 0, 0, 2),
  (9099, 1, 1, 0, 'Orphan', NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 1);
INSERT INTO GlobalClassMemberList (ClassId, MemberId, LangCode, DataCode, DataValue, AltDataValue, AddDataValue, OrderNum)
VALUES
  (9001, 3, 'XXX', ' r ', 'Red', NULL, ' warm ', 1),
  (9001, 3, 'XXX', 'g', '', 'Green', '  ', 2),
  (9001, 3, 'XXX', 'b', 'Blue', NULL, NULL, 3),
  (9001, 3, 'DE', 'b', 'Blau', NULL, NULL, 4),
  (9003, 1, 'XXX', 'r', 'Red', NULL, 'warm', 1),
  (9003, 1, 'XXX', 'g', '', 'Green', NULL, 2),
  (9003, 1, 'DE', 'x', 'A' || char(7) || 'B', NULL, NULL, 3);
INSERT INTO GlobalClassMessages VALUES
  (9001, 5, 'XXX', 1, 'Name (any)'), (9001, 5, 'EN', 2, 'Hint EN'), (9001, 5, 'DE', 1, 'Name DE');
CREATE TABLE LocalChoices (Code TEXT, Label TEXT);
INSERT INTO LocalChoices VALUES ('k', 'from description');
)sql";

class ClassesListTest : public ::testing::Test {
protected:
    // SetUp runs after both members are built, so the test rows reach the "catalogs" database only
    // after classes_ exists.
    void SetUp() override { fixture_.Exec("catalogs", kTestClasses); }

    // Throws instead of returning null, so a missing class fails the test with an exception rather
    // than a null dereference.
    TTolvexClassDefinition& TestThing()
    {
        TTolvexClassDefinition* definition = classes_.GetClassDefinition(9001);
        if (!definition)
            throw std::runtime_error("class 9001 missing");
        return *definition;
    }

    TProgramFolderFixture fixture_;
    // Declared after fixture_ so that fixture_.databases exists when this initializer runs.
    // Because classes_ is built before SetUp inserts the test classes, every test relies on it
    // reading the database at lookup, not at construction.
    TClassesList classes_{fixture_.databases};
};

// The lines of tests/storage/fixtures/named-classes.txt, split at tabs.
std::vector<std::vector<std::string>> NamedClasses()
{
    // If the file cannot be opened, no rows are read, and the first test's ASSERT_GT on the row
    // count reports it.
    std::ifstream in(TestSourceDir() + "/storage/fixtures/named-classes.txt");
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with '#' are skipped. Each kept line gives row[0] as
        // "class" or "member", row[1] as the class id, then either the class tag or the member id
        // and member tag.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// Casts to unsigned char before std::toupper, because passing a negative char value to it is
// undefined.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Walks every class and member row of the shipped fixture list, checking each both ways: from tag
// to id and from id to tag.
TEST_F(ClassesListTest, AnswersEveryNamedClassAndMemberOfTheShippedDescription)
{
    const auto rows = NamedClasses();
    ASSERT_GT(rows.size(), 100u);
    int classes = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size() > 3 ? row[1] + " " + row[2] + " " + row[3] : row[1] + " " + row[2]);
        const int classId = std::stoi(row[1]);
        if (row[0] == "class") {
            ++classes;
            EXPECT_EQ(classes_.GetClassId(row[2]), classId);
            // The same tag in capitals must give the same id, because class tags are looked up
            // without regard to case.
            EXPECT_EQ(classes_.GetClassId(UpperCase(row[2])), classId);
            ASSERT_NE(classes_.GetClassDefinition(classId), nullptr);
            EXPECT_EQ(classes_.GetClassDefinition(classId)->GetClassXmlTag(), row[2]);
        } else {
            ASSERT_EQ(row[0], "member");
            TTolvexClassDefinition* definition = classes_.GetClassDefinition(classId);
            ASSERT_NE(definition, nullptr);
            const int memberId = std::stoi(row[2]);
            EXPECT_EQ(definition->GetMemberId(row[3]), memberId);
            EXPECT_EQ(definition->GetMemberXmlTag(memberId), row[3]);
            // A nonzero type shows the member exists, since an absent member answers type 0 (see
            // GetMemberType(4) below).
            EXPECT_NE(definition->GetMemberType(memberId), 0);
        }
    }
    // Checks that the file listed many classes, not just a few member rows.
    EXPECT_GT(classes, 50);
}

TEST_F(ClassesListTest, LooksClassesUpByTagInAnyCaseAndById)
{
    // The inserted tag is "aardvark", so asking for "Aardvark" shows that mixed case also matches.
    // Unknown and empty tags give 0, and an unknown id gives nullptr.
    EXPECT_EQ(classes_.GetClassId("TESTTHING"), 9001);
    EXPECT_EQ(classes_.GetClassId("Aardvark"), 9002);
    EXPECT_EQ(classes_.GetClassId("NoSuchClass"), 0);
    EXPECT_EQ(classes_.GetClassId(""), 0);
    EXPECT_EQ(classes_.GetClassDefinition(424242), nullptr);
    // Members of a class without a class row are not loaded anywhere.
    EXPECT_EQ(classes_.GetClassDefinition(9099), nullptr);
}

TEST_F(ClassesListTest, LoadsMembersInOrderWithTheirFlags)
{
    TTolvexClassDefinition& thing = TestThing();
    // 9001 has six member rows. The value lists and the message rows add no members.
    ASSERT_EQ(thing.GetMemberCount(), 6);
    // OrderNum decides the order, not MemberId: Colour (1), Name (2), "0" (3), Segment (4), Local
    // (5) and Other (6) give ids 3, 5, 7, 8, 9, 10.
    const int expectedOrder[] = {3, 5, 7, 8, 9, 10};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(thing.GetMemberIdByIndex(i), expectedOrder[i]);
    // Indexes outside 0..count-1, on either side, answer -1.
    EXPECT_EQ(thing.GetMemberIdByIndex(-1), -1);
    EXPECT_EQ(thing.GetMemberIdByIndex(6), -1);

    // Name's row sets IsRequired, IsMultiLang and UseDefLangForNull to 1, so exactly those three
    // flags are set.
    EXPECT_EQ(thing.GetMemberFlags(5), mfIsRequired | mfIsMultiLang | mfUseDefLangForNull);
    EXPECT_EQ(thing.GetMemberFlags(3), mfIsList | mfIsOnlyList);
    EXPECT_EQ(thing.GetMemberFlags(7), mfIsMultiple | mfIsUniqueInArray);
    EXPECT_EQ(thing.GetMemberFlags(10), 0) << "IsList 2 is not a set flag";
    EXPECT_EQ(thing.GetMemberType(3), 101);
    EXPECT_EQ(thing.GetInitValue(5), "none");
    // Member 4 does not exist in 9001: type 0, no flags, and empty tag, init value and additional
    // text.
    EXPECT_EQ(thing.GetMemberType(4), 0);
    EXPECT_EQ(thing.GetMemberFlags(0), 0);
    EXPECT_EQ(thing.GetMemberXmlTag(4), "");
    EXPECT_EQ(thing.GetInitValue(4), "");
    EXPECT_EQ(thing.GetAdditionalText(4), "");

    // Types 1, 51, 101 and 300 (which counts for none of the kinds).
    EXPECT_TRUE(thing.HasStrings());
    // The kinds follow the type ranges checked in ClassDefinitionTest: 1 counts as strings, 51 as
    // texts, 101 as numbers, and 300 as none. No member has a date or binary type.
    EXPECT_TRUE(thing.HasTexts());
    EXPECT_TRUE(thing.HasNumbers());
    EXPECT_FALSE(thing.HasDates());
    EXPECT_FALSE(thing.HasBinary());
}

TEST_F(ClassesListTest, MemberIdsByNameOrNumber)
{
    TTolvexClassDefinition& thing = TestThing();
    // A tag lookup that fails because of letter case gives 0, unlike class tags.
    EXPECT_EQ(thing.GetMemberId("Name"), 5);
    EXPECT_EQ(thing.GetMemberId("name"), 0) << "member tags compare with letter case";
    // "12" is all digits, so it is returned as an id even though 9001 has no member 12. "0" goes
    // the other way and matches member 7's tag "0".
    EXPECT_EQ(thing.GetMemberId("12"), 12) << "a number is the member id itself, unchecked";
    EXPECT_EQ(thing.GetMemberId("0"), 7) << "0 is looked up as a tag";
    EXPECT_EQ(thing.GetMemberId("Nothing"), 0);
}

TEST_F(ClassesListTest, ValueListsWithAlternativeAndAdditionalTextsAndLanguageFallback)
{
    TTolvexClassDefinition& thing = TestThing();
    // Each row becomes "code-language=text" in OrderNum order. The code " r " is trimmed to "r",
    // and g's empty DataValue is replaced by its AltDataValue "Green".
    EXPECT_EQ(thing.GetListValues(3),
              (std::vector<std::string>{"r-XXX=Red", "g-XXX=Green", "b-XXX=Blue", "b-DE=Blau"}));
    // Only non-blank additional texts are kept, and they are trimmed: " warm " becomes "warm",
    // while g's "  " and b's NULL are dropped.
    EXPECT_EQ(thing.GetAddListValues(3), (std::vector<std::string>{"r-XXX=warm"}));

    struct {
        std::string lang, code, text;
    } cases[] = {
        {"DE", "b", "Blau"},   // the language's own row
        {"FR", "b", "Blue"},   // no row of the language: the "XXX" row
        {"DE", "r", "Red"},    // the code trimmed
        {"XXX", "G", "Green"}, // line names without regard to case; empty value: AltDataValue
        {"EN", "z", ""},
    };
    // Each case gives the text for a language and a code. A language without a row falls back to
    // the "XXX" row, and an unknown code gives "".
    for (const auto& c : cases)
        EXPECT_EQ(thing.GetListText(3, c.lang, c.code), c.text) << c.lang << " " << c.code;
    EXPECT_EQ(thing.GetAddListText(3, "EN", "r"), "warm");
    EXPECT_EQ(thing.GetAddListText(3, "EN", "g"), "") << "a blank additional text is not kept";
    // The lookup asks for member 4, which 9001 lacks, so there is no list text and no list values.
    EXPECT_EQ(thing.GetListText(4, "EN", "r"), "");
    EXPECT_TRUE(thing.GetListValues(4).empty());
}

// Publishing workers share the class definitions: the first look at the
// classes, the value lists and the messages, from several threads at once,
// read each once over the shared connection and every thread sees the whole.
TEST_F(ClassesListTest, ThreadsReadingForTheFirstTimeAllSeeTheWholeDefinition)
{
    // Each of the 20 rounds builds a new TClassesList, so all eight threads race on a first read
    // of the same data.
    for (int round = 0; round < 20; ++round) {
        TClassesList classes(fixture_.databases);
        std::vector<std::string> seen(8);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&classes, &seen, i] {
                TTolvexClassDefinition* thing = classes.GetClassDefinition(9001);
                TTolvexClassDefinition* swatch = classes.GetClassDefinition(9003);
                // "Blau" comes from the DE row, 4 is the count of member 3's rows, "Green" is the
                // XXX fallback with its AltDataValue, and "Name DE" is the message. A partly read
                // definition would change at least one of these.
                seen[i] = thing->GetListText(3, "DE", "b") + "," + std::to_string(thing->GetListValues(3).size()) +
                          "," + swatch->GetListText(1, "EN", "g") + "," + thing->GetMessage(5, 1, "DE");
            });
        for (std::thread& thread : threads)
            thread.join();
        for (const std::string& text : seen)
            ASSERT_EQ(text, "Blau,4,Green,Name DE") << "round " << round;
    }
}

TEST_F(ClassesListTest, ListChoicesComeFromTheListTableInTheMembersLanguage)
{
    // Starting with a "stale" entry shows that FillListChoices replaces the vector instead of
    // appending to it.
    std::vector<std::string> choices = {"stale"};
    TTolvexClassDefinition* restaurant = classes_.GetClassDefinition(classes_.GetClassId("Restaurant"));
    ASSERT_NE(restaurant, nullptr);
    const int payments = restaurant->GetMemberId("Payments");
    restaurant->FillListChoices(payments, "EN", choices);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), "cash=Cash");
    // Restaurant's Payments list has rows under "EN" but none under "XXX".
    restaurant->FillListChoices(payments, "XXX", choices);
    EXPECT_TRUE(choices.empty()) << "a language-dependent list is read in the asked language";

    // Not language-dependent: read under "XXX" whatever the language.
    TestThing().FillListChoices(3, "DE", choices);
    // Member 3 is read under "XXX" even when "DE" is asked for, so "Blau" is absent. Codes stay
    // untrimmed (" r "), and g keeps its empty DataValue with no AltDataValue fallback, unlike
    // GetListValues.
    EXPECT_EQ(choices, (std::vector<std::string>{" r =Red", "g=", "b=Blue"}));
    // Name is not a list member, so the vector is emptied.
    TestThing().FillListChoices(5, "EN", choices);
    EXPECT_TRUE(choices.empty()) << "not a list member";
}

TEST_F(ClassesListTest, MessagesFallBackToXXXThenEN)
{
    TTolvexClassDefinition& thing = TestThing();
    // Arguments are member, message number and language. DE has its own row for message 1. FR has
    // none, so "XXX" answers.
    EXPECT_EQ(thing.GetMessage(5, 1, "DE"), "Name DE");
    EXPECT_EQ(thing.GetMessage(5, 1, "FR"), "Name (any)");
    // Message 2 has no "XXX" row, so FR falls through to "EN". A missing number or member gives
    // "".
    EXPECT_EQ(thing.GetMessage(5, 2, "FR"), "Hint EN");
    EXPECT_EQ(thing.GetMessage(5, 3, "DE"), "");
    EXPECT_EQ(thing.GetMessage(3, 1, "EN"), "");
}

TEST_F(ClassesListTest, MemberStatementsRunOnTheDatabaseTheirPrefixNames)
{
    // The expected title is read straight from the unspsc database file, so the test does not
    // depend on its wording. The code "10" comes from the Segment column, aliased as DataCode.
    const std::string segmentTitle = ColumnOfFile(
        fixture_.DatabaseFile("unspsc"), "SELECT DataValue FROM unspsc WHERE Segment = '10' AND Family = '00'")[0];
    EXPECT_EQ(TestThing().GetListValues(8), (std::vector<std::string>{"10-XXX=" + segmentTitle}));
    // Any other prefix: the catalog description while no catalog is open ...
    EXPECT_EQ(TestThing().GetListValues(9), (std::vector<std::string>{"k-XXX=from description"}));

    // ... and the open catalog's database when one is open.
    std::unique_ptr<TAbstractDBConnectionFactory> shop = CreateSQLiteConnectionFactory(SQLiteModuleName, "");
    ASSERT_TRUE(shop->CreateDatabase(fixture_.folder.Path(), "", "shop", "", "", 0));
    ASSERT_TRUE(shop->OpenDatabase(fixture_.folder.Path(), "shop", "", ""));
    ExecOnFile(fixture_.folder.File("shop.sqlite"),
               "CREATE TABLE LocalChoices (Code TEXT, Label TEXT); INSERT INTO LocalChoices VALUES ('k', 'from catalog');");
    fixture_.databases.SetCatalogSource([&] { return &shop->GetConnection(); });
    // A new list is built after the catalog source is set, so its statements run with that source
    // in place.
    TClassesList fresh(fixture_.databases);
    EXPECT_EQ(fresh.GetClassDefinition(9001)->GetListValues(9), (std::vector<std::string>{"k-XXX=from catalog"}));
}

TEST_F(ClassesListTest, StyleStatementsNeedTheOpenCatalogTypesDatabase)
{
    // ConnectionFor("style") throws until SetStyleSource gives it a connection. After that it
    // returns the source's connection, here the "tolvex" one.
    EXPECT_THROW(fixture_.databases.ConnectionFor("style"), EDeveloperTolvexException);
    TAbstractDBConnection& references = fixture_.databases.ConnectionFor("tolvex");
    fixture_.databases.SetStyleSource([&] { return &references; });
    EXPECT_EQ(&fixture_.databases.ConnectionFor("style"), &references);
}

TEST_F(ClassesListTest, WritesTheClassDescriptionXml)
{
    // TXmlDocPtr owns the document. The buffer is freed by hand after its text is copied into xml.
    const TXmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "Classes", nullptr);
    xmlDocSetRootElement(doc.get(), root);
    classes_.GetClassDefinition(9003)->WriteXml(doc.get(), root);
    xmlBuffer* buffer = xmlBufferCreate();
    // Level 0 and format 0 dump the node without indentation or line breaks, so the expected XML
    // is a single line.
    xmlNodeDump(buffer, doc.get(), root, 0, 0);
    const std::string xml = reinterpret_cast<const char*>(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    // Shade's NULL InitValue is written as "" and Note's as "n/a". AddData appears only on the
    // value that has one, and g is written with its AltDataValue "Green".
    EXPECT_EQ(xml,
              "<Classes><Swatch ClassId=\"9003\">"
              "<Shade MemberId=\"1\" MemberType=\"1\" InitValue=\"\">"
              "<ListValue AddData=\"warm\" Code=\"r\" LanguageCode=\"XXX\">Red</ListValue>"
              "<ListValue Code=\"g\" LanguageCode=\"XXX\">Green</ListValue>"
              "<ListValue Code=\"x\" LanguageCode=\"DE\">A B</ListValue>"
              "</Shade>"
              "<Note MemberId=\"2\" MemberType=\"1\" InitValue=\"n/a\"/>"
              "</Swatch></Classes>");
}

TEST_F(ClassesListTest, AFailedLoadIsReadAgainByTheNextLookup)
{
    // Renaming the members table makes the next load fail with ETolvexException. Renaming it back
    // lets the following lookup load again.
    fixture_.Exec("catalogs", "ALTER TABLE GlobalClassMembers RENAME TO Hidden");
    EXPECT_THROW(classes_.GetClassId("TestThing"), ETolvexException);
    fixture_.Exec("catalogs", "ALTER TABLE Hidden RENAME TO GlobalClassMembers");
    EXPECT_EQ(classes_.GetClassId("TestThing"), 9001);
    // Six members, as in a clean load, show that nothing from the failed attempt was kept.
    EXPECT_EQ(TestThing().GetMemberCount(), 6) << "the members are there, not a half-read list";
}

TEST(ClassDefinitionTest, MemberTypesSetTheKindsOfValuesTheClassStores)
{
    // Each kind covers a range of types, checked at both ends: 0–49 strings, 50–99 texts, 100–199
    // numbers, 200–249 dates and 250–299 binary. 300 counts for no kind.
    struct {
        int type;
        bool strings, texts, numbers, dates, binary;
    } cases[] = {
        {0, true, false, false, false, false},   {49, true, false, false, false, false},
        {50, false, true, false, false, false},  {99, false, true, false, false, false},
        {100, false, false, true, false, false}, {199, false, false, true, false, false},
        {200, false, false, false, true, false}, {249, false, false, false, true, false},
        {250, false, false, false, false, true}, {299, false, false, false, false, true},
        {300, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // A new definition per case holds one member, so only that member's type sets the kinds.
        TTolvexClassDefinition definition(1, "Probe");
        auto member = std::make_unique<TClassMember>();
        member->MemberId = 1;
        member->MemberType = c.type;
        definition.AddMember(std::move(member));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(definition.HasStrings(), c.strings);
        EXPECT_EQ(definition.HasTexts(), c.texts);
        EXPECT_EQ(definition.HasNumbers(), c.numbers);
        EXPECT_EQ(definition.HasDates(), c.dates);
        EXPECT_EQ(definition.HasBinary(), c.binary);
    }
}

// Members are found by any id a description may give them, small, large
// or negative; the first member of an id answers, and an id the class lacks
// finds nothing.
TEST(ClassDefinitionTest, FindsMembersByAnyIdAndTheFirstOfARepeatedOne)
{
    TTolvexClassDefinition definition(1, "Probe");
    // The ids include 4095 and 4096, a large id and a negative one. Id 3 is added twice, first
    // with type 1 and then with type 6.
    const std::pair<int, int> members[] = {{3, 1}, {4095, 2}, {4096, 3}, {1000000, 4}, {-7, 5}, {3, 6}};
    for (const auto& [id, type] : members) {
        auto member = std::make_unique<TClassMember>();
        member->MemberId = id;
        member->MemberType = type;
        definition.AddMember(std::move(member));
    }
    // Id 3 answers type 1, the first member added. Ids 0, 5 and 999999 are not in the class: they
    // give type 0 and FindMember gives null.
    const std::pair<int, int> expected[] = {{3, 1},  {4095, 2}, {4096, 3}, {1000000, 4},
                                            {-7, 5}, {0, 0},    {5, 0},    {999999, 0}};
    for (const auto& [id, type] : expected) {
        EXPECT_EQ(definition.GetMemberType(id), type) << id;
        EXPECT_EQ(definition.FindMember(id) != nullptr, type != 0) << id;
    }
}

TEST(TolvexObjectListTest, FindSortedGivesTheFirstMatchingEntry)
{
    TTolvexObjectList<int> list;
    // The comparison's sign orders an entry against the key: negative means before, zero a match,
    // positive after.
    const TTolvexObjectList<int>::TCompare<int> compare = [](const int& entry, const int& key) { return entry - key; };
    // An empty list finds nothing.
    EXPECT_EQ(list.FindSorted(compare, 3), nullptr);
    for (int value : {1, 3, 3, 3, 5, 8})
        list.Add(std::make_unique<int>(value));
    // Among the three 3s, the first one, at index 1, is returned.
    EXPECT_EQ(list.FindSorted(compare, 3), list.Items()[1].get());
    EXPECT_EQ(list.FindSorted(compare, 1), list.Items()[0].get());
    EXPECT_EQ(list.FindSorted(compare, 8), list.Items()[5].get());
    // Keys between the entries, below them and above them all give nullptr.
    EXPECT_EQ(list.FindSorted(compare, 4), nullptr);
    EXPECT_EQ(list.FindSorted(compare, 0), nullptr);
    EXPECT_EQ(list.FindSorted(compare, 9), nullptr);
}
