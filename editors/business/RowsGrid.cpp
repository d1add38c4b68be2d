/*
 * Builds a read-only, single-selection table with a column of New, Edit and Delete buttons beside
 * it. Fill rebuilds every row and stores the row's id in each cell's UserRole, and Selected reads
 * the id back from the first selected cell. A selection change re-enables Edit and Delete through
 * UpdateButtons. The buttons and a double click call the owner's callbacks through ForChosen,
 * which passes only a non-zero id. An id of 0 therefore stands for "nothing chosen", and rows
 * meant to be acted on need non-zero ids.
 */
#include "editors/business/RowsGrid.h"

#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using UiText::Q;

// The trailing stretch takes the spare height, keeping the buttons packed at the top of the
// column.
QVBoxLayout* NewButtonColumn(const std::vector<QPushButton*>& buttons)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

TRowsGrid::TRowsGrid(QWidget& parent, const TNames& names, const QStringList& columns) : QWidget(&parent)
{
    // Starts with no rows; the column count comes from the captions, so each TRow should carry at
    // most that many cells.
    grid_ = new QTableWidget(0, static_cast<int>(columns.size()), this);
    grid_->setObjectName(names.Grid);
    grid_->setHorizontalHeaderLabels(columns);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    btnNew_ = new QPushButton(tr("&New..."), this);
    btnNew_->setObjectName(names.New);
    btnEdit_ = new QPushButton(tr("&Edit..."), this);
    btnEdit_->setObjectName(names.Edit);
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName(names.Delete);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addLayout(NewButtonColumn({btnNew_, btnEdit_, btnDelete_}));
    // OnNew may be left unset; the click then does nothing.
    connect(btnNew_, &QPushButton::clicked, this, [this] {
        if (OnNew)
            OnNew();
    });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { ForChosen(OnEdit); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { ForChosen(OnDelete); });
    // A double click goes through the same path as Edit, so it also does nothing when no row is
    // selected or OnEdit is unset.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { ForChosen(OnEdit); });
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void TRowsGrid::Fill(const std::vector<TRow>& rows)
{
    // The chosen id is taken before setRowCount(0) discards the rows and their selection, so the
    // same entry can be selected again below.
    const int selected = Selected();
    grid_->setRowCount(0);
    for (const TRow& row : rows) {
        const int at = grid_->rowCount();
        grid_->insertRow(at);
        for (std::size_t column = 0; column < row.Cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(Q(row.Cells[column]));
            // Every cell gets the id, not just the first, because Selected reads whichever
            // selected item comes first.
            cell->setData(Qt::UserRole, row.Id);
            // A value of -1 turns alignment off. With AlignNumbersFrom(2) and four cells, cells 2
            // and 3 are right-aligned.
            if (numbersFrom_ >= 0 && static_cast<int>(column) >= numbersFrom_)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(at, static_cast<int>(column), cell);
        }
        if (row.Id == selected)
            grid_->selectRow(at);
    }
    // Re-run because the entry selected before may no longer be among the new rows, leaving
    // nothing chosen.
    UpdateButtons();
}

int TRowsGrid::Selected() const
{
    const QList<QTableWidgetItem*> selected = grid_->selectedItems();
    // With SelectRows all cells of one row are selected, and each carries the same id, so the
    // first one is enough.
    return selected.isEmpty() ? 0 : selected.front()->data(Qt::UserRole).toInt();
}

void TRowsGrid::Select(int id)
{
    // Matches on column 0 only and skips rows without an item there. With single selection, a
    // later matching row replaces an earlier one.
    for (int row = 0; row < grid_->rowCount(); ++row)
        if (grid_->item(row, 0) && grid_->item(row, 0)->data(Qt::UserRole).toInt() == id)
            grid_->selectRow(row);
}

void TRowsGrid::UpdateButtons()
{
    const bool chosen = Selected() != 0;
    btnEdit_->setEnabled(chosen);
    btnDelete_->setEnabled(chosen);
}

void TRowsGrid::ForChosen(const std::function<void(int)>& action)
{
    // Both guards are needed: no selection gives 0, and the callbacks may be unset.
    if (const int id = Selected(); id != 0 && action)
        action(id);
}
