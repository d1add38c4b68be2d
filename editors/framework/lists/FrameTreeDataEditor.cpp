#include "editors/framework/lists/FrameTreeDataEditor.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "common/CommonProcedures.h"
#include "editors/framework/ui/QtEditorPanel.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexItemEditor.h"
#include "gui/ControlOperations.h"
#include "gui/FrameShortcut.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/lists/TreeDataModel.h"
#include "editors/framework/lists/TreeDataView.h"
#include "gui/UiText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUndoStack>
#include <QVBoxLayout>

#include <functional>

namespace {

using TModel = TFrameTreeDataEditorModel;

// The editor of a caption typed in place. A caption the list refuses (a
// blank one) is said with its reason: Enter leaves the editor on it to be
// typed again, and any other way out of the editor (a click on another
// node, Save) keeps the old caption.
class TCaptionDelegate : public QStyledItemDelegate {
public:
    // The reason the typed caption of the node is refused; empty when it is taken.
    using TRefusal = std::function<std::string(const QModelIndex& index, const std::string& caption)>;

    TCaptionDelegate(TRefusal refusal, QObject* parent) : QStyledItemDelegate(parent), refusal_(std::move(refusal)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Enter ends the caption here; the window does not turn it into a
        // move to the next control.
        if (editor)
            editor->setProperty("tolvexTag", ControlOperations::kTagEnterNotIntercepted);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        editing_ = index;
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (!Refuse(editor, index))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                if (Refuse(editor, editing_))
                    return true;
            } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Taken here whole: the caption is stored (or refused) at
                // once, and the key never reaches a default button of the
                // window around the list.
                if (!Refuse(editor, editing_)) {
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                }
                return true;
            }
        }
        // The box that says why takes the focus for a while: the editor waits
        // for the caption to be typed again instead of closing behind it.
        if (editor && event->type() == QEvent::FocusOut && !Reason(*editor, editing_).empty()) {
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != editor->window())
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::string Reason(const QLineEdit& editor, const QModelIndex& index) const
    {
        return index.isValid() ? refusal_(index, UiText::S(editor.text())) : std::string();
    }
    // Says why the typed caption is refused; false when it is taken.
    bool Refuse(QWidget* editor, const QModelIndex& index) const
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        const std::string reason = line ? Reason(*line, index) : std::string();
        if (reason.empty())
            return false;
        ShowFrameError(reason);
        return true;
    }

    TRefusal refusal_;
    mutable QPersistentModelIndex editing_;
};

}  // namespace

