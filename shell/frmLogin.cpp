/*
 * Shows a login dialog as a stack of five pages, one visible at a time, and drives it from a login
 * model. ShowModelPage reads the model's current page, fills that page's controls from the model
 * and sizes the window to it. The start page's Ok hands the choice to the model and shows the
 * model's next page; the other pages' Ok or Continue accept the dialog, the new-catalog and
 * from-host pages only when the model's confirm call returns true. All sizing ends in FixSize, so
 * the window keeps a fixed size that only this code changes. While the new-catalog page shows, an
 * event filter on the main window keeps the dialog centred over it.
 */
#include "shell/frmLogin.h"
#include "gui/HelpContext.h"

#include "common/CaptionValue.h"
#include "gui/HelpRequests.h"
#include "shell/CodeKeyFilter.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"
#include "gui/ElidedLabel.h"
#include "catalog/Singletons.h"
#include "publishing/ui/frmImportWebSite.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

namespace {

// How far a window manager may shift a window it frames, at most.
constexpr int kFrameSlack = 48;

// Named line edit with masked echo, used for every password and confirmation field.
QLineEdit* PasswordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLineEdit* Edit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Bold label at 1.2 times the label's inherited point size, so a 10 pt font becomes 12 pt.
QLabel* Header(const std::string& text, QWidget* parent)
{
    auto* label = new QLabel(Tr(text), parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

}  // namespace

TfrmLogin::TfrmLogin(TLoginModel& model, THelpRequests* help, TOpenUrl openUrl, QWidget* parent)
    : QDialog(parent), model_(model), help_(help), openUrl_(std::move(openUrl))
{
    setObjectName("frmLogin");
    setProperty(kHelpContextProperty, kHelpContextLogin);  // F1
    // No close button: every page ends with its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The stack shows its first widget, the start page, until ShowModelPage picks the model's
    // page; no page is filled from the model here.
    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_);
    tabLoginWelcome = BuildWelcome();
    tabLoginNew = BuildNew();
    tabLoginOpen = BuildOpen();
    tabNewCatalogFromHost = BuildFromHost();
    tabLoginHostAuth = BuildHostAuth();
    for (QWidget* page : {tabLoginWelcome, tabLoginNew, tabLoginOpen, tabNewCatalogFromHost, tabLoginHostAuth})
        pages_->addWidget(page);
    // F1 on a page: the section of the login topic that page's Help button shows.
    for (const auto& [page, context] : {std::pair{tabLoginWelcome, kHelpContextLoginWelcome},
                                        {tabLoginNew, kHelpContextLoginNew},
                                        {tabLoginOpen, kHelpContextLoginOpen},
                                        {tabNewCatalogFromHost, kHelpContextLoginFromHost},
                                        {tabLoginHostAuth, kHelpContextLoginHostAuth}})
        page->setProperty(kHelpContextProperty, context);
    // Without a parent, mainWindow_ stays null and CentreOverMainWindow returns at once. The
    // filter lets eventFilter see the main window's moves and resizes, and the QPointer turns null
    // if that window is destroyed first.
    if (parent) {
        mainWindow_ = parent->window();
        mainWindow_->installEventFilter(this);
    }
}

QPushButton* TfrmLogin::AddButtons(QWidget* page, const std::string& okText, const char* helpAlias)
{
    auto* buttons = new QDialogButtonBox(page);
    QPushButton* ok = buttons->addButton(Tr(okText), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(Tr("Help"), QDialogButtonBox::HelpRole);
    // Ok is left unconnected here: each Build method connects the returned button to its own
    // handler. Cancel rejects the dialog directly, with no model call.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The page's own alias comes first, then the dialog's, in the order ShowHelpForAliases
    // receives them.
    const std::vector<std::string> aliases{helpAlias, "frmLogin"};
    connect(help, &QPushButton::clicked, this, [this, aliases] {
        // Help may be null; the button then does nothing.
        if (help_)
            help_->ShowHelpForAliases(aliases);
    });
    // The free height goes to the page's list where it has one, else above the buttons.
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    // The page's layout must be a QBoxLayout already holding its rows. The start page's list was
    // added with stretch 1, so it gets no extra stretch; every other page gets a stretch above its
    // buttons.
    bool stretches = false;
    for (int i = 0; i < layout->count(); ++i)
        stretches = stretches || layout->stretch(i) > 0;
    if (!stretches)
        layout->addStretch(1);
    layout->addWidget(buttons);
    return ok;
}

QWidget* TfrmLogin::BuildWelcome()
{
    auto* page = new QWidget(this);
    page->setObjectName("tabLoginWelcome");
    // The start page has no header of its own: its two choices come first.
    auto* layout = new QVBoxLayout(page);
    // Both buttons share the page as parent, so they are exclusive; neither is checked here,
    // FillWelcome checks Open.
    rbLoginWelcomeNew = new QRadioButton(Tr("Create new catalog"), page);
    rbLoginWelcomeOpen = new QRadioButton(Tr("Open catalog"), page);
    lbLoginWelcomeDatabases = new QListWidget(page);
    lbLoginWelcomeDatabases->setObjectName("lbLoginWelcomeDatabases");
    layout->addWidget(rbLoginWelcomeNew);
    layout->addWidget(rbLoginWelcomeOpen);
    layout->addWidget(lbLoginWelcomeDatabases, 1);
    btnLoginWelcomeOk = AddButtons(page, "Ok", "frmLogin.Welcome");
    // Only Open's toggled is connected: checking New unchecks Open, which disables the list.
    connect(rbLoginWelcomeOpen, &QRadioButton::toggled, lbLoginWelcomeDatabases, &QWidget::setEnabled);
    connect(btnLoginWelcomeOk, &QPushButton::clicked, this, &TfrmLogin::PressWelcomeOk);
    // A double-click acts as Ok; the list is enabled only while Open is checked, so this opens the
    // clicked entry.
    connect(lbLoginWelcomeDatabases, &QListWidget::itemDoubleClicked, this, &TfrmLogin::PressWelcomeOk);
    return page;
}

QWidget* TfrmLogin::BuildNew()
{
    auto* page = new QWidget(this);
    page->setObjectName("tabLoginNew");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Header("New Catalog", page));
    auto* form = new QFormLayout;
    cbLoginNewCatalogType = new QComboBox(page);
    cbLoginNewCatalogType->setObjectName("cbLoginNewCatalogType");
    form->addRow(Tr("Catalog Type"), cbLoginNewCatalogType);
    // What the chosen type holds, in a sentence: the names alone do not say which fits.
    lblLoginNewTypeDescription = new QLabel(page);
    lblLoginNewTypeDescription->setObjectName("lblLoginNewTypeDescription");
    lblLoginNewTypeDescription->setWordWrap(true);
    // Disabled, the label draws in the greyed palette, reading as a note rather than an input.
    lblLoginNewTypeDescription->setEnabled(false);
    // The sentence starts right under the list, whatever height its row gets.
    lblLoginNewTypeDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(QString(), lblLoginNewTypeDescription);
    // Connected before FillNew fills the list, so each refill runs ShowTypeDescription; while the
    // dialog is hidden that only sets the text.
    connect(cbLoginNewCatalogType, &QComboBox::currentIndexChanged, this, &TfrmLogin::ShowTypeDescription);
    edtLoginNewCatalogCode = Edit(page, "edtLoginNewCatalogCode");
    TCodeKeyFilter::Install(edtLoginNewCatalogCode);
    form->addRow(Tr("Catalog Code"), edtLoginNewCatalogCode);
    // The hint for an empty code is the baseline text: the label is enabled only while the current
    // hint differs from it.
    lblLoginNewCodeHint = new QLabel(Q(model_.NewCodeHint("")), page);
    lblLoginNewCodeHint->setObjectName("lblLoginNewCodeHint");
    lblLoginNewCodeHint->setWordWrap(true);
    lblLoginNewCodeHint->setEnabled(false);
    form->addRow(QString(), lblLoginNewCodeHint);
    // Said before Continue: a code that names an existing catalog whatever its case.
    connect(edtLoginNewCatalogCode, &QLineEdit::textChanged, this, [this](const QString& code) {
        const QString hint = Q(model_.NewCodeHint(S(code)));
        // Returning on an unchanged hint skips the relayout on every keystroke that keeps the same
        // text.
        if (hint == lblLoginNewCodeHint->text())
            return;
        lblLoginNewCodeHint->setText(hint);
        lblLoginNewCodeHint->setEnabled(hint != Q(model_.NewCodeHint("")));
        // The form gives a wrapped label the height of its longest text only when asked.
        lblLoginNewCodeHint->setMinimumHeight(lblLoginNewCodeHint->heightForWidth(lblLoginNewCodeHint->width()));
        // FitHeight only grows the window, so a shorter hint after a longer one keeps the taller
        // window.
        FitHeight();
    });
    edtLoginNewPassword = PasswordEdit(page, "edtLoginNewPassword");
    auto* passwordLabel = new QLabel(Tr("Password (at least 5 case sensitive characters, no spaces)"), page);
    passwordLabel->setWordWrap(true);
    form->addRow(passwordLabel, edtLoginNewPassword);
    edtLoginNewConfirm = PasswordEdit(page, "edtLoginNewConfirm");
    form->addRow(Tr("Confirm password"), edtLoginNewConfirm);
    cbLoginNewSavePassword = new QCheckBox(Tr("Save password"), page);
    cbLoginNewSavePassword->setObjectName("cbLoginNewSavePassword");
    form->addRow(QString(), cbLoginNewSavePassword);
    edtLoginNewUserName = Edit(page, "edtLoginNewUserName");
    // Read-only; FillNew shows it and its label only when the model's ShowsUserName is true.
    edtLoginNewUserName->setReadOnly(true);
    lblLoginNewUserName = new QLabel(Tr("User Name (advanced option)"), page);
    form->addRow(lblLoginNewUserName, edtLoginNewUserName);
    layout->addLayout(form);
    btnLoginNewRegister = new QPushButton(Tr("Register catalog on-line now? (Recommended)"), page);
    btnLoginNewRegister->setObjectName("btnLoginNewRegister");
    layout->addWidget(btnLoginNewRegister, 0, Qt::AlignLeft);
    // A new catalog may start from an existing web site, imported once it is created.
    btnLoginNewWebSite = new QPushButton(Tr("Start from an existing web site..."), page);
    btnLoginNewWebSite->setObjectName("btnLoginNewWebSite");
    layout->addWidget(btnLoginNewWebSite, 0, Qt::AlignLeft);
    lblLoginNewWebSite = new TElidedLabel(QString(), page);
    lblLoginNewWebSite->setObjectName("lblLoginNewWebSite");
    lblLoginNewWebSite->hide();
    layout->addWidget(lblLoginNewWebSite);
    connect(btnLoginNewWebSite, &QPushButton::clicked, this, [this] {
        // The import dialog opens on the previous request, or a default one. Cancelling stores
        // nullopt, which drops a site chosen earlier.
        TfrmImportWebSite dialog(model_.WebSiteImport().value_or(TWebSiteImportRequest{}), ::Translation, this);
        model_.SetWebSiteImport(dialog.exec() == QDialog::Accepted ? std::optional(dialog.Request()) : std::nullopt);
        const auto& site = model_.WebSiteImport();
        // With no site the text is cleared and the label hidden, so it takes no row height.
        lblLoginNewWebSite->setText(site ? Tr("Imported once the catalog is created: ") + Q(site->StartUrl()) : QString());
        lblLoginNewWebSite->setVisible(site.has_value());
        // The label takes a row of its own: the window grows to hold every
        // row at its height (the wrapped hints need theirs at this width).
        FitHeight();
    });
    btnLoginNewContinue = AddButtons(page, "Continue", "frmLogin.NewCatalog");
    connect(btnLoginNewContinue, &QPushButton::clicked, this, &TfrmLogin::NewContinue);
    // Builds the address from the current code and the chosen type's stored value, not its
    // caption; nothing happens when no openUrl_ was given.
    connect(btnLoginNewRegister, &QPushButton::clicked, this, [this] {
        if (openUrl_)
            openUrl_(model_.RegistrationUrl(S(edtLoginNewCatalogCode->text()),
                                            S(cbLoginNewCatalogType->currentData().toString())));
    });
    return page;
}

QWidget* TfrmLogin::BuildOpen()
{
    auto* page = new QWidget(this);
    page->setObjectName("tabLoginOpen");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Header("Open Catalog", page));
    auto* form = new QFormLayout;
    edtLoginOpenCatalogCode = Edit(page, "edtLoginOpenCatalogCode");
    // Filled from the model's request by FillOpen and not editable on this page.
    edtLoginOpenCatalogCode->setEnabled(false);
    form->addRow(Tr("Catalog Code"), edtLoginOpenCatalogCode);
    edtLoginOpenUserName = Edit(page, "edtLoginOpenUserName");
    form->addRow(Tr("User Name (advanced option)"), edtLoginOpenUserName);
    edtLoginOpenPassword = PasswordEdit(page, "edtLoginOpenPassword");
    form->addRow(Tr("Password"), edtLoginOpenPassword);
    cbLoginOpenSave = new QCheckBox(Tr("Save user name and password"), page);
    cbLoginOpenSave->setObjectName("cbLoginOpenSave");
    form->addRow(QString(), cbLoginOpenSave);
    layout->addLayout(form);
    btnLoginOpenOk = AddButtons(page, "Ok", "frmLogin.OpenCatalog");
    connect(btnLoginOpenOk, &QPushButton::clicked, this, &TfrmLogin::OpenOk);
    return page;
}

