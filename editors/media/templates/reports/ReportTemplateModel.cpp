/*
 * Loads a report template's name and version text from its objects and writes the name back only
 * when it has changed. Load must come first, because Store compares the current name against the
 * one Load saw.
 */
#include "editors/media/templates/reports/ReportTemplateModel.h"

#include "editors/business/ItemNames.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

TReportTemplateModel::TReportTemplateModel(const TModelContext& context) : context_(context) {}

void TReportTemplateModel::Load()
{
    name_ = TItemNames::NameOf(context_.Objects, context_.ItemId, context_.LangCode);
    loadedName_ = name_;
    version_ = "(Unknown)";
    if (TAbstractCObject* version = context_.Objects.GetObject(context_.ItemId, "Version")) {
        const std::string text = version->GetString("Version", 0);
        if (!text.empty())
            version_ = text;
    }
}

void TReportTemplateModel::ApplyName()
{
    TItemNames::SetName(context_.Objects, context_.ItemId, context_.LangCode, name_);
}

bool TReportTemplateModel::Store()
{
    if (!NameChanged())
        return false;
    ApplyName();
    // Store resets the baseline, so a second Store with no edit in between writes nothing and
    // returns false.
    loadedName_ = name_;
    return true;
}
