#include "publishing/ui/frmDetailProcess.h"

#include "common/CommonGui.h"
#include "common/StallRecorder.h"
#include "common/Translation.h"
#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmContinueProcess.h"
#include "gui/MessageBox.h"
#include "gui/UiText.h"
#include "gui/WindowWait.h"
#include "storage/AbstractDBConnection.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Every runner window, in creation order (the screen's list of forms).
std::vector<QPointer<TfrmDetailProcess>>& Windows()
{
    static std::vector<QPointer<TfrmDetailProcess>> windows;
    return windows;
}

// How long a log line may wait to be shown with the lines after it.
constexpr int kLogTickMs = 100;

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TfrmDetailProcess::TfrmDetailProcess(TEnvironment environment, QWidget* parent)
    : QDialog(parent), environment_(std::move(environment)), startTime_(QDateTime::currentDateTime())
{
    Windows().emplace_back(this);
    setWindowTitle(Tr("Process ..."));
    BuildLayout();
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &TfrmDetailProcess::UpdateClock);
    clockTimer_->start();
    logTimer_ = new QTimer(this);
    logTimer_->setSingleShot(true);
    logTimer_->setInterval(kLogTickMs);
    connect(logTimer_, &QTimer::timeout, this, &TfrmDetailProcess::FlushLog);
}

TfrmDetailProcess::~TfrmDetailProcess()
{
    ReleaseOperation();
}

void TfrmDetailProcess::ReleaseOperation()
{
    auto& windows = Windows();
    std::erase_if(windows, [this](const QPointer<TfrmDetailProcess>& w) { return w.isNull() || w == this; });
    // The caller hears of the end first, while everything is still there.
    if (publisher_) {
        if (publisher_->Succeeded()) {
            if (onSuccess_)
                onSuccess_(params_);
        } else if (onFailure_) {
            onFailure_(params_);
        }
    }
    onSuccess_ = nullptr;
    onFailure_ = nullptr;
    onRunEnded_ = nullptr;
    // The operation works on the parameter list and the connection: it goes first.
    publisher_.reset();
    ownedConnection_.reset();
}

void TfrmDetailProcess::BuildLayout()
{
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Nothing is undone in a log: no step of its filling is kept.
    log_->document()->setUndoRedoEnabled(false);

    progressPanel_ = new QWidget(this);
    progress_ = new QProgressBar(progressPanel_);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    auto* progressLayout = new QHBoxLayout(progressPanel_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progress_);
    progressPanel_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(log_, 1);
    left->addWidget(progressPanel_);

    clock_ = new QLabel(QStringLiteral("00:00:00"), this);
    QFont clockFont = clock_->font();
    clockFont.setPointSize(clockFont.pointSize() + 4);
    clock_->setFont(clockFont);

    transferPanel_ = new QWidget(this);
    sent_ = new QLabel(QStringLiteral("0"), transferPanel_);
    received_ = new QLabel(QStringLiteral("0"), transferPanel_);
    auto* transferLayout = new QVBoxLayout(transferPanel_);
    transferLayout->setContentsMargins(0, 8, 0, 0);
    transferLayout->addWidget(BoldLabel(Tr("Sent (bytes)"), transferPanel_));
    transferLayout->addWidget(sent_);
    transferLayout->addWidget(BoldLabel(Tr("Received (bytes)"), transferPanel_));
    transferLayout->addWidget(received_);
    transferPanel_->hide();

    previewPanel_ = new QWidget(this);
    previewButton_ = new QPushButton(Tr("Preview"), previewPanel_);
    auto* previewLayout = new QVBoxLayout(previewPanel_);
    previewLayout->setContentsMargins(0, 8, 0, 0);
    previewLayout->addWidget(previewButton_);
    previewPanel_->hide();
    connect(previewButton_, &QPushButton::clicked, this, &TfrmDetailProcess::PressPreview);

    cancelButton_ = new QPushButton(Tr("Cancel"), this);
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &TfrmDetailProcess::CancelOrClose);

    auto* right = new QVBoxLayout;
    right->addWidget(BoldLabel(Tr("Time Elapsed"), this));
    right->addWidget(clock_);
    right->addWidget(transferPanel_);
    right->addWidget(previewPanel_);
    right->addStretch(1);
    right->addWidget(cancelButton_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    resize(600, 360);
}

