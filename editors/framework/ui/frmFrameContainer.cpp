/*
 * A modal window around an item editor: a TQtEditorPanel over pnlContainer, a row of buttons and a
 * status bar of labels. In normal mode, Ok (after the accept_ check) and Cancel end the dialog
 * with 1 or 2. In wizard mode, the same two buttons become "< Prev" and "Next >" and step through
 * the pages, whose tabs are hidden, while Finish and the second Cancel end the dialog. context_
 * stays null until Bind, which makes help and the language texts work. ShowModal sets the accept
 * check only for the span of exec.
 */
#include "editors/framework/ui/frmFrameContainer.h"
#include "gui/HelpContext.h"

#include "gui/FindReplace.h"
#include "gui/ControlOperations.h"

#include "catalog/CatalogData.h"
#include "catalog/Tolvex.h"
#include "editors/framework/ui/EditorTabWidget.h"
#include "editors/framework/ItemEditingContext.h"
#include "gui/UiText.h"
#include "gui/UndoRedoAction.h"
#include "common/Translation.h"
#include "catalog/Singletons.h"
#include "gui/ElidedLabel.h"
#include "storage/References.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using UiText::Q;
using UiText::Tr;

TfrmFrameContainer::TfrmFrameContainer(TTolvex& root, QWidget* owner) : QDialog(owner), root_(root)
{
    setObjectName("frmFrameContainer");
    resize(552, 369);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlContainer = new QWidget(this);
    pnlContainer->setObjectName("pnlContainer");
    auto* hostLayout = new QVBoxLayout(pnlContainer);
    hostLayout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(pnlContainer, 1);
    // The window has no Edit menu: its undo key reaches the focused control's history.
    addAction(new TUndoRedoAction(TUndoRedoAction::TKind::Undo, this));

    // Help on the left; Ok and Cancel, or in wizard mode "< Prev", "Next >",
    // Finish and Cancel, on the right in that order.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    btnContainerHelp = new QPushButton(Tr("Help"), this);
    btnContainerOk = new QPushButton(Tr("Ok"), this);
    btnContainerCancel = new QPushButton(Tr("Cancel"), this);
    btnContainerFinish = new QPushButton(Tr("Finish"), this);
    btnContainerDoCancel = new QPushButton(Tr("Cancel"), this);
    // Help sits alone at the left; the stretch pushes the other four buttons to the right.
    buttons->addWidget(btnContainerHelp);
    buttons->addStretch();
    for (QPushButton* button : {btnContainerOk, btnContainerCancel, btnContainerFinish, btnContainerDoCancel})
        buttons->addWidget(button);
    // Ok is the default outside wizard mode; SetWizardMode moves the default to the second button.
    btnContainerOk->setDefault(true);
    const std::pair<QPushButton*, const char*> names[] = {
        {btnContainerOk, "btnContainerOk"}, {btnContainerCancel, "btnContainerCancel"},
        {btnContainerFinish, "btnContainerFinish"}, {btnContainerDoCancel, "btnContainerDoCancel"},
        {btnContainerHelp, "btnContainerHelp"}};
    for (const auto& [button, name] : names) {
        button->setObjectName(name);
        // Only Ok auto-defaults, so Enter on another button does not take over the default.
        button->setAutoDefault(button == btnContainerOk);
    }
    // Finish and the second Cancel exist only for wizard mode.
    btnContainerFinish->hide();
    btnContainerDoCancel->hide();
    layout->addLayout(buttons);
    // In wizard mode this button is captioned "< Prev".
    connect(btnContainerOk, &QPushButton::clicked, this, [this] {
        if (wizard_)
            PrevPage();
        else
            Accept();
    });
    // In wizard mode this button is "Next >". Otherwise it closes with 2, the code ShowModal
    // reports for anything that is not accepted.
    connect(btnContainerCancel, &QPushButton::clicked, this, [this] {
        if (wizard_)
            NextPage();
        else
            done(2);
    });
    connect(btnContainerFinish, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnContainerDoCancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnContainerHelp, &QPushButton::clicked, this, [this] {
        if (context_)
            context_->ShowHelp();
    });

    sbarContainer = new QStatusBar(this);
    sbarContainer->setObjectName("sbarContainer");
    sbarContainer->setSizeGripEnabled(true);
    for (std::size_t i = 0; i < sbarPanels.size(); ++i) {
        // The first panel shows texts such as the item's caption: shortened, never widening the window.
        sbarPanels[i] = i == 0 ? new TElidedLabel(QString(), sbarContainer) : new QLabel(sbarContainer);
        sbarPanels[i]->setObjectName(QString("sbarContainerPanel%1").arg(i));
        // A stretch of 1 lets the first panel take the spare width.
        sbarContainer->addWidget(sbarPanels[i], i == 0 ? 1 : 0);
    }
    // Panel 3 shows the editing language, and a press on it opens the language menu through
    // eventFilter.
    sbarPanels[3]->setCursor(Qt::PointingHandCursor);
    sbarPanels[3]->installEventFilter(this);
    layout->addWidget(sbarContainer);
    panel_ = std::make_unique<TQtEditorPanel>(*pnlContainer);
}

