/*
 * Shows one item-type definition as a form, a set of template combos and three lists, all read
 * from and written back to a TItemTypeDefinitionModel. InitControls builds the widgets once;
 * LoadFromObjects then makes a fresh model, binds the undo stack to it and copies its fields,
 * template choices and lists into the widgets. Each line edit, combo and check box calls
 * FieldsEdited, which rebuilds the whole field record from the widgets. The list buttons go
 * through AddOrEdit or Delete and then Changed, which refills that list and marks the frame
 * modified. TrackChanges is cleared while the code itself writes into widgets, so those writes are
 * not taken as user edits; after Store, Undo or Redo the templates and lists are refilled and each
 * list keeps its selection by key.
 */
#include "editors/media/definitions/FrameItemTypeEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/InternalPluginsManager.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/ParamList.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/media/definitions/ItemTypeDefinitionModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/NumberRule.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/FrameShortcut.h"
#include "gui/UiText.h"
#include "storage/AbstractPluginClass.h"
#include "storage/CatalogTables.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using UiText::Q;
using UiText::S;
using TModel = TItemTypeDefinitionModel;

// Where a list row keeps the key of its entry.
constexpr int kKeyRole = Qt::UserRole;
// The tree images of a definition are the children of this item.
constexpr int kTreeImagesRoot = 640000;

// Sorts case-insensitively, then drops only exact repeats, so names that differ just in case both
// stay in the list.
QStringList Sorted(std::vector<std::string> names)
{
    // The compare runs on QStrings, so the order follows Qt's case-insensitive comparison rather
    // than the byte order of the UTF-8 strings.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
    });
    QStringList list;
    for (const std::string& name : names)
        list << Q(name);
    list.removeDuplicates();
    return list;
}

}  // namespace

