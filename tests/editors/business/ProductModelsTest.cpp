// The product frames' models on real catalogs: the code kept and tested for
// uniqueness as it will be stored, the tree name, and the one retail price
// of the simple frames, which keeps its cents, is written only when edited,
// never without a schedule, and into the row that applies to every option
// and quantity; the price dialog, the wizard and the simple frames take a
// price by one rule.
#include "editors/site/SiteModelFixture.h"

#include "editors/business/products/MultiColorModel.h"
#include "editors/business/products/ProductPropertiesModel.h"
#include "editors/business/products/ProductSpecsModel.h"
#include "storage/TolvexObjectContext.h"
#include "editors/business/options/PriceEditModel.h"
#include "editors/business/products/RetailPriceModel.h"
#include "editors/business/products/wizard/ProductWizardModel.h"
#include "storage/AbstractCObject.h"
#include "storage/TolvexObjectContext.h"
#include "storage/IdRanges.h"

#include <gtest/gtest.h>

namespace {

// Adds products and price rows and reads committed values back. Each helper ends with Save, so a
// model built afterwards through Context(id) loads committed state, not pending edits.
class TProductSite : public TSiteModelFixture {
public:
    using TSiteModelFixture::TSiteModelFixture;

    // A product with its code and name, committed.
    int AddProduct(const std::string& code, const std::string& name)
    {
        // The tree name is built as "name (code)", the same form TreeName returns. For example,
        // "Kettle" with "AB12" gives "Kettle (AB12)", the form checked again after a code edit
        // below.
        const int id = AddItem(4002, kProductsRoot, name + " (" + code + ")");
        TAbstractCObject* product = Objects().GetObject(id, "Product");
        // The code is written exactly as given, without StoredCode. This lets a test plant two
        // products with the same code, as AProductWhoseCodeCameInTwiceCanStillBeSaved does.
        product->SetLangString("Code", "XXX", code, 0);
        product->SetLangString("Name", Data().GetDefaultLangCode(), name, 0);
        // Commits the product so that its code counts as taken for uniqueness checks made by a
        // later model.
        Save();
        return id;
    }
    // A price row of the product, committed: schedule, price, minimum quantity, an option value.
    int AddPrice(int product, int schedule, double price, int minimum = 0, int optionValue = 0)
    {
        // Each call adds a new sub-object under the product's "Prices" object and never replaces
        // one. So one schedule can hold several rows: a plain one, one with a minimum and one with
        // an option.
        TAbstractCObject* row = Objects().GetObject(product, "Prices")->AddSubObject("Price", "Price", "XXX");
        row->SetLangNumber("PriceSchedule", "XXX", schedule, 0);
        row->SetLangNumber("PriceValue", "XXX", price, 0);
        row->SetLangNumber("MinimumQuantity", "XXX", minimum, 0);
        // The flag follows the minimum. A minimum of 10 sets it true; the default 0 sets it false,
        // so only rows given a positive minimum are marked as quantity-bound.
        row->SetLangBoolean("IsMinimumQuantity", "XXX", minimum > 0, 0);
        // An option value of 0 leaves OptionItemId unwritten. Only a nonzero value ties the row to
        // one option.
        if (optionValue)
            row->SetLangNumber("OptionItemId", "XXX", optionValue, -1);
        // The instance id is taken before Save and returned so that PriceMember can find this
        // exact row in committed storage later.
        const int instance = row->GetInstanceId();
        Save();
        return instance;
    }
    // A committed number of a price row.
    double PriceMember(int product, int instance, int memberId)
    {
        // Queries CNumbers on the main connection rather than the object model. An assertion
        // therefore proves what Store followed by Save actually committed.
        TQueryGuard query(MainConnection());
        query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = :Item AND "
                      "InstanceId = :Instance AND MemberId = :Member");
        query->SetParam("CatalogCode", std::string(kCode));
        query->SetParam("Item", product);
        query->SetParam("Instance", instance);
        query->SetParam("Member", memberId);
        TAbstractRecordset& rows = query->Open(true);
        // Returns -1 when no such number was committed, so a missing member is not mistaken for a
        // stored 0.
        return rows.Eof() ? -1 : VariantToNumber(rows.Field(0));
    }
    int CountPriceRows(int product)
    {
        // Counts committed object instances of class 1004 for the product. A row that was never
        // saved does not count.
        return CountOnMain("SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                           std::to_string(product) + " AND ClassId = 1004");
    }
};

// Sets only Code and Name, leaving every other value at its default, as if only those two fields
// had been typed.
TProductPropertiesModel::TValues Typed(const std::string& code, const std::string& name)
{
    TProductPropertiesModel::TValues values;
    values.Code = code;
    values.Name = name;
    return values;
}

TEST(ProductProperties, TheCodeIsStoredFilteredAndUpperCaseOutsideTheSupplierCatalog)
{
    struct Case { const char* typed; int catalogType; const char* stored; const char* why; };
    const Case cases[] = {
        {"ab-12", 1, "AB-12", "letters upper case"},
        {"ab 12", 1, "AB12", "a blank is dropped"},
        {"x_1.2/3", 1, "X_123", "only letters, digits, - and _ stay"},
        {"\xC3\xA9t\xC3\xA9", 1, "T", "letters beyond ASCII are dropped"},
        {"ab 12.x", 12, "ab 12.x", "the supplier catalog keeps the code as typed"},
    };
    // StoredCode filters per character. For catalog type 1, "x_1.2/3" becomes "X_123": the letter
    // is uppercased, '.' and '/' are dropped, and '_' is kept. For catalog type 12 the input comes
    // back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(TProductPropertiesModel::StoredCode(c.typed, c.catalogType), c.stored) << c.why;
}

TEST(ProductProperties, ACodeIsTestedForUniquenessAsItWillBeStored)
{
    TProductSite site;
    site.AddProduct("AB12", "First");
    const int second = site.AddProduct("CD34", "Second");
    // The model edits the second product, so "AB12" belongs to another product and "CD34" is the
    // product's own code.
    TProductPropertiesModel model(site.Context(second));
    model.Load();

    struct Case { const char* code; const char* name; TProductPropertiesModel::TInvalid invalid; const char* error; };
    const Case cases[] = {
        {"ab 12", "Second", TProductPropertiesModel::ivCode,
         "Product with code \"AB12\" already exists in the catalog"},
        {"A-B12", "Second", TProductPropertiesModel::ivNone, ""},
        {" *", "Second", TProductPropertiesModel::ivCode, "Enter product code"},
        {"CD34", "  ", TProductPropertiesModel::ivName, "Enter product name"},
        {"cd34", "Second", TProductPropertiesModel::ivNone, ""},
    };
    // Each case is judged on its stored form. "ab 12" becomes AB12 and clashes with the first
    // product. "A-B12" keeps its hyphen and is distinct. " *" filters to nothing and asks for a
    // code. "cd34" becomes the product's own CD34 and passes.
    for (const Case& c : cases) {
        model.SetValues(Typed(c.code, c.name));
        TProductPropertiesModel::TInvalid invalid = TProductPropertiesModel::ivNone;
        // Validate returns the message to show and sets the out-parameter to the field in fault. A
        // pass returns "" with ivNone.
        EXPECT_EQ(model.Validate(&invalid), c.error) << c.code;
        EXPECT_EQ(invalid, c.invalid) << c.code;
    }

    // Stored into the objects by a preview, the taken code is still refused at the save.
    model.SetValues(Typed("ab12", "Second"));
    // Store puts AB12 into this product's objects without a save. Validate must still report the
    // first product's code.
    model.Store();
    EXPECT_EQ(model.Validate(), "Product with code \"AB12\" already exists in the catalog");
}

TEST(ProductProperties, AProductWhoseCodeCameInTwiceCanStillBeSaved)
{
    TProductSite site;
    site.AddProduct("DUP", "One");
    const int twin = site.AddProduct("DUP", "Two");
    TProductPropertiesModel model(site.Context(twin));
    model.Load();
    TProductPropertiesModel::TValues values = model.Values();
    values.Description = "changed";
    model.SetValues(values);
    // Only the description changed, and the duplicate "DUP" already stored does not block the
    // save.
    EXPECT_EQ(model.Validate(), "");
}

TEST(ProductProperties, StoreWritesWhatChangedAndTheTreeName)
{
    TProductSite site;
    const int id = site.AddProduct("AB12", "Kettle");
    TProductPropertiesModel model(site.Context(id));
    model.Load();
    // A freshly loaded model reports no changes.
    EXPECT_FALSE(model.IsModified());
    TProductPropertiesModel::TValues values = model.Values();
    values.Code = "ab 13";
    model.SetValues(values);
    // "ab 13" is judged by its stored form AB13, so the tree name reads "Kettle (AB13)" before
    // anything is stored.
    ASSERT_TRUE(model.NameOrCodeChanged());
    EXPECT_EQ(model.TreeName(), "Kettle (AB13)");
    model.Store();
    // After Store, the model's values hold the filtered code rather than the typed one.
    EXPECT_EQ(model.Values().Code, "AB13") << "the edit shows the code as stored";
    site.Save();
    // Reads the committed code back from class 4004 on the product.
    EXPECT_EQ(site.Committed(id, 4004)->GetLangString("Code", "XXX", 0), "AB13");
    // The tree item's own name is committed in the default language as well.
    EXPECT_EQ(site.Data().GetItemName(id, site.MainConnection(), site.Data().GetDefaultLangCode()), "Kettle (AB13)");
}

// A product's measures and weight are numbers: "abc" is refused with the
// field's name and never stored; an accepted one is stored as its round-trip text.
TEST(ProductSpecs, AMeasureThatIsNoNumberIsRefusedAndAnAcceptedOneStoredAsRead)
{
    TProductSite site;
    const int id = site.AddProduct("W-1", "Anvil");
    TProductSpecsModel model(site.Context(id));
    model.Load();
    model.SetValue("Weight", "abc");
    std::string member;
    // Validate stops at the first refused measure and names it through the out-parameter.
    EXPECT_EQ(model.Validate(&member), "\"Weight\" takes a number: \"abc\" is not one.");
    EXPECT_EQ(member, "Weight");
    model.SetValue("Weight", "1.500");
    // "1.500" is refused because its separator could mark either thousands or decimals; the
    // message offers both readings.
    EXPECT_EQ(model.Validate(&member), "\"Weight\" (\"1.500\") can be read as 1500 or as 1.5: type 1500 or 1.5.");
    // "2,5" is taken as 2.5. The check then moves on to Length.
    model.SetValue("Weight", "2,5");
    model.SetValue("Length", "-1");
    // A negative measure is refused even though it parses as a number.
    EXPECT_EQ(model.Validate(&member), "\"Length\" cannot be below 0.");
    EXPECT_EQ(member, "Length");
    model.SetValue("Length", "");
    // An emptied measure passes.
    EXPECT_EQ(model.Validate(&member), "");
    model.Store();
    site.Save();
    // Weight is committed as "2.5", the text of the parsed number rather than the typed "2,5".
    EXPECT_EQ(site.Committed(id, site.Program().ObjectContext().GetClassId("ProductSpecs"))
                  ->GetLangString("Weight", site.Data().GetDefaultLangCode(), 0),
              "2.5");
}

TEST(RetailPrice, WithoutSchedulesNothingIsWritten)
{
    TProductSite site;
    const int id = site.AddProduct("AB12", "Kettle");
    TRetailPriceModel model(site.Context(id));
    model.Load();
    // No item exists under kSchedulesRoot, so the model has no schedule to write to.
    EXPECT_FALSE(model.HasSchedule());
    model.SetPriceText("10");
    model.Store();
    site.Save();
    // Store with a price typed but no schedule commits no row.
    EXPECT_EQ(site.CountPriceRows(id), 0) << "no price row with schedule 0";
}

TEST(RetailPrice, KeepsTheCentsOfWhatWasTyped)
{
    struct Case { const char* typed; double stored; const char* shown; };
    const Case cases[] = {
        {"12499.99", 12499.99, "12499.99"},
        {"12.499,99", 12499.99, "12499.99"},
        {"1000000", 1000000.0, "1000000"},
        {"0,5", 0.5, "0.5"},
    };
    // Each case builds a fresh site, so no row left by an earlier case is read back.
    for (const Case& c : cases) {
        TProductSite site;
        // This is the only schedule, so the model must select it.
        const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
        const int id = site.AddProduct("AB12", "Kettle");
        TRetailPriceModel model(site.Context(id));
        model.Load();
        ASSERT_EQ(model.ScheduleId(), retail);
        EXPECT_EQ(model.ScheduleName(), "Retail");
        model.SetPriceText(c.typed);
        model.SetStockText("5");
        EXPECT_EQ(model.Validate(), "");
        model.Store();
        site.Save();
        // A new model reloads committed storage, so PriceText shows what was saved. For example,
        // "12.499,99" has a dot for thousands and a comma for decimals and comes back as
        // "12499.99".
        TRetailPriceModel again(site.Context(id));
        again.Load();
        EXPECT_EQ(again.PriceText(), c.shown) << c.typed;
        EXPECT_EQ(again.StockText(), "5");
    }
}

TEST(RetailPrice, APriceThatIsNoAmountIsRefusedAndNeverStoredAsZero)
{
    TProductSite site;
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int id = site.AddProduct("AB12", "Kettle");
    const int row = site.AddPrice(id, retail, 20);
    TRetailPriceModel model(site.Context(id));
    model.Load();
    // "1,2,3.4.5" mixes several commas and dots, so it reads as no amount.
    model.SetPriceText("1,2,3.4.5");
    EXPECT_EQ(model.Validate(), "The price \"Retail\" is not a number.");
    model.SetPriceText("");
    EXPECT_EQ(model.Validate(), "Enter the price \"Retail\".") << "an emptied price is named too";
    model.SetPriceText("1,2,3.4.5");
    // Store is called despite the failed validation.
    model.Store();
    site.Save();
    // The committed price stays 20, neither zeroed nor replaced.
    EXPECT_EQ(site.PriceMember(id, row, 1), 20);
    EXPECT_EQ(model.PriceText(), "1,2,3.4.5") << "what was typed stays";
}

TEST(RetailPrice, UpdatesTheRowForAnyQuantityAndEveryOptionOfTheFirstSchedule)
{
    TProductSite site;
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int trade = site.AddItem(2002, kSchedulesRoot, "Trade");
    const int id = site.AddProduct("AB12", "Kettle");
    // The plain row has schedule Retail, no minimum and no option, so it applies to any quantity
    // and every option.
    const int plain = site.AddPrice(id, retail, 10);
    const int tradeRow = site.AddPrice(id, trade, 8);
    // A minimum of 10 marks this row as quantity-bound, so Load passes it over.
    const int minimum = site.AddPrice(id, retail, 9, 10);
    // Tied to one option, so Load passes it over as well.
    const int option = site.AddPrice(id, retail, 11, 0, 130001);

    TRetailPriceModel model(site.Context(id));
    model.Load();
    // Load reads 10 from the plain row, although later rows of the same schedule exist.
    EXPECT_EQ(model.PriceText(), "10") << "not the last row of the schedule";
    model.SetPriceText("12");
    model.Store();
    site.Save();
    // Only the plain row gets the new price. The minimum row, the option row and the Trade row
    // keep 9, 11 and 8.
    EXPECT_EQ(site.PriceMember(id, plain, 1), 12);
    EXPECT_EQ(site.PriceMember(id, minimum, 1), 9);
    EXPECT_EQ(site.PriceMember(id, option, 1), 11);
    EXPECT_EQ(site.PriceMember(id, tradeRow, 1), 8);
    // Still four rows, so the plain row was updated in place and no row was added.
    EXPECT_EQ(site.CountPriceRows(id), 4);
}

// The retail schedule is the first in the schedules' tree, as the published
// pages and the feed take it, not the first made: Retail moved above
// Wholesale is the one the Retail Price edits.
TEST(RetailPrice, TheFirstScheduleIsTheFirstInTreeOrder)
{
    TProductSite site;
    const int wholesale = site.AddItem(2002, kSchedulesRoot, "Wholesale");
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int id = site.AddProduct("AB12", "Kettle");
    // Wholesale is created and priced first.
    site.AddPrice(id, wholesale, 8);
    site.AddPrice(id, retail, 10);
    {
        TQueryGuard query(site.MainConnection());
        // Sets Retail's OrderNum to one below the smallest OrderNum among the schedules' children.
        // Retail then sorts first in the tree while still being the later one created.
        query->SetSQL("UPDATE Items SET OrderNum = (SELECT MIN(OrderNum) - 1 FROM Items WHERE CatalogCode = "
                      ":CatalogCode AND ParentItemId = " + std::to_string(kSchedulesRoot) +
                      ") WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(retail));
        query->SetParam("CatalogCode", std::string(TSiteModelFixture::kCode));
        query->ExecSQL();
    }
    TRetailPriceModel model(site.Context(id));
    model.Load();
    // Tree order, not creation order, picks the schedule: Retail with its price of 10.
    EXPECT_EQ(model.ScheduleId(), retail);
    EXPECT_EQ(model.PriceText(), "10");
}

// The simple frames, the price dialog and the wizard take or refuse a price alike.
TEST(RetailPrice, ThePriceDialogTheWizardAndTheSimpleFramesTakeAPriceByOneRule)
{
    TProductSite site;
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int id = site.AddProduct("AB12", "Kettle");
    site.AddPrice(id, retail, 20);
    // A single wizard is checked against every case; CheckPrice does not change it.
    const TProductWizardModel wizard(site.Context(id));
    struct Case { const char* typed; bool taken; };
    // "12,50" and "1.500,00" are accepted. "0", "-5", "1.500", "abc" and "" are refused by all
    // three, so zero and negatives are not prices, and a lone dot before three digits is
    // ambiguous.
    const Case cases[] = {{"12,50", true}, {"1.500,00", true}, {"0", false}, {"-5", false},
                          {"1.500", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        TRetailPriceModel retailPrice(site.Context(id));
        retailPrice.Load();
        retailPrice.SetPriceText(c.typed);
        EXPECT_EQ(retailPrice.Validate().empty(), c.taken) << c.typed << ": the simple frames";

        TPriceEditModel dialog;
        // The dialog is set up with the schedule parameter and a one-entry schedule list for
        // Retail, so only PriceText differs between cases.
        dialog.Init({"PriceSchedule=" + std::to_string(retail)}, {"Retail===" + std::to_string(retail)});
        dialog.PriceText = c.typed;
        std::vector<std::string> params;
        // Save returns "" when it takes the price and fills params; otherwise it returns the
        // refusal.
        EXPECT_EQ(dialog.Save(params).empty(), c.taken) << c.typed << ": the price dialog";

        const std::vector<std::string> answers{"PriceSchedule=" + std::to_string(retail),
                                               std::string(TProductWizardModel::kPrice) + "=" + c.typed};
        EXPECT_EQ(wizard.CheckPrice(answers).Message.empty(), c.taken) << c.typed << ": the wizard";
    }
}

TEST(RetailPrice, ARequestForQuoteKeepsItsPriceOfNoneWhileTheStockIsEdited)
{
    TProductSite site;
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int id = site.AddProduct("AB12", "Kettle");
    const int row = site.AddPrice(id, retail, 0);
    // Sets IsRequestForQuote on the committed zero-price row through its instance, then saves.
    site.Objects().GetObjectByInstance(id, row)->SetLangBoolean("IsRequestForQuote", "XXX", true, 0);
    site.Save();
    TRetailPriceModel model(site.Context(id));
    model.Load();
    model.SetStockText("4");
    // Validate passes although the row's price is 0, which is refused when typed as "0" in the
    // test above.
    EXPECT_EQ(model.Validate(), "");
    model.Store();
    site.Save();
    // The typed 4 is committed on that same row as member 3.
    EXPECT_EQ(site.PriceMember(id, row, 3), 4);
}

TEST(RetailPrice, AProductWithoutTheRowGetsOneOnlyWhenThePriceIsEdited)
{
    TProductSite site;
    const int retail = site.AddItem(2002, kSchedulesRoot, "Retail");
    const int id = site.AddProduct("AB12", "Kettle");
    // The only row has a minimum of 10, so no row applies to any quantity.
    site.AddPrice(id, retail, 9, 10);

    TRetailPriceModel untouched(site.Context(id));
    untouched.Load();
    // No qualifying row, so the price loads empty.
    EXPECT_EQ(untouched.PriceText(), "");
    untouched.Store();
    site.Save();
    // Storing without editing the price adds no row.
    EXPECT_EQ(site.CountPriceRows(id), 1);

    TRetailPriceModel model(site.Context(id));
    model.Load();
    model.SetPriceText("15");
    model.Store();
    site.Save();
    // Editing the price adds exactly one row beside the minimum row.
    EXPECT_EQ(site.CountPriceRows(id), 2);
    TRetailPriceModel again(site.Context(id));
    again.Load();
    // On reload, the new row is the one read as the price.
    EXPECT_EQ(again.PriceText(), "15");
}

}  // namespace

namespace {

TEST(MultiColor, AChangedColourKeepsItsPlaceAndOnlyTheRemovedRowGoes)
{
    TProductSite site;
    const int id = site.AddProduct("AB12", "Kettle");
    {
        TMultiColorModel model(site.Context(id));
        model.Load();
        for (const char* color : {"FF0000", "00FF00", "FF0000", "0000FF"})
            model.Add(color);
        model.Store();
        site.Save();
    }
    TMultiColorModel model(site.Context(id));
    model.Load();
    // Order and duplicates survive a store and reload, and the reloaded model starts unmodified.
    ASSERT_EQ(model.Colors(), (std::vector<std::string>{"FF0000", "00FF00", "FF0000", "0000FF"}));
    EXPECT_FALSE(model.IsModified());
    // Indexes are zero-based: 1 is green, now changed to yellow.
    model.Change(1, "FFFF00");
    // Index 2 is the second red, so the first red stays.
    model.Remove(2);
    model.Store();
    site.Save();
    TMultiColorModel again(site.Context(id));
    again.Load();
    EXPECT_EQ(again.Colors(), (std::vector<std::string>{"FF0000", "FFFF00", "0000FF"}))
        << "the second colour stays second; the other red stays";
}

}  // namespace
