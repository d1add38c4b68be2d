/*
 * Turns English texts into translated QStrings and converts captions between mnemonic, menu and
 * plain forms.
 */
#include "gui/UiText.h"

#include "catalog/Singletons.h"
#include "common/Translation.h"

namespace UiText {

QString Tr(const std::string& text)
{
    // OrEnglish over the global Translation gives the English text unchanged when no service
    // exists.
    return Q(TTranslation::OrEnglish(::Translation).Translate(text));
}

QString TrIf(const std::string& text, bool translate)
{
    return translate ? Tr(text) : Q(text);
}

QString Shortened(const std::string& text, qsizetype maxLength)
{
    const QString whole = Q(text);
    // A 120-character text with maxLength 100 gives its first 99 characters plus the ellipsis, 100
    // in all.
    return whole.size() <= maxLength ? whole : whole.left(maxLength - 1) + QChar(0x2026);
}

QString Title(const std::string& text)
{
    return Shortened(text, 100);
}

QString PlainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark before a character drops out; the character stays (a second "&" too).
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        // A trailing lone "&" is kept, since no character follows it.
        plain += caption[i];
    }
    return plain;
}

std::string PlainCaption(const std::string& caption)
{
    return S(PlainCaption(Q(caption)));
}

QString HeaderText(const std::string& caption)
{
    // Only pairs collapse: "B&B" stays as it is, and "Rooms && Rates" becomes "Rooms & Rates".
    return Q(caption).replace("&&", "&");
}

QString MenuCaption(const QString& name)
{
    return QString(name).replace('&', QStringLiteral("&&"));
}

}  // namespace UiText
