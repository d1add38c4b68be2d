/*
 * The Contact tab's frame: the base frame gets five members with their captions, and the email one
 * gets an email field kind. CreateModel gives it a TFrameCompanyContactModel for the frame item,
 * named after the holding UI editor.
 */
#include "editors/site/company/FrameCompanyContact.h"

#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/company/FrameCompanyContactModel.h"

TFrameCompanyContact::TFrameCompanyContact(TFrameSite& site)
    : TCompanyFrameBase(site, "TFrameCompanyContact",
                        {{"CompanyContactName", "Contact Name"},
                         {"CompanyTechnicalContact", "Technical Contact"},
                         {"CompanyEmail", "Email", fkEmail},
                         {"CompanyPhone", "Phone"},
                         {"CompanyFax", "Fax"}})
{
}

std::unique_ptr<TCompanyInfoModel> TFrameCompanyContact::CreateModel(const TModelContext& context)
{
    return std::make_unique<TFrameCompanyContactModel>(context, FrameItemId(), GetUIEditor()->GetName());
}
