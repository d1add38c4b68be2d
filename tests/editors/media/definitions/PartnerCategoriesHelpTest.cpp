// Help for the partner category table of a style catalog: Catalog / Partner
// Categories... opens the table on the company's Zarivuro tab, where F1
// opens the help at the section about the table (not at the codes a
// catalog's items choose); the "Zarivuro Codes" window of its Add...
// reaches the same section by F1 and by its Help button.
#include "../../framework/HelpShown.h"
#include "../../site/EditorPaneHelpers.h"

#include "editors/Registration.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "shell/HelpSystem.h"
#include "shell/HelpWindow.h"
#include "storage/ShippedData.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <QTest>
#include <gtest/gtest.h>

namespace {

QAction* Entry(const QList<QAction*>& actions, const QString& caption)
{
    for (QAction* action : actions) {
        if (action->text().remove('&') == caption)
            return action;
        if (action->menu())
            if (QAction* inner = Entry(action->menu()->actions(), caption))
                return inner;
    }
    return nullptr;
}

TEST(PartnerCategoriesHelp, F1OnTheTableAndHelpInItsWindowOpenTheSectionAboutIt)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    EnsureShippedFolders(f.Home().Path(), TShippedData::BuildTreeDataDir());
    THelpSystem* help = f.Shell().Help();
    ASSERT_NE(help, nullptr);
    help->Initialize();
    f.Window().resize(1100, 720);
    f.OpenStyleCatalog(1);
    ASSERT_TRUE(f.Root().Catalog().IsOpen());
    f.Window().show();
    f.Window().activateWindow();

    QAction* entry = Entry(f.Window().Menu(TMainMenu::Catalog)->actions(), "Partner Categories...");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameOfTab<QWidget>(f, "CodesEditor-zarivuro") != nullptr; }, 60000));
    QWidget* table = FrameOfTab<QWidget>(f, "CodesEditor-zarivuro");
    auto* add = table->findChild<QPushButton*>("btnCodesAddNew");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->isVisibleTo(table); }, 60000));

    // What the help window shows after the gesture: page#section and the section's text.
    const auto shownAfter = [&](const std::function<void()>& gesture) {
        if (help->Window())
            help->Window()->close();
        gesture();
        QCoreApplication::processEvents();
        if (!help->Window() || !help->Window()->isVisible())
            return help_shown::TShown{};
        return help_shown::Shown(*help->Window());
    };
    const auto expectTheSection = [](const help_shown::TShown& shown, const std::string& where) {
        EXPECT_EQ(shown.Page.toStdString() + "#" + shown.Anchor.toStdString(), "company.html#partnercategories")
            << where;
        EXPECT_TRUE(shown.Section.contains("Partner Categories...")) << where << ": " << shown.Section.toStdString();
        EXPECT_TRUE(shown.Section.contains("Zarivuro Codes")) << where;
    };

    auto* keywords = table->findChild<QLineEdit*>();
    ASSERT_NE(keywords, nullptr);
    keywords->setFocus();
    expectTheSection(shownAfter([&] { QTest::keyClick(keywords, Qt::Key_F1); }), "F1 on the table's tab");

    // The Add... window: F1 in its field, then its Help button; Cancel closes it.
    help_shown::TShown byKey, byButton;
    bool sawWindow = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        if (!window)
            return;
        poll.stop();
        sawWindow = true;
        EXPECT_EQ(window->windowTitle().toStdString(), "Zarivuro Codes");
        auto* id = window->findChild<QLineEdit*>("edtCategoryId");
        if (id) {
            id->setFocus();
            byKey = shownAfter([&] { QTest::keyClick(id, Qt::Key_F1); });
        }
        byButton = shownAfter([&] { QTest::mouseClick(window->btnContainerHelp, Qt::LeftButton); });
        if (help->Window())
            help->Window()->close();
        window->btnContainerCancel->click();
    });
    poll.start();
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sawWindow; }, 60000));
    expectTheSection(byKey, "F1 in the Zarivuro Codes window");
    expectTheSection(byButton, "Help in the Zarivuro Codes window");
}

}  // namespace
