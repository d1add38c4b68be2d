/*
 * Moves an editor entry's five values between the parameter list and the form through one table of
 * parameter names and member pointers. FromParams and ToParams both walk that table, so they read
 * and write the same names in the same order. Only the plugin name is checked, and it is the only
 * value written trimmed.
 */
#include "editors/media/definitions/EditorEntryForm.h"

#include "common/AsciiText.h"
#include "editors/framework/EditorParams.h"

const std::vector<TEditorEntryForm::TField>& TEditorEntryForm::Fields()
{
    // The table is built once, on the first call, and shared by every form.
    static const std::vector<TField> fields = {{"PluginName", &TEditorEntryForm::PluginName, false},
                                               {"EditorsType", &TEditorEntryForm::EditorsType, true},
                                               {"Params", &TEditorEntryForm::Params, false},
                                               {"Condition", &TEditorEntryForm::Condition, false},
                                               {"OrderNum", &TEditorEntryForm::OrderNum, true}};
    return fields;
}

TEditorEntryForm TEditorEntryForm::FromParams(const std::vector<std::string>& params)
{
    TEditorEntryForm form;
    for (const TField& field : Fields())
        form.*field.Value = ValueOfName(params, field.Name);
    return form;
}

std::string TEditorEntryForm::Check() const
{
    return ascii_text::Trim(PluginName).empty() ? "Plugin name must be entered" : std::string();
}

void TEditorEntryForm::ToParams(std::vector<std::string>& params) const
{
    for (const TField& field : Fields())
        editor_params::SetValue(params, field.Name,
                                field.Value == &TEditorEntryForm::PluginName ? ascii_text::Trim(PluginName)
                                                                             : this->*field.Value);
}
