/*
 * Builds a program whose settings point at the given host, creates catalog kCode of type 1 there,
 * and opens it. Helpers change items through the catalog API or through direct SQL on the main
 * connection. A sync runs on a second connection and reports success, and the item tables are read
 * back as sorted text. Connection, Data and the item helpers need an open catalog. CopyTo leaves
 * the catalog closed, so Open must follow.
 */
#include "HostSyncFixture.h"

#include "catalog/CatalogItemsSql.h"
#include "common/CommonFunctions.h"
#include "common/WellKnownIds.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObject.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs one statement with named parameters; the guard's query lives only for this call.
void Exec(TAbstractDBConnection& connection, const std::string& sql,
          const std::vector<std::pair<std::string, TVariant>>& params = {})
{
    TQueryGuard query(connection);
    query->SetSQL(sql);
    for (const auto& [name, value] : params)
        query->SetParam(name, value);
    query->ExecSQL();
}

}  // namespace

// The settings are pointed at the host and given the computer id before the catalog is created.
// The constructor throws on failure, so a test never works on a half-built site.
THostSyncSite::THostSyncSite(THostStandIn& host, const std::string& computerId) : host_(host)
{
    TIniSettings& settings = root_.Root().Settings().IniSettings();
    host.PointSettingsHere(settings);
    settings.SetString(siComputerId, computerId);
    host.RegisterCatalog(kCode);
    if (!root_.CreateCatalog(kCode, 1))
        throw std::runtime_error("cannot create the catalog");
    Open();
}

TAbstractDBConnection& THostSyncSite::Connection()
{
    return Data().GetConnectionFactory().GetConnection();
}

// dir_ is updated only after a successful open; CopyTo reads it to find the file of the catalog
// now open.
void THostSyncSite::Open(const std::string& dir)
{
    const std::string error = root_.Open(kCode, "admin", "secret", 0, dir);
    if (!error.empty() || !root_.Data())
        throw std::runtime_error("cannot open the catalog: " + error);
    dir_ = dir;
}

void THostSyncSite::Close()
{
    root_.Root().CloseCatalog();
}

// The source path is taken while the catalog is still open, and the file is copied only after the
// close. The catalog stays closed afterwards. An existing copy in Dir is overwritten.
std::string THostSyncSite::CopyTo(const std::string& dir)
{
    const std::string from = SQLiteDatabaseFileName(dir_.empty() ? root_.DatabaseDir() : dir_, kCode);
    Close();
    fs::create_directories(dir);
    const std::string to = SQLiteDatabaseFileName(dir, kCode);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return to;
}

std::vector<std::string> THostSyncSite::MergeParams()
{
    return {"SendPacketSize=100", "Synchronization=Merge", "ChangesHost=Immediately", "ChangesLocal=Immediately"};
}

std::unique_ptr<TPublishOnTolvex> THostSyncSite::Make(std::vector<std::string>& params,
                                                      std::unique_ptr<TAbstractDBConnection>& connection)
{
    // The second connection goes to the caller through the out-parameter, so it can outlive the
    // operation built on it.
    connection = Data().GetConnectionFactory().OpenSecondConnection();
    auto sync = std::make_unique<TPublishOnTolvex>(
        params, *connection, TPublisherEnvironment{root_.Gui(), nullptr, &runner_, &root_.Root(), nullptr});
    // Records the URL in the program's log instead of opening it, and reports success.
    sync->OpenUrl = [this](const std::string& url) {
        root_.Log().Add("OpenUrl " + url);
        return true;
    };
    // A minute of silence: a host stand-in starved on a busy machine still answers.
    sync->SetRequestTimeout(60);
    return sync;
}

bool THostSyncSite::Sync(std::vector<std::string> params, const std::function<void(TPublishOnTolvex&)>& prepare)
{
    // Declared before sync, so it is destroyed after it, because locals end in reverse order.
    std::unique_ptr<TAbstractDBConnection> connection;
    std::unique_ptr<TPublishOnTolvex> sync = Make(params, connection);
    if (prepare)
        prepare(*sync);
    sync->Run();
    // Counts as success only when the run succeeded, logged no errors, and was not cancelled.
    return sync->Succeeded() && sync->GetErrorCount() == 0 && !sync->IsCancelled();
}

int THostSyncSite::AddPage(const std::string& name)
{
    const int id =
        root_.Root().Catalog().CreateItem(kInfoPageType, root_.Root().GetHomePageId(), 0, kCode, Connection(), 0);
    SetName(id, name);
    return id;
}

