/*
 * Builds two source editors stacked in a vertical splitter, each under its caption, and routes
 * their signals through this widget. Text changes emit Modified only while tracking_ is set, so
 * SetTopText and SetBottomText load a text without reporting an edit. An event filter on both
 * editors turns key and mouse releases into a row and column status text, and clears it when an
 * editor loses the focus. The context menu is rebuilt on each request from the selection, the
 * clipboard, the find dialog and the mode, and its XML items validate the text or jump to a named
 * section by byte position.
 */
#include "editors/framework/html/SourcesEditorWidget.h"

#include "catalog/Singletons.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "editors/framework/html/SourceTextEdit.h"
#include "editors/framework/html/XmlSourceCheck.h"
#include "gui/FindReplace.h"
#include "gui/UiText.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSplitter>
#include <QVBoxLayout>

using UiText::Q;
using UiText::Tr;

namespace {

// A part: its caption above its editor.
QWidget* Part(QLabel* label, QWidget* editor, QWidget* parent)
{
    // Zero margins let the part's edges meet the splitter, and stretch 1 gives any extra height to
    // the editor rather than to the label.
    auto* part = new QWidget(parent);
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    label->setContentsMargins(2, 2, 2, 0);
    layout->addWidget(label);
    layout->addWidget(editor, 1);
    return part;
}

}  // namespace

TSourcesEditorWidget::TSourcesEditorWidget(TCommonGui& gui, QWidget* parent) : QWidget(parent), gui_(gui)
{
    splitter_ = new QSplitter(Qt::Vertical, this);
    // Children that cannot collapse keep either part from being dragged down to no height at all.
    splitter_->setChildrenCollapsible(false);
    top_ = AddEditor();
    bottom_ = AddEditor();
    topLabel_ = new QLabel(Tr("Top of page"));
    bottomLabel_ = new QLabel(Tr("Bottom of page"));
    splitter_->addWidget(Part(topLabel_, top_, splitter_));
    bottomPart_ = Part(bottomLabel_, bottom_, splitter_);
    splitter_->addWidget(bottomPart_);
    // Once the user drags the handle, resizeEvent stops halving the split for good.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { splitFixed_ = true; });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    menu_ = new QMenu(this);
}

TSourceTextEdit* TSourcesEditorWidget::AddEditor()
{
    auto* editor = new TSourceTextEdit(this);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda captures the editor, so one menu serves both editors and is built for whichever
    // one asked.
    connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& at) {
        ContextMenu(editor)->popup(editor->mapToGlobal(at));
    });
    // SetText fires textChanged as well, and tracking_ is what tells a load from a user's edit.
    connect(editor, &QsciScintilla::textChanged, this, [this] {
        if (tracking_)
            emit Modified();
    });
    // The filter lets this widget see the editors' key, mouse and focus events for the status text
    // without subclassing them.
    editor->installEventFilter(this);
    return editor;
}

void TSourcesEditorWidget::ApplyMode(const TSourceEditorMode& mode)
{
    mode_ = mode;
    top_->SetColouring(mode.Colouring);
    bottom_->SetColouring(mode.Colouring);
    // This only hides: a later mode without TopOnly does not show the bottom part again.
    if (mode.TopOnly)
        ShowTopOnly();
}

void TSourcesEditorWidget::ShowTopOnly()
{
    topLabel_->hide();
    bottomPart_->hide();
    splitFixed_ = true;
}

std::string TSourcesEditorWidget::TopText() const { return top_->Text(); }
std::string TSourcesEditorWidget::BottomText() const { return bottom_->Text(); }

void TSourcesEditorWidget::SetTopText(const std::string& text)
{
    // The same text again keeps the caret, the scroll position and the history.
    if (TopText() == text)
        return;
    // tracking_ is cleared around SetText so that its textChanged emits no Modified.
    tracking_ = false;
    top_->SetText(text);
    tracking_ = true;
}

void TSourcesEditorWidget::SetBottomText(const std::string& text)
{
    if (BottomText() == text)
        return;
    tracking_ = false;
    bottom_->SetText(text);
    tracking_ = true;
}

void TSourcesEditorWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The split is halved only while the user has not moved it and the bottom part is shown;
    // ShowTopOnly sets splitFixed_ as well.
    if (!splitFixed_ && !bottomPart_->isHidden())
        HalveSplit();
}

