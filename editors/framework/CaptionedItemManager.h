#pragma once
// The item managers that only name their item type: a fixed caption, the
// caption of a new item (empty: none), and whether the Save bar is hidden
// ("CommonInitItemManagerUnit", "CommonPriceSchedulesItemManager",
// "CommonAllStoriesItemManager", "CommonOptionsItemManager",
// "CommonInsertTableItemManager", "TolvexAboutItemManager").
#include "editors/framework/TolvexItemManager.h"

class TCaptionedItemManager : public TTolvexItemManager {
public:
    TCaptionedItemManager(std::string name, std::string params, std::string caption, std::string newItemCaption,
                          bool hidesSaveBar);

    std::string GetCaption(TItemEditingContext& context) override;
    std::string GetNewItemCaption(TItemEditingContext& context) override;
    void SetupContext(TItemEditingContext& context) override;

private:
    std::string caption_;
    std::string newItemCaption_;
    bool hidesSaveBar_;
};
