// The form change sink on a real web page: a checkbox click marks the editor
// modified once; a click into a text field does not; page scripts switched
// off do not stop the watcher.
#include "../PageScript.h"
#include "editors/QtTestApplication.h"
#include "editors/framework/html/HtmlChangeWatcher.h"
#include "editors/framework/html/PageChannel.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <gtest/gtest.h>

namespace {

const char* const kWatchedForm = R"(<html><body><form>
<input id="name" type="text"><input id="secret" type="password"><input id="plain">
<input id="agree" type="checkbox"><select id="size"><option>S</option><option>M</option></select>
</form></body></html>)";

class HtmlChangeWatcherTest : public ::testing::Test {
protected:
    HtmlChangeWatcherTest()
    {
        EnsureQtApplication();
        page = std::make_unique<QWebEnginePage>();
        page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        handler = std::make_unique<THtmlEventHandler>([this] { ++modified; });
        auto* watcher = new THtmlChangeWatcher(*page, *handler);
        auto* channel = watcher->findChild<TPageChannel*>();
        EXPECT_NE(channel, nullptr);
        if (channel)
            QObject::connect(channel, &TPageChannel::Posted, channel, [this](const QString&, const QString& tag) {
                ++posted;
                bodyClicks += tag == QLatin1String("BODY") ? 1 : 0;
            });
        QSignalSpy loaded(page.get(), &QWebEnginePage::loadFinished);
        page->setHtml(QString::fromUtf8(kWatchedForm), QUrl(QStringLiteral("tolvex://preview/EN/form.html")));
        EXPECT_TRUE(loaded.wait(60000));
        // The script connects its channel after the document is ready: once
        // it listens, a click into a text field (which changes nothing) is
        // reported.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (posted == 0)
                EvaluateInPage(*page, "document.getElementById('plain').click(); true");
            return posted > 0;
        }, 60000));
    }
    ~HtmlChangeWatcherTest() override
    {
        page.reset();
        FinishDeferredDeletions();
    }
    // Runs a statement as the user's action would, from outside the page's
    // scripts, then a click on the page's body (which changes nothing): its
    // report comes after the statement's, so once it is here, what the
    // statement fired has been handled.
    void Do(const QString& statement)
    {
        const int before = bodyClicks;
        EvaluateInPage(*page, statement + QStringLiteral(" document.body.click();"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return bodyClicks > before; }, 60000)) << "the page's reports stopped";
    }

    std::unique_ptr<QWebEnginePage> page;
    std::unique_ptr<THtmlEventHandler> handler;
    int modified = 0;
    int posted = 0;  // reports of the page's script
    int bodyClicks = 0;  // of them, clicks on the page's body
};

TEST_F(HtmlChangeWatcherTest, ACheckBoxClickFiresOnce)
{
    Do("document.getElementById('name').click(); document.getElementById('secret').click();"
       "document.getElementById('plain').click();");
    EXPECT_EQ(modified, 0) << "clicks into text fields change nothing";
    Do("document.getElementById('agree').click();");
    EXPECT_TRUE(QTest::qWaitFor([&] { return modified == 1; }, 60000));
    EXPECT_TRUE(handler->Fired());
    Do("document.getElementById('agree').click();");
    EXPECT_EQ(modified, 1) << "the second click does nothing more while fired";

    handler->ClearFired();
    Do("var f = document.getElementById('name'); f.value = 'x'; f.dispatchEvent(new Event('change'));");
    EXPECT_TRUE(QTest::qWaitFor([&] { return modified == 2; }, 60000)) << "leaving a changed text field fires";
}

}  // namespace
