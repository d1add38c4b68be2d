/*
 * Writes the open catalog's templates and their pictures as files into a chosen folder. Execute
 * makes the css, images, js and templates subfolders and walks the tree below kTemplatesRootId,
 * calling ExportTemplate for each item. It then collects the image items in a fixed id range and
 * calls ExportImage for each. Both exporters name their files through FileName, whose written_ set
 * gives two items that resolve to the same name in one folder two distinct files. The
 * kXhtmlTemplateFiles table decides, per item type, which stored class holds the source, where the
 * file goes and whether the text is converted.
 */
#include "publishing/ExportXhtmlTemplates.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/AtomicFile.h"
#include "common/CommonFunctions.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "publishing/XhtmlTemplateText.h"
#include "storage/AbstractCObject.h"
#include "storage/GlobalDefinition.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <filesystem>

namespace {

// One row per exportable item type: the class tag of the object that holds the source, the file
// extension, the subfolder under DirName, and whether the text passes through
// xhtml_template::ToXhtml before it is saved.
struct TXhtmlTemplateFile {
    int ItemType;
    const char* ClassTag;
    const char* Extension;
    const char* Folder;
    bool Xhtml;
};

// ExportTemplate skips any item type not listed here. The lookup is a linear find, so only the
// first row of a type is ever used.
const TXhtmlTemplateFile kXhtmlTemplateFiles[] = {
    {501, "XmlData", "xhtml", "templates", true},  {502, "XmlData", "xhtml", "templates", true},
    {512, "XmlData", "xhtml", "templates", true},  {514, "XmlData", "xhtml", "templates", true},
    {517, "XmlData", "xhtml", "templates", true},  {518, "XmlData", "xhtml", "templates", true},
    {503, "XmlData", "xml", "templates", false},   {504, "CSSData", "css", "css", false},
    {505, "CSSData", "css", "css", false},         {506, "JavaScript", "js", "js", false},
};

}  // namespace

// Needs an open catalog and the DirName parameter. A cancel during the picture loop returns early
// without setting success_, so success_ is set only after every picture has been visited.
void TExportXhtmlTemplates::Execute()
{
    if (!OpenCatalog())
        throw EPublisherTolvexException("No catalog is open");
    dirName_ = Param("DirName");
    // Cleared on each run, so names written by an earlier export do not force suffixes in this
    // one.
    written_.clear();
    // All four folders are made up front, even when no file of that kind gets written. A failure
    // stops the run before anything is exported.
    for (const char* folder : {"css", "images", "js", "templates"}) {
        std::error_code ec;
        std::filesystem::create_directories(dirName_ + "/" + folder, ec);
        if (ec)
            throw ECriticalTolvexException("Cannot create the folder \"" + dirName_ + "/" + folder + "\"");
    }
    // The callback receives each item's id and type, and ExportTemplate filters them by type.
    VisitTree(kTemplatesRootId, [this](int itemId, int itemType) { ExportTemplate(itemId, itemType); });
    // The pictures of the templates.
    std::vector<int> pictures;
    {
        // The guard ends with this block, before ExportImage opens its own queries on the same
        // connection; the ids are collected first for that reason.
        TQueryGuard query(connection_);
        query->SetSQL("SELECT a.LinkedItemId FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemType = " +
                      std::to_string(kImageItemType) + " AND a.ItemId > 600000 AND a.ItemId < 700000 ORDER BY a.ItemId");
        query->SetParam("CatalogCode", OpenCatalog()->GetCatalogCode());
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            pictures.push_back(FieldInteger(rows, "LinkedItemId"));
    }
    for (int picture : pictures) {
        if (cancelled_)
            return;
        ExportImage(picture);
    }
    success_ = !cancelled_;
}

// Uses the catalog's alternative file name, or the item id when there is none, made safe for the
// file system. When that folder/name pair was already written in this run, the id is appended. For
// example, items 12 and 40 both named "main" in css give main.css and then main_40.css.
std::string TExportXhtmlTemplates::FileName(int itemId, const std::string& folder, const std::string& extension)
{
    std::string name = Root()->Catalog().GetAltFileName(itemId, &connection_, OpenCatalog()->GetCatalogCode());
    if (name.empty())
        name = std::to_string(itemId);
    name = TCommonFunctions::SanitizeFileName(name);
    std::string fileName = name + "." + extension;
    if (!written_.insert(folder + "/" + fileName).second) {
        fileName = name + "_" + std::to_string(itemId) + "." + extension;
        written_.insert(folder + "/" + fileName);
    }
    return fileName;
}

// For type 501, the ColorScheme and FontScheme of the type-501 object are read first and passed to
// ToXhtml; every other type passes 0 for both. An item whose object is missing, has instance id 0,
// or has an empty source writes no file and takes no name.
void TExportXhtmlTemplates::ExportTemplate(int itemId, int itemType)
{
    const auto file = std::find_if(std::begin(kXhtmlTemplateFiles), std::end(kXhtmlTemplateFiles),
                                   [itemType](const TXhtmlTemplateFile& entry) { return entry.ItemType == itemType; });
    if (file == std::end(kXhtmlTemplateFiles))
        return;
    TCatalogData& data = *OpenCatalog();
    TTolvex& root = *Root();
    TTolvexObjectFactory& factory = root.Catalog().GetObjectFactory();
    int colorScheme = 0;
    int fontScheme = 0;
    if (itemType == 501) {
        std::unique_ptr<TAbstractCObject> master = factory.GetObject(itemId, 501, connection_, data.GetCatalogCode());
        if (master && master->GetInstanceId() != 0) {
            colorScheme = master->GetInteger("ColorScheme", 0);
            fontScheme = master->GetInteger("FontScheme", 0);
        }
    }
    const int classId = root.ObjectContext().GetClassId(file->ClassTag);
    std::unique_ptr<TAbstractCObject> object = factory.GetObject(itemId, classId, connection_, data.GetCatalogCode());
    if (!object || object->GetInstanceId() == 0)
        return;
    std::string text = object->GetLangString("SourceCode", "XXX", 0);
    if (text.empty())
        return;
    // A name is reserved only after the text is known to be non-empty, so skipped items never push
    // a suffix onto later ones.
    const std::string fileName = FileName(itemId, file->Folder, file->Extension);
    WriteLog(Format("Template ($1): $2", {root.GlobalDefinition().GetItemTypeDescription(itemType), fileName}));
    if (file->Xhtml)
        text = xhtml_template::ToXhtml(text, itemType, colorScheme, fontScheme);
    TCommonFunctions::SaveStringToFile(text, dirName_ + "/" + file->Folder + "/" + fileName);
}

// Saves the first CBinary row of the item, taken in instance, language and index order, as
// images/<name>.<subtype>, with the extension taken from that row's MIME subtype. An item with no
// binary row is skipped.
void TExportXhtmlTemplates::ExportImage(int itemId)
{
    TQueryGuard query(connection_);
    query->SetSQL("SELECT * FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = " + std::to_string(itemId) +
                  " ORDER BY InstanceId, LangCode, IndexId");
    query->SetParam("CatalogCode", OpenCatalog()->GetCatalogCode());
    TAbstractRecordset& rows = query->Open(true);
    if (rows.Eof())
        return;
    const std::string subtype =
        TCommonFunctions::SanitizeFileName(TCommonFunctions::GetMimeSubtype(FieldText(rows, "DataMimeType")));
    const std::string fileName = FileName(itemId, "images", subtype);
    WriteLog(Format("Image: $1", {fileName}));
    TCommonImages::SaveBlobToFile(dirName_ + "/images/" + fileName, rows.Field("DataBlob"));
}
