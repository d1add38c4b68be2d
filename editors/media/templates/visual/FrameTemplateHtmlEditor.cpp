/*
 * Shows a template's XSL as an editable HTML design in a web view, with a toolbar of editing
 * commands, a property grid for the selected element and a read-only box holding that element's
 * inner HTML. Show loads the XSL into TTemplateDesignModel and displays its document. When the
 * view reports Ready, the page's tree is read back and checked by the model, whose state then
 * decides what is enabled. Edits in the view and through the grid set edited_ and mark the item
 * modified. StoreToObjects later reads the tree synchronously, converts it to XSL and writes it
 * into the XmlData object; refusal_ carries the reason for a failed store to Save and CanLeaveTab.
 */
#include "editors/media/templates/visual/FrameTemplateHtmlEditor.h"

#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/WellKnownIds.h"
#include "editors/framework/EditorParams.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/WindowWait.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/media/templates/visual/DesignTreeJson.h"
#include "editors/media/templates/visual/TemplatePropertyGrid.h"
#include "editors/framework/html/WebScript.h"
#include "editors/framework/html/DesignPage.h"
#include "editors/framework/html/DesignView.h"
#include "gui/UiText.h"
#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

namespace {

// These name the item object and member that hold the template's XSL. SourceCode reads them and
// StoreToObjects writes them.
constexpr const char* kXmlDataClass = "XmlData";
constexpr const char* kSourceMember = "SourceCode";

}  // namespace

TFrameTemplateHtmlEditor::TFrameTemplateHtmlEditor(TFrameSite& site)
{
    setObjectName("TFrameTemplateHtmlEditor");
    // The layout is created here because InitControls adds every widget through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TQtFrameSite::PlaceInto(site, this);
}

TFrameTemplateHtmlEditor::~TFrameTemplateHtmlEditor() = default;

