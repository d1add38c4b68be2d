// The style loader's plain copy (a template of a catalog written back into
// its style catalog, item by item, replacing and stamped now, without the
// "modified by the user" flag and without dates) and its copy with the
// style's parameters given as lines.
#include "StyleFixture.h"

#include "common/Exceptions.h"
#include "generation/StyleLoader.h"
#include "storage/CatalogTables.h"

namespace {

// Returns the connection to the definition database of the open catalog type. The loader tests
// pass it as the copy's destination, and that is where the "t#1" rows read through DefinitionValue
// and DefinitionFile live.
TAbstractDBConnection& DefinitionConnection(TStyleProgram& program)
{
    return program.Root().Catalog().GetDefinition().GetDefinitionDatabase(kOpenCatalogType)->GetConnection();
}

// Builds one string that records an item's row count in every table of kItemTables, in that table
// order. Each entry is the table name, a colon, the size of the column ColumnOfFile returns (one
// entry per matching row) and a space. One string comparison then checks every table at once, for
// example "Items:1 CText:1 ...".
std::string Rows(const std::string& file, const std::string& code, int itemId)
{
    std::string rows;
    for (const char* table : kItemTables)
        rows += std::string(table) + ":" +
                std::to_string(ColumnOfFile(file, std::string("SELECT 1 FROM ") + table + " WHERE CatalogCode = '" +
                                                      code + "' AND ItemId = " + std::to_string(itemId))
                                   .size()) +
                " ";
    return rows;
}

}  // namespace

TEST(StyleLoaderTest, PlainCopyReplacesEachItemInTheSecondCatalog)
{
    TStyleProgram program(1);
    const std::string shop = program.CatalogFile();
    const std::string definition = program.DefinitionFile();
    // The user's version of a body template: changed source, flagged, with a date value.
    ExecOnFile(shop, "UPDATE CText SET TextValue = 'my own template' WHERE ItemId = 600201 AND ClassId = 503;"
                     "INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, NumberValue) VALUES ('shop', 600201, 505, 3, 3, 'XXX', 0, 104, 1);"
                     "INSERT INTO CDates (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, DateValue) VALUES ('shop', 600201, 505, 3, 4, 'XXX', 0, 203, 45000);"
                     "UPDATE Items SET DateModified = 1000 WHERE ItemId = 600201;");
    // A row of the style catalog's item that the copy does not carry.
    ExecOnFile(definition, "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                           "IndexId, MemberType, StringValue) VALUES ('t#1', 600201, 1, 1, 1, 'DE', 0, 1, 'alt');");
    // Taken before the copy, so the final comparison shows that a neighbouring item not in the
    // list was left untouched.
    const std::string otherBefore = Rows(definition, "t#1", 600202);

    // The loader is bound to the open catalog's code as source and "t#1" as target; both
    // connections are passed with each call.
    TStyleLoader loader(program.Root().Catalog(), program.Code(), "t#1");
    loader.CopyItemsPlain({"600201", "0"}, program.Connection(), DefinitionConnection(program));

    EXPECT_EQ(program.DefinitionValue("SELECT TextValue FROM CText WHERE CatalogCode = 't#1' AND ItemId = 600201 "
                                      "AND ClassId = 503"),
              "my own template");
    // The source's CNumbers:1 and CDates:1 are the flag row (class 505 member 3) and the date row
    // (member 4) inserted above. The zeros expected in the destination therefore show rows being
    // dropped, not rows that were never there.
    EXPECT_EQ(Rows(shop, "shop", 600201),
              "Items:1 CObjectInstances:4 CStrings:2 CText:1 CNumbers:1 CDates:1 CBinary:0 ");
    EXPECT_EQ(Rows(definition, "t#1", 600201),
              "Items:1 CObjectInstances:4 CStrings:2 CText:1 CNumbers:0 CDates:0 CBinary:0 ")
        << "the item's rows less the flag and the date";
    EXPECT_TRUE(program.DefinitionValue("SELECT 1 FROM CStrings WHERE CatalogCode = 't#1' AND ItemId = 600201 AND "
                                        "LangCode = 'DE'")
                    .empty())
        << "the destination's item was replaced";
    // Had the source's stamp been carried over, this would read back as "1000.0"; the test only
    // requires that it differs.
    EXPECT_NE(program.DefinitionValue("SELECT DateModified FROM Items WHERE CatalogCode = 't#1' AND ItemId = 600201"),
              "1000.0")
        << "stamped now";
    EXPECT_EQ(Rows(definition, "t#1", 600202), otherBefore);
    // Checks the source after the copy, so the flag row read from it was not deleted or moved.
    EXPECT_EQ(program.CatalogValue("SELECT COUNT(*) FROM CNumbers WHERE ItemId = 600201 AND ClassId = 505"), "1")
        << "the first catalog keeps its rows";
}

