// The decisions of a classification codes tab on a real catalog and the
// shipped code tables: what an item is given goes into its object and,
// once, into the company's list; an item holds at most two eBay categories;
// stored codes the shipped tables lack are kept through a save; a removed
// partner category leaves the company's list only when no other item uses it.
// The partner category table's upkeep: the dialog's start values, what an
// answer and a deletion write, and each refusal with its message, the table
// then left as it was.
#include "editors/business/BusinessIds.h"
#include "editors/site/SiteModelFixture.h"

#include "catalog/Tolvex.h"
#include "catalog/codes/CodeDatabase.h"
#include "common/WellKnownIds.h"
#include "editors/business/codes/CodesEditorModel.h"
#include "editors/business/codes/CodesEditors.h"
#include "editors/business/codes/PartnerCategoriesModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemWrites.h"
#include "storage/AbstractCObject.h"
#include "storage/NameValueLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Each test gets a fresh site and two products of the same type under the products root. Tabs
// opened in one test share that site's session, so a code added in one tab shows in a tab opened
// later even before any save.
class CodesModel : public ::testing::Test {
protected:
    // The tab of System opened on Item (the Other variant) in the session.
    struct TTab {
        // The fields are built in declaration order: the tree is built from the database and the
        // model from the tree, so reordering database, tree and model would hand the model a tree
        // that is not yet constructed. With company true the model shows no company list, as the
        // eBay test checks.
        TTab(CodesModel& test, TCodeSystem system, int item, bool company = false)
            : database(system, TCodeDatabase::ShippedConnection(test.site.Program().GlobalDefinition(), system)),
              tree(database),
              model(tree, company, item, kCompanyItemId, test.Services(system))
        {
            // Loading here means Chosen and Company already hold the item's values when the test
            // makes its first Add call.
            model.Load();
        }
        TCodeDatabase database;
        TCodeTree tree;
        TCodesEditorModel model;
    };

    // These are the callbacks through which the model reaches the site. Object fetches the item's
    // object under the code system's class tag. OtherUsers counts the other items that use a
    // category. Lang is the catalog's default language. The lambdas capture this, so the services
    // must not outlive the fixture.
    TCodesEditorModel::TServices Services(TCodeSystem system)
    {
        TCodesEditorModel::TServices services;
        services.Object = [this, system](int itemId) -> TAbstractCObject* {
            return site.Objects().GetObject(itemId, CodeSystemInfo(system).ClassTag);
        };
        // The count is read from the database through the site's connection and catalog code, not
        // from the session objects. So a row deleted straight in the table changes the answer, as
        // the last removal test relies on.
        services.OtherUsers = [this](int exceptItem, int category) {
            return TCodeDatabase::CountOtherUsers(site.Connection(), TSiteModelFixture::kCode, exceptItem, category);
        };
        services.Lang = site.Data().GetDefaultLangCode();
        return services;
    }

    // What the catalog holds for the item once saved, sorted.
    std::vector<std::string> Stored(int itemId, TCodeSystem system)
    {
        // The value column and the table depend on the system: NumberValue from CNumbers for
        // numeric systems, StringValue from CStrings otherwise. The query reads the main
        // connection, so only values committed by site.Save appear.
        const TCodeSystemInfo& info = CodeSystemInfo(system);
        TQueryGuard query(site.MainConnection());
        query->SetSQL(std::string("SELECT ") + (info.Numeric ? "NumberValue" : "StringValue") + " AS Value FROM " +
                      (info.Numeric ? "CNumbers" : "CStrings") +
                      " WHERE ItemId = :ItemId AND ClassId = :ClassId");
        query->SetParam("ItemId", itemId);
        // The classes of the code systems in the catalog description.
        query->SetParam("ClassId", system == TCodeSystem::Zarivuro     ? 8001
                                   : system == TCodeSystem::Unspsc     ? 8002
                                   : system == TCodeSystem::Harmonized ? 8003
                                                                       : 8004);
        std::vector<std::string> values;
        // Numbers are turned into text so both kinds compare as strings. The sort is therefore by
        // characters, not by value: "11483" comes before "179", as the eBay test expects.
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            values.push_back(info.Numeric ? std::to_string(FieldInteger(rows, "Value")) : FieldText(rows, "Value"));
        std::sort(values.begin(), values.end());
        return values;
    }

    // Keeps only the Code of each entry, in the order the model returns them, so the comparisons
    // also check that order.
    static std::vector<std::string> Codes(const std::vector<TCodeEntry>& entries)
    {
        std::vector<std::string> codes;
        for (const TCodeEntry& entry : entries)
            codes.push_back(entry.Code);
        return codes;
    }

