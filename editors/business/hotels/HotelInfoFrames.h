#pragma once
// The hotel, room and restaurant tabs whose controls each show one member
// (TFrameMemberForm with the fields of HospitalityFields), with their
// particulars:
//  - TFrameHotelInfo, TFrameZOZHotelInfo (the allotment only with instant
//    confirmation), TFrameVIDOHotelInfo, TFrameHotelMeta;
//  - TFrameHotelFacilities (the company item's in the association's catalogs);
//  - TFrameRoomInfo (a new room named as its item manager names new rooms;
//    the room code in the association's catalogs, the category elsewhere);
//  - TFrameRoomPrice (high and low season prices in the room's object);
//  - TFrameRestaurantProperties (information and address of a restaurant).
#include "editors/business/FrameMemberForm.h"

#include <memory>

class QLabel;
class TSeasonDates;
class TSeasonsModel;

class TFrameHotelInfo : public TFrameMemberForm {
public:
    explicit TFrameHotelInfo(TFrameSite& site);
};

class TFrameZOZHotelInfo : public TFrameMemberForm {
public:
    explicit TFrameZOZHotelInfo(TFrameSite& site);

protected:
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;
    void AfterStore() override;
};

class TFrameVIDOHotelInfo : public TFrameMemberForm {
public:
    explicit TFrameVIDOHotelInfo(TFrameSite& site);
};

class TFrameHotelMeta : public TFrameMemberForm {
public:
    explicit TFrameHotelMeta(TFrameSite& site);
};

class TFrameHotelFacilities : public TFrameMemberForm {
public:
    explicit TFrameHotelFacilities(TFrameSite& site);

protected:
    int EditedItemId() override;
};

class TFrameRoomInfo : public TFrameMemberForm {
public:
    explicit TFrameRoomInfo(TFrameSite& site);
    void InitControls() override;

protected:
    // A new room's proposed name is selected: what is typed first replaces it.
    void AfterLoad() override;
    // A note under an empty name says what the site shows instead.
    void FieldChanged(const std::string& control) override;

private:
    QLabel* lblNameNote_ = nullptr;
};

// A validity day typed so that it reads as one date ("1 July 2027",
// "2027-07-01") is written in the season dialog's form ("01 July 2027")
// when the field is left, as the pages show it; any other text is kept as
// typed, and a line under the fields says that the pages show it so. A
// period whose description names a season of Hotel › Seasons shows on the
// pages with that season's dates: the line says so, and that the dates
// typed for the period are not used. A period that ends before it starts
// is refused at the save, as a season is.
class TFrameRoomPrice : public TFrameMemberForm {
public:
    explicit TFrameRoomPrice(TFrameSite& site);
    ~TFrameRoomPrice() override;
    // The two seasons' rows side by side, one column a season; a line on
    // how a period is tied to a season of the hotel.
    void InitControls() override;
    bool Save() override;

protected:
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;

private:
    void DateLeft(const std::string& control);
    void ShowDateNote();
    // Why the period (1 or 2) cannot be stored: it ends before it starts; empty when it can.
    std::string PeriodRefusal(int period) const;

    std::unique_ptr<TSeasonDates> dates_;
    std::unique_ptr<TSeasonsModel> seasons_;
    QLabel* lblDateNote_ = nullptr;
};

// Inner pages: "Info" (with the address), the photos, the descriptions
// (the item's editors of kinds 1 and 2) and the map; it opens on "Info". An
// e-mail that is no address gets a note: the page shows it without a link.
class TFrameRestaurantProperties : public TFrameMemberForm {
public:
    explicit TFrameRestaurantProperties(TFrameSite& site);
    void InitControls() override;

protected:
    void AfterLoad() override;
    void FieldChanged(const std::string& control) override;

private:
    // The note under the e-mail while it is no address.
    void ShowEmailNote();

    QLabel* lblEmailNote_ = nullptr;
};
