/*
 * Checks TGlobalSettings, built for a program folder. Construction creates the temp and preview
 * folders and only derives the report folder and the ini path. It passes the UI fonts and the
 * language from tolvex.ini to a TTranslation, and it removes what killed settings writes left
 * behind. Window placement and the database path are read from and written to the same ini. Some
 * tests build a temporary TGlobalSettings only to run its constructor.
 */
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "common/UniqueFd.h"
#include "support/KilledChild.h"
#include "support/FolderNames.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>

namespace fs = std::filesystem;

TEST(GlobalSettings, StartCreatesTempAndPreviewButNotReportFolder)
{
    TTempFolder folder;
    // The folder does not exist yet. The constructor creates it, with its subfolders, along the
    // way.
    std::string app = folder.File("deep/program");
    TGlobalSettings settings(app, nullptr);
    EXPECT_TRUE(fs::is_directory(app + "/temp"));
    EXPECT_TRUE(fs::is_directory(app + "/preview"));
    // The report folder and the ini file are only named here, not created.
    EXPECT_FALSE(fs::exists(app + "/report"));
    EXPECT_FALSE(fs::exists(app + "/tolvex.ini"));
    EXPECT_EQ(settings.GetTempDir(), app + "/temp");
    EXPECT_EQ(settings.GetPreviewDir(), app + "/preview");
    EXPECT_EQ(settings.GetReportDir(), app + "/report");
    EXPECT_EQ(settings.IniSettings().FileName(), app + "/tolvex.ini");
}

TEST(GlobalSettings, FolderThatCannotBeCreatedIsFatal)
{
    TTempFolder folder;
    // The program path is a regular file, so no folder can be made under it, and the constructor
    // throws EFatalTolvexException.
    std::string app = folder.Write("not-a-folder", "x");
    EXPECT_THROW(TGlobalSettings(app, nullptr), EFatalTolvexException);
}

