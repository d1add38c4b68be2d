#pragma once
// TShownFallbacks: what a tab showed in a language only through the default
// language's fallback. A language-dependent member that uses the default
// language for an empty value shows, in a language without its own value,
// the default language's. A tab writes back what it shows; written back
// unchanged, such a value would become the language's own copy: stored as if
// the user had typed it, and no longer following the default language's
// edits. Taken after a tab's load, this record puts each such value back to
// none after the tab's store, unless the user made it something else.
#include "editors/framework/EditingObjectCollection.h"

#include <string>
#include <vector>

class TAbstractObjectCollection;

class TShownFallbacks {
public:
    // Notes, in the objects the load handed out, every value Lang shows
    // through the fallback; nothing in the default language (or none).
    void Take(const TEditingObjectCollection::TWatch& loaded, const std::string& lang,
              const std::string& defaultLang);
    // After a store: each noted value now stored in the language as shown
    // goes back to what the language held before (no value, or an empty one).
    void PutBack(TAbstractObjectCollection& objects) const;
    bool Empty() const { return shown_.empty(); }

private:
    struct TShown {
        int ItemId = 0;
        int InstanceId = 0;
        int MemberId = 0;
        int Index = 0;  // single values only: 0
        bool IsNumber = false;
        std::string Text;
        double Number = 0;
        // The language had a row of its own (empty, or 0) at the load.
        bool HadRow = false;
    };

    std::string lang_;
    std::vector<TShown> shown_;
};
