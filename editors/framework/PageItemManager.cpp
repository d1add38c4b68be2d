/*
 * Captions and validates pages and stories by the kind word given at construction. Validation
 * gathers flags and messages through CheckMember: first the default-language name, then, only in a
 * multilingual catalog, the other languages' names and the design's top and bottom parts.
 */
#include "editors/framework/PageItemManager.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

TPageItemManager::TPageItemManager(std::string name, std::string params, std::string kind)
    : TTolvexItemManager(std::move(name), std::move(params)), kind_(std::move(kind))
{
}

std::string TPageItemManager::GetCaption(TItemEditingContext& context)
{
    // Without a names object the caption is the translated kind alone, such as "Page"; otherwise
    // it is "Page: " followed by the item name.
    if (!context.GetObjectCollection().GetObject(context.GetItemId(), "CommonNames"))
        return context.Translate(kind_);
    return context.TranslateFmt(kind_ + ": $1", {ItemName(context)});
}

std::string TPageItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    return context.Translate("New " + kind_);
}

int TPageItemManager::ValidateItem(TItemEditingContext& context, std::string& messages)
{
    messages.clear();
    // Items that are not validated answer 0 with the messages cleared.
    if (!IsValidated(context))
        return 0;
    TCatalogData& data = *context.Data();
    const std::string defaultLang = data.GetDefaultLangCode();
    TObjectCollection& objects = context.GetObjectCollection();
    TAbstractCObject* names = objects.GetObject(context.GetItemId(), "CommonNames");
    // Passes 4 for the missing default name and 1 for every later check; the flags are ORed into
    // the result.
    int flags = CheckMember(context, names, "ItemName", messages, 4, "No page name for \"$1\" language.", defaultLang);
    if (!data.IsMultilingual())
        return flags;
    // Native names are checked only when the names object exists and the default name passed, so a
    // missing default name brings no further messages.
    if (names && flags == 0)
        for (const std::string& lang : data.GetLanguages())
            if (lang != defaultLang)
                flags |= CheckMember(context, names, "ItemName", messages, 1,
                                     "No native page name for \"$1\" language.", lang);
    if (TAbstractCObject* design = objects.GetObject(context.GetItemId(), kCommonDesignClass)) {
        const std::pair<const char*, const char*> parts[] = {
            {"TopHTMLValue", "No top of page design data for \"$1\" language."},
            {"BottomHTMLValue", "No bottom of page design data for \"$1\" language."}};
        for (const auto& [member, message] : parts) {
            // A part that the default language lacks is required in no other language.
            if (!design->HasValue(member, defaultLang))
                continue;
            for (const std::string& lang : data.GetLanguages())
                if (lang != defaultLang)
                    flags |= CheckMember(context, design, member, messages, 1, message, lang);
        }
    }
    return flags;
}
