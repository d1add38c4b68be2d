/*
 * Carries the member information tab's values between the item's objects and its widgets. Load
 * reads the code, the catalog type and the regenerate choice from "CoCMember", resets the tracking
 * flags, and takes any code typed later on the link tab. SetCode and SetRegenerate change the
 * values and mark the model modified; Store writes them back, also into "LinkToCatalogItem". A
 * save checks SaveError before Store and NameByCode, while Refresh itself calls Store and
 * NameByCode before running the host fetches through the runner it is given and reading the cached
 * member back. The code ticket is shared with the link tab through the typed values.
 */
#include "editors/business/network/VendorInfoModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Tolvex.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/framework/TypedValues.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/GlobalDefinition.h"

namespace {

constexpr const char* kNeutral = "XXX";

}  // namespace

TVendorInfoModel::TVendorInfoModel(const TModelContext& context, TTolvex& root) : context_(context), root_(root) {}

// Formats a translated message with one $1 argument; callers without an argument pass an empty
// string.
std::string TVendorInfoModel::Text(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(Translation).Format(text, {arg});
}

void TVendorInfoModel::Load()
{
    code_.clear();
    regenerate_ = false;
    catalogType_ = 0;
    if (TAbstractCObject* member = context_.Objects.GetObject(context_.ItemId, "CoCMember")) {
        // The editing language wins; an empty value there falls back to the language-neutral one.
        code_ = member->GetLangString("CatalogCode", context_.LangCode, 0);
        if (code_.empty())
            code_ = member->GetLangString("CatalogCode", kNeutral, 0);
        catalogType_ = member->GetInteger("CatalogType", 0);
        regenerate_ = member->GetBoolean("RegenerateIfChanged", 0);
    }
    // The loaded code counts as the code the name was given by, so a name equal to it follows
    // later code changes in NameByCode.
    namedCode_ = code_;
    // Flags are reset after reading, so Load leaves the model unmodified unless the call below
    // takes a newer code typed elsewhere.
    codeEdited_ = false;
    modified_ = false;
    codeTicket_ = 0;
    TakeCodeTypedElsewhere();
}

bool TVendorInfoModel::TakeCodeTypedElsewhere()
{
    // Null when nothing was typed on the other tab since this tab's ticket.
    const std::string* typed =
        context_.Typed ? context_.Typed->TypedElsewhereSince(kMemberCodeKey, codeTicket_) : nullptr;
    if (!typed)
        return false;
    // The ticket moves to the latest typing even when its code equals this one, so the same typing
    // is not taken again.
    codeTicket_ = context_.Typed->Last(kMemberCodeKey)->Ticket;
    if (*typed == code_)
        return false;
    code_ = *typed;
    codeEdited_ = true;
    modified_ = true;
    return true;
}

bool TVendorInfoModel::SetCode(const std::string& text)
{
    // The reduced code is compared, so typing that only adds characters the reduction drops
    // changes nothing and takes no ticket.
    const std::string code = catalog_network::CodeCharacters(text, false);
    if (code == code_)
        return false;
    code_ = code;
    codeEdited_ = true;
    modified_ = true;
    // Registering the typing gives this tab the latest ticket for the code key.
    if (context_.Typed)
        codeTicket_ = context_.Typed->Typed(kMemberCodeKey, code_);
    return true;
}

bool TVendorInfoModel::SetRegenerate(bool regenerate)
{
    if (regenerate == regenerate_)
        return false;
    regenerate_ = regenerate;
    modified_ = true;
    return true;
}

std::string TVendorInfoModel::CatalogTypeName() const
{
    // Zero stands for an unknown type and gives an empty name without asking the global
    // definition.
    return catalogType_ == 0 ? std::string() : root_.GlobalDefinition().GetCatalogTypeName(catalogType_);
}

std::string TVendorInfoModel::SiteAddress() const
{
    // Built from the settings and the current code, so it follows every SetCode.
    return catalog_network::MemberSiteAddress(root_.Settings().IniSettings(), code_);
}

void TVendorInfoModel::Store()
{
    // A code typed on the link tab after this one's is the code kept.
    TakeCodeTypedElsewhere();
    // Store writes whether or not anything was modified.
    TAbstractObjectCollection& objects = context_.Objects;
    if (TAbstractCObject* member = objects.GetObject(context_.ItemId, "CoCMember")) {
        // The code goes under the editing language and under the neutral one, once when the two
        // are the same.
        member->SetLangString("CatalogCode", context_.LangCode, code_, 0);
        if (context_.LangCode != kNeutral)
            member->SetLangString("CatalogCode", kNeutral, code_, 0);
        member->SetBoolean("RegenerateIfChanged", regenerate_, 0);
    }
    if (TAbstractCObject* link = objects.GetObject(context_.ItemId, "LinkToCatalogItem")) {
        link->SetString("CatalogCode", code_, 0);
        // The link is always pointed at the company item and class, whatever it held before.
        link->SetNumber("ItemId", kCompanyItemId, 0);
        link->SetNumber("ClassId", kCompanyClassId, 0);
    }
}

