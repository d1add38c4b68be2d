// The catalog network's models on a real catalog of catalogs, without
// widgets: the link code, the republishing choices and the plain list of
// catalogs a catalog belongs to.
#include "common/WellKnownIds.h"
#include "editors/site/SiteModelFixture.h"

#include "editors/framework/ItemWrites.h"
#include "editors/business/network/CoCManagementModel.h"
#include "editors/business/network/IncludedToCatalogsModel.h"
#include "editors/business/network/LinkToCatalogModel.h"
#include "publishing/CatalogNetwork.h"
#include "storage/AbstractCObject.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkModels, ALinkCodeIsStoredAsCodeCharactersAndNamesTheItem)
{
    TSiteModelFixture site(2);
    // The member starts out named "Old" so the assertions below show the stored link code
    // replacing that name.
    const int member = site.AddItem(kMemberCatalogItemType, catalog_network::kMembersRoot, "Old");
    std::vector<std::string> params;
    // The model appends its notices to params; the second test passes nullptr where none are
    // wanted.
    TLinkToCatalogModel link(site.Context(member), &params);
    link.Load();
    // Worked reduction: "North Hub/2_b" is lowercased and loses the space and slash, while the
    // digit and underscore stay, giving "northhub2_b".
    link.SetText("North Hub/2_b");
    EXPECT_EQ(link.Store(), "northhub2_b");
    // One Store writes the code twice: as the member's CatalogCode and as the item's
    // default-language name.
    EXPECT_EQ(site.Objects().GetObject(member, "CoCMember")->GetLangString("CatalogCode", "XXX", 0), "northhub2_b");
    EXPECT_EQ(site.Objects().GetObject(member, "CommonNames")->GetLangString("ItemName", site.Data().GetDefaultLangCode(), 0),
              "northhub2_b");
    // The notices carry both the new name and the item id it belongs to.
    EXPECT_EQ(params, (std::vector<std::string>{"NameChanged=northhub2_b", "NameChangedItemId=" + std::to_string(member)}));

    // A name given in the tree becomes the code; another item's name is not its business.
    EXPECT_FALSE(link.NameChanged(member + 1, "Other"));
    // Only the model's own item is followed; its new name is reduced the same way, so "South Hub"
    // becomes the text "southhub".
    EXPECT_TRUE(link.NameChanged(member, "South Hub"));
    EXPECT_EQ(link.Text(), "southhub");
}

// A code names one member: the link tab refuses another member's code, and
// the code it stores is the one the member's information tab shows.
TEST(NetworkModels, ALinkCodeIsTheInformationTabsCodeAndNamesOneMemberOnly)
{
    TSiteModelFixture site(2);
    const std::string lang = site.Data().GetDefaultLangCode();
    const int first = site.AddItem(kMemberCatalogItemType, catalog_network::kMembersRoot, "First");
    const int second = site.AddItem(kMemberCatalogItemType, catalog_network::kMembersRoot, "Second");
    TLinkToCatalogModel firstLink(site.Context(first), nullptr);
    firstLink.Load();
    firstLink.SetText("acme");
    EXPECT_EQ(firstLink.SaveError(), "");
    firstLink.Store();
    // The first code is saved before the second member's model is opened and checked against it.
    site.Save();
    TAbstractCObject* member = site.Objects().GetObject(first, "CoCMember");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetLangString("CatalogCode", lang, 0), "acme") << "what the information tab reads first";
    // The link item keeps the same code as a plain string beside the member's language string.
    EXPECT_EQ(site.Objects().GetObject(first, "LinkToCatalogItem")->GetString("CatalogCode", 0), "acme");

    TLinkToCatalogModel secondLink(site.Context(second), nullptr);
    secondLink.Load();
    // A freshly loaded model with an empty code reports no error.
    EXPECT_EQ(secondLink.SaveError(), "") << "nothing changed";
    secondLink.SetText("ACME");
    // "ACME" is reduced to "acme" before the uniqueness check, so a case change cannot repeat
    // another member's code.
    EXPECT_EQ(secondLink.SaveError(), "CoC member with catalog code \"acme\" already exists in the catalog");
    secondLink.SetText("acme-2");
    EXPECT_EQ(secondLink.SaveError(), "");
    TLinkToCatalogModel again(site.Context(first), nullptr);
    again.Load();
    again.SetText("acme");
    // A member whose own code is typed again is not counted as a duplicate.
    EXPECT_EQ(again.SaveError(), "") << "its own code";
}