void TfrmDetailProcess::CreatePublisher(TParams params, const TPublisherFactory& factory,
                                        TAbstractDBConnection* connection)
{
    params_ = std::move(params);
    if (!connection && environment_.OpenSecondConnection) {
        ownedConnection_ = environment_.OpenSecondConnection();
        connection = ownedConnection_.get();
    }
    publisher_ = factory(params_, connection, *this);
}

void TfrmDetailProcess::ShowTransferPanel(bool show)
{
    transferPanel_->setVisible(show);
}

bool TfrmDetailProcess::RefuseStart()
{
    if (refused_ || !publisher_ || !RefusedWhileARunRuns())
        return refused_;
    refused_ = true;
    finished_ = true;
    clockTimer_->stop();
    cancelButton_->setText(Tr("Close"));
    hide();
    if (!modal_)
        PostFreeProcessWindows();
    return true;
}

void TfrmDetailProcess::StartProcess()
{
    if (RefuseStart())
        return;
    show();
    PostStart();
}

void TfrmDetailProcess::PostStart()
{
    QMetaObject::invokeMethod(this, &TfrmDetailProcess::Start, Qt::QueuedConnection);
}

bool TfrmDetailProcess::ExecuteModal()
{
    modal_ = true;
    // The program's quit key is the main window's, which this window blocks
    // while it is up: here it asks to cancel the run, and the program is
    // closed once the cancelled run has ended.
    auto* quit = new QShortcut(this);
    // Ctrl+Q also where the platform's key scheme binds nothing to quitting.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setKeys(keys);
    connect(quit, &QShortcut::activated, this, [this] {
        if (finished_) {
            CancelOrClose();
            return;
        }
        if (cancelPressed_ || AskAndCancel())
            quitAsked_ = true;
    });
    if (RefuseStart())
        return false;
    PostStart();
    const int result = exec();
    return result == QDialog::Accepted;
}

void TfrmDetailProcess::Start()
{
    cancelPressed_ = false;
    finished_ = false;
    // Another run on the stack (a window started from within it, or two
    // started before either ran): this one does not run at all.
    if (refused_ || RefuseStart()) {
        if (modal_)
            done(QDialog::Rejected);
        return;
    }
    if (!publisher_) {
        finished_ = true;
        clockTimer_->stop();
        cancelButton_->setText(Tr("Close"));
        return;
    }
    progressPanel_->setVisible(publisher_->ShowProgressBar());
    running_ = true;
    bool returned = false;
    std::string failure;
    try {
        publisher_->Run();
        returned = true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    running_ = false;
    // The clock shows the whole run, also one that never let it tick.
    StopClock();
    FlushLog();
    if (onRunEnded_)
        onRunEnded_(returned && publisher_->Succeeded());
    if (returned && ((publisher_->AutoClose() && publisher_->Succeeded()) || !isVisible() ||
                     (quitAsked_ && cancelPressed_))) {
        finished_ = true;
        if (modal_)
            done(publisher_->Succeeded() ? QDialog::Accepted : QDialog::Rejected);
        else
            PostFreeProcessWindows();
        // The program was asked to quit during the run: it is asked again now that the run has ended.
        if (quitAsked_ && cancelPressed_ && parentWidget())
            QTimer::singleShot(0, parentWidget()->window(), &QWidget::close);
    }
    finished_ = true;
    clockTimer_->stop();
    cancelButton_->setText(Tr("Close"));
    if (!returned) {
        // What the operation raised reaches the user as the program's other errors do.
        if (environment_.Gui)
            environment_.Gui->ShowError(failure, false);
        if (!isVisible() && !modal_)
            PostFreeProcessWindows();
        return;
    }
    if (publisher_->HasPreview() && isVisible())
        previewPanel_->show();
}

void TfrmDetailProcess::CancelOrClose()
{
    if (finished_) {
        if (modal_)
            done(publisher_ && publisher_->Succeeded() ? QDialog::Accepted : QDialog::Rejected);
        else
            PostFreeProcessWindows();
        return;
    }
    if (!cancelPressed_)
        AskAndCancel();
}

bool TfrmDetailProcess::AskAndCancel()
{
    if (!publisher_ || !environment_.Gui)
        return false;
    // The run waits for the answer: work of its own beside this thread too,
    // which a Yes cancels before it is let go. The clock waits with it.
    publisher_->SetHeld(true);
    const bool clockWasRunning = clockTimer_->isActive();
    clockTimer_->stop();
    const QDateTime asked = QDateTime::currentDateTime();
    const int answer = environment_.Gui->AskYesNoCancel(publisher_->GetText(1));
    if (!endTime_)
        heldMs_ += asked.msecsTo(QDateTime::currentDateTime());
    if (clockWasRunning && !finished_)
        clockTimer_->start();
    // Pressed again while the question was open: the run is cancelled once.
    if (answer == mrYes && !cancelPressed_ && !finished_) {
        cancelPressed_ = true;
        publisher_->Cancel();
        cancelButton_->setText(Tr("Close"));
    }
    publisher_->SetHeld(false);
    return answer == mrYes;
}

void TfrmDetailProcess::PressPreview()
{
    if (publisher_ && publisher_->Preview() == 1)
        CancelOrClose();
}

void TfrmDetailProcess::closeEvent(QCloseEvent* event)
{
    if (finished_ || !publisher_) {
        event->accept();
        // A finished window that is closed ends as by its Close button.
        if (finished_ && modal_)
            done(publisher_ && publisher_->Succeeded() ? QDialog::Accepted : QDialog::Rejected);
        else if (finished_)
            PostFreeProcessWindows();
        return;
    }
    if (cancelPressed_ || AskAndCancel()) {
        // Hidden, not freed: the run ends first, and then frees the window.
        event->accept();
        return;
    }
    event->ignore();
}

void TfrmDetailProcess::reject()
{
    // Escape and the window manager act as closing the window.
    close();
}

void TfrmDetailProcess::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // While the run lasts the window stays in front of the main window, not
    // in front of a window of its own (the note that another run waits).
    const auto ownWindowActive = [this] {
        for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
            if (w == this)
                return true;
        return false;
    };
    if (event->type() == QEvent::ActivationChange && running_ && isVisible() && !isActiveWindow() &&
        !QApplication::activeModalWidget() && !ownWindowActive())
        raise();
}

