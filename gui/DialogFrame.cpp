#include "gui/DialogFrame.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVariant>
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

namespace {

// A view on a tab the user has not chosen yet counts: the window's size is the same on every tab.
// A page of a plain stack (the steps of a dialog, one after the other) counts only when shown.
bool OnATab(const QWidget* view, const QDialog& dialog)
{
    for (const QWidget* w = view->parentWidget(); w && w != &dialog; w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w) && qobject_cast<const QTabWidget*>(w->parentWidget()))
            return true;
    }
    return false;
}

bool IsView(const QWidget* widget)
{
    // Lists, trees, tables, texts and scrolled forms; and pages (a web view is no scroll area).
    return qobject_cast<const QAbstractScrollArea*>(widget) || widget->inherits("QWebEngineView");
}

}  // namespace

bool HasGrowingContent(const QDialog& dialog)
{
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (IsView(widget) && widget->window() == &dialog && (widget->isVisibleTo(&dialog) || OnATab(widget, dialog)))
            return true;
    }
    return false;
}

namespace {

constexpr const char* kSizeFixedHere = "tolvexDialogSizeFixed";

// A dialog the program gave a size keeps that size; any other takes its content's.
void FixSize(QDialog& dialog)
{
    if (dialog.minimumSize() != dialog.maximumSize()) {
        if (dialog.testAttribute(Qt::WA_Resized) || !dialog.layout()) {
            dialog.setFixedSize(dialog.size());
            dialog.setProperty(kSizeFixedHere, true);
        } else {
            dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
            dialog.layout()->activate();
        }
    }
    // A grip that cannot resize the window is not shown.
    dialog.setSizeGripEnabled(false);
    for (QStatusBar* bar : dialog.findChildren<QStatusBar*>())
        bar->setSizeGripEnabled(false);
}

// Hidden again, a dialog fixed at the size the program gave it takes the next size it is given.
void ReleaseSize(QDialog& dialog)
{
    if (!dialog.property(kSizeFixedHere).toBool())
        return;
    dialog.setProperty(kSizeFixedHere, QVariant());
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

}  // namespace

void ApplyOnShow(QObject* receiver, const QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !receiver->isWidgetType())
        return;
    auto* dialog = qobject_cast<QDialog*>(receiver);
    if (!dialog || !dialog->isWindow() || dialog->windowType() != Qt::Dialog)
        return;
    if (type == QEvent::Hide) {
        ReleaseSize(*dialog);
        return;
    }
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
        FixSize(*dialog);
}

}  // namespace DialogFrame
