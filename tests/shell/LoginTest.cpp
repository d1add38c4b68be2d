// The login over a real program folder: the dialog driven offscreen to
// create a catalog of type 1 and open it, to log in again with the
// remembered login, and to refuse a wrong password and a bad code; and the
// login model's decisions without a window.
#include "MainWindowClicks.h"
#include "ShellFixture.h"
#include "support/WaitFor.h"

#include "catalog/TolvexCatalog.h"
#include "common/CommonFunctions.h"
#include "common/CookieStore.h"
#include "common/IniSettings.h"
#include "common/WellKnownIds.h"
#include "shell/Login.h"
#include "shell/LoginModel.h"
#include "gui/MainWindowMessages.h"
#include "gui/WindowWait.h"
#include "shell/frmLogin.h"
#include "shell/PublishingCommands.h"
#include "publishing/AbstractPublisher.h"
#include "publishing/ui/frmDetailProcess.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/QueryGuard.h"
#include "support/HostStandIn.h"
#include "storage/SQLiteFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>

namespace {

using TAct = std::function<void(TfrmLogin&)>;

// Acts on the login dialogs the next call shows: the first action on the
// first showing, the next on the one after, and so on. Each action ends
// its showing; a showing with no action left fails the test and is
// cancelled, so that a test never waits for a dialog nobody closes.
void OnLoginShowings(std::vector<TAct> acts)
{
    // The poll holds itself only weakly: each timer it starts holds it, so
    // it is freed once it stops starting them.
    auto poll = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> self = poll;
    const auto again = [self] {
        if (auto next = self.lock())
            QTimer::singleShot(5, qApp, [next] { (*next)(); });
    };
    auto remaining = std::make_shared<std::vector<TAct>>(std::move(acts));
    auto dialogSeen = std::make_shared<QPointer<TfrmLogin>>();
    auto seenOnce = std::make_shared<bool>(false);
    *poll = [again, remaining, dialogSeen, seenOnce] {
        // The flow has ended once its dialog is gone.
        if (*seenOnce && dialogSeen->isNull())
            return;
        auto* dialog = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            again();
            return;
        }
        *dialogSeen = dialog;
        *seenOnce = true;
        if (remaining->empty()) {
            ADD_FAILURE() << "the login dialog was shown once more than expected";
            dialog->reject();
        } else {
            const TAct act = remaining->front();
            remaining->erase(remaining->begin());
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the login dialog stayed open";
                dialog->reject();
            }
        }
        again();
    };
    QTimer::singleShot(0, qApp, [poll] { (*poll)(); });
}

void LoginScreenshot(QWidget& window, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        window.grab().save(QString("%1/%2.png").arg(dir, name));
}

// Fills the new-catalog page: the type by its number, the code typed.
void FillNewCatalog(TfrmLogin& d, const char* type, const char* code, const char* password, const char* confirm,
                    bool save)
{
    d.cbLoginNewCatalogType->setCurrentIndex(d.cbLoginNewCatalogType->findData(type));
    d.edtLoginNewCatalogCode->clear();
    QTest::keyClicks(d.edtLoginNewCatalogCode, code);
    d.edtLoginNewPassword->setText(password);
    d.edtLoginNewConfirm->setText(confirm);
    d.cbLoginNewSavePassword->setChecked(save);
}

class Login : public ::testing::Test {
protected:
    TTolvex& Root() { return f.Root(); }
    TIniSettings& Ini() { return Root().Settings().IniSettings(); }
    std::string OpenCode()
    {
        TTolvexCatalog* open = Root().Catalog().GetOpenCatalog();
        return open ? open->GetCatalogCode() : std::string();
    }
    TShellFixture f;
};

TEST_F(Login, CreatesACatalogOfTypeOneOpensItAndLogsInAgainWithTheRememberedLogin)
{
    // No catalog yet: the start page goes straight to the new catalog.
    OnLoginShowings({[](TfrmLogin& d) {
        EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginNew);
        EXPECT_EQ(d.windowTitle(), "Create Catalog");
        EXPECT_FALSE(d.edtLoginNewUserName->isVisible()) << "only in the advanced mode";
        LoginScreenshot(d, "login-new-catalog-empty");
        FillNewCatalog(d, "1", "My-Shop", "secret1", "secret1", true);
        EXPECT_EQ(d.edtLoginNewCatalogCode->text(), "my-shop") << "capitals lower-cased";
        LoginScreenshot(d, "login-new-catalog-filled");
        d.btnLoginNewContinue->click();
    }});
    // As at the first start: the start message opens the login.
    f.Window().PostMessage(WM_START_PROCESS, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Root().Catalog().IsOpen()) << testing::PrintToString(f.Boxes().Messages("error"));
    f.Screenshot("first-run-catalog-open");
    EXPECT_EQ(OpenCode(), "my-shop");
    EXPECT_EQ(Root().Catalog().GetOpenCatalog()->GetCatalogType(), 1);
    EXPECT_EQ(Ini().ReadValue("catalog-my-shop", "UserName", ""), "Administrator");
    const std::string stored = Ini().ReadValue("catalog-my-shop", "Password", "");
    EXPECT_NE(stored, "secret1") << "never stored plain";
    EXPECT_EQ(TCommonFunctions::UnscramblePassword(stored), "secret1");

    // Closed and logged in again: the catalog is preselected with its remembered login.
    ASSERT_TRUE(Root().CloseCatalog());
    OnLoginShowings({[](TfrmLogin& d) {
        EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginWelcome);
        EXPECT_TRUE(d.rbLoginWelcomeOpen->isChecked());
        ASSERT_EQ(d.lbLoginWelcomeDatabases->count(), 1);
        EXPECT_EQ(d.lbLoginWelcomeDatabases->currentItem()->text(), "my-shop");
        LoginScreenshot(d, "login-welcome");
        d.btnLoginWelcomeOk->click();
        EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen);
        EXPECT_EQ(d.edtLoginOpenCatalogCode->text(), "my-shop");
        EXPECT_EQ(d.edtLoginOpenUserName->text(), "Administrator");
        EXPECT_EQ(d.edtLoginOpenPassword->text(), "secret1");
        EXPECT_TRUE(d.cbLoginOpenSave->isChecked());
        LoginScreenshot(d, "login-open");
        d.btnLoginOpenOk->click();
    }});
    f.Shell().LoginShowWelcome("", false);
    ASSERT_TRUE(Root().Catalog().IsOpen());
    EXPECT_EQ(Ini().ReadValue("catalog-my-shop", "Password", ""), stored) << "an unchanged password is not rewritten";
    EXPECT_TRUE(f.Boxes().Messages("error").empty());
}

