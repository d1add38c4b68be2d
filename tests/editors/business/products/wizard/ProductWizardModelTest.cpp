// The product wizard's status text on a real catalog: the product editors'
// words with the name typed in the editing language, the caption of a new
// product while that name is blank.
#include "editors/site/SiteModelFixture.h"

#include "editors/business/products/wizard/ProductWizardModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductWizardModel, TheStatusTextNamesTheProductAsTypedOrAsANewOne)
{
    TSiteModelFixture site;
    const TProductWizardModel model(site.Context(0));
    const std::string lang = site.Data().GetDefaultLangCode();
    const std::string name = std::string(TProductWizardModel::kNamePrefix) + lang + "=";
    struct Case {
        std::vector<std::string> params;
        const char* shown;
        const char* why;
    };
    const Case cases[] = {
        {{name + "Desk lamp"}, "Product: Desk lamp", "the name as typed"},
        {{name + " Desk  lamp "}, "Product:  Desk  lamp ", "blanks kept as typed"},
        {{name + "50% $1 \\n off"}, "Product: 50% $1 \\n off", "no placeholder or escape in a name"},
        {{}, "Product: New Product", "no name yet"},
        {{name}, "Product: New Product", "the name emptied"},
        {{name + "  "}, "Product: New Product", "only blanks"},
        {{std::string(TProductWizardModel::kNamePrefix) + "zz=Lampe"}, "Product: New Product",
         "a name in another language only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.StatusText("ProductItemManager", c.params, lang, "New Product"), c.shown) << c.why;
    EXPECT_EQ(model.StatusText("NoSuchManager", {name + "Desk lamp"}, lang, "New Product"), "")
        << "no status text of the definition";
}

}  // namespace
