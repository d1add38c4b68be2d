// The GUI controller: panes and view choices, captions, the status bar and
// the language controls.
#include "shell/GuiControl.h"

#include "catalog/Catalog.h"
#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "catalog/TolvexCatalog.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/CommonProcedures.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "catalog/Singletons.h"
#include "shell/GuiControlRules.h"
#include "shell/ActionProcessor.h"
#include "shell/MainWindow.h"
#include "shell/TolvexMenuItem.h"
#include "editors/site/options/LanguageItemDelegate.h"
#include "gui/TranslateControl.h"
#include "common/Translation.h"
#include "gui/UiText.h"
#include "storage/References.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

using UiText::Q;
using UiText::S;
using UiText::Tr;

namespace {

// The notice's lines, each once, in the order they first come: a home page
// of another type is validated both as itself and as the home page, and
// both may name the same problem.
std::string EachLineOnce(const std::string& text)
{
    // Keeps each non-empty line the first time it appears and drops later copies and empty lines.
    // For example, lines "a", "", "b", "a" give "a\r\nb".
    std::vector<std::string> lines;
    for (std::string& line : ascii_text::Lines(text))
        if (!line.empty() && std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(std::move(line));
    std::string result;
    for (const std::string& line : lines)
        result += (result.empty() ? "" : "\r\n") + line;
    return result;
}

}  // namespace

// Always updates the field, but writes the setting only when the value changes, so calling again
// with the same value leaves the settings file alone.
void TGUIControl::StoreFlag(int setting, bool& field, bool value)
{
    if (field != value)
        root_.Settings().IniSettings().SetBool(setting, value);
    field = value;
}

// The steps shared by showing and hiding the trees.
void TGUIControl::ApplyLeftPane()
{
    // The left pane is needed while at least one of the two trees is shown.
    const bool any = webTreeVisible_ || templatesVisible_;
    window_.ShowTreePanels(webTreeVisible_, templatesVisible_);
    // While auto-hide is applied, the floating pane shows and hides itself, so the kept width (250
    // when setting 55 is absent, as after a width of 5 or less) is applied only to a docked pane.
    if (any && !autoHideApplied_)
        window_.ShowLeftPane(root_.Settings().IniSettings().GetInteger(siLeftPanelWidth, 250));
    else if (!any)
        window_.SetLeftPaneVisible(false);
    // With both trees hidden, auto-hide is switched off. SetAutoHide does not call back here, so
    // this cannot loop.
    if (!any)
        SetAutoHide(false);
    // Auto-hide can be chosen only while a tree is shown and a catalog is open.
    window_.Actions().ViewAutoHide->setEnabled(any && catalogOpen_);
}

void TGUIControl::LeftPaneWidthChosen(int width)
{
    TIniSettings& ini = root_.Settings().IniSettings();
    // A width of 6 is kept as setting 55. A width of 4 deletes the setting and hides both trees,
    // and through ApplyLeftPane that hides the pane and turns off auto-hide.
    if (width > 5) {
        ini.SetInteger(siLeftPanelWidth, width);
        return;
    }
    ini.DeleteValue(siLeftPanelWidth);
    SetWebTreeVisible(false);
    SetTemplatesVisible(false);
}

void TGUIControl::TreeSplitterMoved(int webTreeHeight, int templatesHeight)
{
    // The web tree is checked first. Hiding it returns at once, so the same move does not also
    // collapse the templates tree.
    if (webTreeVisible_ && webTreeHeight < window_.TreePanelLeastHeight(TMainTree::Web)) {
        SetWebTreeVisible(false);
        return;
    }
    if (!templatesVisible_)
        return;
    // Collapses or expands only when the state changes. CollapseTemplates may refuse to collapse,
    // and then the next move tries again.
    const bool low = templatesHeight < window_.TreePanelLeastHeight(TMainTree::Templates);
    if (low != templatesCollapsed_)
        CollapseTemplates(low);
}

void TGUIControl::SetWebTreeVisible(bool visible)
{
    // The flag is stored before ApplyLeftPane, because that method reads webTreeVisible_ to decide
    // the pane's layout.
    StoreFlag(siWebTree, webTreeVisible_, visible);
    window_.Actions().ViewWebTree->setChecked(visible);
    ApplyLeftPane();
}

void TGUIControl::SetTemplatesVisible(bool visible)
{
    StoreFlag(siTemplatesTree, templatesVisible_, visible);
    // Showing the templates panel while its tree area is collapsed expands it again, so the panel
    // never appears as a bare caption bar.
    if (visible && templatesCollapsed_)
        CollapseTemplates(false);
    window_.Actions().ViewTemplates->setChecked(visible);
    ApplyLeftPane();
}

void TGUIControl::SetToolbarVisible(bool visible)
{
    StoreFlag(siToolbar, toolbarVisible_, visible);
    window_.Toolbar(TMainToolbar::Actions)->setVisible(visible);
    // The catalog-action toolbar appears only when at least one of the 9 slots holds a button.
    window_.Toolbar(TMainToolbar::CatalogActions)
        ->setVisible(visible && std::any_of(actionSlots_.begin(), actionSlots_.end(),
                                            [](const auto& slot) { return slot != nullptr; }));
    // The language toolbar appears only with an open catalog, and the search toolbar only when
    // there is at least one search kind.
    window_.Toolbar(TMainToolbar::Languages)->setVisible(visible && catalogOpen_);
    window_.Toolbar(TMainToolbar::Search)->setVisible(visible && !window_.Menu(TMainMenu::SearchKinds)->isEmpty());
    window_.Actions().ViewToolbar->setChecked(visible);
}

void TGUIControl::SetStatusBarVisible(bool visible)
{
    StoreFlag(siStatusbar, statusBarVisible_, visible);
    window_.statusBar()->setVisible(visible);
    window_.Actions().ViewStatusBar->setChecked(visible);
}

void TGUIControl::CollapseTemplates(bool collapse)
{
    if (collapse && !webTreeVisible_)
        return;  // never two caption bars alone
    // When collapsing is refused, templatesCollapsed_ keeps its old value.
    templatesCollapsed_ = collapse;
    window_.SetTemplatesTreeShown(!collapse);
}

void TGUIControl::SetAutoHide(bool on)
{
    // Auto-hide is forced off while no tree is shown, whatever the caller asked for.
    if (!webTreeVisible_ && !templatesVisible_)
        on = false;
    // The setting is stored and applied only on a change. The menu item's tick and enabled state
    // are set on every call, so they always match the current state.
    if (on != autoHide_) {
        StoreFlag(siAutohide, autoHide_, on);
        ApplyAutoHide(on);
    }
    QAction* item = window_.Actions().ViewAutoHide;
    item->setChecked(on);
    item->setEnabled((webTreeVisible_ || templatesVisible_) && catalogOpen_);
}

void TGUIControl::ApplyAutoHide(bool on)
{
    // Depends on autoHideApplied_ and not on the stored setting, so a second call with the same
    // value does nothing.
    if (on == autoHideApplied_)
        return;
    autoHideApplied_ = on;
    // The timer is created once, owned by this object, and polls the cursor every 50 ms.
    if (!autoHideWatch_) {
        autoHideWatch_ = new QTimer(this);
        autoHideWatch_->setInterval(50);
        connect(autoHideWatch_, &QTimer::timeout, this, [this] { CheckAutoHide(QCursor::pos(), true); });
    }
    const int width = root_.Settings().IniSettings().GetInteger(siLeftPanelWidth, 250);
    if (on) {
        window_.SetLeftPaneFloating(true, width);
        // An application-wide event filter sees the mouse moves of every widget. It is removed
        // again when auto-hide is switched off.
        qApp->installEventFilter(this);
        autoHideWatch_->start();
        // A first check without animation puts the floating pane in place at once.
        CheckAutoHide(QCursor::pos(), false);
    } else {
        qApp->removeEventFilter(this);
        autoHideWatch_->stop();
        window_.SetLeftPaneFloating(false, width);
        // Once the pane is docked again, it is shown only if a tree is still shown.
        window_.SetLeftPaneVisible(webTreeVisible_ || templatesVisible_);
    }
}

void TGUIControl::CheckAutoHide(const QPoint& cursor, bool animate)
{
    window_.AutoHideLeftPane(cursor, animate);
}

bool TGUIControl::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse moves are used, and only while auto-hide is applied. The base result is returned,
    // so no event is ever consumed.
    if (autoHideApplied_ && event->type() == QEvent::MouseMove)
        CheckAutoHide(static_cast<QMouseEvent*>(event)->globalPosition().toPoint(), true);
    return QObject::eventFilter(watched, event);
}

