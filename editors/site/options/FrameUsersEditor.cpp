/*
 * Shows the catalog's users in a list, with description and role fields for the selected row and
 * buttons to update, set a password, remove and add. The user rows live in a
 * TFrameUsersEditorModel, which writes through the item context, and FillList rebuilds the list
 * from them. shownRow_ is the row whose values the fields show. KeepShownDetails copies edited
 * fields into that row before the selection moves and before a save, so edits reach the model
 * without pressing Update. Save stops on a refused role or a removal that CheckRemovals rejects,
 * and AfterSave calls Saved and rebuilds the list.
 */
#include "editors/site/options/FrameUsersEditor.h"

#include "catalog/Singletons.h"
#include "common/CommonProcedures.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/options/FrameUsersEditorModel.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "editors/site/options/frmAddNewUser.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;

TFrameUsersEditor::TFrameUsersEditor(TFrameSite& site)
{
    setObjectName("TFrameUsersEditor");
    lvUsers_ = new QTreeWidget(this);
    lvUsers_->setObjectName("lvUsers");
    lvUsers_->setHeaderLabels({tr("Login Name"), tr("Description"), tr("Role")});
    lvUsers_->setRootIsDecorated(false);
    lvUsers_->setAllColumnsShowFocus(true);
    lvUsers_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    edtDescription_ = new QLineEdit(this);
    edtDescription_->setObjectName("edtDescription");
    cbRole_ = new QComboBox(this);
    cbRole_->setObjectName("cbRole");
    // Each entry's data is the model's role value, which ShowRole looks up ignoring case.
    for (const auto& [caption, value] : TFrameUsersEditorModel::Roles())
        cbRole_->addItem(tr(caption.c_str()), Q(value));
    btnUpdate_ = new QPushButton(tr("&Update"), this);
    btnUpdate_->setObjectName("btnUpdate");
    btnSetPassword_ = new QPushButton(tr("Set &Password..."), this);
    btnSetPassword_->setObjectName("btnSetPassword");
    btnRemove_ = new QPushButton(tr("&Remove"), this);
    btnRemove_->setObjectName("btnRemove");
    btnAddUser_ = new QPushButton(tr("&Add User..."), this);
    btnAddUser_->setObjectName("btnAddUser");

    auto* lblDescription = new QLabel(tr("&Description:"), this);
    lblDescription->setBuddy(edtDescription_);
    auto* lblRole = new QLabel(tr("R&ole:"), this);
    lblRole->setBuddy(cbRole_);
    auto* details = new QGridLayout;
    details->addWidget(lblDescription, 0, 0);
    details->addWidget(edtDescription_, 0, 1);
    details->addWidget(lblRole, 1, 0);
    details->addWidget(cbRole_, 1, 1);
    details->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnUpdate_, btnSetPassword_, btnRemove_})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnAddUser_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvUsers_, 1);
    layout->addLayout(details);
    layout->addLayout(buttons);
    setTabOrder(lvUsers_, edtDescription_);
    setTabOrder(edtDescription_, cbRole_);
    setTabOrder(cbRole_, btnUpdate_);
    setTabOrder(btnUpdate_, btnSetPassword_);
    setTabOrder(btnSetPassword_, btnRemove_);
    setTabOrder(btnRemove_, btnAddUser_);

    connect(lvUsers_, &QTreeWidget::itemSelectionChanged, this, [this] { RowSelected(); });
    connect(edtDescription_, &QLineEdit::textEdited, this, [this] { Changed(); });
    // textEdited and activated fire only on user input, not on setText or setCurrentIndex, so
    // filling the fields in code does not mark the tab modified.
    connect(cbRole_, &QComboBox::activated, this, [this] { Changed(); });
    connect(btnAddUser_, &QPushButton::clicked, this, [this] { AddUser(); });
    connect(btnUpdate_, &QPushButton::clicked, this, [this] { UpdateUser(); });
    connect(btnSetPassword_, &QPushButton::clicked, this, [this] { SetPassword(); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { RemoveUser(); });
    TQtFrameSite::PlaceInto(site, this);
}

