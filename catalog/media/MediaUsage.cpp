/*
 * Finds which image or binary-object items of a catalog are in use and deletes those that are not.
 * Read loads the candidates, their tree, alternative names, member references, link copies and the
 * file names found in texts into member maps. Subtree, NamedOrListed, UsedFromOutside and
 * Deletable answer from those maps alone, and Forget takes a subtree out of them and queues its
 * ids in pending_ until WritePending deletes the rows and writes tombstones. Plan repeats rounds
 * in top-down order until no deletion frees anything more. The public entry points call Read
 * themselves; the "AsRead" calls need ReadReferences first.
 */
#include "catalog/media/MediaUsage.h"
#include "catalog/media/MediaReferences.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/CatalogQueriesRows.h"
#include "common/AsciiText.h"
#include "common/IdList.h"
#include "common/WellKnownIds.h"
#include "common/MemberTypes.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/UnitOfWorkScope.h"

#include <algorithm>

using catalog_sql::IntOf;
using catalog_sql::TextOf;

namespace {

// The predefined style of a style catalog lists the ids of the images it
// loads ("IncludeStyles") and of the backgrounds it offers ("Backgrounds").
constexpr int kIncludeStylesMemberId = 1;
constexpr int kBackgroundsMemberId = 9;

// Names are compared lower case on both sides: names_ and AltNames are stored through this, so
// "Logo.GIF" in a text matches an alternative name "logo".
std::string Lower(const std::string& text) { return ascii_text::LowerCase(text); }

}  // namespace

TMediaUsage::TMediaUsage(TAbstractDBConnection& connection, std::string catalogCode, TMediaKind kind)
    : connection_(connection), code_(std::move(catalogCode)), kind_(kind)
{
}