void TfrmDetailProcess::StopClock()
{
    if (endTime_)
        return;
    endTime_ = QDateTime::currentDateTime();
    clockTimer_->stop();
    UpdateClock();
}

void TfrmDetailProcess::UpdateClock()
{
    // The time the run waited for the cancel question's answer is not the run's.
    const QDateTime until = endTime_.value_or(QDateTime::currentDateTime());
    const qint64 seconds = std::max<qint64>(0, startTime_.msecsTo(until) - heldMs_) / 1000;
    clock_->setText(QStringLiteral("%1:%2:%3")
                        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                        .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

QString TfrmDetailProcess::ElapsedText() const
{
    return clock_->text();
}

QString TfrmDetailProcess::SentText() const
{
    return sent_->text();
}

QString TfrmDetailProcess::ReceivedText() const
{
    return received_->text();
}

void TfrmDetailProcess::PostFreeProcessWindows()
{
    QTimer::singleShot(0, qApp, &TfrmDetailProcess::FreeProcessWindows);
}

void TfrmDetailProcess::FreeProcessWindows()
{
    for (const QPointer<TfrmDetailProcess>& window : std::vector(Windows())) {
        if (!window || window->modal_)
            continue;
        // A window whose operation is on the call stack, or that has not
        // run yet, stays; it frees itself when its run ends.
        if (window->running_ || !window->finished_)
            continue;
        window->hide();
        window->deleteLater();
    }
}

void TfrmDetailProcess::CloseFinishedWindows()
{
    for (const QPointer<TfrmDetailProcess>& window : std::vector(Windows())) {
        if (!window || window->modal_ || window->running_ || !window->finished_)
            continue;
        window->ReleaseOperation();
        window->hide();
        window->deleteLater();
    }
}

void TfrmDetailProcess::DropCallers()
{
    for (const QPointer<TfrmDetailProcess>& window : Windows())
        if (window && !window->modal_) {
            window->onSuccess_ = nullptr;
            window->onFailure_ = nullptr;
        }
}

void TfrmDetailProcess::FreeAllProcessWindows(bool tellCallers)
{
    for (const QPointer<TfrmDetailProcess>& window : std::vector(Windows())) {
        if (!window || window->modal_)
            continue;
        if (window->running_ || !tellCallers) {
            window->onSuccess_ = nullptr;
            window->onFailure_ = nullptr;
        }
        if (window->running_) {
            if (window->publisher_)
                window->publisher_->Cancel();
            continue;
        }
        delete window.data();
    }
}

std::vector<TfrmDetailProcess*> TfrmDetailProcess::ProcessWindows()
{
    std::vector<TfrmDetailProcess*> windows;
    for (const QPointer<TfrmDetailProcess>& window : Windows())
        if (window)
            windows.push_back(window.data());
    return windows;
}

bool TfrmDetailProcess::AskToCancelUnfinished()
{
    for (const QPointer<TfrmDetailProcess>& window : std::vector(Windows())) {
        if (!window || !window->publisher_ || window->finished_ || window->cancelPressed_)
            continue;
        if (!window->AskAndCancel())
            return false;
    }
    return true;
}

TfrmDetailProcess* TfrmDetailProcess::RunningWindow()
{
    for (const QPointer<TfrmDetailProcess>& window : Windows())
        if (window && window->running_)
            return window.data();
    return nullptr;
}

bool TfrmDetailProcess::RefusedWhileARunRuns()
{
    TfrmDetailProcess* running = RunningWindow();
    if (!running)
        return false;
    auto* note = new TfrmMessageBox(running);
    note->setObjectName("frmAnotherRunRuns");
    note->SetIcon(64);
    note->SetButtons(mbOk);
    note->SetMessage(UiText::Tr("Another operation is running in its window. Start this one again once that one "
                                "has ended."),
                     UiText::Tr("Information"));
    note->ShowWithoutWaiting();
    return true;
}

bool TfrmDetailProcess::AnyOperationUnfinished()
{
    for (const QPointer<TfrmDetailProcess>& window : Windows())
        if (window && window->publisher_ && !window->finished_)
            return true;
    return false;
}

// ---- TPublisherRunner ---------------------------------------------------------------

void TfrmDetailProcess::AppendLogLine(const std::string& text, int level)
{
    stall_activity::Note("log", text);
    pendingLog_.push_back({QString::fromStdString(text), level == 3 || level == 4});
    if (!logTimer_->isActive())
        logTimer_->start();
}

QStringList TfrmDetailProcess::LogLines() const
{
    QStringList lines = log_->toPlainText().split('\n', Qt::SkipEmptyParts);
    for (const TPendingLine& line : pendingLog_)
        lines.push_back(line.Text);
    return lines;
}

void TfrmDetailProcess::FlushLog()
{
    logTimer_->stop();
    if (pendingLog_.empty())
        return;
    QTextCharFormat normal;
    normal.setForeground(palette().brush(QPalette::Text));
    QTextCharFormat error;
    error.setForeground(QBrush(Qt::red));
    QTextCursor cursor(log_->document());
    cursor.movePosition(QTextCursor::End);
    // One change of the document for the whole batch: the box takes in its
    // new lines once.
    cursor.beginEditBlock();
    for (const TPendingLine& line : pendingLog_) {
        if (!log_->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(line.Text, line.Error ? error : normal);
    }
    cursor.endEditBlock();
    pendingLog_.clear();
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void TfrmDetailProcess::ProcessMessages()
{
    {
        // The operation is on the stack: the main window's messages (an
        // item opened, the catalog reopened) wait for its end.
        const TWindowWait waiting;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // What runs until the next call is the operation's work on this thread.
    if (stall_activity::Active())
        stall_activity::Note("runner", windowTitle().toStdString());
}

void TfrmDetailProcess::SetProgressMax(int count)
{
    progress_->setMaximum(count);
}

void TfrmDetailProcess::StepProgress()
{
    progress_->setValue(std::min(progress_->value() + 1, progress_->maximum()));
}

void TfrmDetailProcess::ShowTransferCounts(long long sent, long long received)
{
    sent_->setText(QString::number(sent));
    received_->setText(QString::number(received));
}

TContinueResult TfrmDetailProcess::AskContinue(const std::string& errorText, bool retryByItself)
{
    // The question comes with the lines that led to it.
    FlushLog();
    TfrmContinueProcess dialog(errorText, environment_.Translation, isVisible() ? this : nullptr, 1000,
                               retryByItself);
    return dialog.Ask();
}

void TfrmDetailProcess::PostDataChanged(int itemId, int kind)
{
    if (environment_.DataChanged)
        QTimer::singleShot(0, qApp, [notice = environment_.DataChanged, itemId, kind] { notice(itemId, kind); });
}

void TfrmDetailProcess::PostReopenCatalog()
{
    if (environment_.ReopenCatalog)
        QTimer::singleShot(0, qApp, environment_.ReopenCatalog);
}

void TfrmDetailProcess::ShowWindow()
{
    if (!isVisible()) {
        show();
        raise();
    }
}

QString TfrmDetailProcess::Tr(const std::string& text) const
{
    return QString::fromStdString(environment_.Translation ? environment_.Translation->Translate(text) : text);
}
