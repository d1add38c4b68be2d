/*
 * Holds a product's code, name, description and history both as edited (values_) and as loaded
 * (loaded_), and moves them between the frame and the item's Product object. Load fills both
 * copies, and SetValues replaces the edited copy. Validate, NameOrCodeChanged and TreeName work on
 * the code in its stored form. ApplyTreeName writes the tree name into the CommonNames object
 * while the user edits, and can put back what was there before. Store writes the changed members
 * and makes the loaded copy equal the edited one. nameBefore_ is the state ApplyTreeName and Store
 * share.
 */
#include "editors/business/products/ProductPropertiesModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/TranslatedText.h"
#include "common/AsciiText.h"
#include "common/BlankText.h"
#include "common/CommonFunctions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/business/BusinessIds.h"
#include "storage/AbstractCClassDefinition.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

#include <algorithm>
#include <cctype>

namespace {

// These are the characters a stored code keeps outside kPartnerCatalogType; FilterChars is given
// this set.
constexpr const char* kCodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using translated_text::Text;

}  // namespace

TProductPropertiesModel::TProductPropertiesModel(const TModelContext& context) : context_(context) {}

std::string TProductPropertiesModel::StoredCode(const std::string& typed, int catalogType)
{
    if (catalogType == kPartnerCatalogType)
        return typed;
    return ascii_text::UpperCase(TCommonFunctions::FilterChars(typed, kCodeCharacters));
}

std::string TProductPropertiesModel::ShownCode(const std::string& typed, int catalogType)
{
    // Unlike StoredCode, nothing is filtered here; only the case changes.
    return catalogType == kPartnerCatalogType ? typed : ascii_text::UpperCase(typed);
}

std::string TProductPropertiesModel::Code() const
{
    return StoredCode(values_.Code, context_.Data.GetCatalogType());
}

void TProductPropertiesModel::Load()
{
    // Cleared first, so a missing Product object leaves every value empty and loaded_ equal to
    // values_.
    values_ = {};
    if (TAbstractCObject* product = context_.Objects.GetObject(context_.ItemId, "Product")) {
        values_.Code = product->GetLangString("Code", context_.LangCode, 0);
        values_.Name = product->GetLangString("Name", context_.LangCode, 0);
        values_.Description = product->GetLangString("Description", context_.LangCode, 0);
        values_.History = product->GetLangString("History", context_.LangCode, 0);
    }
    loaded_ = values_;
}

bool TProductPropertiesModel::NameOrCodeChanged() const
{
    // Both codes are compared in stored form. A loaded "ab" and a typed "AB" therefore count as
    // unchanged outside kPartnerCatalogType.
    return values_.Name != loaded_.Name || Code() != StoredCode(loaded_.Code, context_.Data.GetCatalogType());
}

std::string TProductPropertiesModel::Validate(TInvalid* invalid) const
{
    // The reason is written to invalid only when a pointer was passed; the message is always
    // returned.
    const auto refuse = [invalid](TInvalid which, std::string message) {
        if (invalid)
            *invalid = which;
        return message;
    };
    if (invalid)
        *invalid = ivNone;
    const std::string code = Code();
    // Only a code other than the one saved is tested: a product whose code
    // came in twice (an import) can still be saved with other changes. The
    // saved code is read from the database, as a preview stores the typed
    // one into the objects before the save.
    if (!code.empty() && code != SavedCode() &&
        context_.Data.GetQueries().MemberValueExists(context_.Connection, context_.ItemId, code, "Code", "Product"))
        return refuse(ivCode, Text("Product with code \"$1\" already exists in the catalog", {code}));
    // An empty code skips the uniqueness test above and is refused here. A duplicate is reported
    // before a missing name.
    if (code.empty())
        return refuse(ivCode, Text("Enter product code"));
    // A name of only blanks counts as missing, as IsBlankText decides.
    if (IsBlankText(values_.Name))
        return refuse(ivName, Text("Enter product name"));
    return {};
}

