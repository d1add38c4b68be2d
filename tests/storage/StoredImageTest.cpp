// Images and binary objects stored in a catalog database: loading them as
// pictures and bytes, their file names, the images and binary objects a
// catalog uses, and replacing image references by catalog addresses.
#include "SQLiteFixture.h"

#include "common/CRC32.h"
#include "common/CommonBinary.h"
#include "common/CommonImages.h"
#include "common/PictureCodec.h"
#include "storage/CatalogTables.h"
#include "storage/ObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "support/CatalogFixture.h"

#include <sstream>

namespace {

// The catalog code of every row the helpers write, unless a test passes another.
constexpr const char* Catalog = "shop";

// Each test gets a database named "catalog" in the fixture's folder, with the catalog tables
// created. Rows are then inserted with plain SQL, so the reading code is checked against exact row
// layouts.
class StoredImageTest : public SQLiteFixture {
protected:
    void SetUp() override
    {
        factory = MakeFactory();
        ASSERT_TRUE(factory->CreateDatabase(dir, "", "catalog", "", "", 0));
        ASSERT_TRUE(factory->OpenDatabase(dir, "catalog", "", ""));
        CreateCatalogTables(Main());
    }
    TAbstractDBConnection& Main() { return factory->GetConnection(); }

    void AddItem(int itemId, int linkedItemId, const std::string& catalog = Catalog)
    {
        // ItemType 301 under parent 3. LinkedItemId names the item whose data this one shows: the
        // item's own id for an image, another id for a further placement.
        Exec(Main(),
             "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId) "
             "VALUES (:Code, :Id, 301, 3, :Linked)",
             {{"Code", catalog}, {"Id", itemId}, {"Linked", linkedItemId}});
    }

    void AddInstance(int itemId, int classId, int instanceId, int parentInstanceId = 0,
                     const std::string& catalog = Catalog)
    {
        // ParentInstanceId 0 marks the item's own top-level object. The no-data test shows that a
        // parent of 9 makes the loaders skip the object.
        Exec(Main(),
             "INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
             "VALUES (:Code, :Id, :Class, :Parent, :Instance)",
             {{"Code", catalog}, {"Id", itemId}, {"Class", classId}, {"Parent", parentInstanceId},
              {"Instance", instanceId}});
    }

    void AddBinary(int itemId, int instanceId, const std::string& mimeType, const std::string& bytes,
                   const std::string& lang = "XXX", int memberId = 6, const std::string& catalog = Catalog)
    {
        // By default the row is written for ClassId 5, member 6, language "XXX", index 0 and
        // member type 252, where the image loaders read. DataCrc and DataBytes hold the CRC-32 and
        // the length of the bytes.
        Exec(Main(),
             "INSERT INTO CBinary (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
             "MemberType, DataBlob, DataCrc, DataBytes, DataMimeType) "
             "VALUES (:Code, :Id, 5, :Instance, :Member, :Lang, 0, 252, :Blob, :Crc, :Bytes, :Mime)",
             {{"Code", catalog}, {"Id", itemId}, {"Instance", instanceId}, {"Member", memberId}, {"Lang", lang},
              {"Blob", TBytes{bytes}}, {"Crc", static_cast<std::int64_t>(TCRC32::CalcStringCRC(bytes))},
              {"Bytes", static_cast<std::int64_t>(bytes.size())}, {"Mime", mimeType}});
    }

    // An image item as the catalog stores it: the item, its image object and the data.
    void AddImage(int itemId, const std::string& mimeType, const std::string& bytes)
    {
        // The item links to itself and gets instance 1 of class 5, the instance its binary row
        // names.
        AddItem(itemId, itemId);
        AddInstance(itemId, 5, 1);
        AddBinary(itemId, 1, mimeType, bytes);
    }

    void AddValue(const std::string& table, int memberType, const TVariant& value,
                  const std::string& catalog = Catalog)
    {
        // Texts go into TextValue and everything else into NumberValue. Each row gets a fresh
        // ItemId, so repeated values do not collide.
        const std::string column = table == "CText" ? "TextValue" : "NumberValue";
        Exec(Main(),
             "INSERT INTO " + table + " (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
             "MemberType, " + column + ") VALUES (:Code, :Id, 9, 1, 1, 'XXX', 0, :Type, :Value)",
             {{"Code", catalog}, {"Id", ++nextValueItem}, {"Type", memberType}, {"Value", value}});
    }

