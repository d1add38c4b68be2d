/*
 * Reads one code system's reference table through a borrowed connection and keeps up the partner
 * category table. Two table shapes are handled. Numeric systems use CategoryId and
 * CategoryParentId rows. The others split a code into part columns, where unset parts hold the
 * system's unset value. Children, Find and Search build SQL for the shape at hand and turn each
 * result row into a TCodeRow through ReadRow. The category upkeep methods check existence,
 * children and users before they write.
 */
#include "catalog/codes/CodeDatabase.h"

#include "common/WellKnownIds.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"
#include "storage/MemberValueText.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <string_view>

using std::to_string;

namespace {

// The part columns in code order; a system uses only its first Levels of them.
constexpr const char* kPartColumns[] = {"Segment", "Family", "Class", "Commodity"};
// The class and member ids under which catalog item values in CNumbers name a category.
constexpr int kCategoriesClassId = 8001;
constexpr int kCategoryMemberId = 2;

bool IsNumericSystem(TCodeSystem system)
{
    return CodeSystemInfo(system).Numeric;
}

// The start of a query of a category table, up to its WHERE: every column
// and NumChilds, how many categories name the row as their parent.
std::string CategoriesWithChildCount(const std::string& table)
{
    // The inner count leaves out a row that names itself as parent, so that row is not counted as
    // its own child.
    return "SELECT *, (SELECT COUNT(*) FROM " + table +
           " AS b WHERE b.CategoryParentId = a.CategoryId AND b.CategoryId <> a.CategoryId) AS NumChilds FROM " +
           table + " AS a WHERE ";
}

// A category id as text; 0 for a text that is none.
int CategoryId(const std::string& code)
{
    // Callers treat a result below 1 as no category.
    return TMemberValueText::ReadInteger(code);
}

}  // namespace

TCodeDatabase::TCodeDatabase(TCodeSystem system, TAbstractDBConnection& connection)
    : system_(system), connection_(connection)
{
}

TAbstractDBConnection& TCodeDatabase::ShippedConnection(TGlobalDefinition& definition, TCodeSystem system)
{
    return ShippedDatabase(definition, system).GetConnection();
}

TAbstractDBConnectionFactory& TCodeDatabase::ShippedDatabase(TGlobalDefinition& definition, TCodeSystem system)
{
    switch (system) {
    case TCodeSystem::Unspsc: return definition.GetUnspscDatabase();
    case TCodeSystem::Harmonized: return definition.GetHarmonizedDatabase();
    case TCodeSystem::EBay: return definition.GetEBayDatabase();
    // Any value not named above also gets this database, because the return follows the switch.
    case TCodeSystem::Zarivuro: break;
    }
    return definition.GetZarivuroDatabase();
}

TCodeRow TCodeDatabase::ReadRow(const TAbstractRecordset& rows, bool withChildCount) const
{
    TCodeRow row;
    if (IsNumericSystem(system_)) {
        const int id = FieldInteger(rows, "CategoryId");
        const int parent = FieldInteger(rows, "CategoryParentId");
        row.Code = to_string(id);
        row.Name = FieldText(rows, "CategoryName");
        // A row whose parent is itself, or not positive, gets no parent code and so sits on the
        // first level.
        if (parent != id && parent > 0)
            row.ParentCode = to_string(parent);
        if (withChildCount)
            row.HasChildren = FieldInteger(rows, "NumChilds") > 0;
        return row;
    }
    // The code is its part texts joined together; level and parent are derived from the code. For
    // example, with four levels a level-1 code has a level-0 parent and has children, while a
    // level-3 code has none. Level -1 gives neither a parent nor children.
    const int parts = CodeSystemInfo(system_).Levels;
    for (int part = 0; part < parts; ++part)
        row.Code += FieldText(rows, kPartColumns[part]);
    row.Name = FieldText(rows, "DataValue");
    row.IsTolvexCode = FieldInteger(rows, "IsTolvexCode") > 0;
    const int level = CodeLevel(system_, row.Code);
    if (level > 0)
        row.ParentCode = AncestorCode(system_, row.Code, level - 1);
    row.HasChildren = level >= 0 && level < parts - 1;
    return row;
}

