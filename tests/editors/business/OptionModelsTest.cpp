// The option and price models on real catalogs: the combinations of a
// product's options and their keys, the stock codes kept per combination
// and lost only after a question, the price rows with their duplicates,
// combinations and amounts, the price dialog's answers, and the option
// library's names, deletions and order. Every change lives in the session's
// objects until the save; Cancel restores it.
#include "editors/site/SiteModelFixture.h"

#include "editors/business/options/OptionCombinations.h"
#include "editors/business/options/OptionLibraryModel.h"
#include "editors/business/options/PriceEditModel.h"
#include "editors/business/options/ProductOptionsModel.h"
#include "editors/business/options/ProductPricesModel.h"
#include "editors/framework/EditorParams.h"
#include "storage/AbstractCObject.h"
#include "storage/IdRanges.h"

#include <gtest/gtest.h>

namespace {

using TOption = TOptionCombinations::TOption;

// Builds a TOption by aggregate initialisation and moves both vectors in; the value ids and their
// names are given in the same order, so ValueName below returns names[i] for values[i].
TOption Option(int id, const std::string& name, std::vector<int> values, std::vector<std::string> names)
{
    return TOption{id, name, std::move(values), std::move(names)};
}

// Rows run with the last option fastest, so row = sizeIndex * 3 + colourIndex: row 4 is M (index
// 1) with G (index 1), since 1 * 3 + 1 = 4.
TEST(OptionCombinations, RowsEnumerateWithTheFirstOptionSlowestAndFindTheirKeys)
{
    TOptionCombinations combinations;
    combinations.Set({Option(1, "Size", {10, 11}, {"S", "M"}), Option(2, "Colour", {20, 21, 22}, {"R", "G", "B"})});
    // The count is the product of the value counts: 2 sizes times 3 colours gives 6.
    ASSERT_EQ(combinations.Count(), 6u);
    const char* expected[][2] = {{"S", "R"}, {"S", "G"}, {"S", "B"}, {"M", "R"}, {"M", "G"}, {"M", "B"}};
    for (std::size_t row = 0; row < 6; ++row) {
        EXPECT_EQ(combinations.ValueName(row, 0), expected[row][0]) << row;
        EXPECT_EQ(combinations.ValueName(row, 1), expected[row][1]) << row;
        // RowOf must invert Key for every row; the cast is there because RowOf returns a signed
        // row, with -1 for no row.
        EXPECT_EQ(combinations.RowOf(combinations.Key(row)), static_cast<long>(row));
    }
    // Row 4 pairs M (id 11) with G (id 21), and the key joins the two ids with ';'.
    EXPECT_EQ(combinations.Key(4), "11;21");
    // Keys name one value of every option, or no row.
    for (const char* key : {"11", "10;11", "10;20;21", "10;99", "", "x"})
        EXPECT_EQ(combinations.RowOf(key), -1) << key;

    // Set replaces the whole option list, so the count below comes from this set alone and not
    // from the six rows before.
    combinations.Set({Option(1, "Size", {10, 11}, {"S", "M"}), Option(2, "Empty", {}, {})});
    EXPECT_EQ(combinations.Count(), 0u) << "an option without values gives no combination";
}

TEST(OptionCombinations, KeysSortIdsAsNumbersWhateverTheirLengths)
{
    // Text order would put "1000" before "99": a stored key and a row would stop matching.
    EXPECT_EQ(TOptionCombinations::KeyOf({1000, 99}), "99;1000");
    // Normalised sorts the ids as numbers and drops the repeated 99, so three parts become two.
    EXPECT_EQ(TOptionCombinations::Normalised("1000;99;99"), "99;1000");
    TOptionCombinations combinations;
    // B's values are listed 99 then 98, so row 0 is a1 (1000) with b1 (99) and row 3 is a2 (1001)
    // with b2 (98); each key puts the smaller id first.
    combinations.Set({Option(1, "A", {1000, 1001}, {"a1", "a2"}), Option(2, "B", {99, 98}, {"b1", "b2"})});
    EXPECT_EQ(combinations.Key(0), "99;1000");
    // RowOf takes the ids in any order: "1000;99" finds row 0, whose key is "99;1000".
    EXPECT_EQ(combinations.RowOf("1000;99"), 0);
    EXPECT_EQ(combinations.RowOf("98;1001"), 3);
}

// A catalog with the options Size (S, M, L) and Colour (Red, Blue), a
// product and the schedules Retail and Trade.
class TOptionSite : public TSiteModelFixture {
public:
    // Each option sits under the library root and its values are its children; the ids are kept in
    // order, so sizes[2] is L and colours[0] is Red in the tests.
    TOptionSite()
    {
        size = AddItem(TOptionLibraryModel::kItemType, TOptionLibraryModel::kRoot, "Size");
        for (const char* name : {"S", "M", "L"})
            sizes.push_back(AddItem(TOptionLibraryModel::kItemType, size, name));
        colour = AddItem(TOptionLibraryModel::kItemType, TOptionLibraryModel::kRoot, "Colour");
        for (const char* name : {"Red", "Blue"})
            colours.push_back(AddItem(TOptionLibraryModel::kItemType, colour, name));
        product = AddItem(4002, kProductsRoot, "Shirt");
        retail = AddItem(2002, kSchedulesRoot, "Retail");
        trade = AddItem(2002, kSchedulesRoot, "Trade");
    }

