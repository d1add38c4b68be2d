/*
 * Implements the shared control helpers on top of Qt widgets. Combo and list entries carry
 * "caption===value" under a private item role while only the caption shows, and the select and get
 * functions read that entry back through CaptionValue. The key filters rewrite a typed character
 * in place, and HandleFormKeyPress routes Ctrl+A, Ctrl+F and Enter by the focused control's tag
 * property. The remaining functions check visibility, move the focus, show tab pages and fit a
 * picture into a box.
 */
#include "gui/ControlOperations.h"

#include "common/CaptionValue.h"
#include "gui/UiText.h"
#include "gui/UndoRedoAction.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

using UiText::Q;
using UiText::S;

namespace ControlOperations {

namespace {

// The role holding the whole entry set by AddComboBoxItem; EntryOf falls back to the item text for
// items added without it.
constexpr int kEntryRole = Qt::UserRole + 7;
constexpr qsizetype kComparedValueLength = 32;

QString EntryOf(const QComboBox* combo, int index)
{
    const QVariant entry = combo->itemData(index, kEntryRole);
    // An item added by a plain addItem has no data in kEntryRole, so its shown text stands as its
    // entry.
    return entry.isValid() ? entry.toString() : combo->itemText(index);
}

}  // namespace

int TagOf(const QWidget* widget)
{
    // A null widget, or one without the property, has tag 0, so no tag bit tests as set.
    return widget ? widget->property("tolvexTag").toInt() : 0;
}

void AddComboBoxItem(QComboBox* combo, const QString& caption, const QString& value)
{
    combo->addItem(caption);
    combo->setItemData(combo->count() - 1, caption + "===" + value, kEntryRole);
}

void FillCaptionValueList(std::vector<std::string>& strings, const std::vector<std::string>& nameValues,
                          bool valueFirst, bool clearFirst)
{
    if (clearFirst)
        strings.clear();
    for (const std::string& line : nameValues) {
        // Splits at the first '=': "a=b=c" gives name "a" and value "b=c"; a line with no '='
        // gives "abc===" (or "===abc" with valueFirst).
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        strings.push_back(valueFirst ? value + "===" + name : name + "===" + value);
    }
}

bool SelectComboBoxValue(QComboBox* combo, const QString& value, int defaultIndex)
{
    int found = -1;
    // The loop stops at the first matching entry, so with duplicate values the lowest index wins.
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        const std::string entry = S(EntryOf(combo, i));
        // Only the stored value is cut to 32 characters, so a searched value longer than 32 never
        // matches an entry that has a value; an entry CaptionValue finds no value in is compared
        // whole.
        const bool same = CaptionValue::HasValue(entry)
                              ? Q(CaptionValue::ValueOf(entry)).left(kComparedValueLength) == value
                              : Q(entry) == value;
        if (same)
            found = i;
    }
    // With no match, defaultIndex 5 on a three-item combo gives -1, which clears the selection.
    const int index = found >= 0 ? found : (defaultIndex < combo->count() ? defaultIndex : -1);
    if (index != combo->currentIndex()) {
        const bool report = TagOf(combo) & kTagComboChangeByProgram;
        // A blocker on nullptr blocks nothing, so a tagged combo emits its change signals; any
        // other combo is silenced only while the index is set.
        const QSignalBlocker block(report ? nullptr : combo);
        combo->setCurrentIndex(index);
    }
    // False whenever the value was not found, even when the default entry was selected.
    return found >= 0;
}

QString GetComboBoxValue(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return {};
    return Q(CaptionValue::ValueOf(S(EntryOf(combo, combo->currentIndex()))));
}

QString GetComboBoxCaption(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return {};
    return Q(CaptionValue::CaptionOf(S(EntryOf(combo, combo->currentIndex()))));
}

QString GetListBoxValue(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return {};
    const QVariant entry = item->data(kEntryRole);
    return Q(CaptionValue::ValueOf(S(entry.isValid() ? entry.toString() : item->text())));
}

void FilterCodeKey(QChar& key)
{
    const char16_t c = key.unicode();
    if (c == 8 || c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))
        return;
    // Upper case shifts by the letter's offset, so 'Q' becomes 'q'; any other key, '_' included,
    // becomes QChar(0).
    key = (c >= 'A' && c <= 'Z') ? QChar(c - 'A' + 'a') : QChar(0);
}

