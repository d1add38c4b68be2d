/*
 * Turns the open catalog's definition into the main window's controls: menu items, a fixed row of
 * catalog-action buttons filled from slots, per-node tree buttons, the select-tree menu and the
 * search-kind choices. Each click is routed to the action processor. The constructor reads the
 * visibility settings; Initialize must run once the window's menus exist, because it connects to
 * them. Icons are looked up by name in a cache of BMP images when each control is made, so images
 * must be cached before the controls that use them are added. The Remove and Clear methods take
 * the catalog's controls down again.
 */
#include "shell/GuiControl.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogDefinition.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/CaptionValue.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "gui/FindReplace.h"
#include "publishing/HostPublishParameters.h"
#include "shell/ActionProcessor.h"
#include "shell/GuiControlRules.h"
#include "shell/MainWindow.h"
#include "shell/TolvexMenuItem.h"
#include "shell/TolvexToolbarItem.h"
#include "shell/TreeNodeData.h"
#include "gui/UiText.h"

#include <QActionGroup>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolTip>

using UiText::Q;
using UiText::S;
using UiText::Tr;

TGUIControl::TGUIControl(TTolvex& root, TfrmMain& window, TActionProcessor& processor, const TFindReplace& find)
    : root_(root), window_(window), processor_(processor), find_(find)
{
    // Panes and toolbars show unless the settings say otherwise; auto-hide is off by default.
    const TIniSettings& ini = root_.Settings().IniSettings();
    webTreeVisible_ = ini.GetBool(siWebTree, true);
    templatesVisible_ = ini.GetBool(siTemplatesTree, true);
    toolbarVisible_ = ini.GetBool(siToolbar, true);
    statusBarVisible_ = ini.GetBool(siStatusbar, true);
    autoHide_ = ini.GetBool(siAutohide, false);
}

TGUIControl::~TGUIControl()
{
    // The application-wide filter is removed only if it was installed. Every qApp signal to this
    // object is cut, so no focus change reaches it while it is being torn down.
    if (autoHideApplied_)
        qApp->removeEventFilter(this);
    disconnect(qApp, nullptr, this, nullptr);
}

void TGUIControl::Initialize()
{
    const TIniSettings& ini = root_.Settings().IniSettings();
    uiFontName_ = ini.GetString(siFontName);
    // A size of 0 counts as unset, like an empty font name.
    uiFontSize_ = ini.GetInteger(siFontSize, 0);
    ApplyInterfaceFont();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ActiveControlChanged(now); });
    // Catalog and Publish re-test their "IfPossible" entries each time they open.
    for (QMenu* menu : {window_.Menu(TMainMenu::Catalog), window_.Menu(TMainMenu::Publish)})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuIfPossible(menu); });
    connect(window_.Menu(TMainMenu::Edit), &QMenu::aboutToShow, this, &TGUIControl::UpdateFindMenu);
    connect(window_.Menu(TMainMenu::File), &QMenu::aboutToShow, this, &TGUIControl::UpdateRecentCatalogs);
    // Built again each time it opens: a report or report type renamed since shows its new name.
    connect(window_.Menu(TMainMenu::Report), &QMenu::aboutToShow, this, [this] {
        if (root_.Catalog().IsOpen())
            UpdateReportMenu();
    });
    // Choosing a language in the combo changes the editing language.
    connect(&window_, &TfrmMain::languageChosen, this, [this](const QString& code) {
        // The code becomes part of an action string: the code "de" gives
        // "Action=ChangeLang&LangCode=de".
        processor_.ItemClickWithoutCheck({0, "Action=ChangeLang&LangCode=" + S(code), "", "", ""},
                                         TClickedEntryKind::MenuItem);
    });
    connect(&window_, &TfrmMain::languagePanelClicked, this, &TGUIControl::ShowLanguageMenu);
    // The box is shown after the click's turn, not from inside the mouse event.
    connect(&window_, &TfrmMain::noticePanelClicked, this, &TGUIControl::ShowStatusNotice, Qt::QueuedConnection);
    connect(&window_, &TfrmMain::leftPaneWidthChosen, this, &TGUIControl::LeftPaneWidthChosen);
    connect(&window_, &TfrmMain::treeSplitterMoved, this, &TGUIControl::TreeSplitterMoved);
    // A toggle: collapses the templates tree area when it shows, else re-opens it.
    connect(&window_, &TfrmMain::templatesCaptionDoubleClicked, this,
            [this] { CollapseTemplates(!templatesCollapsed_); });
    // Button i is paired with actionSlots_[i]; the lambda captures the index, so it reads whatever
    // slot holds at click time.
    const auto& buttons = window_.CatalogActionButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QAction::triggered, this, [this, i] {
            // A click toggles the checkable button; only an action that opens the editor pane's
            // content presses it (CheckActionButton), so the click's own toggle is taken back.
            window_.CatalogActionButtons()[i]->setChecked(false);
            // An empty slot's button does nothing beyond the uncheck above.
            if (actionSlots_[i])
                processor_.ItemClick({actionSlots_[i]->ActionId, "", "", "", ""}, TClickedEntryKind::ToolbarItem);
        });
}

