#include "common/Exceptions.h"
#include "publishing/SiteWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Many files handed over, some sharing one text, are all there whole when Finish returns.
TEST(SiteWriter, WritesEveryFileHandedOverBeforeFinishReturns)
{
    TTempFolder folder;
    TSiteFolder site(folder.Path());
    site.EnsureFolder("en");
    {
        TSiteWriter writer(site, 3);
        for (int i = 0; i < 600; ++i) {
            auto text = std::make_shared<const std::string>("page " + std::to_string(i) + std::string(i, 'x'));
            writer.Write("en/" + std::to_string(i) + ".html", text);
            writer.Write("en/copy-" + std::to_string(i) + ".html", text);
        }
        writer.Finish();
        for (int i = 0; i < 600; i += 37) {
            const std::string expected = "page " + std::to_string(i) + std::string(i, 'x');
            EXPECT_EQ(TTempFolder::Read(folder.File("en/" + std::to_string(i) + ".html")), expected);
            EXPECT_EQ(TTempFolder::Read(folder.File("en/copy-" + std::to_string(i) + ".html")), expected);
        }
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.File("en")))
        files += entry.path().extension() == ".html";
    EXPECT_EQ(files, 1200u) << "no temporary file is left behind";
}

// A file that cannot be written (its folder is missing) is raised on the
// handing thread, by a later Write or at the latest by Finish.
TEST(SiteWriter, RaisesAFileThatCannotBeWritten)
{
    TTempFolder folder;
    TSiteFolder site(folder.Path());
    TSiteWriter writer(site, 2);
    const auto text = std::make_shared<const std::string>("text");
    bool raised = false;
    try {
        writer.Write("missing/1.html", text);
        for (int i = 0; i < 2000; ++i)
            writer.Write("file-" + std::to_string(i) + ".html", text);
        writer.Finish();
    } catch (const EPublisherTolvexException& error) {
        raised = true;
        EXPECT_NE(std::string(error.what()).find("missing/1.html"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(raised);
    EXPECT_THROW(writer.Finish(), EPublisherTolvexException) << "Finish raises it again";
}

// The folder's sync, begun early, pushed while the files are written, or
// not at all before the end, succeeds on a folder that is there and raises
// on one that is not; a sync or a push begun and never ended is waited for
// when the folder object goes.
TEST(SiteFolder, ASyncBegunEarlyEndsWithTheLastOne)
{
    TTempFolder folder;
    enum class TStart { AtTheEnd, Early, PushingFirst };
    for (const TStart start : {TStart::AtTheEnd, TStart::Early, TStart::PushingFirst}) {
        SCOPED_TRACE(static_cast<int>(start));
        const auto beforePages = [start](TSiteFolder& site) {
            if (start == TStart::PushingFirst)
                site.StartPushing();
        };
        const auto afterPages = [start](TSiteFolder& site) {
            if (start != TStart::AtTheEnd)
                site.StartSync();
        };
        TSiteFolder site(folder.Path());
        beforePages(site);
        site.WriteFile("a.html", "a");
        afterPages(site);
        site.WriteFile("publish.info", "log");
        EXPECT_NO_THROW(site.Sync());
        TSiteFolder missing(folder.Path() + "/missing");
        beforePages(missing);
        afterPages(missing);
        EXPECT_THROW(missing.Sync(), EPublisherTolvexException);
    }
    TSiteFolder left(folder.Path());
    left.StartSync();
    TSiteFolder leftPushing(folder.Path());
    leftPushing.StartPushing();
    leftPushing.WriteFile("b.html", "b");
}

// A file that already holds the bytes to write keeps its inode (publishing
// again makes no new file); one whose bytes differ, even at the same size,
// is replaced whole, and a link in the file's place is replaced, never
// followed.
TEST(SiteFolder, WritesAFileOnlyWhenItsBytesDiffer)
{
    TTempFolder folder;
    TSiteFolder site(folder.Path());
    const auto inode = [&](const std::string& name) {
        struct stat info {};
        EXPECT_EQ(::lstat(folder.File(name).c_str(), &info), 0) << name;
        return info.st_ino;
    };
    site.WriteFile("same.html", "<p>same</p>");
    site.WriteFile("changed.html", "<p>old</p>");
    site.WriteFile("longer.html", "<p>short</p>");
    const ino_t same = inode("same.html");
    folder.Write("outside.html", "<p>link</p>");
    fs::create_symlink(folder.File("outside.html"), folder.File("link.html"));
    // Second names of the old files: a file written in place would change them too.
    fs::create_hard_link(folder.File("changed.html"), folder.File("changed-before.html"));
    fs::create_hard_link(folder.File("longer.html"), folder.File("longer-before.html"));

    site.WriteFile("same.html", "<p>same</p>");
    site.WriteFile("changed.html", "<p>new</p>");
    site.WriteFile("longer.html", "<p>shorter</p>");
    site.WriteFile("link.html", "<p>link</p>");

    EXPECT_EQ(inode("same.html"), same);
    EXPECT_NE(inode("changed.html"), inode("changed-before.html"));
    EXPECT_NE(inode("longer.html"), inode("longer-before.html"));
    const std::pair<const char*, const char*> expected[] = {
        {"same.html", "<p>same</p>"}, {"changed.html", "<p>new</p>"}, {"longer.html", "<p>shorter</p>"},
        {"link.html", "<p>link</p>"}, {"outside.html", "<p>link</p>"}, {"changed-before.html", "<p>old</p>"},
        {"longer-before.html", "<p>short</p>"}};
    for (const auto& [name, text] : expected)
        EXPECT_EQ(TTempFolder::Read(folder.File(name)), text) << name;
    EXPECT_FALSE(fs::is_symlink(folder.File("link.html"))) << "the link is replaced by the file";
    EXPECT_EQ(site.Written(), (std::set<std::string>{"same.html", "changed.html", "longer.html", "link.html"}));
}

namespace {

// Runs Work in a child process as the user nobody when this process is root
// (root may read and write any file, whatever its permission bits), and
// answers what Work answered.
std::string AsOrdinaryUser(const std::function<std::string()>& work)
{
    if (::geteuid() != 0)
        return work();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string answer = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? work() : "no setuid";
        const ssize_t written = ::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(written < 0 ? 1 : 0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return answer;
}

}  // namespace

// A file that is read-only, one that cannot be read (so not compared) and a
// folder that cannot be written into: each file either holds the new bytes
// afterwards or its write fails with the reason, never a success for a file
// not written; a file that holds its bytes already needs no write at all.
TEST(SiteFolder, FilesThatCannotBeReadOrWrittenAreWrittenOrFailWithTheirReason)
{
    TTempFolder folder;
    struct TCase {
        const char* name;      // below the folder "open" (writable) or "locked" (not)
        int mode;              // of the file there before; -1: none
        const char* before;
        const char* after;     // what the site writes
        bool fails;            // the write raises (Permission denied), the file as it was
        bool sameInode;        // the file is left as it is
    };
    const TCase cases[] = {
        {"open/read-only-same.html", 0444, "<p>same</p>", "<p>same</p>", false, true},
        {"open/read-only-other.html", 0444, "<p>aaa</p>", "<p>bbb</p>", false, false},
        {"open/read-only-longer.html", 0444, "<p>a</p>", "<p>longer</p>", false, false},
        {"open/unreadable-same.html", 0, "<p>same</p>", "<p>same</p>", false, false},
        {"open/unreadable-other.html", 0, "<p>old</p>", "<p>newer</p>", false, false},
        {"locked/same.html", 0644, "<p>same</p>", "<p>same</p>", false, true},
        {"locked/other.html", 0644, "<p>aaa</p>", "<p>bbb</p>", true, true},
        {"locked/new.html", -1, "", "<p>new</p>", true, false},
        {"locked/unreadable-same.html", 0, "<p>same</p>", "<p>same</p>", true, true},
    };
    std::map<std::string, ino_t> inodes;
    for (const TCase& c : cases) {
        if (c.mode < 0)
            continue;
        const std::string file = folder.Write(c.name, c.before);
        ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.mode)), 0);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        inodes[c.name] = info.st_ino;
    }
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0555), 0);
    if (::geteuid() == 0) {
        // Nobody owns the folders and files, so that their owner's bits are the ones that count.
        ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    }

    const std::string answers = AsOrdinaryUser([&] {
        std::string answer;
        TSiteFolder site(folder.Path());
        for (const TCase& c : cases) {
            try {
                site.WriteFile(c.name, c.after);
                answer += std::string(c.name) + ": written\n";
            } catch (const ETolvexException& error) {
                answer += std::string(c.name) + ": " + error.what() + "\n";
            }
        }
        return answer;
    });

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder.File(c.name);
        const std::string expected =
            std::string(c.name) + ": " + (c.fails ? "Cannot write file " + file + ": Permission denied" : "written");
        EXPECT_NE(answers.find(expected + "\n"), std::string::npos) << answers;
        struct stat info {};
        const bool exists = ::lstat(file.c_str(), &info) == 0;
        EXPECT_EQ(exists, c.mode >= 0 || !c.fails);
        if (!exists)
            continue;
        EXPECT_EQ(TTempFolder::Read(file), c.fails ? c.before : c.after);
        EXPECT_EQ(info.st_ino == inodes[c.name], c.sameInode);
        if (c.mode >= 0) {
            EXPECT_EQ(static_cast<int>(info.st_mode & 07777), c.mode) << "the file keeps its permission bits";
        }
    }
    for (const char* sub : {"open", "locked"})
        for (const auto& entry : fs::directory_iterator(folder.File(sub)))
            EXPECT_FALSE(TSiteFolder::IsTemporaryName(entry.path().filename().string())) << entry.path();
    ::chmod(folder.File("locked").c_str(), 0755);
}

// A named pipe in a file's place is replaced by the file at once: the
// comparison does not wait for a writer that never comes.
TEST(SiteFolder, ANamedPipeInAFilesPlaceIsReplacedWithoutWaiting)
{
    TTempFolder folder;
    const std::string pipe = folder.File("pipe.html");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    TSiteFolder site(folder.Path());
    auto write = std::async(std::launch::async, [&] { site.WriteFile("pipe.html", "<p>page</p>"); });
    if (write.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        // Let the waiting reader go, so that the test can end.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        write.wait();
        FAIL() << "the write waited for the pipe";
    }
    write.get();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(pipe)));
    EXPECT_EQ(TTempFolder::Read(pipe), "<p>page</p>");
}
