#pragma once
// Exports the catalog's products as a tab-separated product feed into the
// file "FileName": a header line, then one line per product page of the web
// tree that has a name and a price in a public US-dollar price schedule (a
// schedule without a currency has the catalog's default currency), with the
// addresses of its published page and picture on the catalog's site
// (TTolvex::GetSiteAddress) and the names of the category pages above it
// (the home page's name is never one). Without the site's address there are
// no page addresses: the export says so and where the address is entered. A
// page left out is logged with the reason, and so is a field that a product
// lacks (its description, picture or category). Lines end with CR LF; texts
// keep only blanks, letters, digits and * + , - . / \ _, and a line break or
// a tab becomes one blank.
#include "publishing/TolvexExport.h"

#include <string>
#include <vector>

class TExportFroogle : public TTolvexExport {
public:
    using TTolvexExport::TTolvexExport;

    void Execute() override;

    // Remembers the public US-dollar price schedules in the schedules' tree
    // order (the retail schedule first); false when there is none.
    bool CollectValidSchedules();
    void ExportChildren(int parentId, std::vector<std::string>& lines, const std::string& category);
    static std::string CleanText(const std::string& text);
    // The item's price for one piece, "12.50", as its page gives it: of the
    // first valid schedule (in the schedules' order) that has a row with a
    // value above 0 for one piece, the lowest such row; empty when none has.
    std::string GetPrice(int linkedItemId);

private:
    std::string ProductLine(int itemId, int linkedItemId, const std::string& category);
    std::string ImageUrl(int linkedItemId);
    // The cleaned name of a category page in the current language.
    std::string CategoryName(int linkedItemId);

    // The published site's address; empty when the catalog knows none.
    std::string site_;

    std::vector<int> validSchedules_;
    // Items already visited: a loop in a damaged tree ends there.
    std::vector<int> seen_;
};