std::vector<TCodeRow> TCodeDatabase::Children(const std::string& parentCode, int level)
{
    return IsNumericSystem(system_) ? CategoryChildren(parentCode, level) : PartsChildren(parentCode, level);
}

std::vector<TCodeRow> TCodeDatabase::PartsChildren(const std::string& parentCode, int level)
{
    const TCodeSystemInfo& info = CodeSystemInfo(system_);
    if (level < 0 || level >= info.Levels)
        return {};
    std::string where;
    // Parts before Level equal the parent's, the part on Level is set, and later parts are unset.
    // For example, level 1 of four gives Segment = :P0 AND Family <> :Unset AND Class = :Unset AND
    // Commodity = :Unset.
    for (int part = 0; part < info.Levels; ++part) {
        where += part ? " AND " : "";
        where += kPartColumns[part];
        where += part < level ? " = :P" + to_string(part) : part == level ? " <> :Unset" : " = :Unset";
    }
    // The first level's rows are the first of each segment in the key's
    // order: the segments are walked through the key, one lookup each,
    // instead of reading the whole table (150,000 rows of UNSPSC).
    const std::string table = info.Table;
    // The recursive step yields NULL after the largest segment, and the IS NOT NULL check then
    // ends the recursion.
    const std::string from =
        level == 0 ? "WITH RECURSIVE Segments(Value) AS (SELECT MIN(Segment) FROM " + table +
                         " UNION ALL SELECT (SELECT MIN(Segment) FROM " + table +
                         " WHERE Segment > Segments.Value) FROM Segments WHERE Segments.Value IS NOT NULL) "
                         "SELECT " + table + ".* FROM Segments JOIN " + table + " ON " + table +
                         ".Segment = Segments.Value"
                   : "SELECT * FROM " + table;
    TQueryGuard query(connection_);
    // Rows with equal names are ordered by the part columns, including Commodity only when the
    // system has more than three levels.
    query->SetSQL(from + " WHERE " + where + " ORDER BY DataValue COLLATE NOCASE, Segment, Family, Class" +
                  (info.Levels > 3 ? ", Commodity" : ""));
    query->SetParam("Unset", UnsetCodePart(system_));
    for (int part = 0; part < level; ++part)
        query->SetParam("P" + to_string(part), CodePart(parentCode, part));
    std::vector<TCodeRow> result;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        result.push_back(ReadRow(rows, false));
    return result;
}

std::vector<TCodeRow> TCodeDatabase::CategoryChildren(const std::string& parentCode, int level)
{
    std::string sql = CategoriesWithChildCount(CodeSystemInfo(system_).Table);
    // Level 0 reads CategoryLevel 1 with no parent filter. Deeper levels bind Level + 1, because
    // stored levels count from 1. Ids below 1 are never returned.
    sql += level == 0 ? "CategoryLevel = 1" : "CategoryParentId = :Parent AND CategoryLevel = :Level";
    sql += " AND CategoryId >= 1 ORDER BY CategoryName COLLATE NOCASE, CategoryId";
    TQueryGuard query(connection_);
    query->SetSQL(sql);
    if (level > 0) {
        const int parent = CategoryId(parentCode);
        // A parent code that is not a positive number gives no rows, and the query never runs.
        if (parent < 1)
            return {};
        query->SetParam("Parent", parent);
        query->SetParam("Level", level + 1);
    }
    std::vector<TCodeRow> result;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        result.push_back(ReadRow(rows, true));
    return result;
}

