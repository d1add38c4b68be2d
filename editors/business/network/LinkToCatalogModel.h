#pragma once
// What the "Link To Catalog" tab decides, without widgets: the member's
// catalog code under "XXX", which is also the item's name. A stored code is
// reduced to catalog-code characters ("-", digits, "_", a-z; capitals made
// small); a new name given in the tree becomes the code. A code names one
// member only: a changed code another member holds is refused at the save.
// The code is typed on the information tab too, and the name on the
// properties tab: what the user typed last is kept (TTypedValues).
#include "editors/framework/ModelContext.h"

#include <string>
#include <vector>

// The key of a member's catalog code among the values the member's tabs
// type (TTypedValues): its information tab and its link tab edit it.
inline constexpr const char* kMemberCodeKey = "CoCMember.CatalogCode";

class TLinkToCatalogModel {
public:
    // Params: the context's parameter list, which hears of a new name; may be null.
    TLinkToCatalogModel(const TModelContext& context, std::vector<std::string>* params);

    void Load();
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    bool IsModified() const { return modified_; }
    // Writes the reduced code as the code (language-neutral and in the
    // editing language, where the information tab reads it, and as the
    // linked catalog) and as the item's name; answers it, for the edit to show.
    std::string Store();
    // The message that refuses the save: a changed code another member
    // holds; empty when the item may be saved.
    std::string SaveError() const;
    // The item got a new name in the tree: for this item the name, reduced,
    // becomes the code as if typed (true); other items are not its business.
    bool NameChanged(int itemId, const std::string& newName);
    // The code typed on another tab since this one's typing becomes the
    // text (true; the other tab stores it); false when this text stands.
    bool TakeCodeTypedElsewhere();

private:
    TModelContext context_;
    std::vector<std::string>* params_;
    std::string text_;
    bool modified_ = false;
    int codeTicket_ = 0;  // this tab's last typing of the code
    int nameTicket_ = 0;  // and of the name it gives
    void TakeTurns();
};