// Every window of the program, its menus and its hints take the
// user-interface font: the application's font is what each widget inherits,
// so the main window (made before) and every window made later show it.
void TGUIControl::ApplyInterfaceFont()
{
    // With neither a name nor a size set, the platform's font is left untouched.
    if (uiFontName_.empty() && uiFontSize_ <= 0)
        return;
    QFont font = QApplication::font();
    if (!uiFontName_.empty())
        font.setFamily(Q(uiFontName_));
    if (uiFontSize_ > 0)
        font.setPointSize(uiFontSize_);
    QApplication::setFont(font);
    // Class-specific fonts that the platform may give menus and the menu bar would otherwise take
    // precedence over the application font, and tips have a font of their own.
    QApplication::setFont(font, "QMenu");
    QApplication::setFont(font, "QMenuBar");
    QToolTip::setFont(font);
}

// ---- the definition's elements --------------------------------------------------------------

std::vector<const TCatalogUIDetail*> TGUIControl::Elements(int kind, int itemType) const
{
    // Keeps the definition's order. Callers pass item type 0 for the elements that belong to no
    // node type.
    std::vector<const TCatalogUIDetail*> found;
    const TCatalogDefinition& definition = root_.Catalog().GetDefinition();
    for (int i = 0; i < definition.GetUIDetailCount(); ++i) {
        const TCatalogUIDetail* element = definition.GetUIDetail(i);
        if (element->Kind == kind && element->ItemType == itemType)
            found.push_back(element);
    }
    return found;
}

std::string TGUIControl::OpenCatalogCode() const
{
    TTolvexCatalog* open = root_.Catalog().GetOpenCatalog();
    // Empty while no catalog is open.
    return open ? open->GetCatalogCode() : std::string();
}

// ---- image cache ------------------------------------------------------------------------------

void TGUIControl::ClearCachedImages()
{
    // Slots store indexes into this list, so after clearing, their icons come back empty from
    // CachedIcon.
    while (!images_.empty())
        images_.pop_back();
}

void TGUIControl::AddCachedImage(const std::string& name, const std::string& picture, const std::string& mimeType)
{
    // Only BMP data is cached: other types are dropped without notice, so FindCachedImage gives -1
    // for them and their controls get no icon.
    if (mimeType != "image/bmp")
        return;
    QImage image;
    // Data that does not decode, or decodes to an empty image, is skipped.
    if (!image.loadFromData(reinterpret_cast<const uchar*>(picture.data()), static_cast<int>(picture.size()), "BMP") ||
        image.width() <= 0 || image.height() <= 0)
        return;
    // The top-left pixel's colour is the transparent colour.
    QPixmap pixmap = QPixmap::fromImage(image);
    // If the top-left pixel is magenta, for example, every magenta pixel becomes transparent.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, 0), Qt::MaskInColor));
    // A repeated name is appended again; lookups find the first one.
    images_.push_back({name, QIcon(pixmap)});
}

