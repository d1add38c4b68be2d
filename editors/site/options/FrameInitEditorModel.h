#pragma once
// TFrameInitEditorModel: the initial settings of a new catalog without
// widgets: company name, country, default currency and the catalog's
// language. It counts as modified from the start, so that OK always saves
// the values shown; saving also marks the initial settings done (property
// 707 "yes"). A shop catalog (one with a price schedules root) that has no
// price schedule yet gets "Retail" in the chosen currency, so that its
// first product has a price.
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ModelContext.h"

#include <string>
#include <utility>
#include <vector>

class TFrameInitEditorModel {
public:
    // Caption and code.
    using TChoices = std::vector<std::pair<std::string, std::string>>;
    // The languages a catalog may have; WithUnspecified adds the references'
    // "(Not specified)" (code "XXX").
    static TChoices LanguageChoices(bool withUnspecified = false);
    static TChoices CurrencyChoices();
    static TChoices CountryChoices();
    // The dialog's size.
    static constexpr int kPreferredWidth = 360;
    static constexpr int kPreferredHeight = 340;

    explicit TFrameInitEditorModel(const TModelContext& context)
        : context_(context), writes_(TItemWrites::Direct(context))
    {
    }
    // Where the properties are read and written (straight on the connection by default).
    void UseWrites(const TItemWrites& writes) { writes_ = writes; }

    void Load();
    std::string Language() const { return language_; }
    std::string Currency() const { return currency_; }
    std::string Country() const { return country_; }
    std::string CompanyName() const { return companyName_; }
    void SetLanguage(const std::string& code) { language_ = code; }
    void SetCurrency(const std::string& code) { currency_ = code; }
    void SetCountry(const std::string& code) { country_ = code; }
    void SetCompanyName(const std::string& name) { companyName_ = name; }
    bool IsModified() const { return true; }

    // The note shown under the company name while it is empty: OK saves it
    // empty, and the pages then show no name.
    std::string CompanyNameNote() const;

    // Writes the company's name and country, properties 707 and 706 and the
    // language; true: the catalog must read its languages again after the
    // save (the context's refresh flag bit 0).
    bool Store();

private:
    void SeedPriceSchedule(const std::vector<std::string>& languages);
    // With the save: a one-language catalog's texts move into Language.
    void CarryTexts(const std::string& language);

    TModelContext context_;
    TItemWrites writes_;
    std::string language_, currency_, country_, companyName_;
    // The one language of a one-language catalog when it was loaded; empty
    // for a catalog of several languages.
    std::string onlyLanguage_;
};
