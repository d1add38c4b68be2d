/*
 * Keeps an item's "ItemName", which has one value for every language under kNoLanguageCode and may
 * also have values of its own per language. Load must run before Write: it records which languages
 * hold a name of their own, and Write gives each of them the new name as well.
 */
#include "editors/framework/SharedItemName.h"

#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"

namespace {

// The name the object holds in exactly that language; empty for none.
std::string OwnName(TAbstractCObject& names, const std::string& lang)
{
    std::vector<std::string> values;
    names.GetLangValues("ItemName", lang, nullptr, values);
    return values.empty() ? std::string() : values.front();
}

}  // namespace

std::string TSharedItemName::Load(TAbstractCObject& names, const std::vector<std::string>& languages,
                                  const std::string& contentLang)
{
    // Cleared first, so a later Load forgets languages that were named only at an earlier one.
    namedLanguages_.clear();
    for (const std::string& lang : languages)
        if (lang != kNoLanguageCode && !OwnName(names, lang).empty())
            namedLanguages_.push_back(lang);
    std::string name = OwnName(names, contentLang);
    return name.empty() ? names.GetLangString("ItemName", kNoLanguageCode, 0) : name;
}

void TSharedItemName::Write(TAbstractCObject& names, const std::string& name) const
{
    names.SetLangString("ItemName", kNoLanguageCode, name, 0);
    for (const std::string& lang : namedLanguages_)
        names.SetLangString("ItemName", lang, name, 0);
}
