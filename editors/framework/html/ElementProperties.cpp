/*
 * Builds the editable attribute rows of one element and works out which of them changed. Fill
 * takes the element's specified attributes, drops design-time ones and records each value twice:
 * Value for editing, Read as loaded. It can add blank rows for the attributes PossibleAttributes
 * knows for the tag, then sorts the rows by name ignoring case. SetValue edits a row by its index
 * in that sorted list, and Changes compares Value with Read.
 */
#include "editors/framework/html/ElementProperties.h"

#include "common/AsciiText.h"

#include <algorithm>
#include <map>

namespace {

// Attributes every element may have, then those of the tags the editor's
// users meet most.
const char* const kCommon[] = {"class", "id", "style", "title", "lang", "dir"};

const std::map<std::string, std::vector<const char*>>& ByTag()
{
    static const std::map<std::string, std::vector<const char*>> tags = {
        {"A", {"href", "name", "target", "rel"}},
        {"IMG", {"src", "alt", "width", "height", "border", "align", "hspace", "vspace", "usemap"}},
        {"TABLE", {"width", "height", "border", "cellpadding", "cellspacing", "align", "bgcolor", "background",
                   "frame", "rules", "summary"}},
        {"TR", {"align", "valign", "bgcolor", "height"}},
        {"TD", {"width", "height", "align", "valign", "bgcolor", "background", "colspan", "rowspan", "nowrap"}},
        {"TH", {"width", "height", "align", "valign", "bgcolor", "background", "colspan", "rowspan", "nowrap"}},
        {"P", {"align"}},
        {"DIV", {"align"}},
        {"HR", {"width", "size", "align", "noshade", "color"}},
        {"FONT", {"face", "size", "color"}},
        {"INPUT", {"type", "name", "value", "size", "maxlength", "checked"}},
        {"OBJECT", {"data", "type", "width", "height", "classid", "codebase"}},
        {"EMBED", {"src", "type", "width", "height"}},
    };
    return tags;
}

}  // namespace

std::vector<std::string> TElementProperties::PossibleAttributes(const std::string& tag)
{
    // The common attributes come first, then the tag's own; an unknown tag gets only the common
    // ones.
    std::vector<std::string> names(std::begin(kCommon), std::end(kCommon));
    // Table keys are upper-case, so "img" and "Img" both find the IMG entry.
    const auto found = ByTag().find(ascii_text::UpperCase(tag));
    if (found != ByTag().end())
        names.insert(names.end(), found->second.begin(), found->second.end());
    return names;
}

bool TElementProperties::Fill(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& specified,
                              bool showAll)
{
    tag_ = ascii_text::UpperCase(tag);
    rows_.clear();
    const auto hidden = [](const std::string& name) {
        return ascii_text::UpperCase(name).find("DESIGNTIME") != std::string::npos;
    };
    for (const auto& [name, value] : specified)
        if (!hidden(name))
            rows_.push_back({name, value, value});
    if (showAll) {
        for (const std::string& name : PossibleAttributes(tag_)) {
            // Names from PossibleAttributes are lower-case, so lowering the row name matches a
            // specified "ID" against "id". Rows added earlier in this loop are checked too.
            const bool listed = std::any_of(rows_.begin(), rows_.end(), [&](const TRow& row) {
                return ascii_text::LowerCase(row.Name) == name;
            });
            if (!listed)
                rows_.push_back({name, "", ""});
        }
    }
    // Sorting happens after the blank rows are added, so the indexes passed to SetValue refer to
    // this order. E.g. for IMG with only ID specified, align, alt and border come before ID.
    std::sort(rows_.begin(), rows_.end(), [](const TRow& a, const TRow& b) {
        return ascii_text::LowerCase(a.Name) < ascii_text::LowerCase(b.Name);
    });
    // Every element may carry the common attributes: only a missing element fails.
    return !tag_.empty();
}

void TElementProperties::SetValue(std::size_t row, const std::string& value)
{
    // An index outside the list is ignored.
    if (row < rows_.size())
        rows_[row].Value = value;
}

std::vector<std::pair<std::string, std::string>> TElementProperties::Changes() const
{
    std::vector<std::pair<std::string, std::string>> changes;
    // A blank row left empty, or a value typed back to what was read, is not reported.
    for (const TRow& row : rows_)
        if (row.Value != row.Read)
            changes.emplace_back(row.Name, row.Value);
    return changes;
}
