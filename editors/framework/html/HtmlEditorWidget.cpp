/*
 * Builds the design editor: two TDesignView parts (top and bottom of the page) in a vertical
 * splitter, under a row holding the formatting and borders toolbars, an actions toolbar, and a
 * context menu. Commands go to ActiveView, the part that last had the focus or asked for the
 * context menu; when the bottom is hidden, they go to the top. Most commands run a script in the
 * view and continue in its callback, emitting Modified when the script reports a change.
 * Insertions and imports go through the optional THtmlInsertionCommands and are disabled without
 * it. LoadParts and LoadWholeDocument record in shown_ how the parts were built, so imports and
 * addresses can rebuild a part the same way.
 */
#include "editors/framework/html/HtmlEditorWidget.h"

#include "editors/framework/html/WebScript.h"
#include "gui/FindReplace.h"

#include "editors/framework/html/DesignDocument.h"
#include "editors/framework/html/DesignView.h"
#include "editors/framework/html/frmProperties.h"
#include "common/CommonGui.h"
#include "catalog/Singletons.h"
#include "common/CommonFunctions.h"
#include "common/Translation.h"
#include "gui/UiText.h"

#include <QAction>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QApplication>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>

using UiText::Q;
using UiText::S;
using UiText::Tr;

THtmlEditorWidget::THtmlEditorWidget(TCommonGui& gui, THtmlInsertionCommands* commands, QWidget* parent)
    : QWidget(parent), gui_(gui), commands_(commands)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    format_ = new QToolBar(this);
    actions_ = new QToolBar(this);
    borders_ = new QToolBar(this);
    // The text and the borders share a row; the actions have the second.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(format_);
    row->addWidget(borders_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(actions_);
    splitter_ = new QSplitter(Qt::Vertical, this);
    // Neither part can be dragged down to zero height.
    splitter_->setChildrenCollapsible(false);
    // Each part: its caption over its view.
    const auto part = [this](const char* caption, QLabel*& label) {
        auto* box = new QWidget(splitter_);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 0);
        column->setSpacing(2);
        label = new QLabel(Tr(caption), box);
        label->setContentsMargins(4, 0, 0, 0);
        // The label's buddy is the view, so a mnemonic in the caption moves the focus to that
        // view.
        auto* view = new TDesignView(gui_, box);
        label->setBuddy(view);
        column->addWidget(label);
        column->addWidget(view, 1);
        splitter_->addWidget(box);
        return view;
    };
    top_ = part("Top of page", topLabel_);
    bottom_ = part("Bottom of page", bottomLabel_);
    // The top part comes first among the children, so that it is the part
    // that takes the focus when the editor is focused (the splitter keeps
    // them the other way round).
    top_->parentWidget()->stackUnder(bottom_->parentWidget());
    layout->addWidget(splitter_, 1);
    for (TDesignView* view : {top_, bottom_}) {
        // Both parts forward Modified and the loss of their render process to the widget's own
        // signals.
        connect(view, &TDesignView::Modified, this, &THtmlEditorWidget::Modified);
        connect(view, &TDesignView::RenderProcessLost, this, &THtmlEditorWidget::PartRestarted);
        connect(view, &TDesignView::ContextMenuRequested, this, [this, view](const QPoint& where) {
            // A context menu request first makes the requesting part the active one, so the menu's
            // state and commands refer to it.
            bottomActive_ = view == bottom_;
            ShowContextMenu(where);
        });
        connect(view, &TDesignView::Ready, this, [this] {
            // Each part reports its own readiness; Ready is emitted only when the second one is
            // ready as well.
            if (IsReady())
                emit Ready();
        });
    }
    // The part entered last receives the commands.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Walks up from the newly focused widget. When the focus moves outside both parts, e.g. to
        // a toolbar, the active part stays as it was, so toolbar commands still reach it.
        for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
            if (widget == top_ || widget == bottom_) {
                bottomActive_ = widget == bottom_;
                return;
            }
        }
    });
    BuildToolbars();
}

