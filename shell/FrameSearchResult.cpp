/*
 * Shows the found items of one search and lets the user open or drag them. The constructor builds
 * a hidden "searched" label above a stacked widget: page 0 holds the list and the Edit button,
 * page 1 the no-match text. Each list entry stores its index into found_, so selection, editing
 * and dragging all map back to the vector by position. A double click presses Edit, and Edit emits
 * openRequested with the item.
 */
#include "shell/FrameSearchResult.h"

#include "catalog/Singletons.h"
#include "common/Translation.h"
#include "gui/UiText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using UiText::Q;
using UiText::Tr;

namespace {

// Holds the entry's position in found_, so two entries with the same caption still lead to their
// own items.
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr const char* kFoundDragFormat = "application/x-tolvex-found-items";

// The list of found items: a drag from it carries the mark of its frame, by
// which the web tree tells it from any other drag.
class TFoundList : public QTreeWidget {
public:
    TFoundList(const TFrameSearchResult& frame, QWidget* parent) : QTreeWidget(parent), frame_(frame) {}

protected:
    QStringList mimeTypes() const override { return {kFoundDragFormat}; }
    // The drag carries only the frame's address as decimal text, not the items themselves: the
    // receiver tests it with IsOwnDrag and then asks the frame for SelectedItems. With no items,
    // no data is made.
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(kFoundDragFormat, QByteArray::number(reinterpret_cast<quintptr>(&frame_)));
        return data;
    }

private:
    // The list is a child of the frame's own widgets, so this reference is not left dangling while
    // the list exists.
    const TFrameSearchResult& frame_;
};

}  // namespace

TFrameSearchResult::TFrameSearchResult(std::vector<TSearchResults::TFound> found, QWidget* parent)
    : QWidget(parent), found_(std::move(found))
{
    setObjectName("FrameSearchResult");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    searched_ = new QLabel(this);
    searched_->setObjectName("lblSearchResultSearched");
    searched_->setContentsMargins(6, 4, 6, 4);
    searched_->setTextFormat(Qt::PlainText);
    searched_->setWordWrap(true);
    // Stays hidden until ShowSearched is given a kind.
    searched_->hide();
    layout->addWidget(searched_);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    auto* listPage = new QWidget(pages_);
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The list page is added first and the no-match label second, so index 0 below means the list.
    list_ = new TFoundList(*this, listPage);
    list_->setObjectName("lvSearchResult");
    list_->setHeaderLabels({Tr("Item Name")});
    list_->header()->setStretchLastSection(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    list_->setAlternatingRowColors(true);
    listLayout->addWidget(list_, 1);
    bottom_ = new QWidget(listPage);
    auto* bottomLayout = new QHBoxLayout(bottom_);
    bottomLayout->setContentsMargins(6, 6, 6, 6);
    bottomLayout->addStretch(1);
    edit_ = new QPushButton(Tr("Edit"), bottom_);
    edit_->setObjectName("btnSearchResultEdit");
    bottomLayout->addWidget(edit_);
    listLayout->addWidget(bottom_);
    pages_->addWidget(listPage);

    noMatch_ = new QLabel(Tr("Your search did not match any items"), pages_);
    noMatch_->setObjectName("pnlSearchResultNoMatch");
    noMatch_->setAlignment(Qt::AlignCenter);
    noMatch_->setWordWrap(true);
    noMatch_->setTextFormat(Qt::PlainText);
    noMatch_->setForegroundRole(QPalette::PlaceholderText);
    pages_->addWidget(noMatch_);

    // The index is stored as an int, the type QVariant gives back in SelectedItems and EditClick.
    for (size_t i = 0; i < found_.size(); ++i) {
        auto* entry = new QTreeWidgetItem(list_, {Q(found_[i].Caption)});
        entry->setData(0, kIndexRole, static_cast<int>(i));
    }
    connect(edit_, &QPushButton::clicked, this, &TFrameSearchResult::EditClick);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TFrameSearchResult::SelectionChanged);
    // Goes through the button, so a greyed Edit ignores the double click.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!list_->selectedItems().isEmpty())
            edit_->click();
    });
    // With results, the first entry is made current, which also selects it, so Edit starts
    // enabled.
    if (found_.empty()) {
        pages_->setCurrentWidget(noMatch_);
    } else {
        pages_->setCurrentIndex(0);
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    // Called here because an empty list fires no selection signal; Edit then starts greyed.
    SelectionChanged();
}

void TFrameSearchResult::ShowSearched(const std::string& kind, const std::string& keyword)
{
    // With no kind, the label stays hidden and the no-match text keeps its plain form.
    if (kind.empty())
        return;
    const TTranslation& translation = TTranslation::OrEnglish(::Translation);
    // For example, kind "Pages" and keyword "news" give: Searched: Pages for "news".
    searched_->setText(Q(translation.Format("Searched: $1 for \"$2\"", {kind, keyword})));
    searched_->show();
    // This text is only seen when the no-match page is the current page.
    noMatch_->setText(Tr("Your search did not match any items") + "\n\n" +
                      Q(translation.Format("Only $1 were searched. The arrow beside the search button chooses what "
                                           "is searched.",
                                           {kind})));
}

bool TFrameSearchResult::IsOwnDrag(const QMimeData* data) const
{
    // Another frame's drag carries another address, and a null drag is never this frame's.
    return data && data->data(kFoundDragFormat) == QByteArray::number(reinterpret_cast<quintptr>(this));
}

std::vector<TSearchResults::TFound> TFrameSearchResult::SelectedItems() const
{
    std::vector<TSearchResults::TFound> items;
    // Walks every row rather than selectedItems(), so the result follows list order whatever order
    // the rows were selected in.
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* entry = list_->topLevelItem(i); entry->isSelected())
            items.push_back(found_[entry->data(0, kIndexRole).toInt()]);
    return items;
}

void TFrameSearchResult::SelectionChanged()
{
    edit_->setEnabled(!list_->selectedItems().isEmpty());
}

void TFrameSearchResult::EditClick()
{
    // The current entry wins when it is selected; otherwise the first of the selection is used.
    QTreeWidgetItem* entry = list_->currentItem();
    if (!entry || !entry->isSelected()) {
        const QList<QTreeWidgetItem*> selected = list_->selectedItems();
        entry = selected.isEmpty() ? nullptr : selected.first();
    }
    if (entry)
        emit openRequested(found_[entry->data(0, kIndexRole).toInt()].Item);
}
