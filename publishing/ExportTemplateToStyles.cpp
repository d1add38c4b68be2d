/*
 * Copies one template item, named by the ItemId parameter, from the open catalog into the styles
 * database, or back the other way when Import is "yes". GetText swaps in the restore wording for
 * that direction. Execute picks the source and target connections and codes once. It checks that
 * the item exists in the source and that the target ID is free or holds the same type, and lists
 * the pictures a 501 or 502 item's XSL names, which are not copied. It then copies the item with
 * TStyleLoader, commits, and on import resets the template list.
 */
#include "publishing/ExportTemplateToStyles.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Tolvex.h"
#include "common/CommonImages.h"
#include "generation/StyleLoader.h"
#include "generation/Templates.h"
#include "storage/AbstractDBConnectionFactory.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

std::string TExportTemplateToStyles::GetText(int kind) const
{
    // Only kinds 1, 2, 3, 5 and 7 change, and only for import; every other kind uses the base
    // text.
    if (Param("Import") != "yes")
        return TTolvexExport::GetText(kind);
    switch (kind) {
    case 1: return "Do you want to cancel restoring the template?";
    case 2: return "Start restoring the template from the styles database";
    case 3: return "The template was restored from the styles database.";
    case 5: return "Restored and $1 error(s) occur";
    case 7: return "Errors occurred while restoring the template";
    default: return TTolvexExport::GetText(kind);
    }
}

void TExportTemplateToStyles::Execute()
{
    TCatalogData* data = OpenCatalog();
    // atoi yields 0 for a missing or non-numeric parameter, and the run ends without a log line.
    const int itemId = std::atoi(Param("ItemId").c_str());
    if (!data || itemId == 0)
        return;
    const bool import = Param("Import") == "yes";
    TAbstractDBConnectionFactory* styles = Root()->Catalog().GetDefinition().GetDefinitionDatabase(-1);
    if (!styles) {
        WriteLog(Tr("The styles database cannot be opened."), 3);
        return;
    }
    TAbstractDBConnection& styleConnection = styles->GetConnection();
    const std::string styleCode = data->GetPageGeneration().GetStyleCatalogCode();
    const std::string openCode = data->GetCatalogCode();
    // From here on the code is the same for both directions; only these four choices differ.
    TAbstractDBConnection& source = import ? styleConnection : connection_;
    TAbstractDBConnection& target = import ? connection_ : styleConnection;
    const std::string sourceCode = import ? styleCode : openCode;
    const std::string targetCode = import ? openCode : styleCode;

    TCatalogQueries& queries = data->GetQueries();
    const int itemType = queries.GetItemType(itemId, sourceCode, source);
    if (itemType == 0) {
        WriteLog(Format(import ? "The styles database has no template with ID $1; the local one stays."
                               : "The catalog has no template with ID $1.",
                        {std::to_string(itemId)}),
                 3);
        return;
    }
    const int targetType = queries.GetItemType(itemId, targetCode, target);
    // A targetType of 0 means the ID is free; the same type there is overwritten by the copy.
    if (targetType != 0 && targetType != itemType) {
        WriteLog(Format("Another item holds ID $1 in the target; it is not replaced.", {std::to_string(itemId)}), 3);
        return;
    }
    if (itemType == 501 || itemType == 502) {
        const std::string xsl = data->GetPageGeneration().GetTemplates().GetTemplateXsl(itemId, sourceCode, source);
        if (xsl.empty()) {
            WriteLog(Format("The template with ID $1 has no XSL.", {std::to_string(itemId)}), 3);
            return;
        }
        std::vector<std::string> pictures;
        TCommonImages::ExtractImageUrls(xsl, pictures);
        // The case-insensitive sort followed by unique lists "Logo.gif" and "logo.GIF" once,
        // keeping whichever sorts first.
        std::sort(pictures.begin(), pictures.end(),
                  [](const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) < 0; });
        pictures.erase(std::unique(pictures.begin(), pictures.end(),
                                   [](const std::string& a, const std::string& b) {
                                       return ::strcasecmp(a.c_str(), b.c_str()) == 0;
                                   }),
                       pictures.end());
        // A cancel is honoured only here, before anything is written to the target.
        if (cancelled_)
            return;
        if (!pictures.empty()) {
            WriteLog(Tr(import ? "Need to add the follow images from styles database:"
                               : "Need to add the follow images to styles database:"));
            WriteLog("");
            for (const std::string& picture : pictures)
                WriteLog(picture);
        }
    }
    TStyleLoader(Root()->Catalog(), sourceCode, targetCode)
        .CopyItemsPlain({std::to_string(itemId)}, source, target);
    // A unit of work the runner began is ended here: the copy is whole.
    if (target.InTransaction()) {
        // Beginning again right after committing leaves the runner's transaction open, as the
        // runner expects.
        target.CommitTrans();
        target.BeginTrans();
    }
    if (import)
        data->GetPageGeneration().GetTemplates().ResetTemplateList();
    // Any early return leaves success_ as it was, so only a full copy is reported as success.
    success_ = true;
}
