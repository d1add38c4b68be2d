/*
 * Registers the site's editors and their tab sets with the plugin registry. RegisterSiteEditors
 * first registers the HTML editors, then each tabbed editor under its name with its tabs and the
 * roles allowed to open it, and ends with single editors and two stand-alone frame classes. Tabs
 * hold the addresses of frame classes defined at namespace scope, so these must live as long as
 * the registry uses them. Some tabs carry a predicate that decides, given the editing context,
 * whether they appear.
 */
#include "editors/site/SiteEditorsRegistration.h"

#include "catalog/InternalPluginsManager.h"
#include "catalog/Tolvex.h"
#include "editors/framework/EditorRegistration.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/site/html/HtmlUIEditors.h"
#include "editors/site/lists/AllStoriesChanger.h"
#include "editors/site/lists/DefinitionTabEditor.h"
#include "editors/site/options/FrameAdvancedOptions.h"
#include "editors/site/company/FrameAllCompanyInfo.h"
#include "editors/site/lists/FrameAllStoriesViewer.h"
#include "editors/site/company/FrameCompanyAddress.h"
#include "editors/site/company/FrameCompanyContact.h"
#include "editors/site/company/FrameCompanyEditor.h"
#include "editors/site/options/FrameFroogle.h"
#include "editors/site/page/FrameItemProperties.h"
#include "editors/site/page/FrameJavaScriptPropertiesEditor.h"
#include "editors/site/lists/FrameListData.h"
#include "editors/site/options/FrameOptionsEditor.h"
#include "editors/site/options/FrameOptionsEditorModel.h"
#include "editors/site/options/FrameOptionsLocalize.h"
#include "editors/site/page/FramePageLinks.h"
#include "editors/site/page/FramePageMetaTags.h"
#include "editors/site/page/FramePagePropertiesEditor.h"
#include "editors/site/page/FrameSimplePageMetaTags.h"
#include "editors/site/page/FrameSimplePageProperties.h"
#include "editors/site/options/FrameTolvexAbout.h"
#include "editors/framework/lists/FrameTreeDataEditor.h"
#include "editors/site/lists/FrameTreeListOfItemsViewer.h"
#include "editors/site/options/FrameUsersEditor.h"
#include "editors/site/page/FrameWebForm.h"
#include "editors/framework/ui/FrameWebPageContainer.h"
#include "editors/site/preview/WebPreviewViewer.h"
#include "editors/site/options/InitEditor.h"
#include "editors/site/lists/ParamsItemManager.h"
#include "editors/framework/TabsRegistration.h"

#include <algorithm>

