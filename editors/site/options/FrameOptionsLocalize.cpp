/*
 * Shows the catalog's "Locale" tab: a list of data languages with Add, Remove and Set Default, and
 * three combos for the default currency, dimension unit and weight unit. All state lives in a
 * TFrameOptionsLocalizeModel that is created on each load that is not a language switch, and that
 * writes through the item's context. Each list action changes the model first, then FillList
 * rebuilds the tree from the model's rows. StoreToObjects writes the model only when it is
 * modified and records that it wrote in languagesStored_. Save then asks the context to reload the
 * languages, and AfterSave clears that record.
 */
#include "editors/site/options/FrameOptionsLocalize.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/company/CompanyInfoModel.h"
#include "editors/site/options/FrameInitEditorModel.h"
#include "editors/site/options/FrameOptionsLocalizeModel.h"
#include "editors/site/options/LanguageItemDelegate.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "gui/ComboData.h"
#include "gui/UiText.h"
#include "storage/References.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

// Each item's data is the choice's Code, not its caption, so ComboData::Select and currentData
// work in codes.
QComboBox* CodeCombo(QWidget* parent, const char* name, const std::vector<TCompanyInfoModel::TChoice>& choices)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const TCompanyInfoModel::TChoice& choice : choices)
        combo->addItem(Q(choice.Caption), Q(choice.Code));
    return combo;
}

}  // namespace