    // Size and Colour given to the product, saved.
    TProductOptionsModel& WithOptions()
    {
        // Any earlier model held in options is destroyed here, so a reference returned by an
        // earlier call stops being valid once WithOptions is called again.
        options = std::make_unique<TProductOptionsModel>(Context(product));
        options->Load();
        // Options are switched on before AddOption, which returns an empty string on success and a
        // message otherwise, as the refusal at the end of the options test shows.
        options->SetHasOptions(true);
        EXPECT_EQ(options->AddOption(size), "");
        EXPECT_EQ(options->AddOption(colour), "");
        return *options;
    }
    // Counts rows on the main connection for this product and class, so it sees only what a Save
    // wrote; the tests use it to tell session state from stored state.
    int CountOf(int classId)
    {
        return CountOnMain("SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                           std::to_string(product) + " AND ClassId = " + std::to_string(classId));
    }
    // Builds a dialog answer in the editor_params form, with one SetValue for each pair, in the
    // order given.
    std::vector<std::string> Params(std::initializer_list<std::pair<const char*, std::string>> values)
    {
        std::vector<std::string> params;
        for (const auto& [name, value] : values)
            editor_params::SetValue(params, name, value);
        return params;
    }
    // Builds the key the way the model does, so no test has to fix the order of the ids itself.
    std::string Key(int a, int b) { return TOptionCombinations::KeyOf({a, b}); }

    int size = 0, colour = 0, product = 0, retail = 0, trade = 0;
    std::vector<int> sizes, colours;
    // Kept in the fixture so the model outlives WithOptions and the same session objects carry
    // across Saves.
    std::unique_ptr<TProductOptionsModel> options;
};

// These are the class ids CountOf looks up: one object for each stored stock code, and one for
// each price row, as the counts below show.
constexpr int kProductOptionClass = 4010;
constexpr int kPriceClass = 1004;

TEST(ProductOptions, StockCodesBelongToCombinationsAndReachTheDatabaseOnlyWithTheSave)
{
    TOptionSite site;
    TProductOptionsModel& model = site.WithOptions();
    // 3 sizes times 2 colours gives 6 rows; row 5 is the last, L with Blue (2 * 2 + 1).
    ASSERT_EQ(model.Combinations().Count(), 6u);
    EXPECT_EQ(model.Combinations().ValueName(5, 0), "L");
    EXPECT_EQ(model.Combinations().ValueName(5, 1), "Blue");
    model.SetSku(0, "SHIRT-S-RED");
    model.SetSku(5, "SHIRT-L-BLUE");
    // A stock code of spaces only counts as blank, so the Save below writes 2 objects, not 3.
    model.SetSku(3, "   ");
    EXPECT_EQ(site.CountOf(kProductOptionClass), 0) << "nothing before the save";
    site.Save();
    EXPECT_EQ(site.CountOf(kProductOptionClass), 2) << "a blank SKU makes no object";

    // A second model on the same context reads what the Save kept, so it shows the codes the first
    // model set.
    TProductOptionsModel reopened(site.Context(site.product));
    reopened.Load();
    EXPECT_EQ(reopened.Sku(0), "SHIRT-S-RED");
    EXPECT_EQ(reopened.Sku(5), "SHIRT-L-BLUE");
    EXPECT_EQ(reopened.Sku(1), "");
    // An emptied code removes its object at the next Save, and the changed code at row 5 does not
    // add one, so the count goes from 2 to 1.
    reopened.SetSku(0, "");
    reopened.SetSku(5, "SHIRT-L-BLUE-2");
    site.Save();
    EXPECT_EQ(site.CountOf(kProductOptionClass), 1) << "clearing an SKU deletes its object";
    // Loading the same model again after the Save shows the new code for row 5.
    reopened.Load();
    EXPECT_EQ(reopened.Sku(5), "SHIRT-L-BLUE-2");
}

TEST(ProductOptions, AStoredCombinationInAnotherOrderStillFindsItsRow)
{
    TOptionSite site;
    site.WithOptions();
    site.Save();
    // Written by an import, largest id first.
    TAbstractCObject* options = site.Objects().GetObject(site.product, "ProductOptions");
    TAbstractCObject* stored = options->AddSubObject("OptionObjects", "ProductOption", "XXX");
    stored->SetLangNumber("OptionItemId", "XXX", site.colours[1], -1);
    stored->SetLangNumber("OptionItemId", "XXX", site.sizes[2], -1);
    stored->SetLangString("SKU", "XXX", "IMPORTED", 0);
    site.Save();
    TProductOptionsModel model(site.Context(site.product));
    model.Load();
    // Row 5 is L with Blue, so the reversed stored order still lands on its row.
    EXPECT_EQ(model.Sku(5), "IMPORTED");
    EXPECT_EQ(model.HiddenSkus(), 0u);
}

TEST(ProductOptions, ChangingTheOptionsSaysWhatGoesAndRemovesThePricesOfRemovedValues)
{
    TOptionSite site;
    TProductOptionsModel& model = site.WithOptions();
    model.SetSku(0, "A");
    model.SetSku(1, "B");
    TProductPricesModel prices(site.Context(site.product));
    prices.Load();
    prices.SetPerOptionPrices(true);
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.retail)}, {"PriceValue", "10"}})), "");
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)},
                                        {"PriceValue", "8"},
                                        {"OptionItems", site.Key(site.sizes[2], site.colours[0])}})),
              "");
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)},
                                        {"PriceValue", "9"},
                                        {"OptionItems", site.Key(site.sizes[0], site.colours[1])}})),
              "");
    site.Save();

    // Each combination key names one value of every option, so adding an option would change every
    // key; both codes, set at rows 0 and 1, would be lost.
    const TProductOptionsModel::TLoss adding = model.LossOfAdding();
    EXPECT_EQ(adding.Skus, 2);
    EXPECT_NE(model.Question(adding).find("2 combinations"), std::string::npos) << model.Question(adding);
    // Removing Colour loses both codes and the two Trade prices whose keys name a colour; the
    // Retail price names no combination, and the count after the save shows it kept.
    const TProductOptionsModel::TLoss removing = model.LossOfRemoving(site.colour);
    EXPECT_EQ(removing.Skus, 2);
    EXPECT_EQ(removing.Prices, 2);

    // The three rows left are S, M and L, and the codes are dropped from the session, not only
    // from the display.
    model.RemoveOption(site.colour);
    EXPECT_EQ(model.Combinations().Count(), 3u);
    EXPECT_EQ(model.Sku(0), "") << "the SKUs went with the option set";
    site.Save();
    EXPECT_EQ(site.CountOf(kProductOptionClass), 0);
    EXPECT_EQ(site.CountOf(kPriceClass), 1) << "only the price for every combination is left";

    // Unchecking "has options" removes every option and every price naming a value.
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)},
                                        {"PriceValue", "7"},
                                        {"OptionItems", std::to_string(site.sizes[1])}})),
              "");
    // The new Trade row names only M; with no code left, removing every option loses just that
    // price, while the Retail row for every combination stays.
    EXPECT_EQ(model.LossOfRemoving(std::nullopt).Prices, 1);
    EXPECT_EQ(model.Question(model.LossOfRemoving(std::nullopt)),
              "There is price for the option. Do you still want to proceed with delete?")
        << "no stock code left: the prices alone";
    model.SetHasOptions(false);
    site.Save();
    EXPECT_EQ(site.CountOf(kPriceClass), 1);
    // After the reload no option is left; AddOption then takes Size once and refuses it the second
    // time instead of adding it twice.
    model.Load();
    EXPECT_TRUE(model.OptionIds().empty());
    EXPECT_EQ(model.AddOption(site.size), "");
    EXPECT_EQ(model.AddOption(site.size), "The option already exists for the product");
}

