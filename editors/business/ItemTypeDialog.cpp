/*
 * Opens an item editor on the frame's connection to fill a parameter list, chosen either by item
 * type or by editor name. RunItemTypeDialogUntilApplied repeats the dialog until an apply callback
 * accepts the parameters or the user cancels, and shows each refusal in between.
 */
#include "editors/business/ItemTypeDialog.h"

#include "editors/framework/TolvexControlClass.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/FrameContext.h"

bool RunItemTypeDialog(TTolvexFrameEditor& frame, int itemType, std::vector<std::string>& params)
{
    TTolvexControlClass& context = *frame.GetContext();
    // Each run makes a fresh editor with no parent object. Params goes in by address, so the
    // dialog works on the caller's own vector.
    TTolvexItemEditor dialog(context.Services(), nullptr);
    dialog.SetConnection(&context.GetConnection());
    dialog.PrepareOpen(0, 0, "", "");
    return dialog.OpenItem(-1, -1, itemType, &params, 0);
}

bool RunNamedDialog(TTolvexFrameEditor& frame, const std::string& editorName, std::vector<std::string>& params)
{
    TTolvexControlClass& context = *frame.GetContext();
    TTolvexItemEditor dialog(context.Services(), nullptr);
    dialog.SetConnection(&context.GetConnection());
    dialog.PrepareOpen(0, 0, "", "");
    return dialog.OpenItemWithEditor(-1, -1, -1, editorName, "", &params);
}

bool RunItemTypeDialogUntilApplied(TTolvexFrameEditor& frame, int itemType, std::vector<std::string> params,
                                   const std::function<std::string(const std::vector<std::string>&)>& apply,
                                   const std::function<std::vector<std::string>(const std::vector<std::string>&)>&
                                       again)
{
    for (;;) {
        if (!RunItemTypeDialog(frame, itemType, params))
            return false;
        // Apply returns a refusal text, which is empty when it took the parameters. Again, when
        // given, rewrites the parameters for the next run; otherwise they are shown again as they
        // were.
        const std::string error = apply(params);
        if (error.empty())
            return true;
        ShowFrameError(error);
        if (again)
            params = again(params);
    }
}
