#pragma once
// What the help window shows, read as a user reads it: the page, its title
// and the section it opened at (from that heading to the next; without an
// anchor, the whole page), its markup taken out; the page's text as the
// window shows it, with only the parts of the open catalog's type.
#include "shell/HelpWindow.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace help_shown {

// The text of a help page's file, its markup taken out.
inline QString PlainText(const QString& html)
{
    QString text = html;
    text.remove(QRegularExpression("<[^>]*>"));
    text.replace("&amp;", "&").replace("&quot;", "\"").replace("&gt;", ">").replace("&lt;", "<");
    return text.simplified();
}

// What the help window shows: the page's title and, with an anchor, the
// section from its heading to the next heading; without one, the whole page.
struct TShown {
    QString Page;
    QString Anchor;
    QString Title;
    QString Section;
};

inline TShown Shown(THelpWindow& window)
{
    TShown shown;
    const QUrl source = window.Browser()->source();
    shown.Page = QFileInfo(source.toLocalFile()).fileName();
    shown.Anchor = source.fragment();
    shown.Title = window.Browser()->documentTitle();
    const QString html = window.ShownHtml();
    if (shown.Anchor.isEmpty()) {
        shown.Section = PlainText(html);
        return shown;
    }
    const qsizetype at = html.indexOf(QRegularExpression("<h[1-6][^>]*id=\"" + QRegularExpression::escape(shown.Anchor) + "\""));
    if (at < 0)
        return shown;
    const qsizetype next = html.indexOf(QRegularExpression("<h[1-6]"), at + 3);
    shown.Section = PlainText(html.mid(at, next < 0 ? -1 : next - at));
    return shown;
}

}  // namespace help_shown
