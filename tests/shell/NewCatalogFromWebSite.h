#pragma once
// A new catalog made as a user makes it from an existing web site: the
// login's new-catalog page filled in, "Start from an existing web site..."
// answered with the site's address, Continue; the import's runner window
// closed once its run has ended.
#include "DialogWaits.h"
#include "ShellFixture.h"

#include "publishing/ui/frmDetailProcess.h"
#include "publishing/ui/frmImportWebSite.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

// Creates the catalog "pier" of the type through the login's new-catalog
// page, started from the site at Url ("Start from an existing web site...",
// "only below the start address" unticked), and lets the import's runner
// window close once its run has ended. False when the login never showed.
inline bool CreateFromWebSite(TShellFixture& f, const std::string& url, const char* catalogType)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        TfrmLogin* login = nullptr;
        WaitFor([&login] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmLogin*>(widget); dialog && dialog->isVisible())
                    login = dialog;
            return login != nullptr;
        });
        ASSERT_NE(login, nullptr);
        acted = true;
        login->cbLoginNewCatalogType->setCurrentIndex(login->cbLoginNewCatalogType->findData(catalogType));
        QTest::keyClicks(login->edtLoginNewCatalogCode, "pier");
        QTest::keyClicks(login->edtLoginNewPassword, "secret1");
        QTest::keyClicks(login->edtLoginNewConfirm, "secret1");
        WhenShown<TfrmImportWebSite>([&url](TfrmImportWebSite& dialog) {
            dialog.AddressEdit()->selectAll();
            QTest::keyClicks(dialog.AddressEdit(), QString::fromStdString(url));
            QTest::mouseClick(dialog.UnderlyingBox(), Qt::LeftButton);
            ASSERT_FALSE(dialog.UnderlyingBox()->isChecked());
            QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
        });
        QTest::mouseClick(login->btnLoginNewWebSite, Qt::LeftButton);
        EXPECT_TRUE(login->lblLoginNewWebSite->text().contains(QString::fromStdString(url)));
        Screenshot(*login, "login-new-catalog-web-site");
        QTest::mouseClick(login->btnLoginNewContinue, Qt::LeftButton);
    });
    // The import's runner window is closed once its run has ended.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, &f.Window(), [] {
        for (TfrmDetailProcess* runner : TfrmDetailProcess::ProcessWindows())
            if (runner->isVisible() && runner->IsFinished())
                runner->CancelButton()->click();
    });
    closer.start();
    f.Shell().LoginNewCatalog();
    return acted;
}

