/*
 * Hands program updating to a separate updater executable that sits in the program file's folder.
 * An update counts as pending when a regular file update/doupdate exists in the program folder.
 * StartUpdater launches the updater as a child process with the folder, extra arguments and, after
 * "--", the program's own arguments.
 */
#include "catalog/UpdateHandover.h"

#include <spawn.h>
#include <unistd.h>  // environ

#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

std::string TUpdateHandover::DefaultProgramFolder(const std::string& programFile)
{
    return (fs::path(programFile).parent_path() / "home").string();
}

bool TUpdateHandover::IsUpdatePending(const std::string& programFolder)
{
    std::error_code error;
    return fs::is_regular_file(fs::path(programFolder) / "update" / "doupdate", error);
}

std::string TUpdateHandover::UpdaterPath(const std::string& programFile)
{
    if (programFile.empty())
        return {};
    return (fs::path(programFile).parent_path() / kUpdaterFileName).string();
}

bool TUpdateHandover::StartUpdater(const std::string& programFile, const std::string& arguments,
                                   const std::string& programFolder,
                                   const std::vector<std::string>& programArguments)
{
    const std::string updater = UpdaterPath(programFile);
    std::error_code error;
    // An empty program file gives an empty updater path, so nothing is started.
    if (updater.empty() || !fs::is_regular_file(updater, error))
        return false;
    std::vector<std::string> words{updater};
    if (!programFolder.empty())
        words.insert(words.end(), {"--home", programFolder});
    // Arguments are split at whitespace with no quoting.
    std::istringstream stream(arguments);
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (!programArguments.empty()) {
        words.push_back("--");
        words.insert(words.end(), programArguments.begin(), programArguments.end());
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // Returns once the child has been started, without waiting for it; the child gets this
    // process's environment. The word strings that argv points into are still alive during the
    // call.
    return posix_spawn(&child, updater.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}
