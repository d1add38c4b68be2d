/*
 * The Address tab's frame: the base frame gets each member with its caption, and country, city and
 * state also get a field kind. CreateModel hands the frame a model over the same members, tied to
 * the frame item and to the holding UI editor's name.
 */
#include "editors/site/company/FrameCompanyAddress.h"

#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/company/FrameCompanyAddressModel.h"

TFrameCompanyAddress::TFrameCompanyAddress(TFrameSite& site)
    : TCompanyFrameBase(site, "TFrameCompanyAddress",
                        {{"CompanyAddressLine1", "Address Line 1"},
                         {"CompanyAddressLine2", "Address Line 2"},
                         {"CompanyCountry", "Country", fkCountry},
                         {"CompanyAddressCity", "City", fkCity},
                         {"CompanyAddressState", "State/Province", fkState},
                         {"CompanyAddressPostalCode", "Postal Code"},
                         {"CompanyAlternateURL", "Alternate Web Address"}})
{
}

std::unique_ptr<TCompanyInfoModel> TFrameCompanyAddress::CreateModel(const TModelContext& context)
{
    // The model lists the same seven members as the fields above, in the same order.
    return std::make_unique<TFrameCompanyAddressModel>(context, FrameItemId(), GetUIEditor()->GetName());
}
