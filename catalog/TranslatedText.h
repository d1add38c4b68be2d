#pragma once
// A message in the user's language: through the program's translation
// service, or in English when there is none (headless use, tests).
#include "catalog/Singletons.h"
#include "common/FormatArg.h"
#include "common/Translation.h"

#include <initializer_list>
#include <string>

namespace translated_text {

inline std::string Text(const std::string& text, std::initializer_list<TFormatArg> args = {})
{
    return TTranslation::OrEnglish(Translation).Format(text, args);
}

}  // namespace translated_text
