/*
 * Asks for the company name, country, default currency and catalog language in a small start
 * window. The values go to a TFrameInitEditorModel that writes through the frame's editing
 * context. Cancel is hidden and each load marks the frame modified, so OK always saves what is
 * shown. Each control change copies all four values to the model and updates the note under the
 * company name. When a store has written, Save asks the context to refresh languages after a
 * successful save.
 */
#include "editors/site/options/FrameInitEditor.h"

#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/site/options/FrameInitEditorModel.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "gui/ComboData.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using UiText::Q;
using UiText::S;

QComboBox* ChoiceCombo(QWidget* parent, const char* name, const TFrameInitEditorModel::TChoices& choices)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // The small window is not widened by the longest country name.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    combo->setPlaceholderText(QObject::tr("(not chosen)"));
    // Each choice carries its code as item data. The placeholder shows while no item is selected.
    for (const auto& [caption, code] : choices)
        combo->addItem(Q(caption), Q(code));
    return combo;
}

}  // namespace

TFrameInitEditor::TFrameInitEditor(TFrameSite& site)
{
    setObjectName("TFrameInitEditor");
    TQtFrameSite::PlaceInto(site, this);
}

TFrameInitEditor::~TFrameInitEditor() = default;

void TFrameInitEditor::InitControls()
{
    edtInitCompanyName_ = new QLineEdit(this);
    edtInitCompanyName_->setObjectName("edtInitCompanyName");
    cbInitCountry_ = ChoiceCombo(this, "cbInitCountry", TFrameInitEditorModel::CountryChoices());
    cbInitDefaultCurrency_ =
        ChoiceCombo(this, "cbInitDefaultCurrency", TFrameInitEditorModel::CurrencyChoices());
    cbInitCatalogLanguage_ =
        ChoiceCombo(this, "cbInitCatalogLanguage", TFrameInitEditorModel::LanguageChoices());

    auto* intro = new QLabel(tr("Tell us a few things about your business to start the catalog."), this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Each caption's label takes its field as buddy, for its shortcut.
    form->addRow(tr("Company &Name:"), edtInitCompanyName_);
    lblInitCompanyNameNote_ = new QLabel(this);
    lblInitCompanyNameNote_->setObjectName("lblInitCompanyNameNote");
    lblInitCompanyNameNote_->setWordWrap(true);
    lblInitCompanyNameNote_->hide();
    // The note sits under the name with an empty caption and stays hidden until the model gives a
    // note.
    form->addRow(QString(), lblInitCompanyNameNote_);
    form->addRow(tr("C&ountry:"), cbInitCountry_);
    form->addRow(tr("Default &Currency:"), cbInitDefaultCurrency_);
    form->addRow(tr("Catalog &Language:"), cbInitCatalogLanguage_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch();
    // The tab order runs explicitly from the name through country and currency to language.
    setTabOrder(edtInitCompanyName_, cbInitCountry_);
    setTabOrder(cbInitCountry_, cbInitDefaultCurrency_);
    setTabOrder(cbInitDefaultCurrency_, cbInitCatalogLanguage_);

    connect(edtInitCompanyName_, &QLineEdit::textEdited, this, [this] { ControlsChanged(); });
    for (QComboBox* combo : {cbInitCountry_, cbInitDefaultCurrency_, cbInitCatalogLanguage_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ControlsChanged(); });

    // OK is the only way out, and it saves what is shown.
    GetContext()->SetCancelVisible(false);
}

void TFrameInitEditor::LoadFromObjects(bool languageSwitch)
{
    if (languageSwitch && model_)
        return;
    TrackChanges = false;
    // A new model is made on every load except a language switch. languagesStored_ is reset, so
    // only a store after this load asks for a refresh.
    model_ = std::make_unique<TFrameInitEditorModel>(ModelContextOf(*this));
    model_->UseWrites(TItemWrites::Through(*GetContext()));
    model_->Load();
    languagesStored_ = false;
    edtInitCompanyName_->setText(Q(model_->CompanyName()));
    // MatchFixedString compares the model's value with the item text case-insensitively.
    ComboData::Select(cbInitCountry_, model_->Country(), Qt::MatchFixedString);
    ComboData::Select(cbInitDefaultCurrency_, model_->Currency(), Qt::MatchFixedString);
    ComboData::Select(cbInitCatalogLanguage_, model_->Language(), Qt::MatchFixedString);
    ShowCompanyNameNote();
    // The window opens with the caret in the company name: keys typed at
    // once go there, not to OK (which Enter would then press with no name).
    edtInitCompanyName_->setFocus(Qt::OtherFocusReason);
    TrackChanges = true;
    // The shown values are saved even when nothing is touched.
    SetModified();
}

void TFrameInitEditor::ControlsChanged()
{
    if (!TrackChanges || !model_)
        return;
    model_->SetCompanyName(S(edtInitCompanyName_->text()));
    // With no item chosen, currentData is an invalid variant, so the model gets an empty code.
    model_->SetCountry(S(cbInitCountry_->currentData().toString()));
    model_->SetCurrency(S(cbInitDefaultCurrency_->currentData().toString()));
    model_->SetLanguage(S(cbInitCatalogLanguage_->currentData().toString()));
    ShowCompanyNameNote();
    SetModified();
}

void TFrameInitEditor::ShowCompanyNameNote()
{
    // Needs model_, which exists whenever this is called from LoadFromObjects or ControlsChanged.
    const std::string note = model_->CompanyNameNote();
    lblInitCompanyNameNote_->setText(Q(note));
    lblInitCompanyNameNote_->setVisible(!note.empty());
}

void TFrameInitEditor::StoreToObjects(bool /*languageSwitch*/)
{
    // A true result from Store means something was written; Save reads the flag after the base
    // save.
    if (model_ && model_->Store())
        languagesStored_ = true;
}

bool TFrameInitEditor::Save()
{
    // The controls are copied into the model once more, so the model holds exactly what is shown
    // when the save runs.
    if (model_)
        ControlsChanged();
    const bool saved = TTolvexFrameEditor::Save();
    // Languages are refreshed only when the save succeeded and a store wrote something.
    if (saved && languagesStored_)
        GetContext()->AddRefreshFlag(TItemEditingContext::kRefreshLanguages);
    return saved;
}
