#include "editors/media/templates/visual/TemplateElementProperties.h"

#include "common/AsciiText.h"
#include "editors/framework/html/DesignDocument.h"

namespace {

// A template element's attribute "xsl" names the XSL instruction it stands
// for: changing it would turn one instruction into another without the
// attributes that one needs, so it is shown, never edited.
bool IsInstructionName(const std::string& tag, const std::string& name)
{
    return ascii_text::UpperCase(tag) == "BDO" && ascii_text::LowerCase(name) == "xsl";
}

}  // namespace

void TTemplateElementProperties::Clear()
{
    tag_.clear();
    rows_.clear();
    source_.clear();
}

bool TTemplateElementProperties::Fill(const std::string& tag,
                                      const std::vector<std::pair<std::string, std::string>>& attributes,
                                      const std::string& source, bool editable)
{
    std::vector<TRow> rows;
    for (const auto& [name, value] : attributes)
        rows.push_back({name, value, editable && !IsInstructionName(tag, name)});
    const bool same = tag == tag_ && source == source_ && rows.size() == rows_.size() &&
                      std::equal(rows.begin(), rows.end(), rows_.begin(), [](const TRow& a, const TRow& b) {
                          return a.Name == b.Name && a.Value == b.Value && a.Editable == b.Editable;
                      });
    if (same)
        return false;
    tag_ = tag;
    rows_ = std::move(rows);
    source_ = source;
    return true;
}

std::optional<std::pair<std::string, std::string>> TTemplateElementProperties::Edit(std::size_t row,
                                                                                   const std::string& value)
{
    if (row >= rows_.size() || !rows_[row].Editable || rows_[row].Value == value)
        return std::nullopt;
    rows_[row].Value = value;
    return std::make_pair(rows_[row].Name, value);
}

std::string TTemplateElementProperties::WriteScript(const std::string& name, const std::string& value)
{
    // The attribute is set on the element itself: the engine's HTML
    // insertion, which could be undone, rebuilds a replaced block element
    // elsewhere (a heading moved into the neighbouring list), which would
    // damage the template.
    return "(function (name, value) {\n"
           "    var element = window.tolvexPanelElement;\n"
           "    if (!element || !element.isConnected) return false;\n"
           "    element.setAttribute(name, value);\n"
           "    return true;\n"
           "})(" +
           TDesignDocument::ScriptString(name) + ", " + TDesignDocument::ScriptString(value) + ")";
}