// A catalog chosen from File's recent list opens the login on its page at
// once: the page is wide enough for its texts, none is cut.
TEST_F(Login, TheLoginOfARecentCatalogShowsItsTextsWhole)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    OnLoginShowings({[](TfrmLogin& d) {
        EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen);
        LoginScreenshot(d, "login-open-recent");
        EXPECT_GE(d.cbLoginOpenSave->width(), d.cbLoginOpenSave->sizeHint().width())
            << "\"Save user name and password\" is cut";
        EXPECT_GE(d.edtLoginOpenPassword->width(), 100);
        d.reject();
    }});
    f.Shell().LoginShowWelcome("shop", true);
}

TEST_F(Login, AWrongPasswordIsRefusedAndTheDialogComesBackUntilCancelled)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    OnLoginShowings({[](TfrmLogin& d) {
                         d.btnLoginWelcomeOk->click();
                         d.edtLoginOpenUserName->setText("admin");
                         d.edtLoginOpenPassword->setText("wrong");
                         d.btnLoginOpenOk->click();
                     },
                     [](TfrmLogin& d) {
                         EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen) << "shown again on its page";
                         d.reject();
                     }});
    f.Shell().LoginShowWelcome("shop", false);
    EXPECT_FALSE(Root().Catalog().IsOpen());
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Wrong password for user \"admin\" in catalog \"shop\""});
    // The user name is remembered, the password was not asked to be.
    EXPECT_EQ(Ini().ReadValue("catalog-shop", "UserName", ""), "admin");
    EXPECT_EQ(Ini().ReadValue("catalog-shop", "Password", ""), "");
}

TEST_F(Login, TheNewCatalogPageListsEveryBrokenRuleInOneBoxAndKeepsThePage)
{
    struct TCase {
        const char* name;
        const char* code;  // set as pasted
        const char* password;
        const char* confirm;
        std::string messages;
    };
    const TCase cases[] = {
        {"blank in the code", "my shop", "secret1", "secret1", "Catalog code contains wrong symbols\r\n"},
        {"empty code", "", "secret1", "secret1", "Catalog code must be entered\r\n"},
        {"short and differing passwords", "shop", "abcd", "abce",
         "Password must be at least 5 chars\r\nPasswords differ\r\n"},
        {"everything at once", "Sh op", "", "x",
         "Catalog code contains wrong symbols\r\nPassword must be at least 5 chars\r\nPasswords differ\r\n"},
    };
    for (const TCase& c : cases) {
        f.Boxes().Clear();
        OnLoginShowings({[&c](TfrmLogin& d) {
            d.cbLoginNewCatalogType->setCurrentIndex(d.cbLoginNewCatalogType->findData("1"));
            d.edtLoginNewCatalogCode->setText(c.code);
            d.edtLoginNewPassword->setText(c.password);
            d.edtLoginNewConfirm->setText(c.confirm);
            d.btnLoginNewContinue->click();
            EXPECT_TRUE(d.isVisible()) << c.name;
            EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginNew) << c.name;
            d.reject();
        }});
        f.Shell().LoginNewCatalog();
        EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{c.messages}) << c.name;
        EXPECT_FALSE(Root().Catalog().IsOpen()) << c.name;
    }
    const std::string folder = Root().Settings().GetDatabasePath();
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
}

