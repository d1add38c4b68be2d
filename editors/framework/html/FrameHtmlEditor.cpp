/*
 * Hosts the HTML editor widget that edits a page design's top and bottom parts, and moves their
 * text between the widget and the design object. InitControls builds the insertion commands and
 * the widget, wires its signals and restores the saved view options. Reading from the widget is
 * asynchronous, so WaitForRead runs a local event loop with a timeout; WasEdited and
 * StoreToObjects use it. When an answer does not come, ViewsUnread is set, and Save and StoreViews
 * turn that into an error instead of a silent loss of text. TrackChanges and EditedSinceLoad
 * separate the user's edits from changes caused by loading.
 */
#include "editors/framework/html/FrameHtmlEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogPageGeneration.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/Translation.h"
#include "catalog/Singletons.h"
#include "common/WellKnownIds.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/WindowWait.h"
#include "editors/framework/html/HtmlEditorWidget.h"
#include "editors/framework/html/HtmlInsertionCommands.h"
#include "publishing/HtmlImport.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/NameValueLines.h"
#include "editors/framework/EditorShell.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

TFrameHtmlEditor::TFrameHtmlEditor(TFrameSite& site)
{
    setObjectName("TFrameHtmlEditor");
    // The layout is made here so that InitControls can add the widget through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameHtmlEditor::~TFrameHtmlEditor() = default;

void TFrameHtmlEditor::InitControls()
{
    TItemEditingContext& context = *GetContext();
    THtmlInsertionCommands::TServices services;
    // HTML import is handled here. Every other dialog runs in the context on a copy of the lines,
    // and Pairs is replaced only when the dialog reports success.
    services.RunDialog = [this, &context](const std::string& name, TDialogParams& pairs) {
        if (name == "ImportHtmlData")
            return ImportHtmlData(pairs);
        std::vector<std::string> lines = pairs.Lines();
        if (!context.RunDialog(name, lines))
            return false;
        pairs = TDialogParams(std::move(lines));
        return true;
    };
    services.CatalogOption = [&context](int option) { return context.GetCatalogOption(option); };
    services.PageFileName = [&context](int itemId, int itemType) {
        return context.Services().Root.GetPageFileName(itemId, itemType, 0, true, &context.GetConnection(), "");
    };
    services.Gui = &context.Services().Gui;
    commands_ = std::make_unique<THtmlInsertionCommands>(services);
    // The widget is handed commands_.get(), so the commands are created before it.
    editor_ = new THtmlEditorWidget(context.Services().Gui, commands_.get(), this);
    editor_->OfferSourceEdit(SourceEditEnabled);
    layout()->addWidget(editor_);
    // Every change marks the frame modified, but only changes made outside a load count as edits
    // since load.
    connect(editor_, &THtmlEditorWidget::Modified, this, [this] {
        if (TrackChanges)
            EditedSinceLoad = true;
        SetModified();
    });
    connect(editor_, &THtmlEditorWidget::PartRestarted, this, [this](bool givenUp) {
        const TTranslation& texts = TTranslation::OrEnglish(::Translation);
        GetContext()->SetStatusText(
            0, givenUp ? texts.Translate("The design view stopped again and again before it could show the page: it "
                                         "shows why, read only, and Save keeps that part as it was last saved")
                       : texts.Translate("The design view stopped and was started again with the text typed in it"));
    });
    connect(editor_, &THtmlEditorWidget::EditSourceRequested, this, [this] {
        if (SourceEditEnabled)
            EditHtmlSource();
    });
    // The user's last choices; a new editor starts with them.
    TIniSettings& settings = context.Services().Root.Settings().IniSettings();
    // Both options start from the stored settings, and each later toggle is written back, so the
    // next editor opens with them.
    editor_->SetShowBorders(settings.GetBool(siHtmlEditorShowBorders, true));
    editor_->SetShowAllAttributes(settings.GetBool(siHtmlEditorShowAllAttributes, false));
    connect(editor_, &THtmlEditorWidget::ShowBordersChanged, this,
            [&settings](bool on) { settings.SetBool(siHtmlEditorShowBorders, on); });
    connect(editor_, &THtmlEditorWidget::ShowAllAttributesChanged, this,
            [&settings](bool on) { settings.SetBool(siHtmlEditorShowAllAttributes, on); });
    // An editor configured for the top of the page alone shows only that
    // part; both parts are still loaded and stored.
    if (GetUIEditor() && GetUIEditor()->GetParams().find("OnlyTop") != std::string::npos)
        ShowTopOnly();
    // PageStyle is left as it was when there is no catalog data.
    if (TCatalogData* data = context.Data())
        PageStyle = TDesignPageStyle::Of(GetObject("CommonWebPage"), context.GetItemType(),
                                         data->GetPageGeneration().GetTemplates(), data->GetCatalogCode(),
                                         context.GetConnection());
}

bool TFrameHtmlEditor::ImportHtmlData(TDialogParams& pairs)
{
    TItemEditingContext& context = *GetContext();
    TCatalogData* data = context.Data();
    if (!data)
        return false;
    TCommonGui& gui = context.Services().Gui;
    const TIniSettings& settings = context.Services().Root.Settings().IniSettings();
    // The pictures become image items at once, through the main connection:
    // the editing connection never holds the write lock while the user works.
    TAbstractDBConnection& main = data->GetConnectionFactory().GetConnection();
    THtmlImport import(gui, &data->GetFolders(), main, data->GetCatalogCode(), settings.GetString(siProxyName),
                       settings.GetInteger(siProxyPort, 0));
    // Flags are compared with an exact "yes", unlike TDialogParams::IsYes; pictures are imported
    // unless DontImportImages is "yes".
    const bool images = pairs.Value("DontImportImages") != "yes";
    std::string html;
    try {
        if (pairs.Value("FromWeb") != "yes") {
            if (!import.FromFile(images, html))
                return false;
        } else {
            std::string url;
            bool removeScripts = false;
            // A cancelled question, or text that is not a web address, ends the import without a
            // result.
            if (!THtmlImport::AskWebPage(gui, url, removeScripts) || !THtmlImport::IsWebAddress(url))
                return false;
            // The page is fetched as a run of the runner window, with its log;
            // without one (no program around) it is fetched here.
            std::vector<std::string> params{"URL=" + url};
            if (removeScripts)
                params.push_back("RemoveScripts=yes");
            if (images)
                params.push_back("ImportImages=yes");
            TEditorShell* shell = context.Services().Shell;
            // An empty optional means the page is fetched here, whether there is no shell or the
            // shell returns none. Otherwise the run answers in params, read back as its HtmlData
            // line, and a failed run or an empty page ends the import.
            if (const std::optional<bool> ran = shell ? shell->RunHtmlPageImport(params, main) : std::nullopt) {
                html = ValueOfName(params, "HtmlData");
                if (!*ran || html.empty())
                    return false;
            } else if (!import.ReadPage(url, removeScripts, images, html)) {
                return false;
            }
        }
    } catch (const ETolvexException& error) {
        // Import errors are shown to the user and end the import with no result.
        gui.ShowError(error.what(), false);
        return false;
    }
    // Only a successful import writes HtmlData back for the caller.
    pairs.Set("HtmlData", html);
    return true;
}

void TFrameHtmlEditor::ShowTopOnly() { editor_->ShowTopOnly(); }

void TFrameHtmlEditor::LoadFromObjects(bool)
{
    TrackChanges = false;
    EditedSinceLoad = false;
    // Without the design object the parts keep what they show (empty parts the first time).
    TAbstractCObject* design = GetObject(kCommonDesignClass);
    // Without the design object, the first load shows empty parts and later loads keep the text
    // already shown.
    if (design || !partsLoaded_) {
        const std::string& lang = ContentLangCode();
        editor_->LoadParts(design ? design->GetLangString("TopHTMLValue", lang, 0) : "",
                           design ? design->GetLangString("BottomHTMLValue", lang, 0) : "", PageStyle.Css,
                           PageStyle.BackgroundFile, lang);
        partsLoaded_ = true;
    }
    TrackChanges = true;
}

bool TFrameHtmlEditor::WaitForRead(const std::function<void(std::function<void()>)>& read)
{
    // The wait keeps this frame and the whole editor on the stack: the
    // user's clicks and keys wait for its end, and so does whatever would
    // open another item meanwhile.
    const TWindowWait waiting;
    constexpr QEventLoop::ProcessEventsFlags kNoInput = QEventLoop::ExcludeUserInputEvents;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // One timer covers both the wait for Ready and the wait for the answer, so together they last
    // at most readTimeoutMs_.
    timeout.start(readTimeoutMs_);
    if (!editor_->IsReady()) {
        QObject::connect(editor_, &THtmlEditorWidget::Ready, &loop, &QEventLoop::quit);
        // User input is held back while the loop runs, but other events, such as the widget's
        // answer, still arrive.
        loop.exec(kNoInput);
        if (!editor_->IsReady())
            return false;
    }
    // 0 waiting, 1 answered, 2 given up: a late answer then leaves the loop alone.
    auto state = std::make_shared<int>(0);
    // If read answers at once, state is 1 before exec and the loop is skipped. The state check
    // comes before loop.quit, so an answer after the timeout never touches the finished loop.
    read([state, &loop] {
        if (*state == 2)
            return;
        *state = 1;
        loop.quit();
    });
    if (*state == 0)
        loop.exec(kNoInput);
    // A state still at 0 here means the timer ended the loop.
    if (*state == 0)
        *state = 2;
    return *state == 1;
}

bool TFrameHtmlEditor::WasEdited()
{
    if (EditedSinceLoad)
        return true;
    // Views still loading show nothing the user could have changed.
    if (!editor_->IsReady())
        return false;
    auto edited = std::make_shared<bool>(false);
    if (!WaitForRead([&](std::function<void()> finished) {
            editor_->ReadEdited([edited, finished](bool answer) {
                *edited = answer;
                finished();
            });
        })) {
        // Unknown: a frame the user changed cannot be taken as stored.
        if (IsModified())
            ViewsUnread = true;
        return false;
    }
    // The answer is cached, so after a true result later calls skip the wait until the next load
    // resets it.
    return EditedSinceLoad = *edited;
}

void TFrameHtmlEditor::StoreToObjects(bool)
{
    // Nothing is stored when the views were not edited, so merely viewing the design leaves it
    // untouched.
    if (!editor_ || !WasEdited())
        return;
    TAbstractCObject* design = GetObject(kCommonDesignClass);
    const std::string lang = ContentLangCode();
    if (!design || lang.empty())
        return;
    auto parts = std::make_shared<std::pair<std::string, std::string>>();
    if (!WaitForRead([&](std::function<void()> finished) {
            editor_->ReadParts([parts, finished](const std::string& top, const std::string& bottom) {
                *parts = {top, bottom};
                finished();
            });
        })) {
        // The parts are left as stored; Save or StoreViews reports the unread views.
        ViewsUnread = true;
        return;
    }
    // A part that shows its start-up error keeps the stored text.
    if (editor_->IsPartEditable(true))
        design->SetLangString("TopHTMLValue", lang, parts->first, 0);
    if (editor_->IsPartEditable(false))
        design->SetLangString("BottomHTMLValue", lang, parts->second, 0);
}

bool TFrameHtmlEditor::Save()
{
    // Cleared first, so only reads that fail during this save count.
    ViewsUnread = false;
    if (!TTolvexFrameEditor::Save())
        return false;
    if (!ViewsUnread)
        return true;
    // The text the views show is not in the objects: the save must not go on without it.
    ShowViewsUnread();
    // The frame stays modified and the widget is marked as the invalid control, so the save can be
    // retried.
    SetModified();
    GetUIEditor()->SetInvalidControl(editor_);
    return false;
}

bool TFrameHtmlEditor::StoreViews()
{
    ViewsUnread = false;
    StoreToObjects(false);
    if (ViewsUnread)
        ShowViewsUnread();
    // False tells callers such as EditHtmlSource not to go on with stale stored text.
    return !ViewsUnread;
}

void TFrameHtmlEditor::ShowViewsUnread()
{
    GetContext()->Services().Gui.ShowError(
        "The design view did not answer in time, so its text was not stored. Wait a moment and try again.");
}

void TFrameHtmlEditor::EditHtmlSource()
{
    TAbstractCObject* design = GetObject(kCommonDesignClass);
    if (!design)
        return;
    TCatalogData* data = GetContext()->Data();
    if (!data || !StoreViews())
        return;
    // The member follows the part the user is in: the bottom view edits BottomHTMLValue, and any
    // other view edits the top.
    const char* member = editor_->ActiveView() == editor_->BottomView() ? "BottomHTMLValue" : "TopHTMLValue";
    if (!commands_->EditHtmlSource(*design, member, data->GetLanguages()))
        return;
    SetModified();
    // Reloads the parts from the design so they show what the source editor saved.
    LoadFromObjects(false);
}
