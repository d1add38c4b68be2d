/*
 * Turns the shell's publishing, export, import, host and update commands into runs shown in
 * TfrmDetailProcess windows. Most commands first refuse while another run runs, check that a
 * catalog is open, ask their dialogs, then pass parameter lines and a factory to a runner window
 * that calls the factory to make the operation on a connection. NewRunner and StartRunner make
 * windows parented on the main window that run alongside it, while RunHtmlPageImport,
 * RunWebSiteImport, ConvertOldCatalog and a modal update run their window on the stack until it
 * ends. Callbacks set on a window before it starts refresh trees, rebuild the report menu, reopen
 * the editor or close and replace catalogs after the run. The host account is kept between
 * LoginToHost and StartSync, and the hook members hostDialogs_, reportFileDialog_ and
 * managementDialog_, when set, replace the real dialogs.
 */
#include "shell/PublishingCommands.h"

#include "catalog/Catalog.h"
#include "catalog/HostDownload.h"
#include "catalog/CatalogData.h"
#include "catalog/CatalogQueries.h"
#include "catalog/Singletons.h"
#include "catalog/StartupCleanup.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeNode.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "gui/MainWindowMessages.h"
#include "publishing/ExportFileName.h"
#include "publishing/ExportFroogle.h"
#include "publishing/ExportImages.h"
#include "publishing/LongOperation.h"
#include "publishing/CacheDataFromHost.h"
#include "publishing/ExportTemplates.h"
#include "publishing/CatalogNetwork.h"
#include "publishing/PublishCoCManagement.h"

#include "publishing/ExportTemplateToStyles.h"
#include "publishing/ExportXhtmlTemplates.h"
#include "publishing/FolderCheck.h"
#include "publishing/FroogleSettings.h"
#include "publishing/FtpPublishParameters.h"
#include "publishing/ImportStory.h"
#include "publishing/ImportTemplateFromHtml.h"
#include "publishing/ImportTemplateFromXhtml.h"
#include "publishing/ImportMedia.h"
#include "publishing/RunJournal.h"
#include "publishing/ImportWebSite.h"
#include "publishing/ImportHtmlPageFromWeb.h"
#include "publishing/OldCatalogConvert.h"
#include "publishing/PublishFtp.h"
#include "publishing/PublishLocally.h"
#include "publishing/PublishOnTolvex.h"
#include "publishing/PublishTables.h"
#include "publishing/PublishParameters.h"
#include "publishing/PublishReport.h"
#include "publishing/ImportedItems.h"
#include "publishing/SoftwareUpdate.h"
#include "publishing/WorkFolder.h"
#include "publishing/ui/frmFtpAuthorization.h"
#include "publishing/ui/frmFtpPublishParameters.h"
#include "publishing/ui/frmImportWebSite.h"
#include "publishing/ui/frmPublishParameters.h"
#include "publishing/ui/frmPublishTolvex.h"
#include "publishing/ui/frmPublishTolvexAdvanced.h"
#include "shell/ActionProcessor.h"
#include "shell/GuiControl.h"
#include "shell/MainWindow.h"
#include "gui/MessageBox.h"
#include "gui/UiText.h"
#include "shell/OpenCatalog.h"
#include "shell/ShellDialogs.h"
#include "shell/StyleOperationPublisher.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DBManager.h"
#include "storage/SQLiteModule.h"
#include "storage/IdRanges.h"
#include "storage/References.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/media/templates/reports/ReportFormEditors.h"
#include "shell/CatalogWindowUI.h"
#include "gui/WindowWait.h"
#include "catalog/CatalogDataUI.h"
#include "catalog/CatalogQueries.h"
#include "common/IniSettings.h"
#include "storage/NameValueLines.h"

#include <QEventLoop>

#include <cstdlib>

#include "common/CommonFunctions.h"
#include "catalog/CatalogPageGeneration.h"
#include "publishing/HostPublishParameters.h"

#include <filesystem>

namespace {

// The folder a style catalog's imported pictures go to, unless the in-house mode lets the user
// type another.
constexpr const char* kStyleImagesFolder = "Style images";

// Reads the item's children into the tree again: its node's, or the whole
// tree's when the tree is built on that item (its selection kept).
void RefreshTreeItem(TTreeManager* tree, int itemId, TAbstractDBConnection& connection)
{
    // A null tree is skipped, so callers may pass whatever the window side returns for a tree.
    if (!tree)
        return;
    // For any item but the tree's root, only that item's node is read again; for the root the
    // whole tree is reloaded and its selection restored below.
    if (tree->GetRootItemId() != itemId) {
        tree->RefreshItem(itemId, connection);
        return;
    }
    const TTreeNode* selected = tree->GetSelectedNode();
    // Only an item node's id is kept: no selection, or a selected node that is no item, gives 0,
    // and then nothing is selected after the reload.
    const int selectedId = selected && selected->IsItem() ? selected->ItemId() : 0;
    tree->Reload(&connection);
    if (selectedId != 0)
        tree->SelectItem(selectedId);
}

// Makes an operation of class T that takes the parameters, the connection
// and the environment; SetUp, when given, prepares it before it runs.
template <typename T>
TfrmDetailProcess::TPublisherFactory FactoryOf(TCommonGui& gui, TTolvex* root, std::function<void(T&)> setUp = {})
{
    // The factory holds gui by reference and root by pointer, so both must outlive every window
    // that keeps it; setUp is moved in once and run on each operation the factory makes.
    return [&gui, root, setUp = std::move(setUp)](std::vector<std::string>& params, TAbstractDBConnection* connection,
                                                  TPublisherRunner& runner) -> std::unique_ptr<TAbstractPublisher> {
        if (!connection)
            return nullptr;  // no catalog open: the window just offers Close
        // ::Translation is read when the factory runs, not when it was made, so the operation gets
        // the translation current at the run's start.
        auto operation =
            std::make_unique<T>(params, *connection, TPublisherEnvironment{gui, ::Translation, &runner, root, nullptr});
        if (setUp)
            setUp(*operation);
        return operation;
    };
}

// The parameter lines of a fetch of an object of a catalog that lives on the host.
std::vector<std::string> HostObjectParams(const std::string& catalogCode, int itemId, int classId,
                                          const std::vector<std::string>& extraLines)
{
    // The three fixed lines come first and the caller's lines follow in their order; e.g. code
    // shop, item 12, class 7 and no extras give catalogcode=shop, itemid=12 and classid=7.
    std::vector<std::string> params{"catalogcode=" + catalogCode, "itemid=" + std::to_string(itemId),
                                    "classid=" + std::to_string(classId)};
    params.insert(params.end(), extraLines.begin(), extraLines.end());
    return params;
}

}  // namespace

// Holds references only: every argument must outlive this object and the windows and callbacks it
// starts, several of which capture them.
TPublishingCommands::TPublishingCommands(TOpenCatalog& open, TCommonGui& gui, TfrmMain& window, TGUIControl& control,
                                         TShellDialogs& dialogs, TActionProcessor& processor)
    : open_(open), gui_(gui), window_(window), control_(control), dialogs_(dialogs), processor_(processor)
{
}

