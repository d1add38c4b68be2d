/*
 * Loads class definitions and their members from the catalogs database once, on the first lookup,
 * and answers lookups by XML tag or by class id. LoadClasses reads all classes and sorts them by
 * tag without regard to ASCII case, then attaches each member row to its class. The list is built
 * in a local and moved into classes_ only at the end, under the shared class-definition lock.
 * GetClassId relies on that sort for its FindSorted search, while GetClassDefinition scans the
 * list linearly.
 */
#include "storage/ClassesList.h"

#include "common/AsciiText.h"
#include "common/ClassMember.h"
#include "storage/DatabaseResolver.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>

namespace {

// Compares two texts without regard to ASCII letter case: negative, 0 or positive.
int CompareText(const std::string& a, const std::string& b)
{
    // When the common prefix matches, the shorter text sorts first, e.g. "Item" < "itemx", while
    // "ITEM" equals "item".
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char x = static_cast<unsigned char>(ascii_text::LowerAscii(a[i]));
        const unsigned char y = static_cast<unsigned char>(ascii_text::LowerAscii(b[i]));
        // Bytes are compared as unsigned, so bytes above 127 sort after ASCII instead of as
        // negative values.
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int CompareClassTag(const TTolvexClassDefinition& entry, const std::string& tag)
{
    return CompareText(entry.ClassXmlTag(), tag);
}

// Returns the first definition with the id, or null when none has it.
TTolvexClassDefinition* FindById(const TTolvexObjectList<TTolvexClassDefinition>& classes, int classId)
{
    for (const auto& definition : classes.Items())
        if (definition->GetClassId() == classId)
            return definition.get();
    return nullptr;
}

// The flag columns of a member row and the flag each one sets.
struct TFlagColumn {
    const char* column;
    std::uint8_t flag;
};
// MemberOfRow reads only the columns listed here; a new flag column needs a row in this table.
const TFlagColumn kFlagColumns[] = {
    {"IsRequired", mfIsRequired},     {"IsList", mfIsList},
    {"IsOnlyList", mfIsOnlyList},     {"IsMultiple", mfIsMultiple},
    {"IsUniqueInArray", mfIsUniqueInArray}, {"IsMultiLang", mfIsMultiLang},
    {"UseDefLangForNull", mfUseDefLangForNull},
};

// A flag column counts only when it holds exactly 1.
bool HoldsOne(const TVariant& value)
{
    // Only integer 1, float 1.0, true or the text "1" count; "1.0", "true", null and any other
    // kind give false.
    switch (value.Kind()) {
    case TVariantKind::Integer: return value.AsInteger() == 1;
    case TVariantKind::Float: return value.AsFloat() == 1.0;
    case TVariantKind::Boolean: return value.AsBoolean();
    case TVariantKind::Text: return value.AsText() == "1";
    default: return false;
    }
}

std::unique_ptr<TClassMember> MemberOfRow(const TAbstractRecordset& rows)
{
    auto member = std::make_unique<TClassMember>();
    member->ClassId = FieldInteger(rows, "ClassId");
    member->MemberId = FieldInteger(rows, "MemberId");
    member->MemberType = FieldInteger(rows, "MemberType");
    member->Additional = FieldInteger(rows, "Additional");
    member->MemberXmlTag = FieldText(rows, "MemberXmlTag");
    member->Description = FieldText(rows, "Description");
    member->InitValue = FieldText(rows, "InitValue");
    member->AdditionalText = FieldText(rows, "AdditionalText");
    member->SqlText = FieldText(rows, "SqlText");
    // Each column holding 1 ORs its bit into the flags the member starts with.
    for (const TFlagColumn& flag : kFlagColumns)
        if (HoldsOne(rows.Field(flag.column)))
            member->Flags |= flag.flag;
    return member;
}

}  // namespace

TClassesList::TClassesList(TDatabaseResolver& databases) : databases_(databases) {}

int TClassesList::GetClassId(const std::string& classXmlTag)
{
    if (!loaded_)
        LoadClasses();
    const TTolvexClassDefinition* definition =
        classes_.FindSorted<std::string>(CompareClassTag, classXmlTag);
    return definition ? definition->GetClassId() : 0;
}

TTolvexClassDefinition* TClassesList::GetClassDefinition(int classId)
{
    if (!loaded_)
        LoadClasses();
    return FindById(classes_, classId);
}

void TClassesList::LoadClasses()
{
    // The first check skips the lock once loaded; the second stops a thread that waited on the
    // lock from reading everything again.
    if (loaded_)
        return;
    std::lock_guard<std::recursive_mutex> hold(TTolvexClassDefinition::ReadLock());
    if (loaded_)
        return;
    // classes_ never holds a half-read list, and loaded_ is set only after the move, so a failing
    // read leaves the list unloaded for a retry.
    TTolvexObjectList<TTolvexClassDefinition> classes;
    ReadClasses(classes);
    ReadMembers(classes);
    classes_ = std::move(classes);
    loaded_ = true;
}

void TClassesList::ReadClasses(TTolvexObjectList<TTolvexClassDefinition>& classes)
{
    TQueryGuard query(databases_.ConnectionFor(kCatalogsPrefix));
    query->SetSQL("SELECT * FROM GlobalClasses");
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        classes.Add(std::make_unique<TTolvexClassDefinition>(FieldInteger(rows, "ClassId"),
                                                             FieldText(rows, "ClassXmlTag"), &databases_));
    // stable_sort keeps database order among tags that differ only in case, such as "Item" and
    // "ITEM".
    std::stable_sort(classes.Items().begin(), classes.Items().end(), [](const auto& a, const auto& b) {
        return CompareText(a->ClassXmlTag(), b->ClassXmlTag()) < 0;
    });
}

void TClassesList::ReadMembers(TTolvexObjectList<TTolvexClassDefinition>& classes)
{
    TQueryGuard query(databases_.ConnectionFor(kCatalogsPrefix));
    // Ordering by ClassId groups each class's members together in OrderNum order; the subquery
    // drops members whose class row is missing.
    query->SetSQL("SELECT a.* FROM GlobalClassMembers a WHERE a.ClassId IN "
                  "(SELECT b.ClassId FROM GlobalClasses b) ORDER BY a.ClassId, a.OrderNum");
    TTolvexClassDefinition* definition = nullptr;
    bool first = true;
    int previousClassId = 0;
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next()) {
        std::unique_ptr<TClassMember> member = MemberOfRow(rows);
        // The class is looked up only when the id changes, so there is one scan per class rather
        // than per member; an id not in the list leaves definition null and its members are
        // dropped.
        if (first || member->ClassId != previousClassId)
            definition = FindById(classes, member->ClassId);
        first = false;
        previousClassId = member->ClassId;
        if (definition)
            definition->AddMember(std::move(member));
    }
}
