/*
 * Shows and edits a catalog's list of catalog codes, or its intermediate catalogs, through
 * TIncludedToCatalogsModel. InitControls builds the widgets and the model, and LoadFromObjects
 * replaces the model and refills the list. Add and DeleteSelected change the model, then redraw
 * the list through ShowCodes and mark the frame changed. Save is refused while a code stays typed
 * in the field and not added. UpdateButtons enables Add and Delete only when there is something
 * for them to act on.
 */
#include "editors/business/network/FrameIncludedToCatalog.h"

#include "editors/framework/ItemWrites.h"
#include "editors/business/network/IncludedToCatalogsModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/ControlOperations.h"
#include "gui/FieldInput.h"
#include "gui/UiText.h"
#include "publishing/CatalogNetwork.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameIncludedToCatalog::TFrameIncludedToCatalog(TFrameSite& site)
{
    setObjectName("TFrameIncludedToCatalog");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameIncludedToCatalog::~TFrameIncludedToCatalog() = default;

void TFrameIncludedToCatalog::InitControls()
{
    // One frame serves both lists. The UI editor's name picks the intermediate one, and the model
    // keeps the flag across reloads.
    const bool intermediate = GetUIEditor()->GetName() == "IncludedToCatalogsIntermediate";
    lblCaption_ = new QLabel(intermediate ? tr("List of intermediate catalogs")
                                          : tr("List of catalogs to which this catalog belongs"),
                             this);
    lblCaption_->setObjectName("lblIncludedCaption");
    lvCodes_ = new QTreeWidget(this);
    lvCodes_->setObjectName("lvCatalogCodes");
    lvCodes_->setHeaderLabels({tr("Catalog Code")});
    lvCodes_->setRootIsDecorated(false);
    // The view sorts the codes ascending itself, whatever order the model gives them in.
    lvCodes_->setSortingEnabled(true);
    lvCodes_->sortByColumn(0, Qt::AscendingOrder);
    lvCodes_->setMaximumWidth(420);
    edtNewCode_ = new QLineEdit(this);
    edtNewCode_->setObjectName("edtNewCatalogCode");
    edtNewCode_->setPlaceholderText(tr("New catalog code"));
    // A key that is no code character is refused with a note at the field;
    // a capital is taken and shown small, as codes are.
    TFieldInput::CatalogCode(*edtNewCode_);
    lblNewCode_ = new QLabel(tr("New &Code:"), this);
    lblNewCode_->setObjectName("lblNewCatalogCode");
    lblNewCode_->setBuddy(edtNewCode_);
    // Enter adds the code typed, rather than moving on to the next control.
    edtNewCode_->setProperty("tolvexTag", ControlOperations::kTagEnterNotIntercepted);
    btnAdd_ = new QPushButton(tr("&Add"), this);
    btnAdd_->setObjectName("btnAddCatalog");
    btnDelete_ = new QPushButton(tr("&Delete"), this);
    btnDelete_->setObjectName("btnDeleteCatalog");

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblNewCode_);
    entry->addWidget(edtNewCode_, 1);
    entry->addWidget(btnAdd_);
    entry->addWidget(btnDelete_);
    auto* column = new QVBoxLayout;
    column->addWidget(lblCaption_);
    column->addWidget(lvCodes_, 1);
    column->addLayout(entry);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(column, 0);
    layout->addStretch(1);

    // The model writes through the editing context, so each Add and Delete reaches the objects at
    // once.
    model_ = std::make_unique<TIncludedToCatalogsModel>(ModelContextOf(*this), TItemWrites::Through(*GetContext()),
                                                        intermediate);
    // The intermediate list's item is there from the list's opening (the opening's Cancel takes it back).
    model_->MakeListItem();
    // textEdited fires only for the user's typing, not for setText, so setting the filtered text
    // here does not call this again.
    connect(edtNewCode_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString code = Q(catalog_network::CodeCharacters(S(text), true));
        if (code != text) {
            // The cursor is put back after the same count of kept characters. If one dropped
            // character lay before it, the cursor moves back by one.
            const int kept =
                static_cast<int>(catalog_network::CodeCharacters(S(text.left(edtNewCode_->cursorPosition())), true).size());
            edtNewCode_->setText(code);
            edtNewCode_->setCursorPosition(kept);
        }
        // A code typed is a change: the save must not pass over it.
        SetModified();
        UpdateButtons();
    });
    // Enter and the Add button take the same path.
    connect(edtNewCode_, &QLineEdit::returnPressed, this, [this] { Add(); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { Add(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(lvCodes_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

bool TFrameIncludedToCatalog::Save()
{
    // The field is named in the refusal by its label as plain text, less a final colon.
    QString caption = UiText::PlainCaption(lblNewCode_->text());
    caption.chop(caption.endsWith(':') ? 1 : 0);
    // A non-empty refusal marks the field invalid and stops the save, so nothing is written.
    const std::string refusal = model_->PendingCodeRefusal(S(edtNewCode_->text()), S(caption));
    if (!refusal.empty()) {
        ShowFrameError(refusal);
        GetUIEditor()->SetInvalidControl(edtNewCode_);
        return false;
    }
    return TTolvexFrameEditor::Save();
}

void TFrameIncludedToCatalog::LoadFromObjects(bool languageSwitch)
{
    // A language switch leaves the model and the list as they are.
    if (languageSwitch)
        return;
    // A fresh model reads the objects again and drops whatever the old one held, keeping its
    // intermediate flag.
    model_ = std::make_unique<TIncludedToCatalogsModel>(ModelContextOf(*this), TItemWrites::Through(*GetContext()),
                                                        model_->Intermediate());
    model_->Load();
    // A code typed and not added goes with a reload (Cancel).
    edtNewCode_->clear();
    // An empty selection makes the first row current.
    ShowCodes("");
}

void TFrameIncludedToCatalog::ShowCodes(const std::string& select)
{
    // The list is cleared and refilled. When the code to select is missing, the first row in
    // sorted order becomes current, so Delete stays usable while any row is left.
    lvCodes_->clear();
    QTreeWidgetItem* selected = nullptr;
    for (const std::string& code : model_->Codes()) {
        auto* entry = new QTreeWidgetItem(lvCodes_, {Q(code)});
        if (code == select)
            selected = entry;
    }
    if (!selected && lvCodes_->topLevelItemCount() > 0)
        selected = lvCodes_->topLevelItem(0);
    if (selected)
        lvCodes_->setCurrentItem(selected);
    UpdateButtons();
}

void TFrameIncludedToCatalog::UpdateButtons()
{
    btnAdd_->setEnabled(!edtNewCode_->text().isEmpty());
    // Delete needs both a current row and a selection.
    btnDelete_->setEnabled(lvCodes_->currentItem() != nullptr && !lvCodes_->selectedItems().isEmpty());
}

void TFrameIncludedToCatalog::Add()
{
    std::string added;
    // A non-empty error is shown and focus returns to the field. An empty added code with no error
    // leaves the field as typed and nothing marked changed.
    const std::string error = model_->Add(S(edtNewCode_->text()), added);
    if (!error.empty()) {
        ShowFrameError(error);
        edtNewCode_->setFocus();
        return;
    }
    if (added.empty())
        return;
    // After an add, the field empties, the new code is selected and the frame is marked changed.
    edtNewCode_->clear();
    ShowCodes(added);
    SetModified();
}

void TFrameIncludedToCatalog::DeleteSelected()
{
    QTreeWidgetItem* selected = lvCodes_->currentItem();
    // With no current row, or when the model does not delete, the list is not redrawn and the
    // frame stays as it was.
    if (!selected || !model_->Delete(S(selected->text(0))))
        return;
    ShowCodes("");
    SetModified();
}
