/*
 * Edits an item-type definition spread over one item's objects: scalar fields in four tagged
 * objects, plus repeated instances of classes 802, 805, 808 and 809. Load reads everything into
 * fields_ and state_ and copies both as the loaded baseline. Fields are set directly through
 * SetFields. List and template-folder edits build a changed TState copy, which Change sorts and
 * pushes as an undoable snapshot. Rows added since the load carry negative keys. Store diffs the
 * current state against the baseline, deletes, creates or writes only what differs, then calls
 * Load so that new instances get their real keys.
 */
#include "editors/media/definitions/ItemTypeDefinitionModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/WellKnownIds.h"
#include "editors/media/definitions/DefinitionRecordModel.h"
#include "editors/media/definitions/SnapshotCommand.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/MemberValueText.h"
#include "storage/NameValueLines.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>
#include <tuple>

namespace {

// Class ids used with GetInstanceIds, GetObjectByInstance's results and CreateObject for the
// repeated instances.
constexpr int kEditorClass = 802;
constexpr int kChildTypeClass = 805;
constexpr int kTemplateClass = 808;
constexpr int kUIElementClass = 809;

// The item types whose parents are the folders offered for each template kind.
constexpr int kTemplateItemTypes[TItemTypeDefinitionModel::kTemplateKinds] = {
    kMasterTemplateType, kBodyTemplateType, kColorStyleSheetType, kFontStyleSheetType, 514, 403, 403};

// Field values are held as text; this is the number a text stands for when stored.
int Number(const std::string& text) { return TMemberValueText::ReadInteger(text); }

// A dialog's values with their numbers as the members store them.
template <class TForm>
TForm Normalised(TForm form)
{
    // Each numeric field is rewritten as the decimal text of its number, the same text ReadForm
    // produces from the stored integer. That keeps Apply's equality check and WriteForm's diff
    // from treating another spelling of the same number as a change.
    for (const auto& field : TForm::Fields())
        if (field.Number)
            form.*field.Value = std::to_string(Number(form.*field.Value));
    return form;
}

template <class TForm>
TForm ReadForm(TAbstractCObject& object, const std::string& lang)
{
    TForm form;
    // Numeric members are read as integers and kept as decimal text, matching Normalised.
    for (const auto& field : TForm::Fields())
        form.*field.Value = field.Number ? std::to_string(object.GetLangInteger(field.Name, lang, 0))
                                         : object.GetLangString(field.Name, lang, 0);
    return form;
}

// The values that differ from Before (every value without it).
template <class TForm>
void WriteForm(TAbstractCObject& object, const std::string& lang, const TForm& now, const TForm* before)
{
    for (const auto& field : TForm::Fields()) {
        // With a loaded copy given, a field equal to its loaded value is skipped; a new row passes
        // null and gets every field.
        if (before && (*before).*field.Value == now.*field.Value)
            continue;
        if (field.Number)
            object.SetLangNumber(field.Name, lang, Number(now.*field.Value), 0);
        else
            object.SetLangString(field.Name, lang, now.*field.Value, 0);
    }
}

template <class TForm>
std::vector<std::string> ParamsOf(const TForm& form)
{
    std::vector<std::string> params;
    // Each field becomes "Name=value" in Fields() order, the list the dialogs take.
    for (const auto& field : TForm::Fields())
        params.push_back(std::string(field.Name) + "=" + form.*field.Value);
    return params;
}

template <class TRow>
int RowOfKey(const std::vector<TRow>& rows, int key)
{
    // A linear scan by key; returns -1 when no row has the key.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Key == key)
            return static_cast<int>(i);
    return -1;
}

template <class TRow>
const TRow* FindKey(const std::vector<TRow>& rows, int key)
{
    const int row = RowOfKey(rows, key);
    return row < 0 ? nullptr : &rows[row];
}

}  // namespace

TItemTypeDefinitionModel::TItemTypeDefinitionModel(const TModelContext& context) : context_(context) {}

TItemTypeDefinitionModel::~TItemTypeDefinitionModel()
{
    // The stack's commands go with it; nobody is told.
    undoStack_.blockSignals(true);
}

TAbstractCObject* TItemTypeDefinitionModel::Object(const char* classTag) const
{
    return context_.Objects.GetObject(context_.ItemId, classTag);
}

