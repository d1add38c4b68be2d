#pragma once
// A UI editor whose tabs are fixed frame classes, some shown only when a
// condition on the editing context holds (the user's role, the advanced
// mode). The tabbed editors of every area (catalog options, company, page
// properties, products, price schedules...) are instances of it, registered
// under their class names with their tab lists (TabsRegistration.h).
#include "editors/framework/TolvexUIEditor.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class TAbstractFrameClass;

class TTabsEditor : public TTolvexUIEditor {
public:
    struct TTab {
        std::string Caption;
        std::string Name;
        const TAbstractFrameClass* FrameClass = nullptr;
        // Empty: always shown.
        std::function<bool(TItemEditingContext&)> Shown;
    };

    TTabsEditor(std::string name, std::string params, std::vector<TTab> tabs, std::set<int> saveRoles,
                    bool singleFrame = false);

    void CreatePages() override;
    std::set<int> GetSaveRoles() const override { return saveRoles_; }
    bool IsSingleFrame() const override { return singleFrame_; }

private:
    std::vector<TTab> tabs_;
    std::set<int> saveRoles_;
    bool singleFrame_;
};