// Every map is cleared first, gone_ and pending_ included, so a second Read starts from the rows
// as they are now; deletions queued but not yet written are dropped.
void TMediaUsage::Read()
{
    candidates_.clear();
    children_.clear();
    gone_.clear();
    pending_.clear();
    parentsOfOthers_.clear();
    memberUsers_.clear();
    usedBy_.clear();
    names_.clear();
    const std::string type = std::to_string(ItemTypeOf(kind_));
    // A subquery for the ids of this kind, spliced into the later statements to keep them to
    // references that can matter.
    const std::string ofType = "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType = " + type;

    for (const std::vector<TVariant>& row :
         catalog_queries::Rows(connection_,
                               "SELECT ItemId, ParentItemId, DontDelete FROM Items WHERE CatalogCode = :CatalogCode "
                               "AND ItemType = " + type + " ORDER BY ItemId",
                               code_, {"ItemId", "ParentItemId", "DontDelete"})) {
        TCandidate candidate;
        candidate.ParentItemId = IntOf(row[1]);
        candidate.DontDelete = IntOf(row[2]) != 0;
        candidates_.emplace(IntOf(row[0]), std::move(candidate));
    }
    // The recursive walk starts at the root and follows ParentItemId downwards; UNION drops rows
    // already found, so a cycle ends, and self-parented rows are skipped. The root itself stays in
    // scope. Only candidates are filtered: references from items outside the scope still keep
    // candidates inside it.
    if (scope_ != 0) {
        std::unordered_set<int> inScope;
        for (const TVariant& id : catalog_sql::Column(
                 connection_,
                 "WITH RECURSIVE below(Id) AS (SELECT :Root UNION SELECT i.ItemId FROM Items AS i JOIN below ON "
                 "i.ParentItemId = below.Id WHERE i.CatalogCode = :CatalogCode AND i.ItemId <> i.ParentItemId) "
                 "SELECT Id FROM below",
                 code_, "Id", {{"Root", scope_}}))
            inScope.insert(IntOf(id));
        std::erase_if(candidates_, [&inScope](const auto& candidate) { return !inScope.count(candidate.first); });
    }
    // children_ holds candidates only, sorted so that Subtree and TopDownOrder give the same order
    // on every run.
    for (const auto& [id, candidate] : candidates_)
        children_[candidate.ParentItemId].push_back(id);
    for (auto& [parent, ids] : children_)
        std::sort(ids.begin(), ids.end());

    // Items below a candidate that are not of its kind keep it.
    for (const TVariant& parent : catalog_sql::Column(
             connection_,
             "SELECT DISTINCT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemType <> " + type +
                 " AND ParentItemId IN (" + ofType + ")",
             code_, "ParentItemId"))
        parentsOfOthers_.insert(IntOf(parent));

    // Rows of class 1, member 2 of items of this kind give each candidate's alternative names in
    // every language; empty values add nothing.
    for (const std::vector<TVariant>& row : catalog_queries::Rows(
             connection_,
             "SELECT s.ItemId, s.StringValue FROM CStrings AS s JOIN Items AS i ON i.CatalogCode = s.CatalogCode "
             "AND i.ItemId = s.ItemId AND i.ItemType = " + type +
                 " WHERE s.CatalogCode = :CatalogCode AND s.ClassId = 1 AND s.MemberId = 2",
             code_, {"ItemId", "StringValue"})) {
        const auto found = candidates_.find(IntOf(row[0]));
        const std::string name = Lower(TextOf(row[1]));
        if (found != candidates_.end() && !name.empty())
            found->second.AltNames.push_back(name);
    }

    // Member values that hold the item's id, and placements of it elsewhere (link copies).
    const std::string memberTypes = std::to_string(kImageItemIdMemberType) + ", " +
                                    std::to_string(kItemIdMemberType) + ", " +
                                    std::to_string(kNestedItemIdMemberType);
    // Both halves yield (user, referred) pairs: member values whose type is one of the three id
    // types, and link copies placed elsewhere. memberUsers_ is read by UsedFromOutside and Users;
    // usedBy_ is read by Plan to find what a deletion frees.
    for (const std::vector<TVariant>& row : catalog_queries::Rows(
             connection_,
             "SELECT ItemId, CAST(NumberValue AS INTEGER) AS Referred FROM CNumbers WHERE CatalogCode = :CatalogCode "
             "AND MemberType IN (" + memberTypes + ") AND NumberValue IN (" + ofType + ") "
             "UNION ALL SELECT ItemId, LinkedItemId AS Referred FROM Items WHERE CatalogCode = :CatalogCode "
             "AND LinkedItemId <> 0 AND LinkedItemId <> ItemId AND LinkedItemId IN (" + ofType + ")",
             code_, {"ItemId", "Referred"})) {
        memberUsers_[IntOf(row[1])].push_back(IntOf(row[0]));
        usedBy_[IntOf(row[0])].push_back(IntOf(row[1]));
    }

    std::vector<std::string> named;
    // Hand-made references in any text of the catalog: a page's HTML, a
    // link group's URL, a template's setting.
    const std::string folder = kind_ == TMediaKind::Images ? "images" : "bin";
    // LIKE only narrows the rows to those that mention the folder; NamesIn does the exact parsing,
    // so "myimages/x.gif" in a row is skipped there.
    for (const auto& [table, column] : {std::pair<std::string, std::string>{"CStrings", "StringValue"},
                                        std::pair<std::string, std::string>{"CText", "TextValue"}})
        for (const TVariant& value : catalog_sql::Column(
                 connection_,
                 "SELECT " + column + " FROM " + table + " WHERE CatalogCode = :CatalogCode AND " + column +
                     " LIKE :Folder",
                 code_, column, {{"Folder", "%" + folder + "/%"}}))
            TMediaReferences::NamesIn(TextOf(value), folder, named);
    if (kind_ == TMediaKind::Images) {
        // A short text that is a picture's file name and nothing else (a
        // template setting "logo.gif"); names of items are no references.
        std::string endings;
        // Builds "s.StringValue LIKE '%.gif' OR s.StringValue LIKE '%.jpeg' OR ..." for the six
        // extensions.
        for (const char* extension : {"gif", "jpeg", "jpg", "png", "bmp", "ico"})
            endings += std::string(endings.empty() ? "" : " OR ") + "s.StringValue LIKE '%." + extension + "'";
        // Class 1 values and values of picture and binary-object items are left out, so a
        // picture's own name "logo.gif" keeps nothing. A matching value is trimmed and prefixed
        // with "images/" so NamesIn parses it like a reference: " logo.gif " gives "logo".
        for (const TVariant& value : catalog_sql::Column(
                 connection_,
                 "SELECT s.StringValue FROM CStrings AS s JOIN Items AS i ON i.CatalogCode = s.CatalogCode AND "
                 "i.ItemId = s.ItemId AND i.ItemType NOT IN (301, 304) WHERE s.CatalogCode = :CatalogCode AND "
                 "s.ClassId <> 1 AND (" + endings + ")",
                 code_, "StringValue"))
            TMediaReferences::NamesIn("images/" + ascii_text::Trim(TextOf(value)), "images", named);
        // Each style value is taken whole as one name and matches when, trimmed and lower-cased
        // below, it equals a candidate's id written as text.
        for (const TVariant& value : catalog_sql::Column(
                 connection_,
                 "SELECT StringValue FROM CStrings WHERE CatalogCode = :CatalogCode AND ClassId = " +
                     std::to_string(kStyleClassId) + " AND MemberId IN (" +
                     std::to_string(kIncludeStylesMemberId) + ", " + std::to_string(kBackgroundsMemberId) + ")",
                 code_, "StringValue"))
            named.push_back(TextOf(value));
    }
    for (const std::string& name : named)
        names_.insert(Lower(ascii_text::Trim(name)));
}

