#pragma once
// What a visitor will read, checked where it is typed: the notes a tab shows
// under a value that the editors allow but that the published page shows
// otherwise than the user may expect. Each answers the note (translated),
// or empty when the value is published as typed. The e-mail notes, which
// the site's company and options tabs show too, are in EmailNote.h.
#include "catalog/TranslatedText.h"
#include "common/AsciiText.h"
#include "editors/framework/EmailNote.h"
#include "editors/business/PriceRule.h"

#include <string>

namespace visitor_notes {

// A service's cost (as typed), currency code and the catalog's shopping
// cart (its option, empty or "no" for none): no cost publishes no price and
// no cart form; a cost without a currency is published as a bare number; a
// cost in a catalog without a cart is published without a form to pay it.
// A cost the price rule refuses is said by its refusal on Save.
inline std::string ServicePrice(const std::string& costText, const std::string& currencyCode,
                                const std::string& cart)
{
    const TPriceRule::TReading cost = TPriceRule::Read(costText, TPriceRule::TZero::Allowed);
    if (!cost.Price)
        return {};
    if (*cost.Price == 0)
        return translated_text::Text("No cost: the service's page shows no price and offers no cart form.");
    if (ascii_text::Trim(currencyCode).empty())
        return translated_text::Text(
            "No currency: the service's page shows the cost without one. Choose the currency of the cost.");
    const std::string chosen = ascii_text::Trim(cart);
    if (chosen.empty() || chosen == "no")
        return translated_text::Text(
            "No shopping cart: the service's page shows the price without a form to order and pay. Choose a cart "
            "in Catalog \u203a Catalog Options, \"Shopping Cart\".");
    return {};
}

// An item's name, which its page's heading, its links and its cards show:
// without one the site calls it "Untitled".
inline std::string Name(const std::string& text)
{
    if (!ascii_text::Trim(text).empty())
        return {};
    return translated_text::Text(
        "No name: the site calls this page \"Untitled\" in its heading, its links and the lists that show it.");
}

}  // namespace visitor_notes
