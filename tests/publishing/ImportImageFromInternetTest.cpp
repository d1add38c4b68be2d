// Downloading one picture from a real HTTP server on 127.0.0.1: the answers
// that succeed, the ones that fail with "Error: ..." lines, the limits on
// size and time, and a cancel during the transfer.
#include "ScriptedRunner.h"

#include "common/Exceptions.h"
#include "publishing/HttpClient.h"
#include "publishing/ImportImageFromInternet.h"
#include "storage/NameValueLines.h"
#include "support/CatalogFixture.h"
#include "support/ScriptedGui.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

// A 1 x 1 picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02"
    "\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01"
    "\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

// A picture server on a free port of 127.0.0.1, stopped with the object.
class TPictureServer {
public:
    TPictureServer()
    {
        server_.Get("/a.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPng, "image/png");
        });
        // The same bytes with the MIME type in capitals. The import must accept them and write the
        // type back exactly as sent.
        server_.Get("/caps.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPng, "IMAGE/PNG");
        });
        // The picture signature with no header after it, so no width or height can be read.
        server_.Get("/header.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string("\x89PNG\r\n\x1a\n-no-header", 19), "image/png");
        });
        server_.Get("/empty.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "image/png");
        });
        // An HTML answer on a picture's address, which the import refuses by its type.
        server_.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>error</html>", "text/html");
        });
        server_.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        // A 204 with no body: the run ends unsuccessful, but it neither throws nor logs an Error
        // line.
        server_.Get("/nocontent.png", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) {
            // A 302 to /a.png. The tests expect no picture from it and no Error line.
            res.set_redirect("/a.png", 302);
        });
        server_.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            // 300000 bytes, over the 100000-byte limit that a test sets on the client.
            res.set_content(std::string(300000, 'x'), "image/png");
        });
        server_.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            // Held until the test is done (a minute at most, should it fail):
            // longer than any limit a test sets.
            for (int i = 0; i < 600 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // True only if the whole wait ran out with no stop. A test can then tell that its
            // limit, not the answer, ended the transfer.
            slowAnswered_ = !stopping_;
            res.set_content(kPng, "image/png");
        });
        // The port is bound before the thread starts, so Url is correct from the moment the object
        // exists.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TPictureServer()
    {
        // stopping_ is set first to free a waiting slow handler. Then stop ends the listener and
        // join waits for its thread.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Whether the slow picture was answered before the server began to stop.
    bool SlowAnswered() const { return slowAnswered_; }

private:
    httplib::Server server_;
    // Atomic because handler threads read these while the test thread writes them.
    std::atomic<bool> stopping_{false};
    std::atomic<bool> slowAnswered_{false};
    int port_ = 0;
    std::thread thread_;
};

// The server is the first field, so it is already listening when an operation is made, and it is
// destroyed last.
class ImportImageFromInternetTest : public testing::Test {
protected:
    TPictureServer server;
    TCatalogFixture db;
    TScriptedGui gui;
    TScriptedRunner runner;
    std::vector<std::string> params;

    // Resets params to the URL alone. The new operation writes ContentType back into this same
    // list.
    std::unique_ptr<TImportImageFromInternet> Make(const std::string& path)
    {
        params = {"URL=" + server.Url(path)};
        return std::make_unique<TImportImageFromInternet>(params, db.Connection(),
                                                          TPublisherEnvironment{gui, nullptr, &runner, nullptr, nullptr});
    }
    static std::string Body(TImportImageFromInternet& operation)
    {
        std::ostringstream body;
        // Copies the whole response stream of the operation into a string.
        body << operation.GetResponseStream()->rdbuf();
        return body.str();
    }
};

TEST_F(ImportImageFromInternetTest, APictureIsDownloadedWithItsType)
{
    for (const char* path : {"/a.png", "/caps.png"}) {
        auto operation = Make(path);
        operation->Run();
        EXPECT_TRUE(operation->Succeeded()) << path;
        EXPECT_EQ(Body(*operation), kPng);
        EXPECT_FALSE(ValueOfName(params, "ContentType").empty());
        EXPECT_EQ(runner.Last(), "Successfully imported.");
        EXPECT_TRUE(operation->AutoClose());
        // received on the runner counts the bytes taken in, here exactly the picture's 69.
        EXPECT_EQ(runner.received, static_cast<long long>(kPng.size()));
        // The wait cursor is nested and must unwind to depth 0 after each run.
        EXPECT_EQ(gui.WaitDepth(), 0) << "the cursor is restored";
        runner.lines.clear();
    }
    // After the loop, params hold the second run's type, exactly as that server wrote it.
    EXPECT_EQ(ValueOfName(params, "ContentType"), "IMAGE/PNG");
}

