#include "editors/media/images/PictureWork.h"

#include "common/Picture.h"
#include "common/StallRecorder.h"
#include "gui/BackgroundJob.h"
#include "gui/UiText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {

// The window of a work that takes long: what is done, a moving bar, "Cancel".
// It lives on Run's stack and has no parent, which could be freed first and
// free it a second time; it shows above the window of Over.
class TPictureWorkWindow : public QDialog {
public:
    TPictureWorkWindow(const QWidget* over, const QString& what, std::function<void()> cancel)
        : QDialog(nullptr), cancel_(std::move(cancel))
    {
        winId();
        if (QWindow* above = over ? over->window()->windowHandle() : nullptr)
            windowHandle()->setTransientParent(above);
        setObjectName("frmPictureWork");
        setWindowTitle(what);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(what, this);
        label->setObjectName("lblPictureWork");
        auto* bar = new QProgressBar(this);
        bar->setObjectName("pbPictureWork");
        bar->setRange(0, 0);  // how far the decoder is cannot be told
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        QPushButton* button = buttons->button(QDialogButtonBox::Cancel);
        button->setObjectName("btnCancel");
        layout->addWidget(label);
        layout->addWidget(bar);
        layout->addWidget(buttons);
        setMinimumWidth(320);
        connect(button, &QPushButton::clicked, this, [this] { cancel_(); });
    }

protected:
    // Closing the window is Cancel.
    void reject() override { cancel_(); }

private:
    std::function<void()> cancel_;
};

}  // namespace

void TPictureWork::Release(std::shared_ptr<const TPicture> picture)
{
    constexpr std::int64_t kLargePixels = 4'000'000;
    if (picture && picture.use_count() == 1 &&
        std::int64_t{picture->Width()} * picture->Height() >= kLargePixels)
        QThreadPool::globalInstance()->start([held = std::move(picture)] {});
}

int& TPictureWork::WindowDelayMs()
{
    static int delay = 250;
    return delay;
}

std::function<void(QWidget& window)>& TPictureWork::OnWindowShown()
{
    static std::function<void(QWidget&)> hook;
    return hook;
}

bool TPictureWork::Run(const QWidget* over, const QString& what, TWork work)
{
    // The work is told of a cancel through this flag, which it may outlive.
    auto cancelled = std::make_shared<TCancel>(false);
    stall_activity::Note("picture", UiText::S(what));
    TBackgroundJob job;
    job.Start([cancelled, work = std::move(work)] { work(*cancelled); });
    // First without input, so that nothing the dialog offers runs meanwhile.
    if (WindowDelayMs() > 0)
        job.Wait(QEventLoop::ExcludeUserInputEvents, WindowDelayMs());
    // No delay: the window shows whatever the work's pace.
    if (WindowDelayMs() <= 0 || !job.IsFinished()) {
        TPictureWorkWindow window(over, what, [&] {
            *cancelled = true;
            job.StopWaiting();
        });
        window.show();
        if (OnWindowShown())
            OnWindowShown()(window);
        if (!*cancelled)
            job.Wait();
        window.hide();
    }
    stall_activity::Note("picture", *cancelled ? "cancelled" : "done");
    if (*cancelled)
        return false;
    job.RethrowFailure();
    return true;
}
