#pragma once
// The properties panel of the WYSIWYG template editor, without widgets: the
// selected element's attributes as rows (name, value, whether the value may
// be edited), the element's inner HTML for the source box, and the script
// that writes an edited value back into the page.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TTemplateElementProperties {
public:
    struct TRow {
        std::string Name;
        std::string Value;
        bool Editable = false;
    };

    // No element: no rows, an empty source.
    void Clear();
    // Fills the panel from the selected element (its tag, its attributes in
    // document order, its inner HTML). Editable says whether the design may
    // be changed at all. False when nothing changed since the last fill, so
    // that a refresh never disturbs a value being typed.
    bool Fill(const std::string& tag, const std::vector<std::pair<std::string, std::string>>& attributes,
              const std::string& source, bool editable);
    bool HasElement() const { return !tag_.empty(); }
    const std::string& Tag() const { return tag_; }
    const std::vector<TRow>& Rows() const { return rows_; }
    const std::string& Source() const { return source_; }

    // A value typed into row Row: the attribute to write (name, value), or
    // nothing when the row cannot be edited or the value did not change.
    std::optional<std::pair<std::string, std::string>> Edit(std::size_t row, const std::string& value);

    // The page script that sets the attribute Name = Value on the element
    // the panel shows. True when it was written; false when the element
    // left the page.
    static std::string WriteScript(const std::string& name, const std::string& value);

private:
    std::string tag_;
    std::vector<TRow> rows_;
    std::string source_;
};
