/*
 * Implements the single tab that leaves the item: on activation it queues the main page editor for
 * the target item type or returns to the previous tab.
 */
#include "editors/framework/ListChanger.h"

#include "editors/framework/ItemEditingContext.h"

TListChanger::TListChanger(std::string name, std::string params, std::string tabCaption, std::string tabName,
                           int targetItemType)
    : TTolvexUIEditor(std::move(name), std::move(params)),
      tabCaption_(std::move(tabCaption)),
      tabName_(std::move(tabName)),
      targetItemType_(targetItemType)
{
}

void TListChanger::CreatePages() { AddTab(tabCaption_, tabName_, nullptr); }

void TListChanger::TabActivated()
{
    TTolvexUIEditor::TabActivated();
    if (GetActiveTabName() != tabName_)
        return;
    // Only a QuerySaveChanges answer of 1 lets the item be left.
    if (MayLeave())
        GetContext()->QueueAction("Action=MainPageEditor&ItemType=" + std::to_string(targetItemType_), true);
    else
        GoToPreviousTab();
}

bool TListChanger::MayLeave()
{
    return GetContext()->QuerySaveChanges() == 1;
}
