/*
 * Holds either a tab widget of pages or one frame site in the host's layout. It owns them through
 * raw pointers that Create*, Clear and the destructor delete. Showing adds a new widget to the
 * layout and hides the empty label; Clear and Detach show it again. Detach moves ownership into a
 * returned function, so freeing can happen later. FocusFirstControl and RevealControl move the
 * keyboard focus within what is shown.
 */
#include "editors/framework/ui/QtEditorPanel.h"

#include "editors/framework/ui/EditorTabWidget.h"
#include "editors/framework/ui/QtFrameSite.h"

#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>

#include <vector>

TQtEditorPanel::TQtEditorPanel(QWidget& host, QWidget* emptyLabel) : host_(host), emptyLabel_(emptyLabel) {}

TQtEditorPanel::~TQtEditorPanel()
{
    Clear();
}

void TQtEditorPanel::Showing(QWidget* widget)
{
    host_.layout()->addWidget(widget);
    if (emptyLabel_)
        emptyLabel_->hide();
    widget->show();
}

TEditorPages& TQtEditorPanel::CreatePages()
{
    // Deletes the previous page control first, so repeated calls never leave two in the layout.
    delete pages_;
    pages_ = new TEditorTabWidget(&host_);
    Showing(pages_);
    return *pages_;
}

TEditorPages* TQtEditorPanel::Pages()
{
    return pages_;
}

TFrameSite& TQtEditorPanel::CreateSingleSite()
{
    delete single_;
    // Deletes the previous single site first, for the same reason as CreatePages.
    single_ = new TQtFrameSite(&host_);
    single_->setObjectName("pnlItemEditorSingle");
    Showing(single_);
    return *single_;
}

void TQtEditorPanel::Clear()
{
    delete pages_;
    pages_ = nullptr;
    delete single_;
    single_ = nullptr;
    if (emptyLabel_)
        emptyLabel_->show();
}

std::function<void()> TQtEditorPanel::Detach()
{
    std::vector<QPointer<QWidget>> detached;
    for (QWidget* widget : {static_cast<QWidget*>(pages_), static_cast<QWidget*>(single_)}) {
        if (!widget)
            continue;
        // Off the window: no search of the window's widgets finds it, nothing of it paints.
        widget->hide();
        // Once unparented, the widget is freed only by the returned function.
        widget->setParent(nullptr);
        detached.emplace_back(widget);
    }
    pages_ = nullptr;
    single_ = nullptr;
    if (emptyLabel_)
        emptyLabel_->show();
    // QPointer turns a widget deleted elsewhere in the meantime into null, and deleting null does
    // nothing.
    return [detached = std::move(detached)] {
        for (const QPointer<QWidget>& widget : detached)
            delete widget.data();
    };
}

void TQtEditorPanel::FocusFirstControl()
{
    QWidget* page = pages_ ? pages_->currentWidget() : static_cast<QWidget*>(single_);
    if (!page)
        return;
    // Takes the first visible, enabled, tab-focusable child in findChildren order, which need not
    // be the tab order.
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
            child->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TQtEditorPanel::RevealControl(void* control)
{
    // The opaque control is taken to be a QWidget; null does nothing.
    auto* widget = static_cast<QWidget*>(control);
    if (!widget)
        return;
    // Every tab widget around the control shows the page it lies on.
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        // A QTabWidget keeps its pages in an inner stack, so a page's grandparent is the tab
        // widget. indexOf filters out widgets that only look like pages. For example, a control on
        // inner page 2 inside outer page 1 switches both tab widgets.
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->selectAll();
}