int TGUIControl::FindCachedImage(const std::string& name) const
{
    // Linear search, first match wins.
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

QIcon TGUIControl::CachedIcon(int index) const
{
    // -1 and any out-of-range index give a null icon, so an unknown image name just means no icon.
    return index >= 0 && index < static_cast<int>(images_.size()) ? images_[index].Icon : QIcon();
}

// ---- main-menu items --------------------------------------------------------------------------

QMenu* TGUIControl::TargetMenu(const std::string& menuPath) const
{
    // Fixed names map to the main menus. Any other path names a dynamic item already in the menu
    // bar, which then gets a submenu. A parent item must therefore be added before its children,
    // in definition order.
    if (menuPath == "Catalog")
        return window_.Menu(TMainMenu::Catalog);
    // File is the one menu that works with and without a catalog: the
    // commands of the definition in force while none is open go there.
    if (menuPath == "File")
        return window_.Menu(TMainMenu::File);
    if (menuPath == "Import")
        return window_.Menu(TMainMenu::Import);
    if (menuPath == "Export")
        return window_.Menu(TMainMenu::Export);
    if (menuPath == "Reports")
        return window_.Menu(TMainMenu::Report);
    if (menuPath == "Publish")
        return window_.Menu(TMainMenu::Publish);
    if (menuPath == "View")
        return window_.Menu(TMainMenu::View);
    if (menuPath == "Help")
        return window_.Menu(TMainMenu::Help);
    for (QAction* top : window_.menuBar()->actions()) {
        if (TTolvexMenuItem* parent = FindMenuItemByName(menuPath, top->menu())) {
            if (!parent->menu()) {
                // The submenu is owned by the menu bar, not the item; RemoveDynamicItems deletes
                // it.
                auto* submenu = new QMenu(window_.menuBar());
                parent->setMenu(submenu);
            }
            return parent->menu();
        }
    }
    // If no menu or parent item matches, AddMenuItem drops the item.
    return nullptr;
}

void TGUIControl::AddMenuActions()
{
    for (const TCatalogUIDetail* e : Elements(uikMenuItem, 0))
        AddMenuItem(e->ActionId, e->Caption, e->Params, e->ImageName, e->Condition, e->Extra);
}

void TGUIControl::AddMenuItem(int actionId, const std::string& caption, const std::string& params,
                              const std::string& imageName, const std::string& condition, const std::string& extra)
{
    // The condition is tested once, when the item is added, against the open catalog's code and
    // with no item id.
    if (!GuiControlRules::CheckCondition(condition, nullptr, OpenCatalogCode()))
        return;
    const TParamList values(params);
    // The host's table transfers, and the entries below them, are in-house tools.
    if (values.Value("Name") == kHostTablesMenuName && !IsInHouseMode(root_.Settings().IniSettings()))
        return;
    QMenu* target = TargetMenu(values.Value("MenuPath"));
    if (!target)
        return;
    // Owned by the menu bar, whichever menu it is shown in.
    auto* item = new TTolvexMenuItem(Tr(caption), window_.menuBar());
    item->Command = {actionId, "", values.Value("Name"), condition, extra};
    item->setData(actionId);
    item->setIcon(CachedIcon(FindCachedImage(imageName)));
    // Reads item->Command at click time, not when the item is made.
    connect(item, &QAction::triggered, this,
            [this, item] { processor_.ItemClick(item->Command, TClickedEntryKind::MenuItem); });
    const QList<QAction*> entries = target->actions();
    // BeforePlacementIndex is given which of the menu's entries are dynamic. An index past the end
    // gives nullptr, and insertAction then appends.
    if (values.Value("Placement") == "before") {
        std::vector<bool> dynamic;
        for (QAction* entry : entries)
            dynamic.push_back(dynamic_cast<TTolvexMenuItem*>(entry) != nullptr);
        const int at = GuiControlRules::BeforePlacementIndex(dynamic);
        target->insertAction(at < entries.size() ? entries[at] : nullptr, item);
    } else {
        target->addAction(item);
    }
}

TTolvexMenuItem* TGUIControl::FindMenuItemByName(const std::string& name, QMenu* menu) const
{
    if (name.empty() || !menu)
        return nullptr;
    const QList<QAction*> entries = menu->actions();
    // Searches from the last entry up and goes depth-first into each submenu, so if two items
    // share a name, the later one is found.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        auto* item = dynamic_cast<TTolvexMenuItem*>(*it);
        if (item && item->Command.Name == name)
            return item;
        if (TTolvexMenuItem* below = FindMenuItemByName(name, (*it)->menu()))
            return below;
    }
    return nullptr;
}

