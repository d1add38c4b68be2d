#pragma once
// A whole catalog taken from the hosting service is built in a file of its
// own in the download folder (below the database folder, so that putting
// it in place is one rename on the same disk), never in the catalog of that
// code that may be here already. That one is replaced only once the
// download is whole (TAbstractDBConnectionFactory::ReplaceDatabase); a
// download that is cancelled, fails or is cut off leaves it as it was, and
// the user is told so: at once, or at the next start for a program that
// was stopped during the download (the files it left are removed then).
#include <string>
#include <vector>

class TTranslation;

namespace host_download {

// "<database folder>/download".
std::string Folder(const std::string& databaseFolder);
// Whether Folder is the download folder of DatabaseFolder.
bool IsDownloadFolder(const std::string& folder, const std::string& databaseFolder);

// Removes what the download folder holds; the codes of the catalogs whose
// downloads were left there (files "<code>.sqlite"), in name order.
std::vector<std::string> RemoveLeftDownloads(const std::string& databaseFolder);

// How a download ended without its catalog being put in place.
enum class TEnd {
    Cancelled,  // the user cancelled it
    Failed,     // the run failed
    CutOff,     // the program was stopped during it (said at the next start)
    NotPlaced   // the whole download could not take the place of the catalog here
};
// What the user is told: what became of the download, and that the catalog
// of that code here is as it was (CatalogHere) or that none was made.
std::string EndNote(TEnd end, const std::string& code, bool catalogHere, const TTranslation* translation);

}  // namespace host_download
