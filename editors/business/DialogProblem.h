#pragma once
// The line under a dialog frame's fields that says why what was typed cannot
// be taken, and the dialog's OK following it: the frame is modified (OK
// enabled) only while there is no problem.
#include <string>

class QLabel;
class QWidget;
class TTolvexFrameEditor;

namespace dialog_problem {

// The empty line ("lblProblem", in dark red), a child of Dialog.
QLabel* NewLabel(QWidget& dialog);
// Shows Problem (empty: none) on Label and lets the dialog's OK follow it.
void Show(TTolvexFrameEditor& frame, QLabel& label, const std::string& problem);

}  // namespace dialog_problem