QWidget* TfrmLogin::BuildFromHost()
{
    auto* page = new QWidget(this);
    page->setObjectName("tabNewCatalogFromHost");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Header("New Catalog From Host", page));
    auto* form = new QFormLayout;
    edtFromHostCatalogCode = Edit(page, "edtFromHostCatalogCode");
    TCodeKeyFilter::Install(edtFromHostCatalogCode);
    form->addRow(Tr("Catalog Code"), edtFromHostCatalogCode);
    edtFromHostUserName = Edit(page, "edtFromHostUserName");
    // Starts as "Administrator"; FocusForPage puts the focus on the code field on this page.
    edtFromHostUserName->setText("Administrator");
    form->addRow(Tr("User Name"), edtFromHostUserName);
    edtFromHostPassword = PasswordEdit(page, "edtFromHostPassword");
    form->addRow(Tr("Password"), edtFromHostPassword);
    layout->addLayout(form);
    btnFromHostOk = AddButtons(page, "Ok", "frmLogin.NewCatalogFromHost");
    connect(btnFromHostOk, &QPushButton::clicked, this, &TfrmLogin::FromHostOk);
    return page;
}

QWidget* TfrmLogin::BuildHostAuth()
{
    auto* page = new QWidget(this);
    page->setObjectName("tabLoginHostAuth");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Header("Account information", page));
    layout->addWidget(new QLabel(Tr("Enter authentification info to login to the catalog"), page));
    auto* form = new QFormLayout;
    edtHostAuthUserName = Edit(page, "edtHostAuthUserName");
    form->addRow(Tr("User Name"), edtHostAuthUserName);
    edtHostAuthPassword = PasswordEdit(page, "edtHostAuthPassword");
    form->addRow(Tr("Password"), edtHostAuthPassword);
    cbHostAuthSave = new QCheckBox(Tr("Save user name and password"), page);
    cbHostAuthSave->setObjectName("cbHostAuthSave");
    form->addRow(QString(), cbHostAuthSave);
    layout->addLayout(form);
    btnHostAuthOk = AddButtons(page, "Ok", "frmLogin.HostAuth");
    // Accepts with no model call here; the typed values stay in the public fields.
    connect(btnHostAuthOk, &QPushButton::clicked, this, &QDialog::accept);
    return page;
}