TFrameTreeDataEditor::TFrameTreeDataEditor(TFrameSite& site)
{
    setObjectName("TFrameTreeDataEditor");
    pnlTreeDataTop_ = new QWidget(this);
    pnlTreeDataTop_->setObjectName("pnlTreeDataTop");

    pnlTreeDataLocation_ = new QWidget(this);
    pnlTreeDataLocation_->setObjectName("pnlTreeDataLocation");
    cbTreeDataLocateOnWebTree_ = new QCheckBox(tr("&Locate the item on web-tree"), pnlTreeDataLocation_);
    cbTreeDataLocateOnWebTree_->setObjectName("cbTreeDataLocateOnWebTree");
    auto* location = new QHBoxLayout(pnlTreeDataLocation_);
    location->setContentsMargins(0, 0, 0, 0);
    location->addWidget(cbTreeDataLocateOnWebTree_);
    location->addStretch();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    tvTreeData_ = new TTreeDataView(splitter_);
    tvTreeData_->setObjectName("tvTreeData");
    tvTreeData_->setContextMenuPolicy(Qt::CustomContextMenu);
    treeModel_ = new TTreeDataModel(style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon),
                                    this);
    tvTreeData_->setModel(treeModel_);
    tvTreeData_->setItemDelegate(new TCaptionDelegate(
        [this](const QModelIndex& index, const std::string& caption) {
            return model_ ? model_->CaptionRefusal(TTreeDataView::ItemIdOf(index), caption) : std::string();
        },
        tvTreeData_));
    pnlTreeViewClient_ = new QWidget(splitter_);
    pnlTreeViewClient_->setObjectName("pnlTreeViewClient");
    new QVBoxLayout(pnlTreeViewClient_);
    pnlTreeViewClient_->layout()->setContentsMargins(0, 0, 0, 0);
    splitter_->addWidget(tvTreeData_);
    splitter_->addWidget(pnlTreeViewClient_);

    pnlTreeDataBottom_ = new QWidget(this);
    pnlTreeDataBottom_->setObjectName("pnlTreeDataBottom");
    btnTreeDataNew_ = new QPushButton(tr("&Add"), pnlTreeDataBottom_);
    btnTreeDataNew_->setObjectName("btnTreeDataNew");
    btnTreeDataEdit_ = new QPushButton(tr("&Edit"), pnlTreeDataBottom_);
    btnTreeDataEdit_->setObjectName("btnTreeDataEdit");
    btnTreeDataDelete_ = new QPushButton(tr("&Delete"), pnlTreeDataBottom_);
    btnTreeDataDelete_->setObjectName("btnTreeDataDelete");
    btnTreeDataNewFolder_ = new QPushButton(tr("New &Folder"), pnlTreeDataBottom_);
    btnTreeDataNewFolder_->setObjectName("btnTreeDataNewFolder");
    btnTreeDataHelp_ = new QPushButton(tr("&Help"), pnlTreeDataBottom_);
    btnTreeDataHelp_->setObjectName("btnTreeDataHelp");
    // Says that the list's changes are written by Save; beside the buttons, so
    // that showing it moves none of them.
    lblTreeDataPending_ = new QLabel(tr("Changes to the list are written when you press Save."), pnlTreeDataBottom_);
    lblTreeDataPending_->setObjectName("lblTreeDataPending");
    lblTreeDataPending_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bottom = new QHBoxLayout(pnlTreeDataBottom_);
    bottom->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {btnTreeDataNew_, btnTreeDataEdit_, btnTreeDataDelete_, btnTreeDataNewFolder_})
        bottom->addWidget(button);
    bottom->addSpacing(8);
    bottom->addWidget(lblTreeDataPending_, 1);
    bottom->addWidget(btnTreeDataHelp_);
    // Hidden without taking its place away: the Help button stays where it is.
    QSizePolicy keepPlace = lblTreeDataPending_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    lblTreeDataPending_->setSizePolicy(keepPlace);
    lblTreeDataPending_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);  // the frame's site has margins of its own
    layout->addWidget(pnlTreeDataTop_);
    layout->addWidget(pnlTreeDataLocation_);
    layout->addWidget(splitter_, 1);
    layout->addWidget(pnlTreeDataBottom_);
    // Shown by the descendants that need them.
    pnlTreeDataTop_->hide();
    pnlTreeDataLocation_->hide();
    pnlTreeDataBottom_->hide();
    setTabOrder(cbTreeDataLocateOnWebTree_, tvTreeData_);
    setTabOrder(tvTreeData_, btnTreeDataNew_);
    setTabOrder(btnTreeDataNew_, btnTreeDataEdit_);
    setTabOrder(btnTreeDataEdit_, btnTreeDataDelete_);
    setTabOrder(btnTreeDataDelete_, btnTreeDataNewFolder_);
    setTabOrder(btnTreeDataNewFolder_, btnTreeDataHelp_);

    connect(tvTreeData_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });
    connect(tvTreeData_, &QAbstractItemView::doubleClicked, this, [this] { EditClicked(); });
    connect(tvTreeData_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { ShowContextMenu(position); });
    connect(btnTreeDataNew_, &QPushButton::clicked, this, [this] { AddItem(); });
    connect(btnTreeDataEdit_, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(btnTreeDataDelete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnTreeDataNewFolder_, &QPushButton::clicked, this, [this] { NewFolder(); });
    connect(btnTreeDataHelp_, &QPushButton::clicked, this, [this] {
        if (GetContext())
            GetContext()->ShowHelp();
    });
    connect(cbTreeDataLocateOnWebTree_, &QCheckBox::toggled, this, [this](bool checked) { LocateToggled(checked); });

    AddFrameShortcut(this, QKeySequence::Delete, [this] {
        if (!IsEditingCaption())
            DeleteSelected();
    });
    AddFrameShortcut(this, QKeySequence::New, [this] { AddItem(); });
    AddFrameShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { NewFolder(); });
    TQtFrameSite::PlaceInto(site, this);
}

TNestedEditorPanel::~TNestedEditorPanel() = default;