bool TPublishingCommands::Publish(const std::string& verb)
{
    // Verbs are matched by exact name; any verb for which host_publish gives parameter lines,
    // asked with an empty code and account, is taken as a table transfer.
    if (verb == "PublishLocally")
        PublishLocally();
    else if (verb == "PublishByFtp")
        PublishByFtp();
    else if (verb == "ExportImages")
        ExportImages();
    else if (verb == "ExportTemplates")
        ExportTemplates();
    else if (verb == "ExportXHTMLTemplates")
        ExportXhtmlTemplates();
    else if (verb == "ExportFroogle")
        ExportFroogle();
    else if (verb == "PublishOnTolvex")
        PublishOnTolvex();
    else if (verb == "UploadStyle")
        UploadStyle();
    else if (verb == "DownloadStyle")
        DownloadStyle();
    else if (verb == "CoCManagement")
        CoCManagement();
    else if (!host_publish::TransferTableParams(verb, "", "", "").empty())
        TransferTables(verb);
    else if (verb == "ImportStory")
        ImportStory();
    else
        return false;
    // True means only that the verb was known: a command that refused, failed or was cancelled
    // still returns true.
    return true;
}

// Builds the hooks a runner window calls back into the shell: a second connection, change notices
// and a reopen request.
TfrmDetailProcess::TEnvironment TPublishingCommands::RunnerEnvironment()
{
    TfrmDetailProcess::TEnvironment environment;
    environment.Gui = &gui_;
    environment.Translation = ::Translation;
    TTolvex& root = open_.Root();
    // The open catalog is looked up at each call, not now, so a window whose catalog has closed
    // gets null instead of a connection; root is captured by reference and must outlive the
    // window.
    environment.OpenSecondConnection = [&root]() -> std::unique_ptr<TAbstractDBConnection> {
        TTolvexCatalog* open = root.Catalog().IsOpen() ? root.Catalog().GetOpenCatalog() : nullptr;
        if (!open || !open->HasConnectionFactory())
            return nullptr;
        return open->GetConnectionFactory().OpenSecondConnection();
    };
    TfrmMain* window = &window_;
    // Changes are posted to the main window's queue rather than handled inside the run's call,
    // with the item id and the kind as the message's two values.
    environment.DataChanged = [window](int itemId, int kind) { window->PostMessage(WM_OBJECT_CHANGED, itemId, kind); };
    // The login epoch is read when the run asks for the reopen, not when this environment was
    // built.
    environment.ReopenCatalog = [window, &root] { window->PostMessage(WM_REOPEN_CATALOG, root.LoginEpoch(), 0); };
    return environment;
}

// Shared by the modal and the non-modal paths: the window is localised, makes its publisher from
// the factory with the given connection and shows or hides the transfer panel; params is taken by
// value, so the caller's lines are not changed here.
void TPublishingCommands::PrepareRunner(TfrmDetailProcess& window, std::vector<std::string> params,
                                        const TfrmDetailProcess::TPublisherFactory& factory, bool transferPanel,
                                        TAbstractDBConnection* connection)
{
    control_.LocalizeControl(&window);
    window.CreatePublisher(std::move(params), factory, connection);
    window.ShowTransferPanel(transferPanel);
}

TfrmDetailProcess* TPublishingCommands::NewRunner(std::vector<std::string> params,
                                                  const TfrmDetailProcess::TPublisherFactory& factory,
                                                  bool transferPanel, TAbstractDBConnection* connection)
{
    // The window is parented on the main window and returned unstarted, so callers can set
    // callbacks before StartProcess or PostStart.
    auto* window = new TfrmDetailProcess(RunnerEnvironment(), &window_);
    PrepareRunner(*window, std::move(params), factory, transferPanel, connection);
    return window;
}

TfrmDetailProcess* TPublishingCommands::StartRunner(std::vector<std::string> params,
                                                    const TfrmDetailProcess::TPublisherFactory& factory,
                                                    bool transferPanel)
{
    // For commands that need no callbacks: the window starts at once after it is made.
    TfrmDetailProcess* window = NewRunner(std::move(params), factory, transferPanel);
    window->StartProcess();
    return window;
}

std::string TPublishingCommands::AskFolder(int property, const std::string& helpAlias, bool remember)
{
    // Needs an open catalog: callers test Data() before calling, since it is used here without a
    // test.
    TCatalogData* data = open_.Data();
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    const std::string folder = dialogs_.ChooseFolder(data->GetCatalogProperty(property, connection), helpAlias);
    // A cancelled dialog and a folder that fails the write check both give an empty result; only a
    // usable folder is stored in the property, and only when remember is set.
    if (folder.empty() || !CanWriteInto(folder))
        return "";
    if (remember)
        data->SetCatalogProperty(property, folder, connection);
    return folder;
}

bool TPublishingCommands::RefusedWhileARunRuns()
{
    // Asked before the command's dialogs: the first run goes on.
    return TfrmDetailProcess::RefusedWhileARunRuns();
}

bool TPublishingCommands::CanWriteInto(const std::string& folder)
{
    // An empty problem text means the folder may be written into; any other text is shown as an
    // error and the command stops.
    const std::string problem = TFolderCheck::Problem(folder, ::Translation);
    if (problem.empty())
        return true;
    gui_.ShowError(problem, false, "");
    return false;
}

TfrmDetailProcess* TPublishingCommands::PublishLocally()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data)
        return nullptr;
    // The folder chosen is remembered at once, the folder offered next time.
    const std::string folder = AskFolder(kPropertyLocalFolder, "PublishLocally", true);
    if (folder.empty())
        return nullptr;
    // The parameters dialog is modal and lives on this stack frame; its page picker goes through
    // the shell dialogs.
    TfrmPublishParameters dialog(TPublishParameters::ForOpenCatalog(open_.Root(), ::Translation),
                                 [this](int& id, std::string& name) { return dialogs_.ChoosePage(id, name); },
                                 ::Translation, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The index file name is converted for sending and stored as a catalog property before the run
    // starts, so the run reads the value the dialog gave.
    const std::string indexFileName = TPublishParameters::IndexFileNameToSend(dialog.IndexFileName());
    data->SetCatalogProperty(kPropertyIndexFileName, indexFileName, data->GetConnectionFactory().GetConnection());
    // The partner category pages published are those of the items as they are now.
    data->UpdateCategoryPages(data->GetCatalogCode(), data->GetConnectionFactory().GetConnection());

    // The run gets the folder, language, index file name, server-side scripts choice and start
    // page as parameter lines, with no transfer panel.
    return StartRunner(TPublishParameters::RunParameters(folder, dialog.LangCode(), indexFileName,
                                                         dialog.ServerSideScripts(), dialog.PageId()),
                       FactoryOf<TPublishLocally>(gui_, &open_.Root()), false);
}

