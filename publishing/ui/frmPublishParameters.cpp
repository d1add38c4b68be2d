/*
 * Collects the settings of a publishing run: the language, the index file name, the page to
 * publish and whether server-side scripts are made. The constructor builds the controls, filling
 * the language list from the given choices and handing the chooser to a TPublishPageField. The
 * accessors read the controls at the moment they are called, so the caller reads them after the
 * dialog returns. Start accepts without any check of its own.
 */
#include "publishing/ui/frmPublishParameters.h"
#include "gui/HelpContext.h"

#include "gui/ControlOperations.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using PublishDialogParts::Tr;
using UiText::Q;
using UiText::S;

TfrmPublishParameters::TfrmPublishParameters(const TPublishParameters& choices, TPublishPageField::TChooser chooser,
                                             const TTranslation* translation, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmPublishParameters");
    setProperty(kHelpContextProperty, kHelpContextPublishing);
    SetHelpAliases(this, {"frmPublishParameters"});  // F1
    setWindowTitle(Tr(translation, "Publish Parameters"));

    language_ = new QComboBox(this);
    language_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    language_->setObjectName("cbLanguage");
    PublishDialogParts::FillChoices(language_, choices.Languages, "");
    index_ = new QLineEdit(Q(choices.IndexFileName), this);
    index_->setObjectName("edtIndexFileName");
    scripts_ = new QCheckBox(Tr(translation, "Make server-side scripts"), this);
    scripts_->setObjectName("cbServerSideScripts");
    // The chooser is moved into the page field; the dialog makes no further use of it.
    page_ = new TPublishPageField(std::move(chooser), translation, this);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(Tr(translation, "Publish for language:"), language_);
    form->addRow(Tr(translation, "Index File Name:"), index_);
    form->addRow(Tr(translation, "Publish Page:"), page_);
    form->addRow(QString(), scripts_);

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(Tr(translation, "Start"), QDialogButtonBox::AcceptRole);
    start_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setText(Tr(translation, "Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setTabOrder(language_, index_);
    // The page field is a composite, so its choose button is put into the tab chain explicitly,
    // between the index file name and the scripts box.
    setTabOrder(index_, page_->ChooseButton());
    setTabOrder(page_->ChooseButton(), scripts_);
    resize(460, sizeHint().height());
}

std::string TfrmPublishParameters::LangCode() const
{
    // Read through PublishDialogParts, the same helper that filled the list in the constructor.
    return PublishDialogParts::ChosenValue(language_);
}

std::string TfrmPublishParameters::IndexFileName() const
{
    // The text is returned as typed, and may be empty.
    return S(index_->text());
}

bool TfrmPublishParameters::ServerSideScripts() const
{
    return scripts_->isChecked();
}

int TfrmPublishParameters::PageId() const
{
    return page_->PageId();
}

void TfrmPublishParameters::keyPressEvent(QKeyEvent* event)
{
    // ControlOperations gets the key first; only a key it leaves unhandled reaches QDialog's own
    // handling, such as Escape rejecting the dialog.
    if (!ControlOperations::HandleFormKeyPress(this, event, {}))
        QDialog::keyPressEvent(event);
}
