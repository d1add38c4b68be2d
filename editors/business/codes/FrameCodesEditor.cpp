/*
 * Builds and drives one classification codes tab. InitControls takes the code system and the
 * company flag from the editor name, opens the shipped code database, builds a code tree on it and
 * the TCodesEditorModel that decides every add and remove, and then builds the widgets.
 * LoadFromObjects loads the model, and ShowLists refills both flat lists from it. Each add, remove
 * or accepted drop asks the model, marks the item modified and refills the lists. A keyword search
 * runs on a std::thread with a connection of its own, and SearchEnded, queued back to the window's
 * thread, joins that thread before it reads the results. When Zarivuro is edited in the
 * definitions catalog, the Add, Edit and Delete buttons write through TPartnerCategoriesModel and
 * reload the tree.
 */
#include "editors/business/codes/FrameCodesEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "catalog/codes/CodeDatabase.h"
#include "catalog/codes/CodeTree.h"
#include "common/CommonGui.h"
#include "common/StallRecorder.h"
#include "common/WellKnownIds.h"
#include "editors/business/codes/CodesEditorModel.h"
#include "editors/business/codes/CodesTreeModel.h"
#include "editors/business/codes/PartnerCategoriesModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ItemTypeDialog.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "gui/ControlOperations.h"
#include "gui/UiText.h"
#include "storage/AbstractDBConnection.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/MemberValueText.h"
#include "storage/ObjectCollection.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

