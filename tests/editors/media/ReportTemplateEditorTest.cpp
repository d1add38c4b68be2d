// The "Report Template" tab of a shipped report template: its name, id and
// version; a changed name is saved, an unchanged one writes nothing.
#include "../business/BusinessPaneHelpers.h"

#include "editors/Registration.h"

#include <QLabel>
#include <QPixmap>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ReportTemplateEditor, ShowsTheTemplateAndSavesOnlyAChangedName)
{
    TMainWindowFixture f(RegisterFrameworkClasses, false);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // Opens item 600402 in the main editor; processEvents lets what the opening posted run before
    // the widgets are searched for.
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=600402", false);
    QCoreApplication::processEvents();
    auto* name = Find<QLineEdit>(f, "edtReportTemplateName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Product list (PDF)");
    EXPECT_EQ(Find<QLabel>(f, "lblReportItemId")->text(), "600402");
    EXPECT_EQ(Find<QLabel>(f, "lblReportTemplateVersion")->text(), "1.0");
    // Filling the fields on open must not count as an edit.
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // A screenshot is taken only when the environment variable names a folder.
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR"))
        name->window()->grab().save(QString("%1/report-template-editor.png").arg(dir));

    TypeOver(name, "Stock list");
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(f.Window().StatusPanel(0)->text().toStdString(), "Template: Stock list") << "the status bar follows the name as it is typed";
    PressSave(f);
    // NameOf reads the name back from the catalog, so this checks that the save reached storage.
    EXPECT_EQ(business_test::NameOf(f, 600402), "Stock list");
}