QAction* THtmlEditorWidget::AddAction(QToolBar* bar, const char* caption, std::function<void()> run,
                                      const char* shortText)
{
    // Returns the action so that callers can add a shortcut or make it checkable.
    QAction* action = bar->addAction(Tr(caption));
    // The toolbars show a short text; the whole caption is the tool tip.
    action->setToolTip(Tr(caption));
    if (shortText)
        action->setIconText(Tr(shortText));
    connect(action, &QAction::triggered, this, [run] { run(); });
    return action;
}

void THtmlEditorWidget::BuildToolbars()
{
    TToolbarActions& a = toolbar_;
    // command() makes a handler that finds the active part when it is triggered, not when the
    // toolbar is built, and runs the named editing command there.
    const auto command = [this](const char* name) { return [this, name] { ActiveView()->ExecCommand(name); }; };
    a.ChangeFont = AddAction(format_, "Change Font", [this] { ChangeFont(); }, "Font");
    a.Bold = AddAction(format_, "Bold", command("bold"), "B");
    a.Bold->setShortcut(QKeySequence::Bold);
    a.Italic = AddAction(format_, "Italic", command("italic"), "I");
    a.Italic->setShortcut(QKeySequence::Italic);
    a.Underline = AddAction(format_, "Underline", command("underline"), "U");
    a.Underline->setShortcut(QKeySequence::Underline);
    // B, I and U look like what they do.
    for (const auto& [action, style] : {std::pair{a.Bold, 0}, std::pair{a.Italic, 1}, std::pair{a.Underline, 2}}) {
        QWidget* button = format_->widgetForAction(action);
        QFont font = button->font();
        // Style 0, 1 and 2 mark bold, italic and underline; each button gets only its own effect.
        font.setBold(style == 0);
        font.setItalic(style == 1);
        font.setUnderline(style == 2);
        button->setFont(font);
    }
    styles_ = new QMenu(Tr("Select CSS Style"), this);
    a.SelectCssStyle = format_->addAction(Tr("Select CSS Style"));
    a.SelectCssStyle->setIconText(Tr("Style"));
    a.SelectCssStyle->setMenu(styles_);
    // Disabled until FillCssClasses finds classes in the page's CSS.
    a.SelectCssStyle->setEnabled(false);
    if (auto* button = qobject_cast<QToolButton*>(format_->widgetForAction(a.SelectCssStyle)))
        button->setPopupMode(QToolButton::InstantPopup);
    format_->addSeparator();
    a.AlignLeft = AddAction(format_, "Align Left", command("justifyLeft"), "Left");
    a.Center = AddAction(format_, "Center", command("justifyCenter"), "Center");
    // Justify runs a script in the part instead of an editing command.
    a.Justify = AddAction(format_, "Justify", [this] { Justify(); }, "Justify");
    a.AlignRight = AddAction(format_, "Align Right", command("justifyRight"), "Right");
    format_->addSeparator();
    a.UnorderedList = AddAction(format_, "Unordered List", command("insertUnorderedList"), "\u2022 List");
    a.OrderedList = AddAction(format_, "Ordered List", command("insertOrderedList"), "1. 2.");

    // insert() wraps a member of THtmlInsertionCommands that returns markup; the markup goes into
    // the part active when the action fires, and nothing happens without commands.
    const auto insert = [this](std::string (THtmlInsertionCommands::*make)()) {
        return [this, make] {
            if (commands_)
                ActiveView()->InsertHtml((commands_->*make)());
        };
    };
    a.InsertPicture = AddAction(actions_, "Insert Picture", insert(&THtmlInsertionCommands::InsertPicture), "Picture");
    a.InsertTable = AddAction(actions_, "Insert Table", [this] { InsertTable(); }, "Table");
    a.InsertObject = AddAction(actions_, "Insert Object", insert(&THtmlInsertionCommands::InsertObject), "Object");
    a.OpenHtmlFile = AddAction(actions_, "Open HTML File", [this] { ImportHtml(false); }, "Open");
    a.ImportHtmlFromWeb = AddAction(actions_, "Import HTML From Web", [this] { ImportHtml(true); }, "From Web");
    actions_->addSeparator();
    a.HorizontalLine = AddAction(actions_, "Horizontal Line", [this] { ActiveView()->InsertHtml("<HR>"); }, "Line");
    a.InsertLineBreak = AddAction(actions_, "Insert Line Break", [this] { ActiveView()->InsertHtml("<BR>"); }, "Break");
    // The kind goes to the insertion commands; kind 2 (the anchor) also makes InsertLink read the
    // selection's name instead of its href.
    a.InsertHyperlink = AddAction(actions_, "Insert Hyperlink", [this] { InsertLink(1); }, "Link");
    a.InsertAnchor = AddAction(actions_, "Insert Anchor", [this] { InsertLink(2); }, "Anchor");
    a.InsertLinkToPage = AddAction(actions_, "Insert Link to Page", [this] { InsertLink(0); }, "Page Link");
    // The separator is kept so that OfferSourceEdit can hide it together with the source action.
    sourceSeparator_ = actions_->addSeparator();
    a.EditSource = AddAction(actions_, "Edit Html Source Code", [this] { emit EditSourceRequested(); }, "Source");
    // The insertions and the imports need the insertion commands.
    for (QAction* action : {a.InsertPicture, a.InsertTable, a.InsertObject, a.OpenHtmlFile, a.ImportHtmlFromWeb,
                            a.InsertHyperlink, a.InsertAnchor, a.InsertLinkToPage})
        action->setEnabled(commands_ != nullptr);
    // The action's own handler does nothing; the toggled connection below does the work. This lets
    // SetShowBorders set the check with signals blocked, without emitting ShowBordersChanged.
    a.ShowBorders = AddAction(borders_, "Show Borders", [] {}, "Borders");
    a.ShowBorders->setCheckable(true);
    connect(a.ShowBorders, &QAction::toggled, this, [this](bool on) {
        SetShowBorders(on);
        emit ShowBordersChanged(on);
    });
    borders_->addSeparator();
    a.Shadow = AddAction(borders_, "Shadow", [this] { ToggleShadow(); }, "Shadow");
    // The context menu is built last; it uses commands_ in the same way to enable its entries.
    BuildContextMenu();
}