TFrameTreeDataEditor::~TFrameTreeDataEditor()
{
    // The view's model lets go of the frame model before it goes.
    treeModel_->SetTree(nullptr);
    SetUndoStack(nullptr);
}

TFrameTreeDataEditorModel::TSettings TFrameTreeDataEditor::Settings() { return {}; }

void TFrameTreeDataEditor::InitControls()
{
    NewModel();
    const TModel::TSettings& settings = model_->Settings();
    pnlTreeDataBottom_->setVisible(settings.ShowBottomPanel);
    pnlTreeDataLocation_->setVisible(settings.ShowLocationPanel);
    if (settings.WatchedKind != 0)
        WatchChangeKind(settings.WatchedKind);
    UpdateButtons();
    if (settings.TreeRoot == 0) {
        pnlTreeViewClient_->hide();
        return;
    }
    tvTreeData_->setSelectionMode(settings.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    if (!settings.LocateSettingName.empty() && GetContext()->Data()) {
        const QSignalBlocker quiet(cbTreeDataLocateOnWebTree_);
        cbTreeDataLocateOnWebTree_->setChecked(
            GetContext()->Data()->GetBookkeeping().GetLocalSetting(settings.LocateSettingName) == "yes");
    }
    if (settings.RightEditorKind != 0) {
        NestedPanel = std::make_unique<TQtEditorPanel>(*pnlTreeViewClient_);
        nested_ = &CreateNestedEditor(*NestedPanel);
        splitter_->setSizes({width() / 2, width() - width() / 2});
    } else {
        pnlTreeViewClient_->hide();
    }
    ReadAgain(false, 0);
}

void TFrameTreeDataEditor::NewModel()
{
    std::unique_ptr<TModel> fresh = CreateModel(ModelContextOf(*this), Settings());
    if (model_)
        disconnect(&model_->UndoStack(), nullptr, this, nullptr);
    treeModel_->SetTree(fresh.get());
    SetUndoStack(&fresh->UndoStack());
    connect(&fresh->UndoStack(), &QUndoStack::indexChanged, this, [this] { StackChanged(); });
    model_ = std::move(fresh);
}

std::unique_ptr<TFrameTreeDataEditorModel> TFrameTreeDataEditor::CreateModel(const TModelContext& context,
                                                                            TFrameTreeDataEditorModel::TSettings settings)
{
    return std::make_unique<TModel>(context, std::move(settings));
}

void TFrameTreeDataEditor::ReadAgain(bool reload, int selectId)
{
    // The selection comes back quietly: no nested editor opened, no location queued.
    reading_ = true;
    if (reload)
        model_->Reload();
    else
        model_->Load();
    tvTreeData_->Select(selectId);
    reading_ = false;
    UpdateButtons();
}

void TFrameTreeDataEditor::LoadFromObjects(bool languageSwitch)
{
    // The tree was read by InitControls just before.
    if (firstLoadPending_) {
        firstLoadPending_ = false;
        return;
    }
    if (!model_)
        return;
    const int selected = SelectedId();
    if (languageSwitch && !model_->IsModified()) {
        // The captions in the new language; unsaved renames keep the language they were typed in.
        NewModel();
        ReadAgain(false, selected);
    } else {
        ReadAgain(true, selected);
    }
}

bool TFrameTreeDataEditor::Save()
{
    if (model_ && model_->IsModified()) {
        for (const std::string& error : model_->Store())
            ShowFrameError(error);
    }
    return TTolvexFrameViewer::Save();
}

void TFrameTreeDataEditor::AfterSave()
{
    if (!model_)
        return;
    // The nodes of the web tree follow what the save changed.
    for (const int id : model_->StoredItemIds())
        GetContext()->QueueAction("Action=Refresh&Name=WebTree&ItemId=" + std::to_string(id), false);
    // A deleted item's nodes (its own and its link copies' in the web tree) are dropped when the
    // save ends; they would open an item that is gone.
    for (const int id : model_->DeletedItemIdsStored())
        GetContext()->RefreshAfterSave(id);
    ReadAgain(false, SelectedId());
    if (!model_->Settings().KeepSaveBar)
        GetContext()->ShowSavePanel(false);
}

void TFrameTreeDataEditor::Cancel()
{
    const bool wasNew = GetContext()->IsNewItem();
    if (model_)
        ReadAgain(false, SelectedId());
    TTolvexFrameViewer::Cancel();
    if (model_ && !model_->Settings().KeepSaveBar)
        GetContext()->ShowSavePanel(false);
    if (wasNew && model_ && !model_->Settings().CancelAction.empty())
        GetContext()->QueueAction(model_->Settings().CancelAction, false);
}

void TFrameTreeDataEditor::TabShown()
{
    TTolvexFrameViewer::TabShown();
    // Unsaved changes of the tree keep the Save bar, so that they can be saved.
    if (model_ && !model_->Settings().KeepSaveBar && !model_->IsModified())
        GetContext()->ShowSavePanel(false);
}

void TFrameTreeDataEditor::ExecuteCommand(const std::string& command)
{
    if (!model_ || command != model_->Settings().StartCommand)
        return;
    const TModel::TNode* node = SelectedNode();
    if (node && !node->IsFolder)
        btnTreeDataEdit_->click();
    else
        btnTreeDataNew_->click();
}

void TFrameTreeDataEditor::ReleaseControls()
{
    // The web tree's location marking goes with the frame.
    if (GetContext() && GetContext()->Data())
        GetContext()->ExecuteAction(TModel::ClearLocateAction(), false);
}

// ---- the tree --------------------------------------------------------------------------------------

int TFrameTreeDataEditor::SelectedId() const { return tvTreeData_->SelectedId(); }

const TFrameTreeDataEditorModel::TNode* TFrameTreeDataEditor::SelectedNode() const
{
    return model_ ? model_->Find(SelectedId()) : nullptr;
}

bool TFrameTreeDataEditor::IsEditingCaption() const
{
    return tvTreeData_->IsEditing();
}

void TFrameTreeDataEditor::UpdateButtons()
{
    const bool item = model_ && model_->CanEdit(SelectedId());
    btnTreeDataEdit_->setEnabled(item);
    btnTreeDataDelete_->setEnabled(item);
    btnTreeDataNew_->setEnabled(model_ && model_->Settings().TreeRoot != 0);
    btnTreeDataNewFolder_->setEnabled(model_ && model_->Settings().TreeRoot != 0);
    lblTreeDataPending_->setVisible(model_ && model_->IsModified());
}

void TFrameTreeDataEditor::SelectionChanged()
{
    if (reading_)
        return;
    UpdateButtons();
    const TModel::TNode* node = SelectedNode();
    if (!node)
        return;
    if (nested_ && node->ItemId > 0)
        ShowNested(*node);
    if (cbTreeDataLocateOnWebTree_->isChecked() && pnlTreeDataLocation_->isVisible())
        GetContext()->QueueAction(model_->LocateAction(node->ItemId), false);
}

void TFrameTreeDataEditor::ShowNested(const TFrameTreeDataEditorModel::TNode& node)
{
    nested_->PrepareOpen(node.ParentItemId, node.LinkedItemId, "", "");
    nested_->OpenItem(node.ItemId, node.ItemId, node.ItemType, nullptr, model_->Settings().RightEditorKind);
}

void TFrameTreeDataEditor::EditClicked()
{
    const TModel::TNode* node = SelectedNode();
    if (!node)
        return;
    if (node->IsFolder)
        tvTreeData_->edit(tvTreeData_->currentIndex());
    else
        EditSelected();
}

void TFrameTreeDataEditor::EditSelected()
{
    const std::string action = model_ ? model_->EditAction(SelectedId()) : std::string();
    if (!action.empty())
        GetContext()->QueueAction(action, true);
}

void TFrameTreeDataEditor::AddItem()
{
    if (!model_ || model_->Settings().TreeRoot == 0 || IsEditingCaption())
        return;
    const QPointer<TFrameTreeDataEditor> self(this);
    const int parent = Written(model_->AddParent(SelectedId()));
    if (self && model_ && parent > 0)
        GetContext()->QueueAction(model_->AddActionUnder(parent), true);
}

int TFrameTreeDataEditor::Written(int itemId)
{
    if (itemId >= 0 || !model_)
        return itemId;
    // A new folder is no item yet: the list is saved first (the question of
    // leaving the item), and the answer is the item the folder became. Not
    // saved, the folder is gone.
    const QPointer<TFrameTreeDataEditor> self(this);
    TTolvexItemEditor* editor = GetContext()->GetItemEditor();
    const bool left = editor ? editor->CloseQuery(false) == 1 : GetContext()->QuerySaveChanges() == 1;
    if (!self || !left || !model_ || GetContext()->IsModified())
        return 0;  // the editor went while the question was up, or nothing was saved
    return model_->StoredIdOf(itemId);
}

void TFrameTreeDataEditor::DeleteSelected()
{
    if (!model_ || !SelectedNode())
        return;
    TCommonGui& gui = CommonProcedures->Gui();
    const std::vector<std::string> errors = model_->Delete(tvTreeData_->SelectedIds(), [&gui](const std::string& text) {
        return gui.AskQuestion(text, "", false) == mrYes;
    });
    for (const std::string& error : errors)
        ShowFrameError(error);
    UpdateButtons();
    NestedFollowsTheList();
}

void TFrameTreeDataEditor::NewFolder()
{
    if (!model_ || model_->Settings().TreeRoot == 0 || IsEditingCaption())
        return;
    // The new folder's caption is ready to be typed over.
    EditCaption(model_->NewFolder(SelectedId()));
}

void TFrameTreeDataEditor::EditCaption(int itemId)
{
    tvTreeData_->setFocus();
    tvTreeData_->Select(itemId);
    tvTreeData_->edit(tvTreeData_->IndexOf(itemId));
}

void TFrameTreeDataEditor::Undo()
{
    if (!IsEditingCaption())
        TUndoStackTarget::Undo();
}

void TFrameTreeDataEditor::Redo()
{
    if (!IsEditingCaption())
        TUndoStackTarget::Redo();
}

void TFrameTreeDataEditor::NestedFollowsTheList()
{
    if (!nested_ || !model_)
        return;
    const int shown = nested_->GetItemId();
    if (shown <= 0 || model_->Find(shown))
        return;
    // The item shown beside the list left it (deleted, or its deletion
    // redone): the selected one shows instead, or nothing.
    const TModel::TNode* node = SelectedNode();
    if (node && node->ItemId > 0)
        ShowNested(*node);
    else
        nested_->Close();
}

void TFrameTreeDataEditor::StackChanged()
{
    UpdateButtons();
    NestedFollowsTheList();
    if (reading_ || !model_ || !model_->IsModified())
        return;
    SetModified();
    GetContext()->ShowSavePanel(true);
}

void TFrameTreeDataEditor::LocateToggled(bool checked)
{
    if (!model_)
        return;
    const std::string& setting = model_->Settings().LocateSettingName;
    if (!setting.empty() && GetContext()->Data())
        GetContext()->Data()->GetBookkeeping().SetLocalSetting(setting, checked ? "yes" : "no");
    GetContext()->QueueAction(checked ? model_->LocateAction(SelectedId()) : TModel::ClearLocateAction(), false);
}

void TFrameTreeDataEditor::ShowContextMenu(const QPoint& position)
{
    if (!model_ || model_->Settings().TreeRoot == 0)
        return;
    QMenu menu(this);
    const auto add = [&menu, this](const QString& text, const QKeySequence& keys, std::function<void()> run) {
        QAction* action = menu.addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, std::move(run));
        return action;
    };
    const TModel::TNode* node = SelectedNode();
    // The menu offers what the frame's buttons offer: a frame that hides
    // Add or Edit (the libraries) has no such action.
    if (pnlTreeDataBottom_->isVisible()) {
        if (!btnTreeDataNew_->isHidden())
            add(btnTreeDataNew_->text(), QKeySequence::New, [this] { AddItem(); });
        if (node && !node->IsFolder && !btnTreeDataEdit_->isHidden())
            add(btnTreeDataEdit_->text(), QKeySequence(), [this] { EditSelected(); });
    }
    if (node) {
        add(tr("&Rename"), QKeySequence(Qt::Key_F2), [this] { tvTreeData_->edit(tvTreeData_->currentIndex()); });
        add(btnTreeDataDelete_->text(), QKeySequence::Delete, [this] { DeleteSelected(); });
    }
    add(btnTreeDataNewFolder_->text(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { NewFolder(); });
    menu.addSeparator();
    add(tr("&Undo"), QKeySequence::Undo, [this] { Undo(); })->setEnabled(CanUndo());
    add(tr("&Redo"), QKeySequence::Redo, [this] { Redo(); })->setEnabled(CanRedo());
    menu.exec(tvTreeData_->viewport()->mapToGlobal(position));
}
