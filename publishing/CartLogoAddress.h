#pragma once
// PayPal shows the shop's logo on its pages from the cart form's image_url,
// which must be a full address: the published pages write it from the
// catalog's web site address. Without that address the forms go without
// the logo, and publishing says why.
#include <string>

class TAbstractDBConnection;
class TTolvexObjectFactory;

// The log line of a publishing run whose PayPal cart forms leave the logo
// out (the catalog sells through PayPal, has a logo for it and no web site
// address); empty when the logo is published or there is none to publish.
std::string CartLogoLeftOutReason(TTolvexObjectFactory& factory, int paypalSettingsClassId,
                                  TAbstractDBConnection& connection, const std::string& catalogCode);
