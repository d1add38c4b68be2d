// The view the form editors show their pages in, on a real web page: the
// frame's rule decides each main-frame load and learns why it loads, a new
// window opens nowhere, and the form script's reports arrive taken apart,
// an element without a type attribute reported without one.
#include "../PageScript.h"
#include "editors/QtTestApplication.h"
#include "editors/framework/html/FormView.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const char* const kForm = R"(<html><body><form action="sent.html">
<input name="who" value="Ann"><input id="agree" name="agree" type="checkbox" value="yes">
<select id="size" name="size"><option>S</option><option>M</option></select></form>
<a id="away" href="http://example.test/away">elsewhere</a></body></html>)";

const QUrl kFormUrl(QStringLiteral("tolvex://preview/EN/form.html"));

class FormViewTest : public ::testing::Test {
protected:
    FormViewTest()
    {
        EnsureQtApplication();
        frame = std::make_unique<QWidget>();
        view = new TFormView(*frame, QStringLiteral("wbTest"),
                             [this](const QUrl& url, QWebEnginePage::NavigationType type) {
                                 if (!locked)
                                     return true;
                                 asked.emplace_back(url, type);
                                 return false;
                             });
        frame->resize(400, 300);
    }
    ~FormViewTest() override
    {
        frame.reset();
        FinishDeferredDeletions();
    }
    // Loads the form; Ready, when given, is what shows that the page is set
    // up (the form script connects its channel after the document is ready).
    void Load(const std::function<bool()>& ready = {})
    {
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        view->setHtml(QString::fromUtf8(kForm), kFormUrl);
        ASSERT_TRUE(loaded.wait(60000));
        if (ready) {
            ASSERT_TRUE(QTest::qWaitFor(ready, 60000));
        }
        locked = true;
    }
    // Runs a statement as the user's action would, from outside the page's
    // scripts; what it brings about arrives later, and is waited for.
    void Do(const QString& statement) { EvaluateInPage(*view->page(), statement + QStringLiteral("; true")); }

    std::unique_ptr<QWidget> frame;
    TFormView* view = nullptr;
    bool locked = false;
    std::vector<std::pair<QUrl, QWebEnginePage::NavigationType>> asked;
};

TEST_F(FormViewTest, TheRuleDecidesEachMainFrameLoadAndNoWindowOpens)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(view->objectName(), "wbTest");
    EXPECT_EQ(view->parentWidget(), frame.get());

    const auto askedFor = [&](std::size_t count) { return QTest::qWaitFor([&] { return asked.size() >= count; }, 60000); };
    Do("document.getElementById('away').click()");
    ASSERT_TRUE(askedFor(1));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QUrl("http://example.test/away"));
    EXPECT_EQ(asked[0].second, QWebEnginePage::NavigationTypeLinkClicked);

    // Without the form script the form is sent: the rule sees the sending, with its fields.
    Do("document.forms[0].requestSubmit()");
    ASSERT_TRUE(askedFor(2));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first.fileName(), "sent.html");
    EXPECT_EQ(asked[1].first.query(), "who=Ann&size=S");
    EXPECT_EQ(asked[1].second, QWebEnginePage::NavigationTypeFormSubmitted);

    // The rule hears of the next link after the new window; the window itself
    // is refused before any load.
    Do("window.open('http://example.test/popup')");
    Do("document.getElementById('away').click()");
    ASSERT_TRUE(askedFor(3));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].first, QUrl("http://example.test/away")) << "a new window is refused before any load";
    EXPECT_EQ(view->url(), kFormUrl) << "the refused loads leave the page where it is";
}

TEST_F(FormViewTest, TheFormScriptsReportsArriveTakenApart)
{
    view->ReportForm(QStringLiteral("tolvexTestForm"));
    std::vector<TFormReport> reports;
    QObject::connect(view, &TFormView::Reported, view, [&](const TFormReport& report) { reports.push_back(report); });
    const auto reported = [&](const char* kind) {
        return QTest::qWaitFor([&] {
            return std::any_of(reports.begin(), reports.end(), [&](const TFormReport& r) { return r.Kind == kind; });
        }, 60000);
    };
    ASSERT_NO_FATAL_FAILURE(Load([&] { return !reports.empty(); }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Kind, "load");
    EXPECT_EQ(reports[0].FormData, "who=Ann&size=S");
    EXPECT_EQ(reports[0].Tag, "");
    EXPECT_FALSE(reports[0].Type.has_value());

    // A tick is reported as its click, input and change.
    reports.clear();
    Do("document.getElementById('agree').click()");
    ASSERT_TRUE(reported("click") && reported("input") && reported("change"));
    const auto click =
        std::find_if(reports.begin(), reports.end(), [](const TFormReport& r) { return r.Kind == "click"; });
    ASSERT_NE(click, reports.end());
    EXPECT_EQ(click->FormData, "who=Ann&agree=yes&size=S");
    EXPECT_EQ(click->Tag, "INPUT");
    EXPECT_EQ(click->Type, "checkbox");

    reports.clear();
    Do("var s = document.getElementById('size'); s.value = 'M'; s.dispatchEvent(new Event('change', {bubbles: true}))");
    ASSERT_TRUE(reported("change"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Kind, "change");
    EXPECT_EQ(reports[0].Tag, "SELECT");
    EXPECT_FALSE(reports[0].Type.has_value()) << "no type attribute, not an empty one";

    // A submit is reported, never sent: the rule is not even asked.
    reports.clear();
    Do("document.forms[0].requestSubmit()");
    ASSERT_TRUE(reported("submit"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Kind, "submit");
    EXPECT_EQ(reports[0].FormData, "who=Ann&agree=yes&size=M");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(view->url(), kFormUrl);
}

}  // namespace
