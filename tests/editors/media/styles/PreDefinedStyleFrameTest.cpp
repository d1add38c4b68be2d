// The "Style" tab of a predefined style in the style catalog opened through
// File / Styles: an edit saved there changes what the style brings when it
// is applied to a new catalog, exactly its listed items and defaults.
#include "../../site/EditorPaneHelpers.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "editors/Registration.h"
#include "editors/media/styles/FramePreDefinedStyle.h"
#include "generation/StyleManager.h"
#include "generation/ui/StyleChoices.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/RecordValues.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// The predefined style the test edits: it is opened by this id in the style catalog and, after the
// save, read by the same id from the new catalog's definition.
constexpr int kMeadow = 600902;
// The data role under which each list row carries its item id; RowOf compares against this role in
// column 0.
constexpr int kIdRole = Qt::UserRole + 1;

// Scans only the top-level rows and returns the first whose id matches, or nullptr when none does,
// so a missing row fails the ASSERT that follows.
QTreeWidgetItem* RowOf(QTreeWidget* list, int itemId)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, kIdRole).toInt() == itemId)
            return list->topLevelItem(i);
    return nullptr;
}

// Every item id of the open catalog, read through the main connection; taken before and after the
// style is loaded, the difference is exactly what the load added.
std::set<int> ItemIds(TMainWindowFixture& f)
{
    std::set<int> ids;
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT ItemId FROM Items WHERE CatalogCode = :Code");
    query->SetParam("Code", f.Data().GetCatalogCode());
    for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
        ids.insert(FieldInteger(rows, "ItemId"));
    return ids;
}

// Reads the single number stored for the folder under class 513, member 1, and returns 0 when no
// row exists, so a folder without one never equals a real item id.
int DefaultTemplateOf(TMainWindowFixture& f, int folderId)
{
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = :Code AND ItemId = :Id AND ClassId = 513 "
                  "AND MemberId = 1");
    query->SetParam("Code", f.Data().GetCatalogCode());
    query->SetParam("Id", folderId);
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? 0 : FieldInteger(rows, "NumberValue");
}

TEST(PreDefinedStyleFrame, AnEditedStyleAppliedToANewCatalogLoadsExactlyItsItemsAndDefaults)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    // A window of the size users have: every control of the frames shows.
    f.Window().resize(1100, 720);
    // The editor is opened through a shell action rather than directly; processEvents lets it
    // build its tabs before the named tab is looked up.
    f.OpenStyleCatalog(1);
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(kMeadow), false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("Style-properties"));
    auto* frame = FrameOfTab<TFramePreDefinedStyle>(f, "Style-properties");
    ASSERT_NE(frame, nullptr);
    auto* tabs = frame->findChild<QTabWidget*>("pcStyle");
    ASSERT_EQ(tabs->currentIndex(), 0) << "\"Style Values\" shows first";
    // The combo keeps item ids as its data, so Meadow's stored master shows as 600102 before
    // anything is changed.
    EXPECT_EQ(frame->findChild<QComboBox*>("cbMasterTemplate")->currentData().toInt(), 600102);
    Shoot(f, "style-values");

    // Another style's master and font sheet come with Meadow now, the sheet as
    // the default of its folder.
    tabs->setCurrentWidget(frame->findChild<QWidget*>("tabLoadItems"));
    QCoreApplication::processEvents();
    auto* items = frame->findChild<QTreeWidget*>("lvLoadItems");
    QTreeWidgetItem* master = RowOf(items, 600103);
    QTreeWidgetItem* sheet = RowOf(items, 600116);
    ASSERT_TRUE(master && sheet);
    // The sheet starts unchecked, so checking it is a real change the save has to write.
    ASSERT_EQ(sheet->checkState(0), Qt::Unchecked);
    master->setCheckState(0, Qt::Checked);
    sheet->setCheckState(0, Qt::Checked);
    items->setCurrentItem(sheet);
    // Set Default acts on the current row, which is why setCurrentItem comes first; column 2 then
    // reads "yes".
    QTest::mouseClick(frame->findChild<QPushButton*>("btnSetDefault"), Qt::LeftButton);
    EXPECT_EQ(sheet->text(2), "yes");
    Shoot(f, "style-load-items");
    tabs->setCurrentWidget(frame->findChild<QWidget*>("tabLoadImages"));
    auto* images = frame->findChild<QTreeWidget*>("lvLoadImages");
    images->setCurrentItem(RowOf(images, 600122));
    QCoreApplication::processEvents();
    auto* preview = frame->findChild<QWidget*>("frmImagePreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->findChild<QLabel*>("imgPicture")->pixmap().isNull()) << "the background's picture shows";
    EXPECT_TRUE(preview->findChild<QLabel*>("lblDimensions")->text().contains("x")) << "its size above it";
    // The layout may settle late, so this polls for up to 60 s until the preview is at least 200 x
    // 200.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->width() >= 200 && preview->height() >= 200; }, 60000))
        << "room for the picture beside the list: " << preview->width() << " x " << preview->height();
    // Another tab: no picture stays behind.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(frame->findChild<QWidget*>("frmImagePreview"), nullptr);
    tabs->setCurrentWidget(frame->findChild<QWidget*>("tabLoadImages"));
    Shoot(f, "style-load-images");
    // The save must clear the modified flag, and the catalog must close before a new one can be
    // created and opened.
    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    ASSERT_TRUE(f.Root().CloseCatalog());

    // An empty string means the catalog was created and opened.
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    const std::set<int> before = ItemIds(f);
    // The style is read through the new catalog's definition database, so the edits saved above
    // have to show up there.
    TAbstractDBConnection& definition = f.Root().Catalog().GetDefinition().GetDefinitionDatabase(1)->GetConnection();
    TStyleChoices choices(f.Root(), definition);
    const std::optional<TStyleChoices::TStyle> style = choices.ReadStyle(kMeadow);
    ASSERT_TRUE(style);
    std::vector<std::string> ids, defaults, params;
    // The style's own colour, font and background are passed back unchanged, as a user accepting
    // the defaults would leave them.
    choices.CollectSelection(*style, style->ColorCssItemId, style->FontCssItemId, style->BackgroundImage, ids,
                             defaults, params);
    TStyleManager& manager = f.Root().StyleManager();
    manager.SetSelection(ids, defaults, params);
    ASSERT_TRUE(manager.LoadStyle());

    std::set<int> added;
    for (int id : ItemIds(f))
        if (!before.count(id))
            added.insert(id);
    // Meadow's own master, sheets and background, and the two added.
    EXPECT_EQ(added, (std::set<int>{600102, 600103, 600113, 600114, 600116, 600122}));
    // Folder 600006 gets the sheet marked default on the Load Items tab.
    EXPECT_EQ(DefaultTemplateOf(f, 600006), 600116);
    EXPECT_EQ(DefaultTemplateOf(f, 600001), 600102) << "the master added without the mark is no default";
}

}  // namespace