TDesignView* THtmlEditorWidget::ActiveView() const
{
    // The bottom counts only while its box is shown, so after ShowTopOnly every command goes to
    // the top.
    return bottomActive_ && !bottom_->parentWidget()->isHidden() ? bottom_ : top_;
}

bool THtmlEditorWidget::IsReady() const { return top_->IsReady() && bottom_->IsReady(); }

void THtmlEditorWidget::OfferSourceEdit(bool offered)
{
    toolbar_.EditSource->setVisible(offered);
    sourceSeparator_->setVisible(offered);
    // On the toolbar the source action and its separator are only hidden; from the context menu
    // the action is removed.
    if (!offered && context_ && menu_.EditSource)
        context_->removeAction(menu_.EditSource);
}

void THtmlEditorWidget::LoadParts(const std::string& topHtml, const std::string& bottomHtml,
                                  const std::string& pageCss, const std::string& backgroundFile,
                                  const std::string& languageCode)
{
    // shown_ records the CSS, background and language, so ImportHtml and PartAddress can rebuild a
    // part the same way; false marks the two-part form.
    shown_ = {pageCss, backgroundFile, languageCode, false};
    FillCssClasses(pageCss);
    // Each part gets its HTML wrapped by TDesignDocument::Document with the page CSS and
    // background, an address under the language, and an initialization error document built with
    // the same style.
    top_->LoadDocument(TDesignDocument::Document(topHtml, pageCss, true, backgroundFile), PartAddress(true),
                       TDesignDocument::Document(InitErrorHtml(), pageCss, true, backgroundFile));
    bottom_->LoadDocument(TDesignDocument::Document(bottomHtml, pageCss, false, backgroundFile), PartAddress(false),
                          TDesignDocument::Document(InitErrorHtml(), pageCss, false, backgroundFile));
}

std::string THtmlEditorWidget::InitErrorHtml()
{
    // The message is translated, falling back to English, and escaped for XML before it goes into
    // the markup.
    return "<br/><br/><h3><center>" +
           TCommonFunctions::EncodeXmlText(
               TTranslation::OrEnglish(::Translation).Translate("Cannot correctly initialize DHTML editor control")) +
           "</center></h3>";
}

