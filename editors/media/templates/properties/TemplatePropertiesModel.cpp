/*
 * Implements the widget-free template property model. Static helpers build the colour, font and
 * background choice lists and parse a background value. Load and Store move the values between the
 * item's names, version and own objects. Store and ApplyName do nothing unless Load succeeded,
 * because both check loaded_. Store answers a background from a style catalog so the caller can
 * copy it; after the copy, TakeStoredBackground turns the field into a plain open-catalog id.
 */
#include "editors/media/templates/properties/TemplatePropertiesModel.h"

#include "catalog/CatalogData.h"
#include "common/WellKnownIds.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"

#include <algorithm>

namespace {

// The member of the image class whose number value 1 marks a picture as a background, as tested by
// the BackgroundImages query.
constexpr int kBackgroundFlagMemberId = 7;

// A whole number written with digits only (a leading "-" allowed); 0 for anything else.
int Number(const std::string& text)
{
    // digits is where the digit run starts: 1 after a leading '-', else 0. "-" alone, more than
    // nine digits, or any other character give 0. For example, "-12" gives -12 and "12a" gives 0.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digits || text.size() > digits + 9 ||
        text.find_first_not_of("0123456789", digits) != std::string::npos)
        return 0;
    return std::stoi(text);
}

// An exact, case-sensitive caption match, used to drop style-catalog pictures whose caption is
// already listed.
bool HasCaption(const std::vector<TTemplatePropertiesModel::TChoice>& choices, const std::string& caption)
{
    return std::any_of(choices.begin(), choices.end(),
                       [&](const TTemplatePropertiesModel::TChoice& choice) { return choice.Caption == caption; });
}

}  // namespace

TTemplatePropertiesModel::TTemplatePropertiesModel(const TModelContext& context, bool master)
    : context_(context), master_(master)
{
}

