#include "shell/CodeKeyFilter.h"

#include "gui/ControlOperations.h"
#include "gui/FieldInput.h"
#include "gui/UiText.h"

#include <QKeyEvent>
#include <QLineEdit>

using UiText::Tr;

void TCodeKeyFilter::Install(QLineEdit* edit)
{
    edit->installEventFilter(new TCodeKeyFilter(edit));
    // What the filter does not make a code character reaches the field, whose
    // rule refuses it (a paste too) with a note that names the field.
    TFieldInput::Characters(*edit, QRegularExpression("[a-z0-9_-]*"), Tr("a-z, 0-9, \"-\" and \"_\""));
}

bool TCodeKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Keys without a character (moving, deleting, shortcuts) pass as they are.
    if (!edit || key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QChar typed = key->text().at(0);
    if (typed.unicode() < 32 && typed.unicode() != 8)
        return false;
    const QChar original = typed;
    ControlOperations::FilterCodeKey(typed);
    if (typed == original || typed.isNull())
        return false;
    edit->insert(QString(typed));
    return true;
}
