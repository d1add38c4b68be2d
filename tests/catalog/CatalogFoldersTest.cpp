// Folders, names and image items on a real catalog database: folders found
// by their name in one language, item names in the current and default
// languages, unique names, pictures imported from files and from the web
// (a scripted client, and a real one against a server on 127.0.0.1), and
// no image item left behind when a picture cannot be stored.
#include "catalog/CatalogFolders.h"
#include "catalog/CatalogQueries.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/PictureCodec.h"
#include "storage/AbstractCClassDefinition.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <filesystem>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// A picture of Width x Height encoded as Kind.
std::string EncodedPicture(TPictureKind kind, int width = 3, int height = 2)
{
    // The picture is filled with one colour, so the encoded bytes decode to a picture of exactly
    // width by height; the import tests check the stored width 3 and height 2 that come from these
    // defaults.
    TPicture picture(width, height);
    picture.Fill({200, 40, 10, 255});
    return TPictureCodec::ForKind(kind).Encode(picture);
}

// An HTTP server on 127.0.0.1 that answers a given number of GET requests:
// 200 with Body for Path, 404 for any other path. Every wait is bounded.
class TLocalHttpServer {
public:
    // The server exists only once its socket is listening, and its worker thread starts at the end
    // of the constructor; any failure before that throws, so no thread is started.
    TLocalHttpServer(std::string path, std::string contentType, std::string body, int requests)
        : path_(std::move(path)), contentType_(std::move(contentType)), body_(std::move(body))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Value-initialising the address leaves sin_port at zero, so bind lets the system pick a
        // free port, and getsockname then writes the chosen port back into the same structure.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no local port");
        // The port is kept in host byte order because Url prints it as a decimal number.
        port_ = ntohs(address.sin_port);
        // The worker answers connections one after another until it has served the given count. It
        // stops early when Answer reports that no connection came within 10 seconds, so a test
        // that makes fewer requests than promised delays the destructor by at most that long.
        thread_ = std::thread([this, requests] {
            for (int i = 0; i < requests; ++i)
                if (!Answer())
                    break;
        });
    }
    // join waits until the worker has served every promised request or timed out, so a test must
    // make its requests while the server is still in scope. The listener is closed only after the
    // thread no longer polls it.
    ~TLocalHttpServer()
    {
        thread_.join();
        ::close(listener_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // Returns false only when no connection arrives within 10 seconds. Otherwise it reads the
    // request head, sends one complete reply and closes the connection, returning true even when
    // the read was cut short.
    bool Answer()
    {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) != 1)
            return false;
        const int client = ::accept(listener_, nullptr, nullptr);
        std::string request;
        char buffer[4096];
        // Reading stops at the blank line that ends the head; a 10-second silence or a closed
        // connection also ends the loop, and the request is then judged on what arrived.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd reading{client, POLLIN, 0};
            const ssize_t got = ::poll(&reading, 1, 10000) == 1 ? ::recv(client, buffer, sizeof buffer, 0) : 0;
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // rfind with start position 0 only matches at the start, so this is a prefix test on the
        // request line. The space after the path keeps "/pics/logo.png2" or a path with a query
        // string from matching.
        const bool found = request.rfind("GET " + path_ + " ", 0) == 0;
        const std::string body = found ? body_ : "missing";
        // Content-Length together with "Connection: close" lets the client find the end of the
        // body, because the socket is closed right after the send.
        const std::string reply = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                  "\r\nContent-Type: " + (found ? contentType_ : "text/plain") +
                                  "\r\nContent-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
        return true;
    }

    std::string path_;
    std::string contentType_;
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class CatalogFoldersTest : public ::testing::Test {
protected:
    // NumberOf reads members 1 and 2 of class 5, and the file import test expects them to hold the
    // picture's width and height, 3 and 2.
    CatalogFoldersTest()
    {
        env.Db().DeclareClass(5, "Image")
            .Member(1, "ImageWidth", 101)
            .Member(2, "ImageHeight", 101)
            .Member(6, "ImageData", 252);
    }

    TAbstractDBConnection& Db() { return env.Connection(); }
    // Reads the item's name (class 1, member 1) in one language; a missing row gives "(none)", so
    // tests can tell an absent name from an empty one.
    std::string NameOf(int itemId, const std::string& lang)
    {
        const TVariant name = env.Db().Scalar("SELECT StringValue FROM CStrings WHERE ItemId = :Id AND ClassId = 1 "
                                              "AND MemberId = 1 AND LangCode = :Lang", {{"Id", itemId}, {"Lang", lang}});
        return name.IsNull() ? "(none)" : name.AsText();
    }
    int ParentOf(int itemId)
    {
        return static_cast<int>(
            env.Db().Scalar("SELECT ParentItemId FROM Items WHERE ItemId = :Id", {{"Id", itemId}}).AsInteger());
    }
    // This is the type stored with the picture bytes; the web tests show that it can differ from
    // the type the server sent.
    std::string MimeTypeOf(int itemId)
    {
        return env.Db().Scalar("SELECT DataMimeType FROM CBinary WHERE ItemId = :Id", {{"Id", itemId}}).AsText();
    }
    double NumberOf(int itemId, int memberId)
    {
        return env.Db().Scalar("SELECT NumberValue FROM CNumbers WHERE ItemId = :Id AND ClassId = 5 AND MemberId = :M",
                               {{"Id", itemId}, {"M", memberId}}).AsFloat();
    }
    // Counts items of type 301; the failure tests use it to show that a refused or broken picture
    // left no item behind.
    int ImageItems() { return env.Db().Count("Items", "ItemType = 301"); }
    // name is taken relative to the temporary pictures folder. An empty subfolder puts the item
    // straight into the folder that the tests check as parent 3.
    int ImportFile(const std::string& name, const std::string& subfolder = "")
    {
        return folders.ImportImageFromFile(pictures.Path(), name, subfolder, Db());
    }
    // The scripted client ignores the address it is given and always returns the same reply, so
    // only the URL text decides the item's name.
    int ImportUrl(const std::string& url, const TCatalogFolders::THttpReply& reply)
    {
        return folders.ImportImageFromUrl(url, [&](const std::string&) { return reply; }, "", Db());
    }

    // Members are built in the order they are declared, so env must come first: queries and
    // folders take its database, catalog, GUI and settings while they are being constructed.
    TCatalogEnvironment env;  // code "shop", languages EN and DE, default EN
    TTempFolder pictures;
    TCatalogQueries queries{env.Db(), env.Db().Context()};
    TCatalogFolders folders{{env.Db(), env.Catalog(), queries, env.Db().Context(), env.Gui(), env.Settings()}};
};

}  // namespace

