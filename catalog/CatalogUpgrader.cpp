/*
 * Implements the catalog upgrades over a global definition and a catalog object that is bound
 * later. Version lookups go straight to the global definition. Definition upgrades, item copies
 * and deletions, and old-catalog checks and conversions reach the catalog through Catalog(), which
 * raises until Bind has been called. A conversion reports to the progress set from outside, or
 * else runs inside the conversion window, or else runs silently. Its failures are shown in the
 * catalog's message boxes and returned as false rather than raised.
 */
#include "catalog/CatalogUpgrader.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogDefinitionItems.h"
#include "catalog/UpgradeDeletionRule.h"
#include "catalog/conversion/ConversionProgress.h"
#include "catalog/conversion/OldCatalogConversion.h"
#include "common/GlobalSettings.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "storage/DBManager.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/SQLiteModule.h"

// Every member that needs the catalog object comes through here, so an unbound upgrader raises a
// developer exception instead of dereferencing null.
TCatalog& TCatalogUpgrader::Catalog() const
{
    if (!catalog_)
        throw EDeveloperTolvexException("The catalog upgrades are not bound to the catalog object");
    return *catalog_;
}

// Needs no bound catalog: the global definition alone answers.
int TCatalogUpgrader::GetCatalogTypeVersion(int catalogType)
{
    return globalDefinition_.GetCatalogTypeVersion(catalogType);
}

TCatalogUpgrader::TCatalogUpgrader(TGlobalDefinition& globalDefinition) : globalDefinition_(globalDefinition) {}

TCatalogUpgrader::~TCatalogUpgrader() = default;

void TCatalogUpgrader::SetConversionWindow(std::unique_ptr<TConversionWindow> window)
{
    window_ = std::move(window);
}

void TCatalogUpgrader::UpgradeDefinition(const std::string& catalogCode, int catalogType, int currentVersion,
                                         TAbstractDBConnection& connection)
{
    Catalog().GetDefinition().UpgradeDefinition(catalogCode, catalogType, currentVersion, connection);
}

std::string TCatalogUpgrader::DatabaseFolder(const std::string& dbPath) const
{
    // An empty path means the catalog's configured database folder, and any other path is used as
    // given: "" gives GetDatabasePath(), while "/data/cat" stays "/data/cat".
    return dbPath.empty() ? Catalog().GetSettings().GetDatabasePath() : dbPath;
}

TOldCatalogCheck TCatalogUpgrader::CheckOldCatalog(const std::string& dbPath, const std::string& catalogCode,
                                                   const std::string& password)
{
    using TCheck = TOldCatalogConversion::TCheck;
    std::string problem;
    // Maps the checker's five outcomes onto the three the login knows. Each refusal shows its
    // reason before returning Refused, so the caller never has to; only an unreadable file shows
    // the checker's own text from problem.
    switch (TOldCatalogConversion::Check(Catalog().GetDBManager(), SQLiteModuleName, DatabaseFolder(dbPath),
                                         catalogCode, password, &problem)) {
    case TCheck::Convertible: return TOldCatalogCheck::Convertible;
    case TCheck::Unreadable: Catalog().GetGui().ShowError(problem, false); return TOldCatalogCheck::Refused;
    case TCheck::WrongPassword: Catalog().GetGui().ShowError("Wrong password"); return TOldCatalogCheck::Refused;
    case TCheck::WrongCatalogType:
        Catalog().GetGui().ShowError("Can convert only product's and CoC catalogs");
        return TOldCatalogCheck::Refused;
    // Leaves the switch for the NotOldCatalog return below, which also covers any value not
    // listed.
    case TCheck::NotOldCatalog: break;
    }
    return TOldCatalogCheck::NotOldCatalog;
}

bool TCatalogUpgrader::ConvertOldCatalog(std::string& dbPath, const std::string& catalogCode, std::string& userName,
                                         std::string& password)
{
    TCatalog& catalog = Catalog();
    // Services and request are built outside the try, so an unbound upgrader raises to the caller
    // instead of being shown as a failed conversion. Backups go to "<AppDir>/backup".
    const TOldCatalogConversion::TServices services{catalog.GetDBManager(), catalog.GetDefinition(),
                                                    globalDefinition_, catalog.GetObjectContext()};
    const TOldCatalogConversion::TRequest request{SQLiteModuleName, DatabaseFolder(dbPath),
                                                  catalog.GetSettings().AppDir() + "/backup", catalogCode};
    // Progress for a run with neither a progress nor a window; it lives for the whole call, so Run
    // may keep referring to it.
    TSilentConversionProgress silent;
    try {
        TOldCatalogConversion::TResult result;
        // A set progress wins; the window is used only when no progress is set. The run then
        // happens inside the window's callback with the window's own progress and fills result
        // through the capture.
        if (!progress_ && window_)
            window_->Run(catalogCode, [&](TConversionProgress& progress) {
                result = TOldCatalogConversion::Run(services, request, progress);
            });
        else
            result = TOldCatalogConversion::Run(services, request, progress_ ? *progress_ : silent);
        // On a failure or a cancel the in/out arguments keep their values; on success all three
        // change together.
        if (!result.Success)
            return false;
        dbPath = result.DirName;
        userName = result.UserName;
        password = result.Password;
        return true;
    } catch (const std::exception& error) {
        catalog.GetGui().ShowError(error.what(), false);
        return false;
    }
}

void TCatalogUpgrader::CopyStyleItems(const std::string& targetCode, const std::string& sourceCode,
                                      const std::vector<std::string>& itemIds, TAbstractDBConnection& target,
                                      TAbstractDBConnection& source, const std::string& params, bool onlyMissing,
                                      bool newDates)
{
    TCatalogDefinitionItems(Catalog(), targetCode, sourceCode)
        .CopyItems(itemIds, target, source, params, onlyMissing, newDates);
}

void TCatalogUpgrader::DeleteStyleItems(const std::string& targetCode, const std::string& sourceCode,
                                        const std::vector<std::string>& itemIds, TAbstractDBConnection& target)
{
    // A definition never deletes a root or a well-known item with its subtree
    // from the user's catalog, whatever its list says.
    std::vector<std::string> deletable;
    // Each id text is read as an integer only for the rule; the original text is what is passed
    // on. An empty list, or one where nothing may be deleted, reaches DeleteItems as an empty
    // vector.
    for (const std::string& text : itemIds)
        if (TUpgradeDeletionRule::MayDelete(TMemberValueText::ReadInteger(text), globalDefinition_))
            deletable.push_back(text);
    TCatalogDefinitionItems(Catalog(), targetCode, sourceCode).DeleteItems(deletable, target);
}
