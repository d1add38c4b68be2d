/*
 * Checks, before the program starts, that the system can run it: the libraries load, the web
 * engine's helper process can be started, the web engine can get a sandbox, and the shipped
 * databases are there or can be built. UseProgramChecks builds the list of steps, each a lambda
 * holding copies of its inputs, and Check runs them in order until one fails. A step adds
 * translated status lines and, when it fails, problem lines. InformationText gives the status
 * lines first, then the problem lines, each followed by a blank line.
 */
#include "shell/EnvironmentCheck.h"

#include "common/Translation.h"
#include "storage/ConfiguredDatabase.h"
#include "storage/SQLiteModule.h"
#include "storage/ShippedData.h"

#include <QLibraryInfo>
#include <QString>

#include <dlfcn.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEnvironmentCheck::TEnvironmentCheck(const TTranslation* translation) : translation_(translation) {}

std::string TEnvironmentCheck::Line(const std::string& line, const std::string& arg) const
{
    return TTranslation::OrEnglish(translation_).Format(line, {arg});
}

void TEnvironmentCheck::AddStatus(const std::string& line, const std::string& arg)
{
    statusLines_.push_back(Line(line, arg));
}

void TEnvironmentCheck::AddProblem(const std::string& line, const std::string& arg)
{
    // An empty line is kept empty instead of being translated; in InformationText it adds extra
    // space between paragraphs.
    problemLines_.push_back(line.empty() ? std::string() : Line(line, arg));
}

std::string TEnvironmentCheck::InstallNotes() const
{
    return buildTree_ ? "Run scripts/run again: it installs the missing Debian packages."
                      : "Install Tolvex again: its installation brings the packages of the system it needs.";
}

void TEnvironmentCheck::CannotGoOn()
{
    // canGoOn_ is set back to true by Check, so this sentence is added at most once per run,
    // however many steps call CannotGoOn.
    if (canGoOn_)
        AddProblem("Tolvex cannot start without it.");
    canGoOn_ = false;
}

void TEnvironmentCheck::UseProgramChecks(const std::string& programFolder, const std::string& dataDir)
{
    // A data folder given here selects the note that says to run scripts/run again instead of the
    // one that says to reinstall.
    buildTree_ = !dataDir.empty();
    // The sandbox facts are read here, once, and this forks a child process; the other steps do
    // their tests only when Check runs them.
    steps_ = {LibrariesCheck(ProgramLibraries()), WebEngineCheck(WebEngineHelperPath()),
              SandboxCheck(ReadSandboxFacts()), DatabasesCheck(programFolder, dataDir)};
}

bool TEnvironmentCheck::Check()
{
    statusLines_.clear();
    canGoOn_ = true;
    // A step that fails ends the check, so later steps add no lines.
    for (const TStep& step : steps_)
        if (!step(*this))
            return false;
    return true;
}

std::string TEnvironmentCheck::InformationText() const
{
    std::string text;
    for (const std::string& line : statusLines_)
        text += line + "\n\n";
    for (const std::string& line : problemLines_)
        text += line + "\n\n";
    return text;
}

// ---- the checks -----------------------------------------------------------------------------------

std::vector<std::string> TEnvironmentCheck::ProgramLibraries()
{
    return {"libsqlite3.so.0", "libxml2.so.2", "libxslt.so.1", "libexslt.so.0", "libcurl.so.4",
            "libpcre2-8.so.0", "libz.so.1", "libQt6WebEngineCore.so.6"};
}