namespace {

// Namespace-scope constants, because the tab lists below keep their addresses after
// RegisterSiteEditors returns.
const TFrameClassOf<TFrameOptionsEditor> kOptionsFrame("", "TFrameOptionsEditor");
const TFrameClassOf<TFrameOptionsLocalize> kOptionsLocalizeFrame("", "TFrameOptionsLocalize");
const TFrameClassOf<TFrameAdvancedOptions> kAdvancedOptionsFrame("", "TFrameAdvancedOptions");
const TFrameClassOf<TFrameItemProperties> kItemPropertiesFrame("", "TFrameItemProperties");
const TFrameClassOf<TFrameUsersEditor> kUsersFrame("", "TFrameUsersEditor");
const TFrameClassOf<TFramePagePropertiesEditor> kPagePropertiesFrame("", "TFramePagePropertiesEditor");
const TFrameClassOf<TFrameSimplePageProperties> kSimplePagePropertiesFrame("", "TFrameSimplePageProperties");
const TFrameClassOf<TFramePageMetaTags> kMetaTagsFrame("", "TFramePageMetaTags");
const TFrameClassOf<TFrameSimplePageMetaTags> kSimpleMetaTagsFrame("", "TFrameSimplePageMetaTags");
const TFrameClassOf<TFramePageLinks> kPageLinksFrame("", "TFramePageLinks");
const TFrameClassOf<TFrameJavaScriptPropertiesEditor> kJavaScriptPropertiesFrame("", "TFrameJavaScriptPropertiesEditor");
const TFrameClassOf<TFrameWebPageContainer> kWebPageContainerFrame("", "TFrameWebPageContainer");
const TFrameClassOf<TFrameCompanyEditor> kCompanyFrame("", "TFrameCompanyEditor");
const TFrameClassOf<TFrameCompanyAddress> kCompanyAddressFrame("", "TFrameCompanyAddress");
const TFrameClassOf<TFrameCompanyContact> kCompanyContactFrame("", "TFrameCompanyContact");
const TFrameClassOf<TFrameTolvexAbout> kAboutFrame("", "TFrameTolvexAbout");
const TFrameClassOf<TFrameAllStoriesViewer> kAllStoriesFrame("", "TFrameAllStoriesViewer");
const TFrameClassOf<TFrameTreeListOfItemsViewer> kTreeListOfItemsFrame("", "TFrameTreeListOfItemsViewer");
const TFrameClassOf<TFrameListData> kListDataFrame("", "TFrameListData");

// Whether the options editor shows the tab for the mode and the user's role.
bool OptionsTabShown(TItemEditingContext& context, const std::string& tabName)
{
    // The mode counts as advanced only when RootObject exists and reports it; without a
    // RootObject, the simple mode's tab names are asked for.
    const std::vector<std::string> names = TFrameOptionsEditorModel::TabNames(
        RootObject && RootObject->IsAdvancedMode(), context.GetUserRole());
    // A tab is shown exactly when its name is among the names the options model returns for this
    // mode and role.
    return std::find(names.begin(), names.end(), tabName) != names.end();
}

TTabsEditor::TTab OptionsTab(const char* caption, const char* name, const TAbstractFrameClass* frameClass)
{
    // The name is copied into a std::string so that the lambda owns its copy instead of holding
    // the caller's pointer.
    const std::string tabName = name;
    // The predicate is stored with the tab and evaluated only when a context is passed to it, so
    // the role and mode are read then, not at registration.
    return {caption, name, frameClass, [tabName](TItemEditingContext& context) { return OptionsTabShown(context, tabName); }};
}

// The meta tags tab shows every group in the advanced mode, the few common values otherwise.
bool AdvancedMode(TItemEditingContext&) { return RootObject && RootObject->IsAdvancedMode(); }
// Exactly one of the two meta tags predicates is true for any context, since one is the negation
// of the other.
bool SimplifiedMode(TItemEditingContext& context) { return !AdvancedMode(context); }

// The HTML editing pages: the visual and source editors, the page-source and
// single-member HTML editors, the dialog frames the insertions open, and the
// preview tab of an item.
void RegisterHtmlEditors(TInternalPluginsManager& registry)
{
    // Each call pairs an editor type with the name it is registered under, here the type's own
    // name.
    RegisterEditor<TSourcesEditor>(registry, "TSourcesEditor");
    RegisterEditor<THTMLEditor>(registry, "THTMLEditor");
    RegisterEditor<THTMLDataEditor>(registry, "THTMLDataEditor");
    RegisterEditor<TCommonHtmlEditor>(registry, "TCommonHtmlEditor");
    RegisterEditor<TInsertTableRef>(registry, "TInsertTableRef");
    RegisterEditor<TEnterHyperlinkRef>(registry, "TEnterHyperlinkRef");
    RegisterEditor<TSelectPageRef>(registry, "TSelectPageRef");
    RegisterEditor<TSelectPageOrHyperlinkRef>(registry, "TSelectPageOrHyperlinkRef");
    RegisterEditor<TWebPreviewViewer>(registry, "TWebPreviewViewer");
}

}  // namespace

