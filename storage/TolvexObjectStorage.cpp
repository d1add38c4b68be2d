// TTolvexObject: loading and saving the values, the instance id and the
// CObjectInstances row, and sub-objects.
#include "storage/TolvexObject.h"

#include "storage/AbstractCatalog.h"
#include "common/CommonFunctions.h"
#include "common/MemberTypes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCItem.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/CatalogTables.h"
#include "storage/IdRanges.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObjectContext.h"
#include "storage/TolvexObjectFields.h"
#include "storage/UnitOfWorkScope.h"

namespace {


// Binds the parameters that name the rows of one object. The ids are bound,
// not written into the text, so that the statement is prepared once for all
// objects.
void BindObject(TAbstractDBQuery& query, const std::string& catalogCode, int itemId, int classId, int instanceId)
{
    query.SetParam("CatalogCode", catalogCode);
    query.SetParam("ItemId", itemId);
    query.SetParam("ClassId", classId);
    query.SetParam("InstanceId", instanceId);
}

// The key columns shared by every value table; each insert appends its own value column and
// parameter, so both lists must keep the same order.
const char* const kInsertText =
    "( CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, MemberType, ";
const char* const kInsertValues =
    " ) VALUES( :CatalogCode, :ItemId, :ClassId, :InstanceId, :MemberId, :LangCode, :IndexId, :MemberType, ";

// Callers pass the linked item id here, so values are written under the data item.
void BindValueKey(TAbstractDBQuery& query, const std::string& catalogCode, int itemId, int classId,
                  int instanceId, const TMemberValue& value)
{
    query.SetParam("CatalogCode", catalogCode);
    query.SetParam("ItemId", itemId);
    query.SetParam("ClassId", classId);
    query.SetParam("InstanceId", instanceId);
    query.SetParam("MemberId", value.MemberId);
    query.SetParam("LangCode", value.LangCode);
    query.SetParam("IndexId", value.IndexId);
    query.SetParam("MemberType", value.MemberType);
}

}  // namespace

// ---- loading -----------------------------------------------------------------------

void TTolvexObject::Load()
{
    // Both value lists are emptied first, so a reload never keeps values from before.
    modified_ = false;
    stringValues_.clear();
    numberValues_.clear();
    // The row tells the data item even of an object that has no instance
    // yet: its first save must write under the data item, never under a
    // further placement.
    LoadItemRow();
    // An object without an instance id has nothing stored; it counts as loaded and empty.
    if (instanceId_ == 0) {
        loaded_ = true;
        return;
    }
    // An owner item with a value cache serves the values without any query.
    if (ownerItem_ && ownerItem_->HasValueCache()) {
        CopyFromValueCaches();
        loaded_ = true;
        return;
    }
    // Only the tables the class definition declares are read; without a class definition the
    // object loads empty.
    if (classDefinition_) {
        if (classDefinition_->HasStrings())
            LoadValueTable("CStrings", "StringValue", false);
        if (classDefinition_->HasTexts())
            LoadValueTable("CText", "TextValue", false);
        if (classDefinition_->HasNumbers())
            LoadValueTable("CNumbers", "NumberValue", true);
        if (classDefinition_->HasDates())
            LoadValueTable("CDates", "DateValue", true);
    }
    loaded_ = true;
}

void TTolvexObject::CopyFromValueCaches()
{
    // The cache holds values of all instances of the item, so only this instance's entries in kept
    // languages are copied; the member type comes from the cache entry.
    for (const TCachedStringValue& cached : ownerItem_->GetStringCache()) {
        if (cached.InstanceId != instanceId_ || !context_.IsLanguageKept(cached.LangCode))
            continue;
        TMemberStringValue value;
        value.MemberId = cached.MemberId;
        value.MemberType = cached.MemberType;
        value.IndexId = cached.IndexId;
        value.LangCode = NormalLangCode(cached.LangCode);
        value.Value = cached.Value;
        stringValues_.push_back(std::move(value));
    }
    for (const TCachedNumberValue& cached : ownerItem_->GetNumberCache()) {
        if (cached.InstanceId != instanceId_ || !context_.IsLanguageKept(cached.LangCode))
            continue;
        TMemberNumberValue value;
        value.MemberId = cached.MemberId;
        value.MemberType = cached.MemberType;
        value.IndexId = cached.IndexId;
        value.LangCode = NormalLangCode(cached.LangCode);
        value.Value = cached.Value;
        numberValues_.push_back(std::move(value));
    }
}

