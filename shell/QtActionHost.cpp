/*
 * Passes each request of the action processor on to the shell part that can answer it: the open
 * catalog and its root object, the GUI controller, the window, the dialogs, the publishing and
 * tree commands, and the search. Requests that need the catalog data go through Data(). When there
 * is no data they answer with an empty string, a fixed role or nothing at all, and do not fail.
 * Changing the language runs three steps in a fixed order: the catalog data switches language, the
 * transform cache is emptied, then the language controls and the editor are refreshed. The object
 * keeps no state beyond its reference to the shell parts.
 */
#include "shell/QtActionHost.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Singletons.h"
#include "catalog/StyleSelector.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "editors/framework/TolvexItemEditor.h"
#include "generation/StyleManager.h"
#include "shell/CatalogWindowUI.h"
#include "shell/GuiControl.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowSearch.h"
#include "shell/OpenCatalog.h"
#include "shell/PublishingCommands.h"
#include "shell/ShellDialogs.h"
#include "shell/ShellParts.h"
#include "shell/TreePaneCommands.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/GlobalDefinition.h"

TCatalogData* TQtActionHost::Data()
{
    return p_.Open.Root().GetCatalogData();
}

TCommonGui& TQtActionHost::Gui()
{
    return p_.Gui;
}

std::string TQtActionHost::Translate(const std::string& text)
{
    // Without a translation object the text comes back unchanged.
    return ::Translation ? ::Translation->Translate(text) : text;
}

bool TQtActionHost::IsCatalogOpen()
{
    return p_.Open.IsOpen();
}

bool TQtActionHost::CanLeave()
{
    return p_.Open.CanLeave();
}

std::string TQtActionHost::GetActionString(int actionId)
{
    // Action lines read "id=text". The first line with a matching prefix gives the rest of that
    // line: for id 12, the line "12=Publish" yields "Publish". Because the prefix includes the
    // "=", id 1 never matches "12=...". The answer is empty when no line matches.
    const std::string prefix = std::to_string(actionId) + "=";
    for (const std::string& line : p_.Open.Root().Catalog().GetDefinition().GetActions())
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    return {};
}

std::string TQtActionHost::GetCatalogCode()
{
    return p_.Open.Code();
}

std::string TQtActionHost::GetCatalogProperty(int propertyId)
{
    TTolvexCatalog* open = p_.Open.Root().Catalog().GetOpenCatalog();
    // With no open catalog, or one without a connection factory, no property can be read, so the
    // answer is empty.
    if (!open || !open->HasConnectionFactory())
        return {};
    return TCatalog::GetCatalogProperty(propertyId, open->GetConnectionFactory().GetConnection(),
                                        open->GetCatalogCode());
}

int TQtActionHost::GetUserRole()
{
    TCatalogData* data = Data();
    // Without catalog data the role falls back to 5.
    return data ? data->GetUserRole() : 5;
}

std::string TQtActionHost::GetUserName()
{
    return p_.Open.Root().GetUserName();
}

std::string TQtActionHost::GetPassword()
{
    return p_.Open.Root().GetPassword();
}

std::string TQtActionHost::GetCurrentLangCode()
{
    TCatalogData* data = Data();
    return data ? data->GetCurrentLangCode() : std::string();
}

void TQtActionHost::SetCurrentLangCode(const std::string& langCode)
{
    // Nothing is asked and nothing saved: the editors store their controls
    // into the language being left and show the new one.
    TCatalogData* data = Data();
    // When there is no data, or the switch is refused, the cache, the controls and the editor stay
    // as they are.
    if (!data || !data->SetCurrentLangCode(langCode))
        return;
    // The cache is emptied before the controls and the editor refresh, so that refresh does not
    // draw on entries kept from the language just left.
    ClearTransformCache();
    p_.Control.UpdateLanguageControls();
    RefreshEditor();
}

void TQtActionHost::ClearTransformCache()
{
    if (TCatalogData* data = Data())
        data->GetTransformCache().ClearTransformCache();
}

std::string TQtActionHost::GetSetting(int settingId)
{
    return p_.Open.Root().Settings().IniSettings().GetString(settingId);
}

