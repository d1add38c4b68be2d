/*
 * Shows a properties model's rows in a two-column table and reports edits of the Value column
 * through ValueEdited. The row index it reports matches the model's row index, because Show writes
 * the rows in model order. Show sets filling_ while it creates items, so the itemChanged
 * connection does not report the grid's own writes. Column widths are recomputed at construction
 * and on every resize.
 */
#include "editors/media/templates/visual/TemplatePropertyGrid.h"

#include "gui/UiText.h"

#include <QHeaderView>
#include <QResizeEvent>

using UiText::Q;

TTemplatePropertyGrid::TTemplatePropertyGrid(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setObjectName("grdProperties");
    setHorizontalHeaderLabels({tr("Property Name"), tr("Value")});
    // Fixed sections keep the user from dragging away the widths FitColumns sets.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Double-click, the platform's edit key or any typed key starts editing, but only items
    // flagged editable accept it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Name items are never editable, so only the Value column can report an edit.
        if (!filling_ && item->column() == 1)
            emit ValueEdited(item->row(), item->text());
    });
    FitColumns();
}

void TTemplatePropertyGrid::Show(const TTemplateElementProperties& properties)
{
    filling_ = true;
    const auto& rows = properties.Rows();
    setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* name = new QTableWidgetItem(Q(rows[i].Name));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(i, 0, name);
        auto* value = new QTableWidgetItem(Q(rows[i].Value));
        value->setToolTip(value->text());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (rows[i].Editable)
            flags |= Qt::ItemIsEditable;
        else
            value->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        value->setFlags(flags);
        setItem(i, 1, value);
    }
    filling_ = false;
}

void TTemplatePropertyGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FitColumns();
}

void TTemplatePropertyGrid::FitColumns()
{
    // Each column gets half the viewport width less 4, e.g. a 300-pixel viewport gives two
    // 146-pixel columns, which fit since the horizontal scroll bar is off.
    const int half = viewport()->width() / 2 - 4;
    setColumnWidth(0, half);
    setColumnWidth(1, half);
}
