/*
 * Shows the price schedules as a tree built from TNamedItemsModel and opens the selected one in a
 * nested item editor placed in the right-hand panel. InitControls must run before LoadFromObjects,
 * because it creates the tree, the nested editor and the model that Fill and the handlers use. A
 * change of selection first saves the open detail, then rereads the names and opens the new
 * schedule; openId_ records which schedule the detail holds. filling_ is raised around each change
 * the code makes to the tree, so the selection and rename handlers ignore those changes. New,
 * rename and delete go through the model, which returns an error text or an empty string, and each
 * success marks the frame modified.
 */
#include "editors/business/schedules/FramePriceSchedulesEditor.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/NamedItemsModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

using UiText::Q;
using UiText::S;

TFramePriceSchedulesEditor::TFramePriceSchedulesEditor(TFrameSite& site)
{
    setObjectName("TFramePriceSchedulesEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFramePriceSchedulesEditor::~TFramePriceSchedulesEditor() = default;

void TFramePriceSchedulesEditor::InitControls()
{
    auto* left = new QWidget(this);
    auto* caption = new QLabel(tr("&Schedules Names:"), left);
    tvSchedules_ = new QTreeWidget(left);
    tvSchedules_->setObjectName("tvSchedules");
    tvSchedules_->setHeaderHidden(true);
    // In-place renaming starts only from the platform's edit key or a click on an already selected
    // item.
    tvSchedules_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    caption->setBuddy(tvSchedules_);
    btnNew_ = new QPushButton(tr("&New..."), left);
    btnNew_->setObjectName("btnNewSchedule");
    btnDelete_ = new QPushButton(tr("&Delete"), left);
    btnDelete_->setObjectName("btnDeleteSchedule");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(caption);
    leftLayout->addWidget(tvSchedules_);
    leftLayout->addLayout(buttons);

    pnlDetail_ = new QWidget(this);
    pnlDetail_->setObjectName("pnlScheduleDetail");
    auto* detailLayout = new QVBoxLayout(pnlDetail_);
    detailLayout->setContentsMargins(0, 0, 0, 0);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(pnlDetail_);
    // Of any extra width, the detail panel gets two parts and the tree one.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    NestedPanel = std::make_unique<TQtEditorPanel>(*pnlDetail_);
    // The nested editor is built inside pnlDetail_, through the panel kept in NestedPanel.
    detail_ = &CreateNestedEditor(*NestedPanel);
    model_ = std::make_unique<TNamedItemsModel>(ModelContextOf(*this), TNamedItemsModel::Schedules());
    // The model's writes go through this frame's item editing context.
    model_->UseWrites(TItemWrites::Through(*GetContext()));

    // The connections use this frame as their context object, so Qt stops calling the lambdas once
    // the frame is destroyed.
    connect(tvSchedules_, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
    connect(tvSchedules_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemRenamed(item); });
    connect(btnNew_, &QPushButton::clicked, this, [this] { NewSchedule(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeleteSchedule(); });
}

void TFramePriceSchedulesEditor::LoadFromObjects(bool languageSwitch)
{
    // remembered always ends up equal to openId_, so Fill reselects the schedule that was open
    // before the reload; 0 lets Fill pick the first top-level schedule.
    const int remembered = languageSwitch || openId_ != 0 ? openId_ : 0;
    model_->Load();
    Fill(remembered);
}

void TFramePriceSchedulesEditor::Fill(int selectId)
{
    filling_ = true;
    tvSchedules_->clear();
    // An item goes under its parent only if the parent was placed earlier in Items(). For example,
    // A (id 5) followed by B (parent 5) puts B under A; if B came first, or its parent is not a
    // schedule, B becomes top-level.
    std::map<int, QTreeWidgetItem*> shown;
    for (const TNamedItemsModel::TItem& schedule : model_->Items()) {
        const auto parent = shown.find(schedule.ParentItemId);
        auto* item = parent != shown.end() ? new QTreeWidgetItem(parent->second) : new QTreeWidgetItem(tvSchedules_);
        item->setText(0, Q(schedule.Name));
        item->setData(0, Qt::UserRole, schedule.ItemId);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        shown[schedule.ItemId] = item;
    }
    tvSchedules_->expandAll();
    // When the requested id is 0 or no longer present, the first top-level schedule is selected,
    // if there is one.
    QTreeWidgetItem* selected = ItemOf(selectId);
    if (!selected && tvSchedules_->topLevelItemCount() > 0)
        selected = tvSchedules_->topLevelItem(0);
    if (selected)
        tvSchedules_->setCurrentItem(selected);
    filling_ = false;
    UpdateButtons();
    // setCurrentItem ran while filling_ was set, so SelectionChanged ignored it and the opening
    // happens here. The detail is reopened when the selection differs from the open schedule, and
    // cleared when nothing is selected; otherwise it keeps its state.
    const int id = SelectedId();
    if (id != openId_ || id == 0)
        OpenSchedule(id);
}

QTreeWidgetItem* TFramePriceSchedulesEditor::ItemOf(int itemId) const
{
    // A depth-first walk over every item, children included, comparing the id stored under
    // Qt::UserRole; 0 never matches.
    if (itemId == 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(tvSchedules_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == itemId)
            return *it;
    return nullptr;
}

int TFramePriceSchedulesEditor::SelectedId() const
{
    QTreeWidgetItem* current = tvSchedules_->currentItem();
    return current ? current->data(0, Qt::UserRole).toInt() : 0;
}

void TFramePriceSchedulesEditor::SelectionChanged()
{
    if (filling_)
        return;
    UpdateButtons();
    const int id = SelectedId();
    // This also covers reselecting the open schedule, as Fill and the revert below do.
    if (id == openId_)
        return;
    // The open schedule's detail goes into the objects first; a detail that
    // refuses (a name taken) keeps it selected.
    if (openId_ != 0 && !detail_->Save()) {
        // Putting the open schedule back under filling_ keeps this handler from running again and
        // trying a second save.
        filling_ = true;
        if (QTreeWidgetItem* open = ItemOf(openId_))
            tvSchedules_->setCurrentItem(open);
        filling_ = false;
        UpdateButtons();
        return;
    }
    // The detail's save may have renamed its schedule in the objects, so the tree's names are
    // reread before the next schedule opens.
    RefreshNames();
    OpenSchedule(id);
}

void TFramePriceSchedulesEditor::OpenSchedule(int itemId)
{
    if (itemId == 0) {
        detail_->ClearEditors();
        openId_ = 0;
        return;
    }
    const TNamedItemsModel::TItem* schedule = model_->Find(itemId);
    // The model's parent id is used when the model knows the schedule; otherwise the schedules
    // root is passed.
    detail_->PrepareOpen(schedule ? schedule->ParentItemId : business_ids::kSchedulesRoot, itemId, "", "");
    // openId_ changes only when OpenItem succeeds; if it fails, the previous id stays.
    if (detail_->OpenItem(itemId, itemId, business_ids::kScheduleType, GetContext()->GetParams(), 0))
        openId_ = itemId;
}

void TFramePriceSchedulesEditor::ItemRenamed(QTreeWidgetItem* item)
{
    if (filling_ || !item)
        return;
    const int id = item->data(0, Qt::UserRole).toInt();
    const TNamedItemsModel::TItem* schedule = model_->Find(id);
    // itemChanged also fires for changes other than the text, so an unchanged name, or an id the
    // model does not know, is ignored.
    if (!schedule || S(item->text(0)) == schedule->Name)
        return;
    const std::string typed = S(item->text(0));
    const std::string error = model_->Rename(id, typed);
    if (!error.empty()) {
        // The old name stays.
        filling_ = true;
        // The text is restored under filling_ so this handler is not entered again.
        item->setText(0, Q(schedule->Name));
        filling_ = false;
        ShowFrameError(error);
        return;
    }
    filling_ = true;
    // The tree shows the name as the model now holds it, not the raw typed text.
    item->setText(0, Q(model_->Find(id)->Name));
    filling_ = false;
    if (id == openId_)
        detail_->NameChanged(id, model_->Find(id)->Name);
    SetModified();
}

void TFramePriceSchedulesEditor::NewSchedule()
{
    // Nothing while a name is being edited in place.
    for (const QLineEdit* caption : tvSchedules_->viewport()->findChildren<QLineEdit*>())
        if (caption->isVisible())
            return;
    // Without CommonProcedures no input dialog can be shown.
    if (!CommonProcedures)
        return;
    std::string name;
    // InputValue returns false when the dialog is cancelled.
    if (!CommonProcedures->Gui().InputValue("Enter new price schedule name", "New Price Schedule Name", name, true,
                                            ""))
        return;
    int id = 0;
    // On success, Add writes the new id through the pointer; a 0 id with no error leaves the tree
    // as it is.
    const std::string error = model_->Add(name, &id);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    if (id == 0)
        return;
    filling_ = true;
    // The new schedule is added as a top-level item directly, instead of through Fill, so the rest
    // of the tree and the open detail are kept.
    auto* item = new QTreeWidgetItem(tvSchedules_);
    item->setText(0, Q(model_->Find(id)->Name));
    item->setData(0, Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    filling_ = false;
    SetModified();
    // filling_ is already cleared here, so SelectionChanged runs: it saves the open detail and
    // then opens the new schedule. If the detail refuses, the selection goes back.
    tvSchedules_->setCurrentItem(item);
    UpdateButtons();
}

void TFramePriceSchedulesEditor::DeleteSchedule()
{
    const int id = SelectedId();
    // The same conditions under which UpdateButtons disables Delete: at least two schedules must
    // exist, and a schedule with children cannot go.
    if (id == 0 || model_->Items().size() < 2 || model_->HasChildren(id) || !CommonProcedures)
        return;
    if (CommonProcedures->Gui().AskQuestion("Do you really want to delete the price schedule?", "", true) != mrYes)
        return;
    const std::string error = model_->Delete(id);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    // The deleted schedule's detail is not kept.
    if (id == openId_) {
        detail_->ClearEditors();
        openId_ = 0;
    }
    SetModified();
    // Fill(0) selects the first top-level schedule. If that schedule is still the open one, it is
    // not reopened; after deleting the open schedule, openId_ is 0, so the first schedule is
    // opened.
    Fill(0);
}

void TFramePriceSchedulesEditor::UpdateButtons()
{
    const int id = SelectedId();
    // last is true when the model holds fewer than two schedules in all.
    const bool last = model_->Items().size() < 2;
    const bool parent = id != 0 && model_->HasChildren(id);
    btnDelete_->setEnabled(id != 0 && !last && !parent);
    // A greyed Delete says why.
    btnDelete_->setToolTip(last     ? tr("The last price schedule cannot be deleted: every price belongs to one.")
                           : parent ? tr("Delete the schedules calculated from this one first.")
                           : id == 0 ? tr("Select a schedule in the list first.")
                                     : QString());
}

void TFramePriceSchedulesEditor::RefreshNames()
{
    // Only the names of items already in the tree are updated; a schedule that the reload adds
    // does not appear until the next Fill.
    model_->Load();
    filling_ = true;
    for (const TNamedItemsModel::TItem& schedule : model_->Items())
        if (QTreeWidgetItem* item = ItemOf(schedule.ItemId))
            item->setText(0, Q(schedule.Name));
    filling_ = false;
}

bool TFramePriceSchedulesEditor::Save()
{
    // Pending deletions are checked before the base save writes anything; an error stops the whole
    // save.
    const std::string error = model_->CheckDeletions();
    if (!error.empty()) {
        ShowFrameError(error);
        return false;
    }
    if (!TTolvexFrameViewer::Save())
        return false;
    RefreshNames();
    return true;
}

void TFramePriceSchedulesEditor::AfterSave()
{
    // After a successful save, the pending deletions have been carried out, so the model drops its
    // record of them.
    model_->ForgetDeletions();
}

void TFramePriceSchedulesEditor::Cancel()
{
    model_->ForgetDeletions();
    // With openId_ at 0, a later LoadFromObjects selects the first top-level schedule and opens it
    // anew.
    openId_ = 0;
    TTolvexFrameViewer::Cancel();
}
