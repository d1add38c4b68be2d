/*
 * Walks a widget and its child tree, replacing each caption, title, tooltip, tab text, status
 * message and action text with its translation and giving the widgets the interface font.
 * Translated keeps each text's English source as a dynamic property on the object the first time
 * it sees it, so every later call translates from that source and not from an earlier translation.
 * TranslateControl first pins the sizes of kept-size controls, then handles the window or control
 * itself, then recurses through the children. A subtree tagged exactly kTagUntranslated is skipped
 * whole. SetupMemberControls fills an edit or memo and its label from a member's texts.
 */
#include "gui/TranslateControl.h"

#include "common/Translation.h"
#include "gui/UiText.h"
#include "storage/MemberControlTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QWidget>

using UiText::Q;
using UiText::S;

namespace {

int TagOf(const QObject* object)
{
    // A missing tag property gives an invalid QVariant, whose toInt is 0, so an untagged object
    // has no tag bits.
    return object->property(kTagProperty).toInt();
}

// The translation of a text property, from its English source (kept on the
// object the first time).
QString Translated(QObject* object, const char* key, const QString& current, const TTranslation& translation)
{
    // The key is per property, e.g. "tolvexSource_toolTip", so one object keeps a separate English
    // source for each of its texts.
    const QByteArray sourceKey = QByteArray("tolvexSource_") + key;
    QVariant source = object->property(sourceKey);
    // Once a source is stored it wins over Current, so a text set after the first translation is
    // replaced by the translation of the stored source.
    if (!source.isValid()) {
        source = current;
        object->setProperty(sourceKey, source);
    }
    const QString english = source.toString();
    // An empty source stays empty without asking the translation service.
    return english.isEmpty() ? english : Q(translation.Translate(S(english)));
}

void ApplyFont(QWidget* widget, const std::string& fontName, int fontSize)
{
    // Only the parts that are given change: a name alone changes the family, a size above zero
    // alone changes the size.
    if (fontName.empty() && fontSize <= 0)
        return;
    QFont font = widget->font();
    if (!fontName.empty())
        font.setFamily(Q(fontName));
    // A bit test, so the keep-size bit works together with other tag bits; the family still
    // changes on such a widget.
    if (fontSize > 0 && !(TagOf(widget) & kTagKeepFontSize))
        font.setPointSize(fontSize);
    widget->setFont(font);
}

void TranslateActions(QWidget* widget, const TTranslation& translation)
{
    for (QAction* action : widget->actions()) {
        // An exact comparison, unlike the keep-size bit test; separators have no text to
        // translate.
        if (TagOf(action) == kTagUntranslated || action->isSeparator())
            continue;
        action->setText(Translated(action, "text", action->text(), translation));
        action->setToolTip(Translated(action, "toolTip", action->toolTip(), translation));
        action->setStatusTip(Translated(action, "statusTip", action->statusTip(), translation));
    }
}

void TranslateOne(QWidget* widget, const TTranslation& translation, const std::string& fontName, int fontSize)
{
    // The stored source is checked too, so a tooltip whose translation came out empty is still
    // translated again after a language change.
    if (!widget->toolTip().isEmpty() || widget->property("tolvexSource_toolTip").isValid())
        widget->setToolTip(Translated(widget, "toolTip", widget->toolTip(), translation));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        // A label in rich-text format keeps its text; plain, auto and Markdown labels are
        // translated.
        if (!label->text().isEmpty() && label->textFormat() != Qt::RichText)
            label->setText(Translated(label, "text", label->text(), translation));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        button->setText(Translated(button, "text", button->text(), translation));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        group->setTitle(Translated(group, "title", group->title(), translation));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // A tab is not an object of its own, so its source texts are kept on the page widget
            // under "tabText" and "tabToolTip".
            tabs->setTabText(i, Translated(page, "tabText", tabs->tabText(i), translation));
            tabs->setTabToolTip(i, Translated(page, "tabToolTip", tabs->tabToolTip(i), translation));
        }
    } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
        // A menu gets only its title translated, never the font.
        menu->setTitle(Translated(menu, "title", menu->title(), translation));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        // A memo that shows a fixed text is translated as one text; one the user types into holds data.
        if (memo->isReadOnly() && !memo->toPlainText().isEmpty())
            memo->setPlainText(Translated(memo, "plainText", memo->toPlainText(), translation));
    } else if (auto* status = qobject_cast<QStatusBar*>(widget)) {
        ApplyFont(widget, fontName, fontSize);
        if (!status->currentMessage().isEmpty())
            status->showMessage(Translated(status, "message", status->currentMessage(), translation));
    } else if (widget->inherits("QsciScintilla")) {
        // A source editor keeps the fixed-pitch font it was given.
    } else {
        ApplyFont(widget, fontName, fontSize);
    }
    // Every widget's actions are translated, whichever branch above it took.
    TranslateActions(widget, translation);
}

