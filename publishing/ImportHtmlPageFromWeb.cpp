/*
 * Runs a web page import. THtmlImport is set up with the open catalog's folders and code and the
 * proxy of the settings. It reads the page named by the run's parameters, and on success the
 * page's HTML is stored in "HtmlData".
 */
#include "publishing/ImportHtmlPageFromWeb.h"

#include "catalog/CatalogData.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "publishing/HtmlImport.h"
#include "publishing/PublisherRunner.h"

void TImportHtmlPageFromWeb::Execute()
{
    success_ = false;
    TCatalogData* data = OpenCatalog();
    const TIniSettings* settings = Settings();
    THtmlImport import(Gui(), data ? &data->GetFolders() : nullptr, connection_,
                       data ? data->GetCatalogCode() : std::string(),
                       settings ? settings->GetString(siProxyName) : std::string(),
                       settings ? ProxyPortOf(settings->GetString(siProxyPort)) : 0);
    import.SetRunLog({[this](const std::string& line, int level) { WriteLog(line, level); },
                      [this] {
                          // Between waits the runner's window handles its messages; returning
                          // cancelled_ stops the fetch once the user cancels.
                          if (Runner())
                              Runner()->ProcessMessages();
                          return cancelled_;
                      }});
    std::string html;
    const bool read =
        import.ReadPage(Param("URL"), Param("RemoveScripts") == "yes", Param("ImportImages") == "yes", html);
    // Counted before the result is checked, so a failed read still records the missed pictures.
    picturesMissed_ = static_cast<int>(import.MissedPictures().size());
    if (!read)
        return;
    SetParam("HtmlData", html);
    success_ = true;
}

std::string TImportHtmlPageFromWeb::GetText(int kind) const
{
    // For kind 3 with pictures missed, a count replaces the base class's text.
    if (kind == 3 && picturesMissed_ > 0)
        return "Imported the page without " + std::to_string(picturesMissed_) + " of its pictures" +
               " (the lines above say which)";
    return TTolvexImport::GetText(kind);
}
