#pragma once
// What the list of catalogs a catalog belongs to decides, without widgets:
// the codes of the "IncludedToCatalog" object of one item, in index order.
// The plain list is the opened tree item's (the company item 2001 without
// one); the intermediate list is item 16000's, which is made (committed
// with an undo that Cancel applies) when the list opens and the catalog has
// none. Each change goes to the object at once; the item's save writes it.
#include "editors/framework/ItemWrites.h"
#include "editors/framework/ModelContext.h"

#include <string>
#include <vector>

class TIncludedToCatalogsModel {
public:
    TIncludedToCatalogsModel(const TModelContext& context, TItemWrites writes, bool intermediate);

    bool Intermediate() const { return intermediate_; }
    // The item whose object holds the list.
    int ListItemId() const { return listItemId_; }

    void Load();
    const std::vector<std::string>& Codes() const { return codes_; }
    // Adds the text reduced to code characters; Added receives what was
    // added (empty when nothing was). The error to show, else empty.
    std::string Add(const std::string& text, std::string& added);
    // Removes the code; false when the list does not hold it.
    bool Delete(const std::string& code);
    // Why the item may not be saved while the new code's field (named
    // Caption) still holds Typed, a code not in the list: the save would
    // drop it without a word. Empty when the field is empty or its code is
    // listed already.
    std::string PendingCodeRefusal(const std::string& typed, const std::string& caption) const;
    bool IsModified() const { return modified_; }
    // Makes item 16000 for the intermediate list when the catalog has none
    // (the list opening); nothing for the plain list.
    void MakeListItem();

private:
    bool ListItemExists() const;

    TModelContext context_;
    TItemWrites writes_;
    bool intermediate_;
    int listItemId_;
    std::vector<std::string> codes_;
    bool modified_ = false;
};