TEST(ProductOptions, CancelRestoresOptionsStockCodesAndPrices)
{
    TOptionSite site;
    TProductOptionsModel& model = site.WithOptions();
    model.SetSku(2, "KEEP");
    TProductPricesModel prices(site.Context(site.product));
    prices.Load();
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.retail)}, {"PriceValue", "5"}})), "");
    site.Save();

    // Several kinds of change are stacked in one session: an option removed, a code set, a price
    // deleted and another added; one Cancel must undo all of them.
    model.RemoveOption(site.colour);
    model.SetSku(0, "NEW");
    // The rows are loaded again before Delete(0), so row 0 is the saved Retail price.
    prices.Load();
    prices.Delete(0);
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)}, {"PriceValue", "4"}})), "");
    site.Cancel();

    // Fresh models read after the Cancel get back the saved order Size, Colour, the code at row 2
    // and only the Retail price.
    TProductOptionsModel reopened(site.Context(site.product));
    reopened.Load();
    EXPECT_EQ(reopened.OptionIds(), (std::vector<int>{site.size, site.colour}));
    EXPECT_EQ(reopened.Sku(2), "KEEP");
    TProductPricesModel reread(site.Context(site.product));
    reread.Load();
    ASSERT_EQ(reread.Rows().size(), 1u);
    EXPECT_EQ(reread.Rows()[0].PriceSchedule, site.retail);
    // The main connection still holds one price, so the Trade row added before the Cancel never
    // reached it.
    EXPECT_EQ(site.CountOf(kPriceClass), 1);
}