std::string TItemTypeDefinitionModel::ElementTypeName(const std::string& elementType)
{
    static const char* const kNames[] = {"Menu Item", "Toolbar Button", "Select Tree", "Search Item"};
    const int type = Number(elementType);
    // Types 1 to 4 pick the names in order, e.g. "3" gives "Select Tree", while 0, 5 or text that
    // is no number gives "Unknown".
    return type >= 1 && type <= 4 ? kNames[type - 1] : "Unknown";
}

void TItemTypeDefinitionModel::Load()
{
    undoStack_.clear();
    fields_ = {};
    state_ = {};
    templateInstances_ = {};
    // All four tagged objects must exist. If any is missing, fields and lists stay empty and Store
    // does nothing.
    hasObjects_ = Object("CommonNames") && Object("ItemType") && Object("CatalogItemOrders") &&
                  Object("CatalogItemTypes");
    // Choices are filled even without the objects, so every combo has at least its "(none)" entry.
    LoadTemplateChoices();
    if (hasObjects_) {
        LoadFields();
        LoadEntries();
    }
    // The baselines that Store diffs against and that IsModified compares the fields with.
    loadedFields_ = fields_;
    loaded_ = state_;
    undoStack_.setClean();
}

void TItemTypeDefinitionModel::LoadFields()
{
    const std::string& lang = context_.LangCode;
    TAbstractCObject* names = Object("CommonNames");
    TAbstractCObject* type = Object("ItemType");
    TAbstractCObject* types = Object("CatalogItemTypes");
    const auto number = [&](TAbstractCObject* object, const char* member) {
        return std::to_string(object->GetLangInteger(member, lang, 0));
    };
    fields_.Name = names->GetLangString("ItemName", lang, 0);
    fields_.ItemTypeId = number(type, "ItemTypeId");
    fields_.Description = type->GetLangString("Description", lang, 0);
    fields_.StartOrderNum = number(Object("CatalogItemOrders"), "StartOrderNum");
    fields_.PluginName = types->GetLangString("PluginName", lang, 0);
    fields_.ImageCode = types->GetLangString("ImageCode", lang, 0);
    fields_.DefaultTab = types->GetLangString("DefaultTab", lang, 0);
    fields_.NewItemTab = types->GetLangString("NewItemTab", lang, 0);
    fields_.EditItemTab = types->GetLangString("EditItemTab", lang, 0);
    fields_.Params = types->GetLangString("Params", lang, 0);
    fields_.ParentItemId = number(types, "ParentItemId");
    // The whole flag word is kept so that StoreFields can put back the hidden bits; e.g. a stored
    // 0x0821 shows as 0x21.
    storedFlags_ = types->GetLangInteger("IsPage", lang, 0);
    fields_.Flags = storedFlags_ & kShownFlags;
}

std::vector<int> TItemTypeDefinitionModel::InstancesOf(int classId) const
{
    std::vector<std::string> texts;
    // Instance ids come back as text and are turned into numbers.
    context_.Objects.GetInstanceIds(context_.ItemId, classId, texts);
    std::vector<int> ids;
    for (const std::string& text : texts)
        ids.push_back(Number(text));
    return ids;
}

void TItemTypeDefinitionModel::LoadEntries()
{
    const std::string& lang = context_.LangCode;
    // Editors and UI elements whose object cannot be fetched are left out.
    for (int instance : InstancesOf(kEditorClass))
        if (TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, instance))
            state_.Editors.push_back({instance, ReadForm<TEditorEntryForm>(*object, lang)});
    for (int instance : InstancesOf(kUIElementClass))
        if (TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, instance))
            state_.UIElements.push_back({instance, ReadForm<TUIElementForm>(*object, lang)});
    for (int instance : InstancesOf(kChildTypeClass)) {
        TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, instance);
        state_.Children.push_back({instance, object->GetLangInteger("ChildItemType", lang, 0)});
    }
    for (int instance : InstancesOf(kTemplateClass)) {
        TAbstractCObject* object = context_.Objects.GetObjectByInstance(context_.ItemId, instance);
        const int kind = object->GetLangInteger("TemplateType", lang, 0);
        // A template instance whose kind is outside 0 to 6 is ignored, so neither its instance nor
        // its folder is kept. If two instances share a kind, the later one wins.
        if (kind < 0 || kind >= kTemplateKinds)
            continue;
        templateInstances_[kind] = instance;
        const int folder = object->GetLangInteger("ParentItemId", lang, 0);
        state_.TemplateFolders[kind] = folder;
        std::vector<TChoice>& choices = templateChoices_[kind];
        // A stored folder that is not among the kind's choices is appended with its name, or its
        // id when unnamed, so that the combo can still show it. This needs LoadTemplateChoices to
        // have run first, as it does in Load.
        if (folder != 0 && std::none_of(choices.begin(), choices.end(),
                                        [folder](const TChoice& choice) { return choice.Value == folder; })) {
            const std::string name = context_.Data.GetItemName(folder, context_.Connection, context_.LangCode);
            choices.push_back({name.empty() ? std::to_string(folder) : name, folder});
        }
    }
    // Sorting here gives loaded_ the same order that every command produces.
    Sort(state_);
}

