#include "editors/media/templates/visual/TemplateElementProperties.h"

#include "common/CommonFunctionsDetail.h"
#include "editors/site/html/DesignDocument.h"

namespace {

// A template element's attribute "xsl" names the XSL instruction it stands
// for: changing it would turn one instruction into another without the
// attributes that one needs, so it is shown, never edited.
bool IsInstructionName(const std::string& tag, const std::string& name)
{
    return common_detail::UpperCase(tag) == "BDO" && common_detail::LowerCase(name) == "xsl";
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
    return "(function (name, value) {\n"
           "    var element = window.tolvexPanelElement;\n"
           "    if (!element || !element.isConnected) return false;\n"
           "    var copy = element.cloneNode(true);\n"
           "    copy.setAttribute(name, value);\n"
           "    var parent = element.parentNode, index = Array.prototype.indexOf.call(parent.childNodes, element);\n"
           "    var s = window.getSelection(), r = document.createRange();\n"
           "    r.selectNode(element);\n"
           "    s.removeAllRanges();\n"
           "    s.addRange(r);\n"
           "    if (!tolvexDesign.insertHtml(copy.outerHTML)) return false;\n"
           // The copy is selected again (where the element was, else just
           // before the caret), so that the panel goes on showing it.
           "    var node = parent.isConnected ? parent.childNodes[index] : null;\n"
           "    if (!(node && node.tagName === element.tagName) && s.rangeCount) {\n"
           "        var after = s.getRangeAt(0);\n"
           "        node = after.startContainer.nodeType === 1 ? after.startContainer.childNodes[after.startOffset - 1] : null;\n"
           "    }\n"
           "    if (node && node.tagName === element.tagName) {\n"
           "        r = document.createRange();\n"
           "        r.selectNode(node);\n"
           "        s.removeAllRanges();\n"
           "        s.addRange(r);\n"
           "        window.tolvexPanelElement = node;\n"
           "    }\n"
           "    return true;\n"
           "})(" +
           TDesignDocument::ScriptString(name) + ", " + TDesignDocument::ScriptString(value) + ")";
}
