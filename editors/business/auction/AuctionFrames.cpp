/*
 * Holds the product's auction tabs. The prices frame fills its controls from
 * TAuctionListing::Load, using the catalog's default options as the base. It writes them back
 * through TAuctionListing::Store when modified, and Save checks the bid levels before calling the
 * base save. TrackChanges is switched off while controls are filled from code, so only user
 * actions call SetModified. The currency combo is never edited directly; it follows the site
 * picked in the options box through siteCurrencies_. The gallery and additional-images frames only
 * configure their base editors with the eBayImages members and captions.
 */
#include "editors/business/auction/AuctionFrames.h"

#include "common/WellKnownIds.h"
#include "editors/business/FrameImageMemberTab.h"
#include "editors/business/auction/AuctionListingModel.h"
#include "editors/business/auction/AuctionOptionsBox.h"
#include "editors/business/auction/FrameGlobalEbayOptions.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/TolvexUIEditor.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/framework/ItemWrites.h"
#include "editors/framework/FrameContext.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "gui/UiText.h"
#include "storage/References.h"
#include "storage/AbstractCObject.h"
#include "storage/ObjectCollection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using UiText::Q;
using UiText::S;

namespace {

// Returns an empty string when the company object is not in the collection.
std::string CompanyCountry(TItemEditingContext& context)
{
    TAbstractCObject* company = context.GetObjectCollection().GetObject(kCompanyItemId, "CommonCompanyInfo");
    return company ? company->GetLangString("CompanyCountry", "XXX", 0) : std::string();
}

}  // namespace

// ---- prices ------------------------------------------------------------------------------------

TFrameProductEBayPrices::TFrameProductEBayPrices(TFrameSite& site)
{
    setObjectName("TFrameProductEBayPrices");
    TQtFrameSite::PlaceInto(site, this);
}

void TFrameProductEBayPrices::InitControls()
{
    // Cached once, so SiteChosen can look up a site's currency without reading the references
    // again.
    siteCurrencies_ = TAuctionListing::SiteCurrencies();
    // Connected to textEdited, which fires only on user typing and not on setText, so filling the
    // fields in LoadFromObjects does not mark the frame modified.
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        line->setMaximumWidth(160);
        connect(line, &QLineEdit::textEdited, this, [this] { Changed(); });
        return line;
    };
    auto check = [this](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    edtMinimalBid_ = edit("edtMinimalBid");
    chkReserved_ = check("chkReserved", tr("Reserved Price"));
    edtReserved_ = edit("edtReserved");
    chkBuyItNow_ = check("chkBuyItNow", tr("\"Buy It Now\" Price"));
    edtBuyItNow_ = edit("edtBuyItNow");
    edtQuantity_ = edit("edtQuantity");
    // Quantity is shown but cannot be edited; StoreToObjects still writes back whatever text it
    // holds.
    edtQuantity_->setEnabled(false);
    cbCurrency_ = new QComboBox(this);
    cbCurrency_->setObjectName("cbCurrency");
    cbCurrency_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The part before '=' is both the shown text and the data. A line "X=Y" gives X, and a line
    // with no '=' is used whole, since substr(0, npos) takes everything.
    for (const std::string& line : RootObject->References().GetCurrencies()) {
        const std::size_t equals = line.find('=');
        cbCurrency_->addItem(Q(line.substr(0, equals)), Q(line.substr(0, equals)));
    }
    // The user never sets the currency here; SiteChosen and LoadFromObjects do.
    cbCurrency_->setEnabled(false);
    chkUseDefaults_ = check("chkUseDefaults", tr("Use default settings for eBay options"));
    options_ = new TAuctionOptionsBox(this, TAuctionOptionsBox::TKind::Product);
    // clicked comes only from the user. Unticking empties the paired field, so the cleared price
    // is what gets stored and shown afterwards.
    for (QCheckBox* box : {chkReserved_, chkBuyItNow_})
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (!box->isChecked())
                (box == chkReserved_ ? edtReserved_ : edtBuyItNow_)->clear();
            UpdateEnabling();
            Changed();
        });
    connect(chkUseDefaults_, &QCheckBox::clicked, this, [this] { UseDefaultsClicked(); });
    connect(options_, &TAuctionOptionsBox::Changed, this, [this] { Changed(); });
    // activated fires only for a user's choice, so a site set in code through Show does not move
    // the currency; those paths call SiteChosen themselves.
    connect(options_->Sites(), &QComboBox::activated, this, [this] { SiteChosen(); });

    auto* prices = new QGroupBox(tr("Prices"), this);
    auto* grid = new QGridLayout(prices);
    auto* bidLabel = new QLabel(tr("Minimum &Bid:"), prices);
    bidLabel->setBuddy(edtMinimalBid_);
    grid->addWidget(bidLabel, 0, 0);
    grid->addWidget(edtMinimalBid_, 0, 1);
    grid->addWidget(chkReserved_, 1, 0);
    grid->addWidget(edtReserved_, 1, 1);
    grid->addWidget(chkBuyItNow_, 2, 0);
    grid->addWidget(edtBuyItNow_, 2, 1);
    auto* quantityLabel = new QLabel(tr("Quantity:"), prices);
    quantityLabel->setEnabled(false);
    grid->addWidget(quantityLabel, 3, 0);
    grid->addWidget(edtQuantity_, 3, 1);
    grid->setColumnStretch(2, 1);
    // The currency follows the site chosen above it.
    options_->Form()->insertRow(3, tr("Currency:"), cbCurrency_);
    auto* listing = new QGroupBox(tr("Listing"), this);
    auto* listingLayout = new QVBoxLayout(listing);
    listingLayout->addWidget(chkUseDefaults_);
    listingLayout->addWidget(options_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prices);
    layout->addWidget(listing);
    layout->addStretch();
}