void THostSyncSite::SetName(int itemId, const std::string& name)
{
    TTolvexObjectFactory& factory = root_.Root().Catalog().GetObjectFactory();
    // An instance id of 0 means the item has no names object of class 1 yet, so one is created
    // before the English name is set.
    std::unique_ptr<TTolvexObject> names = factory.GetObjectTyped(itemId, 1, Connection(), kCode);
    if (names->GetInstanceId() == 0)
        names = factory.CreateObjectTyped(itemId, 1, 0, Connection(), kCode);
    names->SetLangString("ItemName", "EN", name, 0);
    names->Save();
}

std::string THostSyncSite::Name(int itemId)
{
    return Data().GetItemName(itemId, Connection(), "EN");
}

void THostSyncSite::SetDate(int itemId, double secondsFromNow)
{
    // Seconds become days: 60 s adds 60 / 86400 ≈ 0.000694 to today's day count.
    Exec(Connection(), "UPDATE Items SET DateModified = :Date WHERE CatalogCode = :Code AND ItemId = :Id",
         {{"Date", TDateTime{catalog_sql::Now().days + secondsFromNow / 86400.0}},
          {"Code", std::string(kCode)},
          {"Id", itemId}});
}

bool THostSyncSite::Exists(int itemId)
{
    // True only for exactly one row of that id in this catalog.
    return Count("Items", "ItemId = " + std::to_string(itemId)) == 1;
}

void THostSyncSite::Delete(int itemId, double secondsFromNow)
{
    // The item is deleted with its children; the tombstone row it leaves is then re-dated.
    root_.Root().Catalog().DeleteItem(itemId, kCode, Connection(), false, true, TDeleteChildren::Cascade);
    Exec(Connection(), "UPDATE DeletedItems SET DateModified = :Date WHERE CatalogCode = :Code AND ItemId = :Id",
         {{"Date", TDateTime{catalog_sql::Now().days + secondsFromNow / 86400.0}},
          {"Code", std::string(kCode)},
          {"Id", itemId}});
}

void THostSyncSite::AddPicture(int itemId, std::size_t bytes)
{
    // Bytes that do not compress, as a real picture's.
    std::string picture(bytes, '\0');
    // A fixed seed with shifts of 13, 17 and 5 gives the same bytes on every run; each byte is the
    // state's top 8 bits.
    std::uint32_t state = 2463534242u;
    for (std::size_t i = 0; i < bytes; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        picture[i] = static_cast<char>(state >> 24);
    }
    Exec(Connection(),
         "INSERT INTO CBinary (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, "
         "DataBlob, DataBytes, DataMimeType) VALUES (:Code, :Id, 5, 900, 6, 'XXX', 0, 252, :Blob, :Bytes, "
         "'image/png')",
         {{"Code", std::string(kCode)},
          {"Id", itemId},
          {"Blob", TVariant(TBytes{picture})},
          {"Bytes", static_cast<int>(bytes)}});
}

int THostSyncSite::Count(const std::string& table, const std::string& condition)
{
    // Condition is appended as raw SQL after AND; when empty, only the catalog filter applies.
    return catalog_sql::IntOf(catalog_sql::FirstField(
        Connection(),
        "SELECT COUNT(*) AS N FROM " + table + " WHERE CatalogCode = :CatalogCode" +
            (condition.empty() ? std::string() : " AND " + condition),
        kCode, "N"));
}

std::vector<std::string> THostSyncSite::ItemRows()
{
    std::vector<std::string> rows;
    for (const std::string& table : TPublishOnTolvex::ItemTables()) {
        TQueryGuard query(Connection());
        query->SetSQL("SELECT * FROM " + table + " WHERE CatalogCode = :CatalogCode");
        query->SetParam("CatalogCode", std::string(kCode));
        for (TAbstractRecordset& found = query->Open(true); !found.Eof(); found.Next()) {
            std::string line = table;
            for (int i = 0; i < found.FieldCount(); ++i) {
                // IsSynchronized is left out of the line, as are the exact values of date columns.
                if (found.FieldName(i) == "IsSynchronized")
                    continue;
                const TVariant value = found.Field(i);
                // Dates cross the host in whole seconds: the copies differ below that.
                if (value.Kind() == TVariantKind::DateTime)
                    line += "|<date>";
                else
                    line += "|" + (value.IsNull() ? std::string("<null>") : TCommonFunctions::VariantToString(value));
            }
            rows.push_back(line);
        }
    }
    // Sorted, so rows compare the same whatever order the tables return them in.
    std::sort(rows.begin(), rows.end());
    return rows;
}