namespace {

// Deletes the dynamic items below Menu, children first, last first.
void RemoveDynamicItems(QMenu* menu)
{
    // Goes last first and clears each submenu before its owner. The list is a copy, so removing
    // entries does not disturb the walk.
    if (!menu)
        return;
    const QList<QAction*> entries = menu->actions();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        RemoveDynamicItems((*it)->menu());
        if (auto* item = dynamic_cast<TTolvexMenuItem*>(*it)) {
            menu->removeAction(item);
            if (QMenu* submenu = item->menu())
                submenu->deleteLater();
            delete item;
        }
    }
}

}  // namespace

// Each top-level menu is cleared, including any submenus made by TargetMenu.
void TGUIControl::RemoveCatalogMenuItems()
{
    for (QAction* top : window_.menuBar()->actions())
        RemoveDynamicItems(top->menu());
}

void TGUIControl::RemoveCatalogActions()
{
    RemoveCatalogMenuItems();
    ClearActionToolbars();
}

namespace {

// A greyed menu entry may be highlighted: Qt then shows its status tip in the
// status bar when it is hovered, as for any other entry (the platform's
// styles skip greyed entries, and with them their tips).
class TGreyedEntriesStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Reports this hint as on; every other hint is answered by the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

}  // namespace

void TGUIControl::AllowGreyedTips(QMenu* menu)
{
    if (!greyedEntriesStyle_) {
        // Made once, on a fresh copy of the application style found by name. QProxyStyle takes
        // ownership of that copy, and this object owns the proxy.
        greyedEntriesStyle_ = new TGreyedEntriesStyle(QStyleFactory::create(QApplication::style()->name()));
        greyedEntriesStyle_->setParent(this);
    }
    // The style is set only once per menu, not each time the menu opens.
    if (menu->style() != greyedEntriesStyle_)
        menu->setStyle(greyedEntriesStyle_);
}

// Submenus are handled before the entry that holds them; only entries whose Extra is "IfPossible"
// are enabled or greyed.
void TGUIControl::UpdateMenuIfPossible(QMenu* menu)
{
    AllowGreyedTips(menu);
    for (QAction* entry : menu->actions()) {
        // The new items sit in a submenu ("New"): they are set with the menu that holds it.
        if (entry->menu())
            UpdateMenuIfPossible(entry->menu());
        if (auto* item = dynamic_cast<TTolvexMenuItem*>(entry); item && item->Command.Extra == "IfPossible") {
            const bool possible = processor_.IsActionPossibleById(item->Command.ActionId);
            item->setEnabled(possible);
            // A greyed entry says where its item can go, in the status bar
            // and as the tip of the entry under the mouse.
            const QString where =
                possible ? QString()
                         : UiText::Q(processor_.WhereActionIsPossible(item->Command.ActionId,
                                                                      UiText::S(item->text().remove('&'))));
            item->setStatusTip(where);
            item->setToolTip(where);
            // QMenu hides the tips of its entries unless this is set.
            menu->setToolTipsVisible(true);
        }
    }
}

// ---- catalog-action buttons -------------------------------------------------------------------

void TGUIControl::AddToolbarActions()
{
    for (const TCatalogUIDetail* e : Elements(uikToolbarButton, 0))
        AddToolbarSlot(e->ActionId, e->Caption, e->ImageName, e->Params);
    RebuildActionToolbar();
}

void TGUIControl::AddToolbarSlot(int actionId, const std::string& caption, const std::string& imageName,
                                 const std::string& params)
{
    // Buttons that carry params get no slot.
    if (!params.empty())
        return;
    // Takes the first empty slot. When every slot is full, the button is dropped.
    for (auto& slot : actionSlots_) {
        if (slot)
            continue;
        slot = std::make_unique<TToolButtonAction>(TToolButtonAction{actionId, FindCachedImage(imageName), Tr(caption)});
        return;
    }
}

