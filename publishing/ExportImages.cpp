/*
 * Writes every picture blob of the open catalog into the folder DirName, one file per CBinary row
 * of the picture member type. The rows are counted first to set the progress range, and a count of
 * 0 ends the run with nothing written. Each file is named after the item's alternative file name,
 * or its item id when it has none, followed by the MIME subtype. A cancel stops the loop between
 * files.
 */
#include "publishing/ExportImages.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <filesystem>

namespace {

// The member type of picture data.
constexpr int kPictureMemberType = 252;

}  // namespace

void TExportImages::Execute()
{
    // success_ is set before any work, so an empty catalog counts as a successful run.
    success_ = true;
    TCatalogData* data = OpenCatalog();
    if (!data)
        throw EPublisherTolvexException("No catalog is open");
    const std::string catalogCode = data->GetCatalogCode();
    const std::string dirName = Param("DirName");
    TQueryGuard query(connection_);
    query->SetSQL("SELECT COUNT(*) AS NumImages FROM CBinary WHERE CatalogCode = :CatalogCode AND MemberType = " +
                  std::to_string(kPictureMemberType));
    query->SetParam("CatalogCode", catalogCode);
    const int count = FieldInteger(query->Open(true), "NumImages");
    // The guard is closed so it can be reused for the second query.
    query->Close();
    if (count == 0)
        return;
    SetProgressMax(count);
    query->SetSQL("SELECT * FROM CBinary WHERE CatalogCode = :CatalogCode AND MemberType = " +
                  std::to_string(kPictureMemberType) + " ORDER BY ItemId, InstanceId, LangCode, IndexId");
    query->SetParam("CatalogCode", catalogCode);
    int written = 0;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof() && !cancelled_; rows.Next()) {
        // A picture is written only into a folder that is there: one that is
        // missing or went away ends the run, naming what was written.
        std::error_code error;
        // The error_code overload does not throw, so any failure to inspect the path counts as no
        // folder.
        if (!std::filesystem::is_directory(dirName, error))
            throw ECriticalTolvexException("The folder \"" + dirName + "\" is not there: " + std::to_string(written) +
                                           " of " + std::to_string(count) + " picture(s) were written.");
        const int itemId = FieldInteger(rows, "ItemId");
        std::string name = Root()->Catalog().GetAltFileName(itemId, &connection_, catalogCode);
        // For example, item 42 with no alternative name gives "42." followed by its cleaned
        // subtype.
        if (name.empty())
            name = std::to_string(itemId);
        // The subtype is made safe too: a type such as "image/../x" must not name a folder.
        const std::string fileName =
            TCommonFunctions::SanitizeFileName(name) + "." +
            TCommonFunctions::SanitizeFileName(TCommonFunctions::GetMimeSubtype(FieldText(rows, "DataMimeType")));
        TCommonImages::SaveBlobToFile(dirName + "/" + fileName, rows.Field("DataBlob"));
        WriteLog(Format("Image: $1 ($2)", {data->GetItemName(itemId, connection_, data->GetCurrentLangCode()), fileName}));
        // written feeds the count in the error message thrown above.
        ++written;
        StepProgress();
    }
}
