/*
 * Turns each event that the page channel posts into a call on the handler: the event type and tag
 * name become std::string, and the type attribute becomes an optional string.
 */
#include "editors/framework/html/HtmlChangeWatcher.h"

#include "editors/framework/html/WebScript.h"
#include "editors/framework/html/PageChannel.h"

#include <QWebEnginePage>

THtmlChangeWatcher::THtmlChangeWatcher(QWebEnginePage& page, THtmlEventHandler& handler)
    : QObject(&page), handler_(handler)
{
    auto* channel = new TPageChannel(page, QStringLiteral("tolvexHtmlChanges"), WebScript("changeWatcher.js"), this);
    channel->PutInWhereMissing();
    // Every post from the script goes through Event on this object.
    connect(channel, &TPageChannel::Posted, this, &THtmlChangeWatcher::Event);
}

void THtmlChangeWatcher::Event(const QString& type, const QString& tagName, const QVariant& typeAttribute)
{
    std::optional<std::string> attribute;
    // An invalid or null variant leaves the attribute empty (std::nullopt) instead of converting
    // it to a string.
    if (typeAttribute.isValid() && !typeAttribute.isNull())
        attribute = typeAttribute.toString().toStdString();
    handler_.HandleEvent(type.toStdString(), tagName.toStdString(), attribute);
}