TfrmDetailProcess* TPublishingCommands::PublishReport(int itemId)
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    // Item 0 counts as no item chosen and ends the command.
    if (!data || itemId == 0)
        return nullptr;
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    const std::string code = data->GetCatalogCode();
    int itemType = data->GetQueries().GetItemType(itemId, code, connection);
    // Only a report template's type may change here: its XmlData text is read and, unless
    // IsFoTemplate accepts it, the report is made as an HTML report; every other type is used as
    // stored.
    if (itemType == TPublishReport::kReportTemplateType) {
        // A new report of a template that writes HTML is an HTML report.
        if (!TPublishReport::IsFoTemplate(
                TImportedItems::ReadText(open_.Root(), connection, code, itemId, "XmlData", "XXX")))
            itemType = TPublishReport::kHtmlReportType;
    }
    // Only the HTML report type writes .html; every other type, a report template kept as such
    // included, writes .pdf.
    const bool html = itemType == TPublishReport::kHtmlReportType;
    const std::string extension = html ? ".html" : ".pdf";
    std::string name = data->GetItemName(itemId, connection, data->GetCurrentLangCode());
    // An empty item name becomes report before sanitising, so the offered name is never just the
    // extension.
    name = TCommonFunctions::SanitizeFileName(name.empty() ? "report" : name);
    const std::string folder = data->GetPageGeneration().GetReportDir();
    std::error_code ec;
    // The report folder is created when missing; a failure is kept in the error code and ignored,
    // and the save dialog still offers that folder.
    std::filesystem::create_directories(folder, ec);
    std::string fileName;
    // A set reportFileDialog_ replaces the save dialog and gets only the proposed name; an empty
    // answer from either ends the command.
    if (reportFileDialog_)
        fileName = reportFileDialog_(name + extension);
    else if (!gui_.SelectSaveFile(html ? "Save HTML report to ..." : "Save PDF report to ...", folder,
                                  name + extension, html ? "HTML files (*.html)|*.html" : "PDF files (*.pdf)|*.pdf",
                                  fileName))
        return nullptr;
    if (fileName.empty())
        return nullptr;
    std::vector<std::string> params{"LangCode=" + data->GetCurrentLangCode(), "ItemId=" + std::to_string(itemId),
                                    "ItemType=" + std::to_string(itemType),
                                    "ReportFileName=" + ExportFileName(fileName, extension)};
    // The report form editors are made on the first report and kept for later ones; they reach the
    // editing services through the window side at each call and get none while it is missing.
    if (!reportForms_)
        reportForms_ = std::make_unique<TReportFormEditors>([root = &open_.Root()]() -> std::optional<TEditingServices> {
            TCatalogWindowUI* ui = TCatalogWindowUI::Of(*root);
            return ui ? std::optional<TEditingServices>(ui->Services()) : std::nullopt;
        });
    TReportForms* forms = reportForms_.get();
    // The forms object is owned by this object and lent to each report by raw pointer, so it must
    // outlive the run.
    const auto setForms = [forms](TPublishReport& report) { report.SetForms(forms); };
    TfrmDetailProcess* window =
        NewRunner(std::move(params), FactoryOf<TPublishReport>(gui_, &open_.Root(), setForms), false);
    // A new report joins the Report menu, whatever became of the run.
    TActionProcessor* processor = &processor_;
    // The menu rebuild is queued rather than run inside the window's callback, with true as the
    // queue flag.
    const auto rebuildMenu = [processor](std::vector<std::string>&) {
        processor->QueueAction("Action=UpdateReportMenu", true);
    };
    window->SetOnSuccess(rebuildMenu);
    window->SetOnFailure(rebuildMenu);
    // Started by PostStart once both callbacks are set, unlike the other commands, which call
    // StartProcess.
    window->PostStart();
    return window;
}

TfrmDetailProcess* TPublishingCommands::ExchangeTemplateWithStyles(int templateId, bool import)
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data)
        return nullptr;
    // Id 0 means no template was given: the picker rooted at item 5 opens until an accepted item
    // is picked, and a closed picker or a pick of 0 ends the command.
    if (templateId == 0) {
        // The template is picked from the templates tree; a folder is no template.
        const std::string treeCaption = TTranslation::OrEnglish(::Translation).Translate("Select Template");
        const std::vector<std::string> picker{"RootItemId=5", "ExpandFirstLevel=yes", "TreeCaption=" + treeCaption,
                                              "ShowAllItems=yes", "Help=ExportTemplatesToStyles"};
        TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
        while (templateId == 0) {
            int chosen = 0;
            std::string name;
            if (!dialogs_.ChoosePage(chosen, name, picker) || chosen == 0)
                return nullptr;
            // A pick of type 2 shows the error and opens the picker again; any other type is taken
            // as the template.
            if (data->GetQueries().GetItemType(chosen, data->GetCatalogCode(), connection) != 2)
                templateId = chosen;
            else
                gui_.ShowError("Please select template.");
        }
    }
    // Unsaved edits of the template in the main editor are what the restore
    // replaces: the user is asked before it starts, not after it ended (a
    // save then would write the old text over the restored one).
    if (import) {
        TTolvexItemEditor* editor = open_.MainEditor();
        // Asked only when the main editor holds this very template with unsaved changes; any
        // answer but Yes ends the command before a window is made.
        if (editor && editor->GetItemId() == templateId && editor->Context() && editor->Context()->IsModified() &&
            gui_.AskQuestion("The template has changes that were not saved. The restore replaces them with the "
                             "template of the styles database. Restore it anyway?",
                             "", false) != mrYes)
            return nullptr;
    }
    std::vector<std::string> params{"ItemId=" + std::to_string(templateId)};
    // Import=yes makes the run the restore described above; without it the line is absent and the
    // template goes the other way.
    if (import)
        params.push_back("Import=yes");
    TfrmDetailProcess* window =
        NewRunner(std::move(params), FactoryOf<TExportTemplateToStyles>(gui_, &open_.Root()), false);
    if (import) {
        // The main editor must not keep the text the restore replaced: a later
        // save would write it back. Its unsaved text is dropped (the user
        // chose the restore over it) and the restored template opens again.
        TOpenCatalog& open = open_;
        // Captures open_ by reference, so it must outlive the window; acts only after a successful
        // restore, with a catalog open and this template still in the main editor, and leaves the
        // editor alone otherwise.
        window->SetOnRunEnded([&open, templateId](bool succeeded) {
            TCatalogWindowUI* ui = open.WindowUI();
            TTolvexItemEditor* editor = open.MainEditor();
            if (succeeded && ui && editor && open.IsOpen() && editor->GetItemId() == templateId) {
                // Cancel(true) drops the unsaved text first, so Close meets no unsaved changes of
                // the template.
                if (editor->Context() && editor->Context()->IsModified())
                    editor->Cancel(true);
                editor->Close();
                ui->OpenInMainEditor(templateId, 0, "", "");
            }
        });
    }
    window->StartProcess();
    return window;
}

TfrmDetailProcess* TPublishingCommands::PublishByFtp()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data)
        return nullptr;
    TTolvex& root = open_.Root();
    TfrmFtpPublishParameters dialog(TFtpPublishParameters::ForOpenCatalog(root, ::Translation),
                                    [this](int& id, std::string& name) { return dialogs_.ChoosePage(id, name); },
                                    gui_, ::Translation, &window_);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The answers are normalised before they are remembered in the catalog and turned into run
    // parameters, so both use the same values.
    const TFtpPublishParameters answers = dialog.Answers().Normalised();
    answers.Remember(*data, data->GetConnectionFactory().GetConnection());
    // As for a local publish, the category pages are brought up to date before the run reads them.
    data->UpdateCategoryPages(data->GetCatalogCode(), data->GetConnectionFactory().GetConnection());
    // Each run stages its site in a folder of its own, which goes with the run.
    std::shared_ptr<TWorkFolder> staging;
    // A staging folder that cannot be prepared shows its exception text and ends the command
    // before any window is made.
    try {
        staging = TFtpPublishParameters::PrepareStagingFolder(root.Settings().GetFtpStagingDir());
    } catch (const std::exception& error) {
        gui_.ShowError(error.what(), false, "");
        return nullptr;
    }

    // The staging folder's shared pointer is held by the factory and handed to each publisher it
    // makes, so the folder lives as long as the last of them.
    return StartRunner(
        answers.RunParameters(staging->Path()),
        [this, &root, staging, login = answers.Login()](std::vector<std::string>& params,
                                                         TAbstractDBConnection* connection,
                                                         TPublisherRunner& runner) -> std::unique_ptr<TAbstractPublisher> {
            if (!connection)
                return nullptr;
            // The login question opens over the runner window, which owns it.
            auto* authorization = new TQtFtpAuthorization(::Translation, dynamic_cast<TfrmDetailProcess*>(&runner));
            auto publish = std::make_unique<TPublishFtp>(
                params, *connection, TPublisherEnvironment{gui_, ::Translation, &runner, &root, nullptr}, authorization);
            publish->SetLogin(login);
            publish->KeepStagingFolder(staging);
            return publish;
        },
        true);
}

