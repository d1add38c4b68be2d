/*
 * Tests a settings file of sections and key=value lines, read through TIniFile. Lookups ignore
 * case and take the first match, and a value keeps its exact text through writing and reading,
 * quotes included. A write changes only the line it concerns and leaves every other byte as it
 * was. Each call reads the file as it is on disk, so another object or process writing the same
 * file is seen at once and its values are kept. Names and values that cannot be stored raise
 * exceptions before anything is written, and WriteStrings checks its whole batch first.
 */
#include "common/Exceptions.h"
#include "common/IniFile.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every entry counts, hidden ones included, so a temporary file left beside the settings file
// raises the count.
size_t FilesIn(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

// The lines use CR LF. The key "name" repeats "Name" in another case, and "[main]" repeats
// "[Main]". One line has no '=', so it is no key, but it must survive a rewrite.
const char* const kHandWritten =
    "; written by hand\r\n"
    "[Main]\r\n"
    "Name = Shop  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "name=second of a duplicate\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[main]\r\n"
    "Name=duplicate section\r\n"
    "[Other]\r\n"
    "Key=1\r\n";

}  // namespace

TEST(IniFile, ReadsTheProfileFormatWithoutRegardToCase)
{
    TTempFolder folder;
    // The section and key are looked up in other cases than the file uses, and each must still
    // match.
    TIniFile ini(folder.Write("a.ini", kHandWritten));
    EXPECT_EQ(ini.ReadString("MAIN", "name", "?"), "Shop");           // trimmed, first duplicate
    EXPECT_EQ(ini.ReadString("main", "QUOTED", "?"), "  padded  ");   // quotes removed
    EXPECT_EQ(ini.ReadString("other", "key", "?"), "1");
    // A line without '=' holds no key, not even under its whole text.
    EXPECT_EQ(ini.ReadString("Main", "no equals sign here", "?"), "?");
    EXPECT_EQ(ini.ReadString("Missing", "Name", "?"), "?");
    EXPECT_FALSE(ini.ValueExists("Main", "Absent"));
}

TEST(IniFile, RewriteKeepsOrderCommentsLineEndsAndUntouchedLines)
{
    TTempFolder folder;
    std::string path = folder.Write("a.ini", kHandWritten);
    TIniFile ini(path);
    ini.WriteString("main", "QUOTED", "plain");   // existing key, its spelling kept
    ini.WriteString("Main", "Added", "new");      // after the section's last key
    ini.WriteString("Third", "K", "v");           // new section at the end
    ini.DeleteKey("Other", "KEY");
    // Writes go to the first of the two same-named sections. Added goes after the section's last
    // key but before its non-key line and blank line. The deleted key leaves [Other] empty, and
    // new lines take the file's CR LF.
    EXPECT_EQ(TTempFolder::Read(path),
              "; written by hand\r\n"
              "[Main]\r\n"
              "Name = Shop  \r\n"
              "Quoted=plain\r\n"
              "name=second of a duplicate\r\n"
              "Added=new\r\n"
              "no equals sign here\r\n"
              "\r\n"
              "[main]\r\n"
              "Name=duplicate section\r\n"
              "[Other]\r\n"
              "\r\n"
              "[Third]\r\n"
              "K=v\r\n");
}

