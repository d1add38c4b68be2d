// The style dialog over a real catalog of a shipped type: the style tree
// with the catalog's style selected, the three lists with "(none)", the
// selection handed to the style manager, no pages while "Preview" is up,
// a live preview over the style-preview host with "Preview" down, refused
// links, and the question when the first style is not applied.
#include "QtTestApplication.h"
#include "support/WaitFor.h"

#include "generation/StyleFixture.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "common/IniSettings.h"
#include "generation/CatalogPreviewSource.h"
#include "generation/PreviewResolver.h"
#include "generation/ui/PreviewSchemeHandler.h"
#include "generation/ui/frmSelectStyle.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/QueryGuard.h"
#include "catalog/CatalogData.h"
#include "catalog/TransformCache.h"
#include "generation/ui/StyleChoices.h"

#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kType = 1;
constexpr int kPreviewItem = 990001;

// The preview addresses served from the open catalog while it lives, as the
// program installs them; gone again at the end of the test, even a failed one.
class TPreviewServed {
public:
    explicit TPreviewServed(TTolvex& root) : source_(root.Catalog(), root), resolver_(source_), handler_(resolver_)
    {
        handler_.Install(*QWebEngineProfile::defaultProfile());
    }
    ~TPreviewServed() { handler_.Uninstall(*QWebEngineProfile::defaultProfile()); }
    TPreviewServed(const TPreviewServed&) = delete;
    TPreviewServed& operator=(const TPreviewServed&) = delete;

private:
    TCatalogPreviewSource source_;
    TPreviewResolver resolver_;
    TPreviewSchemeHandler handler_;
};

class StyleDialogTest : public ::testing::Test {
protected:
    StyleDialogTest()
    {
        EnsureQtApplication();
        program.Root().Settings().IniSettings().SetBool(siLoadStylesPreview, false);
    }

    TAbstractDBConnection& Definition()
    {
        return program.Root().Catalog().GetDefinition().GetDefinitionDatabase(kType)->GetConnection();
    }

    void Exec(const std::string& sql)
    {
        TQueryGuard query(Definition());
        query->SetSQL(sql);
        query->ExecSQL();
    }

    // A preview item of the style catalog that shows the page (0: any page of the type).
    void AddPreviewItem(int pageId = 0, int pageType = 0)
    {
        const std::string home = std::to_string(pageId != 0 || pageType != 0 ? pageId : program.Root().GetHomePageId());
        const std::string id = std::to_string(kPreviewItem);
        if (pageType != 0)
            Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                 "MemberType, NumberValue) VALUES ('t#1', " + id + ", 516, 1, 2, 'XXX', 0, 101, " +
                 std::to_string(pageType) + ")");
        Exec("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, OrderNum) "
             "VALUES ('t#1', " + id + ", 516, 1, " + id + ", 0)");
        Exec("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, ParentInstanceId, InstanceId) "
             "VALUES ('t#1', " + id + ", 516, 0, 1)");
        Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
             "MemberType, NumberValue) VALUES ('t#1', " + id + ", 516, 1, 1, 'XXX', 0, 102, " + home + ")");
        Exec("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
             "MemberType, StringValue) VALUES ('t#1', " + id + ", 1, 1, 1, 'XXX', 0, 1, 'Home & Start')");
    }

    std::unique_ptr<TfrmSelectStyle> MakeDialog(int mode)
    {
        auto dialog = std::make_unique<TfrmSelectStyle>(program.Root(), program.fixture.Gui(), nullptr);
        const TStyleManager::TCurrentScheme scheme =
            program.Manager().ReadCurrentScheme(program.Data(), program.Connection());
        dialog->Setup(mode, Definition(), scheme.MasterTemplateId, scheme.ColorScheme, scheme.FontScheme,
                      scheme.BackgroundImageCode);
        return dialog;
    }

    static QStringList Texts(QTreeWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0);
        return texts;
    }

    static QTreeWidgetItem* FindStyle(QTreeWidget* tree, const QString& name)
    {
        const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    TStyleProgram program{kType};
};

