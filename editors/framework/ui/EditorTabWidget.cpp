#include "editors/framework/ui/EditorTabWidget.h"

#include "editors/framework/ui/QtFrameSite.h"
#include "gui/UiText.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTabBar>

TEditorTabWidget::TEditorTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("pcItemEditor");
    setDocumentMode(true);
    // Captions show whole, with scroll buttons when the tabs do not fit; one
    // that holds a long item name is shortened (AddPage), never widening the window.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { CurrentChanged(index); });
}

int TEditorTabWidget::AddPage(const std::string& caption)
{
    auto* site = new TQtFrameSite(this);
    sites_.push_back(site);
    const QSignalBlocker blocker(this);
    constexpr qsizetype kMaxCaptionLength = 32;
    const int index = addTab(site, UiText::Shortened(caption, kMaxCaptionLength));
    setTabToolTip(index, UiText::Q(caption));
    site->setObjectName(QString("tsItemEditor%1").arg(index));
    return index;
}

TFrameSite& TEditorTabWidget::PageSite(int index)
{
    return *sites_.at(static_cast<std::size_t>(index));
}

bool TEditorTabWidget::ActivatePage(int index)
{
    if (index < 0 || index >= count())
        return false;
    if (index == shown_ && index == currentIndex()) {
        if (listener_)
            listener_->PageChanged();
        return true;
    }
    if (shown_ >= 0 && listener_ && !listener_->PageChanging())
        return false;
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    shown_ = index;
    if (listener_)
        listener_->PageChanged();
    return true;
}

void TEditorTabWidget::CurrentChanged(int index)
{
    if (quiet_ || index == shown_)
        return;
    if (shown_ >= 0 && listener_ && !listener_->PageChanging()) {
        quiet_ = true;
        setCurrentIndex(shown_);
        quiet_ = false;
        return;
    }
    shown_ = index;
    if (listener_)
        listener_->PageChanged();
    TakeKeysOnto(widget(index));
}

// The user chose the tab: its page takes the keys, so that what looks ready
// there (a grid's current cell, the first field) gets what is typed next. A
// page made just now had nothing to take them when the tab widget moved the
// focus (the page itself then held it), and a tab clicked while another
// window part (the tree) had the keys left them there. The tab bar, moved
// along by the keyboard, keeps them.
void TEditorTabWidget::TakeKeysOnto(QWidget* page)
{
    QWidget* focus = QApplication::focusWidget();
    if (!page || focus == tabBar() || (focus && focus != page && page->isAncestorOf(focus)))
        return;
    for (QWidget* next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain())
        if (page->isAncestorOf(next) && next->isVisible() && next->isEnabled() && !next->focusProxy() &&
            (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TEditorTabWidget::SetTabsHidden(bool hidden)
{
    tabBar()->setVisible(!hidden);
}
