/*
 * Runs the style dialog: Setup builds the TStyleChoices for the definition connection, fills the
 * preview tabs and the style tree, selects the style that best matches the catalog's current
 * settings and fills the colour, font and background lists for it, then draws one preview. From
 * then on, a change of style refills the three lists and redraws the preview, and a change in a
 * list redraws it only when the combination differs from the last preview that found its page. The
 * loading_ flag keeps the signals fired while widgets are filled from running these handlers. In
 * mode 0, allowClose_ stays false until OK, so Cancel or the window's close button first asks
 * whether to close the catalog.
 */
#include "generation/ui/frmSelectStyle.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/Translation.h"
#include "gui/HelpContext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The item id of a tree node or list entry is kept under this role in column 0; SelectedId,
// SelectedStyle and SelectBestStyle read it back from there.
constexpr int kIdRole = Qt::UserRole;

// A one-column tree with no header and no root decoration, so it looks and acts like a flat
// single-selection list.
QTreeWidget* MakeList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(1);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A captioned panel of the left pane.
QWidget* Panel(const QString& caption, QWidget* content, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, panel);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    // The panel takes ownership of the content, and stretch 1 gives the content all of the panel's
    // height below the caption.
    content->setParent(panel);
    layout->addWidget(content, 1);
    return panel;
}

}  // namespace

// Lets the browser show only the style preview: a link inside it is refused.
class TfrmSelectStyle::TPreviewPage : public QWebEnginePage {
public:
    TPreviewPage(TfrmSelectStyle& dialog) : QWebEnginePage(&dialog), dialog_(dialog) {}

protected:
    // Only about:blank and addresses containing stylepreview.jsp load, whatever the navigation
    // type or frame; any other address shows an error and is refused, so the browser stays on the
    // preview.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        const QString address = url.toString();
        if (address == QLatin1String("about:blank") || address.contains(QLatin1String("stylepreview.jsp")))
            return true;
        dialog_.gui_.ShowError("Cannot follow the link in style preview mode");
        return false;
    }

private:
    TfrmSelectStyle& dialog_;
};

TfrmSelectStyle::TfrmSelectStyle(TTolvex& root, TCommonGui& gui, const TTranslation* translation, QWidget* parent)
    : QDialog(parent), root_(root), gui_(gui), translation_(translation)
{
    // Read before the dialog is shown, so this is the window that was active before it; event()
    // brings it forward on the first activation.
    previousForegroundWindow_ = QApplication::activeWindow();
    mainWindow_ = parent ? parent->window() : nullptr;
    setWindowTitle(Tr("Modify Web Page Template and Style"));
    SetHelpAliases(this, {"frmSelectStyle"});  // F1, as the Help button
    BuildLayout();
    if (QWidget* main = parent ? parent->window() : nullptr)
        setGeometry(main->geometry());
    else
        resize(980, 640);
    // The transform cache stays off while the dialog exists; the destructor turns it back on.
    if (TCatalogData* data = root_.GetCatalogData())
        data->GetTransformCache().SetTransformCacheEnabled(false);
    // With the setting on, setChecked already runs PreviewToggled, which hides the area because no
    // tabs have been read yet; RefreshPreview returns there because choices_ is still null. The
    // next line shows the area again, and FillPreviewTabs in Setup hides it when there are no
    // tabs.
    const bool preview = root_.Settings().IniSettings().GetBool(siLoadStylesPreview, true);
    previewButton_->setChecked(preview);
    previewArea_->setVisible(preview);
}

TfrmSelectStyle::~TfrmSelectStyle()
{
    // Nothing is reset when the catalog data is gone by then.
    if (TCatalogData* data = root_.GetCatalogData()) {
        data->SetStylePreview(false);
        data->GetTransformCache().SetTransformCacheEnabled(true);
    }
}