// ---- folders and names ------------------------------------------------------------------------

TEST_F(CatalogFoldersTest, AFolderIsFoundByItsNameInOneLanguageOrCreated)
{
    // With create set to false, a missing folder gives 0; the next call, with create set to true,
    // is the one that makes it.
    EXPECT_EQ(folders.FindOrCreateFolder(1, "Downloads", false, Db(), "EN"), 0) << "not created unless asked";
    const int folder = folders.FindOrCreateFolder(1, "Downloads", true, Db(), "EN");
    ASSERT_NE(folder, 0);
    EXPECT_EQ(ParentOf(folder), 1);
    EXPECT_EQ(NameOf(folder, "EN"), "Downloads");
    EXPECT_EQ(NameOf(folder, "DE"), "(none)") << "the current language is the default one";

    // A German name is added by hand, so the following lookup must match only the English name to
    // find the folder again.
    env.Db().Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                  "MemberType, StringValue) VALUES ('shop', :Id, 1, 1, 1, 'DE', 0, 1, 'Herunterladen')",
                  {{"Id", folder}});
    EXPECT_EQ(folders.FindOrCreateFolder(1, "Downloads", true, Db(), "EN"), folder)
        << "whatever its other languages are called";
    // The lookup is made per parent: the same name under parent 7 gives a new folder.
    EXPECT_NE(folders.FindOrCreateFolder(7, "Downloads", true, Db(), "EN"), folder) << "another parent";
    // An empty name or an empty language code each give 0, even when asked to create.
    EXPECT_EQ(folders.FindOrCreateFolder(1, "", true, Db(), "EN"), 0);
    EXPECT_EQ(folders.FindOrCreateFolder(1, "Downloads", true, Db(), ""), 0);

    // After switching the current language to DE, the new folder gets its name in DE and also in
    // the default language, EN.
    env.Db().SetCurrentLangCode("DE");
    const int other = folders.FindOrCreateFolder(1, "Bilder", true, Db(), "DE");
    EXPECT_EQ(NameOf(other, "DE"), "Bilder");
    EXPECT_EQ(NameOf(other, "EN"), "Bilder") << "also in the default language while editing another";
}

