/*
 * Answers the preview browser's requests for a catalog's pages and files. Resolve first asks the
 * content hooks, then sorts the URL by host: the preview host, the style preview host, or any
 * other. For the first two, the path is split into folder, base name and extension. Page
 * extensions are rendered through the preview source by item, page number and language; other
 * files are read from the catalog's image, binary and text tables. Addresses not found there may
 * still match a stored source reference. Each answer is Served with a MIME type and a body,
 * NotFound, or PassOn.
 */
#include "generation/PreviewResolver.h"

#include "common/AsciiText.h"
#include "common/CommonBinary.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "common/WellKnownIds.h"
#include "generation/PreviewSource.h"
#include "storage/AbstractDBQuery.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"

#include <array>
#include <sstream>

using ascii_text::LowerCase;
using ascii_text::SameText;

namespace {

// Class and member ids that select the rows read below from CBinary, CText and CStrings.
constexpr int kBinaryObjectClassId = 304;
constexpr int kBinaryObjectDataMemberId = 2;
constexpr int kStyleTextMemberId = 1;
constexpr int kSourceReferenceClassId = 7;
constexpr int kSourceReferenceMemberId = 1;
// Images of the style catalog have ids below this; other catalogs' images above.
constexpr int kStyleImageIdLimit = 999999;

using TStatus = TPreviewResponse::TStatus;

// The three kinds of answer; only Served carries a MIME type and a body.
TPreviewResponse Served(std::string mimeType, std::string body)
{
    return {TStatus::Served, std::move(mimeType), std::move(body)};
}

TPreviewResponse NotFound()
{
    return {TStatus::NotFound, {}, {}};
}

TPreviewResponse PassOn()
{
    return {TStatus::PassOn, {}, {}};
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Text cut at its first "?" and then at its first "#".
std::string CutQueryAndFragment(std::string text)
{
    // The text is cut at "?" first, so "a/b.jpg?x#y" and "a/b.jpg#y?x" both give "a/b.jpg".
    text.erase(std::min(text.find('?'), text.size()));
    text.erase(std::min(text.find('#'), text.size()));
    return text;
}

// Text cut before its last "?" or "#", whichever comes last.
std::string CutBeforeLastQueryOrFragment(std::string text)
{
    // Only the last mark counts: "p?a=1#top" gives "p?a=1", and a text without either stays whole.
    text.erase(std::min(text.find_last_of("?#"), text.size()));
    return text;
}

bool IsDecimal(const std::string& text)
{
    // At most nine digits, so every accepted number fits an int; the empty text is no number.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (!ascii_text::IsAsciiDigit(c))
            return false;
    return true;
}

// A path segment decoded; nothing when it is "." or "..", or names a path
// or a device of its own once decoded.
std::optional<std::string> DecodeSegment(const std::string& segment)
{
    std::string decoded = TParamList::UrlDecode(segment);
    // Decoding comes after the split, so "%2F" or "%5C" would make a new separator and "%2e%2e" a
    // parent folder; the NUL check keeps an embedded "%00" out of a name.
    if (decoded == "." || decoded == ".." || decoded.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    return decoded;
}

// The first row's field of a statement with :CatalogCode bound (and
// :LangCode or :Value where the statement has them); nothing without a row.
std::optional<TVariant> FirstField(TAbstractDBConnection& connection, const std::string& sql,
                                   const std::string& catalogCode, const std::string& field,
                                   const std::vector<std::pair<std::string, std::string>>& params = {})
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    query->SetParam("CatalogCode", catalogCode);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    // Only the first row is read; where a caller orders the rows, its ORDER BY decides which row
    // that is.
    TAbstractRecordset& rows = query->Open(true);
    if (rows.Eof())
        return std::nullopt;
    return rows.Field(field);
}

std::string BytesOf(const TVariant& field)
{
    return TCommonBinary::FieldBytes(field).value_or(std::string());
}

}  // namespace

bool TPreviewResolver::IsPageExtension(const std::string& dottedExtension)
{
    // Compared ignoring case and with the dot, so ".HTML" is a page and "html" without the dot is
    // not.
    static constexpr std::array<const char*, 5> kPageExtensions = {".html", ".jsp", ".php", ".asp", ".shtml"};
    for (const char* extension : kPageExtensions)
        if (SameText(dottedExtension, extension))
            return true;
    return false;
}

TPreviewResolver::TPreviewResolver(TPreviewSource& source, const TPreviewContentHooks& hooks)
    : source_(source), hooks_(hooks)
{
}

TPreviewResponse TPreviewResolver::Resolve(const TPreviewRequest& request)
{
    // The URL is rebuilt from its parts; a "?" is added only when there is a query, and no
    // fragment is carried.
    std::string url = request.Scheme + "://" + request.Host + request.Path;
    if (!request.Query.empty())
        url += "?" + request.Query;
    return Resolve(url);
}

TPreviewResponse TPreviewResolver::Resolve(const std::string& url)
{
    // Only ETolvexException and its kin become NotFound; other exceptions reach the caller.
    try {
        return ResolveAddress(url);
    } catch (const ETolvexException&) {
        // A failing query or a malformed escape: the browser gets no content.
        return NotFound();
    }
}

TPreviewResponse TPreviewResolver::ResolveAddress(const std::string& url)
{
    // A hook's content wins over every lookup. It is served as HTML whenever the URL holds ".htm"
    // anywhere, including ".html" or a query that holds it; otherwise its type comes from the file
    // name.
    if (std::optional<std::string> content = hooks_.Ask(url)) {
        const std::string mimeType = Contains(url, ".htm")
                                         ? std::string("text/html")
                                         : TCommonFunctions::GetMimeTypeByFileName(
                                               TCommonFunctions::GetFileNameFromUrl(url));
        return Served(mimeType, std::move(*content));
    }
    if (!source_.IsOpen())
        return PassOn();

    TDataSource data = DataSource();
    std::string path;
    const THostKind kind = HostOf(url, path);
    // Without a connection, only foreign hosts are passed on; the preview hosts get NotFound.
    if (!data.Connection)
        return kind == THostKind::Other ? PassOn() : NotFound();
    // On a foreign host, only a stored source reference of the address can answer; nothing is
    // looked up by file name.
    if (kind == THostKind::Other) {
        std::optional<TPreviewResponse> stored = ServeBySourceUrl(CutQueryAndFragment(url), data);
        return stored ? *stored : PassOn();
    }

    if (kind == THostKind::Preview && !TakeMemberCatalog(path, data)) {
        // A member catalog that is not there: its pages go on as any page
        // not found does, its pictures and files cannot be loaded. Nothing
        // is looked up under a code no catalog has.
        const std::optional<TPreviewPath> parts = SplitPath(CutQueryAndFragment(path));
        return parts && IsPageExtension("." + parts->Extension) ? PassOn() : NotFound();
    }

    const std::string cleanPath = CutQueryAndFragment(path);
    const std::optional<TPreviewPath> parts = SplitPath(cleanPath);
    if (!parts)
        return NotFound();
    // For every page, the folder before the file is handed on as the language code, so
    // "/en/42-3.html" shows page 3 of item 42 in "en".
    if (parts->File == "stylepreview.jsp")
        return ServePage(kStylePreviewPageId, 0, parts->Folder);

    // A page name that names no item may still be a stored source page; otherwise the request is
    // passed on.
    if (IsPageExtension("." + parts->Extension)) {
        int pageNo = 0;
        const int itemId = FindPageItem(*parts, data, pageNo);
        if (itemId != 0)
            return ServePage(itemId, pageNo, parts->Folder);
        std::optional<TPreviewResponse> stored = ServeBySourceUrl(CutQueryAndFragment(url), data);
        return stored ? *stored : PassOn();
    }

    // The style preview host looks in the style catalog first. A file of no known type, or one
    // that names no item, gives NotFound.
    std::optional<TPreviewResponse> resource =
        kind == THostKind::StylePreview ? ServeStyleHostResource(*parts, data) : ServeResource(*parts, data);
    return resource ? *resource : NotFound();
}

bool TPreviewResolver::TakeMemberCatalog(std::string& path, TDataSource& data)
{
    std::size_t codeStart = 0;
    // The member prefix comes as "/c#" or, escaped, as "/c%23", the escape matched ignoring case;
    // without it, the path and data stay as they are. For example, "/c%23shop/images/5.jpg" sets
    // CatalogCode to "c#shop" and leaves "/images/5.jpg".
    if (path.rfind("/c#", 0) == 0)
        codeStart = 3;
    else if (path.size() >= 5 && SameText(path.substr(0, 5), "/c%23"))
        codeStart = 5;
    if (codeStart == 0)
        return true;
    const std::size_t codeEnd = std::min(path.find('/', codeStart), path.size());
    const std::string member = TParamList::UrlDecode(path.substr(codeStart, codeEnd - codeStart));
    data.CatalogCode = "c#" + member;
    path.erase(0, codeEnd);
    // The code is set in data even when false is returned, which happens for an empty code or for
    // a catalog the source does not know.
    return !member.empty() && source_.CatalogExists(data.CatalogCode, *data.Connection);
}

TPreviewResolver::THostKind TPreviewResolver::HostOf(const std::string& url, std::string& path)
{
    // The host address must be followed by the path (or nothing), so that
    // one host name that begins another is not taken for it.
    const auto startsWithHost = [&url, &path](const std::string& host) {
        // An empty host address never matches, and path is set only on a match; the preview host
        // is tried before the style preview host.
        if (host.empty() || url.size() < host.size() || !SameText(url.substr(0, host.size()), host))
            return false;
        const std::string rest = url.substr(host.size());
        if (!rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#')
            return false;
        path = rest;
        return true;
    };
    if (startsWithHost(source_.GetPreviewHostAddress()))
        return THostKind::Preview;
    if (startsWithHost(source_.GetStylePreviewHostAddress()))
        return THostKind::StylePreview;
    return THostKind::Other;
}

TPreviewResolver::TDataSource TPreviewResolver::DataSource()
{
    // A style preview reads the style preview catalog over the definition connection, which may be
    // null; otherwise the current catalog is read over the current connection.
    if (source_.IsStylePreview())
        return {source_.GetStylePreviewCode(), source_.GetDefinitionConnection()};
    return {source_.GetCatalogCode(), &source_.GetCurrentConnection()};
}

std::optional<TPreviewResolver::TPreviewPath> TPreviewResolver::SplitPath(const std::string& path)
{
    // "//" right after the host would make the rest an absolute path.
    if (path.rfind("//", 0) == 0 || path.rfind("/\\", 0) == 0)
        return std::nullopt;
    std::vector<std::string> segments;
    // Segments are split at "/" and "\". A trailing separator or an empty path gives an empty last
    // segment, so segments is never empty and File may be empty.
    std::size_t start = path.empty() || path[0] != '/' ? 0 : 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        std::optional<std::string> segment = DecodeSegment(path.substr(start, end - start));
        if (!segment)
            return std::nullopt;
        segments.push_back(std::move(*segment));
        start = end + 1;
    }
    TPreviewPath parts;
    // For "/en/42-3.html": File is "42-3.html", Folder "en", Base "42-3" and Extension "html". A
    // name without a dot leaves Base and Extension empty.
    parts.File = segments.back();
    if (segments.size() >= 2)
        parts.Folder = segments[segments.size() - 2];
    const std::size_t dot = parts.File.rfind('.');
    if (dot != std::string::npos) {
        parts.Base = parts.File.substr(0, dot);
        parts.Extension = parts.File.substr(dot + 1);
    }
    return parts;
}

// ---- pages ------------------------------------------------------------------------------

int TPreviewResolver::FindPageItem(const TPreviewPath& path, const TDataSource& data, int& pageNo)
{
    pageNo = 0;
    // Every "index" name is the home page; a page number after it is not read.
    if (Contains(path.File, "index") && (Contains(path.File, "index.") || Contains(path.File, "index-")))
        return FindItemByName(std::to_string(source_.GetHomePageId()), data);

    // "-" and a number at the end is a page number. A name whose part after
    // the "-" is no number, or whose part before it names no item, is a
    // name of its own ("about-us", "summer-2024").
    const std::string& name = path.Base;
    const std::size_t dash = name.rfind('-');
    // dash > 0 keeps "-5" a name of its own; "42-3" means item 42, page 3, only when "42" names an
    // item.
    if (dash != std::string::npos && dash > 0 && IsDecimal(name.substr(dash + 1))) {
        const int itemId = FindItemByName(name.substr(0, dash), data);
        if (itemId != 0) {
            pageNo = TMemberValueText::ReadInteger(name.substr(dash + 1));
            return itemId;
        }
    }
    return FindItemByName(name, data);
}

int TPreviewResolver::FindItemByName(const std::string& name, const TDataSource& data)
{
    // A name read as a nonzero number is taken as an item id only when that item exists in the
    // catalog; otherwise the name is looked up as an alternate file name.
    int itemId = TMemberValueText::ReadInteger(name);
    if (itemId != 0 && source_.ItemExists(itemId, data.CatalogCode, *data.Connection))
        return itemId;
    itemId = source_.FindItemByAltFileName(name, *data.Connection, data.CatalogCode);
    // The item being edited is shown in its own place of the tree.
    if (itemId != 0 && data.CatalogCode == source_.GetCatalogCode()) {
        const std::optional<TPreviewSource::TEditedItem> edited = source_.GetEditedItem();
        if (edited && edited->LinkedItemId == itemId)
            itemId = edited->TreeItemId;
    }
    return itemId;
}

TPreviewResponse TPreviewResolver::ServePage(int itemId, int pageNo, const std::string& langCode)
{
    return Served("text/html", source_.GetTransformResult(itemId, pageNo, langCode));
}

// ---- resources ------------------------------------------------------------------------------

std::optional<TPreviewResponse> TPreviewResolver::ServeStyleHostResource(const TPreviewPath& path,
                                                                        const TDataSource& data)
{
    const int number = TMemberValueText::ReadInteger(path.Base);
    // Style sheets, scripts and numbered files from 1 to kStyleImageIdLimit come only from the
    // style catalog. So "120.gif" gives nothing when the style catalog lacks it, while
    // "1000000.jpg" is also sought in the page's catalog.
    const bool styleOnly = SameText(path.Extension, "css") || SameText(path.Extension, "js") ||
                           (number >= 1 && number <= kStyleImageIdLimit);
    if (TAbstractDBConnection* styleConnection = source_.GetDefinitionConnection()) {
        if (std::optional<TPreviewResponse> found =
                ServeResource(path, {source_.GetStyleCatalogCode(), styleConnection}))
            return found;
    }
    if (styleOnly)
        return std::nullopt;
    return ServeResource(path, data);
}

std::optional<TPreviewResponse> TPreviewResolver::ServeMemberPicture(const TPreviewPath& path,
                                                                    TAbstractDBConnection& connection)
{
    // "member-<code>-<id>": a picture of a catalog network's member, kept
    // under "c#" and the member's code (as publishing names its file).
    static constexpr std::string_view kPrefix = "member-";
    const std::string& base = path.Base;
    const std::size_t dash = base.rfind('-');
    // The code lies between the prefix and the last "-": "member-shop-12.jpg" reads item 12 of
    // "c#shop", and "member-a-b-12" has the code "a-b". "member-12" has no code and is refused.
    if (!base.starts_with(kPrefix) || dash == std::string::npos || dash <= kPrefix.size())
        return std::nullopt;
    const std::string code = base.substr(kPrefix.size(), dash - kPrefix.size());
    const int itemId = TMemberValueText::ReadInteger(base.substr(dash + 1));
    if (itemId == 0)
        return std::nullopt;
    std::ostringstream bytes;
    std::int64_t size = 0;
    std::string storedType;
    if (!TCommonImages::LoadImageToStream("c#" + code, itemId, bytes, size, storedType, connection))
        return std::nullopt;
    return Served(TCommonFunctions::GetMimeTypeByFileName(path.File), bytes.str());
}

std::optional<TPreviewResponse> TPreviewResolver::ServeResource(const TPreviewPath& path, const TDataSource& data)
{
    // The order of the tests matters: "jpg" is an image even in the bin folder, other files in
    // "bin" are binary objects, and the images folder makes any extension an image. So "bin/7.pdf"
    // is a binary object and "images/logo.png" an image.
    enum class TKind { Image, BinaryObject, StyleSheet, Script };
    const std::string ext = LowerCase(path.Extension);
    const std::string folder = LowerCase(path.Folder);
    TKind kind;
    if (ext == "jpg")
        kind = TKind::Image;
    else if (folder == "bin")
        kind = TKind::BinaryObject;
    else if (ext == "jpeg" || ext == "gif" || ext == "bmp" || folder == "images")
        kind = TKind::Image;
    else if (ext == "css")
        kind = TKind::StyleSheet;
    else if (ext == "js")
        kind = TKind::Script;
    else
        return std::nullopt;

    TAbstractDBConnection& connection = *data.Connection;
    int itemId = TMemberValueText::ReadInteger(path.Base);
    if (itemId == 0)
        itemId = source_.FindItemByAltFileName(path.Base, connection, data.CatalogCode);
    // An image with no item of that name may be a member's picture.
    if (itemId == 0 && kind == TKind::Image)
        return ServeMemberPicture(path, connection);
    if (itemId == 0)
        return std::nullopt;

    const std::string mimeType = TCommonFunctions::GetMimeTypeByFileName(path.File);
    const std::string id = std::to_string(itemId);
    switch (kind) {
    case TKind::Image: {
        std::ostringstream bytes;
        std::int64_t size = 0;
        std::string storedType;
        if (!TCommonImages::LoadImageToStream(data.CatalogCode, itemId, bytes, size, storedType, connection))
            return std::nullopt;
        return Served(mimeType, bytes.str());
    }
    case TKind::BinaryObject: {
        // Of several rows, the one with the lowest InstanceId, then IndexId, is served.
        const std::optional<TVariant> blob = FirstField(
            connection,
            "SELECT DataBlob FROM CBinary WHERE CatalogCode = :CatalogCode AND ClassId = " +
                std::to_string(kBinaryObjectClassId) + " AND MemberId = " +
                std::to_string(kBinaryObjectDataMemberId) + " AND ItemId = " + id + " ORDER BY InstanceId, IndexId",
            data.CatalogCode, "DataBlob");
        if (!blob)
            return std::nullopt;
        return Served(mimeType, BytesOf(*blob));
    }
    case TKind::StyleSheet:
    case TKind::Script: {
        // Style sheets and scripts are stored as text under kNoLanguageCode, with the class chosen
        // by kind.
        const int classId = kind == TKind::StyleSheet ? kCssDataClass : kScriptClass;
        const std::optional<TVariant> text = FirstField(
            connection,
            "SELECT TextValue FROM CText WHERE CatalogCode = :CatalogCode AND ItemId = " + id +
                " AND ClassId = " + std::to_string(classId) + " AND MemberId = " +
                std::to_string(kStyleTextMemberId) + " AND LangCode = :LangCode ORDER BY InstanceId, IndexId",
            data.CatalogCode, "TextValue", {{"LangCode", kNoLanguageCode}});
        if (!text)
            return std::nullopt;
        return Served(mimeType, TCommonFunctions::VariantToString(*text));
    }
    }
    return std::nullopt;
}

std::optional<TPreviewResponse> TPreviewResolver::ServeBySourceUrl(const std::string& url, const TDataSource& data)
{
    const std::string source = CutBeforeLastQueryOrFragment(url);
    TAbstractDBConnection& connection = *data.Connection;
    const std::optional<TVariant> item = FirstField(
        connection,
        "SELECT ItemId FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
            std::to_string(kSourceReferenceClassId) + " AND MemberId = " + std::to_string(kSourceReferenceMemberId) +
            " AND StringValue = :Value",
        data.CatalogCode, "ItemId", {{"Value", source}});
    if (!item)
        return std::nullopt;
    const int itemId = TMemberValueText::ReadInteger(TCommonFunctions::VariantToString(*item));
    TQueryGuard query(connection);
    // Any binary row of the found item can serve, the first one the database returns; its stored
    // MIME type wins over one taken from the file name.
    query->SetSQL("SELECT DataBlob, DataMimeType FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = " +
                  std::to_string(itemId));
    query->SetParam("CatalogCode", data.CatalogCode);
    TAbstractRecordset& rows = query->Open(true);
    if (rows.Eof())
        return std::nullopt;
    std::string mimeType = TCommonFunctions::VariantToString(rows.Field("DataMimeType"));
    if (mimeType.empty())
        mimeType = TCommonFunctions::GetMimeTypeByFileName(TCommonFunctions::GetFileNameFromUrl(source));
    return Served(mimeType, BytesOf(rows.Field("DataBlob")));
}