namespace {

// Three untranslated source texts for each code system: the tree's label, the company list's
// header and the chosen list's header. QT_TRANSLATE_NOOP only marks them; InitControls translates
// them with tr() in the "TFrameCodesEditor" context.
struct TSystemTexts {
    const char* Tree;
    const char* Company;
    const char* Chosen;
};

// Zarivuro breaks out of the switch to the final return, which any value the switch does not list
// also reaches.
TSystemTexts TextsOf(TCodeSystem system)
{
    switch (system) {
    case TCodeSystem::Unspsc:
        return {QT_TRANSLATE_NOOP("TFrameCodesEditor", "All UNSP/SC Codes"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "Company UNSP/SC Codes"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "UNSP/SC Codes")};
    case TCodeSystem::Harmonized:
        return {QT_TRANSLATE_NOOP("TFrameCodesEditor", "All Harmonize Categories"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "Company Harmonize Codes"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "Harmonize Codes")};
    case TCodeSystem::EBay:
        return {QT_TRANSLATE_NOOP("TFrameCodesEditor", "All eBay Categories"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "Company eBay Categories"),
                QT_TRANSLATE_NOOP("TFrameCodesEditor", "eBay Categories")};
    case TCodeSystem::Zarivuro: break;
    }
    return {QT_TRANSLATE_NOOP("TFrameCodesEditor", "All Zarivuro Categories"),
            QT_TRANSLATE_NOOP("TFrameCodesEditor", "Company Zarivuro Categories"),
            QT_TRANSLATE_NOOP("TFrameCodesEditor", "Zarivuro Categories")};
}

// A flat one-column list kept sorted ascending by that column. The header's click and sort
// indicator are off, so the user cannot change the order. Both the company list and the chosen
// list are made here.
QTreeWidget* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(1);
    list->setRootIsDecorated(false);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->header()->setSectionsClickable(false);
    list->header()->setSortIndicatorShown(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

std::string CodeOf(const QTreeWidgetItem* item)
{
    // The code comes from the UserRole data that ShowLists stores, not from the displayed caption.
    // A null item gives an empty string, which callers treat as nothing selected.
    return item ? S(item->data(0, Qt::UserRole).toString()) : std::string();
}

}  // namespace

TFrameCodesEditor::TFrameCodesEditor(TFrameSite& site)
{
    setObjectName("TFrameCodesEditor");
    // The site decides where the frame goes; the widgets are built later, in InitControls.
    TQtFrameSite::PlaceInto(site, this);
}

TFrameCodesEditor::~TFrameCodesEditor()
{
    // The search's end is posted to this frame: it must have ended before the frame goes.
    EndSearchThread();
}

void TFrameCodesEditor::EndSearchThread()
{
    // Blocks until the search has finished. A thread that never started or was already joined is
    // not joinable, so a second call only resets an empty pointer.
    if (searchThread_.joinable())
        searchThread_.join();
    // The connection is dropped only after the join, because the thread uses it until it ends.
    searchConnection_.reset();
}

void TFrameCodesEditor::InitControls()
{
    TItemEditingContext& context = *GetContext();
    const std::string editorName = GetUIEditor()->GetName();
    const TCodeSystem system = CodeSystemOfEditor(editorName);
    const bool company = IsCompanyCodesEditor(editorName);
    TCatalogData* data = context.Data();
    // Upkeep mode needs catalog data of the definition catalog type; missing data leaves it off.
    upkeep_ = data && data->GetCatalogType() == kDefinitionCatalogType;

    database_ = std::make_unique<TCodeDatabase>(
        system, TCodeDatabase::ShippedConnection(context.Services().Root.GlobalDefinition(), system));
    tree_ = std::make_unique<TCodeTree>(*database_);
    // The company's own tab gets company id 0. Every other item looks up the first company item,
    // so its codes can be offered.
    const int companyId = company ? 0 : context.FindFirstItemOfType(kCompanyItemId);
    TCodesEditorModel::TServices services;
    // These closures hold the context by reference and run later, when the model asks for an
    // object or counts other users.
    services.Object = [&context, system](int itemId) -> TAbstractCObject* {
        return context.GetObjectCollection().GetObject(itemId, CodeSystemInfo(system).ClassTag);
    };
    services.OtherUsers = [&context](int exceptItem, int category) {
        return TCodeDatabase::CountOtherUsers(context.GetConnection(), context.GetCatalogCode(), exceptItem, category);
    };
    services.Lang = ContentLangCode();
    model_ = std::make_unique<TCodesEditorModel>(*tree_, company, context.GetItemId(), companyId, services);
    // The category model exists only for Zarivuro in the definitions catalog, so EditCategory
    // returns at once anywhere else.
    if (IsUpkeep())
        categories_ = std::make_unique<TPartnerCategoriesModel>(*database_, context.GetConnection(),
                                                                context.GetCatalogCode(), TItemWrites::Through(context));

    // BuildControls must follow the creation of tree_, because TCodesTreeModel is built on *tree_.
    BuildControls();
    const TSystemTexts texts = TextsOf(system);
    lblCodesAllCodes_->setText(tr(texts.Tree));
    lvCodesCompanyCodes_->setHeaderLabels({tr(texts.Company)});
    lvCodesData_->setHeaderLabels({tr(texts.Chosen)});
    // The company panel also needs the model to report a company list. The chosen panel is hidden
    // in upkeep mode, and the upkeep buttons appear only when upkeep is combined with Zarivuro.
    pnlCompany_->setVisible(model_->ShowsCompanyList() && !upkeep_);
    pnlChosen_->setVisible(!upkeep_);
    pnlUpkeep_->setVisible(upkeep_ && system == TCodeSystem::Zarivuro);
    UpdateButtons();
}

void TFrameCodesEditor::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splCodes_ = new QSplitter(Qt::Horizontal, this);
    splCodes_->setObjectName("splCodes");
    splCodes_->setChildrenCollapsible(false);
    layout->addWidget(splCodes_);

    // The left side: search, the tree, the company's codes, the upkeep buttons.
    auto* left = new QWidget(splCodes_);
    left->setObjectName("pnlCodesLeft");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* search = new QHBoxLayout;
    auto* searchLabel = new QLabel(tr("&Keywords:"), left);
    edtCodesSearch_ = new QLineEdit(left);
    edtCodesSearch_->setObjectName("edtCodesSearch");
    edtCodesSearch_->setClearButtonEnabled(true);
    // Enter searches, as "Go!" does: the window's form keys leave it to the edit.
    edtCodesSearch_->setProperty("tolvexTag", ControlOperations::kTagEnterNotIntercepted);
    searchLabel->setBuddy(edtCodesSearch_);
    btnCodesSearch_ = new QPushButton(tr("Go!"), left);
    btnCodesSearch_->setObjectName("btnCodesSearch");
    btnCodesSearch_->setAutoDefault(false);
    search->addWidget(searchLabel);
    search->addWidget(edtCodesSearch_, 1);
    search->addWidget(btnCodesSearch_);
    leftLayout->addLayout(search);