TEST_F(CatalogFoldersTest, ItemNamesGoIntoTheCurrentAndTheDefaultLanguage)
{
    env.Db().AddItem(1000, 100, 1);
    const auto caption = [] { return std::string("New Item"); };

    // An empty caption function counts as having no item manager: SetItemName returns an empty
    // string and stores no name.
    EXPECT_EQ(folders.SetItemName(1000, {}, "Shoes", Db()), "") << "nothing without an item manager";
    EXPECT_EQ(NameOf(1000, "EN"), "(none)");

    // An empty name falls back to the caption's text, which is both stored and returned.
    EXPECT_EQ(folders.SetItemName(1000, caption, "", Db()), "New Item");
    EXPECT_EQ(NameOf(1000, "EN"), "New Item");
    // While DE is current, the new name is written to DE and also overwrites the earlier "New
    // Item" in the default language, EN.
    env.Db().SetCurrentLangCode("DE");
    EXPECT_EQ(folders.SetItemName(1000, caption, "Schuhe", Db()), "Schuhe");
    EXPECT_EQ(NameOf(1000, "DE"), "Schuhe");
    EXPECT_EQ(NameOf(1000, "EN"), "Schuhe");
}

TEST_F(CatalogFoldersTest, UniqueNamesCountUpInParentheses)
{
    // With no item named "photo" yet, the name comes back unchanged.
    EXPECT_EQ(folders.MakeUniqueItemName("photo", Db()), "photo");
    env.Db().AddItem(1000, 100, 1);
    env.Db().AddItem(1001, 100, 1);
    folders.SetItemName(1000, [] { return std::string(); }, "photo", Db());
    EXPECT_EQ(folders.MakeUniqueItemName("Photo", Db()), "Photo (1)") << "names compare without case";
    folders.SetItemName(1001, [] { return std::string(); }, "photo (1)", Db());
    // With "photo" and "photo (1)" both taken, the counter goes on to 2, so each candidate is
    // checked in turn.
    EXPECT_EQ(folders.MakeUniqueItemName("photo", Db()), "photo (2)");
}

// ---- images from files ---------------------------------------------------------------------------

TEST_F(CatalogFoldersTest, APictureFileBecomesAnImageItem)
{
    pictures.Write("photo.png", EncodedPicture(TPictureKind::Png));

    const int first = ImportFile("photo.png");
    ASSERT_NE(first, 0);
    EXPECT_EQ(ParentOf(first), 3) << "the images folder";
    EXPECT_EQ(NameOf(first, "EN"), "photo");
    // Members 1 and 2 of the image class hold the decoded width 3 and height 2.
    EXPECT_EQ(NumberOf(first, 1), 3);
    EXPECT_EQ(NumberOf(first, 2), 2);
    EXPECT_EQ(MimeTypeOf(first), "image/png");
    TPicture stored;
    std::int64_t size = 0;
    std::string mimeType;
    // The stored bytes are read back through the shared image loader, to show that they decode as
    // a picture.
    ASSERT_TRUE(TCommonImages::LoadImageToPicture("shop", first, stored, size, mimeType, Db()));
    EXPECT_EQ(stored.Width(), 3);
    // The address is built from the item id and the picture's extension; for example, item 42
    // gives "../images/42.png".
    EXPECT_EQ(folders.GetImageFileUrl(first, Db()), "../images/" + std::to_string(first) + ".png");

    // A second and a third import of the same file each take the next free name.
    EXPECT_EQ(NameOf(ImportFile("photo.png"), "EN"), "photo (1)");
    EXPECT_EQ(NameOf(ImportFile("photo.png"), "EN"), "photo (2)");
}

TEST_F(CatalogFoldersTest, FileNamesAndExtensionsThatAreRefused)
{
    pictures.Write("UPPER.PNG", EncodedPicture(TPictureKind::Png));
    pictures.Write("noextension", EncodedPicture(TPictureKind::Png));
    pictures.Write("notes.txt", "text");
    pictures.Write("sub/inner.gif", EncodedPicture(TPictureKind::Gif));

    EXPECT_NE(ImportFile("UPPER.PNG"), 0) << "extensions compare without case";
    EXPECT_EQ(NameOf(ImportFile("sub/inner.gif"), "EN"), "inner") << "the name after the last separator";
    // A file without an extension, one with an extension that is not a picture, and a file that
    // does not exist all give 0 without throwing.
    EXPECT_EQ(ImportFile("noextension"), 0);
    EXPECT_EQ(ImportFile("notes.txt"), 0);
    EXPECT_EQ(ImportFile("missing.png"), 0);
    // Only UPPER.PNG and sub/inner.gif made items, so the three refused files created none.
    EXPECT_EQ(ImageItems(), 2);
}

TEST_F(CatalogFoldersTest, PicturesGoIntoANamedSubfolderOfTheImagesFolder)
{
    pictures.Write("a.bmp", EncodedPicture(TPictureKind::Bitmap));
    const int first = ImportFile("a.bmp", "Icons");
    const int second = ImportFile("a.bmp", "Icons");
    const int folder = ParentOf(first);
    // The subfolder is created under the images folder, and the second import finds it again
    // instead of making another.
    EXPECT_EQ(ParentOf(folder), 3);
    EXPECT_EQ(NameOf(folder, "XXX"), "Icons");
    EXPECT_EQ(ParentOf(second), folder) << "the folder is found again";
    EXPECT_EQ(MimeTypeOf(first), "image/bmp");
}