// ---- showing the model's page -------------------------------------------------------------------

void TfrmLogin::ShowPage(QWidget* page, const std::string& caption, int height, int width)
{
    // The stack's size hint counts only pages whose policy is not Ignored, so the window can
    // shrink to the shown page instead of the largest one.
    pages_->setCurrentWidget(page);
    for (QWidget* other : {tabLoginWelcome, tabLoginNew, tabLoginOpen, tabNewCatalogFromHost, tabLoginHostAuth})
        other->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(Tr(caption));
    // Every push button on the page loses its default, Register and web-site buttons included;
    // ShowModelPage then makes the page's Ok the default.
    for (QPushButton* ok : page->findChildren<QPushButton*>())
        ok->setDefault(false);
    // Height comes before width in the parameters: ShowPage(tabLoginWelcome, "Login", 310, 320)
    // stores 320 wide and 310 high.
    pageSize_ = {width, height};
    FitPage();
}

// The page's size: at least the one asked for, and whatever its texts need
// in the window's own fonts (a page chosen before the window first shows,
// as when a recent catalog opens, is measured again once it shows).
void TfrmLogin::FitPage()
{
    // The limits of the previous FixSize are lifted first, else adjustSize could not move past the
    // last page's fixed size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QLayout* own = layout())
        own->activate();
    adjustSize();
    // Each side takes the larger of asked and needed: asked 320x310 with a hint of 300x340 gives
    // 320x340.
    FixSize({std::max(pageSize_.width(), sizeHint().width()), std::max(pageSize_.height(), sizeHint().height())});
}

