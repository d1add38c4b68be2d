#pragma once
// The in-editor web preview: a toolbar ("Back" and "Forward" with their
// history menus, "Save page", "Print page", Help, the latching "Preview"
// and, in the in-house mode, the role) over a web view that shows the
// edited item's page from the preview host. Every page the view is about to
// load passes TWebPreviewModel first: it regenerates, opens another item or
// refuses. The widget keeps no rule of its own.
#include "editors/site/preview/WebPreviewModel.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QUrl;
class QWebEngineProfile;
class QWebEngineView;

// The toolbar's commands, for callers that enable or trigger one.
enum class TPreviewAction { Back, Forward, SavePage, PrintPage, Help, Preview, Role, Count };

class TWebPreviewWidget : public QWidget {
    Q_OBJECT
public:
    // Profile: the one the preview scheme is installed on (the default
    // profile when null); it must outlive the widget.
    TWebPreviewWidget(TWebPreviewModel& model, QWebEngineProfile* profile = nullptr, QWidget* parent = nullptr);
    ~TWebPreviewWidget() override;

    // The in-house mode shows the role choice, preset to Role's value.
    void SetInHouse(bool inHouse, const std::string& role);
    // Latches "Preview" (without generating).
    void SetPreviewOn(bool on);
    // Generates the page in Lang and shows it when it is made (the tab was
    // shown). Asked again while a page is being made, the page is made
    // again once that one is done, and only the newer one shows: it has
    // the values changed meanwhile.
    void ShowPreview(const std::string& lang);
    // The same from the event queue: the tab that shows the preview (its
    // web view, the first time) is made and shown first, in an event of
    // its own. The page counts as being made from now on.
    void ShowPreviewSoon(const std::string& lang);
    // Whether a page is being made.
    bool IsGenerating() const { return generating_; }

    QWebEngineView* View() const { return view_; }
    QAction* Action(TPreviewAction which) const { return actions_[static_cast<size_t>(which)]; }
    QComboBox* RoleBox() const { return roles_; }
    QMenu* BackMenu() const { return backMenu_; }
    QMenu* ForwardMenu() const { return forwardMenu_; }
    bool IsShowingError() const { return showingError_; }

    // The file dialog of "Save page"; tests answer it.
    std::function<QString(const QString& caption, const QString& filter)> AskFileName;
    // The print dialog of "Print page": sets up Printer, true to print on it;
    // tests answer it.
    std::function<bool(QPrinter& printer)> AskPrinter;

signals:
    // The user switched the preview or chose a role: the frame keeps the choice.
    void PreviewOnChanged(bool on);
    void RoleChanged(const QString& value);
    void HelpRequested();

private:
    class TPreviewPage;
    void Navigate(const std::string& address);
    // The page asked for by ShowPreview is made: OK with the address to show.
    void PreviewMade(bool ok, const std::string& address);
    // Asks the model about a load of Url (Current: what the view shows) and
    // makes it when allowed.
    void Follow(const QUrl& url, const QUrl& current);
    void UpdateControls();
    void FillHistoryMenu(QMenu* menu, bool back);
    void Save();
    // Asks for the printer (AskPrinter, else the print dialog, not waited
    // for) and prints the page on it once it is chosen.
    void Print();
    void PrintOn(std::unique_ptr<QPrinter> printer);

    TWebPreviewModel& model_;
    std::string lang_;
    bool showingError_ = false;
    bool generating_ = false;
    bool askedAgain_ = false;
    QToolBar* toolbar_;
    QToolButton* back_;
    QToolButton* forward_;
    QMenu* backMenu_;
    QMenu* forwardMenu_;
    std::array<QAction*, static_cast<size_t>(TPreviewAction::Count)> actions_{};
    QAction* roleSeparator_;
    QComboBox* roles_;
    QStackedWidget* stack_;
    QLabel* caption_;
    QWebEngineView* view_;
    // The printer the view prints the page on, kept until the view is done.
    std::unique_ptr<QPrinter> printer_;
    // The print dialog while it is open.
    QPointer<QDialog> printDialog_;
};
