/*
 * Keeps one service field's name, tag, type and description as plain strings, read from and
 * written back to a parameter list of name=value lines. It also builds the type choices the
 * dialog's combo box shows. Types and TypeIndex work from whatever Type was last loaded or
 * assigned.
 */
#include "editors/business/services/ServiceFieldModel.h"

#include "catalog/Singletons.h"
#include "common/CaptionValue.h"
#include "common/Translation.h"
#include "editors/framework/EditorParams.h"
#include "storage/NameValueLines.h"

#include <QString>

namespace {

// Blank as the dialog's line edits count it: nothing but white space of any script.
bool IsBlankFieldText(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

}  // namespace

const std::vector<std::string>& TServiceFieldModel::FieldTypes()
{
    static const std::vector<std::string> types = {"Text===text", "Multi-line text===memo", "Number===number",
                                                   "Date===date", "Yes/No===boolean", "E-mail===email"};
    return types;
}

void TServiceFieldModel::Load(const std::vector<std::string>& params)
{
    Name = ValueOfName(params, "FieldName");
    Tag = ValueOfName(params, "FieldTag");
    Type = ValueOfName(params, "FieldType");
    Description = ValueOfName(params, "Description");
}

std::vector<TServiceFieldModel::TType> TServiceFieldModel::Types() const
{
    const TTranslation& translation = TTranslation::OrEnglish(Translation);
    std::vector<TType> types;
    bool offered = false;
    for (const std::string& entry : FieldTypes()) {
        types.push_back({translation.Translate(CaptionValue::CaptionOf(entry)), CaptionValue::ValueOf(entry)});
        offered = offered || types.back().Value == Type;
    }
    // A stored type that is not offered, say "phone", is appended with itself as both caption and
    // value, giving seven entries with it last. An empty Type adds nothing.
    if (!Type.empty() && !offered)
        types.push_back({Type, Type});
    return types;
}

int TServiceFieldModel::TypeIndex() const
{
    const std::vector<TType> types = Types();
    for (std::size_t i = 0; i < types.size(); ++i)
        if (types[i].Value == Type)
            return static_cast<int>(i);
    // Only an empty Type can miss here, since Types appends any other one; index 0 then selects
    // the first offered type, "text".
    return 0;
}

std::string TServiceFieldModel::Save(std::vector<std::string>& params) const
{
    // "reedit" is cleared first so a "yes" left from an earlier refusal does not survive an
    // accepted save. All four members are written before the check, so a refused dialog reopens
    // with what was typed.
    editor_params::SetValue(params, "reedit", "");
    editor_params::SetValue(params, "FieldName", Name);
    editor_params::SetValue(params, "FieldTag", Tag);
    editor_params::SetValue(params, "FieldType", Type);
    editor_params::SetValue(params, "Description", Description);
    // The name is checked before the tag: with both blank, only "Enter field name" is returned.
    const char* refusal = IsBlankFieldText(Name) ? "Enter field name" : IsBlankFieldText(Tag) ? "Enter field tag" : nullptr;
    if (!refusal)
        return {};
    editor_params::SetValue(params, "reedit", "yes");
    return TTranslation::OrEnglish(Translation).Translate(refusal);
}