// Files edited by hand mix their line ends; a write changes its own line
// and leaves every other byte of the file as it was, however often it runs.
TEST(IniFile, AWriteLeavesEveryOtherLineByteForByte)
{
    struct TCase {
        const char* why;
        std::string before;
        std::string section, key, value;
        std::string after;
    };
    // The line end for a new line is taken from the file's last line. For example, "[A]\r\nx=1"
    // plus a new section becomes "...x=1\r\n", then a blank line, then "[B]\r\ny=2\r\n". A lone CR
    // counts as part of a line, not as a line end.
    const TCase cases[] = {
        {"CR LF lines in a file of LF lines",
         "[A]\nx=1\r\ny=2\r\r\nz=3\n[B]\r\nk=old\n", "B", "k", "new",
         "[A]\nx=1\r\ny=2\r\r\nz=3\n[B]\r\nk=new\n"},
        {"LF lines in a file of CR LF lines, stray CRs inside lines",
         "; c\r\n[A]\nx=1\r\r\nnote\rmore\n", "A", "x", "2",
         "; c\r\n[A]\nx=2\r\nnote\rmore\n"},
        {"a changed line keeps its own line end", "[A]\nx=1\r\ny=1\n", "A", "x", "2", "[A]\nx=2\r\ny=1\n"},
        {"a last line without a line end keeps none", "[A]\r\nx=1\r\n[B]\r\ny=1\r", "A", "x", "2",
         "[A]\r\nx=2\r\n[B]\r\ny=1\r"},
        {"a last line without a line end gets one when a line follows", "[A]\nx=1", "A", "y", "2",
         "[A]\nx=1\ny=2\n"},
        {"a new section after a last line without a line end", "[A]\r\nx=1", "B", "y", "2",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    };
    for (const TCase& c : cases) {
        TTempFolder folder;
        const std::string path = folder.Write("a.ini", c.before);
        TIniFile ini(path);
        ini.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(TTempFolder::Read(path), c.after) << c.why;
        // Writing another value and then the same value again must give back the identical file,
        // so line ends do not drift over repeated rewrites.
        for (const std::string& value : {std::string("other"), c.value})
            ini.WriteString(c.section, c.key, value);
        EXPECT_EQ(TTempFolder::Read(path), c.after) << "rewritten again: " << c.why;
        EXPECT_EQ(ini.ReadString(c.section, c.key, "none"), c.value) << c.why;
    }
}

TEST(IniFile, EveryValueWithoutLineBreakReadsBackExactly)
{
    TTempFolder folder;
    std::string path = folder.File("a.ini");
    // Each value is one that plain trimming or unquoting would change: padding, quotes, an '=',
    // text that looks like a section or a comment, multibyte UTF-8, and the empty string.
    const std::string values[] = {
        "", " leading", "trailing\t", "\"quoted\"", "'single'", "\"", "a=b=c", "x\"",
        "[not a section]", "; not a comment", "Grüße €", "\"\"",
    };
    {
        TIniFile writer(path);
        for (size_t i = 0; i < std::size(values); ++i)
            writer.WriteString("S", "k" + std::to_string(i), values[i]);
    }
    // A separate object reads the values, so they come from the file and not from the writer's
    // memory.
    TIniFile reader(path);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reader.ReadString("S", "k" + std::to_string(i), "?"), values[i]) << i;
}