TEST_F(StyleDialogTest, SelectsTheCatalogsStyleAndOffersItsChoices)
{
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    QTreeWidget* tree = dialog->StyleTree();
    ASSERT_NE(FindStyle(tree, "Harbor"), nullptr);
    ASSERT_NE(FindStyle(tree, "Meadow"), nullptr);
    QTreeWidgetItem* current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->font(0).bold());
    EXPECT_EQ(current->data(0, Qt::UserRole).toInt(), dialog->CurrentStyleId());

    // The style's own sheets are selected and drawn bold (the catalog has them).
    EXPECT_EQ(dialog->ColorList()->topLevelItemCount(), 1);
    ASSERT_NE(dialog->ColorList()->currentItem(), nullptr);
    EXPECT_TRUE(dialog->ColorList()->currentItem()->font(0).bold());
    ASSERT_EQ(dialog->BackgroundList()->topLevelItemCount(), 2);
    EXPECT_EQ(dialog->BackgroundList()->topLevelItem(0)->text(0), QStringLiteral("(none)"));
    EXPECT_EQ(dialog->BackgroundList()->currentIndex().row(), 1);
    // "Preview" is up: nothing was generated.
    EXPECT_EQ(dialog->PreviewCount(), 0);
    dialog->show();
    SaveWidgetPicture(*dialog, QStringLiteral("style-dialog-no-preview"));
}

TEST_F(StyleDialogTest, HandsTheChosenStyleToTheManager)
{
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    QTreeWidgetItem* meadow = FindStyle(dialog->StyleTree(), "Meadow");
    ASSERT_NE(meadow, nullptr);
    dialog->StyleTree()->setCurrentItem(meadow);
    // "(none)" as the background.
    dialog->BackgroundList()->setCurrentItem(dialog->BackgroundList()->topLevelItem(0));
    EXPECT_EQ(dialog->PreviewCount(), 0);

    std::vector<std::string> items, defaults, params;
    dialog->CollectSelection(items, defaults, params);
    const int colour = dialog->ColorList()->currentItem()->data(0, Qt::UserRole).toInt();
    const int font = dialog->FontList()->currentItem()->data(0, Qt::UserRole).toInt();
    EXPECT_EQ(params, (std::vector<std::string>{"color=" + std::to_string(colour), "font=" + std::to_string(font),
                                                "background=0"}));
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(items.end() - 3, items.end()),
              (std::vector<std::string>{std::to_string(font), std::to_string(colour), "0"}));
    EXPECT_FALSE(defaults.empty());

    // The manager copies it.
    program.Manager().SetSelection(items, defaults, params);
    EXPECT_TRUE(program.Manager().LoadStyle());
}

TEST_F(StyleDialogTest, PreviewsTheStyleInTheBrowser)
{
    program.Root().Settings().IniSettings().SetBool(siLoadStylesPreview, true);
    const TPreviewServed served(program.Root());

    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    ASSERT_EQ(dialog->PreviewTabs()->count(), 3);
    EXPECT_EQ(dialog->PreviewTabs()->tabText(0), QStringLiteral("Home Page"));
    dialog->show();
    QSignalSpy loaded(dialog->Browser(), &QWebEngineView::loadFinished);
    EXPECT_EQ(dialog->PreviewCount(), 1);
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.takeFirst().at(0).toBool());
    EXPECT_TRUE(dialog->Browser()->url().toString().contains("stylepreview.jsp?action=show&masterid="));
    EXPECT_FALSE(dialog->Description()->toPlainText().trimmed().isEmpty());
    QTest::qWait(300);  // paces the picture only: the window paints its last frame; no check depends on it
    SaveWidgetPicture(*dialog, QStringLiteral("style-dialog-preview"));

    // Another style generates a new page.
    dialog->StyleTree()->setCurrentItem(FindStyle(dialog->StyleTree(), "Atelier"));
    EXPECT_EQ(dialog->PreviewCount(), 2);
    ASSERT_TRUE(loaded.wait(60000));

    // A link inside the preview is refused with the error.
    program.fixture.Gui().Clear();
    dialog->Browser()->page()->runJavaScript("location.href = 'tolvex://preview/EN/1.html';");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.fixture.Gui().Messages("error").empty(); }, 60000));
    EXPECT_EQ(program.fixture.Gui().Messages("error"),
              std::vector<std::string>{"Cannot follow the link in style preview mode"});
    EXPECT_TRUE(dialog->Browser()->url().toString().contains("stylepreview.jsp"));

}

