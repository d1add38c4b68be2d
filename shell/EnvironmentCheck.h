#pragma once
// The check of the machine before the program starts: the shared libraries
// the program loads, the web engine's helper process and its sandbox, and
// the shipped databases. The checks run in a fixed order and the chain stops at the
// first failure. Two lists of lines come out: status lines (one or two per
// check run, cleared at each run) and problem lines (what failed and what
// to do, with empty lines between, never cleared). Lines are translated
// when they are added. A missing library or web engine is a failure the
// program cannot start past (it would end at its first window): the check
// says so and the information window offers no "Continue anyway" for it.
#include <functional>
#include <string>
#include <vector>

class TTranslation;

class TEnvironmentCheck {
public:
    // One check: adds its lines through the check object and answers whether it passed.
    using TStep = std::function<bool(TEnvironmentCheck&)>;

    // Translation may be null: lines stay English.
    explicit TEnvironmentCheck(const TTranslation* translation = nullptr);

    // The checks of this program on Linux, for the program folder and the
    // folder of the shipped data sources (empty: none).
    void UseProgramChecks(const std::string& programFolder, const std::string& dataDir);
    void SetSteps(std::vector<TStep> steps) { steps_ = std::move(steps); }

    // Runs the chain; true when every check passed.
    bool Check();
    const std::vector<std::string>& GetStatusLines() const { return statusLines_; }
    const std::vector<std::string>& GetProblemLines() const { return problemLines_; }
    // The text of the information window: every status line, then every
    // problem line, each followed by an empty line.
    std::string InformationText() const;

    // Used by the checks: a line with "$1" takes Arg.
    void AddStatus(const std::string& line, const std::string& arg = "");
    void AddProblem(const std::string& line, const std::string& arg = "");
    // Said by a check whose failure the program cannot start past (it would
    // end at once): the information window then offers no "Continue anyway".
    void CannotGoOn();
    // Whether the program can start after what the last run found.
    bool CanGoOn() const { return canGoOn_; }
    // What the user does about a missing part: for a program run from its
    // build tree the project's own script, else a new installation.
    std::string InstallNotes() const;

    // ---- the checks of this program -----------------------------------------------------------
    // Every library of the list can be loaded.
    static TStep LibrariesCheck(std::vector<std::string> libraries);
    // The web engine's helper process is there and may be run.
    static TStep WebEngineCheck(std::string helperProcess);
    // What the web engine's sandbox needs: the sandbox switched off, or
    // user namespaces that an ordinary user may make, or the setuid helper.
    struct TSandboxFacts {
        bool SwitchedOff = false;
        bool UserNamespaces = true;
        bool SetuidHelper = false;
    };
    // The facts of this process and machine.
    static TSandboxFacts ReadSandboxFacts();
    // The web engine's sandbox can start; when it cannot, the web engine
    // ends at its first page and the program with it, so this says what to do.
    static TStep SandboxCheck(TSandboxFacts facts);
    // Every shipped database is in the program's databases folder, or can
    // be built from the data sources.
    static TStep DatabasesCheck(std::string programFolder, std::string dataDir);
    // The libraries the program loads.
    static std::vector<std::string> ProgramLibraries();
    // Where the web engine's helper process is expected.
    static std::string WebEngineHelperPath();

private:
    std::string Line(const std::string& line, const std::string& arg) const;

    const TTranslation* translation_;
    bool buildTree_ = false;
    bool canGoOn_ = true;
    std::vector<TStep> steps_;
    std::vector<std::string> statusLines_;
    std::vector<std::string> problemLines_;
};
