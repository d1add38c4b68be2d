/*
 * Records, after a tab's load, each single text or number value that a non-default language showed
 * only through the default language's fallback. After the tab's store, it resets any of those
 * values that came back unchanged. Take walks the objects handed out during the load and fills
 * shown_ and lang_. PutBack finds the same objects again by item and instance id and undoes the
 * stored copy.
 */
#include "editors/framework/ShownFallbacks.h"

#include "common/MemberTypes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"

#include <set>

void TShownFallbacks::Take(const TEditingObjectCollection::TWatch& loaded, const std::string& lang,
                           const std::string& defaultLang)
{
    shown_.clear();
    lang_ = NormalLangCode(lang);
    // Nothing is recorded in the default language itself, or with no language, since the value
    // shown there is the language's own.
    if (lang_.empty() || lang_ == NormalLangCode(defaultLang))
        return;
    // One object may appear under several entries of the watch; seen keeps it from being recorded
    // twice.
    std::set<TAbstractCObject*> seen;
    for (const auto& [itemId, object] : loaded) {
        if (!object || !seen.insert(object).second)
            continue;
        TAbstractCClassDefinition* definition = object->GetClassDefinition();
        if (!definition)
            continue;
        for (int i = 0; i < definition->GetMemberCount(); ++i) {
            const int memberId = definition->GetMemberIdByIndex(i);
            const std::uint8_t flags = definition->GetMemberFlags(memberId);
            const int type = definition->GetMemberType(memberId);
            // A multiple member's values are a list, which a tab writes anew: only
            // single values are told apart from what shows through.
            if (!(flags & mfIsMultiLang) || !(flags & mfUseDefLangForNull) || (flags & mfIsMultiple) ||
                type >= kFirstBinaryMemberType || !object->IsDefaultLangValueById(memberId, lang_, 0))
                continue;
            // Types from kFirstIntegerMemberType up to the binary ones, which are already
            // excluded, are read as numbers; lower types are read as text.
            const bool isNumber = type >= kFirstIntegerMemberType;
            TShown shown;
            shown.ItemId = itemId;
            shown.InstanceId = object->GetInstanceId();
            shown.MemberId = memberId;
            shown.IsNumber = isNumber;
            if (isNumber)
                shown.Number = object->GetNumberById(memberId, lang_, 0);
            else
                shown.Text = object->GetStringById(memberId, lang_, 0);
            if (isNumber ? shown.Number == 0 : shown.Text.empty())
                continue;  // nothing shows
            // Tells PutBack whether to delete the value or reset it to empty or 0, which restores
            // what the language held at the load.
            shown.HadRow = object->HasValueById(memberId, lang_);
            shown_.push_back(std::move(shown));
        }
    }
}

void TShownFallbacks::PutBack(TAbstractObjectCollection& objects) const
{
    for (const TShown& shown : shown_) {
        TAbstractCObject* object = objects.GetObjectByInstance(shown.ItemId, shown.InstanceId);
        // Still without a value of its own, or one the user gave it.
        if (!object || object->IsDefaultLangValueById(shown.MemberId, lang_, shown.Index))
            continue;
        const bool asShown = shown.IsNumber
                                 ? object->GetNumberById(shown.MemberId, lang_, shown.Index) == shown.Number
                                 : object->GetStringById(shown.MemberId, lang_, shown.Index) == shown.Text;
        if (!asShown)
            continue;
        // With no row of its own at the load, the row is removed so the fallback shows through
        // again; otherwise the row stays, with an empty or zero value.
        if (!shown.HadRow)
            object->DeleteValueById(shown.MemberId, lang_, shown.Index);
        else if (shown.IsNumber)
            object->SetNumberById(shown.MemberId, lang_, 0, shown.Index);
        else
            object->SetStringById(shown.MemberId, lang_, "", shown.Index);
    }
}
