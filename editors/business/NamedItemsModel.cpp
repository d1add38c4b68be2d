/*
 * Keeps the list of named items of one kind (price schedules or custom field definitions) under a
 * fixed root, and adds, renames and deletes them. Load walks the tree from the root into items_
 * depth first. Add creates an item at once through TItemWrites, while Delete removes it from the
 * list and defers the database deletion to the save. deleted_ holds pending deletions, which the
 * list and name checks leave out and CheckDeletions rechecks.
 */
#include "editors/business/NamedItemsModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "editors/business/ItemNames.h"
#include "storage/AbstractCatalog.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// What refers to an item: children, link copies, member values.
constexpr std::uint8_t kUses = TCatalog::kRefChildren | TCatalog::kRefLinkCopies | TCatalog::kRefMemberValue;

}  // namespace

TNamedItemsModel::TSettings TNamedItemsModel::Schedules()
{
    TSettings settings;
    settings.Root = business_ids::kSchedulesRoot;
    settings.ItemType = business_ids::kScheduleType;
    // Schedules are also named in the default language and get the default currency. No EmptyName
    // is set, so Add ignores an empty name and Rename allows it.
    settings.NameInDefaultLanguage = true;
    settings.WithDefaultCurrency = true;
    settings.NewNameTaken = "Price schedule with the name already exists";
    settings.RenameTaken = "There already is price schedule with the name";
    settings.InUse = "Cannot delete the price schedule.";
    return settings;
}

TNamedItemsModel::TSettings TNamedItemsModel::Fields()
{
    TSettings settings;
    settings.Root = business_ids::kFieldsRoot;
    settings.ItemType = business_ids::kFieldType;
    settings.EmptyName = "Empty field name";
    settings.NewNameTaken = "Custom field name already exists";
    settings.RenameTaken = "There already is custom field with such name";
    settings.InUse = "Cannot delete the field. Some product has reference to it.";
    return settings;
}

TNamedItemsModel::TNamedItemsModel(const TModelContext& context, TSettings settings)
    : context_(context), settings_(std::move(settings)), writes_(TItemWrites::Direct(context))
{
}

std::string TNamedItemsModel::Text(const std::string& text) const
{
    // Formats the English text through the current translation, or English, with no arguments.
    return TTranslation::OrEnglish(Translation).Format(text, {});
}

void TNamedItemsModel::Load()
{
    items_.clear();
    ReadChildren(settings_.Root, 0);
}

void TNamedItemsModel::ReadChildren(int parentId, int depth)
{
    // Schedules calculated from a base schedule are its children; deeper nesting is never made.
    if (depth > 8)
        return;
    // Each item is followed at once by its descendants, so in items_ a parent always comes before
    // its children.
    std::vector<std::string> ids;
    context_.Data.GetQueries().GetChildIdsOfType(parentId, settings_.ItemType, context_.Connection, ids);
    for (const std::string& text : ids) {
        TItem item;
        item.ItemId = std::atoi(text.c_str());
        // An item pending deletion is skipped together with its whole subtree, because the
        // recursion below is never reached for it.
        if (deleted_.count(item.ItemId))
            continue;
        item.ParentItemId = parentId;
        item.Depth = depth;
        item.Name = TItemNames::NameOf(context_.Objects, item.ItemId, context_.LangCode);
        items_.push_back(item);
        ReadChildren(item.ItemId, depth + 1);
    }
}

const TNamedItemsModel::TItem* TNamedItemsModel::Find(int itemId) const
{
    const auto found =
        std::find_if(items_.begin(), items_.end(), [itemId](const TItem& item) { return item.ItemId == itemId; });
    return found == items_.end() ? nullptr : &*found;
}

bool TNamedItemsModel::HasChildren(int itemId) const
{
    return std::any_of(items_.begin(), items_.end(), [itemId](const TItem& item) { return item.ParentItemId == itemId; });
}

bool TNamedItemsModel::IsTaken(const std::string& name, int exceptId) const
{
    // Names of items pending deletion count as free.
    return TItemNames::IsTaken(context_, settings_.ItemType, name, exceptId, deleted_);
}

