/*
 * Holds the text of the member's catalog code for the link tab and writes it, reduced, into the
 * member's objects. A change from the edit (SetText) and a rename in the tree (NameChanged) both
 * register the reduced code with the shared typed values, taking one ticket for the code key and
 * one for the name key in the editing language. Load and Store first take any code typed later on
 * the information tab. Store leaves the item's name alone when the properties tab typed a name
 * after this tab's name ticket. SaveError reads only the text and the database.
 */
#include "editors/business/network/LinkToCatalogModel.h"

#include "catalog/TranslatedText.h"
#include "publishing/CatalogNetwork.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/TypedValues.h"

TLinkToCatalogModel::TLinkToCatalogModel(const TModelContext& context, std::vector<std::string>* params)
    : context_(context), params_(params)
{
}

void TLinkToCatalogModel::Load()
{
    // The code is read language-neutral only, while the information tab prefers the editing
    // language.
    TAbstractCObject* member = context_.Objects.GetObject(context_.ItemId, "CoCMember");
    text_ = member ? member->GetLangString("CatalogCode", "XXX", 0) : std::string();
    modified_ = false;
    // Reset before TakeCodeTypedElsewhere, which weighs typing elsewhere against these tickets.
    codeTicket_ = nameTicket_ = 0;
    // A code typed on the information tab and not saved yet is the one shown.
    TakeCodeTypedElsewhere();
}

void TLinkToCatalogModel::TakeTurns()
{
    // Without shared typed values nothing is registered, and the tickets stay as they are.
    if (!context_.Typed)
        return;
    const std::string code = catalog_network::CodeCharacters(text_, true);
    // The same reduced code is registered as the name too, since the code is also the item's name.
    codeTicket_ = context_.Typed->Typed(kMemberCodeKey, code);
    nameTicket_ = context_.Typed->Typed(TTypedValues::NameKey(context_.LangCode), code);
}

void TLinkToCatalogModel::SetText(const std::string& text)
{
    // Setting the same text again neither marks the model modified nor takes a new turn.
    if (text == text_)
        return;
    text_ = text;
    modified_ = true;
    TakeTurns();
}

bool TLinkToCatalogModel::TakeCodeTypedElsewhere()
{
    return context_.Typed && context_.Typed->TakeTypedElsewhere(kMemberCodeKey, codeTicket_, text_);
}

std::string TLinkToCatalogModel::Store()
{
    // A code typed on the information tab after this one's is the code kept.
    TakeCodeTypedElsewhere();
    const std::string code = catalog_network::CodeCharacters(text_, true);
    // The edit gets back the reduced form even when nothing is written.
    text_ = code;
    TAbstractCObject* member = context_.Objects.GetObject(context_.ItemId, "CoCMember");
    TAbstractCObject* names = context_.Objects.GetObject(context_.ItemId, "CommonNames");
    // Unmodified text, or a missing member or names object, writes nothing.
    if (!modified_ || !member || !names)
        return code;
    member->SetLangString("CatalogCode", "XXX", code, 0);
    if (context_.LangCode != "XXX")
        member->SetLangString("CatalogCode", context_.LangCode, code, 0);
    if (TAbstractCObject* link = context_.Objects.GetObject(context_.ItemId, "LinkToCatalogItem"))
        link->SetString("CatalogCode", code, 0);
    // A name typed on the properties tab after the code is the name kept.
    const std::string nameKey = TTypedValues::NameKey(context_.LangCode);
    // The code is still written above; only the name and the rename notice are skipped.
    if (context_.Typed && !context_.Typed->MayStore(nameKey, nameTicket_))
        return code;
    names->SetLangString("ItemName", context_.LangCode, code, 0);
    if (params_) {
        // The parameter list is told the new name and the id of its item, both as text.
        editor_params::SetValue(*params_, "NameChanged", code);
        editor_params::SetValue(*params_, "NameChangedItemId", std::to_string(context_.ItemId));
    }
    return code;
}

std::string TLinkToCatalogModel::SaveError() const
{
    const std::string code = catalog_network::CodeCharacters(text_, true);
    // Checked only for a changed, non-empty code; the database query then looks for another member
    // item that holds it.
    if (!modified_ || code.empty() ||
        !catalog_network::MemberCodeHeldByAnother(context_.Connection, context_.CatalogCode, code, context_.ItemId))
        return {};
    return translated_text::Text("CoC member with catalog code \"$1\" already exists in the catalog", {code});
}

bool TLinkToCatalogModel::NameChanged(int itemId, const std::string& newName)
{
    // A rename of another item returns false and changes nothing.
    if (itemId != context_.ItemId)
        return false;
    text_ = catalog_network::CodeCharacters(newName, true);
    modified_ = true;
    TakeTurns();
    return true;
}
