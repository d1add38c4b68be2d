/*
 * Fills the built-in registry with the framework's item managers and with the creator of
 * frame-based UI editors. Each RegisterEditor call binds one class name to a manager type plus
 * fixed constructor arguments, so one manager type serves several class names that differ only in
 * those arguments.
 */
#include "editors/framework/FrameworkRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/framework/CaptionedItemManager.h"
#include "editors/framework/CompanyItemManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/FrameBasedEditor.h"
#include "editors/framework/PageItemManager.h"
#include "editors/framework/TolvexItemManager.h"

void RegisterFrameworkEditors(TInternalPluginsManager& registry)
{
    RegisterEditor<TTolvexItemManager>(registry, "TTolvexItemManager");
    // TPageItemManager serves two class names, told apart only by the word passed after the name:
    // "Page" or "Story".
    RegisterEditor<TPageItemManager>(registry, "TPageItemManager", "Page");
    RegisterEditor<TPageItemManager>(registry, "TStoryItemManager", "Story");
    RegisterEditor<TCompanyItemManager>(registry, "TCompanyItemManager", "Company Information");
    RegisterEditor<TCompanyItemManager>(registry, "THomeItemManager", "Home Page");
    // The trailing arguments are stored with the registration and passed to every manager it
    // creates, after the requested name and parameters; their meaning lies in
    // TCaptionedItemManager's constructor.
    RegisterEditor<TCaptionedItemManager>(registry, "TInitItemManager", "Initial Settings", "", false);
    RegisterEditor<TCaptionedItemManager>(registry, "TPriceSchedulesItemManager", "Price Schedules", "New Schedule",
                                          false);
    RegisterEditor<TCaptionedItemManager>(registry, "TAllStoriesItemManager", "All Stories", "", true);
    RegisterEditor<TCaptionedItemManager>(registry, "TOptionsItemManager", "Catalog Options", "", false);
    RegisterEditor<TCaptionedItemManager>(registry, "TInsertTableItemManager", "Insert Table", "", false);
    RegisterEditor<TCaptionedItemManager>(registry, "TTolvexAboutItemManager", "Tolvex Information", "New Item",
                                          true);
    // The creator gets the frame class by reference and passes its address on; the created editor
    // keeps that address, so the frame class has to outlive every editor made from it.
    registry.SetFrameEditorCreator(
        [](const std::string& name, const std::string& params, const TAbstractFrameClass& frameClass) {
            return std::unique_ptr<TAbstractUIEditor>(new TFrameBasedEditor(name, params, &frameClass));
        });
}
