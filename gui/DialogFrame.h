#pragma once
// How every dialog of the program is framed, decided in one place as each one is shown: a title
// and (unless the dialog turned it off) a close control, never a minimise or maximise control;
// and a dialog whose content cannot use more room (a form of fields, check boxes and buttons) is
// fixed at its content's size, so the window manager gives it no resize handle and no maximise.
// A dialog showing a list, tree, text or page view (or holding one on a tab) keeps its resizing;
// a fixed one the program gave a size of its own keeps that size.
// TTolvexApplication calls it for every dialog's show event.
class QDialog;
class QEvent;
class QObject;

namespace DialogFrame {

// The window flags a dialog with these flags is shown with.
unsigned FlagsOfDialog(unsigned flags);
// Whether the dialog shows content that grows with the window.
bool HasGrowingContent(const QDialog& dialog);
// For a show event of a dialog window (before the window is mapped): applies the frame above; a
// hide event lets a dialog fixed at the program's size take another before it shows again.
void ApplyOnShow(QObject* receiver, const QEvent* event);

}  // namespace DialogFrame