    std::unique_ptr<TSQLiteConnectionFactory> factory;
    // Pre-incremented, so the first value row gets ItemId 5001, above the ids the image tests use.
    int nextValueItem = 5000;
};

TPicture Sample()
{
    // 24 by 16, with channels that vary by position. x*10 tops out at 230 and y*15 at 225, so the
    // uint8_t casts never wrap. The first two columns have alpha 0.
    TPicture picture(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15), 90,
                                    static_cast<std::uint8_t>(x < 2 ? 0 : 255)});
    return picture;
}

// The MIME type the first bytes of a file show.
std::string MimeTypeOfBytes(const std::string& bytes)
{
    // Each entry pairs a file signature with the type it shows. The ICO entry is built with an
    // explicit length of 4 because a literal containing NULs would end at its first NUL.
    const std::pair<std::string, const char*> magics[] = {
        {"\xFF\xD8\xFF", "image/jpeg"}, {"\x89PNG\r\n\x1A\n", "image/png"}, {"GIF87a", "image/gif"},
        {"GIF89a", "image/gif"},        {"BM", "image/bmp"},              {std::string("\0\0\1\0", 4), "application/x-ico"},
    };
    for (const auto& [magic, type] : magics)
        if (bytes.compare(0, magic.size(), magic) == 0)
            return type;
    return "unknown";
}

}  // namespace

// ---- loading stored images --------------------------------------------------------------

TEST_F(StoredImageTest, EncodedPicturesAreStoredUnderTheTypeOfTheirBytesAndLoadBack)
{
    // requested is the type asked for, and extension is the one the file name must end with. The
    // last case asks for "image/jpg" but must still be stored as JPEG with extension "jpeg".
    struct Case { const char* requested; const char* extension; };
    const Case cases[] = {
        {"image/jpeg", "jpeg"}, {"image/gif", "gif"}, {"image/bmp", "bmp"},
        {"image/png", "png"},   {"application/x-ico", "ico"}, {"image/jpg", "jpeg"},
    };
    int itemId = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        TPicture picture = Sample();
        std::ostringstream encoded;
        int width = 0, height = 0;
        std::int64_t bytes = 0;
        std::string written;
        // written receives the type of the encoded bytes, and bytes their length, which the load
        // must report back as size.
        ASSERT_TRUE(TCommonImages::SavePictureToStream(picture, c.requested, true, 12, TImageScaleType::Maximal,
                                                       encoded, width, height, bytes, written));
        ASSERT_EQ(MimeTypeOfBytes(encoded.str()), written) << "the type stored with the bytes is theirs";
        AddImage(++itemId, written, encoded.str());

        TPicture loaded;
        std::int64_t size = 0;
        std::string mimeType;
        ASSERT_TRUE(TCommonImages::LoadImageToPicture(Catalog, itemId, loaded, size, mimeType, Main()));
        EXPECT_EQ(mimeType, written);
        EXPECT_EQ(size, bytes);
        // The 24 by 16 sample comes back 12 by 8: scaled to 12 on its wider side with its
        // proportions kept (24/12 = 2, 16/2 = 8).
        EXPECT_EQ(loaded.Width(), 12);
        EXPECT_EQ(loaded.Height(), 8);

        std::ostringstream copy;
        ASSERT_TRUE(TCommonImages::LoadImageToStream(Catalog, itemId, copy, size, mimeType, Main()));
        EXPECT_EQ(copy.str(), encoded.str()) << "the stored bytes come back unchanged";
        // The file name is the item id plus the extension of the stored type, so JPEG data gives
        // "jpeg".
        EXPECT_EQ(TCommonImages::GetImageFileName(itemId, Main(), Catalog),
                  std::to_string(itemId) + "." + c.extension);
    }
}

TEST_F(StoredImageTest, JpegStoredAsImageJpgGivesItsBytesButNoPicture)
{
    // Stored directly under "image/jpg", without the save step that would have written
    // "image/jpeg".
    const std::string jpeg = TPictureCodec::ForKind(TPictureKind::Jpeg).Encode(Sample());
    AddImage(1001, "image/jpg", jpeg);
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    EXPECT_FALSE(TCommonImages::LoadImageToPicture(Catalog, 1001, picture, size, mimeType, Main()))
        << "the extension jpg has no decoder";
    // The stored type is still reported. The stream load and the file name go by it, giving
    // "1001.jpg".
    EXPECT_EQ(mimeType, "image/jpg");
    std::ostringstream copy;
    EXPECT_TRUE(TCommonImages::LoadImageToStream(Catalog, 1001, copy, size, mimeType, Main()));
    EXPECT_EQ(copy.str(), jpeg);
    EXPECT_EQ(TCommonImages::GetImageFileName(1001, Main(), Catalog), "1001.jpg");
}

