/*
 * Tests the TReferences lookups that the program-folder fixture serves from its reference
 * database. These cover language names and charsets by code, the sorted language, country and
 * currency lists, the reference lists of a type and language, and the unit lists split into
 * dimensions and weights. Each test gets its own fixture and changes tables through fixture_.Exec
 * before its first lookup, because a list that has already been read keeps its old rows. The last
 * test builds a fixture on its own to check that a reference database that is missing or
 * unreadable throws a fatal exception.
 */
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "storage/AbstractDBConnectionFactory.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class ReferencesTest : public ::testing::Test {
protected:
    TProgramFolderFixture fixture_;
    // Members are initialised in declaration order, so fixture_ must stay above this reference, or
    // it would bind to a fixture not yet built.
    TReferences& references_ = fixture_.references;
};

// Keeps the text before the first '=', so "DE=Germany" gives "DE". A line without '=' is kept
// whole, because substr(0, npos) takes everything.
std::vector<std::string> Names(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (const std::string& line : lines)
        names.push_back(line.substr(0, line.find('=')));
    return names;
}

// Keeps the text after the first '=', so "DE=Germany" gives "Germany". With no '=', npos + 1 wraps
// to 0 and the whole line is returned.
std::vector<std::string> Values(const std::vector<std::string>& lines)
{
    std::vector<std::string> values;
    for (const std::string& line : lines)
        values.push_back(line.substr(line.find('=') + 1));
    return values;
}

}  // namespace

TEST_F(ReferencesTest, FindsALanguageByItsTwoOrThreeLetterCodeInAnyForm)
{
    // Upper case, lower case, surrounding blanks, a tab, and two- or three-letter forms must all
    // resolve to the same language.
    for (const std::string code : {"EN", "en", " en ", "ENG", "eng\t"}) {
        EXPECT_EQ(references_.GetLanguageName(code), "English") << "[" << code << "]";
        EXPECT_EQ(references_.GetLanguageCharset(code), "ANSI");
        EXPECT_EQ(references_.GetWebCharset(code), "utf-8");
    }
    // The native name is compared exactly as stored, as HTML character references.
    EXPECT_EQ(references_.GetLanguageNativeName("DE"), "&#68;&#101;&#117;&#116;&#115;&#99;&#104;");
}

TEST_F(ReferencesTest, AnUnknownLanguageHasNoNamesAndTheDefaultWebCharset)
{
    EXPECT_EQ(references_.GetLanguageName("ZZ"), "");
    EXPECT_EQ(references_.GetLanguageNativeName("ZZ"), "");
    EXPECT_EQ(references_.GetLanguageCharset("ZZ"), "");
    // An unknown code gets empty names but still a web charset, the iso-8859-1 fallback.
    EXPECT_EQ(references_.GetWebCharset("ZZ"), "iso-8859-1");
    fixture_.Exec("tolvex", "UPDATE Languages SET WebCharset = '' WHERE LanguageCode = 'DE'");
    // references_ has already read the languages above, so only a new TReferences sees the emptied
    // charset.
    TReferences fresh(fixture_.settings, SQLiteModules());
    EXPECT_EQ(fresh.GetWebCharset("DE"), "iso-8859-1") << "an empty charset too";
}

TEST_F(ReferencesTest, LanguagesAreListedByName)
{
    // The shipped names all begin with a capital: a name in small letters
    // is placed by an order that ignores case, and after them all by one that does not.
    fixture_.Exec("tolvex", "INSERT INTO Languages (LanguageCode, LanguageName) VALUES ('Q1', 'klingon (test)')");
    // The "stale" entry checks that the fill replaces the list's contents rather than appending to
    // them.
    std::vector<std::string> list = {"stale"};
    references_.FillLanguages(list);
    ASSERT_GT(list.size(), 150u);
    EXPECT_NE(std::find(list.begin(), list.end(), "English===EN"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "(Not specified)===XXX"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), "klingon (test)===Q1"), list.end());
    std::vector<std::string> names;
    for (const std::string& line : list)
        names.push_back(CaptionValue::CaptionOf(line));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
    }));
}