// A code that names an existing catalog is told before Continue, under the
// code field; capitals (which only a paste leaves) are named as the reason
// only when the code has them.
TEST_F(Login, ACodeNamingAnExistingCatalogIsToldBeforeContinue)
{
    ASSERT_EQ(f.CreateAndOpen("woolshop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    QString plainHint, typedHint, pastedHint, otherHint;
    bool hintShown = false;
    OnLoginShowings({[&](TfrmLogin& d) {
                         auto* hint = d.findChild<QLabel*>("lblLoginNewCodeHint");
                         ASSERT_NE(hint, nullptr);
                         plainHint = hint->text();
                         d.edtLoginNewCatalogCode->setText("WoolShop");
                         pastedHint = hint->text();
                         FillNewCatalog(d, "1", "Woolshop", "secret1", "secret1", false);
                         typedHint = hint->text();
                         // The window grows to show the longer hint whole.
                         hintShown = QTest::qWaitFor(
                             [hint] { return hint->isVisible() && hint->height() >= hint->heightForWidth(hint->width()); },
                             60000);
                         LoginScreenshot(d, "login-new-catalog-existing-code");
                         QTest::keyClicks(d.edtLoginNewCatalogCode, "2");
                         otherHint = hint->text();
                         d.reject();
                     }});
    f.Shell().LoginNewCatalog();
    EXPECT_EQ(plainHint.toStdString(), "3 to 20 characters: a-z, 0-9, \"-\" and \"_\", without blanks");
    EXPECT_EQ(pastedHint.toStdString(), "Codes are lowercase: the catalog \"woolshop\" exists already.");
    EXPECT_EQ(typedHint.toStdString(), "The catalog \"woolshop\" exists already.") << "typed keys are lowercase";
    EXPECT_TRUE(hintShown);
    EXPECT_EQ(otherHint, plainHint) << "woolshop2 names no catalog";
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{}) << "said on the page, not in a box";
}

// The login that saves a password, opened from File / Open / Catalogs...:
// the catalog's password as the login takes it, remembered once it opened.
void LogInSavingPassword(TShellFixture& f, const char* code, const char* password)
{
    OnLoginShowings({[password](TfrmLogin& d) {
        d.btnLoginWelcomeOk->click();
        d.edtLoginOpenUserName->setText("admin");
        d.edtLoginOpenPassword->setText(password);
        d.cbLoginOpenSave->setChecked(true);
        d.btnLoginOpenOk->click();
    }});
    f.Shell().LoginShowWelcome(code, false);
}

// The login of Code with the user name and password as remembered, as they
// are prefilled; what the password field held.
std::string LogInAsRemembered(TShellFixture& f, const char* code)
{
    std::string prefilled;
    OnLoginShowings({[&prefilled](TfrmLogin& d) {
        d.btnLoginWelcomeOk->click();
        prefilled = d.edtLoginOpenPassword->text().toStdString();
        d.btnLoginOpenOk->click();
    }});
    f.Shell().LoginShowWelcome(code, false);
    return prefilled;
}

// Create Catalog with the code of an existing catalog, and No to
// overwriting it: the catalog's message and "Cannot create catalog" follow
// the question, the page comes back as it was, and the remembered login of
// that catalog still opens it.
TEST_F(Login, NoToOverwritingAnExistingCatalogCreatesNothingAndChangesNoRememberedPassword)
{
    ASSERT_EQ(f.CreateAndOpen("kastro-shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    LogInSavingPassword(f, "kastro-shop", "secret");
    ASSERT_TRUE(Root().Catalog().IsOpen());
    ASSERT_TRUE(Root().CloseCatalog());
    const std::string remembered = Ini().ReadValue("catalog-kastro-shop", "Password", "");
    f.Boxes().Clear();

    QString hint;
    f.Boxes().QueueAnswer(mrNo);
    OnLoginShowings({[](TfrmLogin& d) {
                         FillNewCatalog(d, "1", "kastro-shop", "other99", "other99", true);
                         d.btnLoginNewContinue->click();
                     },
                     [&hint](TfrmLogin& d) {
                         EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginNew) << "shown again on its page";
                         EXPECT_EQ(d.edtLoginNewCatalogCode->text(), "kastro-shop");
                         hint = d.lblLoginNewCodeHint->text();
                         d.reject();
                     }});
    f.Shell().LoginNewCatalog();
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u);
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("already exists"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "Cannot create catalog");
    EXPECT_EQ(hint.toStdString(), "The catalog \"kastro-shop\" exists already.");
    EXPECT_EQ(Ini().ReadValue("catalog-kastro-shop", "Password", ""), remembered) << "a refused creation changes nothing";

    f.Boxes().Clear();
    EXPECT_EQ(LogInAsRemembered(f, "kastro-shop"), "secret");
    EXPECT_TRUE(Root().Catalog().IsOpen()) << testing::PrintToString(f.Boxes().Messages("error"));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
}

// Every way a password is remembered leaves one that opens the catalog: a
// change of password takes the remembered one with it, a mistyped password
// never takes its place, and a new start reads the same from the file.
TEST_F(Login, TheRememberedPasswordFollowsAChangeOfPasswordAndNotAMistypedOne)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    LogInSavingPassword(f, "shop", "secret");
    ASSERT_TRUE(Root().Catalog().IsOpen());
    // The password changed as the catalog options save it: the user's row, then the login.
    {
        TQueryGuard query(f.Main());
        query->SetSQL("UPDATE CStrings SET StringValue = :Password WHERE CatalogCode = 'shop' AND ClassId = 602 AND "
                      "MemberId = 2");
        query->SetParam("Password", TCommonFunctions().ScramblePassword("changed1"));
        query->ExecSQL();
    }
    Root().SetUserCredentials("admin", "changed1");
    ASSERT_TRUE(Root().CloseCatalog());

    OnLoginShowings({[](TfrmLogin& d) {
                         d.btnLoginWelcomeOk->click();
                         EXPECT_EQ(d.edtLoginOpenPassword->text(), "changed1");
                         d.edtLoginOpenPassword->setText("mistyped");
                         d.btnLoginOpenOk->click();
                     },
                     [](TfrmLogin& d) { d.reject(); }});
    f.Shell().LoginShowWelcome("shop", false);
    ASSERT_FALSE(Root().Catalog().IsOpen());
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{"Wrong password for user \"admin\" in catalog \"shop\""});

    // A new start reads the settings file afresh.
    const TIniSettings restarted(Ini().FileName());
    EXPECT_EQ(TCommonFunctions::UnscramblePassword(restarted.ReadValue("catalog-shop", "Password", "")), "changed1");
    EXPECT_EQ(LogInAsRemembered(f, "shop"), "changed1");
    EXPECT_TRUE(Root().Catalog().IsOpen());
}

// A catalog not opened before shows the administrator's name; the password
// has the cursor, so that what the user types next is not shown in clear.
TEST_F(Login, TheOpenPageTakesTheTypedPasswordInThePasswordField)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    Ini().WriteValue("catalog-shop", "UserName", "");  // as for a catalog never logged in to here
    QString userName, password;
    OnLoginShowings({[&](TfrmLogin& d) {
        d.btnLoginWelcomeOk->click();
        ASSERT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen);
        QTest::keyClicks(d.focusWidget(), "secret");
        userName = d.edtLoginOpenUserName->text();
        password = d.edtLoginOpenPassword->text();
        d.reject();
    }});
    QAction* catalogs = MenuEntry(f.Window(), {"File", "Open", "Catalogs..."});
    ASSERT_NE(catalogs, nullptr);
    catalogs->trigger();
    EXPECT_EQ(userName, "Administrator");
    EXPECT_EQ(password, "secret");
}

