// The meta tags models on a real catalog: groups kept by the page or left to
// its parent, the expiry date's stored form, the effect times, and the rules
// between the language choices and their "Other" texts.
#include "editors/site/SiteModelFixture.h"

#include "editors/site/page/FramePageMetaTagsModel.h"
#include "editors/site/page/FrameSimplePageMetaTagsModel.h"

#include <gtest/gtest.h>

namespace {

using TMetaTagsModel = TFramePageMetaTagsModel;

// Each test gets a fresh fixture catalog in the site member. A model is built from a page context,
// filled by Load, changed, written by Store, and its values reach the committed rows only after
// site.Save.
class MetaTagsModel : public ::testing::Test {
protected:
    // The home page sits directly under the web tree root, so the models show it no parent boxes.
    int Home() { return site.Program().GetHomePageId(); }
    // A page of the home page's type under the home page.
    int ChildPage()
    {
        // Reusing the home page's item type gives the child the same meta tag classes, so each of
        // its groups can be left to the parent.
        const int type = site.Context(Home()).ItemType;
        return site.AddItem(type, Home(), "Child");
    }
    std::string Committed(int itemId, int classId, const std::string& member)
    {
        // Reads the committed text in the catalog's default language at index 0, so the checks see
        // what Save wrote rather than the model's own state.
        return site.Committed(itemId, classId)->GetValueText(member, site.Data().GetDefaultLangCode(), 0, false);
    }

    TSiteModelFixture site;
};

TEST_F(MetaTagsModel, APageUnderTheWebTreeRootKeepsEveryGroupAsItsOwn)
{
    TMetaTagsModel model(site.Context(Home()));
    // At the root there is no parent to inherit from, so every group is editable.
    EXPECT_FALSE(model.ShowsParentBoxes());
    model.Load();
    for (int group = 0; group < TMetaTagsModel::mgGroupCount; ++group)
        EXPECT_TRUE(model.IsEditable(static_cast<TMetaTagsModel::TGroup>(group))) << group;
    // Ticking a box that is not shown is ignored, and UsesParent stays false.
    model.SetUseParent(TMetaTagsModel::mgDocument, true);
    EXPECT_FALSE(model.UsesParent(TMetaTagsModel::mgDocument)) << "no box to tick";

    model.SetValue(TMetaTagsModel::mgBasic, "Title", "Welcome");
    model.SetValue(TMetaTagsModel::mgBasic, "MetaKeywords", "tea, coffee");
    model.SetValue(TMetaTagsModel::mgDocument, "Author", "Ann");
    model.SetValue(TMetaTagsModel::mgSearchEngine, "Revisit", "7");
    model.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 2, "Title"), "Welcome");
    EXPECT_EQ(Committed(Home(), 8, "MetaKeywords"), "tea, coffee");
    EXPECT_EQ(Committed(Home(), 10, "Author"), "Ann");
    EXPECT_EQ(Committed(Home(), 12, "Revisit"), "7");
    // All seven classes get NotUseParentProperties "1", including those with no value set, because
    // every group is kept as the page's own.
    for (int classId : {2, 8, 10, 11, 12, 13, 14})
        EXPECT_EQ(Committed(Home(), classId, "NotUseParentProperties"), "1") << classId;
}

TEST_F(MetaTagsModel, ANewChildPageLeavesEveryGroupToItsParentUntilOneIsUnticked)
{
    const int child = ChildPage();
    TMetaTagsModel model(site.Context(child));
    ASSERT_TRUE(model.ShowsParentBoxes());
    model.Load();
    for (int group = 0; group < TMetaTagsModel::mgGroupCount; ++group)
        EXPECT_TRUE(model.UsesParent(static_cast<TMetaTagsModel::TGroup>(group))) << group;

    // Unticking only the document group makes class 10 the only one written, holding Author and
    // the flag.
    model.SetUseParent(TMetaTagsModel::mgDocument, false);
    model.SetValue(TMetaTagsModel::mgDocument, "Author", "Bob");
    model.Store();
    site.Save();
    EXPECT_EQ(Committed(child, 10, "Author"), "Bob");
    EXPECT_EQ(Committed(child, 10, "NotUseParentProperties"), "1");
    // Counts the child's number rows outside class 10. Zero shows that the groups left to the
    // parent wrote no rows.
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(child) + " AND ClassId <> 10"), 0)
        << "the groups left to the parent store nothing";

    // Ticking the box again clears the group.
    TMetaTagsModel again(site.Context(child));
    again.Load();
    EXPECT_FALSE(again.UsesParent(TMetaTagsModel::mgDocument));
    EXPECT_EQ(again.Value(TMetaTagsModel::mgDocument, "Author"), "Bob");
    // Ticking the box again empties the group's values, and the flag is stored as "0".
    again.SetUseParent(TMetaTagsModel::mgDocument, true);
    again.Store();
    site.Save();
    EXPECT_EQ(Committed(child, 10, "Author"), "");
    EXPECT_EQ(Committed(child, 10, "NotUseParentProperties"), "0");
}

