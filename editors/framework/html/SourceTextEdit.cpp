/*
 * A QScintilla editor set up for source text: hidden margins, tabs for indents, a fixed-pitch
 * font, no wrapping and a lexer chosen from a TSourceColouring. Scintilla addresses text by UTF-8
 * byte offsets, while ReadText, WriteText and SelectText count UTF-16 units of a QString. Those
 * three methods therefore convert through BytePosition; SelectBytes takes byte offsets directly.
 * UndoStateChanged is raised after every text change and after SetText, so callers can query
 * CanUndo and CanRedo again.
 */
#include "editors/framework/html/SourceTextEdit.h"

#include "catalog/Singletons.h"
#include "common/Translation.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerxml.h>

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

namespace {

// The fixed-pitch font of the program settings (font name and size), else
// "Courier New" at 10 points; the system's fixed font where the named one is
// not installed.
QFont SourceFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const std::string name = ::Translation ? ::Translation->FixedFontName() : std::string();
    const int size = ::Translation ? ::Translation->FixedFontSize() : 0;
    const QString family = name.empty() ? QStringLiteral("Courier New") : QString::fromStdString(name);
    // The system fixed family is listed second so Qt can fall back to it when the named family is
    // not installed.
    font.setFamilies({family, font.family()});
    font.setPointSize(size > 0 ? size : 10);
    return font;
}

QsciLexer* MakeLexer(TSourceColouring colouring, QObject* parent)
{
    switch (colouring) {
    case TSourceColouring::Xml:
        return new QsciLexerXML(parent);
    case TSourceColouring::Css:
        return new QsciLexerCSS(parent);
    case TSourceColouring::JavaScript: {
        auto* lexer = new QsciLexerJavaScript(parent);
        // Comments grey; numbers and strings in the highlight colour.
        const QColor grey(128, 128, 128);
        for (int style : {QsciLexerJavaScript::Comment, QsciLexerJavaScript::CommentLine,
                          QsciLexerJavaScript::CommentDoc, QsciLexerJavaScript::CommentLineDoc})
            lexer->setColor(grey, style);
        const QColor highlight = QApplication::palette().color(QPalette::Highlight);
        for (int style : {QsciLexerJavaScript::Number, QsciLexerJavaScript::DoubleQuotedString,
                          QsciLexerJavaScript::SingleQuotedString, QsciLexerJavaScript::UnclosedString})
            lexer->setColor(highlight, style);
        return lexer;
    }
    case TSourceColouring::Php:
    case TSourceColouring::Html:
        // The HTML colourer also colours the PHP between "<?php" and "?>".
        return new QsciLexerHTML(parent);
    }
    // Reached only for a value outside the enumeration.
    return nullptr;
}

}  // namespace

TSourceTextEdit::TSourceTextEdit(QWidget* parent) : QsciScintilla(parent)
{
    // All three margins get zero width, so the text starts at the border plus the 4-pixel left
    // margin set below.
    for (int margin = 0; margin < 3; ++margin)
        setMarginWidth(margin, 0);
    setIndentationsUseTabs(true);
    setTabIndents(false);
    setTabWidth(4);
    setUtf8(true);
    setFont(SourceFont());
    setWrapMode(WrapNone);
    // A little room between the border and the text; the horizontal scroll
    // bar only for lines wider than the window.
    SendScintilla(SCI_SETMARGINLEFT, 0, 4L);
    // The scroll width starts at 1 pixel and, with tracking on, grows to the widest line shown.
    SendScintilla(SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1L);
    setBraceMatching(NoBraceMatch);
    SetColouring(TSourceColouring::Html);
    // Every change of the text (an undo and a redo too) may change what can be undone.
    connect(this, &QsciScintilla::textChanged, this, [this] { UndoStateChanged(); });
}

bool TSourceTextEdit::CanUndo() const { return !isReadOnly() && isUndoAvailable(); }

bool TSourceTextEdit::CanRedo() const { return !isReadOnly() && isRedoAvailable(); }

