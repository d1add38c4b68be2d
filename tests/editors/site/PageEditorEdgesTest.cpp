// A page just added in the main window's editor pane, offscreen: it shows
// its new name in its properties tab and in the editor's caption, keeps it
// when saved untouched, refuses to be saved without a name, the caption
// follows a rename typed into the properties or made in the tree, and a very
// long name neither widens the window nor pushes Save out of sight.
#include "EditorPaneHelpers.h"

#include "catalog/CatalogData.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/WellKnownIds.h"
#include "editors/Registration.h"
#include "editors/framework/ui/frmEditValueAllLanguages.h"
#include "editors/site/page/PagePropertiesFrameBase.h"
#include "gui/FieldInput.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"
#include "shell/CatalogWindowUI.h"
#include "shell/MainWindow.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What Catalog / New / Page adds.

// The page's stored name, read through the main connection.
std::string StoredName(TMainWindowFixture& f, int itemId) { return f.Data().GetItemName(itemId, f.Main(), "EN"); }

QString Caption(TMainWindowFixture& f) { return f.Window().findChild<QLabel*>("pnlMainClientCaption")->text(); }

class NewPageTest : public ::testing::Test {
protected:
    NewPageTest() : f(RegisterFrameworkClasses) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    // A new page under the home page, as Catalog / New / Page adds it.
    void AddPage()
    {
        f.Shell().CatalogUI()->SelectWebTreeItem(kHomePageItemId);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(-2, kInfoPageType, "", "ParentItemId=100001"));
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.Editor().Context() && f.Editor().Context()->IsNewItem());
        page = f.Editor().Context()->GetItemId();
    }
    QLineEdit* PropertiesName()
    {
        if (!f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"))
            return nullptr;
        return Find<QLineEdit>(f, "edtName");
    }

    TMainWindowFixture f;
    int page = 0;
};

TEST_F(NewPageTest, ShowsItsNewNameInThePropertiesAndTheCaption)
{
    AddPage();
    EXPECT_TRUE(Caption(f).contains("New Page")) << Caption(f).toStdString();
    QLineEdit* name = PropertiesName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "New Page");
    Shoot(f, "new-page-properties");

    // The caption follows the name typed, before any save.
    TypeOver(name, "Our Kites");
    EXPECT_TRUE(Caption(f).contains("Our Kites")) << Caption(f).toStdString();

    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(StoredName(f, page), "Our Kites");
    EXPECT_TRUE(Caption(f).contains("Our Kites")) << Caption(f).toStdString();
}

// The header names the item being edited: once its catalog is closed it names nothing, so that the
// next catalog does not show an item of another.
TEST_F(NewPageTest, ClosingTheCatalogClearsTheHeader)
{
    AddPage();
    PressSave(f);
    ASSERT_TRUE(Caption(f).contains("New Page"));
    ASSERT_TRUE(f.Root().CloseCatalog());
    EXPECT_EQ(Caption(f), QString());
}

TEST_F(NewPageTest, SavedWithoutTouchingItsTabsKeepsTheNewName)
{
    AddPage();
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(StoredName(f, page), "New Page");
}

TEST_F(NewPageTest, AnEmptyNameIsRefused)
{
    AddPage();
    QLineEdit* name = PropertiesName();
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    PressSave(f);
    EXPECT_FALSE(f.Boxes().Messages("error").empty()) << "no \"Enter page name\"";
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(StoredName(f, page), "");
}

TEST_F(NewPageTest, TheCaptionFollowsARenameInTheTree)
{
    AddPage();
    ASSERT_NE(PropertiesName(), nullptr);
    f.Editor().NameChanged(page, "Wind Chimes");
    EXPECT_TRUE(Caption(f).contains("Wind Chimes")) << Caption(f).toStdString();
    EXPECT_EQ(PropertiesName()->text(), "Wind Chimes");
}

