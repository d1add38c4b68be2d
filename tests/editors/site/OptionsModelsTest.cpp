// The catalog options' models on a real catalog: properties written only
// with the save, the size and cart rules, the password change as the login
// sees it, the language list with its default, the effect times, and the
// product feed's settings.
#include "editors/site/SiteModelFixture.h"

#include "editors/site/options/FrameAdvancedOptionsModel.h"
#include "editors/site/options/FrameOptionsEditorModel.h"
#include "editors/site/options/FrameOptionsLocalizeModel.h"
#include "editors/site/options/FrameFroogleModel.h"
#include "publishing/FroogleSettings.h"

#include <gtest/gtest.h>

namespace {

using TBasic = TFrameOptionsEditorModel;

// Each test gets a fresh fixture catalog; Basic opens the options model as user "admin" with the
// given role, so a test can open a second model to see what a save left behind.
class OptionsModels : public ::testing::Test {
protected:
    // Role 0 is the default; the tab test shows role 0 gets the users tab, role 1 may save but
    // cannot change the password, and role 3 may not save.
    TBasic Basic(int role = 0) { return TBasic(site.Context(8), "admin", role); }

    // The fixture owns the catalog and its connections; Save commits whatever the models stored,
    // and Cancel drops it.
    TSiteModelFixture site;
};

TEST_F(OptionsModels, SizesAreWrittenOnlyWhenTheyArePositiveNumbersAndOnlyWithTheSave)
{
    TBasic model = Basic();
    model.Load();
    // Kept because the refused "0" must never reach property 702: the later Store has to leave the
    // old main size in place.
    const std::string mainSize = site.Property(702);
    TBasic::TValues values = model.Values();
    values.MainImageSize = "0";
    values.ThumbnailImageSize = "abc";
    values.LogoImageSize = " 120 ";
    values.StoreDefaultSize = true;
    values.FullImageSize = "800";
    model.SetValues(values);
    // The full-size box is enabled exactly while "default size" is ticked.
    EXPECT_TRUE(model.IsFullSizeEnabled());
    // The frame refuses such a save, naming the first size that is no whole number of pixels.
    TBasic::TSizeBox invalid = TBasic::TSizeBox::None;
    // Main is checked before Thumbnail, so "0" in Main is reported even though "abc" in Thumbnail
    // is also bad.
    EXPECT_EQ(model.Validate(&invalid), "\"Main image\" cannot be below 1.");
    EXPECT_EQ(invalid, TBasic::TSizeBox::Main);
    // Each pair is the text typed into Thumbnail and the refusal expected; Main is set to 240 so
    // Thumbnail is the first bad box.
    const std::pair<const char*, const char*> thumbnails[] = {
        {"-3", "\"Thumbnail\" cannot be below 1."},
        {"abc", "\"Thumbnail\" takes a whole number: \"abc\" is not one."},
        {"1.500", "\"Thumbnail\" takes a whole number: \"1.500\" is not one."},
        {"", "Enter a value for \"Thumbnail\"."}};  // an emptied box is refused, not given its old size
    // accepted still holds Main "0" and Thumbnail "abc"; the save below shows that Store skips
    // sizes that are not positive numbers instead of refusing the save.
    const TBasic::TValues accepted = model.Values();
    for (const auto& [text, refusal] : thumbnails) {
        // Each case starts from the same copy, so one case's text cannot leak into the next.
        TBasic::TValues typed = accepted;
        typed.MainImageSize = "240";
        typed.ThumbnailImageSize = text;
        model.SetValues(typed);
        EXPECT_EQ(model.Validate(&invalid), refusal) << text;
        EXPECT_EQ(invalid, TBasic::TSizeBox::Thumbnail) << text;
    }
    model.SetValues(accepted);
    // Store only stages the values; the check below shows property 704 unchanged until the fixture
    // saves.
    model.Store();
    EXPECT_NE(site.Property(704), "120") << "nothing committed yet";
    site.Save();
    EXPECT_EQ(site.Property(702), mainSize);
    // " 120 " was trimmed and written as 120.
    EXPECT_EQ(site.Property(704), "120");
    EXPECT_EQ(site.Property(703), "800");

    // Ticking "original size" unticks "default size" and clears the default size.
    TBasic again = Basic();
    // A fresh model reads the saved catalog: 703 now holds 800, so "default size" shows ticked.
    again.Load();
    EXPECT_TRUE(again.Values().StoreDefaultSize);
    values = again.Values();
    values.StoreOriginalSize = true;
    // SetValues keeps the two full-size choices exclusive, so ticking "original size" unticks
    // "default size" in the model's values.
    again.SetValues(values);
    EXPECT_FALSE(again.Values().StoreDefaultSize);
    EXPECT_FALSE(again.IsFullSizeEnabled());
    again.Store();
    site.Save();
    // Worked case: "original size" ticked gives 703 "0" and 732 "yes", whatever default size was
    // typed before.
    EXPECT_EQ(site.Property(703), "0") << "full-size images are not scaled to a default size";
    EXPECT_EQ(site.Property(732), "yes");
    TBasic original = Basic();
    original.Load();
    EXPECT_TRUE(original.Values().StoreOriginalSize);
    EXPECT_FALSE(original.Values().StoreDefaultSize);

    // Back to a default size, then neither box ticked: no default size again.
    values = original.Values();
    values.StoreDefaultSize = true;
    values.FullImageSize = "700";
    original.SetValues(values);
    // The reverse also holds: ticking "default size" unticks "original size".
    EXPECT_FALSE(original.Values().StoreOriginalSize);
    original.Store();
    site.Save();
    EXPECT_EQ(site.Property(703), "700");
    EXPECT_EQ(site.Property(732), "no");
    TBasic neither = Basic();
    neither.Load();
    values = neither.Values();
    // With neither box ticked, the save writes 703 as "0" even though 700 was typed earlier.
    values.StoreDefaultSize = false;
    neither.SetValues(values);
    neither.Store();
    site.Save();
    EXPECT_EQ(site.Property(703), "0");
}

// What the full-size choices show for what a catalog stores, and what a save
// without changes writes back: the choice the picture dialogs follow (they
// read 703 alone) shows, and the save makes 732 agree with it.
TEST_F(OptionsModels, TheFullSizeChoiceShownIsTheOneThePictureDialogsFollow)
{
    // Each row pairs a stored 732/703 combination with what the model shows and what an unchanged
    // save writes back.
    const struct {
        const char* Original;  // 732 stored
        const char* FullSize;  // 703 stored
        bool OriginalShown;
        bool DefaultShown;
        const char* OriginalSaved;
        const char* FullSizeSaved;
        const char* Why;
    } cases[] = {
        {"yes", "0", true, false, "yes", "0", "as uploaded, no default size: a new catalog"},
        {"yes", "640", false, true, "no", "640", "both stored: the dialogs scale to 640, so that shows"},
        {"no", "800", false, true, "no", "800", "a default size"},
        {"no", "0", false, false, "no", "0", "neither"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        // The properties are written straight to the catalog, so each row starts from its own
        // stored pair and not from the previous row's save.
        site.Catalog().SetCatalogProperty(732, c.Original, site.MainConnection(), TSiteModelFixture::kCode);
        site.Catalog().SetCatalogProperty(703, c.FullSize, site.MainConnection(), TSiteModelFixture::kCode);
        TBasic model = Basic();
        model.Load();
        EXPECT_EQ(model.Values().StoreOriginalSize, c.OriginalShown);
        EXPECT_EQ(model.Values().StoreDefaultSize, c.DefaultShown);
        EXPECT_EQ(model.IsFullSizeEnabled(), c.DefaultShown);
        EXPECT_EQ(model.Values().FullImageSize, c.FullSize);
        // Every stored combination validates with no error, so a save without changes is never
        // refused.
        EXPECT_EQ(model.Validate(), "");
        // An unchanged SetValues and Store still rewrites 732, e.g. "yes" with 640 is saved as
        // "no" with 640.
        model.SetValues(model.Values());
        model.Store();
        site.Save();
        EXPECT_EQ(site.Property(732), c.OriginalSaved);
        EXPECT_EQ(site.Property(703), c.FullSizeSaved);
    }
}

TEST_F(OptionsModels, AnUnknownCartIsAnOtherCartWhoseNameSurvivesASave)
{
    // A cart name that is none of the known choices.
    site.Catalog().SetCatalogProperty(731, "mycart", site.MainConnection(), TSiteModelFixture::kCode);
    TBasic model = Basic();
    model.Load();
    // An unknown name loads as ctOther with the name kept in OtherCartName, enabling its box and
    // disabling the PayPal account box.
    EXPECT_EQ(model.Values().Cart, TBasic::ctOther);
    EXPECT_EQ(model.Values().OtherCartName, "mycart");
    EXPECT_TRUE(model.IsOtherCartNameEnabled());
    EXPECT_FALSE(model.IsPayPalAccountEnabled());
    model.SetValues(model.Values());
    model.Store();
    site.Save();
    // Storing the unchanged values writes the same name back, not a default cart.
    EXPECT_EQ(site.Property(731), "mycart");

    TBasic::TValues values = model.Values();
    values.Cart = TBasic::ctPayPalBuyItNow;
    values.PayPalAccount = "pay@acme.test";
    model.SetValues(values);
    EXPECT_TRUE(model.IsPayPalAccountEnabled());
    model.Store();
    // The staged PayPal choice is dropped by Cancel, so 731 keeps "mycart".
    site.Cancel();
    EXPECT_EQ(site.Property(731), "mycart") << "cancel drops the change";
    // The flag passed to CartChoices selects the short list of 2 or the full list of 6.
    EXPECT_EQ(TBasic::CartChoices(false).size(), 2u);
    EXPECT_EQ(TBasic::CartChoices(true).size(), 6u);
}

TEST_F(OptionsModels, TabsAndSavingFollowTheRole)
{
    // The third tab depends on the arguments: (false, 0) gives the users tab, (true, 1) gives the
    // advanced tab.
    EXPECT_EQ(TBasic::TabNames(false, 0),
              (std::vector<std::string>{"OptionsEditor-options", "OptionsEditor-localize", "OptionsEditor-users"}));
    EXPECT_EQ(TBasic::TabNames(true, 1), (std::vector<std::string>{"OptionsEditor-options", "OptionsEditor-localize",
                                                                    "OptionsEditor-advanced"}));
    EXPECT_TRUE(TBasic::CanSave(1));
    EXPECT_FALSE(TBasic::CanSave(3));
    EXPECT_FALSE(Basic(1).CanChangePassword());
    EXPECT_EQ(Basic().PasswordButtonCaption(), "Change password for user \"admin\"");
    // The default page name is item 100001's English name, as the catalog data reports it.
    EXPECT_EQ(Basic().DefaultPageName(), site.Data().GetItemName(100001, site.Connection(), "EN"));
}

TEST_F(OptionsModels, AChangedPasswordLogsInAfterTheSaveAndACancelKeepsTheOldOne)
{
    std::string error;
    std::string information;
    {
        TBasic model = Basic();
        model.Load();
        // ChangePassword returns the refusal text, or "" on success, and fills information with a
        // message for the user.
        EXPECT_EQ(model.ChangePassword("abc", information), "Password must be at least 5 chars");
        ASSERT_EQ(model.ChangePassword("opensesame", information), "");
        model.Store();
        // The model is staged and then cancelled inside this block, so it is gone before the login
        // check.
        site.Cancel();
    }
    // CheckUser leaves error empty when the pair logs in, so "secret" still working shows that the
    // cancel kept the old password.
    site.Data().CheckUser(TSiteModelFixture::kCode, "admin", "secret", site.MainConnection(), error);
    EXPECT_EQ(error, "") << "the cancelled change left the old password";
    EXPECT_EQ(site.Program().GetPassword(), "secret");

    TBasic model = Basic();
    model.Load();
    ASSERT_EQ(model.ChangePassword("opensesame", information), "");
    EXPECT_NE(information.find("Vendor Control Panel"), std::string::npos);
    model.Store();
    site.Save();
    // The order matters: Store, then Save, then AfterSave, which is what moves the program's own
    // password to the new one.
    model.AfterSave();
    EXPECT_EQ(site.Program().GetPassword(), "opensesame");
    site.Data().CheckUser(TSiteModelFixture::kCode, "admin", "opensesame", site.MainConnection(), error);
    EXPECT_EQ(error, "");
    // No value of class 602 holds the new password as plain text.
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = 602 "
                               "AND StringValue LIKE '%opensesame%'"), 0);
}

