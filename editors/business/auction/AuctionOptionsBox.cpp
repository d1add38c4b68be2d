/*
 * Builds and runs the auction option controls for either the catalog defaults or a product's own
 * settings. The constructor fills the lists with each code as item data, lays them out in a
 * kind-specific order, and wires checkbox clicks, list activations and account edits to Changed.
 * Show loads options into the controls, Read takes them back out, and UpdateEnabling, run after
 * Show, SetLocked and each tick, decides which controls take input. Only user actions emit
 * Changed, so Show raises nothing.
 */
#include "editors/business/auction/AuctionOptionsBox.h"

#include "gui/UiText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

namespace {

// Each item shows the caption and carries the code as its data; Select and Code look items up and
// read them back by that data, never by the text.
QComboBox* Choices(QWidget* parent, const char* name, const std::vector<TMemberField::TChoice>& choices)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(180);
    for (const TMemberField::TChoice& choice : choices)
        combo->addItem(Q(choice.Caption), Q(choice.Code));
    return combo;
}

// The counters and durations a product's own settings offer.
std::vector<TMemberField::TChoice> ProductCounters()
{
    return {{"None", "0"}, {"Andale Style", "1"}, {"Green LED", "2"}, {"Hidden", "3"}};
}

std::vector<TMemberField::TChoice> ProductDurations()
{
    // The durations are day counts, caption and code alike.
    return {{"1", "1"}, {"3", "3"}, {"5", "5"}, {"7", "7"}, {"10", "10"}};
}

void Select(QComboBox* combo, const std::string& code)
{
    // An empty code gives index -1, and so does a code absent from the list (findData), leaving
    // the list blank rather than on a stale choice. Example: code "7" among the product durations
    // selects the fourth item.
    combo->setCurrentIndex(code.empty() ? -1 : combo->findData(Q(code)));
}

std::string Code(const QComboBox* combo)
{
    // With nothing selected, currentData is an invalid variant whose text is empty, so Read
    // returns an empty site, counter or duration.
    return S(combo->currentData().toString());
}

}  // namespace

TAuctionOptionsBox::TAuctionOptionsBox(QWidget* parent, TKind kind) : QWidget(parent), kind_(kind)
{
    setObjectName("pnlAuctionOptions");
    const bool product = kind == TKind::Product;
    cbSite_ = Choices(this, "cbSite", TAuctionOptions::Choices("SiteId"));
    // A product's counter and duration lists are the fixed ones above, while the site list is the
    // member's allowed values for both kinds.
    cbCounter_ = Choices(this, "cbCounter", product ? ProductCounters() : TAuctionOptions::Choices("CounterType"));
    cbDuration_ = Choices(this, "cbDuration", product ? ProductDurations() : TAuctionOptions::Choices("Duration"));
    auto box = [this](const char* name, const char* caption) {
        auto* check = new QCheckBox(tr(caption), this);
        check->setObjectName(name);
        // clicked comes only from the user, not from setChecked, so Show's loading neither runs
        // this handler nor emits Changed.
        connect(check, &QCheckBox::clicked, this, [this] {
            UpdateEnabling();
            emit Changed();
        });
        return check;
    };
    chkAuctionPayment_ = box("chkEbayPayment", "eBay Payment (See In Description)");
    chkPayPal_ = box("chkPayPal", "PayPal");
    chkCashOnDelivery_ = box("chkCashOnDelivery", product ? "Cash on delivery" : "Cash On Delivery");
    chkPersonalChecks_ = box("chkPersonalChecks", "Personal Checks");
    edtAccount_ = new QLineEdit(this);
    edtAccount_->setObjectName("edtAccount");
    lblAccount_ = new QLabel(product ? tr("Acc&ount:") : tr("Account e-&mail:"), this);
    lblAccount_->setBuddy(edtAccount_);
    for (QComboBox* combo : {cbSite_, cbCounter_, cbDuration_})
        connect(combo, &QComboBox::activated, this, [this] { emit Changed(); });
    connect(edtAccount_, &QLineEdit::textEdited, this, [this] { emit Changed(); });

    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    if (product) {
        form_->addRow(tr("&Duration in days:"), cbDuration_);
        form_->addRow(tr("&Counter:"), cbCounter_);
        form_->addRow(tr("&Site:"), cbSite_);
    } else {
        form_->addRow(tr("eBay &site:"), cbSite_);
        form_->addRow(tr("&Counter:"), cbCounter_);
        form_->addRow(tr("&Duration in days:"), cbDuration_);
    }
    auto* payments = new QGroupBox(tr("Payment methods"), this);
    auto* paymentsLayout = new QVBoxLayout(payments);
    auto* account = new QHBoxLayout;
    // The account belongs to the payment service above it.
    account->addSpacing(24);
    account->addWidget(lblAccount_);
    account->addWidget(edtAccount_, 1);
    // The account row is inserted right after the payment service's checkbox so it sits beneath
    // the method it belongs to.
    for (QCheckBox* box : {chkAuctionPayment_, chkPayPal_, chkCashOnDelivery_, chkPersonalChecks_}) {
        paymentsLayout->addWidget(box, 0, Qt::AlignLeft);
        if (box == chkPayPal_)
            paymentsLayout->addLayout(account);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form_);
    layout->addWidget(payments);
    UpdateEnabling();
}

