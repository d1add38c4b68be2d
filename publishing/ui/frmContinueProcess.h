#pragma once
// The continue dialog: after a failed step of a long operation it shows the
// error and offers Retry, Ignore and Cancel; nobody answering, it presses
// Retry by itself when its countdown (TContinueCountdown) runs out, unless
// it was made to wait for an answer. It cannot be closed but by one of its
// buttons; a dialog that ends without one (its event loop could not run,
// the program is quitting) answers Cancel, so no run retries unseen.
#include "publishing/ContinueCountdown.h"
#include "publishing/PublisherRunner.h"

#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TTranslation;

class TfrmContinueProcess : public QDialog {
    Q_OBJECT
public:
    // TickMs: the countdown's step (a second; tests shorten it). RetryByItself
    // false: no countdown; the dialog waits for a button.
    TfrmContinueProcess(const std::string& errorText, const TTranslation* translation, QWidget* parent = nullptr,
                        int tickMs = 1000, bool retryByItself = true);

    // Shows the dialog modally; the button pressed and whether it was pressed by the countdown.
    TContinueResult Ask();

    QPushButton* RetryButton() const { return retry_; }
    QPushButton* IgnoreButton() const { return ignore_; }
    QPushButton* CancelButton() const { return cancel_; }
    QString CountdownText() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void TimerStep();
    void UpdateCountdownLabel();
    void Press(int answer, bool automatic);
    QString Tr(const char* text) const;

    const TTranslation* translation_;
    TContinueCountdown countdown_;
    // Until a button is pressed: nobody answered, and the run stops.
    TContinueResult result_{caCancel, true};
    QLabel* countdownLabel_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* ignore_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* timer_ = nullptr;
};
