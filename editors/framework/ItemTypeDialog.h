#pragma once
// Opens the dialog that an item type's editor list names (the season and
// the room price dialogs, the package entry dialog) in an editor window of
// its own, on the frame's editing connection, with Params as its parameter
// list in both directions; true when the user accepted it.
#include <functional>
#include <string>
#include <vector>

class TTolvexFrameEditor;

bool RunItemTypeDialog(TTolvexFrameEditor& frame, int itemType, std::vector<std::string>& params);
// The same for a dialog editor named directly (no item type lists it).
bool RunNamedDialog(TTolvexFrameEditor& frame, const std::string& editorName, std::vector<std::string>& params);

// Opens a dialog through Open (on Params, in both directions; true when the
// user accepted it) until Apply takes what it answered (it returns no error)
// or the user cancels the dialog (false). A dialog that refuses its own
// answer sets "reedit" and is opened again at once on what was typed; each
// refusal of Apply is shown and the dialog opened again on its answer, or on
// Again(answer) when given.
bool RunDialogUntilApplied(const std::function<bool(std::vector<std::string>&)>& open,
                           std::vector<std::string> params,
                           const std::function<std::string(const std::vector<std::string>&)>& apply,
                           const std::function<std::vector<std::string>(const std::vector<std::string>&)>& again = {});

// RunItemTypeDialog until Apply takes what the dialog answered (it returns
// no error) or the user cancels the dialog (false). Each refusal is shown
// and the dialog opened again on its answer, or on Again(answer) when given
// (a dialog whose start values are keyed apart from its answer).
bool RunItemTypeDialogUntilApplied(TTolvexFrameEditor& frame, int itemType, std::vector<std::string> params,
                                   const std::function<std::string(const std::vector<std::string>&)>& apply,
                                   const std::function<std::vector<std::string>(const std::vector<std::string>&)>&
                                       again = {});