TEST(ProductPrices, APriceForEveryCombinationMeetsEveryRowOfItsScheduleAndTheCombinationsOwnRowWins)
{
    TOptionSite site;
    site.WithOptions();
    TProductPricesModel prices(site.Context(site.product));
    prices.Load();
    prices.SetPerOptionPrices(true);
    const std::string retail = std::to_string(site.retail);
    const std::string lRed = site.Key(site.sizes[2], site.colours[0]);
    // A Retail answer with no OptionItems, which is a price for every combination.
    const auto every = [&](const char* price) {
        return site.Params({{"PriceSchedule", retail}, {"PriceValue", price}});
    };
    // A row for every combination, then L/Red's own beside it: the own one wins for L/Red.
    ASSERT_EQ(prices.Apply(every("30")), "");
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", retail}, {"PriceValue", "20"}, {"OptionItems", lRed}})), "");
    // Same schedule, same combination and the same default minimum, so it is a duplicate; the
    // message names the schedule by its item name.
    EXPECT_EQ(prices.Apply(site.Params({{"PriceSchedule", retail}, {"PriceValue", "21"}, {"OptionItems", lRed}})),
              "The price for \"Retail\" price schedule already exists");
    // PriceFor(schedule, key, quantity) returns the row that applies: for L/Red at quantity 1 its
    // own row (20) wins over the row for every combination (30).
    ASSERT_NE(prices.PriceFor(site.retail, lRed, 1), nullptr);
    EXPECT_EQ(prices.PriceFor(site.retail, lRed, 1)->PriceValue, 20);
    // An empty key asks for the row for every combination itself.
    EXPECT_EQ(prices.PriceFor(site.retail, "", 1)->PriceValue, 30);

    // A price for every combination, typed or through "Include All Options",
    // meets any Retail row of minimum 0: refused whole, nothing written.
    const auto all = site.Params({{"PriceSchedule", retail}, {"PriceValue", "25"}, {"IncludeAllOptions", "yes"}});
    // RowOfInstance turns the row's instance id into the grid row that Delete takes.
    prices.Delete(prices.RowOfInstance(prices.PriceFor(site.retail, "", 1)->PriceInstanceId));
    ASSERT_EQ(prices.Rows().size(), 1u) << "L/Red's own row is left";
    // It reports 0, not the five combinations that have no Retail row: a single clash refuses
    // every row of the answer.
    EXPECT_EQ(prices.RowsToCreate(all), 0u);
    for (const auto& answer : {every("31"), all})
        EXPECT_EQ(prices.Apply(answer), "The price for \"Retail\" price schedule already exists");
    EXPECT_EQ(prices.Rows().size(), 1u);
    // Another schedule has none: include-all gives it all six.
    const auto allTrade = site.Params({{"PriceSchedule", std::to_string(site.trade)}, {"PriceValue", "25"},
                                       {"IncludeAllOptions", "yes"}});
    // Trade has no rows yet, so include-all makes one row per combination, 6 in all, and the grid
    // goes from 1 row to 7.
    EXPECT_EQ(prices.RowsToCreate(allTrade), 6u);
    ASSERT_EQ(prices.Apply(allTrade), "");
    EXPECT_EQ(prices.Rows().size(), 7u);

    // Minimums 0 and 10 stand side by side; a second 10 is refused.
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", retail},
                                        {"PriceValue", "18"},
                                        {"OptionItems", lRed},
                                        {"IsMinimumQuantity", "yes"},
                                        {"MinimumQuantity", "10"}})),
              "");
    // At quantity 12 the row with minimum 10 applies (18), not the row with minimum 0 (20); at
    // quantity 1 the next line finds the row with minimum 0.
    EXPECT_EQ(prices.PriceFor(site.retail, lRed, 12)->PriceValue, 18);
    const int row = prices.RowOfInstance(prices.PriceFor(site.retail, lRed, 1)->PriceInstanceId);
    // Moving the minimum-0 row to 10 clashes with the row already at 10 for the same schedule and
    // combination, so this message also names the minimum.
    EXPECT_EQ(prices.SetCell(row, prices.MinimumColumn(), "10"),
              "The price for \"Retail\" price schedule and minimum quantity \"10\" already exists");
    // The test reads what the grid shows: a minimum moved away frees its old value at once.
    const int ten = prices.RowOfInstance(prices.PriceFor(site.retail, lRed, 12)->PriceInstanceId);
    // Moving the row at 10 to 20 first frees 10, so the same edit on the other row then succeeds.
    EXPECT_EQ(prices.SetCell(ten, prices.MinimumColumn(), "20"), "");
    EXPECT_EQ(prices.SetCell(row, prices.MinimumColumn(), "10"), "");
    // L/Red now has Retail rows at 10 and 20, so a price for every combination at 10 still
    // clashes.
    EXPECT_EQ(prices.Apply(site.Params({{"PriceSchedule", retail},
                                        {"PriceValue", "17"},
                                        {"IsMinimumQuantity", "yes"},
                                        {"MinimumQuantity", "10"}})),
              "The price for \"Retail\" price schedule already exists")
        << "every combination at 10 meets L/Red's row at 10";
}

