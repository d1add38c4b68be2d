#include "editors/media/images/library/DeleteUnreferencedWindow.h"

#include "gui/BackgroundJob.h"
#include "gui/UiText.h"
#include "gui/WindowWait.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <condition_variable>
#include <memory>
#include <mutex>

using UiText::Q;

TDeleteUnreferencedWindow::TDeleteUnreferencedWindow(TMediaKind kind, const QWidget* over) : QDialog(nullptr)
{
    // Above Over's window without being its child: a window's handle is
    // held weakly by the windows above it.
    winId();
    if (QWindow* above = over ? over->window()->windowHandle() : nullptr)
        windowHandle()->setTransientParent(above);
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
    TMediaUsage::TResult Result;
};

}  // namespace

TMediaUsage::TResult TDeleteUnreferencedWindow::RunOffThread(const TRun& run)
{
    // What waits on the stack (the frame, its editor, the run's captures)
    // stays until the run's end: the main window's messages wait for it.
    const TWindowWait waiting;
    // The window is up before the run starts.
    show();
    QCoreApplication::processEvents();
    auto state = std::make_shared<TDeleteUnreferencedRunState>();
    state->LockStep = static_cast<bool>(OnStep);
    std::atomic<bool>* cancelled = &cancelled_;
    // The window waits for the run's end whatever happens: what the run
    // holds by reference stays until then.
    TBackgroundJob job;
    job.Start([state, cancelled, &run] {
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
        TMediaUsage::TResult result = run(progress);
        std::lock_guard lock(state->Mutex);
        state->Result = result;
    });

    // The item the run is at, shown as often as the window paints.
    QTimer shower;
    connect(&shower, &QTimer::timeout, this, [this, state] {
        int done = 0;
        int count = 0;
        std::string name;
        long told = 0;
        {
            std::lock_guard lock(state->Mutex);
            done = state->Done;
            count = state->Count;
            name = state->Name;
            told = state->Told;
        }
        if (told <= state->Shown)
            return;
        Show(done, count, name);
        if (OnStep)
            OnStep(done);
        {
            std::lock_guard lock(state->Mutex);
            state->Shown = told;
        }
        state->Changed.notify_all();
    });
    // A run waiting at an item for the window hears of "Cancel" at once.
    connect(cancel_, &QPushButton::clicked, &shower, [state] {
        std::lock_guard lock(state->Mutex);
        state->Changed.notify_all();
    });
    shower.start(10);
    job.Wait();
    shower.stop();
    hide();
    job.RethrowFailure();
    std::lock_guard lock(state->Mutex);
    return state->Result;
}

void TDeleteUnreferencedWindow::reject()
{
    // Closing the window stops the run; it closes when the run has ended.
    cancel_->click();
}
