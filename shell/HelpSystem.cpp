/*
 * Connects the program to its help pages. Initialize reads the settings, finds the page folder and
 * the alias lines through HelpFiles, and installs an application-wide event filter that turns F1
 * into a help request. A request is a list of aliases: TopicForAliases takes the topic of the
 * first alias the alias file names, and DisplayTopic splits it into page and anchor. DisplayTopic
 * then hands them to the one THelpWindow, created on first use. That window's page filter runs
 * every page through HelpPageTypes for the open catalog type. Until Initialize has run the page
 * folder is empty, and every request beeps.
 */
#include "shell/HelpSystem.h"

#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "catalog/Singletons.h"
#include "shell/HelpFiles.h"
#include "shell/HelpPageTypes.h"
#include "shell/HelpWindow.h"
#include "gui/HelpContext.h"
#include "gui/UiText.h"

#include <QApplication>
#include <QKeyEvent>

#include <filesystem>

using UiText::Q;

namespace {

// The application's help handler: F1 without modifiers on a control (or in
// a window) with a numbered help context shows that context's topic, in
// place of any other use of the key there.
class TApplicationHelp : public QObject {
public:
    explicit TApplicationHelp(THelpSystem& help) : help_(help) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // ShortcutOverride comes before the key press; accepting it lets F1 reach the focused
        // widget as a key press instead of firing a shortcut bound to F1.
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift+F1 and the like pass through untouched, as do events on objects that are no
        // widgets.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !watched->isWidgetType())
            return false;
        const std::vector<std::string> aliases = help_.F1Aliases(static_cast<QWidget*>(watched));
        // Where no help is named, F1 keeps any other use it has there.
        if (aliases.empty())
            return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept();  // the key comes here as a key press, not as a shortcut
            return true;
        }
        // Returning true stops the key press from reaching the widget itself.
        help_.ShowHelpForAliases(aliases);
        return true;
    }

private:
    THelpSystem& help_;
};

}  // namespace

// Only the references are stored; nothing is read until Initialize.
THelpSystem::THelpSystem(TGlobalSettings& settings, TCommonGui& gui) : settings_(settings), gui_(gui) {}

THelpSystem::~THelpSystem()
{
    // The window can be destroyed with a dialog it stood in front of; the QPointer then gives
    // null, and deleting null does nothing.
    delete window_.data();
}

void THelpSystem::Initialize()
{
    const TIniSettings& ini = settings_.IniSettings();
    // Only the exact value 1 turns developer mode on.
    developerMode_ = ini.GetInteger(siKeyDeveloper, 0) == 1;
    const std::string helpFolder = HelpFiles::HelpFolder(settings_.AppDir());
    // With no language set, "EN" finds an "en" folder, since case is ignored.
    pagesFolder_ = HelpFiles::LanguageFolder(helpFolder, ini.GetString(siDefaultHelpLanguageCode, "EN"));
    aliases_ = HelpFiles::LoadAliases(helpFolder);
    // The filter is installed once, however often Initialize runs, and only when an application
    // object exists.
    if (!applicationHelp_ && QCoreApplication::instance()) {
        applicationHelp_ = std::make_unique<TApplicationHelp>(*this);
        QCoreApplication::instance()->installEventFilter(applicationHelp_.get());
    }
}

std::vector<std::string> THelpSystem::F1Aliases(const QWidget* control) const
{
    // A default TFound has no aliases and context 0, so without a finder the window's own help is
    // used.
    TFound found = finder_ ? finder_(control) : TFound();
    if (found.Aliases.empty() && found.Context <= 0) {
        // The help the window names: its aliases, or its numbered context.
        std::vector<std::string> aliases;
        for (const QString& alias : HelpOf(control))
            aliases.push_back(alias.toStdString());
        return aliases;
    }
    // The context goes last, after the more specific aliases: Aliases {"a"} with Context 12 gives
    // {"a", "Context_12"}.
    if (found.Context > 0)
        found.Aliases.push_back(ContextTopic(found.Context));
    return found.Aliases;
}

std::string THelpSystem::ContextTopic(int context)
{
    // 12 gives "Context_12".
    return "Context_" + std::to_string(context);
}

void THelpSystem::ShowHelpContext(int context)
{
    // The topic "Context_" and the number; the alias file may name the page that holds it.
    ShowHelpForAlias(ContextTopic(context));
}

std::string THelpSystem::TopicForAliases(const std::vector<std::string>& aliases)
{
    for (const std::string& alias : aliases) {
        // In developer mode a message appears for every alias tried, up to the one that has a
        // topic.
        if (developerMode_)
            gui_.ShowInformation(alias, false, "");
        std::string topic = HelpFiles::TopicOf(aliases_, alias);
        if (!topic.empty())
            return topic;
    }
    // A numbered context the alias file does not name may be a page of its own name.
    if (!aliases.empty() && aliases.back().starts_with("Context_"))
        return aliases.back();
    // Empty leads DisplayTopic to the contents page.
    return {};
}

void THelpSystem::ShowHelpForAliases(const std::vector<std::string>& aliases)
{
    DisplayTopic(TopicForAliases(aliases));
}

void THelpSystem::ShowHelpForAlias(const std::string& alias)
{
    ShowHelpForAliases({alias});
}

void THelpSystem::DisplayTopic(const std::string& topic)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::path(pagesFolder_) / "index.html";
    std::error_code ec;
    // Without index.html every request beeps, and BeepCount reports how many times.
    if (pagesFolder_.empty() || !fs::exists(home, ec)) {
        ++beeps_;
        QApplication::beep();
        return;
    }
    // "page.html#sec" gives the page "page.html" and the anchor "sec". "#sec" gives an empty page,
    // which is the contents page with that anchor. A topic with no '#' is taken whole as the page.
    const size_t hash = topic.find('#');
    const std::string page = topic.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : topic.substr(hash + 1);
    fs::path file = page.empty() ? home : fs::path(pagesFolder_) / page;
    // A missing page falls back to the contents page, and the anchor is still passed on.
    if (!fs::exists(file, ec))
        file = home;
    // The window is created again once an earlier one has been destroyed, and its filter is set on
    // each new window.
    if (!window_) {
        window_ = new THelpWindow;
        window_->SetPageFilter([this](const std::string& html) { return PageForOpenCatalog(html); });
    }
    window_->ShowPage(Q(file.string()), Q(anchor), Q(home.string()));
}

std::string THelpSystem::PageForOpenCatalog(const std::string& html) const
{
    // With no callback the type is 0, so every marked part shows with a heading.
    const int open = openType_ ? openType_() : 0;
    return HelpPageTypes::ForCatalogType(html, open, [this](const std::vector<int>& types) {
        std::string names;
        for (int type : types) {
            const std::string name = typeName_ ? typeName_(type) : std::string();
            // Types {3, 5}, where 3 is named Books and 5 has no name, give "Books", "5" with each
            // in quotes; a missing name shows the number.
            names += (names.empty() ? "\"" : ", \"") + (name.empty() ? std::to_string(type) : name) + "\"";
        }
        // The singular or plural text is chosen by the number of types, and $1 takes the joined
        // names.
        return TTranslation::OrEnglish(::Translation)
            .FormatMessage(types.size() == 1 ? "In catalogs of the type $1:" : "In catalogs of the types $1:", {names},
                           true);
    });
}

THelpWindow* THelpSystem::Window() const
{
    return window_.data();
}
