// The "Preview" tab of an item in the main window's editor pane: what is
// typed into the page's source shows in the previewed page before Save and
// is gone after Cancel, the catalog stays writable for everybody else while
// the preview is made, and the tab follows the user's preview preferences,
// the opening action's query and the editing language.
#include "EditorPaneHelpers.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "common/IniSettings.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/PreviewGeneration.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/preview/FrameWebPreview.h"
#include "editors/site/preview/WebPreviewWidget.h"
#include "generation/Templates.h"
#include "shell/GuiControl.h"
#include "shell/MainWindow.h"
#include "gui/BackgroundJob.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QPrintDialog>
#include <QTimer>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

constexpr const char* kPreviewTab = "WebPreviewViewer-preview";

class WebPreviewFrameTest : public ::testing::Test {
protected:
    WebPreviewFrameTest() : f(RegisterFrameworkClasses)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
        page = f.Root().Catalog().CreateItem(kHtmlPageType, 1, 0, f.Data().GetCatalogCode(), f.Main(), 0);
        EXPECT_GT(page, 0);
    }

    TIniSettings& Settings() { return f.Root().Settings().IniSettings(); }

    void Open(const std::string& extra = "")
    {
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(page) +
                                    "&ItemType=" + std::to_string(kHtmlPageType) + extra,
                                false);
        QCoreApplication::processEvents();
    }

    // Shows the preview tab and waits until its page has loaded.
    TWebPreviewWidget* ShowPreview()
    {
        if (!f.Editor().Container()->ActivateTabByName(kPreviewTab))
            return nullptr;
        auto* frame = FrameOfTab<TFrameWebPreview>(f, kPreviewTab);
        if (!frame || !frame->Preview())
            return nullptr;
        TWebPreviewWidget* preview = frame->Preview();
        WaitLoaded(preview);
        return preview;
    }

    void WaitLoaded(TWebPreviewWidget* preview)
    {
        QWebEngineView* view = preview->View();
        // The page is made (its transformation on a pool thread), then loaded.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !preview->IsGenerating() && view->url().scheme() == "tolvex" && !view->page()->isLoading(); },
            60000));
    }

    QString Evaluate(TWebPreviewWidget* preview, const QString& script)
    {
        return RunScript(*preview->View()->page(), script);
    }

    // Everything stored for the page, read through the main connection.
    std::string Stored()
    {
        TQueryGuard query(f.Main());
        query->SetSQL("SELECT StringValue AS V FROM CStrings WHERE ItemId = :ItemId "
                      "UNION ALL SELECT TextValue AS V FROM CText WHERE ItemId = :ItemId");
        query->SetParam("ItemId", page);
        std::string all;
        for (TAbstractRecordset& r = query->Open(true); !r.Eof(); r.Next())
            all += FieldText(r, "V") + "\n";
        return all;
    }

    void Screenshot(const char* name) { Shoot(f, name); }

    TMainWindowFixture f;
    int page = 0;
};

TEST_F(WebPreviewFrameTest, ShowsTheUnsavedEditAndCancelLeavesTheCatalogAsItWas)
{
    Open();
    const std::string before = Stored();
    ASSERT_TRUE(TypeIntoPageSource(f, "<html><body><p id=\"typed\">Autumn offers</p></body></html>"));
    ASSERT_TRUE(f.Editor().Context()->IsModified());

    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Evaluate(preview, "var p = document.getElementById('typed'); p ? p.textContent : ''"), "Autumn offers");
    EXPECT_TRUE(preview->View()->url().toString().startsWith("tolvex://preview/EN/")) << preview->View()->url().toString().toStdString();
    EXPECT_FALSE(f.SaveButton()->isVisible()) << "the preview tab has no Save bar";
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Stored(), before) << "the preview wrote nothing that stays";
    // The preview gave the write lock up: another connection writes at once.
    {
        TQueryGuard write(f.Main());
        write->SetSQL("UPDATE Items SET OrderNum = OrderNum WHERE ItemId = :ItemId");
        write->SetParam("ItemId", page);
        write->ExecSQL();
    }
    Screenshot("web-preview-tab");

    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    EXPECT_TRUE(f.CancelButton()->isVisible());
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(Stored(), before);
    ASSERT_NE(ShowPreview(), nullptr);
    // The tab loads the stored page again; the page shown before may still be
    // up when the tab shows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Evaluate(preview, "document.getElementById('typed') ? 'shown' : 'gone'") == "gone"; }, 60000));
}