// A part in browse mode counts as not editable.
bool THtmlEditorWidget::IsPartEditable(bool top) const { return !(top ? top_ : bottom_)->IsBrowseMode(); }

void THtmlEditorWidget::SetInitTimeout(int milliseconds)
{
    top_->SetInitTimeout(milliseconds);
    bottom_->SetInitTimeout(milliseconds);
}

void THtmlEditorWidget::LoadWholeDocument(const std::string& document, const std::string& languageCode)
{
    // A whole document has no page CSS or background; true makes ImportHtml load an import as it
    // is.
    shown_ = {"", "", languageCode, true};
    // With no CSS the style menu is emptied and disabled.
    FillCssClasses("");
    top_->LoadDocument(document, PartAddress(true), InitErrorHtml());
    // The bottom part stays empty (and hidden) but is made ready like the top.
    bottom_->LoadDocument(TDesignDocument::Document("", "", false, ""), PartAddress(false));
}

void THtmlEditorWidget::ReadDocument(std::function<void(const std::string&)> done)
{
    // Only the top part is read, because a whole document is loaded there; the script's result is
    // returned as UTF-8.
    top_->RunScriptAfterKeys(WebScript("documentSource.js"),
                             [done](const QVariant& result) { done(result.toString().toUtf8().toStdString()); });
}

void THtmlEditorWidget::ShowTopOnly()
{
    // The top caption is hidden as well, since only one part remains. bottomActive_ is reset so
    // that commands go back to the top.
    topLabel_->hide();
    bottom_->parentWidget()->hide();
    bottomActive_ = false;
}

void THtmlEditorWidget::ReadEdited(std::function<void(bool)> done)
{
    // The top is asked first, and the bottom only when the top reports no edit. done is called
    // once, with true as soon as either part was edited.
    top_->ReadEdited([this, done](bool top) {
        if (top)
            done(true);
        else
            bottom_->ReadEdited(done);
    });
}

void THtmlEditorWidget::ReadParts(std::function<void(const std::string&, const std::string&)> done)
{
    // The reads are nested: the bottom is read only after the top has answered, and done receives
    // both bodies together.
    top_->ReadBodyHtml([this, done](const std::string& top) {
        bottom_->ReadBodyHtml([top, done](const std::string& bottom) { done(top, bottom); });
    });
}

void THtmlEditorWidget::InsertLink(int kind)
{
    if (!commands_)
        return;
    TDesignView* view = ActiveView();
    // The view is captured, so the link goes to the part that was active when the command began,
    // even if the focus moves while the dialog is open.
    view->RunScript(
        WebScript("selection.js"), [this, view, kind](const QVariant& value) {
            const QVariantMap found = value.toMap();
            THtmlInsertionCommands::TSelection selection;
            selection.Control = found.value(QStringLiteral("control")).toBool();
            selection.Text = S(found.value(QStringLiteral("text")).toString());
            // The link being edited gives the attribute the insertion writes: an anchor its name.
            selection.Address = S(found.value(kind == 2 ? QStringLiteral("name") : QStringLiteral("href")).toString());
            selection.Title = S(found.value(QStringLiteral("title")).toString());
            // A selection that does not report "linkable" counts as linkable.
            selection.Linkable = found.value(QStringLiteral("linkable"), true).toBool();
            std::string address;
            // InsertLink either returns markup to insert, or returns nothing and gives the address
            // through its last argument.
            const std::string markup = commands_->InsertLink(kind, selection, address);
            // Markup takes the place of the selection. Without markup, a selected control gets the
            // address through createLink; otherwise the part is left as it is.
            if (!markup.empty())
                view->InsertHtml(markup);
            else if (selection.Control && !address.empty())
                view->ExecCommand("createLink", address);
            view->setFocus();
        });
}

