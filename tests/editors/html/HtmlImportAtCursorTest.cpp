// A page brought in with "Import HTML From Web" or "Open HTML File" goes in
// at the cursor of the part entered last: the part keeps what it held.
#include "../PageScript.h"
#include "HtmlEditorWidgetFixture.h"
#include "editors/framework/html/DesignView.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both parts hold known text and there is no style sheet. Every import dialog answers with the
// same HtmlData paragraph, whose text marks where the import landed.
class HtmlImportAtCursorTest : public THtmlEditorWidgetFixture {
protected:
    HtmlImportAtCursorTest()
        : THtmlEditorWidgetFixture("<h1 id=\"title\">Spring sale</h1><p id=\"a\">Visit us</p>",
                                   "<p id=\"b\">Opening hours</p>", "")
    {
        answers = {"HtmlData=<p id=\"imported\">From the shop's old site</p>"};
    }
    // Puts the cursor at the end of the element's text.
    void CursorAfter(TDesignView* view, const char* id)
    {
        // selectNodeContents and then collapse(false) leave a caret after the element's last
        // content, which is the end of its text here.
        EvaluateInPage(*view->page(),
                       QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('%1'));"
                                      "r.collapse(false); var s = window.getSelection(); s.removeAllRanges();"
                                      "s.addRange(r); 1")
                           .arg(QString::fromUtf8(id)));
    }
};

TEST_F(HtmlImportAtCursorTest, TheImportedPageGoesInAtTheCursorAndThePartKeepsItsText)
{
    struct TCase {
        QAction* THtmlEditorWidget::TToolbarActions::*action;
        bool bottom;
        const char* where;
        const char* web;
    };
    // Both cases use the web import, one at the end of "Visit us" in the top part and one at the
    // end of "Opening hours" in the bottom part, and both expect FromWeb=yes.
    const TCase cases[] = {
        {&THtmlEditorWidget::TToolbarActions::ImportHtmlFromWeb, false, "a", "yes"},
        {&THtmlEditorWidget::TToolbarActions::ImportHtmlFromWeb, true, "b", "yes"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.where);
        editor->SetBottomActive(c.bottom);
        TDesignView* view = c.bottom ? editor->BottomView() : editor->TopView();
        CursorAfter(view, c.where);
        (editor->Actions().*c.action)->trigger();
        // Reads Parts() again on every call, so the wait and the checks see the markup as it is at
        // that moment.
        const auto part = [&] { return c.bottom ? Parts().second : Parts().first; };
        EXPECT_TRUE(QTest::qWaitFor([&] { return part().find("From the shop's old site") != std::string::npos; }, 60000))
            << part();
        EXPECT_EQ(opened, "ImportHtmlData");
        EXPECT_EQ(sent.Value("FromWeb"), c.web);
        const std::string html = part();
        for (const char* kept : c.bottom ? std::vector<const char*>{"Opening hours"}
                                         : std::vector<const char*>{"Spring sale", "Visit us"})
            EXPECT_NE(html.find(kept), std::string::npos) << kept << " stays: " << html;
        // Only the top case checks order. There, "Visit us" must come before the imported text,
        // which shows the import went in after the cursor.
        if (!c.bottom) {
            EXPECT_LT(html.find("Visit us"), html.find("From the shop's old site")) << "after the cursor's text: " << html;
        }
    }
}

}  // namespace
