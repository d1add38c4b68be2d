/*
 * The member's information tab holds its catalog code, which is also the item's name edit. It
 * shows the catalog type and web site derived from that code, plus the regenerate option and a
 * refresh from the host, all over a TVendorInfoModel built on the root object. Edits go to the
 * model, and ShowDerived redraws what follows from the code. StoreToObjects writes the model only
 * when the frame changed. Save checks the code, names the item by it and defers the placing of a
 * listed member until the save. ShowCodeTypedElsewhere takes in a code typed on the other tab when
 * the tab is shown, stored or saved.
 */
#include "editors/business/network/FrameVendorInfo.h"
#include "gui/FieldInput.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/CommonGui.h"
#include "editors/business/network/VendorInfoModel.h"
#include "editors/framework/EditorShell.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameVendorInfo::TFrameVendorInfo(TFrameSite& site)
{
    setObjectName("TFrameVendorInfo");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameVendorInfo::~TFrameVendorInfo() = default;

void TFrameVendorInfo::InitControls()
{
    edtCatalogCode_ = new QLineEdit(this);
    edtCatalogCode_->setObjectName("edtCatalogCode");
    edtCatalogCode_->setMaximumWidth(260);
    // A key that is no code character is refused with a note at the field;
    // a capital is taken and shown small, as codes are.
    TFieldInput::Characters(*edtCatalogCode_, QRegularExpression("[-0-9a-zA-Z]*"),
                            tr("the letters a to z, digits and \"-\""));
    // The code field is the editor's name edit for the item.
    NameEdit = edtCatalogCode_;
    lblCatalogType_ = new QLabel(this);
    lblCatalogType_->setObjectName("lblCatalogType");
    lblWebSite_ = new QLabel(this);
    lblWebSite_->setObjectName("lblWebSite");
    lblWebSite_->setOpenExternalLinks(true);
    lblWebSite_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    cbRegenerate_ = new QCheckBox(tr("Regenerate the page on host if catalog data changed"), this);
    cbRegenerate_->setObjectName("cbRegenerateIfChanged");
    btnRefresh_ = new QPushButton(tr("Refresh catalog information from host database"), this);
    btnRefresh_->setObjectName("btnRefreshFromHost");

    auto* form = new QFormLayout;
    auto* codeCaption = new QLabel(tr("Catalog &Code:"), this);
    codeCaption->setBuddy(edtCatalogCode_);
    form->addRow(codeCaption, edtCatalogCode_);
    form->addRow(new QLabel(tr("Catalog Type:"), this), lblCatalogType_);
    lblWebSiteCaption_ = new QLabel(tr("Catalog Web Site:"), this);
    lblWebSiteCaption_->setObjectName("lblWebSiteCaption");
    form->addRow(lblWebSiteCaption_, lblWebSite_);
    form->addRow(cbRegenerate_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRefresh_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(edtCatalogCode_, &QLineEdit::textEdited, this, [this](const QString& text) { CodeEdited(text); });
    connect(cbRegenerate_, &QCheckBox::toggled, this, [this](bool checked) {
        // SetRegenerate reports whether the value changed. TrackChanges is off while loading, so
        // the load's setChecked marks nothing changed.
        if (model_ && model_->SetRegenerate(checked) && TrackChanges)
            SetModified();
    });
    connect(btnRefresh_, &QPushButton::clicked, this, [this] { RefreshFromHost(); });
}

void TFrameVendorInfo::CodeEdited(const QString& text)
{
    if (!model_)
        return;
    // The model may reject characters, so the field takes the model's code whenever they differ.
    // The cursor is placed after the count of characters kept before it.
    const bool changed = model_->SetCode(S(text));
    const QString shown = Q(model_->Code());
    if (shown != text) {
        // A key or a pasted text that is no code character is dropped where it was typed.
        const int cursor = edtCatalogCode_->cursorPosition();
        const int kept = static_cast<int>(catalog_network::CodeCharacters(S(text.left(cursor)), false).size());
        edtCatalogCode_->setText(shown);
        edtCatalogCode_->setCursorPosition(kept);
    }
    if (changed && TrackChanges)
        SetModified();
    ShowDerived();
}

void TFrameVendorInfo::ShowDerived()
{
    // An empty type reads "(unknown)". The site is shown as an escaped link, and both it and its
    // caption are hidden when there is no address.
    const std::string type = model_->CatalogTypeName();
    lblCatalogType_->setText(type.empty() ? tr("(unknown)") : Q(type));
    const QString site = Q(model_->SiteAddress());
    lblWebSite_->setText(site.isEmpty() ? QString() : QString("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()));
    lblWebSite_->setVisible(!site.isEmpty());
    lblWebSiteCaption_->setVisible(!site.isEmpty());
}

void TFrameVendorInfo::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // Read before the model is replaced: the edited mark survives a reload only when the reloaded
    // code equals the one that was typed.
    const bool edited = model_ && model_->CodeEdited();
    const std::string code = model_ ? model_->Code() : std::string();
    model_ = std::make_unique<TVendorInfoModel>(ModelContextOf(*this), *RootObject);
    model_->Load();
    if (edited && model_->Code() == code)
        model_->MarkCodeEdited();
    edtCatalogCode_->setText(Q(model_->Code()));
    cbRegenerate_->setChecked(model_->Regenerate());
    ShowDerived();
    TrackChanges = true;
}

void TFrameVendorInfo::StoreToObjects(bool /*languageSwitch*/)
{
    // Taking the other tab's code first marks the frame changed, so that code is stored as well.
    ShowCodeTypedElsewhere();
    if (model_ && IsModified())
        model_->Store();
}

void TFrameVendorInfo::TabShown()
{
    TTolvexFrameEditor::TabShown();
    ShowCodeTypedElsewhere();
}

void TFrameVendorInfo::ShowCodeTypedElsewhere()
{
    if (!model_ || !model_->TakeCodeTypedElsewhere())
        return;
    edtCatalogCode_->setText(Q(model_->Code()));
    ShowDerived();
    // This tab stores the code kept as well.
    SetModified();
}

bool TFrameVendorInfo::Save()
{
    TItemEditingContext& context = *GetContext();
    // The code checked below is the one the field shows after the other tab's code is taken in.
    ShowCodeTypedElsewhere();
    // The model must know whether the item is new before SaveError checks the code.
    if (model_)
        model_->SetNewPlacement(context.IsNewItem());
    const std::string error = model_ ? model_->SaveError() : std::string();
    if (!error.empty()) {
        ShowFrameError(error);
        GetUIEditor()->SetInvalidControl(edtCatalogCode_);
        return false;
    }
    // When the base save fails, the item is not renamed and nothing is deferred.
    if (!TTolvexFrameEditor::Save())
        return false;
    if (model_)
        model_->NameByCode();
    // A new place given the code of a member that is only listed stands
    // for that member; the editor then opens the place anew. The write is
    // replaced by each save, so a code changed after a refused save counts.
    const int member = model_ ? model_->ListedMemberToPlace() : 0;
    // These values are copied into the deferred action, which runs at the save after this method
    // has returned. The catalog is captured by reference.
    TCatalog& catalog = RootObject->Catalog();
    const std::string catalogCode = context.GetCatalogCode();
    const int place = context.GetTreeItemId();
    const int own = context.GetItemId();
    TEditorShell* shell = context.Services().Shell;
    context.DeferUntilSave("place-listed-member", [=, &catalog](TAbstractDBConnection& connection) {
        // Zero means the code is no listed member, and the action does nothing.
        if (member == 0)
            return;
        TVendorInfoModel::PlaceListedMember(catalog, catalogCode, place, own, member, connection);
        if (shell) {
            shell->QueueAction("Action=MainPageEditor&ItemId=-1", false);
            shell->QueueAction("Action=MainPageEditor&ItemId=" + std::to_string(place), false);
        }
    });
    return true;
}

void TFrameVendorInfo::RefreshFromHost()
{
    if (!model_)
        return;
    // A refusal is shown and focus goes to the code field before anything is asked or fetched.
    const std::string refusal = model_->RefreshRefusal();
    if (!refusal.empty()) {
        ShowFrameError(refusal);
        edtCatalogCode_->setFocus();
        return;
    }
    TItemEditingContext& context = *GetContext();
    // Any answer but Yes ends the refresh with no change.
    if (context.Services().Gui.AskQuestion("Please, connect to internet and press \"Yes\" button to continue.") !=
        mrYes)
        return;
    TEditorShell* shell = context.Services().Shell;
    // Each fetch goes to the shell. Without a shell, every fetch ends as NotStored.
    const TVendorInfoModel::TRefreshEnd end =
        model_->Refresh([shell](const std::string& code, const catalog_network::TFetch& fetch) {
            return shell ? shell->FetchFromHost(code, fetch.ItemId, fetch.ClassId, fetch.ExtraLines)
                         : TEditorShell::TFetchEnd::NotStored;
        });
    // A cancelled refresh took nothing into the item: the tab stays as it was, changed only when
    // it was changed before.
    if (end.Cancelled)
        return;
    // The refresh stored the tab and took the member's type: the item has changed.
    SetModified();
    // The editor reloads first so every tab shows what the refresh stored. end.Error is then
    // passed on to ShowFrameError, empty or not.
    GetUIEditor()->Reload();
    ShowFrameError(end.Error);
}