void THtmlEditorWidget::InsertPopupImage()
{
    if (!commands_)
        return;
    TDesignView* view = ActiveView();
    // Any link on the selection is removed before the dialog runs, even if no address is chosen
    // afterwards.
    view->ExecCommand("unlink");
    view->RunScript(
        WebScript("selection.js"), [this, view](const QVariant& value) {
            const QVariantMap found = value.toMap();
            std::string caption;
            const std::string address = commands_->PopupImageAddress(caption);
            if (address.empty())
                return;
            // A selected control is linked directly, and linkTargetTop.js runs only after
            // createLink has finished. For text, a pop-up image link is inserted with the selected
            // text, or with the caption when no text is selected.
            if (found.value(QStringLiteral("control")).toBool()) {
                view->ExecCommand("createLink", address, [view](bool) {
                    view->RunScript(WebScript("linkTargetTop.js"));
                });
                return;
            }
            const std::string text = S(found.value(QStringLiteral("text")).toString());
            view->InsertHtml(THtmlInsertions::PopupImageLink(address, text.empty() ? caption : text));
        });
}

void THtmlEditorWidget::InsertTable()
{
    if (!commands_)
        return;
    // The table dialog runs before any script; an empty result inserts nothing.
    const std::string table = commands_->InsertTable();
    if (table.empty())
        return;
    // A table never takes the place of a selected picture or table.
    TDesignView* view = ActiveView();
    view->RunScript(WebScript("collapseAfterControl.js"), [view, table](const QVariant&) { view->InsertHtml(table); });
}

QUrl THtmlEditorWidget::PartAddress(bool top) const
{
    return QUrl(QStringLiteral("tolvex://preview/%1/%2")
                    .arg(Q(shown_.LanguageCode), top ? QStringLiteral("dhtmlTop.html") : QStringLiteral("dhtmlBottom.html")));
}

void THtmlEditorWidget::ImportHtml(bool fromWeb)
{
    if (!commands_)
        return;
    // An empty result from the import dialog leaves the part unchanged.
    const std::string html = commands_->ImportHtml(fromWeb);
    if (html.empty())
        return;
    // An opened file or a page brought in from the web replaces the whole part entered last.
    TDesignView* view = ActiveView();
    // Which part is active decides whether the rebuilt document gets the top or the bottom form.
    const bool top = view == top_;
    // A whole document is loaded unchanged; a part is wrapped with the CSS and background recorded
    // by LoadParts.
    view->LoadDocument(shown_.WholeDocument ? html
                                            : TDesignDocument::Document(html, shown_.Css, top, shown_.Background),
                       PartAddress(top),
                       shown_.WholeDocument
                           ? InitErrorHtml()
                           : TDesignDocument::Document(InitErrorHtml(), shown_.Css, top, shown_.Background));
    // Modified is emitted at once, without waiting for the part to finish loading.
    emit Modified();
}

void THtmlEditorWidget::FillCssClasses(const std::string& pageCss)
{
    // The old entries are cleared, so the menu lists only the classes of the current CSS.
    styles_->clear();
    for (const std::string& name : TDesignDocument::CssClassNames(pageCss))
        styles_->addAction(Q(name), this, [this, name] { ApplyCssClass(name); });
    toolbar_.SelectCssStyle->setEnabled(!styles_->isEmpty());
}

void THtmlEditorWidget::ApplyCssClass(const std::string& className)
{
    TDesignView* view = ActiveView();
    // The call is built as the file's text followed by a quoted argument in parentheses, so
    // applyClass.js must evaluate to a function.
    const QString script = WebScript("applyClass.js") + QStringLiteral("(") +
                           Q(TDesignDocument::ScriptString(className)) + QStringLiteral(")");
    // Modified is emitted only when the script reports a change.
    view->RunScript(script, [this](const QVariant& done) {
        if (done.toBool())
            emit Modified();
    });
}

