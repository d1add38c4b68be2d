// The editor folders depend one way: the framework on no area, business and
// media on the framework and, of the site, only on the site's own editors
// that the business registration registers. Read from the source tree, so
// that an include across the line fails here instead of tying the areas
// together unnoticed.
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct TAreaRule {
    std::string folder;                 // under editors/
    std::vector<std::string> refused;   // include prefixes it may not use
    std::set<std::string> allowed;      // headers allowed all the same
};

// Every "#include "editors/..."" of the folder's sources that its rule refuses,
// as "file:line: include".
std::vector<std::string> RefusedIncludes(const std::filesystem::path& editors, const TAreaRule& rule)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(editors / rule.folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const std::string header = match[1];
            for (const auto& prefix : rule.refused) {
                if (header.starts_with(prefix) && !rule.allowed.contains(header)) {
                    found.push_back(std::filesystem::relative(entry.path(), editors).string() + ":" +
                                    std::to_string(number) + ": " + header);
                }
            }
        }
    }
    return found;
}

}  // namespace

TEST(AreaIncludes, NoEditorFolderIncludesAcrossItsLine)
{
    const auto editors = std::filesystem::path(TestSourceDir()).parent_path() / "editors";
    // The site's own editors the business registration registers among the
    // business tabs (the company and the options tabs of a catalog).
    const std::set<std::string> siteEditorsOfBusiness = {
        "editors/site/company/FrameCompanyAddress.h", "editors/site/company/FrameCompanyContact.h",
        "editors/site/company/FrameCompanyEditor.h",  "editors/site/options/FrameOptionsEditor.h",
        "editors/site/options/FrameUsersEditor.h",
    };
    const std::vector<TAreaRule> rules = {
        {"framework", {"editors/site/", "editors/business/", "editors/media/"}, {}},
        {"business", {"editors/site/"}, siteEditorsOfBusiness},
        {"media", {"editors/site/"}, {}},
    };
    for (const auto& rule : rules) {
        ASSERT_TRUE(std::filesystem::is_directory(editors / rule.folder)) << (editors / rule.folder);
        EXPECT_EQ(RefusedIncludes(editors, rule), std::vector<std::string>{}) << "editors/" << rule.folder;
    }
}

TEST(AreaIncludes, AnIncludeAcrossTheLineIsFound)
{
    // What a stray include looks like to the rule: spaced out, in a sub-folder,
    // next to one that is allowed; a file that is not a source is not read.
    TTempFolder tree;
    tree.Write("media/sub/Stray.h", "#pragma once\n"
                                    "#include \"editors/framework/FrameClass.h\"\n"
                                    "  #  include \"editors/site/lists/FrameListData.h\"\n");
    tree.Write("media/notes.txt", "#include \"editors/site/x.h\"\n");
    EXPECT_EQ(RefusedIncludes(tree.Path(), {"media", {"editors/site/"}, {}}),
              std::vector<std::string>{"media/sub/Stray.h:3: editors/site/lists/FrameListData.h"});
}
