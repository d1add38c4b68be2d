// The style manager over a created catalog: the dialog's set-up from the
// catalog's current master template, cancelling, loading as one unit of
// work that a failure at any step undoes completely, finding the current
// style, and marking newer style versions.
#include "StyleFixture.h"

#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

namespace {

// Ids of the first two shipped styles. A new catalog starts on kHarbor, so tests choose kMeadow
// when a real change is wanted.
constexpr int kHarbor = 600901;
constexpr int kMeadow = 600902;

TAbstractDBConnection& ManagerDefinitionConnection(TStyleProgram& program)
{
    return program.Root().Catalog().GetDefinition().GetDefinitionDatabase(kOpenCatalogType)->GetConnection();
}

// Passes nullptr for the parameter list, so only the returned style id is used.
int FindCurrentStyle(TStyleProgram& program)
{
    return program.Manager().FindCurrentStyle(program.Data(), program.StyleCode(), nullptr,
                                              ManagerDefinitionConnection(program), program.Connection());
}

}  // namespace

// The code is "t#" followed by the type written in decimal, with no padding: 12 gives "t#12".
TEST(StyleManagerTest, StyleCatalogCodeIsTHashAndTheType)
{
    EXPECT_EQ(TStyleManager::GetStyleCatalogCode(1), "t#1");
    EXPECT_EQ(TStyleManager::GetStyleCatalogCode(12), "t#12");
}

// For modes 0 and 1, no answer is queued, so the dialog is cancelled and SelectStyle returns
// false. The dialog is still shown once, filled from master 600101 and its sheets and background.
// The catalog dump, the reopen request and the editor action all stay unchanged.
TEST(StyleManagerTest, DialogStartsFromTheCurrentMasterAndCancellingChangesNothing)
{
    TStyleProgram program(1);
    const std::string before = DumpDatabase(program.CatalogFile());
    for (int mode : {0, 1}) {
        // Cleared each time round, so each mode's expectation sees only its own dialog.
        program.Dialog().shown.clear();
        EXPECT_FALSE(program.Manager().SelectStyle(mode, true)) << "no answer queued: cancelled";
        EXPECT_EQ(program.Dialog().shown, (std::vector<std::string>{
                                              "StyleDialog mode " + std::to_string(mode) +
                                              " master 600101 color 600111 font 600112 background 600121"}));
    }
    EXPECT_TRUE(DumpDatabase(program.CatalogFile()) == before) << "rows before and after differ";
    EXPECT_FALSE(program.fixture.Log().Has("PostReopenCatalog"));
    EXPECT_FALSE(program.fixture.Log().Has("ExecuteAction Action=MainPageEditor&ItemId=-1"));

    // Chosen: the item being edited is left first, and the reopening asked for only when wanted.
    program.Dialog().answers = {true};
    program.Dialog().styleId = kMeadow;
    // The second argument is false here, and no PostReopenCatalog is logged even though the style
    // was loaded and the catalog's rows changed.
    EXPECT_TRUE(program.Manager().SelectStyle(0, false));
    EXPECT_TRUE(program.fixture.Log().Has("ExecuteAction Action=MainPageEditor&ItemId=-1"));
    EXPECT_FALSE(program.fixture.Log().Has("PostReopenCatalog"));
    EXPECT_FALSE(DumpDatabase(program.CatalogFile()) == before);
}

TEST(StyleManagerTest, MasterWithoutItsObjectOpensTheDialogWithSchemesZero)
{
    TStyleProgram program(1);
    // Removes master 600101's class-501 object and its numbers, so the dialog still names the
    // master but gets 0 for colour, font and background.
    ExecOnFile(program.CatalogFile(), "DELETE FROM CNumbers WHERE ItemId = 600101 AND ClassId = 501; "
                                      "DELETE FROM CObjectInstances WHERE ItemId = 600101 AND ClassId = 501;");
    EXPECT_FALSE(program.Manager().SelectStyle(1, false));
    EXPECT_EQ(program.Dialog().shown,
              (std::vector<std::string>{"StyleDialog mode 1 master 600101 color 0 font 0 background 0"}));
}

