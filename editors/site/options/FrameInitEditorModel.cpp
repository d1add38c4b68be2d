/*
 * Holds the new catalog's initial settings apart from any widgets and turns them into catalog
 * writes. Load fills the language, currency, country and company name from the catalog data and
 * objects, and records the single language of a one-language catalog. Store writes the company
 * strings, the initialised and currency options and the language list, and queues two actions that
 * writes_ runs with the save. Load must run before Store, because the queued text carry starts
 * from the language Load recorded. The static choice lists read the references of RootObject.
 */
#include "editors/site/options/FrameInitEditorModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/LanguageCarry.h"
#include "catalog/TranslatedText.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"
#include "editors/site/company/CompanyInfoModel.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/IdRanges.h"
#include "storage/ObjectFactory.h"
#include "storage/References.h"
#include "storage/TolvexObject.h"

#include <algorithm>
#include <memory>

namespace {

// Item id of the catalog's "Languages" object, through which Load and Store read and rewrite its
// LangCode and DefaultLangCode members.
constexpr int kLanguagesItemId = 601;
// "(Not specified)" of the references is no language for a catalog's data.
constexpr const char* kUnspecifiedLanguage = "XXX";

// Keeps the company model's order and turns each choice into a caption/code pair.
TFrameInitEditorModel::TChoices FromChoices(const std::vector<TCompanyInfoModel::TChoice>& choices)
{
    TFrameInitEditorModel::TChoices result;
    for (const TCompanyInfoModel::TChoice& choice : choices)
        result.emplace_back(choice.Caption, choice.Code);
    return result;
}

}  // namespace

// Lists the references' languages in their own order; the "XXX" entry is dropped unless
// withUnspecified is true.
TFrameInitEditorModel::TChoices TFrameInitEditorModel::LanguageChoices(bool withUnspecified)
{
    TChoices choices;
    for (const TLanguageRecord& language : RootObject->References().GetLanguages())
        if (withUnspecified || language.LanguageCode != kUnspecifiedLanguage)
            choices.emplace_back(language.LanguageName, language.LanguageCode);
    return choices;
}

TFrameInitEditorModel::TChoices TFrameInitEditorModel::CurrencyChoices()
{
    return FromChoices(TCompanyInfoModel::CodeNameChoices(RootObject->References().GetCurrencies()));
}

TFrameInitEditorModel::TChoices TFrameInitEditorModel::CountryChoices()
{
    return FromChoices(TCompanyInfoModel::Countries());
}

void TFrameInitEditorModel::Load()
{
    const TChoices languages = LanguageChoices();
    const std::string defaultCode = context_.Data.GetDefaultLangCode();
    const bool listed = std::any_of(languages.begin(), languages.end(), [&](const auto& choice) {
        return ascii_text::SameText(choice.second, defaultCode);
    });
    // The default language is taken, upper-cased, when the list holds it in any case ("en" matches
    // "EN"); otherwise the first listed code is taken, and an empty string when the references
    // list none.
    language_ = listed ? ascii_text::UpperCase(defaultCode) : languages.empty() ? "" : languages.front().second;
    // The language the texts of a one-language catalog are in now.
    onlyLanguage_.clear();
    if (TAbstractCObject* catalogLanguages = context_.Objects.GetObject(kLanguagesItemId, "Languages")) {
        std::vector<std::string> codes;
        catalogLanguages->GetValues("LangCode", nullptr, codes);
        // Zero or one listed code marks a one-language catalog, whose texts are in that code, or
        // in the default language when the list is empty; with two or more codes onlyLanguage_
        // stays empty.
        if (codes.size() <= 1)
            onlyLanguage_ = codes.empty() ? defaultCode : codes.front();
    }
    currency_ = writes_.GetCatalogOption(kPropertyDefaultCurrency);
    if (TAbstractCObject* company = context_.Objects.GetObject(kCompanyItemId, "CommonCompanyInfo")) {
        // Both strings are read in the editing language, the first one Store writes them back in.
        country_ = company->GetLangString("CompanyCountry", context_.LangCode, 0);
        companyName_ = company->GetLangString("CompanyName", context_.LangCode, 0);
    }
}