    splLeft_ = new QSplitter(Qt::Vertical, left);
    splLeft_->setObjectName("splCodesLeft");
    splLeft_->setChildrenCollapsible(false);
    auto* treePanel = new QWidget(splLeft_);
    auto* treeLayout = new QVBoxLayout(treePanel);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    lblCodesAllCodes_ = new QLabel(treePanel);
    lblCodesAllCodes_->setObjectName("lblCodesAllCodes");
    tvCodesAllCodes_ = new QTreeView(treePanel);
    tvCodesAllCodes_->setObjectName("tvCodesAllCodes");
    tvCodesAllCodes_->setHeaderHidden(true);
    tvCodesAllCodes_->setUniformRowHeights(true);
    // Long names scroll sideways instead of being cut short.
    tvCodesAllCodes_->header()->setStretchLastSection(false);
    // The column grows to its widest name, so the horizontal scroll bar can reach long names.
    tvCodesAllCodes_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvCodesAllCodes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCodesAllCodes_->setSelectionMode(QAbstractItemView::SingleSelection);
    tvCodesAllCodes_->setDragEnabled(true);
    // The tree only starts drags; drops onto the chosen list are judged and carried out by
    // eventFilter.
    tvCodesAllCodes_->setDragDropMode(QAbstractItemView::DragOnly);
    lblCodesAllCodes_->setBuddy(tvCodesAllCodes_);
    treeModel_ = new TCodesTreeModel(*tree_, this);
    tvCodesAllCodes_->setModel(treeModel_);
    treeLayout->addWidget(lblCodesAllCodes_);
    treeLayout->addWidget(tvCodesAllCodes_, 1);
    pnlCompany_ = new QWidget(splLeft_);
    pnlCompany_->setObjectName("pnlCodesCompany");
    auto* companyLayout = new QVBoxLayout(pnlCompany_);
    companyLayout->setContentsMargins(0, 0, 0, 0);
    lvCodesCompanyCodes_ = MakeList(pnlCompany_, "lvCodesCompanyCodes");
    lvCodesCompanyCodes_->setDragEnabled(true);
    lvCodesCompanyCodes_->setDragDropMode(QAbstractItemView::DragOnly);
    companyLayout->addWidget(lvCodesCompanyCodes_);
    // The tree gets three parts of the height for each part the company list gets.
    splLeft_->setStretchFactor(0, 3);
    splLeft_->setStretchFactor(1, 1);
    leftLayout->addWidget(splLeft_, 1);

    pnlUpkeep_ = new QWidget(left);
    pnlUpkeep_->setObjectName("pnlCodesUpkeep");
    auto* upkeep = new QHBoxLayout(pnlUpkeep_);
    upkeep->setContentsMargins(0, 0, 0, 0);
    btnCodesAddNew_ = new QPushButton(tr("&Add..."), pnlUpkeep_);
    btnCodesAddNew_->setObjectName("btnCodesAddNew");
    btnCodesEdit_ = new QPushButton(tr("&Edit..."), pnlUpkeep_);
    btnCodesEdit_->setObjectName("btnCodesEdit");
    btnCodesDelete_ = new QPushButton(tr("&Delete"), pnlUpkeep_);
    btnCodesDelete_->setObjectName("btnCodesDelete");
    upkeep->addWidget(btnCodesAddNew_);
    upkeep->addWidget(btnCodesEdit_);
    upkeep->addWidget(btnCodesDelete_);
    upkeep->addStretch(1);
    leftLayout->addWidget(pnlUpkeep_);