TEST_F(StoredImageTest, StoredBytesThatDoNotDecodeGiveFalseWithoutError)
{
    AddImage(1002, "image/png", "not a picture at all");
    TPicture picture(3, 3);
    std::int64_t size = 0;
    std::string mimeType;
    EXPECT_FALSE(TCommonImages::LoadImageToPicture(Catalog, 1002, picture, size, mimeType, Main()));
    // 20 is the length of "not a picture at all": the size is reported even though decoding
    // failed, and the 3 by 3 picture is not reset.
    EXPECT_EQ(picture.Width(), 3) << "the picture is left as it was";
    EXPECT_EQ(size, 20);
}

TEST_F(StoredImageTest, FurtherPlacementShowsTheImageOfItsDataItem)
{
    AddImage(1003, "image/bmp", TPictureCodec::ForKind(TPictureKind::Bitmap).Encode(Sample()));
    // Item 2003 has no image data of its own; its LinkedItemId points at 1003.
    AddItem(2003, 1003);
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    EXPECT_TRUE(TCommonImages::LoadImageToPicture(Catalog, 2003, picture, size, mimeType, Main()));
    // Width 24 is the bitmap stored for 1003. The file name below still uses the requested id,
    // 2003.
    EXPECT_EQ(picture.Width(), 24);
    EXPECT_EQ(TCommonImages::GetImageFileName(2003, Main(), Catalog), "2003.bmp");
}

TEST_F(StoredImageTest, ItemWithoutImageDataGivesFalseAndNoFileName)
{
    const std::string gif = TPictureCodec::ForKind(TPictureKind::Gif).Encode(Sample());
    AddItem(1010, 1010);  // no objects
    AddItem(1011, 1011);
    AddInstance(1011, 5, 1);  // an image object without data
    AddItem(1012, 1012);
    AddInstance(1012, 5, 1);
    AddBinary(1012, 1, "image/gif", gif, "EN");  // not where the language-independent member lives
    AddItem(1013, 1013);
    AddInstance(1013, 5, 1);
    AddBinary(1013, 1, "image/gif", gif, "XXX", 7);  // another member
    AddItem(1014, 1014);
    AddInstance(1014, 5, 1, 9);  // a sub-object, not the item's image object
    AddBinary(1014, 1, "image/gif", gif);
    AddItem(1015, 1015, "other");
    AddInstance(1015, 5, 1, 0, "other");
    AddBinary(1015, 1, "image/gif", gif, "XXX", 6, "other");  // another catalog's image
    // 999 and 0 have no item at all, and each other id lacks one thing the loaders need, as noted
    // beside its rows above. Every case must leave mimeType as it was set and give no file name.
    for (int itemId : {999, 1010, 1011, 1012, 1013, 1014, 1015, 0}) {
        TPicture picture;
        std::int64_t size = -1;
        std::string mimeType = "unset";
        std::ostringstream copy;
        EXPECT_FALSE(TCommonImages::LoadImageToPicture(Catalog, itemId, picture, size, mimeType, Main())) << itemId;
        EXPECT_FALSE(TCommonImages::LoadImageToStream(Catalog, itemId, copy, size, mimeType, Main())) << itemId;
        EXPECT_EQ(mimeType, "unset") << itemId;
        EXPECT_EQ(TCommonImages::GetImageFileName(itemId, Main(), Catalog), "") << itemId;
    }
    // The row that was not found under "shop" is found when its own catalog is asked for.
    EXPECT_EQ(TCommonImages::GetImageFileName(1015, Main(), "other"), "1015.gif") << "found in its own catalog";
}

// ---- what a catalog uses --------------------------------------------------------------------

