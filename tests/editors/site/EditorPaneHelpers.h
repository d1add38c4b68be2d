#pragma once
// Small helpers for tests that drive an item's editor in the main window's
// editor pane: the frame shown on a tab, a second data language, scripts
// run in a web page, a page generated with the unsaved values, controls
// found and typed over, Save and Cancel pressed, a modal editor window
// answered, and pictures of the window.
#include "../framework/MainWindowFixture.h"
#include "../PageScript.h"

#include "catalog/CatalogPageGeneration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/frmFrameContainer.h"
#include "editors/framework/html/FrameSourcesDataEditor.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "editors/framework/html/SourcesEditorWidget.h"
#include "generation/Transformer.h"
#include "storage/GlobalDefinition.h"
#include "storage/ObjectCollection.h"
#include "storage/QueryGuard.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// The created frame of the tab in the main editor, of type TFrame; null when
// the tab was never shown or holds another frame.
template <class TFrame>
TFrame* FrameOfTab(TMainWindowFixture& f, const std::string& tabName)
{
    for (const auto& editor : f.Editor().Container()->Editors())
        if (auto* frame = dynamic_cast<TFrame*>(editor->FrameOfTab(tabName)))
            return frame;
    return nullptr;
}

// A second data language after the open catalog's first one.
inline void AddDataLanguage(TMainWindowFixture& f, const std::string& langCode)
{
    TQueryGuard query(f.Main());
    query->SetSQL("INSERT INTO CStrings (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                  "MemberType, StringValue) SELECT CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                  "IndexId + 1, MemberType, :Lang FROM CStrings WHERE CatalogCode = :CatalogCode AND ItemId = 601 "
                  "AND ClassId = 601 AND MemberId = 1 ORDER BY IndexId DESC LIMIT 1");
    query->SetParam("Lang", langCode);
    query->SetParam("CatalogCode", f.Data().GetCatalogCode());
    query->ExecSQL();
    query->Close();
    f.Data().LoadLanguages(f.Main());
}

// Runs Script in the program's own script world of Page; its result as text.
inline QString RunScript(QWebEnginePage& page, const QString& script)
{
    return EvaluateInPage(page, script).toString();
}

// A page generated as the main editor's preview generates it: with the
// values not saved yet, through the editor's own connection.
inline std::string GeneratePage(TMainWindowFixture& f, int itemId)
{
    TItemEditingContext& context = *f.Editor().Context();
    std::string html;
    context.WithUnsavedValues([&](TAbstractDBConnection& connection) {
        TTransformer transformer(f.Data().GetPageGeneration(), f.Data().GetCatalogCode(), nullptr);
        const int type = f.Data().GetQueries().GetItemType(itemId, f.Data().GetCatalogCode(), connection);
        transformer.GeneratePage(itemId, itemId, type, context.GetCurrentLangCode(), context.GetObjectCollection(),
                                 connection, "");
        html = transformer.GetResultHtml();
    });
    return html;
}

// With TOLVEX_SCREENSHOT_DIR set, a picture of the main window as site-<name>.png
// there, after a moment for web views to paint. The picture is taken at a
// fixed size, and the window gets its own size back afterwards: the test goes
// on with the layout it had, so a click lands where it would without pictures.
inline void Shoot(TMainWindowFixture& f, const char* name)
{
    if (const char* dir = std::getenv("TOLVEX_SCREENSHOT_DIR")) {
        const QSize size = f.Window().size();
        f.Window().resize(1100, 720);
        QTest::qWait(300);  // paces the picture only: the window paints its last frame
        f.Window().grab().save(QString("%1/site-%2.png").arg(dir, name));
        f.Window().resize(size);
        QCoreApplication::processEvents();
    }
}

// A control of the main window's editor pane, by object name.
template <class T>
T* Find(TMainWindowFixture& f, const char* name)
{
    return f.EditorPane()->findChild<T*>(name);
}

