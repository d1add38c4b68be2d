#include "gui/FieldInput.h"

#include "gui/UiText.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolTip>

namespace {

// How long a note stays at the field (it goes sooner when the user clicks elsewhere).
constexpr int kNoteMilliseconds = 10000;

// Where a tool tip shown at a point stands, below and right of it.
const QPoint kTipOffset(2, 16);

// The size of Note shown as a tool tip: its text in the tool tips' font,
// with their margin, on one line (a tool tip wraps only a text wider than
// the screen; a label asked to wrap would measure a two-line block).
QSize TipSize(const QString& note, const QWidget& at)
{
    QLabel probe(note);
    probe.setFont(QToolTip::font());
    probe.setMargin(1 + at.style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, &at));
    probe.setIndent(1);
    return probe.sizeHint() + QSize(1, 1);
}

// The label of a form row or the label whose buddy the edit is.
QLabel* LabelOf(const QLineEdit& edit)
{
    for (QWidget* parent = edit.parentWidget(); parent; parent = parent->parentWidget()) {
        for (QLabel* label : parent->findChildren<QLabel*>())
            if (label->buddy() == &edit)
                return label;
        for (QFormLayout* form : parent->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QLineEdit*>(&edit))))
                return label;
        if (parent->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

TFieldInput::TFieldInput(QLineEdit& edit) : QValidator(&edit), edit_(edit) {}

TFieldInput& TFieldInput::On(QLineEdit& edit)
{
    if (TFieldInput* rule = Of(edit))
        return *rule;
    auto* rule = new TFieldInput(edit);
    // The rule counts the characters: QLineEdit's own limit would cut a paste without a word.
    edit.setMaxLength(32767);
    edit.setValidator(rule);
    return *rule;
}

TFieldInput* TFieldInput::Of(const QLineEdit& edit)
{
    return qobject_cast<TFieldInput*>(const_cast<QValidator*>(edit.validator()));
}

TFieldInput& TFieldInput::Limit(QLineEdit& edit, int maxChars)
{
    TFieldInput& rule = On(edit);
    rule.maxChars_ = maxChars;
    return rule;
}

TFieldInput& TFieldInput::Characters(QLineEdit& edit, const QRegularExpression& whole, const QString& takes)
{
    TFieldInput& rule = On(edit);
    rule.whole_ = QRegularExpression(QRegularExpression::anchoredPattern(whole.pattern()), whole.patternOptions());
    rule.takes_ = takes;
    return rule;
}

TFieldInput& TFieldInput::Named(const QString& caption)
{
    caption_ = caption;
    return *this;
}

QString TFieldInput::Caption() const
{
    QString caption = caption_;
    if (caption.isEmpty())
        if (const QLabel* label = LabelOf(edit_))
            caption = UiText::PlainCaption(label->text());
    while (caption.endsWith(':') || caption.endsWith(' '))
        caption.chop(1);
    return caption;
}

qsizetype TFieldInput::ShownLength(const QString& text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (characters.toNextBoundary() != -1)
        ++count;
    return count;
}

QString TFieldInput::Refusal(const QString& input) const
{
    // A text never shows more characters than it has UTF-16 units: only a
    // longer one is counted.
    if (maxChars_ > 0 && input.size() > maxChars_)
        if (const qsizetype shown = ShownLength(input); shown > maxChars_)
            return tr("\"%1\" takes at most %2 characters; the text would have %3.")
                .arg(Caption())
                .arg(maxChars_)
                .arg(shown);
    if (!whole_.pattern().isEmpty() && !whole_.match(input).hasMatch()) {
        // Name the characters the field does not take, each once.
        QString refused;
        for (const QChar c : input)
            if (!whole_.match(QString(c)).hasMatch() && !refused.contains(c))
                refused += c;
        if (refused.isEmpty())
            return tr("\"%1\" takes %2: \"%3\" is not one.").arg(Caption(), takes_, input);
        return tr("\"%1\" takes %2: \"%3\" was not taken.").arg(Caption(), takes_, refused);
    }
    return {};
}

QValidator::State TFieldInput::validate(QString& input, int& /*pos*/) const
{
    const QString refusal = Refusal(input);
    if (refusal.isEmpty())
        return Acceptable;
    // Only the user's own typing is refused with a note; a stored value the
    // program shows is kept as it is.
    if (edit_.hasFocus())
        ShowNote(refusal);
    return Invalid;
}

TFieldInput& TFieldInput::CatalogCode(QLineEdit& edit)
{
    return Characters(edit, QRegularExpression("[-0-9_a-zA-Z]*"),
                      tr("the letters a to z, digits, \"-\" and \"_\""));
}

void TFieldInput::ShowNote(const QString& note) const
{
    ShowNoteAt(edit_, note);
}

void TFieldInput::ShowNoteAt(QWidget& field, const QString& note)
{
    // The note goes below the field, unless the pointer stands there (on the
    // field's hint, say, after a click that left the focus in the field): a
    // tool tip that opens under the pointer is gone again at once, as the
    // pointer leaves the window under it. It goes above the field then.
    const QPoint below = field.mapToGlobal(QPoint(0, field.height()));
    const QSize size = TipSize(note, field);
    const int slack = 4;
    const QRect noteBelow = QRect(below + kTipOffset, size).adjusted(-slack, -slack, slack, slack);
    QPoint at = below;
    if (noteBelow.contains(QCursor::pos()))
        at = field.mapToGlobal(QPoint(0, 0)) - QPoint(0, kTipOffset.y() + size.height() + slack);
    QToolTip::showText(at, note, &field, QRect(), kNoteMilliseconds);
}
