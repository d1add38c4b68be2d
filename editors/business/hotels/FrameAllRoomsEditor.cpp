/*
 * Shows the hotel's rooms in a list and turns New, Edit and a double click into main page editor
 * actions, while deletions go through TAllRoomsModel and wait for the item's save. After a
 * successful delete or a cancel the list is reloaded from the model. The save bar is shown
 * whenever the model holds a pending deletion. Save lets the model recheck pending deletions
 * first, and AfterSave and Cancel drop them. TAllRoomsChanger is the tab object that opens this
 * list, and it lets the user leave only when the catalog data allows it.
 */
#include "editors/business/hotels/FrameAllRoomsEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/RowsGrid.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

using UiText::Q;

TFrameAllRoomsEditor::TFrameAllRoomsEditor(TFrameSite& site)
{
    setObjectName("TFrameAllRoomsEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameAllRoomsEditor::~TFrameAllRoomsEditor() = default;

void TFrameAllRoomsEditor::InitControls()
{
    model_ = std::make_unique<TAllRoomsModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    tvRooms_ = new QTreeWidget(this);
    tvRooms_->setObjectName("tvRooms");
    tvRooms_->setHeaderLabels({tr("Rooms")});
    tvRooms_->setRootIsDecorated(false);
    btnNew_ = new QPushButton(tr("&New"), this);
    btnNew_->setObjectName("btnNewRoom");
    btnEdit_ = new QPushButton(tr("&Edit"), this);
    btnEdit_->setObjectName("btnEditRoom");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDeleteRoom");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tvRooms_, 1);
    layout->addLayout(NewButtonColumn({btnNew_, btnEdit_, btnDelete_}));
    connect(btnNew_, &QPushButton::clicked, this, [this] { NewRoom(); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { EditRoom(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeleteRoom(); });
    connect(tvRooms_, &QTreeWidget::itemDoubleClicked, this, [this] { EditRoom(); });
    connect(tvRooms_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    Fill();
    // Calling TabShown at the end sets the save bar from the start, as if the tab had just been
    // shown.
    TabShown();
}

void TFrameAllRoomsEditor::TabShown()
{
    TTolvexFrameViewer::TabShown();
    ShowSaveBar();
}

void TFrameAllRoomsEditor::ShowSaveBar()
{
    // The list has nothing to save of its own; a deleted room waits for
    // the Save, and Cancel brings it back.
    GetContext()->ShowSavePanel(model_->HasDeletions());
}

void TFrameAllRoomsEditor::Fill()
{
    tvRooms_->clear();
    // The names in the frame's content language, which a language switch changes.
    model_->SetLangCode(ModelContextOf(*this).LangCode);
    model_->Load();
    for (const TAllRoomsModel::TRoom& room : model_->Rooms()) {
        auto* row = new QTreeWidgetItem(tvRooms_, {Q(room.Name)});
        row->setData(0, Qt::UserRole, room.ItemId);
    }
    UpdateButtons();
}

int TFrameAllRoomsEditor::SelectedRoom() const
{
    QTreeWidgetItem* row = tvRooms_->currentItem();
    return row && row->isSelected() ? row->data(0, Qt::UserRole).toInt() : 0;
}

void TFrameAllRoomsEditor::UpdateButtons()
{
    const bool chosen = SelectedRoom() != 0;
    btnEdit_->setEnabled(chosen);
    btnDelete_->setEnabled(chosen);
}

void TFrameAllRoomsEditor::NewRoom()
{
    // Queues a new item of kRoomType under kNewRoomsParent. The list itself does not change here.
    GetContext()->QueueAction("Action=MainPageEditor&ItemId=-2&ItemType=" + std::to_string(kRoomType) +
                                  "&ParentItemId=" + std::to_string(kNewRoomsParent),
                              true);
}

void TFrameAllRoomsEditor::EditRoom()
{
    if (const int room = SelectedRoom())
        GetContext()->QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(room), true);
}

void TFrameAllRoomsEditor::DeleteRoom()
{
    const int room = SelectedRoom();
    if (room == 0)
        return;
    TCommonGui& gui = CommonProcedures->Gui();
    if (gui.AskQuestion("Do you really want to delete the room?", "", true) != mrYes)
        return;
    // The second question is asked only when the model reports page links alone. If the user
    // answers anything but yes, linksAccepted is false and Delete returns the refusal.
    const bool linksAccepted =
        model_->CheckDelete(room) == TAllRoomsModel::TDeleteCheck::PageLinks &&
        gui.AskQuestion("There are hyperlinks to the item. Do you want to delete it anyway?") == mrYes;
    const std::string error = model_->Delete(room, linksAccepted);
    if (!error.empty()) {
        ShowFrameError(error);
        // The buttons are refreshed because the question dialogs may have left the selection
        // changed.
        UpdateButtons();
        return;
    }
    // The modified flag and the save bar show that a deletion waits for the save, and Fill reloads
    // the list without the deleted room.
    SetModified();
    ShowSaveBar();
    Fill();
}

bool TFrameAllRoomsEditor::Save()
{
    // model_ is null until InitControls has run; in that case there is nothing to check.
    const std::string error = model_ ? model_->CheckDeletions() : std::string();
    if (!error.empty()) {
        ShowFrameError(error);
        return false;
    }
    return TTolvexFrameViewer::Save();
}

void TFrameAllRoomsEditor::AfterSave()
{
    if (!model_)
        return;
    model_->ForgetDeletions();
    // The save bar is touched only while the frame is visible.
    if (isVisible())
        ShowSaveBar();
}

void TFrameAllRoomsEditor::Cancel()
{
    // The base Cancel runs first; then the pending deletions are dropped and the list is reloaded,
    // which brings the deleted rooms back.
    TTolvexFrameViewer::Cancel();
    if (!model_)
        return;
    model_->ForgetDeletions();
    Fill();
    if (isVisible())
        ShowSaveBar();
}

void TFrameAllRoomsEditor::ExecuteCommand(const std::string& command)
{
    // Only "StartRoom" is handled: it edits the selected room, or starts a new room when none is
    // selected.
    if (command != "StartRoom")
        return;
    if (SelectedRoom())
        EditRoom();
    else
        NewRoom();
}

TAllRoomsChanger::TAllRoomsChanger(std::string name, std::string params)
    : TListChanger(std::move(name), std::move(params), "All Rooms", "AllRooms-list",
                   TFrameAllRoomsEditor::kRoomsListType)
{
}

bool TAllRoomsChanger::MayLeave()
{
    // Without catalog data, leaving is refused.
    TCatalogData* data = GetContext()->Data();
    return data && data->CanLeave(false);
}
