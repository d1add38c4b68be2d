/*
 * Implements the product wizard's rules over a TModelContext: listing price schedules with their
 * currencies, checking the wizard's parameter list page by page, choosing where the product is
 * placed, and creating its items and objects. CheckPrice and Create both read the price through
 * TPriceRule with zero refused and the quantity through WholeNumber. Create writes only through
 * the context's connection, leaving commit or rollback to the caller. Helpers in the anonymous
 * namespace trim text, parse whole numbers and split keys that end with a language code.
 */
#include "editors/business/products/wizard/ProductWizardModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogFolders.h"
#include "catalog/ImageSave.h"
#include "catalog/Singletons.h"
#include "catalog/TranslatedText.h"
#include "common/BlankText.h"
#include "common/CaptionValue.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/PriceRule.h"
#include "editors/business/products/ProductPropertiesModel.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/NameValueLines.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Class ids passed to CreateObjectTyped for the product, images and prices objects.
constexpr int kProductClass = 4004;
constexpr int kImagesClass = 4007;
constexpr int kPricesClass = 4011;

using translated_text::Text;

// Strips only spaces and tabs; "  AB\t" gives "AB", and an all-blank text gives an empty string.
std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For " AB " first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number of at most nine digits, no sign; nothing for anything else.
std::optional<int> WholeNumber(const std::string& text)
{
    const std::string digits = Trimmed(text);
    // The nine-digit cap keeps atoi inside int (999999999 is below 2147483647); " 42 " gives 42,
    // while "-3", "1.5" and "12a" give nothing.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::atoi(digits.c_str());
}

// "LANG=value" for every line of the parameters named Prefix followed by a language code.
std::vector<std::pair<std::string, std::string>> ByLanguage(const std::vector<std::string>& params,
                                                            const std::string& prefix)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& line : params) {
        const std::size_t equals = line.find('=');
        // Skips lines without "=", lines not starting with the prefix, and lines with no language
        // between prefix and "=", such as "ProductName-=x"; "ProductName-EN=Widget" yields ("EN",
        // "Widget"), blank values included.
        if (equals == std::string::npos || equals <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0)
            continue;
        values.emplace_back(line.substr(prefix.size(), equals - prefix.size()), line.substr(equals + 1));
    }
    return values;
}

}  // namespace

TProductWizardModel::TProductWizardModel(const TModelContext& context) : context_(context) {}

std::vector<TProductWizardModel::TSchedule> TProductWizardModel::Schedules() const
{
    std::vector<std::string> lines;
    // Lists the whole subtree under the schedules root as caption/value lines.
    context_.Data.GetQueries().ListSubtree(business_ids::kSchedulesRoot, lines, 0, context_.Connection);
    std::vector<TSchedule> schedules;
    for (const std::string& line : lines) {
        std::string caption = CaptionValue::CaptionOf(line);
        // One blank leads every caption; the rest shows the depth.
        if (!caption.empty() && caption.front() == ' ')
            caption.erase(0, 1);
        // The value part of a line is the schedule's item id; the currency is filled in below.
        TSchedule schedule{std::atoi(CaptionValue::ValueOf(line).c_str()), caption, {}};
        // The currency is read in the context's language from the schedule object; an unreadable
        // object leaves it empty.
        if (TAbstractCObject* object = context_.Objects.GetObject(schedule.ItemId, "CommonPriceSchedule"))
            schedule.CurrencyCode = object->GetLangString("CurrencyCode", context_.LangCode, 0);
        // An empty code falls back to the catalog's default currency property, so a schedule shows
        // a currency whenever the catalog has one.
        if (schedule.CurrencyCode.empty())
            schedule.CurrencyCode =
                context_.Data.GetCatalogProperty(business_ids::kPropertyDefaultCurrency, context_.Connection);
        schedules.push_back(schedule);
    }
    return schedules;
}

std::string TProductWizardModel::StoredCode(const std::string& typed) const
{
    // As typed: no upper-casing, no character filter. Only blanks around it go, so that " AB" and
    // "AB" are not two codes that look the same.
    return Trimmed(typed);
}