TEST_F(MetaTagsModel, ExpiryDatesAndEffectTimesKeepTheirStoredForms)
{
    TMetaTagsModel::TDateTime date;
    ASSERT_TRUE(TMetaTagsModel::ParseExpiry("Sat, 01 Jan 2000 10:30:00 GMT", date));
    EXPECT_EQ(date, (TMetaTagsModel::TDateTime{2000, 1, 1, 10, 30, 0}));
    EXPECT_EQ(TMetaTagsModel::FormatExpiry(date), "Sat, 01 Jan 2000 10:30:00 GMT");
    EXPECT_FALSE(TMetaTagsModel::ParseExpiry("next Tuesday", date));
    // A 31 February is refused, so the calendar date is checked as well as the text's shape.
    EXPECT_FALSE(TMetaTagsModel::ParseExpiry("Mon, 31 Feb 2000 10:30:00 GMT", date));
    EXPECT_EQ(date, (TMetaTagsModel::TDateTime{2000, 1, 1, 10, 30, 0})) << "an unreadable value leaves the date";

    TMetaTagsModel model(site.Context(Home()));
    model.Load();
    // The absolute choice stores Expires "1" and the formatted date as ExpiresValue in class 11.
    // The RFC 850 choice below stores "2" and the text as typed.
    model.SetExpiry(TMetaTagsModel::exAbsolute);
    model.SetExpiryDate({2000, 1, 1, 10, 30, 0});
    model.SetValue(TMetaTagsModel::mgEffects, "Enter", "1001");
    model.SetValue(TMetaTagsModel::mgEffects, "EnterTime", "3");
    // "3" is stored as typed, while the named time "Medium" is stored as "4" in class 14 and reads
    // back as "Medium".
    model.SetValue(TMetaTagsModel::mgEffects, "ExitTime", "Medium");
    model.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 11, "Expires"), "1");
    EXPECT_EQ(Committed(Home(), 11, "ExpiresValue"), "Sat, 01 Jan 2000 10:30:00 GMT");
    EXPECT_EQ(Committed(Home(), 14, "EnterTime"), "3");
    EXPECT_EQ(Committed(Home(), 14, "ExitTime"), "4");

    TMetaTagsModel reloaded(site.Context(Home()));
    reloaded.Load();
    EXPECT_EQ(reloaded.Expiry(), TMetaTagsModel::exAbsolute);
    EXPECT_EQ(reloaded.ExpiryDate(), (TMetaTagsModel::TDateTime{2000, 1, 1, 10, 30, 0}));
    EXPECT_EQ(reloaded.Value(TMetaTagsModel::mgEffects, "EnterTime"), "3");
    EXPECT_EQ(reloaded.Value(TMetaTagsModel::mgEffects, "ExitTime"), "Medium");
    EXPECT_EQ(reloaded.Value(TMetaTagsModel::mgEffects, "Enter"), "1001");

    reloaded.SetExpiry(TMetaTagsModel::exRfc850);
    reloaded.SetExpiryText("Saturday, 01-Jan-00 10:30:00 GMT");
    reloaded.Store();
    site.Save();
    EXPECT_EQ(Committed(Home(), 11, "Expires"), "2");
    EXPECT_EQ(Committed(Home(), 11, "ExpiresValue"), "Saturday, 01-Jan-00 10:30:00 GMT");
}

