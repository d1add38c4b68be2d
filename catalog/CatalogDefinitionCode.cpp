// Changing the code of the open catalog: a whole copy of its database,
// under a work name, gets the new code in every row, then the new name, and
// only then does the database of the old code go. Whenever the program is
// stopped, the catalog opens under one of its two codes (a work copy left
// behind goes at the next start), never under neither.
#include "catalog/CatalogDefinition.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogBookkeeping.h"
#include "catalog/CatalogCreationHost.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/GlobalDefinition.h"

#include <filesystem>

namespace {

const char* const kEmptyEditorAction = "Action=MainPageEditor&ItemId=-1";
const char* const kBackToTreeAction = "Action=LastWebTreeItem";

}  // namespace

void TCatalogDefinition::ChangeCatalogCode(const std::string& oldCode)
{
    TCatalogCreationHost& host = Services().Host;
    std::string newCode;
    if (host.AskNewCatalogCode(oldCode, newCode) && RenameOpenCatalog(oldCode, ascii_text::LowerCase(newCode)))
        return;
    host.QueueAction(kBackToTreeAction, true);
}

// False when the catalog stays open as it was; true once it has been closed
// (renamed, or left under its old name with a message).
bool TCatalogDefinition::RenameOpenCatalog(const std::string& oldCode, const std::string& newCode)
{
    TCreationServices& services = Services();
    TTolvexCatalog* open = services.Catalog.GetOpenCatalog();
    if (!open)
        return false;
    services.Host.ExecuteAction(kEmptyEditorAction, true);
    TAbstractDBConnectionFactory& factory = open->GetConnectionFactory();
    if (!IsValidCatalogCode(newCode) || !factory.IsNameFree(newCode)) {
        gui_.ShowError(Format("Cannot change \"$1\" catalog code to \"$2\"", {oldCode, newCode}), false);
        return false;
    }
    const std::string newFile = factory.GetDatabaseFileName(newCode);
    const std::string work = newCode + kCreationWorkSuffix;
    const std::string workFile = factory.GetDatabaseFileName(work);
    const std::string oldFile = factory.GetDatabaseFileName(oldCode);
    const std::string folder = std::filesystem::path(oldFile).parent_path().string();
    // The module's file operations, on a factory that opens nothing.
    std::unique_ptr<TAbstractDBConnectionFactory> files =
        dbManager_.CreateDatabasePlugin(factory.GetName(), factory.GetParams());
    if (!services.Host.CloseCatalog())
        return false;

    files->DeleteDatabase(folder, "", work, "", "");  // what a change cut short left
    if (!files->CopyDatabase(folder, oldCode, work)) {
        gui_.ShowError(Format("Cannot change database catalog code."), false);
        return true;
    }
    try {
        ChangeCodeInFile(workFile, oldCode, newCode);
    } catch (...) {
        files->DeleteDatabase(folder, "", work, "", "");
        throw;
    }
    if (!files->RenameDatabase(folder, workFile, newFile)) {
        files->DeleteDatabase(folder, "", work, "", "");
        gui_.ShowError(Format("Cannot change database catalog code."), false);
        return true;
    }
    // The catalog is whole under its new code: the old database goes.
    files->DeleteDatabase(folder, "", oldCode, "", "");
    services.Catalog.RenameRecentCatalog(oldCode, newCode);
    services.Host.SetCatalogCode(newCode);
    services.Host.PostReopenCatalog();
    return true;
}

void TCatalogDefinition::ChangeCodeInFile(const std::string& fileName, const std::string& oldCode,
                                          const std::string& newCode)
{
    TTolvexCatalog catalog(Services().Catalog);
    if (!catalog.OpenDatabaseFile(fileName))
        throw ECriticalTolvexException("Cannot open the database");
    catalog.SetCatalogCode(oldCode);
    std::unique_ptr<TAbstractDBConnection> connection = catalog.GetConnectionFactory().OpenSecondConnection();
    TCatalogBookkeeping(catalog, gui_).ChangeCatalogCode(newCode, *connection, Services().GlobalDefinition.GetTables());
    connection->CommitTrans();
}
