/*
 * Shows the product's custom field values in a two-column grid, with a read-only caption beside an
 * editable value, backed by TAdditionalFieldsEditModel. When no field definitions exist, a link
 * label is shown instead of the grid. LoadFromObjects rebuilds the model and the grid with
 * filling_ set, so the grid's own change signals are ignored while it fills. User edits then go
 * cell by cell into the model, and StoreToObjects writes them back only when the model reports a
 * change.
 */
#include "editors/business/fields/FrameAdditionalFieldsEdit.h"

#include "editors/business/BusinessIds.h"
#include "editors/business/TypedCellDelegate.h"
#include "editors/business/fields/AdditionalFieldsEditModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameAdditionalFieldsEdit::TFrameAdditionalFieldsEdit(TFrameSite& site)
{
    setObjectName("TFrameAdditionalFieldsEdit");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameAdditionalFieldsEdit::~TFrameAdditionalFieldsEdit() = default;

void TFrameAdditionalFieldsEdit::InitControls()
{
    sgFields_ = new QTableWidget(this);
    sgFields_->setObjectName("sgFields");
    sgFields_->setColumnCount(2);
    sgFields_->setHorizontalHeaderLabels({tr("Caption"), tr("Value")});
    sgFields_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgFields_->verticalHeader()->hide();
    sgFields_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFields_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Only the value column gets the typed delegate, because captions are never edited.
    sgFields_->setItemDelegateForColumn(1, new TTypedCellDelegate(sgFields_));
    lblNoFields_ = new QLabel(this);
    lblNoFields_->setObjectName("lblNoFields");
    // The definitions are made in View / Custom Fields (the link opens them too).
    lblNoFields_->setText(QString("<a href=\"fields\">%1</a>")
                              .arg(tr("You have not created any custom fields.<br>To do so go to \"View, Custom "
                                      "Fields\" or click here.")));
    lblNoFields_->setAlignment(Qt::AlignCenter);
    lblNoFields_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgFields_);
    layout->addWidget(lblNoFields_);

    connect(lblNoFields_, &QLabel::linkActivated, this, [this] {
        // Clicking the link queues a main page editor action for the kFieldsRoot item type.
        GetContext()->QueueAction("Action=MainPageEditor&ItemType=" + std::to_string(business_ids::kFieldsRoot), true);
    });
    // The caption column takes no cursor: the value beside it does.
    connect(sgFields_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The filling_ check keeps this from moving the cursor while setItem and setCurrentCell(0,
        // 1) run during a load.
        if (!filling_ && row >= 0 && column == 0)
            sgFields_->setCurrentCell(row, 1);
    });
    connect(sgFields_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only user edits in the value column reach the model; item changes made while filling are
        // ignored.
        if (filling_ || !model_ || item->column() != 1)
            return;
        model_->SetValue(item->row(), S(item->text()));
        // With TrackChanges off the model still takes the value, but the frame is not flagged as
        // modified.
        if (TrackChanges)
            SetModified();
    });
}

void TFrameAdditionalFieldsEdit::LoadFromObjects(bool /*languageSwitch*/)
{
    filling_ = true;
    // A new model is built on every load, so its rows and snapshot match the current item and
    // language.
    model_ = std::make_unique<TAdditionalFieldsEditModel>(ModelContextOf(*this));
    model_->Load();
    const auto& rows = model_->Rows();
    sgFields_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        auto* caption = new QTableWidgetItem(Q(rows[static_cast<std::size_t>(row)].Caption));
        // The caption cell is enabled but neither editable nor selectable.
        caption->setFlags(Qt::ItemIsEnabled);
        sgFields_->setItem(row, 0, caption);
        sgFields_->setItem(row, 1, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(row)].Value)));
    }
    if (!rows.empty())
        sgFields_->setCurrentCell(0, 1);
    // With no definitions the grid is hidden and only the link label shows.
    sgFields_->setVisible(model_->HasDefinitions());
    lblNoFields_->setVisible(!model_->HasDefinitions());
    filling_ = false;
}

void TFrameAdditionalFieldsEdit::StoreToObjects(bool /*languageSwitch*/)
{
    // model_ is null until the first load, and an unmodified model writes nothing.
    if (model_ && model_->IsModified())
        model_->Store();
}
