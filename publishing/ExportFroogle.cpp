#include "publishing/ExportFroogle.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonImages.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "publishing/PublisherRunner.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

constexpr const char* kHeader = "product_url\tname\tdescription\timage_url\tcategory\tprice";

}  // namespace

void TExportFroogle::Execute()
{
    if (!OpenCatalog())
        throw EPublisherTolvexException("No catalog is open");
    if (!CollectValidSchedules()) {
        // The run's log says why too, not only the box.
        WriteLog(Tr("Only prices in USD are valid at Froogle"), 3);
        Gui().ShowError("Only prices in USD are valid at Froogle");
        return;
    }
    // The catalog's own site when it has one (a shop published by FTP or to
    // a folder has its pages there, not on the hosting service, where the
    // feed's links would lead to no page), else its folder on the hosting service.
    site_ = Root()->GetSiteAddress(&connection_);
    if (site_.empty()) {
        // Each line of the feed names the product's page on the site: without the site's address there is none.
        const std::string why = Tr("There is no products to export: the feed gives the address of each product's "
                                   "page, and the catalog has no web site address. Type it as \"Web Site URL\" "
                                   "in Web > Publish by FTP... and start that publish: the address is kept once a "
                                   "publish by FTP starts (Cancel keeps nothing). Then export again.");
        // Raised, the reason is the run's last log line and its one box.
        throw EPublisherTolvexException(why);
    }
    if (Runner())
        Runner()->ProcessMessages();
    std::vector<std::string> lines;
    seen_.clear();
    ExportChildren(kWebTreeRootId, lines, "");
    success_ = !lines.empty();
    if (cancelled_)
        return;
    if (lines.empty()) {
        Gui().ShowInformation("There is no products to export");
        return;
    }
    std::string text = std::string(kHeader) + "\n";
    for (const std::string& line : lines)
        text += line + "\n";
    TCommonFunctions::SaveStringToFile(text, Param("FileName"));
}

bool TExportFroogle::CollectValidSchedules()
{
    TCatalogData& data = *OpenCatalog();
    validSchedules_.clear();
    // In the schedules' tree order: the first valid one is the retail schedule.
    std::vector<std::string> ids;
    Root()->Catalog().GetChildItemIds(kSchedulesRoot, ids, data.GetCatalogCode(), connection_, true);
    std::vector<std::string> ofType;
    data.GetQueries().GetItemIdsOfType(kScheduleType, ofType, false, connection_, data.GetCatalogCode());
    for (const std::string& text : ofType)
        if (std::find(ids.begin(), ids.end(), text) == ids.end())
            ids.push_back(text);
    // A schedule without a currency of its own has the catalog's default
    // currency: its editor shows that currency, and the product's page gives
    // its prices in it. Counted as no dollars, a dollar shop whose schedule
    // was never saved with a currency would export no product at all.
    const std::string defaultCurrency =
        TCatalog::GetCatalogProperty(kPropertyDefaultCurrency, connection_, data.GetCatalogCode());
    const int classId = Root()->ObjectContext().GetClassId("CommonPriceSchedule");
    for (const std::string& text : ids) {
        const int id = VariantToInteger(TVariant(text));
        std::unique_ptr<TAbstractCObject> schedule =
            Root()->Catalog().GetObjectFactory().GetObject(id, classId, connection_, data.GetCatalogCode());
        if (!schedule || schedule->GetInstanceId() == 0 || schedule->GetInteger("PriceVisibility", 0) != 0)
            continue;
        std::string currency = schedule->GetString("CurrencyCode", 0);
        if (currency.empty())
            currency = defaultCurrency;
        if (currency == "USD")
            validSchedules_.push_back(id);
    }
    return !validSchedules_.empty();
}

void TExportFroogle::ExportChildren(int parentId, std::vector<std::string>& lines, const std::string& category)
{
    struct TRow {
        int ItemId, LinkedItemId, ItemType, NumChilds;
    };
    std::vector<TRow> rows;
    {
        TQueryGuard query(connection_);
        query->SetSQL("SELECT a.*, (SELECT COUNT(*) FROM Items b WHERE b.CatalogCode = a.CatalogCode AND "
                      "b.ParentItemId = a.ItemId) AS NumChilds FROM Items a WHERE a.CatalogCode = :CatalogCode AND "
                      "a.ParentItemId = " + std::to_string(parentId) + " ORDER BY a.OrderNum, a.ItemId");
        query->SetParam("CatalogCode", OpenCatalog()->GetCatalogCode());
        for (TAbstractRecordset& records = query->Open(true); !records.Eof(); records.Next()) {
            TRow row{FieldInteger(records, "ItemId"), FieldInteger(records, "LinkedItemId"),
                     FieldInteger(records, "ItemType"), FieldInteger(records, "NumChilds")};
            if (row.LinkedItemId == 0)
                row.LinkedItemId = row.ItemId;
            rows.push_back(row);
        }
    }
    for (const TRow& row : rows) {
        if (cancelled_)
            return;
        if (std::find(seen_.begin(), seen_.end(), row.ItemId) != seen_.end())
            continue;
        seen_.push_back(row.ItemId);
        std::string rowCategory = category;
        if (row.ItemType == kProductType) {
            const std::string line = ProductLine(row.ItemId, row.LinkedItemId, category);
            if (!line.empty())
                lines.push_back(line);
        } else if (row.ItemType == kProductLineType && row.ItemId != Root()->GetHomePageId()) {
            if (!rowCategory.empty())
                rowCategory += " > ";
            rowCategory += CategoryName(row.LinkedItemId);
        }
        if (row.NumChilds > 0)
            ExportChildren(row.ItemId, lines, rowCategory);
    }
}