TEST_F(WebPreviewFrameTest, AChangeMadeWhileThePageIsMadeShowsAfterIt)
{
    Open();
    ASSERT_TRUE(TypeIntoPageSource(f, "<html><body><p id=\"typed\">first</p></body></html>"));
    TSourceTextEdit* edit =
        FrameOfTab<TFrameSourcesPageEditor>(f, "SourcesEditor-basic")->Editor()->TopEditor();
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    const QString typed = "var p = document.getElementById('typed'); p ? p.textContent : ''";
    ASSERT_EQ(Evaluate(preview, typed), "first");
    // Made again with "first": its outcome comes through the event loop,
    // which has not run since.
    const std::string lang = f.Editor().Context()->GetCurrentLangCode();
    preview->ShowPreview(lang);
    ASSERT_TRUE(preview->IsGenerating());
    edit->setText("<html><body><p id=\"typed\">second</p></body></html>");
    preview->ShowPreview(lang);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !preview->IsGenerating() && !preview->View()->page()->isLoading() &&
                   Evaluate(preview, typed) == "second";
        },
        60000))
        << Evaluate(preview, "document.body ? document.body.innerHTML : ''").toStdString();
}

// The home page is made from its templates: its transformation on a pool
// thread gives the page the window's thread gives, told through the event
// loop and only while its receiver is there.
TEST_F(WebPreviewFrameTest, APageTransformedOnAPoolThreadEqualsThePageMadeOnTheWindowsThread)
{
    const int home = f.Root().GetHomePageId();
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(home), false);
    QCoreApplication::processEvents();
    TItemEditingContext& context = *f.Editor().Context();
    ASSERT_EQ(context.GetItemId(), home);
    TTemplates& templates = f.Data().GetPageGeneration().GetTemplates();
    const auto generate = [&](const std::string& lang, std::string& text) {
        return GenerateWithUnsavedValues(context, context.GetTreeItemId(), context.GetItemType(), 0, lang, "",
                                         nullptr, text);
    };
    std::string direct;
    ASSERT_TRUE(generate("EN", direct)) << direct;
    templates.WorkFilesWriter().Wait();
    const std::string directXml = TTempFolder::Read(templates.GetPreviewDir() + "/out.xml");
    const std::string directOut = TTempFolder::Read(templates.GetPreviewDir() + "/out.html");
    EXPECT_NE(directXml.find("<Menu"), std::string::npos);

    QObject receiver;
    bool told = false;
    bool generated = false;
    std::string later;
    GenerateWithUnsavedValuesLater(context, context.GetTreeItemId(), context.GetItemType(), 0, "EN", "", nullptr,
                                   receiver, [&](bool made, const std::string& text) {
                                       told = true;
                                       generated = made;
                                       later = text;
                                   });
    EXPECT_FALSE(told) << "never told before the call returns";
    ASSERT_TRUE(QTest::qWaitFor([&] { return told; }, 60000));
    EXPECT_TRUE(generated) << later;
    EXPECT_EQ(later, direct);
    templates.WorkFilesWriter().Wait();
    EXPECT_EQ(TTempFolder::Read(templates.GetPreviewDir() + "/out.xml"), directXml);
    EXPECT_EQ(TTempFolder::Read(templates.GetPreviewDir() + "/out.html"), directOut);

    // A receiver gone before the outcome: nothing is told, nothing breaks.
    auto* gone = new QObject;
    bool toldGone = false;
    GenerateWithUnsavedValuesLater(context, context.GetTreeItemId(), context.GetItemType(), 0, "EN", "", nullptr,
                                   *gone, [&](bool, const std::string&) { toldGone = true; });
    auto* job = gone->findChild<TBackgroundJob*>();
    ASSERT_NE(job, nullptr) << "the transformation runs as a job of the receiver";
    const std::function<bool()> ended = job->EndedProbe();
    delete gone;
    ASSERT_TRUE(QTest::qWaitFor(ended, 60000));
    // Whatever the job's end posted has been delivered by now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(toldGone);
    std::string again;
    EXPECT_TRUE(generate("EN", again));
    EXPECT_EQ(again, direct);
}

