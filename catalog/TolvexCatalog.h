#pragma once
// A catalog bound to its database (see TAbstractCatalog): a catalog code
// and type, the connection factory of a database module, the data
// languages, the catalog properties and default templates, the deletion of
// items and the upgrade of the catalog's style data. The open catalog's
// data derives from it; the style loader binds its own to catalogs it opens
// by file. The catalog-level work goes through the catalog object.
#include "storage/AbstractCatalog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TCatalog;

// What opening a catalog for writing says when another program has it open.
inline constexpr const char* kOpenElsewhere =
    "The catalog \"$1\" is open in another Tolvex window. Close it there and try again.";

class TTolvexCatalog : public TAbstractCatalog {
public:
    // Catalog: the catalog object; not owned, it must outlive this one.
    explicit TTolvexCatalog(TCatalog& catalog);
    ~TTolvexCatalog() override;
    TTolvexCatalog(const TTolvexCatalog&) = delete;
    TTolvexCatalog& operator=(const TTolvexCatalog&) = delete;

    // ---- TAbstractCatalog ------------------------------------------------------
    void Close() override;
    // Raises EDeveloperTolvexException while no database is bound.
    TAbstractDBConnectionFactory& GetConnectionFactory() override;
    std::string GetCatalogCode() const override { return catalogCode_; }
    int GetCatalogType() const override { return catalogType_; }
    void UpgradeStyles(TAbstractDBConnection& target, TAbstractDBConnection& source) override;
    bool ApplyIncludedStyles(int itemId, TAbstractDBConnection& target, TAbstractDBConnection& source,
                             const std::string& params) override;
    std::string GetCatalogProperty(int propertyId, TAbstractDBConnection& connection) override;
    void SetCatalogProperty(int propertyId, const std::string& value, TAbstractDBConnection& connection) override;
    int GetDefaultTemplateId(int folderItemId, TAbstractDBConnection& connection) override;
    void ListDefaultTemplateIds(std::vector<std::string>& list, TAbstractDBConnection& connection) override;
    void MakeDefaultTemplate(int templateItemId, TAbstractDBConnection& connection) override;
    bool DeleteItem(int itemId, TAbstractDBConnection& connection, bool checkReferences, bool writeTombstones,
                    TDeleteChildren children) override;
    // What refers to the item (TCatalog's kRef bits of Checks), for saying
    // why a delete was refused.
    std::uint8_t GetItemReferences(int itemId, std::uint8_t checks, TAbstractDBConnection& connection);
    // The items whose values refer to the item (TCatalog::ItemsReferringTo).
    std::vector<int> ItemsReferringTo(int itemId, TAbstractDBConnection& connection);
    void LoadLanguages(TAbstractDBConnection& connection) override;
    // The class of the catalog's data languages (member 1 a language, member 2 the default).
    static constexpr int kLanguagesClassId = 601;
    // The languages from the catalog's rows of that class as LoadLanguages
    // reads them: (member id, value), in the rows' order.
    void SetLanguagesFromRows(const std::vector<std::pair<int, std::string>>& rows);
    std::string GetDefaultLangCode() const override { return defaultLangCode_; }
    const std::vector<std::string>& GetLanguages() const override { return languages_; }
    bool IsMultilingual() const override { return languages_.size() > 1; }
    bool HasLanguage(const std::string& langCode) const override;
    // A catalog that nobody edits has its default language as current language.
    std::string GetCurrentLangCode() const override { return defaultLangCode_; }

    void SetCatalogCode(const std::string& catalogCode) { catalogCode_ = catalogCode; }
    void SetCatalogType(int catalogType) { catalogType_ = catalogType; }

    // ---- binding to a database --------------------------------------------------
    // Opens the database CatalogName in DbPath through the named database
    // module (an unknown module raises EFatalTolvexException "Cannot load
    // database module"); the answer of the open.
    bool ConnectDatabase(const std::string& dbType, const std::string& dbParams, const std::string& dbPath,
                         const std::string& catalogName);
    // ConnectDatabase for the catalog a user edits: the database is claimed
    // for this program first, until the catalog closes, and one that another
    // program has open that way is not opened (OpenElsewhere).
    enum class TConnectResult { Connected, OpenElsewhere, Failed };
    TConnectResult ConnectDatabaseForEditing(const std::string& dbType, const std::string& dbParams,
                                             const std::string& dbPath, const std::string& catalogName);
    // Looks into the database CatalogName in DbPath before ConnectDatabase
    // opens it (which may prepare the file for this program's use), through
    // a connection that changes nothing in it; Check reads it and decides.
    // True without a look when the database does not exist or the module
    // cannot open it that way.
    bool CheckDatabaseUnchanged(const std::string& dbType, const std::string& dbParams, const std::string& dbPath,
                                const std::string& catalogName,
                                const std::function<bool(TAbstractDBConnection&)>& check);
    // Opens a catalog database by its file path, through the database module
    // whose "FileExt" is the file's extension (any letter case). Its callers
    // write into it, so the database is claimed as for editing first: one
    // that another program has open is not opened (OpenElsewhere), and
    // OpenDatabaseFile answers false for it.
    TConnectResult OpenDatabaseFileForEditing(const std::string& filePath);
    bool OpenDatabaseFile(const std::string& filePath)
    {
        return OpenDatabaseFileForEditing(filePath) == TConnectResult::Connected;
    }
    bool HasConnectionFactory() const { return factory_ != nullptr; }
    // Sets code (lower case) and type from the catalog information of
    // CatalogCode; false (nothing changed) when the catalog has none.
    bool ReadCatalogInfo(const std::string& catalogCode, TAbstractDBConnection& connection);
    // The catalog type in the catalog information of CatalogCode; nothing
    // when the catalog has none.
    static std::optional<int> ReadCatalogType(TAbstractDBConnection& connection, const std::string& catalogCode);

private:
    std::string DefinitionCatalogCode() const;

    TCatalog& catalog_;
    std::string catalogCode_;
    int catalogType_ = 0;
    std::unique_ptr<TAbstractDBConnectionFactory> factory_;
    std::string defaultLangCode_;
    std::vector<std::string> languages_;
};
