/*
 * A question dialog that offers two options as radio buttons with wrapping labels, plus Ok and
 * Cancel. The constructor builds both rows and checks the first option. accept answers
 * mrFirstChoice or mrSecondChoice by which button is checked, and reject answers mrCancel. The
 * event filter lets a click on an option's label choose that option.
 */
#include "gui/MsgBoxChoose.h"

#include "common/CommonGui.h"
#include "gui/UiText.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using UiText::Tr;

TfrmMsgBoxChoose::TfrmMsgBoxChoose(const QString& first, const QString& second, const QString& caption,
                                   QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmMsgBoxChoose");
    setWindowTitle(caption.isEmpty() ? Tr("Question") : caption);
    auto* layout = new QVBoxLayout(this);
    // Each option's text wraps beside its button (a long page name keeps the
    // box on the screen); a click on the text chooses the option.
    const int wrapWidth = std::max(300, screen() ? screen()->availableSize().width() / 3 : 400);
    // Builds one option's row and records the label with its button in labels_, which eventFilter
    // searches, then returns the button.
    const auto addOption = [&](const QString& text) {
        auto* row = new QHBoxLayout;
        auto* button = new QRadioButton(this);
        button->setAccessibleName(text);
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setMaximumWidth(wrapWidth);
        label->installEventFilter(this);
        labels_.push_back({label, button});
        row->addWidget(button, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        layout->addLayout(row);
        return button;
    };
    first_ = addOption(first);
    second_ = addOption(second);
    // Both buttons share the dialog as parent, so they are exclusive and one is always checked;
    // accept can therefore read the first alone.
    first_->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmMsgBoxChoose::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmMsgBoxChoose::reject);
    layout->addWidget(buttons);
}

void TfrmMsgBoxChoose::accept()
{
    done(first_->isChecked() ? mrFirstChoice : mrSecondChoice);
}

void TfrmMsgBoxChoose::reject()
{
    // Cancel, Escape and the close control all come here, so each gives mrCancel.
    done(mrCancel);
}

bool TfrmMsgBoxChoose::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release on one of the option labels is taken: it checks and focuses that label's
    // button and stops the event there. Everything else goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease)
        for (const auto& [label, button] : labels_)
            if (watched == label) {
                button->setChecked(true);
                button->setFocus();
                return true;
            }
    return QDialog::eventFilter(watched, event);
}
