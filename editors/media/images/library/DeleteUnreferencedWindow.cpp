#include "editors/media/images/library/DeleteUnreferencedWindow.h"

#include "gui/UiText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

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

bool TDeleteUnreferencedWindow::Step(int done, int count, const std::string& name)
{
    if (bar_->maximum() != count)
        bar_->setRange(0, count);
    bar_->setValue(done);
    item_->setText(Q(name));
    QCoreApplication::processEvents();
    if (OnStep)
        OnStep(done);
    return !cancelled_;
}

void TDeleteUnreferencedWindow::reject()
{
    // Closing the window stops the run; it closes when the run has ended.
    cancelled_ = true;
}
