#include "editors/business/DialogProblem.h"

#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "gui/UiText.h"

#include <QLabel>
#include <QSizePolicy>

namespace dialog_problem {

QLabel* NewLabel(QWidget& dialog)
{
    auto* label = new QLabel(&dialog);
    label->setObjectName("lblProblem");
    label->setStyleSheet("color: #a00000");
    // The dialog keeps its size while a problem comes and goes: the line
    // wraps within the width the fields give, never widening the dialog, and
    // its height is kept for three lines, so the buttons stay under the mouse.
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(3 * label->fontMetrics().lineSpacing());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
