/*
 * Finds and rewrites references to published picture files inside catalog texts. A reference is a
 * "<folder>/" that starts the text or follows a non-word character, followed by a file name.
 * NamesIn lists such names, Rewrite replaces whole names, and Holding builds the LIKE conditions
 * that ItemsReferring and FollowRename run over CStrings and CText values. FollowRename compares a
 * picture's published names before and after a change, rewrites each value that mentions an old
 * name, and marks the holding items and those linked to them for publishing again, all in one unit
 * of work.
 */
#include "catalog/media/MediaReferences.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "common/AsciiText.h"
#include "common/CommonImages.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>
#include <cctype>
#include <set>

using catalog_sql::IntOf;
using catalog_sql::TextOf;

namespace {

// A file name longer than this is no reference (and keeps a scan linear).
constexpr std::size_t kMaxNameLength = 255;

bool IsWordChar(char c)
{
    // Letters, digits, '_' and '-' form words, so "myimages/" is no reference while "/images/" and
    // "\"images/" are.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Characters that end an address or belong to markup, never to a file name.
bool EndsName(char c)
{
    return std::string_view("/\\\"'<>[]{}() \t\r\n?#&=,;|").find(c) != std::string_view::npos;
}

bool SameIgnoringCase(const std::string& text, std::size_t at, const std::string& word)
{
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Calls Found with the position right after every "<folder>/" of the text
// that starts it or follows a character that is no part of a word.
template <class TFound>
void ForEachFolder(const std::string& text, const std::string& folder, TFound found)
{
    // Matching ignores case; positions found in the lowered copy are used on the original text,
    // which works because lowering keeps the length.
    const std::string lower = ascii_text::LowerCase(text);
    const std::string marker = ascii_text::LowerCase(folder) + "/";
    for (std::size_t at = lower.find(marker); at != std::string::npos; at = lower.find(marker, at + 1))
        if (at == 0 || !IsWordChar(lower[at - 1]))
            found(at + marker.size());
}

}  // namespace

void TMediaReferences::NamesIn(const std::string& text, const std::string& folder, std::vector<std::string>& names)
{
    ForEachFolder(text, folder, [&](std::size_t start) {
        std::size_t end = start;
        // A name runs up to the first '.' and counts only when that dot is there and the name has
        // 1 to 255 characters: "images/logo.png" gives "logo", while "images/sub/a.png" and a
        // trailing "images/logo" give nothing.
        while (end < text.size() && end - start <= kMaxNameLength && text[end] != '.' && !EndsName(text[end]))
            ++end;
        if (end > start && end < text.size() && text[end] == '.' && end - start <= kMaxNameLength)
            names.push_back(text.substr(start, end - start));
    });
}

std::string TMediaReferences::Rewrite(const std::string& text, const std::string& folder,
                                      const std::vector<std::pair<std::string, std::string>>& renames)
{
    std::string result;
    std::size_t copied = 0;
    ForEachFolder(text, folder, [&](std::size_t start) {
        for (const auto& [from, to] : renames) {
            // From is compared ignoring case and must be followed by the end of the text or by a
            // character that is neither a word character nor '.': with from "12.png",
            // "images/12.png\"" matches but "images/12.png5" does not. Only the first matching
            // rename applies at each position.
            if (from.empty() || !SameIgnoringCase(text, start, from))
                continue;
            const std::size_t end = start + from.size();
            if (end < text.size() && (IsWordChar(text[end]) || text[end] == '.'))
                continue;
            result += text.substr(copied, start - copied) + to;
            copied = end;
            return;
        }
    });
    // A match always lies after the folder marker, so copied stays 0 only when nothing was
    // replaced, and the text is returned as it is.
    if (copied == 0)
        return text;
    return result + text.substr(copied);
}

std::string TMediaReferences::Holding(const std::string& column, const std::vector<std::string>& names,
                                     std::vector<std::pair<std::string, TVariant>>& params)
{
    std::string where;
    for (const std::string& name : names) {
        // Parameter names continue from the list's current size, so two calls that share Params do
        // not collide: two names give Name0 and Name1 in the first call and Name2 and Name3 in the
        // second. An empty list gives an empty condition.
        const std::string param = "Name" + std::to_string(params.size());
        where += std::string(where.empty() ? "" : " OR ") + column + " LIKE :" + param;
        params.emplace_back(param, "%images/" + name + "%");
    }
    return where;
}

std::vector<int> TMediaReferences::ItemsReferring(TAbstractDBConnection& connection, const std::string& catalogCode,
                                                  const TImageNames& names)
{
    std::vector<std::string> files;
    for (const std::string& name : {names.ById, names.ByAlt})
        if (!name.empty())
            files.push_back(name);
    // Without a name there is no condition to run, so the query is skipped; UNION lists an item
    // found in both tables once.
    if (files.empty())
        return {};
    catalog_sql::TParams params;
    const std::string strings = Holding("StringValue", files, params);
    const std::string texts = Holding("TextValue", files, params);
    std::vector<int> items;
    for (const TVariant& id : catalog_sql::Column(
             connection,
             "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND (" + strings +
                 ") UNION SELECT ItemId FROM CText WHERE CatalogCode = :CatalogCode AND (" + texts + ")",
             catalogCode, "ItemId", params))
        items.push_back(IntOf(id));
    return items;
}

TMediaReferences::TImageNames TMediaReferences::PublishedNames(TCatalog& catalog, TAbstractDBConnection& connection,
                                                               const std::string& catalogCode, int itemId)
{
    const std::string fileName = TCommonImages::GetImageFileName(itemId, connection, catalogCode);
    if (fileName.empty())
        return {};
    // The alternative name takes the published file's extension: file "12.png" with alternative
    // name "logo" gives {"12.png", "logo.png"}.
    const std::string extension = fileName.substr(fileName.rfind('.') + 1);
    const std::string alt = catalog.GetAltFileName(itemId, &connection, catalogCode);
    return {fileName, alt.empty() ? std::string() : alt + "." + extension};
}

int TMediaReferences::FollowRename(TAbstractDBConnection& connection, const std::string& catalogCode,
                                   const TImageNames& before, const TImageNames& after)
{
    if (before.ById.empty() || after.ById.empty())
        return 0;
    std::vector<std::pair<std::string, std::string>> renames;
    const auto rename = [&](const std::string& from, const std::string& to) {
        if (!from.empty() && !to.empty() && ascii_text::LowerCase(from) != ascii_text::LowerCase(to))
            renames.emplace_back(from, to);
    };
    // Only a change beyond letter case is followed. When the new alternative name is empty, the
    // old one now points at the new id-based name: before {"12.png", "logo.png"} and after
    // {"12.png", ""} rewrite only "logo.png" to "12.png".
    rename(before.ById, after.ById);
    rename(before.ByAlt, after.ByAlt.empty() ? after.ById : after.ByAlt);
    if (renames.empty())
        return 0;

    // The value updates and the publishing flags are written in one unit of work, committed only
    // at the end.
    TUnitOfWorkScope unit(connection);
    unit.Enter("Items");
    int changed = 0;
    std::set<int> items;
    for (const auto& [table, column] : {std::pair<std::string, std::string>{"CStrings", "StringValue"},
                                        std::pair<std::string, std::string>{"CText", "TextValue"}}) {
        std::vector<std::string> from;
        for (const auto& rename : renames)
            from.push_back(rename.first);
        catalog_sql::TParams params;
        const std::string where = Holding(column, from, params);
        const std::vector<std::string> fields = {"ItemId", "ClassId", "InstanceId", "MemberId", "LangCode", "IndexId",
                                                 column};
        for (const std::vector<TVariant>& row : catalog_queries::Rows(
                 connection,
                 "SELECT ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, " + column + " FROM " + table +
                     " WHERE CatalogCode = :CatalogCode AND (" + where + ")",
                 catalogCode, fields, params)) {
            // LIKE only preselects rows (it also matches "images/12.png5"); Rewrite decides, and
            // values it leaves unchanged are neither updated nor counted.
            const std::string value = TextOf(row[6]);
            const std::string rewritten = Rewrite(value, "images", renames);
            if (rewritten == value)
                continue;
            catalog_sql::Exec(connection,
                              "UPDATE " + table + " SET " + column +
                                  " = :Value WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = "
                                  ":ClassId AND InstanceId = :InstanceId AND MemberId = :MemberId AND LangCode = "
                                  ":LangCode AND IndexId = :IndexId",
                              catalogCode,
                              {{"Value", rewritten}, {"ItemId", row[0]}, {"ClassId", row[1]}, {"InstanceId", row[2]},
                               {"MemberId", row[3]}, {"LangCode", row[4]}, {"IndexId", row[5]}});
            // Changed counts rewritten values, not items; the set limits each item to one flag
            // update.
            items.insert(IntOf(row[0]));
            ++changed;
        }
    }
    // The pages that show the rewritten texts are published again.
    for (const int itemId : items)
        catalog_sql::Exec(connection,
                          "UPDATE Items SET IsSynchronized = 0, DateModified = :Now WHERE CatalogCode = :CatalogCode "
                          "AND (ItemId = :ItemId OR LinkedItemId = :ItemId)",
                          catalogCode, {{"Now", catalog_sql::Now()}, {"ItemId", itemId}});
    unit.Commit();
    return changed;
}
