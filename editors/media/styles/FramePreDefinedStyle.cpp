/*
 * Builds the style item's tabbed editor and keeps it in step with a TPreDefinedStyleModel.
 * InitControls makes the widgets once. LoadFromObjects then creates a fresh model, loads it and
 * fills every list and combo from it, with TrackChanges off so that the filling counts as no edit.
 * After that, check-box clicks, combo activations and Set Default write straight into the model
 * and mark the frame modified, and StoreToObjects lets the model write what changed. Each row
 * finds its model row through the position kept under kRowRole, and ShowPicture rebuilds the image
 * preview whenever the current image row or the current tab changes.
 */
#include "editors/media/styles/FramePreDefinedStyle.h"

#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/FrameContext.h"
#include "editors/media/images/FrameImageContainer.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

using UiText::Q;

// The column of each list that holds the check box.
constexpr int kCheckColumn = 0;
// Where a row keeps its position in the model's list, and its item id.
constexpr int kRowRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole + 1;

// Caption for a row: its name, or else its id in digits, so an unnamed item 318 shows as "318".
QString NameOrId(const TPreDefinedStyleModel::TRow& row)
{
    return row.Name.empty() ? QString::number(row.ItemId) : Q(row.Name);
}

}  // namespace

// Only names the widget and hands it to the site; the controls are made later by InitControls.
TFramePreDefinedStyle::TFramePreDefinedStyle(TFrameSite& site)
{
    setObjectName("TFramePreDefinedStyle");
    TQtFrameSite::PlaceInto(site, this);
}

TFramePreDefinedStyle::~TFramePreDefinedStyle() = default;

// Makes a flat, read-only list that selects whole rows. Sorting stays off so the rows keep the
// model's order, although each row also carries its model position under kRowRole.
QTreeWidget* TFramePreDefinedStyle::NewList(const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHeaderLabels(columns);
    list->setSortingEnabled(false);
    return list;
}

// Wraps a list in a page: a caption whose mnemonic focuses the list, then either the list taking
// all spare height or, when beside is given, a horizontal splitter of the list and beside. Either
// way the page's layout is a QVBoxLayout, which InitControls relies on when it appends the Set
// Default button.
QWidget* TFramePreDefinedStyle::ListPage(const QString& label, QTreeWidget* list, QWidget* beside)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(label, page);
    caption->setBuddy(list);
    layout->addWidget(caption);
    if (!beside) {
        layout->addWidget(list, 1);
        return page;
    }
    auto* split = new QSplitter(Qt::Horizontal, page);
    split->addWidget(list);
    split->addWidget(beside);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // Half each: the names are short, the picture wants the room.
    split->setSizes({500, 500});
    layout->addWidget(split, 1);
    return page;
}

