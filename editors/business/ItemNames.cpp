/*
 * Reads, writes and checks item names through the session's object collection, where a name is the
 * "ItemName" member of the item's "CommonNames" object in each language. IsTaken lists the items
 * of a type from the database and compares each one's name, as NameOf reads it, in the catalog's
 * languages and the session's.
 */
#include "editors/business/ItemNames.h"

#include "catalog/CatalogData.h"
#include "common/AsciiText.h"
#include "editors/framework/ModelContext.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <cstdlib>
#include <vector>

std::string TItemNames::NameOf(TAbstractObjectCollection& objects, int itemId, const std::string& langCode)
{
    TAbstractCObject* names = objects.GetObject(itemId, "CommonNames");
    return names ? names->GetValueText("ItemName", langCode, 0, false) : std::string();
}

void TItemNames::SetName(TAbstractObjectCollection& objects, int itemId, const std::string& langCode,
                         const std::string& name)
{
    if (TAbstractCObject* names = objects.GetObject(itemId, "CommonNames"))
        names->SetLangString("ItemName", langCode, name, 0);
}

bool TItemNames::IsTaken(const TModelContext& context, int itemType, const std::string& name, int exceptId,
                         const std::set<int>& leaving)
{
    std::vector<std::string> ids;
    context.Data.GetQueries().GetItemIdsOfType(itemType, ids, false, context.Connection, context.CatalogCode);
    std::vector<std::string> languages = context.Data.GetLanguages();
    // The session language is added in case the catalog's list lacks it; if it is already there,
    // it is only compared twice.
    languages.push_back(context.LangCode);
    for (const std::string& text : ids) {
        const int id = std::atoi(text.c_str());
        if (id == exceptId || leaving.count(id))
            continue;
        for (const std::string& lang : languages)
            if (ascii_text::SameText(NameOf(context.Objects, id, lang), name))
                return true;
    }
    return false;
}