void TFrameTemplateHtmlEditor::InitControls()
{
    // InitControls creates the toolbar, view, grid and source box. Show, ApplyState and
    // ShowElement use them without null checks, so InitControls must run first.
    TItemEditingContext& context = *GetContext();
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName("tbTemplateHtml");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The buttons show a short text, in groups; the whole caption is the tool tip.
    const auto add = [this](const char* caption, const char* name, const char* shortText) {
        QAction* action = toolbar_->addAction(tr(caption));
        action->setObjectName(name);
        action->setToolTip(tr(caption));
        action->setIconText(tr(shortText));
        return action;
    };
    // The font and style buttons have no action of their own: a template's
    // fonts and styles come from its style sheets.
    QAction* font = add("Select Font", "actSelectFont", "Font");
    font->setEnabled(false);
    font->setToolTip(tr("Select Font: the fonts of the pages come from the font scheme chosen in the master "
                        "template's properties"));
    QAction* style = add("Style", "actStyle", "Style");
    style->setEnabled(false);
    style->setToolTip(tr("Style: the colours of the pages come from the colour scheme chosen in the master "
                         "template's properties"));
    toolbar_->addSeparator();
    struct TCommand {
        const char* Caption;
        const char* Name;
        const char* ShortText;
        const char* Command;
        QKeySequence Keys;
    };
    // Each command goes through RunCommand, which ignores it unless the design is editable.
    // Shortcuts are limited to this frame and its children, so they do not fire while focus is
    // elsewhere.
    for (const TCommand& c : {TCommand{"Bold", "actBold", "B", "bold", QKeySequence::Bold},
                              TCommand{"Italic", "actItalic", "I", "italic", QKeySequence::Italic},
                              TCommand{"Underline", "actUnderline", "U", "underline", QKeySequence::Underline},
                              TCommand{"Align Left", "actAlignLeft", "Left", "justifyLeft", {}},
                              TCommand{"Center", "actCenter", "Center", "justifyCenter", {}},
                              TCommand{"Align Right", "actAlignRight", "Right", "justifyRight", {}},
                              TCommand{"Numbered List", "actOrderedList", "1. 2.", "insertOrderedList", {}},
                              TCommand{"Bulleted List", "actUnorderedList", "\u2022 List", "insertUnorderedList", {}}}) {
        QAction* action = add(c.Caption, c.Name, c.ShortText);
        if (!c.Keys.isEmpty()) {
            action->setShortcut(c.Keys);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        const char* command = c.Command;
        // command points into a string literal, so capturing the pointer stays valid after the
        // loop's temporary TCommand is gone.
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // B, I and U look like what they do.
        if (QWidget* button = toolbar_->widgetForAction(action); button && c.ShortText[1] == '\0') {
            QFont font = button->font();
            font.setBold(c.ShortText[0] == 'B');
            font.setItalic(c.ShortText[0] == 'I');
            font.setUnderline(c.ShortText[0] == 'U');
            button->setFont(font);
        }
        // Comparing through std::string compares the text rather than the pointers. The separators
        // close the character, alignment and list groups.
        if (c.Command == std::string("underline") || c.Command == std::string("justifyRight") ||
            c.Command == std::string("insertUnorderedList"))
            toolbar_->addSeparator();
    }
    QAction* picture = add("Insert Picture", "actInsertPicture", "Picture");
    connect(picture, &QAction::triggered, this, [this] { InsertPicture(); });
    toolbar_->addSeparator();
    // The design becomes the template's XSL with the item's save; from the
    // bar once the button's own call has returned, as the main Save does.
    QAction* save = add("Save", "actSaveDesign", "Save");
    connect(save, &QAction::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] { SaveDesign(); });
    });
    layout()->addWidget(toolbar_);

    status_ = new QLabel(this);
    status_->setObjectName("lblTemplateState");
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setMargin(6);
    status_->setStyleSheet("QLabel { background: #fff4ce; color: #3b2f00; border-bottom: 1px solid #e0c060; }");
    status_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    status_->hide();
    layout()->addWidget(status_);

    // The design on the left, the selected element's properties on the
    // right, its source code below both.
    auto* rows = new QSplitter(Qt::Vertical, this);
    rows->setObjectName("splTemplateSource");
    rows->setChildrenCollapsible(false);
    auto* columns = new QSplitter(Qt::Horizontal, rows);
    columns->setObjectName("splTemplateProperties");
    columns->setChildrenCollapsible(false);
    view_ = new TDesignView(context.Services().Gui, columns);
    view_->setObjectName("TemplateDesignView");
    // Links clicked in the design are decided by FollowLink. If the page is not a TDesignPage, no
    // hook is set.
    if (auto* page = qobject_cast<TDesignPage*>(view_->page()))
        page->FollowLink = [this](const QUrl& url) { return FollowLink(url); };
    grid_ = new TTemplatePropertyGrid(columns);
    columns->addWidget(view_);
    columns->addWidget(grid_);
    columns->setStretchFactor(0, 1);
    columns->setStretchFactor(1, 0);
    columns->setSizes({700, 260});

    auto* sourceBox = new QWidget(rows);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->setContentsMargins(4, 4, 4, 4);
    sourceLayout->setSpacing(2);
    auto* sourceCaption = new QLabel(tr("Element Source Code"), sourceBox);
    source_ = new QPlainTextEdit(sourceBox);
    source_->setObjectName("edtElementSource");
    source_->setReadOnly(true);
    source_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    sourceCaption->setBuddy(source_);
    sourceLayout->addWidget(sourceCaption);
    sourceLayout->addWidget(source_, 1);
    rows->addWidget(columns);
    rows->addWidget(sourceBox);
    rows->setStretchFactor(0, 1);
    rows->setStretchFactor(1, 0);
    rows->setSizes({520, 110});
    static_cast<QVBoxLayout*>(layout())->addWidget(rows, 1);

    connect(grid_, &TTemplatePropertyGrid::ValueEdited, this,
            [this](int row, const QString& value) { WriteProperty(row, value); });
    // Selection changes are coalesced: each one restarts a 50 ms single-shot timer, so ReadElement
    // runs once after a burst of changes.
    auto* selection = new QTimer(this);
    selection->setSingleShot(true);
    selection->setInterval(50);
    connect(selection, &QTimer::timeout, this, [this] { ReadElement(); });
    connect(view_, &TDesignView::SelectionChanged, selection, qOverload<>(&QTimer::start));
    // Adding the toolbar's actions to the frame as well lets their shortcuts work while focus is
    // anywhere inside the frame.
    addActions(toolbar_->actions());
    connect(view_, &TDesignView::Modified, this, [this] {
        // A change counts as an edit only while change tracking is on and the model's state is
        // Editable.
        if (!TrackChanges || model_.State() != TTemplateDesignModel::TState::Editable)
            return;
        edited_ = true;
        SetModified();
    });
    connect(view_, &TDesignView::Ready, this, [this] {
        // The load number is captured now. If Show starts another load before the tree arrives,
        // this answer is dropped.
        const int load = load_;
        ReadTree([this, load](bool read, const TDesignNode& tree) {
            if (load != load_)
                return;
            // A tree that could not be read is checked as an empty node, so the check still runs
            // and checked_ is still set.
            if (read)
                model_.CheckRoundTrip(tree);
            else
                model_.CheckRoundTrip(TDesignNode{});
            checked_ = true;
            ApplyState();
            ReadElement();
            emit Checked();
        });
    });
}

