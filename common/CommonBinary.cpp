/*
 * Works with binary members of a catalog. It turns a field into its bytes, saves those bytes to a
 * file, and scans the catalog's source and HTML texts for the names of binaries they reference
 * after a marker such as ../bin/.
 */
#include "common/CommonBinary.h"

#include "common/AtomicFile.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/MemberTypes.h"
#include "storage/QueryGuard.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace ascii_text;

std::optional<std::string> TCommonBinary::FieldBytes(const TVariant& field)
{
    // Text fields give their text as the bytes. Any kind other than null, bytes or text throws.
    switch (field.Kind()) {
    case TVariantKind::Null: return std::nullopt;
    case TVariantKind::Bytes: return field.AsBytes().data;
    case TVariantKind::Text: return field.AsText();
    default: throw EDeveloperTolvexException("The field holds no binary data");
    }
}

void TCommonBinary::SaveBlobToFile(const std::string& fileName, const TVariant& field)
{
    fs::path folder = fs::path(fileName).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    // When the target folder does not exist, nothing is written and no error is raised; a null
    // field writes an empty file.
    if (!fs::is_directory(folder, error))
        return;
    if (!WriteFileAtomically(fileName, FieldBytes(field).value_or(std::string())))
        throw ECriticalTolvexException("The file \"" + fileName + "\" cannot be written");
}

void TCommonBinary::AddNamesAfterMarker(const std::string& catalogCode, const std::string& marker,
                                        const std::string& skipNext, std::vector<std::string>& list,
                                        TAbstractDBConnection& connection)
{
    TQueryGuard query(connection);
    query->SetSQL("SELECT TextValue FROM CText WHERE CatalogCode = :CatalogCode AND (MemberType = " +
                  std::to_string(kSourceMemberType) + " OR MemberType = " + std::to_string(kHtmlMemberType) +
                  ") AND TextValue LIKE :TextValue");
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("TextValue", "%" + marker + "%");
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        const TVariant value = rows.Field("TextValue");
        if (value.Kind() != TVariantKind::Text)
            continue;
        // The query's LIKE finds the texts in any letter case; the names
        // follow the marker only where it is written as it is given.
        const std::string& text = value.AsText();
        // Searching again from At + 1 finds every occurrence, overlapping ones included.
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            const std::size_t start = at + marker.size();
            // An occurrence at the very end of the text, or followed by a character listed in
            // SkipNext, yields no name.
            if (start >= text.size() || skipNext.find(text[start]) != std::string::npos)
                continue;
            // The name runs up to the next dot: "../bin/Logo.png" gives "Logo". A dot right after
            // the marker, or no dot at all, gives nothing. Each occurrence adds its name, so the
            // list can hold repeats.
            const std::size_t dot = text.find('.', start);
            if (dot != std::string::npos && dot > start)
                list.push_back(value.AsText().substr(start, dot - start));
        }
    }
}

void TCommonBinary::GetUsedBinaryIds(const std::string& catalogCode, std::vector<std::string>& list,
                                     TAbstractDBConnection& connection)
{
    // Every reference under ../bin/ counts, because no following character is excluded.
    AddNamesAfterMarker(catalogCode, "../bin/", "", list, connection);
}