TEST(NetworkModels, TheRepublishingChoicesAreTheOwnTemplatesAndEachMemberOnce)
{
    TSiteModelFixture site(2);
    // A new model is built on each call, so the choices follow whatever the catalog holds at that
    // moment.
    const auto values = [&] {
        std::vector<std::string> shown;
        for (const TCoCManagementModel::TChoice& choice : TCoCManagementModel(site.Context(1)).Choices())
            shown.push_back(choice.Caption + "=" + choice.Value);
        return shown;
    };
    // With no members, the single choice is the own templates, valued 0.
    EXPECT_EQ(values(), std::vector<std::string>{"(Original tolvex templates)=0"});

    const int zeta = site.AddItem(kMemberCatalogItemType, catalog_network::kMembersRoot, "Zeta");
    const int alpha = site.AddItem(kMemberCatalogItemType, catalog_network::kMembersRoot, "Alpha");
    // A link copy of a member in the web tree is the same member.
    site.Catalog().CreateItem(kMemberCatalogItemType, 100001, alpha, TSiteModelFixture::kCode, site.MainConnection(), 0);
    // The choices are sorted by caption, Alpha before Zeta though added later, and Alpha's linked
    // copy adds no second entry.
    EXPECT_EQ(values(), (std::vector<std::string>{"(Original tolvex templates)=0", "Alpha=" + std::to_string(alpha),
                                                  "Zeta=" + std::to_string(zeta)}));

    std::vector<std::string> params{"memberid=9"};
    // Store replaces the existing memberid entry rather than appending another.
    TCoCManagementModel::Store(params, std::to_string(alpha));
    EXPECT_EQ(params, std::vector<std::string>{"memberid=" + std::to_string(alpha)});
}

TEST(NetworkModels, ThePlainListBelongsToTheOpenedItemOrTheCompany)
{
    TSiteModelFixture site(2);
    // With tree item -1 there is no tree item, so the list falls back to item 2001.
    TIncludedToCatalogsModel list(site.Context(2001, -1), TItemWrites::Direct(site.Context(2001, -1)), false);
    EXPECT_EQ(list.ListItemId(), 2001) << "no tree item: the company item";
    list.Load();
    std::string added;
    // A whitespace-only code returns no error and sets no added code.
    EXPECT_EQ(list.Add("  ", added), "");
    EXPECT_EQ(added, "") << "a code reduced to nothing adds nothing";
    EXPECT_EQ(list.Add("Big Hub", added), "");
    EXPECT_EQ(added, "bighub");
    // "big hub" reduces to "bighub", which is already listed, so it is refused.
    EXPECT_EQ(list.Add("big hub", added), "\"bighub\" catalog code already included to the list");
    EXPECT_EQ(list.Add("second", added), "");
    site.Save();

    TIncludedToCatalogsModel again(site.Context(2001, -1), TItemWrites::Direct(site.Context(2001, -1)), false);
    again.Load();
    // After a reload the codes come back in the order they were added.
    EXPECT_EQ(again.Codes(), (std::vector<std::string>{"bighub", "second"}));
    EXPECT_TRUE(again.Delete("bighub"));
    // The second Delete of the same code returns false because it is already gone.
    EXPECT_FALSE(again.Delete("bighub"));
    site.Save();
    // One of the two codes remains, so exactly one row is left for item 2001.
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 2001 AND "
                               "ClassId = 609"),
              1);
}

}  // namespace
