/*
 * Gives the log line about a left-out PayPal logo only when three conditions hold: a PayPal cart,
 * an empty trimmed web site address, and PayPal settings with a stored instance whose PaypalLogo
 * is above zero.
 */
#include "publishing/CartLogoAddress.h"

#include "catalog/Catalog.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectFactory.h"

#include <memory>

namespace {


}  // namespace

std::string CartLogoLeftOutReason(TTolvexObjectFactory& factory, int paypalSettingsClassId,
                                  TAbstractDBConnection& connection, const std::string& catalogCode)
{
    const std::string cart = TCatalog::GetCatalogProperty(kPropertyShoppingCart, connection, catalogCode);
    // An exact, case-sensitive comparison with the two PayPal cart values; any other cart needs no
    // image address.
    if (cart != "paypal" && cart != "paypalbuyitnow")
        return {};
    if (!ascii_text::Trim(TCatalog::GetCatalogProperty(kPropertyWebSiteUrl, connection, catalogCode)).empty())
        return {};
    std::unique_ptr<TAbstractCObject> settings =
        factory.GetObject(kCompanyItemId, paypalSettingsClassId, connection, catalogCode);
    // A missing object, an instance id of 0 or a logo number of 0 or below gives no reason.
    if (!settings || settings->GetInstanceId() == 0 || settings->GetNumber("PaypalLogo", 0) <= 0)
        return {};
    return "The PayPal logo is left out of the cart forms: PayPal needs its full address, and the catalog has "
           "no web site address (set it in the FTP publishing settings)";
}
