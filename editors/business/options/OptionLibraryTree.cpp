/*
 * Shows the option library as a two-level tree of options and their values, and lets the user add,
 * rename, delete and reorder entries through TOptionLibraryModel. Each action asks the model, then
 * calls Done, which refills the whole tree from the model, selects the affected item and calls
 * Changed. Each tree item keeps its model ItemId in Qt::UserRole, so selection and lookup go by
 * id, never by row. In chooser mode the tree is read-only: there are no move buttons and no
 * caption, and values show in grey. The filling_ flag keeps the item edits made by code from being
 * taken as renames.
 */
#include "editors/business/options/OptionLibraryTree.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/options/OptionLibraryModel.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

// Chooser mode turns off inline editing, the up and down buttons, the caption and edit on
// double-click. btnUp_ and btnDown_ exist only outside chooser mode, so any code that touches them
// must check chooser_ first.
TOptionLibraryTree::TOptionLibraryTree(QWidget* parent, TOptionLibraryModel& model, bool chooser)
    : QWidget(parent), model_(model), chooser_(chooser)
{
    setObjectName("OptionLibraryTree");
    tvOptions_ = new QTreeWidget(this);
    tvOptions_->setObjectName("tvOptions");
    tvOptions_->setHeaderHidden(true);
    tvOptions_->setEditTriggers(chooser ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    btnAddOption_ = new QPushButton(tr("Add &Option..."), this);
    btnAddOption_->setObjectName("btnAddOption");
    btnAddValue_ = new QPushButton(tr("Add Option &Value..."), this);
    btnAddValue_->setObjectName("btnAddValue");
    btnEdit_ = new QPushButton(tr("&Edit..."), this);
    btnEdit_->setObjectName("btnEdit");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDelete");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnAddOption_, btnAddValue_, btnEdit_, btnDelete_})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(tvOptions_, 1);
    if (!chooser) {
        btnUp_ = new QPushButton(this);
        btnUp_->setObjectName("btnUp");
        btnUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        btnDown_ = new QPushButton(this);
        btnDown_->setObjectName("btnDown");
        btnDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        auto* moves = new QVBoxLayout;
        moves->addWidget(btnUp_);
        moves->addWidget(btnDown_);
        moves->addStretch();
        treeRow->addLayout(moves);
        connect(btnUp_, &QPushButton::clicked, this, [this] { Move(-1); });
        connect(btnDown_, &QPushButton::clicked, this, [this] { Move(1); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!chooser) {
        auto* caption = new QLabel(tr("A&vailable options"), this);
        caption->setBuddy(tvOptions_);
        layout->addWidget(caption);
    }
    layout->addLayout(treeRow, 1);
    layout->addLayout(buttons);

    connect(btnAddOption_, &QPushButton::clicked, this, [this] { AddOption(); });
    connect(btnAddValue_, &QPushButton::clicked, this, [this] { AddValue(); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { Edit(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(tvOptions_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(tvOptions_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { Renamed(item); });
    if (!chooser)
        connect(tvOptions_, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });
}

void TOptionLibraryTree::Fill(int selectId)
{
    // Clearing and refilling the tree sends itemChanged for every item, and Renamed ignores it
    // while filling_ is set.
    filling_ = true;
    tvOptions_->clear();
    // Values in grey: the dialog answers with an option.
    QColor grey = palette().color(QPalette::Text);
    grey.setAlpha(150);
    for (const TOptionLibraryModel::TOption& option : model_.Options()) {
        auto* item = new QTreeWidgetItem(tvOptions_);
        item->setText(0, Q(option.Name));
        item->setData(0, Qt::UserRole, option.ItemId);
        if (!chooser_)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        for (const TOptionLibraryModel::TEntry& value : option.Values) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, Q(value.Name));
            child->setData(0, Qt::UserRole, value.ItemId);
            if (chooser_)
                child->setForeground(0, grey);
            else
                child->setFlags(child->flags() | Qt::ItemIsEditable);
        }
    }
    tvOptions_->expandAll();
    // If selectId is 0 or matches no item, the first option is selected. For example, after a
    // deleted option's id comes back as 0, the selection lands on the top item, if there is one.
    QTreeWidgetItem* selected = ItemOf(selectId);
    if (!selected && tvOptions_->topLevelItemCount() > 0)
        selected = tvOptions_->topLevelItem(0);
    if (selected)
        tvOptions_->setCurrentItem(selected);
    filling_ = false;
    // Called after filling_ is reset, so that the buttons reflect the new current item.
    UpdateButtons();
}

// Walks every option and value item depth-first and compares the id stored in UserRole. Id 0 means
// nothing is selected, so it never matches an item.
QTreeWidgetItem* TOptionLibraryTree::ItemOf(int itemId) const
{
    if (itemId == 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(tvOptions_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == itemId)
            return *it;
    return nullptr;
}

// Returns 0 when nothing is current, and every action reads that as nothing to act on.
int TOptionLibraryTree::SelectedId() const
{
    QTreeWidgetItem* current = tvOptions_->currentItem();
    return current ? current->data(0, Qt::UserRole).toInt() : 0;
}

// The inline rename editor is a QLineEdit inside the viewport, and a visible one means a caption
// edit is still open. The add actions do nothing until it is closed.
bool TOptionLibraryTree::IsEditingCaption() const
{
    for (const QLineEdit* caption : tvOptions_->viewport()->findChildren<QLineEdit*>())
        if (caption->isVisible())
            return true;
    return false;
}

// Refill first, then notify, so that whatever handles Changed sees the tree already showing the
// new state.
void TOptionLibraryTree::Done(int selectId)
{
    Fill(selectId);
    if (Changed)
        Changed();
}

// Takes the focus back to the tree before the input dialog opens. A cancelled dialog or an id of 0
// leaves the tree unchanged. A model error is shown and nothing is refilled.
void TOptionLibraryTree::AddOption()
{
    if (IsEditingCaption() || !CommonProcedures)
        return;
    tvOptions_->setFocus();
    std::string name = model_.DefaultName();
    if (!CommonProcedures->Gui().InputValue("Enter new option name", "New Option Name", name, true, ""))
        return;
    int id = 0;
    const std::string error = model_.AddOption(name, &id);
    if (!error.empty())
        return ShowFrameError(error);
    if (id != 0)
        Done(id);
}

// Adds a value under the selected item's id, so a selection is required. The model gets the
// selected id whether it is an option or a value.
void TOptionLibraryTree::AddValue()
{
    const int selected = SelectedId();
    if (selected == 0 || IsEditingCaption() || !CommonProcedures)
        return;
    std::string name = model_.DefaultName();
    if (!CommonProcedures->Gui().InputValue("Enter new option value", "New Option Value", name, true, ""))
        return;
    int id = 0;
    const std::string error = model_.AddValue(selected, name, &id);
    if (!error.empty())
        return ShowFrameError(error);
    if (id != 0)
        Done(id);
}

// An entry whose OptionOf is nonzero is a value, because it has a parent option. The answer only
// picks the wording of the dialog, since Rename takes either kind.
void TOptionLibraryTree::Edit()
{
    const int id = SelectedId();
    if (id == 0 || !CommonProcedures)
        return;
    const bool value = model_.OptionOf(id) != 0;
    std::string name = model_.NameOf(id);
    const char* caption = value ? "Change option value name" : "Change Option Name";
    const char* prompt = value ? "Change Value Name" : "Change Option Name";
    if (!CommonProcedures->Gui().InputValue(caption, prompt, name, true, ""))
        return;
    const std::string error = model_.Rename(id, name);
    if (!error.empty())
        return ShowFrameError(error);
    Done(id);
}

// Runs on every itemChanged from the view. Text that matches the model's name, including a bare
// refresh, is no rename.
void TOptionLibraryTree::Renamed(QTreeWidgetItem* item)
{
    if (filling_ || !item)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    const std::string typed = S(item->text(0));
    if (typed == model_.NameOf(id))
        return;
    const std::string error = model_.Rename(id, typed);
    // Puts the model's name back into the item, whether the rename was stored or refused, so the
    // tree never keeps text the model does not hold. filling_ stops this setText from coming back
    // here.
    filling_ = true;
    item->setText(0, Q(model_.NameOf(id)));
    filling_ = false;
    if (!error.empty())
        return ShowFrameError(error);
    if (Changed)
        Changed();
}

void TOptionLibraryTree::Delete()
{
    const int id = SelectedId();
    if (id == 0 || !model_.CanDelete(id) || !CommonProcedures)
        return;
    if (CommonProcedures->Gui().AskQuestion("Do you really want to delete the item?", "", true) != mrYes)
        return;
    // Read before the delete, because the entry is gone afterwards. Deleting a value then selects
    // its option, and deleting an option passes 0, which selects the first option.
    const int option = model_.OptionOf(id);
    const std::string error = model_.Delete(id);
    // A refused deletion says why, in the dialog as in the library.
    if (!error.empty())
        return ShowFrameError(error);
    Done(option);
}

void TOptionLibraryTree::Move(int step)
{
    const int id = SelectedId();
    // The model decides whether the step applies; only a move it performed refills the tree.
    if (model_.Move(id, step))
        Done(id);
}

void TOptionLibraryTree::UpdateButtons()
{
    const int id = SelectedId();
    btnDelete_->setEnabled(id != 0 && model_.CanDelete(id));
    // A greyed Delete says why: an option goes only once its values are gone.
    btnDelete_->setToolTip(id == 0                 ? tr("Select an option or a value in the list first.")
                           : !model_.CanDelete(id) ? tr("Delete the option's values first.")
                                                   : QString());
    // The chooser has no move buttons, so it must return before they are touched.
    if (chooser_) {
        // The chooser keeps these open and they act on the selection: without
        // one, they say so instead of doing nothing unexplained.
        const QString why = id != 0 ? QString() : tr("Select an option or a value in the list first.");
        btnAddValue_->setToolTip(why);
        btnEdit_->setToolTip(why);
        return;
    }
    btnEdit_->setEnabled(id != 0);
    btnAddValue_->setEnabled(id != 0);
    // CanMove is asked for both directions, so the first value cannot go up and the last cannot go
    // down.
    btnUp_->setEnabled(model_.CanMove(id, -1));
    btnDown_->setEnabled(model_.CanMove(id, 1));
    // Only values move, within their option.
    const bool value = model_.OptionOf(id) != 0;
    btnUp_->setToolTip(value ? tr("Move the value up") : tr("Select a value: only values move, within their option."));
    btnDown_->setToolTip(value ? tr("Move the value down")
                               : tr("Select a value: only values move, within their option."));
}