TEST_F(WebPreviewFrameTest, FollowsThePreviewPreferences)
{
    // Off: the caption shows and nothing is generated; the role choice is
    // the in-house mode's alone.
    Settings().SetBool(siPreviewPreview, false);
    Settings().SetString(siPreviewForUser, "wholesale");
    Open();
    TWebPreviewWidget* preview = nullptr;
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
    preview = FrameOfTab<TFrameWebPreview>(f, kPreviewTab)->Preview();
    // What showing the tab posted has been handled: a preview it started
    // would be under way now.
    ASSERT_TRUE(FinishPostedEvents());
    EXPECT_FALSE(preview->IsGenerating());
    EXPECT_FALSE(preview->View()->isVisible());
    EXPECT_FALSE(preview->Action(TPreviewAction::PrintPage)->isEnabled());
    EXPECT_TRUE(preview->View()->url().isEmpty() || preview->View()->url().toString() == "about:blank");
    EXPECT_FALSE(preview->RoleBox()->isVisible());
    Screenshot("web-preview-off");

    // On again through the button: generated at once, and remembered.
    preview->Action(TPreviewAction::Preview)->trigger();
    WaitLoaded(preview);
    EXPECT_TRUE(preview->View()->isVisible());
    EXPECT_TRUE(preview->View()->url().toString().startsWith("tolvex://preview/"));
    EXPECT_TRUE(Settings().GetBool(siPreviewPreview, false));
}

// "Print page" asks with the print dialog (never for a file name) and prints
// the page shown on the printer chosen there; cancelled, it prints nothing.
TEST_F(WebPreviewFrameTest, PrintPagePrintsThePageShownOnThePrinterChosen)
{
    Open();
    ASSERT_TRUE(TypeIntoPageSource(f, "<html><body><p>Harvest festival tickets</p></body></html>"));
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    QToolBar* toolbar = preview->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    QWidget* button = toolbar->widgetForAction(preview->Action(TPreviewAction::PrintPage));
    ASSERT_NE(button, nullptr);

    TTempFolder folder;
    const QString cancelled = QString::fromStdString(folder.Path()) + "/cancelled.pdf";
    const QString printed = QString::fromStdString(folder.Path()) + "/printed.pdf";
    int fileAsked = 0;
    preview->AskFileName = [&](const QString&, const QString&) {
        ++fileAsked;
        return QString();
    };
    // The printer the dialog hands back: a PDF file stands for the paper.
    QString target;
    bool accept = false;
    int printAsked = 0;
    preview->AskPrinter = [&](QPrinter& printer) {
        ++printAsked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return accept;
    };
    QSignalSpy finished(preview->View(), &QWebEngineView::printFinished);

    target = cancelled;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(printAsked, 1);
    target = printed;
    accept = true;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(printAsked, 2);
    EXPECT_EQ(fileAsked, 0) << "the page is printed, not saved to a file the user names";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000));
    EXPECT_TRUE(finished.first().at(0).toBool());
    EXPECT_EQ(finished.size(), 1) << "the cancelled print printed nothing";
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    // The view prints the page as pictures of its sheets: the printer got a page.
    QFile paper(printed);
    ASSERT_TRUE(paper.open(QIODevice::ReadOnly));
    const QByteArray pdf = paper.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page ")) << pdf.size();
}

