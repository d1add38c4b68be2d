#pragma once
// The visual editor of one part of a page: a web view in design mode. The
// page's own scripts are switched off, so markup the user types, pastes or
// loads never runs; the program edits the document from its own script
// world (execCommand, the body's HTML). Addresses are resolved against the
// preview host, so the page's style sheets and pictures show. The engine
// keeps the undo history; Edit / Undo and Redo reach it while the view has
// the focus, enabled as the document answers whether it can undo or redo.
#include "editors/framework/html/DesignContextMenu.h"
#include "editors/framework/html/DesignTable.h"
#include "generation/PreviewContentHooks.h"
#include "gui/FindReplace.h"
#include "gui/UndoTarget.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCommonGui;
class TPageChannel;
class QTimer;

class TDesignView : public QWebEngineView, public TFindTarget, public TUndoTarget {
    Q_OBJECT
public:
    explicit TDesignView(TCommonGui& gui, QWidget* parent = nullptr);

    // Shows a whole document at the address Base (a preview-host address of
    // the part, "tolvex://preview/EN/dhtmlTop.html"); Ready follows. The
    // preview scheme serves it, so its style sheets and pictures load as
    // the published page's do; the address carries a query of this load
    // of its own, so that two editors never get each other's document. The
    // load starts from the event queue, after the caller's work. With a
    // Fallback, a document that is not ready within the start-up time
    // (SetInitTimeout, 10 s of the window's thread's free time without
    // progress) gives way to Fallback, shown read only: the
    // view is then in browse mode, and Ready follows all the same.
    void LoadDocument(const std::string& document, const QUrl& base, const std::string& fallback = {});
    bool IsReady() const { return ready_; }
    // The body's HTML as last read from the page since the document was
    // loaded (after every edit, and by each read of the program's), which a
    // lost page process brings back; empty before any read.
    const std::optional<QString>& KeptBody() const { return keptBody_; }
    // The view shows its fallback: nothing of it is the user's text.
    bool IsBrowseMode() const { return browseMode_; }
    void SetInitTimeout(int milliseconds) { initTimeoutMs_ = milliseconds; }
    // The start-up time of the views made from now on (10 s unless set):
    // test programs on a busy machine give the engine longer.
    static void SetDefaultInitTimeout(int milliseconds) { defaultInitTimeoutMs_ = milliseconds; }

    // Whether the page saw an edit since it was loaded, handed to Done.
    void ReadEdited(std::function<void(bool)> done);
    // The body's HTML as stored, handed to Done.
    void ReadBodyHtml(std::function<void(const std::string&)> done);
    // Puts HTML at the selection (replacing it); nothing for blank HTML.
    // A failure shows "Cannot execute the task". Done gets the outcome.
    void InsertHtml(const std::string& html, std::function<void(bool)> done = {});
    // An editing command of the document ("bold", "justifyCenter", ...).
    void ExecCommand(const std::string& command, const std::string& value = {},
                     std::function<void(bool)> done = {});

    // A script that edits the document and answers whether it changed it;
    // a change counts as the user's edit. Done gets the answer.
    void RunEditScript(const QString& script, std::function<void(bool)> done = {});
    // A table command at the selection; Done gets whether the table changed.
    void RunTableCommand(TTableCommand command, std::function<void(bool)> done = {});
    // What the selection allows (the context menu's state).
    void ReadSelectionStatus(std::function<void(const TDesignSelectionStatus&)> done);
    // Dotted outlines of tables and cells (also of those without a border);
    // they belong to the view, never to the stored HTML.
    void SetShowBorders(bool on);
    bool ShowBorders() const { return showBorders_; }

    // The shared find dialog's search ("Search" of the context menu): the
    // next occurrence is selected; false when there is none.
    bool FindText(const QString& text, bool down, bool matchCase) override;

    // What the document answered when last asked (after each load, edit,
    // undo and redo); the engine's own undo and redo.
    bool CanUndo() const override { return canUndo_; }
    void Undo() override;
    bool CanRedo() const override { return canRedo_; }
    void Redo() override;

    ~TDesignView() override;

    // Runs Script once the page has handled the keys typed into the view so
    // far (the engine takes them in its own time), so that it sees their text.
    void RunScriptAfterKeys(const QString& script, std::function<void(const QVariant&)> done);

