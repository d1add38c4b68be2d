#include "shell/HelpWindow.h"

#include "gui/UiText.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QFile>
#include <QUrl>

using UiText::Tr;

// The help window's browser: a page read from its file passes the filter
// before it shows.
class THelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    std::function<std::string(const std::string&)> Filter;
    QString Shown;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::HtmlResource || !name.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        QFile file(name.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return QTextBrowser::loadResource(type, name);
        const QByteArray bytes = file.readAll();
        Shown = Filter ? QString::fromStdString(Filter(bytes.toStdString())) : QString::fromUtf8(bytes);
        return Shown;
    }
};

THelpWindow::THelpWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmHelp");
    setWindowTitle(Tr("Tolvex Help"));
    // Help is read beside the program, never a reason for it to go on running.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_ = new THelpBrowser(this);
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);
    QToolBar* bar = addToolBar(Tr("Navigation"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QIcon::fromTheme("go-previous", style()->standardIcon(QStyle::SP_ArrowBack)), Tr("Back"));
    back->setShortcut(QKeySequence::Back);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction(QIcon::fromTheme("go-next", style()->standardIcon(QStyle::SP_ArrowForward)), Tr("Forward"));
    forward->setShortcut(QKeySequence::Forward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QAction* home = bar->addAction(QIcon::fromTheme("go-home", style()->standardIcon(QStyle::SP_DirHomeIcon)), Tr("Contents"));
    connect(home, &QAction::triggered, this, [this] { browser_->setSource(QUrl::fromLocalFile(home_)); });
    // Named after the page shown; the contents page, titled as the help is, once.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString help = Tr("Tolvex Help");
        const QString page = browser_->documentTitle();
        setWindowTitle(page.isEmpty() || page == help ? help : help + " - " + page);
    });
    resize(720, 560);
    // Modal dialogs opened after Help would block it: it follows them.
    qApp->installEventFilter(this);
}

QTextBrowser* THelpWindow::Browser() const
{
    return browser_;
}

void THelpWindow::SetPageFilter(std::function<std::string(const std::string&)> filter)
{
    browser_->Filter = std::move(filter);
}

QString THelpWindow::ShownHtml() const
{
    return browser_->Shown;
}

void THelpWindow::ShowPage(const QString& file, const QString& anchor, const QString& home)
{
    home_ = home;
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The same page is read again, as what it shows may differ by the catalog open now; then
    // the window goes to the anchor asked for.
    if (browser_->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        browser_->reload();
    browser_->setSource(url);
    // A modal dialog blocks every window but its own, and only a modal
    // dialog can have asked while one shows: Help becomes one of that
    // dialog's windows, in front of it and usable.
    StandFor(QApplication::activeModalWidget());
    show();
    raise();
    activateWindow();
}

void THelpWindow::StandFor(QWidget* owner)
{
    if (parentWidget() == owner)
        return;
    if (QWidget* previous = parentWidget())
        previous->removeEventFilter(this);
    // A window that shows keeps its place; one that never showed is placed as it first shows.
    const bool shown = isVisible();
    const QRect place = geometry();
    setParent(owner, windowFlags() | Qt::Window);
    if (owner)
        owner->installEventFilter(this);
    if (shown) {
        setGeometry(place);
        show();
    }
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return QMainWindow::eventFilter(watched, event);
    // The dialog it stood for goes (hidden first, then freed with its
    // windows): Help stays, in front of the modal dialog that still waits
    // (the one that opened the dialog going), else a window of its own.
    if (type == QEvent::Hide && watched == parentWidget() && !parentWidget()->isVisible()) {
        QWidget* waiting = QApplication::activeModalWidget();
        StandFor(waiting && waiting != watched && waiting->isVisible() ? waiting : nullptr);
        return QMainWindow::eventFilter(watched, event);
    }
    // A modal dialog shows while Help is open: Help stands in front of it,
    // as if it had been asked for there.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (type == QEvent::Show && widget && widget != this && widget->isWindow() && widget->isModal() &&
        isVisible() && !isAncestorOf(widget))
        StandFor(widget);
    return QMainWindow::eventFilter(watched, event);
}
