/*
 * Shows the synchronization choices of a THostSyncChoices and hands them back edited through
 * Choices. The constructor sets every control from the given choices before it connects the
 * direction radio buttons and the packet box to ApplyControlRule. It then calls that rule once
 * itself, so the starting state gets its enabling without any toggled signal. From then on, each
 * toggle reruns the rule, which reads the current values through Choices, greys the controls that
 * depend on another and unchecks a delete box whose direction is not chosen.
 */
#include "publishing/ui/frmPublishTolvexAdvanced.h"
#include "gui/HelpContext.h"
#include "gui/FieldInput.h"

#include "gui/HelpRequests.h"
#include "publishing/ui/PublishDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using PublishDialogParts::Tr;

namespace {

// A check box indented under the control it belongs to.
QHBoxLayout* Indented(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    // 22 pixels, the same indent the packet-size row uses, so dependent controls line up under the
    // control they belong to.
    row->addSpacing(22);
    row->addWidget(widget, 1);
    return row;
}

}  // namespace

TfrmPublishTolvexAdvanced::TfrmPublishTolvexAdvanced(const THostSyncChoices& choices, const TTranslation* translation,
                                                     THelpRequests* help, QWidget* parent)
    : QDialog(parent), given_(choices), translation_(translation)
{
    setObjectName("frmPublishTolvexAdvanced");
    SetHelpAliases(this, {"frmPublishTolvex.Advanced", "frmPublishTolvex"});  // F1, as the Help button
    setWindowTitle(Tr(translation, "Advanced Options"));

    auto* group = new QGroupBox(Tr(translation, " Synchronization Options "), this);
    // The three radio buttons share the group box as parent, so Qt keeps exactly one of them
    // checked.
    merge_ = new QRadioButton(Tr(translation, "Merge changes of server and local databases"), group);
    merge_->setObjectName("rbMerge");
    localToHost_ = new QRadioButton(Tr(translation, "Copy changes in local database to server database"), group);
    localToHost_->setObjectName("rbLocalToHost");
    deleteHost_ = new QCheckBox(Tr(translation, "Delete server database first"), group);
    deleteHost_->setObjectName("cbDeleteHost");
    hostToLocal_ = new QRadioButton(Tr(translation, "Copy changes in server database to local database"), group);
    hostToLocal_->setObjectName("rbHostToLocal");
    deleteLocal_ = new QCheckBox(Tr(translation, "Delete local database first"), group);
    deleteLocal_->setObjectName("cbDeleteLocal");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(merge_);
    groupLayout->addWidget(localToHost_);
    groupLayout->addLayout(Indented(deleteHost_));
    groupLayout->addWidget(hostToLocal_);
    groupLayout->addLayout(Indented(deleteLocal_));

    applyHost_ = new QCheckBox(
        Tr(translation, "Apply changes immediately for every portion of data to server database"), this);
    applyHost_->setObjectName("cbApplyHost");
    applyLocal_ = new QCheckBox(
        Tr(translation, "Apply changes immediately for every portion of data to local database"), this);
    applyLocal_->setObjectName("cbApplyLocal");
    startPages_ = new QCheckBox(Tr(translation, "Start pages regeneration after synchronization"), this);
    startPages_->setObjectName("cbStartPages");
    forcePages_ = new QCheckBox(Tr(translation, "Force pages regeneration after synchronization"), this);
    forcePages_->setObjectName("cbForcePages");
    packets_ = new QCheckBox(Tr(translation, "Send data in packets"), this);
    packets_->setObjectName("cbSendInPackets");
    packetLabel_ = new QLabel(Tr(translation, "Packet size (Kbyte)"), this);
    packetSize_ = new QLineEdit(this);
    packetSize_->setObjectName("edtPacketSize");
    // Up to seven digits and nothing else, so the size can't be negative and at most 9999999 stays
    // within an int.
    TFieldInput::Characters(*packetSize_, QRegularExpression("[0-9]{0,7}"),
                            Tr(translation, "a whole number of kilobytes"));
    packetSize_->setMaximumWidth(90);
    packetLabel_->setBuddy(packetSize_);
    auto* packetRow = new QHBoxLayout;
    packetRow->addSpacing(22);
    packetRow->addWidget(packetLabel_);
    packetRow->addWidget(packetSize_);
    packetRow->addStretch(1);

    (choices.Direction == THostSyncChoices::LocalToHost   ? localToHost_
     : choices.Direction == THostSyncChoices::HostToLocal ? hostToLocal_
                                                          : merge_)
        ->setChecked(true);
    deleteHost_->setChecked(choices.DeleteHost);
    deleteLocal_->setChecked(choices.DeleteLocal);
    applyHost_->setChecked(choices.ApplyHostImmediately);
    applyLocal_->setChecked(choices.ApplyLocalImmediately);
    startPages_->setChecked(choices.StartPageGeneration);
    // Only the caller's flag sets this box's enabled state; ApplyControlRule never touches it, so
    // it keeps this state while the dialog is open.
    startPages_->setEnabled(choices.StartPageGenerationEnabled);
    if (!choices.StartPageGenerationEnabled)
        startPages_->setToolTip(Tr(translation, "This synchronization makes no pages on the server"));
    forcePages_->setChecked(choices.ForcePageGeneration);
    packets_->setChecked(choices.SendInPackets);
    packetSize_->setText(QString::number(choices.PacketSizeKb));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* continueButton = buttons->addButton(Tr(translation, "Continue"), QDialogButtonBox::AcceptRole);
    continueButton->setObjectName("btnContinue");
    continueButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(Tr(translation, "Cancel"));
    buttons->addButton(QDialogButtonBox::Help)->setText(Tr(translation, "Help"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With a null help pointer the button does nothing; otherwise both aliases are passed, the
    // advanced one first.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [help] {
        if (help)
            help->ShowHelpForAliases({"frmPublishTolvex.Advanced", "frmPublishTolvex"});
    });
    // Switching direction toggles two radio buttons, one off and one on, so the rule runs twice;
    // it reads only the current state, so both runs give the same result.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(merge_), static_cast<QAbstractButton*>(localToHost_),
                                     static_cast<QAbstractButton*>(hostToLocal_),
                                     static_cast<QAbstractButton*>(packets_)})
        connect(control, &QAbstractButton::toggled, this, &TfrmPublishTolvexAdvanced::ApplyControlRule);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(applyHost_);
    layout->addWidget(applyLocal_);
    layout->addWidget(startPages_);
    layout->addWidget(forcePages_);
    layout->addWidget(packets_);
    layout->addLayout(packetRow);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // Needed because the states above were set before the connections existed, so no toggled
    // signal has applied the rule yet.
    ApplyControlRule();
}