void TfrmLogin::FixSize(QSize size)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(size);
}

void TfrmLogin::ShowTypeDescription()
{
    // The description is looked up by the combo's index, which is -1 while the combo is empty.
    lblLoginNewTypeDescription->setText(Q(model_.CatalogTypeDescription(cbLoginNewCatalogType->currentIndex())));
    // Laid out at the window's width: the wrapped sentence gets the height it needs.
    if (!isVisible())
        return;
    if (QLayout* own = layout())
        own->activate();
    if (QLayout* page = tabLoginNew->layout())
        page->activate();
    // Exactly the sentence's lines: a shorter sentence after a longer one
    // leaves no empty band, a longer one is not cut. The label is measured
    // free of the height the sentence before fixed (a label's height for
    // its width is never below its minimum).
    lblLoginNewTypeDescription->setMinimumHeight(0);
    lblLoginNewTypeDescription->setMaximumHeight(QWIDGETSIZE_MAX);
    lblLoginNewTypeDescription->setFixedHeight(
        std::max(0, lblLoginNewTypeDescription->heightForWidth(lblLoginNewTypeDescription->width())));
    // The page is laid out again with that height before the window takes
    // the height the page now needs, smaller as well as larger.
    if (QLayout* page = tabLoginNew->layout())
        page->activate();
    pages_->updateGeometry();
    if (QLayout* own = layout()) {
        own->invalidate();
        own->activate();
    }
    // With a height-for-width child, the layout gives the height at the current width; otherwise
    // the size hint's height is used.
    const int needed = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    // The width stays. Unlike FitHeight this does not keep the current height, so the window can
    // shrink, but never below the page's asked height or the minimum size hint.
    FixSize({width(), std::max({pageSize_.height(), needed, minimumSizeHint().height()})});
}

