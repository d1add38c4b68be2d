#pragma once
// The one QApplication of the shell tests (offscreen), created before the
// first test runs; and a helper that acts on the next modal window.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs Act on the modal window that the next call opens, once the event
// loop shows it.
inline void OnNextModal(std::function<void(QWidget*)> act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
            *poll = nullptr;  // ends the cycle of owners (this call runs on the timer's copy)
        } else
            QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Answers an open file chooser with a file as a user does who types its whole
// path in the name box and presses Open; true when the chooser closed on it.
// selectFile() alone depends on the chooser's folder listing, which fills in
// on a thread of its own: until it has, a chooser whose name box has the focus
// takes nothing, and its Open does nothing.
inline bool ChooseInFileDialog(QFileDialog& dialog, const QString& path)
{
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit"))
        name->setText(path);
    else
        dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();  // what its Open button does
    if (!dialog.isVisible())
        return true;
    static_cast<QDialog&>(dialog).reject();
    return false;
}
