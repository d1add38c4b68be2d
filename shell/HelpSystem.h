#pragma once
// The help system: windows name help aliases, never pages; the alias file
// maps them to topics of the help pages of the help language (setting 61,
// English when that language has no pages). In developer mode (setting
// 85 is 1) each alias tried is shown first. Without help pages every
// request beeps.
#include "catalog/TolvexHelpSystem.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCommonGui;
class TGlobalSettings;
class QObject;
class QWidget;
class THelpWindow;

class THelpSystem : public TTolvexHelpSystem {
public:
    THelpSystem(TGlobalSettings& settings, TCommonGui& gui);
    ~THelpSystem() override;

    void Initialize() override;
    void ShowHelpForAliases(const std::vector<std::string>& aliases) override;
    void ShowHelpForAlias(const std::string& alias);
    // An empty topic opens the contents page.
    void DisplayTopic(const std::string& topic);
    // A numbered help context: the topic "Context_" and the number. F1 on a
    // window or control that carries one (gui/HelpContext.h) shows it.
    void ShowHelpContext(int context);
    static std::string ContextTopic(int context);
    // Finds the help of a control whose help follows what it shows (an item's editor, in the
    // editor pane or in a window of its own: its open tab): the aliases its Help button names,
    // the most specific first, and the numbered context to fall back on; no aliases and 0 send
    // F1 on to the fixed contexts.
    struct TFound {
        std::vector<std::string> Aliases;
        int Context = 0;
    };
    void SetFinder(std::function<TFound(const QWidget*)> finder) { finder_ = std::move(finder); }
    // The type of the catalog open (0: none) and the name of a type: a page shows the parts of
    // the open catalog's type, or with none open every part headed by the names of its types.
    void SetCatalogTypes(std::function<int()> openType, std::function<std::string(int)> typeName)
    {
        openType_ = std::move(openType);
        typeName_ = std::move(typeName);
    }
    // A page's text as the reader in the open catalog sees it.
    std::string PageForOpenCatalog(const std::string& html) const;
    // What F1 on the control names: the finder's aliases and then its context, or the help the
    // control or its nearest parent names (its aliases, then "Context_" and its fixed context
    // number, gui/HelpContext.h); empty where F1 is not the help's.
    std::vector<std::string> F1Aliases(const QWidget* control) const;

    // The topic that the list leads to (empty: the contents page).
    std::string TopicForAliases(const std::vector<std::string>& aliases);
    const std::string& PagesFolder() const { return pagesFolder_; }
    THelpWindow* Window() const;
    int BeepCount() const { return beeps_; }

private:
    TGlobalSettings& settings_;
    TCommonGui& gui_;
    std::string pagesFolder_;
    std::vector<std::string> aliases_;
    bool developerMode_ = false;
    QPointer<THelpWindow> window_;
    // Answers F1 on windows and controls with a numbered help context.
    std::unique_ptr<QObject> applicationHelp_;
    int beeps_ = 0;
    std::function<TFound(const QWidget*)> finder_;
    std::function<int()> openType_;
    std::function<std::string(int)> typeName_;
};