void TTolvexObject::LoadValueTable(const std::string& table, const std::string& valueColumn, bool numbers)
{
    TQueryGuard query(*connection_);
    // Dates go into the number list as doubles, the same as numbers.
    query->SetSQL("SELECT * FROM " + table +
                  " WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = :ClassId"
                  " AND InstanceId = :InstanceId ORDER BY MemberId, IndexId");
    BindObject(*query, catalogCode_, linkedItemId_, classId_, instanceId_);
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        // The language is normalised before the kept-language check, so the check and the stored
        // value use one form.
        std::string lang = NormalLangCode(object_fields::ToText(rows.Field("LangCode")));
        if (!context_.IsLanguageKept(lang))
            continue;
        const int memberId = object_fields::ToInt(rows.Field("MemberId"));
        const int indexId = object_fields::ToInt(rows.Field("IndexId"));
        const TVariant field = rows.Field(valueColumn);
        if (numbers) {
            TMemberNumberValue value;
            value.MemberId = memberId;
            // The member type comes from the member id, not from the row.
            value.MemberType = MemberType(memberId);
            value.IndexId = indexId;
            value.LangCode = std::move(lang);
            value.Value = object_fields::ToDouble(field);
            numberValues_.push_back(std::move(value));
        } else {
            TMemberStringValue value;
            value.MemberId = memberId;
            value.MemberType = MemberType(memberId);
            value.IndexId = indexId;
            value.LangCode = std::move(lang);
            value.Value = object_fields::ToText(field);
            stringValues_.push_back(std::move(value));
        }
    }
    query->Close();
}

// ---- saving ------------------------------------------------------------------------

bool TTolvexObject::Save()
{
    // An unmodified object, or one with no item id, counts as saved without writing anything.
    if (!modified_ || itemId_ == 0)
        return true;
    // With no linked item, the object's own item is the data item.
    if (linkedItemId_ == 0)
        linkedItemId_ = itemId_;
    // The owner's cache would hold the values from before this save, so it is dropped.
    if (ownerItem_)
        ownerItem_->DropValueCache();
    // The rows are deleted and written again: all in one unit, so that a
    // failure half way leaves the stored values as they were.
    TUnitOfWorkScope unit(*connection_);
    unit.Enter("CObjectInstances");
    try {
        WriteRows();
        unit.Commit();
    } catch (...) {
        // The instance row this save wrote is undone with the rest.
        MarkInstanceRowDirty();
        throw;
    }
    // Modified stays set: the object counts as modified until it is loaded again.
    return true;
}

void TTolvexObject::WriteRows()
{
    // The instance row is written before the value rows.
    SaveInstanceRow();
    // Only an object without an owner item marks the items as changed here.
    if (!ownerItem_)
        MarkItemChanged(*connection_, catalogCode_, itemId_, linkedItemId_);
    if (!classDefinition_)
        return;
    // Strings and texts share one list, so both tables are emptied before any of its values is
    // written.
    if (classDefinition_->HasStrings() || classDefinition_->HasTexts()) {
        if (classDefinition_->HasStrings())
            DeleteValueRows("CStrings");
        if (classDefinition_->HasTexts())
            DeleteValueRows("CText");
        WriteTextRows();
    }
    if (classDefinition_->HasNumbers() || classDefinition_->HasDates()) {
        if (classDefinition_->HasNumbers())
            DeleteValueRows("CNumbers");
        if (classDefinition_->HasDates())
            DeleteValueRows("CDates");
        WriteNumberRows();
    }
}

void TTolvexObject::MarkItemChanged(TAbstractDBConnection& connection, const std::string& catalogCode, int itemId,
                                    int linkedItemId)
{
    // The rows "ItemId = I OR LinkedItemId = L", written so that SQLite
    // finds both kinds by index instead of reading the whole catalog.
    TQueryGuard query(connection);
    // For item 5 with linked item 3, item 5 and every item of the catalog whose LinkedItemId is 3
    // are marked unsynchronised.
    query->SetSQL("UPDATE Items SET IsSynchronized = 0, DateModified = :DateModified WHERE CatalogCode = "
                  ":CatalogCode AND ItemId IN (SELECT :ItemId UNION SELECT ItemId FROM Items "
                  "WHERE CatalogCode = :CatalogCode AND LinkedItemId = :LinkedItemId)");
    query->SetParam("DateModified", TDateTime{TMemberValueText::Now()});
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("ItemId", itemId);
    query->SetParam("LinkedItemId", linkedItemId);
    query->ExecSQL();
}

void TTolvexObject::DeleteValueRows(const std::string& table)
{
    TQueryGuard query(*connection_);
    query->SetSQL("DELETE FROM " + table +
                  " WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND ClassId = :ClassId"
                  " AND InstanceID = :InstanceId");
    BindObject(*query, catalogCode_, linkedItemId_, classId_, instanceId_);
    query->ExecSQL();
}

