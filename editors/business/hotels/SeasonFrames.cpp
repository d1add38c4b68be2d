/*
 * Shows the hotel editors' seasons: a grid of them, the tabs that hold it, and the dialog for one
 * season. TSeasonGrid builds a TSeasonsModel on Load and turns its rows into grid rows. New and
 * Edit run the season dialog with name=value lines, ask about the model's warning, and write
 * through the model; after that the frame is marked modified and the grid refilled. The dialog
 * fills its fields from the "Init..." lines, checks every keystroke with TSeasonDates and
 * TSeasonsModel::Check, and on Save writes day, month and year back as plain numbers under keys
 * without the prefix.
 */
#include "editors/business/hotels/SeasonFrames.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/References.h"
#include "editors/business/DialogProblem.h"
#include "editors/framework/ItemTypeDialog.h"
#include "editors/framework/ItemWrites.h"
#include "editors/business/hotels/HospitalityFields.h"
#include "editors/business/hotels/SeasonDates.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using UiText::Q;
using UiText::S;

// ---- the grid ------------------------------------------------------------------------------

namespace {

// Yes: take the season as it is; No: change it; Cancel (or no window to ask in): keep nothing.
int AskSeasonWarning(const std::string& warning)
{
    // Without a window to ask in, the answer is Cancel, so NewOrEdit keeps nothing rather than
    // taking a season with a warning nobody saw.
    if (!CommonProcedures || !CommonProcedures->HasGui())
        return mrCancel;
    const TTranslation& translation = TTranslation::OrEnglish(Translation);
    const std::string question =
        warning + "\n\n" + translation.Format("Yes keeps the season as it is, No returns to it, Cancel keeps nothing.", {});
    return CommonProcedures->Gui().AskYesNoCancel(question, translation.Format("Warning", {}), false);
}

}  // namespace

// The handlers pass the selected row's ItemId; New passes 0, which NewOrEdit reads as "a new
// season".
TSeasonGrid::TSeasonGrid(QWidget& parent, TTolvexFrameEditor& frame)
    : TRowsGrid(parent, {"sgSeasons", "btnNewSeason", "btnEditSeason", "btnDeleteSeason"},
                {tr("Season Name"), tr("From Date"), tr("To Date")}),
      frame_(frame)
{
    setObjectName("pnlSeasons");
    // About six text lines tall in whatever font the table uses.
    Table().setMinimumHeight(Table().fontMetrics().lineSpacing() * 6);
    OnNew = [this] { NewOrEdit(0); };
    OnEdit = [this](int season) { NewOrEdit(season); };
    OnDelete = [this](int season) { Delete(season); };
}

TSeasonGrid::~TSeasonGrid() = default;

// A new model is built on every load, so nothing from an earlier load is kept. Until Load runs,
// model_ is null and New, Edit and Delete do nothing.
void TSeasonGrid::Load()
{
    model_ = std::make_unique<TSeasonsModel>(ModelContextOf(frame_));
    model_->UseWrites(TItemWrites::Through(*frame_.GetContext()));
    model_->Load();
    Fill();
}

// Called after the frame saves; a grid that was never loaded has no model to tell.
void TSeasonGrid::Saved()
{
    if (model_)
        model_->ForgetDeletions();
}

// Each grid row carries the season's ItemId, which is what the grid hands back to Edit and Delete.
// The three texts follow the column order given in the constructor.
void TSeasonGrid::Fill()
{
    std::vector<TRow> rows;
    for (const TSeasonsModel::TRow& row : model_->Rows())
        rows.push_back({row.ItemId, {row.Name, row.From, row.To}});
    TRowsGrid::Fill(rows);
}