// Breadth-first over children_, so only candidates are in the result; children of another kind are
// handled through parentsOfOthers_ instead. For 3001 with copies 3002 and 3003 the result is
// {3001, 3002, 3003}, the item first.
std::vector<int> TMediaUsage::Subtree(int itemId) const
{
    std::vector<int> subtree{itemId};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        const auto found = children_.find(subtree[i]);
        if (found == children_.end())
            continue;
        for (const int child : found->second)
            // A damaged catalog's circle is walked once.
            if (std::find(subtree.begin(), subtree.end(), child) == subtree.end())
                subtree.push_back(child);
    }
    return subtree;
}

// A picture is named either by its id, "3001" for 3001.jpeg, or by any of its alternative names in
// any language.
bool TMediaUsage::NamedOrListed(int itemId) const
{
    if (names_.count(std::to_string(itemId)))
        return true;
    const auto found = candidates_.find(itemId);
    if (found == candidates_.end())
        return false;
    return std::any_of(found->second.AltNames.begin(), found->second.AltNames.end(),
                       [this](const std::string& name) { return names_.count(name) != 0; });
}

// Users inside the subtree do not keep it (a main picture's reference to its own thumbnail), and
// neither do users in gone_, which were deleted earlier in this run. A text name, a style list or
// a child of another kind keeps it at once.
bool TMediaUsage::UsedFromOutside(const std::vector<int>& subtree) const
{
    for (const int id : subtree) {
        if (NamedOrListed(id) || parentsOfOthers_.count(id))
            return true;
        const auto users = memberUsers_.find(id);
        if (users == memberUsers_.end())
            continue;
        for (const int user : users->second)
            if (!gone_.count(user) && std::find(subtree.begin(), subtree.end(), user) == subtree.end())
                return true;
    }
    return false;
}

// False for an item that is not a candidate: another kind, outside the scope, or already
// forgotten. One DontDelete anywhere in the subtree keeps the whole subtree.
bool TMediaUsage::Deletable(int itemId) const
{
    if (!candidates_.count(itemId))
        return false;
    const std::vector<int> subtree = Subtree(itemId);
    for (const int id : subtree)
        if (candidates_.at(id).DontDelete)
            return false;
    return !UsedFromOutside(subtree);
}

// The item is removed from its parent's child list so that a later Subtree of the parent no longer
// takes it. Putting it in gone_ stops its own member references from keeping other candidates.
// Returns the subtree size, the count of items to delete.
int TMediaUsage::Forget(int itemId)
{
    const std::vector<int> subtree = Subtree(itemId);
    // What goes is no candidate and uses nothing any more.
    for (const int id : subtree) {
        const auto found = candidates_.find(id);
        if (found != candidates_.end()) {
            auto& siblings = children_[found->second.ParentItemId];
            siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
            candidates_.erase(found);
        }
        children_.erase(id);
        gone_.insert(id);
        pending_.push_back(id);
    }
    return static_cast<int>(subtree.size());
}

