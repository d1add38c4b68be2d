/*
 * Keeps the catalog's login users in memory as sorted entries, each a list row plus its scrambled
 * password and a changed flag. Load reads the ids of the user items, then reads each one's "Users"
 * object. The edit operations check their rule, change entries_ and set modified_, and answer a
 * message instead of throwing. Store writes changed stored users into their objects. It hands
 * added and removed users to writes_ as one "Users" action run at the save. These stay pending
 * here until Saved calls Load again.
 */
#include "editors/site/options/FrameUsersEditorModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"

#include <algorithm>

using ascii_text::LowerCase;
using ascii_text::Trim;

namespace {

constexpr int kUsersParentItemId = 7;
constexpr const char* kUsersClass = "Users";
constexpr const char* kAdministratorRole = "Admin";

bool IsAdministrator(const std::string& role) { return LowerCase(role) == "admin"; }

}  // namespace

const std::vector<std::pair<std::string, std::string>>& TFrameUsersEditorModel::Roles()
{
    static const std::vector<std::pair<std::string, std::string>> roles{
        {"Administrator", "Admin"}, {"Power User", "Power"}, {"Publisher", "Publisher"},
        {"User", "User"},           {"Clerk", "Clerk"},       {"Guest", "Guest"}};
    return roles;
}

// Formats text in the model's translation, falling back to English, with arg as its one argument;
// the messages that need it fill "$1" with it.
std::string TFrameUsersEditorModel::Message(const std::string& text, const std::string& arg) const
{
    return TTranslation::OrEnglish(Translation).Format(text, {arg});
}

void TFrameUsersEditorModel::Load()
{
    // Clearing removed_ and modified_ as well means a Load also drops the deletes not yet written,
    // not only the unsaved edits.
    entries_.clear();
    removed_.clear();
    modified_ = false;
    // The ids are all gathered, and the query closed at the end of its block, before any user
    // object is read.
    std::vector<int> ids;
    {
        TQueryGuard query(context_.Connection);
        query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " +
                      std::to_string(kUserItemType) + " ORDER BY ItemId");
        query->SetParam("CatalogCode", context_.CatalogCode);
        for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
            ids.push_back(FieldInteger(rows, "ItemId"));
        query->Close();
    }
    for (const int id : ids) {
        TAbstractCObject* user = context_.Objects.GetObject(id, kUsersClass);
        // Items without a "Users" object or with an empty user name are left out of entries_, so
        // they can't be changed or removed here.
        if (!user || user->GetString("UserName", 0).empty())
            continue;
        TEntry entry;
        entry.Row = {id, user->GetString("UserName", 0), user->GetString("Description", 0),
                     user->GetString("Role", 0)};
        entry.StoredPassword = user->GetString("Passwd", 0);
        entries_.push_back(std::move(entry));
    }
    Sort();
}

// Copies the rows, so a list the caller holds does not follow later edits.
std::vector<TFrameUsersEditorModel::TUserRow> TFrameUsersEditorModel::Rows() const
{
    std::vector<TUserRow> rows;
    for (const TEntry& entry : entries_)
        rows.push_back(entry.Row);
    return rows;
}

// Orders by name, ignoring ASCII case, so "bob", "Alice" become "Alice", "bob". The sort is
// stable, so names equal but for case keep their previous order, which after Load is item id
// order.
void TFrameUsersEditorModel::Sort()
{
    std::stable_sort(entries_.begin(), entries_.end(), [](const TEntry& a, const TEntry& b) {
        return LowerCase(a.Row.Name) < LowerCase(b.Row.Name);
    });
}

// Counts the roles equal to "admin" in any case, so "Admin" and "ADMIN" both count as
// administrators.
int TFrameUsersEditorModel::AdministratorCount() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const TEntry& entry) { return IsAdministrator(entry.Row.Role); }));
}