TfrmDetailProcess* TPublishingCommands::ExportImages()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    // The export needs the item being edited left first; CanLeave may ask the user to save, and a
    // refusal ends the command.
    if (!open_.Data() || !open_.CanLeave())
        return nullptr;
    const std::string folder = AskFolder(kPropertyImageExportFolder, "ExportImages");
    if (folder.empty())
        return nullptr;
    // The chosen folder reaches the run as a single DirName line.
    return StartRunner({"DirName=" + folder}, FactoryOf<TExportImages>(gui_, &open_.Root()), false);
}

TfrmDetailProcess* TPublishingCommands::ExportTemplates()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    if (!open_.Data() || !open_.CanLeave())
        return nullptr;
    const std::string folder = AskFolder(kPropertyTemplateExportFolder, "ExportTemplates");
    if (folder.empty())
        return nullptr;
    return StartRunner({"DirName=" + folder}, FactoryOf<TExportTemplates>(gui_, &open_.Root()), false);
}

TfrmDetailProcess* TPublishingCommands::ExportXhtmlTemplates()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    if (!open_.Data() || !open_.CanLeave())
        return nullptr;
    // The HTML and XHTML template exports read and write the same folder property, so each offers
    // the folder stored by either.
    const std::string folder = AskFolder(kPropertyTemplateExportFolder, "ExportXHTMLTemplates");
    if (folder.empty())
        return nullptr;
    return StartRunner({"DirName=" + folder}, FactoryOf<TExportXhtmlTemplates>(gui_, &open_.Root()), false);
}

TfrmDetailProcess* TPublishingCommands::ExportFroogle()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data)
        return nullptr;
    // The feed settings are read for the catalog's current language; their user name names the
    // output file.
    const TFroogleSettings settings = TFroogleSettings::Load(open_.Root(), data->GetConnectionFactory().GetConnection(),
                                                             data->GetCurrentLangCode());
    // Without a user name nothing runs: an error shows and an action is queued that opens the
    // editor tab holding those settings.
    if (settings.UserName.empty()) {
        gui_.ShowError("To export a Froogle data feed, you must first specify your Froogle user name");
        processor_.QueueAction("Action=MainPageEditor&ItemType=1001&TabName=FroogleOptions-basic", false);
        return nullptr;
    }
    std::string fileName;
    // The proposed name is the user name with .txt; a cancelled dialog or an empty name ends the
    // command.
    if (!gui_.SelectSaveFile("Save froogle data feed as", "", settings.UserName + ".txt", "Text file (*.txt)|*.txt",
                             fileName) ||
        fileName.empty())
        return nullptr;
    return StartRunner({"FileName=" + ExportFileName(fileName, ".txt")},
                       FactoryOf<TExportFroogle>(gui_, &open_.Root()), false);
}

// ---- imports -------------------------------------------------------------------------------------

TfrmDetailProcess* TPublishingCommands::ImportStory()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    if (!open_.Data())
        return nullptr;
    std::string fileName;
    // An open-file dialog picks the story; a cancelled dialog or empty name ends the command, and
    // the file goes to the run as its only line.
    if (!gui_.SelectOpenFile("Import Story", "", "HTML files (*.html)|*.html;*.htm", fileName) || fileName.empty())
        return nullptr;
    return StartRunner({"FileName=" + fileName}, FactoryOf<TImportStory>(gui_, &open_.Root()), false);
}

TfrmDetailProcess* TPublishingCommands::ImportTemplateFromHtml()
{
    return ImportTemplate(false);
}

TfrmDetailProcess* TPublishingCommands::ImportTemplateFromXhtml()
{
    return ImportTemplate(true);
}

TfrmDetailProcess* TPublishingCommands::ImportTemplate(bool xhtml)
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    // The item being edited must be left first; a refusal ends the command before any file is
    // asked for.
    if (!data || !open_.CanLeave())
        return nullptr;
    const std::string caption = xhtml ? "Import Template From XHTML" : "Import Template From HTML";
    // The design is read from a file: the title says so, since a web
    // address typed into the file dialog is taken for a missing file.
    const std::string fileTitle = xhtml ? "Import Template From XHTML: select an XHTML file on this computer"
                                        : "Import Template From HTML: select an HTML file on this computer";
    std::string fileName;
    if (!gui_.SelectOpenFile(fileTitle, "", xhtml ? "XHTML files (*.xhtml)|*.xhtml" : "HTML files (*.html)|*.html;*.htm",
                             fileName) ||
        fileName.empty())
        return nullptr;
    // Falls back to the English caption when no translation is loaded.
    const std::string treeCaption = ::Translation ? ::Translation->Translate("Select Master or Body Template")
                                                  : "Select Master or Body Template";
    const std::vector<std::string> picker{"RootItemId=5",   "AllowItemType=2",   "AllowItemType=501",
                                          "AllowItemType=502", "ExpandFirstLevel=yes", "TreeCaption=" + treeCaption,
                                          "Caption=" + caption,
                                          xhtml ? "Help=ImportTemplateFromXHTML" : "Help=ImportTemplateFromHtml"};
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    // Loops until the picker is closed or a pick of type 501 or 502 starts the import; any other
    // pick, type 2 included though the picker allows it, shows the error and opens the picker
    // again.
    while (true) {
        int templateId = 0;
        std::string name;
        if (!dialogs_.ChoosePage(templateId, name, picker))
            return nullptr;
        const int itemType = data->GetQueries().GetItemType(templateId, data->GetCatalogCode(), connection);
        // The run gets the file, the chosen template's id as original and its type as
        // originaltype.
        if (itemType == 501 || itemType == 502)
            return StartRunner({"filename=" + fileName, "original=" + std::to_string(templateId),
                                "originaltype=" + std::to_string(itemType)},
                               xhtml ? FactoryOf<TImportTemplateFromXhtml>(gui_, &open_.Root())
                                     : FactoryOf<TImportTemplateFromHtml>(gui_, &open_.Root()),
                               false);
        gui_.ShowError("Please select master or body template.");
    }
}