    // The right side: ">" and "<" with the chosen codes.
    pnlChosen_ = new QWidget(splCodes_);
    pnlChosen_->setObjectName("pnlCodesChosen");
    auto* chosenLayout = new QHBoxLayout(pnlChosen_);
    chosenLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    btnCodesAdd_ = new QPushButton(QStringLiteral(">"), pnlChosen_);
    btnCodesAdd_->setObjectName("btnCodesAdd");
    btnCodesAdd_->setToolTip(tr("Add the selected code"));
    btnCodesRemove_ = new QPushButton(QStringLiteral("<"), pnlChosen_);
    btnCodesRemove_->setObjectName("btnCodesRemove");
    btnCodesRemove_->setToolTip(tr("Remove the selected code"));
    for (QPushButton* button : {btnCodesAdd_, btnCodesRemove_}) {
        // Both arrow buttons get the width of three "M" characters plus 8 pixels, so they fit the
        // current font.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("MMM")) + 8);
        button->setAutoDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(btnCodesAdd_);
    buttons->addWidget(btnCodesRemove_);
    buttons->addStretch(1);
    chosenLayout->addLayout(buttons);
    lvCodesData_ = MakeList(pnlChosen_, "lvCodesData");
    lvCodesData_->setAcceptDrops(true);
    lvCodesData_->viewport()->setAcceptDrops(true);
    lvCodesData_->setDragDropMode(QAbstractItemView::DropOnly);
    // Drag events reach the viewport rather than the list itself, so the filter is installed
    // there.
    lvCodesData_->viewport()->installEventFilter(this);
    chosenLayout->addWidget(lvCodesData_, 1);
    splCodes_->setStretchFactor(0, 1);
    splCodes_->setStretchFactor(1, 1);

    // A selection in the tree clears the company list's selection, and the reverse handler clears
    // the tree's. This keeps one source at a time, and SelectedNode wins in UpdateButtons and
    // AddSelected.
    connect(tvCodesAllCodes_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    lvCodesCompanyCodes_->clearSelection();
                UpdateButtons();
            });
    connect(tvCodesAllCodes_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click adds only nodes the tree reports as choosable.
        if (TCodeNode* node = TCodesTreeModel::NodeOf(index); node && tree_->IsChoosable(*node))
            AddFromTree(*node);
    });
    connect(lvCodesCompanyCodes_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!lvCodesCompanyCodes_->selectedItems().isEmpty())
            tvCodesAllCodes_->selectionModel()->clearSelection();
        UpdateButtons();
    });
    connect(lvCodesCompanyCodes_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { AddFromCompany(CodeOf(item)); });
    connect(lvCodesData_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lvCodesData_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ShowInTree(CodeOf(item)); });
    connect(btnCodesAdd_, &QPushButton::clicked, this, [this] { AddSelected(); });
    connect(btnCodesRemove_, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    // Any change to the keywords turns the button back to "Go!", so the next click runs a fresh
    // search instead of stepping through old hits.
    connect(edtCodesSearch_, &QLineEdit::textChanged, this, [this] {
        SetSearchMode(false);
        UpdateButtons();
    });
    connect(edtCodesSearch_, &QLineEdit::returnPressed, this, [this] { Search(); });
    // One button with two roles, switched by SetSearchMode.
    connect(btnCodesSearch_, &QPushButton::clicked, this, [this] { searchNext_ ? FindNext() : Search(); });
    connect(btnCodesAddNew_, &QPushButton::clicked, this, [this] { EditCategory(false); });
    connect(btnCodesEdit_, &QPushButton::clicked, this, [this] { EditCategory(true); });
    connect(btnCodesDelete_, &QPushButton::clicked, this, [this] { DeleteCategory(); });
}

void TFrameCodesEditor::LoadFromObjects(bool)
{
    // Returns when InitControls has not built the model yet.
    if (!model_)
        return;
    // After a cancel the category table is as it was: the tree shows it so.
    if (IsUpkeep() && loaded_)
        treeModel_->Reload();
    // The first load skips the reload above. Only later loads, in upkeep mode, reload the tree to
    // undo category writes that a cancel rolled back.
    loaded_ = true;
    model_->Load();
    ShowLists();
}

