// Pictures of published pages as a browser shows them at a given width:
//
//   tolvex-site-pages <folder> <width>[,<width>...] <name>=<page file>...
//
// Each page file is loaded into a web view of each width, which then grows
// to the page's whole height (at most kLongest pixels) and is saved as
// <folder>/<name>-<width>.png. Runs offscreen (QT_QPA_PLATFORM=offscreen);
// docs/site-screenshots/README.md tells how the published sites are made.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLongest = 6000;
constexpr int kFirstHeight = 800;

// Runs the event loop until Done answers true or Ms milliseconds passed.
template <typename F>
bool WaitFor(F done, int ms)
{
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    tick.start(20);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void Pause(int ms)
{
    WaitFor([] { return false; }, ms);
}

int PageHeight(QWebEngineView& view)
{
    int height = -1;
    view.page()->runJavaScript("document.documentElement.scrollHeight",
                               [&](const QVariant& value) { height = value.toInt(); });
    WaitFor([&] { return height >= 0; }, 5000);
    return height;
}

bool Shoot(const QString& file, int width, const QString& picture)
{
    QWebEngineView view;
    view.resize(width, kFirstHeight);
    view.show();
    bool loaded = false, ok = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool success) {
        loaded = true;
        ok = success;
    });
    view.load(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    if (!WaitFor([&] { return loaded; }, 30000) || !ok) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(file));
        return false;
    }
    Pause(500);  // pictures and fonts
    view.resize(width, std::clamp(PageHeight(view), 200, kLongest));
    Pause(700);
    if (!view.grab().save(picture)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
        return false;
    }
    std::printf("%s\n", qPrintable(picture));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: tolvex-site-pages <folder> <width>[,<width>...] <name>=<page file>...\n");
        return 2;
    }
    const QString folder = args[1];
    QDir().mkpath(folder);
    std::vector<int> widths;
    for (const QString& w : args[2].split(','))
        if (const int width = w.toInt(); width > 0)
            widths.push_back(width);
    bool all = !widths.empty();
    for (int i = 3; i < args.size(); ++i) {
        const qsizetype equals = args[i].indexOf('=');
        if (equals <= 0) {
            std::fprintf(stderr, "not <name>=<page file>: %s\n", qPrintable(args[i]));
            all = false;
            continue;
        }
        for (const int width : widths)
            all = Shoot(args[i].mid(equals + 1), width,
                        QString("%1/%2-%3.png").arg(folder, args[i].left(equals)).arg(width)) &&
                  all;
    }
    return all ? 0 : 1;
}