TfrmDetailProcess* TPublishingCommands::ImportWebSite()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data || !open_.CanLeave())
        return nullptr;
    // The dialog opens on the last request, kept in lastWebSite_ for this object's lifetime; an
    // accepted request replaces it before anything else is checked.
    TfrmImportWebSite dialog(lastWebSite_, ::Translation, &window_);
    control_.LocalizeControl(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    lastWebSite_ = dialog.Request();
    // A site imported before would be in the catalog twice: the user is asked first.
    const TImportWebSite::TEarlierImport earlier = TImportWebSite::FindEarlierImport(
        data->GetConnectionFactory().GetConnection(), data->GetCatalogCode(), lastWebSite_.StartUrl());
    const TTranslation& translation = TTranslation::OrEnglish(::Translation);
    // The question is asked only when an earlier import was found; any answer but Yes ends the
    // command.
    if (earlier.Found() && gui_.AskQuestion(earlier.Question(translation), translation.Translate("Import Web Site"),
                                            false) != mrYes)
        return nullptr;
    // The site's start page goes under the web tree's root, with a new id.
    TfrmDetailProcess* window = NewRunner(lastWebSite_.Params(data->GetCatalogCode(), 0, kWebTreeRootId),
                                          FactoryOf<TImportWebSite>(gui_, &open_.Root()), true);
    // The imported pages show in the web tree as soon as the import has ended
    // (a stopped or failed one keeps the pages it committed).
    TOpenCatalog& open = open_;
    // Refreshes whether the run succeeded or not, and only while a catalog is open with its window
    // side; open is captured by reference and must outlive the window.
    window->SetOnRunEnded([&open](bool) {
        if (TCatalogWindowUI* ui = open.WindowUI(); ui && open.IsOpen())
            RefreshTreeItem(ui->WebTree(), kWebTreeRootId, open.Data()->GetConnectionFactory().GetConnection());
    });
    window->StartProcess();
    return window;
}

bool TPublishingCommands::ImportImages(const std::vector<std::string>* files)
{
    if (RefusedWhileARunRuns())
        return false;
    TCatalogData* data = open_.Data();
    if (!data || !open_.CanLeave())
        return false;
    // A catalog of the definition type is treated as a style catalog, which decides both the
    // folder and the import path below.
    const bool styleCatalog = data->GetCatalogType() == kDefinitionCatalogType;
    // A style catalog's pictures go to the style images; in the in-house mode the folder is asked for.
    std::string folder = styleCatalog ? kStyleImagesFolder : "";
    // Only a style catalog in the in-house mode asks for a folder name; InputValue gets the
    // default in folder, and cancelling ends the command with false.
    if (styleCatalog && IsInHouseMode(open_.Root().Settings().IniSettings()) &&
        !gui_.InputValue("Folder Name", "Folder Name", folder))
        return false;
    std::vector<std::string> chosen;
    // Given files skip the picture picker, a null pointer opens it, and an empty list from either
    // source ends the command with false.
    if (files)
        chosen = *files;
    else if (!control_.SelectPictureFiles(chosen, true))
        return false;
    if (chosen.empty())
        return false;
    TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
    const std::string code = data->GetCatalogCode();
    // The services let the importer run catalog dialogs on the main connection, show messages
    // through gui_ and write log lines through qInfo.
    TImportMedia::TServices services{
        [data, &connection](const std::string& name, std::vector<std::string>& params) {
            return data->RunDialog(name, connection, params);
        },
        gui_, [](const std::string& line) { qInfo("%s", line.c_str()); }};
    TImportMedia::TResult result;
    if (styleCatalog) {
        // A style catalog's pictures are named by their files and written without a dialog.
        TImportedItems items(open_.Root(), connection, code, gui_);
        result = TImportMedia::ImportStyleImages(services, items, chosen, folder);
    } else {
        // Other catalogs import through the dialog path with an empty folder argument and the
        // thumbnail and large image sizes read from the catalog's properties.
        result = TImportMedia::ImportImages(services, chosen, "", TCatalog::GetCatalogProperty(kPropertyThumbnailSize, connection, code),
                                            TCatalog::GetCatalogProperty(kPropertyLargeImageSize, connection, code));
    }
    // Skipped files are listed one per line under the translated warning after the import has
    // ended, whatever number of pictures was imported.
    if (!result.Skipped.empty()) {
        std::string list;
        for (const std::string& file : result.Skipped)
            list += "\n" + file;
        gui_.ShowWarning(
            TTranslation::OrEnglish(::Translation).Translate("These files are no pictures the program can read:") +
                list,
            false);
    }
    // The change notice and the refresh follow only when at least one picture was imported, and
    // the return value says the same.
    if (result.Imported > 0) {
        window_.PostMessage(WM_OBJECT_CHANGED, 0, 3);  // images changed
        // The image library in the templates pane shows the new pictures.
        if (TCatalogWindowUI* ui = open_.WindowUI())
            RefreshTreeItem(ui->TemplatesTree(), kImagesRootId, connection);
    }
    return result.Imported > 0;
}

bool TPublishingCommands::RunHtmlPageImport(std::vector<std::string>& params, TAbstractDBConnection& connection)
{
    if (RefusedWhileARunRuns())
        return false;
    // The editor that asked waits on the stack: the main window's messages
    // wait for the window's end.
    const TWindowWait wait;
    // The window lives on this stack frame and runs modally; it gets a copy of params, and params
    // is then replaced by the window's parameters so the caller reads what the run wrote back.
    TfrmDetailProcess window(RunnerEnvironment(), &window_);
    PrepareRunner(window, params, FactoryOf<TImportHtmlPageFromWeb>(gui_, &open_.Root()), false, &connection);
    const bool ok = window.ExecuteModal();
    params = window.GetParams();
    return ok;
}

void TPublishingCommands::OfferToFinishCutImports(const std::string& catalogCode)
{
    TCatalogData* data = open_.Data();
    // Acts only when the open catalog is the one named; the journal records of any other catalog
    // are left untouched.
    if (!data || data->GetCatalogCode() != catalogCode)
        return;
    TTolvex& root = open_.Root();
    // Goes through the journal's cut web-site imports of this catalog kept in the application
    // folder.
    for (const TRunJournal::TRecord& record : TRunJournal::FindCut(root.Settings().AppDir(), TRunJournal::kWebSiteImport, catalogCode)) {
        if (record.Creating)
            continue;  // told at the start (TellCutRuns)
        TAbstractDBConnection& connection = data->GetConnectionFactory().GetConnection();
        // The number of rows added since the cut goes into the question, so the user sees how much
        // the import left.
        const std::size_t addedSince = TRunJournal::AddedSince(record, root.Catalog(), connection).size();
        const int answer = gui_.AskQuestion(TRunJournal::Question(record, addedSince, ::Translation),
                                            "Import cut off", false, "", TRunJournal::kQuestionButtons);
        // Cancel leaves this record and its rows as they are and goes on to the next record.
        if (answer == mrCancel)
            continue;
        // Finishing it waits for the run going on: the import stays as it
        // is, and the record with it, to be asked about again.
        if (answer == mrYes && RefusedWhileARunRuns())
            return;
        // Any answer but Cancel removes what the cut run stored, then refreshes the web tree from
        // its root and the templates tree from the images root, where its rows may show.
        TRunJournal::RemoveStored(record, root.Catalog(), connection);
        if (TCatalogWindowUI* ui = open_.WindowUI()) {
            RefreshTreeItem(ui->WebTree(), kWebTreeRootId, connection);
            RefreshTreeItem(ui->TemplatesTree(), kImagesRootId, connection);
        }
        // An answer other than Yes stops at the removal; Yes starts the import anew with the
        // recorded parameters.
        if (answer != mrYes)
            continue;
        // The import again, as it was started.
        TfrmDetailProcess* window =
            NewRunner(record.Params, FactoryOf<TImportWebSite>(gui_, &open_.Root()), true);
        TOpenCatalog& open = open_;
        // The same refresh as after a fresh web-site import, on any end of the run.
        window->SetOnRunEnded([&open](bool) {
            if (TCatalogWindowUI* ui = open.WindowUI(); ui && open.IsOpen())
                RefreshTreeItem(ui->WebTree(), kWebTreeRootId, open.Data()->GetConnectionFactory().GetConnection());
        });
        window->StartProcess();
        return;  // one run at a time: the next start asks about the others
    }
}