TfrmFrameContainer::~TfrmFrameContainer() = default;

void TfrmFrameContainer::Bind(TItemEditingContext& context)
{
    context_ = &context;
    // Shows the bound context's language at once.
    LanguageChanged();
}

TEditorTabWidget* TfrmFrameContainer::Tabs() const
{
    return panel_->TabWidget();
}

void TfrmFrameContainer::SetCaption(const std::string& text)
{
    // The header text is shortened to 100 characters for the title.
    setWindowTitle(UiText::Shortened(UiText::S(UiText::HeaderText(text)), 100));
}

void TfrmFrameContainer::SetSaveEnabled(bool enabled)
{
    // In wizard mode this button is "< Prev", and UpdateWizardButtons owns its state.
    if (!wizard_)
        btnContainerOk->setEnabled(enabled);
}

void TfrmFrameContainer::SetCancelEnabled(bool enabled)
{
    // In wizard mode this button is "Next >", so the editor's cancel state leaves it alone.
    if (!wizard_)
        btnContainerCancel->setEnabled(enabled);
}

void TfrmFrameContainer::SetCancelVisible(bool visible)
{
    (wizard_ ? btnContainerDoCancel : btnContainerCancel)->setVisible(visible);
}

void TfrmFrameContainer::SetOkCaption(const std::string& text)
{
    (wizard_ ? btnContainerFinish : btnContainerOk)->setText(Q(text));
}

void TfrmFrameContainer::SetStatusText(int panel, const std::string& text)
{
    // Only panels that HasStatusPanel accepts are written.
    if (HasStatusPanel(panel))
        sbarPanels[static_cast<std::size_t>(panel)]->setText(Q(text));
}

void TfrmFrameContainer::SetStatusNotice(const std::string& text, int)
{
    // The flags are ignored; the notice overwrites whatever panel 0 showed.
    sbarPanels[0]->setText(Q(text));
}

void TfrmFrameContainer::PressOk()
{
    // A disabled button does nothing, just as it would for a click.
    QPushButton* ok = wizard_ ? btnContainerFinish : btnContainerOk;
    if (ok->isEnabled())
        ok->click();
}

void TfrmFrameContainer::PressCancel()
{
    (wizard_ ? btnContainerDoCancel : btnContainerCancel)->click();
}

void TfrmFrameContainer::SetWizardMode(bool wizard)
{
    wizard_ = wizard;
    // With false, the buttons keep the captions and defaults they already have.
    if (!wizard)
        return;
    btnContainerOk->setText(Tr("< Prev"));
    btnContainerCancel->setText(Tr("Next >"));
    // A wizard goes forward: "Next >" is the default button, never "< Prev".
    btnContainerOk->setDefault(false);
    btnContainerOk->setAutoDefault(false);
    btnContainerCancel->setAutoDefault(true);
    btnContainerCancel->setDefault(true);
    btnContainerFinish->show();
    btnContainerDoCancel->show();
    UpdateWizardButtons();
}

int TfrmFrameContainer::ShowModal(int width, int height, const std::function<bool()>& accept)
{
    if (width > 0 && height > 0)
        resize(width, height);
    accept_ = accept;
    // exec's 1 stays 1 and everything else becomes 2. For example, Escape calls reject, exec
    // returns 0, and the result is 2.
    const int result = exec() == 1 ? 1 : 2;
    // After ShowModal, Accept closes without any check.
    accept_ = nullptr;
    return result;
}