    // The site is declared before first and second, so it exists when their initializers add the
    // items.
    TSiteModelFixture site;
    int first = site.AddItem(4002, business_ids::kProductsRoot, "Copier paper");
    int second = site.AddItem(4002, business_ids::kProductsRoot, "Fax paper");
};

TEST_F(CodesModel, ACodeGivenToAnItemJoinsTheCompanysListOnce)
{
    {
        TTab tab(*this, TCodeSystem::Unspsc, first);
        ASSERT_TRUE(tab.model.ShowsCompanyList());
        TCodeNode* paper = tab.tree.Locate("14111507");
        ASSERT_NE(paper, nullptr);
        // The parent of a code is a class, and CheckAdd refuses it without adding anything.
        EXPECT_EQ(tab.model.CheckAdd(*paper->Parent), TCodesEditorModel::TAdd::NotChoosable) << "a class";
        EXPECT_EQ(tab.model.AddFromTree(*paper), TCodesEditorModel::TAdd::Added);
        // Adding the same code again is refused, and the lists still hold one entry each.
        EXPECT_EQ(tab.model.AddFromTree(*paper), TCodesEditorModel::TAdd::AlreadyChosen);
        EXPECT_EQ(Codes(tab.model.Chosen()), std::vector<std::string>{"14111507"});
        EXPECT_EQ(Codes(tab.model.Company()), std::vector<std::string>{"14111507"});
        EXPECT_EQ(tab.model.Chosen().front().Name, "Printer or copier paper");
    }
    {
        TTab tab(*this, TCodeSystem::Unspsc, second);
        // The first tab is gone and nothing is saved, yet its code is listed, because both tabs
        // work on the same session objects.
        EXPECT_EQ(Codes(tab.model.Company()), std::vector<std::string>{"14111507"}) << "unsaved, in the session";
        EXPECT_EQ(tab.model.AddFromCompany("14111507"), TCodesEditorModel::TAdd::Added);
        EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("14111508")), TCodesEditorModel::TAdd::Added);
        EXPECT_EQ(Codes(tab.model.Company()), (std::vector<std::string>{"14111507", "14111508"}));
    }
    site.Save();
    EXPECT_EQ(Stored(first, TCodeSystem::Unspsc), std::vector<std::string>{"14111507"});
    EXPECT_EQ(Stored(second, TCodeSystem::Unspsc), (std::vector<std::string>{"14111507", "14111508"}));
    // The company item stores the union of both products' codes, each code once.
    EXPECT_EQ(Stored(kCompanyItemId, TCodeSystem::Unspsc), (std::vector<std::string>{"14111507", "14111508"}));
}

TEST_F(CodesModel, AThirdEBayCategoryIsRefusedWhicheverWayItComes)
{
    {
        // The company is opened as a company tab, so the two-category limit is checked on its own
        // choices.
        TTab company(*this, TCodeSystem::EBay, kCompanyItemId, true);
        EXPECT_FALSE(company.model.ShowsCompanyList());
        EXPECT_EQ(company.model.AddFromTree(*company.tree.Locate("177")), TCodesEditorModel::TAdd::Added);
        EXPECT_EQ(company.model.AddFromTree(*company.tree.Locate("179")), TCodesEditorModel::TAdd::Added);
        EXPECT_EQ(company.model.AddFromTree(*company.tree.Locate("99")), TCodesEditorModel::TAdd::LimitReached)
            << "the company is an item too";
    }
    {
        // The company's list is what its items hold: it may grow beyond two.
        TTab tab(*this, TCodeSystem::EBay, second);
        // The second product's first category is the third one in the company's list, after the
        // two the company chose.
        EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("11483")), TCodesEditorModel::TAdd::Added);
        EXPECT_EQ(Codes(tab.model.Company()), (std::vector<std::string>{"177", "179", "11483"}));
    }
    TTab tab(*this, TCodeSystem::EBay, first);
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("177")), TCodesEditorModel::TAdd::Added);
    EXPECT_EQ(tab.model.AddFromCompany("179"), TCodesEditorModel::TAdd::Added);
    // Once two categories are chosen, every way of adding gives LimitReached: CheckAdd,
    // AddFromTree and AddFromCompany.
    EXPECT_FALSE(tab.model.CanChooseMore());
    EXPECT_EQ(tab.model.CheckAdd(*tab.tree.Locate("99")), TCodesEditorModel::TAdd::LimitReached);
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("99")), TCodesEditorModel::TAdd::LimitReached);
    EXPECT_EQ(tab.model.AddFromCompany("11483"), TCodesEditorModel::TAdd::LimitReached);
    // Removing a category frees one of the two places.
    tab.model.Remove("177");
    EXPECT_EQ(tab.model.AddFromCompany("11483"), TCodesEditorModel::TAdd::Added);
    EXPECT_EQ(tab.model.CheckAddFromCompany("179"), TCodesEditorModel::TAdd::AlreadyChosen);
    // 99 was refused for the company, so it never reached the company's list and cannot be taken
    // from it.
    EXPECT_EQ(tab.model.CheckAddFromCompany("99"), TCodesEditorModel::TAdd::NotChoosable) << "not the company's";
    site.Save();
    EXPECT_EQ(Stored(first, TCodeSystem::EBay), (std::vector<std::string>{"11483", "179"}));
}

