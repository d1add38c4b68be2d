/*
 * Finds the item's form template through catalog definition settings keyed by the editor name,
 * generates that template's page with a TTransformer into the shared transform cache, and reads
 * the browser's submitted fields back into the item's objects. Generate sets formUrl_, which is
 * the only page IsAllowedNavigation lets the browser load besides about:blank, so navigation
 * checks only make sense after it has run. NoteChange sets changed_, and ApplySubmittedData reads
 * that flag to decide whether the submitted text is stored in the parameter member.
 * ApplySubmittedData then clears the flag. A rename through an ItemName field is applied whether
 * or not changed_ is set.
 */
#include "editors/site/page/FrameWebFormModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/ParamList.h"
#include "common/Translation.h"
#include "generation/Transformer.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <cstdlib>

namespace {

// Cache slot and address id for the failure page; Generate writes the error HTML under it so that
// the browser still has a page to show.
constexpr int kErrorPageId = 13;

// Url-decodes one submitted value; if TParamList::UrlDecode throws ECriticalTolvexException, the
// raw text is kept so that one bad field does not stop the whole submission.
std::string Decoded(const std::string& text)
{
    try {
        return TParamList::UrlDecode(text);
    } catch (const ECriticalTolvexException&) {
        return text;  // a stray "%" is taken as it stands
    }
}

}  // namespace

TFrameWebFormModel::TFrameWebFormModel(const TModelContext& context, const std::string& editorName)
    : context_(context), editorName_(editorName)
{
}

// Every setting is a filter value of the catalog definition under the editor's name; callers treat
// an empty value as not configured.
std::string TFrameWebFormModel::Setting(const char* key) const
{
    return context_.Catalog.GetDefinition().GetFilterValue(editorName_, key);
}

std::string TFrameWebFormModel::TabCaption() const
{
    return TabCaption(context_.Catalog.GetDefinition(), editorName_);
}

// Static so that the caption can be computed from a definition without building a model.
std::string TFrameWebFormModel::TabCaption(const TCatalogDefinition& definition, const std::string& editorName)
{
    const std::string caption = definition.GetFilterValue(editorName, "TabCaption");
    return caption.empty() ? TTranslation::OrEnglish(Translation).Translate("Edit") : caption;
}

// Only the ByChild type yields a template. The item's object of class TemplateClassXmlTag holds,
// in member TemplateMemberXmlTag, a template item id, and the form is that item's child of type
// MasterTemplateType. Any missing setting or object, or a zero id, gives 0.
int TFrameWebFormModel::FormTemplateId() const
{
    const std::string classTag = Setting("TemplateClassXmlTag");
    const std::string memberTag = Setting("TemplateMemberXmlTag");
    if (Setting("TemplateType") != "ByChild" || classTag.empty() || memberTag.empty())
        return 0;
    TAbstractCObject* object = context_.Objects.GetObject(context_.ItemId, classTag);
    const int templateItem = object ? object->GetInteger(memberTag, 0) : 0;
    if (templateItem == 0)
        return 0;
    // std::atoi reads an empty or non-numeric MasterTemplateType as 0.
    return context_.Data.GetQueries().FindChildOfType(templateItem, std::atoi(Setting("MasterTemplateType").c_str()),
                                                      context_.Connection, context_.CatalogCode);
}

std::string TFrameWebFormModel::StoredData() const
{
    const std::string classTag = Setting("ParamClassXmlTag");
    const std::string memberTag = Setting("ParamMemberXmlTag");
    if (classTag.empty() || memberTag.empty())
        return std::string();
    // The member is read in the content language; a missing object gives empty data rather than an
    // error.
    TAbstractCObject* object = context_.Objects.GetObject(context_.ItemId, classTag);
    return object ? object->GetLangString(memberTag, context_.LangCode, 0) : std::string();
}

std::string TFrameWebFormModel::PageUrl(int itemId) const
{
    // For example, language "en" and item 42 give the preview host followed by /en/42.html;
    // Generate caches its result under the same id and language, so the address and the cache
    // entry match.
    return std::string(TTolvex::kPreviewHost) + "/" + context_.LangCode + "/" + std::to_string(itemId) + ".html";
}