void TfrmSelectStyle::BuildLayout()
{
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    colors_ = MakeList(this);
    fonts_ = MakeList(this);
    backgrounds_ = MakeList(this);

    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(Panel(Tr("Templates"), tree_, left));
    left->addWidget(Panel(Tr("Color Scheme"), colors_, left));
    left->addWidget(Panel(Tr("Font Scheme"), fonts_, left));
    left->addWidget(Panel(Tr("Background"), backgrounds_, left));
    left->setChildrenCollapsible(false);
    // Only a starting point: the event filter below replaces these sizes on every resize of the
    // left pane.
    left->setSizes({400, 100, 100, 100});
    left->installEventFilter(this);
    leftPane_ = left;

    info_ = new QPlainTextEdit(this);
    info_->setReadOnly(true);
    info_->setMaximumHeight(90);
    info_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabs_ = new QTabBar(this);
    tabs_->setExpanding(false);
    browser_ = new QWebEngineView(this);
    // The page's parent is the dialog, which therefore owns it.
    browser_->setPage(new TPreviewPage(*this));
    previewArea_ = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewArea_);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    previewLayout->addWidget(tabs_);
    previewLayout->addWidget(browser_, 1);

    auto* rightPane = new QWidget(this);
    auto* right = new QVBoxLayout(rightPane);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(info_);
    right->addWidget(previewArea_, 1);
    // Keeps the description at the top while the preview area is hidden.
    right->addStretch(0);

    auto* panes = new QSplitter(Qt::Horizontal, this);
    panes->addWidget(left);
    panes->addWidget(rightPane);
    panes->setStretchFactor(1, 1);
    panes->setSizes({260, 700});

    auto* hint = new QLabel(Tr("Click \"Ok\" to save selected webpage style."), this);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    // A toggle button: down while the preview is on.
    previewButton_ = new QPushButton(Tr("Preview"), this);
    previewButton_->setObjectName("sbtnSelectStylePreview");
    previewButton_->setCheckable(true);
    // Without this, Enter would toggle the preview when the button has focus; Ok stays the default
    // button.
    previewButton_->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Tr("Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(Tr("Help"), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSelectStyle::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSelectStyle::reject);
    // The Help button's click goes to the handler given through SetHelpHandler; without a handler
    // it does nothing.
    connect(help, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("frmSelectStyle");
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint, 1);
    bottom->addWidget(previewButton_);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panes, 1);
    layout->addLayout(bottom);

    // These are connected only after every widget exists, because each handler reads several of
    // them.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TfrmSelectStyle::StyleChanged);
    for (QTreeWidget* list : {colors_, fonts_, backgrounds_})
        connect(list, &QTreeWidget::currentItemChanged, this, &TfrmSelectStyle::ChoiceChanged);
    connect(previewButton_, &QPushButton::toggled, this, &TfrmSelectStyle::PreviewToggled);
    connect(tabs_, &QTabBar::currentChanged, this, &TfrmSelectStyle::RefreshPreview);
}