// Season 0: a new one. A season that shares days or its name with another
// is taken only when the user says so: No opens the dialog again on what was
// typed, Cancel keeps nothing.
void TSeasonGrid::NewOrEdit(int season)
{
    if (!model_)
        return;
    // Add sets this to the new season's ItemId. It stays 0 on Edit, so a row is selected only
    // after adding.
    int created = 0;
    // Shown again with what was typed.
    const auto again = [](const std::vector<std::string>& params) {
        std::vector<std::string> start;
        for (const char* key : {"SeasonName", "FromMonth", "FromDay", "FromYear", "ToMonth", "ToDay", "ToYear"})
            start.push_back(std::string("Init") + key + "=" + ValueOfName(params, key));
        return start;
    };
    // An edit starts from the stored season. A new one starts from no lines, so the dialog shows
    // an empty name and today's date.
    std::vector<std::string> params = season != 0 ? model_->EditParams(season) : std::vector<std::string>{};
    for (;;) {
        // A cancelled dialog leaves the model and the frame untouched.
        if (!RunItemTypeDialog(frame_, TSeasonsModel::kDialogType, params))
            return;
        // Warning skips the season being edited, so it is not compared with itself.
        const std::string warning = model_->Warning(params, season);
        if (!warning.empty()) {
            const int answer = AskSeasonWarning(warning);
            if (answer == mrNo) {
                params = again(params);
                continue;
            }
            // Cancel, or any answer other than Yes or No, drops what was typed.
            if (answer != mrYes)
                return;
        }
        // An error from the model's checks or from the item store is shown, and the dialog opens
        // again on what was typed.
        const std::string error = season != 0 ? model_->Change(season, params) : model_->Add(params, &created);
        if (error.empty())
            break;
        ShowFrameError(error);
        params = again(params);
    }
    // Reached only through the break, after the model took the change.
    frame_.SetModified();
    Fill();
    if (created)
        Select(created);
}

// The model refuses a season that rooms still price and names those rooms. The grid is refilled
// only when something was deleted.
void TSeasonGrid::Delete(int season)
{
    if (!model_)
        return;
    const std::string error = model_->Delete(season);
    if (!error.empty()) {
        ShowFrameError(error);
        return;
    }
    frame_.SetModified();
    Fill();
}

// ---- the tabs ------------------------------------------------------------------------------

TFrameHotelSeasons::TFrameHotelSeasons(TFrameSite& site) : TFrameHotelSeasons(site, "TFrameHotelSeasons", {}) {}

TFrameHotelSeasons::TFrameHotelSeasons(TFrameSite& site, const char* objectName, std::vector<TMemberField> fields)
    : TFrameMemberForm(site, objectName, std::move(fields))
{
}

// The base class builds Form from the fields given to the constructor. The seasons tab alone has
// none, so there the grid is row 0.
void TFrameHotelSeasons::InitControls()
{
    TFrameMemberForm::InitControls();
    Grid = new TSeasonGrid(*this, *this);
    auto* caption = new QLabel(tr("Seasons"), this);
    // The grid goes between the payment forms and the price notes, or alone.
    const int row = Form->rowCount() > 0 ? 1 : 0;
    Form->insertRow(row, caption, Grid);
    // For an association catalog on the payments tab, the grid and the price notes are hidden,
    // leaving only the payment forms. The seasons tab alone has the grid as its only row, so the
    // grid stays shown there.
    if (CatalogType() == kAssociationCatalogType && Form->rowCount() > 1) {
        Form->setRowVisible(Grid, false);
        HideField("memPriceNotes");
    }
    // The seasons tab alone: how a room gets a season's price. A hotel
    // association member's room has a price for each season; a hotel's room
    // two periods, which name the seasons they stand for.
    if (objectName() == "TFrameHotelSeasons") {
        const QString text =
            CatalogType() == kAssociationCatalogType
                ? tr("Each room's \"Room Price\" tab gives a season its prices: New... there, choose the season. "
                     "The room's page shows each priced season with its dates. A season for which no room has a "
                     "price is not shown on the pages.")
                : tr("A room's \"Room Price\" tab has two prices, for the high and the low season. To price a "
                     "season, type its name as a period's Description there: the room's page then shows the "
                     "season with its dates and price. A season that no room's period names is not shown on the "
                     "pages.");
        auto* hint = new QLabel(text, this);
        hint->setObjectName("lblSeasonsHint");
        hint->setWordWrap(true);
        Form->addRow(hint);
    }
}