// Builds the six tabs and wires every signal to the model. It must run before LoadFromObjects,
// which fills the widgets made here.
void TFramePreDefinedStyle::InitControls()
{
    pcStyle_ = new QTabWidget(this);
    pcStyle_->setObjectName("pcStyle");

    // "Style Values"
    auto* values = new QWidget(this);
    values->setObjectName("tabStyleValues");
    auto* form = new QFormLayout(values);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // This table, the targets below and TCombo must list the combos in the same order, because
    // index i is cast to TCombo: entry 1 is cbColorCss_ and TCombo::Color.
    const std::pair<const char*, QString> combos[] = {{"cbMasterTemplate", tr("&Master Template:")},
                                                      {"cbColorCss", tr("&Color CSS:")},
                                                      {"cbFontCss", tr("&Font CSS:")},
                                                      {"cbBackgroundImage", tr("&Background Image:")}};
    QComboBox** targets[] = {&cbMasterTemplate_, &cbColorCss_, &cbFontCss_, &cbBackgroundImage_};
    for (std::size_t i = 0; i < std::size(combos); ++i) {
        auto* combo = new QComboBox(values);
        combo->setObjectName(combos[i].first);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* label = new QLabel(combos[i].second, values);
        label->setBuddy(combo);
        form->addRow(label, combo);
        *targets[i] = combo;
        const TCombo which = static_cast<TCombo>(i);
        // activated fires only on a user's choice, never on FillCombo's setCurrentIndex. The model
        // is given the entry's value (an item id, or 0 for "(none)"), not its position.
        connect(combo, &QComboBox::activated, this, [this, which, combo](int index) {
            // Ignored while loading or before a model exists; index -1 means no entry.
            if (!TrackChanges || !model_ || index < 0)
                return;
            model_->Select(which, combo->itemData(index).toInt());
            SetModified();
        });
    }
    pcStyle_->addTab(values, tr("Style Values"));

    // "Load Items"
    lvLoadItems_ = NewList("lvLoadItems", {tr("ItemType"), tr("Item Name"), tr("Is Default")});
    btnSetDefault_ = new QPushButton(tr("Set &Default"), this);
    btnSetDefault_->setObjectName("btnSetDefault");
    QWidget* items = ListPage(tr("Check items you want to load"), lvLoadItems_);
    items->setObjectName("tabLoadItems");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSetDefault_);
    buttons->addStretch();
    // The page's layout is the QVBoxLayout ListPage made, so the button row goes under the list.
    static_cast<QVBoxLayout*>(items->layout())->addLayout(buttons);
    connect(btnSetDefault_, &QPushButton::clicked, this, [this] { SetDefault(); });
    pcStyle_->addTab(items, tr("Load Items"));

    // "Load Images"
    lvLoadImages_ = NewList("lvLoadImages", {tr("Image Name")});
    pnlImage_ = new QWidget(this);
    pnlImage_->setObjectName("pnlImage");
    pnlImage_->setMinimumSize(120, 120);
    auto* picture = new QVBoxLayout(pnlImage_);
    picture->setContentsMargins(0, 0, 0, 0);
    tabLoadImages_ = ListPage(tr("Check images you want to load"), lvLoadImages_, pnlImage_);
    tabLoadImages_->setObjectName("tabLoadImages");
    pcStyle_->addTab(tabLoadImages_, tr("Load Images"));
    // Moving the current image row rebuilds the preview.
    connect(lvLoadImages_, &QTreeWidget::currentItemChanged, this, [this] { ShowPicture(); });

    // The offered sheets and backgrounds.
    lvColorCss_ = NewList("lvColorCss", {tr("Color CSS Name")});
    lvFontCss_ = NewList("lvFontCss", {tr("Font CSS Name")});
    lvBackgrounds_ = NewList("lvBackgrounds", {tr("Background Image Name")});
    pcStyle_->addTab(ListPage(tr("Possible Colors"), lvColorCss_), tr("Color CSS"));
    pcStyle_->addTab(ListPage(tr("Possible fonts"), lvFontCss_), tr("Font CSS"));
    pcStyle_->addTab(ListPage(tr("Possible Backgrounds"), lvBackgrounds_), tr("Backgrounds"));

    // Every list reports check-box changes as itemChanged on column 0. Changes to other columns,
    // such as the "Is Default" text, are filtered out here.
    for (TList list : {TList::Items, TList::Images, TList::Colors, TList::Fonts, TList::Backgrounds})
        connect(ListOf(list), &QTreeWidget::itemChanged, this,
                [this, list](QTreeWidgetItem* item, int column) {
                    if (column == kCheckColumn)
                        RowChecked(list, item);
                });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcStyle_);
    pcStyle_->setCurrentIndex(0);
    // Leaving the Load Images tab removes the preview and coming back builds it again, because
    // ShowPicture builds one only while that tab is current.
    connect(pcStyle_, &QTabWidget::currentChanged, this, [this] { ShowPicture(); });
}

// Maps a list kind to its widget; the nullptr after the switch covers a value outside the enum.
QTreeWidget* TFramePreDefinedStyle::ListOf(TList list) const
{
    switch (list) {
    case TList::Items: return lvLoadItems_;
    case TList::Images: return lvLoadImages_;
    case TList::Colors: return lvColorCss_;
    case TList::Fonts: return lvFontCss_;
    case TList::Backgrounds: return lvBackgrounds_;
    }
    return nullptr;
}

// Maps a combo kind to its widget; the nullptr after the switch covers a value outside the enum.
QComboBox* TFramePreDefinedStyle::ComboOf(TCombo combo) const
{
    switch (combo) {
    case TCombo::Master: return cbMasterTemplate_;
    case TCombo::Color: return cbColorCss_;
    case TCombo::Font: return cbFontCss_;
    case TCombo::Background: return cbBackgroundImage_;
    }
    return nullptr;
}

// Replaces the model with a new one and reloads everything from the item's objects. TrackChanges
// is off throughout, so the signals and model calls that filling causes mark nothing modified.
// Afterwards it is set to true, not back to its earlier value.
void TFramePreDefinedStyle::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    {
        // The wait cursor lasts only while the model reads and the widgets fill; its scope ends
        // before the preview is built.
        const TWaitCursor wait(GetContext()->Services().Gui);
        model_ = std::make_unique<TPreDefinedStyleModel>(ModelContextOf(*this));
        model_->Load();
        for (TList list : {TList::Items, TList::Images, TList::Colors, TList::Fonts, TList::Backgrounds})
            FillList(list);
        for (TCombo combo : {TCombo::Master, TCombo::Color, TCombo::Font, TCombo::Background})
            FillCombo(combo);
    }
    // The refilled image list has no current row, so this normally just removes the old model's
    // preview.
    ShowPicture();
    TrackChanges = true;
}