void TfrmLogin::CentreOverMainWindow()
{
    if (!mainWindow_ || !isVisible())
        return;
    const QRect over = mainWindow_->frameGeometry();
    const QRect own = frameGeometry();
    // Frame geometries include the title bar. With the main frame at x 100, 1000 wide, and the
    // dialog 420 wide: 100 + (1000 - 420) / 2 = 390.
    move(over.left() + (over.width() - own.width()) / 2, over.top() + (over.height() - own.height()) / 2);
    // Kept so eventFilter can tell a window manager's small shift from a move by the user.
    centredAt_ = pos();
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Where it stands after the window manager framed it counts as where it
    // was put; a move by the user leaves it where the user put it.
    if (watched == mainWindow_ && (type == QEvent::Move || type == QEvent::Resize) && isVisible() &&
        pages_->currentWidget() == tabLoginNew && centredAt_ && (pos() - *centredAt_).manhattanLength() <= kFrameSlack)
        CentreOverMainWindow();
    // The event is always passed on; the filter never consumes it.
    return QDialog::eventFilter(watched, event);
}

void TfrmLogin::FitHeight()
{
    if (QLayout* own = layout())
        own->activate();
    // The result is at least the current height, so this only ever grows the window; the width
    // stays.
    const int needed = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    FixSize({width(), std::max({height(), needed, minimumSizeHint().height()})});
}