TEST(IniFile, FileIsCreatedByTheFirstChangeAndNoTemporaryFileStays)
{
    TTempFolder folder;
    std::string path = folder.File("new.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
    ini.DeleteKey("S", "K");
    // Reading or deleting a missing key creates no file.
    EXPECT_FALSE(fs::exists(path));
    ini.WriteString("S", "K", "v");
    // A file created from nothing uses LF line ends.
    EXPECT_EQ(TTempFolder::Read(path), "[S]\nK=v\n");
    ini.WriteString("S", "K", "w");
    // The second write replaces an existing file, and afterwards only the settings file is in the
    // folder.
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(IniFile, ExistingFileKeepsItsPermissions)
{
    TTempFolder folder;
    std::string path = folder.Write("a.ini", "[S]\nK=1\n");
    ::chmod(path.c_str(), 0640);
    // Rewriting the file must keep its mode bits of 0640, not apply new ones.
    TIniFile(path).WriteString("S", "K", "2");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(IniFile, ChangesByOthersAreSeenAtOnce)
{
    TTempFolder folder;
    std::string path = folder.File("a.ini");
    TIniFile first(path);
    TIniFile second(path);
    // The second object reads before the file exists, then must see the later writes.
    EXPECT_EQ(second.ReadString("S", "K", "none"), "none");
    // Values of the same length, written in quick succession.
    for (const char* value : {"1", "2", "3"}) {
        // Each value has the same size and is written within a moment, so a reload keyed only to
        // size or modification time would miss the change.
        first.WriteString("S", "K", value);
        EXPECT_EQ(second.ReadString("S", "K", ""), value);
    }
    // A write by the second object does not drop the first one's keys.
    first.WriteString("S", "A", "a");
    // This write starts from the file as the first object left it, so A survives.
    second.WriteString("S", "B", "b");
    EXPECT_EQ(first.ReadString("S", "A", ""), "a");
    EXPECT_EQ(first.ReadString("S", "B", ""), "b");
    // Replaced and removed by another program.
    folder.Write("a.ini", "[S]\nK=edited\n");
    EXPECT_EQ(first.ReadString("S", "K", ""), "edited");
    fs::remove(path);
    EXPECT_EQ(first.ReadString("S", "K", "gone"), "gone");
}

TEST(IniFile, RefusesUnsafeNamesAndValues)
{
    TTempFolder folder;
    std::string path = folder.Write("a.ini", "[S]\nK=1\n");
    TIniFile ini(path);
    struct Case {
        std::string section, key, value;
    };
    // A bad section or key raises EDeveloperTolvexException: empty, containing ']', '=' or a line
    // break, a leading space, or a key starting with '[' or ';'.
    const Case developerErrors[] = {
        {"", "K", "v"}, {"S]", "K", "v"}, {"S\n[T", "K", "v"}, {" S", "K", "v"},
        {"S", "", "v"}, {"S", "a=b", "v"}, {"S", "K\nX", "v"}, {"S", "[K", "v"}, {"S", ";K", "v"},
    };
    for (const Case& c : developerErrors)
        EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EDeveloperTolvexException)
            << c.section << "/" << c.key;
    // A value containing a line break, LF or a lone CR, raises ECriticalTolvexException instead.
    EXPECT_THROW(ini.WriteString("S", "K", "two\nlines"), ECriticalTolvexException);
    EXPECT_THROW(ini.WriteString("S", "K", "cr\ronly"), ECriticalTolvexException);
    // Every refusal leaves the file untouched.
    EXPECT_EQ(TTempFolder::Read(path), "[S]\nK=1\n");
}

TEST(IniFile, UnwritableFileRaisesAndLeavesNoPhantomValue)
{
    TTempFolder folder;
    // The folder does not exist, so the write fails.
    TIniFile ini(folder.File("missing-folder/a.ini"));
    EXPECT_THROW(ini.WriteString("S", "K", "v"), ECriticalTolvexException);
    // A failed write leaves no value cached in the object.
    EXPECT_EQ(ini.ReadString("S", "K", "none"), "none");
}

TEST(IniFile, SeveralValuesAreCheckedFirstAndWrittenTogether)
{
    TTempFolder folder;
    std::string path = folder.Write("a.ini", "[S]\nA=1\nB=2\n");
    TIniFile ini(path);
    // The lambda gives 0 when stat fails.
    const auto inode = [&] {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    // One refused entry anywhere: nothing is stored, the file stays as it was.
    EXPECT_THROW(ini.WriteStrings({{"S", "A", "changed"}, {"S", "bad=key", "v"}}), EDeveloperTolvexException);
    // Even a valid entry before the bad one is not stored, whichever exception the bad entry
    // raises.
    EXPECT_THROW(ini.WriteStrings({{"S", "A", "changed"}, {"S", "B", "two\nlines"}}), ECriticalTolvexException);
    EXPECT_EQ(TTempFolder::Read(path), "[S]\nA=1\nB=2\n");
    EXPECT_EQ(ini.ReadString("S", "A", "?"), "1");

    // Values on disk as asked: the file is not written again.
    const auto before = inode();
    // "s" and "b" match "S" and "B" case-insensitively, and both values equal the file's, so
    // nothing needs writing.
    ini.WriteStrings({{"S", "A", "1"}, {"s", "b", "2"}});
    EXPECT_EQ(inode(), before);

    // In order (a key given twice keeps the last value), new sections at the end.
    ini.WriteStrings({{"S", "A", "x"}, {"T", "K", "new"}, {"S", "A", "y"}, {"S", "B", "2"}});
    // A=x is later overwritten by A=y. B=2 is already so and stays in place, and [T] goes at the
    // end after a blank line.
    EXPECT_EQ(TTempFolder::Read(path), "[S]\nA=y\nB=2\n\n[T]\nK=new\n");
    EXPECT_EQ(TIniFile(path).ReadString("T", "K", "?"), "new");
}

// Two programs on one program folder write the settings file at the same
// time: each change is made to the file as the other left it, so none of
// either's values is lost.
TEST(IniFile, WritersInTwoProcessesLoseNoneOfEachOthersValues)
{
    TTempFolder folder;
    const std::string name = folder.File("tolvex.ini");
    constexpr int kWrites = 150;
    // Each process writes 150 keys one by one, each key in its own call. Every write therefore
    // races the other process's writes on the same file.
    const auto writer = [&name](const char* section) {
        TIniFile file(name);
        for (int i = 0; i < kWrites; ++i)
            file.WriteString(section, "k" + std::to_string(i), std::to_string(i));
    };
    std::vector<pid_t> children;
    for (const char* section : {"first", "second"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child runs the writer and exits with 0, or with 2 on any exception. _exit skips the
        // test framework's exit handlers inherited from the parent.
        if (child == 0) {
            try {
                writer(section);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // waitpid is retried when a signal interrupts it, so the status checked is the child's.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const TIniFile file(name);
    int missing = 0;
    // Every key of both processes must read back with its own number.
    for (const char* section : {"first", "second"})
        for (int i = 0; i < kWrites; ++i)
            missing += file.ReadString(section, "k" + std::to_string(i), "") == std::to_string(i) ? 0 : 1;
    EXPECT_EQ(missing, 0);
    // The lock file beside the settings file must be gone once both writers have finished.
    EXPECT_FALSE(std::filesystem::exists(folder.File(".tolvex.ini.lock"))) << "no writer holds it any more";
}