bool TFrameTemplateHtmlEditor::FollowLink(const QUrl& url)
{
    const std::string current = S(view_->page()->url().toString());
    // The model picks Follow, Stay or Refuse from the target, the current page and the tree item.
    // Only Refuse falls through to the error message.
    switch (TTemplateDesignModel::LinkAction(S(url.toString()), current, GetContext()->GetTreeItemId())) {
    case TTemplateDesignModel::TLink::Follow:
        return true;
    case TTemplateDesignModel::TLink::Stay:
        return false;
    case TTemplateDesignModel::TLink::Refuse:
        break;
    }
    // Told once the engine's question is answered, not inside it.
    QTimer::singleShot(0, this, [this] {
        GetContext()->Services().Gui.ShowError("Cannot follow the link in template edit mode");
    });
    return false;
}

std::string TFrameTemplateHtmlEditor::SourceCode()
{
    // Without an XmlData object, the source is empty.
    TAbstractCObject* data = GetObject(kXmlDataClass);
    return data ? data->GetLangString(kSourceMember, kNoLanguageCode, 0) : std::string();
}

void TFrameTemplateHtmlEditor::LoadFromObjects(bool languageSwitch)
{
    // The template has no language of its own: a language switch changes nothing.
    if (languageSwitch && checked_)
        return;
    // Any load other than a language switch after the check reloads the page from the stored XSL,
    // which replaces design edits not yet stored.
    Show();
}

void TFrameTemplateHtmlEditor::TabShown()
{
    TTolvexFrameEditor::TabShown();
    // Another page of the item (the source editor) may have changed the XSL.
    if (!edited_ && SourceCode() != model_.Xsl())
        Show();
}

void TFrameTemplateHtmlEditor::Show()
{
    // Bumping load_ makes pending answers for the previous page (from Ready and ReadElement)
    // ignore themselves.
    ++load_;
    // checked_ stays false until the new page's tree has been checked. Until then ApplyState
    // leaves design mode alone, and Fill is not told that the properties can be edited.
    checked_ = false;
    edited_ = false;
    refusal_.clear();
    model_.Load(SourceCode(), GetContext()->GetItemType());
    properties_.Clear();
    ShowElement();
    ApplyState();
    const std::string lang = GetContext()->GetCurrentLangCode();
    const QUrl base(QStringLiteral("tolvex://preview/%1/%2.html")
                        .arg(Q(lang.empty() ? std::string("EN") : lang))
                        .arg(GetContext()->GetTreeItemId()));
    // A blank design gets an empty body, so the view still has a page to load.
    view_->LoadDocument(model_.State() == TTemplateDesignModel::TState::Blank ? "<html><body></body></html>"
                                                                                : model_.Document(),
                        base);
}

void TFrameTemplateHtmlEditor::ApplyState()
{
    using TState = TTemplateDesignModel::TState;
    const TState state = model_.State();
    // Only an Editable design enables the toolbar. ReadOnly shows the model's reason in the
    // banner, and Loading shows a waiting text.
    toolbar_->setEnabled(state == TState::Editable);
    if (state == TState::ReadOnly) {
        status_->setText(Q(model_.Reason()));
        status_->show();
    } else if (state == TState::Loading) {
        status_->setText(tr("Checking whether the template can be edited visually..."));
        status_->show();
    } else {
        status_->hide();
    }
    // Only after the check is editing switched off on the page for a design that is not Editable.
    if (checked_ && state != TState::Editable)
        view_->RunScript(QStringLiteral("document.designMode = 'off'; true"));
}

