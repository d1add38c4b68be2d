/*
 * Holds the feed settings in memory and reads them from the catalog's settings. Their write is
 * deferred to a TItemWrites hook that runs with the save.
 */
#include "editors/site/options/FrameFroogleModel.h"

#include "catalog/Tolvex.h"
#include "common/Exceptions.h"
#include "publishing/FroogleSettings.h"

namespace {

TTolvex& Root()
{
    // With no root object nothing can be read or written, so this throws instead of dereferencing
    // null.
    if (!RootObject)
        throw EDeveloperTolvexException("The product feed settings need the program's root object");
    return *RootObject;
}

}  // namespace

TFrameFroogleModel::TFrameFroogleModel(const TModelContext& context)
    : context_(context), writes_(TItemWrites::Direct(context))
{
}

void TFrameFroogleModel::Load()
{
    modified_ = false;
    // Values stored in this opening take priority over the catalog, which does not have them yet.
    if (stored_) {
        values_ = *stored_;
        return;
    }
    // Read afresh, not from the object collection: the settings are written
    // with the save beside the collection, which would keep the old values.
    const TFroogleSettings settings = TFroogleSettings::Load(Root(), context_.Connection, context_.LangCode);
    values_ = {settings.FTPSite, settings.UserName, settings.Password};
}

void TFrameFroogleModel::SetValues(const TValues& values)
{
    values_ = values;
    modified_ = true;
}

void TFrameFroogleModel::Store()
{
    if (!modified_)
        return;
    stored_ = values_;
    TFroogleSettings settings;
    settings.FTPSite = values_.FTPSite;
    settings.UserName = values_.UserName;
    settings.Password = values_.Password;
    // The deferred write captures the root pointer and copies of the settings and language, so it
    // can run after this call returns.
    TTolvex* root = &Root();
    const std::string lang = context_.LangCode;
    writes_.AtSave([root, settings, lang](TAbstractDBConnection& connection) { settings.Store(*root, connection, lang); });
    modified_ = false;
}
