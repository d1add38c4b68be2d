// The page and script properties models on a real catalog: names and file
// names, the checks before a save, the template choices, visibility written
// with the save and rolled back by a cancel, and the page address.
#include "editors/site/SiteModelFixture.h"

#include "editors/site/page/FrameJavaScriptPropertiesEditorModel.h"
#include "editors/site/page/FramePagePropertiesEditorModel.h"
#include "editors/site/page/FrameSimplePagePropertiesModel.h"

#include "catalog/Tolvex.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TFull = TFramePagePropertiesEditorModel;

class PageProperties : public ::testing::Test {
protected:
    int Home() { return site.Program().GetHomePageId(); }
    int ChildPage(const std::string& name = "Child")
    {
        return site.AddItem(site.Context(Home()).ItemType, Home(), name);
    }
    std::string Committed(int itemId, int classId, const std::string& member, const std::string& lang = "EN")
    {
        return site.Committed(itemId, classId)->GetValueText(member, lang, 0, false);
    }
    bool VisibleOnMain(int itemId) { return site.Data().GetBookkeeping().IsItemVisible(itemId, site.MainConnection()); }
    // The web site address of the FTP settings (catalog property 718).
    void SetSiteAddress(const std::string& address)
    {
        site.Data().SetCatalogProperty(718, address, site.MainConnection());
    }

    TSiteModelFixture site;
};

TEST_F(PageProperties, TheFullTabFiltersTheFileNameAndChecksItAndTheNameBeforeTheSave)
{
    site.Program().SetHostingSite("https://harbour-goods.com");
    const int other = ChildPage("Other");
    {
        TFull taken(site.Context(other), true);
        taken.Load();
        taken.SetAltFileName("about");
        ASSERT_EQ(taken.Validate(), "");
        taken.Store();
        site.Save();
    }
    TFull model(site.Context(Home()), true);
    EXPECT_FALSE(model.ShowsVisibleBox()) << "the home page";
    EXPECT_TRUE(model.ShowsPublishingBoxes());
    model.Load();
    EXPECT_FALSE(model.Name().empty());
    EXPECT_EQ(model.PageUrlError(), "") << "the home page has an address";

    model.SetAltFileName("ab out!.");
    EXPECT_EQ(model.AltFileName(), "about");
    TFull::TInvalid invalid;
    EXPECT_EQ(model.Validate(&invalid), "Alternative page file name \"about\" already exists. Change it.");
    EXPECT_EQ(invalid, TFull::ivAltFileName);
    model.SetAltFileName("my_page-1");
    model.SetName("  ");
    EXPECT_EQ(model.Validate(&invalid), "Enter page name");
    EXPECT_EQ(invalid, TFull::ivName);
    model.SetName("Start");
    ASSERT_EQ(model.Validate(), "");
    model.SetDontPublish(false, true);
    std::string renamed;
    model.Store(&renamed);
    EXPECT_EQ(renamed, "Start");
    site.Save();
    EXPECT_EQ(Committed(Home(), 1, "ItemName"), "Start");
    EXPECT_EQ(Committed(Home(), 1, "AltFileName"), "my_page-1");
    EXPECT_EQ(Committed(Home(), 9, "DontPublishChildren"), "1");
    EXPECT_NE(model.PageUrl().find("my_page-1"), std::string::npos) << model.PageUrl();
}

// The address shown is the page's on the hosting service: the catalog's own
// site address gives it none, and an installation whose hosting service is
// a placeholder has none to show.
TEST_F(PageProperties, ThePageAddressIsOnTheHostingServiceOnly)
{
    SetSiteAddress("https://harbour.example/");
    TFull model(site.Context(Home()), true);
    model.Load();
    EXPECT_EQ(model.PageUrl(), "");
    EXPECT_EQ(model.PageUrlError(), "Not published page.");
    site.Program().SetHostingSite("https://harbour-goods.com");
    TFull again(site.Context(Home()), true);
    again.Load();
    EXPECT_EQ(again.PageUrl(), "https://harbour-goods.com/site/EN/index.html");
    EXPECT_EQ(again.PageUrlError(), "");
}

// Without an address given by the program, the page address comes from the
// hosting service that the settings file names ("Host=" under
// [PublishOnTolvex]), the one the synchronisation talks to, and follows a
// change of the file.
TEST_F(PageProperties, ThePageAddressUsesTheHostingServiceOfTheSettingsFile)
{
    TIniSettings& ini = site.Program().Settings().IniSettings();
    const auto pageUrl = [this] {
        TFull model(site.Context(Home()), true);
        model.Load();
        return model.PageUrl();
    };
    ini.SetString(siPublishOnTolvexHost, "https://harbour-goods.com/");
    EXPECT_EQ(pageUrl(), "https://harbour-goods.com/site/EN/index.html");
    ini.SetString(siPublishOnTolvexHost, "https://host.harbour-goods.com");
    EXPECT_EQ(pageUrl(), "https://host.harbour-goods.com/site/EN/index.html");
    ini.SetString(siPublishOnTolvexHost, "http://www.example.com");
    EXPECT_EQ(pageUrl(), "") << "a placeholder names no hosting service";
}

