/*
 * Applies its current style to each member catalog of the open catalog network. Execute reads the
 * installation's catalog list and the member items of the open catalog, then loads each member's
 * class-606 object to get its catalog code and database file. It passes these to ApplyToMember and
 * counts the failures in errors_. ApplyToMember opens the member's database for editing and gets
 * the style that best matches the member from the manager's FindCurrentStyle. It applies that
 * style on the member's own connection, commits, and rolls back on failure. Each step is reported
 * through run.Log, translated when a translation is given.
 */
#include "generation/StyleMultipleLoader.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/CaptionValue.h"
#include "common/Exceptions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "generation/StyleManager.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <exception>
#include <memory>
#include <vector>

namespace {

// Members of a catalog network are items of this type with a class-606 object.
constexpr int kMemberClass = 606;

// Indexed by text kind; index 0 is empty, so the usable kinds are 1 to 7.
const char* const kTexts[] = {"",
                              "Do you want to cancel uploading styles process?",
                              "Start applying styles",
                              "Successfully applied.",
                              "Operation was canceled by user.",
                              "Applied and $1 error(s) occur",
                              "Process cancelled by user",
                              "Errors occurred during the applying styles operation"};

// The database file of the catalog list's entry named Code; empty when none.
// An entry is "[prefix / ]name===folder/file".
std::string FindDatabaseFile(const std::vector<TCatalog::TListEntry>& list, const std::string& code)
{
    // Entries without a value are skipped, and the first entry whose caption matches Code wins.
    for (const TCatalog::TListEntry& entry : list) {
        if (CaptionValue::HasValue(entry.Text) && ascii_text::SameText(CaptionValue::CaptionOf(entry.Text), code))
            return CaptionValue::ValueOf(entry.Text);
    }
    return {};
}

}  // namespace

TStyleMultipleLoader::TStyleMultipleLoader(TStyleManager& manager, TCatalog& catalog,
                                           const TTranslation* translation)
    : manager_(manager), catalog_(catalog), translation_(translation)
{
}

std::string TStyleMultipleLoader::GetText(int kind) const
{
    // Kind 0, negative kinds and kinds of 8 or more give an empty text.
    if (kind < 1 || kind >= static_cast<int>(std::size(kTexts)))
        return {};
    return kTexts[kind];
}

std::string TStyleMultipleLoader::Format(const std::string& text, const std::string& arg) const
{
    // Without a translation, the text is still formatted, so "$1" is replaced by Arg.
    return translation_ ? translation_->Format(text, {arg}) : TTranslation().Format(text, {arg}, false);
}

bool TStyleMultipleLoader::Execute(TRun& run)
{
    // Reset so that each run counts only its own failures.
    errors_ = 0;
    // The member items are read from the open catalog's data, so a run with no catalog open is a
    // programming error.
    auto* open = dynamic_cast<TCatalogData*>(catalog_.GetData());
    if (!open)
        throw EDeveloperTolvexException("The styles of member catalogs are applied with a catalog open");
    TAbstractDBConnection& connection = run.Connection();
    std::vector<TCatalog::TListEntry> catalogs;
    catalog_.GetCatalogList(catalogs);
    std::vector<std::string> members;
    open->GetQueries().GetItemIdsOfType(kMemberCatalogItemType, members, true, connection, open->GetCatalogCode());

    for (const std::string& text : members) {
        // Cancelling is checked only between members; members already applied stay applied, and
        // the result is false.
        if (run.Cancelled())
            return false;
        std::unique_ptr<TTolvexObject> member = catalog_.GetObjectFactory().GetObjectTyped(
            TMemberValueText::ReadInteger(text), kMemberClass, connection, open->GetCatalogCode());
        // Skips ids that yield no object or an object with instance id 0.
        if (!member || member->GetInstanceId() == 0)
            continue;
        member->Load();
        const std::string code = member->GetString("CatalogCode", 0);
        const std::string file = FindDatabaseFile(catalogs, code);
        // Members without a code, or whose code is not in this installation's catalog list, are
        // skipped and not counted as errors.
        if (code.empty() || file.empty())
            continue;  // not a catalog of this installation
        run.Log(Format("Catalog \"$1\"", code));
        // The result is true only when every member that was tried succeeded.
        if (!ApplyToMember(code, file, run))
            ++errors_;
    }
    return errors_ == 0;
}

bool TStyleMultipleLoader::ApplyToMember(const std::string& code, const std::string& databaseFile, TRun& run)
{
    // Declared outside the try block so that the handler can roll back what this connection began.
    std::unique_ptr<TAbstractDBConnection> connection;
    try {
        TTolvexCatalog member(catalog_);
        // Only Connected goes on; the other outcomes are logged and return false, which Execute
        // counts as an error.
        switch (member.OpenDatabaseFileForEditing(databaseFile)) {
        case TTolvexCatalog::TConnectResult::Connected:
            break;
        case TTolvexCatalog::TConnectResult::OpenElsewhere:
            // The program that has it open would save its own copies over
            // the style written here.
            run.Log(Format(kOpenElsewhere, code));
            return false;
        case TTolvexCatalog::TConnectResult::Failed:
            run.Log(Format("Cannot open database of catalog \"$1\"", code));
            return false;
        }
        // All writes below go through this second connection, and it alone is committed or rolled
        // back.
        connection = member.GetConnectionFactory().OpenSecondConnection();
        if (!member.ReadCatalogInfo(code, *connection)) {
            run.Log(Format("Cannot initialize catalog \"$1\"", code));
            return false;
        }
        // Guards against a database file that holds a different catalog than the code it was
        // listed under.
        if (!ascii_text::SameText(member.GetCatalogCode(), code)) {
            run.Log(Format("Cannot open catalog \"$1\"", code));
            return false;
        }
        std::unique_ptr<TAbstractDBConnectionFactory> definition =
            catalog_.GetDefinition().OpenDefinitionDatabase(member.GetCatalogType());
        TAbstractDBConnection& source = definition->GetConnection();
        std::vector<std::string> defaults;
        // The member's default templates are read before the style is upgraded and applied, and
        // they are set again afterwards, so the member keeps its own defaults.
        member.ListDefaultTemplateIds(defaults, *connection);
        member.UpgradeStyles(*connection, source);
        std::vector<std::string> params;
        const int style = manager_.FindCurrentStyle(
            member, TStyleManager::GetStyleCatalogCode(member.GetCatalogType()), &params, source, *connection);
        std::string fields;
        // Joins the scheme lines with "&"; for example, {"color=3", "font=2"} gives
        // "color=3&font=2".
        for (const std::string& param : params)
            fields.append(fields.empty() ? "" : "&").append(param);
        if (!member.ApplyIncludedStyles(style, *connection, source, fields)) {
            connection->RollbackTrans();
            run.Log(Format("Cannot apply style to the catalog.", code));
            return false;
        }
        for (const std::string& id : defaults)
            member.MakeDefaultTemplate(TMemberValueText::ReadInteger(id), *connection);
        // Commits only after the saved defaults have been restored.
        connection->CommitTrans();
        run.Log(Format("Style is applied to the catalog.", code));
        return true;
    } catch (const std::exception& error) {
        // Rolls back only when the connection was opened and still holds a transaction. The error
        // is logged and not passed on, so the remaining members are still applied.
        if (connection && connection->InTransaction())
            connection->RollbackTrans();
        run.Log(Format("Cannot apply style. Error occurs: \"$1\"", error.what()));
        return false;
    }
}