// Rebuilds one list from the model's rows of that kind. Row i stores i under kRowRole, and
// RowChecked, SetDefault and ShowPicture use it to reach the model row. "Load Items" rows show
// type caption, name and "yes" for a default; the other lists show only the name.
void TFramePreDefinedStyle::FillList(TList list)
{
    QTreeWidget* view = ListOf(list);
    view->clear();
    const std::vector<TPreDefinedStyleModel::TRow>& rows = model_->Rows(list);
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPreDefinedStyleModel::TRow& row = rows[i];
        QStringList texts;
        if (list == TList::Items)
            texts << Q(row.TypeCaption) << NameOrId(row) << (row.IsDefault ? tr("yes") : QString());
        else
            texts << NameOrId(row);
        auto* item = new QTreeWidgetItem(texts);
        item->setData(0, kRowRole, static_cast<int>(i));
        item->setData(0, kIdRole, row.ItemId);
        // Rows are checkable but not editable; the check box sits in kCheckColumn.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(kCheckColumn, row.Checked ? Qt::Checked : Qt::Unchecked);
        items << item;
    }
    view->addTopLevelItems(items);
    // Sizes every column but the last to its contents. A one-column list is not resized at all.
    for (int column = 0; column + 1 < view->columnCount(); ++column)
        view->resizeColumnToContents(column);
}

// Replaces the combo's entries with the model's choices, each carrying its value as item data.
// Value 0 shows the translated "(none)" instead of the model's caption. When the model's selection
// matches no choice, SelectedIndex gives -1 and the combo shows no entry.
void TFramePreDefinedStyle::FillCombo(TCombo combo)
{
    QComboBox* box = ComboOf(combo);
    box->clear();
    for (const TPreDefinedStyleModel::TChoice& choice : model_->Choices(combo))
        box->addItem(choice.Value == 0 ? tr("(none)") : Q(choice.Caption), choice.Value);
    box->setCurrentIndex(model_->SelectedIndex(combo));
}

// Passes a user's check or uncheck to the model row at the item's stored position; the model
// ignores positions outside its rows.
void TFramePreDefinedStyle::RowChecked(TList list, QTreeWidgetItem* item)
{
    if (!TrackChanges || !model_)
        return;
    model_->SetChecked(list, item->data(0, kRowRole).toInt(), item->checkState(kCheckColumn) == Qt::Checked);
    SetModified();
}

// Toggles the current "Load Items" row's default mark in the model, then rewrites its "Is Default"
// text from the model's new value. It does nothing without a current row, and it flips the mark
// whether or not the row is checked.
void TFramePreDefinedStyle::SetDefault()
{
    QTreeWidgetItem* item = lvLoadItems_->currentItem();
    if (!model_ || !item)
        return;
    const int row = item->data(0, kRowRole).toInt();
    model_->ToggleDefault(row);
    // setText fires itemChanged, so TrackChanges is lowered around it and then put back to what it
    // was rather than forced on.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    item->setText(2, model_->Rows(TList::Items)[row].IsDefault ? tr("yes") : QString());
    TrackChanges = tracking;
    SetModified();
}

// Removes any preview, then builds one only when a model, a current image row and the Load Images
// tab are all present. The image id comes from the model row at the stored position, not from
// kIdRole.
void TFramePreDefinedStyle::ShowPicture()
{
    // Each row gets a fresh preview: nothing of the picture before stays.
    delete preview_;
    QTreeWidgetItem* item = lvLoadImages_->currentItem();
    if (!model_ || !item || pcStyle_->currentWidget() != tabLoadImages_)
        return;
    const int itemId = model_->Rows(TList::Images)[item->data(0, kRowRole).toInt()].ItemId;
    preview_ = new TFrameImageContainer(pnlImage_);
    preview_->setObjectName("frmImagePreview");
    pnlImage_->layout()->addWidget(preview_);
    preview_->Setup(TFrameImageContainer::TInfo::Top, TImagePreviewModel::ServicesOf(*GetContext()), true, false);
    preview_->LoadImageItem(itemId, "");
    preview_->FitPicture();
}

void TFramePreDefinedStyle::StoreToObjects(bool /*languageSwitch*/)
{
    // The style's values are the same in every language: a language switch
    // stores them too, so that the reload in the new language keeps them.
    if (model_ && model_->IsModified())
        model_->Store();
}
