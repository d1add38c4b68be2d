// TTolvexObject: reading, setting and removing member values in memory,
// with the fallbacks of language-dependent members.
#include "storage/TolvexObject.h"

#include "storage/AbstractCatalog.h"
#include "common/MemberTypes.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCItem.h"
#include "storage/CatalogTables.h"
#include "storage/MemberValueText.h"
#include "storage/TolvexObjectContext.h"

#include <algorithm>

namespace {

constexpr const char* kDefaultPassCode = "DEF";

// True for the language-less code and the "DEF" pass code. These two entries follow the default
// language in MirrorDefaultLanguage, and writing either of them skips ClearForeignLanguages.
bool IsNoOrDefaultPass(const std::string& lang)
{
    return lang == kNoLanguageCode || lang == kDefaultPassCode;
}

// Searches linearly for an exact match on member, index and language, and returns the first match.
// The pointer points into the vector, so any push_back or erase on that vector makes it invalid;
// callers must finish with it before they add or remove values.
template <class TValue>
TValue* Find(std::vector<TValue>& list, int memberId, const std::string& lang, int index)
{
    for (TValue& value : list)
        if (value.MemberId == memberId && value.IndexId == index && value.LangCode == lang)
            return &value;
    return nullptr;
}

// The index is ignored here: a value at any index of that language counts, even one with empty
// text or zero.
template <class TValue>
bool HasMemberValue(const std::vector<TValue>& list, int memberId, const std::string& lang)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const TValue& v) { return v.MemberId == memberId && v.LangCode == lang; });
}

// Removes the values that Match selects; true when one was removed.
template <class TValue, class TMatch>
bool RemoveValues(std::vector<TValue>& list, TMatch match)
{
    // remove_if moves the kept values to the front in their old order. Comparing its result with
    // end() tells whether anything matched before erase shrinks the vector.
    const auto end = std::remove_if(list.begin(), list.end(), match);
    const bool removed = end != list.end();
    list.erase(end, list.end());
    return removed;
}

// Swaps the two index numbers on every value of the member, in all languages at once. For example,
// values at 1 and 3 become 3 and 1; if only index 1 exists, it moves to 3. After a change the
// whole vector is re-sorted by member and index, and the stable sort keeps languages that share a
// member and index in their previous order.
template <class TValue>
bool SwapIndexes(std::vector<TValue>& list, int memberId, int index1, int index2)
{
    bool changed = false;
    for (TValue& value : list) {
        if (value.MemberId != memberId)
            continue;
        if (value.IndexId == index1) {
            value.IndexId = index2;
            changed = true;
        } else if (value.IndexId == index2) {
            value.IndexId = index1;
            changed = true;
        }
    }
    if (changed)
        std::stable_sort(list.begin(), list.end(), [](const TValue& a, const TValue& b) {
            return a.MemberId != b.MemberId ? a.MemberId < b.MemberId : a.IndexId < b.IndexId;
        });
    return changed;
}

// Gaps are not filled. Values at 0 and 5 give 6, and a member with no value in that language gives
// 0.
template <class TValue>
int HighestIndexPlusOne(const std::vector<TValue>& list, int memberId, const std::string& lang)
{
    int next = 0;
    for (const TValue& value : list)
        if (value.MemberId == memberId && value.LangCode == lang)
            next = std::max(next, value.IndexId + 1);
    return next;
}

}  // namespace

TMemberStringValue* TTolvexObject::FindString(int memberId, const std::string& lang, int index)
{
    return Find(stringValues_, memberId, lang, index);
}

TMemberNumberValue* TTolvexObject::FindNumber(int memberId, const std::string& lang, int index)
{
    return Find(numberValues_, memberId, lang, index);
}

// Numbers selects numberValues_ instead of stringValues_; the caller picks it from the member's
// type.
int TTolvexObject::NextIndex(int memberId, const std::string& lang, bool numbers) const
{
    return numbers ? HighestIndexPlusOne(numberValues_, memberId, lang)
                   : HighestIndexPlusOne(stringValues_, memberId, lang);
}

// ---- reading ---------------------------------------------------------------------

const std::string* TTolvexObject::LookupString(int memberId, std::uint8_t flags, const std::string& lang, int index)
{
    // LangKey and IndexKey turn the requested language and index into the stored key according to
    // the member flags; scratch is the string LangKey is given to work with and lives until the
    // lookup ends. The returned pointer points into stringValues_.
    std::string scratch;
    const TMemberStringValue* value =
        FindString(memberId, LangKey(flags, lang, scratch), IndexKey(flags, index));
    return value ? &value->Value : nullptr;
}