void TFrameCodesEditor::ShowLists()
{
    // Remembers the current row's code, rebuilds the list and makes the row with the same code
    // current again, so the selection survives a refill. With sorting on, each new row takes its
    // place in order.
    const auto fill = [this](QTreeWidget* list, const std::vector<TCodeEntry>& entries) {
        const std::string selected = CodeOf(list->currentItem());
        list->clear();
        for (const TCodeEntry& entry : entries) {
            auto* item = new QTreeWidgetItem(list);
            if (entry.IsKnown())
                item->setText(0, TCodesTreeModel::Caption(entry.Name, entry.Code));
            else {
                // A code the shipped code tables lack: kept as it was stored.
                item->setText(0, tr("%1 (not in the code list)").arg(Q(entry.Code)));
                QFont font = item->font(0);
                font.setItalic(true);
                item->setFont(0, font);
            }
            item->setData(0, Qt::UserRole, Q(entry.Code));
            if (entry.Code == selected)
                list->setCurrentItem(item);
        }
    };
    fill(lvCodesCompanyCodes_, model_->Company());
    fill(lvCodesData_, model_->Chosen());
    UpdateButtons();
}

TCodeNode* TFrameCodesEditor::SelectedNode() const
{
    const QModelIndexList selected = tvCodesAllCodes_->selectionModel()->selectedIndexes();
    // Only the first selected index is used; the tree allows single selection.
    return selected.isEmpty() ? nullptr : TCodesTreeModel::NodeOf(selected.front());
}

std::string TFrameCodesEditor::SelectedCompanyCode() const
{
    const QList<QTreeWidgetItem*> selected = lvCodesCompanyCodes_->selectedItems();
    return selected.isEmpty() ? std::string() : CodeOf(selected.front());
}

void TFrameCodesEditor::UpdateButtons()
{
    if (!model_)
        return;
    bool add = false;
    // ">" is enabled only when the model would add the selected tree node or, failing that, the
    // selected company code.
    if (const TCodeNode* node = SelectedNode())
        add = model_->CheckAdd(*node) == TCodesEditorModel::TAdd::Added;
    else if (const std::string code = SelectedCompanyCode(); !code.empty())
        add = model_->CheckAddFromCompany(code) == TCodesEditorModel::TAdd::Added;
    btnCodesAdd_->setEnabled(add);
    btnCodesRemove_->setEnabled(!lvCodesData_->selectedItems().isEmpty());
    // The search button is disabled while the keywords are blank or a search is still running.
    btnCodesSearch_->setEnabled(!edtCodesSearch_->text().trimmed().isEmpty() && !IsSearching());
    // Edit and Delete depend only on a tree selection; their panel is hidden outside Zarivuro
    // upkeep.
    btnCodesEdit_->setEnabled(SelectedNode() != nullptr);
    btnCodesDelete_->setEnabled(SelectedNode() != nullptr);
}

void TFrameCodesEditor::AddSelected()
{
    if (TCodeNode* node = SelectedNode())
        AddFromTree(*node);
    else
        AddFromCompany(SelectedCompanyCode());
}

void TFrameCodesEditor::AddFromTree(TCodeNode& node)
{
    // The upkeep_ check also stops a double click or a drop from adding codes in the definitions
    // catalog. The lists are refilled only after an add that succeeded.
    if (upkeep_ || model_->AddFromTree(node) != TCodesEditorModel::TAdd::Added)
        return;
    SetModified();
    ShowLists();
}

void TFrameCodesEditor::AddFromCompany(const std::string& code)
{
    if (upkeep_ || code.empty() || model_->AddFromCompany(code) != TCodesEditorModel::TAdd::Added)
        return;
    SetModified();
    ShowLists();
}

void TFrameCodesEditor::RemoveSelected()
{
    const QList<QTreeWidgetItem*> selected = lvCodesData_->selectedItems();
    if (selected.isEmpty())
        return;
    // Removes by the code stored in the row, and always marks the item modified.
    model_->Remove(CodeOf(selected.front()));
    SetModified();
    ShowLists();
}

void TFrameCodesEditor::SelectNode(const QModelIndex& index)
{
    // An invalid index, such as one for a code Locate did not find, leaves the current selection
    // unchanged.
    if (!index.isValid())
        return;
    tvCodesAllCodes_->setCurrentIndex(index);
    tvCodesAllCodes_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // The names start at the left edge: the tree scrolls only up and down to a node.
    tvCodesAllCodes_->horizontalScrollBar()->setValue(0);
}

