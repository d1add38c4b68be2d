/*
 * Shows a TTreeDataModel as a single-selection tree whose nodes are moved by drag and drop, and
 * remembers which item ids are expanded across model resets and row insertions. The expanded and
 * collapsed signals keep expanded_ up to date. setModel hooks the model's reset and insert signals
 * so that RestoreExpanded applies that set again. Until a reset has shown at least one row,
 * expandedKnown_ stays false and every node with children is expanded. Selection queries walk the
 * model from the root, so ids come out in display order.
 */
#include "editors/framework/lists/TreeDataView.h"

#include "editors/framework/lists/TreeDataModel.h"

#include <QItemSelectionModel>

#include <functional>

TTreeDataView::TTreeDataView(QWidget* parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A caption is edited only when asked for (F2, Edit on a folder, Rename):
    // a click on the selected row followed by typing meant for elsewhere
    // must not rename the item.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // The set is keyed by item id rather than by index, so it survives resets that invalidate
    // every QModelIndex.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { expanded_.insert(ItemIdOf(index)); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { expanded_.remove(ItemIdOf(index)); });
}

void TTreeDataView::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
    // A null model only detaches the view; there is nothing to connect to.
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        RestoreExpanded(QModelIndex());
        // Traced: the first reset with three root rows finds expandedKnown_ false, so every parent
        // is expanded, and each expand() fires expanded, which stores its id; the flag then turns
        // true. A reset with zero rows leaves the flag false, so the next non-empty reading still
        // opens everything.
        expandedKnown_ = expandedKnown_ || this->model()->rowCount() > 0;
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex inserted = this->model()->index(row, 0, parent);
            // A row brought back, for example by an undo, reopens if its id was expanded before,
            // and so does its subtree.
            if (expanded_.contains(ItemIdOf(inserted)))
                expand(inserted);
            RestoreExpanded(inserted);
        }
    });
}

int TTreeDataView::ItemIdOf(const QModelIndex& index) { return TTreeDataModel::ItemIdOf(index); }

QModelIndex TTreeDataView::IndexOf(int itemId) const
{
    // Returns invalid for any model that is not a TTreeDataModel.
    const auto* tree = qobject_cast<const TTreeDataModel*>(model());
    return tree ? tree->IndexOf(itemId) : QModelIndex();
}

std::vector<int> TTreeDataView::SelectedIds() const
{
    std::vector<int> ids;
    if (!model() || !selectionModel())
        return ids;
    // std::function lets the lambda call itself. The pre-order walk visits collapsed rows too, so
    // the ids follow display order.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model()->rowCount(parent); ++row) {
            const QModelIndex index = model()->index(row, 0, parent);
            if (selectionModel()->isSelected(index))
                ids.push_back(ItemIdOf(index));
            walk(index);
        }
    };
    walk(QModelIndex());
    return ids;
}

int TTreeDataView::SelectedId() const
{
    const QModelIndex current = currentIndex();
    // Gives 0 when there is no current index, or when the current index is not selected.
    return current.isValid() && selectionModel()->isSelected(current) ? ItemIdOf(current) : 0;
}

void TTreeDataView::Select(int itemId)
{
    const QModelIndex index = IndexOf(itemId);
    // An unknown id clears the selection rather than leaving a stale node selected.
    if (!index.isValid()) {
        clearSelection();
        return;
    }
    setCurrentIndex(index);
    scrollTo(index);
}

void TTreeDataView::RestoreExpanded(const QModelIndex& parent)
{
    for (int row = 0; row < model()->rowCount(parent); ++row) {
        const QModelIndex index = model()->index(row, 0, parent);
        // Leaves have nothing to expand and nothing below them to visit.
        if (!model()->hasChildren(index))
            continue;
        if (!expandedKnown_ || expanded_.contains(ItemIdOf(index)))
            expand(index);
        RestoreExpanded(index);
    }
}