// A template that no longer exists shows no selection and is stored as the
// default; a template of the page's own that its type's list does not hold (a
// hotel's home page has the body template "Hotel") is offered beside the list
// and kept by a save of another field.
TEST_F(PageProperties, TemplateChoicesStartWithTheDefaultAMissingTemplateIsStoredAsDefaultAndThePagesOwnIsKept)
{
    TFull model(site.Context(Home()), false);
    const auto masters = model.TemplateChoices(TFull::tkMaster);
    ASSERT_GE(masters.size(), 2u) << "the shipped type offers master templates";
    EXPECT_EQ(masters[0].Caption, "[Default Template]");
    EXPECT_EQ(masters[0].TemplateId, 0);

    auto page = site.Committed(Home(), 2);
    page->SetNumber("MasterTemplate", 987654, 0);
    page->Save();
    model.Load();
    EXPECT_EQ(model.SelectedTemplate(TFull::tkMaster), -1) << "no selection";
    model.SetName(model.Name());
    model.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 2, "MasterTemplate"), "0");

    TFull again(site.Context(Home()), false);
    again.Load();
    again.SelectTemplate(TFull::tkMaster, masters[1].TemplateId);
    again.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 2, "MasterTemplate"), std::to_string(masters[1].TemplateId));
    const auto bodies = model.TemplateChoices(TFull::tkBody);
    ASSERT_GE(bodies.size(), 2u) << "the shipped type offers body templates";
    const int unlisted = bodies[1].TemplateId;
    ASSERT_TRUE(std::none_of(masters.begin(), masters.end(),
                             [unlisted](const auto& choice) { return choice.TemplateId == unlisted; }));
    TFull give(site.Context(Home()), false);
    give.Load();
    give.SelectTemplate(TFull::tkMaster, unlisted);
    give.Store();
    site.Save();
    ASSERT_EQ(Committed(Home(), 2, "MasterTemplate"), std::to_string(unlisted));
    TFull own(site.Context(Home()), false);
    own.Load();
    EXPECT_EQ(own.SelectedTemplate(TFull::tkMaster), unlisted);
    ASSERT_TRUE(own.OwnTemplate(TFull::tkMaster).has_value()) << "offered beside the list";
    EXPECT_EQ(own.OwnTemplate(TFull::tkMaster)->TemplateId, unlisted);
    EXPECT_FALSE(own.OwnTemplate(TFull::tkMaster)->Caption.empty());
    EXPECT_FALSE(own.OwnTemplate(TFull::tkBody).has_value()) << "the listed one is not offered twice";
    own.SetName(own.Name() + " 2");
    own.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 2, "MasterTemplate"), std::to_string(unlisted)) << "kept by a save of the name";
}

TEST_F(PageProperties, VisibilityIsWrittenWithTheSaveAndUndoneByACancel)
{
    const int child = ChildPage();
    TFull model(site.Context(child), false);
    EXPECT_TRUE(model.ShowsVisibleBox());
    model.Load();
    ASSERT_TRUE(model.IsVisible());
    model.SetVisible(false);
    EXPECT_TRUE(VisibleOnMain(child)) << "nothing before the save";
    model.Store();
    site.Cancel();
    EXPECT_TRUE(VisibleOnMain(child));

    TFull again(site.Context(child), false);
    again.Load();
    again.SetVisible(false);
    again.Store();
    site.Save();
    EXPECT_FALSE(VisibleOnMain(child));
    EXPECT_EQ(Committed(child, 2, "NotVisible"), "1");
}

TEST_F(PageProperties, ANewPageIsNamedByTheItemManagerAndHasNoAddressYet)
{
    const int child = ChildPage("");
    TFull model(site.Context(child), false);
    model.InitNewItem("New Page");
    model.Load();
    EXPECT_EQ(model.Name(), "New Page");
    EXPECT_EQ(model.PageUrl().find('/'), std::string::npos) << "a new page's id is given at publishing";
    EXPECT_EQ(model.PageUrlError(), "Not published page.");
}

