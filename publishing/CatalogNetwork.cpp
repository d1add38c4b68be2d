/*
 * Helpers for member catalogs: they clean text into code characters, look up which item holds a
 * member code, build the cached code and site address, list the fetches for a member's company,
 * catalog info and logo, and read those cached objects back.
 */
#include "publishing/CatalogNetwork.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "common/IniSettings.h"
#include "common/WellKnownIds.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

namespace catalog_network {

// Lowercases ASCII capitals and keeps ASCII lowercase letters, digits, hyphens and, when asked,
// underscores; every other byte, non-ASCII ones included, is dropped. "My Shop_1!" gives
// "myshop1", or "myshop_1" with underscore set.
std::string CodeCharacters(const std::string& text, bool underscore)
{
    std::string code;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            code += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || (underscore && c == '_'))
            code += c;
    }
    return code;
}

bool MemberCodeHeldByAnother(TAbstractDBConnection& connection, const std::string& catalogCode,
                             const std::string& code, int itemId)
{
    // The code is member 1 of the member class in CStrings; the join counts only strings whose
    // item still exists, and the given item is excluded.
    return catalog_sql::HasRow(connection,
                               "SELECT s.ItemId FROM CStrings s JOIN Items i ON i.CatalogCode = s.CatalogCode AND "
                               "i.ItemId = s.ItemId WHERE s.CatalogCode = :CatalogCode AND s.ClassId = :ClassId AND "
                               "s.MemberId = 1 AND s.StringValue = :Code AND s.ItemId <> :ItemId",
                               catalogCode, {{"ClassId", kMemberClassId}, {"Code", code}, {"ItemId", itemId}});
}

int ListOnlyMemberWithCode(TAbstractDBConnection& connection, const std::string& catalogCode,
                           const std::string& code, int itemId)
{
    // Only direct children of the members root that no other item links to; with several matches,
    // the lowest ItemId is taken.
    return catalog_sql::IntOf(catalog_sql::FirstField(
        connection,
        "SELECT s.ItemId FROM CStrings s JOIN Items i ON i.CatalogCode = s.CatalogCode AND i.ItemId = s.ItemId "
        "WHERE s.CatalogCode = :CatalogCode AND s.ClassId = :ClassId AND s.MemberId = 1 AND s.StringValue = :Code AND "
        "s.ItemId <> :ItemId AND i.ParentItemId = :MembersRoot AND NOT EXISTS (SELECT 1 FROM Items b WHERE "
        "b.CatalogCode = i.CatalogCode AND b.LinkedItemId = i.ItemId AND b.ItemId <> i.ItemId) ORDER BY s.ItemId",
        catalogCode, "ItemId",
        {{"ClassId", kMemberClassId}, {"Code", code}, {"ItemId", itemId}, {"MembersRoot", kMembersRoot}}));
}

std::string CachedCode(const std::string& memberCode)
{
    return "c#" + memberCode;
}

std::string MemberSiteAddress(const TIniSettings& settings, const std::string& memberCode)
{
    if (memberCode.empty())
        return {};
    std::string host = settings.GetString(siPublishOnTolvexHost);
    if (!host.empty() && host.back() != '/')
        host += '/';
    return host + memberCode;
}

std::vector<TFetch> MemberFetches(const std::string& memberCode)
{
    const std::vector<std::string> lines{"fromcatalog=" + memberCode};
    // The company and catalog-info fetches share the same remap line, so both read the member's
    // rows.
    return {{kCompanyItemId, kCompanyClassId, lines}, {kCatalogInfoItemId, kCatalogInfoClassId, lines}};
}

TFetch LogoFetch(const std::string& memberCode, int logoItemId)
{
    return {logoItemId, kImageClassId, {"fromcatalog=" + memberCode}};
}

TCachedMember ReadCachedMember(TCatalog& catalog, TAbstractDBConnection& connection, const std::string& memberCode)
{
    TCachedMember found;
    // An empty code gives the default-initialised result without querying.
    if (memberCode.empty())
        return found;
    const std::string code = CachedCode(memberCode);
    TTolvexObjectFactory& factory = catalog.GetObjectFactory();
    // A missing object leaves its field at its default; a missing member value reads as 0.
    if (std::unique_ptr<TTolvexObject> company = factory.GetObjectTyped(kCompanyItemId, kCompanyClassId, connection, code))
        found.LogoImageId = company->GetInteger("CompanyLogoImage", 0);
    if (std::unique_ptr<TTolvexObject> info =
            factory.GetObjectTyped(kCatalogInfoItemId, kCatalogInfoClassId, connection, code))
        found.CatalogType = info->GetInteger("CatalogType", 0);
    return found;
}

}  // namespace catalog_network