TEST_F(ImportImageFromInternetTest, FailedAnswersAreLoggedAndRaised)
{
    struct TCase { const char* path; const char* message; };
    for (const TCase c : {TCase{"/empty.png", "Empty data stream"}, TCase{"/page.html", "Unsupported image type"},
                          TCase{"/missing.png", "Not Found"},
                          // of no size it declares: its pixels are not risked
                          TCase{"/header.png", "The picture's width and height cannot be read from its header"}}) {
        SCOPED_TRACE(c.path);
        runner.lines.clear();
        auto operation = Make(c.path);
        // Each of these answers throws, leaves ContentType empty while the URL stays, and ends the
        // log with its own Error line.
        EXPECT_THROW(operation->Run(), EPublisherTolvexException);
        EXPECT_FALSE(operation->Succeeded());
        EXPECT_EQ(runner.Last(), std::string("Error: ") + c.message);
        EXPECT_FALSE(ValueOfName(params, "URL").empty());
        EXPECT_EQ(ValueOfName(params, "ContentType"), "");
        EXPECT_EQ(gui.WaitDepth(), 0);
    }
}

TEST_F(ImportImageFromInternetTest, AnswersWithoutPictureEndUnsuccessfulWithoutErrorLine)
{
    for (const char* path : {"/nocontent.png", "/moved.png"}) {
        SCOPED_TRACE(path);
        runner.lines.clear();
        auto operation = Make(path);
        operation->Run();
        EXPECT_FALSE(operation->Succeeded());
        EXPECT_EQ(runner.Last(), "Errors occurred during the import operation");
        for (const std::string& line : runner.Texts())
            EXPECT_NE(line.rfind("Error: ", 0), 0u) << line;
    }
}

TEST_F(ImportImageFromInternetTest, SizeAndTimeLimitsEndTheDownload)
{
    auto big = Make("/big.png");
    // The first limit is 100000 bytes, under the 300000-byte answer, so the size check ends the
    // run with its message.
    big->GetHttpClient()->SetLimits(100000, 10);
    EXPECT_THROW(big->Run(), EPublisherTolvexException);
    EXPECT_NE(runner.Last().find("larger than 100000 bytes"), std::string::npos) << runner.Last();

    auto slow = Make("/slow.png");
    // With the second value at 1, the slow answer is cut off before it comes, as SlowAnswered
    // shows.
    slow->GetHttpClient()->SetLimits(100000, 1);
    EXPECT_THROW(slow->Run(), EPublisherTolvexException);
    EXPECT_FALSE(server.SlowAnswered()) << "ended by the limit, not the answer";
    EXPECT_EQ(runner.Last().rfind("Error: ", 0), 0u);
}

TEST_F(ImportImageFromInternetTest, ACancelDuringTheTransferWritesNoErrorLine)
{
    auto operation = Make("/slow.png");
    bool cancelled = false;
    runner.onProcessMessages = [&] {
        // Cancels the first time messages are processed once the operation has a client, so the
        // cancel falls while the slow answer is awaited.
        if (!cancelled && operation->GetHttpClient()) {
            cancelled = true;
            operation->Cancel();
        }
    };
    // A cancelled run still throws, but its log stays free of Error lines and the cursor is
    // restored.
    EXPECT_THROW(operation->Run(), EPublisherTolvexException);
    EXPECT_TRUE(operation->IsCancelled());
    for (const std::string& line : runner.Texts())
        EXPECT_NE(line.rfind("Error: ", 0), 0u) << line;
    EXPECT_EQ(gui.WaitDepth(), 0);
}

TEST(HttpClient, OnlyHttpAddressesAreFetched)
{
    THttpClient client("", 0);
    std::ostringstream body;
    // A file: address is refused before anything is written to the body stream.
    EXPECT_THROW(client.Get("file:///etc/passwd", body), EPublisherTolvexException);
    EXPECT_TRUE(body.str().empty());
}

}  // namespace
