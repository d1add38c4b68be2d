/*
 * Publishes this object on a web channel in the page's application script world and injects a
 * script at document ready, in the main frame only. The script sets a marker, then runs the
 * bundled channel library and then the caller's script. The caller's script talks to "sink", which
 * is the published object when the page has the Qt transport and otherwise an object whose Post
 * does nothing. ScriptIfMissing and PutInWhereMissing run the same source again after a load,
 * skipping pages where the marker is already set; Post only re-emits its arguments as Posted.
 */
#include "editors/framework/html/PageChannel.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

QString ChannelLibrary()
{
    // Returns empty text when the resource cannot be read.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TPageChannel::TPageChannel(QWebEnginePage& page, const QString& name, const QString& script, QObject* parent)
    : QObject(parent), page_(&page), channel_(new QWebChannel)
{
    channel_->registerObject(name, this);
    page.setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
    QWebEngineScript injected;
    injected.setName(name);
    injected.setWorldId(QWebEngineScript::ApplicationWorld);
    injected.setInjectionPoint(QWebEngineScript::DocumentReady);
    injected.setRunsOnSubFrames(false);
    // Without the channel's transport (left out like the script) the script
    // still does its work in the page; its reports then go nowhere.
    marker_ = QStringLiteral("window.tolvexChannel_") + name;
    // "%2" appears in both branches, so the caller's script runs once whichever branch is taken;
    // "%1" names the published object.
    source_ = marker_ + QStringLiteral(" = true;\n") + ChannelLibrary() +
              QStringLiteral("\nif (typeof qt !== 'undefined' && qt.webChannelTransport)\n"
                             "new QWebChannel(qt.webChannelTransport, function (channel) {\n"
                             "var sink = channel.objects.%1;\n%2\n});\n"
                             "else (function () {\nvar sink = { Post: function () {} };\n%2\n})();\n")
                  .arg(name, script);
    injected.setSourceCode(source_);
    page.scripts().insert(injected);
}

// The channel is detached only while the page still exists (the QPointer clears when the page is
// destroyed) and still uses this channel, so a channel set by someone else is left in place.
TPageChannel::~TPageChannel()
{
    // The page lets go of the channel before it goes.
    if (page_ && page_->webChannel() == channel_)
        page_->setWebChannel(nullptr, QWebEngineScript::ApplicationWorld);
    channel_->deregisterObject(this);
    delete channel_;
}

QString TPageChannel::ScriptIfMissing() const
{
    return QStringLiteral("if (!") + marker_ + QStringLiteral(") {\n") + source_ + QStringLiteral("\n}\n");
}

void TPageChannel::PutInWhereMissing()
{
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (ok && page_)
            page_->runJavaScript(ScriptIfMissing(), QWebEngineScript::ApplicationWorld);
    });
}

void TPageChannel::Post(const QString& kind, const QString& text, const QVariant& value) { emit Posted(kind, text, value); }
