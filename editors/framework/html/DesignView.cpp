#include "editors/framework/html/DesignView.h"

#include "common/CommonGui.h"
#include "editors/framework/html/WebScript.h"
#include "editors/framework/html/DesignDocument.h"
#include "editors/framework/html/DesignPage.h"
#include "editors/framework/html/PageChannel.h"
#include "generation/ui/PreviewScheme.h"
#include "gui/UiText.h"
#include "gui/WindowWait.h"

#include <QAction>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <algorithm>

using UiText::Q;

namespace {

// How long a read waits for keys the engine has not handled yet.
constexpr int kKeysWaitMs = 2000;
// The step of the start-up time's count.
constexpr int kInitTickMs = 100;
// How many times in a row a document may lose its page's process before it is ready.
constexpr int kLossesBeforeGivingUp = 3;
// How soon after the last edit the page's body is read and kept.
constexpr int kKeepBodyAfterEditMs = 300;
constexpr int kKeysPollMs = 10;

// A key whose text the page receives as a keypress as well.
bool HasKeyPress(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// A key press that changes the document when design mode takes it: text,
// the keys that delete or break lines, and the clipboard and undo shortcuts.
bool IsEditingKey(const QKeyEvent& key)
{
    for (QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
                                           QKeySequence::Redo})
        if (key.matches(edit))
            return true;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    return HasKeyPress(key);
}

// The page's command that does again what a key did to the document or its
// caret ("insertText" with the key's text, "delete", "move" …); empty for a
// key that is not done again (a shortcut, Tab).
QVariantList PageCommandOfKey(const QKeyEvent& key)
{
    const bool control = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const auto move = [shift](const char* direction, const char* granularity) {
        return QVariantList{QStringLiteral("move"), shift ? QStringLiteral("extend") : QStringLiteral("move"),
                            QString::fromLatin1(direction), QString::fromLatin1(granularity)};
    };
    switch (key.key()) {
    case Qt::Key_Backspace:
        return {QStringLiteral("delete")};
    case Qt::Key_Delete:
        return {QStringLiteral("forwardDelete")};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {shift ? QStringLiteral("insertLineBreak") : QStringLiteral("insertParagraph")};
    case Qt::Key_Left:
        return move("backward", control ? "word" : "character");
    case Qt::Key_Right:
        return move("forward", control ? "word" : "character");
    case Qt::Key_Up:
        return move("backward", "line");
    case Qt::Key_Down:
        return move("forward", "line");
    case Qt::Key_Home:
        return move("backward", "lineboundary");
    case Qt::Key_End:
        return move("forward", "lineboundary");
    default:
        break;
    }
    if (!control && HasKeyPress(key))
        return {QStringLiteral("insertText"), key.text()};
    return {};
}

// A value as a script literal.
QString ScriptLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    return QString::fromUtf8(
        QJsonDocument::fromVariant(QVariantList{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1));
}

// Reads what the program keeps of the page (tolvexDesign.snapshot).
const QString kSnapshotScript = QStringLiteral(
    "typeof tolvexDesign === 'undefined' ? {body: document.body ? document.body.innerHTML : null} "
    ": tolvexDesign.snapshot()");

}  // namespace