TEST_F(OptionsModels, TheLanguageListKeepsOneDefaultThatIsInTheList)
{
    TFrameOptionsLocalizeModel model(site.Context(8));
    model.Load();
    // The fixture catalog starts with a single language, which is the default.
    ASSERT_EQ(model.Languages().size(), 1u);
    EXPECT_TRUE(model.Languages()[0].IsDefault);
    EXPECT_FALSE(model.CanRemove(0)) << "the last language stays";
    EXPECT_FALSE(TFrameOptionsLocalizeModel::CanAdd("XXX"));
    const std::string first = model.Languages()[0].Code;
    ASSERT_EQ(model.Add("de"), "");
    // Codes are compared without regard to case: "DE" is refused after "de".
    EXPECT_EQ(model.Add("DE"), "The language already available");
    ASSERT_EQ(model.Add("FR"), "");
    // Remove the default: the first row takes the mark.
    for (int row = 0; row < 3; ++row)
        if (model.Languages()[row].IsDefault) {
            model.Remove(row);
            break;
        }
    // Removing the default row moves the default mark to the first remaining row.
    EXPECT_TRUE(model.Languages()[0].IsDefault);
    const std::string expectedDefault = model.Languages()[0].Code;
    model.SetCurrency("EUR");
    // Store reports success as a bool.
    EXPECT_TRUE(model.Store());
    site.Save();
    auto languages = site.Committed(601, 601);
    std::vector<std::string> codes;
    languages->GetValues("LangCode", nullptr, codes);
    EXPECT_EQ(codes.size(), 2u);
    // The first language is missing from the saved list, which shows that it was the default that
    // was removed.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), first), 0);
    EXPECT_EQ(languages->GetString("DefaultLangCode", 0), expectedDefault);
    // The currency set on the language model is saved in property 706.
    EXPECT_EQ(site.Property(706), "EUR");
}