TProductWizardModel::TRefusal TProductWizardModel::CheckAttributes(const std::vector<std::string>& params,
                                                                   const std::string& lang) const
{
    // An empty code skips the lookup and is refused as missing just below.
    const std::string code = StoredCode(ValueOfName(params, kCode));
    // The product does not exist yet: every product's code counts.
    if (!code.empty() &&
        context_.Data.GetQueries().MemberValueExists(context_.Connection, 0, code, "Code", "Product"))
        return {Text("Product with code \"$1\" already exists in the catalog", {code}), TPage::Attributes,
                TField::Code};
    if (code.empty())
        return {Text("Enter product code"), TPage::Attributes, TField::Code};
    // The name is required only in the given language; other languages may stay blank.
    if (IsBlankText(ValueOfName(params, kNamePrefix + lang)))
        return {Text("Enter product name"), TPage::Attributes, TField::Name};
    return {};
}

TProductWizardModel::TRefusal TProductWizardModel::CheckPrice(const std::vector<std::string>& params) const
{
    // Without a schedule there is no price to give.
    if (std::atoi(ValueOfName(params, kSchedule).c_str()) == 0 && Schedules().empty())
        return {};
    // Zero is refused, so a price is required whenever this check runs.
    const std::string refusal = TPriceRule::Refusal(ValueOfName(params, kPrice), TPriceRule::TZero::Refused);
    if (!refusal.empty())
        return {refusal, TPage::Price, TField::Price};
    const std::string quantity = ValueOfName(params, kQuantity);
    // A blank quantity passes and is stored as 0 by Create.
    if (!IsBlankText(quantity) && !WholeNumber(quantity))
        return {Text("Enter correct quantity value"), TPage::Price, TField::Quantity};
    return {};
}

TProductWizardModel::TRefusal TProductWizardModel::Check(const std::vector<std::string>& params,
                                                         const std::string& lang) const
{
    TRefusal refusal = CheckAttributes(params, lang);
    // The first page's refusal wins; the price is checked only when the attributes pass.
    return refusal.Message.empty() ? CheckPrice(params) : refusal;
}

std::string TProductWizardModel::TypedName(const std::vector<std::string>& params, const std::string& lang)
{
    const std::string typed = ValueOfName(params, kNamePrefix + lang);
    return IsBlankText(typed) ? std::string() : typed;
}

bool TProductWizardModel::MayHoldProducts(int itemId) const
{
    // Ids at or below 0, and items missing from the catalog, hold nothing.
    if (itemId <= 0 || !context_.Catalog.ItemExists(itemId, context_.CatalogCode, context_.Connection))
        return false;
    const int type = context_.Data.GetItemDescription(itemId, context_.CatalogCode, context_.Connection).ItemType;
    return context_.Catalog.GetDefinition().CanContainItemType(type, business_ids::kProductType);
}

int TProductWizardModel::PlacementParent(int asked, int home) const
{
    // A product selected puts the new one beside it, on the page it is on.
    constexpr int kMaxLevels = 64;
    // The walk ends at item 0, at an item that is its own parent, or after 64 levels; an asked id
    // of 0 skips it and goes to the home page.
    for (int item = asked, level = 0; item > 0 && level < kMaxLevels; ++level) {
        if (MayHoldProducts(item))
            return item;
        const int parent = context_.Catalog.GetParentItemId(item, context_.CatalogCode, context_.Connection);
        if (parent == item)
            break;
        item = parent;
    }
    // When neither the asked item's line nor the home page may hold products, the product is
    // placed nowhere.
    return MayHoldProducts(home) ? home : 0;
}