TDesignView::TDesignView(TCommonGui& gui, QWidget* parent) : QWebEngineView(parent), gui_(gui)
{
    setPage(new TDesignPage(this));
    for (QObject* child : children())
        child->installEventFilter(this);
    QWebEngineSettings* settings = page()->settings();
    // The page's scripts stay inert; the program's own world still runs.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    QWebEngineScript library;
    library.setName(QStringLiteral("tolvexDesignLibrary"));
    library.setWorldId(QWebEngineScript::ApplicationWorld);
    library.setInjectionPoint(QWebEngineScript::DocumentCreation);
    library.setRunsOnSubFrames(false);
    library_ = WebScript("designLibrary.js");
    library.setSourceCode(library_);
    page()->scripts().insert(library);
    channel_ = new TPageChannel(*page(), QStringLiteral("tolvexDesign"), WebScript("designMode.js"), this);
    // Each edit and each move of the selection comes with the page as it is
    // then: that is what a lost page process brings back.
    connect(channel_, &TPageChannel::Posted, this, [this](const QString& kind, const QString&, const QVariant& value) {
        Keep(value, pendingLoad_);
        if (kind == QLatin1String("selection"))
            emit SelectionChanged();
        else
            emit Modified();
    });
    connect(this, &TDesignView::Modified, this, [this] {
        editedSinceLoad_ = true;
        keepTimer_->start();
        ReadUndoState();
    });
    // An edit the page reports no input for (a table command of the
    // program's) is read a moment later.
    keepTimer_ = new QTimer(this);
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(kKeepBodyAfterEditMs);
    connect(keepTimer_, &QTimer::timeout, this, [this] { KeepBody(); });
    connect(page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (*alive_ && status != QWebEnginePage::NormalTerminationStatus)
                    RecoverFromLostProcess();
            });
    // The start-up time counts while the engine makes no progress: a busy
    // computer that loads slowly still gets its document.
    // Only the time the window's thread was free counts: the engine's side
    // of a load runs on that thread too, so while a long step of ours holds
    // it (a catalog reopened after a conversion) the document cannot start,
    // and a plain timer would find the start-up time gone the moment the
    // step ends, before the engine had a turn. A tick that comes late counts
    // as two ticks at the most.
    initTimer_ = new QTimer(this);
    initTimer_->setInterval(kInitTickMs);
    connect(initTimer_, &QTimer::timeout, this, [this] {
        stalledMs_ += std::min<qint64>(sinceTick_.restart(), 2 * kInitTickMs);
        if (stalledMs_ >= initTimeoutMs_) {
            initTimer_->stop();
            ShowFallback();
        }
    });
    connect(this, &QWebEngineView::loadProgress, this, [this] {
        if (initTimer_->isActive())
            StartInitTimer();
    });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // The end of a document's load that a later LoadDocument replaced
        // (its own load not started yet) makes nothing ready.
        const int load = startedLoad_;
        if (load != pendingLoad_)
            return;
        if (browseMode_) {
            // The fallback is read only; the end of the load it cut short counts not.
            if (!ok)
                return;
            loaded_ = true;
            RunScript(QStringLiteral("document.designMode = 'off'; true"), [this, load](const QVariant&) {
                if (load != pendingLoad_ || ready_)
                    return;
                ready_ = true;
                emit Ready();
            });
            return;
        }
        // Design mode is switched on by the document-ready script; the
        // channel answers once it is connected.
        loaded_ = true;
        SetShowBorders(showBorders_);
        RunScript(DesignModeScript(), [this, load](const QVariant&) {
            if (load != pendingLoad_)
                return;
            initTimer_->stop();
            lossesBeforeReady_ = 0;
            ready_ = true;
            ReadUndoState();
            emit Ready();
        });
    });
}

void TDesignView::Undo()
{
    // Asked again even when nothing was undone: the state shown was out of date.
    ExecCommand("undo", {}, [this](bool) { ReadUndoState(); });
}

void TDesignView::Redo()
{
    ExecCommand("redo", {}, [this](bool) { ReadUndoState(); });
}

void TDesignView::ReadUndoState()
{
    if (undoStateAsked_) {
        undoStateAgain_ = true;
        return;
    }
    undoStateAsked_ = true;
    RunScriptAfterKeys(QStringLiteral("[document.queryCommandEnabled('undo'), document.queryCommandEnabled('redo')]"),
                       [this](const QVariant& result) {
                           undoStateAsked_ = false;
                           const QVariantList state = result.toList();
                           const bool canUndo = state.size() == 2 && state[0].toBool();
                           const bool canRedo = state.size() == 2 && state[1].toBool();
                           if (canUndo != canUndo_ || canRedo != canRedo_) {
                               canUndo_ = canUndo;
                               canRedo_ = canRedo;
                               UndoStateChanged();
                           }
                           if (undoStateAgain_) {
                               undoStateAgain_ = false;
                               ReadUndoState();
                           }
                       });
}