void TFrameCodesEditor::ShowInTree(const std::string& code)
{
    SelectNode(treeModel_->Locate(code));
}

void TFrameCodesEditor::SetSearchMode(bool next)
{
    // true shows "Next" and makes the button step to the next hit; false brings back "Go!".
    searchNext_ = next;
    btnCodesSearch_->setText(next ? tr("Next") : tr("Go!"));
}

void TFrameCodesEditor::Search()
{
    const std::string keywords = S(edtCodesSearch_->text().trimmed());
    // Nothing happens when the keywords are blank, the tree has no top-level nodes, or a search is
    // still running.
    if (keywords.empty() || tree_->Root().Children.empty() || IsSearching())
        return;
    stall_activity::Note("search", "codes: " + keywords);
    tvCodesAllCodes_->setFocus();
    // The connection is opened here, used there alone, and closed here
    // once the thread has ended (EndSearchThread). The thread leaves its
    // hits and failure in the frame and asks for SearchEnded by name (Qt
    // keeps the request): SearchEnded reads them after joining the thread.
    searchConnection_ =
        TCodeDatabase::ShippedDatabase(GetContext()->Services().Root.GlobalDefinition(), database_->System())
            .OpenSecondConnection();
    searchKeywords_ = keywords;
    searchHits_ = {};
    searchFailure_.clear();
    // The thread gets the keywords and system by value and a raw pointer to the connection, which
    // searchConnection_ owns until EndSearchThread. It writes only searchHits_ or searchFailure_.
    searchThread_ = std::thread([this, keywords, connection = searchConnection_.get(), system = database_->System()] {
        try {
            TCodeDatabase database(system, *connection);
            searchHits_ = TCodeTree::FindHits(database, keywords);
        } catch (const std::exception& e) {
            searchFailure_ = e.what();
        }
        // Calling by name needs SearchEnded to be Q_INVOKABLE. The queued call runs it on the
        // frame's thread, after this thread has written its results.
        QMetaObject::invokeMethod(this, "SearchEnded", Qt::QueuedConnection);
    });
    // Disables "Go!" while IsSearching is true.
    UpdateButtons();
}

void TFrameCodesEditor::SearchEnded()
{
    // The thread posted this call as its last step, so the join returns almost at once. Moving the
    // results out leaves the members empty for the next search.
    EndSearchThread();
    const std::string keywords = std::move(searchKeywords_);
    TCodeTree::THits hits = std::move(searchHits_);
    const std::string failure = std::move(searchFailure_);
    stall_activity::Note("search", "codes: hits shown");
    UpdateButtons();
    if (!failure.empty()) {
        GetContext()->Services().Gui.ShowError(failure, false);
        return;
    }
    // Keywords changed meanwhile ask for a search of their own.
    if (S(edtCodesSearch_->text().trimmed()) != keywords)
        return;
    tree_->SetHits(std::move(hits));
    treeModel_->HitsChanged();
    // A search without hits says so and leaves the selection and the button
    // as they were; only the earlier hits lose their colour.
    const std::string first = tree_->NextHit(nullptr);
    if (first.empty()) {
        SayNotFound(keywords);
        return;
    }
    ShowInTree(first);
    // The button now steps to further hits, until the keywords are edited.
    SetSearchMode(true);
}

void TFrameCodesEditor::FindNext()
{
    // With no node selected this passes nullptr, as SearchEnded does, which gives the first hit
    // again.
    const std::string next = tree_->NextHit(SelectedNode());
    if (next.empty()) {
        SayNotFound(S(edtCodesSearch_->text().trimmed()));
        return;
    }
    tvCodesAllCodes_->setFocus();
    ShowInTree(next);
}

void TFrameCodesEditor::SayNotFound(const std::string& keywords)
{
    // TranslateFmt puts the keywords in place of "$1".
    GetContext()->Services().Gui.ShowInformation(GetContext()->TranslateFmt("String \"$1\" not found", {keywords}),
                                                 false);
}