std::string TFrameUsersEditorModel::AddUser(const std::string& name, const std::string& description,
                                            const std::string& role, const std::string& password,
                                            const std::string& passwordCheck, int* row)
{
    // Errors accumulate, and the password check runs even when the name is refused. An empty name
    // with unequal passwords gives two lines, the name's first.
    std::string error;
    if (Trim(name).empty())
        error = Message("Enter user name");
    else if (const std::string taken = TakenName(name); !taken.empty())
        error = Message("There is already a user \"$1\". The login does not tell user names apart by case, "
                        "so choose another name.",
                        taken);
    if (password != passwordCheck)
        error += (error.empty() ? "" : "\n") + Message("Passwords don\\`t match");
    if (!error.empty())
        return error;
    // The new user has ItemId 0 until the save creates its item and Saved reloads; Changed is what
    // makes Store pass it on.
    TEntry entry;
    entry.Row = {0, Trim(name), description, role};
    entry.StoredPassword = TCommonFunctions().ScramblePassword(password);
    entry.Changed = true;
    entries_.push_back(entry);
    Sort();
    // Finds the new entry after the sort by ItemId 0 and its trimmed name. TakenName has already
    // refused any listed name equal ignoring case, so only one row can match.
    if (row)
        for (int i = 0; i < RowCount(); ++i)
            if (entries_[i].Row.ItemId == 0 && entries_[i].Row.Name == entry.Row.Name)
                *row = i;
    modified_ = true;
    return std::string();
}

std::string TFrameUsersEditorModel::TakenName(const std::string& name) const
{
    // The login finds a user by a name compared without regard to case and
    // takes the first row: a second name that differs only so could never log
    // in. The new name is stored trimmed, a listed one as it is stored.
    const std::string wanted = LowerCase(Trim(name));
    // Example: " Bob " against a listed "bob" gives "bob", which the refusal message then quotes.
    for (const TEntry& entry : entries_)
        if (LowerCase(entry.Row.Name) == wanted)
            return entry.Row.Name;
    return std::string();
}

std::string TFrameUsersEditorModel::Update(int row, const std::string& description, const std::string& role)
{
    // An out-of-range row is ignored with no error.
    if (!IsRow(row))
        return std::string();
    TUserRow& user = entries_[row].Row;
    // Refuses to take the administrator role from the only administrator: with one admin the count
    // is 1, below 2. Changing "Admin" to "ADMIN" still counts as administrator, so it passes.
    if (IsAdministrator(user.Role) && !IsAdministrator(role) && AdministratorCount() < 2)
        return Message("Cannot change role for the administrator user");
    // An Update that changes nothing leaves modified_ and the entry's Changed flag as they were.
    if (user.Description == description && user.Role == role)
        return std::string();
    user.Description = description;
    user.Role = role;
    entries_[row].Changed = true;
    modified_ = true;
    return std::string();
}

std::string TFrameUsersEditorModel::CurrentPassword(int row) const
{
    return IsRow(row) ? TCommonFunctions::UnscramblePassword(entries_[row].StoredPassword) : std::string();
}

std::string TFrameUsersEditorModel::SetPassword(int row, const std::string& password)
{
    if (!IsRow(row))
        return std::string();
    // The length is the byte count, so "abcd" has 4, below kMinPasswordLength of 5, and is
    // refused. The accepted password is kept only scrambled.
    if (static_cast<int>(password.size()) < kMinPasswordLength)
        return Message("Password must be at least $1 chars", std::to_string(kMinPasswordLength));
    entries_[row].StoredPassword = TCommonFunctions().ScramblePassword(password);
    entries_[row].Changed = true;
    modified_ = true;
    return std::string();
}

bool TFrameUsersEditorModel::IsReferenced(int itemId) const
{
    // Children or number members naming the user.
    return context_.Catalog.GetItemReferences(itemId, TCatalog::kRefChildren | TCatalog::kRefMemberValue,
                                                 context_.CatalogCode, context_.Connection) &
           (TCatalog::kRefChildren | TCatalog::kRefMemberValue);
}

