#include "editors/business/DialogProblem.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "gui/UiText.h"

#include <QLabel>

namespace dialog_problem {

QLabel* NewLabel(QWidget& dialog)
{
    auto* label = new QLabel(&dialog);
    label->setObjectName("lblProblem");
    label->setStyleSheet("color: #a00000");
    return label;
}

void Show(TTolvexFrameEditor& frame, QLabel& label, const std::string& problem)
{
    label.setText(UiText::Q(problem));
    // The dialog's OK follows the modified state.
    frame.ClearModified();
    if (problem.empty())
        frame.SetModified();
    else
        frame.GetContext()->SetModified(false);
}

}  // namespace dialog_problem
