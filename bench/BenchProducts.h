/*
 * Writes bench products into an open catalog by two routes. AddProducts issues single-row INSERTs
 * through Exec inside one unit of work, building folders, items, object instances and member
 * values with fixed class and member numbers. TNamedItems instead asks the catalog to create each
 * item and saves its English name through a typed object. AddProduct then fills option and price
 * objects from one object collection and saves them together.
 */
#pragma once
// Products of the benches that drive the product editors, written into an
// open catalog of the shipped type 1: many plain products straight into the
// tables, as an import leaves them, and single products with options and
// price rows through the object model, as the editors store them.
#include "catalog/Catalog.h"
#include "catalog/Tolvex.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/UnitOfWorkScope.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bench_products {

// The first id of the plain products' folders; the products follow from FirstId + 1000.
inline constexpr int kFirstId = 5000000;
// Products per folder. Folder ids run kFirstId + i / 1000 and products start at kFirstId + 1000,
// so counts up to 1,000,000 keep the two id ranges apart.
inline constexpr int kFolderSize = 1000;

// Index 0 gives 5,001,000 and index 2500 gives 5,003,500.
inline int ProductId(int index) { return kFirstId + 1000 + index; }

// Prepares a fresh query per call and binds each named parameter before executing, so bulk callers
// pay that preparation on every row.
inline void Exec(TAbstractDBConnection& connection, const std::string& sql,
                 const std::vector<std::pair<std::string, TVariant>>& params)
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    query->ExecSQL();
}

// Count products written straight into the tables: folders of 1,000 under
// item 11, each product with its names (class 1), its data (class 4004),
// technical details (class 4005) and one price row (classes 4011 and 1004)
// of the schedule.
inline void AddProducts(TAbstractDBConnection& main, const std::string& code, int count, int schedule)
{
    // All inserts share one unit of work on Items, committed once at the end.
    TUnitOfWorkScope unit(main);
    unit.Enter("Items");
    // LinkedItemId is bound to the same :Id, so each item links to itself.
    const std::string item =
        "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, NotVisible, OrderNum, "
        "DontDelete, DontSort, IsSynchronized, UserPriority) VALUES (:C, :Id, :Type, :Parent, :Id, 0, :Order, 0, 0, "
        "0, 0)";
    const std::string instance =
        "INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
        "VALUES (:C, :Id, :Class, :Parent, :Instance)";
    const std::string text =
        "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
        "StringValue) VALUES (:C, :Id, :Class, :Instance, :Member, :Lang, 0, 1, :Value)";
    // LangCode is fixed to XXX here; the member type comes with each call.
    const std::string number =
        "INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
        "NumberValue) VALUES (:C, :Id, :Class, :Instance, :Member, 'XXX', 0, :Type, :Value)";
    int folder = 0;
    for (int i = 0; i < count; ++i) {
        if (i % kFolderSize == 0) {
            folder = kFirstId + i / kFolderSize;
            Exec(main, item, {{"C", code}, {"Id", folder}, {"Type", 2}, {"Parent", 11}, {"Order", folder}});
            Exec(main, instance, {{"C", code}, {"Id", folder}, {"Class", 1}, {"Parent", 0}, {"Instance", 1}});
            Exec(main, text, {{"C", code}, {"Id", folder}, {"Class", 1}, {"Instance", 1}, {"Member", 1},
                              {"Lang", std::string("XXX")}, {"Value", "Line " + std::to_string(i / kFolderSize)}});
        }
        const int id = ProductId(i);
        const std::string productCode = "P" + std::to_string(100000 + i);
        const std::string name = "Product " + std::to_string(i);
        Exec(main, item, {{"C", code}, {"Id", id}, {"Type", 4002}, {"Parent", folder}, {"Order", i}});
        // Instance 4 of class 1004 hangs under instance 3 of class 4011; the other instances are
        // top-level. Each product costs 19 statements, so 1,000 products make 19,003 with their
        // folder's 3.
        for (const auto& [cls, inst, parent] : {std::tuple{1, 1, 0}, std::tuple{4004, 2, 0}, std::tuple{4011, 3, 0},
                                                std::tuple{1004, 4, 3}})
            Exec(main, instance, {{"C", code}, {"Id", id}, {"Class", cls}, {"Parent", parent}, {"Instance", inst}});
        Exec(main, text, {{"C", code}, {"Id", id}, {"Class", 1}, {"Instance", 1}, {"Member", 1},
                          {"Lang", std::string("XXX")}, {"Value", name + " (" + productCode + ")"}});
        Exec(main, text, {{"C", code}, {"Id", id}, {"Class", 4004}, {"Instance", 2}, {"Member", 1},
                          {"Lang", std::string("XXX")}, {"Value", productCode}});
        Exec(main, text, {{"C", code}, {"Id", id}, {"Class", 4004}, {"Instance", 2}, {"Member", 2},
                          {"Lang", std::string("EN")}, {"Value", name}});
        Exec(main, text, {{"C", code}, {"Id", id}, {"Class", 4004}, {"Instance", 2}, {"Member", 3},
                          {"Lang", std::string("EN")}, {"Value", "A fine product, number " + std::to_string(i)}});
        // Technical details, as a product filled in has them.
        Exec(main, instance, {{"C", code}, {"Id", id}, {"Class", 4005}, {"Parent", 0}, {"Instance", 5}});
        // Members number 1 to 6 in the order of the list below.
        int member = 0;
        for (const std::string& detail : {std::string("30"), std::string("20"), std::string("15"), std::string("cm"),
                                          std::string("Steel and glass"), std::string("kitchen, coffee, steel")})
            Exec(main, text, {{"C", code}, {"Id", id}, {"Class", 4005}, {"Instance", 5}, {"Member", ++member},
                              {"Lang", std::string("XXX")}, {"Value", detail}});
        Exec(main, number, {{"C", code}, {"Id", id}, {"Class", 4011}, {"Instance", 3}, {"Member", 2}, {"Type", 105},
                            {"Value", 4.0}});
        // The price grows by 0.01 per index: product 250 gets 12.5.
        Exec(main, number, {{"C", code}, {"Id", id}, {"Class", 1004}, {"Instance", 4}, {"Member", 1}, {"Type", 153},
                            {"Value", 10.0 + i * 0.01}});
        Exec(main, number, {{"C", code}, {"Id", id}, {"Class", 1004}, {"Instance", 4}, {"Member", 2}, {"Type", 102},
                            {"Value", static_cast<double>(schedule)}});
    }
    unit.Commit();
}

