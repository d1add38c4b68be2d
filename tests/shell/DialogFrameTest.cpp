// Every dialog is framed as a dialog: no minimise or maximise control, and a dialog of fields
// and buttons is not resizable (no resize handle, no maximise), while one showing a list or a
// tree keeps its resizing.
#include "ShellFixture.h"

#include "common/IniSettings.h"
#include "publishing/ui/frmPublishParameters.h"
#include "shell/SelectDirectory.h"
#include "shell/SettingsModel.h"
#include "shell/frmLogin.h"
#include "shell/frmSettings.h"
#include "support/ScriptedGui.h"
#include "support/TempFolder.h"

#include <QPointer>
#include <QSizeGrip>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct TFrameSeen {
    bool minimise = true;
    bool maximise = true;
    bool title = false;
    bool close = false;
    bool sizeGrip = true;
    bool resizable = true;
    std::pair<int, int> afterDrag;  // width, height
    std::pair<int, int> before;
};

// What the window manager is told about the shown dialog, and what a drag of its corner 200
// pixels out does.
TFrameSeen Frame(QDialog& dialog)
{
    TFrameSeen seen;
    QWindow* window = dialog.windowHandle();
    if (!window) {
        ADD_FAILURE() << "the dialog has no window";
        return seen;
    }
    const Qt::WindowFlags flags = window->flags();
    seen.minimise = flags.testFlag(Qt::WindowMinimizeButtonHint);
    seen.maximise = flags.testFlag(Qt::WindowMaximizeButtonHint);
    seen.title = flags.testFlag(Qt::WindowTitleHint);
    seen.close = flags.testFlag(Qt::WindowCloseButtonHint);
    seen.sizeGrip = false;
    for (const QSizeGrip* grip : dialog.findChildren<QSizeGrip*>())
        seen.sizeGrip = seen.sizeGrip || grip->isVisibleTo(&dialog);
    seen.resizable = window->minimumSize() != window->maximumSize();
    seen.before = {dialog.width(), dialog.height()};
    dialog.resize(dialog.size() + QSize(200, 200));
    seen.afterDrag = {dialog.width(), dialog.height()};
    return seen;
}

TEST(DialogFrame, AFormDialogHasNoMinimiseMaximiseOrResizeAndAListDialogStillGrows)
{
    // The first window of a new program folder: the login's "Create Catalog" page.
    TShellFixture f;
    TFrameSeen login;
    std::string loginTitle;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TfrmLogin*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        loginTitle = dialog->windowTitle().toStdString();
        login = Frame(*dialog);
        dialog->reject();
    });
    poll.start(5);
    f.Window().PostMessage(WM_START_PROCESS, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(loginTitle, "Create Catalog");

    TTempFolder home;
    TIniSettings ini{home.File("tolvex.ini")};
    TSettingsModel model{ini, home.Path(), [](const std::string& code) { return code; }};
    TScriptedGui gui;
    TfrmSettings settingsDialog(model, gui, {}, {});
    settingsDialog.show();
    const TFrameSeen settings = Frame(settingsDialog);

    TfrmSelectDirectory picker(home.Path(), "", gui, {});
    picker.show();
    const TFrameSeen folders = Frame(picker);

    // A dialog the program gives a width keeps it, fixed; hidden, it takes the next one given.
    TPublishParameters choices;
    choices.Languages = {"[All possible]===", "English===EN"};
    choices.IndexFileName = "index.html";
    TfrmPublishParameters publish(choices, {}, nullptr);
    const int givenWidth = publish.width();
    publish.show();
    const TFrameSeen parameters = Frame(publish);
    EXPECT_EQ(parameters.before.first, givenWidth);
    publish.hide();
    publish.resize(givenWidth + 40, publish.height());
    publish.show();
    EXPECT_EQ(publish.width(), givenWidth + 40);
    EXPECT_EQ(publish.minimumWidth(), publish.maximumWidth());

    const struct {
        const char* name;
        const TFrameSeen& seen;
        bool close;
        bool grows;
    } cases[] = {
        {"login (its pages end with their own buttons: no close control)", login, false, false},
        {"program settings", settings, true, false},
        {"folder picker (a tree of folders)", folders, true, true},
        {"publish parameters", parameters, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.seen.minimise);
        EXPECT_FALSE(c.seen.maximise);
        EXPECT_TRUE(c.seen.title);
        EXPECT_EQ(c.seen.close, c.close);
        EXPECT_FALSE(c.seen.sizeGrip);
        EXPECT_EQ(c.seen.resizable, c.grows);
        if (c.grows)
            EXPECT_EQ(c.seen.afterDrag, std::pair(c.seen.before.first + 200, c.seen.before.second + 200));
        else
            EXPECT_EQ(c.seen.afterDrag, c.seen.before) << "the dialog is as large as its content";
    }
}

}  // namespace