void TDesignView::LoadDocument(const std::string& document, const QUrl& base, const std::string& fallback)
{
    ready_ = false;
    loaded_ = false;
    browseMode_ = false;
    initTimer_->stop();
    fallback_ = fallback;
    fallbackBase_ = base;
    document_ = document;
    lossesBeforeReady_ = 0;
    keptBody_.reset();
    keptCaret_ = {};
    keptDown_ = 0;
    keptTaken_ = 0;
    typedKeys_.clear();
    replayKeys_.clear();
    recovering_ = false;
    editedSinceLoad_ = false;
    restoreKeptBody_ = false;
    keepTimer_->stop();
    keysSent_ = {};
    // A new document has no history; an answer about the old one counts no more.
    canUndo_ = canRedo_ = false;
    undoStateAsked_ = undoStateAgain_ = false;
    UndoStateChanged();
    documentHook_.Reset();
    // The engine sets up a view's page on its first load, tens of
    // milliseconds on the window's thread: the load starts from the event
    // queue, so that an editor opening (with a catalog opening around it)
    // ends before it. The view is not ready until the document has loaded,
    // and a later document replaces one that has not started yet.
    const int load = ++pendingLoad_;
    QTimer::singleShot(0, this, [this, load, document, base] {
        if (load == pendingLoad_)
            StartLoad(document, base);
    });
}

void TDesignView::StartLoad(const std::string& document, const QUrl& base)
{
    startedLoad_ = pendingLoad_;
    if (!fallback_.empty())
        StartInitTimer();
    if (base.scheme().toLatin1() != PreviewSchemeName() ||
        !page()->profile()->urlSchemeHandler(PreviewSchemeName())) {
        // Nothing serves the preview scheme here: the document is handed
        // over directly (its pictures then do not show).
        setHtml(Q(document), base);
        return;
    }
    static int loads = 0;
    QUrl address = base;
    address.setQuery(QStringLiteral("load=%1").arg(++loads));
    const std::string url = address.toString(QUrl::FullyEncoded).toStdString();
    auto content = std::make_shared<const std::string>(document);
    documentHook_ = TPreviewContentHooks::Global().Install(
        [url, content](const std::string& asked) -> std::optional<std::string> {
            if (asked != url)
                return std::nullopt;
            return *content;
        });
    load(address);
}

void TDesignView::StartInitTimer()
{
    stalledMs_ = 0;
    sinceTick_.start();
    initTimer_->start();
}

void TDesignView::ShowFallback()
{
    if (startedLoad_ != pendingLoad_ || ready_ || browseMode_ || fallback_.empty())
        return;
    browseMode_ = true;
    loaded_ = false;
    startedLoad_ = ++pendingLoad_;
    documentHook_.Reset();
    setHtml(Q(fallback_), fallbackBase_);
}

