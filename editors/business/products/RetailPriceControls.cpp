/*
 * Puts a product's retail price, and optionally its currency and quantity in stock, on a simple
 * frame over a TRetailPriceModel that Load creates. Typed text goes straight into the model.
 * Validate asks the model for a refusal, and Store writes the model and shows the price as the
 * model now holds it. Before the first Load there is no model, so edits are ignored and Validate
 * and Store do nothing.
 */
#include "editors/business/products/RetailPriceControls.h"
#include "gui/FieldInput.h"

#include "editors/business/products/RetailPriceModel.h"
#include "gui/UiText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

using UiText::Q;
using UiText::S;

TRetailPriceControls::TRetailPriceControls(QWidget& frame, bool withCurrencyAndStock)
    : QObject(&frame), frame_(frame), withCurrencyAndStock_(withCurrencyAndStock)
{
    lblPrice_ = new QLabel(tr("Retail Price:"), &frame);
    lblPrice_->setObjectName("lblRetailPrice");
    edtPrice_ = new QLineEdit(&frame);
    edtPrice_->setObjectName("edtRetailPrice");
    // Digits, a decimal comma or point, and what groups thousands; a sign
    // or a letter is refused with a note at the field.
    TFieldInput::Characters(*edtPrice_, QRegularExpression(QString::fromUtf8("[0-9.,' \u00A0]*")),
                            tr("a price of digits with a decimal comma or point (a price cannot be below zero)"));
    edtPrice_->setMaximumWidth(200);
    lblPrice_->setBuddy(edtPrice_);
    // Only user edits emit textEdited; the handler drops them while loading_ is set or no model
    // exists, and fires Changed after handing the text to the model.
    connect(edtPrice_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (loading_ || !model_)
            return;
        model_->SetPriceText(S(text));
        if (Changed)
            Changed();
    });
    if (withCurrencyAndStock) {
        lblCurrency_ = new QLabel(tr("Currency:"), &frame);
        cbCurrency_ = new QComboBox(&frame);
        cbCurrency_->setObjectName("cbCurrency");
        cbCurrency_->setEnabled(false);
        cbCurrency_->setMaximumWidth(320);
        lblStock_ = new QLabel(tr("&Quantity in Stock:"), &frame);
        edtStock_ = new QLineEdit(&frame);
        edtStock_->setObjectName("edtQuantityInStock");
        // Nine digits at most keep the value below 1,000,000,000, inside a 32-bit int.
        TFieldInput::Characters(*edtStock_, QRegularExpression("[0-9]{0,9}"), tr("a whole number of up to 9 digits"));
        edtStock_->setMaximumWidth(200);
        lblStock_->setBuddy(edtStock_);
        connect(edtStock_, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (loading_ || !model_)
                return;
            model_->SetStockText(S(text));
            if (Changed)
                Changed();
        });
    }
    lblNoSchedule_ = new QLabel(tr("Add a price schedule (View / Price Schedules) to give the product a price."), &frame);
    lblNoSchedule_->setObjectName("lblNoSchedule");
    lblNoSchedule_->setWordWrap(true);
    lblNoSchedule_->hide();
    lblPricesPerOption_ = new QLabel(&frame);
    lblPricesPerOption_->setObjectName("lblPricesPerOption");
    lblPricesPerOption_->setWordWrap(true);
    lblPricesPerOption_->hide();
}

TRetailPriceControls::~TRetailPriceControls() = default;

void TRetailPriceControls::AddRows(QFormLayout& form)
{
    form.addRow(lblPrice_, edtPrice_);
    if (withCurrencyAndStock_) {
        form.addRow(lblCurrency_, cbCurrency_);
        form.addRow(lblStock_, edtStock_);
    }
    form.addRow(QString(), lblNoSchedule_);
    form.addRow(QString(), lblPricesPerOption_);
}

void TRetailPriceControls::Load(const TModelContext& context)
{
    loading_ = true;
    // Each Load builds a new model, dropping the former one together with any unsaved edits.
    model_ = std::make_unique<TRetailPriceModel>(context);
    model_->Load();
    const bool enabled = model_->HasSchedule();
    // The currency and stock labels are null on the price-only frame and are skipped.
    for (QWidget* widget : {static_cast<QWidget*>(lblPrice_), static_cast<QWidget*>(lblCurrency_),
                            static_cast<QWidget*>(lblStock_)})
        if (widget)
            widget->setEnabled(enabled);
    // Prices per option are shown and edited on the Prices tab only.
    for (QLineEdit* edit : {edtPrice_, edtStock_})
        if (edit)
            edit->setEnabled(model_->CanEdit());
    lblNoSchedule_->setVisible(!enabled);
    const int perOption = model_->PricesPerOption();
    lblPricesPerOption_->setVisible(perOption > 0);
    // With 3 rows, for example, the note reads "This product has 3 prices for combinations of its
    // options." followed by where those prices are edited.
    if (perOption > 0)
        lblPricesPerOption_->setText(
            (perOption == 1 ? tr("This product has a price for a combination of its options.")
                            : tr("This product has %1 prices for combinations of its options.").arg(perOption)) +
            " " +
            tr("Its prices and quantities in stock are shown and edited on the \"Prices\" tab, which shows when "
               "\"Advanced Version\" is on (Edit / Program Settings)."));
    // Without a schedule, the price label keeps its former caption, which is "Retail Price:" at
    // first.
    if (enabled) {
        const QString name = Q(model_->ScheduleName());
        // A schedule named "Standard" gives "Standard:" here and "Price (Standard):" on the
        // price-only frame.
        lblPrice_->setText(withCurrencyAndStock_ ? name + ":" : tr("Price (%1):").arg(name));
    }
    edtPrice_->setText(Q(model_->PriceText()));
    if (withCurrencyAndStock_) {
        cbCurrency_->clear();
        // An empty currency code leaves the combo empty; a code with no known name shows the code
        // twice, as "XYZ (XYZ)".
        const std::string& code = model_->CurrencyCode();
        if (!code.empty())
            cbCurrency_->addItem(Q(TRetailPriceModel::CurrencyName(code).value_or(code) + " (" + code + ")"), Q(code));
        edtStock_->setText(Q(model_->StockText()));
    }
    loading_ = false;
}

std::string TRetailPriceControls::Validate(QWidget*& invalid) const
{
    const std::string error = model_ ? model_->Validate() : std::string();
    // Any refusal points at the price edit; Invalid is left as it was when there is none.
    if (!error.empty())
        invalid = edtPrice_;
    return error;
}

void TRetailPriceControls::Store()
{
    if (!model_ || !model_->IsEdited())
        return;
    model_->Store();
    // The model rewrites its price text when it stores, so the edit is refreshed to show that
    // form; loading_ keeps the refresh from counting as an edit.
    loading_ = true;
    edtPrice_->setText(Q(model_->PriceText()));
    loading_ = false;
}
