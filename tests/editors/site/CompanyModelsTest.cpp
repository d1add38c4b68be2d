// The company frames' models on real catalogs: the record of item 2001 read
// and written through the editing session, the logo and icon choices, the
// city and state lists of the hotel and type-8 catalogs, the all-in-one
// defaults, and a member catalog's record shown read-only and never stored.
#include "common/WellKnownIds.h"
#include "editors/site/SiteModelFixture.h"

#include "editors/site/company/FrameAllCompanyInfoModel.h"
#include "editors/site/company/FrameCompanyAddressModel.h"
#include "editors/site/company/FrameCompanyContactModel.h"
#include "editors/site/company/FrameCompanyEditorModel.h"

#include <gtest/gtest.h>

namespace {

// Reads a member of the stored company record (class 3 of kCompanyItemId) as text in the data's
// default language at index 0, through the main connection, so each assertion sees what a Save
// committed and not the session's pending edits.
std::string CommittedCompany(TSiteModelFixture& site, const std::string& member, const std::string& code = "")
{
    auto object = site.Catalog().GetObjectFactory().GetObjectTyped(
        kCompanyItemId, 3, site.MainConnection(), code.empty() ? TSiteModelFixture::kCode : code);
    return object->GetValueText(member, site.Data().GetDefaultLangCode(), 0, false);
}

TEST(CompanyModels, TheTabsShowTheCreatedRecordAndSaveWhatWasChanged)
{
    TSiteModelFixture site;
    TFrameCompanyEditorModel basic(site.Context(kCompanyItemId), kCompanyItemId, "CommonCompany");
    TFrameCompanyAddressModel address(site.Context(kCompanyItemId), kCompanyItemId, "CommonCompany");
    TFrameCompanyContactModel contact(site.Context(kCompanyItemId), kCompanyItemId, "CommonCompany");
    // All three tabs load the same record from one context; their edits meet only when each one
    // stores and the session saves.
    basic.Load();
    address.Load();
    contact.Load();
    EXPECT_EQ(basic.Value("CompanyName"), "Acme Ltd");
    EXPECT_EQ(contact.Value("CompanyEmail"), "info@acme.test");
    EXPECT_FALSE(basic.CanDeleteLogo());
    EXPECT_FALSE(address.UsesCityList());

    basic.SetValue("CompanyDescription", "Tea and coffee");
    // An id of 0 counts as no image: CanDeleteLogo stays false until a nonzero logo id such as
    // 301001 is chosen.
    basic.SelectLogo(0);
    EXPECT_FALSE(basic.CanDeleteLogo()) << "no image chosen";
    basic.SelectLogo(301001);
    basic.SelectIcon(301002);
    EXPECT_TRUE(basic.CanDeleteLogo());
    address.SetValue("CompanyCountry", "DE");
    address.SetValue("CompanyAddressState", "Bavaria");
    contact.SetValue("CompanyPhone", "+49 1");
    // Every tab must store before the single Save below; a tab left unstored would lose its edits
    // when the session is written.
    for (TCompanyInfoModel* model : std::initializer_list<TCompanyInfoModel*>{&basic, &address, &contact})
        model->Store();
    site.Save();
    EXPECT_EQ(CommittedCompany(site, "CompanyDescription"), "Tea and coffee");
    EXPECT_EQ(CommittedCompany(site, "CompanyLogoImage"), "301001");
    EXPECT_EQ(CommittedCompany(site, "CompanyIcon"), "301002");
    EXPECT_EQ(CommittedCompany(site, "CompanyCountry"), "DE");
    // This catalog uses no state list, so the state is free text and is kept exactly as entered.
    EXPECT_EQ(CommittedCompany(site, "CompanyAddressState"), "Bavaria") << "an edited state is stored as typed";
    EXPECT_EQ(CommittedCompany(site, "CompanyPhone"), "+49 1");

    // A fresh model after the save loads the committed logo id, which proves the earlier Store
    // reached the database and not just the first model.
    TFrameCompanyEditorModel again(site.Context(kCompanyItemId), kCompanyItemId, "CommonCompany");
    again.Load();
    EXPECT_EQ(again.LogoImageId(), 301001);
    again.DeleteLogo();
    EXPECT_FALSE(again.CanDeleteLogo());
    again.Store();
    site.Save();
    // Deleting the logo stores the id 0 as the text "0", not an empty value.
    EXPECT_EQ(CommittedCompany(site, "CompanyLogoImage"), "0");
}

TEST(CompanyModels, CancelLeavesTheRecordAndOnlyAdministratorsAndPowerUsersSave)
{
    TSiteModelFixture site;
    TFrameCompanyContactModel contact(site.Context(kCompanyItemId), kCompanyItemId, "ContactEditor");
    contact.Load();
    contact.SetValue("CompanyEmail", "new@acme.test");
    contact.Store();
    // Cancel drops the stored but unsaved email, so the committed record still holds the created
    // address.
    site.Cancel();
    EXPECT_EQ(CommittedCompany(site, "CompanyEmail"), "info@acme.test");
    // Roles 0 and 1 are the only ones of 0 to 5 that may save; roles 2 to 5 must give false.
    for (int role = 0; role <= 5; ++role)
        EXPECT_EQ(TCompanyInfoModel::CanSave(role), role <= 1) << role;
}

TEST(CompanyModels, TheAllInOneTabSavesItsDefaultsUntouched)
{
    TSiteModelFixture site;
    {
        // A catalog without company name and country.
        auto record = site.Committed(kCompanyItemId, 3);
        // Clearing the name and the country makes Load fall back to defaults for both members.
        record->ClearMember("CompanyName", "");
        record->ClearMember("CompanyCountry", "");
        record->Save();
    }
    ASSERT_EQ(CommittedCompany(site, "CompanyName"), "");
    TFrameAllCompanyInfoModel model(site.Context(kCompanyItemId), kCompanyItemId, "AllCompanyInfoEditor");
    model.Load();
    // Loading filled in defaults, so the model reports a change before the user edits anything;
    // Store writes them unchanged: country "US" and the fixture's catalog code as the name.
    EXPECT_TRUE(model.IsModified());
    EXPECT_EQ(model.Value("CompanyCountry"), "US");
    model.Store();
    site.Save();
    EXPECT_EQ(CommittedCompany(site, "CompanyCountry"), "US");
    EXPECT_EQ(CommittedCompany(site, "CompanyName"), TSiteModelFixture::kCode);
    // The follow-up action names the page editor's properties tab for the given item id, here
    // 100001.
    EXPECT_EQ(TFrameAllCompanyInfoModel::AfterSaveAction(100001),
              "Action=MainPageEditor&TabName=PagePropertiesEditor-properties&ItemId=100001");
}

TEST(CompanyModels, AHotelCatalogChoosesItsCityFromTheListAndKeepsTheCode)
{
    // The fixture is built with catalog type 5, the hotel catalog the test name refers to; only
    // that type switches the address tab to the city list.
    TSiteModelFixture site(5);
    TFrameCompanyAddressModel address(site.Context(kCompanyItemId), kCompanyItemId, "AddressEditor");
    ASSERT_TRUE(address.UsesCityList());
    EXPECT_FALSE(address.UsesStateList());
    address.Load();
    const auto cities = TCompanyInfoModel::CityChoices();
    ASSERT_FALSE(cities.empty());
    // Choosing by code writes the city's caption into the text member and keeps the code
    // separately.
    address.SetCityCode(cities.front().Code);
    EXPECT_EQ(address.Value("CompanyAddressCity"), cities.front().Caption);
    address.Store();
    site.Save();
    EXPECT_EQ(CommittedCompany(site, "CompanyAddressCity"), cities.front().Caption);
    // The caption lands on the company record, while the code is stored on item 6001 as
    // HotelCityCode.
    EXPECT_EQ(site.Committed(kCompanyItemId, 6001)->GetString("HotelCityCode", 0), cities.front().Code);

    TFrameCompanyAddressModel reloaded(site.Context(kCompanyItemId), kCompanyItemId, "AddressEditor");
    reloaded.Load();
    // A reloaded tab finds the code again from item 6001, not by looking up the caption.
    EXPECT_EQ(reloaded.CityCode(), cities.front().Code);
}

TEST(CompanyModels, ACatalogOfTypeEightChoosesTheStateCode)
{
    TSiteModelFixture site(8);
    TFrameCompanyAddressModel address(site.Context(kCompanyItemId), kCompanyItemId, "AddressEditor");
    EXPECT_TRUE(address.UsesStateList());
    EXPECT_FALSE(address.UsesCityList());
    const auto states = TCompanyInfoModel::StateChoices();
    ASSERT_FALSE(states.empty());
    address.Load();
    // Type 8 stores the state's code itself in the state member, in place of free text.
    address.SetValue("CompanyAddressState", states.front().Code);
    address.Store();
    site.Save();
    EXPECT_EQ(CommittedCompany(site, "CompanyAddressState"), states.front().Code);
}

TEST(CompanyModels, AMemberCatalogsRecordIsReadUnderItsOwnCodeAndNeverStored)
{
    TSiteModelFixture site;
    const std::string memberCode = "c#m1";
    TCatalog& catalog = site.Catalog();
    ASSERT_NE(catalog.CreateItem(2, 0, 0, memberCode, site.MainConnection(), kCompanyItemId), 0);
    // The member catalog's company record is created under its own code, apart from the main
    // catalog's record.
    auto record = catalog.GetObjectFactory().CreateObjectTyped(kCompanyItemId, 3, 0, site.MainConnection(), memberCode);
    record->SetLangString("CompanyName", site.Data().GetDefaultLangCode(), "Member Inn", 0);
    record->Save();
    const int member = site.AddItem(5002, 20, "Member");
    // A class 606 record whose CatalogCode is "m1" links the new item to the member catalog; the
    // editor then reads that catalog's record, as the next checks show.
    auto cocMember = catalog.GetObjectFactory().CreateObjectTyped(member, 606, 0, site.MainConnection(),
                                                                  TSiteModelFixture::kCode);
    cocMember->SetString("CatalogCode", "m1", 0);
    cocMember->Save();

    TFrameCompanyEditorModel basic(site.Context(member), member, "VendorInfo");
    // Read-only is known from the context alone, before Load runs.
    EXPECT_TRUE(basic.IsReadOnly());
    basic.Load();
    EXPECT_EQ(basic.RecordCatalogCode(), memberCode);
    EXPECT_EQ(basic.Value("CompanyName"), "Member Inn");
    basic.SetValue("CompanyName", "Changed");
    basic.SelectIcon(5);
    EXPECT_FALSE(basic.CanDeleteIcon()) << "read-only";
    // Store and Save leave both records unchanged: the member's keeps its name and the main
    // catalog's keeps "Acme Ltd".
    basic.Store();
    site.Save();
    EXPECT_EQ(CommittedCompany(site, "CompanyName", memberCode), "Member Inn");
    EXPECT_EQ(CommittedCompany(site, "CompanyName"), "Acme Ltd");
}

}  // namespace