TEST(ProductPrices, GridCellsShowAndTakeAmountsAndRefuseWhatIsNoPrice)
{
    TOptionSite site;
    site.WithOptions();
    TProductPricesModel prices(site.Context(site.product));
    prices.Load();
    prices.SetPerOptionPrices(true);
    // With per-option prices on there are 6 columns, two of them the options in their order: Size
    // is column 1 and Colour is column 2.
    ASSERT_EQ(prices.ColumnCount(), 6);
    EXPECT_EQ(prices.Header(1), "Size");
    // OptionItems names only M, one id, so the Colour column of this row has nothing to show.
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.retail)},
                                        {"PriceValue", "12499.99"},
                                        {"QuantityInStock", "0"},
                                        {"OptionItems", std::to_string(site.sizes[1])}})),
              "");
    ASSERT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)},
                                        {"PriceValue", "0"},
                                        {"IsRequestForQuote", "yes"}})),
              "");
    // A zero price without a request for quote is refused, while the 0 with IsRequestForQuote
    // above is kept.
    EXPECT_EQ(prices.Apply(site.Params({{"PriceSchedule", std::to_string(site.trade)}, {"PriceValue", "0"}})),
              "Enter correct price value");

    EXPECT_EQ(prices.Cell(0, 1), "M");
    EXPECT_EQ(prices.Cell(0, 2), "n/a") << "the row names no colour";
    EXPECT_EQ(prices.Cell(0, prices.StockColumn()), "");
    EXPECT_EQ(prices.Cell(0, prices.MinimumColumn()), "(no minimum)");
    // The cell groups the amount with commas; rfind(..., 0) == 0 checks only the start, so any
    // text after the amount does not matter.
    EXPECT_EQ(prices.Cell(0, prices.PriceColumn()).rfind("12,499.99", 0), 0u) << prices.Cell(0, prices.PriceColumn());
    // EditText gives the plain number for editing, without the grouping Cell adds.
    EXPECT_EQ(prices.EditText(0, prices.PriceColumn()), "12499.99");
    EXPECT_EQ(prices.Cell(1, prices.PriceColumn()), "Request For Quote");
    // A request-for-quote row shows its label in the cell but edits as its stored 0.
    EXPECT_EQ(prices.EditText(1, prices.PriceColumn()), "0");
    // Row 0 gives the price dialog 8 name/value entries.
    EXPECT_EQ(prices.DialogParams(0).size(), 8u);
    EXPECT_EQ(ValueOfName(prices.DialogParams(0), "PriceValue"), "12499.99");

    struct Case { const char* typed; const char* error; double stored; };
    // A refused entry leaves 12499.99 in place; "12 499,50" takes the space as a group separator
    // and the comma as the decimal point, giving 12499.5, and the last case puts the first amount
    // back for the checks after the save.
    const Case cases[] = {
        {"0", "Enter correct price value", 12499.99},
        {"abc", "Enter correct price value", 12499.99},
        {"-5", "A price cannot be below zero.", 12499.99},
        {"1.500", "The price \"1.500\" can be read as 1500 or as 1.5: type 1500 or 1.5.", 12499.99},
        {"12 499,50", "", 12499.5},
        {"12499.99", "", 12499.99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prices.SetCell(0, prices.PriceColumn(), c.typed), c.error) << c.typed;
        EXPECT_EQ(prices.Rows()[0].PriceValue, c.stored) << c.typed;
    }
    // The stock column refuses what is not a number with its own message; the 7 taken next is read
    // back after the save.
    EXPECT_EQ(prices.SetCell(0, prices.StockColumn(), "x"), "Enter correct quantity value");
    EXPECT_EQ(prices.SetCell(0, prices.StockColumn(), "7"), "");
    site.Save();

    // Turning per-option prices off hides the columns and keeps what the rows name.
    prices.SetPerOptionPrices(false);
    // Turning it off drops the two option columns and leaves 4, but the row still names M in
    // OptionItems.
    EXPECT_EQ(prices.ColumnCount(), 4);
    EXPECT_EQ(prices.Rows()[0].OptionItems, std::to_string(site.sizes[1]));
    site.Save();
    // Read again from what was saved: the amount, the stock of 7, the request-for-quote flag and
    // the per-option setting turned off all remain.
    TProductPricesModel reread(site.Context(site.product));
    reread.Load();
    EXPECT_EQ(reread.Rows()[0].PriceValue, 12499.99);
    EXPECT_EQ(reread.Rows()[0].QuantityAtStock, 7);
    EXPECT_EQ(reread.Rows()[1].IsRequestForQuote, true);
    EXPECT_FALSE(reread.PerOptionPrices());
}