void TAuctionOptionsBox::Show(const TAuctionOptions& options)
{
    Select(cbSite_, options.Site);
    Select(cbCounter_, options.Counter);
    Select(cbDuration_, options.Duration);
    chkAuctionPayment_->setChecked(options.AuctionPayment);
    chkPayPal_->setChecked(options.PayPal);
    chkCashOnDelivery_->setChecked(options.CashOnDelivery);
    chkPersonalChecks_->setChecked(options.PersonalChecks);
    // The catalog tab always shows the stored account, greyed while the service is unticked; a
    // product's tab clears it when the service is off, so Read then returns an empty account.
    edtAccount_->setText(kind_ == TKind::CatalogDefaults || options.PayPal ? Q(options.Account) : QString());
    // Needed because setChecked does not run the clicked handler that would otherwise update the
    // account's enabling.
    UpdateEnabling();
}

TAuctionOptions TAuctionOptionsBox::Read() const
{
    TAuctionOptions options;
    options.Site = Code(cbSite_);
    options.Counter = Code(cbCounter_);
    options.Duration = Code(cbDuration_);
    options.AuctionPayment = chkAuctionPayment_->isChecked();
    options.PayPal = chkPayPal_->isChecked();
    options.CashOnDelivery = chkCashOnDelivery_->isChecked();
    options.PersonalChecks = chkPersonalChecks_->isChecked();
    // The account is returned whatever the tick; Write clears it when the service is off.
    options.Account = S(edtAccount_->text());
    return options;
}

void TAuctionOptionsBox::SetLocked(bool locked)
{
    locked_ = locked;
    UpdateEnabling();
}

void TAuctionOptionsBox::UpdateEnabling()
{
    // The account label and edit are handled after the loop because they also depend on the
    // service's tick.
    for (QWidget* control : std::initializer_list<QWidget*>{cbSite_, cbCounter_, cbDuration_, chkAuctionPayment_,
                                                            chkPayPal_, chkCashOnDelivery_, chkPersonalChecks_}) {
        control->setEnabled(!locked_);
        // Only the three lists have form labels; labelForField gives null for the checkboxes,
        // which carry their own text.
        if (QWidget* label = form_ ? form_->labelForField(control) : nullptr)
            label->setEnabled(!locked_);
    }
    // Example: unlocked with the service ticked enables the account; locked, or unticked, greys it
    // even while text is shown.
    const bool account = !locked_ && chkPayPal_->isChecked();
    lblAccount_->setEnabled(account);
    edtAccount_->setEnabled(account);
}
