// A page brought in with "Import HTML From Web" or "Open HTML File" replaces
// the whole part entered last; the other part keeps what it held.
#include "HtmlEditorWidgetFixture.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Same parts and the same import answer as the at-cursor test. Here the whole part entered last is
// expected to be replaced.
class HtmlImportReplacesPartTest : public THtmlEditorWidgetFixture {
protected:
    HtmlImportReplacesPartTest()
        : THtmlEditorWidgetFixture("<h1 id=\"title\">Spring sale</h1><p id=\"a\">Visit us</p>",
                                   "<p id=\"b\">Opening hours</p>", "")
    {
        answers = {"HtmlData=<p id=\"imported\">From the shop's old site</p>"};
    }
};

TEST_F(HtmlImportReplacesPartTest, TheImportedPageReplacesThePartEnteredLast)
{
    struct TCase {
        QAction* THtmlEditorWidget::TToolbarActions::*action;
        bool bottom;
        const char* web;
    };
    // The top part is filled by a web import, which sends FromWeb=yes. The bottom part is filled
    // from a file, which sends an empty FromWeb.
    const TCase cases[] = {
        {&THtmlEditorWidget::TToolbarActions::ImportHtmlFromWeb, false, "yes"},
        {&THtmlEditorWidget::TToolbarActions::OpenHtmlFile, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.web);
        editor->SetBottomActive(c.bottom);
        (editor->Actions().*c.action)->trigger();
        const auto part = [&] { return c.bottom ? Parts().second : Parts().first; };
        EXPECT_TRUE(QTest::qWaitFor([&] { return part().find("From the shop's old site") != std::string::npos; }, 60000))
            << part();
        EXPECT_EQ(opened, "ImportHtmlData");
        EXPECT_EQ(sent.Value("FromWeb"), c.web);
        const std::string html = part();
        // Every piece of text the part held before must be gone, not just moved after the import.
        for (const char* replaced : c.bottom ? std::vector<const char*>{"Opening hours"}
                                             : std::vector<const char*>{"Spring sale", "Visit us"})
            EXPECT_EQ(html.find(replaced), std::string::npos) << replaced << " is replaced: " << html;
    }
    // Each import replaced its own part only.
    EXPECT_NE(Parts().first.find("From the shop's old site"), std::string::npos);
    // Both parts end up with the imported text because the loop fills the top part first and the
    // bottom import replaced only the bottom part.
    EXPECT_NE(Parts().second.find("From the shop's old site"), std::string::npos);
}

}  // namespace
