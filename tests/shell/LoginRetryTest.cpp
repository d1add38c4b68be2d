// The login of a catalog file retried after wrong passwords, with the
// program's own message boxes and keys as a user gives them: the catalog
// chosen under File / Open Catalog, Enter in the password, Enter on the error
// box, again, then the right password. The dialog runs its loop once per try
// and the error box opens between two of them, over the main window; the
// flow ends with the catalog open and no dialog left.
#include "ShellFixture.h"

#include "catalog/TolvexCatalog.h"
#include "gui/MessageBox.h"
#include "shell/frmLogin.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One step of the user's: the password typed into the login dialog with
// Enter, or Enter on the error box.
struct TStep {
    const char* Password = nullptr;  // null: the error box
};

// Plays the steps on the modal windows as they show; a window that shows
// when no step is left (or not the one expected) is cancelled and counted.
struct TPlayer {
    std::vector<TStep> Steps;
    std::size_t Next = 0;
    int Unexpected = 0;
    QPointer<TfrmLogin> LastDialog;
    // The window each error box stood over.
    std::vector<QWidget*> BoxParents;

    void Start(const std::shared_ptr<TPlayer>& self)
    {
        QTimer::singleShot(5, qApp, [self] { self->Poll(self); });
    }

    void Poll(const std::shared_ptr<TPlayer>& self)
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* login = qobject_cast<TfrmLogin*>(modal);
        auto* box = qobject_cast<TfrmMessageBox*>(modal);
        if ((login || box) && modal->isVisible()) {
            if (login)
                LastDialog = login;
            const bool wantsLogin = Next < Steps.size() && Steps[Next].Password;
            if (Next >= Steps.size() || wantsLogin != (login != nullptr)) {
                ++Unexpected;
                if (login)
                    login->reject();
                else
                    box->reject();
            } else if (login) {
                login->edtLoginOpenUserName->setText(QStringLiteral("admin"));
                QLineEdit* password = login->edtLoginOpenPassword;
                password->setFocus();
                password->setText(QString::fromUtf8(Steps[Next++].Password));
                QTest::keyClick(password, Qt::Key_Return);
            } else {
                ++Next;
                BoxParents.push_back(box->parentWidget());
                // The box's own focus: the window may not be active yet.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        }
        if (Next < Steps.size() || QApplication::activeModalWidget())
            Start(self);
    }
};

}  // namespace

TEST(LoginRetry, WrongPasswordsWithTheirErrorBoxesThenTheRightOneOpenTheCatalog)
{
    TShellFixture f(true, {}, false, {}, {.MessageBoxes = true});
    // The new catalog's first opening says that its initial settings window
    // is not available (no editor is registered here): answered with Enter.
    int creationBoxes = 0;
    QTimer creation;
    creation.setInterval(5);
    QObject::connect(&creation, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TfrmMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            ++creationBoxes;
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        }
    });
    creation.start();
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    creation.stop();
    ASSERT_LE(creationBoxes, 1);
    ASSERT_TRUE(f.Root().CloseCatalog());

    auto player = std::make_shared<TPlayer>();
    player->Steps = {{"wrong"}, {}, {"wrong again"}, {}, {"secret"}};
    player->Start(player);
    QMenu* open = f.Window().Menu(TMainMenu::OpenCatalog);
    emit open->aboutToShow();
    QAction* shop = nullptr;
    for (QAction* entry : open->actions())
        if (entry->text() == "shop")
            shop = entry;
    ASSERT_NE(shop, nullptr);
    shop->trigger();
    EXPECT_TRUE(WaitFor([&] { return player->Next == player->Steps.size() && !QApplication::activeModalWidget(); }));

    EXPECT_EQ(player->Next, player->Steps.size());
    EXPECT_EQ(player->Unexpected, 0);
    EXPECT_EQ(player->BoxParents, (std::vector<QWidget*>{&f.Window(), &f.Window()}))
        << "an error box stood over no window of the program";
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Root().Catalog().GetOpenCatalog()->GetCatalogCode(), "shop");
    EXPECT_TRUE(player->LastDialog.isNull()) << "the dialog is gone with its flow";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
