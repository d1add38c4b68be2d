/*
 * Turns the "EditCodes" dialog's answers into writes on the partner category table. StartEdit
 * builds the dialog's parameters and records which stored id is being edited, 0 for a new
 * category. Apply then updates or adds that row, and Delete removes a row. Each write goes through
 * TItemWrites::CommitNow with an undo closure that reverses it from the row read beforehand. The
 * TCategoryUpkeep result becomes a TChange holding the id, whether a write was done, and a
 * translated refusal.
 */
#include "editors/business/codes/PartnerCategoriesModel.h"

#include "catalog/Singletons.h"
#include "catalog/codes/CodeDatabase.h"
#include "common/Translation.h"
#include "editors/framework/EditorParams.h"
#include "editors/media/definitions/EditCodesForm.h"
#include "storage/MemberValueText.h"

#include <memory>
#include <optional>

namespace {

std::string TranslateCategoryText(const char* text)
{
    // Texts without a translation fall back to English.
    return TTranslation::OrEnglish(Translation).Translate(text);
}

// The refusal of a category id that is taken, with the id in place of "%1".
std::string IdTakenText(int id)
{
    std::string text = TranslateCategoryText("A category with the id %1 exists already.");
    // Only the first "%1" is replaced; a translation without one stays unchanged.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, std::to_string(id));
    return text;
}

}  // namespace

TPartnerCategoriesModel::TPartnerCategoriesModel(TCodeDatabase& table, TAbstractDBConnection& catalog,
                                                 std::string catalogCode, TItemWrites writes)
    : table_(table), catalog_(catalog), catalogCode_(std::move(catalogCode)), writes_(std::move(writes))
{
}

std::vector<std::string> TPartnerCategoriesModel::StartEdit(const std::string& selectedCode, bool edit)
{
    // For example, with category 12 at level 2 selected, editing sends Id 12, Level 2, its name
    // and its parent, while adding sends Level 3 and ParentId 12. An empty code or an unknown row
    // sends only the code type and leaves storedId_ at 0, so Apply adds a category.
    std::vector<std::string> params = {"CodesType=zarivuro"};
    storedId_ = 0;
    if (selectedCode.empty())
        return params;
    const std::optional<TPartnerCategory> row = table_.ReadCategory(TMemberValueText::ReadInteger(selectedCode));
    if (row && edit) {
        storedId_ = row->Id;
        editor_params::SetValue(params, "Id", std::to_string(row->Id));
        editor_params::SetValue(params, "Level", std::to_string(row->Level));
        editor_params::SetValue(params, "Name", row->Name);
        editor_params::SetValue(params, "ParentId", std::to_string(row->ParentId));
        if (row->Leaf)
            editor_params::SetValue(params, "Leaf", "yes");
    } else if (row) {
        // A new category goes below the selected one.
        editor_params::SetValue(params, "Level", std::to_string(row->Level + 1));
        editor_params::SetValue(params, "ParentId", std::to_string(row->Id));
    }
    return params;
}

TPartnerCategoriesModel::TChange TPartnerCategoriesModel::Apply(const std::vector<std::string>& answer)
{
    const TEditCodesForm form = TEditCodesForm::FromParams(answer);
    TPartnerCategory category;
    category.Id = TMemberValueText::ReadInteger(form.Id);
    category.Level = TMemberValueText::ReadInteger(form.Level);
    category.ParentId = TMemberValueText::ReadInteger(form.ParentId);
    category.Name = form.Name;
    category.Leaf = form.Leaf;
    category.CatalogCode = catalogCode_;
    // A stored id of 0 means an add: there is no previous row and no user count.
    const int storedId = storedId_;
    const std::optional<TPartnerCategory> before =
        storedId ? table_.ReadCategory(storedId) : std::optional<TPartnerCategory>();
    const int users = storedId ? TCodeDatabase::CountCategoryUsers(catalog_, storedId) : 0;

    // The undo puts back only what was written: a refused answer left the table as it was.
    TAbstractDBConnection* table = &table_.Connection();
    // The undo closure outlives this call, so it shares the result rather than pointing at a
    // local. The result reads NotFound until the write sets it.
    auto result = std::make_shared<TCategoryUpkeep>(TCategoryUpkeep::NotFound);
    writes_.CommitNow(
        [&](TAbstractDBConnection&) {
            *result = storedId ? table_.UpdateCategory(storedId, category, users) : table_.AddCategory(category);
        },
        [table, result, before, id = category.Id](TAbstractDBConnection&) {
            if (*result != TCategoryUpkeep::Done)
                return;
            TCodeDatabase database(TCodeSystem::Zarivuro, *table);
            if (before)
                database.UpdateCategory(id, *before, 0);
            else
                database.DeleteCategory(id, 0);
        });

    TChange change;
    change.Id = category.Id;
    // Done marks the change written. NotFound also sets Gone, which closes the dialog in
    // EditCategory. HasChildren and InUse share one refusal.
    switch (*result) {
    case TCategoryUpkeep::Done: change.Written = true; break;
    case TCategoryUpkeep::IdTaken: change.Refusal = IdTakenText(category.Id); break;
    case TCategoryUpkeep::NotFound:
        change.Refusal = TranslateCategoryText("The category was deleted meanwhile.");
        change.Gone = true;
        break;
    case TCategoryUpkeep::HasChildren:
    case TCategoryUpkeep::InUse:
        change.Refusal = TranslateCategoryText("The id of a category with subcategories or items cannot change.");
        break;
    }
    return change;
}

TPartnerCategoriesModel::TChange TPartnerCategoriesModel::Delete(int id)
{
    const std::optional<TPartnerCategory> before = table_.ReadCategory(id);
    const int users = TCodeDatabase::CountCategoryUsers(catalog_, id);
    TAbstractDBConnection* table = &table_.Connection();
    auto result = std::make_shared<TCategoryUpkeep>(TCategoryUpkeep::NotFound);
    writes_.CommitNow([&](TAbstractDBConnection&) { *result = table_.DeleteCategory(id, users); },
                      [table, result, before](TAbstractDBConnection&) {
                          // The undo adds the previous row back, only when the delete was done and
                          // the row existed.
                          if (*result == TCategoryUpkeep::Done && before)
                              TCodeDatabase(TCodeSystem::Zarivuro, *table).AddCategory(*before);
                      });

    TChange change;
    change.Id = id;
    switch (*result) {
    case TCategoryUpkeep::HasChildren:
        change.Refusal = TranslateCategoryText("The category has subcategories: delete them first.");
        break;
    case TCategoryUpkeep::InUse:
        change.Refusal = TranslateCategoryText("Items are assigned to the category: it cannot be deleted.");
        break;
    // A delete counts as written only when the row existed before it.
    case TCategoryUpkeep::Done: change.Written = before.has_value(); break;
    default: break;
    }
    return change;
}
