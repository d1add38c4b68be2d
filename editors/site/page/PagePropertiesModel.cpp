/*
 * Holds a web page's name, alternative file name and visibility between a load and a save, reading
 * and writing the names object in the content language. Load resets every flag and reads fresh
 * values, the setters record edits, and Validate checks them before a save. Store writes the names
 * back and queues the visibility as a deferred write through writes_; the queue repeats on every
 * Store until Saved clears visibilityChanged_. Another tab may also type the name: nameTicket_ and
 * the shared typed-values record decide whose typing gets written.
 */
#include "editors/site/page/PagePropertiesModel.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/Translation.h"
#include "editors/framework/TypedValues.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

namespace {

// For example, "Über page.html" filters to "berpagehtml": the non-ASCII letter, the space and the
// dot are dropped.
constexpr const char* kFileNameChars = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

const TTranslation& Texts() { return TTranslation::OrEnglish(Translation); }

}  // namespace

std::string TPagePropertiesModel::FilterFileName(const std::string& text)
{
    return TCommonFunctions::FilterChars(text, kFileNameChars);
}

bool TPagePropertiesModel::ShowsVisibleBox() const
{
    // With no root object the box always shows; otherwise it is hidden only for the tree item that
    // is the home page.
    return !RootObject || context_.TreeItemId != RootObject->GetHomePageId();
}

TAbstractCObject* TPagePropertiesModel::Object(const char* classTag) const
{
    return context_.Objects.GetObject(context_.ItemId, classTag);
}

// Both objects must exist; Names and Store rely on this before dereferencing.
bool TPagePropertiesModel::HasObjects() const { return Object("CommonWebPage") && Object("CommonNames"); }

TAbstractCObject* TPagePropertiesModel::Names() const { return HasObjects() ? Object("CommonNames") : nullptr; }

// Written for the catalog's default language, not the content language.
void TPagePropertiesModel::InitNewItem(const std::string& newItemCaption)
{
    if (TAbstractCObject* names = Object("CommonNames"))
        names->SetLangString("ItemName", context_.Data.GetDefaultLangCode(), newItemCaption, 0);
}

void TPagePropertiesModel::Load()
{
    nameEdited_ = altFileNameEdited_ = visibilityChanged_ = modified_ = false;
    nameTicket_ = 0;
    name_.clear();
    altFileName_.clear();
    pageUrl_.clear();
    // Visibility is read from bookkeeping for the tree item even when the objects are missing;
    // name, alternative name and address then stay empty.
    visible_ = context_.Data.GetBookkeeping().IsItemVisible(context_.TreeItemId, context_.Connection);
    if (!HasObjects())
        return;
    TAbstractCObject& names = *Object("CommonNames");
    name_ = names.GetLangString("ItemName", context_.LangCode, 0);
    altFileName_ = names.GetLangString("AltFileName", context_.LangCode, 0);
    // At load the address is built without an alternative name.
    RebuildPageUrl(std::string());
    LoadObjects();
}

void TPagePropertiesModel::KeepPendingVisibility(const TPagePropertiesModel& earlier)
{
    if (!earlier.visibilityChanged_)
        return;
    visible_ = earlier.visible_;
    visibilityChanged_ = true;
}

void TPagePropertiesModel::RebuildPageUrl(const std::string& altName)
{
    // Without a root object, pageUrl_ keeps the value Load cleared, so the address is empty.
    if (RootObject)
        pageUrl_ = RootObject->GetHostedPageUrl(context_.TreeItemId, context_.ItemType, 0, context_.LangCode,
                                                &context_.Connection, altName);
}

void TPagePropertiesModel::SetName(const std::string& name)
{
    name_ = name;
    nameEdited_ = true;
    modified_ = true;
    // Another tab may name the item too (a member's code): the name typed last is kept.
    if (context_.Typed)
        nameTicket_ = context_.Typed->Typed(TTypedValues::NameKey(context_.LangCode), name);
}

void TPagePropertiesModel::SetAltFileName(const std::string& text)
{
    altFileName_ = text;
    altFileNameEdited_ = true;
    modified_ = true;
}

