#pragma once
// The season prices of a room and their dialog:
//  - TFrameZOZRoom: the room's name and the grid of its prices per season
//    ("Season Name", "Currency", then the prices: "Single", "Double",
//    "Extra Person", or in the hotel association's catalogs "Single",
//    "Twin", "Double", "Triple", "Quadro") with "New", "Edit", "Delete";
//  - TFrameZOZEditPrice: the dialog of one price.
#include "editors/business/hotels/PriceDialogModel.h"
#include "editors/framework/TolvexFrameEditor.h"
#include "editors/framework/TolvexFrameViewer.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TFrameSite;
class TRowsGrid;
class TRoomPricesModel;

class TFrameZOZRoom : public QWidget, public TTolvexFrameEditor {
public:
    explicit TFrameZOZRoom(TFrameSite& site);
    ~TFrameZOZRoom() override;
    void InitControls() override;
    void LoadFromObjects(bool languageSwitch) override;
    void StoreToObjects(bool languageSwitch) override;

protected:
    void SetNameEditText(const std::string& name) override;
    // A new room's proposed name is selected whenever the name edit gets the
    // keyboard, until it is changed: what is typed first replaces it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Association() const;
    void SelectProposedName();
    // The note under an empty name: what the site shows instead.
    void ShowNameNote();
    // Writes the name typed into the room's objects; answers it.
    std::string StoreName();
    void Fill();
    // Price 0: a new one.
    void NewOrEdit(int price);

    std::unique_ptr<TRoomPricesModel> model_;
    QWidget* pnlName_ = nullptr;
    QLabel* lblName_ = nullptr;
    QLineEdit* edtName_ = nullptr;
    QLabel* lblNameNote_ = nullptr;  // what the site shows for a room without a name
    bool nameChanged_ = false;
    bool nameTyped_ = false;  // the user has typed into the name
    TRowsGrid* prices_ = nullptr;
};

class TFrameZOZEditPrice : public QWidget, public TTolvexFrameViewer {
public:
    explicit TFrameZOZEditPrice(TFrameSite& site);
    ~TFrameZOZEditPrice() override;
    void InitControls() override;
    bool Save() override;

private:
    TPriceDialogModel::TValues Values() const;
    void Validate();

    std::unique_ptr<TPriceDialogModel> model_;
    QComboBox* cbSeason_ = nullptr;
    QComboBox* cbCurrency_ = nullptr;
    QLineEdit* edtSingle_ = nullptr;
    QLineEdit* edtDouble_ = nullptr;
    QLineEdit* edtTriple_ = nullptr;
    QLineEdit* edtQuadro_ = nullptr;
    QLineEdit* edtExtra_ = nullptr;
    QLabel* lblProblem_ = nullptr;
};
