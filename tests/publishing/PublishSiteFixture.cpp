/*
 * Builds a publishing test catalog and gives tests helpers to fill it and to publish it. The
 * constructor may first patch the catalog type's definition file. It then creates and opens the
 * catalog through root_, adds a German entry after the English one and reloads the languages. All
 * later writes go through Connection(), the main connection of the catalog data's page generation.
 * Items come from AddItem and get names, source text, alternative file names or binary data,
 * through the object factory or by direct inserts into CStrings and CBinary. Params, Make and
 * MakeWorker set up a run over the temporary site folder, and Files reads back what it wrote.
 */
#include "PublishSiteFixture.h"

#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "publishing/WorkerPageGeneration.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Binds each name/value pair as a named parameter, then executes the statement once. Nothing is
// read back, so this is only for inserts and updates. The query lives in a guard local to this
// call.
void Exec(TAbstractDBConnection& connection, const std::string& sql, const std::vector<std::pair<std::string, TVariant>>& params)
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    query->ExecSQL();
}

}  // namespace

// Throws std::runtime_error when the catalog cannot be created or cannot be opened as admin.
// Opening also counts as failed when it gives an error text or leaves no catalog data.
TPublishSite::TPublishSite(const std::map<int, int>& flagsByType, int catalogType)
{
    // The definition is read when the catalog is created: change it before.
    if (!flagsByType.empty()) {
        // The definition database of the catalog type sits in the home folder's databases folder
        // under the name catalog_<type>, for example catalog_1 for the default type.
        const std::string file =
            SQLiteDatabaseFileName(root_.Home().File("databases"), "catalog_" + std::to_string(catalogType));
        // One UPDATE per map entry, joined by newlines into one script. For {3: 5} it sets
        // NumberValue to 5 in the ClassId 807 / MemberId 8 row of the item whose ClassId 810 /
        // MemberId 1 row holds the number 3.
        std::string sql;
        for (const auto& [type, flags] : flagsByType)
            sql += "UPDATE CNumbers SET NumberValue = " + std::to_string(flags) +
                   " WHERE ClassId = 807 AND MemberId = 8 AND ItemId = (SELECT ItemId FROM CNumbers WHERE "
                   "ClassId = 810 AND MemberId = 1 AND NumberValue = " + std::to_string(type) + ");\n";
        // The script is run on the file itself, before any connection to the catalog exists.
        ExecOnFile(file, sql);
    }
    if (!root_.CreateCatalog(kCode, catalogType))
        throw std::runtime_error("cannot create the catalog");
    // Open returns an error text, which is empty on success. Data() is checked too, because the
    // helpers below dereference it.
    const std::string error = root_.Open(kCode, "admin", "secret");
    if (!error.empty() || !root_.Data())
        throw std::runtime_error("cannot open the catalog: " + error);
    // German after English.
    TQueryGuard query(Connection());
    // Copies the language list's last row (highest IndexId) of item 601, class 601, member 1 into
    // the next IndexId with the value 'DE'. The list thus gains one entry after its current last
    // one.
    query->SetSQL("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                  "MemberType, StringValue) SELECT CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                  "IndexId + 1, MemberType, 'DE' FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 601 "
                  "AND ClassId = 601 AND MemberId = 1 ORDER BY IndexId DESC LIMIT 1");
    query->SetParam("CatalogCode", std::string(kCode));
    query->ExecSQL();
    // The query is released before the catalog data reloads its languages over the same
    // connection.
    query.Release();
    // The reload lets the catalog data see the DE row just inserted. Without it, publishing in
    // German would not know the language.
    Data().LoadLanguages(Connection());
}

// Every helper writes through this connection, so its data lands where the page generation reads.
TAbstractDBConnection& TPublishSite::Connection()
{
    return Data().GetPageGeneration().GetMainConnection();
}

int TPublishSite::AddItem(int itemType, int parentId)
{
    // Returns the id that CreateItem gives the new item below parentId, in the fixture's catalog
    // code.
    return root_.Root().Catalog().CreateItem(itemType, parentId, 0, kCode, Connection(), 0);
}

void TPublishSite::SetName(int itemId, const std::string& en, const std::string& de)
{
    TTolvexObjectFactory& factory = root_.Root().Catalog().GetObjectFactory();
    // The names are kept on the item's class 1 object. An instance id of 0 means none is stored
    // yet, so one is created before both language strings are set and saved.
    std::unique_ptr<TTolvexObject> names = factory.GetObjectTyped(itemId, 1, Connection(), kCode);
    if (names->GetInstanceId() == 0)
        names = factory.CreateObjectTyped(itemId, 1, 0, Connection(), kCode);
    names->SetLangString("ItemName", "EN", en, 0);
    names->SetLangString("ItemName", "DE", de, 0);
    names->Save();
}