TEST_F(CodesModel, StoredCodesTheShippedTablesLackSurviveASave)
{
    // The values are written straight on the object, past the model, among them the seven-digit
    // "1411150".
    site.Objects().GetObject(first, "UNSPSC")->SetLangString("UNSPSCCode", "XXX", "14111507", -1);
    site.Objects().GetObject(first, "UNSPSC")->SetLangString("UNSPSCCode", "XXX", "43211502", -1);
    site.Objects().GetObject(first, "UNSPSC")->SetLangString("UNSPSCCode", "XXX", "99887766", -1);
    site.Objects().GetObject(first, "UNSPSC")->SetLangString("UNSPSCCode", "XXX", "1411150", -1);
    site.Save();
    // Clearing the session's objects makes the tab load from the committed rows.
    site.Objects().Clear();

    TTab tab(*this, TCodeSystem::Unspsc, first);
    ASSERT_EQ(tab.model.Chosen().size(), 4u) << "every stored value is shown";
    const auto unknown = std::count_if(tab.model.Chosen().begin(), tab.model.Chosen().end(),
                                       [](const TCodeEntry& e) { return !e.IsKnown(); });
    EXPECT_EQ(unknown, 3) << "the values the shipped subset lacks show as unknown";
    tab.model.Remove("14111507");
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("14111508")), TCodesEditorModel::TAdd::Added);
    site.Save();
    // The three unknown values pass through the save unchanged, next to the code that replaced
    // 14111507.
    EXPECT_EQ(Stored(first, TCodeSystem::Unspsc),
              (std::vector<std::string>{"1411150", "14111508", "43211502", "99887766"}));
}

TEST_F(CodesModel, ARemovedPartnerCategoryLeavesTheCompanyOnlyWhenNoOtherItemUsesIt)
{
    {
        // The second product's tab is closed, but its 101 stays in the session until the save
        // below commits it.
        TTab tab(*this, TCodeSystem::Zarivuro, second);
        EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("101")), TCodesEditorModel::TAdd::Added);
    }
    TTab tab(*this, TCodeSystem::Zarivuro, first);
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("101")), TCodesEditorModel::TAdd::Added);
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("102")), TCodesEditorModel::TAdd::Added);
    site.Save();
    ASSERT_EQ(Stored(kCompanyItemId, TCodeSystem::Zarivuro), (std::vector<std::string>{"101", "102"}));

    // OtherUsers finds the second product using 101, so only 102 leaves the company's list.
    tab.model.Remove("101");
    tab.model.Remove("102");
    EXPECT_EQ(Codes(tab.model.Company()), std::vector<std::string>{"101"}) << "the second product still uses 101";
    site.Save();
    EXPECT_EQ(Stored(first, TCodeSystem::Zarivuro), std::vector<std::string>{});
    EXPECT_EQ(Stored(kCompanyItemId, TCodeSystem::Zarivuro), std::vector<std::string>{"101"});
}

// A removal looks at every category of the company, not only the one
// removed: one that no item uses any more (its last user gave it up
// elsewhere) leaves the company's list too.
TEST_F(CodesModel, ARemovalDropsEveryCompanyCategoryNoItemUsesAnyMore)
{
    {
        TTab tab(*this, TCodeSystem::Zarivuro, second);
        EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("102")), TCodesEditorModel::TAdd::Added);
        // Saving inside the scope commits 102 for the second product before the other tab opens.
        site.Save();
    }
    TTab tab(*this, TCodeSystem::Zarivuro, first);
    EXPECT_EQ(tab.model.AddFromTree(*tab.tree.Locate("101")), TCodesEditorModel::TAdd::Added);
    site.Save();
    // The second product gives 102 up behind this tab's back.
    {
        TQueryGuard query(site.Connection());
        query->SetSQL("DELETE FROM CNumbers WHERE ItemId = " + std::to_string(second) + " AND ClassId = 8001");
        query->ExecSQL();
    }
    // Sorted, because only the contents are checked here, not their order.
    std::vector<std::string> company = Codes(tab.model.Company());
    std::sort(company.begin(), company.end());
    ASSERT_EQ(company, (std::vector<std::string>{"101", "102"}));

    // OtherUsers now gives no user for either category, so 101 and 102 both leave the company's
    // list.
    tab.model.Remove("101");
    EXPECT_EQ(Codes(tab.model.Company()), std::vector<std::string>{});
    site.Save();
    EXPECT_EQ(Stored(kCompanyItemId, TCodeSystem::Zarivuro), std::vector<std::string>{});
}

}  // namespace