TEST(StyleManagerTest, NothingLoadsWithoutCatalogOrSelection)
{
    TStyleProgram program(1);
    // The catalog is open but the item list is empty, so LoadStyle refuses even though default
    // templates and params are given.
    program.Manager().SetSelection({}, {"600101"}, {"color=1"});
    EXPECT_FALSE(program.Manager().LoadStyle()) << "no items selected";
    program.Root().CloseCatalog();
    // With the catalog closed, neither a non-empty item list nor SelectStyle gets anything done.
    program.Manager().SetSelection({"600102"}, {}, {});
    EXPECT_FALSE(program.Manager().LoadStyle());
    EXPECT_FALSE(program.Manager().SelectStyle(1, true));
    EXPECT_TRUE(program.Dialog().shown.empty()) << "no dialog without a catalog";
}

TEST(StyleManagerTest, SelectionIsSortedWithoutDuplicates)
{
    TStyleProgram program(1);
    // Item ids and default template ids come back sorted with duplicates dropped, for example
    // 600201, 600101, 600201, 600111 becomes 600101, 600111, 600201. All ids have six digits, so
    // text order and numeric order agree here. The params keep their given order.
    program.Manager().SetSelection({"600201", "600101", "600201", "600111"}, {"600202", "600101", "600202"},
                                   {"color=1", "font=2", "background=0"});
    EXPECT_EQ(program.Manager().ItemIds(), (std::vector<std::string>{"600101", "600111", "600201"}));
    EXPECT_EQ(program.Manager().DefaultTemplateIds(), (std::vector<std::string>{"600101", "600202"}));
    EXPECT_EQ(program.Manager().Params(), (std::vector<std::string>{"color=1", "font=2", "background=0"}));
}

// A failure at each step of the load: the copy, the default templates, the
// marking of versions. Each leaves the catalog exactly as it was.
struct TFailureCase {
    // Used as the suffix of the generated test name.
    const char* name;
    // SQL run on the catalog file. Each case names its trigger "injected" so the test can drop it
    // afterwards.
    const char* trigger;
};

class StyleLoadFailure : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(StyleLoadFailure, LeavesTheCatalogAsItWas)
{
    TStyleProgram program(1);
    // A newer version of Harbor's master in the style catalog, so that loading Meadow marks it.
    ExecOnFile(program.DefinitionFile(), "UPDATE CStrings SET StringValue = '9.0' WHERE CatalogCode = 't#1' AND "
                                         "ItemId = 600101 AND ClassId = 505 AND MemberId = 1");
    // Installed before the dump, so the trigger is part of the "before" state.
    ExecOnFile(program.CatalogFile(), GetParam().trigger);
    const std::string before = DumpDatabase(program.CatalogFile());

    program.Dialog().answers = {true};
    program.Dialog().styleId = kMeadow;
    // Mode 1 with true as the second argument; the fault surfaces as ETolvexException out of
    // SelectStyle.
    EXPECT_THROW(program.Manager().SelectStyle(1, true), ETolvexException);
    EXPECT_TRUE(DumpDatabase(program.CatalogFile()) == before) << "rows before and after differ";
    EXPECT_FALSE(program.fixture.Log().Has("PostReopenCatalog"));

    // Without the fault the same load goes through: nothing was left locked.
    ExecOnFile(program.CatalogFile(), "DROP TRIGGER injected");
    program.ApplyStyle(kMeadow);
    EXPECT_EQ(FindCurrentStyle(program), kMeadow);
    // Member 2 of 600101 now holds "9.0", the version offered by the style catalog, written by the
    // marking step of the successful load.
    EXPECT_EQ(program.CatalogValue("SELECT StringValue FROM CStrings WHERE ItemId = 600101 AND ClassId = 505 AND "
                                   "MemberId = 2"),
              "9.0")
        << "the newer version is not offered again";
}