std::vector<TTemplatePropertiesModel::TChoice> TTemplatePropertiesModel::SchemeChoices(
    const std::vector<std::string>& nameIdLines, const std::string& none)
{
    // The none entry always comes first with the value "0".
    std::vector<TChoice> choices{{none, "0"}};
    for (const std::string& line : nameIdLines) {
        // The name may hold "=": the id follows the last one.
        const std::size_t equals = line.rfind('=');
        // Lines without '=' are skipped. For example, "A=B=5" gives the caption "A=B" and the
        // value "5".
        if (equals != std::string::npos)
            choices.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return choices;
}

std::vector<TTemplatePropertiesModel::TChoice> TTemplatePropertiesModel::BackgroundImages(
    TAbstractDBConnection& connection, const std::string& catalogCode, const std::string& lang,
    const std::string& prefix, int keepItemId)
{
    std::vector<TChoice> choices;
    TQueryGuard query(connection);
    // The caption is the item's own name, or the linked item's name when LinkedItemId is positive,
    // in the asked language or 'XXX'; MAX picks one when both exist. An image qualifies when its
    // background member is 1, or when it is Keep and Keep is not 0.
    query->SetSQL("SELECT i.ItemId, (SELECT MAX(s.StringValue) FROM CStrings AS s WHERE s.CatalogCode = "
                  "i.CatalogCode AND s.ItemId = CASE WHEN i.LinkedItemId > 0 THEN i.LinkedItemId ELSE i.ItemId END "
                  "AND s.ClassId = " + std::to_string(kNamesClassId) + " AND s.MemberId = " +
                  std::to_string(kItemNameMemberId) +
                  " AND (s.LangCode = :LangCode OR s.LangCode = 'XXX')) AS Caption FROM Items AS i WHERE "
                  "i.CatalogCode = :CatalogCode AND (i.ItemId IN (SELECT n.ItemId FROM CNumbers AS n WHERE "
                  "n.CatalogCode = i.CatalogCode AND n.ClassId = " + std::to_string(kImageClassId) +
                  " AND n.MemberId = " + std::to_string(kBackgroundFlagMemberId) +
                  " AND n.NumberValue = 1) OR (i.ItemId = :Keep AND i.ItemId <> 0)) ORDER BY i.ItemId");
    query->SetParam("LangCode", lang);
    query->SetParam("CatalogCode", catalogCode);
    query->SetParam("Keep", keepItemId);
    // Each value is the prefix followed by the id. For example, prefix "s" and item 12 give "s12",
    // which ParseBackground reads back.
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        choices.push_back({FieldText(rows, "Caption"), prefix + std::to_string(FieldInteger(rows, "ItemId"))});
    return choices;
}

std::vector<TTemplatePropertiesModel::TChoice> TTemplatePropertiesModel::BackgroundChoices(
    std::vector<TChoice> open, const std::vector<TChoice>& styles, const std::vector<TChoice>& shared,
    const std::string& none)
{
    // Every open-catalog entry is kept. Style entries and then shared entries are added only when
    // no entry so far has their caption, so the open catalog wins a clash of captions.
    std::vector<TChoice> choices{{none, "0"}};
    for (TChoice& choice : open)
        choices.push_back(std::move(choice));
    for (const std::vector<TChoice>* source : {&styles, &shared})
        for (const TChoice& choice : *source)
            if (!HasCaption(choices, choice.Caption))
                choices.push_back(choice);
    // The sort starts after the first entry, so the none entry stays on top. stable_sort keeps the
    // earlier source first among equal captions.
    std::stable_sort(choices.begin() + 1, choices.end(),
                     [](const TChoice& a, const TChoice& b) { return a.Caption < b.Caption; });
    return choices;
}

TTemplatePropertiesModel::TBackground TTemplatePropertiesModel::ParseBackground(const std::string& value,
                                                                                const std::string& openCatalogCode,
                                                                                const std::string& styleCatalogCode)
{
    TBackground background;
    // "s12" gives the style catalog and 12, "a12" the shared style catalog and 12, and "12" the
    // open catalog and 12. FromStyles is set only for a non-zero id, so "s" or "sx" gives id 0 and
    // nothing to import.
    if (!value.empty() && (value[0] == 's' || value[0] == 'a')) {
        background.CatalogCode = value[0] == 's' ? styleCatalogCode : kSharedStyleCatalog;
        background.Id = Number(value.substr(1));
        background.FromStyles = background.Id != 0;
    } else {
        background.CatalogCode = openCatalogCode;
        background.Id = Number(value);
    }
    return background;
}

bool TTemplatePropertiesModel::DesignEditorIsAdvanced(const std::vector<std::string>& editors)
{
    // Only an entry equal to the whole string matches; no part of a longer entry counts.
    return std::find(editors.begin(), editors.end(), "TemplateHTMLEditor=Advanced") != editors.end();
}

TAbstractCObject* TTemplatePropertiesModel::Object(const char* classXmlTag) const
{
    return context_.Objects.GetObject(context_.ItemId, classXmlTag);
}

bool TTemplatePropertiesModel::NeedsOwnObject() const
{
    // Only master and body templates need an object of their own; the other templates load without
    // one.
    return master_ || context_.ItemType == kBodyTemplateType;
}

TAbstractCObject* TTemplatePropertiesModel::OwnObject() const
{
    if (master_)
        return Object("MasterTemplate");
    return context_.ItemType == kBodyTemplateType ? Object("BodyTemplate") : nullptr;
}

bool TTemplatePropertiesModel::Load()
{
    TAbstractCObject* names = Object("CommonNames");
    TAbstractCObject* version = Object("Version");
    TAbstractCObject* own = OwnObject();
    // Only master and body templates have an object of their own.
    loaded_ = names && version && (own || !NeedsOwnObject());
    // loaded_ stays false after a failed load, which makes Store and ApplyName do nothing.
    if (!loaded_)
        return false;
    // The name the tree shows: the content language's own (a copy's, an
    // import's), else the one for every language.
    Name = sharedName_.Load(*names, context_.Data.GetLanguages(), context_.LangCode);
    // loadedName_ is the baseline that NameChanged compares with.
    loadedName_ = Name;
    Version = version->GetString("Version", 0);
    if (master_) {
        // The numbers become strings to match the choice values; Store turns them back with
        // Number.
        ColorScheme = std::to_string(own->GetInteger("ColorScheme", 0));
        FontScheme = std::to_string(own->GetInteger("FontScheme", 0));
        Background = std::to_string(own->GetInteger("BackgroundImageCode", 0));
    } else if (own) {
        HasPaging = own->GetBoolean("HasItemOnPage", 0);
        ItemsOnPage = std::to_string(own->GetInteger("ItemOnPage", 0));
        NeedCustomTemplate = own->GetBoolean("NeedCustomTemplate", 0);
    }
    return true;
}

void TTemplatePropertiesModel::WriteName(TAbstractCObject& names) const
{
    // A template has one name for every language. A master template's name
    // also goes into the language edited.
    sharedName_.Write(names, Name);
    // The language string is skipped when the context has no language.
    if (master_ && context_.LangCode != kNoLanguageCode)
        names.SetLangString("ItemName", context_.LangCode, Name, 0);
}

void TTemplatePropertiesModel::ApplyName()
{
    if (!loaded_)
        return;
    if (TAbstractCObject* names = Object("CommonNames"))
        WriteName(*names);
}

TTemplatePropertiesModel::TBackground TTemplatePropertiesModel::Store(bool versionEditable,
                                                                      const std::string& styleCatalogCode)
{
    TBackground import;
    if (!loaded_)
        return import;
    TAbstractCObject* names = Object("CommonNames");
    TAbstractCObject* version = Object("Version");
    TAbstractCObject* own = OwnObject();
    // If an object is missing now, Store writes nothing and answers an empty background.
    if (!names || !version || (!own && NeedsOwnObject()))
        return import;
    WriteName(*names);
    // After the write, NameChanged answers false until Name is edited again.
    loadedName_ = Name;
    if (master_) {
        own->SetNumber("ColorScheme", Number(ColorScheme), 0);
        own->SetNumber("FontScheme", Number(FontScheme), 0);
        // A background value that cannot be read parses to id 0, which is then stored.
        const TBackground background = ParseBackground(Background, context_.CatalogCode, styleCatalogCode);
        own->SetNumber("BackgroundImageCode", background.Id, 0);
        // storedBackground_ keeps the bare id, without its catalog letter, for
        // TakeStoredBackground.
        storedBackground_ = background.Id;
        if (background.FromStyles)
            import = background;
    } else if (own) {
        own->SetBoolean("HasItemOnPage", HasPaging, 0);
        own->SetNumber("ItemOnPage", Number(ItemsOnPage), 0);
        own->SetBoolean("NeedCustomTemplate", NeedCustomTemplate, 0);
    }
    // Without versionEditable the stored version is left as it is.
    if (versionEditable)
        version->SetString("Version", Version, 0);
    return import;
}

// For example, after "s12" was stored, Background becomes "12", the same id read as the open
// catalog's picture.
void TTemplatePropertiesModel::TakeStoredBackground() { Background = std::to_string(storedBackground_); }