void RegisterSiteEditors(TInternalPluginsManager& registry)
{
    RegisterHtmlEditors(registry);
    // Every options tab checks OptionsTabShown, so the tabs that appear depend on the mode and the
    // user's role; only administrator roles may open the editor.
    RegisterTabs(registry, "TOptionsEditor",
                     {OptionsTab("Basic", "OptionsEditor-options", &kOptionsFrame),
                      OptionsTab("Locale", "OptionsEditor-localize", &kOptionsLocalizeFrame),
                      OptionsTab("Advanced", "OptionsEditor-advanced", &kAdvancedOptionsFrame),
                      OptionsTab("Users", "OptionsEditor-users", &kUsersFrame)},
                     kAdministratorRoles);

    // The three company tabs are built once and reused: the full company editor gets all three,
    // and each single-part editor gets one.
    const TTabsEditor::TTab basic{"Basic", "CompanyEditor-basic", &kCompanyFrame, {}};
    const TTabsEditor::TTab address{"Address", "CompanyEditor-address", &kCompanyAddressFrame, {}};
    const TTabsEditor::TTab contact{"Contact", "CompanyEditor-contact", &kCompanyContactFrame, {}};
    RegisterTabs(registry, "TCompanyEditor", {basic, address, contact}, kAdministratorRoles);
    RegisterTabs(registry, "TBasicCompanyEditor", {basic}, kAdministratorRoles);
    RegisterTabs(registry, "TAddressEditor", {address}, kAdministratorRoles);
    RegisterTabs(registry, "TContactEditor", {contact}, kAdministratorRoles);
    // The full and simplified page property editors use the same tab name but different frames and
    // captions.
    RegisterTabs(registry, "TPagePropertiesEditor",
                     {{"Web Page Properties", "PagePropertiesEditor-properties", &kPagePropertiesFrame, {}}},
                     kEditingRoles);
    RegisterTabs(registry, "TSimplePagePropertiesEditor",
                     {{"Properties", "PagePropertiesEditor-properties", &kSimplePagePropertiesFrame, {}}},
                     kEditingRoles);
    // Both tabs share a caption and a name, and their predicates exclude each other, so the
    // advanced frame or the simplified frame passes, never both.
    RegisterTabs(registry, "TWebPageMetaTagsEditor",
                     {{"Meta Tags", "WebPageMetaTagsEditor-properties", &kMetaTagsFrame, AdvancedMode},
                      {"Meta Tags", "WebPageMetaTagsEditor-properties", &kSimpleMetaTagsFrame, SimplifiedMode}},
                     kEditingRoles);
    RegisterTabs(registry, "TPageLinksEditor", {{"Links", "PageLinks-basic", &kPageLinksFrame, {}}}, kEditingRoles);
    RegisterTabs(registry, "TWebPageEditor", {{"Web Page", "WebPageEditor-properties", &kWebPageContainerFrame, {}}},
                     kEditingRoles);
    RegisterTabs(registry, "TJavaScriptPropertiesEditor",
                     {{"JavaScript Properties", "JavaScriptProperties-basic", &kJavaScriptPropertiesFrame, {}}},
                     kEditingRoles);
    // The information page has nothing to save: every role may open it.
    RegisterTabs(registry, "TTolvexAboutViewer", {{"About", "TolvexAboutViewer-basic", &kAboutFrame, {}}},
                     {0, 1, 2, 3, 4, 5, 6, 7}, true);
    RegisterEditor<TWebForm>(registry, "TWebForm");
    // The all-stories list opens for the editing roles and passes the same final true as the About
    // viewer.
    RegisterTabs(registry, "TAllStoriesViewer", {{"All Stories", "AllStoriesViewer-list", &kAllStoriesFrame, {}}},
                     kEditingRoles, true);
    RegisterEditor<TAllStoriesChanger>(registry, "TAllStoriesChanger");
    // One TDefinitionTabEditor type is registered under two names, each with its own tab-name key,
    // tab name and frame class.
    RegisterEditor<TDefinitionTabEditor>(registry, "TTreeListOfItems", "ListItemsTabName", "ListItems",
                                         &kTreeListOfItemsFrame);
    RegisterEditor<TDefinitionTabEditor>(registry, "TListDataEditor", "ListDataTabName", "ListDataEditor",
                                         &kListDataFrame);
    RegisterEditor<TParamsItemManager>(registry, "TParamsItemManager");
    RegisterTabs(registry, "TItemPropertiesEditor",
                     {{"Properties", "ItemPropertiesEditor-properties", &kItemPropertiesFrame, {}}}, kEditingRoles);
    RegisterEditor<TInitEditor>(registry, "TInitEditor");
    // Unlike the constants above, these two frame classes are created here and handed to the
    // registry through unique pointers, each with its own caption and tab name.
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameAllCompanyInfo>>(
        "AllCompanyInfoEditor", "TFrameAllCompanyInfo", "Company Info", "AllCompanyInfo-basic", false));
    registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TFrameFroogle>>(
        "FroogleOptionsEditor", "TFrameFroogle", "Froogle Options", "FroogleOptions-basic", false));
}