TEST_F(OptionsModels, EffectTimesAreStoredAsTypedAndReloadedAsWholeSeconds)
{
    TFrameAdvancedOptionsModel model(site.Context(8));
    model.Load();
    TFrameAdvancedOptionsModel::TValues values = model.Values();
    values.BoldChat = true;
    values.ChatId = "12345";
    values.Enter = 1001;
    values.EnterTime = "3.5";
    // "Long" is a named time rather than a number.
    values.ExitTime = "Long";
    model.SetValues(values);
    model.Store();
    site.Save();
    auto effects = site.Committed(2001, 14);
    EXPECT_EQ(effects->GetNumber("EnterTime", 0), 3.5);
    // Effect times are stored as numbers: "3.5" is kept as 3.5, and "Long" is stored as 6.
    EXPECT_EQ(effects->GetNumber("ExitTime", 0), 6);
    // Ticking BoldChat stores the chat name "boldchat" in object 2001/15.
    EXPECT_EQ(site.Committed(2001, 15)->GetString("ChatName", 0), "boldchat");

    TFrameAdvancedOptionsModel again(site.Context(8));
    again.Load();
    // A reload shows whole seconds: 3.5 comes back as "3", while 6 comes back as "Long".
    EXPECT_EQ(again.Values().EnterTime, "3");
    EXPECT_EQ(again.Values().ExitTime, "Long");
    EXPECT_EQ(again.Values().Enter, 1001);
    EXPECT_EQ(again.Values().ChatId, "12345");
    values = again.Values();
    values.BoldChat = false;
    again.SetValues(values);
    // Unticking BoldChat disables the chat id box, and the save clears the stored ChatId.
    EXPECT_FALSE(again.IsChatIdEnabled());
    again.Store();
    site.Save();
    EXPECT_EQ(site.Committed(2001, 15)->GetString("ChatId", 0), "");
}

