// TTolvexObject: construction, the operations by member tag, the item row
// and the normalisation of languages and indexes.
#include "storage/TolvexObject.h"

#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCItem.h"
#include "storage/AbstractDBConnection.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/TolvexObjectContext.h"
#include "storage/TolvexObjectFields.h"

#include <algorithm>

// classDefinition_ is looked up from the context once, by classId, and may be null; MemberType,
// MemberFlags and MemberIdOf then answer 0, and GetClassXmlTag returns an empty tag.
TTolvexObject::TTolvexObject(TTolvexObjectContext& context, int itemId, int classId, int instanceId,
                             const std::string& catalogCode, TAbstractDBConnection& connection)
    : context_(context),
      classId_(classId),
      itemId_(itemId),
      linkedItemId_(itemId),
      instanceId_(instanceId),
      classDefinition_(context.GetClassDefinition(classId)),
      connection_(&connection),
      catalogCode_(catalogCode)
{
}

std::unique_ptr<TTolvexObject> TTolvexObject::CreateFromItem(TTolvexObjectContext& context, TAbstractCItem& item,
                                                            int classId, int instanceId)
{
    // The item's getters are called here, so reading the item's row happens now rather than when
    // the object is first used.
    auto object = std::make_unique<TTolvexObject>(context, item.GetItemId(), classId, instanceId,
                                                  item.GetCatalogCode(), item.GetConnection());
    object->ownerItem_ = &item;
    object->linkedItemId_ = item.GetLinkedItemId();
    object->parentItemId_ = item.GetParentItemId();
    object->itemType_ = item.GetItemType();
    // The item reports visibility and the object keeps the inverse, the same sense as the
    // NotVisible column that LoadItemRow reads.
    object->notVisible_ = !item.IsVisible();
    // With this set, LoadItemRow returns at once and the three item-row getters never trigger Load
    // for these values.
    object->itemRowLoaded_ = true;
    // A clean instance row means IsInstanceRowDue is true only while instanceId_ is 0, given a
    // non-zero LinkedItemId.
    object->instanceRowDirty_ = false;
    object->callerOwned_ = true;
    return object;
}

// Releases the reservation made by HoldPendingInstanceId under the same catalog, item and id it
// was reserved with; objects that never reserved have pendingInstanceId_ 0 and release nothing.
TTolvexObject::~TTolvexObject()
{
    if (pendingInstanceId_ != 0)
        context_.PendingInstanceIds().Release(catalogCode_, pendingItemId_, pendingInstanceId_);
}

void TTolvexObject::HoldPendingInstanceId()
{
    // A second call must not reserve twice, since the destructor releases once; an object still
    // numbered 0 has nothing to reserve.
    if (pendingInstanceId_ != 0 || instanceId_ == 0)
        return;
    pendingInstanceId_ = instanceId_;
    // LinkedItemId is copied rather than read again at release, so a later LoadItemRow that
    // changes linkedItemId_ cannot make the release name another item.
    pendingItemId_ = linkedItemId_;
    context_.PendingInstanceIds().Reserve(catalogCode_, pendingItemId_, pendingInstanceId_);
}

// ---- members -------------------------------------------------------------------

int TTolvexObject::MemberType(int memberId) const
{
    return classDefinition_ ? classDefinition_->GetMemberType(memberId) : 0;
}

std::uint8_t TTolvexObject::MemberFlags(int memberId) const
{
    return classDefinition_ ? classDefinition_->GetMemberFlags(memberId) : 0;
}

int TTolvexObject::MemberIdOf(const std::string& memberName) const
{
    return classDefinition_ ? classDefinition_->GetMemberId(memberName) : 0;
}

// Returns by value because LangKey may hand back a reference into Scratch, which dies with this
// call.
std::string TTolvexObject::NormaliseLang(int memberId, const std::string& lang) const
{
    std::string scratch;
    return LangKey(MemberFlags(memberId), lang, scratch);
}

