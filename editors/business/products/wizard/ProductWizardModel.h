#pragma once
// TProductWizardModel: what the three-page product wizard decides, without
// widgets. The pages collect their values into the wizard's parameter list
// (the keys below); Finish checks them all and creates the whole product
// from them in the save's one unit of work: the product item below the
// products root, its placement in the web tree, its names, the "Product"
// object, the main image with its thumbnail and large copies, and one price
// row with its stock. A failure rolls all of it back; Cancel never wrote
// any of it.
//
// The code is stored as typed (only blanks around it dropped), and refused
// when another product holds exactly that code. The price follows TPriceRule (an
// amount above zero) and the stock is a whole number, not below zero.
#include "editors/framework/ModelContext.h"

#include <string>
#include <utility>
#include <vector>

class TProductWizardModel {
public:
    // The parameter keys (name and description end with the language code).
    static constexpr const char* kCode = "ProductCode";
    static constexpr const char* kNamePrefix = "ProductName-";
    static constexpr const char* kDescriptionPrefix = "ProductDescr-";
    static constexpr const char* kMainImage = "MainImageItemId";
    static constexpr const char* kSchedule = "PriceSchedule";
    static constexpr const char* kPrice = "Price";
    static constexpr const char* kQuantity = "Quantity";

    // The page a refusal points at.
    enum class TPage { None, Attributes, Price };
    enum class TField { None, Code, Name, Price, Quantity };
    struct TRefusal {
        std::string Message;  // translated; empty when nothing is refused
        TPage Page = TPage::None;
        TField Field = TField::None;
    };

    // A price schedule as the list shows it (indented by its depth), with its
    // currency (the catalog's default currency when it names none).
    struct TSchedule {
        int ItemId = 0;
        std::string Caption;
        std::string CurrencyCode;
    };

    struct TCreated {
        int DataItemId = 0;
        int PlacementId = 0;  // 0: the product is in no page
    };

    explicit TProductWizardModel(const TModelContext& context);

    // Every price schedule under the schedules root, in tree order.
    std::vector<TSchedule> Schedules() const;

    // The checks of the first page (code, then name in Lang) and of the last one.
    TRefusal CheckAttributes(const std::vector<std::string>& params, const std::string& lang) const;
    TRefusal CheckPrice(const std::vector<std::string>& params) const;
    // Both, first page first.
    TRefusal Check(const std::vector<std::string>& params, const std::string& lang) const;

    // The name the product goes by until it is stored (in the status bar, as
    // a stored product goes by its name): the name typed in Lang as it
    // stands; empty while that name is blank, when the product is named as a
    // new one.
    static std::string TypedName(const std::vector<std::string>& params, const std::string& lang);

    // Where the product is placed: Asked when that page may hold products,
    // else the nearest page above it that may (a product asked for puts the
    // new one beside it), else the home page (Home) when it may, else
    // nowhere (0).
    int PlacementParent(int asked, int home) const;
    // Creates the product on the context's connection (the caller's unit of work).
    TCreated Create(const std::vector<std::string>& params, int placementParent) const;

private:
    std::string StoredCode(const std::string& typed) const;
    bool MayHoldProducts(int itemId) const;

    TModelContext context_;
};
