// Hand-made references to pictures' files: which names a text refers to,
// the rewriting of those that name a file the site publishes under a new
// name, and that rewriting over a real catalog (short and long texts, the
// pages marked for publishing again, other pictures' links left alone).
#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/media/MediaReferences.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a text with the names NamesIn should find, in order of appearance. A name is the
// file's stem right after an "images/" segment, with the query cut off. The folder matches
// whatever its case ("IMAGES/Boat.PNG"), while the name keeps its own case ("Boat").
TEST(MediaReferences, NamesAreTakenAfterTheFolderWhereverTheAddressStarts)
{
    // An empty Names means the text holds no reference at all.
    struct TCase {
        const char* Text;
        std::vector<std::string> Names;
    };
    // "myimages/" and "../pictures/" name no file, so the folder must be a whole path segment;
    // braces, quotes, a deeper folder or a missing extension also give no name.
    const TCase cases[] = {
        {"<img src=\"../images/3001.jpeg\">", {"3001"}},
        {"/images/logo.gif and IMAGES/Boat.PNG", {"logo", "Boat"}},
        {"http://shop.example/images/3002.png?x=1", {"3002"}},
        {"images/3003.gif", {"3003"}},
        {"myimages/3004.gif ../pictures/3005.gif", {}},      // another folder
        {"../images/{name}.gif ../images/\"<x>.gif", {}},    // a template's placeholders
        {"../images/sub/3006.gif ../images/3007", {}},       // a subfolder; no extension
    };
    for (const TCase& c : cases) {
        // A fresh vector for each case, so names from an earlier case cannot leak into the next
        // comparison.
        std::vector<std::string> names;
        TMediaReferences::NamesIn(c.Text, "images", names);
        EXPECT_EQ(names, c.Names) << c.Text;
    }
}

// Renames pair a published file name with its new one. A match ignores case ("LOGO.JPEG" becomes
// "logo.png") but must cover the whole file name: "13001.jpeg", "3001.jpeg.bak" and "3001.jpegx"
// stay as they are.
TEST(MediaReferences, RewriteChangesOnlyTheRenamedFiles)
{
    const std::vector<std::pair<std::string, std::string>> renames = {{"3001.jpeg", "3001.png"},
                                                                      {"logo.jpeg", "logo.png"}};
    struct TCase {
        const char* Text;
        const char* Expected;
    };
    const TCase cases[] = {
        {"<img src=\"../images/3001.jpeg\"><img src='/images/LOGO.JPEG'>",
         "<img src=\"../images/3001.png\"><img src='/images/logo.png'>"},
        {"../images/13001.jpeg ../images/3001.jpeg.bak ../images/3001.jpegx", nullptr},  // other files
        {"../images/3001.jpg myimages/3001.jpeg", nullptr},
        {"url(../images/3001.jpeg) images/3001.jpeg#top", "url(../images/3001.png) images/3001.png#top"},
    };
    // A null Expected means Rewrite must return the text unchanged.
    for (const TCase& c : cases)
        EXPECT_EQ(TMediaReferences::Rewrite(c.Text, "images", renames), c.Expected ? c.Expected : c.Text) << c.Text;
}

class MediaReferencesCatalogTest : public ::testing::Test {
protected:
    // Rows go into catalog 'shop', the code FollowRename is given below; ClassId decides what kind
    // of member the string is (103 is a link group's URL).
    void String(int itemId, int classId, const std::string& value)
    {
        env.Db().Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, StringValue) VALUES ('shop', :I, :C, 1, 2, 'EN', 0, 1, :V)",
                      {{"I", itemId}, {"C", classId}, {"V", value}});
    }
    void PageText(int itemId, const std::string& html)
    {
        env.Db().Exec("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                      "MemberType, TextValue) VALUES ('shop', :I, 4, 1, 1, 'EN', 0, 52, :H)",
                      {{"I", itemId}, {"H", html}});
    }
    // Reads the one value stored for the item, choosing the column by table; it assumes one row
    // per item.
    std::string Text(const std::string& table, int itemId)
    {
        const std::string column = table == "CText" ? "TextValue" : "StringValue";
        return env.Db()
            .Scalar("SELECT " + column + " FROM " + table + " WHERE CatalogCode = 'shop' AND ItemId = :I",
                    {{"I", itemId}})
            .AsText();
    }
    bool Synchronized(int itemId)
    {
        // FollowRename clears IsSynchronized on each item whose text it rewrites, so a false here
        // shows a rewrite happened.
        return catalog_sql::IntOf(env.Db().Scalar("SELECT IsSynchronized FROM Items WHERE ItemId = :I", {{"I", itemId}})) != 0;
    }

    TCatalogEnvironment env;
};

TEST_F(MediaReferencesCatalogTest, AFormatOrAlternativeNameChangeTakesEveryLinkAlong)
{
    for (int page : {600, 601, 602})
        env.Db().AddItem(page, 100, 1);
    // Every page starts marked, so the checks below can tell which items the rename touched.
    env.Db().Exec("UPDATE Items SET IsSynchronized = 1");
    PageText(600, "<img src=\"../images/3001.jpeg\"> <img src=\"../images/boat.jpeg\"> ../images/3002.jpeg");
    String(601, 103, "/images/3001.jpeg");  // a link group's URL
    PageText(602, "<img src=\"../images/3002.jpeg\">");

    // JPEG to PNG, and the alternative name "boat" dropped.
    const int changed = TMediaReferences::FollowRename(env.Connection(), "shop", {"3001.jpeg", "boat.jpeg"},
                                                       {"3001.png", ""});
    // Two items changed, 600 and 601. The empty new alternative name sends "boat.jpeg" to the id's
    // file, "3001.png"; 602 links only 3002 and stays marked.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Text("CText", 600),
              "<img src=\"../images/3001.png\"> <img src=\"../images/3001.png\"> ../images/3002.jpeg");
    EXPECT_EQ(Text("CStrings", 601), "/images/3001.png");
    EXPECT_EQ(Text("CText", 602), "<img src=\"../images/3002.jpeg\">") << "another picture's link stays";
    EXPECT_FALSE(Synchronized(600));
    EXPECT_FALSE(Synchronized(601));
    EXPECT_TRUE(Synchronized(602));

    // A new alternative name: the links by id stay, those by the old name follow.
    PageText(603, "../images/ship.png");
    // The id's file is unchanged ("3001.png" to "3001.png"), so only 603's link by the old
    // alternative name follows: 1 item.
    EXPECT_EQ(TMediaReferences::FollowRename(env.Connection(), "shop", {"3001.png", "ship.png"},
                                             {"3001.png", "yacht.png"}),
              1);
    EXPECT_EQ(Text("CText", 603), "../images/yacht.png");
    // Identical old and new names change nothing, even though 600 and 601 still link "3001.png".
    EXPECT_EQ(TMediaReferences::FollowRename(env.Connection(), "shop", {"3001.png", ""}, {"3001.png", ""}), 0);
}

}  // namespace