void TGUIControl::ShowLanguageMenu(const QPoint& at)
{
    // No language list is offered without an open catalog.
    if (!catalogOpen_)
        return;
    // The menu lives on the stack. exec blocks until it closes, and the entries, which belong to
    // the menu, are deleted along with it.
    QMenu languages;
    languages.setObjectName("pmMainLanguages");
    FillLanguageMenu(&languages);
    languages.exec(at);
}

// ---- captions ----------------------------------------------------------------------------------------

void TGUIControl::SetMainCaption(const std::string& text)
{
    window_.setWindowTitle(UiText::Title(text));
}

void TGUIControl::SetEditorCaption(const std::string& text)
{
    window_.SetEditorCaption(UiText::HeaderText(text));
}

void TGUIControl::SetTemplatesCaption(const std::string& captionFormat)
{
    // The templates tree's selected item node names the root; the tree
    // holds no item nodes yet.
    QString caption = Tr(captionFormat);
    // The "$1" placeholder is removed from the translated format.
    caption.replace("$1", QString());
    window_.SetTemplatesCaption(caption);
}

void TGUIControl::ShowSavePanel(bool visible)
{
    window_.ShowSaveBar(visible);
}

// ---- status bar ----------------------------------------------------------------------------------------

void TGUIControl::SetStatusText(const std::string& text, bool translate, int panel)
{
    // The last panel (the editing language) is never written.
    if (panel < 0 || panel >= TfrmMain::kStatusPanels - 1)
        return;
    // Panel indexes from 0 to kStatusPanels − 2 are written here.
    window_.StatusPanel(panel)->setText(translate ? Tr(text) : Q(text));
}

