/*
 * Shows a product's Prices tab: the rows of a TProductPricesModel in a TPriceTableModel grid. Some
 * cells are edited in place, and other changes go through the "editprice" dialog. After each
 * action the model changes first and the table is reset to it. A selected price is followed across
 * reloads by its PriceInstanceId. Each later showing of the tab rebuilds it, the dialog gets the
 * tab's current options, and Save commits any open cell and then asks about unpriced combinations.
 */
#include "editors/business/options/FrameProductPrices.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/options/OptionTableModels.h"
#include "editors/business/options/ProductPricesModel.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemTypeDialog.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Enter in a cell stores it (the grid's delegate takes the key) instead of
// moving the focus on as Enter does in the window's other edits.
class TPriceCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // The tag marks each cell editor so that the window's Enter handling leaves the key to the
        // grid.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->setProperty("tolvexTag", ControlOperations::kTagEnterNotIntercepted);
        return editor;
    }
};

}  // namespace

TFrameProductPrices::TFrameProductPrices(TFrameSite& site)
{
    setObjectName("TFrameProductPrices");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameProductPrices::~TFrameProductPrices() = default;

void TFrameProductPrices::InitControls()
{
    model_ = std::make_unique<TProductPricesModel>(ModelContextOf(*this));
    chkDifferentPrices_ = new QCheckBox(tr("Has different prices for different &options"), this);
    chkDifferentPrices_->setObjectName("chkDifferentPrices");
    sgPrices_ = new QTableView(this);
    sgPrices_->setObjectName("sgPrices");
    table_ = new TPriceTableModel(sgPrices_, model_.get());
    sgPrices_->setModel(table_);
    sgPrices_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgPrices_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the current cell does not start editing; a double click, the edit key or typing
    // does.
    sgPrices_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    sgPrices_->setItemDelegate(new TPriceCellDelegate(sgPrices_));
    sgPrices_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgPrices_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgPrices_->verticalHeader()->setDefaultSectionSize(sgPrices_->fontMetrics().height() + 8);
    btnNew_ = new QPushButton(tr("&New..."), this);
    btnNew_->setObjectName("btnNewPrice");
    btnEdit_ = new QPushButton(tr("&Edit..."), this);
    btnEdit_->setObjectName("btnEditPrice");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDeletePrice");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnNew_);
    buttons->addWidget(btnEdit_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkDifferentPrices_);
    layout->addWidget(sgPrices_, 1);
    layout->addLayout(buttons);

    // A non-empty error means the model refused the cell.
    table_->Edited = [this](const std::string& error) {
        if (!error.empty()) {
            // Shown once the cell's editor is gone; the row keeps its values.
            QTimer::singleShot(0, this, [error] { ShowFrameError(error); });
            return;
        }
        if (TrackChanges)
            SetModified();
    };
    // A click during a reload is ignored. Rebuild(-1) selects the first row.
    connect(chkDifferentPrices_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!loaded_)
            return;
        model_->SetPerOptionPrices(checked);
        Rebuild(-1);
        SetModified();
    });
    connect(sgPrices_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    connect(btnNew_, &QPushButton::clicked, this, [this] { EditPrice(false); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { EditPrice(true); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeletePrice(); });
    // A double click on a cell that is not edited in place opens the dialog.
    connect(sgPrices_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Editable cells open in place through the DoubleClicked trigger; every other cell opens
        // the dialog.
        if (!model_->IsEditable(index.column()))
            EditPrice(true);
    });
}