TFrameOptionsLocalize::TFrameOptionsLocalize(TFrameSite& site)
{
    setObjectName("TFrameOptionsLocalize");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameOptionsLocalize::~TFrameOptionsLocalize() = default;

void TFrameOptionsLocalize::InitControls()
{
    lvLanguages_ = new QTreeWidget(this);
    lvLanguages_->setObjectName("lvLanguages");
    lvLanguages_->setHeaderLabels({tr("Language"), tr("Default")});
    lvLanguages_->setRootIsDecorated(false);
    lvLanguages_->setAllColumnsShowFocus(true);
    // Column 0 is drawn by the delegate, which gets its values from the CodeRole and
    // NativeNameRole data that FillList sets on each item.
    lvLanguages_->setItemDelegateForColumn(0, new TLanguageItemDelegate(lvLanguages_));
    lvLanguages_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvLanguages_->header()->setStretchLastSection(false);

    cbLanguage_ = new QComboBox(this);
    cbLanguage_->setObjectName("cbLanguage");
    // "(Not specified)" stands for no language chosen to add.
    for (const auto& [name, code] : TFrameInitEditorModel::LanguageChoices(true))
        cbLanguage_->addItem(Q(name), Q(code));
    btnAdd_ = new QPushButton(tr("&Add"), this);
    btnAdd_->setObjectName("btnAdd");
    btnRemove_ = new QPushButton(tr("&Remove"), this);
    btnRemove_->setObjectName("btnRemove");
    btnSetDefault_ = new QPushButton(tr("Set &Default"), this);
    btnSetDefault_->setObjectName("btnSetDefault");

    // The three unit combos are filled from the reference lists, so a code stored in the catalog
    // but absent from its list has no entry to show.
    TReferences& references = RootObject->References();
    cbCurrency_ = CodeCombo(this, "cbCurrency", TCompanyInfoModel::CodeNameChoices(references.GetCurrencies()));
    cbDimensionUnit_ =
        CodeCombo(this, "cbDimensionUnit", TCompanyInfoModel::CodeNameChoices(references.GetDimensionUnits()));
    cbWeightUnit_ = CodeCombo(this, "cbWeightUnit", TCompanyInfoModel::CodeNameChoices(references.GetWeightUnits()));

    auto* languages = new QGroupBox(tr("Catalog Languages"), this);
    auto* addRow = new QHBoxLayout;
    auto* languageLabel = new QLabel(tr("&Language:"), languages);
    languageLabel->setBuddy(cbLanguage_);
    addRow->addWidget(languageLabel);
    addRow->addWidget(cbLanguage_, 1);
    addRow->addWidget(btnAdd_);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(btnSetDefault_);
    listButtons->addWidget(btnRemove_);
    listButtons->addStretch();
    auto* languageLayout = new QVBoxLayout(languages);
    languageLayout->addWidget(lvLanguages_, 1);
    languageLayout->addLayout(listButtons);
    languageLayout->addLayout(addRow);

    auto* defaults = new QGroupBox(tr("Defaults"), this);
    auto* form = new QFormLayout(defaults);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("&Currency:"), cbCurrency_);
    form->addRow(tr("D&imension unit:"), cbDimensionUnit_);
    form->addRow(tr("&Weight unit:"), cbWeightUnit_);
    // addRow with a text label creates a QLabel, which makes the cast hold; the buddy lets the
    // label's & mnemonic focus its combo.
    for (QComboBox* combo : {cbCurrency_, cbDimensionUnit_, cbWeightUnit_})
        static_cast<QLabel*>(form->labelForField(combo))->setBuddy(combo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(languages, 1);
    layout->addWidget(defaults);
    // Focus moves through the list, its buttons, the add row and then the defaults, in that order.
    setTabOrder(lvLanguages_, btnSetDefault_);
    setTabOrder(btnSetDefault_, btnRemove_);
    setTabOrder(btnRemove_, cbLanguage_);
    setTabOrder(cbLanguage_, btnAdd_);
    setTabOrder(btnAdd_, cbCurrency_);
    setTabOrder(cbCurrency_, cbDimensionUnit_);
    setTabOrder(cbDimensionUnit_, cbWeightUnit_);

    connect(lvLanguages_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // CanAdd depends on the chosen code, so Add's state must follow the combo as well as the list
    // selection.
    connect(cbLanguage_, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { AddLanguage(); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { RemoveLanguage(); });
    connect(btnSetDefault_, &QPushButton::clicked, this, [this] { SetDefaultLanguage(); });
    // All three combos share one handler, and UnitChanged compares every combo with the model on
    // each change.
    for (QComboBox* combo : {cbCurrency_, cbDimensionUnit_, cbWeightUnit_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { UnitChanged(); });
}

void TFrameOptionsLocalize::LoadFromObjects(bool languageSwitch)
{
    // The list is the same in every editing language.
    if (languageSwitch && model_)
        return;
    // While TrackChanges is false, UnitChanged ignores the combo changes that the Select calls
    // below make, so loading does not mark the tab modified.
    TrackChanges = false;
    // The new model replaces any earlier one and drops its unsaved edits, which is why
    // languagesStored_ is reset next.
    model_ = std::make_unique<TFrameOptionsLocalizeModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    model_->Load();
    languagesStored_ = false;
    FillList(std::string());
    // Preselects the "XXX" entry, which CanAdd refuses, so Add starts disabled. findData returns
    // -1 when that entry is absent, and max turns this into the first entry.
    cbLanguage_->setCurrentIndex(std::max(0, cbLanguage_->findData("XXX")));
    ComboData::Select(cbCurrency_, model_->Currency());
    ComboData::Select(cbDimensionUnit_, model_->DimensionUnit());
    ComboData::Select(cbWeightUnit_, model_->WeightUnit());
    UpdateButtons();
    TrackChanges = true;
}

// Rebuilds the tree in the model's row order, so a tree index is also a model row index.
void TFrameOptionsLocalize::FillList(const std::string& selectCode)
{
    lvLanguages_->clear();
    for (const TFrameOptionsLocalizeModel::TLanguageRow& row : model_->Languages()) {
        auto* item = new QTreeWidgetItem({Q(row.Caption), row.IsDefault ? tr("Default") : QString()});
        item->setData(0, TLanguageItemDelegate::CodeRole, Q(row.Code));
        item->setData(0, TLanguageItemDelegate::NativeNameRole, Q(row.NativeName));
        lvLanguages_->addTopLevelItem(item);
        // The match is exact. Callers pass codes in the model's spelling, and an empty selectCode
        // leaves nothing current.
        if (row.Code == selectCode)
            lvLanguages_->setCurrentItem(item);
    }
    // Column 0 stretches, so only the "Default" column is sized to its text.
    lvLanguages_->resizeColumnToContents(1);
    // The tree has been cleared and refilled, so the buttons are recomputed for the new selection.
    UpdateButtons();
}

int TFrameOptionsLocalize::SelectedRow() const
{
    QTreeWidgetItem* item = lvLanguages_->currentItem();
    // A current item that is not selected counts as no row, -1, which the model's CanRemove and
    // CanSetDefault reject.
    return item && item->isSelected() ? lvLanguages_->indexOfTopLevelItem(item) : -1;
}

void TFrameOptionsLocalize::UpdateButtons()
{
    // Selection and combo signals can arrive before LoadFromObjects has created the model.
    if (!model_)
        return;
    const int row = SelectedRow();
    btnAdd_->setEnabled(TFrameOptionsLocalizeModel::CanAdd(S(cbLanguage_->currentData().toString())));
    btnRemove_->setEnabled(model_->CanRemove(row));
    btnSetDefault_->setEnabled(model_->CanSetDefault(row));
}

void TFrameOptionsLocalize::AddLanguage()
{
    const std::string code = S(cbLanguage_->currentData().toString());
    const std::string error = model_->Add(code);
    if (!error.empty()) {
        // For example, adding a code that is already listed returns the model's "already
        // available" text, and the list stays unchanged.
        ShowFrameError(error);
        return;
    }
    // The model stores added codes upper-cased (for example "de" becomes "DE"), and FillList
    // matches exactly, so the new row is selected only if the code is upper-cased here too.
    FillList(S(Q(code).toUpper()));
    SetModified();
}

void TFrameOptionsLocalize::RemoveLanguage()
{
    const int row = SelectedRow();
    // Checked again here because the click may arrive on a row that the model no longer accepts.
    if (!model_->CanRemove(row))
        return;
    model_->Remove(row);
    // Nothing is reselected; if the removed row was the default, the model has already moved the
    // default mark to the first row.
    FillList(std::string());
    SetModified();
}

void TFrameOptionsLocalize::SetDefaultLanguage()
{
    const int row = SelectedRow();
    if (!model_->CanSetDefault(row))
        return;
    // The code is taken before the rebuild so that FillList can select the same language
    // afterwards.
    const std::string code = model_->Languages()[row].Code;
    model_->SetDefault(row);
    FillList(code);
    SetModified();
}

void TFrameOptionsLocalize::UnitChanged()
{
    if (!TrackChanges || !model_)
        return;
    // A combo whose stored code is not listed shows nothing and keeps it.
    auto code = [](QComboBox* combo) { return S(combo->currentData().toString()); };
    // Only combos whose code differs from the model are written. An index of -1 means the stored
    // code is not listed, and that code is left in the model.
    if (cbCurrency_->currentIndex() >= 0 && code(cbCurrency_) != model_->Currency())
        model_->SetCurrency(code(cbCurrency_));
    if (cbDimensionUnit_->currentIndex() >= 0 && code(cbDimensionUnit_) != model_->DimensionUnit())
        model_->SetDimensionUnit(code(cbDimensionUnit_));
    if (cbWeightUnit_->currentIndex() >= 0 && code(cbWeightUnit_) != model_->WeightUnit())
        model_->SetWeightUnit(code(cbWeightUnit_));
    // Every tracked change signal marks the tab modified, even when all three codes already
    // matched.
    SetModified();
}

// Store returns true only when it wrote something, including a write that changed only the units.
// The record stays set across several stores until AfterSave.
void TFrameOptionsLocalize::StoreToObjects(bool /*languageSwitch*/)
{
    if (model_ && model_->IsModified() && model_->Store())
        languagesStored_ = true;
}

bool TFrameOptionsLocalize::Save()
{
    const bool saved = TTolvexFrameEditor::Save();
    // Also when the languages were written before (a preview): this save commits them.
    if (saved && languagesStored_)
        GetContext()->AddRefreshFlag(TItemEditingContext::kRefreshLanguages);
    return saved;
}

void TFrameOptionsLocalize::AfterSave()
{
    // Cleared after a save so that a later save asks for a refresh only if a new Store has
    // written.
    languagesStored_ = false;
}