    // Runs a script in the program's own world; Done gets its result from
    // Qt's event queue (so it may open dialogs), and is never called once
    // the view is going.
    void RunScript(const QString& script, std::function<void(const QVariant&)> done = {});

signals:
    void Ready();
    // The user changed the document (or pressed a key that changes it).
    void Modified();
    // The document's selection changed.
    void SelectionChanged();
    // The user asked for the context menu at the global position Where.
    void ContextMenuRequested(const QPoint& where);
    // The engine's process that showed the page ended (it was killed or
    // crashed). The view loads its document again at once, with the body the
    // page had after its last edit and the keys typed since done again, and
    // is Ready again once it shows. GivenUp: the process was lost too often
    // before the document was ready; the view shows its start-up error, read
    // only, and holds nothing of the user's text any more.
    void RenderProcessLost(bool givenUp);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void WhenKeysHandled(QDeadlineTimer deadline, std::function<void()> done);
    // Asks the document whether it can undo and redo, once the keys typed so far are handled.
    void ReadUndoState();
    // Loads Document now (LoadDocument queues it).
    void StartLoad(const std::string& document, const QUrl& base);
    // Counts the start-up time afresh.
    void StartInitTimer();
    // The load started last did not become ready in time: the fallback replaces it.
    void ShowFallback();
    // Keeps the body the page has now (after an edit, a moment later).
    void KeepBody();
    // Keeps a snapshot the page made (tolvexDesign.snapshot) of the load Load.
    void Keep(const QVariant& snapshot, int load);
    // The page's process is gone: the document is loaded again with the body kept.
    void RecoverFromLostProcess();
    // A key typed while the document comes back, kept to be done on it; false for any other event.
    bool KeptWhileRecovering(QEvent* event);
    // The script that makes a loaded document editable: design mode on, and
    // the body kept from a lost process put back.
    QString DesignModeScript();

    TCommonGui& gui_;
    TPageChannel* channel_;
    // Answers the address of the document shown, while it is shown.
    TPreviewContentHooks::THookHandle documentHook_;
    bool ready_ = false;
    // A document has loaded since the last LoadDocument: scripts reach it.
    bool loaded_ = false;
    // The number of the last LoadDocument: only its load starts.
    int pendingLoad_ = 0;
    // The number of the LoadDocument whose load started last.
    int startedLoad_ = 0;
    // What shows when the document does not start in time, and whether it shows.
    std::string fallback_;
    QUrl fallbackBase_;
    // The document of the last LoadDocument, loaded again when the page's process is lost.
    std::string document_;
    // The body's HTML as the page last showed it when read (since that
    // LoadDocument), and whether the user had edited it; put back into the
    // document loaded after the page's process was lost.
    std::optional<QString> keptBody_;
    // The selection with the kept body, and how many keys the page had handled then.
    QVariant keptCaret_;
    int keptDown_ = 0;
    // The page's number of the snapshot kept: each snapshot of a page has a higher one.
    int keptTaken_ = 0;
    // The script library the view puts into each document (also where the engine left it out).
    QString library_;
    // The keys passed to the page that edit or move the caret, each as the
    // page's command and the number of the key: those after the kept body
    // are done again on it when the process is lost.
    struct TTypedKey {
        int Down = 0;
        QVariantList Command;
    };
    std::vector<TTypedKey> typedKeys_;
    // The keys to do again on the kept body when the document shows after a lost process.
    QVariantList replayKeys_;
    // The document is loading again after a lost process: keys typed now join replayKeys_.
    bool recovering_ = false;
    bool editedSinceLoad_ = false;
    bool restoreKeptBody_ = false;
    // The page's process was lost this many times since the view was last ready.
    int lossesBeforeReady_ = 0;
    QTimer* keepTimer_ = nullptr;
    bool browseMode_ = false;
    static inline int defaultInitTimeoutMs_ = 10000;
    int initTimeoutMs_ = defaultInitTimeoutMs_;
    // Ticks while a document starts; the free time of the window's thread
    // since the load last made progress adds up in StalledMs.
    QTimer* initTimer_ = nullptr;
    QElapsedTimer sinceTick_;
    qint64 stalledMs_ = 0;
    // The keys passed to the engine since the document was loaded: all of
    // them, and those with text.
    struct TKeyCounts {
        int Down = 0;
        int Press = 0;
    } keysSent_;
    bool showBorders_ = false;
    bool canUndo_ = false;
    bool canRedo_ = false;
    // A question about the undo state is out; another follows its answer.
    bool undoStateAsked_ = false;
    bool undoStateAgain_ = false;
    QString lastFind_;
    QWebEnginePage::FindFlags lastFindFlags_;
    // False from the start of the destruction: the engine may answer late.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