bool TFrameCodesEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only drops onto the chosen list are handled, and none in upkeep mode. Everything else goes
    // on to the base filter.
    if (watched != lvCodesData_->viewport() || upkeep_)
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // The cast holds because Qt's drag enter and drag move events derive from QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* mime = drop->mimeData();
    TCodeNode* node = nullptr;
    std::string companyCode;
    // A drag from the tree carries its code under kCodeMimeType and is looked up in the tree, with
    // a callback that does nothing. A drag from the company list uses that list's selected code.
    if (mime && mime->hasFormat(TCodesTreeModel::kCodeMimeType)) {
        const std::string code = mime->data(TCodesTreeModel::kCodeMimeType).toStdString();
        node = tree_->Locate(code, [](TCodeNode&) {});
    } else if (drop->source() == lvCodesCompanyCodes_)
        companyCode = SelectedCompanyCode();
    const bool acceptable = (node ? model_->CheckAdd(*node) : model_->CheckAddFromCompany(companyCode)) ==
                            TCodesEditorModel::TAdd::Added;
    // Refused drags are ignored, so no drop is shown. Both paths return true, so the list's own
    // drop handling never runs.
    if (!acceptable) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        if (node)
            AddFromTree(*node);
        else
            AddFromCompany(companyCode);
    }
    return true;
}

// ---- the partner category table -------------------------------------------------------------------

bool TFrameCodesEditor::IsUpkeep() const
{
    // upkeep_ alone also covers non-Zarivuro tabs in the definitions catalog, which only hide the
    // chosen list; the category table is edited only for Zarivuro.
    return upkeep_ && database_ && database_->System() == TCodeSystem::Zarivuro;
}

std::string TFrameCodesEditor::GetHelpKeyword(int level)
{
    // The tab edits the table here, where elsewhere it chooses codes from it.
    return IsUpkeep() ? "PartnerCategories" : TTolvexFrameEditor::GetHelpKeyword(level);
}

void TFrameCodesEditor::EditCategory(bool edit)
{
    // categories_ exists only in upkeep mode.
    if (!categories_)
        return;
    const TCodeNode* node = SelectedNode();
    std::string gone;
    int written = 0;
    // The "EditCodes" dialog opens again after each answer whose apply step returns a refusal. An
    // empty return ends the loop.
    const bool applied = RunDialogUntilApplied(
        [this](std::vector<std::string>& answer) { return RunNamedDialog(*this, "EditCodes", answer); },
        categories_->StartEdit(node ? node->Row.Code : std::string(), edit),
        [&](const std::vector<std::string>& answer) {
            const TPartnerCategoriesModel::TChange change = categories_->Apply(answer);
            // written holds the id of the last applied answer, which ShowInTree selects after the
            // tree reloads.
            written = change.Id;
            if (!change.Gone)
                return change.Refusal;
            // Nothing left to edit: the refusal is shown, the dialog not opened again.
            gone = change.Refusal;
            return std::string();
        });
    if (!gone.empty())
        GetContext()->Services().Gui.ShowError(gone, false);
    // A cancelled dialog or a deleted category marks nothing modified and leaves the tree as it
    // was.
    if (!applied || !gone.empty())
        return;
    SetModified();
    treeModel_->Reload();
    ShowInTree(std::to_string(written));
    UpdateButtons();
}

void TFrameCodesEditor::DeleteCategory()
{
    const TCodeNode* node = SelectedNode();
    if (!categories_ || !node)
        return;
    TItemEditingContext& context = *GetContext();
    if (context.Services().Gui.AskQuestion("Do you really want to delete it?") != mrYes)
        return;
    // The node's code is read as the integer id of the category row.
    const TPartnerCategoriesModel::TChange change = categories_->Delete(TMemberValueText::ReadInteger(node->Row.Code));
    // Only a write that was done marks the item modified. The tree is reloaded in every case,
    // because the row may be gone either way.
    if (change.Written)
        SetModified();
    if (!change.Refusal.empty())
        context.Services().Gui.ShowError(change.Refusal, false);
    treeModel_->Reload();
    UpdateButtons();
}