QString TDesignView::DesignModeScript()
{
    // The engine inserts a typed character only where an element has focus.
    // A document loaded while the view already had the keyboard (the next
    // language after a save) gets none by itself: it would show a caret and
    // drop every key. The body takes focus; a restore below moves the caret.
    QString script = QStringLiteral("document.designMode = 'on';"
                                    "if (document.body && !document.querySelector(':focus'))"
                                    " document.body.focus({preventScroll: true});");
    // The library and the channel's script, where the engine left them out
    // of this document (the first one of a new page in a running process):
    // without them nothing the page does would be kept or counted.
    script = QStringLiteral("if (typeof tolvexDesign === 'undefined') {\n") + library_ +
             QStringLiteral("\n}\n") + channel_->ScriptIfMissing() + script;
    if (restoreKeptBody_ && keptBody_) {
        restoreKeptBody_ = false;
        // From here the page takes the keys itself, after the ones done again.
        recovering_ = false;
        script += QStringLiteral("tolvexDesign.restore(") +
                  Q(TDesignDocument::ScriptString(keptBody_->toUtf8().toStdString())) + QStringLiteral(", ") +
                  ScriptLiteral(keptCaret_) + QStringLiteral(", ") + ScriptLiteral(replayKeys_) + QStringLiteral(");");
        if (editedSinceLoad_)
            script += QStringLiteral("window.tolvexEdited = true;");
    }
    return script + QStringLiteral("true");
}

void TDesignView::KeepBody()
{
    if (!ready_ || browseMode_)
        return;
    const int load = pendingLoad_;
    RunScriptAfterKeys(kSnapshotScript, [this, load](const QVariant& result) { Keep(result, load); });
}

void TDesignView::Keep(const QVariant& snapshot, int load)
{
    const QVariantMap page = snapshot.toMap();
    const QVariant body = page.value(QStringLiteral("body"));
    if (load != pendingLoad_ || !ready_ || browseMode_ || !body.isValid() || body.isNull())
        return;
    // Snapshots come by two ways (the page's reports and the program's own
    // reads) that may overtake each other: an older one than the one kept
    // would put back a caret the user has left.
    const QVariant taken = page.value(QStringLiteral("taken"));
    if (taken.isValid()) {
        if (taken.toInt() <= keptTaken_)
            return;
        keptTaken_ = taken.toInt();
    }
    keptBody_ = body.toString();
    keptCaret_ = page.value(QStringLiteral("caret"));
    keptDown_ = page.value(QStringLiteral("down")).toInt();
    // The keys the page had handled are in the body, and so are the keys done again after a lost process.
    std::erase_if(typedKeys_, [this](const TTypedKey& key) { return key.Down <= keptDown_; });
    replayKeys_.clear();
}

void TDesignView::RecoverFromLostProcess()
{
    // A document whose page ends its process again and again before it is
    // ready is given up: the start-up error shows, read only.
    if (++lossesBeforeReady_ > kLossesBeforeGivingUp && !fallback_.empty()) {
        initTimer_->stop();
        browseMode_ = true;
        recovering_ = false;
        ready_ = false;
        loaded_ = false;
        startedLoad_ = ++pendingLoad_;
        documentHook_.Reset();
        setHtml(Q(fallback_), fallbackBase_);
        emit RenderProcessLost(true);
        return;
    }
    // A view that shows its start-up error tries its document again. The
    // keys typed after the kept body are done again on it: the page may have
    // had no time to send it after them, or even to handle them.
    const std::optional<QString> kept = browseMode_ ? std::nullopt : keptBody_;
    const QVariant caret = keptCaret_;
    QVariantList replay = replayKeys_;
    for (const TTypedKey& key : typedKeys_)
        if (key.Down > keptDown_)
            replay.push_back(key.Command);
    const bool edited = editedSinceLoad_;
    const int losses = lossesBeforeReady_;
    LoadDocument(document_, fallbackBase_, fallback_);
    lossesBeforeReady_ = losses;
    keptBody_ = kept;
    if (kept) {
        keptCaret_ = caret;
        replayKeys_ = replay;
    }
    editedSinceLoad_ = edited && kept.has_value();
    restoreKeptBody_ = kept.has_value();
    recovering_ = kept.has_value();
    emit RenderProcessLost(false);
}