void TTolvexObject::WriteTextRows()
{
    // One query per table, so that each keeps its prepared statement.
    TQueryGuard strings(*connection_);
    TQueryGuard texts(*connection_);
    strings->SetSQL(std::string("INSERT INTO CStrings") + kInsertText + "StringValue" + kInsertValues +
                    ":StringValue )");
    texts->SetSQL(std::string("INSERT INTO CText") + kInsertText + "TextValue" + kInsertValues + ":StringValue )");
    for (const TMemberStringValue& value : stringValues_) {
        // The member type decides the table: types above kLastStringMemberType go into CText.
        const bool isText = value.MemberType > kLastStringMemberType;
        // Only into a table this save has emptied, so that no row is written twice.
        if (value.Value.empty() || !(isText ? classDefinition_->HasTexts() : classDefinition_->HasStrings()))
            continue;
        TAbstractDBQuery& query = isText ? *texts : *strings;
        BindValueKey(query, catalogCode_, linkedItemId_, classId_, instanceId_, value);
        query.SetParam("StringValue", TCommonFunctions::AnsiToWide(value.Value));
        query.ExecSQL();
    }
}

void TTolvexObject::WriteNumberRows()
{
    TQueryGuard numbers(*connection_);
    TQueryGuard dates(*connection_);
    numbers->SetSQL(std::string("INSERT INTO CNumbers") + kInsertText + "NumberValue" + kInsertValues +
                    ":NumberValue )");
    dates->SetSQL(std::string("INSERT INTO CDates") + kInsertText + "DateValue" + kInsertValues + ":DateValue )");
    for (const TMemberNumberValue& value : numberValues_) {
        // Types above kLastFloatMemberType go into CDates; a value of 0 gets no row and is absent
        // on the next load.
        const bool isDate = value.MemberType > kLastFloatMemberType;
        if (value.Value == 0 || !(isDate ? classDefinition_->HasDates() : classDefinition_->HasNumbers()))
            continue;
        TAbstractDBQuery& query = isDate ? *dates : *numbers;
        BindValueKey(query, catalogCode_, linkedItemId_, classId_, instanceId_, value);
        // Dates are bound as date-times, numbers as plain doubles.
        if (isDate)
            query.SetParam("DateValue", TDateTime{value.Value});
        else
            query.SetParam("NumberValue", value.Value);
        query.ExecSQL();
    }
}

// ---- instance id and row -------------------------------------------------------------

bool TTolvexObject::InstanceRowExists(int instanceId) const
{
    // Looks the id up under the linked item, where the instance rows are written.
    return TTolvexObjectInstanceIds::IsStored(*connection_, catalogCode_, linkedItemId_, instanceId);
}

// The next "Instance" number plus 1000000 that no object of the item has:
// an item may already hold such an id, numbered as its highest plus 1.
int TTolvexObject::DrawFreeInstanceId()
{
    // The open catalog's sequences serve its own objects only: an object of
    // another catalog (one being created, say) draws from its own database.
    TAbstractCatalog* catalog = context_.GetOpenCatalog();
    // The open catalog is compared by its code with this object's catalog.
    const bool ofOpenCatalog = catalog && catalog->GetCatalogCode() == catalogCode_;
    auto draw = [&] {
        // Each call takes a new sequence number, so every draw in DrawFree tries a different id.
        const int number = ofOpenCatalog
                               ? catalog->GetConnectionFactory().NextSequenceId(catalogCode_, kInstanceSequence)
                               : connection_->NextSequenceId(catalogCode_, kInstanceSequence);
        return LocalIdFromSequence(number);
    };
    // Ids reserved by other objects of the same item count as taken, as do stored ones.
    return context_.PendingInstanceIds().DrawFree(draw, *connection_, catalogCode_, linkedItemId_);
}

void TTolvexObject::EnsureInstanceId()
{
    // An object keeps its id once it has one.
    if (instanceId_ != 0)
        return;
    // A new id has no row yet, so the instance row becomes due.
    instanceRowDirty_ = true;
    instanceId_ = DrawFreeInstanceId();
    // Until its row is written, no other route may number an object with it.
    HoldPendingInstanceId();
}