void TPublishingCommands::TellCutRuns()
{
    // A restore's unfinished copy was removed at the start: the database was never replaced.
    for (const std::string& file : TStartupCleanup::TakeCutRestores())
        gui_.ShowInformation(TTranslation::OrEnglish(::Translation)
                                 .Format("The restore of the database \"$1\" from a backup was cut off before the "
                                         "backup\\`s copy was whole: the database is as it was before the restore. "
                                         "Restore it again to bring the backup back.",
                                         {TFormatArg(file)}),
                             false);
    // Records still creating and cut FTP or local publishes are told once and forgotten; every
    // other record stays in the journal, such as a cut web-site import past creating, which
    // OfferToFinishCutImports asks about.
    for (const TRunJournal::TRecord& record : TRunJournal::FindCut(open_.Root().Settings().AppDir()))
        if (record.Creating || record.Kind == TRunJournal::kFtpPublish || record.Kind == TRunJournal::kLocalPublish) {
            gui_.ShowInformation(TRunJournal::Information(record, ::Translation), false);
            TRunJournal::Forget(record);
        }
}

bool TPublishingCommands::RunWebSiteImport(std::vector<std::string>& params, TAbstractDBConnection& connection)
{
    // Like RunHtmlPageImport, except that it neither refuses while a run runs nor holds the main
    // window's messages, and it shows the transfer panel.
    TfrmDetailProcess window(RunnerEnvironment(), &window_);
    PrepareRunner(window, params, FactoryOf<TImportWebSite>(gui_, &open_.Root()), true, &connection);
    const bool ok = window.ExecuteModal();
    params = window.GetParams();
    return ok;
}

// ---- the software update ---------------------------------------------------------------------------

bool TPublishingCommands::RunSoftwareUpdate(const std::vector<std::string>& params, bool modal)
{
    if (RefusedWhileARunRuns())
        return false;
    TTolvex& root = open_.Root();
    // The update works on no catalog; the operation base wants a connection,
    // and the references database is always open.
    TAbstractDBConnection& connection = root.References().GetReferencesDatabase().GetConnection();
    TfrmMain* mainWindow = &window_;
    // SetUp gives the update the program folder and a restart hook that posts
    // WM_RESTART_FOR_UPDATE to the main window, with that same value in both message values.
    const auto factory = FactoryOf<TSoftwareUpdate>(gui_, &root, [&root, mainWindow](TSoftwareUpdate& update) {
        update.SetProgramFolder(root.Settings().AppDir());
        update.OnRestartForUpdate = [mainWindow] {
            mainWindow->PostMessage(WM_RESTART_FOR_UPDATE, WM_RESTART_FOR_UPDATE, WM_RESTART_FOR_UPDATE);
        };
    });

    // Modal: the window runs on the stack and its result is returned. Otherwise the window starts,
    // is kept in updateWindow_, and true means only that it started.
    if (modal) {
        TfrmDetailProcess window(RunnerEnvironment(), &window_);
        PrepareRunner(window, params, factory, true, &connection);
        return window.ExecuteModal();
    }
    TfrmDetailProcess* window = NewRunner(params, factory, true, &connection);
    window->StartProcess();
    updateWindow_ = window;
    return true;
}

void TPublishingCommands::ConvertOldCatalog(const std::string& catalogCode,
                                            const std::function<void(TConversionProgress&)>& work)
{
    TTolvex& root = open_.Root();
    // No catalog is open while one converts; the operation base wants a
    // connection, and the references database is always open.
    TAbstractDBConnection& connection = root.References().GetReferencesDatabase().GetConnection();
    TCommonGui& gui = gui_;
    // The factory holds work by reference; the window runs modally below, inside this call, so the
    // caller's function is still alive while the run uses it.
    const TfrmDetailProcess::TPublisherFactory factory =
        [&gui, &root, &work](std::vector<std::string>& params, TAbstractDBConnection* runConnection,
                             TPublisherRunner& runner) -> std::unique_ptr<TAbstractPublisher> {
        return std::make_unique<TOldCatalogConvert>(
            params, *runConnection, TPublisherEnvironment{gui, ::Translation, &runner, &root, nullptr}, work);
    };
    TfrmDetailProcess window(RunnerEnvironment(), &window_);
    PrepareRunner(window, {"CatalogCode=" + catalogCode}, factory, false, &connection);
    // The run's result is not used; the caller hears of the conversion only through work.
    window.ExecuteModal();
}

// ---- the operations of the styles -------------------------------------------------------------------

void TPublishingCommands::StartStyleOperation(std::unique_ptr<TStyleOperation> operation)
{
    if (RefusedWhileARunRuns())
        return;
    // A null operation is ignored without a message.
    if (!operation)
        return;
    if (!open_.IsOpen()) {
        // The operation works on the open catalog's second connection.
        gui_.ShowError("No catalog is open", true, "");
        return;
    }
    TTolvex& root = open_.Root();
    auto* window = new TfrmDetailProcess(RunnerEnvironment(), &window_);
    // No parameter lines are passed: the window's publisher wraps the moved operation, which
    // carries what it does.
    window->CreatePublisher(
        {},
        [this, &root, &operation](std::vector<std::string>& params, TAbstractDBConnection* connection,
                                  TPublisherRunner& runner) -> std::unique_ptr<TAbstractPublisher> {
            if (!connection)
                return nullptr;  // no catalog open: the window just offers Close
            return std::make_unique<TStyleOperationPublisher>(
                std::move(operation), params, *connection,
                TPublisherEnvironment{gui_, ::Translation, &runner, &root, nullptr});
        });
    window->StartProcess();
}

// ---- the hosting service ----------------------------------------------------------------------------

bool TPublishingCommands::LeaveItemEditor()
{
    // The item being edited is left first: its unsaved changes are asked
    // about rather than dropped.
    if (!open_.CanLeave())
        return false;
    // Once leaving is allowed, the main editor, when there is one, is cleared of its editors; true
    // lets the command go on.
    if (TTolvexItemEditor* editor = open_.MainEditor())
        editor->ClearEditors();
    return true;
}

bool TPublishingCommands::AskConnect(const std::string& text, bool withAdvanced, bool& advanced)
{
    // advanced starts from false whatever path follows, so a hook or a cancelled dialog never
    // leaves a value from an earlier call.
    advanced = false;
    // A set hook replaces the dialog entirely, localisation and text included.
    if (hostDialogs_.Connect)
        return hostDialogs_.Connect(text, withAdvanced, advanced);
    TfrmPublishTolvex dialog(::Translation, &dialogs_.Help(), &window_);
    control_.LocalizeControl(&dialog);
    if (!text.empty())
        dialog.SetText(text);
    if (!withAdvanced)
        dialog.HideAdvancedOptions();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The advanced request is read even from a cancelled dialog; callers test the return value
    // first.
    advanced = dialog.AdvancedRequested();
    return accepted;
}

