/*
 * Describes each code system's table and splits its codes into two-character parts, one per level.
 * A code's level is the last of its leading parts that are neither empty nor the system's unset
 * filler. An ancestor is the code cut after its level's part and padded with filler.
 * WrittenCodeLevel accepts a code only if it equals its own padded ancestor. Editor names are
 * mapped to systems by substrings.
 */
#include "catalog/codes/CodeSystem.h"

#include "common/AsciiText.h"

#include <algorithm>

namespace {

// Indexed by the value of TCodeSystem, so the rows must stay in the enumerators' order. The last
// two fields are read as Numeric and Levels. Numeric systems have 0 levels, so their codes are not
// split into parts.
const TCodeSystemInfo kSystems[] = {
    {"unspsc", "DataValue", "UNSPSC", "UNSPSCCode", false, 4},
    {"Harmonized", "DataValue", "Harmonized", "HarmonizedCode", false, 3},
    {"EBayCategory", "CategoryName", "eBay", "CategoryId", true, 0},
    {"ZUDICategories", "CategoryName", "ZUDIProductCategories", "CategoryId", true, 0},
};

}  // namespace

const TCodeSystemInfo& CodeSystemInfo(TCodeSystem system)
{
    return kSystems[static_cast<int>(system)];
}

// The checks run in order. A name that matches none of them, an empty one included, gives
// Harmonized.
TCodeSystem CodeSystemOfEditor(const std::string& editorName)
{
    const std::string name = ascii_text::LowerCase(editorName);
    if (name.find("unsp") != std::string::npos)
        return TCodeSystem::Unspsc;
    if (name.find("ebay") != std::string::npos)
        return TCodeSystem::EBay;
    if (name.find("zarivuro") != std::string::npos)
        return TCodeSystem::Zarivuro;
    return TCodeSystem::Harmonized;
}

bool IsCompanyCodesEditor(const std::string& editorName)
{
    return ascii_text::LowerCase(editorName).find("company") != std::string::npos;
}

std::string UnsetCodePart(TCodeSystem system)
{
    return system == TCodeSystem::Unspsc ? "00" : "";
}

std::string CodePart(const std::string& code, int part)
{
    // Part p is characters 2p and 2p+1. For "4321", part 2 is empty.
    return code.size() > std::size_t(2 * part) ? code.substr(2 * part, 2) : std::string();
}

// For UNSPSC "43211500" the parts are 43, 21, 15 and 00. The loop stops at the 00, so the level is
// 2. For a numeric system Levels is 0, so the result is always -1.
int CodeLevel(TCodeSystem system, const std::string& code)
{
    const int parts = CodeSystemInfo(system).Levels;
    const std::string unset = UnsetCodePart(system);
    int level = -1;
    for (int part = 0; part < parts; ++part) {
        const std::string piece = CodePart(code, part);
        if (piece == unset || piece.empty())
            break;
        level = part;
    }
    return level;
}

// For UNSPSC "43211503" at level 1 this gives "4321" plus "00" twice, that is "43210000".
// Harmonized pads with "", so level 0 of "847130" is "84".
std::string AncestorCode(TCodeSystem system, const std::string& code, int level)
{
    const int parts = CodeSystemInfo(system).Levels;
    std::string result = code.substr(0, std::min(code.size(), std::size_t(2 * (level + 1))));
    for (int part = level + 1; part < parts; ++part)
        result += UnsetCodePart(system);
    return result;
}

// For "43001500", CodeLevel is 0 and the ancestor is "43000000". That differs from the code, so
// the result is -1. A set part after an unset one is rejected this way.
int WrittenCodeLevel(TCodeSystem system, const std::string& code)
{
    const int level = CodeLevel(system, code);
    return level >= 0 && AncestorCode(system, code, level) == code ? level : -1;
}
