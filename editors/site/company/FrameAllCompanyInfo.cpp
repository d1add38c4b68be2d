/*
 * Shows the whole company record in thirteen fields with its own model. It adds a note when the
 * open item is not the frame's item, and it guards saving: an empty company name stops the save,
 * and after the base save it queues opening the home page's properties tab.
 */
#include "editors/site/company/FrameAllCompanyInfo.h"

#include "catalog/Tolvex.h"
#include "catalog/TranslatedText.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/company/FrameAllCompanyInfoModel.h"

#include <QLineEdit>

// These members match the model's member list, so each control has a value, and the city field can
// become a list.
TFrameAllCompanyInfo::TFrameAllCompanyInfo(TFrameSite& site)
    : TCompanyFrameBase(site, "TFrameAllCompanyInfo",
                        {{"CompanyName", "Company Name"},
                         {"CompanyDescription", "Company Description", fkMemo},
                         {"CompanyAddressLine1", "Address Line"},
                         {"CompanyCountry", "Country", fkCountry},
                         {"CompanyAddressCity", "City", fkCity},
                         {"CompanyAddressState", "State/Province", fkState},
                         {"CompanyAddressPostalCode", "Postal Code"},
                         {"CompanyAlternateURL", "Alternate Web Address"},
                         {"CompanyContactName", "Contact Name"},
                         {"CompanyTechnicalContact", "Technical Contact"},
                         {"CompanyEmail", "Email (required)", fkEmail},
                         {"CompanyPhone", "Phone"},
                         {"CompanyFax", "Fax"}})
{
}

std::unique_ptr<TCompanyInfoModel> TFrameAllCompanyInfo::CreateModel(const TModelContext& context)
{
    return std::make_unique<TFrameAllCompanyInfoModel>(context, FrameItemId(), GetUIEditor()->GetName());
}

QString TFrameAllCompanyInfo::RecordNote() const
{
    if (GetContext()->GetItemId() == FrameItemId())
        return {};
    return tr("The company details of the whole site, as in Catalog > Company Information: what is saved here "
              "shows on every page that names the company.");
}

bool TFrameAllCompanyInfo::Save()
{
    // An emptied company name would come back as the catalog's code at the
    // next load: it is refused rather than replaced without a word.
    auto* name = findChild<QLineEdit*>("edtCompanyName");
    // Found by the "edt" name that InitControls gives it. A read-only or disabled box is not
    // checked, and a name of only spaces counts as empty.
    if (IsModified() && name && name->isEnabled() && !name->isReadOnly() && name->text().trimmed().isEmpty()) {
        ShowFrameError(translated_text::Text("Enter a value for \"$1\".", {translated_text::Text("Company Name")}));
        GetUIEditor()->SetInvalidControl(name);
        return false;
    }
    const bool saved = TCompanyFrameBase::Save();
    // Queued whatever the base save returned, provided a root object exists.
    if (RootObject)
        RootObject->QueueAction(TFrameAllCompanyInfoModel::AfterSaveAction(RootObject->GetHomePageId()), false);
    return saved;
}
