#pragma once
// Texts as libxml2's character type, for the libxml2 calls that take xmlChar.
#include <libxml/xmlstring.h>

#include <string>

inline const xmlChar* X(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

inline const xmlChar* X(const std::string& text)
{
    return X(text.c_str());
}