// CopyHalfWay aborts the CText insert of item 600203. DefaultTemplates aborts any class-513 number
// insert. MarkingVersions aborts the class-505 member-2 string insert, which only happens because
// of the "9.0" set up in the test.
INSTANTIATE_TEST_SUITE_P(
    Steps, StyleLoadFailure,
    ::testing::Values(
        TFailureCase{"CopyHalfWay", "CREATE TRIGGER injected BEFORE INSERT ON CText WHEN NEW.ItemId = 600203 "
                                    "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;"},
        TFailureCase{"DefaultTemplates", "CREATE TRIGGER injected BEFORE INSERT ON CNumbers WHEN NEW.ClassId = 513 "
                                         "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;"},
        TFailureCase{"MarkingVersions", "CREATE TRIGGER injected BEFORE INSERT ON CStrings WHEN NEW.ClassId = 505 "
                                        "AND NEW.MemberId = 2 BEGIN SELECT RAISE(ABORT, 'injected fault'); END;"}),
    [](const ::testing::TestParamInfo<TFailureCase>& info) { return std::string(info.param.name); });

// The style's copies replace templates the user changed: they are named
// first, No changes nothing, Yes replaces them.
TEST(StyleManagerTest, ApplyingAStyleOverTemplatesTheUserChangedNamesThemAndAsksFirst)
{
    TStyleProgram program(1);
    // The flag is set through the object API (Load, SetBoolean, Save). It lands as a nonzero
    // class-505 member-3 number, which the "flagged" query counts.
    for (const int edited : {600101, 600111}) {  // Harbor's master and its colour sheet
        std::unique_ptr<TTolvexObject> version = program.Root().Catalog().GetObjectFactory().GetObjectTyped(
            edited, kVersionClass, program.Connection(), program.Code());
        ASSERT_NE(version, nullptr);
        version->Load();
        version->SetBoolean("WasModifiedByUser", true, 0);
        version->Save();
    }
    const std::string before = DumpDatabase(program.CatalogFile());
    const std::string flagged = "SELECT COUNT(*) FROM CNumbers WHERE ClassId = 505 AND MemberId = 3 AND "
                                "NumberValue <> 0 AND ItemId IN (600101, 600111)";
    ASSERT_EQ(program.CatalogValue(flagged), "2");

    // The style in use, applied again: its copies would replace both.
    program.Dialog().answers = {true};
    program.Dialog().styleId = kHarbor;
    // The dialog answer picks Harbor, and mrNo answers the question that follows, so SelectStyle
    // returns false. The single question lists both changed templates, each as a "- " line.
    program.fixture.Gui().QueueAnswer(mrNo);
    EXPECT_FALSE(program.Manager().SelectStyle(1, true));
    const std::vector<std::string> questions = program.fixture.Gui().Messages("question");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions.front().find("- Harbor\n"), std::string::npos) << questions.front();
    EXPECT_NE(questions.front().find("- Harbor colours"), std::string::npos) << questions.front();
    EXPECT_TRUE(DumpDatabase(program.CatalogFile()) == before) << "No changes nothing";
    EXPECT_FALSE(program.fixture.Log().Has("PostReopenCatalog"));

    program.Dialog().answers = {true};
    // With mrYes the load goes ahead and the class-505 flags of both items are reset to 0.
    program.fixture.Gui().QueueAnswer(mrYes);
    EXPECT_TRUE(program.Manager().SelectStyle(1, false));
    EXPECT_EQ(program.CatalogValue(flagged), "0") << "the style's own copies replaced them";

    // Nothing changed by the user: no question.
    program.fixture.Gui().Clear();
    program.Dialog().answers = {true};
    EXPECT_TRUE(program.Manager().SelectStyle(1, false));
    EXPECT_TRUE(program.fixture.Gui().Messages("question").empty());
}

TEST(StyleManagerTest, ChosenSchemesReachTheCopiedMasterAndNoneIsBackgroundZero)
{
    TStyleProgram program(1);
    // Atelier's master with Meadow's sheets and the background "(none)", id 0.
    program.Manager().SetSelection({"600103"}, {"600103"}, {"color=600113", "font=600114", "background=0"});
    ASSERT_TRUE(program.Manager().LoadStyle());
    const TStyleManager::TCurrentScheme scheme =
        program.Manager().ReadCurrentScheme(program.Data(), program.Connection());
    EXPECT_EQ(scheme.MasterTemplateId, 600103);
    EXPECT_EQ(scheme.ColorScheme, 600113);
    EXPECT_EQ(scheme.FontScheme, 600114);
    EXPECT_EQ(scheme.BackgroundImageCode, 0);
}