TEST_F(OptionsModels, FeedSettingsCreateTheirItemOnlyWithTheSave)
{
    using TFeed = TFrameFroogleModel;
    // Counts the feed settings item 1511 under parent 0 on the main connection.
    const std::string settingsItem =
        "SELECT COUNT(*) FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = 1511 AND ItemType = 1511 "
        "AND ParentItemId = 0";
    ASSERT_EQ(site.CountOnMain(settingsItem), 0) << "a new catalog has no feed settings";
    TFeed model(site.Context(8));
    model.Load();
    // A catalog without the item loads the default FTP site and empty credentials.
    EXPECT_EQ(model.Values(), (TFeed::TValues{TFroogleSettings::kDefaultFtpSite, "", ""}));
    model.Store();
    site.Save();
    // A store with nothing changed creates no item, even after the save.
    EXPECT_EQ(site.CountOnMain(settingsItem), 0) << "nothing changed, nothing written";

    // Stored: not committed, but shown again by a reload until forgotten.
    const TFeed::TValues typed{"ftp://upload.example.com", "acme", "s3cret"};
    model.SetValues(typed);
    model.Store();
    EXPECT_EQ(site.CountOnMain(settingsItem), 0) << "nothing committed before the save";
    // Load shows the staged values again rather than re-reading the catalog.
    model.Load();
    EXPECT_EQ(model.Values(), typed);

    // Cancelled: no item, and the catalog's values again.
    site.Cancel();
    // Forget drops the staged values after the cancel, so the next Load reads the catalog again.
    model.Forget();
    model.Load();
    EXPECT_EQ(site.CountOnMain(settingsItem), 0);
    EXPECT_EQ(model.Values().UserName, "");

    // Saved: the item under parent 0 with the values, as the export reads them in any language.
    model.SetValues(typed);
    model.Store();
    site.Save();
    EXPECT_EQ(site.CountOnMain(settingsItem), 1);
    // The saved item reads back the same in every language, as the export loads it.
    for (const char* lang : {"EN", "DE"}) {
        const TFroogleSettings committed = TFroogleSettings::Load(site.Program(), site.MainConnection(), lang);
        EXPECT_EQ((TFeed::TValues{committed.FTPSite, committed.UserName, committed.Password}), typed) << lang;
    }

    // A later change rewrites the one item.
    TFeed again(site.Context(8));
    again.Load();
    EXPECT_EQ(again.Values(), typed);
    again.SetValues({typed.FTPSite, "acme2", typed.Password});
    again.Store();
    site.Save();
    // Changing and saving again rewrites the existing item rather than adding a second one.
    EXPECT_EQ(site.CountOnMain(settingsItem), 1);
    EXPECT_EQ(TFroogleSettings::Load(site.Program(), site.MainConnection(), "EN").UserName, "acme2");
}

}  // namespace