// Example: a member without mfIsMultiLang gets kNoLanguageCode for any Lang; a multi-language
// member given "DE" gets Lang itself, given "de" gets NormalLangCode("de") in Scratch. The static
// string, Lang or Scratch is returned, so the caller must keep Lang and Scratch alive while using
// the result.
const std::string& TTolvexObject::LangKey(std::uint8_t flags, const std::string& lang, std::string& scratch)
{
    static const std::string noLanguage = kNoLanguageCode;
    if (!(flags & mfIsMultiLang))
        return noLanguage;
    // Only lower-case ASCII letters force the conversion; digits, hyphens and upper-case letters
    // pass unchanged, so a code with no letters a to z is never copied.
    if (std::none_of(lang.begin(), lang.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return lang;
    scratch = NormalLangCode(lang);
    return scratch;
}

// Example: index 3 on a member without mfIsMultiple is kept under 0; on a multiple member it stays
// 3.
int TTolvexObject::IndexKey(std::uint8_t flags, int index)
{
    return (flags & mfIsMultiple) ? index : 0;
}

TTolvexObject::TKey TTolvexObject::Normalise(int memberId, const std::string& lang, int index) const
{
    return {NormaliseLang(memberId, lang), IndexKey(MemberFlags(memberId), index)};
}

void TTolvexObject::LoadIfNeeded()
{
    if (!loaded_)
        Load();
}

std::string TTolvexObject::GetClassXmlTag()
{
    // Without a class definition the flag stays false, so each call checks again and returns the
    // empty tag.
    if (!classXmlTagRead_ && classDefinition_) {
        classXmlTag_ = classDefinition_->GetClassXmlTag();
        classXmlTagRead_ = true;
    }
    return classXmlTag_;
}

// ---- the item row ----------------------------------------------------------------

void TTolvexObject::LoadItemRow()
{
    // Objects made by CreateFromItem, and objects whose row was already read, skip the query.
    if (itemRowLoaded_)
        return;
    TQueryGuard query(*connection_);
    // NotVisible is taken from the row of the linked item, not of this item's own row, so a link
    // placement shows or hides with its target.
    query->SetSQL("SELECT a.LinkedItemId, a.ParentItemId, (SELECT b.NotVisible FROM Items AS b WHERE "
                  "b.CatalogCode = a.CatalogCode AND b.ItemId = a.LinkedItemId) AS IsNotVisible, a.ItemType "
                  "FROM Items AS a WHERE a.CatalogCode = :CatalogCode AND a.ItemId = :ItemId");
    query->SetParam("CatalogCode", catalogCode_);
    query->SetParam("ItemId", itemId_);
    TAbstractRecordset& rows = query->Open(true);
    // When no Items row matches, the fields keep their earlier values (LinkedItemId equal to
    // ItemId for a fresh object), yet the row still counts as read, so the query is not repeated.
    if (!rows.Eof()) {
        linkedItemId_ = object_fields::ToInt(rows.Field("LinkedItemId"));
        parentItemId_ = object_fields::ToInt(rows.Field("ParentItemId"));
        itemType_ = object_fields::ToInt(rows.Field("ItemType"));
        // Only the stored value 1 counts as not visible; any other value, including 0, leaves the
        // object visible.
        notVisible_ = object_fields::ToInt(rows.Field("IsNotVisible")) == 1;
    }
    query->Close();
    itemRowLoaded_ = true;
}

int TTolvexObject::GetItemType()
{
    // When neither the item row nor the values were read, the whole object is loaded, not just the
    // item row; once loaded_ is true the field is returned as it stands even if itemRowLoaded_ is
    // still false.
    if (!itemRowLoaded_ && !loaded_)
        Load();
    return itemType_;
}

int TTolvexObject::GetParentItemId()
{
    if (!itemRowLoaded_ && !loaded_)
        Load();
    return parentItemId_;
}

int TTolvexObject::GetLinkedItemId()
{
    if (!itemRowLoaded_ && !loaded_)
        Load();
    return linkedItemId_;
}

void TTolvexObject::SetParentInstanceId(int parentInstanceId)
{
    // Only the instance row becomes due; modified_ is left unchanged, so this change alone does
    // not mark the values modified.
    parentInstanceId_ = parentInstanceId;
    instanceRowDirty_ = true;
}

bool TTolvexObject::IsEmpty()
{
    // Loads first, so an unread object is judged by its stored values and not by its empty lists.
    LoadIfNeeded();
    return stringValues_.empty() && numberValues_.empty();
}

// ---- operations by member tag ------------------------------------------------------

bool TTolvexObject::IsDefaultLangValue(const std::string& memberName, const std::string& lang, int index)
{
    // Each by-name operation resolves the tag through MemberIdOf, which yields 0 for an unknown
    // tag or a missing class definition; the ById variant then receives member 0.
    return IsDefaultLangValueById(MemberIdOf(memberName), lang, index);
}

bool TTolvexObject::HasValue(const std::string& memberName, const std::string& lang)
{
    return HasValueById(MemberIdOf(memberName), lang);
}

std::string TTolvexObject::GetString(const std::string& memberName, int index)
{
    // The variants without a Lang argument read the context's current language code at each call,
    // so values follow a change of the current language.
    return GetStringById(MemberIdOf(memberName), context_.GetCurrentLangCode(), index);
}

void TTolvexObject::SetString(const std::string& memberName, const std::string& value, int index)
{
    SetStringById(MemberIdOf(memberName), context_.GetCurrentLangCode(), value, index);
}

std::string TTolvexObject::GetLangString(const std::string& memberName, const std::string& lang, int index)
{
    return GetStringById(MemberIdOf(memberName), lang, index);
}

void TTolvexObject::SetLangString(const std::string& memberName, const std::string& lang,
                                  const std::string& value, int index)
{
    SetStringById(MemberIdOf(memberName), lang, value, index);
}

double TTolvexObject::GetNumber(const std::string& memberName, int index)
{
    return GetNumberById(MemberIdOf(memberName), context_.GetCurrentLangCode(), index);
}

double TTolvexObject::GetLangNumber(const std::string& memberName, const std::string& lang, int index)
{
    return GetNumberById(MemberIdOf(memberName), lang, index);
}

int TTolvexObject::GetInteger(const std::string& memberName, int index)
{
    return GetIntegerById(MemberIdOf(memberName), context_.GetCurrentLangCode(), index);
}

int TTolvexObject::GetLangInteger(const std::string& memberName, const std::string& lang, int index)
{
    return GetIntegerById(MemberIdOf(memberName), lang, index);
}

void TTolvexObject::SetNumber(const std::string& memberName, double value, int index)
{
    SetNumberById(MemberIdOf(memberName), context_.GetCurrentLangCode(), value, index);
}

void TTolvexObject::SetLangNumber(const std::string& memberName, const std::string& lang, double value, int index)
{
    SetNumberById(MemberIdOf(memberName), lang, value, index);
}

bool TTolvexObject::GetBoolean(const std::string& memberName, int index)
{
    return GetBooleanById(MemberIdOf(memberName), context_.GetCurrentLangCode(), index);
}

void TTolvexObject::SetBoolean(const std::string& memberName, bool value, int index)
{
    SetBooleanById(MemberIdOf(memberName), context_.GetCurrentLangCode(), value, index);
}

bool TTolvexObject::GetLangBoolean(const std::string& memberName, const std::string& lang, int index)
{
    return GetBooleanById(MemberIdOf(memberName), lang, index);
}

void TTolvexObject::SetLangBoolean(const std::string& memberName, const std::string& lang, bool value, int index)
{
    SetBooleanById(MemberIdOf(memberName), lang, value, index);
}

bool TTolvexObject::GetBinaryInfo(const std::string& memberName, const std::string& lang, int index,
                                  TBinaryDataInfo* info)
{
    return GetBinaryInfoById(MemberIdOf(memberName), lang, index, info);
}

bool TTolvexObject::GetBinaryData(const std::string& memberName, const std::string& lang, std::ostream& stream,
                                  int index, TBinaryDataInfo* info)
{
    return GetBinaryDataById(MemberIdOf(memberName), lang, stream, index, info);
}

void TTolvexObject::SetBinaryData(const std::string& memberName, const std::string& lang,
                                  const std::string& mimeType, std::istream& stream, int index,
                                  TBinaryDataInfo* info)
{
    SetBinaryDataById(MemberIdOf(memberName), lang, mimeType, stream, index, info);
}

void TTolvexObject::DeleteBinaryData(const std::string& memberName, const std::string& lang, int index)
{
    DeleteBinaryDataById(MemberIdOf(memberName), lang, index);
}

void TTolvexObject::GetValues(const std::string& memberName, std::vector<std::string>* indexes,
                              std::vector<std::string>& values)
{
    GetValuesById(MemberIdOf(memberName), context_.GetCurrentLangCode(), indexes, values);
}

void TTolvexObject::GetLangValues(const std::string& memberName, const std::string& lang,
                                  std::vector<std::string>* indexes, std::vector<std::string>& values)
{
    GetValuesById(MemberIdOf(memberName), lang, indexes, values);
}

void TTolvexObject::GetListChoices(const std::string& memberName, const std::string& lang,
                                   std::vector<std::string>& list)
{
    GetListChoicesById(MemberIdOf(memberName), lang, list);
}

void TTolvexObject::GetListChoicesById(int memberId, const std::string& lang, std::vector<std::string>& list)
{
    // The list is emptied first, so member 0 or a missing class definition leaves it empty rather
    // than holding earlier entries.
    list.clear();
    if (memberId != 0 && classDefinition_)
        classDefinition_->FillListChoices(memberId, lang, list);
}

bool TTolvexObject::DeleteStringValue(const std::string& memberName, const std::string& lang,
                                      const std::string& value, int index)
{
    return DeleteStringValueById(MemberIdOf(memberName), lang, value, index);
}

bool TTolvexObject::DeleteNumberValue(const std::string& memberName, const std::string& lang, double value,
                                      int index)
{
    return DeleteNumberValueById(MemberIdOf(memberName), lang, value, index);
}

void TTolvexObject::ClearMember(const std::string& memberName, const std::string& lang)
{
    ClearMemberById(MemberIdOf(memberName), lang);
}

void TTolvexObject::ExchangeIndexes(const std::string& memberName, int index1, int index2)
{
    ExchangeIndexesById(MemberIdOf(memberName), index1, index2);
}