void THtmlEditorWidget::BuildContextMenu()
{
    context_ = new QMenu(this);
    TMenuActions& m = menu_;
    const auto add = [this](QMenu* menu, const char* caption, std::function<void()> run) {
        QAction* action = menu->addAction(Tr(caption));
        connect(action, &QAction::triggered, this, [run] { run(); });
        return action;
    };
    const auto page = [this](QWebEnginePage::WebAction action) {
        // page() maps an entry to the web action of the part that is active when the entry is
        // clicked.
        return [this, action] { ActiveView()->page()->triggerAction(action); };
    };
    // table() forwards a table command, and RunTableCommand emits Modified when the command
    // reports a change.
    const auto table = [this](TTableCommand command) { return [this, command] { RunTableCommand(command); }; };
    m.Undo = add(context_, "Undo", page(QWebEnginePage::Undo));
    m.Cut = add(context_, "Cut", page(QWebEnginePage::Cut));
    m.Copy = add(context_, "Copy", page(QWebEnginePage::Copy));
    m.Paste = add(context_, "Paste", page(QWebEnginePage::Paste));
    m.SelectAll = add(context_, "Select All", page(QWebEnginePage::SelectAll));
    context_->addSeparator();
    m.Search = add(context_, "Search", [this] {
        // Search does nothing when there is no current find dialog.
        if (TFindReplace* find = TFindReplace::Current())
            find->ShowFindDialog(ActiveView());
    });
    context_->addSeparator();
    QMenu* tables = context_->addMenu(Tr("Table"));
    m.Table = tables->menuAction();
    m.InsertNewTable = add(tables, "Insert New Table", [this] { InsertTable(); });
    tables->addSeparator();
    m.MergeCells = add(tables, "Merge Cells", table(TTableCommand::MergeCells));
    m.SplitCell = add(tables, "Split Cell", table(TTableCommand::SplitCell));
    tables->addSeparator();
    m.InsertRow = add(tables, "Insert Row", table(TTableCommand::InsertRow));
    m.InsertColumn = add(tables, "Insert Column", table(TTableCommand::InsertColumn));
    tables->addSeparator();
    m.DeleteRow = add(tables, "Delete Row", table(TTableCommand::DeleteRow));
    m.DeleteColumn = add(tables, "Delete Column", table(TTableCommand::DeleteColumn));
    tables->addSeparator();
    // Cell and row properties look up a TD or a TR element through ShowElementProperties.
    m.CellProperties = add(tables, "Cell Properties", [this] { ShowElementProperties("TD"); });
    m.RowProperties = add(tables, "Row Properties", [this] { ShowElementProperties("TR"); });
    context_->addSeparator();
    m.RemoveHyperlink = add(context_, "Remove Hyperlink", [this] { ActiveView()->ExecCommand("unlink"); });
    m.InsertPopupImage = add(context_, "Insert Pop-Up Image", [this] { InsertPopupImage(); });
    m.SavePhoto = add(context_, "Save Photo", [this] { SavePhoto(); });
    context_->addSeparator();
    m.Properties = add(context_, "Properties", [this] { ShowProperties(); });
    m.EditSource = add(context_, "Edit Html Source Code", [this] { emit EditSourceRequested(); });
    // The entries that need commands_ are disabled without it. menuState_.InsertNewTable starts
    // from the same value, so ApplyMenuState keeps the entry in step.
    m.InsertNewTable->setEnabled(commands_ != nullptr);
    m.InsertPopupImage->setEnabled(commands_ != nullptr);
    menuState_.InsertNewTable = commands_ != nullptr;
    ApplyMenuState(menuState_);
}

void THtmlEditorWidget::ApplyMenuState(const TDesignMenuState& state)
{
    // visible defaults to true, so only the Remove Hyperlink and Save Photo entries can be hidden.
    const auto set = [](QAction* action, bool enabled, bool visible = true) {
        action->setEnabled(enabled);
        action->setVisible(visible);
    };
    const TMenuActions& m = menu_;
    set(m.Undo, state.Undo);
    set(m.Paste, state.Paste);
    set(m.InsertNewTable, state.InsertNewTable && commands_ != nullptr);
    set(m.MergeCells, state.MergeCells);
    set(m.SplitCell, state.SplitCell);
    for (QAction* action : {m.InsertRow, m.InsertColumn, m.DeleteRow, m.DeleteColumn})
        set(action, state.RowColumn);
    set(m.CellProperties, state.CellProperties);
    set(m.RowProperties, state.CellProperties);
    set(m.RemoveHyperlink, state.RemoveHyperlinkVisible, state.RemoveHyperlinkVisible);
    set(m.SavePhoto, state.SavePhotoVisible, state.SavePhotoVisible);
}