// The tabs are the preview pages the style catalog ships. The first style of
// a new catalog is previewed on the sample pages of the style preview
// catalog; a later change of style on the catalog's own pages where it has
// them (its home page), else on the sample page (a product, which a new
// catalog lacks).
TEST_F(StyleDialogTest, TheShippedPreviewPagesShowTheSamplePagesUntilTheCatalogHasItsOwn)
{
    program.Root().Settings().IniSettings().SetBool(siLoadStylesPreview, true);
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(0);
    QStringList captions;
    for (int i = 0; i < dialog->PreviewTabs()->count(); ++i)
        captions << dialog->PreviewTabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Home Page", "Information Page", "Product Page"}));
    dialog.reset();

    TStyleChoices choices(program.Root(), Definition());
    const std::optional<TStyleChoices::TStyle> style = choices.ReadStyle(choices.ReadTree().front().ItemId);
    ASSERT_TRUE(style.has_value());
    struct TCase {
        int mode;
        std::size_t tab;
        bool sample;        // the page of the style preview catalog
        const char* words;  // what the page shows
    };
    const TCase cases[] = {
        {0, 0, true, "Your Company"},
        {0, 1, true, "A family business since 1987"},
        {0, 2, true, "Stoneware Cup"},
        {1, 0, false, "Here you find our products and services."},
        {1, 2, true, "Stoneware Cup"},
    };
    const std::vector<TStyleChoices::TPreviewTab> tabs = choices.ReadPreviewTabs();
    ASSERT_EQ(tabs.size(), 3u);
    for (const TCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", tab " + tabs[c.tab].Caption);
        const std::string address = choices.GeneratePreview(*style, {}, tabs[c.tab].ItemId, c.mode);
        ASSERT_NE(address.find("/stylepreview.jsp"), std::string::npos) << address;
        EXPECT_EQ(program.Data().IsStylePreview(), c.sample);
        const std::string lang = c.sample ? "EN" : program.Data().GetDefaultLangCode();
        const std::string page =
            program.Data().GetTransformCache().GetTransformResult(TPreviewResolver::kStylePreviewPageId, 0, lang);
        EXPECT_NE(page.find(c.words), std::string::npos) << page.substr(0, 2000);
        EXPECT_EQ(page.find("Your Company") != std::string::npos, c.sample);
    }
}

// A style catalog without preview pages gives the dialog no preview: no tab,
// the preview area hidden, no page generated.
TEST_F(StyleDialogTest, WithoutPreviewPagesTheDialogShowsNoPreview)
{
    Exec("DELETE FROM Items WHERE CatalogCode = 't#1' AND ItemType = 516");
    program.Root().Settings().IniSettings().SetBool(siLoadStylesPreview, true);
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    dialog->show();
    EXPECT_EQ(dialog->PreviewTabs()->count(), 0);
    EXPECT_FALSE(dialog->Browser()->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->PreviewCount(), 0);
}