// Grid is created in InitControls, which therefore has to run before the frame loads.
void TFrameHotelSeasons::AfterLoad()
{
    Grid->Load();
}

void TFrameHotelSeasons::AfterSave()
{
    Grid->Saved();
}

TFrameZOZPayments::TFrameZOZPayments(TFrameSite& site)
    : TFrameHotelSeasons(site, "TFrameZOZPayments", hospitality_fields::Payments())
{
}

void TFrameZOZPayments::InitControls()
{
    TFrameHotelSeasons::InitControls();
}

// ---- the dialog ----------------------------------------------------------------------------

TFrameZOZEditSeason::TFrameZOZEditSeason(TFrameSite& site)
{
    // The dialog places itself in the site it is given.
    setObjectName("TFrameZOZEditSeason");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameZOZEditSeason::~TFrameZOZEditSeason() = default;

// The row widget holds the field and its calendar button side by side, with the field taking the
// spare width. Every edit of the text revalidates the dialog.
QLineEdit* TFrameZOZEditSeason::NewDateField(QWidget& row, const char* name)
{
    auto* edit = new QLineEdit(&row);
    edit->setObjectName(name);
    auto* pick = new QToolButton(&row);
    pick->setObjectName(QString(name) + "Calendar");
    pick->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pick->setToolTip(tr("Choose from a calendar"));
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(pick);
    connect(edit, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(pick, &QToolButton::clicked, this, [this, edit, pick] { PickDate(edit, pick); });
    return edit;
}

// A calendar below the button, shown without a loop of its own; the day
// clicked is written into the field as a date the field reads back.
void TFrameZOZEditSeason::PickDate(QLineEdit* edit, QWidget* under)
{
    // A new calendar is made for each click. As a popup it closes when the user clicks elsewhere,
    // and WA_DeleteOnClose frees it however it closes.
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName("calSeasonDate");
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    // A date the field cannot read leaves the calendar on its own default day.
    const TSeasonDates::TReading typed = dates_->Read(S(edit->text()));
    if (typed.Read)
        calendar->setSelectedDate(QDate(typed.Date.Year, typed.Date.Month, typed.Date.Day));
    connect(calendar, &QCalendarWidget::clicked, edit, [this, edit, calendar](QDate day) {
        // The text is written in the form Read accepts. setText fires textChanged, which
        // revalidates.
        edit->setText(Q(dates_->Text({day.day(), day.month(), day.year()})));
        calendar->close();
    });
    // The calendar's right edge lines up with the button's right edge, and its top sits at the
    // button's bottom. For example, a 24-pixel button and a 250-pixel calendar put the calendar
    // 226 pixels left of the button's left edge.
    calendar->move(under->mapToGlobal(QPoint(under->width() - calendar->sizeHint().width(), under->height())));
    calendar->show();
}

void TFrameZOZEditSeason::InitControls()
{
    std::vector<std::string> months;
    // Month names of the current language, as lines like "1=January", for TSeasonDates to show and
    // read.
    RootObject->References().FillReferenceList(TSeasonsModel::kMonthNames, months, false,
                                               GetContext()->GetCurrentLangCode());
    dates_ = std::make_unique<TSeasonDates>(months);
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtSeasonName");
    auto* fromRow = new QWidget(this);
    auto* toRow = new QWidget(this);
    dtFrom_ = NewDateField(*fromRow, "dtFrom");
    dtTo_ = NewDateField(*toRow, "dtTo");
    lblProblem_ = dialog_problem::NewLabel(*this);
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Season &name:"), edtName_);
    form->addRow(tr("&From:"), fromRow);
    form->addRow(tr("&To:"), toRow);
    form->addRow(QString(), lblProblem_);
    // Both dates default to today, so a new season starts and ends on the same day, which Check
    // accepts.
    const QDate today = QDate::currentDate();
    TSeasonDates::TDate from{today.day(), today.month(), today.year()};
    TSeasonDates::TDate to = from;
    // Without parameters the name stays empty and both dates stay today.
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        edtName_->setText(Q(ValueOfName(*params, "InitSeasonName")));
        // A stored day that is no date leaves today.
        auto start = [&](TSeasonDates::TDate& date, const std::string& prefix) {
            const TSeasonDates::TDate stored{TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + prefix + "Day")),
                                             TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + prefix + "Month")),
                                             TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + prefix + "Year"))};
            if (TSeasonDates::IsValid(stored))
                date = stored;
        };
        start(from, "From");
        start(to, "To");
    }
    // The form a date is typed in, shown while a field is empty.
    for (QLineEdit* edit : {dtFrom_, dtTo_})
        edit->setPlaceholderText(Q(dates_->Text({15, 9, 2027})));
    // Each setText below fires Validate while the other fields may still be half filled. The call
    // at the end shows the state once everything is filled in.
    dtFrom_->setText(Q(dates_->Text(from)));
    dtTo_->setText(Q(dates_->Text(to)));
    connect(edtName_, &QLineEdit::textChanged, this, [this] { Validate(); });
    Validate();
}

