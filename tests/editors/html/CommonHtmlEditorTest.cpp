// An HTML member editor configured by its parameters ("class", "member",
// "itemid", "tabname", "tabcaption") in the main window's editor pane,
// offscreen: without a tab name its one page is named "Design", with one
// the name trimmed;
// "itemid" names the item whose object it edits, a number even while
// another item is open, "current" the opened one; text typed into the
// design view reaches that item's member after Save, and no other item's.
#include "../site/EditorPaneHelpers.h"

#include "catalog/InternalPluginsManager.h"
#include "common/WellKnownIds.h"
#include "storage/RecordValues.h"
#include "editors/Registration.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/FrameHtmlDataEditor.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/site/html/HtmlUIEditors.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The company's description, edited as HTML: once by number, once as the
// opened item, and once on a tab of its own name.
void RegisterCompanyDescriptionEditors(TInternalPluginsManager& registry)
{
    RegisterFrameworkClasses(registry);
    const std::pair<const char*, const char*> editors[] = {
        {"TestDescriptionOfCompany", "class=CommonCompanyInfo&member=CompanyDescription&itemid=2001"},
        {"TestDescriptionOfCurrent", "class=CommonCompanyInfo&member=CompanyDescription&itemid=current"},
        {"TestDescriptionNamed",
         "class=CommonCompanyInfo&member=CompanyDescription&tabname= About-html &tabcaption= About us "},
    };
    for (const auto& [name, params] : editors)
        registry.RegisterPluginClass(name, pkItemEditor, [params](const std::string& editorName, const std::string&) {
            return std::unique_ptr<TAbstractPluginClass>(new TCommonHtmlEditor(editorName, params));
        });
}

class CommonHtmlEditorTest : public ::testing::Test {
protected:
    CommonHtmlEditorTest() : f(RegisterCompanyDescriptionEditors) { EXPECT_EQ(f.CreateAndOpen(), ""); }

    // Item opened in the main editor with that one editor.
    void OpenWith(int itemId, const std::string& editor)
    {
        const int type = f.Data().GetItemDescription(itemId, f.Data().GetCatalogCode(), f.Main()).ItemType;
        ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(kHomePageItemId, kHomePageItemId, "", ""));
        f.Editor().PrepareOpen(0, 0, "", "");
        ASSERT_TRUE(f.Editor().OpenItemWithEditor(itemId, itemId, type, editor, "", nullptr));
        QCoreApplication::processEvents();
    }
    TFrameCommonHtmlEditor* Frame(const std::string& tabName = "Design")
    {
        return FrameOfTab<TFrameCommonHtmlEditor>(f, tabName);
    }

    // The stored description of an item, read through the main connection.
    std::string StoredDescription(int itemId)
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT s.StringValue FROM CStrings s WHERE s.ItemId = :ItemId AND s.ClassId = 3 AND "
                      "s.MemberId = 2 UNION ALL SELECT t.TextValue FROM CText t WHERE t.ItemId = :ItemId AND "
                      "t.ClassId = 3 AND t.MemberId = 2");
        query->SetParam("ItemId", itemId);
        std::string all;
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            all += FieldText(r, "StringValue") + "\n";
        query->Close();
        return all;
    }

    TMainWindowFixture f;
};

TEST_F(CommonHtmlEditorTest, TheParametersNameTheTabAndTheEditedItem)
{
    struct Case {
        const char* editor;
        int opened;
        int edited;
        const char* tabName;
    };
    const Case cases[] = {
        {"TestDescriptionOfCompany", kHomePageItemId, kCompanyItemId, "Design"},
        {"TestDescriptionOfCurrent", kCompanyItemId, kCompanyItemId, "Design"},
        {"TestDescriptionOfCurrent", kHomePageItemId, kHomePageItemId, "Design"},
        {"TestDescriptionNamed", kCompanyItemId, kCompanyItemId, "About-html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " on " + std::to_string(c.opened));
        OpenWith(c.opened, c.editor);
        TFrameCommonHtmlEditor* frame = Frame(c.tabName);
        ASSERT_NE(frame, nullptr) << "the tab's name";
        EXPECT_EQ(frame->DataItemId, c.edited);
        EXPECT_EQ(frame->DataClassTag, "CommonCompanyInfo");
        EXPECT_EQ(frame->DataMemberTag, "CompanyDescription");
        EXPECT_TRUE(frame->Editor()->Actions().EditSource->isVisible()) << "it offers the source dialog";
        EXPECT_TRUE(frame->Editor()->ContextMenu()->actions().contains(frame->Editor()->MenuActions().EditSource));
    }
}

TEST_F(CommonHtmlEditorTest, TextTypedWhileAnotherItemIsOpenIsStoredInTheNamedItem)
{
    OpenWith(kHomePageItemId, "TestDescriptionOfCompany");
    TFrameCommonHtmlEditor* frame = Frame();
    ASSERT_NE(frame, nullptr);
    THtmlEditorWidget* editor = frame->Editor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->IsReady(); }, 60000));
    TDesignView* view = editor->TopView();
    EvaluateInPage(*view->page(), "var range = document.createRange(); range.selectNodeContents(document.body);"
                                  "range.collapse(false); var s = window.getSelection(); s.removeAllRanges();"
                                  "s.addRange(range); 1");
    view->setFocus();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    QTest::keyClicks(target, "Makers of boats");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->IsModified(); }, 60000));
    Shoot(f, "common-html-editor");

    PressSave(f);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_NE(StoredDescription(kCompanyItemId).find("Makers of boats"), std::string::npos)
        << StoredDescription(kCompanyItemId);
    EXPECT_EQ(StoredDescription(kHomePageItemId).find("Makers of boats"), std::string::npos)
        << "the opened page keeps its own objects";
}

}  // namespace