TEST_F(StyleDialogTest, AppliesEachShippedStyleToTheCatalog)
{
    for (const QString& name : {QStringLiteral("Harbor"), QStringLiteral("Meadow"), QStringLiteral("Atelier")}) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
        QTreeWidgetItem* style = FindStyle(dialog->StyleTree(), name);
        ASSERT_NE(style, nullptr);
        int colour = 0;
        int font = 0;
        // The user picks the style and presses OK, as the style manager shows the dialog.
        QTimer::singleShot(0, [&] {
            dialog->StyleTree()->setCurrentItem(style);
            colour = dialog->ColorList()->currentItem()->data(0, Qt::UserRole).toInt();
            font = dialog->FontList()->currentItem()->data(0, Qt::UserRole).toInt();
            QMetaObject::invokeMethod(dialog.get(), "accept");
        });
        ASSERT_TRUE(dialog->Execute());
        std::vector<std::string> items, defaults, params;
        dialog->CollectSelection(items, defaults, params);
        program.Manager().SetSelection(items, defaults, params);
        ASSERT_TRUE(program.Manager().LoadStyle());

        // The catalog now has the style's master template with its sheets.
        const TStyleManager::TCurrentScheme scheme =
            program.Manager().ReadCurrentScheme(program.Data(), program.Connection());
        EXPECT_EQ(scheme.ColorScheme, colour);
        EXPECT_EQ(scheme.FontScheme, font);
        std::unique_ptr<TfrmSelectStyle> again = MakeDialog(1);
        ASSERT_NE(again->StyleTree()->currentItem(), nullptr);
        EXPECT_EQ(again->StyleTree()->currentItem()->text(0), name);
    }
}

TEST_F(StyleDialogTest, TheFirstStyleMustBeAppliedOrTheCatalogClosed)
{
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(0);
    dialog->show();
    program.fixture.Gui().QueueAnswer(mrNo);
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    program.fixture.Gui().QueueAnswer(mrYes);
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(program.fixture.Gui().Messages("question").size(), 2u);

    // A change of style closes without asking.
    std::unique_ptr<TfrmSelectStyle> change = MakeDialog(1);
    change->show();
    program.fixture.Gui().Clear();
    EXPECT_TRUE(change->close());
    EXPECT_TRUE(program.fixture.Gui().Messages("question").empty());
}

TEST_F(StyleDialogTest, AStyleWithoutTheWantedSheetSelectsItsOwn)
{
    TStyleChoices choices(program.Root(), Definition());
    const TStyleChoices::TNode harbor = choices.ReadTree().front();
    const std::optional<TStyleChoices::TStyle> style = choices.ReadStyle(harbor.ItemId);
    ASSERT_TRUE(style.has_value());
    ASSERT_NE(style->ColorCssItemId, 0);
    struct TCase {
        TStyleChoices::TKind kind;
        int wanted;
        int selectedId;
    };
    const TCase cases[] = {
        {TStyleChoices::TKind::Color, 123456, style->ColorCssItemId},      // not offered: the style's own
        {TStyleChoices::TKind::Color, 0, style->ColorCssItemId},           // none wanted: the style's own
        {TStyleChoices::TKind::Font, style->FontCssItemId, style->FontCssItemId},
        {TStyleChoices::TKind::Background, 123456, style->BackgroundImage},
    };
    for (const TCase& c : cases) {
        const TStyleChoices::TChoiceList list = choices.Choices(*style, c.kind, c.wanted);
        ASSERT_GE(list.Selected, 0) << c.wanted;
        EXPECT_EQ(list.Entries[list.Selected].first, c.selectedId) << c.wanted;
    }
    // A style without backgrounds offers "(none)" alone, selected.
    TStyleChoices::TStyle bare = *style;
    bare.Backgrounds.clear();
    const TStyleChoices::TChoiceList none = choices.Choices(bare, TStyleChoices::TKind::Background, 0);
    ASSERT_EQ(none.Entries.size(), 1u);
    EXPECT_EQ(none.Entries[0], (std::pair<int, std::string>{0, "(none)"}));
    EXPECT_EQ(none.Selected, 0);
}

