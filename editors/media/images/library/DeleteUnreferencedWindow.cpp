#include "editors/media/images/library/DeleteUnreferencedWindow.h"

#include "gui/UiText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

using UiText::Q;

TDeleteUnreferencedWindow::TDeleteUnreferencedWindow(TMediaKind kind, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDeleteUnreferenced");
    const bool images = kind == TMediaKind::Images;
    setWindowTitle(images ? tr("Deleting Images") : tr("Deleting Binary Objects"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(images ? tr("Checking Image:") : QString(), this);
    caption->setObjectName("lblProgressCaption");
    caption->setVisible(images);
    item_ = new QLabel(this);
    item_->setObjectName("lblProgressItem");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("pbProgress");
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName("btnCancel");
    layout->addWidget(caption);
    layout->addWidget(item_);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void TDeleteUnreferencedWindow::Show(int done, int count, const std::string& name)
{
    if (bar_->maximum() != count)
        bar_->setRange(0, count);
    bar_->setValue(done);
    item_->setText(Q(name));
}

namespace {

// What the run's thread and the window share.
struct TDeleteUnreferencedRunState {
    std::mutex Mutex;
    std::condition_variable Changed;
    int Done = 0;
    int Count = 0;
    std::string Name;
    long Told = 0;   // items the run came to
    long Shown = 0;  // of them, the last the window showed
    bool LockStep = false;
    bool Finished = false;
    TMediaUsage::TResult Result;
    std::exception_ptr Failure;
};

}  // namespace

TMediaUsage::TResult TDeleteUnreferencedWindow::RunOffThread(const TRun& run)
{
    // The window is up before the run starts.
    show();
    QCoreApplication::processEvents();
    auto state = std::make_shared<TDeleteUnreferencedRunState>();
    state->LockStep = static_cast<bool>(OnStep);
    std::atomic<bool>* cancelled = &cancelled_;
    const auto wake = [state] {
        std::lock_guard lock(state->Mutex);
        state->Changed.notify_all();
    };
    // The window waits for the run: both stay until it has ended.
    QThreadPool::globalInstance()->start([state, cancelled, &run] {
        const TMediaUsage::TProgress progress = [state, cancelled](int done, int count, const std::string& name) {
            std::unique_lock lock(state->Mutex);
            state->Done = done;
            state->Count = count;
            state->Name = name;
            const long told = ++state->Told;
            if (state->LockStep)
                state->Changed.wait(lock, [&] { return state->Shown >= told || *cancelled; });
            return !*cancelled;
        };
        TMediaUsage::TResult result;
        std::exception_ptr failure;
        try {
            result = run(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(state->Mutex);
        state->Result = result;
        state->Failure = failure;
        state->Finished = true;
    });

    QEventLoop loop;
    QTimer poll;
    const auto look = [&] {
        int done = 0;
        int count = 0;
        std::string name;
        long told = 0;
        bool finished = false;
        {
            std::lock_guard lock(state->Mutex);
            done = state->Done;
            count = state->Count;
            name = state->Name;
            told = state->Told;
            finished = state->Finished;
        }
        if (told > state->Shown) {
            Show(done, count, name);
            if (OnStep)
                OnStep(done);
            {
                std::lock_guard lock(state->Mutex);
                state->Shown = told;
            }
            state->Changed.notify_all();
        }
        if (finished)
            loop.quit();
    };
    connect(&poll, &QTimer::timeout, &loop, look);
    connect(cancel_, &QPushButton::clicked, &loop, wake);
    poll.start(10);
    loop.exec();
    hide();
    if (state->Failure)
        std::rethrow_exception(state->Failure);
    return state->Result;
}

void TDeleteUnreferencedWindow::reject()
{
    // Closing the window stops the run; it closes when the run has ended.
    cancel_->click();
}