void TPublishSite::SetAltFileName(int itemId, const std::string& name)
{
    // A raw CStrings row rather than an object: class 1, instance 999, member 2, language XXX,
    // index 0, with the name stored exactly as given.
    Exec(Connection(),
         "INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
         "StringValue) VALUES (:CatalogCode, :ItemId, 1, 999, 2, 'XXX', 0, 1, :Name)",
         {{"CatalogCode", std::string(kCode)}, {"ItemId", itemId}, {"Name", name}});
}

void TPublishSite::SetSource(int itemId, const std::string& classTag, const std::string& text)
{
    // The class is looked up by its tag, so callers name it by tag instead of id. An object with
    // instance id 0 is replaced by a new one, as in SetName.
    const int classId = root_.Root().ObjectContext().GetClassId(classTag);
    TTolvexObjectFactory& factory = root_.Root().Catalog().GetObjectFactory();
    std::unique_ptr<TTolvexObject> object = factory.GetObjectTyped(itemId, classId, Connection(), kCode);
    if (object->GetInstanceId() == 0)
        object = factory.CreateObjectTyped(itemId, classId, 0, Connection(), kCode);
    // The source text is stored under language XXX, like the alternative file name.
    object->SetLangString("SourceCode", "XXX", text, 0);
    object->Save();
}

void TPublishSite::AddBinary(int itemId, int classId, const std::string& mimeType, const std::string& bytes,
                             const std::string& originalFileName)
{
    // The object first, so that its value row belongs to an object instance.
    TTolvexObjectFactory& factory = root_.Root().Catalog().GetObjectFactory();
    // Each call creates a further object instance, and that instance's id keys the CBinary row
    // below.
    std::unique_ptr<TTolvexObject> object = factory.CreateObjectTyped(itemId, classId, 0, Connection(), kCode);
    // The original file name is stored in the current language only when it is given. Only then is
    // the object saved before the insert.
    if (!originalFileName.empty()) {
        object->SetLangString("BinaryDataFileName", Data().GetCurrentLangCode(), originalFileName, 0);
        object->Save();
    }
    // DataBytes holds the byte count, for example 4 for a four-byte string. DataBlob holds the
    // same bytes as TBytes, with member 6, language XXX, index 0 and member type 252.
    Exec(Connection(),
         "INSERT INTO CBinary (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
         "DataBlob, DataBytes, DataMimeType) VALUES (:CatalogCode, :ItemId, :ClassId, :InstanceId, 6, 'XXX', 0, 252, "
         ":Blob, :Bytes, :Mime)",
         {{"CatalogCode", std::string(kCode)},
          {"ItemId", itemId},
          {"ClassId", classId},
          {"InstanceId", object->GetInstanceId()},
          {"Blob", TVariant(TBytes{bytes})},
          {"Bytes", static_cast<int>(bytes.size())},
          {"Mime", mimeType}});
}

std::vector<std::string> TPublishSite::Params(const std::string& langCode) const
{
    // Targets the temporary site folder with index.html as the index file name. The language is
    // passed as given, and by default it is empty.
    return {"Path=" + site_.Path(), "LangCode=" + langCode, "IndexFileName=index.html"};
}

std::unique_ptr<TWorkerPageGeneration> TPublishSite::MakeWorker(TSharedServicesLock& lock, const std::string& workDir)
{
    // The worker publishes English only, over this fixture's catalog data and root. The lock and
    // the work folder come from the caller.
    return std::make_unique<TWorkerPageGeneration>(Data(), Program().Root(), lock, workDir,
                                                   std::vector<std::string>{"EN"});
}

std::unique_ptr<TPublishLocally> TPublishSite::Make(std::vector<std::string>& params)
{
    // The environment hands the run the root's GUI, the scripted runner and the root object, with
    // two slots left null. The params vector is taken by reference from the caller.
    return std::make_unique<TPublishLocally>(
        params, Connection(), TPublisherEnvironment{root_.Gui(), nullptr, &runner_, &root_.Root(), nullptr});
}

std::map<std::string, std::string> TPublishSite::Files() const
{
    std::map<std::string, std::string> files;
    // Walks the whole site folder recursively and keeps regular files only. Keys are paths
    // relative to the folder, such as EN/42.html. The iterator throws std::filesystem_error if the
    // folder cannot be read.
    for (const auto& entry : fs::recursive_directory_iterator(site_.Path()))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), site_.Path()).string()] = TTempFolder::Read(entry.path().string());
    return files;
}
