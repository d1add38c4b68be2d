/*
 * Opens the shell's dialogs and pickers for the main window over one set of services given at
 * construction: the root object, the GUI, help and the parent widget. Each login flow builds a
 * fresh TLogin from those services, passing a host download only when one has been set. Folder and
 * page choice go first to an injected chooser when one is set, and otherwise to the real dialog.
 * Printer setup keeps one QPrinter for the life of this object, so choices made in one setup carry
 * over to the next.
 */
#include "shell/ShellDialogs.h"
#include "common/ProgramVersion.h"

#include "gui/HelpRequests.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/Deployment.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "generation/ui/frmSelectStyle.h"
#include "gui/UiText.h"
#include "shell/Login.h"
#include "shell/SelectDirectory.h"
#include "shell/SettingsModel.h"
#include "shell/frmAbout.h"
#include "shell/frmChangeCatalogCode.h"
#include "shell/frmSettings.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/ConfiguredDatabase.h"
#include "storage/NameValueLines.h"
#include "storage/References.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QUrl>

#include <cstdlib>

using UiText::Q;
using UiText::S;

// The environment check pointer is kept as given and handed to the about box unchanged.
TShellDialogs::TShellDialogs(TTolvex& root, TCommonGui& gui, THelpRequests& help, QWidget& parent,
                             const TEnvironmentCheck* environmentCheck)
    : root_(root), gui_(gui), help_(help), parent_(parent), environmentCheck_(environmentCheck)
{
}

// Defined here, where QPrinter is fully declared, so that the unique_ptr holding it can be
// destroyed.
TShellDialogs::~TShellDialogs() = default;

// ---- the login flows ---------------------------------------------------------------------------

TLogin TShellDialogs::Login()
{
    // With no host download set, download stays empty and TLogin gets none; with one, the login
    // request is ignored and the stored function is called.
    TLoginModel::THostDownload download;
    if (hostDownload_)
        download = [this](const TLoginRequest&) { return hostDownload_(); };
    // Each flow gets a TLogin built afresh from the same services and static OpenUrl.
    return TLogin({root_, gui_, ::Translation, &parent_, &help_, &TShellDialogs::OpenUrl, download});
}

bool TShellDialogs::AskHostAccount(std::string& userName, std::string& password)
{
    return Login().AskHostAccount(userName, password);
}

void TShellDialogs::LoginShowWelcome(const std::string& catalogName, bool autoOpen)
{
    Login().ShowWelcome(catalogName, autoOpen);
}

void TShellDialogs::LoginOpenCatalog(const std::string& dbDir, const std::string& catalogName,
                                     const std::string& dbType)
{
    Login().OpenCatalog(dbDir, catalogName, dbType);
}

void TShellDialogs::LoginNewCatalog()
{
    Login().NewCatalog();
}

void TShellDialogs::LoginNewCatalogFromHost()
{
    Login().NewCatalogFromHost();
}

// ---- dialogs ---------------------------------------------------------------------------------------

bool TShellDialogs::AskNewCatalogCode(const std::string& oldCode, std::string& newCode)
{
    TfrmChangeCatalogCode dialog(oldCode, gui_, &help_, &parent_);
    // On cancel, newCode is left untouched and false is returned.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    newCode = dialog.NewCode();
    return true;
}

void TShellDialogs::ShowSettingsDialog()
{
    // Language names come from the root object's references and are looked up only when the model
    // asks for them.
    TSettingsModel model(root_.Settings().IniSettings(), root_.Settings().AppDir(),
                         [this](const std::string& code) { return root_.References().GetLanguageName(code); });
    // Folder fields in the settings go through ChooseFolder, so an injected chooser serves them
    // too; the {} argument is passed default-constructed.
    TfrmSettings dialog(
        model, gui_, &help_,
        [this](const std::string& folder, const std::string& alias) { return ChooseFolder(folder, alias); }, {},
        &parent_);
    dialog.exec();
}