TEST_F(CatalogFoldersTest, APictureThatCannotBeReadLeavesNoItem)
{
    pictures.Write("broken.png", "this is no picture");
    // Bytes that cannot be decoded as a picture throw instead of returning 0, unlike the refused
    // files above.
    EXPECT_THROW(ImportFile("broken.png", "Icons"), ECriticalTolvexException);
    EXPECT_EQ(ImageItems(), 0);
    // Count without a condition counts every item, so the Icons subfolder requested for this
    // import is gone as well.
    EXPECT_EQ(env.Db().Count("Items"), 0) << "nor a subfolder";
}

TEST_F(CatalogFoldersTest, ImageAddressNeedsImageData)
{
    // An item of type 301 with no stored image data gives an empty address, and so does item id 0.
    env.Db().AddItem(1000, 301, 3);
    EXPECT_EQ(folders.GetImageFileUrl(1000, Db()), "");
    EXPECT_EQ(folders.GetImageFileUrl(0, Db()), "");
}

// ---- images from the web ----------------------------------------------------------------------------

TEST_F(CatalogFoldersTest, APictureFromTheWebIsNamedAfterItsAddress)
{
    const std::string jpeg = EncodedPicture(TPictureKind::Jpeg);
    // The name is the last segment of the address's path, without the query string and with its
    // extension kept, unlike file imports. The reply type carries a parameter after ";".
    const int item = ImportUrl("http://example.test/a/photo.jpg?size=2", {200, "image/jpg; q=1", jpeg});
    ASSERT_NE(item, 0);
    EXPECT_EQ(NameOf(item, "EN"), "photo.jpg");
    EXPECT_EQ(MimeTypeOf(item), "image/jpeg") << "the type of the bytes written";
    EXPECT_FALSE(std::filesystem::exists(env.Settings().GetTempDir() + "/imp_img.jpg"))
        << "no file is named after what the server sent";

    // A type with more after its "/" names no file either, and is stored as the picture type at its end.
    const int odd = ImportUrl("http://example.test/b.jpg", {200, "image/x/../../jpg", jpeg});
    ASSERT_NE(odd, 0);
    EXPECT_EQ(MimeTypeOf(odd), "image/jpeg");
    // Every wait state the imports put on the GUI has been closed again.
    EXPECT_EQ(env.Gui().WaitDepth(), 0);
}

TEST_F(CatalogFoldersTest, RepliesThatAreNoPicturesImportNothing)
{
    const std::string png = EncodedPicture(TPictureKind::Png);
    struct TCase {
        TCatalogFolders::THttpReply reply;
        const char* why;
    } cases[] = {
        {{200, "text/html", png}, "not an image type"},
        {{200, "image/x-icon", png}, "not an image extension"},
        {{200, "image/png", ""}, "an empty body"},
        {{404, "image/png", png}, "an error status"},
    };
    // Each of these replies gives 0: a type that is not an image, an image type not accepted, an
    // empty body, and a status other than 200.
    for (const TCase& c : cases)
        EXPECT_EQ(ImportUrl("http://example.test/p.png", c.reply), 0) << c.why;
    // A client that throws is handled inside ImportImageFromUrl, which returns 0 instead of
    // passing the exception on.
    const auto failing = [](const std::string&) -> TCatalogFolders::THttpReply { throw std::runtime_error("down"); };
    EXPECT_EQ(folders.ImportImageFromUrl("http://example.test/p.png", failing, "", Db()), 0);
    EXPECT_EQ(ImageItems(), 0);
    EXPECT_EQ(env.Gui().WaitDepth(), 0);
}

TEST_F(CatalogFoldersTest, WithoutAClientOfItsOwnThePictureIsFetchedOverHttp)
{
    int item = 0;
    int missing = 0;
    {
        // The server promises exactly the two requests made below. Its inner scope ends before the
        // checks, so its destructor has joined the worker by then.
        TLocalHttpServer server("/pics/logo.png", "image/png", EncodedPicture(TPictureKind::Png), 2);
        // With an empty client, ImportImageFromUrl fetches the address over real HTTP.
        item = folders.ImportImageFromUrl(server.Url("/pics/logo.png"), {}, "", Db());
        // A different path on the same server gets the 404 reply.
        missing = folders.ImportImageFromUrl(server.Url("/pics/none.png"), {}, "", Db());
    }
    ASSERT_NE(item, 0);
    EXPECT_EQ(NameOf(item, "EN"), "logo.png");
    EXPECT_EQ(MimeTypeOf(item), "image/png");
    EXPECT_EQ(missing, 0) << "404";
}
