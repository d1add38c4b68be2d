/*
 * Checks the company's data and gathers the messages and their flags into one result. ValidateItem
 * does nothing unless IsValidated allows it. It then finds the company object in the context's
 * collection and runs CheckMember for the name, for the per-language texts and for five further
 * members, OR-ing together the flags they return.
 */
#include "editors/framework/CompanyItemManager.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditingContext.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

TCompanyItemManager::TCompanyItemManager(std::string name, std::string params, std::string caption)
    : TTolvexItemManager(std::move(name), std::move(params)), caption_(std::move(caption))
{
}

std::string TCompanyItemManager::GetCaption(TItemEditingContext& context)
{
    return context.Translate(caption_);
}

int TCompanyItemManager::ValidateItem(TItemEditingContext& context, std::string& messages)
{
    messages.clear();
    if (!IsValidated(context))
        return 0;
    // The opened item is checked when it is of the company item type; otherwise the fixed company
    // item is checked.
    const int companyId = context.GetItemType() == kCompanyItemType ? context.GetItemId() : kCompanyItemId;
    TAbstractCObject* company = context.GetObjectCollection().GetObject(companyId, "CommonCompanyInfo");
    if (!company)
        return 0;
    TCatalogData& data = *context.Data();
    const std::string defaultLang = data.GetDefaultLangCode();
    int flags = CheckMember(context, company, "CompanyName", messages, 4, "No company name for \"$1\" language.",
                            defaultLang);
    // The per-language checks run only on a multilingual catalog, and only when the
    // default-language name check returned no flag.
    if (data.IsMultilingual() && flags == 0) {
        for (const std::string& lang : data.GetLanguages())
            flags |= CheckMember(context, company, "CompanyDescription", messages, 1,
                                 "Not specified decription for the company.", lang);
        for (const std::string& lang : data.GetLanguages())
            if (lang != defaultLang && !company->HasValue("CompanyName", lang))
                flags |= CheckMember(context, company, "CompanyName", messages, 1,
                                     "No native company name for \"$1\" language.", lang);
    }
    const std::tuple<const char*, int, const char*> checks[] = {
        {"CompanyCountry", 2, "Not specified country for the company."},
        {"CompanyAddressCity", 1, "Not specified city for the company."},
        {"CompanyEmail", 2, "Not specified e-mail for the company."},
        {"CompanyContactName", 1, "Not specified contact name for the company."},
        {"CompanyLogoImage", 1, "It\\`s recommended to assign logotype for the company."}};
    // The flags combine: for example, a missing country (2) and a missing city (1) give 3.
    for (const auto& [member, flag, message] : checks)
        flags |= CheckMember(context, company, member, messages, flag, message, "XXX");
    return flags;
}