TFrameItemTypeEditor::TFrameItemTypeEditor(TFrameSite& site)
{
    setObjectName("TFrameItemTypeEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameItemTypeEditor::~TFrameItemTypeEditor()
{
    // The stack comes from model_, and model_ is destroyed only after this body runs; detaching
    // first keeps the undo target from pointing into a stack that is being torn down.
    SetUndoStack(nullptr);
}

QLineEdit* TFrameItemTypeEditor::NewEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // textEdited fires only for typing, not for setText, so ShowFields filling these edits never
    // reaches FieldsEdited through them.
    connect(edit, &QLineEdit::textEdited, this, [this] { FieldsEdited(); });
    return edit;
}

QWidget* TFrameItemTypeEditor::ListPage(TListKind kind, const char* name, const QStringList& columns)
{
    auto* page = new QWidget(this);
    // The page's view and buttons are kept in lists_ under its kind; the other list methods find
    // them there.
    TList& list = lists_[kind];
    list.View = new QTreeWidget(page);
    list.View->setObjectName(name);
    list.View->setRootIsDecorated(false);
    list.View->setAllColumnsShowFocus(true);
    list.View->setSelectionBehavior(QAbstractItemView::SelectRows);
    list.View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.View->setHeaderLabels(columns);
    // Button names reuse the view name without its two-letter prefix, e.g. "lvEditors" gives
    // "btnEditorsAdd".
    const QString prefix = QString::fromLatin1(name).mid(2);
    list.Add = new QPushButton(tr("&Add..."), page);
    list.Add->setObjectName("btn" + prefix + "Add");
    list.Edit = new QPushButton(tr("&Edit..."), page);
    list.Edit->setObjectName("btn" + prefix + "Edit");
    list.Delete = new QPushButton(tr("&Delete"), page);
    list.Delete->setObjectName("btn" + prefix + "Delete");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {list.Add, list.Edit, list.Delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(list.View, 1);
    layout->addLayout(buttons);

    connect(list.View, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // A double-click edits the selected row, as the Edit button does; AddOrEdit returns early when
    // no row is selected.
    connect(list.View, &QTreeWidget::itemDoubleClicked, this, [this, kind] { AddOrEdit(kind, true); });
    connect(list.Add, &QPushButton::clicked, this, [this, kind] { AddOrEdit(kind, false); });
    connect(list.Edit, &QPushButton::clicked, this, [this, kind] { AddOrEdit(kind, true); });
    connect(list.Delete, &QPushButton::clicked, this, [this, kind] { Delete(kind); });
    // The Delete key runs the same deletion as the button.
    AddFrameShortcut(list.View, QKeySequence::Delete, [this, kind] { Delete(kind); });
    return page;
}

void TFrameItemTypeEditor::InitControls()
{
    // The name and the item id above the tabs.
    edtName_ = NewEdit("edtItemTypeName", this);
    // The same widget is also stored in the inherited NameEdit member, so the base class works on
    // this field too.
    NameEdit = edtName_;
    edtItemId_ = new QLineEdit(this);
    edtItemId_->setObjectName("edtItemTypeItemId");
    // Shows the tree item id of the loaded definition; it is set on load and never written back.
    edtItemId_->setReadOnly(true);
    auto* top = new QFormLayout;
    top->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each caption's label takes its field as buddy, for its shortcut.
    top->addRow(tr("&Name:"), edtName_);
    top->addRow(tr("Item ID:"), edtItemId_);

    pcItemType_ = new QTabWidget(this);
    pcItemType_->setObjectName("pcItemType");

    // "Item Type"
    auto* itemType = new QWidget(this);
    auto* typeForm = new QFormLayout(itemType);
    typeForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    edtItemTypeId_ = NewEdit("edtItemTypeId", itemType);
    edtCreateOrder_ = NewEdit("edtCreateOrder", itemType);
    edtDescription_ = NewEdit("edtDescription", itemType);
    typeForm->addRow(tr("&ID:"), edtItemTypeId_);
    typeForm->addRow(tr("&Create Order:"), edtCreateOrder_);
    typeForm->addRow(tr("&Description:"), edtDescription_);
    pcItemType_->addTab(itemType, tr("Item Type"));

    // "Manager"
    auto* manager = new QWidget(this);
    auto* managerForm = new QFormLayout(manager);
    managerForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cbManager_ = new QComboBox(manager);
    cbManager_->setObjectName("cbManager");
    cbManager_->setEditable(true);
    // The known item-manager plug-ins are offered; the combo stays editable, so a name outside the
    // list can still be typed.
    cbManager_->addItems(Sorted(InternalPluginsManager().GetPluginNames(pkItemManager)));
    cbImageCode_ = new QComboBox(manager);
    cbImageCode_->setObjectName("cbImageCode");
    cbImageCode_->setEditable(true);
    for (QComboBox* combo : {cbManager_, cbImageCode_})
        connect(combo, &QComboBox::editTextChanged, this, [this] { FieldsEdited(); });
    edtParentItemId_ = NewEdit("edtParentItemId", manager);
    edtDefaultTab_ = NewEdit("edtDefaultTab", manager);
    edtNewItemTab_ = NewEdit("edtNewItemTab", manager);
    edtEditItemTab_ = NewEdit("edtEditItemTab", manager);
    edtParams_ = NewEdit("edtParams", manager);
    managerForm->addRow(tr("&Manager:"), cbManager_);
    managerForm->addRow(tr("&Image Code:"), cbImageCode_);
    managerForm->addRow(tr("&Parent Item ID:"), edtParentItemId_);
    managerForm->addRow(tr("De&fault Tab:"), edtDefaultTab_);
    managerForm->addRow(tr("Ne&w Item Tab:"), edtNewItemTab_);
    managerForm->addRow(tr("Edit I&tem Tab:"), edtEditItemTab_);
    managerForm->addRow(tr("Para&meters:"), edtParams_);
    // boxes and bits are parallel arrays: entry i of one belongs to entry i of the other, so their
    // order must match.
    const std::pair<const char*, QString> boxes[] = {
        {"chkGenerateHtml", tr("Generate HTML")},
        {"chkGenerateJsp", tr("Generate JSP")},
        {"chkGeneratePhp", tr("Generate PHP")},
        {"chkShowAtMainTree", tr("Show at Main Tree")},
        {"chkGeneratePdf", tr("Generate PDF")},
        {"chkRemoveOld", tr("Remove Old Before Generation")},
        {"chkPageTemplatesForScript", tr("Use Page Templates for Script")}};
    // kNotInMainTree sits opposite "Show at Main Tree": the box shows the inverse of the bit, see
    // ShowFields and FieldsEdited.
    const int bits[] = {TModel::kGenerateHtml, TModel::kGenerateJsp, TModel::kGeneratePhp, TModel::kNotInMainTree,
                        TModel::kGeneratePdf, TModel::kRemoveOldBeforeGeneration, TModel::kPageTemplatesForScript};
    auto* flags = new QGridLayout;
    for (std::size_t i = 0; i < std::size(boxes); ++i) {
        auto* box = new QCheckBox(boxes[i].second, manager);
        box->setObjectName(boxes[i].first);
        // Two boxes per row: the seven boxes take rows 0 to 3, and the seventh sits alone in row
        // 3, column 0.
        flags->addWidget(box, static_cast<int>(i / 2), static_cast<int>(i % 2));
        flagBoxes_.push_back({box, bits[i]});
        // toggled also fires on setChecked, so FieldsEdited depends on TrackChanges being off
        // while ShowFields runs.
        connect(box, &QCheckBox::toggled, this, [this] { FieldsEdited(); });
    }
    managerForm->addRow(flags);
    pcItemType_->addTab(manager, tr("Manager"));

    // "Templates"
    auto* templates = new QWidget(this);
    auto* templatesForm = new QFormLayout(templates);
    templatesForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Indexed by the model's template kind number, so this order must follow those numbers.
    const std::pair<const char*, QString> kinds[] = {
        {"cbMasterTemplate", tr("Master &Template:")}, {"cbBodyTemplate", tr("&Body Template:")},
        {"cbColorCss", tr("&Color Css:")},             {"cbFontCss", tr("&Font CSS:")},
        {"cbReport", tr("&Report:")},                  {"cbJsp", tr("&JSP:")},
        {"cbDynamicScript", tr("&Dynamic Script:")}};
    for (int kind = 0; kind < TModel::kTemplateKinds; ++kind) {
        auto* combo = new QComboBox(templates);
        combo->setObjectName(kinds[kind].first);
        templatesForm->addRow(kinds[kind].second, combo);
        templateCombos_.push_back(combo);
        // activated fires only on a choice by the user, not on FillTemplates' setCurrentIndex; the
        // item data holds the folder value that FillTemplates stored.
        connect(combo, &QComboBox::activated, this, [this, kind, combo](int index) {
            if (!TrackChanges || !model_ || index < 0)
                return;
            // A template choice goes straight to the model and does not pass through FieldsEdited.
            model_->SetTemplateFolder(kind, combo->itemData(index).toInt());
            SetModified();
        });
    }
    pcItemType_->addTab(templates, tr("Templates"));

    pcItemType_->addTab(ListPage(kEditors, "lvEditors",
                                 {tr("PluginName"), tr("Editor Type"), tr("Parameters"), tr("Condition"),
                                  tr("Order Number")}),
                        tr("Editors"));
    pcItemType_->addTab(ListPage(kUIElements, "lvUserInterface",
                                 {tr("Element Type"), tr("Action ID"), tr("Caption"), tr("Hint"), tr("Location"),
                                  tr("Image Code"), tr("Condition"), tr("Greyed"), tr("Order Num")}),
                        tr("User Interface"));
    pcItemType_->addTab(ListPage(kChildren, "lvChilds", {tr("Possible Child ItemType"), tr("Description")}),
                        tr("Childs"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pcItemType_, 1);
    pcItemType_->setCurrentIndex(0);
}

void TFrameItemTypeEditor::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    TItemEditingContext& context = *GetContext();
    edtItemId_->setText(QString::number(context.GetTreeItemId()));
    // Each load replaces the model, and its undo history with it, before the frame is bound to the
    // new stack.
    model_ = std::make_unique<TItemTypeDefinitionModel>(ModelContextOf(*this));
    model_->Load();
    SetUndoStack(&model_->UndoStack());

    // The tree images by their codes: the names they have for no language.
    cbImageCode_->clear();
    std::vector<std::string> children;
    context.Data()->GetQueries().ListChildren(kTreeImagesRoot, children, 0, context.GetConnection(), kNoLanguageCode,
                                              context.GetCatalogCode());
    std::vector<std::string> imageNames;
    for (const std::string& line : children)
        imageNames.push_back(TParamList::ValueOf(line));
    cbImageCode_->addItems(Sorted(imageNames));

    // Filling happens with TrackChanges off, so the combo and check box signals raised here are
    // ignored.
    ShowFields();
    FillTemplates();
    for (TListKind kind : {kEditors, kUIElements, kChildren})
        FillLists(kind, 0);
    // With no objects in the model the whole frame is disabled, which also blocks the list
    // buttons.
    setEnabled(model_->HasObjects());
    TrackChanges = true;
}

void TFrameItemTypeEditor::ShowFields()
{
    const TModel::TFields& f = model_->Fields();
    edtName_->setText(Q(f.Name));
    edtItemTypeId_->setText(Q(f.ItemTypeId));
    edtCreateOrder_->setText(Q(f.StartOrderNum));
    edtDescription_->setText(Q(f.Description));
    cbManager_->setCurrentText(Q(f.PluginName));
    cbImageCode_->setCurrentText(Q(f.ImageCode));
    edtParentItemId_->setText(Q(f.ParentItemId));
    edtDefaultTab_->setText(Q(f.DefaultTab));
    edtNewItemTab_->setText(Q(f.NewItemTab));
    edtEditItemTab_->setText(Q(f.EditItemTab));
    edtParams_->setText(Q(f.Params));
    for (const auto& [box, bit] : flagBoxes_) {
        const bool set = (f.Flags & bit) != 0;
        // Example: Flags with kNotInMainTree set leaves "Show at Main Tree" unchecked; every other
        // bit is shown as is.
        box->setChecked(bit == TModel::kNotInMainTree ? !set : set);
    }
}

namespace {

// A whole number field; emptied, it is refused too (it would be stored as 0).
TNumberRule::TField NumberField(const std::string& caption)
{
    TNumberRule::TField field;
    field.Caption = caption;
    field.BlankAllowed = false;
    return field;
}

}  // namespace

bool TFrameItemTypeEditor::Save()
{
    // Numbers are checked only when something changed; the three fields are tried in order and the
    // first refusal stops the save before the base Save runs.
    if (model_ && IsModified()) {
        const std::pair<QLineEdit*, QString> numbers[] = {
            {edtItemTypeId_, tr("ID")}, {edtCreateOrder_, tr("Create Order")}, {edtParentItemId_, tr("Parent Item ID")}};
        for (const auto& [edit, caption] : numbers)
            if (const std::string refusal = TNumberRule::Refusal(S(edit->text()), NumberField(S(caption)));
                !refusal.empty()) {
                ShowFrameError(refusal);
                // Marks the refused edit as the invalid control, e.g. an emptied Create Order,
                // refused because NumberField sets BlankAllowed to false.
                GetUIEditor()->SetInvalidControl(edit);
                return false;
            }
    }
    return TTolvexFrameEditor::Save();
}

void TFrameItemTypeEditor::FieldsEdited()
{
    if (!TrackChanges || !model_)
        return;
    // Starts from the model's current record, so any field with no widget here keeps its value.
    TModel::TFields f = model_->Fields();
    f.Name = S(edtName_->text());
    f.ItemTypeId = S(edtItemTypeId_->text());
    f.StartOrderNum = S(edtCreateOrder_->text());
    f.Description = S(edtDescription_->text());
    f.PluginName = S(cbManager_->currentText());
    f.ImageCode = S(cbImageCode_->currentText());
    f.ParentItemId = S(edtParentItemId_->text());
    f.DefaultTab = S(edtDefaultTab_->text());
    f.NewItemTab = S(edtNewItemTab_->text());
    f.EditItemTab = S(edtEditItemTab_->text());
    f.Params = S(edtParams_->text());
    // Flags is rebuilt from the boxes alone, so only the seven bits with a box are kept.
    f.Flags = 0;
    for (const auto& [box, bit] : flagBoxes_)
        if (box->isChecked() != (bit == TModel::kNotInMainTree))
            f.Flags |= bit;
    model_->SetFields(f);
    SetModified();
}

void TFrameItemTypeEditor::FillTemplates()
{
    for (int kind = 0; kind < TModel::kTemplateKinds; ++kind) {
        QComboBox* combo = templateCombos_[kind];
        combo->clear();
        // If the stored folder matches no choice, the first choice stays selected.
        int selected = 0;
        for (const TModel::TChoice& choice : model_->TemplateChoices(kind)) {
            if (choice.Value == model_->TemplateFolder(kind))
                selected = combo->count();
            // Value 0 is shown as "(none)"; the value is stored as item data for the activated
            // handler to read back.
            combo->addItem(choice.Value == 0 ? tr("(none)") : Q(choice.Caption), choice.Value);
        }
        combo->setCurrentIndex(selected);
    }
}

void TFrameItemTypeEditor::FillLists(TListKind kind, int selectKey)
{
    QTreeWidget* view = lists_[kind].View;
    view->clear();
    QList<QTreeWidgetItem*> items;
    const auto add = [&](int key, const QStringList& texts) {
        auto* item = new QTreeWidgetItem(texts);
        // Each row carries its entry's key in column 0, which SelectedKey reads back; key 0 means
        // nothing is selected.
        item->setData(0, kKeyRole, key);
        items << item;
    };
    // A row shows the entry's values in the order of the dialog's fields.
    const auto texts = [](const auto& values) {
        QStringList list;
        // The values type's static Fields() lists member pointers, so the columns follow that
        // list's order.
        for (const auto& field : std::decay_t<decltype(values)>::Fields())
            list << Q(values.*field.Value);
        return list;
    };
    if (kind == kEditors)
        for (const TModel::TEditor& e : model_->Editors())
            add(e.Key, texts(e.Values));
    if (kind == kUIElements)
        for (const TModel::TUIElement& e : model_->UIElements()) {
            QStringList row = texts(e.Values);
            // Column 0 holds the element type's translated name instead of its raw value.
            row[0] = UiText::Tr(TModel::ElementTypeName(e.Values.ElementType));
            add(e.Key, row);
        }
    if (kind == kChildren) {
        TGlobalDefinition& global = RootObject->GlobalDefinition();
        for (const TModel::TChild& c : model_->Children())
            add(c.Key, {QString::number(c.ItemType), Q(global.GetItemTypeName(c.ItemType))});
    }
    view->addTopLevelItems(items);
    for (int column = 0; column < view->columnCount(); ++column)
        view->resizeColumnToContents(column);
    // The first row is selected by default; it stays selected when selectKey is 0 or matches no
    // row.
    QTreeWidgetItem* selected = view->topLevelItemCount() > 0 ? view->topLevelItem(0) : nullptr;
    for (QTreeWidgetItem* item : items)
        if (selectKey != 0 && item->data(0, kKeyRole).toInt() == selectKey)
            selected = item;
    view->setCurrentItem(selected);
    // Buttons follow the new selection, because the list was refilled.
    UpdateButtons();
}

int TFrameItemTypeEditor::SelectedKey(TListKind kind) const
{
    QTreeWidgetItem* item = lists_[kind].View->currentItem();
    // A current item that is not also selected counts as no selection and gives 0.
    return item && item->isSelected() ? item->data(0, kKeyRole).toInt() : 0;
}

int TFrameItemTypeEditor::SelectedRow(TListKind kind) const
{
    const int key = SelectedKey(kind);
    if (key == 0 || !model_)
        return -1;
    // Maps the key to the model's row in the matching list, so the row index stays right however
    // the view is sorted.
    return kind == kEditors ? model_->EditorRow(key) : kind == kUIElements ? model_->UIElementRow(key)
                                                                           : model_->ChildRow(key);
}

void TFrameItemTypeEditor::UpdateButtons()
{
    // All three lists are updated on every call; Add is never disabled.
    for (TListKind kind : {kEditors, kUIElements, kChildren}) {
        const bool selected = SelectedKey(kind) != 0;
        lists_[kind].Edit->setEnabled(selected);
        lists_[kind].Delete->setEnabled(selected);
    }
}

bool TFrameItemTypeEditor::RunDialog(const std::string& frameName, std::vector<std::string>& params)
{
    TItemEditingContext& context = *GetContext();
    // A temporary item editor on this connection opens the named frame with no item; params goes
    // in holding the row's values and comes back holding the dialog's.
    TTolvexItemEditor dialog(context.Services(), nullptr);
    dialog.SetConnection(&context.GetConnection());
    dialog.PrepareOpen(0, 0, "", "");
    return dialog.OpenItemWithEditor(-1, -1, -1, frameName, "", &params);
}

void TFrameItemTypeEditor::AddOrEdit(TListKind kind, bool edit)
{
    if (!model_ || !model_->HasObjects())
        return;
    // Adding uses row -1; editing needs a selected row and gives up without one.
    const int row = edit ? SelectedRow(kind) : -1;
    if (edit && row < 0)
        return;
    int key = 0;
    if (kind == kEditors || kind == kUIElements) {
        std::vector<std::string> params = kind == kEditors ? model_->EditorParams(row) : model_->UIElementParams(row);
        if (!RunDialog(kind == kEditors ? "EditItemTypeEditor" : "EditUserInterface", params))
            return;
        // Apply returns the entry's key, which Changed uses to select the added or edited row.
        key = kind == kEditors ? model_->ApplyEditor(row, params) : model_->ApplyUIElement(row, params);
    } else {
        std::vector<std::string> types = RootObject->GlobalDefinition().GetItemTypes();
        // The types are sorted as strings, so "10" comes before "9".
        std::sort(types.begin(), types.end());
        // On edit the dialog starts with the child's current type; on add it starts with nothing
        // chosen.
        std::string chosen = row >= 0 ? std::to_string(model_->Children()[row].ItemType) : std::string();
        int first = 0;
        int last = 0;
        if (!GetContext()->Services().Gui.SelectItemType(types, chosen, first, last, true, false))
            return;
        const int itemType = TMemberValueText::ReadInteger(chosen);
        // A choice that reads as 0, such as an empty one, adds nothing.
        if (itemType == 0)
            return;
        key = model_->ApplyChild(row, itemType);
    }
    Changed(kind, key);
}

void TFrameItemTypeEditor::Delete(TListKind kind)
{
    const int row = SelectedRow(kind);
    if (!model_ || row < 0)
        return;
    if (kind == kEditors)
        model_->DeleteEditor(row);
    else if (kind == kUIElements)
        model_->DeleteUIElement(row);
    else
        model_->DeleteChild(row);
    // With key 0 the refilled list selects its first row.
    Changed(kind, 0);
}

void TFrameItemTypeEditor::Changed(TListKind kind, int selectKey)
{
    FillLists(kind, selectKey);
    SetModified();
}

void TFrameItemTypeEditor::StoreToObjects(bool /*languageSwitch*/)
{
    if (!model_ || !model_->IsModified())
        return;
    // NameEdited is read before Store runs.
    const bool nameEdited = model_->NameEdited();
    model_->Store();
    // The tree shows the new name after the save.
    if (nameEdited)
        if (std::vector<std::string>* params = GetContext()->GetParams()) {
            editor_params::SetValue(*params, "NameChanged", model_->Fields().Name);
            editor_params::SetValue(*params, "NameChangedItemId", std::to_string(GetContext()->GetItemId()));
        }
    TrackChanges = false;
    FillTemplates();
    for (TListKind kind : {kEditors, kUIElements, kChildren})
        FillLists(kind, SelectedKey(kind));
    TrackChanges = true;
}

void TFrameItemTypeEditor::SetNameEditText(const std::string& name)
{
    // The previous value is restored rather than set to true, so a call made during loading keeps
    // tracking off.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    edtName_->setText(Q(name));
    // The model learns the name directly, since setText raises no textEdited and so never reaches
    // FieldsEdited.
    if (model_)
        model_->NameChanged(name);
    TrackChanges = tracking;
}

void TFrameItemTypeEditor::Undo()
{
    // The base Undo changes the model; the templates and lists are then refilled from it.
    TUndoStackTarget::Undo();
    if (!model_)
        return;
    FillTemplates();
    for (TListKind kind : {kEditors, kUIElements, kChildren})
        FillLists(kind, SelectedKey(kind));
}

void TFrameItemTypeEditor::Redo()
{
    // As in Undo, the model changes first and the views follow.
    TUndoStackTarget::Redo();
    if (!model_)
        return;
    FillTemplates();
    for (TListKind kind : {kEditors, kUIElements, kChildren})
        FillLists(kind, SelectedKey(kind));
}