void THtmlEditorWidget::ShowContextMenu(const QPoint& where, std::function<void()> shown)
{
    // The entries are updated from the active part's selection before the menu opens, so their
    // state matches what was clicked. When shown is given, it runs instead of the popup.
    ActiveView()->ReadSelectionStatus([this, where, shown](const TDesignSelectionStatus& status) {
        lastStatus_ = status;
        // The new state is derived from the status and the previous state.
        menuState_ = TDesignMenuState::For(status, menuState_);
        ApplyMenuState(menuState_);
        if (shown) {
            shown();
            return;
        }
        context_->popup(where);
    });
}

void THtmlEditorWidget::RunTableCommand(TTableCommand command)
{
    ActiveView()->RunTableCommand(command, [this](bool changed) {
        if (changed)
            emit Modified();
    });
}

void THtmlEditorWidget::SetShowBorders(bool on)
{
    QAction* action = toolbar_.ShowBorders;
    {
        // Signals are blocked, so setting the check does not run the toggled handler and emit
        // ShowBordersChanged again; the views are set directly below.
        const QSignalBlocker blocker(action);
        action->setChecked(on);
    }
    top_->SetShowBorders(on);
    bottom_->SetShowBorders(on);
}

void THtmlEditorWidget::ChangeFont()
{
    // The part is taken before the dialog opens, so the font goes to the part that was active when
    // the command started.
    TDesignView* view = ActiveView();
    QFont font;
    // When dialogs_.Font is set, it takes the place of QFontDialog and fills in the font. A
    // cancelled choice changes nothing.
    const bool chosen = dialogs_.Font ? dialogs_.Font(font) : [&] {
        bool ok = false;
        font = QFontDialog::getFont(&ok, font, this, Tr("Change Font"));
        return ok;
    }();
    if (!chosen)
        return;
    view->ExecCommand("fontName", S(font.family()));
    // A font given in pixels has no point size (-1) and gets no size command. Otherwise
    // FontSizeStep turns the point size into the size argument.
    if (font.pointSize() > 0)
        view->ExecCommand("fontSize", std::to_string(TDesignDocument::FontSizeStep(font.pointSize())));
    view->setFocus();
}

void THtmlEditorWidget::ToggleShadow()
{
    TDesignView* view = ActiveView();
    view->RunScript(WebScript("selectedImageStyle.js"), [this, view](const QVariant& value) {
        const QVariantMap found = value.toMap();
        // The image check runs in the page; without a selected image, an error is shown and
        // nothing changes.
        if (!found.value(QStringLiteral("image")).toBool()) {
            gui_.ShowError("Select an image.");
            return;
        }
        // The new style is computed in C++ from the image's current style, then written back by a
        // second script.
        const std::string style = TDesignDocument::ToggleShadow(S(found.value(QStringLiteral("style")).toString()));
        view->RunScript(WebScript("setSelectedImageStyle.js") + QStringLiteral("(") +
                            Q(TDesignDocument::ScriptString(style)) + QStringLiteral(")"),
                        [this](const QVariant& done) {
                            if (done.toBool())
                                emit Modified();
                        });
    });
}

void THtmlEditorWidget::Justify()
{
    TDesignView* view = ActiveView();
    // The focus returns to the part after the script, whether it changed anything or not.
    view->RunScript(WebScript("justify.js"), [this, view](const QVariant& done) {
        if (done.toBool())
            emit Modified();
        view->setFocus();
    });
}

void THtmlEditorWidget::SavePhoto()
{
    ActiveView()->ReadSelectionStatus([this](const TDesignSelectionStatus& status) {
        // Only a single selected IMG control gives a file name; anything else reports an error.
        const std::string name =
            status.Type == "Control" && status.Tag == "IMG" ? TDesignDocument::PhotoFileName(status.Image) : "";
        if (name.empty()) {
            gui_.ShowError("Cannot save the image");
            return;
        }
        const QString filter = Q(TDesignDocument::PhotoFilter(name));
        // When dialogs_.SavePath is set, it replaces the file dialog.
        const QString target = dialogs_.SavePath ? dialogs_.SavePath(Q(name), filter)
                                                 : QFileDialog::getSaveFileName(this, Tr("Save Photo"), Q(name), filter);
        // A cancelled dialog, or no photo saver, ends without a message.
        if (target.isEmpty() || !photoSaver_)
            return;
        // photoSaver_ gets the image name and the chosen path; a false result shows the error.
        if (!photoSaver_(name, S(target)))
            gui_.ShowError("Cannot save the image");
    });
}

