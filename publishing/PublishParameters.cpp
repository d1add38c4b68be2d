/*
 * Builds what the publish dialog offers for the open catalog, and the parameter list a publish run
 * is started with. ForOpenCatalog supplies the language choices and the index file name.
 * IndexFileNameToSend and RunParameters turn what the user typed into the run's name=value
 * parameters.
 */
#include "publishing/PublishParameters.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/References.h"

namespace {


}  // namespace

TPublishParameters TPublishParameters::ForOpenCatalog(TTolvex& root, const TTranslation* translation)
{
    TCatalogData* data = root.GetCatalogData();
    if (!data)
        throw EPublisherTolvexException("No catalog is open");
    TPublishParameters choices;
    const std::string all = "[All possible]";
    // Each choice is the shown text, then "===", then the language code; this first choice has an
    // empty code.
    choices.Languages.push_back((translation ? translation->Translate(all) : all) + "===");
    for (const std::string& code : data->GetLanguages())
        choices.Languages.push_back(root.References().GetLanguageName(code) + "===" + code);
    choices.IndexFileName =
        data->GetCatalogProperty(kPropertyIndexFileName, data->GetPageGeneration().GetMainConnection());
    if (choices.IndexFileName.empty())
        choices.IndexFileName = "index.html";
    return choices;
}

std::string TPublishParameters::IndexFileNameToSend(const std::string& typed)
{
    // A name of only blanks sends index.html; any other name is sent as typed, untrimmed.
    return ascii_text::Trim(typed).empty() ? "index.html" : typed;
}

std::vector<std::string> TPublishParameters::RunParameters(const std::string& path, const std::string& langCode,
                                                           const std::string& indexFileName, bool serverSideScripts,
                                                           int pageId)
{
    std::vector<std::string> params{"Path=" + path, "LangCode=" + langCode, "IndexFileName=" + indexFileName};
    if (serverSideScripts)
        params.push_back("MakeServerSideScripts=yes");
    // A page id of 0 adds no PublishPage parameter; for example, pageId 42 adds PublishPage=42.
    if (pageId != 0)
        params.push_back("PublishPage=" + std::to_string(pageId));
    return params;
}