void UpperCaseKey(QChar& key)
{
    const char16_t c = key.unicode();
    if (c >= 'a' && c <= 'z')
        key = QChar(c - 'a' + 'A');
}

bool HandleFormKeyPress(QWidget* window, QKeyEvent* event, const std::function<void()>& showFind)
{
    QWidget* focused = window ? window->focusWidget() : nullptr;
    // Ctrl+A is always reported as handled, even when the focused control has no selectAll() slot
    // to call.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_A) {
        // An editable combo box or a number box selects in its line edit; a
        // control without the command (a button) is left alone.
        if (QWidget* target = focused ? EditOf(focused) : nullptr;
            target && target->metaObject()->indexOfMethod("selectAll()") >= 0)
            QMetaObject::invokeMethod(target, "selectAll");
        return true;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_F) {
        if (showFind)
            showFind();
        return true;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter needs a window and a focused control; the kTagEnterNotIntercepted bit passes the key
    // on untouched.
    if (!enter || !window || !focused || (TagOf(focused) & kTagEnterNotIntercepted))
        return false;
    const bool swallow = qobject_cast<QLineEdit*>(focused) || qobject_cast<QCheckBox*>(focused) ||
                         (TagOf(focused) & kTagEnterMovesFocus);
    if (!swallow)
        return false;
    if (QWidget* next = focused->nextInFocusChain(); next && next != focused) {
        // Walks the focus chain to the next enabled, visible control that takes tab focus; when
        // the walk comes back around, the focus is set on the same control again.
        while (next != focused && !(next->isEnabled() && next->isVisible() && (next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

bool ClipboardIsEmpty()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return !data || data->formats().isEmpty();
}

bool IsPasteOfNothing(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return false;
    if (!qobject_cast<QPlainTextEdit*>(receiver) && !qobject_cast<QTextEdit*>(receiver))
        return false;
    return ClipboardIsEmpty();
}

bool IsShowing(const QWidget* control)
{
    // Any hidden ancestor makes the control count as not showing; a null control gives false.
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->isHidden())
            return false;
    return control != nullptr;
}

bool TryFocusControl(QWidget* control)
{
    if (!control || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus || !IsShowing(control))
        return false;
    control->setFocus();
    return true;
}

void ShowSingleTab(QTabWidget* tabs, QWidget* page)
{
    // A page not among the tabs gives -1, which hides every tab and leaves the current index as it
    // was.
    const int shown = tabs->indexOf(page);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabVisible(i, i == shown);
    if (shown >= 0)
        tabs->setCurrentIndex(shown);
}

void SetActivePageIndex(QTabWidget* tabs, int index)
{
    if (tabs && index >= 0 && index < tabs->count())
        tabs->setCurrentIndex(index);
}

// Example: a 108 x 58 box and a 300 x 100 picture give height 50, then width 150. Width exceeds
// 100, so the height becomes 100*100/300 = 33 at width 100. Centred, y moves down (50-33)/2 = 8.
QRect FitImage(int left, int top, int boxWidth, int boxHeight, QSize pictureSize, bool centre)
{
    int width = pictureSize.width();
    int height = pictureSize.height();
    const int maxHeight = boxHeight - 8;
    // A box under 8 pixels high gives 0 x 0; the width step that follows keeps it 0.
    if (maxHeight < 0) {
        width = height = 0;
    } else if (height > maxHeight) {
        width = pictureSize.height() > 0 ? pictureSize.width() * maxHeight / pictureSize.height() : 0;
        height = maxHeight;
    }
    const int maxWidth = boxWidth - 8;
    if (maxWidth < 0) {
        width = height = 0;
    } else if (width > maxWidth) {
        height = pictureSize.width() > 0 ? pictureSize.height() * maxWidth / pictureSize.width() : 0;
        width = maxWidth;
    }
    int x = left + 4;
    int y = top + 4;
    if (centre && width < maxWidth)
        x += (maxWidth - width) / 2;
    if (centre && height < maxHeight)
        y += (maxHeight - height) / 2;
    return QRect(x, y, width, height);
}

}  // namespace ControlOperations