TEST_F(StoredImageTest, UsedImagesComeFromReferenceMembersAndHtmlTexts)
{
    // Member type 106 rows hold image ids. 1000004 appears twice but must be listed once, written
    // as "1000004" with no fraction.
    AddValue("CNumbers", 106, 1000004.0);
    AddValue("CNumbers", 106, 1000004.0);
    AddValue("CNumbers", 106, 17.0);
    AddValue("CNumbers", 102, 55.0);  // an item reference, not an image
    // A row of another catalog, so 99 must not be listed.
    AddValue("CNumbers", 106, 99.0, "other");
    AddValue("CText", 52, R"(<img src="../images/300.gif"><img src="../images/logo_main.png">)");
    AddValue("CText", 53, R"(<xsl:if><img src="../images/{@Id}.gif"/><img src="../images/"/></xsl:if>)");
    // Of this text only 301 is used; each other name breaks one of the rules given in the message
    // below.
    AddValue("CText", 52, "../images/[x].gif ../images/<b>.gif ../Images/306.gif ../images/301.JPG ../images/302");
    AddValue("CText", 51, R"(<img src="../images/303.gif">)");  // plain long text, not HTML
    // Another catalog's text, so 304 must not be listed.
    AddValue("CText", 52, "../images/304.gif", "other");

    std::vector<std::string> list{"kept"};
    // The ids are added after what the list already holds, so "kept" stays first and only the rest
    // is sorted.
    TCommonImages::GetUsedImageIds(Catalog, list, Main());
    std::sort(list.begin() + 1, list.end());
    const std::vector<std::string> expected{"kept", "1000004", "17", "300", "301", "logo_main"};
    EXPECT_EQ(list, expected) << "reference members once each; names up to their dot, after the marker as "
                                 "written (not \"../Images/\"); placeholders after \"{\", \"[\", \"<\" and a quote "
                                 "skipped; no dot, no name";
}

TEST_F(StoredImageTest, UsedBinaryObjectsAreTheNamesAfterBinFolderLinks)
{
    AddValue("CText", 52, R"(<a href="../bin/2001.pdf">a</a> <a href="../bin/price_list.xls">b</a>)");
    AddValue("CText", 53, R"(<a href="../bin/{@Id}.zip">)");
    AddValue("CText", 52, R"(<img src="../images/5.gif">)");
    std::vector<std::string> list;
    // Only text after "../bin/" counts, so the image link gives nothing. Each name runs up to its
    // dot.
    TCommonBinary::GetUsedBinaryIds(Catalog, list, Main());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"2001", "price_list", "{@Id}"})) << "nothing is skipped after ../bin/";
}

// ---- replacing references ---------------------------------------------------------------------

