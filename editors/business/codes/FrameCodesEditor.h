#pragma once
// A classification codes tab ("CodesEditor-unspsc", "-harmonized", "-ebay",
// "-zarivuro"): the whole code tree of one system with a keyword search, the
// item's chosen codes and, for items other than the company, the company's
// codes to pick from. Codes move by ">" and "<", double clicks, or dragging
// onto the chosen list. In the maker's definitions catalog the tab keeps the
// partner category table instead ("Add", "Edit", "Delete").
// The decisions are TCodesEditorModel's, those of the category table
// TPartnerCategoriesModel's; the tree is TCodesTreeModel.
#include "catalog/codes/CodeTree.h"
#include "editors/framework/TolvexFrameEditor.h"

#include <QWidget>

#include <memory>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTreeView;
class QTreeWidget;
class TAbstractDBConnection;
class TCodeDatabase;
class TCodesEditorModel;
class TCodesTreeModel;
class TPartnerCategoriesModel;
class TFrameSite;

class TFrameCodesEditor : public QWidget, public TTolvexFrameEditor {
    Q_OBJECT
public:
    explicit TFrameCodesEditor(TFrameSite& site);
    ~TFrameCodesEditor() override;

    void InitControls() override;
    // The lists are written into the objects as they change.
    void StoreToObjects(bool) override {}
    void LoadFromObjects(bool languageSwitch) override;
    // The partner category table (a style catalog's Zarivuro tab) has help of its own.
    std::string GetHelpKeyword(int level) override;

    // "Go!": a new search, run on a thread of its own with a connection of
    // its own (a table of 150,000 codes takes about a second); the first hit
    // is shown when it ends, unless the keywords changed meanwhile. "Next":
    // the next hit after the selected node.
    void Search();
    // Whether a search runs.
    bool IsSearching() const { return searchThread_.joinable(); }
    void FindNext();
    void SayNotFound(const std::string& keywords);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowLists();
    void UpdateButtons();
    TCodeNode* SelectedNode() const;
    std::string SelectedCompanyCode() const;
    void SelectNode(const QModelIndex& index);
    void AddSelected();
    void AddFromTree(TCodeNode& node);
    void AddFromCompany(const std::string& code);
    void RemoveSelected();
    void ShowInTree(const std::string& code);
    void SetSearchMode(bool next);
    // The end of a search, posted by its thread.
    Q_INVOKABLE void SearchEnded();
    // Waits for the search thread and closes its connection.
    void EndSearchThread();
    void EditCategory(bool edit);
    void DeleteCategory();
    bool IsUpkeep() const;

    std::unique_ptr<TCodeDatabase> database_;
    std::unique_ptr<TCodeTree> tree_;
    std::unique_ptr<TCodesEditorModel> model_;
    // The partner category table, kept in the maker's definitions catalog alone.
    std::unique_ptr<TPartnerCategoriesModel> categories_;
    std::thread searchThread_;
    // The search's connection: opened and closed on the window's thread,
    // where its factory keeps the list of its live connections, and used by
    // the search thread alone in between.
    std::unique_ptr<TAbstractDBConnection> searchConnection_;
    // The search's keywords, set before its thread starts; its hits or
    // failure, set by the thread and read after it has been joined.
    std::string searchKeywords_;
    TCodeTree::THits searchHits_;
    std::string searchFailure_;
    TCodesTreeModel* treeModel_ = nullptr;
    bool searchNext_ = false;
    bool upkeep_ = false;
    bool loaded_ = false;

    QSplitter* splCodes_ = nullptr;
    QSplitter* splLeft_ = nullptr;
    QWidget* pnlCompany_ = nullptr;
    QWidget* pnlChosen_ = nullptr;
    QWidget* pnlUpkeep_ = nullptr;
    QLabel* lblCodesAllCodes_ = nullptr;
    QLineEdit* edtCodesSearch_ = nullptr;
    QPushButton* btnCodesSearch_ = nullptr;
    QTreeView* tvCodesAllCodes_ = nullptr;
    QTreeWidget* lvCodesCompanyCodes_ = nullptr;
    QTreeWidget* lvCodesData_ = nullptr;
    QPushButton* btnCodesAdd_ = nullptr;
    QPushButton* btnCodesRemove_ = nullptr;
    QPushButton* btnCodesAddNew_ = nullptr;
    QPushButton* btnCodesEdit_ = nullptr;
    QPushButton* btnCodesDelete_ = nullptr;
};
