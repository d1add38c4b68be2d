/*
 * Edits a price schedule's name, currency, price visibility and, for a schedule calculated from a
 * base one, its calculation, over a TPriceScheduleDetailModel. LoadFromObjects creates and loads
 * the model and fills the controls; ReadControls copies the controls back into the model's values.
 * Save validates and StoreToObjects stores, both only when the frame is modified and a model
 * exists. Every control's change goes through Changed, which TrackChanges silences while loading.
 */
#include "editors/business/schedules/FramePriceScheduleDetail.h"
#include "gui/FieldInput.h"

#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/MemberTypes.h"
#include "editors/business/schedules/PriceScheduleDetailModel.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"
#include "storage/References.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

TFramePriceScheduleDetail::TFramePriceScheduleDetail(TFrameSite& site)
{
    setObjectName("TFramePriceScheduleDetail");
    TQtFrameSite::PlaceInto(site, this);
}

TFramePriceScheduleDetail::~TFramePriceScheduleDetail() = default;

void TFramePriceScheduleDetail::InitControls()
{
    edtName_ = new QLineEdit(this);
    edtName_->setObjectName("edtScheduleName");
    TFieldInput::Limit(*edtName_, kMaxShortTextLength);
    NameEdit = edtName_;
    cbCurrency_ = new QComboBox(this);
    cbCurrency_->setObjectName("cbCurrencyCode");
    // Without RootObject the list stays empty, and loading then selects no currency.
    if (RootObject)
        for (const std::string& line : RootObject->References().GetCurrencies()) {
            // "EUR=Euro" becomes the item "Euro (EUR)" with data "EUR"; a line without "=" shows
            // its code twice, as "EUR (EUR)".
            const std::size_t equals = line.find('=');
            const std::string code = line.substr(0, equals);
            const std::string name = equals == std::string::npos ? code : line.substr(equals + 1);
            cbCurrency_->addItem(Q(name + " (" + code + ")"), Q(code));
        }

    auto* visibilityBox = new QGroupBox(tr("Price Visibility"), this);
    visibility_ = new QButtonGroup(this);
    auto* visibilityLayout = new QVBoxLayout(visibilityBox);
    // Each button's id is the model's visibility value, so checkedId and button(Visibility)
    // convert directly with no table.
    const std::pair<QString, int> choices[] = {
        {tr("Show prices to &approved buyers"), TPriceScheduleDetailModel::pvApprovedBuyers},
        {tr("Show prices to buyers &registered with the hosting service"),
         TPriceScheduleDetailModel::pvRegisteredBuyers},
        {tr("Show prices to &public"), TPriceScheduleDetailModel::pvPublic},
        {tr("&Hidden price schedule"), TPriceScheduleDetailModel::pvHidden},
    };
    for (const auto& [caption, value] : choices) {
        auto* button = new QRadioButton(caption, visibilityBox);
        button->setObjectName(QString("rbVisibility%1").arg(value));
        visibility_->addButton(button, value);
        visibilityLayout->addWidget(button);
    }

    gbCalculated_ = new QGroupBox(tr("Calculated From Base Schedule"), this);
    gbCalculated_->setObjectName("gbCalculated");
    cbCalculatedType_ = new QComboBox(gbCalculated_);
    cbCalculatedType_->setObjectName("cbCalculatedType");
    // The item index is what is stored as CalculatedType: 0 Add, 1 Substract, 2 Multiply, 3
    // Divide.
    cbCalculatedType_->addItems({tr("Add"), tr("Substract"), tr("Multiply"), tr("Divide")});
    edtCalculatedValue_ = new QLineEdit(gbCalculated_);
    edtCalculatedValue_->setObjectName("edtCalculatedValue");
    // Only digits, a leading minus, commas, points, apostrophes and blanks can be typed, e.g. "-1
    // 234,50".
    TFieldInput::Characters(*edtCalculatedValue_, QRegularExpression("-?[0-9.,' ]*"),
                            tr("a number of digits with a decimal comma or point, \"-\" first for a negative one"));
    auto* calculatedForm = new QFormLayout(gbCalculated_);
    calculatedForm->addRow(tr("Calculation:"), cbCalculatedType_);
    calculatedForm->addRow(tr("Value For Calculation:"), edtCalculatedValue_);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* nameLabel = new QLabel(tr("Schedule &Name:"), this);
    nameLabel->setBuddy(edtName_);
    form->addRow(nameLabel, edtName_);
    auto* currencyLabel = new QLabel(tr("&Currency Code:"), this);
    currencyLabel->setBuddy(cbCurrency_);
    form->addRow(currencyLabel, cbCurrency_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(visibilityBox);
    layout->addWidget(gbCalculated_);
    layout->addStretch();

    connect(edtName_, &QLineEdit::textEdited, this, [this] { Changed(); });
    connect(cbCurrency_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    // idToggled fires for the button turning off and for the one turning on; reacting only to the
    // checked one calls Changed once per choice.
    connect(visibility_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            Changed();
    });
    connect(cbCalculatedType_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    connect(edtCalculatedValue_, &QLineEdit::textEdited, this, [this] { Changed(); });
}

void TFramePriceScheduleDetail::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    // A fresh model is made on every load, so edits not yet stored are dropped.
    model_ = std::make_unique<TPriceScheduleDetailModel>(ModelContextOf(*this));
    model_->Load();
    const TPriceScheduleDetailModel::TValues& values = model_->Values();
    edtName_->setText(Q(values.Name));
    // A currency code not in the list gives index -1, showing no currency.
    cbCurrency_->setCurrentIndex(cbCurrency_->findData(Q(values.CurrencyCode)));
    // A visibility with no matching button leaves all buttons as they were.
    if (QAbstractButton* button = visibility_->button(values.Visibility))
        button->setChecked(true);
    gbCalculated_->setVisible(values.Calculated);
    // A type outside 0 to 3 shows as Add (index 0).
    cbCalculatedType_->setCurrentIndex(values.CalculatedType >= 0 && values.CalculatedType < 4 ? values.CalculatedType : 0);
    edtCalculatedValue_->setText(Q(values.CalculatedValue));
    TrackChanges = true;
}

void TFramePriceScheduleDetail::ReadControls()
{
    // Starts from the model's values so fields without a control, such as Calculated, keep their
    // loaded value.
    TPriceScheduleDetailModel::TValues values = model_->Values();
    values.Name = S(edtName_->text());
    values.CurrencyCode = S(cbCurrency_->currentData().toString());
    // With no button checked checkedId is -1, which is raised to 0.
    values.Visibility = static_cast<TPriceScheduleDetailModel::TVisibility>(std::max(0, visibility_->checkedId()));
    values.CalculatedType = cbCalculatedType_->currentIndex();
    values.CalculatedValue = S(edtCalculatedValue_->text());
    model_->SetValues(values);
}

bool TFramePriceScheduleDetail::Save()
{
    // An unmodified frame skips validation and goes straight to the base save.
    if (model_ && IsModified()) {
        ReadControls();
        const std::string error = model_->Validate();
        if (!error.empty()) {
            ShowFrameError(error);
            // Any validation message marks the name field.
            GetUIEditor()->SetInvalidControl(edtName_);
            return false;
        }
    }
    return TTolvexFrameEditor::Save();
}

void TFramePriceScheduleDetail::StoreToObjects(bool /*languageSwitch*/)
{
    // Nothing is stored before a load or while the frame is unmodified.
    if (!model_ || !IsModified())
        return;
    ReadControls();
    model_->Store();
}

void TFramePriceScheduleDetail::SetNameEditText(const std::string& name)
{
    // setText does not emit textEdited, so this alone does not mark the frame modified.
    edtName_->setText(Q(name));
}

void TFramePriceScheduleDetail::Changed()
{
    // Loading sets controls with TrackChanges off, so only user changes mark the frame modified.
    if (TrackChanges)
        SetModified();
}