TEST_F(StyleDialogTest, APageTheCatalogLacksIsPreviewedFromTheStylePreviewCatalog)
{
    // The catalog has no page of type 9999 besides its home page; the
    // style-preview catalog has one.
    constexpr int kPageType = 9999;
    Exec("INSERT INTO Items (CatalogCode, ItemId, ItemType, ParentItemId, LinkedItemId, OrderNum) "
         "VALUES ('p#1', 100099, 9999, 100001, 100099, 0)");
    AddPreviewItem(0, kPageType);
    TStyleChoices choices(program.Root(), Definition());
    const std::vector<TStyleChoices::TPreviewTab> tabs = choices.ReadPreviewTabs();
    ASSERT_EQ(tabs.size(), 4u);
    // The tab is named after the preview item, an ampersand doubled so that it shows.
    const auto added = std::find_if(tabs.begin(), tabs.end(),
                                    [](const TStyleChoices::TPreviewTab& tab) { return tab.ItemId == kPreviewItem; });
    ASSERT_NE(added, tabs.end());
    EXPECT_EQ(added->Caption, "Home && Start");
    const std::optional<TStyleChoices::TStyle> style = choices.ReadStyle(choices.ReadTree().front().ItemId);
    ASSERT_TRUE(style.has_value());
    for (const int mode : {0, 1}) {
        const std::string address = choices.GeneratePreview(*style, {}, kPreviewItem, mode);
        EXPECT_NE(address.find("tolvex://stylepreview/preview/"), std::string::npos) << address;
        // Its images and sheets come from the definition database.
        EXPECT_TRUE(program.Data().IsStylePreview());
    }
}

// "Preview" is a toggle button. The description of the style is the
// preview's: with the button up nothing fills it, not even a change of
// style; pressing it down previews the selected style and describes it.
TEST_F(StyleDialogTest, PreviewIsAToggleButtonAndOnlyThePreviewDescribesTheStyle)
{
    const TPreviewServed served(program.Root());
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    dialog->show();
    auto* button = dialog->findChild<QPushButton*>("sbtnSelectStylePreview");
    ASSERT_NE(button, nullptr) << "a button, not a check box";
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(dialog->Description()->toPlainText(), QString()) << "no preview, no description";

    QTreeWidget* tree = dialog->StyleTree();
    QTreeWidgetItem* atelier = FindStyle(tree, "Atelier");
    ASSERT_NE(atelier, nullptr);
    tree->scrollToItem(atelier);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(atelier).center());
    ASSERT_EQ(tree->currentItem(), atelier);
    EXPECT_EQ(dialog->Description()->toPlainText(), QString());
    EXPECT_EQ(dialog->PreviewCount(), 0);

    TStyleChoices choices(program.Root(), Definition());
    const std::optional<TStyleChoices::TStyle> style = choices.ReadStyle(atelier->data(0, Qt::UserRole).toInt());
    ASSERT_TRUE(style.has_value());
    ASSERT_FALSE(style->ShortComment.empty());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(program.Root().Settings().IniSettings().GetBool(siLoadStylesPreview, false));
    EXPECT_EQ(dialog->PreviewCount(), 1);
    EXPECT_EQ(dialog->Description()->toPlainText().toStdString(), "\n" + style->ShortComment);
    SaveWidgetPicture(*dialog, QStringLiteral("style-dialog-preview-button"));

}