void TQtActionHost::ShowSettingsDialog()
{
    p_.Dialogs.ShowSettingsDialog();
}

void TQtActionHost::NewCatalogFromHost()
{
    p_.Open.Root().Catalog().NewCatalogFromHost();
}

bool TQtActionHost::SelectStyle(int mode, bool postReopen)
{
    TStyleSelector* selector = p_.Open.Root().GetStyleSelector();
    // False when the root object has no style selector.
    return selector && selector->SelectStyle(mode, postReopen);
}

bool TQtActionHost::OpenUrl(const std::string& url)
{
    return TShellDialogs::OpenUrl(url);
}

void TQtActionHost::PostMainWindowMessage(int message, std::int64_t wParam, std::int64_t lParam)
{
    p_.Window.PostMessage(message, wParam, lParam);
}

void TQtActionHost::ResetActionButtons()
{
    p_.Control.ResetActionButtons();
}

void TQtActionHost::CheckActionButton(const std::string& actionString)
{
    p_.Control.CheckActionButton(actionString);
}

void TQtActionHost::UncheckActionButton(const std::string& actionString)
{
    p_.Control.UncheckActionButton(actionString);
}

void TQtActionHost::SetTemplatesCaption(const std::string& captionFormat)
{
    p_.Control.SetTemplatesCaption(captionFormat);
}

void TQtActionHost::UpdateReportMenu()
{
    p_.Control.UpdateReportMenu();
}

void TQtActionHost::NotAvailable(const std::string& what)
{
    p_.Dialogs.NotAvailable(what);
}

std::string TQtActionHost::ItemTypeDescription(int itemType)
{
    const std::string description = p_.Open.Root().GlobalDefinition().GetItemTypeDescription(itemType);
    // The definition answers with the bare number when a type has no description: type 7 gives
    // "7". That case returns empty instead of a translated number.
    return description == std::to_string(itemType) ? std::string() : Translate(description);
}

bool TQtActionHost::HasItemEditor()
{
    return p_.Open.MainEditor() != nullptr;
}

bool TQtActionHost::OpenInEditor(const TEditorOpening& opening)
{
    TCatalogWindowUI* ui = p_.Open.WindowUI();
    // With no window UI, or an opening the UI refuses, the search results stay where they are.
    if (!ui || !ui->OpenInMainEditor(opening))
        return false;
    // What opened takes the editor pane: search results shown before leave it.
    p_.Search.RemoveSearchResult();
    return true;
}

bool TQtActionHost::OpenInEditorWindow(const TEditorOpening& opening)
{
    TCatalogWindowUI* ui = p_.Open.WindowUI();
    return ui && ui->OpenInEditorWindow(opening);
}

bool TQtActionHost::EmptyEditorPane()
{
    TCatalogWindowUI* ui = p_.Open.WindowUI();
    return ui && ui->EmptyMainEditor();
}

void TQtActionHost::RefreshEditor()
{
    if (TTolvexItemEditor* editor = p_.Open.MainEditor())
        editor->RefreshEditors();
}

void TQtActionHost::MarkEditorModified()
{
    if (TTolvexItemEditor* editor = p_.Open.MainEditor())
        editor->SetModified();
}

void TQtActionHost::ApplyStyleToMembers()
{
    p_.Open.Root().StyleManager().ApplyStyleToMembers();
}

bool TQtActionHost::PublishReport(int itemId)
{
    // The runner window returned is not examined, so the request always counts as handled.
    p_.Publishing.PublishReport(itemId);
    return true;
}

bool TQtActionHost::Publish(const std::string& verb)
{
    return p_.Publishing.Publish(verb);
}

std::unique_ptr<TTreeCommands> TQtActionHost::MakeTreeCommands()
{
    return p_.Trees.MakeTreeCommands();
}

void TQtActionHost::UpdateTemplateTreeButtons()
{
    p_.Trees.UpdateTemplateTreeButtons();
}

void TQtActionHost::ShowTemplatesTree()
{
    p_.Control.SetTemplatesVisible(true);
}

bool TQtActionHost::ShowSearchResult(const std::string& action)
{
    return p_.Search.ShowSearchResult(action);
}
