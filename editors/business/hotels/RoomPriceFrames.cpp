/*
 * Edits a room's season prices and the dialog of one price, on top of TRoomPricesModel and
 * TPriceDialogModel. LoadFromObjects makes a fresh prices model and fills the grid. The grid's New
 * and Edit buttons run the price dialog, which passes each answer to the model's Apply until one
 * is stored, and Delete goes straight to the model. The room's name is edited here as well and
 * written back to the objects. In the hotel association's catalogs the name panel is hidden, and
 * the prices gain Twin, Triple and Quadro.
 */
#include "editors/business/hotels/RoomPriceFrames.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "editors/business/ItemNames.h"
#include "editors/business/DialogProblem.h"
#include "editors/framework/ItemTypeDialog.h"
#include "editors/business/RowsGrid.h"
#include "editors/business/hotels/HospitalityFields.h"
#include "editors/business/hotels/PriceDialogModel.h"
#include "editors/business/hotels/RoomPricesModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "editors/business/services/VisitorNotes.h"
#include "gui/UiText.h"
#include "storage/AbstractObjectCollection.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

namespace {

// No context, or no catalog data, counts as not being the association's catalog.
bool IsAssociation(TItemEditingContext* context)
{
    TCatalogData* data = context ? context->Data() : nullptr;
    return data && data->GetCatalogType() == kAssociationCatalogType;
}

}  // namespace

// ---- the room's prices ------------------------------------------------------------------

TFrameZOZRoom::TFrameZOZRoom(TFrameSite& site)
{
    setObjectName("TFrameZOZRoom");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameZOZRoom::~TFrameZOZRoom() = default;

bool TFrameZOZRoom::Association() const { return IsAssociation(GetContext()); }

void TFrameZOZRoom::InitControls()
{
    pnlName_ = new QWidget(this);
    pnlName_->setObjectName("pnlName");
    lblName_ = new QLabel(tr("Room &name:"), pnlName_);
    edtName_ = new QLineEdit(pnlName_);
    edtName_->setObjectName("edtRoomName");
    lblName_->setBuddy(edtName_);
    // The filter lets eventFilter select a new room's proposed name when the edit gets keyboard
    // focus.
    edtName_->installEventFilter(this);
    NameEdit = edtName_;
    auto* namePanel = new QVBoxLayout(pnlName_);
    namePanel->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(lblName_);
    nameRow->addWidget(edtName_, 1);
    namePanel->addLayout(nameRow);
    lblNameNote_ = new QLabel(pnlName_);
    lblNameNote_->setObjectName("lblNameNote");
    lblNameNote_->setWordWrap(true);
    lblNameNote_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lblNameNote_->hide();
    namePanel->addWidget(lblNameNote_);
    // textChanged also fires on setText, whether from loading or from SetNameEditText, so the note
    // follows every change. textEdited fires only on typing, and it is what marks the name as
    // typed.
    connect(edtName_, &QLineEdit::textChanged, this, [this] { ShowNameNote(); });
    connect(edtName_, &QLineEdit::textEdited, this, [this] {
        nameChanged_ = true;
        nameTyped_ = true;
        // Typing before tracking starts only sets the flags.
        if (!TrackChanges)
            return;
        SetModified();
        // The caption and status bar follow the room's name as it is typed.
        StoreName();
        RefreshEditorCaption();
    });
    pnlName_->setVisible(!Association());

    QStringList columns{tr("Season Name"), tr("Currency"), tr("Single")};
    // In the association's catalogs the Extra price shows as Twin, right after Single. Fill builds
    // its cells in the same order.
    if (Association())
        columns << tr("Twin") << tr("Double") << tr("Triple") << tr("Quadro");
    else
        columns << tr("Double") << tr("Extra Person");
    prices_ = new TRowsGrid(*this, {"sgPrices", "btnNewPrice", "btnEditPrice", "btnDeletePrice"}, columns);
    prices_->setObjectName("pnlPrices");
    // Columns from index 2 on hold prices and are aligned as numbers.
    prices_->AlignNumbersFrom(2);
    prices_->Table().horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    prices_->Table().horizontalHeader()->resizeSection(0, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlName_);
    layout->addWidget(new QLabel(tr("Prices per season:"), this));
    layout->addWidget(prices_, 1);
    // New passes 0, which NewOrEdit and Apply take as a price not yet stored. Edit and delete pass
    // the row's instance id.
    prices_->OnNew = [this] { NewOrEdit(0); };
    prices_->OnEdit = [this](int price) { NewOrEdit(price); };
    prices_->OnDelete = [this](int price) {
        // The model is made only by LoadFromObjects; before that, delete does nothing.
        if (!model_)
            return;
        model_->Delete(price);
        SetModified();
        Fill();
    };
}

void TFrameZOZRoom::LoadFromObjects(bool /*languageSwitch*/)
{
    // Tracking stays off until the load is done, so loading marks nothing modified.
    TrackChanges = false;
    const TModelContext context = ModelContextOf(*this);
    edtName_->setText(Q(TItemNames::NameOf(context.Objects, context.ItemId, context.LangCode)));
    ShowNameNote();  // also when the text was already the one loaded
    // The flags are reset after setText, so the loaded name does not count as changed.
    nameChanged_ = false;
    nameTyped_ = false;
    SelectProposedName();
    // A fresh model on each load, so the grid shows the session objects as they are now.
    model_ = std::make_unique<TRoomPricesModel>(context);
    model_->Load();
    Fill();
    TrackChanges = true;
}

void TFrameZOZRoom::StoreToObjects(bool /*languageSwitch*/)
{
    // The name is written only when the room is modified and its name was changed, by typing or by
    // SetNameEditText.
    if (!IsModified() || !nameChanged_)
        return;
    const std::string name = StoreName();
    if (std::vector<std::string>* params = GetContext()->GetParams()) {
        // The new name and the tree item's id are left in the parameter list under NameChanged and
        // NameChangedItemId.
        editor_params::SetValue(*params, "NameChanged", name);
        editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetTreeItemId()));
    }
}