void TfrmPublishTolvexAdvanced::ApplyControlRule()
{
    // A greyed control says, in its tool tip, what would make it usable.
    const auto onlyWith = [this](QWidget* control, bool enabled, const char* needed) {
        // Sets one control's enabled state; a greyed control gets a tool tip naming the option
        // that would enable it, and an enabled one gets an empty tool tip.
        control->setEnabled(enabled);
        // The frame and the option name are both translated before $1 is replaced, so a
        // translation may move the name within its sentence; a greyed packet size, for example,
        // reads Only with "Send data in packets".
        const QString why = Tr(translation_, "Only with \"$1\"").replace("$1", Tr(translation_, needed));
        control->setToolTip(enabled ? QString() : why);
    };
    const THostSyncChoices choices = Choices();
    onlyWith(deleteHost_, choices.DeleteHostEnabled(), "Copy changes in local database to server database");
    // A greyed delete box is also unchecked, so a delete chosen under one direction is not carried
    // into Choices after a switch to another; switching back leaves it unchecked.
    if (!choices.DeleteHostEnabled())
        deleteHost_->setChecked(false);
    onlyWith(deleteLocal_, choices.DeleteLocalEnabled(), "Copy changes in server database to local database");
    if (!choices.DeleteLocalEnabled())
        deleteLocal_->setChecked(false);
    // The label is greyed along with its editor so that the two read as one control.
    onlyWith(packetSize_, packets_->isChecked(), "Send data in packets");
    onlyWith(packetLabel_, packets_->isChecked(), "Send data in packets");
}

THostSyncChoices TfrmPublishTolvexAdvanced::Choices() const
{
    // Starting from given_ keeps StartPageGenerationEnabled and every other field without a
    // control as the caller passed it.
    THostSyncChoices choices = given_;
    // Merge is the fallback when neither copy direction is checked.
    choices.Direction = localToHost_->isChecked()   ? THostSyncChoices::LocalToHost
                        : hostToLocal_->isChecked() ? THostSyncChoices::HostToLocal
                                                    : THostSyncChoices::Merge;
    choices.DeleteHost = deleteHost_->isChecked();
    choices.DeleteLocal = deleteLocal_->isChecked();
    choices.ApplyHostImmediately = applyHost_->isChecked();
    choices.ApplyLocalImmediately = applyLocal_->isChecked();
    choices.StartPageGeneration = startPages_->isChecked();
    choices.ForcePageGeneration = forcePages_->isChecked();
    choices.SendInPackets = packets_->isChecked();
    bool number = false;
    const int size = packetSize_->text().toInt(&number);
    // An empty editor, or text that doesn't read as a number, gives 0; for example "" gives 0 and
    // "0064" gives 64.
    choices.PacketSizeKb = number ? size : 0;
    // Every result, including the one ApplyControlRule reads, passes through Normalize before it
    // is used.
    choices.Normalize();
    return choices;
}