bool TfrmSelectStyle::eventFilter(QObject* watched, QEvent* event)
{
    // When the left pane is resized, the three lists get a quarter of its
    // height each (less the splitters) and the style tree the rest.
    if (watched == leftPane_ && event->type() == QEvent::Resize) {
        // The tree gets the remainder, a quarter plus the rounding; for example, a height of 701
        // with handles of 5 leaves 686, each list gets 171 and the tree gets 173.
        const int quarter = (leftPane_->height() - 3 * leftPane_->handleWidth()) / 4;
        // A pane too small for positive sizes keeps the sizes it has.
        if (quarter > 0)
            leftPane_->setSizes({leftPane_->height() - 3 * leftPane_->handleWidth() - 3 * quarter, quarter, quarter,
                                 quarter});
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectStyle::Setup(int mode, TAbstractDBConnection& definitionConnection, int masterTemplateId,
                            int colorScheme, int fontScheme, int backgroundImageCode)
{
    mode_ = mode;
    // Only mode 0 makes reject and closeEvent ask before closing.
    allowClose_ = mode != 0;
    if (mode == 0)
        setWindowTitle(Tr("Choose Initial Master Template and Style for your Website"));
    choices_ = std::make_unique<TStyleChoices>(root_, definitionConnection);
    // While loading_ is true, the currentItemChanged signals fired by the fills below neither
    // refill lists nor generate previews; the single RefreshPreview at the end draws the first
    // preview.
    loading_ = true;
    FillPreviewTabs();
    FillTree();
    currentStyleId_ = masterTemplateId;
    // Kept as strings: SelectBestStyle parses them with stoi, and FillList compares each entry id
    // through to_string to draw the catalog's current entry bold.
    currentColor_ = std::to_string(colorScheme);
    currentFont_ = std::to_string(fontScheme);
    currentBackground_ = std::to_string(backgroundImageCode);
    // Must come before ShowChoices, which fills the lists for the tree's current item.
    SelectBestStyle(masterTemplateId);
    ShowChoices(colorScheme, fontScheme, backgroundImageCode);
    loading_ = false;
    tree_->setFocus();
    RefreshPreview();
}

void TfrmSelectStyle::FillTree()
{
    tree_->clear();
    // A std::function, so that the lambda can call itself for the children.
    const std::function<void(QTreeWidgetItem*, const std::vector<TStyleChoices::TNode>&)> add =
        [&](QTreeWidgetItem* parent, const std::vector<TStyleChoices::TNode>& nodes) {
            for (const TStyleChoices::TNode& node : nodes) {
                auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
                item->setText(0, QString::fromStdString(node.Name));
                item->setData(0, kIdRole, node.ItemId);
                add(item, node.Children);
            }
        };
    // Only the top level is expanded afterwards; deeper nodes stay collapsed.
    add(nullptr, choices_->ReadTree());
    // Top-level nodes with children are expanded.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (tree_->topLevelItem(i)->childCount() > 0)
            tree_->topLevelItem(i)->setExpanded(true);
}

void TfrmSelectStyle::SelectBestStyle(int masterTemplateId)
{
    std::vector<int> ids;
    std::vector<QTreeWidgetItem*> items;
    // The iterator visits every item in pre-order, collapsed or not, so ids follow the tree order
    // that FindBestStyle expects.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        ids.push_back((*it)->data(0, kIdRole).toInt());
        items.push_back(*it);
    }
    // With an empty tree nothing is selected and currentStyleId_ keeps the master template id that
    // Setup gave it.
    if (items.empty())
        return;
    const TStyleChoices::TChosen current{std::stoi(currentColor_), std::stoi(currentFont_),
                                         std::stoi(currentBackground_)};
    // When no item has the returned id (0 for no styles), no item is selected and currentStyleId_
    // is left as Setup set it.
    const int best = choices_->FindBestStyle(ids, masterTemplateId, current);
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == best) {
            // The currentItemChanged this emits reaches StyleChanged while loading_ is still true,
            // so it returns without doing anything.
            tree_->setCurrentItem(items[i]);
            // The style the catalog has now is drawn bold.
            QFont font = items[i]->font(0);
            font.setBold(true);
            items[i]->setFont(0, font);
            currentStyleId_ = best;
            break;
        }
}

std::optional<TStyleChoices::TStyle> TfrmSelectStyle::SelectedStyle()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || !choices_)
        return std::nullopt;
    return choices_->ReadStyle(item->data(0, kIdRole).toInt());
}

void TfrmSelectStyle::ShowChoices(int color, int font, int background)
{
    // Saved and restored, so the call works inside Setup (already loading) and from StyleChanged,
    // and the fills never reach ChoiceChanged.
    const bool wasLoading = loading_;
    loading_ = true;
    const std::optional<TStyleChoices::TStyle> style = SelectedStyle();
    if (style) {
        FillList(colors_, choices_->Choices(*style, TKind::Color, color), currentColor_);
        FillList(fonts_, choices_->Choices(*style, TKind::Font, font), currentFont_);
        FillList(backgrounds_, choices_->Choices(*style, TKind::Background, background), currentBackground_);
    } else {
        for (QTreeWidget* list : {colors_, fonts_, backgrounds_})
            list->clear();
    }
    loading_ = wasLoading;
}

