/*
 * Turns the insert-table dialog's field texts into parameters and checks its numbers. Save writes
 * only the fields that hold some non-blank text. Problems runs each numeric field through
 * TNumberRule with a translated caption and joins the refusals, one line per field.
 */
#include "editors/site/html/dialogs/InsertTableAnswers.h"

#include "catalog/TranslatedText.h"
#include "editors/framework/NumberRule.h"

void TInsertTableAnswers::Save(TDialogParams& params) const
{
    const auto put = [&params](const char* name, const std::string& text) {
        // A text of only spaces, tabs or line breaks is left out, so such a field leaves no key at
        // all; a text that does go in keeps its surrounding spaces.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            params.Set(name, text);
    };
    put("TableCaption", TableCaption);
    put("NumberRows", NumberRows);
    put("NumberColumns", NumberColumns);
    put("BorderThickness", BorderThickness);
    // Example: a Width of "50" in per cent is written as "50%", "50%" stays "50%", and in pixels
    // the text goes in as typed.
    put("Width", WidthInPercent && Width.find('%') == std::string::npos ? Width + "%" : Width);
    put("CellPadding", CellPadding);
    // "CellSpaceing" is the name the table insertion has always read.
    put("CellSpaceing", CellSpacing);
    put("Attributes", Attributes);
    if (FixedWidthColumns)
        params.Set("FixedWidthColumns", "yes");
}

std::string TInsertTableAnswers::Problems() const
{
    // The table insertion takes no more than 10000 rows or columns.
    const TNumberRule::TField count{"", TNumberRule::TKind::Whole, 1, 10000, false};
    const TNumberRule::TField size{"", TNumberRule::TKind::Whole, 0, std::nullopt, true};
    const struct {
        const char* caption;
        const std::string& text;
        const TNumberRule::TField& field;
    } fields[] = {{"Number Rows", NumberRows, count},
                  {"Number Columns", NumberColumns, count},
                  {"Cell Padding", CellPadding, size},
                  {"Cell Spacing", CellSpacing, size},
                  {"Border Thickness", BorderThickness, size}};
    std::string problems;
    bool noTable = false;
    for (const auto& entry : fields) {
        TNumberRule::TField field = entry.field;
        field.Caption = translated_text::Text(entry.caption);
        const std::string refusal = TNumberRule::Refusal(entry.text, field);
        if (refusal.empty())
            continue;
        problems += (problems.empty() ? "" : "\n") + refusal;
        // The entry's rule is compared by address, so only the rows and columns entries, which
        // both refer to count, set noTable.
        noTable = noTable || &entry.field == &count;
    }
    if (noTable)
        problems += "\n" + translated_text::Text("Without a number of rows and of columns no table is inserted.");
    return problems;
}
