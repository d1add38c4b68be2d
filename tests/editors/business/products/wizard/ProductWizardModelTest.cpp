// The name the product wizard's product goes by before it is stored: the
// name typed in the editing language as it stands; none while that name is
// blank, when the product is named as a new one.
#include "editors/business/products/wizard/ProductWizardModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductWizardModel, TheProductGoesByTheNameTypedInTheLanguageShown)
{
    const std::string name = std::string(TProductWizardModel::kNamePrefix) + "EN=";
    struct Case {
        std::vector<std::string> params;
        const char* named;
        const char* why;
    };
    const Case cases[] = {
        {{name + "Desk lamp"}, "Desk lamp", "the name as typed"},
        {{name + " Desk  lamp "}, " Desk  lamp ", "blanks kept as typed"},
        {{"ProductCode=L-7", name + "Lamp", std::string(TProductWizardModel::kNamePrefix) + "DE=Lampe"}, "Lamp",
         "the language's own name"},
        {{}, "", "no name yet"},
        {{name}, "", "the name emptied"},
        {{name + " \t "}, "", "only blanks"},
        {{std::string(TProductWizardModel::kNamePrefix) + "DE=Lampe"}, "", "a name in another language only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TProductWizardModel::TypedName(c.params, "EN"), c.named) << c.why;
}

}  // namespace
