/*
 * Presents product option data to Qt views as table models that hold pointers to the decision
 * models and ask them for each cell on demand. TCombinationTableModel shows one column per option,
 * with one row per combination, plus an editable SKU column when it has a TProductOptionsModel.
 * TPriceTableModel passes rows, headers, edit text and edits through to TProductPricesModel and
 * reports each edit through Edited. TRowNumberHeader is a fixed-size vertical header whose width
 * comes from its first and last sections only. Reset must be called whenever the model behind a
 * table changes, because these models cache no counts of their own.
 */
#include "editors/business/options/OptionTableModels.h"

#include "editors/business/options/OptionCombinations.h"
#include "editors/business/options/ProductOptionsModel.h"
#include "editors/business/options/ProductPricesModel.h"
#include "gui/UiText.h"

using UiText::Q;
using UiText::S;

TCombinationTableModel::TCombinationTableModel(QObject* parent, const TOptionCombinations* combinations,
                                               TProductOptionsModel* skus)
    : QAbstractTableModel(parent), combinations_(combinations), skus_(skus)
{
}

void TCombinationTableModel::Reset(const TOptionCombinations* combinations, TProductOptionsModel* skus)
{
    // The begin and end pair tells attached views to drop their rows and ask again, which is
    // needed because rowCount reads the new combinations directly.
    beginResetModel();
    combinations_ = combinations;
    if (skus_)
        skus_ = skus;
    endResetModel();
}

int TCombinationTableModel::SkuColumn() const
{
    // The SKU column comes after the last option column. With 3 options and an SKU model, the
    // option columns are 0 to 2 and the SKU is column 3. Without either pointer the result is -1,
    // which no valid column equals.
    return skus_ && combinations_ ? static_cast<int>(combinations_->Options().size()) : -1;
}

int TCombinationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !combinations_ ? 0 : static_cast<int>(combinations_->Count());
}

int TCombinationTableModel::columnCount(const QModelIndex& parent) const
{
    // A table with no options has no columns, not even the SKU column, so it shows as empty.
    if (parent.isValid() || !combinations_ || combinations_->Options().empty())
        return 0;
    return static_cast<int>(combinations_->Options().size()) + (skus_ ? 1 : 0);
}

QVariant TCombinationTableModel::data(const QModelIndex& index, int role) const
{
    // Display and edit give the same text, so the editor opens on the stored SKU. Indexes beyond
    // the current size get an empty QVariant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || index.row() >= rowCount() ||
        index.column() >= columnCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (index.column() == SkuColumn())
        return Q(skus_->Sku(row));
    return Q(combinations_->ValueName(row, static_cast<std::size_t>(index.column())));
}

QVariant TCombinationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !combinations_)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == SkuColumn())
        return tr("Stock Keeping Unit (SKU)");
    if (section >= 0 && section < static_cast<int>(combinations_->Options().size()))
        return Q(combinations_->Options()[static_cast<std::size_t>(section)].Name);
    return {};
}

Qt::ItemFlags TCombinationTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == SkuColumn())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool TCombinationTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the SKU column accepts edits, and when there are no SKUs that column is -1, so every
    // edit is refused.
    if (role != Qt::EditRole || index.column() != SkuColumn())
        return false;
    const std::string text = S(value.toString());
    // An unchanged value counts as accepted but sends no signal and does not call Edited.
    if (text == skus_->Sku(static_cast<std::size_t>(index.row())))
        return true;
    skus_->SetSku(static_cast<std::size_t>(index.row()), text);
    emit dataChanged(index, index);
    if (Edited)
        Edited();
    return true;
}

TRowNumberHeader::TRowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    // As the view's own header: a click on a number selects its row.
    setSectionsClickable(true);
    setHighlightSections(true);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize TRowNumberHeader::sizeHint() const
{
    if (count() == 0)
        return QHeaderView::sizeHint();
    // Both sections are measured because the widest label may be the first or the last.
    return sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(count() - 1));
}

TPriceTableModel::TPriceTableModel(QObject* parent, TProductPricesModel* prices)
    : QAbstractTableModel(parent), prices_(prices)
{
}

void TPriceTableModel::Reset(TProductPricesModel* prices)
{
    beginResetModel();
    prices_ = prices;
    endResetModel();
}

int TPriceTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(prices_->Rows().size());
}

int TPriceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : prices_->ColumnCount();
}

QVariant TPriceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Q(prices_->Cell(index.row(), index.column()));
    if (role == Qt::EditRole)
        return Q(prices_->EditText(index.row(), index.column()));
    // Columns from StockColumn onwards are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() >= prices_->StockColumn())
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TPriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return Q(prices_->Header(section));
}

Qt::ItemFlags TPriceTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is decided per column, so a whole column is either editable or read-only.
    return prices_->IsEditable(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool TPriceTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !prices_->IsEditable(index.column()))
        return false;
    const std::string text = S(value.toString());
    // Text equal to the current edit text is accepted without a call to the model.
    if (text == prices_->EditText(index.row(), index.column()))
        return true;
    const std::string error = prices_->SetCell(index.row(), index.column(), text);
    // The whole row is signalled as changed, not only the edited cell. Edited gets the model's
    // error, which is empty on success, and a refused edit returns false to the view.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    if (Edited)
        Edited(error);
    return error.empty();
}
