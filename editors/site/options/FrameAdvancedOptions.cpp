/*
 * Shows the live-chat service and the page transition effects in Qt controls and mirrors every
 * edit into a TFrameAdvancedOptionsModel. LoadFromObjects makes a new model, loads it and fills
 * the controls with TrackChanges off, so filling does not count as an edit. ControlsChanged reads
 * every control back into one values struct, enables the chat id only for the chat service, and
 * marks the frame modified. Save checks both time texts before the base save, and StoreToObjects
 * writes through the model only when it changed.
 */
#include "editors/site/options/FrameAdvancedOptions.h"

#include "editors/framework/ui/QtFrameSite.h"
#include "editors/site/options/FrameAdvancedOptionsModel.h"
#include "editors/framework/FrameContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/page/TransitionEffects.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

QComboBox* EffectCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    for (const auto& [caption, value] : TTransitionEffects::Effects())
        combo->addItem(UiText::Tr(caption), value);
    return combo;
}

// Offers the time words, translated as the model reads them back; any number
// of seconds may be typed.
QComboBox* TimeCombo(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // NoInsert keeps a typed number out of the list; it stays only as the current text.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& word : TTransitionEffects::TimeWords())
        combo->addItem(UiText::Tr(word));
    return combo;
}

void SelectEffect(QComboBox* combo, int value)
{
    // findData returns -1 for an unknown number, and max turns that into the first effect.
    combo->setCurrentIndex(std::max(0, combo->findData(value)));
}

}  // namespace

TFrameAdvancedOptions::TFrameAdvancedOptions(TFrameSite& site)
{
    setObjectName("TFrameAdvancedOptions");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameAdvancedOptions::~TFrameAdvancedOptions() = default;

void TFrameAdvancedOptions::InitControls()
{
    cbChat_ = new QComboBox(this);
    cbChat_->setObjectName("cbChat");
    // Index 0 means no chat and index 1 the chat service; LoadFromObjects and ControlsChanged both
    // rely on this order.
    cbChat_->addItem(tr("None"));
    cbChat_->addItem("BoldChat");
    edtChatId_ = new QLineEdit(this);
    edtChatId_->setObjectName("edtChatId");
    cbEnterEffect_ = EffectCombo(this, "cbEnterEffect");
    cbEnterTime_ = TimeCombo(this, "cbEnterTime");
    cbExitEffect_ = EffectCombo(this, "cbExitEffect");
    cbExitTime_ = TimeCombo(this, "cbExitTime");

    auto* chat = new QGroupBox(tr("Live Chat"), this);
    auto* chatForm = new QFormLayout(chat);
    chatForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    chatForm->addRow(tr("&Service:"), cbChat_);
    chatForm->addRow(tr("Chat &ID:"), edtChatId_);
    auto* effects = new QGroupBox(tr("Page Transition Effects"), this);
    auto* effectsForm = new QFormLayout(effects);
    effectsForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    effectsForm->addRow(tr("&Entering a page:"), cbEnterEffect_);
    effectsForm->addRow(tr("Enter &time:"), cbEnterTime_);
    effectsForm->addRow(tr("&Leaving a page:"), cbExitEffect_);
    effectsForm->addRow(tr("E&xit time:"), cbExitTime_);
    // Rows added with a caption text make their own labels. Each label is linked to its field, so
    // the ampersand shortcut focuses that field.
    for (QFormLayout* form : {chatForm, effectsForm})
        for (int row = 0; row < form->rowCount(); ++row)
            if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
                label->setBuddy(form->itemAt(row, QFormLayout::FieldRole)->widget());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chat);
    layout->addWidget(effects);
    layout->addStretch();

    connect(cbChat_, &QComboBox::currentIndexChanged, this, [this] { ControlsChanged(); });
    connect(edtChatId_, &QLineEdit::textEdited, this, [this] { ControlsChanged(); });
    for (QComboBox* combo : {cbEnterEffect_, cbExitEffect_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ControlsChanged(); });
    // Time combos report currentTextChanged, so a typed number of seconds counts as an edit too.
    for (QComboBox* combo : {cbEnterTime_, cbExitTime_})
        connect(combo, &QComboBox::currentTextChanged, this, [this] { ControlsChanged(); });
}

void TFrameAdvancedOptions::LoadFromObjects(bool languageSwitch)
{
    // A language switch with a model already loaded keeps the shown values and any unsaved edits.
    if (languageSwitch && model_)
        return;
    TrackChanges = false;
    // A new model on each other load drops values that were set but not stored.
    model_ = std::make_unique<TFrameAdvancedOptionsModel>(ModelContextOf(*this));
    model_->Load();
    const TFrameAdvancedOptionsModel::TValues& values = model_->Values();
    cbChat_->setCurrentIndex(values.BoldChat ? 1 : 0);
    edtChatId_->setText(Q(values.ChatId));
    edtChatId_->setEnabled(model_->IsChatIdEnabled());
    SelectEffect(cbEnterEffect_, values.Enter);
    SelectEffect(cbExitEffect_, values.Exit);
    cbEnterTime_->setCurrentText(Q(values.EnterTime));
    cbExitTime_->setCurrentText(Q(values.ExitTime));
    TrackChanges = true;
}

void TFrameAdvancedOptions::ControlsChanged()
{
    if (!TrackChanges || !model_)
        return;
    // The values are rebuilt from all the controls each time, not only from the one that changed.
    TFrameAdvancedOptionsModel::TValues values;
    values.BoldChat = cbChat_->currentIndex() == 1;
    values.ChatId = S(edtChatId_->text());
    values.Enter = cbEnterEffect_->currentData().toInt();
    values.Exit = cbExitEffect_->currentData().toInt();
    values.EnterTime = S(cbEnterTime_->currentText());
    values.ExitTime = S(cbExitTime_->currentText());
    model_->SetValues(values);
    edtChatId_->setEnabled(model_->IsChatIdEnabled());
    // When the service is off, the id field is emptied, with tracking paused around the clear.
    if (!model_->IsChatIdEnabled() && !edtChatId_->text().isEmpty()) {
        TrackChanges = false;
        edtChatId_->clear();
        TrackChanges = true;
    }
    SetModified();
}

bool TFrameAdvancedOptions::Save()
{
    // The first time text that TimeRefusal rejects is reported, its combo is marked invalid, and
    // the save stops before the base save.
    const std::pair<QComboBox*, QString> times[] = {{cbEnterTime_, tr("Enter time")}, {cbExitTime_, tr("Exit time")}};
    for (const auto& [combo, caption] : times)
        if (const std::string refusal = TTransitionEffects::TimeRefusal(S(combo->currentText()), S(caption));
            !refusal.empty()) {
            ShowFrameError(refusal);
            GetUIEditor()->SetInvalidControl(combo);
            return false;
        }
    return TTolvexFrameEditor::Save();
}

void TFrameAdvancedOptions::StoreToObjects(bool /*languageSwitch*/)
{
    // Only a modified model writes.
    if (model_ && model_->IsModified())
        model_->Store();
}
