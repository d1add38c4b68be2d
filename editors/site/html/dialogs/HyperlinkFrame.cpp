/*
 * The hyperlink dialog's widgets over a THyperlinkForm: a protocol box and an address edit on one
 * row, then caption, title and a new-window box. Both an address edit and a protocol change run
 * OnAddressChanged, which lets the form decide whether the caption follows. Edits emit Modified
 * only while tracking_ is on. InitControls fills the widgets from the parameters with tracking
 * off, and Save copies the widgets back into the form before it writes the answers.
 */
#include "editors/site/html/dialogs/HyperlinkFrame.h"

#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using UiText::Q;
using UiText::S;
using UiText::Tr;

THyperlinkFrame::THyperlinkFrame(QWidget* parent) : TSiteDialogFrame(parent)
{
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Labels above their fields: the long title label leaves the fields their width.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    protocol_ = new QComboBox(this);
    for (const std::string& protocol : THyperlinkForm::Protocols())
        protocol_->addItem(protocol == "(none)" ? Tr(protocol) : Q(protocol));
    address_ = new QLineEdit(this);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(protocol_);
    addressRow->addWidget(address_, 1);
    caption_ = new QLineEdit(this);
    title_ = new QLineEdit(this);
    newWindow_ = new QCheckBox(Tr("Open in new window"), this);
    captionLabel_ = new QLabel(Tr("Link Caption"), this);
    form->addRow(Tr("URL"), addressRow);
    form->addRow(captionLabel_, caption_);
    form->addRow(Tr("\"A\" html tag \"title\" attribute"), title_);
    form->addRow(QString(), newWindow_);
    setTabOrder(protocol_, address_);
    setTabOrder(address_, caption_);
    setTabOrder(caption_, title_);
    setTabOrder(title_, newWindow_);

    connect(address_, &QLineEdit::textChanged, this, &THyperlinkFrame::OnAddressChanged);
    connect(protocol_, &QComboBox::currentIndexChanged, this, &THyperlinkFrame::OnAddressChanged);
    // textEdited fires only on user typing, not on setText, so a caption set by code is never
    // marked as typed.
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.CaptionTyped(S(text));
        if (tracking_)
            emit Modified();
    });
    connect(title_, &QLineEdit::textEdited, this, [this] {
        if (tracking_)
            emit Modified();
    });
    connect(newWindow_, &QCheckBox::toggled, this, [this] {
        if (tracking_)
            emit Modified();
    });
}

QString THyperlinkFrame::TabCaption() const { return Tr("Enter Hyperlink"); }

void THyperlinkFrame::OnAddressChanged()
{
    // The caption edit is rewritten only when the form reports that the caption changed, so a
    // caption the user typed stays.
    if (form_.AddressChanged(S(address_->text())))
        caption_->setText(Q(form_.Caption));
    if (tracking_)
        emit Modified();
}

void THyperlinkFrame::InitControls(const TDialogParams& params)
{
    emit CaptionChanged(Tr("Insert Hyperlink"));
    // With tracking off, filling the widgets below does not emit Modified.
    tracking_ = false;
    form_.Init(params);
    // The widgets are filled from a copy because each setText or setCurrentIndex below may run
    // OnAddressChanged. That handler rewrites form_'s address, and possibly its caption, partway
    // through.
    const THyperlinkForm start = form_;
    captionLabel_->setVisible(!start.CaptionHidden);
    caption_->setVisible(!start.CaptionHidden);
    caption_->setText(Q(start.Caption));
    protocol_->setCurrentIndex(start.Protocol);
    address_->setText(Q(start.Address));
    title_->setText(Q(start.Title));
    newWindow_->setChecked(start.NewWindow);
    tracking_ = true;
    // A link opened for editing is an answer as it stands: OK gives it back unchanged.
    if (!start.Address.empty())
        emit Modified();
}

int THyperlinkFrame::CaptionRowHeight()
{
    // Measures a throwaway frame with and without the caption row; TEnterHyperlinkRef subtracts
    // the difference from its window height when the caption is hidden. The max keeps the result
    // at 0 or above.
    THyperlinkFrame frame;
    const int shown = frame.sizeHint().height();
    frame.captionLabel_->setVisible(false);
    frame.caption_->setVisible(false);
    return std::max(0, shown - frame.sizeHint().height());
}

void THyperlinkFrame::Save(TDialogParams& params)
{
    // Title and new-window edits never reach the form before this point, so every value is read
    // back from the widgets before the form writes.
    form_.Protocol = protocol_->currentIndex();
    form_.Address = S(address_->text());
    form_.Caption = S(caption_->text());
    form_.Title = S(title_->text());
    form_.NewWindow = newWindow_->isChecked();
    form_.Save(params);
}
