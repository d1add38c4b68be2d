#pragma once
// The partner category table kept from the codes tab of the maker's
// definitions catalog, without widgets: the start values of the category
// dialog ("EditCodes"), what its answer and a deletion write, and their
// refusals.
//
// The table lies in the program's partner category database, apart from
// the catalog, and its statements commit by themselves. Each change is
// written at once through the write channel (the tree shows it), with an
// undo that puts the table back as it was when the item's Cancel applies it.
#include "editors/framework/ItemWrites.h"

#include <string>
#include <vector>

class TAbstractDBConnection;
class TCodeDatabase;

class TPartnerCategoriesModel {
public:
    // What a change did.
    struct TChange {
        // Translated; empty when nothing was refused.
        std::string Refusal;
        // The table changed, and an undo waits for the Cancel.
        bool Written = false;
        // The row the dialog edits was deleted meanwhile: nothing is left
        // to edit, so the dialog is not shown again.
        bool Gone = false;
        // The id of the written category.
        int Id = 0;
    };

    // Table: the partner categories (not owned). Catalog: the editing
    // connection of the catalog whose items' values may name a category,
    // CatalogCode its code, stored with each row written.
    TPartnerCategoriesModel(TCodeDatabase& table, TAbstractDBConnection& catalog, std::string catalogCode,
                            TItemWrites writes);

    // The dialog's start values: with Edit those of the category of
    // SelectedCode, otherwise a new category below it (empty: none
    // selected). Remembers the row that Apply changes (none: a new row).
    std::vector<std::string> StartEdit(const std::string& selectedCode, bool edit);
    // Writes the dialog's answer into the row StartEdit read, or as a new row.
    TChange Apply(const std::vector<std::string>& answer);
    // Deletes the category; refused when it has subcategories or items are
    // assigned to it.
    TChange Delete(int id);

private:
    TCodeDatabase& table_;
    TAbstractDBConnection& catalog_;
    std::string catalogCode_;
    TItemWrites writes_;
    int storedId_ = 0;
};