std::string TFrameUsersEditorModel::Remove(int row)
{
    // CanRemove also refuses to remove the only row; both refusals answer no message.
    if (!CanRemove(row))
        return std::string();
    const TUserRow& user = entries_[row].Row;
    if (IsAdministrator(user.Role) && AdministratorCount() < 2)
        return Message("Cannot remove the administrator user");
    // A user something refers to could not be deleted by the save: refuse
    // now, while the user can still see why.
    if (user.ItemId != 0 && IsReferenced(user.ItemId))
        return Message("Cannot delete user \"$1\"", user.Name);
    // A user added since the load has no item, so dropping its entry is enough; only stored users
    // are queued for deletion at the save.
    if (user.ItemId != 0)
        removed_.emplace_back(user.ItemId, user.Name);
    entries_.erase(entries_.begin() + row);
    modified_ = true;
    return std::string();
}

std::string TFrameUsersEditorModel::CheckRemovals() const
{
    // Checks the queued deletes again, since references may have appeared after Remove; answers
    // the first refused user's message.
    for (const auto& [itemId, name] : removed_)
        if (IsReferenced(itemId))
            return Message("Cannot delete user \"$1\"", name);
    return std::string();
}

void TFrameUsersEditorModel::Store()
{
    // With nothing changed since the last Store or Load, the write deferred earlier stays as it
    // was.
    if (!modified_)
        return;
    // Users read from the catalog change in their objects, which the save writes.
    struct TNewUser {
        std::string Name, Description, Role, Password;
    };
    std::vector<TNewUser> added;
    for (TEntry& entry : entries_) {
        if (!entry.Changed)
            continue;
        // Added users keep Changed, so every later Store passes them again to the write that
        // replaces this one, until Saved reloads them with their ids.
        if (entry.Row.ItemId == 0) {
            added.push_back({entry.Row.Name, entry.Row.Description, entry.Row.Role, entry.StoredPassword});
            continue;
        }
        if (TAbstractCObject* user = context_.Objects.GetObject(entry.Row.ItemId, kUsersClass)) {
            user->SetString("Description", entry.Row.Description, 0);
            user->SetString("Role", entry.Row.Role, 0);
            user->SetString("Passwd", entry.StoredPassword, 0);
        }
        // Stored users are cleared here once their objects hold the values.
        entry.Changed = false;
    }
    // New and removed users are items: made and deleted only inside the save.
    // The write replaces the one an earlier Store deferred, and its state
    // stays here until Saved, so a preview's rollback or a refused save
    // loses none of it.
    TCatalog* catalog = &context_.Catalog;
    const std::string code = context_.CatalogCode;
    // The messages are made now because the action runs later, apart from the model, holding only
    // copies and the catalog pointer.
    std::vector<std::pair<int, std::string>> removed;  // item id, the error should the delete be refused
    for (const auto& [itemId, name] : removed_)
        removed.emplace_back(itemId, Message("Cannot delete user \"$1\"", name));
    writes_.AtSave("Users", [catalog, code, removed, added](TAbstractDBConnection& connection) {
        // Deletes run before creates. A refused delete throws with its message, which fails the
        // save before this action creates any new user.
        for (const auto& [itemId, refused] : removed)
            if (!catalog->DeleteItem(itemId, code, connection, true, true, TDeleteChildren::Refuse))
                throw ETolvexException(refused);
        for (const TNewUser& user : added) {
            // Each new user's item goes under kUsersParentItemId. A typed object is then made for
            // it, filled with the four values and saved; the password is already scrambled.
            const int itemId = catalog->CreateItem(kUserItemType, kUsersParentItemId, 0, code, connection, 0);
            std::unique_ptr<TTolvexObject> object =
                catalog->GetObjectFactory().CreateObjectTyped(itemId, kUserClassId, 0, connection, code);
            object->SetString("UserName", user.Name, 0);
            object->SetString("Description", user.Description, 0);
            object->SetString("Role", user.Role, 0);
            object->SetString("Passwd", user.Password, 0);
            object->Save();
        }
    });
    // removed_ and the added entries stay, so a Store after a rollback or a refused save writes
    // them again.
    modified_ = false;
}
