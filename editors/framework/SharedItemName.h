#pragma once
// TSharedItemName: the name of an item that has one name for every language
// (a template, a script), kept in "XXX". A language may also hold a name of
// its own: an import writes the name in the default language, a copy may
// write one in each. Such a name hides the one in "XXX" in the trees, the
// caption and the template lists, and while the default language holds one,
// the object keeps "XXX" equal to it (a new text written there alone is
// replaced by the default language's). So each such language is given every
// new name as well.
#include <string>
#include <vector>

class TAbstractCObject;

class TSharedItemName {
public:
    // Notes which languages hold a name of their own; returns the name to
    // show: the content language's own, else the one for every language.
    std::string Load(TAbstractCObject& names, const std::vector<std::string>& languages,
                     const std::string& contentLang);
    // The name into "XXX" and into every language that held one at the load.
    void Write(TAbstractCObject& names, const std::string& name) const;

private:
    std::vector<std::string> namedLanguages_;
};
