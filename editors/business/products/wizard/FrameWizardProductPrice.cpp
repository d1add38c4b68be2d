/*
 * Runs the product wizard's last page: a price schedule list, a greyed currency list, a price and
 * a stock quantity, laid out through wizard_page. InitControls builds the widgets and fills the
 * schedule list from TProductWizardModel::Schedules, keeping each schedule's item id and currency
 * code as item data. LoadFromObjects and StoreToObjects move the values between the controls and
 * the wizard's parameter list under TProductWizardModel's keys. Save stores first, then has the
 * model check price and stock and marks the refused field. TrackChanges is off while loading so
 * that filling the controls does not mark the page modified.
 */
#include "editors/business/products/wizard/FrameWizardProductPrice.h"

#include "editors/business/products/RetailPriceModel.h"
#include "editors/business/products/wizard/ProductWizardModel.h"
#include "editors/business/products/wizard/WizardPage.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/FrameContext.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

// Only names the frame and puts it into the site's Qt container; the controls are built in
// InitControls, not here.
TFrameWizardProductPrice::TFrameWizardProductPrice(TFrameSite& site)
{
    setObjectName("TFrameWizardProductPrice");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameWizardProductPrice::InitControls()
{
    cbSchedule_ = new QComboBox(this);
    cbSchedule_->setObjectName("cbPriceSchedule");
    cbCurrency_ = new QComboBox(this);
    cbCurrency_->setObjectName("cbCurrency");
    // Kept disabled and never given items: the currency follows from the chosen schedule and
    // cannot be picked on this page.
    cbCurrency_->setEnabled(false);
    edtPrice_ = new QLineEdit(this);
    edtPrice_->setObjectName("edtPrice");
    edtQuantity_ = new QLineEdit(this);
    edtQuantity_->setObjectName("edtQuantity");
    // The same 320-pixel cap on all four fields keeps them one width however wide the window
    // grows.
    for (QWidget* field : {static_cast<QWidget*>(cbSchedule_), static_cast<QWidget*>(cbCurrency_),
                           static_cast<QWidget*>(edtPrice_), static_cast<QWidget*>(edtQuantity_)})
        field->setMaximumWidth(320);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The label is the field's buddy, so the "&" mnemonic in a caption, e.g. Alt+P in "&Price:",
    // moves focus to its field.
    auto row = [&](const QString& caption, QWidget* widget) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(widget);
        form->addRow(label, widget);
    };
    row(tr("Price &Schedule:"), cbSchedule_);
    row(tr("Currency:"), cbCurrency_);
    row(tr("&Price:"), edtPrice_);
    row(tr("&Quantity in Stock:"), edtQuantity_);
    QVBoxLayout* layout = wizard_page::PageLayout(*this, tr("Enter product price and quantity at stock"));
    layout->addLayout(form);

    // A temporary model reads the schedules once; they are listed in the order Schedules returns
    // them.
    const std::vector<TProductWizardModel::TSchedule> schedules =
        TProductWizardModel(ModelContextOf(*this)).Schedules();
    for (const TProductWizardModel::TSchedule& schedule : schedules) {
        // addItem puts the schedule's item id in the default data role; the currency code goes one
        // role above it on the item just added (count() - 1), where ShowCurrency reads it back.
        cbSchedule_->addItem(Q(schedule.Caption), schedule.ItemId);
        cbSchedule_->setItemData(cbSchedule_->count() - 1, Q(schedule.CurrencyCode), Qt::UserRole + 1);
    }
    // With no schedule the inputs are greyed and explained; CheckPrice then refuses nothing, and
    // Create writes no price.
    if (schedules.empty()) {
        auto* none = new QLabel(tr("The catalog has no price schedule: the product is created without a price."),
                                this);
        none->setObjectName("lblNoSchedule");
        none->setWordWrap(true);
        layout->addWidget(none);
        for (QWidget* field : {static_cast<QWidget*>(cbSchedule_), static_cast<QWidget*>(edtPrice_),
                               static_cast<QWidget*>(edtQuantity_)})
            field->setEnabled(false);
    }
    layout->addStretch();

    // currentIndexChanged also fires for setCurrentIndex in LoadFromObjects, hence the
    // TrackChanges test; the two edits use textEdited, which Qt emits only for user edits, so they
    // need no test.
    connect(cbSchedule_, &QComboBox::currentIndexChanged, this, [this] {
        ShowCurrency();
        if (TrackChanges)
            SetModified();
    });
    connect(edtPrice_, &QLineEdit::textEdited, this, [this] { SetModified(); });
    connect(edtQuantity_, &QLineEdit::textEdited, this, [this] { SetModified(); });
}

