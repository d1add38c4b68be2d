/*
 * Drives a product's Options tab from a TProductOptionsModel. The list shows the model's options
 * and the grid, through TCombinationTableModel, shows its combinations. Each user action goes to
 * the model first, and then Show repaints every widget from it. LoadFromObjects replaces the model
 * on each load, including after a library save of kind kOptionsChanged. Adding or removing an
 * option asks first with the model's question about what would be lost, and Save refuses duplicate
 * stock codes before the base save runs.
 */
#include "editors/business/options/FrameProductOptions.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/TypedCellDelegate.h"
#include "editors/business/options/FrameItemOptions.h"
#include "editors/business/options/OptionTableModels.h"
#include "editors/business/options/ProductOptionsModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"
#include "storage/NameValueLines.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdlib>

using UiText::Q;

TFrameProductOptions::TFrameProductOptions(TFrameSite& site)
{
    setObjectName("TFrameProductOptions");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameProductOptions::~TFrameProductOptions() = default;

void TFrameProductOptions::InitControls()
{
    // A save of the option library reloads this tab.
    WatchChangeKind(TFrameItemOptions::kOptionsChanged);
    model_ = std::make_unique<TProductOptionsModel>(ModelContextOf(*this));

    chkHasOptions_ = new QCheckBox(tr("The product &has options"), this);
    chkHasOptions_->setObjectName("chkHasOptions");
    pnlOptions_ = new QWidget(this);
    pnlOptions_->setObjectName("pnlOptions");

    auto* left = new QWidget(pnlOptions_);
    auto* caption = new QLabel(tr("&Options:"), left);
    lvOptions_ = new QListWidget(left);
    lvOptions_->setObjectName("lvOptions");
    caption->setBuddy(lvOptions_);
    btnNew_ = new QPushButton(tr("&New..."), left);
    btnNew_->setObjectName("btnNewOption");
    btnDelete_ = new QPushButton(tr("&Delete"), left);
    btnDelete_->setObjectName("btnDeleteOption");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(caption);
    leftLayout->addWidget(lvOptions_);
    leftLayout->addLayout(buttons);

    auto* right = new QWidget(pnlOptions_);
    auto* gridCaption = new QLabel(tr("&Combinations:"), right);
    sgCombinations_ = new QTableView(right);
    sgCombinations_->setObjectName("sgCombinations");
    gridCaption->setBuddy(sgCombinations_);
    // The table holds the model's combinations by pointer, so Show resets it each time the model
    // is replaced.
    table_ = new TCombinationTableModel(sgCombinations_, &model_->Combinations(), model_.get());
    sgCombinations_->setModel(table_);
    sgCombinations_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgCombinations_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgCombinations_->setItemDelegate(new TTypedCellDelegate(sgCombinations_));
    sgCombinations_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one height: the view never measures 100,000 rows.
    sgCombinations_->setVerticalHeader(new TRowNumberHeader(sgCombinations_));
    sgCombinations_->verticalHeader()->setDefaultSectionSize(sgCombinations_->fontMetrics().height() + 8);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lblNoOptions_ = new QLabel(tr("Add the product's options with New...: every combination of their values is "
                                  "listed here, each with a stock code of its own."),
                               right);
    lblNoOptions_->setObjectName("lblNoOptions");
    lblNoOptions_->setWordWrap(true);
    lblNoOptions_->setEnabled(false);
    rightLayout->addWidget(gridCaption);
    rightLayout->addWidget(sgCombinations_, 1);
    rightLayout->addWidget(lblNoOptions_);
    // Without the grid the caption and the hint stay at the top.
    rightLayout->addStretch();

    auto* splitter = new QSplitter(pnlOptions_);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({200, 600});
    auto* panelLayout = new QVBoxLayout(pnlOptions_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(splitter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkHasOptions_);
    layout->addWidget(pnlOptions_, 1);
    // Without the options the check box stays at the top of the page.
    layout->addStretch();

    // TrackChanges is false during LoadFromObjects, so refilling the grid does not count as a user
    // edit.
    table_->Edited = [this] {
        if (TrackChanges)
            SetModified();
    };
    // The handler listens to clicked, not toggled, so the setChecked calls in Show and
    // HasOptionsClicked do not re-enter it.
    connect(chkHasOptions_, &QCheckBox::clicked, this, [this](bool checked) { HasOptionsClicked(checked); });
    connect(btnNew_, &QPushButton::clicked, this, [this] { NewOption(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] {
        // The UserRole data is the OptionId that Show stores on each list item.
        if (QListWidgetItem* item = lvOptions_->currentItem())
            DeleteOption(item->data(Qt::UserRole).toInt());
    });
    connect(lvOptions_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    // Only the SKU column takes the cursor.
    connect(sgCombinations_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The handler moves the cursor back onto the SKU cell of the same row. Moving it
                // there emits currentChanged again, but on the SKU column, so the loop stops. When
                // there is no SKU column (SkuColumn below 0), the cursor moves freely.
                if (current.isValid() && current.column() != table_->SkuColumn() && table_->SkuColumn() >= 0)
                    sgCombinations_->setCurrentIndex(table_->index(current.row(), table_->SkuColumn()));
            });
    UpdateButtons();
}

void TFrameProductOptions::LoadFromObjects(bool /*languageSwitch*/)
{
    // With loaded_ false, a check box click during the reload is ignored.
    loaded_ = false;
    TrackChanges = false;
    // The grid leaves the old model only once it shows the new one.
    std::unique_ptr<TProductOptionsModel> old = std::move(model_);
    model_ = std::make_unique<TProductOptionsModel>(ModelContextOf(*this));
    model_->Load();
    Show();
    // The old model is destroyed only after Show has pointed the table at the new one.
    old.reset();
    TrackChanges = true;
    loaded_ = true;
}

void TFrameProductOptions::Show()
{
    // The grid first: it must not read the rows it showed before the change.
    table_->Reset(&model_->Combinations(), model_.get());
    chkHasOptions_->setChecked(model_->HasOptions());
    pnlOptions_->setVisible(model_->HasOptions());
    // The list row is kept across the refill when it still exists. For example, with row 2 current
    // and two options left, 2 is not below the count of 2, so row 0 is selected.
    const int current = lvOptions_->currentRow();
    lvOptions_->clear();
    for (const TOptionCombinations::TOption& option : model_->Combinations().Options()) {
        auto* item = new QListWidgetItem(Q(option.Name), lvOptions_);
        item->setData(Qt::UserRole, option.OptionId);
    }
    if (lvOptions_->count() > 0)
        lvOptions_->setCurrentRow(current >= 0 && current < lvOptions_->count() ? current : 0);
    sgCombinations_->setVisible(!model_->Combinations().Options().empty());
    lblNoOptions_->setVisible(model_->Combinations().Options().empty());
    // The cursor starts on the first row's SKU cell.
    if (table_->rowCount() > 0)
        sgCombinations_->setCurrentIndex(table_->index(0, table_->SkuColumn()));
    UpdateButtons();
}

void TFrameProductOptions::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is pending: an SKU reaches the objects with each key typed,
    // every other change as it is made.
}

bool TFrameProductOptions::Confirmed(const std::string& question) const
{
    // An empty question means nothing would be lost, so the step goes ahead. Without
    // CommonProcedures, any real question counts as a no.
    return question.empty() ||
           (CommonProcedures && CommonProcedures->Gui().AskQuestion(question, "", false) == mrYes);
}

void TFrameProductOptions::HasOptionsClicked(bool checked)
{
    if (!loaded_)
        return;
    // The nullopt argument asks about losing every option. The click has already unchecked the
    // box, so a refusal has to check it again.
    if (!checked && !Confirmed(model_->Question(model_->LossOfRemoving(std::nullopt)))) {
        chkHasOptions_->setChecked(true);
        return;
    }
    model_->SetHasOptions(checked);
    Show();
    SetModified();
}

void TFrameProductOptions::NewOption()
{
    std::vector<std::string> params;
    // The dialog's chooser writes OptionItemId. For an empty or non-numeric value, atoi gives 0,
    // which AddOption refuses.
    if (!GetContext()->RunDialog("EditItemOptions", params))
        return;
    AddOption(std::atoi(ValueOfName(params, "OptionItemId").c_str()));
}

bool TFrameProductOptions::Save()
{
    if (model_) {
        // A stock code used by two combinations stops the save before the base save runs.
        const std::string refusal = model_->DuplicateSkuRefusal();
        if (!refusal.empty()) {
            ShowFrameError(refusal);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

bool TFrameProductOptions::AddOption(int optionId)
{
    if (optionId == 0)
        return false;
    const auto& ids = model_->OptionIds();
    // The question is asked only for an option the product does not have yet. An id already
    // present goes straight to the model, and any error it returns is shown.
    if (std::find(ids.begin(), ids.end(), optionId) == ids.end() &&
        !Confirmed(model_->Question(model_->LossOfAdding())))
        return false;
    const std::string error = model_->AddOption(optionId);
    if (!error.empty()) {
        ShowFrameError(error);
        return false;
    }
    Show();
    // The last list row is selected after Show.
    lvOptions_->setCurrentRow(lvOptions_->count() - 1);
    SetModified();
    return true;
}

bool TFrameProductOptions::DeleteOption(int optionId)
{
    // An id of 0, or a refused question, leaves the options unchanged.
    if (optionId == 0 || !Confirmed(model_->Question(model_->LossOfRemoving(optionId))))
        return false;
    model_->RemoveOption(optionId);
    Show();
    SetModified();
    return true;
}

void TFrameProductOptions::UpdateButtons()
{
    btnDelete_->setEnabled(lvOptions_->currentItem() != nullptr);
}