void TVendorInfoModel::NameByCode()
{
    // A member without a name of its own (none, still the new item's
    // caption, or the code it was named by before) is named by its code.
    // Only a code that is taken names the member: a refused one would stay
    // in the name field, where the user's typing would be appended to it.
    if (TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames")) {
        const std::string name = names->GetLangString("ItemName", context_.LangCode, 0);
        // For example, loaded with code "abc" and name "abc", then code "abd": the name equals
        // namedCode_, so it becomes "abd" and namedCode_ follows; a name the user typed stays.
        if (!code_.empty() && (name.empty() || name == Text("New CoC Member") || name == namedCode_)) {
            names->SetLangString("ItemName", context_.LangCode, code_, 0);
            namedCode_ = code_;
        }
    }
}

bool TVendorInfoModel::CodeHeldByAnother() const
{
    return catalog_network::MemberCodeHeldByAnother(context_.Connection, context_.CatalogCode, code_, context_.ItemId);
}

std::string TVendorInfoModel::SaveError() const
{
    // An empty code refuses the save before any other check.
    if (code_.empty())
        return Text("Enter CoC member catalog code");
    // A code held by another member is allowed when this new place can take over that listed-only
    // member instead.
    if (codeEdited_ && CodeHeldByAnother() && ListedMemberToPlace() == 0)
        return Text("CoC member with catalog code \"$1\" already exists in the catalog", code_);
    return {};
}

int TVendorInfoModel::ListedMemberToPlace() const
{
    // Only a new placement with a code, under a positive tree item other than the item itself, can
    // stand for a listed member.
    if (!newPlacement_ || code_.empty() || context_.TreeItemId <= 0 || context_.TreeItemId == context_.ItemId)
        return 0;
    return catalog_network::ListOnlyMemberWithCode(context_.Connection, context_.CatalogCode, code_, context_.ItemId);
}

void TVendorInfoModel::PlaceListedMember(TCatalog& catalog, const std::string& catalogCode, int place, int ownMember,
                                         int member, TAbstractDBConnection& connection)
{
    // The place is linked to the listed member and marked unsynchronized, then its own member item
    // is deleted with its children.
    catalog_sql::Exec(connection,
                      "UPDATE Items SET LinkedItemId = :Member, IsSynchronized = 0 WHERE CatalogCode = :CatalogCode "
                      "AND ItemId = :Place",
                      catalogCode, {{"Member", member}, {"Place", place}});
    catalog.DeleteItem(ownMember, catalogCode, connection, false, false, TDeleteChildren::Cascade);
}

std::string TVendorInfoModel::RefreshRefusal() const
{
    return code_.empty() ? Text("Enter \"Catalog Code\" value") : std::string();
}

TVendorInfoModel::TRefreshEnd TVendorInfoModel::Refresh(const TFetchRunner& fetch)
{
    // The values are stored and the name is given before fetching, so the fetches use the current
    // code.
    Store();
    NameByCode();
    // Whether the host answered every fetch: only then does a missing type
    // say that it does not know the member.
    bool checked = true;
    // A fetch cancelled, or refused while another run runs, ends the refresh
    // as a cancel: nothing is said about a catalog that was not asked for.
    const auto stopped = [](TFetchEnd end) { return end == TFetchEnd::Cancelled || end == TFetchEnd::Refused; };
    // Fetches run in order; a cancelled or refused fetch ends the refresh at once, with Cancelled
    // set and no message.
    for (const catalog_network::TFetch& one : catalog_network::MemberFetches(code_)) {
        const TFetchEnd end = fetch(code_, one);
        if (stopped(end))
            return {true, {}};
        // A single unreached fetch clears checked for the rest of the refresh.
        checked = checked && end != TFetchEnd::NotReached;
    }
    const catalog_network::TCachedMember found =
        catalog_network::ReadCachedMember(context_.Catalog, context_.Connection, code_);
    // A host not reached leaves the type known before as it was.
    if (found.CatalogType != 0 || checked) {
        if (TAbstractCObject* member = context_.Objects.GetObject(context_.ItemId, "CoCMember"))
            member->SetNumber("CatalogType", found.CatalogType, 0);
        catalogType_ = found.CatalogType;
    }
    // The logo is fetched only when the cached member names one, and a stop there still ends the
    // refresh as a cancel.
    if (found.LogoImageId != 0 && stopped(fetch(code_, catalog_network::LogoFetch(code_, found.LogoImageId))))
        return {true, {}};
    // Only a host that answered every fetch without giving a type yields the error; otherwise the
    // end carries no message.
    if (found.CatalogType == 0 && checked)
        return {false, Text("Catalog \"$1\" not exists or empty", code_)};
    return {};
}
