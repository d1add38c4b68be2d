/*
 * Registers the definition and style editors in the built-in plug-in registry. Four tab editors
 * each wrap a single frame class through RegisterTabs. The action editor is registered as a
 * plug-in class whose factory builds a TTabsEditor from the shared kActionTab. The remaining
 * frames are registered directly as frame classes, each with a registry name, class name, caption
 * and identifier string.
 */
#include "editors/media/definitions/DefinitionEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/framework/FrameClass.h"
#include "editors/media/definitions/FrameDefinitionRecord.h"
#include "editors/media/definitions/FrameEditCodes.h"
#include "editors/media/definitions/FrameEditItemType.h"
#include "editors/media/definitions/FrameEditUserInterface.h"
#include "editors/media/definitions/FrameEditorContainer.h"
#include "editors/media/definitions/FrameInitializeEditor.h"
#include "editors/media/definitions/FrameItemTypeEditor.h"
#include "editors/media/definitions/FrameObjectEditor.h"
#include "editors/media/styles/FramePreDefinedStyle.h"
#include "editors/framework/TabsRegistration.h"
#include "storage/AbstractPluginClass.h"

namespace {

// These frame classes are built with empty registry names; the tab descriptions below refer to
// them by address.
const TFrameClassOf<TFramePreDefinedStyle> kPreDefinedStyleFrame("", "TFramePreDefinedStyle");
const TFrameClassOf<TFrameItemTypeEditor> kItemTypeFrame("", "TFrameItemTypeEditor");
const TFrameClassOf<TFrameKeyValue> kKeyValueFrame("", "TFrameKeyValue");
const TFrameClassOf<TFrameInitializeEditor> kInitializeFrame("", "TFrameInitializeEditor");
const TFrameClassOf<TFrameActionEditor> kActionFrame("", "TFrameActionEditor");

// It is defined once at namespace scope, so every editor the factory creates copies the same tab
// description.
const TTabsEditor::TTab kActionTab{"Action", "ActionProperties-basic", &kActionFrame, {}};

}  // namespace

void RegisterDefinitionEditors(TInternalPluginsManager& registry)
{
    RegisterTabs(registry, "TPreddefinedStyleEditor",
                     {{"Style", "Style-properties", &kPreDefinedStyleFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TStyleItemTypeEditor",
                     {{"Item Type Properties", "ItemType-basic", &kItemTypeFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TStyleInitializeEditor",
                     {{"Initialize", "Initialize-basic", &kInitializeFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TStyleKeyValueEditor",
                     {{"Key/Value Parameters", "KeyValue-basic", &kKeyValueFrame, {}}}, kEditingRoles);
    // The factory runs for each instance requested. It creates a fresh TTabsEditor with the given
    // name and parameters and the single action tab, and returns it as the plug-in base type.
    registry.RegisterPluginClass("StyleActionEditor", pkItemEditor,
                                 [](const std::string& name, const std::string& params) {
                                     return std::unique_ptr<TAbstractPluginClass>(
                                         new TTabsEditor(name, params, {kActionTab}, kEditingRoles));
                                 });
    // The last argument is false for every frame class here except EditCodes.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameErrorMessage>>(
        "ErrorMessageEditor", "TFrameErrorMessage", "Error Message", "EditErrorMessage-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameCatalogType>>(
        "CatalogTypeEditor", "TFrameCatalogType", "Catalog Type", "CatalogType-basic", false));
    // The two names ending in "*" are registered with an empty caption, unlike the others.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameObjectEditor>>(
        "ObjectEditor*", "TFrameObjectEditor", "", "ObjectEditor-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameEditorContainer>>(
        "EditorContainer*", "TFrameEditorContainer", "", "EditorContainer-basic", false));
    // The only frame whose class shows it without a tab strip.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameEditCodes>>(
        "EditCodes", "TFrameEditCodes", "Edit Codes", "EditCodes-basic", true));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameEditItemType>>(
        "EditItemTypeEditor", "TFrameEditItemType", "Item Type Editor", "EditItemType-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameEditUserInterface>>(
        "EditUserInterface", "TFrameEditUserInterface", "User Interface", "EditUserInterface-basic", false));
}