// A non-empty result is returned as it is. An empty or missing result becomes the class
// definition's InitValue, but only for a member that is not multiple and only when a class
// definition exists; otherwise it stays empty.
std::string TTolvexObject::StringWithInitValue(int memberId, std::uint8_t flags, const std::string* result)
{
    if ((result && !result->empty()) || (flags & mfIsMultiple) || !classDefinition_)
        return result ? *result : std::string();
    return classDefinition_->GetInitValue(memberId);
}

std::string TTolvexObject::GetStringById(int memberId, const std::string& lang, int index)
{
    // Member id 0 returns empty text without loading the object.
    if (memberId == 0)
        return {};
    LoadIfNeeded();
    // The stored values are read in place; only the text returned is copied.
    const std::uint8_t flags = MemberFlags(memberId);
    const std::string* stored = LookupString(memberId, flags, lang, index);
    if (stored && !stored->empty())
        return *stored;
    std::string result;
    // This fallback applies only to members that are both multi-language and flagged to use the
    // default language for empty values. Each step already substitutes the InitValue, so the
    // language-less lookup runs only when both the default-language text and the InitValue are
    // empty.
    if ((flags & mfUseDefLangForNull) && (flags & mfIsMultiLang)) {
        // Fallback lookups end with the InitValue, so a member that is not
        // multiple and has one never reaches "XXX".
        const std::string defaultLang = context_.GetDefaultLangCode();
        if (lang != defaultLang)
            result = StringWithInitValue(memberId, flags, LookupString(memberId, flags, defaultLang, index));
        if (result.empty() && lang != kNoLanguageCode)
            result = StringWithInitValue(memberId, flags, LookupString(memberId, flags, kNoLanguageCode, index));
    }
    // Without the fallback flags, or when every fallback came back empty, the InitValue rule is
    // the last resort.
    return result.empty() ? StringWithInitValue(memberId, flags, nullptr) : result;
}

// Zero is treated as "no value", so a stored 0 and a missing entry read alike. For example, if
// "en" holds 0 and the default language holds 5, reading "en" gives 5. The recursive call asks for
// the default language itself, so it recurses no further, and it has already applied the
// InitValue.
double TTolvexObject::GetNumberById(int memberId, const std::string& lang, int index)
{
    if (memberId == 0)
        return 0;
    LoadIfNeeded();
    const std::uint8_t flags = MemberFlags(memberId);
    std::string scratch;
    const TMemberNumberValue* value =
        FindNumber(memberId, LangKey(flags, lang, scratch), IndexKey(flags, index));
    double result = value ? value->Value : 0;
    if (result == 0 && (flags & mfUseDefLangForNull) && (flags & mfIsMultiLang)) {
        const std::string defaultLang = context_.GetDefaultLangCode();
        if (lang != defaultLang)
            result = GetNumberById(memberId, defaultLang, index);
    }
    // The InitValue text is parsed with ReadFloat, only for single-valued members and only when
    // every lookup gave 0.
    if (result == 0 && !(flags & mfIsMultiple) && classDefinition_)
        result = TMemberValueText::ReadFloat(classDefinition_->GetInitValue(memberId));
    return result;
}

int TTolvexObject::GetIntegerById(int memberId, const std::string& lang, int index)
{
    return TMemberValueText::TruncateToInt(GetNumberById(memberId, lang, index));
}

bool TTolvexObject::GetBooleanById(int memberId, const std::string& lang, int index)
{
    return GetIntegerById(memberId, lang, index) != 0;
}

// Member types at or above kFirstIntegerMemberType are kept in numberValues_ and all others in
// stringValues_; every method in this file splits the two the same way. No fallback or InitValue
// is considered here.
bool TTolvexObject::HasValueById(int memberId, const std::string& lang)
{
    if (memberId == 0)
        return false;
    LoadIfNeeded();
    const std::string normalised = NormaliseLang(memberId, lang);
    return MemberType(memberId) >= kFirstIntegerMemberType ? HasMemberValue(numberValues_, memberId, normalised)
                                                           : HasMemberValue(stringValues_, memberId, normalised);
}

// True when a read in this language would fall back to the default language. That requires the
// member to use the default-language fallback, the language not to be the default one, and the
// member's own entry to be missing, zero or empty. A single-valued member is looked up at index 0
// whatever index was asked for.
bool TTolvexObject::IsDefaultLangValueById(int memberId, const std::string& langCode, int index)
{
    const std::string lang = NormalLangCode(langCode);
    if (memberId == 0 || lang == context_.GetDefaultLangCode() || !(MemberFlags(memberId) & mfUseDefLangForNull))
        return false;
    LoadIfNeeded();
    if (!(MemberFlags(memberId) & mfIsMultiple))
        index = 0;
    if (MemberType(memberId) >= kFirstIntegerMemberType) {
        const TMemberNumberValue* value = FindNumber(memberId, lang, index);
        return !value || value->Value == 0;
    }
    const TMemberStringValue* value = FindString(memberId, lang, index);
    return !value || value->Value.empty();
}