TEST_F(StoredImageTest, ReferencesAreReplacedByCatalogAddressesOfTheirImages)
{
    // Their stored types give the extensions in the expected addresses: 5.gif, 7.jpeg and 12.ico.
    AddImage(5, "image/gif", "g");
    AddImage(7, "image/jpeg", "j");
    AddImage(12, "application/x-ico", "i");
    struct Case { std::string html; std::vector<std::string> entries; std::string expected; const char* why; };
    // Each entry is "id=reference". The id must name a stored image of this catalog, and the
    // reference is everything after the first "=". A matched value becomes "../images/" plus the
    // id and the extension of its stored type.
    const Case cases[] = {
        {R"(<img src="a.gif"><td background="a.gif">)", {"5=a.gif"},
         R"(<img src="../images/5.gif"><td background="../images/5.gif">)", "every occurrence"},
        {R"(<img src="img/a.gif"><img src="a.gif">)", {"5=a.gif", "7=img/a.gif"},
         R"(<img src="../images/7.jpeg"><img src="../images/5.gif">)", "the longest reference wins at a place"},
        {R"(<img src="a.gif"><img src="5.gif">)", {"5=a.gif", "7=5.gif"},
         R"(<img src="../images/5.gif"><img src="../images/7.jpeg">)", "an inserted address is not replaced again"},
        {R"(<img src="a.gif">)", {"x=a.gif", "99=a.gif", "5=", "5"}, R"(<img src="a.gif">)",
         "no number, no image, an empty or missing reference: nothing replaced"},
        {R"(<img src="A.GIF">)", {"5=a.gif"}, R"(<img src="A.GIF">)", "references compare with their case"},
        {"url(pics/x=1.png)", {"12=pics/x=1.png"}, "url(../images/12.ico)", "the reference is all after the first ="},
        {R"x(<img src="banana.gif"><img src='a.gif'><a href="a.gif">a.gif</a><p style="background: url( 'a.gif' )">)x",
         {"5=a.gif"},
         R"x(<img src="banana.gif"><img src='../images/5.gif'><a href="a.gif">a.gif</a>)x"
         R"x(<p style="background: url( '../images/5.gif' )">)x",
         "only the whole value of a picture's reference, never a part of another name, a link or the text"},
        {R"(<IMG alt="a.gif" SRC=a.gif border=0><input type=image src="x/a.gif">)", {"5=a.gif"},
         R"(<IMG alt="a.gif" SRC=../images/5.gif border=0><input type=image src="x/a.gif">)",
         "an unquoted value; another attribute holding the name stays"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCommonImages::ReplaceImageUrls(c.html, c.entries, Main(), Catalog), c.expected) << c.why;
}

// ---- images of an object collection ----------------------------------------------------------

TEST(StoredImageCollection, PictureComesFromTheItemsImageObjectInTheCollection)
{
    TCatalogFixture catalog;
    // Class 5, member 6 and type 252 match the ids the SQL fixture above writes by hand. The last
    // check below shows that the object's rows are found by the database loaders.
    catalog.DeclareClass(5, "Image").Member(6, "ImageData", 252);
    catalog.AddItem(1001, 301, 3);
    catalog.AddItem(2001, 301, 3, 1001);  // a further placement of 1001
    catalog.AddItem(1002, 301, 3);        // no image object
    const std::string png = TPictureCodec::ForKind(TPictureKind::Png).Encode(Sample());
    {
        // The factory and the object exist only in this block, so they are gone before the
        // collection opens the catalog.
        TTolvexObjectFactory factory(catalog.Context());
        auto image = factory.CreateObject(1001, 5, 0, catalog.Connection(), "");
        std::istringstream in(png);
        // Stores the PNG bytes read from the stream as the object's ImageData, with type
        // image/png.
        image->SetBinaryData("ImageData", catalog.GetCurrentLangCode(), "image/png", in, 0, nullptr);
    }
    TObjectCollection collection(catalog.Context());
    collection.Open("shop", catalog.Connection());

    for (int itemId : {1001, 2001}) {
        TPicture picture;
        std::int64_t size = 0;
        std::string mimeType;
        // The image item and its further placement both give the 24-pixel-wide PNG, its encoded
        // length and its type.
        ASSERT_TRUE(TCommonImages::LoadCollectionImageToPicture(itemId, picture, size, mimeType, collection)) << itemId;
        EXPECT_EQ(picture.Width(), 24) << itemId;
        EXPECT_EQ(picture.Kind(), TPictureKind::Png) << itemId;
        EXPECT_EQ(size, static_cast<std::int64_t>(png.size())) << itemId;
        EXPECT_EQ(mimeType, "image/png") << itemId;
    }
    // Taken before another load, to show the load does not replace the collection's object.
    TAbstractCObject* object = collection.GetObject(1001, "Image");
    TPicture picture;
    std::int64_t size = 0;
    std::string mimeType;
    TCommonImages::LoadCollectionImageToPicture(1001, picture, size, mimeType, collection);
    EXPECT_EQ(collection.GetObject(1001, "Image"), object) << "the object stays in the collection";
    // 1002 has no image object and 0 no item, so both give false.
    EXPECT_FALSE(TCommonImages::LoadCollectionImageToPicture(1002, picture, size, mimeType, collection));
    EXPECT_FALSE(TCommonImages::LoadCollectionImageToPicture(0, picture, size, mimeType, collection));

    // The rows the object wrote are the ones the database reads find.
    EXPECT_TRUE(TCommonImages::LoadImageToPicture("shop", 2001, picture, size, mimeType, catalog.Connection()));
    EXPECT_EQ(TCommonImages::GetImageFileName(1001, catalog.Connection(), "shop"), "1001.png");
}

// ---- blob fields to files ------------------------------------------------------------------------

TEST_F(StoredImageTest, BlobsAreWrittenOnlyIntoExistingFolders)
{
    // The target folder is made first, holding a file longer than the blob that will replace it.
    const std::string existing = folder.File("site/images/5.gif");
    std::filesystem::create_directories(folder.File("site/images"));
    folder.Write("site/images/5.gif", "old contents that are longer");

    // The blob holds a NUL, so its string is built with an explicit length of 8. The file must
    // then hold just those 8 bytes, with nothing left of the longer old contents.
    TCommonImages::SaveBlobToFile(existing, TVariant(TBytes{std::string("GIF\0data", 8)}));
    EXPECT_EQ(TTempFolder::Read(existing), std::string("GIF\0data", 8)) << "replaced, bytes kept";

    // site/bin was never made, so this call writes nothing and throws nothing.
    TCommonBinary::SaveBlobToFile(folder.File("site/bin/a.pdf"), TVariant(TBytes{"pdf"}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("site/bin"))) << "no folder, no file, no error";

    // An empty variant stands for a null field and yields a file of size 0.
    TCommonBinary::SaveBlobToFile(folder.File("site/images/empty.gif"), TVariant());
    EXPECT_TRUE(std::filesystem::exists(folder.File("site/images/empty.gif")));
    EXPECT_EQ(std::filesystem::file_size(folder.File("site/images/empty.gif")), 0u) << "a null field: an empty file";

    std::size_t files = 0;
    // Counting every entry in the folder must find only 5.gif and empty.gif.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.File("site/images")))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}