void TDesignView::RunScript(const QString& script, std::function<void(const QVariant&)> done)
{
    // The answer arrives inside one of the engine's own tasks, and the engine
    // runs nothing else until that task returns. What Done does (a modal
    // dialog, a message box, a wait for another answer) would then freeze
    // every page of the program, so Done runs from Qt's queue instead.
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [this, alive = alive_, done](const QVariant& result) {
                              if (!*alive || !done)
                                  return;
                              QMetaObject::invokeMethod(
                                  this,
                                  [alive, done, result] {
                                      if (*alive)
                                          done(result);
                                  },
                                  Qt::QueuedConnection);
                          });
}

void TDesignView::ReadEdited(std::function<void(bool)> done)
{
    RunScriptAfterKeys(QStringLiteral("window.tolvexEdited === true"),
                       [done](const QVariant& result) { done(result.toBool()); });
}

void TDesignView::RunScriptAfterKeys(const QString& script, std::function<void(const QVariant&)> done)
{
    WhenKeysHandled(QDeadlineTimer(kKeysWaitMs), [this, script, done] { RunScript(script, done); });
}

void TDesignView::WhenKeysHandled(QDeadlineTimer deadline, std::function<void()> done)
{
    const TKeyCounts sent = keysSent_;
    RunScript(QStringLiteral("window.tolvexKeys ? [window.tolvexKeys.down, window.tolvexKeys.press] : [0, 0]"),
              [this, sent, deadline, done](const QVariant& result) {
                  const QVariantList handled = result.toList();
                  const bool caughtUp = handled.size() == 2 && handled[0].toInt() >= sent.Down &&
                                        handled[1].toInt() >= sent.Press;
                  // A key the engine never passes on to the page must not hold the read up for good.
                  if (caughtUp || deadline.hasExpired()) {
                      done();
                      return;
                  }
                  QTimer::singleShot(kKeysPollMs, this, [this, deadline, done] { WhenKeysHandled(deadline, done); });
              });
}

bool TDesignView::KeptWhileRecovering(QEvent* event)
{
    // Keys typed while the document comes back after a lost process are
    // kept and done on it once it shows: the page loading now would drop them.
    if (!recovering_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        QVariantList command = PageCommandOfKey(key);
        if (!command.isEmpty())
            replayKeys_.push_back(std::move(command));
        if (IsEditingKey(key))
            editedSinceLoad_ = true;
    }
    event->accept();
    return true;
}

bool TDesignView::event(QEvent* event)
{
    // While the page's process is gone the keys may come to the view itself.
    if (KeptWhileRecovering(event))
        return true;
    // The engine's input widget comes and goes with the page: every child
    // of the view has its keys watched.
    if (event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    return QWebEngineView::event(event);
}

bool TDesignView::eventFilter(QObject* watched, QEvent* event)
{
    // The page reports an edit only after the engine has handled the key,
    // which may be after the user pressed Save: a key that edits counts at once.
    if (KeptWhileRecovering(event))
        return true;
    if (event->type() == QEvent::KeyPress && ready_ && !browseMode_) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        ++keysSent_.Down;
        if (HasKeyPress(key))
            ++keysSent_.Press;
        QVariantList command = PageCommandOfKey(key);
        if (!command.isEmpty())
            typedKeys_.push_back({keysSent_.Down, std::move(command)});
        if (IsEditingKey(key))
            emit Modified();
    }
    return QWebEngineView::eventFilter(watched, event);
}

void TDesignView::ReadBodyHtml(std::function<void(const std::string&)> done)
{
    const int load = pendingLoad_;
    RunScriptAfterKeys(kSnapshotScript, [this, load, done](const QVariant& result) {
        Keep(result, load);
        done(TDesignDocument::StoredBody(result.toMap().value(QStringLiteral("body")).toString().toUtf8().toStdString()));
    });
}

void TDesignView::InsertHtml(const std::string& html, std::function<void(bool)> done)
{
    if (html.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (done)
            done(false);
        return;
    }
    RunScript(Q(TDesignTable::InsertHtmlScript(html)), [this, done](const QVariant& result) {
        const bool ok = result.toBool();
        if (ok)
            emit Modified();
        else
            gui_.ShowError("Cannot execute the task");
        if (done)
            done(ok);
    });
}