std::string TExportFroogle::CategoryName(int linkedItemId)
{
    TCatalogData& data = *OpenCatalog();
    std::unique_ptr<TAbstractCObject> names = Root()->Catalog().GetObjectFactory().GetObject(
        linkedItemId, Root()->ObjectContext().GetClassId("CommonNames"), connection_, data.GetCatalogCode());
    return names && names->GetInstanceId() != 0
               ? CleanText(names->GetLangString("ItemName", data.GetCurrentLangCode(), 0))
               : std::string();
}

std::string TExportFroogle::ProductLine(int itemId, int linkedItemId, const std::string& category)
{
    TCatalogData& data = *OpenCatalog();
    const std::string code = data.GetCatalogCode();
    const std::string lang = data.GetCurrentLangCode();
    std::unique_ptr<TAbstractCObject> product = Root()->Catalog().GetObjectFactory().GetObject(
        linkedItemId, Root()->ObjectContext().GetClassId("Product"), connection_, code);
    if (!product || product->GetInstanceId() == 0)
        return {};
    const std::string name = CleanText(product->GetLangString("Name", lang, 0));
    const std::string description = CleanText(product->GetLangString("Description", lang, 0));
    const std::string price = GetPrice(linkedItemId);
    if (name.empty() || price.empty()) {
        // Say which page was left out and why: the owner looks for a product the feed lacks.
        const std::string what = name.empty() ? "page " + std::to_string(itemId) : name;
        WriteLog(Format(name.empty() ? "Left out: $1 (no name)" : "Left out: $1 (no public price in USD for one piece)",
                        {what}));
        return {};
    }
    // The feed takes a line without a category, a description or a
    // picture; the log says what the product lacks. The home page's name is
    // never a category.
    if (category.empty())
        WriteLog(Format("$1 has no category: place it below a product line", {name}));
    if (description.empty())
        WriteLog(Format("$1 has no description", {name}));
    std::string image = ImageUrl(linkedItemId);
    if (image.empty())
        WriteLog(Format("$1 has no picture", {name}));
    WriteLog(Format("Added: $1", {name}));
    const std::string page = Root()->GetPageFileName(itemId, kProductType, 0, true, &connection_, "");
    return site_ + "/" + TCommonFunctions::EncodeUrlPath(lang + "/" + page) + "\t" + name + "\t" + description +
           "\t" + image + "\t" + category + "\t" + price;
}

std::string TExportFroogle::ImageUrl(int linkedItemId)
{
    const std::string code = OpenCatalog()->GetCatalogCode();
    TTolvexObjectFactory& factory = Root()->Catalog().GetObjectFactory();
    int imageId = 0;
    std::unique_ptr<TAbstractCObject> images =
        factory.GetObject(linkedItemId, Root()->ObjectContext().GetClassId("ProductImages"), connection_, code);
    // The main picture, else its thumbnail, else its large copy; the further pictures are not the
    // product's picture. An id whose picture is gone gives no address (a link to no file).
    if (images && images->GetInstanceId() != 0)
        for (const char* member : {"MainImage", "ThumbnailImage", "LargeImage"})
            if (imageId == 0 || TCommonImages::GetImageFileName(imageId, connection_, code).empty())
                imageId = images->GetInteger(member, 0);
    if (imageId == 0)
        return {};
    const std::string fileName = TCommonImages::GetImageFileName(imageId, connection_, code);
    if (fileName.empty())
        return {};
    return site_ + "/images/" + TCommonFunctions::EncodeUrlPath(fileName);
}

std::string TExportFroogle::GetPrice(int linkedItemId)
{
    TCatalogData& data = *OpenCatalog();
    std::vector<std::string> instances;
    data.GetQueries().ListInstanceIds(linkedItemId, Root()->ObjectContext().GetClassId("Price"), connection_,
                                      data.GetCatalogCode(), instances);
    // The price for one piece of each valid schedule: the lowest of its rows
    // with a price above 0, as the product's page gives it. A row that is no
    // price for one piece (a volume price with a minimum quantity, a request
    // for a quote) is none a visitor could buy at.
    std::map<int, double> lowest;
    for (const std::string& text : instances) {
        std::unique_ptr<TAbstractCObject> price = Root()->Catalog().GetObjectFactory().GetObjectByInstance(
            linkedItemId, VariantToInteger(TVariant(text)), connection_, data.GetCatalogCode());
        if (!price)
            continue;
        const int schedule = price->GetInteger("PriceSchedule", 0);
        const double value = price->GetNumber("PriceValue", 0);
        if (std::find(validSchedules_.begin(), validSchedules_.end(), schedule) == validSchedules_.end() ||
            !(value > 0) || price->GetInteger("IsRequestForQuote", 0) != 0 ||
            price->GetInteger("MinimumQuantity", 0) > 1)
            continue;
        const auto [at, added] = lowest.emplace(schedule, value);
        if (!added && value < at->second)
            at->second = value;
    }
    // The page gives the price of the first schedule it lists (the
    // schedules' order, the retail schedule first), whatever order the
    // product's rows were entered in.
    for (int schedule : validSchedules_) {
        const auto found = lowest.find(schedule);
        if (found == lowest.end())
            continue;
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, found->second, std::chars_format::fixed, 2);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return {};
}

std::string TExportFroogle::CleanText(const std::string& text)
{
    // Blanks stay as typed. A line break (CR LF counts once) or a tab, which
    // the feed's lines and columns cannot hold, becomes one blank: dropped,
    // it would glue the words on either side into one ("Brass.Linen shade").
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            clean += ' ';
        } else if (c == '*' || c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || c == '\\' || c == '_' ||
                   (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            clean += static_cast<char>(c);
    }
    return clean;
}
