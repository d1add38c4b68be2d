#pragma once
// The company record in one tab (frame plug-in "AllCompanyInfoEditor"):
// after a save, the home page's properties tab opens. On a page (the
// contact page) it edits the company item's record, which every page shows.
#include "editors/site/company/CompanyFrameBase.h"

class TFrameAllCompanyInfo : public TCompanyFrameBase {
public:
    explicit TFrameAllCompanyInfo(TFrameSite& site);
    bool Save() override;
protected:
    std::unique_ptr<TCompanyInfoModel> CreateModel(const TModelContext& context) override;
    QString RecordNote() const override;
};
