#pragma once
// The runner window of a long operation (TLongOperation and its
// subclasses): it creates the operation with the caller's parameter list
// and a connection, starts it once it is on screen, and shows the log
// (levels 3 and 4 in red), the elapsed time, the transferred bytes and a
// progress bar. Cancel asks before it cancels; after the run the button
// reads Close and Preview is offered when the operation has a preview. The
// end is reported to the caller through OnSuccess or OnFailure, called when
// the window is freed.
//
// The operation runs on the GUI thread, as the core operations expect (they
// read the open catalog); every log line lets the window process its
// pending events, so the clock, Cancel and closing keep working during the
// run, and the operation sees a cancel at its next check.
//
// The log box is a plain text box, which lays out only the lines in view: a
// run may log one line for each of thousands of items, and a rich text box
// lays out (and, when it goes, takes apart) every line it holds. The lines
// wait for the next tick of the log's timer and go in together; the run's
// end and the continue question put in what waits at once.
//
// Three ways to run it:
//   modeless: window->CreatePublisher(...); window->StartProcess();
//             (freed by FreeProcessWindows once its operation has ended)
//   modal:    window.CreatePublisher(...); bool ok = window.ExecuteModal();
//   hidden:   window->CreatePublisher(...); window->PostStart();
#include "publishing/PublisherRunner.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TAbstractDBConnection;
class TAbstractPublisher;
class TCommonGui;
class TTranslation;

class TfrmDetailProcess : public QDialog, public TPublisherRunner {
    Q_OBJECT
public:
    using TParams = std::vector<std::string>;
    // Makes the operation with the window's parameter list, the connection
    // (null when there is none) and the window as its runner.
    using TPublisherFactory = std::function<std::unique_ptr<TAbstractPublisher>(
        TParams& params, TAbstractDBConnection* connection, TPublisherRunner& runner)>;
    using TCompletionHandler = std::function<void(TParams& params)>;

    // What the window needs of the program. Not owned.
    struct TEnvironment {
        TCommonGui* Gui = nullptr;
        // Null: texts stay English.
        const TTranslation* Translation = nullptr;
        // A second connection of the open catalog, with its transaction begun;
        // null (or no function) when no catalog is open.
        std::function<std::unique_ptr<TAbstractDBConnection>()> OpenSecondConnection;
        // Main-window notices of the operation.
        std::function<void(int itemId, int kind)> DataChanged;
        std::function<void()> ReopenCatalog;
    };

    explicit TfrmDetailProcess(TEnvironment environment, QWidget* parent = nullptr);
    ~TfrmDetailProcess() override;

    // Keeps the parameter list and creates the operation. Without a
    // connection the window opens (and owns) a second connection of the open
    // catalog; with none open the operation gets no connection.
    void CreatePublisher(TParams params, const TPublisherFactory& factory,
                         TAbstractDBConnection* connection = nullptr);
    TAbstractPublisher* GetPublisher() const { return publisher_.get(); }
    TParams& GetParams() { return params_; }

    void SetOnSuccess(TCompletionHandler handler) { onSuccess_ = std::move(handler); }
    void SetOnFailure(TCompletionHandler handler) { onFailure_ = std::move(handler); }
    // Called as soon as the operation's run has ended (the window may stay
    // open long after), with whether it succeeded.
    void SetOnRunEnded(std::function<void(bool succeeded)> handler) { onRunEnded_ = std::move(handler); }
    void ShowTransferPanel(bool show = true);

    // Modeless: shows the window and posts the start.
    void StartProcess();
    // Posts the start without showing the window (hidden runs).
    void PostStart();
    // Modal: shows the window, runs the operation; true when it succeeded.
    bool ExecuteModal();

