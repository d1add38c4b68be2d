/*
 * Checks a web site import request and turns it into the name=value parameter list of the import
 * run. StartUrl gives a bare address a scheme, Problem names the first setting that is missing or
 * out of range, and Params builds its list from the same StartUrl so the checked and the sent
 * address agree.
 */
#include "publishing/WebSiteImportRequest.h"

#include "common/AsciiText.h"
#include "publishing/SiteScope.h"

std::string TWebSiteImportRequest::StartUrl() const
{
    const std::string url = ascii_text::Trim(Url);
    // An empty address stays empty so Problem reports it as missing; an address that already names
    // any scheme is kept as typed and left to the normalization check in Problem.
    if (url.empty() || url.find("://") != std::string::npos)
        return url;
    return "http://" + url;
}

std::string TWebSiteImportRequest::Problem() const
{
    if (ascii_text::Trim(Url).empty())
        return "Enter the address of the web site";
    if (TSiteScope::Normalize(StartUrl()).empty())
        return "The address must be a web address (http or https)";
    // The depth must be at least 1, while the page count may be 0.
    if (DownloadDepth < 1 || DownloadDepth > kMaxDepth)
        return "The depth must lie between 1 and " + std::to_string(kMaxDepth);
    if (MaxPages < 0 || MaxPages > kMaxPages)
        return "The number of pages must lie between 0 and " + std::to_string(kMaxPages);
    // An empty text means the request can be run.
    return {};
}

std::vector<std::string> TWebSiteImportRequest::Params(const std::string& catalogCode, int startItemId,
                                                       int parentItemId) const
{
    std::vector<std::string> params{"URL=" + StartUrl(),
                                    "DownloadDepth=" + std::to_string(DownloadDepth),
                                    "MaxPages=" + std::to_string(MaxPages),
                                    "StartItemId=" + std::to_string(startItemId),
                                    "ParentItemId=" + std::to_string(parentItemId),
                                    "CatalogCode=" + catalogCode};
    if (OnlyUnderlying)
        params.push_back("OnlyUnderlying=yes");
    return params;
}
