#pragma once
// The notes shown under an e-mail address where it is typed, when the text
// is no address (TCommonFunctions::IsValidEmail): what the published site
// does with it instead. Each answers the note (translated), or empty.
#include "catalog/TranslatedText.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"

#include <string>

namespace visitor_notes {

// An address a page links to: a text that is no address is shown without a
// link.
inline std::string Email(const std::string& text)
{
    const std::string address = ascii_text::Trim(text);
    if (address.empty() || TCommonFunctions::IsValidEmail(address))
        return {};
    return translated_text::Text("\"$1\" is not an e-mail address: the page shows it without a link to write to.",
                                 {address});
}

// The PayPal account the cart's forms pay to: PayPal knows an account only
// by its address.
inline std::string PayPalAccount(const std::string& text)
{
    const std::string address = ascii_text::Trim(text);
    if (address.empty() || TCommonFunctions::IsValidEmail(address))
        return {};
    return translated_text::Text(
        "\"$1\" is not an e-mail address: the pages offer no PayPal form to pay until the account is one.",
        {address});
}

}  // namespace visitor_notes