std::string TGUIControl::StatusText(int panel) const
{
    // No range check is made here, unlike SetStatusText.
    return S(window_.StatusPanel(panel)->text());
}

void TGUIControl::SetStatusNotice(const std::string& text, int flags)
{
    // The notice is kept with its duplicate lines removed, for the tooltip and for
    // ShowStatusNotice.
    statusNotice_ = EachLineOnce(text);
    statusFlags_ = flags;
    QLabel* panel = window_.StatusPanel(1);
    QStyle::StandardPixmap icon;
    QString word;
    // The highest kind present wins. For example, flags 6 (warning and error) show as an error.
    if (flags & 4) {
        icon = QStyle::SP_MessageBoxCritical;
        word = Tr("Error");
    } else if (flags & 2) {
        icon = QStyle::SP_MessageBoxWarning;
        word = Tr("Warning");
    } else if (flags & 1) {
        icon = QStyle::SP_MessageBoxInformation;
        word = Tr("Hint");
    } else {
        // With flags 0 the panel is cleared. The notice text is still kept, but ShowStatusNotice
        // then shows nothing, because it tests the same flags.
        panel->clear();
        panel->setAccessibleName(QString());
        panel->setToolTip(QString());
        return;
    }
    // Drawn: the kind's icon at the left, its word a quarter icon width to its right.
    const int size = panel->fontMetrics().height();
    const QPixmap image = window_.style()->standardIcon(icon).pixmap(size, size);
    // For a font height of 16, the word starts at 2 + 16 + 4 = 22, and the canvas is 22 + the
    // word's width + 2 wide and 18 high.
    const int wordLeft = 2 + size + size / 4;
    QPixmap canvas(wordLeft + panel->fontMetrics().horizontalAdvance(word) + 2, size + 2);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(2, 1, image);
    painter.setPen(panel->palette().color(QPalette::WindowText));
    painter.setFont(panel->font());
    painter.drawText(QRect(wordLeft, 0, canvas.width() - wordLeft, canvas.height()), Qt::AlignVCenter, word);
    painter.end();
    // The label shows the drawn picture in place of any text. The full notice is reachable through
    // the tooltip.
    panel->setPixmap(canvas);
    panel->setAccessibleName(word);
    panel->setToolTip(Q(statusNotice_));
}

void TGUIControl::ShowStatusNotice()
{
    // An empty notice opens no dialog. The dialog chosen follows the same error, warning, hint
    // order as the panel.
    if (statusNotice_.empty())
        return;
    TCommonGui& gui = CommonProcedures->Gui();
    if (statusFlags_ & 4)
        gui.ShowError(statusNotice_, false, "");
    else if (statusFlags_ & 2)
        gui.ShowWarningNotice(statusNotice_);  // captioned as the status bar calls it
    else if (statusFlags_ & 1)
        gui.ShowInformation(statusNotice_, false, "");
}

void TGUIControl::LocalizeControl(QWidget* control)
{
    // Without a global translation, the window is left unchanged, and the interface font is not
    // applied either.
    if (!::Translation)
        return;
    TranslateControl(control, *::Translation, uiFontName_, uiFontSize_);
}

// ---- languages -----------------------------------------------------------------------------------------

