/*
 * Keeps the Basic tab's values apart from widgets and maps them to catalog option properties
 * through writes_. Load reads the properties into values_, turning the stored cart word and the
 * two full-size settings into the tab's choices; SetValues, SelectDefaultPage and ChangePassword
 * update values_ and set modified_. Validate checks the image sizes, and Store writes the
 * properties and a scrambled password. AfterSave runs after the commit and acts on the flags Store
 * leaves, passwordStored_ and stored_, so Store must come first.
 */
#include "editors/site/options/FrameOptionsEditorModel.h"

#include "catalog/CatalogData.h"
#include "catalog/Singletons.h"
#include "catalog/Tolvex.h"
#include "common/AsciiText.h"
#include "common/CommonFunctions.h"
#include "common/Translation.h"
#include "common/WellKnownIds.h"
#include "editors/framework/NumberRule.h"
#include "storage/AbstractCObject.h"
#include "storage/AbstractObjectCollection.h"

namespace {

using TCart = TFrameOptionsEditorModel::TCart;

// The stored word of each fixed cart choice.
const std::pair<TCart, const char*> kCartWords[] = {{TFrameOptionsEditorModel::ctNone, "no"},
                                                    {TFrameOptionsEditorModel::ctPayPal, "paypal"},
                                                    {TFrameOptionsEditorModel::ctPayPalBuyItNow, "paypalbuyitnow"},
                                                    {TFrameOptionsEditorModel::ctRequestForQuote, "rfq"},
                                                    {TFrameOptionsEditorModel::ctCustom, "yes"}};

// Accepts one to nine ASCII digits after trimming with a value above 0: "0250" passes as 250,
// while "0" and "-5" fail; nine digits keep std::stoi below 2147483647, the largest 32-bit int.
bool IsPositiveInteger(const std::string& text)
{
    const std::string trimmed = ascii_text::Trim(text);
    if (trimmed.empty() || trimmed.size() > 9)
        return false;
    for (const char c : trimmed)
        if (!ascii_text::IsAsciiDigit(c))
            return false;
    return std::stoi(trimmed) > 0;
}

const TTranslation& Texts() { return TTranslation::OrEnglish(Translation); }

}  // namespace

// Advanced mode adds the advanced tab and a user role of 0 adds the users tab, both after the two
// fixed tabs.
std::vector<std::string> TFrameOptionsEditorModel::TabNames(bool advancedMode, int userRole)
{
    std::vector<std::string> tabs{"OptionsEditor-options", "OptionsEditor-localize"};
    if (advancedMode)
        tabs.push_back("OptionsEditor-advanced");
    if (userRole == 0)
        tabs.push_back("OptionsEditor-users");
    return tabs;
}

// The order is the display order, with ctOther last, which the frame uses to place the other-cart
// name.
std::vector<std::pair<std::string, TCart>> TFrameOptionsEditorModel::CartChoices(bool advancedMode)
{
    std::vector<std::pair<std::string, TCart>> choices{{"No shopping cart", ctNone}, {"Paypal", ctPayPal}};
    if (advancedMode) {
        choices.push_back({"Paypal \"Buy It Now\"", ctPayPalBuyItNow});
        choices.push_back({"Request For Quote", ctRequestForQuote});
        choices.push_back({"Custom shopping cart", ctCustom});
        choices.push_back({"Other Shopping Cart", ctOther});
    }
    return choices;
}

TFrameOptionsEditorModel::TFrameOptionsEditorModel(const TModelContext& context, const std::string& userName,
                                                   int userRole)
    : context_(context), writes_(TItemWrites::Direct(context)), userName_(userName), userRole_(userRole)
{
}

std::string TFrameOptionsEditorModel::PasswordButtonCaption() const
{
    return Texts().Format("Change password for user \"$1\"", {userName_});
}

std::string TFrameOptionsEditorModel::Property(int propertyId) const
{
    return writes_.GetCatalogOption(propertyId);
}

void TFrameOptionsEditorModel::SetProperty(int propertyId, const std::string& value)
{
    writes_.SetCatalogOption(propertyId, value);
}

void TFrameOptionsEditorModel::Load()
{
    values_ = TValues();
    values_.MainImageSize = Property(kPropertyMainImageSize);
    values_.ThumbnailImageSize = Property(kPropertyThumbnailSize);
    values_.FullImageSize = Property(kPropertyLargeImageSize);
    values_.LogoImageSize = Property(kPropertyLogoImageSize);
    values_.StoreOriginalSize = Property(kPropertyStoreOriginalSize) == "yes";
    // The two choices exclude each other. A catalog that stores both a
    // default size (703 above 0) and "as uploaded" (732) has its full-size
    // copies scaled to that size by every picture dialog, which reads 703
    // alone; the tab shows that choice, so a save keeps what the catalog does.
    values_.StoreDefaultSize = std::atoi(values_.FullImageSize.c_str()) > 0;
    if (values_.StoreDefaultSize)
        values_.StoreOriginalSize = false;
    values_.DefaultPageId = std::atoi(Property(kPropertyHomePage).c_str());
    const std::string cart = Property(kPropertyShoppingCart);
    // An empty property means no cart; a word missing from kCartWords makes an other cart named by
    // that word: "rfq" gives ctRequestForQuote, "MyCart" gives ctOther with OtherCartName
    // "MyCart".
    values_.Cart = cart.empty() ? ctNone : ctOther;
    for (const auto& [choice, word] : kCartWords)
        if (cart == word)
            values_.Cart = choice;
    if (values_.Cart == ctOther)
        values_.OtherCartName = cart;
    values_.PayPalAccount = Property(kPropertyPayPalAccount);
    // Reading counts as no change.
    modified_ = false;
}

