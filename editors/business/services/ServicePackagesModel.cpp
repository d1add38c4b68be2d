/*
 * Edits a service's package contents directly in the object collection: the package entries, each
 * naming a contained service by GUID with three restriction texts, and the service's IsPackage
 * flag. Candidates are read once, when the model is built, and serve both as the dialog's service
 * choices and to name entries. Apply and Delete write to the objects at once and reload the
 * entries. Store only writes the package flag kept since Load.
 */
#include "editors/business/services/ServicePackagesModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/NameValueLines.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The three text members, copied from the dialog's answer as typed, empty ones included.
const char* const kTexts[] = {"Restrictions", "FreeTrialRestrictions", "TrialRestrictions"};

}  // namespace

TServicePackagesModel::TServicePackagesModel(const TModelContext& context)
    : context_(context), candidates_(Candidates(context))
{
}

TServicePackagesModel::TCandidates TServicePackagesModel::Candidates(const TModelContext& context)
{
    TCandidates candidates;
    std::vector<std::string> ids;
    context.Data.GetQueries().GetItemIdsOfType(kServiceType, ids, true, context.Connection, context.CatalogCode);
    for (const std::string& text : ids) {
        const int id = std::atoi(text.c_str());
        TAbstractCObject* names = context.Objects.GetObject(id, "CommonNames");
        TAbstractCObject* service = context.Objects.GetObject(id, "Service");
        // Only services that are not packages themselves, have both objects and carry a non-empty
        // GUID are offered, each as a (GUID, name) pair in query order.
        if (!names || !service || service->GetLangBoolean("IsPackage", context.LangCode, 0))
            continue;
        const std::string guid = service->GetLangString("GUID", context.LangCode, 0);
        if (!guid.empty())
            candidates.emplace_back(guid, names->GetValueText("ItemName", context.LangCode, 0, false));
    }
    return candidates;
}

void TServicePackagesModel::Load()
{
    TAbstractCObject* service = context_.Objects.GetObject(context_.ItemId, "Service");
    isPackage_ = service && service->GetLangBoolean("IsPackage", context_.LangCode, 0);
    LoadEntries();
}

void TServicePackagesModel::LoadEntries()
{
    entries_.clear();
    std::vector<std::string> ids;
    context_.Objects.GetInstanceIds(context_.ItemId, kEntryClass, ids);
    for (const std::string& text : ids) {
        TEntry entry;
        entry.InstanceId = std::atoi(text.c_str());
        if (TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, entry.InstanceId)) {
            const std::string& lang = context_.LangCode;
            entry.Guid = object->GetLangString("ServiceGUID", lang, 0);
            entry.Restrictions = object->GetLangString("Restrictions", lang, 0);
            entry.FreeTrialRestrictions = object->GetLangString("FreeTrialRestrictions", lang, 0);
            entry.TrialRestrictions = object->GetLangString("TrialRestrictions", lang, 0);
            // The name comes from the candidates cached at construction. An entry whose GUID is no
            // candidate, such as a package or a service without a name object, shows an empty
            // name.
            const auto found = std::find_if(candidates_.begin(), candidates_.end(),
                                            [&](const auto& candidate) { return candidate.first == entry.Guid; });
            if (found != candidates_.end())
                entry.Name = found->second;
        }
        // An instance whose object cannot be found is still listed, with only its id set.
        entries_.push_back(entry);
    }
}

std::vector<std::string> TServicePackagesModel::EditParams(int instanceId) const
{
    for (const TEntry& entry : entries_)
        if (entry.InstanceId == instanceId)
            return {"ServiceGUID=" + entry.Guid, "Restrictions=" + entry.Restrictions,
                    "FreeTrialRestrictions=" + entry.FreeTrialRestrictions,
                    "TrialRestrictions=" + entry.TrialRestrictions};
    // An unknown id gives an empty list, so the dialog opens blank.
    return {};
}

std::string TServicePackagesModel::Apply(int instanceId, const std::vector<std::string>& answer)
{
    const std::string guid = ValueOfName(answer, "ServiceGUID");
    if (guid.empty())
        return TTranslation::OrEnglish(Translation).Format("Service GUID must not be empty", {});
    // instanceId 0 stands for a new entry. Nothing here refuses a GUID that another entry already
    // names, so one service can be listed twice.
    TAbstractCObject* entry = instanceId ? context_.Objects.GetObjectByInstance(context_.ItemId, instanceId)
                                         : context_.Objects.CreateObject(context_.ItemId, kEntryClass, 0);
    // When no object is found or created, nothing is written and no refusal is returned.
    if (!entry)
        return {};
    entry->SetLangString("ServiceGUID", context_.LangCode, guid, 0);
    for (const char* member : kTexts)
        entry->SetLangString(member, context_.LangCode, ValueOfName(answer, member), 0);
    LoadEntries();
    return {};
}

void TServicePackagesModel::Delete(int instanceId)
{
    context_.Objects.DeleteObject(context_.ItemId, instanceId);
    LoadEntries();
}

void TServicePackagesModel::Store()
{
    if (TAbstractCObject* service = context_.Objects.GetObject(context_.ItemId, "Service"))
        service->SetLangBoolean("IsPackage", context_.LangCode, isPackage_, 0);
}