TEST(CodesEditorTab, TheShippedEditorNamesGiveTheTabOfTheirCodeSystem)
{
    struct Case { const char* editor; const char* caption; const char* tab; };
    const Case cases[] = {
        {"CommonUNSPSCCompany", "UNSP/SC", "CodesEditor-unspsc"},
        {"CommonHarmonizedOther", "Harmonized System", "CodesEditor-harmonized"},
        {"CommonEBayCompany", "eBay", "CodesEditor-ebay"},
        {"CommonEBayOther", "Category", "CodesEditor-ebay"},
        {"CommonZarivuroOther", "Zarivuro", "CodesEditor-zarivuro"},
    };
    for (const Case& c : cases) {
        // The Company and Other variants of eBay give the same tab name but different captions.
        EXPECT_EQ(TCodesEditor::TabCaption(c.editor), c.caption) << c.editor;
        EXPECT_EQ(TCodesEditor::TabName(c.editor), c.tab) << c.editor;
    }
}

namespace {

class PartnerCategories : public ::testing::Test {
protected:
    // Members are built in declaration order, so site exists before table and model use it. The
    // model writes through the company item's context.
    PartnerCategories()
        : table(TCodeSystem::Zarivuro,
                TCodeDatabase::ShippedConnection(site.Program().GlobalDefinition(), TCodeSystem::Zarivuro)),
          model(table, site.Connection(), TSiteModelFixture::kCode, TItemWrites::Direct(site.Context(kCompanyItemId)))
    {
    }

    // The dialog's answer: the start values with Changes over them.
    static std::vector<std::string> Answer(std::vector<std::string> params,
                                           const std::vector<std::pair<std::string, std::string>>& changes)
    {
        // params is a copy, so the start values the caller passed in stay untouched.
        for (const auto& [name, value] : changes)
            editor_params::SetValue(params, name, value);
        return params;
    }
    std::string Name(int id)
    {
        const std::optional<TPartnerCategory> row = table.ReadCategory(id);
        // A missing row reads as "(none)", which lets the tests check deletions and id moves.
        return row ? row->Name : "(none)";
    }
    // Gives an item of the catalog the category, committed.
    void Assign(int category)
    {
        // The assignment is saved so that the checks for items using a category, made through the
        // database, see it.
        const int product = site.AddItem(4002, business_ids::kProductsRoot, "Tea");
        const TCodeSystemInfo& info = CodeSystemInfo(TCodeSystem::Zarivuro);
        site.Objects().GetObject(product, info.ClassTag)->SetLangNumber(info.Member, "XXX", category, -1);
        site.Save();
    }