std::string TEnvironmentCheck::WebEngineHelperPath()
{
    // A set but empty variable counts as unset, and the path from Qt's library information is
    // used.
    if (const char* configured = std::getenv("QTWEBENGINEPROCESS_PATH"); configured && *configured)
        return configured;
    return (QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess").toStdString();
}

TEnvironmentCheck::TStep TEnvironmentCheck::LibrariesCheck(std::vector<std::string> libraries)
{
    return [libraries](TEnvironmentCheck& check) {
        for (const std::string& library : libraries) {
            // Loading only tests that the library can be found and loaded; the handle is closed
            // right away.
            void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (!handle) {
                check.AddStatus("Library \"$1\" not found", library);
                check.AddProblem("Tolvex needs the library \"$1\", which this system does not have.", library);
                check.CannotGoOn();
                // The empty problem lines before and after the install notes make them a paragraph
                // of their own in InformationText.
                check.AddProblem("");
                check.AddProblem(check.InstallNotes());
                check.AddProblem("");
                return false;
            }
            dlclose(handle);
        }
        // With the eight libraries of ProgramLibraries this reads "Libraries: all 8 found".
        check.AddStatus("Libraries: all $1 found", std::to_string(libraries.size()));
        return true;
    };
}

TEnvironmentCheck::TStep TEnvironmentCheck::WebEngineCheck(std::string helperProcess)
{
    return [helperProcess](TEnvironmentCheck& check) {
        check.AddStatus("Web engine: \"$1\"", helperProcess);
        // access with X_OK tests, for the real user, that the file exists and may be run.
        if (access(helperProcess.c_str(), X_OK) == 0) {
            check.AddStatus("Web engine can be started");
            return true;
        }
        check.AddStatus("Web engine cannot be started");
        check.AddProblem("The web engine that shows previews and help is missing: \"$1\" cannot be run.",
                         helperProcess);
        // The windows of the program are built on the web engine: without
        // its process the engine ends the program at its first use.
        check.CannotGoOn();
        check.AddProblem("");
        check.AddProblem(check.InstallNotes());
        check.AddProblem("");
        return false;
    };
}

namespace {

// A child process tries to make a user namespace, as the sandbox does
// first; a machine may forbid it by a setting, a security module or a
// container's rules, and only trying tells them all.
bool CanMakeUserNamespace()
{
    // A failed fork counts as no user namespaces.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 1);
    int status = 0;
    // A failed wait counts as no user namespaces, and so does a child that did not exit normally.
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A security module may let a process make a user namespace but give it no
// rights in it, which the sandbox needs as well.
bool UserNamespacesRestricted()
{
    std::ifstream setting("/proc/sys/kernel/apparmor_restrict_unprivileged_userns");
    int value = 0;
    // A missing or unreadable setting counts as not restricted, and so does a value of 0.
    return setting >> value && value != 0;
}

}  // namespace

TEnvironmentCheck::TSandboxFacts TEnvironmentCheck::ReadSandboxFacts()
{
    TSandboxFacts facts;
    const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Either variable switches the sandbox off, and then the costly tests below are skipped.
    facts.SwitchedOff = std::getenv("QTWEBENGINE_DISABLE_SANDBOX") != nullptr ||
                        (flags != nullptr && std::strstr(flags, "--no-sandbox") != nullptr);
    if (facts.SwitchedOff)
        return facts;
    facts.UserNamespaces = CanMakeUserNamespace() && !UserNamespacesRestricted();
    if (const char* helper = std::getenv("CHROME_DEVEL_SANDBOX"); helper && *helper) {
        struct stat info {};
        // The helper counts only when it exists, is owned by root, has the setuid bit and may be
        // run.
        facts.SetuidHelper = stat(helper, &info) == 0 && info.st_uid == 0 && (info.st_mode & S_ISUID) != 0 &&
                             access(helper, X_OK) == 0;
    }
    return facts;
}

TEnvironmentCheck::TStep TEnvironmentCheck::SandboxCheck(TSandboxFacts facts)
{
    return [facts](TEnvironmentCheck& check) {
        if (facts.SwitchedOff) {
            check.AddStatus("Web engine sandbox: switched off");
            return true;
        }
        // When both are available, the status line names user namespaces.
        if (facts.UserNamespaces || facts.SetuidHelper) {
            check.AddStatus(facts.UserNamespaces ? "Web engine sandbox: user namespaces"
                                                 : "Web engine sandbox: setuid helper");
            return true;
        }
        check.AddStatus("Web engine sandbox cannot be started");
        check.AddProblem("The web engine that shows previews and help runs in a sandbox, and this machine cannot "
                         "give it one: an ordinary user may not make user namespaces here, and no setuid sandbox "
                         "helper is installed.");
        check.AddProblem("");
        check.AddProblem("Allow user namespaces (as root: sysctl -w kernel.unprivileged_userns_clone=1, or "
                         "sysctl -w kernel.apparmor_restrict_unprivileged_userns=0 where that setting exists), or "
                         "start Tolvex with the variable QTWEBENGINE_DISABLE_SANDBOX=1 set, which runs the web "
                         "engine without its sandbox.");
        check.AddProblem("");
        return false;
    };
}

TEnvironmentCheck::TStep TEnvironmentCheck::DatabasesCheck(std::string programFolder, std::string dataDir)
{
    return [programFolder, dataDir](TEnvironmentCheck& check) {
        std::error_code error;
        // Data sources count only when a data folder is given and it is a directory.
        const bool sources = !dataDir.empty() && fs::is_directory(dataDir, error);
        const std::string folder = DatabasesFolder(programFolder);
        std::vector<std::string> missing;
        if (sources) {
            // Each database listed by the shipped data needs its SQLite file in the databases
            // folder.
            for (const std::string& name : TShippedData(dataDir).DatabaseNames())
                if (!fs::exists(SQLiteDatabaseFileName(folder, name), error))
                    missing.push_back(name);
        } else if (!fs::is_directory(folder, error) || fs::is_empty(folder, error)) {
            // Without data sources no names are checked: only a missing or empty databases folder
            // fails, and it is reported as the one missing entry.
            missing.push_back(folder);
        }
        if (missing.empty()) {
            check.AddStatus("Shipped databases installed");
            return true;
        }
        // With data sources, missing databases do not stop the start: with 2 missing, the status
        // reads "Shipped databases: 2 to be built from the data sources".
        if (sources) {
            // The program builds what is missing when it starts.
            check.AddStatus("Shipped databases: $1 to be built from the data sources", std::to_string(missing.size()));
            return true;
        }
        check.AddStatus("Shipped databases not installed");
        check.AddProblem("Tolvex did not find its databases in \"$1\".", folder);
        check.AddProblem("");
        check.AddProblem(check.InstallNotes());
        check.AddProblem("");
        return false;
    };
}
