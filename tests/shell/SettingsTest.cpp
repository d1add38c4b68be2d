// "Program Settings" over a real settings file: the languages offered,
// what loading and saving read and write, and the dialog driven offscreen.
#include "QtApplication.h"

#include "common/IniSettings.h"
#include "shell/HelpFiles.h"
#include "shell/SettingsModel.h"
#include "shell/frmSettings.h"
#include "support/KilledChild.h"
#include "support/ScriptedGui.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

// A failed comparison names each value of the dialog, not the bytes of the structure.
void PrintTo(const TProgramSettingsValues& v, std::ostream* out)
{
    *out << "{font \"" << v.FontName << "\" " << v.FontSize << ", fixed \"" << v.FixedFontName << "\" "
         << v.FixedFontSize << ", language " << v.Language << ", help " << v.HelpLanguage << ", databases \""
         << v.DatabasePath << "\", proxy \"" << v.ProxyName << "\":" << v.ProxyPort << ", backup every "
         << v.BackupRemind << " keep " << v.BackupKeep << (v.DontRemindBackup ? ", don't remind" : "")
         << (v.AdvancedVersion ? ", advanced" : "") << "}";
}

namespace {

// Each test gets a fresh folder as the program's home with tolvex.ini in it, a model that turns a
// language code into "Lang CODE", and a scripted gui that records messages. The members are built
// in declaration order, which ini and model rely on.
class Settings : public ::testing::Test {
protected:
    // Creates an empty file with that name in the home folder.
    void Touch(const std::string& name) { std::ofstream(home.File(name)) << ""; }
    std::string FileText() const
    {
        std::ifstream file(home.File("tolvex.ini"));
        // The whole file as text, or empty if it does not exist.
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Every value of the dialog, short or long, so that each one written
    // makes the file longer.
    static TProgramSettingsValues AllValues(const std::string& text, bool ticked)
    {
        // Thirteen values in the order PrintTo lists the fields, with the language codes fixed.
        // With "a", the proxy becomes "aproxy", which the failing-write test builds on.
        return {text + "font", text + "9", text + "mono", text + "10", "DE", "EN", text + "/data",
                text + "proxy", text + "8080", text + "7", text + "5", ticked, ticked};
    }
    TTempFolder home;
    TIniSettings ini{home.File("tolvex.ini")};
    TSettingsModel model{ini, home.Path(), [](const std::string& code) { return "Lang " + code; }};
    TScriptedGui gui;
};

// A fresh program folder's fonts are ones this desktop has: the program's
// windows do not fall back to whatever the desktop finds for a font it lacks.
TEST_F(Settings, TheDefaultFontsAreInstalledOnTheDesktop)
{
    const QStringList families = QFontDatabase::families();
    // Both names are read from an ini that no one has written yet, so they are its defaults.
    for (const TSettingId setting : {siFontName, siFixedFontName}) {
        const QString family = QString::fromStdString(ini.GetString(setting));
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
    }
    // The fixed font must also be fixed-pitch, not just installed.
    EXPECT_TRUE(QFontDatabase::isFixedPitch(QString::fromStdString(ini.GetString(siFixedFontName))));
}

TEST_F(Settings, OffersTheLanguageFilesAndTheHelpFolders)
{
    Touch("de.lng");
    Touch("en.lng");  // beside the built-in English: a second entry
    Touch("fr.extra.lng");
    Touch("notes.txt");
    // Each entry is "name===code", with the code taken from the file name before its first dot and
    // upper-cased. en.lng sits beside the built-in English, notes.txt is ignored, and fr.extra.lng
    // gives FR.
    EXPECT_EQ(model.ProgramLanguages(), (std::vector<std::string>{"Lang DE===DE", "Lang EN===EN", "Lang EN===EN",
                                                                  "Lang FR===FR"}));
    EXPECT_TRUE(model.HelpLanguages().empty()) << "no help folder";
    for (const char* language : {"en", "de"})
        std::filesystem::create_directories(home.File(std::string("Help/") + language));
    // Help languages come from the subfolders of Help, listed DE before EN although en was made
    // first.
    EXPECT_EQ(model.HelpLanguages(), (std::vector<std::string>{"Lang DE===DE", "Lang EN===EN"}));
}

TEST_F(Settings, SavesTextsAsTypedAndTheAdvancedKeyAsOneOrZero)
{
    TProgramSettingsValues values = model.Load();
    EXPECT_FALSE(values.AdvancedVersion);
    // The port is stored as typed, with no check that it is a number.
    values.ProxyPort = "eighty";
    values.BackupRemind = "7";
    values.Language = "DE";
    values.DontRemindBackup = true;
    values.AdvancedVersion = true;
    model.Save(values);
    EXPECT_EQ(ini.GetString(siProxyPort), "eighty");
    EXPECT_EQ(ini.ReadValue("Key", "advanced", ""), "1");
    // A second reader of the same file sees DE, so Save wrote it to disk.
    EXPECT_EQ(TIniSettings(home.File("tolvex.ini")).GetString(siDefaultLanguageCode), "DE") << "on disk at once";
    EXPECT_EQ(model.Load(), values);
    ini.WriteValue("Key", "advanced", "yes");
    // Any value other than "1" loads as false.
    EXPECT_FALSE(model.Load().AdvancedVersion) << "only \"1\" counts";
}

// Counts the times a file of the folder is given the name Name (renamed
// into place or created), from the moment it is made.
class TNamings {
public:
    TNamings(const std::string& folder, std::string name) : name_(std::move(name))
    {
        // Non-blocking, so Count's reads stop when no event is waiting instead of hanging.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // IN_MOVED_TO catches a file renamed into place, and IN_CREATE a file made under the name.
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
    }
    ~TNamings() { close(fd_); }
    int Count()
    {
        // 8192 bytes, aligned so that each event header can be read in place.
        alignas(inotify_event) char buffer[8192];
        // Reads until read gives 0 or an error, which for this descriptor includes "nothing
        // waiting".
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Events without a name have len 0; a name is null-padded, so it compares equal as
                // a C string.
                if (event->len > 0 && name_ == event->name)
                    ++count_;
                // Each record is its header followed by len bytes of name.
                at += sizeof(inotify_event) + event->len;
            }
        // The count adds up over calls and starts when the watch is made.
        return count_;
    }

private:
    int fd_ = -1;
    std::string name_;
    int count_ = 0;
};

// A process killed while it saves the dialog's values (here by the file
// size limit, at a chosen byte of the write) leaves every old value or
// every new one in the file, never some of each.
TEST_F(Settings, AKillInsideTheSaveLeavesAllOldValuesOrAllNew)
{
    const TProgramSettingsValues before = AllValues("a", false);
    // Longer texts, so the new file is larger than the old one and there are bytes of the write to
    // stop inside.
    const TProgramSettingsValues after = AllValues("a much longer value of ", true);
    model.Save(before);
    const std::string oldFile = FileText();
    model.Save(after);
    const auto fullSize = static_cast<rlim_t>(FileText().size());
    const auto oldSize = static_cast<rlim_t>(oldFile.size());
    // Limits run from one byte past the old size up to the full new size. With an old file of 100
    // bytes and a new one of 300, they are 101, 150, 200, 250, 299 and 300; all but the last must
    // stop the save.
    for (const rlim_t limit : {oldSize + 1, (oldSize * 3 + fullSize) / 4, (oldSize + fullSize) / 2,
                               (oldSize + fullSize * 3) / 4, fullSize - 1, fullSize}) {
        // Each run starts again from the old file.
        std::ofstream(home.File("tolvex.ini"), std::ios::binary | std::ios::trunc) << oldFile;
        const int status = RunKilledBeyondFileSize(limit, [&] {
            TIniSettings childIni(home.File("tolvex.ini"));
            // No language-name function, since the child only saves.
            TSettingsModel(childIni, home.Path(), {}).Save(after);
        });
        const TProgramSettingsValues found = model.Load();
        if (limit < fullSize) {
            EXPECT_TRUE(KilledByFileSize(status)) << "limit " << limit;
            EXPECT_EQ(found, before) << "limit " << limit;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(found, after);
        }
    }
}

TEST_F(Settings, CancelWritesNothingAndOkWaitsForAChange)
{
    Touch("de.lng");
    ini.SetString(siDefaultLanguageCode, "DE");
    const std::string before = FileText();
    {
        TfrmSettings dialog(model, gui, {}, {});
        dialog.show();
        // Ok stays disabled until a value changes.
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        // The combo shows the language's name without its "===DE" code.
        EXPECT_EQ(dialog.cbSettingsLanguage->currentText(), "Lang DE");
        if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
            dialog.grab().save(QString("%1/settings.png").arg(dir));
        QTest::keyClicks(dialog.edtSettingsProxyName, "proxy.test");
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        // Rejecting must write nothing: the file stays byte for byte as it was, and no message is
        // shown.
        dialog.reject();
    }
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(gui.Shown().empty());
}

TEST_F(Settings, OkStoresAChangedCheckBoxFontAndFolderThenSaysARestartIsNeeded)
{
    std::vector<std::string> folderRequests;
    ini.SetString(siFixedFontSize, "big");
    // The last two arguments are the folder chooser and the font chooser, both scripted here.
    TfrmSettings dialog(
        model, gui, {},
        [&](const std::string& initial, const std::string& alias) {
            folderRequests.push_back(initial + "|" + alias);
            return std::string("/data/catalogs");
        },
        [](std::string& name, int& size, bool fixedPitch) {
            // "big" is not a number, so the chooser is offered size 9.
            EXPECT_EQ(size, 9) << "no number: size 9";
            name = fixedPitch ? "Mono" : "Sans";
            size = 11;
            return true;
        });
    dialog.show();
    dialog.cbSettingsBackupDontRemind->click();
    dialog.btnSettingsFontFixed->click();
    dialog.btnSettingsDatabasePath->click();
    ASSERT_TRUE(dialog.btnOk->isEnabled());
    // Made after the clicks, so only the write that Ok causes is counted.
    TNamings namings(home.Path(), "tolvex.ini");
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(namings.Count(), 1) << "one OK, one write of the file";
    EXPECT_TRUE(ini.GetBool(siBackupDontRemind, false));
    EXPECT_EQ(ini.GetString(siFixedFontName), "Mono");
    EXPECT_EQ(ini.GetString(siFixedFontSize), "11");
    EXPECT_EQ(ini.GetString(siDatabaseDefaultPath), "/data/catalogs");
    // The chooser is asked with an empty initial folder and the alias SettingsDatabasePath.
    EXPECT_EQ(folderRequests, std::vector<std::string>{"|SettingsDatabasePath"});
    EXPECT_EQ(gui.Messages("warning"), std::vector<std::string>{"The change will be active after restart"});
    EXPECT_TRUE(gui.Messages("information").empty());
}

// An OK whose write fails stores nothing, says why, and keeps the dialog
// open with what was typed.
TEST_F(Settings, OkThatCannotWriteSaysSoAndKeepsTheDialogOpen)
{
    model.Save(AllValues("a", false));
    const std::string before = FileText();
    TfrmSettings dialog(model, gui, {}, {});
    dialog.show();
    QTest::keyClicks(dialog.edtSettingsProxyName, " and a longer proxy name");
    dialog.cbSettingsBackupDontRemind->click();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, going over the limit makes the write fail instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit is the current file size, so the longer values cannot be written; the hard
    // limit is kept so the old limit can be restored.
    const rlimit size{before.size(), saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &size);
    dialog.btnOk->click();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(gui.Messages("error"), std::vector<std::string>{"Unable to write to " + home.File("tolvex.ini")});
    EXPECT_TRUE(gui.Messages("information").empty());
    // The typed text is still in the field: "aproxy" from AllValues plus the keys typed.
    EXPECT_EQ(dialog.edtSettingsProxyName->text(), "aproxy and a longer proxy name");
}

}  // namespace