void TFrameWizardProductPrice::ShowCurrency()
{
    // The list stays empty and greyed: a price is in its schedule's
    // currency, which the greyed list shows (as its placeholder) and names
    // in its tip.
    const std::string code = S(cbSchedule_->currentData(Qt::UserRole + 1).toString());
    // With no current schedule the data is invalid and the code comes out empty, so the
    // placeholder is cleared and only the general tip stays.
    if (code.empty()) {
        cbCurrency_->setPlaceholderText(QString());
        cbCurrency_->setToolTip(tr("A price is in the currency of its price schedule (View, Price Schedules)."));
        return;
    }
    const std::optional<std::string> name = TRetailPriceModel::CurrencyName(code);
    // For code "EUR" with the name "Euro" this shows "Euro (EUR)"; when CurrencyName gives nothing
    // it shows the bare code.
    cbCurrency_->setPlaceholderText(Q(name ? *name + " (" + code + ")" : code));
    cbCurrency_->setToolTip(tr("The price is in %1, the currency of the price schedule \"%2\" (set under View, "
                               "Price Schedules).")
                                .arg(Q(name ? *name + " (" + code + ")" : code), cbSchedule_->currentText()));
}

void TFrameWizardProductPrice::LoadFromObjects(bool /*languageSwitch*/)
{
    TrackChanges = false;
    using Keys = TProductWizardModel;
    // An empty or non-numeric stored value gives 0 from atoi, which matches no schedule's item id,
    // so findData returns -1.
    const int index = cbSchedule_->findData(std::atoi(wizard_page::Value(*this, Keys::kSchedule).c_str()));
    // A stored schedule that is not listed falls back to the first schedule, or to no selection
    // (-1) when the list is empty.
    cbSchedule_->setCurrentIndex(index >= 0 ? index : (cbSchedule_->count() > 0 ? 0 : -1));
    ShowCurrency();
    edtPrice_->setText(Q(wizard_page::Value(*this, Keys::kPrice)));
    edtQuantity_->setText(Q(wizard_page::Value(*this, Keys::kQuantity)));
    TrackChanges = true;
}

void TFrameWizardProductPrice::StoreToObjects(bool /*languageSwitch*/)
{
    using Keys = TProductWizardModel;
    // With no selection, or an item id of 0, an empty string is stored rather than "0"; CheckPrice
    // and Create read either as 0 through atoi.
    const int schedule = cbSchedule_->currentIndex() >= 0 ? cbSchedule_->currentData().toInt() : 0;
    wizard_page::SetValue(*this, Keys::kSchedule, schedule != 0 ? std::to_string(schedule) : std::string());
    wizard_page::SetValue(*this, Keys::kPrice, S(edtPrice_->text()));
    wizard_page::SetValue(*this, Keys::kQuantity, S(edtQuantity_->text()));
}

bool TFrameWizardProductPrice::Save()
{
    // Storing first makes the parameter list hold what the controls show before it is checked.
    StoreToObjects(false);
    const std::vector<std::string>* params = wizard_page::Params(*this);
    // Without a parameter list there is nothing to check, and the base save decides alone.
    if (!params)
        return TTolvexFrameEditor::Save();
    const TProductWizardModel::TRefusal refusal = TProductWizardModel(ModelContextOf(*this)).CheckPrice(*params);
    if (!refusal.Message.empty()) {
        ShowFrameError(refusal.Message);
        // A quantity refusal marks the quantity field; any other refusal marks the price field.
        GetUIEditor()->SetInvalidControl(refusal.Field == TProductWizardModel::TField::Quantity
                                             ? edtQuantity_
                                             : edtPrice_);
        return false;
    }
    return TTolvexFrameEditor::Save();
}