void TSourcesEditorWidget::HalveSplit()
{
    // With an odd height the extra pixel goes to the bottom part: a height of 301 gives 150 and
    // 151.
    const int half = height() / 2;
    splitter_->setSizes({half, height() - half});
}

bool TSourcesEditorWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<TSourceTextEdit*>(watched);
    // On a release the key or click has already moved the caret, so the row and column read here
    // are current.
    if (editor && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
        int row = 0;
        int column = 0;
        editor->CaretRowColumn(row, column);
        emit StatusText(Q(TTranslation::OrEnglish(::Translation).Format("Row: $1 Col: $2", {row, column})));
    } else if (editor && event->type() == QEvent::FocusOut) {
        emit StatusText(QString());
    }
    // The event is never consumed, so the editor still receives it.
    return QWidget::eventFilter(watched, event);
}

QMenu* TSourcesEditorWidget::ContextMenu(TSourceTextEdit* editor)
{
    // The Sections submenu is a child of menu_ that clear() does not delete. sections_ is a
    // QPointer, so it is null on the first call and the delete does nothing.
    delete sections_;
    menu_->clear();
    const bool selection = editor->hasSelectedText();
    // The clipboard's mimeData can be null, so Paste is enabled only when it exists and holds
    // text.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    const auto add = [&](const char* caption, const QKeySequence& keys, bool enabled, auto slot) {
        QAction* action = menu_->addAction(Tr(caption), this, slot);
        action->setShortcut(keys);
        action->setEnabled(enabled);
        return action;
    };
    add("Cut", QKeySequence::Cut, selection, [editor] { editor->cut(); });
    add("Copy", QKeySequence::Copy, selection, [editor] { editor->copy(); });
    add("Paste", QKeySequence::Paste, clipboard && clipboard->hasText(), [editor] { editor->paste(); });
    add("Delete", QKeySequence::Delete, selection, [editor] { editor->removeSelectedText(); });
    add("Select All", QKeySequence::SelectAll, true, [editor] { editor->selectAll(); });
    menu_->addSeparator();
    // A dialog set through SetFindReplace takes precedence; otherwise TFindReplace::Current() is
    // used. When that is null, Find and Replace are disabled.
    TFindReplace* find = findReplace_ ? findReplace_ : TFindReplace::Current();
    add("Find", QKeySequence::Find, find != nullptr, [find, editor] { find->ShowFindDialog(editor); });
    add("Find Next", QKeySequence::FindNext, find && find->HasFindText(), [find, editor] {
        editor->setFocus();
        find->FindNext();
    });
    add("Replace", QKeySequence::Replace, find != nullptr, [find, editor] { find->ShowReplaceDialog(editor); });
    if (mode_.XmlTools) {
        menu_->addSeparator();
        add("Validate XML", QKeySequence(), true, [this, editor] { ValidateXml(editor); });
        // The submenu is rebuilt on every request, so its section names follow the editor's
        // current text.
        sections_ = menu_->addMenu(Tr("Sections"));
        FillSections(sections_, editor);
    }
    return menu_;
}

void TSourcesEditorWidget::FillSections(QMenu* sections, TSourceTextEdit* editor)
{
    sections->addAction(Tr("Available Sections"))->setEnabled(false);
    sections->addSeparator();
    // name is captured by value because the loop variable ends with each iteration.
    for (const std::string& name : TSourceEditorMode::SectionNames(editor->Text()))
        sections->addAction(Q(name), this, [this, editor, name] { GoToSection(editor, name); });
}

void TSourcesEditorWidget::ValidateXml(TSourceTextEdit* editor)
{
    const TXmlSourceCheck check = TXmlSourceCheck::Check(editor->Text());
    if (check.WellFormed) {
        gui_.ShowInformation("XML correctly formatted");
        return;
    }
    editor->setFocus();
    // A length of 0 places the caret at the error. Check clamps the position to the text's size,
    // so it always fits.
    editor->SelectBytes(check.Position, 0);
    gui_.ShowError(check.Reason, false);
}

void TSourcesEditorWidget::GoToSection(TSourceTextEdit* editor, const std::string& name)
{
    // A negative result means the section is not in the text, and the caret stays where it is.
    const long long at = TSourceEditorMode::FindSection(editor->Text(), name);
    if (at < 0)
        return;
    editor->setFocus();
    editor->SelectBytes(static_cast<std::size_t>(at), 0);
}
