/*
 * Loads and stores one page's simple meta tag values in the current language across three of the
 * item's objects: CommonWebPage, CommonKeywords and WebDocumentOther. Load resets everything,
 * reads the values and derives useParent_ from the NotUseParentProperties flag. Store writes only
 * after a change. It then either clears the objects through TFramePageMetaTagsModel or writes the
 * values and sets that flag on all three.
 */
#include "editors/site/page/FrameSimplePageMetaTagsModel.h"

#include "editors/site/page/FramePageMetaTagsModel.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

namespace {

constexpr const char* kOwnValuesMember = "NotUseParentProperties";

}  // namespace

bool TFrameSimplePageMetaTagsModel::ShowsParentBox() const
{
    return TFramePageMetaTagsModel::ParentRuleApplies(context_.ParentItemId);
}

bool TFrameSimplePageMetaTagsModel::Objects(TAbstractCObject*& webPage, TAbstractCObject*& keywords,
                                            TAbstractCObject*& other) const
{
    webPage = context_.Objects.GetObject(context_.ItemId, "CommonWebPage");
    keywords = context_.Objects.GetObject(context_.ItemId, "CommonKeywords");
    other = context_.Objects.GetObject(context_.ItemId, "WebDocumentOther");
    // All three objects are required; without them Load leaves the defaults and Store writes
    // nothing.
    return webPage && keywords && other;
}

void TFrameSimplePageMetaTagsModel::Load()
{
    // The reset comes first so that a failed object lookup leaves defaults instead of the previous
    // page's values.
    values_ = TValues();
    useParent_ = false;
    modified_ = false;
    TAbstractCObject *webPage, *keywords, *other;
    if (!Objects(webPage, keywords, other))
        return;
    const std::string& lang = context_.LangCode;
    values_.MetaDescription = webPage->GetValueText("MetaDescription", lang, 0, false);
    values_.MetaKeywords = keywords->GetValueText("MetaKeywords", lang, 0, false);
    values_.UseParentKeywords = keywords->GetValueText("UseParentKeywords", lang, 0, false);
    values_.Refresh = other->GetValueText("Refresh", lang, 0, false);
    values_.RefreshURL = other->GetValueText("RefreshURL", lang, 0, false);
    // The parent is used only when the parent rule applies and the page has not set the flag;
    // otherwise the page keeps its own values.
    useParent_ = ShowsParentBox() && !webPage->GetBoolean(kOwnValuesMember, 0);
}

void TFrameSimplePageMetaTagsModel::SetUseParent(bool useParent)
{
    // Ignored while the box is hidden, and a repeated value does not mark the model modified.
    if (!ShowsParentBox() || useParent_ == useParent)
        return;
    useParent_ = useParent;
    modified_ = true;
}

void TFrameSimplePageMetaTagsModel::SetValues(const TValues& values)
{
    values_ = values;
    modified_ = true;
}

void TFrameSimplePageMetaTagsModel::Store()
{
    TAbstractCObject *webPage, *keywords, *other;
    const std::string& lang = context_.LangCode;
    // With an empty language code or missing objects, nothing is written and modified_ stays set.
    if (!modified_ || lang.empty() || !Objects(webPage, keywords, other))
        return;
    // Cleared before writing, so a second Store without new edits does nothing.
    modified_ = false;
    if (useParent_) {
        TFramePageMetaTagsModel::ClearObject(*other);
        TFramePageMetaTagsModel::ClearBasic(*webPage, *keywords);
        return;
    }
    keywords->SetValueText("MetaKeywords", lang, values_.MetaKeywords, 0);
    keywords->SetValueText("UseParentKeywords", lang, values_.UseParentKeywords, 0);
    webPage->SetValueText("MetaDescription", lang, values_.MetaDescription, 0);
    for (TAbstractCObject* object : {webPage, keywords, other})
        object->SetBoolean(kOwnValuesMember, true, 0);
    other->SetValueText("Refresh", lang, values_.Refresh, 0);
    other->SetValueText("RefreshURL", lang, values_.RefreshURL, 0);
}