std::string TProductPropertiesModel::SavedCode() const
{
    TAbstractCObject* product = context_.Objects.GetObject(context_.ItemId, "Product");
    if (!product)
        return {};
    const int memberId = product->GetClassDefinition()->GetMemberId("Code");
    // The value is read through the model's connection under the fixed language code "XXX".
    return context_.Data.GetQueries().ReadStringMember(context_.ItemId, product->GetClassId(), memberId, "XXX",
                                                        context_.Connection);
}

std::string TProductPropertiesModel::TreeName() const
{
    // For example, name "Lamp" and a typed code "l-2" give "Lamp (L-2)" outside
    // kPartnerCatalogType.
    return Text("$1 ($2)", {values_.Name, Code()});
}

bool TProductPropertiesModel::NameIsOwn(const std::string& lang) const
{
    // A name typed different from the loaded one counts as own at once, before it is stored.
    if (lang == context_.LangCode && values_.Name != loaded_.Name)
        return true;
    TAbstractCObject* product = context_.Objects.GetObject(context_.ItemId, "Product");
    if (!product)
        return false;
    const int memberId = product->GetClassDefinition()->GetMemberId("Name");
    // The name is own when the member holds a value in lang that is not the default language's
    // value.
    return product->HasValueById(memberId, lang) && !product->IsDefaultLangValueById(memberId, lang, 0);
}

void TProductPropertiesModel::ApplyTreeName()
{
    TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
    if (!names)
        return;
    // A name shown only through the default language gives this language no
    // tree name of its own: the tree shows the default language's.
    if (NameOrCodeChanged() && NameIsOwn(context_.LangCode)) {
        // The names object's state is captured only on the first change of an editing round, so
        // later keystrokes do not overwrite the text to put back.
        if (!nameBefore_) {
            const int memberId = names->GetClassDefinition()->GetMemberId("ItemName");
            const bool own = names->HasValueById(memberId, context_.LangCode) &&
                             !names->IsDefaultLangValueById(memberId, context_.LangCode, 0);
            nameBefore_ = TNameBefore{own, own ? names->GetLangString("ItemName", context_.LangCode, 0) : ""};
        }
        names->SetLangString("ItemName", context_.LangCode, TreeName(), 0);
    } else if (nameBefore_) {
        // Typed back to what was loaded: the name a keystroke before gave
        // the item would otherwise be saved.
        if (nameBefore_->Own)
            names->SetLangString("ItemName", context_.LangCode, nameBefore_->Text, 0);
        else
            names->DeleteValueById(names->GetClassDefinition()->GetMemberId("ItemName"), context_.LangCode, 0);
        // Reset so that the next change captures the names object's state again.
        nameBefore_.reset();
    }
}

void TProductPropertiesModel::Store()
{
    TAbstractCObject* product = context_.Objects.GetObject(context_.ItemId, "Product");
    if (!product)
        return;
    // The tree name is applied before the members are written, and the state in nameBefore_ is
    // still set at this point.
    ApplyTreeName();
    // Only what changed: a value shown through from the default language
    // would otherwise be written into the frame's language.
    const std::string loadedCode = StoredCode(loaded_.Code, context_.Data.GetCatalogType());
    const std::pair<const char*, std::pair<std::string, std::string>> members[] = {
        {"Code", {Code(), loadedCode}},
        {"Name", {values_.Name, loaded_.Name}},
        {"Description", {values_.Description, loaded_.Description}},
        {"History", {values_.History, loaded_.History}},
    };
    for (const auto& [member, value] : members)
        if (value.first != value.second)
            product->SetLangString(member, context_.LangCode, value.first, 0);
    // The code is kept in its stored form, so Values() now returns what was written (AfterSave
    // shows it).
    values_.Code = Code();
    loaded_ = values_;
    // After the store, the tree name just written is the baseline; there is nothing left to
    // restore.
    nameBefore_.reset();
}