void TItemTypeDefinitionModel::LoadTemplateChoices()
{
    for (int kind = 0; kind < kTemplateKinds; ++kind) {
        std::vector<std::string> parents;
        // The parents of items of the kind's template type are the folders offered.
        context_.Catalog.GetParentIdsOfItemType(kTemplateItemTypes[kind], parents, context_.CatalogCode,
                                                context_.Connection);
        std::vector<int> ids;
        for (const std::string& text : parents)
            ids.push_back(Number(text));
        std::vector<std::string> names;
        context_.Catalog.GetItemNamesList(ids, names, context_.CatalogCode, context_.Connection, true, true);
        std::vector<TChoice>& choices = templateChoices_[kind];
        // The list is reset with "(none)" first; its value 0 makes StoreTemplates delete the
        // kind's instance.
        choices = {{"(none)", 0}};
        for (const std::string& entry : names)
            choices.push_back({CaptionValue::CaptionOf(entry), Number(CaptionValue::ValueOf(entry))});
    }
}

void TItemTypeDefinitionModel::Sort(TState& state)
{
    // Editors: by kind as a number, then by order number as text without
    // regard to case ("10" before "9").
    std::stable_sort(state.Editors.begin(), state.Editors.end(), [](const TEditor& a, const TEditor& b) {
        return std::tuple(Number(a.Values.EditorsType), ascii_text::LowerCase(a.Values.OrderNum)) <
               std::tuple(Number(b.Values.EditorsType), ascii_text::LowerCase(b.Values.OrderNum));
    });
    // UI elements: by element type as text, then by order number trimmed and
    // padded with "0" on the left to 13 characters, as text (9 before 10).
    const auto padded = [](const std::string& text) {
        std::string trimmed = ascii_text::Trim(text);
        // E.g. " 9" becomes "0000000000009", which sorts before "0000000000010"; a text of 13 or
        // more characters stays as trimmed.
        return trimmed.size() < 13 ? std::string(13 - trimmed.size(), '0') + trimmed : trimmed;
    };
    std::stable_sort(state.UIElements.begin(), state.UIElements.end(),
                     [&padded](const TUIElement& a, const TUIElement& b) {
                         return std::tuple(a.Values.ElementType, padded(a.Values.OrderNum)) <
                                std::tuple(b.Values.ElementType, padded(b.Values.OrderNum));
                     });
}

int TItemTypeDefinitionModel::EditorRow(int key) const { return RowOfKey(state_.Editors, key); }
int TItemTypeDefinitionModel::UIElementRow(int key) const { return RowOfKey(state_.UIElements, key); }
int TItemTypeDefinitionModel::ChildRow(int key) const { return RowOfKey(state_.Children, key); }

void TItemTypeDefinitionModel::Change(const QString& text, TState next)
{
    // Sorting before the push means every snapshot holds a sorted list. A row's index may
    // therefore change after an edit, which is why the Apply methods return the key and callers
    // look the row up with EditorRow and the like.
    Sort(next);
    undoStack_.push(new TSnapshotCommand<TState>(
        text, [this](const TState& state) { state_ = state; }, state_, std::move(next)));
}

std::vector<std::string> TItemTypeDefinitionModel::EditorParams(int row) const
{
    if (row < 0 || row >= static_cast<int>(state_.Editors.size()))
        return {};
    return ParamsOf(state_.Editors[row].Values);
}

std::vector<std::string> TItemTypeDefinitionModel::UIElementParams(int row) const
{
    if (row < 0 || row >= static_cast<int>(state_.UIElements.size()))
        return {};
    return ParamsOf(state_.UIElements[row].Values);
}