bool TPublishingCommands::AskAdvanced(THostSyncChoices& choices)
{
    if (hostDialogs_.Advanced)
        return hostDialogs_.Advanced(choices);
    TfrmPublishTolvexAdvanced dialog(choices, ::Translation, &dialogs_.Help(), &window_);
    control_.LocalizeControl(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // choices changes only when the dialog is accepted; a cancelled dialog leaves the caller's
    // choices as they were.
    choices = dialog.Choices();
    return true;
}

TfrmDetailProcess* TPublishingCommands::StartSync(std::vector<std::string> params, bool withAccount)
{
    if (!withAccount)
        return StartRunner(std::move(params), FactoryOf<TPublishOnTolvex>(gui_, &open_.Root()), true);
    // The account stored by LoginToHost is copied into the factory now, so a later login does not
    // change this run's account.
    return StartRunner(std::move(params),
                       FactoryOf<TPublishOnTolvex>(gui_, &open_.Root(),
                                                   [user = hostUserName_, password = hostPassword_](
                                                       TPublishOnTolvex& sync) { sync.SetAccount(user, password); }),
                       true);
}

TfrmDetailProcess* TPublishingCommands::PublishOnTolvex()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data || !LeaveItemEditor())
        return nullptr;
    bool advanced = false;
    if (!AskConnect("", true, advanced))
        return nullptr;
    TIniSettings& settings = open_.Root().Settings().IniSettings();
    // The default bits and packet size apply unless the user asked for the advanced options, which
    // are saved to the settings before use.
    unsigned bits = host_publish::kDefaultBits;
    int packetSize = host_publish::kDefaultPacketSizeKb;
    if (advanced) {
        THostSyncChoices choices = THostSyncChoices::FromSettings(settings);
        if (!AskAdvanced(choices))
            return nullptr;
        choices.Save(settings);
        bits = choices.Bits();
        // The packet size is read back from the saved settings rather than taken from choices.
        packetSize = THostSyncChoices::PacketSizeToSend(settings);
    }
    TAbstractDBConnection& main = data->GetConnectionFactory().GetConnection();
    // As for the other publishes, the category pages are brought up to date before the run.
    data->UpdateCategoryPages(data->GetCatalogCode(), main);
    // The run works on its own connection; the main one lets go of anything it holds.
    main.Reconnect();
    return StartSync(host_publish::SyncParams(bits, packetSize));
}

namespace {

// The catalog of Code in the database folder exists.
bool CatalogHere(TTolvex& root, const std::string& code)
{
    // A file system error counts as no catalog, since exists with an error code returns false
    // then.
    std::error_code error;
    return std::filesystem::exists(SQLiteDatabaseFileName(root.Settings().GetDatabasePath(), code), error);
}

// Whether the open catalog is the download's, built in Folder.
bool DownloadOpen(TTolvex& root, const std::string& code, const std::string& folder)
{
    // Both the code and the login's database path must match: a catalog of that code opened from
    // another folder is not the download's.
    const TCatalogData* open = root.GetCatalogData();
    return open && open->GetCatalogCode() == code && root.GetLoginParams().DbPath == folder;
}

}  // namespace

bool TPublishingCommands::DownloadDatabaseFromHost()
{
    TCatalogData* data = open_.Data();
    if (!data)
        return false;
    const std::string code = data->GetCatalogCode();
    TTolvex* root = &open_.Root();
    // The download fills a catalog of its own (host_download), opened from the download folder.
    const TLoginParams login = root->GetLoginParams();
    // The command works only when the login's database path is a download folder; otherwise it
    // returns false without asking anything.
    if (!host_download::IsDownloadFolder(login.DbPath, root->Settings().GetDatabasePath()))
        return false;
    // Falls back to English text with the code spliced in when no translation is loaded.
    const std::string text =
        ::Translation ? ::Translation->Format("You are about to contact your Tolvex server to download \"$1\" database "
                                              "from server. Please connect to the internet and click \"Continue\"",
                                              {code})
                      : "You are about to contact your Tolvex server to download \"" + code +
                            "\" database from server. Please connect to the internet and click \"Continue\"";
    bool advanced = false;
    TfrmMain* window = &window_;
    TCommonGui* gui = &gui_;
    // A download that did not become the catalog: its own catalog is closed
    // and deleted after the current event, and the user told that the
    // catalog here (if any) is as it was. The open catalog is left alone
    // when the user has gone on to another one (opening it closes the
    // finished windows).
    const auto endWithout = [window, root, gui, code, login](host_download::TEnd end) {
        // Posted as a queued call on the main window, so the run's callback has returned before
        // any catalog is closed or deleted.
        QMetaObject::invokeMethod(
            window,
            [root, gui, code, login, end] {
                // A download still open that refuses to close stops everything: nothing is deleted
                // and no note shows.
                if (DownloadOpen(*root, code, login.DbPath) && !root->CloseCatalog())
                    return;
                // When the remembered login is still the download's, DeleteCatalog removes the
                // catalog with it; otherwise the files are deleted through a plugin made from the
                // login's type and parameters.
                if (root->GetLoginParams().DbPath == login.DbPath && root->GetLoginParams().CatalogCode == code)
                    root->DeleteCatalog(code);  // the remembered login goes with it
                else
                    ::DBManager->CreateDatabasePlugin(login.DbType, login.DbParams)
                        ->DeleteDatabase(login.DbPath, "", code, "", "");
                // The note depends on how the download ended and on whether a catalog of that code
                // now exists in the database folder.
                gui->ShowWarning(host_download::EndNote(end, code, CatalogHere(*root, code), ::Translation), false);
            },
            Qt::QueuedConnection);
    };
    // Only the connect dialog is asked, without advanced options; cancelling it ends the download
    // the same way a cancelled run does.
    if (!AskConnect(text, false, advanced)) {
        endWithout(host_download::TEnd::Cancelled);
        return false;
    }
    TfrmDetailProcess* runner =
        NewRunner(host_publish::DownloadDatabaseParams(code), FactoryOf<TPublishOnTolvex>(gui_, &open_.Root()), true);
    runner->SetOnFailure([runner, endWithout](std::vector<std::string>&) {
        const auto* operation = dynamic_cast<const TLongOperation*>(runner->GetPublisher());
        // A failure counts as cancelled when the window's Cancel was pressed or the operation
        // reports itself cancelled; anything else is a failure.
        const bool cancelled = runner->IsCancelPressed() || (operation && operation->IsCancelled());
        endWithout(cancelled ? host_download::TEnd::Cancelled : host_download::TEnd::Failed);
    });
    // The initialised property is set on the catalog open now, before the run starts.
    data->SetCatalogProperty(kPropertyInitialised, "yes", data->GetConnectionFactory().GetConnection());
    // The whole download takes the place of the catalog of its code once its
    // run has let go of it (after the current event), and is opened there.
    runner->SetOnSuccess([window, root, gui, code, login](std::vector<std::string>&) {
        // The download replaces every row of the catalog, this property's too: it is set again.
        if (TCatalogData* downloaded = root->GetCatalogData(); downloaded && DownloadOpen(*root, code, login.DbPath))
            downloaded->SetCatalogProperty(kPropertyInitialised, "yes",
                                           downloaded->GetConnectionFactory().GetConnection());
        QMetaObject::invokeMethod(
            window,
            [root, gui, code, login] {
                // As on the failure path, a download still open must close first, and a refusal
                // leaves it in place with no note.
                const bool wasOpen = DownloadOpen(*root, code, login.DbPath);
                if (wasOpen && !root->CloseCatalog())
                    return;
                const bool here = CatalogHere(*root, code);
                std::unique_ptr<TAbstractDBConnectionFactory> files =
                    ::DBManager->CreateDatabasePlugin(login.DbType, login.DbParams);
                // When the download cannot take the catalog's place it is deleted, and the note
                // says it was not placed, telling whether a catalog of that code was here before.
                if (!files->ReplaceDatabase(login.DbPath, root->Settings().GetDatabasePath(), code)) {
                    files->DeleteDatabase(login.DbPath, "", code, "", "");
                    gui->ShowWarning(
                        host_download::EndNote(host_download::TEnd::NotPlaced, code, here, ::Translation), false);
                    return;
                }
                // Opened in its place, unless the user has gone on to another catalog.
                if (root->Catalog().IsOpen())
                    return;
                std::string error;
                // Opened with the login's own type, parameters, user and password; an error text
                // from the open is shown.
                root->OpenCatalog("", login.DbType, login.DbParams, code, login.UserName, login.Password, 0, error);
                if (!error.empty())
                    gui->ShowError(error, false);
            },
            Qt::QueuedConnection);
    });
    runner->StartProcess();
    return true;
}

