#include "gui/DialogFrame.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QWindow>

namespace DialogFrame {

unsigned FlagsOfDialog(unsigned flags)
{
    const Qt::WindowFlags in = Qt::WindowFlags::fromInt(static_cast<int>(flags));
    // Without CustomizeWindowHint the window manager's own set applies, with its close control;
    // with it, the dialog chose whether it has one.
    const bool close = !in.testFlag(Qt::CustomizeWindowHint) || in.testFlag(Qt::WindowCloseButtonHint);
    Qt::WindowFlags out = in & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowShadeButtonHint);
    out |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (close)
        out |= Qt::WindowCloseButtonHint;
    return static_cast<unsigned>(out.toInt());
}

bool HasGrowingContent(const QDialog& dialog)
{
    for (const QAbstractScrollArea* view : dialog.findChildren<QAbstractScrollArea*>()) {
        if (view->window() == &dialog && view->isVisibleTo(&dialog))
            return true;
    }
    return false;
}

namespace {

void FixAtContentSize(QDialog& dialog)
{
    if (dialog.minimumSize() == dialog.maximumSize())
        return;
    if (QLayout* layout = dialog.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->activate();
    } else {
        dialog.setFixedSize(dialog.size());
    }
}

}  // namespace

void ApplyOnShow(QObject* receiver, const QEvent* event)
{
    if (event->type() != QEvent::Show || !receiver->isWidgetType())
        return;
    auto* dialog = qobject_cast<QDialog*>(receiver);
    if (!dialog || !dialog->isWindow() || dialog->windowType() != Qt::Dialog)
        return;
    // The show event comes before the window is mapped: the window manager reads the flags and
    // the size limits set here when it frames the window.
    const auto flags = Qt::WindowFlags::fromInt(
        static_cast<int>(FlagsOfDialog(static_cast<unsigned>(dialog->windowFlags().toInt()))));
    if (flags != dialog->windowFlags()) {
        dialog->overrideWindowFlags(flags);
        if (QWindow* window = dialog->windowHandle())
            window->setFlags(flags);
    }
    if (!HasGrowingContent(*dialog))
        FixAtContentSize(*dialog);
}

}  // namespace DialogFrame