TEST_F(MetaTagsModel, ALanguageChoiceAndItsOtherTextExcludeEachOther)
{
    TMetaTagsModel model(site.Context(Home()));
    model.Load();
    // Setting a choice empties its Other text; here Charset "utf-8" clears CharsetOther.
    model.SetValue(TMetaTagsModel::mgLanguages, "CharsetOther", "koi8-r");
    model.SetValue(TMetaTagsModel::mgLanguages, "Charset", "utf-8");
    EXPECT_EQ(model.Value(TMetaTagsModel::mgLanguages, "CharsetOther"), "");
    model.SetValue(TMetaTagsModel::mgLanguages, "DialectOther", "Scots");
    model.SetValue(TMetaTagsModel::mgLanguages, "Dialect", "");
    model.SetValue(TMetaTagsModel::mgLanguages, "Dialect", "en-gb");
    // DialectOther is set after Dialect "en-gb", so the later Other text empties the dialect
    // choice.
    model.SetValue(TMetaTagsModel::mgLanguages, "DialectOther", "Scots");
    EXPECT_EQ(model.Value(TMetaTagsModel::mgLanguages, "Dialect"), "");
    // Setting CharsetWindowTarget to "1" empties Charset and disables the charset choice.
    model.SetValue(TMetaTagsModel::mgLanguages, "CharsetWindowTarget", "1");
    EXPECT_EQ(model.Value(TMetaTagsModel::mgLanguages, "Charset"), "");
    EXPECT_FALSE(model.IsCharsetEnabled());
}

TEST_F(MetaTagsModel, TheSimpleTabLeavingValuesToTheParentAlsoClearsReferralAndExpiry)
{
    const int child = ChildPage();
    TMetaTagsModel advanced(site.Context(child));
    advanced.Load();
    // The advanced model gives the child its own referral URL and an RFC 850 expiry text in class
    // 11, so the simple tab can later be seen clearing both.
    advanced.SetUseParent(TMetaTagsModel::mgOther, false);
    advanced.SetValue(TMetaTagsModel::mgOther, "ReferalURL", "http://example.test/");
    advanced.SetExpiry(TMetaTagsModel::exRfc850);
    advanced.SetExpiryText("x");
    advanced.Store();
    site.Save();

    TFrameSimplePageMetaTagsModel simple(site.Context(child));
    ASSERT_TRUE(simple.ShowsParentBox());
    simple.Load();
    EXPECT_TRUE(simple.UsesParent()) << "the page object says nothing of own values";
    simple.SetUseParent(false);
    TFrameSimplePageMetaTagsModel::TValues values = simple.Values();
    values.MetaKeywords = "tea";
    // UseParentKeywords is a value of class 8 stored as given, apart from the tab's own parent
    // box.
    values.UseParentKeywords = "1";
    values.Refresh = "30";
    simple.SetValues(values);
    simple.Store();
    site.Save();
    EXPECT_EQ(Committed(child, 8, "MetaKeywords"), "tea");
    EXPECT_EQ(Committed(child, 8, "UseParentKeywords"), "1");
    EXPECT_EQ(Committed(child, 11, "Refresh"), "30");
    // The simple tab's store keeps the referral URL that the advanced tab wrote into the same
    // class.
    EXPECT_EQ(Committed(child, 11, "ReferalURL"), "http://example.test/");

    TFrameSimplePageMetaTagsModel again(site.Context(child));
    again.Load();
    EXPECT_FALSE(again.UsesParent());
    EXPECT_EQ(again.Values().MetaKeywords, "tea");
    // Ticking the box on the simple tab clears the keywords, the referral URL and the expiry
    // value, and sets class 2's flag to "0".
    again.SetUseParent(true);
    again.Store();
    site.Save();
    EXPECT_EQ(Committed(child, 8, "MetaKeywords"), "");
    EXPECT_EQ(Committed(child, 11, "ReferalURL"), "");
    EXPECT_EQ(Committed(child, 11, "ExpiresValue"), "");
    EXPECT_EQ(Committed(child, 2, "NotUseParentProperties"), "0");
}

}  // namespace
