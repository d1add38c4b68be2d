/*
 * Builds the Address tab's model by handing the base model the seven company member names that
 * TFrameCompanyAddress shows, in the same order.
 */
#include "editors/site/company/FrameCompanyAddressModel.h"

TFrameCompanyAddressModel::TFrameCompanyAddressModel(const TModelContext& context, int frameItemId,
                                                     const std::string& editorName)
    : TCompanyInfoModel(context,
                        {"CompanyAddressLine1", "CompanyAddressLine2", "CompanyCountry", "CompanyAddressCity",
                         "CompanyAddressState", "CompanyAddressPostalCode", "CompanyAlternateURL"},
                        frameItemId, editorName)
{
}