void TGUIControl::RebuildActionToolbar()
{
    bool any = false;
    // Button i shows slot i. The toolbar shows only when some slot is filled and the toolbar
    // setting is on.
    for (size_t i = 0; i < actionSlots_.size(); ++i) {
        QAction* button = window_.CatalogActionButtons()[i];
        const TToolButtonAction* slot = actionSlots_[i].get();
        button->setVisible(slot != nullptr);
        if (!slot)
            continue;
        any = true;
        button->setText(slot->Caption);
        button->setToolTip(slot->Caption);
        button->setIcon(CachedIcon(slot->ImageIndex));
        button->setData(slot->ActionId);
    }
    window_.Toolbar(TMainToolbar::CatalogActions)->setVisible(any && toolbarVisible_);
}

void TGUIControl::ResetActionButtons()
{
    RebuildActionToolbar();
    for (QAction* button : window_.CatalogActionButtons())
        button->setChecked(false);
}

void TGUIControl::CheckActionButton(const std::string& actionString)
{
    // Matches by action string, so every slot whose action maps to the string is pressed.
    for (size_t i = 0; i < actionSlots_.size(); ++i)
        if (actionSlots_[i] && processor_.GetActionString(actionSlots_[i]->ActionId) == actionString)
            window_.CatalogActionButtons()[i]->setChecked(true);
}

void TGUIControl::UncheckActionButton(const std::string& actionString)
{
    for (size_t i = 0; i < actionSlots_.size(); ++i)
        if (actionSlots_[i] && processor_.GetActionString(actionSlots_[i]->ActionId) == actionString)
            window_.CatalogActionButtons()[i]->setChecked(false);
}

void TGUIControl::ClearActionToolbars()
{
    // Empties every slot, so a later AddToolbarActions starts filling from slot 0 again.
    for (size_t i = 0; i < actionSlots_.size(); ++i) {
        window_.CatalogActionButtons()[i]->setVisible(false);
        window_.CatalogActionButtons()[i]->setChecked(false);
        actionSlots_[i].reset();
    }
    window_.Toolbar(TMainToolbar::CatalogActions)->hide();
    for (TMainTree tree : {TMainTree::Web, TMainTree::Templates})
        for (QAction* button : window_.CustomTreeButtons(tree))
            button->setVisible(false);
}

// ---- tree buttons -------------------------------------------------------------------------------

void TGUIControl::HideCustomButtons(TMainTree tree)
{
    for (QAction* button : window_.CustomTreeButtons(tree))
        button->setVisible(false);
    // The toolbar is hidden as well as its buttons.
    window_.Toolbar(tree == TMainTree::Web ? TMainToolbar::WebTreeCustom : TMainToolbar::TemplatesCustom)->hide();
}

void TGUIControl::EnableWebTreeButtons(bool enabled)
{
    const TMainWindowActions& actions = window_.Actions();
    for (QAction* button : {actions.WebTreeMoveUp, actions.WebTreeMoveDown, actions.WebTreeDelete, actions.WebTreeSort})
        button->setEnabled(enabled);
    // Disabling the buttons also hides the node's custom buttons.
    if (!enabled)
        HideCustomButtons(TMainTree::Web);
}

void TGUIControl::EnableTemplateTreeButtons(bool enabled)
{
    if (!enabled)
        HideCustomButtons(TMainTree::Templates);
    window_.Actions().TemplatesDelete->setEnabled(enabled);
    QMenu* selectTree = window_.Menu(TMainMenu::SelectTree);
    // The menu is rebuilt from the definition on each call; the old entries are deleted first.
    for (QAction* entry : selectTree->actions()) {
        selectTree->removeAction(entry);
        delete entry;
    }
    const std::vector<const TCatalogUIDetail*> elements = Elements(uikSelectTree, 0);
    for (const TCatalogUIDetail* e : elements) {
        const QString caption = Tr(e->Caption);
        // A caption that reads "-" after translation becomes a separator.
        if (caption == "-") {
            selectTree->addSeparator();
            continue;
        }
        auto* item = new TTolvexToolbarItem(CachedIcon(FindCachedImage(e->ImageName)), caption, selectTree);
        item->Command.ActionId = e->ActionId;
        item->setToolTip(caption);
        connect(item, &QAction::triggered, this, [this, item] { processor_.ExecuteActionById(item->Command.ActionId, true); });
        selectTree->addAction(item);
    }
    // The select-tree control shows only when the definition has entries for it.
    window_.SetSelectTreeShown(!elements.empty());
}

