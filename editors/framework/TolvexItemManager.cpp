/*
 * Answers for an item type as a whole, reading everything through the editing context passed to
 * each call: translations, the object collection, references and the catalog definition. The
 * item's name from its "CommonNames" object feeds both the title and the status text. CheckMember
 * lets derived managers collect missing-value messages, with errors placed first. ForItemType
 * picks an item type's manager and otherwise falls back to one shared static base instance.
 */
#include "editors/framework/TolvexItemManager.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Tolvex.h"
#include "catalog/UIManager.h"
#include "common/AsciiText.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectCollection.h"
#include "storage/References.h"

TTolvexItemManager::TTolvexItemManager(std::string name, std::string params)
    : name_(std::move(name)), params_(std::move(params))
{
}

std::string TTolvexItemManager::GetCaption(TItemEditingContext& context)
{
    // The product's name: a type that wants its items named has a manager
    // of its own (or the definition's captions, TParamsItemManager).
    return context.Translate("Tolvex");
}

std::string TTolvexItemManager::GetNewItemCaption(TItemEditingContext& context)
{
    return context.Translate("New Item");
}

void TTolvexItemManager::SetupContext(TItemEditingContext& context)
{
    if (!context.HasParentContext())
        context.ShowSavePanel(true);
}

std::string TTolvexItemManager::ItemName(TItemEditingContext& context)
{
    TAbstractCObject* names = context.GetObjectCollection().GetObject(context.GetItemId(), "CommonNames");
    // With no "CommonNames" object the name is empty, and GetItemTitle then uses the id instead.
    return names ? names->GetLangString("ItemName", context.GetCurrentLangCode(), 0) : std::string();
}

std::string TTolvexItemManager::GetItemTitle(TItemEditingContext& context)
{
    std::string language;
    TCatalogData* data = context.Data();
    // The language suffix appears only in a multilingual catalog; e.g. item 42 without a name
    // gives "42.html (English)" there and "42.html" otherwise.
    if (data && data->IsMultilingual())
        language = context.GetReferences().GetLanguageName(context.GetCurrentLangCode());
    std::string title = ItemName(context);
    if (title.empty())
        title = std::to_string(context.GetItemId()) + ".html";
    if (!language.empty())
        title += " (" + language + ")";
    return title;
}

int TTolvexItemManager::ValidateItem(TItemEditingContext&, std::string& messages)
{
    // The base checks nothing: it clears earlier texts and reports flag 0.
    messages.clear();
    return 0;
}

std::string TTolvexItemManager::GetStatusText(int level, TItemEditingContext& context)
{
    std::string key = "StatusBarText";
    // Level 0 or below reads "StatusBarText"; level 2 reads "StatusBarText_2".
    if (level > 0)
        key += "_" + std::to_string(level);
    const std::string text =
        context.Services().Root.Catalog().GetDefinition().GetFilterValue(GetName(), key);
    // A manager whose definition gives no text shows no status at all, and nothing is translated.
    if (text.empty())
        return {};
    return context.TranslateFmt(text, {StatusName(context)});
}

std::string TTolvexItemManager::StatusName(TItemEditingContext& context)
{
    // An item not stored yet (a wizard's) has no name: it reads as the tree
    // names a new item of its type.
    std::string name = ItemName(context);
    // A stored item that simply lacks a name keeps the empty name; only negative ids or new items
    // get the new-item caption.
    if (name.empty() && (context.GetItemId() < 0 || context.IsNewItem()))
        name = GetNewItemCaption(context);
    return name;
}

int TTolvexItemManager::CheckMember(TItemEditingContext& context, TAbstractCObject* object,
                                    const std::string& memberXmlTag, std::string& messages, int flag,
                                    const std::string& messageTemplate, const std::string& langCode)
{
    if (!object)
        return 0;
    // A text cleared in an editor stays in the object as an empty value: it
    // is as missing as one never typed.
    const auto given = [&](const std::string& lang) {
        return object->HasValue(memberXmlTag, lang) && !object->GetValueText(memberXmlTag, lang, 0, false).empty();
    };
    bool has = given(langCode);
    TCatalogData* data = context.Data();
    // A value under "XXX" answers only for the default language; another language must have its
    // own value.
    if (!has && data && langCode == data->GetDefaultLangCode())
        has = given("XXX");
    if (has)
        return 0;
    const std::string message = context.TranslateFmt(messageTemplate, {langCode});
    // With messages "A", a flag-4 message "B" gives "B\r\nA", while flag 2 gives "A\r\nB", so
    // errors lead.
    if (messages.empty())
        messages = message;
    else if (flag == 4)
        messages = message + "\r\n" + messages;
    else
        messages += "\r\n" + message;
    return flag;
}

bool TTolvexItemManager::IsValidated(TItemEditingContext& context)
{
    const int treeItemId = context.GetTreeItemId();
    // Tree ids 0 through -4 are never validated; -5 and below are, like positive ids.
    return context.Data() && (treeItemId > 0 || treeItemId < -4);
}

TTolvexItemManager& TTolvexItemManager::ForItemType(const TEditingServices& services, int itemType)
{
    // Constructed once on first call and returned by reference to every caller, so it must stay
    // stateless.
    static TTolvexItemManager base("CommonItemManager", "");
    const TCatalogDefinition& definition = services.Root.Catalog().GetDefinition();
    const std::string name = definition.GetItemManagerName(itemType);
    if (name.empty())
        return base;
    TAbstractItemManager* manager = services.UI.GetItemManager(name, definition.GetItemManagerParams(name));
    // A registered manager that is not a TTolvexItemManager also yields the base.
    auto* known = dynamic_cast<TTolvexItemManager*>(manager);
    return known ? *known : base;
}