void TTolvexObject::SaveInstanceRow()
{
    // Nothing is written while the row is not due.
    if (!IsInstanceRowDue())
        return;
    if (instanceId_ != 0) {
        // An id that already has a stored row is not inserted again.
        if (InstanceRowExists(instanceId_))
            return;
    } else {
        // An object without an id gets one here, which also makes its row due.
        EnsureInstanceId();
    }
    TQueryGuard query(*connection_);
    query->SetSQL("INSERT INTO CObjectInstances( CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId ) "
                  "VALUES( :CatalogCode, :ItemId, :ClassId, :ParentInstanceId, :InstanceId )");
    BindObject(*query, catalogCode_, linkedItemId_, classId_, instanceId_);
    query->SetParam("ParentInstanceId", parentInstanceId_);
    query->ExecSQL();
    // Only a written row clears the due flag.
    instanceRowDirty_ = false;
}

// ---- clearing and sub-objects ----------------------------------------------------------

void TTolvexObject::ClearAll()
{
    // The object is known to be empty now: a later access must not load the
    // stored values back.
    if (!loaded_)
        LoadItemRow();
    // Marking the object loaded keeps LoadIfNeeded from reading the stored values back over the
    // empty lists.
    loaded_ = true;
    stringValues_.clear();
    numberValues_.clear();
    // The value lists are only cleared in memory until Save, but binary rows are deleted at once,
    // and only for a class that declares binary members.
    if (!classDefinition_ || !classDefinition_->HasBinary())
        return;
    TQueryGuard query(*connection_);
    query->SetSQL("DELETE FROM CBinary WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId"
                  " AND ClassId = :ClassId AND InstanceId = :InstanceId");
    BindObject(*query, catalogCode_, linkedItemId_, classId_, instanceId_);
    query->ExecSQL();
}

bool TTolvexObject::DeleteSubObject(int instanceId)
{
    // Id 0 names no sub-object, so there is nothing to delete.
    if (instanceId == 0)
        return true;
    TQueryGuard query(*connection_);
    query->SetSQL("SELECT * FROM CObjectInstances WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId "
                  "AND ParentInstanceId = :ParentInstanceId");
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", linkedItemId_);
    query->SetParam("ParentInstanceId", instanceId);
    const bool hasSubObjects = !query->Open(true).Eof();
    query->Close();
    // A sub-object that is itself the parent of other instances is not deleted.
    if (hasSubObjects)
        return false;
    query->SetSQL("SELECT COUNT(*) AS NumCount FROM CNumbers WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId "
                  "AND MemberType = " + std::to_string(kSubObjectMemberType) + " AND NumberValue = :InstanceId");
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", linkedItemId_);
    query->SetParam("InstanceId", instanceId);
    // Counts the CNumbers rows of sub-object member type that hold this id, across the whole item.
    const int references = object_fields::ToInt(query->Open(true).Field("NumCount"));
    query->Close();
    // Deletion goes ahead only when at most one member refers to the sub-object.
    if (references >= 2)
        return false;
    // All deletes run in one unit, so a failure in any table keeps the rows of every table.
    TUnitOfWorkScope unit(*connection_);
    unit.Enter("CObjectInstances");
    // Removes the instance's rows from every table in kObjectTables, whatever class wrote them.
    for (const char* table : kObjectTables) {
        query->SetSQL(std::string("DELETE FROM ") + table +
                      " WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId AND InstanceId = :InstanceId");
        query->SetParam("CatalogCode", catalogCode_);
        query->SetParam("ItemId", linkedItemId_);
        query->SetParam("InstanceId", instanceId);
        query->ExecSQL();
    }
    unit.Commit();
    return true;
}

TAbstractCObject* TTolvexObject::AddSubObject(const std::string& memberName, const std::string& classXmlTag,
                                              const std::string& lang)
{
    const int memberId = MemberIdOf(memberName);
    // Only a member of sub-object type can take a sub-object; any other name gives nullptr.
    if (memberId == 0 || MemberType(memberId) != kSubObjectMemberType)
        return nullptr;
    const int subClassId = context_.GetClassId(classXmlTag);
    if (subClassId == 0)
        return nullptr;
    // The parent is loaded and given an instance id first, because the sub-object is created with
    // that id as its parent.
    LoadIfNeeded();
    EnsureInstanceId();
    TAbstractCObject* subObject = nullptr;
    if (ownerItem_) {
        subObject = ownerItem_->CreateObject(subClassId, instanceId_);
    } else {
        TTolvexObjectFactory factory(context_);
        subObject = factory.CreateObjectTyped(linkedItemId_, subClassId, instanceId_, *connection_, catalogCode_).release();
    }
    // The member stores the sub-object's instance id as a number, the value DeleteSubObject counts
    // in CNumbers.
    if (subObject)
        SetNumberById(memberId, lang, subObject->GetInstanceId(), -1);
    return subObject;
}