template <class TRow>
int TItemTypeDefinitionModel::Apply(std::vector<TRow> TState::*list, int row,
                                    const std::vector<std::string>& params, const char* text)
{
    TState next = state_;
    std::vector<TRow>& rows = next.*list;
    // Any row outside the list, -1 included, means a new row. It takes the next negative key: -1,
    // then -2, and so on. NextKey is shared by all three lists and lives in TState, so undo
    // restores it too.
    const bool added = row < 0 || row >= static_cast<int>(rows.size());
    TRow entry;
    if (added)
        entry.Key = next.NextKey--;
    else
        entry = rows[row];
    // The row's values come entirely from the dialog's params, normalised as described above; only
    // the key is kept from an existing row.
    entry.Values = Normalised(decltype(entry.Values)::FromParams(params));
    if (added)
        rows.push_back(entry);
    else if (rows[row] == entry)
        return entry.Key;
    else
        rows[row] = entry;
    Change(QString(added ? "Add " : "Edit ") + text, std::move(next));
    return entry.Key;
}

int TItemTypeDefinitionModel::ApplyEditor(int row, const std::vector<std::string>& params)
{
    return Apply(&TState::Editors, row, params, "Editor");
}

int TItemTypeDefinitionModel::ApplyUIElement(int row, const std::vector<std::string>& params)
{
    return Apply(&TState::UIElements, row, params, "User Interface Element");
}

int TItemTypeDefinitionModel::ApplyChild(int row, int itemType)
{
    TState next = state_;
    const bool added = row < 0 || row >= static_cast<int>(next.Children.size());
    // Choosing the same type again returns the key and pushes nothing.
    if (!added && next.Children[row].ItemType == itemType)
        return next.Children[row].Key;
    if (added) {
        next.Children.push_back({next.NextKey--, itemType});
    } else {
        next.Children[row].ItemType = itemType;
    }
    // The key is taken before next is moved into Change.
    const int key = added ? next.Children.back().Key : next.Children[row].Key;
    Change(added ? "Add Child Type" : "Edit Child Type", std::move(next));
    return key;
}

void TItemTypeDefinitionModel::DeleteEditor(int row)
{
    if (row < 0 || row >= static_cast<int>(state_.Editors.size()))
        return;
    TState next = state_;
    next.Editors.erase(next.Editors.begin() + row);
    Change("Delete Editor", std::move(next));
}

void TItemTypeDefinitionModel::DeleteUIElement(int row)
{
    if (row < 0 || row >= static_cast<int>(state_.UIElements.size()))
        return;
    TState next = state_;
    next.UIElements.erase(next.UIElements.begin() + row);
    Change("Delete User Interface Element", std::move(next));
}

void TItemTypeDefinitionModel::DeleteChild(int row)
{
    if (row < 0 || row >= static_cast<int>(state_.Children.size()))
        return;
    TState next = state_;
    next.Children.erase(next.Children.begin() + row);
    Change("Delete Child Type", std::move(next));
}

void TItemTypeDefinitionModel::SetTemplateFolder(int kind, int folderId)
{
    // An out-of-range kind, or the folder already set, pushes nothing.
    if (kind < 0 || kind >= kTemplateKinds || state_.TemplateFolders[kind] == folderId)
        return;
    TState next = state_;
    next.TemplateFolders[kind] = folderId;
    Change("Change Template Folder", std::move(next));
}

void TItemTypeDefinitionModel::Store()
{
    if (!hasObjects_ || !IsModified())
        return;
    StoreFields();
    StoreEntries();
    StoreTemplates();
    // Reloading gives the rows created by StoreEntries their instance keys in place of the
    // negative ones. It also resets the baselines, the choices and the undo history.
    Load();
}

