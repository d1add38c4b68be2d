#pragma once
// The progress window of "Delete All Unreferenced": its caption ("Deleting
// Images", "Deleting Binary Objects"), a caption line ("Checking Image:"
// for pictures, none for objects), the name of the item being checked, a
// bar and "Cancel". The run (TMediaUsage::DeleteUnreferenced) tells Step
// before each item; Step shows it, lets the window's events run (so that
// "Cancel" and painting work between items) and answers false once
// "Cancel" was pressed or the window closed.
#include "catalog/media/MediaUsage.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

class TDeleteUnreferencedWindow : public QDialog {
    Q_OBJECT
public:
    TDeleteUnreferencedWindow(TMediaKind kind, QWidget* parent);

    bool Step(int done, int count, const std::string& name);
    bool Cancelled() const { return cancelled_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* ItemLabel() const { return item_; }
    // Told after each step (a test presses "Cancel" here).
    std::function<void(int done)> OnStep;

protected:
    void reject() override;

private:
    QLabel* item_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};