// Types above kFirstIntegerMemberType up to kLastIntegerMemberType are written as truncated
// integers, fraction and amount types use the general number format, and every remaining type is
// written as a short date.
std::string TTolvexObject::NumberText(const TMemberNumberValue& value) const
{
    const int type = value.MemberType;
    if (type > kFirstIntegerMemberType && type <= kLastIntegerMemberType)
        return std::to_string(TMemberValueText::TruncateToInt(value.Value));
    if (type == kFractionNumberMemberType || type == kAmountMemberType)
        return TMemberValueText::FormatGeneral(value.Value);
    return TMemberValueText::FormatShortDate(value.Value);
}

// Values are listed in vector order for the normalised language, and indexes is optional. For
// numbers, an index is recorded before the type filter, so a number whose type the filter rejects
// adds an index but no text.
void TTolvexObject::GetValuesById(int memberId, const std::string& lang, std::vector<std::string>* indexes,
                                  std::vector<std::string>& values)
{
    values.clear();
    if (indexes)
        indexes->clear();
    if (memberId == 0)
        return;
    LoadIfNeeded();
    const std::string normalised = NormaliseLang(memberId, lang);
    auto addIndex = [&](int index) {
        if (indexes)
            indexes->push_back(std::to_string(index));
    };
    if (MemberType(memberId) < kFirstIntegerMemberType) {
        for (const TMemberStringValue& value : stringValues_)
            if (value.MemberId == memberId && value.LangCode == normalised) {
                addIndex(value.IndexId);
                values.push_back(value.Value);
            }
        return;
    }
    for (const TMemberNumberValue& value : numberValues_)
        if (value.MemberId == memberId && value.LangCode == normalised) {
            addIndex(value.IndexId);
            const int type = value.MemberType;
            if ((type > kFirstIntegerMemberType && type <= kLastIntegerMemberType) ||
                type == kFractionNumberMemberType || type == kAmountMemberType || type > kFirstDateMemberType)
                values.push_back(NumberText(value));
        }
}

// Indexes come back as decimal text in stored order. Unlike the other readers, there is no check
// for member id 0 here.
void TTolvexObject::GetValueIndexes(int memberId, const std::string& lang, std::vector<std::string>& list)
{
    LoadIfNeeded();
    list.clear();
    const std::string normalised = NormaliseLang(memberId, lang);
    if (MemberType(memberId) >= kFirstIntegerMemberType) {
        for (const TMemberNumberValue& value : numberValues_)
            if (value.MemberId == memberId && value.LangCode == normalised)
                list.push_back(std::to_string(value.IndexId));
    } else {
        for (const TMemberStringValue& value : stringValues_)
            if (value.MemberId == memberId && value.LangCode == normalised)
                list.push_back(std::to_string(value.IndexId));
    }
}

// ---- setting ---------------------------------------------------------------------

void TTolvexObject::SetStringById(int memberId, const std::string& lang, const std::string& value, int index)
{
    // Member id 0 is ignored, and so is any member typed as a number: number members are written
    // only through SetNumberById.
    if (memberId == 0)
        return;
    LoadIfNeeded();
    const int type = MemberType(memberId);
    if (type >= kFirstIntegerMemberType)
        return;
    // Normalise decides the stored language and index for this member. An entry already at that
    // key is updated in place, even to empty text, and stays in the list.
    TKey key = Normalise(memberId, lang, index);
    if (TMemberStringValue* existing = FindString(memberId, key.lang, key.index)) {
        UpdateExistingString(*existing, memberId, key, value);
        return;
    }
    // Empty text never creates a new entry.
    if (value.empty())
        return;
    const std::uint8_t flags = MemberFlags(memberId);
    // For a multiple member the requested index is replaced by the next free one, so with values
    // at 0 and 1 the new text goes to 2. With mfIsUniqueInArray set, text already present in that
    // language is not added a second time.
    if (flags & mfIsMultiple) {
        key.index = NextIndex(memberId, key.lang, false);
        if ((flags & mfIsUniqueInArray) &&
            std::any_of(stringValues_.begin(), stringValues_.end(), [&](const TMemberStringValue& v) {
                return v.MemberId == memberId && v.LangCode == key.lang && v.Value == value;
            }))
            return;
    }
    TMemberStringValue added;
    added.MemberId = memberId;
    added.MemberType = type;
    added.IndexId = key.index;
    added.LangCode = key.lang;
    added.Value = value;
    stringValues_.push_back(std::move(added));
    modified_ = true;
}