// Each page of the login has a height of its own: the open page and the
// account page do not keep the height of the page shown before them (the
// start page, taller here) nor of another dialog.
TEST_F(Login, TheOpenAndAccountPagesTakeTheirOwnHeight)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    int welcomeHeight = 0, openHeight = 0, openWidth = 0;
    OnLoginShowings({[&](TfrmLogin& d) {
        welcomeHeight = d.height();
        d.btnLoginWelcomeOk->click();
        ASSERT_EQ(d.Pages()->currentWidget(), d.tabLoginOpen);
        openHeight = d.height();
        openWidth = d.width();
        LoginScreenshot(d, "login-open-page");
        d.reject();
    }});
    QAction* catalogs = MenuEntry(f.Window(), {"File", "Open", "Catalogs..."});
    ASSERT_NE(catalogs, nullptr);
    catalogs->trigger();
    EXPECT_GE(welcomeHeight, 310);
    EXPECT_EQ(openHeight, 310);
    EXPECT_GE(openWidth, 320);

    ASSERT_EQ(f.CreateAndOpen("hotel", 1), "");
    TLogin::TEnvironment environment{Root(), f.Boxes()};
    int accountHeight = 0, accountWidth = 0;
    OnLoginShowings({[&](TfrmLogin& d) {
        accountHeight = d.height();
        accountWidth = d.width();
        LoginScreenshot(d, "login-account-page");
        d.reject();
    }});
    std::string user, secret;
    EXPECT_FALSE(TLogin(environment).AskHostAccount(user, secret));
    EXPECT_EQ(accountHeight, 280);
    EXPECT_GE(accountWidth, 320);
}

// A database module that does not exist in the settings (here the one of
// the catalog description, which a new catalog's tables come from): the
// program cannot go on, and its handler of errors (the one the root object
// hands the application at its start) says so in its box and ends the
// program's message loop; the login neither shows the bare text nor comes back.
TEST(LoginFatal, AnUnknownDatabaseModuleEndsTheProgramThroughItsErrorHandler)
{
    TShellFixture f(true, {}, false, "[Catalog]\nDatabaseType=NoSuchModule\n", {.Application = true});
    OnLoginShowings({[](TfrmLogin& d) {
        FillNewCatalog(d, "1", "shop", "secret1", "secret1", false);
        d.btnLoginNewContinue->click();
    }});
    // As at the first start: the start message opens the login, inside the
    // program's own message loop, which only the handler's ending returns from.
    f.Window().PostMessage(WM_START_PROCESS, 0, 0);
    bool ceilingReached = false;
    QTimer ceiling;
    ceiling.setSingleShot(true);
    QObject::connect(&ceiling, &QTimer::timeout, [&ceilingReached] {
        ceilingReached = true;
        QCoreApplication::exit(2);
    });
    ceiling.start(std::chrono::minutes(5));
    const int result = TWindowWait::RunMainLoop();
    EXPECT_FALSE(ceilingReached) << "the program went on after the error";
    EXPECT_EQ(result, 0);
    const std::vector<std::string> errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors.front().find("Error occurs while executing Tolvex software"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("Cannot load database module"), std::string::npos) << errors.front();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Create Catalog says under the type list what the chosen type holds, a
// sentence of its own for each type the list offers.
TEST_F(Login, CreateCatalogSaysWhatTheChosenTypeHolds)
{
    std::vector<std::string> said;
    OnLoginShowings({[&said](TfrmLogin& d) {
        auto* line = d.findChild<QLabel*>("lblLoginNewTypeDescription");
        ASSERT_NE(line, nullptr);
        QComboBox* types = d.cbLoginNewCatalogType;
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        auto* form = types->parentWidget()->findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr);
        const int spacing = form->verticalSpacing();
        for (int i = 0; i < types->count(); ++i) {
            said.push_back(line->text().toStdString());
            // Each sentence right under the list, in exactly its lines: no
            // band left by a longer one before, no line cut off.
            EXPECT_TRUE(line->isVisible()) << said.back();
            EXPECT_EQ(line->height(), line->heightForWidth(line->width())) << said.back();
            EXPECT_LE(line->y() - (types->y() + types->height()), spacing + 1) << said.back();
            if (i == 0)
                LoginScreenshot(d, "login-new-catalog-type-description");
            QTest::keyClick(types, Qt::Key_Down);
        }
        d.reject();
    }});
    f.Shell().LoginNewCatalog();
    ASSERT_EQ(said.size(), 7u);
    EXPECT_EQ(said.front(), "Web site of a business, in one language or several: pages, products with prices and "
                            "options, stories and services. It has no rooms, seasons or restaurants.");
    for (const std::string& sentence : said)
        EXPECT_EQ(std::count(said.begin(), said.end(), sentence), 1) << "each type says its own: " << sentence;
}