// The trigger aborts only the CText insert of 600202, the second id listed, so 600201 has already
// been written when the exception comes. The byte-for-byte dump equality then needs both items'
// writes to sit in one unit that is rolled back together.
TEST(StyleLoaderTest, AFailedPlainCopyLeavesTheSecondCatalogAsItWas)
{
    TStyleProgram program(1);
    ExecOnFile(program.DefinitionFile(), "CREATE TRIGGER injected BEFORE INSERT ON CText WHEN NEW.ItemId = 600202 "
                                         "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;");
    // Dumped after the trigger is created, so the trigger itself is not counted as a difference.
    const std::string before = DumpDatabase(program.DefinitionFile());
    TStyleLoader loader(program.Root().Catalog(), program.Code(), "t#1");
    EXPECT_THROW(loader.CopyItemsPlain({"600201", "600202"}, program.Connection(), DefinitionConnection(program)),
                 ETolvexException);
    EXPECT_TRUE(DumpDatabase(program.DefinitionFile()) == before) << "the first item's copy was undone too";
}

TEST(StyleLoaderTest, ParamLinesReachTheCopiedMastersAndAnEmptyListGivesZeros)
{
    TStyleProgram program(1);
    TStyleLoader loader(program.Root().Catalog(), program.Code(), "t#1");
    // Reads the source catalog's class-501 scheme numbers of one master as "member=value" pairs
    // joined by commas, ordered by member id. It gives "" when there are no rows.
    const auto schemes = [&](int master) {
        // Members 1 colour, 2 font, 3 background; a value of 0 is stored as no row.
        return program.CatalogValue("SELECT group_concat(MemberId || '=' || CAST(NumberValue AS INTEGER), ',') FROM "
                                    "(SELECT MemberId, NumberValue FROM CNumbers WHERE ItemId = " +
                                    std::to_string(master) + " AND ClassId = 501 ORDER BY MemberId)");
    };
    // background=0 leaves member 3 without a row, so the expected string ends after the font.
    const std::vector<std::string> params{"color=600115", "font=600116", "background=0"};
    loader.CopyItems({"600102"}, program.Connection(), DefinitionConnection(program), &params, false, true);
    EXPECT_EQ(schemes(600102), "1=600115,2=600116");

    const std::vector<std::string> none;
    // An empty list sets all three schemes to zero, giving no rows at all. This differs from
    // passing no list, as the next call shows.
    loader.CopyItems({"600103"}, program.Connection(), DefinitionConnection(program), &none, false, true);
    EXPECT_EQ(schemes(600103), "");

    // The same master is copied again over the empty state from the previous call, so the three
    // rows that appear also show that the copy replaces what is there.
    loader.CopyItems({"600103"}, program.Connection(), DefinitionConnection(program), nullptr, false, true);
    EXPECT_EQ(schemes(600103), "1=600115,2=600116,3=600123") << "without parameters the style catalog's own";
}