bool TPublishingCommands::LoginToHost()
{
    std::string userName;
    std::string password;
    // A set hook replaces the account dialog.
    const bool accepted = hostDialogs_.Account ? hostDialogs_.Account(userName, password)
                                               : dialogs_.AskHostAccount(userName, password);
    // The account is stored only when accepted; a cancelled dialog keeps any earlier account for
    // StartSync.
    if (accepted) {
        hostUserName_ = userName;
        hostPassword_ = password;
    }
    return accepted;
}

TfrmDetailProcess* TPublishingCommands::UploadStyle()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    // The login is asked before the editor is left, so a cancelled login leaves the editor as it
    // is.
    if (!open_.Data() || !LoginToHost() || !LeaveItemEditor())
        return nullptr;
    // The advanced dialog opens on choices built from the upload's start parameters, not from the
    // settings; accepted choices are saved to the settings and sent with the run.
    THostSyncChoices choices = THostSyncChoices::FromParams(host_publish::UploadStyleStartParams());
    if (!AskAdvanced(choices))
        return nullptr;
    choices.Save(open_.Root().Settings().IniSettings());
    return StartSync(host_publish::UploadStyleParams(choices), true);
}

TfrmDetailProcess* TPublishingCommands::DownloadStyle()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    if (!open_.Data() || !LoginToHost() || !LeaveItemEditor())
        return nullptr;
    // Same checks as the upload, with no advanced options; the run uses the stored account.
    return StartSync(host_publish::DownloadStyleParams(), true);
}

TfrmDetailProcess* TPublishingCommands::TransferTables(const std::string& verb)
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data || !LoginToHost() || !LeaveItemEditor())
        return nullptr;
    TTolvex& root = open_.Root();
    // The verb, the catalog code and the stored account make the parameter lines, so the account
    // travels in the lines here rather than through SetAccount.
    std::vector<std::string> params =
        host_publish::TransferTableParams(verb, data->GetCatalogCode(), hostUserName_, hostPassword_);
    return StartRunner(std::move(params), FactoryOf<TPublishTables>(gui_, &root), true);
}

TfrmDetailProcess* TPublishingCommands::CacheDataFromHost(const std::string& catalogCode, int itemId, int classId,
                                                          const std::vector<std::string>& extraLines,
                                                          TAbstractDBConnection& connection)
{
    // Runs on the caller's connection and returns the started window at once; the caller does not
    // wait for the fetch.
    TfrmDetailProcess* window = NewRunner(HostObjectParams(catalogCode, itemId, classId, extraLines),
                                          FactoryOf<TCacheDataFromHost>(gui_, &open_.Root()), true, &connection);
    window->StartProcess();
    return window;
}

TEditorShell::TFetchEnd TPublishingCommands::FetchFromHostAndWait(const std::string& catalogCode, int itemId,
                                                                  int classId,
                                                                  const std::vector<std::string>& extraLines)
{
    using TFetchEnd = TEditorShell::TFetchEnd;
    // With no catalog open the result is NotStored, before the running-run check is made.
    if (!open_.Data())
        return TFetchEnd::NotStored;
    if (RefusedWhileARunRuns())
        return TFetchEnd::Refused;
    // No connection given: the window opens one of its own, and the fetched rows are committed on it.
    const auto commitWhenStored = [](TCacheDataFromHost& cache) { cache.CommitWhenStored = true; };
    TfrmDetailProcess* window = NewRunner(HostObjectParams(catalogCode, itemId, classId, extraLines),
                                          FactoryOf<TCacheDataFromHost>(gui_, &open_.Root(), commitWhenStored), true);
    // The flags are shared with the window's callbacks, which set them as the run ends, and are
    // read once the loop below has quit.
    auto stored = std::make_shared<bool>(false);
    auto cancelled = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(false);
    auto refused = std::make_shared<bool>(false);
    window->SetOnSuccess([stored](std::vector<std::string>&) { *stored = true; });
    // A failure records only whether the window says the request was refused.
    window->SetOnFailure([refused, window](std::vector<std::string>&) { *refused = window->WasRefused(); });
    // Cancelled by the window's button, or by Cancel in the question after a failed request.
    window->SetOnRunEnded([cancelled, answered, window](bool) {
        const auto* operation = dynamic_cast<const TLongOperation*>(window->GetPublisher());
        *cancelled = window->IsCancelPressed() || (operation && operation->IsCancelled());
        const auto* fetch = dynamic_cast<const TCacheDataFromHost*>(window->GetPublisher());
        *answered = fetch && fetch->HostAnswered();
    });
    QEventLoop loop;
    // The loop quits when the window is destroyed, not when the run ends.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The guard covers a window already gone during StartProcess: its destroyed signal would then
    // have passed and the loop would never quit.
    QPointer<TfrmDetailProcess> running(window);
    window->StartProcess();
    // The main window's messages are held while the loop runs, as in RunHtmlPageImport.
    const TWindowWait wait;
    if (running)
        loop.exec();
    // Outcomes are tested in order: stored, refused, cancelled; a run with none of these is
    // NotStored when the host answered and NotReached otherwise, so a cancel after a host answer
    // still gives Cancelled.
    if (*stored)
        return TFetchEnd::Stored;
    if (*refused)
        return TFetchEnd::Refused;
    if (*cancelled)
        return TFetchEnd::Cancelled;
    return *answered ? TFetchEnd::NotStored : TFetchEnd::NotReached;
}

TfrmDetailProcess* TPublishingCommands::CoCManagement()
{
    if (RefusedWhileARunRuns())
        return nullptr;
    TCatalogData* data = open_.Data();
    if (!data)
        return nullptr;
    TAbstractDBConnection& main = data->GetConnectionFactory().GetConnection();
    std::vector<std::string> choice;
    // A set hook replaces the editor dialog; without a hook, a catalog with no UI counts as not
    // accepted and ends the command.
    const bool accepted = managementDialog_
                              ? managementDialog_(choice)
                              : data->GetUI() && data->GetUI()->RunEditorDialog(catalog_network::kManagementDialogType,
                                                                               choice, main);
    if (!accepted)
        return nullptr;
    // A missing memberid line counts as 0; member 0 sends an empty member code, and any other id
    // reads the member's code from the catalog on the main connection.
    std::string memberId = ValueOfName(choice, "memberid");
    if (memberId.empty())
        memberId = "0";
    const std::string memberCode =
        memberId == "0" ? std::string()
                        : data->GetQueries().ReadStringMember(std::atoi(memberId.c_str()), catalog_network::kMemberClassId,
                                                             1, "XXX", main);
    return StartRunner(catalog_network::ManagementParams(memberId, memberCode),
                       FactoryOf<TPublishCoCManagement>(gui_, &open_.Root()), true);
}
