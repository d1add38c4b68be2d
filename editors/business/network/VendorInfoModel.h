#pragma once
// What the member's information tab decides, without widgets: the member's
// catalog code (reduced to code characters as it is typed or pasted), the
// "regenerate on host" choice, the catalog type's name and the member's
// site address; where they are stored ("CoCMember", "LinkToCatalogItem" and,
// once a save takes the code while the item has no name but the new item's
// caption, its name); the save's refusals; and the refresh
// from the host: the member's company record and catalog-type item fetched
// (each through a runner that waits until its window is gone), its catalog
// type written into "CoCMember", its logo fetched when it has one.
//
// The code is language-neutral: it is written in the editing language and
// under "XXX", and read from the editing language, else from "XXX".
#include "editors/framework/EditorShell.h"
#include "editors/framework/ModelContext.h"
#include "editors/business/network/LinkToCatalogModel.h"
#include "publishing/CatalogNetwork.h"

#include <functional>
#include <string>

class TTolvex;

class TVendorInfoModel {
public:
    // Runs one fetch of the member's rows and waits for its end.
    using TFetchEnd = TEditorShell::TFetchEnd;
    using TFetchRunner =
        std::function<TFetchEnd(const std::string& memberCode, const catalog_network::TFetch& fetch)>;

    TVendorInfoModel(const TModelContext& context, TTolvex& root);

    // Reads the values from the item's objects; not modified afterwards.
    void Load();
    const std::string& Code() const { return code_; }
    // The text of the code edit reduced to code characters; true when the code changed.
    bool SetCode(const std::string& text);
    bool Regenerate() const { return regenerate_; }
    bool SetRegenerate(bool regenerate);
    // The name of the member's catalog type; empty when it is not known.
    std::string CatalogTypeName() const;
    // The member's site on the hosting service; empty for an empty code.
    std::string SiteAddress() const;
    bool IsModified() const { return modified_; }
    // The code typed on the link tab since this tab's typing becomes the
    // code (true; then it is this tab's to store as well); false when the
    // code stands. The code typed last is the one kept.
    bool TakeCodeTypedElsewhere();
    // Whether the code was typed since the item was opened (a reload of the
    // same code keeps it so): only then is it checked against the others.
    bool CodeEdited() const { return codeEdited_; }
    void MarkCodeEdited() { codeEdited_ = true; }

    // Writes the code and the choice into the item's objects.
    void Store();
    // Names the member by its code when it has no name of its own; done
    // when a save takes the code, never before its refusal.
    void NameByCode();
    // Whether the item is a new place of the web tree with a member of its
    // own, not saved yet.
    void SetNewPlacement(bool newPlacement) { newPlacement_ = newPlacement; }
    // The member added to the members' list only whose code was typed, when
    // this new place of the web tree may stand for it (the save then
    // places that member here in place of a member of its own); else 0.
    int ListedMemberToPlace() const;
    // Makes the web tree's place Place stand for Member and drops the
    // place's own new member item OwnMember: a member both listed and placed
    // is one member, published once.
    static void PlaceListedMember(TCatalog& catalog, const std::string& catalogCode, int place, int ownMember,
                                  int member, TAbstractDBConnection& connection);
    // The message that refuses the save (a code another member holds, no
    // code); empty when the item may be saved.
    std::string SaveError() const;

    // The message that keeps the refresh from starting; empty when it may.
    std::string RefreshRefusal() const;
    // How a refresh ended: cancelled by the user (no further fetch, no
    // message), and the message to show once the tabs are reloaded.
    struct TRefreshEnd {
        bool Cancelled = false;
        std::string Error;
    };
    // Stores the values, fetches the member's rows and takes its catalog
    // type into "CoCMember"; the error says the member is unknown to the
    // host or empty, only when the host answered every fetch. A host the
    // user went on without leaves the type as it was and says nothing more.
    TRefreshEnd Refresh(const TFetchRunner& fetch);

private:
    std::string Text(const std::string& text, const std::string& arg = std::string()) const;
    // Whether another member item of the catalog holds the code.
    bool CodeHeldByAnother() const;

    TModelContext context_;
    TTolvex& root_;
    std::string code_;
    std::string namedCode_;  // the code the member was last named by (or loaded): a name equal to it follows the code
    bool codeEdited_ = false;
    bool regenerate_ = false;
    int catalogType_ = 0;
    bool modified_ = false;
    bool newPlacement_ = false;
    int codeTicket_ = 0;  // this tab's last typing of the code (TTypedValues)
};