void TfrmFrameContainer::Accept()
{
    // A check that returns false keeps the window open, for example on a refused Finish.
    if (!accept_ || accept_())
        done(1);
}

void TfrmFrameContainer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // F1: the help of the item's editor (its item type is known once the window shows).
    if (context_)
        setProperty(kHelpContextProperty, ItemEditorHelpContext(context_->GetItemType()));
    if (TEditorTabWidget* tabs = Tabs(); tabs && wizard_) {
        tabs->SetTabsHidden(true);
        // A page shown by anything but the two buttons (a refused Finish
        // shows the page of the control it names) sets them as well.
        connect(tabs, &QTabWidget::currentChanged, this, &TfrmFrameContainer::UpdateWizardButtons,
                Qt::UniqueConnection);
        UpdateWizardButtons();
    }
}

void TfrmFrameContainer::LanguageChanged()
{
    if (!context_)
        return;
    const std::string code = context_->GetCurrentLangCode();
    const std::string name = root_.References().GetLanguageName(code);
    // For example, name "English" and code "en" give "English (en)". Without a name, only the code
    // is shown.
    sbarPanels[3]->setText(Q(name.empty() ? code : name + " (" + code + ")"));
}

void TfrmFrameContainer::PrevPage()
{
    if (TEditorTabWidget* tabs = Tabs(); tabs && tabs->ActivePage() > 0)
        tabs->ActivatePage(tabs->ActivePage() - 1);
    UpdateWizardButtons();
}

void TfrmFrameContainer::NextPage()
{
    if (TEditorTabWidget* tabs = Tabs(); tabs && tabs->ActivePage() < tabs->PageCount() - 1)
        tabs->ActivatePage(tabs->ActivePage() + 1);
    UpdateWizardButtons();
}

void TfrmFrameContainer::UpdateWizardButtons()
{
    if (!wizard_)
        return;
    TEditorTabWidget* tabs = Tabs();
    // Traced with 3 pages: on page 0, Prev is off and Next is on; on page 2, Prev is on and Next
    // is off. With no tab widget, both are off.
    btnContainerOk->setEnabled(tabs && tabs->ActivePage() > 0);
    btnContainerCancel->setEnabled(tabs && tabs->ActivePage() < tabs->PageCount() - 1);
}

void TfrmFrameContainer::ShowLanguageMenu(const QPoint& position)
{
    TCatalogData* data = root_.GetCatalogData();
    // A menu is offered only when there are at least two languages to choose from.
    if (!context_ || !data || data->GetLanguages().size() < 2)
        return;
    QMenu menu(this);
    menu.setObjectName("pmContainerLanguages");
    // The language the window shows now is ticked, one of the catalog's.
    const std::string current = context_->GetCurrentLangCode();
    // The group makes the ticks exclusive; the menu owns it and frees it on return.
    auto* choice = new QActionGroup(&menu);
    for (const std::string& code : data->GetLanguages()) {
        const std::string name = root_.References().GetLanguageName(code);
        QAction* entry = menu.addAction(Q(name.empty() ? code : name));
        entry->setCheckable(true);
        entry->setChecked(code == current);
        choice->addAction(entry);
        // The code is captured by value, so each entry sets its own language.
        connect(entry, &QAction::triggered, this, [this, code] { context_->SetCurrentLangCode(code); });
    }
    menu.exec(position);
}

void TfrmFrameContainer::keyPressEvent(QKeyEvent* event)
{
    // The forms' shared key handling: Enter in an edit moves to the next control, so a half-typed
    // answer is not taken by the default button; Ctrl+A selects all; Ctrl+F finds in the focused
    // control, with the find dialog over this window.
    const auto showFind = [this] {
        if (TFindReplace* find = TFindReplace::Current())
            find->ShowFindDialog(focusWidget());
    };
    // Keys the shared handler takes stop here; the rest reach QDialog, which handles Escape and
    // the default button.
    if (ControlOperations::HandleFormKeyPress(this, event, showFind))
        return;
    QDialog::keyPressEvent(event);
}

bool TfrmFrameContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sbarPanels[3] && event->type() == QEvent::MouseButtonPress) {
        ShowLanguageMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Consuming the press keeps the label from acting on it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
