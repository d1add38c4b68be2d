/*
 * Asks for the start address, link depth, page limit and the below-the-start-address option of a
 * web-site import, starting from the values of a TWebSiteImportRequest. Request builds a fresh
 * request from whatever the controls hold at the moment it is called. Confirm checks that request
 * through its Problem text before the dialog may close. A refused request leaves the dialog open,
 * shows the translated problem under the form and puts the focus back in the address field. The
 * next edit of the address hides that text again.
 */
#include "publishing/ui/frmImportWebSite.h"

#include "publishing/ui/PublishDialogParts.h"
#include "gui/HelpContext.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using PublishDialogParts::Tr;
using UiText::Q;
using UiText::S;

TfrmImportWebSite::TfrmImportWebSite(const TWebSiteImportRequest& request, const TTranslation* translation,
                                     QWidget* parent)
    : QDialog(parent), translation_(translation)
{
    setObjectName("frmImportWebSite");
    SetHelpAliases(this, {"frmImportWebSite"});  // F1 and Help
    setWindowTitle(Tr(translation, "Import Web Site"));

    url_ = new QLineEdit(Q(request.Url), this);
    url_->setObjectName("edtWebSiteAddress");
    url_->setPlaceholderText("https://www.example.com/");
    // The last address is offered selected: typing replaces it, an arrow key keeps it.
    url_->selectAll();
    depth_ = new QSpinBox(this);
    depth_->setObjectName("seDownloadDepth");
    // The depth can't go below 1, which the tool tip counts as the start page alone; QSpinBox
    // clamps a request value outside 1..kMaxDepth into that range.
    depth_->setRange(1, TWebSiteImportRequest::kMaxDepth);
    depth_->setValue(request.DownloadDepth);
    depth_->setToolTip(Tr(translation, "1: the start page alone; 2: also the pages it links to; and so on"));
    pages_ = new QSpinBox(this);
    pages_->setObjectName("seMaxPages");
    pages_->setRange(0, TWebSiteImportRequest::kMaxPages);
    // Value 0, the bottom of the range, is shown as "No limit" instead of the number, so a
    // MaxPages of 0 reads to the user as no limit.
    pages_->setSpecialValueText(Tr(translation, "No limit"));
    pages_->setValue(request.MaxPages);
    underlying_ = new QCheckBox(Tr(translation, "Only pages below the start address"), this);
    underlying_->setObjectName("cbOnlyUnderlying");
    underlying_->setChecked(request.OnlyUnderlying);
    problem_ = new QLabel(this);
    problem_->setObjectName("lblWebSiteProblem");
    problem_->setStyleSheet("color: #b00020");
    problem_->setWordWrap(true);
    problem_->hide();
    // textEdited fires only for the user's own typing, so a shown problem stays until the address
    // is actually changed by hand, not when the text is set from code.
    connect(url_, &QLineEdit::textEdited, problem_, &QWidget::hide);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(Tr(translation, "Web site address:"), url_);
    form->addRow(Tr(translation, "Link depth:"), depth_);
    form->addRow(Tr(translation, "Pages at most:"), pages_);
    form->addRow(QString(), underlying_);

    auto* buttons = new QDialogButtonBox(this);
    import_ = buttons->addButton(Tr(translation, "Import"), QDialogButtonBox::AcceptRole);
    import_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(Tr(translation, "Cancel"));
    buttons->addButton(QDialogButtonBox::Help)->setText(Tr(translation, "Help"));
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowHelpOf(this); });
    // Import runs Confirm instead of accept, so the dialog only closes accepted once the request
    // passes its check; Cancel still rejects without any check.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmImportWebSite::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // The width is fixed at 480 pixels while the height follows the layout's size hint, in which
    // the still hidden problem label takes no room.
    resize(480, sizeHint().height());
}

TWebSiteImportRequest TfrmImportWebSite::Request() const
{
    TWebSiteImportRequest request;
    request.Url = S(url_->text());
    request.DownloadDepth = depth_->value();
    request.MaxPages = pages_->value();
    request.OnlyUnderlying = underlying_->isChecked();
    return request;
}

void TfrmImportWebSite::Confirm()
{
    const std::string problem = Request().Problem();
    if (problem.empty()) {
        accept();
        return;
    }
    // The text from Problem is passed through the translation as its key, so the message shows in
    // the user's language.
    problem_->setText(Tr(translation_, problem.c_str()));
    problem_->show();
    url_->setFocus();
}
