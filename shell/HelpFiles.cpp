/*
 * Finds the help folder, the page folder of a help language and the alias file on disk, whatever
 * the letter case of their names, and looks up the topic an alias leads to. HelpFolder,
 * LanguageFolder and LoadAliases all go through FindIgnoringCase. Nothing found gives an empty
 * result rather than an error, so a step given an empty folder just returns empty in turn.
 */
#include "shell/HelpFiles.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace HelpFiles {

std::string FindIgnoringCase(const std::string& parent, const std::string& name)
{
    std::error_code ec;
    // The exact name is tried first, which spares reading the directory when the case already
    // matches; filesystem errors go into ec instead of throwing.
    if (fs::exists(fs::path(parent) / name, ec))
        return (fs::path(parent) / name).string();
    const std::string wanted = ascii_text::LowerCase(name);
    // A missing or unreadable parent ends the loop at once. When several entries differ only in
    // case, the directory's order decides which one is taken.
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
        if (ascii_text::LowerCase(it->path().filename().string()) == wanted)
            return it->path().string();
    return {};
}

std::string HelpFolder(const std::string& programFolder)
{
    const std::string folder = FindIgnoringCase(programFolder, "Help");
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec) ? folder : std::string();
}

std::string LanguageFolder(const std::string& helpFolder, const std::string& languageCode)
{
    if (helpFolder.empty())
        return {};
    // An empty code goes straight to English; the code "DE" finds a folder named "de".
    std::string folder = languageCode.empty() ? std::string() : FindIgnoringCase(helpFolder, languageCode);
    if (folder.empty())
        folder = FindIgnoringCase(helpFolder, "en");
    return folder;
}

std::vector<std::string> LoadAliases(const std::string& helpFolder)
{
    std::vector<std::string> lines;
    if (helpFolder.empty())
        return lines;
    const std::string file = FindIgnoringCase(helpFolder, "aliases.txt");
    if (file.empty())
        return lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Windows line ends would otherwise leave '\r' on every topic, and no page file would
        // match it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string TopicOf(const std::vector<std::string>& aliases, const std::string& alias)
{
    const std::string wanted = ascii_text::LowerCase(alias);
    for (const std::string& line : aliases) {
        // The line is split at its first '=', and only the alias side is lowercased:
        // "Main=index.html#top" answers the alias "MAIN" with "index.html#top". "Main =x" has the
        // alias "main " and does not match.
        const size_t eq = line.find('=');
        if (eq != std::string::npos && ascii_text::LowerCase(line.substr(0, eq)) == wanted)
            return line.substr(eq + 1);
    }
    return {};
}

}  // namespace HelpFiles
