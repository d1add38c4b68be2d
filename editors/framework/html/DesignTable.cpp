/*
 * Builds the script calls the design view runs for table commands, for selection status and for
 * HTML insertion.
 */
#include "editors/framework/html/DesignTable.h"

#include "editors/framework/html/DesignDocument.h"

namespace {

const char* CommandName(TTableCommand command)
{
    switch (command) {
    case TTableCommand::InsertRow: return "insertRow";
    case TTableCommand::InsertColumn: return "insertColumn";
    case TTableCommand::DeleteRow: return "deleteRow";
    case TTableCommand::DeleteColumn: return "deleteColumn";
    case TTableCommand::MergeCells: return "mergeCells";
    case TTableCommand::SplitCell: return "splitCell";
    }
    // An unlisted command gives an empty name, so the call is made with an empty command.
    return "";
}

}  // namespace

std::string TDesignTable::CommandScript(TTableCommand command)
{
    // InsertRow gives tolvexDesign.run("insertRow").
    return std::string("tolvexDesign.run(\"") + CommandName(command) + "\")";
}

std::string TDesignTable::StatusScript() { return "tolvexDesign.status()"; }

std::string TDesignTable::InsertHtmlScript(const std::string& html)
{
    // The HTML is passed as a quoted, escaped string literal, so its quotes and line breaks stay
    // inside the argument.
    return "tolvexDesign.insertHtml(" + TDesignDocument::ScriptString(html) + ")";
}
