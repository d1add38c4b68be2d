#include "editors/business/network/FrameLinkToCatalog.h"
#include "gui/FieldInput.h"

#include "editors/business/network/LinkToCatalogModel.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "gui/UiText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFrameLinkToCatalog::TFrameLinkToCatalog(TFrameSite& site)
{
    setObjectName("TFrameLinkToCatalog");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameLinkToCatalog::~TFrameLinkToCatalog() = default;

void TFrameLinkToCatalog::InitControls()
{
    edtCatalogCode_ = new QLineEdit(this);
    edtCatalogCode_->setObjectName("edtLinkCatalogCode");
    edtCatalogCode_->setMaximumWidth(260);
    // A key that is no code character is refused with a note at the field;
    // a capital is taken and shown small, as codes are.
    TFieldInput::CatalogCode(*edtCatalogCode_);
    auto* refresh = new QPushButton(tr("Refresh catalog information from host database"), this);
    refresh->setObjectName("btnLinkRefresh");
    refresh->setEnabled(false);
    // Always greyed here: the member's own tab is where its information is fetched.
    refresh->setToolTip(tr("The member's information is refreshed from the host on its \"CoC Member Info\" tab."));
    auto* form = new QFormLayout;
    auto* caption = new QLabel(tr("Catalog &Code:"), this);
    caption->setBuddy(edtCatalogCode_);
    form->addRow(caption, edtCatalogCode_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(edtCatalogCode_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!model_)
            return;
        const QString code = text.toLower();
        if (code != text) {
            const int cursor = edtCatalogCode_->cursorPosition();
            edtCatalogCode_->setText(code);
            edtCatalogCode_->setCursorPosition(cursor);
        }
        model_->SetText(S(code));
        if (TrackChanges)
            SetModified();
    });
}

void TFrameLinkToCatalog::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    model_ = std::make_unique<TLinkToCatalogModel>(ModelContextOf(*this), GetContext()->GetParams());
    model_->Load();
    edtCatalogCode_->setText(Q(model_->Text()));
    showsCodeTypedElsewhere_ = false;
    TrackChanges = true;
}

void TFrameLinkToCatalog::StoreToObjects(bool /*languageSwitch*/)
{
    if (!model_)
        return;
    if (!IsModified()) {
        ShowCodeTypedElsewhere();
        return;
    }
    edtCatalogCode_->setText(Q(model_->Store()));
}

void TFrameLinkToCatalog::TabShown()
{
    TTolvexFrameEditor::TabShown();
    ShowCodeTypedElsewhere();
}

void TFrameLinkToCatalog::ShowCodeTypedElsewhere()
{
    // The information tab stores a code typed there since: this tab shows it.
    if (model_ && model_->TakeCodeTypedElsewhere()) {
        edtCatalogCode_->setText(Q(model_->Text()));
        showsCodeTypedElsewhere_ = true;
    }
}

void TFrameLinkToCatalog::Cancel()
{
    // A frame Cancel already found as stored is not loaded again; one that
    // only showed the other tab's code since still shows it, so it is loaded here.
    const bool loadAgain = showsCodeTypedElsewhere_ && IsReverted();
    TTolvexFrameEditor::Cancel();
    if (loadAgain)
        LoadFromObjects(false);
}

bool TFrameLinkToCatalog::Save()
{
    ShowCodeTypedElsewhere();
    const std::string error = model_ ? model_->SaveError() : std::string();
    if (!error.empty()) {
        ShowFrameError(error);
        GetUIEditor()->SetInvalidControl(edtCatalogCode_);
        return false;
    }
    return TTolvexFrameEditor::Save();
}

bool TFrameLinkToCatalog::NameChanged(int itemId, const std::string& newName)
{
    if (!model_ || !model_->NameChanged(itemId, newName))
        return false;
    edtCatalogCode_->setText(Q(model_->Text()));
    SetModified();
    return true;
}