void TFrameZOZEditSeason::Validate()
{
    // Text signals can fire before InitControls has built the reader.
    if (!dates_)
        return;
    const TSeasonDates::TReading from = dates_->Read(S(dtFrom_->text()));
    const TSeasonDates::TReading to = dates_->Read(S(dtTo_->text()));
    // When both dates are refused, the From date's reason is shown.
    std::string problem = from.Refusal.empty() ? to.Refusal : from.Refusal;
    if (problem.empty()) {
        TSeasonsModel::TDates dates;
        dates.FromDay = from.Date.Day;
        dates.FromMonth = from.Date.Month;
        dates.FromYear = from.Date.Year;
        dates.ToDay = to.Date.Day;
        dates.ToMonth = to.Date.Month;
        dates.ToYear = to.Date.Year;
        // Only with both dates read are the name and the order of the dates checked.
        problem = TSeasonsModel::Check(S(edtName_->text()), dates);
    } else if (edtName_->text().trimmed().isEmpty())
        problem = TSeasonsModel::Check(S(edtName_->text()), {});
    dialog_problem::Show(*this, *lblProblem_, problem);
}

bool TFrameZOZEditSeason::Save()
{
    // The fields are read again here instead of trusting the last Validate.
    const TSeasonDates::TReading from = dates_->Read(S(dtFrom_->text()));
    const TSeasonDates::TReading to = dates_->Read(S(dtTo_->text()));
    // OK is off while a date is refused; a date that cannot be read is never stored.
    if (!from.Read || !to.Read)
        return false;
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        // These keys have no Init prefix and are what TSeasonsModel reads from the answer. The
        // name is stored untrimmed; the model's Check rejects a blank one.
        editor_params::SetValue(*params, "SeasonName", S(edtName_->text()));
        editor_params::SetValue(*params, "FromDay", std::to_string(from.Date.Day));
        editor_params::SetValue(*params, "FromMonth", std::to_string(from.Date.Month));
        editor_params::SetValue(*params, "FromYear", std::to_string(from.Date.Year));
        editor_params::SetValue(*params, "ToDay", std::to_string(to.Date.Day));
        editor_params::SetValue(*params, "ToMonth", std::to_string(to.Date.Month));
        editor_params::SetValue(*params, "ToYear", std::to_string(to.Date.Year));
    }
    // Returns true even without parameters to write into.
    return true;
}
