#pragma once
// TFrameAllRoomsEditor: every room of the hotel (the items of type 6003
// under the first item of type 6002, TAllRoomsModel) in a read-only list
// with "New", "Edit" and "Delete"; a room opens in the main editor. A
// deleted room leaves the list at once and is deleted by the item's Save;
// Cancel brings it back. TAllRoomsChanger: the rooms' "All Rooms" tab, which
// opens the rooms-and-rates page's list when chosen.
#include "editors/business/hotels/AllRoomsModel.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ListChanger.h"
#include "editors/framework/TolvexFrameViewer.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTreeWidget;
class TFrameSite;

class TFrameAllRoomsEditor : public QWidget, public TTolvexFrameViewer {
public:
    static constexpr int kRoomsListType = TAllRoomsModel::kRoomsListType;
    static constexpr int kRoomType = TAllRoomsModel::kRoomType;
    static constexpr int kNewRoomsParent = kMainListPageItemId;

    explicit TFrameAllRoomsEditor(TFrameSite& site);
    ~TFrameAllRoomsEditor() override;
    void InitControls() override;
    void TabShown() override;
    void ExecuteCommand(const std::string& command) override;
    bool Save() override;
    void AfterSave() override;
    void Cancel() override;

private:
    void Fill();
    int SelectedRoom() const;
    void UpdateButtons();
    void NewRoom();
    void EditRoom();
    void DeleteRoom();
    // The Save bar shows while a deletion waits for the save.
    void ShowSaveBar();

    std::unique_ptr<TAllRoomsModel> model_;
    QTreeWidget* tvRooms_ = nullptr;
    QPushButton* btnNew_ = nullptr;
    QPushButton* btnEdit_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
};

class TAllRoomsChanger : public TListChanger {
public:
    TAllRoomsChanger(std::string name, std::string params);

protected:
    // The open catalog's leave check: a new room the user drops goes with its tree node.
    bool MayLeave() override;
};
