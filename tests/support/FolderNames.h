#pragma once
// The names of what a folder holds (not below it), for tests that check
// what a run left in a folder.
#include <filesystem>
#include <set>
#include <string>

inline std::set<std::string> FolderNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}