int TFrameProductPrices::CurrentRow() const
{
    const QModelIndex current = sgPrices_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFrameProductPrices::LoadFromObjects(bool /*languageSwitch*/)
{
    loaded_ = false;
    const int row = CurrentRow();
    // The current row's price instance is kept, or -1 when no row is current or the row is out of
    // range.
    const int instance = row >= 0 && row < static_cast<int>(model_->Rows().size())
                             ? model_->Rows()[static_cast<std::size_t>(row)].PriceInstanceId
                             : -1;
    // The grid leaves the old model only once it shows the new one.
    std::unique_ptr<TProductPricesModel> old = std::move(model_);
    model_ = std::make_unique<TProductPricesModel>(ModelContextOf(*this));
    Rebuild(instance);
    // The old model is released only after Rebuild has reset the table to the new one.
    old.reset();
    loaded_ = true;
}

void TFrameProductPrices::Rebuild(int selectInstance)
{
    model_->Load();
    table_->Reset(model_.get());
    // Per-option prices can be chosen only when the product has options.
    chkDifferentPrices_->setEnabled(model_->ProductHasOptions());
    chkDifferentPrices_->setChecked(model_->PerOptionPrices());
    // Greyed, the box says where the options it needs are given.
    chkDifferentPrices_->setToolTip(
        model_->ProductHasOptions()
            ? QString()
            : tr("The product has no options yet: they are given on the \"Options\" tab."));
    // An instance that is no longer found falls back to the first row. An empty grid gets no
    // current index.
    int row = model_->RowOfInstance(selectInstance);
    if (row < 0 && !model_->Rows().empty())
        row = 0;
    if (row >= 0)
        sgPrices_->setCurrentIndex(table_->index(row, model_->PriceColumn()));
    UpdateButtons();
}

void TFrameProductPrices::TabShown()
{
    TTolvexFrameEditor::TabShown();
    // The first showing returns without a rebuild.
    if (firstShow_) {
        firstShow_ = false;
        return;
    }
    // The options may have changed on their tab since.
    const int row = CurrentRow();
    Rebuild(row >= 0 && row < static_cast<int>(model_->Rows().size())
                ? model_->Rows()[static_cast<std::size_t>(row)].PriceInstanceId
                : -1);
}

void TFrameProductPrices::CommitOpenCell()
{
    // Any visible line edit in the viewport is an open cell editor. The direct call commits its
    // text before this method returns.
    for (QLineEdit* editor : sgPrices_->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            QMetaObject::invokeMethod(sgPrices_, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
}

void TFrameProductPrices::StoreToObjects(bool /*languageSwitch*/)
{
    // The rows are in the objects already; a cell still being typed joins them.
    CommitOpenCell();
}

void TFrameProductPrices::EditPrice(bool existing)
{
    // New passes row -1 to DialogParams. Edit needs a current row.
    const int row = existing ? CurrentRow() : -1;
    if (existing && row < 0)
        return;
    std::vector<std::string> params = model_->DialogParams(row);
    // The dialog that picks a combination sees the options as this tab does, stored or not.
    std::string options;
    // Option ids are joined with ";", for example "4;9".
    for (const TOptionCombinations::TOption& option : model_->Combinations().Options())
        options += (options.empty() ? "" : ";") + std::to_string(option.OptionId);
    editor_params::SetValue(params, "ProductOptions", options);
    TItemEditingContext& context = *GetContext();
    // A price the model would refuse (a schedule priced already) is said and
    // the dialog opened again on what was typed.
    if (!RunDialogUntilApplied(
            [&context](std::vector<std::string>& answer) { return context.RunDialog("editprice", answer); },
            params, [this, &params](const std::vector<std::string>& answer) {
                // The last answer is kept, so the reopened dialog shows what was typed and Apply
                // uses the accepted values.
                params = answer;
                return model_->Refusal(answer);
            }))
        return;
    // The user is asked only when more than kAskAbove rows would be created. Without
    // CommonProcedures the prices are created without asking.
    const std::size_t count = model_->RowsToCreate(params);
    if (count > TProductPricesModel::kAskAbove && CommonProcedures &&
        CommonProcedures->Gui().AskQuestion(
            GetContext()->TranslateFmt("\"Include All Options\" will create $1 prices. Do you want to proceed?",
                                       {std::to_string(count)}),
            "", false) != mrYes)
        return;
    int select = -1;
    // Apply reports the row to select through select, which stays -1 when it picks none.
    const std::string error = model_->Apply(params, &select);
    if (!error.empty())
        return ShowFrameError(error);
    table_->Reset(model_.get());
    if (select >= 0)
        sgPrices_->setCurrentIndex(table_->index(select, model_->PriceColumn()));
    UpdateButtons();
    SetModified();
}

void TFrameProductPrices::DeletePrice()
{
    const int row = CurrentRow();
    // Without CommonProcedures, or without a yes, nothing is deleted.
    if (row < 0 || !CommonProcedures ||
        CommonProcedures->Gui().AskQuestion("Do you really want to delete the price?", "", true) != mrYes)
        return;
    model_->Delete(row);
    table_->Reset(model_.get());
    // The cursor stays at the same index, or moves to the new last row. For example, deleting row
    // 4 of 5 leaves 4 rows, and min(4, 3) gives row 3.
    if (!model_->Rows().empty())
        sgPrices_->setCurrentIndex(
            table_->index(std::min(row, static_cast<int>(model_->Rows().size()) - 1), model_->PriceColumn()));
    UpdateButtons();
    SetModified();
}

bool TFrameProductPrices::Save()
{
    // The question is asked only when the tab is modified. The open cell is committed first so
    // that its value counts.
    if (IsModified() && model_) {
        CommitOpenCell();
        const std::string question = model_->QuestionForUnpriced();
        if (!question.empty() && CommonProcedures &&
            CommonProcedures->Gui().AskQuestion(question, "", false) != mrYes)
            return false;
    }
    return TTolvexFrameEditor::Save();
}

void TFrameProductPrices::UpdateButtons()
{
    // Edit and Delete need a current row.
    const bool hasRow = CurrentRow() >= 0;
    btnEdit_->setEnabled(hasRow);
    btnDelete_->setEnabled(hasRow);
}