TEST(StyleManagerTest, CurrentStyleIsTheBestScoreFirstOfEqualsOrTheFirstStyle)
{
    TStyleProgram program(1);
    // Harbor scores master 500, colour 50, font 25 and background 10, and 5 points per default
    // template.
    EXPECT_EQ(FindCurrentStyle(program), kHarbor) << "a new catalog has the first style";

    // A fourth style on Harbor's master with Meadow's sheets, after the others.
    ExecOnFile(program.DefinitionFile(),
               "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, OrderNum, "
               "DontDelete, DontSort, IsSynchronized) VALUES ('t#1', 600904, 510, 510, 600904, 0, 400, 0, 0, 0);"
               "INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
               "VALUES ('t#1', 600904, 510, 0, 2);"
               "INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
               "MemberType, NumberValue) VALUES ('t#1', 600904, 510, 2, 3, 'XXX', 0, 102, 600101), "
               "('t#1', 600904, 510, 2, 4, 'XXX', 0, 102, 600113), ('t#1', 600904, 510, 2, 5, 'XXX', 0, 102, "
               "600114);");
    // Harbor: 500 + 50 + 25 + 10 + defaults; the new one 500 + defaults none.
    EXPECT_EQ(FindCurrentStyle(program), kHarbor);

    // The catalog's master with Meadow's sheets: the new style scores 575, Harbor 510 + defaults (7 x 5).
    ExecOnFile(program.CatalogFile(), "UPDATE CNumbers SET NumberValue = 600113 WHERE ItemId = 600101 AND "
                                      "ClassId = 501 AND MemberId = 1; UPDATE CNumbers SET NumberValue = 600114 "
                                      "WHERE ItemId = 600101 AND ClassId = 501 AND MemberId = 2;");
    // The new style scores 500 + 50 + 25 = 575 with no background or default points. Harbor keeps
    // only master and background, 510, plus 35 for seven default templates, 545.
    EXPECT_EQ(FindCurrentStyle(program), 600904);

    // Equal scores: the first child of item 510. Harbor loses its default templates' points.
    ExecOnFile(program.DefinitionFile(),
               "DELETE FROM CStrings WHERE CatalogCode = 't#1' AND ItemId = 600901 AND ClassId = 510 AND "
               "MemberId = 2; UPDATE CNumbers SET NumberValue = 600113 WHERE CatalogCode = 't#1' AND ItemId = "
               "600901 AND ClassId = 510 AND MemberId = 4; UPDATE CNumbers SET NumberValue = 600114 WHERE "
               "CatalogCode = 't#1' AND ItemId = 600901 AND ClassId = 510 AND MemberId = 5; DELETE FROM CNumbers "
               "WHERE CatalogCode = 't#1' AND ItemId = 600901 AND ClassId = 510 AND MemberId = 6;");
    // Harbor now names Meadow's sheets and has no background or default templates, and the
    // catalog's background is 0. Both styles tie, and 600904 was given OrderNum 400 so that the
    // earlier child of item 510, Harbor, wins.
    ExecOnFile(program.CatalogFile(), "UPDATE CNumbers SET NumberValue = 0 WHERE ItemId = 600101 AND "
                                      "ClassId = 501 AND MemberId = 3;");
    EXPECT_EQ(FindCurrentStyle(program), kHarbor);

    // No style with the catalog's master: the first style.
    ExecOnFile(program.CatalogFile(), "UPDATE CNumbers SET NumberValue = 1 WHERE ClassId = 513 AND "
                                      "ItemId = 600001 AND MemberId = 1;");
    EXPECT_EQ(FindCurrentStyle(program), kHarbor);

    // No styles at all: 0. Link copies of styles do not count.
    ExecOnFile(program.DefinitionFile(), "UPDATE Items SET LinkedItemId = 600901 WHERE CatalogCode = 't#1' AND "
                                         "ParentItemId = 510 AND ItemId <> 600901; DELETE FROM Items WHERE "
                                         "CatalogCode = 't#1' AND ItemId = 600901;");
    EXPECT_EQ(FindCurrentStyle(program), 0);
}