// Create Catalog, every catalog type chosen in turn with the keyboard: each
// type's name shows whole in the list, and a shorter description after a
// longer one leaves no empty band (the buttons follow the last row as
// closely as on the first showing).
TEST_F(Login, CreateCatalogShowsEachTypeWholeAndNoBandUnderAShorterDescription)
{
    OnLoginShowings({[](TfrmLogin& d) {
        QComboBox* types = d.cbLoginNewCatalogType;
        auto* line = d.findChild<QLabel*>("lblLoginNewTypeDescription");
        QPushButton* webSite = d.btnLoginNewWebSite;
        QPushButton* cont = d.btnLoginNewContinue;
        ASSERT_NE(line, nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        const auto gapAboveButtons = [&] {
            return cont->mapTo(&d, QPoint(0, 0)).y() - (webSite->mapTo(&d, QPoint(0, 0)).y() + webSite->height());
        };
        const int firstGap = gapAboveButtons();
        for (int i = 0; i < types->count(); ++i) {
            const QString name = types->currentText();
            QStyleOptionComboBox option;
            option.initFrom(types);
            option.editable = false;
            const QRect field = types->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, types);
            EXPECT_LE(types->fontMetrics().horizontalAdvance(name), field.width())
                << "\"" << name.toStdString() << "\" is cut in the list";
            const QString said = line->text();
            EXPECT_LE(gapAboveButtons(), firstGap + 1) << "a band under \"" << said.toStdString() << "\"";
            // The sentence's own lines at the label's width, whatever height the label was given before.
            const int lines = line->fontMetrics()
                                  .boundingRect(QRect(0, 0, line->contentsRect().width(), 100000),
                                                int(line->alignment()) | Qt::TextWordWrap, said)
                                  .height();
            EXPECT_LE(line->contentsRect().height(), lines + 1) << "a band under \"" << said.toStdString() << "\"";
            EXPECT_GE(line->contentsRect().height(), lines) << "cut: \"" << said.toStdString() << "\"";
            EXPECT_LE(line->geometry().bottom(), d.edtLoginNewCatalogCode->geometry().top())
                << "the code field covers \"" << said.toStdString() << "\"";
            LoginScreenshot(d, QString("login-new-type-%1").arg(i).toUtf8().constData());
            QTest::keyClick(types, Qt::Key_Down);
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
        }
        d.reject();
    }});
    f.Shell().LoginNewCatalog();
}

// Create Catalog stands centred over the main window, also when the main
// window gets its place only after the dialog showed (as at the first
// start, when the window manager places it), until the user moves it.
TEST_F(Login, CreateCatalogStandsCentredOverTheMainWindow)
{
    f.Window().setGeometry(100, 80, 900, 600);
    QCoreApplication::processEvents();
    const auto centred = [this](const QWidget& d) {
        return (d.frameGeometry().center() - f.Window().frameGeometry().center()).manhattanLength() <= 2;
    };
    bool atFirst = false, afterThePlacing = false, keptWhereTheUserPutIt = false;
    OnLoginShowings({[&](TfrmLogin& d) {
        atFirst = centred(d);
        f.Window().setGeometry(300, 200, 1300, 850);
        afterThePlacing = QTest::qWaitFor([&] { return centred(d); }, 60000);
        const QPoint movedTo = d.pos() + QPoint(120, 0);
        d.move(movedTo);
        const bool moved = QTest::qWaitFor([&] { return d.pos() == movedTo; }, 60000);
        f.Window().resize(1200, 850);
        const bool resized = QTest::qWaitFor([&] { return f.Window().width() == 1200; }, 60000);
        QCoreApplication::processEvents();
        keptWhereTheUserPutIt = moved && resized && d.pos() == movedTo;
        d.reject();
    }});
    f.Shell().LoginNewCatalog();
    EXPECT_TRUE(atFirst);
    EXPECT_TRUE(afterThePlacing);
    EXPECT_TRUE(keptWhereTheUserPutIt);
}

// A catalog code takes typed "-", digits and a-z, capitals in lower case;
// a blank, an underscore or any other key is swallowed, on both pages that
// take a new code, without a note. A pasted code is not filtered: it reaches
// Continue, whose check refuses a blank with its message and keeps the page,
// and takes an underscore.
TEST_F(Login, CodeKeysAreFilteredAndAPastedCodeReachesContinuesCheck)
{
    struct TCase {
        const char* page;
        std::function<void()> open;
        QLineEdit* TfrmLogin::*code;
    };
    const std::vector<TCase> cases{
        {"new catalog", [this] { f.Shell().LoginNewCatalog(); }, &TfrmLogin::edtLoginNewCatalogCode},
        {"new catalog from host", [this] { f.Shell().LoginNewCatalogFromHost(); }, &TfrmLogin::edtFromHostCatalogCode},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.page);
        OnLoginShowings({[&c](TfrmLogin& d) {
            QLineEdit* code = d.*c.code;
            QApplication::setActiveWindow(&d);
            code->setFocus();
            code->clear();
            QTest::keyClicks(code, "My_Shop 2-x!");
            EXPECT_EQ(code->text().toStdString(), "myshop2-x");
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
            d.reject();
        }});
        c.open();
    }

    f.Boxes().Clear();
    OnLoginShowings({[](TfrmLogin& d) {
        FillNewCatalog(d, "1", "", "secret1", "secret1", false);
        QLineEdit* code = d.edtLoginNewCatalogCode;
        const auto paste = [code](const QString& text) {
            QApplication::clipboard()->setText(text);
            code->setFocus();
            code->selectAll();
            QTest::keySequence(code, QKeySequence::Paste);
        };
        paste("my shop");
        EXPECT_EQ(code->text().toStdString(), "my shop");
        d.btnLoginNewContinue->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Pages()->currentWidget(), d.tabLoginNew);
        paste("a_b");
        d.btnLoginNewContinue->click();
    }});
    f.Shell().LoginNewCatalog();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Catalog code contains wrong symbols\r\n"});
    EXPECT_EQ(OpenCode(), "a_b");
}

// A code's length only has to be non-zero: a long one is typed whole and
// names the catalog.
TEST_F(Login, ACodeLongerThanTwentyCharactersIsTakenWhole)
{
    const std::string longCode = "north-river-wool-and-yarn-cooperative-2";
    OnLoginShowings({[&longCode](TfrmLogin& d) {
        FillNewCatalog(d, "1", longCode.c_str(), "secret1", "secret1", true);
        EXPECT_EQ(d.edtLoginNewCatalogCode->text().toStdString(), longCode);
        d.btnLoginNewContinue->click();
    }});
    f.Shell().LoginNewCatalog();
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{});
    EXPECT_EQ(OpenCode(), longCode);
    ASSERT_TRUE(Root().CloseCatalog());

    // And it opens again with the remembered login from the catalogs list.
    OnLoginShowings({[&longCode](TfrmLogin& d) {
        ASSERT_NE(d.lbLoginWelcomeDatabases->currentItem(), nullptr);
        EXPECT_EQ(d.lbLoginWelcomeDatabases->currentItem()->text().toStdString(), longCode);
        d.btnLoginWelcomeOk->click();
        d.btnLoginOpenOk->click();
    }});
    f.Shell().LoginShowWelcome(longCode, false);
    EXPECT_EQ(OpenCode(), longCode);
}

