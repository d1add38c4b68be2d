/*
 * Carries one category code between the item editor's parameter list and its form: FromParams
 * reads the values by name, Check builds the refusal text and ToParams writes the edited values
 * back. Only the two category code types count as edited, and the caption follows the same type.
 */
#include "editors/media/definitions/EditCodesForm.h"

#include "common/AsciiText.h"
#include "editors/framework/EditorParams.h"
#include "storage/MemberValueText.h"

TEditCodesForm TEditCodesForm::FromParams(const std::vector<std::string>& params)
{
    TEditCodesForm form;
    form.CodesType = ValueOfName(params, "CodesType");
    form.Id = ValueOfName(params, "Id");
    form.Level = ValueOfName(params, "Level");
    form.ParentId = ValueOfName(params, "ParentId");
    form.Name = ValueOfName(params, "Name");
    form.Leaf = ValueOfName(params, "Leaf") == "yes";
    return form;
}

bool TEditCodesForm::EditsCategories() const
{
    return CodesType == "ebay" || CodesType == "zarivuro";
}

std::string TEditCodesForm::Caption() const
{
    return CodesType == "zarivuro" ? "Zarivuro Codes" : "eBay Codes";
}

std::string TEditCodesForm::Check(const std::function<std::string(const std::string&)>& translate) const
{
    std::string message;
    // An id read as 0 is refused. Both refusals can appear together, joined in one message in this
    // order, each translated by the caller's function.
    if (TMemberValueText::ReadInteger(Id) == 0)
        message += translate("Enter valid category code");
    if (ascii_text::Trim(Name).empty())
        message += translate("Enter name of the category");
    return message;
}

// CodesType is never written back, so the type in the list stays as it was read.
void TEditCodesForm::ToParams(std::vector<std::string>& params) const
{
    editor_params::SetValue(params, "Id", Id);
    editor_params::SetValue(params, "Level", Level);
    editor_params::SetValue(params, "ParentId", ParentId);
    editor_params::SetValue(params, "Name", Name);
    editor_params::SetValue(params, "Leaf", Leaf ? "yes" : "no");
}