void TShellDialogs::ShowPrinterSetup()
{
    // The printer is created on first use and kept, so the printer and properties chosen stay for
    // later setups.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), &parent_);
    dialog.setObjectName("dlgMainPrinterSetup");
    dialog.setWindowTitle(UiText::Tr("Printer Setup"));
    // Only the printer and its properties are chosen here: nothing is printed, so neither a
    // page range nor a "Print" button is offered.
    dialog.setOptions({});
    // The OK text is changed only when the button box and its OK button are found; otherwise Qt's
    // own text stays.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(UiText::Tr("OK"));
    dialog.exec();
}

void TShellDialogs::ShowAboutBox()
{
    TfrmAbout::TContent content;
    content.Version = kProgramVersion;
    content.HomePage = Deployment::kMakerSite;
    content.SupportAddress = Deployment::kSupportAddress;
    content.Folders = AboutText();
    content.Environment = environmentCheck_;
    content.Help = &help_;
    content.OpenUrl = &TShellDialogs::OpenUrl;
    TfrmAbout about(std::move(content), &parent_);
    about.exec();
}

std::string TShellDialogs::AboutText() const
{
    TGlobalSettings& settings = root_.Settings();
    std::string text = std::string("Tolvex ") + kProgramVersion;
    text += "\n\nProgram folder: " + settings.AppDir();
    text += "\nSettings file: " + settings.IniSettings().FileName();
    // DatabasesFolder derives its folder from the program folder, while the catalog databases path
    // comes from the settings.
    text += "\nDatabases folder: " + DatabasesFolder(settings.AppDir());
    text += "\nCatalog databases: " + settings.GetDatabasePath();
    return text;
}

std::unique_ptr<TStyleDialog> TShellDialogs::CreateStyleDialog()
{
    auto dialog = std::make_unique<TfrmSelectStyle>(root_, gui_, ::Translation, &parent_);
    THelpRequests* help = &help_;
    // The handler captures only the help pointer, so it does not depend on this object staying
    // alive.
    dialog->SetHelpHandler([help](const std::string& alias) { help->ShowHelpForAliases({alias}); });
    return dialog;
}

// ---- pickers ---------------------------------------------------------------------------------------

std::string TShellDialogs::ChooseFolder(const std::string& initialFolder, const std::string& helpAlias)
{
    if (folderChooser_)
        return folderChooser_(initialFolder, helpAlias);
    return SelectDirectoryDialog(initialFolder, helpAlias, gui_, &help_, &parent_);
}

bool TShellDialogs::ChoosePage(int& pageId, std::string& pageName, std::vector<std::string> params)
{
    // A set pageChooser_ replaces the catalog picker entirely and does not see params.
    if (pageChooser_)
        return pageChooser_(pageId, pageName);
    // The catalog's page picker, on the main connection.
    TCatalogData* data = root_.Catalog().IsOpen() ? root_.GetCatalogData() : nullptr;
    if (!data)
        return false;
    if (!data->RunDialog("SelectPage", data->GetConnectionFactory().GetConnection(), params))
        return false;
    // atoi gives 0 for a missing or non-numeric PageId, so that case counts as no choice, like a
    // negative id; pageId and pageName are written only on success.
    const int id = std::atoi(ValueOfName(params, "PageId").c_str());
    if (id <= 0)
        return false;
    pageId = id;
    pageName = ValueOfName(params, "PageName");
    return true;
}

// ---- messages and the browser ------------------------------------------------------------------------

bool TShellDialogs::OpenUrl(const std::string& url)
{
    // A local path (the locally published site) opens as the file it names,
    // spaces and all.
    const QString address = Q(url);
    // An address not starting with '/' is parsed as given, so web addresses pass through
    // unchanged.
    return QDesktopServices::openUrl(address.startsWith('/') ? QUrl::fromLocalFile(address) : QUrl(address));
}

void TShellDialogs::NotAvailable(const std::string& what)
{
    // Without a translation object, the English sentence is built directly.
    const std::string message = ::Translation ? ::Translation->Format("$1 is not available yet.", {what})
                                              : what + " is not available yet.";
    gui_.ShowInformation(message, false, "");
}
