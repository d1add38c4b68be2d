// The initial settings model on a real catalog: OK without changes saves
// what is shown and marks the settings done; the language replaces the list
// of a one-language catalog and joins that of a multi-language one once; a
// shop catalog gets its first price schedule.
#include "editors/site/SiteModelFixture.h"

#include "editors/site/options/FrameInitEditorModel.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> LanguageCodes(TSiteModelFixture& site)
{
    std::vector<std::string> codes;
    site.Committed(601, 601)->GetValues("LangCode", nullptr, codes);
    return codes;
}

TEST(InitEditorModel, OkWithoutChangesSavesTheShownValuesAndMarksTheSettingsDone)
{
    TSiteModelFixture site;
    TFrameInitEditorModel model(site.Context(601));
    model.Load();
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.CompanyName(), "Acme Ltd");
    EXPECT_EQ(model.Language(), site.Data().GetDefaultLangCode());
    EXPECT_FALSE(TFrameInitEditorModel::CurrencyChoices().empty());
    EXPECT_FALSE(TFrameInitEditorModel::CountryChoices().empty());
    for (const auto& [caption, code] : TFrameInitEditorModel::LanguageChoices())
        EXPECT_NE(code, "XXX") << "not specified is no catalog language";
    const std::vector<std::string> before = LanguageCodes(site);
    EXPECT_TRUE(model.Store());
    site.Save();
    EXPECT_EQ(site.Property(707), "yes");
    EXPECT_EQ(LanguageCodes(site), before);
}

TEST(InitEditorModel, ALanguageReplacesTheListOfAOneLanguageCatalogAndJoinsAListOnce)
{
    TSiteModelFixture site;
    TFrameInitEditorModel model(site.Context(601));
    model.Load();
    model.SetLanguage(" de ");
    model.SetCurrency("EUR");
    model.SetCountry("DE");
    model.SetCompanyName("Acme GmbH");
    model.Store();
    site.Save();
    EXPECT_EQ(LanguageCodes(site), std::vector<std::string>{"DE"});
    EXPECT_EQ(site.Committed(601, 601)->GetString("DefaultLangCode", 0), "DE");
    EXPECT_EQ(site.Property(706), "EUR");
    EXPECT_EQ(site.Committed(2001, 3)->GetValueText("CompanyCountry", "EN", 0, false), "DE");
    EXPECT_EQ(site.Committed(2001, 3)->GetLangString("CompanyName", "EN", 0), "Acme GmbH");

    // Two languages now; choosing one of them again lists it once.
    auto languages = site.Committed(601, 601);
    languages->SetString("LangCode", "FR", 1);
    languages->Save();
    site.Cancel();  // a new opening reads the languages afresh
    TFrameInitEditorModel again(site.Context(601));
    again.Load();
    again.SetLanguage("FR");
    again.Store();
    site.Save();
    EXPECT_EQ(LanguageCodes(site), (std::vector<std::string>{"DE", "FR"}));
    EXPECT_EQ(site.Committed(601, 601)->GetString("DefaultLangCode", 0), "FR");
}

