// Names and addresses of items: page file names from alternative file
// names, preview addresses taken apart, and lists of item names.
#include "catalog/Catalog.h"

#include "catalog/AbstractCatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "storage/MemberValueText.h"

#include <algorithm>

namespace {

// The position of the last "/" or "\" of Text; npos when there is none.
std::size_t LastSeparator(const std::string& text)
{
    // find_last_of looks for either separator, so for "site\pages/12.htm" it returns the position
    // of the "/" because that one comes last.
    return text.find_last_of("/\\");
}

}  // namespace

// The page file name is built from the item's alternative file name. Example: alt "intro" with
// pageNo 3 gives "intro-3" and then whatever GetPageExtension returns for itemType. Page 1 gives
// "intro" with the same extension.
std::string TCatalog::GetPageFileNameByAltName(int itemId, int itemType, int pageNo, const std::string& defaultName,
                                               TAbstractDBConnection* connection, const std::string& catalogCode,
                                               const std::string& altName)
{
    // An item id of 0 or a null connection returns defaultName without touching the database.
    if (itemId == 0 || !connection)
        return defaultName;
    // A non-empty altName argument is used as it is and skips the GetAltFileName lookup.
    const std::string alt = !altName.empty() ? altName : GetAltFileName(itemId, connection, catalogCode);
    if (alt.empty())
        return defaultName;
    std::string fileName = alt;
    // Pages below 2 keep the bare name. From page 2 on, a "-N" suffix is added, and
    // ParsePreviewUrl splits it off again at the first dash.
    if (pageNo >= 2) {
        fileName += '-';
        fileName += std::to_string(pageNo);
    }
    return fileName + services_.Host.GetPageExtension(itemType);
}

TCatalog::TPreviewUrl TCatalog::ParsePreviewUrl(const std::string& url, TAbstractDBConnection& connection,
                                                const std::string& catalogCode)
{
    TPreviewUrl result;
    // An empty address never matches. Without this check, find("") would succeed on every URL.
    const auto contains = [&url](const std::string& address) {
        return !address.empty() && url.find(address) != std::string::npos;
    };
    // The preview address is tested first, so a URL that contains both addresses gets Kind 1.
    if (contains(services_.Host.GetPreviewHostAddress()))
        result.Kind = 1;
    else if (contains(services_.Host.GetStylePreviewHostAddress()))
        result.Kind = 2;
    else
        return result;

    // The URL is cut only at the last "#" or "?", so "x?a#b" keeps "x?a". A URL with neither
    // character is kept whole.
    result.CleanUrl = url.substr(0, url.find_last_of("#?"));
    // The file and folder come from the path alone, also when a query is
    // followed by a fragment.
    std::string rest = url.substr(0, url.find_first_of("#?"));

    std::string base;
    // When the path has no separator, FileName, Ext and Dir keep their defaults.
    const std::size_t separator = LastSeparator(rest);
    if (separator != std::string::npos) {
        result.FileName = rest.substr(separator + 1);
        rest.erase(separator);
        // With no dot, substr(0, npos) takes the whole file name as the base and Ext stays unset.
        const std::size_t dot = result.FileName.rfind('.');
        base = result.FileName.substr(0, dot);
        if (dot != std::string::npos)
            result.Ext = result.FileName.substr(dot + 1);
        const std::size_t folder = LastSeparator(rest);
        // Dir holds only the last folder name, for example "pages" from ".../site/pages/12.htm".
        result.Dir = folder == std::string::npos ? rest : rest.substr(folder + 1);
    }
    // The split happens at the first dash, so an alternative name that itself contains a dash is
    // cut there as well.
    const std::size_t dash = base.find('-');
    if (dash != std::string::npos) {
        result.PageNo = TMemberValueText::ReadInteger(base.substr(dash + 1));
        base.erase(dash);
    }
    result.ItemId = TMemberValueText::ReadInteger(base);
    // A base that does not read as a nonzero number is treated as an alternative file name and
    // looked up in the catalog.
    if (result.ItemId == 0)
        result.ItemId = FindItemByAltFileName(base, connection, catalogCode, 0);
    return result;
}

// Names are appended after anything already in names, and the list is never cleared. Lookups
// always use the open catalog's default language. With no data_, nothing is added. With withIds,
// each entry looks like "Name===12". With sorted, entries are ordered by lowercase copies, and
// stable_sort keeps the idList order for entries that differ only in letter case.
void TCatalog::GetItemNamesList(const std::vector<int>& idList, std::vector<std::string>& names,
                                const std::string& /*catalogCode: the open catalog's*/,
                                TAbstractDBConnection& connection, bool sorted, bool withIds)
{
    if (!data_)
        return;
    const std::string lang = data_->GetCatalog().GetDefaultLangCode();
    std::vector<std::string> entries;
    for (int id : idList) {
        std::string entry = data_->GetItemName(id, connection, lang);
        if (withIds)
            entry += "===" + std::to_string(id);
        entries.push_back(std::move(entry));
    }
    if (sorted)
        std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
            return ascii_text::LowerCase(a) < ascii_text::LowerCase(b);
        });
    names.insert(names.end(), entries.begin(), entries.end());
}
