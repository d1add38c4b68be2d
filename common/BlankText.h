#pragma once
// Whether a text holds nothing but spaces, tabs and line breaks.
#include <string>

inline bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
