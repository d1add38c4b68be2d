/*
 * Fetches one object's rows of another catalog from the host's table-data action and stores them
 * in the local database under the cached code. The constructor creates the HTTP client with the
 * reply size limit and a QueueAction that forwards to the root object. Execute builds the URL and
 * runs one retryable step. That step downloads the reply, checks it, and reads its XML through a
 * reader limited to the object tables, the cached code and the requested item id. It then adds an
 * Items row, commits if asked, and queues the editor reload.
 */
#include "publishing/CacheDataFromHost.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "publishing/HostReply.h"
#include "publishing/HttpClient.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/NameValueLines.h"
#include "storage/RecordsetXmlContext.h"
#include "storage/XmlToRecordset.h"

#include <cstdlib>
#include <sstream>

namespace {

// What the table data of one object may reach.
const std::vector<std::string> kCachedObjectTables(kObjectTables.begin(), kObjectTables.end());

// An Items row for a cached object's item, so that its objects are found
// through the item (the object factory looks them up by LinkedItemId).
void EnsureCachedItem(TAbstractDBConnection& connection, const std::string& cachedCode, int itemId)
{
    // An item id of 0 or below, such as atoi gives for an empty or non-numeric text, adds nothing;
    // an existing row is left so that repeated fetches add no duplicate.
    if (itemId <= 0 ||
        catalog_sql::HasRow(connection, "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId",
                            cachedCode, {{"ItemId", itemId}}))
        return;
    // The row links to itself through LinkedItemId = ItemId, with parent 0, item type 0, and
    // marked as synchronized.
    catalog_sql::Exec(connection,
                      "INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, IsSynchronized, "
                      "DateModified) VALUES (:CatalogCode, :ItemId, 0, 0, :ItemId, 1, :Now)",
                      cachedCode, {{"ItemId", itemId}, {"Now", catalog_sql::Now()}});
}

}  // namespace

TCacheDataFromHost::TCacheDataFromHost(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                       const TPublisherEnvironment& environment)
    : TTolvexImport(params, connection, environment)
{
    CreateHttpClient();
    httpClient_->SetLimits(THostReply::kMaxBodyBytes, THttpClient::kDefaultTimeoutSeconds);
    // The default does nothing while there is no root object.
    QueueAction = [this](const std::string& action) {
        if (Root())
            Root()->QueueAction(action, false);
    };
}

void TCacheDataFromHost::SetRequestTimeout(long seconds)
{
    httpClient_->SetLimits(THostReply::kMaxBodyBytes, seconds);
}

void TCacheDataFromHost::Execute()
{
    // Both flags are reset at each run, so a repeated Execute reports only its own result.
    success_ = false;
    answered_ = false;
    const std::string code = Param("catalogcode");
    if (cancelled_ || code.empty())
        return;
    TCatalogData* open = OpenCatalog();
    if (open && ascii_text::SameText(open->GetCatalogCode(), code)) {
        WriteLog(Tr("The open catalog's own data is not taken from the host"), 3);
        return;
    }
    // A copy, so the default "fromcatalog" line is added without changing the caller's parameters.
    std::vector<std::string> map = params_;
    if (Param("fromcatalog").empty())
        map.push_back("fromcatalog=" + code);
    // With catalogcode "acme" and no "fromcatalog", the cached code becomes "c#acme".
    const std::string cachedCode = "c#" + ValueOfName(map, "fromcatalog");
    const std::string url = serverUrl_ + "?action=tabledata&catalogcode=" + TParamList::UrlEncode(code, true) +
                            "&itemid=" + TParamList::UrlEncode(Param("itemid"), true) +
                            "&classid=" + TParamList::UrlEncode(Param("classid"), true) + "&zipped=yes";
    RunRetryableStep(
        [&] {
            // The body is emptied and its state flags cleared on each attempt, so a retry does not
            // append to an earlier body.
            responseStream_->str(std::string());
            responseStream_->clear();
            lastAnswer_ = 0;
            THttpResponse response;
            try {
                response = httpClient_->Get(url, *responseStream_);
            } catch (const ETolvexException& error) {
                if (!cancelled_)
                    WriteLog(Format("Error: $1", {error.what()}), 3);
                // The error is rethrown for RunRetryableStep; it is logged only when the user has
                // not cancelled.
                throw;
            }
            // A status outside 200–299 leaves answered_ false, the case HostAnswered describes as
            // a web-server failure.
            if (response.StatusCode < 200 || response.StatusCode > 299)
                return true;
            answered_ = true;
            const THostReply reply(responseStream_->str());
            // Plain replies log nothing; other replies are logged at level 3 when they are errors
            // and at level 1 otherwise.
            if (reply.Kind() != THostReply::TKind::Plain)
                WriteLog(reply.Text(), reply.IsError() ? 3 : 1);
            if (reply.IsError() || !reply.CarriesData())
                return true;
            std::istringstream stream(reply.Body());
            TXmlToRecordset reader(connection_, RecordsetContext());
            reader.SetMaxDocumentSize(THostReply::kMaxDocumentBytes);
            reader.SetAllowedTables(kCachedObjectTables);
            // Rows of any other catalog code, the open catalog's included, are refused by the
            // reader.
            reader.SetRequiredCatalogCode(cachedCode);
            // The rows of the object asked for, and no other item's.
            reader.SetRequiredKey("ItemId", {Param("itemid")});
            reader.ApplyStreamRemapped(stream, true, map);
            const std::string toItem = ValueOfName(map, "toitemid");
            // A "toitemid" remap line wins over "itemid", because the rows were stored under that
            // id.
            EnsureCachedItem(connection_, cachedCode, std::atoi((toItem.empty() ? Param("itemid") : toItem).c_str()));
            if (CommitWhenStored)
                connection_.CommitTrans();
            success_ = true;
            // Queued only after the rows are stored, so the reloaded editor reads them.
            QueueAction("Action=RefreshMainPageEditor&Modified=yes");
            return true;
        },
        Tr("The data could not be taken from the host"));
}