TEST_F(PageProperties, TheSimpleTabStoresTheFileNameAsTypedWithKeywordsAndDescription)
{
    const int child = ChildPage();
    TFrameSimplePagePropertiesModel model(site.Context(child));
    model.Load();
    EXPECT_EQ(model.Name(), "Child");
    model.SetAltFileName("a b.c");
    model.SetKeywords("tea\ncoffee", 1);
    model.SetDescription("All about tea");
    ASSERT_EQ(model.Validate(), "");
    model.Store();
    site.Save();
    EXPECT_EQ(Committed(child, 1, "AltFileName"), "a b.c");
    EXPECT_EQ(Committed(child, 8, "MetaKeywords"), "tea\ncoffee");
    EXPECT_EQ(Committed(child, 8, "UseParentKeywords"), "1");
    EXPECT_EQ(Committed(child, 2, "MetaDescription"), "All about tea");
}

// A file name the simple tab stored as typed is stored by the full tab
// with file-name characters only, also when only the page's name was
// changed there; a save in another language that did not touch the file
// name (only "Visible Page" clicked) makes no row of that language from
// the value it shows through the fallbacks.
TEST_F(PageProperties, TheFullTabStoresOnlyFileNameCharactersAndNoRowForAFileNameLeftAsItWas)
{
    const int child = ChildPage("Contact");
    {
        TFrameSimplePagePropertiesModel simple(site.Context(child));
        simple.Load();
        simple.SetAltFileName("contact us!");
        simple.Store();
        site.Save();
    }
    ASSERT_EQ(Committed(child, 1, "AltFileName"), "contact us!");
    {
        TFull full(site.Context(child), true);
        full.Load();
        full.SetName("Contact Us");
        full.Store();
        site.Save();
    }
    EXPECT_EQ(Committed(child, 1, "AltFileName"), "contactus");
    EXPECT_EQ(Committed(child, 1, "ItemName"), "Contact Us");

    const auto germanRows = [&] {
        return site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                                std::to_string(child) + " AND ClassId = 1 AND LangCode = 'DE'");
    };
    {
        // German as a second data language of the catalog (a row of its language list).
        TQueryGuard query(site.MainConnection());
        query->SetSQL("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, StringValue) SELECT CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                      "IndexId + 1, MemberType, 'DE' FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 601 "
                      "AND ClassId = 601 AND MemberId = 1 ORDER BY IndexId DESC LIMIT 1");
        query->SetParam("CatalogCode", std::string(TSiteModelFixture::kCode));
        query->ExecSQL();
        query->Close();
        site.Data().LoadLanguages(site.MainConnection());
    }
    TModelContext german = site.Context(child);
    german.LangCode = "DE";
    {
        TFull full(german, true);
        full.Load();
        full.SetVisible(!full.IsVisible());
        full.Store();
        site.Save();
    }
    EXPECT_EQ(germanRows(), 0) << "the German file name was left as it was";
    EXPECT_EQ(Committed(child, 1, "AltFileName"), "contactus");
    {
        TFull full(german, true);
        full.Load();
        full.SetAltFileName("kontakt seite");
        full.Store();
        site.Save();
    }
    EXPECT_EQ(Committed(child, 1, "AltFileName", "DE"), "kontaktseite");
}

// The simple tab refuses a taken file name and an empty name with the full
// tab's messages, but names no edit to take the focus.
TEST_F(PageProperties, TheSimpleTabRefusesATakenFileNameOrNoNameWithoutNamingTheEdit)
{
    const int taken = ChildPage("Taken");
    {
        TFull other(site.Context(taken), true);
        other.Load();
        other.SetAltFileName("about");
        other.Store();
        site.Save();
    }
    TFrameSimplePagePropertiesModel model(site.Context(ChildPage()));
    model.Load();
    model.SetAltFileName("about");
    TFull::TInvalid invalid = TFull::ivName;
    EXPECT_EQ(model.Validate(&invalid), "Alternative page file name \"about\" already exists. Change it.");
    EXPECT_EQ(invalid, TFull::ivNone);
    model.SetAltFileName("mine");
    model.SetName(" ");
    invalid = TFull::ivAltFileName;
    EXPECT_EQ(model.Validate(&invalid), "Enter page name");
    EXPECT_EQ(invalid, TFull::ivNone);
}

TEST_F(PageProperties, AScriptsNameAndFileNameServeEveryLanguage)
{
    const int script = site.AddItem(506, 5);
    TFrameJavaScriptPropertiesEditorModel model(site.Context(script));
    model.Load();
    EXPECT_EQ(model.Version(), "Unknown");
    EXPECT_EQ(model.ScriptId(), script);
    model.SetScriptName("Menu script");
    model.SetFileName("menu");
    std::string renamed;
    model.Store(&renamed);
    EXPECT_EQ(renamed, "Menu script");
    site.Save();
    EXPECT_EQ(Committed(script, 1, "ItemName", "XXX"), "Menu script");
    EXPECT_EQ(Committed(script, 1, "AltFileName", "XXX"), "menu");
}

}  // namespace