TEST(GlobalSettings, DatabasePathAndItsPlaceholder)
{
    TTempFolder folder;
    TGlobalSettings settings(folder.Path(), nullptr);
    // With nothing stored, the database path is the program folder plus "/UserData".
    EXPECT_EQ(settings.GetDatabasePath(), folder.Path() + "/UserData");
    settings.IniSettings().SetString(siDatabaseDefaultPath, "C:\\Data\\Catalogs");
    EXPECT_EQ(settings.GetDatabasePath(), "C:\\Data\\Catalogs");  // no separator conversion

    struct Case {
        const char* value;
        std::string expected;
    };
    // Only the whole value ":dbpath", in lower case, is replaced. Other case, a suffix or a
    // leading blank leave the value unchanged.
    const Case cases[] = {
        {":dbpath", "C:\\Data\\Catalogs"},
        {":DBPATH", ":DBPATH"},
        {":dbpath/x", ":dbpath/x"},
        {" :dbpath", " :dbpath"},
        {"", ""},
        {"/srv/catalogs", "/srv/catalogs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.ExpandPath(c.value), c.expected) << c.value;
}

TEST(GlobalSettings, HandsFontsFolderAndLanguageToTheTranslation)
{
    TTempFolder folder;
    TTranslation defaults;
    // There is no ini, so the translation gets the built-in fonts and an empty dictionary.
    TGlobalSettings(folder.Path(), &defaults);
    EXPECT_EQ(defaults.FontName(), "DejaVu Sans");
    EXPECT_EQ(defaults.FontSize(), 9);
    EXPECT_EQ(defaults.FixedFontName(), "DejaVu Sans Mono");
    EXPECT_EQ(defaults.FixedFontSize(), 10);
    EXPECT_EQ(defaults.DictionarySize(), 0u);

    // DefaultLanguageCode=DE makes the start load DE.lng from the program folder, which is why
    // "Save" translates below.
    folder.Write("tolvex.ini",
                 "[UI]\nFontName=Tahoma\nFontSize=11\nFixedFontName=Mono\nFixedFontSize=12\n"
                 "DefaultLanguageCode=DE\n");
    folder.Write("DE.lng", "Save=Speichern\n");
    TTranslation translation;
    TGlobalSettings(folder.Path(), &translation);
    EXPECT_EQ(translation.FontName(), "Tahoma");
    EXPECT_EQ(translation.FontSize(), 11);
    EXPECT_EQ(translation.FixedFontName(), "Mono");
    EXPECT_EQ(translation.FixedFontSize(), 12);
    EXPECT_EQ(translation.AppDir(), folder.Path());
    EXPECT_EQ(translation.Translate("Save"), "Speichern");
}

TEST(GlobalSettings, WindowPlacement)
{
    TTempFolder folder;
    TGlobalSettings settings(folder.Path(), nullptr);
    const TWindowPlacement designed{10, 20, 640, 480, false};

    TWindowPlacement placement = designed;
    // With no stored placement the window comes out maximised, and its designed geometry is kept.
    settings.RestoreWindowPlacement(placement);  // nothing stored: maximised
    EXPECT_TRUE(placement.maximised);
    EXPECT_EQ(placement.left, 10);
    EXPECT_EQ(placement.width, 640);

    // One stored edge is enough to turn off maximising. The fields not stored keep their designed
    // values.
    settings.IniSettings().SetInteger(siWindowLeft, 300);  // only the left edge
    placement = designed;
    settings.RestoreWindowPlacement(placement);
    EXPECT_FALSE(placement.maximised);
    EXPECT_EQ(placement.left, 300);
    EXPECT_EQ(placement.top, 20);
    EXPECT_EQ(placement.width, 640);
    EXPECT_EQ(placement.height, 480);

    // The placement survives into a new instance that reads the same ini, including a negative
    // left edge.
    settings.SaveWindowPlacement({-5, 7, 1024, 768, false});
    TGlobalSettings reopened(folder.Path(), nullptr);
    placement = designed;
    reopened.RestoreWindowPlacement(placement);
    EXPECT_FALSE(placement.maximised);
    EXPECT_EQ(placement.left, -5);
    EXPECT_EQ(placement.top, 7);
    EXPECT_EQ(placement.width, 1024);
    EXPECT_EQ(placement.height, 768);
}

// A write of the settings file killed before its rename leaves its
// temporary file and the writers' lock file; the next start removes them,
// and only them: a write still going on (its file held) and names that
// merely look alike stay.
TEST(GlobalSettings, StartRemovesWhatAKilledSettingsWriteLeft)
{
    TTempFolder folder;
    const std::string ini = folder.File("tolvex.ini");
    TIniSettings(ini).SetString(siProxyName, "old");
    // The size limit is 8 bytes above the current file, less than the longer value needs. The
    // child writing it is therefore killed partway through, before the ini is replaced.
    const int status = RunKilledBeyondFileSize(fs::file_size(ini) + 8, [&] {
        TIniSettings(ini).SetString(siProxyName, "a new proxy name, longer than the file may grow");
    });
    ASSERT_TRUE(KilledByFileSize(status));
    std::set<std::string> left = FolderNames(folder.Path());
    left.erase("tolvex.ini");
    // erase returns 1 only if the lock file was there.
    EXPECT_EQ(left.erase(".tolvex.ini.lock"), 1u) << "the killed writer's turn: its file, no more its lock";
    ASSERT_EQ(left.size(), 1u);
    // Exactly one other name is left, and rfind(..., 0) == 0 checks that it begins with
    // ".tolvex.ini.tmp-".
    ASSERT_EQ(left.begin()->rfind(".tolvex.ini.tmp-", 0), 0u) << *left.begin();

    const std::string live = folder.Write(".tolvex.ini.tmp-Live01", "a write going on");
    const TUniqueFd held(open(live.c_str(), O_RDONLY | O_CLOEXEC));
    // The exclusive flock stands for a writer that still holds its temporary file, so the start
    // must leave this file alone.
    ASSERT_EQ(flock(held.Get(), LOCK_EX), 0);
    // Each name differs from a killed writer's leftover: a five-character suffix, no leading dot,
    // an underscore, another base name, or "bak" in place of "tmp".
    const std::set<std::string> alike{".tolvex.ini.tmp-12345", "tolvex.ini.tmp-abcdef", ".tolvex.ini.tmp-abc_ef",
                                      ".other.ini.tmp-abcdef", ".tolvex.ini.bak-abcdef"};
    for (const std::string& name : alike)
        folder.Write(name, "the user's");

    TGlobalSettings settings(folder.Path(), nullptr);
    std::set<std::string> expected = alike;
    // After the start the folder holds the look-alikes, the ini, the held file and the two new
    // folders. The killed write's temporary file and lock are gone.
    expected.insert({"tolvex.ini", ".tolvex.ini.tmp-Live01", "temp", "preview"});
    EXPECT_EQ(FolderNames(folder.Path()), expected);
    // The ini still reads "old": the killed write never replaced it.
    EXPECT_EQ(settings.IniSettings().GetString(siProxyName), "old");
}