TEST(StyleManagerTest, NewerVersionsAreMarkedComparedAsNumbers)
{
    TStyleProgram program(1);
    struct Case {
        int itemId;
        const char* offered;  // in the style catalog
        const char* own;      // in the catalog
        bool marked;
    } cases[] = {
        {600101, "1.5", "1.0", true},
        {600111, "2.10", "2.5", false},  // 2.10 is less than 2.5
        {600112, "2.0", "2.0", false},
        {600201, "1", "abc", true},      // not a number counts as 0
        {600301, "abc", "0.5", false},
    };
    // Each item gets its offered version (member 1) in the style catalog and its own version in
    // the catalog. Then one call marks them all.
    for (const Case& c : cases) {
        ExecOnFile(program.DefinitionFile(), "UPDATE CStrings SET StringValue = '" + std::string(c.offered) +
                                                 "' WHERE CatalogCode = 't#1' AND ItemId = " + std::to_string(c.itemId) +
                                                 " AND ClassId = 505 AND MemberId = 1");
        ExecOnFile(program.CatalogFile(), "UPDATE CStrings SET StringValue = '" + std::string(c.own) +
                                              "' WHERE ItemId = " + std::to_string(c.itemId) +
                                              " AND ClassId = 505 AND MemberId = 1");
    }
    // Writes the offered string into the catalog's member 2 where offered is greater as a number.
    // The expectation is "" for every other case.
    program.Manager().MarkNewerStyleVersions(program.Connection());
    for (const Case& c : cases)
        EXPECT_EQ(program.CatalogValue("SELECT StringValue FROM CStrings WHERE ItemId = " + std::to_string(c.itemId) +
                                       " AND ClassId = 505 AND MemberId = 2"),
                  c.marked ? c.offered : "")
            << c.itemId;
}

TEST(StyleManagerTest, FirstStyleOfANewCatalogIsChosenWhileOpeningAndAFailureOpensNothing)
{
    TRootFixture fixture;
    // A catalog with styleVersion "-" that has no style yet. The dialog comes up while it is being
    // opened, with every id 0.
    TTestCatalog bare;
    bare.code = "bare";
    bare.styleVersion = "-";
    const std::string file = fixture.MakeCatalog(bare);
    // Aborts every CText insert, so the first style's copy fails inside the opening.
    ExecOnFile(file, "CREATE TRIGGER injected BEFORE INSERT ON CText BEGIN SELECT RAISE(ABORT, 'injected fault'); "
                     "END;");
    const std::string before = DumpDatabase(file);

    fixture.Shell().style.answers = {true};
    // The failed opening leaves the catalog closed and its rows identical to the dump.
    EXPECT_THROW(fixture.Open("bare", "admin", "secret"), ETolvexException);
    EXPECT_FALSE(fixture.Root().Catalog().IsOpen()) << "no half-open catalog";
    EXPECT_TRUE(DumpDatabase(file) == before) << "rows before and after differ";
    EXPECT_EQ(fixture.Shell().style.shown,
              (std::vector<std::string>{"StyleDialog mode 0 master 0 color 0 font 0 background 0"}));

    ExecOnFile(file, "DROP TRIGGER injected");
    fixture.Shell().style.answers = {true};
    fixture.Shell().style.styleId = kMeadow;
    // Success returns "" and only posts PostReopenCatalog. The test carries out the reopen itself
    // before it reads the current style.
    EXPECT_EQ(fixture.Open("bare", "admin", "secret"), "");
    ASSERT_TRUE(fixture.Log().Has("PostReopenCatalog"));
    fixture.Root().ReopenCatalog();
    ASSERT_TRUE(fixture.Root().Catalog().IsOpen()) << "with a style the catalog opens";
    TCatalogData& data = *fixture.Data();
    TAbstractDBConnection& definition =
        fixture.Root().Catalog().GetDefinition().GetDefinitionDatabase(kOpenCatalogType)->GetConnection();
    // After the reopen, Meadow is found as the catalog's current style.
    EXPECT_EQ(fixture.Root().StyleManager().FindCurrentStyle(data, "t#1", nullptr, definition,
                                                             data.GetConnectionFactory().GetConnection()),
              kMeadow);
}