bool TFrameInitEditorModel::Store()
{
    // Trimmed and upper-cased, so " de" and "DE" name the same language; when it equals the
    // editing language the company strings below are simply written twice into it.
    const std::string code = ascii_text::UpperCase(ascii_text::Trim(language_));
    if (TAbstractCObject* company = context_.Objects.GetObject(kCompanyItemId, "CommonCompanyInfo")) {
        // Also in the catalog's new language: written only in the language
        // being left, the name would not show once the catalog changed to it.
        for (const std::string& lang : {context_.LangCode, code}) {
            if (lang.empty())
                continue;
            company->SetLangString("CompanyCountry", lang, country_, 0);
            company->SetLangString("CompanyName", lang, companyName_, 0);
        }
    }
    // These writes and the queued price schedule happen even when no language is set or no
    // Languages object exists; only the language list depends on those.
    writes_.SetCatalogOption(kPropertyInitialised, "yes");
    writes_.SetCatalogOption(kPropertyDefaultCurrency, currency_);
    SeedPriceSchedule({context_.LangCode, code});
    TAbstractCObject* languages = context_.Objects.GetObject(kLanguagesItemId, "Languages");
    // False tells the caller the language list was not touched, so the catalog need not read its
    // languages again.
    if (code.empty() || !languages)
        return false;
    std::vector<std::string> codes;
    languages->GetValues("LangCode", nullptr, codes);
    // A one-language catalog's entry is cleared so the new code replaces it: {"EN"} with code "DE"
    // ends as {"DE"}, while {"EN","FR"} gains "DE" at index 2.
    if (codes.size() <= 1) {
        languages->ClearMember("LangCode", "");
        codes.clear();
    }
    CarryTexts(code);
    languages->SetString("DefaultLangCode", code, 0);
    // A language already in the list is not listed twice.
    if (std::none_of(codes.begin(), codes.end(), [&](const std::string& c) { return ascii_text::SameText(c, code); }))
        languages->SetString("LangCode", code, static_cast<int>(codes.size()));
    return true;
}

void TFrameInitEditorModel::CarryTexts(const std::string& language)
{
    // The texts stored so far (the site imported at the creation among
    // them) are the catalog's: they follow its one language into the new
    // one. Keyed: what Store decides last is what the save does.
    const std::string catalogCode = context_.CatalogCode;
    const std::string from = onlyLanguage_;
    // The action copies the catalog code and both languages because it runs at save time, after
    // this model may have changed.
    writes_.AtSave("CarryTexts", [catalogCode, from, language](TAbstractDBConnection& connection) {
        language_carry::CarryValues(connection, catalogCode, from, language);
    });
}

void TFrameInitEditorModel::SeedPriceSchedule(const std::vector<std::string>& languages)
{
    // Store runs before a preview and on a language switch as well: the
    // schedule is made with the save, once, from what was stored last.
    TCatalog* catalog = &context_.Catalog;
    const std::string catalogCode = context_.CatalogCode;
    const std::string currency = currency_;
    const std::string retail = translated_text::Text("Retail");
    // Everything the action needs is captured by value, the catalog by pointer, since it runs
    // later on the save's connection; "Retail" is translated now, when Store runs.
    writes_.AtSave("SeedPriceSchedule", [catalog, catalogCode, currency, retail,
                                         languages](TAbstractDBConnection& connection) {
        // A catalog without the schedules root gets no schedule, and one that already has any
        // schedule is left alone.
        if (!catalog->ItemExists(kSchedulesRoot, catalogCode, connection))
            return;
        std::vector<std::string> schedules;
        catalog->GetChildItemIds(kSchedulesRoot, schedules, catalogCode, connection, false);
        if (!schedules.empty())
            return;
        // The new item gets a names object and a price schedule object, both filled in the editing
        // and the chosen language and saved on the same connection.
        const int id = catalog->CreateItem(kScheduleType, kSchedulesRoot, 0, catalogCode, connection, 0);
        TTolvexObjectFactory& factory = catalog->GetObjectFactory();
        std::unique_ptr<TTolvexObject> names = factory.CreateObjectTyped(id, kNamesClassId, 0, connection, catalogCode);
        std::unique_ptr<TTolvexObject> schedule =
            factory.CreateObjectTyped(id, kPriceScheduleClassId, 0, connection, catalogCode);
        for (const std::string& lang : languages) {
            if (lang.empty())
                continue;
            names->SetLangString("ItemName", lang, retail, 0);
            schedule->SetLangString("CurrencyCode", lang, currency, 0);
        }
        names->Save();
        schedule->Save();
    });
}

std::string TFrameInitEditorModel::CompanyNameNote() const
{
    // Whitespace alone counts as empty, so a name of "  " still shows the note.
    if (!ascii_text::Trim(companyName_).empty())
        return {};
    return translated_text::Text("No company name: the site's pages will show no name until one is given here or "
                                 "in the company information.");
}