void TItemTypeDefinitionModel::StoreFields()
{
    const std::string& lang = context_.LangCode;
    struct TText {
        const char* classTag;
        const char* member;
        std::string TFields::*field;
        bool number;
    };
    static const TText kTexts[] = {
        {"CommonNames", "ItemName", &TFields::Name, false},
        {"ItemType", "ItemTypeId", &TFields::ItemTypeId, true},
        {"ItemType", "Description", &TFields::Description, false},
        {"CatalogItemOrders", "StartOrderNum", &TFields::StartOrderNum, true},
        {"CatalogItemTypes", "PluginName", &TFields::PluginName, false},
        {"CatalogItemTypes", "ImageCode", &TFields::ImageCode, false},
        {"CatalogItemTypes", "DefaultTab", &TFields::DefaultTab, false},
        {"CatalogItemTypes", "NewItemTab", &TFields::NewItemTab, false},
        {"CatalogItemTypes", "EditItemTab", &TFields::EditItemTab, false},
        {"CatalogItemTypes", "Params", &TFields::Params, false},
        {"CatalogItemTypes", "ParentItemId", &TFields::ParentItemId, true},
    };
    for (const TText& text : kTexts) {
        const std::string& value = fields_.*text.field;
        if (value == loadedFields_.*text.field)
            continue;
        TAbstractCObject* object = Object(text.classTag);
        // The name is written through TDefinitionRecordModel::WriteItemName rather than as a plain
        // member.
        if (text.field == &TFields::Name)
            TDefinitionRecordModel::WriteItemName(*object, lang, value);
        else if (text.number)
            object->SetLangNumber(text.member, lang, Number(value), 0);
        else
            object->SetLangString(text.member, lang, value, 0);
    }
    // The bits the frame does not show keep their stored values.
    const int flags = (storedFlags_ & ~kShownFlags) | (fields_.Flags & kShownFlags);
    // E.g. a stored 0x0821 with kNotInMainTree cleared in the frame gives 0x0801, which differs
    // and is written; unchanged shown bits rebuild the stored word and nothing is written.
    if (flags != storedFlags_)
        Object("CatalogItemTypes")->SetLangNumber("IsPage", lang, flags, 0);
}

void TItemTypeDefinitionModel::StoreEntries()
{
    const std::string& lang = context_.LangCode;
    // Deletion runs first: each loaded row whose key is gone from the current list has its
    // instance deleted.
    const auto deleteDropped = [&](const auto& loadedRows, const auto& rows) {
        for (const auto& row : loadedRows)
            if (RowOfKey(rows, row.Key) < 0)
                context_.Objects.DeleteObject(context_.ItemId, row.Key);
    };
    deleteDropped(loaded_.Editors, state_.Editors);
    deleteDropped(loaded_.UIElements, state_.UIElements);
    deleteDropped(loaded_.Children, state_.Children);

    // Each changed member of a row, every member of a new one.
    const auto write = [&](int classId, const auto& rows, const auto& loadedRows) {
        for (const auto& row : rows) {
            const auto* loaded = FindKey(loadedRows, row.Key);
            // Rows equal to their loaded copy are skipped. A negative key has no instance yet, so
            // one is created and, having no loaded copy, gets every field.
            if (loaded && *loaded == row)
                continue;
            TAbstractCObject* object = row.Key < 0 ? context_.Objects.CreateObject(context_.ItemId, classId, 0)
                                                   : context_.Objects.GetObjectByInstance(context_.ItemId, row.Key);
            // A row whose object can be neither fetched nor created is skipped.
            if (object)
                WriteForm(*object, lang, row.Values, loaded ? &loaded->Values : nullptr);
        }
    };
    write(kEditorClass, state_.Editors, loaded_.Editors);
    write(kUIElementClass, state_.UIElements, loaded_.UIElements);
    // Child types hold a single member, so a changed or new row just writes ChildItemType.
    for (const TChild& child : state_.Children) {
        const TChild* loaded = FindKey(loaded_.Children, child.Key);
        if (loaded && *loaded == child)
            continue;
        TAbstractCObject* object = child.Key < 0 ? context_.Objects.CreateObject(context_.ItemId, kChildTypeClass, 0)
                                                 : context_.Objects.GetObjectByInstance(context_.ItemId, child.Key);
        if (object)
            object->SetLangNumber("ChildItemType", lang, child.ItemType, 0);
    }
}

void TItemTypeDefinitionModel::StoreTemplates()
{
    const std::string& lang = context_.LangCode;
    for (int kind = 0; kind < kTemplateKinds; ++kind) {
        const int folder = state_.TemplateFolders[kind];
        // Kinds whose folder did not change since the load are left alone.
        if (folder == loaded_.TemplateFolders[kind])
            continue;
        const int instance = templateInstances_[kind];
        // Choosing "(none)" deletes the kind's instance when one was loaded; with none loaded
        // there is nothing to do.
        if (folder == 0) {
            if (instance != 0)
                context_.Objects.DeleteObject(context_.ItemId, instance);
            continue;
        }
        TAbstractCObject* object = instance != 0 ? context_.Objects.GetObjectByInstance(context_.ItemId, instance)
                                                 : context_.Objects.CreateObject(context_.ItemId, kTemplateClass, 0);
        if (!object)
            continue;
        // Only a newly created instance needs its kind written; a loaded one already has it.
        if (instance == 0)
            object->SetLangNumber("TemplateType", lang, kind, 0);
        object->SetLangNumber("ParentItemId", lang, folder, 0);
    }
}
