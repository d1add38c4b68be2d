#pragma once
// The season grids of the hotel editors and the season dialog:
//  - TSeasonGrid, the grid of every season ("Season Name", "From Date",
//    "To Date") with "New", "Edit" and "Delete", over a TSeasonsModel;
//  - TFrameHotelSeasons, the "Seasons" tab: the grid alone;
//  - TFrameZOZPayments, the "Payments" tab: the hotel's payment forms, the
//    grid and the price notes (the association's catalogs: the payment
//    forms alone);
//  - TFrameZOZEditSeason, the dialog of one season: its name and dates.
#include "editors/business/FrameMemberForm.h"
#include "editors/business/RowsGrid.h"
#include "editors/framework/TolvexFrameViewer.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class TSeasonDates;
class TSeasonsModel;

class TSeasonGrid : public TRowsGrid {
public:
    TSeasonGrid(QWidget& parent, TTolvexFrameEditor& frame);
    ~TSeasonGrid() override;
    void Load();
    void Saved();

private:
    void Fill();
    void NewOrEdit(int season);
    void Delete(int season);

    TTolvexFrameEditor& frame_;
    std::unique_ptr<TSeasonsModel> model_;
};

class TFrameHotelSeasons : public TFrameMemberForm {
public:
    explicit TFrameHotelSeasons(TFrameSite& site);
    void InitControls() override;
    void AfterSave() override;

protected:
    TFrameHotelSeasons(TFrameSite& site, const char* objectName, std::vector<TMemberField> fields);
    void AfterLoad() override;
    TSeasonGrid* Grid = nullptr;
};

class TFrameZOZPayments : public TFrameHotelSeasons {
public:
    explicit TFrameZOZPayments(TFrameSite& site);
    void InitControls() override;
};

// The dates are typed ("15 September 2027") or picked from a calendar; a
// typed date is read by TSeasonDates, and one it refuses keeps OK off with
// the reason shown.
class TFrameZOZEditSeason : public QWidget, public TTolvexFrameViewer {
public:
    explicit TFrameZOZEditSeason(TFrameSite& site);
    ~TFrameZOZEditSeason() override;
    void InitControls() override;
    bool Save() override;

private:
    QLineEdit* NewDateField(QWidget& row, const char* name);
    void PickDate(QLineEdit* edit, QWidget* under);
    void Validate();

    std::unique_ptr<TSeasonDates> dates_;
    QLineEdit* edtName_ = nullptr;
    QLineEdit* dtFrom_ = nullptr;
    QLineEdit* dtTo_ = nullptr;
    QLabel* lblProblem_ = nullptr;
};
