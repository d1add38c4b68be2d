/*
 * Builds the page picker: a tree caption, then a tree view added once the parameters are known, a
 * keyword search row, a hidden caption panel and a new-window box. InitControls hands the
 * parameters to TSelectPageForm, sets up the tree manager from the form's root and options, and
 * creates the view. Each selection change lets the form decide whether the caption follows the
 * page, and reports again whether OK may be enabled. Save copies the edits into the form, which
 * writes the answers together with the page's file name.
 */
#include "editors/site/html/dialogs/SelectPageFrame.h"

#include "catalog/Singletons.h"
#include "catalog/TreeManager.h"
#include "catalog/ui/CatalogTreeView.h"
#include "common/CommonGui.h"
#include "common/Translation.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TSelectPageFrame::TSelectPageFrame(TSelectPageServices services, QWidget* parent)
    : TSiteDialogFrame(parent), services_(std::move(services)),
      manager_(std::make_unique<TTreeManager>(services_.TreeHost))
{
    layout_ = new QVBoxLayout(this);
    treeCaption_ = new QLabel(Tr("All Pages"), this);
    layout_->addWidget(treeCaption_);
    // The tree view goes here once the manager is set up (it reads its options).

    auto* searchRow = new QHBoxLayout;
    keyword_ = new QLineEdit(this);
    go_ = new QPushButton(Tr("Go"), this);
    go_->setEnabled(false);
    searchRow->addWidget(new QLabel(Tr("Find page by name"), this));
    searchRow->addWidget(keyword_, 1);
    searchRow->addWidget(go_);
    layout_->addLayout(searchRow);
    // Go is enabled by any non-empty text; Search itself still refuses a keyword of only spaces
    // and tabs.
    connect(keyword_, &QLineEdit::textChanged, this, [this](const QString& text) { go_->setEnabled(!text.isEmpty()); });
    connect(keyword_, &QLineEdit::returnPressed, this, &TSelectPageFrame::Search);
    connect(go_, &QPushButton::clicked, this, &TSelectPageFrame::Search);

    captionPanel_ = new QWidget(this);
    auto* panel = new QFormLayout(captionPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    panel->setRowWrapPolicy(QFormLayout::WrapAllRows);
    caption_ = new QLineEdit(captionPanel_);
    title_ = new QLineEdit(captionPanel_);
    panel->addRow(Tr("Caption"), caption_);
    panel->addRow(Tr("\"A\" html tag \"title\" attribute"), title_);
    captionPanel_->hide();
    layout_->addWidget(captionPanel_);
    // Typing tells the form, so that later selections no longer replace what the user wrote.
    connect(caption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        form_.CaptionTyped(S(text));
        emit Modified();
    });
    connect(title_, &QLineEdit::textEdited, this, &TSiteDialogFrame::Modified);

    newWindow_ = new QCheckBox(Tr("Open in new window"), this);
    layout_->addWidget(newWindow_);
}

TSelectPageFrame::~TSelectPageFrame()
{
    // The view observes the manager: it goes first.
    delete view_;
}

QString TSelectPageFrame::TabCaption() const { return Tr("Select Page"); }

void TSelectPageFrame::InitControls(const TDialogParams& params)
{
    params_ = params;
    form_.Init(params_);
    emit CaptionChanged(Tr(form_.DialogCaption));
    captionPanel_->setVisible(form_.ShowCaptionPanel);
    caption_->setText(Q(form_.Caption));
    treeCaption_->setText(Tr(form_.TreeCaption));

    manager_->Attach(services_.Connection, "", services_.CatalogCode);
    // params_ is this frame's own copy, so the lines' address passed here stays valid after
    // InitControls returns, until the next InitControls.
    manager_->Setup(form_.RootItemId, form_.TreeOptions, 0, &params_.Lines());
    // InitControls may run more than once: the previous view is deleted before a new one is built
    // over the manager that was just set up.
    delete view_;
    view_ = new TCatalogTreeView(*manager_, services_.Images, this);
    view_->setDragDropMode(QAbstractItemView::NoDragDrop);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Index 1 puts the view between the tree caption and the search row, and stretch 1 gives it
    // the spare height.
    layout_->insertWidget(1, view_, 1);
    treeCaption_->setBuddy(view_);
    setTabOrder(view_, keyword_);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSelectPageFrame::OnSelectionChanged);
    view_->installEventFilter(this);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this] {
        if (HasSelectedItem())
            emit OkPressed();
    });
    manager_->MakeSelectedVisible();
    emit OkEnabledChanged(HasSelectedItem());
}

bool TSelectPageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::FocusOut)
        emit OkEnabledChanged(HasSelectedItem());
    return TSiteDialogFrame::eventFilter(watched, event);
}

bool TSelectPageFrame::HasSelectedItem() const
{
    const TTreeNode* node = manager_->GetSelectedNode();
    // Only an item node with a non-zero data item id counts; any other node leaves OK disabled and
    // makes Save write nothing.
    return node && node->IsItem() && node->Data->GetDataItemId() != 0;
}

void TSelectPageFrame::OnSelectionChanged()
{
    const TTreeNode* node = manager_->GetSelectedNode();
    // The caption edit is rewritten only when the form reports that the caption changed, that is
    // while the user has not typed one.
    if (node && form_.NodeSelected(node->Caption))
        caption_->setText(Q(form_.Caption));
    emit OkEnabledChanged(HasSelectedItem());
}

void TSelectPageFrame::Search()
{
    const std::string keyword = S(keyword_->text());
    if (keyword.find_first_not_of(" \t") == std::string::npos) {
        services_.Gui.ShowError("Enter keyword for search");
        return;
    }
    if (!manager_->FindNext(keyword)) {
        const TTranslation& translation = TTranslation::OrEnglish(::Translation);
        // The message is formatted with the keyword, in the current translation or in English; the
        // catalog type chooses its wording.
        services_.Gui.ShowError(translation.Format(TSelectPageForm::NotFoundMessage(services_.CatalogType), {keyword}),
                                false);
        return;
    }
    // FindNext moves the selection; the caption and OK are then refreshed through
    // OnSelectionChanged.
    OnSelectionChanged();
}

void TSelectPageFrame::Save(TDialogParams& params)
{
    if (!HasSelectedItem())
        return;
    const TTreeNode* node = manager_->GetSelectedNode();
    form_.Caption = S(caption_->text());
    form_.Title = S(title_->text());
    form_.NewWindow = newWindow_->isChecked();
    TSelectPageForm::TPage page;
    page.ItemId = node->ItemId();
    page.ItemType = node->Data->ItemType;
    page.Name = node->Caption;
    // Without a PageFileName service the page's file name stays empty.
    page.FileName = services_.PageFileName ? services_.PageFileName(page.ItemId, page.ItemType) : std::string();
    form_.Save(page, params);
}