void TPagePropertiesModel::SetVisible(bool visible)
{
    // Only a differing value counts. Toggling back to the loaded value still leaves
    // visibilityChanged_ set, so Store writes that value again.
    if (visible == visible_)
        return;
    visible_ = visible;
    visibilityChanged_ = true;
    modified_ = true;
}

std::string TPagePropertiesModel::PageUrlError() const
{
    // Any address containing '/' counts as published; an empty one gives the error.
    return pageUrl_.find('/') == std::string::npos ? Texts().Translate("Not published page.") : std::string();
}

bool TPagePropertiesModel::NameKept() const
{
    // With no typed-values record, this tab's name is always kept.
    return !context_.Typed || context_.Typed->MayStore(TTypedValues::NameKey(context_.LangCode), nameTicket_);
}

void TPagePropertiesModel::ApplyNameToObjects()
{
    // The name is written only if this tab typed it, no later typing elsewhere won, the objects
    // exist and a content language is set.
    if (nameEdited_ && NameKept() && HasObjects() && !context_.LangCode.empty())
        Object("CommonNames")->SetLangString("ItemName", context_.LangCode, name_, 0);
}

void TPagePropertiesModel::NameChanged(int itemId, const std::string& name)
{
    // The name another tab gave (or the tree): no typing of this tab's.
    if (itemId != context_.ItemId)
        return;
    name_ = name;
    nameEdited_ = true;
    modified_ = true;
}

std::string TPagePropertiesModel::Validate(TInvalid* invalid) const
{
    if (invalid)
        *invalid = ivNone;
    // The duplicate check runs only for an edited, non-empty alternative name, and its error is
    // reported before the name check.
    if (altFileNameEdited_ && !altFileName_.empty() &&
        context_.Catalog.AltFileNameExists(altFileName_, context_.ItemId, context_.Connection, context_.CatalogCode)) {
        if (invalid && NamesTheRefusedEdit())
            *invalid = ivAltFileName;
        return Texts().Format("Alternative page file name \"$1\" already exists. Change it.", {altFileName_});
    }
    // An empty name, or one of only spaces, tabs or line breaks, is refused with "Enter page
    // name".
    if (name_.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (invalid && NamesTheRefusedEdit())
            *invalid = ivName;
        return Texts().Translate("Enter page name");
    }
    return std::string();
}

void TPagePropertiesModel::Store(std::string* nameChanged)
{
    if (nameChanged)
        nameChanged->clear();
    // Queued before the modified check, so the visibility is written even when the objects are
    // missing.
    if (visibilityChanged_) {
        // Not on the editing connection at once: a preview's rollback or a
        // refused save would take it away again. The flag stays until Saved.
        TCatalogData* data = &context_.Data;
        const int itemId = context_.ItemId;
        const bool visible = visible_;
        // The lambda captures the data pointer, the id and the value, not this, so the write does
        // not depend on the model still existing.
        writes_.AtSave("Visible:" + std::to_string(itemId), [data, itemId, visible](TAbstractDBConnection& connection) {
            data->GetBookkeeping().SetItemVisible(itemId, visible, connection);
        });
    }
    if (!modified_ || !HasObjects() || context_.LangCode.empty())
        return;
    TAbstractCObject& names = *Object("CommonNames");
    if (nameEdited_ && NameKept()) {
        names.SetLangString("ItemName", context_.LangCode, name_, 0);
        if (nameChanged)
            *nameChanged = name_;
        // Cleared only after a write; when another tab's typing won, the flag stays and NameKept
        // is asked again on the next Store.
        nameEdited_ = false;
    }
    // The alternative name is written when it was typed, or when this
    // language's own value differs from what the tab stores (the full tab
    // keeps only file-name characters). A value the language only shows
    // (another language's, through the fallbacks) gets no row of its own.
    const std::string stored = StoredAltFileName();
    if (altFileNameEdited_ || (names.HasValue("AltFileName", context_.LangCode) &&
                               names.GetLangString("AltFileName", context_.LangCode, 0) != stored))
        names.SetLangString("AltFileName", context_.LangCode, stored, 0);
    altFileName_ = stored;
    // The address is rebuilt from the stored alternative name.
    RebuildPageUrl(altFileName_);
    StoreObjects();
    modified_ = false;
}