void TfrmSelectStyle::FillList(QTreeWidget* list, const TStyleChoices::TChoiceList& choices,
                               const std::string& current)
{
    list->clear();
    for (const auto& [id, name] : choices.Entries) {
        auto* item = new QTreeWidgetItem(list);
        // Only the "(none)" entry with id 0 is translated; names read from the catalogs are shown
        // as they are.
        item->setText(0, name == "(none)" && id == 0 ? Tr(name) : QString::fromStdString(name));
        item->setData(0, kIdRole, id);
        // The entry the catalog uses now is drawn bold; for example, current "3" marks the entry
        // with id 3.
        if (std::to_string(id) == current) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
        }
    }
    // Selected is an index into Entries, which are added in order, so it is also the row; -1
    // leaves the list with no current item.
    if (choices.Selected >= 0) {
        QTreeWidgetItem* selected = list->topLevelItem(choices.Selected);
        list->setCurrentItem(selected);
        list->scrollToItem(selected);
    }
}

void TfrmSelectStyle::FillPreviewTabs()
{
    // Blocked so that removing and adding tabs does not call RefreshPreview on a half-built list.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    previewTabs_ = choices_->ReadPreviewTabs();
    for (const TStyleChoices::TPreviewTab& tab : previewTabs_)
        tabs_->addTab(QString::fromStdString(tab.Caption));
    tabs_->setMinimumHeight(tabs_->count() > 0 ? tabs_->sizeHint().height() : 0);
    // Only hides the area; whether it is shown is decided by the constructor and PreviewToggled.
    if (previewTabs_.empty())
        previewArea_->hide();
}

int TfrmSelectStyle::SelectedId(QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item ? item->data(0, kIdRole).toInt() : -1;
}

void TfrmSelectStyle::StyleChanged()
{
    if (loading_ || !choices_)
        return;
    // A choice survives a change of style when the new style offers it.
    ShowChoices(std::max(SelectedId(colors_), 0), std::max(SelectedId(fonts_), 0),
                std::max(SelectedId(backgrounds_), 0));
    RefreshPreview();
}

void TfrmSelectStyle::ChoiceChanged()
{
    if (loading_)
        return;
    QTreeWidgetItem* style = tree_->currentItem();
    const int styleId = style ? style->data(0, kIdRole).toInt() : 0;
    // A combination already previewed is not generated again; after a preview that did not find
    // its page, any change regenerates it, because the last-preview ids were not updated.
    if (styleId != lastPreviewStyle_ || SelectedId(colors_) != lastPreviewColor_ ||
        SelectedId(fonts_) != lastPreviewFont_ || SelectedId(backgrounds_) != lastPreviewBackground_)
        RefreshPreview();
}

void TfrmSelectStyle::PreviewToggled(bool down)
{
    root_.Settings().IniSettings().SetBool(siLoadStylesPreview, down);
    // The preview area stays hidden while there are no tabs, even with the button down.
    previewArea_->setVisible(down && !previewTabs_.empty());
    RefreshPreview();
}

