/*
 * Names the thirteen members of the full company record and, after a load that found the object,
 * fills an empty country and an empty name with defaults.
 */
#include "editors/site/company/FrameAllCompanyInfoModel.h"

TFrameAllCompanyInfoModel::TFrameAllCompanyInfoModel(const TModelContext& context, int frameItemId,
                                                     const std::string& editorName)
    : TCompanyInfoModel(context,
                        {"CompanyName", "CompanyDescription", "CompanyAddressLine1", "CompanyCountry",
                         "CompanyAddressCity", "CompanyAddressState", "CompanyAddressPostalCode",
                         "CompanyAlternateURL", "CompanyContactName", "CompanyTechnicalContact", "CompanyEmail",
                         "CompanyPhone", "CompanyFax"},
                        frameItemId, editorName)
{
}

void TFrameAllCompanyInfoModel::Load()
{
    TCompanyInfoModel::Load();
    if (!HasObject())
        return;
    // SetValue marks the model modified, so the frame saves these defaults; an empty catalog code
    // leaves the name unchanged and unmarked.
    if (Value("CompanyCountry").empty())
        SetValue("CompanyCountry", "US");
    if (Value("CompanyName").empty())
        SetValue("CompanyName", Context().CatalogCode);
}

std::string TFrameAllCompanyInfoModel::AfterSaveAction(int homePageId)
{
    // For home page 42 this gives "...&ItemId=42".
    return "Action=MainPageEditor&TabName=PagePropertiesEditor-properties&ItemId=" + std::to_string(homePageId);
}