void TfrmLogin::ShowModelPage()
{
    switch (model_.Page()) {
    case TLoginPage::Welcome:
        FillWelcome();
        ShowPage(tabLoginWelcome, "Login", 310, 320);
        // The default is set after ShowPage, which clears every default on the page.
        btnLoginWelcomeOk->setDefault(true);
        break;
    case TLoginPage::NewCatalog:
        FillNew();
        // 60 taller while the user name row shows.
        ShowPage(tabLoginNew, "Create Catalog", model_.ShowsUserName() ? 390 : 330, 420);
        btnLoginNewContinue->setDefault(true);
        // Before the first show, showEvent does both once the window has its real size.
        if (isVisible()) {
            ShowTypeDescription();
            CentreOverMainWindow();
        }
        break;
    case TLoginPage::OpenCatalog:
        FillOpen();
        ShowPage(tabLoginOpen, "Login", 310, 320);
        btnLoginOpenOk->setDefault(true);
        break;
    case TLoginPage::NewCatalogFromHost:
        ShowPage(tabNewCatalogFromHost, "New Catalog From Host", 330, 320);
        btnFromHostOk->setDefault(true);
        break;
    case TLoginPage::HostAccount:
        ShowPage(tabLoginHostAuth, "Login", 280, 320);
        btnHostAuthOk->setDefault(true);
        break;
    }
    // Hidden, focus is left to showEvent.
    if (isVisible())
        FocusForPage();
}

void TfrmLogin::FillWelcome()
{
    // Cleared and refilled on each showing, so the list follows the model's entries.
    lbLoginWelcomeDatabases->clear();
    for (const std::string& caption : model_.EntryCaptions())
        lbLoginWelcomeDatabases->addItem(Q(caption));
    // A row of -1 leaves no entry current.
    lbLoginWelcomeDatabases->setCurrentRow(model_.SelectedEntry());
    // Open is checked and the list enabled each time, whatever was chosen before.
    rbLoginWelcomeOpen->setChecked(true);
    lbLoginWelcomeDatabases->setEnabled(true);
}

void TfrmLogin::FillNew()
{
    // Clearing and refilling fires currentIndexChanged, so ShowTypeDescription runs with the
    // refill.
    cbLoginNewCatalogType->clear();
    for (const std::string& line : model_.CatalogTypes())
        cbLoginNewCatalogType->addItem(Q(CaptionValue::CaptionOf(line)), Q(CaptionValue::ValueOf(line)));
    cbLoginNewCatalogType->setCurrentIndex(model_.SelectedType());
    const TNewCatalogFields& fields = model_.NewFields();
    // setText fires textChanged, so the code hint is refreshed for the filled code.
    edtLoginNewCatalogCode->setText(Q(fields.Code));
    edtLoginNewUserName->setText(Q(fields.UserName));
    edtLoginNewUserName->setVisible(model_.ShowsUserName());
    lblLoginNewUserName->setVisible(model_.ShowsUserName());
    btnLoginNewRegister->setEnabled(model_.RegisterEnabled());
}

void TfrmLogin::FillOpen()
{
    // Code and password come from the model's request, user name and save flag from the model's
    // own calls.
    edtLoginOpenCatalogCode->setText(Q(model_.Request().CatalogCode));
    edtLoginOpenUserName->setText(Q(model_.OpenUserName()));
    edtLoginOpenPassword->setText(Q(model_.Request().Password));
    cbLoginOpenSave->setChecked(model_.OpenSavePassword());
}

