/*
 * Builds the "Information" dialog, a bold label over a read-only text with an optional check box
 * beside Ok, and fills it from an environment check. The constructor stacks the widgets in a
 * vertical layout with a bottom row, and each static entry creates the dialog on the stack and
 * runs it modally with exec. The check box is read only after exec returns.
 */
#include "shell/frmTextMessage.h"

#include "shell/EnvironmentCheck.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::TrIf;

TfrmTextMessage::TfrmTextMessage(const QString& label, const QString& text, const QString& checkBoxText,
                                 bool translate, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmTextMessage");
    setWindowTitle(TrIf("Information", translate));
    auto* layout = new QVBoxLayout(this);
    lblTextMessage = new QLabel(label, this);
    QFont bold = lblTextMessage->font();
    bold.setBold(true);
    lblTextMessage->setFont(bold);
    layout->addWidget(lblTextMessage);
    memoTextMessage = new QPlainTextEdit(text, this);
    memoTextMessage->setObjectName("memoTextMessage");
    memoTextMessage->setReadOnly(true);
    QPalette palette = memoTextMessage->palette();
    // The text area's base is 4% lighter than the window colour (factor 104), so it reads as a
    // panel rather than an input field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window).lighter(104));
    memoTextMessage->setPalette(palette);
    layout->addWidget(memoTextMessage, 1);
    // The check box is always created, even when hidden, so that ShowContinueDialog can read it;
    // hidden, it stays unticked.
    cbTextMessageDontShowAgain = new QCheckBox(checkBoxText.isEmpty() ? TrIf("Don't show the message again", translate)
                                                                      : checkBoxText,
                                               this);
    cbTextMessageDontShowAgain->setObjectName("cbTextMessageDontShowAgain");
    cbTextMessageDontShowAgain->setVisible(!checkBoxText.isEmpty());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TrIf("Ok", translate));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbTextMessageDontShowAgain);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(520, 380);
}

bool TfrmTextMessage::ShowContinueDialog(const TEnvironmentCheck& check, QWidget* parent)
{
    // Where going on cannot work the window only says why the program ends.
    TfrmTextMessage window("System Information", Q(check.InformationText()),
                           check.CanGoOn() ? "Continue anyway" : "", false, parent);
    window.exec();
    // With CanGoOn false the box is hidden, so this is false and main ends with 1 whatever the
    // user did.
    return check.CanGoOn() && window.cbTextMessageDontShowAgain->isChecked();
}

void TfrmTextMessage::ShowInformation(const TEnvironmentCheck& check, QWidget* parent)
{
    // Translation is on here, unlike the dialog before start-up, because the about box runs after
    // the translation is loaded.
    TfrmTextMessage window(TrIf("System Information", true), Q(check.InformationText()), QString(), true, parent);
    window.exec();
}