void THtmlEditorWidget::ShowProperties()
{
    TDesignView* view = ActiveView();
    view->RunScript(WebScript("selection.js"), [this, view](const QVariant& value) {
        const QVariantMap found = value.toMap();
        // The selection decides what opens: a control or several elements go to the element
        // properties, text inside a link (a non-empty address) to the hyperlink dialog, and plain
        // text to the font dialog.
        if (found.value(QStringLiteral("control")).toBool() || found.value(QStringLiteral("multiple")).toBool()) {
            ShowElementProperties({});
        } else if (!found.value(QStringLiteral("address")).toString().isEmpty()) {
            InsertLink(1);
        } else {
            ChangeFont();
        }
        view->setFocus();
    });
}

void THtmlEditorWidget::ShowElementProperties(const std::string& tagName)
{
    TDesignView* view = ActiveView();
    // The tag name is passed as a quoted argument; with an empty tag, the error below names the
    // control the script found.
    const QString script = WebScript("findElement.js") + QStringLiteral("(") +
                           Q(TDesignDocument::ScriptString(tagName)) + QStringLiteral(")");
    view->RunScript(script, [this, view, tagName](const QVariant& value) {
        const QVariantMap found = value.toMap();
        // When nothing is found, the error says that several elements are selected, or names the
        // control found, or names the tag asked for.
        if (!found.value(QStringLiteral("found")).toBool()) {
            const TTranslation& texts = TTranslation::OrEnglish(::Translation);
            if (found.value(QStringLiteral("multiple")).toBool())
                gui_.ShowError("Select only one control at time");
            else if (tagName.empty())
                gui_.ShowError(texts.Format("Cannot show properties for control \"$1\"",
                                            {S(found.value(QStringLiteral("tag")).toString())}));
            else
                gui_.ShowError(texts.Format("Cannot show properties for \"$1\" html element", {tagName}));
            return;
        }
        OpenProperties(view, found);
    });
}

void THtmlEditorWidget::OpenProperties(TDesignView* view, const QVariantMap& found)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    // Only two-item lists become attribute pairs; any other entry is skipped.
    for (const QVariant& pair : found.value(QStringLiteral("attributes")).toList()) {
        const QVariantList both = pair.toList();
        if (both.size() == 2)
            attributes.emplace_back(S(both[0].toString()), S(both[1].toString()));
    }
    TfrmProperties dialog(S(found.value(QStringLiteral("tag")).toString()), attributes, showAllAttributes_, this);
    // When dialogs_.Properties is set, it runs the dialog instead of exec.
    const bool accepted = dialogs_.Properties ? dialogs_.Properties(dialog) : dialog.exec() == QDialog::Accepted;
    // The "show all attributes" choice is kept and announced even when the dialog is cancelled.
    if (dialog.ShowAllChanged()) {
        showAllAttributes_ = dialog.ShowAll();
        emit ShowAllAttributesChanged(showAllAttributes_);
    }
    const auto changes = dialog.Properties().Changes();
    // Nothing is written when the dialog was cancelled or no attribute changed.
    if (!accepted || changes.empty())
        return;
    // The changes become a script array of quoted pairs with a trailing comma, e.g. two changes
    // give [[a, b],[c, d],].
    QString list = QStringLiteral("[");
    for (const auto& [name, value] : changes)
        list += QStringLiteral("[%1, %2],").arg(Q(TDesignDocument::ScriptString(name)), Q(TDesignDocument::ScriptString(value)));
    list += QStringLiteral("]");
    view->RunScript(WebScript("writeAttributes.js") + QStringLiteral("(") + list + QStringLiteral(")"),
                    [this](const QVariant& done) {
                        if (done.toBool())
                            emit Modified();
                    });
}
