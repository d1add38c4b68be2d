/*
 * Builds the continue dialog's widgets and drives its countdown: a QTimer calls TimerStep each
 * tick, which advances TContinueCountdown and either updates the label or presses Retry by itself.
 * Each button goes through Press, which stops the timer, tells the countdown it was answered,
 * stores the result and ends the modal loop; closeEvent and reject let the dialog go only once the
 * countdown says it can close.
 */
#include "publishing/ui/frmContinueProcess.h"

#include "common/Translation.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmContinueProcess::TfrmContinueProcess(const std::string& errorText, const TTranslation* translation,
                                         QWidget* parent, int tickMs, bool retryByItself)
    : QDialog(parent), translation_(translation)
{
    setWindowTitle(Tr("Error"));
    setModal(true);
    // No close button in the title bar: only the three buttons answer.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(Tr("Error Description"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    countdownLabel_ = new QLabel(this);
    countdownLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(caption);
    top->addStretch();
    top->addWidget(countdownLabel_);

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setPlainText(QString::fromStdString(errorText));

    retry_ = new QPushButton(Tr("Retry"), this);
    ignore_ = new QPushButton(Tr("Ignore"), this);
    cancel_ = new QPushButton(Tr("Cancel"), this);
    // Retry is the default, so Enter answers as the countdown would.
    retry_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(retry_);
    buttons->addWidget(ignore_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    connect(retry_, &QPushButton::clicked, this, [this] { Press(caRetry, false); });
    connect(ignore_, &QPushButton::clicked, this, [this] { Press(caIgnore, false); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Press(caCancel, false); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(460, 240);

    timer_ = new QTimer(this);
    // The timer is made even without a countdown, but then never started and the label stays
    // empty.
    timer_->setInterval(tickMs);
    connect(timer_, &QTimer::timeout, this, &TfrmContinueProcess::TimerStep);
    if (!retryByItself)
        return;
    // The countdown took its first step when it was made: it reads 10 now.
    UpdateCountdownLabel();
    timer_->start();
}

TContinueResult TfrmContinueProcess::Ask()
{
    exec();
    // exec's own return code is not used: the answer is whatever Press last stored, or the initial
    // value when no button was pressed.
    return result_;
}

QString TfrmContinueProcess::CountdownText() const
{
    return countdownLabel_->text();
}

void TfrmContinueProcess::TimerStep()
{
    // Step reports true when the countdown has run out; the timer stops first so no later tick
    // presses again.
    if (countdown_.Step()) {
        timer_->stop();
        Press(caRetry, true);
        return;
    }
    UpdateCountdownLabel();
}

void TfrmContinueProcess::UpdateCountdownLabel()
{
    const std::string seconds = std::to_string(countdown_.SecondsLeft());
    const std::string text = translation_
                                 ? translation_->Format(TContinueCountdown::LabelTemplate(), {seconds})
                                 : TTranslation().Format(TContinueCountdown::LabelTemplate(), {seconds}, false);
    countdownLabel_->setText(QString::fromStdString(text));
}

void TfrmContinueProcess::Press(int answer, bool automatic)
{
    timer_->stop();
    countdown_.Answer();
    // Automatic is true only for the countdown's own press.
    result_ = {answer, automatic};
    // The answer code also becomes exec's return value.
    done(answer);
}

void TfrmContinueProcess::closeEvent(QCloseEvent* event)
{
    // Both closing routes ask the same CanClose of the countdown.
    if (countdown_.CanClose())
        event->accept();
    else
        event->ignore();
}

void TfrmContinueProcess::reject()
{
    // Escape and the window manager's close request do nothing until a button was pressed.
    if (countdown_.CanClose())
        QDialog::reject();
}

QString TfrmContinueProcess::Tr(const char* text) const
{
    // Without a translation the text is shown as written.
    return QString::fromStdString(translation_ ? translation_->Translate(text) : std::string(text));
}