    TSiteModelFixture site;
    TCodeDatabase table;
    TPartnerCategoriesModel model;
};

TEST_F(PartnerCategories, TheDialogStartsOnTheSelectedCategoryOrBelowIt)
{
    struct Case {
        const char* selected;
        bool edit;
        std::vector<std::string> params;
    };
    // An empty or unknown selection gives only CodesType. Editing gives the selected row, with
    // Leaf only for the leaf 101. A new category under 100, which is at level 2, starts at Level 3
    // with ParentId 100 and no Id or Name.
    const Case cases[] = {
        {"", false, {"CodesType=zarivuro"}},
        {"", true, {"CodesType=zarivuro"}},
        {"101", true, {"CodesType=zarivuro", "Id=101", "Level=3", "Name=Coffee & Tea", "ParentId=100", "Leaf=yes"}},
        {"100", true, {"CodesType=zarivuro", "Id=100", "Level=2", "Name=Agriculture & Food", "ParentId=1"}},
        {"100", false, {"CodesType=zarivuro", "Level=3", "ParentId=100"}},
        {"9999", true, {"CodesType=zarivuro"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.StartEdit(c.selected, c.edit), c.params) << c.selected << (c.edit ? " edit" : " new");
}

TEST_F(PartnerCategories, AnAnswerIsWrittenAsANewRowOrIntoTheRowItWasStartedOn)
{
    TPartnerCategoriesModel::TChange change =
        model.Apply(Answer(model.StartEdit("100", false), {{"Id", "105"}, {"Name", "Honey"}, {"Leaf", "yes"}}));
    EXPECT_EQ(change.Refusal, "");
    EXPECT_TRUE(change.Written);
    EXPECT_EQ(change.Id, 105);
    const std::optional<TPartnerCategory> honey = table.ReadCategory(105);
    ASSERT_TRUE(honey);
    EXPECT_EQ(honey->Name, "Honey");
    EXPECT_EQ(honey->ParentId, 100);
    EXPECT_EQ(honey->Level, 3);
    EXPECT_TRUE(honey->Leaf);
    EXPECT_EQ(honey->CatalogCode, TSiteModelFixture::kCode) << "the catalog that keeps the row";

    // A leaf's id may change: the row read moves to it.
    change = model.Apply(Answer(model.StartEdit("105", true), {{"Id", "106"}, {"Name", "Honey & Jam"}}));
    EXPECT_EQ(change.Refusal, "");
    EXPECT_EQ(change.Id, 106);
    EXPECT_EQ(Name(105), "(none)");
    EXPECT_EQ(Name(106), "Honey & Jam");
}

TEST_F(PartnerCategories, RefusedAnswersAndDeletionsLeaveTheTableAsItWas)
{
    // Assigning 102 to an item makes it a category that items are assigned to, for the cases
    // below.
    Assign(102);
    struct Case {
        const char* what;
        std::function<TPartnerCategoriesModel::TChange()> change;
        const char* refusal;
        bool gone;
    };
    const Case cases[] = {
        {"a taken id", [&] { return model.Apply(Answer(model.StartEdit("100", false), {{"Id", "101"}, {"Name", "Honey"}})); },
         "A category with the id 101 exists already.", false},
        {"an id changed to a taken one",
         [&] { return model.Apply(Answer(model.StartEdit("103", true), {{"Id", "104"}})); },
         "A category with the id 104 exists already.", false},
        {"the id of a category with subcategories",
         [&] { return model.Apply(Answer(model.StartEdit("100", true), {{"Id", "150"}})); },
         "The id of a category with subcategories or items cannot change.", false},
        {"the id of a category items are assigned to",
         [&] { return model.Apply(Answer(model.StartEdit("102", true), {{"Id", "150"}})); },
         "The id of a category with subcategories or items cannot change.", false},
        {"a category with subcategories deleted", [&] { return model.Delete(100); },
         "The category has subcategories: delete them first.", false},
        {"a category items are assigned to deleted", [&] { return model.Delete(102); },
         "Items are assigned to the category: it cannot be deleted.", false},
        {"an edit of a category deleted meanwhile",
         [&] {
             const std::vector<std::string> start = model.StartEdit("104", true);
             // The start values are taken first and the row is deleted afterwards, so Apply finds
             // its row gone and reports Gone.
             table.DeleteCategory(104, 0);
             const TPartnerCategoriesModel::TChange change = model.Apply(Answer(start, {{"Name", "Eggs"}}));
             // The row is put back with its former values, so the names checked after the loop
             // still hold.
             table.AddCategory({104, "Dairy & Eggs", 100, 3, true, ""});
             return change;
         },
         "The category was deleted meanwhile.", true},
    };
    // The cases run in order on one table, so each refusal must leave it exactly as it found it
    // for the next case.
    for (const Case& c : cases) {
        const TPartnerCategoriesModel::TChange change = c.change();
        EXPECT_EQ(change.Refusal, c.refusal) << c.what;
        EXPECT_FALSE(change.Written) << c.what;
        EXPECT_EQ(change.Gone, c.gone) << c.what;
    }
    EXPECT_EQ(Name(100), "Agriculture & Food");
    EXPECT_EQ(Name(101), "Coffee & Tea");
    EXPECT_EQ(Name(102), "Fruit & Vegetables");
    EXPECT_EQ(Name(103), "Wine & Spirits");
    EXPECT_EQ(Name(104), "Dairy & Eggs");
    EXPECT_EQ(Name(150), "(none)");

    // 103 has no subcategories and no items, so it can be deleted; a second deletion finds nothing
    // to write.
    const TPartnerCategoriesModel::TChange deleted = model.Delete(103);
    EXPECT_EQ(deleted.Refusal, "");
    EXPECT_TRUE(deleted.Written);
    EXPECT_EQ(Name(103), "(none)");
    EXPECT_FALSE(model.Delete(103).Written) << "nothing left to delete";
}

}  // namespace