TFrameUsersEditor::~TFrameUsersEditor() = default;

void TFrameUsersEditor::LoadFromObjects(bool languageSwitch)
{
    if (languageSwitch && model_)
        return;
    // TrackChanges stays false while the list is first filled, so that fill does not count as a
    // change.
    TrackChanges = false;
    model_ = std::make_unique<TFrameUsersEditorModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    model_->Load();
    // The first user is selected, if there is one.
    FillList(0);
    TrackChanges = true;
}

void TFrameUsersEditor::StoreToObjects(bool /*languageSwitch*/)
{
    if (model_)
        model_->Store();
}

bool TFrameUsersEditor::Save()
{
    // Pending field edits are pushed into the model first, so the removal check and the store see
    // them. A refused role marks the role box as the invalid control.
    if (const std::string refused = KeepShownDetails(); !refused.empty()) {
        ShowFrameError(refused);
        GetUIEditor()->SetInvalidControl(cbRole_);
        return false;
    }
    if (model_) {
        const std::string error = model_->CheckRemovals();
        if (!error.empty()) {
            ShowFrameError(error);
            GetUIEditor()->SetInvalidControl(lvUsers_);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

void TFrameUsersEditor::AfterSave()
{
    if (!model_)
        return;
    // The added users come back with their item ids.
    const int row = SelectedRow();
    model_->Saved();
    FillList(std::max(0, row));
}

std::string TFrameUsersEditor::KeepShownDetails()
{
    // The description typed and the role chosen for a row are that row's,
    // whether or not Update was pressed before the save or before another row
    // was selected; a role the row may not take is refused as Update refuses
    // it, and the description is kept all the same.
    if (!model_ || shownRow_ < 0 || shownRow_ >= model_->RowCount())
        return {};
    // Taken by value, because the Update calls below change the model's rows.
    const TFrameUsersEditorModel::TUserRow user = model_->Rows()[shownRow_];
    const std::string typed = edtDescription_->text().toUtf8().toStdString();
    const QString chosen = cbRole_->currentData().toString();
    // When the role differs only in case, the row's own spelling is passed on, so no change is
    // made.
    const bool sameRole = chosen.compare(Q(user.Role), Qt::CaseInsensitive) == 0;
    if (typed == user.Description && sameRole)
        return {};
    const std::string refused = model_->Update(shownRow_, typed, sameRole ? user.Role : chosen.toStdString());
    if (!refused.empty()) {
        // On a refused role, the box goes back to the row's role and Update runs again with that
        // role, so the typed description is still kept.
        ShowRole(user.Role);
        model_->Update(shownRow_, typed, user.Role);
    }
    return refused;
}

void TFrameUsersEditor::ShowRole(const std::string& role)
{
    // The match ignores case; a role that is not listed shows the first entry.
    cbRole_->setCurrentIndex(std::max(0, cbRole_->findData(Q(role), Qt::UserRole, Qt::MatchFixedString)));
}

QString TFrameUsersEditor::RoleCaption(const std::string& role)
{
    for (const auto& [caption, value] : TFrameUsersEditorModel::Roles())
        if (value == role)
            return tr(caption.c_str());
    // A role with no caption is shown as its raw value.
    return Q(role);
}

void TFrameUsersEditor::FillList(int selectRow)
{
    // With shownRow_ set to -1, the RowSelected calls made during the rebuild skip
    // KeepShownDetails. This stops fields shown for the old list from being written into whichever
    // row now has that index.
    shownRow_ = -1;
    lvUsers_->clear();
    for (const TFrameUsersEditorModel::TUserRow& row : model_->Rows())
        lvUsers_->addTopLevelItem(new QTreeWidgetItem({Q(row.Name), Q(row.Description), RoleCaption(row.Role)}));
    for (int column = 0; column < 3; ++column)
        lvUsers_->resizeColumnToContents(column);
    // An index out of range, such as -1 or one past the end after a removal, leaves nothing
    // selected.
    if (selectRow >= 0 && selectRow < lvUsers_->topLevelItemCount())
        lvUsers_->setCurrentItem(lvUsers_->topLevelItem(selectRow));
    // Called directly because the selection may not change, and then no selection signal fires to
    // refresh the fields.
    RowSelected();
}

int TFrameUsersEditor::SelectedRow() const
{
    QTreeWidgetItem* item = lvUsers_->currentItem();
    return item && item->isSelected() ? lvUsers_->indexOfTopLevelItem(item) : -1;
}

void TFrameUsersEditor::RowSelected()
{
    // Saves the fields to the row they were showing before shownRow_ moves to the new selection.
    const std::string refused = KeepShownDetails();
    const int row = SelectedRow();
    // KeepShownDetails changes only the model, so the old row's list text is refreshed here from
    // the model.
    if (row != shownRow_ && shownRow_ >= 0 && model_ && shownRow_ < model_->RowCount()) {
        if (QTreeWidgetItem* shown = lvUsers_->topLevelItem(shownRow_)) {
            shown->setText(1, Q(model_->Rows()[shownRow_].Description));
            shown->setText(2, RoleCaption(model_->Rows()[shownRow_].Role));
        }
    }
    shownRow_ = row;
    if (row >= 0 && model_) {
        const TFrameUsersEditorModel::TUserRow user = model_->Rows()[row];
        edtDescription_->setText(Q(user.Description));
        ShowRole(user.Role);
    } else {
        edtDescription_->clear();
        cbRole_->setCurrentIndex(0);
    }
    UpdateButtons();
    // The refusal is shown after the new row's values are displayed.
    if (!refused.empty())
        ShowFrameError(refused);
}

void TFrameUsersEditor::UpdateButtons()
{
    const int row = SelectedRow();
    btnUpdate_->setEnabled(row >= 0);
    btnSetPassword_->setEnabled(row >= 0);
    btnRemove_->setEnabled(model_ && model_->CanRemove(row));
}

void TFrameUsersEditor::Changed()
{
    if (TrackChanges)
        SetModified();
}

void TFrameUsersEditor::AddUser()
{
    TfrmAddNewUser dialog(this);
    // After an error the dialog opens again, until the model accepts the user or the dialog is
    // cancelled.
    while (dialog.exec() == QDialog::Accepted) {
        int row = -1;
        // On success, row receives the new user's index, which FillList then selects.
        const std::string error = model_->AddUser(dialog.UserName(), dialog.Description(), dialog.Role(),
                                                  dialog.Password(), dialog.PasswordCheck(), &row);
        if (error.empty()) {
            FillList(row);
            Changed();
            return;
        }
        ShowFrameError(error);
    }
}

void TFrameUsersEditor::UpdateUser()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::string error = model_->Update(row, edtDescription_->text().toUtf8().toStdString(),
                                             cbRole_->currentData().toString().toStdString());
    if (!error.empty()) {
        // The refused role is not kept: the box shows the role the user still has.
        ShowRole(model_->Rows()[row].Role);
        ShowFrameError(error);
        return;
    }
    // The list is refilled when the model reports any unsaved change, not only one made by this
    // Update.
    if (model_->IsModified()) {
        FillList(row);
        Changed();
    }
}

void TFrameUsersEditor::SetPassword()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The dialog shows the current password (masked): OK without a change writes nothing.
    std::string password = model_->CurrentPassword(row);
    // A false result (the dialog was cancelled) leaves the password as it was.
    if (!CommonProcedures->Gui().ChangePassword(password))
        return;
    const std::string error = model_->SetPassword(row, password);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    Changed();
}

void TFrameUsersEditor::RemoveUser()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::string error = model_->Remove(row);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    // Selects the row that moved into the removed one's place, or the new last row. An empty list
    // gives -1, which selects nothing.
    FillList(std::min(row, model_->RowCount() - 1));
    Changed();
}
