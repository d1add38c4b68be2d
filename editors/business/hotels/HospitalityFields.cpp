/*
 * Builds the field lists that the hotel, room and restaurant tabs hand to TFrameMemberForm. Each
 * TMemberField ties a control name and caption to a member of an object, with a kind and with
 * flags set after MemberField() returns. Every function builds and returns a new vector on each
 * call, so a caller may change its copy freely. Two helpers in the anonymous namespace hold the
 * shared setups: the hotel name, which also writes the company's name, and the currency choices.
 * The frames in HotelInfoFrames.cpp look up, hide, move or watch these control names, so renaming
 * one here means renaming it there too.
 */
#include "editors/business/hotels/HospitalityFields.h"

#include "common/WellKnownIds.h"

namespace hospitality_fields {

namespace {

// The hotel's name: shown from the company's name, or from the hotel's own
// and, while that is empty, from the company's (the name Initial Settings
// gave, which the editor's caption shows too). A name the user typed is
// stored into the hotel's and the company's name; an untouched one writes
// neither, so that a save of another field never empties the company's name.
TMemberField HotelName(bool shownFromCompany)
{
    TMemberField name = MemberField("edtHotelName", "Hotel name", "HotelInfo", "HotelName");
    name.StoreAlso = {{"CommonCompanyInfo", "CompanyName"}};
    name.OnlyWhenChanged = true;
    // Only HotelInfo() passes true. The ZOZ and VIDO variants pass false, so they show the hotel's
    // own name and fall back to the company's name while it is empty.
    if (shownFromCompany)
        name.ShowFrom = {"CommonCompanyInfo", "CompanyName"};
    else
        name.ShowWhenEmpty = {"CommonCompanyInfo", "CompanyName"};
    return name;
}

// Every currency choice starts as a Choice field flagged to list currencies, with its default
// taken from kPropertyDefaultCurrency. Callers may overwrite these flags afterwards, as
// ZOZHotelInfo() does.
TMemberField Currency(const char* control, const char* caption, const char* classTag, const char* member)
{
    TMemberField currency = MemberField(control, caption, classTag, member, TMemberField::Choice);
    currency.Currencies = true;
    currency.DefaultProperty = kPropertyDefaultCurrency;
    return currency;
}

}  // namespace

// The general hotel tab. It is the only one whose name field is shown from the company's name.
std::vector<TMemberField> HotelInfo()
{
    return {HotelName(true),
            MemberField("edtNumberRooms", "Total number of rooms", "HotelInfo", "NumberRooms", TMemberField::Integer),
            MemberField("memLocationShort", "Location (short)", "HotelInfo", "LocationShort", TMemberField::Memo),
            MemberField("cbRating", "Hotel type", "HotelInfo", "Rating", TMemberField::Choice),
            MemberField("edtProximity", "Proximity", "HotelInfo", "Proximity"),
            MemberField("lvPayments", "Payment forms", "HotelInfo", "Payments", TMemberField::MultiChoice)};
}

std::vector<TMemberField> ZOZHotelInfo()
{
    TMemberField breakfast = MemberField("cbBreakfast", "Breakfast", "HotelInfo", "BreakfastIncluded",
                                         TMemberField::Choice);
    // The extra first entry "(none)" is added before the stored choices, and its second string is
    // empty.
    breakfast.FirstChoice = true;
    breakfast.First = {"(none)", ""};
    TMemberField currency =
        Currency("cbCurrency", "Show prices only in currency", "ZOZHotelInfo", "OnlyCurrencyForLanguage");
    currency.FirstChoice = true;
    currency.First = {"(any available)", ""};
    // This is assigned after Currency() has run, so 0 replaces kPropertyDefaultCurrency for this
    // field only.
    currency.DefaultProperty = 0;
    // This tab mixes objects: the currency member lives in ZOZHotelInfo, and every other field
    // lives in HotelInfo.
    return {HotelName(false),
            MemberField("cbRating", "Rating", "HotelInfo", "Rating", TMemberField::Choice),
            MemberField("edtServiceCharge", "Service charge, percent", "HotelInfo", "ServiceChargePercent"),
            breakfast,
            MemberField("chkFullBoard", "Full board included in room price", "HotelInfo", "FullboarIncluded",
                        TMemberField::Boolean),
            MemberField("chkInstantConfirmation", "Instant confirmation available", "HotelInfo", "InstantConfirmation",
                        TMemberField::Boolean),
            MemberField("edtNumberRooms", "Number of rooms", "HotelInfo", "NumberRooms", TMemberField::Integer),
            MemberField("edtSmokingRooms", "Number of smoking rooms", "HotelInfo", "NumberSmokingRooms",
                        TMemberField::Integer),
            MemberField("edtAllotment", "Allotment for instant confirmation", "HotelInfo",
                        "NumberRoomsForInstantConfirmation", TMemberField::Integer),
            currency};
}

std::vector<TMemberField> VIDOHotelInfo()
{
    // The name and rating come from HotelInfo, while the times and the booking flag come from
    // VIDOHotelInfo. The two times are plain text fields with no kind given.
    return {HotelName(false),
            MemberField("cbRating", "Hotel type", "HotelInfo", "Rating", TMemberField::Choice),
            MemberField("edtCheckIn", "Check-in time", "VIDOHotelInfo", "CheckInTime"),
            MemberField("edtCheckOut", "Check-out time", "VIDOHotelInfo", "CheckOutTime"),
            MemberField("chkOwnerProcessBooking", "Hotel/Guesthouse will handle booking requests", "VIDOHotelInfo",
                        "OwnerProcessBooking", TMemberField::Boolean)};
}

std::vector<TMemberField> HotelMeta()
{
    // All three memos belong to ZOZHotelInfo, not to HotelInfo.
    return {MemberField("memTitle", "Title", "ZOZHotelInfo", "Title", TMemberField::Memo),
            MemberField("memKeywords", "Keywords", "ZOZHotelInfo", "MetaKeywords", TMemberField::Memo),
            MemberField("memDescription", "Description", "ZOZHotelInfo", "MetaDescription", TMemberField::Memo)};
}

std::vector<TMemberField> Facilities()
{
    // Every member here is in HotelInfo. TFrameHotelFacilities::EditedItemId decides which item's
    // HotelInfo the tab edits.
    return {MemberField("lvFacilities", "Facilities", "HotelInfo", "FacilitiesAvailable", TMemberField::MultiChoice),
            MemberField("lvLanguages", "Languages spoken", "HotelInfo", "Language", TMemberField::MultiChoice),
            MemberField("memLanguageOther", "Other languages", "HotelInfo", "LanguageOther", TMemberField::Memo),
            MemberField("memFacilitiesOther", "Other facilities", "HotelInfo", "FacilitiesOther", TMemberField::Memo)};
}

std::vector<TMemberField> RoomInfo()
{
    // The room's name is the item's own CommonNames.ItemName, which is the member the item manager
    // reads for captions. OnlyWhenChanged keeps a save of the other room fields from rewriting it.
    TMemberField name = MemberField("edtRoomName", "Room name", "CommonNames", "ItemName");
    name.OnlyWhenChanged = true;
    return {name,
            MemberField("edtRoomCode", "Room code", "RoomInfo", "RoomCode"),
            MemberField("cbCategory", "Category", "RoomInfo", "RoomCategory", TMemberField::Choice),
            MemberField("edtNumRooms", "Number of rooms in this category", "RoomInfo", "NumRooms",
                        TMemberField::Integer),
            MemberField("cbSmoking", "Smoking", "RoomInfo", "Smoking", TMemberField::Choice),
            MemberField("chkBreakfast", "Breakfast included", "RoomInfo", "Breakfast", TMemberField::Boolean),
            MemberField("lvCharacteristics", "Characteristics", "RoomInfo", "Characteristics",
                        TMemberField::MultiChoice),
            MemberField("edtOtherCharacteristics", "Other characteristics", "RoomInfo", "OtherCharacteristics"),
            MemberField("memNotes", "Notes", "RoomInfo", "SpecialNotes", TMemberField::Memo)};
}

std::vector<TMemberField> RoomPrice()
{
    // There are three shared fields, then seven for each of the two periods, so 17 fields in all,
    // in the order they are pushed.
    std::vector<TMemberField> fields{
        Currency("cbCurrency", "Currency", "RoomInfo", "Currency"),
        MemberField("edtPriceValidPeople1", "Rate applies to how many person?", "RoomInfo", "PriceValidPeople1",
                    TMemberField::Integer),
        MemberField("edtRates", "Rates for", "RoomInfo", "Rates")};
    const char* periods[] = {"High season: ", "Low season: "};
    // Period 1 is the high season and period 2 the low season. TFrameRoomPrice places them in grid
    // columns 1 and 2 by this same number.
    for (int period = 1; period <= 2; ++period) {
        const std::string n = std::to_string(period);
        const std::string p = periods[period - 1];
        // The lambda captures n and p by reference. It is only called within this iteration, where
        // both are still alive.
        auto field = [&](const std::string& control, const std::string& caption, const std::string& member,
                         TMemberField::TKind kind) {
            // Only the class tag and the kind go through MemberField. The control, caption and
            // member are filled in afterwards because each one carries the period. For example,
            // period 2 with edtPriceAdd gives the control edtPriceAdd2, the caption "Low season:
            // Price For Additional Person" and the member PriceAdd2.
            TMemberField f = MemberField("", "", "RoomInfo", "", kind);
            f.Control = control + n;
            f.Caption = p + caption;
            f.Member = member;
            // Prices show in the general decimal form: a price of 0 shows "0".
            f.ShowZero = kind == TMemberField::Amount;
            return f;
        };
        // The period number sits inside some member names (Price1Text, Price1Ext), not only at
        // their end. So the member is passed whole, while the control only gets n appended.
        fields.push_back(field("edtPrice", "Price", "Price" + n, TMemberField::Amount));
        fields.push_back(field("edtPriceText", "Description", "Price" + n + "Text", TMemberField::Text));
        fields.push_back(field("edtPriceExt", "Extra Price", "Price" + n + "Ext", TMemberField::Amount));
        fields.push_back(field("edtPriceExtText", "Extra Price Description", "Price" + n + "ExtText",
                               TMemberField::Text));
        fields.push_back(field("edtPriceAdd", "Price For Additional Person", "PriceAdd" + n, TMemberField::Amount));
        fields.push_back(field("edtPriceValidStart", "Period of Validity Start", "PriceValidStart" + n,
                               TMemberField::Text));
        fields.push_back(field("edtPriceValidEnd", "End", "PriceValidEnd" + n, TMemberField::Text));
    }
    return fields;
}

std::vector<TMemberField> RestaurantInfo()
{
    TMemberField payments = MemberField("lvPayments", "Payment forms", "Restaurant", "Payments",
                                        TMemberField::MultiChoice);
    // EveryLanguage is set only on the restaurant's payments, not on either of the hotel's
    // lvPayments fields.
    payments.EveryLanguage = true;
    // The restaurant's name names its page too: the tree and the page's properties show it.
    TMemberField name = MemberField("edtRestaurantName", "Name", "Restaurant", "RestaurantName");
    // Unlike the hotel and room names, this field has no OnlyWhenChanged. Its copy into ItemName
    // goes through StoreAlsoWhenChanged rather than StoreAlso.
    name.StoreAlsoWhenChanged = {{"CommonNames", "ItemName"}};
    return {name,
            MemberField("edtOpeningHours", "Opening hours", "Restaurant", "OpeningHours"),
            MemberField("edtContactPerson", "Contact person", "Restaurant", "ContactPerson"),
            MemberField("edtContactPersonTitle", "Contact person title", "Restaurant", "ContactPersonTitle"),
            MemberField("edtEmail", "E-mail", "Restaurant", "Email"),
            MemberField("edtAlternateURL", "Alternate web address", "Restaurant", "AlternateURL"),
            payments};
}

std::vector<TMemberField> RestaurantAddress()
{
    TMemberField province = MemberField("cbProvince", "Province", "Restaurant", "AddressProvince",
                                        TMemberField::Choice);
    province.FirstChoice = true;
    // Both strings of the first entry are blank, so the choice can show nothing picked.
    province.First = {"", ""};
    province.ReferenceList = 14;
    // This order is the row order of the restaurant's Address tab, because
    // TFrameRestaurantProperties moves the rows by walking this list.
    return {MemberField("edtCountry", "Country", "Restaurant", "AddressCountry"),
            province,
            MemberField("edtCity", "City", "Restaurant", "AddressCity"),
            MemberField("edtAddressLine1", "Address line 1", "Restaurant", "AddressLine1"),
            MemberField("edtAddressLine2", "Address line 2", "Restaurant", "AddressLine2"),
            MemberField("edtPhone", "Phone", "Restaurant", "Phone"),
            MemberField("edtFax", "Fax", "Restaurant", "Fax")};
}

std::vector<TMemberField> Payments()
{
    // This uses the same control and member as the payments field of HotelInfo(), so both tabs
    // edit one stored value.
    return {MemberField("lvPayments", "Payment forms", "HotelInfo", "Payments", TMemberField::MultiChoice),
            MemberField("memPriceNotes", "Price notes", "HotelInfo", "PriceNotes", TMemberField::Memo)};
}

}  // namespace hospitality_fields
