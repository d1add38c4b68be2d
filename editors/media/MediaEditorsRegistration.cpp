#include "editors/media/MediaEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/TabsRegistration.h"
#include "editors/media/binary/BinaryObjectEditors.h"
#include "editors/media/definitions/FrameDefinitionRecord.h"
#include "editors/media/definitions/FrameEditCodes.h"
#include "editors/media/definitions/FrameEditItemType.h"
#include "editors/media/definitions/FrameEditUserInterface.h"
#include "editors/media/definitions/FrameEditorContainer.h"
#include "editors/media/definitions/FrameInitializeEditor.h"
#include "editors/media/definitions/FrameItemTypeEditor.h"
#include "editors/media/definitions/FrameObjectEditor.h"
#include "editors/media/images/CommonImageEditor.h"
#include "editors/media/images/FrameImageDataEditor.h"
#include "editors/media/images/ImageEditor.h"
#include "editors/media/images/edit/ImageItemEditors.h"
#include "editors/media/images/library/ImagesManagerEditor.h"
#include "editors/media/styles/FramePreDefinedStyle.h"
#include "editors/media/templates/preview/FramePreviewTemplate.h"
#include "editors/media/templates/properties/TemplateEditors.h"
#include "editors/media/templates/properties/TemplateItemManager.h"
#include "editors/media/templates/reports/FrameReportCustomization.h"
#include "editors/media/templates/reports/FrameReportTemplate.h"
#include "editors/media/templates/visual/TemplateHTMLEditor.h"

namespace {

// Definitions and styles.
const TFrameClassOf<TFramePreDefinedStyle> kPreDefinedStyleFrame("", "TFramePreDefinedStyle");
const TFrameClassOf<TFrameItemTypeEditor> kItemTypeFrame("", "TFrameItemTypeEditor");
const TFrameClassOf<TFrameKeyValue> kKeyValueFrame("", "TFrameKeyValue");
const TFrameClassOf<TFrameInitializeEditor> kInitializeFrame("", "TFrameInitializeEditor");
const TFrameClassOf<TFrameActionEditor> kActionFrame("", "TFrameActionEditor");

// Report templates and forms.
const TFrameClassOf<TFrameReportTemplate> kReportTemplateFrame("", "TFrameReportTemplate");
const TFrameClassOf<TFrameReportCustomization> kReportCustomizationFrame("", "TFrameReportCustomization");

// The editors of a catalog type's definition and styles, as a style catalog
// opened through File / Styles shows them: the predefined style, the
// item-type definition with its two dialogs, the key value, action, error
// message and catalog-type records, the initialisation lists, the
// configured object editor and editor container, and the code-row dialog of
// the classification codes.
void RegisterDefinitionEditors(TInternalPluginsManager& registry)
{
    RegisterTabs(registry, "TPredefinedStyleEditor", {{"Style", "Style-properties", &kPreDefinedStyleFrame, {}}},
                 kEditingRoles);
    RegisterTabs(registry, "TStyleItemTypeEditor",
                 {{"Item Type Properties", "ItemType-basic", &kItemTypeFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TStyleInitializeEditor", {{"Initialize", "Initialize-basic", &kInitializeFrame, {}}},
                 kEditingRoles);
    RegisterTabs(registry, "TStyleKeyValueEditor",
                 {{"Key/Value Parameters", "KeyValue-basic", &kKeyValueFrame, {}}}, kEditingRoles);
    RegisterNamedEditor<TTabsEditor>(registry, "StyleActionEditor",
                                     std::vector<TTabsEditor::TTab>{{"Action", "ActionProperties-basic", &kActionFrame, {}}},
                                     kEditingRoles);
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameErrorMessage>>(
        "ErrorMessageEditor", "TFrameErrorMessage", "Error Message", "EditErrorMessage-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameCatalogType>>(
        "CatalogTypeEditor", "TFrameCatalogType", "Catalog Type", "CatalogType-basic", false));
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

// The picture editors: the image dialog ("CommonImage"), the image member
// frames, the image library, binary objects.
void RegisterPictureEditors(TInternalPluginsManager& registry)
{
    RegisterEditor<TImageEditor>(registry, "TImageEditor");
    RegisterEditor<TCommonImageEditor>(registry, "TCommonImageEditor");
    RegisterEditor<TTemplateHTMLEditor>(registry, "TTemplateHTMLEditor");
    RegisterEditor<TImageEdit>(registry, "TImageEdit");
    RegisterEditor<TImagesEditor>(registry, "TImagesEditor");
    RegisterEditor<TImagesManagerEditor>(registry, "TImagesManagerEditor");
    RegisterEditor<TObjectRef>(registry, "TObjectRef");
    RegisterEditor<TBinaryObjectsManagerEditor>(registry, "TBinaryObjectsManagerEditor");
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameImageDataEditor>>(
        "LinkedImage*", "TFrameImageDataEditor", "Image", "LinkedImage-basic", false));
}

// The template editors, the template preview and the item manager of template items.
void RegisterTemplateEditors(TInternalPluginsManager& registry)
{
    RegisterEditor<TMasterTemplateEditor>(registry, "TMasterTemplateEditor");
    RegisterEditor<TTemplatePropertiesEditor>(registry, "TTemplatePropertiesEditor");
    RegisterEditor<TTemplateItemManager>(registry, "TTemplateItemManager");
    RegisterEditor<TPreviewTemplateViewer>(registry, "TPreviewTemplateViewer");
}

void RegisterReportEditors(TInternalPluginsManager& registry)
{
    RegisterTabs(registry, "TReportTemplateEditor",
                 {{"Report Template", "ReportTemplate-basic", &kReportTemplateFrame, {}}}, kEditingRoles);
    // A report form: one tab, the form page.
    RegisterTabs(registry, "TReportCustomizationEditor",
                 {{"Customize Report", "Report-customize", &kReportCustomizationFrame, {}}}, kEditingRoles, true);
}

}  // namespace

void RegisterMediaEditors(TInternalPluginsManager& registry)
{
    // The order keeps the plug-in lists' order of the names registered here.
    RegisterDefinitionEditors(registry);
    RegisterPictureEditors(registry);
    RegisterTemplateEditors(registry);
    RegisterReportEditors(registry);
}
