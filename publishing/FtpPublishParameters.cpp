/*
 * Reads the FTP publishing answers from the open catalog's properties, splits an address typed as
 * the host into its parts, checks and stores the answers, and turns them into the run's parameter
 * list. ForOpenCatalog reads the stored host, which may carry a port, and returns it through
 * Normalised, so that the port lands in its own field. Remember and RunParameters normalise again
 * and write the host through HostAndPort, so a typed address is stored and handed on as host and
 * port. PrepareStagingFolder stands apart from the answers: it clears the staging folder before a
 * run gets its own folder there.
 */
#include "publishing/FtpPublishParameters.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "publishing/FtpAddress.h"
#include "publishing/PublishParameters.h"
#include "common/WorkFolder.h"

#include <filesystem>

namespace {

// Without a translation the English text is used as it stands.
std::string Tr(const TTranslation* translation, const std::string& text)
{
    return translation ? translation->Translate(text) : text;
}

}  // namespace

TFtpPublishParameters TFtpPublishParameters::ForOpenCatalog(TTolvex& root, const TTranslation* translation)
{
    TFtpPublishParameters answers;
    answers.Languages = TPublishParameters::ForOpenCatalog(root, translation).Languages;
    // Each entry is a caption and a value joined by "===", and the run is told only the value
    // after it.
    answers.Methods = {Tr(translation, "Update all files") + "===all",
                       Tr(translation, "Update changed files") + "===changed"};
    TCatalogData& data = *root.GetCatalogData();
    TAbstractDBConnection& connection = data.GetPageGeneration().GetMainConnection();
    answers.CatalogCode = data.GetPageGeneration().GetCatalogCode();
    answers.LangCode = data.GetCatalogProperty(kLangCodeProperty, connection);
    answers.IndexFileName = data.GetCatalogProperty(kPropertyFtpIndexFile, connection);
    // An empty property, as on a catalog never published by FTP, falls back to a default.
    if (answers.IndexFileName.empty())
        answers.IndexFileName = "index.html";
    answers.UpdateMethod = data.GetCatalogProperty(kUpdateMethodProperty, connection);
    if (answers.UpdateMethod.empty())
        answers.UpdateMethod = "changed";
    answers.HostName = data.GetCatalogProperty(kPropertyFtpHost, connection);
    answers.DefaultDirectory = data.GetCatalogProperty(kPropertyFtpDirectory, connection);
    answers.WebSiteUrl = data.GetCatalogProperty(kPropertyWebSiteUrl, connection);
    // The host is stored with its port.
    return answers.Normalised();
}

TFtpPublishParameters TFtpPublishParameters::Normalised() const
{
    TFtpPublishParameters answers = *this;
    const TFtpAddress address = TFtpAddress::Parse(HostName);
    // An address that does not parse leaves the answers exactly as typed; Problem reports the
    // parse error.
    if (!address.Problem.empty())
        return answers;
    answers.HostName = address.Host;
    if (address.HasPort)
        answers.Port = address.Port;
    if (!address.LoginName.empty())
        answers.LoginName = address.LoginName;
    // The address's folder wins only when the directory field is empty or holds nothing but spaces
    // and slashes, such as "/"; a field holding "www" keeps "www".
    if (!address.Folder.empty() && DefaultDirectory.find_first_not_of(" /\\") == std::string::npos)
        answers.DefaultDirectory = address.Folder;
    return answers;
}

std::string TFtpPublishParameters::Problem() const
{
    // A host of only spaces or tabs counts as empty.
    if (HostName.find_first_not_of(" \t") == std::string::npos)
        return "Enter FTP host name";
    const TFtpAddress address = TFtpAddress::Parse(HostName);
    if (!address.Problem.empty())
        return address.Problem;
    if (Port < 1 || Port > 65535)
        return "The port must be a number from 1 to 65535";
    return {};
}

void TFtpPublishParameters::Remember(TCatalogData& data, TAbstractDBConnection& connection) const
{
    // The host and directory come from the normalised answers, while the other properties come
    // from this object as typed.
    const TFtpPublishParameters answers = Normalised();
    data.SetCatalogProperty(kPropertyFtpIndexFile, TPublishParameters::IndexFileNameToSend(IndexFileName), connection);
    data.SetCatalogProperty(kLangCodeProperty, LangCode, connection);
    data.SetCatalogProperty(kUpdateMethodProperty, UpdateMethod, connection);
    data.SetCatalogProperty(kPropertyFtpHost, answers.HostAndPort(), connection);
    data.SetCatalogProperty(kPropertyFtpDirectory, answers.DefaultDirectory, connection);
    data.SetCatalogProperty(kPropertyWebSiteUrl, WebSiteUrl, connection);
    // The login name and the password are stored by the run once the server took them (TPublishFtp::Login).
}

std::unique_ptr<TWorkFolder> TFtpPublishParameters::PrepareStagingFolder(const std::string& stagingFolder)
{
    namespace fs = std::filesystem;
    const std::string& parent = stagingFolder;
    const std::string prefix = TGlobalSettings::kFtpStagingRunPrefix;
    // Without an error_code argument, a failure to create the folder throws instead of going on.
    fs::create_directories(parent);
    TWorkFolder::RemoveAbandoned(parent, prefix);
    // Files of the staging folder of earlier versions, which staged every run in it.
    std::error_code error;
    // One error code serves both the iteration and remove_all, so a failed removal also ends the
    // loop and leaves the later entries in place.
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().rfind(prefix, 0) != 0)
            fs::remove_all(it->path(), error);
    return std::make_unique<TWorkFolder>(parent, prefix);
}

std::string TFtpPublishParameters::HostAndPort() const
{
    // Only the host and port are set, so that TFtpAddress formats the pair the way it parses it.
    TFtpAddress address;
    address.Host = HostName;
    address.Port = Port;
    return address.HostAndPort();
}

std::vector<std::string> TFtpPublishParameters::RunParameters(const std::string& stagingFolder) const
{
    const TFtpPublishParameters answers = Normalised();
    std::vector<std::string> params{"Path=" + stagingFolder,
                                    "LangCode=" + LangCode,
                                    "UpdateMethod=" + UpdateMethod,
                                    "HostName=" + answers.HostAndPort(),
                                    "DefaultDirectory=" + answers.DefaultDirectory,
                                    "IndexFileName=" + TPublishParameters::IndexFileNameToSend(IndexFileName)};
    if (ServerSideScripts)
        params.push_back("MakeServerSideScripts=yes");
    // A PageId of 0 adds no PublishPage parameter.
    if (PageId != 0)
        params.push_back("PublishPage=" + std::to_string(PageId));
    return params;
}
