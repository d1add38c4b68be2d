#pragma once
// TFieldInput: what a one-line field cannot take, refused with its reason
// where the user types. A field may take only some characters (a count
// takes digits) or at most so many characters (a name takes 255): a key, a
// paste or a drop that would put anything else into it leaves the field as
// it was, and a note at the field names the field, what it takes and what
// was not taken. Nothing is cut or dropped without a word: a pasted text
// that is too long is refused whole, not cut to the limit.
//
// It is the field's validator; the field keeps no maximum length of its own
// (QLineEdit's cuts a paste without notice). A text the program puts into
// the field (a stored value) is shown as it is, whatever it holds.
//
//   TFieldInput::Limit(*edtName, kMaxShortTextLength);
//   TFieldInput::Characters(*edtStock, QRegularExpression("[0-9]*"), tr("digits"));
#include <QRegularExpression>
#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

class TFieldInput : public QValidator {
    Q_OBJECT
public:
    // At most MaxChars characters (counted as the user sees them).
    static TFieldInput& Limit(QLineEdit& edit, int maxChars);
    // Only texts that Whole matches entirely; Takes says what the field takes
    // ("digits", "a price in digits with a decimal comma or point").
    static TFieldInput& Characters(QLineEdit& edit, const QRegularExpression& whole, const QString& takes);
    // The rule of a catalog code typed into a network's fields: letters
    // (a capital is taken, the field shows codes small), digits, "-" and "_".
    static TFieldInput& CatalogCode(QLineEdit& edit);
    // The field's caption in the notes; by default the text of its label.
    TFieldInput& Named(const QString& caption);
    // The rule installed on Edit; null when it has none.
    static TFieldInput* Of(const QLineEdit& edit);

    State validate(QString& input, int& pos) const override;

    // The note a refused text gives (empty when Input is taken); shown as
    // the edit's tool tip at the field while the user types.
    QString Refusal(const QString& input) const;
    int MaxChars() const { return maxChars_; }
    // The characters Text shows, as the user counts them: a letter outside
    // the basic plane, or a letter with its combining accents, is one.
    // Stored texts have no length of their own (a value is stored whole, in
    // UTF-8), so the limit of a field is this count.
    static qsizetype ShownLength(const QString& text);
    // Shows Note at Field as the rules show theirs, for a field that is no
    // one-line edit (a date picker) and refuses a key itself.
    static void ShowNoteAt(QWidget& field, const QString& note);

private:
    explicit TFieldInput(QLineEdit& edit);
    static TFieldInput& On(QLineEdit& edit);
    QString Caption() const;
    void ShowNote(const QString& note) const;

    QLineEdit& edit_;
    QString caption_;
    int maxChars_ = 0;  // 0: no limit
    QRegularExpression whole_;
    QString takes_;
};