void TranslateTree(QWidget* widget, const TTranslation& translation, const std::string& fontName, int fontSize)
{
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // Non-widget children such as layouts are skipped, and an untranslated widget's
        // descendants are never reached by this walk.
        if (!childWidget || TagOf(childWidget) == kTagUntranslated)
            continue;
        TranslateOne(childWidget, translation, fontName, fontSize);
        TranslateTree(childWidget, translation, fontName, fontSize);
    }
}

// Controls that keep their font size get it fixed before any font above
// them changes, so that they do not inherit the new size.
void PinKeptSizes(QWidget* widget)
{
    // findChildren searches all descendants, so kept-size controls inside an untranslated subtree
    // are pinned as well.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (!(TagOf(child) & kTagKeepFontSize))
            continue;
        QFont font = child->font();
        // Setting the size to its own value marks it as set on the child, so a later setFont on an
        // ancestor no longer changes it.
        font.setPointSizeF(font.pointSizeF());
        child->setFont(font);
    }
}

}  // namespace

void TranslateControl(QWidget* control, const TTranslation& translation, const std::string& fontName, int fontSize)
{
    if (!control || TagOf(control) == kTagUntranslated)
        return;
    // This must run before any ApplyFont below, or the kept-size controls would take the new size
    // first.
    PinKeptSizes(control);
    // A window gets only its font, title and actions here; its class-specific texts are left to
    // TranslateOne for non-window widgets.
    if (control->isWindow()) {
        ApplyFont(control, fontName, fontSize);
        if (!control->windowTitle().isEmpty() || control->property("tolvexSource_windowTitle").isValid())
            control->setWindowTitle(Translated(control, "windowTitle", control->windowTitle(), translation));
        TranslateActions(control, translation);
    } else {
        TranslateOne(control, translation, fontName, fontSize);
    }
    TranslateTree(control, translation, fontName, fontSize);
}

namespace {

// The member's caption on the label as the member's message writes it, with
// a shortcut when the label's own text had one. Without a caption (a class or
// language without one) the label shows its own text again.
void SetupMemberLabel(QLabel* label, const TMemberControlTexts& texts)
{
    if (!label)
        return;
    constexpr const char* kOwnCaption = "tolvexMemberOwnCaption";
    // The label's first text is kept, so its own text and shortcut are known even after a caption
    // has replaced it.
    if (!label->property(kOwnCaption).isValid())
        label->setProperty(kOwnCaption, label->text());
    const QString own = label->property(kOwnCaption).toString();
    if (texts.Caption.empty()) {
        label->setText(own);
    } else {
        QString caption = Q(texts.Caption);
        // Ampersands in the caption are doubled to show literally: "Rooms & Rates" becomes "Rooms
        // && Rates".
        caption.replace('&', "&&");
        // Doubled ampersands are removed first, so only a real mnemonic counts: "&Name:" gives the
        // caption a leading "&", while "A && B" gives none.
        const QString plain = QString(own).replace("&&", "");
        if (plain.contains('&'))
            caption.prepend('&');
        label->setText(caption);
    }
    // The hint is set even when it is empty, which clears an earlier tooltip.
    label->setToolTip(Q(texts.Hint));
}

}  // namespace

void SetupMemberControls(TAbstractCObject& object, const std::string& memberTag, const std::string& lang,
                         QLineEdit* edit, QLabel* label)
{
    const TMemberControlTexts texts = MemberControlTexts(object, memberTag, lang);
    if (edit) {
        edit->setText(Q(texts.Value));
        edit->setToolTip(Q(texts.Hint));
    }
    SetupMemberLabel(label, texts);
}

void SetupMemberControls(TAbstractCObject& object, const std::string& memberTag, const std::string& lang,
                         QPlainTextEdit* memo, QLabel* label)
{
    const TMemberControlTexts texts = MemberControlTexts(object, memberTag, lang);
    if (memo) {
        memo->setPlainText(Q(texts.Value));
        memo->setToolTip(Q(texts.Hint));
    }
    SetupMemberLabel(label, texts);
}