std::string TNamedItemsModel::Add(const std::string& typed, int* newItemId)
{
    const std::string name = ascii_text::Trim(typed);
    // An empty name gets the EmptyName message, or, when none is set, returns "" without creating
    // anything.
    if (name.empty())
        return settings_.EmptyName.empty() ? std::string() : Text(settings_.EmptyName);
    if (!settings_.NewNameTaken.empty() && IsTaken(name, 0))
        return Text(settings_.NewNameTaken);
    std::vector<std::string> languages{context_.LangCode};
    // The default language is added only when it differs from the content language, so no language
    // is named twice.
    if (settings_.NameInDefaultLanguage && context_.Data.GetDefaultLangCode() != context_.LangCode)
        languages.push_back(context_.Data.GetDefaultLangCode());
    // The default currency is read when Add is called, and the schedule's currency is written in
    // the same unit that creates it.
    std::function<void(TAbstractDBConnection&, int)> currency;
    if (settings_.WithDefaultCurrency)
        currency = [this, code = context_.Data.GetCatalogProperty(business_ids::kPropertyDefaultCurrency, context_.Connection)](
                       TAbstractDBConnection& connection, int itemId) {
            std::unique_ptr<TTolvexObject> schedule = context_.Catalog.GetObjectFactory().CreateObjectTyped(
                itemId, kPriceScheduleClassId, 0, connection, context_.CatalogCode);
            schedule->SetLangString("CurrencyCode", context_.LangCode, code, 0);
            schedule->Save();
        };
    const int id = writes_.CreateNamedItem(context_, settings_.ItemType, settings_.Root, languages, name, currency);
    // With id 0 nothing was created, so no item is listed and no error is returned.
    if (id == 0)
        return {};
    TItem item;
    item.ItemId = id;
    item.ParentItemId = settings_.Root;
    item.Name = name;
    items_.push_back(item);
    if (newItemId)
        *newItemId = id;
    return {};
}

std::string TNamedItemsModel::Rename(int itemId, const std::string& typed, bool write)
{
    const std::string name = ascii_text::Trim(typed);
    // A kind of item without a rule for an empty name takes it, as its own name field does.
    if (name.empty() && !settings_.EmptyName.empty())
        return Text(settings_.EmptyName);
    if (!settings_.RenameTaken.empty() && IsTaken(name, itemId))
        return Text(settings_.RenameTaken);
    // With Write false only the list's name changes; the objects keep their current name.
    if (write)
        TItemNames::SetName(context_.Objects, itemId, context_.LangCode, name);
    for (TItem& item : items_)
        if (item.ItemId == itemId)
            item.Name = name;
    return {};
}

bool TNamedItemsModel::IsInUse(int itemId) const
{
    // Any child, link copy or member value that refers to the item counts as a use. So a schedule
    // with derived schedules is in use.
    return context_.Catalog.GetItemReferences(itemId, kUses, context_.CatalogCode, context_.Connection) != 0;
}

std::string TNamedItemsModel::Delete(int itemId)
{
    // An id not in the list is ignored, which also covers a second Delete of the same item.
    if (!Find(itemId))
        return {};
    if (IsInUse(itemId))
        return Text(settings_.InUse);
    deleted_.insert(itemId);
    std::erase_if(items_, [itemId](const TItem& item) { return item.ItemId == itemId; });
    // The key is "Delete:42" for item 42. At save time the deletion rechecks use and fails with
    // the same InUse text.
    writes_.DeleteAtSave(context_, "Delete:" + std::to_string(itemId), itemId, Text(settings_.InUse));
    return {};
}

std::string TNamedItemsModel::CheckDeletions() const
{
    // Rechecks each pending deletion against the database, since something may have come to refer
    // to the item after Delete. The first item still in use gives the message.
    for (int itemId : deleted_)
        if (IsInUse(itemId))
            return Text(settings_.InUse);
    return {};
}
