#pragma once
// Every value of a catalog's rows, read from its database: each table of the
// catalog, every row of the catalog's code, each column but the row's key.
// The crawl takes them before a save and after it, and judges what changed.
#include "crawl/CrawlJudge.h"

#include <string>

class TAbstractDBConnection;

namespace crawl {

TCatalogRows ReadCatalogRows(TAbstractDBConnection& connection, const std::string& catalogCode);

}  // namespace crawl
