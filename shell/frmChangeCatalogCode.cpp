/*
 * Asks for a new catalog code, showing the old code in a disabled field. Ok checks the new code's
 * characters and keeps the dialog open with an error when any are not allowed. After acceptance,
 * the caller reads the code through NewCode.
 */
#include "shell/frmChangeCatalogCode.h"
#include "gui/HelpContext.h"

#include "gui/HelpRequests.h"
#include "catalog/CatalogDefinition.h"
#include "common/CommonGui.h"
#include "shell/CodeKeyFilter.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TfrmChangeCatalogCode::TfrmChangeCatalogCode(const std::string& oldCode, TCommonGui& gui,
                                             THelpRequests* help, QWidget* parent)
    : QDialog(parent), gui_(gui)
{
    setObjectName("frmChangeCatalogCode");
    setProperty(kHelpContextProperty, kHelpContextChangeCatalogCode);  // F1
    setWindowTitle(Tr("Change Catalog Code"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtChangeCatalogCodeOld = new QLineEdit(Q(oldCode), this);
    edtChangeCatalogCodeOld->setObjectName("edtChangeCatalogCodeOld");
    edtChangeCatalogCodeOld->setEnabled(false);
    edtChangeCatalogCodeNew = new QLineEdit(this);
    edtChangeCatalogCodeNew->setObjectName("edtChangeCatalogCodeNew");
    // The code key filter is installed on the new-code field only.
    TCodeKeyFilter::Install(edtChangeCatalogCodeNew);
    form->addRow(Tr("Old Catalog Code"), edtChangeCatalogCodeOld);
    form->addRow(Tr("New Catalog Code"), edtChangeCatalogCodeNew);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Tr("Ok"), QDialogButtonBox::AcceptRole);
    btnOk->setDefault(true);
    QPushButton* cancel = buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* helpButton = buttons->addButton(Tr("Help"), QDialogButtonBox::HelpRole);
    connect(btnOk, &QPushButton::clicked, this, &TfrmChangeCatalogCode::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The help pointer is captured by value; when it is null, the Help button does nothing.
    connect(helpButton, &QPushButton::clicked, this, [help] {
        if (help)
            help->ShowHelpForAlias("ChangeCatalogCode");
    });
    layout->addWidget(buttons);
    setMinimumWidth(340);
    edtChangeCatalogCodeNew->setFocus();
}

std::string TfrmChangeCatalogCode::NewCode() const
{
    // Reads the field each time it is called, so it still gives the typed code after the dialog
    // closes.
    return S(edtChangeCatalogCodeNew->text());
}

void TfrmChangeCatalogCode::accept()
{
    // An empty code passes here: the renaming refuses it.
    const std::string code = NewCode();
    if (!code.empty() && !TCatalogDefinition::IsValidCatalogCode(code)) {
        gui_.ShowError("Catalog code contains not allowed symbols", true, "");
        // The dialog stays open, with the field focused and its text selected so the user can type
        // over it.
        edtChangeCatalogCodeNew->setFocus();
        edtChangeCatalogCodeNew->selectAll();
        return;
    }
    QDialog::accept();
}

void TfrmChangeCatalogCode::keyPressEvent(QKeyEvent* event)
{
    // The shared form key handling gets the key first; the dialog's own handling runs only if that
    // does not take it.
    if (ControlOperations::HandleFormKeyPress(this, event, {}))
        return;
    QDialog::keyPressEvent(event);
}