TProductWizardModel::TCreated TProductWizardModel::Create(const std::vector<std::string>& params,
                                                          int placementParent) const
{
    TCatalog& catalog = context_.Catalog;
    TAbstractDBConnection& connection = context_.Connection;
    const std::string& code = context_.CatalogCode;
    const std::string productCode = StoredCode(ValueOfName(params, kCode));
    TCreated created;

    // The product below the products root, in the folder named after its page, as a new product from the tree is.
    int parent = catalog.GetDefinition().GetItemTypeParentId(business_ids::kProductType);
    if (parent == 0)
        parent = business_ids::kProductsRoot;
    if (placementParent != 0) {
        const std::string page = context_.Data.GetItemName(placementParent, connection, context_.LangCode);
        // An unnamed page, or a folder that cannot be found or made (0), keeps the product
        // directly below that parent.
        if (!page.empty())
            if (const int folder = context_.Data.GetFolders().FindOrCreateFolder(parent, page, false, connection,
                                                                                 context_.LangCode))
                parent = folder;
    }
    // The data item carries the product's objects; the placement item is created under the page
    // and given the data item's id.
    created.DataItemId = catalog.CreateItem(business_ids::kProductType, parent, 0, code, connection, 0);
    if (placementParent != 0)
        created.PlacementId =
            catalog.CreateItem(business_ids::kProductType, placementParent, created.DataItemId, code, connection, 0);

    TTolvexObjectFactory& factory = catalog.GetObjectFactory();
    // Every object is created on the data item, never on the placement.
    const auto object = [&](int classId) {
        return factory.CreateObjectTyped(created.DataItemId, classId, 0, connection, code);
    };
    // Parsed once: names go both into the product object and into the item names.
    const auto names = ByLanguage(params, kNamePrefix);
    {
        std::unique_ptr<TTolvexObject> product = object(kProductClass);
        product->SetLangString("Code", kNoLanguageCode, productCode, 0);
        // Names are written for every language given, blank ones included; the item names below
        // skip blank ones.
        for (const auto& [lang, name] : names)
            product->SetLangString("Name", lang, name, 0);
        for (const auto& [lang, description] : ByLanguage(params, kDescriptionPrefix))
            product->SetLangString("Description", lang, description, 0);
        product->Save();
        std::unique_ptr<TTolvexObject> itemNames = object(kNamesClassId);
        for (const auto& [lang, name] : names)
            if (!IsBlankText(name))
                itemNames->SetLangString("ItemName", lang, Text("$1 ($2)", {name, productCode}), 0);
        itemNames->Save();
    }

    // The main image with the copies the image dialog stored beside it.
    if (const int main = std::atoi(ValueOfName(params, kMainImage).c_str()); main > 0) {
        const TImageSave::TServices services{catalog, context_.Data, factory, &context_.Data.GetFolders(),
                                             ::Translation};
        TImageSave reader(services, connection);
        if (reader.IsImageItem(main)) {
            // A copy id of 0 stands for no copy, which the thumbnail flag below relies on.
            const int thumbnail = reader.UsableCopyId(main, true);
            const int large = reader.UsableCopyId(main, false);
            std::unique_ptr<TTolvexObject> images = object(kImagesClass);
            images->SetLangNumber("MainImage", kNoLanguageCode, main, 0);
            images->SetLangNumber("ThumbnailImage", kNoLanguageCode, thumbnail, 0);
            images->SetLangNumber("LargeImage", kNoLanguageCode, large, 0);
            // Chosen without "Use main image for thumbnail", the image has no thumbnail copy.
            images->SetLangBoolean("NotUseMainImageThumbnail", kNoLanguageCode, thumbnail == 0, 0);
            images->Save();
        }
    }

    // One price for any quantity and every option, with the stock.
    const int schedule = std::atoi(ValueOfName(params, kSchedule).c_str());
    // A missing or refused price reads as no value.
    const std::optional<double> price = TPriceRule::Read(ValueOfName(params, kPrice), TPriceRule::TZero::Refused).Price;
    // No schedule or no valid price means no prices object at all.
    if (schedule != 0 && price) {
        std::unique_ptr<TTolvexObject> prices = object(kPricesClass);
        // The row is owned here; a null row skips it but the prices object is still saved.
        std::unique_ptr<TAbstractCObject> row(prices->AddSubObject("Price", "Price", kNoLanguageCode));
        if (row) {
            row->SetLangNumber("PriceSchedule", kNoLanguageCode, schedule, 0);
            row->SetLangNumber("PriceValue", kNoLanguageCode, *price, 0);
            // A blank or invalid quantity is stored as 0.
            row->SetLangNumber("QuantityAtStock", kNoLanguageCode,
                               WholeNumber(ValueOfName(params, kQuantity)).value_or(0), 0);
            row->Save();
        }
        prices->Save();
    }
    return created;
}