void TFrameTemplateHtmlEditor::ReadElement()
{
    // Before the view is ready there is no page to ask. Ready calls ReadElement again once it is.
    if (!view_->IsReady())
        return;
    // The element the selection holds, as the properties dialog finds it,
    // kept for writing an edit back; its inner HTML for the source box.
    const QString script = QStringLiteral("(function () { var found = ") + WebScript("findElement.js") +
                           QStringLiteral("(''); if (found.found) { window.tolvexPanelElement = "
                                          "window.tolvexPropertiesElement; found.source = "
                                          "window.tolvexPanelElement.innerHTML; } return found; })()");
    const int load = load_;
    view_->RunScript(script, [this, load](const QVariant& result) {
        // Answers for an earlier load are dropped, because the element they describe belongs to a
        // page no longer shown.
        if (load != load_)
            return;
        const QVariantMap found = result.toMap();
        // With nothing selected, the grid is cleared once; repeated empty answers change nothing.
        if (!found.value(QStringLiteral("found")).toBool()) {
            if (properties_.HasElement()) {
                properties_.Clear();
                ShowElement();
            }
            return;
        }
        std::vector<std::pair<std::string, std::string>> attributes;
        for (const QVariant& pair : found.value(QStringLiteral("attributes")).toList()) {
            const QVariantList both = pair.toList();
            // Entries that are not exactly a name and a value are skipped.
            if (both.size() == 2)
                attributes.emplace_back(S(both[0].toString()), S(both[1].toString()));
        }
        // The properties are editable only after the check and while the state is Editable.
        // ShowElement runs only when Fill returns true.
        if (properties_.Fill(S(found.value(QStringLiteral("tag")).toString()), attributes,
                             S(found.value(QStringLiteral("source")).toString()),
                             checked_ && model_.State() == TTemplateDesignModel::TState::Editable))
            ShowElement();
    });
}

void TFrameTemplateHtmlEditor::ShowElement()
{
    grid_->Show(properties_);
    source_->setPlainText(Q(properties_.Source()));
}

void TFrameTemplateHtmlEditor::WriteProperty(int row, const QString& value)
{
    // A negative row, or a design that is not Editable, ignores the edit. So does an edit for
    // which Edit returns nothing to write.
    if (row < 0 || model_.State() != TTemplateDesignModel::TState::Editable)
        return;
    const auto change = properties_.Edit(static_cast<std::size_t>(row), S(value));
    if (!change)
        return;
    // Modified now, not when the page answers: a save right after the edit
    // reads the page's tree after the edit's script and must store it.
    if (TrackChanges) {
        edited_ = true;
        SetModified();
    }
    // If the page could not run the write, the error is shown and the element is read again, so
    // the grid shows what the page actually holds.
    view_->RunEditScript(Q(TTemplateElementProperties::WriteScript(change->first, change->second)),
                         [this](bool written) {
                             if (!written) {
                                 GetContext()->Services().Gui.ShowError("Cannot execute the task");
                                 ReadElement();
                             }
                         });
}

void TFrameTemplateHtmlEditor::ReadTree(std::function<void(bool, const TDesignNode&)> done)
{
    const QString script = WebScript("designTree.js") + QStringLiteral("('body')");
    view_->RunScriptAfterKeys(script, [done](const QVariant& result) {
        TDesignNode tree;
        // The script answers with JSON text. An answer that does not parse reaches done with read
        // set to false.
        const bool read = DesignTreeFromJson(result.toString().toUtf8(), tree);
        done(read, tree);
    });
}

void TFrameTemplateHtmlEditor::RunCommand(const char* command)
{
    // The state is checked here as well as through the toolbar's enabled state, because the
    // actions were also added to the frame.
    if (model_.State() == TTemplateDesignModel::TState::Editable)
        view_->ExecCommand(command);
}

