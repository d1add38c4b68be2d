#pragma once
// The main window's search: the search box with its history and the kinds
// of its drop-down, and the search results shown in the editor pane (found
// items open through the action processor and may be dragged onto the web
// tree). The search's query runs on a connection of its own off the
// window's thread; the status bar says so while it runs, and its results
// show when it has ended, unless another search, an item opened meanwhile
// or the catalog's close came first.
#include <QObject>

#include "common/ItemDescription.h"

#include <string>
#include <vector>

class TActionProcessor;
class TBackgroundJob;
class TCatalogData;
class TCommonGui;
class TFrameSearchResult;
class TGUIControl;
class TOpenCatalog;
class TTreePaneCommands;
class TfrmMain;

class TMainWindowSearch : public QObject {
public:
    // All must outlive the object.
    TMainWindowSearch(TOpenCatalog& open, TCommonGui& gui, TfrmMain& window, TGUIControl& control,
                      TActionProcessor& processor, TTreePaneCommands& trees);

    // Runs a search with the search box's text and checked kind.
    void RunSearch();
    // Shows the results that the action string asks for in the editor pane,
    // once the item being edited has left it; false while no catalog is open.
    bool ShowSearchResult(const std::string& action);
    // Whether a search's query runs.
    bool IsSearching() const { return searching_ != nullptr; }
    // The search results the editor pane shows; null when it shows none.
    TFrameSearchResult* SearchResult() const;
    // Takes the results out of the editor pane (an item opened in their place).
    void RemoveSearchResult();
    TTreePaneCommands& Trees() { return trees_; }

private:
    // What a search looked for: the kind of items (empty when the search
    // was not run from the search box) and the keyword.
    struct TSearched {
        std::string Kind;
        std::string Keyword;
    };
    // The found items shown in the editor pane.
    void ShowFound(TCatalogData& data, std::vector<TItemDescription> items, const TSearched& searched);

    TOpenCatalog& open_;
    TCommonGui& gui_;
    TfrmMain& window_;
    TGUIControl& control_;
    TActionProcessor& processor_;
    TTreePaneCommands& trees_;
    TBackgroundJob* searching_ = nullptr;  // the running query, a child of this object
    std::string searchingText_;            // what the status bar says while it runs
    std::string searchedKind_;             // the kind a search from the box runs, while its action runs
};
