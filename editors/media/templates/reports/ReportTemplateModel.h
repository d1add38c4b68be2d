#pragma once
// TReportTemplateModel: a report template's or report's name as its
// "Report Template" tab shows it, with its item id and version, without
// widgets. Only a changed name is written.
#include "editors/framework/ModelContext.h"

#include <string>

class TReportTemplateModel {
public:
    explicit TReportTemplateModel(const TModelContext& context);

    void Load();
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // Writes the name alone into the item's objects (the caption follows it as it is typed).
    void ApplyName();
    bool NameChanged() const { return name_ != loadedName_; }
    // "Version" of the item's version object; "(Unknown)" without one.
    const std::string& Version() const { return version_; }
    int ItemId() const { return context_.TreeItemId; }
    // Writes the name when it changed; true when it did.
    bool Store();

private:
    TModelContext context_;
    std::string name_;
    std::string loadedName_;
    std::string version_;
};
