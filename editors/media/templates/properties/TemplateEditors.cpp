/*
 * Builds the tab pages of the two template editors. Each editor adds its basic properties frame
 * first. It then adds the settings frame only when the tree item has a child of the settings page
 * type. Saving a template properties editor resets the page generation's template list before it
 * runs the base save, and it returns that save's result unchanged.
 */
#include "editors/media/templates/properties/TemplateEditors.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/media/templates/properties/FrameMasterTemplateEditor.h"
#include "editors/media/templates/properties/FrameTemplatePropertiesEditor.h"
#include "editors/media/templates/settings/FrameTemplateSettings.h"
#include "editors/media/templates/settings/TemplateSettingsModel.h"
#include "generation/Templates.h"

namespace {

// The frame classes are file-level constants, so the pointers passed to AddTab stay valid for the
// whole run of the program.
const TFrameClassOf<TFrameMasterTemplateEditor> kMasterFrame("", "TFrameMasterTemplateEditor");
const TFrameClassOf<TFrameTemplatePropertiesEditor> kPropertiesFrame("", "TFrameTemplatePropertiesEditor");
const TFrameClassOf<TFrameTemplateSettings> kSettingsFrame("", "TFrameTemplateSettings");

// Asks the catalog queries, on the editor's connection, for the ids of the item's children that
// have the settings page type. Any child at all counts as a settings page.
bool HasSettingsPage(TItemEditingContext& context)
{
    std::vector<std::string> children;
    context.Data()->GetQueries().GetChildIdsOfType(
        context.GetTreeItemId(), TTemplateSettingsModel::kSettingsPageType, context.GetConnection(), children);
    return !children.empty();
}

}  // namespace

void TMasterTemplateEditor::CreatePages()
{
    AddTab("Properties", "MasterTemplate-basic", &kMasterFrame);
    if (HasSettingsPage(*GetContext()))
        AddTab("Settings", "MasterTemplate-settings", &kSettingsFrame);
}

void TTemplatePropertiesEditor::CreatePages()
{
    AddTab("Template Properties", "TemplateProperties-basic", &kPropertiesFrame);
    if (HasSettingsPage(*GetContext()))
        AddTab("Settings", "TemplateProperties-settings", &kSettingsFrame);
}

bool TTemplatePropertiesEditor::Save()
{
    GetContext()->Data()->GetPageGeneration().GetTemplates().ResetTemplateList();
    return TTolvexUIEditor::Save();
}