// The last preview is the last one that found its page: choices made on a
// tab whose page cannot be found are not remembered, so choosing again what
// was last previewed generates nothing.
TEST_F(StyleDialogTest, TheLastPreviewIsTheLastOneThatFoundItsPage)
{
    AddPreviewItem();
    program.Root().Settings().IniSettings().SetBool(siLoadStylesPreview, true);
    const TPreviewServed served(program.Root());
    std::unique_ptr<TfrmSelectStyle> dialog = MakeDialog(1);
    dialog->show();
    EXPECT_EQ(dialog->PreviewCount(), 1) << "the first tab's page";
    QTabBar* tabs = dialog->PreviewTabs();
    int added = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Home && Start"))
            added = i;
    ASSERT_GE(added, 0);

    // The added tab's page is gone by now.
    Exec("UPDATE CNumbers SET NumberValue = 987654 WHERE CatalogCode = 't#1' AND ItemId = " +
         std::to_string(kPreviewItem) + " AND ClassId = 516 AND MemberId = 1");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(added).center());
    ASSERT_EQ(tabs->currentIndex(), added);
    EXPECT_EQ(dialog->PreviewCount(), 2);
    EXPECT_FALSE(dialog->Browser()->isVisibleTo(dialog.get())) << "no page to show";

    QTreeWidget* backgrounds = dialog->BackgroundList();
    ASSERT_EQ(backgrounds->topLevelItemCount(), 2);
    QTreeWidgetItem* previewed = backgrounds->currentItem();
    ASSERT_EQ(previewed, backgrounds->topLevelItem(1));
    const auto click = [backgrounds](QTreeWidgetItem* item) {
        QTest::mouseClick(backgrounds->viewport(), Qt::LeftButton, {}, backgrounds->visualItemRect(item).center());
        ASSERT_EQ(backgrounds->currentItem(), item);
    };
    click(backgrounds->topLevelItem(0));
    EXPECT_EQ(dialog->PreviewCount(), 3) << "another choice: tried";
    click(previewed);
    EXPECT_EQ(dialog->PreviewCount(), 3) << "what the last preview that found its page showed";

}

// The window in front when the dialog was made (not the main window) comes
// forward once on the dialog's first activation, restored and maximised when
// it was minimised; the modal dialog keeps the keyboard, and a later
// activation leaves that window alone.
TEST_F(StyleDialogTest, OnItsFirstActivationTheWindowInFrontBeforeComesForwardOnce)
{
    QWidget mainWindow;
    mainWindow.resize(600, 400);
    mainWindow.show();
    QWidget other;
    other.resize(300, 200);
    other.show();
    for (QWidget* previous : {&other, &mainWindow}) {
        const bool isMain = previous == &mainWindow;
        SCOPED_TRACE(isMain ? "the main window in front" : "another window in front");
        QApplication::setActiveWindow(previous);
        ASSERT_TRUE(WaitFor([previous] { return QApplication::activeWindow() == previous; }));
        auto dialog = std::make_unique<TfrmSelectStyle>(program.Root(), program.fixture.Gui(), nullptr, &mainWindow);
        const TStyleManager::TCurrentScheme scheme =
            program.Manager().ReadCurrentScheme(program.Data(), program.Connection());
        dialog->Setup(1, Definition(), scheme.MasterTemplateId, scheme.ColorScheme, scheme.FontScheme,
                      scheme.BackgroundImageCode);
        previous->showMinimized();
        ASSERT_TRUE(previous->isMinimized());

        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(WaitFor([&dialog] { return QApplication::activeWindow() == dialog.get(); }));
        EXPECT_EQ(previous->isMinimized(), isMain) << "the main window is left as it is";
        EXPECT_EQ(previous->isMaximized(), !isMain);
        // The keyboard stays with the dialog.
        ASSERT_TRUE(FinishPostedEvents());
        EXPECT_EQ(QApplication::activeWindow(), dialog.get());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());

        // Once only.
        previous->showMinimized();
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(WaitFor([&dialog] { return QApplication::activeWindow() == dialog.get(); }));
        ASSERT_TRUE(FinishPostedEvents());
        EXPECT_TRUE(previous->isMinimized());
        EXPECT_EQ(QApplication::activeWindow(), dialog.get());

        dialog.reset();
        previous->showNormal();
    }
}

}  // namespace
