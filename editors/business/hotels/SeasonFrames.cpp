#include "editors/business/hotels/SeasonFrames.h"

#include "common/WellKnownIds.h"
#include "editors/business/DialogProblem.h"
#include "editors/framework/ItemTypeDialog.h"
#include "editors/framework/ItemWrites.h"
#include "editors/business/hotels/HospitalityFields.h"
#include "editors/business/hotels/SeasonsModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"

#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

using UiText::Q;
using UiText::S;

// ---- the grid ------------------------------------------------------------------------------

TSeasonGrid::TSeasonGrid(QWidget& parent, TTolvexFrameEditor& frame)
    : TRowsGrid(parent, {"sgSeasons", "btnNewSeason", "btnEditSeason", "btnDeleteSeason"},
                {tr("Season Name"), tr("From Date"), tr("To Date")}),
      frame_(frame)
{
    setObjectName("pnlSeasons");
    Table().setMinimumHeight(Table().fontMetrics().lineSpacing() * 6);
    OnNew = [this] { NewOrEdit(0); };
    OnEdit = [this](int season) { NewOrEdit(season); };
    OnDelete = [this](int season) { Delete(season); };
}

TSeasonGrid::~TSeasonGrid() = default;

void TSeasonGrid::Load()
{
    model_ = std::make_unique<TSeasonsModel>(ModelContextOf(frame_));
    model_->UseWrites(TItemWrites::Through(*frame_.GetContext()));
    model_->Load();
    Fill();
}

void TSeasonGrid::Saved()
{
    if (model_)
        model_->ForgetDeletions();
}

void TSeasonGrid::Fill()
{
    std::vector<TRow> rows;
    for (const TSeasonsModel::TRow& row : model_->Rows())
        rows.push_back({row.ItemId, {row.Name, row.From, row.To}});
    TRowsGrid::Fill(rows);
}

// Season 0: a new one.
void TSeasonGrid::NewOrEdit(int season)
{
    if (!model_)
        return;
    int created = 0;
    const auto apply = [&](const std::vector<std::string>& params) {
        return season != 0 ? model_->Change(season, params) : model_->Add(params, &created);
    };
    // Shown again with what was typed.
    const auto again = [](const std::vector<std::string>& params) {
        std::vector<std::string> start;
        for (const char* key : {"SeasonName", "FromMonth", "FromDay", "FromYear", "ToMonth", "ToDay", "ToYear"})
            start.push_back(std::string("Init") + key + "=" + ValueOfName(params, key));
        return start;
    };
    const std::vector<std::string> params = season != 0 ? model_->EditParams(season) : std::vector<std::string>{};
    if (!RunItemTypeDialogUntilApplied(frame_, TSeasonsModel::kDialogType, params, apply, again))
        return;
    frame_.SetModified();
    Fill();
    if (created)
        Select(created);
}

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

void TFrameHotelSeasons::InitControls()
{
    TFrameMemberForm::InitControls();
    Grid = new TSeasonGrid(*this, *this);
    auto* caption = new QLabel(tr("Seasons"), this);
    // The grid goes between the payment forms and the price notes, or alone.
    const int row = Form->rowCount() > 0 ? 1 : 0;
    Form->insertRow(row, caption, Grid);
    if (CatalogType() == kAssociationCatalogType && Form->rowCount() > 1) {
        Form->setRowVisible(Grid, false);
        HideField("memPriceNotes");
    }
}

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
    setObjectName("TFrameZOZEditSeason");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameZOZEditSeason::InitControls()
{
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtSeasonName");
    auto date = [this](const char* name) {
        auto* edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(name);
        edit->setDisplayFormat("dd MMMM yyyy");
        edit->setCalendarPopup(true);
        connect(edit, &QDateEdit::dateChanged, this, [this] { Validate(); });
        return edit;
    };
    dtFrom_ = date("dtFrom");
    dtTo_ = date("dtTo");
    lblProblem_ = dialog_problem::NewLabel(*this);
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("Season &name:"), edtName_);
    form->addRow(tr("&From:"), dtFrom_);
    form->addRow(tr("&To:"), dtTo_);
    form->addRow(QString(), lblProblem_);
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        edtName_->setText(Q(ValueOfName(*params, "InitSeasonName")));
        auto start = [&](QDateEdit* edit, const char* prefix) {
            const std::string p = prefix;
            const QDate value(TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + p + "Year")),
                              TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + p + "Month")),
                              TMemberValueText::ReadInteger(ValueOfName(*params, "Init" + p + "Day")));
            if (value.isValid())
                edit->setDate(value);
        };
        start(dtFrom_, "From");
        start(dtTo_, "To");
    }
    connect(edtName_, &QLineEdit::textChanged, this, [this] { Validate(); });
    Validate();
}

void TFrameZOZEditSeason::Validate()
{
    TSeasonsModel::TDates dates;
    dates.FromDay = dtFrom_->date().day();
    dates.FromMonth = dtFrom_->date().month();
    dates.FromYear = dtFrom_->date().year();
    dates.ToDay = dtTo_->date().day();
    dates.ToMonth = dtTo_->date().month();
    dates.ToYear = dtTo_->date().year();
    dialog_problem::Show(*this, *lblProblem_, TSeasonsModel::Check(S(edtName_->text()), dates));
}

bool TFrameZOZEditSeason::Save()
{
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        editor_params::SetValue(*params, "SeasonName", S(edtName_->text()));
        const QDate from = dtFrom_->date();
        const QDate to = dtTo_->date();
        editor_params::SetValue(*params, "FromDay", std::to_string(from.day()));
        editor_params::SetValue(*params, "FromMonth", std::to_string(from.month()));
        editor_params::SetValue(*params, "FromYear", std::to_string(from.year()));
        editor_params::SetValue(*params, "ToDay", std::to_string(to.day()));
        editor_params::SetValue(*params, "ToMonth", std::to_string(to.month()));
        editor_params::SetValue(*params, "ToYear", std::to_string(to.year()));
    }
    return true;
}
