/*
 * Keeps the Locale tab's language list and default units, reading and writing them in the
 * "Languages" object and in catalog options through writes_. Load builds one row per stored
 * language code, each with a translated caption and a decoded native name, and sorts the rows by
 * caption. Add, Remove, SetDefault and the unit setters change only the in-memory rows and strings
 * and set modified_. Store writes everything back, with the codes in the list's current order.
 * Load, Add, Remove and SetDefault each leave exactly one row marked default whenever the list is
 * not empty.
 */
#include "editors/site/options/FrameOptionsLocalizeModel.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/References.h"

#include <algorithm>

namespace {

// The object id under which Load and Store look up the "Languages" object.
constexpr int kLanguagesReference = 601;

TFrameOptionsLocalizeModel::TLanguageRow Row(const std::string& code, bool isDefault)
{
    TReferences& references = RootObject->References();
    // The references keep native names as decimal character references.
    return {code, TTranslation::OrEnglish(Translation).Translate(references.GetLanguageName(code)),
            TCommonFunctions::DecodeCharRefs(references.GetLanguageNativeName(code)), isDefault};
}

}  // namespace

void TFrameOptionsLocalizeModel::Load()
{
    // Clearing first means a reload drops unsaved edits and starts unmodified.
    rows_.clear();
    modified_ = false;
    if (TAbstractCObject* languages = context_.Objects.GetObject(kLanguagesReference, "Languages")) {
        std::vector<std::string> codes;
        languages->GetValues("LangCode", nullptr, codes);
        const std::string defaultCode = languages->GetString("DefaultLangCode", 0);
        bool marked = false;
        for (const std::string& code : codes) {
            // Only the first code that matches the default, ignoring case, is marked. With codes
            // "en", "de", "DE" and default "de", only "de" becomes the default.
            const bool isDefault = !marked && ascii_text::SameText(code, defaultCode);
            marked = marked || isDefault;
            rows_.push_back(Row(code, isDefault));
        }
        // When no code matches, the first code in stored order becomes the default; this happens
        // before sorting, so it need not be the first row by caption.
        if (!marked && !rows_.empty())
            rows_.front().IsDefault = true;
    }
    SortRows();
    currency_ = writes_.GetCatalogOption(kPropertyDefaultCurrency);
    weightUnit_ = writes_.GetCatalogOption(kPropertyDefaultWeightUnit);
    dimensionUnit_ = writes_.GetCatalogOption(kPropertyDefaultDimensionsUnit);
}

// The sort is stable, so equal captions keep their stored order. The comparison is std::string's
// byte order, so it is case-sensitive.
void TFrameOptionsLocalizeModel::SortRows()
{
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const TLanguageRow& a, const TLanguageRow& b) { return a.Caption < b.Caption; });
}

bool TFrameOptionsLocalizeModel::CanAdd(const std::string& code) { return !code.empty() && code != "XXX"; }

std::string TFrameOptionsLocalizeModel::Add(const std::string& code)
{
    if (!CanAdd(code))
        return std::string();
    // The duplicate check ignores case, so "de" is refused when "DE" is listed.
    for (const TLanguageRow& row : rows_)
        if (ascii_text::SameText(row.Code, code))
            return TTranslation::OrEnglish(Translation).Translate("The language already available");
    // The new row is the default only when it is the first row in the list.
    rows_.push_back(Row(ascii_text::UpperCase(code), rows_.empty()));
    SortRows();
    modified_ = true;
    return std::string();
}

void TFrameOptionsLocalizeModel::Remove(int row)
{
    if (!CanRemove(row))
        return;
    const bool wasDefault = rows_[row].IsDefault;
    rows_.erase(rows_.begin() + row);
    // CanRemove requires at least two rows, so a first row exists to take over the default mark.
    if (wasDefault)
        rows_.front().IsDefault = true;
    modified_ = true;
}

bool TFrameOptionsLocalizeModel::CanSetDefault(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) && !rows_[row].IsDefault;
}

void TFrameOptionsLocalizeModel::SetDefault(int row)
{
    if (!CanSetDefault(row))
        return;
    for (TLanguageRow& entry : rows_)
        entry.IsDefault = false;
    rows_[row].IsDefault = true;
    modified_ = true;
}

std::string TFrameOptionsLocalizeModel::DefaultLanguage() const
{
    for (const TLanguageRow& row : rows_)
        if (row.IsDefault)
            return row.Code;
    return std::string();
}

void TFrameOptionsLocalizeModel::SetCurrency(const std::string& code)
{
    currency_ = code;
    modified_ = true;
}

void TFrameOptionsLocalizeModel::SetWeightUnit(const std::string& id)
{
    weightUnit_ = id;
    modified_ = true;
}

void TFrameOptionsLocalizeModel::SetDimensionUnit(const std::string& id)
{
    dimensionUnit_ = id;
    modified_ = true;
}

bool TFrameOptionsLocalizeModel::Store()
{
    if (!modified_)
        return false;
    writes_.SetCatalogOption(kPropertyDefaultCurrency, currency_);
    writes_.SetCatalogOption(kPropertyDefaultDimensionsUnit, dimensionUnit_);
    writes_.SetCatalogOption(kPropertyDefaultWeightUnit, weightUnit_);
    // The LangCode members are rewritten in caption order, so the stored order follows the sorted
    // list. If the object is missing, only the options are written and Store still returns true.
    if (TAbstractCObject* languages = context_.Objects.GetObject(kLanguagesReference, "Languages")) {
        languages->ClearMember("LangCode", "");
        for (std::size_t i = 0; i < rows_.size(); ++i)
            languages->SetString("LangCode", rows_[i].Code, static_cast<int>(i));
        languages->SetString("DefaultLangCode", DefaultLanguage(), 0);
    }
    modified_ = false;
    return true;
}