// ---- search kinds --------------------------------------------------------------------------------

void TGUIControl::AddSearchItems()
{
    QMenu* kinds = window_.Menu(TMainMenu::SearchKinds);
    for (QAction* entry : kinds->actions()) {
        kinds->removeAction(entry);
        delete entry;
    }
    // The old group's actions were deleted above; this removes the group itself before a new one
    // is made.
    delete kinds->findChild<QActionGroup*>("searchKindChoice");
    // One kind is searched at a time: the entries are a group of which one
    // is chosen, drawn as such (round marks), not as check boxes that seem
    // to add kinds to the search.
    auto* choice = new QActionGroup(kinds);
    choice->setObjectName("searchKindChoice");
    choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const TCatalogUIDetail* e : Elements(uikSearchKind, 0)) {
        // When the caption carries a value, that value becomes the kind's action string.
        auto* kind = new TTolvexToolbarItem(Q(CaptionValue::CaptionOf(e->Caption)), kinds);  // not translated
        if (CaptionValue::HasValue(e->Caption))
            kind->Command.ActionString = CaptionValue::ValueOf(e->Caption);
        kind->Command.ActionId = e->ActionId;
        kind->setData(e->ActionId);
        kind->setCheckable(true);
        choice->addAction(kind);
        connect(kind, &QAction::triggered, this, [this, kind] { SearchKindClick(kind); });
        kinds->addAction(kind);
    }
    const bool any = !kinds->actions().isEmpty();
    window_.Toolbar(TMainToolbar::Search)->setVisible(any);
    // Each rebuild chooses the first kind again.
    if (any)
        SearchKindClick(kinds->actions().first());
}

void TGUIControl::SearchKindClick(QAction* kind)
{
    // Sets every entry explicitly, so a null kind unchecks them all and a call from code matches a
    // click.
    for (QAction* entry : window_.Menu(TMainMenu::SearchKinds)->actions())
        entry->setChecked(entry == kind);
    window_.ShowSearchKind(kind ? kind->text() : QString());
}

QAction* TGUIControl::CheckedSearchKind() const
{
    // Gives the first checked kind, or null when none is checked.
    for (QAction* entry : window_.Menu(TMainMenu::SearchKinds)->actions())
        if (dynamic_cast<TTolvexToolbarItem*>(entry) && entry->isChecked())
            return entry;
    return nullptr;
}

// ---- tree buttons for a node --------------------------------------------------------------------

void TGUIControl::AddTreePopupItems(QMenu& menu, int itemType, QAction* before)
{
    const TCatalogDefinition& definition = root_.Catalog().GetDefinition();
    for (int i = 0; i < definition.GetUIDetailCount(); ++i) {
        const TCatalogUIDetail* e = definition.GetUIDetail(i);
        // An item type of -1 belongs to every node type. Entries are inserted before Before in
        // definition order; a null Before appends them.
        if (e->Kind != uikMenuItem || (e->ItemType != itemType && e->ItemType != -1))
            continue;
        auto* item = new TTolvexMenuItem(Tr(e->Caption), &menu);
        item->Command.ActionId = e->ActionId;
        item->setData(e->ActionId);
        item->setIcon(CachedIcon(FindCachedImage(e->ImageName)));
        connect(item, &QAction::triggered, this,
                [this, item] { processor_.ItemClick(item->Command, TClickedEntryKind::MenuItem); });
        menu.insertAction(before, item);
    }
}