void TfrmSelectStyle::RefreshPreview()
{
    if (!previewButton_->isChecked() || closing_ || loading_ || !choices_)
        return;
    // The mode is switched off before each generation; GeneratePreview switches it back on as the
    // page's catalog needs.
    if (TCatalogData* data = root_.GetCatalogData())
        data->SetStylePreview(false);
    const std::optional<TStyleChoices::TStyle> style = SelectedStyle();
    if (!style)
        return;
    info_->setPlainText(QStringLiteral("\n") + QString::fromStdString(style->ShortComment));
    const int tab = tabs_->currentIndex();
    // Without a valid tab the browser is hidden, but the description above has already been
    // updated.
    if (tab < 0 || tab >= static_cast<int>(previewTabs_.size())) {
        browser_->hide();
        return;
    }
    const int color = SelectedId(colors_);
    const int font = SelectedId(fonts_);
    const int background = SelectedId(backgrounds_);
    // Here -1 becomes 0, meaning nothing chosen, whereas CollectSelection passes -1 through
    // unchanged.
    const TStyleChoices::TChosen chosen{std::max(color, 0), std::max(font, 0), std::max(background, 0)};
    bool pageFound = false;
    const std::string address =
        choices_->GeneratePreview(*style, chosen, previewTabs_[tab].ItemId, mode_, &pageFound);
    // Counts every generation, whether or not it found its page.
    ++previewCount_;
    // Only a preview that found its page is remembered as the last one.
    if (pageFound) {
        lastPreviewStyle_ = style->ItemId;
        lastPreviewColor_ = color;
        lastPreviewFont_ = font;
        lastPreviewBackground_ = background;
    }
    browser_->setVisible(!address.empty());
    if (address.empty())
        return;
    const QUrl url(QString::fromStdString(address));
    // The same address may carry a new page (another style with the same sheets).
    if (browser_->url() == url)
        browser_->reload();
    else
        browser_->load(url);
}

bool TfrmSelectStyle::event(QEvent* event)
{
    // Runs only on the first activation; later activations leave the other windows alone.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        BringPreviousForegroundWindowForward();
    }
    return QDialog::event(event);
}

void TfrmSelectStyle::BringPreviousForegroundWindowForward()
{
    QWidget* previous = previousForegroundWindow_;
    // QPointer is null once that window has been deleted, and the dialog itself, the main window
    // or a hidden window is not brought forward.
    if (!previous || previous == this || previous == mainWindow_ || !previous->isVisible())
        return;
    if (previous->isMinimized())
        previous->showMaximized();
    previous->raise();
    // Only its place among the windows changes: the dialog, modal, keeps
    // the keyboard and stays in front.
    raise();
}

bool TfrmSelectStyle::Execute()
{
    // True only for OK; Cancel, or a close that was allowed, gives false.
    return exec() == QDialog::Accepted;
}

void TfrmSelectStyle::CollectSelection(std::vector<std::string>& itemIds, std::vector<std::string>& defaultTemplateIds,
                                       std::vector<std::string>& params)
{
    // Cleared first, so with no style selected the caller receives three empty lists.
    itemIds.clear();
    defaultTemplateIds.clear();
    params.clear();
    const std::optional<TStyleChoices::TStyle> style = SelectedStyle();
    if (!style)
        return;
    choices_->CollectSelection(*style, SelectedId(colors_), SelectedId(fonts_), SelectedId(backgrounds_), itemIds,
                               defaultTemplateIds, params);
}

void TfrmSelectStyle::accept()
{
    // Set before QDialog::accept, so the close that follows never asks, and closing_ stops any
    // preview that signals might trigger while closing.
    allowClose_ = true;
    closing_ = true;
    QDialog::accept();
}

void TfrmSelectStyle::reject()
{
    // In mode 0, answering No keeps the dialog open.
    if (MayClose()) {
        closing_ = true;
        QDialog::reject();
    }
}

void TfrmSelectStyle::closeEvent(QCloseEvent* event)
{
    // closing_ is already set after accept or an allowed reject, so the question is never asked
    // twice.
    if (closing_ || MayClose()) {
        closing_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TfrmSelectStyle::MayClose()
{
    if (allowClose_)
        return true;
    return gui_.AskQuestion("You cannot continue without applying style. Do you want to close the catalog?", "",
                            true, "", mbYesNo) == mrYes;
}

QString TfrmSelectStyle::Tr(const std::string& text) const
{
    // Without a translation the English text is shown as it is.
    return QString::fromStdString(translation_ ? translation_->Translate(text) : text);
}
