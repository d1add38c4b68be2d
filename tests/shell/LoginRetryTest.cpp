// The login of a catalog file retried after wrong passwords, with the
// program's own message boxes and keys as a user gives them: Enter in the
// password, Enter on the error box, again, then the right password. The
// dialog runs its loop once per try and the error box opens between two
// of them; the flow ends with the catalog open and no dialog left.
#include "ShellFixture.h"

#include "catalog/TolvexCatalog.h"
#include "gui/MessageBox.h"
#include "shell/Login.h"
#include "shell/QtCommonGui.h"
#include "shell/frmLogin.h"
#include "storage/SQLiteModule.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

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
    TShellFixture f;
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    // The user answered Yes to closing the open catalog.
    ASSERT_TRUE(f.Root().CloseCatalog());

    TQtCommonGui boxes;
    boxes.SetParentWindow(&f.Window());
    auto player = std::make_shared<TPlayer>();
    player->Steps = {{"wrong"}, {}, {"wrong again"}, {}, {"secret"}};
    player->Start(player);
    TLogin login({f.Root(), boxes, nullptr, &f.Window(), nullptr});
    login.OpenCatalog(f.Root().Settings().GetDatabasePath(), "shop", SQLiteModuleName);
    QCoreApplication::processEvents();

    EXPECT_EQ(player->Next, player->Steps.size());
    EXPECT_EQ(player->Unexpected, 0);
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    EXPECT_EQ(f.Root().Catalog().GetOpenCatalog()->GetCatalogCode(), "shop");
    EXPECT_TRUE(player->LastDialog.isNull()) << "the dialog is gone with its flow";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