void TGUIControl::FillCustomButtons(TMainTree tree, const TItemDescription& node, bool testCondition)
{
    // The buttons are reused from node to node, so their old connections are cut; otherwise one
    // click would run every earlier node's action.
    const auto& buttons = window_.CustomTreeButtons(tree);
    for (QAction* button : buttons) {
        button->setVisible(false);
        disconnect(button, &QAction::triggered, nullptr, nullptr);
    }
    size_t used = 0;
    const TCatalogDefinition& definition = root_.Catalog().GetDefinition();
    const std::string catalogCode = OpenCatalogCode();
    // Stops once every button is used; further elements for the node are dropped.
    for (int i = 0; i < definition.GetUIDetailCount() && used < buttons.size(); ++i) {
        const TCatalogUIDetail* e = definition.GetUIDetail(i);
        if (e->Kind != uikToolbarButton || (e->ItemType != node.ItemType && e->ItemType != -1))
            continue;
        // Conditions are tested with the node's id. The templates tree passes false and shows
        // every element for the type.
        if (testCondition && !GuiControlRules::CheckCondition(e->Condition, &node.ItemId, catalogCode))
            continue;
        QAction* button = buttons[used++];
        const QString caption = Tr(e->Caption);
        button->setText(caption);
        button->setToolTip(caption);
        button->setIcon(CachedIcon(FindCachedImage(e->ImageName)));
        button->setData(e->ActionId);
        // The id is copied, so the lambda holds no pointer into the definition.
        const int actionId = e->ActionId;
        connect(button, &QAction::triggered, this,
                [this, actionId] { processor_.ItemClick({actionId, "", "", "", ""}, TClickedEntryKind::ToolbarItem); });
        button->setVisible(true);
    }
    window_.Toolbar(tree == TMainTree::Web ? TMainToolbar::WebTreeCustom : TMainToolbar::TemplatesCustom)
        ->setVisible(used > 0);
}

void TGUIControl::UpdateWebTreeButtons(QTreeWidgetItem* node)
{
    const TItemDescription* description = DescriptionOf(node);
    // A node with no description leaves the buttons as they are.
    if (!description)
        return;
    QTreeWidgetItem* parent = node->parent();
    GuiControlRules::TTreeNodeFacts facts;
    facts.Node = description;
    facts.Parent = DescriptionOf(parent);
    facts.HasParent = parent != nullptr;
    facts.HasChildren = node->childCount() > 0;
    // The position among siblings, or among top-level items. For example, the third of five
    // children has index 2: not first, not last, and Previous is child 1.
    const int index = parent ? parent->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : node->treeWidget()->topLevelItemCount();
    facts.IsFirst = index == 0;
    facts.IsLast = index == count - 1;
    if (index > 0)
        facts.Previous = DescriptionOf(parent ? parent->child(index - 1) : node->treeWidget()->topLevelItem(index - 1));
    // GuiControlRules decides the buttons from these facts alone.
    ShowWebTreeButtons(GuiControlRules::WebTreeButtons(facts), *description);
}

void TGUIControl::ShowWebTreeButtons(const GuiControlRules::TWebTreeButtons& b, const TItemDescription& node)
{
    const TMainWindowActions& actions = window_.Actions();
    actions.WebTreeDelete->setEnabled(b.DeleteEnabled);
    QAction* up = actions.WebTreeMoveUp;
    QAction* down = actions.WebTreeMoveDown;
    up->setEnabled(b.MoveUpEnabled);
    down->setEnabled(b.MoveDownEnabled);
    up->setToolTip(Tr(b.MoveUpHint));
    down->setToolTip(Tr(b.MoveDownHint));
    up->setVisible(b.MoveShown);
    down->setVisible(b.MoveShown);
    actions.WebTreeSort->setVisible(b.SortShown);
    actions.WebTreeSort->setChecked(b.SortPressed);
    // The web tree always tests each button's condition against the node.
    FillCustomButtons(TMainTree::Web, node, true);
}

void TGUIControl::UpdateTemplateTreeButtons(QTreeWidgetItem* node)
{
    const TItemDescription* description = DescriptionOf(node);
    if (!description) {
        // With no description, the template tree's custom buttons are hidden.
        HideCustomButtons(TMainTree::Templates);
        return;
    }
    // Delete is enabled only for a leaf that is not flagged as not deletable.
    window_.Actions().TemplatesDelete->setEnabled(!(description->Flags & ifNotDeletable) && node->childCount() == 0);
    FillCustomButtons(TMainTree::Templates, *description, false);
}
