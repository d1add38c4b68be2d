// The crawl's judge, with rows made by hand: one row for each way a field
// keeps what was typed, and one for each kind of fault, so that a change to
// the judge that lets a fault pass fails here at once.
#include "crawl/CrawlJudge.h"

#include <gtest/gtest.h>

namespace {

using namespace crawl;

// One row of the field table: why names the case in the failure message, t is the field as it was
// tried, stored is what the field shows once the item is saved and opened again, and fault is the
// verdict JudgeField must give.
struct TFieldCase {
    const char* why;
    TFieldTry t;
    std::string stored;
    bool fault;
};

// Each case is judged on its own, so one wrong verdict names its own case and the rest still run.
TEST(CrawlJudge, AFieldKeepsWhatWasTypedOrSaysWhy)
{
    // Three hundred characters runs past the 255-character limit that the refusal notes below
    // name.
    const QString longText = QString(300, 'x');
    // What a field that cuts at its limit keeps and shows: exactly 255 of the 300 typed
    // characters.
    const QString cut255 = QString(255, 'x');
    // One character short of what the field showed; stored after a note, this is the partial keep
    // that must count as a fault.
    const QString cut254 = QString(254, 'x');
    // Each case is {why, {key, kind, before, typed, shown, note}, stored, fault}. Keys that start
    // with an item type and tab, such as "4002 Product/Product Info/edtCode", reach field-specific
    // rules; plain "k/..." keys reach only the general ones.
    const std::vector<TFieldCase> cases = {
        // kept
        {"a text as typed", {"1 Page/Basic/edtTitle", TKind::Text, "Old", "Green tea", "Green tea", ""}, "Green tea", false},
        {"a number written as the same number", {"k/edtPrice", TKind::Number, "1", "42", "42", ""}, "42.00 EUR", false},
        {"a choice as chosen", {"k/cbUnit", TKind::Choice, "[0] kg", "[1] g", "[1] g", ""}, "[1] g", false},
        {"a date field is never empty: it keeps the date it shows",
         {"k/dtIntroduced", TKind::Date, "14.03.2027", "", "15.03.2027", ""}, "15.03.2027", false},
        {"a count that shows its none", {"k/edtMinimum", TKind::Number, "3", "", "(no minimum)", ""}, "(no minimum)", false},
        {"emptied where the field's rule makes empty 0", {"6003 Room//edtNumRooms", TKind::Number, "4", "", "", ""}, "0", false},
        {"a text no number where the field's rule makes it 0",
         {"6003 Room/Room Price/edtPrice1", TKind::Number, "4", "abc", "abc", ""}, "0", false},
        {"a name kept in capitals, as the code field writes it",
         {"4002 Product/Product Info/edtCode", TKind::Text, "GT-001", "abc", "ABC", ""}, "ABC", false},
        {"a file name keeps the characters a file name may have",
         {"301 Image/Properties/edtAltFileName", TKind::Text, "a", "Green tea", "Green_tea", ""}, "Green_tea", false},
        // refused with a note, the stored value as it was or as the field kept it and showed
        {"refused with a note, the old value kept",
         {"k/edtName", TKind::Text, "Old", longText, longText, "takes at most 255 characters"}, "Old", false},
        {"refused with a note, what the field kept and showed stored",
         {"k/edtName", TKind::Text, "Old", longText, cut255, "takes at most 255 characters"}, cut255.toStdString(),
         false},
        {"a minus refused with a note, the digits kept", {"k/edtStock", TKind::Number, "1", "-3", "3", "takes digits"}, "3", false},
        // faults
        {"a partial keep behind a note: 254 of the 255 characters shown",
         {"k/edtName", TKind::Text, "Old", longText, cut255, "takes at most 255 characters"}, cut254.toStdString(),
         true},
        {"emptied and stored as 0 without a word", {"4002 Product/Search/edtProductNameLength", TKind::Number, "20", "", "", ""},
         "0", true},
        {"emptied and stored as 0 where the field showed 0 before",
         {"4002 Product/eBay/edtQuantity", TKind::Number, "0", "", "", ""}, "0", true},
        {"a text that is no number stored as 0", {"k/edtShipping", TKind::Text, "5", "abc", "abc", ""}, "0", true},
        {"a number field's letters stored as 0", {"k/edtShipping", TKind::Number, "5", "abc", "abc", ""}, "0", true},
        {"the last character dropped at the save", {"k/edtTitle", TKind::Text, "Old", "Green tea", "Green tea", ""}, "Green te",
         true},
        {"changed while typed without a word", {"k/edtTitle", TKind::Text, "Old", "Green tea", "Green", ""}, "Green", true},
        {"lost: the old value back", {"k/edtTitle", TKind::Text, "Old", "Green tea", "Green tea", ""}, "Old", true},
        {"lost: emptied", {"k/edtTitle", TKind::Text, "Old", "Green tea", "Green tea", ""}, "", true},
        {"a choice not kept", {"k/cbUnit", TKind::Choice, "[0] kg", "[1] g", "[1] g", ""}, "[0] kg", true},
        {"another number stored", {"k/edtPrice", TKind::Number, "1", "42", "42", ""}, "4.2", true},
        {"capitals outside the code field", {"4002 Product/Product Info/edtName", TKind::Text, "a", "abc", "ABC", ""}, "ABC",
         true},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every case is checked even after one fails.
    for (const TFieldCase& c : cases) {
        // Stored goes in as UTF-8 text through fromStdString, the same way cut255 was turned into
        // a std::string in the table.
        const TJudgement judged = JudgeField(c.t, QString::fromStdString(c.stored));
        EXPECT_EQ(judged.fault, c.fault) << c.why << ": " << judged.outcome;
    }
}

// Builds a catalog value with class 1, instance 1 and index 0 fixed and an empty text, so a case
// only states table, item, member, language and column. The brace order must follow
// TCatalogValue's field order: table, column, itemId, classId, memberId, lang, instanceId,
// indexId, text.
TCatalogValue Value(const char* table, int item, int member, const char* lang, const char* column = "StringValue")
{
    return {table, column, item, 1, member, lang, 1, 0, ""};
}

// One catalog change with the save's intent and the verdict JudgeChange must give; before and
// after left as nullopt stand for a row written or a row gone.
struct TChangeCase {
    const char* why;
    TCatalogValue row;
    std::optional<std::string> before;
    std::optional<std::string> after;
    TSaveIntent intent;
    bool fault;
    // Left empty in most cases, so their change carries no language it was copied from.
    std::string copiedFrom = {};  // the language that held the same text before the save
};

// The cases pass no catalog languages, so JudgeChange runs with its default empty set, meaning the
// languages are not known. The cases that depend on known languages follow after the loop.
TEST(CrawlJudge, ACatalogRowChangesOnlyAsTheFieldTypedInItsLanguage)
{
    // The same field typed in English; titleRu below shares its key but is typed in Russian, so
    // two languages can be tested for one field.
    const TFieldEdit titleEn{"1 Page/Basic/edtTitle", TKind::Text, "EN", "Old", "Green tea"};
    const TFieldEdit titleRu{"1 Page/Basic/edtTitle", TKind::Text, "RU", "Old", QString::fromUtf8("Чай")};
    // The field shows "42.00" while the catalog row stores "42"; the case expects these to read as
    // the same number.
    const TFieldEdit priceEn{"4002 Product/Prices/edtPrice", TKind::Number, "EN", "10.5", "42.00"};
    const TFieldEdit emptiedEn{"1 Page/Basic/edtTitle", TKind::Text, "EN", "Old", ""};
    const TFieldEdit choiceEn{"4002 Product/Basic/cbUnit", TKind::Choice, "EN", "[0] kg", "[1] g"};
    // The usual intent: only the English title typed, no values the controls showed before, and no
    // objects made.
    const TSaveIntent typedEn{{titleEn}, {}, {}};
    // Valid cases come first and faults after; the last two cases also set copiedFrom to show
    // whether a copied text is a fault.
    const std::vector<TChangeCase> cases = {
        // what the save was meant to change
        {"the field typed, in its language", Value("CStrings", 4, 2, "EN"), "Old", "Green tea", typedEn, false},
        {"a field of every language", Value("CStrings", 4, 2, "XXX"), "Old", "Green tea", typedEn, false},
        {"the field typed in each of two languages", Value("CStrings", 4, 2, "RU"), std::nullopt, "Чай",
         {{titleEn, titleRu}, {}, {}}, false},
        {"a number written as the field shows it", Value("CNumbers", 4, 3, "EN", "NumberValue"), "10.5", "42",
         {{priceEn}, {}, {}}, false},
        {"an emptied field's row gone", Value("CStrings", 4, 2, "EN"), "Old", std::nullopt, {{emptiedEn}, {}, {}}, false},
        {"a choice's code", Value("CStrings", 4, 7, "EN"), "kg", "g", {{choiceEn}, {}, {}}, false},
        {"a row written with what a field showed", Value("CStrings", 4, 9, "XXX"), std::nullopt, "Tea shop",
         {{titleEn}, {"Tea shop"}, {}}, false},
        {"a row written with none", Value("CNumbers", 4, 9, "XXX", "NumberValue"), std::nullopt, "0", typedEn, false},
        {"bookkeeping: the date of change", Value("Items", 4, 0, "", "DateModified"), "45000.5", "45001.25", {}, false},
        {"bookkeeping: the published flag", Value("Items", 4, 0, "", "IsSynchronized"), "1", "0", {}, false},
        {"bookkeeping: a counter of ids", Value("LocalSequences", 0, 0, "", "LastId"), "100", "101", {}, false},
        {"bookkeeping: the validation flags", Value("Items", 4, 0, "", "UserPriority"), "(null)", "1", {}, false},
        {"an item made by the save (settings kept in an item of their own)", Value("Items", 1511, 0, "", "ItemType"),
         std::nullopt, "1511", typedEn, false},
        {"a text made of the fields typed (a product's tree name)", Value("CStrings", 4, 1, "EN"), "Tea (T-1)",
         "Green tea (GT-001)", {{titleEn, {"k/edtCode", TKind::Text, "EN", "T-1", "GT-001"}}, {}, {}}, false},
        {"a list emptied by a field typed (a language's \"Other\" typed)", Value("CStrings", 4, 1, "EN"), "ar-EG",
         std::nullopt, {{titleEn, {"k/cbDialect", TKind::Choice, "EN", "[3] ar-EG", "[-1] "}}, {}, {}}, false},
        {"a flag of a group stored whole beside a field typed", Value("CNumbers", 4, 8, "XXX", "NumberValue"),
         std::nullopt, "1", typedEn, false},
        // faults
        {"a value overwritten that no field took (the company name wiped)", Value("CStrings", 2001, 1, "EN"), "Haus Düne",
         "", typedEn, true},
        {"a row gone that no field emptied", Value("CStrings", 2001, 1, "EN"), "Haus Düne", std::nullopt, typedEn, true},
        {"a value written into a language nothing was typed in (a fallback stored)", Value("CStrings", 4, 5, "RU"),
         std::nullopt, "Green tea", typedEn, true},
        {"a fallback stored beside a field typed in that language", Value("CStrings", 4, 5, "RU"), std::nullopt,
         "An English description", {{titleEn, titleRu}, {}, {}}, true},
        {"the field's value written into another language", Value("CStrings", 4, 2, "RU"), std::nullopt, "Green tea",
         typedEn, true},
        {"a number written into a language nothing was typed in", Value("CNumbers", 4, 2, "RU", "NumberValue"),
         std::nullopt, "42", typedEn, true},
        {"a text made of a field and more", Value("CStrings", 4, 1, "EN"), "Tea", "Green tea and more", typedEn, true},
        {"a list that shows an entry empties a text", Value("CStrings", 4, 1, "EN"), "ar-EG", std::nullopt,
         {{{"k/cbDialect", TKind::Choice, "EN", "[3] ar-EG", "[4] ar-SA"}}, {}, {}}, true},
        {"another number than the field shows", Value("CNumbers", 4, 3, "EN", "NumberValue"), "10.5", "0", {{priceEn}, {}, {}},
         true},
        {"a choice that empties a text", Value("CStrings", 4, 2, "EN"), "Old", "", {{choiceEn}, {}, {}}, true},
        {"a change where the save was refused or cancelled", Value("CStrings", 4, 2, "EN"), "Old", "Green tea", {}, true},
        {"an item's own column changed", Value("Items", 4, 0, "", "ParentItemId"), "1", "7", typedEn, true},
        {"a fallback the field showed, stored into its language beside a field typed there",
         Value("CStrings", 4, 5, "RU"), std::nullopt, "An English description",
         {{titleEn, titleRu}, {"An English description"}, {}}, true, "EN"},
        {"a text typed in one language written into another where a list was changed",
         Value("CStrings", 4, 5, "RU"), std::nullopt, "Green tea",
         {{titleEn, {"k/cmbLanguage", TKind::Choice, "RU", "[0] en", "[1] ru"}}, {}, {}}, true},
        {"the same text typed in a second language", Value("CStrings", 4, 2, "RU"), std::nullopt, "Green tea",
         {{titleEn, {"1 Page/Basic/edtTitle", TKind::Text, "RU", "", "Green tea"}}, {"Green tea"}, {}}, false, "EN"},
    };
    // The key is the same fixed text for every case, since each change is judged alone and the key
    // is not what is under test here.
    for (const TChangeCase& c : cases) {
        // Aggregate order of TCatalogChange: key, row, before, after, copiedFrom.
        TCatalogChange change{"key", c.row, c.before, c.after, c.copiedFrom};
        const TJudgement judged = JudgeChange(change, c.intent);
        EXPECT_EQ(judged.fault, c.fault) << c.why << ": " << judged.outcome;
    }
    // The catalog's languages known: a row gone in a language the catalog does not have (a first
    // page's name shipped for another language) is not the user's; in one it has, it is lost.
    const std::set<std::string> english{"EN"};
    // RU is in this set, so a Russian row gone counts as lost; with english alone, the German row
    // gone is not the user's doing.
    const std::set<std::string> englishAndRussian{"EN", "RU"};
    // A pointer to a set, so every case can name one of the two sets above without copying it.
    struct TLanguageCase {
        const char* why;
        TCatalogValue row;
        std::optional<std::string> before, after;
        const std::set<std::string>* languages;
        bool fault;
    };
    // The row written in German stays a fault even though the catalog has no German, so an unknown
    // language excuses only a row gone.
    const TLanguageCase byLanguage[] = {
        {"a row gone in a language the catalog does not have", Value("CStrings", 100001, 1, "DE"), "Startseite",
         std::nullopt, &english, false},
        {"a row gone in a language the catalog has", Value("CStrings", 100001, 1, "RU"), "Home RU", std::nullopt,
         &englishAndRussian, true},
        {"a row written in a language the catalog does not have", Value("CStrings", 100001, 1, "DE"), std::nullopt,
         "Green tea", &english, true},
    };
    for (const TLanguageCase& c : byLanguage) {
        TCatalogChange change{"key", c.row, c.before, c.after, ""};
        // Every case is judged against the English-title intent; only the catalog languages differ
        // between cases.
        const TJudgement judged = JudgeChange(change, typedEn, *c.languages);
        EXPECT_EQ(judged.fault, c.fault) << c.why << ": " << judged.outcome;
    }
}

// Keys are opaque strings here: Changes compares values by key, so "a" to "d" stand in for the
// "table|row key|column" form.
TEST(CrawlJudge, TheChangesAreTheRowsWrittenChangedAndGone)
{
    TCatalogRows before = {{"a", Value("CStrings", 1, 1, "EN")}, {"b", Value("CStrings", 1, 2, "EN")},
                           {"c", Value("CStrings", 1, 3, "EN")}};
    before["a"].text = "same";
    before["b"].text = "old";
    before["c"].text = "gone";
    // After starts as a copy: "a" stays the same, "b" gets a new text, "c" is removed and "d" is
    // added. A result of three changes with no entry for "a" shows that an unchanged value is not
    // reported.
    TCatalogRows after = before;
    after["b"].text = "new";
    after.erase("c");
    // Member 4 in Russian, held by no other row, so "d" is only a row written and has no language
    // to be copied from.
    after["d"] = Value("CStrings", 1, 4, "RU");
    after["d"].text = "written";
    // The changes are collected by key, so the test does not depend on the order Changes returns
    // them in.
    std::map<std::string, std::pair<std::optional<std::string>, std::optional<std::string>>> changes;
    for (const TCatalogChange& change : Changes(before, after))
        changes[change.key] = {change.before, change.after};
    const decltype(changes) expected = {{"b", {"old", "new"}}, {"c", {"gone", std::nullopt}}, {"d", {std::nullopt, "written"}}};
    EXPECT_EQ(changes, expected);
}

// Before the save only the English value exists; every other value is written by the save, and
// only the one whose text matches another language of the same member should name that language.
TEST(CrawlJudge, ATextWrittenIntoALanguageNamesTheLanguageThatHeldIt)
{
    TCatalogValue en = Value("CStrings", 4, 5, "EN");
    en.text = "An English description";
    TCatalogValue ru = Value("CStrings", 4, 5, "RU");
    ru.text = en.text;
    // Same item and language but member 6, with a text of its own, so nothing was copied.
    TCatalogValue ruOwn = Value("CStrings", 4, 6, "RU");
    ruOwn.text = "Своё описание";
    // The same text in the XXX language; the expected result gives it no copiedFrom.
    TCatalogValue every = Value("CStrings", 4, 5, "XXX");
    every.text = en.text;
    // Same text and language but member 7, where no other language held a value before, so nothing
    // was copied.
    TCatalogValue otherMember = Value("CStrings", 4, 7, "RU");
    otherMember.text = en.text;
    std::map<std::string, std::string> copied;
    for (const TCatalogChange& change :
         Changes({{"en", en}}, {{"en", en}, {"ru", ru}, {"ru own", ruOwn}, {"every", every}, {"other member", otherMember}}))
        copied[change.key] = change.copiedFrom;
    // "en" is missing because it did not change; the four written rows are all present.
    const std::map<std::string, std::string> expected = {
        {"ru", "EN"}, {"ru own", ""}, {"every", ""}, {"other member", ""}};
    EXPECT_EQ(copied, expected);
}

// The header's rule for an object made again under another instance id, checked with the same
// class, member and language on both sides.
TEST(CrawlJudge, AnObjectMadeAgainUnderAnotherIdIsAChangedValueNotARowGone)
{
    TCatalogValue sku = Value("CStrings", 1, 2, "XXX");
    sku.classId = 4010;
    sku.text = "Green tea";
    // Same class 4010, member 2 and XXX language, but instance 7 and a new text: a row gone plus a
    // row written that should pair up as one changed value.
    TCatalogValue again = sku;
    again.instanceId = 7;
    again.text = "Tea";
    TCatalogValue option = Value("CNumbers", 1, 1, "XXX", "NumberValue");
    option.classId = 4010;
    option.text = "1000006";
    // Moved to instance 7 with the same text, so the pair is no change at all; that is why only
    // one change is expected.
    TCatalogValue optionAgain = option;
    optionAgain.instanceId = 7;
    const std::vector<TCatalogChange> changes =
        Changes({{"sku", sku}, {"option", option}}, {{"sku again", again}, {"option again", optionAgain}});
    // ASSERT stops the test here when the count differs, before changes[0] is read.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].before, "Green tea");
    EXPECT_EQ(changes[0].after, "Tea");
}

}  // namespace
