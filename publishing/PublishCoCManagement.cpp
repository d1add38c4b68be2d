/*
 * Sends the catalog-network management request. The constructor makes the HTTP client and reads
 * the address from the settings. RequestUrl builds the query from the open catalog's code, the
 * account and the "action" and "actionvalue" parameters. Execute sends it as one GET inside a
 * retryable step and sets success_ from the reply's status code. ManagementParams builds the
 * parameter list the caller passes in.
 */
#include "publishing/PublishCoCManagement.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "publishing/HttpClient.h"

TPublishCoCManagement::TPublishCoCManagement(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                             const TPublisherEnvironment& environment)
    : TLongOperation(params, connection, environment)
{
    // The client must exist before SetRequestTimeout, which uses httpClient_ without a check.
    CreateHttpClient();
    // Without settings, cocUrl_ stays empty.
    if (const TIniSettings* settings = Settings())
        cocUrl_ = settings->GetString(siPublishOnTolvexHost) + settings->GetString(siPublishCoCManagementScript);
}

std::string TPublishCoCManagement::GetText(int kind) const
{
    switch (kind) {
    case 1: return "Do you want to cancel process?";
    case 2: return "Start CoC management";
    case 3: return "Successfully finished.";
    case 5: return "Finished and $1 error(s) occur";
    case 7: return "Errors occurred during the operation";
    default: return TLongOperation::GetText(kind);
    }
}

void TPublishCoCManagement::SetAccount(const std::string& userName, const std::string& password)
{
    accountSet_ = true;
    userName_ = userName;
    password_ = password;
}

void TPublishCoCManagement::SetRequestTimeout(long seconds)
{
    // Only the time limit changes; the byte limit stays at the client's default.
    httpClient_->SetLimits(THttpClient::kDefaultMaxBytes, seconds);
}

std::string TPublishCoCManagement::RequestUrl()
{
    std::string code;
    std::string user = userName_;
    std::string password = password_;
    if (TCatalogData* open = OpenCatalog())
        code = open->GetCatalogCode();
    // The root's login is used only when SetAccount was never called. With no open catalog, the
    // catalog code is sent empty.
    if (!accountSet_ && Root()) {
        user = Root()->GetUserName();
        password = Root()->GetPassword();
    }
    const auto encoded = [](const std::string& value) { return TParamList::UrlEncode(value, true); };
    return cocUrl_ + "?catalogcode=" + encoded(code) + "&username=" + encoded(user) + "&password=" +
           encoded(password) + "&action=" + encoded(Param("action")) + "&actionvalue=" +
           encoded(Param("actionvalue"));
}

void TPublishCoCManagement::Execute()
{
    success_ = false;
    if (cancelled_)
        return;
    const std::string url = RequestUrl();
    RunRetryableStep(
        [&] {
            // The stream is emptied and its flags cleared on each attempt, so a retry does not add
            // to an earlier body.
            responseStream_->str(std::string());
            responseStream_->clear();
            THttpResponse response;
            try {
                const TWaitCursor wait(Gui());
                response = httpClient_->Get(url, *responseStream_);
            } catch (const ETolvexException& error) {
                // A cancelled request is not logged, but it is still rethrown to the retryable
                // step.
                if (!cancelled_)
                    WriteLog(Format("Error: $1", {error.what()}), 3);
                throw;
            }
            // A status of 204 counts as success; 302 or 404 do not. The step still returns true,
            // because only an exception fails it.
            success_ = response.StatusCode >= 200 && response.StatusCode <= 299;
            return true;
        },
        Tr(GetText(7)));
}

namespace catalog_network {

std::vector<std::string> ManagementParams(const std::string& memberId, const std::string& memberCode)
{
    std::vector<std::string> params{"memberid=" + memberId};
    // ("0", "X") gives just "memberid=0".
    if (memberId != "0")
        params.push_back("actionvalue=" + memberCode);
    return params;
}

}  // namespace catalog_network