// "..." beside the name opens the name in every catalog language: the editing
// language's row shows the name as typed (not yet saved), Ok writes every row,
// the edit shows the editing language's new text and the save stores them all.
TEST_F(NewPageTest, TheNameIsEditedInAllLanguagesAtOnce)
{
    AddDataLanguage(f, "DE");
    AddPage();
    QLineEdit* name = PropertiesName();
    ASSERT_NE(name, nullptr);
    TypeOver(name, "Our Kites");
    auto* button = Find<QToolButton>(f, "btnNameAllLanguages");
    ASSERT_NE(button, nullptr);

    bool shown = false;
    auto* poll = new QTimer(&f.Window());
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* dialog = qobject_cast<TfrmEditValueAllLanguages*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "Value for all languages");
        QLineEdit* english = dialog->findChild<QLineEdit*>("fvl0");
        QLineEdit* german = dialog->findChild<QLineEdit*>("fvl1");
        if (!english || !german) {
            ADD_FAILURE() << "a row per language";
            dialog->reject();
            return;
        }
        EXPECT_EQ(english->text(), "Our Kites") << "the unsaved text, not the stored one";
        english->setText("Kites");
        german->setText("Drachen");
        dialog->findChild<QPushButton*>("btnAllLanguagesOk")->click();
    });
    poll->start(20);
    QTimer::singleShot(60000, poll, [poll] {
        poll->stop();
        if (auto* dialog = qobject_cast<TfrmEditValueAllLanguages*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    button->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(name->text(), "Kites");
    EXPECT_TRUE(f.Editor().Context()->IsModified());

    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(StoredName(f, page), "Kites");
    EXPECT_EQ(f.Data().GetItemName(page, f.Main(), "DE"), "Drachen");
}

// The page's address is a link; a page not published yet has none and says so.
TEST_F(NewPageTest, ClickingTheAddressOfAPageNotPublishedSaysSo)
{
    AddPage();
    ASSERT_NE(PropertiesName(), nullptr);
    auto* url = Find<QLabel>(f, "lblPageUrl");
    ASSERT_NE(url, nullptr);
    ASSERT_TRUE(url->text().contains("<a")) << url->text().toStdString();
    // On the link's first letters: the label shows it at its left, one line high.
    const QRect text = url->contentsRect();
    QTest::mouseClick(url, Qt::LeftButton, {}, QPoint(text.left() + 3, text.center().y()));
    const auto errors = f.Boxes().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "Not published page.");
}

// A page published before has an address only on the hosting service: without
// one the label says why and offers no link (the catalog's own site address
// gives none); with a hosting service the page's address is there to follow.
TEST_F(NewPageTest, AnAddressIsALinkOnlyWhereThereIsOne)
{
    const auto urlLabel = [this] {
        EXPECT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, 0, "", ""));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"));
        return Find<QLabel>(f, "lblPageUrl");
    };
    QLabel* url = urlLabel();
    ASSERT_NE(url, nullptr);
    EXPECT_FALSE(url->text().contains("<a")) << url->text().toStdString();
    EXPECT_TRUE(url->text().contains("names no hosting service")) << url->text().toStdString();

    auto* frame = url->parentWidget();
    while (frame && !dynamic_cast<TPagePropertiesFrameBase*>(frame))
        frame = frame->parentWidget();
    ASSERT_NE(frame, nullptr);
    f.Data().SetCatalogProperty(kPropertyWebSiteUrl, "http://shop.example.com/", f.Main());
    dynamic_cast<TPagePropertiesFrameBase*>(frame)->LoadFromObjects(false);
    EXPECT_FALSE(url->text().contains("<a")) << url->text().toStdString();
    f.Root().SetHostingSite("https://harbour-goods.com");
    dynamic_cast<TPagePropertiesFrameBase*>(frame)->LoadFromObjects(false);
    EXPECT_TRUE(url->text().contains("<a href=\"page\">https://harbour-goods.com/")) << url->text().toStdString();
}

TEST_F(NewPageTest, AVeryLongNameKeepsTheWindowOnTheScreenAndSaveInSight)
{
    AddPage();
    QLineEdit* name = PropertiesName();
    ASSERT_NE(name, nullptr);
    const int screenWidth = f.Window().screen()->availableGeometry().width();
    f.Window().resize(screenWidth, 600);
    QCoreApplication::processEvents();
    auto saveInSight = [&] {
        QPushButton* save = f.SaveButton();
        const QPoint right = save->mapTo(&f.Window(), QPoint(save->width(), 0));
        return save->isVisible() && right.x() <= f.Window().width();
    };
    ASSERT_TRUE(saveInSight());

    // The name edit takes what a stored name can hold: a longer paste is
    // refused whole, never cut; the longest name is kept.
    const QString longName = QString("Handmade kites for every wind and weather ").repeated(8).left(299);
    const QString before = name->text();
    name->selectAll();
    name->insert(longName);
    EXPECT_EQ(name->text(), before);
    name->selectAll();
    name->insert(longName.left(255));
    EXPECT_EQ(name->text().toStdString(), longName.left(255).toStdString());
    PressSave(f);
    EXPECT_EQ(StoredName(f, page), longName.left(255).toStdString());
    // So does a caption typed in place in the web tree.
    TCatalogTreeView* tree = f.Shell().CatalogUI()->WebTreeView();
    std::unique_ptr<QWidget> inPlace(
        tree->itemDelegate()->createEditor(tree->viewport(), QStyleOptionViewItem(), tree->currentIndex()));
    ASSERT_NE(qobject_cast<QLineEdit*>(inPlace.get()), nullptr);
    const TFieldInput* limit = TFieldInput::Of(*qobject_cast<QLineEdit*>(inPlace.get()));
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->MaxChars(), 255);

    // Stored longer by another way (an import): shown whole nowhere that would widen the window.
    auto names = f.Root().Catalog().GetObjectFactory().GetObjectTyped(page, 1, f.Main(), f.Data().GetCatalogCode());
    names->SetLangString("ItemName", "EN", longName.toStdString(), 0);
    names->Save();
    f.Shell().CatalogUI()->SelectWebTreeItem(kHomePageItemId);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, 0, "", "Action=MainPageEditor"));
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Editor().Context()->GetItemId(), page);
    for (QTabWidget* tabs : f.EditorPane()->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setCurrentIndex(i), QCoreApplication::processEvents();
    EXPECT_TRUE(Caption(f).contains(longName)) << "the caption keeps the whole name, drawn shortened";
    EXPECT_LE(f.Window().minimumSizeHint().width(), screenWidth);
    EXPECT_LE(f.Window().width(), screenWidth);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("PagePropertiesEditor-properties"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveInSight());
    Shoot(f, "long-page-name");

    // In an editor window of its own: a title of a hundred characters at most, the window on the screen.
    bool shown = false;
    WhenShown([&](TfrmFrameContainer& window) {
        shown = true;
        EXPECT_TRUE(window.windowTitle().contains("Handmade kites")) << window.windowTitle().toStdString();
        EXPECT_LE(window.windowTitle().size(), 100);
        EXPECT_LE(window.minimumSizeHint().width(), screenWidth);
        EXPECT_TRUE(window.btnContainerOk->isVisible());
        window.btnContainerCancel->click();
    });
    f.Shell().ExecuteAction("Action=NewWindowEditor&ItemId=" + std::to_string(page), false);
    EXPECT_TRUE(shown);
}

}  // namespace
