/*
 * Finds a template's settings page item, generates that page into the transform cache for the
 * browser, and writes the page form's fields into settings objects of the edited item. The
 * constructor looks up the settings page once. Generate sets pageUrl_, which IsAllowedNavigation
 * checks, so every navigation except about:blank is refused until a page has been generated.
 * ApplySubmittedData does not depend on the page: it matches each field to a setting by the
 * setting's name.
 */
#include "editors/media/templates/settings/TemplateSettingsModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "catalog/TransformCache.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "generation/Transformer.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"

#include <map>

namespace {

// This member holds a setting's name. ApplySubmittedData searches it to find an existing setting
// whose name equals a field's name.
constexpr int kSettingsNameMemberId = 1;

// When decoding fails, the field's text is kept as it came rather than dropping the field.
std::string Decoded(const std::string& text)
{
    try {
        return TParamList::UrlDecode(text);
    } catch (const ECriticalTolvexException&) {
        return text;  // a stray "%" is taken as it stands
    }
}

std::string PageUrl(const std::string& lang, int itemId)
{
    return std::string(TTolvex::kPreviewHost) + "/" + lang + "/" + std::to_string(itemId) + ".html";
}

}  // namespace

TTemplateSettingsModel::TTemplateSettingsModel(const TModelContext& context) : context_(context)
{
    std::vector<std::string> children;
    // Only the first child of the settings page type is used. With no such child, or an id that
    // atoi cannot read, settingsItemId_ stays 0 and Generate returns an empty page.
    context_.Data.GetQueries().GetChildIdsOfType(context_.TreeItemId, kSettingsPageType, context_.Connection,
                                                 children);
    if (!children.empty())
        settingsItemId_ = std::atoi(children.front().c_str());
}

TTemplateSettingsModel::TFormPage TTemplateSettingsModel::Generate()
{
    // The address is cleared first, so a failed generation or a missing page does not leave an
    // earlier address allowed.
    pageUrl_.clear();
    if (settingsItemId_ == 0)
        return {};
    // The settings page is a template drawn by itself; its rules reach the
    // template it configures as its parent.
    TTransformer transformer(context_.Data.GetPageGeneration(), context_.CatalogCode, nullptr);
    transformer.SetTemplates(settingsItemId_, 0, 0, 0, 0);
    const bool generated = transformer.GeneratePage(settingsItemId_, settingsItemId_, kSettingsPageType,
                                                    context_.LangCode, context_.Objects, context_.Connection, "") &&
                           !transformer.TransformFailed();
    TTransformCache& cache = context_.Data.GetTransformCache();
    if (generated) {
        cache.PutTransformResult(settingsItemId_, 0, transformer.GetResultHtml(), context_.LangCode);
        pageUrl_ = PageUrl(context_.LangCode, settingsItemId_);
    } else {
        // On failure, the transformer's own HTML is shown if there is any. Only when it is empty
        // is the error text wrapped as a plain page.
        std::string error = transformer.GetResultHtml();
        if (error.empty())
            error = TCommonFunctions::PlainTextPage(transformer.GetErrorText());
        cache.PutTransformResult(kErrorPageId, 0, error, context_.LangCode);
        // Both outcomes are cached under the current language, and the returned URL points at
        // whichever page was stored.
        pageUrl_ = PageUrl(context_.LangCode, kErrorPageId);
    }
    return {generated, pageUrl_};
}

bool TTemplateSettingsModel::IsAllowedNavigation(const std::string& url) const
{
    return url == "about:blank" || (!pageUrl_.empty() && url == pageUrl_);
}

void TTemplateSettingsModel::ApplySubmittedData(const std::string& formData)
{
    // Settings made by an earlier field of the same form, not yet in the database.
    std::map<std::string, TAbstractCObject*> made;
    // Fields are split on '&', and both name and value are decoded. For example,
    // "colour=dark+red&size=2" sets colour to "dark red" and size to "2".
    for (const std::string& field : TParamList::SplitFields(formData, '&', false)) {
        const std::string name = Decoded(TParamList::NameOf(field));
        const std::string value = Decoded(TParamList::ValueOf(field));
        if (name.empty())
            continue;
        // A name already seen in this form reuses the object made for it, because the database
        // query cannot find objects that are not stored yet. A repeated field then overwrites the
        // value, so the last one wins.
        TAbstractCObject* setting = made.count(name) ? made[name] : nullptr;
        if (!setting) {
            const int instance = context_.Data.GetQueries().FindInstanceByValue(
                context_.ItemId, kSettingsClassId, kSettingsNameMemberId, context_.Connection, kNoLanguageCode, name);
            if (instance != 0)
                setting = context_.Objects.GetObjectByInstance(context_.ItemId, instance);
        }
        if (!setting) {
            // A field named submit is skipped only when no setting of that name exists, so a
            // stored setting called submit is still updated.
            if (name == "submit")
                continue;
            setting = context_.Objects.CreateObject(context_.ItemId, kSettingsClassId, 0);
            // If creation fails, only this field is skipped; the rest of the form is still
            // applied.
            if (!setting)
                continue;
            setting->SetLangString("SettingsName", kNoLanguageCode, name, 0);
            made[name] = setting;
        }
        setting->SetLangString("SettingsValue", kNoLanguageCode, value, 0);
    }
}
