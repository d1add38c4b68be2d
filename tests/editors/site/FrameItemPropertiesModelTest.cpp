// The item properties model on a real catalog: name for every language,
// filtered file name, version and the tree image code, and the rename the
// tree learns of after each save.
#include "editors/site/SiteModelFixture.h"

#include "common/WellKnownIds.h"
#include "editors/site/page/FrameItemPropertiesModel.h"

#include <gtest/gtest.h>

namespace {

// Writes a version text on the item in the catalog's default language and saves it at once,
// outside any model; called before Load so that the model finds a version.
void AddVersion(TSiteModelFixture& site, int item, const std::string& text)
{
    std::unique_ptr<TTolvexObject> version = site.Catalog().GetObjectFactory().CreateObjectTyped(
        item, kVersionClass, 0, site.MainConnection(), TSiteModelFixture::kCode);
    version->SetLangString("Version", site.Data().GetDefaultLangCode(), text, 0);
    version->Save();
}

TEST(ItemPropertiesModel, NameFileNameVersionAndImageCodeReachTheCatalogWithTheSave)
{
    TSiteModelFixture site;
    const int item = site.AddItem(506, 5, "Script");
    AddVersion(site, item, "1.0");
    TFrameItemPropertiesModel model(site.Context(item));
    model.Load();
    EXPECT_TRUE(model.HasNames());
    EXPECT_EQ(model.Name(), "Script");
    EXPECT_EQ(model.Version(), "1.0");
    EXPECT_NE(model.Names(), nullptr);
    EXPECT_EQ(model.ItemId(), item);
    EXPECT_EQ(model.ItemType(), 506);

    // Store filters this, as AltFileName shows after it: "my script.v2!" loses its blank, dot and
    // "!" to become "myscriptv2".
    model.SetAltFileName("my script.v2!");
    model.SetVersion("1.2");
    model.SetImageCode(" 7 ");
    model.SetName("Menu");
    std::string renamed;
    // Store writes the new name into the string only when the name changed, so the caller knows
    // when to rename the tree node.
    model.Store(&renamed);
    EXPECT_EQ(renamed, "Menu");
    EXPECT_EQ(model.AltFileName(), "myscriptv2");
    // Store alone leaves the catalog as it was; the image code, trimmed from " 7 " to "7", appears
    // only after site.Save.
    EXPECT_EQ(site.Catalog().GetExpandedImageCode(item, TSiteModelFixture::kCode, site.MainConnection()), "")
        << "nothing before the save";
    site.Save();
    auto names = site.Committed(item, 1);
    // One rename fills the name under "XXX" as well as under the default language "EN".
    EXPECT_EQ(names->GetLangString("ItemName", "XXX", 0), "Menu");
    EXPECT_EQ(names->GetLangString("ItemName", "EN", 0), "Menu");
    EXPECT_EQ(names->GetLangString("AltFileName", "EN", 0), "myscriptv2");
    EXPECT_EQ(site.Committed(item, 505)->GetString("Version", 0), "1.2");
    EXPECT_EQ(site.Catalog().GetExpandedImageCode(item, TSiteModelFixture::kCode, site.MainConnection()), "7");

    // A second rename in the same opening is reported again.
    model.SetName("Menu 2");
    model.Store(&renamed);
    EXPECT_EQ(renamed, "Menu 2");
    model.SetVersion("1.3");
    // Only the version changed here, and the string is reset to "" rather than left holding "Menu
    // 2".
    model.Store(&renamed);
    EXPECT_EQ(renamed, "") << "no rename this time";
}

TEST(ItemPropertiesModel, AnItemWithoutAVersionHasOnlyItsImageCodeHandled)
{
    TSiteModelFixture site;
    const int item = site.AddItem(2, 5, "Folder");
    TFrameItemPropertiesModel model(site.Context(item));
    model.Load();
    EXPECT_FALSE(model.HasNames());
    EXPECT_EQ(model.Name(), "") << "an item without a version shows no name here (it is renamed in the tree)";
    model.SetName("Renamed");
    model.SetVersion("2");
    model.SetImageCode("3");
    std::string renamed;
    // For an item with no version the name and version set above are dropped: the name stays
    // "Folder", no version object is made, and only the image code "3" is stored.
    model.Store(&renamed);
    site.Save();
    EXPECT_EQ(renamed, "");
    EXPECT_EQ(site.Committed(item, 1)->GetLangString("ItemName", site.Data().GetDefaultLangCode(), 0), "Folder");
    EXPECT_EQ(site.CountOnMain("SELECT COUNT(*) FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = " +
                               std::to_string(item) + " AND ClassId = 505"),
              0)
        << "no version object is made";
    EXPECT_EQ(site.Catalog().GetExpandedImageCode(item, TSiteModelFixture::kCode, site.MainConnection()), "3");
}

}  // namespace
