#pragma once
// What the FTP and HTTP clients share of libcurl: its global set-up, once a
// process before the first handle, and the owner of a header list.
#include "common/Exceptions.h"

#include <curl/curl.h>

#include <string>

// Raises EPublisherTolvexException with Failure when libcurl cannot be set up.
inline void InitCurlOnce(const std::string& failure)
{
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!done)
        throw EPublisherTolvexException(failure);
}

struct TCurlSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