// Items made through the catalog object, named in English.
class TNamedItems {
public:
    // Keeps references to the root and the connection, which must outlive the object; the catalog
    // code is copied.
    TNamedItems(TTolvex& root, const std::string& code, TAbstractDBConnection& main)
        : root_(root), code_(code), main_(main)
    {
    }

    int Add(int itemType, int parent, const std::string& name)
    {
        // The catalog makes the item and returns its id. The class-1 object for that id then takes
        // the English name and is saved before the id is returned.
        const int id = root_.Catalog().CreateItem(itemType, parent, 0, code_, main_, 0);
        std::unique_ptr<TTolvexObject> names = root_.Catalog().GetObjectFactory().CreateObjectTyped(id, 1, 0, main_, code_);
        names->SetLangString("ItemName", "EN", name, 0);
        names->Save();
        return id;
    }

    // Options of Values values each, in the library.
    std::vector<int> AddOptions(int count, int values, const std::string& prefix)
    {
        std::vector<int> options;
        for (int o = 0; o < count; ++o) {
            // Options go under item 13 and each value under its option. Only option ids are
            // returned, so a count of 2 with 3 values adds 8 items and yields 2 ids.
            const int option = Add(302, 13, prefix + " option " + std::to_string(o));
            for (int v = 0; v < values; ++v)
                Add(302, option, prefix + " value " + std::to_string(o) + "." + std::to_string(v));
            options.push_back(option);
        }
        return options;
    }

    // A product under Parent with the options (prices per option when there
    // are any) and Rows price rows of the schedule.
    int AddProduct(const std::string& name, const std::vector<int>& options, int rows, int schedule, int parent = 11)
    {
        const int id = Add(4002, parent, name);
        TObjectCollection objects(root_.ObjectContext());
        objects.Open(code_, main_);
        // Both objects come from the one collection, so SaveAll writes their changes together.
        TAbstractCObject* productOptions = objects.GetObject(id, "ProductOptions");
        productOptions->SetLangBoolean("HasOptions", "XXX", !options.empty(), 0);
        for (int option : options)
            productOptions->SetLangNumber("Options", "XXX", option, -1);
        TAbstractCObject* prices = objects.GetObject(id, "Prices");
        prices->SetLangBoolean("HasPricesForEachOption", "XXX", !options.empty(), 0);
        // Row r gets price 10 + r × 0.01 and minimum quantity r, and is flagged as a minimum only
        // from r = 1. Three rows give 10.00, 10.01 and 10.02 for quantities 0, 1 and 2.
        for (int r = 0; r < rows; ++r) {
            TAbstractCObject* row = prices->AddSubObject("Price", "Price", "XXX");
            row->SetLangNumber("PriceSchedule", "XXX", schedule, 0);
            row->SetLangNumber("PriceValue", "XXX", 10 + r * 0.01, 0);
            row->SetLangNumber("MinimumQuantity", "XXX", r, 0);
            row->SetLangBoolean("IsMinimumQuantity", "XXX", r > 0, 0);
        }
        // A failed save is only reported; the item already exists and its id is still returned.
        if (!objects.SaveAll())
            std::fprintf(stderr, "the product %s was not saved\n", name.c_str());
        return id;
    }

private:
    TTolvex& root_;
    std::string code_;
    TAbstractDBConnection& main_;
};

}  // namespace bench_products