void TGUIControl::FillLanguageCombo()
{
    QComboBox* combo = window_.LanguageCombo();
    TCatalogData* data = root_.GetCatalogData();
    QLabel* panel = window_.StatusPanel(3);
    // Without catalog data, the language toolbar is hidden and the language panel is cleared.
    if (!data) {
        window_.Toolbar(TMainToolbar::Languages)->hide();
        panel->clear();
        return;
    }
    // With a catalog, the toolbar follows the View menu's toolbar choice.
    window_.Toolbar(TMainToolbar::Languages)->setVisible(toolbarVisible_);
    // Signals stay blocked while the list is refilled, so clearing and adding entries is not taken
    // as the user choosing a language.
    const QSignalBlocker block(combo);
    combo->clear();
    TReferences& references = root_.References();
    // The language delegate is installed only once. Later fills reuse it.
    if (!dynamic_cast<TLanguageItemDelegate*>(combo->itemDelegate()))
        combo->setItemDelegate(new TLanguageItemDelegate(combo));
    const std::string defaultCode = data->GetDefaultLangCode();
    for (const std::string& code : data->GetLanguages()) {
        const std::string name = references.GetLanguageName(code);
        // An entry shows the references' name, or the code when there is none. The code is stored
        // as the entry's data for findData.
        combo->addItem(Q(name.empty() ? code : name), Q(code));
        const int row = combo->count() - 1;
        combo->setItemData(row, Q(GetNativeLanguageName(code)), TLanguageItemDelegate::NativeNameRole);
        // The catalog's default language stands out in the list.
        if (code == defaultCode) {
            QFont bold = combo->font();
            bold.setBold(true);
            combo->setItemData(row, bold, Qt::FontRole);
        }
    }
    // Sorting by the shown text happens after all rows are set, so the row indexes used above stay
    // valid while the list is filled.
    combo->model()->sort(0);
    // The list opens wide enough for each language's names.
    QAbstractItemView* list = combo->view();
    // The popup's width is the widest entry plus both frame edges and a scroll bar's width.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->frameWidth() * 2 +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // A current language missing from the list gives index −1, which leaves no entry selected.
    combo->setCurrentIndex(combo->findData(Q(data->GetCurrentLangCode())));
    UpdateLanguageControls();
}

void TGUIControl::UpdateLanguageControls()
{
    TCatalogData* data = root_.GetCatalogData();
    QLabel* panel = window_.StatusPanel(3);
    if (!data) {
        panel->clear();
        return;
    }
    const std::string code = data->GetCurrentLangCode();
    // The language by its own name; by its name in the references when it has none.
    std::string name = GetNativeLanguageName(code);
    if (name.empty())
        name = root_.References().GetLanguageName(code);
    const QColor back = window_.palette().color(QPalette::Highlight);
    const QColor fore = window_.palette().color(QPalette::HighlightedText);
    // The first two characters of the code are shown on the highlight colours, then the name. Both
    // are HTML-escaped before they go into the rich text.
    panel->setText(QString("<span style=\"background:%1;color:%2\">&nbsp;%3&nbsp;</span>&nbsp;%4")
                       .arg(back.name(), fore.name(), Q(code.substr(0, 2)).toHtmlEscaped(),
                            Q(name.empty() ? code : name).toHtmlEscaped()));
    QComboBox* combo = window_.LanguageCombo();
    // Selecting the current language in the combo must not raise a change of language again, so
    // its signals are blocked.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(combo->findData(Q(code)));
}

std::string TGUIControl::GetNativeLanguageName(const std::string& code)
{
    // A cache of one entry. Asking for the same code again returns the kept name, and a different
    // code reads and decodes anew.
    if (code != nativeLangCode_) {
        nativeLangCode_ = code;
        nativeLangName_ = TCommonFunctions::DecodeCharRefs(root_.References().GetLanguageNativeName(code));
    }
    return nativeLangName_;
}

void TGUIControl::FillLanguageMenu(QMenu* menu, std::function<void(const std::string&)> handler)
{
    // Every existing entry is removed and deleted, so refilling a menu does not pile up entries.
    for (QAction* entry : menu->actions()) {
        menu->removeAction(entry);
        delete entry;
    }
    TCatalogData* data = root_.GetCatalogData();
    if (!data)
        return;
    for (const std::string& code : data->GetLanguages()) {
        std::string name = GetNativeLanguageName(code);
        if (name.empty())
            name = root_.References().GetLanguageName(code);
        auto* item = new TTolvexMenuItem(QString("%1  %2").arg(Q(code.substr(0, 2)), Q(name.empty() ? code : name)),
                                         menu);
        // With a handler, the entry carries just the code. Without one, it carries the
        // change-language action string for the processor.
        item->Command.ActionString = handler ? code : "Action=ChangeLang&LangCode=" + code;
        if (code == data->GetDefaultLangCode()) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        // The entry is captured by pointer. It belongs to the menu, so it lives as long as the
        // connection that uses it.
        connect(item, &QAction::triggered, this, [this, item, handler] {
            if (handler)
                handler(item->Command.ActionString);
            else
                processor_.ItemClickWithoutCheck(item->Command, TClickedEntryKind::MenuItem);
        });
        menu->addAction(item);
    }
}
