// Figures of the product editors on a catalog of many products (20,000
// unless told, in folders of 1,000 under the product list's root, each with
// its names, code, description, technical details and a retail price), in the program's main
// window as a user meets them:
//   - the product list opened from the View menu, with its tree read;
//   - a product saved after its name was changed, with its validation;
//   - the test whether a changed code is taken.
// Each figure is the median of a few runs. Run offscreen:
//   QT_QPA_PLATFORM=offscreen bench_ProductEditorBench [products]
#include "editors/framework/MainWindowFixture.h"

#include "editors/business/products/ProductPropertiesModel.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/ModelContext.h"
#include "storage/ObjectCollection.h"
#include "storage/QueryGuard.h"
#include "storage/UnitOfWorkScope.h"

#include "BenchProducts.h"
#include "BenchTiming.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

int AddSchedule(TMainWindowFixture& f)
{
    const int id = f.Root().Catalog().CreateItem(2002, 12, 0, f.Data().GetCatalogCode(), f.Main(), 0);
    bench_products::Exec(f.Main(),
                         "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                         "MemberType, StringValue) VALUES (:C, :Id, 1, 1, 1, 'XXX', 0, 1, 'Retail')",
                         {{"C", f.Data().GetCatalogCode()}, {"Id", id}});
    return id;
}

}  // namespace

int main(int argc, char** argv)
{
    const int products = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 20000;
    TMainWindowFixture f(RegisterFrameworkClasses);
    if (const std::string error = f.CreateAndOpen(); !error.empty()) {
        std::fprintf(stderr, "cannot make the catalog: %s\n", error.c_str());
        return 1;
    }
    const double built = Milliseconds([&] { bench_products::AddProducts(f.Main(), f.Data().GetCatalogCode(), products, AddSchedule(f)); });
    std::printf("catalog of %d products written in %.0f ms\n", products, built);

    // The product list, opened from the View menu (another list in between).
    std::vector<double> list;
    for (int run = 0; run < 3; ++run) {
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=12", false);
        QCoreApplication::processEvents();
        list.push_back(Milliseconds([&] {
            f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=11", false);
            QCoreApplication::processEvents();
        }));
    }
    std::printf("%-56s %8.1f ms (limit 1000)\n", "product list opened, tree read", Median(list));

    // A product saved after its name changed, validation included.
    const int product = bench_products::ProductId(products / 2);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(product) +
                                "&TabName=ProductBasicEditor-basic",
                            false);
    QCoreApplication::processEvents();
    auto* name = f.EditorPane()->findChild<QLineEdit*>("edtName");
    if (!name) {
        std::fprintf(stderr, "the product's tab did not open\n");
        return 1;
    }
    std::vector<double> save;
    for (int run = 0; run < 5; ++run) {
        name->selectAll();
        QTest::keyClicks(name, QString("Renamed %1").arg(run));
        save.push_back(Milliseconds([&] { f.Editor().Save(); }));
        if (f.Editor().Context()->IsModified()) {
            std::fprintf(stderr, "the save was refused\n");
            return 1;
        }
    }
    std::printf("%-56s %8.1f ms (limit 150)\n", "product saved with its validation", Median(save));

    // Whether a changed code is taken: the test the save makes.
    TItemEditingContext& context = *f.Editor().Context();
    TModelContext model{f.Root().Catalog(),   f.Data(), context.GetConnection(), context.GetObjectCollection(),
                            f.Data().GetCatalogCode(), "EN"};
    model.ItemId = product;
    TProductPropertiesModel properties(model);
    properties.Load();
    std::vector<double> unique;
    for (int run = 0; run < 21; ++run) {
        TProductPropertiesModel::TValues values = properties.Values();
        values.Code = run % 2 ? "p" + std::to_string(100000 + run) : "new code " + std::to_string(run);
        properties.SetValues(values);
        std::string error;
        unique.push_back(Milliseconds([&] { error = properties.Validate(); }));
        if (error.empty() == (run % 2 == 1)) {
            std::fprintf(stderr, "the code test answered wrongly: \"%s\"\n", error.c_str());
            return 1;
        }
    }
    std::printf("%-56s %8.2f ms (limit 50)\n", "code tested for uniqueness", Median(unique));
    return 0;
}
