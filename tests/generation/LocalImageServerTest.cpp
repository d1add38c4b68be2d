// The local image server over a real loopback socket and a real catalog
// database: images by item id for requests from 127.0.0.1, not found for
// everything else (another loopback address of the machine included), a
// taken port written to "http.log", and reading through a connection of its
// own while the program's connection holds uncommitted writes.
#include "PreviewCatalogFixture.h"

#include "common/CommonFunctions.h"
#include "generation/TolvexHttpServer.h"
#include "storage/AbstractDBConnection.h"
#include "support/CatalogFixture.h"
#include "support/FreePort.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

// Ports of these tests, free when the test program starts, one per test.
const int kServePort = FreeLocalPort();
const int kPeerPort = FreeLocalPort();
const int kServerTakenPort = FreeLocalPort();
const int kOwnConnectionPort = FreeLocalPort();
const int kRestartPort = FreeLocalPort();

// Prefixes three bytes, the last a NUL. The explicit length keeps the NUL in the string, so an
// answer cut at the first NUL fails the body comparison.
std::string JpegBytes(const std::string& text)
{
    return std::string("\xff\xd8\0", 3) + text;
}

// An open socket, closed when it goes.
class TSocket {
public:
    // If socket() fails the descriptor is -1. The destructor closes only a non-negative one, and
    // bind on -1 fails, which Request reports as not connected.
    TSocket() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {}
    ~TSocket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // Copying is deleted so that two owners never close the same descriptor.
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Builds an IPv4 address with the port in network byte order. Port 0 leaves the choice of port to
// the kernel, which Request uses for the client's source address.
sockaddr_in Address(const std::string& ip, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
    return address;
}

// connected stays false when bind, connect or send fails. status stays 0 when the reply is not a
// well-formed HTTP/1.1 response, so 0 means no parsable answer rather than an HTTP code.
struct THttpAnswer {
    bool connected = false;
    int status = 0;
    std::string headers;
    std::string body;
};

// One request to 127.0.0.1:Port from the local address From, read to the end
// (the server closes the connection; every read waits at most 5 seconds).
THttpAnswer Request(int port, const std::string& method, const std::string& path,
                    const std::string& from = "127.0.0.1")
{
    THttpAnswer answer;
    TSocket client;
    // Binding the client to From before connecting makes the server see that address as the peer.
    // Port 0 lets the system pick any free local port.
    const sockaddr_in source = Address(from, 0);
    if (bind(client.Fd(), reinterpret_cast<const sockaddr*>(&source), sizeof(source)) != 0)
        return answer;
    timeval timeout{5, 0};
    // Without this timeout, a server that never closed the connection would block the test
    // forever. After 5 seconds recv returns -1 and the read loop ends.
    setsockopt(client.Fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    const sockaddr_in server = Address("127.0.0.1", port);
    if (connect(client.Fd(), reinterpret_cast<const sockaddr*>(&server), sizeof(server)) != 0)
        return answer;
    answer.connected = true;
    // Connection: close asks the server to close after one answer. That close is what normally
    // ends the read loop, with recv returning 0.
    const std::string request = method + " " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising SIGPIPE
    // in the test program. A short send counts as a failure.
    if (send(client.Fd(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return answer;
    std::string received;
    char buffer[4096];
    // Reads until the peer closes (0), an error or timeout (-1), or 10000 reads of at most 4096
    // bytes each, about 41 MB in all.
    for (int reads = 0; reads < 10000; ++reads) {
        const ssize_t n = recv(client.Fd(), buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t headerEnd = received.find("\r\n\r\n");
    // rfind at position 0 checks that the reply starts with the status line. The three characters
    // after the 9-character prefix are the status, so "HTTP/1.1 404 Not Found" gives 404.
    if (received.rfind("HTTP/1.1 ", 0) != 0 || headerEnd == std::string::npos)
        return answer;
    answer.status = std::stoi(received.substr(9, 3));
    answer.headers = received.substr(0, headerEnd);
    // The body is everything after the blank line, so a HEAD answer yields an empty body whatever
    // Content-Length says.
    answer.body = received.substr(headerEnd + 4);
    return answer;
}

class LocalImageServerTest : public ::testing::Test {
protected:
    // rows writes into db, so db must be built first. Members are built in declaration order, and
    // db is declared before rows.
    LocalImageServerTest() : rows(db)
    {
        // Items 55 and 56 belong to shop and 57 to other, while 77 is an item without image data.
        // Together they give the 200 and 404 cases below.
        rows.Image("shop", 55, JpegBytes("image 55"), "image/jpeg");
        rows.Image("shop", 56, JpegBytes("image 56"), "image/png");
        rows.Image("other", 57, JpegBytes("image of another catalog"), "image/gif");
        rows.Item("shop", 77, 304);
    }

    // Each call gives the server a way to open a second database connection, separate from the one
    // the fixture writes through. ReadsThroughItsOwnConnection depends on this.
    TTolvexHttpServer::TConnectionOpener Opener()
    {
        return [this] { return db.OpenSecondConnection(); };
    }
    // The log lives in the temp folder passed to each server's constructor, under the server's own
    // file name.
    std::string LogFile() const { return temp.File(TTolvexHttpServer::kLogFileName); }

    TCatalogFixture db{"shop"};
    TPreviewRows rows;
    TTempFolder temp;
};

TEST_F(LocalImageServerTest, AnswersImagesByItemIdToTheLocalMachine)
{
    TTolvexHttpServer server(temp.Path(), kServePort);
    ASSERT_TRUE(server.Start("shop", Opener()));
    EXPECT_TRUE(server.IsRunning());

    struct TCase {
        std::string method;
        std::string path;
        int status;
        std::string body;
        const char* why;
    } cases[] = {
        {"GET", "/55.jpg", 200, JpegBytes("image 55"), "the image of item 55"},
        {"GET", "/55", 200, JpegBytes("image 55"), "no extension"},
        {"GET", "/images/55.gif", 200, JpegBytes("image 55"), "any folder and extension"},
        {"GET", "/55.tar.gz", 200, JpegBytes("image 55"), "cut before the first dot"},
        {"POST", "/56.png", 200, JpegBytes("image 56"), "post answers too"},
        {"HEAD", "/55.jpg", 200, "", "head has no body"},
        {"GET", "/57.gif", 404, "", "an image of another catalog"},
        {"GET", "/77.jpg", 404, "", "an item without image data"},
        {"GET", "/99.jpg", 404, "", "no such item"},
        {"GET", "/logo.jpg", 404, "", "a name that is no number"},
        {"GET", "/0.jpg", 404, "", "item 0"},
        {"GET", "/", 404, "", "no name"},
        {"GET", "/55.jpg/x", 404, "", "the file name is the last part"},
    };
    // Only 200 answers have their bodies compared. For 404 cases only the status is checked.
    for (const TCase& c : cases) {
        const THttpAnswer answer = Request(kServePort, c.method, c.path);
        ASSERT_TRUE(answer.connected) << c.path;
        EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path << ": " << c.why;
        if (c.status == 200) {
            EXPECT_EQ(answer.body, c.body) << c.path << ": " << c.why;
        }
    }
    // /56 has no extension, yet the header must name image/png, the type stored with the row.
    EXPECT_NE(Request(kServePort, "GET", "/56").headers.find("Content-Type: image/png"), std::string::npos)
        << "the stored MIME type";
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    // Once Stop has run, nothing accepts on the port, so connect fails and no status is read.
    EXPECT_FALSE(Request(kServePort, "GET", "/55.jpg").connected) << "nothing listens after Stop";
}

TEST_F(LocalImageServerTest, AnotherAddressOfTheMachineIsNotFound)
{
    TTolvexHttpServer server(temp.Path(), kPeerPort);
    ASSERT_TRUE(server.Start("shop", Opener()));
    // 127.0.0.0/8 is all loopback: a client bound to 127.0.0.2 reaches the
    // server with a peer address other than 127.0.0.1.
    const THttpAnswer fromOther = Request(kPeerPort, "GET", "/55.jpg", "127.0.0.2");
    // Asserted first because, without a connection, the status and body checks below would say
    // nothing.
    ASSERT_TRUE(fromOther.connected);
    EXPECT_EQ(fromOther.status, 404);
    // The check also covers the body, so a 404 answer that still carried the image data fails.
    EXPECT_EQ(fromOther.body.find("image 55"), std::string::npos);
    EXPECT_EQ(Request(kPeerPort, "GET", "/55.jpg", "127.0.0.1").status, 200) << "the same request from 127.0.0.1";
}

TEST_F(LocalImageServerTest, TakenPortIsLoggedAndLeavesTheServerStopped)
{
    // A plain socket listening on the port, so the server's own bind on it fails.
    TSocket holder;
    const int yes = 1;
    // SO_REUSEADDR lets the holder bind even when a recent connection on the port is still in
    // TIME_WAIT.
    setsockopt(holder.Fd(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    const sockaddr_in address = Address("127.0.0.1", kServerTakenPort);
    ASSERT_EQ(bind(holder.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(holder.Fd(), 1), 0);

    TTolvexHttpServer server(temp.Path(), kServerTakenPort);
    // Start reports the taken port only through its return value and the log, which must contain
    // the port number.
    EXPECT_FALSE(server.Start("shop", Opener())) << "no exception, only the answer";
    EXPECT_FALSE(server.IsRunning());
    const std::string first = TCommonFunctions::LoadStringFromFile(LogFile());
    EXPECT_NE(first.find(std::to_string(kServerTakenPort)), std::string::npos) << first;

    EXPECT_FALSE(server.Start("shop", Opener()));
    const std::string second = TCommonFunctions::LoadStringFromFile(LogFile());
    // A second failed start must leave the file equal to the first, so each error replaces the log
    // rather than adding to it.
    EXPECT_EQ(second, first) << "the log holds the last error only, not one per start";

    // A second server of the program on a taken port fails the same way.
    TTolvexHttpServer running(temp.Path(), kServerTakenPort + 100);
    // This server runs on another port, away from the holder socket, and the second server below
    // competes with it.
    ASSERT_TRUE(running.Start("shop", Opener()));
    TTolvexHttpServer clash(temp.Path(), kServerTakenPort + 100);
    // clash fails because running already listens on this port, not because of the holder socket.
    EXPECT_FALSE(clash.Start("shop", Opener())) << "the port is not shared between servers";
    // clash's failed Start must not stop or disturb the server already listening.
    EXPECT_EQ(Request(kServerTakenPort + 100, "GET", "/55.jpg").status, 200) << "the first one still answers";
}

TEST_F(LocalImageServerTest, ReadsThroughItsOwnConnection)
{
    TTolvexHttpServer server(temp.Path(), kOwnConnectionPort);
    ASSERT_TRUE(server.Start("shop", Opener()));

    // The program's editor writes an image and has not saved it yet: the
    // server neither waits for it nor sees it.
    std::unique_ptr<TAbstractDBConnection> editor = db.OpenSecondConnection();
    // Rows written through the editor's connection stay in its open transaction until CommitTrans
    // below.
    TPreviewRows(*editor).Image("shop", 58, JpegBytes("unsaved image"), "image/jpeg");
    // The 404 shows that the server reads through a connection that cannot see uncommitted rows.
    EXPECT_EQ(Request(kOwnConnectionPort, "GET", "/58.jpg").status, 404) << "not committed";
    // A 200 within the 5-second read timeout shows that the editor's open transaction does not
    // hold up the server's read.
    EXPECT_EQ(Request(kOwnConnectionPort, "GET", "/55.jpg").status, 200) << "not blocked by the writer";

    // After the commit, the next request must find item 58 without a restart, so a miss is not
    // remembered between requests.
    editor->CommitTrans();
    const THttpAnswer saved = Request(kOwnConnectionPort, "GET", "/58.jpg");
    EXPECT_EQ(saved.status, 200) << "committed images are served at once";
    EXPECT_EQ(saved.body, JpegBytes("unsaved image"));
}

TEST_F(LocalImageServerTest, StartsAgainForAnotherCatalog)
{
    TTolvexHttpServer server(temp.Path(), kRestartPort);
    ASSERT_TRUE(server.Start("shop", Opener()));
    // 57 belongs to catalog other, so while shop is served it is not found.
    EXPECT_EQ(Request(kRestartPort, "GET", "/57.gif").status, 404);
    // Start on a running server restarts it on its own port with the new catalog code. It returns
    // true instead of failing on the port it holds itself.
    ASSERT_TRUE(server.Start("other", Opener())) << "a running server is stopped first";
    EXPECT_EQ(Request(kRestartPort, "GET", "/57.gif").status, 200);
    // 55 is a shop image, so after the switch it is not found: one catalog is served at a time.
    EXPECT_EQ(Request(kRestartPort, "GET", "/55.jpg").status, 404);
    server.Stop();
    // A second Stop on a stopped server must have no further effect.
    server.Stop();
    EXPECT_FALSE(Request(kRestartPort, "GET", "/57.gif").connected);
}

}  // namespace