void TFrameProductEBayPrices::Changed()
{
    // TrackChanges is false while controls are filled from code, so those fills do not count as
    // edits.
    if (TrackChanges)
        SetModified();
}

void TFrameProductEBayPrices::UseDefaultsClicked()
{
    // On ticking after a load, the catalog defaults replace the shown options and the currency
    // follows their site. Tracking is paused during this so the box's own Changed signals are
    // ignored, and the single Changed() below marks the frame. Unticking leaves the shown options
    // as the product's own starting point.
    if (loaded_ && chkUseDefaults_->isChecked()) {
        TrackChanges = false;
        options_->Show(TAuctionOptions::Read(TItemWrites::Through(*GetContext())));
        SiteChosen();
        TrackChanges = true;
    }
    UpdateEnabling();
    Changed();
}

void TFrameProductEBayPrices::SiteChosen()
{
    // An unknown site, or one without a currency, sets index -1 and leaves the combo empty.
    const auto found = siteCurrencies_.find(options_->Read().Site);
    cbCurrency_->setCurrentIndex(found == siteCurrencies_.end() ? -1 : cbCurrency_->findData(Q(found->second)));
}

void TFrameProductEBayPrices::UpdateEnabling()
{
    edtReserved_->setEnabled(chkReserved_->isChecked());
    edtBuyItNow_->setEnabled(chkBuyItNow_->isChecked());
    // Only the currency's label is toggled, since the combo itself stays disabled either way.
    options_->SetLocked(chkUseDefaults_->isChecked());
    if (QWidget* label = options_->Form()->labelForField(cbCurrency_))
        label->setEnabled(!chkUseDefaults_->isChecked());
}

void TFrameProductEBayPrices::LoadFromObjects(bool)
{
    // Both flags drop first, so the checkbox and options changes made below neither mark the frame
    // modified nor re-show the defaults.
    loaded_ = false;
    TrackChanges = false;
    // The language is kept, so StoreToObjects writes into the same language the fields were read
    // from.
    lang_ = GetContext()->GetCurrentLangCode();
    const TAuctionListing listing = TAuctionListing::Load(
        GetObject("eBayPrice"), lang_, TAuctionOptions::Read(TItemWrites::Through(*GetContext())));
    edtMinimalBid_->setText(Q(listing.MinimalBid));
    chkReserved_->setChecked(listing.Reserved);
    edtReserved_->setText(Q(listing.ReservedPrice));
    chkBuyItNow_->setChecked(listing.BuyItNow);
    edtBuyItNow_->setText(Q(listing.BuyItNowPrice));
    edtQuantity_->setText(Q(listing.Quantity));
    chkUseDefaults_->setChecked(listing.UseDefaults);
    options_->Show(listing.Options);
    // findData returns -1 for a currency not in the list, leaving the combo empty.
    cbCurrency_->setCurrentIndex(cbCurrency_->findData(Q(listing.Currency)));
    UpdateEnabling();
    TrackChanges = true;
    loaded_ = true;
}

