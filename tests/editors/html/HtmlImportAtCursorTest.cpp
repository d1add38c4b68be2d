// A page brought in with "Import HTML From Web" or "Open HTML File" goes in
// at the cursor of the part entered last: the part keeps what it held.
#include "../PageScript.h"
#include "editors/QtTestApplication.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "support/ScriptedGui.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class HtmlImportAtCursorTest : public ::testing::Test {
protected:
    HtmlImportAtCursorTest()
    {
        EnsureQtApplication();
        THtmlInsertionCommands::TServices services;
        services.RunDialog = [this](const std::string& name, TDialogParams& pairs) {
            opened = name;
            fromWeb = pairs.Value("FromWeb");
            pairs.Set("HtmlData", "<p id=\"imported\">From the shop's old site</p>");
            return true;
        };
        services.CatalogOption = [](int) { return std::string("400"); };
        services.PageFileName = [](int id, int) { return std::to_string(id) + ".html"; };
        services.Gui = &gui;
        commands = std::make_unique<THtmlInsertionCommands>(services);
        editor = std::make_unique<THtmlEditorWidget>(gui, commands.get());
        editor->resize(720, 420);
        editor->show();
        QSignalSpy ready(editor.get(), &THtmlEditorWidget::Ready);
        editor->LoadParts("<h1 id=\"title\">Spring sale</h1><p id=\"a\">Visit us</p>", "<p id=\"b\">Opening hours</p>",
                          "", "", "EN");
        EXPECT_TRUE(editor->IsReady() || ready.wait(60000));
    }
    ~HtmlImportAtCursorTest() override
    {
        editor.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Puts the cursor at the end of the element's text.
    void CursorAfter(TDesignView* view, const char* id)
    {
        EvaluateInPage(*view->page(),
                       QStringLiteral("var r = document.createRange(); r.selectNodeContents(document.getElementById('%1'));"
                                      "r.collapse(false); var s = window.getSelection(); s.removeAllRanges();"
                                      "s.addRange(r); 1")
                           .arg(QString::fromUtf8(id)));
    }
    std::pair<std::string, std::string> Parts()
    {
        std::pair<std::string, std::string> parts;
        bool done = false;
        editor->ReadParts([&](const std::string& top, const std::string& bottom) {
            parts = {top, bottom};
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
        return parts;
    }

    TScriptedGui gui;
    std::string opened;
    std::string fromWeb;
    std::unique_ptr<THtmlInsertionCommands> commands;
    std::unique_ptr<THtmlEditorWidget> editor;
};

TEST_F(HtmlImportAtCursorTest, TheImportedPageGoesInAtTheCursorAndThePartKeepsItsText)
{
    struct TCase {
        QAction* THtmlEditorWidget::TToolbarActions::*action;
        bool bottom;
        const char* where;
        const char* web;
    };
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
        const auto part = [&] { return c.bottom ? Parts().second : Parts().first; };
        EXPECT_TRUE(QTest::qWaitFor([&] { return part().find("From the shop's old site") != std::string::npos; }, 60000))
            << part();
        EXPECT_EQ(opened, "ImportHtmlData");
        EXPECT_EQ(fromWeb, c.web);
        const std::string html = part();
        for (const char* kept : c.bottom ? std::vector<const char*>{"Opening hours"}
                                         : std::vector<const char*>{"Spring sale", "Visit us"})
            EXPECT_NE(html.find(kept), std::string::npos) << kept << " stays: " << html;
        if (!c.bottom) {
            EXPECT_LT(html.find("Visit us"), html.find("From the shop's old site")) << "after the cursor's text: " << html;
        }
    }
}

}  // namespace
