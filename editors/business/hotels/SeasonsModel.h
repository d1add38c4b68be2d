#pragma once
// TSeasonsModel: the seasons of a hotel catalog (items of type 6009 under
// item 21, each with its name and its first and last day), as the season
// grids of the hotel editors list, add, change and delete them.
//
// A new season is made and committed at once with an undo that the hotel's
// Cancel applies; its dates and a changed name or date are written into the
// session's objects and saved with the hotel. A season that ends before it
// starts is refused; a season that a room's price uses cannot be deleted
// (a price of the season, or a room's high or low season that names it by
// its description), and the refusal names those rooms; a deletion waits for
// the save. A season that shares days or its name
// with another is allowed, but the grid asks before it takes it. The season dialog exchanges its values
// through a parameter list ("InitSeasonName"... in, "SeasonName"... out).
#include "editors/framework/ItemWrites.h"
#include "editors/business/NamedItemsModel.h"
#include "editors/framework/ModelContext.h"

#include <optional>
#include <string>
#include <vector>

class TSeasonsModel {
public:
    struct TDates {
        int FromDay = 0, FromMonth = 0, FromYear = 0;
        int ToDay = 0, ToMonth = 0, ToYear = 0;
    };
    struct TRow {
        int ItemId = 0;
        std::string Name;
        std::string From;  // "March 1, 2027"
        std::string To;
    };

    static constexpr int kSeasonType = 6009;
    static constexpr int kSeasonsRoot = 21;
    static constexpr int kDialogType = 6007;
    // The reference list of the month names ("1=January" ...).
    static constexpr int kMonthNames = 12;

    explicit TSeasonsModel(const TModelContext& context);
    void UseWrites(const TItemWrites& writes) { items_.UseWrites(writes); }

    void Load();
    const std::vector<TRow>& Rows() const { return rows_; }
    // The season a room's period names by its description (blanks at the
    // ends and runs of blanks inside aside, as a room's page reads it); null
    // for none.
    const TRow* Named(const std::string& description) const;

    // The dialog's start values for the season ("Init..." lines).
    std::vector<std::string> EditParams(int itemId);
    // The dialog's answer: a new season (NewItemId receives its id) or the season changed.
    // The error to show (translated); empty when done.
    std::string Add(const std::vector<std::string>& answer, int* newItemId = nullptr);
    std::string Change(int itemId, const std::vector<std::string>& answer);
    std::string Delete(int itemId);
    // The names of the rooms whose prices use the season, sorted: a price of
    // the season (a room's season prices), or a high or low season whose
    // description is the season's name in some language, as a room's page
    // finds the season whose dates it shows.
    std::vector<std::string> RoomsPricing(int seasonId) const;
    void ForgetDeletions() { items_.ForgetDeletions(); }

    // Seasons may share days and names, but a night in two seasons has two
    // prices and two seasons of one name cannot be told apart: the warning
    // (translated) about the dialog's answer for the season ItemId (0: a new
    // one), naming the other seasons whose days it shares or whose name it
    // has; empty when there are none. Seasons without dates share no day.
    std::string Warning(const std::vector<std::string>& answer, int itemId) const;

    // The refusal of a dialog's answer (translated), empty when it may be taken.
    static std::string Check(const std::string& name, const TDates& dates);
    static TDates DatesOf(const std::vector<std::string>& answer);
    static bool EndsBeforeStart(const TDates& dates);
    // Whether two seasons share a day (both ends count).
    static bool Overlap(const TDates& a, const TDates& b);

private:
    std::string MonthName(int month) const;
    std::string DateText(int day, int month, int year) const;
    void WriteDates(int itemId, const TDates& dates);
    // The season's dates as its objects hold them; none without them.
    std::optional<TDates> ReadDates(int itemId) const;

    TModelContext context_;
    TNamedItemsModel items_;
    std::vector<std::string> months_;
    std::vector<TRow> rows_;
};