void TFrameTemplateHtmlEditor::InsertPicture()
{
    if (model_.State() != TTemplateDesignModel::TState::Editable)
        return;
    TItemEditingContext& context = *GetContext();
    // The picture dialog gets the catalog's image sizes and a fixed folder name. It returns the
    // chosen image's id and MIME type in params.
    std::vector<std::string> params{"MainImageSize=" + context.GetCatalogOption(kPropertyMainImageSize),
                                    "LargeImageSize=" + context.GetCatalogOption(kPropertyLargeImageSize), "CanLargeCopy=yes",
                                    "FolderName=Template design images"};
    if (!context.RunDialog("HtmlImage", params))
        return;
    const std::string id = ValueOfName(params, "ImageItemId");
    // An accepted dialog that returns no image id inserts nothing.
    if (id.empty())
        return;
    // The path-encoded id and the subtype of the image's MIME type form a file name under
    // ../images/, which resolves against the base address set in Show.
    const std::string address = "../images/" + TCommonFunctions::EncodeUrlPath(id) + "." +
                                TCommonFunctions::GetMimeSubtype(ValueOfName(params, "ImageMimeType"));
    // The view takes focus first, so the insert command acts at the design's caret.
    view_->setFocus();
    view_->ExecCommand("insertImage", address, [this](bool) {
        // The insertion counts as an edit only if tracking is on and the design is still Editable
        // when the command answers.
        if (TrackChanges && model_.State() == TTemplateDesignModel::TState::Editable) {
            edited_ = true;
            SetModified();
        }
    });
}

void TFrameTemplateHtmlEditor::SaveDesign()
{
    TItemEditingContext* context = GetContext();
    TTolvexItemEditor* editor = context ? context->GetItemEditor() : nullptr;
    // Only a modified item is saved, through its item editor.
    if (editor && context->IsModified())
        editor->Save();
}

void TFrameTemplateHtmlEditor::StoreToObjects(bool)
{
    // An unedited or non-Editable design writes nothing, so the stored XSL stays exactly as it
    // was.
    if (!edited_ || !view_ || model_.State() != TTemplateDesignModel::TState::Editable)
        return;
    TAbstractCObject* data = GetObject(kXmlDataClass);
    if (!data)
        return;
    // The wait keeps this frame and its editor on the stack: the user's
    // clicks and keys wait for its end.
    const TWindowWait waiting;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // readTimeoutMs_ bounds the wait: the timer ends the loop if the page does not answer.
    timeout.start(readTimeoutMs_);
    // 0 waiting, 1 answered, 2 given up: a late answer then leaves the loop alone.
    auto state = std::make_shared<int>(0);
    auto tree = std::make_shared<std::pair<bool, TDesignNode>>();
    // The callback can run after this function has returned, so it holds the state and the tree
    // through shared pointers. It touches the loop only while state is 0, which is while the loop
    // still exists.
    ReadTree([state, tree, &loop](bool read, const TDesignNode& node) {
        if (*state == 2)
            return;
        *tree = {read, node};
        *state = 1;
        loop.quit();
    });
    // The loop is not entered when ReadTree has already answered.
    if (*state == 0)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // If state is still 0 after the loop, the timer fired. Marking it as given up makes a late
    // answer return without touching the destroyed loop.
    if (*state == 0)
        *state = 2;
    // A timeout or an unreadable tree leaves refusal_ set and the XSL untouched. Save and
    // CanLeaveTab then show the reason.
    if (*state != 1 || !tree->first) {
        refusal_ = "The design view did not answer in time, so the template was not stored. Wait a moment and "
                   "try again.";
        return;
    }
    std::string xsl;
    // The model converts the tree to XSL, or fills refusal_ with the reason it cannot. On failure,
    // nothing is written.
    if (!model_.Converted(tree->second, xsl, refusal_))
        return;
    data->SetLangString(kSourceMember, kNoLanguageCode, xsl, 0);
    // The template holds the design now: shown again, the page reads it
    // back, with what another page changed since.
    edited_ = false;
}

bool TFrameTemplateHtmlEditor::CanLeaveTab()
{
    // A design with no edits can be left without storing anything.
    if (!edited_)
        return true;
    refusal_.clear();
    // Leaving the tab stores the design first, so a failed conversion keeps the user on the tab
    // and shows the reason.
    StoreToObjects(false);
    if (refusal_.empty())
        return true;
    GetContext()->Services().Gui.ShowError(refusal_, false);
    return false;
}

bool TFrameTemplateHtmlEditor::Save()
{
    // refusal_ is cleared before the base Save, so only a refusal raised during it counts.
    refusal_.clear();
    const bool saved = TTolvexFrameEditor::Save();
    if (refusal_.empty())
        return saved;
    // On a refusal the item stays modified, the design view is marked as the invalid control, and
    // false is returned even if the base Save succeeded.
    GetContext()->Services().Gui.ShowError(refusal_, false);
    SetModified();
    GetUIEditor()->SetInvalidControl(view_);
    return false;
}
