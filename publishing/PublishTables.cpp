/*
 * Copies whole reference tables to or from the hosting service, in the direction the run's options
 * set, over the run that TPublishOnTolvex drives. An upload builds one packet in which each
 * table's delete action comes before the insert of all its local rows. A download sends a request
 * for each table and lets SendDownloadPacket apply the host's answer to the same connection. Both
 * directions open their database through OpenDatabase, leave the outcome to RunStep or
 * SendDownloadPacket, count failures with CountError and commit that connection at the end.
 */
#include "publishing/PublishTables.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlContext.h"
#include "storage/References.h"
#include "storage/SqlIdentifier.h"

#include "common/AsciiText.h"

namespace {

const char* const kUploadTexts[] = {
    "",
    "Do you want to cancel upload process?",
    "Start uploading",
    "Succesfully uploaded.",
    "",
    "Uploaded and $1 error(s) occur",
    "",
    "Errors occurred during the upload operation",
};
const char* const kDownloadTexts[] = {
    "",
    "Do you want to cancel download process?",
    "Start downloading",
    "Successfully downloaded.",
    "",
    "Downloaded and $1 error(s) occur",
    "",
    "Errors occurred during the download operation",
};

}  // namespace

// Kinds 4 and 6 come from the base operation; kinds 1 to 7 index the direction's table, and any
// other kind, zero included, gives an empty text, so the array is never read out of range.
std::string TPublishTables::GetText(int kind) const
{
    if (kind == 4 || kind == 6)
        return TLongOperation::GetText(kind);
    if (kind < 1 || kind > 7)
        return {};
    return IsHostToLocal() ? kDownloadTexts[kind] : kUploadTexts[kind];
}

// The base options are read first, so the catalog code and account set here replace what they set;
// an empty SendAsCatalogCode keeps the catalog code the session already has.
void TPublishTables::ReadOptions()
{
    TPublishOnTolvex::ReadOptions();
    AddOption(soChangesHostImmediately);
    const std::string sendAs = Param("SendAsCatalogCode");
    if (!sendAs.empty())
        Session().SetCatalogCode(sendAs);
    Session().SetAccount(Param("UserName"), Param("Password"));
}

// Parameter names are matched without regard to ASCII case, so "table=Units" counts too; empty
// values are dropped, while duplicates are kept and then handled twice, in parameter order.
std::vector<std::string> TPublishTables::Tables() const
{
    std::vector<std::string> tables;
    for (const std::string& line : params_)
        if (ascii_text::SameText(TParamList::NameOf(line), "Table") && !TParamList::ValueOf(line).empty())
            tables.push_back(TParamList::ValueOf(line));
    return tables;
}

std::unique_ptr<TAbstractDBConnection> TPublishTables::OpenDatabase()
{
    // The name is lowercased, so "Global" and "GLOBAL" both choose the catalogs database; an empty
    // or unknown name falls through to the open catalog's own database.
    const std::string name = ascii_text::LowerCase(Param("Connection"));
    TGlobalDefinition& definition = Root()->GlobalDefinition();
    if (name == "global")
        return definition.GetCatalogsDatabase().OpenSecondConnection();
    if (name == "zarivuro")
        return definition.GetZarivuroDatabase().OpenSecondConnection();
    if (name == "unspsc")
        return definition.GetUnspscDatabase().OpenSecondConnection();
    if (name == "harmonized")
        return definition.GetHarmonizedDatabase().OpenSecondConnection();
    if (name == "ebay")
        return definition.GetEBayDatabase().OpenSecondConnection();
    if (name == "tolvex")
        return Root()->References().GetReferencesDatabase().OpenSecondConnection();
    return OpenCatalog()->GetConnectionFactory().OpenSecondConnection();
}

void TPublishTables::UploadChanges()
{
    std::unique_ptr<TAbstractDBConnection> database = OpenDatabase();
    std::unique_ptr<TRecordsetToXml> packet = NewPacket(*database);
    packet->SetMode(kRecordsetWriteGlobalTables);
    for (const std::string& table : Tables()) {
        // The delete carries no key field or value, so it covers the whole table, and it comes
        // before the insert so that the host is left with exactly the local rows.
        packet->AddKeyAction(table, "delete", "", "");
        TQueryGuard query(*database);
        // The table name comes from the parameters and is quoted as an identifier before it goes
        // into the statement.
        query->SetSQL("SELECT * FROM " + QuoteSqlIdentifier(table));
        packet->AddRecordset(table, "insert", query->Open(true));
    }
    bool accepted = false;
    // The lambda always reports success to RunStep; whether the host took the packet is kept apart
    // in accepted, so a refusal is counted as an error and is not retried.
    const TStepEnd end = RunStep(
        [&] {
            accepted = SendPacketOnce(*packet);
            return true;
        },
        Tr("The tables could not be sent to the host"));
    // Only a finished step marks data as sent, even when the host refused the packet.
    if (end == TStepEnd::Done)
        MarkDataSent();
    // A refused or ignored packet: the host does not have the tables.
    if ((end == TStepEnd::Done && !accepted) || end == TStepEnd::Ignored)
        CountError();
    // Only reads were made on this connection; committing ends the transaction OpenDatabase began.
    database->CommitTrans();
}

void TPublishTables::DownloadChanges()
{
    std::unique_ptr<TAbstractDBConnection> database = OpenDatabase();
    std::unique_ptr<TRecordsetToXml> packet = NewPacket(*database);
    packet->SetMode(kRecordsetWriteGlobalTables);
    const std::string field = Param("requestfieldname");
    const std::string value = Param("requestfieldvalue");
    const std::vector<std::string> tables = Tables();
    // Each table gets a delete request and then an insert request with the same key, so the answer
    // replaces only the rows that match the key; with an empty field name, that means the whole
    // table.
    for (const std::string& table : tables) {
        packet->AddKeyAction(table, "requestdelete", field, value);
        packet->AddKeyAction(table, "requestinsert", field, value);
    }
    // The answer may reach only the tables asked for and, when a key value
    // was asked for, only its rows: a delete without it would empty the
    // table for every catalog.
    TReplyKey key;
    // Without a key field the reply key stays default, and the answer may then touch every row of
    // the tables asked for.
    if (!field.empty())
        key = {field, {value}};
    const TStepEnd end = SendDownloadPacket(*packet, *database, kRecordsetReadGlobalDownload, tables, key);
    if (end == TStepEnd::Done) {
        MarkDataSent();
    } else if (end == TStepEnd::TooLarge) {
        // Level 3 marks the line as an error in the runner's log.
        WriteLog(Tr("The host's answer is larger than a reply may be: the tables stay as they were"), 3);
        CountError();
    } else if (end == TStepEnd::Ignored) {
        CountError();  // the tables stay as they were, and the run says so
    }
    // The commit stores whatever SendDownloadPacket applied; when the answer was too large or
    // ignored, the tables were left unchanged, as the messages above say.
    database->CommitTrans();
}

void TPublishTables::MergeChanges()
{
    throw EDeveloperTolvexException("The operation is not implemented");
}
