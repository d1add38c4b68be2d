/*
 * Declares the options editor that shows the initial settings frame alone, at a fixed preferred
 * size.
 */
#include "editors/site/options/InitEditor.h"

#include "editors/framework/FrameClass.h"
#include "editors/site/options/FrameInitEditor.h"
#include "editors/site/options/FrameInitEditorModel.h"

namespace {

const TFrameClassOf<TFrameInitEditor> kInitFrame("", "TFrameInitEditor");

}  // namespace

// One tab, "Init", built from the TFrameInitEditor frame class for the editing roles.
TInitEditor::TInitEditor(std::string name, std::string params)
    : TTabsEditor(std::move(name), std::move(params), {{"Init", "InitEditor-init", &kInitFrame, {}}}, kEditingRoles,
                      true)
{
}

// The size comes from the frame model's constants, not from the frame's layout.
void TInitEditor::GetPreferredSize(int& width, int& height) const
{
    width = TFrameInitEditorModel::kPreferredWidth;
    height = TFrameInitEditorModel::kPreferredHeight;
}
