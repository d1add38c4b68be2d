/*
 * Runs dialog editors on the frame's editing connection. Each run builds a local item editor from
 * the frame context's services, points it at that context's connection and opens it by item type
 * or by editor name on the parameter list. The retry loop wraps any such opener and decides after
 * each pass whether to open again, finish or give up.
 */
#include "editors/framework/ItemTypeDialog.h"

#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/FrameContext.h"

bool RunItemTypeDialog(TTolvexFrameEditor& frame, int itemType, std::vector<std::string>& params)
{
    TItemEditingContext& context = *frame.GetContext();
    TTolvexItemEditor dialog(context.Services(), nullptr);
    dialog.SetConnection(&context.GetConnection());
    dialog.PrepareOpen(0, 0, "", "");
    return dialog.OpenItem(-1, -1, itemType, &params, 0);
}

bool RunNamedDialog(TTolvexFrameEditor& frame, const std::string& editorName, std::vector<std::string>& params)
{
    TItemEditingContext& context = *frame.GetContext();
    TTolvexItemEditor dialog(context.Services(), nullptr);
    dialog.SetConnection(&context.GetConnection());
    dialog.PrepareOpen(0, 0, "", "");
    return dialog.OpenItemWithEditor(-1, -1, -1, editorName, "", &params);
}

bool RunDialogUntilApplied(const std::function<bool(std::vector<std::string>&)>& open,
                           std::vector<std::string> params,
                           const std::function<std::string(const std::vector<std::string>&)>& apply,
                           const std::function<std::vector<std::string>(const std::vector<std::string>&)>& again)
{
    for (;;) {
        // A refusal of the pass before is not this pass's.
        if (!ValueOfName(params, "reedit").empty())
            editor_params::SetValue(params, "reedit", "");
        if (!open(params))
            return false;
        // The dialog refused its own answer, so it is opened again on what was typed and Apply is
        // not called.
        if (!ValueOfName(params, "reedit").empty())
            continue;
        const std::string error = apply(params);
        if (error.empty())
            return true;
        // Apply's error is shown before reopening; without Again the dialog reopens on the params
        // it just answered.
        ShowFrameError(error);
        if (again)
            params = again(params);
    }
}

bool RunItemTypeDialogUntilApplied(TTolvexFrameEditor& frame, int itemType, std::vector<std::string> params,
                                   const std::function<std::string(const std::vector<std::string>&)>& apply,
                                   const std::function<std::vector<std::string>(const std::vector<std::string>&)>&
                                       again)
{
    // Frame is captured by reference, so it must outlive the loop; params are moved into the
    // loop's own copy.
    return RunDialogUntilApplied(
        [&frame, itemType](std::vector<std::string>& answer) { return RunItemTypeDialog(frame, itemType, answer); },
        std::move(params), apply, again);
}