// The host holds the catalog "hosted" (made here, synchronised, then deleted here).
class LoginFromHost : public Login {
protected:
    void SetUp() override
    {
        host.PointSettingsHere(Ini());
        host.RegisterCatalog("hosted");
        ASSERT_EQ(f.CreateAndOpen("hosted", 1), "");
        f.Shell().Publishing().SetHostDialogs(
            {[this](const std::string& text, bool withAdvanced, bool&) {
                 connectTexts.push_back(text);
                 EXPECT_FALSE(withAdvanced && !text.empty());
                 return connectAnswer;
             },
             {},
             {}});
        ASSERT_NE(f.Shell().Publishing().PublishOnTolvex(), nullptr);
        ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
        hostItems = host.Count("Items", "CatalogCode = 'hosted'");
        ASSERT_GT(hostItems, 10);
        FreeRunnerWindows();
        ASSERT_TRUE(Root().CloseCatalog());
        ASSERT_TRUE(Root().DeleteCatalog("hosted"));
        ASSERT_FALSE(std::filesystem::exists(File()));
        connectTexts.clear();
    }
    void TearDown() override { f.Shell().Publishing().SetHostDialogs({}); }

    static std::size_t Runners()
    {
        QCoreApplication::processEvents();
        return TfrmDetailProcess::ProcessWindows().size();
    }
    void FreeRunnerWindows()
    {
        f.Window().PostMessage(WM_FREE_PROCESS_WINDOWS, 0, 0);
        WaitFor([] { return TfrmDetailProcess::ProcessWindows().empty(); });
    }
    std::string File() { return SQLiteDatabaseFileName(Root().Settings().GetDatabasePath(), "hosted"); }
    // The login's new-catalog-from-host page, filled and confirmed.
    void AskForTheHostedCatalog()
    {
        OnLoginShowings({[](TfrmLogin& d) {
            EXPECT_EQ(d.Pages()->currentWidget(), d.tabNewCatalogFromHost);
            QTest::keyClicks(d.edtFromHostCatalogCode, "hosted");
            d.edtFromHostUserName->setText("admin");
            d.edtFromHostPassword->setText("secret");
            LoginScreenshot(d, "login-from-host");
            d.btnFromHostOk->click();
        }});
        f.Shell().LoginNewCatalogFromHost();
    }

    THostStandIn host;
    int hostItems = 0;
    bool connectAnswer = true;
    std::vector<std::string> connectTexts;
};

TEST_F(LoginFromHost, ANewCatalogFromTheHostIsRebuiltFromTheHostsCatalog)
{
    AskForTheHostedCatalog();
    ASSERT_EQ(connectTexts.size(), 1u);
    EXPECT_NE(connectTexts.front().find("download \"hosted\" database"), std::string::npos);
    ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
    TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    FreeRunnerWindows();
    // The run asked for the catalog to be opened again: now of the host's type.
    ASSERT_TRUE(WaitFor([this] { return Root().Catalog().IsOpen() && Root().Catalog().GetOpenCatalog()->GetCatalogType() == 1; }));
    EXPECT_EQ(OpenCode(), "hosted");
    EXPECT_EQ(f.Data().GetCatalogProperty(707, f.Main()), "yes");
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM Items WHERE CatalogCode = 'hosted' AND ItemId <> 707");
    EXPECT_EQ(query->Open(true).Field("N").AsInteger(), hostItems);
}

TEST_F(LoginFromHost, AFailedOrCancelledDownloadLeavesNoCatalogBehind)
{
    // The host refuses the catalog.
    host.Fail("checkcatalog", THostStandIn::TFailure{}, 0);
    AskForTheHostedCatalog();
    ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
    FreeRunnerWindows();
    EXPECT_TRUE(WaitFor([this] { return !std::filesystem::exists(File()); }));
    EXPECT_FALSE(Root().Catalog().IsOpen());
    host.ClearFailures();

    // "Cancel" in "Connect": the download's catalog, open meanwhile, is closed after the event.
    connectAnswer = false;
    AskForTheHostedCatalog();
    EXPECT_TRUE(WaitFor([this] { return !Root().Catalog().IsOpen(); }));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(TfrmDetailProcess::ProcessWindows().empty());
}