// The text is stored first because MirrorDefaultLanguage reads this entry again and compares it
// with the default language's text.
void TTolvexObject::UpdateExistingString(TMemberStringValue& value, int memberId, const TKey& key,
                                         const std::string& text)
{
    if (value.Value != text) {
        value.Value = text;
        modified_ = true;
    }
    const std::uint8_t flags = MemberFlags(memberId);
    if ((flags & mfIsMultiLang) && (flags & mfUseDefLangForNull))
        MirrorDefaultLanguage(memberId, key, text);
    // Only when writing a real language while a catalog is open are the same index's values in
    // languages that catalog lacks emptied.
    if ((flags & mfIsMultiLang) && !IsNoOrDefaultPass(key.lang) && context_.GetOpenCatalog())
        ClearForeignLanguages(memberId, key.index);
}

// The default language's text shows through in the other languages: a
// language that repeats it stores the empty text, and "XXX" and "DEF"
// follow the default language.
void TTolvexObject::MirrorDefaultLanguage(int memberId, const TKey& key, const std::string& text)
{
    const std::string defaultLang = context_.GetDefaultLangCode();
    // When writing a language other than the default, nothing happens unless both this language's
    // entry and the default-language entry exist at the same index.
    if (key.lang != defaultLang) {
        const TMemberStringValue* defaultValue = FindString(memberId, defaultLang, key.index);
        TMemberStringValue* value = FindString(memberId, key.lang, key.index);
        if (!defaultValue || !value)
            return;
        if (!IsNoOrDefaultPass(key.lang)) {
            // Storing empty text here lets readers fall back to the default language's text.
            if (text == defaultValue->Value)
                value->Value.clear();
        } else {
            // The language-less and "DEF" entries are overwritten with the default text, replacing
            // the text that was just written to them.
            value->Value = defaultValue->Value;
        }
        return;
    }
    // Writing the default language copies its text into the existing language-less and "DEF"
    // entries of that index; no missing entry is created.
    for (TMemberStringValue& value : stringValues_)
        if (value.MemberId == memberId && value.IndexId == key.index && IsNoOrDefaultPass(value.LangCode))
            value.Value = text;
}

// The caller has checked that GetOpenCatalog returns a catalog. Matching values are emptied, not
// removed, so their entries remain.
void TTolvexObject::ClearForeignLanguages(int memberId, int index)
{
    TAbstractCatalog* catalog = context_.GetOpenCatalog();
    for (TMemberStringValue& value : stringValues_)
        if (value.MemberId == memberId && value.IndexId == index && value.LangCode != kNoLanguageCode &&
            !catalog->HasLanguage(value.LangCode))
            value.Value.clear();
}

// Unlike SetStringById, the member type is not checked here. Any existing entry is overwritten,
// including with 0, and keeps its place in the list.
void TTolvexObject::SetNumberById(int memberId, const std::string& lang, double value, int index)
{
    if (memberId == 0)
        return;
    LoadIfNeeded();
    TKey key = Normalise(memberId, lang, index);
    if (TMemberNumberValue* existing = FindNumber(memberId, key.lang, key.index)) {
        if (existing->Value != value) {
            existing->Value = value;
            modified_ = true;
        }
        return;
    }
    // Zero never creates a new entry, just as empty text does not for strings.
    if (value == 0)
        return;
    const std::uint8_t flags = MemberFlags(memberId);
    if (flags & mfIsMultiple) {
        key.index = NextIndex(memberId, key.lang, true);
        if ((flags & mfIsUniqueInArray) &&
            std::any_of(numberValues_.begin(), numberValues_.end(), [&](const TMemberNumberValue& v) {
                return v.MemberId == memberId && v.LangCode == key.lang && v.Value == value;
            }))
            return;
    }
    TMemberNumberValue added;
    added.MemberId = memberId;
    added.MemberType = MemberType(memberId);
    added.IndexId = key.index;
    added.LangCode = key.lang;
    added.Value = value;
    numberValues_.push_back(std::move(added));
    modified_ = true;
}

void TTolvexObject::SetBooleanById(int memberId, const std::string& lang, bool value, int index)
{
    // Writing false where no entry exists adds nothing, because 0 is not stored as a new value.
    SetNumberById(memberId, lang, value ? 1 : 0, index);
}

// ---- removing and reordering -------------------------------------------------------