// The texts of a one-language catalog follow its language: a page stored
// in the old language only (as a site imported at the creation is) moves
// whole, a list of several values with it; a member the new language holds
// already keeps its own value; a catalog of several languages moves nothing.
TEST(InitEditorModel, TheTextsOfAOneLanguageCatalogFollowItIntoItsNewLanguage)
{
    TSiteModelFixture site;
    const std::string lang = site.Data().GetDefaultLangCode();
    ASSERT_EQ(lang, "EN");
    const int imported = site.AddItem(401, 1, "Pier");
    const int own = site.AddItem(401, 1, "Harbour");
    {
        auto names = site.Committed(own, 1);
        names->SetLangString("ItemName", "DE", "Hafen", 0);
        names->Save();
        auto design = site.Catalog().GetObjectFactory().CreateObjectTyped(imported, 17, 0, site.MainConnection(),
                                                                          TSiteModelFixture::kCode);
        design->SetLangString("SourceCode", "EN", "<html><body>Pier</body></html>", 0);
        design->Save();
        // A member with several values in each language.
        auto payments = site.Catalog().GetObjectFactory().CreateObjectTyped(imported, 6010, 0, site.MainConnection(),
                                                                            TSiteModelFixture::kCode);
        payments->SetLangString("Payments", "EN", "cash", 0);
        payments->SetLangString("Payments", "EN", "visa", 1);
        payments->Save();
    }
    {
        // Published as they are.
        TQueryGuard published(site.MainConnection());
        published->SetSQL("UPDATE Items SET IsSynchronized = 1 WHERE CatalogCode = :CatalogCode");
        published->SetParam("CatalogCode", std::string(TSiteModelFixture::kCode));
        published->ExecSQL();
    }
    TFrameInitEditorModel model(site.Context(601));
    model.Load();
    model.SetLanguage("DE");
    model.Store();
    site.Save();
    site.Data().LoadLanguages(site.MainConnection());  // as the save of the window has the catalog do
    EXPECT_EQ(site.Data().GetItemName(imported, site.MainConnection(), "DE"), "Pier");
    EXPECT_EQ(site.Committed(imported, 17)->GetLangString("SourceCode", "DE", 0), "<html><body>Pier</body></html>");
    std::vector<std::string> payments;
    site.Committed(imported, 6010)->GetLangValues("Payments", "DE", nullptr, payments);
    EXPECT_EQ(payments, (std::vector<std::string>{"cash", "visa"})) << "the whole list";
    EXPECT_EQ(site.Data().GetItemName(own, site.MainConnection(), "DE"), "Hafen") << "its own German name";
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(own) + " AND LangCode = 'EN' AND StringValue = 'Harbour'"),
              1)
        << "the English name of a page with a German one stays";
    const std::string unpublished =
        "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND IsSynchronized = 0 AND ItemId = ";
    EXPECT_EQ(site.CountOnMain(unpublished + std::to_string(imported)), 1) << "its texts changed: published again";
    EXPECT_EQ(site.CountOnMain(unpublished + std::to_string(own)), 0) << "nothing of it moved";

    // Two languages: choosing another default moves nothing.
    auto languages = site.Committed(601, 601);
    languages->SetString("LangCode", "FR", 1);
    languages->Save();
    site.Cancel();
    TFrameInitEditorModel again(site.Context(601));
    again.Load();
    again.SetLanguage("FR");
    again.Store();
    site.Save();
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(imported) + " AND LangCode = 'FR'"),
              0);
}

// A new shop catalog gets "Retail" in the currency chosen, once; a catalog
// with a schedule of its own gets none.
TEST(InitEditorModel, ANewShopCatalogGetsTheRetailScheduleInItsCurrency)
{
    TSiteModelFixture site;
    const std::string schedules = "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = 2002";
    ASSERT_EQ(site.CountOnMain(schedules), 0);
    for (int time = 0; time < 2; ++time) {
        TFrameInitEditorModel model(site.Context(601));
        model.Load();
        model.SetCurrency("NOK");
        model.Store();
        site.Save();
    }
    ASSERT_EQ(site.CountOnMain(schedules), 1) << "the second OK makes no second one";
    const int retail = site.CountOnMain("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = 2002 "
                                        "AND ParentItemId = 12");
    EXPECT_EQ(site.Data().GetItemName(retail, site.MainConnection(), site.Data().GetDefaultLangCode()), "Retail");
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(retail) + " AND ClassId = 6 AND MemberId = 1 AND StringValue = 'NOK'"),
              1);

    TSiteModelFixture other;
    other.AddItem(2002, 12, "Public");
    TFrameInitEditorModel model(other.Context(601));
    model.Load();
    model.Store();
    other.Save();
    EXPECT_EQ(other.CountOnMain(schedules), 1);
}

}  // namespace