// A catalog of that code here stays as it is until the download is whole:
// while "Connect" waits, after its Cancel and after a failed run its file
// is byte for byte what it was, and the user is told so; a whole download
// takes its place and opens there. Nothing is left in the download folder.
TEST_F(LoginFromHost, ADownloadReplacesTheCatalogHereOnlyOnceItIsWhole)
{
    ASSERT_EQ(f.CreateAndOpen("hosted", 1), "");
    f.Data().SetCatalogProperty(kPropertyWebSiteUrl, "https://kept-here.example", f.Main());
    ASSERT_TRUE(Root().CloseCatalog());
    const auto bytes = [this] {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    ASSERT_FALSE(before.empty());
    const std::string downloads = Root().Settings().GetDatabasePath() + "/download";
    const auto downloadsEmpty = [&downloads] {
        std::error_code error;
        return !std::filesystem::exists(downloads, error) || std::filesystem::is_empty(downloads, error);
    };
    std::vector<bool> keptWhileConnectWaits;
    f.Shell().Publishing().SetHostDialogs({[&](const std::string&, bool, bool&) {
                                               keptWhileConnectWaits.push_back(bytes() == before);
                                               return connectAnswer;
                                           },
                                           {},
                                           {}});

    // Yes to overwriting, then Cancel in "Connect".
    connectAnswer = false;
    f.Boxes().QueueAnswer(mrYes);
    AskForTheHostedCatalog();
    EXPECT_TRUE(WaitFor([this] { return !f.Boxes().Messages("warning").empty(); }));
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(Root().Catalog().IsOpen());
    ASSERT_EQ(f.Boxes().Messages("warning").size(), 1u);
    EXPECT_EQ(f.Boxes().Messages("warning").back(),
              "The download of catalog \"hosted\" from the hosting service was cancelled.\n"
              "The catalog \"hosted\" on this computer is as it was.");
    EXPECT_TRUE(downloadsEmpty());

    // A failed run.
    connectAnswer = true;
    host.Fail("checkcatalog", THostStandIn::TFailure{}, 0);
    f.Boxes().QueueAnswer(mrYes);
    AskForTheHostedCatalog();
    ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
    FreeRunnerWindows();
    EXPECT_TRUE(WaitFor([this] { return f.Boxes().Messages("warning").size() == 2; }));
    EXPECT_EQ(f.Boxes().Messages("warning").back(),
              "The download of catalog \"hosted\" from the hosting service did not finish.\n"
              "The catalog \"hosted\" on this computer is as it was.");
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(downloadsEmpty());
    host.ClearFailures();

    // A whole download.
    f.Boxes().QueueAnswer(mrYes);
    AskForTheHostedCatalog();
    ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
    TfrmDetailProcess* runner = TfrmDetailProcess::ProcessWindows().front();
    EXPECT_TRUE(runner->GetPublisher()->Succeeded()) << runner->LogView()->toPlainText().toStdString();
    EXPECT_EQ(bytes(), before) << "replaced once the run has let go of the download";
    FreeRunnerWindows();
    ASSERT_TRUE(WaitFor([this] {
        return Root().Catalog().IsOpen() && Root().Catalog().GetOpenCatalog()->GetCatalogType() == 1;
    }));
    EXPECT_EQ(Root().GetLoginParams().DbPath, "") << "opened in its place";
    EXPECT_NE(bytes(), before);
    EXPECT_EQ(f.Data().GetCatalogProperty(kPropertyWebSiteUrl, f.Main()), "");
    EXPECT_EQ(f.Data().GetCatalogProperty(707, f.Main()), "yes");
    EXPECT_TRUE(downloadsEmpty());
    EXPECT_EQ(keptWhileConnectWaits, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(f.Boxes().Messages("warning").size(), 2u);
}

TEST_F(LoginFromHost, AFailedDownloadsWindowLeftOpenWhileAnotherCatalogOpensDeletesNothingElse)
{
    host.RegisterCatalog("mine");
    ASSERT_EQ(f.CreateAndOpen("mine", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    const std::string mine = SQLiteDatabaseFileName(Root().Settings().GetDatabasePath(), "mine");
    host.Fail("checkcatalog", THostStandIn::TFailure{}, 0);
    AskForTheHostedCatalog();
    ASSERT_TRUE(WaitFor([] { return Runners() == 1 && TfrmDetailProcess::ProcessWindows().front()->IsFinished(); }));
    // The failed run's window stays open; the user opens another catalog,
    // which closes the finished windows, and works on.
    std::string error;
    Root().OpenCatalog("", SQLiteModuleName, "", "mine", "admin", "secret", 0, error);
    ASSERT_EQ(error, "");
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    FreeRunnerWindows();
    EXPECT_EQ(OpenCode(), "mine");
    EXPECT_TRUE(std::filesystem::exists(mine));
    host.ClearFailures();
}

TEST_F(Login, TheHostAccountIsRememberedPerCatalog)
{
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TLogin::TEnvironment environment{Root(), f.Boxes()};
    OnLoginShowings({[](TfrmLogin& d) {
        EXPECT_EQ(d.edtHostAuthUserName->text(), "Administrator");
        d.edtHostAuthUserName->setText("owner");
        d.edtHostAuthPassword->setText("pw-host");
        d.cbHostAuthSave->setChecked(true);
        d.btnHostAuthOk->click();
    }});
    std::string user;
    std::string password;
    ASSERT_TRUE(TLogin(environment).AskHostAccount(user, password));
    EXPECT_EQ(user, "owner");
    EXPECT_EQ(password, "pw-host");
    OnLoginShowings({[](TfrmLogin& d) {
        EXPECT_EQ(d.edtHostAuthUserName->text(), "owner");
        EXPECT_EQ(d.edtHostAuthPassword->text(), "pw-host");
        d.cbHostAuthSave->setChecked(false);
        d.btnHostAuthOk->click();
    }});
    ASSERT_TRUE(TLogin(environment).AskHostAccount(user, password));
    EXPECT_EQ(Ini().ReadValue("catalogauth-shop", "UserName", ""), "owner");
    EXPECT_EQ(Ini().ReadValue("catalogauth-shop", "Password", ""), "");
}

// ---- the model without a window ------------------------------------------------------------------

// A cookie store holding the cookies set for each address.
class TMapCookieStore : public TCookieStore {
public:
    bool GetCookie(const std::string& url, const std::string& name, std::string& value) override
    {
        const auto found = cookies.find(url + "|" + name);
        if (found == cookies.end())
            return false;
        value = found->second;
        return true;
    }
    bool SetCookie(const std::string& url, const std::string& name, const std::string& data) override
    {
        cookies.erase(url + "|" + name);
        setCalls.push_back(url + "|" + name + "|" + data);
        return true;
    }
    std::map<std::string, std::string> cookies;
    std::vector<std::string> setCalls;
};

class LoginModel : public Login {
protected:
    void SetUp() override { CommonProcedures->Functions().SetCookieStore(&store); }
    void TearDown() override { CommonProcedures->Functions().SetCookieStore(nullptr); }
    void Register(const std::string& registration)
    {
        Ini().SetString(siCookieHost, "http://register.test/");
        Ini().SetString(siCookieName, "REG");
        store.cookies["http://register.test/|REG"] = registration;
    }
    TMapCookieStore store;
};

TEST_F(LoginModel, ARegistrationPrefillsTheNewCatalogOnceUnlessItsCatalogExists)
{
    Register("catalogtype=1&catalogcode=acme&username=boss&companyname=Acme&email=a@acme.test&passwd=reg-pw");
    {
        TLoginModel model(Root(), f.Boxes(), nullptr);
        model.StartWelcome("", false);
        EXPECT_EQ(model.Page(), TLoginPage::NewCatalog);
        EXPECT_EQ(model.NewFields().Code, "acme");
        EXPECT_EQ(model.NewFields().UserName, "boss");
        EXPECT_FALSE(model.RegisterEnabled());
        TNewCatalogFields fields{true, "1", "acme", "boss", "other", "other", false};
        EXPECT_EQ(model.ValidateNewCatalog(fields),
                  std::vector<std::string>{"Password you have registered at server doesn't match"});
        fields.Password = fields.Confirmation = "reg-pw";
        EXPECT_TRUE(model.ValidateNewCatalog(fields).empty());
    }
    EXPECT_EQ(store.setCalls.size(), 1u) << "the cookie is expired when the dialog goes";

    ASSERT_EQ(f.CreateAndOpen("acme", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    Register("catalogtype=1&catalogcode=acme&username=boss");
    TLoginModel model(Root(), f.Boxes(), nullptr);
    model.StartWelcome("", false);
    EXPECT_EQ(model.Page(), TLoginPage::Welcome) << "the registered catalog exists";
}

TEST_F(LoginModel, AnIncompleteRegistrationCountsForNothing)
{
    for (const std::string text : {"catalogtype=0&catalogcode=a&username=b", "catalogtype=x&catalogcode=a&username=b",
                                   "catalogtype=1&username=b", "catalogtype=1&catalogcode=a"}) {
        EXPECT_FALSE(TRegistration::Parse(text).IsComplete()) << text;
    }
    EXPECT_TRUE(TRegistration::Parse("catalogtype=7&catalogcode=a%20b&username=b").IsComplete());
    EXPECT_EQ(TRegistration::Parse("catalogcode=a%20b").CatalogCode, "a%20b") << "taken as it stands";
}

TEST_F(LoginModel, AutoOpenOfAnUnknownCatalogSaysSoAndSelectsTheFirst)
{
    ASSERT_EQ(f.CreateAndOpen("beta", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    ASSERT_EQ(f.CreateAndOpen("alpha", 1), "");
    ASSERT_TRUE(Root().CloseCatalog());
    f.Boxes().Clear();
    TLoginModel model(Root(), f.Boxes(), nullptr);
    model.StartWelcome("Gamma", true);
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Cannot open \"gamma\" catalog."});
    EXPECT_EQ(model.Page(), TLoginPage::Welcome);
    EXPECT_EQ(model.EntryCaptions(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(model.SelectedEntry(), 0);
    EXPECT_FALSE(model.AutoPressOk());

    TLoginModel known(Root(), f.Boxes(), nullptr);
    known.StartWelcome("BETA", true);
    EXPECT_EQ(known.SelectedEntry(), 1);
    EXPECT_TRUE(known.AutoPressOk());
}

TEST_F(LoginModel, RememberedPasswordsAreScrambledAndPlainOnesAreReadAsTheyStand)
{
    TLoginModel model(Root(), f.Boxes(), nullptr);
    model.WriteLogin("catalog-", "shop", "admin", "secret", true);
    EXPECT_NE(Ini().ReadValue("catalog-shop", "Password", ""), "secret");
    EXPECT_EQ(model.ReadLogin("catalog-", "shop").Password, "secret");
    Ini().WriteValue("catalog-old", "Password", "plain-pw");
    const TRememberedLogin old = model.ReadLogin("catalog-", "old");
    EXPECT_EQ(old.Password, "plain-pw");
    EXPECT_TRUE(old.PasswordSaved);
    EXPECT_FALSE(model.ReadLogin("catalog-", "none").PasswordSaved);
}

TEST_F(LoginModel, AnEmptyCatalogCodeIsRefusedBeforeAnythingHappens)
{
    TLoginModel model(Root(), f.Boxes(), nullptr);
    model.Request().Mode = TLoginMode::OpenCatalog;
    EXPECT_FALSE(model.ProcessLogin(true));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Empty catalog code"});
    EXPECT_TRUE(model.ProcessLogin(false)) << "cancel ends the flow";
}

// The host's catalog page names every empty field in one box and keeps the
// page; filled in, the request takes a catalog from the host.
TEST_F(LoginModel, ANewCatalogFromTheHostNeedsCodeUserAndPassword)
{
    TLoginModel model(Root(), f.Boxes(), nullptr);
    f.Boxes().Clear();
    EXPECT_FALSE(model.ConfirmNewCatalogFromHost("", "", ""));
    EXPECT_EQ(f.Boxes().Messages("error"),
              std::vector<std::string>{
                  "Catalog code must be entered\r\nUser name must be entered\r\nPassword must be entered\r\n"});
    EXPECT_EQ(model.Request().Mode, TLoginMode::Nothing) << "nothing chosen yet";

    f.Boxes().Clear();
    EXPECT_FALSE(model.ConfirmNewCatalogFromHost("shop", "Administrator", ""));
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Password must be entered\r\n"});

    EXPECT_TRUE(model.ConfirmNewCatalogFromHost("shop", "Administrator", "pw"));
    EXPECT_EQ(model.Request().Mode, TLoginMode::NewCatalogFromHost);
    EXPECT_EQ(model.Request().CatalogType, -2);
    EXPECT_EQ(model.Request().CatalogCode, "shop");
}

}  // namespace