// Empty pending_ writes nothing. Each batch takes up to kIdsPerStatement ids from first; local ids
// get no tombstone.
void TMediaUsage::WritePending()
{
    // The items have no link copies (a link copy is a use) and nothing below
    // them but their own subtree's items: their rows go by id, a few hundred
    // at a time, as one delete of each does (tombstones for published ids).
    for (std::size_t first = 0; first < pending_.size(); first += kIdsPerStatement) {
        const std::string ids = SqlIdList(pending_, first, kIdsPerStatement);
        std::vector<int> published;
        for (std::size_t i = first; i < std::min(pending_.size(), first + kIdsPerStatement); ++i)
            if (!IsLocalItemId(pending_[i]))
                published.push_back(pending_[i]);
        // The value rows in every object table go before the Items rows of the same batch.
        for (const char* table : kObjectTables)
            catalog_sql::Exec(connection_,
                              std::string("DELETE FROM ") + table + " WHERE CatalogCode = :CatalogCode AND ItemId IN (" +
                                  ids + ")",
                              code_);
        catalog_sql::Exec(connection_, "DELETE FROM Items WHERE CatalogCode = :CatalogCode AND ItemId IN (" + ids + ")",
                          code_);
        if (published.empty())
            continue;
        // Tombstones already there for these ids are removed first, so the insert below leaves one
        // row per id.
        const std::string tombstones = SqlIdList(published);
        catalog_sql::Exec(connection_,
                          "DELETE FROM DeletedItems WHERE CatalogCode = :CatalogCode AND ItemId IN (" + tombstones + ")",
                          code_);
        std::string values;
        for (const int id : published)
            values += std::string(values.empty() ? "" : ",") + "(:CatalogCode, " + std::to_string(id) + ", :Now)";
        catalog_sql::Exec(connection_, "INSERT INTO DeletedItems (CatalogCode, ItemId, DateModified) VALUES " + values,
                          code_, {{"Now", catalog_sql::Now()}});
    }
    pending_.clear();
}

// Queues and writes at once; the caller holds the unit of work.
int TMediaUsage::DeleteSubtree(int itemId)
{
    const int count = Forget(itemId);
    WritePending();
    return count;
}

// Every candidate in ascending id order climbs to its topmost candidate ancestor, and that
// ancestor's whole subtree is emitted; placed skips ids emitted earlier. A copy 2990 under main
// picture 3001 yields 3001 and then 2990. The guard of 64 and the stop at the starting id end the
// climb in a cycle.
std::vector<int> TMediaUsage::TopDownOrder() const
{
    std::vector<int> ids;
    for (const auto& [id, candidate] : candidates_)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    std::unordered_set<int> placed;
    std::vector<int> order;
    for (const int id : ids) {
        // The top candidate above the item comes first with its subtree.
        int top = id;
        for (int guard = 0; guard < 64; ++guard) {
            const auto parent = candidates_.find(candidates_.at(top).ParentItemId);
            if (parent == candidates_.end() || parent->first == id)
                break;
            top = parent->first;
        }
        for (const int member : Subtree(top))
            if (placed.insert(member).second)
                order.push_back(member);
    }
    return order;
}