std::optional<TCodeRow> TCodeDatabase::Find(const std::string& code)
{
    const TCodeSystemInfo& info = CodeSystemInfo(system_);
    TQueryGuard query(connection_);
    if (info.Numeric) {
        const int id = CategoryId(code);
        if (id < 1)
            return std::nullopt;
        query->SetSQL(CategoriesWithChildCount(info.Table) + "CategoryId = :Id");
        query->SetParam("Id", id);
    } else {
        // Parts up to the code's written level are bound from the code and the rest get the unset
        // value. For example, a level-1 code binds two parts.
        const int level = WrittenCodeLevel(system_, code);
        if (level < 0)
            return std::nullopt;
        std::string where;
        for (int part = 0; part < info.Levels; ++part)
            where += std::string(part ? " AND " : "") + kPartColumns[part] + " = :P" + to_string(part);
        query->SetSQL(std::string("SELECT * FROM ") + info.Table + " WHERE " + where);
        for (int part = 0; part < info.Levels; ++part)
            query->SetParam("P" + to_string(part), part <= level ? CodePart(code, part) : UnsetCodePart(system_));
    }
    TAbstractRecordset& rows = query->Open(true);
    if (rows.Eof())
        return std::nullopt;
    // Only the numeric query has a NumChilds column, so only numeric rows read it.
    return ReadRow(rows, info.Numeric);
}

