/*
 * Keeps a script template's name, file name and version. Load reads them from the item's names and
 * version objects, and SetScriptName writes the name through sharedName_ at once. Store writes the
 * name and file name and makes the template list be read again.
 */
#include "editors/site/page/FrameJavaScriptPropertiesEditorModel.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "generation/Templates.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "storage/CatalogTables.h"

void TFrameJavaScriptPropertiesEditorModel::Load()
{
    name_.clear();
    fileName_.clear();
    version_.clear();
    nameEdited_ = modified_ = false;
    TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
    TAbstractCObject* version = context_.Objects.GetObject(context_.ItemId, "Version");
    // If either object is missing, all three fields stay empty.
    if (!names || !version)
        return;
    name_ = sharedName_.Load(*names, context_.Data.GetLanguages(), context_.LangCode);
    // The file name is one value under kNoLanguageCode, shared by every language.
    fileName_ = names->GetLangString("AltFileName", kNoLanguageCode, 0);
    version_ = version->GetString("Version", 0);
    if (version_.empty())
        version_ = TTranslation::OrEnglish(Translation).Translate("Unknown");
}

void TFrameJavaScriptPropertiesEditorModel::SetScriptName(const std::string& name)
{
    name_ = name;
    nameEdited_ = modified_ = true;
    // The name goes into the objects on every change, not only at Store, so anything reading the
    // objects sees it while it is typed.
    if (TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames"))
        sharedName_.Write(*names, name_);
}

void TFrameJavaScriptPropertiesEditorModel::SetFileName(const std::string& fileName)
{
    fileName_ = fileName;
    modified_ = true;
}

void TFrameJavaScriptPropertiesEditorModel::NameChanged(int itemId, const std::string& name)
{
    if (itemId == context_.ItemId)
        name_ = name;
}

void TFrameJavaScriptPropertiesEditorModel::Store(std::string* nameChanged)
{
    if (nameChanged)
        nameChanged->clear();
    TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
    // With no change, no names object or an empty content language, nothing is written and the
    // edit flags stay set.
    if (!modified_ || !names || context_.LangCode.empty())
        return;
    sharedName_.Write(*names, name_);
    names->SetLangString("AltFileName", kNoLanguageCode, fileName_, 0);
    if (nameEdited_ && nameChanged)
        *nameChanged = name_;
    nameEdited_ = modified_ = false;
    // The template list is reset after writing so the next read picks up the new name.
    context_.Data.GetPageGeneration().GetTemplates().ResetTemplateList();
}