TFrameWebFormModel::TFormPage TFrameWebFormModel::Generate()
{
    // Cleared first, so a run that finds no form template leaves no earlier page allowed for
    // navigation.
    formUrl_.clear();
    const int form = FormTemplateId();
    if (form == 0)
        return {};
    TTransformer transformer(context_.Data.GetPageGeneration(), context_.CatalogCode, nullptr);
    const std::string paramName = Setting("ParamName");
    // The stored data becomes a template parameter only when the parameter name and both member
    // settings are present.
    if (!paramName.empty() && !Setting("ParamClassXmlTag").empty() && !Setting("ParamMemberXmlTag").empty())
        transformer.SetParameter(paramName, StoredData());
    const int formType = context_.Data.GetQueries().GetItemType(form, context_.CatalogCode, context_.Connection);
    // The form serves as both page and template, with no extra parameter text. Success needs
    // GeneratePage to return true and the transformer to report no transform failure.
    const bool generated = transformer.GeneratePage(form, form, formType, context_.LangCode, context_.Objects,
                                                    context_.Connection, "") &&
                           !transformer.TransformFailed();
    TTransformCache& cache = context_.Data.GetTransformCache();
    if (generated) {
        // Cached under the tree item id, the same id the browser's address carries.
        cache.PutTransformResult(context_.TreeItemId, 0, transformer.GetResultHtml(), context_.LangCode);
        formUrl_ = PageUrl(context_.TreeItemId);
    } else {
        // The browser shows page 13 as HTML: the transformer's own error
        // page when it made one (its text escaped), else the error text
        // escaped into a page of its own.
        std::string error = transformer.GetResultHtml();
        if (error.empty()) {
            std::string text = transformer.GetErrorText();
            // An empty error text falls back to a generic translated message, so the error page is
            // never blank.
            if (text.empty())
                text = TTranslation::OrEnglish(Translation).Translate("The page could not be generated.");
            error = TCommonFunctions::PlainTextPage(text);
        }
        cache.PutTransformResult(kErrorPageId, 0, error, context_.LangCode);
        formUrl_ = PageUrl(kErrorPageId);
    }
    // Url is set in both branches, so callers navigate even on failure; only a missing template
    // gives an empty Url.
    return {generated, formUrl_};
}

bool TFrameWebFormModel::IsAllowedNavigation(const std::string& url) const
{
    // The comparison is exact: the form page with a query string appended, as a GET submit
    // produces, is refused.
    return url == "about:blank" || (!formUrl_.empty() && url == formUrl_);
}

void TFrameWebFormModel::ApplySubmittedData(const std::string& postedData, const std::string& url,
                                            std::string* nameChanged)
{
    if (nameChanged)
        nameChanged->clear();
    std::string data = postedData;
    const std::size_t question = url.find('?');
    // The posted body wins. With nothing posted, the text after the first '?' is used; for
    // example, .../en/5.html?ItemName=Home%20page&x=1 gives ItemName=Home%20page&x=1.
    if (data.empty() && question != std::string::npos)
        data = url.substr(question + 1);
    // Every ItemName field is applied in turn, so with duplicates the names object ends with the
    // last one's value.
    for (const std::string& field : TParamList::SplitFields(data, '&', false)) {
        if (TParamList::NameOf(field) != "ItemName")
            continue;
        TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
        const std::string name = Decoded(TParamList::ValueOf(field));
        // Only a real change is written and reported; resubmitting the same name leaves
        // nameChanged empty.
        if (names && names->GetLangString("ItemName", context_.LangCode, 0) != name) {
            names->SetLangString("ItemName", context_.LangCode, name, 0);
            if (nameChanged)
                *nameChanged = name;
        }
    }
    const std::string classTag = Setting("ParamClassXmlTag");
    const std::string memberTag = Setting("ParamMemberXmlTag");
    // The whole submitted text, not a single field, goes into the parameter member, and only after
    // NoteChange.
    if (changed_ && !classTag.empty() && !memberTag.empty())
        if (TAbstractCObject* object = context_.Objects.GetObject(context_.ItemId, classTag))
            object->SetLangString(memberTag, context_.LangCode, data, 0);
    // Cleared in every case, so a later submit without a new NoteChange stores no form data.
    changed_ = false;
}