void TTolvexObject::DeleteValueById(int memberId, const std::string& lang, int index)
{
    // Only the single entry at the normalised language and index is removed. Other languages, and
    // the entries readers fall back to, stay as they are.
    if (memberId == 0)
        return;
    LoadIfNeeded();
    const TKey key = Normalise(memberId, lang, index);
    auto atKey = [&](const TMemberValue& v) {
        return v.MemberId == memberId && v.LangCode == key.lang && v.IndexId == key.index;
    };
    const bool removed = MemberType(memberId) >= kFirstIntegerMemberType ? RemoveValues(numberValues_, atKey)
                                                                  : RemoveValues(stringValues_, atKey);
    if (removed)
        modified_ = true;
}

// Every entry of that language whose text equals the given value is removed, at any index, and the
// index parameter is ignored. The remaining indexes are not renumbered, so gaps stay. The result
// is always true.
bool TTolvexObject::DeleteStringValueById(int memberId, const std::string& lang, const std::string& value, int)
{
    if (memberId == 0)
        return true;
    LoadIfNeeded();
    const std::string normalised = NormaliseLang(memberId, lang);
    if (RemoveValues(stringValues_, [&](const TMemberStringValue& v) {
            return v.MemberId == memberId && v.LangCode == normalised && v.Value == value;
        }))
        modified_ = true;
    return true;
}

bool TTolvexObject::DeleteNumberValueById(int memberId, const std::string& lang, double value, int)
{
    if (memberId == 0)
        return true;
    LoadIfNeeded();
    const std::string normalised = NormaliseLang(memberId, lang);
    // The loop walks from the back so that erasing an element never shifts an element still to be
    // visited. Every matching value goes, not only the first.
    for (std::size_t i = numberValues_.size(); i-- > 0;) {
        const TMemberNumberValue& candidate = numberValues_[i];
        if (candidate.MemberId != memberId || candidate.LangCode != normalised || candidate.Value != value)
            continue;
        // The value of a sub-object member is the instance id of the sub-object it refers to.
        if (candidate.MemberType == kSubObjectMemberType) {
            const int subInstanceId = TMemberValueText::TruncateToInt(candidate.Value);
            // A sub-object that cannot go keeps its reference, and so do the
            // remaining matches: no sub-object loses its rows while referred to.
            if (!DeleteSubObject(subInstanceId))
                return false;
            // The item would otherwise write the cached sub-object back.
            if (ownerItem_ && subInstanceId != instanceId_ && ownerItem_->FindObjectByInstance(subInstanceId))
                ownerItem_->DeleteObject(subInstanceId);
        }
        numberValues_.erase(numberValues_.begin() + static_cast<std::ptrdiff_t>(i));
        modified_ = true;
    }
    return true;
}

// An empty language clears the member in every language. The member's entries are removed from
// both vectors, whatever its type.
void TTolvexObject::ClearMemberById(int memberId, const std::string& lang)
{
    if (memberId == 0)
        return;
    LoadIfNeeded();
    const std::string target = lang.empty() ? lang : NormaliseLang(memberId, lang);
    auto inLanguage = [&](const TMemberValue& v) {
        return v.MemberId == memberId && (target.empty() || v.LangCode == target);
    };
    const bool removedNumbers = RemoveValues(numberValues_, inLanguage);
    const bool removedStrings = RemoveValues(stringValues_, inLanguage);
    if (removedNumbers || removedStrings)
        modified_ = true;
}

// Entries with empty text or zero are counted too.
int TTolvexObject::GetValueCountById(int memberId, const std::string& lang)
{
    if (memberId == 0)
        return 0;
    LoadIfNeeded();
    const std::string normalised = NormaliseLang(memberId, lang);
    auto inLanguage = [&](const TMemberValue& v) { return v.MemberId == memberId && v.LangCode == normalised; };
    return static_cast<int>(MemberType(memberId) >= kFirstIntegerMemberType
                                ? std::count_if(numberValues_.begin(), numberValues_.end(), inLanguage)
                                : std::count_if(stringValues_.begin(), stringValues_.end(), inLanguage));
}

// Swapping a member's indexes affects all of its languages, and the indexes are used as given,
// with no normalisation.
void TTolvexObject::ExchangeIndexesById(int memberId, int index1, int index2)
{
    if (memberId == 0 || index1 == index2)
        return;
    LoadIfNeeded();
    const bool changed = MemberType(memberId) >= kFirstIntegerMemberType
                             ? SwapIndexes(numberValues_, memberId, index1, index2)
                             : SwapIndexes(stringValues_, memberId, index1, index2);
    if (changed)
        modified_ = true;
}