void TFrameZOZRoom::SelectProposedName()
{
    // Only a new room's name is selected, and only until the user has typed into it.
    if (GetContext()->IsNewItem() && !nameTyped_)
        edtName_->selectAll();
}

bool TFrameZOZRoom::eventFilter(QObject* watched, QEvent* event)
{
    // Focus by mouse is left out, so a click keeps its own cursor placement instead of selecting
    // all.
    if (watched == edtName_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        SelectProposedName();
    return QWidget::eventFilter(watched, event);
}

void TFrameZOZRoom::ShowNameNote()
{
    // The note is whatever visitor_notes::Name gives for the current text. An empty note hides the
    // label.
    const std::string note = visitor_notes::Name(S(edtName_->text()));
    lblNameNote_->setText(Q(note));
    lblNameNote_->setVisible(!note.empty());
}

std::string TFrameZOZRoom::StoreName()
{
    const TModelContext context = ModelContextOf(*this);
    std::string name = S(edtName_->text());
    TItemNames::SetName(context.Objects, context.ItemId, context.LangCode, name);
    return name;
}

void TFrameZOZRoom::SetNameEditText(const std::string& name)
{
    // setText fires textChanged but not textEdited, so the note follows while nameTyped_ is left
    // as it was.
    edtName_->setText(Q(name));
    // Marked as changed so that StoreToObjects writes this name even though nothing was typed.
    nameChanged_ = true;
    // A new room's node names it: the name proposed, until the user types one.
    SelectProposedName();
}

void TFrameZOZRoom::Fill()
{
    std::vector<TRowsGrid::TRow> rows;
    for (const TRoomPricesModel::TRow& row : model_->Rows()) {
        std::vector<std::string> cells{row.SeasonName, row.Currency, row.Single};
        if (Association())
            cells.insert(cells.end(), {row.Extra, row.Double, row.Triple, row.Quadro});
        else
            cells.insert(cells.end(), {row.Double, row.Extra});
        // Each grid row keeps its price's instance id, the value the edit and delete handlers
        // receive.
        rows.push_back({row.InstanceId, cells});
    }
    prices_->Fill(rows);
}

void TFrameZOZRoom::NewOrEdit(int price)
{
    if (!model_)
        return;
    // A refused price is shown again with what was typed.
    const std::vector<std::string> params = price != 0 ? model_->EditParams(price) : std::vector<std::string>{};
    // The dialog starts from the stored values, or from an empty list for a new price. Each answer
    // goes to Apply, and a non-empty result is a refusal. When this returns false, the room is
    // left unmodified and the grid unchanged.
    if (!RunItemTypeDialogUntilApplied(*this, TRoomPricesModel::kDialogType, params,
                                       [&](const std::vector<std::string>& answer) {
                                           return model_->Apply(price, answer);
                                       }))
        return;
    SetModified();
    Fill();
}

// ---- the dialog ------------------------------------------------------------------------------

TFrameZOZEditPrice::TFrameZOZEditPrice(TFrameSite& site)
{
    setObjectName("TFrameZOZEditPrice");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameZOZEditPrice::~TFrameZOZEditPrice() = default;

void TFrameZOZEditPrice::InitControls()
{
    // The model is made first, since the combos are filled from its choices.
    const bool association = IsAssociation(GetContext());
    model_ = std::make_unique<TPriceDialogModel>(ModelContextOf(*this), association);
    cbSeason_ = new QComboBox(this);
    cbSeason_->setObjectName("cbSeason");
    for (const auto& [caption, code] : model_->Seasons())
        cbSeason_->addItem(Q(caption), Q(code));
    cbCurrency_ = new QComboBox(this);
    cbCurrency_->setObjectName("cbCurrency");
    for (const auto& [caption, code] : model_->Currencies())
        cbCurrency_->addItem(Q(caption), Q(code));
    // Each price edit revalidates on every text change, including the start values set below.
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        line->setMaximumWidth(160);
        connect(line, &QLineEdit::textChanged, this, [this] { Validate(); });
        return line;
    };
    edtSingle_ = edit("edtSingle");
    edtDouble_ = edit("edtDouble");
    edtTriple_ = edit("edtTriple");
    edtQuadro_ = edit("edtQuadro");
    edtExtra_ = edit("edtExtra");
    lblProblem_ = dialog_problem::NewLabel(*this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("&Season:"), cbSeason_);
    form->addRow(tr("&Currency:"), cbCurrency_);
    form->addRow(tr("Price Single:"), edtSingle_);
    form->addRow(tr("Price Double:"), edtDouble_);
    // The Extra edit is labelled Twin in the association's catalogs and Extra Person elsewhere.
    // The Triple and Quadro rows are shown only in the association's catalogs.
    form->addRow(association ? tr("Price Twin:") : tr("Price Extra Person:"), edtExtra_);
    form->addRow(tr("Price Triple:"), edtTriple_);
    form->addRow(tr("Price Quadro:"), edtQuadro_);
    form->setRowVisible(edtTriple_, association);
    form->setRowVisible(edtQuadro_, association);
    form->addRow(QString(), lblProblem_);

    const TPriceDialogModel::TValues start = model_->Start(GetContext()->GetParams());
    // A season that is not among the choices, or no season at all, gives index -1. That means no
    // selection, which Refusal reports as no season chosen.
    cbSeason_->setCurrentIndex(cbSeason_->findData(Q(start.Season)));
    // A start currency that is not offered is added with its code as caption, so it can still be
    // selected.
    if (!start.Currency.empty() && cbCurrency_->findData(Q(start.Currency)) < 0)
        cbCurrency_->addItem(Q(start.Currency), Q(start.Currency));
    cbCurrency_->setCurrentIndex(cbCurrency_->findData(Q(start.Currency)));
    edtSingle_->setText(Q(start.Single));
    edtDouble_->setText(Q(start.Double));
    edtTriple_->setText(Q(start.Triple));
    edtQuadro_->setText(Q(start.Quadro));
    edtExtra_->setText(Q(start.Extra));
    // The combos are connected only after their start index is set. The Validate below reports on
    // the start values.
    connect(cbSeason_, &QComboBox::currentIndexChanged, this, [this] { Validate(); });
    connect(cbCurrency_, &QComboBox::currentIndexChanged, this, [this] { Validate(); });
    Validate();
}

TPriceDialogModel::TValues TFrameZOZEditPrice::Values() const
{
    TPriceDialogModel::TValues values;
    // The combos give their codes, not their captions, so the values match what Start and Answer
    // use.
    values.Season = S(cbSeason_->currentData().toString());
    values.Currency = S(cbCurrency_->currentData().toString());
    values.Single = S(edtSingle_->text());
    values.Double = S(edtDouble_->text());
    values.Triple = S(edtTriple_->text());
    values.Quadro = S(edtQuadro_->text());
    values.Extra = S(edtExtra_->text());
    return values;
}

void TFrameZOZEditPrice::Validate()
{
    dialog_problem::Show(*this, *lblProblem_, model_->Refusal(Values()));
}

bool TFrameZOZEditPrice::Save()
{
    // Without a parameter list there is nowhere to answer, yet Save still returns true.
    if (std::vector<std::string>* params = GetContext()->GetParams())
        TPriceDialogModel::Answer(Values(), *params);
    return true;
}
