#pragma once
// The names of a page's files in its language's folder. Its own file, apart
// from the publisher, so that the page worker program links it without the
// publishers (and the HTTP client they carry).
#include "publishing/SharedServicesLock.h"

#include <string>

class TAbstractDBConnection;
class TTolvex;
struct TPublishPageTask;

// With "index" for the home page, with the item's id, and with its
// alternative file name (each the same as the first when there is no other).
struct TPublishPageNames {
    std::string WithIndex;
    std::string WithoutIndex;
    std::string WithAltName;

    // The names of Task's page PageNumber with Extension; the alternative name
    // AltFileName, or when null read through Connection (a worker's own), the
    // root object's services used under Lock.
    static TPublishPageNames Of(TTolvex& root, TSharedServicesLock& lock, const std::string& catalogCode,
                                const TPublishPageTask& task, int pageNumber, const std::string& extension,
                                TAbstractDBConnection& connection, const std::string* altFileName = nullptr);
};