TEST(PriceDialog, TheAnswerKeepsTheCentsAndRefusesAPriceThatIsNone)
{
    // Each schedule entry pairs a padded name with an id after "==="; ScheduleId finds 12002 among
    // them.
    const std::vector<std::string> schedules = {"    Retail===12001", "       Cost===12005", "    Trade===12002"};
    TPriceEditModel model;
    // An existing row (PriceInstanceId 7) with a minimum of 5 and combination 3;4, so AnyQuantity
    // starts false.
    model.Init({"PriceSchedule=12002", "PriceValue=12499.99", "IsMinimumQuantity=yes", "MinimumQuantity=5",
                "HasDifferentPrices=yes", "PriceInstanceId=7", "OptionItems=3;4"},
               schedules);
    EXPECT_EQ(model.ScheduleId(), 12002);
    EXPECT_FALSE(model.AnyQuantity);
    EXPECT_FALSE(model.IncludeAllEnabled()) << "an existing row names its own combination";
    EXPECT_TRUE(model.OptionPanelVisible());

    struct Case { const char* typed; bool rfq; const char* error; const char* stored; };
    // "1,500" could be either reading and is refused, but "1,5000" has four digits after the
    // comma, so it is no thousands group and reads as 1.5; an empty price with a request for quote
    // stores 0.
    const Case cases[] = {
        {"12499.99", false, "", "12499.99"},
        {"12 499,99", false, "", "12499.99"},
        {"0", false, "Enter correct price value", "0"},
        {"abc", false, "Enter correct price value", "0"},
        {"-5", false, "A price cannot be below zero.", "0"},
        {"1,500", false, "The price \"1,500\" can be read as 1500 or as 1.5: type 1500 or 1.5.", "0"},
        {"1,5000", false, "", "1.5"},
        {"", true, "", "0"},
    };
    // params is new for each case; on every refusal Save still writes "0" as PriceValue and sets
    // reedit to "yes", and OptionItems goes through unchanged.
    for (const Case& c : cases) {
        model.PriceText = c.typed;
        model.RequestForQuote = c.rfq;
        std::vector<std::string> params;
        EXPECT_EQ(model.Save(params), c.error) << c.typed;
        EXPECT_EQ(ValueOfName(params, "PriceValue"), c.stored) << c.typed;
        EXPECT_EQ(ValueOfName(params, "reedit"), *c.error ? "yes" : "") << c.typed;
        EXPECT_EQ(ValueOfName(params, "OptionItems"), "3;4");
        // A request for quote drops the minimum: IsMinimumQuantity becomes "no" although the row
        // had 5.
        EXPECT_EQ(ValueOfName(params, "IsMinimumQuantity"), c.rfq ? "no" : "yes");
    }
    // With an empty currency the label falls back to "currency unknown".
    EXPECT_EQ(TPriceEditModel::PriceLabel(""), "Price (currency unknown)");
}

