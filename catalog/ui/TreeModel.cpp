/*
 * Implements the item model over the tree manager's nodes. Each index carries its node as its
 * internal pointer, and the manager's root is the invisible parent of the top-level rows. A node's
 * row is always read from the node itself, so the model keeps no row table of its own. The manager
 * brackets every change of rows with a Begin and End call, which this class forwards to Qt's begin
 * and end calls and counts in changingRows_. Each styling role asks CustomDrawItem afresh, and
 * view-only requests leave as signals.
 */
#include "catalog/ui/TreeModel.h"

#include "catalog/TreeManager.h"
#include "gui/UiText.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>
#include <QStringList>

namespace {

// Takes a 0xRRGGBB value, so 0x336699 gives red 0x33, green 0x66 and blue 0x99; any bits above the
// low 24 are dropped.
QColor ColorOf(std::uint32_t rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

TTreeModel::TTreeModel(TTreeManager& manager, std::function<QIcon(const QString&)> images, QObject* parent)
    : QAbstractItemModel(parent), manager_(manager), images_(std::move(images))
{
    // The manager's notifications reach the model only while it is registered; the destructor
    // clears the registration.
    manager_.SetObserver(this);
}

TTreeModel::~TTreeModel()
{
    manager_.SetObserver(nullptr);
}

TTreeNode* TTreeModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeModel::IndexOf(TTreeNode* node) const
{
    // Both null and the root map to the invalid index, which Qt reads as the top level.
    if (!node || node == &manager_.Root())
        return {};
    return createIndex(node->Index(), 0, node);
}

void TTreeModel::SetViewState(std::function<bool()> showing, std::function<bool()> readOnly)
{
    showing_ = std::move(showing);
    readOnly_ = std::move(readOnly);
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent stands for the root. A row out of range, or any column but 0, gives an
    // invalid index.
    TTreeNode* node = parent.isValid() ? NodeOf(parent) : &manager_.Root();
    if (column != 0 || row < 0 || row >= static_cast<int>(node->Children.size()))
        return {};
    return createIndex(row, 0, node->Children[row].get());
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const
{
    TTreeNode* node = NodeOf(child);
    // A node directly under the root is top level, so its parent is the invalid index and not the
    // root's.
    if (!node || node->Parent == &manager_.Root())
        return {};
    return IndexOf(node->Parent);
}

int TTreeModel::rowCount(const QModelIndex& parent) const
{
    TTreeNode* node = parent.isValid() ? NodeOf(parent) : &manager_.Root();
    return static_cast<int>(node->Children.size());
}

int TTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TTreeModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant TTreeModel::data(const QModelIndex& index, int role) const
{
    TTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // An item marked stale has CustomDrawItem called before its caption is returned; the style
        // that call returns is not used here.
        if (node->IsItem() && node->Data->Stale)
            manager_.CustomDrawItem(node, node->Selected);
        return QString::fromStdString(node->Caption);
    case Qt::EditRole: {
        // The suffix is stripped only when the caption ends with it and is longer than it. For
        // example, "Chair (C12)" with the suffix " (C12)" edits as "Chair", while a caption equal
        // to its suffix is edited whole.
        const std::string suffix = Suffix(*node);
        const std::string& caption = node->Caption;
        if (!suffix.empty() && caption.size() > suffix.size() &&
            caption.compare(caption.size() - suffix.size(), suffix.size(), suffix) == 0)
            return QString::fromStdString(caption.substr(0, caption.size() - suffix.size()));
        return QString::fromStdString(caption);
    }
    case Qt::DecorationRole:
        if (images_ && !node->ImageName.empty())
            return images_(QString::fromStdString(node->ImageName));
        return {};
    case Qt::ForegroundRole: {
        // Each styling role calls CustomDrawItem again with the node's current Selected state.
        const TNodeStyle style = manager_.CustomDrawItem(node, node->Selected);
        return style.FontColor ? QVariant(QBrush(ColorOf(*style.FontColor))) : QVariant();
    }
    case Qt::ToolTipRole: {
        // What the colour and the struck-out font mean, where a node shows them.
        const TNodeStyle style = manager_.CustomDrawItem(node, node->Selected);
        QStringList notes;
        // The colour note appears only when the font colour equals kUnpublishedColor; any other
        // colour has no note.
        if (style.FontColor && *style.FontColor == kUnpublishedColor)
            notes << UiText::Tr("Red: changed since the last synchronisation with the hosting service");
        if (style.StrikeOut)
            notes << UiText::Tr("Struck out: hidden on the published site");
        return notes.isEmpty() ? QVariant() : QVariant(notes.join('\n'));
    }
    case Qt::BackgroundRole: {
        const TNodeStyle style = manager_.CustomDrawItem(node, node->Selected);
        // ButtonFace wins over any Background colour.
        if (style.ButtonFace)
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return style.Background ? QVariant(QBrush(ColorOf(*style.Background))) : QVariant();
    }
    case Qt::FontRole: {
        const TNodeStyle style = manager_.CustomDrawItem(node, node->Selected);
        // With neither strike-out nor bold set, no font is returned and the view's default font
        // applies.
        if (!style.StrikeOut && !style.Bold)
            return {};
        QFont font;
        font.setStrikeOut(style.StrikeOut);
        font.setBold(style.Bold);
        return font;
    }
    default:
        return {};
    }
}

std::string TTreeModel::Suffix(const TTreeNode& node) const
{
    // Only item nodes have a suffix, and only once a suffix function has been set.
    return captionSuffix_ && node.IsItem() ? captionSuffix_(node) : std::string();
}

bool TTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TTreeNode* node = NodeOf(index);
    // Only item nodes take an edit, and only in the edit role; anything else returns false and
    // leaves the caption unchanged.
    if (!node || !node->IsItem() || role != Qt::EditRole)
        return false;
    // The name typed, shown with what the caption carries after it.
    node->Caption = value.toString().toStdString() + Suffix(*node);
    emit dataChanged(index, index);
    emit captionEdited(node->ItemId(), value.toString());
    return true;
}

namespace {

const QString kNodeDragFormat = QStringLiteral("application/x-tolvex-tree-node");

}  // namespace

QStringList TTreeModel::mimeTypes() const
{
    return {kNodeDragFormat};
}

QMimeData* TTreeModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    // The payload is only this model's address as decimal text. It does not say which node is
    // dragged; the view takes that from its current index.
    data->setData(kNodeDragFormat, QByteArray::number(reinterpret_cast<quintptr>(this)));
    return data;
}

