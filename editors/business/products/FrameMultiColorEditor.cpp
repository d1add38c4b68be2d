/*
 * Edits the list of colours a product comes in: each row shows a 16x16 swatch and the colour's
 * six-digit hex text, with Add, Edit and Delete buttons below. LoadFromObjects builds a fresh
 * TMultiColorModel and fills the list from it. Each button changes the model first, then rebuilds
 * the whole list with Fill, reselects a row and marks the frame modified. The list's rows and the
 * model's Colors() share their order, so a row index from the list is also an index into the
 * model. StoreToObjects hands everything back to the model, which writes only when the list
 * differs from what it loaded.
 */
#include "editors/business/products/FrameMultiColorEditor.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "editors/business/products/MultiColorModel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameMultiColorEditor::TFrameMultiColorEditor(TFrameSite& site)
{
    setObjectName("TFrameMultiColorEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameMultiColorEditor::~TFrameMultiColorEditor() = default;

// Red comes first, with two upper-case hex digits per channel, so red 255, green 128, blue 0 gives
// "FF8000"; alpha is dropped.
QString TFrameMultiColorEditor::Hex(const QColor& color)
{
    return QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
}

// Reverses Hex, so "FF8000" gives red 0xFF, green 0x80 and blue 0x00. Text that is not exactly six
// characters long or is not hexadecimal gives a default, invalid QColor, which callers test with
// isValid.
QColor TFrameMultiColorEditor::FromHex(const QString& hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (hex.size() != 6 || !ok)
        return {};
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

void TFrameMultiColorEditor::InitControls()
{
    lvColors_ = new QTreeWidget(this);
    lvColors_->setObjectName("lvColors");
    lvColors_->setRootIsDecorated(false);
    lvColors_->setColumnCount(2);
    lvColors_->setHeaderLabels({QString(), tr("RGB Value")});
    lvColors_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // Column 0 holds only the swatch icon, so it keeps a fixed narrow width while the RGB column
    // takes the rest.
    lvColors_->setColumnWidth(0, 25);
    connect(lvColors_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lvColors_, &QTreeWidget::itemDoubleClicked, this, [this] { EditColor(); });

    btnAdd_ = new QPushButton(tr("&Add..."), this);
    btnAdd_->setObjectName("btnAddColor");
    btnEdit_ = new QPushButton(tr("&Edit..."), this);
    btnEdit_->setObjectName("btnEditColor");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDeleteColor");
    connect(btnAdd_, &QPushButton::clicked, this, [this] { AddColor(); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { EditColor(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeleteColor(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd_);
    buttons->addWidget(btnEdit_);
    buttons->addWidget(btnDelete_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvColors_);
    layout->addLayout(buttons);
}

void TFrameMultiColorEditor::LoadFromObjects(bool /*languageSwitch*/)
{
    // A new model is built on every load, so neither the colours nor the loaded snapshot of an
    // earlier product carry over.
    model_ = std::make_unique<TMultiColorModel>(ModelContextOf(*this));
    model_->Load();
    // Row 0 is selected when the list has any colours; an empty list selects nothing.
    Fill(0);
}

void TFrameMultiColorEditor::StoreToObjects(bool /*languageSwitch*/)
{
    // Before the first load there is no model, so there is nothing to store.
    if (model_)
        model_->Store();
}

// Rebuilds every row from the model. A selectRow that is out of range, such as -1 after the only
// colour is deleted, leaves no row current, and UpdateButtons then disables Edit and Delete.
void TFrameMultiColorEditor::Fill(int selectRow)
{
    lvColors_->clear();
    for (const std::string& color : model_->Colors()) {
        auto* row = new QTreeWidgetItem(lvColors_);
        QPixmap swatch(16, 16);
        const QColor value = FromHex(Q(color));
        // A stored text that is not six hex digits still shows its text, but its swatch is
        // transparent.
        swatch.fill(value.isValid() ? value : QColor(Qt::transparent));
        row->setIcon(0, QIcon(swatch));
        row->setText(1, Q(color));
    }
    if (selectRow >= 0 && selectRow < lvColors_->topLevelItemCount())
        lvColors_->setCurrentItem(lvColors_->topLevelItem(selectRow));
    UpdateButtons();
}

int TFrameMultiColorEditor::SelectedRow() const
{
    QTreeWidgetItem* current = lvColors_->currentItem();
    // A current item that is no longer selected does not count, so Edit and Delete act only on a
    // row the user can see is selected; -1 means there is none.
    return current && current->isSelected() ? lvColors_->indexOfTopLevelItem(current) : -1;
}

void TFrameMultiColorEditor::UpdateButtons()
{
    const bool selected = SelectedRow() >= 0;
    btnEdit_->setEnabled(selected);
    btnDelete_->setEnabled(selected);
}

void TFrameMultiColorEditor::AddColor()
{
    const QColor chosen = QColorDialog::getColor(Qt::black, this, tr("Add Color"));
    if (!chosen.isValid())
        return;
    // Add returns the index of the new last entry, so Fill selects the colour that was just added.
    Fill(model_->Add(S(Hex(chosen))));
    SetModified();
}

void TFrameMultiColorEditor::EditColor()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QColor start = FromHex(Q(model_->Colors()[static_cast<std::size_t>(row)]));
    // The dialog starts from the selected colour, or from black when its stored text is not valid
    // hex.
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::black), this, tr("Edit Color"));
    if (!chosen.isValid())
        return;
    model_->Change(row, S(Hex(chosen)));
    Fill(row);
    SetModified();
}

void TFrameMultiColorEditor::DeleteColor()
{
    const int row = SelectedRow();
    // Without CommonProcedures the confirmation cannot be asked, so nothing is deleted.
    if (row < 0 || !CommonProcedures)
        return;
    if (CommonProcedures->Gui().AskQuestion("Do you really want to delete the color from the list?", "", true) != mrYes)
        return;
    model_->Remove(row);
    // The selection keeps its index, or moves to the new last row. For example, deleting row 2 of
    // three colours leaves two, and min(2, 1) selects row 1. Deleting the only colour gives -1,
    // which selects nothing.
    Fill(std::min(row, static_cast<int>(model_->Colors().size()) - 1));
    SetModified();
}