void TfrmLogin::FocusForPage()
{
    QWidget* page = pages_->currentWidget();
    if (page == tabLoginWelcome) {
        lbLoginWelcomeDatabases->setFocus();
    } else if (page == tabLoginNew) {
        // With a code already filled, typing starts at the password.
        if (edtLoginNewCatalogCode->text().isEmpty())
            edtLoginNewCatalogCode->setFocus();
        else
            edtLoginNewPassword->setFocus();
    } else if (page == tabLoginOpen) {
        // A user name is known (remembered, or the administrator's when none
        // is): what is typed next is the password, never the user name.
        if (edtLoginOpenUserName->text().isEmpty()) {
            edtLoginOpenUserName->setFocus();
        } else {
            edtLoginOpenPassword->setFocus();
            // Selected, so typing replaces a filled password.
            edtLoginOpenPassword->selectAll();
        }
    } else if (page == tabNewCatalogFromHost) {
        edtFromHostCatalogCode->setFocus();
    } else if (page == tabLoginHostAuth) {
        // "Administrator" counts as no user name: the focus goes to the field to replace it.
        if (edtHostAuthUserName->text().isEmpty() || edtHostAuthUserName->text() == "Administrator")
            edtHostAuthUserName->setFocus();
        else
            edtHostAuthPassword->setFocus();
    }
}

void TfrmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FitPage runs first, since ShowTypeDescription keeps the width it sets; centring comes last,
    // on the final size.
    FitPage();
    if (pages_->currentWidget() == tabLoginNew) {
        ShowTypeDescription();
        CentreOverMainWindow();
    }
    FocusForPage();
}

// ---- the confirming buttons ---------------------------------------------------------------------------

void TfrmLogin::PressWelcomeOk()
{
    // Passes whether New is chosen and the list's row, -1 when none is current. The dialog stays
    // open; the model picks the next page and ShowModelPage shows it.
    model_.WelcomeOk(rbLoginWelcomeNew->isChecked(), lbLoginWelcomeDatabases->currentRow());
    ShowModelPage();
}

void TfrmLogin::NewContinue()
{
    TNewCatalogFields fields;
    // False only while the combo is empty, with index -1.
    fields.TypeSelected = cbLoginNewCatalogType->currentIndex() >= 0;
    fields.TypeValue = S(cbLoginNewCatalogType->currentData().toString());
    fields.Code = S(edtLoginNewCatalogCode->text());
    fields.UserName = S(edtLoginNewUserName->text());
    fields.Password = S(edtLoginNewPassword->text());
    fields.Confirmation = S(edtLoginNewConfirm->text());
    fields.SavePassword = cbLoginNewSavePassword->isChecked();
    // When the model refuses, the dialog stays open with what was typed.
    if (model_.ConfirmNewCatalog(fields))
        accept();
}

void TfrmLogin::OpenOk()
{
    model_.ConfirmOpenCatalog(S(edtLoginOpenUserName->text()), S(edtLoginOpenPassword->text()),
                              cbLoginOpenSave->isChecked());
    // Accepts right after the values go to the model, with no check here.
    accept();
}

void TfrmLogin::FromHostOk()
{
    if (model_.ConfirmNewCatalogFromHost(S(edtFromHostCatalogCode->text()), S(edtFromHostUserName->text()),
                                         S(edtFromHostPassword->text())))
        accept();
}

void TfrmLogin::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter in the open-page password presses Ok only with a user name filled; with none the key
    // is swallowed and reaches no default button.
    if (enter && focusWidget() == edtLoginOpenPassword) {
        if (!edtLoginOpenUserName->text().isEmpty())
            btnLoginOpenOk->click();
        return;
    }
    // Other keys go first to the shared form handler; only what it leaves reaches QDialog, where
    // Escape rejects and Enter presses the default button.
    if (ControlOperations::HandleFormKeyPress(this, event, {}))
        return;
    QDialog::keyPressEvent(event);
}