TEST_F(ReferencesTest, ReferenceListsOfATypeAndLanguage)
{
    std::vector<std::string> list = {"stale"};
    references_.FillReferenceList(rtDocumentState, list, false, "");
    EXPECT_EQ(list, (std::vector<std::string>{"Static=Static", "Dynamic=Dynamic"})) << "empty language: EN, by OrderNum";
    references_.FillReferenceList(rtRobots, list, true, "EN");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "Index, follow===index,follow");
    // Unlike GetLanguageName, the language here is not normalised, so "en" matches no rows and the
    // list ends empty.
    references_.FillReferenceList(rtDocumentState, list, false, "en");
    EXPECT_TRUE(list.empty()) << "languages compare exactly";
    references_.FillReferenceList(rtEBayCurrencies, list, false, "XXX");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "0=USD");
    references_.FillReferenceList(rtSeasons, list, false, "DE");
    EXPECT_EQ(list.size(), 12u);
}

TEST_F(ReferencesTest, CountriesAndCurrenciesAreOrderedByName)
{
    const std::vector<std::string>& currencies = references_.GetCurrencies();
    ASSERT_GT(currencies.size(), 100u);
    const std::vector<std::string> names = Values(currencies);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
    }));
    // The codes are out of order while the names are in order, so the list is sorted by name and
    // not by code.
    const std::vector<std::string> codes = Names(currencies);
    EXPECT_FALSE(std::is_sorted(codes.begin(), codes.end()));

    // As for the languages: the shipped country names all begin with a capital.
    fixture_.Exec("tolvex", "INSERT INTO Countries (CountryCode, CountryName) VALUES ('Q1', 'atlantis (test)')");
    const std::vector<std::string>& countries = references_.GetCountries();
    ASSERT_GT(countries.size(), 200u);
    EXPECT_NE(std::find(countries.begin(), countries.end(), "DE=Germany"), countries.end());
    EXPECT_NE(std::find(countries.begin(), countries.end(), "Q1=atlantis (test)"), countries.end());
    const std::vector<std::string> countryNames = Values(countries);
    EXPECT_TRUE(std::is_sorted(countryNames.begin(), countryNames.end(), [](const std::string& a, const std::string& b) {
        return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
    }));
}

TEST_F(ReferencesTest, UnitsOfType1AreDimensionsAndAllOthersWeights)
{
    // ' t ' has type 2 and OrderNum 10, so once trimmed it leads the weights. 'pc' with a NULL
    // type still counts as a weight, and only type 1 gives dimensions, so the dimension list is
    // unchanged.
    fixture_.Exec("tolvex", "INSERT INTO Units (Id, UnitName, UnitType, OrderNum) VALUES "
                            "('st', 'Stones', 3, 15), ('pc', 'Pieces', NULL, 16), (' t ', ' Tonnes ', 2, 10)");
    EXPECT_EQ(references_.GetDimensionUnits(),
              (std::vector<std::string>{"cm=Centimeters", "mm=Millimeters", "m=Meters", "in=Inches", "ft=Feet"}));
    EXPECT_EQ(references_.GetWeightUnits(), (std::vector<std::string>{"t=Tonnes", "kg=Kilograms", "g=Grams",
                                                                      "lbs=Pounds", "oz=Ounces", "st=Stones",
                                                                      "pc=Pieces"}));
}

TEST_F(ReferencesTest, ListsAreReadOnceForTheRun)
{
    const std::string before = references_.GetLanguageName("EN");
    // The first lookup above read the list, and this update is not seen afterwards.
    fixture_.Exec("tolvex", "UPDATE Languages SET LanguageName = 'Changed' WHERE LanguageCode = 'EN'");
    EXPECT_EQ(references_.GetLanguageName("EN"), before);
}

TEST(ReferencesDatabaseTest, AMissingReferenceDatabaseEndsTheProgram)
{
    TProgramFolderFixture fixture(false);
    try {
        // Construction sits outside the try, so the failure must come at this first lookup and not
        // when the fixture is built.
        fixture.references.GetLanguageName("EN");
        FAIL() << "no exception";
    } catch (const EFatalTolvexException& error) {
        EXPECT_STREQ(error.what(), "Cannot open reference database");
    }
    // A file that is no database ends it the same way.
    std::filesystem::create_directories(fixture.DatabasesDir());
    // The file now exists but holds plain text, and opening it fails with the same fatal
    // exception.
    fixture.folder.Write("databases/tolvex.sqlite", "this is not a database");
    EXPECT_THROW(fixture.references.GetReferencesDatabase(), EFatalTolvexException);
}