// "The price for any quantity" unticked with no minimum typed would be stored
// as a price for any quantity and read back ticked: it is refused naming the
// field, and a request for quote, which has no minimum, is not.
TEST(PriceDialog, APriceForAMinimumQuantityNeedsTheMinimum)
{
    TPriceEditModel model;
    model.Init({"PriceSchedule=12001", "PriceValue=4.5", "PriceInstanceId=7"}, {"    Retail===12001"});
    // The row has no IsMinimumQuantity, so the dialog starts with "any quantity" ticked.
    ASSERT_TRUE(model.AnyQuantity);
    struct Case { bool any; bool rfq; const char* minimum; const char* error; const char* isMinimum; };
    // A minimum of 0 is refused like an empty one, 12 is stored as a minimum, and with a request
    // for quote the empty minimum passes.
    const Case cases[] = {
        {true, false, "", "", "no"},
        {false, false, "", "Enter the \"Minimum quantity\", or tick \"The price for any quantity\".", "no"},
        {false, false, "0", "Enter the \"Minimum quantity\", or tick \"The price for any quantity\".", "no"},
        {false, false, "12", "", "yes"},
        {false, true, "", "", "no"},
    };
    for (const Case& c : cases) {
        model.AnyQuantity = c.any;
        model.RequestForQuote = c.rfq;
        model.MinimumText = c.minimum;
        std::vector<std::string> params;
        EXPECT_EQ(model.Save(params), c.error) << c.any << c.rfq << c.minimum;
        EXPECT_EQ(ValueOfName(params, "reedit"), *c.error ? "yes" : "") << c.minimum;
        EXPECT_EQ(ValueOfName(params, "IsMinimumQuantity"), c.isMinimum) << c.minimum;
    }
}

