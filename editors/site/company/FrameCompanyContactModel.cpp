/*
 * Builds the Contact tab's model by handing the base model the five member names that
 * TFrameCompanyContact shows, in the same order.
 */
#include "editors/site/company/FrameCompanyContactModel.h"

TFrameCompanyContactModel::TFrameCompanyContactModel(const TModelContext& context, int frameItemId,
                                                     const std::string& editorName)
    : TCompanyInfoModel(context,
                        {"CompanyContactName", "CompanyTechnicalContact", "CompanyEmail", "CompanyPhone",
                         "CompanyFax"},
                        frameItemId, editorName)
{
}
