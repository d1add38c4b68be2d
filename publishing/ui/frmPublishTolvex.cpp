/*
 * Tells the user that the program is about to contact its Tolvex server to synchronize the
 * databases, and lets them continue, cancel, or go on to the advanced options. Continue and
 * Advanced Options both accept the dialog. Advanced Options sets advanced_ first, so after an
 * accepted return the flag tells the two apart. SetText can replace the framed message, and
 * HideAdvancedOptions can remove the advanced choice.
 */
#include "publishing/ui/frmPublishTolvex.h"
#include "gui/HelpContext.h"

#include "gui/HelpRequests.h"
#include "gui/UiText.h"
#include "publishing/ui/PublishDialogParts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using PublishDialogParts::Tr;

TfrmPublishTolvex::TfrmPublishTolvex(const TTranslation* translation, THelpRequests* help, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmPublishTolvex");
    setProperty(kHelpContextProperty, kHelpContextPublishing);
    SetHelpAliases(this, {"frmPublishTolvex"});  // F1, as the Help button
    setWindowTitle(Tr(translation, "Connect"));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    text_ = new QLabel(Tr(translation, "You are about to contact your Tolvex server to synchronize your local database "
                                       "with server database.  Please connect to the internet and click \"Continue\""),
                       frame);
    text_->setObjectName("lblText");
    text_->setWordWrap(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(12, 12, 12, 12);
    frameLayout->addWidget(text_);

    // The buttons stand in the order "Continue", "Cancel", "Advanced Options", "Help".
    continue_ = new QPushButton(Tr(translation, "Continue"), this);
    continue_->setObjectName("btnContinue");
    // Continue is the default button, so Enter continues.
    continue_->setDefault(true);
    auto* cancel = new QPushButton(Tr(translation, "Cancel"), this);
    cancel->setObjectName("btnCancel");
    advancedButton_ = new QPushButton(Tr(translation, "Advanced Options"), this);
    advancedButton_->setObjectName("btnAdvanced");
    auto* helpButton = new QPushButton(Tr(translation, "Help"), this);
    helpButton->setObjectName("btnHelp");
    connect(continue_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(advancedButton_, &QPushButton::clicked, this, [this] {
        // Set before accept so that the flag is already true when exec returns.
        advanced_ = true;
        accept();
    });
    // The help pointer is captured by value; when it is null the button does nothing.
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help->ShowHelpForAlias("frmPublishTolvex");
    });
    auto* buttons = new QHBoxLayout;
    // The stretch in front pushes the four buttons to the right edge.
    buttons->addStretch(1);
    for (QPushButton* button : {continue_, cancel, advancedButton_, helpButton})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives any extra height to the message frame rather than to the button row.
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

void TfrmPublishTolvex::SetText(const std::string& text)
{
    text_->setText(UiText::Q(text));
}

void TfrmPublishTolvex::HideAdvancedOptions()
{
    advancedButton_->hide();
}