// Without a test's answer the real print dialog opens and is not waited for:
// the click returns with the dialog up, our queued work runs meanwhile from
// the main loop, a second click opens no second dialog, and Cancel prints
// nothing.
TEST_F(WebPreviewFrameTest, ThePrintDialogIsNotWaitedForAndItsCancelPrintsNothing)
{
    Open();
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    QWidget* button =
        preview->findChild<QToolBar*>()->widgetForAction(preview->Action(TPreviewAction::PrintPage));
    ASSERT_NE(button, nullptr);
    QSignalSpy finished(preview->View(), &QWebEngineView::printFinished);
    bool queuedRan = false;
    QTimer::singleShot(0, preview, [&queuedRan] { queuedRan = true; });
    QTest::mouseClick(button, Qt::LeftButton);
    const auto dialogs = [] {
        std::vector<QPrintDialog*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
                open.push_back(d);
        return open;
    };
    ASSERT_EQ(dialogs().size(), 1u) << "the click returned with the dialog open";
    ASSERT_TRUE(QTest::qWaitFor([&] { return queuedRan; }, 60000));
    ASSERT_EQ(dialogs().size(), 1u) << "our queued work ran from the main loop with the dialog still up";
    EXPECT_EQ(dialogs().front()->windowTitle(), "Print page");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs().size(), 1u) << "one print dialog at a time";
    dialogs().front()->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs().empty(); }, 60000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(finished.isEmpty()) << "Cancel prints nothing";
}

TEST_F(WebPreviewFrameTest, InHouseModeOffersTheRoleKeptInTheSettings)
{
    Settings().WriteValue("Key", "Name", "zoziva");
    Settings().SetString(siPreviewForUser, "wholesale");
    // Wide enough for the whole toolbar.
    f.Window().resize(1100, 720);
    Open();
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    Screenshot("web-preview-roles");
    ASSERT_TRUE(preview->Action(TPreviewAction::Role)->isVisible());
    EXPECT_TRUE(preview->RoleBox()->isVisible());
    EXPECT_EQ(preview->RoleBox()->currentData().toString(), "wholesale");
    const int owner = preview->RoleBox()->findData("hotelowner");
    ASSERT_GE(owner, 0);
    preview->RoleBox()->setCurrentIndex(owner);
    emit preview->RoleBox()->activated(owner);
    EXPECT_EQ(Settings().GetString(siPreviewForUser), "hotelowner");
}

TEST_F(WebPreviewFrameTest, PreviewsTheOpeningQueryAndFollowsTheLanguage)
{
    AddDataLanguage(f, "DE");
    Open("&QueryStr=colour%3Dred+and+blue");
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    const QString url = preview->View()->url().toString();
    EXPECT_TRUE(url.startsWith("tolvex://preview/EN/")) << url.toStdString();
    EXPECT_TRUE(url.endsWith("?colour=red and blue") || url.endsWith("?colour=red%20and%20blue")) << url.toStdString();

    // Another editing language while the preview shows: made again in it.
    f.Shell().ActionHost().SetCurrentLangCode("DE");
    // The expectation below names the address shown when the wait runs out.
    (void)QTest::qWaitFor([&] { return preview->View()->url().toString().startsWith("tolvex://preview/DE/"); },
                          20000);
    EXPECT_TRUE(preview->View()->url().toString().startsWith("tolvex://preview/DE/"))
        << preview->View()->url().toString().toStdString();
}