bool TTreeModel::IsOwnDrag(const QMimeData* data) const
{
    // A drag from another model instance carries a different address, so it never matches here.
    return data && data->data(kNodeDragFormat) == QByteArray::number(reinterpret_cast<quintptr>(this));
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const
{
    TTreeNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (node->IsItem()) {
        flags |= Qt::ItemIsSelectable;
        if (itemsDraggable_)
            flags |= Qt::ItemIsDragEnabled;
        // A node is editable only when the manager's options allow caption editing, and not when
        // it is top level while rootsKeepCaptions_ is set.
        if ((manager_.GetOptions() & toEditNewCaption) && !(rootsKeepCaptions_ && node->Parent == &manager_.Root()))
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// ---- notifications of the manager --------------------------------------------------------

void TTreeModel::BeginReset()
{
    // changingRows_ counts nested brackets, so every Begin must be paired with its End for
    // IsChangingRows to fall back to false.
    ++changingRows_;
    beginResetModel();
}

void TTreeModel::EndReset()
{
    --changingRows_;
    endResetModel();
}

void TTreeModel::BeginInsert(TTreeNode* parent, int first, int last)
{
    ++changingRows_;
    beginInsertRows(IndexOf(parent), first, last);
}

void TTreeModel::EndInsert()
{
    --changingRows_;
    endInsertRows();
}

void TTreeModel::BeginRemove(TTreeNode* parent, int first, int last)
{
    ++changingRows_;
    beginRemoveRows(IndexOf(parent), first, last);
}

void TTreeModel::EndRemove()
{
    --changingRows_;
    endRemoveRows();
}

void TTreeModel::BeginReorder(TTreeNode* parent)
{
    ++changingRows_;
    const QModelIndex index = IndexOf(parent);
    // The parent's index is passed as a hint; an empty list, used for the root, means the whole
    // layout may change.
    emit layoutAboutToBeChanged(index.isValid() ? QList<QPersistentModelIndex>{index}
                                                : QList<QPersistentModelIndex>{});
}

void TTreeModel::EndReorder(TTreeNode* parent)
{
    // Nodes keep their identity; only their rows change.
    const QModelIndexList persistent = persistentIndexList();
    // Only the persistent indexes of the reordered parent's children are moved to their new rows.
    // A null parent means the root.
    for (const QModelIndex& old : persistent) {
        TTreeNode* node = NodeOf(old);
        if (node && node->Parent == (parent ? parent : &manager_.Root()))
            changePersistentIndex(old, createIndex(node->Index(), old.column(), node));
    }
    const QModelIndex index = IndexOf(parent);
    --changingRows_;
    emit layoutChanged(index.isValid() ? QList<QPersistentModelIndex>{index} : QList<QPersistentModelIndex>{});
}

void TTreeModel::NodeChanged(TTreeNode* node)
{
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
}

void TTreeModel::ExpandedChanged(TTreeNode* node)
{
    emit expandedChangedByManager(IndexOf(node), node->Expanded);
}

void TTreeModel::SelectionChanged()
{
    emit selectionChangedByManager();
}

void TTreeModel::MakeVisible(TTreeNode* node)
{
    emit makeVisibleRequested(IndexOf(node));
}

void TTreeModel::EditCaption(TTreeNode* node)
{
    emit editCaptionRequested(IndexOf(node));
}

void TTreeModel::Repaint()
{
    emit repaintRequested();
}

bool TTreeModel::IsShowing()
{
    // With no callback set, the view counts as showing and as writable.
    return !showing_ || showing_();
}

bool TTreeModel::IsReadOnly()
{
    return readOnly_ && readOnly_();
}