void TFrameOptionsEditorModel::SetValues(const TValues& values)
{
    // Only a box that turned on in this call wins: with default ticked and original newly ticked,
    // default is cleared; if both turn on at once, original is kept.
    const bool originalTicked = values.StoreOriginalSize && !values_.StoreOriginalSize;
    const bool defaultTicked = values.StoreDefaultSize && !values_.StoreDefaultSize;
    values_ = values;
    if (originalTicked)
        values_.StoreDefaultSize = false;
    else if (defaultTicked)
        values_.StoreOriginalSize = false;
    modified_ = true;
}

std::string TFrameOptionsEditorModel::DefaultPageName() const
{
    // An unset page (0) shows the name of the home page item.
    const int id = values_.DefaultPageId != 0 ? values_.DefaultPageId : kHomePageItemId;
    return context_.Data.GetItemName(id, context_.Connection, context_.LangCode);
}

void TFrameOptionsEditorModel::SelectDefaultPage(int pageId)
{
    if (pageId == 0)
        return;
    values_.DefaultPageId = pageId;
    modified_ = true;
}

std::string TFrameOptionsEditorModel::ChangePassword(const std::string& password, std::string& information)
{
    information.clear();
    if (!CanChangePassword())
        return std::string();
    // The length is counted in bytes of the string; a refusal leaves the earlier password state
    // untouched.
    if (static_cast<int>(password.size()) < kMinPasswordLength)
        return Texts().Format("Password must be at least $1 chars", {std::to_string(kMinPasswordLength)});
    newPassword_ = password;
    passwordChanged_ = true;
    modified_ = true;
    // Roles below 3 also get a notice to change the password on the host.
    if (userRole_ < 3)
        information = Texts().Translate(
            "Password has been changed. You must also change your password on host from your Vendor Control Panel");
    return std::string();
}

std::string TFrameOptionsEditorModel::Validate(TSizeBox* invalid) const
{
    const std::pair<TSizeBox, std::pair<const char*, const std::string*>> boxes[] = {
        {TSizeBox::Main, {"Main image", &values_.MainImageSize}},
        {TSizeBox::Thumbnail, {"Thumbnail", &values_.ThumbnailImageSize}},
        {TSizeBox::Logo, {"Logo", &values_.LogoImageSize}},
        {TSizeBox::Full, {"Store full sized image at default size", &values_.FullImageSize}}};
    for (const auto& [box, field] : boxes) {
        // The full-size box counts only when storing at a default size; whole numbers from 1 to
        // kMaxImageSize pass.
        if (box == TSizeBox::Full && !values_.StoreDefaultSize)
            continue;
        const std::string refusal = TNumberRule::Refusal(
            *field.second,
            {Texts().Translate(field.first), TNumberRule::TKind::Whole, 1.0, double(kMaxImageSize), false});
        if (!refusal.empty()) {
            if (invalid)
                *invalid = box;
            return refusal;
        }
    }
    // None tells the frame there is no box to focus.
    if (invalid)
        *invalid = TSizeBox::None;
    return {};
}

void TFrameOptionsEditorModel::Store()
{
    if (!modified_)
        return;
    // The frame refuses the save while Validate names a size; one that
    // reaches here unchecked is not written.
    for (const auto& [propertyId, text] : {std::pair<int, std::string>{kPropertyMainImageSize, values_.MainImageSize},
                                           {kPropertyThumbnailSize, values_.ThumbnailImageSize},
                                           {kPropertyLogoImageSize, values_.LogoImageSize}})
        if (IsPositiveInteger(text))
            SetProperty(propertyId, ascii_text::Trim(text));
    // "0" says full-size images are not stored at a default size: the picture
    // dialogs then propose no size for the full-size copy, which keeps the
    // picture's own (as uploaded, when "original size" is ticked).
    SetProperty(kPropertyLargeImageSize, values_.StoreDefaultSize && IsPositiveInteger(values_.FullImageSize)
                                             ? ascii_text::Trim(values_.FullImageSize)
                                             : std::string("0"));
    // ctOther has no word in kCartWords, so its typed name is written unchanged; every other
    // choice writes its fixed word, ctPayPal writing "paypal".
    std::string cart = values_.OtherCartName;
    for (const auto& [choice, word] : kCartWords)
        if (values_.Cart == choice)
            cart = word;
    SetProperty(kPropertyShoppingCart, cart);
    SetProperty(kPropertyPayPalAccount, values_.PayPalAccount);
    SetProperty(kPropertyStoreOriginalSize, values_.StoreOriginalSize ? "yes" : "no");
    // An unset page is written as "0".
    SetProperty(kPropertyHomePage, std::to_string(values_.DefaultPageId));
    if (passwordChanged_) {
        // The scrambled password goes into the Users object of the user's item; passwordChanged_
        // clears even when no such item is found, and AfterSave then sets no credentials.
        const int userItem = context_.Data.GetQueries().FindUserItem(userName_, context_.Connection);
        if (TAbstractCObject* user = userItem ? context_.Objects.GetObject(userItem, "Users") : nullptr) {
            user->SetString("Passwd", TCommonFunctions().ScramblePassword(newPassword_), 0);
            passwordStored_ = true;
        }
        passwordChanged_ = false;
    }
    stored_ = true;
    // stored_ tells AfterSave that properties were written by this save.
    modified_ = false;
}

void TFrameOptionsEditorModel::AfterSave()
{
    // The session's credentials switch only when the new password reached the user's item.
    if (passwordStored_ && RootObject)
        RootObject->SetUserCredentials(userName_, newPassword_);
    passwordStored_ = false;
    newPassword_.clear();
    // The cached home page is forgotten once the new default page is committed.
    if (stored_ && RootObject)
        RootObject->ResetHomePageId();
    stored_ = false;
}
