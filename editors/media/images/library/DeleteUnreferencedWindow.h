#pragma once
// The progress window of "Delete All Unreferenced": its caption ("Deleting
// Images", "Deleting Binary Objects"), a caption line ("Checking Image:"
// for pictures, none for objects), the name of the item being checked, a
// bar and "Cancel". The run (TMediaUsage::DeleteUnreferenced) goes on a
// pool thread (RunOffThread) while the window's thread shows the item it
// is at and keeps painting; each item the run comes to answers false once
// "Cancel" was pressed or the window closed, and the window closes when the
// run has ended.
//
// The window lives on its caller's stack: it has no parent (a parent could
// be freed first, and free it a second time); it shows above the window of
// Over. While the run goes on, the main window's messages wait (a
// TWindowWait).
#include "catalog/media/MediaUsage.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

class TDeleteUnreferencedWindow : public QDialog {
    Q_OBJECT
public:
    TDeleteUnreferencedWindow(TMediaKind kind, const QWidget* over);

    // The run's work, given the progress that it tells before each item.
    using TRun = std::function<TMediaUsage::TResult(const TMediaUsage::TProgress& progress)>;
    // Shows the window and runs Run on a pool thread until it has ended
    // (what it holds must stay until then); its result, or its exception
    // raised again here.
    TMediaUsage::TResult RunOffThread(const TRun& run);

    bool Cancelled() const { return cancelled_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* ItemLabel() const { return item_; }
    // Told after each item shown; once set, the run waits at each item
    // until the window has shown it and told this (a test presses "Cancel"
    // here, before the run looks at the item).
    std::function<void(int done)> OnStep;

protected:
    void reject() override;

private:
    void Show(int done, int count, const std::string& name);

    QLabel* item_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::atomic<bool> cancelled_{false};
};
