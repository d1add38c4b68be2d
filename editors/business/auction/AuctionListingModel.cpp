/*
 * TAuctionListing carries an auction listing as display texts and flags, converting to and from a
 * product object's per-language members. Load starts from the catalog defaults and replaces them
 * with the product's own options only when DontUseDefaultSettings is set. The currency is derived
 * from whichever site ends up chosen. Store writes every member back and resets the option members
 * when the defaults are used. BidProblem checks the minimum bid and the ticked prices before a
 * save.
 */
#include "editors/business/auction/AuctionListingModel.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "catalog/TranslatedText.h"
#include "common/Amount.h"
#include "editors/business/PriceRule.h"
#include "storage/AbstractCObject.h"
#include "storage/MemberValueText.h"
#include "storage/References.h"

#include <algorithm>
#include <tuple>

namespace {

// A member holding several values, one per accepted payment method.
constexpr const char* kMethods = "AcceptablePaymentMethods";

// Zero or below gives an empty text: 0 becomes "" and 12.5 becomes TAmount::ToText(12.5). Load
// relies on this, treating an empty price as unticked.
std::string Amount(double value)
{
    return value > 0 ? TAmount::ToText(value) : std::string();
}

// A 0 gives an empty text so that no duration shows as none chosen, while 30 becomes "30".
std::string CodeOf(int value)
{
    return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace

std::map<std::string, std::string> TAuctionListing::SiteCurrencies()
{
    std::map<std::string, std::string> currencies;
    // Without a root object there are no references, and the map stays empty.
    if (!RootObject)
        return currencies;
    std::vector<std::string> lines;
    RootObject->References().FillReferenceList(15, lines, false, "XXX");
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        // Lines without '=' are skipped. For a repeated site key the last line wins.
        if (equals != std::string::npos)
            currencies[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return currencies;
}

TAuctionListing TAuctionListing::Load(TAbstractCObject* object, const std::string& lang,
                                      const TAuctionOptions& defaults)
{
    TAuctionListing listing;
    // The defaults are the starting point and are replaced below only when the product keeps its
    // own options.
    listing.Options = defaults;
    if (object) {
        const double bid = object->GetLangNumber("MinimalBid", lang, 0);
        // The minimum bid is shown even at 0, unlike the other prices, which go through Amount.
        listing.MinimalBid = TAmount::ToText(bid);
        listing.ReservedPrice = Amount(object->GetLangNumber("ReservedPrice", lang, 0));
        listing.Reserved = !listing.ReservedPrice.empty();
        listing.BuyItNowPrice = Amount(object->GetLangNumber("BuyItNowPrice", lang, 0));
        listing.BuyItNow = !listing.BuyItNowPrice.empty();
        const int quantity = object->GetLangInteger("Quantity", lang, 0);
        // A stored quantity of 0 or below is shown as 1.
        listing.Quantity = std::to_string(quantity > 0 ? quantity : 1);
        listing.UseDefaults = !object->GetLangBoolean("DontUseDefaultSettings", lang, 0);
        // A listing never saved yet starts from the first bid a user would type.
        if (bid == 0 && listing.UseDefaults && !object->HasValue("MinimalBid", lang))
            listing.MinimalBid = "1";
    }
    if (object && !listing.UseDefaults) {
        TAuctionOptions own;
        own.Duration = CodeOf(object->GetLangInteger("Duration", lang, 0));
        // Counter and Site use to_string, so a stored 0 shows as "0", not the empty text Duration
        // gives.
        own.Counter = std::to_string(object->GetLangInteger("CounterType", lang, 0));
        own.Site = std::to_string(object->GetLangInteger("SiteId", lang, 0));
        std::vector<std::string> methods;
        object->GetLangValues(kMethods, lang, nullptr, methods);
        auto has = [&](const char* method) { return std::find(methods.begin(), methods.end(), method) != methods.end(); };
        own.AuctionPayment = has("ebaypayment");
        own.PayPal = has("paypal");
        own.CashOnDelivery = has("cashondelivery");
        own.PersonalChecks = has("personalchecks");
        // The account is read only while PayPal is accepted, and is empty otherwise.
        own.Account = own.PayPal ? object->GetLangString("PayPalAccount", lang, 0) : std::string();
        listing.Options = own;
    }
    // Looked up from the final site, either the product's own or the default one; an unknown site
    // gives an empty currency.
    const auto currencies = SiteCurrencies();
    const auto found = currencies.find(listing.Options.Site);
    listing.Currency = found == currencies.end() ? std::string() : found->second;
    return listing;
}

void TAuctionListing::Store(TAbstractCObject& object, const std::string& lang) const
{
    // ReadOrZero stores unreadable text as 0, so a refused bid must be caught by BidProblem before
    // the save.
    object.SetLangNumber("MinimalBid", lang, TAmount::ReadOrZero(MinimalBid), 0);
    object.SetLangNumber("ReservedPrice", lang, Reserved ? TAmount::ReadOrZero(ReservedPrice) : 0, 0);
    object.SetLangNumber("BuyItNowPrice", lang, BuyItNow ? TAmount::ReadOrZero(BuyItNowPrice) : 0, 0);
    object.SetLangNumber("Quantity", lang, TMemberValueText::ReadInteger(Quantity), 0);
    object.SetLangBoolean("DontUseDefaultSettings", lang, !UseDefaults, 0);
    // Both the unlanguaged and the language's method values are cleared, so methods unticked since
    // the last save do not survive.
    object.ClearMember(kMethods, "");
    object.ClearMember(kMethods, lang);
    // With defaults in use the product's own option members are reset to empty or 0, and no
    // payment method is written.
    if (UseDefaults) {
        object.SetLangString("PayPalAccount", lang, "", 0);
        object.SetLangNumber("Duration", lang, 0, 0);
        object.SetLangNumber("CounterType", lang, 0, 0);
        object.SetLangNumber("SiteId", lang, 0, 0);
        object.SetLangString("CurrencyCode", lang, "", 0);
        return;
    }
    object.SetLangString("PayPalAccount", lang, Options.PayPal ? Options.Account : std::string(), 0);
    object.SetLangNumber("Duration", lang, TMemberValueText::ReadInteger(Options.Duration), 0);
    object.SetLangNumber("CounterType", lang, TMemberValueText::ReadInteger(Options.Counter), 0);
    object.SetLangNumber("SiteId", lang, TMemberValueText::ReadInteger(Options.Site), 0);
    object.SetLangString("CurrencyCode", lang, Currency, 0);
    const std::pair<bool, const char*> methods[] = {{Options.AuctionPayment, "ebaypayment"},
                                                    {Options.PayPal, "paypal"},
                                                    {Options.CashOnDelivery, "cashondelivery"},
                                                    {Options.PersonalChecks, "personalchecks"}};
    // Only accepted methods are written, each added with index -1, in the fixed order of the table
    // above.
    for (const auto& [accepted, method] : methods)
        if (accepted)
            object.SetLangString(kMethods, lang, method, -1);
}

// Ambiguity is tested first so "1.500" is refused with both readings. After that, ReadOrZero turns
// unreadable text into 0, so "abc" and "0" both get "Minimum Bid must be above zero". Reserved and
// Buy It Now are checked only when ticked, and the first refusal found is returned.
std::string TAuctionListing::BidProblem() const
{
    // A bid that reads two ways ("1.500") is named so; any other must be an amount above zero.
    if (TAmount::Ambiguity(MinimalBid))
        return TPriceRule::Refusal(MinimalBid, TPriceRule::TZero::Refused, translated_text::Text("Minimum Bid"));
    if (TAmount::ReadOrZero(MinimalBid) <= 0)
        return "Minimum Bid must be above zero";
    // The other prices by the rule of every price, as they are stored only when ticked; a
    // ticked price needs one above zero, since a price of 0 is read back as not ticked.
    for (const auto& [ticked, text, caption] : {std::tuple{Reserved, &ReservedPrice, "Reserved Price"},
                                                std::tuple{BuyItNow, &BuyItNowPrice, "\"Buy It Now\" Price"}})
        if (ticked)
            if (std::string refusal =
                    TPriceRule::Refusal(*text, TPriceRule::TZero::Refused, translated_text::Text(caption));
                !refusal.empty())
                return refusal;
    // Empty means the bid levels may be saved.
    return {};
}