void TSourceTextEdit::SetColouring(TSourceColouring colouring)
{
    colouring_ = colouring;
    // The old lexer is deleted only after setLexer has replaced it, so the editor never points to
    // a deleted lexer.
    QsciLexer* old = lexer();
    QsciLexer* lexer = MakeLexer(colouring, this);
    // Both the default font and the style font are set, so all styles use the fixed-pitch font.
    lexer->setDefaultFont(SourceFont());
    lexer->setFont(SourceFont());
    setLexer(lexer);
    delete old;
}

std::string TSourceTextEdit::Text() const { return text().toUtf8().toStdString(); }

void TSourceTextEdit::SetText(const std::string& value)
{
    // A single CRLF anywhere selects Windows line ends, so new lines typed later match the line
    // breaks of the loaded text.
    setEolMode(value.find("\r\n") != std::string::npos ? EolWindows : EolUnix);
    setText(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    // QScintilla starts a new history with the text.
    UndoStateChanged();
}

void TSourceTextEdit::SelectBytes(std::size_t position, std::size_t length)
{
    const long start = static_cast<long>(position);
    const long end = static_cast<long>(position + length);
    SendScintilla(SCI_SETSEL, start, end);
    SendScintilla(SCI_SCROLLCARET);
}

void TSourceTextEdit::CaretRowColumn(int& row, int& column) const
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    // Scintilla counts from 0 and the caller gets 1-based values, so the first character is row 1,
    // column 1.
    row = line + 1;
    column = index + 1;
}

bool TSourceTextEdit::FindText(const QString& text, bool down, bool matchCase)
{
    // Searching upwards starts before the selection, downwards after it.
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom < 0)
        getCursorPosition(&lineFrom, &indexFrom);
    // A line and index of -1 start the search at the current position, which for a forward search
    // lies after the selection. A backward search starts at the selection's start, or at the caret
    // if nothing is selected. Wrapping is off, so the search returns false at the end of the text.
    return findFirst(text, false, matchCase, false, false, down, down ? -1 : lineFrom, down ? -1 : indexFrom);
}

long TSourceTextEdit::BytePosition(const QString& text, qsizetype position) const
{
    // For example, in "aé" position 2 gives 3 bytes, because "é" is one UTF-16 unit but two UTF-8
    // bytes.
    return static_cast<long>(QStringView(text).left(position).toUtf8().size());
}

bool TSourceTextEdit::ReadText(QString& out, qsizetype& selStart, qsizetype& selLength) const
{
    out = text();
    const QByteArray bytes = out.toUtf8();
    auto* self = const_cast<TSourceTextEdit*>(this);
    const long start = self->SendScintilla(SCI_GETSELECTIONSTART);
    const long end = self->SendScintilla(SCI_GETSELECTIONEND);
    // Maps Scintilla's byte offsets back to UTF-16 counts: selecting "b" in "aéb" gives byte start
    // 3 and selStart 2. This method always returns true.
    selStart = QString::fromUtf8(bytes.left(start)).size();
    selLength = QString::fromUtf8(bytes.mid(start, end - start)).size();
    return true;
}

void TSourceTextEdit::WriteText(qsizetype start, qsizetype length, const QString& replacement)
{
    // One undoable change, whatever its size.
    const QString current = text();
    beginUndoAction();
    // Both ends are converted against the text as it stands before the replacement.
    SendScintilla(SCI_SETTARGETSTART, BytePosition(current, start));
    SendScintilla(SCI_SETTARGETEND, BytePosition(current, start + length));
    const QByteArray bytes = replacement.toUtf8();
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
    endUndoAction();
}

void TSourceTextEdit::SelectText(qsizetype start, qsizetype length)
{
    const QString current = text();
    // The byte length is the difference of the two converted ends, which differs from the UTF-16
    // length whenever the range holds characters outside ASCII.
    SelectBytes(static_cast<std::size_t>(BytePosition(current, start)),
                static_cast<std::size_t>(BytePosition(current, start + length) - BytePosition(current, start)));
    setFocus();
}