// Each round adds one step for every id in its order, kept or not, so progress sees every item
// looked at; an item already taken with an ancestor's subtree earlier in the round gets an empty
// step. A round continues only when a deletion freed a candidate, and each such round removes at
// least one candidate, so the loop ends.
std::vector<TMediaUsage::TStep> TMediaUsage::Plan()
{
    std::vector<TStep> steps;
    std::vector<int> order = TopDownOrder();
    while (!order.empty()) {
        // What the items deleted in this round referred to.
        std::unordered_set<int> freed;
        for (const int id : order) {
            TStep step{id, {}};
            if (candidates_.count(id) && Deletable(id)) {
                step.Deleted = Subtree(id);
                Forget(id);
                for (const int member : step.Deleted) {
                    const auto used = usedBy_.find(member);
                    if (used != usedBy_.end())
                        for (const int referred : used->second)
                            if (candidates_.count(referred))
                                freed.insert(referred);
                }
            }
            steps.push_back(std::move(step));
        }
        // The freed items are looked at again, with the items above them,
        // whose subtrees hold them.
        std::unordered_set<int> again;
        // A freed item is reconsidered together with its candidate ancestors, since their subtrees
        // contain it and may now be deletable as a whole.
        for (const int id : freed) {
            int at = id;
            for (int guard = 0; guard < 64 && candidates_.count(at) && again.insert(at).second; ++guard)
                at = candidates_.at(at).ParentItemId;
        }
        order.clear();
        if (!again.empty())
            for (const int id : TopDownOrder())
                if (again.count(id))
                    order.push_back(id);
    }
    // Plan only decides: the maps reflect the planned deletions, but the ids Forget queued are
    // dropped, and DeleteUnreferenced queues again only the steps it reaches.
    pending_.clear();
    return steps;
}

// Read runs first because Plan changes the maps; the top of each deleted subtree is returned, and
// its size goes into the count.
std::vector<int> TMediaUsage::Unreferenced(int* count, std::vector<int>* items)
{
    Read();
    std::vector<int> tops;
    int counted = 0;
    for (const TStep& step : Plan()) {
        if (step.Deleted.empty())
            continue;
        tops.push_back(step.ItemId);
        counted += static_cast<int>(step.Deleted.size());
        if (items)
            items->insert(items->end(), step.Deleted.begin(), step.Deleted.end());
    }
    if (count)
        *count = counted;
    return tops;
}

// Only use decides here; DontDelete is not checked, and a non-candidate answers false.
bool TMediaUsage::IsInUse(int itemId)
{
    Read();
    if (!candidates_.count(itemId))
        return false;
    return UsedFromOutside(Subtree(itemId));
}

// After Read, gone_ is empty, so every outside user counts. add skips items of the subtree and
// users already listed.
std::vector<int> TMediaUsage::Users(int itemId)
{
    Read();
    std::vector<int> users;
    if (!candidates_.count(itemId))
        return users;
    const std::vector<int> subtree = Subtree(itemId);
    const auto add = [&](int user) {
        if (std::find(subtree.begin(), subtree.end(), user) == subtree.end() &&
            std::find(users.begin(), users.end(), user) == users.end())
            users.push_back(user);
    };
    // An item's files are its id as text and each alternative name, matching how NamedOrListed
    // compares.
    std::unordered_set<std::string> files;  // the names of the subtree's files, lower case
    for (const int id : subtree) {
        if (const auto found = memberUsers_.find(id); found != memberUsers_.end())
            for (const int user : found->second)
                add(user);
        files.insert(std::to_string(id));
        for (const std::string& alt : candidates_.at(id).AltNames)
            files.insert(alt);
    }
    // The items whose texts name one of the files.
    const std::string folder = kind_ == TMediaKind::Images ? "images" : "bin";
    // Texts are read with their item ids so the holder of each reference is known; only references
    // in the folder are matched here.
    for (const auto& [table, column] : {std::pair<std::string, std::string>{"CStrings", "StringValue"},
                                        std::pair<std::string, std::string>{"CText", "TextValue"}})
        for (const std::vector<TVariant>& row : catalog_queries::Rows(
                 connection_,
                 "SELECT ItemId, " + column + " FROM " + table + " WHERE CatalogCode = :CatalogCode AND " + column +
                     " LIKE :Folder ORDER BY ItemId",
                 code_, {"ItemId", column}, {{"Folder", "%" + folder + "/%"}})) {
            std::vector<std::string> named;
            TMediaReferences::NamesIn(TextOf(row[1]), folder, named);
            for (const std::string& name : named)
                if (files.count(Lower(ascii_text::Trim(name))))
                    add(IntOf(row[0]));
        }
    return users;
}

