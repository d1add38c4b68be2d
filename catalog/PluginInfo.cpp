/*
 * Keeps plugin parameters as "name=value" lines: AddParam appends one, GetParam finds one by name
 * with SameText, and ParamEquals compares through GetParam, so an absent parameter equals an empty
 * value.
 */
#include "catalog/PluginInfo.h"

#include "common/AsciiText.h"

using ascii_text::SameText;

std::string TPluginInfo::GetParam(const std::string& name) const
{
    // The first line whose text before its first '=' matches wins, so a repeated name keeps its
    // earliest value; lines without '=' are skipped, and no match gives an empty string.
    for (const std::string& line : params_) {
        std::size_t eq = line.find('=');
        if (eq != std::string::npos && SameText(line.substr(0, eq), name))
            return line.substr(eq + 1);
    }
    return {};
}

void TPluginInfo::AddParam(const std::string& name, const std::string& value)
{
    params_.push_back(name + "=" + value);
}

bool TPluginInfo::ParamEquals(const std::string& name, const std::string& value) const
{
    return SameText(GetParam(name), value);
}

void TPluginInfo::AssignDescriptor(const TAbstractPluginInfo& other)
{
    name_ = other.GetName();
    description_ = other.GetDescription();
    kind_ = other.GetKind();
    params_ = other.GetParams();
}