// A caption (MessageType 1) or hint (2) of a class member in a language, as
// the catalog definitions give it. A class reads its messages once, when an
// editor first asks: this comes before the editor that shows them opens.
inline void SetMemberMessage(TMainWindowFixture& f, int classId, int memberId, const std::string& lang, int type,
                             const std::string& text)
{
    TQueryGuard query(f.Root().GlobalDefinition().GetCatalogsDatabase().GetConnection());
    query->SetSQL("INSERT OR REPLACE INTO GlobalClassMessages (ClassId, MemberId, LangCode, MessageType, MessageValue) "
                  "VALUES (:ClassId, :MemberId, :LangCode, :MessageType, :MessageValue)");
    query->SetParam("ClassId", classId);
    query->SetParam("MemberId", memberId);
    query->SetParam("LangCode", lang);
    query->SetParam("MessageType", type);
    query->SetParam("MessageValue", text);
    query->ExecSQL();
}

// The text of the label that names Field (whose buddy it is); empty without one.
inline QString CaptionOf(QWidget* field)
{
    for (QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label->text();
    return QString();
}

// Types Text over the whole content of Edit, as a user would: a letter
// beyond ASCII with the key event that carries it.
inline void TypeOver(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, static_cast<char>(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Opens the page's source tab and types Text over its upper editor's whole
// text, as a user would; false when the tab or its frame is not there.
inline bool TypeIntoPageSource(TMainWindowFixture& f, const QString& text)
{
    if (!f.Editor().Container()->ActivateTabByName("SourcesEditor-basic"))
        return false;
    auto* source = FrameOfTab<TFrameSourcesPageEditor>(f, "SourcesEditor-basic");
    if (!source)
        return false;
    TSourceTextEdit* edit = source->Editor()->TopEditor();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return true;
}

// A click on the window's language panel: the languages its menu offered, the ticked one in
// brackets (none when no menu came up), after choosing Choose among them. The menu runs inside
// the click.
inline QStringList ClickLanguagePanel(TfrmFrameContainer& window, const QString& choose)
{
    QStringList offered;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            offered << (action->isChecked() ? "[" + action->text() + "]" : action->text());
            if (action->text() == choose)
                chosen = action;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    poll.start(10);
    QTest::mouseClick(window.findChild<QLabel*>("sbarContainerPanel3"), Qt::LeftButton);
    poll.stop();
    return offered;
}

inline void PressSave(TMainWindowFixture& f) { QTest::mouseClick(f.SaveButton(), Qt::LeftButton); }
inline void PressCancel(TMainWindowFixture& f) { QTest::mouseClick(f.CancelButton(), Qt::LeftButton); }

// Runs Act on the next modal editor window (a named dialog, a wizard) once it
// shows. The window is looked for on each tick of a timer, never in a waiting
// loop of its own: a dialog opened while such a loop ran would run inside it
// and never be found. A window the answer left open is cancelled and fails
// the test instead of hanging it.
inline void WhenShown(const std::function<void(TfrmFrameContainer&)>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto deadline = std::make_shared<QDeadlineTimer>(60000);
    QObject::connect(poll, &QTimer::timeout, [poll, act, deadline] {
        auto* window = qobject_cast<TfrmFrameContainer*>(QApplication::activeModalWidget());
        if (!window && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!window) {
            ADD_FAILURE() << "no editor window showed";
            return;
        }
        QPointer<TfrmFrameContainer> shown(window);
        act(*window);
        // The window closes once the answer is taken (a busy machine may take
        // a while); one that is still open after a minute stayed open.
        auto* closing = new QTimer;
        closing->setInterval(20);
        auto ceiling = std::make_shared<QDeadlineTimer>(60000);
        QObject::connect(closing, &QTimer::timeout, [closing, shown, ceiling] {
            const bool open = shown && shown->isVisible();
            if (open && !ceiling->hasExpired())
                return;
            closing->stop();
            closing->deleteLater();
            if (open) {
                ADD_FAILURE() << "the editor window stayed open";
                shown->PressCancel();  // a wizard's own Cancel, not its "Next >"
            }
        });
        closing->start();
    });
    poll->start();
}