std::vector<std::string> TCodeDatabase::Words(const std::string& keywords)
{
    std::vector<std::string> words;
    std::string word;
    // The appended blank flushes the last word, and runs of separators give no empty words. For
    // example, "pipe; steel" gives pipe and steel.
    for (const char c : keywords + " ") {
        if (c == ' ' || c == ';' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else
            word += c;
    }
    return words;
}

std::string TCodeDatabase::ContainsPattern(const std::string& word)
{
    // Escapes the backslash as well, since it is the escape character. For example, 50%_off
    // becomes %50\%\_off%.
    std::string pattern = "%";
    for (const char c : word) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

std::vector<TCodeRow> TCodeDatabase::Search(const std::string& keywords)
{
    const std::vector<std::string> words = Words(keywords);
    if (words.empty())
        return {};
    const TCodeSystemInfo& info = CodeSystemInfo(system_);
    std::string where;
    for (std::size_t i = 0; i < words.size(); ++i)
        where += std::string(i ? " AND " : "") + info.NameColumn + " LIKE :K" + to_string(i) + "keyword ESCAPE '\\'";
    TQueryGuard query(connection_);
    query->SetSQL(std::string("SELECT * FROM ") + info.Table + " WHERE " + where);
    for (std::size_t i = 0; i < words.size(); ++i)
        query->SetParam("K" + to_string(i) + "keyword", ContainsPattern(words[i]));
    std::vector<TCodeRow> result;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        TCodeRow row = ReadRow(rows, false);
        // Numeric rows with an id below 1 are left out, as in CategoryChildren.
        if (!info.Numeric || CategoryId(row.Code) >= 1)
            result.push_back(std::move(row));
    }
    return result;
}

// ---- the partner category table ------------------------------------------------------------

std::optional<TPartnerCategory> TCodeDatabase::ReadCategory(int id)
{
    TQueryGuard query(connection_);
    query->SetSQL("SELECT * FROM ZUDICategories WHERE CategoryId = :CategoryId");
    query->SetParam("CategoryId", id);
    TAbstractRecordset& rows = query->Open(true);
    if (rows.Eof())
        return std::nullopt;
    TPartnerCategory category;
    category.Id = FieldInteger(rows, "CategoryId");
    category.Name = FieldText(rows, "CategoryName");
    category.ParentId = FieldInteger(rows, "CategoryParentId");
    category.Level = FieldInteger(rows, "CategoryLevel");
    // Leaf holds only when LeafCategory is exactly 1.
    category.Leaf = FieldInteger(rows, "LeafCategory") == 1;
    category.CatalogCode = FieldText(rows, "CatalogCode");
    return category;
}

int TCodeDatabase::CountChildren(int id)
{
    TQueryGuard query(connection_);
    // Like the child count in listings, this leaves out a row that names itself as parent.
    query->SetSQL("SELECT COUNT(*) AS NumChilds FROM ZUDICategories WHERE CategoryParentId = :Id AND CategoryId <> :Id");
    query->SetParam("Id", id);
    return FieldInteger(query->Open(true), "NumChilds");
}

int TCodeDatabase::CountCategoryUsers(TAbstractDBConnection& catalog, int id)
{
    TQueryGuard query(catalog);
    // Counts across the whole catalog database, whatever the catalog code.
    query->SetSQL("SELECT COUNT(*) AS NumValues FROM CNumbers WHERE ClassId = " + to_string(kCategoriesClassId) +
                  " AND MemberId = " + to_string(kCategoryMemberId) + " AND NumberValue = :Id");
    query->SetParam("Id", id);
    return FieldInteger(query->Open(true), "NumValues");
}

int TCodeDatabase::CountOtherUsers(TAbstractDBConnection& catalog, const std::string& catalogCode, int exceptItem,
                                   int id)
{
    TQueryGuard query(catalog);
    // Limited to one catalog, leaving out the company item and ExceptItem.
    query->SetSQL("SELECT COUNT(*) AS NumValues FROM CNumbers WHERE CatalogCode = :CatalogCode AND ClassId = " +
                  to_string(kCategoriesClassId) + " AND MemberId = " + to_string(kCategoryMemberId) +
                  " AND ItemId <> " + to_string(kCompanyItemId) + " AND ItemId <> :ItemId AND NumberValue = :Id");
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("ItemId", exceptItem);
    query->SetParam("Id", id);
    return FieldInteger(query->Open(true), "NumValues");
}

void TCodeDatabase::WriteCategory(const std::string& sql, const TPartnerCategory& category, int storedId)
{
    TQueryGuard query(connection_);
    query->SetSQL(sql);
    query->SetParam("CatalogCode", category.CatalogCode);
    query->SetParam("CategoryLevel", category.Level);
    query->SetParam("CategoryName", category.Name);
    query->SetParam("CategoryParentId", category.ParentId);
    query->SetParam("LeafCategory", category.Leaf ? 1 : 0);
    query->SetParam("CategoryId", category.Id);
    // StoredId is bound only when nonzero: the INSERT has no :StoredId, and the UPDATE needs it.
    if (storedId != 0)
        query->SetParam("StoredId", storedId);
    query->ExecSQL();
}

TCategoryUpkeep TCodeDatabase::AddCategory(const TPartnerCategory& category)
{
    if (ReadCategory(category.Id))
        return TCategoryUpkeep::IdTaken;
    WriteCategory("INSERT INTO ZUDICategories (CatalogCode, CategoryLevel, CategoryName, CategoryParentId, "
                  "LeafCategory, CategoryId) VALUES (:CatalogCode, :CategoryLevel, :CategoryName, "
                  ":CategoryParentId, :LeafCategory, :CategoryId)",
                  category, 0);
    return TCategoryUpkeep::Done;
}

TCategoryUpkeep TCodeDatabase::UpdateCategory(int storedId, const TPartnerCategory& category, int users)
{
    if (!ReadCategory(storedId))
        return TCategoryUpkeep::NotFound;
    // A new id is refused while the old one has children, which point at it through
    // CategoryParentId, or users, which hold it as a value. With the id unchanged, neither of
    // these blocks the update.
    if (category.Id != storedId) {
        if (ReadCategory(category.Id))
            return TCategoryUpkeep::IdTaken;
        if (CountChildren(storedId) > 0)
            return TCategoryUpkeep::HasChildren;
        if (users > 0)
            return TCategoryUpkeep::InUse;
    }
    WriteCategory("UPDATE ZUDICategories SET CatalogCode = :CatalogCode, CategoryLevel = :CategoryLevel, "
                  "CategoryName = :CategoryName, CategoryParentId = :CategoryParentId, LeafCategory = :LeafCategory, "
                  "CategoryId = :CategoryId WHERE CategoryId = :StoredId",
                  category, storedId);
    return TCategoryUpkeep::Done;
}

TCategoryUpkeep TCodeDatabase::DeleteCategory(int id, int users)
{
    if (!ReadCategory(id))
        return TCategoryUpkeep::NotFound;
    // Checks run in order: existence, then children, then the users the caller counted.
    if (CountChildren(id) > 0)
        return TCategoryUpkeep::HasChildren;
    if (users > 0)
        return TCategoryUpkeep::InUse;
    TQueryGuard query(connection_);
    query->SetSQL("DELETE FROM ZUDICategories WHERE CategoryId = :CategoryId");
    query->SetParam("CategoryId", id);
    query->ExecSQL();
    return TCategoryUpkeep::Done;
}