    // Frees every runner window whose operation has ended (modal windows
    // are their callers'); a window still running is kept. The main window
    // calls it for its free-runner-windows notice; a finished modeless
    // window posts it itself.
    static void FreeProcessWindows();
    // Frees every modeless runner window now, finished or not; for the end
    // of the program, while what the windows' operations reach still
    // exists. TellCallers: each caller hears of its window's end as when a
    // window is freed (the parts its callbacks reach must exist); otherwise
    // the callbacks are dropped unheard. A window whose operation is on the
    // call stack cannot go: its run is cancelled and its callbacks dropped.
    static void FreeAllProcessWindows(bool tellCallers);
    // Closes every modeless runner window whose operation has ended, for the
    // catalog they worked on is closing: each caller hears of its window's
    // end now, while the catalog is still open, and the operation and its
    // connection go at once (the windows themselves a moment later), so that
    // nothing of the catalog outlives it. Windows still running are kept.
    static void CloseFinishedWindows();
    // Drops the callbacks of every modeless runner window unheard: what they
    // reach is being destroyed (the catalog's owner goes without the message
    // loop having ended), so no caller may be told any more.
    static void DropCallers();
    // Every runner window, shown or hidden, in creation order.
    static std::vector<TfrmDetailProcess*> ProcessWindows();
    // The runner window whose operation runs now (on the window thread's
    // stack, letting the windows work between its steps); null when none.
    static TfrmDetailProcess* RunningWindow();
    // The one check every run goes through: while an operation runs, another
    // may not start (its dialogs or its run would stop the first until they
    // end). True when one runs; a note over its window, which waits for
    // nothing, then says why nothing else started. Commands ask it before
    // their dialogs; every window asks it again when its run would start,
    // and a window refused so ends without running (modal: not accepted;
    // modeless or hidden: freed), its caller told of a failure.
    static bool RefusedWhileARunRuns();
    // Whether a runner window holds an operation that has not ended (running,
    // or made and not yet started): its catalog must stay open meanwhile.
    static bool AnyOperationUnfinished();
    // Asks the cancel question of every runner window whose operation has
    // not ended (and was not cancelled yet); each Yes cancels that run. True
    // when every such run is cancelled; at the first other answer false,
    // and the runs not asked yet go on.
    static bool AskToCancelUnfinished();

    bool IsFinished() const { return finished_; }
    // The window's run was refused because another ran (RefusedWhileARunRuns).
    bool WasRefused() const { return refused_; }
    bool IsRunning() const { return running_; }
    bool IsCancelPressed() const { return cancelPressed_; }

    // The parts tests and the shell reach.
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* PreviewButton() const { return previewButton_; }
    QPlainTextEdit* LogView() const { return log_; }
    // Every line of the log, those still waiting for the log's timer included.
    QStringList LogLines() const;
    QProgressBar* ProgressBar() const { return progress_; }
    QWidget* ProgressPanel() const { return progressPanel_; }
    QWidget* PreviewPanel() const { return previewPanel_; }
    QWidget* TransferPanel() const { return transferPanel_; }
    QString ElapsedText() const;
    QString SentText() const;
    QString ReceivedText() const;

    // ---- TPublisherRunner --------------------------------------------------------
    void AppendLogLine(const std::string& text, int level) override;
    void ProcessMessages() override;
    void SetProgressMax(int count) override;
    void StepProgress() override;
    void ShowTransferCounts(long long sent, long long received) override;
    TContinueResult AskContinue(const std::string& errorText, bool retryByItself) override;
    void PostDataChanged(int itemId, int kind) override;
    void PostReopenCatalog() override;
    void ShowWindow() override;
    void StopClock() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;

private:
    void BuildLayout();
    void Start();
    // Ends the window without running when another run runs (true), once.
    bool RefuseStart();
    void CancelOrClose();
    void PressPreview();
    void UpdateClock();
    // Puts the lines waiting for the log box at its end and shows the last.
    void FlushLog();
    void PostFreeProcessWindows();
    // Out of the list of runner windows; the caller told of the end; the
    // operation and its connection freed, and no callback left to call.
    void ReleaseOperation();
    // Asks the operation's cancel question; true when the user said Yes and the run was cancelled.
    bool AskAndCancel();
    QString Tr(const std::string& text) const;

    TEnvironment environment_;
    bool cancelPressed_ = false;
    bool finished_ = false;
    bool running_ = false;
    bool modal_ = false;
    bool refused_ = false;
    // The quit key was pressed during the run and the run cancelled.
    bool quitAsked_ = false;
    QDateTime startTime_;
    // How long the run waited for answers to the cancel question.
    qint64 heldMs_ = 0;
    // When the run's work ended (the clock shows no time after it).
    std::optional<QDateTime> endTime_;
    TParams params_;
    std::unique_ptr<TAbstractDBConnection> ownedConnection_;
    std::unique_ptr<TAbstractPublisher> publisher_;
    TCompletionHandler onSuccess_;
    TCompletionHandler onFailure_;
    std::function<void(bool succeeded)> onRunEnded_;

    // A line of the log not yet in the log box.
    struct TPendingLine {
        QString Text;
        bool Error = false;
    };
    std::vector<TPendingLine> pendingLog_;
    QTimer* logTimer_ = nullptr;

    QPlainTextEdit* log_ = nullptr;
    QWidget* progressPanel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* clock_ = nullptr;
    QWidget* transferPanel_ = nullptr;
    QLabel* sent_ = nullptr;
    QLabel* received_ = nullptr;
    QWidget* previewPanel_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* clockTimer_ = nullptr;
};