// A preview asked for in one language and made after the user chose another
// (the preview tab shown, then left at once for another tab and the language
// box) never switches the language back: what the user types next belongs to
// the language chosen, and the preview shows that language once its tab shows.
TEST_F(WebPreviewFrameTest, APageMadeAfterALanguageSwitchLeavesTheChosenLanguage)
{
    AddDataLanguage(f, "DE");
    Open();
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));

    // The preview tab shown again (its page asked for in English), left, and German chosen
    // in the language box before the page is made.
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
    ASSERT_TRUE(preview->IsGenerating());
    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"));
    f.Gui().FillLanguageCombo();
    QComboBox* languages = f.Window().LanguageCombo();
    const int german = languages->findData(QStringLiteral("DE"));
    ASSERT_GE(german, 0);
    languages->setFocus(Qt::MouseFocusReason);
    while (languages->currentIndex() != german) {
        const int before = languages->currentIndex();
        QTest::keyClick(languages, before < german ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(languages->currentIndex(), before);
    }
    ASSERT_EQ(f.Data().GetCurrentLangCode(), "DE");

    // The English page is made; what it asks of the window (a queued action) runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->IsGenerating(); }, 60000));
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f.Data().GetCurrentLangCode(), "DE") << "the page made for the language left switched it back";
    EXPECT_EQ(f.Editor().Context()->GetCurrentLangCode(), "DE");

    ASSERT_TRUE(f.Editor().Container()->ActivateTabByName(kPreviewTab));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !preview->IsGenerating() && !preview->View()->page()->isLoading() &&
                   preview->View()->url().toString().startsWith("tolvex://preview/DE/");
        },
        60000))
        << preview->View()->url().toString().toStdString();
    EXPECT_EQ(f.Data().GetCurrentLangCode(), "DE");
}

TEST_F(WebPreviewFrameTest, AMenuLinkOfThePreviewOpensThatPageInTheEditor)
{
    const int home = f.Root().GetHomePageId();
    f.Shell().ExecuteAction("Action=MainPageEditor&ItemId=" + std::to_string(home), false);
    QCoreApplication::processEvents();
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    Screenshot("web-preview-home");
    // A menu link to another page of the site; the click is not waited
    // for, since the page it was made in goes with the item it shows.
    const QString pick = "Array.from(document.links).find(a => /^\\d+\\.html$/.test(a.getAttribute('href')) && "
                         "a.getAttribute('href') !== '" + QString::number(home) + ".html')";
    const QString target = Evaluate(preview, "var a = " + pick + "; a ? a.getAttribute('href') : ''");
    ASSERT_FALSE(target.isEmpty());
    // The page's work files are written on the writer's thread: the page
    // document with the menu, and the page as shown.
    TTemplates& templates = f.Data().GetPageGeneration().GetTemplates();
    templates.WorkFilesWriter().Wait();
    EXPECT_NE(TTempFolder::Read(templates.GetPreviewDir() + "/out.xml").find("<Menu"), std::string::npos);
    EXPECT_NE(TTempFolder::Read(templates.GetPreviewDir() + "/out.html").find(target.toStdString()),
              std::string::npos);
    const std::size_t boxes = f.Boxes().Shown().size();
    preview->View()->page()->runJavaScript(pick + ".click()", QWebEngineScript::ApplicationWorld);
    const int opened = target.section('.', 0, 0).toInt();
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Editor().Context()->GetItemId() == opened; }, 60000))
        << "still on " << f.Editor().Context()->GetItemId() << ", link " << target.toStdString();
    EXPECT_EQ(f.Boxes().Shown().size(), boxes) << "no question, no refusal";
}

TEST_F(WebPreviewFrameTest, AMalformedOpeningQueryIsReportedAndThePageStillShows)
{
    ASSERT_TRUE(f.Shell().CatalogUI()->OpenInMainEditor(page, kHtmlPageType, "",
                                                        "Action=MainPageEditor&QueryStr=colour%zzred"));
    TWebPreviewWidget* preview = ShowPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->View()->url().toString().contains("?")) << preview->View()->url().toString().toStdString();
    ASSERT_FALSE(f.Boxes().Shown().empty());
    EXPECT_EQ(f.Boxes().Shown().back().kind, "error");
    EXPECT_NE(f.Boxes().Shown().back().message.find("URL"), std::string::npos) << f.Boxes().Shown().back().message;
}

}  // namespace
