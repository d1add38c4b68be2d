/*
 * Holds the item's name, alternative file name, version and tree image code as plain strings, with
 * flags for what was edited. Load reads them and decides through hasNames_ whether the names and
 * version objects are used at all. The setters only change the strings and flags. Store then
 * writes the image code through writes_ and the other three into the item's objects. Load must run
 * before Names or Store, since both depend on hasNames_ and the flags it resets.
 */
#include "editors/site/page/FrameItemPropertiesModel.h"

#include "catalog/Catalog.h"
#include "common/AsciiText.h"
#include "common/WellKnownIds.h"
#include "editors/site/page/PagePropertiesModel.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"

namespace {

// Whether the item has an object of the class (asking for one would create it).
bool HasObject(TAbstractObjectCollection& objects, int itemId, int classId)
{
    std::vector<std::string> instances;
    objects.GetInstanceIds(itemId, classId, instances);
    return !instances.empty();
}

}  // namespace

void TFrameItemPropertiesModel::Load()
{
    // Resetting the flags here means a reload drops any unstored edits, because Store decides what
    // to write from these flags alone.
    nameEdited_ = imageCodeEdited_ = modified_ = false;
    // The image code is read before the hasNames_ test, so a folder still shows it and can store
    // an edited one.
    imageCode_ = context_.Catalog.GetExpandedImageCode(context_.TreeItemId, context_.CatalogCode, context_.Connection);
    name_.clear();
    altFileName_.clear();
    version_.clear();
    // Both the names class and the version class must already exist. They are looked up without
    // GetObject because asking for one would create it.
    hasNames_ = HasObject(context_.Objects, context_.ItemId, kNamesClassId) &&
                HasObject(context_.Objects, context_.ItemId, kVersionClass);
    // An item without a version (a folder) shows and stores no name, file name or version.
    if (!hasNames_)
        return;
    TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
    TAbstractCObject* version = context_.Objects.GetObject(context_.ItemId, "Version");
    // Value index 0 of each string is read in the content language only.
    name_ = names->GetLangString("ItemName", context_.LangCode, 0);
    altFileName_ = names->GetLangString("AltFileName", context_.LangCode, 0);
    version_ = version->GetLangString("Version", context_.LangCode, 0);
}

TAbstractCObject* TFrameItemPropertiesModel::Names() const
{
    return hasNames_ ? context_.Objects.GetObject(context_.ItemId, "CommonNames") : nullptr;
}

void TFrameItemPropertiesModel::SetName(const std::string& name)
{
    name_ = name;
    nameEdited_ = modified_ = true;
}

void TFrameItemPropertiesModel::SetAltFileName(const std::string& text)
{
    altFileName_ = text;
    modified_ = true;
}

void TFrameItemPropertiesModel::SetVersion(const std::string& version)
{
    version_ = version;
    modified_ = true;
}

void TFrameItemPropertiesModel::SetImageCode(const std::string& code)
{
    imageCode_ = code;
    imageCodeEdited_ = modified_ = true;
}

void TFrameItemPropertiesModel::NameChanged(int itemId, const std::string& name)
{
    if (itemId == context_.ItemId)
        name_ = name;
}

void TFrameItemPropertiesModel::Store(std::string* nameChanged)
{
    if (nameChanged)
        nameChanged->clear();
    if (!modified_)
        return;
    // The trimmed code and the ids are copied into the lambda, so the deferred write uses the
    // values of this Store call. A code typed as "  A1 " is written as "A1".
    if (imageCodeEdited_) {
        TCatalog* catalog = &context_.Catalog;
        const std::string code = ascii_text::Trim(imageCode_);
        const int treeItemId = context_.TreeItemId;
        const std::string catalogCode = context_.CatalogCode;
        writes_.AtSave([=](TAbstractDBConnection& connection) {
            catalog->SetExpandedImageCode(code, treeItemId, catalogCode, connection);
        });
    }
    TAbstractCObject* names = hasNames_ ? context_.Objects.GetObject(context_.ItemId, "CommonNames") : nullptr;
    TAbstractCObject* version = hasNames_ ? context_.Objects.GetObject(context_.ItemId, "Version") : nullptr;
    // For a folder both pointers stay null, so only the image code above is written.
    if (names && version) {
        if (nameEdited_) {
            // An edited name is written twice: once without a language and once in the content
            // language. Only such an edit is reported back through nameChanged.
            names->SetLangString("ItemName", kNoLanguageCode, name_, 0);
            names->SetLangString("ItemName", context_.LangCode, name_, 0);
            if (nameChanged)
                *nameChanged = name_;
        }
        // The file name is filtered on every store, even when only the version changed. The
        // filtered text is kept in altFileName_ so the tab shows what was written.
        altFileName_ = TPagePropertiesModel::FilterFileName(altFileName_);
        names->SetLangString("AltFileName", context_.LangCode, altFileName_, 0);
        version->SetLangString("Version", context_.LangCode, version_, 0);
    }
    // Clearing the flags makes a second Store without new edits return at the modified_ test.
    nameEdited_ = imageCodeEdited_ = modified_ = false;
}
