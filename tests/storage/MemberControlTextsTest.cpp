// What an edit box and its label show for a member of a catalog object:
// the value in the language, the caption and the hint of the class.
#include "storage/MemberControlTexts.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberControlTexts, ValueCaptionAndHintOfTheMemberInTheLanguage)
{
    TCatalogFixture catalog;
    catalog.SetLanguages({"EN", "DE"}, "EN");
    catalog.DeclareClass(10, "Product")
        .Member(1, "Name", 1, mfIsMultiLang)
        .Member(2, "Code", 1)
        .Message(1, 1, "DE", "Produktname")
        .Message(1, 2, "DE", "Der Name, den Besucher sehen")
        .Message(1, 1, "EN", "Product name")
        .Message(2, 2, "DE", "Bestellnummer");
    catalog.AddItem(1001);
    TTolvexObjectFactory factory{catalog.Context()};
    auto object = factory.GetObjectTyped(1001, 10, catalog.Connection(), "");
    object->SetStringById(1, "EN", "Shoes", 0);
    object->SetStringById(1, "DE", "Schuhe", 0);
    object->SetStringById(2, "XXX", "S-100", 0);

    struct TCase {
        const char* tag;
        const char* lang;
        TMemberControlTexts expected;
    };
    const TCase cases[] = {
        {"Name", "DE", {"Schuhe", "Produktname", "Der Name, den Besucher sehen"}},
        {"Name", "EN", {"Shoes", "Product name", ""}},
        // No caption defined: empty, so the label keeps its own.
        {"Code", "DE", {"S-100", "", "Bestellnummer"}},
        {"NoSuchMember", "DE", {"", "", ""}},
    };
    for (const TCase& c : cases) {
        const TMemberControlTexts texts = MemberControlTexts(*object, c.tag, c.lang);
        EXPECT_EQ(texts.Value, c.expected.Value) << c.tag << " " << c.lang;
        EXPECT_EQ(texts.Caption, c.expected.Caption) << c.tag << " " << c.lang;
        EXPECT_EQ(texts.Hint, c.expected.Hint) << c.tag << " " << c.lang;
    }
}

}  // namespace