TEST(OptionLibrary, NamesAreUniqueAsTheLibraryNeedsThemInPlaceAndThroughEdit)
{
    TOptionSite site;
    TOptionLibraryModel library(site.Context(TOptionLibraryModel::kRoot));
    library.Load();
    // The fixture made two options, and Size has three values.
    ASSERT_EQ(library.Options().size(), 2u);
    EXPECT_EQ(library.Options()[0].Values.size(), 3u);

    int material = 0;
    // A new option's name is checked against values too: "Red" is already a value of Colour.
    EXPECT_EQ(library.AddOption("Red"), "Option with the name already exists") << "a value's name counts";
    // The new option's id comes back through the pointer.
    EXPECT_EQ(library.AddOption(" Material ", &material), "");
    EXPECT_EQ(library.AddValue(material, "Red"), "") << "two options may each have a Red";
    // Value names must differ within their option regardless of case, so "red" clashes with the
    // Red just added, while Colour's Red did not clash with it.
    EXPECT_EQ(library.AddValue(material, "red"), "Option value with the name already exists");
    // Renaming S to M clashes with its sibling value M.
    EXPECT_EQ(library.Rename(site.sizes[0], "M"), "There already is option value with the name");
    EXPECT_EQ(library.Rename(material, "Colour"), "There already is option with the name");
    EXPECT_EQ(library.Rename(site.sizes[0], "XS"), "");
    site.Save();
    // The new name reaches the item's stored name only with the Save.
    EXPECT_EQ(site.Data().GetItemName(site.sizes[0], site.MainConnection(), ""), "XS");

    // Deleting: not an option with values, not a value a product uses, else at the save.
    EXPECT_FALSE(library.CanDelete(site.size));
    // Giving the product its options and a code makes Size's values used, so deleting S is
    // refused.
    site.WithOptions().SetSku(0, "X");
    site.Save();
    EXPECT_EQ(library.Delete(site.sizes[0]), "Cannot delete the option because some product use it");
    const int red = library.FindOption(material)->Values[0].ItemId;
    // Material's Red is used by no product, so it leaves the model at once (0 values) and the
    // Items table at the save.
    EXPECT_EQ(library.Delete(red), "");
    EXPECT_EQ(library.FindOption(material)->Values.size(), 0u);
    site.Save();
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(red)),
              0);
}

TEST(OptionLibrary, CancelUndoesAddedItemsAndValuesMoveWithTheSave)
{
    TOptionSite site;
    TOptionLibraryModel library(site.Context(TOptionLibraryModel::kRoot));
    library.Load();
    int material = 0;
    ASSERT_EQ(library.AddOption("Material", &material), "");
    // After the Cancel, Forget and then Load rebuild the list, and the id AddOption returned finds
    // nothing.
    site.Cancel();
    library.Forget();
    library.Load();
    EXPECT_EQ(library.FindOption(material), nullptr);

    // S is first, so it cannot move up (-1), and the options themselves cannot move at all.
    EXPECT_FALSE(library.CanMove(site.sizes[0], -1));
    EXPECT_FALSE(library.CanMove(site.size, 1)) << "options keep their places";
    // Moving L up by one puts it before M, so the values read S, L, M, which the reload after the
    // save shows.
    ASSERT_TRUE(library.Move(site.sizes[2], -1));
    site.Save();
    library.Forget();
    library.Load();
    const auto& values = library.FindOption(site.size)->Values;
    EXPECT_EQ(values[1].Name, "L");
    EXPECT_EQ(values[2].Name, "M");
}

}  // namespace