void TFrameProductEBayPrices::StoreToObjects(bool)
{
    // Nothing is written unless the frame is modified and a load has set lang_.
    TAbstractCObject* object = IsModified() ? GetObject("eBayPrice") : nullptr;
    if (!object || lang_.empty())
        return;
    // Set on the first store with changes and never cleared, so every later Save of this frame
    // runs WarnOfDefaults.
    warnAfterSave_ = true;
    TAuctionListing listing;
    listing.MinimalBid = S(edtMinimalBid_->text());
    listing.Reserved = chkReserved_->isChecked();
    listing.ReservedPrice = S(edtReserved_->text());
    listing.BuyItNow = chkBuyItNow_->isChecked();
    listing.BuyItNowPrice = S(edtBuyItNow_->text());
    listing.Quantity = S(edtQuantity_->text());
    listing.UseDefaults = chkUseDefaults_->isChecked();
    listing.Options = options_->Read();
    listing.Currency = S(cbCurrency_->currentData().toString());
    listing.Store(*object, lang_);
}

// Only the bid fields are copied, since BidProblem reads nothing else. An unmodified frame skips
// the check and goes straight to the base save.
bool TFrameProductEBayPrices::Save()
{
    bool saved = false;
    TAuctionListing bid;
    bid.MinimalBid = S(edtMinimalBid_->text());
    bid.Reserved = chkReserved_->isChecked();
    bid.ReservedPrice = S(edtReserved_->text());
    bid.BuyItNow = chkBuyItNow_->isChecked();
    bid.BuyItNowPrice = S(edtBuyItNow_->text());
    if (IsModified() && !bid.BidProblem().empty()) {
        ShowFrameError(GetContext()->Translate(bid.BidProblem()));
        // The minimum-bid field is marked even when the refusal concerns the reserved or Buy It
        // Now price.
        GetUIEditor()->SetInvalidControl(edtMinimalBid_);
    } else {
        saved = TTolvexFrameEditor::Save();
    }
    // Runs whether or not the save went through.
    if (warnAfterSave_)
        WarnOfDefaults();
    return saved;
}

void TFrameProductEBayPrices::WarnOfDefaults()
{
    const TAuctionOptions defaults = TAuctionOptions::Read(TItemWrites::Through(*GetContext()));
    std::string message;
    // Each warning is translated and joined with line breaks into one message.
    for (const std::string& line : defaults.DefaultsWarnings(CompanyCountry(*GetContext())))
        message += (message.empty() ? "" : "\n") + GetContext()->Translate(line);
    ShowFrameError(message);
}

// ---- gallery and photos -----------------------------------------------------------------------------

TFrameEBayGallery::TFrameEBayGallery(TFrameSite& site)
    : TFrameMemberForm(site, "TFrameEBayGallery",
                       {MemberField("chkFeatured", "Featured", "eBayImages", "IsFeaturedGallery", TMemberField::Boolean)})
{
}

void TFrameEBayGallery::InitControls()
{
    // The base builds the member fields first, so the page below them exists before the image
    // editor is nested into it.
    TFrameMemberForm::InitControls();
    // The selection and deletion captions are appended to the parameter text built by
    // TFrameImageMemberTab::Params.
    NestEditor(PageBelowFields("pnlGallery"), TFrameImageMemberTab::kEditorName,
               TFrameImageMemberTab::Params("eBayImages", "GalleryImage", "eBay Gallery", false, "Gallery Image") +
                   "&selectcaption=Select Gallery Image&deletecaption=Delete Gallery Image");
}

TFrameEBayAdditionalImages::TFrameEBayAdditionalImages(TFrameSite& site) : TFrameMultipleImageDataEditor(site)
{
    setObjectName("TFrameEBayAdditionalImages");
    // The photos are kept in the PhotoImages member of the eBayImages object, filed under "eBay
    // Images", without a large copy.
    Config.ClassTag = "eBayImages";
    Config.Member = "PhotoImages";
    Config.FolderName = "eBay Images";
    Config.NeedLargeCopy = false;
}