void TDesignView::ExecCommand(const std::string& command, const std::string& value, std::function<void(bool)> done)
{
    const std::string script = "document.execCommand(" + TDesignDocument::ScriptString(command) + ", false, " +
                               TDesignDocument::ScriptString(value) + ")";
    RunScript(Q(script), [this, done](const QVariant& result) {
        const bool ok = result.toBool();
        if (ok)
            emit Modified();
        if (done)
            done(ok);
    });
}

void TDesignView::RunEditScript(const QString& script, std::function<void(bool)> done)
{
    RunScript(script, [this, done](const QVariant& result) {
        const bool changed = result.toBool();
        if (changed)
            emit Modified();
        if (done)
            done(changed);
    });
}

void TDesignView::RunTableCommand(TTableCommand command, std::function<void(bool)> done)
{
    RunEditScript(Q(TDesignTable::CommandScript(command)), std::move(done));
}

void TDesignView::ReadSelectionStatus(std::function<void(const TDesignSelectionStatus&)> done)
{
    RunScript(Q(TDesignTable::StatusScript()), [this, done](const QVariant& result) {
        const QVariantMap found = result.toMap();
        TDesignSelectionStatus status;
        status.Type = found.value(QStringLiteral("type"), QStringLiteral("None")).toString().toStdString();
        status.Tag = found.value(QStringLiteral("tag")).toString().toStdString();
        status.Image = found.value(QStringLiteral("image")).toString().toStdString();
        status.InCell = found.value(QStringLiteral("inCell")).toBool();
        status.CanMerge = found.value(QStringLiteral("canMerge")).toBool();
        status.Link = found.value(QStringLiteral("link")).toBool();
        status.CanUndo = CanUndo();
        status.CanPaste = page()->action(QWebEnginePage::Paste)->isEnabled();
        done(status);
    });
}

void TDesignView::SetShowBorders(bool on)
{
    showBorders_ = on;
    // Before its document has loaded the view only keeps the choice: the
    // load applies it, and a script run on a view that has shown nothing
    // yet would make the engine set up its page there and then, on the
    // window's thread, while the editor is being built.
    if (loaded_)
        RunScript(WebScript("showBorders.js") + (on ? QStringLiteral("(true)") : QStringLiteral("(false)")));
}

bool TDesignView::FindText(const QString& text, bool down, bool matchCase)
{
    QWebEnginePage::FindFlags flags;
    if (!down)
        flags |= QWebEnginePage::FindBackward;
    if (matchCase)
        flags |= QWebEnginePage::FindCaseSensitively;
    // A new search (other text or options) starts afresh; the same one goes
    // on to the next occurrence.
    if (text != lastFind_ || flags != lastFindFlags_)
        page()->findText(QString());
    lastFind_ = text;
    lastFindFlags_ = flags;
    // The engine answers soon; the answer may also come after the wait.
    struct TAnswer {
        bool done = false;
        bool found = false;
        QEventLoop loop;
    };
    auto answer = std::make_shared<TAnswer>();
    page()->findText(text, flags, [answer](const QWebEngineFindTextResult& result) {
        answer->found = result.numberOfMatches() > 0;
        answer->done = true;
        answer->loop.quit();
    });
    if (!answer->done) {
        const TWindowWait waiting;
        QTimer::singleShot(3000, &answer->loop, &QEventLoop::quit);
        answer->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer->found;
}

void TDesignView::contextMenuEvent(QContextMenuEvent* event)
{
    emit ContextMenuRequested(event->globalPos());
    event->accept();
}

TDesignView::~TDesignView()
{
    // Nothing of this view is reached while the page goes: no late answers,
    // no late load signal, and the channel leaves first.
    *alive_ = false;
    disconnect(this, &QWebEngineView::loadFinished, this, nullptr);
    delete channel_;
}