std::string TMediaUsage::UsersText(int itemId, const std::string& langCode)
{
    constexpr std::size_t kMostNamed = 10;
    // Each user as the user finds it: the nearest item with a name at or
    // above it (a page, not a part of a page that has no name of its own).
    std::vector<std::string> names;
    for (const int found : Users(itemId)) {
        std::string name;
        int user = found;
        // A user with no name climbs to its parent for at most 20 steps and stops below id 100.
        // With rows ordered by LangCode, the first row's name is taken and then replaced by the
        // row in langCode.
        for (int step = 0; step < 20 && user >= 100 && name.empty(); ++step) {  // roots are no pages
            for (const std::vector<TVariant>& row : catalog_queries::Rows(
                     connection_,
                     "SELECT StringValue, LangCode FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = " +
                         std::to_string(user) + " AND ClassId = 1 AND MemberId = 1 ORDER BY LangCode",
                     code_, {"StringValue", "LangCode"}))
                if (name.empty() || TextOf(row[1]) == langCode)
                    name = TextOf(row[0]);
            if (name.empty())
                user = IntOf(catalog_sql::FirstField(connection_,
                                                     "SELECT ParentItemId FROM Items WHERE CatalogCode = :CatalogCode "
                                                     "AND ItemId = " + std::to_string(user),
                                                     code_, "ParentItemId"));
        }
        // An item with no name found is shown by its id; users under the same page give one entry.
        name = "\"" + (name.empty() ? std::to_string(found) : name) + "\"";
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string list;
    // With twelve names, the first ten are listed and ", ..." follows.
    for (std::size_t i = 0; i < names.size() && i < kMostNamed; ++i)
        list += (list.empty() ? "" : ", ") + names[i];
    if (names.size() > kMostNamed)
        list += ", ...";
    return list;
}

int TMediaUsage::DeleteIfUnused(int itemId)
{
    // The references are read inside the unit, so the check and the deletion see the same rows.
    TUnitOfWorkScope unit(connection_);
    unit.Enter("Items");
    Read();
    const int deleted = Deletable(itemId) ? DeleteSubtree(itemId) : 0;
    unit.Commit();
    return deleted;
}

TMediaUsage::TResult TMediaUsage::DeleteUnreferenced(const TProgress& progress, const std::string& langCode)
{
    TResult result;
    TUnitOfWorkScope unit(connection_);
    unit.Enter("Items");
    Read();
    result.Candidates = static_cast<int>(candidates_.size());

    // Names are read only when progress is given; a row in langCode replaces the 'XXX' one,
    // whatever order the rows come in.
    std::unordered_map<int, std::string> names;
    if (progress)
        for (const std::vector<TVariant>& row : catalog_queries::Rows(
                 connection_,
                 "SELECT s.ItemId, s.StringValue, s.LangCode FROM CStrings AS s JOIN Items AS i ON "
                 "i.CatalogCode = s.CatalogCode AND i.ItemId = s.ItemId AND i.ItemType = " +
                     std::to_string(ItemTypeOf(kind_)) +
                     " WHERE s.CatalogCode = :CatalogCode AND s.ClassId = 1 AND s.MemberId = 1 AND "
                     "(s.LangCode = :LangCode OR s.LangCode = 'XXX')",
                 code_, {"ItemId", "StringValue", "LangCode"}, {{"LangCode", langCode}})) {
            std::string& name = names[IntOf(row[0])];
            if (name.empty() || TextOf(row[2]) == langCode)
                name = TextOf(row[1]);
        }

    // Parents before their children, so that a main picture takes its
    // copies along, and each item after those whose deletion freed it.
    const std::vector<TStep> plan = Plan();
    const int steps = static_cast<int>(plan.size());

    int done = 0;
    for (const TStep& step : plan) {
        // Progress is told before the step is taken; an item with no name gets an empty string. A
        // cancelled run still writes the steps queued before it.
        if (progress && !progress(done, steps, names[step.ItemId])) {
            result.Cancelled = true;
            break;
        }
        ++done;
        // Plan has already taken these items out of the maps; here they are queued for writing,
        // and the count includes copies.
        pending_.insert(pending_.end(), step.Deleted.begin(), step.Deleted.end());
        result.Deleted += static_cast<int>(step.Deleted.size());
    }
    // One write for the whole run, then the commit of the unit.
    WritePending();
    unit.Commit();
    return result;
}
